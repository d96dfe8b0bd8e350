/*
 * Pays one payable: adds the payment, discount and interest to its DOCUPAG row, records the
 * movement in MOVIPAG and makes the bank, cheque, cash, pre-dated and accounting postings the
 * operation type asks for. FLiquidar is the way in: it loads the parameters, checks what the
 * window saw, draws the movement number and then runs grava, which ends in lancamentos, all in one
 * transaction. When it opened that transaction itself, it tries again after a lock conflict.
 * TContexto holds the state of one liquidation, while TLidos keeps parameters and lookups for as
 * long as the object lives, so later changes to those tables are seen by a new object. The update
 * of DOCUPAG comes first because it holds the row that the later steps read.
 */
#include "payables/liquidation/ULiquidacaoIndividual.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/funcoes/UNumeros.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/integracao/UGravaMovLog.h"
#include "core/integracao/UMvInteg.h"
#include "core/localizadores/ULocalizadores.h"
#include "core/movimentos/UMovimentosCaixaBanco.h"
#include "finance/modulos/UDmPag.h"
#include "finance/contabil/UContabilizacaoPagar.h"
#include "finance/numeracao/UNumeracaoMovimento.h"
#include "payables/comum/UApoioLiquidacao.h"
#include <QDateTime>
#include <QHash>
#include <QRandomGenerator>
#include <QThread>

namespace {

const QString kLiqAlterado = QStringLiteral("Não será possível liquidar este título, pois o mesmo já foi alterado por "
                                         "outro usuário. Pesquise o título novamente.");
const QString kLiqIncompativeis = QStringLiteral("Arquivos incompatíveis. Chamar suporte.");
const QString kLiqSemTipoLancamento =
  QStringLiteral("Forma de pagamento não encontrada ou sem o tipo de\r\nlançamento no contas a pagar.");
const QString kLiqRotina = QStringLiteral("Liquidação Individual");
const QString kLiqPagoAcima =
  QStringLiteral("Valor pago não pode ser maior que o valor aberto, mais juros/multa menos desconto.");
const QString kLiqDescontoAcima = QStringLiteral("Valor desconto não pode ser maior que o valor aberto.");
// Counts the first attempt too: with 3 there are at most two waits, and the third conflict ends in
// an error.
constexpr int kLiqTentativas = 3;

// With no row the result is empty, so a switch compared with "S" reads as off when its parameter
// table has no record.
QString liqCampo(const TConsulta& q, const char* nome)
{
  return q.IsEmpty() ? QString() : q.FieldByName(QString::fromLatin1(nome)).AsString().trimmed();
}

// A null amount counts as 0, as COALESCE makes it in the update of grava. The two have to agree,
// because the totals are compared here and in the SQL.
double liqValor(const TConsulta& q, const char* nome)
{
  if (q.IsEmpty()) return 0;
  const TCampo& f = q.FieldByName(QString::fromLatin1(nome));
  return f.IsNull() ? 0 : f.AsFloat();
}

QString liqDataTexto(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

// The payable's key, compared exactly, capitals included. MOVIPAG has the same four columns, so
// its query uses this text too. vinculaChave in grava binds the four parameters.
const QString kLiqWhereChave = QStringLiteral(" WHERE CODEMPRESA = :CodEmpresa AND TIPODOCTO = :TipoDocto "
                                           "AND CODDOCTO = :CodDocto AND CODFORNEC = :CodFornec");

// A payment method or integration switch as the operation type gives it:
// "2" always, "3" when the user ticked it, "1" (or anything else) never.
bool liqIntegracaoAtiva(const QString& valorOperacao, bool marcada)
{
  return valorOperacao == QLatin1String("2") || (valorOperacao == QLatin1String("3") && marcada);
}

// The refusal of a payable that cannot be paid in the situation it is in.
QString liqMsgSituacao(const QString& situacao)
{
  // Called for situations that liqSituacaoLiquidavel has refused, so "1", "3" and "5" have no text
  // of their own here.
  if (situacao == QLatin1String("2")) return QStringLiteral("Documento já liquidado.");
  if (situacao == QLatin1String("4")) return QStringLiteral("Documento cancelado não pode ser liquidado.");
  if (situacao == QLatin1String("6")) return QStringLiteral("Documento devolvido não pode ser liquidado.");
  if (situacao == QLatin1String("7")) return QStringLiteral("Documento creditado não pode ser liquidado.");
  return QStringLiteral("Documento com situação inválida para liquidação.");
}

// The integration row of a row already read (while the integration is on).
void liqMvIntegLido(TConexaoBanco* conexao, const QString& tabela, const QString& chave, const QString& acao,
                    TConsulta& origem)
{
  // The caller passes `origem` open and standing on the row to send; nothing is read here.
  if (!IntegracaoAtiva) return;
  TConsulta insercao(conexao);
  insercao.setSQL(kSqlInsereMvInteg);
  PGravaMvIntegQuery(tabela, chave, acao, origem, tabela, insercao);
}

bool liqSituacaoLiquidavel(const QString& s)
{
  // The update in grava repeats these three values in its IN list, so a change to one has to be
  // made in both.
  return s == QLatin1String("1") || s == QLatin1String("3") || s == QLatin1String("5");
}

} // namespace

// State of one FLiquidar call. The attempts of that call share it, so whatever grava or
// lancamentos changes in it must be set again at the start of the next attempt.
struct TLiquidacaoIndividualBO::TContexto {
  // Parameters and the operation type.
  bool usarDtMov = false;
  bool usarLog = false;
  // Decides where a pre-dated cheque goes: "S" dates the bank movement by the cheque's entry date,
  // and "N" writes a PREDATA row instead.
  QString preDataLancaMoviBan;
  bool bancoAtivo = false;
  bool caixaAtivo = false;
  bool preDataAtivo = false;
  bool emiteCheque = false;
  bool geraCtb = false;
  // The liquidation being written.
  QString empresa;         // the logged branch, "00" when empty
  // The movement date when usarDtMov is on, otherwise the payment date given in the liquidation.
  QDate dtMovimento;
  // Stays at the liquidation's own number, even when a cash split moves numOrd on.
  QString numOrdLiquidacao;
  QString numOrd;          // the current movement number
  // "4" or "5", from FTipoMovimento. It is part of the movement's key in the log and in the
  // integration.
  QString tipoMov;
  QString centroCusto;
  QString contaCxa;
  QString historico;
  QString nomeFornecedor;
  QString cgcCpf;
};

// What the liquidations of this object read once (see the class).
struct TLiquidacaoIndividualBO::TLidos {
  bool parametrosLidos = false;
  bool usarDtMov = false;
  QString preDataLancaMoviBan;
  bool usarLog = false;
  struct TOperacao {
    QString intBan, intCxa, intPreData;
    bool emiteCheque = false;
    bool geraCtb = false;
  };
  QHash<QString, TOperacao> operacoes;      // by CODOPER (only those found)
  QHash<QString, QString> tiposLancamento;  // FORPGTO.TIPOLANPAG by CODFORMA
  // A supplier that is not registered is kept too, with `existe` false, so the table is not asked
  // again for it.
  struct TFornecedor {
    bool existe = false;
    QString nome, cgcCpf;
  };
  QHash<QString, TFornecedor> fornecedores; // by CODFORNEC
  // An account that is not found is kept with an empty branch and is not looked up again by this
  // object.
  QHash<QString, QString> empresasConta;    // CONTAS.CODEMPRESA by bank, agency and account
  TCacheContabil contabil;
  TConferenciasCaixa caixa;
};

TLiquidacaoIndividualBO::TLiquidacaoIndividualBO(TConexaoBanco* conexao)
  : m_conexao(conexao), m_lidos(std::make_unique<TLidos>())
{
}

// Defined here because deleting m_lidos needs the whole of TLidos, which is declared in this file.
TLiquidacaoIndividualBO::~TLiquidacaoIndividualBO() = default;

// The date set on the object comes first, then the program's DataMovAtual if it reads as
// dd/MM/yyyy, then today.
QDate TLiquidacaoIndividualBO::dataMovimento() const
{
  if (m_dataMovimento.isValid()) return m_dataMovimento;
  const QDate d = QDate::fromString(DataMovAtual.trimmed(), QStringLiteral("dd/MM/yyyy"));
  return d.isValid() ? d : QDate::currentDate();
}

QString TLiquidacaoIndividualBO::usuario() const { return m_usuario.isEmpty() ? UsuarioAtual : m_usuario; }

// Takes the interest out of the amount paid before comparing. With a value of 100, no discount, 10
// of interest and 105 paid, 95 went to the document: 100 > 95, so it stays open. With 110 paid it
// is settled.
bool TLiquidacaoIndividualBO::FFicaEmAberto(double valorDocto, double valorDesc, double valorPago, double jurosMulta)
{
  return FArredonda(valorDocto - valorDesc, 2) > FArredonda(valorPago - jurosMulta, 2);
}

// Compares the whole amount paid, interest included, so it may differ from FFicaEmAberto. In the
// case of 100 with 10 of interest and 105 paid, 100 > 105 is false and the type is "4", although
// the document stays open.
QString TLiquidacaoIndividualBO::FTipoMovimento(double valorDocto, double valorDesc, double valorPago)
{
  return FArredonda(valorDocto - valorDesc, 2) > FArredonda(valorPago, 2) ? QStringLiteral("5") : QStringLiteral("4");
}

// The most that can be paid now. For a value of 100 with 40 already paid, a discount of 5 and
// interest of 2 given now, it is 100 - 40 - 5 + 2 = 57.
double TLiquidacaoIndividualBO::FLimitePago(double valorDocto, double valorDesc, double valorPago, double jurosMulta,
                                            double descontoAgora, double jurosAgora)
{
  return FArredondaDecimais(valorDocto, 2) - FArredondaDecimais(valorDesc, 2) - FArredondaDecimais(valorPago, 2) -
         FArredondaDecimais(descontoAgora, 2) + FArredondaDecimais(jurosAgora, 2) + FArredondaDecimais(jurosMulta, 2);
}

// Expects the totals as they stood before this payment, and an empty text means accepted. With 100
// of value and 40 paid, 60 is open: a discount of 5 passes, and with interest of 2 a payment of
// 57.00 passes while 57.01 is refused. The discount is tested first, so its message wins when both
// are too high.
QString TLiquidacaoIndividualBO::FRecusaValores(double valorDocto, double valorDesc, double valorPago,
                                                double jurosMulta, const TLiquidacaoIndividual& liq)
{
  const double aberto = valorDocto - valorDesc - valorPago + jurosMulta;
  if (FArredondaDecimais(liq.ValorDesc, 2) > FArredondaDecimais(aberto, 2)) return kLiqDescontoAcima;
  if (FArredondaDecimais(liq.ValorPago, 2) >
      FArredondaDecimais(FLimitePago(valorDocto, valorDesc, valorPago, jurosMulta, liq.ValorDesc, liq.JurosMulta), 2))
    return kLiqPagoAcima;
  return {};
}

// Fills the context from what this object has already read, going to the database for what it has
// not. It runs before the transaction of FLiquidar begins.
void TLiquidacaoIndividualBO::leParametros(TContexto& ctx, const TLiquidacaoIndividual& liq)
{
  TLidos& lidos = *m_lidos;
  if (!lidos.parametrosLidos) {
    TConsulta q(m_conexao);
    q.setSQL(QStringLiteral("SELECT FIRST 1 USARDTMOV, PREDATADOLANCAMOVIBAN FROM PARAPAG"));
    q.Open();
    lidos.usarDtMov = liqCampo(q, "USARDTMOV") == QLatin1String("S");
    lidos.preDataLancaMoviBan = liqCampo(q, "PREDATADOLANCAMOVIBAN");

    q.setSQL(QStringLiteral("SELECT FIRST 1 USARLOG FROM PARACAD"));
    q.Open();
    lidos.usarLog = liqCampo(q, "USARLOG") == QLatin1String("S");
    // Set after both queries, so if one of them fails the next call reads the parameters again.
    lidos.parametrosLidos = true;
  }
  ctx.usarDtMov = lidos.usarDtMov;
  ctx.preDataLancaMoviBan = lidos.preDataLancaMoviBan;
  ctx.usarLog = lidos.usarLog;

  const QString codOper = liq.CodOper.trimmed();
  auto operacao = lidos.operacoes.constFind(codOper);
  if (operacao == lidos.operacoes.constEnd()) {
    TConsulta q(m_conexao);
    q.setSQL(QStringLiteral("SELECT INTBAN, INTCXA, INTPREDATA, EMITECHEQUE, GERACTB FROM CDOPERC WHERE CODOPER = :CodOper"));
    q.ParamByName(QStringLiteral("CodOper")).setAsString(codOper);
    q.Open();
    // Thrown before anything is stored, so an operation type registered afterwards is found on the
    // next call.
    if (q.IsEmpty())
      throw ELiquidacaoIndividual(
        QStringLiteral("Tipo de operação não cadastrada.\r\nVerifique o tipo de operação ou as permissões do usuário."));
    TLidos::TOperacao o;
    o.intBan = liqCampo(q, "INTBAN");
    o.intCxa = liqCampo(q, "INTCXA");
    o.intPreData = liqCampo(q, "INTPREDATA");
    o.emiteCheque = liqCampo(q, "EMITECHEQUE") == QLatin1String("S");
    o.geraCtb = liqCampo(q, "GERACTB") == QLatin1String("S");
    // insert returns the position of the new entry, so the lines below work alike for a type just
    // read and one already kept.
    operacao = lidos.operacoes.insert(codOper, o);
  }
  // The user's ticks belong to this liquidation and are not kept; what is kept is the operation
  // type's side of the decision.
  ctx.bancoAtivo = liqIntegracaoAtiva(operacao->intBan, liq.IntegracaoBancaria);
  ctx.caixaAtivo = liqIntegracaoAtiva(operacao->intCxa, liq.IntegracaoCaixa);
  ctx.preDataAtivo = liqIntegracaoAtiva(operacao->intPreData, liq.IntegracaoPreDatados);
  ctx.emiteCheque = operacao->emiteCheque;
  ctx.geraCtb = operacao->geraCtb;

  // This branch goes into the movement, the cash and the pre-dated rows. The payable itself is
  // looked up with the branch as given.
  ctx.empresa = liq.CodEmpresa.trimmed().isEmpty() ? QStringLiteral("00") : liq.CodEmpresa.trimmed();
  ctx.dtMovimento = ctx.usarDtMov ? dataMovimento() : liq.DtPagamento;
}

void TLiquidacaoIndividualBO::mvInteg(const QString& tabela, const QString& chave, const QString& acao,
                                      const QString& sqlOrigem, const std::function<void(TConsulta&)>& vincula)
{
  // Tested before the query is built, so nothing is read while the integration is off.
  if (!IntegracaoAtiva) return;
  TConsulta origem(m_conexao);
  origem.setSQL(sqlOrigem);
  // `vincula` has to bind every parameter in sqlOrigem, because the query opens right after it.
  // The row is read back after the write, so what is sent is what the table holds.
  vincula(origem);
  origem.Open();
  liqMvIntegLido(m_conexao, tabela, chave, acao, origem);
}

void TLiquidacaoIndividualBO::movLog(const TContexto& ctx, const QString& tabela, const QString& chave)
{
  if (!ctx.usarLog) return;
  PGravaMovLog(tabela, chave, QStringLiteral("L"), QString(), m_conexao);
}

// Returns the movement number when the payment is complete. Refusals come out as
// ELiquidacaoIndividual with a text for the user; database errors that are neither a conflict nor
// a deleted payable go on as they came.
QString TLiquidacaoIndividualBO::FLiquidar(const TLiquidacaoIndividual& liq)
{
  // Starts true and is changed by the accounting step alone, so an operation type without
  // accounting also leaves it true.
  m_contabilizou = true;
  m_tentativas = 0;
  TContexto ctx;
  leParametros(ctx, liq);

  // What the window showed must still be so before a number is drawn. The
  // exact key first (it walks the primary key); only a code in other capitals
  // is compared in capitals, which reads every payable of the branch and type.
  {
    TConsulta q(m_conexao);
    const auto le = [&](const QString& condicaoDocto) {
      q.setSQL(QStringLiteral("SELECT SITUACAO FROM DOCUPAG WHERE CODEMPRESA = :CodEmpresa AND ") + condicaoDocto +
               QStringLiteral(" AND TIPODOCTO = :TipoDocto AND CODFORNEC = :CodFornec"));
      q.ParamByName(QStringLiteral("CodEmpresa")).setAsString(liq.CodEmpresa.trimmed());
      q.ParamByName(QStringLiteral("CodDocto")).setAsString(liq.CodDocto.trimmed());
      q.ParamByName(QStringLiteral("TipoDocto")).setAsString(liq.TipoDocto.trimmed());
      q.ParamByName(QStringLiteral("CodFornec")).setAsString(liq.CodFornec.trimmed());
      q.Open();
    };
    le(QStringLiteral("CODDOCTO = :CodDocto"));
    if (q.IsEmpty()) le(QStringLiteral("UPPER(CODDOCTO) = UPPER(:CodDocto)"));
    // A payable that was not found reads as an empty situation. If the window saw "1", the two
    // differ and the user is told that the document was altered.
    const QString situacao = liqCampo(q, "SITUACAO");
    if (situacao != liq.SituacaoVista.trimmed()) throw ELiquidacaoIndividual(kLiqAlterado);
    // Reached when the situation is still the one seen but does not allow payment, for instance
    // "2", already settled.
    if (!liqSituacaoLiquidavel(situacao)) throw ELiquidacaoIndividual(liqMsgSituacao(situacao));
  }
  // Amounts the window never lets through: nothing is negative.
  if (FArredondaDecimais(liq.ValorDesc, 2) < 0)
    throw ELiquidacaoIndividual(QStringLiteral("Valor desconto não pode ser negativo."));
  // Rounding comes first, so a residue such as -0.004 counts as zero and passes.
  if (FArredondaDecimais(liq.JurosMulta, 2) < 0)
    throw ELiquidacaoIndividual(QStringLiteral("Valor de juros/multa não pode ser negativo."));
  if (FArredondaDecimais(liq.ValorPago, 2) < 0)
    throw ELiquidacaoIndividual(QStringLiteral("O valor pago não pode ser negativo."));
  // 0.004 rounds to zero and is refused too. A payable therefore cannot be closed by a discount
  // alone; some amount has to be paid.
  if (FArredonda(liq.ValorPago, 2) == 0) throw ELiquidacaoIndividual(QStringLiteral("O valor pago não pode ser zero."));

  // Drawn outside the transaction: a liquidation that fails leaves it unused.
  const QString numOrd = TNumeracaoMovimento::FProximoNumOrd(m_conexao);

  // Inside a caller's transaction this method neither begins, commits, rolls back nor retries: the
  // caller decides what becomes of the whole.
  const bool propria = !m_conexao->emTransacao();
  const auto desfaz = [&] {
    if (!propria) return;
    // A rollback that fails is silenced so that the error which led to it is the one that reaches
    // the caller.
    try {
      m_conexao->cancelar();
    } catch (...) {
    }
  };
  // Left by the return or by a throw. The attempts share the same numOrd, so a conflict does not
  // use up another liquidation number.
  for (;;) {
    // Kept in a member because grava looks at it to word its refusal when the payable is gone.
    ++m_tentativas;
    try {
      if (propria) m_conexao->iniciarTransacao();
      grava(ctx, liq, numOrd);
      if (propria) m_conexao->confirmar();
      return numOrd;
    } catch (const ELiquidacaoIndividual&) {
      // A refusal is a decision about the data, so it is not tried again.
      desfaz();
      throw;
    } catch (const EBancoDados& e) {
      // Rolls back before judging the error, so that no lock is held during the wait below.
      desfaz();
      // The payable deleted by another workstation (its purchase entry
      // deleted) while this one waited on it.
      if (lqRegistroApagado(e)) throw ELiquidacaoIndividual(kLiqAlterado);
      // Without a transaction of its own it cannot try again: starting over would mean undoing the
      // caller's earlier work.
      if (!propria || !lqConflitoAoGravarMovimento(e)) throw;
      if (m_tentativas >= kLiqTentativas)
        throw ELiquidacaoIndividual(QStringLiteral("Falha na gravação de Liquidação Individual.\r\n"
                                                   "Deadlock após %1 tentativas.")
                                      .arg(m_tentativas));
      // m_espera, when set, takes the place of the sleep. Otherwise the wait is from 100 to 599
      // ms, random so that two workstations that collided do not come back at the same moment.
      if (m_espera) m_espera();
      else QThread::msleep(100 + QRandomGenerator::global()->bounded(500));
    } catch (const ESaldoCaixaNaoIniciado&) {
      // The payment goes only with its cash movement: it is refused whole.
      desfaz();
      throw ELiquidacaoIndividual(FMsgPagamentoSemSaldoCaixa());
    } catch (const EErro&) {
      desfaz();
      throw;
    } catch (const std::exception& e) {
      desfaz();
      // Turns other standard exceptions into EErro, so a caller that handles EErro also gets these
      // with their text.
      throw EErro(QString::fromUtf8(e.what()));
    } catch (...) {
      desfaz();
      throw;
    }
  }
}

// Writes one attempt. The order matters: the update takes the row, the row is read again and the
// amounts are checked against it, and then the movement and the postings follow. A refusal after
// the update counts on the rollback in FLiquidar, or on the caller's, to undo it.
QString TLiquidacaoIndividualBO::grava(TContexto& ctx, const TLiquidacaoIndividual& liq, const QString& numOrd)
{
  ctx.numOrdLiquidacao = numOrd;
  // Set again at each attempt, because a cash split in a failed one may have left a later number
  // here.
  ctx.numOrd = numOrd;
  const QString codEmpresa = liq.CodEmpresa.trimmed();
  const QString tipoDocto = liq.TipoDocto.trimmed();
  const QString codDocto = liq.CodDocto.trimmed();
  const QString codFornec = liq.CodFornec.trimmed();
  const auto vinculaChave = [&](TConsulta& q) {
    q.ParamByName(QStringLiteral("CodEmpresa")).setAsString(codEmpresa);
    q.ParamByName(QStringLiteral("TipoDocto")).setAsString(tipoDocto);
    q.ParamByName(QStringLiteral("CodDocto")).setAsString(codDocto);
    q.ParamByName(QStringLiteral("CodFornec")).setAsString(codFornec);
  };

  // The payment goes into the payable only while it is as the user saw it;
  // the update holds the row until the end of the transaction.
  {
    // Each amount shown, to the half cent: a payable altered in another
    // window (its value, discount or interest) is not paid on the old figures.
    QList<QPair<QString, double>> vistos{{QStringLiteral("VALORPAGO"), liq.ValorPagoVisto}};
    // The paid amount is always compared, the other three when the caller supplied what was seen.
    if (liq.ValorDoctoVisto) vistos.append({QStringLiteral("VALORDOCTO"), *liq.ValorDoctoVisto});
    if (liq.ValorDescVisto) vistos.append({QStringLiteral("VALORDESC"), *liq.ValorDescVisto});
    if (liq.JurosMultaVisto) vistos.append({QStringLiteral("JUROSMULTA"), *liq.JurosMultaVisto});
    // Adds one range per column, for example " AND COALESCE(VALORPAGO, 0) BETWEEN :VALORPAGOMinimo
    // AND :VALORPAGOMaximo". The names come from the fixed list above, and the amounts go in as
    // parameters.
    QString condicaoVistos;
    for (const auto& [coluna, valor] : vistos)
      condicaoVistos += QStringLiteral(" AND COALESCE(%1, 0) BETWEEN :%1Minimo AND :%1Maximo").arg(coluna);
    TConsulta q(m_conexao);
    // The new situation goes in the same update, worked out from the new
    // totals (the expressions see the row before it); FFicaEmAberto has the
    // last word once the row is read.
    q.setSQL(QStringLiteral("UPDATE DOCUPAG SET VALORDESC = COALESCE(VALORDESC, 0) + :ValorDesc, "
                            "VALORPAGO = COALESCE(VALORPAGO, 0) + :ValorPago, "
                            "JUROSMULTA = COALESCE(JUROSMULTA, 0) + :JurosMulta, "
                            "SITUACAO = IIF(ROUND(COALESCE(VALORDOCTO, 0) - (COALESCE(VALORDESC, 0) + :ValorDesc), 2) > "
                            "ROUND(COALESCE(VALORPAGO, 0) + :ValorPago - (COALESCE(JUROSMULTA, 0) + :JurosMulta), 2), "
                            "'3', '2')") +
             kLiqWhereChave +
             QStringLiteral(" AND SITUACAO = :SituacaoVista AND SITUACAO IN ('1', '3', '5')") + condicaoVistos);
    vinculaChave(q);
    q.ParamByName(QStringLiteral("ValorDesc")).setAsFloat(liq.ValorDesc);
    q.ParamByName(QStringLiteral("ValorPago")).setAsFloat(liq.ValorPago);
    q.ParamByName(QStringLiteral("JurosMulta")).setAsFloat(liq.JurosMulta);
    q.ParamByName(QStringLiteral("SituacaoVista")).setAsString(liq.SituacaoVista.trimmed());
    for (const auto& [coluna, valor] : vistos) {
      // An amount seen as 100.00 matches from 99.995 to 100.005. A range is used because a double
      // seldom equals a stored decimal exactly.
      q.ParamByName(coluna + QStringLiteral("Minimo")).setAsFloat(valor - 0.005);
      q.ParamByName(coluna + QStringLiteral("Maximo")).setAsFloat(valor + 0.005);
    }
    q.ExecSQL();
    // No row updated means the payable is gone or no longer as seen. Looking it up tells which:
    // still there, it was altered; missing on the first attempt, the files do not match; missing
    // on a later one, it was deleted while this one waited.
    if (q.RowsAffected() == 0) {
      TConsulta existe(m_conexao);
      const bool existia = FLocalizaDocuPag(existe, codEmpresa, tipoDocto, codDocto, codFornec, QString(), QString()) &&
                           FPosicionaNoCodigo(existe, QStringLiteral("CODDOCTO"), codDocto);
      // Gone on an attempt after meeting the row held: another workstation
      // deleted it (its purchase entry deleted) meanwhile.
      throw ELiquidacaoIndividual(!existia && m_tentativas == 1 ? kLiqIncompativeis : kLiqAlterado);
    }
  }

  // Stays invalid when the payable has no due date, and the movement then gets a null.
  QDate dtVencimento;
  // Declared outside the block because the integration row further down is made from it.
  TConsulta doc(m_conexao);
  {
    // The payable read again through the payables locator, on the row the
    // update holds (the locator compares the code in capitals: a payable of
    // the same code in other capitals is not this one).
    if (!FLocalizaDocuPag(doc, codEmpresa, tipoDocto, codDocto, codFornec, QString(), QString()) ||
        !FPosicionaNoCodigo(doc, QStringLiteral("CODDOCTO"), codDocto))
      throw ELiquidacaoIndividual(kLiqIncompativeis);
    // The amounts against the row held, as it stood before this payment.
    const QString recusa =
      FRecusaValores(liqValor(doc, "VALORDOCTO"), liqValor(doc, "VALORDESC") - liq.ValorDesc,
                     liqValor(doc, "VALORPAGO") - liq.ValorPago, liqValor(doc, "JUROSMULTA") - liq.JurosMulta, liq);
    // The row already includes this payment, so its parts are subtracted to get the earlier
    // totals: with 40 paid now and VALORPAGO at 40, the check sees 0.
    if (!recusa.isEmpty()) throw ELiquidacaoIndividual(recusa);
    // The situation leaves the interest out of what was paid; the movement's
    // type compares the whole amount paid.
    const bool aberto = FFicaEmAberto(liqValor(doc, "VALORDOCTO"), liqValor(doc, "VALORDESC"), liqValor(doc, "VALORPAGO"),
                                      liqValor(doc, "JUROSMULTA"));
    // Worked out from the totals with this payment in them, so the last of several part payments
    // is the one that gets "4".
    ctx.tipoMov = FTipoMovimento(liqValor(doc, "VALORDOCTO"), liqValor(doc, "VALORDESC"), liqValor(doc, "VALORPAGO"));
    ctx.centroCusto = liqCampo(doc, "CENTROCUSTO");
    // The cash account chosen for this liquidation wins over the one in the payable.
    ctx.contaCxa = liq.ContaCxa.trimmed().isEmpty() ? liqCampo(doc, "CONTACXA") : liq.ContaCxa.trimmed();
    const TCampo& venc = doc.FieldByName(QStringLiteral("DT_VENCIMENTO"));
    if (!venc.IsNull()) dtVencimento = venc.AsDateTime().date();

    // "3" while something is still owed, "2" when settled.
    const QString situacao = aberto ? QStringLiteral("3") : QStringLiteral("2");
    if (liqCampo(doc, "SITUACAO") != situacao) {
      // The database rounded a total otherwise: the situation is set again
      // and the row read as it now stands.
      TConsulta q(m_conexao);
      q.setSQL(QStringLiteral("UPDATE DOCUPAG SET SITUACAO = :Situacao") + kLiqWhereChave);
      vinculaChave(q);
      q.ParamByName(QStringLiteral("Situacao")).setAsString(situacao);
      q.ExecSQL();
      // Reopening goes back to the first row found, so the position on the exact code has to be
      // taken again. The integration below would otherwise send the old situation or another
      // payable.
      doc.Open();
      FPosicionaNoCodigo(doc, QStringLiteral("CODDOCTO"), codDocto);
    }
  }
  // The integration key ends each part with ";", while the log key is the same parts joined with
  // nothing between them.
  const QString chaveDocumento = codEmpresa + ';' + tipoDocto + ';' + codDocto + ';' + codFornec + ';';
  // Sent after the situation is final, because the row goes out as `doc` holds it.
  liqMvIntegLido(m_conexao, QStringLiteral("DocuPag"), chaveDocumento, QStringLiteral("A"), doc);
  movLog(ctx, QStringLiteral("DocuPag"), codEmpresa + tipoDocto + codDocto + codFornec);

  {
    TConsulta q(m_conexao);
    q.setSQL(QStringLiteral(
      "INSERT INTO MOVIPAG (CODEMPRESA, CODDOCTO, CODFORNEC, TIPODOCTO, NUMORD, TIPOMOV, DT_MOVIMENTO, DT_VENCIMENTO, "
      "VALORMOV, JUROSMULTA, VALORDESC, CODOPER, SIST_MANU, CODBANCOPGTO, CODAGENPGTO, CONTAPGTO, NUMDOCPGTO, CONTACXA, "
      "CODFORMAPGTO, USUARIO, DATAHORA, ESTORNADO, OBSERVACAO) VALUES (:CodEmpresa, :CodDocto, :CodFornec, :TipoDocto, "
      ":NumOrd, :TipoMov, :DtMovimento, :DtVencimento, :ValorMov, :JurosMulta, :ValorDesc, :CodOper, 'M', :CodBanco, "
      ":CodAgen, :Conta, :NumDoc, :ContaCxa, :CodForma, :Usuario, :DataHora, 'N', :Observacao)"));
    q.ParamByName(QStringLiteral("CodEmpresa")).setAsString(ctx.empresa);
    q.ParamByName(QStringLiteral("CodDocto")).setAsString(codDocto);
    q.ParamByName(QStringLiteral("CodFornec")).setAsString(codFornec);
    q.ParamByName(QStringLiteral("TipoDocto")).setAsString(tipoDocto);
    q.ParamByName(QStringLiteral("NumOrd")).setAsString(numOrd);
    q.ParamByName(QStringLiteral("TipoMov")).setAsString(ctx.tipoMov);
    q.ParamByName(QStringLiteral("DtMovimento")).setAsDateTime(ctx.dtMovimento.startOfDay());
    // The null is passed as an empty QVariant, since an invalid date has no start of day to store.
    q.ParamByName(QStringLiteral("DtVencimento"))
      .setValue(dtVencimento.isValid() ? QVariant(dtVencimento.startOfDay()) : QVariant());
    // The whole amount paid, interest included; the interest and the discount are also recorded in
    // columns of their own.
    q.ParamByName(QStringLiteral("ValorMov")).setAsFloat(liq.ValorPago);
    q.ParamByName(QStringLiteral("JurosMulta")).setAsFloat(liq.JurosMulta);
    q.ParamByName(QStringLiteral("ValorDesc")).setAsFloat(liq.ValorDesc);
    q.ParamByName(QStringLiteral("CodOper")).setAsString(liq.CodOper.trimmed());
    q.ParamByName(QStringLiteral("CodBanco")).setAsString(liq.CodBanco.trimmed());
    q.ParamByName(QStringLiteral("CodAgen")).setAsString(liq.CodAgen.trimmed());
    q.ParamByName(QStringLiteral("Conta")).setAsString(liq.Conta.trimmed());
    q.ParamByName(QStringLiteral("NumDoc")).setAsString(liq.NumDocPgto.trimmed());
    q.ParamByName(QStringLiteral("ContaCxa")).setAsString(ctx.contaCxa);
    q.ParamByName(QStringLiteral("CodForma")).setAsString(liq.CodFormaPgto.trimmed());
    q.ParamByName(QStringLiteral("Usuario")).setAsString(usuario().left(10));
    // Joins the movement's day to the clock's time, twelve digits in all. The day is that of
    // dataMovimento(), which need not be today.
    q.ParamByName(QStringLiteral("DataHora"))
      .setAsString(dataMovimento().toString(QStringLiteral("ddMMyyyy")) +
                   QTime::currentTime().toString(QStringLiteral("hhmm")));
    q.ParamByName(QStringLiteral("Observacao")).setAsString(liq.Observacao.left(50));
    q.ExecSQL();
  }
  movLog(ctx, QStringLiteral("MoviPag"),
         ctx.empresa + tipoDocto + codDocto + codFornec + numOrd + ctx.tipoMov);
  mvInteg(QStringLiteral("MoviPag"),
          ctx.empresa + ';' + tipoDocto + ';' + codDocto + ';' + codFornec + ';' + numOrd + ';' + ctx.tipoMov + ';',
          QStringLiteral("I"), QStringLiteral("SELECT * FROM MOVIPAG") + kLiqWhereChave +
                                 QStringLiteral(" AND NUMORD = :NumOrd AND TIPOMOV = :TipoMov"),
          [&](TConsulta& q) {
            vinculaChave(q);
            // Has to come after vinculaChave, which binds the payable's branch. The movement was
            // written under ctx.empresa, "00" when the branch is blank, and would not be found
            // otherwise.
            q.ParamByName(QStringLiteral("CodEmpresa")).setAsString(ctx.empresa);
            q.ParamByName(QStringLiteral("NumOrd")).setAsString(numOrd);
            q.ParamByName(QStringLiteral("TipoMov")).setAsString(ctx.tipoMov);
          });

  // Last, because the postings use the movement type, cost centre and cash account found above.
  lancamentos(ctx, liq);
  return numOrd;
}

// The bank, cheque, cash, pre-dated and accounting postings of the payment.
void TLiquidacaoIndividualBO::lancamentos(TContexto& ctx, const TLiquidacaoIndividual& liq)
{
  const QString codBanco = liq.CodBanco.trimmed();
  const QString codAgen = liq.CodAgen.trimmed();
  const QString conta = liq.Conta.trimmed();
  const QString numDoc = liq.NumDocPgto.trimmed();
  const QString codFornec = liq.CodFornec.trimmed();

  TLidos& lidos = *m_lidos;
  QString tipoLanc;
  // The entry type is needed for the bank movement alone, so a payment method without one does not
  // stop a liquidation that has no bank posting.
  if (ctx.bancoAtivo) {
    const QString codForma = liq.CodFormaPgto.trimmed();
    auto forma = lidos.tiposLancamento.constFind(codForma);
    if (forma == lidos.tiposLancamento.constEnd()) {
      TConsulta q(m_conexao);
      q.setSQL(QStringLiteral("SELECT TIPOLANPAG FROM FORPGTO WHERE CODFORMA = :CodForma"));
      q.ParamByName(QStringLiteral("CodForma")).setAsString(codForma);
      q.Open();
      // A method still without its entry type is read again next time.
      const QString lido = liqCampo(q, "TIPOLANPAG");
      // DOCUPAG and MOVIPAG have been written by now; the exception makes the rollback take them
      // back.
      if (lido.isEmpty()) throw ELiquidacaoIndividual(kLiqSemTipoLancamento);
      forma = lidos.tiposLancamento.insert(codForma, lido);
    }
    tipoLanc = *forma;
  }

  {
    auto fornecedor = lidos.fornecedores.constFind(codFornec);
    if (fornecedor == lidos.fornecedores.constEnd()) {
      TConsulta q(m_conexao);
      q.setSQL(QStringLiteral("SELECT NOME, CGCCPF FROM FORNECE WHERE CODFORNEC = :CodFornec"));
      q.ParamByName(QStringLiteral("CodFornec")).setAsString(codFornec);
      q.Open();
      TLidos::TFornecedor f;
      f.existe = !q.IsEmpty();
      f.nome = q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("NOME")).AsString();
      f.cgcCpf = liqCampo(q, "CGCCPF");
      fornecedor = lidos.fornecedores.insert(codFornec, f);
    }
    ctx.nomeFornecedor = fornecedor->nome;
    ctx.cgcCpf = fornecedor->cgcCpf;
    // Gives, for instance, "Pgto. doc. 1234 55/" followed by up to 20 characters of the supplier's
    // name. A supplier that is not registered leaves a space after the slash. The whole is cut at
    // 70.
    ctx.historico = (QStringLiteral("Pgto. doc. ") + liq.CodDocto.trimmed() + ' ' + codFornec + '/' +
                     (fornecedor->existe ? ctx.nomeFornecedor.left(20) : QStringLiteral(" ")))
                      .left(70);
  }

  // The branch the bank account belongs to.
  QString empresaConta;
  if (!codBanco.isEmpty() && !codAgen.isEmpty() && !conta.isEmpty()) {
    // The line break keeps different accounts apart: without it "12" with "3" and "1" with "23"
    // would make the same key.
    const QString chaveConta = codBanco + QLatin1Char('\n') + codAgen + QLatin1Char('\n') + conta;
    auto lida = lidos.empresasConta.constFind(chaveConta);
    if (lida == lidos.empresasConta.constEnd()) {
      TConsulta q(m_conexao);
      q.setSQL(QStringLiteral("SELECT CODEMPRESA FROM CONTAS WHERE CODBANCO = :CodBanco AND CODAGEN = :CodAgen "
                              "AND CONTA = :Conta"));
      q.ParamByName(QStringLiteral("CodBanco")).setAsString(codBanco);
      q.ParamByName(QStringLiteral("CodAgen")).setAsString(codAgen);
      q.ParamByName(QStringLiteral("Conta")).setAsString(conta);
      q.Open();
      lida = lidos.empresasConta.insert(chaveConta, liqCampo(q, "CODEMPRESA"));
    }
    empresaConta = *lida;
  }

  // Needs the bank, the agency and the account. When one of them is blank, no bank movement is
  // written and the liquidation goes on.
  if (ctx.bancoAtivo && !codBanco.isEmpty() && !codAgen.isEmpty() && !conta.isEmpty()) {
    // The entry date is used when the pre-dated integration is active, the parameter is "S" and
    // the date is valid. If any of these fails, the movement takes the liquidation's date.
    const QDate dataMov = ctx.preDataAtivo && ctx.preDataLancaMoviBan == QLatin1String("S") && liq.DtEntradaCheque.isValid()
                            ? liq.DtEntradaCheque
                            : ctx.dtMovimento;
    TMovimentoBanco b;
    // The branch that holds the account, which may not be the one that pays.
    b.codEmpresa = empresaConta;
    b.codBanco = codBanco;
    b.codAgen = codAgen;
    b.conta = conta;
    b.dataMov = liqDataTexto(dataMov);
    b.numOrd = ctx.numOrd;
    b.tipoLanc = tipoLanc;
    b.numDoc = numDoc;
    b.dc = QStringLiteral("D");
    b.valorMov = liq.ValorPago;
    b.conciliado = QStringLiteral("N");
    b.lancAvulso = QStringLiteral("N");
    b.codMoeda = QStringLiteral("01");
    b.historico = ctx.historico;
    b.dataHora = QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    b.centroCusto = ctx.centroCusto;
    b.refDeposito = false;
    b.rotinaDeOrigem = kLiqRotina;
    PInsereMoviBan(m_conexao, b);
    mvInteg(QStringLiteral("MoviBan"),
            empresaConta + ';' + codBanco + ';' + codAgen + ';' + conta + ';' + liqDataTexto(dataMov) + ';' + ctx.numOrd + ';',
            QStringLiteral("I"),
            // The whole primary key: an account of many movements is not walked.
            QStringLiteral("SELECT * FROM MOVIBAN WHERE CODEMPRESA = :CodEmpresa AND CODBANCO = :CodBanco AND "
                           "CODAGEN = :CodAgen AND CONTA = :Conta AND DATAMOV = :DataMov AND NUMORD = :NumOrd"),
            [&](TConsulta& q) {
              q.ParamByName(QStringLiteral("CodEmpresa")).setAsString(empresaConta);
              q.ParamByName(QStringLiteral("CodBanco")).setAsString(codBanco);
              q.ParamByName(QStringLiteral("CodAgen")).setAsString(codAgen);
              q.ParamByName(QStringLiteral("Conta")).setAsString(conta);
              // The same dataMov goes into the movement, the key and this query. If one of them
              // took another date, the row just written would not be found.
              q.ParamByName(QStringLiteral("DataMov")).setAsDateTime(dataMov.startOfDay());
              q.ParamByName(QStringLiteral("NumOrd")).setAsString(ctx.numOrd);
            });
    movLog(ctx, QStringLiteral("MoviBan"), empresaConta + codBanco + codAgen + conta + liqDataTexto(dataMov) + ctx.numOrd);
  }

  // Comes before the cash postings, so ctx.numOrd is still the liquidation's own number and ties
  // the cheque to the payment. The payment's document number serves as the cheque number, and the
  // row enters as not yet issued.
  if (ctx.emiteCheque && (ctx.bancoAtivo || ctx.preDataAtivo)) {
    TConsulta q(m_conexao);
    q.setSQL(QStringLiteral("INSERT INTO CHEMITI (CODEMPRESA, CODBANCO, CODAGEN, CONTA, NUMCHEQUE, NUMORD, DT_EMISSAO, "
                            "EMITIDO, VALORCHEQUE, CODFORNEC, HISTORICO, NOMINAL, GERARBANCO) VALUES (:CodEmpresa, "
                            ":CodBanco, :CodAgen, :Conta, :NumCheque, :NumOrd, :DtEmissao, 'N', :Valor, :CodFornec, "
                            ":Historico, :Nominal, 'S')"));
    q.ParamByName(QStringLiteral("CodEmpresa")).setAsString(empresaConta);
    q.ParamByName(QStringLiteral("CodBanco")).setAsString(codBanco);
    q.ParamByName(QStringLiteral("CodAgen")).setAsString(codAgen);
    q.ParamByName(QStringLiteral("Conta")).setAsString(conta);
    q.ParamByName(QStringLiteral("NumCheque")).setAsString(numDoc);
    q.ParamByName(QStringLiteral("NumOrd")).setAsString(ctx.numOrd);
    q.ParamByName(QStringLiteral("DtEmissao")).setAsDateTime(liq.DtPagamento.startOfDay());
    q.ParamByName(QStringLiteral("Valor")).setAsFloat(liq.ValorPago);
    q.ParamByName(QStringLiteral("CodFornec")).setAsString(codFornec);
    q.ParamByName(QStringLiteral("Historico")).setAsString(ctx.historico);
    q.ParamByName(QStringLiteral("Nominal")).setAsString(ctx.nomeFornecedor.trimmed());
    q.ExecSQL();
  }

  if (ctx.caixaAtivo) {
    // Reads ctx.numOrd when it is called, so in a split each movement takes the number drawn just
    // before the call.
    const auto movimentoCaixa = [&](const QString& contaCx, double valorMov) {
      TMovimentoCaixa m;
      m.codEmpresa = ctx.empresa;
      m.dataMovimento = liqDataTexto(ctx.dtMovimento);
      m.contaCx = contaCx;
      m.historico = ctx.historico;
      m.numOrd = ctx.numOrd;
      m.dc = QStringLiteral("D");
      m.lancAvulso = QStringLiteral("N");
      m.valorMov = valorMov;
      m.codEmpresaDespesa = ctx.empresa;
      m.simulado = QStringLiteral("N");
      m.centroCusto = ctx.centroCusto;
      // Raises when the branch's cash balance was never started: the whole
      // liquidation is then rolled back rather than kept without its cash.
      PInsereMovimen(m_conexao, m, lidos.caixa);
    };
    if (!liq.RateioCaixa.isEmpty()) {
      // Splits of 50, 30 and 20 give three cash movements: the first under the liquidation's
      // number, the next two under numbers of their own. A line without an account is passed over
      // and draws nothing.
      for (int i = 0; i < liq.RateioCaixa.size(); ++i) {
        const TRateioCaixaLiquidacao& linha = liq.RateioCaixa.at(i);
        if (linha.ContaCx.trimmed().isEmpty()) continue;
        // Tested by position, so the first line keeps the number already held. The MOVIMEN query
        // below finds its row by NUMORD alone, so movements cannot share one.
        if (i > 0) ctx.numOrd = TNumeracaoMovimento::FProximoNumOrd(m_conexao);
        // The split row belongs to this transaction: it goes if the liquidation goes.
        TConsulta q(m_conexao);
        q.setSQL(QStringLiteral("INSERT INTO LIQRATPAGAR (CODEMPRESA, CODAGENTE, CODDOCTO, CONTACX, TIPODOCTO, VALOR, "
                                "NUMORD) VALUES (:CodEmpresa, :CodAgente, :CodDocto, :ContaCx, :TipoDocto, :Valor, "
                                ":NumOrd)"));
        q.ParamByName(QStringLiteral("CodEmpresa")).setAsString(liq.CodEmpresa.trimmed());
        q.ParamByName(QStringLiteral("CodAgente")).setAsString(codFornec);
        q.ParamByName(QStringLiteral("CodDocto")).setAsString(liq.CodDocto.trimmed());
        q.ParamByName(QStringLiteral("ContaCx")).setAsString(linha.ContaCx.trimmed());
        q.ParamByName(QStringLiteral("TipoDocto")).setAsString(liq.TipoDocto.trimmed());
        q.ParamByName(QStringLiteral("Valor")).setAsFloat(linha.Valor);
        q.ParamByName(QStringLiteral("NumOrd")).setAsString(ctx.numOrd);
        q.ExecSQL();
        // Written after the split row and with the same number and value, which is what links the
        // two.
        movimentoCaixa(linha.ContaCx.trimmed(), linha.Valor);
      }
    } else {
      // Without a split the whole amount goes to one account, the one chosen in grava.
      movimentoCaixa(ctx.contaCxa, liq.ValorPago);
    }
    mvInteg(QStringLiteral("MoviMen"), ctx.numOrd + ';', QStringLiteral("I"),
            QStringLiteral("SELECT * FROM MOVIMEN WHERE NUMORD = :NumOrd"),
            [&](TConsulta& q) { q.ParamByName(QStringLiteral("NumOrd")).setAsString(ctx.numOrd); });
  }

  // The counterpart of the "S" case above: with "N" the cheque waits in PREDATA, with "S" its
  // entry date goes to the bank movement, and with any other value neither happens.
  if (ctx.preDataAtivo && ctx.preDataLancaMoviBan == QLatin1String("N")) {
    TConsulta q(m_conexao);
    q.setSQL(QStringLiteral("INSERT INTO PREDATA (CODEMPRESA, CODBANCO, CODAGEN, CONTA, NUMCHEQUE, DT_EMISSAO, "
                            "DT_ENTRADA, VLRCHEQUE, HISTORICO, NUMORD, CODMOEDA, LANCADO, CODFORNEC, CGCCPF, "
                            "CHDEVOLVIDO) VALUES (:CodEmpresa, :CodBanco, :CodAgen, :Conta, :NumCheque, :DtEmissao, "
                            ":DtEntrada, :Valor, :Historico, :NumOrd, '01', 'N', :CodFornec, :CgcCpf, 'N')"));
    q.ParamByName(QStringLiteral("CodEmpresa")).setAsString(ctx.empresa);
    q.ParamByName(QStringLiteral("CodBanco")).setAsString(codBanco);
    q.ParamByName(QStringLiteral("CodAgen")).setAsString(codAgen);
    q.ParamByName(QStringLiteral("Conta")).setAsString(conta);
    q.ParamByName(QStringLiteral("NumCheque")).setAsString(numDoc);
    q.ParamByName(QStringLiteral("DtEmissao")).setAsDateTime(liq.DtPagamento.startOfDay());
    // Without an entry date the column is left null.
    q.ParamByName(QStringLiteral("DtEntrada"))
      .setValue(liq.DtEntradaCheque.isValid() ? QVariant(liq.DtEntradaCheque.startOfDay()) : QVariant());
    q.ParamByName(QStringLiteral("Valor")).setAsFloat(liq.ValorPago);
    q.ParamByName(QStringLiteral("Historico")).setAsString(ctx.historico);
    q.ParamByName(QStringLiteral("NumOrd")).setAsString(ctx.numOrd);
    q.ParamByName(QStringLiteral("CodFornec")).setAsString(codFornec);
    q.ParamByName(QStringLiteral("CgcCpf")).setAsString(ctx.cgcCpf);
    q.ExecSQL();
    mvInteg(QStringLiteral("PreData"), ctx.empresa + ';' + codBanco + ';' + codAgen + ';' + conta + ';' + numDoc + ';',
            QStringLiteral("I"),
            QStringLiteral("SELECT * FROM PREDATA WHERE CODEMPRESA = :CodEmpresa AND CODBANCO = :CodBanco AND "
                           "CODAGEN = :CodAgen AND CONTA = :Conta AND NUMCHEQUE = :NumCheque"),
            [&](TConsulta& c) {
              c.ParamByName(QStringLiteral("CodEmpresa")).setAsString(ctx.empresa);
              c.ParamByName(QStringLiteral("CodBanco")).setAsString(codBanco);
              c.ParamByName(QStringLiteral("CodAgen")).setAsString(codAgen);
              c.ParamByName(QStringLiteral("Conta")).setAsString(conta);
              c.ParamByName(QStringLiteral("NumCheque")).setAsString(numDoc);
            });
  }

  // The last step, after the other postings are in place.
  if (ctx.geraCtb) {
    TMovimentoContabilPagar mov;
    mov.CodEmpresa = liq.CodEmpresa.trimmed();
    mov.TipoDocto = liq.TipoDocto.trimmed();
    mov.CodDocto = liq.CodDocto.trimmed();
    mov.CodFornec = codFornec;
    // After a cash split this is the last number drawn, while numOrdLiquidacao below still names
    // the payment in MOVIPAG. Cut to 12 characters.
    mov.NumOrd = ctx.numOrd.left(12);
    mov.NumOrdMovimento = ctx.numOrdLiquidacao;
    mov.TipoMov = ctx.tipoMov;
    mov.CodOper = liq.CodOper.trimmed();
    mov.ContaCxa = ctx.contaCxa;
    mov.DtMovimento = ctx.dtMovimento;
    // The payment date, even where usarDtMov has given the movement another date.
    mov.DataPeriodo = liq.DtPagamento;
    mov.Origem = QStringLiteral("04");
    mov.MsgPeriodo = QStringLiteral("Data de Emissão fora do período de lançamentos.\r\n"
                                    "Não será realizada a integração contábil dessa liquidação.");
    // The %1 is left in the text on purpose; it is not filled in here.
    mov.MsgFormula = QStringLiteral("Não irá realizar integração contábil para este documento.\r\n"
                                    "Motivo: Não conseguiu calcular o valor do lançamento contábil (%1).\r\n"
                                    "Favor verificar a validade dessa Fórmula no cadastro de tipo de operações.");
    // The liquidation's own wording of the missing-account notice, as its users know it.
    mov.MsgContas = QStringLiteral("Não irá gerar lançamentos na contabilidade, porque a conta contábil de crédito ou "
                                   "a de eébito não foi encontrada.");
    mov.AvisosComoInformacao = true;
    // A reduced account the chart lacks leaves that line's pair out.
    mov.ContaForaDoPlano = TMovimentoContabilPagar::TContaForaDoPlano::PulaPar;
    // The module is optional. When there is one, it has to complete `mov` before the engine runs.
    if (m_moduloPagar) m_moduloPagar->LigaComplementoContabil(mov);
    TContabilizacaoPagar motor(m_conexao);
    // The cache belongs to m_lidos, which outlives the engine, so the next liquidation of this
    // object finds what was read.
    motor.setCache(&lidos.contabil);
    motor.setUsuario(usuario());
    motor.setDataMovimentoSessao(dataMovimento());
    // The result is kept, not thrown: when the engine returns false the payment still stands
    // without its accounting, and m_contabilizou records that.
    m_contabilizou = motor.FGerarContabil(mov);
  }
}
