#include "purchasing/fiscal/UCampoPisCofinsQt.h"
#include "core/controles/UNumEdit.h"
#include <QLineEdit>
#include <QStackedWidget>
#include <QTabWidget>

QString TCampoPisCofinsQt::texto() const { return m_edit ? m_edit->text() : QString(); }

void TCampoPisCofinsQt::setTexto(const QString& texto)
{
  if (m_edit) m_edit->setText(texto);
}

double TCampoPisCofinsQt::valor() const
{
  if (!m_edit) return 0;
  if (auto* n = qobject_cast<TNumEdit*>(m_edit.data())) return n->Value();
  return TNumEdit::FTextoParaNumero(m_edit->text());
}

void TCampoPisCofinsQt::setValor(double valor)
{
  if (!m_edit) return;
  if (auto* n = qobject_cast<TNumEdit*>(m_edit.data()))
    n->setValue(valor);
  else
    m_edit->setText(QString::number(valor));
}

bool TCampoPisCofinsQt::habilitado() const { return m_edit && m_edit->isEnabled(); }

void TCampoPisCofinsQt::foca(bool mostraPagina)
{
  if (!m_edit) return;
  if (mostraPagina) {
    // The page of a tab widget is a child of its stack; show the innermost
    // page that holds the edit, then the pages that hold that one.
    for (QWidget* w = m_edit; w; w = w->parentWidget()) {
      auto* pilha = qobject_cast<QStackedWidget*>(w->parentWidget());
      if (pilha && qobject_cast<QTabWidget*>(pilha->parentWidget())) pilha->setCurrentWidget(w);
    }
  }
  if (m_edit->isEnabled()) m_edit->setFocus();
}
