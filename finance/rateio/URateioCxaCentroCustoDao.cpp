/*
 * Reads, checks, deletes and saves the shares stored in RATEIOCXACENTROCUSTO through the
 * connection FConexao. A stored share is identified by seven columns: the document's four, the
 * origin letter, the cost centre and the cash account; VALOR and SEQUENCIA are its data. Saving
 * runs the deletions first and then updates or inserts share by share. No method here starts or
 * commits a transaction, so a caller that needs all or nothing must hold one around the calls.
 */
#include "finance/rateio/URateioCxaCentroCustoDao.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "core/funcoes/UNumeros.h"
#include "finance/comum/UColunasRegistro.h"
#include "finance/rateio/UListaRateio.h"

namespace {

// Starts with a space because it is appended directly to a DELETE, SELECT or UPDATE text.
const char* const kFiltroChave = " WHERE CODEMPRESA = :CODEMPRESA AND DOCUMENTO = :DOCUMENTO AND TIPODOCTO = :TIPODOCTO"
                                 "   AND CODAGENTE = :CODAGENTE AND TIPOORIGEM = :TIPOORIGEM"
                                 "   AND CENTROCUSTO = :CENTROCUSTO AND CONTACX = :CONTACX";

// Also serves the INSERT in PGravaRateio, which uses the same seven parameter names. A column
// added to the key has to be changed in the filter, here and in that INSERT together.
void rtBindChave(TConsulta& q, const TLinhaRateio& l)
{
  q.ParamByName("CODEMPRESA").setAsString(l.CodEmpresa);
  q.ParamByName("DOCUMENTO").setAsString(l.Documento);
  q.ParamByName("TIPODOCTO").setAsString(l.TipoDocto);
  q.ParamByName("CODAGENTE").setAsString(l.CodAgente);
  q.ParamByName("TIPOORIGEM").setAsString(l.TipoOrigem);
  q.ParamByName("CENTROCUSTO").setAsString(l.CentroCusto);
  q.ParamByName("CONTACX").setAsString(l.ContaCx);
}

} // namespace

QString TRateioCxaCentroCustoDao::FProximaSequencia()
{
  TConsulta q(FConexao);
  // RDB$DATABASE has exactly one row, so the generator advances once per call. Generators work
  // outside transaction control: a number drawn by an editing that is then cancelled or rolled
  // back is not returned, and gaps are normal.
  q.setSQL(QStringLiteral("SELECT GEN_ID(G_ENCELIQ, 1) AS SEQUENCIA FROM RDB$DATABASE"));
  q.Open();
  return QString::number(q.FieldByName("SEQUENCIA").AsLargeInt());
}

// Does not filter by TIPOORIGEM, so rows of different origins sharing these four values come back
// together, each with its letter in TipoOrigem. There is no ORDER BY, so callers cannot rely on
// the order of the shares.
QList<TLinhaRateio> TRateioCxaCentroCustoDao::Listar(const QString& codEmpresa, const QString& tipoDocto,
                                                     const QString& documento, const QString& codAgente)
{
  TConsulta q(FConexao);
  q.setSQL(QStringLiteral("SELECT CODEMPRESA, DOCUMENTO, TIPODOCTO, CODAGENTE, TIPOORIGEM, CENTROCUSTO, CONTACX, VALOR,"
                          " SEQUENCIA FROM RATEIOCXACENTROCUSTO"
                          " WHERE CODEMPRESA = :CODEMPRESA AND TIPODOCTO = :TIPODOCTO AND DOCUMENTO = :DOCUMENTO"
                          "   AND CODAGENTE = :CODAGENTE"));
  q.ParamByName("CODEMPRESA").setAsString(codEmpresa);
  q.ParamByName("TIPODOCTO").setAsString(tipoDocto);
  q.ParamByName("DOCUMENTO").setAsString(documento);
  q.ParamByName("CODAGENTE").setAsString(codAgente);
  q.Open();
  QList<TLinhaRateio> r;
  for (; !q.Eof(); q.Next()) {
    TLinhaRateio l;
    l.CodEmpresa = q.FieldByName("CODEMPRESA").AsString();
    l.Documento = q.FieldByName("DOCUMENTO").AsString();
    l.TipoDocto = q.FieldByName("TIPODOCTO").AsString();
    l.CodAgente = q.FieldByName("CODAGENTE").AsString();
    l.TipoOrigem = q.FieldByName("TIPOORIGEM").AsString();
    l.CentroCusto = q.FieldByName("CENTROCUSTO").AsString();
    l.ContaCx = q.FieldByName("CONTACX").AsString();
    l.Valor = q.FieldByName("VALOR").AsFloat();
    l.Sequencia = q.FieldByName("SEQUENCIA").AsString();
    r.append(l);
  }
  return r;
}

// Appends to the shares already in doc.Contas without clearing them: loading a document that holds
// two shares a second time leaves four and doubles GetValorTotal. The list takes over each new
// share.
void TRateioCxaCentroCustoDao::PCarregaContas(TDadosDocRateio& doc)
{
  for (const TLinhaRateio& l : Listar(doc.CodEmpresa, doc.TipoDocto, doc.CodDocto, doc.CodAgente)) {
    auto* c = new TContaRateio;
    c->CentroCusto = l.CentroCusto;
    c->ContaCx = l.ContaCx;
    c->Valor = l.Valor;
    doc.Contas.Add(c);
  }
}

bool TRateioCxaCentroCustoDao::FConfereTotalRateio(const QString& codEmpresa, const QString& tipoDocto,
                                                   const QString& documento, const QString& codAgente,
                                                   const QString& tipoOrigem, const QString& valor)
{
  TConsulta q(FConexao);
  q.setSQL(QStringLiteral(" Select SUM(Valor) As Total From RateioCxaCentroCusto "
                          " WHERE CODEMPRESA = :CODEMPRESA AND TIPODOCTO = :TIPODOCTO AND DOCUMENTO = :DOCUMENTO"
                          "   AND CODAGENTE = :CODAGENTE AND TIPOORIGEM = :TIPOORIGEM"));
  q.ParamByName("CODEMPRESA").setAsString(codEmpresa);
  q.ParamByName("TIPODOCTO").setAsString(tipoDocto);
  q.ParamByName("DOCUMENTO").setAsString(documento);
  q.ParamByName("CODAGENTE").setAsString(codAgente);
  q.ParamByName("TIPOORIGEM").setAsString(tipoOrigem);
  q.Open();
  const double total = q.IsEmpty() ? 0 : q.FieldByName("TOTAL").AsFloat();
  // Both sides are rounded to two decimals because a sum of doubles may differ from the typed
  // amount in its last bits: shares of 33.33, 33.33 and 33.34 must match 100.00.
  return FArredonda(total, 2) == FArredonda(FTextoParaValor(valor), 2);
}

// Removes the split of all documents that share numOrd with the same branch, type and agent, not
// just of the given one. If three are found, the three lose every share of this origin, and
// documento, centroCusto and contaCx are ignored. Those three arguments count only when the search
// finds nothing.
void TRateioCxaCentroCustoDao::PExcluiRateioDocumento(const QString& codEmpresa, const QString& tipoDocto,
                                                      const QString& documento, const QString& codAgente,
                                                      const QString& centroCusto, const QString& contaCx,
                                                      const QString& tipoOrigem, const QString& numOrd)
{
  // A blank numOrd ends the call with nothing deleted, not even the shares of documento.
  if (numOrd.trimmed().isEmpty()) return;
  QStringList documentos;
  {
    // The codes are collected first, and this block destroys the query before the deletions begin.
    TConsulta q(FConexao);
    // Every origin other than "P" is searched in DOCUREC, where the agent is the customer.
    if (tipoOrigem == QLatin1String("P"))
      q.setSQL(QStringLiteral("SELECT CODDOCTO FROM DOCUPAG WHERE CODEMPRESA = :CODEMPRESA AND TIPODOCTO = :TIPODOCTO"
                              "   AND CODFORNEC = :CODAGENTE AND NUMORD = :NUMORD"));
    else
      q.setSQL(QStringLiteral("SELECT CODDOCTO FROM DOCUREC WHERE CODEMPRESA = :CODEMPRESA AND TIPODOCTO = :TIPODOCTO"
                              "   AND CODCLIENTE = :CODAGENTE AND NUMORD = :NUMORD"));
    q.ParamByName("CODEMPRESA").setAsString(codEmpresa);
    q.ParamByName("TIPODOCTO").setAsString(tipoDocto);
    q.ParamByName("CODAGENTE").setAsString(codAgente);
    q.ParamByName("NUMORD").setAsString(numOrd);
    q.Open();
    for (; !q.Eof(); q.Next()) documentos << q.FieldByName("CODDOCTO").AsString().trimmed();
  }
  const auto apaga = [&](const QString& doc, const QString& cc, const QString& cx) {
    TConsulta q(FConexao);
    q.SQL().Add(QStringLiteral("DELETE FROM RATEIOCXACENTROCUSTO WHERE CODEMPRESA = :CODEMPRESA AND DOCUMENTO = :DOCUMENTO"
                               "   AND TIPODOCTO = :TIPODOCTO AND CODAGENTE = :CODAGENTE AND TIPOORIGEM = :TIPOORIGEM"));
    // An empty cost centre or cash account widens the deletion to all of them. The conditions here
    // must mirror those around the bindings below, so that only parameters present in the text are
    // set.
    if (!cc.isEmpty()) q.SQL().Add(QStringLiteral("   AND CENTROCUSTO = :CENTROCUSTO"));
    if (!cx.isEmpty()) q.SQL().Add(QStringLiteral("   AND CONTACX = :CONTACX"));
    q.ParamByName("CODEMPRESA").setAsString(codEmpresa);
    q.ParamByName("DOCUMENTO").setAsString(doc);
    q.ParamByName("TIPODOCTO").setAsString(tipoDocto);
    q.ParamByName("CODAGENTE").setAsString(codAgente);
    q.ParamByName("TIPOORIGEM").setAsString(tipoOrigem);
    if (!cc.isEmpty()) q.ParamByName("CENTROCUSTO").setAsString(cc);
    if (!cx.isEmpty()) q.ParamByName("CONTACX").setAsString(cx);
    try {
      q.ExecSQL();
    } catch (const EErro& e) {
      throw EErro(FMensagemErroDao(QStringLiteral("apagar"), nomeClasse(), e.mensagem()));
    }
  };
  if (documentos.isEmpty()) {
    apaga(documento, centroCusto, contaCx);
    return;
  }
  for (const QString& d : documentos) apaga(d, {}, {});
}

void TRateioCxaCentroCustoDao::PGravaRateio(const QList<TLinhaRateio>& linhas, const QList<TLinhaRateio>& excluidas)
{
  // Deletions come first so that a pair removed and then entered again, present in both lists,
  // ends up stored; in the reverse order the new row would be erased.
  for (const TLinhaRateio& l : excluidas) {
    TConsulta q(FConexao);
    q.setSQL(QStringLiteral("DELETE FROM RATEIOCXACENTROCUSTO") + QLatin1String(kFiltroChave));
    rtBindChave(q, l);
    try {
      q.ExecSQL();
    } catch (const EErro& e) {
      throw EErro(FMensagemErroDao(QStringLiteral("apagar"), nomeClasse(), e.mensagem()));
    }
  }
  // The lookup sees rows written earlier in this loop, so a key repeated in linhas is inserted
  // once and then updated, and the last value stays.
  for (const TLinhaRateio& l : linhas) {
    TConsulta le(FConexao);
    le.setSQL(QStringLiteral("SELECT VALOR FROM RATEIOCXACENTROCUSTO") + QLatin1String(kFiltroChave));
    rtBindChave(le, l);
    le.Open();
    const bool existe = !le.IsEmpty();
    TConsulta q(FConexao);
    if (existe) {
      // Only VALOR changes: an existing row keeps the SEQUENCIA of the editing that inserted it,
      // and l.Sequencia is used for new rows alone.
      q.setSQL(QStringLiteral("UPDATE RATEIOCXACENTROCUSTO SET VALOR = :VALOR") + QLatin1String(kFiltroChave));
    } else {
      q.setSQL(QStringLiteral("INSERT INTO RATEIOCXACENTROCUSTO (CODEMPRESA, DOCUMENTO, TIPODOCTO, CODAGENTE, TIPOORIGEM,"
                              " CENTROCUSTO, CONTACX, VALOR, SEQUENCIA) VALUES (:CODEMPRESA, :DOCUMENTO, :TIPODOCTO,"
                              " :CODAGENTE, :TIPOORIGEM, :CENTROCUSTO, :CONTACX, :VALOR, :SEQUENCIA)"));
      q.ParamByName("SEQUENCIA").setAsString(l.Sequencia);
    }
    rtBindChave(q, l);
    q.ParamByName("VALOR").setAsFloat(l.Valor);
    try {
      q.ExecSQL();
    } catch (const EErro& e) {
      // Rethrowing stops the loop at the first failure. Statements already run are not undone
      // here; that is left to the caller's rollback.
      throw EErro(FMensagemErroDao(existe ? QStringLiteral("atualizar") : QStringLiteral("inserir"), nomeClasse(),
                                   e.mensagem()));
    }
  }
}
