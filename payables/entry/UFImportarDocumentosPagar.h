#pragma once
// "Importar Documentos a Pagar": reads a workbook laid out as the template
// (rows 1 to 4 headings, data from row 5, columns A to R and the notes in S),
// checks every row and writes each one that passes as an open payable in a
// transaction of its own (TImportaDocumentosPagarBO), settling it at once
// when the row names a liquidation operation type and a payment method. The
// result grid lists every row with "Importado" or "Não Importado" and the
// reasons. "&Arq. Modelo" writes the template; "Importar folha de pagamento"
// (shown when PARAPAG.HabilitaImportacaoFolhaPgto is "S") opens the payroll
// import.
#include "core/controles/UFrmBasico.h"

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;

class TFImportarDocumentosPagar;
// The open window; null while there is none.
extern TFImportarDocumentosPagar* FImportarDocumentosPagar;

class TFImportarDocumentosPagar : public TFrmBasico {
  Q_OBJECT
public:
  explicit TFImportarDocumentosPagar(QWidget* pai = nullptr);
  ~TFImportarDocumentosPagar() override;

  // What the entry window's "&Importar" does: creates the window when there
  // is none and shows it modally; it frees itself when closed.
  static void FAbre();

  // Reads the chosen workbook into the hidden grid; false when nothing was read.
  bool FCarregaPlanilhaDocumentos();
  // Checks and writes the rows read.
  void PImportaDocumentos();
  // Writes the template workbook where the user chooses.
  void PSalvaModeloPlanilha();
  // Empties both grids, the file name, the gauge and the status; OK disabled.
  void PLimpaTela();

  QString textoStatus() const;

public slots:
  void BtLocalizarClick();
  void BtOkClick();
  void btnGeraExcelClick();
  void btnImportaFolhaPgtoClick();

protected:
  bool FTeclaEsc() override;
  bool FTeclaAcima() override;
  bool event(QEvent* evento) override;
  void showEvent(QShowEvent* evento) override;

private:
  void preparaResultado();
  void leParametroFolha();

  QLineEdit* NomeArquivo;
  QPushButton* BtLocalizar;
  QPushButton* btnGeraExcel;
  QTableWidget* GridInformacoes;
  QTableWidget* GridDocs;
  QPushButton* btnImportaFolhaPgto;
  QPushButton* BtOk;
  QPushButton* BtSair;
  QProgressBar* Barra;
  QLabel* BarraStatus;
};
