#include "core/controles/UColorBtn.h"
#include "core/controles/UCores.h"
#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

TColorBtn::TColorBtn(QWidget* pai) : QPushButton(pai)
{
  m_cor = QApplication::palette().color(QPalette::Button);
  m_corDesabilitado = QApplication::palette().color(QPalette::Dark);
  setFlat(true);
  if (pai) m_cor = corDoPai();
  m_corAtual = m_cor;
}

QColor TColorBtn::corDoPai() const
{
  const QWidget* p = parentWidget();
  while (p) {
    const auto* botao = qobject_cast<const TColorBtn*>(p);
    if (!botao || !botao->ParentColor()) return botao ? botao->Color() : p->palette().color(p->backgroundRole());
    p = p->parentWidget();
  }
  return QApplication::palette().color(QPalette::Button);
}

void TColorBtn::setColor(const QColor& cor)
{
  m_cor = cor;
  m_corAtual = cor;
  m_corDoPai = false;
  update();
}

void TColorBtn::setParentColor(bool v)
{
  m_corDoPai = v;
  if (v) {
    m_cor = corDoPai();
    m_corAtual = m_cor;
  }
  update();
}

void TColorBtn::setRound(int r)
{
  m_arredondamento = r;
  aplicaRegiao();
  update();
}

void TColorBtn::setFocable(bool v)
{
  m_focavel = v;
  setFocusPolicy(v ? Qt::StrongFocus : Qt::NoFocus);
}

QColor TColorBtn::corSobreposta() const { return FDeslocaCor(m_cor, 50); }

void TColorBtn::aplicaRegiao()
{
  if (m_arredondamento <= 0) {
    clearMask();
    return;
  }
  QPainterPath caminho;
  caminho.addRoundedRect(rect(), m_arredondamento / 2.0, m_arredondamento / 2.0);
  setMask(QRegion(caminho.toFillPolygon().toPolygon()));
}

void TColorBtn::enterEvent(QEnterEvent* evento)
{
  m_corAtual = corSobreposta();
  update();
  QPushButton::enterEvent(evento);
}

void TColorBtn::leaveEvent(QEvent* evento)
{
  m_corAtual = m_cor;
  update();
  QPushButton::leaveEvent(evento);
}

void TColorBtn::mousePressEvent(QMouseEvent* evento)
{
  if (evento->button() == Qt::LeftButton) {
    m_corAtual = corSobreposta();
    update();
  }
  QPushButton::mousePressEvent(evento);
}

void TColorBtn::resizeEvent(QResizeEvent* evento)
{
  QPushButton::resizeEvent(evento);
  aplicaRegiao();
}

void TColorBtn::changeEvent(QEvent* evento)
{
  if (evento->type() == QEvent::ParentChange && m_corDoPai) {
    m_cor = corDoPai();
    m_corAtual = m_cor;
  }
  QPushButton::changeEvent(evento);
}

QPixmap TColorBtn::FGlifoDesabilitado() const
{
  if (m_glifo.isNull()) return m_glifo;
  QImage imagem = m_glifo.toImage();
  PCinzaPng(imagem, 255);
  return QPixmap::fromImage(imagem);
}

void TColorBtn::paintEvent(QPaintEvent*)
{
  QPainter p(this);
  QRect area = rect();
  const bool desabilitado = !isEnabled();
  const bool sobre = m_corAtual != m_cor;
  const bool pressionado = isDown();
  if (sobre) {
    p.fillRect(area, m_corAtual);
    area.adjust(1, 1, -1, -1);
  }
  if (pressionado) {
    p.fillRect(area, m_cor);
    area.adjust(1, 1, -1, -1);
  }
  p.fillRect(area, desabilitado ? corDoPai() : m_cor);

  // Glyph and caption.
  const QPixmap glifo = desabilitado ? FGlifoDesabilitado() : m_glifo;
  const QSize tg = glifo.isNull() ? QSize() : glifo.deviceIndependentSize().toSize();
  const QString legenda = text();
  const QSize tt = fontMetrics().size(Qt::TextShowMnemonic, legenda);
  const bool horizontal = m_layout == blGlyphLeft || m_layout == blGlyphRight;
  const int espaco = tg.isEmpty() || legenda.isEmpty() ? 0 : m_espaco;
  QRect rg(QPoint(), tg), rt(QPoint(), tt);
  const QRect r = rect();
  if (horizontal) {
    const int total = tg.width() + espaco + tt.width();
    int xg = m_margem < 0 ? r.left() + (r.width() - total) / 2
                          : (m_layout == blGlyphLeft ? r.left() + m_margem + 3 : r.right() - m_margem - 3 - tg.width());
    rg.moveTopLeft(QPoint(xg, r.top() + (r.height() - tg.height()) / 2));
    if (m_layout == blGlyphLeft) rt = QRect(rg.right() + 1 + espaco, r.top(), r.right() - rg.right() - espaco, r.height());
    else rt = QRect(r.left(), r.top(), rg.left() - espaco - r.left(), r.height());
    if (m_margem < 0) rt = QRect(m_layout == blGlyphLeft ? rg.right() + 1 + espaco : xg - espaco - tt.width(), r.top(),
                                 tt.width(), r.height());
  } else {
    const int total = tg.height() + espaco + tt.height();
    int yg = m_margem < 0 ? r.top() + (r.height() - total) / 2
                          : (m_layout == blGlyphTop ? r.top() + m_margem + 3 : r.bottom() - m_margem - 3 - tg.height());
    rg.moveTopLeft(QPoint(r.left() + (r.width() - tg.width()) / 2, yg));
    if (m_layout == blGlyphTop) rt = QRect(r.left(), rg.bottom() + 1 + espaco, r.width(), tt.height());
    else rt = QRect(r.left(), rg.top() - espaco - tt.height(), r.width(), tt.height());
  }
  if (!glifo.isNull()) p.drawPixmap(rg.topLeft(), glifo);
  p.setFont(font());
  p.setPen(desabilitado ? m_corDesabilitado : palette().color(QPalette::ButtonText));
  p.drawText(rt, Qt::AlignCenter | Qt::TextShowMnemonic, legenda);

  // Frame.
  QRect moldura = rect().adjusted(1, 1, -2, -2);
  p.setBrush(Qt::NoBrush);
  const qreal raio = m_arredondamento / 2.0;
  if (desabilitado && m_focavel) {
    p.setPen(QColor(192, 192, 192));
    p.drawRoundedRect(moldura, raio, raio);
  } else if (!desabilitado && ((hasFocus() && isDefault()) || sobre)) {
    const QColor c = !sobre || pressionado ? FDeslocaCor(palette().color(QPalette::ButtonText), 85) : FDeslocaCor(m_cor, 40);
    p.setPen(c);
    p.drawRoundedRect(moldura, raio, raio);
  }
}
