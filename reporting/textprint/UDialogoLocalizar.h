#pragma once
// The find dialog of the preview: a text and "Próximo"; each search starts
// after the current selection of the preview's text view.
#include <QDialog>
#include <functional>
#include <memory>

namespace Ui { class TDialogoLocalizar; }

class TDialogoLocalizar : public QDialog {
  Q_OBJECT
public:
  explicit TDialogoLocalizar(QWidget* pai, std::function<void(const QString&)> localizar);
  ~TDialogoLocalizar() override;

private:
  std::unique_ptr<Ui::TDialogoLocalizar> ui;
  std::function<void(const QString&)> m_localizar;
};
