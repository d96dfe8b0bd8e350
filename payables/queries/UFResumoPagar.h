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

class QLabel;
class QPushButton;
class QTableWidget;
class QWidget;

class TFResumoPagar : public TFrmBasico {
  Q_OBJECT
public:
  TFiltroContasPagar* filtro() const { return m_filtro; }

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
  // `mascara`: the mask of the grid's amounts.
  TFResumoPagar(QWidget* pai, const QString& nomeGrade, const QString& primeira, const int larguras[4],
                const QString& mascara, TMensagensFiltroPagar mensagens);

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
