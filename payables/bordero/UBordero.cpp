/*
 * Gathers open payables documents into borderôs, issues, reissues and cancels them, issues one
 * cheque per borderô and lays out the printed texts. Reads fill candidates, FAgrupa or
 * FDocumentosReemissao turns them into grid rows without touching the database, and FEmitir writes
 * the marked rows back. The tie between a document and its borderô is DOCUPAG.NUMEROAP, while the
 * BORDERO table keeps a copy of the values at issue. Numbers shown before issue are provisional:
 * the counter in FILIAIS, read under a lock, decides the final one. Each write method runs through
 * emTransacao, which commits, rolls back and repeats after a lock conflict.
 */
#include "payables/bordero/UBordero.h"

#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/juros/UMoedas.h"
#include "finance/numeracao/UNumeracaoMovimento.h"
#include <QDateTime>
#include <algorithm>
#include <QLocale>
#include <QRegularExpression>
#include <QThread>

namespace {

constexpr long kBdGdsDeadlock = 335544336;
constexpr long kBdGdsConflitoBloqueio = 335544345;
constexpr long kBdGdsConflitoAtualizacao = 335544451;
// Counts the first run too, so a conflicting operation is repeated at most twice.
constexpr int kBdTentativas = 3;

// Tells a clash with another transaction, which may succeed if repeated, from an error that would
// only happen again. The message text is searched as well, so a conflict that arrives under a
// different code is still recognised.
bool bdEhConflito(const EBancoDados& e)
{
  return e.codigoGds() == kBdGdsDeadlock || e.codigoGds() == kBdGdsConflitoBloqueio ||
         e.codigoGds() == kBdGdsConflitoAtualizacao ||
         e.mensagem().contains(QLatin1String("deadlock"), Qt::CaseInsensitive) ||
         e.mensagem().contains(QLatin1String("update conflicts"), Qt::CaseInsensitive);
}

// Midnight of the day, or a null date-time for an invalid date, so a missing date is never turned
// into a real one.
QDateTime bdDia(const QDate& d) { return d.isValid() ? QDateTime(d, QTime(0, 0)) : QDateTime(); }

// A blank situation counts as open, as do 1, 3 and 5. The marking UPDATE in FEmitir repeats this
// set in SQL, so a change here must be made there too, or the grid would offer documents that the
// issue refuses.
bool bdEmAberto(const QString& situacao)
{
  const QString s = situacao.trimmed();
  return s.isEmpty() || s == u"1" || s == u"3" || s == u"5";
}

QString bdChave(const QString& tipo, const QString& docto, const QString& fornec)
{
  return QStringLiteral("%1 %2 do fornecedor %3").arg(tipo.trimmed(), docto.trimmed(), fornec.trimmed());
}

// Reads the current row by column name, so it depends on the columns of kBdColunasCandidato and
// not on their order. Montante is left for the caller to fill, because the gross amount depends on
// which list is being built, and bdDocumento needs it.
TCandidatoBordero bdLeCandidato(TConsulta& q)
{
  TCandidatoBordero c;
  c.CodEmpresa = q.FieldByName("CODEMPRESA").AsString().trimmed();
  c.CodFornec = q.FieldByName("CODFORNEC").AsString().trimmed();
  c.NomeFornec = q.FieldByName("NOME").AsString().trimmed();
  c.TipoDocto = q.FieldByName("TIPODOCTO").AsString().trimmed();
  c.CodDocto = q.FieldByName("CODDOCTO").AsString().trimmed();
  c.CodMoeda = q.FieldByName("CODMOEDA").AsString().trimmed();
  c.Situacao = q.FieldByName("SITUACAO").AsString().trimmed();
  c.NumeroAp = q.FieldByName("NUMEROAP").AsString().trimmed();
  c.CodBcoPgto = q.FieldByName("CODBCOPGTO").AsString().trimmed();
  c.CodCart = q.FieldByName("CODCART").AsString().trimmed();
  c.ValorDocto = q.FieldByName("VALORDOCTO").AsFloat();
  c.ValorDesc = q.FieldByName("VALORDESC").AsFloat();
  c.ValorPago = q.FieldByName("VALORPAGO").AsFloat();
  c.JurosMulta = q.FieldByName("JUROSMULTA").AsFloat();
  c.DtEmissao = q.FieldByName("DT_EMISSAO").AsDateTime().date();
  c.DtVencimento = q.FieldByName("DT_VENCIMENTO").AsDateTime().date();
  return c;
}

// A candidate as a row of the document grid: value without interest, liquid
// without discount.
TDocumentoBordero bdDocumento(const TCandidatoBordero& c, const QString& numero, const QString& banco)
{
  TDocumentoBordero d;
  d.CodEmpresa = c.CodEmpresa;
  d.CodFornec = c.CodFornec;
  d.NomeFornec = c.NomeFornec.left(30);
  d.TipoDocto = c.TipoDocto;
  d.CodDocto = c.CodDocto;
  // With Montante 110, interest 10 and discount 5, the row shows value 100, discount 5, interest
  // 10 and liquid 105.
  d.Valor = c.Montante - c.JurosMulta;
  d.Desconto = c.ValorDesc;
  d.Juros = c.JurosMulta;
  d.Liquido = c.Montante - c.ValorDesc;
  d.NumBord = numero;
  d.CodBanco = banco;
  return d;
}

// Shared head of the candidate queries: callers append their WHERE right after the trailing blank.
// FDocumentosEmitidos swaps the literal text INNER JOIN FORNECE for a left join, so rewording or
// respacing that piece would silently keep the inner join there.
const char* const kBdColunasCandidato =
  "SELECT D.CODEMPRESA, D.CODFORNEC, F.NOME, D.TIPODOCTO, D.CODDOCTO, D.CODMOEDA, D.SITUACAO, D.NUMEROAP, "
  "D.CODBCOPGTO, D.CODCART, D.VALORDOCTO, D.VALORDESC, D.VALORPAGO, D.JUROSMULTA, D.DT_EMISSAO, D.DT_VENCIMENTO "
  "FROM DOCUPAG D INNER JOIN FORNECE F ON (D.CODFORNEC = F.CODFORNEC) ";

} // namespace

namespace bordero {

// Turns typed text into the stored form by keeping just the digits at its end: "7", "BO7" and
// "x-7" all give BO0000000007. An empty result means refusal, with the reason in erro when the
// caller passed one; success clears erro.
QString FNormalizaNumero(const QString& texto, QString* erro, const QString& maximo)
{
  const QString t = texto.trimmed();
  const auto falha = [&](const QString& m) {
    if (erro) *erro = m;
    return QString();
  };
  if (t.isEmpty()) return falha(QStringLiteral("Número do borderô não pode ficar em branco !"));
  // Walks back from the end, so i stops at the start of the last run of digits; "12A34" yields 34.
  // Text that does not end in a digit leaves the run empty and is refused.
  int i = int(t.size());
  while (i > 0 && t.at(i - 1).isDigit()) --i;
  const QString digitos = t.mid(i);
  if (digitos.isEmpty()) return falha(kValorInvalido);
  // Ten digits is the width of the number after its prefix. A longer run is refused instead of
  // cut, with the caller's text about the maximum on a second line.
  if (digitos.size() > 10) return falha(kValorInvalido + QStringLiteral("\r\n") + maximo);
  if (erro) erro->clear();
  return QStringLiteral("BO") + digitos.rightJustified(10, QLatin1Char('0'));
}

// Skips the two-letter prefix and reads the next ten characters: BO0000000041 gives 41. Empty or
// non-numeric text gives 0, which tomaNumero treats as a number below any counter already started.
qint64 FSequencia(const QString& numero) { return numero.trimmed().mid(2, 10).toLongLong(); }

// Inverse of FSequencia. The zero padding makes text order equal to numeric order, which the ORDER
// BY on NUMEROAP in the issued report relies on.
QString FFormataNumero(qint64 sequencia)
{
  return QStringLiteral("BO") + QString::number(sequencia).rightJustified(10, QLatin1Char('0'));
}

} // namespace bordero

TBorderoBO::TBorderoBO(TConexaoBanco* conexao) : m_conexao(conexao) {}

// Runs f as one unit of work. If the connection already has a transaction open, f joins it and
// nothing is begun, committed, rolled back or repeated here, since that belongs to whoever opened
// it. Otherwise f may run up to kBdTentativas times, so it must set its captured results afresh on
// each run.
void TBorderoBO::emTransacao(const std::function<void()>& f)
{
  m_tentativas = 0;
  const bool propria = !m_conexao->emTransacao();
  // A failing rollback is swallowed, so that the error that caused it is the one that reaches the
  // caller.
  const auto desfaz = [&] {
    if (!propria) return;
    try {
      m_conexao->cancelar();
    } catch (...) {
    }
  };
  for (;;) {
    ++m_tentativas;
    try {
      if (propria) m_conexao->iniciarTransacao();
      f();
      // The commit stays inside the try, so a conflict reported only at this point is rolled back
      // and repeated like one raised by f.
      if (propria) m_conexao->confirmar();
      return;
    } catch (const EBordero&) {
      desfaz();
      // A business refusal passes on unchanged, with its message for the user, and is never
      // repeated: the data would give the same answer.
      throw;
    } catch (const EBancoDados& e) {
      desfaz();
      // Gives up when the transaction belongs to the caller, when the error is no conflict, or on
      // the third run. In a joined transaction, repeating f alone would run it on top of the work
      // already done there.
      if (!propria || !bdEhConflito(e) || m_tentativas >= kBdTentativas) throw EBorderoFalha(e.mensagem());
      // A short pause after the rollback gives the competing transaction time to finish before the
      // next run.
      QThread::msleep(50);
    } catch (const EErro& e) {
      desfaz();
      throw EBorderoFalha(e.mensagem());
    }
  }
}

// Lists the documents of a due-date range that are in no borderô yet. The ordering is part of the
// contract: FAgrupa cuts groups where the portfolio or the supplier changes from one row to the
// next, so equal ones must be adjacent. Situation and bank are not filtered here; FAgrupa does
// that.
QList<TCandidatoBordero> TBorderoBO::FCandidatos(const QString& codEmpresa, const QDate& inicio, const QDate& fim)
{
  TConsulta q(m_conexao);
  q.setSQL(QString::fromLatin1(kBdColunasCandidato) +
           QStringLiteral("WHERE (D.CODEMPRESA = :PCODEMPRESA) AND (D.DT_VENCIMENTO BETWEEN :PDATAINI AND :PDATAFIM) "
                          "AND ((D.NUMEROAP = '') OR (D.NUMEROAP IS NULL)) AND (D.CODCART <> '') "
                          "ORDER BY D.CODCART, F.NOME, D.CODFORNEC, D.TIPODOCTO, D.CODDOCTO"));
  q.ParamByName("PCODEMPRESA").setAsString(codEmpresa);
  // A missing bound becomes a far date, so leaving both blank selects practically every due date
  // with the same SQL.
  q.ParamByName("PDATAINI").setAsDateTime(bdDia(inicio.isValid() ? inicio : QDate(1950, 1, 1)));
  q.ParamByName("PDATAFIM").setAsDateTime(bdDia(fim.isValid() ? fim : QDate(2999, 1, 1)));
  q.Open();
  QList<TCandidatoBordero> r;
  for (; !q.Eof(); q.Next()) {
    TCandidatoBordero c = bdLeCandidato(q);
    // What is still owed, before discount: value 100, paid 30 and interest 5 give 75. The discount
    // comes off later, in bdDocumento, and the conversion to local currency uses the due date.
    const double bruto = c.ValorDocto - c.ValorPago + c.JurosMulta;
    c.Montante = FConverteMoeda(c.CodMoeda, QString::fromLatin1(kMoedaLocal), c.DtVencimento.toString("dd/MM/yyyy"),
                                bruto, m_conexao);
    r << c;
  }
  return r;
}

// Lists the documents that carry a given number, for the reissue or, with cancelamento, for the
// cancellation. The EMITIUAP filter of the cancellation matches the one in FCancelar, so the list
// shows the documents that would be released.
QList<TCandidatoBordero> TBorderoBO::FDocumentosEmitidos(const QString& codEmpresa, const QString& numBord,
                                                         bool cancelamento)
{
  TConsulta q(m_conexao);
  QString sql = QString::fromLatin1(kBdColunasCandidato);
  // The cancellation also lists a document whose supplier is gone, by its
  // code, and only the documents the borderô marked.
  if (cancelamento) sql.replace(QStringLiteral("INNER JOIN FORNECE"), QStringLiteral("LEFT JOIN FORNECE"));
  q.setSQL(sql + QStringLiteral("WHERE (D.CODEMPRESA = :PCODEMPRESA) AND (D.NUMEROAP = :PNUMEROAP) ") +
           (cancelamento ? QStringLiteral("AND D.EMITIUAP IN ('S', 'T') ") : QString()) +
           QStringLiteral("ORDER BY F.NOME, D.CODFORNEC, D.TIPODOCTO, D.CODDOCTO"));
  q.ParamByName("PCODEMPRESA").setAsString(codEmpresa);
  q.ParamByName("PNUMEROAP").setAsString(numBord);
  q.Open();
  QList<TCandidatoBordero> r;
  for (; !q.Eof(); q.Next()) {
    TCandidatoBordero c = bdLeCandidato(q);
    // An open document counts what is still owed. A settled one counts payment plus discount, so
    // that taking the discount off in bdDocumento returns the payment: paid 95 and discount 5 give
    // 100 here and 95 as liquid.
    const double bruto = bdEmAberto(c.Situacao) ? c.ValorDocto - c.ValorPago + c.JurosMulta : c.ValorPago + c.ValorDesc;
    c.Montante = FConverteMoeda(c.CodMoeda, QString::fromLatin1(kMoedaLocal), c.DtVencimento.toString("dd/MM/yyyy"),
                                bruto, m_conexao);
    r << c;
  }
  return r;
}

// Cuts the ordered rows into groups, each with its own provisional number: one per portfolio, or
// one per supplier inside the portfolio equal to cartNominal. Nothing is reserved in the database,
// so another workstation may take the same numbers first; tomaNumero settles that at issue.
TAgrupamentoBordero TBorderoBO::FAgrupa(const QList<TCandidatoBordero>& linhas, const QString& contador,
                                        const QString& cartNominal,
                                        const std::function<QString(const QString&)>& descricaoCarteira)
{
  TAgrupamentoBordero r;
  // Numbering starts after the counter: BO0000000041 makes the first group 42. A blank counter
  // starts at 1.
  qint64 proximo = contador.trimmed().isEmpty() ? 1 : bordero::FSequencia(contador) + 1;
  const QString nominal = cartNominal.trimmed();
  int i = 0;
  const int n = int(linhas.size());
  while (i < n) {
    const QString cart = linhas[i].CodCart;
    // The bank of the portfolio's first row is used for its groups and for the document rows cut
    // from it.
    const QString banco = linhas[i].CodBcoPgto;
    const bool porFornecedor = !nominal.isEmpty() && cart == nominal;
    QString numero = bordero::FFormataNumero(proximo);
    double total = 0;
    // Closes the current group, then advances the number and clears the total for the next one. It
    // works on the variables of this portfolio by reference, so documents added afterwards get the
    // new number.
    const auto fecha = [&] {
      TGrupoBordero g;
      g.NumBord = numero;
      g.CodCart = cart;
      g.Descricao = descricaoCarteira ? descricaoCarteira(cart) : QString();
      g.CodBanco = banco;
      g.Total = total;
      r.grupos << g;
      ++proximo;
      numero = bordero::FFormataNumero(proximo);
      total = 0;
    };
    for (; i < n && linhas[i].CodCart == cart; ++i) {
      const TCandidatoBordero& c = linhas[i];
      // Rows that fail this test are left out of the documents and totals but still take part in
      // finding where a supplier or portfolio ends. FEmitir checks the same conditions again on
      // the database row, which may have changed meanwhile.
      const bool toma = !c.CodBcoPgto.isEmpty() && !c.CodCart.isEmpty() && c.NumeroAp.isEmpty() && bdEmAberto(c.Situacao);
      if (toma) {
        const TDocumentoBordero d = bdDocumento(c, numero, banco);
        r.documentos << d;
        total += d.Liquido;
        r.totalGeral += d.Liquido;
      }
      // The supplier ends at the last row, at a change of portfolio or at a change of supplier.
      // The length test must come first, because the other two read the row after this one.
      const bool fimFornecedor = i + 1 >= n || linhas[i + 1].CodCart != cart || linhas[i + 1].CodFornec != c.CodFornec;
      if (porFornecedor && fimFornecedor) fecha();
    }
    // A per-supplier portfolio has closed its last group inside the loop; closing again here would
    // add an empty group and use up a number.
    if (!porFornecedor) fecha();
  }
  return r;
}

TAgrupamentoBordero TBorderoBO::FDocumentosReemissao(const QList<TCandidatoBordero>& linhas, const QString& numBord)
{
  // The borderô's documents whatever their situation, under the typed number;
  // a document without portfolio or bank is left out as the search does.
  TAgrupamentoBordero r;
  QString banco;
  for (const TCandidatoBordero& c : linhas) {
    if (c.CodBcoPgto.isEmpty() || c.CodCart.isEmpty()) continue;
    // The first accepted document decides the bank shown on all rows of the reissue.
    if (banco.isEmpty()) banco = c.CodBcoPgto;
    const TDocumentoBordero d = bdDocumento(c, numBord, banco);
    r.documentos << d;
    r.totalGeral += d.Liquido;
  }
  return r;
}

// Reads the counter without a lock, so the value serves just to propose numbers. An unknown branch
// gives an empty string, which FAgrupa reads as a counter not yet started; tomaNumero, in
// contrast, refuses it.
QString TBorderoBO::FContador(const QString& codEmpresa)
{
  TConsulta q(m_conexao);
  q.setSQL(QStringLiteral("SELECT NUMEROAP FROM FILIAIS WHERE CODEMPRESA = :E"));
  q.ParamByName("E").setAsString(codEmpresa);
  q.Open();
  return q.IsEmpty() ? QString() : q.Fields(0).AsString().trimmed();
}

// Issues or reissues one borderô and returns the number really used, which can differ from the
// provisional one in e. Marked documents are tied to it and copied to BORDERO, unmarked ones are
// released. One refused document undoes the whole issue when the transaction was opened here.
QString TBorderoBO::FEmitir(const TEmissaoBordero& e)
{
  const QString empresa = e.CodEmpresa.trimmed();
  QString numero;
  emTransacao([&] {
    // Set again on each run: after a rollback, the number taken by the failed run must not be the
    // starting point of the next one. A reissue keeps its number and leaves the counter alone.
    numero = e.NumBord.trimmed();
    if (!e.Reemissao) numero = tomaNumero(empresa, numero);

    // Each document, as it is now: a marked one enters only while it is open
    // and in no other borderô (issue) or still in this one (reissue).
    TConsulta marca(m_conexao);
    // Check and change are a single statement, so no other workstation can slip in between them.
    // RETURNING hands back the values of the row itself, and those go into BORDERO instead of the
    // amounts on the grid.
    marca.setSQL(QStringLiteral(
      "UPDATE DOCUPAG SET NUMEROAP = :N, EMITIUAP = 'T' "
      "WHERE CODEMPRESA = :E AND TIPODOCTO = :T AND CODDOCTO = :D AND CODFORNEC = :F "
      "AND ((:R = 'N' AND (NUMEROAP IS NULL OR NUMEROAP = '') AND COALESCE(TRIM(SITUACAO), '') IN ('', '1', '3', '5') "
      "AND CODCART <> '' AND CODBCOPGTO <> '') OR (:R = 'S' AND NUMEROAP = :N)) "
      "RETURNING DT_EMISSAO, DT_VENCIMENTO, VALORDOCTO, VALORDESC, JUROSMULTA, CODBCOPGTO, CODCART"));
    TConsulta solta(m_conexao);
    // Releases an unmarked document only if it is free or, on a reissue, still in this borderô, so
    // one that meanwhile went into another borderô keeps its tie.
    solta.setSQL(QStringLiteral(
      "UPDATE DOCUPAG SET NUMEROAP = '', EMITIUAP = 'F' "
      "WHERE CODEMPRESA = :E AND TIPODOCTO = :T AND CODDOCTO = :D AND CODFORNEC = :F "
      "AND ((:R = 'N' AND (NUMEROAP IS NULL OR NUMEROAP = '')) OR (:R = 'S' AND NUMEROAP = :N))"));
    TConsulta apaga(m_conexao);
    apaga.setSQL(QStringLiteral("DELETE FROM BORDERO WHERE CODEMPRESA = :E AND CODFORNEC = :F AND TIPODOCTO = :T "
                                "AND CODDOCTO = :D AND NUMBORD = :N"));
    TConsulta grava(m_conexao);
    // The matching key leaves out NUMBORD, so a document has a single BORDERO row: entering a
    // later borderô replaces the earlier number and values instead of adding a second row.
    grava.setSQL(QStringLiteral(
      "UPDATE OR INSERT INTO BORDERO (CODEMPRESA, CODFORNEC, TIPODOCTO, CODDOCTO, NUMBORD, DT_EMISSAO, DT_VENCIMENTO, "
      "DT_PAGTO, VALORDOCTO, VALORDESC, JUROSMULTA, CODBCOPGTO, CODCART, IMPRESSO, OBSERVACAO, NOMINAL) "
      "VALUES (:E, :F, :T, :D, :N, :DTE, :DTV, :DTP, :VD, :VDS, :JM, :BCO, :CART, 'S', :OBS, :NOM) "
      "MATCHING (CODEMPRESA, CODFORNEC, TIPODOCTO, CODDOCTO)"));
    const QString reemite = e.Reemissao ? QStringLiteral("S") : QStringLiteral("N");
    for (const TDocumentoBordero& d : e.Documentos) {
      // Both statements use the same parameter names, which lets the bindings below serve either
      // one.
      TConsulta& q = d.Marcado ? marca : solta;
      q.ParamByName("N").setAsString(numero);
      q.ParamByName("E").setAsString(d.CodEmpresa.trimmed());
      q.ParamByName("T").setAsString(d.TipoDocto.trimmed());
      q.ParamByName("D").setAsString(d.CodDocto.trimmed());
      q.ParamByName("F").setAsString(d.CodFornec.trimmed());
      q.ParamByName("R").setAsString(reemite);
      if (!d.Marcado) {
        q.ExecSQL();
        // Only a reissue can have stored a BORDERO row for this number before, so a first issue
        // has nothing to delete.
        if (e.Reemissao) {
          apaga.ParamByName("E").setAsString(empresa);
          apaga.ParamByName("F").setAsString(d.CodFornec.trimmed());
          apaga.ParamByName("T").setAsString(d.TipoDocto.trimmed());
          apaga.ParamByName("D").setAsString(d.CodDocto.trimmed());
          apaga.ParamByName("N").setAsString(numero);
          apaga.ExecSQL();
        }
        continue;
      }
      q.Open();
      // No row came back: the document is gone or no longer meets the conditions of the UPDATE.
      // The exception leaves emTransacao without another run.
      if (q.RowsAffected() == 0 || q.IsEmpty())
        throw EBordero(QStringLiteral("O documento %1 já está em outro borderô ou foi alterado por outro usuário.\r\n"
                                      "Localize os documentos novamente.")
                         .arg(bdChave(d.TipoDocto, d.CodDocto, d.CodFornec)));
      grava.ParamByName("E").setAsString(empresa);
      grava.ParamByName("F").setAsString(d.CodFornec.trimmed());
      grava.ParamByName("T").setAsString(d.TipoDocto.trimmed());
      grava.ParamByName("D").setAsString(d.CodDocto.trimmed());
      grava.ParamByName("N").setAsString(numero);
      grava.ParamByName("DTE").setAsDateTime(q.FieldByName("DT_EMISSAO").AsDateTime());
      grava.ParamByName("DTV").setAsDateTime(q.FieldByName("DT_VENCIMENTO").AsDateTime());
      grava.ParamByName("DTP").setAsDateTime(bdDia(e.DtPagto));
      grava.ParamByName("VD").setAsFloat(q.FieldByName("VALORDOCTO").AsFloat());
      grava.ParamByName("VDS").setAsFloat(q.FieldByName("VALORDESC").AsFloat());
      grava.ParamByName("JM").setAsFloat(q.FieldByName("JUROSMULTA").AsFloat());
      grava.ParamByName("BCO").setAsString(q.FieldByName("CODBCOPGTO").AsString().trimmed());
      grava.ParamByName("CART").setAsString(q.FieldByName("CODCART").AsString().trimmed());
      grava.ParamByName("OBS").setAsString(e.Observacao.trimmed().toUpper().left(55));
      grava.ParamByName("NOM").setAsString(e.Nominal.trimmed().toUpper().left(50));
      grava.ExecSQL();
    }
  });
  return numero;
}

// Settles the final number and stores it as the new counter. It must run inside a transaction, as
// both callers do, because the row lock lasts until that transaction ends and is what keeps two
// workstations from getting the same number.
QString TBorderoBO::tomaNumero(const QString& empresa, const QString& provisorio)
{
  // Under the lock of the branch row, the counter as it is now: a provisional
  // number not above it becomes the next one.
  TConsulta f(m_conexao);
  f.setSQL(QStringLiteral("SELECT NUMEROAP FROM FILIAIS WHERE CODEMPRESA = :E WITH LOCK"));
  f.ParamByName("E").setAsString(empresa);
  f.Open();
  if (f.IsEmpty()) throw EBordero(bordero::kSemFilial);
  const QString atual = f.Fields(0).AsString().trimmed();
  QString numero = provisorio.trimmed();
  // With no counter yet, the provisional number stands, but at least 1. With the counter at 41, a
  // provisional 40 or 41 becomes 42, while 50 is kept and moves the counter to 50.
  if (atual.isEmpty()) numero = bordero::FFormataNumero(qMax<qint64>(1, bordero::FSequencia(numero)));
  else if (bordero::FSequencia(numero) <= bordero::FSequencia(atual))
    numero = bordero::FFormataNumero(bordero::FSequencia(atual) + 1);
  TConsulta g(m_conexao);
  g.setSQL(QStringLiteral("UPDATE FILIAIS SET NUMEROAP = :N WHERE CODEMPRESA = :E"));
  g.ParamByName("N").setAsString(numero);
  g.ParamByName("E").setAsString(empresa);
  g.ExecSQL();
  return numero;
}

// Takes a number without issuing documents. Unless the caller already has a transaction open, the
// new counter is committed on return and the number stays used.
QString TBorderoBO::FTomaNumero(const QString& codEmpresa, const QString& provisorio)
{
  QString numero;
  emTransacao([&] { numero = tomaNumero(codEmpresa.trimmed(), provisorio); });
  return numero;
}

// Proposes one cheque for each borderô in the range that has an amount open, and writes nothing.
// An end below the start gives an empty list. The amount proposed is checked again in
// FEmitirCheque, so both SUM queries must keep the same formula.
QList<TChequeBordero> TBorderoBO::FProporCheques(const QString& codEmpresa, const QString& numIni,
                                                 const QString& numFim, qint64 chequeInicial, const QString& codBanco,
                                                 const QString& codAgen, const QString& conta, const QDate& dataMov)
{
  QList<TChequeBordero> r;
  const qint64 ini = bordero::FSequencia(numIni), fim = bordero::FSequencia(numFim);
  TConsulta soma(m_conexao);
  soma.setSQL(QStringLiteral("SELECT SUM(COALESCE(VALORDOCTO, 0) - COALESCE(VALORDESC, 0) - COALESCE(VALORPAGO, 0) + "
                             "COALESCE(JUROSMULTA, 0)) FROM DOCUPAG WHERE CODEMPRESA = :E AND NUMEROAP = :N"));
  TConsulta nominal(m_conexao);
  nominal.setSQL(QStringLiteral("SELECT FIRST 1 NOMINAL FROM BORDERO WHERE CODEMPRESA = :E AND NUMBORD = :N"));
  qint64 cheque = chequeInicial;
  for (qint64 s = ini; s <= fim; ++s) {
    // chequeInicial is the last number used, so the first proposal is one above it. The number
    // advances before the amount is tested: starting from 100, three borderôs of which the second
    // has nothing open give cheques 101 and 103.
    ++cheque;
    const QString numero = bordero::FFormataNumero(s);
    soma.ParamByName("E").setAsString(codEmpresa);
    soma.ParamByName("N").setAsString(numero);
    soma.Open();
    // SUM over no rows is null, so a number that no document carries counts as 0 and is skipped
    // below, like a fully paid borderô.
    const double valor = soma.Fields(0).IsNull() ? 0 : soma.Fields(0).AsFloat();
    // Half a cent as tolerance, because sums in floating point may leave a tiny remainder instead
    // of exactly zero.
    if (qAbs(valor) < 0.005) continue;
    nominal.ParamByName("E").setAsString(codEmpresa);
    nominal.ParamByName("N").setAsString(numero);
    nominal.Open();
    TChequeBordero c;
    c.NumBord = numero;
    c.NumCheque = cheque;
    c.CodBanco = codBanco;
    c.CodAgen = codAgen;
    c.Conta = conta;
    c.Valor = valor;
    c.Nominal = nominal.IsEmpty() ? QString() : nominal.Fields(0).AsString().trimmed().left(20);
    c.DataMov = dataMov;
    r << c;
  }
  return r;
}

// Issues one proposed cheque as a bank debit in MOVIBAN and a cheque in CHEMITI, both or neither.
// All checks run after the account lock and before the first insert, and each refusal is an
// EBordero with a text for the user.
void TBorderoBO::FEmitirCheque(const QString& codEmpresa, const TChequeBordero& c)
{
  emTransacao([&] {
    // The account row is held first: a second workstation issuing the same
    // cheque number waits here and then finds the first one's debit.
    TConsulta contas(m_conexao);
    contas.setSQL(QStringLiteral(
      "SELECT CODEMPRESA FROM CONTAS WHERE CODBANCO = :B AND CODAGEN = :A AND CONTA = :C WITH LOCK"));
    contas.ParamByName("B").setAsString(c.CodBanco);
    contas.ParamByName("A").setAsString(c.CodAgen);
    contas.ParamByName("C").setAsString(c.Conta);
    contas.Open();
    // The account's own company, which may differ from the one issuing: the debit is stored under
    // it, with the issuer kept in CODEMPRESAORIGEM. An unknown account and an account with a blank
    // company get the same refusal.
    const QString empresaConta = contas.IsEmpty() ? QString() : contas.Fields(0).AsString().trimmed().left(2);
    if (empresaConta.isEmpty())
      throw EBordero(QStringLiteral("Atenção: A Conta \"%1\" não poderá emitir Cheques, pois a Empresa da mesma não "
                                    "foi inicializada !")
                       .arg(c.Conta));
    const QString numCheque = QString::number(c.NumCheque);
    const QString jaEmitido = QStringLiteral("Atenção : O Cheque: %1 referente ao Borderô %2 já foi emitido ! Cheque não "
                                             "reemitido.")
                                .arg(numCheque, c.NumBord);
    TConsulta existe(m_conexao);
    existe.setSQL(QStringLiteral(
      "SELECT COUNT(*) FROM MOVIBAN WHERE TIPOLANC = '001' AND NUMDOC = :NUM AND CODBANCO = :B AND CODAGEN = :A "
      "AND CONTA = :C AND CODEMPRESA IN (:EC, 'ZZ') AND (CODEMPRESAORIGEM IS NULL OR CODEMPRESAORIGEM = '' OR "
      "CODEMPRESAORIGEM = :EL)"));
    existe.ParamByName("NUM").setAsString(numCheque);
    existe.ParamByName("B").setAsString(c.CodBanco);
    existe.ParamByName("A").setAsString(c.CodAgen);
    existe.ParamByName("C").setAsString(c.Conta);
    existe.ParamByName("EC").setAsString(empresaConta);
    existe.ParamByName("EL").setAsString(codEmpresa);
    existe.Open();
    if (existe.Fields(0).AsInteger() > 0) throw EBordero(jaEmitido);
    // One cheque per borderô (its number keys the issued cheque).
    TConsulta chemiti(m_conexao);
    chemiti.setSQL(QStringLiteral("SELECT NUMCHEQUE FROM CHEMITI WHERE NUMORD = :N"));
    chemiti.ParamByName("N").setAsString(c.NumBord);
    chemiti.Open();
    if (!chemiti.IsEmpty())
      throw EBordero(QStringLiteral("Atenção : O Cheque: %1 referente ao Borderô %2 já foi emitido ! Cheque não "
                                    "reemitido.")
                       .arg(chemiti.Fields(0).AsString().trimmed(), c.NumBord));
    // The amount still open, as the cheque was proposed.
    TConsulta soma(m_conexao);
    soma.setSQL(QStringLiteral("SELECT SUM(COALESCE(VALORDOCTO, 0) - COALESCE(VALORDESC, 0) - COALESCE(VALORPAGO, 0) + "
                               "COALESCE(JUROSMULTA, 0)) FROM DOCUPAG WHERE CODEMPRESA = :E AND NUMEROAP = :N"));
    soma.ParamByName("E").setAsString(codEmpresa);
    soma.ParamByName("N").setAsString(c.NumBord);
    soma.Open();
    const double aberto = soma.Fields(0).IsNull() ? 0 : soma.Fields(0).AsFloat();
    // The documents may have been paid or changed since the proposal; a difference of half a cent
    // or more stops the cheque. Proposed 250.00 against 200.00 now open is refused.
    if (qAbs(aberto - c.Valor) >= 0.005)
      throw EBordero(QStringLiteral("O valor do Borderô %1 mudou desde a localização dos cheques.\r\nProcesse os "
                                    "cheques novamente.")
                       .arg(c.NumBord));

    TConsulta numeracao(m_conexao);
    // Asked for only after the checks have passed, so a refused cheque does not request a movement
    // number.
    numeracao.setSQL(QStringLiteral("EXECUTE PROCEDURE PGERANUMORD"));
    numeracao.Open();
    const QString numOrd = TNumeracaoMovimento::FFormataNumOrd(numeracao.Fields(0).AsLargeInt());

    TConsulta banco(m_conexao);
    banco.setSQL(QStringLiteral(
      "INSERT INTO MOVIBAN (CODEMPRESA, CODBANCO, CODAGEN, CONTA, DATAMOV, NUMORD, TIPOLANC, NUMDOC, DC, VALORMOV, "
      "CONCILIADO, LANCAVULSO, CODMOEDA, CC, NUMORD2, NUMBORD, CODEMPRESAORIGEM, HISTORICO, DATAHORA, "
      "VLRSALDO, VLRSALDOCONCILIADO, CTCONTAB) "
      "VALUES (:EC, :B, :A, :C, :DT, :NO, '001', :NUM, 'D', :V, 'N', 'N', '01', '', '', :N, :EL, :H, :DH, NULL, NULL, NULL)"));
    banco.ParamByName("EC").setAsString(empresaConta);
    banco.ParamByName("B").setAsString(c.CodBanco);
    banco.ParamByName("A").setAsString(c.CodAgen);
    banco.ParamByName("C").setAsString(c.Conta);
    banco.ParamByName("DT").setAsDateTime(bdDia(c.DataMov));
    banco.ParamByName("NO").setAsString(numOrd);
    banco.ParamByName("NUM").setAsString(numCheque);
    banco.ParamByName("V").setAsFloat(c.Valor);
    banco.ParamByName("N").setAsString(c.NumBord);
    banco.ParamByName("EL").setAsString(codEmpresa);
    banco.ParamByName("H").setAsString(QStringLiteral("Pgto. Ref. a Diversos Documentos. "));
    banco.ParamByName("DH").setAsDateTime(QDateTime::currentDateTime());
    banco.ExecSQL();

    TConsulta emitido(m_conexao);
    // NUMORD here holds the borderô number, not the movement number written to MOVIBAN. The check
    // for an existing cheque above searches by it, so changing this value would let a second
    // cheque through.
    emitido.setSQL(QStringLiteral(
      "INSERT INTO CHEMITI (CODEMPRESA, CODBANCO, CODAGEN, CONTA, NUMCHEQUE, NUMORD, NOMINAL, DT_EMISSAO, EMITIDO, "
      "VALORCHEQUE, GERARBANCO) VALUES (:EL, :B, :A, :C, :NUM, :N, :NOM, :DT, 'N', :V, 'N')"));
    emitido.ParamByName("EL").setAsString(codEmpresa);
    emitido.ParamByName("B").setAsString(c.CodBanco);
    emitido.ParamByName("A").setAsString(c.CodAgen);
    emitido.ParamByName("C").setAsString(c.Conta);
    emitido.ParamByName("NUM").setAsString(numCheque);
    emitido.ParamByName("N").setAsString(c.NumBord);
    emitido.ParamByName("NOM").setAsString(c.Nominal);
    emitido.ParamByName("DT").setAsDateTime(bdDia(c.DataMov));
    emitido.ParamByName("V").setAsFloat(c.Valor);
    emitido.ExecSQL();
  });
}

// Frees the documents of a borderô for a new one and deletes its BORDERO rows in the same
// transaction, so neither change can remain without the other. A number without BORDERO rows is
// refused before anything is changed.
void TBorderoBO::FCancelar(const QString& codEmpresa, const QString& numBord)
{
  emTransacao([&] {
    TConsulta existe(m_conexao);
    existe.setSQL(QStringLiteral("SELECT COUNT(*) FROM BORDERO WHERE CODEMPRESA = :E AND NUMBORD = :N"));
    existe.ParamByName("E").setAsString(codEmpresa);
    existe.ParamByName("N").setAsString(numBord);
    existe.Open();
    if (existe.Fields(0).AsInteger() == 0)
      throw EBordero(QStringLiteral("Borderô \"%1\" não Existe!").arg(numBord));

    // The cheques and bank debits issued for the borderô are not looked at:
    // they stay as they are, to be cancelled or reconciled on their own.
    TConsulta solta(m_conexao);
    solta.setSQL(QStringLiteral("UPDATE DOCUPAG SET EMITIUAP = 'F', NUMEROAP = '' WHERE CODEMPRESA = :E "
                                "AND NUMEROAP = :N AND EMITIUAP IN ('S', 'T')"));
    solta.ParamByName("E").setAsString(codEmpresa);
    solta.ParamByName("N").setAsString(numBord);
    solta.ExecSQL();
    TConsulta apaga(m_conexao);
    apaga.setSQL(QStringLiteral("DELETE FROM BORDERO WHERE CODEMPRESA = :E AND NUMBORD = :N"));
    apaga.ParamByName("E").setAsString(codEmpresa);
    apaga.ParamByName("N").setAsString(numBord);
    apaga.ExecSQL();
  });
}

namespace {

// Brazilian format right-aligned in ten characters: 1234.5 becomes "1.234,50" with two blanks
// before it. Longer amounts are not cut. The locale is built once, since this runs several times
// per printed line.
QString bdValor(double v)
{
  static const QLocale br(QLocale::Portuguese, QLocale::Brazil);
  QString t = br.toString(v, 'f', 2);
  return t.rightJustified(10, QLatin1Char(' '));
}

// dd/MM/yyyy without the locale machinery (one per report line).
QString bdDataTexto(const QDate& d)
{
  // An invalid date prints as nothing, leaving its column blank.
  if (!d.isValid()) return QString();
  int dia = 0, mes = 0, ano = 0;
  d.getDate(&ano, &mes, &dia);
  const char16_t t[10] = {char16_t(u'0' + dia / 10), char16_t(u'0' + dia % 10), u'/',
                          char16_t(u'0' + mes / 10), char16_t(u'0' + mes % 10), u'/',
                          char16_t(u'0' + ano / 1000 % 10), char16_t(u'0' + ano / 100 % 10),
                          char16_t(u'0' + ano / 10 % 10), char16_t(u'0' + ano % 10)};
  // QChar and char16_t are both one 16-bit unit, which allows the cast. The length is required
  // because the array has no terminator.
  return QString(reinterpret_cast<const QChar*>(t), 10);
}

// A line written at columns: each text placed at its column, over blanks.
class TBdLinha {
public:
  // Pads a shorter line with blanks up to the column, then writes over what is there: after a
  // six-character code, a text at column 8 leaves two blanks between. It returns the line itself
  // so that calls can be chained.
  TBdLinha& em(int coluna, const QString& texto)
  {
    if (m_texto.size() < coluna) m_texto = m_texto.leftJustified(coluna, QLatin1Char(' '));
    m_texto = m_texto.left(coluna) + texto + m_texto.mid(coluna + texto.size());
    return *this;
  }
  QString texto() const { return m_texto; }

private:
  QString m_texto;
};

} // namespace

// Builds the printed borderô: a line per marked document, a total per supplier, and a closing
// block with totals and signature lines. Documents of one supplier must be adjacent, since a
// change of code ends the supplier. The four-element arrays hold value, discount, interest and
// liquid, in that order.
TImpressaoBordero bordero::FMontaImpressao(const TDadosImpressaoBordero& d)
{
  TImpressaoBordero r;
  r.Titulo1 = QStringLiteral("BORDERO DE PAGAMENTO PARA O DIA: ") + d.DataPagto;
  r.Titulo2 = QStringLiteral("Nº BORDERO: ") + d.NumBord + (d.Reemissao ? QStringLiteral(" 2ª via") : QString());
  r.Esquerda2 = d.NomeEmpresa.left(30);
  r.Esquerda3 = d.TituloPrograma;
  double tb[4] = {0, 0, 0, 0};
  const int n = int(d.Documentos.size());
  int i = 0;
  while (i < n) {
    const QString fornec = d.Documentos[i].CodFornec;
    QString nomeTexto;
    double tf[4] = {0, 0, 0, 0};
    for (; i < n && d.Documentos[i].CodFornec == fornec; ++i) {
      const TDocumentoBordero& doc = d.Documentos[i];
      if (!doc.Marcado) continue;
      const QString celula = doc.CodFornec.left(6) + QStringLiteral("-") + doc.NomeFornec.left(30);
      // With a six-character code, position 6 is the hyphen: code 000123 and name PAPELARIA print
      // as 000123 at column 0 and -PAPELARIA at column 8. The text outlives the inner loop because
      // the supplier's total line repeats it.
      nomeTexto = celula.mid(6, 29);
      const double valores[4] = {doc.Valor, doc.Desconto, doc.Juros, doc.Liquido};
      TBdLinha l;
      l.em(0, celula.left(6)).em(8, nomeTexto).em(40, doc.CodDocto).em(57, doc.TipoDocto);
      // Emissoes runs parallel to Documentos by index, unmarked rows included; a missing or
      // invalid entry leaves the column blank.
      l.em(63, i < d.Emissoes.size() && d.Emissoes[i].isValid() ? d.Emissoes[i].toString("dd/MM/yyyy") : QString());
      l.em(74, bdValor(valores[0])).em(86, bdValor(valores[1])).em(97, bdValor(valores[2])).em(109, bdValor(valores[3]));
      r.Linhas << l.texto();
      for (int k = 0; k < 4; ++k) {
        tf[k] += valores[k];
        tb[k] += valores[k];
      }
    }
    // A supplier whose documents are all unmarked has a zero total and gets no total line.
    if (qAbs(tf[0]) >= 0.005) {
      TBdLinha l;
      l.em(10, QStringLiteral("PM/ TOTAL DO FORNECEDOR: ") + nomeTexto);
      l.em(74, bdValor(tf[0])).em(86, bdValor(tf[1])).em(97, bdValor(tf[2])).em(109, bdValor(tf[3]));
      r.Linhas << l.texto() << QString() << QString();
    }
  }
  // Without a total there is no closing block and no form feed, so a borderô with nothing marked
  // yields no lines at all.
  if (qAbs(tb[0]) >= 0.005) {
    const QString igual(120, QLatin1Char('='));
    r.Linhas << igual;
    r.Linhas << QStringLiteral("Vencimento: ") + d.VencIni + QStringLiteral(" a  ") + d.VencFim;
    r.Linhas << QStringLiteral("O cheque será nominal a: ") + d.Nominal;
    TBdLinha c;
    c.em(0, QStringLiteral("Carteira: ") +
              (d.DescricaoCarteira.isEmpty() ? QStringLiteral("Não Cadastrado") : d.DescricaoCarteira.left(15)));
    c.em(62, QStringLiteral("PM/ TOTAL-->"));
    c.em(74, bdValor(tb[0])).em(86, bdValor(tb[1])).em(97, bdValor(tb[2])).em(109, bdValor(tb[3]));
    r.Linhas << c.texto();
    if (!d.Observacao.trimmed().isEmpty()) r.Linhas << QStringLiteral("Observacao: ") + d.Observacao;
    r.Linhas << igual;
    // Room on paper for the signatures above the rules that follow.
    for (int k = 0; k < 4; ++k) r.Linhas << QStringLiteral("  ");
    r.Linhas << TBdLinha().em(10, QString(34, QLatin1Char('_'))).em(48, QString(42, QLatin1Char('_'))).texto();
    r.Linhas << TBdLinha().em(17, QStringLiteral("T E S O U R A R I A")).em(56, QStringLiteral("ASSINATURAS AUTORIZADAS")).texto();
    r.Linhas << QStringLiteral("\f");
  }
  return r;
}

// FRelatorioBorderosEmitidos reads these columns by position, 0 to 9, so a column added or moved
// here must be followed there. Documents without a number, blank or null, fail the last condition.
QString bordero::FSqlBorderosEmitidos()
{
  return QStringLiteral(
    "SELECT D.CODEMPRESA, D.NUMEROAP, D.CODFORNEC, F.NOME, D.CODDOCTO, D.TIPODOCTO, D.VALORDOCTO, D.VALORDESC, "
    "D.CODMOEDA, D.DT_VENCIMENTO FROM DOCUPAG D JOIN FORNECE F ON F.CODFORNEC = D.CODFORNEC "
    "WHERE D.DT_VENCIMENTO >= :PDATAINI AND D.DT_VENCIMENTO <= :PDATAFIM AND D.CODEMPRESA >= :PE1 "
    "AND D.CODEMPRESA <= :PE2 AND D.NUMEROAP <> '' ORDER BY D.NUMEROAP, F.NOME, D.DT_VENCIMENTO");
}

// Lists the documents in borderôs by due date and company range, both ends included, already laid
// out as text lines. parar may be empty; otherwise it is asked before each document, and a true
// answer returns the lines made so far, with the interruption notice, Interrompido set and no
// closing form feed.
TRelatorioBorderosEmitidos FRelatorioBorderosEmitidos(TConexaoBanco* conexao, const QString& empresa1,
                                                      const QString& empresa2, const QDate& inicio, const QDate& fim,
                                                      const std::function<bool()>& parar)
{
  TRelatorioBorderosEmitidos r;
  const QDate ini = inicio.isValid() ? inicio : QDate(1901, 1, 1);
  const QDate ate = fim.isValid() ? fim : QDate(2999, 1, 1);
  r.Titulo1 = QStringLiteral("Borderos Emitidos( Periodo de: ") + ini.toString("dd/MM/yyyy") + QStringLiteral(" a ") +
              ate.toString("dd/MM/yyyy");
  TConsulta q(conexao);
  q.setSQL(bordero::FSqlBorderosEmitidos());
  q.ParamByName("PDATAINI").setAsDateTime(bdDia(ini));
  q.ParamByName("PDATAFIM").setAsDateTime(bdDia(ate));
  q.ParamByName("PE1").setAsString(empresa1);
  q.ParamByName("PE2").setAsString(empresa2);
  q.Open();
  const QString local = QString::fromLatin1(kMoedaLocal);
  for (; !q.Eof(); q.Next()) {
    if (parar && parar()) {
      // The current line is ended at column 111 before the interruption line.
      r.Linhas << QString(111, QLatin1Char(' ')) << QStringLiteral("**** RELATORIO INTERROMPIDO PELO USUARIO ****");
      r.Interrompido = true;
      return r;
    }
    const QDate venc = q.Fields(9).AsDateTime().date();
    const QString vencTexto = bdDataTexto(venc);
    const QString moeda = q.Fields(8).AsString().trimmed();
    // Value less discount, with no interest or payments. A blank currency is taken as local; a
    // foreign one is converted at the due date.
    double valor = q.Fields(6).AsFloat() - q.Fields(7).AsFloat();
    if (!moeda.isEmpty() && moeda != local) valor = FConverteMoeda(moeda, local, vencTexto, valor, conexao);
    // The line laid out over blanks at its columns, in one buffer.
    QString l(107, QLatin1Char(' '));
    const auto em = [&l](int coluna, const QString& texto) {
      // Grows the line when a text would pass its end; the copy below writes through iterators and
      // needs the space to exist already.
      if (l.size() < coluna + texto.size()) l.resize(coluna + texto.size(), QLatin1Char(' '));
      std::copy(texto.cbegin(), texto.cend(), l.begin() + coluna);
    };
    em(0, q.Fields(0).AsString().trimmed());
    em(6, q.Fields(1).AsString().trimmed());
    em(20, q.Fields(2).AsString().trimmed());
    em(27, q.Fields(3).AsString().trimmed().left(30));
    em(58, q.Fields(4).AsString().trimmed());
    em(76, q.Fields(5).AsString().trimmed());
    em(81, bdValor(valor));
    // Ten characters from column 97 end exactly at the 107 of the starting buffer.
    em(97, vencTexto);
    r.Linhas << l;
  }
  r.Linhas << QString() << QStringLiteral("\f");
  return r;
}
