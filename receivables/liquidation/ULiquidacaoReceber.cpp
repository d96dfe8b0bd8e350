#include "receivables/liquidation/ULiquidacaoReceber.h"
#include "core/localizadores/ULocalizadores.h"
#include "params/UParametrosBO.h"
#include "params/UPararec.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/funcoes/UNumeros.h"
#include "core/funcoes/UTexto.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/integracao/UGravaMovLog.h"
#include "core/integracao/UMvInteg.h"
#include "core/movimentos/UMovimentosCaixaBanco.h"
#include "finance/numeracao/UNumeracaoMovimento.h"
#include "payables/comum/UApoioLiquidacao.h"
#include "receivables/liquidation/UCaixaLiquidacaoReceber.h"
#include "receivables/liquidation/UContabilizacaoReceber.h"
#include "receivables/liquidation/UEnceLiq.h"
#include "receivables/liquidation/ULiqIndCalculos.h"
#include "receivables/liquidation/ULiquidacoesController.h"
#include <QDateTime>
#include <QTime>
#include <cmath>
#include <functional>

namespace {

const QString kLrRotina = QStringLiteral("Liquidação Simples");
const QString kLrErro = QStringLiteral("Erro ao liquidar o documento.\rMotivo: ");

// Engine codes of a key already taken.
constexpr long kLrGdsChaveDuplicada = 335544665;
constexpr long kLrGdsChaveUnica = 335544349;

bool lrConflito(const EBancoDados& e)
{
  return lqConflitoDeBloqueio(e) || e.mensagem().contains(QLatin1String("update conflicts"), Qt::CaseInsensitive);
}

bool lrChaveDuplicada(const EBancoDados& e)
{
  return e.codigoGds() == kLrGdsChaveDuplicada || e.codigoGds() == kLrGdsChaveUnica ||
         e.mensagem().contains(QLatin1String("violation of PRIMARY or UNIQUE KEY"), Qt::CaseInsensitive);
}

bool lrIntegra(const QString& valorOperacao, bool marcada)
{
  return valorOperacao == QLatin1String("2") || (valorOperacao == QLatin1String("3") && marcada);
}

// The same amount to the half cent.
bool lrIgual(double a, double b) { return std::abs(FArredonda(a, 2) - FArredonda(b, 2)) < 0.005; }

QString lrData(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

// A refusal that is not a failure of the database: shown as it is.
class ERecusa : public ELiquidacaoReceber {
public:
  using ELiquidacaoReceber::ELiquidacaoReceber;
};

} // namespace

struct TLiquidacaoReceberBO::TContexto {
  // Parameters.
  bool usarDtMov = false;
  bool usarLog = false;
  bool impReceber = false;
  QString contaCxJurosLiq;
  QString tipoLanRetencao;
  bool gravaCtaCxaDaLiquidacao = false;
  bool lancAvulso = false;
  // The operation type.
  bool preDatado = false;
  bool geraCtb = false;
  QString tipoVinculoOper, opcaoVinculoOper;
  bool caixa = false;       // cash rows written
  // Read with the parameters: whether the branch started its cash balance,
  // the payment form's launch type (and whether the form exists), the bank
  // account's branch and the user's open shift on the movement date.
  bool saldoIniciado = false;
  bool formaExiste = false;
  QString tipoLancForma, empresaConta, codTurno;
  // The liquidation.
  QString empresa;
  QDate dtMovimento;
  QString historico;
  QString numOrd, numOrd2;
  int sequencia = 0;
  bool total = false;
  QString tipoMov;
  // The receivable as read inside the transaction.
  QString situacaoLida, tipoVinculo, codVinculo, contaCxaDoc;
  double valorDescLido = 0;
  QDate vencimento, emissao;
  bool contabilizou = true;
};

TLiquidacaoReceberBO::TLiquidacaoReceberBO(TConexaoBanco* conexao) : m_conexao(conexao) {}

QString TLiquidacaoReceberBO::usuario() const { return m_usuario.isEmpty() ? UsuarioAtual : m_usuario; }

QDate TLiquidacaoReceberBO::dataMovimento() const
{
  if (m_dataMovimento.isValid()) return m_dataMovimento;
  const QDate d = QDate::fromString(DataMovAtual.trimmed(), QStringLiteral("dd/MM/yyyy"));
  return d.isValid() ? d : QDate::currentDate();
}

bool TLiquidacaoReceberBO::FLiquidacaoTotal(double aberto, double desconto, double juros, double pago)
{
  return FArredonda(FArredonda(aberto - desconto + juros, 4), 2) <= FArredonda(FArredonda(pago, 4), 2);
}

bool TLiquidacaoReceberBO::FGeraRetencao(const QString& tipoVinculo, const QString& situacao,
                                         const QString& tipoLanRetencao, bool total)
{
  const QString v = tipoVinculo.trimmed();
  return !v.isEmpty() && v != QLatin1String("N") && situacao.trimmed() == QLatin1String("1") &&
         !tipoLanRetencao.trimmed().isEmpty() && total;
}

int TLiquidacaoReceberBO::FSequenciaEnceLiq(TConexaoBanco* conexao, int incremento)
{
  TConsulta q(conexao);
  q.setSQL(QStringLiteral("SELECT GEN_ID(G_ENCELIQ, %1) AS SEQUENCIA FROM RDB$DATABASE").arg(incremento));
  q.Open();
  return q.Fields(0).AsInteger();
}

QString TLiquidacaoReceberBO::FNomeBanco(TConexaoBanco* conexao, const QString& codBanco)
{
  TConsulta q(conexao);
  q.setSQL(QStringLiteral("SELECT NOMEBANCO FROM BANCOS WHERE CODBANCO = :CodBanco"));
  q.ParamByName(QStringLiteral("CodBanco")).setAsString(codBanco);
  q.Open();
  return lqCampo(q, "NOMEBANCO");
}

QString TLiquidacaoReceberBO::FMsgAlterado(const QString& codDocto)
{
  return QStringLiteral("O documento \"%1\" foi alterado por outro usuário. Pesquise-o novamente.").arg(codDocto.trimmed());
}

QString TLiquidacaoReceberBO::FMsgChequeCadastrado()
{
  return QStringLiteral("Cheque já cadastrado.\rO sistema não irá gerar esta liquidação.");
}

void TLiquidacaoReceberBO::leParametros(TContexto& ctx, const TLiquidacaoReceber& liq)
{
  // One statement for the parameters, the operation type and the customer's
  // name: each parameter is the first row of its table (NULL, taken as
  // empty, when it has none); the operation type is there when EXISTE is.
  TConsulta q(m_conexao);
  q.setSQL(QStringLiteral("SELECT R.USARDTMOV, R.CONTACXJUROSLIQ, R.TIPOLANRETENCAO, R.GRAVACTACXADALIQUIDACAO, "
                          "(SELECT FIRST 1 USARLOG FROM PARACAD) AS USARLOG, ") +
           (IntegracaoAtiva ? QStringLiteral("(SELECT FIRST 1 IMPRECEBER FROM PARAINT) AS IMPRECEBER, ") : QString()) +
           QStringLiteral("O.EXISTE, O.INTPREDATA, O.GERACTB, O.TIPOVINCULO, O.OPCAOVINCULO, "
                          "(SELECT FIRST 1 NOME FROM CLIENTE WHERE CODCLIENTE = :CodCliente) AS NOME, "
                          "(SELECT FIRST 1 USAABERTURACAIXA FROM PARAFAT) AS USAABERTURACAIXA, "
                          "(SELECT FIRST 1 1 FROM SALDOST WHERE CODEMPRESA = :CodEmpresa) AS SALDOINICIADO, "
                          "(SELECT FIRST 1 1 FROM FORPGTO WHERE CODFORMA = :CodForma) AS FORMAEXISTE, "
                          "(SELECT FIRST 1 TIPOLANREC FROM FORPGTO WHERE CODFORMA = :CodForma) AS TIPOLANREC, "
                          "(SELECT FIRST 1 CODEMPRESA FROM CONTAS WHERE CODBANCO = :CodBanco AND CODAGEN = :CodAgen "
                          "AND CONTA = :Conta) AS EMPRESACONTA, "
                          "(SELECT FIRST 1 CODTURNO FROM ABERTURACAIXA WHERE USUARIO = :Usuario AND CODEMPRESA = "
                          ":CodEmpresa AND DT_ABERTURA = CASE WHEN TRIM(R.USARDTMOV) = 'S' THEN CAST(:DataSessao AS "
                          "DATE) ELSE CAST(:DataPagamento AS DATE) END AND ABERTURAECF = 0 AND DT_FECHA IS NULL) AS "
                          "CODTURNO "
                          "FROM RDB$DATABASE "
                          "LEFT JOIN (SELECT FIRST 1 USARDTMOV, CONTACXJUROSLIQ, TIPOLANRETENCAO, GRAVACTACXADALIQUIDACAO "
                          "FROM PARAREC) R ON 1 = 1 "
                          "LEFT JOIN (SELECT FIRST 1 1 AS EXISTE, INTPREDATA, GERACTB, TIPOVINCULO, OPCAOVINCULO "
                          "FROM CDOPERC WHERE CODOPER = :CodOper) O ON 1 = 1"));
  q.ParamByName(QStringLiteral("CodOper")).setAsString(liq.CodOper.trimmed());
  q.ParamByName(QStringLiteral("CodCliente")).setAsString(liq.CodCliente.trimmed());
  q.ParamByName(QStringLiteral("CodEmpresa")).setAsString(liq.CodEmpresa.trimmed());
  q.ParamByName(QStringLiteral("CodForma")).setAsString(liq.CodForma.trimmed());
  q.ParamByName(QStringLiteral("CodBanco")).setAsString(liq.CodBanco.trimmed());
  q.ParamByName(QStringLiteral("CodAgen")).setAsString(liq.CodAgen.trimmed());
  q.ParamByName(QStringLiteral("Conta")).setAsString(liq.Conta.trimmed());
  q.ParamByName(QStringLiteral("Usuario")).setAsString(usuario());
  q.ParamByName(QStringLiteral("DataSessao")).setAsDateTime(dataMovimento().startOfDay());
  q.ParamByName(QStringLiteral("DataPagamento"))
    .setValue(liq.DtPagamento.isValid() ? QVariant(liq.DtPagamento.startOfDay()) : QVariant());
  q.Open();
  ctx.usarDtMov = lqCampo(q, "USARDTMOV") == QLatin1String("S");
  ctx.contaCxJurosLiq = lqCampo(q, "CONTACXJUROSLIQ");
  ctx.tipoLanRetencao = lqCampo(q, "TIPOLANRETENCAO");
  ctx.gravaCtaCxaDaLiquidacao = lqCampo(q, "GRAVACTACXADALIQUIDACAO").toInt() == 1;
  // The bank entry's loose flag comes with the receivables parameters of the session.
  const auto pararec = TParametrosBO::get()->getParaRec();
  ctx.lancAvulso = pararec && pararec->GetLiqbancolancavulso() == 1;

  ctx.usarLog = lqCampo(q, "USARLOG") == QLatin1String("S");
  if (IntegracaoAtiva) ctx.impReceber = lqCampo(q, "IMPRECEBER") == QLatin1String("S");

  if (lqCampo(q, "EXISTE").isEmpty())
    throw ERecusa(QStringLiteral("Tipo de operação não cadastrada.\rVerifique o tipo de operação ou as permissões do "
                                 "usuário."));
  ctx.preDatado = lrIntegra(lqCampo(q, "INTPREDATA"), liq.PreDatados);
  ctx.geraCtb = lqCampo(q, "GERACTB") == QLatin1String("S");
  ctx.tipoVinculoOper = lqCampo(q, "TIPOVINCULO");
  ctx.opcaoVinculoOper = lqCampo(q, "OPCAOVINCULO");

  ctx.empresa = liq.CodEmpresa.trimmed();
  ctx.dtMovimento = ctx.usarDtMov ? dataMovimento() : liq.DtPagamento;
  ctx.caixa = liq.Caixa && TLiquidacoesController::get()->GeraCaixaLiquidacao(
                              usuario(), lqCampo(q, "USAABERTURACAIXA") == QLatin1String("S"));
  ctx.saldoIniciado = !lqCampo(q, "SALDOINICIADO").isEmpty();
  ctx.formaExiste = !lqCampo(q, "FORMAEXISTE").isEmpty();
  ctx.tipoLancForma = lqCampo(q, "TIPOLANREC");
  ctx.empresaConta = lqCampo(q, "EMPRESACONTA");
  {
    const TCampo* turno = q.FindField(QStringLiteral("CODTURNO"));
    ctx.codTurno = turno && !turno->IsNull() ? turno->AsString() : QString();
  }

  const TCampo* nome = q.FindField(QStringLiteral("NOME"));
  ctx.historico = QStringLiteral("Receb. doc. ") + liq.CodDocto.trimmed() + QLatin1Char(' ') +
                  (nome && !nome->IsNull() ? nome->AsString().left(20) : QString());
}

TResultadoLiquidacaoReceber TLiquidacaoReceberBO::FLiquidar(const TLiquidacaoReceber& liq)
{
  // Amounts the window never lets through.
  if (FArredonda(liq.JurosMulta, 2) < 0) throw ELiquidacaoReceber(QStringLiteral("Valor de juros e multa inválido."));
  if (FArredonda(liq.ValorDesc, 2) < 0) throw ELiquidacaoReceber(QStringLiteral("Valor de desconto inválido."));
  if (FArredonda(liq.ValorPago, 2) <= 0) throw ELiquidacaoReceber(QStringLiteral("Valor pago inválido."));

  // Full or partial is known once the receivable is read (documento).
  TContexto ctx;

  const bool propria = !m_conexao->emTransacao();
  const auto desfaz = [&] {
    if (!propria || !m_conexao->emTransacao()) return;
    try {
      m_conexao->cancelar();
    } catch (...) {
    }
  };
  // The liquidation's movement numbers (two when the interest has a cash
  // row of its own) through one procedure object.
  TNumeracaoMovimento::TLote numeracao(m_conexao);
  m_tentativas = 0;
  for (;;) {
    ++m_tentativas;
    ctx.contabilizou = true;
    try {
      // One transaction from the first read: the parameters, the operation
      // type and the customer are read in it rather than each in one of its own.
      if (propria) m_conexao->iniciarTransacao();
      leParametros(ctx, liq);
      // Drawn inside the attempt (a generator: nothing held until the commit);
      // a liquidation that fails loses its numbers.
      ctx.numOrd = TNumeracaoMovimento::FProximoNumOrd(m_conexao);
      grava(ctx, liq);
      if (propria) m_conexao->confirmar();
      break;
    } catch (const ELiquidacaoReceber&) {
      desfaz();
      throw;
    } catch (const EBancoDados& e) {
      desfaz();
      // The receivable deleted by another workstation while this one waited.
      if (lqRegistroApagado(e)) throw ELiquidacaoReceber(FMsgAlterado(liq.CodDocto));
      if (lrConflito(e)) {
        // Another workstation held the receivable or the day's cash rows
        // (a cash movement of the same branch and day): the liquidation runs
        // again in a new transaction, which reads the receivable afresh; a
        // receivable the other one changed is then refused as such.
        if (!propria || m_tentativas >= kLqTentativasSaldoContabil)
          throw ELiquidacaoReceber(kLrErro + lqMotivoRegistroEmUso());
        if (m_espera) m_espera();
        else lqPausaAntesDeRepetir();
        continue;
      }
      if (lrChaveDuplicada(e) && e.mensagem().contains(QLatin1String("PRETERC"), Qt::CaseInsensitive))
        throw ELiquidacaoReceber(FMsgChequeCadastrado());
      throw ELiquidacaoReceber(kLrErro + e.mensagem());
    } catch (const ESaldoCaixaNaoIniciado& e) {
      // The liquidation goes only with its cash movements.
      desfaz();
      throw ELiquidacaoReceber(kLrErro + e.mensagem());
    } catch (const EErro& e) {
      desfaz();
      throw ELiquidacaoReceber(kLrErro + e.mensagem());
    } catch (const std::exception& e) {
      desfaz();
      throw ELiquidacaoReceber(kLrErro + QString::fromUtf8(e.what()));
    } catch (...) {
      desfaz();
      throw;
    }
  }
  TResultadoLiquidacaoReceber r;
  r.NumOrd = ctx.numOrd;
  r.NumOrd2 = ctx.numOrd2;
  r.SequenciaEnceLiq = ctx.sequencia;
  r.Total = ctx.total;
  r.Contabilizou = ctx.contabilizou;
  return r;
}

void TLiquidacaoReceberBO::grava(TContexto& ctx, const TLiquidacaoReceber& liq)
{
  ctx.numOrd2.clear();
  ctx.sequencia = liq.SequenciaEnceLiq > 0 ? liq.SequenciaEnceLiq : FSequenciaEnceLiq(m_conexao, 1);

  // A budget paid on its own date keeps the user who received it.
  if (liq.TipoDocto.trimmed() == QLatin1String("RL")) {
    TConsulta q(m_conexao);
    q.setSQL(QStringLiteral("UPDATE ORCCABE SET USUARIO = :Usuario WHERE CODEMPRESA = :CodEmpresa AND CODORC = "
                            ":CodOrc AND DATAORCAMENTO = :Data"));
    q.ParamByName(QStringLiteral("Usuario")).setAsString(usuario().left(10));
    q.ParamByName(QStringLiteral("CodEmpresa")).setAsString(ctx.empresa);
    q.ParamByName(QStringLiteral("CodOrc")).setAsString(liq.CodDocto.trimmed().left(8));
    q.ParamByName(QStringLiteral("Data")).setAsDateTime(liq.DtPagamento.startOfDay());
    q.ExecSQL();
  }

  documento(ctx, liq);
  if (ctx.caixa) caixa(ctx, liq);
  if (liq.Bancos && !liq.CodBanco.trimmed().isEmpty() && !liq.CodAgen.trimmed().isEmpty() &&
      !liq.Conta.trimmed().isEmpty())
    bancos(ctx, liq);
  movimento(ctx, liq);
  cheque(ctx, liq);
}

// The receivable: read inside the transaction, checked against what the
// window showed, and its new totals written under a guard on what was read.
void TLiquidacaoReceberBO::documento(TContexto& ctx, const TLiquidacaoReceber& liq)
{
  const QString onde = QStringLiteral(" WHERE CODEMPRESA = :CodEmpresa AND CODCLIENTE = :CodCliente AND TIPODOCTO = "
                                      ":TipoDocto AND CODDOCTO = :CodDocto");
  const auto vincula = [&](TConsulta& q) {
    q.ParamByName(QStringLiteral("CodEmpresa")).setAsString(ctx.empresa);
    q.ParamByName(QStringLiteral("CodCliente")).setAsString(liq.CodCliente.trimmed());
    q.ParamByName(QStringLiteral("TipoDocto")).setAsString(liq.TipoDocto.trimmed());
    q.ParamByName(QStringLiteral("CodDocto")).setAsString(liq.CodDocto.trimmed());
  };
  double valorPagoLido = 0, valorDoctoLido = 0, valorDevolLido = 0;
  {
    // The document read again by the receivables locator.
    TConsulta q(m_conexao);
    if (!FLocalizaDocuRecSql(q, ctx.empresa, liq.CodCliente.trimmed(), liq.TipoDocto.trimmed(), liq.CodDocto.trimmed(),
                             QString(), QString(), QString()))
      throw ERecusa(FMsgAlterado(liq.CodDocto));
    ctx.situacaoLida = lqCampo(q, "SITUACAO");
    valorDoctoLido = lqValor(q, "VALORDOCTO");
    ctx.valorDescLido = lqValor(q, "VALORDESC");
    valorPagoLido = lqValor(q, "VALORPAGO");
    valorDevolLido = lqValor(q, "VALORDEVOL");
    ctx.vencimento = lqDataCampo(q, "DT_VENCIMENTO");
    ctx.emissao = lqDataCampo(q, "DT_EMISSAO");
    ctx.contaCxaDoc = lqCampo(q, "CONTACXA");
    ctx.tipoVinculo = lqCampo(q, "TIPOVINCULO");
    ctx.codVinculo = lqCampo(q, "CODVINCULO");
  }
  const bool aberto = ctx.situacaoLida == QLatin1String("1") || ctx.situacaoLida == QLatin1String("3") ||
                      ctx.situacaoLida == QLatin1String("5");
  if (!aberto || ctx.situacaoLida != liq.SituacaoVista.trimmed() || !lrIgual(valorDoctoLido, liq.ValorDoctoVisto) ||
      !lrIgual(ctx.valorDescLido, liq.ValorDescVisto) || !lrIgual(valorPagoLido, liq.ValorPagoVisto))
    throw ERecusa(FMsgAlterado(liq.CodDocto));

  // The open amount of the row just read (as the window computes the one it
  // shows), never one handed in: it decides whether the payment fits and
  // whether it settles the receivable.
  const TChaveDocuRec chave{ctx.empresa, liq.CodCliente.trimmed(), liq.TipoDocto.trimmed(), liq.CodDocto.trimmed()};
  const double valorAberto =
    FValorAbertoDocuRec(m_conexao, chave, valorDoctoLido, ctx.valorDescLido, valorPagoLido, valorDevolLido);
  if (FArredonda(liq.ValorPago, 2) > FArredonda(valorAberto + liq.JurosMulta - liq.ValorDesc, 2))
    throw ERecusa(QStringLiteral("O valor pago não pode ser maior que o valor em aberto."));
  ctx.total = FLiquidacaoTotal(valorAberto, liq.ValorDesc, liq.JurosMulta, liq.ValorPago);
  ctx.tipoMov = ctx.total ? QStringLiteral("04") : QStringLiteral("05");

  const double novoDesc = FArredonda(ctx.valorDescLido + liq.ValorDesc, 4);
  const double novoPago = FArredonda(valorPagoLido + liq.ValorPago - liq.JurosMulta, 4);
  QString contaCxa = ctx.contaCxaDoc;
  if (ctx.gravaCtaCxaDaLiquidacao && contaCxa.isEmpty()) contaCxa = FSomenteNumeros(liq.ContaCxa);
  {
    TConsulta q(m_conexao);
    q.setSQL(QStringLiteral("UPDATE DOCUREC SET SITUACAO = :Situacao, VALORDESC = :ValorDesc, VALORPAGO = :ValorPago, "
                            "TXMANUTENCAO = :TxManutencao, CONTACXA = :ContaCxa") +
             onde +
             QStringLiteral(" AND SITUACAO = :SituacaoLida AND COALESCE(VALORPAGO, 0) = :PagoLido AND "
                            "COALESCE(VALORDESC, 0) = :DescLido"));
    vincula(q);
    q.ParamByName(QStringLiteral("Situacao")).setAsString(ctx.total ? QStringLiteral("2") : QStringLiteral("3"));
    q.ParamByName(QStringLiteral("ValorDesc")).setAsFloat(novoDesc);
    q.ParamByName(QStringLiteral("ValorPago")).setAsFloat(novoPago);
    q.ParamByName(QStringLiteral("TxManutencao")).setAsFloat(liq.TxManutencao);
    q.ParamByName(QStringLiteral("ContaCxa")).setAsString(contaCxa);
    q.ParamByName(QStringLiteral("SituacaoLida")).setAsString(ctx.situacaoLida);
    q.ParamByName(QStringLiteral("PagoLido")).setAsFloat(valorPagoLido);
    q.ParamByName(QStringLiteral("DescLido")).setAsFloat(ctx.valorDescLido);
    q.ExecSQL();
    if (q.RowsAffected() == 0) throw ERecusa(FMsgAlterado(liq.CodDocto));
  }

  const QString codEmpresa = ctx.empresa, codCliente = liq.CodCliente.trimmed(), tipo = liq.TipoDocto.trimmed(),
                codDocto = liq.CodDocto.trimmed();
  if (IntegracaoAtiva && ctx.impReceber) {
    TConsulta origem(m_conexao);
    FLocalizaDocuRecSql(origem, codEmpresa, codCliente, tipo, codDocto, QString(), QString(), QString());
    TConsulta insercao(m_conexao);
    insercao.setSQL(kSqlInsereMvInteg);
    PGravaMvIntegSql(QStringLiteral("DocuRec"), codEmpresa + ';' + codCliente + ';' + tipo + ';' + codDocto + ';',
                     QStringLiteral("A"), origem, QStringLiteral("DocuRec"), insercao);
  }
  if (ctx.usarLog)
    PGravaMovLog(QStringLiteral("DocuRec"), codEmpresa + codCliente + tipo + codDocto, QStringLiteral("L"), QString(),
                 m_conexao);
}

void TLiquidacaoReceberBO::caixa(TContexto& ctx, const TLiquidacaoReceber& liq)
{
  // Raises when the branch never started its cash balance: the whole
  // liquidation is then rolled back rather than kept without its cash.
  TCaixaLiquidacaoReceber c;
  c.CodEmpresa = ctx.empresa;
  c.Data = lrData(ctx.dtMovimento);
  c.ContaCxa = FSomenteNumeros(liq.ContaCxa);
  c.ContaCxJuros = ctx.contaCxJurosLiq;
  c.Juros = liq.JurosMulta;
  c.Pago = liq.ValorPago;
  c.Historico = ctx.historico;
  c.NumOrd = ctx.numOrd;
  // Both rows are written in this transaction: the branch's balance start is
  // read once for them, and the audit switch is the one read above.
  TConferenciasCaixa conferencias;
  conferencias.usarLog = ctx.usarLog;
  conferencias.saldos.insert(ctx.empresa, ctx.saldoIniciado);
  ctx.numOrd2 = PGravaCaixaLiquidacaoReceber(m_conexao, c, &conferencias);
}

void TLiquidacaoReceberBO::bancos(TContexto& ctx, const TLiquidacaoReceber& liq)
{
  const QString codBanco = liq.CodBanco.trimmed(), codAgen = liq.CodAgen.trimmed(), conta = liq.Conta.trimmed();
  // The form's launch type and the account's branch were read with the
  // parameters. A payment form that is not there posts no bank row (the
  // window said so before the posting).
  const QString tipoLanc = ctx.tipoLancForma;
  if (!ctx.formaExiste) return;
  const QString empresaConta = ctx.empresaConta;
  TConsulta q(m_conexao);

  QString contaRetencao, histPrincipal, histRetencao;
  if (!ctx.codVinculo.isEmpty()) {
    q.setSQL(QStringLiteral("SELECT CONTACXARETENCAO, NOME FROM CARTCON WHERE CODIGO = :Codigo AND CONTACXA IS NOT "
                            "NULL AND CONTACXA <> ''"));
    q.ParamByName(QStringLiteral("Codigo")).setAsString(ctx.codVinculo);
    q.Open();
    if (!q.IsEmpty()) {
      contaRetencao = lqCampo(q, "CONTACXARETENCAO");
      const QString nome = q.FieldByName(QStringLiteral("NOME")).AsString().left(20);
      histPrincipal = QStringLiteral("Receb. Principal ") + nome;
      histRetencao = QStringLiteral("Retencao (descontos) ") + nome;
    }
  }
  const QString numDoc = liq.NumDocPgto.trimmed().isEmpty() ? QStringLiteral("S/N") : liq.NumDocPgto;
  const QString lancAvulso = ctx.lancAvulso ? QStringLiteral("S") : QStringLiteral("N");
  const QString dataHora = QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm"));
  const auto linha = [&](const QString& dc, double valor, const QString& tipo, const QString& numOrd,
                         const QString& historico, const QString& cc, const QString& avulso) {
    TMovimentoBanco b;
    b.codEmpresa = empresaConta;
    b.codBanco = codBanco;
    b.codAgen = codAgen;
    b.conta = conta;
    b.dataMov = lrData(ctx.dtMovimento);
    b.numOrd = numOrd;
    b.tipoLanc = tipo;
    b.numDoc = numDoc;
    b.dc = dc;
    b.valorMov = valor;
    b.conciliado = QStringLiteral("N");
    b.lancAvulso = avulso;
    b.codMoeda = liq.CodMoeda.trimmed().isEmpty() ? QStringLiteral("01") : liq.CodMoeda.trimmed();
    b.cc = cc;
    b.ctContab = QStringLiteral("0");
    b.historico = historico;
    b.dataHora = dataHora;
    b.codEmpresaOrigem = ctx.empresa;
    b.rotinaDeOrigem = kLrRotina;
    TConsulta ins(m_conexao);
    PInsereMoviBanSql(ins, b);
  };
  if (FGeraRetencao(ctx.tipoVinculo, ctx.situacaoLida, ctx.tipoLanRetencao, ctx.total)) {
    linha(QStringLiteral("C"), liq.ValorPago + ctx.valorDescLido, tipoLanc, ctx.numOrd, histPrincipal, QString(),
          QStringLiteral("N"));
    if (ctx.numOrd2.isEmpty() || ctx.numOrd2 == ctx.numOrd) ctx.numOrd2 = TNumeracaoMovimento::FProximoNumOrd(m_conexao);
    linha(QStringLiteral("D"), ctx.valorDescLido, ctx.tipoLanRetencao, ctx.numOrd2, histRetencao, contaRetencao,
          lancAvulso);
  } else {
    linha(QStringLiteral("C"), liq.ValorPago, tipoLanc, ctx.numOrd, ctx.historico, contaRetencao, lancAvulso);
  }
  if (ctx.usarLog)
    PGravaMovLog(QStringLiteral("MoviBan"), empresaConta + codBanco + codAgen + conta + lrData(ctx.dtMovimento) + ctx.numOrd,
                 QStringLiteral("I"), QString(), m_conexao);
}

// The liquidation movement, its closing row and its accounting.
void TLiquidacaoReceberBO::movimento(TContexto& ctx, const TLiquidacaoReceber& liq)
{
  const QString codEmpresa = ctx.empresa, codCliente = liq.CodCliente.trimmed(), tipo = liq.TipoDocto.trimmed(),
                codDocto = liq.CodDocto.trimmed();
  // The user's open shift, read with the parameters in the liquidation's transaction.
  const QString codTurno = ctx.codTurno;
  {
    TConsulta q(m_conexao);
    q.setSQL(QStringLiteral(
      "INSERT INTO MOVIREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, NUMORD, NUMORD2, TIPOMOV, JUROSMULTA, "
      "DT_MOVIMENTO, DT_VENCIMENTO, VALORMOV, VALORDESC, SIST_MANU, ESTORNADO, USUARIO, CODTURNO, DATAHORA, CODOPER, "
      "CODBANCOPGTO, CODAGENPGTO, CONTAPGTO, NUMDOCPGTO, CONTACXA, CODFORMAPGTO, SEQUENCIAENCELIQ) VALUES (:CodEmpresa, "
      ":TipoDocto, :CodDocto, :CodCliente, :NumOrd, :NumOrd2, :TipoMov, :JurosMulta, :DtMovimento, :DtVencimento, "
      ":ValorMov, :ValorDesc, 'M', 'N', :Usuario, :CodTurno, :DataHora, :CodOper, :CodBanco, :CodAgen, :Conta, "
      ":NumDocPgto, :ContaCxa, :CodForma, :Sequencia)"));
    // A column whose source is empty is left unset (NULL), as the posting
    // names only the filled ones.
    const auto texto = [&](const char* p, const QString& v) {
      q.ParamByName(QString::fromLatin1(p)).setValue(v.isEmpty() ? QVariant() : QVariant(v));
    };
    texto("CodEmpresa", codEmpresa);
    texto("TipoDocto", tipo);
    texto("CodDocto", codDocto);
    texto("CodCliente", codCliente);
    texto("NumOrd", ctx.numOrd);
    q.ParamByName(QStringLiteral("NumOrd2")).setAsString(ctx.numOrd2);
    texto("TipoMov", ctx.tipoMov);
    q.ParamByName(QStringLiteral("JurosMulta")).setAsFloat(liq.JurosMulta);
    q.ParamByName(QStringLiteral("DtMovimento"))
      .setValue(ctx.dtMovimento.isValid() ? QVariant(ctx.dtMovimento.startOfDay()) : QVariant());
    q.ParamByName(QStringLiteral("DtVencimento"))
      .setValue(ctx.vencimento.isValid() ? QVariant(ctx.vencimento.startOfDay()) : QVariant());
    q.ParamByName(QStringLiteral("ValorMov")).setAsFloat(liq.ValorPago);
    q.ParamByName(QStringLiteral("ValorDesc")).setAsFloat(liq.ValorDesc);
    q.ParamByName(QStringLiteral("Usuario")).setAsString(usuario().left(10));
    q.ParamByName(QStringLiteral("CodTurno")).setAsString(codTurno.trimmed());
    q.ParamByName(QStringLiteral("DataHora"))
      .setAsString(dataMovimento().toString(QStringLiteral("ddMMyy")) +
                   QTime::currentTime().toString(QStringLiteral("hhmmss")));
    texto("CodOper", liq.CodOper.trimmed());
    texto("CodBanco", liq.CodBanco.trimmed());
    texto("CodAgen", liq.CodAgen.trimmed());
    texto("Conta", liq.Conta.trimmed());
    texto("NumDocPgto", liq.NumDocPgto.trimmed().isEmpty() ? QString() : liq.NumDocPgto);
    texto("ContaCxa", FSomenteNumeros(liq.ContaCxa));
    texto("CodForma", liq.CodForma.trimmed());
    q.ParamByName(QStringLiteral("Sequencia")).setAsInteger(ctx.sequencia);
    q.ExecSQL();
  }

  TEnceLiq e;
  e.CodEmpresa = codEmpresa;
  e.CodPessoa = codCliente;
  e.TipoDocto = tipo;
  e.Documento = codDocto;
  e.DataLiq = ctx.dtMovimento;
  e.NumOrd = ctx.numOrd;
  e.NumOrd2 = ctx.numOrd2;
  e.Sequencia = ctx.sequencia;
  PDistribuiValorEnceLiq(e, liq.ValorPago, liq.Caixa, liq.PreDatados, liq.Bancos, ctx.tipoVinculoOper,
                         ctx.opcaoVinculoOper);
  PGravaEnceLiq(m_conexao, e);

  // The movement's row for the integration, read once: the accounting
  // formulas read the same row.
  std::shared_ptr<TConsulta> origem;
  if (IntegracaoAtiva && ctx.impReceber) {
    origem = std::make_shared<TConsulta>(m_conexao);
    FLocalizaMoviRecSql(*origem, codEmpresa, codCliente, tipo, codDocto, QString(), QString(), ctx.numOrd);
  }

  if (ctx.geraCtb) {
    TMovimentoContabilReceber m;
    m.CodEmpresa = codEmpresa;
    m.TipoDocto = tipo;
    m.CodDocto = codDocto;
    m.CodCliente = codCliente;
    m.TipoMov = ctx.tipoMov;
    m.NumOrd = ctx.numOrd;
    m.CodOper = liq.CodOper.trimmed();
    m.SequenciaEnceLiq = ctx.sequencia;
    m.DtMovimento = ctx.dtMovimento;
    m.DataPeriodo = ctx.emissao;
    m.HistoricoSemBrancos = true;
    m.ValorZeroResolveContas = true;
    // Any column the formulas name gives its text, a BLOB's too.
    m.OutrosTiposComoTexto = true;
    m.MoviRecLido = origem;
    ctx.contabilizou = FGerarContabilReceber(m_conexao, m, usuario(), dataMovimento(), m_pergunta);
  }

  if (origem) {
    TConsulta insercao(m_conexao);
    insercao.setSQL(kSqlInsereMvInteg);
    PGravaMvIntegSql(QStringLiteral("MoviRec"),
                     codEmpresa + ';' + tipo + ';' + codDocto + ';' + codCliente + ';' + ctx.tipoMov + ';' + ctx.numOrd + ';',
                     QStringLiteral("I"), *origem, QStringLiteral("MoviRec"), insercao);
  }
  if (ctx.usarLog)
    PGravaMovLog(QStringLiteral("MoviRec"), codEmpresa + tipo + codDocto + codCliente + ctx.tipoMov, QStringLiteral("L"),
                 QString(), m_conexao);
}

// The received cheque: looked for and written inside the transaction; its
// key refuses the second of two workstations registering it at once.
void TLiquidacaoReceberBO::cheque(TContexto& ctx, const TLiquidacaoReceber& liq)
{
  if (!ctx.preDatado) return;
  if (liq.CodBancoPD.trimmed().isEmpty() || liq.CodAgenPD.trimmed().isEmpty() || liq.ContaPD.trimmed().isEmpty() ||
      liq.NumDocPD.trimmed().isEmpty() || !liq.DtEntrada.isValid())
    return;
  const QString banco = FZeroEsquerda(liq.CodBancoPD, 4), agencia = liq.CodAgenPD.trimmed(),
                conta = liq.ContaPD.trimmed(), numero = liq.NumDocPD.trimmed();
  const auto chave = [&](TConsulta& q) {
    q.ParamByName(QStringLiteral("CodEmpresa")).setAsString(ctx.empresa);
    q.ParamByName(QStringLiteral("CodBanco")).setAsString(banco);
    q.ParamByName(QStringLiteral("CodAgen")).setAsString(agencia);
    q.ParamByName(QStringLiteral("Conta")).setAsString(conta);
    q.ParamByName(QStringLiteral("NumCheque")).setAsString(numero);
  };
  const QString onde = QStringLiteral(" WHERE CODEMPRESA = :CodEmpresa AND CODBANCO = :CodBanco AND CODAGEN = :CodAgen "
                                      "AND CONTA = :Conta AND NUMCHEQUE = :NumCheque");
  TConsulta q(m_conexao);
  q.setSQL(QStringLiteral("SELECT COUNT(NUMCHEQUE) FROM PRETERC") + onde);
  chave(q);
  q.Open();
  if (q.Fields(0).AsInteger() > 0) throw ERecusa(FMsgChequeCadastrado());

  const QString nomeBanco = FNomeBanco(m_conexao, banco);
  q.setSQL(QStringLiteral(
    "INSERT INTO PRETERC (CODEMPRESA, CODBANCO, CODAGEN, CONTA, NUMCHEQUE, MARCADO, NOMEBANCO, DT_EMISSAO, DT_ENTRADA, "
    "VLRCHEQUE, HISTORICO, CODCLIENTE, LANCADO, CODMOEDA, VENDEDOR, NUMDOCORIG, CHDEVOLVIDO, SACADO, CGCCPF, CODFORNEC, "
    "ORDEMLIQPAGAR, CODLIQVALOR, NUMORD, NUMORDMOVIREC, CODBANCOCUSTODIA, CODBANCOCUSTODIAANT, CODCARTCUSTODIA, "
    "CODCARTCUSTODIAANT, DATACUSTODIA) VALUES (:CodEmpresa, :CodBanco, :CodAgen, :Conta, :NumCheque, 'N', :NomeBanco, "
    ":DtEmissao, :DtEntrada, :Valor, :Historico, :CodCliente, 'N', :CodMoeda, '', :NumDocOrig, 'N', :Sacado, :CgcCpf, "
    "'', 0, 0, :NumOrd, :NumOrd, '9999', '9999', '999', '999', :DataCustodia)"));
  chave(q);
  q.ParamByName(QStringLiteral("NomeBanco")).setAsString(nomeBanco);
  q.ParamByName(QStringLiteral("DtEmissao")).setAsDateTime(liq.DtPagamento.startOfDay());
  q.ParamByName(QStringLiteral("DtEntrada")).setAsDateTime(liq.DtEntrada.startOfDay());
  q.ParamByName(QStringLiteral("Valor")).setAsFloat(liq.ValorPago);
  q.ParamByName(QStringLiteral("Historico")).setAsString(ctx.historico);
  q.ParamByName(QStringLiteral("CodCliente")).setAsString(liq.CodCliente.trimmed());
  q.ParamByName(QStringLiteral("CodMoeda")).setAsString(liq.CodMoeda.trimmed());
  q.ParamByName(QStringLiteral("NumDocOrig")).setAsString(liq.TipoDocto.trimmed() + liq.NumDocPgto);
  q.ParamByName(QStringLiteral("Sacado")).setAsString(liq.SacadoPD.left(45));
  q.ParamByName(QStringLiteral("CgcCpf")).setAsString(liq.CpfPD);
  q.ParamByName(QStringLiteral("NumOrd")).setAsString(ctx.numOrd);
  q.ParamByName(QStringLiteral("DataCustodia")).setAsDateTime(dataMovimento().startOfDay());
  q.ExecSQL();

  const QString chaveTexto = ctx.empresa + ';' + banco + ';' + agencia + ';' + conta + ';' + numero + ';';
  if (IntegracaoAtiva) {
    TConsulta origem(m_conexao);
    origem.setSQL(QStringLiteral("SELECT * FROM PRETERC") + onde);
    chave(origem);
    origem.Open();
    TConsulta insercao(m_conexao);
    insercao.setSQL(kSqlInsereMvInteg);
    PGravaMvIntegSql(QStringLiteral("PRETERC"), chaveTexto, QStringLiteral("I"), origem, QStringLiteral("Preterc"),
                     insercao);
  }
  if (ctx.usarLog)
    PGravaMovLog(QStringLiteral("Preterc"), ctx.empresa + banco + agencia + conta + numero, QStringLiteral("L"),
                 QString(), m_conexao);
}
