#pragma once
// Base of the keyboard-driven windows. The window sees every key before its
// controls: Enter moves to the next control, Up to the previous one, Esc
// closes (when FPodeFechar allows) and F1 to F12 call their hooks, which
// descendants override. Each hook returns true when it dealt with the key, so
// that the key does not reach the focused control. A key that goes to an open
// drop-down list never reaches the window, so Esc there closes only the list.
// Closing the window frees it.
#include <QDialog>

class TConexaoBanco;

class TFrmBasico : public QDialog {
  Q_OBJECT
public:
  explicit TFrmBasico(QWidget* pai = nullptr);
  ~TFrmBasico() override;

  virtual bool FTeclaF1() { return false; }
  virtual bool FTeclaF2() { return false; }
  virtual bool FTeclaF3() { return false; }
  virtual bool FTeclaF4() { return false; }
  virtual bool FTeclaF5() { return false; }
  virtual bool FTeclaF6() { return false; }
  virtual bool FTeclaF7() { return false; }
  virtual bool FTeclaF8() { return false; }
  virtual bool FTeclaF9() { return false; }
  virtual bool FTeclaF10() { return false; }
  virtual bool FTeclaF11() { return false; }
  virtual bool FTeclaF12() { return false; }
  virtual bool FTeclaEsc();
  virtual bool FTeclaEnter();
  virtual bool FTeclaAcima();
  virtual bool FPodeFechar() { return true; }
  bool FUltimaTeclaEnter() const { return m_ultimaTecla == Qt::Key_Return || m_ultimaTecla == Qt::Key_Enter; }
  bool FUltimaTeclaEsc() const { return m_ultimaTecla == Qt::Key_Escape; }
  // True only while the window deals with an Enter (FTeclaEnter is running):
  // a control that takes the focus then was entered with Enter.
  bool FEnterEmCurso() const { return m_enterEmCurso; }

  // The key being handled (0 when none).
  int ultimaTecla() const { return m_ultimaTecla; }

  // The size the window opens at: `tamanho`, or more where its contents need
  // it (a preference, never a fixed size). Without one, the contents' own.
  void setTamanhoInicial(const QSize& tamanho);
  QSize sizeHint() const override;

protected:
  // The connection the window's queries run on: the main window's CnOrvalis.
  TConexaoBanco* conexao() const;

  bool eventFilter(QObject* alvo, QEvent* evento) override;
  bool event(QEvent* evento) override;
  void showEvent(QShowEvent* evento) override;

private:
  bool trataTecla(int tecla);
  int m_ultimaTecla = 0;
  QSize m_tamanhoInicial;
  bool m_enterEmCurso = false;
};
