#include "core/bd/UInjecaoFalhas.h"

#ifdef ORV_INJECAO_FALHAS

#include "core/base/UExcecao.h"
#include "core/bd/UConexaoBanco.h"
#include <atomic>
#include <mutex>

namespace {

// One state for the whole process: statements of every thread and every
// connection are counted in the order they reach the connection.
struct TEstadoInjecao {
  std::mutex trava;
  std::atomic<bool> armada{false};
  int alvo = 0;
  const TConexaoBanco* conexao = nullptr;
  bool contaConfirmacoes = false;
  int comandos = 0;
  int confirmacoes = 0;
  QStringList bancosConfirmados;
  bool disparou = false;
  QString comandoFalho;
  QString conexaoDaFalha;
  QStringList textos; // only while armed with 0
  QList<QList<QVariant>> valores; // their parameter values, likewise
};

TEstadoInjecao& estadoInjecao()
{
  static TEstadoInjecao e;
  return e;
}

} // namespace

void TInjecaoFalhas::armar(int n, const TConexaoBanco* conexao, bool contaConfirmacoes)
{
  TEstadoInjecao& e = estadoInjecao();
  std::lock_guard<std::mutex> g(e.trava);
  e.alvo = n;
  e.conexao = conexao;
  e.contaConfirmacoes = contaConfirmacoes;
  e.comandos = 0;
  e.confirmacoes = 0;
  e.bancosConfirmados.clear();
  e.disparou = false;
  e.comandoFalho.clear();
  e.conexaoDaFalha.clear();
  e.textos.clear();
  e.valores.clear();
  e.armada = true;
}

void TInjecaoFalhas::desarmar()
{
  TEstadoInjecao& e = estadoInjecao();
  std::lock_guard<std::mutex> g(e.trava);
  e.armada = false;
}

int TInjecaoFalhas::comandos()
{
  std::lock_guard<std::mutex> g(estadoInjecao().trava);
  return estadoInjecao().comandos;
}

bool TInjecaoFalhas::disparou()
{
  std::lock_guard<std::mutex> g(estadoInjecao().trava);
  return estadoInjecao().disparou;
}

QString TInjecaoFalhas::comandoFalho()
{
  std::lock_guard<std::mutex> g(estadoInjecao().trava);
  return estadoInjecao().comandoFalho;
}

QString TInjecaoFalhas::conexaoDaFalha()
{
  std::lock_guard<std::mutex> g(estadoInjecao().trava);
  return estadoInjecao().conexaoDaFalha;
}

int TInjecaoFalhas::confirmacoes()
{
  std::lock_guard<std::mutex> g(estadoInjecao().trava);
  return estadoInjecao().confirmacoes;
}

QStringList TInjecaoFalhas::bancosConfirmados()
{
  std::lock_guard<std::mutex> g(estadoInjecao().trava);
  return estadoInjecao().bancosConfirmados;
}

QStringList TInjecaoFalhas::textos()
{
  std::lock_guard<std::mutex> g(estadoInjecao().trava);
  return estadoInjecao().textos;
}

QList<QList<QVariant>> TInjecaoFalhas::valores()
{
  std::lock_guard<std::mutex> g(estadoInjecao().trava);
  return estadoInjecao().valores;
}

QString TInjecaoFalhas::mensagem(int n) { return QStringLiteral("Falha injetada no comando %1").arg(n); }

QString TInjecaoFalhas::textoConfirmacao() { return QStringLiteral("COMMIT"); }

void TInjecaoFalhas::antesDeConfirmar(const TConexaoBanco* conexao)
{
  TEstadoInjecao& e = estadoInjecao();
  if (!e.armada) return;
  {
    std::lock_guard<std::mutex> g(e.trava);
    if (!e.contaConfirmacoes) return;
  }
  antesDoComando(conexao, textoConfirmacao());
}

void TInjecaoFalhas::antesDoComando(const TConexaoBanco* conexao, const QString& sql)
{
  antesDoComando(conexao, sql, {});
}

void TInjecaoFalhas::antesDoComando(const TConexaoBanco* conexao, const QString& sql, const QList<QVariant>& parametros)
{
  TEstadoInjecao& e = estadoInjecao();
  if (!e.armada) return;
  std::unique_lock<std::mutex> g(e.trava);
  if (!e.armada || e.disparou || (e.conexao && e.conexao != conexao)) return;
  const int n = ++e.comandos;
  if (e.alvo == 0) {
    e.textos << sql;
    e.valores << parametros;
  }
  if (n != e.alvo) return;
  e.disparou = true;
  e.comandoFalho = sql;
  e.conexaoDaFalha = conexao ? conexao->objectName() : QString();
  g.unlock();
  throw EBancoDados(mensagem(n));
}

void TInjecaoFalhas::aoConfirmar(const TConexaoBanco* conexao)
{
  TEstadoInjecao& e = estadoInjecao();
  if (!e.armada) return;
  std::lock_guard<std::mutex> g(e.trava);
  if (!e.armada || e.disparou || (e.conexao && e.conexao != conexao)) return;
  ++e.confirmacoes;
  if (conexao) e.bancosConfirmados << conexao->caminhoBanco();
}

#endif
