#pragma once
// "Emissão de AP's por Período": issues and prints payment authorisations
// for every open payable of the logged branch, without one yet, due within
// the period typed (blank start: 01/01/1901, blank end: 01/01/2999).
#include "core/controles/UFrmBasico.h"
#include "payables/settlement/UAutorizacaoPagamento.h"

class QLineEdit;
class QPushButton;

class TFMovApPer : public TFrmBasico {
  Q_OBJECT
public:
  explicit TFMovApPer(QWidget* pai = nullptr);
  ~TFMovApPer() override;

  // The period check: false, with its message, when a date is not valid or
  // the start is after the end; blank dates take their defaults.
  bool FValidaPeriodo();
  const TListaAp& lista() const { return m_lista; }

  QLineEdit* DataInic() const { return m_dataInic; }
  QLineEdit* DataFim() const { return m_dataFim; }
  QPushButton* btnEmitirAPs() const { return m_btEmitir; }

public slots:
  void btnEmitirAPsClick();

private:
  TListaAp m_lista;
  QLineEdit* m_dataInic = nullptr;
  QLineEdit* m_dataFim = nullptr;
  QPushButton* m_btEmitir = nullptr;
  QPushButton* m_btSair = nullptr;
};
