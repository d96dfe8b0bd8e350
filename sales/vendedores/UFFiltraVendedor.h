#pragma once
// "Filtra vendedores": the route the salesperson listing is limited to. The
// answer stays in RotaFiltro after the dialog is gone: "CANCELA" when the
// user cancelled, else a five-digit route code or empty (every route; also
// what Esc and the close box leave).
#include "core/controles/UFrmBasico.h"
#include <QString>

class QComboBox;
class QLineEdit;

extern QString RotaFiltro;

class TFFiltraVendedor : public TFrmBasico {
  Q_OBJECT
public:
  explicit TFFiltraVendedor(QWidget* pai = nullptr);

  // The route check: a closed or empty code passes; otherwise the code,
  // zero-padded to five, must be a route ("Rota não cadastrada !").
  bool FValidaRota();
  void BtOkClick();
  void BtCancelarClick();
  QLineEdit* codRota() const { return m_codigo; }
  QComboBox* listaRota() const { return m_lista; }

protected:
  bool FTeclaEnter() override;
  bool eventFilter(QObject* alvo, QEvent* evento) override;
  void showEvent(QShowEvent* evento) override;

private:
  QLineEdit* m_codigo = nullptr;
  QComboBox* m_lista = nullptr;
  QObject* m_vistaLista = nullptr;  // the list's drop-down view
  bool m_fechouComTecla = false;  // the open list was closed with Enter or Esc
};
