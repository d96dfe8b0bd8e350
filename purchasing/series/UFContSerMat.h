#pragma once
// "Controle de Série (Entradas)": one grid row per piece of every
// serial-controlled material of the purchase invoice being entered, where the
// serial numbers are typed, checked and stored (CONTSER, movement type "01").
// It works on the entry through IEntradaSeries: its option, supplier,
// invoice and current material, and the item changes that go with a material
// left with fewer serials than pieces (quantity reduced or restored, item
// removed), each after a question.
//
// Column 3 holds "*" for a serial that moved on after this invoice (sold or
// deactivated): it may no longer change. A hidden grid keeps the answers to
// the re-entry question of sold serials (material, serial, "S"/"N").
// Outside the options "I" and "A" nothing can be typed and nothing is checked.
#include "purchasing/series/USeriesEntMat.h"
#include <QDialog>
#include <memory>

namespace Ui { class TFContSerMat; }
class QProgressBar;
class QTableWidget;

class TFContSerMat : public QDialog {
  Q_OBJECT
public:
  explicit TFContSerMat(sermat::IEntradaSeries& entrada, QWidget* pai = nullptr);
  ~TFContSerMat() override;

  // Grid columns.
  enum : int { kColMat = 0, kColDescricao = 1, kColSerie = 2, kColMarca = 3 };

  QTableWidget* SgItens() const;
  QTableWidget* SgDevolucao() const;
  QProgressBar* Status() const;
  // Data rows from 0.
  int linhas() const;
  QString serie(int linha) const;
  void setSerie(int linha, const QString& texto);
  bool travada(int linha) const;
  const QStringList& materiais() const { return m_materiais; }
  // The window was saved and closed by "&Ok".
  bool salvo() const { return m_salvo; }

  // The rows of the invoice's serial-controlled items; false without any.
  bool FCarregaItens();
  // Checks the serial of a row (the message shown and the serial cleared on a refusal).
  bool FValidaNumSer(int linha);
  // A duplicate of the row's serial: in the grid above it (`naGrade`) or in stock.
  bool FExisteSerieNoGrid(int linha, bool& naGrade);
  // Stores the serials of a material ("*": the entry's current one); false
  // when the store failed (its message shown).
  bool PSalvaNumSer(const QString& material);
  // The materials left with fewer serials than pieces, handled with their
  // questions; `ok`: asked by "&Ok" (else by closing the window).
  bool FValidaQuantNumSer(const QString& material, bool ok);

public slots:
  void BtOkClick();
  void btSairClick();
  // Esc and the window's close button go through the closing check too.
  void reject() override;

protected:
  bool eventFilter(QObject* alvo, QEvent* evento) override;
  void keyPressEvent(QKeyEvent* evento) override;
  void closeEvent(QCloseEvent* evento) override;

private:
  bool alteravel() const;
  sermat::TNotaSeries nota() const;
  QString material(int linha) const;
  QString celula(int linha, int coluna) const;
  void setCelula(int linha, int coluna, const QString& texto);
  void posicionaSerie(int linha);
  // Rows of a material: how many, how many without serial and the first of them.
  bool FDadosProduto(const QString& material, int& total, int& primeiraVazia, int& vazias) const;
  void PLimpaNumSerGrid(const QString& material);
  // Removes the rows of the material without serial.
  void PAtualizaGrid(const QString& material);
  bool FDevLocate(const QString& material, const QString& serie, QString* resposta = nullptr) const;
  void devolucao(const QString& material, const QString& serie, const QString& resposta);
  // Rebuilds the store of the materials from the grid.
  sermat::TGravacaoSeries gravacao(const QStringList& materiais);
  bool salvaComItem(const QString& material, const std::function<void()>& item);
  bool itemRelido(const QString& material, const QString& erro);
  bool editando() const;
  bool teclaGrade(QKeyEvent* k);
  bool cliqueGrade(QMouseEvent* m);

  std::unique_ptr<Ui::TFContSerMat> ui;
  sermat::IEntradaSeries& m_entrada;
  QStringList m_materiais;
  QString m_matAtual;
  bool m_salvando = false;
  bool m_salvo = false;
  bool m_fechada = false;
};
