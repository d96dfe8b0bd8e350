#pragma once
// "Impressão da Etiqueta Vendedor": salesperson labels. The user picks a
// layout of owner "V", lists the salespeople its command returns, marks the
// ones wanted, sets how many labels each gets and how many positions of the
// first sheet to skip, and prints through the label printer. "&Configurar"
// opens the layout window for owner "V".
//
// The layout's stored command is run only as rebuilt from its fields, each
// checked against VENDEND's columns, through the read-only query runner.
#include "core/controles/UFrmBasico.h"
#include <QStringList>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTableWidget;
class TComboLookup;

class TFEtqVend : public TFrmBasico {
  Q_OBJECT
public:
  explicit TFEtqVend(QWidget* pai = nullptr);

  void BtProcClick();
  void BtImpClick();
  void BtConfigClick();
  void BtLimparClick();
  void ChkMarcaClick();
  // Marks or unmarks a grid row.
  void PAlternaMarca(int linha);

protected:
  void showEvent(QShowEvent* e) override;
  bool FTeclaEnter() override;
  bool FTeclaEsc() override;
  bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
  void montaTela();
  void PAbreListaEtiquetas();
  // The code padded and found in the layout list; false after the warning.
  bool FEtiquetaValida();
  // Sets the grid's columns from the layout's command; false when it returns nothing.
  bool FCarregaColunas(const QString& sql, const QStringList& nomes);
  void PCarregaVendedores(const QString& sql);

  QLineEdit* m_codEtiq = nullptr;
  TComboLookup* m_mostraEtiq = nullptr;
  QLineEdit* m_numeroEtiquetas = nullptr;
  QLineEdit* m_numSaltarEtq = nullptr;
  QCheckBox* m_chkMarca = nullptr;
  QTableWidget* m_grid = nullptr;
  QPushButton* m_btProc = nullptr;
  QPushButton* m_btImp = nullptr;
  QPushButton* m_btConfig = nullptr;
  QPushButton* m_btLimpar = nullptr;
};
