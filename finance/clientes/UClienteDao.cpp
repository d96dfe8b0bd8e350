/*
 * Loads a customer with its related records and writes it back without turning untouched nulls
 * into empty values. On reading, the record remembers which columns were null and what value the
 * property then held; on writing, a parameter whose property still has that value is set to null
 * again. The complement, cities and states come from helper DAOs that are created on first use and
 * share this DAO's connection.
 */
#include "finance/clientes/UClienteDao.h"
#include "core/bd/UConsulta.h"
#include "core/funcoes/UFuncoesObjetos.h"
#include "core/sessao/UCidadesDao.h"
#include "core/sessao/UEstadosDao.h"
#include "finance/clientes/UCliente.h"
#include "finance/clientes/UCompclieDao.h"

// These inherited fields tell the generic DAO which table and model class to work with; the helper
// DAOs are later created on the same connection.
TClienteDao::TClienteDao(TConexaoBanco* conexao)
{
  FTabela = QStringLiteral("CLIENTE");
  FClasseModelo = &TCliente::classeEstatica();
  FConexao = conexao;
}

// Defined here because the header only forward-declares the helper DAOs, and unique_ptr needs
// their complete types to delete them.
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
  for (const QString& nome : consulta.nomesCampos()) {
    const TPropriedade* propriedade = classe.propriedade(nome);
    if (!propriedade) continue; // a column the record does not carry (fingerprints and the like)
    const TCampo& campo = consulta.FieldByName(nome);
    // The value stored with the mark is the one the property holds after criarVazio, as nothing is
    // written to it for a null column.
    if (campo.IsNull()) cliente->MarcaColunaLidaNula(nome, propriedade->ler(*cliente));
    else TFuncoesObjetos::PSetPropriedade(cliente.get(), nome, campo.Value());
  }
  return cliente;
}

void TClienteDao::preencherParametros(TConsulta& consulta, const TObjeto& objeto)
{
  // The base class fills the parameters first; clearing them before that would let it overwrite
  // the nulls.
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
    // A text column read as null and still empty is written as null; once the property holds "X",
    // the parameter keeps that value.
    if (propriedade && propriedade->ler(cliente) == lida.value()) p.Clear();
  }
}

std::unique_ptr<TCliente> TClienteDao::BuscarPorCodigo(const QString& codCliente)
{
  auto cliente = buscarComo<TCliente>(QStringLiteral("CODCLIENTE = :PCODCLIENTE"), {{QStringLiteral("PCODCLIENTE"), codCliente}});
  if (cliente) CompletaCliente(*cliente);
  return cliente;
}

void TClienteDao::CompletaCliente(TCliente& c)
{
  c.SetCompclie(compclieDao().BuscarPorCodigo(c.GetCodcliente()));

  c.SetCidade(cidadesDao().BuscaCidade(c.GetCodcidade()));
  c.SetCidadeEnt(cidadesDao().BuscaCidade(c.GetCodcidadeent()));
  c.SetCidadeCob(cidadesDao().BuscaCidade(c.GetCodcidadecob()));

  // The main city and state have to be set before the fallbacks below, which test them and skip
  // the second lookup when the main one found nothing.
  c.SetUF(estadosDao().BuscaEstado(c.GetEstado()));
  c.SetUFEnt(estadosDao().BuscaEstado(c.GetEstadoent()));
  c.SetUFCob(estadosDao().BuscaEstado(c.GetEstadocob()));

  // Delivery and billing fall back on the main address, each with an
  // object of its own.
  if (!c.GetUFEnt() && c.GetUF()) c.SetUFEnt(estadosDao().BuscaEstado(c.GetEstado()));
  if (!c.GetUFCob() && c.GetUF()) c.SetUFCob(estadosDao().BuscaEstado(c.GetEstado()));
  if (!c.GetCidadeEnt() && c.GetCidade()) c.SetCidadeEnt(cidadesDao().BuscaCidade(c.GetCodcidade()));
  if (!c.GetCidadeCob() && c.GetCidade()) c.SetCidadeCob(cidadesDao().BuscaCidade(c.GetCodcidade()));
}

bool TClienteDao::Atualizar(TCliente& cliente)
{
  // A complement without a code is skipped, since its UPDATE finds the row by that code.
  if (const TCompclie* complemento = cliente.GetCompclie(); complemento && !complemento->GetCodcliente().isEmpty())
    compclieDao().Atualizar(*complemento);
  const bool r = atualizar(&cliente, QStringLiteral("CODCLIENTE = :CODCLIENTE"));
  // What was written is no longer null in the row: only the columns still
  // holding the value read stay null.
  const TClasse& classe = TCliente::classeEstatica();
  // This has to be a copy, because the record's own marks are cleared on the next line and then
  // rebuilt from it. If a null text became "X" and was saved, its mark is gone, so emptying it
  // later stores an empty text and not null.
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
  // One row is enough, whatever its amount; only its existence is tested.
  return !q.IsEmpty();
}
