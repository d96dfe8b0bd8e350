/*
 * Reads and writes the partner row of a branch and keeps the logged branch's row at hand.
 * usaParceiroTributario asks getParceiroTributario, which goes to the database through a
 * short-lived DAO only when the kept row's branch differs from EmpresaAtual. Callers of
 * getInstancia share one object, and with it the connection and the kept row.
 */
#include "registers/fiscal/UParceiroTributario.h"
#include "core/bd/UConexao.h"
#include "core/bd/UFuncoesBanco.h"
#include "core/funcoes/UVariaveisGlobais.h"

ORV_REGISTRA(TParceiroTributario, orv::prop("CodEmpresa", &TParceiroTributario::CodEmpresa),
             orv::prop("CodOper", &TParceiroTributario::CodOper),
             orv::prop("Codigo_Parceiro_Tributario", &TParceiroTributario::Codigo_Parceiro_Tributario))

namespace {
std::unique_ptr<TParceiroTributarioBO> g_instanciaParceiroTributario;
}

TParceiroTributarioDao::TParceiroTributarioDao(TConexaoBanco* conexao)
{
  FConexao = conexao;
  FTabela = QStringLiteral("PARCEIROTRIBUTARIO");
  FClasseModelo = &TParceiroTributario::classeEstatica();
}

bool TParceiroTributarioDao::Inserir(TParceiroTributario& parceiro) { return inserir(&parceiro); }

bool TParceiroTributarioDao::Alterar(TParceiroTributario& parceiro)
{
  return atualizar(&parceiro, QStringLiteral("CODEMPRESA = :CODEMPRESA"));
}

std::unique_ptr<TParceiroTributario> TParceiroTributarioDao::BuscarPorEmpresa(const QString& codEmpresa)
{
  std::unique_ptr<TParceiroTributario> r;
  // Testing for the table first turns a database without it into the empty object below instead of
  // a failed query.
  if (FExisteTabela(FConexao, FTabela))
    r = buscarComo<TParceiroTributario>(QStringLiteral("CODEMPRESA = :CODEMPRESA"),
                                        {{QStringLiteral("CODEMPRESA"), codEmpresa}});
  // Never null, so usaParceiroTributario can dereference the result unchecked: a missing row
  // leaves the partner code at 0, which answers false.
  return r ? std::move(r) : std::make_unique<TParceiroTributario>();
}

TParceiroTributarioBO::TParceiroTributarioBO(TConexaoBanco* conexao) { setConexao(conexao); }

void TParceiroTributarioBO::setConexao(TConexaoBanco* conexao)
{
  FConexao = conexao ? conexao : TConexao::get()->getConexao();
}

TParceiroTributarioBO* TParceiroTributarioBO::getInstancia(TConexaoBanco* conexao)
{
  if (!g_instanciaParceiroTributario) g_instanciaParceiroTributario.reset(new TParceiroTributarioBO(conexao));
  else g_instanciaParceiroTributario->setConexao(conexao);
  return g_instanciaParceiroTributario.get();
}

std::unique_ptr<TParceiroTributarioBO> TParceiroTributarioBO::NovaInstancia(TConexaoBanco* conexao)
{
  return std::unique_ptr<TParceiroTributarioBO>(new TParceiroTributarioBO(conexao));
}

void TParceiroTributarioBO::DestroyInstancia() { g_instanciaParceiroTributario.reset(); }

TParceiroTributario* TParceiroTributarioBO::getParceiroTributario()
{
  if (!FParceiro || FParceiro->CodEmpresa.trimmed() != EmpresaAtual.trimmed()) {
    TParceiroTributarioDao dao(FConexao);
    // Frees the row kept before, so a pointer obtained from an earlier call must not be held
    // across calls.
    FParceiro = dao.BuscarPorEmpresa(EmpresaAtual);
  }
  return FParceiro.get();
}

bool TParceiroTributarioBO::usaParceiroTributario()
{
  return getParceiroTributario()->Codigo_Parceiro_Tributario > 0;
}
