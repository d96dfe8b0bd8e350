/*
 * Undoes the payment of a supplier's payables made with cheques, and tells which cheques of an
 * undone liquidation can be used again. FEstornar checks the request and runs reading and writing
 * inside one transaction, sharing a context that the reading fills and the writing consumes. The
 * reading must come first: it locks the rows, refuses whatever cannot be reversed and records the
 * values that the guarded updates later compare. Both halves report trouble by throwing, so
 * rollback, retry and translation of errors sit in the single loop of FEstornar.
 * FChequesEstornados stands apart and depends only on the history rows that a reversal leaves
 * behind.
 */
#include "payables/settlement/UEstornoLiquidacaoCheques.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/localizadores/ULocalizadores.h"
#include "core/bd/UFuncoesBanco.h"
#include "core/funcoes/UNumeros.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/integracao/UGravaMovLog.h"
#include "core/integracao/UMvInteg.h"
#include "core/movimentos/UMovimentosCaixaBanco.h"
#include "finance/numeracao/UNumeracaoMovimento.h"
#include "payables/settlement/ULiquidacaoCheques.h"
#include "payables/comum/UApoioLiquidacao.h"
#include <QRandomGenerator>
#include <QSet>
#include <QThread>
#include <QTime>

namespace elcDetalhe {

// Counts whole attempts, the first included: with 3, a lasting conflict runs the reversal three
// times with two waits between them.
constexpr int elcTentativas = 3;

// The second argument marks a refusal, a business reason whose text reaches the user as it stands.
// FEstornar never retries one, because it rethrows this type before looking at database errors.
[[noreturn]] void elcRecusa(const QString& m) { throw EEstornoLiqCheque(m, true); }

// No row, a null column and a blank one all come back as an empty string, so callers that must
// tell a missing row from a blank value have to test the query itself. The trimming also lets
// padded codes compare equal.
QString elcCampo(const TConsulta& q, const char* nome)
{
  if (q.IsEmpty() || q.Eof()) return {};
  const TCampo& f = q.FieldByName(QString::fromLatin1(nome));
  return f.IsNull() ? QString() : f.AsString().trimmed();
}

// Zero stands for both a null amount and a missing row, which lets sums go on without a test.
double elcValor(const TConsulta& q, const char* nome)
{
  if (q.IsEmpty() || q.Eof()) return 0;
  const TCampo& f = q.FieldByName(QString::fromLatin1(nome));
  return f.IsNull() ? 0 : f.AsFloat();
}

// A null or missing date comes back invalid. The period checks rely on that and test isValid
// before comparing.
QDate elcData(const TConsulta& q, const char* nome)
{
  if (q.IsEmpty() || q.Eof()) return {};
  const TCampo& f = q.FieldByName(QString::fromLatin1(nome));
  return f.IsNull() ? QDate() : f.AsDateTime().date();
}

// The overloads pick the binding from the C++ type of the value, so passing an int where the
// column holds text changes how the parameter is sent.
void elcParam(TConsulta& q, const char* nome, const QString& v) { q.ParamByName(QString::fromLatin1(nome)).setAsString(v); }
void elcParam(TConsulta& q, const char* nome, int v) { q.ParamByName(QString::fromLatin1(nome)).setAsInteger(v); }
void elcParam(TConsulta& q, const char* nome, double v) { q.ParamByName(QString::fromLatin1(nome)).setAsFloat(v); }
// A date is bound as the start of its day, so an equality such as DATAMOV = :DataMov compares
// against that moment, not against the current time.
void elcParam(TConsulta& q, const char* nome, const QDate& v)
{
  q.ParamByName(QString::fromLatin1(nome)).setAsDateTime(v.startOfDay());
}

// This text goes into log keys, integration keys and the cash history, so changing the format
// changes those records too.
QString elcDataTexto(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

// The integration switch of the program, set from the parameters read inside
// the reversal and put back afterwards.
class ElcIntegracao {
public:
  // Saves the current global value before replacing it. The destructor puts it back also when the
  // writing throws, so a failed reversal does not leave the switch changed for the rest of the
  // program.
  explicit ElcIntegracao(bool ativa) : m_anterior(IntegracaoAtiva) { IntegracaoAtiva = ativa; }
  ~ElcIntegracao() { IntegracaoAtiva = m_anterior; }
  // A copy would restore the switch a second time, perhaps after other code had set it, so copying
  // is ruled out.
  ElcIntegracao(const ElcIntegracao&) = delete;
  ElcIntegracao& operator=(const ElcIntegracao&) = delete;

private:
  bool m_anterior;
};

// One payment movement together with the state of its payable. The first fields come from MOVIPAG;
// temDocumento, situacao and valorPago are filled later, when the payable is read and locked, and
// become the expected values of the guarded update.
struct ElcMovimento {
  QString codEmpresa, tipoDocto, codDocto, numOrd, tipoMov;
  double valorMov = 0, valorDesc = 0, jurosMulta = 0;
  QString numDocPgto, codFormaPgto, codBanco, codAgen, conta;
  QDate dtMovimento;
  // Stays false when the payable is gone. The writing then skips the payable and its accounting
  // but still marks the movement and appends its reversal.
  bool temDocumento = false;
  QString situacao;
  double valorPago = 0;
};

// The complete key of one MOVIBAN row, taken from the row itself, so that the delete can demand
// exactly one affected row.
struct ElcBanco {
  QString codEmpresa, codBanco, codAgen, conta, numOrd;
  QDate dataMov;
};

struct ElcCaixa {
  QString numOrd, codEmpresa, centroCusto;
  QDate data;
  double valor = 0;
  // True when the row's date lies in the current cash period of its own branch. It decides between
  // deleting the row and giving the amount back with a credit.
  bool aberto = false;
};

struct ElcCheque {
  QString codEmpresa, codBanco, codAgen, conta, numCheque;
  // Tells whether the PRETERC row was found. Without one there is nothing to give back, yet the
  // cheque still gets its history row.
  bool existe = false;
};

} // namespace elcDetalhe

using namespace elcDetalhe;

// A refusal is shown alone, since it already explains itself; other errors get a heading saying
// that the reversal was under way.
QString EEstornoLiqCheque::mensagemUsuario() const
{
  if (m_recusa) return mensagem();
  return QStringLiteral("Ocorreu um erro durante o estorno da liquidação:\r") + mensagem();
}

// Everything one attempt knows. FEstornar fills the request part once and copies it for each
// attempt, le adds the flags and the locked rows, and grava works from these lists instead of
// searching again for what belongs to the liquidation.
struct TEstornoLiquidacaoChequesBO::TContexto {
  int numero = 0;
  QString texto;
  QString codFornec;
  QString empresa;
  QString usuario;
  QDate dataSessao;
  bool usarLog = false;
  bool usarInteg = false;
  bool integraCtb = false;
  // The payables the user saw in the search. An empty list turns the comparison with the database
  // off.
  QList<TDocumentoEstornoCheque> vistos;
  QList<ElcMovimento> movimentos;
  QList<ElcBanco> bancos;
  QStringList chequesEmitidos; // CHEMITI NUMORD to delete
  QList<ElcCaixa> caixas;
  // Filled only when some cash row is in a closed period; in that case le has already refused an
  // empty account, so grava can use it without a test.
  QString contaEstorno;
  QList<ElcCheque> cheques;
};

TEstornoLiquidacaoChequesBO::TEstornoLiquidacaoChequesBO(TConexaoBanco* conexao) : m_conexao(conexao) {}
TEstornoLiquidacaoChequesBO::~TEstornoLiquidacaoChequesBO() = default;

QString TEstornoLiquidacaoChequesBO::FMensagemFilial(const QString& empresa)
{
  return QStringLiteral("A liquidação foi efetuada na empresa ") + empresa +
         QStringLiteral(".\rO estorno deverá ser realizado através desta empresa.");
}

QString TEstornoLiquidacaoChequesBO::FMensagemCaixaFechado()
{
  return QStringLiteral("Atenção: Não será possível realizar o estorno.\rExistem lançamentos integrados desta "
                        "liquidação no caixa e o\rmesmo esta fechado para lançamentos, e a conta de estorno não foi "
                        "\rinformada na tela de parâmetros do caixa.");
}

// Gives the branch of the movement with the lowest NUMORD among those not reversed, or an empty
// string when there is none. It takes no lock, so the answer can be out of date by the time of the
// reversal; le compares the branch again on locked rows.
QString TEstornoLiquidacaoChequesBO::FEmpresaDaLiquidacao(TConexaoBanco* conexao, int numero, const QString& codFornec)
{
  TConsulta q(conexao);
  q.setSQL(QStringLiteral("SELECT FIRST 1 CODEMPRESA FROM MOVIPAG WHERE ORDEMLIQPAGAR = :Num AND CODFORNEC = :Fornec "
                          "AND TIPOMOV IN ('4', '5') AND COALESCE(ESTORNADO, 'N') <> 'S' ORDER BY NUMORD"));
  elcParam(q, "Num", numero);
  elcParam(q, "Fornec", codFornec.trimmed());
  q.Open();
  return elcCampo(q, "CODEMPRESA");
}

// Returns the counts only after the commit when the transaction is its own. Inside a caller's
// transaction nothing is committed here, and after an exception the caller must roll back, because
// part of the writing may already have been done.
TResultadoEstornoLiqCheque TEstornoLiquidacaoChequesBO::FEstornar(const TDadosEstornoLiqCheque& dados)
{
  m_tentativas = 0;
  // These two checks come before the transaction is opened, so refusing here leaves nothing to
  // undo.
  if (dados.Numero <= 0) elcRecusa(QStringLiteral("Número da liquidação não existe."));
  if (dados.CodFornec.trimmed().isEmpty()) elcRecusa(QStringLiteral("Fornecedor não pode ficar em branco."));
  TContexto base;
  base.numero = dados.Numero;
  base.texto = QString::number(dados.Numero);
  base.codFornec = dados.CodFornec.trimmed();
  base.empresa = (dados.CodEmpresa.trimmed().isEmpty() ? EmpresaAtual : dados.CodEmpresa).trimmed();
  base.usuario = (dados.Usuario.trimmed().isEmpty() ? UsuarioAtual : dados.Usuario).trimmed();
  // The session date is the one given, else the program's current movement date read as
  // dd/MM/yyyy, else today. Thus "31/12/2023" is accepted, while a blank or unreadable text falls
  // through to the system date.
  base.dataSessao = dados.DataMovimento.isValid()
                      ? dados.DataMovimento
                      : QDate::fromString(DataMovAtual.trimmed(), QStringLiteral("dd/MM/yyyy"));
  if (!base.dataSessao.isValid()) base.dataSessao = QDate::currentDate();
  base.vistos = dados.DocumentosVistos;

  // When a transaction is already open it belongs to the caller: this method then neither commits,
  // rolls back nor retries, since a rollback would also throw away the caller's earlier work.
  const bool propria = !m_conexao->emTransacao();
  // A failure of the rollback is swallowed on purpose, so that the error that caused it is the one
  // the user sees.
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
      // Each attempt starts from a fresh copy. The reading appends to the lists, so reusing the
      // context after a conflict would hold every row twice, and the result counters would
      // likewise go on from the failed attempt.
      TContexto ctx = base;
      TResultadoEstornoLiqCheque r;
      if (propria) m_conexao->iniciarTransacao();
      // The reading must come before the switch is set, because the flag that sets it is read
      // there. Keep this order.
      le(ctx);
      ElcIntegracao integracao(ctx.usarInteg);
      grava(ctx, r);
      // The commit sits inside the try block, so a conflict reported only at this point is also
      // handled by the retry below.
      if (propria) m_conexao->confirmar();
      return r;
    } catch (const EEstornoLiqCheque&) {
      // A refusal rests on facts already read, so it is final: undo and pass it on unchanged. This
      // handler stands first so that the broader ones do not wrap it as a technical error.
      desfaz();
      throw;
    } catch (const EBancoDados& e) {
      desfaz();
      // Only a write conflict in a transaction of our own is worth another try. Any other database
      // error, or a conflict inside the caller's transaction, ends here.
      if (!propria || !lqConflitoAoGravarMovimento(e)) throw EEstornoLiqCheque(e.mensagem());
      // Throwing from within a handler leaves the whole try statement, so this refusal is not
      // caught by the handlers beside it and ends the loop.
      if (m_tentativas >= elcTentativas)
        elcRecusa(QStringLiteral("Não foi possível estornar a liquidação %1: ela está sendo alterada em outra "
                                 "estação.\rTente novamente.")
                    .arg(base.texto));
      // The wait comes after the rollback, so no locks are held while the other station finishes.
      // The default pause is 100 to 499 ms; its random part keeps two stations from colliding
      // again in step. When m_espera is set, it replaces the pause.
      if (m_espera) m_espera();
      else QThread::msleep(100 + QRandomGenerator::global()->bounded(400));
    } catch (const EErro& e) {
      desfaz();
      throw EEstornoLiqCheque(e.mensagem());
    } catch (const std::exception& e) {
      desfaz();
      throw EEstornoLiqCheque(QString::fromUtf8(e.what()));
    }
  }
}

// ------------------------------------------------------------------ reading

void TEstornoLiquidacaoChequesBO::le(TContexto& ctx)
{
  // One text serves two findings, no cheque rows and no live movements, since from here an already
  // reversed liquidation looks the same as one that never existed.
  const QString jaEstornada = QStringLiteral("A liquidação ") + ctx.texto +
                              QStringLiteral(" não foi encontrada para o fornecedor ") + ctx.codFornec +
                              QStringLiteral(": ela já foi estornada ou não existe.");
  // The cheque rows, held until the end: another station reversing the same
  // liquidation waits here and, once this one commits, finds nothing.
  {
    TConsulta q(m_conexao);
    // The fixed order makes two stations ask for the same locks in the same sequence. With this
    // clause a row is locked as it is fetched, so the loop has to run to the end to hold them all.
    q.setSQL(QStringLiteral("SELECT CODEMPRESA, CODBANCO, CODAGEN, CONTA, NUMCHEQUE FROM LIQPAGARCHPRE "
                            "WHERE ORDEMLIQPAGAR = :Num AND CODFORNEC = :Fornec "
                            "ORDER BY CODEMPRESA, CODBANCO, CODAGEN, CONTA, NUMCHEQUE FOR UPDATE WITH LOCK"));
    elcParam(q, "Num", ctx.numero);
    elcParam(q, "Fornec", ctx.codFornec);
    q.Open();
    for (; !q.Eof(); q.Next())
      ctx.cheques << ElcCheque{elcCampo(q, "CODEMPRESA"), elcCampo(q, "CODBANCO"), elcCampo(q, "CODAGEN"),
                               elcCampo(q, "CONTA"), elcCampo(q, "NUMCHEQUE"), false};
  }
  if (ctx.cheques.isEmpty()) elcRecusa(jaEstornada);

  {
    TConsulta q(m_conexao);
    q.setSQL(QStringLiteral("SELECT FIRST 1 USARLOG, USARINTEG FROM PARACAD"));
    q.Open();
    // With no PARACAD row both fields read as empty, so the log and the integration are simply
    // off.
    ctx.usarLog = elcCampo(q, "USARLOG") == QLatin1String("S");
    ctx.usarInteg = elcCampo(q, "USARINTEG") == QLatin1String("S");
    // The column is looked up first because naming a missing column would make the whole statement
    // fail. Where it is absent, integraCtb stays false. It also stays false whenever the general
    // integration is off.
    if (ctx.usarInteg && FExisteCampo(m_conexao, QStringLiteral("PARAINT"), QStringLiteral("IMPRECEBER"))) {
      TConsulta p(m_conexao);
      p.setSQL(QStringLiteral("SELECT FIRST 1 IMPRECEBER FROM PARAINT"));
      p.Open();
      ctx.integraCtb = elcCampo(p, "IMPRECEBER") == QLatin1String("S");
    }
  }

  // The liquidation's movements, held.
  {
    TConsulta q(m_conexao);
    // A null or blank ESTORNADO counts as "not reversed", the same as 'N'. The guarded update in
    // grava repeats this test, so both must change together.
    q.setSQL(QStringLiteral(
      "SELECT CODEMPRESA, TIPODOCTO, CODDOCTO, NUMORD, TIPOMOV, VALORMOV, VALORDESC, JUROSMULTA, NUMDOCPGTO, "
      "CODFORMAPGTO, CODBANCOPGTO, CODAGENPGTO, CONTAPGTO, DT_MOVIMENTO FROM MOVIPAG WHERE ORDEMLIQPAGAR = :Num AND "
      "CODFORNEC = :Fornec AND TIPOMOV IN ('4', '5') AND COALESCE(ESTORNADO, 'N') IN ('N', '') ORDER BY NUMORD "
      "FOR UPDATE WITH LOCK"));
    elcParam(q, "Num", ctx.numero);
    elcParam(q, "Fornec", ctx.codFornec);
    q.Open();
    for (; !q.Eof(); q.Next()) {
      ElcMovimento m;
      m.codEmpresa = elcCampo(q, "CODEMPRESA");
      m.tipoDocto = elcCampo(q, "TIPODOCTO");
      m.codDocto = elcCampo(q, "CODDOCTO");
      m.numOrd = elcCampo(q, "NUMORD");
      m.tipoMov = elcCampo(q, "TIPOMOV");
      m.valorMov = elcValor(q, "VALORMOV");
      m.valorDesc = elcValor(q, "VALORDESC");
      m.jurosMulta = elcValor(q, "JUROSMULTA");
      m.numDocPgto = elcCampo(q, "NUMDOCPGTO");
      m.codFormaPgto = elcCampo(q, "CODFORMAPGTO");
      m.codBanco = elcCampo(q, "CODBANCOPGTO");
      m.codAgen = elcCampo(q, "CODAGENPGTO");
      m.conta = elcCampo(q, "CONTAPGTO");
      m.dtMovimento = elcData(q, "DT_MOVIMENTO");
      ctx.movimentos << m;
    }
  }
  if (ctx.movimentos.isEmpty()) elcRecusa(jaEstornada);
  // Every movement must belong to the branch in use. From here on ctx.empresa and the movement's
  // codEmpresa hold the same value.
  for (const ElcMovimento& m : std::as_const(ctx.movimentos))
    if (m.codEmpresa != ctx.empresa) elcRecusa(FMensagemFilial(m.codEmpresa));
  // Compares the two lists as sets of branch, type and document, so order and repeats do not
  // matter. If the user saw documents 10 and 11 and the database now gives 10, 11 and 12, the sets
  // differ and a new search is asked for.
  if (!ctx.vistos.isEmpty()) {
    QSet<QString> lidos, vistos;
    for (const ElcMovimento& m : std::as_const(ctx.movimentos))
      lidos.insert(m.codEmpresa + '|' + m.tipoDocto + '|' + m.codDocto);
    for (const TDocumentoEstornoCheque& d : std::as_const(ctx.vistos))
      vistos.insert(d.CodEmpresa.trimmed() + '|' + d.TipoDocto.trimmed() + '|' + d.CodDocto.trimmed());
    if (lidos != vistos)
      elcRecusa(QStringLiteral("A liquidação ") + ctx.texto +
                QStringLiteral(" foi alterada por outro usuário depois da busca.\rFaça a busca novamente."));
  }

  // The cash period of the logged branch must hold the session date.
  {
    TConsulta p(m_conexao);
    p.setSQL(QStringLiteral("SELECT DATAINI, DATAFIM FROM PERICXA WHERE CODEMPRESA = :Empresa"));
    elcParam(p, "Empresa", ctx.empresa);
    p.Open();
    const QDate ini = elcData(p, "DATAINI"), fim = elcData(p, "DATAFIM");
    // Both ends of the period are included: with a period of 01/03 to 31/03, a session on 31/03
    // passes and one on 01/04 is refused. A branch with no period row, or with a blank end, is
    // refused as well.
    if (p.IsEmpty() || !ini.isValid() || !fim.isValid() || ctx.dataSessao < ini || ctx.dataSessao > fim)
      elcRecusa(FMsgPeriodoCaixa());
  }

  // Each payable, read again and held: it must still carry what was paid.
  for (ElcMovimento& m : ctx.movimentos) {
    // Through the payables locator, held to the end of the reversal.
    TConsulta d(m_conexao);
    // The second call puts the query on the exact document code before any field is read; without
    // it the values could come from another row the locator found. It runs only when the locator
    // succeeded.
    m.temDocumento = FLocalizaDocuPag(d, m.codEmpresa, m.tipoDocto, m.codDocto, ctx.codFornec, QString(), QString(), true) &&
                     FPosicionaNoCodigo(d, QStringLiteral("CODDOCTO"), m.codDocto);
    if (!m.temDocumento) continue;
    m.situacao = elcCampo(d, "SITUACAO");
    m.valorPago = elcValor(d, "VALORPAGO");
    // The payable must be in one of the two paid situations and still hold at least the amount of
    // this movement. Rounding to cents ignores floating-point residue: 100.00 paid against 100.00
    // passes, 99.99 against 100.00 gives -0.01 and is refused.
    if ((m.situacao != QLatin1String("2") && m.situacao != QLatin1String("3")) ||
        FArredonda(m.valorPago - m.valorMov, 2) < 0)
      elcRecusa(QStringLiteral("O estorno da liquidação ") + ctx.texto +
                QStringLiteral(" não será realizado.\rMotivo: o documento ") + m.tipoDocto + ' ' + m.codDocto +
                QStringLiteral(" do fornecedor ") + ctx.codFornec + QStringLiteral(" foi alterado por outro usuário."));
  }

  // The bank movement and the company cheque of the second payment form: the
  // cheque the movements carry, on the movement's date.
  QSet<QString> vistosBanco, vistosCheque;
  for (const ElcMovimento& m : std::as_const(ctx.movimentos)) {
    // A movement with no cheque number or no bank did not use the second payment form, so there is
    // nothing to look for.
    if (m.numDocPgto.isEmpty() || m.codBanco.isEmpty()) continue;
    // Several payables can be paid by one cheque and then share these values. Without this key the
    // same bank row would be collected once per payable, and the second delete would affect no row
    // and refuse the reversal.
    const QString chaveBanco = m.codBanco + '|' + m.codAgen + '|' + m.conta + '|' + m.numDocPgto + '|' +
                               elcDataTexto(m.dtMovimento);
    if (!vistosBanco.contains(chaveBanco)) {
      vistosBanco.insert(chaveBanco);
      TConsulta q(m_conexao);
      q.setSQL(QStringLiteral("SELECT CODEMPRESA, CODBANCO, CODAGEN, CONTA, DATAMOV, NUMORD, CONCILIADO FROM MOVIBAN "
                              "WHERE CODBANCO = :CodBanco AND CODAGEN = :CodAgen AND CONTA = :Conta AND NUMDOC = :NumDoc "
                              "AND TIPOLANC = '001' AND DATAMOV = :DataMov ORDER BY NUMORD FOR UPDATE WITH LOCK"));
      elcParam(q, "CodBanco", m.codBanco);
      elcParam(q, "CodAgen", m.codAgen);
      elcParam(q, "Conta", m.conta);
      elcParam(q, "NumDoc", m.numDocPgto);
      elcParam(q, "DataMov", m.dtMovimento);
      q.Open();
      for (; !q.Eof(); q.Next()) {
        // One reconciled bank movement stops the whole reversal, even if the others are free. The
        // delete in grava tests the mark again.
        if (elcCampo(q, "CONCILIADO") == QLatin1String("S")) elcRecusa(FMensagemConciliado());
        ctx.bancos << ElcBanco{elcCampo(q, "CODEMPRESA"), elcCampo(q, "CODBANCO"), elcCampo(q, "CODAGEN"),
                               elcCampo(q, "CONTA"), elcCampo(q, "NUMORD"), elcData(q, "DATAMOV")};
      }
    }
    // This key leaves the date out because the CHEMITI search has none. The same cheque number on
    // two movement dates needs two bank searches but only one here.
    const QString chaveCheque = m.codBanco + '|' + m.codAgen + '|' + m.conta + '|' + m.numDocPgto;
    if (!vistosCheque.contains(chaveCheque)) {
      vistosCheque.insert(chaveCheque);
      TConsulta q(m_conexao);
      q.setSQL(QStringLiteral("SELECT NUMORD, EMITIDO FROM CHEMITI WHERE CODBANCO = :CodBanco AND CODAGEN = :CodAgen "
                              "AND CONTA = :Conta AND NUMCHEQUE = :NumCheque AND CODFORNEC = :CodFornec ORDER BY NUMORD "
                              "FOR UPDATE WITH LOCK"));
      elcParam(q, "CodBanco", m.codBanco);
      elcParam(q, "CodAgen", m.codAgen);
      elcParam(q, "Conta", m.conta);
      elcParam(q, "NumCheque", m.numDocPgto);
      elcParam(q, "CodFornec", ctx.codFornec);
      q.Open();
      for (; !q.Eof(); q.Next()) {
        // A printed cheque cannot be taken back, so it blocks the reversal before anything is
        // written.
        if (elcCampo(q, "EMITIDO") == QLatin1String("S"))
          elcRecusa(QStringLiteral("O cheque ") + m.numDocPgto + QStringLiteral(" (banco ") + m.codBanco +
                    QStringLiteral(", agência ") + m.codAgen + QStringLiteral(", conta ") + m.conta +
                    QStringLiteral(") da segunda forma de pagamento já foi impresso.\rNão será possível estornar a "
                                   "liquidação ") +
                    ctx.texto + '.');
        ctx.chequesEmitidos << elcCampo(q, "NUMORD");
      }
    }
  }

  // The cash rows of the liquidation, whatever branch holds them; a row in a
  // closed period stays and is given back by a credit to the reversal account.
  {
    TConsulta q(m_conexao);
    q.setSQL(QStringLiteral("SELECT NUMORD, CODEMPRESA, DT_MOVIMENTO, VALORMOV, CENTROCUSTO FROM MOVIMEN "
                            "WHERE NUMDOCORIG = :Origem ORDER BY NUMORD FOR UPDATE WITH LOCK"));
    // Cash rows are tied to the liquidation by a text, not by the number. It is built by the
    // liquidation's own class; a text built differently here would find no rows and leave the cash
    // untouched.
    elcParam(q, "Origem", TLiquidacaoChequesBO::FGeraNumDocOrig(ctx.numero));
    q.Open();
    for (; !q.Eof(); q.Next())
      ctx.caixas << ElcCaixa{elcCampo(q, "NUMORD"), elcCampo(q, "CODEMPRESA"), elcCampo(q, "CENTROCUSTO"),
                             elcData(q, "DT_MOVIMENTO"), elcValor(q, "VALORMOV"), false};
    bool algumFechado = false;
    for (ElcCaixa& c : ctx.caixas) {
      TConsulta p(m_conexao);
      // The period is that of the row's own branch, which may differ from the branch reversing the
      // liquidation.
      p.setSQL(QStringLiteral("SELECT DATAINI, DATAFIM FROM PERICXA WHERE CODEMPRESA = :Empresa"));
      elcParam(p, "Empresa", c.codEmpresa);
      p.Open();
      const QDate ini = elcData(p, "DATAINI"), fim = elcData(p, "DATAFIM");
      // A row counts as closed when its date or the period is missing, not only when it lies
      // outside. A row of 28/02 in a branch whose period is 01/03 to 31/03 is closed and will be
      // credited back instead of deleted.
      c.aberto = ini.isValid() && fim.isValid() && c.data.isValid() && c.data >= ini && c.data <= fim;
      algumFechado = algumFechado || !c.aberto;
    }
    // The reversal account is required only when a closed row needs it. Checking it here means the
    // refusal comes before any write.
    if (algumFechado) {
      TConsulta p(m_conexao);
      p.setSQL(QStringLiteral("SELECT FIRST 1 CONTAESTCP FROM PARACXA"));
      p.Open();
      ctx.contaEstorno = elcCampo(p, "CONTAESTCP");
      if (ctx.contaEstorno.isEmpty()) elcRecusa(FMensagemCaixaFechado());
    }
  }

  // The cheques: still written off under this liquidation.
  for (ElcCheque& c : ctx.cheques) {
    TConsulta q(m_conexao);
    q.setSQL(QStringLiteral("SELECT LANCADO, ORDEMLIQPAGAR FROM PRETERC WHERE CODEMPRESA = :CodEmpresa AND CODBANCO = "
                            ":CodBanco AND CODAGEN = :CodAgen AND CONTA = :Conta AND NUMCHEQUE = :NumCheque "
                            "FOR UPDATE WITH LOCK"));
    elcParam(q, "CodEmpresa", c.codEmpresa);
    elcParam(q, "CodBanco", c.codBanco);
    elcParam(q, "CodAgen", c.codAgen);
    elcParam(q, "Conta", c.conta);
    elcParam(q, "NumCheque", c.numCheque);
    q.Open();
    // A cheque that no longer has a PRETERC row does not block the reversal; it is only left out
    // of the return to the portfolio.
    c.existe = !q.IsEmpty();
    if (!c.existe) continue;
    // The cheque must still be written off, and by this very liquidation. If it was released and
    // then used in another one, LANCADO is "S" again but the number differs, and taking it back
    // would damage that other payment.
    if (elcCampo(q, "LANCADO") != QLatin1String("S") ||
        q.FieldByName(QStringLiteral("ORDEMLIQPAGAR")).AsInteger() != ctx.numero)
      elcRecusa(QStringLiteral("O cheque ") + c.numCheque + QStringLiteral(" (banco ") + c.codBanco +
                QStringLiteral(", agência ") + c.codAgen + QStringLiteral(", conta ") + c.conta +
                QStringLiteral(") foi alterado por outro usuário.\rNão será possível estornar a liquidação ") +
                ctx.texto + '.');
  }
}

// ------------------------------------------------------------------ writing

void TEstornoLiquidacaoChequesBO::grava(TContexto& ctx, TResultadoEstornoLiqCheque& r)
{
  // The key is built by each caller, since every table has its own. Nothing is written while the
  // log is off.
  const auto movLog = [&](const QString& tabela, const QString& chave) {
    if (ctx.usarLog) PGravaMovLog(tabela, chave, QStringLiteral("S"), QString(), ctx.usuario, SistemaAtual, m_conexao);
  };
  // Sends a copy of the current row to the integration, so the moment of the call matters: before
  // the DELETE for action "E", while the row can still be read, and after the UPDATE for action
  // "A", so that the new values go out.
  const auto mvInteg = [&](const QString& tabela, const QString& chave, const QString& acao, const QString& sqlOrigem,
                           const std::function<void(TConsulta&)>& vincula) {
    if (!ctx.usarInteg) return;
    TConsulta origem(m_conexao);
    origem.setSQL(sqlOrigem);
    vincula(origem);
    origem.Open();
    TConsulta insercao(m_conexao);
    insercao.setSQL(kSqlInsereMvInteg);
    PGravaMvIntegQuery(tabela, chave, acao, origem, tabela, insercao);
  };

  // The bank movement of the second payment form.
  for (const ElcBanco& b : std::as_const(ctx.bancos)) {
    const QString sqlChave = QStringLiteral(" WHERE CODEMPRESA = :CodEmpresa AND CODBANCO = :CodBanco AND CODAGEN = "
                                            ":CodAgen AND CONTA = :Conta AND DATAMOV = :DataMov AND NUMORD = :NumOrd");
    // One binder serves both the integration's SELECT and the DELETE, which share the same WHERE
    // text; a parameter added to that text must be bound here too.
    const auto vincula = [&](TConsulta& q) {
      elcParam(q, "CodEmpresa", b.codEmpresa);
      elcParam(q, "CodBanco", b.codBanco);
      elcParam(q, "CodAgen", b.codAgen);
      elcParam(q, "Conta", b.conta);
      elcParam(q, "DataMov", b.dataMov);
      elcParam(q, "NumOrd", b.numOrd);
    };
    // The log key joins the parts with no separator, whereas the integration key below puts a
    // semicolon after each part. The two formats are not interchangeable.
    movLog(QStringLiteral("MoviBan"), b.codEmpresa + b.codBanco + b.codAgen + b.conta + elcDataTexto(b.dataMov) + b.numOrd);
    mvInteg(QStringLiteral("MoviBan"),
            b.codEmpresa + ';' + b.codBanco + ';' + b.codAgen + ';' + b.conta + ';' + elcDataTexto(b.dataMov) + ';' +
              b.numOrd + ';',
            QStringLiteral("E"), QStringLiteral("SELECT * FROM MOVIBAN") + sqlChave, vincula);
    TConsulta q(m_conexao);
    // The reconciliation test is repeated inside the statement, so the delete itself enforces it.
    q.setSQL(QStringLiteral("DELETE FROM MOVIBAN") + sqlChave + QStringLiteral(" AND COALESCE(CONCILIADO, 'N') <> 'S'"));
    vincula(q);
    q.ExecSQL();
    // Zero rows means the movement is gone or was reconciled. The refusal makes FEstornar undo the
    // deletes already done in its own transaction.
    if (q.RowsAffected() != 1) elcRecusa(FMensagemConciliado());
  }
  // Its company cheque, not printed.
  for (const QString& numOrd : std::as_const(ctx.chequesEmitidos)) {
    TConsulta q(m_conexao);
    // Same guard as for the bank movement: the row goes only while the cheque is not printed.
    q.setSQL(QStringLiteral("DELETE FROM CHEMITI WHERE NUMORD = :NumOrd AND COALESCE(EMITIDO, 'N') <> 'S'"));
    elcParam(q, "NumOrd", numOrd);
    q.ExecSQL();
    if (q.RowsAffected() != 1)
      elcRecusa(QStringLiteral("O cheque da segunda forma de pagamento foi impresso por outro usuário.\rNão será "
                               "possível estornar a liquidação ") +
                ctx.texto + '.');
  }

  // The documents and their movements.
  const QString whereDoc = QStringLiteral(" WHERE CODEMPRESA = :CodEmpresa AND TIPODOCTO = :TipoDocto AND "
                                          "CODDOCTO = :CodDocto AND CODFORNEC = :CodFornec");
  // Separates the parts of the future-accounting key, with one more at the end. Branch 01, type
  // NF, document 123, supplier 45, number 900 and movement type 4 give
  // "01$%$NF$%$123$%$45$%$900$%$4$%$". CHAVE is compared by equality, so the order and the final
  // separator count.
  const QString sep = QStringLiteral("$%$");
  TConsulta relido(m_conexao);
  for (const ElcMovimento& m : std::as_const(ctx.movimentos)) {
    // The movement read again by its key through the movements locator (held
    // since the liquidation's movements were read): one gone, or marked
    // otherwise, is skipped.
    if (!FLocalizaMoviPag(relido, m.codEmpresa, m.tipoDocto, m.codDocto, ctx.codFornec, m.tipoMov, m.numOrd, QString(),
                          QString()))
      continue;
    // Blank and "N" both mean not reversed and go on; any other mark skips the movement without
    // failing the rest.
    if (const QString marca = elcCampo(relido, "ESTORNADO"); !marca.isEmpty() && marca != QLatin1String("N")) continue;
    const auto vinculaDoc = [&](TConsulta& q) {
      elcParam(q, "CodEmpresa", m.codEmpresa);
      elcParam(q, "TipoDocto", m.tipoDocto);
      elcParam(q, "CodDocto", m.codDocto);
      elcParam(q, "CodFornec", ctx.codFornec);
    };
    if (m.temDocumento) {
      // What stays paid after this movement is taken out, used only to choose the new situation;
      // the amounts themselves are subtracted in the statement.
      const double novoPago = m.valorPago - m.valorMov;
      TConsulta q(m_conexao);
      // Payment, discount and interest are subtracted from the stored columns, not overwritten, so
      // what other payments left on the payable is kept. Nulls count as zero.
      q.setSQL(QStringLiteral("UPDATE DOCUPAG SET VALORPAGO = COALESCE(VALORPAGO, 0) - :ValorMov, "
                              "VALORDESC = COALESCE(VALORDESC, 0) - :ValorDesc, "
                              "JUROSMULTA = COALESCE(JUROSMULTA, 0) - :JurosMulta, SITUACAO = :Situacao") +
               whereDoc +
               QStringLiteral(" AND SITUACAO = :SituacaoLida AND COALESCE(VALORPAGO, 0) BETWEEN :PagoMin AND :PagoMax"));
      vinculaDoc(q);
      elcParam(q, "ValorMov", m.valorMov);
      elcParam(q, "ValorDesc", m.valorDesc);
      elcParam(q, "JurosMulta", m.jurosMulta);
      // With 300.00 paid and a movement of 100.00, 200.00 remains and the situation becomes "3";
      // with 100.00 paid nothing remains and it becomes "1". The rounding keeps a tiny residue
      // from passing as a partial payment.
      elcParam(q, "Situacao", FArredonda(novoPago, 2) != 0 ? QStringLiteral("3") : QStringLiteral("1"));
      elcParam(q, "SituacaoLida", m.situacao);
      // The amount read is matched within half a cent on either side, because an exact comparison
      // of floating-point values could fail on an unchanged row. A value of 100.00 matches from
      // 99.995 to 100.005, while a change of one cent does not.
      elcParam(q, "PagoMin", m.valorPago - 0.005);
      elcParam(q, "PagoMax", m.valorPago + 0.005);
      q.ExecSQL();
      if (q.RowsAffected() != 1)
        elcRecusa(QStringLiteral("O documento ") + m.tipoDocto + ' ' + m.codDocto +
                  QStringLiteral(" foi alterado por outro usuário.\rNão será possível estornar a liquidação ") +
                  ctx.texto + '.');
      movLog(QStringLiteral("DocuPag"), m.codEmpresa + m.tipoDocto + m.codDocto + ctx.codFornec);
      // This runs after the update, so the copy sent already carries the reduced amounts and the
      // new situation.
      mvInteg(QStringLiteral("DocuPag"), ctx.empresa + ';' + m.tipoDocto + ';' + m.codDocto + ';' + ctx.codFornec + ';',
              QStringLiteral("A"), QStringLiteral("SELECT * FROM DOCUPAG") + whereDoc, vinculaDoc);

      // The accounting of the movement, in whatever branch it was written.
      const QString chaveFutura = m.codEmpresa + sep + m.tipoDocto + sep + m.codDocto + sep + ctx.codFornec + sep +
                                  m.numOrd + sep + m.tipoMov + sep;
      // This flag governs only the integration notices. The accounting rows themselves are deleted
      // further down, whether it is set or not.
      if (ctx.integraCtb) {
        TConsulta l(m_conexao);
        l.setSQL(QStringLiteral("SELECT CODEMPRESA, NUMEROLANC, SEQUENCIA FROM LANCCTB WHERE CODDOCTO = :CodDocto AND "
                                "NUMORD = :NumOrd ORDER BY CODEMPRESA, NUMEROLANC, SEQUENCIA"));
        elcParam(l, "CodDocto", m.codDocto);
        elcParam(l, "NumOrd", m.numOrd);
        l.Open();
        for (; !l.Eof(); l.Next()) {
          const QString emp = elcCampo(l, "CODEMPRESA"), num = elcCampo(l, "NUMEROLANC"), seqc = elcCampo(l, "SEQUENCIA");
          // Each accounting row is announced by its own key while it still exists, so this loop
          // has to stay ahead of the DELETE.
          mvInteg(QStringLiteral("LancCtb"), emp + ';' + num + ';' + seqc + ';', QStringLiteral("E"),
                  QStringLiteral("SELECT * FROM LANCCTB WHERE CODEMPRESA = :E AND NUMEROLANC = :N AND SEQUENCIA = :S"),
                  [&](TConsulta& o) {
                    elcParam(o, "E", emp);
                    elcParam(o, "N", num);
                    elcParam(o, "S", seqc);
                  });
        }
        TConsulta f(m_conexao);
        // The same origin, number and key conditions are used by the DELETE below. Keep them
        // alike, or rows would be removed without a notice.
        f.setSQL(QStringLiteral("SELECT POSICAO, CODEMPRESA FROM CONTABILIZACAOFUTURA WHERE ORIGEMLANCAMENTO = '04' "
                                "AND NUMORD = :NumOrd AND CHAVE = :Chave ORDER BY POSICAO"));
        elcParam(f, "NumOrd", m.numOrd);
        elcParam(f, "Chave", chaveFutura);
        f.Open();
        for (; !f.Eof(); f.Next()) {
          const QString pos = elcCampo(f, "POSICAO"), emp = elcCampo(f, "CODEMPRESA");
          mvInteg(QStringLiteral("ContabilizacaoFutura"), pos + ';' + emp + ";04;" + chaveFutura + ';',
                  QStringLiteral("E"), QStringLiteral("SELECT * FROM CONTABILIZACAOFUTURA WHERE POSICAO = :P"),
                  [&](TConsulta& o) { elcParam(o, "P", pos); });
        }
      }
      TConsulta l(m_conexao);
      // Uses the same two conditions as the notice loop and no branch, so entries written in
      // another branch go as well. No row count is checked, since a movement may have no
      // accounting.
      l.setSQL(QStringLiteral("DELETE FROM LANCCTB WHERE CODDOCTO = :CodDocto AND NUMORD = :NumOrd"));
      elcParam(l, "CodDocto", m.codDocto);
      elcParam(l, "NumOrd", m.numOrd);
      l.ExecSQL();
      TConsulta f(m_conexao);
      f.setSQL(QStringLiteral("DELETE FROM CONTABILIZACAOFUTURA WHERE ORIGEMLANCAMENTO = '04' AND NUMORD = :NumOrd "
                              "AND CHAVE = :Chave"));
      elcParam(f, "NumOrd", m.numOrd);
      elcParam(f, "Chave", chaveFutura);
      f.ExecSQL();
    }

    // The movement is marked reversed (once) and its reversal "8" appended.
    const QString whereMov = whereDoc + QStringLiteral(" AND NUMORD = :NumOrd AND TIPOMOV = :TipoMov");
    // Adds the movement's own key to the payable's, for the statements that use whereMov. The
    // payable's binder alone would leave two parameters unset.
    const auto vinculaMov = [&](TConsulta& q) {
      vinculaDoc(q);
      elcParam(q, "NumOrd", m.numOrd);
      elcParam(q, "TipoMov", m.tipoMov);
    };
    {
      TConsulta q(m_conexao);
      // The mark is set only on a movement still free of it, so the same movement cannot be
      // reversed twice; a count other than one refuses the whole operation.
      q.setSQL(QStringLiteral("UPDATE MOVIPAG SET ESTORNADO = 'S'") + whereMov +
               QStringLiteral(" AND COALESCE(ESTORNADO, 'N') IN ('N', '')"));
      vinculaMov(q);
      q.ExecSQL();
      if (q.RowsAffected() != 1)
        elcRecusa(QStringLiteral("A liquidação ") + ctx.texto +
                  QStringLiteral(" foi estornada por outro usuário.\rFaça a busca novamente."));
    }
    mvInteg(QStringLiteral("MoviPag"),
            m.codEmpresa + ';' + m.tipoDocto + ';' + m.codDocto + ';' + ctx.codFornec + ';' + m.numOrd + ';' +
              m.tipoMov + ';',
            QStringLiteral("A"), QStringLiteral("SELECT * FROM MOVIPAG") + whereMov, vinculaMov);
    movLog(QStringLiteral("MoviPag"), m.codEmpresa + m.tipoDocto + m.codDocto + ctx.codFornec + m.numOrd + m.tipoMov);

    // Each reversal movement needs its own number. The original's number cannot be reused here,
    // because it still identifies the movement being reversed.
    const QString numOrd8 = TNumeracaoMovimento::FProximoNumOrd(m_conexao);
    {
      TConsulta q(m_conexao);
      // The amounts keep the sign of the original; type "8" alone tells that they are given back.
      // The row keeps the liquidation number, but it is not taken for a payment later, since the
      // searches accept only types 4 and 5.
      q.setSQL(QStringLiteral("INSERT INTO MOVIPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, NUMORD, TIPOMOV, "
                              "DT_MOVIMENTO, VALORMOV, JUROSMULTA, VALORDESC, NUMDOCPGTO, CODFORMAPGTO, USUARIO, "
                              "DATAHORA, ORDEMLIQPAGAR) VALUES (:CodEmpresa, :TipoDocto, :CodDocto, :CodFornec, :NumOrd, "
                              "'8', :DtMovimento, :ValorMov, :JurosMulta, :ValorDesc, :NumDocPgto, :CodFormaPgto, "
                              ":Usuario, :DataHora, :Num)"));
      vinculaDoc(q);
      elcParam(q, "NumOrd", numOrd8);
      elcParam(q, "DtMovimento", ctx.dataSessao);
      elcParam(q, "ValorMov", m.valorMov);
      elcParam(q, "JurosMulta", m.jurosMulta);
      elcParam(q, "ValorDesc", m.valorDesc);
      elcParam(q, "NumDocPgto", m.numDocPgto);
      elcParam(q, "CodFormaPgto", m.codFormaPgto);
      elcParam(q, "Usuario", ctx.usuario.left(10));
      // Day and month of the session date, the first two digits of its year,
      // then the hour and minute.
      elcParam(q, "DataHora", ctx.dataSessao.toString(QStringLiteral("ddMM")) +
                                ctx.dataSessao.toString(QStringLiteral("yyyy")).left(2) +
                                QTime::currentTime().toString(QStringLiteral("HHmm")));
      elcParam(q, "Num", ctx.numero);
      q.ExecSQL();
    }
    movLog(QStringLiteral("MoviPag"), m.codEmpresa + m.tipoDocto + m.codDocto + ctx.codFornec + numOrd8 + '8');
    ++r.MovimentosEstornados;
  }

  // The cash rows: deleted while their day is open, given back by a credit
  // to the reversal account on the session date otherwise.
  for (const ElcCaixa& c : std::as_const(ctx.caixas)) {
    // Rows in an open period simply disappear. Those in a closed one stay as they are, so the
    // closed figures do not change.
    if (c.aberto) {
      TConsulta q(m_conexao);
      q.setSQL(QStringLiteral("DELETE FROM MOVIMEN WHERE NUMORD = :NumOrd"));
      elcParam(q, "NumOrd", c.numOrd);
      q.ExecSQL();
      ++r.CaixasExcluidos;
      continue;
    }
    TMovimentoCaixa mc;
    // The credit goes to the branch and date of the reversal, not to those of the original row: le
    // has already checked that this date is open for this branch. Only the amount and the cost
    // centre come from the old row.
    mc.codEmpresa = ctx.empresa;
    mc.dataMovimento = elcDataTexto(ctx.dataSessao);
    mc.contaCx = ctx.contaEstorno;
    mc.centroCusto = c.centroCusto;
    mc.simulado = QStringLiteral("N");
    mc.codEmpresaDespesa = ctx.empresa;
    mc.valorMov = c.valor;
    mc.lancAvulso = QStringLiteral("N");
    mc.dc = QStringLiteral("C");
    // The number is drawn before the insert and handed back in the result, so the caller can find
    // the credit entries.
    mc.numOrd = TNumeracaoMovimento::FProximoNumOrd(m_conexao);
    mc.historico = QStringLiteral("Estorno da Liquidação: ") + ctx.texto + QStringLiteral("\rEm: ") +
                   elcDataTexto(ctx.dataSessao);
    PInsereMovimen(m_conexao, mc);
    r.ContraPartidasCaixa << mc.numOrd;
  }

  // The cheques go back to the portfolio and are recorded as reversed.
  for (const ElcCheque& c : std::as_const(ctx.cheques)) {
    if (c.existe) {
      TConsulta q(m_conexao);
      // Clears the supplier and the liquidation number together with the mark, so the cheque no
      // longer points to the undone payment. The conditions repeat what le checked, and a cheque
      // changed since then refuses the reversal.
      q.setSQL(QStringLiteral("UPDATE PRETERC SET LANCADO = 'N', CODFORNEC = '', ORDEMLIQPAGAR = NULL "
                              "WHERE CODEMPRESA = :CodEmpresa AND CODBANCO = :CodBanco AND CODAGEN = :CodAgen AND "
                              "CONTA = :Conta AND NUMCHEQUE = :NumCheque AND LANCADO = 'S' AND ORDEMLIQPAGAR = :Num"));
      elcParam(q, "CodEmpresa", c.codEmpresa);
      elcParam(q, "CodBanco", c.codBanco);
      elcParam(q, "CodAgen", c.codAgen);
      elcParam(q, "Conta", c.conta);
      elcParam(q, "NumCheque", c.numCheque);
      elcParam(q, "Num", ctx.numero);
      q.ExecSQL();
      if (q.RowsAffected() != 1)
        elcRecusa(QStringLiteral("O cheque ") + c.numCheque + QStringLiteral(" foi alterado por outro usuário.\rNão "
                                                                             "será possível estornar a liquidação ") +
                  ctx.texto + '.');
      ++r.ChequesDevolvidos;
    }
    // One history row per cheque key: the same key seen twice (two branches)
    // keeps one row instead of failing.
    TConsulta h(m_conexao);
    // The date stored is the database server's day, not the session date, so the two differ when
    // the user works on another day's movement.
    h.setSQL(QStringLiteral("UPDATE OR INSERT INTO LIQPAGARCHPREESTORNO (ORDEMLIQPAGAR, CODBANCO, CODAGEN, CONTA, "
                            "NUMCHEQUE, DATAESTORNO) VALUES (:Num, :CodBanco, :CodAgen, :Conta, :NumCheque, "
                            "CAST('TODAY' AS DATE)) MATCHING (ORDEMLIQPAGAR, CODBANCO, CODAGEN, CONTA, NUMCHEQUE)"));
    elcParam(h, "Num", ctx.numero);
    elcParam(h, "CodBanco", c.codBanco);
    elcParam(h, "CodAgen", c.codAgen);
    elcParam(h, "Conta", c.conta);
    elcParam(h, "NumCheque", c.numCheque);
    h.ExecSQL();
  }

  TConsulta q(m_conexao);
  // Removes the very rows that le locks first. Once this is committed, a second reversal of the
  // same number and supplier finds no cheques and stops with the "already reversed" text.
  q.setSQL(QStringLiteral("DELETE FROM LIQPAGARCHPRE WHERE ORDEMLIQPAGAR = :Num AND CODFORNEC = :Fornec"));
  elcParam(q, "Num", ctx.numero);
  elcParam(q, "Fornec", ctx.codFornec);
  q.ExecSQL();
}

// ------------------------------------------------------------------ import

TImportacaoChequesEstornados FChequesEstornados(TConexaoBanco* conexao, int numero)
{
  // Sorts the cheques of a reversed liquidation into those that can be used again and warnings for
  // the rest. The join ignores the branch, so a cheque registered in two branches gives two
  // results, possibly one usable and one warning. With no history row, Encontrada is left unset
  // and both lists are empty.
  TImportacaoChequesEstornados r;
  TConsulta q(conexao);
  // The left join keeps history rows whose cheque is no longer in PRETERC. The E_ aliases keep
  // their bank data readable then, when every P column is null.
  q.setSQL(QStringLiteral(
    "SELECT E.CODBANCO AS E_BANCO, E.CODAGEN AS E_AGEN, E.CONTA AS E_CONTA, E.NUMCHEQUE AS E_CHEQUE, "
    "P.CODEMPRESA, P.CODBANCO, P.CODAGEN, P.CONTA, P.NUMCHEQUE, P.DT_EMISSAO, P.DT_ENTRADA, P.VLRCHEQUE, P.HISTORICO, "
    "P.LANCADO, P.CHDEVOLVIDO, P.NUMCUSTODIA FROM LIQPAGARCHPREESTORNO E LEFT JOIN PRETERC P ON P.CODBANCO = "
    "E.CODBANCO AND P.CODAGEN = E.CODAGEN AND P.CONTA = E.CONTA AND P.NUMCHEQUE = E.NUMCHEQUE "
    "WHERE E.ORDEMLIQPAGAR = :Num ORDER BY E.CODBANCO, E.CODAGEN, E.CONTA, E.NUMCHEQUE, P.CODEMPRESA"));
  elcParam(q, "Num", numero);
  q.Open();
  for (; !q.Eof(); q.Next()) {
    r.Encontrada = true;
    // CODBANCO is part of the join condition, so a matched row cannot have it null; null here
    // means that no PRETERC row was found.
    const bool existe = !q.FieldByName(QStringLiteral("CODBANCO")).IsNull();
    // Both a null and a zero custody number mean that the cheque is not in custody.
    const bool custodia = existe && !q.FieldByName(QStringLiteral("NUMCUSTODIA")).IsNull() &&
                          q.FieldByName(QStringLiteral("NUMCUSTODIA")).AsFloat() != 0;
    // A cheque is usable only if it exists, is not written off, was not returned and is not in
    // custody. Failing one test is enough for the warning below.
    if (existe && elcCampo(q, "LANCADO") != QLatin1String("S") && elcCampo(q, "CHDEVOLVIDO") != QLatin1String("S") &&
        !custodia) {
      TChequeEstornado c;
      c.CodEmpresa = elcCampo(q, "CODEMPRESA");
      c.CodBanco = elcCampo(q, "CODBANCO");
      c.CodAgen = elcCampo(q, "CODAGEN");
      c.Conta = elcCampo(q, "CONTA");
      c.NumCheque = elcCampo(q, "NUMCHEQUE");
      c.DtEmissao = elcData(q, "DT_EMISSAO");
      c.DtEntrada = elcData(q, "DT_ENTRADA");
      c.Valor = elcValor(q, "VLRCHEQUE");
      c.Historico = elcCampo(q, "HISTORICO");
      r.Usaveis << c;
      continue;
    }
    // The text is built from the history columns, so it names the cheque even when its PRETERC row
    // is gone. The same wording covers all the reasons for leaving it out.
    r.Avisos << QStringLiteral("O Cheque Nº: ") + elcCampo(q, "E_CHEQUE") + QStringLiteral("\r  Conta: ") +
                  elcCampo(q, "E_CONTA") + QStringLiteral("\r  Agência: ") + elcCampo(q, "E_AGEN") +
                  QStringLiteral("\r  Banco: ") + elcCampo(q, "E_BANCO") + QStringLiteral("\rJá foi cadastrado.");
  }
  return r;
}
