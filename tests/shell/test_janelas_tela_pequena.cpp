// Every window the main menu can open, opened as the menu opens it on a
// 1366x768 screen at the platform's default font, looked at widget by widget:
// nothing the user should read is cut, nothing lies outside its parent, no
// layout is squeezed, the window's frame fits the working area (or the form
// scrolls inside it) and it shows the program's icon.
#include "UApoioShell.h"
#include "UVerificaLayout.h"
#include "core/controles/UCatalogoJanelas.h"
#include "core/controles/UExecutorModal.h"
#include "core/sessao/USessao.h"
#include "parties/URegistroJanelasParties.h"
#include "payables/URegistroJanelasPayables.h"
#include "registers/URegistroJanelasCadastros.h"
#include "reporting/reporttool/URegistroJanelasRelatorios.h"
#include "schema/steps/ULinhasIniciais.h"
#include "shell/login/UTelaSenha.h"
#include "core/controles/UIconePrograma.h"
#include "shell/principal/UJanelasPrincipal.h"
#include "shell/principal/UMenuPrin.h"
#include "shell/utilitarios/URegistroJanelasUtilitarios.h"
#include <gtest/gtest.h>
#include <QApplication>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

namespace {

const QSize kTelaPequena(1366, 768);

void processa()
{
  for (int i = 0; i < 4; ++i) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::processEvents();
  }
}

QMdiSubWindow* moldura(QWidget* j)
{
  QWidget* m = j;
  while (m && !qobject_cast<QMdiSubWindow*>(m)) m = m->parentWidget();
  return qobject_cast<QMdiSubWindow*>(m);
}

class JanelasTelaPequena : public TesteShell {
protected:
  void SetUp() override
  {
    TesteShell::SetUp();
    PSemeiaLinhasIniciais(conexao());
    TSessao::get()->setModulo(QStringLiteral("PAG"));
    PInstalaIconePrograma();
    PRegistraJanelasPrincipal();
    PRegistraJanelasCadastros();
    PRegistraJanelasParties();
    PRegistraJanelasPayables();
    PRegistraJanelasUtilitarios();
    PRegistraJanelasRelatorios();
    // Login answered as ADMIN types it; any other modal window is looked at
    // like the windows, then closed.
    aoExibirDialogo([this](QDialog* d) {
      if (auto* tela = qobject_cast<TTelaSenha*>(d)) {
        tela->show();
        tela->Timer1Timer();
        tela->Usuario()->setText(QStringLiteral("ADMIN"));
        tela->Senha()->setText(QStringLiteral("TESTE"));
        tela->CodEmpresa()->setText(QStringLiteral("01"));
        tela->BtOkClick();
        return tela->result();
      }
      m_dialogos << QStringLiteral("%1 \"%2\"").arg(QString::fromLatin1(d->metaObject()->className()), d->windowTitle());
      d->show();
      processa();
      if (d->windowIcon().cacheKey() != QApplication::windowIcon().cacheKey())
        m_semIcone << d->windowTitle();
      if (d->isVisible()) d->done(QDialog::Rejected);
      return d->result();
    });
    menu()->show();
    processa();
    const QSize borda = menu()->frameGeometry().size() - menu()->size();
    menu()->resize(kTelaPequena - borda);
    processa();
  }

  // With ORV_FOTOS_JANELAS set, each window is saved there as it was looked at.
  void fotografa(QWidget* j, const QString& nome)
  {
    const QString pasta = qEnvironmentVariable("ORV_FOTOS_JANELAS");
    if (pasta.isEmpty()) return;
    QWidget* m = moldura(j);
    (m ? m : j)->grab().save(pasta + QLatin1Char('/') + nome + QStringLiteral(".png"));
  }

  QStringList m_dialogos;
  QStringList m_semIcone;
};

} // namespace

TEST_F(JanelasTelaPequena, CadaJanelaDoCatalogoCabeInteiraNaTela)
{
  ASSERT_TRUE(TSessao::get()->existeFilialLogada()) << "o login não foi feito";
  QMdiArea* area = menu()->AreaMdi();
  const QSize util = area->viewport()->size();
  ASSERT_LT(util.height(), kTelaPequena.height());
  QStringList problemas;
  int abertas = 0;
  QStringList fechadas;
  const QStringList chaves = TCatalogoJanelas::chaves();
  for (const QString& chave : chaves) {
    m_dialogos.clear();
    QPointer<QWidget> j = menu()->PAbreJanela(chave);
    processa();
    if (!j) {
      fechadas << chave + QLatin1Char(' ') + m_dialogos.join(QLatin1Char(','));
      continue; // opened and closed itself (a refusal on opening)
    }
    ++abertas;
    const QString nome = QStringLiteral("%1 [%2]").arg(j->windowTitle(), chave);
    QMdiSubWindow* sub = moldura(j);
    if (!sub) {
      problemas << QStringLiteral("%1: não abriu como janela filha").arg(nome);
    } else {
      const QRect onde = sub->geometry();
      if (!QRect(QPoint(0, 0), util).contains(onde))
        problemas << QStringLiteral("%1: moldura %2x%3 em %4,%5 fora da área %6x%7")
                         .arg(nome)
                         .arg(onde.width())
                         .arg(onde.height())
                         .arg(onde.x())
                         .arg(onde.y())
                         .arg(util.width())
                         .arg(util.height());
      // The frame that scrolls a large window scrolls only the way the
      // window is larger than the area.
      if (auto* rolagem = qobject_cast<QScrollArea*>(sub->widget())) {
        const QSize minimo = j->minimumSizeHint().expandedTo(j->minimumSize());
        const QSize visivel = rolagem->maximumViewportSize();
        if (rolagem->horizontalScrollBar()->isVisible() && minimo.width() <= visivel.width())
          problemas << QStringLiteral("%1: rola para o lado sem precisar (mínimo %2, área %3)").arg(nome).arg(minimo.width()).arg(visivel.width());
        if (rolagem->verticalScrollBar()->isVisible() && minimo.height() <= visivel.height())
          problemas << QStringLiteral("%1: rola para baixo sem precisar (mínimo %2, área %3)").arg(nome).arg(minimo.height()).arg(visivel.height());
      }
      if (sub->windowIcon().cacheKey() != QApplication::windowIcon().cacheKey())
        problemas << QStringLiteral("%1: sem o ícone do programa").arg(nome);
    }
    fotografa(j, chave);
    for (const QString& p : teste::problemasDeLayout(j)) problemas << QStringLiteral("[%1] %2").arg(chave, p);
    // Inclusão enables and shows the fields and puts the focus on the first.
    if (auto* inc = j->findChild<QPushButton*>(QStringLiteral("BtInc")); inc && inc->isVisibleTo(j) && inc->isEnabled()) {
      inc->click();
      processa();
      if (j) {
        fotografa(j, chave + QStringLiteral("-inclusao"));
        for (const QString& p : teste::problemasDeLayout(j)) problemas << QStringLiteral("[%1 Inclusão] %2").arg(chave, p);
        for (const QString& p : teste::problemaDoFoco(j)) problemas << QStringLiteral("[%1 Inclusão] %2").arg(chave, p);
        if (auto* canc = j->findChild<QPushButton*>(QStringLiteral("BtCancelar")); canc && canc->isEnabled()) {
          // "Deseja realmente abortar esta operação?" and the like: yes.
          roteiro = TRoteiroMensagens::instalar();
          for (int i = 0; i < 3; ++i) roteiro->responder(true);
          canc->click();
          processa();
        }
      }
    }
    if (!j) continue;
    // A window closed in the middle of an inclusion asks whether to give it up: yes.
    roteiro = TRoteiroMensagens::instalar();
    for (int i = 0; i < 3; ++i) roteiro->responder(true);
    sub = moldura(j);
    if (sub) sub->close();
    else if (j) j->close();
    processa();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    roteiro = TRoteiroMensagens::instalar();
  }
  EXPECT_GT(abertas, 60) << "fecharam-se ao abrir:\n" << fechadas.join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(problemas.isEmpty()) << problemas.size() << " problemas:\n" << problemas.join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(m_semIcone.isEmpty()) << m_semIcone.join(QStringLiteral(", ")).toStdString();
}
