#pragma once
// Grid routines of the customer history's cheque, credit, exchange, loan,
// service-order, deposit and cash tabs: column lists, the click on a title
// that sorts an in-memory table (the clicked title in bold), the rounding of
// the average term and an event hook for the tabs loaded when shown.
#include <QEvent>
#include <QHeaderView>
#include <QObject>
#include <QString>
#include <functional>
#include <initializer_list>

class TGradeDados;
class TDadosMemoria;
class TConsulta;
class QTableWidget;

struct TColunaHistCli {
  const char* campo;
  const char* titulo; // UTF-8
  int largura;
};

// Columns of a grid, in order, each bound to its field.
void PColunasHistCli(TGradeDados* grade, std::initializer_list<TColunaHistCli> colunas);

// A grid over its own in-memory table, created on `pai`.
TGradeDados* FNovaGradeHistCli(QWidget* pai, const char* nome, TDadosMemoria* dados);

// The header of a grid whose titles sort its in-memory table: the first click
// on a title sorts ascending, the next descending; the title last clicked is
// drawn in bold, the others in the normal style.
class TTituloOrdenaHistCli : public QHeaderView {
  Q_OBJECT
public:
  explicit TTituloOrdenaHistCli(TGradeDados* grade);
  int secaoNegrito() const { return m_negrito; }

protected:
  void paintSection(QPainter* p, const QRect& r, int secao) const override;

private:
  int m_negrito = -1;
};

// Rounds to the nearest whole number, halves to the even one (10.5 -> 10, 11.5 -> 12).
qint64 FArredondaMetadePar(double valor);

// Runs a function when the watched object receives events of one type.
class TGanchoEventoHistCli : public QObject {
public:
  TGanchoEventoHistCli(QObject* alvo, QEvent::Type tipo, std::function<bool(QEvent*)> acao);
  bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
  QEvent::Type m_tipo;
  std::function<bool(QEvent*)> m_acao;
};

// "R$" + the amount as "###,###,###,##0.00".
QString FTextoTotalHistCli(double valor);

// The text of a row's cell found by its column's title, blanks around the
// title ignored ("" when there is no such column, row or cell).
QString FCelulaPorTituloHistCli(const QTableWidget* grade, int linha, const QString& titulo);
