/*
 * Settles one supplier's chosen payables with received cheques and, optionally, a second payment
 * form, as a single unit of work. FLiquida drives the run: it opens a transaction when the caller
 * has none, calls grava, then commits, or rolls back and tries again after a row conflict. grava
 * first calls prepara, which checks the request and fills a TContexto with the settings the writes
 * depend on, then posts documents, cash, accounting, bank and cheques in that order. Later steps
 * use values left by the document loop, such as the last cash account and cost centre, so the
 * order matters. A failed check or write leaves grava by an exception, and whoever owns the
 * transaction must then undo what was already written.
 */
#include "payables/settlement/ULiquidacaoCheques.h"
#include "payables/comum/UApoioLiquidacao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/localizadores/ULocalizadores.h"
#include "core/movimentos/UMovimentosCaixaBanco.h"
#include "core/funcoes/UNumeros.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "finance/contabil/UContabilizacaoPagar.h"
#include "finance/numeracao/UNumeracaoMovimento.h"
#include <QDateTime>
#include <QRandomGenerator>
#include <QThread>
#include <QTime>

namespace lcDetalhe {

// Written to MOVIBAN.ROTINADEORIGEM with the second form's bank movement, so changing this text
// changes stored data and not just a label.
const QString kLcRotina = QStringLiteral("Liquidação com Cheques Pré Recebidos");
// Counts the first attempt too: after the third conflict FLiquida gives up instead of waiting
// again.
constexpr int kLcTentativas = 3;

// A row held by another transaction: the run is tried again in a new
// transaction, where the guarded updates see the other's change.
class ELcConflito : public EBancoDados {
public:
  // Copies the message and both error codes, because FLiquida catches this as EBancoDados and puts
  // it through lqConflitoAoGravarMovimento again; without the codes the conflict could not be
  // recognised there and would not be retried.
  explicit ELcConflito(const EBancoDados& e) : EBancoDados(e.mensagem(), e.codigoGds(), e.sqlCode()) {}
};

// An empty result gives an empty string, so a missing parameter row reads as every "S" flag being
// off instead of failing on the field access.
QString lcCampo(const TConsulta& q, const char* nome)
{
  return q.IsEmpty() ? QString() : q.FieldByName(QString::fromLatin1(nome)).AsString().trimmed();
}

// "2" integrates whatever the check box says, "3" only when it is ticked, and any other value,
// blank included, never does.
bool lcIntegracao(const QString& valor, bool marcada)
{
  return valor == QLatin1String("2") || (valor == QLatin1String("3") && marcada);
}

// The true flag marks a refusal, which mensagemUsuario shows as it stands. FLiquida passes
// refusals on without a retry, since another attempt would not change a wrong request.
[[noreturn]] void lcRecusa(const QString& m) { throw ELiquidacaoCheque(m, true); }

// The text of the window's own check of what the list showed.
QString lcMsgDocumentoAlterado(const QString& codDocto)
{
  return QStringLiteral("Não será possível liquidar o documento ") + codDocto +
         QStringLiteral(" pois o mesmo já foi alterado por outro usuário.\rPesquise o título novamente.");
}

QString lcMsgChequeAlterado(const TChequeLiqCheque& c)
{
  // The five values go through one arg call, so they are replaced in a single pass and a percent
  // sign inside a cheque field cannot be taken for a later placeholder.
  return QStringLiteral("Não será possível baixar o cheque %1 (banco %2, agência %3, conta %4, filial %5), pois ele "
                        "não está mais disponível: foi baixado, excluído ou alterado por outro usuário. Pesquise os "
                        "cheques novamente.")
    .arg(c.NumCheque.trimmed(), c.CodBanco.trimmed(), c.CodAgen.trimmed(), c.Conta.trimmed(), c.CodEmpresa.trimmed());
}

// Day, month and two-digit year of the session date, then the time without colons.
QString lcDataHora(const QDate& sessao)
{
  // The date comes from the session and the time from the computer's clock, so the two halves need
  // not describe the same moment. A session on 5 March at 14:07:09 gives 0503, the two-digit year,
  // then 140709.
  return sessao.toString(QStringLiteral("ddMMyy")) + QTime::currentTime().toString(QStringLiteral("HHmmss"));
}

// Movement dates are stored at the start of the day, so no time of day gets into columns that are
// compared by date.
QDateTime lcDia(const QDate& d) { return d.startOfDay(); }

} // namespace lcDetalhe

using namespace lcDetalhe;

// An open amount of 100.00 with 5.00 discount and 2.00 interest pays 97.00. The result is not
// rounded here; a partial payment replaces it in grava.
double TDocumentoLiqCheque::valorPago() const { return ValorAberto - Desconto + Juros; }

// A refusal already tells the user what to correct, so it is shown alone. Other failures get the
// wording that the whole process is cancelled, which holds because the run is undone as a unit.
QString ELiquidacaoCheque::mensagemUsuario() const
{
  if (m_recusa) return mensagem();
  return QStringLiteral("Ocorreu um erro ao fazer a liquidação dos documentos: \r") + mensagem() +
         QStringLiteral("\rTodo processo feito até o momento será cancelado.");
}

QString TLiquidacaoChequesBO::FMensagemNumero(int numero)
{
  return QStringLiteral("O número da liquidação gerada é ") + QString::number(numero) + QStringLiteral(".");
}

// Pads to nine digits, so 123 becomes "000000123-LP". Nine is a minimum width: a ten-digit number
// is kept whole and makes the text one character longer. The run's cash movements carry this text
// in NUMDOCORIG.
QString TLiquidacaoChequesBO::FGeraNumDocOrig(int numero)
{
  return QStringLiteral("%1").arg(numero, 9, 10, QLatin1Char('0')) + QStringLiteral("-LP");
}

// Settings of one attempt: prepara fills them and grava reads them. FLiquida builds a new one for
// each attempt, so a retry rereads the parameters and accounting rules instead of using those of
// the abandoned transaction.
struct TLiquidacaoChequesBO::TContexto {
  QString empresa; // logged branch
  QString usuario;
  QString sistema;
  QDate dataSessao;
  // Either the session date or the payment date, as PARAPAG.USARDTMOV decides. It is also the date
  // tested against the cash period and given to the accounting.
  QDate dtMovimento; // date written on MOVIPAG, MOVIMEN, MOVIBAN
  bool usarLog = false;
  bool caixa = false;
  bool banco = false;
  bool emiteCheque = false;
  bool geraCtb = false;
  // One cash entry for the whole run in place of one per document.
  bool cxUnico = false;
  // Matters only together with cxUnico: it leaves out the cash entry for the cheques and keeps the
  // one for the second form.
  bool preDat2Forma = false;
  // Compared with the CODCART of the last document posted to choose the name on the company's
  // cheque.
  QString codCartNomi;
  bool segunda = false;
  QString nomeFornec;
  bool fornecEncontrado = false;
  // The accounting rules read once for the documents of the run.
  TCacheContabil contabil;
};

TLiquidacaoChequesBO::TLiquidacaoChequesBO(TConexaoBanco* conexao) : m_conexao(conexao) {}
TLiquidacaoChequesBO::~TLiquidacaoChequesBO() = default;

// Runs the checks of a real run without writing anything, and reports a problem by throwing.
// Passing reserves nothing: grava repeats prepara, and its guarded updates can still refuse a
// document or cheque that changed in between.
void TLiquidacaoChequesBO::FVerifica(const TDadosLiqCheque& dados)
{
  TContexto ctx;
  prepara(ctx, dados);
}

// Throws at the first rule that fails, so the order of the checks decides which message the user
// sees. It only reads, and grava calls it before taking a liquidation number, so a request refused
// here uses none up.
void TLiquidacaoChequesBO::prepara(TContexto& ctx, const TDadosLiqCheque& dados)
{
  ctx.empresa = (dados.CodEmpresa.trimmed().isEmpty() ? EmpresaAtual : dados.CodEmpresa).trimmed();
  ctx.usuario = (dados.Usuario.trimmed().isEmpty() ? UsuarioAtual : dados.Usuario).trimmed();
  ctx.sistema = SistemaAtual;
  // The date falls back in steps: the one in the request, then the global session text read as
  // dd/MM/yyyy, then today when that text does not parse.
  ctx.dataSessao = dados.DataMovimento.isValid()
                     ? dados.DataMovimento
                     : QDate::fromString(DataMovAtual.trimmed(), QStringLiteral("dd/MM/yyyy"));
  if (!ctx.dataSessao.isValid()) ctx.dataSessao = QDate::currentDate();

  // The total is rounded before the test, so 0.004 counts as nothing selected. It comes from the
  // caller separately from the list, which is why the loop below also looks for a chosen document.
  if (FArredonda(dados.TotalDocumentos, 2) <= 0) lcRecusa(QStringLiteral("Não há documentos selecionados."));
  bool algum = false;
  for (const TDocumentoLiqCheque& d : dados.Documentos) algum = algum || d.escolhido();
  if (!algum) lcRecusa(QStringLiteral("Não há documentos selecionados."));

  TConsulta q(m_conexao);
  q.setSQL(QStringLiteral("SELECT INTBAN, INTCXA, EMITECHEQUE, GERACTB FROM CDOPERC WHERE CODOPER = :CodOper"));
  q.ParamByName(QStringLiteral("CodOper")).setAsString(dados.CodOper.trimmed());
  q.Open();
  if (dados.CodOper.trimmed().isEmpty() || q.IsEmpty())
    lcRecusa(QStringLiteral("Impossível continuar.\rTipo de operação não está cadastrado.\r"
                            "Verifique o tipo de operação ou as permissões do usuário."));
  // The operation type and the window's check boxes together decide the integrations; the boxes
  // count only where the stored value is "3".
  ctx.banco = lcIntegracao(lcCampo(q, "INTBAN"), dados.ChkBancos);
  ctx.caixa = lcIntegracao(lcCampo(q, "INTCXA"), dados.ChkCaixa);
  ctx.emiteCheque = lcCampo(q, "EMITECHEQUE") == QLatin1String("S");
  ctx.geraCtb = lcCampo(q, "GERACTB") == QLatin1String("S");

  if (dados.CodFornec.trimmed().isEmpty()) lcRecusa(QStringLiteral("Informe o fornecedor."));
  if (!dados.DtPagamento.isValid()) lcRecusa(QStringLiteral("Data de pagamento inválida."));

  q.setSQL(QStringLiteral("SELECT FIRST 1 USARDTMOV, PERMITECNTCAIXALIQUIDACAO, LIQCHGERACXUNICO, "
                          "PREDATGERARCAIXA2FORMA, CODCARTNOMI FROM PARAPAG"));
  q.Open();
  const bool usarDtMov = lcCampo(q, "USARDTMOV") == QLatin1String("S");
  // Read without lcCampo because the field is numeric, so the empty result has to be tested here
  // first.
  const bool contaPedida = !q.IsEmpty() && q.FieldByName(QStringLiteral("PERMITECNTCAIXALIQUIDACAO")).AsInteger() == 1;
  ctx.cxUnico = lcCampo(q, "LIQCHGERACXUNICO") == QLatin1String("S");
  ctx.preDat2Forma = lcCampo(q, "PREDATGERARCAIXA2FORMA") == QLatin1String("S");
  ctx.codCartNomi = lcCampo(q, "CODCARTNOMI");
  // Decided once, so the document, cash and bank movements of a run all carry the same date.
  ctx.dtMovimento = usarDtMov ? ctx.dataSessao : dados.DtPagamento;

  q.setSQL(QStringLiteral("SELECT FIRST 1 USARLOG FROM PARACAD"));
  q.Open();
  ctx.usarLog = lcCampo(q, "USARLOG") == QLatin1String("S");

  q.setSQL(QStringLiteral("SELECT NOME FROM FORNECE WHERE CODFORNEC = :CodFornec"));
  q.ParamByName(QStringLiteral("CodFornec")).setAsString(dados.CodFornec.trimmed());
  q.Open();
  ctx.fornecEncontrado = !q.IsEmpty();
  ctx.nomeFornec = lcCampo(q, "NOME");

  // Whether a second form exists depends on its code alone; its amount is tested separately before
  // the bank movement is made.
  ctx.segunda = !dados.CodFormaSegunda.trimmed().isEmpty();
  // A partial payment records only the cheques' total: a second form would
  // make the bank and cash amounts disagree with what the documents received.
  if (ctx.segunda && dados.ModoParcial != TModoParcialLiqCheque::Nenhum)
    lcRecusa(QStringLiteral("Para poder liquidar parcialmente, deixe em branco a segunda forma de pagamento."));
  if (dados.ValorSegunda < 0) lcRecusa(QStringLiteral("Valor da segunda forma de pagamento inválido."));
  // Only chosen documents are checked, so a bad interest or discount on a row left out does not
  // block the run.
  for (const TDocumentoLiqCheque& d : dados.Documentos) {
    if (!d.escolhido()) continue;
    if (d.Juros < 0) lcRecusa(QStringLiteral("Valor de juros inválido!"));
    if (d.Desconto < 0) lcRecusa(QStringLiteral("Valor de desconto inválido!"));
  }

  // Every chosen document must have a cash account when the cash is moved.
  if (ctx.caixa || contaPedida) {
    // Each through the payables locator, on the row of its code as listed.
    TConsulta doc(m_conexao);
    for (const TDocumentoLiqCheque& d : dados.Documentos) {
      if (!d.escolhido()) continue;
      // A document that cannot be located is passed over here, because this loop is only about
      // cash accounts. grava looks it up again and refuses the run with the message that it was
      // changed.
      if (!FLocalizaDocuPag(doc, d.CodEmpresa.trimmed(), d.TipoDocto.trimmed(), d.CodDocto.trimmed(),
                            dados.CodFornec.trimmed(), QString(), QString()) ||
          !FPosicionaNoCodigo(doc, QStringLiteral("CODDOCTO"), d.CodDocto))
        continue;
      // An account given in the request serves the whole run, so a document without one of its own
      // is a problem only when the request is blank too.
      if (dados.ContaCxa.trimmed().isEmpty() && lcCampo(doc, "CONTACXA").isEmpty())
        lcRecusa(QStringLiteral("Você optou por integração com caixa.\rSe algum dos documentos a pagar não possuir uma "
                                "conta caixa associada o campo conta caixa não poderá ficar em branco."));
    }
  }

  // The cash book of the branch must have been started.
  if (ctx.caixa) {
    // Only the existence of a SALDOST row for the branch counts; its contents are not read.
    q.setSQL(QStringLiteral("SELECT FIRST 1 CODEMPRESA FROM SALDOST WHERE CODEMPRESA = :CodEmpresa"));
    q.ParamByName(QStringLiteral("CodEmpresa")).setAsString(ctx.empresa);
    q.Open();
    if (q.IsEmpty())
      lcRecusa(FMsgPagamentoSemSaldoCaixa());
  }

  // With the bank integration every document is paid under the cheque number;
  // a number missing or already issued leaves no document to pay.
  if (ctx.banco) {
    QStringList recusas;
    QString motivo;
    if (dados.NumCheque.trimmed().isEmpty()) {
      motivo = QStringLiteral("O número do cheque não foi informado.");
    } else {
      // Looks for a movement of type '001' with this number on the same account, the type grava
      // itself writes for the second form. The row must belong to this branch or to 'ZZ', and one
      // that names another origin branch does not count.
      q.setSQL(QStringLiteral("SELECT FIRST 1 NUMORD FROM MOVIBAN WHERE CODBANCO = :CodBanco AND CODAGEN = :CodAgen "
                              "AND CONTA = :Conta AND NUMDOC = :NumDoc AND TIPOLANC = '001' AND CODEMPRESA IN "
                              "(:CodEmpresa, 'ZZ') AND (CODEMPRESAORIGEM IS NULL OR CODEMPRESAORIGEM = :CodEmpresa)"));
      q.ParamByName(QStringLiteral("CodBanco")).setAsString(dados.CodBanco.trimmed());
      q.ParamByName(QStringLiteral("CodAgen")).setAsString(dados.CodAgen.trimmed());
      q.ParamByName(QStringLiteral("Conta")).setAsString(dados.Conta.trimmed());
      q.ParamByName(QStringLiteral("NumDoc")).setAsString(dados.NumCheque.trimmed());
      q.ParamByName(QStringLiteral("CodEmpresa")).setAsString(ctx.empresa);
      q.Open();
      if (!q.IsEmpty()) motivo = QStringLiteral("Cheque já emitido. ");
    }
    if (!motivo.isEmpty()) {
      // The one reason applies to the whole run, but it is repeated for each chosen document so
      // that the message lists what stays unpaid.
      for (const TDocumentoLiqCheque& d : dados.Documentos)
        if (d.escolhido())
          recusas << QStringLiteral("O documento: ") + d.CodDocto.trimmed() + QStringLiteral(" não será liquidado.\r") +
                       motivo;
      lcRecusa(recusas.join(QLatin1Char('\r')));
    }
  }
}

// Returns the liquidation number once the run is committed, or just written when the caller owns
// the transaction. The database, program and standard errors caught here leave as
// ELiquidacaoCheque, so callers can rely on that one type for them.
int TLiquidacaoChequesBO::FLiquida(const TDadosLiqCheque& dados)
{
  m_avisos.clear();
  m_tentativas = 0;
  // When the caller already has a transaction open, this method neither commits, rolls back nor
  // retries. An error is passed up, and the caller must roll back, because part of the rows may
  // already be written.
  const bool propria = !m_conexao->emTransacao();
  const auto desfaz = [&] {
    if (!propria) return;
    // A failure of the rollback itself is swallowed so that the error that caused it is the one
    // reported.
    try {
      m_conexao->cancelar();
    } catch (...) {
    }
  };
  for (;;) {
    ++m_tentativas;
    // Cleared for each attempt, so a warning raised by an attempt that was rolled back is not
    // shown beside the result of the next one.
    m_avisos.clear();
    try {
      TContexto ctx;
      if (propria) m_conexao->iniciarTransacao();
      const int numero = grava(ctx, dados);
      // The commit is inside the try block, so a failure there is rolled back and judged for retry
      // in the same way as a failed write.
      if (propria) m_conexao->confirmar();
      // A refusal is rethrown untouched and keeps its flag; the handlers below build a new
      // exception from the message alone.
      return numero;
    } catch (const ELiquidacaoCheque&) {
      desfaz();
      throw;
    } catch (const EBancoDados& e) {
      desfaz();
      // A retry needs a transaction of our own and an error recognised as a conflict. Repeating
      // inside the caller's transaction would run on top of the writes already made there.
      if (!propria || !lqConflitoAoGravarMovimento(e)) throw ELiquidacaoCheque(e.mensagem());
      if (m_tentativas >= kLcTentativas)
        throw ELiquidacaoCheque(QStringLiteral("Os documentos ou cheques estão sendo liquidados por outro usuário. "
                                               "Tente novamente."));
      // The default wait is a random 100 to 499 ms, so two runs that collided are unlikely to
      // collide again in step. m_espera, when set, takes the place of the sleep.
      if (m_espera) m_espera();
      else QThread::msleep(100 + QRandomGenerator::global()->bounded(400));
    } catch (const EErro& e) {
      desfaz();
      throw ELiquidacaoCheque(e.mensagem());
    } catch (const std::exception& e) {
      desfaz();
      throw ELiquidacaoCheque(QString::fromUtf8(e.what()));
    }
  }
}

// Does all the writing of one attempt and returns its number. It never commits, and it leaves by
// exception on any problem, counting on FLiquida or the caller to undo the partial work.
int TLiquidacaoChequesBO::grava(TContexto& ctx, const TDadosLiqCheque& dados)
{
  prepara(ctx, dados);
  const QString codFornec = dados.CodFornec.trimmed();
  const QString codOper = dados.CodOper.trimmed();
  const QString nome20 = ctx.nomeFornec.left(20);

  // The liquidation number.
  int numero = 0;
  {
    TConsulta q(m_conexao);
    // A Firebird generator is not undone by a rollback, so each failed or retried attempt that got
    // this far leaves a gap in the numbers. Gaps are normal, and the number must not be used as a
    // count.
    q.setSQL(QStringLiteral("SELECT GEN_ID(G_LIQPAGARCHPRE, 1) ORDEMLIQPAGAR FROM RDB$DATABASE"));
    q.Open();
    numero = q.FieldByName(QStringLiteral("ORDEMLIQPAGAR")).AsInteger();
  }
  const QString numeroTexto = QString::number(numero);
  const QString origem = FGeraNumDocOrig(numero);

  TConsulta numeracao(m_conexao);
  numeracao.setSQL(QStringLiteral("EXECUTE PROCEDURE PGERANUMORD"));
  // Each opening runs the procedure again, so each call takes a new number. Call it once per
  // movement and keep the result where the number is needed again, as the document loop does for
  // the audit key and the accounting.
  const auto proximoNumOrd = [&] {
    numeracao.Open();
    return TNumeracaoMovimento::FFormataNumOrd(numeracao.Fields(0).AsLargeInt());
  };

  TConsulta auditoria(m_conexao);
  auditoria.setSQL(QStringLiteral("INSERT INTO MOVLOG (NOMETAB, CHAVE, ACAO, USUARIO, DATA, HORA, SISTEMA) "
                                  "VALUES (:NomeTab, :Chave, 'L', :Usuario, CURRENT_TIMESTAMP, :Hora, :Sistema)"));
  auditoria.ParamByName(QStringLiteral("Usuario")).setAsString(ctx.usuario.left(10));
  auditoria.ParamByName(QStringLiteral("Sistema")).setAsString(ctx.sistema.left(3));
  // Does nothing when PARACAD.USARLOG is off. The entries are written on the same connection as
  // the run, so a rollback removes them with the movements they describe. User and system are
  // bound once above, as they do not change.
  const auto audita = [&](const QString& tabela, const QString& chave) {
    if (!ctx.usarLog) return;
    auditoria.ParamByName(QStringLiteral("NomeTab")).setAsString(tabela);
    auditoria.ParamByName(QStringLiteral("Chave")).setAsString(chave.left(60));
    auditoria.ParamByName(QStringLiteral("Hora")).setAsString(QTime::currentTime().toString(QStringLiteral("HH:mm:ss")));
    auditoria.ExecSQL();
  };

  // One cash movement; the branch's cash period must hold the date.
  QString centroCusto;
  TConsulta caixa(m_conexao);
  caixa.setSQL(QStringLiteral(
    "INSERT INTO MOVIMEN (NUMORD, CODEMPRESA, CODEMPRESADESPESA, CONTACX, DC, DT_MOVIMENTO, HISTORICO, VALORMOV, "
    "NUMDOCORIG, LANCAVULSO, SIMULADO, CODTURNO, CENTROCUSTO, USUARIO) VALUES (:NumOrd, :CodEmpresa, :CodEmpresa, "
    ":ContaCx, 'D', :DtMovimento, :Historico, :ValorMov, :NumDocOrig, 'N', 'N', '', :CentroCusto, :Usuario)"));
  bool periodoConferido = false;
  // Returns at once when cash is not integrated, so callers need not test it. It takes centroCusto
  // by reference and writes the value held at the time of the call: the current document's inside
  // the loop, the last one's after it.
  const auto geraCaixa = [&](const QString& conta, double valor, const QString& historico) {
    if (!ctx.caixa) return;
    if (conta.trimmed().isEmpty())
      throw EErro(QStringLiteral("Conta Caixa não informada.\rCertifique-se de ter selecionado alguma conta caixa, ou de "
                                 "que todos os documentos liquidados tenham alguma conta caixa relacionada."));
    if (!periodoConferido) {
      TConsulta p(m_conexao);
      p.setSQL(QStringLiteral("SELECT DATAINI, DATAFIM FROM PERICXA WHERE CODEMPRESA = :CodEmpresa"));
      p.ParamByName(QStringLiteral("CodEmpresa")).setAsString(ctx.empresa);
      p.Open();
      const QDate ini = p.IsEmpty() ? QDate() : p.Fields(0).AsDateTime().date();
      const QDate fim = p.IsEmpty() ? QDate() : p.Fields(1).AsDateTime().date();
      // Both ends of the period are included. A missing PERICXA row or a null limit counts as
      // outside, so cash is not posted without a defined period.
      if (!ini.isValid() || !fim.isValid() || ctx.dtMovimento < ini || ctx.dtMovimento > fim)
        throw EErro(FMsgPeriodoCaixa());
      // The movement date is fixed for the run, so the period is read once, before the first cash
      // entry.
      periodoConferido = true;
    }
    caixa.ParamByName(QStringLiteral("NumOrd")).setAsString(proximoNumOrd());
    caixa.ParamByName(QStringLiteral("CodEmpresa")).setAsString(ctx.empresa);
    caixa.ParamByName(QStringLiteral("ContaCx")).setAsString(conta.trimmed());
    caixa.ParamByName(QStringLiteral("DtMovimento")).setAsDateTime(lcDia(ctx.dtMovimento));
    caixa.ParamByName(QStringLiteral("Historico")).setAsString(historico.left(70));
    caixa.ParamByName(QStringLiteral("ValorMov")).setAsFloat(FArredonda(valor, 2));
    caixa.ParamByName(QStringLiteral("NumDocOrig")).setAsString(origem);
    caixa.ParamByName(QStringLiteral("CentroCusto")).setAsString(centroCusto);
    caixa.ParamByName(QStringLiteral("Usuario")).setAsString(ctx.usuario.left(10));
    caixa.ExecSQL();
  };

  // The payable changes only while it is as listed; the update holds its row.
  TConsulta atualiza(m_conexao);
  // Amounts are added to what the row already holds: 30.00 paid before plus 97.00 now gives
  // 127.00. The paid amount is compared within half a cent because doubles are not exact; a
  // difference of 0.01 is enough to leave the row untouched. RETURNING hands back the due date,
  // account, cost centre and CODCART of the very row that was changed.
  atualiza.setSQL(QStringLiteral(
    "UPDATE DOCUPAG SET VALORPAGO = COALESCE(VALORPAGO, 0) + :Pago, SITUACAO = :Situacao, "
    "VALORDESC = COALESCE(VALORDESC, 0) + :Desconto, JUROSMULTA = COALESCE(JUROSMULTA, 0) + :Juros "
    "WHERE CODEMPRESA = :CodEmpresa AND TIPODOCTO = :TipoDocto AND CODDOCTO = :CodDocto AND CODFORNEC = :CodFornec "
    "AND SITUACAO = :SituacaoVista AND SITUACAO IN ('1', '3', '5') "
    "AND ABS(COALESCE(VALORPAGO, 0) - :PagoVisto) < 0.005 "
    "RETURNING DT_VENCIMENTO, CONTACXA, CENTROCUSTO, CODCART"));

  TConsulta localiza(m_conexao);
  TConsulta movimento(m_conexao);
  movimento.setSQL(QStringLiteral(
    "INSERT INTO MOVIPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, NUMORD, TIPOMOV, DT_MOVIMENTO, DT_VENCIMENTO, "
    "VALORMOV, JUROSMULTA, VALORDESC, CODOPER, SIST_MANU, CODBANCOPGTO, CODAGENPGTO, CONTAPGTO, NUMDOCPGTO, CONTACXA, "
    "CODFORMAPGTO, ESTORNADO, DATAHORA, USUARIO, ORDEMLIQPAGAR) VALUES (:CodEmpresa, :TipoDocto, :CodDocto, "
    ":CodFornec, :NumOrd, :TipoMov, :DtMovimento, :DtVencimento, :ValorMov, :Juros, :Desconto, :CodOper, 'M', "
    ":CodBanco, :CodAgen, :Conta, :NumDoc, :ContaCxa, :CodForma, 'N', :DataHora, :Usuario, :Liquidacao)"));

  const bool multi = dados.ModoParcial == TModoParcialLiqCheque::VariosDocumentos;
  // In this mode every chosen document is posted as partial; with several documents, only those
  // marked "P" are.
  const bool umParcial = dados.ModoParcial == TModoParcialLiqCheque::UmDocumento;
  double totalDocumentos = 0;
  int postados = 0;
  QString contaUltimo;
  QString codCartUltimo;

  for (const TDocumentoLiqCheque& d : dados.Documentos) {
    if (!d.escolhido()) continue;
    const QString codEmpresa = d.CodEmpresa.trimmed();
    const QString tipo = d.TipoDocto.trimmed();
    const QString codDocto = d.CodDocto.trimmed();
    double pago = d.valorPago();
    // Added before a partial amount can replace pago, so this is the sum of the full values. Only
    // the second form's bank movement uses it, and prepara does not allow a second form with a
    // partial payment.
    totalDocumentos += pago;
    const bool parcial = multi ? d.Marca.trimmed() == QLatin1String("P") : umParcial;
    if (parcial) {
      // A partial document receives what the cheques leave over. With cheques of 1000.00 and
      // 700.00 of documents paid in full, the "P" document gets 300.00. In single document mode it
      // gets the whole cheque total. A remainder below zero refuses the run; exactly zero passes.
      pago = FArredonda(dados.TotalCheques, 2);
      if (multi) pago = FArredonda(pago - dados.TotalNaoParcial, 2);
      if (pago < 0) lcRecusa(QStringLiteral("O total dos cheques não cobre os documentos pagos integralmente."));
    }

    // The document located through the payables locator, then changed by
    // the guarded update, which holds it to the end of the run.
    if (!FLocalizaDocuPag(localiza, codEmpresa, tipo, codDocto, codFornec, QString(), QString()) ||
        !FPosicionaNoCodigo(localiza, QStringLiteral("CODDOCTO"), codDocto))
      lcRecusa(lcMsgDocumentoAlterado(codDocto));
    atualiza.ParamByName(QStringLiteral("Pago")).setAsFloat(pago);
    // "3" is among the states the update accepts, so a partly paid document can be settled again
    // later. "2" is not, so a fully paid one cannot be paid twice.
    atualiza.ParamByName(QStringLiteral("Situacao")).setAsString(parcial ? QStringLiteral("3") : QStringLiteral("2"));
    atualiza.ParamByName(QStringLiteral("Desconto")).setAsFloat(d.Desconto);
    atualiza.ParamByName(QStringLiteral("Juros")).setAsFloat(d.Juros);
    atualiza.ParamByName(QStringLiteral("CodEmpresa")).setAsString(codEmpresa);
    atualiza.ParamByName(QStringLiteral("TipoDocto")).setAsString(tipo);
    atualiza.ParamByName(QStringLiteral("CodDocto")).setAsString(codDocto);
    atualiza.ParamByName(QStringLiteral("CodFornec")).setAsString(codFornec);
    atualiza.ParamByName(QStringLiteral("SituacaoVista")).setAsString(d.SituacaoVista.trimmed());
    atualiza.ParamByName(QStringLiteral("PagoVisto")).setAsFloat(d.ValorPagoVisto);
    try {
      atualiza.Open();
    } catch (const EBancoDados& e) {
      // Only a conflict becomes ELcConflito; other database errors go on unchanged and end the run
      // without a retry.
      if (lqConflitoAoGravarMovimento(e)) throw ELcConflito(e);
      throw;
    }
    // No row returned means the state or paid amount is no longer what the list showed. This is a
    // refusal and not a conflict: the user has to search again, since a retry would carry the same
    // old values.
    if (atualiza.RowsAffected() == 0 || atualiza.IsEmpty())
      lcRecusa(lcMsgDocumentoAlterado(codDocto));
    const QDateTime vencimento = atualiza.Fields(0).IsNull() ? QDateTime() : atualiza.Fields(0).AsDateTime();
    const QString contaDocumento = atualiza.Fields(1).AsString().trimmed();
    // Must be set before geraCaixa is called for this document, as the cash entry takes its cost
    // centre from here.
    centroCusto = atualiza.Fields(2).AsString().trimmed();
    codCartUltimo = atualiza.Fields(3).AsString().trimmed();
    // The account in the request wins over the document's own. The last one used is kept for the
    // single cash entry and for the cheque links.
    const QString conta = dados.ContaCxa.trimmed().isEmpty() ? contaDocumento : dados.ContaCxa.trimmed();
    contaUltimo = conta;
    audita(QStringLiteral("DocuPag"), codEmpresa + tipo + codDocto + codFornec);

    // Without a branch filter the movement belongs to the logged branch, even when the document is
    // another branch's; with one, it belongs to the document's branch. The accounting and the
    // audit key below use the same choice.
    const QString empresaMov = dados.CodEmpresaFiltro.trimmed().isEmpty() ? ctx.empresa : codEmpresa;
    const QString numOrd = proximoNumOrd();
    const QString tipoMov = parcial ? QStringLiteral("5") : QStringLiteral("4");
    movimento.ParamByName(QStringLiteral("CodEmpresa")).setAsString(empresaMov);
    movimento.ParamByName(QStringLiteral("TipoDocto")).setAsString(tipo);
    movimento.ParamByName(QStringLiteral("CodDocto")).setAsString(codDocto);
    movimento.ParamByName(QStringLiteral("CodFornec")).setAsString(codFornec);
    movimento.ParamByName(QStringLiteral("NumOrd")).setAsString(numOrd);
    movimento.ParamByName(QStringLiteral("TipoMov")).setAsString(tipoMov);
    movimento.ParamByName(QStringLiteral("DtMovimento")).setAsDateTime(lcDia(ctx.dtMovimento));
    movimento.ParamByName(QStringLiteral("DtVencimento")).setAsDateTime(vencimento);
    movimento.ParamByName(QStringLiteral("ValorMov")).setAsFloat(pago);
    movimento.ParamByName(QStringLiteral("Juros")).setAsFloat(d.Juros);
    movimento.ParamByName(QStringLiteral("Desconto")).setAsFloat(d.Desconto);
    movimento.ParamByName(QStringLiteral("CodOper")).setAsString(codOper);
    movimento.ParamByName(QStringLiteral("CodBanco")).setAsString(dados.CodBanco.trimmed());
    movimento.ParamByName(QStringLiteral("CodAgen")).setAsString(dados.CodAgen.trimmed());
    movimento.ParamByName(QStringLiteral("Conta")).setAsString(dados.Conta.trimmed());
    movimento.ParamByName(QStringLiteral("NumDoc")).setAsString(dados.NumCheque.trimmed());
    movimento.ParamByName(QStringLiteral("ContaCxa")).setAsString(conta);
    movimento.ParamByName(QStringLiteral("CodForma")).setAsString(dados.CodFormaSegunda.trimmed());
    movimento.ParamByName(QStringLiteral("DataHora")).setAsString(lcDataHora(ctx.dataSessao));
    movimento.ParamByName(QStringLiteral("Usuario")).setAsString(ctx.usuario.left(10));
    movimento.ParamByName(QStringLiteral("Liquidacao")).setAsInteger(numero);
    movimento.ExecSQL();
    audita(QStringLiteral("MoviPag"), empresaMov + tipo + codDocto + codFornec + numOrd + tipoMov);

    // Each document gets its own cash entry here unless the run makes a single one after the loop;
    // the two ways exclude each other, or the cash would be counted twice.
    if (!ctx.cxUnico)
      geraCaixa(conta, pago,
                QStringLiteral("Pgto Ch. Terc. Num ") + numeroTexto + QStringLiteral(" Doc ") + tipo +
                  QStringLiteral(" ") + codDocto + QStringLiteral(" Forn ") + codFornec + QStringLiteral("/") + nome20);
    ++postados;

    if (ctx.geraCtb) {
      // The keys repeat those of the MOVIPAG row just inserted, number included, so the accounting
      // entry points to that movement.
      TMovimentoContabilPagar mov;
      mov.CodEmpresa = empresaMov;
      mov.TipoDocto = tipo;
      mov.CodDocto = codDocto;
      mov.CodFornec = codFornec;
      mov.NumOrd = numOrd;
      mov.TipoMov = tipoMov;
      mov.CodOper = codOper;
      mov.ContaCxa = conta;
      mov.DtMovimento = ctx.dtMovimento;
      // The period is checked on the date the entries carry.
      mov.DataPeriodo = ctx.dtMovimento;
      mov.Origem = QStringLiteral("04");
      mov.MsgPeriodo = QStringLiteral("Data de Emissão fora do período de lançamentos.\rNão será realizada a "
                                      "integração contábil dessa liquidação.");
      mov.MsgFormula = QStringLiteral("Não irá realizar integração contábil para este documento.\rMotivo: Não "
                                      "conseguiu calcular o valor do lançamento contábil (%1).\rFavor verificar a "
                                      "validade dessa fórmula no cadastro de tipo de operações.");
      mov.MsgContas = QStringLiteral("Não irá gerar lançamentos na contabilidade porque a conta contábil de crédito "
                                     "ou a de débito não foi encontrada.");
      TContabilizacaoPagar motor(m_conexao);
      // The cache belongs to the attempt's context, so the documents of one run share the rules
      // already read.
      motor.setCache(&ctx.contabil);
      motor.setUsuario(ctx.usuario);
      motor.setDataMovimentoSessao(ctx.dataSessao);
      // A false result stops the whole run: documents and cash already posted are undone too,
      // rather than being left without accounting.
      if (!motor.FGerarContabil(mov)) throw EErro(QStringLiteral("Não foi possivel gerar a contabilidade"));
    }
  }
  if (postados == 0) lcRecusa(QStringLiteral("Não há documentos selecionados."));

  // The run's cash movements when one entry is made for all.
  if (ctx.cxUnico) {
    // With documents of 1000.00 and a second form of 200.00, this entry is 800.00 and the next one
    // 200.00. Without a second form it is the cheques' total, which is also what a partial payment
    // records.
    if (!ctx.preDat2Forma)
      geraCaixa(contaUltimo, ctx.segunda ? dados.TotalDocumentos - dados.ValorSegunda : dados.TotalCheques,
                QStringLiteral("Pago com Cheque Terceiros Num Liq ") + numeroTexto + QStringLiteral(" - ") + codFornec +
                  QStringLiteral("/") + nome20);
    if (FArredonda(dados.ValorSegunda, 2) != 0) {
      TConsulta f(m_conexao);
      f.setSQL(QStringLiteral("SELECT DESCFORMA FROM FORPGTO WHERE CODFORMA = :CodForma"));
      f.ParamByName(QStringLiteral("CodForma")).setAsString(dados.CodFormaSegunda.trimmed());
      f.Open();
      // Pads or cuts the text to exactly 50 characters, so a long form description can push out
      // the supplier's name at the end. The limit of 70 in geraCaixa has no effect on it.
      const QString historico = (QStringLiteral("Pago com ") + lcCampo(f, "DESCFORMA") + QStringLiteral(" Num Liq ") +
                                 numeroTexto + QStringLiteral(" - ") + codFornec + QStringLiteral("/") + nome20)
                                  .leftJustified(50, QLatin1Char(' '), true);
      geraCaixa(contaUltimo, dados.ValorSegunda, historico);
    }
  }

  // The second payment form in the bank: its movement and the company's cheque.
  const bool segundaComValor = ctx.segunda && FArredonda(dados.ValorSegunda, 2) != 0;
  // Needs the integration, a second form code and an amount that does not round to zero. Cheques
  // received from third parties make no bank movement in this run.
  if (ctx.banco && segundaComValor) {
    double totalMarcados = 0;
    for (const TChequeLiqCheque& c : dados.Cheques)
      if (c.Marcado) totalMarcados += c.Valor;
    TConsulta q(m_conexao);
    q.setSQL(QStringLiteral("SELECT CODEMPRESA FROM CONTAS WHERE CODBANCO = :CodBanco AND CODAGEN = :CodAgen AND "
                            "CONTA = :Conta"));
    q.ParamByName(QStringLiteral("CodBanco")).setAsString(dados.CodBanco.trimmed());
    q.ParamByName(QStringLiteral("CodAgen")).setAsString(dados.CodAgen.trimmed());
    q.ParamByName(QStringLiteral("Conta")).setAsString(dados.Conta.trimmed());
    q.Open();
    // The account's own CODEMPRESA is needed for the movement, so an unknown account stops the run
    // instead of writing a row without a branch.
    if (q.IsEmpty()) throw EErro(QStringLiteral("Conta bancária da segunda forma de pagamento não cadastrada."));
    const QString empresaConta = lcCampo(q, "CODEMPRESA");
    if (!dados.NumCheque.trimmed().isEmpty()) {
      // The bank movement has a number of its own.
      const QString numOrd = proximoNumOrd();
      TConsulta b(m_conexao);
      b.setSQL(QStringLiteral(
        "INSERT INTO MOVIBAN (CODEMPRESA, CODBANCO, CODAGEN, CONTA, DATAMOV, NUMORD, TIPOLANC, NUMDOC, DC, VALORMOV, "
        "CONCILIADO, LANCAVULSO, CODMOEDA, CC, NUMBORD, NUMORD2, NUMDOCORIG, CODEMPRESAORIGEM, REFDEPOSITO, "
        "ROTINADEORIGEM, HISTORICO, DATAHORA, CENTROCUSTO) VALUES (:CodEmpresa, :CodBanco, :CodAgen, :Conta, "
        ":DataMov, :NumOrd, '001', :NumDoc, 'D', :ValorMov, 'N', 'N', '01', '', '', '', '', :Origem, 0, :Rotina, "
        ":Historico, :DataHora, :CentroCusto)"));
      b.ParamByName(QStringLiteral("CodEmpresa")).setAsString(empresaConta);
      b.ParamByName(QStringLiteral("CodBanco")).setAsString(dados.CodBanco.trimmed());
      b.ParamByName(QStringLiteral("CodAgen")).setAsString(dados.CodAgen.trimmed());
      b.ParamByName(QStringLiteral("Conta")).setAsString(dados.Conta.trimmed());
      b.ParamByName(QStringLiteral("DataMov")).setAsDateTime(lcDia(ctx.dtMovimento));
      b.ParamByName(QStringLiteral("NumOrd")).setAsString(numOrd);
      b.ParamByName(QStringLiteral("NumDoc")).setAsString(dados.NumCheque.trimmed());
      // The amount is what the ticked cheques leave uncovered: documents of 1000.00 and cheques of
      // 800.00 give 200.00. The company's cheque below takes ValorSegunda instead, and the two
      // match when the cheques plus the second form equal the documents exactly.
      b.ParamByName(QStringLiteral("ValorMov")).setAsFloat(FArredonda(totalDocumentos - totalMarcados, 2));
      b.ParamByName(QStringLiteral("Origem")).setAsString(ctx.empresa);
      b.ParamByName(QStringLiteral("Rotina")).setAsString(kLcRotina);
      b.ParamByName(QStringLiteral("Historico")).setAsString(QStringLiteral("Ref. à 2ª forma de pgto liq - ") + numeroTexto);
      b.ParamByName(QStringLiteral("DataHora")).setAsDateTime(QDateTime::currentDateTime());
      b.ParamByName(QStringLiteral("CentroCusto")).setAsString(centroCusto);
      b.ExecSQL();
      audita(QStringLiteral("MoviBan"), ctx.empresa + dados.CodBanco.trimmed() + dados.CodAgen.trimmed() +
                                          dados.Conta.trimmed() + ctx.dtMovimento.toString(QStringLiteral("dd/MM/yyyy")) +
                                          numOrd);
    }
    if (ctx.emiteCheque) {
      QString nominal = ctx.nomeFornec;
      // The supplier is the payee when the last posted document's CODCART equals the one set in
      // PARAPAG, which includes both being blank. Otherwise the cheque is made out to the bank of
      // the paying account.
      if (ctx.codCartNomi != codCartUltimo) {
        q.setSQL(QStringLiteral("SELECT NOMEBANCO FROM BANCOS WHERE CODBANCO = :CodBanco"));
        q.ParamByName(QStringLiteral("CodBanco")).setAsString(dados.CodBanco.trimmed());
        q.Open();
        nominal = lcCampo(q, "NOMEBANCO");
      }
      QString ultimoDocumento;
      if (!dados.Documentos.isEmpty()) ultimoDocumento = dados.Documentos.last().CodDocto.trimmed();
      const QString historico = ctx.fornecEncontrado
                                  ? QStringLiteral("Ref. pgto do Docto ") + ultimoDocumento + QStringLiteral(" - ") +
                                      codFornec + QStringLiteral("/") + nome20
                                  : QStringLiteral("Ref. à 2ª forma de pgto liq - ") + numeroTexto;
      TConsulta e(m_conexao);
      e.setSQL(QStringLiteral(
        "INSERT INTO CHEMITI (CODEMPRESA, CODBANCO, CODAGEN, CONTA, NUMORD, NUMCHEQUE, DT_EMISSAO, CODFORNEC, NOMINAL, "
        "VALORCHEQUE, EMITIDO, GERARBANCO, HISTORICO) VALUES (:CodEmpresa, :CodBanco, :CodAgen, :Conta, :NumOrd, "
        ":NumCheque, :DtEmissao, :CodFornec, :Nominal, :Valor, 'N', 'S', :Historico)"));
      e.ParamByName(QStringLiteral("CodEmpresa")).setAsString(ctx.empresa);
      e.ParamByName(QStringLiteral("CodBanco")).setAsString(dados.CodBanco.trimmed());
      e.ParamByName(QStringLiteral("CodAgen")).setAsString(dados.CodAgen.trimmed());
      e.ParamByName(QStringLiteral("Conta")).setAsString(dados.Conta.trimmed());
      // The cheque takes a number of its own, separate from that of the bank movement above.
      e.ParamByName(QStringLiteral("NumOrd")).setAsString(proximoNumOrd());
      e.ParamByName(QStringLiteral("NumCheque")).setAsString(dados.NumCheque.trimmed());
      // The cheque is dated by the payment date, even when USARDTMOV puts the session date on the
      // movements.
      e.ParamByName(QStringLiteral("DtEmissao")).setAsDateTime(lcDia(dados.DtPagamento));
      e.ParamByName(QStringLiteral("CodFornec")).setAsString(codFornec);
      e.ParamByName(QStringLiteral("Nominal")).setAsString(nominal.left(50));
      e.ParamByName(QStringLiteral("Valor")).setAsFloat(FArredonda(dados.ValorSegunda, 2));
      e.ParamByName(QStringLiteral("Historico")).setAsString(historico.left(70));
      e.ExecSQL();
    }
  }

  // The cheques written off: each only while it is still in the portfolio as listed.
  TConsulta baixa(m_conexao);
  // The conditions repeat what made the cheque selectable: not used, not returned, not in custody
  // and of the listed value within half a cent. Testing and marking in one statement leaves no gap
  // in which two runs could both take the same cheque.
  baixa.setSQL(QStringLiteral(
    "UPDATE PRETERC SET LANCADO = 'S', CODFORNEC = :CodFornec, ORDEMLIQPAGAR = :Liquidacao, DT_BAIXA = :DtBaixa "
    "WHERE CODEMPRESA = :CodEmpresa AND CODBANCO = :CodBanco AND CODAGEN = :CodAgen AND CONTA = :Conta AND "
    "NUMCHEQUE = :NumCheque AND COALESCE(LANCADO, 'N') <> 'S' AND COALESCE(CHDEVOLVIDO, 'N') <> 'S' AND "
    "COALESCE(NUMCUSTODIA, 0) = 0 AND ABS(COALESCE(VLRCHEQUE, 0) - :Valor) < 0.005"));
  TConsulta liga(m_conexao);
  liga.setSQL(QStringLiteral(
    "INSERT INTO LIQPAGARCHPRE (ORDEMLIQPAGAR, CODBANCO, CODAGEN, CONTA, NUMCHEQUE, CODFORNEC, CODOPER, CODFORMA, "
    "CONTACXA, DATALIQUIDACAO, CODEMPRESA) VALUES (:Liquidacao, :CodBanco, :CodAgen, :Conta, :NumCheque, :CodFornec, "
    ":CodOper, :CodForma, :ContaCxa, :Data, :CodEmpresa)"));
  int marcados = 0;
  for (const TChequeLiqCheque& c : dados.Cheques) {
    if (!c.Marcado) continue;
    ++marcados;
    baixa.ParamByName(QStringLiteral("CodFornec")).setAsString(codFornec);
    baixa.ParamByName(QStringLiteral("Liquidacao")).setAsInteger(numero);
    baixa.ParamByName(QStringLiteral("DtBaixa")).setAsDateTime(lcDia(dados.DtPagamento));
    baixa.ParamByName(QStringLiteral("CodEmpresa")).setAsString(c.CodEmpresa.trimmed());
    baixa.ParamByName(QStringLiteral("CodBanco")).setAsString(c.CodBanco.trimmed());
    baixa.ParamByName(QStringLiteral("CodAgen")).setAsString(c.CodAgen.trimmed());
    baixa.ParamByName(QStringLiteral("Conta")).setAsString(c.Conta.trimmed());
    baixa.ParamByName(QStringLiteral("NumCheque")).setAsString(c.NumCheque.trimmed());
    baixa.ParamByName(QStringLiteral("Valor")).setAsFloat(c.Valor);
    try {
      baixa.ExecSQL();
    } catch (const EBancoDados& e) {
      if (lqConflitoAoGravarMovimento(e)) throw ELcConflito(e);
      throw;
    }
    // Exactly one row must change. Zero means the cheque is no longer available as listed, and
    // more than one would mean the key does not identify a single cheque. Either way the run is
    // refused and the documents already posted are undone with it.
    if (baixa.RowsAffected() != 1) lcRecusa(lcMsgChequeAlterado(c));
    // One link row per cheque ties it to the liquidation number, which the MOVIPAG rows and the
    // written-off cheque also carry in ORDEMLIQPAGAR.
    liga.ParamByName(QStringLiteral("Liquidacao")).setAsInteger(numero);
    liga.ParamByName(QStringLiteral("CodBanco")).setAsString(c.CodBanco.trimmed());
    liga.ParamByName(QStringLiteral("CodAgen")).setAsString(c.CodAgen.trimmed());
    liga.ParamByName(QStringLiteral("Conta")).setAsString(c.Conta.trimmed());
    liga.ParamByName(QStringLiteral("NumCheque")).setAsString(c.NumCheque.trimmed());
    liga.ParamByName(QStringLiteral("CodFornec")).setAsString(codFornec);
    liga.ParamByName(QStringLiteral("CodOper")).setAsString(codOper);
    liga.ParamByName(QStringLiteral("CodForma")).setAsString(dados.CodFormaSegunda.trimmed());
    liga.ParamByName(QStringLiteral("ContaCxa")).setAsString(contaUltimo);
    // This is the computer's current date, not the payment or movement date, so it can differ from
    // the DT_BAIXA of the same cheque.
    liga.ParamByName(QStringLiteral("Data")).setAsDateTime(lcDia(QDate::currentDate()));
    liga.ParamByName(QStringLiteral("CodEmpresa")).setAsString(c.CodEmpresa.trimmed());
    liga.ExecSQL();
  }
  // Not an error: the documents stay paid and the run is still committed. The notice reaches the
  // user through m_avisos.
  if (marcados == 0)
    m_avisos << QStringLiteral("Nenhum cheque foi marcado para ser baixado. Para marcar desmarcar um cheque utilize o "
                               "mouse ou pressione a tecla <Enter> sobre o cheque.");

  // The imported reversal history goes with the run.
  if (dados.LiquidacaoEstornoImportada >= 0) {
    // A negative value means that no reversal was imported, while zero is taken as a real number.
    // Deleting inside the run keeps the history if the run is rolled back, so it can be imported
    // again.
    TConsulta q(m_conexao);
    q.setSQL(QStringLiteral("DELETE FROM LIQPAGARCHPREESTORNO WHERE ORDEMLIQPAGAR = :Liquidacao"));
    q.ParamByName(QStringLiteral("Liquidacao")).setAsInteger(dados.LiquidacaoEstornoImportada);
    q.ExecSQL();
  }
  return numero;
}
