#pragma once
// "Seleção de Preços (PDV)": which of the four sale prices and the cost price
// a user may use at the point of sale, as a short code ("1/3/", "1/2/3/4/C").
#include <QDialog>
#include <memory>

namespace Ui { class TFSelecaoAvulso; }

class TFSelecaoAvulso : public QDialog {
  Q_OBJECT
public:
  explicit TFSelecaoAvulso(QWidget* pai = nullptr);
  ~TFSelecaoAvulso() override;

  // Shows the dialog ticked from the initial code; `resultado` gets the code
  // of the ticks (on "&Cancela" the initial code, normalised).
  void PSelecionaPrecos(const QString& inicial, QString& resultado);
  QString FCodigoMarcado() const;

protected:
  void showEvent(QShowEvent* evento) override;

private:
  std::unique_ptr<Ui::TFSelecaoAvulso> ui;
};
