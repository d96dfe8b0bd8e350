#pragma once
// "Impressão de Recibos": payment receipts of payables. The user filters the
// documents by branch range, supplier and due-date period (liquidated ones
// only, unless "Incluir documentos não liquidados" is ticked), marks them in
// the grid and prints one text receipt per marked document, which the
// supplier signs to declare it received the document's amount from the
// paying branch. The window only reads the database.
#include "core/controles/UFrmBasico.h"
#include <QDate>
#include <QString>
#include <QStringList>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QToolButton;
class TComboLookup;
class TPrintFast;

class TFImpRecibo : public TFrmBasico {
  Q_OBJECT
public:
  explicit TFImpRecibo(QWidget* pai = nullptr);
  ~TFImpRecibo() override;

  static constexpr const char* kChaveAcesso = "FImpRecibo";

  // Grid columns; the last three are not displayed.
  enum TColuna { cSelec, cEmpresa, cTipo, cDocumento, cFornecedor, cNome, cEmissao, cValor, cLiquidado,
                 cObservacao, cVencimento, cTotalColunas };

  TPrintFast* motor() const { return m_motor; }

  // The filter checks (each run when its field is left with Enter, and all of
  // them, in this order, before a search).
  bool FValidaEmpresa1();
  bool FValidaEmpresa2();
  bool FValidaFornecedor(bool comEnter = false);
  bool FValidaDataIni();
  bool FValidaDataFim();

  // The line "Por ser verdade:" is followed by: " dd  month de " and the year
  // at column 15 (or right after a longer text). Month names are written
  // without the cedilla.
  static QString FTextoData(const QDate& data);

public slots:
  void BtOkClick();
  void SBMarcarTudoClick();
  void BtImprimirClick();
  void BtLimparClick();
  // Double click on a row with a branch, or Space: the row's mark toggles.
  void PMarcaLinha();

protected:
  bool FTeclaEnter() override;
  bool FTeclaEsc() override;
  bool eventFilter(QObject* alvo, QEvent* evento) override;
  void showEvent(QShowEvent* evento) override;

private:
  void montaTela();
  void PLigaFiltros(bool ligados);
  QString FNomeEmpresa(const QString& codigo) const;
  bool FValidaEmpresa(QLineEdit* campo, bool primeira);
  bool FValidaData(QLineEdit* campo, bool inicial);
  void PImprimeRecibo(int linha, const QString& extenso, bool comObservacao);

  bool m_posicionada = false;
  bool m_marcarTodos = true;  // the next click of "Marcar Todos" marks
  TPrintFast* m_motor;

  QLineEdit* CodEmpresa1;
  TComboLookup* MostraEmpresa1;
  QLineEdit* CodEmpresa2;
  TComboLookup* MostraEmpresa2;
  QLineEdit* CodFornec;
  QLineEdit* MostraFornec;
  QLineEdit* DataIni;
  QLineEdit* DataFim;
  QCheckBox* ChLiquidados;
  QTableWidget* GridRecibo;
  QPushButton* BtOk;
  QToolButton* SBMarcarTudo;
  QPushButton* BtImprimir;
  QPushButton* BtLimpar;
  QPushButton* BtSair;
};
