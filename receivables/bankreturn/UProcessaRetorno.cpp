/*
 * Applies the titles of a bank's return file to the receivables in DOCUREC and keeps the lists
 * that its report shows. A run goes from PIniciaProcessamento, through one call per title on the
 * shared m_titulo, to PFinalizaProcessamento or PCancelaProcessamento. A title is first matched to
 * a receivable, held in m_doc, and then settled, confirmed, protested, written off or only listed.
 * Settling writes the receivable, cash, movement, bank and accounting rows under a savepoint, so
 * that a lock held elsewhere repeats one title and not the file. Accumulated bank credits, tariffs
 * and deferred cash balances are written when the run ends.
 */
#include "receivables/bankreturn/UProcessaRetorno.h"
#include "core/localizadores/ULocalizadores.h"
#include "receivables/bankreturn/UMsgRejeicao.h"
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
#include "receivables/liquidation/ULiquidacaoReceber.h"
#include <QDateTime>
#include <QLocale>
#include <QTime>
#include <algorithm>
#include <cmath>
#include <tuple>

namespace {

// The savepoint each settled title's postings go back to when a row they
// need is held by another workstation.
const QString kPontoTitulo = QStringLiteral("ORV_TITULO_RETORNO");
// Built once from the name above, which must stay defined before it: objects of one source file
// are initialised in the order in which they are written.
const QString kSqlPontoTitulo = QStringLiteral("SAVEPOINT ") + kPontoTitulo;

const QString kPrSemCliente = QStringLiteral("CLIENTE NAO IDENTIFICADO");
const QString kPrClienteNaoLocalizado = QStringLiteral("CLIENTE NAO LOCALIZADO");
// The key of a receivable.
const QString kPrOnde = QStringLiteral(" WHERE CODEMPRESA = :CodEmpresa AND CODCLIENTE = :CodCliente AND TIPODOCTO = "
                                       ":TipoDocto AND CODDOCTO = :CodDocto");

// Tells a clash with another workstation from a real failure. The callers retry the work or report
// the title when this is true, and rethrow the error when it is false, so a condition added here
// turns an aborted run into a retry.
bool prConflito(const EBancoDados& e)
{
  return lqConflitoDeBloqueio(e) || e.mensagem().contains(QLatin1String("update conflicts"), Qt::CaseInsensitive) ||
         lqRegistroApagado(e);
}

// The readers give the file's dates as "dd/mm/yy" or "dd/mm/yyyy".
QDate prData(const QString& texto) { return FDataRetorno(texto); }
// Dates and times are written digit by digit: the general formatting goes
// through the locale for every title.
void prDigitos(QString& s, int valor, int digitos)
{
  // Room for four digits, so `digitos` may not pass 4. The digits are filled from the right: 7 in
  // two digits gives "07". Digits to the left of the width are dropped, and a negative value would
  // not give digits.
  char b[4];
  for (int i = digitos - 1; i >= 0; --i) {
    b[i] = char('0' + valor % 10);
    valor /= 10;
  }
  s.append(QLatin1StringView(b, digitos));
}
// The years that prDigitos can write in four digits; a date outside them goes through Qt's own
// formatting.
bool prDataComum(const QDate& d) { return d.isValid() && d.year() >= 1 && d.year() <= 9999; }
// "dd/mm/yyyy".
QString prTexto(const QDate& d)
{
  // An invalid date gives an empty text, which the report rows and messages show as no date.
  if (!prDataComum(d)) return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
  QString s;
  s.reserve(10);
  prDigitos(s, d.day(), 2);
  s += QLatin1Char('/');
  prDigitos(s, d.month(), 2);
  s += QLatin1Char('/');
  prDigitos(s, d.year(), 4);
  return s;
}
// "ddmmyy" of the day and "hhmmss" of the time, as DATAHORA of a movement.
QString prCarimbo(const QDate& d, const QTime& h)
{
  // For 5 March 2024 at 14:07:09 the result is "050324140709"; both branches give the same layout.
  if (!prDataComum(d)) return d.toString(QStringLiteral("ddMMyy")) + h.toString(QStringLiteral("hhmmss"));
  QString s;
  s.reserve(12);
  prDigitos(s, d.day(), 2);
  prDigitos(s, d.month(), 2);
  prDigitos(s, d.year() % 100, 2);
  prDigitos(s, h.hour(), 2);
  prDigitos(s, h.minute(), 2);
  prDigitos(s, h.second(), 2);
  return s;
}
// "dd/mm/yyyy hh:mm:ss" of now.
QString prAgora()
{
  // The clock is read once, so the date and the time belong to the same instant even when midnight
  // passes during the call.
  const QDateTime agora = QDateTime::currentDateTime();
  const QTime h = agora.time();
  QString s = prTexto(agora.date());
  s += QLatin1Char(' ');
  prDigitos(s, h.hour(), 2);
  s += QLatin1Char(':');
  prDigitos(s, h.minute(), 2);
  s += QLatin1Char(':');
  prDigitos(s, h.second(), 2);
  return s;
}
// Amounts are doubles. They are brought to cents here before they are compared or added up, so
// that a binary remainder does not decide whether a title is fully paid.
double prR2(double v) { return FArredonda(v, 2); }

// "R$###,###,##0.00" as the report writes amounts.
QString prMoeda(double v)
{
  // 1234.5 becomes "R$1.234,50", whatever the locale of the workstation is.
  return QStringLiteral("R$") + QLocale(QLocale::Portuguese, QLocale::Brazil).toString(prR2(v), 'f', 2);
}

// An empty or blank text also counts as only zeros, because all_of is true for an empty range.
// FNomeClienteTitulo relies on this to treat "" and "00000000" alike.
bool prSoZeros(const QString& s)
{
  const QString t = s.trimmed();
  return std::all_of(t.begin(), t.end(), [](QChar c) { return c == QLatin1Char('0'); });
}

// "%" and "_" typed in a number are literal characters of a LIKE pattern.
QString prEscapaLike(const QString& s)
{
  // The backslash is escaped too, since the search names it as its ESCAPE character: "10%_A"
  // becomes "10\%\_A".
  QString r;
  for (const QChar c : s) {
    if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_')) r += QLatin1Char('\\');
    r += c;
  }
  return r;
}

// The value of a per-run cache, read the first time it is asked for.
template <typename V, typename Ler>
const V& prLidoUmaVez(QHash<QString, V>& cache, const QString& chave, Ler ler)
{
  // The value is computed before it is inserted, so a query that throws leaves the cache as it
  // was. The reference returned points into the hash and is good only until the next insertion or
  // clear; use it at once or copy it.
  auto it = cache.constFind(chave);
  if (it == cache.constEnd()) it = cache.insert(chave, ler());
  return *it;
}

// The type of the variant chooses the setter. A date has to arrive as a QDateTime, which is why
// callers pass startOfDay(): a plain QDate would fall into the last branch and be bound as text.
void prVincula(TConsulta& q, const QList<QPair<QString, QVariant>>& parametros)
{
  for (const auto& p : parametros) {
    TParametro& par = q.ParamByName(p.first);
    if (p.second.typeId() == QMetaType::Double)
      par.setAsFloat(p.second.toDouble());
    else if (p.second.typeId() == QMetaType::QDateTime)
      par.setAsDateTime(p.second.toDateTime());
    else
      par.setAsString(p.second.toString());
  }
}

} // namespace

// The receivable the matching stands on.
struct TProcessaRetornoBO::TDocumento {
  // A copy of the DOCUREC row as it was read. The settlement compares these values with the row
  // again when it writes, so they must not be altered between the reading and the update.
  QString CodEmpresa, CodCliente, TipoDocto, CodDocto, ContaCxa, CodCart, Situacao;
  QDate Vencimento;
  double ValorDocto = 0, ValorDesc = 0, ValorPago = 0, ValorDevol = 0;

  // Its key, as the statements that end with kPrOnde name it.
  void vincula(TConsulta& q) const
  {
    q.ParamByName(QStringLiteral("CodEmpresa")).setAsString(CodEmpresa);
    q.ParamByName(QStringLiteral("CodCliente")).setAsString(CodCliente);
    q.ParamByName(QStringLiteral("TipoDocto")).setAsString(TipoDocto);
    q.ParamByName(QStringLiteral("CodDocto")).setAsString(CodDocto);
  }
  QList<QPair<QString, QString>> chave() const
  {
    // The same four parts as vincula binds, as a list, for integracao, which takes its parameters
    // that way and may need NumOrd added to them.
    return {{"CodEmpresa", CodEmpresa}, {"CodCliente", CodCliente}, {"TipoDocto", TipoDocto}, {"CodDocto", CodDocto}};
  }
};

// One bank credit still being added up over several titles. It lives in m_pendente until a title
// of another account comes or the run ends.
struct TProcessaRetornoBO::TMoviBanPendente {
  TMovimentoBanco mov;
};

// The rejection text comes through a replaceable function, preset to the bank tables.
// PTituloRejeitado falls back on the default message when the member holds none.
TProcessaRetornoBO::TProcessaRetornoBO(TConexaoBanco* conexao) : MsgRejeicao(FMsgRejeicao), m_conexao(conexao) {}

TProcessaRetornoBO::~TProcessaRetornoBO() = default;

QString TProcessaRetornoBO::FMsgRejeicaoPadrao()
{
  return QStringLiteral("Código de rejeição não identificado. Consultar seu banco/agência.");
}

QString TProcessaRetornoBO::FMsgTituloNaoAberto()
{
  return QStringLiteral("Título cancelado ou devolvido no banco de dados; não foi liquidado.");
}

// The Nome of the row given is not used: gravaOcorrencia looks the name up from `codCliente`.
void TProcessaRetornoBO::PGravaOcorrencia(const TLinhaOcorrenciaRetorno& l, const QString& codCliente)
{
  gravaOcorrencia(l.CodEmpresa, l.Documento, l.TipoOcorre, l.Motivo, l.Acrescimos, l.Desconto, l.ValorLiquido,
                  l.ValorPago, l.Dt_Ocorrencia, l.Dt_Vencimento, codCliente, l.NossoNumero);
}

QString TProcessaRetornoBO::FNomeCliente(const QString& codCliente, int tamanho, const QString& padrao)
{
  return nomeCliente(codCliente, tamanho, padrao);
}

QString TProcessaRetornoBO::FMsgAlteradoOutraEstacao()
{
  return QStringLiteral("Título alterado por outro usuário durante o processamento; não foi liquidado.");
}

// The date is put in only when it is valid. Document 123 settled on 5 March 2024 gives "...
// Documento 123, liquidado em 05/03/2024: o banco pagou um título já recebido."
QString TProcessaRetornoBO::FMsgTituloJaLiquidado(const QString& documento, const QDate& liquidadoEm)
{
  QString m = QStringLiteral("Documento já liquidado no banco de dados. Documento ") + documento.trimmed();
  if (liquidadoEm.isValid()) m += QStringLiteral(", liquidado em ") + liquidadoEm.toString(QStringLiteral("dd/MM/yyyy"));
  return m + QStringLiteral(": o banco pagou um título já recebido.");
}

QString TProcessaRetornoBO::FMsgTituloEmUso()
{
  return QStringLiteral("Título em uso por outra estação durante o processamento; não foi liquidado. Processe o "
                        "arquivo novamente para liquidá-lo.");
}

// Asks the connection and not this object, so it is also true inside a transaction that the caller
// opened.
bool TProcessaRetornoBO::emAndamento() const { return m_conexao->emTransacao(); }

// One query object is kept for each SQL text, and it is closed before it is handed out again. Two
// uses of the same text therefore share a single result: finish reading the first before asking
// for the text a second time. The shared pointer keeps the query alive for a holder even after the
// cache is cleared.
std::shared_ptr<TConsulta> TProcessaRetornoBO::comandoCompartilhado(const QString& sql)
{
  std::shared_ptr<TConsulta>& q = m_comandos[sql];
  if (!q) {
    q = std::make_shared<TConsulta>(m_conexao);
    q->setSQL(sql);
  } else {
    q->Close();
  }
  return q;
}

// The reference is good only while the cache holds the entry, that is, until encerraGuardados or
// the start of another run.
TConsulta& TProcessaRetornoBO::comando(const QString& sql) { return *comandoCompartilhado(sql); }

TConsulta& TProcessaRetornoBO::dedicada(const QString& uso)
{
  // The leading control character keeps these names apart from the SQL texts that key the same
  // map. Unlike comandoCompartilhado, this neither sets the SQL nor closes the query: whoever
  // receives it does both.
  std::shared_ptr<TConsulta>& q = m_comandos[QLatin1Char('\x01') + uso];
  if (!q) q = std::make_shared<TConsulta>(m_conexao);
  return *q;
}

// Drops what was kept for one run. It runs after the commit on success and before the rollback on
// cancelling, so that no kept query stays for the next transaction.
void TProcessaRetornoBO::encerraGuardados()
{
  m_cacheContabil.reset();
  m_loteNumOrd.reset();
  m_conferenciasCaixa.reset();
  m_comandos.clear();
}

QString TProcessaRetornoBO::dataMovimentoTexto() const { return prTexto(m_inicio.DataMovimento); }

// ---------------------------------------------------------------------------
// The run

void TProcessaRetornoBO::PIniciaProcessamento(const TInicioRetorno& inicio)
{
  // The same object may process several files, so everything below that belongs to a run is reset,
  // including the report lists of the previous one. Read the lists before starting again.
  m_inicio = inicio;
  if (m_inicio.CodEmpresa.trimmed().isEmpty()) m_inicio.CodEmpresa = EmpresaAtual;
  m_inicio.CodEmpresa = m_inicio.CodEmpresa.trimmed();
  // Four digits are needed by the comparisons further down: "237" has to become "0237" to take
  // that bank's rules.
  m_inicio.CodBanco = FZeroEsquerda(m_inicio.CodBanco.trimmed(), 4);
  // The date falls back in two steps: the session's movement date, then the computer's date. From
  // here on it is valid.
  if (!m_inicio.DataMovimento.isValid()) m_inicio.DataMovimento = prData(DataMovAtual);
  if (!m_inicio.DataMovimento.isValid()) m_inicio.DataMovimento = QDate::currentDate();
  if (m_inicio.Usuario.trimmed().isEmpty()) m_inicio.Usuario = UsuarioAtual;
  m_tabelas.limpa();
  m_titulo = TTituloRetorno();
  m_titulo.CodBancoArquivo = m_inicio.CodBanco;
  m_doc.reset();
  m_pendente.reset();
  m_numOrd.clear();
  m_numOrd2.clear();
  m_titulosNaoGravados = 0;
  m_nomesClientes.clear();
  m_carteiras.clear();
  m_tarifas.clear();
  QtdConfirmados = 0;
  m_saldoCaixaAoFim = false;
  m_saldosCaixa.clear();
  m_pontoTitulo = false;

  // Who opens the transaction ends it. Inside a transaction of the caller, m_propria is false and
  // neither PFinalizaProcessamento nor PCancelaProcessamento commits or rolls back; the caller has
  // to do it.
  m_propria = !m_conexao->emTransacao();
  if (m_propria) m_conexao->iniciarTransacao();
  m_comandos.clear();
  m_cacheContabil = std::make_unique<TCacheContabil>();
  m_loteNumOrd = std::make_unique<TNumeracaoMovimento::TLote>(m_conexao);
  m_conferenciasCaixa = std::make_unique<TConferenciasCaixa>();
  // A failure while starting, the missing cash balance included, passes through
  // PCancelaProcessamento, so a transaction opened a few lines above does not stay open.
  try {
    leParametros();
    // Settlements write their cash: a branch without its cash balance would
    // settle every title without it, so the run is refused at once.
    if (m_dm1.GeraCaixaDeLiquidacoes) {
      TConsulta q(m_conexao);
      q.setSQL(QStringLiteral("SELECT COUNT(*) FROM SALDOST WHERE CODEMPRESA = :CodEmpresa"));
      q.ParamByName(QStringLiteral("CodEmpresa")).setAsString(m_inicio.CodEmpresa);
      q.Open();
      if (q.Fields(0).AsInteger() == 0)
        throw ERetornoBancario(QStringLiteral("Saldo desta empresa não foi inicializado!\rO movimento de caixa não "
                                              "será realizado!\rO arquivo retorno não será processado."));
    }
    // A run of its own moves its cash balances at its end, where the
    // database keeps them and can move them so (SALDOST_MOVIMENTA): the
    // branch's day row, which the cash counter's postings move too, is not
    // held for the whole run.
    if ((m_propria || m_inicio.TransacaoDaCorrida) && m_dm1.GeraCaixaDeLiquidacoes) {
      TConsulta q(m_conexao);
      q.setSQL(QStringLiteral(
        "SELECT COUNT(*) FROM RDB$PROCEDURES P WHERE P.RDB$PROCEDURE_NAME = 'SALDOST_MOVIMENTA' AND EXISTS (SELECT 1 "
        "FROM RDB$TRIGGERS T WHERE T.RDB$TRIGGER_NAME = 'MOVIMEN_AI0' AND COALESCE(T.RDB$TRIGGER_INACTIVE, 0) = 0)"));
      q.Open();
      // The count is above zero only when the procedure exists and the trigger MOVIMEN_AI0 is
      // there and active. Otherwise the flag stays false and geraCaixa keeps no sums.
      m_saldoCaixaAoFim = q.Fields(0).AsInteger() > 0;
      if (m_saldoCaixaAoFim) {
        // A USER_TRANSACTION variable of Firebird lasts as long as the transaction, so a rollback
        // also removes the mark. On the normal way out movimentaSaldosCaixa clears it.
        TConsulta marca(m_conexao);
        marca.setSQL(QStringLiteral(
          "SELECT RDB$SET_CONTEXT('USER_TRANSACTION', 'SALDOST_ADIADO', 'S') FROM RDB$DATABASE"));
        marca.Open();
      }
    }
  } catch (...) {
    PCancelaProcessamento();
    throw;
  }
}

void TProcessaRetornoBO::leParametros()
{
  // Starts from the defaults, because some members are read only under a condition: ImpReceber,
  // for one, is left alone when the integration is off.
  m_dm1 = TDm1();
  TConsulta q(m_conexao);
  q.setSQL(QStringLiteral("SELECT FIRST 1 * FROM PARAREC"));
  q.Open();
  m_dm1.OpLiqDocRec = lqCampo(q, "OPLIQDOCREC");
  m_dm1.FormaPgtoCobBan = lqCampo(q, "FORMAPGTOCOBBAN");
  m_dm1.FormaPgtoCartorio = lqCampo(q, "FORMAPGTOCARTORIO");
  m_dm1.ContaCxJurosLiq = lqCampo(q, "CONTACXJUROSLIQ");
  m_dm1.GeraCaixaDeLiquidacoes = lqCampo(q, "GERACAIXADELIQUIDACOES") == QLatin1String("S");
  m_dm1.GeraBancoConciliado = lqCampo(q, "GERABANCOCONCILIADO");
  m_dm1.UsarDtCredLiq = lqCampo(q, "USARDTCREDLIQ").toInt();
  m_dm1.UsarDtMov = lqCampo(q, "USARDTMOV") == QLatin1String("S");
  // toInt gives 0 for an empty or non-numeric text, so 0 is also the meaning of "not configured"
  // for these integer settings.
  m_dm1.GeraUmMoviBan = lqCampo(q, "GERAUMMOVIBAN").toInt();

  q.setSQL(QStringLiteral("SELECT FIRST 1 USARLOG FROM PARACAD"));
  q.Open();
  m_dm1.UsarLog = lqCampo(q, "USARLOG") == QLatin1String("S");
  if (IntegracaoAtiva) {
    q.setSQL(QStringLiteral("SELECT FIRST 1 * FROM PARAINT"));
    q.Open();
    m_dm1.ImpReceber = lqCampo(q, "IMPRECEBER") == QLatin1String("S");
  }
  q.setSQL(QStringLiteral("SELECT FIRST 1 TIPOLANTARIFA, CONTACXTARIFA, GRAVADESPESASBANCARIAS, GERAMOVIBANDESPBANCARIA "
                          "FROM PARABAN"));
  q.Open();
  m_dm1.TipoLanTarifa = lqCampo(q, "TIPOLANTARIFA");
  m_dm1.ContaCxTarifa = lqCampo(q, "CONTACXTARIFA");
  m_dm1.GravaDespesasBancarias = lqCampo(q, "GRAVADESPESASBANCARIAS");
  m_dm1.GeraMoviBanDespBancaria = lqCampo(q, "GERAMOVIBANDESPBANCARIA").toInt();

  q.setSQL(QStringLiteral("SELECT FIRST 1 USARATEIOCXACENTROCUSTO FROM PARANF"));
  q.Open();
  m_dm1.UsaRateioCxaCentroCusto = lqCampo(q, "USARATEIOCXACENTROCUSTO") == QLatin1String("S");

  q.setSQL(QStringLiteral("SELECT TIPOLANREC FROM FORPGTO WHERE CODFORMA = :CodForma"));
  q.ParamByName(QStringLiteral("CodForma")).setAsString(m_dm1.FormaPgtoCobBan);
  q.Open();
  // Bank credits need a payment form that is both configured and present in FORPGTO. Without it
  // the titles are still settled, but step 19 writes nothing to MOVIBAN.
  m_dm1.GeraBancoLiquidacao = !m_dm1.FormaPgtoCobBan.isEmpty() && !q.IsEmpty();
  m_dm1.TipoLanRec = lqCampo(q, "TIPOLANREC");
  q.setSQL(QStringLiteral("SELECT COUNT(*) FROM FORPGTO WHERE CODFORMA = :CodForma"));
  q.ParamByName(QStringLiteral("CodForma")).setAsString(m_dm1.FormaPgtoCartorio);
  q.Open();
  // Both the code and its row are required. When either is missing, PLiquidaTitulo does not mark
  // titles as paid at a notary and they take the ordinary collection form.
  m_dm1.FormaCartorioExiste = !m_dm1.FormaPgtoCartorio.isEmpty() && q.Fields(0).AsInteger() > 0;

  q.setSQL(QStringLiteral("SELECT GERACTB FROM CDOPERC WHERE CODOPER = :CodOper"));
  q.ParamByName(QStringLiteral("CodOper")).setAsString(m_dm1.OpLiqDocRec);
  q.Open();
  // The operation used for settlements decides whether accounting entries are made at all.
  m_dm1.GeraCtb = lqCampo(q, "GERACTB") == QLatin1String("S");

  q.setSQL(QStringLiteral("SELECT FIRST 1 MODELO FROM PARAMREM WHERE CODEMPRESA = :CodEmpresa AND CODBANCO = :CodBanco"));
  q.ParamByName(QStringLiteral("CodEmpresa")).setAsString(m_inicio.CodEmpresa);
  q.ParamByName(QStringLiteral("CodBanco")).setAsString(m_inicio.CodBanco);
  q.Open();
  // Used when matching: bank 0104 with model 11 also compares the first 17 characters of the
  // stored number.
  m_dm1.ModeloParamRem = lqCampo(q, "MODELO").toInt();
}

void TProcessaRetornoBO::movimentaSaldosCaixa()
{
  // Without the deferral there is nothing to add here, since m_saldosCaixa is filled only while
  // the flag is set.
  if (!m_saldoCaixaAoFim) return;
  {
    // Cash movements written from here on move their balances themselves.
    TConsulta q(m_conexao);
    // Setting the variable to NULL removes the mark placed at the start of the run.
    q.setSQL(QStringLiteral("SELECT RDB$SET_CONTEXT('USER_TRANSACTION', 'SALDOST_ADIADO', NULL) FROM RDB$DATABASE"));
    q.Open();
  }
  m_saldoCaixaAoFim = false;
  // One statement per branch and day. A day's row held by a cash posting of
  // another workstation is waited for and, that one committed, moved again:
  // the whole run is not lost for a counter posting.
  static const QString kPonto = QStringLiteral("ORV_SALDOS_RETORNO");
  TConsulta q(m_conexao);
  q.setSQL(QStringLiteral("EXECUTE PROCEDURE SALDOST_MOVIMENTA(:CodEmpresa, :Data, :Valor)"));
  constexpr int kTentativas = 20;
  // The map is walked in the order of its key, branch and then day, so two runs ending together
  // reach shared rows in the same order.
  for (auto i = m_saldosCaixa.cbegin(); i != m_saldosCaixa.cend(); ++i) {
    // Sums that cancel out would change no balance, so their row is not touched or waited for.
    if (std::abs(i.value()) < 0.0000001) continue;
    for (int tentativa = 1;; ++tentativa) {
      // A savepoint is set for each attempt. Going back to it undoes just this balance and leaves
      // the postings of the titles in place.
      comando(QStringLiteral("SAVEPOINT ") + kPonto).ExecSQL();
      try {
        q.ParamByName(QStringLiteral("CodEmpresa")).setAsString(i.key().first);
        q.ParamByName(QStringLiteral("Data")).setAsDateTime(i.key().second.startOfDay());
        q.ParamByName(QStringLiteral("Valor")).setAsFloat(i.value());
        q.ExecSQL();
        comando(QStringLiteral("RELEASE SAVEPOINT ") + kPonto).ExecSQL();
        break;
      } catch (const EBancoDados& e) {
        // Attempts 1 to 19 go back and wait after a conflict. The twentieth conflict, or an error
        // of another kind at once, leaves the loop and cancels the run through
        // PFinalizaProcessamento.
        if (!prConflito(e) || tentativa >= kTentativas) throw;
        comando(QStringLiteral("ROLLBACK TO SAVEPOINT ") + kPonto).ExecSQL();
      }
      // A caller may supply its own wait; the standard pause is used when it gave none.
      // liquidaDocumento follows the same rule.
      if (EsperaEntreTentativas) EsperaEntreTentativas();
      else lqPausaAntesDeRepetir();
    }
  }
  m_saldosCaixa.clear();
}

// The last title's savepoint, still set, released with its postings kept.
void TProcessaRetornoBO::liberaPontoTitulo()
{
  if (!m_pontoTitulo) return;
  // Lowered before the statement runs, so the release is not tried twice if it fails.
  m_pontoTitulo = false;
  comando(QStringLiteral("RELEASE SAVEPOINT ") + kPontoTitulo).ExecSQL();
}

void TProcessaRetornoBO::PFinalizaProcessamento()
{
  // The order matters. The savepoint of the last title goes first, since what follows belongs to
  // the whole run. The credit still pending and the tariffs come next, and the cash balances last,
  // so that their shared rows are held only briefly before the commit. The caches are dropped once
  // the commit has gone through.
  try {
    liberaPontoTitulo();
    PGravaMoviBanPendente();
    processaTarifas();
    movimentaSaldosCaixa();
    if (m_propria) m_conexao->confirmar();
    encerraGuardados();
  } catch (...) {
    PCancelaProcessamento();
    throw;
  }
}

void TProcessaRetornoBO::PCancelaProcessamento()
{
  // Only flags and memory are cleared before the transaction is looked at. The report lists stay
  // as they are, so they may still name titles whose postings are then undone.
  m_pontoTitulo = false;
  m_pendente.reset();
  m_saldoCaixaAoFim = false;
  m_saldosCaixa.clear();
  encerraGuardados();
  // In a transaction of the caller the rows already written remain until the caller rolls back.
  if (!m_propria || !m_conexao->emTransacao()) return;
  // An error of the rollback is swallowed so that the exception that led here, rethrown by the
  // callers, is the one reported.
  try {
    m_conexao->cancelar();
  } catch (...) {
  }
}

// ---------------------------------------------------------------------------
// Matching

QString TProcessaRetornoBO::condicaoFilial(bool sempre, bool foraDoIndice) const
{
  // An account of branch "ZZ" serves every branch, so its titles are not filtered unless `sempre`
  // asks for it. The text begins with AND and must follow another condition; localizaPor binds
  // :FilialSessao only when it finds that name in the text.
  if (!sempre && m_titulo.EmpresaConta.trimmed() == QLatin1String("ZZ")) return {};
  // Beside the bank's number (an index of its own, of a row or two) the
  // branch is only checked on the rows found: through the branch's index
  // the engine would gather every receivable of the branch for each title.
  return foraDoIndice ? QStringLiteral(" AND CODEMPRESA || '' = :FilialSessao")
                      : QStringLiteral(" AND CODEMPRESA = :FilialSessao");
}

std::unique_ptr<TProcessaRetornoBO::TDocumento> TProcessaRetornoBO::documentoDaLinha(const TConsulta& q)
{
  // Columns are read by name, so the row may come from the short SELECT of this class or from the
  // receivables locator.
  auto d = std::make_unique<TDocumento>();
  d->CodEmpresa = lqCampo(q, "CODEMPRESA");
  d->CodCliente = lqCampo(q, "CODCLIENTE");
  d->TipoDocto = lqCampo(q, "TIPODOCTO");
  d->CodDocto = lqCampo(q, "CODDOCTO");
  d->Vencimento = lqDataCampo(q, "DT_VENCIMENTO");
  d->ValorDocto = lqValor(q, "VALORDOCTO");
  d->ValorDesc = lqValor(q, "VALORDESC");
  d->ValorPago = lqValor(q, "VALORPAGO");
  d->ValorDevol = lqValor(q, "VALORDEVOL");
  d->ContaCxa = lqCampo(q, "CONTACXA");
  d->CodCart = lqCampo(q, "CODCART");
  d->Situacao = lqCampo(q, "SITUACAO");
  return d;
}

bool TProcessaRetornoBO::localizaPor(const QString& condicao, const QList<QPair<QString, QVariant>>& parametros,
                                     bool exatamenteUm, bool trocaVencimento, const TColunaExtra* extra)
{
  // Two rows at most are fetched, enough to tell a single match from several. The situation is
  // normally "1"; motivoNaoLocalizado changes it for a while to look among the settled
  // receivables. The ORDER BY makes the choice among several rows repeatable.
  TConsulta& q = comando(QStringLiteral("SELECT FIRST 2 CODEMPRESA, CODCLIENTE, TIPODOCTO, CODDOCTO, DT_VENCIMENTO, "
                                        "VALORDOCTO, VALORDESC, VALORPAGO, VALORDEVOL, CONTACXA, CODCART, SITUACAO") +
                         (extra ? QStringLiteral(", ") + extra->expressao : QString()) +
                         QStringLiteral(" FROM DOCUREC WHERE SITUACAO = '") + m_situacaoProcurada +
                         QStringLiteral("' AND ") + condicao +
                         QStringLiteral(" ORDER BY CODEMPRESA, CODCLIENTE, TIPODOCTO, CODDOCTO"));
  prVincula(q, parametros);
  if (extra) prVincula(q, extra->parametros);
  if (condicao.contains(QLatin1String(":FilialSessao")))
    q.ParamByName(QStringLiteral("FilialSessao")).setAsString(m_inicio.CodEmpresa);
  q.Open();
  if (q.IsEmpty()) return false;
  // Twelve columns come before the extra one, hence index 12. A column added to the list above has
  // to move this index.
  if (extra) *extra->valor = q.Fields(12).AsInteger();
  // With `exatamenteUm` a second row makes the match ambiguous and it is refused, leaving the
  // title and m_doc untouched.
  if (exatamenteUm && q.RecordCount() != 1) return false;
  auto d = documentoDaLinha(q);
  // The keys found are written back to the title. A later search of the same title then succeeds
  // at its first step, and the tariff code takes the receivable from here.
  m_titulo.EmpresaDoc = d->CodEmpresa;
  m_titulo.ClienteDoc = d->CodCliente;
  m_titulo.CodDoctoDoc = d->CodDocto;
  m_titulo.TipoDoctoDoc = d->TipoDocto;
  // The due date in the file gives way to the one of the receivable, except in the loose search,
  // where both are already equal.
  if (trocaVencimento) m_titulo.DtVencimento = prTexto(d->Vencimento);
  m_doc = std::move(d);
  return true;
}

bool TProcessaRetornoBO::FLocalizaTitulo() { return localizaTitulo(nullptr); }

bool TProcessaRetornoBO::localizaTitulo(std::optional<int>* duplicados)
{
  // The steps run from the most precise key to the loosest, and the first match ends the search.
  // After a false return m_doc is empty. `duplicados` gets a value only when step 3 made the
  // match, so the caller must be ready to find it unset.
  m_doc.reset();
  TTituloRetorno& t = m_titulo;
  const QString banco = m_inicio.CodBanco;
  const QString filial = condicaoFilial(false);

  // 1. The keys a previous call found.
  if (!t.CodDoctoDoc.trimmed().isEmpty() && !t.TipoDoctoDoc.trimmed().isEmpty() && !t.ClienteDoc.trimmed().isEmpty() &&
      localizaPor(QStringLiteral("CODDOCTO = :CodDocto AND TIPODOCTO = :TipoDocto AND CODCLIENTE = :CodCliente") + filial,
                  {{"CodDocto", t.CodDoctoDoc.trimmed()},
                   {"TipoDocto", t.TipoDoctoDoc.trimmed()},
                   {"CodCliente", t.ClienteDoc.trimmed()}},
                  false, true))
    return true;

  // 2. The company-use field.
  const QString uso = t.UsoEmpresa.trimmed();
  // This field is tried for two banks only: for 0237 it is compared with NUMDOCBCO, untrimmed and
  // with at most ten characters, and for 0070 with the document code.
  if (!uso.isEmpty()) {
    if (banco == QLatin1String("0237") && t.UsoEmpresa.size() <= 10 &&
        localizaPor(QStringLiteral("NUMDOCBCO = :Uso") + filial, {{"Uso", t.UsoEmpresa}}, false, true))
      return true;
    if (banco == QLatin1String("0070") &&
        localizaPor(QStringLiteral("CODDOCTO = :Uso") + filial, {{"Uso", t.UsoEmpresa}}, false, true))
      return true;
  }

  // 3. The bank's title number.
  const QString nn = t.NossoNumero.trimmed();
  // A blank number (or document) would take any receivable without one.
  if (!nn.isEmpty()) {
    QString numero = QStringLiteral("NOSSONUMERO = :NossoNumero");
    QList<QPair<QString, QVariant>> p = {{"CodBanco", banco}, {"NossoNumero", nn}};
    // The prefix compared through the index (STARTING WITH) first: a
    // SUBSTRING alone would read every receivable for each title.
    if (banco == QLatin1String("0237")) {
      // A stored number that differs only after the eleventh character still matches. Bank 0341
      // below does the same with the first eight.
      numero += QStringLiteral(" OR (NOSSONUMERO STARTING WITH :Parte AND SUBSTRING(NOSSONUMERO FROM 1 FOR 11) = :Parte)");
      p.append({"Parte", nn.left(11)});
    } else if (banco == QLatin1String("0341")) {
      numero += QStringLiteral(" OR (NOSSONUMERO STARTING WITH :Parte AND SUBSTRING(NOSSONUMERO FROM 1 FOR 8) = :Parte)");
      p.append({"Parte", nn.left(8)});
    } else if (banco == QLatin1String("0104") && m_dm1.ModeloParamRem == 11) {
      numero += QStringLiteral(" OR SUBSTRING(NOSSONUMERO FROM 1 FOR 17) = :NossoNumero");
    }
    // Asked for, the count of the open receivables that share the number
    // (see FNossoNumeroDuplicado) comes with the match.
    int contagem = 0;
    // Declared outside the condition because localizaPor receives its address and writes the count
    // through it.
    std::optional<TColunaExtra> extra;
    if (duplicados) extra = TColunaExtra{condicaoDuplicado(QStringLiteral("X"), true), {}, &contagem};
    // The parameters are chosen by looking at the finished text, which names the prefix and the
    // branch only in some cases; binding a name that is not there is avoided that way.
    if (extra) extra->parametros = parametrosDuplicado(nn, extra->expressao);
    if (localizaPor(QStringLiteral("CODBANCO = :CodBanco AND (") + numero + QStringLiteral(")") + condicaoFilial(false, true),
                    p, false, true, extra ? &*extra : nullptr)) {
      // Copied only on a match. The match takes the first row in key order even when several share
      // the number, and PLiquidaTitulo refuses it by this count.
      if (duplicados) *duplicados = contagem;
      return true;
    }
  }

  // 4. The combinations of branch, document and number, one row only.
  const QString seu = t.SeuNumero.trimmed();
  // The number with a hyphen before its last character, as some receivables may hold it:
  // "123456789" gives "12345678-9". An empty number, or one of 20 characters or more, is used
  // unchanged.
  const QString nnHifen = nn.size() >= 20 || nn.isEmpty() ? nn : nn.left(nn.size() - 1) + QLatin1Char('-') + nn.right(1);
  // `b` chooses the branch filter: 0 follows the account, 1 always demands the session's branch.
  // `d` is the document: none, as sent, or as FDocumentoBanco gives it. `n` is the number: none,
  // plain, or with the hyphen. After the tests below at most ten searches remain: two by number
  // alone with b = 0, and eight with b = 1.
  for (int b = 0; b <= 1; ++b)
    for (int d = 0; d <= 2; ++d)
      for (int n = 0; n <= 2; ++n) {
        // With neither document nor number the search would have no criterion of its own.
        if (b == 0 && d == 0 && n == 0) continue;
        if (b == 1 && d == 0 && n == 0) continue;
        // A document code can repeat between branches, so it is searched only with the branch
        // fixed (b = 1).
        if (b == 0 && d != 0) continue;
        if (d == 2 && seu.size() >= 14) continue;
        // A blank document or number would match receivables that have none.
        if ((d != 0 && seu.isEmpty()) || (n != 0 && nn.isEmpty())) continue;
        QStringList partes;
        QList<QPair<QString, QVariant>> p;
        if (d == 1) {
          partes << QStringLiteral("CODDOCTO = :Docto");
          p.append({"Docto", seu});
        } else if (d == 2) {
          partes << QStringLiteral("CODDOCTO = :Docto");
          p.append({"Docto", FDocumentoBanco(seu)});
        }
        if (n == 1) {
          partes << QStringLiteral("NOSSONUMERO = :Numero");
          p.append({"Numero", nn});
        } else if (n == 2) {
          partes << QStringLiteral("NOSSONUMERO = :Numero");
          p.append({"Numero", nnHifen});
        }
        // One row is demanded here. The branch is kept out of the index only when the number is
        // part of the condition; a search by document alone may use the branch's index.
        if (localizaPor(partes.join(QStringLiteral(" AND ")) + condicaoFilial(b == 1, n != 0), p, true, true))
          return true;
      }

  // 5. The loose search by document, due date and value (the pattern cast:
  // a number of 14 or 15 characters makes it longer than the column).
  const QDate venc = prData(t.DtVencimento);
  // Tried only when the title has no document key yet, its number does not end in a capital letter
  // and its due date can be read. A value of 100.00 is searched between 99.995 and 100.005, and
  // only a single row is accepted.
  if (t.CodDoctoDoc.trimmed().isEmpty() && !seu.isEmpty() && !(seu.back() >= QLatin1Char('A') && seu.back() <= QLatin1Char('Z')) &&
      venc.isValid() &&
      localizaPor(QStringLiteral("CODDOCTO LIKE CAST(:Padrao AS VARCHAR(64)) ESCAPE '\\' AND DT_VENCIMENTO = :Vencimento AND VALORDOCTO "
                                 "BETWEEN :ValorMin AND :ValorMax"),
                  {{"Padrao", QStringLiteral("%") + prEscapaLike(seu) + QStringLiteral("%")},
                   {"Vencimento", QVariant(venc.startOfDay())},
                   {"ValorMin", QVariant(prR2(t.VlrTitulo) - 0.005)},
                   {"ValorMax", QVariant(prR2(t.VlrTitulo) + 0.005)}},
                  true, false))
    return true;
  return false;
}

QString TProcessaRetornoBO::nomeCliente(const QString& codCliente, int tamanho, const QString& padrao)
{
  const QString codigo = codCliente.trimmed();
  if (codigo.isEmpty()) return padrao;
  // The full name is cached and cut on the way out, so one reading serves callers that want 20 or
  // 47 characters. A client that does not exist is cached as well, as an empty optional, and is
  // not asked for again in this run.
  const std::optional<QString>& nome = prLidoUmaVez(m_nomesClientes, codigo, [&]() -> std::optional<QString> {
    TConsulta q(m_conexao);
    q.setSQL(QStringLiteral("SELECT NOME FROM CLIENTE WHERE CODCLIENTE = :CodCliente"));
    q.ParamByName(QStringLiteral("CodCliente")).setAsString(codigo);
    q.Open();
    if (q.IsEmpty()) return std::nullopt;
    return q.Fields(0).AsString().trimmed();
  });
  return nome.has_value() ? nome->left(tamanho) : padrao;
}

QString TProcessaRetornoBO::FNomeClienteTitulo()
{
  const QString cpf = m_titulo.CpfCnpjPagador.trimmed(), cliente = m_titulo.ClienteDoc.trimmed();
  // The tax number of the payer is preferred and the client code is the second choice. A field of
  // zeros counts as blank, and with both blank no query is made.
  if (prSoZeros(cpf) && prSoZeros(cliente)) return kPrSemCliente;
  TConsulta q(m_conexao);
  if (prSoZeros(cpf)) {
    q.setSQL(QStringLiteral("SELECT NOME FROM CLIENTE WHERE CODCLIENTE = :Valor"));
    q.ParamByName(QStringLiteral("Valor")).setAsString(cliente);
  } else {
    q.setSQL(QStringLiteral("SELECT FIRST 1 NOME FROM CLIENTE WHERE CGCCPF = :Valor"));
    q.ParamByName(QStringLiteral("Valor")).setAsString(cpf);
  }
  q.Open();
  return q.IsEmpty() ? kPrSemCliente : q.Fields(0).AsString().trimmed();
}

bool TProcessaRetornoBO::FDocumentoExiste(const QString& codEmpresa, const QString& codDocto, const QString& codCliente,
                                          const QString& tipoDocto)
{
  // A key with a blank part cannot name a receivable, so the answer is false without a query.
  if (codDocto.trimmed().isEmpty() || tipoDocto.trimmed().isEmpty() || codCliente.trimmed().isEmpty()) return false;
  TConsulta& q = comando(QStringLiteral("SELECT COUNT(*) FROM DOCUREC WHERE CODEMPRESA = :CodEmpresa AND CODDOCTO = "
                                        ":CodDocto AND CODCLIENTE = :CodCliente AND TIPODOCTO = :TipoDocto"));
  q.ParamByName(QStringLiteral("CodEmpresa")).setAsString(codEmpresa.trimmed());
  q.ParamByName(QStringLiteral("CodDocto")).setAsString(codDocto.trimmed());
  q.ParamByName(QStringLiteral("CodCliente")).setAsString(codCliente.trimmed());
  q.ParamByName(QStringLiteral("TipoDocto")).setAsString(tipoDocto.trimmed());
  q.Open();
  return q.Fields(0).AsInteger() > 0;
}

// The count of the open receivables with the number (of the session's
// branch unless the account serves every branch): the query's text, as a
// subquery on alias `alias` or as a statement, and its parameters.
QString TProcessaRetornoBO::condicaoDuplicado(const QString& alias, bool subconsulta) const
{
  // As a subquery the table needs an alias, otherwise its columns would be confused with those of
  // the DOCUREC outside. The parameter names begin with P for the same reason: the outer statement
  // has a :NossoNumero and a :Parte of its own.
  const QString a = alias.isEmpty() ? QString() : alias + QLatin1Char('.');
  QString sql = QStringLiteral("SELECT COUNT(*) AS CONTADOR FROM DOCUREC ") + alias + QStringLiteral(" WHERE (") + a +
                QStringLiteral("NOSSONUMERO = :PNossoNumero");
  if (m_inicio.CodBanco == QLatin1String("0237"))
    sql += QStringLiteral(" OR (") + a + QStringLiteral("NOSSONUMERO STARTING WITH :PNumero AND SUBSTRING(") + a +
           QStringLiteral("NOSSONUMERO FROM 1 FOR 11) = :PNumero)");
  // The situation is fixed to the open one, even while m_situacaoProcurada points the outer search
  // at settled receivables.
  sql += QStringLiteral(") AND ") + a + QStringLiteral("SITUACAO = '1'");
  if (m_titulo.EmpresaConta.trimmed() != QLatin1String("ZZ"))
    sql += QStringLiteral(" AND ") + a + QStringLiteral("CODEMPRESA = :PCodEmpresa");
  return subconsulta ? QStringLiteral("(") + sql + QStringLiteral(")") : sql;
}

QList<QPair<QString, QVariant>> TProcessaRetornoBO::parametrosDuplicado(const QString& nn, const QString& sql) const
{
  QList<QPair<QString, QVariant>> p = {{"PNossoNumero", nn}};
  if (sql.contains(QLatin1String(":PNumero"))) p.append({"PNumero", nn.left(11)});
  if (sql.contains(QLatin1String(":PCodEmpresa"))) p.append({"PCodEmpresa", m_inicio.CodEmpresa});
  return p;
}

bool TProcessaRetornoBO::FNossoNumeroDuplicado(const QString& nossoNumero)
{
  const QString nn = nossoNumero.trimmed();
  // Receivables without a number are not duplicates of each other.
  if (nn.isEmpty()) return false;
  const QString sql = condicaoDuplicado(QString(), false);
  TConsulta& q = comando(sql);
  prVincula(q, parametrosDuplicado(nn, sql));
  q.Open();
  // One is the receivable of the title itself; from two on the number is shared.
  return q.Fields(0).AsInteger() > 1;
}

void TProcessaRetornoBO::PAtribuiChavesTitulo(const QString& codDocto, const QString& tipoDocto,
                                              const QString& codCliente)
{
  // Gives the title its receivable without a search. EmpresaDoc is not set here: when it is blank,
  // FCarregaDocumentoTitulo takes the branch of the session.
  m_titulo.CodDoctoDoc = codDocto;
  m_titulo.TipoDoctoDoc = tipoDocto;
  m_titulo.ClienteDoc = codCliente;
}

// ---------------------------------------------------------------------------
// Settlement

// An update guarded by what the run read: false when another workstation
// changed the row (or holds it), which is then left as it is.
bool TProcessaRetornoBO::atualizaGuardado(TConsulta& q)
{
  // For updates that are reported and not repeated, as in protest and write-off. The settlement
  // does not use it, because there a lock must raise to reach the retry in liquidaDocumento.
  try {
    q.ExecSQL();
  } catch (const EBancoDados& e) {
    if (!prConflito(e)) throw;
    return false;
  }
  return q.RowsAffected() > 0;
}

void TProcessaRetornoBO::listaNaoProcessado(const QString& motivo)
{
  const TTituloRetorno& t = m_titulo;
  // Built from what the file says, since there may be no receivable. An empty `motivo` means that
  // the title was simply not found.
  TLinhaOcorrenciaRetorno l;
  l.CodEmpresa = QStringLiteral("  ");
  l.Documento = t.SeuNumero;
  l.NossoNumero = t.NossoNumero;
  l.Nome = FNomeClienteTitulo().left(50);
  l.Dt_Vencimento = t.DtVencimento;
  // The date listed follows the same setting that chooses the credit date for the settlement.
  l.Dt_Ocorrencia = m_dm1.UsarDtCredLiq == 1 ? t.DtCredito : t.DtOcorrencia;
  l.ValorPago = t.VlrPago;
  l.ValorLiquido = t.VlrLiquido;
  l.Desconto = t.VlrDesconto + t.VlrAbatimento;
  l.Acrescimos = t.VlrJuros;
  l.Motivo = motivo;
  m_tabelas.NaoProcessados.append(l);
}

bool TProcessaRetornoBO::confereRateio(double valor)
{
  // Runs before the settlement writes anything, so a refusal leaves nothing to undo.
  if (!m_dm1.UsaRateioCxaCentroCusto) return true;
  const TDocumento& d = *m_doc;
  TConsulta q(m_conexao);
  q.setSQL(QStringLiteral("SELECT COUNT(*), COALESCE(SUM(VALOR), 0) FROM RATEIOCXACENTROCUSTO WHERE DOCUMENTO = "
                          ":Documento AND CODEMPRESA = :CodEmpresa AND TIPODOCTO = :TipoDocto AND CODAGENTE = :CodAgente"));
  q.ParamByName(QStringLiteral("Documento")).setAsString(d.CodDocto);
  q.ParamByName(QStringLiteral("CodEmpresa")).setAsString(d.CodEmpresa);
  q.ParamByName(QStringLiteral("TipoDocto")).setAsString(d.TipoDocto);
  q.ParamByName(QStringLiteral("CodAgente")).setAsString(d.CodCliente);
  q.Open();
  // The split must have rows and add up to the amount paid within half a cent: 99.99 against
  // 100.00 differs by 0.01 and is refused. A refused title goes to a list of its own and not to
  // NaoProcessados.
  if (q.Fields(0).AsInteger() > 0 && std::abs(prR2(q.Fields(1).AsFloat()) - prR2(valor)) < 0.005) return true;
  TLinhaSemRateioRetorno l;
  l.CodEmpresa = d.CodEmpresa;
  l.Documento = d.CodDocto;
  l.TipoDocto = d.TipoDocto;
  l.Cliente = nomeCliente(d.CodCliente, 47, kPrClienteNaoLocalizado);
  l.Dt_Vencimento = prTexto(d.Vencimento);
  l.Valor = d.ValorDocto;
  m_tabelas.kbmSemRateio.append(l);
  return false;
}

void TProcessaRetornoBO::auditoria(const QString& tabela, const QString& chave, const QString& acao)
{
  if (m_dm1.UsarLog) PGravaMovLog(tabela, chave, acao, QString(), m_inicio.Usuario, SistemaAtual, m_conexao);
}

std::shared_ptr<TConsulta> TProcessaRetornoBO::integracao(const QString& tabela, const QString& chave,
                                                          const QString& sqlOrigem,
                                                          const QList<QPair<QString, QString>>& parametros)
{
  // Copies the row as it stands in the database, so it has to be called after the write that it
  // reports. It gives null when the integration is off. Otherwise the open query is returned, and
  // the settlement passes it on to the accounting to spare a second reading.
  if (!IntegracaoAtiva || !m_dm1.ImpReceber) return nullptr;
  const std::shared_ptr<TConsulta> origem = comandoCompartilhado(sqlOrigem);
  for (const auto& p : parametros) origem->ParamByName(p.first).setAsString(p.second);
  origem->Open();
  PGravaMvIntegSql(tabela, chave, tabela == QLatin1String("MoviRec") ? QStringLiteral("I") : QStringLiteral("A"),
                   *origem, tabela, comando(kSqlInsereMvInteg));
  return origem;
}

void TProcessaRetornoBO::PLiquidaTitulo()
{
  TTituloRetorno& t = m_titulo;
  // 1. A number that several open receivables share is never settled, and
  // 2. the receivable matched. The count comes with the match by the number;
  // it is asked apart only when the match went another way (or none was
  // found). A shared number leaves the title and the matched receivable as
  // they were.
  const TTituloRetorno tituloAntes = t;
  // Copied and not moved, because the search that follows resets m_doc.
  std::unique_ptr<TDocumento> docAntes = m_doc ? std::make_unique<TDocumento>(*m_doc) : nullptr;
  std::optional<int> duplicados;
  const bool achou = localizaTitulo(&duplicados);
  // The optional is tested for having a value, not for being above zero: a count that came with
  // the match is final. The test comes before the one on `achou`, so a shared number is reported
  // as such even when no receivable was chosen.
  if (duplicados ? *duplicados > 1 : FNossoNumeroDuplicado(t.NossoNumero)) {
    t = tituloAntes;
    m_doc = std::move(docAntes);
    m_tabelas.kbmNossoNumDupl.append(t.NossoNumero.trimmed());
    return;
  }
  // The reason tells a title whose receivable was settled before from one that is not in the
  // database at all.
  if (!achou) {
    listaNaoProcessado(motivoNaoLocalizado());
    return;
  }
  // 3. Paid at a notary.
  if (t.Motivos.contains(QLatin1String("08")) && m_dm1.FormaCartorioExiste) t.PagoEmCartorio = true;

  liquidaDocumento(true);
}

bool TProcessaRetornoBO::FCarregaDocumentoTitulo()
{
  // Loads the receivable by the keys already in the title, without the search of localizaTitulo.
  // It does not look at the situation; the callers do.
  m_doc.reset();
  const TTituloRetorno& t = m_titulo;
  if (t.CodDoctoDoc.trimmed().isEmpty() || t.ClienteDoc.trimmed().isEmpty() || t.TipoDoctoDoc.trimmed().isEmpty())
    return false;
  // Through the receivables locator, which finds invoices ("FT") whose code
  // contains the code given: only the title's own code is settled, never
  // another invoice that contains it.
  TConsulta& q = dedicada(QStringLiteral("documento do titulo"));
  const QString codDocto = t.CodDoctoDoc.trimmed();
  if (!FLocalizaDocuRec(q, t.EmpresaDoc.trimmed().isEmpty() ? m_inicio.CodEmpresa : t.EmpresaDoc.trimmed(),
                        t.ClienteDoc.trimmed(), t.TipoDoctoDoc.trimmed(), codDocto, QString(), QString(), QString()) ||
      !FPosicionaNoCodigo(q, QStringLiteral("CODDOCTO"), codDocto))
    return false;
  m_doc = documentoDaLinha(q);
  return true;
}

TProcessaRetornoBO::TLiquidacaoDocumento TProcessaRetornoBO::PLiquidaDocumento(bool listaLiquidados, bool soPagoQuita)
{
  // The entry for a caller that has chosen the receivable itself: neither the matching steps nor
  // the check for a shared number is made on this path.
  if (!FCarregaDocumentoTitulo()) {
    listaNaoProcessado(QString());
    return TLiquidacaoDocumento::NaoLocalizado;
  }
  return liquidaDocumento(listaLiquidados, soPagoQuita);
}

// Settled already: a full liquidation of the document (the movement locator,
// type "04") that was not reversed. The query is kept from title to title.
bool TProcessaRetornoBO::liquidadoPorMovimento(const TDocumento& d)
{
  TConsulta& q = dedicada(QStringLiteral("liquidacoes do documento"));
  // The movements of type "04" are walked until one in force is found, since a receivable may have
  // been settled, reversed and settled again. A missing or null ESTORNADO counts as not reversed.
  if (!FLocalizaMoviRec(q, d.CodEmpresa, d.CodCliente, d.TipoDocto, d.CodDocto, QStringLiteral("04"), QString(),
                        QString()))
    return false;
  for (; !q.Eof(); q.Next()) {
    const TCampo* estornado = q.FindField(QStringLiteral("ESTORNADO"));
    if (!estornado || estornado->IsNull() || estornado->AsString().trimmed() != QLatin1String("S")) return true;
  }
  return false;
}

QDate TProcessaRetornoBO::dataDaLiquidacaoEmVigor(const TDocumento& d)
{
  static const QString sql = QStringLiteral("SELECT MAX(DT_MOVIMENTO) FROM MOVIREC") + kPrOnde +
                             QStringLiteral(" AND TIPOMOV = '04' AND COALESCE(ESTORNADO, 'N') <> 'S'");
  TConsulta& q = comando(sql);
  d.vincula(q);
  q.Open();
  // MAX over no rows gives null, which becomes an invalid date, and the message then leaves the
  // date out.
  return q.IsEmpty() || q.Fields(0).IsNull() ? QDate() : q.Fields(0).AsDateTime().date();
}

QString TProcessaRetornoBO::motivoNaoLocalizado()
{
  // The match looks for a settled receivable meanwhile; the title, its
  // document and the open search come back however the look ends.
  struct TVolta {
    // The destructor puts back three things at once, on a normal return and on an exception alike.
    // A search left in situation "2" would match settled receivables for the rest of the file.
    TProcessaRetornoBO& bo;
    const TTituloRetorno titulo;
    std::unique_ptr<TDocumento> doc;
    ~TVolta()
    {
      bo.m_situacaoProcurada = QStringLiteral("1");
      bo.m_titulo = titulo;
      bo.m_doc = std::move(doc);
    }
  } volta{*this, m_titulo, std::move(m_doc)};
  m_situacaoProcurada = QStringLiteral("2");
  // The same search steps run again over the settled receivables. When they find nothing either,
  // the empty text makes the title be listed without a reason.
  if (!localizaTitulo(nullptr) || !m_doc) return {};
  // The text is complete before `volta` is destroyed, so m_doc still points to the settled
  // receivable here.
  return FMsgTituloJaLiquidado(m_doc->CodDocto, dataDaLiquidacaoEmVigor(*m_doc));
}

TProcessaRetornoBO::TLiquidacaoDocumento TProcessaRetornoBO::alteradoPorOutraEstacao(const TDocumento& d)
{
  // Settled by the other workstation meanwhile (at the counter, say): the
  // bank paid a title already received, which the report tells.
  if (liquidadoPorMovimento(d)) {
    // Listed, but not counted in m_titulosNaoGravados: the receivable is settled, so running the
    // file again would add nothing.
    listaNaoProcessado(FMsgTituloJaLiquidado(d.CodDocto, dataDaLiquidacaoEmVigor(d)));
    return TLiquidacaoDocumento::JaLiquidado;
  }
  listaNaoProcessado(FMsgAlteradoOutraEstacao());
  // This count tells the caller that the file still has titles to post.
  ++m_titulosNaoGravados;
  return TLiquidacaoDocumento::Alterado;
}

// What a title's settlement changes in the run's own state, kept to be put
// back when its postings are undone.
struct TProcessaRetornoBO::TEstadoTitulo {
  // Must cover each member that one attempt changes and that the database cannot restore. When
  // liquidaDocumentoUmaVez begins to change another one, add it here, to the copy taken before the
  // attempt and to the restore after it. m_doc is not kept, since it is read afresh.
  TTituloRetorno titulo;
  TTabelasRetorno::TMarca tabelas;
  std::unique_ptr<TMoviBanPendente> pendente;
  QString numOrd, numOrd2, historicoBanco, nomeClienteHist;
  double vlrAcrescimo = 0;
  QMap<QPair<QString, QDate>, double> saldosCaixa;
};

TProcessaRetornoBO::TLiquidacaoDocumento TProcessaRetornoBO::liquidaDocumento(bool listaLiquidados, bool soPagoQuita)
{
  // The title's postings go together: when a row they need is held by
  // another workstation (the receivable, or the day's cash balance that a
  // cash movement of the same branch and day moves), they are undone back to
  // the title's savepoint and the title runs again after a pause, with the
  // receivable read afresh. One changed meanwhile is left to the other
  // workstation; one still held after the last attempt is listed. Either is
  // counted as not posted, so the file is not taken as done.
  //
  // The savepoint of a title that went through is not released by a
  // statement of its own: the next title's savepoint of the same name
  // releases it (its postings stay), and so does the end of the run.
  const TDocumento lido = *m_doc;
  for (int tentativa = 1;; ++tentativa) {
    // Taken on every attempt, before its savepoint, so that memory and database go back to the
    // same point.
    TEstadoTitulo antes{m_titulo, m_tabelas.marca(), m_pendente ? std::make_unique<TMoviBanPendente>(*m_pendente) : nullptr,
                        m_numOrd, m_numOrd2, m_historicoBanco, m_nomeClienteHist, m_vlrAcrescimo, m_saldosCaixa};
    comando(kSqlPontoTitulo).ExecSQL();
    // Tells PFinalizaProcessamento that a savepoint is left to release.
    m_pontoTitulo = true;
    try {
      // Any outcome returned normally ends the loop, refusals included; only a database error
      // leads to another attempt.
      return liquidaDocumentoUmaVez(listaLiquidados, soPagoQuita);
    } catch (const EBancoDados& e) {
      // Errors that are not conflicts leave with the savepoint still set; whoever handles them has
      // to cancel the run.
      if (!prConflito(e)) throw;
      // Back to the title's savepoint, which stays set.
      comando(QStringLiteral("ROLLBACK TO SAVEPOINT ") + kPontoTitulo).ExecSQL();
      m_titulo = std::move(antes.titulo);
      // The report lists are cut back to their mark, otherwise a title that is repeated would
      // appear twice among the settled ones.
      m_tabelas.voltaA(antes.tabelas);
      m_pendente = std::move(antes.pendente);
      m_numOrd = antes.numOrd;
      m_numOrd2 = antes.numOrd2;
      m_historicoBanco = antes.historicoBanco;
      m_nomeClienteHist = antes.nomeClienteHist;
      m_vlrAcrescimo = antes.vlrAcrescimo;
      // Without this the cash of the undone attempt would be added to the day's balance a second
      // time.
      m_saldosCaixa = std::move(antes.saldosCaixa);
    }
    // Reached after the undo, so the line written here stays in the report. The receivable is put
    // back as first read, not as the last attempt left it.
    if (tentativa >= kLqTentativasSaldoContabil) {
      m_doc = std::make_unique<TDocumento>(lido);
      listaNaoProcessado(FMsgTituloEmUso());
      ++m_titulosNaoGravados;
      return TLiquidacaoDocumento::EmUso;
    }
    if (EsperaEntreTentativas) EsperaEntreTentativas();
    else lqPausaAntesDeRepetir();
    TConsulta q(m_conexao);
    q.setSQL(QStringLiteral("SELECT CODEMPRESA, CODCLIENTE, TIPODOCTO, CODDOCTO, DT_VENCIMENTO, VALORDOCTO, "
                            "VALORDESC, VALORPAGO, VALORDEVOL, CONTACXA, CODCART, SITUACAO FROM DOCUREC") +
             kPrOnde);
    lido.vincula(q);
    q.Open();
    // A receivable that has disappeared is treated as changed by the other workstation.
    if (q.IsEmpty()) return alteradoPorOutraEstacao(lido);
    m_doc = documentoDaLinha(q);
    const TDocumento& agora = *m_doc;
    // Compared with the very first reading. When situation and amounts are the same, the other
    // workstation only held the row and the loop tries again; a difference of half a cent or more
    // in any amount ends the attempts.
    if (agora.Situacao != lido.Situacao || std::abs(agora.ValorPago - lido.ValorPago) >= 0.005 ||
        std::abs(agora.ValorDesc - lido.ValorDesc) >= 0.005 || std::abs(agora.ValorDocto - lido.ValorDocto) >= 0.005 ||
        std::abs(agora.ValorDevol - lido.ValorDevol) >= 0.005)
      return alteradoPorOutraEstacao(lido);
  }
}

// One attempt at the settlement. The tests that refuse a title come first and write no posting.
// The guarded update of the receivable is the first of the postings, so a change made elsewhere is
// noticed before cash, movement, bank or accounting rows exist. Database errors are left to
// liquidaDocumento.
TProcessaRetornoBO::TLiquidacaoDocumento TProcessaRetornoBO::liquidaDocumentoUmaVez(bool listaLiquidados,
                                                                                   bool soPagoQuita)
{
  TTituloRetorno& t = m_titulo;
  const TDocumento d = *m_doc;
  // 4-5. Already settled (by its situation or a movement in force): left
  // alone. Only an open, partly paid or protested receivable takes a
  // settlement.
  if (d.Situacao == QLatin1String("2")) return TLiquidacaoDocumento::JaLiquidado;
  // Situation "1" is open, "3" partly paid and "5" protested.
  const bool emAberto =
    d.Situacao == QLatin1String("1") || d.Situacao == QLatin1String("3") || d.Situacao == QLatin1String("5");
  if (!emAberto) {
    if (liquidadoPorMovimento(d)) return TLiquidacaoDocumento::JaLiquidado;
    listaNaoProcessado(FMsgTituloNaoAberto());
    return TLiquidacaoDocumento::NaoAberto;
  }
  // A partly settled receivable that already holds this very payment from a
  // return (the same file run again after some of its titles were left):
  // taken as done, never posted twice.
  if (d.Situacao == QLatin1String("3")) {
    static const QString sql =
      QStringLiteral("SELECT COUNT(*) FROM MOVIREC") + kPrOnde +
      QStringLiteral(" AND TIPOMOV = '05' AND SIST_MANU = 'B' AND COALESCE(ESTORNADO, 'N') <> 'S' AND DT_MOVIMENTO = "
                     ":DtMovimento AND ABS(COALESCE(VALORMOV, 0) - :ValorMov) < 0.005");
    TConsulta& q = comando(sql);
    d.vincula(q);
    // The same date rule and the same amount as in the insert further down. If one of them
    // changes, the other must follow, or a partial payment would be posted again when the file is
    // run twice.
    q.ParamByName(QStringLiteral("DtMovimento"))
      .setAsDateTime(prData(dataDaLiquidacao()).startOfDay());
    q.ParamByName(QStringLiteral("ValorMov")).setAsFloat(t.VlrPago);
    q.Open();
    if (q.Fields(0).AsInteger() > 0) return TLiquidacaoDocumento::JaLiquidado;
  }
  // 6. Open balance. Only what was paid settles the receivable in full: a
  // payment below the open balance is a partial settlement whatever discount
  // the bank reports, and keeps the discount out of the receivable. A full
  // settlement takes the bank's discount and rebate, never more than what is
  // open, so that paid and discount together never pass the face value; what
  // was paid beyond the rest is the surcharge.
  const double aberto = prR2(d.ValorDocto - d.ValorDesc - d.ValorPago - d.ValorDevol);
  // With a face value of 1000, 200 paid and 50 returned before, 750 is open, and a payment of 750
  // or more settles in full.
  const double pago = prR2(t.VlrPago);
  // `soPagoQuita`: settled in full only when what was paid covers what is
  // open; the discount is listed, never deducted.
  const double abatimentos =
    soPagoQuita ? 0.0
                    : std::max(0.0, std::min(prR2(t.VlrDesconto + t.VlrAbatimento), std::max(0.0, aberto)));
  // Open 100, paid 103 and no discount: 100 is due and the surcharge is 3. Open 100, paid 100 and
  // a reported discount of 5: 95 is due and the surcharge is 5. Open 100 and paid 90 with a
  // discount of 10 is partial: 10 stays open and no surcharge is taken.
  const double devido = prR2(aberto - abatimentos);
  const bool total = pago >= aberto;
  m_vlrAcrescimo = total ? prR2(pago - devido) : 0;
  // Nothing paid (or less than nothing) settles nothing, unless nothing is open.
  if (!std::isfinite(pago) || pago < 0 || (pago == 0 && !total)) {
    listaNaoProcessado(QStringLiteral("Valor pago não informado pelo banco; título não liquidado."));
    return TLiquidacaoDocumento::SemValor;
  }

  // 7. The cost split, when required, must carry what was paid.
  if (!confereRateio(t.VlrPago)) return TLiquidacaoDocumento::SemRateio;

  // 8-9.
  m_numOrd = TNumeracaoMovimento::FProximoNumOrd(m_conexao);
  // Twenty characters of the name go into the history texts of the cash and bank rows.
  m_nomeClienteHist = nomeCliente(d.CodCliente, 20, QStringLiteral("Não Encontrado."));

  // 10-12. The receivable, guarded by what was read.
  {
    // Only while it is as read (situation and amounts) and not settled by
    // a movement in force; a receivable another workstation changed
    // meanwhile (or holds) is left to it, and the title is listed.
    static const QString sql =
      QStringLiteral("UPDATE DOCUREC SET SITUACAO = :Situacao, VALORPAGO = :ValorPago, VALORDESC = :ValorDesc, "
                     "NOSSONUMERO = :NossoNumero, STATUS_BOLETO = CASE WHEN STATUS_BOLETO = 1 THEN 2 ELSE "
                     "STATUS_BOLETO END") +
      kPrOnde +
      QStringLiteral(" AND SITUACAO = :SituacaoLida AND ABS(COALESCE(VALORPAGO, 0) - :PagoLido) < 0.005 AND "
                     "ABS(COALESCE(VALORDESC, 0) - :DescLido) < 0.005 AND NOT EXISTS (SELECT 1 FROM MOVIREC M WHERE "
                     "M.CODEMPRESA = DOCUREC.CODEMPRESA AND M.CODCLIENTE = DOCUREC.CODCLIENTE AND M.TIPODOCTO = "
                     "DOCUREC.TIPODOCTO AND M.CODDOCTO = DOCUREC.CODDOCTO AND M.TIPOMOV = '04' AND "
                     "COALESCE(M.ESTORNADO, 'N') <> 'S')");
    TConsulta& q = comando(sql);
    d.vincula(q);
    q.ParamByName(QStringLiteral("SituacaoLida")).setAsString(d.Situacao);
    // The amounts as read are bound as part of the condition and compared within half a cent,
    // since a double rarely equals the stored value exactly.
    q.ParamByName(QStringLiteral("PagoLido")).setAsFloat(d.ValorPago);
    q.ParamByName(QStringLiteral("DescLido")).setAsFloat(d.ValorDesc);
    q.ParamByName(QStringLiteral("Situacao")).setAsString(total ? QStringLiteral("2") : QStringLiteral("3"));
    // The surcharge is left out. With 100 open and 103 paid the receivable gets 100, while the
    // movement below records 103 with 3 as JUROSMULTA.
    q.ParamByName(QStringLiteral("ValorPago")).setAsFloat(FArredonda(d.ValorPago + pago - m_vlrAcrescimo, 4));
    q.ParamByName(QStringLiteral("ValorDesc")).setAsFloat(FArredonda(d.ValorDesc + (total ? abatimentos : 0), 4));
    // Written even when the match went by document, so the next return finds the receivable by the
    // bank's number.
    q.ParamByName(QStringLiteral("NossoNumero")).setAsString(t.NossoNumero.trimmed());
    // A row held by another workstation raises here: liquidaDocumento runs
    // the title again.
    q.ExecSQL();
    // No error but no row either: the situation or an amount is no longer what was read, or a
    // movement in force already exists.
    if (q.RowsAffected() == 0) return alteradoPorOutraEstacao(d);
  }
  if (listaLiquidados) {
    TLinhaOcorrenciaRetorno l;
    l.CodEmpresa = d.CodEmpresa;
    l.Documento = d.CodDocto.left(15).trimmed();
    l.NossoNumero = t.NossoNumero;
    l.Nome = nomeCliente(d.CodCliente, 47, kPrClienteNaoLocalizado);
    l.Dt_Vencimento = prTexto(d.Vencimento);
    // With `soPagoQuita` the row shows the occurrence date and, as net value, the balance that was
    // open.
    l.Dt_Ocorrencia = !soPagoQuita && m_dm1.UsarDtCredLiq == 1 ? t.DtCredito : t.DtOcorrencia;
    l.ValorPago = t.VlrPago;
    l.ValorLiquido = soPagoQuita ? aberto : t.VlrLiquido;
    l.Desconto = t.VlrDesconto + t.VlrAbatimento;
    l.Acrescimos = m_vlrAcrescimo;
    m_tabelas.Liquidados.append(l);
  }

  // 13. Cash.
  const QString historico = QStringLiteral("Receb. doc. ") + d.CodDocto + QLatin1Char(' ') + m_nomeClienteHist;
  // Cleared so that a title without a cash posting does not record the cash number of the previous
  // one.
  m_numOrd2.clear();
  // Before the movement, because MOVIREC stores the number that the cash posting gives in
  // m_numOrd2. A zero payment, possible when nothing was open, makes no cash.
  if (m_dm1.GeraCaixaDeLiquidacoes && pago > 0) geraCaixa(historico);

  // 14. Integration and audit of the receivable.
  static const QString sqlDocuRec = QStringLiteral("SELECT * FROM DOCUREC") + kPrOnde;
  static const QString sqlMoviRec = QStringLiteral("SELECT * FROM MOVIREC") + kPrOnde + QStringLiteral(" AND NUMORD = :NumOrd");
  integracao(QStringLiteral("DocuRec"), d.CodEmpresa + ';' + d.CodCliente + ';' + d.CodDocto + ';', sqlDocuRec,
             d.chave());
  // The integration and audit rows are on the run's connection and follow the update, so the copy
  // shows the new situation.
  auditoria(QStringLiteral("DocuRec"), d.CodEmpresa + d.CodCliente + d.TipoDocto + d.CodDocto, QStringLiteral("L"));

  // 15-17. The movement, stamped with its own closing row's sequence, which
  // its insert draws (G_ENCELIQ) and gives back.
  m_historicoBanco = historico;
  // "04" is a full settlement and "05" a partial one. The searches for movements in force and for
  // a repeated payment depend on these codes.
  const QString tipoMov = total ? QStringLiteral("04") : QStringLiteral("05");
  int sequencia = 0;
  const QDate dtMov = prData(dataDaLiquidacao());
  {
    static const QString sql = QStringLiteral(
      "INSERT INTO MOVIREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, NUMORD, NUMORD2, CONTACXA, TIPOMOV, "
      "DT_MOVIMENTO, DT_VENCIMENTO, VALORMOV, VALORDESC, JUROSMULTA, CODOPER, SIST_MANU, CODBANCOPGTO, CODAGENPGTO, "
      "CONTAPGTO, CODFORMAPGTO, USUARIO, DATAHORA, ESTORNADO, SEQUENCIAENCELIQ) VALUES (:CodEmpresa, :TipoDocto, "
      ":CodDocto, :CodCliente, :NumOrd, :NumOrd2, :ContaCxa, :TipoMov, :DtMovimento, :DtVencimento, :ValorMov, "
      ":ValorDesc, :JurosMulta, :CodOper, 'B', :CodBanco, :CodAgen, :Conta, :CodForma, :Usuario, :DataHora, 'N', "
      "GEN_ID(G_ENCELIQ, 1)) RETURNING SEQUENCIAENCELIQ");
    TConsulta& q = comando(sql);
    d.vincula(q);
    q.ParamByName(QStringLiteral("NumOrd")).setAsString(m_numOrd);
    q.ParamByName(QStringLiteral("NumOrd2")).setAsString(m_numOrd2);
    q.ParamByName(QStringLiteral("ContaCxa")).setAsString(d.ContaCxa);
    q.ParamByName(QStringLiteral("TipoMov")).setAsString(tipoMov);
    q.ParamByName(QStringLiteral("DtMovimento")).setAsDateTime(dtMov.startOfDay());
    q.ParamByName(QStringLiteral("DtVencimento")).setAsDateTime(d.Vencimento.startOfDay());
    // The whole amount paid, surcharge included. The repeated-payment query above compares with
    // this column.
    q.ParamByName(QStringLiteral("ValorMov")).setAsFloat(t.VlrPago);
    q.ParamByName(QStringLiteral("ValorDesc")).setAsFloat(total ? abatimentos : 0);
    q.ParamByName(QStringLiteral("JurosMulta")).setAsFloat(m_vlrAcrescimo);
    q.ParamByName(QStringLiteral("CodOper")).setAsString(m_dm1.OpLiqDocRec);
    q.ParamByName(QStringLiteral("CodBanco")).setAsString(t.CodBancoArquivo);
    q.ParamByName(QStringLiteral("CodAgen")).setAsString(t.AgenciaConta);
    q.ParamByName(QStringLiteral("Conta")).setAsString(t.NumeroConta);
    q.ParamByName(QStringLiteral("CodForma"))
      .setAsString(t.PagoEmCartorio ? m_dm1.FormaPgtoCartorio : m_dm1.FormaPgtoCobBan);
    q.ParamByName(QStringLiteral("Usuario")).setAsString(m_inicio.Usuario.left(10));
    // The day is the movement date of the run and only the time comes from the clock.
    q.ParamByName(QStringLiteral("DataHora"))
      .setAsString(prCarimbo(m_inicio.DataMovimento, QTime::currentTime()));
    // Opened and not just executed, because RETURNING gives back a row with the sequence drawn.
    // The same number goes to the closing row and to the accounting, which ties the three
    // together.
    q.Open();
    sequencia = q.Fields(0).AsInteger();
    q.Close();
  }
  {
    TEnceLiq e;
    e.CodEmpresa = d.CodEmpresa;
    e.CodPessoa = d.CodCliente;
    e.TipoDocto = d.TipoDocto;
    e.Documento = d.CodDocto;
    e.TelaLiq = QStringLiteral("6");
    e.DataLiq = prData(t.DtMovimento);
    e.VlrDeposito = t.VlrPago;
    e.NumOrd = m_numOrd;
    e.NumOrd2 = m_numOrd2;
    // The number that the insert has just drawn; the movement and its closing row must carry the
    // same one.
    e.Sequencia = sequencia;
    PGravaEnceLiq(dedicada(QStringLiteral("ENCELIQ")), e);
  }
  // 18.
  const std::shared_ptr<TConsulta> moviRecLido = integracao(QStringLiteral("MoviRec"),
             d.CodEmpresa + ';' + d.TipoDocto + ';' + d.CodDocto + ';' + d.CodCliente + ';' + tipoMov + ';' + m_numOrd + ';',
             sqlMoviRec, d.chave() + QList<QPair<QString, QString>>{{"NumOrd", m_numOrd}});
  auditoria(QStringLiteral("MoviRec"), d.CodEmpresa + d.TipoDocto + d.CodDocto + d.CodCliente + tipoMov,
            QStringLiteral("L"));

  // 19. The bank.
  if (m_dm1.GeraBancoLiquidacao && pago > 0 && carteiraConsideraRec(d.CodCart)) geraMoviBanTitulo();

  // 20. The accounting, on the run's transaction.
  if (m_dm1.GeraCtb) {
    // The entry is dated by the movement, while the period is judged by the date of the run.
    TMovimentoContabilReceber m;
    m.CodEmpresa = d.CodEmpresa;
    // By the rules of the logged branch, whichever branch the receivable is
    // of (an account serving every branch settles them all).
    m.CodEmpresaRegras = m_inicio.CodEmpresa;
    m.TipoDocto = d.TipoDocto;
    m.CodDocto = d.CodDocto;
    m.CodCliente = d.CodCliente;
    m.TipoMov = tipoMov;
    m.NumOrd = m_numOrd;
    m.CodOper = m_dm1.OpLiqDocRec;
    m.SequenciaEnceLiq = sequencia;
    m.DtMovimento = dtMov;
    m.DataPeriodo = m_inicio.DataMovimento;
    m.PrefixoHistorico = QStringLiteral("ARQ. RETORNO: ");
    // Null when the integration is off, since no row was read in that case.
    m.MoviRecLido = moviRecLido;
    m.MsgPeriodo = QString::fromUtf8("Data de Emissão fora do período de lançamentos.\rNão será realizada a "
                                     "integração contábil dessa liquidação.");
    m.MsgFormula = QString::fromUtf8("Não irá realizar integração contábil para este documento.\rMotivo: não "
                                     "conseguiu calcular o valor do lançamento contábil (%1).\rFavor verificar a "
                                     "validade dessa fórmula no cadastro de tipo de operações.");
    m.MsgContas = QString::fromUtf8("Não irá gerar lançamentos na contabilidade porque a conta contábil de "
                                    "\rcrédito ou de débito não foi encontrada.");
    // A rule that cannot be posted is reported and the return goes on.
    m.HistoricoMantemMarcador = true;
    FGerarContabilReceber(m_conexao, m, m_inicio.Usuario, m_inicio.DataMovimento, {}, m_cacheContabil.get());
  }
  return TLiquidacaoDocumento::Liquidado;
}

void TProcessaRetornoBO::gravaOcorrencia(const QString& empresa, const QString& documento, const QString& tipo,
                                         const QString& motivo, double acrescimos, double desconto, double liquido,
                                         double pago, const QString& dtOcorrencia, const QString& dtVencimento,
                                         const QString& cliente, const QString& nossoNumero)
{
  TLinhaOcorrenciaRetorno l;
  l.CodEmpresa = empresa;
  l.Documento = documento;
  l.TipoOcorre = tipo;
  l.Motivo = motivo;
  l.Acrescimos = acrescimos;
  l.Desconto = desconto;
  l.ValorLiquido = liquido;
  l.ValorPago = pago;
  l.Dt_Ocorrencia = dtOcorrencia;
  l.Dt_Vencimento = dtVencimento;
  l.NossoNumero = nossoNumero;
  // An unknown or blank client gets the "not located" text, so the occurrence is listed in either
  // case.
  l.Nome = nomeCliente(cliente, 47, kPrClienteNaoLocalizado);
  m_tabelas.GravaOcorrencias.append(l);
}

void TProcessaRetornoBO::geraCaixa(const QString& historico)
{
  const TTituloRetorno& t = m_titulo;
  const TDocumento& d = *m_doc;
  // Without a cash account the settlement goes on, but no cash is written. The occurrence of type
  // "9" lists the amount, so that it can be entered by hand, and m_numOrd2 stays empty.
  if (d.ContaCxa.trimmed().isEmpty()) {
    gravaOcorrencia(d.CodEmpresa, d.CodDocto, QStringLiteral("9"),
                    QStringLiteral("Conta caixa em branco; Emp: ") + d.CodEmpresa + QStringLiteral(" Data:") +
                      t.DtMovimento + QStringLiteral(" Valor:") + prMoeda(t.VlrPago) + QStringLiteral(" Historico:") +
                      historico,
                    0, 0, 0, t.VlrPago, t.DtOcorrencia, t.DtVencimento, d.CodCliente, t.NossoNumero);
    return;
  }
  TCaixaLiquidacaoReceber c;
  c.CodEmpresa = d.CodEmpresa;
  // The movement date of the run stands in for a date that the file does not give.
  c.Data = t.DtMovimento.trimmed().isEmpty() ? dataMovimentoTexto() : t.DtMovimento;
  // As the cash book's own form: a movement must be later than the start of
  // the logged branch's balance, or the run ends and is rolled back.
  {
    const std::optional<QDate>& inicio =
      prLidoUmaVez(m_conferenciasCaixa->saldosIniciais, EmpresaAtual, [&]() -> std::optional<QDate> {
        // Read once per run for the logged branch, and a missing opening balance is remembered as
        // an empty optional.
        TConsulta q(m_conexao);
        q.setSQL(QStringLiteral("SELECT DATASALDO FROM SALDOST WHERE CODEMPRESA = :CodEmpresa AND SALDOINICIAL = 'S'"));
        q.ParamByName(QStringLiteral("CodEmpresa")).setAsString(EmpresaAtual);
        q.Open();
        if (q.IsEmpty()) return std::nullopt;
        return q.Fields(0).AsDateTime().date();
      });
    // The date must be strictly later: a movement on the opening day itself is refused. Without an
    // opening balance it is refused too, and the message then has empty parentheses.
    if (!inicio || prData(c.Data) <= *inicio)
      throw EErro(QStringLiteral("A data do lançamento do caixa deve ser maior que a data de inicio do saldo da "
                                 "filial (") +
                  (inicio ? prTexto(*inicio) : QString()) + QStringLiteral(")."));
  }
  c.ContaCxa = d.ContaCxa;
  c.ContaCxJuros = m_dm1.ContaCxJurosLiq;
  // For these titles the interest is the surcharge computed from the open balance; for the others
  // it is the interest that the file states.
  c.Juros = t.LiquidacaoCnab400 ? m_vlrAcrescimo : t.VlrJuros;
  c.Pago = t.VlrPago;
  c.Historico = historico;
  c.NumOrd = m_numOrd;
  double total = 0;
  m_numOrd2 =
    PGravaCaixaLiquidacaoReceber(m_conexao, c, m_conferenciasCaixa.get(), &dedicada(QStringLiteral("MOVIMEN")), &total);
  // Summed by branch and day for movimentaSaldosCaixa. Without the deferral it must not be summed,
  // because the balance would then move twice.
  if (m_saldoCaixaAoFim) m_saldosCaixa[{c.CodEmpresa.trimmed(), prData(c.Data)}] += total;
}

bool TProcessaRetornoBO::carteiraConsideraRec(const QString& codCart)
{
  const QString codigo = codCart.trimmed();
  // Read once for each wallet. Only "N" keeps a wallet out of the bank credits.
  return prLidoUmaVez(m_carteiras, codigo, [&] {
    TConsulta q(m_conexao);
    q.setSQL(QStringLiteral("SELECT CONSIDERAREC FROM CARTEIR WHERE CODCART = :CodCart"));
    q.ParamByName(QStringLiteral("CodCart")).setAsString(codigo);
    q.Open();
    return lqCampo(q, "CONSIDERAREC") != QLatin1String("N");
  });
}

QString TProcessaRetornoBO::dataDaLiquidacao() const
{
  const TTituloRetorno& t = m_titulo;
  // The credit date applies only when the setting asks for it and the title is not marked
  // LiquidacaoCnab400. The repeated-payment check and the insert of the movement both take their
  // date from here.
  return m_dm1.UsarDtCredLiq == 1 && !t.LiquidacaoCnab400 ? t.DtCredito : t.DtMovimento;
}

void TProcessaRetornoBO::geraMoviBanTitulo()
{
  const TTituloRetorno& t = m_titulo;
  QString data = t.DtMovimento;
  // Unlike dataDaLiquidacao, a blank credit date is tested here and the movement date stays.
  if (m_dm1.UsarDtCredLiq == 1 && !t.LiquidacaoCnab400 && !t.DtCredito.trimmed().isEmpty()) data = t.DtCredito;
  // With this setting the credits of one account are joined into a single row, which is written
  // later.
  if (m_dm1.GeraUmMoviBan == 1) {
    acumulaMoviBan(data);
    return;
  }
  TMovimentoBanco b = creditoDoTitulo(data);
  b.dataHora = prAgora();
  gravaMoviBan(b);
}

// The bank credit of the title just settled, on the file's account.
TMovimentoBanco TProcessaRetornoBO::creditoDoTitulo(const QString& data) const
{
  // Uses m_numOrd and m_historicoBanco, so it is valid only after the settlement has set both for
  // this title. The time stamp is left to the caller, who sets it when the row is written.
  const TTituloRetorno& t = m_titulo;
  TMovimentoBanco b;
  b.codEmpresa = t.EmpresaConta;
  b.codBanco = t.CodBancoArquivo;
  b.codAgen = t.AgenciaConta;
  b.conta = t.NumeroConta;
  b.dataMov = data;
  b.numOrd = m_numOrd;
  b.tipoLanc = m_dm1.TipoLanRec;
  b.numDoc = QStringLiteral("S/N");
  b.dc = QStringLiteral("C");
  b.valorMov = t.VlrPago;
  b.conciliado = m_dm1.GeraBancoConciliado;
  b.lancAvulso = QStringLiteral("N");
  b.codMoeda = QStringLiteral("01");
  b.historico = m_historicoBanco;
  b.rotinaDeOrigem = m_inicio.Rotina;
  return b;
}

void TProcessaRetornoBO::gravaMoviBan(const TMovimentoBanco& b)
{
  // The single way into MOVIBAN for title credits, joined credits and tariff debits, so each
  // insert has its audit row.
  PInsereMoviBan(dedicada(QStringLiteral("MOVIBAN")), b);
  auditoria(QStringLiteral("MoviBan"), b.codEmpresa + b.codBanco + b.codAgen + b.conta + b.dataMov + b.numOrd,
            QStringLiteral("I"));
}

void TProcessaRetornoBO::acumulaMoviBan(const QString& data)
{
  const TTituloRetorno& t = m_titulo;
  // The four parts of the account decide whether the title joins the pending credit; the date is
  // not compared. 100.00 pending plus a title of 50.00 gives 150.00 in one row.
  if (m_pendente && m_pendente->mov.codEmpresa == t.EmpresaConta && m_pendente->mov.codBanco == t.CodBancoArquivo &&
      m_pendente->mov.codAgen == t.AgenciaConta && m_pendente->mov.conta == t.NumeroConta) {
    m_pendente->mov.valorMov = prR2(m_pendente->mov.valorMov + t.VlrPago);
    // The history names one client only while the titles share it; the first different one
    // replaces it with the general text.
    if (m_pendente->mov.historico != m_historicoBanco) m_pendente->mov.historico = QStringLiteral("VÁRIOS CLIENTES");
    return;
  }
  // Another account begins, so the credit of the previous one is written before its place is
  // taken.
  PGravaMoviBanPendente();
  m_pendente = std::make_unique<TMoviBanPendente>();
  TMovimentoBanco& b = m_pendente->mov;
  // The values of a title's own credit (no accounting account, no origin
  // document), on the first title's number.
  b = creditoDoTitulo(t.DataLiquidacao.isEmpty() ? data : t.DataLiquidacao);
}

void TProcessaRetornoBO::PGravaMoviBanPendente()
{
  // Called at each change of account and at the end of the run, where there may be nothing
  // pending.
  if (!m_pendente) return;
  TMovimentoBanco b = m_pendente->mov;
  if (m_dm1.UsarDtCredLiq == 1 && !m_titulo.DtCredito.trimmed().isEmpty()) b.dataMov = m_titulo.DtCredito;
  b.dataHora = prAgora();
  gravaMoviBan(b);
  m_pendente.reset();
}

// ---------------------------------------------------------------------------
// Other occurrences

void TProcessaRetornoBO::PTituloConfirmado(const QString& codCarteira)
{
  const TTituloRetorno& t = m_titulo;
  // A confirmation stores the bank's number in the receivable, which is what lets later returns
  // match by it. The wallet changes only when one is given.
  if (FLocalizaTitulo()) {
    const TDocumento& d = *m_doc;
    TConsulta q(m_conexao);
    q.setSQL(QStringLiteral("UPDATE DOCUREC SET NOSSONUMERO = :NossoNumero") +
             (codCarteira.trimmed().isEmpty() ? QString() : QStringLiteral(", CODCART = :CodCart")) +
             kPrOnde);
    q.ParamByName(QStringLiteral("NossoNumero")).setAsString(t.NossoNumero.trimmed());
    // Bound under the same test that put the column in the text; the two conditions must stay
    // alike.
    if (!codCarteira.trimmed().isEmpty()) q.ParamByName(QStringLiteral("CodCart")).setAsString(codCarteira.trimmed());
    d.vincula(q);
    q.ExecSQL();
    return;
  }
  TLinhaOcorrenciaRetorno l;
  l.CodEmpresa = QStringLiteral("  ");
  l.Documento = t.SeuNumero;
  l.NossoNumero = t.NossoNumero;
  // The message goes in the name column, because the client is not known without a match.
  l.Nome = QStringLiteral("NOSSO NÚMERO NÃO FOI GRAVADO NO TÍTULO");
  l.Dt_Vencimento = t.DtVencimento;
  l.Dt_Ocorrencia = t.DtOcorrencia;
  l.ValorPago = t.VlrPago;
  l.ValorLiquido = t.VlrLiquido;
  l.Desconto = t.VlrDesconto + t.VlrAbatimento;
  l.Acrescimos = t.VlrJuros;
  m_tabelas.NaoProcessados.append(l);
}

// A rejected or e-mail title: the matched receivable, or the number as sent
// to the bank.
TLinhaRejeicaoRetorno TProcessaRetornoBO::linhaRejeicao()
{
  // Listing only: apart from the keys that the search leaves in m_titulo, nothing is changed.
  TLinhaRejeicaoRetorno l;
  if (FLocalizaTitulo()) {
    l.CodEmpresa = m_inicio.CodEmpresa;
    l.CodCliente = m_doc->CodCliente;
    l.TipoDocto = m_doc->TipoDocto;
    l.Documento = m_doc->CodDocto;
  } else {
    l.Documento = FDocumentoBanco(m_titulo.SeuNumero);
  }
  l.NossoNumero = m_titulo.NossoNumero;
  return l;
}

void TProcessaRetornoBO::PTituloRejeitado()
{
  const TTituloRetorno& t = m_titulo;
  TLinhaRejeicaoRetorno l = linhaRejeicao();
  // Only the first two-character reason is used: "0348" is looked up as "03".
  const QString motivo = t.Motivos.left(2);
  l.Motivo = MsgRejeicao ? MsgRejeicao(motivo, m_inicio.CodBanco) : FMsgRejeicaoPadrao();
  m_tabelas.Rejeitados.append(l);
}

// The row of a title sent to a notary or protested; true when it matched.
bool TProcessaRetornoBO::linhaCartorio(QList<TLinhaCartorioRetorno>& tabela)
{
  TLinhaCartorioRetorno l;
  l.NossoNumero = m_titulo.NossoNumero;
  const bool achou = FLocalizaTitulo();
  if (achou) {
    l.CodEmpresa = m_doc->CodEmpresa;
    l.Documento = m_doc->CodDocto;
    // The client's name is shown in the Motivo column of this list.
    l.Motivo = nomeCliente(m_doc->CodCliente, 47, kPrSemCliente);
  } else {
    l.Documento = FDocumentoBanco(m_titulo.SeuNumero);
    l.Motivo = kPrSemCliente;
  }
  tabela.append(l);
  return achou;
}

// The notary occurrence is only listed; the situation of the receivable changes when the protest
// itself comes.
void TProcessaRetornoBO::PTituloCartorio() { linhaCartorio(m_tabelas.Cartorios); }

void TProcessaRetornoBO::PTituloProtestado()
{
  if (!linhaCartorio(m_tabelas.Protestos)) return;
  // last() is the row that linhaCartorio has just appended; its text is replaced when the
  // receivable could not be changed.
  if (!protestaDocumento()) m_tabelas.Protestos.last().Motivo = FMsgAlteradoOutraEstacao();
}

bool TProcessaRetornoBO::PProtestaDocumento()
{
  // For a caller that has set the keys itself. Only an open receivable can go to protest.
  if (!FCarregaDocumentoTitulo() || m_doc->Situacao != QLatin1String("1")) return false;
  return protestaDocumento();
}

// The matched open receivable goes to protest: its situation, movement "03",
// integration and audit rows. False when another workstation changed it.
bool TProcessaRetornoBO::protestaDocumento()
{
  const TDocumento d = *m_doc;
  const QString& onde = kPrOnde;
  {
    TConsulta q(m_conexao);
    q.setSQL(QStringLiteral("UPDATE DOCUREC SET SITUACAO = '5'") + onde + QStringLiteral(" AND SITUACAO = '1'"));
    d.vincula(q);
    // The condition on situation "1" makes a second protest change no row, so no second movement
    // is written. It fails before anything else is posted.
    if (!atualizaGuardado(q)) return false;
  }
  const QList<QPair<QString, QString>> chave = d.chave();
  integracao(QStringLiteral("DocuRec"), d.CodEmpresa + ';' + d.CodCliente + ';' + d.CodDocto + ';',
             QStringLiteral("SELECT * FROM DOCUREC") + onde, chave);
  auditoria(QStringLiteral("DocuRec"), d.CodEmpresa + d.CodCliente + d.TipoDocto + d.CodDocto, QStringLiteral("R"));

  m_numOrd = TNumeracaoMovimento::FProximoNumOrd(m_conexao);
  {
    TConsulta q(m_conexao);
    q.setSQL(QStringLiteral(
      "INSERT INTO MOVIREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, NUMORD, TIPOMOV, VALORMOV, VALORDESC, "
      "JUROSMULTA, DT_MOVIMENTO, DT_VENCIMENTO, DATAHORA, USUARIO, SIST_MANU) VALUES (:CodEmpresa, :TipoDocto, "
      ":CodDocto, :CodCliente, :NumOrd, '03', 0, 0, 0, :DtMovimento, :DtVencimento, :DataHora, :Usuario, 'B')"));
    for (const auto& p : chave) q.ParamByName(p.first).setAsString(p.second);
    q.ParamByName(QStringLiteral("NumOrd")).setAsString(m_numOrd);
    const QDate dtMov = prData(m_titulo.DtMovimento);
    q.ParamByName(QStringLiteral("DtMovimento"))
      .setAsDateTime((dtMov.isValid() ? dtMov : m_inicio.DataMovimento).startOfDay());
    q.ParamByName(QStringLiteral("DtVencimento")).setAsDateTime(d.Vencimento.startOfDay());
    q.ParamByName(QStringLiteral("DataHora"))
      .setAsString(prCarimbo(m_inicio.DataMovimento, QTime::currentTime()));
    q.ParamByName(QStringLiteral("Usuario")).setAsString(m_inicio.Usuario.left(10));
    // The movement carries no amounts, since a protest changes the situation and not the balance.
    q.ExecSQL();
  }
  // The key of the integration row has no ";" after its last part.
  integracao(QStringLiteral("MoviRec"),
             d.CodEmpresa + ';' + d.TipoDocto + ';' + d.CodDocto + ';' + d.CodCliente + ';' + QStringLiteral("03;") + m_numOrd,
             QStringLiteral("SELECT * FROM MOVIREC") + onde + QStringLiteral(" AND NUMORD = :NumOrd"),
             chave + QList<QPair<QString, QString>>{{"NumOrd", m_numOrd}});
  auditoria(QStringLiteral("MoviRec"), d.CodEmpresa + d.TipoDocto + d.CodDocto + d.CodCliente + QStringLiteral("03"),
            QStringLiteral("R"));
  return true;
}

void TProcessaRetornoBO::PTituloBaixado()
{
  TLinhaTransferidoRetorno l;
  l.NossoNumero = m_titulo.NossoNumero;
  if (FLocalizaTitulo()) {
    // The receivable is taken away from the bank: its number is emptied and bank and wallet get
    // "9999" and "999". A later return can then no longer find it by the number.
    const TDocumento d = *m_doc;
    l.CodEmpresa = m_titulo.EmpresaDoc;
    l.Documento = m_titulo.CodDoctoDoc;
    l.Nome = FNomeClienteTitulo().left(47);
    l.Tipo = 1;
    l.Motivo = QStringLiteral("Títulos transferido de carteira, documento baixado pelo banco.");
    TConsulta q(m_conexao);
    q.setSQL(QStringLiteral("UPDATE DOCUREC SET STATUS_BOLETO = CASE WHEN STATUS_BOLETO = 1 THEN 0 ELSE STATUS_BOLETO "
                            "END, CODBANCO = '9999', CODCART = '999', "
                            "NOSSONUMERO = ''") +
             kPrOnde + QStringLiteral(" AND SITUACAO = '1'"));
    d.vincula(q);
    // The receivable stopped being open, or is held elsewhere. The row is then listed as type 0,
    // together with the titles not found.
    if (!atualizaGuardado(q)) {
      l.Tipo = 0;
      l.Motivo = FMsgAlteradoOutraEstacao();
    }
  } else {
    l.CodEmpresa = m_titulo.EmpresaDoc;
    l.Documento = m_titulo.CodDoctoDoc;
    l.Nome = FNomeClienteTitulo().left(47);
    l.Tipo = 0;
    l.Motivo = QStringLiteral("Título não localizado ou já baixado na base");
  }
  m_tabelas.kbmTransferidos.append(l);
  // Sorted by type.
  std::stable_sort(m_tabelas.kbmTransferidos.begin(), m_tabelas.kbmTransferidos.end(),
                   [](const TLinhaTransferidoRetorno& a, const TLinhaTransferidoRetorno& b) { return a.Tipo < b.Tipo; });
}

void TProcessaRetornoBO::PTituloEmailNaoBaixado()
{
  TLinhaRejeicaoRetorno l = linhaRejeicao();
  // Only the list receives this title; the receivable is left as it is.
  l.Motivo = QStringLiteral("Título em cobrança por email não baixado pelo cliente em até 5 dias");
  m_tabelas.RetEmail.append(l);
}

void TProcessaRetornoBO::PMarcaContaUnica(const QString& codBanco, const QString& agencia, const QString& contaOuConvenio)
{
  TConsulta q(m_conexao);
  q.setSQL(QStringLiteral("UPDATE PARAMREM SET USACONTAUNICA = 'S' WHERE CODEMPRESA = :CodEmpresa AND CODBANCO = "
                          ":CodBanco AND AGENCIA = :Agencia AND (NOCONVENIO = :Conta OR CONTA = :Conta)"));
  q.ParamByName(QStringLiteral("CodEmpresa")).setAsString(m_inicio.CodEmpresa);
  q.ParamByName(QStringLiteral("CodBanco")).setAsString(codBanco);
  q.ParamByName(QStringLiteral("Agencia")).setAsString(agencia);
  q.ParamByName(QStringLiteral("Conta")).setAsString(contaOuConvenio);
  q.ExecSQL();
}

// ---------------------------------------------------------------------------
// Tariffs

void TProcessaRetornoBO::PTarifaTitulo()
{
  // A title without a tariff adds no line.
  if (m_titulo.VlrTarifa == 0) return;
  PRegistraTarifa(FTipoTarifaConfigurado(m_titulo.CodOcorrencia, m_titulo.Motivos));
}

namespace {
QString prMotivo(const QString& motivos)
{
  const QString m = motivos.left(2);
  // A blank motive is looked up as "00", so the configuration row with that code serves the
  // tariffs that come without one.
  return m.trimmed().isEmpty() ? QStringLiteral("00") : m;
}
} // namespace

struct TProcessaRetornoBO::TTarifaConfigurada {
  // Separates "no configuration" from a configuration whose texts are blank.
  bool existe = false;
  QString CodTipoLan, Descricao, DescMotivo;
};

const TProcessaRetornoBO::TTarifaConfigurada& TProcessaRetornoBO::tarifaConfigurada(const QString& ocorrencia,
                                                                                     const QString& motivos)
{
  const QString codRetBan = ocorrencia.trimmed(), codMotivo = prMotivo(motivos);
  // The separator keeps the two codes from running together, so that two different pairs cannot
  // give the same key.
  const QString chave = codRetBan + QLatin1Char('\x1f') + codMotivo;
  // The cache holds shared pointers, so the object behind the reference stays in place when the
  // hash grows. It lasts until the next run clears the cache.
  return *prLidoUmaVez(m_tarifas, chave, [&] {
    auto r = std::make_shared<TTarifaConfigurada>();
    TConsulta q(m_conexao);
    q.setSQL(QStringLiteral("SELECT CODTIPOLAN, DESCRICAO, DESCMOTIVO FROM CONFRETBANCOMTARIFA WHERE CODBANCO = "
                            ":CodBanco AND CODRETBAN = :CodRetBan AND CODMOTIVO = :CodMotivo"));
    q.ParamByName(QStringLiteral("CodBanco")).setAsString(m_inicio.CodBanco);
    q.ParamByName(QStringLiteral("CodRetBan")).setAsString(codRetBan);
    q.ParamByName(QStringLiteral("CodMotivo")).setAsString(codMotivo);
    q.Open();
    r->existe = !q.IsEmpty();
    r->CodTipoLan = lqCampo(q, "CODTIPOLAN");
    r->Descricao = lqCampo(q, "DESCRICAO");
    r->DescMotivo = lqCampo(q, "DESCMOTIVO");
    return r;
  });
}

bool TProcessaRetornoBO::FTipoTarifaConfigurado(const QString& ocorrencia, const QString& motivos)
{
  return tarifaConfigurada(ocorrencia, motivos).existe;
}

bool TProcessaRetornoBO::FDespesaJaGravada(const TLinhaTarifaRetorno& r)
{
  const QDate data = prData(r.Data);
  // Without a usable date the expense cannot be compared and counts as not recorded.
  if (r.Data.trimmed().isEmpty() || r.Data.trimmed() == QLatin1String("00/00/0000") || !data.isValid()) return false;
  TConsulta& q = comando(QStringLiteral("SELECT COUNT(*) FROM DESPESASDECOBRANCA WHERE CODEMPRESA = :CodEmpresa AND "
                                        "CODDOCTO = :CodDocto AND TIPODOCTO = :TipoDocto AND CODCLIENTE = :CodCliente "
                                        "AND DATA = :Data AND CODBANCO = :CodBanco AND CODRETBAN = :CodRetBan AND "
                                        "CODMOTIVO = :CodMotivo"));
  q.ParamByName(QStringLiteral("CodEmpresa")).setAsString(r.CodEmpresa);
  q.ParamByName(QStringLiteral("CodDocto")).setAsString(r.CodDocto);
  q.ParamByName(QStringLiteral("TipoDocto")).setAsString(r.TipoDocto);
  q.ParamByName(QStringLiteral("CodCliente")).setAsString(r.CodCliente);
  q.ParamByName(QStringLiteral("Data")).setAsDateTime(data.startOfDay());
  q.ParamByName(QStringLiteral("CodBanco")).setAsString(r.CodBanco);
  q.ParamByName(QStringLiteral("CodRetBan")).setAsString(r.CodRetBan);
  q.ParamByName(QStringLiteral("CodMotivo")).setAsString(r.CodMotivo);
  q.Open();
  return q.Fields(0).AsInteger() > 0;
}

void TProcessaRetornoBO::PRegistraTarifa(bool configurado)
{
  const TTituloRetorno& t = m_titulo;
  // Skipped only when the three keys are all blank; a single one filled is enough for the line to
  // be kept.
  if (t.CodDoctoDoc.isEmpty() && t.TipoDoctoDoc.isEmpty() && t.ClienteDoc.isEmpty()) return;
  TLinhaTarifaRetorno r;
  r.CodEmpresa = t.EmpresaDoc;
  r.CodDocto = t.CodDoctoDoc;
  r.TipoDocto = t.TipoDoctoDoc;
  r.CodCliente = t.ClienteDoc;
  // The settlement date of the title is preferred and the movement date is used when it is empty.
  r.Data = t.DataLiquidacao.isEmpty() ? t.DtMovimento : t.DataLiquidacao;
  r.CodBanco = m_inicio.CodBanco;
  r.CodRetBan = t.CodOcorrencia;
  r.CodMotivo = t.Motivos.left(2);
  r.Valor = t.VlrTarifa;
  // The receivable the lookup has just read exists: asked again only for other keys.
  const auto lido = [&] {
    return m_doc && m_doc->CodEmpresa.trimmed() == r.CodEmpresa.trimmed() && m_doc->CodDocto.trimmed() == r.CodDocto.trimmed() &&
           m_doc->CodCliente.trimmed() == r.CodCliente.trimmed() && m_doc->TipoDocto.trimmed() == r.TipoDocto.trimmed() &&
           !r.CodEmpresa.trimmed().isEmpty() && !r.CodDocto.trimmed().isEmpty() && !r.CodCliente.trimmed().isEmpty() &&
           !r.TipoDocto.trimmed().isEmpty();
  };
  // Whether the expense is new is settled when the run ends, where it is
  // written (gravaDespesaCobranca).
  r.GravaDespesa = lido() || FDocumentoExiste(r.CodEmpresa, r.CodDocto, r.CodCliente, r.TipoDocto);
  if (configurado) {
    const TTarifaConfigurada& c = tarifaConfigurada(t.CodOcorrencia, t.Motivos);
    // The configured type decides in which group, and so in which bank debit, the tariff ends.
    r.CodTipoLan = c.CodTipoLan;
    r.Historico = c.Descricao + QStringLiteral(" / ") + c.DescMotivo;
    r.TipoLanPadrao = false;
  } else {
    // Without a configuration the branch's default type applies, unless
    // PARABAN has the tariff only listed (type "7" of the report).
    bool listada = true;
    // The cases: setting 0 always lists; setting 2 never lists; setting 1 lists only when PARABAN
    // has no default type.
    if ((!m_dm1.TipoLanTarifa.isEmpty() || m_dm1.GeraMoviBanDespBancaria == 2) && m_dm1.GeraMoviBanDespBancaria != 0)
      listada = false;
    if (listada)
      gravaOcorrencia(m_inicio.CodEmpresa, t.CodDoctoDoc, QStringLiteral("7"),
                      QStringLiteral("Retorno: ") + t.CodOcorrencia + QStringLiteral(" Motivo Cobrança de Tarifa: ") +
                        t.Motivos.left(2),
                      0, 0, 0, t.VlrTarifa, t.DtOcorrencia, t.DtVencimento, t.ClienteDoc, t.NossoNumero);
    // A listed tariff keeps a blank type, and processaTarifas makes no bank debit for a blank
    // type.
    if (!listada) r.CodTipoLan = m_dm1.TipoLanTarifa;
    r.Historico = QStringLiteral("Debito de tarifas / custas");
    r.TipoLanPadrao = true;
  }
  // Only queued here. The expense and the bank debit are written by processaTarifas when the run
  // ends.
  m_tabelas.KbTarifa.append(r);
}

void TProcessaRetornoBO::gravaDespesaCobranca(TLinhaTarifaRetorno& r)
{
  // Only the tariff of a receivable that exists and whose expense was not
  // recorded yet (by an earlier run or an earlier line of this file) is one
  // to record.
  if (!r.GravaDespesa) return;
  // With "N" nothing is inserted; the flag only tells the report whether the expense would be new.
  if (m_dm1.GravaDespesasBancarias == QLatin1String("N")) {
    r.GravaDespesa = !FDespesaJaGravada(r);
    return;
  }
  // Looked for again on the run's transaction, in the insert itself: the
  // same tariff twice in one file (or in another run committed meanwhile) is
  // written once.
  TConsulta& q = comando(QStringLiteral(
    "INSERT INTO DESPESASDECOBRANCA (CODEMPRESA, CODDOCTO, TIPODOCTO, CODCLIENTE, DATA, CODBANCO, CODRETBAN, "
    "CODMOTIVO, VALOR, CODTIPOLAN) SELECT CAST(:CodEmpresa AS VARCHAR(2)), CAST(:CodDocto AS VARCHAR(15)), "
    "CAST(:TipoDocto AS VARCHAR(2)), CAST(:CodCliente AS VARCHAR(8)), CAST(:Data AS DATE), "
    "CAST(:CodBanco AS VARCHAR(4)), CAST(:CodRetBan AS VARCHAR(2)), CAST(:CodMotivo AS VARCHAR(2)), "
    "CAST(:Valor AS DOUBLE PRECISION), CAST(:CodTipoLan AS VARCHAR(3)) FROM RDB$DATABASE WHERE NOT EXISTS (SELECT 1 "
    "FROM DESPESASDECOBRANCA D WHERE D.CODEMPRESA = :CodEmpresa AND D.CODDOCTO = :CodDocto AND D.TIPODOCTO = "
    ":TipoDocto AND D.CODCLIENTE = :CodCliente AND D.DATA = :Data AND D.CODBANCO = :CodBanco AND D.CODRETBAN = "
    ":CodRetBan AND D.CODMOTIVO = :CodMotivo)"));
  // Each name appears more than once in the statement, in the values and in the NOT EXISTS, but is
  // bound once.
  q.ParamByName(QStringLiteral("CodEmpresa")).setAsString(r.CodEmpresa);
  q.ParamByName(QStringLiteral("CodDocto")).setAsString(r.CodDocto);
  q.ParamByName(QStringLiteral("TipoDocto")).setAsString(r.TipoDocto);
  q.ParamByName(QStringLiteral("CodCliente")).setAsString(r.CodCliente);
  q.ParamByName(QStringLiteral("Data")).setAsDateTime(prData(r.Data).startOfDay());
  q.ParamByName(QStringLiteral("CodBanco")).setAsString(r.CodBanco);
  q.ParamByName(QStringLiteral("CodRetBan")).setAsString(r.CodRetBan);
  q.ParamByName(QStringLiteral("CodMotivo")).setAsString(r.CodMotivo);
  q.ParamByName(QStringLiteral("Valor")).setAsFloat(r.Valor);
  q.ParamByName(QStringLiteral("CodTipoLan")).setAsString(r.CodTipoLan);
  q.ExecSQL();
  // No row inserted means that the expense was there already, and the report line is corrected to
  // say so.
  r.GravaDespesa = q.RowsAffected() > 0;
}

bool TProcessaRetornoBO::moviBanTarifaExiste(const QString& tipoLanc, const QString& data, double valor)
{
  const TTituloRetorno& t = m_titulo;
  TConsulta q(m_conexao);
  q.setSQL(QStringLiteral("SELECT COUNT(*) FROM MOVIBAN WHERE CODEMPRESA = :CodEmpresa AND CODBANCO = :CodBanco AND "
                          "CODAGEN = :CodAgen AND CONTA = :Conta AND TIPOLANC = :TipoLanc AND DATAMOV = :DataMov AND "
                          "VALORMOV BETWEEN :ValorMin AND :ValorMax AND NUMDOC = :NumDoc"));
  q.ParamByName(QStringLiteral("CodEmpresa")).setAsString(t.EmpresaContaTarifa);
  q.ParamByName(QStringLiteral("CodBanco")).setAsString(m_inicio.CodBanco);
  q.ParamByName(QStringLiteral("CodAgen")).setAsString(t.AgenciaContaTarifa);
  q.ParamByName(QStringLiteral("Conta")).setAsString(t.NumeroContaTarifa);
  q.ParamByName(QStringLiteral("TipoLanc")).setAsString(tipoLanc);
  q.ParamByName(QStringLiteral("DataMov")).setAsDateTime(prData(data).startOfDay());
  // The sum is compared within half a cent; together with type, date, account and document number
  // it recognises a debit written by an earlier run of the file.
  q.ParamByName(QStringLiteral("ValorMin")).setAsFloat(prR2(valor) - 0.005);
  q.ParamByName(QStringLiteral("ValorMax")).setAsFloat(prR2(valor) + 0.005);
  q.ParamByName(QStringLiteral("NumDoc")).setAsString(m_inicio.DocumentoTarifa);
  q.Open();
  return q.Fields(0).AsInteger() > 0;
}

void TProcessaRetornoBO::processaTarifas()
{
  if (m_tabelas.KbTarifa.isEmpty()) return;
  // The lines in the order of their type, reason and motive; the listed ones
  // learn whether their expense was recorded.
  QList<TLinhaTarifaRetorno>& tarifas = m_tabelas.KbTarifa;
  // Positions are sorted, not the lines, so the list keeps the order of the file for the report
  // while the work follows the types.
  std::vector<qsizetype> ordem(size_t(tarifas.size()));
  for (size_t i = 0; i < ordem.size(); ++i) ordem[i] = qsizetype(i);
  std::stable_sort(ordem.begin(), ordem.end(), [&](qsizetype x, qsizetype y) {
    const TLinhaTarifaRetorno &a = tarifas[x], &b = tarifas[y];
    // The type comes first because the loop below expects equal types side by side. Lines equal in
    // the three fields keep the order of the file.
    return std::tie(a.CodTipoLan, a.CodRetBan, a.CodMotivo) < std::tie(b.CodTipoLan, b.CodRetBan, b.CodMotivo);
  });
  // Returns a reference into the list itself, so the flag that gravaDespesaCobranca changes is
  // seen in the report.
  const auto linha = [&](qsizetype i) -> TLinhaTarifaRetorno& { return tarifas[ordem[size_t(i)]]; };
  const qsizetype quantas = tarifas.size();
  const TTituloRetorno& t = m_titulo;
  for (qsizetype i = 0; i < quantas;) {
    const QString tipo = linha(i).CodTipoLan;
    // The debit of the whole group takes the date of its first line.
    const QString data = linha(i).Data;
    double soma = 0;
    qsizetype j = i;
    for (; j < quantas && linha(j).CodTipoLan == tipo; ++j) {
      TLinhaTarifaRetorno& r = linha(j);
      // Done for every line, also in groups that make no bank debit, as the expense does not
      // depend on it.
      gravaDespesaCobranca(r);
      // Setting 0 adds only the tariffs with a configuration, setting 1 adds any line that has a
      // type, and other settings add nothing. A configured 2.50 and a default 1.00 of the same
      // type give 2.50 under setting 0 and 3.50 under setting 1.
      if ((m_dm1.GeraMoviBanDespBancaria == 0 && !r.TipoLanPadrao) ||
          (m_dm1.GeraMoviBanDespBancaria == 1 && !r.CodTipoLan.isEmpty()))
        soma += r.Valor;
    }
    // Moves to the next group before the tests below, whose `continue` would otherwise repeat this
    // group without end.
    i = j;
    soma = prR2(soma);
    if (soma <= 0 || tipo.isEmpty()) continue;
    TConsulta q(m_conexao);
    q.setSQL(QStringLiteral("SELECT DESCRICAO FROM TIPOLAN WHERE CODIGO = :Codigo"));
    q.ParamByName(QStringLiteral("Codigo")).setAsString(tipo);
    q.Open();
    // A type that is not registered in TIPOLAN makes no debit.
    if (q.IsEmpty()) continue;
    const QString descricao = lqCampo(q, "DESCRICAO");
    // The same debit found in the bank movements is not written again; an occurrence of type "8"
    // reports it with its account and amount.
    if (moviBanTarifaExiste(tipo, data, soma)) {
      gravaOcorrencia(t.EmpresaContaTarifa, QString(), QStringLiteral("8"),
                      QStringLiteral("Não gerou bancos para: Lançamento:") + tipo + QStringLiteral(" Banco:") +
                        m_inicio.CodBanco + QStringLiteral(" Agencia:") + t.AgenciaContaTarifa +
                        QStringLiteral(" Conta:") + t.NumeroContaTarifa + QStringLiteral(" Valor:") + prMoeda(soma),
                      0, 0, 0, soma, QString(), QString(), QString(), QString());
      continue;
    }
    TMovimentoBanco b;
    b.codEmpresa = t.EmpresaContaTarifa;
    b.codBanco = m_inicio.CodBanco;
    b.codAgen = t.AgenciaContaTarifa;
    b.conta = t.NumeroContaTarifa;
    b.dataMov = data.trimmed().isEmpty() ? dataMovimentoTexto() : data;
    // The number is drawn only now, when it is certain that the debit will be written.
    b.numOrd = TNumeracaoMovimento::FProximoNumOrd(m_conexao);
    b.tipoLanc = tipo;
    b.numDoc = m_inicio.DocumentoTarifa;
    b.dc = QStringLiteral("D");
    b.valorMov = soma;
    b.conciliado = QStringLiteral("N");
    // Entered as a movement of its own and not reconciled, whereas the credits of the titles carry
    // "N" here and take their reconciliation from the configuration.
    b.lancAvulso = QStringLiteral("S");
    b.codMoeda = QStringLiteral("01");
    b.cc = m_dm1.ContaCxTarifa;
    b.historico = QStringLiteral("Debito de tarifas: ") + descricao;
    b.dataHora = prAgora();
    b.rotinaDeOrigem = m_inicio.Rotina;
    // Written at once and never joined to the pending credit, which PFinalizaProcessamento has
    // already posted.
    gravaMoviBan(b);
  }
}
