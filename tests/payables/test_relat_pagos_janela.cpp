// The paid payables report window driven by its widgets: the refusals of
// "&Imprimir" with their messages, a run printed to a file, the defaults it
// writes back (and accepts on the next run), the options remembered in
// RelPagos.ini, the layout and totalisation switches, a single branch, and
// closing the window during a run.
#include "core/controles/UComboLookup.h"
#include "UCliqueUsuario.h"
#include "UApoioRelatPagos.h"
#include "core/base/UPastaPrograma.h"
#include "core/controles/UExecutorModal.h"
#include "core/controles/UCatalogoJanelas.h"
#include "core/controles/UComboLookup.h"
#include "payables/URegistroJanelasPayables.h"
#include "payables/queries/UConsPagos.h"
#include "payables/queries/URelatPagos.h"
#include "reporting/textprint/UClassGeraRelatorioExcel.h"
#include "reporting/textprint/UPrintFast.h"
#include <QButtonGroup>
#include <QCheckBox>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QRadioButton>
#include <QSettings>
#include <QTimer>
#include <functional>

// Drives the report window by its widgets and compares messages, field texts, widget states and
// printed lines with literals. The fixture answers the destination dialog itself: it clicks the
// button named in m_botao, calls m_aoEscolher and hands the dialog's result back, so a click on
// BtImp goes from the checks through the dialog to the printed lines unattended. The lines are
// readable through impressas() once ForcarGuardarConteudo is on, so it is set before the run.
// Closing the window remembers options in RelPagos.ini, which a later opening reads, so the
// fixture removes that file at both ends of a test.
class RpJanela : public RpBaseRelatPagos {
protected:
  void SetUp() override
  {
    // The base is set up first here and torn down last in TearDown, so the fixture's own
    // statements and clean-up run inside what the base provides.
    RpBaseRelatPagos::SetUp();
    // The purchase-order type every update adds: the lists hold the cases' own.
    executar("DELETE FROM TIPODOC WHERE TIPODOCTO = 'OC'");
    // A file left by an earlier test would fill the fields on opening, and the tests that start
    // from empty fields would then see other values.
    QFile::remove(FPastaPrograma() + QStringLiteral("RelPagos.ini"));
    // The path goes into PORTA of the report's RELATORP row, beside the test database, so the run
    // prints to that file instead of a printer.
    const QString arquivo = QFileInfo(caminhoBanco()).absolutePath() + QStringLiteral("/relat.prn");
    executar(QStringLiteral("INSERT INTO RELATORP (SISTEMA, OPCAOMENU, CONFIGLOCAL, TAMANHOFORM, LINHASCABECALHO, "
                            "LINHASRODAPE, PORTA) VALUES ('PAG', 'RelatPag', '*DEFAULT*', 66, 0, 0, '%1')")
               .arg(arquivo));
    // The destination dialog answers with the button asked, then runs what the test wants.
    TExecutorModal::setExecutor([this](QDialog* d) {
      // Counted before the button is looked up, so a cancelled dialog counts too. A test can tell
      // a run that was refused (no dialog) from one cancelled in the dialog.
      ++m_destinos;
      d->show();
      processa();
      // The button is found by object name. When none has that name nothing is clicked, and the
      // next step rejects the dialog.
      if (auto* b = d->findChild<QPushButton*>(m_botao)) b->click();
      // A dialog still visible here was not closed by the click. Rejecting it gives it a result
      // and keeps it from staying open over the window.
      if (d->isVisible()) d->done(QDialog::Rejected);
      // Runs after the dialog has closed but before its result reaches the caller, so the hook
      // sees the window in the middle of a run.
      if (m_aoEscolher) m_aoEscolher();
      return d->result();
    });
  }
  void TearDown() override
  {
    // janela empties itself when the window is destroyed, so a test that ended by closing it has
    // nothing left to delete here.
    if (janela) {
      janela->close();
      delete janela;
    }
    // The executor installed in SetUp captures this fixture, so it must not stay in place after
    // the test.
    TExecutorModal::PRestaura();
    // Comes after the window is gone, because closing it writes the file again.
    QFile::remove(FPastaPrograma() + QStringLiteral("RelPagos.ini"));
    RpBaseRelatPagos::TearDown();
  }
  // Opens the window with the print engine keeping its lines in memory. Tests that open it another
  // way must set ForcarGuardarConteudo themselves before they print.
  TRelatPagos* abreJanela()
  {
    auto* j = abre<TRelatPagos>([] { return new TRelatPagos(); });
    j->motor()->ForcarGuardarConteudo = true;
    return j;
  }
  // The cast is unchecked: janela must hold a TRelatPagos or be empty, in which case the result is
  // null.
  TRelatPagos* j() const { return static_cast<TRelatPagos*>(janela.data()); }
  // Blank lines are dropped, so l.last() is the last line with text whatever spacing the page adds
  // after it.
  QStringList impressas() const
  {
    QStringList r;
    for (const QString& l : j()->motor()->ConteudoGuardado())
      if (!l.trimmed().isEmpty()) r << l;
    return r;
  }

  // Object name of the button pressed in the destination dialog. It prints by default; a test sets
  // "BtCancelar" to give up there.
  QString m_botao = QStringLiteral("BtImprimir");
  // Optional hook, skipped while empty. A test that lets it capture its own locals has to reset it
  // before they go out of scope.
  std::function<void()> m_aoEscolher;
  int m_destinos = 0;
};

TEST_F(RpJanela, RecusasDoImprimir)
{
  // One refusal: text for one or two fields, the single message expected and where the focus ends.
  // An empty outroCampo leaves the second field alone and an empty focado skips the focus check,
  // while depois is compared in each case: "//" is an emptied date and ".." an emptied cash
  // account.
  struct TCaso {
    const char* campo;
    const char* texto;
    const char* outroCampo;
    const char* outroTexto;
    const char* mensagem;
    const char* focado;
    const char* depois;  // the field's text after the refusal
  };
  // Where two fields are given, the second makes the first reach the check meant. Branches "02" to
  // "01" both exist, so only their order is refused; 31/02/2024 is no date even in a leap year. A
  // refused CodForma goes back to "01" instead of empty, and the last row is a valid period with
  // nothing paid in it, so its field keeps its text.
  const TCaso casos[] = {
    {"CodEmpresa1", "07", "", "", "Empresa não cadastrada.", "CodEmpresa1", ""},
    {"CodEmpresa1", "02", "CodEmpresa2", "01", "A segunda filial não pode ser inferior a primeira.", "CodEmpresa1", ""},
    {"CodEmpresa2", "9", "", "", "Empresa não cadastrada.", "CodEmpresa2", ""},
    {"CodFornec", "999", "", "", "Fornecedor não cadastrado.", "CodFornec", ""},
    {"CodTipoFor", "9", "", "", "Tipo de fornecedor não cadastrado.", "CodTipoFor", ""},
    {"DataIni", "32/13/2024", "", "", "Data inválida.", "DataIni", "//"},
    {"DataIni", "10/03/2024", "DataFim", "01/03/2024", "A data inicial não pode ser maior que a final.", "DataIni", "//"},
    {"DataFim", "31/02/2024", "DataIni", "01/03/2024", "Data inválida.", "DataFim", "//"},
    {"EmissaoIni", "10/03/2024", "EmissaoFim", "01/03/2024", "A emissão inicial não pode ser maior que a final.",
     "EmissaoIni", "//"},
    {"mskVencimentoIni", "10/03/2024", "mskVencimentoFim", "01/03/2024",
     "O Vencimento inicial não pode ser maior que o final.", "mskVencimentoIni", "//"},
    {"CodMoeda", "9", "", "", "Código de moeda não cadastrado.", "CodMoeda", ""},
    {"CodForma", "9", "", "", "Código da forma não cadastrado.", "CodForma", "01"},
    {"Codbanco", "9", "", "", "Banco não cadastrado.", "Codbanco", ""},
    {"ContaCxIni", "1234567", "", "", "Conta caixa não cadastrada.", "ContaCxIni", ".."},
    {"ContaCxFim", "7654321", "", "", "Conta caixa não cadastrada.", "ContaCxFim", ".."},
    {"CodCC", "XYZ", "", "", "Centro de custo não cadastrado.", "CodCC", ""},
    {"DataIni", "01/01/2020", "DataFim", "02/01/2020", "Não há dados para gerar o relatório.", "", "01/01/2020"},
  };
  // The window is reopened for each case, and closing the previous one has remembered its fields.
  // BtLimpoa therefore resets the form before the case's text goes in; without it an earlier
  // refused value could answer first.
  for (const TCaso& c : casos) {
    abreJanela();
    teste::clica(j()->BtLimpoa);
    // setText fills the field without keys or a change of focus, so what refuses it has to start
    // from the click on BtImp.
    ed(c.campo)->setText(QString::fromUtf8(c.texto));
    if (*c.outroCampo) ed(c.outroCampo)->setText(QString::fromUtf8(c.outroTexto));
    // Throws away messages from opening and clearing, so the comparison below covers the click
    // alone.
    novasMensagens();
    teste::clica(bt("BtImp"));
    processa();
    // The whole list is compared: checking stops at the first refusal, and a second message would
    // fail the case.
    EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8(c.mensagem)}) << c.campo << " " << c.texto;
    if (*c.focado) EXPECT_EQ(foco(), ed(c.focado)) << c.campo << " " << c.texto;
    EXPECT_EQ(ed(c.campo)->text(), QString::fromUtf8(c.depois)) << c.campo << " " << c.texto;
    // The counter runs over the whole table, so it proves that no case reached the destination
    // dialog. That includes the period without data, which is found empty before the destination
    // is asked.
    EXPECT_EQ(m_destinos, 0);
    // A refusal must also leave the run state, or the window would stay busy with its print button
    // closed.
    EXPECT_FALSE(j()->ocupado());
    EXPECT_TRUE(bt("BtImp")->isEnabled());
    janela->close();
    delete janela;
  }
}

// Three runs in one window: one from nearly empty fields, one from the fields the first filled in,
// and one cancelled. m_destinos is not reset between them, so it reads 1, 2 and 3.
TEST_F(RpJanela, ImprimeEGravaOsPadroesQueAProximaExecucaoAceita)
{
  abreJanela();
  // Just the end of the account range is given. The empty start is completed by the run as seven
  // zeros, shown as "00.00.000".
  ed("ContaCxFim")->setText(QStringLiteral("1010002"));
  teste::clica(bt("BtImp"));
  processa();
  EXPECT_EQ(m_destinos, 1);
  EXPECT_TRUE(novasMensagens().isEmpty());
  const QStringList l = impressas();
  ASSERT_FALSE(l.isEmpty());
  EXPECT_TRUE(l.join('\n').contains(QStringLiteral("Total Pago no Período :")));
  // Empty dates become the widest period, 01/01/1901 to 01/01/2999, and are written into the
  // fields. The second run therefore has to accept them as if they had been typed.
  EXPECT_EQ(ed("DataIni")->text(), QStringLiteral("01/01/1901"));
  EXPECT_EQ(ed("DataFim")->text(), QStringLiteral("01/01/2999"));
  EXPECT_EQ(ed("mskVencimentoFim")->text(), QStringLiteral("01/01/2999"));
  EXPECT_EQ(ed("ContaCxIni")->text(), QStringLiteral("00.00.000"));
  EXPECT_FALSE(j()->ocupado());
  EXPECT_TRUE(bt("BtImp")->isEnabled());
  EXPECT_TRUE(bt("btnExportarExcel")->isEnabled());
  EXPECT_FALSE(j()->Barra->isVisible());

  // The next run takes the range it wrote ("0000000" is no registered account).
  teste::clica(bt("BtImp"));
  processa();
  EXPECT_EQ(m_destinos, 2);
  EXPECT_TRUE(novasMensagens().isEmpty());

  // Cancelled in the destination dialog: nothing printed, the window idle.
  m_botao = QStringLiteral("BtCancelar");
  j()->motor()->ForcarGuardarConteudo = true;
  // Taken before the cancelled run. An equal size afterwards shows that cancelling neither adds
  // lines nor empties what the previous run kept.
  const int antes = j()->motor()->ConteudoGuardado().size();
  teste::clica(bt("BtImp"));
  processa();
  EXPECT_EQ(m_destinos, 3);
  EXPECT_EQ(j()->motor()->ConteudoGuardado().size(), antes);
  EXPECT_FALSE(j()->ocupado());
}

TEST_F(RpJanela, FecharDuranteAExecucaoPerguntaEInterrompe)
{
  abreJanela();
  // The window is asked to close while the run starts; it stays open and,
  // between two rows, asks whether to stop.
  m_aoEscolher = [this] { QTimer::singleShot(0, janela.data(), [this] { janela->close(); }); };
  // The answer has to be ready before the click, because the question is asked inside the run that
  // the click starts.
  mensagens->responder(true);
  teste::clica(bt("BtImp"));
  processa();
  // The close request becomes a question about the run: answering yes ends the run, not the
  // window.
  EXPECT_TRUE(janela);
  EXPECT_TRUE(j()->isVisible());
  EXPECT_EQ(novasMensagens(), QStringList{QStringLiteral("Deseja abortar o processamento do relatório?")});
  const QStringList l = impressas();
  ASSERT_FALSE(l.isEmpty());
  // Lines printed before the stop are kept, and the interruption notice follows them as the last
  // text of the report.
  EXPECT_EQ(l.last(), QStringLiteral("**** RELATORIO INTERROMPIDO PELO USUARIO ****"));
  EXPECT_FALSE(j()->ocupado());
  m_aoEscolher = nullptr;
}

TEST_F(RpJanela, OpcoesLembradasNoArquivoDoPrograma)
{
  abreJanela();
  ed("CodFornec")->setText(QStringLiteral("000001"));
  ed("DataIni")->setText(QStringLiteral("01/03/2024"));
  ed("NumDoc")->setText(QStringLiteral("NF1"));
  j()->BoxChequesPre->setChecked(true);
  j()->CkSeleciona->setChecked(true);
  // Ticked on purpose although it is not remembered: the key is missing from the file below and
  // the box is clear after reopening.
  j()->chkVisuHist->setChecked(true);
  janela->close();
  // The window is destroyed before the file is read, so nothing it still had to write is missed.
  delete janela;
  {
    // The block ends this QSettings before the window is opened again on the same file.
    QSettings ini(FPastaPrograma() + QStringLiteral("RelPagos.ini"), QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("RelPagos"));
    EXPECT_EQ(ini.value("CodFornec_Text").toString(), QStringLiteral("000001"));
    EXPECT_EQ(ini.value("DataIni_Text").toString(), QStringLiteral("01/03/2024"));
    // Ticked boxes are stored as the text "1", under the widget's name with the suffix _Checked;
    // field texts use _Text.
    EXPECT_EQ(ini.value("BoxChequesPre_Checked").toString(), QStringLiteral("1"));
    EXPECT_EQ(ini.value("CkSeleciona_Checked").toString(), QStringLiteral("1"));
    EXPECT_EQ(ini.value("FormVersion").toString(), QStringLiteral("0"));
    EXPECT_FALSE(ini.contains("chkVisuHist_Checked"));
  }
  abreJanela();
  EXPECT_EQ(ed("CodFornec")->text(), QStringLiteral("000001"));
  // Only the code was typed; the name shown beside it comes from looking the restored code up
  // again.
  EXPECT_EQ(ed("MostraFornec")->text(), QStringLiteral("ALFA INDUSTRIA LTDA"));
  EXPECT_EQ(ed("DataIni")->text(), QStringLiteral("01/03/2024"));
  EXPECT_EQ(ed("NumDoc")->text(), QStringLiteral("NF1"));
  EXPECT_TRUE(j()->BoxChequesPre->isChecked());
  EXPECT_FALSE(j()->chkVisuHist->isChecked());
  // "Selecionar Todos" restored checks every document type (the bill "FT" a
  // new database holds among them).
  ASSERT_EQ(j()->TipoDocto->count(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(j()->TipoDocto->item(i)->checkState(), Qt::Checked);
  EXPECT_EQ(j()->FFiltro().TiposDocto, (QStringList{"DP", "FT", "NF"}));
}

// Opened by its menu key; each step done by clicks and keys, then the output
// options, the cash-account choice, the buttons and the progress bar against
// the layout, the totalisation and the run.
TEST_F(RpJanela, EstadosPeloUsuario)
{
  // The catalogue can create a window only for a registered key, so this comes before criar.
  PRegistraJanelasPayables();
  abre<QWidget>([] { return TCatalogoJanelas::criar(QStringLiteral("RelatPagos"), nullptr); });
  ASSERT_NE(j(), nullptr);
  // This window does not come from abreJanela(), so line keeping is switched on here.
  j()->motor()->ForcarGuardarConteudo = true;
  // "H" enabled, "D" disabled, "O" not shown; then the boxes checked and the order chosen.
  auto estado = [this] {
    // Builds one string out of name and state pairs, so a failure shows the whole window at once.
    // Visibility is looked at first: a hidden widget is "O" whether or not it is enabled.
    QStringList r;
    for (QWidget* c : std::initializer_list<QWidget*>{
           j()->chkVisuHist, j()->chkVisuObs, j()->chkContaCaixa, j()->rgTotaliz, j()->rgOrdena, j()->TipoRel,
           j()->RgConsideraContaCaixa, j()->BtImp, j()->btnExportarExcel, j()->BtLimpoa, j()->BtSair, j()->Barra})
      r << c->objectName() + (c->isVisible() ? (c->isEnabled() ? ":H" : ":D") : ":O");
    r << QStringLiteral("marcados:%1%2%3")
           .arg(int(j()->chkVisuHist->isChecked()))
           .arg(int(j()->chkVisuObs->isChecked()))
           .arg(int(j()->chkContaCaixa->isChecked()));
    r << QStringLiteral("ordem:%1").arg(j()->GrOrdena->checkedId());
    return r.join(' ');
  };
  // hist obs cc totaliz ordena conta exportar: each "H" or "D".
  auto esperado = [](const char* opcoes, const char* marcados, int ordem, const char* botoes = "HHH",
                     const char* barra = "O") {
    const char* nomes[] = {"chkVisuHist", "chkVisuObs", "chkContaCaixa", "rgTotaliz", "rgOrdena", "TipoRel",
                           "RgConsideraContaCaixa"};
    // Must list the widgets in the same order as estado, since the two joined strings are compared
    // as wholes.
    QStringList r;
    // The layout choice itself is always open.
    const QString o = QString::fromLatin1(opcoes).left(5) + QLatin1Char('H') + QString::fromLatin1(opcoes).mid(5);
    for (int i = 0; i < 7; ++i) r << QString::fromLatin1(nomes[i]) + QStringLiteral(":") + o.at(i);
    r << QStringLiteral("BtImp:") + QLatin1Char(botoes[0]) << QStringLiteral("btnExportarExcel:") + QLatin1Char(botoes[1])
      << QStringLiteral("BtLimpoa:") + QLatin1Char(botoes[2]) << QStringLiteral("BtSair:H")
      << QStringLiteral("Barra:") + QString::fromLatin1(barra);
    r << QStringLiteral("marcados:") + QString::fromLatin1(marcados) << QStringLiteral("ordem:%1").arg(ordem);
    return r.join(' ');
  };
  // A failed ASSERT leaves just this lambda, not the test; the state comparison that follows a
  // step then reports the missing click as well.
  auto clica = [this](const char* nome) { ASSERT_TRUE(teste::clica(j(), QString::fromLatin1(nome))); };
  // The steps build on one another: each starts from what the previous one left, so a row cannot
  // be moved or removed without working out the later ones again. The boxes show it: the summary
  // layout clears chkVisuHist, and returning to the analytic one enables the three boxes but
  // leaves them clear ("000").
  const struct {
    const char* caso;
    std::function<void()> acao;
    QString esperado;
  } passos[] = {
    {"aberta", [] {}, esperado("HHHHHD", "000", 0)},
    {"opções marcadas",
     [&] {
       clica("chkVisuHist");
       clica("chkVisuObs");
       clica("chkContaCaixa");
     },
     esperado("HHHHHD", "111", 0)},
    {"sintético: observações e contas caixa fecham", [&] { clica("TipoRel1"); }, esperado("HDDHHD", "100", 0)},
    {"ordem por vencimento", [&] { clica("rgOrdena1"); }, esperado("HDDHHD", "100", 1)},
    {"resumido: históricos, totalização e ordem fecham", [&] { clica("TipoRel2"); }, esperado("DDDDDD", "000", 0)},
    {"analítico", [&] { clica("TipoRel0"); }, esperado("HHHHHD", "000", 0)},
    {"por dia: ordem fixa na liquidação, sem exportar",
     [&] {
       // Order 1 is chosen first so that the expected order 0 proves that totalling by day moved
       // it back, not that it had never changed.
       clica("rgOrdena1");
       clica("rgTotaliz1");
     },
     esperado("HHHHDD", "000", 0, "HDH")},
    {"sintético abre a ordem de novo", [&] { clica("TipoRel1"); }, esperado("HDDHHD", "000", 0, "HDH")},
    {"por mês", [&] { clica("rgTotaliz3"); }, esperado("HDDHDD", "000", 0, "HDH")},
    {"por fornecedor", [&] { clica("rgTotaliz2"); }, esperado("HDDHHD", "000", 0, "HDH")},
    {"nenhuma: exportar de novo", [&] { clica("rgTotaliz0"); }, esperado("HDDHHD", "000", 0)},
    {"conta caixa digitada abre a escolha", [&] { saiCom(ed("ContaCxIni"), "1010001"); },
     esperado("HDDHHH", "000", 0)},
    {"limpar", [&] { clica("BtLimpoa"); }, esperado("HHHHHD", "000", 0)},
  };
  for (const auto& p : passos) {
    SCOPED_TRACE(p.caso);
    p.acao();
    processa();
    EXPECT_EQ(novasMensagens(), QStringList{});
    EXPECT_EQ(estado(), p.esperado);
  }
  // During a run "&Imprimir", "E&xportar" and "&Limpar" are closed and the
  // bar shows; afterwards the window is as before.
  QString durante;
  // Photographs the window from inside the destination step, when the run has begun but printed
  // nothing yet.
  m_aoEscolher = [&] { durante = estado(); };
  clica("BtImp");
  processa();
  // The hook refers to locals of this test, so it is dropped before they end.
  m_aoEscolher = nullptr;
  // During the run the layout and order choices keep their state; the three buttons close, BtSair
  // stays open and the bar is shown.
  EXPECT_EQ(durante, esperado("HHHHHD", "000", 0, "DDD", "H"));
  EXPECT_EQ(estado(), esperado("HHHHHD", "000", 0));
  EXPECT_FALSE(j()->ocupado());
  // A list reached by Enter with its code empty drops down; Esc over it is
  // the window's Esc, which closes it.
  saiCom(ed("Codbanco"), "");
  ASSERT_TRUE(j()->MostraBanco->view()->isVisible());
  tecla(Qt::Key_Escape);
  // The window is destroyed by a deferred delete, which has to be delivered here for janela to be
  // empty at the check below.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(janela);
}

// Leaving the bank list with Enter runs the bank check, as the code does.
TEST_F(RpJanela, ListaDeBancosDeixadaComEnterChecaOBanco)
{
  abreJanela();
  novasMensagens();
  ed("Codbanco")->setText(QStringLiteral("9"));
  j()->MostraBanco->setFocus();
  // The key goes to the widget with the focus, so the test stops if the list did not get it.
  ASSERT_TRUE(j()->MostraBanco->hasFocus());
  tecla(Qt::Key_Return);
  // The list is left, yet the code field is the one checked: "9" is no registered bank, so it is
  // refused and emptied.
  EXPECT_EQ(novasMensagens(), QStringList{QStringLiteral("Banco não cadastrado.")});
  EXPECT_TRUE(ed("Codbanco")->text().isEmpty());
}

TEST_F(RpJanela, FilialUnicaMostraONomeEUsaOCodigo)
{
  // Removed before the window opens, so the window finds one branch and shows its name in place of
  // the range fields.
  executar("DELETE FROM FILIAIS WHERE CODEMPRESA = '02'");
  abreJanela();
  EXPECT_FALSE(j()->PainelFiliais->isVisible());
  EXPECT_TRUE(j()->LbFilialUnica->isVisible());
  EXPECT_EQ(j()->LbFilialUnica->text(), QStringLiteral("FILIAL UM"));
  // "07" is refused as unregistered when there are several branches. With one branch the field is
  // hidden, and the filter takes "01" for both ends whatever it holds.
  ed("CodEmpresa1")->setText(QStringLiteral("07"));
  const TFiltroRelatPagos f = j()->FFiltro();
  EXPECT_EQ(f.CodEmpresaIni, QStringLiteral("01"));
  EXPECT_EQ(f.CodEmpresaFim, QStringLiteral("01"));
  // Printing takes the only branch: nothing refused, the destination is asked.
  novasMensagens();
  teste::clica(bt("BtImp"));
  processa();
  EXPECT_EQ(novasMensagens(), QStringList{});
  EXPECT_EQ(m_destinos, 1);
}

TEST_F(RpJanela, ChavesDoMenuAbremAsJanelasUmaVez)
{
  PRegistraJanelasPayables();
  const struct {
    const char* chave;
    const char* legenda;
  } casos[] = {{"RelatPagos", "Relatório de Contas Pagas"}, {"ConsPagos", "Consulta de Contas Pagas"}};
  for (const auto& c : casos) {
    ASSERT_TRUE(TCatalogoJanelas::existe(QString::fromLatin1(c.chave))) << c.chave;
    QWidget* w = TCatalogoJanelas::criar(QString::fromLatin1(c.chave), nullptr);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QString::fromUtf8(c.legenda));
    // While the window is open, the same key returns the same window and does not build a second
    // one.
    EXPECT_EQ(TCatalogoJanelas::criar(QString::fromLatin1(c.chave), nullptr), w);
    EXPECT_TRUE(novasMensagens().isEmpty());
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // Destroying the windows resets the global pointers. One left set would point at a destroyed
  // window.
  EXPECT_EQ(RelatPagos, nullptr);
  EXPECT_EQ(ConsPagos, nullptr);
}

TEST_F(RpJanela, ExportarAnunciaOArquivoOuNadaQuandoCancelado)
{
  const QString destino = QFileInfo(caminhoBanco()).absolutePath() + QStringLiteral("/pagas.xlsx");
  QString escolhido = destino;
  // escolhido is captured by reference, so assigning it later changes what the next save dialog
  // answers without installing this again.
  TExecutorModal::setArquivoSalvar([&escolhido](const QString&, const QString&) { return escolhido; });
  // Stands in for opening the finished workbook and reports success, so no spreadsheet program
  // starts. It is removed at the end of the test.
  TClassGeraRelatorioExcel::setAbridor([](const QString&) { return true; });
  abreJanela();
  teste::clica(bt("btnExportarExcel"));
  processa();
  EXPECT_EQ(novasMensagens(), QStringList{QStringLiteral("Arquivo gerado com sucesso!\rCaminho: ") + destino});
  EXPECT_TRUE(QFileInfo::exists(destino));
  EXPECT_FALSE(j()->ocupado());
  // An empty name is how a cancelled save dialog answers: no file, no message, and the buttons
  // open again.
  escolhido.clear();
  teste::clica(bt("btnExportarExcel"));
  processa();
  EXPECT_TRUE(novasMensagens().isEmpty());
  EXPECT_FALSE(j()->ocupado());
  EXPECT_TRUE(bt("BtImp")->isEnabled());
  EXPECT_TRUE(bt("btnExportarExcel")->isEnabled());
  // A workbook that cannot be written: the export's error box, the window idle.
  escolhido = QFileInfo(caminhoBanco()).absolutePath() + QStringLiteral("/nao/existe/pagas.xlsx");
  teste::clica(bt("btnExportarExcel"));
  processa();
  const QStringList m = novasMensagens();
  // m[0] is read next, so the test must stop here if no message came.
  ASSERT_EQ(m.size(), 1);
  // Kept beside the exact comparison because it prints the whole message when even the heading
  // differs.
  EXPECT_TRUE(m[0].startsWith(QStringLiteral("Erro ao exportar o relatório para o formato XLS.\r"))) << qPrintable(m[0]);
  // The error's own message, then its class name.
  EXPECT_EQ(m[0], QStringLiteral("Erro ao exportar o relatório para o formato XLS.\rFalha ao gerar a planilha: Error "
                                 "creating output xlsx file. Usually a permissions error.\rException"));
  EXPECT_EQ(mensagens->caixas().last().tipo, TTipoMensagem::Erro);
  EXPECT_FALSE(j()->ocupado());
  EXPECT_TRUE(bt("BtImp")->isEnabled());
  EXPECT_FALSE(j()->Barra->isVisible());
  TClassGeraRelatorioExcel::setAbridor({});
  QFile::remove(destino);
}
