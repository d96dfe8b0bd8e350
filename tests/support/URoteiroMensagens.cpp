#include "URoteiroMensagens.h"
#include <gtest/gtest.h>

void TRoteiroMensagens::mostrar(TTipoMensagem tipo, const QString& titulo, const QString& texto)
{
  m_caixas.append({tipo, titulo, texto});
}

bool TRoteiroMensagens::confirmar(const QString& titulo, const QString& texto, bool padraoNao)
{
  m_ultimaPadraoNao = padraoNao;
  m_caixas.append({TTipoMensagem::Confirmacao, titulo, texto});
  if (m_respostas.isEmpty()) {
    ADD_FAILURE() << "pergunta sem resposta no roteiro: " << texto.toStdString();
    return false;
  }
  return m_respostas.takeFirst();
}

std::shared_ptr<TRoteiroMensagens> TRoteiroMensagens::instalar()
{
  auto r = std::make_shared<TRoteiroMensagens>();
  TMessageUtil::setApresentador(r);
  return r;
}
