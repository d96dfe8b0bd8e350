#pragma once
// What the two windows of bulk maintenance of a supplier's instalments
// share: the supplier field and its check, the grid of the listed payables
// with its marks (double click or Enter toggles a row, Marca Todos, Desmarca
// Todos), the count and total of the marked rows and the keys (Esc in the
// grid starts again with another supplier).
#include "core/controles/UFrmBasico.h"
#include "payables/entry/UManutencaoParcelas.h"
#include <QList>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QGridLayout;
class TNumEdit;

class TFParcelasFornecedor : public TFrmBasico {
  Q_OBJECT
public:
  TFParcelasFornecedor(const QString& chave, const QString& titulo, QWidget* pai);

  QTableWidget* grade() const { return GridVencFor; }
  // The rows of the list and which are marked.
  const QList<TParcelaManutencao>& linhas() const { return m_linhas; }
  bool marcada(int linha) const;
  int marcadas() const;
  double totalMarcado() const;

public slots:
  void BtSelecaoClick();
  void BtMarcarClick();
  void BtDesmarcarClick();
  void BtLimparClick();
  // Toggles one row's mark.
  void PAlternaMarca(int linha);

protected:
  bool FTeclaEnter() override;
  bool FTeclaEsc() override;
  void showEvent(QShowEvent* evento) override;

  // The supplier check; true when it passes.
  bool FValidaFornecedor();
  // The supplier field left (with Enter or by the keyboard): the check,
  // and where the focus goes after it passes.
  void PSaiFornecedor(bool comEnter);
  virtual void aposFornecedorValido(bool comEnter);
  bool eventFilter(QObject* alvo, QEvent* evento) override;
  // Columns after the mark: headers, and one row's cells.
  virtual QStringList cabecalhos() const = 0;
  // Reads the list; the cells after the mark column of each row.
  virtual QList<QStringList> PProcessaDados(QList<TParcelaManutencao>& linhas) = 0;
  virtual QString mensagemVazia() const = 0;
  virtual void aposMarcas() {}
  virtual void aposLimpar() {}
  virtual void aposSelecao() {}
  // The marked rows, in grid order.
  QList<TParcelaManutencao> parcelasMarcadas() const;
  static QString formataValor(double v);

  QString m_chave;
  QGridLayout* m_layoutFiltros = nullptr;
  QWidget* m_painelFiltros = nullptr;
  QLineEdit* CodFornecedor;
  QLineEdit* MostraFornecedor;
  QPushButton* BtSelecao;
  QTableWidget* GridVencFor;
  QPushButton* BtMarcar;
  QPushButton* BtDesmarcar;
  QPushButton* BtAcao = nullptr;
  QPushButton* BtLimpar;
  QPushButton* BtSair;
  QWidget* m_painelTotais;
  QList<TParcelaManutencao> m_linhas;
};
