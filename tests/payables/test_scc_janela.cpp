// The cash-account balance by cost centre window: the checks with their
// messages, the empty ends filled, the printed page, nothing gathered, and the
// window idle with empty filters after every run.
#include "UApoioPagar.h"
#include "UCliqueUsuario.h"
#include "UEstadoControles.h"
#include "core/controles/UCatalogoJanelas.h"
#include "core/controles/UComboLookup.h"
#include "core/controles/UExecutorModal.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "payables/URegistroJanelasPayables.h"
#include "payables/cashflow/UFRelContaCXCCusto.h"
#include "reporting/textprint/UPrintFast.h"
#include "reporting/textprint/UVariaveisImpressao.h"
#include <QAbstractItemView>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDate>
#include <QDialog>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

// Fixture that fills a small cash book, opens the window on the first call of w() and answers its
// print dialog with the destination in m_destino. Its two entries differ in account, cost centre
// and amount, so the printed text tells which of them a filter let through. filtrosVazios() states
// what an idle window looks like and is called after runs that finished and runs that found
// nothing. The print destination is a global, which TearDown restores.
class SccJanela : public TesteCadastro {
protected:
  void SetUp() override
  {
    TesteCadastro::SetUp();
    m_opcaoAntes = OpcaoImpressao;
    // Branch 02 is written with "update or insert", which works whether or not the row is already
    // there. The chart of accounts is emptied first, so the two accounts below are the only ones.
    // Entry C1 puts 70 on 0201001 in centre 0000012 and C2 puts 30 on 0202001 in centre 0000001.
    for (const char* sql : {
           "update or insert into FILIAIS (CODEMPRESA, NOMEEMPRESA) values ('02', 'FILIAL DOIS') matching (CODEMPRESA)",
           "DELETE FROM PCONTAS",
           "INSERT INTO PCONTAS (CONTACX, DESCRICAO, DC) VALUES ('0201001', 'ALUGUEL', 'D')",
           "INSERT INTO PCONTAS (CONTACX, DESCRICAO, DC) VALUES ('0202001', 'TELEFONE', 'D')",
           "INSERT INTO CENTROCUSTO (CENTROCUSTO, DESCRICAO) VALUES ('0000001', 'ADMINISTRACAO')",
           "INSERT INTO CENTROCUSTO (CENTROCUSTO, DESCRICAO) VALUES ('0000012', 'VENDAS')",
           "INSERT INTO MOVIMEN (NUMORD, CODEMPRESA, CODEMPRESADESPESA, CONTACX, DT_MOVIMENTO, HISTORICO, VALORMOV,"
           " NUMDOCORIG, LANCAVULSO, DC, CENTROCUSTO) VALUES ('C1', '01', '01', '0201001', '2024-03-10', 'LUZ', 70, 'CX1',"
           " 'S', 'D', '0000012')",
           "INSERT INTO MOVIMEN (NUMORD, CODEMPRESA, CODEMPRESADESPESA, CONTACX, DT_MOVIMENTO, HISTORICO, VALORMOV,"
           " NUMDOCORIG, LANCAVULSO, DC, CENTROCUSTO) VALUES ('C2', '01', '01', '0202001', '2024-03-11', 'FONE', 30, 'CX2',"
           " 'S', 'D', '0000001')",
         })
      executar(QString::fromUtf8(sql));
    // m_destino is read when the dialog is shown, not when the executor is installed, so a test
    // can change the destination between two prints.
    TExecutorModal::setExecutor([this](QDialog* d) {
      if (QLatin1String(d->metaObject()->className()) == QLatin1String("TTelaImp")) {
        ++m_dialogos;
        OpcaoImpressao = m_destino;
      }
      return int(QDialog::Accepted);
    });
  }
  void TearDown() override
  {
    // The executor points to this fixture or, in EstadosDaJanelaPorDestino, to locals of the test
    // that has just ended, so it is removed before the window is closed.
    TExecutorModal::setExecutor({});
    OpcaoImpressao = m_opcaoAntes;
    if (janela) janela->close();
    TesteCadastro::TearDown();
  }
  TFRelContaCXCCusto* w()
  {
    if (!janela) {
      // abre sets janela, so the w() calls on the next two lines return the new window instead of
      // opening another.
      abre<TFRelContaCXCCusto>([] { return new TFRelContaCXCCusto(); });
      w()->motor()->ForcarGuardarConteudo = true;
      w()->motor()->GerarRelatorioMemoria = true;
    }
    return static_cast<TFRelContaCXCCusto*>(janela.data());
  }
  void filtrosVazios()
  {
    for (QLineEdit* e : {w()->CodEmpresaIni, w()->CodEmpresaFim, w()->CodCC1, w()->CodCC2})
      EXPECT_TRUE(e->text().isEmpty()) << e->objectName().toStdString();
    // displayText() shows the mask with its blanks; text() of the same empty field would give
    // "//".
    for (QLineEdit* e : {w()->Dataini, w()->DataFim}) EXPECT_EQ(e->displayText(), "__/__/____") << e->objectName().toStdString();
    EXPECT_TRUE(TFRelContaCXCCusto::textoConta(w()->ContaCxa1).isEmpty());
    EXPECT_TRUE(w()->BtImprimir->isEnabled());
    EXPECT_TRUE(w()->CodEmpresaIni->isEnabled());
    // isVisibleTo asks whether the gauge itself is hidden, whatever the state of the window around
    // it.
    EXPECT_FALSE(w()->Barra->isVisibleTo(w()));
  }
  QString m_destino = "I";
  int m_dialogos = 0;

private:
  QString m_opcaoAntes;
};

TEST_F(SccJanela, ChecksRefuseWithTheirMessages)
{
  // The window has to exist before the table takes pointers to its fields; messages from the
  // opening are then dropped.
  w();
  novasMensagens();
  // aceito says whether the focus left the field, valorDepois what the field then holds: a padded
  // code, the typed text or nothing.
  struct Caso {
    QLineEdit* campo;
    QString texto;
    bool aceito;
    QString valorDepois;
    QStringList mensagens;
  };
  // The rows run on one window and build on each other. "12" leaves 0000012 as the first cost
  // centre, and that is why the existing centre "1", padded to 0000001, is then refused as the
  // second. An account pattern with X is accepted as typed, while an unknown full code is refused
  // but stays in the field. A date typed as day and month gets the current year.
  const Caso casos[] = {
    {w()->CodEmpresaIni, "1", true, "01", {}},
    {w()->CodEmpresaIni, "9", false, "", {"Empresa não cadastrada."}},
    {w()->CodCC1, "12", true, "0000012", {}},
    {w()->CodCC2, "3", false, "", {"Centro de custo não cadastrado."}},
    {w()->CodCC2, "1", false, "",
     {"O segundo centro de custo não pode ser inferior ao primeiro."}},
    {w()->ContaCxa1, "XX01XXX", true, "XX01XXX", {}},
    {w()->ContaCxa1, "0909009", false, "0909009", {"Conta não cadastrada."}},
    {w()->Dataini, "0103", true, QStringLiteral("01/03/%1").arg(QDate::currentDate().year()), {}},
    {w()->DataFim, "32/13/2024", false, "//", {"Data final inválida."}},
  };
  for (const Caso& c : casos) {
    saiCom(c.campo, c.texto);
    EXPECT_EQ(foco() != c.campo, c.aceito) << c.texto.toStdString();
    // The account field is read through the window's own textoConta, the others directly.
    const QString depois = c.campo == w()->ContaCxa1 ? TFRelContaCXCCusto::textoConta(c.campo) : c.campo->text();
    EXPECT_EQ(depois, c.valorDepois) << c.texto.toStdString();
    EXPECT_EQ(novasMensagens(), c.mensagens) << c.texto.toStdString();
  }
  // setText does not leave the field, so only the end date is checked here, against a start date
  // that is valid and nine days later.
  w()->Dataini->setText("10/03/2024");
  saiCom(w()->DataFim, "01/03/2024");
  EXPECT_EQ(novasMensagens(), QStringList{"Data final deve ser maior que data inicial."});
  EXPECT_EQ(foco(), w()->DataFim);
}

TEST_F(SccJanela, PrintsWithEmptyEndsFilledAndComesBackIdle)
{
  // Only the accounts are filtered. The pattern compares the third and fourth characters with
  // "01", which keeps 0201001 and drops 0202001; the branches, cost centres and dates stay empty
  // for the window to fill.
  w()->ContaCxa1->setText("XX01XXX");
  w()->ContaCxa2->setText("XX01XXX");
  novasMensagens();
  teste::clica(w()->BtImprimir);
  processa();
  EXPECT_EQ(m_dialogos, 1);
  EXPECT_EQ(novasMensagens(), QStringList{});
  const QString t = w()->motor()->ConteudoGuardado().join('\n');
  EXPECT_TRUE(t.contains("CENTRO DE CUSTO 0000012-VENDAS")) << t.toStdString();
  EXPECT_TRUE(t.contains("ALUGUEL")) << t.toStdString();
  EXPECT_FALSE(t.contains("TELEFONE")) << t.toStdString();
  // The total is the 70 of entry C1 alone; with the telephone entry it would be 100,00.
  EXPECT_TRUE(t.contains("TOTAL GERAL -->          70,00")) << t.toStdString();
  filtrosVazios();

  // Nothing gathered: the warning, and the window idle again.
  w()->Dataini->setText("01/01/2020");
  // Both entries are of March 2024, so January 2020 holds nothing.
  w()->DataFim->setText("31/01/2020");
  teste::clica(w()->BtImprimir);
  processa();
  EXPECT_EQ(novasMensagens(), QStringList{"Não há dados para gerar o relatório."});
  filtrosVazios();

  // Cancelled in the dialog: nothing printed.
  m_destino = "C";
  // The engine may still hold the lines of an earlier print, so the check is that their number
  // does not change, not that there are none.
  const int linhas = int(w()->motor()->ConteudoGuardado().size());
  teste::clica(w()->BtImprimir);
  processa();
  EXPECT_EQ(int(w()->motor()->ConteudoGuardado().size()), linhas);
}

// Enter on an empty code drops its list down with the first item lit; a pick
// made without Enter moves on; Up goes back a control only with every list shut.
TEST_F(SccJanela, ListsFollowTheKeyboard)
{
  w();
  w()->CodEmpresaIni->setFocus();
  tecla(Qt::Key_Return);
  ASSERT_EQ(w()->MostraEmpresaIni, w()->focusWidget());
  EXPECT_TRUE(w()->MostraEmpresaIni->ListVisible());
  // The first item is looked at only after the pending events have been handled.
  QCoreApplication::processEvents();
  EXPECT_EQ(0, w()->MostraEmpresaIni->view()->currentIndex().row());
  w()->MostraEmpresaIni->hidePopup();
  // setCurrentIndex does not emit activated, which Qt sends for a choice by the user, so the
  // signal is emitted by hand to stand for a pick with the mouse.
  w()->MostraEmpresaIni->setCurrentIndex(0);
  emit w()->MostraEmpresaIni->activated(0);
  // The item data holds the code that goes into the field beside the list.
  EXPECT_EQ(w()->MostraEmpresaIni->itemData(0).toString(), w()->CodEmpresaIni->text());
  EXPECT_EQ(w()->CodEmpresaFim, w()->focusWidget());
  // A filled code leaves its list shut.
  w()->CodCC1->setFocus();
  digita("12");
  tecla(Qt::Key_Return);
  EXPECT_EQ("0000012", w()->CodCC1->text());
  EXPECT_FALSE(w()->MostraCC1->ListVisible());
  // The account lists drop down on Enter too.
  w()->ContaCxa1->setFocus();
  tecla(Qt::Key_Return);
  EXPECT_EQ(w()->MostraContaCxa1, w()->focusWidget());
  EXPECT_TRUE(w()->MostraContaCxa1->ListVisible());
  // The open list has to be shut first, because Up moves back a control only when no list is open.
  w()->MostraContaCxa1->hidePopup();
  // Up goes back a control.
  w()->CodEmpresaFim->setFocus();
  tecla(Qt::Key_Up);
  EXPECT_EQ(w()->MostraEmpresaIni, w()->focusWidget());
}

// A last branch before the first is refused from either end, and an end date
// before the start date is refused on leaving the start date with a box
// titled "Alerta".
TEST_F(SccJanela, BranchOrderAndDateOrderRefusals)
{
  w();
  novasMensagens();
  const QString msg = "A segunda empresa ou filial não pode ser inferior a primeira.";
  // The two ends react differently. Refused on leaving the last branch, only that field is emptied
  // and 02 stays; refused on leaving the first, both are emptied and the focus stays on the first.
  w()->CodEmpresaIni->setText("02");
  saiCom(w()->CodEmpresaFim, "01");
  EXPECT_EQ(novasMensagens(), QStringList{msg});
  EXPECT_EQ(w()->CodEmpresaIni->text(), "02");
  EXPECT_TRUE(w()->CodEmpresaFim->text().isEmpty());
  EXPECT_EQ(foco(), w()->CodEmpresaFim);
  // The refusal above has emptied this field, so it is filled again for the check from the other
  // end.
  w()->CodEmpresaFim->setText("01");
  saiCom(w()->CodEmpresaIni, "02");
  EXPECT_EQ(novasMensagens(), QStringList{msg});
  EXPECT_TRUE(w()->CodEmpresaIni->text().isEmpty());
  EXPECT_TRUE(w()->CodEmpresaFim->text().isEmpty());
  EXPECT_EQ(foco(), w()->CodEmpresaIni);

  // The date that is being left stays as typed and the other one, the end date, is emptied.
  w()->DataFim->setText("01/03/2024");
  saiCom(w()->Dataini, "10/03/2024");
  // last() on an empty list is not allowed, so a missing box ends the test here.
  ASSERT_FALSE(mensagens->caixas().isEmpty());
  EXPECT_EQ(mensagens->caixas().last().titulo, "Alerta");
  EXPECT_EQ(novasMensagens(), QStringList{"Data inicial deve ser menor que data final."});
  EXPECT_EQ(w()->DataFim->displayText(), "__/__/____");
  EXPECT_EQ(w()->Dataini->text(), "10/03/2024");
  EXPECT_EQ(foco(), w()->Dataini);
}

// What the user finds enabled when the window opens, while a preview runs
// (filters, regime and buttons locked, the check box and the gauge left),
// while a print to the printer runs (nothing locked) and after each run.
TEST_F(SccJanela, EstadosDaJanelaPorDestino)
{
  // "AAA COMPRAS" comes first by description and last by code, so the two orders of the list can
  // be told apart. It is inserted before the window opens, because the first order is checked on
  // the list as loaded then.
  executar(QStringLiteral("INSERT INTO CENTROCUSTO (CENTROCUSTO, DESCRICAO) VALUES ('0000020', 'AAA COMPRAS')"));
  PRegistraJanelasPayables();
  abre<QWidget>([] { return TCatalogoJanelas::criar("FRelContaCXCCusto", nullptr); });
  // The window comes from the catalogue and not from w(), so both engine flags are set here; w()
  // then only returns it.
  w()->motor()->ForcarGuardarConteudo = true;
  w()->motor()->GerarRelatorioMemoria = true;
  const QStringList filtros{"CodEmpresaIni", "MostraEmpresaIni", "CodEmpresaFim", "MostraEmpresaFim", "CodCC1",
                            "MostraCC1", "CodCC2", "MostraCC2", "ContaCxa1", "MostraContaCxa1", "ContaCxa2",
                            "MostraContaCxa2", "TipoRel0", "TipoRel1", "Dataini", "DataFim"};
  const QStringList botoes{"BtImprimir", "BtLimpar", "BtSair"};
  const auto estado = [&] {
    return teste::estadoControles(w(), filtros + botoes + QStringList{"chkCentroCustoRateado", "Barra"});
  };
  // The first argument is the state of the filters and buttons together, the second that of the
  // gauge; the check box is expected enabled in every state.
  const auto esperado = [&](const char* filtro, const char* barra) {
    QStringList r;
    for (const QString& n : filtros + botoes) r << n + filtro;
    return r + QStringList{"chkCentroCustoRateado:H", QStringLiteral("Barra") + barra};
  };
  QStringList duranteARodada;
  // The executor refers to locals of this test, such as duranteARodada, and so may run only while
  // the test body does.
  TExecutorModal::setExecutor([&](QDialog* d) {
    if (QLatin1String(d->metaObject()->className()) == QLatin1String("TTelaImp")) {
      OpcaoImpressao = m_destino;
      // Seen at the first pause of the run, when the window handles its messages.
      QTimer::singleShot(0, w(), [&] { duranteARodada = estado(); });
    }
    return int(QDialog::Accepted);
  });
  // Only the preview locks the filters and buttons; the gauge shows during both runs.
  const struct {
    const char* passo;
    const char* destino;
    QStringList durante;
  } passos[] = {
    {"prévia", "V", esperado(":D", ":H")},
    {"impressora", "I", esperado(":H", ":H")},
  };
  // At rest the gauge is hidden (":O") and everything else is enabled.
  EXPECT_EQ(estado(), esperado(":H", ":O"));
  const auto centros = [&] {
    QStringList r;
    for (int i = 0; i < w()->MostraCC1->count(); ++i) r << w()->MostraCC1->itemText(i);
    return r;
  };
  // The cost centres by description when the window opens, by code after a run.
  EXPECT_EQ(centros(), (QStringList{"AAA COMPRAS", "ADMINISTRACAO", "VENDAS"}));
  for (const auto& p : passos) {
    SCOPED_TRACE(p.passo);
    m_destino = QString::fromLatin1(p.destino);
    // Emptied before each run, so that a run which never handles its messages fails instead of
    // passing with the states of the row before.
    duranteARodada.clear();
    // Needed for both rows, since each run ends with the filters emptied.
    w()->ContaCxa1->setText("XX01XXX");
    teste::clica(w()->BtImprimir);
    processa();
    EXPECT_EQ(novasMensagens(), QStringList{});
    EXPECT_EQ(duranteARodada, p.durante);
    EXPECT_EQ(estado(), esperado(":H", ":O"));
    // By code the order is 0000001, 0000012, 0000020.
    EXPECT_EQ(centros(), (QStringList{"ADMINISTRACAO", "VENDAS", "AAA COMPRAS"}));
    filtrosVazios();
  }
}
