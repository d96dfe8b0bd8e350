#pragma once
// What the files of the customer writes (UGravacaoCliente.cpp,
// UGravacaoClienteSatelites.cpp, UExclusaoCliente.cpp) share; beyond them
// only the customer's photos (fotos/UFotosClienteDao.cpp) use it.
#include "core/base/UExcecao.h"
#include <QList>
#include <QString>
#include <optional>
#include <utility>

class TConexaoBanco;

namespace gravacaocliente {

using TValores = QList<std::pair<QString, QString>>;

// How many times a statement is run again after meeting another
// workstation's work.
constexpr int kTentativas = 5;

// The transaction of one customer write on its connection (joining one
// already running there). A failure to start, commit or roll it back is
// told as such, with its cause; going out of scope unconfirmed rolls back.
class TTransacaoCliente {
public:
  explicit TTransacaoCliente(TConexaoBanco* conexao);
  ~TTransacaoCliente();
  TTransacaoCliente(const TTransacaoCliente&) = delete;
  TTransacaoCliente& operator=(const TTransacaoCliente&) = delete;
  void confirmar();
  void cancelar();

private:
  TConexaoBanco* m_conexao;
  bool m_encerrada = false;
};

QString mensagemClienteExcluido();

// A key already taken, and a row held by another transaction (wait on
// locks: the other one has ended when they come).
bool chaveDuplicada(const EBancoDados& e);
bool conflitoDeBloqueio(const EBancoDados& e);

// Runs the step again while it meets what another workstation was writing:
// it waited for that workstation, and a new run reads what it committed.
// `tambemChave`: a key the other workstation inserted meanwhile counts too.
template <typename F> auto aposOutraEstacao(F&& passo, bool tambemChave = false)
{
  for (int tentativa = 1;; ++tentativa) {
    try {
      return passo();
    } catch (const EBancoDados& e) {
      const bool outraEstacao = conflitoDeBloqueio(e) || (tambemChave && chaveDuplicada(e));
      if (!outraEstacao || tentativa >= kTentativas) throw;
    }
  }
}

// A statement with its values bound as texts; a query that finds a row.
void executa(TConexaoBanco* conexao, const QString& sql, const TValores& valores);
bool temLinha(TConexaoBanco* conexao, const QString& sql, const TValores& valores);

// CPF/CNPJ as stored: without its dots, slash and dash.
QString cgcCpfGravado(const QString& texto);
// The customer code as the contacts keep it: padded to eight.
QString codigoContato(const QString& codigo);

// What the audit of an alteration compares with the new values: the row as
// it stood when this transaction locked it.
struct TClienteGravado {
  double limite = 0;
  QString ativo, bloqueado;
};
// The customer row held by this transaction until it ends, as it stood;
// waits for a workstation that holds it; none when the customer is gone.
std::optional<TClienteGravado> travaLinha(TConexaoBanco* conexao, const QString& codigo);

} // namespace gravacaocliente
