// The general account balance window: the account list by configuration and
// by cost kind, the refusals with their texts, blank filters completed, the
// print through the destination dialog with the buttons back afterwards, the
// explanation link limited to web addresses, and the menu key.
#include "UApoioPagar.h"
#include "UCliqueUsuario.h"
#include "UEstadoControles.h"
#include "core/bd/UFuncoesBD.h"
#include "core/controles/UCatalogoJanelas.h"
#include "core/controles/UComboLookup.h"
#include "core/controles/UExecutorModal.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/sistema/USistema.h"
#include <QUrl>
#include "payables/URegistroJanelasPayables.h"
#include "payables/cashflow/UFRlGConta.h"
#include "reporting/textprint/UPrintFast.h"
#include "reporting/textprint/UVariaveisImpressao.h"
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDate>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QProgressBar>
#include <QPushButton>

// Fixture for the window tests. The window is not made in SetUp but by the first call of w(), so a
// test can still change tables before it opens. Modal dialogs never show: a replaced executor
// answers them and plays the user's choice in the print dialog.
class SgJanela : public TesteCadastro {
protected:
  void SetUp() override
  {
    TesteCadastro::SetUp();
    // A remembered options file left by an earlier run would open the window with other choices
    // than the defaults the tests start from.
    QFile::remove(TFRlGConta::caminhoIni());
    // The executor below overwrites this global, so its value is kept here and put back in
    // TearDown.
    m_opcaoAntes = OpcaoImpressao;
    EmpresaAtual = "01";
    // PCONTAS is emptied first because the tests compare the whole account list. Two of its rows
    // are there to stay off that list: ESCONDIDA, whose switch is 'N', and GRUPO, whose code is
    // just '02'. The single movement of 70 gives the print something to show in March 2024.
    for (const char* sql : {
           "update or insert into FILIAIS (CODEMPRESA, NOMEEMPRESA) values ('02', 'FILIAL DOIS') matching (CODEMPRESA)",
           "DELETE FROM PCONTAS",
           "INSERT INTO PCONTAS (CONTACX, DESCRICAO, DC, FIXOVARIAVEL) VALUES ('0101001', 'VENDAS', 'C', 'V')",
           "INSERT INTO PCONTAS (CONTACX, DESCRICAO, DC, FIXOVARIAVEL) VALUES ('0201001', 'ALUGUEL', 'D', 'F')",
           "INSERT INTO PCONTAS (CONTACX, DESCRICAO, DC, FIXOVARIAVEL) VALUES ('0201002', 'MATERIAL', 'D', 'V')",
           "INSERT INTO PCONTAS (CONTACX, DESCRICAO, DC, FIXOVARIAVEL, CONFRELGERALSALDO)"
           " VALUES ('0201003', 'ESCONDIDA', 'D', 'V', 'N')",
           "INSERT INTO PCONTAS (CONTACX, DESCRICAO, DC) VALUES ('02', 'GRUPO', 'D')",
           "INSERT INTO MOVIMEN (NUMORD, CODEMPRESA, CONTACX, DT_MOVIMENTO, HISTORICO, VALORMOV, NUMDOCORIG, LANCAVULSO)"
           " VALUES ('C1', '01', '0201001', '2024-03-10', 'LUZ', 70, 'CX1', 'S')",
         })
      executar(QString::fromUtf8(sql));
    // The lambda reads m_destino when a dialog runs, not when it is installed, so a test can
    // change the destination between two prints.
    TExecutorModal::setExecutor([this](QDialog* d) {
      if (QLatin1String(d->metaObject()->className()) == QLatin1String("TTelaImp")) {
        ++m_dialogos;
        OpcaoImpressao = m_destino;
      }
      // The answer is Accepted even for the destination "C": a cancelled print is told by
      // OpcaoImpressao and not by the dialog's result.
      return int(QDialog::Accepted);
    });
  }
  void TearDown() override
  {
    // The installed lambda holds this fixture's pointer, so it has to go before the fixture does.
    TExecutorModal::setExecutor({});
    OpcaoImpressao = m_opcaoAntes;
    // Closing writes the remembered options, so the window is closed before the file is removed;
    // the other way round the file would be back for the next test.
    if (janela) janela->close();
    QFile::remove(TFRlGConta::caminhoIni());
    TesteCadastro::TearDown();
  }
  // Opens the window on the first call and returns the same one afterwards. Setting janela to
  // nullptr makes the next call open a new one. A window already opened by other means is just
  // cast, so it must be a TFRlGConta, and it does not get the setting made here.
  TFRlGConta* w()
  {
    if (!janela) {
      abre<TFRlGConta>([] { return new TFRlGConta(); });
      // Makes the print engine keep the printed lines, which the print test reads back through
      // ConteudoGuardado.
      w()->motor()->ForcarGuardarConteudo = true;
    }
    return static_cast<TFRlGConta*>(janela.data());
  }
  // The account list as the user sees it, one text per row, with " [x]" added to the checked ones,
  // so one comparison covers the order, the texts and the marks.
  QStringList itens()
  {
    QStringList r;
    for (int i = 0; i < w()->ListaContas->count(); ++i)
      r << w()->ListaContas->item(i)->text() + (w()->ListaContas->item(i)->checkState() == Qt::Checked ? " [x]" : "");
    return r;
  }
  // Clicks the button instead of setting it checked, so the window reacts as it does to the user,
  // and then lets pending events run. The id must exist in the group: QButtonGroup gives a null
  // button for an unknown one.
  void clica(QButtonGroup* g, int i)
  {
    g->button(i)->click();
    processa();
  }
  QString m_destino = "V";
  int m_dialogos = 0;

private:
  QString m_opcaoAntes;
};

TEST_F(SgJanela, ListaDeContasPorConfiguracaoETipoDeCusto)
{
  // The stored code 0101001 is shown as 01.01.001, followed by the description and the account's
  // DC letter.
  EXPECT_EQ(itens(), (QStringList{"01.01.001  VENDAS-(C)", "02.01.001  ALUGUEL-(D)", "02.01.002  MATERIAL-(D)"}));
  teste::clica(w()->SelecionarTodos);
  // The selection comes back as the stored codes, without the points of the list.
  EXPECT_EQ(w()->FContasSelecionadas(), (QStringList{"0101001", "0201001", "0201002"}));
  // Button 1 keeps the credit accounts and button 0 the debit ones. Changing the configuration
  // rebuilds the list, so the marks made before are lost and the check that selects everything
  // goes off with them.
  clica(w()->Configurar, 1);
  EXPECT_EQ(itens(), QStringList{"01.01.001  VENDAS-(C)"});
  EXPECT_FALSE(w()->SelecionarTodos->isChecked());
  EXPECT_FALSE(w()->chkContaFixa->isEnabled());
  clica(w()->Configurar, 0);
  EXPECT_FALSE(w()->IncluirVdVista->isEnabled());
  // An assertion that ends the test, because a click on a disabled check does nothing and the
  // marks expected below would fail for a misleading reason.
  ASSERT_TRUE(w()->chkContaFixa->isEnabled());
  // The check marks the accounts whose FIXOVARIAVEL is 'F', here ALUGUEL. The variable check below
  // adds those with 'V' and leaves the earlier mark in place.
  teste::clica(w()->chkContaFixa);
  EXPECT_EQ(itens(), (QStringList{"02.01.001  ALUGUEL-(D) [x]", "02.01.002  MATERIAL-(D)"}));
  teste::clica(w()->chkContaVariavel);
  EXPECT_EQ(itens(), (QStringList{"02.01.001  ALUGUEL-(D) [x]", "02.01.002  MATERIAL-(D) [x]"}));
  // The date basis "Emissão" hides the account basis and counts it as "Entrada".
  clica(w()->PagEmi, 0);
  EXPECT_TRUE(w()->grpContaCaixa->isVisibleTo(w()));
  // Chosen while the group is still visible, so that the 0 expected after the change of date basis
  // shows a real reset and not a value that was there all along.
  clica(w()->ContaCaixa, 1);
  clica(w()->PagEmi, 1);
  EXPECT_FALSE(w()->grpContaCaixa->isVisibleTo(w()));
  EXPECT_EQ(w()->ContaCaixa->checkedId(), 0);
  // No income-statement layout: its check stays hidden.
  EXPECT_FALSE(w()->ContDRE->isVisibleTo(w()));
}

TEST_F(SgJanela, RecusasEFiltrosEmBranco)
{
  // Opened here so that the next line can discard whatever messages the opening gave.
  w();
  novasMensagens();
  teste::clica(w()->BtImprimir);
  processa();
  EXPECT_EQ(novasMensagens(), QStringList{"É necessario selecionar uma conta caixa!"});
  EXPECT_EQ(m_dialogos, 0);
  // Blank branches and dates run over every branch and all dates.
  EXPECT_EQ(w()->CodEmpresa1->text(), "01");
  EXPECT_EQ(w()->CodEmpresa2->text(), "02");
  EXPECT_EQ(w()->DataIni->text(), "01/01/1950");
  EXPECT_EQ(w()->DataFim->text(), "01/01/2999");
  // A short code is padded to two digits, "1" becoming "01", and the focus may then move on.
  saiCom(w()->CodEmpresa1, "1");
  EXPECT_EQ(w()->CodEmpresa1->text(), "01");
  EXPECT_NE(foco(), w()->CodEmpresa1);
  saiCom(w()->CodEmpresa1, "9");
  EXPECT_EQ(novasMensagens(), QStringList{"Empresa não cadastrada!"});
  EXPECT_EQ(foco(), w()->CodEmpresa1);
  // The first branch is set to 02 beforehand, so that 01 in the second field falls below it. Both
  // codes exist, so the order is the one thing left to refuse.
  saiCom(w()->CodEmpresa1, "02");
  saiCom(w()->CodEmpresa2, "01");
  EXPECT_EQ(novasMensagens(), QStringList{"A 2ª empresa não pode ser inferior a primeira!"});
  EXPECT_EQ(foco(), w()->CodEmpresa2);
  // Clearing by code does not leave the field and so raises no check. The blank start date is
  // noticed when the end date is left.
  w()->DataIni->clear();
  saiCom(w()->DataFim, "31/03/2024");
  EXPECT_EQ(novasMensagens(), QStringList{"Data inicial não pode ficar em branco!"});
}

TEST_F(SgJanela, ImprimeEVoltaAosBotoes)
{
  teste::clica(w()->SelecionarTodos);
  w()->CodEmpresa1->setText("01");
  w()->CodEmpresa2->setText("01");
  w()->DataIni->setText("01/03/2024");
  w()->DataFim->setText("31/03/2024");
  novasMensagens();
  teste::clica(w()->BtImprimir);
  processa();
  EXPECT_EQ(m_dialogos, 1);
  EXPECT_EQ(novasMensagens(), QStringList{});
  // March 2024 holds the one cash-book entry of 70 on 0201001, so the account ALUGUEL has to
  // appear in the kept lines.
  const QStringList& t = w()->motor()->ConteudoGuardado();
  EXPECT_TRUE(t.join('\n').contains("ALUGUEL")) << t.join('\n').toStdString();
  EXPECT_TRUE(t.join('\n').contains("Resultado Liquido"));
  EXPECT_TRUE(w()->BtImprimir->isEnabled());
  EXPECT_TRUE(w()->btnExportarExcel->isEnabled());
  EXPECT_EQ(w()->Barra->value(), 0);
  // Cancelled in the dialog: nothing more printed.
  m_destino = "C";
  // The count is copied before the second print because t is a reference, which could follow the
  // engine's list and end up compared with itself.
  const int linhas = int(t.size());
  teste::clica(w()->BtImprimir);
  processa();
  EXPECT_EQ(int(w()->motor()->ConteudoGuardado().size()), linhas);
}

TEST_F(SgJanela, OpcoesLembradasAoFecharEAoAbrir)
{
  clica(w()->Configurar, 0);
  teste::clica(w()->chkContaFixa);
  clica(w()->RGTipoRel, 1);
  w()->CodEmpresa1->setText("01");
  w()->close();
  processa();
  // Without this w() would hand back the window just closed instead of opening a second one that
  // reads the saved options.
  janela = nullptr;
  EXPECT_EQ(w()->Configurar->checkedId(), 0);
  EXPECT_EQ(w()->RGTipoRel->checkedId(), 1);
  EXPECT_EQ(w()->CodEmpresa1->text(), "01");
  // The mark on ALUGUEL shows that the restored fixed-cost check is also applied to the new list,
  // not merely displayed as checked.
  EXPECT_EQ(itens(), (QStringList{"02.01.001  ALUGUEL-(D) [x]", "02.01.002  MATERIAL-(D)"}));
}

TEST_F(SgJanela, ExplicacaoSoAbreEnderecoWeb)
{
  QStringList abertos;
  // Stands in for the system's opener and reports success each time, so a failure message in the
  // cases below comes from the refusal of the address and not from the opening.
  PDefineAbridorUrl([&](const QUrl& u) {
    abertos << u.toString();
    return true;
  });
  const struct {
    const char* url;
    bool abre;
  } casos[] = {{"https://exemplo.com.br/rlgconta", true}, {"file:///bin/sh", false}, {"calc.exe", false}};
  w();
  for (const auto& c : casos) {
    SCOPED_TRACE(c.url);
    // One row at a time for this form, so each case reads its own address.
    executar("DELETE FROM VIDEOS_TREINAMENTO");
    executar(QStringLiteral("INSERT INTO VIDEOS_TREINAMENTO (NOME_FORM, URL_VIDEO) VALUES ('RLGCONTA', '%1')")
               .arg(QString::fromLatin1(c.url)));
    abertos.clear();
    novasMensagens();
    teste::clica(w()->btnUnivTreinamento);
    processa();
    EXPECT_EQ(abertos.size(), c.abre ? 1 : 0);
    const QStringList m = novasMensagens();
    EXPECT_EQ(m.size(), c.abre ? 0 : 1);
    if (!c.abre && !m.isEmpty()) EXPECT_TRUE(m.first().startsWith("Falha ao abrir a URL da explicação do relatório."));
  }
  // The opener refers to the local list abertos and must not outlive this test.
  PDefineAbridorUrl({});
}

TEST_F(SgJanela, ChaveDoMenu)
{
  PRegistraJanelasPayables();
  EXPECT_TRUE(TCatalogoJanelas::existe("FRlGConta"));
}

// A field left with Enter is checked at once (a refusal keeps the focus
// there); an empty branch code drops its list down; the dates are masked
// and completed from today.
TEST_F(SgJanela, EnterChecaCamposEAbreListas)
{
  executar(QStringLiteral("DELETE FROM PARACAD"));
  executar(QStringLiteral("INSERT INTO PARACAD (ABRIRCOMBOFILIAIS) VALUES ('S')"));
  w();
  novasMensagens();
  EXPECT_EQ(w()->DataIni->inputMask(), w()->DataFim->inputMask());
  EXPECT_TRUE(w()->DataIni->inputMask().startsWith(QStringLiteral("99/99/9999")));
  // Leaves a field as the user does with Enter. The old text is selected so that typing replaces
  // it; an empty text needs clear(), since typing nothing would leave the old content there.
  const auto sai = [this](QLineEdit* e, const QString& texto) {
    e->setFocus();
    e->selectAll();
    if (texto.isEmpty()) e->clear();
    else digita(texto);
    tecla(Qt::Key_Return);
    processa();
  };
  // The field fica is the beginning the text must have, so "" accepts whatever is there. A null
  // foco asks just that the focus has left the field.
  struct {
    const char* caso;
    QLineEdit* campo;
    const char* digitado;
    const char* mensagem;
    const char* fica;
    QWidget* foco;
  } casos[] = {
    {"filial inexistente", w()->CodEmpresa1, "9", "Empresa não cadastrada!", "", w()->CodEmpresa1},
    {"filial 1", w()->CodEmpresa1, "1", "", "01", w()->MostraEmpresa1},
    {"data completada", w()->DataIni, "0103", "", "01/03/", w()->DataFim},
    {"data final", w()->DataFim, "31122099", "", "31/12/2099", nullptr},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    sai(c.campo, QString::fromLatin1(c.digitado));
    EXPECT_EQ(novasMensagens(), *c.mensagem ? QStringList{QString::fromUtf8(c.mensagem)} : QStringList{});
    EXPECT_TRUE(c.campo->text().startsWith(QString::fromLatin1(c.fica))) << c.campo->text().toStdString();
    if (c.foco) EXPECT_EQ(foco(), c.foco);
    else EXPECT_NE(foco(), c.campo);
  }
  // Day and month were typed as 0103 and the year was filled in, so the expected text is built
  // from the current year.
  EXPECT_EQ(w()->DataIni->text(), QStringLiteral("01/03/%1").arg(QDate::currentDate().year()));
  // The list stays closed when a code was given, even with ABRIRCOMBOFILIAIS at 'S'.
  EXPECT_FALSE(w()->MostraEmpresa1->view()->isVisible());

  // An empty last branch: its list drops down with the first entry highlighted.
  sai(w()->CodEmpresa2, "");
  EXPECT_EQ(w()->focusWidget(), w()->MostraEmpresa2);
  ASSERT_TRUE(w()->MostraEmpresa2->view()->isVisible());
  EXPECT_EQ(w()->MostraEmpresa2->view()->currentIndex().row(), 0);
  // Up on the open list and on the account list stays there; elsewhere it goes back one control.
  teclaEm(w()->MostraEmpresa2->view(), Qt::Key_Up);
  EXPECT_TRUE(w()->MostraEmpresa2->view()->isVisible());
  // The open list is closed first, so that it does not take the keys meant for the account list.
  w()->MostraEmpresa2->hidePopup();
  processa();
  w()->ListaContas->setFocus();
  // Row 1 leaves room for one step up: the key must move to row 0 inside the list and not to the
  // previous control.
  w()->ListaContas->setCurrentRow(1);
  tecla(Qt::Key_Up);
  EXPECT_EQ(foco(), w()->ListaContas);
  EXPECT_EQ(w()->ListaContas->currentRow(), 0);
  w()->DataFim->setFocus();
  tecla(Qt::Key_Up);
  EXPECT_EQ(foco(), w()->DataIni);
  EXPECT_EQ(novasMensagens(), QStringList{});
}


// Opened from its menu key: which options the user finds shown and enabled
// under each date basis, configuration and report form, the forecast choice
// shown only for one branch with forecasts of exactly the period, and the
// clear button bringing the opening state back.
TEST_F(SgJanela, EstadosDaJanelaPeloUsuario)
{
  executar(QStringLiteral("INSERT INTO CADPREVPAG (CODEMPRESA, CONTACXA, DATAINI, DATAFIM, VALOR)"
                          " VALUES ('01', '0201001', '2024-03-01', '2024-03-31', 50)"));
  PRegistraJanelasPayables();
  // The window is created by the catalogue, so the keys have to be registered first. Later calls
  // of w() find it in janela and cast it.
  abre<QWidget>([] { return TCatalogoJanelas::criar("FRlGConta", nullptr); });
  const QStringList nomes{"ContaCaixa0", "chkDataEntradaNotaFiscal", "ImpPrevPag0", "SubContas", "IncluirVdVista",
                          "TContaCxa", "chkContaFixa", "chkContaVariavel", "ContDRE", "BtImprimir", "btnExportarExcel",
                          "BtLimpar", "BtSair", "CadPrev"};
  // The opening state, with what each step changes in it.
  const auto com = [&](std::initializer_list<std::pair<const char*, const char*>> mudancas) {
    QMap<QString, QString> e{{"ContaCaixa0", ":O"},    {"chkDataEntradaNotaFiscal", ":H"}, {"ImpPrevPag0", ":O"},
                             {"SubContas", ":H"},      {"IncluirVdVista", ":H"},           {"TContaCxa", ":H"},
                             {"chkContaFixa", ":D"},   {"chkContaVariavel", ":D"},         {"ContDRE", ":O"},
                             {"BtImprimir", ":H"},     {"btnExportarExcel", ":H"},         {"BtLimpar", ":H"},
                             {"BtSair", ":H"},         {"CadPrev", ":H"}};
    for (const auto& [n, s] : mudancas) e[QString::fromLatin1(n)] = QString::fromLatin1(s);
    QStringList r;
    for (const QString& n : nomes) r << n + e.value(n);
    return r;
  };
  // The steps build on each other: each action starts from the state the one before left, so their
  // order cannot be changed freely.
  const struct {
    const char* passo;
    std::function<void()> acao;
    QStringList esperado;
  } passos[] = {
    {"aberta", [] {}, com({})},
    {"por pagamento", [&] { clica(w()->PagEmi, 0); }, com({{"ContaCaixa0", ":H"}, {"chkDataEntradaNotaFiscal", ":O"}})},
    {"débito", [&] { clica(w()->Configurar, 0); },
     com({{"ContaCaixa0", ":H"}, {"chkDataEntradaNotaFiscal", ":O"}, {"IncluirVdVista", ":D"}, {"chkContaFixa", ":H"},
          {"chkContaVariavel", ":H"}})},
    {"crédito", [&] { clica(w()->Configurar, 1); }, com({{"ContaCaixa0", ":H"}, {"chkDataEntradaNotaFiscal", ":O"}})},
    {"por emissão", [&] { clica(w()->PagEmi, 1); }, com({})},
    {"analítico", [&] { clica(w()->RGTipoRel, 1); },
     com({{"SubContas", ":D"}, {"IncluirVdVista", ":D"}, {"TContaCxa", ":D"}})},
    {"geral no analítico", [&] { clica(w()->Configurar, 2); },
     com({{"SubContas", ":D"}, {"IncluirVdVista", ":D"}, {"TContaCxa", ":D"}})},
    {"sintético", [&] { clica(w()->RGTipoRel, 0); }, com({})},
    {"uma filial e um mês com previsões",
     [&] {
       saiCom(w()->CodEmpresa1, "01");
       saiCom(w()->CodEmpresa2, "01");
       saiCom(w()->DataIni, "01/03/2024");
       saiCom(w()->DataFim, "31/03/2024");
     },
     com({{"ImpPrevPag0", ":H"}})},
    {"um período sem previsões", [&] { saiCom(w()->DataFim, "30/03/2024"); }, com({})},
    {"o mês de novo e duas filiais",
     [&] {
       saiCom(w()->DataFim, "31/03/2024");
       saiCom(w()->CodEmpresa2, "02");
       saiCom(w()->DataFim, "31/03/2024");
     },
     com({{"ImpPrevPag0", ":H"}})},
    {"débito e Li&mpar",
     [&] {
       clica(w()->Configurar, 0);
       clica(w()->PagEmi, 0);
       teste::clica(w()->BtLimpar);
     },
     com({{"ImpPrevPag0", ":H"}})},
  };
  for (const auto& p : passos) {
    SCOPED_TRACE(p.passo);
    p.acao();
    processa();
    EXPECT_EQ(novasMensagens(), QStringList{});
    EXPECT_EQ(teste::estadoControles(w(), nomes), p.esperado);
  }
  // The states above do not tell which button is chosen, so the values after the clear button are
  // checked directly: both account kinds, issue basis, subaccounts on, blank branches and the
  // focus on the first field.
  EXPECT_EQ(w()->Configurar->checkedId(), 2);
  EXPECT_EQ(w()->PagEmi->checkedId(), 1);
  EXPECT_TRUE(w()->SubContas->isChecked());
  EXPECT_EQ(w()->CodEmpresa1->text(), QString());
  EXPECT_EQ(foco(), w()->CodEmpresa1);
}

// An older chart of cash accounts without the report's switch gets it when
// the window opens, and every account is then offered.
TEST_F(SgJanela, ColunaDaConfiguracaoCriadaQuandoFalta)
{
  // Dropped before the first call of w(), since it is the opening that adds the column again.
  executar(QStringLiteral("ALTER TABLE PCONTAS DROP CONFRELGERALSALDO"));
  // If the column were still there, the check after the opening would pass without proving
  // anything.
  ASSERT_FALSE(TFuncoesBD::FExisteCampo(conexao(), QStringLiteral("PCONTAS"), QStringLiteral("CONFRELGERALSALDO")));
  w();
  EXPECT_TRUE(TFuncoesBD::FExisteCampo(conexao(), QStringLiteral("PCONTAS"), QStringLiteral("CONFRELGERALSALDO")));
  // ESCONDIDA is offered now because its 'N' went away with the dropped column. GRUPO stays out as
  // before, because its two-digit code keeps it off the list and not the switch.
  EXPECT_EQ(itens(), (QStringList{"01.01.001  VENDAS-(C)", "02.01.001  ALUGUEL-(D)", "02.01.002  MATERIAL-(D)",
                                  "02.01.003  ESCONDIDA-(D)"}));
}
