#include "URoteiroMensagens.h"
#include <gtest/gtest.h>

void TRoteiroMensagens::mostrar(TTipoMensagem tipo, const QString& titulo, const QString& texto)
{
  m_caixas.append({tipo, titulo, texto});
}

bool TRoteiroMensagens::confirmar(const QString& titulo, const QString& texto, bool padraoNao)
{
  return perguntar(TTipoMensagem::Confirmacao, TBotoesMensagem::SimNao, titulo, texto,
                   padraoNao ? TRespostaMensagem::Nao : TRespostaMensagem::Sim) == TRespostaMensagem::Sim;
}

TRespostaMensagem TRoteiroMensagens::perguntar(TTipoMensagem tipo, TBotoesMensagem botoes, const QString& titulo,
                                               const QString& texto, TRespostaMensagem padrao)
{
  m_caixas.append({tipo, titulo, texto, botoes, padrao});
  if (botoes == TBotoesMensagem::Ok) return TRespostaMensagem::Ok;
  m_ultimaPadraoNao = padrao == TRespostaMensagem::Nao || padrao == TRespostaMensagem::Cancelar;
  if (m_respostas.isEmpty()) {
    ADD_FAILURE() << "pergunta sem resposta no roteiro: " << texto.toStdString();
    return botoes == TBotoesMensagem::SimNao ? TRespostaMensagem::Nao : TRespostaMensagem::Cancelar;
  }
  const TRespostaMensagem r = m_respostas.takeFirst();
  if (r == TRespostaMensagem::Cancelar) {
    if (botoes == TBotoesMensagem::SimNao) ADD_FAILURE() << "Cancelar numa pergunta sem Cancelar: " << texto.toStdString();
    return r;
  }
  const bool afirmativa = r == TRespostaMensagem::Sim || r == TRespostaMensagem::Ok;
  if (botoes == TBotoesMensagem::OkCancelar) return afirmativa ? TRespostaMensagem::Ok : TRespostaMensagem::Cancelar;
  return afirmativa ? TRespostaMensagem::Sim : TRespostaMensagem::Nao;
}

std::shared_ptr<TRoteiroMensagens> TRoteiroMensagens::instalar()
{
  auto r = std::make_shared<TRoteiroMensagens>();
  TMessageUtil::setApresentador(r);
  return r;
}
