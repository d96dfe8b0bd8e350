/*
 * Pays a batch of payables as one database transaction and returns the number that ties its rows
 * together. FLiquidar gives grava a new TContexto on each attempt and, when it owns the
 * transaction, runs the whole batch again after a write conflict. grava first has preparar load
 * the parameters and refuse bad input, then walks the sorted payables while drawing down the
 * cheques, and only then writes the bank, pre-dated, issued-cheque and cash rows. That order
 * matters because the payable loop gives cheques the movement numbers those later rows carry.
 * baixaCreditos comes last, as it needs the batch number and checks balances after storing the
 * uses.
 */
#include "payables/liquidation/ULiquidacaoLote.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/movimentos/UMovimentosCaixaBanco.h"
#include "core/funcoes/UNumeros.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "finance/cheques/UChemitiDAO.h"
#include "finance/cheques/UPredataDao.h"
#include "finance/docupag/UDocupag.h"
#include "finance/docupag/UDocupagDao.h"
#include "finance/liquidacao/ULiqlotepagarportipo.h"
#include "finance/liquidacao/ULiqlotepagarportipoDAO.h"
#include "finance/moviban/UMoviban.h"
#include "finance/moviban/UMovibanDao.h"
#include "finance/movimen/UMovimen.h"
#include "finance/movimen/UMovimenDao.h"
#include "finance/numeracao/UNumeracaoMovimento.h"
#include "payables/comum/UApoioLiquidacao.h"
#include "parties/creditos/UCreditoFornecedor.h"
#include "parties/creditos/UCreditoFornecedorController.h"
#include <QDateTime>
#include <QRandomGenerator>
#include <QThread>
#include <algorithm>
#include <cmath>

namespace llDetalhe {

const QString kLlRotina = QStringLiteral("Liquidação em Lote");
const QString kLlFormOrigem = QStringLiteral("FLIQLOTEPAG");
// Counts the first run too, so a batch that keeps conflicting waits twice and gives up on the
// third failure.
constexpr int kLlTentativas = 3;

// A database failure the batch runs again (in its own transaction) rather
// than reports: it passes through the step messages untouched.
class ELlConflito : public EBancoDados {
public:
  // Keeps the message and both error codes, because FLiquidar catches this as an EBancoDados and
  // puts it through lqConflitoAoGravarMovimento again before it retries.
  explicit ELlConflito(const EBancoDados& e) : EBancoDados(e.mensagem(), e.codigoGds(), e.sqlCode()) {}
};

// Gives an empty string when the query found no row, so a missing parameter row reads as "not set"
// and the comparisons with "S" in preparar come out false.
QString llCampo(const TConsulta& q, const char* nome)
{
  return q.IsEmpty() ? QString() : q.FieldByName(QString::fromLatin1(nome)).AsString().trimmed();
}

// "2" always; "3" when the user ticked it; "1" (or anything else) never.
bool llIntegracaoAtiva(const QString& valorOperacao, bool marcada)
{
  return valorOperacao == QLatin1String("2") || (valorOperacao == QLatin1String("3") && marcada);
}

// The statuses a payable may have when it enters the batch. grava stores "2", which is not among
// them, so a payable that was just paid cannot be paid again while it keeps that status.
bool llSituacaoLiquidavel(const QString& s)
{
  return s == QLatin1String("1") || s == QLatin1String("3") || s == QLatin1String("5");
}

// Whether the stored payable is still as the search showed it.
bool llComoVisto(const TDocupag& gravado, const TDocumentoLiquidacaoLote& d)
{
  // Amounts match within half a cent, which absorbs floating-point noise: 10.00 and 10.004 count
  // as equal, 10.00 and 10.01 do not.
  const auto igual = [](double a, double b) { return std::abs(a - b) < 0.005; };
  const QString situacao = gravado.GetSituacao().trimmed();
  // The status must be both unchanged and payable; an unchanged status outside the accepted ones
  // still fails.
  return situacao == d.SituacaoVista.trimmed() && llSituacaoLiquidavel(situacao) &&
         igual(gravado.GetValordocto(), d.ValorDoctoVisto) && igual(gravado.GetValorpago(), d.ValorPagoVisto) &&
         igual(gravado.GetValordesc(), d.ValorDescVisto) && igual(gravado.GetJurosmulta(), d.JurosMultaVisto);
}

QString llMsgAlterado(const TDocumentoLiquidacaoLote& d)
{
  return QStringLiteral("Não será possível liquidar os documentos selecionados, pois o documento %1 (tipo %2, "
                        "fornecedor %3, filial %4) foi alterado ou liquidado por outro usuário depois da pesquisa. "
                        "Pesquise os documentos novamente.")
    .arg(d.CodDocto.trimmed(), d.TipoDocto.trimmed(), d.CodFornec.trimmed(), d.CodEmpresa.trimmed());
}

QString llMsgJurosMenor(const TDocumentoLiquidacaoLote& d)
{
  return QStringLiteral("O valor do juros do documento %1 (tipo %2, fornecedor %3, filial %4) não pode ser menor que "
                        "o juros/multa já registrado no documento (%5). Informe um valor igual ou maior.")
    .arg(d.CodDocto.trimmed(), d.TipoDocto.trimmed(), d.CodFornec.trimmed(), d.CodEmpresa.trimmed(),
         FFormataValor(QStringLiteral("###,###,##0.00"), d.JurosMultaVisto).trimmed());
}

QString llMsgCredito(const TCreditoUsadoLote& c)
{
  return QStringLiteral("Não será possível liquidar os documentos selecionados, pois o crédito do documento %1 "
                        "(tipo %2, fornecedor %3, filial %4) não tem mais saldo disponível para o valor escolhido. "
                        "Selecione os créditos novamente.")
    .arg(c.Documento.trimmed(), c.TipoDocumento.trimmed(), c.CodFornec.trimmed(), c.CodEmpresaOrigem.trimmed());
}

// Runs one step of the batch; a database failure is reported as the step's
// message, "Motivo: " and the reason. Refusals and conflicts pass as they are.
template <typename F> void llPasso(const QString& mensagem, F&& passo)
{
  // The order of the handlers matters. ELlConflito derives from EBancoDados, so it has to be
  // caught before it, or a conflict raised further in could be turned into a plain step message
  // and lose its retry.
  try {
    passo();
  } catch (const ELiquidacaoLote&) {
    throw;
  } catch (const ELlConflito&) {
    throw;
  } catch (const EBancoDados& e) {
    // A conflict leaves without the step's text, because FLiquidar may still run the batch again
    // and succeed.
    if (lqConflitoAoGravarMovimento(e)) throw ELlConflito(e);
    throw ELiquidacaoLote(mensagem + QStringLiteral("\r\nMotivo: ") + e.mensagem());
  } catch (const EErro& e) {
    throw ELiquidacaoLote(mensagem + QStringLiteral("\r\nMotivo: ") + e.mensagem());
  }
}

// Midnight at the start of the day in local time, for columns that need a date without a time of
// day.
QDateTime llDia(const QDate& d) { return d.startOfDay(); }

} // namespace llDetalhe

using namespace llDetalhe;

// Valor is taken from Valor_Movimento as it stands, with nothing deducted for earlier uses;
// baixaCreditos tests the stored balance later. CodEmpresaOrigem, TipoDocumento, Documento and
// CodFornec must be carried over intact, as they are the key that test searches by.
TCreditoUsadoLote TCreditoUsadoLote::deCredito(const TCreditoFornecedor& credito)
{
  TCreditoUsadoLote uso;
  uso.Id = credito.Id;
  uso.CodEmpresa = credito.CodEmpresa;
  uso.CodEmpresaOrigem = credito.CodEmpresaOrigem;
  uso.TipoDocumento = credito.TipoDocumento;
  uso.Documento = credito.Documento;
  uso.CodFornec = credito.CodFornec;
  uso.Valor = credito.Valor_Movimento;
  uso.Usuario = credito.Usuario_Inclusao;
  return uso;
}

QString ELiquidacaoLote::mensagemUsuario() const
{
  // A refusal already tells the user what to change, so it is shown alone. Other failures are
  // framed with the notice that the whole process was cancelled.
  if (m_recusa) return mensagem();
  return QStringLiteral("Não foi possível liquidar os documentos. \r\nMotivo: ") + mensagem() +
         QStringLiteral("\r\nTodo o processo foi cancelado.");
}

// Filled by preparar and read by grava and baixaCreditos. It lives for a single attempt, so a
// retry reads the parameters and the operation type again instead of reusing old values.
struct TLiquidacaoLoteBO::TContexto {
  // Parameters and the operation type.
  bool usarDtMov = false;
  bool usarLog = false;
  bool preDataLancaMoviBan = false;
  bool permiteContaCaixa = false;
  QString intPreData;
  bool emiteCheque = false;
  bool caixaAtivo = false;
  QString tipoLanc;          // bank entry type of the payment method
  // The batch.
  QString empresa;           // the logged branch
  QString usuario;
  QString sistema;
  QDate dataSessao;          // the session's movement date
  QDate dtMovimento;         // the liquidation date
  QString contaCxa;
};

TLiquidacaoLoteBO::TLiquidacaoLoteBO(TConexaoBanco* conexao) : m_conexao(conexao) {}

TLiquidacaoLoteBO::~TLiquidacaoLoteBO() = default;

int TLiquidacaoLoteBO::FLiquidar(const TDadosLiquidacaoLote& dados)
{
  m_tentativas = 0;
  // When the caller already has a transaction open, this method neither starts, commits nor rolls
  // back. The caller must then undo the work itself if an exception comes out.
  const bool propria = !m_conexao->emTransacao();
  // Errors during the rollback are swallowed so that the failure that caused it is the one that
  // reaches the caller.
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
      TContexto ctx;
      const int numero = grava(ctx, dados);
      // The commit is inside the try block, so a conflict reported only at commit time is also
      // rolled back and retried.
      if (propria) m_conexao->confirmar();
      return numero;
    } catch (const ELiquidacaoLote&) {
      desfaz();
      throw;
    } catch (const EBancoDados& e) {
      desfaz();
      // A retry is possible only with a transaction of our own: inside the caller's, the work done
      // before this call could not be repeated here. In that case a conflict is reported at once,
      // like other database errors.
      if (!propria || !lqConflitoAoGravarMovimento(e)) throw ELiquidacaoLote(e.mensagem());
      if (m_tentativas >= kLlTentativas)
        throw ELiquidacaoLote(QStringLiteral("Falha na gravação da Liquidação em Lote.\r\nDeadlock após %1 tentativas.")
                                .arg(m_tentativas));
      // m_espera, when set, replaces the pause. Otherwise the thread sleeps between 100 and 599
      // ms; the random part keeps two colliding sessions from retrying in step.
      if (m_espera) m_espera();
      else QThread::msleep(100 + QRandomGenerator::global()->bounded(500));
    } catch (const EErro& e) {
      desfaz();
      throw ELiquidacaoLote(e.mensagem());
    } catch (const std::exception& e) {
      desfaz();
      throw ELiquidacaoLote(QString::fromUtf8(e.what()));
    } catch (...) {
      desfaz();
      throw;
    }
  }
}

// Reads what the batch depends on and refuses, before anything is written,
// what cannot be paid as given.
void TLiquidacaoLoteBO::preparar(TContexto& ctx, const TDadosLiquidacaoLote& dados)
{
  // Throws with the refusal flag on, so mensagemUsuario shows the text unframed. It does not
  // return, and the checks below rely on that to stop at the first problem.
  const auto recusa = [](const QString& m) { throw ELiquidacaoLote(m, true); };
  ctx.empresa = dados.CodEmpresa.trimmed().isEmpty() ? EmpresaAtual.trimmed() : dados.CodEmpresa.trimmed();
  ctx.usuario = (dados.Usuario.trimmed().isEmpty() ? UsuarioAtual : dados.Usuario).trimmed();
  ctx.sistema = SistemaAtual;
  // The session date comes from the request, then from the global DataMovAtual read as dd/MM/yyyy,
  // and finally from today's date if that text does not parse.
  ctx.dataSessao = dados.DataMovimento.isValid() ? dados.DataMovimento
                                                 : QDate::fromString(DataMovAtual.trimmed(), QStringLiteral("dd/MM/yyyy"));
  if (!ctx.dataSessao.isValid()) ctx.dataSessao = QDate::currentDate();

  if (dados.CodFormaPgto.trimmed().isEmpty()) recusa(QStringLiteral("Forma de pagamento não pode ficar em branco."));
  if (dados.Documentos.isEmpty()) recusa(QStringLiteral("Não existem documentos selecionados para efetuar liquidação!"));

  TConsulta q(m_conexao);
  q.setSQL(QStringLiteral("SELECT FIRST 1 USARDTMOV, PREDATADOLANCAMOVIBAN, PERMITECNTCAIXALIQUIDACAO FROM PARAPAG"));
  q.Open();
  ctx.usarDtMov = llCampo(q, "USARDTMOV") == QLatin1String("S");
  ctx.preDataLancaMoviBan = llCampo(q, "PREDATADOLANCAMOVIBAN") == QLatin1String("S");
  ctx.permiteContaCaixa = !q.IsEmpty() && q.FieldByName(QStringLiteral("PERMITECNTCAIXALIQUIDACAO")).AsInteger() == 1;

  q.setSQL(QStringLiteral("SELECT FIRST 1 USARLOG FROM PARACAD"));
  q.Open();
  ctx.usarLog = llCampo(q, "USARLOG") == QLatin1String("S");

  q.setSQL(QStringLiteral("SELECT INTBAN, INTCXA, INTPREDATA, EMITECHEQUE FROM CDOPERC WHERE CODOPER = :CodOper"));
  q.ParamByName(QStringLiteral("CodOper")).setAsString(dados.CodOper.trimmed());
  q.Open();
  if (q.IsEmpty())
    recusa(QStringLiteral("Impossível continuar.\r\nTipo de operação não está cadastrada.\r\n"
                          "Verifique o tipo de operação ou as permissões do usuário."));
  const QString intBan = llCampo(q, "INTBAN");
  const QString intCxa = llCampo(q, "INTCXA");
  ctx.intPreData = llCampo(q, "INTPREDATA");
  ctx.emiteCheque = llCampo(q, "EMITECHEQUE") == QLatin1String("S");
  // Cash takes part unless INTCXA is "1", or is "3" with the box unticked; other values, blank
  // included, leave it on. The amount must also be positive once rounded: 0.004 becomes 0.00 and
  // switches cash off, which skips the account checks and the cash row.
  ctx.caixaAtivo = intCxa != QLatin1String("1") && !(intCxa == QLatin1String("3") && !dados.ChkCaixa) &&
                   FArredonda(dados.VlrCaixa, 2) > 0;

  q.setSQL(QStringLiteral("SELECT TIPOLANPAG FROM FORPGTO WHERE CODFORMA = :CodForma"));
  q.ParamByName(QStringLiteral("CodForma")).setAsString(dados.CodFormaPgto.trimmed());
  q.Open();
  ctx.tipoLanc = llCampo(q, "TIPOLANPAG");
  // Used when the payment method is not registered or has no entry type, so the bank movement
  // still gets one.
  if (ctx.tipoLanc.isEmpty()) ctx.tipoLanc = QStringLiteral("001");

  // With USARDTMOV set to "S" the session date overrides the payment date that was typed in. The
  // validity check comes after this choice, so it tests the date that will really be used.
  ctx.dtMovimento = ctx.usarDtMov ? ctx.dataSessao : dados.DtPagamento;
  if (!ctx.dtMovimento.isValid()) recusa(QStringLiteral("Data de pagamento inválida."));
  ctx.contaCxa = dados.ContaCxa.trimmed();

  // The rows of the grid.
  for (const TDocumentoLiquidacaoLote& d : dados.Documentos) {
    if (d.Juros < 0) recusa(QStringLiteral("Valor de juros inválido!"));
    // The interest a payable carries is never lowered by a liquidation: the
    // movement holds what it adds, which its reversal takes back.
    if (FArredonda(d.Juros, 2) < FArredonda(d.JurosMultaVisto, 2)) recusa(llMsgJurosMenor(d));
    if (d.Desconto < 0) recusa(QStringLiteral("Valor de desconto inválido!"));
    // Checks only the status the search showed. The stored one is compared in grava, right before
    // the payable is updated.
    if (!llSituacaoLiquidavel(d.SituacaoVista.trimmed())) recusa(llMsgAlterado(d));
  }

  // The cheques and bank documents.
  if (!dados.Cheques.isEmpty() && !dados.ChkBancos && !dados.ChkPreData)
    recusa(QStringLiteral("O Tipo de Operação selecionado não possui Integração Bancária e nem Integração com "
                          "Pré-datados.\r\nExclua os cheques informados na aba \"Integração Bancária/Pré-Datados\" "
                          "antes de alterar o Tipo de Operação."));
  // Summed without rounding and rounded once in the final comparison, so that cents are not lost
  // cheque by cheque.
  double totalCheques = 0;
  for (const TChequeLiquidacaoLote& c : dados.Cheques) {
    if (FArredonda(c.Predata.GetVlrcheque(), 2) <= 0) recusa(QStringLiteral("Valor do cheque deve ser maior que zero."));
    if (c.Predata.GetCodbanco().trimmed().isEmpty() || c.Predata.GetCodagen().trimmed().isEmpty() ||
        c.Predata.GetConta().trimmed().isEmpty())
      recusa(QStringLiteral("É necessário selecionar uma Conta Bancária."));
    if (c.Predata.GetNumcheque().trimmed().isEmpty())
      recusa(QStringLiteral("Cheque/documento não pode ficar em branco. "));
    totalCheques += c.Predata.GetVlrcheque();
  }

  // The cash.
  if (ctx.caixaAtivo) {
    if (ctx.contaCxa.isEmpty()) recusa(QStringLiteral("É necessário informar uma Conta Caixa!"));
    // The branch needs at least one balance row before cash can be posted; the next query then
    // looks for its opening balance.
    q.setSQL(QStringLiteral("SELECT FIRST 1 CODEMPRESA FROM SALDOST WHERE CODEMPRESA = :CodEmpresa"));
    q.ParamByName(QStringLiteral("CodEmpresa")).setAsString(ctx.empresa);
    q.Open();
    if (q.IsEmpty())
      recusa(FMsgPagamentoSemSaldoCaixa());
    q.setSQL(QStringLiteral("SELECT FIRST 1 DATASALDO FROM SALDOST WHERE CODEMPRESA = :CodEmpresa AND SALDOINICIAL = 'S'"));
    q.ParamByName(QStringLiteral("CodEmpresa")).setAsString(ctx.empresa);
    q.Open();
    if (!q.IsEmpty()) {
      const QDate inicio = q.Fields(0).AsDateTime().date();
      // The opening day itself is refused as well: the earliest date accepted is the day after it.
      // Without an opening row, or with no valid date in it, this limit does not apply.
      if (inicio.isValid() && ctx.dtMovimento <= inicio)
        recusa(QStringLiteral("A data do lançamento do caixa deve ser maior que a data de inicio do saldo da filial (") +
               inicio.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(")."));
    }
  }

  // The credits: of the documents' supplier, and not above what is paid.
  double totalCreditos = 0;
  double totalDocumentos = 0;
  // What is still owed, by the same arithmetic grava uses for each movement. A payable of 100 with
  // 5 of discount and 20 paid on record, plus 3 of interest and 2 of new discount, counts 100 - 5
  // - 20 + 3 - 2 = 76.
  for (const TDocumentoLiquidacaoLote& d : dados.Documentos)
    totalDocumentos += d.ValorDoctoVisto - d.ValorDescVisto - d.ValorPagoVisto + d.Juros - d.Desconto;
  // The same test decides at the end of grava whether baixaCreditos runs. The two must stay alike,
  // or credits would count towards the total without being stored, or the reverse.
  const bool usaCreditos = !dados.Creditos.isEmpty() && FArredonda(dados.CreditoUtilizado, 2) != 0;
  if (usaCreditos) {
    for (const TCreditoUsadoLote& c : dados.Creditos) {
      if (FArredonda(c.Valor, 2) <= 0) recusa(llMsgCredito(c));
      // Each credit is compared with each payable, so using a credit limits the batch to a single
      // supplier.
      for (const TDocumentoLiquidacaoLote& d : dados.Documentos)
        if (d.CodFornec.trimmed() != c.CodFornec.trimmed())
          recusa(QStringLiteral("Os créditos escolhidos não são do fornecedor dos documentos selecionados. "
                                "Selecione os créditos novamente."));
      totalCreditos += c.Valor;
    }
    if (FArredonda(totalCreditos, 2) > FArredonda(totalDocumentos, 2))
      recusa(QStringLiteral("O crédito utilizado não pode ser maior que o valor total selecionado."));
  }

  // What is paid adds up to what was selected whenever the operation moves money.
  const bool bancoAtivo = dados.ChkBancos || dados.ChkPreData;
  // Cash, cheques and credits together must equal the payables to the cent: 150.00 owed may be
  // 50.00 in cash, 80.00 in cheques and 20.00 in credits. Cash counts only when active. An
  // operation that touches neither bank, pre-dated cheques nor cash skips this test.
  if ((bancoAtivo || ctx.caixaAtivo) &&
      FArredonda(totalDocumentos, 2) !=
        FArredonda((ctx.caixaAtivo ? dados.VlrCaixa : 0) + totalCheques + (usaCreditos ? totalCreditos : 0), 2))
    recusa(QStringLiteral("O total do(s) documento(s) difere do total informado."));
}

int TLiquidacaoLoteBO::grava(TContexto& ctx, const TDadosLiquidacaoLote& dados)
{
  preparar(ctx, dados);

  // The rows in search order: by the note, then by position in the search.
  QList<TDocumentoLiquidacaoLote> documentos = dados.Documentos;
  // The order decides which cheque pays which payable, since the loop below uses the cheques up in
  // sequence. Equal keys keep the order in which they were given.
  std::stable_sort(documentos.begin(), documentos.end(),
                   [](const TDocumentoLiquidacaoLote& a, const TDocumentoLiquidacaoLote& b) {
                     const int c = QString::compare(a.Observacao, b.Observacao);
                     return c != 0 ? c < 0 : a.IndexLista < b.IndexLista;
                   });
  // A working copy: movement numbers and defaults are written into it, while the caller's list
  // stays as it was and a retry starts from unnumbered cheques.
  QList<TChequeLiquidacaoLote> cheques = dados.Cheques;

  // Movement numbers: PGERANUMORD, twelve digits, through one kept procedure.
  TNumeracaoMovimento::TLote numeracao(m_conexao);
  const auto proximoNumOrd = [&] { return TNumeracaoMovimento::FProximoNumOrd(m_conexao); };

  TLiqlotepagarportipoDAO linksDao(m_conexao);
  // One number for the whole batch. It goes into the payable movements, the links, the pre-dated
  // cheques, the origin of the bank and cash rows and the credit uses.
  const int numero = linksDao.ProximoId();
  const QString numeroTexto = QString::number(numero);
  QString numAtual = proximoNumOrd();

  // The links of every written row, inserted together at the end: the
  // payable movements in document order, then the bank movements, the
  // pre-dated and the issued cheques, each in cheque order, then the cash.
  TColLiqlotepagarportipo links;
  // The type code tells which kind of row a link points to: 4 for a payable movement, 2 bank, 0
  // pre-dated cheque, 1 issued cheque, 3 cash. codEmpresa and numOrd must be the ones the row was
  // written with, or the link leads nowhere.
  const auto vincula = [&](const QString& codEmpresa, const QString& numOrd, quint8 tipo) {
    links.Add(std::make_unique<TLiqlotepagarportipo>(codEmpresa, numOrd, tipo, numero));
  };

  // The current cheque and what is left of it (cash counts with the first).
  int chequeAtual = -1;
  double saldo = 0;
  if (!cheques.isEmpty()) {
    chequeAtual = 0;
    // The first cheque shares its number with the first payable movement, which is written with
    // this same numAtual.
    cheques[0].Predata.SetNumord(numAtual);
    cheques[0].Chemiti.SetNumord(numAtual);
    saldo = (ctx.caixaAtivo ? dados.VlrCaixa : 0) + cheques[0].Predata.GetVlrcheque();
  }

  // Each payable is read again by its key and changes only while it is as
  // the search showed it; the update holds its row to the end of the transaction.
  TDocupagDao docupagDao(m_conexao);

  TConsulta movimento(m_conexao);
  movimento.setSQL(QStringLiteral(
    "INSERT INTO MOVIPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, NUMORD, TIPOMOV, DT_MOVIMENTO, DT_VENCIMENTO, "
    "VALORMOV, VALORDESC, JUROSMULTA, CODBANCOPGTO, CODAGENPGTO, CONTAPGTO, NUMDOCPGTO, NOMEBANCOPGTO, NUMORD2, "
    "SIST_MANU, CONTACXA, USUARIO, DATAHORA, CODOPER, CODFORMAPGTO, ESTORNADO, ORDEMLIQPAGAR, OBSERVACAO) "
    "VALUES (:CodEmpresa, :TipoDocto, :CodDocto, :CodFornec, :NumOrd, '4', :DtMovimento, :DtVencimento, "
    ":ValorMov, :ValorDesc, :JurosMulta, :CodBanco, :CodAgen, :Conta, :NumDoc, '', '', "
    "'M', :ContaCxa, :Usuario, :DataHora, :CodOper, :CodForma, 'N', :Liquidacao, :Observacao)"));
  // These references are the values that change from one payable to the next. The parameters set
  // below them through ParamByName are bound once and reused for each row, so a value that starts
  // to vary by payable has to move into the loop.
  TParametro& mCodEmpresa = movimento.ParamByName(QStringLiteral("CodEmpresa"));
  TParametro& mTipoDocto = movimento.ParamByName(QStringLiteral("TipoDocto"));
  TParametro& mCodDocto = movimento.ParamByName(QStringLiteral("CodDocto"));
  TParametro& mCodFornec = movimento.ParamByName(QStringLiteral("CodFornec"));
  TParametro& mNumOrd = movimento.ParamByName(QStringLiteral("NumOrd"));
  TParametro& mDtVencimento = movimento.ParamByName(QStringLiteral("DtVencimento"));
  TParametro& mValorMov = movimento.ParamByName(QStringLiteral("ValorMov"));
  TParametro& mValorDesc = movimento.ParamByName(QStringLiteral("ValorDesc"));
  TParametro& mJurosMulta = movimento.ParamByName(QStringLiteral("JurosMulta"));
  TParametro& mCodBanco = movimento.ParamByName(QStringLiteral("CodBanco"));
  TParametro& mCodAgen = movimento.ParamByName(QStringLiteral("CodAgen"));
  TParametro& mConta = movimento.ParamByName(QStringLiteral("Conta"));
  TParametro& mNumDoc = movimento.ParamByName(QStringLiteral("NumDoc"));
  TParametro& mContaCxa = movimento.ParamByName(QStringLiteral("ContaCxa"));
  TParametro& mObservacao = movimento.ParamByName(QStringLiteral("Observacao"));
  movimento.ParamByName(QStringLiteral("DtMovimento")).setAsDateTime(llDia(ctx.dtMovimento));
  movimento.ParamByName(QStringLiteral("Usuario")).setAsString(ctx.usuario.left(10));
  // Stored as eight digits without separators, day first, then month and year; no time of day is
  // kept despite the column's name.
  movimento.ParamByName(QStringLiteral("DataHora")).setAsString(QDate::currentDate().toString(QStringLiteral("ddMMyyyy")));
  movimento.ParamByName(QStringLiteral("CodOper")).setAsString(dados.CodOper.trimmed());
  movimento.ParamByName(QStringLiteral("CodForma")).setAsString(dados.CodFormaPgto.trimmed());
  movimento.ParamByName(QStringLiteral("Liquidacao")).setAsInteger(numero);

  // The audit rows of the batch.
  TConsulta auditoria(m_conexao);
  auditoria.setSQL(QStringLiteral("INSERT INTO MOVLOG (NOMETAB, CHAVE, ACAO, USUARIO, DATA, HORA, SISTEMA, OBSERVACAO) "
                                  "VALUES (:NomeTab, :Chave, :Acao, :Usuario, CURRENT_TIMESTAMP, :Hora, :Sistema, "
                                  ":Observacao)"));
  TParametro& lNomeTab = auditoria.ParamByName(QStringLiteral("NomeTab"));
  TParametro& lChave = auditoria.ParamByName(QStringLiteral("Chave"));
  TParametro& lAcao = auditoria.ParamByName(QStringLiteral("Acao"));
  TParametro& lHora = auditoria.ParamByName(QStringLiteral("Hora"));
  TParametro& lObservacao = auditoria.ParamByName(QStringLiteral("Observacao"));
  auditoria.ParamByName(QStringLiteral("Usuario")).setAsString(ctx.usuario.left(10));
  auditoria.ParamByName(QStringLiteral("Sistema")).setAsString(ctx.sistema.left(3));
  // Writes nothing when USARLOG is off. It uses the batch's own connection, so audit rows
  // disappear with a rollback. Its callers run it inside llPasso, so a failed audit row stops the
  // batch just as the failed row itself would.
  const auto audita = [&](const QString& tabela, const QString& chave, const QString& acao = QStringLiteral("Liquidação"),
                          const QString& observacao = QString()) {
    if (!ctx.usarLog) return;
    lNomeTab.setAsString(tabela);
    lChave.setAsString(chave.left(60));
    lAcao.setAsString(acao);
    lHora.setAsString(QTime::currentTime().toString(QStringLiteral("HH:mm:ss")));
    lObservacao.setAsString(observacao.left(250));
    auditoria.ExecSQL();
  };

  // ---- each payable
  for (const TDocumentoLiquidacaoLote& d : documentos) {
    const QString codEmpresa = d.CodEmpresa.trimmed();
    const QString tipoDocto = d.TipoDocto.trimmed();
    const QString codDocto = d.CodDocto.trimmed();
    const QString codFornec = d.CodFornec.trimmed();
    // Recorded and new discount together, because the payable stores the total. With a value of
    // 100, discounts of 5 and 2, interest of 3 and 20 already paid, valorDesc is 7, valorPago is
    // 96 and valorMov is 76, which is exactly what lifts the paid amount from 20 to 96.
    const double valorDesc = d.ValorDescVisto + d.Desconto;
    const double valorPago = d.ValorDoctoVisto - valorDesc + d.Juros;
    const double valorMov = d.ValorDoctoVisto - d.ValorPagoVisto - valorDesc + d.Juros;
    // The row's interest includes what the payable already carried (paid by
    // an earlier liquidation); this movement adds only the rest, which its
    // reversal takes back, leaving the earlier interest where it was.
    const double jurosAgora = d.Juros - d.JurosMultaVisto;

    // The payable as stored now, which must be as the search showed it; it
    // is written back with the liquidation's changes only while it still is.
    std::unique_ptr<TDocupag> gravado;
    bool atualizado = false;
    try {
      gravado = docupagDao.BuscarPorChave(codEmpresa, tipoDocto, codDocto, codFornec);
      // A payable listed twice is caught here too: the first pass stored status "2", so the second
      // no longer matches what the search showed and the whole batch is refused.
      if (!gravado || !llComoVisto(*gravado, d)) throw ELiquidacaoLote(llMsgAlterado(d), true);
      TDocupag novo(*gravado);
      novo.SetSituacao(QStringLiteral("2"));
      novo.SetValordesc(valorDesc);
      // Adds to the stored interest instead of replacing it. If 1.00 is on record and the row says
      // 3.00, 2.00 is added here and the movement records the same 2.00.
      novo.SetJurosmulta(gravado->GetJurosmulta() + jurosAgora);
      novo.SetValorpago(valorPago);
      atualizado = docupagDao.AtualizarSeInalterado(novo, *gravado);
    } catch (const EBancoDados& e) {
      if (lqConflitoAoGravarMovimento(e)) throw ELlConflito(e);
      // Other database errors go up as they are, and FLiquidar reports them with their own
      // message, without a step text.
      throw;
    }
    if (!atualizado) throw ELiquidacaoLote(llMsgAlterado(d), true);
    const QDateTime vencimento = gravado->GetDt_vencimento();
    // Due dates of 1900 or earlier, and invalid ones, are treated as no date and passed on as a
    // null QDateTime.
    const QDateTime dtVencimento = vencimento.date().year() > 1900 ? vencimento : QDateTime();
    const QString contaCxaDocumento = gravado->GetContacxa().trimmed();

    llPasso(QStringLiteral("Não foi possível gravar a movimentação da pagamento. "), [&] {
      mCodEmpresa.setAsString(codEmpresa);
      mTipoDocto.setAsString(tipoDocto);
      mCodDocto.setAsString(codDocto);
      mCodFornec.setAsString(codFornec);
      mNumOrd.setAsString(numAtual);
      mDtVencimento.setAsDateTime(dtVencimento);
      mValorMov.setAsFloat(valorMov);
      // Only the discount granted in this batch; the earlier one belongs to the payable, not to
      // this movement. A thousandth or less is stored as zero.
      mValorDesc.setAsFloat(d.Desconto > 0.001 ? d.Desconto : 0.0);
      mJurosMulta.setAsFloat(jurosAgora);
      // The movement names the cheque that was current when the payable was reached, even if the
      // next one covers part of it.
      const TPredata* cheque = chequeAtual >= 0 ? &cheques[chequeAtual].Predata : nullptr;
      mCodBanco.setAsString(cheque ? cheque->GetCodbanco().trimmed() : QString());
      mCodAgen.setAsString(cheque ? cheque->GetCodagen().trimmed() : QString());
      mConta.setAsString(cheque ? cheque->GetConta().trimmed() : QString());
      mNumDoc.setAsString(cheque ? cheque->GetNumcheque().trimmed() : QString());
      // The batch's cash account comes first; when it is blank, the account stored on the payable
      // is used.
      mContaCxa.setAsString(ctx.contaCxa.isEmpty() ? contaCxaDocumento : ctx.contaCxa);
      mObservacao.setAsString(d.Observacao.left(50));
      movimento.ExecSQL();
      audita(QStringLiteral("MOVIPAG"), codEmpresa + tipoDocto + codDocto + codFornec + numAtual + QStringLiteral("4"));
    });
    vincula(codEmpresa, numAtual, 4);

    // Gives the next payable a number of its own even when it is paid by the same cheque. If the
    // cheque changes below, another number is drawn and this one is skipped, so gaps in the
    // sequence are normal.
    numAtual = proximoNumOrd();

    // What this payable took from the current cheque; when the cheque is
    // spent, the next one pays what is left of this payable and what follows.
    if (chequeAtual >= 0) {
      saldo -= valorMov;
      // Cheques of 100 and 80 against payables of 70, 60 and 50: the balance goes to 30, then -30,
      // and the second cheque brings it to 50 for the last payable. One large payable may pass
      // several cheques, each numbered on the way. The last cheque stays current below zero, as
      // happens when credits cover the rest.
      while (chequeAtual + 1 < cheques.size() && FArredonda(saldo, 2) <= 0) {
        const double falta = saldo;
        ++chequeAtual;
        numAtual = proximoNumOrd();
        cheques[chequeAtual].Predata.SetNumord(numAtual);
        cheques[chequeAtual].Chemiti.SetNumord(numAtual);
        saldo = cheques[chequeAtual].Predata.GetVlrcheque() + falta;
      }
    }
  }

  // Cheques no payable reached get numbers of their own.
  for (TChequeLiquidacaoLote& c : cheques) {
    // A number already present means the loop above got to this cheque; replacing it would
    // separate the cheque from the movements that carry the number.
    if (!c.Predata.GetNumord().trimmed().isEmpty()) continue;
    numAtual = proximoNumOrd();
    c.Predata.SetNumord(numAtual);
    c.Chemiti.SetNumord(numAtual);
  }

  // ---- bank movements, one per cheque
  if (dados.ChkBancos) {
    TMovibanDao movibanDao(m_conexao);
    const bool preDataAtiva = llIntegracaoAtiva(ctx.intPreData, dados.ChkPreData);
    const QDateTime agora = QDateTime::currentDateTime();
    // "LL" and the batch number padded with zeros to ten digits: 123 becomes LL0000000123.
    const QString docOrigem = QStringLiteral("LL") + QStringLiteral("%1").arg(numero, 10, 10, QLatin1Char('0'));
    for (const TChequeLiquidacaoLote& c : cheques) {
      const TPredata& p = c.Predata;
      // With pre-dated cheques posted straight to the statement, every cheque
      // of the batch enters the bank now; otherwise on the liquidation date.
      const QDateTime dataMov = ctx.preDataLancaMoviBan && preDataAtiva ? agora : llDia(ctx.dtMovimento);
      TMoviban banco;
      banco.SetCodempresa(p.GetCodempresa().trimmed());
      banco.SetCodbanco(p.GetCodbanco().trimmed());
      banco.SetCodagen(p.GetCodagen().trimmed());
      banco.SetConta(p.GetConta().trimmed());
      banco.SetDatamov(dataMov);
      banco.SetNumord(p.GetNumord());
      banco.SetTipolanc(ctx.tipoLanc);
      banco.SetNumdoc(p.GetNumcheque().trimmed());
      banco.SetDc(QStringLiteral("D"));
      banco.SetValormov(p.GetVlrcheque());
      banco.SetConciliado(QStringLiteral("N"));
      banco.SetLancavulso(QStringLiteral("N"));
      banco.SetCodmoeda(QStringLiteral("01"));
      // The cash account is noted on the bank movement only when PERMITECNTCAIXALIQUIDACAO is 1.
      banco.SetCc(ctx.permiteContaCaixa ? ctx.contaCxa : QString());
      banco.SetNumbord(p.GetNumord());
      banco.SetHistorico(p.GetHistorico());
      banco.SetDatahora(QDateTime::currentDateTime());
      banco.SetNumdocorig(docOrigem);
      banco.SetCodempresaorigem(ctx.empresa);
      banco.RotinaDeOrigem = kLlRotina;
      llPasso(QStringLiteral("Não foi possível gravar o movimento bancário referente ao cheque: ") + p.GetNumcheque().trimmed(),
              [&] {
                movibanDao.Inserir(banco);
                audita(QStringLiteral("MOVIBAN"), p.GetCodempresa().trimmed() + p.GetCodbanco().trimmed() +
                                                     p.GetCodagen().trimmed() + p.GetConta().trimmed() +
                                                     dataMov.date().toString(QStringLiteral("dd/MM/yyyy")) + p.GetNumord());
              });
      vincula(p.GetCodempresa().trimmed(), p.GetNumord(), 2);
    }
  }

  // ---- pre-dated cheques (bank documents are not)
  if (dados.ChkPreData) {
    TPredataDao predataDao(m_conexao);
    for (TChequeLiquidacaoLote& c : cheques) {
      TPredata& p = c.Predata;
      // The value -1 marks a bank document, which gets its bank movement above but no pre-dated
      // row. The test must come before the next line, which overwrites the mark.
      if (p.GetNumliqlotepagar() == -1) continue;
      p.SetNumliqlotepagar(numero);
      p.SetLancado(QStringLiteral("N"));
      p.SetCodmoeda(QStringLiteral("01"));
      llPasso(QStringLiteral("Não foi possível gravar os cheques pré-datados."), [&] {
        predataDao.Inserir(p);
        audita(QStringLiteral("PREDATA"), p.GetCodempresa().trimmed() + p.GetCodbanco().trimmed() +
                                             p.GetCodagen().trimmed() + p.GetConta().trimmed() +
                                             p.GetNumcheque().trimmed());
      });
      vincula(p.GetCodempresa().trimmed(), p.GetNumord(), 0);
    }
  }

  // ---- issued cheques
  if (dados.ChkBancos && ctx.emiteCheque) {
    TChemitiDAO chemitiDao(m_conexao);
    for (TChequeLiquidacaoLote& c : cheques) {
      TChemiti& e = c.Chemiti;
      // A blank bank code means the issued cheque was not filled in, so its branch, account and
      // number are all copied from the pre-dated data instead of being mixed field by field.
      if (e.GetCodbanco().trimmed().isEmpty()) {
        e.SetCodempresa(c.Predata.GetCodempresa());
        e.SetCodbanco(c.Predata.GetCodbanco());
        e.SetCodagen(c.Predata.GetCodagen());
        e.SetConta(c.Predata.GetConta());
        e.SetNumcheque(c.Predata.GetNumcheque());
      }
      // Without a real issue date the cheque takes the payment date as typed, which can differ
      // from the movement date when USARDTMOV is on.
      if (e.GetDt_emissao().date().year() <= 1900) e.SetDt_emissao(llDia(dados.DtPagamento));
      e.SetCodfornec(QString());
      e.SetHistorico(QString());
      e.SetEmitido(QStringLiteral("N"));
      e.SetGerarbanco(QStringLiteral("S"));
      // An amount already given for the issued cheque is kept; only zero is replaced by the value
      // of the pre-dated one.
      if (e.GetValorcheque() == 0) e.SetValorcheque(c.Predata.GetVlrcheque());
      llPasso(QStringLiteral("Não foi possível gravar os cheques emitidos."), [&] {
        chemitiDao.Inserir(e);
        audita(QStringLiteral("CHEMITI"), e.GetCodempresa().trimmed() + e.GetCodbanco().trimmed() +
                                             e.GetCodagen().trimmed() + e.GetConta().trimmed() + e.GetNumord() +
                                             e.GetNumcheque().trimmed());
      });
      vincula(e.GetCodempresa().trimmed(), e.GetNumord(), 1);
    }
  }

  // ---- the cash movement
  if (ctx.caixaAtivo) {
    TMovimen caixa;
    // Takes the last number drawn. A new one follows each payable, so no payable movement of this
    // batch carries it.
    caixa.SetNumord(numAtual);
    caixa.SetCodempresa(ctx.empresa);
    caixa.SetContacx(ctx.contaCxa);
    caixa.SetDt_movimento(llDia(ctx.dtMovimento));
    caixa.SetHistorico(dados.Historico.left(70));
    caixa.SetValormov(dados.VlrCaixa);
    caixa.SetDc(QStringLiteral("D"));
    caixa.SetNumdocorig(numeroTexto);
    caixa.SetLancavulso(QStringLiteral("N"));
    caixa.SetSimulado(QStringLiteral("N"));
    caixa.SetUsuario(ctx.usuario.left(10));
    llPasso(QStringLiteral("Não foi possível gravar a movimentação de caixa. "),
            [&] { TMovimenDao(m_conexao).Inserir(caixa, 0); });
    vincula(ctx.empresa, numAtual, 3);
  }

  // ---- the links
  llPasso(QStringLiteral("Não foi possível salvar as evidências de liquidação."), [&] { linksDao.InserirLista(links); });

  // ---- the supplier-credit uses
  if (numero > 0 && !dados.Creditos.isEmpty() && FArredonda(dados.CreditoUtilizado, 2) != 0)
    baixaCreditos(ctx, dados, numero);

  return numero;
}

// Stores the credit uses under the liquidation number (the table's trigger
// adds each to what its credit has had used) and checks that no credit was
// used past its value meanwhile.
void TLiquidacaoLoteBO::baixaCreditos(const TContexto& ctx, const TDadosLiquidacaoLote& dados, int numero)
{
  const QDateTime agora = QDateTime::currentDateTime();
  const QString historico =
    QStringLiteral("REFERENTE À LIQUIDAÇÃO EM LOTE NÚMERO \"") + QString::number(numero) + QStringLiteral("\".");
  TConsulta confere(m_conexao);
  // An aggregate query returns one row even when no credit matches, so both fields can be read
  // without an IsEmpty test. MIN takes the lowest balance if several rows share the key. Only "C"
  // rows are read, not the "M" rows stored by this method.
  confere.setSQL(QStringLiteral(
    "SELECT COUNT(*), MIN(COALESCE(VALOR_MOVIMENTO, 0) - COALESCE(VALOR_APROVEITADO, 0)) FROM CREDITO_FORNECEDOR "
    "WHERE TIPOREGISTRO = 'C' AND CODEMPRESAORIGEM = :CodEmpresaOrigem AND TIPODOCUMENTO = :TipoDocumento "
    "AND DOCUMENTO = :Documento AND CODFORNEC = :CodFornec"));

  // Always throws. A conflict keeps its type so FLiquidar can retry; other errors become a batch
  // failure that also names the class of the exception.
  const auto falha = [](const EErro& e) {
    if (const auto* b = dynamic_cast<const EBancoDados*>(&e); b && lqConflitoAoGravarMovimento(*b)) throw ELlConflito(*b);
    throw ELiquidacaoLote(e.mensagem() + QStringLiteral("\r\n") + e.nomeClasse());
  };
  TColCreditoFornecedor usos;
  for (const TCreditoUsadoLote& c : dados.Creditos) {
    TCreditoFornecedor* uso = usos.Adiciona();
    uso->Id = c.Id;
    // Falls back to the logged branch when the credit carries none, whereas CodEmpresaOrigem below
    // is passed on unchanged because it is part of the credit's key.
    uso->CodEmpresa = c.CodEmpresa.trimmed().isEmpty() ? ctx.empresa : c.CodEmpresa.trimmed();
    uso->TipoDocumento = c.TipoDocumento.trimmed();
    uso->Documento = c.Documento.trimmed();
    uso->CodFornec = c.CodFornec.trimmed();
    uso->TipoRegistro = QStringLiteral("M");
    uso->TipoDocumentoBaixa = QStringLiteral("99");
    // Ties the use to the batch: this is the number FLiquidar returns.
    uso->DocumentoBaixa = QString::number(numero);
    uso->Data_Movimento = agora;
    uso->Valor_Movimento = c.Valor;
    uso->Valor_Aproveitado = 0;
    uso->Historico = historico;
    const QString usuario = (c.Usuario.trimmed().isEmpty() ? ctx.usuario : c.Usuario.trimmed()).left(10);
    uso->Usuario_Alteracao = usuario;
    uso->Usuario_Inclusao = usuario;
    uso->Data_Hora_Inclusao = agora;
    uso->Form_Origem_Registro = kLlFormOrigem;
    uso->CodEmpresaOrigem = c.CodEmpresaOrigem.trimmed();
  }
  // Stored and audited by the supplier-credit controller, in this transaction.
  try {
    // Must run before the balance check below, which expects these uses to be included in
    // VALOR_APROVEITADO already.
    TCreditoFornecedorController::get()->gravarCreditos(&usos, m_conexao);
  } catch (const EErro& e) {
    falha(e);
  }

  // What each credit still holds, now that this batch's uses are counted.
  for (const TCreditoUsadoLote& c : dados.Creditos) {
    try {
      confere.ParamByName(QStringLiteral("CodEmpresaOrigem")).setAsString(c.CodEmpresaOrigem.trimmed());
      confere.ParamByName(QStringLiteral("TipoDocumento")).setAsString(c.TipoDocumento.trimmed());
      confere.ParamByName(QStringLiteral("Documento")).setAsString(c.Documento.trimmed());
      confere.ParamByName(QStringLiteral("CodFornec")).setAsString(c.CodFornec.trimmed());
      confere.Open();
    } catch (const EErro& e) {
      falha(e);
    }
    // No matching row means the credit is gone. A credit of 100 with 70 used before and 40 used
    // now leaves -10 and is refused; one used up exactly leaves 0 and passes, with a small margin
    // for rounding. The throw is outside the try block, so falha does not rewrap the refusal.
    if (confere.Fields(0).AsInteger() == 0 || confere.Fields(1).AsFloat() < -0.001)
      throw ELiquidacaoLote(llMsgCredito(c), true);
  }
}
