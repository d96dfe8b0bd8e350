/*
 * Finds payables for authorisation and gives them consecutive AP numbers. FPesquisa lists either
 * payables still without a number or, for a reprint, those already issued; the window marks rows
 * and passes the list to FGravaNumeroAP. That method takes the counter in PARAPAG under a row
 * lock, numbers the documents, stores the last number and commits, all in one transaction. The
 * list in memory is changed only after that has succeeded. FProximoNumero is the one place that
 * works out the next number.
 */
#include "payables/settlement/UAutorizacaoPagamento.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/integracao/UGravaMovLog.h"
#include <QDateTime>
#include <functional>

namespace {

const QString kApzErroGravar = QStringLiteral("Houve um erro ao gravar o numero das AP's.");
// The largest value that fits the ten digits after the prefix.
constexpr qint64 kApzMaiorNumero = 9999999999LL;

QString apzCampo(const TConsulta& q, const char* nome)
{
  const TCampo& f = q.FieldByName(QString::fromLatin1(nome));
  return f.IsNull() ? QString() : f.AsString().trimmed();
}

// Keeps the spaces as stored, unlike apzCampo; code that compares or binds such a value has to
// trim it first.
QString apzTextoBruto(const TConsulta& q, const char* nome)
{
  const TCampo& f = q.FieldByName(QString::fromLatin1(nome));
  return f.IsNull() ? QString() : f.AsString();
}

QDate apzData(const TConsulta& q, const char* nome)
{
  const TCampo& f = q.FieldByName(QString::fromLatin1(nome));
  return f.IsNull() ? QDate() : f.AsDateTime().date();
}

// A document-code or number filter: a pattern with "%", else an exact match,
// both sides upper-cased; the value always bound.
QString apzCondicaoTexto(const QString& coluna, const QString& parametro, const QString& valor)
{
  // "12%" on DOCUPAG.CODDOCTO gives AND (UPPER(DOCUPAG.CODDOCTO) LIKE UPPER(:CodDocto)), while
  // "12" gives the same with "=". An underscore alone does not select LIKE. The column and
  // parameter names go into the text as they are, so they must be constants of the program, never
  // typed text.
  const QString op = valor.trimmed().contains(QLatin1Char('%')) ? QStringLiteral(" LIKE ") : QStringLiteral(" = ");
  return QStringLiteral(" AND (UPPER(") + coluna + QStringLiteral(")") + op + QStringLiteral("UPPER(:") + parametro +
         QStringLiteral("))");
}

bool apzUsaLog(TConexaoBanco* cn)
{
  TConsulta q(cn);
  q.setSQL(QStringLiteral("SELECT FIRST 1 USARLOG FROM PARACAD"));
  q.Open();
  // A missing PARACAD row or a null column counts as no logging.
  return !q.IsEmpty() && apzCampo(q, "USARLOG") == QLatin1String("S");
}

// Engine codes of a row held by another transaction: the counter was
// changed by a workstation that committed while this one waited on it.
bool apzLinhaPresa(const EBancoDados& e)
{
  // The text test also accepts a deadlock whose code is none of the three listed.
  return e.codigoGds() == 335544336 || e.codigoGds() == 335544345 || e.codigoGds() == 335544451 ||
         e.mensagem().contains(QLatin1String("deadlock"), Qt::CaseInsensitive);
}
// Counts the first run too, so there are at most two repeats.
constexpr int kApzTentativas = 3;

// A payable that was given a number (or deleted) meanwhile.
class EApzDocumentoAlterado : public EErro {
public:
  using EErro::EErro;
};

} // namespace

// Compares the four fields that also identify the row in the UPDATE of FGravaNumeroAP. Both sides
// are trimmed because the branch code is kept with its stored spaces; mark, number and amount play
// no part.
bool TItemAp::mesmoDocumento(const TItemAp& o) const
{
  return CodEmpresa.trimmed() == o.CodEmpresa.trimmed() && TipoDocto.trimmed() == o.TipoDocto.trimmed() &&
         CodDocto.trimmed() == o.CodDocto.trimmed() && CodFornec.trimmed() == o.CodFornec.trimmed();
}

// Takes the last number given and returns the following one: "AP0000000041" yields the digits
// 0000000041, then 42, then "AP0000000042". A blank counter starts the series at 1, and unreadable
// text throws EConversao instead of restarting it.
QString TAutorizacaoPagamento::FProximoNumero(const QString& atual)
{
  if (atual.trimmed().isEmpty()) return QStringLiteral("AP0000000001");
  const QString digitos = atual.mid(2, 10).trimmed();
  bool ok = !digitos.isEmpty();
  // isDigit also accepts digits of other scripts, so everything beyond ASCII is turned away as
  // well.
  for (const QChar c : digitos)
    if (!c.isDigit() || c.unicode() > 127) ok = false;
  const qint64 n = ok ? digitos.toLongLong(&ok) : 0;
  if (!ok) throw EConversao(QStringLiteral("'%1' não é um número de AP válido.").arg(atual.trimmed()));
  // Stops at the ceiling, as one more would need eleven digits and no longer fit the format.
  if (n >= kApzMaiorNumero)
    throw EConversao(QStringLiteral("A numeração das AP's chegou ao fim (%1).").arg(atual.trimmed()));
  return QStringLiteral("AP") + QString::number(n + 1).rightJustified(10, QLatin1Char('0'));
}

// Builds the statement from the filled-in filters and returns one item per payable. Every
// condition added here has its binding further down under the same test, so the two must change
// together.
TListaAp TAutorizacaoPagamento::FPesquisa(TConexaoBanco* conexao, const TFiltroAp& f)
{
  // The amount is the open balance. On a reprint a fully paid document would show zero, so the
  // paid amount is shown instead: value 100.00 with 100.00 paid gives 100.00, with 40.00 paid it
  // gives 60.00.
  const QString valor =
    f.Reimpressao
      ? QStringLiteral("CASE WHEN (ROUND((DOCUPAG.VALORDOCTO - DOCUPAG.VALORDESC - DOCUPAG.VALORPAGO + "
                       "DOCUPAG.JUROSMULTA),2) = 0) THEN (DOCUPAG.VALORPAGO) ELSE (DOCUPAG.VALORDOCTO - "
                       "DOCUPAG.VALORDESC - DOCUPAG.VALORPAGO + DOCUPAG.JUROSMULTA) END")
      : QStringLiteral("(DOCUPAG.VALORDOCTO - DOCUPAG.VALORDESC - DOCUPAG.VALORPAGO + DOCUPAG.JUROSMULTA)");
  // The LEFT JOINs keep a payable whose type, supplier, account or cost centre has no row; its
  // description is then empty. WHERE 1=1 lets each filter below begin with AND.
  QString sql = QStringLiteral(
    "SELECT DOCUPAG.CODEMPRESA, DOCUPAG.TIPODOCTO, TIPODOC.DESCTIPO AS DESCTIPODOCTO, DOCUPAG.CODDOCTO, ") +
    valor +
    QStringLiteral(
      " AS VALORDOCTO, DOCUPAG.DT_EMISSAO, DOCUPAG.DT_VENCIMENTO, DOCUPAG.SITUACAO, DOCUPAG.EMITIUAP, "
      "DOCUPAG.NUMEROAP, DOCUPAG.CODFORNEC, FORNECE.NOME AS NOMEFORNEC, TIPOFOR.DESCTIPO AS DESCTIPOFORNEC, "
      "DOCUPAG.CENTROCUSTO, CENTROCUSTO.DESCRICAO AS DESCRICAOCENTROCUSTO, DOCUPAG.CONTACXA, "
      "PCONTAS.DESCRICAO AS DESCRICAOCONTACXA, DOCUPAG.HISTORICO, DOCUPAG.ORDEM "
      "FROM DOCUPAG "
      "LEFT JOIN TIPODOC ON TIPODOC.TIPODOCTO = DOCUPAG.TIPODOCTO "
      "LEFT JOIN FORNECE ON FORNECE.CODFORNEC = DOCUPAG.CODFORNEC "
      "LEFT JOIN TIPOFOR ON TIPOFOR.CODTIPO = FORNECE.TIPOFORNECE "
      "LEFT JOIN PCONTAS ON PCONTAS.CONTACX = DOCUPAG.CONTACXA "
      "LEFT JOIN CENTROCUSTO ON CENTROCUSTO.CENTROCUSTO = DOCUPAG.CENTROCUSTO "
      "WHERE 1=1");
  if (!f.CodEmpresa.trimmed().isEmpty()) sql += QStringLiteral(" AND DOCUPAG.CODEMPRESA = :CodEmpresa");
  if (!f.CodFornec.trimmed().isEmpty()) sql += QStringLiteral(" AND DOCUPAG.CODFORNEC = :CodFornec");
  if (!f.TipoDocto.trimmed().isEmpty()) sql += QStringLiteral(" AND DOCUPAG.TIPODOCTO = :TipoDocto");
  if (!f.CodDocto.trimmed().isEmpty())
    sql += apzCondicaoTexto(QStringLiteral("DOCUPAG.CODDOCTO"), QStringLiteral("CodDocto"), f.CodDocto);
  if (f.Reimpressao) {
    // A reprint without a typed number still asks for one to exist, so unnumbered payables stay
    // out.
    if (!f.NumeroAp.trimmed().isEmpty())
      sql += apzCondicaoTexto(QStringLiteral("DOCUPAG.NUMEROAP"), QStringLiteral("NumeroAp"), f.NumeroAp);
    else sql += QStringLiteral(" AND ((DOCUPAG.NUMEROAP IS NOT NULL) AND (DOCUPAG.NUMEROAP <> ''))");
  }
  // The period counts only when both ends are valid; a single date is ignored.
  if (f.DataIni.isValid() && f.DataFim.isValid())
    sql += QStringLiteral(" AND DOCUPAG.DT_VENCIMENTO BETWEEN :DataIni AND :DataFim");
  if (f.Reimpressao) {
    sql += QStringLiteral(" AND ((DOCUPAG.EMITIUAP IS NOT NULL) AND (DOCUPAG.EMITIUAP IN ('S','T'))) "
                          "ORDER BY DOCUPAG.NUMEROAP");
  } else {
    // Null and empty text both mean not issued, the same test that the UPDATE in FGravaNumeroAP
    // repeats at the moment of writing.
    sql += QStringLiteral(" AND DOCUPAG.SITUACAO IN ('1','3','5') "
                          "AND ((DOCUPAG.EMITIUAP IS NULL) OR (DOCUPAG.EMITIUAP = '')) "
                          "AND ((DOCUPAG.NUMEROAP IS NULL) OR (DOCUPAG.NUMEROAP = '')) "
                          "ORDER BY DOCUPAG.DT_VENCIMENTO, DOCUPAG.CODDOCTO");
  }
  TConsulta q(conexao);
  q.setSQL(sql);
  if (!f.CodEmpresa.trimmed().isEmpty()) q.ParamByName(QStringLiteral("CodEmpresa")).setAsString(f.CodEmpresa.trimmed());
  if (!f.CodFornec.trimmed().isEmpty()) q.ParamByName(QStringLiteral("CodFornec")).setAsString(f.CodFornec.trimmed());
  if (!f.TipoDocto.trimmed().isEmpty()) q.ParamByName(QStringLiteral("TipoDocto")).setAsString(f.TipoDocto.trimmed());
  if (!f.CodDocto.trimmed().isEmpty()) q.ParamByName(QStringLiteral("CodDocto")).setAsString(f.CodDocto.trimmed());
  if (f.Reimpressao && !f.NumeroAp.trimmed().isEmpty())
    q.ParamByName(QStringLiteral("NumeroAp")).setAsString(f.NumeroAp.trimmed());
  if (f.DataIni.isValid() && f.DataFim.isValid()) {
    q.ParamByName(QStringLiteral("DataIni")).setAsDateTime(f.DataIni.startOfDay());
    q.ParamByName(QStringLiteral("DataFim")).setAsDateTime(f.DataFim.startOfDay());
  }
  q.Open();
  TListaAp r;
  for (; !q.Eof(); q.Next()) {
    TItemAp i;
    // Every row starts with the mark given in the filter, so the caller decides whether the list
    // opens marked or not.
    i.Marcador = f.Marcador;
    i.CodEmpresa = apzTextoBruto(q, "CODEMPRESA");
    i.TipoDocto = apzCampo(q, "TIPODOCTO");
    i.DescTipoDocto = apzTextoBruto(q, "DESCTIPODOCTO");
    i.CodDocto = apzCampo(q, "CODDOCTO");
    i.ValorDocto = q.FieldByName(QStringLiteral("VALORDOCTO")).AsFloat();
    i.DtEmissao = apzData(q, "DT_EMISSAO");
    i.DtVencimento = apzData(q, "DT_VENCIMENTO");
    i.Situacao = apzTextoBruto(q, "SITUACAO");
    i.EmitiuAp = apzTextoBruto(q, "EMITIUAP");
    i.NumeroAp = apzTextoBruto(q, "NUMEROAP");
    i.CodFornec = apzCampo(q, "CODFORNEC");
    i.NomeFornec = apzTextoBruto(q, "NOMEFORNEC");
    i.DescTipoFornec = apzTextoBruto(q, "DESCTIPOFORNEC");
    i.CentroCusto = apzTextoBruto(q, "CENTROCUSTO");
    i.DescricaoCentroCusto = apzTextoBruto(q, "DESCRICAOCENTROCUSTO");
    i.ContaCxa = apzTextoBruto(q, "CONTACXA");
    i.DescricaoContaCxa = apzTextoBruto(q, "DESCRICAOCONTACXA");
    i.Historico = apzTextoBruto(q, "HISTORICO");
    i.Ordem = apzCampo(q, "ORDEM");
    r << i;
  }
  return r;
}

QString TAutorizacaoPagamento::FNotaSucesso(TRotina rotina)
{
  // The automatic routine leaves the switch for the final return, which also gives the function a
  // result for a value outside the enumeration.
  switch (rotina) {
  case TRotina::Individual: return QStringLiteral("Emitiu AP's na rotina Emissão de AP Individual");
  case TRotina::Periodo: return QStringLiteral("Emitiu AP's na rotina Emissão de AP's por Período");
  case TRotina::Automatica: break;
  }
  return QStringLiteral("Emitiu AP's na rotina Emissão de AP's Automática");
}

QString TAutorizacaoPagamento::FNotaFalha(TRotina rotina)
{
  switch (rotina) {
  case TRotina::Individual: return QStringLiteral("Erro ao gravar número de AP's na rotina Emissão de AP Individual");
  case TRotina::Periodo:
    return QStringLiteral("Erro ao gravar número de AP's na rotina Emissão de AP's por Período");
  case TRotina::Automatica: break;
  }
  return QStringLiteral("Erro ao gravar número de AP's na rotina Emissão de AP's Automática");
}

// Returns true when the run went through, and false when the counter row or a listed document is
// gone; other application errors leave as EEmissaoAp. If the caller already has a transaction
// open, it is neither committed nor rolled back here, so after false or an exception the caller
// must end it, since numbers written so far are still pending in it.
bool TAutorizacaoPagamento::FGravaNumeroAP(TConexaoBanco* cn, TListaAp& lista, bool somenteMarcados, TRotina rotina,
                                           QString* chaveAuditoria)
{
  const QString empresa = EmpresaAtual;
  QString numeroAtual;  // the number being given, or the next free one
  bool usaLog = false;
  // Decides for the whole run who ends the transaction; asking again later would give true for one
  // that was started here.
  const bool propria = !cn->emTransacao();
  // The numbers the run gives, kept apart until the commit: a failed run
  // leaves the list as it was.
  QList<int> indices;
  QStringList numeros;
  try {
    // Read before the transaction starts, so the counter is not held during it. If this read
    // fails, usaLog is still false and the handler writes no log.
    usaLog = apzUsaLog(cn);
    for (int tentativa = 1;; ++tentativa) {
    // Each attempt starts from nothing, because the numbers of a rolled-back one are no longer
    // valid.
    indices.clear();
    numeros.clear();
    numeroAtual.clear();
    try {
    if (propria) cn->iniciarTransacao();
    // The counter, locked for this transaction: another workstation issuing
    // now waits here (or gets an update conflict) until this one ends.
    TConsulta q(cn);
    // Setting the column to itself changes nothing but takes the row lock. Reading first and
    // locking later would let two workstations see the same number.
    q.setSQL(QStringLiteral("UPDATE PARAPAG SET NUMEROAP = NUMEROAP"));
    q.ExecSQL();
    // No counter row, so there is nothing to number from.
    if (q.RowsAffected() == 0) {
      if (propria) cn->cancelar();
      return false;
    }
    q.setSQL(QStringLiteral("SELECT FIRST 1 NUMEROAP FROM PARAPAG"));
    q.Open();
    // The first number to give, one past the stored counter.
    numeroAtual = FProximoNumero(apzTextoBruto(q, "NUMEROAP"));
    q.Close();

    TConsulta upd(cn);
    // The conditions on NUMEROAP and EMITIUAP make the write succeed only on a payable still
    // without a number, so one issued elsewhere is not overwritten.
    upd.setSQL(QStringLiteral(
      "UPDATE DOCUPAG SET NUMEROAP = :NumeroAp, EMITIUAP = 'S' WHERE CODEMPRESA = :CodEmpresa AND "
      "TIPODOCTO = :TipoDocto AND CODDOCTO = :CodDocto AND CODFORNEC = :CodFornec AND "
      "((NUMEROAP IS NULL) OR (NUMEROAP = '')) AND ((EMITIUAP IS NULL) OR (EMITIUAP = ''))"));
    QString ultimo;
    bool primeiro = true;
    for (int i = 0; i < lista.size(); ++i) {
      const TItemAp& item = lista.at(i);
      if (somenteMarcados && !item.marcado()) continue;
      // With the counter at 41 and three marked documents, the first takes 42 from above and the
      // others 43 and 44 from here. Unmarked rows are skipped and use up no number.
      if (!primeiro) numeroAtual = FProximoNumero(ultimo);
      primeiro = false;
      upd.ParamByName(QStringLiteral("NumeroAp")).setAsString(numeroAtual);
      upd.ParamByName(QStringLiteral("CodEmpresa")).setAsString(item.CodEmpresa.trimmed());
      upd.ParamByName(QStringLiteral("TipoDocto")).setAsString(item.TipoDocto.trimmed());
      upd.ParamByName(QStringLiteral("CodDocto")).setAsString(item.CodDocto.trimmed());
      upd.ParamByName(QStringLiteral("CodFornec")).setAsString(item.CodFornec.trimmed());
      upd.ExecSQL();
      if (upd.RowsAffected() != 1) {
        // The UPDATE does not tell why it found no row, so the document is read again: gone ends
        // the run with false, still there means that it has been numbered already.
        TConsulta ex(cn);
        ex.setSQL(QStringLiteral("SELECT NUMEROAP, EMITIUAP FROM DOCUPAG WHERE CODEMPRESA = :CodEmpresa AND "
                                 "TIPODOCTO = :TipoDocto AND CODDOCTO = :CodDocto AND CODFORNEC = :CodFornec"));
        ex.ParamByName(QStringLiteral("CodEmpresa")).setAsString(item.CodEmpresa.trimmed());
        ex.ParamByName(QStringLiteral("TipoDocto")).setAsString(item.TipoDocto.trimmed());
        ex.ParamByName(QStringLiteral("CodDocto")).setAsString(item.CodDocto.trimmed());
        ex.ParamByName(QStringLiteral("CodFornec")).setAsString(item.CodFornec.trimmed());
        ex.Open();
        if (ex.IsEmpty()) {
          // Deleted or re-keyed since it was listed: nothing is written.
          if (propria) cn->cancelar();
          return false;
        }
        // Not a database error, so the retry handler does not catch it and the run ends in the
        // outer one.
        throw EApzDocumentoAlterado(
          QStringLiteral("O documento %1 %2 do fornecedor %3 já recebeu o número %4 em outra estação.")
            .arg(item.TipoDocto.trimmed(), item.CodDocto.trimmed(), item.CodFornec.trimmed(),
                 apzCampo(ex, "NUMEROAP")));
      }
      indices << i;
      numeros << numeroAtual;
      ultimo = numeroAtual;
    }
    // ultimo stays empty when no row was marked; the counter then keeps its value and the run
    // still returns true. Otherwise 44 is stored, the last number given, and numeroAtual becomes
    // 45.
    if (!ultimo.isEmpty()) {
      q.setSQL(QStringLiteral("UPDATE PARAPAG SET NUMEROAP = :NumeroAp"));
      q.ParamByName(QStringLiteral("NumeroAp")).setAsString(ultimo);
      q.ExecSQL();
      numeroAtual = FProximoNumero(ultimo);
    }
    // Written on the same connection before the commit, so an error in the log also makes the run
    // fail.
    if (usaLog) PGravaMovLog(QStringLiteral("DOCUPAG"), empresa + numeroAtual, QStringLiteral("A"), FNotaSucesso(rotina), cn);
    if (propria) cn->confirmar();
    break;
    } catch (const EBancoDados& erro) {
      // Held by another workstation that has since committed: run again,
      // reading the counter it left.
      if (!propria || tentativa >= kApzTentativas || !apzLinhaPresa(erro)) throw;
      // Ends the failed transaction so that the next pass can begin its own, which reads the
      // counter afresh. An error in the rollback itself is swallowed. Inside a caller's
      // transaction there is no retry, because its earlier work would be lost.
      try {
        cn->cancelar();
      } catch (...) {
      }
    }
    }
  } catch (const EErro& erro) {
    // Rolled back before the failure is logged; the other way round the log entry would vanish
    // with the run.
    if (propria && cn->emTransacao()) {
      try {
        cn->cancelar();
      } catch (...) {
      }
    }
    // If the failure came before the counter was read, numeroAtual is empty and the key is the
    // branch alone.
    const QString chave = empresa + numeroAtual;
    if (chaveAuditoria) *chaveAuditoria = chave;
    // An error while logging is dropped so that the caller gets the original one.
    try {
      if (usaLog) PGravaMovLog(QStringLiteral("DOCUPAG"), chave, QStringLiteral("X"), FNotaFalha(rotina), cn);
    } catch (...) {
    }
    // Callers have a single type to catch; the cause survives as text, its message and class name
    // each on a line of their own.
    throw EEmissaoAp(kApzErroGravar + QStringLiteral("\r\n") + erro.mensagem() + QStringLiteral("\r\n") +
                     erro.nomeClasse());
  }
  if (chaveAuditoria) *chaveAuditoria = empresa + numeroAtual;
  // indices and numeros are filled in pairs, so entry k of one belongs to entry k of the other.
  // Rows that were skipped keep their values.
  for (int k = 0; k < indices.size(); ++k) {
    lista[indices[k]].NumeroAp = numeros[k];
    lista[indices[k]].EmitiuAp = QStringLiteral("S");
  }
  return true;
}
