#pragma once
// "Pesquisa de Notas Fiscais de Entrada": the small modal dialog of the
// purchase entry window (button "&Pesquisa" or F8). An optional supplier, an
// entry-date period (blank dates: 01/01/1900 to 01/01/2099) and an order;
// the entries of the logged branch that match re-open the entry window's
// header dataset, and the entry window turns into its grid of saved entries.
// With no entry found the dialog warns, clears itself and stays open.
#include "core/controles/UFrmBasico.h"
#include <QPointer>

class QLineEdit;
class QRadioButton;
class TFEntMat;

class TFPesqEntMat;
extern QPointer<TFPesqEntMat> FPesqEntMat;

class TFPesqEntMat : public TFrmBasico {
  Q_OBJECT
public:
  explicit TFPesqEntMat(TFEntMat* entrada);
  ~TFPesqEntMat() override;

  QLineEdit* CodFornec() const { return m_codFornec; }
  QLineEdit* MostraFornecedor() const { return m_nome; }
  QLineEdit* DataIni() const { return m_dataIni; }
  QLineEdit* DataFim() const { return m_dataFim; }
  QRadioButton* OrdemData() const { return m_porData; }
  QRadioButton* OrdemFornecedor() const { return m_porFornecedor; }

  // The supplier check: true when the supplier is accepted.
  bool CodForneceExit2();
  bool DataIniExit();
  bool DataFimExit();

public slots:
  void BtOkClick();
  void BtLimparClick();

protected:
  bool FTeclaEnter() override;
  bool FTeclaEsc() override;
  void showEvent(QShowEvent* evento) override;

private:
  QPointer<TFEntMat> m_entrada;
  QLineEdit *m_codFornec = nullptr, *m_nome = nullptr, *m_dataIni = nullptr, *m_dataFim = nullptr;
  QRadioButton *m_porData = nullptr, *m_porFornecedor = nullptr;
  QString m_codEscolhido, m_nomeEscolhido;
  bool m_posicionada = false;
};
