/*
 * Includes, alters and deletes a payable (DOCUPAG) together with what hangs from it: its movements
 * (MOVIPAG), the cash-account and cost-centre splits, the integration rows, the log and the
 * accounting entries. The three public operations hand their work to executa, which runs it in one
 * transaction, repeats it on a conflict over accounting balances and turns most errors into
 * EGravaDocumentoPagar. Inside that work leParametros has to run before the helpers, since they
 * read the settings it leaves in m_par. Alteration and deletion also go through travaDocumento,
 * which holds the row and compares it with what the window had loaded before anything is changed.
 */
#include "payables/entry/UGravaDocumentoPagar.h"
#include "payables/comum/UApoioLiquidacao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UFuncoesBanco.h"
#include "core/controles/UPesquisaConfigurada.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/integracao/UGravaMovLog.h"
#include "core/integracao/UMvInteg.h"
#include "finance/modulos/UDmPag.h"
#include "finance/numeracao/UNumeracaoMovimento.h"
#include "finance/rateio/URateioCxaCentroCustoDao.h"

namespace {

// travaDocumento gives this one answer for every refusal in an alteration: nothing loaded, row
// held by another transaction, row gone, or a column that differs. The next text does the same for
// a deletion.
const QString kAlteradoAlteracao =
  QStringLiteral("Não será possível alterar este título, pois o mesmo já foi alterado por outro usuário.");
const QString kAlteradoExclusao =
  QStringLiteral("Não será possível excluir este título, pois o mesmo já foi alterado por outro usuário.");
const QString kAgrupado = QStringLiteral("Documento agrupado não pode ser alterado ou excluído.");

// Engine codes of a row held by another transaction.
constexpr long kGdsDeadlock = 335544336;
constexpr long kGdsConflitoBloqueio = 335544345;
constexpr long kGdsConflitoAtualizacao = 335544451;

// The codes are tried first and the message text after them, so a conflict reported under another
// code is still recognised by its wording. travaDocumento uses the answer to tell a held row from
// a real database failure.
bool conflitoDeBloqueio(const EBancoDados& e)
{
  const QString t = e.mensagem().toLower();
  return e.codigoGds() == kGdsDeadlock || e.codigoGds() == kGdsConflitoBloqueio ||
         e.codigoGds() == kGdsConflitoAtualizacao || t.contains(QLatin1String("deadlock")) ||
         t.contains(QLatin1String("update conflicts")) || t.contains(QLatin1String("lock conflict"));
}

// An empty result reads as an empty text, so a setting without a row simply differs from "S".
// Values come back without the blanks of fixed-width columns.
QString campo(const TConsulta& q, const char* nome)
{
  return q.IsEmpty() ? QString() : q.FieldByName(QString::fromLatin1(nome)).AsString().trimmed();
}

// Binds the four key columns under the names used by kWhereChave and by the INSERTs here, so any
// statement passed in must contain all four parameters. Values are bound as given; trimming is up
// to the caller.
void vinculaChave(TConsulta& q, const TChaveDocumentoPagar& c)
{
  q.ParamByName(QStringLiteral("CodEmpresa")).setAsString(c.CodEmpresa);
  q.ParamByName(QStringLiteral("TipoDocto")).setAsString(c.TipoDocto);
  q.ParamByName(QStringLiteral("CodDocto")).setAsString(c.CodDocto);
  q.ParamByName(QStringLiteral("CodFornec")).setAsString(c.CodFornec);
}

// Starts with a blank so that it can follow a table name directly, and ends open so that callers
// can add further conditions with AND.
const QString kWhereChave = QStringLiteral(" WHERE CODEMPRESA = :CodEmpresa AND TIPODOCTO = :TipoDocto "
                                           "AND CODDOCTO = :CodDocto AND CODFORNEC = :CodFornec");

// The values follow the order of the fields in TChaveDocumentoPagar: branch, type, document,
// supplier. Trimming here lets the same key serve for binding, for the integration keys and for
// the log.
TChaveDocumentoPagar chaveDe(const TDocumentoEntradaPagar& d)
{
  return {d.CodEmpresa.trimmed(), d.TipoDocto.trimmed(), d.CodDocto.trimmed(), d.CodFornec.trimmed()};
}

// Ends with a semicolon, so the movement keys can be built by appending to it: branch 01, type DP,
// document 123 and supplier 45 give "01;DP;123;45;", and a movement then adds its order number and
// type.
QString chaveMvIntegDocumento(const TChaveDocumentoPagar& c)
{
  return c.CodEmpresa + ';' + c.TipoDocto + ';' + c.CodDocto + ';' + c.CodFornec + ';';
}

// A value as compared with what the window loaded: texts without the blanks
// of fixed-width columns, an empty text as null.
QVariant comparavel(const QVariant& v)
{
  // "ABC  " equals "ABC" and a text of blanks equals null, so padding does not pass for a change
  // made by another user. Numbers and dates are returned untouched and compared as they are.
  if (v.isNull()) return {};
  if (v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QByteArray) {
    const QString t = v.toString().trimmed();
    return t.isEmpty() ? QVariant() : QVariant(t);
  }
  return v;
}

// An unfilled date is stored as null; a valid one is bound at the start of its day.
QVariant dataOuNula(const QDate& d)
{
  return d.isValid() ? QVariant(d.startOfDay()) : QVariant();
}

} // namespace

// The columns an alteration rewrites, and those that say whether the payable
// was paid, put in a borderô or given another operation meanwhile.
const QStringList& TDocumentoVistoPagar::colunas()
{
  // FLe builds its SELECT from this list and FDaLinha picks the same names out of a row, so a
  // column added here enters both the reading and the comparison made before an alteration.
  static const QStringList c = {
    QStringLiteral("SITUACAO"),   QStringLiteral("VALORDOCTO"),  QStringLiteral("VALORDESC"),
    QStringLiteral("VALORPAGO"),  QStringLiteral("JUROSMULTA"),  QStringLiteral("DT_EMISSAO"),
    QStringLiteral("DT_VENCIMENTO"), QStringLiteral("DT_ENTRADA"), QStringLiteral("DT_VENCINI"),
    QStringLiteral("HISTORICO"),  QStringLiteral("CODMOEDA"),    QStringLiteral("CODOPER"),
    QStringLiteral("CODBCOPGTO"), QStringLiteral("CODCART"),     QStringLiteral("CODPROJ"),
    QStringLiteral("CONTACXA"),   QStringLiteral("CENTROCUSTO"), QStringLiteral("NUMEROAP"),
    QStringLiteral("ANOTACOES")};
  return c;
}

// Takes whichever of the listed columns the query has; one it lacks is left out and so is not
// compared later. An empty query gives a value without columns, which travaDocumento refuses.
TDocumentoVistoPagar TDocumentoVistoPagar::FDaLinha(const TConsulta& q)
{
  TDocumentoVistoPagar v;
  if (q.IsEmpty()) return v;
  for (const QString& c : colunas())
    if (const TCampo* f = q.FindField(c)) v.Colunas.insert(c, f->Value());
  return v;
}

// Reads the current state straight from the table by key. travaDocumento calls it once the row is
// held, to set it against what the window saw.
TDocumentoVistoPagar TDocumentoVistoPagar::FLe(TConexaoBanco* conexao, const TChaveDocumentoPagar& chave)
{
  TConsulta q(conexao);
  q.setSQL(QStringLiteral("SELECT ") + colunas().join(QStringLiteral(", ")) + QStringLiteral(" FROM DOCUPAG") +
           kWhereChave);
  vinculaChave(q, {chave.CodEmpresa.trimmed(), chave.TipoDocto.trimmed(), chave.CodDocto.trimmed(),
                   chave.CodFornec.trimmed()});
  q.Open();
  return FDaLinha(q);
}

// Settings of the operation in progress. leParametros replaces them as a whole each time, so
// nothing carries over from one document to the next; FAlterar then sets geraCtb again from the
// stored operation.
struct TGravaDocumentoPagarBO::TParametros {
  bool pedDtEntrada = false;
  bool utDtVencIni = false;
  bool gravaCentroCusto = true; // PARAPAG.INFCENTROCUSTO is not "N"
  bool usarDtMov = false;
  bool usarLog = false;
  bool mvInteg = false;
  bool geraCtb = false;
  bool editorRateio = false;    // PARANF.USARATEIOCXACENTROCUSTO
};

// m_par exists from construction on, so the helpers use it without a test; until leParametros runs
// it holds the defaults.
TGravaDocumentoPagarBO::TGravaDocumentoPagarBO(TConexaoBanco* conexao)
  : m_conexao(conexao), m_par(std::make_unique<TParametros>())
{
}

// Defined here because TParametros is a complete type only in this file, and a unique pointer
// needs the complete type to delete it.
TGravaDocumentoPagarBO::~TGravaDocumentoPagarBO() = default;

QDate TGravaDocumentoPagarBO::dataMovimento() const
{
  // A date set on the object wins, then the session's text, and today's date when that text is not
  // a valid dd/MM/yyyy.
  if (m_dataMovimento.isValid()) return m_dataMovimento;
  // The session's date changes seldom: its text is read again only when it
  // changed.
  thread_local QString texto;
  thread_local QDate lida;
  // Makes the first call parse even when the session text is empty and so equal to the initial
  // value of the cache. A text that does not parse is remembered as invalid too and is not parsed
  // again until it changes.
  thread_local bool conhecida = false;
  if (!conhecida || DataMovAtual != texto) {
    lida = QDate::fromString(DataMovAtual.trimmed(), QStringLiteral("dd/MM/yyyy"));
    texto = DataMovAtual;
    conhecida = true;
  }
  return lida.isValid() ? lida : QDate::currentDate();
}

// A user set on the object takes precedence over the session's.
QString TGravaDocumentoPagarBO::usuario() const
{
  return m_usuario.isEmpty() ? UsuarioAtual : m_usuario;
}

// The invoice table does not have to exist in the database: without it no document counts as
// grouped. The invoice number is matched against the first 8 characters of the document code, so
// document 1234567890 is looked up as 12345678.
bool TGravaDocumentoPagarBO::FDoctoEhFatura(TConexaoBanco* conexao, const TChaveDocumentoPagar& chave)
{
  if (!FExisteTabela(conexao, QStringLiteral("DOCUPAGFATURA"))) return false;
  TConsulta q(conexao);
  q.setSQL(QStringLiteral("SELECT COUNT(*) FROM DOCUPAGFATURA WHERE CODEMPRESA = :CodEmpresa "
                          "AND CODFORNEC = :CodFornec AND FATURA = :Fatura"));
  q.ParamByName(QStringLiteral("CodEmpresa")).setAsString(chave.CodEmpresa);
  q.ParamByName(QStringLiteral("CodFornec")).setAsString(chave.CodFornec);
  q.ParamByName(QStringLiteral("Fatura")).setAsString(chave.CodDocto.trimmed().left(8));
  q.Open();
  return q.Fields(0).AsInteger() > 0;
}

void TGravaDocumentoPagarBO::leParametros(const QString& codOper)
{
  // One statement for every setting the writing needs: each is the first
  // row of its table (NULL, taken as empty, when the table has none), the
  // integration switch only while the integration is on.
  TParametros p;
  // RDB$DATABASE is Firebird's own one-row table; joining the settings to it from the left gives
  // exactly one row even when PARAPAG is empty. The values are gathered in a local copy that
  // reaches m_par at the end, so a read that fails leaves the former settings in place.
  TConsulta q(m_conexao);
  q.setSQL(QStringLiteral("SELECT P.PEDDTENTRADA, P.UTDT_VENCINI, P.INFCENTROCUSTO, P.USARDTMOV, "
                          "(SELECT FIRST 1 USARLOG FROM PARACAD) AS USARLOG, ") +
           (IntegracaoAtiva ? QStringLiteral("(SELECT FIRST 1 IMPCONTASPAGAR FROM PARAINT) AS IMPCONTASPAGAR, ")
                            : QString()) +
           QStringLiteral("(SELECT FIRST 1 GERACTB FROM CDOPERC WHERE CODOPER = :CodOper) AS GERACTB, "
                          "(SELECT FIRST 1 USARATEIOCXACENTROCUSTO FROM PARANF) AS USARATEIOCXACENTROCUSTO "
                          "FROM RDB$DATABASE LEFT JOIN (SELECT FIRST 1 PEDDTENTRADA, UTDT_VENCINI, INFCENTROCUSTO, "
                          "USARDTMOV FROM PARAPAG) P ON 1 = 1"));
  q.ParamByName(QStringLiteral("CodOper")).setAsString(codOper);
  q.Open();
  p.pedDtEntrada = campo(q, "PEDDTENTRADA") == QLatin1String("S");
  p.utDtVencIni = campo(q, "UTDT_VENCINI") == QLatin1String("S");
  // Tested against "N", unlike the other settings: an empty or absent value leaves the cost centre
  // switched on.
  p.gravaCentroCusto = campo(q, "INFCENTROCUSTO") != QLatin1String("N");
  p.usarDtMov = campo(q, "USARDTMOV") == QLatin1String("S");
  p.usarLog = campo(q, "USARLOG") == QLatin1String("S");
  // The column is in the SELECT under this same condition, so the two tests must change together.
  if (IntegracaoAtiva) p.mvInteg = campo(q, "IMPCONTASPAGAR") == QLatin1String("S");
  p.geraCtb = campo(q, "GERACTB") == QLatin1String("S");
  p.editorRateio = campo(q, "USARATEIOCXACENTROCUSTO") == QLatin1String("S");
  *m_par = p;
}

// Runs the writing given and commits it, or undoes it and raises the error. The two texts frame a
// database message: the first goes before it, the second after it, separated by carriage returns.
void TGravaDocumentoPagarBO::executa(const QString& inicioErro, const QString& fimErro,
                                     const std::function<void()>& escrita)
{
  // When the caller already has a transaction open, this method neither commits, rolls back nor
  // repeats: the exception goes up, and the caller must undo its own work.
  const bool propria = !m_conexao->emTransacao();
  // A rollback that fails is swallowed, so that the error which caused it is the one reported.
  const auto desfaz = [&] {
    if (!propria) return;
    try {
      m_conexao->cancelar();
    } catch (...) {
    }
  };
  // Each turn runs the whole writing again from the start, so the function passed in must not rely
  // on anything a former turn left behind. The three callers keep their queries and lists inside
  // it for that reason.
  for (int tentativa = 1;; ++tentativa) {
    try {
      if (propria) m_conexao->iniciarTransacao();
      escrita();
      if (propria) m_conexao->confirmar();
      return;
    } catch (const EGravaDocumentoPagar&) {
      // A refusal raised by the operation itself keeps its own text and is not repeated.
      desfaz();
      throw;
    } catch (const EBancoDados& e) {
      desfaz();
      // Another workstation posted to the same account's month at once:
      // the whole operation runs again in a new transaction.
      if (propria && tentativa < kLqTentativasSaldoContabil && lqConflitoSaldoContabil(e)) {
        lqPausaAntesDeRepetir();
        continue;
      }
      const QString maiusculo = e.mensagem().toUpper();
      // A column the database does not have gets a message of its own instead of the general one;
      // the test needs both words, in any letter case.
      if (maiusculo.contains(QLatin1String("NOT FOUND")) && maiusculo.contains(QLatin1String("FIELD")))
        throw EGravaDocumentoPagar(FMsgCampoInexistente(e.mensagem()));
      throw EGravaDocumentoPagar(inicioErro + QStringLiteral("\r") + e.mensagem() + QStringLiteral("\r") + fimErro);
    } catch (const EErro& e) {
      desfaz();
      throw EGravaDocumentoPagar(e.mensagem());
    } catch (const std::exception& e) {
      desfaz();
      throw EGravaDocumentoPagar(QString::fromUtf8(e.what()));
    } catch (...) {
      // An exception of an unknown type is still rolled back, but goes up as it is, the one case
      // besides a refusal that is not turned into another exception.
      desfaz();
      throw;
    }
  }
}

// Must run inside the transaction that will write, because the hold on the row lasts only until
// that transaction ends. All the refusals carry the message given, while other database errors go
// on to executa.
void TGravaDocumentoPagarBO::travaDocumento(const TChaveDocumentoPagar& chave, const TDocumentoVistoPagar& visto,
                                            const QString& mensagem)
{
  if (visto.vazio()) throw EGravaDocumentoPagar(mensagem);
  // The row is held first, so that nobody changes it between the comparison
  // and the write; a row held by another attachment (being altered, paid or
  // deleted) refuses at once.
  TConsulta q(m_conexao);
  // Assigning the column to itself changes no value; the UPDATE is there for the row lock it takes
  // and for its count of rows.
  q.setSQL(QStringLiteral("UPDATE DOCUPAG SET SITUACAO = SITUACAO") + kWhereChave);
  vinculaChave(q, chave);
  try {
    q.ExecSQL();
  } catch (const EBancoDados& e) {
    if (conflitoDeBloqueio(e)) throw EGravaDocumentoPagar(mensagem);
    throw;
  }
  // No row under that key any more: somebody deleted the document after the window loaded it.
  if (q.RowsAffected() == 0) throw EGravaDocumentoPagar(mensagem);
  const TDocumentoVistoPagar agora = TDocumentoVistoPagar::FLe(m_conexao, chave);
  // Only the columns present in visto are compared, so the caller decides how strict the check is.
  // A situation seen as "1" and now "3" refuses, while a change in a column that was not loaded
  // goes unnoticed.
  for (auto it = visto.Colunas.cbegin(); it != visto.Colunas.cend(); ++it)
    if (comparavel(it.value()) != comparavel(agora.Colunas.value(it.key())))
      throw EGravaDocumentoPagar(mensagem);
}

// Does nothing while the integration is off, so callers need not test first. The callers pass
// origem open on the row to be recorded, with "I" for an inclusion, "A" for an alteration and "E"
// for a deletion.
void TGravaDocumentoPagarBO::mvInteg(const QString& tabela, const QString& chave, const QString& acao,
                                     TConsulta& origem)
{
  if (!m_par->mvInteg) return;
  TConsulta insercao(m_conexao);
  insercao.setSQL(kSqlInsereMvInteg);
  PGravaMvIntegQuery(tabela, chave, acao, origem, tabela, insercao);
}

// The log key joins the four parts without separators, unlike the integration key. Nothing is
// written unless the log setting is "S".
void TGravaDocumentoPagarBO::movLog(const TChaveDocumentoPagar& c, const QString& letra)
{
  if (!m_par->usarLog) return;
  PGravaMovLog(QStringLiteral("DocuPag"), c.CodEmpresa + c.TipoDocto + c.CodDocto + c.CodFornec, letra, QString(),
               m_conexao);
}

// Replaces the document's cash-account split (RATDOCUPAG) by the lines given
// (none without a document: the rows are only deleted).
void TGravaDocumentoPagarBO::gravaContaCaixa(const TChaveDocumentoPagar& c, const TDocumentoEntradaPagar* doc)
{
  // The split belongs to the document, so its four key columns select every line of it; the
  // account is added only to tell the lines apart in the integration keys.
  const QString where = QStringLiteral(" WHERE CODEMPRESA = :CodEmpresa AND CODFORNEC = :CodFornec "
                                       "AND CODDOCTO = :CodDocto AND TIPODOCTO = :TipoDocto");
  const auto chaveLinha = [&](const QString& contaCxa) {
    return c.CodEmpresa + ';' + c.CodFornec + ';' + c.CodDocto + ';' + c.TipoDocto + ';' + contaCxa + ';';
  };
  TConsulta lidas(m_conexao);
  // With the integration on, the lines are read first for their "E" rows:
  // when there are none, there is nothing to delete either.
  bool haLinhas = true;
  if (m_par->mvInteg) {
    // Read before the DELETE, since the "E" rows take their data from lines that will no longer be
    // there afterwards.
    lidas.setSQL(QStringLiteral("SELECT * FROM RATDOCUPAG") + where);
    vinculaChave(lidas, c);
    lidas.Open();
    haLinhas = !lidas.Eof();
    for (; !lidas.Eof(); lidas.Next())
      mvInteg(QStringLiteral("RatDocuPag"), chaveLinha(campo(lidas, "CONTACXA")), QStringLiteral("E"), lidas);
  }
  TConsulta q(m_conexao);
  // Stays true when the integration is off, because then nobody looked: the DELETE runs and may
  // simply find no rows.
  if (haLinhas) {
    q.setSQL(QStringLiteral("DELETE FROM RATDOCUPAG") + where);
    vinculaChave(q, c);
    q.ExecSQL();
  }
  if (!doc) return;
  q.setSQL(QStringLiteral("INSERT INTO RATDOCUPAG (CODEMPRESA, CODFORNEC, CODDOCTO, CONTACXA, TIPODOCTO, VALOR, "
                          "DT_EMISSAO, DT_VENCIMENTO, HISTORICO) VALUES (:CodEmpresa, :CodFornec, :CodDocto, :ContaCxa, "
                          ":TipoDocto, :Valor, :DtEmissao, :DtVencimento, :Historico)"));
  for (const TRateioContaPagar& linha : doc->RateioContas) {
    // A line left blank in the window is skipped, so it neither fails nor creates a row without an
    // account.
    if (linha.ContaCx.trimmed().isEmpty()) continue;
    // The key is bound again for each line along with the line's own values. The dates and the
    // history, cut to 250 characters, come from the document and are equal on all lines.
    vinculaChave(q, c);
    q.ParamByName(QStringLiteral("ContaCxa")).setAsString(linha.ContaCx.trimmed());
    q.ParamByName(QStringLiteral("Valor")).setAsFloat(linha.Valor);
    q.ParamByName(QStringLiteral("DtEmissao")).setValue(dataOuNula(doc->DtEmissao));
    q.ParamByName(QStringLiteral("DtVencimento")).setValue(dataOuNula(doc->DtVencimento));
    q.ParamByName(QStringLiteral("Historico")).setAsString(doc->Historico.trimmed().left(250));
    q.ExecSQL();
  }
  // The lines are read back from the table rather than taken from doc, so the "I" rows show what
  // was really stored.
  if (m_par->mvInteg && !doc->RateioContas.isEmpty()) {
    lidas.setSQL(QStringLiteral("SELECT * FROM RATDOCUPAG") + where);
    vinculaChave(lidas, c);
    lidas.Open();
    for (; !lidas.Eof(); lidas.Next())
      mvInteg(QStringLiteral("RatDocuPag"), chaveLinha(campo(lidas, "CONTACXA")), QStringLiteral("I"), lidas);
  }
}

// Replaces the movement's cost-centre split (RATEIOCUSTO, system "P") by the
// lines given (none without a document).
void TGravaDocumentoPagarBO::gravaCentroCusto(const TChaveDocumentoPagar& c, const QString& numOrd,
                                              const TDocumentoEntradaPagar* doc)
{
  // This split hangs from the order number, not from the document code, so the callers must pass
  // the number under which it was written: the one stored in the document's own NUMORD.
  const QString where =
    QStringLiteral(" WHERE CODEMPRESA = :CodEmpresa AND TIPOSISTEMA = 'P' AND NUMORD = :NumOrd");
  // For branch 01, order number 000123 and centre 10 the key is "01;P;000123;10;".
  const auto chaveLinha = [&](const QString& centro) {
    return c.CodEmpresa + QStringLiteral(";P;") + numOrd + ';' + centro + ';';
  };
  const auto vincula = [&](TConsulta& q) {
    q.ParamByName(QStringLiteral("CodEmpresa")).setAsString(c.CodEmpresa);
    q.ParamByName(QStringLiteral("NumOrd")).setAsString(numOrd);
  };
  TConsulta lidas(m_conexao);
  bool haLinhas = true; // known only when read for the integration
  // Same order as in gravaContaCaixa: the old lines are recorded first, then deleted, then the new
  // ones are inserted and read back.
  if (m_par->mvInteg) {
    lidas.setSQL(QStringLiteral("SELECT * FROM RATEIOCUSTO") + where);
    vincula(lidas);
    lidas.Open();
    haLinhas = !lidas.Eof();
    for (; !lidas.Eof(); lidas.Next())
      mvInteg(QStringLiteral("RateioCusto"), chaveLinha(campo(lidas, "CENTROCUSTO")), QStringLiteral("E"), lidas);
  }
  TConsulta q(m_conexao);
  if (haLinhas) {
    q.setSQL(QStringLiteral("DELETE FROM RATEIOCUSTO") + where);
    vincula(q);
    q.ExecSQL();
  }
  if (!doc) return;
  q.setSQL(QStringLiteral("INSERT INTO RATEIOCUSTO (CODEMPRESA, TIPOSISTEMA, NUMORD, CENTROCUSTO, DT_EMISSAO, "
                          "DT_VENCIMENTO, VALOR, CODDOCTO, TIPODOCTO, TIPOAGENTE, CODIGOAGENTE) VALUES (:CodEmpresa, "
                          "'P', :NumOrd, :CentroCusto, :DtEmissao, :DtVencimento, :Valor, :CodDocto, :TipoDocto, 'F', "
                          ":CodFornec)"));
  for (const TRateioCentroPagar& linha : doc->RateioCentros) {
    // Lines without a cost centre are left out, as blank accounts are in the other split.
    if (linha.CentroCusto.trimmed().isEmpty()) continue;
    vincula(q);
    q.ParamByName(QStringLiteral("CentroCusto")).setAsString(linha.CentroCusto.trimmed());
    q.ParamByName(QStringLiteral("DtEmissao")).setValue(dataOuNula(doc->DtEmissao));
    q.ParamByName(QStringLiteral("DtVencimento")).setValue(dataOuNula(doc->DtVencimento));
    q.ParamByName(QStringLiteral("Valor")).setAsFloat(linha.Valor);
    // The document key is stored with each line as information; finding and replacing the lines
    // depends only on branch, system and order number.
    q.ParamByName(QStringLiteral("CodDocto")).setAsString(c.CodDocto);
    q.ParamByName(QStringLiteral("TipoDocto")).setAsString(c.TipoDocto);
    q.ParamByName(QStringLiteral("CodFornec")).setAsString(c.CodFornec);
    q.ExecSQL();
  }
  if (m_par->mvInteg && !doc->RateioCentros.isEmpty()) {
    lidas.setSQL(QStringLiteral("SELECT * FROM RATEIOCUSTO") + where);
    vincula(lidas);
    lidas.Open();
    for (; !lidas.Eof(); lidas.Next())
      mvInteg(QStringLiteral("RateioCusto"), chaveLinha(campo(lidas, "CENTROCUSTO")), QStringLiteral("I"), lidas);
  }
}

// Fills in the movement description and hands it to the accounting engine, on the same connection
// and so in the same transaction as the rows it describes. The operation and order number are
// separate arguments because an alteration takes them from the stored rows, not from doc.
void TGravaDocumentoPagarBO::contabiliza(const TDocumentoEntradaPagar& doc, const QString& codOper,
                                         const QString& numOrd, const QDate& dtMovimento,
                                         const QMap<QString, std::shared_ptr<TConsulta>>& lidos)
{
  TMovimentoContabilPagar mov;
  const TChaveDocumentoPagar c = chaveDe(doc);
  mov.CodEmpresa = c.CodEmpresa;
  mov.TipoDocto = c.TipoDocto;
  mov.CodDocto = c.CodDocto;
  mov.CodFornec = c.CodFornec;
  mov.NumOrd = numOrd;
  mov.CodOper = codOper;
  mov.ContaCxa = doc.ContaCxa.trimmed();
  mov.DtMovimento = dtMovimento;
  // The accounting period follows the same choice as the movement date: the session's date when
  // USARDTMOV is "S", the issue date otherwise.
  mov.DataPeriodo = m_par->usarDtMov ? dataMovimento() : doc.DtEmissao;
  mov.ContasManuais = doc.ContasManuais;
  // A reduced account the chart lacks leaves that line's pair out.
  mov.ContaForaDoPlano = TMovimentoContabilPagar::TContaForaDoPlano::PulaPar;
  mov.ResolvedorDaEntrada = true;
  mov.ConjuntosLidos = lidos;
  // The payables module is optional; without one, the movement goes to the engine without its
  // complement.
  if (m_moduloPagar) m_moduloPagar->LigaComplementoContabil(mov);
  TContabilizacaoPagar motor(m_conexao);
  motor.setPerguntaContaManual(m_pergunta);
  motor.setUsuario(usuario());
  motor.setDataMovimentoSessao(dataMovimento());
  // Every operation starts with this set to true, so it also stays true when no accounting was
  // called for. Only an answer from the engine can turn it false.
  m_contabilizou = motor.FGerarContabil(mov);
}

// Returns the order number under which the document, its first movement and the cost-centre split
// were written, which the caller may not have known beforehand.
QString TGravaDocumentoPagarBO::FIncluir(const TDocumentoEntradaPagar& doc)
{
  m_contabilizou = true;
  const TChaveDocumentoPagar c = chaveDe(doc);
  QString numOrd = doc.NumOrd.trimmed();
  // A number already in doc is kept. A new one is drawn before executa starts, so a repeated
  // attempt writes under the same number.
  if (numOrd.isEmpty()) numOrd = TNumeracaoMovimento::FProximoNumOrd(m_conexao);
  executa(QStringLiteral("Ocorreu um erro ao fazer a gravação da Inclusão do Documeto ") + doc.CodDocto +
            QStringLiteral(" no Banco de Dados: "),
          QStringLiteral("Toda gravação foi cancelada."), [&] {
    leParametros(doc.CodOper.trimmed());
    // This date goes both to the movement row and to the accounting, so the two agree.
    const QDate dtMovimento = m_par->usarDtMov ? dataMovimento() : doc.DtEmissao;

    TConsulta q(m_conexao);
    // A new document starts open: situation '1', nothing paid, order '1' and SIST_MANU 'M', which
    // sets it apart from the generated forecasts marked 'P'.
    q.setSQL(QStringLiteral(
      "INSERT INTO DOCUPAG (CODEMPRESA, CODFORNEC, TIPODOCTO, CODDOCTO, SITUACAO, DT_EMISSAO, DT_ENTRADA, DT_VENCINI, "
      "JUROSMULTA, DT_VENCIMENTO, VALORDOCTO, VALORDESC, VALORPAGO, HISTORICO, CODMOEDA, CODOPER, CODBCOPGTO, CODCART, "
      "NUMORD, ORDEM, SIST_MANU, ANOTACOES, CODPROJ, CONTACXA, CENTROCUSTO) VALUES (:CodEmpresa, :CodFornec, :TipoDocto, "
      ":CodDocto, '1', :DtEmissao, :DtEntrada, :DtVencIni, :JurosMulta, :DtVencimento, :ValorDocto, :ValorDesc, 0, "
      ":Historico, :CodMoeda, :CodOper, :CodBcoPgto, :CodCart, :NumOrd, '1', 'M', :Anotacoes, :CodProj, :ContaCxa, "
      ":CentroCusto)"));
    vinculaChave(q, c);
    q.ParamByName(QStringLiteral("DtEmissao")).setValue(dataOuNula(doc.DtEmissao));
    // With the setting off, the entry date is stored as null even if doc brings one. The same
    // holds for the initial due date and the cost centre below.
    q.ParamByName(QStringLiteral("DtEntrada")).setValue(m_par->pedDtEntrada ? dataOuNula(doc.DtEntrada) : QVariant());
    q.ParamByName(QStringLiteral("DtVencIni"))
      .setValue(m_par->utDtVencIni
                  ? dataOuNula(QDate::fromString(doc.DtVencIni.trimmed(), QStringLiteral("dd/MM/yyyy")))
                  : QVariant());
    q.ParamByName(QStringLiteral("JurosMulta")).setAsFloat(doc.JurosMulta);
    q.ParamByName(QStringLiteral("DtVencimento")).setValue(dataOuNula(doc.DtVencimento));
    q.ParamByName(QStringLiteral("ValorDocto")).setAsFloat(doc.ValorDocto);
    q.ParamByName(QStringLiteral("ValorDesc")).setAsFloat(doc.ValorDesc);
    q.ParamByName(QStringLiteral("Historico")).setAsString(doc.Historico);
    q.ParamByName(QStringLiteral("CodMoeda")).setAsString(doc.CodMoeda.trimmed());
    q.ParamByName(QStringLiteral("CodOper")).setAsString(doc.CodOper.trimmed());
    q.ParamByName(QStringLiteral("CodBcoPgto")).setAsString(doc.CodBcoPgto.trimmed());
    q.ParamByName(QStringLiteral("CodCart")).setAsString(doc.CodCart.trimmed());
    q.ParamByName(QStringLiteral("NumOrd")).setAsString(numOrd);
    q.ParamByName(QStringLiteral("Anotacoes")).setAsMemo(doc.Anotacoes);
    q.ParamByName(QStringLiteral("CodProj")).setAsInteger(doc.CodProj);
    q.ParamByName(QStringLiteral("ContaCxa")).setAsString(doc.ContaCxa.trimmed());
    q.ParamByName(QStringLiteral("CentroCusto"))
      .setValue(m_par->gravaCentroCusto ? QVariant(doc.CentroCusto.trimmed()) : QVariant());
    q.ExecSQL();

    // The rows read back for the integration are those the accounting
    // formulas read (nothing changes them before): handed on, not read again.
    QMap<QString, std::shared_ptr<TConsulta>> lidos;
    if (m_par->mvInteg) {
      // Held by a shared pointer because the map keeps the open query alive beyond this block,
      // until contabiliza passes it on.
      auto lido = std::make_shared<TConsulta>(m_conexao);
      lido->setSQL(QStringLiteral("SELECT * FROM DOCUPAG") + kWhereChave);
      vinculaChave(*lido, c);
      lido->Open();
      mvInteg(QStringLiteral("DocuPag"), chaveMvIntegDocumento(c), QStringLiteral("I"), *lido);
      lidos.insert(QStringLiteral("DocuPag"), lido);
    }
    movLog(c, QStringLiteral("I"));

    // The entry movement, type '1', carries the document's value and shares its order number;
    // FAlterar looks for it by that type.
    q.setSQL(QStringLiteral("INSERT INTO MOVIPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, DT_MOVIMENTO, TIPOMOV, "
                            "DT_VENCIMENTO, VALORMOV, VALORDESC, USUARIO, DATAHORA, NUMORD) VALUES (:CodEmpresa, "
                            ":TipoDocto, :CodDocto, :CodFornec, :DtMovimento, '1', :DtVencimento, :ValorMov, :ValorDesc, "
                            ":Usuario, :DataHora, :NumOrd)"));
    vinculaChave(q, c);
    q.ParamByName(QStringLiteral("DtMovimento")).setValue(dataOuNula(dtMovimento));
    q.ParamByName(QStringLiteral("DtVencimento")).setValue(dataOuNula(doc.DtVencimento));
    q.ParamByName(QStringLiteral("ValorMov")).setAsFloat(doc.ValorDocto);
    q.ParamByName(QStringLiteral("ValorDesc")).setAsFloat(doc.ValorDesc);
    q.ParamByName(QStringLiteral("Usuario")).setAsString(usuario().left(10));
    // The session's date as six digits: 5 March 2025 is stored as 050325.
    q.ParamByName(QStringLiteral("DataHora")).setAsString(dataMovimento().toString(QStringLiteral("ddMMyy")));
    q.ParamByName(QStringLiteral("NumOrd")).setAsString(numOrd);
    q.ExecSQL();
    if (m_par->mvInteg) {
      auto lido = std::make_shared<TConsulta>(m_conexao);
      lido->setSQL(QStringLiteral("SELECT * FROM MOVIPAG") + kWhereChave +
                   QStringLiteral(" AND NUMORD = :NumOrd AND TIPOMOV = '1'"));
      vinculaChave(*lido, c);
      lido->ParamByName(QStringLiteral("NumOrd")).setAsString(numOrd);
      lido->Open();
      mvInteg(QStringLiteral("MoviPag"), chaveMvIntegDocumento(c) + numOrd + QStringLiteral(";1;"), QStringLiteral("I"),
              *lido);
      lidos.insert(QStringLiteral("MoviPag"), lido);
    }

    gravaContaCaixa(c, &doc);
    gravaCentroCusto(c, numOrd, &doc);
    // Accounting comes last, with the document, movement and splits already in the transaction. If
    // it fails on a balance conflict, the rows above are undone with it and written again in the
    // next attempt.
    if (m_par->geraCtb) contabiliza(doc, doc.CodOper.trimmed(), numOrd, dtMovimento, lidos);
  });
  return numOrd;
}

// Rewrites the document and its entry movement under the same key. visto is what the window
// loaded, and any difference from the present row refuses the alteration before the first real
// change.
void TGravaDocumentoPagarBO::FAlterar(const TDocumentoEntradaPagar& doc, const TDocumentoVistoPagar& visto)
{
  m_contabilizou = true;
  const TChaveDocumentoPagar c = chaveDe(doc);
  executa(QStringLiteral("Ocorreu um erro ao fazer a gravação da Alteração do documento: ") + doc.CodDocto +
            QStringLiteral(" no Banco de Dados: "),
          QStringLiteral("Toda gravação foi cancelada."), [&] {
    // The operation type stays as stored; its parameters are read after the row is held.
    leParametros(QString());
    travaDocumento(c, visto, kAlteradoAlteracao);
    TConsulta q(m_conexao);
    // The three optional pieces appear only when their setting is on. With it off, the column
    // stays out of the UPDATE and keeps its stored value, whereas an inclusion would write null.
    q.setSQL(QStringLiteral(
               "UPDATE DOCUPAG SET DT_EMISSAO = :DtEmissao, DT_VENCIMENTO = :DtVencimento, %1JUROSMULTA = :JurosMulta, "
               "VALORDOCTO = :ValorDocto, VALORDESC = :ValorDesc, HISTORICO = :Historico, CODBCOPGTO = :CodBcoPgto, "
               "CODCART = :CodCart, ANOTACOES = :Anotacoes, CODMOEDA = :CodMoeda, CODPROJ = :CodProj, %2"
               "CONTACXA = :ContaCxa%3")
               .arg(m_par->pedDtEntrada ? QStringLiteral("DT_ENTRADA = :DtEntrada, ") : QString(),
                    m_par->utDtVencIni ? QStringLiteral("DT_VENCINI = :DtVencIni, ") : QString(),
                    m_par->gravaCentroCusto ? QStringLiteral(", CENTROCUSTO = :CentroCusto") : QString()) +
             kWhereChave);
    vinculaChave(q, c);
    q.ParamByName(QStringLiteral("DtEmissao")).setValue(dataOuNula(doc.DtEmissao));
    q.ParamByName(QStringLiteral("DtVencimento")).setValue(dataOuNula(doc.DtVencimento));
    // Bound under the same setting that put the parameter in the statement; the initial due date
    // and the cost centre follow the same rule.
    if (m_par->pedDtEntrada) q.ParamByName(QStringLiteral("DtEntrada")).setValue(dataOuNula(doc.DtEntrada));
    if (m_par->utDtVencIni)
      q.ParamByName(QStringLiteral("DtVencIni"))
        .setValue(dataOuNula(QDate::fromString(doc.DtVencIni.trimmed(), QStringLiteral("dd/MM/yyyy"))));
    q.ParamByName(QStringLiteral("JurosMulta")).setAsFloat(doc.JurosMulta);
    q.ParamByName(QStringLiteral("ValorDocto")).setAsFloat(doc.ValorDocto);
    q.ParamByName(QStringLiteral("ValorDesc")).setAsFloat(doc.ValorDesc);
    q.ParamByName(QStringLiteral("Historico")).setAsString(doc.Historico);
    q.ParamByName(QStringLiteral("CodBcoPgto")).setAsString(doc.CodBcoPgto.trimmed());
    q.ParamByName(QStringLiteral("CodCart")).setAsString(doc.CodCart.trimmed());
    q.ParamByName(QStringLiteral("Anotacoes")).setAsMemo(doc.Anotacoes);
    q.ParamByName(QStringLiteral("CodMoeda")).setAsString(doc.CodMoeda.trimmed());
    q.ParamByName(QStringLiteral("CodProj")).setAsInteger(doc.CodProj);
    q.ParamByName(QStringLiteral("ContaCxa")).setAsString(doc.ContaCxa.trimmed());
    if (m_par->gravaCentroCusto) q.ParamByName(QStringLiteral("CentroCusto")).setAsString(doc.CentroCusto.trimmed());
    q.ExecSQL();

    // Read after the UPDATE, so the integration gets the new values. It also supplies the order
    // number and operation, which the UPDATE leaves alone.
    TConsulta lido(m_conexao);
    lido.setSQL(QStringLiteral("SELECT * FROM DOCUPAG") + kWhereChave);
    vinculaChave(lido, c);
    lido.Open();
    const QString numOrd = campo(lido, "NUMORD");
    const QString codOper = campo(lido, "CODOPER");
    {
      // leParametros ran without an operation code, so its answer on accounting says nothing about
      // this document. The switch is read here for the operation stored in the row.
      TConsulta op(m_conexao);
      op.setSQL(QStringLiteral("SELECT GERACTB FROM CDOPERC WHERE CODOPER = :CodOper"));
      op.ParamByName(QStringLiteral("CodOper")).setAsString(codOper);
      op.Open();
      m_par->geraCtb = campo(op, "GERACTB") == QLatin1String("S");
    }
    movLog(c, QStringLiteral("A"));
    mvInteg(QStringLiteral("DocuPag"), chaveMvIntegDocumento(c), QStringLiteral("A"), lido);

    TConsulta mov(m_conexao);
    mov.setSQL(QStringLiteral("SELECT * FROM MOVIPAG") + kWhereChave + QStringLiteral(" AND TIPOMOV = '1'"));
    vinculaChave(mov, c);
    mov.Open();
    // Without an entry movement there is nothing further to bring up to date. The return leaves
    // only this function, so executa still commits the changes made so far.
    if (mov.IsEmpty()) return;
    // The movement's own number serves for the movement and its accounting, while the cost-centre
    // split below goes by the document's number.
    const QString numOrdMov = campo(mov, "NUMORD");
    const QDate dtMovimento = m_par->usarDtMov ? dataMovimento() : doc.DtEmissao;
    q.setSQL(QStringLiteral("UPDATE MOVIPAG SET DT_MOVIMENTO = :DtMovimento, TIPOMOV = '1', VALORMOV = :ValorMov, "
                            "VALORDESC = :ValorDesc") +
             kWhereChave + QStringLiteral(" AND NUMORD = :NumOrd AND TIPOMOV = '1'"));
    vinculaChave(q, c);
    q.ParamByName(QStringLiteral("DtMovimento")).setValue(dataOuNula(dtMovimento));
    q.ParamByName(QStringLiteral("ValorMov")).setAsFloat(doc.ValorDocto);
    q.ParamByName(QStringLiteral("ValorDesc")).setAsFloat(doc.ValorDesc);
    q.ParamByName(QStringLiteral("NumOrd")).setAsString(numOrdMov);
    q.ExecSQL();
    if (m_par->mvInteg) {
      mov.Open();
      mvInteg(QStringLiteral("MoviPag"), chaveMvIntegDocumento(c) + numOrdMov + QStringLiteral(";1;"),
              QStringLiteral("A"), mov);
    }
    gravaContaCaixa(c, &doc);
    gravaCentroCusto(c, numOrd, &doc);

    TMovimentoContabilPagar contabil;
    contabil.CodEmpresa = c.CodEmpresa;
    contabil.TipoDocto = c.TipoDocto;
    contabil.CodDocto = c.CodDocto;
    contabil.CodFornec = c.CodFornec;
    contabil.NumOrd = numOrdMov;
    // The old entries go whether or not the operation still generates accounting; new ones are
    // posted only if it does. Posting without this removal would count the document twice.
    TContabilizacaoPagar::PExcluiContabil(m_conexao, contabil);
    if (m_par->geraCtb) contabiliza(doc, codOper, numOrdMov, dtMovimento);
  });
}

// Removes the document after everything that hangs from it. situacaoVista is the situation the
// window showed when the user asked for the deletion.
void TGravaDocumentoPagarBO::FExcluir(const TChaveDocumentoPagar& chave, const QString& situacaoVista)
{
  m_contabilizou = true;
  const TChaveDocumentoPagar c{chave.CodEmpresa.trimmed(), chave.TipoDocto.trimmed(), chave.CodDocto.trimmed(),
                               chave.CodFornec.trimmed()};
  executa(QStringLiteral("Ocorreu o seguinte erro ao fazer a exclusão do documento ") + c.CodDocto +
            QStringLiteral(" no Banco de Dados: "),
          QStringLiteral("Foi cancelada a exclusão do documento."), [&] {
    // Checked before anything is held or deleted; a document that is an invoice grouping others is
    // refused with its own message.
    if (FDoctoEhFatura(m_conexao, c)) throw EGravaDocumentoPagar(kAgrupado);
    leParametros(QString());
    TDocumentoVistoPagar visto;
    // Only the situation is compared, so a payable paid meanwhile refuses, while one whose history
    // text was edited can still be deleted.
    visto.Colunas.insert(QStringLiteral("SITUACAO"), situacaoVista);
    travaDocumento(c, visto, kAlteradoExclusao);
    // Read while the row still exists: its order number is needed for the splits, and the row
    // itself for the "E" record at the end.
    TConsulta doc(m_conexao);
    doc.setSQL(QStringLiteral("SELECT * FROM DOCUPAG") + kWhereChave);
    vinculaChave(doc, c);
    doc.Open();
    const QString numOrd = campo(doc, "NUMORD");

    struct TMov {
      QString numOrd, tipoMov;
    };
    // The movements are copied to a list first, because the loop below deletes from the same
    // table.
    QList<TMov> movimentos;
    {
      TConsulta m(m_conexao);
      m.setSQL(QStringLiteral("SELECT NUMORD, TIPOMOV FROM MOVIPAG") + kWhereChave);
      vinculaChave(m, c);
      m.Open();
      for (; !m.Eof(); m.Next()) movimentos << TMov{campo(m, "NUMORD"), campo(m, "TIPOMOV")};
    }
    bool rateiosExcluidos = false;
    for (const TMov& m : movimentos) {
      // The splits belong to the whole document, not to one movement, so the first pass removes
      // them and the others skip this. Passing no document makes both methods delete without
      // inserting.
      if (!rateiosExcluidos) {
        gravaContaCaixa(c, nullptr);
        gravaCentroCusto(c, numOrd, nullptr);
        rateiosExcluidos = true;
      }
      TMovimentoContabilPagar contabil;
      contabil.CodEmpresa = c.CodEmpresa;
      contabil.TipoDocto = c.TipoDocto;
      contabil.CodDocto = c.CodDocto;
      contabil.CodFornec = c.CodFornec;
      contabil.NumOrd = m.numOrd;
      // Here the movement type is filled in as well, since a document may have movements of
      // several types, such as the entry and its payments, and each has its entries removed in
      // turn.
      contabil.TipoMov = m.tipoMov;
      TContabilizacaoPagar::PExcluiContabil(m_conexao, contabil);
      TConsulta linha(m_conexao);
      linha.setSQL(QStringLiteral("SELECT * FROM MOVIPAG") + kWhereChave +
                   QStringLiteral(" AND NUMORD = :NumOrd AND TIPOMOV = :TipoMov"));
      const auto vincula = [&](TConsulta& q) {
        vinculaChave(q, c);
        q.ParamByName(QStringLiteral("NumOrd")).setAsString(m.numOrd);
        q.ParamByName(QStringLiteral("TipoMov")).setAsString(m.tipoMov);
      };
      // The row is read for the integration before the DELETE below, which reuses the same query
      // object with new SQL; that is why the parameters are bound a second time.
      if (m_par->mvInteg) {
        vincula(linha);
        linha.Open();
        mvInteg(QStringLiteral("MoviPag"), chaveMvIntegDocumento(c) + m.numOrd + ';' + m.tipoMov, QStringLiteral("E"),
                linha);
      }
      linha.setSQL(QStringLiteral("DELETE FROM MOVIPAG") + kWhereChave +
                   QStringLiteral(" AND NUMORD = :NumOrd AND TIPOMOV = :TipoMov"));
      vincula(linha);
      linha.ExecSQL();
    }
    // doc was read before the deletions began, so it still supplies the document's data here.
    mvInteg(QStringLiteral("DocuPag"), chaveMvIntegDocumento(c), QStringLiteral("E"), doc);
    // The split by account and cost centre together is removed only where the setting in PARANF
    // turns that editor on.
    if (m_par->editorRateio)
      TRateioCxaCentroCustoDao(m_conexao).PExcluiRateioDocumento(c.CodEmpresa, c.TipoDocto, c.CodDocto, c.CodFornec,
                                                                 QString(), QString(), QStringLiteral("P"), numOrd);
    movLog(c, QStringLiteral("E"));
    // The document row goes last, after its movements, splits and accounting, so no dependent row
    // is left without its document at any step.
    TConsulta q(m_conexao);
    q.setSQL(QStringLiteral("DELETE FROM DOCUPAG") + kWhereChave);
    vinculaChave(q, c);
    q.ExecSQL();
  });
}
