/*
 * Starts the transaction when built and cancels it when destroyed, unless confirmar or cancelar
 * ended it.
 */
#include "core/bd/UTransacao.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexao.h"
#include "core/log/ULogArquivo.h"

TTransacao::TTransacao(TConexaoBanco* conexao) : m_conexao(conexao) { TConexao::get()->iniciarTransacao(1, m_conexao); }

TTransacao::~TTransacao()
{
  if (m_encerrada) return;
  // An exception leaving a destructor would end the program, so an EErro is only logged.
  try {
    TConexao::get()->cancelarTransacao(1, m_conexao);
  } catch (const EErro& e) {
    FLogArquivo()->erro(this, e.mensagem());
  }
}

void TTransacao::confirmar()
{
  TConexao::get()->confirmarTransacao(1, m_conexao);
  // Set only after the commit succeeds: if it throws, the destructor still cancels.
  m_encerrada = true;
}

void TTransacao::cancelar()
{
  // Set first, so a failed cancel is not tried again by the destructor.
  m_encerrada = true;
  TConexao::get()->cancelarTransacao(1, m_conexao);
}
