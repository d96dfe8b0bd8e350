#pragma once
// "Ordenar por?": the order of the printed chart of accounts and the number
// of its first page.
#include "core/controles/UFrmBasico.h"

class QButtonGroup;
class QLineEdit;
class QPushButton;

class TFOrdenaConta : public TFrmBasico {
  Q_OBJECT
public:
  enum TOrdem { SemOrdem = -1, PorContaReduzida = 0, PorContaAnalitica = 1, PorDescricao = 2 };

  explicit TFOrdenaConta(QWidget* pai = nullptr);
  ~TFOrdenaConta() override;

  // The order chosen with Ok; SemOrdem after Cancelar or Esc.
  TOrdem ordem() const { return m_ordem; }
  int paginaInicial() const { return m_pagina; }

public slots:
  void BtOkClick();
  void BtCancelarClick();

protected:
  bool FTeclaEsc() override;
  void showEvent(QShowEvent* evento) override;

private:
  QButtonGroup* RgOrdena = nullptr;
  QLineEdit* pgInicial = nullptr;
  TOrdem m_ordem = SemOrdem;
  int m_pagina = 1;
};
