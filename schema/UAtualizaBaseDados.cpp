#include "schema/UAtualizaBaseDados.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexoesPrograma.h"

TAtualizaBaseDados::TAtualizaBaseDados(TConexaoBanco* conexao, TAoProgresso aoProgresso, TAoErro aoErro,
                                       bool integracaoOffline)
  : TUtilsAtualizaBD(conexao, std::move(aoProgresso), std::move(aoErro), integracaoOffline)
{
  PRegistraPassosAnteriores(m_passos);
}

void TAtualizaBaseDados::PExecutaAtualizacaoAnterior()
{
  PCriaQueryTrabalho();
  try {
    for (const auto& passo : m_passos.doMomento(TMomentoPasso::Passos))
      if (passo.nome.isEmpty() || FScriptPendente(passo.nome)) passo.rotina(*this, passo.nome, passo.grava);
    PConfirmaTransacao(1);
  } catch (const EErro& e) {
    try { PCancelaTransacao(1); } catch (const EErro&) {}
    PReportaErro(QStringLiteral("Erro na atualização do banco de dados."), "Exceção: " + e.mensagem());
  }
  PLiberaQueryTrabalho();
}

void PAtualizaBaseAnterior(TConexaoBanco* conexao, bool integracaoOffline, TAoProgresso aoProgresso, TAoErro aoErro)
{
  TConexoesPrograma::get()->desconectarTodas();
  TAtualizaBaseDados motor(conexao, std::move(aoProgresso), std::move(aoErro), integracaoOffline);
  motor.PExecutaAtualizacaoAnterior();
}
