// "Procurar dados de CNPJ/CPF na Receita Federal" in the customer register:
// the CPF/CNPJ web service asked for the company behind a CNPJ (names, main
// address, e-mail, phones) or the person behind a CPF and birth date (name
// and birth date). Nothing is written here: the values go through the
// window's checks and are saved with the customer. Any failure is a warning.
#include "parties/clientes/UFCadClie.h"
#include "ui_UFCadClie.h"

#include "core/base/UExcecao.h"
#include "core/consultas/UConsultaCnpj.h"
#include "core/controles/UComboLookup.h"
#include "core/controles/UCursorEspera.h"
#include "core/funcoes/UTexto.h"
#include "core/mensagens/UMessageUtil.h"

#include <QCheckBox>
#include <QDate>
#include <QLineEdit>

void TFCadClie::btnRecuperaCPFCNPJClick()
{
  const QString tipo = ui->CodTipoPes->text().trimmed();
  if (tipo == u"J") {
    PConsultaCNPJ();
  } else if (tipo == u"F") {
    PConsultaCPF();
  } else {
    TMessageUtil::FAlerta(QStringLiteral("Informe primeiro se o cadastro é de uma pessoa Física ou Jurídica."));
    if (ui->MostraTipoPes->isEnabled() && ui->MostraTipoPes->isVisible()) TMessageUtil::PFoco(ui->MostraTipoPes);
  }
}

// With "Endereço único" the groups follow the main address filled next.
void TFCadClie::PLimpaEnderecosSecundarios()
{
  if (!ui->EnderecoUnico->isChecked()) return;
  for (const char* sufixo : {"Nfe", "Cob", "Ent"}) {
    const TGrupoEnderecoCadClie g = FGrupoEnderecoCadClie(QString::fromLatin1(sufixo));
    for (QLineEdit* e : {g.cep, g.endereco, g.numero, g.complemento, g.bairro, g.estado, g.cidade}) e->clear();
  }
}

void TFCadClie::PConsultaCNPJ()
{
  try {
    const std::unique_ptr<TJSONConsultaCNPJ> r = FConsultaCNPJDoCampo(ui->CGCCPF->text(), [this] { return CGCCPFExit2(); });
    if (!r) return;
    if (r->situacao == u"INAPTA")
      TMessageUtil::FAlerta(QStringLiteral("A situação do CNPJ informado está 'Inativo'.\r(Suspenso, Inapto, Baixada ou "
                                           "Nula) e pode ter sua nfe rejeitada junto a SEFAZ.\r Certifique que o CNPJ "
                                           "digitado está correto."));
    PLimpaEnderecosSecundarios();
    const TJSONEndereco& e = r->endereco;
    ui->Nome->setText(r->razaoSocial);
    ui->NomeFantasia->setText(r->nomeFantasia);
    ui->Endereco->setText(e.tipoLogradouro + QLatin1Char(' ') + e.logradouro);
    ui->edtNumero->setText(e.numero);
    ui->edtComplemento->setText(e.complemento);
    ui->Bairro->setText(e.bairro);
    ui->Estado->setText(e.uf);
    ui->Cep->setText(FSomenteNumeros(e.cep));
    ui->EMail->setText(r->email);
    // The city of that name in the answer's state; none keeps the city shown.
    PCarregaCidadesCadClie(ui->MostraCidade, e.uf);
    const QString cidade = FChaveCidadeCadClie(ui->MostraCidade, e.municipio);
    if (!cidade.isEmpty()) {
      ui->CodCidade->setText(cidade);
      ui->MostraCidade->setKeyValue(cidade);
    }
    if (r->telefones.Count() >= 1) {
      const TJSONTelefone t = r->telefones.GetItem(0);
      ui->Fone->setText(FSomenteNumeros(t.ddd) + FSomenteNumeros(t.numero));
    }
    if (r->telefones.Count() >= 2) {
      const TJSONTelefone t = r->telefones.GetItem(1);
      ui->PrefixCelular->setText(t.ddd);
      ui->Celular->setText(t.numero);
    }
  } catch (const EErro& e) {
    TMessageUtil::FAlerta(e.mensagem());
  }
}

void TFCadClie::PConsultaCPF()
{
  const QString digitos = FSomenteNumeros(ui->CGCCPF->text()).trimmed();
  const QDate nascimento = QDate::fromString(ui->Dt_Nascimento->text().trimmed(), QStringLiteral("dd/MM/yyyy"));
  if (digitos.isEmpty() || !nascimento.isValid()) {
    TMessageUtil::FAlerta(QStringLiteral("Para usar essa funcionalidade para pessoa física, é \rnecessário informar um CPF "
                                         "e uma data de nascimento válidos."));
    TMessageUtil::PFoco(ui->Dt_Nascimento);
    return;
  }
  if (!CGCCPFExit2() || !Dt_NascimentoExit2()) return;
  try {
    std::unique_ptr<TJSONConsultaCPF> r;
    {
      TCursorEspera espera;
      r = TCPFCNPJService::getInstancia()->ConsultarCPF(digitos, nascimento.toString(QStringLiteral("yyyy-MM-dd")));
    }
    if (!r) return;
    ui->Nome->setText(r->nome);
    ui->Dt_Nascimento->setText(FConverteDataISO(r->dataNascimento));
  } catch (const EErro& e) {
    TMessageUtil::FAlerta(e.mensagem());
  }
}

QString TFCadClie::FConverteDataISO(const QString& data)
{
  const QDate d = QDate::fromString(data.trimmed(), QStringLiteral("yyyy-MM-dd"));
  if (!d.isValid()) throw EErro(QStringLiteral("'%1' não é uma data válida.").arg(data));
  return d.toString(QStringLiteral("dd/MM/yyyy"));
}
