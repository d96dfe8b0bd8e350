// The exits of the customer register's fields: each field left with Enter is
// checked (leaving it with the mouse or Tab checks nothing; "&OK" runs the
// same checks again in FValidaDados). A refusal warns, shows the field's tab,
// usually empties the field and focuses it. Codes are left-padded with zeros
// to their width before they are looked up, always as bound values.
#include "parties/clientes/UFCadClie.h"
#include "ui_UFCadClie.h"
#include "parties/clientes/regras/UClienteBO.h"

#include "core/base/UExcecao.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConexao.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UTransacao.h"
#include "core/controles/UComboLookup.h"
#include "core/controles/UExecutorModal.h"
#include "core/controles/UListaGenerica.h"
#include "core/datas/UDatas.h"
#include "core/funcoes/UDocumentos.h"
#include "core/funcoes/UFuncoesGradeTexto.h"
#include "core/funcoes/UFuncoesTexto.h"
#include "core/funcoes/UTexto.h"
#include "core/mensagens/UMessageUtil.h"
#include "parties/pesquisas/UPesqFornece.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <functional>

namespace {

// Connection of the lookups made by these exits. The deactivation of duplicates runs on the
// connection from TConexao instead, because that work sits in its own transaction.
TConexaoBanco* cnSaidaCadClie() { return TConexoesPrograma::get()->CnOrvalis(); }

// Result of a one-row lookup. The values keep the order of the statement's select list and are
// trimmed; the list stays empty when no row was found, so callers test achou before taking
// first(), or read with value(n), which gives an empty string past the end.
struct TLinhaSaidaCadClie {
  bool achou = false;
  QStringList valores;
};

// The first row of a statement with its values bound by name.
TLinhaSaidaCadClie primeiraLinhaSaidaCadClie(const QString& sql, const QList<QPair<QString, QString>>& parametros)
{
  // Database errors are not caught here: an EErro travels to the caller, which is why the calls
  // sit inside a try block that shows the message and decides the outcome.
  TConsulta q(cnSaidaCadClie());
  q.setSQL(sql);
  for (const auto& [nome, valor] : parametros) q.ParamByName(nome).setAsString(valor);
  q.Open();
  TLinhaSaidaCadClie linha;
  linha.achou = !q.IsEmpty();
  // Only the first row is read and further rows are ignored, so a statement that can match several
  // rows needs its own ordering if the choice matters.
  if (linha.achou)
    for (int i = 0; i < q.FieldCount(); ++i) linha.valores << q.Fields(i).AsString().trimmed();
  return linha;
}

// The list shows the code's description; a list not filled yet takes the item.
void mostraNaListaSaidaCadClie(TComboLookup* lista, const QString& chave, const QString& texto)
{
  // Some table checks have no list beside the code, so a null list is accepted and nothing is
  // shown.
  if (!lista) return;
  lista->setKeyValue(chave);
  // An index of zero or more after setting the key means the list already holds the code.
  // Otherwise the pair just read from the database is added and the key set again, since the first
  // attempt selected nothing.
  if (lista->currentIndex() >= 0) return;
  lista->adicionaItem(texto, chave);
  lista->setKeyValue(chave);
}

// The text of a date edit as typed, blanks for the empty places.
QString textoDataSaidaCadClie(const QLineEdit* e)
{
  // displayText is used rather than text because it keeps the mask's empty places, so the day,
  // month and year stay in their positions. The underscores shown there become blanks.
  QString t = e->displayText();
  return t.replace(QLatin1Char('_'), QLatin1Char(' '));
}

// Tells a date edit with something typed from one showing only its mask. With "05/__/____" the
// slashes and blanks drop out and "05" remains, so it counts as typed; "__/__/____" leaves
// nothing.
bool digitadaSaidaCadClie(const QLineEdit* e)
{
  return !textoDataSaidaCadClie(e).remove(QLatin1Char('/')).trimmed().isEmpty();
}

// The typed date completed with today's month and year; invalid when it is no date.
QDate completaDataSaidaCadClie(QLineEdit* e)
{
  // The edit is rewritten only when the completed text is a real date, so a bad entry stays as
  // typed until the caller refuses it. Both a failed completion and an impossible date such as
  // 31/02 come back as an invalid QDate, and callers need only test isValid().
  QString completa;
  try {
    completa = FCompletaData(textoDataSaidaCadClie(e));
  } catch (const EErro&) {
    return {};
  }
  const QDate d = QDate::fromString(completa.trimmed(), QStringLiteral("dd/MM/yyyy"));
  if (d.isValid()) e->setText(d.toString(QStringLiteral("dd/MM/yyyy")));
  return d;
}

} // namespace

// ------------------------------------------------------------------ Enter

bool TFCadClie::FSaidaCampoCadClie(QWidget* campo)
{
  // The result tells whether the exit has already settled the focus. True means the field was
  // refused or its check moved the focus elsewhere; false means the value was accepted with the
  // focus still on the field, or that the field has no check here.
  if (!campo) return false;
  if (ui->DadosOftalmologicos->isAncestorOf(campo)) return FSaidaCampoOftCadClie(campo);
  // The address exits answer with an optional: a value is the final result for this field, and an
  // empty one means the field is not theirs and the table below is tried.
  if (const std::optional<bool> gasta = FSaidaEnderecoCadClie(campo, true)) return *gasta;
  const bool inclusao = m_opcao == u"I";
  // Pairs each widget with the check that runs when it is left. A code and its list may share one
  // check, as CodTipoPes and MostraTipoPes do. A new field needs an entry here, otherwise Enter
  // passes it unchecked.
  const std::pair<QWidget*, std::function<bool()>> saidas[] = {
    {ui->CodTipoPes, [this] { return CodTipoPesExit2(); }},
    {ui->MostraTipoPes, [this] { return CodTipoPesExit2(); }},
    {ui->CGCCPF, [this] { return CGCCPFExit2(); }},
    {ui->Dt_Cadastro, [this] { return Dt_CadastroExit2(); }},
    {ui->Dt_ValCad, [this] { return Dt_ValCadExit2(); }},
    {ui->Dt_Nascimento, [this] { return Dt_NascimentoExit2(); }},
    {ui->Nome, [this] { return NomeExit2(); }},
    // In an inclusion the state and the city also go to the empty billing,
    // delivery and NF-e groups.
    {ui->Estado,
     [this, inclusao] {
       // Only groups whose state is still blank receive the copy, so a different billing, delivery
       // or NF-e state typed earlier is kept.
       if (inclusao)
         for (QLineEdit* e : {ui->EstadoCob, ui->EstadoEnt, ui->edtEstadoNfe})
           if (e->text().trimmed().isEmpty()) e->setText(ui->Estado->text());
       return EstadoExit2();
     }},
    {ui->CodCidade,
     [this, inclusao] {
       // The check runs before the copy because it pads the code: "123" becomes "00123", and the
       // other groups must receive that form. The list must also show a city, so a code that
       // resolved to nothing is not spread.
       const bool aceito = CodCidadeExit2();
       if (aceito && inclusao && ui->MostraCidade->currentIndex() >= 0)
         for (QLineEdit* e : {ui->CodCidadeCob, ui->CodCidadeEnt, ui->edtCodCidadeNfe})
           if (e->text().trimmed().isEmpty()) e->setText(ui->CodCidade->text());
       return aceito;
     }},
    {ui->CodClasCli, [this] { return CodClasCliExit2(); }},
    {ui->CodSegmento, [this] { return CodSegmentoExit2(); }},
    {ui->CodVendend1, [this] { return CodVendend1Exit2(); }},
    {ui->CodTranspt, [this] { return CodTransptExit2(); }},
    {ui->CodPrazo, [this] { return CodPrazoExit2(); }},
    {ui->CtCtBred, [this] { return CtCtBredExit2(); }},
    {ui->CodRota, [this] { return CodRotaExit2(); }},
    {ui->CodTVenda, [this] { return CodTVendaExit2(); }},
    {ui->TipoCliente, [this] { return FValidaTipoCliente(); }},
    {ui->CodFornec, [this] { return CodFornecExit2(true); }},
    {ui->InscEst, [this] { return InscEstExit2(); }},
    {ui->EMail, [this] { return (m_opcao != u"I" && m_opcao != u"A") || FValidaEmailCliente(); }},
    {ui->NomeFantasia, [this] { return NomeFantasiaExit2(); }},
    {ui->LimiteCredito, [this] { return FValidaLimiteCredito(); }},
    {ui->Bairro, [this] { return FValidaBairro(); }},
    {ui->Fone, [this] { return FValidaTelefone(true); }},
    {ui->CodPais, [this] { return FValidaPais(); }},
    {ui->MostraPais, [this] { return FValidaPais(); }},
    {ui->edtDocumentoEstrangeiro,
     [this] {
       // The focus is moved on explicitly after acceptance, which makes the caller's comparison of
       // focusWidget() with the field report the exit as settled.
       if (!FValidaDocumentoEstrangeiro()) return false;
       PFocaCampoCadClie(ui->CodClasCli);
       return true;
     }},
    {ui->CodVendend2Landix, [this] { return FValidaVendedor2(); }},
    // The operator is proposed by the number's prefix.
    {ui->Celular,
     [this] {
       // The number is formatted before it is checked, so the check and the operator proposal both
       // see the formatted text. The proposal needs more than two characters, as shorter text has
       // no prefix to go by.
       ui->Celular->setText(FFormataTelefone(ui->Celular->text()));
       if (!CelularExit2()) return false;
       if (ui->Celular->text().trimmed().size() > 2) PPropoeOperadoraCadClie();
       return true;
     }},
    {ui->CodOpCel, [this] { return CodOpCelExit2(true); }},
    {ui->MostraOpCel, [this] { return CodOpCelExit2(true); }},
    {ui->edtTPOPadraoPrevenda, [this] { return FValidaTPOPrevenda(false); }},
    {ui->cmbTPOPadraoPrevenda, [this] { return FValidaTPOPrevenda(true); }},
    {ui->edtAliqIRRFServc, [this] { return FValidaAliquotaIRRF(ui->edtAliqIRRFServc); }},
    {ui->edtAliqIRRFProd, [this] { return FValidaAliquotaIRRF(ui->edtAliqIRRFProd); }},
    {ui->edtSUFRAMA, [this] { return (m_opcao != u"I" && m_opcao != u"A") || FValidaSuframa(); }},
    {ui->Contato, [this] { return FValidaContato(); }},
    {ui->BairroCob, [this] { return FValidaBairroCob(); }},
    {ui->BairroEnt, [this] { return FValidaBairroEnt(); }},
    {ui->EnderecoPR, [this] { return FValidaEnderecoPR(); }},
    {ui->BairroPR, [this] { return FValidaBairroPR(); }},
    {ui->NomeProp, [this] { return FValidaNomeProp(); }},
  };
  for (const auto& [widget, saida] : saidas) {
    if (widget != campo) continue;
    // The check may itself change the focus, so focusWidget() has to be read after it. Accepted
    // with the focus still on the field gives false; accepted with the focus moved, or refused,
    // gives true.
    const bool aceito = saida();
    return !aceito || focusWidget() != campo;
  }
  return false;
}

QString TFCadClie::FDigitosCpfCnpjCadClie() const
{
  // Drops the mask's punctuation and empty places so that the length counts typed digits only:
  // "12.345.___/____-__" gives "12345", five characters. The database lookups by number bind this
  // bare form.
  QString d = ui->CGCCPF->text();
  for (QChar c : {u'.', u'-', u'/', u'_'}) d.remove(c);
  return d.trimmed();
}

// ------------------------------------------------------------------ person type and CPF/CNPJ

bool TFCadClie::CodTipoPesExit2()
{
  // A disabled field is accepted as it stands. Most exits here begin this way, so that fields
  // closed by the operation or by permissions cannot block the window.
  if (!ui->CodTipoPes->isEnabled()) return true;
  const QString tipo = ui->CodTipoPes->text().trimmed();
  // A type the list does not show empties the number typed for the other one.
  if ((tipo == u"F" && ui->MostraTipoPes->currentIndex() != 0) || (tipo == u"J" && ui->MostraTipoPes->currentIndex() != 1))
    ui->CGCCPF->clear();
  if (tipo.isEmpty()) {
    // When the focus has gone to the list beside the code, the user is about to choose there, so
    // the blank code is not refused yet.
    if (ui->MostraTipoPes->hasFocus()) return true;
    return FRecusaCadClie(QStringLiteral("Tipo de pessoa não pode ficar em branco."), ui->CodTipoPes, false);
  }
  if (tipo != u"F" && tipo != u"J") {
    ui->MostraTipoPes->setKeyValue({});
    return FRecusaCadClie(QStringLiteral("Tipo de pessoa inválido."), ui->CodTipoPes, false);
  }
  ui->MostraTipoPes->setKeyValue(tipo);
  // The digits are taken before the mask changes and written back afterwards, so that the number
  // is laid out again under the new mask without the old punctuation. PMascaraCgcCpf receives true
  // for a legal person.
  const QString digitos = FDigitosCpfCnpjCadClie();
  PMascaraCgcCpf(tipo == u"J");
  ui->CGCCPF->setText(digitos);
  // In a consultation that searches by number, the type is only the first half of the key, so the
  // focus goes straight to the number.
  if (m_opcao == u"C" && m_pesquisaPorCpfCnpj) TMessageUtil::PFoco(ui->CGCCPF);
  QFont fonte = ui->lblDataNascimento->font();
  // The birth date label turns bold only where Dt_NascimentoExit2 would refuse a blank: a natural
  // person with DATANASCIMENTO set as required. The two conditions must stay alike.
  fonte.setBold(tipo == u"F" && FObrigatorioCadClie(QStringLiteral("DATANASCIMENTO")));
  ui->lblDataNascimento->setFont(fonte);
  if (ui->BtOk->hasFocus()) TMessageUtil::PFoco(ui->CGCCPF);
  return true;
}

bool TFCadClie::CGCCPFExit2()
{
  const QString digitos = FDigitosCpfCnpjCadClie();
  // The digits are recorded before the test for a disabled field, so the save's decisions hold the
  // current number even when it could not be edited.
  m_decisoesCadClie.CpfCnpjDigitos = digitos;
  if (!ui->CGCCPF->isEnabled()) return true;
  const QString tipo = ui->CodTipoPes->text().trimmed();
  const bool exterior = ui->Estado->text().trimmed() == u"EX";
  // A number is incomplete under 11 digits for type F and under 14 for type J. A blank one is
  // judged further down, and customers of state "EX" are exempt because their documents need not
  // follow these lengths.
  if (!digitos.isEmpty() && !exterior &&
      ((tipo == u"F" && digitos.size() < 11) || (tipo == u"J" && digitos.size() < 14)))
    return FRecusaCadClie(QStringLiteral("CNPJ/CPF incompleto."), ui->CGCCPF, false);

  // True while the number serves to find a customer rather than only to describe one. A blank
  // number cannot search, so outside a consultation it is refused even when BLOQCGCINVCLI does not
  // demand one.
  const bool localiza = m_pesquisaPorCpfCnpj || m_cpfCnpjLocalizaCadClie;
  const bool bloqueiaInvalido = FParametroCadClie(QStringLiteral("PARACAD"), QStringLiteral("BLOQCGCINVCLI")) == u"S";
  if (digitos.isEmpty() && (localiza || bloqueiaInvalido) && m_opcao != u"C")
    return FRecusaCadClie(QStringLiteral("CNPJ/CPF não pode ficar em branco."), ui->CGCCPF, false);
  // Without the blocking parameter a blank number is only warned about, and the exit still goes on
  // to accept it.
  if (digitos.isEmpty() && !bloqueiaInvalido) {
    TMessageUtil::FAlerta(QStringLiteral("Atenção: CNPJ/CPF está em branco."));
    PFocaCampoCadClie(ui->CGCCPF);
  }

  // From here the length decides the person type and overrides what was typed: 14 digits give J
  // and any other length gives F. Code, list and mask are set together so that they agree, and the
  // digits are then written back under the new mask.
  const bool juridica = digitos.size() == 14;
  ui->CodTipoPes->setText(juridica ? QStringLiteral("J") : QStringLiteral("F"));
  ui->MostraTipoPes->setKeyValue(ui->CodTipoPes->text());
  PMascaraCgcCpf(juridica);
  ui->CGCCPF->setText(digitos);
  if (digitos.isEmpty()) return true;

  // An invalid number always warns, but it is emptied and refused only when BLOQCGCINVCLI is "S".
  // Otherwise it goes on to the duplicate and supplier checks like a valid one.
  if (!exterior && !FValidaCpfCnpj(digitos, juridica ? QStringLiteral("J") : QStringLiteral("F"))) {
    TMessageUtil::FAlerta(juridica ? QStringLiteral("CNPJ inválido.") : QStringLiteral("CPF inválido."));
    PFocaCampoCadClie(ui->CGCCPF);
    if (bloqueiaInvalido) {
      ui->CGCCPF->clear();
      return false;
    }
  }
  // The customer code separates two uses of the number. With a code, or in an inclusion, it
  // belongs to the customer being edited and is checked for duplicates. Without one, in
  // alteration, consultation or deletion, it looks for the customer to show.
  const QString codigo = ui->CodCliente->text().trimmed();
  if ((m_opcao == u"I" || (m_opcao == u"A" && !codigo.isEmpty())) && !FDuplicadosCpfCnpjCadClie(digitos, juridica))
    return false;
  if ((m_opcao == u"A" || m_opcao == u"C" || m_opcao == u"E") && codigo.isEmpty() && localiza)
    return FPesquisaPorCpfCnpjCadClie(digitos);
  return FOfereceFornecedorCadClie(digitos);
}

// Other customers with the number, by PARAFAT.BLOQUEIACPFCGC: "1" only warns,
// "2" refuses, "0" (or none) refuses in an inclusion and in an alteration
// asks to deactivate the others while one of them is active.
bool TFCadClie::FDuplicadosCpfCnpjCadClie(const QString& digitos, bool juridica)
{
  QList<QPair<QString, QString>> outros;
  bool algumAtivo = false;
  try {
    TConsulta q(cnSaidaCadClie());
    q.setSQL(QStringLiteral("Select CodCliente, Nome, Ativo From Cliente Where CGCCPF = :PCPFCGC And CodCliente <> :PCodCliente "
                            "Order By CodCliente"));
    // The bare digits are compared with the stored column, and the customer on screen is left out
    // by its code so that it does not count as its own duplicate.
    q.ParamByName(QStringLiteral("PCPFCGC")).setAsString(digitos);
    q.ParamByName(QStringLiteral("PCodCliente")).setAsString(ui->CodCliente->text().trimmed());
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
      outros.append({q.Fields(0).AsString().trimmed(), q.Fields(1).AsString().trimmed()});
      algumAtivo = algumAtivo || q.Fields(2).AsString().trimmed() == u"S";
    }
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
    // If the other customers cannot be read, the number is refused rather than accepted unchecked.
    return false;
  }
  if (outros.isEmpty()) return true;
  const QString documento = juridica ? QStringLiteral("CNPJ") : QStringLiteral("CPF");
  const QString jaInformado = documento + QStringLiteral(" já informado.");
  const QString politica = FParametroCadClie(QStringLiteral("PARAFAT"), QStringLiteral("BLOQUEIACPFCGC"));
  // The policies are tested from the mildest on. In an alteration with "0" or no value, neither
  // this test nor the next one returns, and the question about deactivating the others is reached.
  if (politica == u"1") {
    TMessageUtil::FAlerta(jaInformado);
    return true;
  }
  if (politica == u"2" || ((politica == u"0" || politica.isEmpty()) && m_opcao == u"I"))
    return FRecusaCadClie(jaInformado, ui->CGCCPF, true);
  // No question is needed when the policy has some other value, when none of the others is active,
  // or when this customer is itself marked as deactivated. For example, policy "0" in an
  // alteration with two inactive namesakes of the number accepts it silently.
  if ((politica != u"0" && !politica.isEmpty()) || !algumAtivo || ui->Desativado->isChecked()) return true;

  // The list form is one shared instance, so rows left from an earlier use are cleared before it
  // is filled. The order matters: clear, add, prepare the question, run, and destroy only after
  // the answer has been taken.
  TfrmListaGenerica::PLimpaLista();
  for (const auto& [codigo, nome] : outros) TfrmListaGenerica::FAdicionaItem(codigo, nome, {}, -1, {}, {});
  TfrmListaGenerica::PPreparaConfirmacao(
    true,
    QStringLiteral("O ") + documento + QLatin1Char(' ') + TFuncoesTexto::FFormataCpfCnpj(digitos) +
      QStringLiteral(" já foi informado para outros clientes e só poderá ser salvo se os demais clientes que utilizam "
                     "este ") +
      documento + QStringLiteral(" forem desativados.\rClique em Sim para desativar os clientes listados e prosseguir ou "
                                 "Não para voltar e alterar o ") +
      documento + QLatin1Char('.'),
    false, false);
  TfrmListaGenerica* lista = TfrmListaGenerica::instancia();
  lista->resize(480, 310);
  const bool desativa = TExecutorModal::FExecuta(lista) == QDialog::Accepted;
  TfrmListaGenerica::PDestroiLista();
  if (!desativa) {
    // Answering no keeps the typed number and returns the focus to it, so that the user can
    // correct it.
    PFocaCampoCadClie(ui->CGCCPF);
    return false;
  }
  // Deactivated at once, all of them or none, whether or not this customer
  // is then saved.
  try {
    // The transaction encloses the whole loop, and confirmar is reached only after every listed
    // customer was processed. An error on one skips the confirmation and refuses the number.
    TConexaoBanco* cn = TConexao::get()->getConexao();
    TTransacao transacao(cn);
    for (const auto& outro : outros) TClienteBO::get()->desativaCliente(outro.first);
    transacao.confirmar();
  } catch (const EErro& e) {
    TMessageUtil::FErro(QStringLiteral("Não foi possível desativar os clientes listados:\r") + e.mensagem());
    PFocaCampoCadClie(ui->CGCCPF);
    return false;
  }
  return true;
}

// In A, C and E before a customer is shown, the number finds the customer:
// one is shown, several open the search filtered by the number.
bool TFCadClie::FPesquisaPorCpfCnpjCadClie(const QString& digitos)
{
  // Each path returns false, even when a customer was found. The caller must not go on with its
  // own checks, because by then the screen shows another customer, the search grid or a refusal.
  QStringList codigos;
  try {
    TConsulta q(cnSaidaCadClie());
    q.setSQL(QStringLiteral("Select CodCliente From Cliente Where CGCCPF = :PCPFCGC Order By CodCliente"));
    q.ParamByName(QStringLiteral("PCPFCGC")).setAsString(digitos);
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) codigos << q.Fields(0).AsString().trimmed();
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
    return false;
  }
  if (codigos.isEmpty()) {
    // CGCCPFExit2 has just derived a type from the number's length, so with no customer found the
    // type is emptied along with the number for a new attempt.
    ui->CodTipoPes->clear();
    ui->MostraTipoPes->setKeyValue({});
    return FRecusaCadClie(QStringLiteral("Cliente não cadastrado."), ui->CGCCPF, true);
  }
  if (codigos.size() == 1) {
    m_clienteNaTela = true;
    m_cpfCnpjLocalizaCadClie = false;
    // The single match follows the same path as a typed code: the code field is opened, filled and
    // its exit run, which loads the customer. The search flag is turned off first, so that the
    // number counts as this customer's data from then on.
    ui->CodCliente->setEnabled(true);
    ui->CodCliente->setText(codigos.first());
    CodClieExit2();
    return false;
  }
  TMessageUtil::FInformacao(QStringLiteral("Este CNPJ/CPF está associado a mais de um cliente.\rSerá aberta a pesquisa "
                                           "de clientes para que você possa escolher qual cliente será selecionado."));
  // The search grid, filtered by the number, returns the choice to the
  // operation in progress.
  PPesquisaCpfCnpjNaGrade(digitos);
  // The operation stays in m_opcao while the grid is open, and Voltacons resumes it with the row
  // chosen there.
  return false;
}

// A supplier with the same number may be linked to the customer; the save
// writes the link.
bool TFCadClie::FOfereceFornecedorCadClie(const QString& digitos)
{
  // Nothing is offered when a supplier is already filled in, so an earlier choice is never
  // replaced.
  if (digitos.isEmpty() || !ui->CodFornec->text().trimmed().isEmpty()) return true;
  TLinhaSaidaCadClie fornecedor;
  try {
    fornecedor = primeiraLinhaSaidaCadClie(QStringLiteral("select codfornec from fornece where fornece.cgccpf = :cgccpf"),
                                           {{QStringLiteral("cgccpf"), digitos}});
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
    return false;
  }
  if (!fornecedor.achou) return true;
  TApresentadorMensagem* a = TMessageUtil::apresentador();
  m_decisoesCadClie.AmarrarFornecedor =
    !a || a->confirmar(QStringLiteral("Confirmação"),
                       QStringLiteral("Existe um fornecedor com esse CPF/CNPJ. Deseja fazer a amarração entre o cliente "
                                      "que está sendo cadastrado e o fornecedor?"),
                       false);
  // Declining the link does not refuse the number, which remains valid for the customer.
  if (!m_decisoesCadClie.AmarrarFornecedor) return true;
  ui->CodFornec->setText(fornecedor.valores.first());
  // Passing false keeps the supplier search from opening. AmarrarFornecedor is already true at
  // this point, so the supplier exit does not ask about the same link a second time.
  CodFornecExit2(false);
  return true;
}

// ------------------------------------------------------------------ dates and name

bool TFCadClie::Dt_CadastroExit2()
{
  if (!ui->Dt_Cadastro->isEnabled()) return true;
  if (!digitadaSaidaCadClie(ui->Dt_Cadastro)) {
    // A blank date is filled with the movement date and still refused, so the user sees the
    // proposal and accepts it by leaving the field again.
    ui->Dt_Cadastro->setText(FDataMovimentoCadClie().toString(QStringLiteral("dd/MM/yyyy")));
    return FRecusaCadClie(QStringLiteral("Esta data não pode ficar em branco."), ui->Dt_Cadastro, false);
  }
  if (!completaDataSaidaCadClie(ui->Dt_Cadastro).isValid())
    return FRecusaCadClie(QStringLiteral("Data inválida."), ui->Dt_Cadastro, true);
  return true;
}

bool TFCadClie::Dt_ValCadExit2()
{
  if (!ui->Dt_ValCad->isEnabled()) return true;
  if (!digitadaSaidaCadClie(ui->Dt_ValCad)) {
    // Blank is allowed unless RENOVARCADASTRO is set as required; a date that was typed is checked
    // in either case.
    if (!FObrigatorioCadClie(QStringLiteral("RENOVARCADASTRO"))) return true;
    return FRecusaCadClie(QStringLiteral("A data do campo \"Renovar em\" não pode ficar em branco."), ui->Dt_ValCad, false);
  }
  const QDate renovacao = completaDataSaidaCadClie(ui->Dt_ValCad);
  if (!renovacao.isValid()) return FRecusaCadClie(QStringLiteral("Data inválida."), ui->Dt_ValCad, true);
  const QDate cadastro = QDate::fromString(ui->Dt_Cadastro->text(), QStringLiteral("dd/MM/yyyy"));
  // The same day is accepted and only an earlier one refused: with a registration of 10/05/2024,
  // 10/05/2024 passes and 09/05/2024 does not. The comparison is skipped while the registration
  // date is not a complete date, as that field has its own check.
  if (cadastro.isValid() && renovacao < cadastro)
    return FRecusaCadClie(QStringLiteral("Validade do cadastro menor que a data do cadastro."), ui->Dt_ValCad, true);
  return true;
}

bool TFCadClie::Dt_NascimentoExit2()
{
  if (!ui->Dt_Nascimento->isEnabled()) return true;
  if (!digitadaSaidaCadClie(ui->Dt_Nascimento)) {
    // Blank is refused only when both conditions hold, type F and DATANASCIMENTO required. A typed
    // date must be valid for either person type.
    if (ui->CodTipoPes->text().trimmed() != u"F" || !FObrigatorioCadClie(QStringLiteral("DATANASCIMENTO"))) return true;
    return FRecusaCadClie(QStringLiteral("Data de nascimento é de preenchimento obrigatório para pessoa física."),
                          ui->Dt_Nascimento, false);
  }
  if (!completaDataSaidaCadClie(ui->Dt_Nascimento).isValid())
    return FRecusaCadClie(QStringLiteral("Data inválida."), ui->Dt_Nascimento, true);
  return true;
}

bool TFCadClie::NomeExit2()
{
  if (!ui->Nome->isEnabled()) return true;
  if (ui->Nome->text().trimmed().isEmpty())
    return FRecusaCadClie(QStringLiteral("O nome não pode ficar em branco."), ui->Nome, false);
  // The name is normalized before the character check, so what is checked is the text that stays
  // in the field.
  ui->Nome->setText(TFuncoesTexto::FNormalizaTexto(ui->Nome->text()));
  // Here true means that the name has characters to refuse, the opposite of the other FValida
  // functions, where true means accepted.
  if (FValidaCaracteresXml(ui->Nome->text(), QStringLiteral("Nome"))) {
    PFocaCampoCadClie(ui->Nome);
    return false;
  }
  return true;
}

// ------------------------------------------------------------------ state and city

bool TFCadClie::EstadoExit2()
{
  if (!ui->Estado->isEnabled()) return true;
  const QString estado = ui->Estado->text().trimmed();
  if (estado.isEmpty()) return FRecusaCadClie(QStringLiteral("O estado não pode ficar em branco."), ui->Estado, false);
  try {
    if (!primeiraLinhaSaidaCadClie(QStringLiteral("Select Estado From Estados Where Estado = :PEstado"),
                                   {{QStringLiteral("PEstado"), estado}})
           .achou)
      return FRecusaCadClie(QStringLiteral("O estado não está cadastrado."), ui->Estado, true);
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
    return false;
  }
  // The remaining rules concern customers abroad only. "EX" has also passed the lookup above, so
  // it must exist in Estados like any other state.
  if (estado != u"EX") return true;
  if (!ui->InscEst->text().trimmed().isEmpty()) {
    TMessageUtil::FAlerta(QStringLiteral("O cliente indicado é do exterior e em seu cadastro foi encontrada uma inscrição "
                                         "estadual. \rEsta informação será retirada do cadastro do cliente."));
    ui->InscEst->clear();
  }
  // 1058 is the country code treated as Brasil. The refusal points to the country field, since the
  // state itself is accepted and the country is what has to change.
  if (ui->CodPais->text().trimmed() == u"1058")
    return FRecusaCadClie(QStringLiteral("O cliente indicado é do exterior, portanto o \"País\" tem que ser diferente de "
                                         "\"Brasil\"."),
                          ui->CodPais, false);
  return true;
}

bool TFCadClie::CodCidadeExit2()
{
  if (!ui->CodCidade->isEnabled()) return true;
  if (ui->CodCidade->text().trimmed().isEmpty()) {
    // As with the person type, a blank code passes while the user is choosing the city in the
    // list.
    if (ui->MostraCidade->hasFocus()) return true;
    return FRecusaCadClie(QStringLiteral("Cidade não pode ficar em branco."), ui->CodCidade, false);
  }
  // City codes have five digits, so "123" is looked up and shown as "00123".
  const QString codigo = FZeroEsquerda(ui->CodCidade->text().trimmed(), 5);
  ui->CodCidade->setText(codigo);
  TLinhaSaidaCadClie cidade;
  try {
    // The city is looked up together with the state on screen, so a code that exists in another
    // state counts as not registered. Changing the state therefore calls for this check to run
    // again.
    cidade = primeiraLinhaSaidaCadClie(
      QStringLiteral("Select Cidade From Cidades Where CodCidade = :PCodCidade And Estado = :PEstado"),
      {{QStringLiteral("PCodCidade"), codigo}, {QStringLiteral("PEstado"), ui->Estado->text().trimmed()}});
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
    return false;
  }
  if (cidade.achou) {
    mostraNaListaSaidaCadClie(ui->MostraCidade, codigo, cidade.valores.first());
  } else {
    ui->MostraCidade->setKeyValue({});
    // Consultation and search tolerate an unknown city and merely leave the list empty, so that an
    // old record can still be viewed; other operations refuse it.
    if (m_opcao != u"C" && m_opcao != u"P")
      return FRecusaCadClie(QStringLiteral("Código da cidade não cadastrada."), ui->CodCidade, true);
  }
  if ((m_opcao == u"I" || m_opcao == u"A") && !FValidaCodigoMunicipio(ui->CodCidade)) return false;
  setDica({});
  return true;
}

// A city without the municipality code of the fiscal documents is refused
// for the customer (never for a customer abroad).
bool TFCadClie::FValidaCodigoMunicipio(QLineEdit* cidade)
{
  // The field is a parameter so that the message and the focus apply to whichever city is being
  // checked. Type 0 selects the statement that looks at the city itself.
  if (!FVerificaCidadeSemCodMunicipio(cidade->text().trimmed(), 0)) return true;
  TMessageUtil::PMostra(TTipoMensagem::Confirmacao, QStringLiteral("Confirmação"),
                        QStringLiteral("Não é possível associar ao cliente uma cidade que não possua código do município "
                                       "informado em seu cadastro.\rInforme outra cidade ou acesse o cadastro da cidade "
                                       "que está sendo utilizada e informe o código do município."));
  PFocaCampoCadClie(cidade);
  return false;
}

// Whether the city (0), the supplier's city (1) or the carrier's city (2)
// lacks the municipality code.
bool TFCadClie::FVerificaCidadeSemCodMunicipio(const QString& codigo, int tipo)
{
  // False means there is nothing to object to, which covers customers abroad and blank codes
  // without asking the database.
  if (ui->Estado->text().trimmed() == u"EX" || codigo.isEmpty()) return false;
  // The statements are indexed directly by tipo, so their order is fixed and tipo must be 0, 1 or
  // 2. Each returns a row only when the municipality code is empty or null. A supplier or carrier
  // with no matching city gives no row because of the join, and so is not reported.
  static const char* const sql[] = {
    "select cidades.codcidade from cidades where cidades.codcidade = :codigo and "
    "(cidades.codmunicipio = '' or cidades.codmunicipio is null)",
    "select fornece.codfornec from fornece join cidades on cidades.codcidade = fornece.codcidade "
    "where fornece.codfornec = :codigo and (cidades.codmunicipio = '' or cidades.codmunicipio is null)",
    "select transpt.codtranspt from transpt join cidades on cidades.codcidade = transpt.codcidade "
    "where transpt.codtranspt = :codigo and (cidades.codmunicipio = '' or cidades.codmunicipio is null)"};
  try {
    return primeiraLinhaSaidaCadClie(QString::fromLatin1(sql[tipo]), {{QStringLiteral("codigo"), codigo}}).achou;
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
    return false;
  }
}

// ------------------------------------------------------------------ codes of the lookups

bool TFCadClie::FValidaCodigoTabelaCadClie(const TCodigoTabelaCadClie& c)
{
  // Common check of the code fields with a description list. The callers fill the structure by
  // position: code, list, width, statement, message for an unknown code, name of the requirement,
  // message for a blank, and next field. Reordering its members would silently mix these up, as
  // several are strings.
  if (!c.codigo->isEnabled()) return true;
  QString codigo = c.codigo->text().trimmed();
  if (codigo.isEmpty()) {
    if (c.lista) c.lista->setKeyValue({});
    // A blank is refused only when the caller names a requirement, the field is not hidden and the
    // requirement is switched on. Callers that pass empty strings have an optional code.
    if (!c.obrigatorio.isEmpty() && !c.codigo->isHidden() && FObrigatorioCadClie(c.obrigatorio))
      return FRecusaCadClie(c.branco, c.codigo, false);
    setDica({});
    return true;
  }
  // A width of zero leaves the code as typed; with width 3, "7" becomes "007". The padded form is
  // written back to the field before the lookup, so the user sees the code that was searched.
  if (c.largura > 0) codigo = FZeroEsquerda(codigo, c.largura);
  c.codigo->setText(codigo);
  TLinhaSaidaCadClie linha;
  try {
    // Each caller's statement must name its parameter PCodigo and return the description as its
    // first column, which is what the list shows.
    linha = primeiraLinhaSaidaCadClie(c.sql, {{QStringLiteral("PCodigo"), codigo}});
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
    return false;
  }
  if (!linha.achou) {
    if (c.lista) c.lista->setKeyValue({});
    return FRecusaCadClie(c.naoCadastrado, c.codigo, true);
  }
  mostraNaListaSaidaCadClie(c.lista, codigo, linha.valores.value(0));
  // The focus does not advance while it is on "&OK": the same checks run again from there, and
  // moving it would take the user away from the button.
  if (c.proximo && !ui->BtOk->hasFocus()) PFocaCampoCadClie(c.proximo);
  setDica({});
  return true;
}

bool TFCadClie::CodClasCliExit2()
{
  return FValidaCodigoTabelaCadClie({ui->CodClasCli, ui->MostraStatus, 3,
                                     QStringLiteral("Select Descricao From ClasCli Where CodClasCli = :PCodigo"),
                                     QStringLiteral("Status inválido."), QStringLiteral("STATUS"),
                                     QStringLiteral("Status não pode ficar em branco."), ui->CodSegmento});
}

bool TFCadClie::CodSegmentoExit2()
{
  return FValidaCodigoTabelaCadClie({ui->CodSegmento, ui->MostraSegmento, 3,
                                     QStringLiteral("Select Descricao From CadSegm Where CodSegmento = :PCodigo"),
                                     QStringLiteral("Segmento inválido."), QStringLiteral("SEGMENTO"),
                                     QStringLiteral("Segmento não pode ficar em branco."), ui->CodVendend1});
}

bool TFCadClie::CodVendend1Exit2()
{
  // The statement filters on Ativo, so an inactive seller is answered with the same message as one
  // that does not exist.
  return FValidaCodigoTabelaCadClie(
    {ui->CodVendend1, ui->MostraVendedor, 4,
     QStringLiteral("Select Nome From Vendend Where CodVendedor = :PCodigo And Ativo = 'S'"),
     QStringLiteral("Vendedor inválido."), QStringLiteral("VENDEDOR"), QStringLiteral("Vendedor não pode ficar em branco."),
     ui->CodTranspt});
}

// A carrier whose city lacks the municipality code cannot serve the
// customer: another one is asked for, or the carrier is left out.
bool TFCadClie::CodTransptExit2()
{
  if (!FValidaCodigoTabelaCadClie({ui->CodTranspt, ui->MostraTransportadora, 4,
                                   QStringLiteral("Select Nome From Transpt Where CodTranspt = :PCodigo"),
                                   QStringLiteral("Transportadora inválida."), {}, {}, ui->CodPrazo}))
    return false;
  const QString codigo = ui->CodTranspt->text().trimmed();
  // The municipality code matters only when the customer is being written, so other operations
  // accept the carrier as found. A blank carrier also passes, since the check answers false for an
  // empty code.
  if ((m_opcao != u"I" && m_opcao != u"A") || !FVerificaCidadeSemCodMunicipio(codigo, 2)) return true;
  TApresentadorMensagem* a = TMessageUtil::apresentador();
  const bool outra =
    !a || a->confirmar(QStringLiteral("Confirmação"),
                       QStringLiteral("Não é possível associar uma transportadora que não possua código do município "
                                      "informado na cidade do respectivo cadastro.\rPara corrigir acesse o cadastro da "
                                      "cidade usada nessa transportadora e informe o código do município.\rDeseja "
                                      "informar uma outra transportadora?"),
                       false);
  // The carrier is removed whatever the answer. Yes sends the focus back to type another; no
  // accepts the field as blank, which is allowed because the carrier has no requirement.
  ui->CodTranspt->clear();
  ui->MostraTransportadora->setKeyValue({});
  if (!outra) return true;
  PFocaCampoCadClie(ui->CodTranspt);
  return false;
}

// An inactive term is refused only while the customer is being edited.
bool TFCadClie::CodPrazoExit2()
{
  // Outside inclusion and alteration the filter is absent, so an old customer's inactive term
  // still shows its description. Coalesce makes a null Desativado count as active.
  QString sql = QStringLiteral("Select Descricao From CondPag Where CodPrazo = :PCodigo");
  if (m_opcao == u"I" || m_opcao == u"A") sql += QStringLiteral(" And Coalesce(CondPag.Desativado, 'N') <> 'S'");
  // The next field depends on the window's set-up: the accounting account when it is visible and
  // enabled, otherwise the home page.
  QWidget* proximo = !ui->CtCtBred->isHidden() && ui->CtCtBred->isEnabled() ? static_cast<QWidget*>(ui->CtCtBred)
                                                                                   : ui->HomePage;
  return FValidaCodigoTabelaCadClie({ui->CodPrazo, ui->MostraPrazo, 3, sql,
                                     QStringLiteral("Código do prazo não cadastrado ou desativado."), {}, {}, proximo});
}

bool TFCadClie::CtCtBredExit2()
{
  bool inteiro = true;
  const QString conta = ui->CtCtBred->text().trimmed();
  // The account must be a whole number within the range of int, so "12a" is refused before any
  // lookup. A blank or disabled field skips this test and is settled by the common check.
  if (ui->CtCtBred->isEnabled() && !conta.isEmpty()) conta.toInt(&inteiro);
  if (!inteiro) return FRecusaCadClie(QStringLiteral("Conta contábil inválida."), ui->CtCtBred, true);
  // Width 0, because the reduced account code is looked up as typed, without zeros in front.
  return FValidaCodigoTabelaCadClie({ui->CtCtBred, ui->MostraContaContabil, 0,
                                     QStringLiteral("Select Descricao From ContaCt Where ContaRedu = :PCodigo"),
                                     QStringLiteral("Conta contábil não cadastrada."), {}, {}, ui->HomePage});
}

bool TFCadClie::CodRotaExit2()
{
  return FValidaCodigoTabelaCadClie({ui->CodRota, ui->MostraRota, 5,
                                     QStringLiteral("Select NomeRota From Rotas Where CodRota = :PCodigo"),
                                     QStringLiteral("Rota não cadastrada."), QStringLiteral("ROTA"),
                                     QStringLiteral("Rota não pode ficar em branco."), ui->CodSegmento});
}

bool TFCadClie::CodTVendaExit2()
{
  // Ativo is numeric in this table, whereas the sellers' table holds 'S'. No next field is given,
  // so the focus stays where it is after acceptance.
  return FValidaCodigoTabelaCadClie({ui->CodTVenda, ui->MostraTVenda, 4,
                                     QStringLiteral("Select Descricao From TipoVenda Where CodTVenda = :PCodigo And Ativo = 1"),
                                     QStringLiteral("Tipo de venda não cadastrado ou desativado."), {}, {}, nullptr});
}

// With NF-e or NFS-e the customer type is required.
bool TFCadClie::FValidaTipoCliente()
{
  // Only presence is checked here, not whether the type exists. A blank passes when the field is
  // disabled, when m_usaNFe is off, or while the user is choosing in the list.
  if (!ui->TipoCliente->isEnabled() || !m_usaNFe || !ui->TipoCliente->text().trimmed().isEmpty() ||
      ui->MostraTipoCliente->hasFocus())
    return true;
  return FRecusaCadClie(QStringLiteral("Tipo de cliente não pode ficar em branco."), ui->TipoCliente, false);
}

// ------------------------------------------------------------------ supplier

bool TFCadClie::CodFornecExit2(bool comPesquisa)
{
  // Cleared first and set again only once the supplier has been accepted or left out by the user,
  // so a refusal or a failed lookup does not leave a link decision from an earlier run.
  m_decisoesCadClie.VinculaFornecedorDigitado = false;
  // The search opens only for a blank field left by the user, and not while FPesqFornece is set.
  // Its choice comes back through the global variables VCodFornecPesq and VNomeFornecPesq.
  if (ui->CodFornec->text().trimmed().isEmpty() && comPesquisa && !FPesqFornece) {
    if (TFPesqFornece::FPesquisa()) {
      ui->CodFornec->setText(VCodFornecPesq.trimmed());
      ui->MostraFornecedor->setText(VNomeFornecPesq.trimmed());
    } else {
      PFocaCampoCadClie(ui->CodFornec);
    }
  }
  // Still blank after the search was cancelled or not wanted: the supplier is optional, so the
  // exit accepts it and removes the old name.
  if (ui->CodFornec->text().trimmed().isEmpty()) {
    ui->MostraFornecedor->clear();
    return true;
  }
  // Supplier codes have six digits: "42" is looked up as "000042". The padded code reaches the
  // field only after the user has accepted the supplier.
  const QString codigo = FZeroEsquerda(ui->CodFornec->text().trimmed(), 6);
  TLinhaSaidaCadClie fornecedor;
  try {
    fornecedor = primeiraLinhaSaidaCadClie(
      QStringLiteral("Select CodFornec, Nome, CGCCPF From Fornece Where CodFornec = :PCodFornec"),
      {{QStringLiteral("PCodFornec"), codigo}});
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
    return false;
  }
  if (!fornecedor.achou) return FRecusaCadClie(QStringLiteral("Fornecedor inválido."), ui->CodFornec, true);
  // Refusals that follow the user's answer need no further message, so this only empties code and
  // name and returns the focus.
  auto recusa = [this] {
    ui->CodFornec->clear();
    ui->MostraFornecedor->clear();
    PFocaCampoCadClie(ui->CodFornec);
    return false;
  };
  TApresentadorMensagem* a = TMessageUtil::apresentador();
  auto pergunta = [a](const QString& texto) { return !a || a->confirmar(QStringLiteral("Confirmação"), texto, false); };
  const QString digitosCliente = FDigitosCpfCnpjCadClie();
  QString digitosFornecedor = fornecedor.valores.value(2);
  // Punctuation is removed from the supplier's stored number, because the customer's side is bare
  // digits and the same document would otherwise seem to differ.
  for (QChar c : {u'.', u'-', u'/'}) digitosFornecedor.remove(c);
  if (digitosCliente != digitosFornecedor.trimmed() &&
      !pergunta(QStringLiteral("CNPJ/CPF do fornecedor difere do CNPJ/CPF do cliente.\rDeseja usá-lo mesmo assim?")))
    return recusa();
  ui->CodFornec->setText(codigo);
  ui->MostraFornecedor->setText(fornecedor.valores.value(1));
  ui->Observacao->setEnabled(true);
  if ((m_opcao == u"I" || m_opcao == u"A") && FVerificaCidadeSemCodMunicipio(codigo, 1)) {
    // The question is whether to enter another supplier, so yes refuses this one. No leaves the
    // supplier out and goes on, so that the decision recorded below reflects the emptied field.
    if (pergunta(QStringLiteral("Não é possível associar um fornecedor que não possua código do município informado na "
                                "cidade do respectivo cadastro.\rPara corrigir acesse o cadastro da cidade usada nesse "
                                "fornecedor e informe o código do município. \rDeseja informar um outro fornecedor?")))
      return recusa();
    ui->CodFornec->clear();
    ui->MostraFornecedor->clear();
  }
  // The link itself is written by the save, in its transaction: the customer
  // may still be cancelled, and a new one has no code yet.
  m_decisoesCadClie.VinculaFornecedorDigitado = true;
  // With the supplier left out there is no link to compare, and the remaining queries and the
  // question are skipped.
  if (ui->CodFornec->text().trimmed().isEmpty()) {
    m_decisoesCadClie.FornecedorJaAmarrado = false;
    return true;
  }
  const QString cliente = ui->CodCliente->text().trimmed();
  bool mesmoDocumento = false;
  try {
    // A customer still without a code cannot be linked yet, so the query runs only when there is
    // one.
    m_decisoesCadClie.FornecedorJaAmarrado =
      !cliente.isEmpty() &&
      primeiraLinhaSaidaCadClie(
        QStringLiteral("select codcliente from fornece where codcliente = :codcliente and codfornec = :codfornec "),
        {{QStringLiteral("codcliente"), cliente}, {QStringLiteral("codfornec"), codigo}})
        .achou;
    mesmoDocumento =
      primeiraLinhaSaidaCadClie(
        QStringLiteral("select codfornec from fornece where fornece.codfornec = :codigo and fornece.cgccpf = :cgccpf "),
        {{QStringLiteral("codigo"), codigo}, {QStringLiteral("cgccpf"), digitosCliente}})
        .achou;
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
    return false;
  }
  // The link is offered only when the documents match, it was not already chosen (as in
  // FOfereceFornecedorCadClie) and does not already exist. Declining still accepts the supplier.
  if (mesmoDocumento && !m_decisoesCadClie.AmarrarFornecedor && !m_decisoesCadClie.FornecedorJaAmarrado &&
      pergunta(QStringLiteral("O fornecedor digitado tem o mesmo CPF/CNPJ do cliente que está sendo alterado. Deseja "
                              "fazer a amarração entre eles?")))
    m_decisoesCadClie.AmarrarFornecedor = true;
  return true;
}
