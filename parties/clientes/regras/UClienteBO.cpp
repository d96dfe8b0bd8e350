/*
 * Applies the customer rules that other modules share, using DAOs created for each call on the one
 * shared connection. The single instance holds no data, so calls do not depend on one another. The
 * writing methods load the customer, change the loaded object and save it, joining a transaction
 * already running or opening a short one. The remaining methods only look for rows in credits,
 * receivables, orders and service orders.
 */
#include "parties/clientes/regras/UClienteBO.h"
#include "core/bd/UConexao.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UFuncoesBanco.h"
#include "core/bd/UTransacao.h"
#include "core/mensagens/UMessageUtil.h"
#include "commerce/orders/UPedidocDaoImpl.h"
#include "commerce/orders/UPedidoc.h"
#include "finance/receber/UMovirec.h"
#include "finance/receber/UMovirecDao.h"
#include "params/UParacad.h"
#include "params/UParametrosBO.h"
#include "finance/clientes/UCliente.h"
#include "finance/clientes/UClienteDao.h"
#include "parties/clientes/UOs_oscabecalhoDAO.h"

namespace {

// Asked for again at each use rather than stored, so the singleton never keeps a connection of its
// own.
TConexaoBanco* conexao() { return TConexao::get()->getConexao(); }

} // namespace

TClienteBO* TClienteBO::getInstancia()
{
  // Built on the first call and destroyed at program exit; callers must not delete the pointer
  // they get.
  static TClienteBO instancia;
  return &instancia;
}

std::unique_ptr<TCliente> TClienteBO::getCliente(const QString& codCliente)
{
  TClienteDao dao(conexao());
  return dao.BuscarPorCodigo(codCliente);
}

namespace {

// Saves the customer in a transaction of its own unless one is running.
void gravaCliente(TClienteDao& dao, TCliente& cliente)
{
  std::unique_ptr<TTransacao> transacao;
  // With a transaction already running the pointer stays null and the write is left for the outer
  // code to commit or undo.
  if (!conexao()->emTransacao()) transacao = std::make_unique<TTransacao>(conexao());
  dao.Atualizar(cliente);
  if (transacao) transacao->confirmar();
}

int liberaClienteLiquidacao()
{
  TConsulta q(conexao());
  q.setSQL(QStringLiteral("SELECT FIRST 1 LIBERACLIENTELIQUIDACAO FROM PARAREC"));
  q.Open();
  // A missing row or a null setting counts as 0, which desbloqueiaSemAtraso treats as releases
  // being switched off.
  return q.IsEmpty() || q.Fields(0).IsNull() ? 0 : q.Fields(0).AsInteger();
}

} // namespace

bool TClienteBO::desbloqueiaSemAtraso(const QString& codCliente, const QString& filial, bool silencioso)
{
  TClienteDao dao(conexao());
  auto cliente = dao.BuscarPorCodigo(codCliente);
  if (!cliente) return false;
  const int regra = liberaClienteLiquidacao();
  // The customer must carry a code and be blocked with "S", and the setting must be positive;
  // otherwise the method ends before anything is changed or asked.
  if (cliente->GetCodcliente().trimmed().isEmpty() || cliente->GetClibloqueado().trimmed() != QLatin1String("S") ||
      regra <= 0)
    return false;
  // This changes just the loaded object. The database row stays blocked until gravaCliente runs,
  // so a refusal further down needs no undoing.
  cliente->SetClibloqueado(QStringLiteral("N"));
  // Tested before the setting's values are told apart, so a silent call saves under setting 1 as
  // well, without the question.
  if (silencioso) {
    gravaCliente(dao, *cliente);
    return false;
  }
  // The closing blank lets the note stand in the middle of a sentence: with filial "02" the text
  // reads: que tiveram sua origem na filial "02" foram liquidados. An empty filial adds nothing.
  const QString nota = filial.isEmpty() ? QString()
                                        : QStringLiteral("que tiveram sua origem na filial \"") + filial +
                                            QStringLiteral("\" ");
  const QString quem = cliente->GetCodcliente().trimmed() + QStringLiteral(" - ") + cliente->GetNome().trimmed();
  if (regra == 1) {
    if (!TMessageUtil::FConfirmacaoFoco(QStringLiteral("Todos os documentos em atraso do cliente \"") + quem +
                                          QStringLiteral("\", \r") + nota +
                                          QStringLiteral("foram liquidados. Deseja desbloquear o cliente?"),
                                        nullptr))
      return false;
    gravaCliente(dao, *cliente);
    return true;
  }
  if (regra == 2) {
    // Saved before the message, so a database error leaves the method before the user is told of a
    // release.
    gravaCliente(dao, *cliente);
    TMessageUtil::FInformacao(QStringLiteral("O cliente \"") + quem + QStringLiteral("\" foi desbloqueado, \r") +
                              QStringLiteral("pois todos os documentos em atraso ") + nota +
                              QStringLiteral("foram liquidados."));
    return true;
  }
  return true;
}

bool TClienteBO::desativaCliente(const QString& codCliente)
{
  TClienteDao dao(conexao());
  auto cliente = dao.BuscarPorCodigo(codCliente);
  if (!cliente) return false;
  // The loaded customer is saved as a whole through the DAO, not this one column alone.
  cliente->SetAtivo(QStringLiteral("N"));
  // The complement and the customer are written together or not at all.
  std::unique_ptr<TTransacao> transacao;
  if (!conexao()->emTransacao()) transacao = std::make_unique<TTransacao>(conexao());
  dao.Atualizar(*cliente);
  if (transacao) transacao->confirmar();
  return true;
}

bool TClienteBO::possuiCredito(const QString& codCliente)
{
  TClienteDao dao(conexao());
  return dao.PossuiCredito(codCliente);
}

// The tests run one after another and stop at the first that finds something. The blank code and
// the parameter come first because they settle the answer without searching for movements.
bool TClienteBO::bloqueiaAlteracaoCNPJCPF(const QString& codCliente)
{
  if (codCliente.trimmed().isEmpty()) return false;
  const auto paracad = TParametrosBO::get()->getParaCad();
  if (!paracad || !paracad->GetBloqueiaAlteracaoCNPJCPFCliente()) return false;
  if (possuiCredito(codCliente)) return true;
  {
    TMovirecDao movimentos(conexao());
    // One match is enough: a non-null result means that a movement exists, and its content is not
    // used.
    if (movimentos.BuscarPorFiltro(QStringLiteral(" WHERE \n CODCLIENTE = :PCODCLIENTE"),
                                   {{QStringLiteral("PCODCLIENTE"), codCliente}}))
      return true;
  }
  {
    TPedidocDaoImpl pedidos(conexao());
    // COALESCE turns a null FATURADO into "N". Without it the comparison with "X" would be unknown
    // in SQL and the order would be passed over.
    if (pedidos.BuscarPorFiltro(QStringLiteral(" WHERE PEDIDOC.CODCLIENTE = :PCODCLIENTE "
                                               "AND COALESCE(PEDIDOC.FATURADO, 'N') <> 'X'"),
                                {{QStringLiteral("PCODCLIENTE"), codCliente}}))
      return true;
  }
  // Service orders exist only where the service-order module was installed.
  if (!FExisteTabela(conexao(), QStringLiteral("OS_OSCABECALHO"))) return false;
  TOs_oscabecalhoDAO ordens(conexao());
  // A null STATUSOS is read as 0 and so counts as an order that blocks the change.
  return ordens.BuscarPorFiltro(QStringLiteral(" WHERE OS_OSCABECALHO.CODCLIENTE = :PCODCLIENTE "
                                               "AND COALESCE(OS_OSCABECALHO.STATUSOS, 0) <> 11"),
                                {{QStringLiteral("PCODCLIENTE"), codCliente}}) != nullptr;
}
