// The banded layout engine printed to memory over a real database: merged
// rows, levels with their headers and footers, running and partial totals,
// borders, page headers and footers with the page counter, margins, several
// detail bands, null dates, wrapping, layouts that do not fit their page and
// band trees that would never end.
#include "UBancoTeste.h"
#include "URoteiroMensagens.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "reporting/reporttool/UFontesRelatorio.h"
#include "reporting/reporttool/UImpressaoBandas.h"
#include "reporting/textprint/UPrintFast.h"
#include "reporting/textprint/UVariaveisImpressao.h"
#include <gtest/gtest.h>

namespace {

// Each test describes a layout as rows in the layout tables, prints it with imprime and compares
// the resulting lines.
class ImpressaoBandas : public TesteComBanco {
protected:
  void SetUp() override
  {
    TesteComBanco::SetUp();
    roteiro = TRoteiroMensagens::instalar();
    // The rows are chosen for their totals and repeats: group A adds up to 15 and B to 10, 25 in
    // all. Rows 3 and 4 differ only in ID and VALOR, so they can merge, and row 2 has no date.
    executar("create table BT_ITENS (ID integer not null primary key, GRUPO varchar(10), NOME varchar(30), "
             "VALOR double precision, DATA date)");
    linha("insert into BT_ITENS values (1, 'A', 'X', 10, '2024-01-05')");
    linha("insert into BT_ITENS values (2, 'A', 'Y', 5, null)");
    linha("insert into BT_ITENS values (3, 'B', 'Z', 7, '2024-02-10')");
    linha("insert into BT_ITENS values (4, 'B', 'Z', 3, '2024-02-10')");
    linha("insert into GRel_Query (CodQuery, Descricao, Query) values (1, 'Itens', 'select * from BT_ITENS order by ID')");
  }
  void TearDown() override
  {
    // These are globals that imprime sets through its configuration function; they are put back to
    // 0 so that one test's page length and margins do not reach the next.
    QtLinhasConfiguradasImpressao = 0;
    LinhasCabecalhoImpressao = 0;
    LinhasRodapeImpressao = 0;
    TesteComBanco::TearDown();
  }
  void linha(const char* sql) { executar(QString::fromUtf8(sql)); }

  // A layout of the items query under "Q".
  void layout(int cod, int linhasPagina = 66, int colunas = 40)
  {
    TConsulta q(conexao());
    q.setSQL("insert into GRel_Layouts (CodLayout, Descricao, LinhasPagina, ColunasPagina) values (:C, :D, :L, :K)");
    q.ParamByName("C").setAsInteger(cod);
    q.ParamByName("D").setAsString(QStringLiteral("Layout %1").arg(cod));
    q.ParamByName("L").setAsInteger(linhasPagina);
    q.ParamByName("K").setAsInteger(colunas);
    q.ExecSQL();
    executar(QStringLiteral("insert into GRel_Layouts_Queries (CodLayout, AbrevQuery, CodQuery) values (%1, 'Q', 1)").arg(cod));
  }
  // Parent 0 makes a top band. The tests use type 0 for a header, 1 for a footer, 2 and 3 for the
  // page header and footer, 4 for an inner level, and 1000 or 1001 for detail bands. A border of 0
  // prints a line of "-", 1 a line of "=", and the default 2 prints none.
  void banda(int layout, int cod, int pai, int tipo, int altura, int sup = 2, int inf = 2, const char* imprime = "S")
  {
    TConsulta q(conexao());
    q.setSQL("insert into GRel_Layouts_Bandas (CodLayout, CodBanda, CodBandaPai, TipoBanda, Imprime, AlturaBanda, "
             "BordaSup, BordaInf) values (:L, :B, :P, :T, :I, :A, :S, :F)");
    q.ParamByName("L").setAsInteger(layout);
    q.ParamByName("B").setAsInteger(cod);
    q.ParamByName("P").setAsInteger(pai);
    q.ParamByName("T").setAsInteger(tipo);
    q.ParamByName("I").setAsString(imprime);
    q.ParamByName("A").setAsInteger(altura);
    q.ParamByName("S").setAsInteger(sup);
    q.ParamByName("F").setAsInteger(inf);
    q.ExecSQL();
  }
  // abrev is the query's abbreviation, or "*TEXTO" for a literal and "*FORMULA" for an expression
  // held in campo. As operations, V marks a value compared between rows, S sums, A keeps a running
  // total, C counts, and N and X give the smallest and the largest. Lines and columns count from
  // 1, and alignment "D" pads on the left.
  struct Campo {
    const char* abrev;
    const char* campo;
    const char* operacao;
    const char* tipo;
    const char* mascara;
    int linha, coluna, altura, largura;
    const char* alinhamento;
  };
  void campos(int layout, int banda, const QList<Campo>& lista)
  {
    int n = 0;
    for (const Campo& c : lista) {
      TConsulta q(conexao());
      q.setSQL("insert into GRel_Layouts_Bandas_Campos (CodLayout, CodBanda, CodCampo, AbrevQuery, Campo, Operacao, Tipo, "
               "Mascara, Linha, Coluna, Altura, Largura, Alinhamento) values (:L, :B, :C, :Q, :CA, :O, :T, :M, :LI, :CO, "
               ":AL, :LA, :AN)");
      q.ParamByName("L").setAsInteger(layout);
      q.ParamByName("B").setAsInteger(banda);
      // Field codes are numbered from 1 within the band, in list order. A second call for the same
      // band would start at 1 again, so each band's fields go in one list.
      q.ParamByName("C").setAsInteger(++n);
      q.ParamByName("Q").setAsString(c.abrev);
      q.ParamByName("CA").setAsMemo(QString::fromUtf8(c.campo));
      q.ParamByName("O").setAsString(c.operacao);
      q.ParamByName("T").setAsString(c.tipo);
      q.ParamByName("M").setAsString(c.mascara);
      q.ParamByName("LI").setAsInteger(c.linha);
      q.ParamByName("CO").setAsInteger(c.coluna);
      q.ParamByName("AL").setAsInteger(c.altura);
      q.ParamByName("LA").setAsInteger(c.largura);
      q.ParamByName("AN").setAsString(c.alinhamento);
      q.ExecSQL();
    }
  }
  // Stores the expression that separates one group from the next; the two-level test uses Q.GRUPO,
  // so a new group starts when that value changes.
  void agrup(int layout, int banda, int cod, const char* formula)
  {
    TConsulta q(conexao());
    q.setSQL("insert into GRel_Layouts_Bandas_Agrup (CodLayout, CodBanda, CodAgrup, Formula) values (:L, :B, :C, :F)");
    q.ParamByName("L").setAsInteger(layout);
    q.ParamByName("B").setAsInteger(banda);
    q.ParamByName("C").setAsInteger(cod);
    q.ParamByName("F").setAsMemo(QString::fromUtf8(formula));
    q.ExecSQL();
  }

  // Prints the layout to memory with that page length (0: from the layout)
  // and margins; the lines, blank ones as "".
  QStringList imprime(int codLayout, int qtLinhas, int cabecalho = 0, int rodape = 0, bool* impresso = nullptr)
  {
    // Must outlive the printing: the context below receives plain pointers to the sources this
    // object owns.
    TDadosLayoutRelatorio dados(conexao());
    dados.PPreparaDados(codLayout, {});
    dados.PAbreDados();
    TConsulta l(conexao());
    l.setSQL("select LinhasPagina, ColunasPagina from GRel_Layouts where CodLayout = :C");
    l.ParamByName("C").setAsInteger(codLayout);
    l.Open();
    TPrintFast motor;
    TContextoBandas ctx;
    ctx.conexao = conexao();
    ctx.codLayout = codLayout;
    ctx.linhasPagina = l.Fields(0).AsInteger();
    ctx.colunasPagina = l.Fields(1).AsInteger();
    for (const auto& f : dados.fontes()) ctx.fontes.push_back(f.get());
    ctx.motor = &motor;
    // The page length, the margins and the switches for printing to memory are set in this
    // function, which ends by starting the document and returns that result.
    ctx.configuraImpressao = [&](TPrintFast& m) {
      m.QtLines = qtLinhas;
      QtLinhasConfiguradasImpressao = qtLinhas;
      LinhasCabecalhoImpressao = cabecalho;
      LinhasRodapeImpressao = rodape;
      m.GerarRelatorioMemoria = true;
      m.ForcarGuardarConteudo = true;
      return m.BeginDoc();
    };
    TImpressaoBandas ib(ctx);
    // The bands are built from the stored layout before printing, with the data sources already
    // open.
    ib.PMontaBandas();
    const bool ok = ib.PImprimeRelatorio();
    if (impresso) *impresso = ok;
    // The engine may settle on a length other than the one asked for, so the value it ended with
    // is kept for the tests: a request of 0 ends as 60 in the margin test.
    qtLinhasUsadas = motor.QtLines;
    QStringList r = motor.ConteudoGuardado();
    // The engine keeps a blank line as a single space; it is turned into an empty text so expected
    // pages can be written with "".
    for (QString& s : r)
      if (s == QLatin1String(" ")) s.clear();
    return r;
  }
  static QStringList semBrancosFinais(QStringList l)
  {
    while (!l.isEmpty() && l.last().isEmpty()) l.removeLast();
    return l;
  }

  std::shared_ptr<TRoteiroMensagens> roteiro;
  int qtLinhasUsadas = 0;
};

TEST_F(ImpressaoBandas, LinhasIguaisSeFundemComSomaEContagem)
{
  // With a "V" field, equal consecutive rows print as one line; without any
  // compared field, every row prints alone.
  struct Caso {
    const char* operacaoGrupo;
    QStringList esperado;
  };
  // With GRUPO compared, rows 1 and 2 print once as 10 + 5 = 15,00 with a count of 2, and rows 3
  // and 4 as 7 + 3 = 10,00. With the operation empty each of the four rows keeps its own value and
  // a count of 1.
  const QList<Caso> casos = {
    {"V", {"A         15,00 2", "B         10,00 2"}},
    {"", {"A         10,00 1", "A          5,00 1", "B          7,00 1", "B          3,00 1"}},
  };
  int cod = 0;
  for (const Caso& c : casos) {
    // Each case gets a new layout code, so the bands of an earlier case stay out of the next
    // print.
    layout(++cod);
    banda(cod, 1, 0, 1000, 1);
    campos(cod, 1, {{"Q", "GRUPO", c.operacaoGrupo, "T", "", 1, 1, 1, 5, ""},
                    {"Q", "VALOR", "S", "N", "#,##0.00", 1, 6, 1, 10, "D"},
                    {"Q", "ID", "C", "N", "", 1, 17, 1, 3, ""}});
    const QStringList l = imprime(cod, 60);
    EXPECT_EQ(semBrancosFinais(l), c.esperado) << c.operacaoGrupo;
    // The page is filled with blank lines up to its length.
    EXPECT_EQ(l.size(), 60);
  }
}

TEST_F(ImpressaoBandas, DoisNiveisComCabecalhosRodapesETotaisParciaisEAcumulados)
{
  // The same layout with its references as formulas: plain ones, and ones a
  // conditional makes parse again on every row, print alike.
  struct Caso {
    const char* abrev;
    const char* grupo;
    const char* nome;
    const char* valor;
    const char* quebra;
  };
  const QList<Caso> casos = {
    {"Q", "GRUPO", "NOME", "VALOR", "Q.GRUPO"},
    {"*FORMULA", "Q.GRUPO", "Maiusc(Q.NOME)", "Q.VALOR * 1", "Maiusc(Q.GRUPO)"},
    {"*FORMULA", "SE(VERDADEIRO, Q.GRUPO, '')", "SE(VERDADEIRO, Q.NOME, '')", "SE(1 = 1, Q.VALOR, 0)",
     "SE(VERDADEIRO, Q.GRUPO, '')"},
  };
  // Each detail line stands between its own "-" and "." lines. Group A prints X and Y and closes
  // with 15,00 for both totals. In B the two Z rows merge into 7 + 3 = 10,00; SUB starts over and
  // shows 10,00, while ACUM goes on to 25,00.
  const QStringList esperado = {
    "GRUPO", "A", "-", "X       10,00", ".", "-", "Y        5,00", ".", "SUB  15,00 ACUM  15,00",
    "GRUPO", "B", "-", "Z       10,00", ".", "SUB  10,00 ACUM  25,00",
  };
  int cod = 0;
  for (const Caso& c : casos) {
    layout(++cod);
    banda(cod, 10, 0, 1000, 1);
    campos(cod, 10, {{c.abrev, c.grupo, "V", "T", "", 1, 1, 1, 5, ""}});
    agrup(cod, 10, 1, c.quebra);
    banda(cod, 11, 10, 0, 1);
    campos(cod, 11, {{"*TEXTO", "GRUPO", "", "T", "", 1, 1, 1, 10, ""}});
    banda(cod, 12, 10, 4, 1);
    campos(cod, 12, {{c.abrev, c.nome, "V", "T", "", 1, 1, 1, 5, ""}, {c.abrev, c.valor, "S", "N", "0.00", 1, 6, 1, 8, "D"}});
    banda(cod, 13, 10, 1, 1);
    // The same value is printed twice with different operations: S is the total of the group just
    // ended, A the total since the start of the report.
    campos(cod, 13, {{"*TEXTO", "SUB", "", "T", "", 1, 1, 1, 3, ""},
                     {c.abrev, c.valor, "S", "N", "0.00", 1, 5, 1, 6, "D"},
                     {"*TEXTO", "ACUM", "", "T", "", 1, 12, 1, 4, ""},
                     {c.abrev, c.valor, "A", "N", "0.00", 1, 17, 1, 6, "D"}});
    banda(cod, 14, 12, 0, 1);
    campos(cod, 14, {{"*TEXTO", "-", "", "T", "", 1, 1, 1, 1, ""}});
    banda(cod, 15, 12, 1, 1);
    campos(cod, 15, {{"*TEXTO", ".", "", "T", "", 1, 1, 1, 1, ""}});
    EXPECT_EQ(semBrancosFinais(imprime(cod, 60)), esperado) << c.nome;
  }
}

TEST_F(ImpressaoBandas, BordasCabecalhoSumarioPaginasMargensDataNulaEQuebraDeTexto)
{
  // The border lines are as wide as the layout, so 20 columns give 20 characters.
  layout(1, 66, 20);
  // Report header: "=" above, "-" below, two work lines; a text wrapped onto
  // both, the rest dropped; fields below line 1 or past the height print nothing.
  banda(1, 20, 0, 0, 2, 1, 0);
  campos(1, 20, {{"*TEXTO", "UM DOIS TRES QUATRO", "", "T", "", 1, 1, 2, 10, ""},
                 {"*TEXTO", "FORA", "", "T", "", 3, 1, 1, 4, ""},
                 {"*TEXTO", "ZERO", "", "T", "", 0, 1, 1, 4, ""}});
  banda(1, 30, 0, 1, 1);
  // Smallest name, largest name and row count over the whole report, which print as "X   Z   4".
  campos(1, 30, {{"Q", "NOME", "N", "T", "", 1, 1, 1, 3, ""},
                 {"Q", "NOME", "X", "T", "", 1, 5, 1, 3, ""},
                 {"Q", "ID", "C", "N", "", 1, 9, 1, 3, ""}});
  banda(1, 40, 0, 1000, 1);
  campos(1, 40, {{"Q", "DATA", "", "D", "dd/mm/yyyy", 1, 1, 1, 10, ""}, {"Q", "NOME", "", "T", "", 1, 12, 1, 3, ""}});
  banda(1, 41, 40, 2, 1);
  campos(1, 41, {{"*FORMULA", "PAGINA", "", "T", "", 1, 1, 1, 3, ""}});
  banda(1, 42, 40, 3, 1);
  campos(1, 42, {{"*TEXTO", "RODAPE", "", "T", "", 1, 1, 1, 6, ""}});
  // The page body is asked to hold 5 lines, with one margin line above and one below. The second
  // page has room for three details between its page header and footer, so the fourth row moves to
  // the third page, followed by the summary. The row without a date prints the zero day,
  // 30/12/1899.
  const QStringList esperado = {
    "", "1", QString(20, '='), "UM DOIS", "TRES", QString(20, '-'), "RODAPE", "",
    // The page header shows the counter of the last advance; printed, it was reset.
    "", "", "05/01/2024 X", "30/12/1899 Y", "10/02/2024 Z", "RODAPE", "",
    "", "3", "10/02/2024 Z", "X   Z   4", "",
    // The last footer read no row since it printed: its text is gone too.
    "", "",
  };
  EXPECT_EQ(imprime(1, 5, 1, 1), esperado);
}

TEST_F(ImpressaoBandas, PaginaDeSessentaLinhasEntreMargensQuandoOComprimentoEZero)
{
  executar("create table BT_NUM (N integer)");
  TConsulta bloco(conexao());
  // Parameter checking is switched off because the block uses ":i" for its own variable, which
  // would otherwise be taken for a query parameter.
  bloco.setParamCheck(false);
  bloco.setSQL("execute block as declare i integer = 1; begin while (i <= 130) do begin insert into BT_NUM values (:i); "
               "i = i + 1; end end");
  bloco.ExecSQL();
  // The column is renamed to ID, so the fields can refer to Q.ID as in the other tests.
  linha("update GRel_Query set Query = 'select N as ID from BT_NUM order by N' where CodQuery = 1");
  layout(1, 66, 10);
  banda(1, 1, 0, 1000, 1);
  campos(1, 1, {{"Q", "ID", "", "T", "", 1, 1, 1, 5, ""}});
  banda(1, 2, 1, 2, 1);
  campos(1, 2, {{"*TEXTO", "CAB", "", "T", "", 1, 1, 1, 3, ""}});
  banda(1, 3, 1, 3, 1);
  campos(1, 3, {{"*TEXTO", "ROD", "", "T", "", 1, 1, 1, 3, ""}});
  const QStringList l = imprime(1, 0, 3, 3);
  EXPECT_EQ(qtLinhasUsadas, 60);
  // A body of 60 lines less the header and footer leaves 58 for rows, and 130 rows make 58 + 58 +
  // 14, hence three pages. Each takes 3 + 60 + 3 = 66 lines.
  ASSERT_EQ(l.size(), 3 * 66);
  int n = 0;
  for (int p = 0; p < 3; ++p) {
    const QStringList pagina = l.mid(p * 66, 66);
    EXPECT_EQ(pagina.mid(0, 3), QStringList({"", "", ""}));
    EXPECT_EQ(pagina[3], "CAB");
    EXPECT_EQ(pagina[62], "ROD") << p;
    EXPECT_EQ(pagina.mid(63), QStringList({"", "", ""}));
    for (int i = 4; i < 62; ++i)
      if (!pagina[i].isEmpty()) EXPECT_EQ(pagina[i], QString::number(++n));
  }
  EXPECT_EQ(n, 130);
}

TEST_F(ImpressaoBandas, DuasBandasDeDetalheImprimemOsDadosDuasVezesASegundaEmPaginaNova)
{
  layout(1);
  banda(1, 1, 0, 1000, 1);
  campos(1, 1, {{"*TEXTO", "D1", "", "T", "", 1, 1, 1, 2, ""}, {"Q", "ID", "", "T", "", 1, 4, 1, 2, ""}});
  banda(1, 2, 0, 1001, 1);
  campos(1, 2, {{"*TEXTO", "D2", "", "T", "", 1, 1, 1, 2, ""}, {"Q", "ID", "", "T", "", 1, 4, 1, 2, ""}});
  // A top band of another kind never prints.
  banda(1, 3, 0, 2000, 1);
  campos(1, 3, {{"*TEXTO", "NUNCA", "", "T", "", 1, 1, 1, 5, ""}});
  // Each detail band reads the four rows from the first one again. Four lines and six blanks fill
  // the page of 10, so the second band starts on a page of its own.
  QStringList esperado = {"D1 1", "D1 2", "D1 3", "D1 4"};
  for (int i = 0; i < 6; ++i) esperado << "";
  esperado << QStringList{"D2 1", "D2 2", "D2 3", "D2 4"};
  for (int i = 0; i < 6; ++i) esperado << "";
  EXPECT_EQ(imprime(1, 10), esperado);
}

TEST_F(ImpressaoBandas, LayoutQueNaoCabeNaPaginaOuSemLinhasTermina)
{
  struct Caso {
    int qtLinhas;
    int alturaDetalhe;
    int alturaRodape;
    int linhas;
  };
  // Each band takes at most one page break; blank filling stops at the limit.
  const QList<Caso> casos = {{3, 5, 0, 10}, {1, 1, 3, 11}, {0, 1, 0, 2}};
  int cod = 0;
  for (const Caso& c : casos) {
    layout(++cod, 0, 10);
    banda(cod, 1, 0, 1000, c.alturaDetalhe);
    campos(cod, 1, {{"Q", "GRUPO", "V", "T", "", 1, 1, 1, 5, ""}});
    if (c.alturaRodape) banda(cod, 2, 1, 3, c.alturaRodape);
    EXPECT_EQ(imprime(cod, c.qtLinhas).size(), c.linhas) << cod;
  }
}

TEST_F(ImpressaoBandas, SemDadosAvisaENadaImprime)
{
  linha("delete from BT_ITENS");
  layout(1);
  banda(1, 1, 0, 1000, 1);
  campos(1, 1, {{"Q", "ID", "", "T", "", 1, 1, 1, 5, ""}});
  // Starts as true, so the false expected below can only come from the print itself.
  bool impresso = true;
  EXPECT_TRUE(imprime(1, 60, 0, 0, &impresso).isEmpty());
  EXPECT_FALSE(impresso);
  EXPECT_EQ(roteiro->ultimoTexto(), "Não existem dados para impressão!");
}

TEST_F(ImpressaoBandas, CicloDeBandasEExpressaoInvalidaSaoErrosDaExecucao)
{
  // A report header coded 0 would be its own level header without end.
  layout(1);
  banda(1, 0, 0, 0, 1);
  banda(1, 1, 0, 1000, 1);
  // Building or printing such a tree has to end in an error of the program's own type instead of
  // descending forever.
  EXPECT_THROW(imprime(1, 60), EErro);
  layout(2);
  banda(2, 1, 0, 1000, 1);
  campos(2, 1, {{"Q", "NAOEXISTE", "", "T", "", 1, 1, 1, 5, ""}});
  // Caught by hand because the text matters here: it must name the unknown field together with its
  // query abbreviation. Reaching the line after the call counts as a failure.
  try {
    imprime(2, 60);
    ADD_FAILURE() << "sem erro";
  } catch (const EErro& e) {
    EXPECT_TRUE(e.mensagem().contains("Identificador desconhecido Q.NAOEXISTE")) << e.mensagem().toStdString();
  }
}

TEST(QuebraLinhas, PalavrasAspasEQuebrasDeLinha)
{
  struct Caso {
    const char* texto;
    int largura;
    QStringList esperado;
  };
  // "TRES QUATRO" has 11 characters and so breaks at a width of 10. A word longer than the width
  // stays whole, a hyphen ends a piece and remains on it, and quoted text is not split at its
  // spaces even when it is too wide. CR LF counts as one break and CR alone as another. An empty
  // text gives one empty line, not an empty list.
  const QList<Caso> casos = {
    {"UM DOIS TRES QUATRO", 10, {"UM DOIS", "TRES", "QUATRO"}},
    {"ABCDEFGHIJ KL", 4, {"ABCDEFGHIJ", "KL"}},
    {"AB-CD-EF", 3, {"AB-", "CD-", "EF"}},
    {"'A B C D' E", 3, {"'A B C D'", "E"}},
    {"L1\r\nL2 L2\rL3", 10, {"L1", "L2 L2", "L3"}},
    {"", 5, {""}},
  };
  for (const Caso& c : casos) EXPECT_EQ(FQuebraLinhas(QString::fromUtf8(c.texto), c.largura), c.esperado) << c.texto;
}

} // namespace
