#include "UVerificaLayout.h"
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <cmath>
#include <QSet>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTextDocument>
#include <QToolButton>

namespace teste {

QString textoVisivel(const QString& texto)
{
  QString r;
  r.reserve(texto.size());
  for (int i = 0; i < texto.size(); ++i) {
    if (texto.at(i) == u'&') {
      if (i + 1 < texto.size() && texto.at(i + 1) == u'&') {
        r += u'&';
        ++i;
      }
      continue;
    }
    r += texto.at(i);
  }
  return r;
}

namespace {

QString caminho(QWidget* janela, QWidget* w)
{
  QStringList partes;
  for (QWidget* p = w; p && p != janela; p = p->parentWidget()) {
    if (!p->objectName().isEmpty() && !p->objectName().startsWith(QLatin1String("qt_")))
      partes.prepend(p->objectName());
  }
  if (partes.isEmpty()) partes << QStringLiteral("?");
  return partes.join(QLatin1Char('/'));
}

// Widgets drawn and placed by a control of their own (a combo's line edit,
// a grid's viewport, a tab bar's arrows): that control answers for them.
bool dentroDeControleComposto(QWidget* w, QWidget* janela)
{
  for (QWidget* p = w->parentWidget(); p && p != janela; p = p->parentWidget()) {
    if (qobject_cast<QComboBox*>(p) || qobject_cast<QAbstractSpinBox*>(p) || qobject_cast<QTabBar*>(p) ||
        qobject_cast<QCalendarWidget*>(p) || qobject_cast<QAbstractItemView*>(p))
      return true;
    if (auto* area = qobject_cast<QAbstractScrollArea*>(p)) {
      // Only a scroll area's own content is laid out by the window.
      auto* sa = qobject_cast<QScrollArea*>(area);
      if (!sa || !sa->widget() || !(sa->widget() == w || sa->widget()->isAncestorOf(w))) return true;
    }
  }
  return false;
}

int larguraTexto(const QFontMetrics& fm, const QString& texto)
{
  return fm.size(Qt::TextShowMnemonic, texto).width();
}

class Verificador {
public:
  explicit Verificador(QWidget* janela) : m_janela(janela) {}

  void verificaVisiveis(QWidget* raiz)
  {
    QList<QWidget*> todos = raiz->findChildren<QWidget*>();
    todos.prepend(raiz);
    for (QWidget* w : todos) {
      if (w != m_janela && (!w->isVisibleTo(m_janela) || w->isWindow())) continue;
      if (w != m_janela && dentroDeControleComposto(w, m_janela)) continue;
      verifica(w);
    }
  }

  // Every tab page of the tab widgets inside the widget, one at a time.
  void percorreAbas(QWidget* raiz)
  {
    const auto abas = raiz->findChildren<QTabWidget*>();
    for (QTabWidget* tw : abas) {
      if (!tw->isVisibleTo(m_janela) || dentroDeControleComposto(tw, m_janela)) continue;
      const int atual = tw->currentIndex();
      for (int i = 0; i < tw->count(); ++i) {
        if (i == atual || !tw->isTabVisible(i)) continue;
        {
          const QSignalBlocker bloqueio(tw);
          tw->setCurrentIndex(i);
        }
        processa();
        if (QWidget* pagina = tw->widget(i)) {
          verificaVisiveis(pagina);
          percorreAbas(pagina);
        }
      }
      const QSignalBlocker bloqueio(tw);
      tw->setCurrentIndex(atual);
      processa();
    }
  }

  QStringList problemas;

private:
  static void processa()
  {
    for (int i = 0; i < 3; ++i) {
      QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
      QCoreApplication::processEvents();
    }
  }

  void nota(QWidget* w, const QString& oque)
  {
    const QString linha = QStringLiteral("%1 > %2 (%3): %4")
                              .arg(m_janela->windowTitle(), caminho(m_janela, w),
                                   QString::fromLatin1(w->metaObject()->className()), oque);
    if (!m_vistos.contains(linha)) {
      m_vistos.insert(linha);
      problemas << linha;
    }
  }

  void verifica(QWidget* w)
  {
    verificaPosicao(w);
    verificaSobreposicao(w);
    verificaLayout(w);
    if (auto* r = qobject_cast<QLabel*>(w)) verificaRotulo(r);
    else if (auto* b = qobject_cast<QPushButton*>(w)) verificaBotao(b);
    else if (auto* c = qobject_cast<QCheckBox*>(w)) verificaMarcador(c, QStyle::SE_CheckBoxContents);
    else if (auto* rb = qobject_cast<QRadioButton*>(w)) verificaMarcador(rb, QStyle::SE_RadioButtonContents);
    else if (auto* g = qobject_cast<QGroupBox*>(w)) verificaGrupo(g);
    else if (auto* e = qobject_cast<QLineEdit*>(w)) verificaMascara(e);
    else if (auto* sa = qobject_cast<QScrollArea*>(w)) verificaRolagem(sa);
    if (auto* v = qobject_cast<QAbstractItemView*>(w)) {
      if (auto* t = v->findChild<QHeaderView*>(); t) {
        for (QHeaderView* h : v->findChildren<QHeaderView*>())
          if (h->orientation() == Qt::Horizontal && h->isVisibleTo(m_janela)) verificaCabecalho(h);
      }
    }
    if (auto* t = qobject_cast<QTableView*>(w)) verificaCelulas(t);
  }

  void verificaPosicao(QWidget* w)
  {
    QWidget* pai = w->parentWidget();
    if (w == m_janela || !pai) return;
    if (auto* sa = qobject_cast<QScrollArea*>(pai->parentWidget()); sa && sa->widget() == w) return;
    const QRect onde = w->geometry();
    if (onde.isEmpty()) return;
    if (!pai->rect().contains(onde))
      nota(w, QStringLiteral("fora do pai (%1,%2 %3x%4 em %5x%6)")
                  .arg(onde.x())
                  .arg(onde.y())
                  .arg(onde.width())
                  .arg(onde.height())
                  .arg(pai->width())
                  .arg(pai->height()));
  }

  // Two widgets the same layout places lying one over the other: a layout
  // given less room than its contents need (a grid of fixed size over the
  // labels and buttons below it). Widgets placed by hand over others (a
  // detail panel raised over a grid) are the window's own choice.
  void verificaSobreposicao(QWidget* w)
  {
    QWidget* pai = w->parentWidget();
    if (w == m_janela || !pai || w->geometry().isEmpty() || !dispostoPeloLayout(pai->layout(), w)) return;
    for (QObject* o : pai->children()) {
      auto* irmao = qobject_cast<QWidget*>(o);
      if (!irmao || irmao == w || irmao->isWindow() || !irmao->isVisibleTo(m_janela)) continue;
      // Each pair once: from the widget created first.
      if (pai->children().indexOf(irmao) < pai->children().indexOf(w)) continue;
      if (!dispostoPeloLayout(pai->layout(), irmao)) continue;
      const QRect comum = w->geometry() & irmao->geometry();
      if (comum.width() > 1 && comum.height() > 1)
        nota(w, QStringLiteral("sobrepõe %1 (%2) (%3x%4 em comum)")
                    .arg(caminho(m_janela, irmao), QString::fromLatin1(irmao->metaObject()->className()))
                    .arg(comum.width())
                    .arg(comum.height()));
    }
  }

  static bool dispostoPeloLayout(QLayout* l, QWidget* w)
  {
    if (!l) return false;
    if (l->indexOf(w) >= 0) return true;
    for (int i = 0; i < l->count(); ++i)
      if (QLayoutItem* item = l->itemAt(i); item && dispostoPeloLayout(item->layout(), w)) return true;
    return false;
  }

  void verificaLayout(QWidget* w)
  {
    QLayout* l = w->layout();
    if (!l || l->sizeConstraint() == QLayout::SetNoConstraint) return;
    const QSize minimo = l->totalMinimumSize();
    if (w->width() < minimo.width() || w->height() < minimo.height())
      nota(w, QStringLiteral("menor que o mínimo do seu conteúdo (%1x%2, mínimo %3x%4)")
                  .arg(w->width())
                  .arg(w->height())
                  .arg(minimo.width())
                  .arg(minimo.height()));
  }

  void verificaRotulo(QLabel* r)
  {
    if (r->text().isEmpty()) return;
    if (!r->pixmap().isNull()) return;
    QRect cr = r->contentsRect();
    const int m = r->margin();
    cr.adjust(m, m, -m, -m);
    int recuo = r->indent();
    if (recuo < 0 && r->frameWidth() > 0) recuo = r->fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2;
    if (recuo > 0) {
      const Qt::Alignment a = r->alignment();
      if (a & (Qt::AlignLeft | Qt::AlignRight)) cr.setWidth(cr.width() - recuo);
      if (a & (Qt::AlignTop | Qt::AlignBottom)) cr.setHeight(cr.height() - recuo);
    }
    const bool rico = r->textFormat() == Qt::RichText ||
                      (r->textFormat() == Qt::AutoText && Qt::mightBeRichText(r->text()));
    if (r->wordWrap()) {
      if (r->heightForWidth(r->width()) > r->height() + 1)
        nota(r, QStringLiteral("\"%1\": texto mais alto que o rótulo (%2, altura %3)")
                    .arg(r->text().left(60))
                    .arg(r->heightForWidth(r->width()))
                    .arg(r->height()));
      return;
    }
    QSize precisa;
    QString mostrado = r->text();
    if (rico) {
      QTextDocument doc;
      doc.setDefaultFont(r->font());
      doc.setDocumentMargin(0);
      doc.setHtml(r->text());
      precisa = QSize(int(std::ceil(doc.idealWidth())), int(std::ceil(doc.size().height())));
      mostrado = doc.toPlainText();
    } else {
      const int flags = r->buddy() ? Qt::TextShowMnemonic : 0;
      precisa = r->fontMetrics().size(flags, r->text());
      if (r->buddy()) mostrado = textoVisivel(mostrado);
    }
    if (precisa.width() > cr.width())
      nota(r, QStringLiteral("\"%1\" cortado (precisa %2, tem %3)").arg(mostrado.left(60)).arg(precisa.width()).arg(cr.width()));
    else if (precisa.height() > cr.height() + 1)
      nota(r, QStringLiteral("\"%1\" cortado na altura (precisa %2, tem %3)")
                  .arg(mostrado.left(60))
                  .arg(precisa.height())
                  .arg(cr.height()));
  }

  // Opção de estilo e largura do texto (mais o ícone) de um botão ou marcador.
  static QStyleOptionButton opcaoBotao(QAbstractButton* b)
  {
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = b->text();
    opt.icon = b->icon();
    opt.iconSize = b->iconSize();
    return opt;
  }

  static int larguraPrecisa(QAbstractButton* b)
  {
    int precisa = larguraTexto(b->fontMetrics(), b->text());
    if (!b->icon().isNull()) precisa += b->iconSize().width() + 4;
    return precisa;
  }

  void notaCorte(QAbstractButton* b, bool naLargura, int precisa, int tem)
  {
    const QString modelo = naLargura ? QStringLiteral("\"%1\" cortado (precisa %2, tem %3)")
                                   : QStringLiteral("\"%1\" cortado na altura (precisa %2, tem %3)");
    nota(b, modelo.arg(textoVisivel(b->text()))
                .arg(precisa)
                .arg(tem));
  }

  void verificaBotao(QPushButton* b)
  {
    if (b->text().isEmpty()) return;
    QStyleOptionButton opt = opcaoBotao(b);
    if (b->isFlat()) opt.features |= QStyleOptionButton::Flat;
    if (b->menu()) opt.features |= QStyleOptionButton::HasMenu;
    if (b->isDefault() || b->autoDefault()) opt.features |= QStyleOptionButton::AutoDefaultButton;
    if (b->isDefault()) opt.features |= QStyleOptionButton::DefaultButton;
    const QRect conteudo = b->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, b);
    int precisa = larguraPrecisa(b);
    if (b->menu()) precisa += b->style()->pixelMetric(QStyle::PM_MenuButtonIndicator, &opt, b);
    if (precisa > conteudo.width())
      notaCorte(b, true, precisa, conteudo.width());
    else if (b->fontMetrics().height() > conteudo.height() + 2)
      notaCorte(b, false, b->fontMetrics().height(), conteudo.height());
  }

  void verificaMarcador(QAbstractButton* b, QStyle::SubElement elemento)
  {
    if (b->text().isEmpty()) return;
    const QStyleOptionButton opt = opcaoBotao(b);
    const QRect conteudo = b->style()->subElementRect(elemento, &opt, b);
    const int precisa = larguraPrecisa(b);
    if (conteudo.right() > b->rect().right() || precisa > conteudo.width())
      notaCorte(b, true, precisa, std::min(conteudo.width(), b->rect().right() - conteudo.left() + 1));
    else if (b->fontMetrics().height() > b->height() + 1)
      notaCorte(b, false, b->fontMetrics().height(), b->height());
  }

  void verificaGrupo(QGroupBox* g)
  {
    if (g->title().isEmpty()) return;
    QStyleOptionGroupBox opt;
    opt.initFrom(g);
    opt.text = g->title();
    opt.lineWidth = 1;
    opt.midLineWidth = 0;
    opt.textAlignment = Qt::Alignment(g->alignment());
    opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    if (g->isCheckable()) opt.subControls |= QStyle::SC_GroupBoxCheckBox;
    if (g->isFlat()) opt.features |= QStyleOptionFrame::Flat;
    const QRect rotulo = g->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, g);
    if (rotulo.left() < 0 || rotulo.right() > g->rect().right())
      nota(g, QStringLiteral("título \"%1\" cortado (vai até %2, o grupo tem %3)")
                  .arg(textoVisivel(g->title()))
                  .arg(rotulo.right() + 1)
                  .arg(g->width()));
  }

  // A form part that scrolls sideways inside the window hides fields at its
  // right edge; only the frame the main window gives a large window scrolls.
  void verificaRolagem(QScrollArea* sa)
  {
    if (sa->horizontalScrollBar()->isVisible() && sa->horizontalScrollBar()->maximum() > 0)
      nota(sa, QStringLiteral("rola para o lado dentro da janela (conteúdo %1, visível %2)")
                   .arg(sa->widget() ? sa->widget()->width() : 0)
                   .arg(sa->viewport()->width()));
  }

  void verificaMascara(QLineEdit* e)
  {
    if (e->inputMask().isEmpty() || !e->isVisibleTo(m_janela)) return;
    QString modelo = e->displayText();
    for (QChar& c : modelo)
      if (c == u' ' || c == u'_') c = u'0';
    QStyleOptionFrame opt;
    opt.initFrom(e);
    const int moldura = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, e) : 0;
    const QMargins m = e->textMargins();
    const int precisa = e->fontMetrics().horizontalAdvance(modelo) + 2 * 2 + 2 * moldura + m.left() + m.right() + 1;
    if (precisa > e->width())
      nota(e, QStringLiteral("máscara \"%1\" não cabe (precisa %2, tem %3)").arg(e->inputMask()).arg(precisa).arg(e->width()));
  }

  void verificaCabecalho(QHeaderView* h)
  {
    QAbstractItemModel* modelo = h->model();
    if (!modelo) return;
    const int margem = h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
    for (int i = 0; i < h->count(); ++i) {
      if (h->isSectionHidden(i)) continue;
      const int tamanho = h->sectionSize(i);
      if (tamanho <= 0) continue;
      const QString texto = modelo->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString();
      if (texto.trimmed().isEmpty()) continue;
      QFont fonte = h->font();
      const QVariant f = modelo->headerData(i, Qt::Horizontal, Qt::FontRole);
      if (f.isValid()) fonte = qvariant_cast<QFont>(f);
      int precisa = QFontMetrics(fonte).size(0, texto).width() + 2 * margem;
      if (h->isSortIndicatorShown() && h->sortIndicatorSection() == i) precisa += h->height() / 2 + margem;
      if (precisa > tamanho)
        nota(h, QStringLiteral("cabeçalho \"%1\" cortado (precisa %2, tem %3)").arg(texto).arg(precisa).arg(tamanho));
    }
  }

  // The cells of the rows in sight narrower than what their delegate draws
  // (as a double click on the column's edge would widen them).
  void verificaCelulas(QTableView* t)
  {
    QAbstractItemModel* modelo = t->model();
    if (!modelo || !t->isVisibleTo(m_janela)) return;
    const QRect visivel = t->viewport()->rect();
    QStyleOptionViewItem opcao;
    opcao.initFrom(t);
    opcao.font = t->font();
    for (int c = 0; c < modelo->columnCount(t->rootIndex()); ++c) {
      if (t->isColumnHidden(c) || t->columnWidth(c) <= 0) continue;
      for (int r = 0; r < modelo->rowCount(t->rootIndex()); ++r) {
        if (t->isRowHidden(r)) continue;
        const QModelIndex i = modelo->index(r, c, t->rootIndex());
        if (!t->visualRect(i).intersects(visivel)) continue;
        const QString texto = i.data(Qt::DisplayRole).toString();
        if (texto.trimmed().isEmpty() || t->columnSpan(r, c) > 1) continue;
        const int precisa = t->itemDelegateForIndex(i)->sizeHint(opcao, i).width();
        if (precisa > t->columnWidth(c)) {
          nota(t, QStringLiteral("coluna %1 corta \"%2\" (precisa %3, tem %4)")
                      .arg(c)
                      .arg(texto.left(60))
                      .arg(precisa)
                      .arg(t->columnWidth(c)));
          break; // one cut cell tells of its column
        }
      }
    }
  }

  QWidget* m_janela;
  QSet<QString> m_vistos;
};

} // namespace

namespace {
// Where a widget of the window is not seen whole in an area that scrolls it
// (the window's own and those around it: the frame that scrolls a large
// window, the main window's working area); empty when it is.
QString escondidoPelaRolagem(QWidget* janela, QWidget* w, const QString& oque, bool soForaDaJanela = false)
{
  for (QWidget* p = soForaDaJanela ? janela->parentWidget() : w->parentWidget(); p; p = p->parentWidget()) {
    auto* sa = qobject_cast<QAbstractScrollArea*>(p);
    if (!sa || qobject_cast<QAbstractItemView*>(p)) {
      if (p->isWindow()) break;
      continue;
    }
    const QRect visivel = sa->viewport()->rect();
    const QRect onde(w->mapTo(sa->viewport(), QPoint(0, 0)), w->size());
    if (!visivel.contains(onde))
      return QStringLiteral("%1 > %2 (%3): %4 não se vê inteiro (%5,%6 %7x%8 na área %9x%10)")
        .arg(janela->windowTitle(), caminho(janela, w), QString::fromLatin1(w->metaObject()->className()), oque)
        .arg(onde.x())
        .arg(onde.y())
        .arg(onde.width())
        .arg(onde.height())
        .arg(visivel.width())
        .arg(visivel.height());
    if (p->isWindow()) break;
  }
  return {};
}
} // namespace

QStringList problemaDoFoco(QWidget* janela)
{
  QWidget* foco = QApplication::focusWidget();
  if (!foco || !janela->isAncestorOf(foco) || !foco->isVisibleTo(janela)) return {};
  const QString p = escondidoPelaRolagem(janela, foco, QStringLiteral("o campo com o foco"));
  return p.isEmpty() ? QStringList{} : QStringList{p};
}

QStringList botoesForaDeVista(QWidget* janela)
{
  QStringList r;
  QSet<QWidget*> vistos;
  for (QPushButton* b : janela->findChildren<QPushButton*>()) {
    if (!b->isVisibleTo(janela) || b->window() != janela->window() || dentroDeControleComposto(b, janela)) continue;
    // A button among fields that scroll of their own goes with them: it is
    // the scrolling part that must be in sight, once.
    QWidget* alvo = b;
    for (QWidget* p = b->parentWidget(); p && p != janela; p = p->parentWidget())
      if (qobject_cast<QScrollArea*>(p)) alvo = p;
    if (alvo != b) {
      if (vistos.contains(alvo)) continue;
      vistos.insert(alvo);
    }
    const QString p =
      escondidoPelaRolagem(janela, alvo, QStringLiteral("o botão \"%1\"").arg(textoVisivel(b->text())), true);
    if (!p.isEmpty()) r << p;
  }
  return r;
}

QStringList problemasDeLayout(QWidget* janela)
{
  Verificador v(janela);
  v.verificaVisiveis(janela);
  v.percorreAbas(janela);
  return v.problemas;
}

} // namespace teste
