#pragma once
// "Importação de Cheques Estornados": lists the reversed cheque liquidations
// (LIQPAGARCHPREESTORNO) by number and reversal date and hands the chosen
// number back to the cheque liquidation window, which loads its cheques
// (FChequesEstornados). Writes nothing.
#include "core/controles/UFrmBasico.h"
#include <QString>

class QLineEdit;
class QPushButton;
class QTableWidget;
class TConexaoBanco;

class TFImpChqEst : public TFrmBasico {
  Q_OBJECT
public:
  // The connection defaults to the program's CnOrvalis.
  explicit TFImpChqEst(QWidget* pai = nullptr, TConexaoBanco* conexao = nullptr);
  ~TFImpChqEst() override;

  // Shows the dialog modally for the kind of liquidation ("P": payables) and
  // returns the number of the current row when closed by "&Importar", -1
  // otherwise.
  int FSelecionaLiquidacao(const QString& tipo);
  // The same, creating and freeing the dialog.
  static int FSeleciona(const QString& tipo, QWidget* pai = nullptr, TConexaoBanco* conexao = nullptr);

  // "&Buscar" and "&Importar".
  void BtLocalizarClick();
  void BtImportarClick();

  QLineEdit *NumLiq = nullptr, *DataIni = nullptr, *DataFim = nullptr;
  QTableWidget* DBGridLiq = nullptr;
  QPushButton *BtLocalizar = nullptr, *BtImportar = nullptr, *BtSair = nullptr;

  bool FTeclaAcima() override;

protected:
  bool FTeclaEnter() override;

private:
  bool FVerificaNumero();
  bool FVerificaDataIni();
  bool FVerificaDataFim();
  TConexaoBanco* m_conexao;
  QString m_tipo;
};
