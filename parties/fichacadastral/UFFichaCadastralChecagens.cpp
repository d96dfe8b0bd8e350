// The credit-file window's field checks (each on leaving its field with
// Enter, all of them in order on "&OK"), the link with the customer record
// (import by CPF/CNPJ) and the entry aids: letter codes, key filters, phone
// formatting and where the focus goes.
#include "parties/fichacadastral/UFFichaCadastral.h"
#include "core/base/UExcecao.h"
#include "core/datas/UDatas.h"
#include "core/funcoes/UDocumentos.h"
#include "core/funcoes/UFuncoesTexto.h"
#include "core/funcoes/UTextoDataEdit.h"
#include "core/funcoes/UTexto.h"
#include "core/mensagens/UMessageUtil.h"
#include "parties/fichacadastral/URelFichaCadastral.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include <QButtonGroup>
#include <QComboBox>
#include <QFocusEvent>
#include <QGuiApplication>
#include <functional>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>

using namespace fichacadastral;

namespace {

const QString kMsgDataFuturaFicha = QStringLiteral("A data não pode ser maior que a data atual.");

// Keys the fields accept (a rejected key is dropped; backspace always passes).
enum class TFiltroFicha { Digitos, Letras, Conta };
// The entries are object names, looked up by exact text in FFiltraTecla, so a control renamed in
// the window but not here loses its filter without any error. The lists act on key presses; text
// set by code does not pass through them, which is why the checks extract the digits again.
const char* const kSoDigitosFicha[] = {
  "PesqCliente", "CEPRESCLI",   "ANORESCLI",  "MESRESCLI",     "CNPJEMP",     "RAMALEMP",      "CEPEMP",
  "CPFCON",      "CNPJEMPCON",  "RAMALCON",   "RENDACON",      "CPFDEV",      "DOCUMENTODEV",  "CEPRESDEV",
  "ANORESDEV",   "MESRESDEV",   "CODAGENCIADEV", "CONTADEV",   "NOBENEFICIO", "NOCARTAO",      "TELEFONECON",
  "TELAGENCIACLI", "TELEFONEREF1", "TELEFONEREF2", "CELULARDEV", "TELEFONERESDEV"};
const char* const kSoLetrasFicha[] = {"UFCLI", "ORGAOEMISSORCLI", "UFRESCLI", "UFEMP", "UFRESDEV", "ORGAOEMISSORDEV"};
const char* const kContaFicha[] = {"NUMBANCOCLI", "CODAGENCIACLI", "CONTACLI"};

// Judges the first character of the key's text. A key with no text, such as an arrow, is accepted,
// so moving about in the field keeps working.
bool aceitaTeclaFicha(TFiltroFicha filtro, const QString& texto)
{
  if (texto.isEmpty()) return true;
  const QChar c = texto.at(0);
  switch (filtro) {
  case TFiltroFicha::Digitos: return c.isDigit();
  // The range goes by character code, from 'A' (65) to 'z' (122); an accented letter such as 'Ç'
  // (199) falls outside it and is dropped.
  case TFiltroFicha::Letras: return c.unicode() >= 65 && c.unicode() <= 122;
  case TFiltroFicha::Conta: return c == QLatin1Char('-') || c.isDigit() || (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
  }
  return true;
}

// Leaving a field goes on to the next page: field, page, sub-page, first field there.
struct TSaltoFicha {
  const char* campo;
  int pagina, subPagina;
  const char* destino;
};
// Page and sub-page are counted from 0, as PPagina takes them. Leaving "NOCARTAO", for example,
// shows page 2, sub-page 1, and puts the focus on "NUMBANCODEV". A page without sub-pages uses 0.
const TSaltoFicha kSaltosFicha[] = {{"OUTRASRENDASCLI", 1, 0, "NOMEREF1"},
                                    {"RefComercial3", 1, 1, "NOMECON"},
                                    {"RENDACON", 2, 0, "NOMEDEV"},
                                    {"NOCARTAO", 2, 1, "NUMBANCODEV"},
                                    {"TELAGENCIADEV", 3, 0, "Observacao"}};

// Leaving a field (with Enter, or by the mouse) picks an item of a group.
struct TEscolhaFicha {
  const char* campo;
  const char* coluna;   // the group
  int comEnter;         // item picked when left with Enter (-1: none)
  int semTecla;         // item picked when left by the mouse (-1: none)
};
// The item numbers are positions in the radio group. Only the first row tells the two ways of
// leaving apart: "BAIRRORESCLI" picks item 0 with Enter and item 1 by the mouse.
const TEscolhaFicha kEscolhasFicha[] = {{"BAIRRORESCLI", "TIPORESIDENCIARESCLI", 0, 1},
                                        {"NOMEEMP", "TIPOSERVICOCLI", 1, 1},
                                        {"TELEFONECLI", "TIPOTELCLI", 1, 1},
                                        {"NOMEEMPCON", "TIPOSERVICOCON", 1, 1},
                                        {"NOMEMAEDEV", "TIPODOCUMENTODEV", 0, 0},
                                        {"UFDEV", "ESTADOCIVILDEV", 0, 0},
                                        {"CODCIDADEDEV", "TIPORESIDENCIARESDEV", 0, 0},
                                        {"TELEFONERESDEV", "TIPOTELRESDEV", 1, 1}};

// Shift+Tab in these fields and groups goes back to a field of the form's
// own order rather than to the previous control.
const char* const kVoltaComShiftFicha[][2] = {
  {"BAIRRORESCLI", "MESRESCLI"},    {"TELEFONECLI", "MESRESCLI"},      {"NOMEEMPCON", "UFCON"},
  {"NOMEMAEDEV", "NOMEMAEDEV"},     {"UFDEV", "ORGAOEMISSORDEV"},      {"CODCIDADEDEV", "UFRESDEV"},
  {"TELEFONERESDEV", "UFRESDEV"},   {"TIPOTELCLI", "TELEFONECLI"},     {"TipoResCli", "BAIRRORESCLI"},
  {"TIPOSERVICOCLI", "EMAILCLI"},   {"TipoServicoCon", "NOMEEMPCON"},  {"TIPORESIDENCIARESDEV", "CODCIDADEDEV"},
  {"TIPODOCUMENTODEV", "NOMEMAEDEV"}, {"TIPOTELRESDEV", "TELEFONERESDEV"}, {"EstadoCivilDev", "UFDEV"}};

} // namespace

// Describes one CPF or CNPJ check for FValidaDocumentoTerceiro: which edits hold the name and the
// number, the kind and digit count expected, the three messages and where to send the user on
// refusal. The callers fill it by position, so a new or moved member must be matched in all four
// of them.
struct TFFichaCadastral::TDocumentoTerceiro {
  const char* nome;
  const char* numero;
  // "F" goes with 11 digits (CPF) and "J" with 14 (CNPJ); tipo is handed to FValidaCpfCnpj while
  // tamanho is compared with the digits typed, so the two must agree.
  QString tipo;
  int tamanho;
  QString vazio, incompleto, invalido;
  int pagina, subPagina;
  // Turns on the search for another file with the same number, which only CPFDEVExit2 asks for.
  bool devedor;
};

// ------------------------------------------------------------------ OK's checks

bool TFFichaCadastral::FValidaDados()
{
  // An alteration needs a file already loaded; without one there is nothing to check against, so
  // the user is sent to the search field before any field is looked at.
  if (m_operacao == u"A" && !m_fichaCarregada) {
    TMessageUtil::FAlerta(QStringLiteral("Pesquise o cliente que deseja alterar."));
    TMessageUtil::PFoco(w(QStringLiteral("PesqCliente")));
    return false;
  }
  // The order decides which problem the user sees first. Each check shows its own message and
  // moves the focus, and several also rewrite their field in its normal form, so this is more than
  // a read-only pass. The checks consult m_validandoOk to tell this run from a plain field exit;
  // it is not set here and must already be on for the refusals that depend on it.
  const std::function<bool()> checagens[] = {
    [this] { return NomeCliExit2(); },
    [this] { return CGCCPFCLIExit2(); },
    [this] { return FValidaDataEdit(ed(QStringLiteral("Dt_Nascimento")), 0, 0); },
    [this] { return MesResCliExit2(); },
    [this] { return DataAdmissaoExit2(); },
    [this] { return TempoContaCliExit2(); },
    [this] { return TempoContaDevExit2(); },
    [this] { return FValidaDataEdit(ed(QStringLiteral("DtExpDocCli")), 0, 0); },
    [this] { return FValidaDataEdit(ed(QStringLiteral("DataNascimentoCon")), 1, 1); },
    [this] { return FValidaDataEdit(ed(QStringLiteral("DataNascDev")), 2, 0); },
    [this] { return FValidaDataEdit(ed(QStringLiteral("DtExpDocDev")), 2, 0); },
    [this] { return FValidaDataEdit(ed(QStringLiteral("DtExpRgCon")), 1, 1); },
    [this] { return CNPJEMPExit2(); },
    [this] { return CPFCONExit2(); },
    [this] { return CNPJEMPCONExit2(); },
    [this] { return CPFDEVExit2(); },
  };
  // Stops at the first refusal, so one message appears at a time and the focus stays where that
  // check put it.
  for (const auto& c : checagens)
    if (!c()) return false;
  return true;
}

bool TFFichaCadastral::NomeCliExit2()
{
  if (!ed(QStringLiteral("NOMECLI"))->text().trimmed().isEmpty()) return true;
  TMessageUtil::FAlerta(QStringLiteral("O nome do cliente não pode ficar em branco."));
  PPagina(0);
  TMessageUtil::PFoco(w(QStringLiteral("NOMECLI")));
  return false;
}

// Checks the length, then the check digits, and shows the number formatted. A wrong length is
// refused in every case. Wrong check digits give a warning, and refuse only during "&OK" with
// m_bloqCgcInvCli at "S"; otherwise the number is formatted and accepted.
bool TFFichaCadastral::PMascaraCpf(bool* continuar)
{
  QLineEdit* e = ed(QStringLiteral("CGCCPFCLI"));
  const QString digitos = FExtraiDigitos(e->text());
  *continuar = false;
  QString tipo;
  // The kind of document follows from the digit count alone: 11 is a CPF ("F"), 14 a CNPJ ("J"),
  // and any other count is incomplete.
  if (digitos.size() == 11) tipo = QStringLiteral("F");
  else if (digitos.size() == 14) tipo = QStringLiteral("J");
  else {
    TMessageUtil::FAlerta(QStringLiteral("CNPJ/CPF Incompleto."));
    if (m_validandoOk) {
      PPagina(0);
      // Goes back to bare digits, the form in which the field is edited, since the focus returns
      // to it.
      e->setText(digitos);
      TMessageUtil::PFoco(e);
    }
    return false;
  }
  if (!FValidaCpfCnpj(digitos, tipo)) {
    TMessageUtil::FAlerta(QStringLiteral("CNPJ/CPF inválido."));
    if (m_bloqCgcInvCli == u"S" && m_validandoOk) {
      PPagina(0);
      e->setText(digitos);
      TMessageUtil::PFoco(e);
      return false;
    }
  }
  e->setText(TFuncoesTexto::FFormataCpfCnpj(digitos));
  *continuar = true;
  return true;
}

// Runs in stages: blank, length and check digits, another file with the same number, and last the
// import from the customer record. The later stages need a complete number, so a refusal in
// PMascaraCpf ends the method before the database is reached.
bool TFFichaCadastral::CGCCPFCLIExit2()
{
  QLineEdit* e = ed(QStringLiteral("CGCCPFCLI"));
  const QString digitos = FExtraiDigitos(e->text());
  if (digitos.isEmpty()) {
    TMessageUtil::PMostra(TTipoMensagem::Alerta, QStringLiteral("Atenção"),
                          QStringLiteral("O Campo CPF/CNPJ não pode ficar em branco !"));
    e->clear();
    // A blank number blocks the save only when m_bloqCgcInvCli is "S". In the other cases the
    // method returns true here, so PMascaraCpf does not add its "Incompleto" message to this one.
    if (m_bloqCgcInvCli == u"S" && m_validandoOk) {
      PPagina(0);
      TMessageUtil::PFoco(e);
      return false;
    }
    return true;
  }
  bool continuar = false;
  if (!PMascaraCpf(&continuar)) return false;
  const QString codigo = ed(QStringLiteral("CodCliente"))->text().trimmed();
  TFichaCadastralDao dao(conexao());
  try {
    // The search gets the bare digits, not the formatted text of the field. It is made for
    // inclusion and alteration, the two operations that write a file.
    if ((m_operacao == u"I" || m_operacao == u"A") && dao.FCpfCnpjEmOutraFicha(digitos, codigo)) {
      TMessageUtil::FAlerta(QStringLiteral("Já existe uma ficha cadastral para este CPF/CNPJ"));
      // Here the value that blocks is "0", unlike m_bloqCgcInvCli, which blocks with "S". With
      // another value, or on a field exit, the user is warned and the method goes on.
      if (m_bloqueiaCpfCgc == u"0" && m_validandoOk) {
        PPagina(0);
        TMessageUtil::PFoco(e);
        e->selectAll();
        return false;
      }
    }
    // Left out during "&OK", because importing at that point would overwrite what the user has
    // just typed. When the customer register opened the file the question is skipped and the
    // answer taken as yes. The fields are filled in an inclusion only, and only if a customer
    // record came back.
    if (!m_validandoOk && dao.FExisteCliente(codigo, digitos)) {
      const bool importa =
        m_chamadaPeloCliente ||
        TMessageUtil::FConfirmacao(QStringLiteral("Deseja Importar dados do Cadastro de Clientes\rReferente a este CPF/CNPJ?"));
      if (importa) {
        const QVariantMap cliente = dao.FClienteImportacao(digitos);
        if (!cliente.isEmpty() && m_operacao == u"I") PPegaDadosCliente(cliente);
      }
    }
  } catch (const EErro& erro) {
    TMessageUtil::FErro(erro.mensagem());
    // A database error refuses the save, since the duplicate check could not be completed, but
    // does not hold the user in the field on a plain exit.
    return !m_validandoOk;
  }
  return true;
}

// Checks an optional date: blank passes, an incomplete one is completed by FCompletaData, and an
// impossible or future one is cleared and refused. On success the field holds the full dd/MM/yyyy
// date.
bool TFFichaCadastral::FValidaDataEdit(QLineEdit* edit, int pagina, int subPagina)
{
  // Read in its places: the masked edit's text() would move the digits typed after a blank.
  const QString texto = FTextoDataEdit(edit);
  // The mask's own separators are not digits, so an untouched field counts as blank.
  if (FExtraiDigitos(texto).isEmpty()) return true;
  QDate data;
  try {
    data = QDate::fromString(FCompletaData(texto), QStringLiteral("dd/MM/yyyy"));
  } catch (const EErro&) {
    // A failure to complete the text is turned into an invalid date, so it ends in the same
    // message and refusal as a date that does not exist.
    data = QDate();
  }
  auto recusa = [&] {
    edit->clear();
    // The page is changed before the focus is set, so the field is on view when it receives it; a
    // save may have been asked for from another page.
    PPagina(pagina, subPagina);
    TMessageUtil::PFoco(edit);
    return false;
  };
  if (!data.isValid()) {
    TMessageUtil::PMostra(TTipoMensagem::Alerta, QStringLiteral("Atenção"), QStringLiteral("Data Inválida!"));
    return recusa();
  }
  // The current day itself is accepted; only later days are refused.
  if (data > QDate::currentDate()) {
    TMessageUtil::FAlerta(kMsgDataFuturaFicha);
    return recusa();
  }
  edit->setText(data.toString(QStringLiteral("dd/MM/yyyy")));
  return true;
}

// Takes the months beyond whole years: blank or 0 to 12, both ends included. "12" passes; "13" and
// text that is not a number are cleared and refused.
bool TFFichaCadastral::MesResCliExit2()
{
  QLineEdit* e = ed(QStringLiteral("MESRESCLI"));
  const QString t = e->text().trimmed();
  bool ok = false;
  const int meses = t.toInt(&ok);
  // Blank is tested apart because toInt fails on an empty string and would make it look like a bad
  // number.
  if (t.isEmpty() || (ok && meses >= 0 && meses <= 12)) return true;
  TMessageUtil::FAlerta(QStringLiteral("Número de meses inválido."));
  PPagina(0);
  e->clear();
  TMessageUtil::PFoco(e);
  return false;
}

// Month and year ("mm/yyyy", or its six digits): shown as "mm/yyyy".
bool TFFichaCadastral::FDataMesAno(QLineEdit* edit, int pagina, int subPagina, const QString& mensagemFutura,
                                   const QString& mensagemInvalida)
{
  QString t = edit->text().trimmed();
  // With no month typed between them, two separators can stand together; joining them lets "//"
  // fall into the blank case below.
  t.replace(QStringLiteral("//"), QStringLiteral("/"));
  if (t.isEmpty() || t == u"/" || FExtraiDigitos(t).isEmpty()) {
    edit->clear();
    return true;
  }
  QString mes, ano;
  // Both forms give the same parts: "03/2015" splits at the slash, and "032015" is cut after two
  // characters, giving "03" and "2015" each time.
  if (t.contains(QLatin1Char('/'))) {
    mes = t.section(QLatin1Char('/'), 0, 0).trimmed();
    ano = t.section(QLatin1Char('/'), 1).trimmed();
  } else {
    mes = t.left(2);
    ano = t.mid(2);
  }
  QDate data;
  bool numeros = false;
  const int m = mes.toInt(&numeros);
  // The month is checked before the date is built, and an empty year is not passed on to
  // FCompletaData. Either case leaves data invalid, which is refused further down.
  if (numeros && m >= 1 && m <= 12 && !ano.isEmpty()) {
    try {
      // The first day is added to make a full date: "3/2015" becomes "01/03/2015". The zero
      // padding matters, as the dd/MM/yyyy format expects a two-digit month.
      data = QDate::fromString(FCompletaData(QStringLiteral("01/") + mes.rightJustified(2, QLatin1Char('0'))
                                             + QLatin1Char('/') + ano),
                               QStringLiteral("dd/MM/yyyy"));
    } catch (const EErro&) {
      data = QDate();
    }
  }
  auto recusa = [&](const QString& mensagem) {
    TMessageUtil::FAlerta(mensagem);
    PPagina(pagina, subPagina);
    edit->clear();
    TMessageUtil::PFoco(edit);
    return false;
  };
  if (!data.isValid()) return recusa(mensagemInvalida);
  edit->setText(data.toString(QStringLiteral("MM/yyyy")));
  // The comparison uses the first day of the month, so the current month passes. On 15 March 2015,
  // "03/2015" stands for 1 March and is accepted, while "04/2015" is refused and cleared.
  if (data > QDate::currentDate()) return recusa(mensagemFutura);
  return true;
}

bool TFFichaCadastral::DataAdmissaoExit2()
{
  return FDataMesAno(ed(QStringLiteral("DataAdmissao")), 0, 0,
                     QStringLiteral("A Data de admissão não pode ser maior que a data atual."),
                     QStringLiteral("Data inválida."));
}

bool TFFichaCadastral::TempoContaCliExit2()
{
  // This is what an untouched field reads as when its mask shows underscores; it counts as blank
  // and is left as it is.
  if (ed(QStringLiteral("TempoContaCli"))->text().trimmed() == u"__/____") return true;
  return FDataMesAno(ed(QStringLiteral("TempoContaCli")), 1, 0,
                     QStringLiteral("A Data não pode ser maior que a data atual."), QStringLiteral("Data inválida."));
}

bool TFFichaCadastral::TempoContaDevExit2()
{
  return FDataMesAno(ed(QStringLiteral("TempoContaDev")), 2, 1,
                     QStringLiteral("A Data não pode ser maior que a data atual."), QStringLiteral("Data inválida."));
}

// Shared check for the numbers of people and companies other than the customer. It returns true
// when the user may go on, which includes cases where only a warning was shown. A number that
// passes is left in its field as bare digits.
bool TFFichaCadastral::FValidaDocumentoTerceiro(const TDocumentoTerceiro& d)
{
  QLineEdit* numero = ed(QString::fromLatin1(d.numero));
  const QString digitos = FExtraiDigitos(numero->text());
  // With neither name nor number there is nothing to check. A name alone goes on to the warning
  // about a blank number, and a number alone is still checked.
  if (ed(QString::fromLatin1(d.nome))->text().trimmed().isEmpty() && digitos.isEmpty()) return true;
  auto recusa = [&] {
    PPagina(d.pagina, d.subPagina);
    TMessageUtil::PFoco(numero);
    return false;
  };
  // Blank numbers and wrong check digits hold the user only under both conditions. A wrong digit
  // count is stricter: it returns false in every case, but moves page and focus only during "&OK".
  const bool bloqueia = m_bloqCgcInvCli == u"S" && m_validandoOk;
  if (digitos.isEmpty()) {
    TMessageUtil::FAlerta(d.vazio);
    if (bloqueia) return recusa();
  } else if (digitos.size() != d.tamanho) {
    TMessageUtil::FAlerta(d.incompleto);
    if (m_validandoOk) return recusa();
    return false;
  }
  if (!FValidaCpfCnpj(digitos, d.tipo)) {
    TMessageUtil::FAlerta(d.invalido);
    if (bloqueia) return recusa();
  }
  if (d.devedor && !digitos.isEmpty()) {
    bool outra = !(m_operacao == u"I" || m_operacao == u"A");
    // An inclusion passes 0 as the file to leave out, having no stored file of its own; an
    // alteration passes the CODFICHA of the loaded one. Without that, altering a file would find
    // itself as a duplicate.
    try {
      // The other files of the customer; the file being saved is not one of them.
      outra = outra || TFichaCadastralDao(conexao()).FCpfDevedorEmOutraFicha(
                         digitos, ed(QStringLiteral("CodCliente"))->text(),
                         m_operacao == u"I" ? 0 : m_ficha.value(QStringLiteral("CODFICHA")).toInt());
    } catch (const EErro& e) {
      TMessageUtil::FErro(e.mensagem());
      return !m_validandoOk;
    }
    if (outra) {
      TMessageUtil::FAlerta(QStringLiteral("Já existe uma ficha cadastral para este CPF"));
      if (m_bloqueiaCpfCgc == u"0" && m_validandoOk) return recusa();
    }
  }
  // Written back without punctuation, unlike the customer's own number, which PMascaraCpf formats.
  numero->setText(digitos);
  return true;
}

bool TFFichaCadastral::CNPJEMPExit2()
{
  return FValidaDocumentoTerceiro({"NOMEEMP", "CNPJEMP", QStringLiteral("J"), 14, QStringLiteral("CNPJ não pode ser em branco."),
                                   QStringLiteral("CNPJ Incompleto!"), QStringLiteral("CNPJ inválido!"), 0, 0, false});
}

bool TFFichaCadastral::CPFCONExit2()
{
  return FValidaDocumentoTerceiro({"NOMECON", "CPFCON", QStringLiteral("F"), 11, QStringLiteral("CPF não pode ser em branco!"),
                                   QStringLiteral("CPF Incompleto!"), QStringLiteral("CPF inválido!"), 1, 1, false});
}

bool TFFichaCadastral::CNPJEMPCONExit2()
{
  return FValidaDocumentoTerceiro({"NOMEEMPCON", "CNPJEMPCON", QStringLiteral("J"), 14,
                                   QStringLiteral("CNPJ não pode ser em branco!"), QStringLiteral("CNPJ Incompleto!"),
                                   QStringLiteral("CNPJ Inválido!"), 1, 1, false});
}

// The one caller that passes true as the last value, so this CPF is also searched for in other
// files.
bool TFFichaCadastral::CPFDEVExit2()
{
  return FValidaDocumentoTerceiro({"NOMEDEV", "CPFDEV", QStringLiteral("F"), 11, QStringLiteral("CPF não pode ser em branco."),
                                   QStringLiteral("CPF Incompleto!"), QStringLiteral("CPF Inválido!"), 2, 0, true});
}

// Checks the state and refills its list of cities. It runs on leaving a state field and is not
// among the checks of FValidaDados, so "&OK" does not ask for a state through it.
bool TFFichaCadastral::FValidaEstado(QLineEdit* estado, QComboBox* cidades, const QString& mensagemVazia, bool abreLista)
{
  const QString uf = estado->text().trimmed().toUpper();
  if (uf.isEmpty()) {
    TMessageUtil::FAlerta(mensagemVazia);
    TMessageUtil::PFoco(estado);
    return false;
  }
  if (!m_estados.contains(uf)) {
    TMessageUtil::FAlerta(QStringLiteral("Estado não cadastrado."));
    TMessageUtil::PFoco(estado);
    estado->clear();
    return false;
  }
  // Refilling empties the list and loses the selection, so the city code is kept and selected
  // again. If the state changed, that code is not found and no city is selected; abreLista then
  // picks the first one of the new list.
  const QString antes = FCidade(cidades);
  PRecarregaCidades(cidades, uf);
  PDefineCidade(cidades, antes);
  if (abreLista && cidades->currentIndex() < 0 && cidades->count() > 0) cidades->setCurrentIndex(0);
  return true;
}

// ------------------------------------------------------------------ cities

void TFFichaCadastral::PRecarregaCidades(QComboBox* combo, const QString& estado)
{
  combo->clear();
  if (!estado.trimmed().isEmpty()) {
    try {
      // Each item shows the name and carries the code as its data; PDefineCidade and FCidade work
      // on that code, not on the text.
      for (const auto& [codigo, nome] : TFichaCadastralDao(conexao()).FCidades(estado)) combo->addItem(nome, codigo);
    } catch (const EErro& e) {
      TMessageUtil::FErro(e.mensagem());
    }
  }
  // A QComboBox selects its first item by itself when it is filled from empty. Without this line
  // the first city would look chosen by the user.
  combo->setCurrentIndex(-1);
}

void TFFichaCadastral::PDefineCidade(QComboBox* combo, const QString& codigo)
{
  // findData gives -1 for a code not in the list, which leaves nothing selected. The cities of the
  // right state must therefore be loaded first.
  combo->setCurrentIndex(codigo.trimmed().isEmpty() ? -1 : combo->findData(codigo.trimmed()));
}

QString TFFichaCadastral::FCidade(QComboBox* combo) const
{
  return combo->currentIndex() < 0 ? QString() : combo->currentData().toString();
}

// ------------------------------------------------------------------ customer link

void TFFichaCadastral::PPegaDadosCliente(const QVariantMap& c)
{
  // A missing or null column reads as empty text, so most fields below are cleared when the
  // customer has no value for them. The dates, the address number and the mobile phone are the
  // exceptions: they keep what they had.
  auto texto = [&c](const char* coluna) { return c.value(QString::fromLatin1(coluna)).toString().trimmed(); };
  ed(QStringLiteral("CodCliente"))->setText(texto("CODCLIENTE"));
  // The code is kept in the file's columns as well as in the edit, so both refer to the same
  // customer.
  m_ficha.insert(QStringLiteral("CODCLIENTE"), texto("CODCLIENTE"));
  ed(QStringLiteral("NOMECLI"))->setText(texto("NOME"));
  const QDate nascimento = c.value(QStringLiteral("DT_NASCIMENTO")).toDate();
  if (nascimento.isValid()) ed(QStringLiteral("Dt_Nascimento"))->setText(nascimento.toString(QStringLiteral("dd/MM/yyyy")));
  const QDate expedicao = c.value(QStringLiteral("DTEXPDOCCLI")).toDate();
  if (expedicao.isValid()) ed(QStringLiteral("DtExpDocCli"))->setText(expedicao.toString(QStringLiteral("dd/MM/yyyy")));
  ed(QStringLiteral("CGCCPFCLI"))->setText(TFuncoesTexto::FFormataCpfCnpj(texto("CGCCPF")));
  ed(QStringLiteral("ENDERECORESCLI"))->setText(texto("ENDERECO"));
  if (!c.value(QStringLiteral("NUMERO")).isNull()) ed(QStringLiteral("edtNumeroResCli"))->setText(texto("NUMERO"));
  ed(QStringLiteral("BAIRRORESCLI"))->setText(texto("BAIRRO"));
  ed(QStringLiteral("UFRESCLI"))->setText(texto("ESTADO"));
  // The order matters: the city can only be selected once the list of its state has been loaded.
  PRecarregaCidades(cb(QStringLiteral("CODCIDADERESCLI")), texto("ESTADO"));
  PDefineCidade(cb(QStringLiteral("CODCIDADERESCLI")), texto("CODCIDADE"));
  ed(QStringLiteral("CEPRESCLI"))->setText(texto("CEP"));
  // Formatted here because the formatting in PAoSairCampo happens when the user leaves the field,
  // not when code fills it.
  ed(QStringLiteral("TELEFONECLI"))->setText(FFormataTelefone(texto("FONE")));
  const QString celular = FCelularDoCliente(texto("PREFIXCELULAR"), texto("CELULAR"));
  if (!celular.isEmpty()) ed(QStringLiteral("CELULARCLI"))->setText(FFormataTelefone(celular));
  ed(QStringLiteral("EMAILCLI"))->setText(texto("EMAIL"));
}

// ------------------------------------------------------------------ printing

void TFFichaCadastral::PImprimeFicha(const QString& codCliente, bool visualizar)
{
  // The rows come from the database, while the three phones are taken from the window as they are
  // displayed. If the rows cannot be read, the error is shown and nothing is printed.
  TDadosRelFichaCadastral dados;
  try {
    dados.linhas = TRelFichaCadastral::FLinhas(conexao(), codCliente, FExtraiDigitos(ed(QStringLiteral("CGCCPFCLI"))->text()));
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
    return;
  }
  dados.empresa = RazaoEmpresa;
  dados.usuario = UsuarioAtual;
  dados.telefone = ed(QStringLiteral("TELEFONECLI"))->text();
  dados.celular = ed(QStringLiteral("CELULARCLI"))->text();
  dados.foneEmpresa = ed(QStringLiteral("TELEFONEEMP"))->text();
  TRelFichaCadastral::PImprime(dados, visualizar, this);
}

// ------------------------------------------------------------------ entry aids

void TFFichaCadastral::PTeclaLetra(QLineEdit* letra, QComboBox* combo, const QString& validas, const QString& aviso,
                                   QKeyEvent* e, bool* consumir)
{
  // Keys that move between fields, close or call a function are left alone, so the form's own
  // shortcuts still work from these one-letter fields.
  const int k = e->key();
  if (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Tab || k == Qt::Key_Backtab || k == Qt::Key_Escape
      || k == Qt::Key_Up || (k >= Qt::Key_F1 && k <= Qt::Key_F12))
    return;
  const QString t = e->text().toUpper();
  // Backspace and Delete count as typing. They match no valid letter, so they bring up the notice
  // and leave the letter in place: it can be replaced but not erased.
  const bool digitacao = !t.isEmpty() || k == Qt::Key_Backspace || k == Qt::Key_Delete;
  if (!digitacao) return;
  *consumir = true;
  // The letter was put in upper case first, so with the codes "CDOSV" an "s" is taken as "S",
  // while an "x" gives the notice. The size test also covers empty text, which contains() would
  // report as found.
  if (t.size() != 1 || !validas.contains(t)) {
    TMessageUtil::FAlerta(aviso);
    return;
  }
  // Clearing the list matters for PSaidaLetra, which looks up the item for a letter only when
  // nothing is selected; with the old item still there, letter and list would disagree.
  combo->setCurrentIndex(-1);
  letra->setText(t);
}

// Brings the letter and its list together when the letter field is left. A letter selects its
// item; an empty field left with Enter takes the first item and shows its letter. Left empty in
// another way, both stay empty.
void TFFichaCadastral::PSaidaLetra(QLineEdit* letra, QComboBox* combo)
{
  const QStringList itens = combo == cb(QStringLiteral("DOCUMENTOCLI")) ? FTiposDocumentoCliente() : FEstadosCivisCliente();
  if (!letra->text().isEmpty() && combo->currentIndex() < 0) combo->setCurrentIndex(FIndiceLetra(itens, letra->text()));
  else if (letra->text().isEmpty() && FEnterEmCurso() && combo->count() > 0) {
    combo->setCurrentIndex(0);
    letra->setText(FLetraItem(itens.first()));
  }
}

// Returns true when the key must go no further, either because it was refused or because it has
// been dealt with here.
bool TFFichaCadastral::FFiltraTecla(QObject* alvo, QKeyEvent* e)
{
  const QString nome = alvo->objectName();
  if (nome == u"EdTipoDoc" || nome == u"EdCivil") {
    bool consumir = false;
    if (nome == u"EdTipoDoc")
      PTeclaLetra(ed(nome), cb(QStringLiteral("DOCUMENTOCLI")), QStringLiteral("CEHIPR"), FAvisoTipoDocumento(), e, &consumir);
    else
      PTeclaLetra(ed(nome), cb(QStringLiteral("EstadoCivilCli")), QStringLiteral("CDOSV"), FAvisoEstadoCivil(), e, &consumir);
    return consumir;
  }
  if (nome == u"DOCUMENTOCLI" || nome == u"EstadoCivilCli") {
    // Tab goes to a fixed field instead of following the window's tab order.
    if (e->key() == Qt::Key_Tab) {
      TMessageUtil::PFoco(w(nome == u"DOCUMENTOCLI" ? QStringLiteral("ORGAOEMISSORCLI") : QStringLiteral("NOMEMAECLI")));
      return true;
    }
    // Printable keys are dropped so that typing does not change the selected item through the
    // list's own search by first letter.
    return !e->text().isEmpty() && e->key() != Qt::Key_Backspace && e->text().at(0).isPrint();
  }
  // With a state filled in, Tab goes straight to the first button of the residence group; with it
  // blank, Tab keeps its usual course.
  if (nome == u"UFRESCLI" && e->key() == Qt::Key_Tab && !ed(nome)->text().trimmed().isEmpty()) {
    TMessageUtil::PFoco(m_grupos.value(QStringLiteral("TIPORESIDENCIARESCLI")).grupo->buttons().first());
    return true;
  }
  // Key combinations such as Ctrl+C carry a control character, which is not printable, so they
  // pass the filters.
  if (e->key() == Qt::Key_Backspace || e->text().isEmpty() || !e->text().at(0).isPrint()) return false;
  // Built once, on first use, and looked up by object name. A field in none of the three lists
  // accepts every key.
  static const QHash<QString, TFiltroFicha> filtros = [] {
    QHash<QString, TFiltroFicha> h;
    for (const char* n : kSoDigitosFicha) h.insert(QString::fromLatin1(n), TFiltroFicha::Digitos);
    for (const char* n : kSoLetrasFicha) h.insert(QString::fromLatin1(n), TFiltroFicha::Letras);
    for (const char* n : kContaFicha) h.insert(QString::fromLatin1(n), TFiltroFicha::Conta);
    return h;
  }();
  const auto f = filtros.constFind(nome);
  return f != filtros.cend() && !aceitaTeclaFicha(*f, e->text());
}

// Phones and the CPF/CNPJ are edited as bare digits and shown formatted; PAoSairCampo puts the
// formatting back.
void TFFichaCadastral::PAoEntrarCampo(QWidget* campo)
{
  const QString nome = campo->objectName();
  if (m_telefones.contains(nome)) {
    ed(nome)->setText(FExtraiDigitos(ed(nome)->text()));
  } else if (nome == u"CGCCPFCLI" && m_editando) {
    QLineEdit* e = ed(nome);
    e->setText(FExtraiDigitos(e->text()));
    // Tells the user why the number cannot be typed over. The colour and text stay until
    // PAoSairCampo clears them when this field is left.
    if (m_operacao == u"A" && e->isReadOnly()) {
      m_barra->setStyleSheet(QStringLiteral("background-color: yellow;"));
      m_painel1->setText(
        QStringLiteral("O CNPJ/CPF não pode ser alterado, pois exitem movimentações para este cliente."));
    }
  }
}

void TFFichaCadastral::PAoSairCampo(QWidget* campo)
{
  const QString nome = campo->objectName();
  // The way the field is left decides what runs below: Enter brings the checks, choices and jumps;
  // the mouse brings choices and jumps without checks; another key, such as Tab, brings neither.
  const bool enter = FEnterEmCurso();
  const bool semTecla = ultimaTecla() == 0;
  if (m_telefones.contains(nome)) ed(nome)->setText(FFormataTelefone(ed(nome)->text()));
  if (nome == u"CGCCPFCLI") {
    if (enter) CGCCPFCLIExit2();
    else if (!ed(nome)->text().trimmed().isEmpty() && !ed(nome)->isReadOnly()) {
      // Without Enter the number is only formatted, and only at 11 or 14 digits. A partial number
      // stays as typed, with no message.
      const QString d = FExtraiDigitos(ed(nome)->text());
      if (d.size() == 11 || d.size() == 14) ed(nome)->setText(TFuncoesTexto::FFormataCpfCnpj(d));
    }
    m_barra->setStyleSheet(QString());
    m_painel1->clear();
    return;
  }
  if (nome == u"EdTipoDoc") PSaidaLetra(ed(nome), cb(QStringLiteral("DOCUMENTOCLI")));
  if (nome == u"EdCivil") PSaidaLetra(ed(nome), cb(QStringLiteral("EstadoCivilCli")));
  // The phone formatting and letter codes above work in any state of the window; what follows
  // could refuse or change data, so it needs an edit in progress.
  if (!m_editando) return;
  if (enter) {
    // The table is static and so shared by every window of this class. The functions take the
    // window as an argument; capturing "this" would tie them all to the first window that used the
    // table.
    static const QHash<QString, std::function<bool(TFFichaCadastral*)>> checagens = {
      {QStringLiteral("NOMECLI"), [](TFFichaCadastral* j) { return j->NomeCliExit2(); }},
      {QStringLiteral("Dt_Nascimento"), [](TFFichaCadastral* j) { return j->FValidaDataEdit(j->ed(QStringLiteral("Dt_Nascimento")), 0, 0); }},
      {QStringLiteral("DtExpDocCli"), [](TFFichaCadastral* j) { return j->FValidaDataEdit(j->ed(QStringLiteral("DtExpDocCli")), 0, 0); }},
      {QStringLiteral("DataNascimentoCon"), [](TFFichaCadastral* j) { return j->FValidaDataEdit(j->ed(QStringLiteral("DataNascimentoCon")), 1, 1); }},
      {QStringLiteral("DtExpRgCon"), [](TFFichaCadastral* j) { return j->FValidaDataEdit(j->ed(QStringLiteral("DtExpRgCon")), 1, 1); }},
      {QStringLiteral("DataNascDev"), [](TFFichaCadastral* j) { return j->FValidaDataEdit(j->ed(QStringLiteral("DataNascDev")), 2, 0); }},
      {QStringLiteral("DtExpDocDev"), [](TFFichaCadastral* j) { return j->FValidaDataEdit(j->ed(QStringLiteral("DtExpDocDev")), 2, 0); }},
      {QStringLiteral("MESRESCLI"), [](TFFichaCadastral* j) { return j->MesResCliExit2(); }},
      {QStringLiteral("DataAdmissao"), [](TFFichaCadastral* j) { return j->DataAdmissaoExit2(); }},
      {QStringLiteral("TempoContaCli"), [](TFFichaCadastral* j) { return j->TempoContaCliExit2(); }},
      {QStringLiteral("TempoContaDev"), [](TFFichaCadastral* j) { return j->TempoContaDevExit2(); }},
      {QStringLiteral("CNPJEMP"), [](TFFichaCadastral* j) { return j->CNPJEMPExit2(); }},
      {QStringLiteral("CPFCON"), [](TFFichaCadastral* j) { return j->CPFCONExit2(); }},
      {QStringLiteral("CNPJEMPCON"), [](TFFichaCadastral* j) { return j->CNPJEMPCONExit2(); }},
      {QStringLiteral("CPFDEV"), [](TFFichaCadastral* j) { return j->CPFDEVExit2(); }},
      {QStringLiteral("UFRESCLI"), [](TFFichaCadastral* j) {
         return j->FValidaEstado(j->ed(QStringLiteral("UFRESCLI")), j->cb(QStringLiteral("CODCIDADERESCLI")),
                                 QStringLiteral("O estado não pode ficar em branco."), true);
       }},
      {QStringLiteral("UFEMP"), [](TFFichaCadastral* j) {
         // A city already chosen is enough here, and the state is then not checked.
         return !j->cb(QStringLiteral("CodCidadeEmp"))->currentText().isEmpty()
                || j->FValidaEstado(j->ed(QStringLiteral("UFEMP")), j->cb(QStringLiteral("CodCidadeEmp")),
                                    QStringLiteral("O Estado não pode ficar em branco."), true);
       }},
      {QStringLiteral("UFRESDEV"), [](TFFichaCadastral* j) {
         // The first city is picked only if none was selected before; the residence state of the
         // customer asks for it every time.
         return j->FValidaEstado(j->ed(QStringLiteral("UFRESDEV")), j->cb(QStringLiteral("CODCIDADEDEV")),
                                 QStringLiteral("O Estado não pode ficar em branco."),
                                 j->cb(QStringLiteral("CODCIDADEDEV"))->currentText().isEmpty());
       }},
    };
    const auto c = checagens.constFind(nome);
    // After a refusal the check has set the focus itself, so the choices and page jumps below must
    // not move it away.
    if (c != checagens.cend() && !(*c)(this)) return;
  }
  if (!enter && !semTecla) return;
  const bool shift = QGuiApplication::keyboardModifiers() & Qt::ShiftModifier;
  for (const TEscolhaFicha& e : kEscolhasFicha) {
    if (nome != QLatin1String(e.campo)) continue;
    // Shift cancels the choice when the field is left by the mouse, but not when it is left with
    // Enter.
    const int item = enter ? e.comEnter : (shift ? -1 : e.semTecla);
    if (item >= 0) PDefineGrupo(QString::fromLatin1(e.coluna), item);
  }
  for (const TSaltoFicha& s : kSaltosFicha) {
    if (nome != QLatin1String(s.campo)) continue;
    PPagina(s.pagina, s.subPagina);
    TMessageUtil::PFoco(w(QString::fromLatin1(s.destino)));
  }
}

bool TFFichaCadastral::eventFilter(QObject* alvo, QEvent* evento)
{
  auto* campo = qobject_cast<QWidget*>(alvo);
  const QEvent::Type tipo = evento->type();
  if (campo && tipo == QEvent::KeyPress && static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Backtab && isVisible()) {
    // A radio button answers for its group.
    QWidget* dono = qobject_cast<QRadioButton*>(campo) ? campo->parentWidget() : campo;
    // Looking the name up and comparing the pointer makes sure the object is one of this window's
    // registered controls, not just another object with the same name.
    if (dono && m_porNome.value(dono->objectName()) == dono)
      for (const auto& v : kVoltaComShiftFicha)
        if (dono->objectName() == QLatin1String(v[0])) {
          TMessageUtil::PFoco(w(QString::fromLatin1(v[1])));
          return true;
        }
  }
  if (campo && isVisible() && (tipo == QEvent::FocusIn || tipo == QEvent::FocusOut || tipo == QEvent::KeyPress)
      && m_porNome.value(campo->objectName()) == campo) {
    // Leaving a field can show a message or move the focus, which raises further FocusOut events.
    // This flag keeps them from starting a second round of checks inside the first, and the
    // rollback object resets it on every way out. Being static, it covers all windows of the
    // class.
    static bool emSaida = false;
    // Opening a drop-down list or a context menu takes the focus for a moment with the popup
    // reason; that counts neither as entering nor as leaving the field.
    if (tipo == QEvent::FocusIn && static_cast<QFocusEvent*>(evento)->reason() != Qt::PopupFocusReason) {
      PAoEntrarCampo(campo);
    } else if (tipo == QEvent::FocusOut && static_cast<QFocusEvent*>(evento)->reason() != Qt::PopupFocusReason
               && !emSaida) {
      const QScopedValueRollback<bool> guarda(emSaida, true);
      PAoSairCampo(campo);
    } else if (tipo == QEvent::KeyPress && FFiltraTecla(alvo, static_cast<QKeyEvent*>(evento))) {
      return true;
    }
  }
  // Focus events and accepted keys still go on to the base class; only a consumed key stops in
  // this method.
  return TFrmBasico::eventFilter(alvo, evento);
}
