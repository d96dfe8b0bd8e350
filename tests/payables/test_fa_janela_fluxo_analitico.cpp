// The analytic cash-flow window driven through its widgets: the field checks
// with their warnings, the rate refused above 100 with nothing gathered, the
// receivables box and the cheque choices, a printed run that offers the
// forecast abatement, a spreadsheet run read back, the filters remembered
// for the next window, Esc, the explanation link and the menu key.
#include "UApoioCadastros.h"
#include "UCliqueUsuario.h"
#include "UApoioPagar.h"
#include "core/base/UPastaPrograma.h"
#include "core/bd/UFuncoesBD.h"
#include "core/controles/UCatalogoJanelas.h"
#include "core/controles/UComboLookup.h"
#include "core/controles/UExecutorModal.h"
#include "core/controles/UNumEdit.h"
#include "core/sessao/USessao.h"
#include "payables/URegistroJanelasPayables.h"
#include "payables/cashflow/UFRlFluAn.h"
#include "reporting/planilhas/ULeitorPlanilha.h"
#include "reporting/textprint/UPrintFast.h"
#include "reporting/textprint/UVariaveisImpressao.h"
#include <QAbstractItemView>
#include <QCheckBox>
#include <QDesktopServices>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

// Fixture over a seeded database in which the two ways out of the window, modal dialogs and opened
// files, are replaced by hooks that record what they are asked. The hooks and the print option are
// global, so TearDown() puts them back.
class FaJanela : public TesteCadastro {
protected:
  void SetUp() override
  {
    TesteCadastro::SetUp();
    // Closing the window writes this file and the next window reads it, so one left by an earlier
    // test would change the starting filters.
    QFile::remove(FPastaPrograma() + TFRlFluAn::kArquivoFiltros);
    m_opcaoAntes = OpcaoImpressao;
    // Falls between the two seeded due dates, 5 and 31 March, and keeps the session off today's
    // date.
    TSessao::get()->setDataMovimento(QDate(2024, 3, 10));
    // Each dialog is answered as accepted. For the destination dialog the real answer travels
    // through OpcaoImpressao, so a cancelled run is simulated with "C" there and not with a
    // rejected return code.
    TExecutorModal::setExecutor([this](QDialog* d) {
      if (QLatin1String(d->metaObject()->className()) == QLatin1String("TTelaImp")) {
        ++m_dialogos;
        OpcaoImpressao = m_opcao;
      }
      return int(QDialog::Accepted);
    });
    // Keeps the path instead of starting a spreadsheet program.
    TFRlFluAn::setAbridor([this](const QString& f) { m_abertos << f; });
    // The figures behind the tests: forecast P1 of 1000, due 31 March, whose type and supplier are
    // the pair in PREVISAOFORNECEDOR, and ordinary payable R1 of 300, due 5 March. Taking the
    // payable out of the forecast leaves 1000 - 300 = 700. The stored default rate starts at 5.
    for (const char* sql : {
           "update or insert into FILIAIS (CODEMPRESA, NOMEEMPRESA) values ('02', 'FILIAL DOIS') matching (CODEMPRESA)",
           "INSERT INTO CLASCLI (CODCLASCLI, DESCRICAO) VALUES ('001', 'BONS')",
           "INSERT INTO FORNECE (CODFORNEC, NOME, CGCCPF) VALUES ('000009', 'PREVISOES', '')",
           "INSERT INTO FORNECE (CODFORNEC, NOME, CGCCPF) VALUES ('000007', 'ACME LTDA', '')",
           "INSERT INTO PREVISAOFORNECEDOR (TIPODOCTO, CODFORNEC) VALUES ('PV', '000009')",
           "DELETE FROM PARAPAG",
           "INSERT INTO PARAPAG (USARDTMOV, TXINADIMPLENCIA) VALUES ('N', 5)",
           "INSERT INTO DOCUPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, CODMOEDA, VALORDOCTO, VALORDESC, VALORPAGO, "
           "DT_VENCIMENTO, SITUACAO, SIST_MANU, CONTACXA, HISTORICO, ABATEUPREVISAO) VALUES ('01', 'PV', 'P1', '000009', "
           "'01', 1000, 0, 0, '2024-03-31', '1', 'P', '0000019', 'PREVISÃO', 'N')",
           "INSERT INTO MOVIPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, NUMORD, TIPOMOV, VALORMOV, SIST_MANU) "
           "VALUES ('01', 'PV', 'P1', '000009', '1', '1', 1000, 'P')",
           "INSERT INTO DOCUPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, CODMOEDA, VALORDOCTO, VALORDESC, VALORPAGO, "
           "DT_VENCIMENTO, SITUACAO, SIST_MANU, CONTACXA, HISTORICO, ABATEUPREVISAO) VALUES ('01', 'NF', 'R1', '000007', "
           "'01', 300, 0, 0, '2024-03-05', '1', 'M', '0000019', 'COMPRA', 'N')",
         })
      executar(QString::fromUtf8(sql));
  }
  void TearDown() override
  {
    // The window goes first, while the hooks and the base fixture it may still use are in place.
    if (janela) delete janela.data();
    // Both hooks capture this fixture, which is destroyed after the test, so neither may stay
    // installed.
    TExecutorModal::setExecutor({});
    TFRlFluAn::setAbridor({});
    OpcaoImpressao = m_opcaoAntes;
    TesteCadastro::TearDown();
  }
  // Opens the window on first use and again whenever the previous one is gone, which is how a test
  // gets a second window. A test that must prove the window survived has to check janela itself
  // before calling this.
  TFRlFluAn* w()
  {
    if (!janela) {
      abre<TFRlFluAn>([] { return new TFRlFluAn(); });
      // The setting sits on the window's own print engine, so each new window needs it before
      // ConteudoGuardado() can be read. The nested w() relies on abre() having filled janela; with
      // janela still null it would recurse without end.
      w()->motor()->ForcarGuardarConteudo = true;
    }
    return static_cast<TFRlFluAn*>(janela.data());
  }
  // Types into the field and leaves it with Enter.
  void preenche(QLineEdit* e, const QString& texto)
  {
    e->setFocus();
    e->selectAll();
    // An empty text has no keys to type, so the selected content would stay in the field without
    // the explicit clear.
    if (texto.isEmpty()) e->clear();
    else digita(texto);
    tecla(Qt::Key_Return);
  }
  // Takes in both seeded due dates. It sets the text directly, without the Enter that runs the
  // field checks.
  void periodoMarco()
  {
    w()->DataIni->setText("01/03/2024");
    w()->DataFim->setText("31/03/2024");
  }
  // Counts destination dialogs only; zero proves that a run stopped before asking where to print.
  int m_dialogos = 0;
  // Read when the dialog appears, so a test can change it between runs: "V" goes ahead, "C"
  // cancels.
  QString m_opcao = QStringLiteral("V");
  QStringList m_abertos;

private:
  QString m_opcaoAntes;
};

TEST_F(FaJanela, ChecagensDosCamposComSuasMensagens)
{
  struct TCaso {
    const char* campo;
    const char* digitado;
    const char* mensagem;   // empty: accepted
    const char* fica;       // the field's text afterwards
  };
  // The rows share one window and run in order. A short code is padded with zeros to its column's
  // width, "1" becoming "01" for a branch and "001" for a class, while an unknown code is emptied.
  const TCaso casos[] = {
    {"CodEmpresa1", "1", "", "01"},
    {"CodEmpresa1", "9", "Empresa não cadastrada.", ""},
    {"CodEmpresa2", "7", "Empresa não cadastrada.", ""},
    {"CodClasCli", "1", "", "001"},
    {"CodClasCli", "5", "Status não cadastrado!", ""},
  };
  for (const TCaso& c : casos) {
    SCOPED_TRACE(std::string(c.campo) + " " + c.digitado);
    // Drops whatever was pending, so the comparison below sees this row's message alone.
    novasMensagens();
    QLineEdit* e = w()->findChild<QLineEdit*>(c.campo);
    preenche(e, c.digitado);
    EXPECT_EQ(*c.mensagem ? QStringList{QString::fromUtf8(c.mensagem)} : QStringList{}, novasMensagens());
    EXPECT_EQ(QString::fromUtf8(c.fica), e->text());
  }
  // The last branch before the first.
  w()->CodEmpresa1->setText("02");
  // "1" becomes "01", which the first row of the table showed to be a registered branch. It is
  // refused here only because it comes before "02".
  preenche(w()->CodEmpresa2, "1");
  EXPECT_EQ(QStringList{"A segunda filial não pode ser inferior a primeira."}, novasMensagens());
  EXPECT_EQ("", w()->CodEmpresa2->text());
  // Blank dates on Enter.
  preenche(w()->DataIni, "");
  // A blank date turns into a far limit instead of an error, leaving that end of the period
  // practically open.
  EXPECT_EQ("01/01/1950", w()->DataIni->text());
  preenche(w()->DataFim, "");
  EXPECT_EQ("01/01/2999", w()->DataFim->text());
}

TEST_F(FaJanela, TaxaAcimaDeCemRecusadaSemNadaColetado)
{
  periodoMarco();
  w()->TaxaInadimplencia->setValue(150);
  teste::clica(w()->BtImp);
  EXPECT_EQ(QStringList{"A taxa de inadimplência não pode ser maior do que 100%."}, novasMensagens());
  EXPECT_EQ(0, m_dialogos);
  EXPECT_TRUE(w()->fluxo().Linhas.isEmpty());
  // The rate is still the seeded 5, so the refused 150 was not stored, and P1 still holds its full
  // 1000.
  EXPECT_EQ(QStringList{"5.00"}, pgLinhas(conexao(), "SELECT TXINADIMPLENCIA FROM PARAPAG"));
  EXPECT_EQ(QStringList{"1000.00"}, pgLinhas(conexao(), "SELECT VALORDOCTO FROM DOCUPAG WHERE CODDOCTO = 'P1'"));
  // The minus sign never reaches the rate.
  w()->TaxaInadimplencia->setValue(0);
  w()->TaxaInadimplencia->setFocus();
  w()->TaxaInadimplencia->selectAll();
  digita("-5");
  // The check asks only for a value that is not negative, so it holds whether the field drops the
  // sign and keeps 5 or ignores the input and stays at 0.
  EXPECT_GE(w()->TaxaInadimplencia->Value(), 0);
}

TEST_F(FaJanela, ReceberEChequesAjustamOsCampos)
{
  w()->TaxaInadimplencia->setValue(10);
  // Leaving receivables out zeroes the rate as well as disabling it. Ticking back enables the
  // field, but the earlier 10 is not restored.
  teste::clica(w()->ChkNaoListarReceber);
  EXPECT_FALSE(w()->TaxaInadimplencia->isEnabled());
  EXPECT_EQ(0, w()->TaxaInadimplencia->Value());
  teste::clica(w()->ChkNaoListarReceber);
  EXPECT_TRUE(w()->TaxaInadimplencia->isEnabled());
  EXPECT_EQ(0, w()->TaxaInadimplencia->Value());
  w()->VisuCheques->Sim->click();
  // One cheque choice set to Nao leaves the cheque view alone; the second one, with both now at
  // Nao, switches it off. The rule acts at that click and is no standing lock, so Sim can be
  // chosen again.
  w()->ConsPreData->Nao->click();
  EXPECT_TRUE(w()->VisuCheques->sim());
  w()->ChPreData->Nao->click();
  EXPECT_FALSE(w()->VisuCheques->sim());
  w()->VisuCheques->Sim->click();
  EXPECT_TRUE(w()->VisuCheques->sim()) << "set back to Sim afterwards is allowed";
}

TEST_F(FaJanela, ImpressaoOfereceOAbatimento)
{
  // The refusal has to come first: it leaves P1 at 1000 for the second pass. After an accepted
  // abatement R1 is already absorbed, and the two answers could no longer be told apart.
  for (const bool sim : {false, true}) {
    SCOPED_TRACE(sim ? "Sim" : "Não");
    periodoMarco();
    // Differs from the seeded 5, so finding 10.00 in PARAPAG shows that the run stored the rate.
    w()->TaxaInadimplencia->setValue(10);
    mensagens->responder(sim);
    teste::clica(w()->BtImp);
    EXPECT_EQ(QStringList{"Deseja abater os valores de contas a pagar nas previsões geradas?"}, novasMensagens());
    EXPECT_EQ(sim ? QStringList{"700.00"} : QStringList{"1000.00"},
              pgLinhas(conexao(), "SELECT VALORDOCTO FROM DOCUPAG WHERE CODDOCTO = 'P1'"));
    EXPECT_EQ(QStringList{"10.00"}, pgLinhas(conexao(), "SELECT TXINADIMPLENCIA FROM PARAPAG"));
    EXPECT_EQ("01", w()->CodEmpresa1->text()) << "an empty range end takes the first branch";
    EXPECT_EQ("02", w()->CodEmpresa2->text());
    const QString impresso = w()->motor()->ConteudoGuardado().join('\n');
    EXPECT_TRUE(impresso.contains("RELATORIO DE FLUXO DE CAIXA ANALITICO"));
    // The two dates are the due dates of R1 and P1, so both documents reached the printout.
    EXPECT_TRUE(impresso.contains("SUBTOTAL DOCUMENTOS DIA 05/03/2024"));
    EXPECT_TRUE(impresso.contains("TOTAL DIA 31/03/2024"));
    EXPECT_TRUE(impresso.contains("UTILIZADO PERCENTUAL DE 10,00%"));
    EXPECT_TRUE(w()->BtImp->isEnabled());
    EXPECT_FALSE(w()->Processando());
    // Empties the branch range that the run filled in, so the next pass tests the filling again.
    teste::clica(w()->BtLimpar);
  }
  // Once absorbed, the payable is not counted again: the question still comes, nothing changes.
  periodoMarco();
  // Were R1 taken out a second time, the forecast would fall to 700 - 300 = 400.
  mensagens->responder(true);
  teste::clica(w()->BtImp);
  EXPECT_EQ(QStringList{"700.00"}, pgLinhas(conexao(), "SELECT VALORDOCTO FROM DOCUPAG WHERE CODDOCTO = 'P1'"));
  // Cancelling the destination prints nothing.
  m_opcao = "C";
  // The engine still holds text from the earlier runs, so a cancelled run is recognised by an
  // unchanged line count, not by an empty list.
  const int linhas = int(w()->motor()->ConteudoGuardado().size());
  periodoMarco();
  mensagens->responder(false);
  teste::clica(w()->BtImp);
  EXPECT_EQ(linhas, w()->motor()->ConteudoGuardado().size());
}

TEST_F(FaJanela, PlanilhaGravadaEAberta)
{
  periodoMarco();
  w()->VisuCheques->Sim->click();
  mensagens->responder(false);
  teste::clica(w()->btnExportarExcel);
  // Stops the test here when nothing was opened, since first() needs a non-empty list.
  ASSERT_EQ(1, m_abertos.size());
  EXPECT_EQ(w()->UltimaPlanilha(), m_abertos.first());
  const TPlanilhaLida p = TLeitorPlanilha::FLe(m_abertos.first(), 10);
  EXPECT_EQ("FLUXO DE CAIXA ANALITICO", p.celula(1, 5));
  // Bank and cash openings (no bank account, no cash balance), the accumulated line, an empty row.
  EXPECT_TRUE(p.celula(8, 1).startsWith("SALDO BANCARIO"));
  EXPECT_TRUE(p.celula(9, 1).startsWith("SALDO DO CAIXA"));
  EXPECT_TRUE(p.celula(10, 1).startsWith("SALDO ACUMULADO"));
  EXPECT_EQ("", p.celula(11, 1));
  // The row comes first in celula(), then the column. R1 has the earliest due date in the period
  // and so takes the first row below the blank one, with its code in column 6.
  EXPECT_EQ("05/03/2024", p.celula(12, 1));
  EXPECT_EQ("R1", p.celula(12, 6));
}

TEST_F(FaJanela, FiltrosLembradosNaProximaJanela)
{
  // The two choices set to Sim below are Nao in a fresh window and 7.5 is not the seeded rate, so
  // finding them again cannot be the work of the defaults.
  w()->CodEmpresa1->setText("01");
  w()->DataIni->setText("01/03/2024");
  w()->DataFim->setText("31/03/2024");
  w()->ConsSaldoAnt->Sim->click();
  w()->VisuCheques->Sim->click();
  w()->TaxaInadimplencia->setValue(7.5);
  tecla(Qt::Key_Escape);
  processa();
  // Has to stop the test: with the old window still there, w() would return it and the reads below
  // would say nothing about the file.
  ASSERT_TRUE(janela.isNull()) << "Esc closes the idle window";
  EXPECT_TRUE(QFile::exists(FPastaPrograma() + TFRlFluAn::kArquivoFiltros));
  // This call opens the second window.
  EXPECT_EQ("01", w()->CodEmpresa1->text());
  EXPECT_EQ("01/03/2024", w()->DataIni->text());
  EXPECT_EQ("31/03/2024", w()->DataFim->text());
  EXPECT_TRUE(w()->ConsSaldoAnt->sim());
  EXPECT_TRUE(w()->VisuCheques->sim());
  EXPECT_DOUBLE_EQ(7.5, w()->TaxaInadimplencia->Value());
}

TEST_F(FaJanela, ExplicacaoSoAbreEnderecoWeb)
{
  if (!TFuncoesBD::FExisteTabela(conexao(), "VIDEOS_TREINAMENTO"))
    executar("create table VIDEOS_TREINAMENTO (NOME_FORM VARCHAR(50), URL_VIDEO VARCHAR(250))");
  EXPECT_EQ("O que faz esse relatório?", w()->btnUnivTreinamento->toolTip());
  TReceptorUrl receptor;
  // Qt hands addresses of these schemes to the receiver instead of the system. Catching "file" too
  // means that an attempt to open it would show up in the list and start nothing.
  for (const char* e : {"https", "file"}) QDesktopServices::setUrlHandler(e, &receptor, "abrir");
  for (const char* e : {"https://videos.exemplo/relfluan", "file:///bin/sh"}) {
    SCOPED_TRACE(e);
    executar("delete from VIDEOS_TREINAMENTO");
    executar(QStringLiteral("insert into VIDEOS_TREINAMENTO (NOME_FORM, URL_VIDEO) values ('RELFLUAN', '%1')").arg(e));
    receptor.abertas.clear();
    novasMensagens();
    teste::clica(w()->btnUnivTreinamento);
    if (QString(e).startsWith("https")) {
      EXPECT_EQ(QList<QUrl>{QUrl(e)}, receptor.abertas);
      EXPECT_EQ(QStringList{}, novasMensagens());
    } else {
      EXPECT_TRUE(receptor.abertas.isEmpty());
      const QStringList m = novasMensagens();
      ASSERT_EQ(1, m.size());
      // Only the beginning is compared, up to the line break, leaving the detail after it free.
      EXPECT_TRUE(m.first().startsWith("Falha ao abrir a URL da explicação do relatório.\r")) << m.first().toStdString();
    }
  }
  // The handlers point at a local object that ends with this test.
  for (const char* e : {"https", "file"}) QDesktopServices::unsetUrlHandler(e);
}

TEST_F(FaJanela, RegistradaNaChaveDoMenu)
{
  PRegistraJanelasPayables();
  EXPECT_TRUE(TCatalogoJanelas::existe(QStringLiteral("FRlFluAn")));
}

// An empty code left with Enter drops its list down, the first entry
// highlighted; Esc on a dropped-down branch list empties that code and moves
// on, the window stays open; a typed code goes on past its list.
TEST_F(FaJanela, ListasPeloTeclado)
{
  executar(QStringLiteral("DELETE FROM PARACAD"));
  // Written before w() opens the window, which takes the parameter at opening. With 'S' an empty
  // branch code drops its list down.
  executar(QStringLiteral("INSERT INTO PARACAD (ABRIRCOMBOFILIAIS) VALUES ('S')"));
  w();
  novasMensagens();
  preenche(w()->CodEmpresa1, "");
  processa();
  // Asks the window for its focused child, because an open popup is a top-level widget of its own
  // and can hold the application's focus.
  EXPECT_EQ(w()->focusWidget(), w()->MostraEmpresa1);
  ASSERT_TRUE(w()->MostraEmpresa1->view()->isVisible());
  EXPECT_EQ(w()->MostraEmpresa1->view()->currentIndex().row(), 0);
  // Sent to the list, not the window: Esc on the idle window would close it.
  teclaEm(w()->MostraEmpresa1->view(), Qt::Key_Escape);
  processa();
  // Checked before the next w(), which would quietly open a new window and hide the loss.
  ASSERT_FALSE(janela.isNull());
  EXPECT_FALSE(w()->MostraEmpresa1->view()->isVisible());
  EXPECT_EQ(foco(), w()->CodEmpresa2);
  EXPECT_EQ("", w()->CodEmpresa1->text());

  // A chosen branch: Esc on its open list empties the code.
  preenche(w()->CodEmpresa2, "2");
  processa();
  EXPECT_EQ("02", w()->CodEmpresa2->text());
  EXPECT_EQ(foco(), w()->MostraEmpresa2);
  EXPECT_FALSE(w()->MostraEmpresa2->view()->isVisible());
  // A valid code passes focus to the list without dropping it, so the test opens it by hand to
  // reach the Esc case.
  w()->MostraEmpresa2->showPopup();
  processa();
  teclaEm(w()->MostraEmpresa2->view(), Qt::Key_Escape);
  processa();
  ASSERT_FALSE(janela.isNull());
  EXPECT_EQ("", w()->CodEmpresa2->text());
  EXPECT_TRUE(w()->MostraEmpresa2->KeyValue().isNull());
  EXPECT_EQ(foco(), w()->CodClasCli);

  // The class list drops down too; Esc there only closes it.
  preenche(w()->CodClasCli, "");
  processa();
  EXPECT_EQ(w()->focusWidget(), w()->MostraStatus);
  ASSERT_TRUE(w()->MostraStatus->view()->isVisible());
  teclaEm(w()->MostraStatus->view(), Qt::Key_Escape);
  processa();
  ASSERT_FALSE(janela.isNull());
  EXPECT_EQ(novasMensagens(), QStringList{});
}

// Opened by its menu key and driven by clicks: which fields, choices and
// buttons are open in each state, while a run asks for its destination and
// after it; with one branch the range gives way to the branch's name.
TEST_F(FaJanela, EstadosPeloUsuario)
{
  executar(QStringLiteral("DELETE FROM PARACAD"));
  executar(QStringLiteral("INSERT INTO PARACAD (ABRIRCOMBOFILIAIS) VALUES ('N')"));
  PRegistraJanelasPayables();
  // Goes through the catalogue, so the registration above must have run. The cast holds because
  // this key creates that window class.
  const auto abreDoMenu = [this] {
    auto* j = abre<TFRlFluAn>([] { return static_cast<TFRlFluAn*>(TCatalogoJanelas::criar("FRlFluAn", nullptr)); });
    j->motor()->ForcarGuardarConteudo = true;
    return j;
  };
  TFRlFluAn* j = abreDoMenu();
  EXPECT_EQ(j->windowTitle(), "Relatório de Fluxo de Caixa Analítico");
  // Packs the window into one string: 24 letters for the widgets in list order (H visible and
  // enabled, D visible but disabled, O hidden), six for the choices (S or N), then X or a dot for
  // the receivables box. It captures j by reference because a later step replaces the window.
  const auto estado = [&j] {
    QString r;
    const QList<QWidget*> ws{j->CodEmpresa1, j->MostraEmpresa1, j->CodEmpresa2, j->MostraEmpresa2, j->EditMatriz,
                             j->CodClasCli, j->MostraStatus, j->DataIni, j->DataFim, j->TaxaInadimplencia,
                             j->LbInadimplencia, j->LbPercentual, j->ChkNaoListarReceber, j->ConsSaldoAnt,
                             j->ConsSaldoCxa, j->ConsSaldoBan, j->ConsPreData, j->ChPreData, j->VisuCheques,
                             j->BtImp, j->btnExportarExcel, j->BtLimpar, j->BtSair, j->btnUnivTreinamento};
    for (QWidget* c : ws) r += c->isVisible() ? (c->isEnabled() ? u'H' : u'D') : u'O';
    r += u' ';
    for (const TFaSimNao* g : {j->ConsSaldoAnt, j->ConsSaldoCxa, j->ConsSaldoBan, j->ConsPreData, j->ChPreData,
                               j->VisuCheques})
      r += g->sim() ? u'S' : u'N';
    r += j->ChkNaoListarReceber->isChecked() ? u'X' : u'.';
    return r;
  };
  QString durante;
  // Takes the snapshot while the run is waiting for its destination, the one moment the test can
  // see the window in mid-run.
  TExecutorModal::setExecutor([&](QDialog* d) {
    if (QLatin1String(d->metaObject()->className()) == QLatin1String("TTelaImp")) {
      durante = estado();
      OpcaoImpressao = QStringLiteral("V");
    }
    return int(QDialog::Accepted);
  });
  //                                      Filiais  Cl Per Taxa Ch Saldos Cheques Botoes
  const QString listasFechadas = QStringLiteral("HDHDO" "HH" "HH" "HHH" "H" "HHH" "HHH" "HHHHH");
  const QString abertas = QStringLiteral("HHHHO" "HH" "HH" "HHH" "H" "HHH" "HHH" "HHHHH");
  const QString semReceber = QStringLiteral("HHHHO" "HH" "HH" "DDD" "H" "HHH" "HHH" "HHHHH");
  // Printing, exporting and clearing are locked during a run, while leaving and the explanation
  // stay available.
  const QString rodando = QStringLiteral("HHHHO" "HH" "HH" "HHH" "H" "HHH" "HHH" "DDDHH");
  const QString umaFilial = QStringLiteral("OOOOH" "HH" "HH" "HHH" "H" "HHH" "HHH" "HHHHH");
  // Steps build on each other: each starts from the state the one before left, so moving or
  // removing one changes what the later ones expect.
  const struct {
    const char* caso;
    std::function<void()> acao;
    QString esperado;
    QString duranteEsperado;
  } passos[] = {
    {"ao abrir: as listas seguem os parâmetros", [] {}, listasFechadas + " NSSSSN.", {}},
    {"limpar abre as listas", [&] { teste::clica(j->BtLimpar); }, abertas + " NSSSSN.", {}},
    {"sem contas a receber", [&] { teste::clica(j->ChkNaoListarReceber); }, semReceber + " NSSSSNX", {}},
    {"com contas a receber", [&] { teste::clica(j->ChkNaoListarReceber); }, abertas + " NSSSSN.", {}},
    {"cheques visualizados",
     [&] {
       // From NSSSSN, this click turns the sixth letter to S and the next turns the fourth to N,
       // giving NSSNSS.
       teste::clica(j->VisuCheques->Sim);
       teste::clica(j->ConsPreData->Nao);
     },
     abertas + " NSSNSS.", {}},
    {"nenhum cheque considerado", [&] { teste::clica(j->ChPreData->Nao); }, abertas + " NSSNNN.", {}},
    {"visualizar de novo é permitido", [&] { teste::clica(j->VisuCheques->Sim); }, abertas + " NSSNNS.", {}},
    {"saldos escolhidos",
     [&] {
       teste::clica(j->ConsSaldoAnt->Sim);
       teste::clica(j->ConsSaldoCxa->Nao);
       teste::clica(j->ConsSaldoBan->Nao);
     },
     abertas + " SNNNNS.", {}},
    {"limpar volta aos padrões", [&] { teste::clica(j->BtLimpar); }, abertas + " NSSSSN.", {}},
    {"impresso",
     [&] {
       periodoMarco();
       mensagens->responder(false);
       teste::clica(j->BtImp);
       // Consumes the question here, since the loop expects no messages left after any step.
       EXPECT_EQ(novasMensagens(), QStringList{"Deseja abater os valores de contas a pagar nas previsões geradas?"});
     },
     abertas + " NSSSSN.", rodando + " NSSSSN."},
    {"uma filial só",
     [&] {
       // The old window goes before the new one opens, and the other branches are deleted in
       // between, so that the new window finds just one. From here j refers to the new window.
       delete janela.data();
       executar(QStringLiteral("DELETE FROM FILIAIS WHERE CODEMPRESA <> '01'"));
       j = abreDoMenu();
     },
     QStringLiteral("OOOOH") + listasFechadas.mid(5) + " NSSSSN.", {}},
    {"uma filial só, limpa", [&] { teste::clica(j->BtLimpar); }, umaFilial + " NSSSSN.", {}},
  };
  for (const auto& p : passos) {
    SCOPED_TRACE(p.caso);
    // Without this, a step that opens no dialog would be compared with the snapshot of an earlier
    // one.
    durante.clear();
    p.acao();
    processa();
    EXPECT_EQ(novasMensagens(), QStringList{});
    EXPECT_EQ(estado(), p.esperado);
    EXPECT_EQ(durante, p.duranteEsperado);
  }
  EXPECT_EQ(foco(), j->DataIni) << "with one branch the cleared window starts at the period";
}
