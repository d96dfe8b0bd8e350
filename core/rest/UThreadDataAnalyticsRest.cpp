/*
 * Posts a small JSON record about a window caption handed to `enviarRotina`, unless no address is
 * set. The record is built on the calling thread, then a detached thread sends it through
 * TRESTBuilder and TRESTExecutor. A counter, an ending flag and a condition variable, used with
 * one mutex, keep track of those threads, so that `encerrar` can bar new posts and wait a limited
 * time for the running ones. PRegistraDataAnalytics connects this to the showing of windows.
 */
#include "core/rest/UThreadDataAnalyticsRest.h"
#include "core/base/UConfiguracoes.h"
#include "core/controles/UServicosJanelas.h"
#include "core/funcoes/UFuncoesTexto.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/rest/URESTBuilder.h"
#include "core/rest/URESTExecutor.h"
#include "core/sessao/UFiliais.h"
#include "core/sessao/USessao.h"
#include "core/util/UTextoJson.h"
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

std::mutex travaPosts;
std::condition_variable fimPost;
int emAndamento = 0;
bool encerrado = false;

void posta(const QString& url, const QString& token, const QString& json)
{
  // An exception leaving a thread's function ends the program, and it would also skip the lowering
  // of the counter that follows this call.
  try {
    std::unique_ptr<TRESTExecutor> executor = TRESTBuilder()
                                                .tipoRequisicao(2)
                                                .urlBase(url)
                                                .rota(TThreadDataAnalyticsRest::getRota())
                                                .corpoJSON(json)
                                                .token(token)
                                                .construir();
    executor->executar();
  } catch (...) {
    // The analytics never reports anything.
  }
}

} // namespace

QString TThreadDataAnalyticsRest::montarJSON(const QString& legenda)
{
  TSessao* s = TSessao::get();
  const TFiliais* filial = s->getFilialLogada();
  const QString documento = TFuncoesTexto::FSomenteNumeros(filial->GetCgc());
  const QList<QPair<QString, QString>> membros{
    {QStringLiteral("nomeUsuario"), s->getNomeComputador()},
    {QStringLiteral("unit"), QString::fromLatin1(kUnidade)},
    {QStringLiteral("rotina"), legenda},
    {QStringLiteral("cnpj"), TFuncoesTexto::FFormataCpfCnpj(documento)},
    {QStringLiteral("nomeCnpj"), filial->GetNomeempresa()},
    {QStringLiteral("versao"), s->getVersao()},
  };
  QStringList linhas;
  for (const auto& m : membros) linhas << FLiteralJson(m.first) + QStringLiteral(": ") + FLiteralJson(m.second);
  return QStringLiteral("{\r\n") + linhas.join(QStringLiteral(",\r\n")) + QStringLiteral("\r\n}");
}

void TThreadDataAnalyticsRest::enviarRotina(const QString& legenda)
{
  try {
    const QString url = FUrlDataAnalytics();
    if (url.isEmpty()) return; // analytics off
    const QString json = montarJSON(legenda);
    // The token of the setting, or the one the login read from the parameters.
    const QString token = !FTokenDataAnalytics().isEmpty() ? FTokenDataAnalytics() : TokenDataAnalytics;
    {
      // Flag and counter are handled under the same lock: a post is either counted before
      // `encerrar` sets the flag, and then awaited, or not started at all.
      std::lock_guard<std::mutex> l(travaPosts);
      if (encerrado) return; // the program is ending
      ++emAndamento;
    }
    try {
      std::thread([url, token, json] {
        posta(url, token, json);
        // Holding the lock keeps `aguardaPosts` from missing the change between testing the count
        // and going to sleep.
        std::lock_guard<std::mutex> l(travaPosts);
        --emAndamento;
        fimPost.notify_all();
      }).detach();
    } catch (...) {
      // The thread never started, so its own decrement will not come; without this one
      // `aguardaPosts` would wait out its limit and report a post still running.
      std::lock_guard<std::mutex> l(travaPosts);
      --emAndamento;
      throw;
    }
  } catch (...) {
    // Nothing is posted (no branch logged yet, no thread available...).
  }
}

int TThreadDataAnalyticsRest::postsEmAndamento()
{
  std::lock_guard<std::mutex> l(travaPosts);
  return emAndamento;
}

bool TThreadDataAnalyticsRest::aguardaPosts(int limiteMs)
{
  std::unique_lock<std::mutex> l(travaPosts);
  return fimPost.wait_for(l, std::chrono::milliseconds(limiteMs), [] { return emAndamento == 0; });
}

bool TThreadDataAnalyticsRest::encerrar(int limiteMs)
{
  {
    // The lock must end with this block, because `aguardaPosts` takes the same mutex, which is not
    // recursive.
    std::lock_guard<std::mutex> l(travaPosts);
    encerrado = true;
  }
  return aguardaPosts(limiteMs);
}

void TThreadDataAnalyticsRest::reativar()
{
  std::lock_guard<std::mutex> l(travaPosts);
  encerrado = false;
}

void PRegistraDataAnalytics() { TServicosJanelas::setAvisoExibicao(&TThreadDataAnalyticsRest::enviarRotina); }
