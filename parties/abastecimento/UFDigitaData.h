#pragma once
// "Digite um período": the small modal dialog that asks for a start and an
// end date and hands them to its caller in DataInicialPeriodo and
// DataFinalPeriodo ("dd/mm/yyyy"; both empty when no period was chosen).
// Blank boxes stand for 01/01/1950 and 31/12/2099.
#include "core/controles/UFrmBasico.h"
#include <QString>

class QLineEdit;
class QPushButton;

extern QString DataInicialPeriodo;
extern QString DataFinalPeriodo;
// The last key pressed in the dialog.
extern int TeclaDigitaData;

class TFDigitaData;
// The open dialog; null while there is none.
extern TFDigitaData* FDigitaData;

class TFDigitaData : public TFrmBasico {
  Q_OBJECT
public:
  explicit TFDigitaData(QWidget* pai = nullptr);
  ~TFDigitaData() override;

  // Creates the dialog when there is none, shows it modally and answers
  // whether a period was chosen (both texts filled).
  static bool FDigitaPeriodo();

  QLineEdit* DataIni() const { return m_dataIni; }
  QLineEdit* DataFim() const { return m_dataFim; }

  // The checks of the two boxes (a disabled box passes).
  bool DataIniExit2();
  bool DataFimExit2();

  // Closing empties the program-wide reference (the dialog frees itself).
  void done(int resultado) override;

public slots:
  void BtOKClick();
  void BtCancelarClick();

protected:
  bool FTeclaEnter() override;
  bool FTeclaEsc() override;
  bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
  QLineEdit* m_dataIni = nullptr;
  QLineEdit* m_dataFim = nullptr;
  QPushButton* m_btOk = nullptr;
  QPushButton* m_btCancelar = nullptr;
};
