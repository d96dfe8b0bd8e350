// The print configuration on a real database: the order in which a report
// finds its settings, what they mean for the engine, the control sequences
// sent, failures, and the key per branch.
#include "UApoioRelatorios.h"
#include "reporting/textprint/UConfiguraImpressao.h"
#include "reporting/textprint/UDadosImpressao.h"
#include "reporting/textprint/UPrintFast.h"
#include "reporting/textprint/UVariaveisImpressao.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConsulta.h"
#include <gtest/gtest.h>

namespace {

// Runs FConfiguraImpressao against rows that each test inserts and checks what it leaves in the
// TPrintFast engine. A test stores settings through the helpers, configures an engine for the
// window FRelOrdem, ends the document and compares line counts, port, report key and the bytes
// sent. The ports are ordinary files, so the output can be read back like any other file. Some
// settings travel through globals such as VetorConfigImpressao and PaginasImpressao, which have to
// be set before the call.
class ConfiguraImpressao : public TesteImpressao {
protected:
  // Puts the port file in the database's own folder. A name with a folder that does not exist,
  // such as nao/existe.prn, therefore gives a port that cannot be opened.
  QString porta(const QString& nome) const { return QFileInfo(caminhoBanco()).absolutePath() + QLatin1Char('/') + nome; }
  // extra and valores are pasted as they stand into the column list and the value list. Each must
  // start with a comma, and both must name the same number of items in the same order.
  void relatorp(const QString& local, int form, int cab, int rod, const QString& p, const QString& extra = {},
                const QString& valores = {})
  {
    // The two-string arg fills %1 and %2 in one pass, the three numbers then take %3 to %5, and
    // the last pair takes %6 and %7. Changing the order of the arg calls would shift values into
    // other columns.
    executar(QStringLiteral("insert into RELATORP (SISTEMA, OPCAOMENU, CONFIGLOCAL, TAMANHOFORM, LINHASCABECALHO, "
                            "LINHASRODAPE, PORTA%1) values ('PAG', 'FRelOrde', '%2', %3, %4, %5, '%6'%7)")
               .arg(extra, local).arg(form).arg(cab).arg(rod).arg(p, valores));
  }
  void parametro(const QString& tabela, const QString& coluna, const QString& valor);
  void rlpadrao(const QString& chave, int form, const QString& p)
  {
    // Header and footer are fixed at zero, so the usable lines equal form. Unlike RELATORP, the
    // row is written without a CONFIGLOCAL value.
    executar(QStringLiteral("insert into RLPADRAO (SISTEMA, OPCAOMENU, TAMANHOFORM, LINHASCABECALHO, LINHASRODAPE, PORTA, "
                            "IMPRESSORA, COMPRESSAO, NEGRITO) values ('PAG', '%1', %2, 0, 0, '%3', 'pfDeskjet500', 'pElite12', 'V')")
               .arg(chave).arg(form).arg(p));
  }
};

// The flags say which rows exist before the call, and the other fields say which of them must win.
struct TCasoOrdem {
  bool local, padrao, rlpadraoDoRelatorio, rlpadraoOutro;
  int qtLines;
  // Only the file name; the test turns it into a full path with porta().
  const char* porta;
  // Compared only when local is false. The computer's name is known at run time alone, so the text
  // in the first case is never looked at.
  const char* configLocal;
};

class OrdemDaConfiguracao : public ConfiguraImpressao, public ::testing::WithParamInterface<TCasoOrdem> {};

TEST_P(OrdemDaConfiguracao, EncontraAConfiguracao)
{
  const TCasoOrdem c = GetParam();
  // Each source gets its own form length and port, so the result shows which row was used. The
  // order of preference is this computer's row, the *DEFAULT* row, the RLPADRAO row of the report,
  // and last an RLPADRAO row of another report.
  if (c.rlpadraoOutro) rlpadrao(QStringLiteral("AAAA"), 40, porta("outro.prn"));
  if (c.rlpadraoDoRelatorio) rlpadrao(QStringLiteral("FRelOrde"), 50, porta("rlpadrao.prn"));
  if (c.padrao) relatorp(QStringLiteral("*DEFAULT*"), 60, 0, 0, porta("padrao.prn"));
  if (c.local) relatorp(computador(), 66, 6, 3, porta("local.prn"));
  TPrintFast m;
  m.PageHeader = false;
  ASSERT_TRUE(FConfiguraImpressao(&m, QStringLiteral("FRelOrdem")));
  m.EndDoc();
  // Header and footer lines come off the form: the local row gives 66 - 6 - 3 = 57. The other
  // sources have neither, so 60, 50 and 40 arrive unchanged.
  EXPECT_EQ(m.QtLines, c.qtLines);
  EXPECT_EQ(m.PrinterPort, porta(QString::fromLatin1(c.porta)));
  EXPECT_EQ(m.ChaveRelatorio.Sistema, QStringLiteral("PAG"));
  EXPECT_EQ(m.ChaveRelatorio.OpcaoMenu, QStringLiteral("FRelOrde"));  // the window's name cut to 8
  // Settings taken from RLPADRAO still leave *DEFAULT* in the key, although no RELATORP row with
  // that value exists in those cases.
  EXPECT_EQ(m.ChaveRelatorio.ConfigLocal, c.local ? computador() : QString::fromLatin1(c.configLocal));
  EXPECT_TRUE(QFile::exists(porta(QString::fromLatin1(c.porta))));
}

INSTANTIATE_TEST_SUITE_P(
  Tabela, OrdemDaConfiguracao,
  ::testing::Values(TCasoOrdem{true, true, true, true, 57, "local.prn", "(este computador)"},
                    TCasoOrdem{false, true, true, true, 60, "padrao.prn", "*DEFAULT*"},
                    TCasoOrdem{false, false, true, true, 50, "rlpadrao.prn", "*DEFAULT*"},
                    TCasoOrdem{false, false, false, true, 40, "outro.prn", "*DEFAULT*"}));

TEST_F(ConfiguraImpressao, LinhasLimitadasA64SemImpressaoWindows)
{
  // A form of 100 lines is cut to 64 for plain text printing. The second half of the test turns
  // Windows printing on for the same row and gets all 100.
  relatorp(QStringLiteral("*DEFAULT*"), 100, 0, 0, porta("p.prn"));
  TPrintFast m;
  ASSERT_TRUE(FConfiguraImpressao(&m, QStringLiteral("FRelOrdem")));
  m.EndDoc();
  EXPECT_EQ(m.QtLines, 64);
  EXPECT_EQ(LinhasCabecalhoImpressao, 0);

  // There is no where clause, so every RELATORP row is changed.
  executar(QStringLiteral("update RELATORP set ESTILOWINDOWS = 'S', PAISAGEM = 'V', TAMFONTEWIN = 9, ZOOM = 120, "
                          "NOMEFONTE = 'Courier New', ESTILOFONTE = '[fsBold,fsItalic]'"));
  TPrintFast w;
  w.SetPreview(true);
  teste::TModaisRoteiro modais;
  ASSERT_TRUE(FConfiguraImpressao(&w, QStringLiteral("FRelOrdem")));
  EXPECT_EQ(w.QtLines, 100);
  EXPECT_TRUE(w.Windows.PrintForWindows);
  EXPECT_TRUE(TPrintFast::WindowsStyleFlag());
  EXPECT_TRUE(w.Paisagem);
  // Nothing in this test sets a top margin, so 1.0 is what applies when none is given.
  EXPECT_DOUBLE_EQ(w.MargemSuperior, 1.0);
  EXPECT_EQ(w.TamFonteWin, 9);
  EXPECT_EQ(w.Zoom, 120);
  // The style is stored as text in set notation, and its two names become two flags joined by OR.
  EXPECT_EQ(w.EstiloFonte, fsBold | fsItalic);
  w.EndDoc();
}

TEST_F(ConfiguraImpressao, SequenciasDoModeloEnviadas)
{
  relatorp(QStringLiteral("*DEFAULT*"), 66, 0, 0, porta("codigos.prn"), QStringLiteral(", IMPRESSORA, COMPRESSAO, NEGRITO, EXPANDIDO, XL_P"),
           QStringLiteral(", 'pfEpson9pinos', 'pCompr175', 'V', 'F', 'V'"));
  TPrintFast m;
  m.PageHeader = false;
  ASSERT_TRUE(FConfiguraImpressao(&m, QStringLiteral("FRelOrdem")));
  // The x marks where the control sequences end: 17 bytes come before it and CR LF after it, 20 in
  // all. The expected array needs that explicit length because the expanded-off sequence holds a
  // zero byte, where a plain C string would stop.
  m.PrintText({}, QStringLiteral("x"), 0, true);
  m.EndDoc();
  // Off: 17.5, 20, elite, bold, expanded, 8 lpi; then on: 17.5, bold, 8 lpi.
  EXPECT_EQ(teste::lerArquivo(porta("codigos.prn")),
            QByteArray("\x12\x1bP\x1bP\x1b" "F\x1bW\x00\x1b" "2\x0f\x1b" "E\x1b" "0x\r\n", 20));
}

TEST_F(ConfiguraImpressao, ConfiguracaoDeUmaVez)
{
  relatorp(QStringLiteral("*DEFAULT*"), 66, 0, 0, porta("p.prn"));
  // Values for a single print outweigh the stored row: its 66 lines and p.prn give way to 30 lines
  // and vez.prn. Position in the vector decides the meaning, so empty entries must stay in place.
  VetorConfigImpressao = {QStringLiteral("30"), QStringLiteral("2"), QStringLiteral("1"), porta("vez.prn"),
                          QStringLiteral("pCompr20"), QString(), QStringLiteral("True"), QString(),
                          QStringLiteral("pfPadraoIBM"), QString(), QStringLiteral("True")};
  TPrintFast m;
  m.PageHeader = false;
  ASSERT_TRUE(FConfiguraImpressao(&m, QStringLiteral("FRelOrdem")));
  m.EndDoc();
  // 30 lines less 2 of header and 1 of footer.
  EXPECT_EQ(m.QtLines, 27);
  EXPECT_EQ(m.PrinterName, pfPadraoIBM);
  EXPECT_TRUE(m.Paisagem);
  EXPECT_EQ(LinhasRodapeImpressao, 1);
  EXPECT_EQ(m.ChaveRelatorio.ConfigLocal, QStringLiteral("*DEFAULT*"));
  // IBM codes: off sequences, then pitch 20 and expanded.
  EXPECT_EQ(teste::lerArquivo(porta("vez.prn")), QByteArray("\x12\x1e" "0\x1e" "0\x1b" "F\x1bW\x00\x1b" "2\x1e" "5\x1bW\x01", 17));
  // The call empties entries 0 to 8, so the next report goes back to its stored settings.
  for (int i = 0; i <= 8; ++i) EXPECT_TRUE(VetorConfigImpressao[size_t(i)].isEmpty()) << i;
  EXPECT_EQ(VetorConfigImpressao[10], QStringLiteral("True"));  // stays for later reports
}

TEST_F(ConfiguraImpressao, ImpressoraInacessivel)
{
  relatorp(QStringLiteral("*DEFAULT*"), 66, 0, 0, porta("nao/existe.prn"));
  TPrintFast m;
  EXPECT_FALSE(FConfiguraImpressao(&m, QStringLiteral("FRelOrdem")));
  // Stops the test here if a message is missing, since the two at() calls below need both entries.
  ASSERT_GE(mensagens->caixas().size(), 2);
  EXPECT_EQ(mensagens->caixas().at(0).texto, QStringLiteral("Impressora sendo utilizada ou não pronta."));
  EXPECT_EQ(mensagens->caixas().at(1).texto, QStringLiteral("Não conseguiu acessar a impressora!"));
  m.EndDoc();

  // With the preview as the destination the report goes on.
  TPrintFast p;
  p.SetPreview(true);
  teste::TModaisRoteiro modais;
  // Counted after the first failure, so the later comparison shows that the preview adds no
  // message for the same unreachable port.
  const int antes = int(mensagens->caixas().size());
  ASSERT_TRUE(FConfiguraImpressao(&p, QStringLiteral("FRelOrdem")));
  EXPECT_EQ(mensagens->caixas().size(), antes);
  p.EndDoc();
}

TEST_F(ConfiguraImpressao, EscolhasDoDialogoChegamAoMotor)
{
  relatorp(QStringLiteral("*DEFAULT*"), 66, 0, 0, porta("p.prn"));
  // These globals carry the dialog's choices to the engine, so they are set before the call.
  PaginasImpressao = QStringLiteral("2-3");
  TodasPaginasImpressao = false;
  ArquivoImpressao = porta("salvo.txt");
  ImprimeArquivoSalvo = false;
  TPrintFast m;
  ASSERT_TRUE(FConfiguraImpressao(&m, QStringLiteral("FRelOrdem")));
  m.EndDoc();
  // The interval 2-3 is expanded to single pages, each followed by a semicolon.
  EXPECT_EQ(m.PageRange(), QStringLiteral("2;3;"));
  EXPECT_FALSE(m.AllPages());
  EXPECT_EQ(m.OutputFile(), porta("salvo.txt"));
  EXPECT_TRUE(QFile::exists(porta("salvo.txt")));
}

TEST_F(ConfiguraImpressao, ConjuntoSemParametrosNaoESuportado)
{
  TConsulta semParametros(TConexoesPrograma::get()->DbOrvalis());
  // The query has no bind parameters, which is what gets it refused. The refusal is an exception,
  // not a false result.
  semParametros.setSQL(QStringLiteral("select * from RELATORP"));
  TPrintFast m;
  try {
    FConfiguraImpressao(&m, QStringLiteral("FRelOrdem"), &semParametros);
    FAIL() << "sem exceção";
  } catch (const EErro& e) {
    EXPECT_EQ(e.mensagem(), QStringLiteral("RelatorP pertence a um tipo não suportado."));
  }
}

// Sets a column of a single-row parameter table (the row is created when missing).
void ConfiguraImpressao::parametro(const QString& tabela, const QString& coluna, const QString& valor)
{
  // The count decides between the two statements: an empty table gets a row with just this column,
  // otherwise the existing row is updated and its other columns are kept.
  TConsulta q(conexao());
  q.setSQL(QStringLiteral("select count(*) from ") + tabela);
  q.Open();
  if (q.Fields(0).AsInteger() == 0) executar(QStringLiteral("insert into %1 (%2) values ('%3')").arg(tabela, coluna, valor));
  else executar(QStringLiteral("update %1 set %2 = '%3'").arg(tabela, coluna, valor));
}

TEST_F(ConfiguraImpressao, ChavePorFilial)
{
  parametro(QStringLiteral("PARACAD"), QStringLiteral("CONFIGIMPRESSORAPORFILIAL"), QStringLiteral("S"));
  executar(QStringLiteral("insert into RELATORP (SISTEMA, OPCAOMENU, CONFIGLOCAL, TAMANHOFORM, PORTA) values "
                          "('PAG', '01FRelOrde', '*DEFAULT*', 30, '%1')").arg(porta("filial01.prn")));
  executar(QStringLiteral("insert into RELATORP (SISTEMA, OPCAOMENU, CONFIGLOCAL, TAMANHOFORM, PORTA) values "
                          "('PAG', '02FRelOrde', '*DEFAULT*', 40, '%1')").arg(porta("filial02.prn")));
  // Both branches run in one process, so a key kept from the first login would send branch 02 to
  // filial01.prn. The branch code goes in front of the eight-character name: 01 gives 01FRelOrde.
  for (const char* f : {"01", "02"}) {
    const QString filial = QString::fromLatin1(f);
    logaFilial(filial);
    TPrintFast m;
    ASSERT_TRUE(FConfiguraImpressao(&m, QStringLiteral("FRelOrdem")));
    m.EndDoc();
    EXPECT_EQ(m.PrinterPort, porta(QStringLiteral("filial%1.prn").arg(filial)));
    EXPECT_EQ(m.ChaveRelatorio.OpcaoMenu, filial + QStringLiteral("FRelOrde"));
    EXPECT_EQ(FChaveImpressora(conexao(), QStringLiteral("FRelOrde")), filial + QStringLiteral("FRelOrde"));
  }
  // Branch 02 is still logged in, so the missing prefix comes from the parameter alone, which
  // takes effect without a new login.
  parametro(QStringLiteral("PARACAD"), QStringLiteral("CONFIGIMPRESSORAPORFILIAL"), QStringLiteral("N"));
  EXPECT_EQ(FChaveImpressora(conexao(), QStringLiteral("FRelOrde")), QStringLiteral("FRelOrde"));
}

TEST_F(ConfiguraImpressao, PreviewGraficoPeloParametro)
{
  relatorp(QStringLiteral("*DEFAULT*"), 66, 0, 0, porta("p.prn"));
  TPrintFast semParametro;
  ASSERT_TRUE(FConfiguraImpressao(&semParametro, QStringLiteral("FRelOrdem")));
  semParametro.EndDoc();
  EXPECT_FALSE(semParametro.UtilizarFastReport);

  parametro(QStringLiteral("PARAFAT"), QStringLiteral("USARPREVIEWFASTREPORT"), QStringLiteral("S"));
  TPrintFast m;
  ASSERT_TRUE(FConfiguraImpressao(&m, QStringLiteral("FRelOrdem")));
  m.EndDoc();
  EXPECT_TRUE(m.UtilizarFastReport);
  TPrintFast markup;
  // 20001 turns the graphical preview off for MARKUPANA although the parameter is on; 20000 below
  // keeps it, so the limit itself is still accepted.
  ASSERT_TRUE(FConfiguraImpressao(&markup, QStringLiteral("FRelOrdem"), nullptr, nullptr, 20001, QStringLiteral("MARKUPANA")));
  markup.EndDoc();
  EXPECT_FALSE(markup.UtilizarFastReport);
  TPrintFast poucos;
  ASSERT_TRUE(FConfiguraImpressao(&poucos, QStringLiteral("FRelOrdem"), nullptr, nullptr, 20000, QStringLiteral("MARKUPANA")));
  poucos.EndDoc();
  EXPECT_TRUE(poucos.UtilizarFastReport);
}

} // namespace
