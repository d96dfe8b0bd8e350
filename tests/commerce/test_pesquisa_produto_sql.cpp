// The statement of the product search dialog: its text for each search mode,
// order, stock filter and stock-block case, then what it finds on a real
// database (codes beginning with "P", rounded stock, old references, the
// words of mode 7, the company variant of mode 3, the application filter)
// and the plan of the typed-prefix modes.
#include "UProdutosTeste.h"
#include "commerce/pesquisa/USqlPesquisaProduto.h"
#include "core/bd/UConsulta.h"
#include <gtest/gtest.h>

namespace testes_sql_pesquisa_prod {
using namespace pesquisaprod;

namespace {

// Stands in for the columns of the product table, so the text tests need no database. A configured
// name missing from this list and unknown to the builder is left out of the statement.
// PesquisaProdutoBanco replaces it with the real columns.
const QStringList kColunasPesqProd = {"CODPROD", "ATIVO", "REFERENCIA", "DESCRICAO", "DESCRICAO2", "TIPOPROD", "PRECO",
                              "PRECOCUSTO", "ESTMINIMO", "OBSERVACAO"};

// The common starting point: search by name, first order, no stock filter and, with blank campos,
// the default columns. Fields not set here keep the defaults of TEntrada; an untouched aplicacao
// adds no filter, whereas an explicit blank one does. The fixed date keeps the tests independent
// of the clock.
TEntrada entradaPesqProd(const QString& campos = {})
{
  TEntrada e;
  e.campos = campos;
  e.decimais = 2;
  e.colunasProduto = kColunasPesqProd;
  e.codEmpresa = "01";
  e.dataSistema = QDate(2024, 6, 15);
  return e;
}

// Cuts from the first " WHERE " up to the blank before " ORDER BY ", keeping the leading blank. It
// suits statements with the default columns; a subquery in the column list has its own WHERE and
// would start the cut too early.
QString trechoWherePesqProd(const QString& sql)
{
  const int i = sql.indexOf(" WHERE ");
  const int f = sql.indexOf(" ORDER BY ");
  return sql.mid(i, f - i);
}

} // namespace

TEST(SqlPesquisaProduto, TextoBase)
{
  const TSqlPesquisa s = FSqlPesquisaProd(entradaPesqProd());
  // The whole text is compared, double blanks included, so any change in spacing or join order
  // shows up here first. The other tests look only at fragments.
  EXPECT_EQ(s.sql,
            "Select IIF(CAST(:PDATASISTEMA AS DATE) BETWEEN Produto.DataIniPromo AND Produto.DataFimPromo, '1', ' ') PR, "
            "Produto.CodProd, Produto.Descricao, Produto.Descricao2, Produto.UnidadeSaida, Produto.Referencia, "
            "Produto.Preco, CLASFISC.CODIGONCM AS NCM, PRODUTO.ATIVO, PRODUTO.PRODBLOQUEADO From Produto "
            "LEFT JOIN CLASFISC  ON  (CLASFISC.CODCLASFIS = PRODUTO.CODCLASFIS)  WHERE (PRODUTO.CODPROD NOT LIKE 'P%') "
            "AND (PRODUTO.ATIVO = 'S') AND (PRODUTO.DESCRICAO STARTING WITH :PDESCRICAO) "
            "ORDER BY PRODUTO.CODPROD,PRODUTO.DESCRICAO");
  // The count is asserted before the list is indexed. The date comes first because its placeholder
  // stands in the column list, ahead of the condition.
  ASSERT_EQ(s.parametros.size(), 2);
  EXPECT_EQ(s.parametros[0].first, "PDATASISTEMA");
  EXPECT_EQ(s.parametros[1].first, "PDESCRICAO");
}

TEST(SqlPesquisaProduto, CondicaoEParametroDeCadaModo)
{
  const QString ncmEmDiante = " WHERE (PRODUTO.CODPROD NOT LIKE 'P%') AND (PRODUTO.ATIVO = 'S') AND ";
  // The old-reference lookup uses the same placeholder twice, so one named value serves both. The
  // condition finds products whose reference starts with the text, or whose current reference
  // replaced exactly that old one.
  const QString semCodBarra = "((PRODUTO.REFERENCIA STARTING WITH :PREFERENCIA) OR (PRODUTO.REFERENCIA = (SELECT FIRST 1 "
                              "RELACIONAREFANT.REFERENCIAATUAL FROM RELACIONAREFANT WHERE "
                              "RELACIONAREFANT.REFERENCIAANTIGA = :PREFERENCIA)))";
  // A null condicao stands for semCodBarra. A % or _ in the typed text changes STARTING WITH into
  // LIKE, and Contendo also searches the second description for the company name used here. The
  // text is normalised before binding: the long reference loses its blanks and is cut to
  // REF-123456789012345, "paraf 10" becomes PARAF%10, and the code 7318150012 is cut to 73181500.
  const struct {
    int modo;
    const char* texto;
    const char* razao;
    const char* condicao;
    const char* parametro;
    const char* valor;
  } casos[] = {
    {Nome, "parafuso", "", "(PRODUTO.DESCRICAO STARTING WITH :PDESCRICAO)", "PDESCRICAO", "PARAFUSO"},
    {Nome, "para%so", "", "(PRODUTO.DESCRICAO LIKE CAST(:PDESCRICAO AS VARCHAR(60)) || '%')", "PDESCRICAO", "PARA%SO"},
    {Referencia, " ref-1234567890123456789 ", "", nullptr, "PREFERENCIA", "REF-123456789012345"},
    {RefFabricante, "fab_1", "", "(PRODUTO.REFFABRICANTE LIKE CAST(:PDESCRICAO AS VARCHAR(20)) || '%')", "PDESCRICAO",
     "FAB_1"},
    {RefFabricante, "fab1 ", "", "(PRODUTO.REFFABRICANTE STARTING WITH :PDESCRICAO)", "PDESCRICAO", "FAB1"},
    {Contendo, "fuso", "", "(PRODUTO.DESCRICAO LIKE '%' || CAST(:PDESCRICAO AS VARCHAR(60)) || '%')", "PDESCRICAO", "FUSO"},
    {Contendo, "fuso", "ESTOFARIA BOREAL FINA",
     "( (PRODUTO.DESCRICAO LIKE '%' || CAST(:PDESCRICAO AS VARCHAR(60)) || '%') Or (PRODUTO.DESCRICAO2 LIKE '%' || "
     "CAST(:PDESCRICAO AS VARCHAR(60)) || '%') )",
     "PDESCRICAO", "FUSO"},
    {RefFornecedor, "abc", "", "(Upper(RELPRFO.CODPRODFORNEC) LIKE Upper(CAST(:PDESCRICAO AS VARCHAR(20)) || '%'))",
     "PDESCRICAO", "ABC"},
    {Descricao2, "m10", "", "(PRODUTO.DESCRICAO2 STARTING WITH :PDESCRICAO)", "PDESCRICAO", "M10"},
    {Descricao3, "x", "", "(PRODUTO.DESCRICAO3 STARTING WITH :PDESCRICAO)", "PDESCRICAO", "X"},
    {TodasDescricoes, "paraf 10", "",
     "(COALESCE(PRODUTO.DESCRICAO, ' ') || COALESCE(PRODUTO.DESCRICAO2, ' ') || COALESCE(PRODUTO.DESCRICAO3, ' ') LIKE "
     "'%' || CAST(:PDESCRICAO AS VARCHAR(60)) || '%')",
     "PDESCRICAO", "PARAF%10"},
    {Ncm, "7318150012", "", "(CLASFISC.CODIGONCM STARTING WITH :PDESCRICAO)", "PDESCRICAO", "73181500"},
  };
  for (const auto& c : casos) {
    TEntrada e = entradaPesqProd();
    e.modo = c.modo;
    e.texto = c.texto;
    e.razaoSocial = c.razao;
    const TSqlPesquisa s = FSqlPesquisaProd(e);
    const QString condicao = c.condicao ? QString::fromUtf8(c.condicao) : semCodBarra;
    EXPECT_EQ(trechoWherePesqProd(s.sql), ncmEmDiante + condicao) << c.modo << " " << c.texto;
    // The search value is the last parameter; the date for the promotion column precedes it.
    EXPECT_EQ(s.parametros.last().first, c.parametro) << c.modo;
    EXPECT_EQ(s.parametros.last().second.toString(), c.valor) << c.modo << " " << c.texto;
    // Only this mode joins RELPRFO, where a product may have a row per supplier. The distinct
    // keeps such a product from being listed repeatedly.
    EXPECT_EQ(s.sql.startsWith("Select distinct "), c.modo == RefFornecedor);
    EXPECT_EQ(s.sql.contains("LEFT JOIN RELPRFO ON (RELPRFO.CODPROD  = PRODUTO.CODPROD)"), c.modo == RefFornecedor);
  }
  // After a bar-code lookup, "&Referência" looks for the product found.
  TEntrada e = entradaPesqProd();
  e.modo = Referencia;
  // With a product already found, its code is bound and the reference condition disappears
  // altogether, whatever the text.
  e.temProdutoCodBarra = true;
  e.codProdCodBarra = "000123";
  const TSqlPesquisa s = FSqlPesquisaProd(e);
  EXPECT_EQ(trechoWherePesqProd(s.sql), ncmEmDiante + "(Produto.CodProd = :PCodProd)");
  EXPECT_EQ(s.parametros.last().second.toString(), "000123");
}

TEST(SqlPesquisaProduto, OrdensEFiltrosDeEstoque)
{
  // The position in this array is the order number. The text is checked with endsWith, so nothing
  // may follow it, and the blank at the end of order 4 counts.
  const char* ordens[] = {
    " ORDER BY PRODUTO.CODPROD,PRODUTO.DESCRICAO",
    " ORDER BY PRODUTO.DESCRICAO, PRODUTO.DESCRICAO2, PRODUTO.DESCRICAO3",
    " ORDER BY PRODUTO.DESCRICAO2, PRODUTO.DESCRICAO",
    " ORDER BY PRODUTO.DESCRICAO3, PRODUTO.DESCRICAO",
    " ORDER BY PRODUTO.REFERENCIA ",
    " ORDER BY PRODUTO.REFFABRICANTE,PRODUTO.DESCRICAO",
    " ORDER BY NCM,PRODUTO.DESCRICAO",
    " ORDER BY PRODUTO.DESCRICAO,PRODUTO.DESCRICAO2, PRODUTO.DESCRICAO3,PRODUTO.CAMPOLIVRE1,PRODUTO.EMBALAGEM",
  };
  for (int o = 0; o < 8; ++o) {
    TEntrada e = entradaPesqProd();
    e.ordem = o;
    EXPECT_TRUE(FSqlPesquisaProd(e).sql.endsWith(QString::fromUtf8(ordens[o]))) << o;
  }
  // The number of decimals shapes both the rounding and the zero it is compared with: 2 gives
  // 0.00, 3 gives 0.000, and 0 gives "0." with the point kept.
  const struct {
    int filtro, decimais;
    const char* texto;
  } filtros[] = {{1, 2, " AND ROUND(COMPPROD.ESTOQUE, 2) > 0.00"},  {2, 2, " AND ROUND(COMPPROD.ESTOQUE, 2) < 0.00"},
                 {3, 3, " AND ROUND(COMPPROD.ESTOQUE, 3) <= 0.000"}, {4, 2, " AND ROUND(COMPPROD.ESTOQUE, 2) <> 0.00"},
                 {1, 0, " AND ROUND(COMPPROD.ESTOQUE, 0) > 0."}};
  for (const auto& f : filtros) {
    TEntrada e = entradaPesqProd();
    e.filtroEstoque = f.filtro;
    e.decimais = f.decimais;
    const QString sql = FSqlPesquisaProd(e).sql;
    // Adding " ORDER BY" to the expected text proves that the filter is the last condition, not
    // just present somewhere.
    EXPECT_TRUE(sql.contains(QString::fromUtf8(f.texto) + " ORDER BY")) << sql.toStdString();
    EXPECT_TRUE(sql.contains("LEFT JOIN COMPPROD ON  (PRODUTO.CODPROD     = COMPPROD.CODPROD)  AND "
                             "(COMPPROD.CODEMPRESA = :PCODEMPRESA) "))
      << "a stock filter joins the branch's stock row";
  }
  EXPECT_FALSE(FSqlPesquisaProd(entradaPesqProd()).sql.contains("COMPPROD")) << "\"Todos\" needs no stock row";
}

TEST(SqlPesquisaProduto, BlocoDeEstoque)
{
  // The fragments share one correlated sum over COMPPROD. Without a further condition it adds up
  // all branches for the product and grade; with the CODEMPRESA comparison it stays within one
  // branch.
  const QString somaGrade = "FROM COMPPROD CPPD WHERE CPPD.CODPROD = COMPPROD.CODPROD AND CPPD.CODGRADE = COMPPROD.CODGRADE";
  const QString dispTodas = "(SELECT SUM(CPPD.ESTOQUE) - SUM(CPPD.QUANTBLOQUEADA) " + somaGrade + ") AS DISPONIVEL";
  const QString dispFilial = "(COMPPROD.ESTOQUE - COMPPROD.QUANTBLOQUEADA) AS DISPONIVEL";
  const QString estTodas = "(SELECT SUM(CPPD.ESTOQUE) " + somaGrade + ") AS ESTOQUE";
  const QString estFilial = "(SELECT SUM(CPPD.ESTOQUE) " + somaGrade + " AND CPPD.CODEMPRESA = COMPPROD.CODEMPRESA) AS ESTOQUE";
  // This sum is correlated with PRODUTO and takes the branch from the parameter, so it needs no
  // joined COMPPROD row and adds up all grades of the product.
  const QString estProduto = "(SELECT SUM(CPPD.ESTOQUE) FROM COMPPROD CPPD WHERE CPPD.CODPROD = PRODUTO.CODPROD AND "
                             "CPPD.CODEMPRESA = :PCODEMPRESA) AS ESTOQUE";
  // com lists the fragments that must appear and sem those that must not. For DISPONIVEL alone,
  // the stock total stays out; asking for EMP or GRADE brings in the blocked and available
  // quantities as well. The last case asks for no stock column and must not mention COMPPROD at
  // all.
  const struct {
    const char* campos;
    bool todas;
    QStringList com, sem;
  } casos[] = {
    {"DESCRICAO#DISPONIVEL#", true, {dispTodas}, {estTodas, "AS QUANTBLOQUEADA"}},
    {"DESCRICAO#ESTOQUE#EMP#", true, {"(SELECT SUM(CPPD.QUANTBLOQUEADA) " + somaGrade + ") AS QUANTBLOQUEADA", dispTodas, estTodas}, {}},
    {"DESCRICAO#DISPONIVEL#", false, {dispFilial}, {"AS ESTOQUE"}},
    {"DESCRICAO#ESTOQUE#GRADE#", false, {"COMPPROD.QUANTBLOQUEADA", dispFilial, estFilial}, {}},
    {"DESCRICAO#ESTOQUE#", true, {estTodas}, {"COMPPROD.CODEMPRESA EMP", "DISPONIVEL"}},
    {"DESCRICAO#ESTOQUE#", false, {estProduto}, {"COMPPROD.CODEMPRESA EMP", "DISPONIVEL"}},
    {"DESCRICAO#", true, {}, {"CPPD", "COMPPROD"}},
  };
  for (const auto& c : casos) {
    TEntrada e = entradaPesqProd(c.campos);
    e.estoqueTotalFiliais = c.todas;
    const QString sql = FSqlPesquisaProd(e).sql;
    // Any of these three names brings in the fixed block of COMPPROD columns, whether or not the
    // branches are totalled. The plain substring test is enough for the short lists used here.
    const bool filial = QString(c.campos).contains("EMP") || QString(c.campos).contains("GRADE") ||
                        QString(c.campos).contains("DISPONIVEL");
    EXPECT_EQ(sql.contains("COMPPROD.CODEMPRESA EMP, COMPPROD.PRECOMEDIO, COMPPROD.CODGRADE, COMPPROD.ESTMAXIMO, "
                           "COMPPROD.ESTMINIMO, COMPPROD.PRECOCUSTO, (SELECT IIF(SUM("),
              filial)
      << c.campos;
    for (const QString& t : c.com) EXPECT_TRUE(sql.contains(t)) << c.campos << " " << t.toStdString();
    for (const QString& t : c.sem) EXPECT_FALSE(sql.contains(t)) << c.campos << " " << t.toStdString();
  }
}

TEST(SqlPesquisaProduto, ColunasConfiguradasJuncoesEValoresLigados)
{
  // Mixes product columns, names served by joined tables and one that matches nothing. PRECO is
  // not in the list, yet it is expected just before PRECOCUSTO.
  TEntrada e = entradaPesqProd("CODPROD#DESCRICAO#TIPOPROD#PRECOCUSTO#ESTMINIMO#NAOEXISTE;DROP#GRUPO#FABRICANTE#DESCGRADE#"
                       "REFFORNEC#CSOSN#DESCRICAOFAMILIA#");
  e.somenteFilialAtiva = true;
  // Together with the branch and application settings this adds the three conditions checked at
  // the end of the list below. The mode number is not what gets bound: PPREFIXODONO receives 1.
  e.modoProprietario = 3;
  e.aplicacao = "000012";
  const TSqlPesquisa s = FSqlPesquisaProd(e);
  EXPECT_TRUE(s.sql.startsWith("Select Produto.CODPROD, Produto.DESCRICAO, "
                               "IIF(Produto.Tipoprod = 'R', 'T', Produto.Tipoprod) Tipoprod, Produto.PRECO, "
                               "IIF(COALESCE(Produto.PRECOCUSTO, 0) = 0, COMPPROD.PRECOCUSTO, Produto.PRECOCUSTO) PRECOCUSTO, "
                               "IIF(CAST(:PDATASISTEMA"))
    << s.sql.toStdString();
  EXPECT_FALSE(s.sql.contains("NAOEXISTE")) << "a name that is no column stays out";
  // ESTMINIMO is in kColunasPesqProd and is configured, yet it must not be read from the product
  // row.
  EXPECT_FALSE(s.sql.contains("Produto.ESTMINIMO"));
  for (const char* t : {"GRUPROD.DESCRICAO GRUPO", "CADFABR.DESCRICAO FABRICANTE", "GRADE.DESCRICAO DESCGRADE",
                        "FORNECE.NOME REFFORNEC", "CSOSN_PROD.CODCSOSN AS CSOSN", "FAMILIA.DESCRICAO AS DESCRICAOFAMILIA",
                        " LEFT JOIN GRADE ON  (COMPPROD.CODGRADE = GRADE.CODGRADE) ",
                        "LEFT JOIN GRUPROD  ON  (PRODUTO.CODGRUPO = GRUPROD.CODGRUPO) ",
                        " LEFT JOIN CSOSN_PROD  ON (CSOSN_PROD.CODPROD = PRODUTO.CODPROD)  AND CSOSN_PROD.PADRAO = 1 LEFT",
                        "LEFT JOIN CADFABR  ON  (PRODUTO.CODFABRIC = CADFABR.CODFABRIC) ",
                        "LEFT JOIN FORNECE  ON  (PRODUTO.PRINCIPALFORNEC = FORNECE.CODFORNEC) ",
                        "LEFT JOIN FAMILIA  ON  (FAMILIA.CODIGO = PRODUTO.CODFAMILIA) ",
                        " AND (PRODUTO.CODPROD STARTING WITH :PPREFIXODONO) AND (SUBSTR(PRODUTO.CODPROD,1,2) = :PCODEMPRESA)"
                        " AND (PRODUTO.CODPROD IN (Select PRODAPLIC.CODPROD From PRODAPLIC Where PRODAPLIC.CODAPLIC = "
                        ":PCODAPLIC))"})
    EXPECT_TRUE(s.sql.contains(QString::fromUtf8(t))) << t;
  EXPECT_FALSE(s.sql.contains("'01'")) << "the branch code is bound, never written in";
  // Values are looked up by parameter name, so this part does not depend on the order in which the
  // builder appends them.
  QHash<QString, QString> valores;
  for (const auto& p : s.parametros) valores.insert(p.first, p.second.toString());
  EXPECT_EQ(valores.value("PPREFIXODONO"), "1");
  EXPECT_EQ(valores.value("PCODEMPRESA"), "01");
  EXPECT_EQ(valores.value("PCODAPLIC"), "000012");

  // Only "000000" is every application; a blank box filters on a blank code.
  for (const char* aplicacao : {"", "000000"}) {
    TEntrada t = entradaPesqProd();
    t.aplicacao = aplicacao;
    const TSqlPesquisa sa = FSqlPesquisaProd(t);
    // The first character decides what is expected: a blank string starts with its terminator, so
    // the filter must be there, while "000000" starts with 0, so it must not.
    EXPECT_EQ(sa.sql.contains("PRODAPLIC"), *aplicacao != '0') << aplicacao;
  }
  // Similars: one placeholder per code.
  TEntrada sim = entradaPesqProd();
  // The list of similars takes the place of the text condition, so no PDESCRICAO remains. Two
  // codes give :PSIMILAR0 and :PSIMILAR1.
  sim.similar = true;
  sim.similares = {"000002", "000003"};
  const TSqlPesquisa ss = FSqlPesquisaProd(sim);
  EXPECT_TRUE(ss.sql.contains(" AND (PRODUTO.CODPROD IN (:PSIMILAR0, :PSIMILAR1)) ORDER BY"));
  EXPECT_FALSE(ss.sql.contains("PDESCRICAO"));
  // Supplier reference mode: REFFORNEC names the supplier of the reference.
  TEntrada ref = entradaPesqProd("REFFORNEC#");
  // In this mode the supplier comes from the RELPRFO row that matched, not from the product's main
  // supplier. It needs its own alias, and the usual FORNECE join must be absent.
  ref.modo = RefFornecedor;
  const QString r = FSqlPesquisaProd(ref).sql;
  EXPECT_TRUE(r.contains("FORNECREF.NOME REFFORNEC"));
  EXPECT_TRUE(r.contains(" LEFT JOIN FORNECE FORNECREF ON (RELPRFO.CODFORNEC = FORNECREF.CODFORNEC)"));
  EXPECT_FALSE(r.contains("LEFT JOIN FORNECE  ON"));
}

TEST(SqlPesquisaProduto, PrecoPorFilialLocalizacaoEObservacao)
{
  // Names are matched whole and without regard to case. PrecoCusto, LucroSubstrib and
  // PRECO_ANTERIOR merely begin like price columns and stay with Produto, while precopromo in
  // lower case is moved.
  EXPECT_EQ(FTrocaPrecoPorFilial("Produto.Preco, Produto.PRECO2, Produto.PrecoCusto, Produto.LucroSubstrib, "
                                 "Produto.Lucro, Produto.DataIniPromo, produto.precopromo, Produto.PRECO_ANTERIOR"),
            "PrecoFilial.Preco, PrecoFilial.PRECO2, Produto.PrecoCusto, Produto.LucroSubstrib, PrecoFilial.Lucro, "
            "PrecoFilial.DataIniPromo, PrecoFilial.precopromo, Produto.PRECO_ANTERIOR");
  TEntrada e = entradaPesqProd();
  e.precoPorFilial = true;
  const QString sql = FSqlPesquisaProd(e).sql;
  EXPECT_TRUE(sql.contains("BETWEEN PrecoFilial.DataIniPromo AND PrecoFilial.DataFimPromo"));
  EXPECT_TRUE(sql.contains("LEFT JOIN PRECOFILIAL ON  (PRODUTO.CODPROD     = PRECOFILIAL.CODPROD) AND "
                           "(PRECOFILIAL.CODEMPRESA = :PCODEMPRESA) "));

  // The function answers with the corrected list, or with an empty string when there is nothing to
  // change. Flag 1 wants LOCAL and 0 wants LOCALIZACAO, but a name in first place is left alone. A
  // corrected list comes back in upper case and ends with #.
  const struct {
    const char* campos;
    int contEstoqueLocal;
    const char* esperado;
  } casos[] = {{"CODPROD#LOCALIZACAO#", 1, "CODPROD#LOCAL#"},
               {"codprod#local", 0, "CODPROD#LOCALIZACAO#"},
               {"LOCALIZACAO#CODPROD#", 1, ""},
               {"LOCAL#CODPROD#", 0, ""},
               {"CODPROD#LOCAL#", 1, ""}};
  for (const auto& c : casos) EXPECT_EQ(FAcertaLocalizacao(c.campos, c.contEstoqueLocal), c.esperado) << c.campos;

  // Leading blanks and line breaks go, one blank separates the two lines, and two blanks stay at
  // the end. The comparison is exact, so those final blanks are part of the result.
  EXPECT_EQ(FObservacaoUmaLinha("  linha um \r\n  dois\n"), "linha um dois  ");
  // The two messages differ in more than the added sentence: 1 says "estas" and 0 says "essas".
  EXPECT_EQ(FMsgSemProdutos(1), "Não existem produtos cadastrados com estas iniciais.");
  EXPECT_EQ(FMsgSemProdutos(0),
            "Não existem produtos cadastrados com essas iniciais.\nO produto procurado pode estar desativado/bloqueado.");
}

namespace {

class PesquisaProdutoBanco : public TesteProdutos {
protected:
  void SetUp() override
  {
    TesteProdutos::SetUp();
    produto("000001", "DESCRICAO, DESCRICAO2, REFERENCIA, REFFABRICANTE", "'PARAFUSO', 'M10', 'R-NOVA', 'FAB-1'");
    produto("P00001", "DESCRICAO", "'PARAFUSO PROMOCIONAL'");
    produto("000002", "DESCRICAO, ATIVO", "'PARAFUSO INATIVO', 'N'");
    produto("000003", "DESCRICAO, DESCRICAO2", "'PORCA', 'ARRUELA BOREAL'");
    produto("000004", "DESCRICAO, DESCRICAO2", "'ARRUELA', 'M8'");
    executar("insert into COMPPROD (CODEMPRESA, CODPROD, CODGRADE, ESTOQUE) values ('01', '000001', '0000', 0.006)");
    executar("insert into COMPPROD (CODEMPRESA, CODPROD, CODGRADE, ESTOQUE) values ('01', '000003', '0000', 0.004)");
    executar("insert into COMPPROD (CODEMPRESA, CODPROD, CODGRADE, ESTOQUE) values ('01', 'P00001', '0000', 5)");
    executar("insert into RELACIONAREFANT (REFERENCIAATUAL, REFERENCIAANTIGA) values ('R-NOVA', 'R-VELHA')");
    executar("insert into APLICACOES (CODAPLIC, APLICACAO) values ('000001', 'MOTOR')");
    executar("insert into PRODAPLIC (CODPROD, CODAPLIC) values ('000003', '000001')");
  }
  // Takes the entry by value because it replaces the column list with that of the real table. The
  // statement and its values must be applied before Open. Codes are returned in query order and
  // duplicates are kept, so a join that multiplies rows makes a test fail.
  QStringList codigos(TEntrada e)
  {
    e.colunasProduto = FColunasProduto(conexao());
    TConsulta q(conexao());
    PAplicaSqlPesquisa(FSqlPesquisaProd(e), &q);
    q.Open();
    QStringList r;
    for (; !q.Eof(); q.Next()) r << q.FieldByName("CODPROD").AsString().trimmed();
    return r;
  }
};

} // namespace

TEST_F(PesquisaProdutoBanco, OQueCadaPesquisaEncontra)
{
  // Some results need tracing. P_R matches both PAR and POR. PARAF 10 becomes PARAF%10 and is
  // found across the joined PARAFUSO and M10. With 0 decimals both stocks round to 0, so
  // "different from zero" finds nothing. Filter 3 accepts 0.004 as 0.00, but 000004 has no stock
  // row to compare and drops out.
  const struct {
    const char* legenda;
    int modo, filtro, decimais;
    const char* texto;
    const char* razao;
    const char* aplicacao;
    QStringList esperado;
  } casos[] = {
    {"vazio lista os ativos, nunca 'P'", Nome, 0, 2, "", "", "000000", {"000001", "000003", "000004"}},
    {"prefixo", Nome, 0, 2, "par", "", "000000", {"000001"}},
    {"curinga mantém o LIKE", Nome, 0, 2, "P_R", "", "000000", {"000001", "000003"}},
    {"0,01 fica, 0,00 sai", Nome, 1, 2, "", "", "000000", {"000001"}},
    {"DECIMAIS 0", Nome, 4, 0, "", "", "000000", {}},
    {"negativo e zerado; sem linha de estoque fica fora", Nome, 3, 2, "", "", "000000", {"000003"}},
    {"referência antiga", Referencia, 0, 2, "r-velha", "", "000000", {"000001"}},
    {"referência antiga e estoque", Referencia, 2, 2, "r-velha", "", "000000", {}},
    {"referência atual", Referencia, 0, 2, "R-N", "", "000000", {"000001"}},
    {"ref. fabricante", RefFabricante, 0, 2, "fab", "", "000000", {"000001"}},
    {"PARAF 10", TodasDescricoes, 0, 2, "PARAF 10", "", "000000", {"000001"}},
    {"contendo só a primeira", Contendo, 0, 2, "BOREAL", "OUTRA EMPRESA", "000000", {}},
    {"contendo a segunda", Contendo, 0, 2, "BOREAL", "ESTOFARIA BOREAL FINA", "000000", {"000003"}},
    {"descrição 2", Descricao2, 0, 2, "M", "", "000000", {"000001", "000004"}},
    {"aplicação", Nome, 0, 2, "", "", "000001", {"000003"}},
    {"aplicação em branco não é todas", Nome, 0, 2, "", "", "", {}},
  };
  for (const auto& c : casos) {
    TEntrada e = entradaPesqProd();
    e.modo = c.modo;
    e.filtroEstoque = c.filtro;
    e.decimais = c.decimais;
    e.texto = c.texto;
    e.razaoSocial = c.razao;
    e.aplicacao = c.aplicacao;
    EXPECT_EQ(codigos(e), c.esperado) << c.legenda;
  }
}

TEST_F(PesquisaProdutoBanco, TodasAsColunasEJuncoesFormamUmComandoValido)
{
  // Gives 000003 the only supplier reference used here, in lower case, while the search types XY;
  // the row is found because both sides are put in upper case.
  executar("insert into RELPRFO (CODPROD, CODFORNEC, PRINCIPAL, CODPRODFORNEC) values ('000003', '000001', 'S', 'xy-9')");
  // Runs both modes with all alternatives off and then on. The aim is that every configurable
  // column and join can stand in one statement that the database accepts, which comparing text
  // cannot show.
  for (int modo : {Nome, RefFornecedor})
    for (bool variante : {false, true}) {
      TEntrada e = entradaPesqProd("CODPROD#DESCRICAO#TIPOPROD#PRECOCUSTO#GRUPO#FABRICANTE#DESCGRADE#REFFORNEC#"
                                   "FORNECEDOR#CSOSN#DESCRICAOFAMILIA#SUB_GRUPO#LOCALIZACAO#LOCAL#ESTOQUE#DISPONIVEL#"
                                   "QUANTIDADECOMPRADA#OBSERVACAO#DESCCLASFISCAL#CODCLASFIS#");
      e.modo = modo;
      e.texto = modo == Nome ? "" : "XY";
      e.precoPorFilial = variante;
      e.csosnPerfil = variante;
      e.estoqueTotalFiliais = variante;
      e.estoqueLocal = variante;
      e.localizaPorEmpresa = variante ? 1 : 0;
      e.filtroEstoque = variante ? 3 : 0;
      // Supplier mode finds only the product with a RELPRFO row. The variant also leaves just
      // 000003, because filter 3 needs a rounded stock of zero or less. The plain name search
      // lists the three active products.
      const QStringList esperado = modo == RefFornecedor || variante ? QStringList{"000003"}
                                                                     : QStringList{"000001", "000003", "000004"};
      EXPECT_EQ(codigos(e), esperado) << modo << " " << variante;
    }
}

TEST_F(PesquisaProdutoBanco, PlanoUsaOIndiceNosPrefixos)
{
  const struct {
    int modo;
    const char* indice;
  } casos[] = {{Nome, "PRODUTO1"}, {Referencia, "PRODUTO2"}, {RefFabricante, "PRODUTO3"}};
  for (const auto& c : casos) {
    TEntrada e = entradaPesqProd();
    e.modo = c.modo;
    // The text has no wildcard, so the conditions use STARTING WITH, which can use an index; LIKE
    // on a parameter cannot. No product needs to match, since only the plan is read and the query
    // is not run.
    e.texto = "AB";
    e.colunasProduto = FColunasProduto(conexao());
    const QString plano = conexao()->plano(FSqlPesquisaProd(e).sql);
    EXPECT_TRUE(plano.contains(QString::fromLatin1(c.indice))) << plano.toStdString();
  }
}

TEST_F(PesquisaProdutoBanco, SimilaresNosDoisSentidosESemRepeticao)
{
  // 000001 is first in two pairs and second in one, so a one-way lookup would miss either 000004
  // or the other two. 000002 is inactive in this fixture and is still expected, so the query does
  // not filter by ATIVO.
  executar("insert into CADSIMILAR (CODPROD, CODPROD2) values ('000001', '000003')");
  executar("insert into CADSIMILAR (CODPROD, CODPROD2) values ('000004', '000001')");
  executar("insert into CADSIMILAR (CODPROD, CODPROD2) values ('000001', '000002')");
  const auto similares = [&](const QString& cod) {
    TConsulta q(conexao());
    q.setSQL(FSqlSimilares());
    q.ParamByName("PCODPROD").setAsString(cod);
    q.Open();
    QStringList r;
    for (; !q.Eof(); q.Next()) r << q.Fields(0).AsString().trimmed();
    // Sorting makes the check independent of row order, but removes nothing, so a code returned
    // twice would still fail the comparison.
    r.sort();
    return r;
  };
  EXPECT_EQ(similares("000001"), QStringList({"000002", "000003", "000004"}));
  // 000003 is paired with 000001 directly and meets 000002 because both are second to 000001. Its
  // own code must not come back, and 000004 stays out because it is only a first product in its
  // pair.
  EXPECT_EQ(similares("000003"), QStringList({"000001", "000002"})) << "those sharing a first product";
  EXPECT_EQ(similares("000009"), QStringList());
}

} // namespace testes_sql_pesquisa_prod
