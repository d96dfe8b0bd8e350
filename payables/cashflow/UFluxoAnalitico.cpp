/*
 * Gathers the analytic cash flow and writes it either as a printed text report or as a
 * spreadsheet. The collector fills a TFluxoAnalitico with opening balances and one line per
 * document or cheque, then sorts the lines. The walk in TSaidaFluxoAnalitico goes through them
 * once, keeps the running balance and the sums, and calls output steps that the printout and the
 * spreadsheet each implement. The walk needs the sorted order, because it finds days and blocks by
 * comparing neighbouring lines. Two operations write to the database, absorbing payables into
 * forecasts and storing the default rate, each within a transaction it starts itself.
 */
#include "payables/cashflow/UFluxoAnalitico.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/bd/ULeiturasAntecipadas.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/juros/UMoedas.h"
#include "core/movimentos/UMovimentosCaixaBanco.h"
#include "reporting/planilhas/UPlanilhaCelulas.h"
#include "reporting/textprint/UPrintFast.h"
#include <QDateTime>
#include <QHash>
#include <QLocale>
#include <QVariant>
#include <algorithm>
#include <cmath>

namespace {

const QString kFaFormatoData = QStringLiteral("dd/MM/yyyy");
// The print engine's mask; the spreadsheet cells use the separate number format below, so a change
// of decimals has to be made in both.
const QString kFaMascara = QStringLiteral("###,###0.00");
const QString kFaFormatoPlanilha = QStringLiteral("#,##0.00");

QString faTexto(const TConsulta& q, int i) { return q.texto(i).trimmed(); }

double faValor(const TConsulta& q, int i) { return q.real(i); }

QDate faData(const TConsulta& q, int i) { return q.data(i); }

// Dates are bound as midnight timestamps, at both ends of a period.
QDateTime faDia(const QDate& d) { return QDateTime(d, QTime(0, 0)); }

// Rounds rather than truncates: 0.29 * 100 is slightly under 29 in binary floating point and would
// otherwise lose a cent.
qint64 faCentavos(double v) { return qint64(std::llround(v * 100.0)); }

QString faDataTexto(const QDate& d) { return d.isValid() ? d.toString(kFaFormatoData) : QString(); }

// Cheque number, agency and account written together, cut to the code's size.
QString faCodigoCheque(const QString& numero, const QString& agencia, const QString& conta)
{
  // Cheque "000123", agency "0456" and account "123456-7" make 18 characters; the last three are
  // dropped, giving "000123045612345". Two long accounts may therefore share a code.
  return (numero + agencia + conta).left(15);
}

// A transaction of this operation's own: another window's open work is never
// committed by it.
void faIniciaTransacao(TConexaoBanco* cn)
{
  if (cn->emTransacao())
    throw EErro(QStringLiteral("Não foi possível iniciar a transação. Já existe uma transação em andamento."));
  cn->iniciarTransacao();
}

// An exception from the rollback itself is swallowed, so that the caller can still report the
// error that led here.
void faDesfaz(TConexaoBanco* cn)
{
  try {
    if (cn->emTransacao()) cn->cancelar();
  } catch (...) {
  }
}

// Rethrows the captured exception to find its type. EErro is tried first so that its own message
// is used instead of what().
QString faMensagem(const std::exception_ptr& e)
{
  try {
    std::rethrow_exception(e);
  } catch (const EErro& x) {
    return x.mensagem();
  } catch (const std::exception& x) {
    return QString::fromUtf8(x.what());
  } catch (...) {
    return QStringLiteral("Erro desconhecido.");
  }
}

} // namespace

// ---------------------------------------------------------------- ordering

void POrdenaFluxo(QList<TLinhaFluxo>& linhas)
{
  // Within a day, documents (DocCheque 0) come before cheques (1), which lets the walk subtotal
  // them as separate blocks. Within a branch, "C" lines sort before "F" lines. The sort is stable,
  // so lines equal on all six fields keep the order in which they were gathered.
  std::stable_sort(linhas.begin(), linhas.end(), [](const TLinhaFluxo& a, const TLinhaFluxo& b) {
    if (a.Data != b.Data) return a.Data < b.Data;
    if (a.DocCheque != b.DocCheque) return a.DocCheque < b.DocCheque;
    if (a.CodEmpresa != b.CodEmpresa) return a.CodEmpresa < b.CodEmpresa;
    if (a.CliFor != b.CliFor) return a.CliFor < b.CliFor;
    if (a.TipoDocto != b.TipoDocto) return a.TipoDocto < b.TipoDocto;
    return a.CodDocto < b.CodDocto;
  });
}

// ---------------------------------------------------------------- forecasts

TPrevisaoFornecedor FLePrevisaoFornecedor(TConexaoBanco* cn)
{
  TConsulta q(cn);
  // Should the table hold several rows, the ordering makes the choice repeatable. With no row,
  // both fields come back empty and FExistemPrevisoes answers false.
  q.setSQL(QStringLiteral("SELECT FIRST 1 CODFORNEC, TIPODOCTO FROM PREVISAOFORNECEDOR ORDER BY TIPODOCTO, CODFORNEC"));
  q.Open();
  if (q.Eof()) return {};
  return {faTexto(q, 0), faTexto(q, 1)};
}

const QString TAbatimentoPrevisoes::kPergunta =
  QStringLiteral("Deseja abater os valores de contas a pagar nas previsões geradas?");
const QString TAbatimentoPrevisoes::kPrefixoErro =
  QStringLiteral("Ocorreu o seguinte erro ao abater os valores das contas a pagar nas previsões:");

namespace {

// Shared by the existence check and the absorption, so both look at the same rows; the second only
// appends an ORDER BY. A forecast is a payable of the forecast supplier and type, in situation
// '1', with SIST_MANU 'P' and the fixed history text.
const QString kFaSqlPrevisoes = QStringLiteral(
  "SELECT CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, CONTACXA, DT_VENCIMENTO, VALORDOCTO FROM DOCUPAG "
  "WHERE CODEMPRESA BETWEEN :CodEmpresaIni AND :CodEmpresaFim AND CODFORNEC = :CodFornec AND TIPODOCTO = :TipoDocto "
  "AND DT_VENCIMENTO BETWEEN :DataIni AND :DataFim AND SITUACAO = '1' AND SIST_MANU = 'P' AND HISTORICO = :Historico");

void faParametrosPrevisoes(TConsulta& q, const TPrevisaoFornecedor& pf, const QString& e1, const QString& e2,
                           const QDate& di, const QDate& df)
{
  q.ParamByName(QStringLiteral("CodEmpresaIni")).setAsString(e1);
  q.ParamByName(QStringLiteral("CodEmpresaFim")).setAsString(e2);
  q.ParamByName(QStringLiteral("CodFornec")).setAsString(pf.CodFornec);
  q.ParamByName(QStringLiteral("TipoDocto")).setAsString(pf.TipoDocto);
  q.ParamByName(QStringLiteral("DataIni")).setAsDateTime(faDia(di));
  q.ParamByName(QStringLiteral("DataFim")).setAsDateTime(faDia(df));
  q.ParamByName(QStringLiteral("Historico")).setAsString(QStringLiteral("PREVISÃO"));
}

// Filled by position from the SELECT above: reordering the fields or the columns means changing
// both.
struct TFaPrevisao {
  QString CodEmpresa, TipoDocto, CodDocto, CodFornec, ContaCxa;
  QDate Vencimento;
  double Valor = 0;
  QString nome() const { return CodEmpresa + ' ' + TipoDocto + ' ' + CodDocto; }
};

// Binds the four columns that identify a document, in DOCUPAG as in MOVIPAG. The statement must
// use exactly these parameter names.
void faChave(TConsulta& q, const TFaPrevisao& p)
{
  q.ParamByName(QStringLiteral("CodEmpresa")).setAsString(p.CodEmpresa);
  q.ParamByName(QStringLiteral("TipoDocto")).setAsString(p.TipoDocto);
  q.ParamByName(QStringLiteral("CodDocto")).setAsString(p.CodDocto);
  q.ParamByName(QStringLiteral("CodFornec")).setAsString(p.CodFornec);
}

// Raised when a guarded write does not hit exactly one row, that is, when the forecast changed or
// disappeared after it was read.
QString faPrevisaoAlterada(const TFaPrevisao& p)
{
  return QStringLiteral("A previsão %1 foi alterada por outro usuário. Execute o relatório novamente.").arg(p.nome());
}

} // namespace

namespace {
// One hook for the whole process, run between reading the forecasts and writing to them. Held in a
// function so that it is built on first use; an empty function switches it off.
std::function<void()>& faAposLeitura()
{
  static std::function<void()> f;
  return f;
}
} // namespace

void TAbatimentoPrevisoes::setAposLeitura(std::function<void()> f) { faAposLeitura() = std::move(f); }

bool TAbatimentoPrevisoes::FExistemPrevisoes(TConexaoBanco* cn, const TPrevisaoFornecedor& pf, const QString& codEmpresa1,
                                             const QString& codEmpresa2, const QDate& dataIni, const QDate& dataFim)
{
  // Without a forecast supplier there is nothing to look for, and no query is run.
  if (pf.vazio()) return false;
  TConsulta q(cn);
  q.setSQL(kFaSqlPrevisoes);
  faParametrosPrevisoes(q, pf, codEmpresa1, codEmpresa2, dataIni, dataFim);
  q.Open();
  return !q.Eof();
}

// Lowers each forecast by the real payables of the same branch, cash account and month, in a
// single transaction: a failure at any forecast undoes them all. A forecast of 1000.00 facing
// payables of 300.00 and 250.00 is cut to 450.00; facing 1200.00 it is deleted, and the excess of
// 200.00 is not carried to another forecast.
void TAbatimentoPrevisoes::PAbatePrevisoes(TConexaoBanco* cn, const TPrevisaoFornecedor& pf, const QString& codEmpresa1,
                                           const QString& codEmpresa2, const QDate& dataIni, const QDate& dataFim)
{
  try {
    faIniciaTransacao(cn);
    // In key order, so which forecast of a month absorbs is always the same.
    QList<TFaPrevisao> previsoes;
    {
      // The query lives in its own block so that it is gone before the writes begin; the loop
      // works from the list.
      TConsulta q(cn);
      q.setSQL(kFaSqlPrevisoes + QStringLiteral(" ORDER BY CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC"));
      faParametrosPrevisoes(q, pf, codEmpresa1, codEmpresa2, dataIni, dataFim);
      for (q.Open(); !q.Eof(); q.Next())
        previsoes.append({faTexto(q, 0), faTexto(q, 1), faTexto(q, 2), faTexto(q, 3), faTexto(q, 4), faData(q, 5),
                          faValor(q, 6)});
    }
    // Works on a copy, so the hook may replace or clear itself while it runs.
    if (const auto apos = faAposLeitura()) apos();
    for (const TFaPrevisao& p : previsoes) {
      // The whole calendar month of the forecast's due date, even where it reaches outside the
      // requested period: 15/02/2024 gives 01/02/2024 to 29/02/2024.
      const QDate ini(p.Vencimento.year(), p.Vencimento.month(), 1);
      const QDate fim = ini.addMonths(1).addDays(-1);
      // The real payables of the branch, cash account and month not absorbed
      // yet (a payable without a mark is left out, as one already absorbed),
      // each marked by its key, so only what was summed is marked.
      struct TReal {
        QString CodEmpresa, TipoDocto, CodDocto, CodFornec;
        double Valor;
      };
      QList<TReal> reais;
      {
        TConsulta s(cn);
        // SIST_MANU needs the explicit IS NULL because a comparison with null is not true in SQL.
        // The forecast type is excluded so that forecasts cannot absorb one another.
        s.setSQL(QStringLiteral(
          "SELECT CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, VALORDOCTO FROM DOCUPAG WHERE CODEMPRESA = :CodEmpresa "
          "AND CONTACXA = :ContaCxa AND (SIST_MANU <> 'P' OR SIST_MANU IS NULL) AND TIPODOCTO <> :TipoDocto "
          "AND DT_VENCIMENTO BETWEEN :DataIni AND :DataFim AND ABATEUPREVISAO <> 'S' "
          "ORDER BY CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC"));
        s.ParamByName(QStringLiteral("CodEmpresa")).setAsString(p.CodEmpresa);
        s.ParamByName(QStringLiteral("ContaCxa")).setAsString(p.ContaCxa);
        s.ParamByName(QStringLiteral("TipoDocto")).setAsString(pf.TipoDocto);
        s.ParamByName(QStringLiteral("DataIni")).setAsDateTime(faDia(ini));
        s.ParamByName(QStringLiteral("DataFim")).setAsDateTime(faDia(fim));
        for (s.Open(); !s.Eof(); s.Next())
          reais.append({faTexto(s, 0), faTexto(s, 1), faTexto(s, 2), faTexto(s, 3), faValor(s, 4)});
      }
      // Summed in whole cents, which keeps the comparison with the forecast exact.
      qint64 total = 0;
      for (const TReal& r : reais) total += faCentavos(r.Valor);
      // With nothing to absorb, the forecast stays as it is and the payables read are left
      // unmarked, so a later run can still use them.
      if (total <= 0) continue;
      const qint64 valor = faCentavos(p.Valor);
      // Equality goes to the other branch: a forecast fully covered is deleted rather than left at
      // zero.
      if (valor > total) {
        const double novo = double(valor - total) / 100.0;
        TConsulta u(cn);
        // The old amount and state are part of the condition. If another user changed the forecast
        // since it was read, no row matches, RowsAffected is not 1 and the whole operation is
        // undone.
        u.setSQL(QStringLiteral("UPDATE DOCUPAG SET VALORDOCTO = :ValorDocto WHERE CODEMPRESA = :CodEmpresa "
                                "AND TIPODOCTO = :TipoDocto AND CODDOCTO = :CodDocto AND CODFORNEC = :CodFornec "
                                "AND VALORDOCTO = :Antigo AND SITUACAO = '1' AND SIST_MANU = 'P'"));
        u.ParamByName(QStringLiteral("ValorDocto")).setAsFloat(novo);
        u.ParamByName(QStringLiteral("Antigo")).setAsFloat(p.Valor);
        faChave(u, p);
        u.ExecSQL();
        if (u.RowsAffected() != 1) throw EErro(faPrevisaoAlterada(p));
        TConsulta m(cn);
        // The movement of type '1' takes the same new amount, keeping it in step with the
        // document.
        m.setSQL(QStringLiteral("UPDATE MOVIPAG SET VALORMOV = :ValorMov WHERE CODEMPRESA = :CodEmpresa "
                                "AND TIPODOCTO = :TipoDocto AND CODDOCTO = :CodDocto AND CODFORNEC = :CodFornec "
                                "AND TIPOMOV = '1'"));
        m.ParamByName(QStringLiteral("ValorMov")).setAsFloat(novo);
        faChave(m, p);
        m.ExecSQL();
      } else {
        TConsulta d(cn);
        // Guarded like the reduction above, so a forecast whose amount was changed in the meantime
        // is not deleted.
        d.setSQL(QStringLiteral("DELETE FROM DOCUPAG WHERE CODEMPRESA = :CodEmpresa AND TIPODOCTO = :TipoDocto "
                                "AND CODDOCTO = :CodDocto AND CODFORNEC = :CodFornec AND VALORDOCTO = :Antigo "
                                "AND SITUACAO = '1' AND SIST_MANU = 'P'"));
        d.ParamByName(QStringLiteral("Antigo")).setAsFloat(p.Valor);
        faChave(d, p);
        d.ExecSQL();
        if (d.RowsAffected() != 1) throw EErro(faPrevisaoAlterada(p));
        TConsulta m(cn);
        // Here all movements of the document go, not just type '1', since the document itself no
        // longer exists.
        m.setSQL(QStringLiteral("DELETE FROM MOVIPAG WHERE CODEMPRESA = :CodEmpresa AND TIPODOCTO = :TipoDocto "
                                "AND CODDOCTO = :CodDocto AND CODFORNEC = :CodFornec"));
        faChave(m, p);
        m.ExecSQL();
      }
      // Marking happens before the next forecast is handled. A second forecast for the same
      // branch, account and month therefore no longer finds these payables, and none is absorbed
      // twice.
      for (const TReal& r : reais) {
        TConsulta x(cn);
        // The mark is a condition too: if someone else marked the payable first, no row changes
        // and the error below stops the run.
        x.setSQL(QStringLiteral("UPDATE DOCUPAG SET ABATEUPREVISAO = 'S' WHERE CODEMPRESA = :CodEmpresa "
                                "AND TIPODOCTO = :TipoDocto AND CODDOCTO = :CodDocto AND CODFORNEC = :CodFornec "
                                "AND ABATEUPREVISAO <> 'S'"));
        x.ParamByName(QStringLiteral("CodEmpresa")).setAsString(r.CodEmpresa);
        x.ParamByName(QStringLiteral("TipoDocto")).setAsString(r.TipoDocto);
        x.ParamByName(QStringLiteral("CodDocto")).setAsString(r.CodDocto);
        x.ParamByName(QStringLiteral("CodFornec")).setAsString(r.CodFornec);
        x.ExecSQL();
        if (x.RowsAffected() != 1)
          throw EErro(QStringLiteral("O documento %1 %2 %3 foi alterado por outro usuário. Execute o relatório novamente.")
                        .arg(r.CodEmpresa, r.TipoDocto, r.CodDocto));
      }
    }
    // A single commit after the last forecast makes the result all or nothing.
    cn->confirmar();
  } catch (...) {
    // The text is taken before the rollback, while the exception is still the current one, and
    // goes out behind the fixed prefix.
    const QString causa = faMensagem(std::current_exception());
    faDesfaz(cn);
    throw EErro(kPrefixoErro + QLatin1Char('\r') + causa);
  }
}

// ---------------------------------------------------------------- rate

const QString kFaErroTaxa = QStringLiteral("Ocorreu o seguinte erro ao gravar a taxa de inadimplência:");

// Stores the rate in its own transaction. The UPDATE has no condition, so each row of PARAPAG
// receives it. Any failure is rethrown as EErro with the cause after the prefix.
void PGravaTaxaInadimplencia(TConexaoBanco* cn, double taxa)
{
  try {
    faIniciaTransacao(cn);
    TConsulta q(cn);
    q.setSQL(QStringLiteral("UPDATE PARAPAG SET TXINADIMPLENCIA = :TxInadimplencia"));
    q.ParamByName(QStringLiteral("TxInadimplencia")).setAsFloat(taxa);
    q.ExecSQL();
    cn->confirmar();
  } catch (...) {
    const QString causa = faMensagem(std::current_exception());
    faDesfaz(cn);
    throw EErro(kFaErroTaxa + QLatin1Char('\r') + causa);
  }
}

// ---------------------------------------------------------------- gathering

bool TColetaFluxoAnalitico::passo() { return !continuar || continuar(); }

// Each currency and due date is quoted once per run.
double TColetaFluxoAnalitico::converte(const QString& moeda, const QDate& vencimento, double valor)
{
  // A blank currency counts as local and is returned unchanged, without a quotation.
  const QString m = moeda.trimmed();
  if (m.isEmpty() || m == QLatin1String(kMoedaLocal)) return valor;
  // Keyed by currency and day, because the same currency has a different factor on another due
  // date.
  const QPair<QString, qint64> chave(m, vencimento.toJulianDay());
  auto it = m_fatores.constFind(chave);
  if (it == m_fatores.constEnd()) {
    const QString dia = faDataTexto(vencimento);
    ++m_quotacoesLidas;
    const double cotacao = FCotacaoMoeda(m, dia, m_cn);
    // The currency decides the direction. With a quotation of 5.00, 100.00 becomes 500.00 when it
    // multiplies ("M") and 20.00 when it divides. The cached factor already includes that choice.
    const double fator = FMultDivMoeda(m, m_cn) == QLatin1String("M") ? cotacao : 1.0 / cotacao;
    it = m_fatores.insert(chave, fator);
  }
  return valor * it.value();
}

QString TColetaFluxoAnalitico::FSqlReceber(bool contar) const
{
  // The count and the listing share the same FROM and WHERE, so the number always belongs to the
  // rows listed. Adding a column in the middle of the list shifts the positions read in receber.
  QString s = contar ? QStringLiteral("SELECT COUNT(DOCUREC.CODDOCTO) AS CONTADOR ")
                     : QStringLiteral(
                         "SELECT CLIENTE.NOME, DOCUREC.CODEMPRESA, DOCUREC.TIPODOCTO, DOCUREC.CODDOCTO, "
                         "DOCUREC.DT_VENCIMENTO, DOCUREC.CODMOEDA, DOCUREC.OBSERVACAO, "
                         "(COALESCE(DOCUREC.VALORDOCTO, 0) - COALESCE(DOCUREC.VALORDESC, 0) - COALESCE(DOCUREC.VALORPAGO, 0) "
                         "- COALESCE(DOCUREC.VALORDEVOL, 0)) AS MVALOR ");
  s += FSqlReceberOrigem();
  if (!contar) s += QStringLiteral(" ORDER BY DOCUREC.CODEMPRESA, DOCUREC.DT_VENCIMENTO");
  return s;
}

QString TColetaFluxoAnalitico::FSqlReceberOrigem() const
{
  // The portfolio is an inner join: a receivable without one is left out, as is one whose
  // CONSIDERAREC is 'N' or null.
  QString s = QStringLiteral("FROM DOCUREC INNER JOIN CARTEIR ON CARTEIR.CODCART = DOCUREC.CODCART "
                      "LEFT JOIN CLIENTE ON DOCUREC.CODCLIENTE = CLIENTE.CODCLIENTE "
                      "WHERE DOCUREC.CODEMPRESA BETWEEN :PCodEmpresa1 AND :PCodEmpresa2 "
                      "AND DOCUREC.DT_VENCIMENTO BETWEEN :PDataIni AND :PDataFim "
                      "AND DOCUREC.SITUACAO IN ('1', '3', '5') AND CARTEIR.CONSIDERAREC <> 'N'");
  // The class condition sits on the outer-joined customer, so with a class chosen, receivables
  // without a customer drop out; without one they stay.
  if (!m_filtro.CodClasCli.trimmed().isEmpty()) s += QStringLiteral(" AND CLIENTE.CODCLASCLI = :PCodClasCli");
  return s;
}

QString TColetaFluxoAnalitico::FSqlReceberAnteriorOrigem() const
{
  // The same rows as FSqlReceberOrigem: the portfolios (a handful) are
  // matched by a hash join instead of one index look-up per receivable, and
  // the customer is only joined when its class filters (its key is unique,
  // so the outer join neither drops nor repeats a receivable).
  const bool classe = !m_filtro.CodClasCli.trimmed().isEmpty();
  QString s = QStringLiteral("FROM DOCUREC INNER JOIN CARTEIR ON (CARTEIR.CODCART || '' = DOCUREC.CODCART || '') ");
  if (classe) s += QStringLiteral("LEFT JOIN CLIENTE ON DOCUREC.CODCLIENTE = CLIENTE.CODCLIENTE ");
  s += QStringLiteral("WHERE DOCUREC.CODEMPRESA BETWEEN :PCodEmpresa1 AND :PCodEmpresa2 "
                      "AND DOCUREC.DT_VENCIMENTO BETWEEN :PDataIni AND :PDataFim "
                      "AND DOCUREC.SITUACAO IN ('1', '3', '5') AND CARTEIR.CONSIDERAREC <> 'N'");
  if (classe) s += QStringLiteral(" AND CLIENTE.CODCLASCLI = :PCodClasCli");
  return s;
}

QString TColetaFluxoAnalitico::FSqlChequesRecebidos() const
{
  // The customer is an inner join here, so a cheque without a matching customer is not listed.
  // LANCADO counts as not posted when it is null or anything but 'S'.
  QString s = QStringLiteral(
    "SELECT PRETERC.CODEMPRESA, PRETERC.NUMCHEQUE, PRETERC.CODAGEN, PRETERC.CONTA, PRETERC.DT_ENTRADA, "
    "PRETERC.VLRCHEQUE, CLIENTE.NOME FROM PRETERC INNER JOIN CLIENTE ON CLIENTE.CODCLIENTE = PRETERC.CODCLIENTE "
    "WHERE PRETERC.CODEMPRESA BETWEEN :PEmpresa1 AND :PEmpresa2 AND PRETERC.DT_ENTRADA BETWEEN :PDataIni AND :PDataFim "
    "AND (PRETERC.LANCADO <> 'S' OR PRETERC.LANCADO IS NULL)");
  if (!m_filtro.CodClasCli.trimmed().isEmpty()) s += QStringLiteral(" AND CLIENTE.CODCLASCLI = :PCodClasCli");
  s += QStringLiteral(" ORDER BY PRETERC.DT_ENTRADA");
  return s;
}

namespace {

void faParametrosReceber(TConsulta& q, const TFiltroFluxoAnalitico& f, const QDate& di, const QDate& df)
{
  q.ParamByName(QStringLiteral("PCodEmpresa1")).setAsString(f.CodEmpresa1);
  q.ParamByName(QStringLiteral("PCodEmpresa2")).setAsString(f.CodEmpresa2);
  q.ParamByName(QStringLiteral("PDataIni")).setAsDateTime(faDia(di));
  q.ParamByName(QStringLiteral("PDataFim")).setAsDateTime(faDia(df));
  // Bound under the same condition that puts the parameter into the SQL. The two tests must change
  // together, or a parameter would be missing or unknown.
  if (!f.CodClasCli.trimmed().isEmpty()) q.ParamByName(QStringLiteral("PCodClasCli")).setAsString(f.CodClasCli.trimmed());
}

// No ORDER BY is needed: the lines are sorted after all sources have been read. The outer join
// keeps payables whose supplier is not found, with an empty name.
const QString kFaSqlPagar = QStringLiteral(
  "SELECT FORNECE.NOME, DOCUPAG.CODEMPRESA, DOCUPAG.TIPODOCTO, DOCUPAG.CODDOCTO, DOCUPAG.CODMOEDA, "
  "DOCUPAG.DT_VENCIMENTO, DOCUPAG.HISTORICO, "
  "(COALESCE(DOCUPAG.VALORDOCTO, 0) - COALESCE(DOCUPAG.VALORDESC, 0)) - COALESCE(DOCUPAG.VALORPAGO, 0) AS MVALOR "
  "FROM DOCUPAG LEFT JOIN FORNECE ON FORNECE.CODFORNEC = DOCUPAG.CODFORNEC "
  "WHERE DOCUPAG.CODEMPRESA BETWEEN :Empresa1 AND :Empresa2 AND DOCUPAG.DT_VENCIMENTO BETWEEN :DataIni AND :DataFim "
  "AND DOCUPAG.SITUACAO IN ('1', '3', '5')");

// The same payables summed per currency and due date.
const QString kFaSqlPagarAnterior = QStringLiteral(
  "SELECT DOCUPAG.CODMOEDA, DOCUPAG.DT_VENCIMENTO, "
  "SUM((COALESCE(DOCUPAG.VALORDOCTO, 0) - COALESCE(DOCUPAG.VALORDESC, 0)) - COALESCE(DOCUPAG.VALORPAGO, 0)) "
  "FROM DOCUPAG "
  "WHERE DOCUPAG.CODEMPRESA BETWEEN :Empresa1 AND :Empresa2 AND DOCUPAG.DT_VENCIMENTO BETWEEN :DataIni AND :DataFim "
  "AND DOCUPAG.SITUACAO IN ('1', '3', '5') GROUP BY DOCUPAG.CODMOEDA, DOCUPAG.DT_VENCIMENTO");

// Both payables statements use these four names, so one function serves the period and the time
// before it.
void faParametrosPagar(TConsulta& q, const TFiltroFluxoAnalitico& f, const QDate& di, const QDate& df)
{
  q.ParamByName(QStringLiteral("Empresa1")).setAsString(f.CodEmpresa1);
  q.ParamByName(QStringLiteral("Empresa2")).setAsString(f.CodEmpresa2);
  q.ParamByName(QStringLiteral("DataIni")).setAsDateTime(faDia(di));
  q.ParamByName(QStringLiteral("DataFim")).setAsDateTime(faDia(df));
}

} // namespace

int TColetaFluxoAnalitico::FContaReceber()
{
  TConsulta q(m_cn);
  q.setSQL(FSqlReceber(true));
  faParametrosReceber(q, m_filtro, m_filtro.DataIni, m_filtro.DataFim);
  q.Open();
  return q.Fields(0).AsInteger();
}

// Covers everything from 1900 up to the day before the period: a start of 10/03 sums up to 09/03,
// so no due date falls into both the opening balance and the listing.
void TColetaFluxoAnalitico::preparaAnteriorPagar(TConsulta& q) const
{
  q.setSomenteAvante(true);
  q.setSQL(kFaSqlPagarAnterior);
  faParametrosPagar(q, m_filtro, QDate(1900, 1, 1), m_filtro.DataIni.addDays(-1));
}

// The receivables' counterpart, returning currency, due date and sum in the same column order,
// which lets saldoAnterior read both alike. The class filter applies here as well.
void TColetaFluxoAnalitico::preparaAnteriorReceber(TConsulta& q) const
{
  q.setSomenteAvante(true);
  q.setSQL(QStringLiteral("SELECT DOCUREC.CODMOEDA, DOCUREC.DT_VENCIMENTO, SUM(COALESCE(DOCUREC.VALORDOCTO, 0) "
                          "- COALESCE(DOCUREC.VALORDESC, 0) - COALESCE(DOCUREC.VALORPAGO, 0) "
                          "- COALESCE(DOCUREC.VALORDEVOL, 0)) ") +
           FSqlReceberAnteriorOrigem() + QStringLiteral(" GROUP BY DOCUREC.CODMOEDA, DOCUREC.DT_VENCIMENTO"));
  faParametrosReceber(q, m_filtro, QDate(1900, 1, 1), m_filtro.DataIni.addDays(-1));
}

// The opening balances on their own, with queries prepared on the spot. FExecuta does not come
// through here: it passes queries it may have started reading ahead.
void TColetaFluxoAnalitico::PSaldoAnterior(TFluxoAnalitico& fluxo)
{
  TConsulta pagar(m_cn), receber(m_cn);
  preparaAnteriorPagar(pagar);
  preparaAnteriorReceber(receber);
  saldoAnterior(fluxo, pagar, receber);
}

// Expects both queries prepared but not consumed; it opens, reads and closes them. Values are
// converted per group at the group's due date, while cheques carry no currency and are summed
// directly by the database.
void TColetaFluxoAnalitico::saldoAnterior(TFluxoAnalitico& fluxo, TConsulta& anteriorPagar, TConsulta& anteriorReceber)
{
  fluxo.SaldoAntReceber = fluxo.SaldoAntPagar = fluxo.SaldoAntCheques = 0;
  const QDate di(1900, 1, 1);
  const QDate df = m_filtro.DataIni.addDays(-1);
  // Everything open before the period, summed per currency and due date
  // (each such sum converted at its date, as each document would be).
  {
    TConsulta& q = anteriorPagar;
    for (q.Open(); !q.Eof(); q.Next()) fluxo.SaldoAntPagar += converte(faTexto(q, 0), faData(q, 1), faValor(q, 2));
    q.Close();
  }
  {
    TConsulta& q = anteriorReceber;
    for (q.Open(); !q.Eof(); q.Next()) fluxo.SaldoAntReceber += converte(faTexto(q, 0), faData(q, 1), faValor(q, 2));
    q.Close();
  }
  {
    TConsulta q(m_cn);
    q.setSQL(QStringLiteral("SELECT SUM(VLRCHEQUE) AS SDANTERIORCH FROM PRETERC WHERE CODEMPRESA BETWEEN :EMPRESA1 "
                            "AND :EMPRESA2 AND DT_ENTRADA BETWEEN :DATAINI AND :DATAFIM "
                            "AND (LANCADO <> 'S' OR LANCADO IS NULL)"));
    q.ParamByName(QStringLiteral("EMPRESA1")).setAsString(m_filtro.CodEmpresa1);
    q.ParamByName(QStringLiteral("EMPRESA2")).setAsString(m_filtro.CodEmpresa2);
    q.ParamByName(QStringLiteral("DATAINI")).setAsDateTime(faDia(di));
    q.ParamByName(QStringLiteral("DATAFIM")).setAsDateTime(faDia(df));
    q.Open();
    fluxo.SaldoAntCheques = faValor(q, 0);
  }
}

double TColetaFluxoAnalitico::FSaldoCaixa(const QString& codEmpresa, const QDate& data)
{
  TConsulta q(m_cn);
  // The latest balance on or before the date: with balances of 01/03 and 05/03, asking for 04/03
  // gives the first. A branch with none by then counts as 0.
  q.setSQL(QStringLiteral("SELECT FIRST 1 SALDO FROM SALDOST WHERE CODEMPRESA = :CodEmpresa AND DATASALDO <= :DataMov "
                          "ORDER BY DATASALDO DESC"));
  q.ParamByName(QStringLiteral("CodEmpresa")).setAsString(codEmpresa);
  q.ParamByName(QStringLiteral("DataMov")).setAsDateTime(faDia(data));
  q.Open();
  return q.Eof() ? 0 : faValor(q, 0);
}

// Reads the accounts of two ranges, the requested branches and the fixed code "ZZ". The balances
// are not computed here; saldosBancarios fills them in later.
QList<TColetaFluxoAnalitico::TFaixaBancaria> TColetaFluxoAnalitico::contasBancarias()
{
  QList<TFaixaBancaria> faixas;
  for (const auto& faixa : {qMakePair(m_filtro.CodEmpresa1, m_filtro.CodEmpresa2), qMakePair(QStringLiteral("ZZ"), QStringLiteral("ZZ"))}) {
    TConsulta q(m_cn);
    q.setSQL(QStringLiteral("SELECT CODEMPRESA, CODBANCO, CODAGEN, CONTA FROM CONTAS WHERE CODEMPRESA BETWEEN "
                            ":CodEmpresaIni AND :CodEmpresaFim ORDER BY CODEMPRESA, CODBANCO, CODAGEN, CONTA"));
    q.ParamByName(QStringLiteral("CodEmpresaIni")).setAsString(faixa.first);
    q.ParamByName(QStringLiteral("CodEmpresaFim")).setAsString(faixa.second);
    TFaixaBancaria f;
    f.CodEmpresaIni = faixa.first;
    f.CodEmpresaFim = faixa.second;
    for (q.Open(); !q.Eof(); q.Next())
      f.Lidas.append({q.Fields(0).AsString().trimmed(), q.Fields(1).AsString().trimmed(), q.Fields(2).AsString().trimmed(),
                      q.Fields(3).AsString().trimmed()});
    f.Contas = int(f.Lidas.size());
    faixas.append(f);
  }
  return faixas;
}

// Tells whether saldosBancarios will have work to do, using the same two conditions: a valid
// movement date and at least one account. FExecuta uses the answer to decide what to read ahead.
bool TColetaFluxoAnalitico::somaBancaria(const QList<TFaixaBancaria>& faixas) const
{
  if (!m_dataMovimento.isValid()) return false;
  for (const TFaixaBancaria& f : faixas)
    if (f.Contas > 0) return true;
  return false;
}

void TColetaFluxoAnalitico::saldosBancarios(QList<TFaixaBancaria>& faixas)
{
  for (TFaixaBancaria& faixa : faixas) {
    // Without accounts or a movement date the range keeps its initial balance, and bancario skips
    // it under the same test.
    if (faixa.Contas == 0 || !m_dataMovimento.isValid()) continue;
    // Each account's balance up to the movement date (its reconciled
    // balance is not counted).
    const QString data = m_dataMovimento.toString(QStringLiteral("dd/MM/yyyy"));
    faixa.Saldo = 0;
    for (const TContaBancaria& c : std::as_const(faixa.Lidas)) {
      double saldo = 0;
      double conciliado = 0;
      // The last two arguments are filled in by the call, and only saldo is added.
      PSaldoContaBancaria(m_cn, c.CodEmpresa, c.CodBanco, c.CodAgen, c.Conta, data, QString(), saldo, conciliado);
      faixa.Saldo += saldo;
    }
  }
}

// The ranges as read by contasBancarias and saldosBancarios: a step per
// account, then the range's balance.
bool TColetaFluxoAnalitico::bancario(TFluxoAnalitico& fluxo, const QList<TFaixaBancaria>& faixas)
{
  // The balances are already known at this point; the loop replays one progress step per account,
  // which also gives the user a chance to stop. On a stop, the current range's balance has not
  // been added.
  for (const TFaixaBancaria& faixa : faixas) {
    for (int i = 0; i < faixa.Contas; ++i)
      if (!passo()) return false;
    if (faixa.Contas == 0 || !m_dataMovimento.isValid()) continue;
    fluxo.SaldoBancario += faixa.Saldo;
  }
  return true;
}

bool TColetaFluxoAnalitico::caixa(TFluxoAnalitico& fluxo)
{
  TConsulta q(m_cn);
  q.setSQL(QStringLiteral("SELECT CODEMPRESA FROM FILIAIS WHERE CODEMPRESA BETWEEN :CodEmpresa1 AND :CodEmpresa2 "
                          "ORDER BY CODEMPRESA"));
  q.ParamByName(QStringLiteral("CodEmpresa1")).setAsString(m_filtro.CodEmpresa1);
  q.ParamByName(QStringLiteral("CodEmpresa2")).setAsString(m_filtro.CodEmpresa2);
  QStringList filiais;
  // The branch list is read to its end before the balance queries start, one per branch.
  for (q.Open(); !q.Eof(); q.Next()) filiais << faTexto(q, 0);
  for (const QString& f : filiais) {
    if (!passo()) return false;
    // Taken at the end date of the period, not at its start.
    fluxo.SaldoCaixa += FSaldoCaixa(f, m_filtro.DataFim);
  }
  return true;
}

void TColetaFluxoAnalitico::preparaReceber(TConsulta& q) const
{
  // With a gauge the rows are all read on opening: their number is its
  // maximum; without one each row becomes its line as it comes.
  q.setSomenteAvante(!aoIniciarFonte);
  q.setSQL(FSqlReceber(false));
  faParametrosReceber(q, m_filtro, m_filtro.DataIni, m_filtro.DataFim);
}

// Turns each receivable into a "C" line. Returns false as soon as a step asks to stop, keeping the
// lines made so far.
bool TColetaFluxoAnalitico::receber(TFluxoAnalitico& fluxo, TConsulta& q)
{
  q.Open();
  // The row count is reliable here because preparaReceber turns forward-only reading off whenever
  // a gauge is connected.
  if (aoIniciarFonte) aoIniciarFonte(q.RecordCount(), 0);
  for (; !q.Eof(); q.Next()) {
    if (!passo()) return false;
    TLinhaFluxo l;
    l.Data = faData(q, 4);
    l.CliFor = QStringLiteral("C");
    l.CodEmpresa = faTexto(q, 1).left(2);
    l.Nome = faTexto(q, 0).left(60);
    l.TipoDocto = faTexto(q, 2).left(2);
    l.CodDocto = faTexto(q, 3).left(15);
    l.Historico = faTexto(q, 6).left(60);
    const double a = converte(faTexto(q, 5), l.Data, faValor(q, 7));
    // The default rate is taken off after conversion: with a rate of 10, a converted 200.00 is
    // listed as 180.00. A rate of zero or less changes nothing.
    const double d = m_filtro.Taxa > 0 ? m_filtro.Taxa / 100.0 * a : 0;
    l.VlReceber = a - d;
    fluxo.Linhas.append(l);
  }
  return true;
}

void TColetaFluxoAnalitico::preparaPagar(TConsulta& q) const
{
  q.setSomenteAvante(true); // each row becomes its line as it comes
  q.setSQL(kFaSqlPagar);
  faParametrosPagar(q, m_filtro, m_filtro.DataIni, m_filtro.DataFim);
}

// The payables' version of receber: "F" lines, the amount in VlPagar, and no default rate.
bool TColetaFluxoAnalitico::pagar(TFluxoAnalitico& fluxo, TConsulta& q)
{
  q.Open();
  // The query is forward-only, so no row count can be given and 0 is passed.
  if (aoIniciarFonte) aoIniciarFonte(0, 12);
  for (; !q.Eof(); q.Next()) {
    if (!passo()) return false;
    TLinhaFluxo l;
    l.Data = faData(q, 5);
    l.CliFor = QStringLiteral("F");
    l.CodEmpresa = faTexto(q, 1).left(2);
    l.Nome = faTexto(q, 0).left(60);
    l.TipoDocto = faTexto(q, 2).left(2);
    l.CodDocto = faTexto(q, 3).left(15);
    l.Historico = faTexto(q, 6).left(60);
    l.VlPagar = converte(faTexto(q, 4), l.Data, faValor(q, 7));
    fluxo.Linhas.append(l);
  }
  return true;
}

void TColetaFluxoAnalitico::preparaChequesRecebidos(TConsulta& q) const
{
  q.setSomenteAvante(true);
  q.setSQL(FSqlChequesRecebidos());
  q.ParamByName(QStringLiteral("PEmpresa1")).setAsString(m_filtro.CodEmpresa1);
  q.ParamByName(QStringLiteral("PEmpresa2")).setAsString(m_filtro.CodEmpresa2);
  q.ParamByName(QStringLiteral("PDataIni")).setAsDateTime(faDia(m_filtro.DataIni));
  q.ParamByName(QStringLiteral("PDataFim")).setAsDateTime(faDia(m_filtro.DataFim));
  if (!m_filtro.CodClasCli.trimmed().isEmpty())
    q.ParamByName(QStringLiteral("PCodClasCli")).setAsString(m_filtro.CodClasCli.trimmed());
}

// Received cheques become "C" lines in the cheque block. Their amount is taken as stored, with
// neither conversion nor default rate.
bool TColetaFluxoAnalitico::chequesRecebidos(TFluxoAnalitico& fluxo, TConsulta& q)
{
  q.Open();
  if (aoIniciarFonte) aoIniciarFonte(0, 25);
  for (; !q.Eof(); q.Next()) {
    if (!passo()) return false;
    TLinhaFluxo l;
    l.Data = faData(q, 4);
    // Puts the line after the day's documents when sorted and makes the walk treat it as a cheque.
    l.DocCheque = 1;
    l.CliFor = QStringLiteral("C");
    l.CodEmpresa = faTexto(q, 0).left(2);
    l.Nome = faTexto(q, 6).left(60);
    l.TipoDocto = QStringLiteral("CH");
    l.CodDocto = faCodigoCheque(faTexto(q, 1), faTexto(q, 2), faTexto(q, 3));
    l.VlReceber = faValor(q, 5);
    fluxo.Linhas.append(l);
  }
  return true;
}

void TColetaFluxoAnalitico::preparaChequesEmitidos(TConsulta& q) const
{
  q.setSomenteAvante(true);
  // Issued cheques of "ZZ" are added to those of the requested branches, the same extra code
  // contasBancarias uses. The supplier is an inner join, so a cheque without one is left out.
  q.setSQL(QStringLiteral(
    "SELECT PREDATA.CODEMPRESA, PREDATA.NUMCHEQUE, PREDATA.CODAGEN, PREDATA.CONTA, PREDATA.DT_ENTRADA, "
    "PREDATA.VLRCHEQUE, FORNECE.NOME FROM PREDATA INNER JOIN FORNECE ON FORNECE.CODFORNEC = PREDATA.CODFORNEC "
    "WHERE (PREDATA.CODEMPRESA BETWEEN :PCodEmpresa1 AND :PCodEmpresa2 OR PREDATA.CODEMPRESA = 'ZZ') "
    "AND PREDATA.DT_ENTRADA BETWEEN :PDataIni AND :PDataFim AND (PREDATA.LANCADO = 'N' OR PREDATA.LANCADO IS NULL)"));
  q.ParamByName(QStringLiteral("PCodEmpresa1")).setAsString(m_filtro.CodEmpresa1);
  q.ParamByName(QStringLiteral("PCodEmpresa2")).setAsString(m_filtro.CodEmpresa2);
  q.ParamByName(QStringLiteral("PDataIni")).setAsDateTime(faDia(m_filtro.DataIni));
  q.ParamByName(QStringLiteral("PDataFim")).setAsDateTime(faDia(m_filtro.DataFim));
}

// Issued cheques become "F" lines in the cheque block; the document type is not set for them.
bool TColetaFluxoAnalitico::chequesEmitidos(TFluxoAnalitico& fluxo, TConsulta& q)
{
  q.Open();
  if (aoIniciarFonte) aoIniciarFonte(0, 37);
  for (; !q.Eof(); q.Next()) {
    if (!passo()) return false;
    TLinhaFluxo l;
    l.Data = faData(q, 4);
    l.DocCheque = 1;
    l.CliFor = QStringLiteral("F");
    l.CodEmpresa = faTexto(q, 0).left(2);
    l.Nome = faTexto(q, 6).left(60);
    l.CodDocto = faCodigoCheque(faTexto(q, 1), faTexto(q, 2), faTexto(q, 3));
    l.VlPagar = faValor(q, 5);
    fluxo.Linhas.append(l);
  }
  return true;
}

// Runs the whole gathering and returns false if the user stopped it. The result and the quotation
// cache are emptied first, so quotations are read afresh for each run.
bool TColetaFluxoAnalitico::FExecuta(TFluxoAnalitico& fluxo)
{
  fluxo.PLimpa();
  m_fatores.clear();
  m_quotacoesLidas = 0;
  // Also sorts on an interrupted run, so that partial lines still meet the order the walk depends
  // on.
  const auto fim = [&](bool ok) {
    POrdenaFluxo(fluxo.Linhas);
    return ok;
  };
  // The later sources are read ahead on a second attachment while this
  // thread reads the earlier ones itself; every row still becomes its line
  // here, in the same order. Declared before the queries it serves.
  TLeiturasAntecipadas adiante(m_cn);
  // Locals are destroyed in reverse order, so the queries go before the reader that may still be
  // serving them.
  TConsulta anteriorPagar(m_cn), anteriorReceber(m_cn), qReceber(m_cn), qPagar(m_cn), qRecebidos(m_cn),
    qEmitidos(m_cn);
  // The bank balances are read here first, whatever comes before them; the
  // payables before the period too, while the receivables before it are
  // read ahead.
  QList<TFaixaBancaria> faixas;
  if (m_filtro.ConsSaldoBan) faixas = contasBancarias();
  // True when the bank balances will occupy this thread first; only then is it worthwhile to read
  // the receivables ahead as well.
  const bool bancoPrimeiro = m_filtro.ConsSaldoBan && somaBancaria(faixas);
  if (m_filtro.ConsSaldoAnt) {
    preparaAnteriorPagar(anteriorPagar);
    preparaAnteriorReceber(anteriorReceber);
    adiante.PAntecipa(anteriorReceber);
  }
  // With receivables switched off their query is never prepared, so nothing below may open it.
  if (!m_filtro.NaoListarReceber) preparaReceber(qReceber);
  preparaPagar(qPagar);
  preparaChequesRecebidos(qRecebidos);
  preparaChequesEmitidos(qEmitidos);
  // The receivables are read here unless the bank balances keep this thread
  // busy first (with a gauge always here, all of them on opening, to count
  // them); without them, the payables are read here.
  if (!m_filtro.NaoListarReceber) {
    if (bancoPrimeiro && !aoIniciarFonte) adiante.PAntecipa(qReceber);
    adiante.PAntecipa(qPagar);
  }
  adiante.PAntecipa(qRecebidos);
  adiante.PAntecipa(qEmitidos);
  // Computed while the other attachment is already reading; the progress steps for these accounts
  // come later, in bancario.
  if (bancoPrimeiro) saldosBancarios(faixas);

  if (m_filtro.ConsSaldoAnt) saldoAnterior(fluxo, anteriorPagar, anteriorReceber);
  // From here on the sources are consumed in a fixed order, each ending the run if its step asks
  // to stop. The opening balances above have no such step.
  if (m_filtro.ConsSaldoBan && !bancario(fluxo, faixas)) return fim(false);
  if (m_filtro.ConsSaldoCxa && !caixa(fluxo)) return fim(false);
  if (!m_filtro.NaoListarReceber && !receber(fluxo, qReceber)) return fim(false);
  if (!pagar(fluxo, qPagar)) return fim(false);
  if (!chequesRecebidos(fluxo, qRecebidos)) return fim(false);
  if (!chequesEmitidos(fluxo, qEmitidos)) return fim(false);
  return fim(true);
}

// ---------------------------------------------------------------- the walk

const QString TSaidaFluxoAnalitico::kInterrompido = QStringLiteral("**** RELATORIO INTERROMPIDO PELO USUARIO ****");
const QString TSaidaFluxoAnalitico::kObservacao =
  QStringLiteral("*** OBSERVACAO IMPORTANTE *** TITULOS DESCONTADOS/NEGOCIADOS NAO APARECEM NESTE RELATORIO");

// Uses the Brazilian locale whatever the system's, so a rate of 2.5 reads "2,50".
QString TSaidaFluxoAnalitico::FNotaTaxa(double taxa)
{
  const QLocale br(QLocale::Portuguese, QLocale::Brazil);
  return QStringLiteral("UTILIZADO PERCENTUAL DE ") + br.toString(taxa, 'f', 2) +
         QStringLiteral("% DE INADIMPLENCIA PARA CALCULO DO VALOR DO CONTAS A RECEBER");
}

// Formats a date once for a run of lines of the same day. The reference points at a member that
// the next call with another day overwrites, so it must be used at once or copied.
const QString& TSaidaFluxoAnalitico::dataTexto(const QDate& dia)
{
  if (dia != m_diaTexto) {
    m_diaTexto = dia;
    m_textoDia = faDataTexto(dia);
  }
  return m_textoDia;
}

bool TSaidaFluxoAnalitico::FExecuta()
{
  // All sums start from zero, so the same object can walk again.
  SaldoAcumulado = SubReceber = SubPagar = DiaReceber = DiaPagar = TotReceber = TotPagar = 0;
  const TFluxoAnalitico& x = m_fluxo;
  if (m_f.ConsSaldoAnt) {
    // The running balance is raised before abertura is called, because the output writes it on
    // that same row. With 1000.00 to receive, 400.00 to pay and 50.00 in cheques, the rows show
    // 600.00 and then 650.00.
    SaldoAcumulado += x.SaldoAntReceber - x.SaldoAntPagar;
    abertura(AntPagarReceber, x.SaldoAntReceber, x.SaldoAntPagar, x.SaldoAntReceber - x.SaldoAntPagar);
    // The earlier cheques count only when both the opening balance and the received cheques are
    // asked for.
    if (m_f.ConsPreData) {
      SaldoAcumulado += x.SaldoAntCheques;
      abertura(AntCheques, x.SaldoAntCheques, 0, x.SaldoAntCheques);
    }
  }
  if (m_f.ConsSaldoBan) {
    SaldoAcumulado += x.SaldoBancario;
    abertura(Bancario, 0, 0, x.SaldoBancario);
  }
  if (m_f.ConsSaldoCxa) {
    SaldoAcumulado += x.SaldoCaixa;
    abertura(Caixa, 0, 0, x.SaldoCaixa);
    abertura(Acumulado, 0, 0, 0);
  }
  fimAbertura();
  // The running balance is left out of this reset: it carries the opening balances into the first
  // line.
  SubReceber = SubPagar = DiaReceber = DiaPagar = TotReceber = TotPagar = 0;

  const QList<TLinhaFluxo>& ls = x.Linhas;
  qsizetype i = 0;
  // Three nested loops: day, block within the day (documents or cheques), line within the block.
  // Each inner loop repeats the outer conditions, so it ends on a new day as well as at the end of
  // the list.
  while (i < ls.size()) {
    const QDate dia = ls.at(i).Data;
    DiaReceber = DiaPagar = 0;
    while (i < ls.size() && ls.at(i).Data == dia) {
      const int bloco = ls.at(i).DocCheque;
      SubReceber = SubPagar = 0;
      while (i < ls.size() && ls.at(i).Data == dia && ls.at(i).DocCheque == bloco) {
        if (aoAvancar) aoAvancar();
        // Asked before the line is counted or written, so a stopped report contains only complete
        // lines. Without a confirmation function the request is final.
        if (abortoPedido && abortoPedido()) {
          if (!confirmaAborto || confirmaAborto()) {
            interrompido();
            return false;
          }
          // A refused stop clears the request; otherwise the next line would ask again.
          if (limpaPedido) limpaPedido();
        }
        const TLinhaFluxo& l = ls.at(i);
        const bool receber = l.CliFor == QLatin1String("C");
        // Received cheques are still gathered when receivables are switched off. They are passed
        // on unwritten and count in no sum, though the output may still react to the call.
        if (receber && m_f.NaoListarReceber) {
          linha(l, false);
        } else if (l.DocCheque == 0) {
          if (receber) SubReceber += l.VlReceber;
          else SubPagar += l.VlPagar;
          // One of the two amounts is zero on each gathered line, so this adds a receivable or
          // takes off a payable.
          SaldoAcumulado += l.VlReceber - l.VlPagar;
          linha(l, true);
        } else {
          // Received and issued cheques each have their own switch for counting. Whether they are
          // shown is a separate choice, so a listed cheque may leave the running balance
          // unchanged.
          if (receber && m_f.ConsPreData) {
            SubReceber += l.VlReceber;
            SaldoAcumulado += l.VlReceber;
          } else if (!receber && m_f.ChPreData) {
            SubPagar += l.VlPagar;
            SaldoAcumulado -= l.VlPagar;
          }
          linha(l, m_f.VisuCheques);
        }
        ++i;
      }
      // A block whose sums are none above zero has no subtotal and reaches
      // neither the day nor the report totals (its rows still moved the
      // running balance).
      const bool comSoma = SubReceber > 0 || SubPagar > 0;
      if (comSoma) {
        DiaReceber += SubReceber;
        DiaPagar += SubPagar;
      }
      // Called for each block, even one without a subtotal, and followed by fimBloco; the flag
      // tells the output whether to write.
      subtotal(dia, bloco == 1, comSoma);
      fimBloco();
    }
    TotReceber += DiaReceber;
    TotPagar += DiaPagar;
    totalDia(dia, TotReceber > 0 || TotPagar > 0);
  }
  // Also reached with no lines at all, so the report then holds the opening rows and the closing
  // totals. A stopped run ends through interrompido instead.
  totalGeral();
  return true;
}

// ---------------------------------------------------------------- printout

void TImpressaoFluxoAnalitico::PCabecalho(TPrintFast* motor, const QString& dataIni, const QString& dataFim,
                                          const QString& empresa1, const QString& empresa2, const QString& classe)
{
  THeaderData& h = motor->HeaderData;
  // Clears headings left by a previous report, so the optional fourth title does not survive from
  // a run with a class to one without.
  h = THeaderData();
  motor->PageHeader = true;
  h.Title1 = QStringLiteral("RELATORIO DE FLUXO DE CAIXA ANALITICO");
  h.Left2 = NomeFilialAtual;
  h.Left3 = TituloSistema;
  h.Right2 = QStringLiteral("Usuário: ") + UsuarioAtual;
  h.Title2 = QStringLiteral("PERIODO: ") + dataIni + QStringLiteral(" a ") + dataFim;
  h.Title3 = QStringLiteral("FILIAIS: ") + empresa1 + QStringLiteral(" a ") + empresa2;
  if (!classe.trimmed().isEmpty()) h.Title4 = QStringLiteral("STATUS:  ") + classe;
  h.ColHeader1 = QStringLiteral("Ct.a receber,110;Ct.a pagar,124");
  // Each entry is a heading and its column, and the columns must follow the ones used when writing
  // the lines. "Saldo" starts at 142 so that it ends where an 11-character amount placed at 136
  // ends.
  h.ColHeader2 = QStringLiteral("Data.,000;Descricao,011;Histórico,044;Emp,085;TD,089;Documento,093;/Ch.recebido,110;"
                                "/Ch.emitido,124;Saldo,142;Saldo Acum.,150");
  motor->PageWidth = kLargura;
}

void TImpressaoFluxoAnalitico::texto(const QString& t, int coluna, bool fim) { m_motor->PrintText({}, t, coluna, fim); }

void TImpressaoFluxoAnalitico::valor(double v, int coluna, bool fim)
{
  // Padding to 11 characters aligns the cents: an amount at column 110 fills 110 to 120. A longer
  // amount is not cut.
  texto(m_motor->FormatNumber(kFaMascara, v).rightJustified(11), coluna, fim);
}

void TImpressaoFluxoAnalitico::abertura(TAbertura tipo, double receber, double pagar, double liquido)
{
  // Each case writes its label and amounts without ending the line; the running balance after the
  // switch is common to them all and ends it.
  switch (tipo) {
  case AntPagarReceber:
    texto(QStringLiteral("SALDO ANTERIOR (PAGAR E RECEBER) >>>>>>"), 0, false);
    valor(receber, 110);
    valor(pagar, 124);
    valor(liquido, 136);
    break;
  case AntCheques:
    texto(QStringLiteral("SALDO ANTERIOR (CH. PRE A RECEBER) >>>>"), 0, false);
    valor(receber, 110);
    valor(liquido, 136);
    break;
  case Bancario:
    texto(QStringLiteral("SALDO BANCARIO >>>>>>>>>>>>>>>>>>>>>>>>"), 0, false);
    valor(liquido, 134);
    break;
  case Caixa:
    texto(QStringLiteral("SALDO DO CAIXA >>>>>>>>>>>>>>>>>>>>>>>>"), 0, false);
    valor(liquido, 136);
    break;
  case Acumulado:
    texto(QStringLiteral("SALDO ACUMULADO ") + QString(131, QLatin1Char('-')), 0, false);
    break;
  }
  valor(SaldoAcumulado, 149, true);
}

// A blank line between the opening balances and the flow.
void TImpressaoFluxoAnalitico::fimAbertura() { texto(QString(), 0, true); }

void TImpressaoFluxoAnalitico::linha(const TLinhaFluxo& l, bool escrever)
{
  // A line not to be written leaves no trace on paper, whereas the spreadsheet still moves one row
  // down.
  if (!escrever) return;
  texto(dataTexto(l.Data), 0, false);
  // The cuts keep each text clear of the next column: 30 characters from 11 end at 40, and 40 from
  // 44 end at 83.
  texto(l.Nome.left(30), 11, false);
  texto(l.Historico.left(40), 44, false);
  texto(l.CodEmpresa, 85, false);
  texto(l.TipoDocto, 89, false);
  texto(l.CodDocto.left(15), 93, false);
  if (l.CliFor == QLatin1String("C")) valor(l.VlReceber, 110);
  else valor(l.VlPagar, 124);
  valor(SaldoAcumulado, 149, true);
}

void TImpressaoFluxoAnalitico::subtotal(const QDate& dia, bool cheques, bool escrever)
{
  if (!escrever) return;
  // The dashes differ in number so that both labels have the same width: 21 + 10 + 1 + 77 and 24 +
  // 10 + 1 + 74 both make 109, ending just before the first amount at column 110.
  texto(cheques ? QStringLiteral("SUBTOTAL CHEQUES DIA ") + dataTexto(dia) + QLatin1Char(' ') + QString(77, QLatin1Char('-'))
                : QStringLiteral("SUBTOTAL DOCUMENTOS DIA ") + dataTexto(dia) + QLatin1Char(' ') +
                    QString(74, QLatin1Char('-')),
        0, false);
  // Columns that do not apply are left blank, and the others keep their places.
  if (colunaReceber()) valor(SubReceber, 110);
  valor(SubPagar, 124);
  if (colunaLiquida()) valor(SubReceber - SubPagar, 136);
  valor(SaldoAcumulado, 149, true);
  texto(QString(), 0, true);
}

void TImpressaoFluxoAnalitico::totalDia(const QDate& dia, bool escrever)
{
  if (!escrever) return;
  // 10 + 10 + 1 + 88 gives the same 109 characters as the subtotal labels.
  texto(QStringLiteral("TOTAL DIA ") + dataTexto(dia) + QLatin1Char(' ') + QString(88, QLatin1Char('-')), 0, false);
  if (colunaReceber()) valor(DiaReceber, 110);
  valor(DiaPagar, 124);
  if (colunaLiquida()) valor(DiaReceber - DiaPagar, 136);
  valor(SaldoAcumulado, 149, true);
  texto(QString(), 0, true);
}

void TImpressaoFluxoAnalitico::totalGeral()
{
  const QString igual(kLargura, QLatin1Char('='));
  texto(igual, 0, true);
  // The last amount written must end the line, so the flag moves to the payables when there is no
  // receivables column, and no net value is shown then.
  if (colunaReceber()) {
    valor(TotReceber, 110);
    valor(TotPagar, 124);
    valor(TotReceber - TotPagar, 136, true);
  } else {
    valor(TotPagar, 124, true);
  }
  texto(igual, 0, true);
  texto(kObservacao, 0, true);
  if (m_f.Taxa > 0) texto(FNotaTaxa(m_f.Taxa), 0, true);
  // Ends the print job; nothing can be added to the report after the totals.
  m_motor->EndDoc();
}

void TImpressaoFluxoAnalitico::interrompido()
{
  // The notice takes the place of the totals, and the document is still ended so that the engine
  // is not left with an open job.
  texto(kInterrompido, 0, true);
  m_motor->EndDoc();
}

// ---------------------------------------------------------------- spreadsheet

namespace {

// The base look of the cells, Arial 8. It returns a fresh copy that callers may change, as the
// title and the grand total do.
TFormatoCelula faArial(TFormatoCelula::TAlinhamento a = TFormatoCelula::Geral, const QString& numero = {})
{
  TFormatoCelula f;
  f.Fonte = QStringLiteral("Arial");
  f.Tamanho = 8;
  f.Alinhamento = a;
  f.FormatoNumero = numero;
  return f;
}


} // namespace

void TPlanilhaFluxoAnalitico::PCabecalho(const QDateTime& agora)
{
  m_p->PTexto(QStringLiteral("A1"), agora.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")), faArial());
  TFormatoCelula titulo = faArial(TFormatoCelula::Centro);
  titulo.Tamanho = 10;
  titulo.Negrito = true;
  m_p->PTexto(QStringLiteral("E1"), QStringLiteral("FLUXO DE CAIXA ANALITICO"), titulo);
  m_p->PTexto(QStringLiteral("A2"), NomeFilialAtual, faArial());
  m_p->PTexto(QStringLiteral("A3"), TituloSistema, faArial());
  // G and H are columns 7 and 8: the document headings in row 5 stand above the cheque headings in
  // row 6, since both kinds share those amount columns.
  m_p->PTexto(QStringLiteral("G5"), QStringLiteral("Ct.a receber"), faArial());
  m_p->PTexto(QStringLiteral("H5"), QStringLiteral("Ct.a pagar"), faArial());
  const char* cab[] = {"Data", "Descricão", "Histórico", "Empresa", "Tipo Doct", "Dcoumento", "/Ch.Recebido",
                       "/Ch.Emitido", "Saldo", "Saldo Acum."};
  for (int c = 0; c < 10; ++c) m_p->PTexto(6, c + 1, QString::fromUtf8(cab[c]), faArial());
}

// Amounts go to fixed columns: 7 to receive, 8 to pay, 9 net, 10 running balance. The row counter
// moves on once per call, after the whole row is written.
void TPlanilhaFluxoAnalitico::abertura(TAbertura tipo, double receber, double pagar, double liquido)
{
  const TFormatoCelula v = faArial(TFormatoCelula::Direita, kFaFormatoPlanilha);
  QString rotulo;
  switch (tipo) {
  case AntPagarReceber:
    rotulo = QStringLiteral("SALDO ANTERIOR (PAGAR E RECEBER) >>>>>>");
    m_p->PNumero(LinhaExcel, 7, receber, v);
    m_p->PNumero(LinhaExcel, 8, pagar, v);
    m_p->PNumero(LinhaExcel, 9, liquido, v);
    break;
  case AntCheques:
    rotulo = QStringLiteral("SALDO ANTERIOR (CH. PRE A RECEBER) >>>>>>");
    m_p->PNumero(LinhaExcel, 7, receber, v);
    m_p->PNumero(LinhaExcel, 9, liquido, v);
    break;
  case Bancario:
    rotulo = QStringLiteral("SALDO BANCARIO >>>>>>>>>>>>>>>>>>>>>>>>");
    m_p->PNumero(LinhaExcel, 9, liquido, v);
    break;
  case Caixa:
    rotulo = QStringLiteral("SALDO DO CAIXA >>>>>>>>>>>>>>>>>>>>>>>>");
    m_p->PNumero(LinhaExcel, 9, liquido, v);
    break;
  case Acumulado:
    rotulo = QStringLiteral("SALDO ACUMULADO ") + QString(115, QLatin1Char('-'));
    break;
  }
  m_p->PTexto(LinhaExcel, 1, rotulo, faArial());
  m_p->PNumero(LinhaExcel, 10, SaldoAcumulado, v);
  ++LinhaExcel;
}

// Leaves an empty row between the opening balances and the flow.
void TPlanilhaFluxoAnalitico::fimAbertura() { ++LinhaExcel; }

void TPlanilhaFluxoAnalitico::linha(const TLinhaFluxo& l, bool escrever)
{
  if (escrever) {
    // The looks of a flow row, built once.
    static const TFormatoCelula e = faArial(TFormatoCelula::Esquerda);
    static const TFormatoCelula v = faArial(TFormatoCelula::Direita, kFaFormatoPlanilha);
    // "@" is the spreadsheet's text format: it keeps a document code such as "000123" from being
    // taken for a number and losing its zeros.
    static const TFormatoCelula t = faArial(TFormatoCelula::Esquerda, QStringLiteral("@"));
    m_p->PTexto(LinhaExcel, 1, dataTexto(l.Data), l.DocCheque == 0 ? t : e);
    m_p->PTexto(LinhaExcel, 2, l.Nome, e);
    m_p->PTexto(LinhaExcel, 3, l.Historico, e);
    m_p->PTexto(LinhaExcel, 4, l.CodEmpresa, e);
    m_p->PTexto(LinhaExcel, 5, l.TipoDocto, e);
    m_p->PTexto(LinhaExcel, 6, l.CodDocto, t);
    // Just one of the two amount cells is written; the other stays empty rather than showing zero.
    if (l.CliFor == QLatin1String("C")) m_p->PNumero(LinhaExcel, 7, l.VlReceber, v);
    else m_p->PNumero(LinhaExcel, 8, l.VlPagar, v);
    m_p->PNumero(LinhaExcel, 10, SaldoAcumulado, v);
  }
  // Moves on even for a line that is not written, so hidden lines leave empty rows.
  ++LinhaExcel;
}

// Does not move the row itself: fimBloco does that for each block, with or without a subtotal.
void TPlanilhaFluxoAnalitico::subtotal(const QDate& dia, bool cheques, bool escrever)
{
  if (!escrever) return;
  const TFormatoCelula v = faArial(TFormatoCelula::Direita, kFaFormatoPlanilha);
  m_p->PTexto(LinhaExcel, 1,
              (cheques ? QStringLiteral("SUBTOTAL CHEQUES DIA ") : QStringLiteral("SUBTOTAL DOCUMENTOS DIA ")) +
                dataTexto(dia) + QLatin1Char(' ') + QString(42, QLatin1Char('-')),
              faArial());
  if (colunaReceber()) m_p->PNumero(LinhaExcel, 7, SubReceber, v);
  m_p->PNumero(LinhaExcel, 8, SubPagar, v);
  if (colunaLiquida()) m_p->PNumero(LinhaExcel, 9, SubReceber - SubPagar, v);
  m_p->PNumero(LinhaExcel, 10, SaldoAcumulado, v);
}

void TPlanilhaFluxoAnalitico::fimBloco() { ++LinhaExcel; }

void TPlanilhaFluxoAnalitico::totalDia(const QDate& dia, bool escrever)
{
  if (escrever) {
    const TFormatoCelula v = faArial(TFormatoCelula::Direita, kFaFormatoPlanilha);
    m_p->PTexto(LinhaExcel, 1,
                QStringLiteral("TOTAL DIA ") + dataTexto(dia) + QLatin1Char(' ') + QString(66, QLatin1Char('-')),
                faArial(TFormatoCelula::Esquerda));
    if (colunaReceber()) m_p->PNumero(LinhaExcel, 7, DiaReceber, v);
    m_p->PNumero(LinhaExcel, 8, DiaPagar, v);
    if (colunaLiquida()) m_p->PNumero(LinhaExcel, 9, DiaReceber - DiaPagar, v);
    m_p->PNumero(LinhaExcel, 10, SaldoAcumulado, v);
  }
  // Outside the condition, so the row moves by two after each day whether or not the total was
  // written; after a written total this leaves one empty row.
  LinhaExcel += 2;
}

void TPlanilhaFluxoAnalitico::totalGeral()
{
  TFormatoCelula t = faArial();
  t.Tamanho = 10;
  t.Negrito = t.Italico = true;
  // Copied from the label's look, so it shares the size, bold and italic and differs in alignment
  // and number format.
  TFormatoCelula v = t;
  v.Alinhamento = TFormatoCelula::Direita;
  v.FormatoNumero = kFaFormatoPlanilha;
  m_p->PTexto(LinhaExcel, 1, QStringLiteral("TOTAL RELATÓRIO ") + QString(88, QLatin1Char('-')), t);
  if (colunaReceber()) m_p->PNumero(LinhaExcel, 7, TotReceber, v);
  m_p->PNumero(LinhaExcel, 8, TotPagar, v);
  m_p->PNumero(LinhaExcel, 9, TotReceber - TotPagar, v);
  LinhaExcel += 2;
  m_p->PTexto(LinhaExcel, 1, kObservacao);
  // The note on the rate appears only when a rate reduced the receivables, two rows below the
  // fixed remark.
  if (m_f.Taxa > 0) {
    LinhaExcel += 2;
    m_p->PTexto(LinhaExcel, 1, FNotaTaxa(m_f.Taxa));
  }
}

// Written at the current row, where the next line would have gone; rows already filled stay in the
// sheet.
void TPlanilhaFluxoAnalitico::interrompido() { m_p->PTexto(LinhaExcel, 1, kInterrompido); }
