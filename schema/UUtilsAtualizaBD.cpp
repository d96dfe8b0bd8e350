// The helper object itself: callbacks, error flag, transaction, step
// register, existence tests and metadata readers.
#include "schema/UUtilsAtualizaBD.h"
#include "core/sistema/UInfoMaquina.h"
#include "schema/UEstadosGuardados.h"
#include "schema/UCorpoGravado.h"
#include "schema/UCatalogoBanco.h"
#include "core/bd/UFirebird.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include <QRegularExpression>

namespace {
// Raised to give up an open DDL batch. Not an EErro, so that the handlers
// that report and swallow failures let it through to PExecutaEmLote.
struct TLoteDesfeito {};

// Texts as the server compares them: trailing blanks do not count.
bool mesmoTexto(const QString& a, const QString& b)
{
  // Only blanks at the end are dropped: "ABC  " equals "ABC", while leading blanks and letter case
  // still count.
  qsizetype na = a.size(), nb = b.size();
  while (na > 0 && a[na - 1] == ' ') --na;
  while (nb > 0 && b[nb - 1] == ' ') --nb;
  return QStringView(a).left(na) == QStringView(b).left(nb);
}
} // namespace

// Either callback may be empty, since each is tested before it is called.
TUtilsAtualizaBD::TUtilsAtualizaBD(TConexaoBanco* conexao, TAoProgresso aoProgresso, TAoErro aoErro,
                                   bool integracaoOffline)
  : m_conexao(conexao), m_aoProgresso(std::move(aoProgresso)), m_aoErro(std::move(aoErro)),
    m_integracaoOffline(integracaoOffline)
{
}

TUtilsAtualizaBD::~TUtilsAtualizaBD() = default;

void TUtilsAtualizaBD::PCriaQueryTrabalho()
{
  // The working query is created at first need and then shared by every caller until
  // PLiberaQueryTrabalho.
  if (!m_queryTrabalho) m_queryTrabalho = std::make_unique<TConsulta>(m_conexao);
}

void TUtilsAtualizaBD::PLiberaQueryTrabalho() { m_queryTrabalho.reset(); }

// The reference returned stops being valid once PLiberaQueryTrabalho runs; the next call here
// builds a new query.
TConsulta& TUtilsAtualizaBD::QryTrabalho()
{
  PCriaQueryTrabalho();
  return *m_queryTrabalho;
}

// ---- Callbacks and the error flag ----

void TUtilsAtualizaBD::PInformaProgresso(const QString& texto, int painel)
{
  if (m_aoProgresso) m_aoProgresso(texto, painel);
}

// Outside a batch this rolls back, marks the error, calls the callback and returns true. Inside
// one, desfazLote throws, so nothing below it runs and the caller's handler is left as well.
bool TUtilsAtualizaBD::PReportaErro(const QString& titulo, const QString& detalhe)
{
  // Inside a batch nothing is reported: the batch runs again unbatched and
  // reports then.
  if (m_loteAberto) desfazLote();
  try {
    PCancelaTransacao(1);
  } catch (const EErro&) {
    // The report itself must get through; the rollback failure is part of it.
  }
  m_houveErro = true;
  // The count only grows: PLimpaErro clears the flag but not this. PExecutaPasso compares counts,
  // so a step that clears the flag midway is still known to have failed.
  ++m_quantidadeErros;
  if (m_aoErro) m_aoErro(titulo, detalhe);
  return true;
}

// Unlike PReportaErro, this neither rolls back nor marks an error, so a step that only gives
// warnings is still recorded as done.
void TUtilsAtualizaBD::PRegistraAviso(const QString& titulo, const QString& detalhe)
{
  if (m_aoErro) m_aoErro(titulo, detalhe);
}

// More than a reader: it rolls back whatever transaction is open before answering, so pending work
// must be committed first. Inside a batch it gives the whole batch up.
bool TUtilsAtualizaBD::FHouveErro()
{
  PCancelaTransacao(1);
  return m_houveErro;
}

// Rolls back uncommitted work as well as clearing the flag.
void TUtilsAtualizaBD::PLimpaErro()
{
  PCancelaTransacao(1);
  m_houveErro = false;
}

// ---- Transaction ----

void TUtilsAtualizaBD::PExecutaTransacao(TConsulta& consulta)
{
  // If a transaction is already open the statement joins it, and the commit below then covers the
  // earlier work too. A failure likewise undoes all of it.
  PIniciaTransacao(1);
  try {
    consulta.ExecSQL();
    PConfirmaTransacao(1);
  } catch (const EErro&) {
    // In a batch this call throws TLoteDesfeito, which the EErro handler beside it does not catch,
    // so the batch is abandoned here and the rethrow below is not reached.
    try { PCancelaTransacao(1); } catch (const EErro&) {}
    throw;
  }
}

// The number passed is not used: there is one transaction per connection, and asking for it twice
// is the same as asking once.
void TUtilsAtualizaBD::PIniciaTransacao(int)
{
  try {
    if (m_conexao->emTransacao()) return; // the following statements join it
    TTransactionDesc d;
    d.TransactionID = 1;
    d.IsolationLevel = xilREADCOMMITTED;
    m_conexao->iniciarTransacao(d);
  } catch (const EErro& e) {
    throw EErro("Não foi possível iniciar a transação. \r" + e.mensagem());
  }
}

void TUtilsAtualizaBD::PConfirmaTransacao(int)
{
  // Helpers commit after their own statement; skipping that here is what keeps all the statements
  // of a batch in one transaction.
  if (m_loteAberto) return; // the batch commits once, at its end
  if (!m_conexao->emTransacao()) return;
  try {
    // A transaction that only read (most of them, on a database already up
    // to date) is ended without the commit's forced write.
    if (m_conexao->transacaoSoLeu()) m_conexao->cancelar();
    else m_conexao->confirmar();
  } catch (const EErro& e) {
    throw EErro("Não foi possível confirmar a transação. \r" + e.mensagem());
  }
}

void TUtilsAtualizaBD::PCancelaTransacao(int)
{
  // A single statement cannot be taken back out of a batch, so cancelling means dropping it all;
  // desfazLote throws and the lines below serve the unbatched case.
  if (m_loteAberto) desfazLote();
  if (!m_conexao->emTransacao()) return;
  try {
    m_conexao->cancelar();
  } catch (const EErro& e) {
    throw EErro("Não foi possível cancelar a transação. \r" + e.mensagem());
  }
}

// ---- Catalogue and DDL batches ----

void TUtilsAtualizaBD::PRetemCatalogo()
{
  // The run's catalogue, while current, is taken as it is.
  if (!m_catalogo && catalogoRodadaEmDia() && m_catalogoRodada->valido()) {
    // The move leaves the run without a catalogue; catalogo() serves the held one until
    // PLiberaCatalogo hands it back.
    m_catalogo = std::move(m_catalogoRodada);
    return;
  }
  // Read at its first use, so that a failure to read it meets the operation
  // that needed it, as the query it replaces would.
  if (!m_catalogo) m_catalogo = std::make_unique<TCatalogoBanco>(m_conexao);
  // Also reached when a catalogue was already held, so calling PRetemCatalogo again forces a fresh
  // reading.
  m_catalogo->invalida();
}

// The held catalogue goes back to the run only if it was read and the DDL count has not moved
// since. Otherwise the run is marked obsolete, and the existence tests query the database until a
// catalogue is held again or a new run starts.
void TUtilsAtualizaBD::PLiberaCatalogo()
{
  // Given back to the run when nothing changed the schema while held.
  if (m_rodadaAtiva && !m_rodadaObsoleta && m_catalogo && m_catalogo->valido() &&
      m_catalogo->comandosDefinicaoLidos() == fb::comandosDefinicao())
    m_catalogoRodada = std::move(m_catalogo);
  else if (m_rodadaAtiva && m_catalogo)
    m_rodadaObsoleta = true;
  m_catalogo.reset();
}

// Nothing is read yet: catalogo() loads it at the first question. The DDL count noted here stands
// in for the reading's own count until then.
void TUtilsAtualizaBD::PIniciaCatalogoRodada()
{
  m_catalogoRodada = std::make_unique<TCatalogoBanco>(m_conexao);
  m_rodadaAtiva = true;
  m_rodadaObsoleta = false;
  m_comandosInicioRodada = fb::comandosDefinicao();
}

void TUtilsAtualizaBD::PEncerraCatalogoRodada()
{
  m_catalogoRodada.reset();
  m_rodadaAtiva = false;
}

// The run's catalogue is trusted while the DDL count equals the one it was read at. Read at 12, it
// stops being current as soon as a definition command takes the count to 13, whoever issued it
// through that counter.
bool TUtilsAtualizaBD::catalogoRodadaEmDia() const
{
  if (!m_rodadaAtiva || m_rodadaObsoleta || !m_catalogoRodada) return false;
  const quint64 desde = m_catalogoRodada->valido() ? m_catalogoRodada->comandosDefinicaoLidos() : m_comandosInicioRodada;
  return desde == fb::comandosDefinicao();
}

// Moves the reference count up to the present one, so that DDL run since the reading does not
// retire the catalogue: read at 12 with the count now 14, it is accepted at 14. Call it only when
// that DDL leaves the catalogue's contents true. It does not revive a run already marked obsolete.
void TUtilsAtualizaBD::mantemCatalogoRodada()
{
  if (!m_catalogoRodada) return;
  if (m_catalogoRodada->valido()) m_catalogoRodada->aceitaComandosDefinicao(fb::comandosDefinicao());
  else m_comandosInicioRodada = fb::comandosDefinicao();
}

// The held catalogue comes first, then the run's if current. A null result is an ordinary answer
// that tells the caller to query the system tables itself.
TCatalogoBanco* TUtilsAtualizaBD::catalogo()
{
  if (m_catalogo) return m_catalogo.get();
  if (!catalogoRodadaEmDia()) return nullptr;
  // Not read yet: read now, so that the DDL count it keeps is that of the reading.
  if (!m_catalogoRodada->valido()) m_catalogoRodada->carrega();
  return m_catalogoRodada.get();
}

// To be called after any schema change. A held catalogue is invalidated but stays in use, while
// the run's is set aside until PIniciaCatalogoRodada starts another.
void TUtilsAtualizaBD::catalogoAlterado()
{
  if (m_catalogo) m_catalogo->invalida();
  if (m_rodadaAtiva) m_rodadaObsoleta = true;
}

// True only while the batch that created the table is still open; names are compared trimmed and
// in upper case, as registraTabelaCriada stores them.
bool TUtilsAtualizaBD::criadaNoLote(const QString& tabela) const
{
  return m_loteAberto && m_criadasNoLote.contains(tabela.trimmed().toUpper());
}

void TUtilsAtualizaBD::registraTabelaCriada(const QString& tabela)
{
  if (m_loteAberto) m_criadasNoLote.insert(tabela.trimmed().toUpper());
}

// For work that cannot share the batch's transaction. In a batch it throws, PExecutaEmLote runs
// the work again unbatched, and this same call then passes.
void TUtilsAtualizaBD::exigeForaDoLote()
{
  if (m_loteAberto) desfazLote();
}

void TUtilsAtualizaBD::encerraLoteDesfeito()
{
  // The flag is lowered before anything else, so that from here on commits and rollbacks act on
  // the connection again.
  m_loteAberto = false;
  m_criadasNoLote.clear();
  try {
    if (m_conexao->emTransacao()) m_conexao->cancelar();
  } catch (const EErro&) {
    // A rollback that fails leaves nothing of the batch committed either.
  }
  // What the batch had applied to the catalogue is gone with it.
  catalogoAlterado();
}

// Does not return: the exception carries control up to PExecutaEmLote, so callers need no return
// after it.
void TUtilsAtualizaBD::desfazLote()
{
  encerraLoteDesfeito();
  throw TLoteDesfeito();
}

// Runs the work in one transaction and, if anything fails, rolls it back and runs it a second time
// with each helper committing for itself. If the seventh of ten statements fails, all ten are
// undone; the rerun keeps the first six and reports the seventh. The work must therefore bear
// being run twice, including any variables it changes outside the database.
void TUtilsAtualizaBD::PExecutaEmLote(const std::function<void()>& trabalho)
{
  // A nested batch joins the outer one, and its failure undoes and repeats the outer work as a
  // whole.
  if (m_loteAberto) {
    trabalho();
    return;
  }
  // A transaction left open before the batch is not part of it.
  PConfirmaTransacao(1);
  bool refaz = false;
  try {
    PIniciaTransacao(1);
    m_loteAberto = true;
    trabalho();
    // Must be lowered before the commit, because PConfirmaTransacao does nothing while a batch is
    // open.
    m_loteAberto = false;
    m_criadasNoLote.clear();
    // DDL is carried out at commit: this is where some of it fails.
    PConfirmaTransacao(1);
  } catch (const TLoteDesfeito&) {
    refaz = true;
  } catch (const EErro&) {
    refaz = true;
  } catch (...) {
    // Any other exception is not a database failure that a rerun could sort out: the batch is
    // undone and the exception passed on.
    encerraLoteDesfeito();
    throw;
  }
  if (!refaz) return;
  // After TLoteDesfeito the undoing is already done and this finds nothing open; after an EErro
  // from the work or from the commit, this is what rolls back.
  encerraLoteDesfeito();
  // Outside the try, so what the second run throws reaches the caller.
  trabalho();
}

// ---- Helpers of the discipline ----

void TUtilsAtualizaBD::executaProprio(const QString& sql, bool checaParametros)
{
  // With parameter checking off, the colons of a procedure or trigger body are not taken for query
  // parameters.
  TConsulta q(m_conexao);
  q.setParamCheck(checaParametros);
  q.setSQL(sql);
  try {
    PIniciaTransacao(1);
    q.ExecSQL();
    PConfirmaTransacao(1);
  } catch (const EErro&) {
    try { PCancelaTransacao(1); } catch (const EErro&) {}
    throw;
  }
}

// Must be called from inside a catch block: the bare throw passes on the exception being handled,
// and with none the program would terminate. In a batch PReportaErro throws first and the batch is
// undone instead.
void TUtilsAtualizaBD::reportaERelanca(const QString& titulo, const EErro& e)
{
  PReportaErro(titulo, "Exceção: " + e.mensagem());
  throw;
}

// The first column of the first row, or 0 when the query returns no rows.
int TUtilsAtualizaBD::contagem(const QString& sql)
{
  TConsulta q(m_conexao);
  q.setSQL(sql);
  q.Open();
  return q.IsEmpty() ? 0 : q.Fields(0).AsInteger();
}

// Builds an SQL literal with inner quotes doubled: D'AGUA becomes 'D''AGUA'.
QString TUtilsAtualizaBD::QuotedStr(const QString& texto)
{
  return '\'' + QString(texto).replace('\'', QStringLiteral("''")) + '\'';
}

// ---- Step register ----

namespace {
// The names of SCRIPTS held for a run, by connection (see TScriptsRetidos).
struct TScriptsLidos {
  // Tells a register not read yet from one that was read and is empty.
  bool lidos = false;
  QSet<QString> nomes; // without trailing blanks, as the server compares them
};
// One table for the whole process, so every helper object on the same connection sees the same
// names.
QHash<TConexaoBanco*, TScriptsLidos>& scriptsRetidos()
{
  static QHash<TConexaoBanco*, TScriptsLidos> r;
  return r;
}
QString semBrancosAoFim(const QString& texto)
{
  qsizetype n = texto.size();
  while (n > 0 && texto[n - 1] == ' ') --n;
  return texto.left(n);
}
} // namespace

// Only opens the entry; FScriptPendente fills it at its first question. Keep one of these per
// connection at a time: a second replaces the first's entry, and whichever is destroyed first
// removes it.
TScriptsRetidos::TScriptsRetidos(TConexaoBanco* conexao) : m_conexao(conexao)
{
  scriptsRetidos().insert(conexao, TScriptsLidos{});
}

TScriptsRetidos::~TScriptsRetidos() { scriptsRetidos().remove(m_conexao); }

// True means the step has no row in SCRIPTS and still has to run. With a TScriptsRetidos alive,
// one reading of the table answers every question; without it each call is a query.
bool TUtilsAtualizaBD::FScriptPendente(const QString& nomeScript)
{
  auto retidos = scriptsRetidos().find(m_conexao);
  if (retidos != scriptsRetidos().end()) {
    if (!retidos->lidos) {
      TConsulta q(m_conexao);
      q.setSQL(QStringLiteral("SELECT SCRIPT FROM SCRIPTS"));
      q.Open();
      for (q.First(); !q.Eof(); q.Next()) retidos->nomes.insert(semBrancosAoFim(q.Fields(0).AsString()));
      // Set after the loop, so a reading that fails midway is done again at the next call; the set
      // absorbs the names met twice.
      retidos->lidos = true;
    }
    return !retidos->nomes.contains(semBrancosAoFim(nomeScript));
  }
  TConsulta q(m_conexao);
  q.setSQL(QStringLiteral("SELECT * FROM SCRIPTS WHERE SCRIPT = :PSCRIPT"));
  q.ParamByName("PSCRIPT").setAsString(nomeScript);
  q.Open();
  return q.IsEmpty();
}

bool TUtilsAtualizaBD::FBase903Aplicada() { return !FScriptPendente(QStringLiteral("ATUALIZANDO BANCO 9.03A")); }

// Clears both status panels even when nothing is to be recorded. A failure to record is reported
// and then thrown on.
void TUtilsAtualizaBD::PGravaScript(const QString& nomeScript, bool grava)
{
  PInformaProgresso(QString(), 0);
  PInformaProgresso(QString(), 1);
  if (!grava) return;
  TConsulta q(m_conexao);
  // One value and no column list: the statement relies on SCRIPTS having that single column.
  q.setSQL("INSERT INTO SCRIPTS VALUES (" + QuotedStr(nomeScript) + ") ");
  try {
    // The marks of the parts the step did go with its row, in the same
    // transaction (and with whatever the step still has open in it).
    const bool comPartes = estados_atualizacao::FTabelaExiste(m_conexao);
    PIniciaTransacao(1);
    try {
      q.ExecSQL();
      if (comPartes) estados_atualizacao::PEsquecePartes(m_conexao, nomeScript);
      PConfirmaTransacao(1);
    } catch (const EErro&) {
      try { PCancelaTransacao(1); } catch (const EErro&) {}
      throw;
    }
  } catch (const EErro& e) {
    PReportaErro("Grava Script. REGISTRO:" + nomeScript, e.mensagem());
    throw;
  }
  // The held names follow the insert, or this step would still look pending in the same run. If
  // they were not read yet nothing is added, as the first reading will bring the row.
  auto retidos = scriptsRetidos().find(m_conexao);
  if (retidos != scriptsRetidos().end() && retidos->lidos) retidos->nomes.insert(semBrancosAoFim(nomeScript));
}

// Taking the row out makes the step pending again, so it will run at the next update.
void TUtilsAtualizaBD::PExcluiScript(const QString& nomeScript, const QString& tituloErro)
{
  TConsulta q(m_conexao);
  q.setSQL(QStringLiteral("DELETE FROM SCRIPTS WHERE SCRIPTS.SCRIPT = :PSCRIPT"));
  q.ParamByName("PSCRIPT").setAsString(nomeScript);
  try {
    PExecutaTransacao(q);
  } catch (const EErro& e) {
    reportaERelanca(tituloErro, e);
  }
  auto retidos = scriptsRetidos().find(m_conexao);
  // No test of whether the names were read is needed here: removing from an empty set does
  // nothing.
  if (retidos != scriptsRetidos().end()) retidos->nomes.remove(semBrancosAoFim(nomeScript));
}

// ---- Update lock ----

void TUtilsAtualizaBD::PTomaTravaAtualizacao()
{
  // The lock is two PARADIV rows: ATUALIZANDO_BD, whose CAMPOINTEGER is 1 during an update, and
  // MAQUINA_ATLZ_BD, which holds the name of the updating machine. Without the table the run goes
  // on unlocked.
  if (!FVerificaExiste({}, QStringLiteral("PARADIV"), tvTabela)) return;
  const QString propria = TInfoMaquina::get()->ObterNomeMaquina();
  // Two workstations taking the lock at once: the second waits for the
  // first, meets a conflict, and on its next try sees the first one's rows.
  for (int tentativa = 1;; ++tentativa) {
    QString outra;
    try {
      PIniciaTransacao(1);
      TConsulta q(m_conexao);
      // WITH LOCK holds the rows until the transaction ends, so reading and writing the lock must
      // stay in this one transaction for the test below to remain true.
      q.setSQL(QStringLiteral("SELECT ID_DESCRICAO, CAMPOINTEGER, CAMPOSTRING FROM PARADIV "
                              "WHERE ID_DESCRICAO IN ('ATUALIZANDO_BD', 'MAQUINA_ATLZ_BD') WITH LOCK"));
      q.Open();
      bool atualizando = false;
      QString maquina;
      for (q.First(); !q.Eof(); q.Next()) {
        const QString chave = q.Fields(0).AsString().trimmed();
        if (chave == QLatin1String("ATUALIZANDO_BD")) atualizando = q.Fields(1).AsInteger() == 1;
        else maquina = q.Fields(2).AsString().trimmed();
      }
      q.Close();
      // Only another machine's lock stops the run. With the flag at 1 for CAIXA01, CAIXA02 is
      // refused, while CAIXA01 may start again after an interrupted update; a flag without a
      // machine name does not block either.
      if (atualizando && !maquina.isEmpty() && maquina.compare(propria, Qt::CaseInsensitive) != 0) {
        outra = maquina;
      } else {
        TConsulta t(m_conexao);
        t.setSQL(QStringLiteral("UPDATE OR INSERT INTO PARADIV (ID_DESCRICAO, TIPO, CAMPOINTEGER) "
                                "VALUES ('ATUALIZANDO_BD', 'I', 1) MATCHING (ID_DESCRICAO)"));
        t.ExecSQL();
        TConsulta m(m_conexao);
        m.setSQL(QStringLiteral("UPDATE OR INSERT INTO PARADIV (ID_DESCRICAO, TIPO, CAMPOSTRING) "
                                "VALUES ('MAQUINA_ATLZ_BD', 'S', :PVALOR) MATCHING (ID_DESCRICAO)"));
        m.ParamByName("PVALOR").setAsString(propria);
        m.ExecSQL();
        PConfirmaTransacao(1);
        return;
      }
    } catch (const EErro&) {
      try { PCancelaTransacao(1); } catch (const EErro&) {}
      // A database whose PARADIV cannot hold the lock yet: the run goes on.
      if (tentativa >= 3) return;
      // The first two failures try again at once; the third has already returned without the lock.
      continue;
    }
    // The rollback frees the locked rows before the refusal. The exception is thrown outside the
    // try above, or its handler would take the refusal for a conflict and retry.
    try { PCancelaTransacao(1); } catch (const EErro&) {}
    throw EErro("A base de dados está sendo atualizada pela máquina \"" + outra +
                "\".\rAguarde o fim dessa atualização e tente novamente.");
  }
}

// Failures are swallowed without a row in the list, so this can close a run that has already
// failed without hiding the first error. The lock rows are reset, not deleted.
void TUtilsAtualizaBD::PLiberaTravaAtualizacao()
{
  try {
    if (!FVerificaExiste({}, QStringLiteral("PARADIV"), tvTabela)) return;
    PIniciaTransacao(1);
    TConsulta q(m_conexao);
    q.setSQL(QStringLiteral("SELECT CAMPOSTRING FROM PARADIV WHERE ID_DESCRICAO = 'MAQUINA_ATLZ_BD'"));
    q.Open();
    const QString maquina = q.IsEmpty() ? QString() : q.Fields(0).AsString().trimmed();
    q.Close();
    // A lock that names another machine is left as it is; an empty name counts as ours and is
    // reset.
    if (!maquina.isEmpty() && maquina.compare(TInfoMaquina::get()->ObterNomeMaquina(), Qt::CaseInsensitive) != 0) {
      PCancelaTransacao(1);
      return;
    }
    TConsulta t(m_conexao);
    t.setSQL(QStringLiteral("UPDATE OR INSERT INTO PARADIV (ID_DESCRICAO, TIPO, CAMPOINTEGER) "
                            "VALUES ('ATUALIZANDO_BD', 'I', 0) MATCHING (ID_DESCRICAO)"));
    t.ExecSQL();
    TConsulta m(m_conexao);
    m.setSQL(QStringLiteral("UPDATE OR INSERT INTO PARADIV (ID_DESCRICAO, TIPO, CAMPOSTRING) "
                            "VALUES ('MAQUINA_ATLZ_BD', 'S', '') MATCHING (ID_DESCRICAO)"));
    m.ExecSQL();
    PConfirmaTransacao(1);
  } catch (const EErro&) {
    try { PCancelaTransacao(1); } catch (const EErro&) {}
  }
}

// Runs a step and records it only if it succeeded. An exception from the step is reported here,
// under its name when no title is given, and goes on to the caller only with repassaFalha.
void TUtilsAtualizaBD::PExecutaPasso(const QString& nomeScript, bool grava, const std::function<void()>& corpo,
                                     const QString& tituloErro, bool repassaFalha)
{
  PInformaProgresso(nomeScript, 0);
  // Steps may report a failure and carry on without throwing; comparing the count catches those.
  // If it goes from 2 to 3 during the step, the step stays pending.
  const int errosAntes = m_quantidadeErros;
  try {
    corpo();
    if (m_quantidadeErros > errosAntes) return; // reported failures: not recorded, runs again next time
    PGravaScript(nomeScript, grava);
  } catch (const EErro& e) {
    PReportaErro(tituloErro.isEmpty() ? nomeScript : tituloErro, "Exceção: " + e.mensagem());
    if (repassaFalha) throw;
  }
}

void TUtilsAtualizaBD::PExecutaSQL(const QString& sql, const QString& tituloErro, bool checaParametros)
{
  // A procedure or trigger already stored as written is not compiled again.
  if (FObjetoJaGravado(m_conexao, sql)) return;
  try {
    executaProprio(sql, checaParametros);
  } catch (const EErro& e) {
    reportaERelanca(tituloErro, e);
  }
  // Any text may come here; only data statements leave the schema alone.
  static const QStringList kDados = {QStringLiteral("UPDATE"), QStringLiteral("INSERT"), QStringLiteral("DELETE")};
  // The first word decides: "update X set ..." gives UPDATE. Anything unrecognised, such as text
  // that opens with a comment, is treated as a schema change, which at worst discards a catalogue
  // that was still good.
  const QString inicio = sql.trimmed().section(QRegularExpression(QStringLiteral("\\s")), 0, 0).toUpper();
  if (!kDados.contains(inicio)) catalogoAlterado();
}

// ---- Existence test ----

bool TUtilsAtualizaBD::FCampoEmDia(const QString& tabela, const QString& campo, const QString& dominio, bool notNull,
                                   const QString& descricao)
{
  // Without a catalogue the answer is false, meaning "not known to be up to date", so the caller
  // goes on with its change instead of skipping it.
  TCatalogoBanco* c = catalogo();
  if (!c) return false;
  const TCatalogoBanco::TCampo* atual = c->campo(tabela.toUpper().trimmed(), campo.toUpper().trimmed());
  // The NOT NULL state has to match in both directions, and an empty description means that the
  // description is not compared.
  return atual && atual->dominio == dominio.toUpper() && atual->notNull == notNull &&
         (descricao.isEmpty() || (atual->temDescricao && mesmoTexto(atual->descricao, descricao)));
}

// What the arguments mean depends on the type: nome is the object and nome2 its table, except that
// tvTabela looks only at nome2 and tvExcecao accepts either name. The catalogue answers when there
// is one; otherwise a query on the system tables does, and both paths must keep giving the same
// answer.
bool TUtilsAtualizaBD::FVerificaExiste(const QString& nome, const QString& nome2, int tipo, const QString& conteudo)
{
  const QString n = nome.toUpper().trimmed();
  const QString n2 = nome2.toUpper().trimmed();
  if (TCatalogoBanco* c = catalogo()) {
    switch (tipo) {
    case tvDominio: return c->existeDominio(n);
    case tvTabela: return c->existeTabela(n2);
    case tvCampo: return c->campo(n2, n) != nullptr;
    case tvIndice: return c->existeIndice(n, n2);
    case tvConstraint: return c->existeConstraint(n, n2);
    case tvTrigger: return c->existeTrigger(n, n2, 1);
    case tvGenerator: return c->existeGenerator(n);
    case tvProcedure: return c->existeProcedure(n);
    case tvExcecao: return c->existeExcecao(n) || (!n2.isEmpty() && c->existeExcecao(n2));
    case tvCampoNotNull: {
      const TCatalogoBanco::TCampo* campo = c->campo(n2, n);
      return campo && campo->notNull;
    }
    case tvDescricaoTabela: {
      const TCatalogoBanco::TTabela* t = c->tabela(n2);
      return t && !t->sistema && t->temDescricao && mesmoTexto(t->descricao, conteudo);
    }
    case tvDescricaoCampo: {
      const TCatalogoBanco::TCampo* campo = c->campo(n2, n);
      return campo && campo->temDescricao && mesmoTexto(campo->descricao, conteudo);
    }
    default: break; // the others are not kept: asked to the database
    }
  }
  TConsulta q(m_conexao);
  switch (tipo) {
  case tvDominio:
    q.setSQL(QStringLiteral("SELECT COUNT(*) EXISTE FROM RDB$FIELDS WHERE RDB$FIELD_NAME = :VERIFICACAO"));
    q.ParamByName("VERIFICACAO").setAsString(n);
    break;
  case tvTabela:
    // A table is found through its columns: any row of RDB$RELATION_FIELDS under its name is
    // enough.
    q.setSQL(QStringLiteral("SELECT COUNT(*) EXISTE FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = :VERIFICATABELA "));
    q.ParamByName("VERIFICATABELA").setAsString(n2);
    break;
  case tvCampo:
    q.setSQL(QStringLiteral("SELECT COUNT(*) EXISTE FROM RDB$RELATION_FIELDS WHERE RDB$FIELD_NAME = :VERIFICACAMPO "
                            "AND RDB$RELATION_NAME = :VERIFICATABELA "));
    q.ParamByName("VERIFICACAMPO").setAsString(n);
    q.ParamByName("VERIFICATABELA").setAsString(n2);
    break;
  case tvIndice:
    q.setSQL(QStringLiteral("SELECT COUNT(*) EXISTE FROM RDB$INDICES WHERE RDB$INDEX_NAME = :VERIFICAINDEX "
                            "AND RDB$RELATION_NAME = :VERIFICATABELA"));
    q.ParamByName("VERIFICAINDEX").setAsString(n);
    q.ParamByName("VERIFICATABELA").setAsString(n2);
    break;
  case tvConstraint:
    // The name may be that of the constraint or of the index behind it, since the two can differ.
    q.setSQL(QStringLiteral("SELECT COUNT(*) EXISTE FROM RDB$RELATION_CONSTRAINTS "
                            "WHERE (RDB$CONSTRAINT_NAME = :VERIFICACAO OR RDB$INDEX_NAME = :VERIFICACAO) "
                            "AND RDB$RELATION_NAME = :VERIFICATABELA"));
    q.ParamByName("VERIFICACAO").setAsString(n);
    q.ParamByName("VERIFICATABELA").setAsString(n2);
    break;
  case tvProcedure:
    q.setSQL(QStringLiteral("SELECT COUNT(*) EXISTE FROM RDB$PROCEDURES WHERE UPPER(RDB$PROCEDURE_NAME) = :VERIFICACAO"));
    q.ParamByName("VERIFICACAO").setAsString(n);
    break;
  case tvTrigger:
    q.setSQL(QStringLiteral("SELECT COUNT(*) EXISTE FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = :VERIFICACAO "
                            "AND RDB$RELATION_NAME = :VERIFICATABELA AND RDB$FLAGS = 1"));
    q.ParamByName("VERIFICACAO").setAsString(n);
    q.ParamByName("VERIFICATABELA").setAsString(n2);
    break;
  case tvGenerator:
    q.setSQL(QStringLiteral("Select Count(*) Existe From RDB$Generators Where RDB$Generator_Name = :Verificacao"));
    q.ParamByName("Verificacao").setAsString(n);
    break;
  case tvCampoNotNull:
    q.setSQL(QStringLiteral("SELECT RDB$NULL_FLAG FROM RDB$RELATION_FIELDS WHERE RDB$FIELD_NAME = :VERIFICACAMPO "
                            "AND RDB$RELATION_NAME = :VERIFICATABELA"));
    q.ParamByName("VERIFICACAMPO").setAsString(n);
    q.ParamByName("VERIFICATABELA").setAsString(n2);
    q.Open();
    // The flag itself is the answer here, not a count, so this case returns without reaching the
    // common test at the end. A missing column gives false.
    return !q.IsEmpty() && q.Fields(0).AsInteger() == 1;
  case tvExcecao:
    if (n2.isEmpty()) {
      q.setSQL(QStringLiteral("SELECT COUNT(*) EXISTE FROM RDB$EXCEPTIONS WHERE RDB$EXCEPTION_NAME = :VERIFICACAO"));
      q.ParamByName("VERIFICACAO").setAsString(n);
    } else {
      q.setSQL(QStringLiteral("SELECT COUNT(*) EXISTE FROM RDB$EXCEPTIONS WHERE RDB$EXCEPTION_NAME = :VERIFICACAO "
                              "OR RDB$EXCEPTION_NAME = :VERIFICACAO2"));
      q.ParamByName("VERIFICACAO").setAsString(n);
      q.ParamByName("VERIFICACAO2").setAsString(n2);
    }
    break;
  case tvValor:
    // The column (or column expression) and the table are written as the
    // caller gave them; the value travels as a parameter.
    q.setSQL(" SELECT count(*) AS existe FROM " + nome2 + " WHERE " + nome + " = :CONTEUDO");
    // Here nome and nome2 go into the SQL as received, not the trimmed upper-case copies, because
    // they may be expressions.
    q.ParamByName("CONTEUDO").setAsString(conteudo);
    break;
  case tvDescricaoTabela:
    q.setSQL(QStringLiteral("SELECT COUNT(*) EXISTE FROM RDB$RELATIONS WHERE RDB$SYSTEM_FLAG = 0 "
                            "AND RDB$RELATION_NAME = :VERIFICATABELA AND RDB$DESCRIPTION = :CONTEUDO"));
    q.ParamByName("VERIFICATABELA").setAsString(n2);
    q.ParamByName("CONTEUDO").setAsString(conteudo);
    break;
  case tvDescricaoCampo:
    q.setSQL(QStringLiteral("SELECT COUNT(*) EXISTE FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = :VERIFICATABELA "
                            "AND RDB$FIELD_NAME = :VERIFICACAMPO AND RDB$DESCRIPTION = :CONTEUDO"));
    q.ParamByName("VERIFICATABELA").setAsString(n2);
    q.ParamByName("VERIFICACAMPO").setAsString(n);
    q.ParamByName("CONTEUDO").setAsString(conteudo);
    break;
  default:
    throw EErro(QStringLiteral("Tipo de verificação de existência inválido: %1.").arg(tipo));
  }
  q.Open();
  return !q.IsEmpty() && q.Fields(0).AsInteger() > 0;
}

// ---- Metadata readers ----

QString TUtilsAtualizaBD::FDominioCampo(const QString& tabela, const QString& campo, const QString&)
{
  // An empty result means the column does not exist. A column declared with a plain type yields
  // the RDB$ domain the engine made for it.
  if (TCatalogoBanco* c = catalogo()) {
    const TCatalogoBanco::TCampo* atual = c->campo(tabela.toUpper(), campo.toUpper());
    return atual ? atual->dominio : QString();
  }
  TConsulta q(m_conexao);
  q.setSQL(QStringLiteral("SELECT RDB$FIELD_SOURCE FROM RDB$RELATION_FIELDS "
                          "WHERE RDB$RELATION_NAME = :TABELA AND RDB$FIELD_NAME = :CAMPO"));
  q.ParamByName("TABELA").setAsString(tabela.toUpper());
  q.ParamByName("CAMPO").setAsString(campo.toUpper());
  q.Open();
  return q.IsEmpty() ? QString() : q.Fields(0).AsString().trimmed().toUpper();
}

namespace {
QString semBrancos(QString s)
{
  s.remove(' ');
  s.remove('\t');
  return s;
}
} // namespace

// The order of the columns matters: "CODEMPRESA, CODPEDIDO" matches a key on those two in that
// order, but not the reverse. Blanks and letter case are ignored, and a key that does not exist
// gives false.
bool TUtilsAtualizaBD::FChavePrimariaMesmosCampos(const QString& nomeConstraint, const QString& campos)
{
  if (TCatalogoBanco* c = catalogo()) {
    const QStringList atuais = c->camposConstraint(nomeConstraint.toUpper(), QStringLiteral("PRIMARY KEY"));
    if (atuais.isEmpty()) return false;
    return semBrancos(atuais.join(',').toUpper()) == semBrancos(campos.toUpper());
  }
  TConsulta q(m_conexao);
  q.setSQL(QStringLiteral(
    "SELECT S.RDB$FIELD_NAME FROM RDB$RELATION_CONSTRAINTS C "
    "JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = C.RDB$INDEX_NAME "
    "WHERE C.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' AND C.RDB$CONSTRAINT_NAME = :NOME "
    "ORDER BY S.RDB$FIELD_POSITION"));
  q.ParamByName("NOME").setAsString(nomeConstraint.toUpper());
  q.Open();
  if (q.IsEmpty()) return false;
  QStringList atuais;
  for (q.First(); !q.Eof(); q.Next()) atuais << q.Fields(0).AsString().trimmed();
  return semBrancos(atuais.join(',').toUpper()) == semBrancos(campos.toUpper());
}

// Stricter than the primary key test: the index name and the columns are compared as written, so
// callers must pass upper case. A missing index counts as having no columns and matches only an
// empty list.
bool TUtilsAtualizaBD::FIndiceMesmosCampos(const QString& nomeIndice, const QString& campos)
{
  if (TCatalogoBanco* c = catalogo()) {
    const TCatalogoBanco::TIndice* i = c->indice(nomeIndice);
    return semBrancos(i ? i->campos.join(',') : QString()) == semBrancos(campos);
  }
  TConsulta q(m_conexao);
  q.setSQL(QStringLiteral(" SELECT RDB$FIELD_NAME FROM RDB$INDEX_SEGMENTS      "
                          "WHERE RDB$INDEX_SEGMENTS.RDB$INDEX_NAME = :NOME "
                          "ORDER BY RDB$INDEX_SEGMENTS.RDB$FIELD_POSITION    "));
  q.ParamByName("NOME").setAsString(nomeIndice);
  q.Open();
  QStringList atuais;
  for (q.First(); !q.Eof(); q.Next()) atuais << q.Fields(0).AsString().trimmed();
  return semBrancos(atuais.join(',')) == semBrancos(campos);
}

// Columns in index order; an empty list when there is no such index.
QStringList TUtilsAtualizaBD::FCamposDoIndice(const QString& nomeIndice)
{
  if (TCatalogoBanco* c = catalogo()) {
    const TCatalogoBanco::TIndice* i = c->indice(nomeIndice.toUpper());
    return i ? i->campos : QStringList();
  }
  TConsulta q(m_conexao);
  q.setSQL(QStringLiteral("SELECT RDB$FIELD_NAME FROM RDB$INDEX_SEGMENTS WHERE RDB$INDEX_NAME = :NOME "
                          "ORDER BY RDB$FIELD_POSITION"));
  q.ParamByName("NOME").setAsString(nomeIndice.toUpper());
  q.Open();
  QStringList r;
  for (q.First(); !q.Eof(); q.Next()) r << q.Fields(0).AsString().trimmed();
  return r;
}

// The table name is not converted, so it must come in upper case. Empty when the table has no
// primary key.
QString TUtilsAtualizaBD::FNomeChavePrimaria(const QString& tabela)
{
  if (TCatalogoBanco* c = catalogo()) return c->nomeConstraint(QStringLiteral("PRIMARY KEY"), tabela);
  TConsulta q(m_conexao);
  q.setSQL(QStringLiteral("SELECT RDB$CONSTRAINT_NAME FROM RDB$RELATION_CONSTRAINTS "
                          "WHERE RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' AND RDB$RELATION_NAME = :TABELA"));
  q.ParamByName("TABELA").setAsString(tabela);
  q.Open();
  return q.IsEmpty() ? QString() : q.Fields(0).AsString().trimmed();
}

// A table may have several UNIQUE constraints; the query sorts by name, so the alphabetically
// first is returned.
QString TUtilsAtualizaBD::FNomeUnique(const QString& tabela)
{
  if (TCatalogoBanco* c = catalogo()) return c->nomeConstraint(QStringLiteral("UNIQUE"), tabela);
  TConsulta q(m_conexao);
  q.setSQL(QStringLiteral("SELECT RDB$CONSTRAINT_NAME FROM RDB$RELATION_CONSTRAINTS "
                          "WHERE RDB$CONSTRAINT_TYPE = 'UNIQUE' AND RDB$RELATION_NAME = :TABELA "
                          "ORDER BY RDB$CONSTRAINT_NAME"));
  q.ParamByName("TABELA").setAsString(tabela);
  q.Open();
  return q.IsEmpty() ? QString() : q.Fields(0).AsString().trimmed();
}

// For A, B, C the items A, C give true and A, D false. An empty or all-blank list on either side
// gives false, so "nothing to look for" does not pass as found. Items must match exactly, blanks
// and case included.
bool TUtilsAtualizaBD::FListaContemTodos(const QStringList& lista, const QStringList& itens)
{
  const auto vazia = [](const QStringList& l) {
    for (const QString& s : l)
      if (!s.trimmed().isEmpty()) return false;
    return true;
  };
  if (itens.isEmpty() || vazia(itens) || lista.isEmpty() || vazia(lista)) return false;
  for (const QString& i : itens)
    if (!lista.contains(i, Qt::CaseSensitive)) return false;
  return true;
}

// The three texts are joined into the SQL as given, so any literal in the condition must already
// be quoted, as QuotedStr does. Only the first row counts; no row gives an empty string.
QString TUtilsAtualizaBD::FRetornaValorCampo(const QString& tabela, const QString& campo, const QString& condicao)
{
  TConsulta q(m_conexao);
  q.SQL().Add(" SELECT " + campo + " from " + tabela);
  if (!condicao.isEmpty()) q.SQL().Add("  WHERE " + condicao);
  q.Open();
  return q.IsEmpty() ? QString() : q.Fields(0).AsString();
}

bool TUtilsAtualizaBD::FUsaEstoqueLocal()
{
  TConsulta q(m_conexao);
  q.setSQL(QStringLiteral("SELECT CONTESTOQUELOCAL FROM PARATLM"));
  q.Open();
  // Without a row in PARATLM the answer is false; with several, the first decides.
  return !q.IsEmpty() && q.Fields(0).AsFloat() > 0;
}

QString TUtilsAtualizaBD::FMensagemChaveDuplicada(const QString& tabela, const QString& mensagem)
{
  // The first text is the one older engines give; Firebird 3 reports the
  // same failure as a violation of the key being created.
  if (mensagem.contains(QStringLiteral("attempt to store duplicate value (visible to active transactions) in unique index")) ||
      mensagem.contains(QStringLiteral("violation of PRIMARY or UNIQUE KEY constraint")))
    return "Existem registros duplicados em relação a chave primaria da tabela " + tabela;
  return mensagem;
}

// Fits a code to an exact width: "42" to 8 gives 00000042. A longer text loses its leftmost
// characters, so "123456789" to 8 gives 23456789.
QString TUtilsAtualizaBD::FCompletaZeros(const QString& texto, int tamanho)
{
  QString t = texto.trimmed();
  if (t.size() > tamanho) t = t.right(tamanho);
  while (t.size() < tamanho) t.prepend('0');
  return t;
}
