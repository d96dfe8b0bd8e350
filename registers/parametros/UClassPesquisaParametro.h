#pragma once
// Finds a setting of a parameter window by the words of its caption: check
// boxes, labels, radio buttons and group boxes are tried in the window's own
// order, from the position where the last search of this window stopped. A
// match has its tab pages (up to three nested ones) brought to the front, is
// focused when it can take the focus, and gets its caption underlined.
#include <QPointer>
#include <QRegularExpression>
#include <QString>

class QLineEdit;
class QWidget;

class TClassPesquisaParametro {
public:
  explicit TClassPesquisaParametro(QWidget* janela);

  void PesquisarProximo(const QString& texto);
  void PesquisarAnterior(const QString& texto);

  int posicao() const { return m_posicao; }

  // The pattern the words of a search make: each blank becomes "anything",
  // the whole case-insensitive. The typed text keeps its pattern meaning.
  static QString FPadrao(const QString& texto);
  // Brings to the front the tab pages that hold the widget; false when one
  // of them cannot be shown (its tab or its tab widget hidden).
  static bool FTrazPaginasFrente(QWidget* componente);
  // The search field of a window is never narrower than its starting text
  // "Localizar parâmetro...".
  static void PDimensionaCampo(QLineEdit* campo);

private:
  void pesquisar(const QString& texto, int direcao);
  bool tentar(QWidget* componente, const QRegularExpression& padrao);
  static void limparDestaque(QWidget* componente);

  QPointer<QWidget> m_janela;
  int m_posicao = 0;
};
