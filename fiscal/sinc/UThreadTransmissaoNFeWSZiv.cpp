/*
 * Publishes queued fiscal documents in repeated cycles on one background thread. PIniciar prepares
 * the connection and the thread; Execute then alternates between FBuscarPendentes, which loads the
 * rows of each kind into memory, and PSincronizarPendentes, which takes them through settings,
 * posting and recording. An EErro on one document is normally stored with that document and the
 * cycle goes on, while an error in the search or the settings ends the thread. The thread's flags,
 * cycle count and final error are announced through m_trava and m_sinal, on which both the pause
 * and aguardaCiclos wait.
 */
#include "fiscal/sinc/UThreadTransmissaoNFeWSZiv.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/sessao/UFiliais.h"
#include "core/sessao/USessao.h"
#include "fiscal/nfe/support/ULogNFe.h"
#include "fiscal/sinc/UNFeZIVService.h"
#include "fiscal/sinc/URecepcaoNFAPIService.h"
#include <QCoreApplication>
#include <QDate>
#ifdef __linux__
#include <cerrno>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace {

// Guards the pointer to the single instance, not the instance's own fields.
std::mutex g_travaInstanciaSinc;
std::unique_ptr<TThreadTransmissaoNFeWSZiv> g_instanciaSinc;
// Held by a thread from the start of its body to its very end.
std::mutex g_travaModuloSinc;
// Read at the start of each pause, so a change does not shorten a pause already under way.
std::atomic<int> g_intervaloSincMs{600000};
constexpr quint32 kIdTransacaoSinc = 1;

const QString kRemetenteSinc = QStringLiteral("TThreadTransmissaoNFeWSZiv");

void infoSinc(const QString& m) { FInstanciaLog()->Info(kRemetenteSinc, m); }
void erroSinc(const QString& m) { FInstanciaLog()->Erro(kRemetenteSinc, m); }

// States 1 and 3 select a document, so a failed one returns in later cycles and one recorded as 2
// drops out. The conditions test the raw columns: a null state is shown as 0 but never counts as
// pending. Column names differ per kind (NUMNF or NUMNFCE, SERIE or SERIENF), and PSincronizar
// must read the same names.
QString sqlPendentesSinc(TTipoNFe tipo)
{
  const QString comuns =
    QStringLiteral("COALESCE(C.SINCEMISSAO, 0) AS SINCEMISSAO, COALESCE(C.SINCCANCELAMENTO, 0) AS SINCCANCELAMENTO, "
                   "COALESCE(C.TIPOAMBIENTE, '2') AS TIPOAMBIENTE, F.CGC, N.DT_EMISSAO ");
  switch (tipo) {
  case tpNFe:
    // A cancellation counts here only when it has a reason; the comparison with '' also drops null
    // reasons.
    return QStringLiteral("SELECT FIRST 250 C.CODEMPRESA, C.NUMNF, C.SERIE, C.CHAVEACESSO, C.PROTNFEASSINADAXML, "
                          "C.CANCELASSINADAXML, ") + comuns +
           QStringLiteral("FROM COMPLNFE C JOIN FILIAIS F ON F.CODEMPRESA = C.CODEMPRESA "
                          "JOIN NFSAIDC N ON N.CODEMPRESA = C.CODEMPRESA AND N.NUMNF = C.NUMNF AND N.SERIE = C.SERIE "
                          "WHERE (C.SINCEMISSAO IN (1, 3) OR (C.MOTIVOCANC <> '' AND C.SINCCANCELAMENTO IN (1, 3))) "
                          "AND C.PROTOCOLO IS NOT NULL AND C.SERIE <> 'U' AND C.CODEMPRESA = :CODEMPRESA "
                          "ORDER BY N.DT_EMISSAO DESC");
  case tpNFSe:
    // For this kind the status must be 5 or 6, and a pending cancellation is selected without
    // looking at a reason.
    return QStringLiteral("SELECT FIRST 250 C.CODEMPRESA, C.NUMNF, C.SERIENF, C.NUMERONFSE, C.CODIGOVERIFICACAO, "
                          "C.NFSEGERADA, C.CANCELXML, ") + comuns +
           QStringLiteral("FROM LOTENFSE C JOIN FILIAIS F ON F.CODEMPRESA = C.CODEMPRESA "
                          "JOIN NFSAIDC N ON N.CODEMPRESA = C.CODEMPRESA AND N.NUMNF = C.NUMNF AND N.SERIE = C.SERIENF "
                          "WHERE C.STATUS IN ('5', '6') AND (C.SINCEMISSAO IN (1, 3) OR C.SINCCANCELAMENTO IN (1, 3)) "
                          "AND C.SERIENF <> 'U' AND C.CODEMPRESA = :CODEMPRESA ORDER BY N.DT_EMISSAO DESC");
  case tpNFCe:
    return QStringLiteral("SELECT FIRST 250 C.CODEMPRESA, C.NUMNFCE, C.SERIE, C.CHAVEACESSO, C.PROTNFEASSINADAXML, "
                          "C.CANCELASSINADAXML, ") + comuns +
           QStringLiteral("FROM COMPLNFCE C JOIN FILIAIS F ON F.CODEMPRESA = C.CODEMPRESA "
                          "JOIN NFSAIDC N ON N.CODEMPRESA = C.CODEMPRESA AND N.NUMNF = C.NUMNFCE AND N.SERIE = C.SERIE "
                          "WHERE (C.SINCEMISSAO IN (1, 3) OR (C.MOTIVOCANC <> '' AND C.SINCCANCELAMENTO IN (1, 3))) "
                          "AND C.SERIE <> 'U' AND C.CODEMPRESA = :CODEMPRESA ORDER BY C.CHAVEACESSO DESC");
  // tpNulo is a filter value meaning every kind, not a kind with a table, so it has no query.
  case tpNulo: break;
  }
  return {};
}

// One step below the normal priority, so that the cycles do not compete
// with the user interface.
void baixaPrioridadeSinc()
{
#ifdef __linux__
  // On Linux a thread id given with PRIO_PROCESS addresses that thread alone, so the rest of the
  // program keeps its priority.
  const auto tid = id_t(syscall(SYS_gettid));
  // getpriority may return -1 as a valid value, so only errno tells a failure apart. A current
  // value of 0 becomes 1, and a higher number means less priority.
  errno = 0;
  const int atual = getpriority(PRIO_PROCESS, tid);
  if (errno == 0) setpriority(PRIO_PROCESS, tid, atual + 1);
#endif
}

bool aplicacaoEncerrandoSinc() { return QCoreApplication::closingDown(); }

// A column absent from the row gives empty text, not an error.
QString textoSinc(const QVariantMap& linha, const char* campo) { return linha.value(QString::fromLatin1(campo)).toString(); }

QString nomeTipoSinc(TTipoNFe tipo)
{
  return tipo == tpNFSe ? QStringLiteral("NFSe") : tipo == tpNFCe ? QStringLiteral("NFCe") : QStringLiteral("NFe");
}

} // namespace

TThreadTransmissaoNFeWSZiv* TThreadTransmissaoNFeWSZiv::getInstancia()
{
  std::lock_guard<std::mutex> l(g_travaInstanciaSinc);
  // An ended instance cannot be started again: its thread object is still joinable, which makes
  // PIniciar return early. The join is short, since the ended flag is set in the last steps of
  // Execute.
  if (g_instanciaSinc && g_instanciaSinc->terminado()) g_instanciaSinc.reset(); // joins the ended thread
  if (!g_instanciaSinc) g_instanciaSinc.reset(new TThreadTransmissaoNFeWSZiv());
  return g_instanciaSinc.get();
}

TThreadTransmissaoNFeWSZiv* FThreadTransmissaoNFeWSZiv() { return TThreadTransmissaoNFeWSZiv::getInstancia(); }

void TThreadTransmissaoNFeWSZiv::PEncerrar()
{
  // Declared outside the locked block so that the destructor, which may wait for a post in
  // progress, runs after the lock is released. Meanwhile getInstancia may already create a
  // successor, whose thread waits on g_travaModuloSinc until the old one is gone.
  std::unique_ptr<TThreadTransmissaoNFeWSZiv> velha;
  {
    std::lock_guard<std::mutex> l(g_travaInstanciaSinc);
    velha = std::move(g_instanciaSinc);
  }
}

void TThreadTransmissaoNFeWSZiv::setIntervaloMs(int ms) { g_intervaloSincMs = ms; }

TThreadTransmissaoNFeWSZiv::~TThreadTransmissaoNFeWSZiv()
{
  {
    // Setting the flag under the lock keeps it from falling between Execute's check of m_parar and
    // its sleep, where the notification would be lost and the join would last a whole pause.
    std::lock_guard<std::mutex> l(m_trava);
    m_parar = true;
  }
  m_sinal.notify_all();
  // The thread uses this object's members, so it must have ended before they are destroyed.
  if (m_thread.joinable()) m_thread.join();
}

void TThreadTransmissaoNFeWSZiv::PIniciar(const QString& codEmpresa, const QString& dataMovimento, TTipoNFe tipo)
{
  FInstanciaLog()->Info(kRemetenteSinc, QStringLiteral("Iniciando execução de Thread de sincronização de notas."));
  // Stored before the early return below, so a call on a running thread still changes the kind
  // filter, while its company and date are ignored.
  m_tipo = tipo;
  if (m_conexao || m_thread.joinable() || aplicacaoEncerrandoSinc()) return;
  m_conexao.reset(TConexao::getInstancia()->novaConexao());
  // The branch whose documents are published is the one logged now.
  TSessao* sessao = TSessao::get();
  // The two company codes serve different reads: m_filialLogada selects the documents,
  // m_codEmpresa the settings. They coincide when no branch is logged.
  m_filialLogada = sessao->existeFilialLogada() ? sessao->getFilialLogada()->GetCodempresa() : codEmpresa;
  m_codEmpresa = codEmpresa;
  m_dataMovimento = dataMovimento;
  // Started last, because Execute reads the fields assigned above without a lock.
  m_thread = std::thread([this] { Execute(); });
}

bool TThreadTransmissaoNFeWSZiv::aguardaCiclos(int n, int limiteMs)
{
  std::unique_lock<std::mutex> l(m_trava);
  // The end of the thread also wakes the wait, hence the second test: waiting for 3 cycles when
  // the thread ended after 2 returns false at once instead of using up the limit.
  return m_sinal.wait_for(l, std::chrono::milliseconds(limiteMs), [&] { return m_ciclos >= n || m_terminado; }) &&
         m_ciclos >= n;
}

QString TThreadTransmissaoNFeWSZiv::erroFinal() const
{
  std::lock_guard<std::mutex> l(m_trava);
  return m_erroFinal;
}

// With tpNulo as the filter each kind passes; with tpNFCe only tpNFCe does. The filter is atomic
// because PIniciar may change it during a cycle.
bool TThreadTransmissaoNFeWSZiv::incluiTipo(TTipoNFe tipo) const { return m_tipo == tpNulo || m_tipo == tipo; }

void TThreadTransmissaoNFeWSZiv::Execute()
{
  QString erro;
  if (aplicacaoEncerrandoSinc()) {
    // The connection goes first, so whoever sees the thread as ended finds it already released.
    m_conexao.reset();
    std::lock_guard<std::mutex> l(m_trava);
    m_terminado = true;
    m_sinal.notify_all();
    return;
  }
  baixaPrioridadeSinc();
  infoSinc(QStringLiteral("Executando Thread."));
  // Waits here while an earlier thread is still finishing. Declared before the last lock on
  // m_trava, it is released after it, when the body is over.
  std::lock_guard<std::mutex> modulo(g_travaModuloSinc);
  try {
    while (!m_parar && !aplicacaoEncerrandoSinc()) {
      // A search that finds nothing still counts as a cycle.
      if (FBuscarPendentes()) PSincronizarPendentes();
      {
        std::unique_lock<std::mutex> l(m_trava);
        // Counted and announced under the lock, so aguardaCiclos cannot miss the change between
        // its test and its sleep.
        ++m_ciclos;
        m_sinal.notify_all();
        // Ends when the interval runs out or a stop is requested; other wake-ups go back to sleep
        // because the predicate is still false.
        m_sinal.wait_for(l, std::chrono::milliseconds(g_intervaloSincMs.load()), [&] { return m_parar.load(); });
      }
    }
  } catch (const std::exception& e) {
    // EErro carries its text as a QString; other exceptions are read from what() as UTF-8.
    const auto* ee = dynamic_cast<const EErro*>(&e);
    erro = QStringLiteral("Ao transmitir a fila de notas eletrônicas para o webservice, o seguinte erro foi "
                          "encontrado:\r") + (ee ? ee->mensagem() : QString::fromUtf8(e.what()));
    erroSinc(erro);
  }
  // A transaction left open by the failure is cancelled before the connection is released. Errors
  // here are swallowed so that the steps below still mark the thread as ended.
  try {
    if (m_conexao && m_conexao->emTransacao()) m_conexao->cancelar();
  } catch (...) {
  }
  m_conexao.reset();
  std::lock_guard<std::mutex> l(m_trava);
  // Stored before the ended flag, so that a caller who sees terminado() true reads the final text.
  m_erroFinal = erro;
  m_terminado = true;
  m_sinal.notify_all();
}

TThreadTransmissaoNFeWSZiv::TLinhas TThreadTransmissaoNFeWSZiv::PBuscar(TTipoNFe tipo)
{
  TLinhas linhas;
  try {
    TConsulta q(m_conexao.get());
    q.setSQL(sqlPendentesSinc(tipo));
    q.ParamByName(QStringLiteral("CODEMPRESA")).setAsString(m_filialLogada);
    q.Open();
    while (!q.Eof()) {
      QVariantMap linha;
      // Rows are copied by column name into memory, so the query is closed before the slow posting
      // begins.
      for (int i = 0; i < q.FieldCount(); ++i) linha.insert(q.Fields(i).FieldName(), q.Fields(i).Value());
      linhas.push_back(std::move(linha));
      q.Next();
    }
    q.Close();
  } catch (const EErro& e) {
    // Adds the kind to the message and lets the error travel on to Execute, which stops the
    // thread.
    throw EErro(QStringLiteral("Erro ao buscar %1. Motivo: %2").arg(nomeTipoSinc(tipo), e.mensagem()));
  }
  return linhas;
}

bool TThreadTransmissaoNFeWSZiv::FBuscarPendentes()
{
  infoSinc(QStringLiteral("Buscando notas pendentes de sincronização."));
  // All three lists are replaced in each cycle; an excluded kind gets an empty one, so rows of the
  // previous cycle are not sent again.
  m_nfe = incluiTipo(tpNFe) ? PBuscar(tpNFe) : TLinhas{};
  m_nfce = incluiTipo(tpNFCe) ? PBuscar(tpNFCe) : TLinhas{};
  m_nfse = incluiTipo(tpNFSe) ? PBuscar(tpNFSe) : TLinhas{};
  return !m_nfe.empty() || !m_nfce.empty() || !m_nfse.empty();
}

void TThreadTransmissaoNFeWSZiv::PSincronizarPendentes()
{
  infoSinc(QStringLiteral("Notas pendentes de sincronização encontradas."));
  const std::pair<TTipoNFe, const TLinhas*> kinds[] = {{tpNFe, &m_nfe}, {tpNFCe, &m_nfce}, {tpNFSe, &m_nfse}};
  for (const auto& [tipo, linhas] : kinds) {
    // The filter is tested again because it may have changed since the search.
    if (!incluiTipo(tipo) || linhas->empty()) continue;
    // The settings live in fields shared by the kinds, so they must be read again just before each
    // kind is processed. With publishing off, the rows are left untouched and stay pending.
    PVerificarRequisitos(tipo);
    if (m_publicar) PProcessar(tipo, *linhas);
  }
}

void TThreadTransmissaoNFeWSZiv::PVerificarRequisitos(TTipoNFe tipo)
{
  infoSinc(QStringLiteral("Verificando requisitos básicos para sincronização."));
  // Reset first, so that a company without a settings row publishes nothing instead of inheriting
  // the previous kind's values. m_log needs no reset: it is used only when a row switched
  // publishing on.
  m_url.clear();
  m_publicar = false;
  TConsulta q(m_conexao.get());
  // NFe and NFSe share one settings table. The NFCe query supplies a constant LOG so that the same
  // reading code serves both.
  q.setSQL(tipo == tpNFCe
             ? QStringLiteral("SELECT 'S' AS LOG, URLWSZIVINFORMATICA, SINCRONIZANFEZIV FROM PARANFCE WHERE CODEMPRESA = :CODEMPRESA")
             : QStringLiteral("SELECT LOG, URLWSZIVINFORMATICA, SINCRONIZANFEZIV FROM PARANFE WHERE CODEMPRESA = :CODEMPRESA"));
  q.ParamByName(QStringLiteral("CODEMPRESA")).setAsString(m_codEmpresa);
  q.Open();
  if (!q.Eof()) {
    m_url = q.FieldByName(QStringLiteral("URLWSZIVINFORMATICA")).AsString().trimmed();
    m_publicar = q.FieldByName(QStringLiteral("SINCRONIZANFEZIV")).AsString() == QLatin1String("S");
    m_log = q.FieldByName(QStringLiteral("LOG")).AsString();
  }
  q.Close();
}

void TThreadTransmissaoNFeWSZiv::PProcessar(TTipoNFe tipo, const TLinhas& linhas)
{
  for (const QVariantMap& linha : linhas) {
    // A stop takes effect between documents: the current one is finished and the rest keep their
    // state for a later run.
    if (m_parar) return;
    const int emissao = linha.value(QStringLiteral("SINCEMISSAO")).toInt();
    const int cancelamento = linha.value(QStringLiteral("SINCCANCELAMENTO")).toInt();
    // One row may lead to two posts, emission first: states 3 and 1 send both, 2 and 1 only the
    // cancellation. Both states come from the row loaded earlier, so a failed emission does not
    // hold back the cancellation.
    if (emissao == 1 || emissao == 3) PSincronizar(tipo, linha, tsEMISSAO);
    if (cancelamento == 1 || cancelamento == 3) PSincronizar(tipo, linha, tsCANCELAMENTO);
  }
}

void TThreadTransmissaoNFeWSZiv::PSincronizar(TTipoNFe tipo, const QVariantMap& linha, TTipoSincNFe tipoSinc)
{
  TLoginSinc login;
  TDadosNFe dados;
  dados.SetTipoNFe(tipo);
  dados.SetTipoSincNFe(tipoSinc);
  bool chaves = false;
  try {
    login.SetCNPJ(textoSinc(linha, "CGC"));
    const QDate data = QDate::fromString(m_dataMovimento, QStringLiteral("dd/MM/yyyy"));
    // A movement date that does not parse is passed on as a null date and does not raise here.
    login.SetDataMov(data.isValid() ? QDateTime(data, QTime(0, 0)) : QDateTime());
    login.SetSenhaAcesso(login.FGerarSenhaAcesso());
    // Only "1" means production; anything else, including the query's default "2", goes to the
    // test environment.
    dados.SetTipoAmbiente(textoSinc(linha, "TIPOAMBIENTE").trimmed() == QLatin1String("1") ? taPRODUCAO : taHOMOLOGACAO);
    dados.SetCodEmpresa(textoSinc(linha, "CODEMPRESA"));
    dados.SetNumNF(textoSinc(linha, tipo == tpNFCe ? "NUMNFCE" : "NUMNF"));
    dados.SetSerie(tipo == tpNFSe ? textoSinc(linha, "SERIENF") : textoSinc(linha, "SERIE"));
    // From here on company, number and series are known, so a failure can be written to the right
    // document.
    chaves = true;
    dados.SetDataEmissao(linha.value(QStringLiteral("DT_EMISSAO")).toDateTime());
    if (tipo == tpNFSe) dados.SetNumeroNFSe(textoSinc(linha, "NUMERONFSE"));
    dados.SetChave(textoSinc(linha, tipo == tpNFSe ? "CODIGOVERIFICACAO" : "CHAVEACESSO"));
    dados.SetXML(textoSinc(linha, tipo == tpNFSe ? "NFSEGERADA" : "PROTNFEASSINADAXML"));
    dados.SetXML_CANCELAMENTO(textoSinc(linha, tipo == tpNFSe ? "CANCELXML" : "CANCELASSINADAXML"));
    // Required for a cancellation as well, since the post carries both XML texts.
    if (dados.XML().isEmpty()) throw EErro(QStringLiteral("Falta XML assinado com protocolo de autorização."));
    if (tipoSinc == tsCANCELAMENTO && dados.XML_CANCELAMENTO().isEmpty())
      throw EErro(QStringLiteral("Falta XML de cancelamento assinado com protocolo de autorização."));
    PEnviarNota(login, dados);
    // A failed record of the success is recorded as a failure in its turn.
    PConfirmarSincronizacao(dados, 2, QString());
  } catch (const EErro& e) {
    // Without its three keys the document cannot be addressed: it keeps its
    // state and is tried again in the next cycle.
    if (chaves) PConfirmarSincronizacao(dados, 3, e.mensagem());
    // Reached after the failure was recorded or when the keys were missing. An error raised while
    // recording the failure leaves this handler, passes through PProcessar and ends the thread in
    // Execute.
    erroSinc(QStringLiteral("Erro encontrado durante sincronização da ") + nomeTipoSinc(tipo) + QLatin1Char(' ') +
             dados.NumNF() + QStringLiteral(": ") + e.mensagem());
  }
}

void TThreadTransmissaoNFeWSZiv::PEnviarNota(const TLoginSinc& login, const TDadosNFe& dados)
{
  PIniciaLog(QStringLiteral("NFe"), m_log);
  infoSinc(QStringLiteral("Url de sincronização: ") + m_url);
  // Raised per document, so a missing address is recorded on each document of the kind as its
  // failure text.
  if (m_url.isEmpty()) throw EErro(QStringLiteral("O endereço do WebService não está configurado!"));
  TRecepcaoNFAPI api(m_url);
  TDadosNF nota;
  nota.setTexto("cnpj", login.CNPJ());
  nota.setTexto("tipoAmbiente", dados.TipoAmbiente() == taPRODUCAO ? QStringLiteral("PRODUCAO") : QStringLiteral("HOMOLOGACAO"));
  nota.setTexto("tipoNFe", dados.TipoNFe() == tpNFSe ? QStringLiteral("NFS_E")
                           : dados.TipoNFe() == tpNFCe ? QStringLiteral("NFC_E") : QStringLiteral("NF_E"));
  nota.setTexto("tipoSincNFe", dados.TipoSincNFe() == tsCANCELAMENTO ? QStringLiteral("CANCELAMENTO") : QStringLiteral("EMISSAO"));
  nota.setTexto("codEmpresa", dados.CodEmpresa());
  nota.setTexto("numNF", dados.NumNF());
  nota.setTexto("serie", dados.Serie());
  nota.setTexto("dataEmissao", dados.DataEmissao().date().toString(QStringLiteral("yyyy-MM-dd")));
  nota.setTexto("numeroNFSe", dados.NumeroNFSe());
  nota.setTexto("chave", dados.Chave());
  // The signed XML goes as it is: any change would break its signature.
  nota.setTexto("xml", dados.XML());
  nota.setTexto("xmlCancelamento", dados.XML_CANCELAMENTO());
  // The four values are replaced in a single pass, so a "%1" inside one of them is left as it is.
  const QString valores = QStringLiteral("%1: Codigo Empresa: %2 NF: %3 Serie: %4")
                            .arg(dados.FDescricaoTipo(), dados.CodEmpresa(), dados.NumNF(), dados.Serie());
  infoSinc(QStringLiteral("Enviando nota ") + valores);
  bool enviada = false;
  try {
    enviada = api.FEnviarNota(nota);
  } catch (...) {
    infoSinc(QStringLiteral("Processado nota com FALHA ") + valores);
    // Rethrown unchanged, so that PSincronizar receives the original message and records it.
    throw;
  }
  infoSinc((enviada ? QStringLiteral("Processado nota ") : QStringLiteral("Processado nota com FALHA ")) + valores);
}

void TThreadTransmissaoNFeWSZiv::PConfirmarSincronizacao(const TDadosNFe& dados, int situacao, const QString& erro)
{
  try {
    // iniciarTransacao is called only when no transaction is open; otherwise the write joins the
    // open one and is confirmed with it.
    if (!m_conexao->emTransacao()) {
      TTransactionDesc descritor;
      descritor.TransactionID = kIdTransacaoSinc;
      descritor.IsolationLevel = xilREADCOMMITTED;
      m_conexao->iniciarTransacao(descritor);
    }
    TConsulta q(m_conexao.get());
    PGravaEstadoSinc(q, dados, situacao, &erro);
    // Confirmed per document, so that a later failure in the cycle does not undo outcomes already
    // recorded.
    if (m_conexao->emTransacao()) m_conexao->confirmar();
  } catch (const EErro& falha) {
    // A failure while cancelling is swallowed, because the error worth reporting is the one that
    // caused it.
    try {
      if (m_conexao->emTransacao()) m_conexao->cancelar();
    } catch (...) {
    }
    throw EErro(QStringLiteral("Ao confirmar a sincronização de %1 com o webservice, o seguinte erro foi "
                               "encontrado:\r\r%2")
                  .arg(dados.FDescricaoTipo(), falha.mensagem()));
  }
}
