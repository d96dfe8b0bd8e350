#pragma once
// "Consulta Movimentação Por Fornecedor": every payable movement of one
// supplier in a branch range and a period, optionally of one movement type,
// one grid row per movement with its value in the chosen currency. A double
// click shows the movement's stored amounts; Esc closes that panel, then
// clears the query, then closes the window. The window only reads.
#include "payables/queries/UMovFiltroJanela.h"
#include "payables/queries/UMovFornecDados.h"
#include <vector>

class QComboBox;
class QFrame;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

class TFCoMovFo : public TMovFiltroJanela {
  Q_OBJECT
public:
  explicit TFCoMovFo(QWidget* pai = nullptr);
  static constexpr const char* kChaveAcesso = "FCoMovFo";

  QPushButton* BtOk;
  QPushButton* NovaConsulta;
  QPushButton* BtSair;
  QTableWidget* MovFornec;
  QFrame* Historico;
  QPlainTextEdit* MmHistorico;

  const std::vector<TLinhaMovFornec>& linhas() const { return m_linhas; }

public slots:
  void BtOkClick();
  void NovaConsultaClick();
  void MovFornecDblClick();

protected:
  bool FTeclaEsc() override;
  bool FTeclaEnter() override;

private:
  void PConsMovForn();
  void PHabCampos(bool sim);
  std::vector<TLinhaMovFornec> m_linhas;
};
