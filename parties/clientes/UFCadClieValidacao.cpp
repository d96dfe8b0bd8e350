// "&OK" of the customer register: the edits trimmed, the single address
// copied to the NF-e group, every check of the record in its fixed order
// (FValidaDados), the billing and delivery addresses against the main one,
// the NF-e address rule, and then the save. The checks only decide: what
// they decided for the save (duplicates to deactivate, the supplier to link)
// waits in DecisoesCadClie for the save (UFCadClieGravacao.cpp).
#include "parties/clientes/UFCadClie.h"
#include "ui_UFCadClie.h"

#include "core/base/UExcecao.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UFuncoesBanco.h"
#include "core/controles/UComboLookup.h"
#include "core/controles/UFuncoesTela.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/mensagens/UMessageUtil.h"
#include "core/sessao/USessao.h"
#include "params/UCamposobrigatorios.h"
#include "params/UParametrosBO.h"

#include <QComboBox>
#include <QCheckBox>
#include <QLineEdit>
#include <QTableWidget>
#include <algorithm>
#include <array>
#include <functional>

namespace {

TConexaoBanco* cnValidCadClie() { return TConexoesPrograma::get()->CnOrvalis(); }

// The seven fields of an address group, in the order the copies and the
// comparisons take them: address, number, complement, district, city code,
// state, postal code.
using TEnderecoValidCadClie = std::array<QLineEdit*, 7>;

TEnderecoValidCadClie principalValidCadClie(const Ui::TFCadClie* ui)
{
  return {ui->Endereco, ui->edtNumero, ui->edtComplemento, ui->Bairro, ui->CodCidade, ui->Estado, ui->Cep};
}

TEnderecoValidCadClie cobrancaValidCadClie(const Ui::TFCadClie* ui)
{
  return {ui->EnderecoCob, ui->NumeroCob, ui->ComplementoCob, ui->BairroCob, ui->CodCidadeCob, ui->EstadoCob, ui->CepCob};
}

TEnderecoValidCadClie entregaValidCadClie(const Ui::TFCadClie* ui)
{
  return {ui->EnderecoEnt, ui->NumeroEnt, ui->ComplementoEnt, ui->BairroEnt, ui->CodCidadeEnt, ui->EstadoEnt, ui->CepEnt};
}

TEnderecoValidCadClie nfeValidCadClie(const Ui::TFCadClie* ui)
{
  return {ui->EnderecoNfe,     ui->NumeroNfe,    ui->ComplementoNfe, ui->edtBairroNfe,
          ui->edtCodCidadeNfe, ui->edtEstadoNfe, ui->edtCepNfe};
}

QString textoValidCadClie(const QLineEdit* e) { return e->text().trimmed(); }

bool vazioValidCadClie(const TEnderecoValidCadClie& g)
{
  return std::all_of(g.begin(), g.end(), [](const QLineEdit* e) { return textoValidCadClie(e).isEmpty(); });
}

bool iguaisValidCadClie(const TEnderecoValidCadClie& a, const TEnderecoValidCadClie& b)
{
  for (std::size_t i = 0; i < a.size(); ++i)
    if (textoValidCadClie(a[i]) != textoValidCadClie(b[i])) return false;
  return true;
}

// The main address into a group; the complement cut to its width when one is given.
void copiaEnderecoValidCadClie(const TEnderecoValidCadClie& principal, const TEnderecoValidCadClie& grupo,
                               int larguraComplemento)
{
  for (std::size_t i = 0; i < grupo.size(); ++i) {
    QString texto = principal[i]->text();
    if (i == 2 && larguraComplemento > 0) texto = texto.left(larguraComplemento).trimmed();
    grupo[i]->setText(texto);
  }
}

} // namespace

// ------------------------------------------------------------------ shared by the checks

void TFCadClie::PLigaValidacaoCadClie()
{
  connect(ui->BtOk, &QPushButton::clicked, this, &TFCadClie::BtOkClick);
  // The person type chooses its list item and the CNPJ/CPF mask; a type the
  // list did not show empties the number typed for the other one.
  connect(ui->CodTipoPes, &QLineEdit::textChanged, this, [this](const QString& texto) {
    const QString tipo = texto.trimmed();
    if ((tipo == u"F" && ui->MostraTipoPes->currentIndex() != 0) ||
        (tipo == u"J" && ui->MostraTipoPes->currentIndex() != 1))
      ui->CGCCPF->clear();
    if (tipo == u"F" || tipo == u"J") {
      ui->MostraTipoPes->setKeyValue(tipo);
      PMascaraCgcCpf(tipo == u"J");
    } else if (tipo.isEmpty()) {
      ui->MostraTipoPes->setKeyValue({});
    }
    PAjustaRuralPorTipoPessoa();
  });
  // The customer type and its list follow each other; a type out of the
  // list's nine is refused as it is typed.
  connect(ui->TipoCliente, &QLineEdit::textEdited, this, [this](const QString& texto) {
    const QString tipo = texto.trimmed();
    bool numero = false;
    const int indice = tipo.toInt(&numero);
    if (tipo.isEmpty()) {
      ui->MostraTipoCliente->setCurrentIndex(-1);
    } else if (numero && indice >= 0 && indice < ui->MostraTipoCliente->count()) {
      ui->MostraTipoCliente->setCurrentIndex(indice);
    } else {
      TMessageUtil::FAlerta(QStringLiteral("Tipo de cliente não existente."));
      ui->TipoCliente->clear();
      ui->MostraTipoCliente->setCurrentIndex(-1);
    }
  });
  connect(ui->MostraTipoCliente, &QComboBox::activated, this,
          [this](int indice) { ui->TipoCliente->setText(indice < 0 ? QString() : QString::number(indice)); });
  // Entering the billing/delivery tab in an inclusion copies the main
  // address into the empty groups.
  connect(ui->PageCliente, &QTabWidget::currentChanged, this, [this](int) {
    if (ui->PageCliente->currentWidget() != ui->CobEnt) return;
    setDica({});
    if (m_opcao == u"I") PCopiaEndereco();
  });
}

QString TFCadClie::FParametroCadClie(const QString& tabela, const QString& coluna)
{
  try {
    return FBuscaValorCampo(tabela, coluna, cnValidCadClie()).trimmed();
  } catch (const EErro&) {
    return {};  // a parameter column this database lacks
  }
}

bool TFCadClie::FObrigatorioCadClie(const QString& campo)
{
  try {
    const auto c = TParametrosBO::get()->getCamposObrigatorios(QStringLiteral("CLIENTE"), campo);
    return c && c->GetObrigatorio() == 1;
  } catch (const EErro&) {
    return false;
  }
}

QDate TFCadClie::FDataMovimentoCadClie() const
{
  const QDate d = QDate::fromString(DataMovAtual.trimmed(), QStringLiteral("dd/MM/yyyy"));
  return d.isValid() ? d : TSessao::get()->getDataMovimento();
}

void TFCadClie::PFocaCampoCadClie(QWidget* campo)
{
  for (int i = 0; i < ui->PageCliente->count(); ++i)
    if (ui->PageCliente->widget(i)->isAncestorOf(campo)) ui->PageCliente->setCurrentIndex(i);
  TMessageUtil::PFoco(campo);
}

bool TFCadClie::FRecusaCadClie(const QString& mensagem, QLineEdit* campo, bool esvazia)
{
  TMessageUtil::FAlerta(mensagem);
  if (esvazia) campo->clear();
  PFocaCampoCadClie(campo);
  return false;
}

void TFCadClie::PTravaRenovacaoCadClie()
{
  ui->Dt_ValCad->setEnabled(true);
  const QDate renovacao = QDate::fromString(ui->Dt_ValCad->text(), QStringLiteral("dd/MM/yyyy"));
  if (renovacao.isValid() && FParametroCadClie(QStringLiteral("PARATLM"), QStringLiteral("VALIDADECADASTRO")).toDouble() > 0 &&
      renovacao > FDataMovimentoCadClie())
    ui->Dt_ValCad->setEnabled(false);
}

// ------------------------------------------------------------------ "&OK"

void TFCadClie::BtOkClick()
{
  PLimpaEspacosEdits(this);
  PCopiaEnderecoUnicoCadClie();
  const bool segue = [this] {
    if (!FValidaDados()) return false;
    PLimpaGradeConsultas();
    // The address groups, and the pre-sale operation type after them.
    if (!FValidaEnderecos()) return false;
    if (!FValidaTPOPrevenda(true)) return false;
    if (m_usaNFe && (textoValidCadClie(ui->EnderecoNfe).isEmpty() || textoValidCadClie(ui->NumeroNfe).isEmpty())) {
      TMessageUtil::FAlerta(QStringLiteral("Para emissão de nota fiscal eletrônica, o endereço será exigido\r (aba "
                                           "cobrança/entrega/NFe => endereço nota fiscal eletrônica)."));
      PFocaCampoCadClie(ui->EnderecoNfe);
      return false;
    }
    return true;
  }();
  if (segue) {
    if (m_opcao == u"C") m_veioDaPesquisa = true;
    else if (m_opcao == u"I" || m_opcao == u"A") PGravaCliente();
    else if (m_opcao == u"E") PExclui(false);
  }
  // What the checks decided served this confirmation only; the supplier
  // found already linked stays until its field is checked again.
  m_decisoesCadClie.AmarrarFornecedor = false;
}

// The checks of the record in their fixed order. A row without a check is a
// check of the address groups, the satellites or the credit data that comes
// with them; the order is kept so that each takes its place.
bool TFCadClie::FValidaDados()
{
  struct TVerificacao {
    const char* nome;
    std::function<bool()> verifica;
  };
  const TVerificacao cadeia[] = {
    {"CodClieExit2", [this] { return CodClieExit2(); }},
    {"CodTipoPesExit2", [this] { return CodTipoPesExit2(); }},
    {"CGCCPFExit2", [this] { return CGCCPFExit2(); }},
    {"FValidaLimiteCredito", [this] { return FValidaLimiteCredito(); }},
    {"FValidaTipoCliente", [this] { return FValidaTipoCliente(); }},
    {"Dt_NascimentoExit2", [this] { return Dt_NascimentoExit2(); }},
    {"Dt_CadastroExit2", [this] { return Dt_CadastroExit2(); }},
    {"Dt_ValCadExit2", [this] { return Dt_ValCadExit2(); }},
    {"NomeExit2", [this] { return NomeExit2(); }},
    {"FValidaCep", [this] { return FValidaCep(); }},
    {"FValidaBairro", [this] { return FValidaBairro(); }},
    {"FValidaNumero (edtNumero)", [this] { return FValidaNumero(ui->edtNumero); }},
    {"EstadoExit2", [this] { return EstadoExit2(); }},
    {"CodCidadeExit2", [this] { return CodCidadeExit2(); }},
    {"FValidaCodigoMunicipio (CodCidade)", [this] { return FValidaCodigoMunicipio(ui->CodCidade); }},
    {"FValidaTelefone", [this] { return FValidaTelefone(false); }},
    {"FValidaEmailCliente", [this] { return FValidaEmailCliente(); }},
    {"FValidaNomeFantasia", [this] { return FValidaNomeFantasia(); }},
    {"CodClasCliExit2", [this] { return CodClasCliExit2(); }},
    {"CodRotaExit2", [this] { return CodRotaExit2(); }},
    {"CodSegmentoExit2", [this] { return CodSegmentoExit2(); }},
    {"CodVendend1Exit2", [this] { return CodVendend1Exit2(); }},
    {"FValidaVendedor2", [this] { return FValidaVendedor2(); }},
    {"FValidaSuframa", [this] { return FValidaSuframa(); }},
    {"FValidaEnderecoNfe", [this] { return FValidaEnderecoNfe(); }},
    {"FValidaNumero (NumeroNfe)", [this] { return FValidaNumero(ui->NumeroNfe); }},
    {"FValidaComplementoNfe", [this] { return FValidaComplementoNfe(); }},
    {"FValidaBairroNfe", [this] { return FValidaBairroNfe(); }},
    {"FValidaEstadoCidadeNfe", [this] { return FValidaEstadoCidadeNfe(); }},
    {"FValidaEstadoNfe", [this] { return FValidaEstadoNfe(); }},
    {"FValidaCidadeNfe", [this] { return FValidaCidadeNfe(); }},
    {"FValidaCodigoMunicipio (CodCidadeCob)", [this] { return FValidaCodigoMunicipio(ui->CodCidadeCob); }},
    {"FValidaCodigoMunicipio (CodCidadeEnt)", [this] { return FValidaCodigoMunicipio(ui->CodCidadeEnt); }},
    {"EnderecoExit2", [this] { return EnderecoExit2(); }},
    {"CelularExit2", [this] { return CelularExit2(); }},
    {"CodOpCelExit2", [this] { return CodOpCelExit2(false); }},
    {"InscEstExit2", [this] { return InscEstExit2(); }},
    {"CodTransptExit2", [this] { return CodTransptExit2(); }},
    {"CodPrazoExit2", [this] { return CodPrazoExit2(); }},
    {"CodTVendaExit2", [this] { return CodTVendaExit2(); }},
    {"CtCtBredExit2", [this] { return CtCtBredExit2(); }},
    {"CodFornecExit2", [this] { return CodFornecExit2(false); }},
    {"FValidaPais", [this] { return FValidaPais(); }},
    {"FValidaEstadoProdutor", [this] { return FValidaEstadoPR(); }},
    {"FValidaCidadeProdutor", [this] { return FValidaCidadePR(); }},
    {"FValidaCepProdutor", [this] { return FValidaCepPR(); }},
    {"FValidaEstadoPropriedade", [this] { return FValidaEstadoProp(); }},
    {"FValidaCidadePropriedade", [this] { return FValidaCidadeProp(); }},
    {"FValidaDocumentoEstrangeiro", [this] { return FValidaDocumentoEstrangeiro(); }},
    {"FValidaCaracteresContato", [this] { return FValidaContato(); }},
    {"FValidaCaracteresNomeFantasia", [this] { return FValidaNomeFantasiaXml(); }},
    {"FValidaCaracteresEnderecoProdutor", [this] { return FValidaEnderecoPR(); }},
    {"FValidaCaracteresBairroProdutor", [this] { return FValidaBairroPR(); }},
    {"FValidaCaracteresNomePropriedade", [this] { return FValidaNomeProp(); }},
    {"FValidaAliquotasIrrf", [this] { return FValidaAliquotasIRRF(); }},
    {"FNormalizaComplemento", [this] { return FNormalizaComplemento(); }},
    {"FValidaDetalheRegime", [this] { return FValidaRegimeTributario(); }},
  };
  static_assert(std::size(cadeia) == 57);
  for (const TVerificacao& v : cadeia)
    if (v.verifica && !v.verifica()) return false;
  return true;
}

// ------------------------------------------------------------------ addresses

void TFCadClie::PCopiaEnderecoUnicoCadClie()
{
  if (!ui->EnderecoUnico->isChecked()) return;
  copiaEnderecoValidCadClie(principalValidCadClie(ui.get()), nfeValidCadClie(ui.get()), 0);
}

// In an alteration that changed the main address the billing, delivery and
// (with "Endereço único") NF-e addresses may follow it; then the empty
// groups take the main address, the pre-sale operation types follow the
// delivery state, and the groups are checked.
bool TFCadClie::FValidaEnderecos()
{
  if (m_opcao == u"A" && FEnderecoPrincipalAlterado()) {
    if (FPerguntaEnderecoCobranca())
      for (QLineEdit* e : cobrancaValidCadClie(ui.get())) e->clear();
    if (FPerguntaEnderecoEntrega())
      for (QLineEdit* e : entregaValidCadClie(ui.get())) e->clear();
    if (ui->EnderecoUnico->isChecked() && FPerguntaEnderecoNfe())
      for (QLineEdit* e : nfeValidCadClie(ui.get())) e->clear();
  }
  PCopiaEndereco();
  if (!ui->grpTPOPadraoPrevenda->isHidden()) {
    try {
      PCarregaTPOPrevenda(ui->EstadoEnt->text().trimmed(), ui->edtTPOPadraoPrevenda->text().trimmed(), false);
    } catch (const EErro& e) {
      TMessageUtil::FErro(e.mensagem());
      return false;
    }
  }
  return FValidaGruposEnderecoCadClie();
}

bool TFCadClie::FEnderecoPrincipalAlterado()
{
  QStringList gravado;
  try {
    TConsulta q(cnValidCadClie());
    q.setSQL(QStringLiteral("Select Endereco, Numero, Complemento, Bairro, CodCidade, Estado, Cep From Cliente "
                            "Where CodCliente = :PCodCliente"));
    q.ParamByName(QStringLiteral("PCodCliente")).setAsString(ui->CodCliente->text().trimmed());
    q.Open();
    if (q.IsEmpty()) return false;
    for (int i = 0; i < q.FieldCount(); ++i) gravado << q.Fields(i).AsString().trimmed();
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
    return false;
  }
  // The postal code compared by its digits (the edit may show its mask).
  const TEnderecoValidCadClie tela = principalValidCadClie(ui.get());
  for (int i = 0; i < gravado.size(); ++i) {
    QString naTela = textoValidCadClie(tela[std::size_t(i)]);
    if (i == 6) naTela.remove(QLatin1Char('-'));
    if (gravado[i] != naTela) return true;
  }
  return false;
}

namespace {

bool perguntaEnderecoValidCadClie(const TEnderecoValidCadClie& principal, const TEnderecoValidCadClie& grupo, bool unico,
                                  const QString& pergunta)
{
  if (iguaisValidCadClie(principal, grupo)) return false;
  if (unico) return true;
  TApresentadorMensagem* a = TMessageUtil::apresentador();
  return !a || a->confirmar(QStringLiteral("Confirmação"), pergunta, false);
}

} // namespace

bool TFCadClie::FPerguntaEnderecoCobranca()
{
  return perguntaEnderecoValidCadClie(
    principalValidCadClie(ui.get()), cobrancaValidCadClie(ui.get()), ui->EnderecoUnico->isChecked(),
    QStringLiteral("Deseja que o endereço de cobrança seja o mesmo do endereço principal?"));
}

bool TFCadClie::FPerguntaEnderecoEntrega()
{
  return perguntaEnderecoValidCadClie(
    principalValidCadClie(ui.get()), entregaValidCadClie(ui.get()), ui->EnderecoUnico->isChecked(),
    QStringLiteral("Deseja que o endereço de entrega seja o mesmo do endereço principal?"));
}

// The main address copied into the billing, delivery and NF-e groups that
// are empty (every group when "Endereço único" is checked); the billing
// complement takes its first fifteen characters.
void TFCadClie::PCopiaEndereco()
{
  const TEnderecoValidCadClie principal = principalValidCadClie(ui.get());
  const bool unico = ui->EnderecoUnico->isChecked();
  auto copia = [&](const TEnderecoValidCadClie& grupo, TComboLookup* cidades, int larguraComplemento) {
    if (!unico && !vazioValidCadClie(grupo)) return;
    copiaEnderecoValidCadClie(principal, grupo, larguraComplemento);
    if (cidades) cidades->setKeyValue(textoValidCadClie(grupo[4]));
  };
  copia(cobrancaValidCadClie(ui.get()), ui->MostraCidadeCob, 15);
  copia(entregaValidCadClie(ui.get()), ui->MostraCidadeEnt, 0);
  if (m_usaNFe) copia(nfeValidCadClie(ui.get()), ui->cmbMostraCidadeNfe, 0);
}
