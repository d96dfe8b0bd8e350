/*
 * Loads, checks and stores the serial rows that a purchase invoice holds in CONTSER. Reading gives
 * one window row per piece, and the history check decides whether a typed serial is free, in stock
 * or sold. Storing goes through grava inside a transaction, which locks the materials, deletes the
 * invoice's replaceable rows and inserts the typed ones, in that order. The helpers at the top
 * give these queries one shared key for the invoice and one definition of a serial's last
 * movement. Failures while storing reach the caller as ESeriesEntMat, with a message ready to
 * show.
 */
#include "purchasing/series/USeriesEntMat.h"
#include "core/base/UConversao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/serie/UControleSeries.h"
#include "purchasing/entry/UConsultasEntMat.h"
#include "purchasing/materiais/UTransacaoOperacao.h"
#include <QDateTime>
#include <algorithm>
#include <cmath>

namespace sermat {

const char* const kMsgSerieCadastrada = "Nº de Série já cadastrado para o Produto corrente !";
const char* const kMsgErroGravacao =
  "As alterações atuais não puderam ser efetivadas, pois ocorreu um erro de Banco de Dados !";

namespace {

const QString kTipoEntrada = QStringLiteral("01");
// Movement types up to this one are entries, higher ones exits.
constexpr int kUltimoTipoEntrada = 50;
// How many times a store refused because of a concurrent workstation runs again.
constexpr int kTentativas = 5;
// Firebird's first status codes of a statement refused because another
// transaction changed or locked the same row, and of a key already taken.
constexpr long kGdsConflito = 335544336, kGdsConflitoAtualizacao = 335544451;

// The text is searched as well as the code, so a conflict reported under another first code is
// still recognised when its message names it.
bool ser_conflito(const EBancoDados& e)
{
  return e.codigoGds() == kGdsConflito || e.codigoGds() == kGdsConflitoAtualizacao ||
         e.mensagem().contains(QLatin1String("update conflicts"), Qt::CaseInsensitive) ||
         e.mensagem().contains(QLatin1String("deadlock"), Qt::CaseInsensitive);
}

// NFENTRIMAT.NUMERONF and CONTSER.DOCUMENTO are both compared with this form of the number, so a
// query that used nota.NumeroNf directly could miss the invoice's rows.
QString ser_documento(const TNotaSeries& nota) { return entmat::FNumeroNf9(nota.NumeroNf); }

// The invoice's serial rows: branch, entry type, document and supplier.
void ser_filtroNota(TConsulta& q, const TNotaSeries& nota)
{
  // The INSERT in grava fills its columns through this same function, so its parameters must keep
  // the names E, T, D and F.
  q.ParamByName(QStringLiteral("E")).setAsString(nota.CodEmpresa);
  q.ParamByName(QStringLiteral("T")).setAsString(kTipoEntrada);
  q.ParamByName(QStringLiteral("D")).setAsString(ser_documento(nota));
  q.ParamByName(QStringLiteral("F")).setAsString(nota.CodFornec);
}

// Already opens the WHERE clause, so callers may only append further AND conditions or an ORDER
// BY.
const QString kCondicaoNota =
  QStringLiteral(" WHERE CODEMPRESA = :E AND TIPOMOV = :T AND DOCUMENTO = :D AND CODIGOAGENTE = :F");

// The last movement of a serial in the branch: its number (0 when none),
// its type and the order that took it.
struct TUltimoMov {
  int numero = 0;
  int tipo = 0;
  QString pedido;
};

TUltimoMov ser_ultimo(TConexaoBanco* c, const QString& codMat, const QString& numSerie)
{
  TConsulta q(c);
  TUltimoMov u;
  // FUltimoMovSerie returns the number, and the type and order are then read from the row it
  // leaves open in q. Without an open row tipo stays 0, which the callers count as an entry.
  u.numero = FUltimoMovSerie(q, numSerie, codMat, true);
  if (u.numero != 0 && q.Active() && !q.IsEmpty()) {
    u.tipo = conv::textoParaInteiro(q.FieldByName(QStringLiteral("TIPOMOV")).AsString().trimmed());
    u.pedido = q.FieldByName(QStringLiteral("CODPEDIDO")).AsString().trimmed();
  }
  return u;
}

} // namespace

TSeriesEntMatBO::TSeriesEntMatBO(TConexaoBanco* conexao) : m_conexao(conexao) {}

// Each item is expanded into as many rows as it has pieces, and the stored serials fill them from
// the top. With quantity 3 and serials A1 and A2 stored, the result is A1, A2 and a row with an
// empty serial still to be typed.
QList<TLinhaSerie> TSeriesEntMatBO::FCarregaItens(const TNotaSeries& nota, const QString& soMaterial,
                                                  QStringList& materiais)
{
  materiais.clear();
  QList<TLinhaSerie> linhas;
  TConsulta itens(m_conexao);
  QString sql = QStringLiteral("SELECT I.CODMAT, I.QUANTIDADE, M.DESCRICAO FROM NFENTRIMAT I"
                               " JOIN MATERIAIS M ON M.CODMAT = I.CODMAT"
                               " WHERE I.CODEMPRESA = :E AND I.NUMERONF = :N AND I.CODFORNEC = :F"
                               " AND M.CONTROLESERIE = 'S'");
  // The condition is added only together with its parameter, bound below under the same test; the
  // two must change together.
  if (!soMaterial.isEmpty()) sql += QStringLiteral(" AND I.CODMAT = :M");
  itens.setSQL(sql + QStringLiteral(" ORDER BY I.CODMAT"));
  itens.ParamByName(QStringLiteral("E")).setAsString(nota.CodEmpresa);
  itens.ParamByName(QStringLiteral("N")).setAsString(ser_documento(nota));
  itens.ParamByName(QStringLiteral("F")).setAsString(nota.CodFornec);
  if (!soMaterial.isEmpty()) itens.ParamByName(QStringLiteral("M")).setAsString(soMaterial);
  itens.Open();

  TConsulta series(m_conexao);
  series.setSQL(QStringLiteral("SELECT NUMSERIE, MOVATUAL, ULTIMOMOV FROM CONTSER") + kCondicaoNota +
                QStringLiteral(" AND CODPROD = :P ORDER BY NUMSERIE"));
  for (; !itens.Eof(); itens.Next()) {
    const QString codMat = itens.FieldByName(QStringLiteral("CODMAT")).AsString().trimmed();
    const QString descricao = itens.FieldByName(QStringLiteral("DESCRICAO")).AsString().trimmed();
    if (!materiais.contains(codMat)) materiais << codMat;
    // The query is prepared once and reopened for each item with the new material.
    series.Close();
    ser_filtroNota(series, nota);
    series.ParamByName(QStringLiteral("P")).setAsString(codMat);
    series.Open();
    // A fraction gives no row: a quantity of 2.7 makes 2 rows.
    const int pecas = int(std::trunc(itens.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat()));
    for (int i = 0; i < pecas; ++i) {
      TLinhaSerie l{codMat, descricao, {}, false};
      if (!series.Eof()) {
        l.NumSerie = series.FieldByName(QStringLiteral("NUMSERIE")).AsString().trimmed();
        // Locked unless the row is both the current one (MOVATUAL "S") and numbered. grava skips
        // locked rows, so a wrong value here would have the serial inserted a second time.
        l.Travada = series.FieldByName(QStringLiteral("MOVATUAL")).AsString().trimmed() != QLatin1String("S") ||
                    series.FieldByName(QStringLiteral("ULTIMOMOV")).AsInteger() == 0;
        series.Next();
      }
      linhas << l;
    }
  }
  return linhas;
}

TSituacaoSerie TSeriesEntMatBO::FSituacaoSerie(const TNotaSeries& nota, const QString& codMat,
                                               const QString& numSerie)
{
  TConsulta q(m_conexao);
  q.setSQL(QStringLiteral("SELECT COUNT(*) FROM CONTSER") + kCondicaoNota +
           QStringLiteral(" AND CODPROD = :P AND NUMSERIE = :S"));
  ser_filtroNota(q, nota);
  q.ParamByName(QStringLiteral("P")).setAsString(codMat);
  q.ParamByName(QStringLiteral("S")).setAsString(numSerie);
  q.Open();
  TSituacaoSerie s;
  // The invoice's own rows are looked up first. Their last movement is an entry, so without this
  // return a serial already saved here would be reported as in stock.
  if (q.Fields(0).AsInteger() > 0) return s;
  const TUltimoMov u = ser_ultimo(m_conexao, codMat, numSerie);
  if (u.numero == 0) return s;
  // Type 50 still counts as an entry and 51 as an exit; only an exit carries the order on to the
  // caller.
  if (u.tipo <= kUltimoTipoEntrada) {
    s.tipo = TSituacaoSerie::EmEstoque;
  } else {
    s.tipo = TSituacaoSerie::Vendida;
    s.pedido = u.pedido;
  }
  return s;
}

int TSeriesEntMatBO::FSeriesGravadas(const TNotaSeries& nota, const QString& codMat)
{
  TConsulta q(m_conexao);
  return FQtdSeriesDocumento(q, codMat, nota.CodEmpresa, 0, nota.CodFornec, ser_documento(nota), kTipoEntrada);
}

bool TSeriesEntMatBO::FItemExiste(const TNotaSeries& nota, const QString& codMat)
{
  TConsulta q(m_conexao);
  q.setSQL(QStringLiteral("SELECT COUNT(*) FROM NFENTRIMAT WHERE CODEMPRESA = :E AND NUMERONF = :N"
                          " AND CODFORNEC = :F AND CODMAT = :M"));
  q.ParamByName(QStringLiteral("E")).setAsString(nota.CodEmpresa);
  q.ParamByName(QStringLiteral("N")).setAsString(ser_documento(nota));
  q.ParamByName(QStringLiteral("F")).setAsString(nota.CodFornec);
  q.ParamByName(QStringLiteral("M")).setAsString(codMat);
  q.Open();
  return q.Fields(0).AsInteger() > 0;
}

// Runs grava and then depois in one transaction, confirmed only when both succeed. A conflict
// starts the whole attempt again with a new transaction, at most five times, so depois may run
// more than once and must not keep results of a failed attempt. A transaction joined from the
// caller is not repeated, because its earlier work belongs to the caller.
void TSeriesEntMatBO::PSalvaNumSer(const TGravacaoSeries& g, const std::function<void()>& depois)
{
  for (int tentativa = 1;; ++tentativa) {
    TTransacaoOperacao t(m_conexao);
    try {
      grava(g);
      if (depois) depois();
      t.confirmar();
      return;
    } catch (const ESeriesEntMat&) {
      // ESeriesEntMat is itself an EErro, so it has to be caught ahead of the general handler to
      // go on unchanged.
      throw;
    } catch (const EBancoDados& e) {
      // Once the other workstation committed, the store runs again over it.
      if (t.propria() && ser_conflito(e) && tentativa < kTentativas) continue;
      throw ESeriesEntMat(QString::fromUtf8(kMsgErroGravacao));
    } catch (const EErro& e) {
      throw ESeriesEntMat(e.mensagem());
    }
  }
}

// Makes a single attempt, without the repetition of PSalvaNumSer, and turns any other EErro into
// ESeriesEntMat with the same message, so the caller has one type to catch.
void TSeriesEntMatBO::PAjustaItem(const std::function<void()>& item)
{
  TTransacaoOperacao t(m_conexao);
  try {
    item();
    t.confirmar();
  } catch (const ESeriesEntMat&) {
    throw;
  } catch (const EErro& e) {
    throw ESeriesEntMat(e.mensagem());
  }
}

// Must run inside a transaction: the row locks last until it ends, and a throw halfway leaves
// deletions that only its undoing takes back.
void TSeriesEntMatBO::grava(const TGravacaoSeries& g)
{
  if (g.progresso) g.progresso(0, int(g.linhas.size()));
  // Serials of a material are stored one workstation at a time.
  QStringList materiais = g.materiais;
  // A common order keeps two workstations from blocking each other: if one locked A then B and the
  // other B then A, each could wait for the other.
  std::sort(materiais.begin(), materiais.end());
  TConsulta trava(m_conexao);
  trava.setSQL(QStringLiteral("SELECT CODMAT FROM MATERIAIS WHERE CODMAT = :M FOR UPDATE WITH LOCK"));
  for (const QString& m : materiais) {
    trava.Close();
    trava.ParamByName(QStringLiteral("M")).setAsString(m);
    trava.Open();
  }

  // The stored rows and the date of the invoice's movements.
  struct TGravada {
    QString numSerie, codMat;
    int ultimoMov = 0;
  };
  // The rows are collected before any is deleted, so the deletions don't run while this query is
  // still being read.
  QList<TGravada> gravadas;
  QDateTime data = g.dataPadrao.startOfDay();
  {
    TConsulta q(m_conexao);
    q.setSQL(QStringLiteral("SELECT NUMSERIE, CODPROD, ULTIMOMOV, DT_MOVIMENTO FROM CONTSER") + kCondicaoNota +
             QStringLiteral(" ORDER BY CODPROD, NUMSERIE"));
    ser_filtroNota(q, g.nota);
    q.Open();
    bool primeira = true;
    for (; !q.Eof(); q.Next()) {
      const QString codMat = q.FieldByName(QStringLiteral("CODPROD")).AsString().trimmed();
      if (!materiais.contains(codMat)) continue;
      // In an alteration the first stored row of the given materials supplies the date for all new
      // rows, so saving again keeps the original movement date. A null date there leaves
      // dataPadrao.
      if (primeira && !g.inclusao && !q.FieldByName(QStringLiteral("DT_MOVIMENTO")).IsNull())
        data = q.FieldByName(QStringLiteral("DT_MOVIMENTO")).AsDateTime();
      primeira = false;
      gravadas.append({q.FieldByName(QStringLiteral("NUMSERIE")).AsString().trimmed(), codMat,
                       q.FieldByName(QStringLiteral("ULTIMOMOV")).AsInteger()});
    }
  }
  // A row whose movement is still the serial's last goes; one that moved on stays.
  for (const TGravada& r : gravadas) {
    // A row with ULTIMOMOV 3 is deleted while 3 is the serial's last movement, but kept once a
    // movement 4 exists, since removing it would break the history below the later one.
    if (r.ultimoMov == 0 || ser_ultimo(m_conexao, r.codMat, r.numSerie).numero != r.ultimoMov) continue;
    TConsulta q(m_conexao);
    // FExcluiMovSerie receives the query opened on exactly this invoice's row.
    q.setSQL(QStringLiteral("SELECT * FROM CONTSER") + kCondicaoNota + QStringLiteral(" AND CODPROD = :P AND NUMSERIE = :S"));
    ser_filtroNota(q, g.nota);
    q.ParamByName(QStringLiteral("P")).setAsString(r.codMat);
    q.ParamByName(QStringLiteral("S")).setAsString(r.numSerie);
    q.Open();
    // The deletion reports a failure only as false.
    if (!FExcluiMovSerie(q, r.numSerie, r.codMat, r.ultimoMov)) throw ESeriesEntMat(QString::fromUtf8(kMsgErroGravacao));
  }

  TConsulta inclusao(m_conexao);
  inclusao.setSQL(QStringLiteral(
    "INSERT INTO CONTSER (NUMSERIE, CODPROD, CODEMPRESA, TIPOMOV, DOCUMENTO, CODIGOAGENTE, MOVATUAL, ULTIMOMOV,"
    " DT_MOVIMENTO) VALUES (:S, :P, :E, :T, :D, :F, 'S', :U, :DT)"));
  int feitas = 0;
  for (const TLinhaSerie& l : g.linhas) {
    ++feitas;
    // Skipped rows still count as done, so the progress reaches the total. The material test keeps
    // rows of materials that were not locked above from being stored.
    if (l.CodMat.isEmpty() || l.NumSerie.isEmpty() || l.Travada || !materiais.contains(l.CodMat)) {
      if (g.progresso) g.progresso(feitas, int(g.linhas.size()));
      continue;
    }
    // Read again under the material's lock: a serial another invoice holds in stock is refused.
    const TUltimoMov u = ser_ultimo(m_conexao, l.CodMat, l.NumSerie);
    // The invoice's own replaceable rows are already gone here, so typing the same serial again is
    // not refused. A sold serial passes, as its last movement is an exit.
    if (u.numero != 0 && u.tipo <= kUltimoTipoEntrada) throw ESeriesEntMat(QString::fromUtf8(kMsgSerieCadastrada));
    inclusao.Close();
    inclusao.ParamByName(QStringLiteral("S")).setAsString(l.NumSerie);
    inclusao.ParamByName(QStringLiteral("P")).setAsString(l.CodMat);
    ser_filtroNota(inclusao, g.nota);
    // A serial without history gets movement 1; one whose last movement was exit number 2 comes
    // back as 3.
    inclusao.ParamByName(QStringLiteral("U")).setAsInteger(u.numero + 1);
    inclusao.ParamByName(QStringLiteral("DT")).setAsDateTime(data);
    inclusao.ExecSQL();
    if (g.progresso) g.progresso(feitas, int(g.linhas.size()));
  }
}

} // namespace sermat
