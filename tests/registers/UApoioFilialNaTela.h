#pragma once
// The branch register as its user gets it ready before opening one of its
// dialogs: a branch put in alteration by its typed code, and the pages that
// hold a control brought forward with clicks on their tabs.
#include "UCliqueUsuario.h"
#include "core/controles/UExecutorModal.h"
#include <QDialog>
#include <gtest/gtest.h>
#include <QApplication>
#include <QLineEdit>
#include <QList>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <utility>

namespace filialnatela {

inline void processa()
{
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

// "&Alteração", the code typed and the key field left with Enter.
inline void altera(QWidget* filiais, const QString& codigo)
{
  teste::clica(filiais, QStringLiteral("BtAlt"));
  auto* campo = filiais->findChild<QLineEdit*>(QStringLiteral("CodEmpresa"));
  if (!campo) return;
  campo->setFocus();
  QTest::keyClicks(campo, codigo);
  QTest::keyClick(campo, Qt::Key_Return);
  processa();
}

// Every tab page between the window and the control, outermost first.
inline void trazPaginasDe(QWidget* janela, QWidget* controle)
{
  QList<std::pair<QTabWidget*, QWidget*>> paginas;
  for (QWidget* w = controle; w && w != janela; w = w->parentWidget())
    if (auto* abas = qobject_cast<QTabWidget*>(w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr))
      if (abas->indexOf(w) >= 0) paginas.prepend({abas, w});
  for (const auto& [abas, pagina] : paginas) {
    QTest::mouseClick(abas->tabBar(), Qt::LeftButton, {}, abas->tabBar()->tabRect(abas->indexOf(pagina)).center());
    processa();
  }
}

// The dialog of kind T that the branch register opens modally, shown and
// handed to `corpo`, which drives it and closes it; each opening is counted.
template <typename T, typename F> void aoAbrir(int& aberturas, F corpo)
{
  TExecutorModal::setExecutor([&aberturas, corpo](QDialog* d) {
    ++aberturas;
    auto* j = qobject_cast<T*>(d);
    EXPECT_TRUE(j);
    if (!j) return int(QDialog::Rejected);
    j->show();
    j->activateWindow();
    QApplication::setActiveWindow(j);
    processa();
    corpo(j);
    return int(QDialog::Rejected);
  });
}

}  // namespace filialnatela
