#include "parties/clientes/regras/UClienteBO.h"
#include "core/bd/UConexao.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UFuncoesBanco.h"
#include "core/bd/UTransacao.h"
#include "finance/receber/UMovirec.h"
#include "finance/receber/UMovirecDao.h"
#include "params/UParacad.h"
#include "params/UParametrosBO.h"
#include "parties/clientes/UCliente.h"
#include "parties/clientes/UClienteDao.h"

namespace {

TConexaoBanco* conexao() { return TConexao::get()->getConexao(); }

// Whether the statement, given the customer's code, finds a row.
bool existeLinha(const QString& sql, const QString& codCliente)
{
  TConsulta q(conexao());
  q.setSQL(sql);
  q.ParamByName(QStringLiteral("PCODCLIENTE")).setAsString(codCliente);
  q.Open();
  return !q.IsEmpty();
}

} // namespace

TClienteBO* TClienteBO::getInstancia()
{
  static TClienteBO instancia;
  return &instancia;
}

std::unique_ptr<TCliente> TClienteBO::getCliente(const QString& codCliente)
{
  TClienteDao dao(conexao());
  return dao.BuscarPorCodigo(codCliente);
}

bool TClienteBO::desativaCliente(const QString& codCliente)
{
  TClienteDao dao(conexao());
  auto cliente = dao.BuscarPorCodigo(codCliente);
  if (!cliente) return false;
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

bool TClienteBO::bloqueiaAlteracaoCNPJCPF(const QString& codCliente)
{
  if (codCliente.trimmed().isEmpty()) return false;
  const auto paracad = TParametrosBO::get()->getParaCad();
  if (!paracad || !paracad->GetBloqueiaAlteracaoCNPJCPFCliente()) return false;
  if (possuiCredito(codCliente)) return true;
  {
    TMovirecDao movimentos(conexao());
    if (movimentos.BuscarPorFiltro(QStringLiteral(" WHERE \n CODCLIENTE = :PCODCLIENTE"),
                                   {{QStringLiteral("PCODCLIENTE"), codCliente}}))
      return true;
  }
  if (existeLinha(QStringLiteral("SELECT FIRST 1 PEDIDOC.CODPEDIDO FROM PEDIDOC "
                                 "WHERE PEDIDOC.CODCLIENTE = :PCODCLIENTE AND COALESCE(PEDIDOC.FATURADO, 'N') <> 'X'"),
                  codCliente))
    return true;
  // Service orders exist only where the service-order module was installed.
  return FExisteTabela(conexao(), QStringLiteral("OS_OSCABECALHO")) &&
         existeLinha(QStringLiteral("SELECT FIRST 1 OS_OSCABECALHO.CODCLIENTE FROM OS_OSCABECALHO "
                                    "WHERE OS_OSCABECALHO.CODCLIENTE = :PCODCLIENTE "
                                    "AND COALESCE(OS_OSCABECALHO.STATUSOS, 0) <> 11"),
                     codCliente);
}
