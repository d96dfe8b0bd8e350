#pragma once
// "Digitação de Texto": a multi-line text shown read-only or edited, with a
// live line counter; with a line width the text is word-wrapped at it, with
// a line limit longer texts are refused.
#include <QDialog>
#include <QStringList>
#include <memory>

namespace Ui { class TFDlgMemo; }

class TFDlgMemo : public QDialog {
  Q_OBJECT
public:
  explicit TFDlgMemo(QWidget* pai = nullptr);
  ~TFDlgMemo() override;

  static void PMostraTexto(const QString& legenda, const QString& texto);
  // True and the edited text on "&Ok"; false and the text unchanged otherwise.
  static bool FEditaTexto(const QString& legenda, QString& texto, int limiteLinhas, int larguraLinha);

  // Every line word-wrapped at the width (breaks after a blank, a hyphen or
  // a tab, never inside double quotes); trailing blanks and line breaks
  // removed. A text of one line over 60 characters keeps only its first 3
  // display lines (up to 180 characters) or 17 (longer): those the memo
  // shows (`linhasExibidas`), else its pieces at the width.
  static QString FQuebraLinhas(const QString& texto, int largura, const QStringList& linhasExibidas = {});
  // Lines of a text as the memo counts them.
  static int FQuantidadeLinhas(const QString& texto);

protected:
  bool eventFilter(QObject* alvo, QEvent* evento) override;
  void keyPressEvent(QKeyEvent* evento) override;
  void showEvent(QShowEvent* evento) override;
  bool event(QEvent* evento) override;

private:
  void atualizaContador();
  void confirma();
  QStringList linhasExibidas() const;
  void quebraMemo();

  std::unique_ptr<Ui::TFDlgMemo> ui;
  int m_limiteLinhas = 0;
  int m_largura = 0;
  bool m_somenteLeitura = false;
};
