#pragma once
// "Consulta de Contas a Pagar Analítica": the open payables that fall due in
// a period, one line per document, with their open amount in a chosen
// currency and the total; overdue lines in red, lines whose paper document
// has arrived on light green. Optionally the post-dated cheques not yet
// posted are listed too, as type "CH". From the grid: a double click on the
// history edits the payable's annotations, elsewhere on an "NF" line it
// opens the invoice; the right button marks the document received or not.
// Both writes are refused when the payable changed since it was listed.
#include "core/controles/UFrmBasico.h"
#include <memory>
#include "payables/queries/UConsultaCoAPAna.h"
#include <QColor>
#include <QDate>
#include <QList>

class TDm2;
class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QTableWidget;
class QWidget;
class TFiltroContasPagar;

class TFCoAPAna;
// The open window; null while there is none.
extern TFCoAPAna* FCoAPAna;

// Background and text of a grid line.
struct TCoresCoAPAna {
  QColor fundo;
  QColor texto;
};

class TFCoAPAna : public TFrmBasico {
  Q_OBJECT
public:
  explicit TFCoAPAna(QWidget* pai = nullptr);
  ~TFCoAPAna() override;

  static constexpr const char* kChaveAcesso = "FCoAPAna";

  TFiltroContasPagar* filtro() const { return m_filtro; }
  // The window's own lookup module.
  TDm2& dm2() const { return *m_dm2; }
  // The lines shown, in grid order.
  const QList<TLinhaCoAPAna>& linhas() const { return m_linhas; }
  // The colours a data row is drawn with (as selected or not).
  TCoresCoAPAna FCoresLinha(int linha, bool selecionada) const;
  // The greatest length of a payable's history in the whole table: the
  // history column is 7 pixels per character of it.
  int FTamanhoHistorico() const;
  // The filter of the last query.
  const TFiltroCoAPAna& filtroConsulta() const { return m_filtroConsulta; }

  QTableWidget* Analitico;
  QWidget* Panel2;
  QLabel* LbTotal;
  QLabel* LbInstrucao;  // red: the double clicks
  QLabel* LbChegada;    // green: the right button
  QPushButton* BtOk;
  QPushButton* NovaConsulta;
  QPushButton* BtSair;
  QMenu* popDoc;
  QAction* DocumentoRecebido1;
  QAction* DocumentoNoRecebido1;

public slots:
  void BtOkClick();
  void NovaConsultaClick();
  // Double click on a cell of the grid.
  void AnaliticoDblClick(int linha, int coluna);
  // The received flag of the current line: "S" or "N".
  void PMarcaRecebido(const QString& valor);

protected:
  bool FTeclaEnter() override;
  bool FTeclaEsc() override;
  bool eventFilter(QObject* alvo, QEvent* evento) override;
  void showEvent(QShowEvent* evento) override;

private:
  std::unique_ptr<TDm2> m_dm2;
  void montaTela();
  void PMontaQuery();
  void PConsAnalitico(const QList<TLinhaCoAPAna>& linhas, double total);
  void PEditaAnotacoes(int linha);
  void PVisualizaNF(int linha);
  void PInstrucoes(bool gradeComFoco);
  QDate dataMovimento() const;

  TFiltroContasPagar* m_filtro;
  QList<TLinhaCoAPAna> m_linhas;
  TFiltroCoAPAna m_filtroConsulta;
  bool m_posicionada = false;
};
