// "Configurar Impressão" on a real database: where the settings are read
// from, saving for this computer or for all, one-time settings, the checks.
#include "UApoioRelatorios.h"
#include "../payables/UEstadoControles.h"
#include "UCliqueUsuario.h"
#include "reporting/textprint/UConfigImp.h"
#include "reporting/textprint/UConfiguraImpressao.h"
#include "reporting/textprint/UPrintFast.h"
#include "reporting/textprint/UTelaImp.h"
#include "reporting/textprint/UVariaveisImpressao.h"
#include "core/bd/UConsulta.h"
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Fixture around one settings window at a time. A test stores its rows through the helpers, calls
// abre so that the window loads them, works the controls by object name and then reads the table
// back, so both ends of a save are checked against the database and not against the window.
class ConfigImp : public TesteImpressao {
protected:
  // Finds a control by its object name and type. It needs abre first, and yields null when no
  // child matches both, so renaming a control in the window breaks the tests that name it.
  template <typename T> T* c(const char* nome) { return janela->findChild<T*>(QLatin1String(nome)); }
  // Shows the window without a modal loop, so the test goes on while it is open. Pending events
  // are run before returning, so the controls are already settled when they are read.
  void abre(const QString& chave = QStringLiteral("FRelConfig"))
  {
    janela = std::make_unique<TConfigImp>(chave, QStringLiteral("Relatório de Teste"));
    janela->show();
    teste::processarEventos();
  }
  // Stores a settings row with one header line and two footer lines. OPCAOMENU holds only the
  // first eight characters of the key: FRelConfig is stored as FRelConf, and the window opened for
  // the full key must still find it. The fixed flags use V for on and F for off, so a loaded row
  // shows bold and eight lines per inch checked, and expanded unchecked.
  void insere(const QString& local, int linhas, const QString& porta, const QString& outros = {})
  {
    executar(QStringLiteral("insert into RELATORP (SISTEMA, OPCAOMENU, CONFIGLOCAL, TAMANHOFORM, LINHASCABECALHO, "
                            "LINHASRODAPE, PORTA, IMPRESSORA, COMPRESSAO, NEGRITO, EXPANDIDO, XL_P, ESTILOWINDOWS, PAISAGEM) "
                            "values ('PAG', 'FRelConf', '%1', %2, 1, 2, '%3', 'pfRima', 'pCompr20', 'V', 'F', 'V', 'F', 'F')")
              .arg(local).arg(linhas).arg(porta));
    Q_UNUSED(outros);
  }
  // The condition goes into the SQL as it stands, so "1 = 1" counts the whole table.
  int quantos(const QString& condicao)
  {
    TConsulta q(conexao());
    q.setSQL(QStringLiteral("select count(*) from RELATORP where ") + condicao);
    q.Open();
    return q.Fields(0).AsInteger();
  }
  // Gives one column of the report's row for a computer or for *DEFAULT*. A missing row comes back
  // as <nenhuma>, which keeps it apart from a row whose column is empty.
  QString coluna(const QString& campo, const QString& local)
  {
    TConsulta q(conexao());
    q.setSQL(QStringLiteral("select %1 from RELATORP where OPCAOMENU = 'FRelConf' and CONFIGLOCAL = '%2'").arg(campo, local));
    q.Open();
    return q.IsEmpty() ? QStringLiteral("<nenhuma>") : q.Fields(0).AsString();
  }
  std::unique_ptr<TConfigImp> janela;
};

// With RELATORP empty, the window falls back on RLPADRAO. The first half has only a row of another
// report, which is used for want of a better one; the second adds the report's own row, which must
// then win although it was inserted later.
TEST_F(ConfigImp, SemLinhasUsaORlPadraoDoRelatorioOuOPrimeiro)
{
  executar(QStringLiteral("insert into RLPADRAO (SISTEMA, OPCAOMENU, TAMANHOFORM, LINHASCABECALHO, LINHASRODAPE, PORTA, "
                          "IMPRESSORA, COMPRESSAO, NEGRITO, EXPANDIDO, XL_P) values ('PAG', 'OUTRO', 33, 3, 3, 'COM2', "
                          "'pfDeskjet600', 'pElite12', 'F', 'V', 'F')"));
  abre();
  EXPECT_EQ(c<QSpinBox>("Linhas")->value(), 33);
  EXPECT_EQ(c<QComboBox>("MostraPorta")->currentText(), QStringLiteral("COM2"));
  EXPECT_EQ(c<QComboBox>("MostraImpressoras")->currentText(), QStringLiteral("Família HP Deskjet 600"));
  EXPECT_TRUE(c<QRadioButton>("RGCompressao1")->isChecked());
  EXPECT_TRUE(c<QCheckBox>("CheckExpandido")->isChecked());
  // No row exists for this computer, so the box is clear, yet it stays enabled so that the user
  // can create one.
  EXPECT_FALSE(c<QCheckBox>("CheckLocal")->isChecked());
  EXPECT_TRUE(c<QCheckBox>("CheckLocal")->isEnabled());
  // The settings are loaded when a window is opened, so the next row needs a new window to be
  // seen.
  janela.reset();

  // The key is in capitals here, so the match with FRelConfig must hold for the first eight
  // characters whatever their case.
  executar(QStringLiteral("insert into RLPADRAO (SISTEMA, OPCAOMENU, TAMANHOFORM, LINHASCABECALHO, LINHASRODAPE, PORTA) "
                          "values ('PAG', 'FRELCONF', 44, 0, 0, 'LPT3')"));
  abre();
  EXPECT_EQ(c<QSpinBox>("Linhas")->value(), 44);
  EXPECT_EQ(c<QComboBox>("MostraPorta")->currentText(), QStringLiteral("LPT3"));
}

// Two rows compete, 50 lines for everyone and 70 for this computer, and the local one must be
// loaded. Saving as default with the local box cleared then has to delete the local row; if it
// stayed, it would go on hiding the new default on this computer.
TEST_F(ConfigImp, LinhaLocalTemPrecedenciaESalvarComoPadraoARemove)
{
  insere(QStringLiteral("*DEFAULT*"), 50, QStringLiteral("LPT2"));
  insere(computador(), 70, QStringLiteral("LPT4"));
  abre();
  EXPECT_EQ(c<QSpinBox>("Linhas")->value(), 70);
  EXPECT_EQ(c<QLabel>("Panel1")->text(), QStringLiteral("Opcões de Impressão para o : Relatório de Teste (") + computador() + QLatin1Char(')'));
  EXPECT_TRUE(c<QCheckBox>("CheckLocal")->isChecked());
  // While the loaded local row is unchanged the box is locked; changing a setting, as with the 80
  // below, unlocks it.
  EXPECT_FALSE(c<QCheckBox>("CheckLocal")->isEnabled());
  // The row's pCompr20 corresponds to the fourth option, as pElite12 does to the second and
  // pCompr175 to the third.
  EXPECT_TRUE(c<QRadioButton>("RGCompressao3")->isChecked());
  EXPECT_TRUE(c<QCheckBox>("CheckNegrito")->isChecked());
  EXPECT_TRUE(c<QCheckBox>("Check8Linhas")->isChecked());
  EXPECT_EQ(c<QComboBox>("MostraImpressoras")->currentText(), QStringLiteral("Rima"));

  c<QSpinBox>("Linhas")->setValue(80);
  EXPECT_TRUE(c<QCheckBox>("CheckLocal")->isEnabled());
  c<QCheckBox>("CheckLocal")->setChecked(false);
  c<QCheckBox>("CheckPadrao")->setChecked(true);
  teste::clica(janela.get(), "BtOK");
  EXPECT_EQ(quantos(QStringLiteral("CONFIGLOCAL = '%1'").arg(computador())), 0);
  EXPECT_EQ(coluna(QStringLiteral("TAMANHOFORM"), QStringLiteral("*DEFAULT*")), QStringLiteral("80"));
  // The default row had LPT2. LPT4 came from the local row, which shows that a save writes
  // everything on the screen and not just the field that was edited.
  EXPECT_EQ(coluna(QStringLiteral("PORTA"), QStringLiteral("*DEFAULT*")), QStringLiteral("LPT4"));
  EXPECT_EQ(coluna(QStringLiteral("NUMERORELATORIO"), QStringLiteral("*DEFAULT*")), QStringLiteral("0"));
  EXPECT_TRUE(mensagens->caixas().isEmpty());
}

// The port box accepts free text besides its list. A path that is no list item must be stored
// unchanged and come back as the current text when the window is opened again.
TEST_F(ConfigImp, PortaDigitadaESalvaEMostradaComoDigitada)
{
  abre();
  c<QSpinBox>("Linhas")->setValue(66);
  c<QComboBox>("MostraPorta")->setCurrentText(QStringLiteral("/var/spool/impressora-rede"));
  c<QComboBox>("MostraImpressoras")->setCurrentIndex(10);
  c<QCheckBox>("ChkImpWindows")->setChecked(true);
  c<QCheckBox>("CheckLocal")->setChecked(true);
  teste::clica(janela.get(), "BtOK");
  // Only the local box was checked, so the row is looked up under this computer's name.
  EXPECT_EQ(coluna(QStringLiteral("PORTA"), computador()), QStringLiteral("/var/spool/impressora-rede"));
  EXPECT_EQ(coluna(QStringLiteral("IMPRESSORA"), computador()), QStringLiteral("pfBematech"));
  EXPECT_EQ(coluna(QStringLiteral("ESTILOWINDOWS"), computador()), QStringLiteral("V"));
  // The landscape box was never touched, and is stored as an explicit F.
  EXPECT_EQ(coluna(QStringLiteral("PAISAGEM"), computador()), QStringLiteral("F"));
  janela.reset();
  abre();
  EXPECT_EQ(c<QComboBox>("MostraPorta")->currentText(), QStringLiteral("/var/spool/impressora-rede"));
  EXPECT_TRUE(TPrintFast::WindowsStyleFlag());
}

// The list position decides the name: 0 is no port, 1 to 9 are LPT1 to LPT9, and COM1 starts at
// 10, so item 13 gives COM4. Items 9 and 10 test the border between the two groups; inserting an
// item in the list would shift the names.
TEST_F(ConfigImp, PortasDaListaSaoGravadasPeloNome)
{
  abre();
  struct {
    int item;
    const char* porta;
  } casos[] = {{0, ""}, {1, "LPT1"}, {9, "LPT9"}, {10, "COM1"}, {13, "COM4"}};
  for (const auto& caso : casos) {
    c<QComboBox>("MostraPorta")->setCurrentIndex(caso.item);
    EXPECT_EQ(janela->FPorta(), QString::fromLatin1(caso.porta)) << caso.item;
  }
}

// With neither save box checked, OK leaves the table alone and puts the settings in
// VetorConfigImpressao, where FConfiguraImpressao takes them for a single report. A second report
// must get the stored row again.
TEST_F(ConfigImp, OkSemGravarValeSoParaOProximoRelatorio)
{
  insere(QStringLiteral("*DEFAULT*"), 30, QString());
  abre();
  c<QSpinBox>("Linhas")->setValue(20);
  c<QSpinBox>("Cabecalho")->setValue(2);
  c<QSpinBox>("Rodape")->setValue(3);
  // The port is a file in the test's own folder, so the report printed below needs no printer.
  c<QComboBox>("MostraPorta")->setCurrentText(teste::pastaPrograma() + QStringLiteral("unica.prn"));
  c<QRadioButton>("RGCompressao2")->setChecked(true);
  c<QCheckBox>("CheckNegrito")->setChecked(false);
  teste::clica(janela.get(), "BtOK");
  EXPECT_EQ(coluna(QStringLiteral("TAMANHOFORM"), QStringLiteral("*DEFAULT*")), QStringLiteral("30"));  // no row changed
  EXPECT_EQ(VetorConfigImpressao[0], QStringLiteral("20"));
  EXPECT_EQ(VetorConfigImpressao[4], QStringLiteral("pCompr175"));
  // An option that is off is kept as an empty string, while one that is on is kept as True.
  EXPECT_EQ(VetorConfigImpressao[5], QString());
  EXPECT_EQ(VetorConfigImpressao[7], QStringLiteral("True"));  // 8 lines per inch, as loaded

  TPrintFast m;
  m.PageHeader = false;
  ASSERT_TRUE(FConfiguraImpressao(&m, QStringLiteral("FRelConfig")));
  // The printable lines are the form less header and footer: 20 - 2 - 3 = 15.
  EXPECT_EQ(m.QtLines, 15);
  EXPECT_EQ(m.LinesHeader, 2);
  EXPECT_EQ(m.PrinterPort, teste::pastaPrograma() + QStringLiteral("unica.prn"));
  m.EndDoc();
  // An empty first slot means that no one-time settings are waiting; left filled, they would also
  // be applied to the next report.
  EXPECT_TRUE(VetorConfigImpressao[0].isEmpty());

  TPrintFast proximo;
  proximo.SetPreview(true);
  teste::TModaisRoteiro modais;
  ASSERT_TRUE(FConfiguraImpressao(&proximo, QStringLiteral("FRelConfig")));
  // From the stored row: 30 - 1 - 2 = 27.
  EXPECT_EQ(proximo.QtLines, 27);  // the stored row again
  proximo.EndDoc();
}

// Nine is the largest value refused. A spin box clamps setValue to its range, so the 9 must lie
// within that range for the check made by OK to be reached. After the refusal the window stays
// open, with nothing stored and no one-time settings left behind.
TEST_F(ConfigImp, MinimoDeDezLinhas)
{
  abre();
  c<QSpinBox>("Linhas")->setValue(9);
  teste::clica(janela.get(), "BtOK");
  EXPECT_EQ(mensagens->ultimoTexto(), QStringLiteral("A quantidade mínima permitida para o número de linhas é 10!"));
  EXPECT_TRUE(janela->isVisible());
  EXPECT_TRUE(VetorConfigImpressao[0].isEmpty());
  EXPECT_EQ(quantos(QStringLiteral("1 = 1")), 0);
}

// The database itself refuses the save. Only the start of the message is compared, since the error
// text follows it, and the 50 must survive: the new number of lines may not be stored when the
// port fails.
TEST_F(ConfigImp, ErroAoGravarAvisaENaoMudaNada)
{
  insere(QStringLiteral("*DEFAULT*"), 50, QStringLiteral("LPT2"));
  abre();
  c<QSpinBox>("Linhas")->setValue(60);
  c<QComboBox>("MostraPorta")->setCurrentText(QString(150, QLatin1Char('x')));  // longer than the column
  c<QCheckBox>("CheckPadrao")->setChecked(true);
  teste::clica(janela.get(), "BtOK");
  EXPECT_TRUE(mensagens->ultimoTexto().startsWith(QStringLiteral("Ocorreu um erro durante a gravação dos dados:\r")));
  EXPECT_EQ(coluna(QStringLiteral("TAMANHOFORM"), QStringLiteral("*DEFAULT*")), QStringLiteral("50"));
}

// The window opened from "Você Deseja?" by Configurar, for a report without
// settings, with the default row only and with this computer's row: the
// controls the user finds, and "Configuração Local" before and after the
// number of lines is changed.
TEST_F(ConfigImp, EstadosPeloUsuario)
{
  const QStringList sempre = {"MostraImpressoras", "MostraPorta", "Linhas", "Cabecalho", "Rodape", "RGCompressao0",
                              "RGCompressao1", "RGCompressao2", "RGCompressao3", "CheckNegrito", "CheckExpandido",
                              "Check8Linhas", "ChkImpWindows", "ckImprimePaisagem", "CheckPadrao", "BtOK",
                              "BtCancelar", "BtPadrao"};
  // In the expected states H stands for an enabled control and D for a disabled one. CheckLocal is
  // given apart from the others because it is the one control whose state depends on the stored
  // row.
  struct Caso {
    const char* nome;
    const char* linha;  // the RELATORP row there is: "" none, "D" default, "L" this computer's
    const char* local;  // "Configuração Local" as loaded
    bool marcadaLocal;
    const char* localDepois;  // after the number of lines changed
    bool computadorNoTitulo;
  };
  const Caso casos[] = {
    {"sem configuração", "", ":H", false, ":H", false},
    {"só a padrão", "D", ":H", false, ":H", false},
    {"local", "L", ":D", true, ":H", true},
  };
  for (const Caso& caso : casos) {
    // The cases share one table; without this, the default row of the second case would still be
    // there in the third.
    executar(QStringLiteral("delete from RELATORP"));
    if (QLatin1String(caso.linha) == QLatin1String("D")) insere(QStringLiteral("*DEFAULT*"), 50, QStringLiteral("LPT2"));
    if (QLatin1String(caso.linha) == QLatin1String("L")) insere(computador(), 70, QStringLiteral("LPT4"));
    teste::TModaisRoteiro modais;
    QStringList inicial, depois;
    bool marcada = false;
    QString titulo;
    // The inner step is registered before BtConfigurar is clicked, because that click does not
    // return until the settings window is closed. The findings are copied to variables outside and
    // compared once both windows are gone.
    modais.depois([&](QDialog* tela) -> int {
      modais.depois([&](QDialog* d) -> int {
        inicial = teste::estadoControles(d, sempre + QStringList{"CheckLocal"});
        marcada = d->findChild<QCheckBox*>(QStringLiteral("CheckLocal"))->isChecked();
        titulo = d->findChild<QLabel*>(QStringLiteral("Panel1"))->text();
        auto* linhas = d->findChild<QSpinBox*>(QStringLiteral("Linhas"));
        // Selecting everything first makes the 66 replace the loaded number; otherwise the digits
        // would join it.
        QTest::keyClick(linhas, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(linhas, QStringLiteral("66"));
        depois = teste::estadoControles(d, sempre + QStringList{"CheckLocal"});
        teste::clica(d, "BtCancelar");
        return d->result();
      });
      teste::clica(tela, "BtConfigurar");
      teste::clica(tela, "BtCancelar");
      return tela->result();
    });
    TTelaImp::instancia()->setChave(QStringLiteral("FRelConfig"));
    TTelaImp::instancia()->ShowModal();
    EXPECT_EQ(inicial, teste::estadoEsperado({{sempre, ":H"}, {{"CheckLocal"}, caso.local}})) << caso.nome;
    EXPECT_EQ(marcada, caso.marcadaLocal) << caso.nome;
    EXPECT_EQ(depois, teste::estadoEsperado({{sempre, ":H"}, {{"CheckLocal"}, caso.localDepois}})) << caso.nome;
    EXPECT_EQ(titulo.endsWith(QStringLiteral(" (") + computador() + QLatin1Char(')')), caso.computadorNoTitulo)
      << caso.nome << " " << titulo.toStdString();
    EXPECT_TRUE(titulo.startsWith(QStringLiteral("Opcões de Impressão para o : "))) << caso.nome;
  }
}

// Up moves to the previous control from any control without changing it,
// Enter to the next (after the check of the number of lines), Esc closes
// the window or, on a dropped list, puts the list back to its first item.
TEST_F(ConfigImp, TeclasDaJanela)
{
  insere(QStringLiteral("*DEFAULT*"), 50, QStringLiteral("LPT2"));
  abre();
  auto* linhas = c<QSpinBox>("Linhas");
  auto* impressoras = c<QComboBox>("MostraImpressoras");
  linhas->setFocus();
  QTest::keyClick(linhas, Qt::Key_Up);
  EXPECT_EQ(linhas->value(), 50) << "Up does not step the number";
  EXPECT_FALSE(linhas->hasFocus());
  impressoras->setFocus();
  // Down must really move the list here, so that the unchanged index after Up shows that Up alone
  // is taken over for moving the focus.
  QTest::keyClick(impressoras, Qt::Key_Down);  // a closed list steps with Down
  const int depoisDown = impressoras->currentIndex();
  QTest::keyClick(impressoras, Qt::Key_Up);
  EXPECT_EQ(impressoras->currentIndex(), depoisDown) << "Up leaves the list as it is";
  EXPECT_FALSE(impressoras->hasFocus());

  linhas->setFocus();
  QTest::keyClick(linhas, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(linhas, QStringLiteral("9"));
  QTest::keyClick(linhas, Qt::Key_Return);
  EXPECT_EQ(mensagens->ultimoTexto(), QStringLiteral("A quantidade mínima permitida para o número de linhas é 10!"));
  EXPECT_TRUE(linhas->hasFocus());
  // The refused 9 is still in the field, so the 6 has to join it into a number of two digits, such
  // as 96, to pass; a 6 alone would be refused again.
  QTest::keyClicks(linhas, QStringLiteral("6"));
  QTest::keyClick(linhas, Qt::Key_Return);
  EXPECT_FALSE(linhas->hasFocus());

  // Starting from item 4 makes the return to item 0 visible.
  impressoras->setCurrentIndex(4);
  impressoras->setFocus();
  impressoras->showPopup();
  teste::processarEventos();
  ASSERT_TRUE(impressoras->view()->isVisible());
  QTest::keyClick(impressoras->view(), Qt::Key_Escape);
  EXPECT_FALSE(impressoras->view()->isVisible());
  EXPECT_EQ(impressoras->currentIndex(), 0);
  EXPECT_TRUE(janela->isVisible());
  // With the list closed, the same key now reaches the window and closes it as a cancel.
  QTest::keyClick(impressoras, Qt::Key_Escape);
  EXPECT_FALSE(janela->isVisible());
  EXPECT_EQ(janela->result(), QDialog::Rejected);
}

} // namespace
