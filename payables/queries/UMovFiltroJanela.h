#pragma once
// The filters shared by the payable-movement windows: branch range,
// supplier, currency and period, each checked as the user leaves it with
// Enter and all of them again, in order, before a run. A single branch hides
// the range and shows its name.
#include "core/controles/UFrmBasico.h"
#include <QDate>
#include <QPair>
#include <QString>

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QShowEvent;

class TMovFiltroJanela : public TFrmBasico {
  Q_OBJECT
public:
  explicit TMovFiltroJanela(QWidget* pai = nullptr);

  QLineEdit* CodEmpresa1;
  QLineEdit* CodEmpresa2;
  QLabel* EditMatriz;
  QLineEdit* CodFornec;
  QLineEdit* MostraFornec;
  QLineEdit* CodMoeda;
  QLineEdit* DataIni;
  QLineEdit* DataFim;

  // The checks; true when the field is acceptable (message shown otherwise).
  bool FValidaFilial(bool primeira);
  // An empty code left with Enter (pesquisaVazio) opens the supplier search.
  bool FValidaFornecedor(bool pesquisaVazio = false);
  bool FValidaData(bool inicial);
  bool FValidaMoeda();

  int quantasFiliais() const { return m_filiais; }
  static QDate FData(const QLineEdit* e);
  // The first and the last registered branch codes.
  QPair<QString, QString> FLimitesFiliais() const;

protected:
  // Centred in the main window's client area when first shown.
  void showEvent(QShowEvent* evento) override;
  // Builds the shared fields into the grid, from row 0; the next free row.
  int PMontaFiltros(QGridLayout* g);
  // The end-date message of the window ("Data Final não pode ser menor que a inicial !" by default).
  QString m_msgDataFim = QStringLiteral("Data Final não pode ser menor que a inicial !");
  bool m_dataFimEsvazia = true;
  bool m_dataIniComparada = true;  // the start date is checked against the end date too
  // The currency check of the period report: an unknown code is emptied and still accepted.
  bool m_moedaTolerante = false;
  void PLimpaFiltros();
  int m_filiais = 0;
  bool m_filialInexistente = false;  // the last branch check failed on an unregistered code
  bool m_posicionada = false;
};
