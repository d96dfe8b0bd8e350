// Grid search, alias folder, refused characters and the date checks of the
// filter windows (edits driven offscreen, boxes recorded by the script).
#include "URoteiroMensagens.h"
#include "core/base/UPastaPrograma.h"
#include "core/funcoes/UFuncoes.h"
#include "core/funcoes/UFuncoesGradeTexto.h"
#include <QDate>
#include <QFile>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// Boxes are recorded by a script instead of being shown, so the checks can run without anyone to
// close them. Each test starts with a new script and detaches it at the end, so that no later test
// writes to it.
class ValidacoesTela : public ::testing::Test {
protected:
  void SetUp() override { roteiro = TRoteiroMensagens::instalar(); }
  void TearDown() override { TMessageUtil::setApresentador(nullptr); }

  QStringList textos() const
  {
    QStringList r;
    for (const auto& c : roteiro->caixas()) r << c.texto;
    return r;
  }

  // The loops below replace it for each case; otherwise the count and the last text would include
  // boxes of earlier rows.
  std::shared_ptr<TRoteiroMensagens> roteiro;
};

// A window with two tab pages; the period edits live on the second one.
struct JanelaPeriodo {
  // Declared first because the tab widget takes it as parent. Through that tab widget it owns both
  // pages and the edits, so destroying the window frees them all.
  QWidget janela;
  QTabWidget* abas = new QTabWidget(&janela);
  QWidget* primeira = new QWidget;
  QWidget* segunda = new QWidget;
  QLineEdit* inicio = new QLineEdit(segunda);
  QLineEdit* fim = new QLineEdit(segunda);

  JanelaPeriodo()
  {
    auto* l = new QVBoxLayout(segunda);
    l->addWidget(inicio);
    l->addWidget(fim);
    abas->addTab(primeira, QStringLiteral("Geral"));
    abas->addTab(segunda, QStringLiteral("Período"));
    // Starts on the page without the edits: ending on index 1 proves that a check brought the
    // other page forward.
    abas->setCurrentIndex(0);
  }
};

} // namespace

TEST_F(ValidacoesTela, LocalizaLinhaGrid)
{
  QTableWidget grade(4, 2);
  const QStringList valores{"ab", "cd", "ab", " ab"};
  // Only column 1 receives items. The cells of column 0 have none, and the search there must cope
  // with that and give -1.
  for (int l = 0; l < valores.size(); ++l) grade.setItem(l, 1, new QTableWidgetItem(valores[l]));

  struct Caso { int coluna, ignorada; QString texto; int esperado; };
  // The second number is a row to skip, -1 for none: "ab" is found at 0, or at 2 when row 0 is
  // skipped, and "cd" is not found when its only row is. Capitals and the leading blank count, so
  // " ab" finds row 3 and not row 0, while empty or blank text finds nothing.
  const QList<Caso> casos{
    {1, -1, "ab", 0}, {1, 0, "ab", 2}, {1, -1, "cd", 1}, {1, -1, "AB", -1}, {1, -1, " ab", 3},
    {1, -1, "   ", -1}, {1, -1, "", -1}, {0, -1, "ab", -1}, {1, 1, "cd", -1},
  };
  for (const auto& c : casos)
    EXPECT_EQ(FLocalizaLinhaGrid(&grade, c.coluna, c.ignorada, c.texto), c.esperado) << c.texto.toStdString();
}

TEST_F(ValidacoesTela, PastaAlias)
{
  const QString caminho = FPastaPrograma() + QStringLiteral("Aliases.INI");
  {
    // The inner block closes the file, so its contents are on disk before the first search reads
    // them.
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("[CONTAS]\nSERVER NAME=C:\\Dados\\Contas.gdb\nUSER NAME=SYSDBA\n"
            "[OUTRO]\nSERVER NAME=/srv/base.fdb\nUSER NAME=SYSDBA\n");
  }
  struct Caso { QString alias; int inicio; QString esperado; };
  // Counting from 1, "SERVER NAME=" takes 12 positions, so the path starts at 13 and "Contas.gdb"
  // at 22. The result is the text from the start position up to the name, "C:\Dados\"; a start at
  // 25 is already past it.
  const QList<Caso> casos{
    {"CONTAS", 13, "C:\\Dados\\"},  // capitals compared: "Contas.gdb" ends the folder
    {"contas", 13, "C:\\Dados\\"},
    {"OUTRO", 13, ""},              // the name does not occur in the parameters
    {"INEXISTENTE", 13, ""},
    {"CONTAS", 25, ""},             // the name occurs before the start position
  };
  for (const auto& c : casos) EXPECT_EQ(FPastaAlias(c.alias, c.inicio), c.esperado) << c.alias.toStdString();
  // The file lies in the program folder, where other tests would find these aliases.
  QFile::remove(caminho);
  // An alias that does not exist gives an empty folder without any box.
  EXPECT_TRUE(roteiro->caixas().isEmpty());
}

TEST_F(ValidacoesTela, CaracteresXml)
{
  struct Caso { QString texto; bool esperado; QString mensagem; };
  const QString umFim = QStringLiteral(" é considerado inválido para a geração de arquivos\r"
                                       "XML, como a NF-e e a integração OFF-Line, por isso deve ser removido. ");
  // Besides the plural words, the blanks differ from the singular form: one before the \r and none
  // at the end. The comparison is exact, so they matter.
  const QString variosFim = QStringLiteral(" são considerados inválidos para a geração de arquivos \r"
                                           "XML, como a NF-e e a integração OFF-Line, por isso devem ser removidos.");
  // Each refused character is named once, in the order it first appears: "x > 1 e y < 2 > 0" lists
  // ">" and then "<". More than one distinct character selects the plural text.
  const QList<Caso> casos{
    {"Rua das Flores, 10 - ção", false, ""},
    {"a|b|c", true, "No campo \"Endereço\" o caractere \"|\"" + umFim},
    {"x > 1 e y < 2 > 0", true, "No campo \"Endereço\" os caracteres \">\", \"<\"" + variosFim},
    {"d'Ávila\t\"", true, "No campo \"Endereço\" os caracteres \"'\", \"\t\", \"\"\"" + variosFim},
  };
  for (const auto& c : casos) {
    roteiro = TRoteiroMensagens::instalar();
    EXPECT_EQ(FValidaCaracteresXml(c.texto, QStringLiteral("Endereço")), c.esperado) << c.texto.toStdString();
    if (c.mensagem.isEmpty()) {
      EXPECT_TRUE(roteiro->caixas().isEmpty());
    } else {
      ASSERT_EQ(roteiro->caixas().size(), 1);
      EXPECT_EQ(roteiro->caixas()[0].tipo, TTipoMensagem::Alerta);
      EXPECT_EQ(roteiro->ultimoTexto(), c.mensagem);
    }
  }
}

TEST_F(ValidacoesTela, ContemCaracterInvalido)
{
  struct Caso { QString texto; bool esperado; QString mensagem; };
  // The repeated apostrophe is named once here too, but this message stays in the singular even
  // when it lists four characters.
  const QList<Caso> casos{
    {"Texto comum, sem nada (50%)", false, ""},
    {"Copo d'água d'ouro", true, "O caractere \"'\" é inválido, favor remover."},
    {"<b>|\v", true, "O caractere \"<\", \">\", \"|\", \"\v\" é inválido, favor remover."},
  };
  for (const auto& c : casos) {
    roteiro = TRoteiroMensagens::instalar();
    EXPECT_EQ(TFuncoes::FContemCaracterInvalido(c.texto), c.esperado) << c.texto.toStdString();
    // Without a box the last text is empty, so this line also checks that the accepted row shows
    // nothing.
    EXPECT_EQ(roteiro->ultimoTexto(), c.mensagem);
    if (!c.mensagem.isEmpty()) EXPECT_EQ(roteiro->caixas()[0].titulo, QStringLiteral("Alerta"));
  }
}

TEST_F(ValidacoesTela, ValidaDataEdit)
{
  // Taken from the clock because "05/03" is completed with the current year.
  const QString esteAno = QString::number(QDate::currentDate().year());
  struct Caso { QString texto; bool aceitaBranco, esperado; QString textoFinal, mensagem; };
  // Two-digit years are completed in the edit itself: 24 becomes 2024 and 95 becomes 1995. The
  // text with only slashes is an empty date mask, which counts as blank and passes only when
  // aceitaBranco is true.
  const QList<Caso> casos{
    {"05/03/2024", false, true, "05/03/2024", ""},
    {"05/03/24", false, true, "05/03/2024", ""},
    {"05/03/95", false, true, "05/03/1995", ""},
    {"05/03", false, true, "05/03/" + esteAno, ""},
    {"  /  /    ", true, true, "  /  /    ", ""},
    {"  /  /    ", false, false, "  /  /    ", "Data inicial não pode ficar em branco. "},
    {"31/02/2024", false, false, "31/02/2024", "Data inicial inválida. "},
  };
  for (const auto& c : casos) {
    roteiro = TRoteiroMensagens::instalar();
    JanelaPeriodo j;
    j.janela.show();
    j.inicio->setText(c.texto);
    EXPECT_EQ(TFuncoes::FValidaDataEdit(j.inicio, QStringLiteral("Data inicial"), 50, c.aceitaBranco), c.esperado)
      << c.texto.toStdString();
    EXPECT_EQ(j.inicio->text(), c.textoFinal);
    EXPECT_EQ(roteiro->ultimoTexto(), c.mensagem);
    // The page holding a refused edit is brought to the front.
    EXPECT_EQ(j.abas->currentIndex(), c.esperado ? 0 : 1);
    // An invalid date is left fully selected, ready to be typed over. For a blank one the
    // selection is not checked.
    if (!c.esperado && !c.mensagem.contains(QStringLiteral("branco")))
      EXPECT_EQ(j.inicio->selectedText(), c.textoFinal);
  }

  roteiro = TRoteiroMensagens::instalar();
  JanelaPeriodo j;
  j.inicio->setText(QStringLiteral("99/99/9999"));
  // A disabled edit is accepted unseen, even with an impossible date and blanks refused.
  j.inicio->setEnabled(false);
  EXPECT_TRUE(TFuncoes::FValidaDataEdit(j.inicio, QStringLiteral("Data"), 50, false));
  EXPECT_TRUE(roteiro->caixas().isEmpty());
}

TEST_F(ValidacoesTela, ValidaPeriodo)
{
  const QString branco = QStringLiteral("  /  /    ");
  struct Caso {
    QString inicio, fim;
    // Matters when the start is being checked: 10/03 to 01/03 passes for "Ini" if this is false.
    // For "Fim" the order is checked even so.
    bool validaOrdem, mostraAba;
    // When false, the period is still refused with its message, but the tab page does not change.
    QString qual;
    bool esperado;
    QString mensagem;
    int abaFinal;
  };
  // "Ini" or "Fim" names the edit being judged. A blank on the other side is no error and leaves
  // nothing to compare, so a blank start passes for "Fim" and a blank end passes for "Ini".
  const QList<Caso> casos{
    {"01/03/2024", "31/03/2024", true, true, "Ini", true, "", 0},
    {"01/03/2024", "31/03/2024", false, true, "Fim", true, "", 0},
    {"10/03/2024", "01/03/2024", true, true, "Ini", false, "Data inicial não pode ser maior que data final.", 1},
    {"10/03/2024", "01/03/2024", false, true, "Ini", true, "", 0},
    {"10/03/2024", "01/03/2024", false, true, "Fim", false, "Data final não pode ser menor que data inicial.", 1},
    {"10/03/2024", "01/03/2024", false, false, "Fim", false, "Data final não pode ser menor que data inicial.", 0},
    {branco, "01/03/2024", true, true, "Ini", false, "Data inicial não pode ficar em branco.", 1},
    {branco, "01/03/2024", true, true, "Fim", true, "", 0},
    {"32/01/2024", "01/03/2024", true, true, "Ini", false, "Data inicial inválida.", 1},
    {"01/03/2024", branco, true, true, "Ini", true, "", 0},
    {"01/03/2024", branco, true, true, "Fim", false, "Data final não pode ficar em branco.", 1},
    {"01/03/2024", "45/13/2024", true, true, "Fim", false, "Data final inválida.", 1},
  };
  for (const auto& c : casos) {
    roteiro = TRoteiroMensagens::instalar();
    JanelaPeriodo j;
    j.janela.show();
    j.inicio->setText(c.inicio);
    j.fim->setText(c.fim);
    // The caption of the end comes before that of the start, the reverse of the edits. Their
    // capitals are adjusted to the place in the sentence: "DATA FINAL" appears as "data final" in
    // the middle and "Data final" at the beginning.
    EXPECT_EQ(TFuncoes::FValidaPeriodo(j.inicio, j.fim, c.validaOrdem, 50, c.mostraAba, c.qual,
                                        QStringLiteral("DATA FINAL"), QStringLiteral("data inicial")),
              c.esperado)
      << (c.inicio + " / " + c.fim + " " + c.qual).toStdString();
    EXPECT_EQ(roteiro->ultimoTexto(), c.mensagem);
    if (!c.mensagem.isEmpty()) EXPECT_EQ(roteiro->caixas()[0].titulo, QStringLiteral("Alerta"));
    EXPECT_EQ(j.abas->currentIndex(), c.abaFinal);
  }

  // Texts are completed and written back; a disabled edit skips the check.
  JanelaPeriodo j;
  j.inicio->setText(QStringLiteral("01/02/24"));
  j.fim->setText(QStringLiteral("01/01/24"));
  EXPECT_FALSE(TFuncoes::FValidaPeriodo(j.inicio, j.fim, true, 50, true, "Ini", "Fim", "Início"));
  // The period was refused for its order, yet both edits already hold the four-digit year.
  EXPECT_EQ(j.inicio->text(), QStringLiteral("01/02/2024"));
  EXPECT_EQ(j.fim->text(), QStringLiteral("01/01/2024"));
  roteiro = TRoteiroMensagens::instalar();
  // The dates are still reversed; they pass now only because the end is disabled. The new script
  // keeps the earlier refusal's box out of the check.
  j.fim->setEnabled(false);
  EXPECT_TRUE(TFuncoes::FValidaPeriodo(j.inicio, j.fim, true, 50, true, "Ini", "Fim", "Início"));
  EXPECT_TRUE(roteiro->caixas().isEmpty());
}
