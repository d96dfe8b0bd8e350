// Where a register window appears in the main window, and which training-video
// addresses its video button hands to the desktop.
#include "UApoioCadastros.h"
#include "registers/cotacoes/UCadVlMoe.h"
#include "registers/cotacoes/UFFiltroMoeda.h"
#include "registers/master/UCadTipFor.h"
#include "registers/parametros/UFCdPaGe.h"
#include "registers/parametros/UFCdPara.h"
#include "core/bd/UFuncoesBD.h"
#include <QAbstractButton>
#include <QDesktopServices>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QToolBar>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

namespace {

// The placement tests build a main window and measure frames inside its MDI area. The video test
// opens its window without one, so montaPrincipal is called by the tests and not by SetUp.
class PosicaoEVideo : public TesteCadastro {
protected:
  // A main window laid out as the program's: menu bar, the toolbar ToolBar1 on
  // top, the MDI area and the bottom panel Panel1 under it.
  void montaPrincipal()
  {
    principal = std::make_unique<QMainWindow>();
    principal->menuBar()->addMenu("C&adastros");
    auto* barra = new QToolBar(principal.get());
    barra->setObjectName("ToolBar1");
    barra->setMovable(false);
    // The bars have different heights, 56 above and 31 below, and the menu bar adds to the top.
    // The centre of the MDI area is thus more than 12 pixels below that of the main window, well
    // beyond the tolerance of the checks.
    barra->setFixedHeight(56);
    barra->addAction("Pagar");
    principal->addToolBar(Qt::TopToolBarArea, barra);
    auto* centro = new QWidget(principal.get());
    auto* coluna = new QVBoxLayout(centro);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(0);
    area = new QMdiArea(centro);
    area->setFrameShape(QFrame::NoFrame);
    coluna->addWidget(area, 1);
    auto* rodape = new QWidget(centro);
    rodape->setObjectName("Panel1");
    rodape->setFixedHeight(31);
    coluna->addWidget(rodape);
    principal->setCentralWidget(centro);
    principal->resize(1280, 860);
    // The layout gives the MDI area its real size only once the window is shown and its events are
    // handled. A register opened earlier would be centred in an area of another size.
    principal->show();
    processa();
  }
  // The window opened as the main window's menu opens it.
  QMdiSubWindow* abreNaArea(QWidget* j)
  {
    QMdiSubWindow* sub = area->addSubWindow(j);
    sub->show();
    processa();
    return sub;
  }
  // How far the frame's centre is from the MDI area's centre, per axis.
  QPoint desvio(const QMdiSubWindow* sub) const
  {
    // A subwindow's geometry is relative to the area's viewport, so both centres are in the same
    // coordinates. Positive values mean too far right or too low.
    return sub->geometry().center() - area->viewport()->rect().center();
  }
  void TearDown() override
  {
    principal.reset();  // takes the windows along
    TesteCadastro::TearDown();
  }
  std::unique_ptr<QMainWindow> principal;
  // Belongs to the main window through its central widget, so it must not be used after principal
  // is reset.
  QMdiArea* area = nullptr;
};

TEST_F(PosicaoEVideo, JanelasDeCadastroCentradasEntreABarraEORodape)
{
  executar("INSERT INTO IDENMOE (CODMOEDA, DESCRICAO, SIMBOLO, MASCARA, MULTDIV) VALUES ('02', 'DOLAR', 'US$', 'X', 'M')");
  montaPrincipal();
  auto* cotacoes = new TCadVlMoe();
  QMdiSubWindow* sub = abreNaArea(cotacoes);
  // The halvings truncate: at most a pixel or two from the exact centre.
  EXPECT_LE(std::abs(desvio(sub).x()), 1) << sub->geometry().x() << "," << sub->geometry().y();
  EXPECT_LE(std::abs(desvio(sub).y()), 2) << sub->geometry().x() << "," << sub->geometry().y();
  // Zero or less would put the title bar against or above the top edge of the area.
  EXPECT_GT(sub->geometry().y(), 0);

  // The quotation list's filter window is placed the same way.
  cotacoes->findChild<QPushButton*>("BtLista")->click();
  processa();
  ASSERT_NE(cotacoes->filtro(), nullptr);
  // Inside an MDI area the window's parent is its frame, and the frame is what gets placed. A null
  // result here would mean the filter was opened outside the area.
  auto* moldura = qobject_cast<QMdiSubWindow*>(cotacoes->filtro()->parentWidget());
  ASSERT_NE(moldura, nullptr);
  EXPECT_LE(std::abs(desvio(moldura).x()), 1);
  EXPECT_LE(std::abs(desvio(moldura).y()), 2);

  // Another register, of another size, too.
  QMdiSubWindow* tipos = abreNaArea(new TCadTipFor());
  // If the sizes were equal, one fixed position could satisfy both checks; different sizes show
  // that the position is computed from the size.
  EXPECT_NE(tipos->size(), sub->size());
  EXPECT_LE(std::abs(desvio(tipos).x()), 1);
  EXPECT_LE(std::abs(desvio(tipos).y()), 2);
}

TEST_F(PosicaoEVideo, ParametrosGeraisCentradosEntreABarraEORodape)
{
  // Each parameter table gets one row if it is empty, before the windows that edit them are
  // created.
  for (const char* t : {"PARACAD", "PARATLM", "PARAFAT", "PARACTB", "PARANF"})
    if (contagem(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(t))) == 0)
      executar(QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(QLatin1String(t)));
  montaPrincipal();
  // Both parameter windows, each of its own size.
  const std::function<QWidget*()> janelas[] = {[] { return new TFCdPaGe(); }, [] { return new TFCdPara(); }};
  for (const auto& cria : janelas) {
    QMdiSubWindow* sub = abreNaArea(cria());
    SCOPED_TRACE(sub->widget()->objectName().toStdString());
    EXPECT_LE(std::abs(desvio(sub).x()), 1) << sub->geometry().x() << "," << sub->geometry().y();
    EXPECT_LE(std::abs(desvio(sub).y()), 2) << sub->geometry().x() << "," << sub->geometry().y();
    // Closed before the next turn, so each window is placed in an area without the previous one.
    sub->close();
    processa();
  }
}

TEST_F(PosicaoEVideo, VideoSoAbreEnderecosWeb)
{
  if (!TFuncoesBD::FExisteTabela(conexao(), "VIDEOS_TREINAMENTO"))
    executar("create table VIDEOS_TREINAMENTO (NOME_FORM VARCHAR(50), URL_VIDEO VARCHAR(250))");
  abre<TCadTipFor>([] { return FJanelaUnica<TCadTipFor>(); });
  TReceptorUrl receptor;
  const QStringList esquemas = {"http", "https", "file", "javascript", "ftp"};
  // The handlers divert QDesktopServices::openUrl to the receiver, so nothing reaches the desktop.
  // The refused schemes are registered too: an address let through by mistake would be recorded
  // and fail the check.
  for (const QString& e : esquemas) QDesktopServices::setUrlHandler(e, &receptor, "abrir");
  struct Caso {
    const char* endereco;
    bool abre;
  } casos[] = {
    {"https://videos.exemplo/tipfor", true},
    {"  http://videos.exemplo/tipfor?v=2  ", true},
    {"file:///etc/passwd", false},
    {"javascript:alert(1)", false},
    {"ftp://videos.exemplo/tipfor", false},
    {"http://", false},
  };
  auto* botao = janela->findChild<QAbstractButton*>("btnVideoTrei");
  ASSERT_TRUE(botao);
  for (const Caso& c : casos) {
    // The table holds one row for the window at a time, so the click can find no address but the
    // current case's.
    executar("delete from VIDEOS_TREINAMENTO");
    executar(QStringLiteral("insert into VIDEOS_TREINAMENTO (NOME_FORM, URL_VIDEO) values ('TIPFOR', '%1')")
               .arg(QString::fromLatin1(c.endereco)));
    receptor.abertas.clear();
    novasMensagens();
    botao->click();
    // Both the address opened and the one quoted in the refusal are expected without the
    // surrounding blanks.
    const QString endereco = QString::fromLatin1(c.endereco).trimmed();
    if (c.abre) {
      EXPECT_EQ(receptor.abertas, QList<QUrl>{QUrl(endereco)}) << c.endereco;
      EXPECT_TRUE(novasMensagens().isEmpty()) << c.endereco;
    } else {
      EXPECT_TRUE(receptor.abertas.isEmpty()) << c.endereco;
      EXPECT_EQ(novasMensagens(), QStringList{"Ocorreu um erro ao tentar abrir a URL do vídeo\rO endereço \"" + endereco +
                                              "\" não pôde ser aberto: apenas endereços http ou https são aceitos."})
        << c.endereco;
    }
  }
  // The handlers are registered for the whole process, while the receiver lives on this test's
  // stack; they must be removed before it goes away.
  for (const QString& e : esquemas) QDesktopServices::unsetUrlHandler(e);
}

} // namespace
