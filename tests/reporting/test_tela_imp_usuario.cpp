// "Você Deseja?" and "Configurar Impressão" as a user meets them, driven with
// mouse clicks: every text fits its control at the font in use, the settings
// window names the report it configures, a report without any settings
// starts from values that OK accepts, and a report without a single line
// still shows its (empty) preview.
#include "UApoioRelatorios.h"
#include "UMotorTeste.h"
#include "reporting/textprint/UPrintFast.h"
#include "reporting/textprint/UTelaImp.h"
#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Answers queued in modais with depois run while ShowModal is still blocking, so a test registers
// them first and checks afterwards what they stored in its local variables.
class TelaImpUsuario : public TesteImpressao {
protected:
  template <typename T> static T* controleUsuario(QWidget* janela, const char* nome)
  {
    // The check is non-fatal because ASSERT macros need a void function. A wrong name is reported
    // here and the null pointer still goes back to the caller.
    T* w = janela->findChild<T*>(QLatin1String(nome));
    EXPECT_NE(w, nullptr) << nome;
    return w;
  }
  // A report window of the main window's MDI area, the current one.
  void abreJanelaRelatorio()
  {
    // The main window owns the MDI area and, through it, the report widget, so resetting principal
    // destroys all three.
    principal = std::make_unique<QMainWindow>();
    auto* area = new QMdiArea(principal.get());
    principal->setCentralWidget(area);
    auto* relatorio = new QWidget();
    relatorio->setObjectName(QStringLiteral("FRelUsuario"));
    relatorio->setWindowTitle(QStringLiteral("Relatório de Contas a Pagar"));
    area->addSubWindow(relatorio)->show();
    principal->show();
    principal->activateWindow();
    area->setActiveSubWindow(area->subWindowList().first());
    teste::processarEventos();
  }
  // What of its text a control does not show: empty when everything fits.
  static QString textoCortado(QWidget* w)
  {
    QString texto;
    QSize precisa = w->sizeHint();
    if (auto* l = qobject_cast<QLabel*>(w)) {
      texto = l->text();
      // A wrapped label is measured at the width it already has, so only its height can fail: text
      // needing 45 pixels in a label 30 high is reported.
      if (l->wordWrap()) precisa = QSize(w->width(), l->heightForWidth(w->width()));
    } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
      texto = b->text();
    } else {
      // Edits, spin boxes and group box titles are not measured; they count as fitting.
      return {};
    }
    // An exact fit passes: a hint of 80x25 fits a control of 80x25 but not one of 80x24.
    if (texto.isEmpty() || (precisa.width() <= w->width() && precisa.height() <= w->height())) return {};
    return QStringLiteral("%1 \"%2\": precisa %3x%4, tem %5x%6")
      .arg(w->objectName(), texto)
      .arg(precisa.width())
      .arg(precisa.height())
      .arg(w->width())
      .arg(w->height());
  }
  std::unique_ptr<QMainWindow> principal;
  teste::TModaisRoteiro modais;
};

TEST_F(TelaImpUsuario, TextosCabemNosControles)
{
  QStringList cortados;
  QStringList sobrepostos;
  modais.depois([&](QDialog* d) -> int {
    // The click comes before the widgets are collected, since only those visible at that moment
    // are checked.
    QTest::mouseClick(controleUsuario<QPushButton>(d, "BtArqPag"), Qt::LeftButton);
    teste::processarEventos();
    const QRect area = d->rect();
    QList<QWidget*> visiveis;
    for (QWidget* w : d->findChildren<QWidget*>())
      if (w->isVisible()) visiveis << w;
    for (QWidget* w : visiveis) {
      const QString c = textoCortado(w);
      if (!c.isEmpty()) cortados << c;
      // A widget's position is relative to its parent, so it is mapped to the dialog first: a
      // button at (10, 20) in a group at (100, 50) lies at (110, 70).
      if (!area.contains(QRect(w->mapTo(d, QPoint(0, 0)), w->size()))) cortados << w->objectName() + " fora da janela";
    }
    // Controls of one group do not lie over each other (the page help over the field).
    for (QGroupBox* g : d->findChildren<QGroupBox*>()) {
      // Only direct children are compared: they share one coordinate system, while a nested
      // container would always overlap its own contents. Starting j at i + 1 tests each pair once,
      // and controls that merely touch do not intersect.
      const QList<QWidget*> filhos = g->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
      for (int i = 0; i < filhos.size(); ++i)
        for (int j = i + 1; j < filhos.size(); ++j)
          if (filhos[i]->isVisible() && filhos[j]->isVisible() && filhos[i]->geometry().intersects(filhos[j]->geometry()))
            sobrepostos << filhos[i]->objectName() + " x " + filhos[j]->objectName();
    }
    return QDialog::Rejected;
  });
  TTelaImp::instancia()->setChave(QStringLiteral("FRelUsuario"));
  TTelaImp::instancia()->ShowModal();
  EXPECT_TRUE(cortados.isEmpty()) << cortados.join('\n').toStdString();
  EXPECT_TRUE(sobrepostos.isEmpty()) << sobrepostos.join('\n').toStdString();
}

TEST_F(TelaImpUsuario, ConfigurarSemConfiguracaoMostraORelatorioEAceitaOK)
{
  abreJanelaRelatorio();
  QString titulo;
  // Stays -1 if the settings window never opens, so the expectation of 60 fails instead of passing
  // unnoticed.
  int linhas = -1;
  QStringList caixasDoOK;
  bool fechouComOK = false;
  // Answers are queued in the order the windows open: this click opens the settings window, which
  // the second answer handles.
  modais.depois([&](QDialog* d) -> int {
    QTest::mouseClick(controleUsuario<QPushButton>(d, "BtConfigurar"), Qt::LeftButton);
    return QDialog::Rejected;
  });
  modais.depois([&](QDialog* configuracao) -> int {
    titulo = controleUsuario<QLabel>(configuracao, "Panel1")->text();
    linhas = controleUsuario<QSpinBox>(configuracao, "Linhas")->value();
    const int antes = int(mensagens->caixas().size());
    QTest::mouseClick(controleUsuario<QPushButton>(configuracao, "BtOK"), Qt::LeftButton);
    // Copies only the boxes raised by the OK click: with 2 before and 3 after, just index 2.
    for (int i = antes; i < mensagens->caixas().size(); ++i) caixasDoOK << mensagens->caixas()[i].texto;
    // Both conditions matter: a refused OK leaves the window visible, and a window closed another
    // way does not give Accepted.
    fechouComOK = !configuracao->isVisible() && configuracao->result() == QDialog::Accepted;
    return configuracao->result();
  });
  TTelaImp::instancia()->ShowModal();
  EXPECT_EQ(titulo, QStringLiteral("Opcões de Impressão para o : Relatório de Contas a Pagar"));
  EXPECT_EQ(linhas, 60) << "as linhas com que o relatório sai sem configuração";
  EXPECT_TRUE(caixasDoOK.isEmpty()) << caixasDoOK.join('\n').toStdString();
  EXPECT_TRUE(fechouComOK);
}

class RelatorioSemLinhas : public TesteMotor {
protected:
  teste::TModaisRoteiro modaisSemLinhas;
};

// A new recorded window title proves that the preview opened, and an unchanged message count
// proves that no warning box appeared. The one-line case is the reference for the empty one, where
// EndDoc directly follows BeginDoc.
TEST_F(RelatorioSemLinhas, MostraAVisualizacaoMesmoVazia)
{
  struct Caso {
    const char* nome;
    int linhas;
  };
  for (const Caso& caso : {Caso{"tabela vazia", 0}, Caso{"uma linha", 1}}) {
    // Both counters accumulate over the cases, so they are read again each time; otherwise the
    // first case's preview would satisfy the second.
    const int caixasAntes = int(mensagens->caixas().size());
    const int janelasAntes = int(modaisSemLinhas.titulos().size());
    TPrintFast m;
    m.SetPreview(true);
    m.PageHeader = false;
    m.PrinterPort = arquivo(QStringLiteral("porta.prn"));
    ASSERT_TRUE(m.BeginDoc()) << caso.nome;
    for (int i = 1; i <= caso.linhas; ++i) m.PrintText({}, QStringLiteral("linha %1").arg(i), 0, true);
    m.EndDoc();
    EXPECT_GT(modaisSemLinhas.titulos().size(), janelasAntes) << caso.nome;
    EXPECT_EQ(mensagens->caixas().size(), caixasAntes) << caso.nome;
  }
}

} // namespace
