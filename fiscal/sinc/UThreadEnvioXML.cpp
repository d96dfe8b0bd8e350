/*
 * Runs each mailing on a detached thread that owns its database connection. Iniciar counts the run
 * and launches executaEnvioXML, which gives the count back when it ends; FIniciarNoLogin adds the
 * login's conditions in front of that. Because no thread handle is kept, the counter and its
 * condition variable are the only means of knowing that runs are over, and aguardarTodas relies on
 * them.
 */
#include "fiscal/sinc/UThreadEnvioXML.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/log/ULogArquivo.h"
#include "fiscal/sinc/UEnvioEmailController.h"
#include "params/UParanf.h"
#include "params/UParanfDao.h"
#include <QStringList>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace {

// Guards both the running count and the clock.
std::mutex g_travaEnvioXML;
std::condition_variable g_fimEnvioXML;
int g_emExecucaoEnvioXML = 0;
std::function<QDate()> g_relogioEnvioXML;

QString mensagemThreadEnvioXML(const std::exception& e)
{
  const auto* ee = dynamic_cast<const EErro*>(&e);
  return ee ? ee->mensagem() : QString::fromUtf8(e.what());
}

void executaEnvioXML(std::unique_ptr<TConexaoBanco> conexao, const QString& codEmpresa, const QString& usuario,
                     const std::function<QDate()>& relogio)
{
  // An exception that escapes the run ends the thread quietly: the
  // controller logs its own failures, and nothing reaches the login.
  try {
    // The controller borrows the connection, so it lives inside this block and is destroyed before
    // the connection is released below.
    TEnvioEmailController controller(conexao.get(), codEmpresa, usuario);
    if (relogio) controller.setRelogio(relogio);
    controller.FExecutar();
  } catch (...) {
  }
  try {
    // Released before the count drops, so that when aguardarTodas returns true the finished runs
    // no longer hold connections.
    conexao.reset();
  } catch (...) {
  }
  std::lock_guard<std::mutex> l(g_travaEnvioXML);
  --g_emExecucaoEnvioXML;
  g_fimEnvioXML.notify_all();
}

} // namespace

void TThreadEnvioXML::Iniciar(const QString& codEmpresa, const QString& usuario)
{
  // Taken before the run is counted: if this raises, there is no count to undo.
  std::unique_ptr<TConexaoBanco> conexao(TConexao::getInstancia()->novaConexao());
  std::function<QDate()> relogio;
  {
    std::lock_guard<std::mutex> l(g_travaEnvioXML);
    relogio = g_relogioEnvioXML;
    // Counted here and not in the new thread, so that a wait begun right after Iniciar already
    // sees the run.
    ++g_emExecucaoEnvioXML;
  }
  try {
    std::thread(executaEnvioXML, std::move(conexao), codEmpresa, usuario, std::move(relogio)).detach();
  } catch (...) {
    // The thread did not start, so nobody else will lower the count; without this aguardarTodas
    // would wait for a run that does not exist.
    std::lock_guard<std::mutex> l(g_travaEnvioXML);
    --g_emExecucaoEnvioXML;
    g_fimEnvioXML.notify_all();
    throw;
  }
}

bool TThreadEnvioXML::FIniciarNoLogin(TConexaoBanco* conexao, const QString& modulo, const QString& codEmpresa,
                                      const QString& usuario)
{
  static const QStringList modulos{QStringLiteral("FAT"), QStringLiteral("LIT"), QStringLiteral("RNF"),
                                   QStringLiteral("MLT"), QStringLiteral("ECF")};
  if (!modulos.contains(modulo)) return false;
  // The login goes on whatever happens here: a failure only reaches the log.
  try {
    const std::unique_ptr<TParanf> paranf = TParanfDao(conexao).Buscar();
    // Only the value 1 switches the mailing on; a null result counts as off.
    if (!paranf || paranf->GetEnvXML_Ativo() != 1) return false;
    Iniciar(codEmpresa, usuario);
    return true;
  } catch (const std::exception& e) {
    FLogArquivo()->erro(QStringLiteral("TThreadEnvioXML"), mensagemThreadEnvioXML(e));
    return false;
  }
}

int TThreadEnvioXML::emExecucao()
{
  std::lock_guard<std::mutex> l(g_travaEnvioXML);
  return g_emExecucaoEnvioXML;
}

bool TThreadEnvioXML::aguardarTodas(int limiteMs)
{
  std::unique_lock<std::mutex> l(g_travaEnvioXML);
  // The wait releases the lock while it sleeps, which lets the ending runs lower the count.
  return g_fimEnvioXML.wait_for(l, std::chrono::milliseconds(limiteMs), [] { return g_emExecucaoEnvioXML == 0; });
}

void TThreadEnvioXML::setRelogio(std::function<QDate()> hoje)
{
  std::lock_guard<std::mutex> l(g_travaEnvioXML);
  // Runs already started hold their own copy of the clock and are not affected.
  g_relogioEnvioXML = std::move(hoje);
}
