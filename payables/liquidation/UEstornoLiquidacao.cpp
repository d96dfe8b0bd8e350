/*
 * Undoes one payment of a supplier document inside a single transaction and runs it again when
 * another transaction holds a row. FEstornar draws the reversal's number and calls grava, which
 * reads and checks everything (leMovimento, verificaCaixa, verificaChequesEBanco) before its first
 * write. What is read travels in a TContexto built anew for each attempt, and its lists of
 * movement numbers decide which cash, cheque, bank and accounting rows the later steps remove. A
 * refusal or an error in grava leaves as an exception, and FEstornar rolls back if it opened the
 * transaction itself.
 */
#include "payables/liquidation/UEstornoLiquidacao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/funcoes/UNumeros.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/integracao/UGravaMovLog.h"
#include "core/integracao/UMvInteg.h"
#include "core/localizadores/ULocalizadores.h"
#include "core/movimentos/UMovimentosCaixaBanco.h"
#include "finance/contabil/UContabilizacaoPagar.h"
#include "finance/numeracao/UNumeracaoMovimento.h"
#include <QRandomGenerator>
#include "payables/comum/UApoioLiquidacao.h"
#include <QThread>
#include <QTime>

namespace {

const QString kElEstJaEstornado = QStringLiteral("Documento já foi estornado.");
// Raised both when the movement cannot be located and when the payable's row is missing, so the
// text alone does not tell which record was absent.
const QString kElEstIncompativeis = QStringLiteral("Arquivos incompatíveis. Chamar suporte.");
const QString kElEstAlterado = QStringLiteral("Não será possível estornar este título, pois o mesmo já foi alterado por "
                                           "outro usuário. Pesquise o título novamente.");
const QString kElEstConciliado =
  QStringLiteral("Não é possível estornar um título com movimentação bancária já conciliada.");
// The first run counts: after a conflict, attempts one and two wait and run again, and a conflict
// on the third ends in the failure message.
constexpr int kElEstTentativas = 3;
// Above every movement number: the upper end of the last liquidation's numbers.
const QString kElEstSemProxima = QStringLiteral("ZZZZZZZZZZZZ");

// Gives an empty text for no row and for a null column alike. The trim removes the blanks that pad
// fixed-width columns, which keeps comparisons such as USARLOG with "S" exact.
QString elEstCampo(const TConsulta& q, const char* nome)
{
  if (q.IsEmpty()) return QString();
  const TCampo& f = q.FieldByName(QString::fromLatin1(nome));
  return f.IsNull() ? QString() : f.AsString().trimmed();
}

// No row and a null amount both read as 0, so amounts can be used without a null test. Where null
// and 0 must be told apart the field itself is read, as leMovimento does with ORDEMLIQPAGAR.
double elEstValor(const TConsulta& q, const char* nome)
{
  if (q.IsEmpty()) return 0;
  const TCampo& f = q.FieldByName(QString::fromLatin1(nome));
  return f.IsNull() ? 0 : f.AsFloat();
}

// Returns an invalid date for no row or a null column, which verificaCaixa tests for before it
// compares. The time of day is dropped, so period bounds compare by day.
QDate elEstData(const TConsulta& q, const char* nome)
{
  if (q.IsEmpty()) return QDate();
  const TCampo& f = q.FieldByName(QString::fromLatin1(nome));
  return f.IsNull() ? QDate() : f.AsDateTime().date();
}

// This text goes into the audit and integration keys of the bank movements, so its format is part
// of those keys.
QString elEstDataTexto(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

// These four columns name one document, not one movement: statements aimed at a single movement
// append NUMORD and TIPOMOV. The parameter names must stay those that elEstVinculaChave binds.
const QString kElEstWhereChave = QStringLiteral(" WHERE CODEMPRESA = :CodEmpresa AND TIPODOCTO = :TipoDocto "
                                          "AND CODDOCTO = :CodDocto AND CODFORNEC = :CodFornec");

// Also serves statements on tables whose supplier column is CODAGENTE, because they keep the
// parameter name :CodFornec.
void elEstVinculaChave(TConsulta& q, const TEstornoLiquidacao& e)
{
  q.ParamByName(QStringLiteral("CodEmpresa")).setAsString(e.CodEmpresa.trimmed());
  q.ParamByName(QStringLiteral("TipoDocto")).setAsString(e.TipoDocto.trimmed());
  q.ParamByName(QStringLiteral("CodDocto")).setAsString(e.CodDocto.trimmed());
  q.ParamByName(QStringLiteral("CodFornec")).setAsString(e.CodFornec.trimmed());
}

} // namespace

// Working data of one attempt: leMovimento fills it and the later steps work from it, so nothing
// is carried over from a run that was rolled back.
struct TEstornoLiquidacaoBO::TContexto {
  bool usarLog = false;
  QString contaEstCp;
  // Only the value "N" matters here: it makes leMovimento look for a second cash movement under
  // NUMORD2.
  QString liqChGeraCxUnico;
  // The liquidation movement as stored.
  QDate dtMovimento;
  // Subtracted from the payable and then copied unchanged to the reversal row, so both uses must
  // come from the same reading of the movement.
  double valorMov = 0, jurosMulta = 0, valorDesc = 0;
  // Cheques are matched by codBanco, codAgen, conta and numDocPgto together; bank movements are
  // matched without numDocPgto.
  QString numOrd2, codBanco, codAgen, conta, numDocPgto, codFormaPgto;
  QVariant ordemLiqPagar;
  // Its own movement numbers: its NUMORD first, then those of its cash split rows.
  QStringList numeros;
  // May include the liquidation's own number, because the split query starts at it.
  QStringList numerosRateio;  // the split rows' numbers
  // Can also hold numOrd2 when that number is absent from numeros, which is why cash removal loops
  // over this list and not over numeros.
  QStringList caixa;          // the numbers that have a cash movement
};

// The connection is borrowed: it is not deleted here and must outlive this object.
TEstornoLiquidacaoBO::TEstornoLiquidacaoBO(TConexaoBanco* conexao) : m_conexao(conexao) {}

TEstornoLiquidacaoBO::~TEstornoLiquidacaoBO() = default;

// Takes the first usable of three dates: the one set on the object, the program's working date
// parsed from day/month/year text, and the system date. A working date that does not parse, such
// as an empty text, leads to the system date.
QDate TEstornoLiquidacaoBO::dataMovimento() const
{
  if (m_dataMovimento.isValid()) return m_dataMovimento;
  const QDate d = QDate::fromString(DataMovAtual.trimmed(), QStringLiteral("dd/MM/yyyy"));
  return d.isValid() ? d : QDate::currentDate();
}

QString TEstornoLiquidacaoBO::usuario() const { return m_usuario.isEmpty() ? UsuarioAtual : m_usuario; }

// Reads the row at the moment of the call and hands the open query on for recording, so the
// position of a call matters. For a removal ("E") it must precede the DELETE, or the query finds
// no row; for a change ("A") it must follow the UPDATE, or the old values are read.
void TEstornoLiquidacaoBO::mvInteg(const QString& tabela, const QString& chave, const QString& acao,
                                   const QString& sqlOrigem, const std::function<void(TConsulta&)>& vincula)
{
  if (!IntegracaoAtiva) return;
  TConsulta origem(m_conexao);
  origem.setSQL(sqlOrigem);
  vincula(origem);
  origem.Open();
  TConsulta insercao(m_conexao);
  insercao.setSQL(kSqlInsereMvInteg);
  PGravaMvIntegQuery(tabela, chave, acao, origem, tabela, insercao);
}

// The switch is the one leMovimento read from PARACAD, so nothing is logged before that reading.
// Keys are plain concatenations, without the ";" that the mvInteg keys carry.
void TEstornoLiquidacaoBO::movLog(const TContexto& ctx, const QString& tabela, const QString& chave)
{
  if (!ctx.usarLog) return;
  PGravaMovLog(tabela, chave, QStringLiteral("S"), QString(), m_conexao);
}

// Writes nothing and needs no object, so it can also be asked before a reversal starts. The result
// is the refusal text itself, and an empty one means the movement may go on.
QString TEstornoLiquidacaoBO::FVerificaCruzamento(TConexaoBanco* conexao, const TEstornoLiquidacao& e)
{
  TConsulta q(conexao);
  q.setSQL(QStringLiteral("SELECT FIRST 1 CODCRUZCONTA FROM CRUZCONTA WHERE CODEMPRESA = :CodEmpresa AND "
                          "TIPODOCTO = :TipoDocto AND CODDOCTO = :CodDocto AND CODAGENTE = :CodFornec AND "
                          "NUMORD = :NumOrd AND ORIGEMDESTINO = 'O'"));
  elEstVinculaChave(q, e);
  q.ParamByName(QStringLiteral("NumOrd")).setAsString(e.NumOrd.trimmed());
  q.Open();
  if (q.IsEmpty()) return QString();
  return QStringLiteral("Foi feito um cruzamento de contas com o titulo ") + e.CodDocto.trimmed() +
         QStringLiteral(" \r\nPara estorna-lo favor utilizar a opção de estorno do cruzamento de contas.");
}

// Lets refusals pass unchanged and turns database, program and standard exceptions into
// EEstornoLiquidacao. When the connection is already in a transaction the caller stays its owner:
// nothing is committed, rolled back or repeated here, and after an exception the caller has to
// undo the partial writes.
QString TEstornoLiquidacaoBO::FEstornar(const TEstornoLiquidacao& e)
{
  m_tentativas = 0;
  // The numbering runs outside the transaction: a reversal that fails leaves
  // its number unused.
  const QString numEstorno = TNumeracaoMovimento::FProximoNumOrd(m_conexao);

  // Asked once before the loop, because iniciarTransacao changes what emTransacao answers.
  const bool propria = !m_conexao->emTransacao();
  // A rollback that fails is swallowed so that it cannot replace the exception being handled,
  // which holds the real cause.
  const auto desfaz = [&] {
    if (!propria) return;
    try {
      m_conexao->cancelar();
    } catch (...) {
    }
  };
  for (;;) {
    ++m_tentativas;
    // leMovimento appends to the lists of the context, so a context kept from the previous attempt
    // would bring its numbers along.
    TContexto ctx;
    try {
      if (propria) m_conexao->iniciarTransacao();
      grava(ctx, e, numEstorno);
      if (propria) m_conexao->confirmar();
      return numEstorno;
    } catch (const EEstornoRecusado&) {
      // The handlers for the class's own two types must stand before the one for EErro, their
      // base, which would otherwise turn a refusal into a failure.
      desfaz();
      throw;
    } catch (const EEstornoLiquidacao&) {
      desfaz();
      throw;
    } catch (const EBancoDados& erro) {
      desfaz();
      // Only a lock conflict in a transaction opened here is repeated; other database errors are
      // reported at once.
      if (!propria || !lqConflitoAoGravarMovimento(erro)) throw EEstornoLiquidacao(erro.mensagem());
      if (m_tentativas >= kElEstTentativas)
        throw EEstornoLiquidacao(QStringLiteral("Falha na gravação do Estorno de Liquidação.\r\n"
                                                "Deadlock após %1 tentativas.")
                                   .arg(m_tentativas));
      // The wait follows the rollback, so no lock is kept while the other transaction finishes.
      // The random part keeps two conflicting stations from repeating in step.
      if (m_espera) m_espera();
      else QThread::msleep(100 + QRandomGenerator::global()->bounded(500));
    } catch (const EErro& erro) {
      desfaz();
      throw EEstornoLiquidacao(erro.mensagem());
    } catch (const std::exception& erro) {
      desfaz();
      throw EEstornoLiquidacao(QString::fromUtf8(erro.what()));
    } catch (...) {
      desfaz();
      throw;
    }
  }
}

// The movement, read again inside the transaction, and the numbers that are its own.
void TEstornoLiquidacaoBO::leMovimento(TContexto& ctx, const TEstornoLiquidacao& e)
{
  // One query object serves all the reads below; each setSQL replaces the previous result, so
  // values are copied to ctx before the next one.
  TConsulta q(m_conexao);
  q.setSQL(QStringLiteral("SELECT FIRST 1 USARLOG FROM PARACAD"));
  q.Open();
  ctx.usarLog = elEstCampo(q, "USARLOG") == QLatin1String("S");
  q.setSQL(QStringLiteral("SELECT FIRST 1 CONTAESTCP FROM PARACXA"));
  q.Open();
  ctx.contaEstCp = elEstCampo(q, "CONTAESTCP");
  q.setSQL(QStringLiteral("SELECT FIRST 1 LIQCHGERACXUNICO FROM PARAPAG"));
  q.Open();
  ctx.liqChGeraCxUnico = elEstCampo(q, "LIQCHGERACXUNICO");

  // The liquidation movement read again (its number alone names it).
  if (!FLocalizaMoviPag(q, e.CodEmpresa.trimmed(), e.TipoDocto.trimmed(), e.CodDocto.trimmed(), e.CodFornec.trimmed(),
                        e.TipoMov.trimmed(), e.NumOrd.trimmed(), QString(), QString()))
    throw EEstornoRecusado(kElEstIncompativeis);
  // This test gives the early answer. When two stations both pass it, the conditional UPDATE in
  // grava decides between them.
  if (elEstCampo(q, "ESTORNADO") == QLatin1String("S")) throw EEstornoRecusado(kElEstJaEstornado);
  if (e.TipoMov.trimmed() != QLatin1String("4") && e.TipoMov.trimmed() != QLatin1String("5"))
    throw EEstornoRecusado(QStringLiteral("Somente liquidações podem ser estornadas."));
  // Null and 0 both mean that no batch is involved, but ctx.ordemLiqPagar keeps them apart, null
  // as an empty QVariant, because the value is copied to the reversal row.
  const TCampo& ordem = q.FieldByName(QStringLiteral("ORDEMLIQPAGAR"));
  if (!ordem.IsNull() && ordem.AsInteger() != 0)
    throw EEstornoRecusado(QStringLiteral("Esta liquidação foi feita em lote (nº ") + ordem.AsString().trimmed() +
                           QStringLiteral(").\r\nUtilize o estorno da liquidação em lote."));
  ctx.ordemLiqPagar = ordem.IsNull() ? QVariant() : QVariant(ordem.AsInteger());
  ctx.dtMovimento = elEstData(q, "DT_MOVIMENTO");
  ctx.valorMov = elEstValor(q, "VALORMOV");
  ctx.jurosMulta = elEstValor(q, "JUROSMULTA");
  ctx.valorDesc = elEstValor(q, "VALORDESC");
  ctx.numOrd2 = elEstCampo(q, "NUMORD2");
  ctx.codBanco = elEstCampo(q, "CODBANCOPGTO");
  ctx.codAgen = elEstCampo(q, "CODAGENPGTO");
  ctx.conta = elEstCampo(q, "CONTAPGTO");
  ctx.numDocPgto = elEstCampo(q, "NUMDOCPGTO");
  ctx.codFormaPgto = elEstCampo(q, "CODFORMAPGTO");

  const QString cruzamento = FVerificaCruzamento(m_conexao, e);
  if (!cruzamento.isEmpty()) throw EEstornoRecusado(cruzamento);

  // The split rows of this liquidation: drawn from its own number on, before
  // the document's next liquidation (which could not draw a number before
  // this one committed: the document was held).
  const QString numOrd = e.NumOrd.trimmed();
  // MIN returns one row even when nothing matches, holding null, hence the IsNull test below
  // instead of IsEmpty. Only types "4" and "5" bound the range, so a later reversal "8" does not
  // cut it short.
  q.setSQL(QStringLiteral("SELECT MIN(NUMORD) FROM MOVIPAG") + kElEstWhereChave +
           QStringLiteral(" AND TIPOMOV IN ('4', '5') AND NUMORD > :NumOrd"));
  elEstVinculaChave(q, e);
  q.ParamByName(QStringLiteral("NumOrd")).setAsString(numOrd);
  q.Open();
  // Example: a liquidation numbered 000100 whose document was next paid under 000150 takes split
  // rows 000100, 000101 and 000102, and leaves 000150 out. The comparison is between texts, so it
  // relies on numbers of equal width.
  const QString proxima = q.Fields(0).IsNull() ? kElEstSemProxima : q.Fields(0).AsString().trimmed();
  q.setSQL(QStringLiteral("SELECT DISTINCT NUMORD FROM LIQRATPAGAR WHERE CODEMPRESA = :CodEmpresa AND "
                          "TIPODOCTO = :TipoDocto AND CODDOCTO = :CodDocto AND CODAGENTE = :CodFornec AND "
                          "NUMORD >= :NumOrd AND NUMORD < :Proxima ORDER BY NUMORD"));
  elEstVinculaChave(q, e);
  q.ParamByName(QStringLiteral("NumOrd")).setAsString(numOrd);
  q.ParamByName(QStringLiteral("Proxima")).setAsString(proxima);
  q.Open();
  for (; !q.Eof(); q.Next()) ctx.numerosRateio << q.Fields(0).AsString().trimmed();
  // The own number goes in first and is skipped if the split query returned it too, so the later
  // loops visit each number once: own 000100 with splits 000100 and 000101 gives 000100, 000101.
  ctx.numeros << numOrd;
  for (const QString& n : ctx.numerosRateio)
    if (!ctx.numeros.contains(n)) ctx.numeros << n;

  // The cash movements: one per number, and the liquidation's second one
  // when the cash book was given two.
  QStringList candidatos = ctx.numeros;
  // NUMORD2 joins the cash candidates but not ctx.numeros, so cheques, bank movements and
  // accounting are not searched under it.
  if (ctx.liqChGeraCxUnico == QLatin1String("N") && !ctx.numOrd2.isEmpty() && !candidatos.contains(ctx.numOrd2))
    candidatos << ctx.numOrd2;
  // Only numbers that have a MOVIMEN row are kept. If none has one, verificaCaixa asks for neither
  // an open period nor a reversal account.
  for (const QString& n : candidatos) {
    TConsulta c(m_conexao);
    if (FLocalizaMoviMen(c, n)) ctx.caixa << n;
  }
}

// With cash movements, the branch's cash period must still hold the day of
// the liquidation (its movements are then deleted) and the cash parameters
// must name the reversal account.
void TEstornoLiquidacaoBO::verificaCaixa(TContexto& ctx)
{
  if (ctx.caixa.isEmpty()) return;
  TConsulta q(m_conexao);
  q.setSQL(QStringLiteral("SELECT DATAINI, DATAFIM FROM PERICXA WHERE CODEMPRESA = :CodEmpresa"));
  q.ParamByName(QStringLiteral("CodEmpresa")).setAsString(EmpresaAtual);
  q.Open();
  if (q.IsEmpty())
    throw EEstornoRecusado(QStringLiteral("O período de recebimento de lançamentos no caixa para esta\r\n"
                                          "empresa não foi localizado!Verifique no livro caixa a opção "
                                          "\"período de lançamentos\"!"));
  const QDate ini = elEstData(q, "DATAINI");
  const QDate fim = elEstData(q, "DATAFIM");
  const QDate d = ctx.dtMovimento;
  // Both bounds count as open: with a period of days 1 to 30, a movement of day 30 passes and one
  // of day 31 is refused. A missing date also refuses, since nothing then shows the day to be
  // open.
  if (!d.isValid() || !ini.isValid() || !fim.isValid() || d < ini || d > fim)
    throw EEstornoRecusado(QStringLiteral("Existem lançamentos integrados desta liquidação no caixa, e o\r\n"
                                          "mesmo esta fechado para lançamentos!"));
  // Only its presence is required: the value is not used again in this class.
  if (ctx.contaEstCp.isEmpty())
    throw EEstornoRecusado(QStringLiteral("Atenção: Não será possível realizar o estorno!\r\n"
                                          "A conta de estorno não foi informada na tela de parâmetros do caixa!"));
}

// What refuses the reversal among the cheques and bank movements it would remove.
void TEstornoLiquidacaoBO::verificaChequesEBanco(TContexto& ctx)
{
  const QString detalhe = QStringLiteral("\r\nBanco: ") + ctx.codBanco + QStringLiteral("\r\nAgência: ") + ctx.codAgen +
                          QStringLiteral("\r\nConta: ") + ctx.conta + QStringLiteral("\r\nCheque: ") + ctx.numDocPgto;
  // COUNT yields one row in any case, so Fields(0) is read without an IsEmpty test. These checks
  // raise EEstornoLiquidacao and not EEstornoRecusado, although they run before the first write.
  for (const QString& n : ctx.numeros) {
    TConsulta q(m_conexao);
    q.setSQL(QStringLiteral("SELECT COUNT(*) FROM PREDATA WHERE CODBANCO = :CodBanco AND CODAGEN = :CodAgen AND "
                            "CONTA = :Conta AND NUMCHEQUE = :NumCheque AND NUMORD = :NumOrd AND LANCADO = 'S'"));
    q.ParamByName(QStringLiteral("CodBanco")).setAsString(ctx.codBanco);
    q.ParamByName(QStringLiteral("CodAgen")).setAsString(ctx.codAgen);
    q.ParamByName(QStringLiteral("Conta")).setAsString(ctx.conta);
    q.ParamByName(QStringLiteral("NumCheque")).setAsString(ctx.numDocPgto);
    q.ParamByName(QStringLiteral("NumOrd")).setAsString(n);
    q.Open();
    if (q.Fields(0).AsInteger() > 0)
      throw EEstornoLiquidacao(QStringLiteral("Existe cheques utilizados nesta liquidação que já foram baixados. ") +
                               detalhe);

    q.setSQL(QStringLiteral("SELECT COUNT(*) FROM CHEMITI WHERE CODBANCO = :CodBanco AND CODAGEN = :CodAgen AND "
                            "CONTA = :Conta AND NUMCHEQUE = :NumCheque AND NUMORD = :NumOrd AND EMITIDO = 'S'"));
    q.ParamByName(QStringLiteral("CodBanco")).setAsString(ctx.codBanco);
    q.ParamByName(QStringLiteral("CodAgen")).setAsString(ctx.codAgen);
    q.ParamByName(QStringLiteral("Conta")).setAsString(ctx.conta);
    q.ParamByName(QStringLiteral("NumCheque")).setAsString(ctx.numDocPgto);
    q.ParamByName(QStringLiteral("NumOrd")).setAsString(n);
    q.Open();
    if (q.Fields(0).AsInteger() > 0)
      throw EEstornoLiquidacao(QStringLiteral("O estorno desta liquidação não será realizado.\r\n"
                                              "Motivo: O cheque citado encontra-se emitido.") +
                               detalhe);

    // The cheque number is left out here: a reconciled movement of the account under this number
    // blocks the reversal whatever document it carries.
    q.setSQL(QStringLiteral("SELECT COUNT(*) FROM MOVIBAN WHERE CODBANCO = :CodBanco AND CODAGEN = :CodAgen AND "
                            "CONTA = :Conta AND NUMORD = :NumOrd AND CONCILIADO = 'S'"));
    q.ParamByName(QStringLiteral("CodBanco")).setAsString(ctx.codBanco);
    q.ParamByName(QStringLiteral("CodAgen")).setAsString(ctx.codAgen);
    q.ParamByName(QStringLiteral("Conta")).setAsString(ctx.conta);
    q.ParamByName(QStringLiteral("NumOrd")).setAsString(n);
    q.Open();
    if (q.Fields(0).AsInteger() > 0) throw EEstornoLiquidacao(kElEstConciliado);
  }
}

// Needs the open transaction that FEstornar provides, as it neither commits nor rolls back. The
// order is checks, mark on the movement, payable, accounting, cash, cheques and bank, and last the
// "8" row.
QString TEstornoLiquidacaoBO::grava(TContexto& ctx, const TEstornoLiquidacao& e, const QString& numEstorno)
{
  leMovimento(ctx, e);
  verificaCaixa(ctx);
  verificaChequesEBanco(ctx);

  // Trimmed once here because the audit and integration keys are built from these values, and
  // padding would change the keys.
  const QString codEmpresa = e.CodEmpresa.trimmed();
  const QString tipoDocto = e.TipoDocto.trimmed();
  const QString codDocto = e.CodDocto.trimmed();
  const QString codFornec = e.CodFornec.trimmed();
  const QString numOrd = e.NumOrd.trimmed();
  const QString tipoMov = e.TipoMov.trimmed();
  const auto vinculaChave = [&](TConsulta& q) { elEstVinculaChave(q, e); };

  // The movement first, and only while nobody reversed it: a second
  // workstation waits here and, once the first commits, finds it reversed.
  const QString sqlMovimento =
    QStringLiteral("SELECT * FROM MOVIPAG") + kElEstWhereChave + QStringLiteral(" AND NUMORD = :NumOrd AND TIPOMOV = :TipoMov");
  const auto vinculaMovimento = [&](TConsulta& q) {
    vinculaChave(q);
    q.ParamByName(QStringLiteral("NumOrd")).setAsString(numOrd);
    q.ParamByName(QStringLiteral("TipoMov")).setAsString(tipoMov);
  };
  {
    TConsulta q(m_conexao);
    // The null test is needed because comparing null with <> is not true in SQL: without it, a
    // movement whose ESTORNADO was left null would be taken for one already reversed.
    q.setSQL(QStringLiteral("UPDATE MOVIPAG SET ESTORNADO = 'S'") + kElEstWhereChave +
             QStringLiteral(" AND NUMORD = :NumOrd AND TIPOMOV = :TipoMov AND (ESTORNADO IS NULL OR ESTORNADO <> 'S')"));
    vinculaMovimento(q);
    q.ExecSQL();
    if (q.RowsAffected() == 0) throw EEstornoRecusado(kElEstJaEstornado);
  }

  // The payable gets back what the movement paid, while it is as the user saw it.
  const QString sqlDocumento = QStringLiteral("SELECT * FROM DOCUPAG") + kElEstWhereChave;
  {
    TConsulta q(m_conexao);
    // The database subtracts from the columns as they stand, so no total read earlier can be
    // written back over a newer one. COALESCE counts a null total as 0; otherwise the result would
    // stay null.
    q.setSQL(QStringLiteral("UPDATE DOCUPAG SET VALORPAGO = COALESCE(VALORPAGO, 0) - :ValorMov, "
                            "VALORDESC = COALESCE(VALORDESC, 0) - :ValorDesc, "
                            "JUROSMULTA = COALESCE(JUROSMULTA, 0) - :JurosMulta") +
             kElEstWhereChave + QStringLiteral(" AND SITUACAO = :SituacaoVista"));
    vinculaChave(q);
    q.ParamByName(QStringLiteral("ValorMov")).setAsFloat(ctx.valorMov);
    q.ParamByName(QStringLiteral("ValorDesc")).setAsFloat(ctx.valorDesc);
    q.ParamByName(QStringLiteral("JurosMulta")).setAsFloat(ctx.jurosMulta);
    q.ParamByName(QStringLiteral("SituacaoVista")).setAsString(e.SituacaoVista.trimmed());
    q.ExecSQL();
    if (q.RowsAffected() == 0) {
      // The UPDATE finds no row for two reasons, and this count separates them: the payable does
      // not exist, or it exists with a SITUACAO other than the one the user saw.
      TConsulta existe(m_conexao);
      existe.setSQL(QStringLiteral("SELECT COUNT(*) FROM DOCUPAG") + kElEstWhereChave);
      vinculaChave(existe);
      existe.Open();
      throw EEstornoRecusado(existe.Fields(0).AsInteger() == 0 ? kElEstIncompativeis : kElEstAlterado);
    }
    // The document as it is now; the locator compares codes in capitals, so
    // the row of this very code is the one taken.
    TConsulta doc(m_conexao);
    // Read after the UPDATE, so it is already net of this movement: 150.00 less 100.00 leaves
    // 50.00 and situation "3", while 100.00 less 100.00 leaves 0 and situation "1".
    double pago = 0;
    if (FLocalizaDocuPag(doc, codEmpresa, tipoDocto, codDocto, codFornec, QString(), QString()) &&
        FPosicionaNoCodigo(doc, QStringLiteral("CODDOCTO"), codDocto))
      pago = elEstValor(doc, "VALORPAGO");
    // Rounding to cents keeps a floating-point residue such as 0.0000001 from counting as an
    // amount still paid.
    const bool algoPago = FArredonda(pago, 2) != 0;
    TConsulta s(m_conexao);
    s.setSQL(QStringLiteral("UPDATE DOCUPAG SET SITUACAO = :Situacao") + kElEstWhereChave);
    vinculaChave(s);
    s.ParamByName(QStringLiteral("Situacao")).setAsString(algoPago ? QStringLiteral("3") : QStringLiteral("1"));
    s.ExecSQL();
  }
  movLog(ctx, QStringLiteral("DocuPag"), codEmpresa + tipoDocto + codDocto + codFornec);
  // Placed after both updates, so the row read for integration has the new totals and the new
  // situation.
  mvInteg(QStringLiteral("DocuPag"), EmpresaAtual + ';' + tipoDocto + ';' + codDocto + ';' + codFornec + ';',
          QStringLiteral("A"), sqlDocumento, vinculaChave);

  // The accounting of the liquidation, immediate and queued: it was posted
  // under the number current when it ran (a cash split's last one).
  for (const QString& n : ctx.numeros) {
    TMovimentoContabilPagar mov;
    mov.CodEmpresa = codEmpresa;
    mov.TipoDocto = tipoDocto;
    mov.CodDocto = codDocto;
    mov.CodFornec = codFornec;
    mov.NumOrd = n;
    mov.TipoMov = tipoMov;
    mov.Origem = QStringLiteral("04");
    TContabilizacaoPagar::PExcluiContabil(m_conexao, mov);
  }

  // The movement was marked at the start of the method, so this reading already shows ESTORNADO as
  // "S".
  mvInteg(QStringLiteral("MoviPag"),
          codEmpresa + ';' + tipoDocto + ';' + codDocto + ';' + codFornec + ';' + numOrd + ';' + tipoMov + ';',
          QStringLiteral("A"), sqlMovimento, vinculaMovimento);
  movLog(ctx, QStringLiteral("MoviPag"), codEmpresa + tipoDocto + codDocto + codFornec + numOrd + tipoMov);

  estornaCaixa(ctx, e);
  excluiChequesEBanco(ctx);

  // The reversal movement, dated on the working date, with the amounts reversed.
  {
    TConsulta q(m_conexao);
    q.setSQL(QStringLiteral(
      "INSERT INTO MOVIPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, TIPOMOV, NUMORD, DT_MOVIMENTO, VALORMOV, "
      "JUROSMULTA, VALORDESC, NUMDOCPGTO, CODFORMAPGTO, USUARIO, DATAHORA, ORDEMLIQPAGAR, ESTORNADO) VALUES "
      "(:CodEmpresa, :TipoDocto, :CodDocto, :CodFornec, '8', :NumOrd, :DtMovimento, :ValorMov, :JurosMulta, "
      ":ValorDesc, :NumDocPgto, :CodFormaPgto, :Usuario, :DataHora, :OrdemLiqPagar, 'N')"));
    vinculaChave(q);
    // Drawn by FEstornar before its loop, hence the same number on each attempt.
    q.ParamByName(QStringLiteral("NumOrd")).setAsString(numEstorno);
    q.ParamByName(QStringLiteral("DtMovimento")).setAsDateTime(dataMovimento().startOfDay());
    q.ParamByName(QStringLiteral("ValorMov")).setAsFloat(ctx.valorMov);
    q.ParamByName(QStringLiteral("JurosMulta")).setAsFloat(ctx.jurosMulta);
    q.ParamByName(QStringLiteral("ValorDesc")).setAsFloat(ctx.valorDesc);
    q.ParamByName(QStringLiteral("NumDocPgto")).setAsString(ctx.numDocPgto);
    q.ParamByName(QStringLiteral("CodFormaPgto")).setAsString(ctx.codFormaPgto);
    q.ParamByName(QStringLiteral("Usuario")).setAsString(usuario().left(10));
    // Eight characters of date and four of time, twelve in all. The date is the working date and
    // the time comes from the system clock, so together they need not name a real instant.
    q.ParamByName(QStringLiteral("DataHora"))
      .setAsString(dataMovimento().toString(QStringLiteral("ddMMyyyy")) +
                   QTime::currentTime().toString(QStringLiteral("hhmm")));
    q.ParamByName(QStringLiteral("OrdemLiqPagar")).setValue(ctx.ordemLiqPagar);
    q.ExecSQL();
  }
  movLog(ctx, QStringLiteral("MoviPag"), codEmpresa + tipoDocto + codDocto + codFornec + numEstorno + '8');
  return numEstorno;
}

// The cash book: the liquidation's cash movements and split rows are deleted
// (its day is still open: verificaCaixa).
void TEstornoLiquidacaoBO::estornaCaixa(const TContexto& ctx, const TEstornoLiquidacao& e)
{
  if (ctx.caixa.isEmpty()) return;
  for (const QString& n : ctx.caixa) {
    // Reported ahead of both ways of removal below, while the MOVIMEN row can still be read.
    mvInteg(QStringLiteral("MoviMen"), n + ';', QStringLiteral("E"),
            QStringLiteral("SELECT * FROM MOVIMEN WHERE NUMORD = :NumOrd"),
            [&](TConsulta& q) { q.ParamByName(QStringLiteral("NumOrd")).setAsString(n); });
    // A split's cash movements go through the branch's cash reversal, which
    // refuses (and so rolls the whole reversal back) when the logged branch's
    // cash balance was never started: no payable is reopened with its cash
    // still paid out.
    if (ctx.numerosRateio.contains(n)) {
      PEstornaMovimenFilial(m_conexao, n);
      continue;
    }
    TConsulta q(m_conexao);
    q.setSQL(QStringLiteral("DELETE FROM MOVIMEN WHERE NUMORD = :NumOrd"));
    q.ParamByName(QStringLiteral("NumOrd")).setAsString(n);
    q.ExecSQL();
  }
  for (const QString& n : ctx.numerosRateio) {
    TConsulta q(m_conexao);
    q.setSQL(QStringLiteral("DELETE FROM LIQRATPAGAR WHERE CODEMPRESA = :CodEmpresa AND TIPODOCTO = :TipoDocto AND "
                            "CODDOCTO = :CodDocto AND CODAGENTE = :CodFornec AND NUMORD = :NumOrd"));
    elEstVinculaChave(q, e);
    q.ParamByName(QStringLiteral("NumOrd")).setAsString(n);
    q.ExecSQL();
  }
}

// The pre-dated cheque, the issued cheque and the bank movements of the liquidation.
void TEstornoLiquidacaoBO::excluiChequesEBanco(TContexto& ctx)
{
  // The same numbers were cleared by verificaChequesEBanco, so the deletions from CHEMITI and
  // MOVIBAN below do not test EMITIDO or CONCILIADO again.
  for (const QString& n : ctx.numeros) {
    {
      TConsulta q(m_conexao);
      q.setSQL(QStringLiteral("SELECT CODEMPRESA FROM PREDATA WHERE CODBANCO = :CodBanco AND CODAGEN = :CodAgen AND "
                              "CONTA = :Conta AND NUMCHEQUE = :NumCheque AND NUMORD = :NumOrd"));
      q.ParamByName(QStringLiteral("CodBanco")).setAsString(ctx.codBanco);
      q.ParamByName(QStringLiteral("CodAgen")).setAsString(ctx.codAgen);
      q.ParamByName(QStringLiteral("Conta")).setAsString(ctx.conta);
      q.ParamByName(QStringLiteral("NumCheque")).setAsString(ctx.numDocPgto);
      q.ParamByName(QStringLiteral("NumOrd")).setAsString(n);
      q.Open();
      QStringList empresas;
      // The branches are gathered first, so that no row is deleted from the table while the query
      // on it is still being walked.
      for (; !q.Eof(); q.Next()) empresas << q.Fields(0).AsString().trimmed();
      for (const QString& empresa : empresas) {
        const auto vincula = [&](TConsulta& c) {
          c.ParamByName(QStringLiteral("CodEmpresa")).setAsString(empresa);
          c.ParamByName(QStringLiteral("CodBanco")).setAsString(ctx.codBanco);
          c.ParamByName(QStringLiteral("CodAgen")).setAsString(ctx.codAgen);
          c.ParamByName(QStringLiteral("Conta")).setAsString(ctx.conta);
          c.ParamByName(QStringLiteral("NumCheque")).setAsString(ctx.numDocPgto);
        };
        const QString where = QStringLiteral(" WHERE CODEMPRESA = :CodEmpresa AND CODBANCO = :CodBanco AND "
                                             "CODAGEN = :CodAgen AND CONTA = :Conta AND NUMCHEQUE = :NumCheque");
        mvInteg(QStringLiteral("PreData"),
                empresa + ';' + ctx.codBanco + ';' + ctx.codAgen + ';' + ctx.conta + ';' + ctx.numDocPgto + ';',
                QStringLiteral("E"), QStringLiteral("SELECT * FROM PREDATA") + where, vincula);
        TConsulta d(m_conexao);
        d.setSQL(QStringLiteral("DELETE FROM PREDATA") + where);
        vincula(d);
        d.ExecSQL();
      }
    }
    {
      TConsulta q(m_conexao);
      q.setSQL(QStringLiteral("DELETE FROM CHEMITI WHERE CODBANCO = :CodBanco AND CODAGEN = :CodAgen AND "
                              "CONTA = :Conta AND NUMCHEQUE = :NumCheque AND NUMORD = :NumOrd"));
      q.ParamByName(QStringLiteral("CodBanco")).setAsString(ctx.codBanco);
      q.ParamByName(QStringLiteral("CodAgen")).setAsString(ctx.codAgen);
      q.ParamByName(QStringLiteral("Conta")).setAsString(ctx.conta);
      q.ParamByName(QStringLiteral("NumCheque")).setAsString(ctx.numDocPgto);
      q.ParamByName(QStringLiteral("NumOrd")).setAsString(n);
      q.ExecSQL();
    }
    {
      // The bank movements of the account under this number, whatever their date
      // (a pre-dated cheque's is dated on its entry date).
      TConsulta q(m_conexao);
      q.setSQL(QStringLiteral("SELECT CODEMPRESA, DATAMOV FROM MOVIBAN WHERE CODBANCO = :CodBanco AND "
                              "CODAGEN = :CodAgen AND CONTA = :Conta AND NUMORD = :NumOrd"));
      q.ParamByName(QStringLiteral("CodBanco")).setAsString(ctx.codBanco);
      q.ParamByName(QStringLiteral("CodAgen")).setAsString(ctx.codAgen);
      q.ParamByName(QStringLiteral("Conta")).setAsString(ctx.conta);
      q.ParamByName(QStringLiteral("NumOrd")).setAsString(n);
      q.Open();
      // Branch and date are part of the key by which each row is reported and deleted. As with the
      // cheques, the reading ends before the first DELETE.
      QList<QPair<QString, QDate>> bancos;
      for (; !q.Eof(); q.Next())
        bancos << qMakePair(q.Fields(0).AsString().trimmed(), q.Fields(1).AsDateTime().date());
      for (const auto& b : bancos) {
        const QString where = QStringLiteral(" WHERE CODEMPRESA = :CodEmpresa AND CODBANCO = :CodBanco AND "
                                             "CODAGEN = :CodAgen AND CONTA = :Conta AND DATAMOV = :DataMov AND "
                                             "NUMORD = :NumOrd");
        // One binder for the integration SELECT and the DELETE keeps both on the same key.
        const auto vincula = [&](TConsulta& c) {
          c.ParamByName(QStringLiteral("CodEmpresa")).setAsString(b.first);
          c.ParamByName(QStringLiteral("CodBanco")).setAsString(ctx.codBanco);
          c.ParamByName(QStringLiteral("CodAgen")).setAsString(ctx.codAgen);
          c.ParamByName(QStringLiteral("Conta")).setAsString(ctx.conta);
          c.ParamByName(QStringLiteral("DataMov")).setAsDateTime(b.second.startOfDay());
          c.ParamByName(QStringLiteral("NumOrd")).setAsString(n);
        };
        const QString data = elEstDataTexto(b.second);
        movLog(ctx, QStringLiteral("MoviBan"), b.first + ctx.codBanco + ctx.codAgen + ctx.conta + data + n);
        // Must stay ahead of the DELETE below, or the SELECT would find nothing to report.
        mvInteg(QStringLiteral("MoviBan"),
                b.first + ';' + ctx.codBanco + ';' + ctx.codAgen + ';' + ctx.conta + ';' + data + ';' + n + ';',
                QStringLiteral("E"), QStringLiteral("SELECT * FROM MOVIBAN") + where, vincula);
        TConsulta d(m_conexao);
        d.setSQL(QStringLiteral("DELETE FROM MOVIBAN") + where);
        vincula(d);
        d.ExecSQL();
      }
    }
  }
}
