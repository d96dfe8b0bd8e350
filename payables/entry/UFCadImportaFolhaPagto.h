#pragma once
// "Importar Folha de pagamento": reads a payroll workbook laid out by the
// PARAPAG payroll settings (CPF and amount columns, first data row), finds
// each employee among the suppliers by CPF (without its mask) and writes one
// open payable per employee for the branch, reference month and due date of
// the window, each in a transaction of its own; an open payroll payable of
// the same branch, document and supplier, with no movement but its entry, is
// rewritten instead. "Con&figurar" opens the settings window.
#include "core/controles/UFrmBasico.h"
#include "payables/entry/UImportaFolhaPagto.h"
#include <QList>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;
class TComboLookup;

class TFCadImportaFolhaPagto;
extern TFCadImportaFolhaPagto* FCadImportaFolhaPagto;

class TFCadImportaFolhaPagto : public TFrmBasico {
  Q_OBJECT
public:
  explicit TFCadImportaFolhaPagto(QWidget* pai = nullptr);
  ~TFCadImportaFolhaPagto() override;

  static void FAbre();

  bool FValidaFilial();
  bool mesAnoRefExit2();
  bool dtVencExit2();
  // Reads the chosen workbook into prepared rows; false when it failed.
  bool FCarregaPlanilhaFolha(const QString& nome);
  void PImportaFolha();
  void PLimpaTela();
  const QList<TRegistroFolha>& registros() const { return m_registros; }

public slots:
  void BtLocalizarClick();
  void BtOkClick();
  void btnBtConfigurarClick();

protected:
  bool FTeclaEnter() override;
  bool FTeclaEsc() override;
  bool FTeclaAcima() override;

private:
  void preparaResultado();
  QString textoMascara(const QLineEdit* e) const;

  QList<TRegistroFolha> m_registros;
  QLineEdit* NomeArquivo;
  QPushButton* BtLocalizar;
  QLineEdit* CodEmpresa;
  TComboLookup* MostraEmpresa;
  QLineEdit* mesAnoRef;
  QLineEdit* dtVenc;
  QPushButton* btnBtConfigurar;
  QTableWidget* GridInformacoes;
  QPushButton* BtOk;
  QPushButton* BtSair;
  QProgressBar* Barra;
  QLabel* BarraStatus;
};
