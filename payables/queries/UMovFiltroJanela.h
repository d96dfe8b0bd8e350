#pragma once
// The filters shared by the payable-movement windows: branch range,
// supplier, currency and period, each checked as the user leaves it with
// Enter and all of them again, in order, before a run. A single branch hides
// the range and shows its name.
#include "core/controles/UFrmBasico.h"
#include <QDate>
#include <QPair>
#include <QString>
#include <QStringList>
#include <memory>

class QComboBox;
class TDm2;
class TComboLookup;
class QGridLayout;
class QLabel;
class QLineEdit;
class QShowEvent;

class TMovFiltroJanela : public TFrmBasico {
  Q_OBJECT
public:
  explicit TMovFiltroJanela(QWidget* pai = nullptr);
  ~TMovFiltroJanela() override;

  // The window's own lookup module: the supplier is read through its Fornece.
  TDm2& dm2() const { return *m_dm2; }

  QLineEdit* CodEmpresa1;
  TComboLookup* MostraFilial1;
  QLineEdit* CodEmpresa2;
  TComboLookup* MostraFilial2;
  QLabel* EditMatriz;
  QLineEdit* CodFornec;
  QLineEdit* MostraFornec;
  QLineEdit* CodMoeda;
  TComboLookup* MostraMoeda;
  QLineEdit* DataIni;
  QLineEdit* DataFim;
  // The movement type, on the windows that offer it (null elsewhere): its
  // one-character code and the fixed list of the nine types, whose position
  // is the code.
  QLineEdit* MMovAListar = nullptr;
  QComboBox* MostraMovAListar = nullptr;

  // The checks; true when the field is acceptable (message shown otherwise).
  bool FValidaFilial(bool primeira);
  // An empty code left with Enter (pesquisaVazio) opens the supplier search.
  bool FValidaFornecedor(bool pesquisaVazio = false);
  bool FValidaData(bool inicial);
  bool FValidaMoeda();
  // A code other than "0" to "8" is refused and emptied, and still accepted:
  // the run then takes every movement type.
  bool MMovAListarExit2();

  int quantasFiliais() const { return m_filiais; }
  static QDate FData(const QLineEdit* e);
  // The first and the last registered branch codes.
  QPair<QString, QString> FLimitesFiliais() const;

protected:
  std::unique_ptr<TDm2> m_dm2;
  // Centred in the main window's client area when first shown.
  void showEvent(QShowEvent* evento) override;
  // Esc on a dropped-down list is taken before the key reaches the window.
  bool eventFilter(QObject* alvo, QEvent* evento) override;
  bool FTeclaAcima() override;
  // Esc on a dropped-down list: the list closed, its code emptied, the focus
  // moved on; false when no list is open.
  virtual bool FEscListaAberta();
  // Whether one of the window's lookup lists is dropped down.
  virtual bool FAlgumaListaAberta() const;
  // Enter on a code field: the field's check ran (ok) and the key goes on; an
  // empty code of a field with a list hands the focus to the list, dropped down.
  bool FEnterCodigoComLista(QWidget* deixado, bool ok);
  // Where the focus goes when Esc empties a code from its open list: after the
  // second branch, after the currency (no Esc handling of the currency list
  // when null), or back into the emptied code itself.
  QWidget* m_aposFilial2 = nullptr;
  QWidget* m_aposMoeda = nullptr;
  bool m_escVoltaAoCodigo = false;
  // Builds the shared fields into the grid, from row 0; the next free row.
  int PMontaFiltros(QGridLayout* g);
  // The movement type in row `linha`, between the currency and the period;
  // the next free row.
  int PMontaTipoMovimento(QGridLayout* g, int linha);
  // Where Esc on the dropped-down movement list sends the focus (with
  // m_escVoltaAoCodigo: into the emptied code).
  QWidget* m_aposTipoMov = nullptr;
  // The end-date message of the window ("Data Final não pode ser menor que a inicial !" by default).
  QString m_msgDataFim = QStringLiteral("Data Final não pode ser menor que a inicial !");
  bool m_dataFimEsvazia = true;
  bool m_dataIniComparada = true;  // the start date is checked against the end date too
  // The first branch refused for sorting after the second empties both.
  bool m_esvaziaAsDuasFiliais = false;
  // The currency check of the period report: an unknown code is emptied and still accepted.
  bool m_moedaTolerante = false;
  void PLimpaFiltros();
  // Enables or disables the shared filter controls with their lists.
  void PHabFiltros(bool sim);
  int m_filiais = 0;
  bool m_filialInexistente = false;  // the last branch check failed on an unregistered code
  bool m_posicionada = false;
  bool m_listasFiliaisAbrem = true;  // the parameters let the branch lists open
};

// The nine movement types of the lists ("0 - Devolução" ...).
const QStringList& FTiposMovAListar();
