#include "purchasing/janelas/UControlesMateriais.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/sessao/UFiliais.h"
#include "core/sessao/USessao.h"
#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace materiais {

QString FFilialLogada()
{
  TSessao* s = TSessao::get();
  return s->existeFilialLogada() ? s->getFilialLogada()->GetCodempresa() : EmpresaAtual;
}

QLineEdit* FNovoEdit(QWidget* pai, const char* nome, int tamanho, bool somenteLeitura)
{
  auto* e = new QLineEdit(pai);
  e->setObjectName(QString::fromLatin1(nome));
  if (tamanho > 0) e->setMaxLength(tamanho);
  if (somenteLeitura) {
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
  }
  return e;
}

QComboBox* FNovaLista(QWidget* pai, const char* nome)
{
  auto* c = new QComboBox(pai);
  c->setObjectName(QString::fromLatin1(nome));
  return c;
}

QComboBox* FListaAbertaDaTecla(QObject* alvo, QEvent* evento, int tecla, std::initializer_list<QComboBox*> listas)
{
  if (evento->type() != QEvent::KeyPress && evento->type() != QEvent::ShortcutOverride) return nullptr;
  if (static_cast<QKeyEvent*>(evento)->key() != tecla) return nullptr;
  auto* w = qobject_cast<QWidget*>(alvo);
  for (QComboBox* lista : listas) {
    QAbstractItemView* v = lista->view();
    if (w && v && v->isVisible() && w->window() == v->window()) return lista;
  }
  return nullptr;
}

void PPreencheLista(QComboBox* lista, const TListaCodigos& itens)
{
  lista->blockSignals(true);
  lista->clear();
  for (const auto& i : itens) lista->addItem(i.second, i.first);
  lista->setCurrentIndex(-1);
  lista->blockSignals(false);
}

void PSelecionaNaLista(QComboBox* lista, const QString& chave)
{
  lista->blockSignals(true);
  lista->setCurrentIndex(chave.isEmpty() ? -1 : lista->findData(chave));
  lista->blockSignals(false);
}

QGroupBox* FNovaOrdem(QWidget* pai, const QString& titulo, QRadioButton*& alfabetica, QRadioButton*& numerica)
{
  auto* ordem = new QGroupBox(titulo, pai);
  ordem->setObjectName(QStringLiteral("Ordem"));
  alfabetica = new QRadioButton(QStringLiteral("&Alfabética"), ordem);
  alfabetica->setObjectName(QStringLiteral("OrdemAlfabetica"));
  numerica = new QRadioButton(QStringLiteral("&Numérica"), ordem);
  numerica->setObjectName(QStringLiteral("OrdemNumerica"));
  auto* l = new QHBoxLayout(ordem);
  l->addWidget(alfabetica);
  l->addWidget(numerica);
  alfabetica->setChecked(true);
  return ordem;
}

QGridLayout* FNovaGradeFiltros(QWidget* pai, std::initializer_list<TLinhaFiltro> linhas)
{
  auto* g = new QGridLayout;
  int r = 0;
  for (const TLinhaFiltro& l : linhas) {
    auto* rotulo = new QLabel(QString::fromUtf8(l.rotulo), pai);
    rotulo->setBuddy(l.codigo);
    g->addWidget(rotulo, r, 0);
    g->addWidget(l.codigo, r, 1);
    l.codigo->setMaximumWidth(80);
    if (l.mostra) g->addWidget(l.mostra, r, 2);
    ++r;
  }
  g->setColumnStretch(2, 1);
  return g;
}

} // namespace materiais
