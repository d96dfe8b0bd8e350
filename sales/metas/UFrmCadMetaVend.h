#pragma once
// "Cadastro de Metas Por Vendedor": a salesperson's sales goal per month with
// its base percentage (METAPORVALOR), edited in a grid. Opened by "Metas" of
// the salesperson register for the installation that keeps monthly goals;
// it takes the salesperson shown there when it is created.
//
// Ok replaces the salesperson's months by the grid's rows in one
// transaction; a month given in two rows is refused before anything is
// written, and a failed save keeps the typed rows. Marked rows are deleted
// (stored ones from the database) in one transaction.
#include "core/controles/UFrmBasico.h"
#include <QList>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QTableWidget;
class QTableWidgetItem;

class TFrmCadMetaVend : public TFrmBasico {
  Q_OBJECT
public:
  enum TColuna { colMarcar = 0, colMesAno, colMeta, colBase, colCodVendedor };

  explicit TFrmCadMetaVend(QWidget* pai = nullptr);

  QTableWidget* grade() const { return m_grade; }
  QString codVendedor() const;

  // The salesperson whose months are edited, and its months loaded.
  void PDefineVendedor(const QString& codigo, const QString& nome);
  void PCarregaMetas();
  // A new row (Base from the base field when it is open and filled, else 100).
  void BtInclusaoClick();
  void BtOkClick();
  void BtExclusaoClick();
  void ChkBaseClick();
  // Toggles the mark of a row.
  void PMarca(int linha);
  bool FExisteMarcada() const;
  bool FValidaMetas();

protected:
  bool FTeclaEnter() override;
  bool eventFilter(QObject* alvo, QEvent* evento) override;
  void showEvent(QShowEvent* evento) override;

private:
  void montaTela();
  void PNovaLinha(const QString& mesAno, double meta, double base);
  void PCelulaAlterada(QTableWidgetItem* item);
  void PRecarrega();
  void PBotoesMarcas();
  bool FGravaMetas();
  double FBaseNova() const;

  QLineEdit* m_codVendedor = nullptr;
  QLineEdit* m_nomeVendedor = nullptr;
  QCheckBox* m_chkBase = nullptr;
  QLineEdit* m_base = nullptr;
  QTableWidget* m_grade = nullptr;
  QPushButton *m_btInclusao = nullptr, *m_btOk = nullptr, *m_btExclusao = nullptr, *m_btSair = nullptr;
  QStatusBar* m_barra = nullptr;
  bool m_preenchendo = false;
};
