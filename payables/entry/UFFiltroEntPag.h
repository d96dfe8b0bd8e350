#pragma once
// "Filtragem por Fornecedor/Período": the small modal window the payable
// entry window opens from its search button. It collects a branch, a
// supplier and an issue-date period and writes them into the four texts the
// caller hands over; they are emptied when the window is created, so a
// cancelled filter hands back four empty texts. Nothing is written to the
// database.
#include "core/controles/UFrmBasico.h"

class QLineEdit;
class QPushButton;
class TComboLookup;

// The texts the entry window reads after the modal call.
struct TResultadoFiltroEntPag {
  QString CodFornec;
  QString DataIni;
  QString DataFim;
  QString CodEmpresa;
};

class TFFiltroEntPag;
// The open filter window; null while there is none.
extern TFFiltroEntPag* FFiltroEntPag;

class TFFiltroEntPag : public TFrmBasico {
  Q_OBJECT
public:
  explicit TFFiltroEntPag(TResultadoFiltroEntPag* resultado, QWidget* pai = nullptr);
  ~TFFiltroEntPag() override;

  // What the entry window does: creates the window into FFiltroEntPag when
  // it is empty and shows it modally; the window frees itself on closing.
  static void FFiltra(TResultadoFiltroEntPag* resultado);

  // The checks, as leaving the fields with Enter and OK run them.
  bool FValidaFilial();
  bool FValidaDataIni();
  bool FValidaDataFim();
  bool FValidaFornecedor();

public slots:
  void BtOkClick();
  void BtCancelarClick();

protected:
  bool FTeclaEnter() override;

private:
  void PHabilitaFiltros(bool habilitar);
  QString FTextoData(QLineEdit* edit) const;

  TResultadoFiltroEntPag* m_resultado;
  bool m_variasFiliais = false;
  QLineEdit* CodEmpresa;
  TComboLookup* MostraEmpresa;
  QLineEdit* DataIni;
  QLineEdit* DataFim;
  QLineEdit* CodFornec;
  QLineEdit* MostraFornec;
  QPushButton* BtOk;
  QPushButton* BtCancelar;
};
