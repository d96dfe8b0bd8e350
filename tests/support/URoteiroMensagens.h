#pragma once
// A message presenter for tests: records every box and answers questions from
// a queue; nothing ever blocks on a modal window.
#include "core/mensagens/UMessageUtil.h"
#include <QList>
#include <QString>
#include <memory>

class TRoteiroMensagens : public TApresentadorMensagem {
public:
  struct Caixa {
    TTipoMensagem tipo;
    QString titulo;
    QString texto;
    // The buttons the box had and its default one.
    TBotoesMensagem botoes = TBotoesMensagem::Ok;
    TRespostaMensagem padrao = TRespostaMensagem::Ok;
  };
  void mostrar(TTipoMensagem tipo, const QString& titulo, const QString& texto) override;
  bool confirmar(const QString& titulo, const QString& texto, bool padraoNao) override;
  TRespostaMensagem perguntar(TTipoMensagem tipo, TBotoesMensagem botoes, const QString& titulo,
                              const QString& texto, TRespostaMensagem padrao) override;
  // Whether the last question had "&Não" as its default button.
  bool ultimaPadraoNao() const { return m_ultimaPadraoNao; }

  // The next question's answer: true for "&Sim" (or OK), false for "&Não"
  // (Cancelar in a box with OK and Cancelar).
  void responder(bool resposta) { m_respostas.append(resposta ? TRespostaMensagem::Sim : TRespostaMensagem::Nao); }
  // The next question's answer: "Cancelar".
  void responderCancelar() { m_respostas.append(TRespostaMensagem::Cancelar); }
  const QList<Caixa>& caixas() const { return m_caixas; }
  QString ultimoTexto() const { return m_caixas.isEmpty() ? QString() : m_caixas.last().texto; }

  // Installs a new script as the presenter and returns it.
  static std::shared_ptr<TRoteiroMensagens> instalar();

private:
  QList<Caixa> m_caixas;
  QList<TRespostaMensagem> m_respostas;
  bool m_ultimaPadraoNao = false;
};
