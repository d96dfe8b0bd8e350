#pragma once
// "Pesquisa de Etiquetas": the label layouts of one owner letter searched by
// the beginning of their name. A choice ("&Confirmar", a double click or
// Enter on the result grid) ends the window with OK and leaves the chosen
// row current; every other way out ends it without OK.
#include "core/controles/UFrmBasico.h"
#include <QList>
#include <QPair>
#include <QString>

class QLineEdit;
class QPushButton;
class QTableWidget;

class TFPesquisaEtiquetaProduto : public TFrmBasico {
  Q_OBJECT
public:
  explicit TFPesquisaEtiquetaProduto(QWidget* pai = nullptr);

  // The owner letter searched ("P" when empty).
  void setTabela(const QString& letra);
  // The code of the current result row (empty without one).
  QString CodEtiq() const;
  // Shows the window modally for the owner; the chosen code, or empty when none was chosen.
  static QString FPesquisa(const QString& tabela, QWidget* pai = nullptr);

  void PPesquisa();
  void PLimpa();
  void PConfirma();
  bool FTeclaEsc() override;
  bool FTeclaEnter() override;

private:
  QString m_tabela = QStringLiteral("P");
  QList<QPair<QString, QString>> m_resultado;
  QLineEdit* edNome;
  QPushButton* btPesquisar;
  QPushButton* btConfirmar;
  QPushButton* btLimpar;
  QPushButton* btSair;
  QTableWidget* grdEtiquetas;
};
