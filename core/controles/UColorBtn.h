#pragma once
// A flat push button with a glyph that paints itself in any colour: by
// default the colour of its parent, lighter or darker while the mouse is over
// it, framed when focused, with a greyed glyph when disabled.
#include <QColor>
#include <QPixmap>
#include <QPushButton>

class TColorBtn : public QPushButton {
  Q_OBJECT
  Q_PROPERTY(QColor Color READ Color WRITE setColor)
  Q_PROPERTY(bool ParentColor READ ParentColor WRITE setParentColor)
  Q_PROPERTY(QColor DisableColor READ DisableColor WRITE setDisableColor)
  Q_PROPERTY(int Round READ Round WRITE setRound)
  Q_PROPERTY(bool Focable READ Focable WRITE setFocable)
  Q_PROPERTY(QPixmap Picture READ Picture WRITE setPicture)
  Q_PROPERTY(bool CanChangeMode READ CanChangeMode WRITE setCanChangeMode)
  Q_PROPERTY(int Layout READ Layout WRITE setLayout)
  Q_PROPERTY(int Margin READ Margin WRITE setMargin)
  Q_PROPERTY(int Spacing READ Spacing WRITE setSpacing)

public:
  enum TLayoutGlifo { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };

  explicit TColorBtn(QWidget* pai = nullptr);

  QColor Color() const { return m_cor; }
  // Also switches ParentColor off.
  void setColor(const QColor& cor);
  bool ParentColor() const { return m_corDoPai; }
  void setParentColor(bool v);
  QColor DisableColor() const { return m_corDesabilitado; }
  void setDisableColor(const QColor& c) { m_corDesabilitado = c; update(); }
  int Round() const { return m_arredondamento; }
  void setRound(int r);
  bool Focable() const { return m_focavel; }
  void setFocable(bool v);
  QPixmap Picture() const { return m_glifo; }
  void setPicture(const QPixmap& p) { m_glifo = p; update(); }
  bool CanChangeMode() const { return m_podeMudarModo; }
  void setCanChangeMode(bool v) { m_podeMudarModo = v; }
  int Layout() const { return m_layout; }
  void setLayout(int l) { m_layout = l; update(); }
  int Margin() const { return m_margem; }
  void setMargin(int m) { m_margem = m; update(); }
  int Spacing() const { return m_espaco; }
  void setSpacing(int s) { m_espaco = s; update(); }

  // The colour painted now: the base colour, or the hover colour.
  QColor corAtual() const { return m_corAtual; }
  QColor corSobreposta() const;
  // The glyph as drawn while disabled.
  QPixmap FGlifoDesabilitado() const;

protected:
  void enterEvent(QEnterEvent* evento) override;
  void leaveEvent(QEvent* evento) override;
  void mousePressEvent(QMouseEvent* evento) override;
  void resizeEvent(QResizeEvent* evento) override;
  void changeEvent(QEvent* evento) override;
  void paintEvent(QPaintEvent* evento) override;

private:
  QColor corDoPai() const;
  void aplicaRegiao();

  QColor m_cor;
  QColor m_corAtual;
  QColor m_corDesabilitado;
  bool m_corDoPai = true;
  int m_arredondamento = 0;
  bool m_focavel = true;
  bool m_podeMudarModo = true;
  QPixmap m_glifo;
  int m_layout = blGlyphLeft;
  int m_margem = -1;
  int m_espaco = 4;
};
