#pragma once
// The common body of the open-payables summaries: the payables filter frame
// (without the post-dated cheques), a four-column grid (what the line is,
// "Vencidos", "A Vencer", "Total") and the three totals under "Valor
// Total:". Each summary says what its lines are and how Esc behaves.
#include "core/controles/UFrmBasico.h"
#include "payables/queries/UConsultaCoAPAna.h"
#include "payables/queries/UFiltroContasPagar.h"
#include "payables/queries/UResumosPagar.h"
#include <QDate>
#include <QStringList>
#include <memory>

class QLabel;
class TDm2;
class QPushButton;
class QTableWidget;
class QWidget;

class TFResumoPagar : public TFrmBasico {
  Q_OBJECT
public:
  ~TFResumoPagar() override;
  TFiltroContasPagar* filtro() const { return m_filtro; }
  // The window's own lookup module (null for a summary without one).
  TDm2* dm2() const { return m_dm2.get(); }

  QTableWidget* grade() const { return m_grade; }
  QWidget* Panel2;
  QLabel* Label9;   // total overdue
  QLabel* Label11;  // total to fall due
  QLabel* Label12;  // grand total
  QPushButton* BtOk;
  QPushButton* NovaConsulta;
  QPushButton* BtSair;

public slots:
  void BtOkClick();
  void NovaConsultaClick();

protected:
  // `nomeGrade`: the grid's object name; `primeira`: heading and width of
  // the first column; `larguras`: widths of the three amount columns;
  // `mascara`: the mask of the grid's amounts; `comDm2`: the window creates
  // its own lookup module, whose tables the filter's lists show and whose
  // supplier query the supplier check reads.
  TFResumoPagar(QWidget* pai, const QString& nomeGrade, const QString& primeira, const int larguras[4],
                const QString& mascara, TMensagensFiltroPagar mensagens, bool comDm2 = false);

  // The grid's lines for the checked filter: first column and the three
  // amounts; `totais` receives the sums.
  struct TLinhaGrade {
    QString primeira;
    double vencidos = 0;
    double aVencer = 0;
  };
  virtual QList<TLinhaGrade> FLinhas(const TFiltroCoAPAna& filtro, const QDate& dataMovimento, TTotaisRs& totais) = 0;
  // Before the branches are completed (a summary may fill them its own way).
  virtual void PAntesDaConsulta() {}

  bool FTeclaEnter() override;
  bool eventFilter(QObject* alvo, QEvent* evento) override;
  void showEvent(QShowEvent* evento) override;
  QDate dataMovimento() const;
  bool resultadoVisivel() const;

  std::unique_ptr<TDm2> m_dm2;
  TFiltroContasPagar* m_filtro;
  QTableWidget* m_grade;
  // Esc on a dropped-down list empties its code and moves on (true), or is
  // the window's Esc like anywhere else (false).
  bool m_escNasListas = true;

private:
  void PExecuta();
  QString m_mascara;
  bool m_posicionada = false;
};
