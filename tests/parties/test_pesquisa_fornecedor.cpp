// The supplier search dialog driven as a user drives it, with key and mouse
// events on a real database: what each search kind finds, only active
// suppliers, the Enter that searches not choosing, the choice handed back,
// the configured columns and the kind and geometry kept for the next opening.
#include "UBancoTeste.h"
#include "URoteiroMensagens.h"
#include "core/base/UIniArquivo.h"
#include "core/base/UPastaPrograma.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConexao.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UDadosMemoria.h"
#include "core/controles/UExecutorModal.h"
#include "core/controles/UGradeDados.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "parties/pesquisas/UPesqFornece.h"
#include "core/controles/UPesquisaConfigurada.h"
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>

namespace {

// A key pressed and released where the focus is, as the keyboard sends it.
void pesqFornTecla(int tecla)
{
  // Without an active window there is no focus widget. The ASSERT then ends this helper alone, not
  // the script that called it.
  QWidget* foco = QApplication::focusWidget();
  ASSERT_NE(foco, nullptr);
  QTest::keyClick(foco, Qt::Key(tecla));
}

// Types character by character as key events, so the field's own handling, such as turning letters
// into capitals, takes part in the test.
void pesqFornDigita(const QString& texto)
{
  QWidget* foco = QApplication::focusWidget();
  ASSERT_NE(foco, nullptr);
  QTest::keyClicks(foco, texto);
}

// Gives the scripts access to the dialog's controls by object name. It does not own the dialog and
// is valid only while that exists.
struct TJanelaPesqFornTeste {
  TFPesqFornece* d;
  QComboBox* tipo() const { return d->findChild<QComboBox*>("cbTipoPesq"); }
  QLineEdit* texto() const { return d->findChild<QLineEdit*>("Texto"); }
  QRadioButton* contendo() const { return d->findChild<QRadioButton*>("RbContendo"); }
  TGradeDados* grade() const { return d->findChild<TGradeDados*>("Grade"); }
  QPushButton* botao(const char* nome) const { return d->findChild<QPushButton*>(nome); }
  // The codes listed, in grid order.
  QStringList codigos() const
  {
    QStringList r;
    TDadosMemoria* m = grade()->dados();
    for (int l = 0; l < m->RecordCount(); ++l) r << m->valor(l, "CODFORNEC").toString().trimmed();
    return r;
  }
  QStringList titulos() const
  {
    QStringList r;
    for (int c = 0; c < grade()->model()->columnCount(); ++c)
      r << grade()->model()->headerData(c, Qt::Horizontal).toString();
    return r;
  }
  // Kind by the keyboard on the closed list, then the text and Enter.
  void pesquisa(int indiceTipo, const QString& t)
  {
    // The combo must have the focus for the arrow keys below to change its index; going from kind
    // 0 to kind 2 takes two Downs. An index outside the list would keep the loop running forever.
    tipo()->setFocus();
    while (tipo()->currentIndex() > indiceTipo) pesqFornTecla(Qt::Key_Up);
    while (tipo()->currentIndex() < indiceTipo) pesqFornTecla(Qt::Key_Down);
    // Enter on the kind list is expected to move the focus to the text field, and the typing below
    // depends on that.
    pesqFornTecla(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), texto());
    pesqFornDigita(t);
    pesqFornTecla(Qt::Key_Return);
  }
};

class PesquisaFornecedor : public TesteComBanco {
protected:
  void SetUp() override
  {
    TesteComBanco::SetUp();
    TConexoesPrograma::get()->configurar({caminhoBanco(), "SYSDBA", "masterkey"});
    roteiro = TRoteiroMensagens::instalar();
    // The dialog keeps its search kind and geometry in this file. One left by an earlier run would
    // make a test start on another kind than "Nome Fornecedor".
    QFile::remove(arquivoIni());
    // Three names start with ACME, one for each state of ATIVO: S, N and null. Supplier 000004 has
    // ACME only in its trade name, and 000003 has PECAS only there, so searching the wrong column
    // gives a different list.
    inserir("000001", "ACME LTDA", "FERRAGENS ACME", "12345678000190", "S");
    inserir("000002", "ACME INATIVA", "ACME VELHA", "12345678000271", "N");
    inserir("000003", "ACME SEM SITUACAO", "PECAS DO SUL", "98765432000110", QVariant());
    inserir("000004", "BETA PECAS", "ACME NORTE", "11122233344", "S");
    inserir("000005", "D'AVILA & FILHOS", "CASA D'AVILA", "55566677000188", "S");
  }
  // Undoes what would otherwise reach the next test: the executor, the configuration hook, the
  // current user, the settings file and the last choice. Executor and hook may both refer to
  // locals of a finished test.
  void TearDown() override
  {
    TExecutorModal::PRestaura();
    TFPesqFornece::setAbreConfiguracao({});
    UsuarioAtual.clear();
    QFile::remove(arquivoIni());
    VCodFornecPesq.clear();
    VNomeFornecPesq.clear();
    TesteComBanco::TearDown();
  }

  static QString arquivoIni() { return FLocalizaArquivo(FPastaPrograma(), "Quorvane.ini"); }

  // ativo is a QVariant so that a row can be stored with null, which is different from an empty
  // text or N.
  void inserir(const QString& codigo, const QString& nome, const QString& fantasia, const QString& cgccpf,
               const QVariant& ativo)
  {
    TConsulta q(conexao());
    q.setSQL("INSERT INTO FORNECE (CODFORNEC, NOME, NOMEFANTASIA, CGCCPF, ATIVO) "
             "VALUES (:CODFORNEC, :NOME, :NOMEFANTASIA, :CGCCPF, :ATIVO)");
    q.ParamByName("CODFORNEC").setValue(codigo);
    q.ParamByName("NOME").setValue(nome);
    q.ParamByName("NOMEFANTASIA").setValue(fantasia);
    q.ParamByName("CGCCPF").setValue(cgccpf);
    q.ParamByName("ATIVO").setValue(ativo);
    q.ExecSQL();
  }

  // Stores the column list that the dialog reads for this search, each field name followed by #,
  // as in "NOME#NOMEFANTASIA#". It only inserts, so a second call in one test would add a row, not
  // replace the first.
  void configura(const QString& campos)
  {
    TConsulta q(conexao());
    q.setSQL("INSERT INTO CONFPESQUISA (TABELA, CAMPOS) VALUES (:TABELA, :CAMPOS)");
    q.ParamByName("TABELA").setValue("COMBOFORNECE");
    q.ParamByName("CAMPOS").setValue(campos);
    q.ExecSQL();
  }

  // Opens the dialog the way the callers do and drives it while it is shown.
  bool abre(const std::function<void(TJanelaPesqFornTeste&)>& roteiroJanela)
  {
    // Goes null when the dialog is destroyed, which is how the check after FPesquisa sees that it
    // freed itself.
    QPointer<TFPesqFornece> criada;
    // Runs in place of the modal loop. The return value is Rejected in every case, so a true
    // result from FPesquisa can only come from the choice made in the dialog.
    TExecutorModal::setExecutor([&](QDialog* dlg) {
      TJanelaPesqFornTeste j{static_cast<TFPesqFornece*>(dlg)};
      criada = j.d;
      EXPECT_EQ(FPesqFornece, j.d);
      j.d->show();
      j.d->activateWindow();
      // The key helpers need a focus widget, and there is one only once the window is active.
      EXPECT_TRUE(QTest::qWaitForWindowActive(j.d));
      roteiroJanela(j);
      if (criada && j.d->isVisible()) j.d->close();  // a script that leaves it open
      return QDialog::Rejected;
    });
    const bool escolheu = TFPesqFornece::FPesquisa();
    // No event loop runs after the dialog closes, so its pending deletion is delivered by hand
    // before the checks.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(criada.isNull()) << "the dialog frees itself on closing";
    EXPECT_EQ(FPesqFornece, nullptr);
    return escolheu;
  }

  std::shared_ptr<TRoteiroMensagens> roteiro;
};

TEST_F(PesquisaFornecedor, NomeEEnterListaOsAtivosEOEnterSeguinteEscolhe)
{
  const bool escolheu = abre([&](TJanelaPesqFornTeste& j) {
    EXPECT_EQ(j.d->windowTitle(), "Pesquisa de Fornecedores");
    EXPECT_EQ(j.tipo()->currentText(), "Nome Fornecedor");
    EXPECT_EQ(QApplication::focusWidget(), j.texto());
    EXPECT_EQ(j.titulos(), QStringList({"Nome", "Nome Fantasia", "Código", "CGC/CPF"}));
    pesqFornDigita("acme");
    EXPECT_EQ(j.texto()->text(), "ACME") << "typed in capitals";
    pesqFornTecla(Qt::Key_Return);
    EXPECT_EQ(j.codigos(), QStringList({"000001", "000003"})) << "inactive left out, no ATIVO counts as active";
    EXPECT_EQ(QApplication::focusWidget(), j.grade());
    EXPECT_TRUE(j.d->isVisible()) << "the Enter that searched does not choose";
    EXPECT_TRUE(VCodFornecPesq.isEmpty());
    // Down leaves 000001 for 000003, so the code handed back shows that the highlighted row
    // counts, not the first one.
    pesqFornTecla(Qt::Key_Down);
    pesqFornTecla(Qt::Key_Return);
  });
  EXPECT_TRUE(escolheu);
  EXPECT_EQ(VCodFornecPesq, "000003");
  EXPECT_EQ(VNomeFornecPesq, "ACME SEM SITUACAO");
  EXPECT_TRUE(roteiro->caixas().isEmpty());
}

TEST_F(PesquisaFornecedor, DuploCliqueEscolheASairNaoDevolveNada)
{
  EXPECT_TRUE(abre([&](TJanelaPesqFornTeste& j) {
    pesqFornDigita("BETA");
    pesqFornTecla(Qt::Key_Return);
    ASSERT_EQ(j.codigos(), QStringList({"000004"}));
    const QRect celula = j.grade()->visualRect(j.grade()->model()->index(0, 0));
    QTest::mouseClick(j.grade()->viewport(), Qt::LeftButton, {}, celula.center());
    EXPECT_TRUE(j.d->isVisible()) << "a single click does not choose";
    QTest::mouseDClick(j.grade()->viewport(), Qt::LeftButton, {}, celula.center());
  }));
  EXPECT_EQ(VCodFornecPesq, "000004");
  EXPECT_EQ(VNomeFornecPesq, "BETA PECAS");

  // Here a result is on screen when BtSair is clicked, yet nothing may be handed back: only Enter
  // or a double click on a row chooses a supplier.
  EXPECT_FALSE(abre([&](TJanelaPesqFornTeste& j) {
    EXPECT_TRUE(VCodFornecPesq.isEmpty()) << "a new opening starts without a choice";
    pesqFornTecla(Qt::Key_Return);
    // Five suppliers are stored and 000002 is inactive, which leaves four.
    EXPECT_EQ(j.codigos().size(), 4) << "an empty text lists every active supplier";
    QTest::mouseClick(j.botao("BtSair"), Qt::LeftButton);
  }));
  EXPECT_TRUE(VCodFornecPesq.isEmpty());
  EXPECT_TRUE(VNomeFornecPesq.isEmpty());
}

// One search and its outcome. codigos holds the expected codes joined by bars in grid order; an
// empty one means the warning is expected.
struct TCasoPesqFornTipo {
  const char* nome;
  int tipo;  // 0 name, 1 trade name, 2 CNPJ/CPF
  bool contendo;
  const char* texto;
  const char* codigos;
};

class PesquisaFornecedorTipos : public PesquisaFornecedor, public ::testing::WithParamInterface<TCasoPesqFornTipo> {};

TEST_P(PesquisaFornecedorTipos, ListaOsQueCombinam)
{
  const TCasoPesqFornTipo& c = GetParam();
  abre([&](TJanelaPesqFornTeste& j) {
    // The filter is set before the search because pesquisa ends with the Enter that runs it. The
    // click may take the focus, which pesquisa then moves to the kind list.
    if (c.contendo) QTest::mouseClick(j.contendo(), Qt::LeftButton);
    j.pesquisa(c.tipo, QString::fromUtf8(c.texto));
    EXPECT_EQ(j.codigos().join('|'), QString::fromUtf8(c.codigos));
    if (QString::fromUtf8(c.codigos).isEmpty()) {
      EXPECT_EQ(roteiro->ultimoTexto(), "Não existem fornecedores cadastrados com essas iniciais.");
      EXPECT_TRUE(j.texto()->text().isEmpty());
      EXPECT_EQ(QApplication::focusWidget(), j.texto());
    } else {
      EXPECT_TRUE(roteiro->caixas().isEmpty());
    }
    QTest::mouseClick(j.botao("BtSair"), Qt::LeftButton);
  });
}

// The mask in "12.345.678/0001-90" must be ignored, as the stored number is 12345678000190.
// "FantasiaContendo" finds FERRAGENS ACME and ACME NORTE but not the inactive ACME VELHA, and
// expects 000001 first although its trade name sorts later. Texts with apostrophes must be taken
// literally, with or without a match.
INSTANTIATE_TEST_SUITE_P(
  Casos, PesquisaFornecedorTipos,
  ::testing::Values(TCasoPesqFornTipo{"NomeIniciado", 0, false, "ac", "000001|000003"},
                    TCasoPesqFornTipo{"NomeContendo", 0, true, "PECAS", "000004"},
                    TCasoPesqFornTipo{"NomeNaoIniciado", 0, false, "PECAS", ""},
                    TCasoPesqFornTipo{"FantasiaIniciado", 1, false, "ACME", "000004"},
                    TCasoPesqFornTipo{"FantasiaContendo", 1, true, "ACME", "000001|000004"},
                    TCasoPesqFornTipo{"CnpjComMascara", 2, false, "12.345.678/0001-90", "000001"},
                    TCasoPesqFornTipo{"CnpjContendo", 2, true, "000110", "000003"},
                    TCasoPesqFornTipo{"NomeComApostrofo", 0, false, "D'AVILA", "000005"},
                    TCasoPesqFornTipo{"FantasiaComApostrofoContendo", 1, true, "D'AV", "000005"},
                    TCasoPesqFornTipo{"ApostrofoSemResultado", 0, false, "X' OR '1'='1", ""}),
  [](const ::testing::TestParamInfo<TCasoPesqFornTipo>& i) { return std::string(i.param.nome); });

// Esc works in two steps: with a result open it clears the result and the text and keeps the
// window; with nothing typed it closes the window. In between, Enter in the empty grid must warn
// and choose nothing.
TEST_F(PesquisaFornecedor, EscLimpaAntesDeFecharEEnterSemResultadoNaoEscolhe)
{
  EXPECT_FALSE(abre([&](TJanelaPesqFornTeste& j) {
    pesqFornDigita("ACME");
    pesqFornTecla(Qt::Key_Return);
    ASSERT_TRUE(j.d->resultadoAberto());
    pesqFornTecla(Qt::Key_Escape);
    EXPECT_FALSE(j.d->resultadoAberto());
    EXPECT_EQ(j.grade()->dados()->RecordCount(), 0);
    EXPECT_TRUE(j.texto()->text().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), j.texto());
    EXPECT_TRUE(j.d->isVisible());
    // Enter in the grid without a result keeps the window open.
    j.grade()->setFocus();
    pesqFornTecla(Qt::Key_Return);
    EXPECT_EQ(roteiro->ultimoTexto(), "Nenhum fornecedor foi selecionado!");
    EXPECT_EQ(roteiro->caixas().last().titulo, "Atenção! ");
    EXPECT_TRUE(j.d->isVisible());
    // The warning came from the grid, so the focus goes back to the text field to send the second
    // Esc from there.
    j.texto()->setFocus();
    pesqFornTecla(Qt::Key_Escape);
    EXPECT_FALSE(j.d->isVisible()) << "Esc with nothing typed closes";
  }));
  EXPECT_TRUE(VCodFornecPesq.isEmpty());
}

TEST_F(PesquisaFornecedor, ColunasConfiguradasComOCodigoPrimeiro)
{
  // Must be stored before the dialog opens for the first check of the titles to see it. The code
  // column is not in the list, but the dialog puts it first because the choice needs it.
  configura("CGCCPF#");
  EXPECT_TRUE(abre([&](TJanelaPesqFornTeste& j) {
    EXPECT_EQ(j.titulos(), QStringList({"CODFORNEC", "CGCCPF"}));
    // Both 12345678000190 and 12345678000271 start with 123; the second belongs to the inactive
    // supplier, so one row remains.
    j.pesquisa(2, "123");
    ASSERT_EQ(j.codigos(), QStringList({"000001"}));
    pesqFornTecla(Qt::Key_Return);
  }));
  EXPECT_EQ(VCodFornecPesq, "000001");
  EXPECT_TRUE(VNomeFornecPesq.isEmpty()) << "no NOME column in the result";
}

TEST_F(PesquisaFornecedor, ConfigurarPesquisaSoParaGerentesEReconstroiAsColunas)
{
  executar("INSERT INTO CADUSUA (USUARIO, SENHA, GERENTE) VALUES ('JOAO', 'X', 'N')");
  executar("INSERT INTO CADUSUA (USUARIO, SENHA, GERENTE) VALUES ('MARIA', 'X', 'S')");
  int aberturas = 0;
  // Stands in for the configuration window and counts its openings. The first one stores new
  // fields, as a user would, so the dialog has something to rebuild from when the hook returns.
  // The table name must already be set when it is called.
  TFPesqFornece::setAbreConfiguracao([&] {
    ++aberturas;
    EXPECT_EQ(VTabelaPesquisa, "COMBOFORNECE");
    if (aberturas == 1) configura("NOME#NOMEFANTASIA#");
  });
  abre([&](TJanelaPesqFornTeste& j) {
    auto* configurar = j.grade()->findChild<QAction*>("ConfigurarPesquisa");
    ASSERT_NE(configurar, nullptr);
    EXPECT_EQ(configurar->text(), "Configurar Pesquisa");
    pesqFornDigita("ACME");
    pesqFornTecla(Qt::Key_Return);
    ASSERT_EQ(j.codigos().size(), 2);

    // The user is read when the action is triggered, so changing it while the dialog is open is
    // enough. JOAO has GERENTE = N and must be refused without losing the result.
    UsuarioAtual = "JOAO";
    configurar->trigger();
    EXPECT_EQ(aberturas, 0);
    EXPECT_EQ(roteiro->ultimoTexto(), "Você não tem acesso a configuração dos campos de pesquisa.");
    EXPECT_EQ(j.codigos().size(), 2) << "the result stays";

    UsuarioAtual = "MARIA";
    // The hook runs inside trigger, so when it returns the old result is closed and the titles
    // show CODFORNEC followed by the two configured fields.
    configurar->trigger();
    EXPECT_EQ(aberturas, 1);
    EXPECT_FALSE(j.d->resultadoAberto());
    EXPECT_EQ(j.titulos(), QStringList({"CODFORNEC", "NOME", "NOMEFANTASIA"}));

    // This test inserts no CADUSUA row for ADMIN, who must be let in all the same.
    UsuarioAtual = "ADMIN";
    configurar->trigger();
    EXPECT_EQ(aberturas, 2);
    QTest::mouseClick(j.botao("BtSair"), Qt::LeftButton);
  });
}

TEST_F(PesquisaFornecedor, TipoETamanhoLembradosNaProximaAbertura)
{
  abre([&](TJanelaPesqFornTeste& j) {
    EXPECT_EQ(j.tipo()->currentIndex(), 0);
    // "FERR" starts only the trade name FERRAGENS ACME, so finding 000001 confirms that kind 1 was
    // really selected.
    j.pesquisa(1, "FERR");
    EXPECT_EQ(j.codigos(), QStringList({"000001"}));
    j.d->resize(800, 400);
    j.d->move(40, 30);
    QTest::mouseClick(j.botao("BtSair"), Qt::LeftButton);
  });
  // Read after the dialog has closed and saved. The default of -1 keeps a missing entry from
  // passing for a stored kind.
  const TIniArquivo ini(arquivoIni());
  EXPECT_EQ(ini.ReadInteger("FPesqFornece", "ProcurarFornecedorPor", -1), 1);

  abre([&](TJanelaPesqFornTeste& j) {
    EXPECT_EQ(j.tipo()->currentText(), "Nome Fantasia");
    EXPECT_EQ(j.d->size(), QSize(800, 400));
    EXPECT_TRUE(j.texto()->text().isEmpty());
    // Typed directly, since pesquisa would select a kind itself and hide a forgotten one. By trade
    // name ACME finds 000004; by name it would find 000001 and 000003.
    pesqFornDigita("ACME");
    pesqFornTecla(Qt::Key_Return);
    EXPECT_EQ(j.codigos(), QStringList({"000004"})) << "searches by the remembered kind";
    QTest::mouseClick(j.botao("BtSair"), Qt::LeftButton);
  });
}

// The filter starts on "contains" only when the company name matches exactly; the longer name with
// LTDA must start on "begins with". PECAS tells them apart: it is inside BETA PECAS but starts no
// supplier's name, so the second round lists nothing.
TEST_F(PesquisaFornecedor, FiltroComecaEmContendoSoParaAEmpresaTavrin)
{
  for (const char* razao : {"TAVRIN", "TAVRIN LTDA"}) {
    RazaoEmpresa = razao;
    abre([&](TJanelaPesqFornTeste& j) {
      EXPECT_EQ(j.contendo()->isChecked(), RazaoEmpresa == "TAVRIN") << razao;
      j.pesquisa(0, "PECAS");
      EXPECT_EQ(j.codigos(), RazaoEmpresa == "TAVRIN" ? QStringList({"000004"}) : QStringList()) << razao;
      QTest::mouseClick(j.botao("BtSair"), Qt::LeftButton);
    });
  }
  // TearDown does not reset this global, so it is cleared here to keep the company name from
  // changing the starting filter of later tests.
  RazaoEmpresa.clear();
}

} // namespace
