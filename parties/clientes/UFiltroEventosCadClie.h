#pragma once
// Forwards the events of some controls of the customer register to a
// function of the window (installed as their event filter).
#include <QObject>
#include <functional>

class TFiltroEventosCadClie : public QObject {
public:
  TFiltroEventosCadClie(QObject* pai, std::function<bool(QObject*, QEvent*)> filtro)
      : QObject(pai), m_filtro(std::move(filtro))
  {
  }
  bool eventFilter(QObject* alvo, QEvent* evento) override { return m_filtro(alvo, evento); }

private:
  std::function<bool(QObject*, QEvent*)> m_filtro;
};

#include <QKeyEvent>
#include <QStyledItemDelegate>

// The cells of a grid of the register: Enter in a cell being edited keeps
// what was typed, closes the editor and goes on as Enter on the grid does.
class TDelegadoEnterCadClie : public QStyledItemDelegate {
public:
  TDelegadoEnterCadClie(QObject* pai, std::function<void()> enter)
      : QStyledItemDelegate(pai), m_enter(std::move(enter))
  {
  }

protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override
  {
    if (evento->type() == QEvent::KeyPress) {
      const int tecla = static_cast<QKeyEvent*>(evento)->key();
      if (auto* editor = qobject_cast<QWidget*>(objeto); editor && (tecla == Qt::Key_Return || tecla == Qt::Key_Enter)) {
        emit commitData(editor);
        emit closeEditor(editor, QAbstractItemDelegate::NoHint);
        m_enter();
        return true;
      }
    }
    return QStyledItemDelegate::eventFilter(objeto, evento);
  }

private:
  std::function<void()> m_enter;
};
