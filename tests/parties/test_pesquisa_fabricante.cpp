// The manufacturer search dialog driven as a user drives it, with key and
// mouse events on a real database: the search by the start of the
// description, the warning when nothing starts so, and the choice handed back
// by Enter, double click or by leaving while a result is shown.
#include "UBancoTeste.h"
#include "URoteiroMensagens.h"
#include "core/bd/UConexao.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UDadosMemoria.h"
#include "core/controles/UExecutorModal.h"
#include "core/controles/UGradeDados.h"
#include "parties/pesquisas/UFiltroFabr.h"
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <functional>

namespace {

// The key goes to whatever widget holds the focus, not to a named one, so a dialog that puts the
// focus in the wrong place fails the test too. ASSERT_NE leaves only this helper; the calling
// script carries on.
void pesqFabTecla(int tecla)
{
  QWidget* foco = QApplication::focusWidget();
  ASSERT_NE(foco, nullptr);
  QTest::keyClick(foco, Qt::Key(tecla));
}

void pesqFabDigita(const QString& texto)
{
  QWidget* foco = QApplication::focusWidget();
  ASSERT_NE(foco, nullptr);
  QTest::keyClicks(foco, texto);
}

// Finds the dialog's controls by object name on each call. It holds a bare pointer, so it must not
// be used once the dialog has been deleted.
struct TJanelaPesqFabTeste {
  TFFiltroFabr* d;
  QLineEdit* texto() const { return d->findChild<QLineEdit*>("Texto"); }
  TGradeDados* grade() const { return d->findChild<TGradeDados*>("Grade"); }
  QPushButton* botao(const char* nome) const { return d->findChild<QPushButton*>(nome); }
  // Reads the rows from the grid's memory data in listed order, so the tests can check sorting as
  // well as content. The codes are trimmed so that padding does not affect the comparison.
  QStringList codigos() const
  {
    QStringList r;
    TDadosMemoria* m = grade()->dados();
    for (int l = 0; l < m->RecordCount(); ++l) r << m->valor(l, "CODFABRIC").toString().trimmed();
    return r;
  }
  QStringList titulos() const
  {
    QStringList r;
    for (int c = 0; c < grade()->model()->columnCount(); ++c)
      r << grade()->model()->headerData(c, Qt::Horizontal).toString();
    return r;
  }
  // The focus must be set first, because the key helpers type wherever it is. Text already in the
  // field is not cleared here, and an empty t sends just the Enter.
  void pesquisa(const QString& t)
  {
    texto()->setFocus();
    pesqFabDigita(t);
    pesqFabTecla(Qt::Key_Return);
  }
};

class PesquisaFabricante : public TesteComBanco {
protected:
  void SetUp() override
  {
    TesteComBanco::SetUp();
    // Points the program's own connections at this test's database before any dialog is opened.
    TConexoesPrograma::get()->configurar({caminhoBanco(), "SYSDBA", "masterkey"});
    roteiro = TRoteiroMensagens::instalar();
    // The codes deliberately do not follow the alphabetical order of the descriptions, so a list
    // sorted by code would not match the expected ones. Two rows start with HOYA to give a choice,
    // and LENTES appears only after the first word.
    inserir("00001", "ZEISS OPTICA");
    inserir("00002", "ESSILOR");
    inserir("00003", "HOYA LENTES");
    inserir("00004", "HOYA VISION");
    inserir("00005", "D'OURO LENTES");
  }
  // The executor and the two choice variables outlive a test. The executor set in abre refers to
  // locals of that call, so it must not stay installed for a later dialog.
  void TearDown() override
  {
    TExecutorModal::PRestaura();
    VCodFabricPesq.clear();
    VDescFabricPesq.clear();
    TesteComBanco::TearDown();
  }

  // Values are bound as parameters, so the apostrophe in D'OURO LENTES needs no escaping.
  void inserir(const QString& codigo, const QString& descricao)
  {
    TConsulta q(conexao());
    q.setSQL("INSERT INTO CADFABR (CODFABRIC, DESCRICAO) VALUES (:CODFABRIC, :DESCRICAO)");
    q.ParamByName("CODFABRIC").setValue(codigo);
    q.ParamByName("DESCRICAO").setValue(descricao);
    q.ExecSQL();
  }

  // Opens the dialog the way the callers do and drives it while it is shown.
  bool abre(const std::function<void(TJanelaPesqFabTeste&)>& roteiroJanela)
  {
    // QPointer becomes null when the dialog is destroyed, which lets the code below tell a freed
    // dialog from an open one.
    QPointer<TFFiltroFabr> criada;
    // Takes the place of the modal loop: shows the dialog, runs the script and returns. Rejected
    // is returned even when a row was chosen, so FPesquisa's result has to come from the choice
    // itself.
    TExecutorModal::setExecutor([&](QDialog* dlg) {
      TJanelaPesqFabTeste j{static_cast<TFFiltroFabr*>(dlg)};
      criada = j.d;
      EXPECT_EQ(FFiltroFabr, j.d);
      j.d->show();
      j.d->activateWindow();
      // Qt reports a focus widget only while a window of the program is active, so keys sent
      // before this point would have no target.
      EXPECT_TRUE(QTest::qWaitForWindowActive(j.d));
      roteiroJanela(j);
      // A script may stop early at an ASSERT and leave the dialog open. The pointer is tested
      // first because j.d could already be deleted.
      if (criada && j.d->isVisible()) j.d->close();
      return QDialog::Rejected;
    });
    const bool escolheu = TFFiltroFabr::FPesquisa();
    // Deferred deletes normally wait for the event loop, which does not run here. Delivering them
    // now makes the two checks below meaningful.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(criada.isNull()) << "the dialog frees itself on closing";
    EXPECT_EQ(FFiltroFabr, nullptr);
    return escolheu;
  }

  std::shared_ptr<TRoteiroMensagens> roteiro;
};

TEST_F(PesquisaFabricante, DigitaEnterListaPelaDescricaoEEnterNaGradeEscolhe)
{
  const bool escolheu = abre([&](TJanelaPesqFabTeste& j) {
    EXPECT_EQ(j.d->windowTitle(), "Localiza Fabricante");
    EXPECT_NE(j.d->findChild<QLabel*>("Label1"), nullptr);
    EXPECT_EQ(j.d->findChild<QLabel*>("Label1")->text(), "Digite parte do fabricante a ser pesquisado");
    EXPECT_EQ(j.titulos(), QStringList({"Código", "Descrição"}));
    EXPECT_EQ(QApplication::focusWidget(), j.texto());
    pesqFabDigita("hoya");
    EXPECT_EQ(j.texto()->text(), "HOYA") << "typed in capitals";
    pesqFabTecla(Qt::Key_Return);
    EXPECT_EQ(j.codigos(), QStringList({"00003", "00004"}));
    EXPECT_EQ(QApplication::focusWidget(), j.grade());
    EXPECT_TRUE(j.d->isVisible()) << "the Enter that searched does not choose";
    // The search leaves the first row, 00003, highlighted; Down moves to 00004, so the result
    // proves that the highlighted row is taken.
    pesqFabTecla(Qt::Key_Down);
    pesqFabTecla(Qt::Key_Return);
  });
  EXPECT_TRUE(escolheu);
  EXPECT_EQ(VCodFabricPesq, "00004");
  EXPECT_EQ(VDescFabricPesq, "HOYA VISION");
  EXPECT_TRUE(roteiro->caixas().isEmpty());
}

struct TCasoPesqFab {
  const char* nome;
  const char* texto;
  const char* codigos;  // in description order; empty: the warning
};

class PesquisaFabricanteTextos : public PesquisaFabricante, public ::testing::WithParamInterface<TCasoPesqFab> {};

// Runs one search per case and leaves with BtSair. An empty list of codes marks a case that must
// show the warning, clear the text and return the focus to it.
TEST_P(PesquisaFabricanteTextos, ListaOsQueComecamAssim)
{
  const TCasoPesqFab& c = GetParam();
  const bool escolheu = abre([&](TJanelaPesqFabTeste& j) {
    j.pesquisa(QString::fromUtf8(c.texto));
    EXPECT_EQ(j.codigos().join('|'), QString::fromUtf8(c.codigos));
    if (QString::fromUtf8(c.codigos).isEmpty()) {
      EXPECT_EQ(roteiro->ultimoTexto(), "Não existem fabricantes cadastrados com essas iniciais!");
      EXPECT_FALSE(j.d->resultadoAberto());
      EXPECT_TRUE(j.texto()->text().isEmpty());
      EXPECT_EQ(QApplication::focusWidget(), j.texto());
    } else {
      EXPECT_TRUE(roteiro->caixas().isEmpty());
    }
    QTest::mouseClick(j.botao("BtSair"), Qt::LeftButton);
  });
  // Leaving with a result shown takes its first row; without one, nothing.
  EXPECT_EQ(escolheu, !QString::fromUtf8(c.codigos).isEmpty());
  // Takes the part before the first bar: "00003|00004" gives 00003, and an empty list gives an
  // empty code.
  EXPECT_EQ(VCodFabricPesq, QString::fromUtf8(c.codigos).section('|', 0, 0));
}

// The first case expects D'OURO, ESSILOR, HOYA LENTES, HOYA VISION, ZEISS, hence 00005 first and
// 00001 last. LENTES occurs in two descriptions but starts neither, so it finds nothing. Quotes in
// the text must be matched as plain characters.
INSTANTIATE_TEST_SUITE_P(
  Casos, PesquisaFabricanteTextos,
  ::testing::Values(TCasoPesqFab{"TextoVazioListaTodos", "", "00005|00002|00003|00004|00001"},
                    TCasoPesqFab{"Inicio", "ho", "00003|00004"},
                    TCasoPesqFab{"EspacosIgnorados", "  ESS", "00002"},
                    TCasoPesqFab{"MeioNaoServe", "LENTES", ""},
                    TCasoPesqFab{"Apostrofo", "D'OU", "00005"},
                    TCasoPesqFab{"ApostrofoSemResultado", "X' OR '1'='1", ""}),
  [](const ::testing::TestParamInfo<TCasoPesqFab>& i) { return std::string(i.param.nome); });

TEST_F(PesquisaFabricante, DuploCliqueEscolheESairComResultadoDevolveODestacado)
{
  EXPECT_TRUE(abre([&](TJanelaPesqFabTeste& j) {
    j.pesquisa("HOYA");
    ASSERT_EQ(j.codigos().size(), 2);
    // visualRect answers in viewport coordinates, which is why the clicks go to the viewport and
    // not to the grid itself.
    const QRect celula = j.grade()->visualRect(j.grade()->model()->index(1, 0));
    QTest::mouseClick(j.grade()->viewport(), Qt::LeftButton, {}, celula.center());
    EXPECT_TRUE(j.d->isVisible()) << "a single click does not choose";
    QTest::mouseDClick(j.grade()->viewport(), Qt::LeftButton, {}, celula.center());
  }));
  EXPECT_EQ(VCodFabricPesq, "00004");
  EXPECT_EQ(VDescFabricPesq, "HOYA VISION");

  // Esc after a search hands back the highlighted row as well.
  EXPECT_TRUE(abre([&](TJanelaPesqFabTeste& j) {
    EXPECT_TRUE(VCodFabricPesq.isEmpty()) << "a new opening starts without a choice";
    j.pesquisa("");
    // The empty search lists all five by description, so Down goes from D'OURO LENTES to ESSILOR,
    // code 00002.
    pesqFabTecla(Qt::Key_Down);
    pesqFabTecla(Qt::Key_Escape);
    EXPECT_FALSE(j.d->isVisible());
  }));
  EXPECT_EQ(VCodFabricPesq, "00002");
  EXPECT_EQ(VDescFabricPesq, "ESSILOR");
}

// Leaving with a result shown would return its first row. Clearing closes the result, so the same
// button then returns nothing.
TEST_F(PesquisaFabricante, LimparFechaOResultadoESairNadaDevolve)
{
  EXPECT_FALSE(abre([&](TJanelaPesqFabTeste& j) {
    j.pesquisa("Z");
    ASSERT_EQ(j.codigos(), QStringList({"00001"}));
    QTest::mouseClick(j.botao("BtLimpar"), Qt::LeftButton);
    EXPECT_FALSE(j.d->resultadoAberto());
    EXPECT_EQ(j.grade()->dados()->RecordCount(), 0);
    EXPECT_TRUE(j.texto()->text().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), j.texto());
    pesqFabDigita("ES");
    QTest::mouseClick(j.botao("BtPesquisar"), Qt::LeftButton);
    ASSERT_EQ(j.codigos(), QStringList({"00002"}));
    // Without this second clearing, BtSair would hand back 00002 and abre would return true.
    QTest::mouseClick(j.botao("BtLimpar"), Qt::LeftButton);
    QTest::mouseClick(j.botao("BtSair"), Qt::LeftButton);
  }));
  EXPECT_TRUE(VCodFabricPesq.isEmpty());
  EXPECT_TRUE(VDescFabricPesq.isEmpty());
}

} // namespace
