#pragma once
// A register window driven by its user step by step, each step followed by the
// state it must leave: the status word, the buttons the user can press, the
// fields open for typing and the focused control.
#include "UApoioCadastrosSimples.h"
#include "UCliqueUsuario.h"
#include "UEstadosJanelaCadastro.h"
#include "registers/master/UFrmCadastro.h"
#include <QTest>
#include <functional>
#include <initializer_list>

// Consulta waiting for a code: Ok stays closed, the row is looked up by Enter.
inline const QStringList kConsultandoCadastro = {"BtCancelar", "BtSair"};

struct TPassoCadastro {
  const char* nome;
  std::function<void()> acao;
  TEstadoCadastro esperado;
};

class TesteEstadosCadastro : public TesteJanelaCadastro {
protected:
  // The button pressed by the user (it must be on screen and enabled).
  std::function<void()> clica(const char* nome)
  {
    return [this, nome] {
      teste::clica(bt(nome));
      processa();
    };
  }
  // A key pressed on the focused control.
  std::function<void()> pressiona(int codigo)
  {
    return [this, codigo] {
      tecla(codigo);
      processa();
    };
  }
  // Text typed into the focused control, which must be `campo`, then Enter.
  std::function<void()> digitaEEnter(const char* campo, const char* texto)
  {
    return [this, campo, texto] {
      QWidget* f = QApplication::focusWidget();
      ASSERT_NE(f, nullptr);
      ASSERT_EQ(f->objectName(), QString::fromLatin1(campo));
      QTest::keyClicks(f, QString::fromUtf8(texto));
      tecla(Qt::Key_Return);
      processa();
    };
  }
  // Runs the steps on the open window, checking the buttons and fields named
  // (and what `aposCadaPasso` checks besides).
  void percorre(const QStringList& botoes, const QStringList& campos, std::initializer_list<TPassoCadastro> passos,
                const std::function<void()>& aposCadaPasso = {})
  {
    for (const TPassoCadastro& p : passos) {
      SCOPED_TRACE(p.nome);
      p.acao();
      auto* cadastro = qobject_cast<TFrmCadastro*>(janela.data());
      ASSERT_NE(cadastro, nullptr);
      PConfereEstadoCadastro(janela, cadastro->statusTexto(), botoes, campos, p.esperado);
      if (aposCadaPasso) aposCadaPasso();
    }
  }
};
