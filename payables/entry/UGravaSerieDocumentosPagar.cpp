/*
 * Writes a series of payables in one run: an optional down payment stored as already paid under
 * code "/000", then one open payable for each instalment from "/001" on. FGravar owns the run: it
 * opens a transaction unless the caller already has one, lets grava do the writing, and runs the
 * whole series again when a balance conflict hits a transaction of its own. grava reads the
 * settings first, checks that the codes are free, hands the down payment to entrada and then loops
 * over the instalments. TContexto carries the settings, the trimmed keys and the user's answers
 * between these steps.
 */
#include "payables/entry/UGravaSerieDocumentosPagar.h"
#include "payables/comum/UApoioLiquidacao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/funcoes/UNumeros.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/integracao/UGravaMovLog.h"
#include "core/movimentos/UMovimentosCaixaBanco.h"
#include "core/movimentos/USaldoCaixaDiario.h"
#include "finance/modulos/UDmPag.h"
#include "finance/numeracao/UNumeracaoMovimento.h"
#include <QDateTime>
#include <QSet>

namespace {

// Returns an empty string when the query found no row, so the "S" and "1" tests on settings simply
// come out false for a missing record instead of failing.
QString saCampo(const TConsulta& q, const char* nome)
{
  return q.IsEmpty() ? QString() : q.FieldByName(QString::fromLatin1(nome)).AsString().trimmed();
}

// An invalid date becomes a null value, which the parameter stores as NULL; a valid one is bound
// as the start of that day, without a time of its own.
QVariant saData(const QDate& d) { return d.isValid() ? QVariant(d.startOfDay()) : QVariant(); }

} // namespace

// Created once in FGravar, outside the retry loop, so the answers already given by the user
// outlive a failed attempt. The settings flags are read again by grava on each attempt, and the
// accounting cache is replaced.
struct TGravaSerieDocumentosPagarBO::TContexto {
  bool usarDtMov = false;
  bool usarLog = false;
  bool geraCtb = false;
  bool caixa = false;   // the down payment leaves a cash account
  bool banco = false;   // the down payment leaves a bank account
  QString carimbo;
  QString empresa, fornec, tipo, base;
  // Accounts picked by hand, by accounting rule line, gathered from one instalment to serve the
  // next ones; filled only when the series asks for the account to be repeated.
  QMap<int, TContaManualPagar> contasRepetidas;
  // Steps reported to the progress callback: one for the down payment, if there is one, and one
  // per instalment, so a down payment with 12 instalments ends at 13 in a run without retries.
  int passos = 0;
  // The cost-centre split: asked once per series (kept when the series runs again).
  bool rateioPerguntado = false;
  // The values are those of a single instalment, not of the series: the same lines are written
  // again, unchanged, for each instalment.
  QList<TRateioCentroSerie> rateio;
  // The accounting rules read once per attempt (its transaction).
  std::unique_ptr<TCacheContabil> contabil;
};

TGravaSerieDocumentosPagarBO::TGravaSerieDocumentosPagarBO(TConexaoBanco* conexao) : m_conexao(conexao) {}

// The date set by the window wins, then the session's date when its text reads as dd/MM/yyyy, and
// the computer's date only when neither is valid.
QDate TGravaSerieDocumentosPagarBO::dataMovimento() const
{
  if (m_dataMovimento.isValid()) return m_dataMovimento;
  const QDate d = QDate::fromString(DataMovAtual.trimmed(), QStringLiteral("dd/MM/yyyy"));
  return d.isValid() ? d : QDate::currentDate();
}

QString TGravaSerieDocumentosPagarBO::usuario() const { return m_usuario.isEmpty() ? UsuarioAtual : m_usuario; }

// Due dates on the same day of consecutive months, the year turning over after December. February
// takes day 28 for any day from 28 up, leap years included: day 30 from December 2024 for three
// instalments gives 30/12/2024, 30/01/2025 and 28/02/2025. The chosen day itself is not changed,
// so March returns to day 30. A count of zero or less gives an empty list.
QList<QDate> TGravaSerieDocumentosPagarBO::FVencimentos(int dia, int mes, int ano, int n)
{
  QList<QDate> r;
  for (int i = 0; i < n; ++i) {
    r << (mes == 2 && dia >= 28 ? QDate(ano, 2, 28) : QDate(ano, mes, dia));
    if (++mes > 12) {
      mes = 1;
      ++ano;
    }
  }
  return r;
}

// Pads the instalment number to at least three digits: base "4501" with 7 gives "4501/007" and
// with 0 gives "4501/000", the down payment. A number above 999 is not cut, so 1000 gives
// "4501/1000".
QString TGravaSerieDocumentosPagarBO::FCodigoParcela(const QString& base, int parcela)
{
  return base.trimmed() + QLatin1Char('/') + QString::number(parcela).rightJustified(3, QLatin1Char('0'));
}

QString TGravaSerieDocumentosPagarBO::FCarimbo(const QDate& dataMovimento)
{
  const QString texto = dataMovimento.toString(QStringLiteral("dd/MM/yyyy"));
  return texto.mid(0, 2) + texto.mid(3, 2) + texto.mid(6, 2);
}

// A branch counts as started once it has a single row in SALDOST, whatever its date or value. The
// COUNT query always returns one row, so the field can be read without testing for an empty
// result.
bool TGravaSerieDocumentosPagarBO::FSaldoIniciado(TConexaoBanco* conexao, const QString& codEmpresa)
{
  TConsulta q(conexao);
  q.setSQL(QStringLiteral("SELECT COUNT(*) FROM SALDOST WHERE CODEMPRESA = :CodEmpresa"));
  q.ParamByName(QStringLiteral("CodEmpresa")).setAsString(codEmpresa.trimmed());
  q.Open();
  return q.Fields(0).AsInteger() > 0;
}

QString TGravaSerieDocumentosPagarBO::FMsgSemSaldo()
{
  return QStringLiteral("Saldo desta empresa não foi inicializado.\r\nEste movimento não será realizado.");
}

QString TGravaSerieDocumentosPagarBO::FMsgDocumentoCadastrado(const QString& codigo)
{
  return QStringLiteral("O documento \"") + codigo.trimmed() +
         QStringLiteral("\" já está cadastrado para o fornecedor.\rFavor inserir o \"Nº Documento\" diferente.");
}

// Every code the series is to take ("/000" with a down payment, "/001" up to
// the last instalment), looked for inside the series' transaction before
// anything is written: the first one the supplier already has is refused.
void TGravaSerieDocumentosPagarBO::verificaCodigosLivres(const TContexto& ctx, const TSerieDocumentosPagar& s)
{
  // The codes are built in the order they will be written, so the refusal names the lowest one
  // taken. They come from FCodigoParcela, as in the writing itself, so that check and insert
  // cannot disagree on the format.
  QStringList codigos;
  if (s.Entrada > 0) codigos << FCodigoParcela(ctx.base, 0);
  for (int i = 1; i <= s.NoParcelas; ++i) codigos << FCodigoParcela(ctx.base, i);
  TConsulta q(m_conexao);
  // One query brings the codes the supplier has under this base, instead of one query per
  // instalment. The slash is part of the prefix: base "12" looks for "12/" and does not bring
  // "123/001".
  q.setSQL(QStringLiteral("SELECT CODDOCTO FROM DOCUPAG WHERE CODEMPRESA = :CodEmpresa AND TIPODOCTO = :TipoDocto AND "
                          "CODFORNEC = :CodFornec AND CODDOCTO STARTING WITH :Prefixo"));
  q.ParamByName(QStringLiteral("CodEmpresa")).setAsString(ctx.empresa);
  q.ParamByName(QStringLiteral("TipoDocto")).setAsString(ctx.tipo);
  q.ParamByName(QStringLiteral("CodFornec")).setAsString(ctx.fornec);
  q.ParamByName(QStringLiteral("Prefixo")).setAsString(ctx.base + QLatin1Char('/'));
  q.Open();
  QSet<QString> tomados;
  // Trimmed because a fixed-width column comes back padded with blanks, and a padded code would
  // not match the ones built here.
  for (; !q.Eof(); q.Next()) tomados.insert(q.Fields(0).AsString().trimmed());
  for (const QString& codigo : codigos)
    if (tomados.contains(codigo)) throw ESerieDocumentosPagar(FMsgDocumentoCadastrado(codigo));
}

// A payable of the series: a code another workstation took a moment ago
// (its row committed while this one waited on it) is refused by its code.
void TGravaSerieDocumentosPagarBO::insereDocumento(TConsulta& q, const QString& codigo)
{
  // The message text is tested as well as the two codes, so a key violation that arrives under
  // another code is still shown to the user as a repeated document.
  constexpr long kChaveDuplicada = 335544665, kDuplicado = 335544349;
  try {
    q.ExecSQL();
  } catch (const EBancoDados& e) {
    if (e.codigoGds() == kChaveDuplicada || e.codigoGds() == kDuplicado ||
        e.mensagem().contains(QLatin1String("PRIMARY or UNIQUE KEY"), Qt::CaseInsensitive))
      throw ESerieDocumentosPagar(FMsgDocumentoCadastrado(codigo));
    // Other database errors must leave here with their type intact: FGravar recognises a balance
    // conflict by it, and wrapping the error would turn a series that could run again into a
    // refusal.
    throw;
  }
}

// Writes nothing unless PARACAD has the log switched on, so callers need no test of their own. It
// depends on grava having filled usarLog first. The log goes through the same connection as the
// series.
void TGravaSerieDocumentosPagarBO::movLog(const TContexto& ctx, const QString& tabela, const QString& chave)
{
  if (ctx.usarLog) PGravaMovLog(tabela, chave, QStringLiteral("I"), QString(), m_conexao);
}

TNumerosSerie TGravaSerieDocumentosPagarBO::FGravar(const TSerieDocumentosPagar& s)
{
  // Starts as true and drops to false at the first instalment whose accounting is not posted;
  // later instalments that do post never set it back.
  m_contabilizou = true;
  if (s.NoParcelas <= 0) throw ESerieDocumentosPagar(QStringLiteral("Número de parcelas deve ser maior que zero."));
  TContexto ctx;
  ctx.empresa = s.CodEmpresa.trimmed();
  ctx.fornec = s.CodFornec.trimmed();
  ctx.tipo = s.TipoDocto.trimmed();
  ctx.base = s.CodDocto.trimmed();
  ctx.carimbo = FCarimbo(dataMovimento());
  // Decided once, before the loop, because the transaction started below would change the answer.
  // When the caller owns the transaction, nothing here commits, cancels or repeats it.
  const bool propria = !m_conexao->emTransacao();
  for (int tentativa = 1;; ++tentativa) {
    // Declared inside the loop so that the numbers of an attempt that was rolled back do not mix
    // with those of the next one.
    TNumerosSerie numeros;
    try {
      if (propria) m_conexao->iniciarTransacao();
      // A new cache for each attempt: rules read in a transaction that was cancelled are not
      // carried into the next one.
      ctx.contabil = std::make_unique<TCacheContabil>();
      grava(ctx, s, numeros);
      if (propria) {
        // A split given up ends the series with nothing of it written: the
        // down payment alone would stay behind and block the same series
        // being written again.
        if (numeros.Interrompida) m_conexao->cancelar();
        else m_conexao->confirmar();
      }
      // An interrupted series also returns normally, without an exception. A caller with its own
      // transaction has to look at Interrompida, since the rows written before the interruption
      // are still pending in it.
      return numeros;
    } catch (...) {
      if (propria) {
        // A failure of the rollback itself is swallowed, so that the error reported below is the
        // one that stopped the series.
        try {
          m_conexao->cancelar();
        } catch (...) {
        }
      }
      // Throws the current error again just to sort it by type, with the specific types ahead of
      // the general ones. Refusals pass untouched, the rest become ESerieDocumentosPagar with
      // their message. The only path that leaves this block without throwing is a balance conflict
      // in a transaction of our own with attempts still left.
      try {
        throw;
      } catch (const ESerieDocumentosPagar&) {
        throw;
      } catch (const EBancoDados& e) {
        // Another workstation posted to the same account's month at once:
        // the whole series runs again in a new transaction.
        if (!propria || tentativa >= kLqTentativasSaldoContabil || !lqConflitoSaldoContabil(e))
          throw ESerieDocumentosPagar(e.mensagem());
      } catch (const EErro& e) {
        throw ESerieDocumentosPagar(e.mensagem());
      } catch (const std::exception& e) {
        throw ESerieDocumentosPagar(QString::fromUtf8(e.what()));
      }
    }
    // Reached only when the attempt is to be repeated; the transaction has already been cancelled
    // by then, so the pause holds no locks of the series.
    lqPausaAntesDeRepetir();
  }
}

void TGravaSerieDocumentosPagarBO::grava(TContexto& ctx, const TSerieDocumentosPagar& s, TNumerosSerie& numeros)
{
  {
    TConsulta q(m_conexao);
    q.setSQL(QStringLiteral("SELECT FIRST 1 USARDTMOV FROM PARAPAG"));
    q.Open();
    // When on, movements take the session's movement date; otherwise they take the issue date.
    ctx.usarDtMov = saCampo(q, "USARDTMOV") == QLatin1String("S");
    q.setSQL(QStringLiteral("SELECT FIRST 1 USARLOG FROM PARACAD"));
    q.Open();
    ctx.usarLog = saCampo(q, "USARLOG") == QLatin1String("S");
    q.setSQL(QStringLiteral("SELECT GERACTB, INTCXA, INTBAN FROM CDOPERC WHERE CODOPER = :CodOper"));
    q.ParamByName(QStringLiteral("CodOper")).setAsString(s.CodOper.trimmed());
    q.Open();
    // An operation type that is not found leaves this false, and the series is stored without
    // accounting rows.
    ctx.geraCtb = saCampo(q, "GERACTB") == QLatin1String("S");
    // An operation that never integrates cash (or bank) moves neither,
    // whatever the fields hold.
    ctx.caixa = !s.ContaCxaEntrada.trimmed().isEmpty() && saCampo(q, "INTCXA") != QLatin1String("1");
    // Cash comes first: with both a cash and a bank account filled in, only the cash movement is
    // written. If the operation type holds "1" in INTCXA, the cash account is ignored and a bank
    // account, when given, is used instead.
    ctx.banco = !ctx.caixa && !s.CodBanco.trimmed().isEmpty() && saCampo(q, "INTBAN") != QLatin1String("1");
  }
  // Comes before any insert, so a repeated code is refused before movement numbers are drawn or
  // balances touched. A code taken after this point is still caught by insereDocumento.
  verificaCodigosLivres(ctx, s);
  // A down payment out of cash is never stored paid without its cash movement.
  if (s.Entrada > 0 && ctx.caixa && !FSaldoIniciado(m_conexao, ctx.empresa))
    throw ESerieDocumentosPagar(FMsgSemSaldo());

  if (s.Entrada > 0) {
    entrada(ctx, s, numeros);
    if (m_progresso) m_progresso(++ctx.passos);
  }

  // Has exactly one date per instalment, which is what makes the position i - 1 valid in the loop
  // below.
  const QList<QDate> vencimentos = FVencimentos(s.DiaVencimento, s.MesInicial, s.AnoInicial, s.NoParcelas);
  const QDate dtMovSessao = dataMovimento();
  // The three inserts are prepared once and executed again for each instalment. Parameters keep
  // their last value between executions, so each of them has to be set on every pass, even when it
  // is to be NULL.
  TConsulta doc(m_conexao);
  doc.setSQL(QStringLiteral(
    "INSERT INTO DOCUPAG (CODEMPRESA, CODFORNEC, TIPODOCTO, CODDOCTO, SITUACAO, DT_EMISSAO, DT_VENCIMENTO, VALORDOCTO, "
    "VALORDESC, VALORPAGO, JUROSMULTA, HISTORICO, CODMOEDA, CODOPER, NUMORD, ORDEM, SIST_MANU, CENTROCUSTO, CONTACXA) "
    "VALUES (:CodEmpresa, :CodFornec, :TipoDocto, :CodDocto, '1', :DtEmissao, :DtVencimento, :ValorDocto, :ValorDesc, "
    "0, 0, :Historico, :CodMoeda, :CodOper, :NumOrd, '1', 'M', :CentroCusto, :ContaCxa)"));
  TConsulta mov(m_conexao);
  mov.setSQL(QStringLiteral(
    "INSERT INTO MOVIPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, DT_MOVIMENTO, TIPOMOV, DT_VENCIMENTO, VALORMOV, "
    "VALORDESC, JUROSMULTA, USUARIO, DATAHORA, NUMORD, ESTORNADO, CONTACXA) VALUES (:CodEmpresa, :TipoDocto, :CodDocto, "
    ":CodFornec, :DtMovimento, '1', :DtVencimento, :ValorMov, :ValorDesc, 0, :Usuario, :DataHora, :NumOrd, 'N', "
    ":ContaCxa)"));
  TConsulta rateio(m_conexao);
  rateio.setSQL(QStringLiteral(
    "INSERT INTO RATEIOCUSTO (CODEMPRESA, TIPOSISTEMA, NUMORD, CENTROCUSTO, DT_EMISSAO, DT_VENCIMENTO, VALOR, CODDOCTO, "
    "TIPODOCTO, TIPOAGENTE, CODIGOAGENTE) VALUES (:PCODEMPRESA, :PTIPOSISTEMA, :PNUMORD, :PCENTROCUSTO, :PDT_EMISSAO, "
    ":PDT_VENCIMENTO, :PVALOR, :PCODDOCTO, :PTIPODOCTO, :PTIPOAGENTE, :PCODIGOAGENTE)"));
  const QString centro = s.CentroCusto.trimmed();
  // A split handed over with the series counts as an answer, and the question is then not asked.
  // It is used only when the series has no single cost centre.
  if (!s.RateioCentros.isEmpty()) {
    ctx.rateioPerguntado = true;
    ctx.rateio = s.RateioCentros;
  }

  for (int i = 1; i <= s.NoParcelas; ++i) {
    const QString codigo = FCodigoParcela(ctx.base, i);
    // Drawn before the split question because the callback receives this number.
    const QString numOrd = TNumeracaoMovimento::FProximoNumOrd(m_conexao);
    const QDate venc = vencimentos.at(i - 1);
    const QDate emissao = s.VencimentoComoEmissao ? venc : s.DtEmissao;
    // For an issue on 10/03, a session date of 12/03 and an instalment due on 05/04: with the due
    // date used as issue date the movement is dated 05/04; otherwise it is 12/03 when PARAPAG asks
    // for the movement date, and 10/03 when it does not.
    const QDate dtMov = s.VencimentoComoEmissao ? venc : (ctx.usarDtMov ? dtMovSessao : s.DtEmissao);

    // Asked at the first instalment only, and only when there is neither a cost centre nor a split
    // yet. Without a callback the series goes on with no cost-centre split.
    if (centro.isEmpty() && !ctx.rateioPerguntado && m_perguntaRateio) {
      const TRespostaRateioSerie r = m_perguntaRateio(numOrd);
      if (r.Tipo == TRespostaRateioSerie::Cancelado) {
        // The writing ends here; the caller's transaction is undone.
        numeros.Interrompida = true;
        return;
      }
      // Any answer other than a cancellation settles the matter for the series. If the user chose
      // not to split, the list stays empty and the remaining instalments are written without split
      // rows.
      ctx.rateioPerguntado = true;
      if (r.Tipo == TRespostaRateioSerie::Rateado) ctx.rateio = r.Linhas;
    }
    // Added only after the question, so the number drawn for an instalment that was given up is
    // not reported as written.
    numeros.Parcelas << numOrd;

    if (centro.isEmpty() && !ctx.rateio.isEmpty()) {
      for (const TRateioCentroSerie& r : ctx.rateio) {
        // Lines left without a cost centre are dropped, and their value is not spread over the
        // others.
        if (r.CentroCusto.trimmed().isEmpty()) continue;
        rateio.ParamByName(QStringLiteral("PCODEMPRESA")).setAsString(ctx.empresa);
        rateio.ParamByName(QStringLiteral("PTIPOSISTEMA")).setAsString(QStringLiteral("P"));
        rateio.ParamByName(QStringLiteral("PNUMORD")).setAsString(numOrd);
        rateio.ParamByName(QStringLiteral("PCENTROCUSTO")).setAsString(r.CentroCusto.trimmed());
        rateio.ParamByName(QStringLiteral("PDT_EMISSAO")).setValue(saData(emissao));
        rateio.ParamByName(QStringLiteral("PDT_VENCIMENTO")).setValue(saData(venc));
        rateio.ParamByName(QStringLiteral("PVALOR")).setAsFloat(r.Valor);
        rateio.ParamByName(QStringLiteral("PCODDOCTO")).setAsString(codigo);
        rateio.ParamByName(QStringLiteral("PTIPODOCTO")).setAsString(ctx.tipo);
        rateio.ParamByName(QStringLiteral("PTIPOAGENTE")).setAsString(QStringLiteral("F"));
        rateio.ParamByName(QStringLiteral("PCODIGOAGENTE")).setAsString(ctx.fornec);
        rateio.ExecSQL();
      }
    }

    doc.ParamByName(QStringLiteral("CodEmpresa")).setAsString(ctx.empresa);
    doc.ParamByName(QStringLiteral("CodFornec")).setAsString(ctx.fornec);
    doc.ParamByName(QStringLiteral("TipoDocto")).setAsString(ctx.tipo);
    doc.ParamByName(QStringLiteral("CodDocto")).setAsString(codigo);
    doc.ParamByName(QStringLiteral("DtEmissao")).setValue(saData(emissao));
    doc.ParamByName(QStringLiteral("DtVencimento")).setValue(saData(venc));
    doc.ParamByName(QStringLiteral("ValorDocto")).setAsFloat(s.ValorParcela);
    doc.ParamByName(QStringLiteral("ValorDesc")).setAsFloat(s.DescParcela);
    doc.ParamByName(QStringLiteral("Historico")).setAsString(s.Historico.trimmed());
    doc.ParamByName(QStringLiteral("CodMoeda")).setAsString(s.CodMoeda.trimmed());
    doc.ParamByName(QStringLiteral("CodOper")).setAsString(s.CodOper.trimmed());
    doc.ParamByName(QStringLiteral("NumOrd")).setAsString(numOrd);
    // NULL rather than an empty text when there is no cost centre, so the column does not hold a
    // blank code.
    doc.ParamByName(QStringLiteral("CentroCusto")).setValue(centro.isEmpty() ? QVariant() : QVariant(centro));
    doc.ParamByName(QStringLiteral("ContaCxa")).setAsString(s.ContaCxa.trimmed());
    insereDocumento(doc, codigo);
    // The log key is the document's key joined without separators, in the order branch, type,
    // code, supplier; the movement's key further down adds the movement number and type to it.
    movLog(ctx, QStringLiteral("DocuPag"), ctx.empresa + ctx.tipo + codigo + ctx.fornec);

    mov.ParamByName(QStringLiteral("CodEmpresa")).setAsString(ctx.empresa);
    mov.ParamByName(QStringLiteral("TipoDocto")).setAsString(ctx.tipo);
    mov.ParamByName(QStringLiteral("CodDocto")).setAsString(codigo);
    mov.ParamByName(QStringLiteral("CodFornec")).setAsString(ctx.fornec);
    mov.ParamByName(QStringLiteral("DtMovimento")).setValue(saData(dtMov));
    mov.ParamByName(QStringLiteral("DtVencimento")).setValue(saData(venc));
    mov.ParamByName(QStringLiteral("ValorMov")).setAsFloat(s.ValorParcela);
    mov.ParamByName(QStringLiteral("ValorDesc")).setAsFloat(s.DescParcela);
    mov.ParamByName(QStringLiteral("Usuario")).setAsString(usuario().left(10));
    mov.ParamByName(QStringLiteral("DataHora")).setAsString(ctx.carimbo);
    mov.ParamByName(QStringLiteral("NumOrd")).setAsString(numOrd);
    mov.ParamByName(QStringLiteral("ContaCxa")).setAsString(s.ContaCxa.trimmed());
    mov.ExecSQL();

    if (ctx.geraCtb) {
      TMovimentoContabilPagar c;
      c.CodEmpresa = ctx.empresa;
      c.TipoDocto = ctx.tipo;
      c.CodDocto = codigo;
      c.CodFornec = ctx.fornec;
      c.NumOrd = numOrd;
      c.CodOper = s.CodOper.trimmed();
      c.ContaCxa = s.ContaCxa.trimmed();
      c.DtMovimento = dtMov;
      // The period does not follow the instalment's due date. In the example above, an instalment
      // dated 05/04 still has its period taken from 12/03 or 10/03.
      c.DataPeriodo = ctx.usarDtMov ? dtMovSessao : s.DtEmissao;
      c.Origem = QStringLiteral("03");
      // The series words a formula it cannot work out in its own way.
      c.MsgFormula = QStringLiteral("Não irá realizar integração contábil para este documento.\r\nMotivo: Não conseguiu "
                                    "calcular o valor do lançamento contábil (%1).\r\nFavor verificar a validade dessa "
                                    "fórmula no cadastro de tipo de operações.");
      // Accounts chosen for earlier instalments go in as if chosen by hand for this one, so those
      // rule lines already have an answer. In the first instalment the map is still empty.
      if (s.RepetirConta) c.ContasManuais = ctx.contasRepetidas;
      // A reduced account the chart lacks leaves that line's pair out.
      c.ContaForaDoPlano = TMovimentoContabilPagar::TContaForaDoPlano::PulaPar;
      if (m_moduloPagar) m_moduloPagar->LigaComplementoContabil(c);
      TContabilizacaoPagar motor(m_conexao);
      // Shares the rules already read in this attempt, which spares reading them again for each
      // instalment.
      motor.setCache(ctx.contabil.get());
      motor.setPerguntaContaManual(m_pergunta);
      motor.setUsuario(usuario());
      motor.setDataMovimentoSessao(dtMovSessao);
      // An instalment whose accounting could not be posted does not stop the series: its document
      // and movement stay, and the caller learns of it through this flag.
      if (!motor.FGerarContabil(c)) m_contabilizou = false;
      // Collected after the posting, since that is when the user's choices are known. A choice
      // made later for the same rule line replaces the earlier one.
      if (s.RepetirConta)
        for (auto it = motor.contasEscolhidas().cbegin(); it != motor.contasEscolhidas().cend(); ++it)
          ctx.contasRepetidas.insert(it.key(), it.value());
    }
    movLog(ctx, QStringLiteral("MoviPag"), ctx.empresa + ctx.tipo + codigo + ctx.fornec + numOrd + QStringLiteral("1"));
    if (m_progresso) m_progresso(++ctx.passos);
  }
}

// Stores the down payment as a document already settled: situation "2", paid amount equal to its
// value, due on the issue date. Two movements go with it, the opening "1" and the settlement "4",
// each with its own number. Cash or bank, the document and the opening share the first number; the
// settlement takes the second.
void TGravaSerieDocumentosPagarBO::entrada(TContexto& ctx, const TSerieDocumentosPagar& s, TNumerosSerie& numeros)
{
  const QString codigo = FCodigoParcela(ctx.base, 0);
  const QString nd = TNumeracaoMovimento::FProximoNumOrd(m_conexao);
  numeros.Entrada = nd;
  // At most one of these two runs, since banco is set only when caixa is not. With neither, the
  // document is still stored as paid, without a cash or bank movement.
  if (ctx.caixa) caixaEntrada(ctx, s, nd);
  if (ctx.banco) bancoEntrada(ctx, s, nd);

  const QString centro = s.CentroCusto.trimmed();
  const QDate dtMov = ctx.usarDtMov ? dataMovimento() : s.DtEmissao;
  {
    TConsulta q(m_conexao);
    q.setSQL(QStringLiteral(
      "INSERT INTO DOCUPAG (CODEMPRESA, CODFORNEC, TIPODOCTO, CODDOCTO, SITUACAO, DT_EMISSAO, DT_VENCIMENTO, VALORDOCTO, "
      "VALORPAGO, JUROSMULTA, VALORDESC, HISTORICO, CODMOEDA, CODOPER, NUMORD, ORDEM, SIST_MANU, CENTROCUSTO, CONTACXA) "
      "VALUES (:CodEmpresa, :CodFornec, :TipoDocto, :CodDocto, '2', :DtEmissao, :DtEmissao, :Valor, :Valor, 0, 0, "
      ":Historico, :CodMoeda, :CodOper, :NumOrd, '1', 'M', :CentroCusto, :ContaCxa)"));
    q.ParamByName(QStringLiteral("CodEmpresa")).setAsString(ctx.empresa);
    q.ParamByName(QStringLiteral("CodFornec")).setAsString(ctx.fornec);
    q.ParamByName(QStringLiteral("TipoDocto")).setAsString(ctx.tipo);
    q.ParamByName(QStringLiteral("CodDocto")).setAsString(codigo);
    q.ParamByName(QStringLiteral("DtEmissao")).setValue(saData(s.DtEmissao));
    q.ParamByName(QStringLiteral("Valor")).setAsFloat(s.Entrada);
    q.ParamByName(QStringLiteral("Historico")).setAsString(s.Historico.trimmed());
    q.ParamByName(QStringLiteral("CodMoeda")).setAsString(s.CodMoeda.trimmed());
    q.ParamByName(QStringLiteral("CodOper")).setAsString(s.CodOper.trimmed());
    q.ParamByName(QStringLiteral("NumOrd")).setAsString(nd);
    q.ParamByName(QStringLiteral("CentroCusto")).setValue(centro.isEmpty() ? QVariant() : QVariant(centro));
    q.ParamByName(QStringLiteral("ContaCxa")).setAsString(s.ContaCxa.trimmed());
    insereDocumento(q, codigo);
  }
  movLog(ctx, QStringLiteral("DocuPag"), ctx.empresa + ctx.tipo + codigo + ctx.fornec);

  TConsulta m(m_conexao);
  m.setSQL(QStringLiteral(
    "INSERT INTO MOVIPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, DT_MOVIMENTO, TIPOMOV, DT_VENCIMENTO, VALORMOV, "
    "VALORDESC, JUROSMULTA, USUARIO, DATAHORA, NUMORD, CODFORMAPGTO, CODOPER, SIST_MANU, CONTACXA, ESTORNADO) VALUES "
    "(:CodEmpresa, :TipoDocto, :CodDocto, :CodFornec, :DtMovimento, :TipoMov, :DtVencimento, :Valor, 0, 0, :Usuario, "
    ":DataHora, :NumOrd, :CodForma, :CodOper, :SistManu, :ContaCxa, :Estornado)"));
  // Used for both movements, which differ only in number, type and four columns. As the query is
  // reused, the columns that belong to the settlement must be set to NULL explicitly for the
  // opening one.
  const auto movimento = [&](const QString& numOrd, const QString& tipoMov) {
    const bool liquidacao = tipoMov == QLatin1String("4");
    m.ParamByName(QStringLiteral("CodEmpresa")).setAsString(ctx.empresa);
    m.ParamByName(QStringLiteral("TipoDocto")).setAsString(ctx.tipo);
    m.ParamByName(QStringLiteral("CodDocto")).setAsString(codigo);
    m.ParamByName(QStringLiteral("CodFornec")).setAsString(ctx.fornec);
    m.ParamByName(QStringLiteral("DtMovimento")).setValue(saData(dtMov));
    m.ParamByName(QStringLiteral("TipoMov")).setAsString(tipoMov);
    m.ParamByName(QStringLiteral("DtVencimento")).setValue(saData(s.DtEmissao));
    m.ParamByName(QStringLiteral("Valor")).setAsFloat(s.Entrada);
    m.ParamByName(QStringLiteral("Usuario")).setAsString(usuario().left(10));
    m.ParamByName(QStringLiteral("DataHora")).setAsString(ctx.carimbo);
    m.ParamByName(QStringLiteral("NumOrd")).setAsString(numOrd);
    const QString forma = s.CodFormaPgto.trimmed();
    m.ParamByName(QStringLiteral("CodForma")).setValue(forma.isEmpty() ? QVariant() : QVariant(forma));
    m.ParamByName(QStringLiteral("CodOper")).setValue(liquidacao ? QVariant(s.CodOper.trimmed()) : QVariant());
    m.ParamByName(QStringLiteral("SistManu")).setValue(liquidacao ? QVariant(QStringLiteral("M")) : QVariant());
    m.ParamByName(QStringLiteral("ContaCxa")).setValue(liquidacao ? QVariant(s.ContaCxa.trimmed()) : QVariant());
    m.ParamByName(QStringLiteral("Estornado")).setValue(liquidacao ? QVariant(QStringLiteral("N")) : QVariant());
    m.ExecSQL();
    movLog(ctx, QStringLiteral("MoviPag"), ctx.empresa + ctx.tipo + codigo + ctx.fornec + numOrd + tipoMov);
  };
  // The opening goes first and reuses the document's number; the settlement's number is drawn only
  // afterwards.
  movimento(nd, QStringLiteral("1"));
  const QString nl = TNumeracaoMovimento::FProximoNumOrd(m_conexao);
  numeros.Liquidacao = nl;
  movimento(nl, QStringLiteral("4"));
}

// The down payment out of the cash book: its cash movement and, where the
// database does not keep them itself, the branch's daily balances from its
// date on reduced by it (an initial balance is kept).
void TGravaSerieDocumentosPagarBO::caixaEntrada(TContexto& ctx, const TSerieDocumentosPagar& s, const QString& numOrd)
{
  // Amount taken out of the balances below; the cash movement stores it as a positive value and
  // the "D" marks it as an outflow.
  const double a = s.Entrada;
  TConsulta q(m_conexao);
  q.setSQL(QStringLiteral("INSERT INTO MOVIMEN (CODEMPRESA, CONTACX, DC, DT_MOVIMENTO, HISTORICO, NUMORD, VALORMOV) "
                          "VALUES (:CodEmpresa, :ContaCx, 'D', :DtMovimento, :Historico, :NumOrd, :Valor)"));
  q.ParamByName(QStringLiteral("CodEmpresa")).setAsString(ctx.empresa);
  q.ParamByName(QStringLiteral("ContaCx")).setAsString(s.ContaCxaEntrada.trimmed());
  q.ParamByName(QStringLiteral("DtMovimento")).setValue(saData(s.DtEmissao));
  // The suffix has 14 characters and the whole text is cut at 70, so a history of up to 56
  // characters keeps it complete; a longer one loses part or all of it.
  q.ParamByName(QStringLiteral("Historico"))
    .setAsString((s.Historico.trimmed() + QStringLiteral("(Ref. Entrada)")).left(70));
  q.ParamByName(QStringLiteral("NumOrd")).setAsString(numOrd);
  q.ParamByName(QStringLiteral("Valor")).setAsFloat(a);
  q.ExecSQL();
  // Where the database keeps the daily balances, the movement has moved them.
  if (FSaldoCaixaPeloBanco(m_conexao)) return;

  // The balance the new day starts from: the last day before it, else the first after it.
  TConsulta dia(m_conexao);
  dia.setSQL(QStringLiteral("SELECT COUNT(*) FROM SALDOST WHERE CODEMPRESA = :CodEmpresa AND DATASALDO = :Data"));
  dia.ParamByName(QStringLiteral("CodEmpresa")).setAsString(ctx.empresa);
  dia.ParamByName(QStringLiteral("Data")).setValue(saData(s.DtEmissao));
  dia.Open();
  // Read before anything changes, as it decides two things: whether a starting balance has to be
  // found and whether a row for the day is inserted at the end.
  const bool existeDia = dia.Fields(0).AsInteger() > 0;
  double base = 0;
  // Must come before the update. Say the only row is a later day with 500 and the down payment is
  // 200: the base is 500, the later day drops to 300 and the new day is stored with 300. Read
  // after the update, the base would already be 300 and the 200 would be taken off twice, giving
  // 100.
  if (!existeDia) {
    TConsulta b(m_conexao);
    b.setSQL(QStringLiteral("SELECT FIRST 1 COALESCE(SALDO, 0) FROM SALDOST WHERE CODEMPRESA = :CodEmpresa AND "
                            "DATASALDO < :Data ORDER BY DATASALDO DESC"));
    b.ParamByName(QStringLiteral("CodEmpresa")).setAsString(ctx.empresa);
    b.ParamByName(QStringLiteral("Data")).setValue(saData(s.DtEmissao));
    b.Open();
    if (b.IsEmpty()) {
      b.setSQL(QStringLiteral("SELECT FIRST 1 COALESCE(SALDO, 0) FROM SALDOST WHERE CODEMPRESA = :CodEmpresa AND "
                              "DATASALDO > :Data ORDER BY DATASALDO"));
      b.ParamByName(QStringLiteral("CodEmpresa")).setAsString(ctx.empresa);
      b.ParamByName(QStringLiteral("Data")).setValue(saData(s.DtEmissao));
      b.Open();
    }
    // With no other day for the branch the base is zero, and the new day would start negative.
    base = b.IsEmpty() ? 0 : b.Fields(0).AsFloat();
  }
  TConsulta u(m_conexao);
  u.setSQL(QStringLiteral("UPDATE SALDOST SET SALDO = COALESCE(SALDO, 0) - :Valor WHERE CODEMPRESA = :CodEmpresa AND "
                          "DATASALDO >= :Data AND COALESCE(SALDOINICIAL, 'N') <> 'S'"));
  u.ParamByName(QStringLiteral("Valor")).setAsFloat(a);
  u.ParamByName(QStringLiteral("CodEmpresa")).setAsString(ctx.empresa);
  u.ParamByName(QStringLiteral("Data")).setValue(saData(s.DtEmissao));
  u.ExecSQL();
  // Comes after the update because the new row already has the down payment deducted; inserted
  // earlier, it would fall within the update's date range and be reduced again. With 1000 on the
  // previous day and a down payment of 200, it is stored with 800.
  if (!existeDia) {
    TConsulta n(m_conexao);
    n.setSQL(QStringLiteral("INSERT INTO SALDOST (CODEMPRESA, DATASALDO, SALDO, SALDOINICIAL) "
                            "VALUES (:CodEmpresa, :Data, :Saldo, 'N')"));
    n.ParamByName(QStringLiteral("CodEmpresa")).setAsString(ctx.empresa);
    n.ParamByName(QStringLiteral("Data")).setValue(saData(s.DtEmissao));
    // Rounded to cents so that the remainders of floating-point subtraction are not stored in the
    // balance.
    n.ParamByName(QStringLiteral("Saldo")).setAsFloat(FArredonda(base - a, 2));
    n.ExecSQL();
  }
}

// The down payment out of a bank account: one debit in the account's book.
void TGravaSerieDocumentosPagarBO::bancoEntrada(TContexto& ctx, const TSerieDocumentosPagar& s, const QString& numOrd)
{
  // Serves only the history text, so a supplier that is not found leaves it empty and does not
  // stop the writing.
  QString nome;
  {
    TConsulta q(m_conexao);
    q.setSQL(QStringLiteral("SELECT NOME FROM FORNECE WHERE CODFORNEC = :CodFornec"));
    q.ParamByName(QStringLiteral("CodFornec")).setAsString(ctx.fornec);
    q.Open();
    nome = q.IsEmpty() ? QString() : q.Fields(0).AsString();
  }
  QString empresaConta;
  {
    TConsulta q(m_conexao);
    q.setSQL(QStringLiteral("SELECT CODEMPRESA FROM CONTAS WHERE CODBANCO = :CodBanco AND CODAGEN = :CodAgen "
                            "AND CONTA = :Conta"));
    q.ParamByName(QStringLiteral("CodBanco")).setAsString(s.CodBanco.trimmed());
    q.ParamByName(QStringLiteral("CodAgen")).setAsString(s.CodAgen.trimmed());
    q.ParamByName(QStringLiteral("Conta")).setAsString(s.Conta.trimmed());
    q.Open();
    // Refuses the series before the down payment's document is written; with a transaction of its
    // own, FGravar then rolls it back.
    if (q.IsEmpty()) throw ESerieDocumentosPagar(QStringLiteral("Conta inválida."));
    empresaConta = saCampo(q, "CODEMPRESA");
  }
  const QString data = s.DtEmissao.toString(QStringLiteral("dd/MM/yyyy"));
  TMovimentoBanco b;
  // The movement belongs to the branch that owns the bank account, read from CONTAS, which may
  // differ from the branch of the payable. The log key below uses the same branch, so that it
  // matches the row written.
  b.codEmpresa = empresaConta;
  b.codBanco = s.CodBanco.trimmed();
  b.codAgen = s.CodAgen.trimmed();
  b.conta = s.Conta.trimmed();
  b.dataMov = data;
  b.numOrd = numOrd;
  b.tipoLanc = QStringLiteral("001");
  b.numDoc = s.NumDocPgto.trimmed();
  b.dc = QStringLiteral("D");
  b.valorMov = s.Entrada;
  b.conciliado = QStringLiteral("N");
  b.lancAvulso = QStringLiteral("N");
  b.codMoeda = QStringLiteral("01");
  // Cites the base code without "/000" and the first 10 characters of the supplier's name: base
  // "4501" ends the text with "4501 " and the shortened name.
  b.historico = QStringLiteral("Pagto. Ref. a Entrada do Doc. ") + ctx.base + QLatin1Char(' ') + nome.left(10);
  b.dataHora = QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
  b.centroCusto = s.CentroCusto.trimmed();
  b.refDeposito = false;
  b.rotinaDeOrigem = s.Rotina;
  PInsereMoviBan(m_conexao, b);
  movLog(ctx, QStringLiteral("MoviBan"), empresaConta + b.codBanco + b.codAgen + b.conta + data + numOrd);
}
