#include "registers/parametros/UClassPesquisaParametro.h"
#include "core/mensagens/UMessageUtil.h"
#include <QCheckBox>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTabWidget>
#include <QWidget>

namespace {

const char* const cpp_textoInicial = "Localizar parâmetro...";

void cpp_acrescenta(QWidget* pai, QList<QWidget*>& lista)
{
  QList<QWidget*> filhos;
  if (auto* pilha = qobject_cast<QStackedWidget*>(pai)) {
    // Showing a page raises it, which reorders the children: pages go by their index.
    for (int i = 0; i < pilha->count(); ++i) filhos << pilha->widget(i);
  } else {
    for (QObject* o : pai->children())
      if (auto* w = qobject_cast<QWidget*>(o); w && !w->isWindow()) filhos << w;
  }
  for (QWidget* w : filhos) {
    lista << w;
    cpp_acrescenta(w, lista);
  }
}

// Depth first, each parent's children in the order they were placed: the window's own order.
QList<QWidget*> cpp_componentes(QWidget* janela)
{
  QList<QWidget*> lista;
  if (janela) cpp_acrescenta(janela, lista);
  return lista;
}

// The caption a search matches, or a null text for a component that is not tried.
QString cpp_legenda(QWidget* w)
{
  QString s;
  if (auto* c = qobject_cast<QCheckBox*>(w)) s = c->text();
  else if (auto* r = qobject_cast<QRadioButton*>(w)) s = r->text();
  else if (auto* l = qobject_cast<QLabel*>(w)) s = l->text();
  else if (auto* g = qobject_cast<QGroupBox*>(w)) s = g->title();
  else return QString();
  // An accelerator's "&" is not part of what the user reads.
  s.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
  s.remove(QLatin1Char('&'));
  s.replace(QLatin1Char('\x01'), QLatin1Char('&'));
  return s.isNull() ? QStringLiteral("") : s;
}

// The tab page that holds w (w itself when it is one), and its tab widget.
QWidget* cpp_paginaDe(QWidget* w, QTabWidget** dono)
{
  for (QWidget* p = w; p; p = p->parentWidget()) {
    auto* pilha = qobject_cast<QStackedWidget*>(p->parentWidget());
    if (pilha)
      if (auto* abas = qobject_cast<QTabWidget*>(pilha->parentWidget())) {
        *dono = abas;
        return p;
      }
  }
  return nullptr;
}

// When w lies directly on a tab page, that page and its tab widget.
QWidget* cpp_paginaDireta(QWidget* w, QTabWidget** dono)
{
  QWidget* pai = w ? w->parentWidget() : nullptr;
  if (!pai) return nullptr;
  auto* pilha = qobject_cast<QStackedWidget*>(pai->parentWidget());
  auto* abas = pilha ? qobject_cast<QTabWidget*>(pilha->parentWidget()) : nullptr;
  if (!abas) return nullptr;
  *dono = abas;
  return pai;
}

bool cpp_ativa(QTabWidget* abas, QWidget* pagina)
{
  const int i = abas->indexOf(pagina);
  if (i < 0 || !abas->isTabVisible(i) || abas->isHidden()) return false;
  abas->setCurrentIndex(i);
  return true;
}

bool cpp_paginasNaFrente(QWidget* w)
{
  QTabWidget* abas = nullptr;
  for (QWidget* p = cpp_paginaDe(w, &abas); p; p = cpp_paginaDe(abas->parentWidget(), &abas))
    if (abas->currentWidget() != p) return false;
  return true;
}

// Shown as far as its own flags go: every ancestor up to the window not
// hidden, tab pages aside (bringing them to the front decides those).
bool cpp_visivel(QWidget* w)
{
  for (QWidget* p = w; p && !p->isWindow(); p = p->parentWidget()) {
    auto* pilha = qobject_cast<QStackedWidget*>(p->parentWidget());
    const bool ehPagina = pilha && qobject_cast<QTabWidget*>(pilha->parentWidget());
    if (!ehPagina && p->isHidden()) return false;
  }
  return true;
}

} // namespace

TClassPesquisaParametro::TClassPesquisaParametro(QWidget* janela) : m_janela(janela) {}

void TClassPesquisaParametro::PesquisarProximo(const QString& texto) { pesquisar(texto, +1); }
void TClassPesquisaParametro::PesquisarAnterior(const QString& texto) { pesquisar(texto, -1); }

QString TClassPesquisaParametro::FPadrao(const QString& texto)
{
  QString t = texto.trimmed();
  t.replace(QLatin1Char(' '), QStringLiteral(")(.*)("));
  return QStringLiteral("(?i)(") + t + QStringLiteral(")(?-i)");
}

void TClassPesquisaParametro::PDimensionaCampo(QLineEdit* campo)
{
  // As the field measures itself: its text, the margins around the text and
  // the cursor, then the frame the style draws.
  const QFontMetrics fm(campo->font());
  const QMargins margens = campo->textMargins();
  const QSize texto(fm.horizontalAdvance(QString::fromUtf8(cpp_textoInicial)) + 2 * 2 + 1 + margens.left() + margens.right(),
                    fm.height());
  QStyleOptionFrame opcao;
  opcao.initFrom(campo);
  opcao.lineWidth = campo->hasFrame() ? campo->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opcao, campo) : 0;
  opcao.state |= QStyle::State_Sunken;
  campo->setMinimumWidth(campo->style()->sizeFromContents(QStyle::CT_LineEdit, &opcao, texto, campo).width());
}

bool TClassPesquisaParametro::FTrazPaginasFrente(QWidget* componente)
{
  QTabWidget* abas1 = nullptr;
  QWidget* pagina1 = cpp_paginaDe(componente, &abas1);
  if (!pagina1) return true;
  if (!cpp_ativa(abas1, pagina1)) return false;
  // The tab widget lies on an outer page, directly or on a panel of it.
  QTabWidget* abas2 = nullptr;
  QWidget* pagina2 = cpp_paginaDireta(abas1, &abas2);
  if (!pagina2 && abas1->parentWidget()) pagina2 = cpp_paginaDireta(abas1->parentWidget(), &abas2);
  if (!pagina2) return true;
  if (!cpp_ativa(abas2, pagina2)) return false;
  // A third level only when the outer tab widget lies directly on a page.
  QTabWidget* abas3 = nullptr;
  QWidget* pagina3 = cpp_paginaDireta(abas2, &abas3);
  if (!pagina3) return true;
  return cpp_ativa(abas3, pagina3);
}

void TClassPesquisaParametro::limparDestaque(QWidget* w)
{
  QFont f = w->font();
  const bool negrito = f.bold();
  f.setUnderline(false);
  f.setItalic(false);
  f.setStrikeOut(false);
  f.setBold(negrito);
  w->setFont(f); // an explicit font: no longer the parent's
}

bool TClassPesquisaParametro::tentar(QWidget* w, const QRegularExpression& padrao)
{
  const QString legenda = cpp_legenda(w);
  if (legenda.isNull() || !padrao.match(legenda).hasMatch()) return false;
  if (!w->isEnabled() || !cpp_visivel(w)) return false;
  bool achou;
  if (qobject_cast<QLabel*>(w) || w->focusPolicy() == Qt::NoFocus) {
    achou = FTrazPaginasFrente(w);
  } else if (cpp_paginasNaFrente(w)) {
    w->setFocus(Qt::OtherFocusReason);
    achou = true;
  } else {
    achou = FTrazPaginasFrente(w);
  }
  if (achou) {
    QFont f = w->font();
    f.setUnderline(true);
    f.setItalic(false);
    f.setStrikeOut(false);
    w->setFont(f);
  }
  return achou;
}

void TClassPesquisaParametro::pesquisar(const QString& texto, int direcao)
{
  if (!m_janela) return;
  if (texto.trimmed().isEmpty() || texto == QString::fromUtf8(cpp_textoInicial)) {
    TMessageUtil::FInformacao(QStringLiteral("Favor informar o nome da configuração para pesquisa."));
    return;
  }
  const QRegularExpression padrao(FPadrao(texto));
  if (!padrao.isValid()) {
    // Refused before any search: the position and the highlights stay.
    TMessageUtil::FAlerta(QStringLiteral("O texto informado não é uma expressão de pesquisa válida:\r") +
                          padrao.errorString());
    return;
  }
  const QList<QWidget*> lista = cpp_componentes(m_janela);
  const int total = int(lista.size());
  if (direcao > 0) {
    if (m_posicao < 0 || m_posicao >= total) m_posicao = 0;
  } else if (m_posicao >= total) {
    m_posicao = total - 1;
  }
  for (QWidget* w : lista)
    if (!cpp_legenda(w).isNull() || qobject_cast<QLineEdit*>(w)) limparDestaque(w);
  while (m_posicao >= 0 && m_posicao < total) {
    QWidget* w = lista[m_posicao];
    m_posicao += direcao;
    if (tentar(w, padrao)) return;
  }
  TMessageUtil::FInformacao(
      QStringLiteral("A pesquisa foi concluída. Não foi encontrado mais nenhum parâmetro."));
  m_posicao = total;
}
