/*
 * Writes, reverses and looks up cash movements (Movimen) and bank movements (MoviBan), and reads a
 * bank account's balance. The cash inserts come in three forms that differ in their balance
 * checks, in how they treat the date and in whose query they run on; each checks the branch's
 * balance first, inserts, then writes the audit row if ParaCad asks for it. A TConferenciasCaixa
 * passed along keeps the answers of those checks between calls. Nothing here commits, so the
 * caller owns the transaction. The globals EmpresaAtual, UsuarioAtual and DataMovAtual must be set
 * beforehand, as they feed checks and columns.
 */
#include "core/movimentos/UMovimentosCaixaBanco.h"
#include "core/base/UConversao.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/datas/UDatas.h"
#include "core/funcoes/UTexto.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/integracao/UGravaMovLog.h"
#include "core/mensagens/UMessageUtil.h"
#include "core/sessao/USessao.h"
#include <QDateTime>
#include <QLocale>

namespace {

// The "\r" is a line break that TApresentadorQt::FTextoCaixa turns into "\n" for the box.
// FMsgPagamentoSemSaldoCaixa starts with this same text, so a change here shows there too.
const QString kSemSaldo = QStringLiteral("Saldo desta empresa não foi inicializado!\rO movimento de caixa não será realizado!");
const QString kSemSaldoSql = QStringLiteral("Saldo desta empresa não foi inicializado!\rEste movimento não será realizado!");
const QString kSemPeriodos = QStringLiteral(
  "Tabela de períodos de caixa sem nenhum registro! \rUsar a opção (no sistema de Caixa) Movimento -> Inicia Saldo "
  "Filiais.\rMovimento de caixa não excluído!");

// The session's movement date as "dd/mm/yyyy".
QString dataMovimentoSessao()
{
  // The global date wins over the session's whenever it is not blank, and is returned untouched,
  // without a check of its format.
  if (!DataMovAtual.trimmed().isEmpty()) return DataMovAtual;
  return TSessao::get()->getDataMovimento().toString(QStringLiteral("dd/MM/yyyy"));
}

// A date field left unfilled holds the bare mask rather than an empty text, so both count as "no
// date given".
QString dataOuSessao(const QString& data) { return data == kMascaraDataVazia || data.trimmed().isEmpty() ? dataMovimentoSessao() : data; }

// Text that is no date raises EConversao. Only dataAposSaldoInicial, PSaldoContaBancaria and
// FLocalizaMoviBanco turn that into a plain result; elsewhere it reaches the caller.
QDateTime dataDe(const QString& texto) { return conv::textoParaDataHora(texto); }

// DATASALDO of the first SALDOST row of the branch; false when it has none.
// One row is enough: a branch keeps one row per day of movement.
bool saldoIniciado(TConexaoBanco* conexao, const QString& codEmpresa, QDateTime* dataSaldo = nullptr)
{
  TConsulta q(conexao);
  q.setSQL(QStringLiteral("Select First 1 DataSaldo From SaldosT Where CodEmpresa = :PCodEmpresa"));
  q.ParamByName(QStringLiteral("PCodEmpresa")).setAsString(codEmpresa);
  q.Open();
  if (q.IsEmpty()) return false;
  // Written only when a row exists; on false the caller's variable keeps its earlier value.
  if (dataSaldo) *dataSaldo = q.Fields(0).AsDateTime();
  return true;
}

// Brazilian format with two decimals: 1234.5 gives "1.234,50".
QString brl(double valor) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(valor, 'f', 2); }

// PARACAD.USARLOG: whether movements get their audit row.
bool usarLog(TConexaoBanco* conexao)
{
  TConsulta q(conexao);
  q.setSQL(QStringLiteral("Select UsarLog From ParaCad"));
  q.Open();
  // No ParaCad row, or any value other than a capital "S", means no audit.
  return !q.IsEmpty() && q.Fields(0).AsString() == QLatin1String("S");
}

// The audit row of a cash movement, on the movement's own connection so that
// it lives and dies with the caller's transaction.
void auditaMovimen(TConexaoBanco* conexao, const TMovimentoCaixa& m, TConferenciasCaixa* conferencias = nullptr)
{
  if (conferencias) {
    // Read once per conferencias object. A "no" is kept as well as a "yes", so a change of the
    // parameter is not seen until a new object is used.
    if (!conferencias->usarLog) conferencias->usarLog = usarLog(conexao);
    if (!*conferencias->usarLog) return;
  } else if (!usarLog(conexao)) {
    return;
  }
  // The parts run together without separators, and only the first 60 characters are kept, so a
  // long history can push the user out of the key.
  const QString chave = (m.codEmpresa + m.numOrd + m.numDocOrig + FSomenteNumeros(m.historico) + UsuarioAtual).left(60);
  PGravaMovLog(QStringLiteral("MoviMen"), chave, QStringLiteral("I"), m.historico, conexao);
}

// The date comes as a separate argument because primeiraForma may have replaced the movement's own
// by the session's. With comCentroCusto false the CentroCusto parameter is never set, whatever the
// movement holds.
void insereMovimen(TConexaoBanco* conexao, const TMovimentoCaixa& m, const QString& data, bool comCentroCusto)
{
  TConsulta q(conexao);
  q.setSQL(QStringLiteral("Insert Into Movimen (CodEmpresa, ContaCx, DC, Dt_Movimento, Historico, NumOrd, ValorMov, "
                          "NumDocOrig, LancAvulso, CodTurno, CodEmpresaDespesa, Simulado, CentroCusto, Usuario) "
                          "Values (:CodEmpresa, :ContaCx, :DC, :Dt_Movimento, :Historico, :NumOrd, :ValorMov, "
                          ":NumDocOrig, :LancAvulso, :CodTurno, :CodEmpresaDespesa, :Simulado, :CentroCusto, :Usuario)"));
  q.ParamByName(QStringLiteral("CodEmpresa")).setAsString(m.codEmpresa);
  q.ParamByName(QStringLiteral("ContaCx")).setAsString(m.contaCx);
  q.ParamByName(QStringLiteral("DC")).setAsString(m.dc);
  q.ParamByName(QStringLiteral("Dt_Movimento")).setAsDateTime(dataDe(data));
  q.ParamByName(QStringLiteral("Historico")).setAsString(m.historico);
  q.ParamByName(QStringLiteral("NumOrd")).setAsString(m.numOrd);
  q.ParamByName(QStringLiteral("ValorMov")).setAsFloat(m.valorMov);
  q.ParamByName(QStringLiteral("NumDocOrig")).setAsString(m.numDocOrig);
  q.ParamByName(QStringLiteral("LancAvulso")).setAsString(m.lancAvulso);
  q.ParamByName(QStringLiteral("CodTurno")).setAsString(m.codTurno);
  // A movement that names no branch for the expense is charged to its own branch, so the column
  // never gets an empty text unless codEmpresa is empty too.
  q.ParamByName(QStringLiteral("CodEmpresaDespesa"))
    .setAsString(m.codEmpresaDespesa.isEmpty() ? m.codEmpresa : m.codEmpresaDespesa);
  q.ParamByName(QStringLiteral("Simulado")).setAsString(m.simulado);
  if (comCentroCusto) q.ParamByName(QStringLiteral("CentroCusto")).setAsString(m.centroCusto);
  q.ParamByName(QStringLiteral("Usuario")).setAsString(UsuarioAtual);
  q.ExecSQL();
}

// DATASALDO of the branch's initial-balance row (SALDOINICIAL "S"); none
// when it has none.
std::optional<QDate> saldoInicial(TConexaoBanco* conexao, const QString& codEmpresa)
{
  TConsulta q(conexao);
  q.setSQL(QStringLiteral("Select DataSaldo From SaldosT Where CodEmpresa = :PCodEmpresa And SaldoInicial = 'S'"));
  q.ParamByName(QStringLiteral("PCodEmpresa")).setAsString(codEmpresa);
  q.Open();
  if (q.IsEmpty()) return std::nullopt;
  // The time of day is dropped, so that the comparison with a movement's date is by whole days.
  return q.Fields(0).AsDateTime().date();
}

// The day of the initial balance itself is refused: with 10/03/2024 as the start, "10/03/2024"
// gives false and "11/03/2024" true. No initial balance, or a text that is no date, also gives
// false rather than an error.
bool dataAposSaldoInicial(const std::optional<QDate>& inicial, const QString& data)
{
  if (!inicial) return false;
  try {
    return dataDe(data).date() > *inicial;
  } catch (const EConversao&) {
    return false;
  }
}

// A date of the conferences, read until it is found (a branch may start its
// balance meanwhile).
template <typename Le>
std::optional<QDate> cxConferido(QHash<QString, std::optional<QDate>>& guardados, const QString& chave, Le le)
{
  // An entry counts only if it holds a date. A missing balance is never stored, so the next call
  // runs le again.
  if (const auto it = guardados.constFind(chave); it != guardados.constEnd() && *it) return *it;
  const std::optional<QDate> lido = le();
  if (lido) guardados.insert(chave, lido);
  return lido;
}

// The strictest form: the movement's branch must have a balance row, and the date must lie after
// the initial balance of EmpresaAtual, which can be another branch. Either failure raises before
// anything is inserted. The movement is taken by value, so the caller's copy keeps its date.
void primeiraForma(TConexaoBanco* conexao, TMovimentoCaixa m, TConferenciasCaixa* conferencias = nullptr)
{
  const QString data = dataOuSessao(m.dataMovimento);
  // The reads are wrapped in lambdas so that cxConferido runs the query only when the date is not
  // yet known.
  const auto leInicio = [&]() -> std::optional<QDate> {
    QDateTime dataSaldo;
    if (!saldoIniciado(conexao, m.codEmpresa, &dataSaldo)) return std::nullopt;
    return dataSaldo.date();
  };
  const auto leInicial = [&] { return saldoInicial(conexao, EmpresaAtual); };
  const std::optional<QDate> inicio =
    conferencias ? cxConferido(conferencias->iniciosSaldo, m.codEmpresa, leInicio) : leInicio();
  // A type of its own lets a caller tell a missing balance from the other failures, which raise a
  // plain EErro.
  if (!inicio) throw ESaldoCaixaNaoIniciado(kSemSaldo);
  const std::optional<QDate> inicial =
    conferencias ? cxConferido(conferencias->saldosIniciais, EmpresaAtual, leInicial) : leInicial();
  if (!dataAposSaldoInicial(inicial, data))
    throw EErro(QStringLiteral("A data do lançamento do caixa deve ser maior que a data de inicio do saldo da filial (")
                + inicio->toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(")."));
  insereMovimen(conexao, m, data, true);
  auditaMovimen(conexao, m, conferencias);
}

// Checks only that the branch has a balance row; the date is not compared with the initial
// balance. It is also used exactly as given: an empty one is not replaced by the session's, and
// the cost centre is not passed on.
void formaTabela(TConexaoBanco* conexao, const TMovimentoCaixa& m)
{
  if (!saldoIniciado(conexao, m.codEmpresa))
    throw EErro(QStringLiteral("Saldo da empresa ") + m.codEmpresa + QStringLiteral(" não foi inicializado!\r\n")
                + QStringLiteral("Este movimento (R$ ") + brl(m.valorMov) + QStringLiteral(") não será realizado!"));
  insereMovimen(conexao, m, m.dataMovimento, false);
  auditaMovimen(conexao, m);
}

// Runs on the caller's query, which makes it fit for loops: the statement and, with conferencias,
// the balance answer are reused from one movement to the next. Like formaTabela, it neither
// compares the date with the initial balance nor fills in an empty one.
void formaSql(TConsulta& q, const TMovimentoCaixa& m, TConferenciasCaixa* conferencias = nullptr)
{
  bool iniciado = false;
  if (conferencias) {
    auto it = conferencias->saldos.constFind(m.codEmpresa);
    // Unlike cxConferido, this keeps a negative answer too: a branch first seen without a balance
    // is refused for as long as the same conferencias object is used.
    if (it == conferencias->saldos.constEnd())
      it = conferencias->saldos.insert(m.codEmpresa, saldoIniciado(q.conexao(), m.codEmpresa));
    iniciado = *it;
  } else {
    iniciado = saldoIniciado(q.conexao(), m.codEmpresa);
  }
  if (!iniciado) throw EErro(kSemSaldoSql);
  // The text set at once (each line added would split out the parameters again).
  static const QString kInsere = QStringList{
    QStringLiteral(" Insert Into Movimen(CodEmpresa, ContaCx, DC, Dt_Movimento,  "),
    QStringLiteral("                     Historico, NumOrd, ValorMov,            "),
    QStringLiteral("                     NumDocOrig, LancAvulso,                 "),
    QStringLiteral("                     CodEmpresaDespesa, Simulado,            "),
    QStringLiteral("                     CentroCusto, Usuario, CodTurno)         "),
    QStringLiteral(" Values             (:PCodEmpresa, :PContaCx, :PDC,          "),
    QStringLiteral("                     :PDt_Movimento, :PHistorico, :PNumOrd,  "),
    QStringLiteral("                     :PValorMov, :PNumDocOrig, :PLancAvulso, "),
    QStringLiteral("                     :PCodEmpresaDespesa, :PSimulado,        "),
    QStringLiteral("                     :PCentroCusto, :PUsuario, :PCodTurno)   ")}.join(QLatin1Char('\n'));
  // The query may still be open from the caller's last use, so it is closed before its text or
  // parameters change.
  q.Close();
  // The text is replaced only when it differs, so repeated inserts keep the statement already set.
  // The count of 10 matches the lines of kInsere and must change with them, or the text would be
  // set again on each call. Text() ends the last line with a break that join does not add, hence
  // the extra "\n".
  if (q.SQL().linhas().size() != 10 || q.SQL().Text() != kInsere + QLatin1Char('\n')) q.setSQL(kInsere);
  q.ParamByName(QStringLiteral("PCodEmpresa")).setAsString(m.codEmpresa);
  q.ParamByName(QStringLiteral("PContaCx")).setAsString(m.contaCx);
  q.ParamByName(QStringLiteral("PDC")).setAsString(m.dc);
  q.ParamByName(QStringLiteral("PDt_Movimento")).setAsDateTime(dataDe(m.dataMovimento));
  q.ParamByName(QStringLiteral("PHistorico")).setAsString(m.historico);
  q.ParamByName(QStringLiteral("PNumOrd")).setAsString(m.numOrd);
  q.ParamByName(QStringLiteral("PValorMov")).setAsFloat(m.valorMov);
  q.ParamByName(QStringLiteral("PNumDocOrig")).setAsString(m.numDocOrig);
  q.ParamByName(QStringLiteral("PLancAvulso")).setAsString(m.lancAvulso);
  q.ParamByName(QStringLiteral("PCodEmpresaDespesa"))
    .setAsString(m.codEmpresaDespesa.isEmpty() ? m.codEmpresa : m.codEmpresaDespesa);
  q.ParamByName(QStringLiteral("PSimulado")).setAsString(m.simulado);
  q.ParamByName(QStringLiteral("PCentroCusto")).setAsString(m.centroCusto);
  q.ParamByName(QStringLiteral("PUsuario")).setAsString(UsuarioAtual);
  q.ParamByName(QStringLiteral("PCodTurno")).setAsString(m.codTurno);
  q.ExecSQL();
  auditaMovimen(q.conexao(), m, conferencias);
}

// Works on a copy, so the caller's movement keeps its shift. The entry points without "Turno" in
// their names pass through here and write an empty CodTurno.
TMovimentoCaixa semTurno(TMovimentoCaixa m)
{
  m.codTurno.clear();
  return m;
}

// Deletes the cash movement of the number; raises when there is none.
void excluiMovimen(TConexaoBanco* conexao, const QString& numOrd, bool verificaSaldoDoMovimento)
{
  const QString naoLocalizado = QStringLiteral("Ao estornar o movimento de caixa de ordem no. ") + numOrd
                              + QStringLiteral("\ro mesmo não foi localizado! Chamar suporte!");
  // A blank number is refused before any query, with the same message as a number that is not
  // found, so it can never reach the Delete.
  if (numOrd.trimmed().isEmpty()) throw EErro(naoLocalizado);
  TConsulta q(conexao);
  q.setSQL(QStringLiteral("Select CodEmpresa From Movimen Where NumOrd = :PNumOrd"));
  q.ParamByName(QStringLiteral("PNumOrd")).setAsString(numOrd);
  q.Open();
  if (q.IsEmpty()) throw EErro(naoLocalizado);
  // The branch is taken from the first two characters of the row's CodEmpresa. The check stands
  // before the Delete, so a refusal leaves the movement in place.
  if (verificaSaldoDoMovimento && !saldoIniciado(conexao, q.Fields(0).AsString().left(2))) throw EErro(kSemPeriodos);
  // A second query object leaves the Select in q alone. Every row bearing the number goes, not
  // just the one read above, and no audit row is written.
  TConsulta exclui(conexao);
  exclui.setSQL(QStringLiteral("Delete From Movimen Where NumOrd = :PNumOrd"));
  exclui.ParamByName(QStringLiteral("PNumOrd")).setAsString(numOrd);
  exclui.ExecSQL();
}

} // namespace

QString FMsgPagamentoSemSaldoCaixa()
{
  return kSemSaldo +
         QStringLiteral("\r\rO pagamento não foi registrado: o saldo de caixa desta empresa não foi inicializado.");
}

void PInsereMovimen(TConexaoBanco* conexao, const TMovimentoCaixa& movimento) { primeiraForma(conexao, semTurno(movimento)); }
void PInsereMovimen(TConexaoBanco* conexao, const TMovimentoCaixa& movimento, TConferenciasCaixa& conferencias)
{
  // The caller should keep one conferencias object for a run of movements; a fresh one for each
  // call would save nothing.
  primeiraForma(conexao, semTurno(movimento), &conferencias);
}
void PInsereMovimenTurno(TConexaoBanco* conexao, const TMovimentoCaixa& movimento) { primeiraForma(conexao, movimento); }
void PInsereMovimenTabela(TConexaoBanco* conexao, const TMovimentoCaixa& movimento) { formaTabela(conexao, semTurno(movimento)); }
void PInsereMovimenTabelaTurno(TConexaoBanco* conexao, const TMovimentoCaixa& movimento) { formaTabela(conexao, movimento); }
void PInsereMovimenSql(TConsulta& consulta, const TMovimentoCaixa& movimento) { formaSql(consulta, semTurno(movimento)); }
void PInsereMovimenSql(TConsulta& consulta, const TMovimentoCaixa& movimento, TConferenciasCaixa& conferencias)
{
  formaSql(consulta, semTurno(movimento), &conferencias);
}
void PInsereMovimenSqlTurno(TConsulta& consulta, const TMovimentoCaixa& movimento) { formaSql(consulta, movimento); }

// Checks the balance of the branch stored in the movement, so the number must be found first.
void PEstornaMovimen(TConexaoBanco* conexao, const QString& numOrd) { excluiMovimen(conexao, numOrd, true); }

// Checks the balance of the current branch instead, and before the number is looked at: with both
// wrong, the message about the periods comes first. The false then skips the check on the
// movement's own branch.
void PEstornaMovimenFilial(TConexaoBanco* conexao, const QString& numOrd)
{
  if (!saldoIniciado(conexao, EmpresaAtual)) throw EErro(kSemPeriodos);
  excluiMovimen(conexao, numOrd, false);
}

QString FMsgPeriodoCaixa()
{
  return QStringLiteral("O movimento atual não pode ser gerado porque sua data está fora do período de lançamento de "
                        "caixa configurado.  \rUtilize a rotina de \"Cadastro de parâmetros do caixa\" caso a "
                        "configuração esteja no modo automático ou a rotina \r\"Movimento – Período de lançamentos do "
                        "caixa\" caso a configuração esteja no modo manual.");
}

void PMsgPeriodoCaixa(const QString& mensagemAnterior)
{
  // An earlier message and the period text share one box, on separate lines, so the user has a
  // single box to close.
  if (mensagemAnterior.trimmed().isEmpty()) TMessageUtil::FInformacao(FMsgPeriodoCaixa());
  else TMessageUtil::FInformacao(mensagemAnterior + QStringLiteral("\r\n") + FMsgPeriodoCaixa());
}

// Lets a caller test a date by the same rule primeiraForma applies, but with a false instead of an
// exception.
bool FDataAposSaldoInicial(TConexaoBanco* conexao, const QString& data)
{
  return dataAposSaldoInicial(saldoInicial(conexao, EmpresaAtual), data);
}

// A new query has no text yet, so the overload below sets the insert each time. For many rows,
// calling that overload with one query avoids this.
void PInsereMoviBan(TConexaoBanco* conexao, const TMovimentoBanco& m)
{
  TConsulta q(conexao);
  PInsereMoviBan(q, m);
}

// The query must be empty or already hold this very insert: a text found in it is kept and not
// compared, and the parameters below are set on it by name.
void PInsereMoviBan(TConsulta& q, const TMovimentoBanco& m)
{
  if (q.SQL().Count() == 0)
    q.setSQL(QStringLiteral(
      "Insert Into MoviBan (CodEmpresa, CodBanco, CodAgen, Conta, DataMov, NumOrd, TipoLanc, NumDoc, DC, ValorMov, "
      "Conciliado, LancAvulso, CodMoeda, CC, NumBord, NumOrd2, CtContab, Historico, DataHora, CentroCusto, NumDocOrig, "
      "Refdeposito, CodEmpresaOrigem, RotinaDeOrigem) "
      "Values (:CodEmpresa, :CodBanco, :CodAgen, :Conta, :DataMov, :NumOrd, :TipoLanc, :NumDoc, :DC, :ValorMov, "
      ":Conciliado, :LancAvulso, :CodMoeda, :CC, :NumBord, :NumOrd2, :CtContab, :Historico, :DataHora, :CentroCusto, "
      ":NumDocOrig, :Refdeposito, :CodEmpresaOrigem, :RotinaDeOrigem)"));
  q.ParamByName(QStringLiteral("CodEmpresa")).setAsString(m.codEmpresa);
  q.ParamByName(QStringLiteral("CodBanco")).setAsString(m.codBanco);
  q.ParamByName(QStringLiteral("CodAgen")).setAsString(m.codAgen);
  q.ParamByName(QStringLiteral("Conta")).setAsString(m.conta);
  // An empty date or bare mask becomes the session's date; PInsereMoviBanSql passes the date on as
  // it is.
  q.ParamByName(QStringLiteral("DataMov")).setAsDateTime(dataDe(dataOuSessao(m.dataMov)));
  q.ParamByName(QStringLiteral("NumOrd")).setAsString(m.numOrd);
  q.ParamByName(QStringLiteral("TipoLanc")).setAsString(m.tipoLanc);
  q.ParamByName(QStringLiteral("NumDoc")).setAsString(m.numDoc);
  q.ParamByName(QStringLiteral("DC")).setAsString(m.dc);
  q.ParamByName(QStringLiteral("ValorMov")).setAsFloat(m.valorMov);
  q.ParamByName(QStringLiteral("Conciliado")).setAsString(m.conciliado);
  q.ParamByName(QStringLiteral("LancAvulso")).setAsString(m.lancAvulso);
  q.ParamByName(QStringLiteral("CodMoeda")).setAsString(m.codMoeda);
  q.ParamByName(QStringLiteral("CC")).setAsString(m.cc);
  q.ParamByName(QStringLiteral("NumBord")).setAsString(m.numBord);
  q.ParamByName(QStringLiteral("NumOrd2")).setAsString(m.numOrd2);
  // Only an integer account is written; anything else leaves the column unset.
  bool inteiro = false;
  // " 12 " gives 12, while "1.2", "12a" or an empty text fail the conversion and lead to the null
  // below.
  const int conta = m.ctContab.trimmed().toInt(&inteiro);
  if (inteiro) q.ParamByName(QStringLiteral("CtContab")).setAsInteger(conta);
  else q.ParamByName(QStringLiteral("CtContab")).setValue(QVariant());
  q.ParamByName(QStringLiteral("Historico")).setAsString(m.historico);
  // A blank timestamp is passed as an invalid QDateTime, which keeps the blank text from reaching
  // dataDe.
  q.ParamByName(QStringLiteral("DataHora"))
    .setAsDateTime(m.dataHora.trimmed().isEmpty() ? QDateTime() : dataDe(m.dataHora));
  q.ParamByName(QStringLiteral("CentroCusto")).setAsString(m.centroCusto);
  q.ParamByName(QStringLiteral("NumDocOrig")).setAsString(m.numDocOrig);
  q.ParamByName(QStringLiteral("Refdeposito")).setAsInteger(m.refDeposito ? 1 : 0);
  // The origin is always the current branch; the movement's codEmpresaOrigem is not used in this
  // form, whereas PInsereMoviBanSql writes it.
  q.ParamByName(QStringLiteral("CodEmpresaOrigem")).setAsString(EmpresaAtual);
  q.ParamByName(QStringLiteral("RotinaDeOrigem")).setAsString(m.rotinaDeOrigem);
  q.ExecSQL();
}

// Not interchangeable with PInsereMoviBan: the text is rebuilt on each call, so any query can be
// passed, and NumDocOrig and Refdeposito are left out of the insert.
void PInsereMoviBanSql(TConsulta& q, const TMovimentoBanco& m)
{
  q.Close();
  q.SQL().Clear();
  q.SQL() << QStringLiteral(" Insert Into MoviBan(CodEmpresa, CodBanco, CodAgen,       ")
          << QStringLiteral("                     Conta, DataMov, NumOrd, TipoLanc,    ")
          << QStringLiteral("                     NumDoc, DC, ValorMov, Conciliado,    ")
          << QStringLiteral("                     LancAvulso, CodMoeda, CC, NumBord,   ")
          << QStringLiteral("                     NumOrd2, CtContab, Historico,        ")
          << QStringLiteral("                     DataHora, CentroCusto,               ")
          << QStringLiteral("                     CodEmpresaOrigem, RotinaDeOrigem)    ")
          << QStringLiteral(" Values             (:PCodEmpresa, :PCodBanco, :PCodAgen, ")
          << QStringLiteral("                     :PConta, :PDataMov, :PNumOrd,        ")
          << QStringLiteral("                     :PTipoLanc, :PNumDoc, :PDC,          ")
          << QStringLiteral("                     :PValorMov, :PConciliado,            ")
          << QStringLiteral("                     :PLancAvulso, :PCodMoeda, :PCC,      ")
          << QStringLiteral("                     :PNumBord, :PNumOrd2, :PCtContab,    ")
          << QStringLiteral("                     :PHistorico, :PDataHora,             ")
          << QStringLiteral("                     :PCentroCusto, :PCodEmpresaOrigem,   ")
          << QStringLiteral("                     :PRotinaDeOrigem                    )");
  q.ParamByName(QStringLiteral("PCodEmpresa")).setAsString(m.codEmpresa);
  q.ParamByName(QStringLiteral("PCodBanco")).setAsString(m.codBanco);
  q.ParamByName(QStringLiteral("PCodAgen")).setAsString(m.codAgen);
  q.ParamByName(QStringLiteral("PConta")).setAsString(m.conta);
  q.ParamByName(QStringLiteral("PDataMov")).setAsDateTime(dataDe(m.dataMov));
  q.ParamByName(QStringLiteral("PNumOrd")).setAsString(m.numOrd);
  q.ParamByName(QStringLiteral("PTipoLanc")).setAsString(m.tipoLanc);
  q.ParamByName(QStringLiteral("PNumDoc")).setAsString(m.numDoc);
  q.ParamByName(QStringLiteral("PDC")).setAsString(m.dc);
  q.ParamByName(QStringLiteral("PValorMov")).setAsFloat(m.valorMov);
  q.ParamByName(QStringLiteral("PConciliado")).setAsString(m.conciliado);
  q.ParamByName(QStringLiteral("PLancAvulso")).setAsString(m.lancAvulso);
  q.ParamByName(QStringLiteral("PCodMoeda")).setAsString(m.codMoeda);
  q.ParamByName(QStringLiteral("PCC")).setAsString(m.cc);
  q.ParamByName(QStringLiteral("PNumBord")).setAsString(m.numBord);
  q.ParamByName(QStringLiteral("PNumOrd2")).setAsString(m.numOrd2);
  bool inteiro = false;
  const int conta = m.ctContab.trimmed().toInt(&inteiro);
  // A text that is no integer is written as 0 here, where PInsereMoviBan writes a null.
  q.ParamByName(QStringLiteral("PCtContab")).setAsInteger(inteiro ? conta : 0);
  q.ParamByName(QStringLiteral("PHistorico")).setAsString(m.historico);
  // The timestamp goes month first, without the seconds.
  q.ParamByName(QStringLiteral("PDataHora"))
    .setAsDateTime(m.dataHora.trimmed().isEmpty() ? QDateTime() : [&] {
      QDateTime dh = dataDe(m.dataHora);
      // 14:35:52 is stored as 14:35:00; a search by the exact time must drop the seconds as well.
      dh.setTime(QTime(dh.time().hour(), dh.time().minute()));
      return dh;
    }());
  q.ParamByName(QStringLiteral("PCentroCusto")).setAsString(m.centroCusto);
  q.ParamByName(QStringLiteral("PCodEmpresaOrigem")).setAsString(m.codEmpresaOrigem);
  q.ParamByName(QStringLiteral("PRotinaDeOrigem")).setAsString(m.rotinaDeOrigem);
  q.ExecSQL();
}

// Bank, agency and account always take part in the search, and each other argument only when it is
// not empty. On true the query is left open on the first row found, for the caller to read.
bool FLocalizaMoviBanco(TConsulta& q, const QString& codEmpresa, const QString& codEmpresaOrigem,
                        const QString& codBanco, const QString& codAgen, const QString& conta, const QString& data,
                        const QString& numOrd, const QString& tipoLanc, const QString& numDoc,
                        bool somenteDebitosNaoEstornados)
{
  try {
    q.Close();
    q.SQL().Clear();
    q.SQL() << QStringLiteral("Select * from MoviBan") << QStringLiteral("Where  CodBanco = :CodBanco")
            << QStringLiteral("And    CodAgen = :CodAgen") << QStringLiteral("And    Conta = :Conta");
    // Movements under branch "ZZ" match whichever branch is asked for.
    if (!codEmpresa.isEmpty()) q.SQL() << QStringLiteral("And (CodEmpresa = :CodEmpresa Or CodEmpresa = 'ZZ' )");
    // Rows without an origin pass this filter too, so giving an origin only excludes rows that
    // name a different one.
    if (!codEmpresaOrigem.isEmpty())
      q.SQL() << QStringLiteral(" AND ((CODEMPRESAORIGEM IS NULL) OR  ")
              << QStringLiteral("      (CodEmpresaOrigem = :CodEmpresaOrigem ))");
    if (!data.isEmpty()) q.SQL() << QStringLiteral("And DataMov = :DataMov");
    if (!numOrd.isEmpty()) q.SQL() << QStringLiteral("And NumOrd = :NumOrd");
    if (!tipoLanc.isEmpty()) q.SQL() << QStringLiteral("And TipoLanc = :TipoLanc");
    if (!numDoc.isEmpty()) q.SQL() << QStringLiteral("And NumDoc = :NumDoc");
    if (somenteDebitosNaoEstornados) q.SQL() << QStringLiteral("And Estornado = 'N' ") << QStringLiteral("And DC = 'D' ");
    // These conditions repeat the ones that added the lines above. Both sets must stay in step,
    // because a parameter may be set only when its line is in the text.
    q.ParamByName(QStringLiteral("CodBanco")).setAsString(codBanco);
    q.ParamByName(QStringLiteral("CodAgen")).setAsString(codAgen);
    q.ParamByName(QStringLiteral("Conta")).setAsString(conta);
    if (!codEmpresa.isEmpty()) q.ParamByName(QStringLiteral("CodEmpresa")).setAsString(codEmpresa);
    if (!codEmpresaOrigem.isEmpty()) q.ParamByName(QStringLiteral("CodEmpresaOrigem")).setAsString(codEmpresaOrigem);
    if (!data.isEmpty()) q.ParamByName(QStringLiteral("DataMov")).setAsDateTime(dataDe(data));
    if (!numOrd.isEmpty()) q.ParamByName(QStringLiteral("NumOrd")).setAsString(numOrd);
    if (!tipoLanc.isEmpty()) q.ParamByName(QStringLiteral("TipoLanc")).setAsString(tipoLanc);
    if (!numDoc.isEmpty()) q.ParamByName(QStringLiteral("NumDoc")).setAsString(numDoc);
    q.Open();
    return !q.IsEmpty();
  } catch (const EBancoDados& e) {
    // The caller would take false for a missing movement and might insert it a second time, so a
    // lost connection has to travel on as an error.
    if (e.conexaoPerdida()) throw; // not a "not found"
    return false;
  } catch (const std::exception&) {
    return false;
  }
}

// Differs from FLocalizaMoviBanco in two ways: the branch must match exactly, with no "ZZ" rows,
// and each error reaches the caller instead of becoming false.
bool FLocalizaMoviBancoSql(TConsulta& q, const QString& codEmpresa, const QString& codBanco, const QString& codAgen,
                           const QString& conta, const QString& data, const QString& numOrd, const QString& tipoLanc,
                           const QString& numDoc)
{
  q.Close();
  q.SQL().Clear();
  q.SQL() << QStringLiteral(" Select * from MoviBan        ") << QStringLiteral(" Where  CodBanco = :PCodBanco ")
          << QStringLiteral("   And  CodAgen  = :PCodAgen  ") << QStringLiteral("   And  Conta    = :PConta    ");
  if (!codEmpresa.isEmpty()) q.SQL() << QStringLiteral("   And  CodEmpresa = :PCodEmpresa ");
  if (!data.isEmpty()) q.SQL() << QStringLiteral("   And  DataMov = :PDataMov ");
  if (!numOrd.isEmpty()) q.SQL() << QStringLiteral("   And  NumOrd = :PNumOrd ");
  if (!tipoLanc.isEmpty()) q.SQL() << QStringLiteral("   And  TipoLanc = :PTipoLanc ");
  if (!numDoc.isEmpty()) q.SQL() << QStringLiteral("   And  NumDoc = :PNumDoc ");
  q.ParamByName(QStringLiteral("PCodBanco")).setAsString(codBanco);
  q.ParamByName(QStringLiteral("PCodAgen")).setAsString(codAgen);
  q.ParamByName(QStringLiteral("PConta")).setAsString(conta);
  // As above, each optional parameter is set under the same test that added its line to the text.
  if (!codEmpresa.isEmpty()) q.ParamByName(QStringLiteral("PCodEmpresa")).setAsString(codEmpresa);
  if (!data.isEmpty()) q.ParamByName(QStringLiteral("PDataMov")).setAsDateTime(dataDe(data));
  if (!numOrd.isEmpty()) q.ParamByName(QStringLiteral("PNumOrd")).setAsString(numOrd);
  if (!tipoLanc.isEmpty()) q.ParamByName(QStringLiteral("PTipoLanc")).setAsString(tipoLanc);
  if (!numDoc.isEmpty()) q.ParamByName(QStringLiteral("PNumDoc")).setAsString(numDoc);
  q.Open();
  return !q.IsEmpty();
}

void PSaldoContaBancaria(TConexaoBanco* conexao, const QString& codEmpresa, const QString& codBanco,
                         const QString& codAgen, const QString& conta, const QString& data, const QString& numOrd,
                         double& saldo, double& saldoConciliado)
{
  // Zeroed before anything else, so that an unreadable date or an empty result leaves 0 in both
  // rather than the caller's old values. A result of 0 therefore does not tell a zero balance from
  // those cases.
  saldo = 0;
  saldoConciliado = 0;
  QDateTime dia;
  try {
    // Converted ahead of the query, so a bad date costs no trip to the database.
    dia = dataDe(data);
  } catch (const EConversao&) {
    return;
  }
  TConsulta q(conexao);
  q.setSQL(QStringLiteral("Execute Procedure CALC_SALDO_ATUAL_MOVIBAN(:pCodEmpresa, :pCodBanco, :pCodAgen, :pConta, "
                          ":pDataMov, :pNumOrd)"));
  q.ParamByName(QStringLiteral("pCodEmpresa")).setAsString(codEmpresa);
  q.ParamByName(QStringLiteral("pCodBanco")).setAsString(codBanco);
  q.ParamByName(QStringLiteral("pCodAgen")).setAsString(codAgen);
  q.ParamByName(QStringLiteral("pConta")).setAsString(conta);
  q.ParamByName(QStringLiteral("pDataMov")).setAsDateTime(dia);
  q.ParamByName(QStringLiteral("pNumOrd")).setAsString(numOrd);
  // Opened rather than executed, because the procedure hands its two balances back as the fields
  // of a row.
  q.Open();
  if (q.IsEmpty()) return;
  saldo = q.FieldByName(QStringLiteral("pVlrSaldo")).AsFloat();
  saldoConciliado = q.FieldByName(QStringLiteral("pVlrSaldoConciliado")).AsFloat();
}
