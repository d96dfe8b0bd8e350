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

class RpJanela : public RpBaseRelatPagos {
protected:
  void SetUp() override
  {
    RpBaseRelatPagos::SetUp();
    // The purchase-order type every update adds: the lists hold the cases' own.
    executar("DELETE FROM TIPODOC WHERE TIPODOCTO = 'OC'");
    QFile::remove(FPastaPrograma() + QStringLiteral("RelPagos.ini"));
    const QString arquivo = QFileInfo(caminhoBanco()).absolutePath() + QStringLiteral("/relat.prn");
    executar(QStringLiteral("INSERT INTO RELATORP (SISTEMA, OPCAOMENU, CONFIGLOCAL, TAMANHOFORM, LINHASCABECALHO, "
                            "LINHASRODAPE, PORTA) VALUES ('PAG', 'RelatPag', '*DEFAULT*', 66, 0, 0, '%1')")
               .arg(arquivo));
    // The destination dialog answers with the button asked, then runs what the test wants.
    TExecutorModal::setExecutor([this](QDialog* d) {
      ++m_destinos;
      d->show();
      processa();
      if (auto* b = d->findChild<QPushButton*>(m_botao)) b->click();
      if (d->isVisible()) d->done(QDialog::Rejected);
      if (m_aoEscolher) m_aoEscolher();
      return d->result();
    });
  }
  void TearDown() override
  {
    if (janela) {
      janela->close();
      delete janela;
    }
    TExecutorModal::PRestaura();
    QFile::remove(FPastaPrograma() + QStringLiteral("RelPagos.ini"));
    RpBaseRelatPagos::TearDown();
  }
  TRelatPagos* abreJanela()
  {
    auto* j = abre<TRelatPagos>([] { return new TRelatPagos(); });
    j->motor()->ForcarGuardarConteudo = true;
    return j;
  }
  TRelatPagos* j() const { return static_cast<TRelatPagos*>(janela.data()); }
  QStringList impressas() const
  {
    QStringList r;
    for (const QString& l : j()->motor()->ConteudoGuardado())
      if (!l.trimmed().isEmpty()) r << l;
    return r;
  }

  QString m_botao = QStringLiteral("BtImprimir");
  std::function<void()> m_aoEscolher;
  int m_destinos = 0;
};

TEST_F(RpJanela, RecusasDoImprimir)
{
  struct TCaso {
    const char* campo;
    const char* texto;
    const char* outroCampo;
    const char* outroTexto;
    const char* mensagem;
    const char* focado;
    const char* depois;  // the field's text after the refusal
  };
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
  for (const TCaso& c : casos) {
    abreJanela();
    teste::clica(j()->BtLimpoa);
    ed(c.campo)->setText(QString::fromUtf8(c.texto));
    if (*c.outroCampo) ed(c.outroCampo)->setText(QString::fromUtf8(c.outroTexto));
    novasMensagens();
    teste::clica(bt("BtImp"));
    processa();
    EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8(c.mensagem)}) << c.campo << " " << c.texto;
    if (*c.focado) EXPECT_EQ(foco(), ed(c.focado)) << c.campo << " " << c.texto;
    EXPECT_EQ(ed(c.campo)->text(), QString::fromUtf8(c.depois)) << c.campo << " " << c.texto;
    EXPECT_EQ(m_destinos, 0);
    EXPECT_FALSE(j()->ocupado());
    EXPECT_TRUE(bt("BtImp")->isEnabled());
    janela->close();
    delete janela;
  }
}

TEST_F(RpJanela, ImprimeEGravaOsPadroesQueAProximaExecucaoAceita)
{
  abreJanela();
  ed("ContaCxFim")->setText(QStringLiteral("1010002"));
  teste::clica(bt("BtImp"));
  processa();
  EXPECT_EQ(m_destinos, 1);
  EXPECT_TRUE(novasMensagens().isEmpty());
  const QStringList l = impressas();
  ASSERT_FALSE(l.isEmpty());
  EXPECT_TRUE(l.join('\n').contains(QStringLiteral("Total Pago no Período :")));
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
  mensagens->responder(true);
  teste::clica(bt("BtImp"));
  processa();
  EXPECT_TRUE(janela);
  EXPECT_TRUE(j()->isVisible());
  EXPECT_EQ(novasMensagens(), QStringList{QStringLiteral("Deseja abortar o processamento do relatório?")});
  const QStringList l = impressas();
  ASSERT_FALSE(l.isEmpty());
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
  j()->chkVisuHist->setChecked(true);
  janela->close();
  delete janela;
  {
    QSettings ini(FPastaPrograma() + QStringLiteral("RelPagos.ini"), QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("RelPagos"));
    EXPECT_EQ(ini.value("CodFornec_Text").toString(), QStringLiteral("000001"));
    EXPECT_EQ(ini.value("DataIni_Text").toString(), QStringLiteral("01/03/2024"));
    EXPECT_EQ(ini.value("BoxChequesPre_Checked").toString(), QStringLiteral("1"));
    EXPECT_EQ(ini.value("CkSeleciona_Checked").toString(), QStringLiteral("1"));
    EXPECT_EQ(ini.value("FormVersion").toString(), QStringLiteral("0"));
    EXPECT_FALSE(ini.contains("chkVisuHist_Checked"));
  }
  abreJanela();
  EXPECT_EQ(ed("CodFornec")->text(), QStringLiteral("000001"));
  EXPECT_EQ(ed("MostraFornec")->text(), QStringLiteral("ALFA INDUSTRIA LTDA"));
  EXPECT_EQ(ed("DataIni")->text(), QStringLiteral("01/03/2024"));
  EXPECT_EQ(ed("NumDoc")->text(), QStringLiteral("NF1"));
  EXPECT_TRUE(j()->BoxChequesPre->isChecked());
  EXPECT_FALSE(j()->chkVisuHist->isChecked());
  // "Selecionar Todos" restored checks every document type.
  ASSERT_EQ(j()->TipoDocto->count(), 2);
  for (int i = 0; i < 2; ++i) EXPECT_EQ(j()->TipoDocto->item(i)->checkState(), Qt::Checked);
  EXPECT_EQ(j()->FFiltro().TiposDocto, (QStringList{"DP", "NF"}));
}

TEST_F(RpJanela, LayoutETotalizacaoLigamAsOpcoes)
{
  abreJanela();
  const auto clica = [](QButtonGroup* g, int id) { g->button(id)->click(); };
  j()->chkVisuObs->setChecked(true);
  j()->chkVisuHist->setChecked(true);
  clica(j()->GrTipoRel, TOpcoesImpressaoRelatPagos::kSintetico);
  EXPECT_FALSE(j()->chkVisuObs->isEnabled());
  EXPECT_FALSE(j()->chkVisuObs->isChecked());
  EXPECT_TRUE(j()->chkVisuHist->isChecked());
  clica(j()->GrOrdena, 1);
  clica(j()->GrTipoRel, TOpcoesImpressaoRelatPagos::kResumido);
  EXPECT_FALSE(j()->rgTotaliz->isEnabled());
  EXPECT_FALSE(j()->rgOrdena->isEnabled());
  EXPECT_FALSE(j()->chkVisuHist->isChecked());
  EXPECT_EQ(j()->GrOrdena->checkedId(), 0);
  clica(j()->GrTipoRel, TOpcoesImpressaoRelatPagos::kAnalitico);
  clica(j()->GrOrdena, 1);
  clica(j()->GrTotaliz, TConsultaRelatPagos::kTotDia);
  EXPECT_EQ(j()->GrOrdena->checkedId(), 0);
  EXPECT_FALSE(j()->rgOrdena->isEnabled());
  EXPECT_FALSE(bt("btnExportarExcel")->isEnabled());
  clica(j()->GrTotaliz, TConsultaRelatPagos::kTotFornecedor);
  EXPECT_TRUE(j()->rgOrdena->isEnabled());
  EXPECT_FALSE(bt("btnExportarExcel")->isEnabled());
  clica(j()->GrTotaliz, TConsultaRelatPagos::kTotNenhuma);
  EXPECT_TRUE(bt("btnExportarExcel")->isEnabled());
  // The cash-account choice waits for an account.
  EXPECT_FALSE(j()->RgConsideraContaCaixa->isEnabled());
  j()->MostraCCIni->setCurrentIndex(0);
  j()->MostraCCIni->activated(0);
  EXPECT_TRUE(j()->RgConsideraContaCaixa->isEnabled());
  teste::clica(j()->BtLimpoa);
  EXPECT_FALSE(j()->RgConsideraContaCaixa->isEnabled());
  EXPECT_TRUE(ed("ContaCxIni")->text().remove(u'.').isEmpty());
}

TEST_F(RpJanela, FilialUnicaMostraONomeEUsaOCodigo)
{
  executar("DELETE FROM FILIAIS WHERE CODEMPRESA = '02'");
  abreJanela();
  EXPECT_FALSE(j()->PainelFiliais->isVisible());
  EXPECT_TRUE(j()->LbFilialUnica->isVisible());
  EXPECT_EQ(j()->LbFilialUnica->text(), QStringLiteral("FILIAL UM"));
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
    EXPECT_EQ(TCatalogoJanelas::criar(QString::fromLatin1(c.chave), nullptr), w);
    EXPECT_TRUE(novasMensagens().isEmpty());
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  EXPECT_EQ(RelatPagos, nullptr);
  EXPECT_EQ(ConsPagos, nullptr);
}

TEST_F(RpJanela, ExportarAnunciaOArquivoOuNadaQuandoCancelado)
{
  const QString destino = QFileInfo(caminhoBanco()).absolutePath() + QStringLiteral("/pagas.xlsx");
  QString escolhido = destino;
  TExecutorModal::setArquivoSalvar([&escolhido](const QString&, const QString&) { return escolhido; });
  TClassGeraRelatorioExcel::setAbridor([](const QString&) {});
  abreJanela();
  teste::clica(bt("btnExportarExcel"));
  processa();
  EXPECT_EQ(novasMensagens(), QStringList{QStringLiteral("Arquivo gerado com sucesso!\rCaminho: ") + destino});
  EXPECT_TRUE(QFileInfo::exists(destino));
  EXPECT_FALSE(j()->ocupado());
  escolhido.clear();
  teste::clica(bt("btnExportarExcel"));
  processa();
  EXPECT_TRUE(novasMensagens().isEmpty());
  EXPECT_FALSE(j()->ocupado());
  EXPECT_TRUE(bt("BtImp")->isEnabled());
  EXPECT_TRUE(bt("btnExportarExcel")->isEnabled());
  TClassGeraRelatorioExcel::setAbridor({});
  QFile::remove(destino);
}
