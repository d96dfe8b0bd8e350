#include "payables/liquidation/ULiquidacaoLote.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/movimentos/UMovimentosCaixaBanco.h"
#include "core/funcoes/UNumeros.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "finance/cheques/UChemitiDAO.h"
#include "finance/cheques/UPredataDao.h"
#include "finance/liquidacao/ULiqlotepagarportipoDAO.h"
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

namespace llDetalhe {

const QString kLlRotina = QStringLiteral("Liquidação em Lote");
const QString kLlFormOrigem = QStringLiteral("FLIQLOTEPAG");
constexpr int kLlTentativas = 3;

// A database failure the batch runs again (in its own transaction) rather
// than reports: it passes through the step messages untouched.
class ELlConflito : public EBancoDados {
public:
  explicit ELlConflito(const EBancoDados& e) : EBancoDados(e.mensagem(), e.codigoGds(), e.sqlCode()) {}
};

QString llCampo(const TConsulta& q, const char* nome)
{
  return q.IsEmpty() ? QString() : q.FieldByName(QString::fromLatin1(nome)).AsString().trimmed();
}

// "2" always; "3" when the user ticked it; "1" (or anything else) never.
bool llIntegracaoAtiva(const QString& valorOperacao, bool marcada)
{
  return valorOperacao == QLatin1String("2") || (valorOperacao == QLatin1String("3") && marcada);
}

bool llSituacaoLiquidavel(const QString& s)
{
  return s == QLatin1String("1") || s == QLatin1String("3") || s == QLatin1String("5");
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
  try {
    passo();
  } catch (const ELiquidacaoLote&) {
    throw;
  } catch (const ELlConflito&) {
    throw;
  } catch (const EBancoDados& e) {
    if (lqConflitoAoGravarMovimento(e)) throw ELlConflito(e);
    throw ELiquidacaoLote(mensagem + QStringLiteral("\r\nMotivo: ") + e.mensagem());
  } catch (const EErro& e) {
    throw ELiquidacaoLote(mensagem + QStringLiteral("\r\nMotivo: ") + e.mensagem());
  }
}

QDateTime llDia(const QDate& d) { return d.startOfDay(); }

} // namespace llDetalhe

using namespace llDetalhe;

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
  if (m_recusa) return mensagem();
  return QStringLiteral("Não foi possível liquidar os documentos. \r\nMotivo: ") + mensagem() +
         QStringLiteral("\r\nTodo o processo foi cancelado.");
}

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
  const bool propria = !m_conexao->emTransacao();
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
      if (propria) m_conexao->confirmar();
      return numero;
    } catch (const ELiquidacaoLote&) {
      desfaz();
      throw;
    } catch (const EBancoDados& e) {
      desfaz();
      if (!propria || !lqConflitoAoGravarMovimento(e)) throw ELiquidacaoLote(e.mensagem());
      if (m_tentativas >= kLlTentativas)
        throw ELiquidacaoLote(QStringLiteral("Falha na gravação da Liquidação em Lote.\r\nDeadlock após %1 tentativas.")
                                .arg(m_tentativas));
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
  const auto recusa = [](const QString& m) { throw ELiquidacaoLote(m, true); };
  ctx.empresa = dados.CodEmpresa.trimmed().isEmpty() ? EmpresaAtual.trimmed() : dados.CodEmpresa.trimmed();
  ctx.usuario = (dados.Usuario.trimmed().isEmpty() ? UsuarioAtual : dados.Usuario).trimmed();
  ctx.sistema = SistemaAtual;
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
  ctx.caixaAtivo = intCxa != QLatin1String("1") && !(intCxa == QLatin1String("3") && !dados.ChkCaixa) &&
                   FArredonda(dados.VlrCaixa, 2) > 0;

  q.setSQL(QStringLiteral("SELECT TIPOLANPAG FROM FORPGTO WHERE CODFORMA = :CodForma"));
  q.ParamByName(QStringLiteral("CodForma")).setAsString(dados.CodFormaPgto.trimmed());
  q.Open();
  ctx.tipoLanc = llCampo(q, "TIPOLANPAG");
  if (ctx.tipoLanc.isEmpty()) ctx.tipoLanc = QStringLiteral("001");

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
    if (!llSituacaoLiquidavel(d.SituacaoVista.trimmed())) recusa(llMsgAlterado(d));
  }

  // The cheques and bank documents.
  if (!dados.Cheques.isEmpty() && !dados.ChkBancos && !dados.ChkPreData)
    recusa(QStringLiteral("O Tipo de Operação selecionado não possui Integração Bancária e nem Integração com "
                          "Pré-datados.\r\nExclua os cheques informados na aba \"Integração Bancária/Pré-Datados\" "
                          "antes de alterar o Tipo de Operação."));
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
      if (inicio.isValid() && ctx.dtMovimento <= inicio)
        recusa(QStringLiteral("A data do lançamento do caixa deve ser maior que a data de inicio do saldo da filial (") +
               inicio.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(")."));
    }
  }

  // The credits: of the documents' supplier, and not above what is paid.
  double totalCreditos = 0;
  double totalDocumentos = 0;
  for (const TDocumentoLiquidacaoLote& d : dados.Documentos)
    totalDocumentos += d.ValorDoctoVisto - d.ValorDescVisto - d.ValorPagoVisto + d.Juros - d.Desconto;
  const bool usaCreditos = !dados.Creditos.isEmpty() && FArredonda(dados.CreditoUtilizado, 2) != 0;
  if (usaCreditos) {
    for (const TCreditoUsadoLote& c : dados.Creditos) {
      if (FArredonda(c.Valor, 2) <= 0) recusa(llMsgCredito(c));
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
  std::stable_sort(documentos.begin(), documentos.end(),
                   [](const TDocumentoLiquidacaoLote& a, const TDocumentoLiquidacaoLote& b) {
                     const int c = QString::compare(a.Observacao, b.Observacao);
                     return c != 0 ? c < 0 : a.IndexLista < b.IndexLista;
                   });
  QList<TChequeLiquidacaoLote> cheques = dados.Cheques;

  // Movement numbers: PGERANUMORD, twelve digits.
  TConsulta numeracao(m_conexao);
  numeracao.setSQL(QStringLiteral("EXECUTE PROCEDURE PGERANUMORD"));
  const auto proximoNumOrd = [&] {
    numeracao.Open();
    return TNumeracaoMovimento::FFormataNumOrd(numeracao.Fields(0).AsLargeInt());
  };

  TLiqlotepagarportipoDAO linksDao(m_conexao);
  const int numero = linksDao.ProximoId();
  const QString numeroTexto = QString::number(numero);
  QString numAtual = proximoNumOrd();

  // The current cheque and what is left of it (cash counts with the first).
  int chequeAtual = -1;
  double saldo = 0;
  if (!cheques.isEmpty()) {
    chequeAtual = 0;
    cheques[0].Predata.SetNumord(numAtual);
    cheques[0].Chemiti.SetNumord(numAtual);
    saldo = (ctx.caixaAtivo ? dados.VlrCaixa : 0) + cheques[0].Predata.GetVlrcheque();
  }

  // The payable changes only while it is as the search showed it; the update
  // holds its row to the end of the transaction.
  TConsulta atualiza(m_conexao);
  atualiza.setSQL(QStringLiteral(
    "UPDATE DOCUPAG SET SITUACAO = '2', VALORDESC = :ValorDesc, JUROSMULTA = COALESCE(JUROSMULTA, 0) + :JurosMulta, "
    "VALORPAGO = :ValorPago "
    "WHERE CODEMPRESA = :CodEmpresa AND TIPODOCTO = :TipoDocto AND CODDOCTO = :CodDocto AND CODFORNEC = :CodFornec "
    "AND SITUACAO = :SituacaoVista AND SITUACAO IN ('1', '3', '5') "
    "AND ABS(COALESCE(VALORDOCTO, 0) - :ValorDoctoVisto) < 0.005 AND ABS(COALESCE(VALORPAGO, 0) - :ValorPagoVisto) < 0.005 "
    "AND ABS(COALESCE(VALORDESC, 0) - :ValorDescVisto) < 0.005 AND ABS(COALESCE(JUROSMULTA, 0) - :JurosMultaVisto) < 0.005 "
    "RETURNING DT_VENCIMENTO, CONTACXA"));
  TParametro& aValorDesc = atualiza.ParamByName(QStringLiteral("ValorDesc"));
  TParametro& aJurosMulta = atualiza.ParamByName(QStringLiteral("JurosMulta"));
  TParametro& aValorPago = atualiza.ParamByName(QStringLiteral("ValorPago"));
  TParametro& aCodEmpresa = atualiza.ParamByName(QStringLiteral("CodEmpresa"));
  TParametro& aTipoDocto = atualiza.ParamByName(QStringLiteral("TipoDocto"));
  TParametro& aCodDocto = atualiza.ParamByName(QStringLiteral("CodDocto"));
  TParametro& aCodFornec = atualiza.ParamByName(QStringLiteral("CodFornec"));
  TParametro& aSituacao = atualiza.ParamByName(QStringLiteral("SituacaoVista"));
  TParametro& aDoctoVisto = atualiza.ParamByName(QStringLiteral("ValorDoctoVisto"));
  TParametro& aPagoVisto = atualiza.ParamByName(QStringLiteral("ValorPagoVisto"));
  TParametro& aDescVisto = atualiza.ParamByName(QStringLiteral("ValorDescVisto"));
  TParametro& aJurosVisto = atualiza.ParamByName(QStringLiteral("JurosMultaVisto"));

  TConsulta movimento(m_conexao);
  movimento.setSQL(QStringLiteral(
    "INSERT INTO MOVIPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, NUMORD, TIPOMOV, DT_MOVIMENTO, DT_VENCIMENTO, "
    "VALORMOV, VALORDESC, JUROSMULTA, CODBANCOPGTO, CODAGENPGTO, CONTAPGTO, NUMDOCPGTO, NOMEBANCOPGTO, NUMORD2, "
    "SIST_MANU, CONTACXA, USUARIO, DATAHORA, CODOPER, CODFORMAPGTO, ESTORNADO, ORDEMLIQPAGAR, OBSERVACAO) "
    "VALUES (:CodEmpresa, :TipoDocto, :CodDocto, :CodFornec, :NumOrd, '4', :DtMovimento, :DtVencimento, "
    ":ValorMov, :ValorDesc, :JurosMulta, :CodBanco, :CodAgen, :Conta, :NumDoc, '', '', "
    "'M', :ContaCxa, :Usuario, :DataHora, :CodOper, :CodForma, 'N', :Liquidacao, :Observacao)"));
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
    const double valorDesc = d.ValorDescVisto + d.Desconto;
    const double valorPago = d.ValorDoctoVisto - valorDesc + d.Juros;
    const double valorMov = d.ValorDoctoVisto - d.ValorPagoVisto - valorDesc + d.Juros;
    // The row's interest includes what the payable already carried (paid by
    // an earlier liquidation); this movement adds only the rest, which its
    // reversal takes back, leaving the earlier interest where it was.
    const double jurosAgora = d.Juros - d.JurosMultaVisto;

    QDateTime dtVencimento;
    QString contaCxaDocumento;
    try {
      aValorDesc.setAsFloat(valorDesc);
      aJurosMulta.setAsFloat(jurosAgora);
      aValorPago.setAsFloat(valorPago);
      aCodEmpresa.setAsString(codEmpresa);
      aTipoDocto.setAsString(tipoDocto);
      aCodDocto.setAsString(codDocto);
      aCodFornec.setAsString(codFornec);
      aSituacao.setAsString(d.SituacaoVista.trimmed());
      aDoctoVisto.setAsFloat(d.ValorDoctoVisto);
      aPagoVisto.setAsFloat(d.ValorPagoVisto);
      aDescVisto.setAsFloat(d.ValorDescVisto);
      aJurosVisto.setAsFloat(d.JurosMultaVisto);
      atualiza.Open();
    } catch (const EBancoDados& e) {
      if (lqConflitoAoGravarMovimento(e)) throw ELlConflito(e);
      throw;
    }
    if (atualiza.RowsAffected() == 0) throw ELiquidacaoLote(llMsgAlterado(d), true);
    if (!atualiza.IsEmpty()) {
      if (!atualiza.Fields(0).IsNull()) dtVencimento = atualiza.Fields(0).AsDateTime();
      contaCxaDocumento = atualiza.Fields(1).AsString().trimmed();
    }

    llPasso(QStringLiteral("Não foi possível gravar a movimentação da pagamento. "), [&] {
      mCodEmpresa.setAsString(codEmpresa);
      mTipoDocto.setAsString(tipoDocto);
      mCodDocto.setAsString(codDocto);
      mCodFornec.setAsString(codFornec);
      mNumOrd.setAsString(numAtual);
      mDtVencimento.setAsDateTime(dtVencimento);
      mValorMov.setAsFloat(valorMov);
      mValorDesc.setAsFloat(d.Desconto > 0.001 ? d.Desconto : 0.0);
      mJurosMulta.setAsFloat(jurosAgora);
      const TPredata* cheque = chequeAtual >= 0 ? &cheques[chequeAtual].Predata : nullptr;
      mCodBanco.setAsString(cheque ? cheque->GetCodbanco().trimmed() : QString());
      mCodAgen.setAsString(cheque ? cheque->GetCodagen().trimmed() : QString());
      mConta.setAsString(cheque ? cheque->GetConta().trimmed() : QString());
      mNumDoc.setAsString(cheque ? cheque->GetNumcheque().trimmed() : QString());
      mContaCxa.setAsString(ctx.contaCxa.isEmpty() ? contaCxaDocumento : ctx.contaCxa);
      mObservacao.setAsString(d.Observacao.left(50));
      movimento.ExecSQL();
      audita(QStringLiteral("MOVIPAG"), codEmpresa + tipoDocto + codDocto + codFornec + numAtual + QStringLiteral("4"));
    });

    numAtual = proximoNumOrd();

    // What this payable took from the current cheque; when the cheque is
    // spent, the next one pays what is left of this payable and what follows.
    if (chequeAtual >= 0) {
      saldo -= valorMov;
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
    if (!c.Predata.GetNumord().trimmed().isEmpty()) continue;
    numAtual = proximoNumOrd();
    c.Predata.SetNumord(numAtual);
    c.Chemiti.SetNumord(numAtual);
  }

  struct TLink {
    QString codEmpresa;
    QString numOrd;
    int tipo;
  };
  QList<TLink> links; // after the payable movements, in the order written

  // ---- bank movements, one per cheque
  if (dados.ChkBancos) {
    TConsulta banco(m_conexao);
    banco.setSQL(QStringLiteral(
      "INSERT INTO MOVIBAN (CODEMPRESA, CODBANCO, CODAGEN, CONTA, DATAMOV, NUMORD, TIPOLANC, NUMDOC, DC, VALORMOV, "
      "VLRSALDO, VLRSALDOCONCILIADO, CONCILIADO, LANCAVULSO, CODMOEDA, CC, NUMBORD, NUMORD2, HISTORICO, DATAHORA, "
      "NUMDOCORIG, CENTROCUSTO, CODEMPRESAORIGEM, REFDEPOSITO, ROTINADEORIGEM) VALUES (:CodEmpresa, :CodBanco, "
      ":CodAgen, :Conta, :DataMov, :NumOrd, :TipoLanc, :NumDoc, 'D', :ValorMov, 0, 0, 'N', 'N', '01', :CC, :NumBord, "
      "'', :Historico, :DataHora, :NumDocOrig, '', :CodEmpresaOrigem, 0, :Rotina)"));
    const bool preDataAtiva = llIntegracaoAtiva(ctx.intPreData, dados.ChkPreData);
    const QDateTime agora = QDateTime::currentDateTime();
    for (const TChequeLiquidacaoLote& c : cheques) {
      const TPredata& p = c.Predata;
      // With pre-dated cheques posted straight to the statement, every cheque
      // of the batch enters the bank now; otherwise on the liquidation date.
      const QDateTime dataMov = ctx.preDataLancaMoviBan && preDataAtiva ? agora : llDia(ctx.dtMovimento);
      llPasso(QStringLiteral("Não foi possível gravar o movimento bancário referente ao cheque: ") + p.GetNumcheque().trimmed(),
              [&] {
                banco.ParamByName(QStringLiteral("CodEmpresa")).setAsString(p.GetCodempresa().trimmed());
                banco.ParamByName(QStringLiteral("CodBanco")).setAsString(p.GetCodbanco().trimmed());
                banco.ParamByName(QStringLiteral("CodAgen")).setAsString(p.GetCodagen().trimmed());
                banco.ParamByName(QStringLiteral("Conta")).setAsString(p.GetConta().trimmed());
                banco.ParamByName(QStringLiteral("DataMov")).setAsDateTime(dataMov);
                banco.ParamByName(QStringLiteral("NumOrd")).setAsString(p.GetNumord());
                banco.ParamByName(QStringLiteral("TipoLanc")).setAsString(ctx.tipoLanc);
                banco.ParamByName(QStringLiteral("NumDoc")).setAsString(p.GetNumcheque().trimmed());
                banco.ParamByName(QStringLiteral("ValorMov")).setAsFloat(p.GetVlrcheque());
                banco.ParamByName(QStringLiteral("CC")).setAsString(ctx.permiteContaCaixa ? ctx.contaCxa : QString());
                banco.ParamByName(QStringLiteral("NumBord")).setAsString(p.GetNumord());
                banco.ParamByName(QStringLiteral("Historico")).setAsString(p.GetHistorico());
                banco.ParamByName(QStringLiteral("DataHora")).setAsDateTime(QDateTime::currentDateTime());
                banco.ParamByName(QStringLiteral("NumDocOrig"))
                  .setAsString(QStringLiteral("LL") + QStringLiteral("%1").arg(numero, 10, 10, QLatin1Char('0')));
                banco.ParamByName(QStringLiteral("CodEmpresaOrigem")).setAsString(ctx.empresa);
                banco.ParamByName(QStringLiteral("Rotina")).setAsString(kLlRotina);
                banco.ExecSQL();
                audita(QStringLiteral("MOVIBAN"), p.GetCodempresa().trimmed() + p.GetCodbanco().trimmed() +
                                                     p.GetCodagen().trimmed() + p.GetConta().trimmed() +
                                                     dataMov.date().toString(QStringLiteral("dd/MM/yyyy")) + p.GetNumord());
              });
      links.append({p.GetCodempresa().trimmed(), p.GetNumord(), 2});
    }
  }

  // ---- pre-dated cheques (bank documents are not)
  if (dados.ChkPreData) {
    TPredataDao predataDao(m_conexao);
    for (TChequeLiquidacaoLote& c : cheques) {
      TPredata& p = c.Predata;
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
      links.append({p.GetCodempresa().trimmed(), p.GetNumord(), 0});
    }
  }

  // ---- issued cheques
  if (dados.ChkBancos && ctx.emiteCheque) {
    TChemitiDAO chemitiDao(m_conexao);
    for (TChequeLiquidacaoLote& c : cheques) {
      TChemiti& e = c.Chemiti;
      if (e.GetCodbanco().trimmed().isEmpty()) {
        e.SetCodempresa(c.Predata.GetCodempresa());
        e.SetCodbanco(c.Predata.GetCodbanco());
        e.SetCodagen(c.Predata.GetCodagen());
        e.SetConta(c.Predata.GetConta());
        e.SetNumcheque(c.Predata.GetNumcheque());
      }
      if (e.GetDt_emissao().date().year() <= 1900) e.SetDt_emissao(llDia(dados.DtPagamento));
      e.SetCodfornec(QString());
      e.SetHistorico(QString());
      e.SetEmitido(QStringLiteral("N"));
      e.SetGerarbanco(QStringLiteral("S"));
      if (e.GetValorcheque() == 0) e.SetValorcheque(c.Predata.GetVlrcheque());
      llPasso(QStringLiteral("Não foi possível gravar os cheques emitidos."), [&] {
        chemitiDao.Inserir(e);
        audita(QStringLiteral("CHEMITI"), e.GetCodempresa().trimmed() + e.GetCodbanco().trimmed() +
                                             e.GetCodagen().trimmed() + e.GetConta().trimmed() + e.GetNumord() +
                                             e.GetNumcheque().trimmed());
      });
      links.append({e.GetCodempresa().trimmed(), e.GetNumord(), 1});
    }
  }

  // ---- the cash movement
  if (ctx.caixaAtivo) {
    TMovimen caixa;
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
    links.append({ctx.empresa, numAtual, 3});
  }

  // ---- the links: the payable movements in one statement (their numbers
  // grow in the order they were written), then the others in order.
  llPasso(QStringLiteral("Não foi possível salvar as evidências de liquidação."), [&] {
    TConsulta q(m_conexao);
    q.setSQL(QStringLiteral("INSERT INTO LIQLOTEPAGARPORTIPO (ID, CODEMPRESA, NUMORD, TIPOENTIDADE, NUMLIQUIDACAO) "
                            "SELECT 0, CODEMPRESA, NUMORD, 4, ORDEMLIQPAGAR FROM MOVIPAG WHERE ORDEMLIQPAGAR = :Liquidacao "
                            "AND TIPOMOV = '4' ORDER BY NUMORD"));
    q.ParamByName(QStringLiteral("Liquidacao")).setAsInteger(numero);
    q.ExecSQL();
    if (q.RowsAffected() != documentos.size())
      throw EErro(QStringLiteral("Os movimentos gravados não conferem com os documentos selecionados."));
    if (links.isEmpty()) return;
    q.setSQL(QStringLiteral("INSERT INTO LIQLOTEPAGARPORTIPO (ID, CODEMPRESA, NUMORD, TIPOENTIDADE, NUMLIQUIDACAO) "
                            "VALUES (0, :CodEmpresa, :NumOrd, :Tipo, :Liquidacao)"));
    q.ParamByName(QStringLiteral("Liquidacao")).setAsInteger(numero);
    for (const TLink& l : links) {
      q.ParamByName(QStringLiteral("CodEmpresa")).setAsString(l.codEmpresa);
      q.ParamByName(QStringLiteral("NumOrd")).setAsString(l.numOrd);
      q.ParamByName(QStringLiteral("Tipo")).setAsInteger(l.tipo);
      q.ExecSQL();
    }
  });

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
  TConsulta insere(m_conexao);
  insere.setSQL(QStringLiteral(
    "INSERT INTO CREDITO_FORNECEDOR (ID, CODEMPRESA, TIPODOCUMENTO, DOCUMENTO, CODFORNEC, TIPOREGISTRO, "
    "TIPODOCUMENTOBAIXA, DOCUMENTOBAIXA, DATA_MOVIMENTO, VALOR_MOVIMENTO, VALOR_APROVEITADO, HISTORICO, "
    "USUARIO_ALTERACAO, USUARIO_INCLUSAO, DATA_HORA_INCLUSAO, FORM_ORIGEM_REGISTRO, CODEMPRESAORIGEM) VALUES (:Id, "
    ":CodEmpresa, :TipoDocumento, :Documento, :CodFornec, 'M', '99', :DocumentoBaixa, :Data, :Valor, 0, :Historico, "
    ":Usuario, :Usuario, :Data, :Form, :CodEmpresaOrigem)"));
  TConsulta confere(m_conexao);
  confere.setSQL(QStringLiteral(
    "SELECT COUNT(*), MIN(COALESCE(VALOR_MOVIMENTO, 0) - COALESCE(VALOR_APROVEITADO, 0)) FROM CREDITO_FORNECEDOR "
    "WHERE TIPOREGISTRO = 'C' AND CODEMPRESAORIGEM = :CodEmpresaOrigem AND TIPODOCUMENTO = :TipoDocumento "
    "AND DOCUMENTO = :Documento AND CODFORNEC = :CodFornec"));

  const auto falha = [](const EErro& e) {
    if (const auto* b = dynamic_cast<const EBancoDados*>(&e); b && lqConflitoAoGravarMovimento(*b)) throw ELlConflito(*b);
    throw ELiquidacaoLote(e.mensagem() + QStringLiteral("\r\n") + e.nomeClasse());
  };
  for (const TCreditoUsadoLote& c : dados.Creditos) {
    TCreditoFornecedor uso;
    uso.Id = c.Id;
    uso.CodEmpresa = c.CodEmpresa.trimmed().isEmpty() ? ctx.empresa : c.CodEmpresa.trimmed();
    uso.TipoDocumento = c.TipoDocumento.trimmed();
    uso.Documento = c.Documento.trimmed();
    uso.CodFornec = c.CodFornec.trimmed();
    uso.TipoRegistro = QStringLiteral("M");
    uso.TipoDocumentoBaixa = QStringLiteral("99");
    uso.DocumentoBaixa = QString::number(numero);
    uso.Valor_Movimento = c.Valor;
    uso.CodEmpresaOrigem = c.CodEmpresaOrigem.trimmed();
    const QString usuario = (c.Usuario.trimmed().isEmpty() ? ctx.usuario : c.Usuario.trimmed()).left(10);
    try {
      insere.ParamByName(QStringLiteral("Id")).setAsInteger(uso.Id);
      insere.ParamByName(QStringLiteral("CodEmpresa")).setAsString(uso.CodEmpresa);
      insere.ParamByName(QStringLiteral("TipoDocumento")).setAsString(uso.TipoDocumento);
      insere.ParamByName(QStringLiteral("Documento")).setAsString(uso.Documento);
      insere.ParamByName(QStringLiteral("CodFornec")).setAsString(uso.CodFornec);
      insere.ParamByName(QStringLiteral("DocumentoBaixa")).setAsString(uso.DocumentoBaixa);
      insere.ParamByName(QStringLiteral("Data")).setAsDateTime(agora);
      insere.ParamByName(QStringLiteral("Valor")).setAsFloat(uso.Valor_Movimento);
      insere.ParamByName(QStringLiteral("Historico")).setAsString(historico);
      insere.ParamByName(QStringLiteral("Usuario")).setAsString(usuario);
      insere.ParamByName(QStringLiteral("Form")).setAsString(kLlFormOrigem);
      insere.ParamByName(QStringLiteral("CodEmpresaOrigem")).setAsString(uso.CodEmpresaOrigem);
      insere.ExecSQL();
    } catch (const EErro& e) {
      falha(e);
    }
    // Each use is audited as the supplier-credit register audits it, whatever
    // the audit parameter says.
    {
      try {
        TConsulta log(m_conexao);
        log.setSQL(QStringLiteral("INSERT INTO MOVLOG (NOMETAB, CHAVE, ACAO, USUARIO, DATA, HORA, SISTEMA, OBSERVACAO) "
                                  "VALUES ('CREDITO_FORNECEDOR', :Chave, :Acao, :Usuario, CURRENT_TIMESTAMP, "
                                  ":Hora, :Sistema, :Observacao)"));
        log.ParamByName(QStringLiteral("Chave")).setAsString(TCreditoFornecedorController::FChaveLog(uso).left(60));
        log.ParamByName(QStringLiteral("Acao")).setAsString(TLogBO::FAcao(TLogBO::alInclusao));
        log.ParamByName(QStringLiteral("Usuario")).setAsString(ctx.usuario.left(10));
        log.ParamByName(QStringLiteral("Hora")).setAsString(QTime::currentTime().toString(QStringLiteral("HH:mm:ss")));
        log.ParamByName(QStringLiteral("Sistema")).setAsString(ctx.sistema.left(3));
        log.ParamByName(QStringLiteral("Observacao"))
          .setAsString(TCreditoFornecedorController::FObservacaoLog(uso, true).left(250));
        log.ExecSQL();
      } catch (const EErro& e) {
        falha(e);
      }
    }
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
    if (confere.Fields(0).AsInteger() == 0 || confere.Fields(1).AsFloat() < -0.001)
      throw ELiquidacaoLote(llMsgCredito(c), true);
  }
}
