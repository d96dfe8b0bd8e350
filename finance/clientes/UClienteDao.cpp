#include "finance/clientes/UClienteDao.h"
#include "core/bd/UConsulta.h"
#include "core/funcoes/UFuncoesObjetos.h"
#include "core/sessao/UCidades.h"
#include "core/sessao/UCidadesDao.h"
#include "core/sessao/UEstados.h"
#include "core/sessao/UEstadosDao.h"
#include "finance/clientes/UCliente.h"
#include "finance/clientes/UCompclieDao.h"

TClienteDao::TClienteDao(TConexaoBanco* conexao)
{
  FTabela = QStringLiteral("CLIENTE");
  FClasseModelo = &TCliente::classeEstatica();
  FConexao = conexao;
}

TClienteDao::~TClienteDao() = default;

TCompclieDao& TClienteDao::compclieDao()
{
  if (!FCompclieDao) FCompclieDao = std::make_unique<TCompclieDao>(FConexao);
  return *FCompclieDao;
}

TCidadesDao& TClienteDao::cidadesDao()
{
  if (!FCidadesDao) FCidadesDao = std::make_unique<TCidadesDao>(FConexao);
  return *FCidadesDao;
}

TEstadosDao& TClienteDao::estadosDao()
{
  if (!FEstadosDao) FEstadosDao = std::make_unique<TEstadosDao>(FConexao);
  return *FEstadosDao;
}

std::unique_ptr<TObjeto> TClienteDao::criarObjeto(const TConsulta& consulta)
{
  auto cliente = TCliente::criarVazio();
  const TClasse& classe = TCliente::classeEstatica();
  const QStringList nomes = consulta.nomesCampos();
  for (int i = 0; i < nomes.size(); ++i) {
    const QString& nome = nomes[i];
    const TPropriedade* propriedade = classe.propriedade(nome);
    if (!propriedade) continue; // a column the record does not carry (fingerprints and the like)
    const QVariant valor = consulta.valor(i);
    if (valor.isNull()) {
      cliente->MarcaColunaLidaNula(nome, propriedade->ler(*cliente));
    } else if (propriedade->escrever) {
      // A value the property cannot take leaves it as it was.
      try {
        propriedade->escrever(*cliente, valor);
      } catch (...) {
      }
    }
  }
  return cliente;
}

void TClienteDao::preencherParametros(TConsulta& consulta, const TObjeto& objeto)
{
  TGenericDAO::preencherParametros(consulta, objeto);
  const auto& cliente = static_cast<const TCliente&>(objeto);
  const auto& nulas = cliente.GetColunasLidasNulas();
  if (nulas.isEmpty()) return;
  const TClasse& classe = TCliente::classeEstatica();
  TParametros& params = consulta.Params();
  for (int i = 0; i < params.Count(); ++i) {
    TParametro& p = params.Items(i);
    const auto lida = nulas.constFind(p.Name().toUpper());
    if (lida == nulas.constEnd()) continue;
    const TPropriedade* propriedade = classe.propriedade(p.Name());
    if (propriedade && propriedade->ler(cliente) == lida.value()) p.Clear();
  }
}

std::unique_ptr<TCliente> TClienteDao::BuscarPorCodigo(const QString& codCliente)
{
  auto cliente = buscarComo<TCliente>(QStringLiteral("CODCLIENTE = :PCODCLIENTE"), {{QStringLiteral("PCODCLIENTE"), codCliente}});
  if (cliente) CompletaCliente(*cliente);
  return cliente;
}

std::unique_ptr<TCidades> TClienteDao::cidade(const QString& codigo)
{
  if (!FGuardaEnderecos) return cidadesDao().BuscaCidade(codigo);
  auto lida = FCidadesLidas.constFind(codigo);
  if (lida == FCidadesLidas.constEnd())
    lida = FCidadesLidas.insert(codigo, std::shared_ptr<const TCidades>(cidadesDao().BuscaCidade(codigo)));
  return *lida ? std::make_unique<TCidades>(**lida) : nullptr;
}

std::unique_ptr<TEstados> TClienteDao::estado(const QString& sigla)
{
  if (!FGuardaEnderecos) return estadosDao().BuscaEstado(sigla);
  auto lido = FEstadosLidos.constFind(sigla);
  if (lido == FEstadosLidos.constEnd())
    lido = FEstadosLidos.insert(sigla, std::shared_ptr<const TEstados>(estadosDao().BuscaEstado(sigla)));
  return *lido ? std::make_unique<TEstados>(**lido) : nullptr;
}

void TClienteDao::CompletaCliente(TCliente& c)
{
  c.SetCompclie(compclieDao().BuscarPorCodigo(c.GetCodcliente()));

  c.SetCidade(cidade(c.GetCodcidade()));
  c.SetCidadeEnt(cidade(c.GetCodcidadeent()));
  c.SetCidadeCob(cidade(c.GetCodcidadecob()));

  c.SetUF(estado(c.GetEstado()));
  c.SetUFEnt(estado(c.GetEstadoent()));
  c.SetUFCob(estado(c.GetEstadocob()));

  // Delivery and billing fall back on the main address, each with an
  // object of its own.
  if (!c.GetUFEnt() && c.GetUF()) c.SetUFEnt(estado(c.GetEstado()));
  if (!c.GetUFCob() && c.GetUF()) c.SetUFCob(estado(c.GetEstado()));
  if (!c.GetCidadeEnt() && c.GetCidade()) c.SetCidadeEnt(cidade(c.GetCodcidade()));
  if (!c.GetCidadeCob() && c.GetCidade()) c.SetCidadeCob(cidade(c.GetCodcidade()));
}

bool TClienteDao::Atualizar(TCliente& cliente)
{
  if (const TCompclie* complemento = cliente.GetCompclie(); complemento && !complemento->GetCodcliente().isEmpty())
    compclieDao().Atualizar(*complemento);
  const bool r = atualizar(&cliente, QStringLiteral("CODCLIENTE = :CODCLIENTE"));
  // What was written is no longer null in the row: only the columns still
  // holding the value read stay null.
  const TClasse& classe = TCliente::classeEstatica();
  const auto nulas = cliente.GetColunasLidasNulas();
  cliente.LimpaColunasLidasNulas();
  for (auto i = nulas.cbegin(); i != nulas.cend(); ++i) {
    const TPropriedade* propriedade = classe.propriedade(i.key());
    if (propriedade && propriedade->ler(cliente) == i.value()) cliente.MarcaColunaLidaNula(i.key(), i.value());
  }
  return r;
}

bool TClienteDao::PossuiCredito(const QString& codCliente)
{
  TConsulta q(FConexao);
  q.setSQL(QStringLiteral("SELECT CREDITOS.DOCUMENTO                  FROM CREDITOS                           "
                          "WHERE CREDITOS.CODCLIENTE = :CODCLIENTE "));
  q.ParamByName(QStringLiteral("CODCLIENTE")).setAsString(codCliente);
  q.Open();
  return !q.IsEmpty();
}

TClientesLidos::TClientesLidos(TConexaoBanco* conexao) : FDao(std::make_unique<TClienteDao>(conexao))
{
  FDao->setGuardaEnderecos(true);
}

TClientesLidos::~TClientesLidos() = default;

std::shared_ptr<TCliente> TClientesLidos::Buscar(const QString& codCliente)
{
  const QString codigo = codCliente.trimmed();
  auto lido = FLidos.constFind(codigo);
  if (lido == FLidos.constEnd()) lido = FLidos.insert(codigo, std::shared_ptr<TCliente>(FDao->BuscarPorCodigo(codigo)));
  return *lido;
}
