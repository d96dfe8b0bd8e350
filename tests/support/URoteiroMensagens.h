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
  };
  void mostrar(TTipoMensagem tipo, const QString& titulo, const QString& texto) override;
  bool confirmar(const QString& titulo, const QString& texto, bool padraoNao) override;
  // Whether the last question had "&Não" as its default button.
  bool ultimaPadraoNao() const { return m_ultimaPadraoNao; }

  void responder(bool resposta) { m_respostas.append(resposta); }
  const QList<Caixa>& caixas() const { return m_caixas; }
  QString ultimoTexto() const { return m_caixas.isEmpty() ? QString() : m_caixas.last().texto; }

  // Installs a new script as the presenter and returns it.
  static std::shared_ptr<TRoteiroMensagens> instalar();

private:
  QList<Caixa> m_caixas;
  QList<bool> m_respostas;
  bool m_ultimaPadraoNao = false;
};
