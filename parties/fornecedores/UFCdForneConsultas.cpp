// The fields of the supplier register filled from outside: the company data
// of a CNPJ (the CPF/CNPJ web service), the address of a postal code (the
// postal-code web service, or the local table CEP) and a street search in the
// local table (F11).
#include "parties/fornecedores/UFCdForne.h"
#include "core/controles/UCursorEspera.h"
#include "ui_UFCdForne.h"

#include "core/base/UExcecao.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UFuncoesBanco.h"
#include "core/controles/UComboLookup.h"
#include "core/funcoes/UDocumentos.h"
#include "core/funcoes/UTexto.h"
#include "core/mensagens/UMessageUtil.h"
#include "core/consultas/UConsultaCep.h"
#include "core/consultas/UConsultaCnpj.h"
#include "core/consultas/UFiltroCep.h"
#include "parties/fornecedores/UEnderecoCep.h"

#include <QApplication>
#include <QLineEdit>

namespace {

// The service answers with a city name while the register keeps a city code, so the name is looked
// up together with its state. An empty result means no code was found.
QString cidadeConsultada(const QString& cidade, const QString& uf)
{
  return FCodigoCidadeNome(cidade, uf, TConexoesPrograma::get()->CnOrvalis());
}

} // namespace

// The city list is loaded for the state now in the Estado field, so callers fill Estado before
// calling this. The list comes before the key because the combo can only show a city it holds. An
// empty code clears both the code field and the combo.
void TFCdForne::PMostraCidadeConsultada(const QString& codigo)
{
  PCarregaCidades(ui->Estado->text());
  ui->CodCidade->setText(codigo);
  ui->MostraCidade->setKeyValue(codigo.isEmpty() ? QVariant() : QVariant(codigo));
}

// Fills the company fields from the CNPJ on screen. Each text is cut to its field's maxLength,
// since setText would otherwise be given more than the field accepts. An error, a missing answer
// or a refused document leaves before the final focus on the supplier type.
void TFCdForne::PConsultaCNPJ()
{
  const QString digitos = FSomenteNumeros(ui->CGCCPF->text()).trimmed();
  if (digitos.isEmpty()) {
    TMessageUtil::FAlerta(QStringLiteral("Para usar essa funcionalidade para pessoa jurídica, é \rnecessário informar um CNPJ válido."));
    return;
  }
  if (!FValidaCNPJCPF()) return;
  try {
    std::unique_ptr<TJSONConsultaCNPJ> r;
    {
      // The wait cursor lives only in this block, so it is gone before the fields are filled and,
      // when the query throws, before the alert of the catch below.
      TCursorEspera espera;
      r = TCPFCNPJService::getInstancia()->ConsultarCNPJ(digitos);
    }
    if (!r) return;
    ui->Nome->setText(r->razaoSocial.toUpper().left(ui->Nome->maxLength()));
    ui->NomeFantasia->setText(r->nomeFantasia.toUpper().left(ui->NomeFantasia->maxLength()));
    const TJSONEndereco& e = r->endereco;
    ui->Endereco->setText((e.tipoLogradouro + QLatin1Char(' ') + e.logradouro).trimmed().toUpper().left(ui->Endereco->maxLength()));
    ui->Numero->setText(e.numero.toUpper().left(ui->Numero->maxLength()));
    ui->Complemento->setText(e.complemento.toUpper().left(ui->Complemento->maxLength()));
    ui->Bairro->setText(e.bairro.toUpper().left(ui->Bairro->maxLength()));
    ui->Estado->setText(e.uf.toUpper().left(2));
    ui->Cep->setText(FSomenteNumeros(e.cep));
    ui->EMail->setText(r->email.toLower().left(ui->EMail->maxLength()));
    const QString cidade = cidadeConsultada(e.municipio, e.uf);
    // Estado was set above, which PMostraCidadeConsultada needs. A city with no code leaves the
    // current city as it is.
    if (!cidade.isEmpty()) PMostraCidadeConsultada(cidade);
    // The first phone goes to Fone and the second to Celular; with only one phone, Celular keeps
    // its content.
    if (r->telefones.Count() >= 1) {
      const TJSONTelefone t = r->telefones.GetItem(0);
      ui->Fone->setText(FFormataTelefone(FSomenteNumeros(t.ddd) + FSomenteNumeros(t.numero)));
    }
    if (r->telefones.Count() >= 2) {
      const TJSONTelefone t = r->telefones.GetItem(1);
      ui->Celular->setText(FFormataTelefone(t.ddd + t.numero));
    }
  } catch (const EErro& e) {
    TMessageUtil::FAlerta(e.mensagem());
    return;
  }
  if (ui->TipoFornec->isEnabled()) TMessageUtil::PFoco(ui->TipoFornec);
}

// Returns true only when the service found the postal code. False also covers a search switched
// off by the parameter and a service that did not respond; in these two cases no field is touched,
// and PBuscaCep goes on to the local table.
bool TFCdForne::FBuscaCepWeb(const QString& cep)
{
  if (m_buscaCepWeb != u"1") return false;
  TEnderecoCep r;
  const bool achou = FEnderecoCepWeb(cep, r);
  if (!r.respondeu) return false;
  ui->Endereco->setText(r.endereco.left(ui->Endereco->maxLength()));
  ui->Bairro->setText(r.bairro.left(ui->Bairro->maxLength()));
  ui->Estado->setText(r.estado);
  ui->Cep->setText(r.cep);
  if (!r.codCidade.isEmpty()) PMostraCidadeConsultada(r.codCidade);
  return achou;
}

// Fills the address from the local CEP table; a blank code does nothing, not even a warning. The
// postal-code field itself is left to the caller.
void TFCdForne::PBuscaCepLocal(const QString& cep)
{
  if (cep.trimmed().isEmpty()) return;
  try {
    const QList<TEnderecoCep> linhas = FEnderecosCepTabela(cep, TConexoesPrograma::get()->DbOrvalis());
    if (linhas.isEmpty()) {
      TMessageUtil::FAlerta(QStringLiteral("CEP não encontrado."));
      return;
    }
    const TEnderecoCep& e = linhas.first();
    ui->Endereco->setText(e.endereco.left(ui->Endereco->maxLength()));
    ui->Bairro->setText(e.bairro.left(ui->Bairro->maxLength()));
    ui->Estado->setText(e.estado);
    PMostraCidadeConsultada(e.codCidade);
    // Text set by code does not pass through the Enter check of the field, so the city is checked
    // here explicitly.
    FValidaCampo(TCampoFornecedor::Cidade);
    if (linhas.size() > 1) {
      ui->Estado->setText(linhas[1].estado);
      PMostraCidadeConsultada(linhas[1].codCidade);
      FValidaCampo(TCampoFornecedor::Cidade);
    }
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
  }
}

// The web service is tried first and the local table only when it gives no address.
void TFCdForne::PBuscaCep()
{
  const QString cep = FSomenteNumeros(ui->Cep->text());
  if (!FBuscaCepWeb(cep)) {
    PBuscaCepLocal(cep);
    // After the local search the field is left with digits only: "12.345-678" becomes "12345678".
    ui->Cep->setText(cep);
  }
  // With a street found, the next thing to type is the number; without one, the user starts at the
  // street.
  TMessageUtil::PFoco(ui->Endereco->text().trimmed().isEmpty() ? ui->Endereco : ui->Numero);
}

void TFCdForne::PPesquisaEndereco()
{
  REndereco e;
  try {
    e = PBuscaEndereco(this);
  } catch (const EErro& erro) {
    TMessageUtil::FErro(erro.mensagem());
    return;
  }
  // An empty street means that no address was picked, so the fields keep what they had.
  if (e.Rua.isEmpty()) return;
  ui->Endereco->setText(e.Rua.left(ui->Endereco->maxLength()));
  ui->Bairro->setText(e.Bairro.left(ui->Bairro->maxLength()));
  ui->Estado->setText(e.Estado);
  ui->Cep->setText(e.Cep);
  PMostraCidadeConsultada(e.CodCidade);
  FValidaCampo(TCampoFornecedor::Cidade);
  TMessageUtil::PFoco(ui->Endereco->text().trimmed().isEmpty() ? ui->Endereco : ui->Fone);
}
