// The update window as a user meets it: the warning about other users counts
// only other programs' attachments, a database with nothing pending ends with
// the same "Fim das atualizações", the boxes of a run can be answered while
// the main window is disabled, and its states along a user's steps.
#include "core/bd/UConexao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/mensagens/UMessageUtil.h"
#include "core/controles/UServicosJanelas.h"
#include "UCliqueUsuario.h"
#include "UEsquemaTeste.h"
#include "schema/UFrmAtualizaBD.h"
#include "schema/UArquivosComplementares.h"
#include "fiscal/deploy/UAtualizarNFe.h"
#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenuBar>
#include <QStatusBar>
#include <QTableView>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

// The main window as the update window meets it: a menu bar, the MDI area
// and the reopening of its shared datasets.
class TPrincipalAtualizacao : public QMainWindow {
  Q_OBJECT
public:
  int reaberturas = 0;
  Q_INVOKABLE void PReabreConjuntosAbertos() { ++reaberturas; }
};

namespace {

class JanelaAtualizacaoUsuario : public EsquemaTeste {
protected:
  void SetUp() override
  {
    EsquemaTeste::SetUp();
    finalizou = 0;
    PRegistraArquivosComplementares();
    TFrmAtualizaBD::setAoFinalizarPrograma([this] { ++finalizou; });
  }
  void TearDown() override
  {
    delete janela.data();
    delete principal.data();
    TFrmAtualizaBD::setAoFinalizarPrograma([] {});
    TArquivosComplementares::PLimpa();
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

TEST_F(JanelaAtualizacaoUsuario, BaseJaAtualizadaTerminaComOFimDasAtualizacoes)
{
  abre();
  clicaAtualizar();
  // A second run on the database the first one brought up to date.
  const int caixasAntes = int(roteiro->caixas().size());
  abre();
  clicaAtualizar();
  QStringList textos;
  for (int i = caixasAntes; i < roteiro->caixas().size(); ++i) textos << roteiro->caixas()[i].texto;
  EXPECT_EQ(textos, QStringList({"Fim das atualizações", "O sistema será finalizado para que as alterações façam efeito."}));
  EXPECT_EQ(roteiro->caixas()[caixasAntes].tipo, TTipoMensagem::Informacao);
  EXPECT_EQ(finalizou, 2);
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

// The window followed through a user's steps, inside the main window as its
// menu item opens it: idle, a question answered "&Não", the run (buttons and
// the main window out of reach, "&Sair" refused), the end with error rows, a
// second run, and "&Sair", which reopens the main window's datasets and ends
// the program.
TEST_F(JanelaAtualizacaoUsuario, EstadosPeloUsuario)
{
  QStringList avisos;
  TServicosJanelas::setAvisoExibicao([&](const QString& legenda) { avisos << legenda; });
  usaDicionario("<DicionarioDeDados><Tabelas><Tabela Nome=");
  auto* menu = new TPrincipalAtualizacao();
  principal = menu;
  menu->setObjectName("MenuPrin");
  menu->menuBar()->addMenu("&Utilitários")->addAction("A&tualiza Base de Dados");
  auto* area = new QMdiArea(menu);
  menu->setCentralWidget(area);
  janela = new TFrmAtualizaBD();
  area->addSubWindow(janela);
  menu->show();
  janela->show();
  QCoreApplication::processEvents();

  struct TEstado {
    bool atualizar;     // "&Atualizar" visible and enabled
    bool sair;          // "&Sair" visible and enabled
    bool grade;         // the error list visible
    bool chavePedido;   // the sales-order key button visible
    bool principal;     // the main window's menus within reach
    bool aberta;
    bool concluida;
    int linhas;         // error rows (-1: not looked at)
    int finalizou;
    int reaberturas;
    QString caixa;      // the last box shown
  };
  const auto estado = [&]() -> TEstado {
    const bool aberta = !janela.isNull() && janela->isVisible();
    const auto botao = [&](const char* nome) { return aberta && teste::podeClicar(janela->findChild<QPushButton*>(nome)); };
    return {botao("BtOk"),
            botao("BtCancelar"),
            aberta && janela->findChild<QTableView*>("dbgTransacao")->isVisible(),
            aberta && janela->findChild<QPushButton*>("BtChavePedido")->isVisible(),
            menu->menuBar()->isEnabled(),
            aberta,
            !janela.isNull() && janela->atualizacaoConcluida(),
            janela.isNull() ? -1 : janela->TabErro()->rowCount(),
            finalizou,
            menu->reaberturas,
            roteiro->ultimoTexto()};
  };
  TEstado durante{};
  const QString pergunta = "Atenção!\r\rExiste integração offline configurada nesta base de dados. \rÉ obrigatória a "
                           "atualização de todas as filiais/caixas com esta mesma versão do sistema.\r\rDeseja continuar?";
  const QString emExecucao = "O Processo de atualização está em execução e não poderá ser finalizado.";
  const QString fim = "O sistema será finalizado para que as alterações façam efeito.";
  struct TPasso {
    const char* descricao;
    std::function<void()> acao;
    const TEstado* medido; // null: the state after the step
    TEstado esperado;
  };
  const TPasso passos[] = {
    {"aberta", [] {}, nullptr, {true, true, true, false, true, true, false, 0, 0, 0, ""}},
    {"integração offline, respondida com Não",
     [&] {
       sql("UPDATE PARAWEB SET CODEMPRESALOCAL = '01'");
       roteiro->responder(false);
       teste::clica(janela, "BtOk");
     },
     nullptr, {true, true, true, false, true, true, false, 0, 0, 0, pergunta}},
    {"Sim: durante a execução",
     [&] {
       roteiro->responder(true);
       // At the first pass of the message loop inside the run.
       QTimer::singleShot(0, janela.data(), [&] {
         QTest::mouseClick(janela->findChild<QPushButton*>("BtCancelar"), Qt::LeftButton);
         durante = estado();
         durante.linhas = -1;
       });
       teste::clica(janela, "BtOk");
     },
     &durante, {false, true, true, false, false, true, false, -1, 0, 0, emExecucao}},
    {"fim da execução com linhas de erro", [] {}, nullptr,
     {true, true, true, false, true, true, true, 3, 0, 0, "Fim das atualizações"}},
    {"Atualizar outra vez",
     [&] {
       roteiro->responder(true);
       teste::clica(janela, "BtOk");
     },
     nullptr, {true, true, true, false, true, true, true, 6, 0, 0, "Fim das atualizações"}},
    {"Sair", [&] { teste::clica(janela, "BtCancelar"); }, nullptr,
     {false, false, false, false, true, false, true, -1, 1, 1, fim}},
  };
  for (const TPasso& p : passos) {
    SCOPED_TRACE(p.descricao);
    p.acao();
    QCoreApplication::processEvents();
    TEstado e = p.medido ? *p.medido : estado();
    if (p.esperado.linhas < 0) e.linhas = -1;
    EXPECT_EQ(e.atualizar, p.esperado.atualizar);
    EXPECT_EQ(e.sair, p.esperado.sair);
    EXPECT_EQ(e.grade, p.esperado.grade);
    EXPECT_EQ(e.chavePedido, p.esperado.chavePedido);
    EXPECT_EQ(e.principal, p.esperado.principal);
    EXPECT_EQ(e.aberta, p.esperado.aberta);
    EXPECT_EQ(e.concluida, p.esperado.concluida);
    EXPECT_EQ(e.linhas, p.esperado.linhas);
    EXPECT_EQ(e.finalizou, p.esperado.finalizou);
    EXPECT_EQ(e.reaberturas, p.esperado.reaberturas);
    EXPECT_EQ(e.caixa, p.esperado.caixa);
  }
  EXPECT_EQ(avisos, QStringList{"Atualização do Banco de Dados"}) << "a legenda vai para a análise de uso ao mostrar";
  TServicosJanelas::setAvisoExibicao({});
}

#include "test_janela_usuario.moc"

