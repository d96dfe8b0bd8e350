#pragma once
// "Emissão de AP's por Período": issues and prints payment authorisations
// for every open payable of the logged branch, without one yet, due within
// the period typed (blank start: 01/01/1901, blank end: 01/01/2999).
//
// The dates are checked as each field is left, once a key was pressed in the
// window (a mouse-only visit checks nothing) and not when "&Sair" takes the
// focus; "&Emitir AP's" is enabled when the end date is accepted.
#include "core/controles/UFrmBasico.h"
#include "payables/settlement/UAutorizacaoPagamento.h"

class QLineEdit;
class QPushButton;

class TFMovApPer : public TFrmBasico {
  Q_OBJECT
public:
  explicit TFMovApPer(QWidget* pai = nullptr);
  ~TFMovApPer() override;

  const TListaAp& lista() const { return m_lista; }

  QLineEdit* DataInic() const { return m_dataInic; }
  QLineEdit* DataFim() const { return m_dataFim; }
  QPushButton* btnEmitirAPs() const { return m_btEmitir; }
  QPushButton* BtSair() const { return m_btSair; }

public slots:
  void btnEmitirAPsClick();

protected:
  bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
  void DataInicExit(bool paraSair);
  void DataFimExit();
  // The start check of leaving it; false, with its message, when refused.
  bool FValidaDataInic();

  TListaAp m_lista;
  QLineEdit* m_dataInic = nullptr;
  QLineEdit* m_dataFim = nullptr;
  QPushButton* m_btEmitir = nullptr;
  QPushButton* m_btSair = nullptr;
  bool m_teclou = false;      // a key was pressed in the window
  bool m_verificando = false;  // a date check is showing its message
};
