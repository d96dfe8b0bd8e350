// The update window as a user meets it: the warning about other users counts
// only other programs' attachments, a database with nothing pending says so,
// and the boxes of a run can be answered while the main window is disabled.
#include "core/bd/UConexao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/mensagens/UMessageUtil.h"
#include "UEsquemaTeste.h"
#include "schema/UFrmAtualizaBD.h"
#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

class JanelaAtualizacaoUsuario : public EsquemaTeste {
protected:
  void SetUp() override
  {
    EsquemaTeste::SetUp();
    finalizou = 0;
    TFrmAtualizaBD::setAoFinalizarPrograma([this] { ++finalizou; });
  }
  void TearDown() override
  {
    delete janela.data();
    delete principal.data();
    TFrmAtualizaBD::setAoFinalizarPrograma([] {});
    EsquemaTeste::TearDown();
  }
  void abre()
  {
    janela = new TFrmAtualizaBD();
    janela->show();
    QCoreApplication::processEvents();
  }
  void clicaAtualizar() { QTest::mouseClick(janela->findChild<QPushButton*>("BtOk"), Qt::LeftButton); }
  QLabel* aviso() const { return janela->findChild<QLabel*>("LabelMensagem"); }

  QPointer<TFrmAtualizaBD> janela;
  QPointer<QMainWindow> principal;
  int finalizou = 0;
};

TEST_F(JanelaAtualizacaoUsuario, ConexoesDoProprioProgramaNaoSaoOutrosUsuarios)
{
  // Two named connections of this program on the database besides the one the window reads with.
  TConexaoBanco* compartilhada = TConexao::get()->getConexao();
  compartilhada->conectar();
  TConsulta q(conexao());
  q.setSQL("SELECT COUNT(*) FROM MON$ATTACHMENTS WHERE MON$SYSTEM_FLAG = 0");
  q.Open();
  ASSERT_GE(q.Fields(0).AsInteger(), 2) << "a conexão do teste e a compartilhada";
  q.Close();

  abre();
  EXPECT_FALSE(aviso()->isVisible()) << "só este programa está conectado";
  EXPECT_EQ(TFrmAtualizaBD::FContaOutrasConexoes(compartilhada, QCoreApplication::applicationPid()), 0);
  // The same attachments seen as another process's are counted.
  EXPECT_GE(TFrmAtualizaBD::FContaOutrasConexoes(compartilhada, -1), 1);
}

TEST_F(JanelaAtualizacaoUsuario, BaseJaAtualizadaDizQueNaoHaviaNadaAFazer)
{
  abre();
  clicaAtualizar();
  // A second run on the database the first one brought up to date.
  const int caixasAntes = int(roteiro->caixas().size());
  abre();
  clicaAtualizar();
  QStringList textos;
  for (int i = caixasAntes; i < roteiro->caixas().size(); ++i) textos << roteiro->caixas()[i].texto;
  ASSERT_FALSE(textos.isEmpty());
  EXPECT_EQ(textos.first(),
            "Fim das atualizações\r\rA base de dados já estava atualizada: nenhuma etapa de atualização pendente.");
  EXPECT_EQ(textos.last(), "O sistema será finalizado para que as alterações façam efeito.");
}

TEST_F(JanelaAtualizacaoUsuario, CaixasDaExecucaoPodemSerRespondidas)
{
  // The window inside the main window, as the menu opens it; real message boxes.
  principal = new QMainWindow();
  principal->setObjectName("MenuPrin");
  auto* area = new QMdiArea(principal);
  principal->setCentralWidget(area);
  janela = new TFrmAtualizaBD();
  area->addSubWindow(janela);
  auto* outra = new QWidget();
  area->addSubWindow(outra);
  principal->show();
  janela->show();
  principal->activateWindow();
  QCoreApplication::processEvents();
  TMessageUtil::setApresentador(std::make_shared<TApresentadorQt>());

  QStringList vistas;
  bool outraHabilitada = false;
  QTimer vigia;
  QObject::connect(&vigia, &QTimer::timeout, [&] {
    auto* caixa = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!caixa || !caixa->isVisible()) return;
    vistas << caixa->text() + (caixa->isEnabled() ? QString() : QStringLiteral(" [desabilitada]"));
    outraHabilitada = outraHabilitada || outra->isEnabled();
    caixa->done(0);
  });
  vigia.start(0);
  clicaAtualizar();
  vigia.stop();
  TMessageUtil::setApresentador(roteiro);

  ASSERT_FALSE(vistas.isEmpty()) << "a execução mostra o seu fim";
  EXPECT_TRUE(vistas.first().startsWith("Fim das atualizações")) << vistas.first().toStdString();
  for (const QString& v : vistas) EXPECT_FALSE(v.endsWith(" [desabilitada]")) << v.toStdString();
  EXPECT_FALSE(outraHabilitada) << "as outras janelas ficam fora de alcance durante a execução";
  EXPECT_TRUE(principal->isEnabled());
  EXPECT_TRUE(outra->isEnabled());
}

} // namespace
