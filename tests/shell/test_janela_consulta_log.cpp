// The audit-log query window driven as the user does: the refusals of the
// user and module boxes, the module kept in step with its list and the DAV
// rules, the search into the grid, Esc clearing or closing, the table list,
// and the printed report through the destination dialog.
#include "UApoioCadastros.h"
#include "UCliqueUsuario.h"
#include "UGestosUsuario.h"
#include "core/controles/UCatalogoJanelas.h"
#include "core/controles/UExecutorModal.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "reporting/textprint/UPFPreview.h"
#include "reporting/textprint/UPrintFast.h"
#include "shell/utilitarios/UFCoLog.h"
#include "shell/utilitarios/URegistroJanelasUtilitarios.h"
#include <QCheckBox>
#include <QAbstractItemView>
#include <QPointer>
#include <QTest>
#include <QComboBox>
#include <QDialog>
#include <QFileInfo>
#include <QLabel>
#include <QTableWidget>
#include <functional>

namespace {
class JanelaConsultaLog : public TesteCadastro {
protected:
  void SetUp() override
  {
    TesteCadastro::SetUp();
    TCatalogoJanelas::PLimpa();
    PRegistraJanelasUtilitarios();
    executar("INSERT INTO CADUSUA (USUARIO, NOME) VALUES ('JOAO', 'JOAO DA SILVA')");
    for (const char* v :
         {"('CLIENTE', '00000123', 'Inclusão', 'JOAO', '2024-03-05 10:00:00', '10:00:00', 'FAT', 'CLIENTE NOVO')",
          "('FORNECE', '000123', 'Alteração', 'ADMIN', '2024-03-05 08:00:00', '08:00:00', 'PAG', 'FORNECEDOR')",
          "('CLIENTE', '00000124', 'Exclusão', 'ADMIN', '2024-03-06 08:00:00', '08:00:00', 'FAT', '')",
          "('', 'X', 'Inclusão', 'ADMIN', '2024-03-06 07:00:00', '07:00:00', 'FAT', '')"})
      executar(QString("INSERT INTO MOVLOG (NOMETAB, CHAVE, ACAO, USUARIO, DATA, HORA, SISTEMA, OBSERVACAO) VALUES ") + v);
    executar("INSERT INTO LOGCONFIGDAV (ID, USUARIO, DATA, HORA, OBSERVACAO) VALUES (5, 'ADMIN', '2024-03-05 "
             "09:00:00', '09:00:00', 'CONFIG')");
  }
  void TearDown() override
  {
    TCatalogoJanelas::PLimpa();
    TExecutorModal::PRestaura();
    SistemaAtual.clear();
    TesteCadastro::TearDown();
  }
  TFCoLog* abreLog()
  {
    return abre<TFCoLog>([] { return static_cast<TFCoLog*>(TCatalogoJanelas::criar("FCoLog", nullptr)); });
  }
  QComboBox* lista(const char* nome) { return janela->findChild<QComboBox*>(nome); }
  void enterEm(QWidget* w)
  {
    w->setFocus();
    teclaEm(w, Qt::Key_Return);
  }
  QStringList colunaGrade(int coluna)
  {
    QStringList r;
    auto* g = janela->findChild<QTableWidget*>("Grade");
    for (int i = 0; i < g->rowCount(); ++i) r << g->item(i, coluna)->text();
    return r;
  }
};
} // namespace

TEST_F(JanelaConsultaLog, FiltrosERecusas)
{
  TFCoLog* j = abreLog();
  EXPECT_EQ(j->windowTitle(), "Consulta Log do Sistema");
  EXPECT_FALSE(j->grade()->isVisible());
  EXPECT_FALSE(bt("BtImp")->isEnabled());
  // The table list: each non-empty name once.
  QStringList tabelas;
  for (int i = 0; i < lista("NomeTab")->count(); ++i) tabelas << lista("NomeTab")->itemText(i);
  tabelas.sort();
  EXPECT_EQ(tabelas, (QStringList{"CLIENTE", "FORNECE"}));
  EXPECT_EQ(lista("NomeTab")->currentIndex(), -1);

  ed("Usuario")->setText("PEDRO");
  enterEm(ed("Usuario"));
  EXPECT_EQ(novasMensagens(), QStringList{"Usuário não cadastrado!"});
  EXPECT_EQ(ed("Usuario")->text(), "");
  EXPECT_EQ(foco(), ed("Usuario"));
  ed("Usuario")->setText("JOAO");
  enterEm(ed("Usuario"));
  EXPECT_EQ(novasMensagens(), QStringList());

  for (const char* invalido : {"G/R", "XYZ", "/"}) {
    ed("Modulos")->setText(invalido);
    enterEm(ed("Modulos"));
    EXPECT_EQ(novasMensagens(), QStringList{"Módulo inválido!"}) << invalido;
    EXPECT_EQ(ed("Modulos")->text(), "") << invalido;
  }
  ed("Modulos")->setText("PAG");
  EXPECT_EQ(lista("MostraModulos")->currentText(), "PAG - Contas a Pagar");
  EXPECT_EQ(j->grade()->columnWidth(7), 304);
  ed("Chave")->setText("123");
  ed("Modulos")->setText("DAV");
  EXPECT_EQ(lista("MostraModulos")->currentText(), "DAV - Configuração DAV/Pré-Venda");
  EXPECT_FALSE(lista("NomeTab")->isEnabled());
  EXPECT_FALSE(lista("Acao")->isEnabled());
  EXPECT_FALSE(ed("Chave")->isEnabled());
  EXPECT_EQ(ed("Chave")->text(), "");
  EXPECT_EQ(j->grade()->columnWidth(7), 3000);
  ed("Modulos")->clear();
  EXPECT_EQ(lista("MostraModulos")->currentIndex(), -1);
  EXPECT_TRUE(ed("Chave")->isEnabled());
  // Enter on an empty module box goes on to the module list, opened.
  enterEm(ed("Modulos"));
  EXPECT_TRUE(lista("MostraModulos")->view()->isVisible());
  lista("MostraModulos")->hidePopup();
  // Choosing from the list writes the code into the box.
  teste::escolheNaLista(lista("MostraModulos"), "REC - Contas a Receber");
  EXPECT_EQ(ed("Modulos")->text(), "REC");
}

TEST_F(JanelaConsultaLog, PesquisaEscEImpressao)
{
  const QString porta = QFileInfo(caminhoBanco()).absolutePath() + "/log.prn";
  executar(QStringLiteral("INSERT INTO RELATORP (SISTEMA, OPCAOMENU, CONFIGLOCAL, TAMANHOFORM, LINHASCABECALHO, "
                          "LINHASRODAPE, PORTA) VALUES ('PAG', 'FCoLog', '*DEFAULT*', 66, 0, 0, '%1')")
             .arg(porta));
  TFCoLog* j = abreLog();
  ed("Usuario")->setText("ADMIN");
  teste::clica(bt("BtOk"));
  EXPECT_TRUE(j->grade()->isVisible());
  EXPECT_TRUE(bt("BtImp")->isEnabled());
  // Both logs, the user on both, by date and time.
  EXPECT_EQ(colunaGrade(0), (QStringList{"FORNECE", "PARAMDAV", "", "CLIENTE"}));
  EXPECT_EQ(colunaGrade(3), (QStringList{"05/03/2024", "05/03/2024", "06/03/2024", "06/03/2024"}));

  // The report through the destination dialog.
  int destinos = 0;
  TExecutorModal::setExecutor([&destinos](QDialog* d) {
    if (auto* p = qobject_cast<TPFPreview*>(d)) {
      p->PSair();
      return int(QDialog::Rejected);
    }
    ++destinos;
    d->show();
    processa();
    if (auto* b = d->findChild<QPushButton*>("BtImprimir")) b->click();
    if (d->isVisible()) d->done(QDialog::Rejected);
    return d->result();
  });
  ed("Usuario")->setText("JOAO");
  j->motor()->ForcarGuardarConteudo = true;
  teste::clica(bt("BtImp"));
  EXPECT_EQ(destinos, 1);
  QStringList linhas = j->motor()->ConteudoGuardado();
  ASSERT_GE(linhas.size(), 8);
  EXPECT_TRUE(linhas[0].contains("RELATORIO DE LOGS"));
  EXPECT_TRUE(linhas[2].startsWith("Tabela        Usuario      Ação"));
  EXPECT_EQ(linhas[3], QString(80, '-'));
  EXPECT_EQ(linhas[4], "CLIENTE       JOAO         Inclusão      05/03/2024              FAT      00000123  ");
  EXPECT_EQ(linhas[5], "Observação:");
  EXPECT_EQ(linhas[6], "CLIENTE NOVO");

  // Esc: a filter held clears the filters, then closes.
  tecla(Qt::Key_Escape);
  EXPECT_EQ(ed("Usuario")->text(), "");
  EXPECT_FALSE(j->grade()->isVisible());
  EXPECT_FALSE(bt("BtImp")->isEnabled());
  EXPECT_TRUE(j->FFiltrosVazios());
  QPointer<QWidget> aberta(janela);
  tecla(Qt::Key_Escape);
  processa();
  EXPECT_TRUE(aberta.isNull() || !aberta->isVisible());
  // Nothing was written.
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM MOVLOG"), 4);
}

TEST_F(JanelaConsultaLog, ModuloEscondidoNoMxt)
{
  SistemaAtual = "MXT";
  abreLog();
  EXPECT_FALSE(janela->findChild<QLabel*>("lbModulo")->isVisible());
  EXPECT_FALSE(ed("Modulos")->isVisible());
  EXPECT_FALSE(lista("MostraModulos")->isVisible());
}

// The keys while a list is open: Enter takes the highlighted entry, closes
// the list and moves on to the next control;
// Esc closes a table or action list only; on the module list Esc follows the
// window's rule and then empties the module box and focuses "&Pesquisar",
// or closes the window when no filter holds anything.
TEST_F(JanelaConsultaLog, TeclasComAListaAberta)
{
  TFCoLog* j = abreLog();
  QComboBox* tabelas = lista("NomeTab");
  tabelas->setFocus();
  tabelas->showPopup();
  ASSERT_TRUE(tabelas->view()->isVisible());
  const int fornece = tabelas->findText("FORNECE");
  tabelas->view()->setCurrentIndex(tabelas->model()->index(fornece, 0));
  QTest::keyClick(tabelas->view(), Qt::Key_Return);
  EXPECT_FALSE(tabelas->view()->isVisible());
  EXPECT_EQ(tabelas->currentText(), "FORNECE");
  EXPECT_EQ(j->focusWidget(), ed("Chave"));
  // Esc on the action list only closes it.
  lista("Acao")->setFocus();
  lista("Acao")->showPopup();
  ASSERT_TRUE(lista("Acao")->view()->isVisible());
  QTest::keyClick(lista("Acao")->view(), Qt::Key_Escape);
  EXPECT_FALSE(lista("Acao")->view()->isVisible());
  EXPECT_TRUE(j->isVisible());
  EXPECT_EQ(tabelas->currentText(), "FORNECE");

  // The module list with filters held: they are cleared, the box emptied,
  // the search button focused, the window stays.
  ed("Usuario")->setText("JOAO");
  ed("Modulos")->setText("PAG");
  QComboBox* modulos = lista("MostraModulos");
  modulos->setFocus();
  modulos->showPopup();
  ASSERT_TRUE(modulos->view()->isVisible());
  QTest::keyClick(modulos->view(), Qt::Key_Escape);
  EXPECT_FALSE(modulos->view()->isVisible());
  EXPECT_EQ(ed("Modulos")->text(), "");
  EXPECT_EQ(ed("Usuario")->text(), "");
  EXPECT_EQ(tabelas->currentIndex(), -1);
  EXPECT_EQ(foco(), bt("BtOk"));
  EXPECT_TRUE(j->isVisible());

  // Enter on the module list writes the chosen code into the box.
  modulos->setFocus();
  modulos->showPopup();
  modulos->view()->setCurrentIndex(modulos->model()->index(2, 0));
  QTest::keyClick(modulos->view(), Qt::Key_Return);
  EXPECT_EQ(ed("Modulos")->text(), "PAG");
  EXPECT_FALSE(modulos->view()->isVisible());
  ed("Modulos")->clear();

  // No filter held: Esc on the open module list closes the window.
  ASSERT_TRUE(j->FFiltrosVazios());
  modulos->setFocus();
  modulos->showPopup();
  QPointer<QWidget> aberta(janela);
  QTest::keyClick(modulos->view(), Qt::Key_Escape);
  processa();
  EXPECT_TRUE(aberta.isNull() || !aberta->isVisible());
}

// The window's filters and buttons through a user's steps (H usable,
// D disabled, O not shown): the grid and printing only with a result, the
// DAV module switching off the table, key and action filters, "&Limpar".
TEST_F(JanelaConsultaLog, EstadosPeloUsuario)
{
  abreLog();
  const QStringList nomes = {"Usuario", "DataIni", "DataFim",   "Modulos", "MostraModulos", "NomeTab", "Chave",
                             "ckBuscaParcial", "Acao", "BtOk", "NovaConsulta", "BtImp", "BtSair", "Grade"};
  const auto estado = [&] {
    QString r;
    for (const QString& n : nomes) {
      const QWidget* c = janela->findChild<QWidget*>(n);
      r += !c ? u'?' : !c->isVisible() ? u'O' : c->isEnabled() ? u'H' : u'D';
    }
    return r;
  };
  const auto modulo = [&](const QString& codigo) {
    ed("Modulos")->clear();
    QTest::keyClicks(ed("Modulos"), codigo);
  };
  struct Passo {
    const char* descricao;
    std::function<void()> acao;
    QString esperado;
    int linhas; // rows of the result, -1 while the grid is hidden
  };
  //                          Usu DtI DtF Mod Lis Tab Cha Par Aca Pes Lim Imp Sai Gra
  const QList<Passo> passos = {
    {"aberta", [] {}, "HHHHHHHHHHHDHO", -1},
    {"módulo DAV", [&] { modulo("DAV"); }, "HHHHHDDDDHHDHO", -1},
    {"pesquisa do DAV", [&] { teste::clica(janela, "BtOk"); }, "HHHHHDDDDHHHHH", 1},
    {"módulo apagado", [&] { modulo(""); }, "HHHHHHHHHHHHHH", 1},
    {"pesquisa de tudo", [&] { teste::clica(janela, "BtOk"); }, "HHHHHHHHHHHHHH", 5},
    {"Limpar", [&] { teste::clica(janela, "NovaConsulta"); }, "HHHHHHHHHHHDHO", -1},
  };
  auto* grade = janela->findChild<QTableWidget*>("Grade");
  for (const auto& p : passos) {
    p.acao();
    EXPECT_EQ(estado(), p.esperado) << p.descricao;
    if (p.linhas >= 0) EXPECT_EQ(grade->rowCount(), p.linhas) << p.descricao;
  }
}
