// Query groups on a small catalogue: links, parameter links, condition trees
// with group parameters, skipping of mandatory queries, key breaks and the
// aggregate operations of the computed fields.
#include "UBancoTeste.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "reporting/reporttool/UQueryGroup.h"
#include <gtest/gtest.h>

namespace {

class QueryGroup : public TesteComBanco {
protected:
  void SetUp() override
  {
    TesteComBanco::SetUp();
    executar("CREATE TABLE QG_CLI (CODIGO INTEGER, NOME VARCHAR(20), REGIAO VARCHAR(10))");
    executar("CREATE TABLE QG_VEN (CODCLI INTEGER, VALOR DOUBLE PRECISION, DATA DATE, PRODUTO VARCHAR(10))");
    query(1, "select CODIGO, NOME, REGIAO from QG_CLI order by CODIGO");
    query(2, "select CODCLI, VALOR, DATA, PRODUTO from QG_VEN");
    query(3, "select CODCLI, VALOR from QG_VEN where CODCLI = :PCOD");
    executar("insert into GRel_Query_Param (CodQuery, Parametro, Sequencia, TipoParam) values (3, 'PCOD', 1, 'N')");
  }

  void cli(int codigo, const char* nome, const char* regiao)
  {
    TConsulta q(conexao());
    q.setSQL("insert into QG_CLI (CODIGO, NOME, REGIAO) values (:C, :N, :R)");
    q.ParamByName("C").setAsInteger(codigo);
    q.ParamByName("N").setAsString(nome);
    q.ParamByName("R").setAsString(regiao);
    q.ExecSQL();
  }
  void ven(int cod, QVariant valor, QDate data = QDate(2020, 12, 31), const char* produto = "")
  {
    TConsulta q(conexao());
    q.setSQL("insert into QG_VEN (CODCLI, VALOR, DATA, PRODUTO) values (:C, :V, :D, :P)");
    q.ParamByName("C").setAsInteger(cod);
    if (valor.isNull()) q.ParamByName("V").Clear();
    else q.ParamByName("V").setAsFloat(valor.toDouble());
    q.ParamByName("D").setAsDateTime(QDateTime(data, QTime(0, 0)));
    q.ParamByName("P").setAsString(produto);
    q.ExecSQL();
  }
  void query(int cod, const char* sql)
  {
    TConsulta q(conexao());
    q.setSQL("insert into GRel_Query (CodQuery, Descricao, Query) values (:C, :D, :Q)");
    q.ParamByName("C").setAsInteger(cod);
    q.ParamByName("D").setAsString(QStringLiteral("Q%1").arg(cod));
    q.ParamByName("Q").setAsMemo(sql);
    q.ExecSQL();
  }
  void agrup(int principal) { executar(QStringLiteral("insert into GRel_Agrup (CodAgrup, Descricao, QueryPrincipal) values (5000, 'G', %1)").arg(principal)); }
  void membro(int ordem, int codQuery, const char* abrev, bool obrigatorio, const char* relacao)
  {
    TConsulta q(conexao());
    q.setSQL("insert into GRel_Agrup_Queries (CodAgrup, OrdemQuery, Obrigatorio, CodQuery, Relacao, AbrevQuery) "
             "values (5000, :O, :B, :Q, :R, :A)");
    q.ParamByName("O").setAsInteger(ordem);
    q.ParamByName("B").setAsString(obrigatorio ? "S" : "N");
    q.ParamByName("Q").setAsInteger(codQuery);
    q.ParamByName("R").setAsString(relacao);
    q.ParamByName("A").setAsString(abrev);
    q.ExecSQL();
  }
  void coluna(int ordem, const char* abrev, const char* campo, const char* operacao, const char* tipo, const char* nome,
              const char* mascara = "", int tamanho = 20)
  {
    TConsulta q(conexao());
    q.setSQL("insert into GRel_Agrup_Campos (CodAgrup, OrdemCampo, AbrevQuery, Campo, Operacao, Tipo, Mascara, Tamanho, NomeCampo) "
             "values (5000, :O, :A, :C, :OP, :T, :M, :TAM, :N)");
    q.ParamByName("O").setAsInteger(ordem);
    q.ParamByName("A").setAsString(abrev);
    q.ParamByName("C").setAsMemo(campo);
    q.ParamByName("OP").setAsString(operacao);
    q.ParamByName("T").setAsString(tipo);
    q.ParamByName("M").setAsString(mascara);
    q.ParamByName("TAM").setAsInteger(tamanho);
    q.ParamByName("N").setAsString(nome);
    q.ExecSQL();
  }
  void filtro(const char* abrev, int cod, int ramo, const char* tipoRelacao, const char* campo, int tipoFiltro, int tp1,
              const char* p1, int tp2 = 0, const char* p2 = "")
  {
    TConsulta q(conexao());
    q.setSQL("insert into GRel_Agrup_Filtros (CodAgrup, AbrevQuery, CodFiltro, Ramo, TipoRelacao, CampoTabela, TipoFiltro, "
             "TipoParam1, Parametro1, TipoParam2, Parametro2) values (5000, :A, :C, :R, :TR, :F, :TF, :T1, :P1, :T2, :P2)");
    q.ParamByName("A").setAsString(abrev);
    q.ParamByName("C").setAsInteger(cod);
    q.ParamByName("R").setAsInteger(ramo);
    q.ParamByName("TR").setAsString(tipoRelacao);
    q.ParamByName("F").setAsString(campo);
    q.ParamByName("TF").setAsInteger(tipoFiltro);
    q.ParamByName("T1").setAsInteger(tp1);
    q.ParamByName("P1").setAsString(p1);
    q.ParamByName("T2").setAsInteger(tp2);
    q.ParamByName("P2").setAsString(p2);
    q.ExecSQL();
  }
  void parametro(const char* nome, const char* tipo)
  {
    executar(QStringLiteral("insert into GRel_Agrup_Param (CodAgrup, Parametro, Sequencia, TipoParam) values (5000, '%1', 1, '%2')")
               .arg(QLatin1String(nome), QLatin1String(tipo)));
  }

  // Every row of the open group, its columns as text ("-" for null).
  static QStringList linhas(TQueryGroup& g)
  {
    QStringList r;
    for (int i = 0; i < g.RecordCount(); ++i) {
      QStringList c;
      for (int k = 0; k < g.campos().size(); ++k) {
        const QVariant v = g.valor(i, k);
        c << (v.isNull() ? QStringLiteral("-")
                         : v.typeId() == QMetaType::QDateTime ? v.toDateTime().toString("dd/MM/yyyy")
                                                              : v.toString());
      }
      r << c.join('|');
    }
    return r;
  }
};

TEST_F(QueryGroup, MediaNuloContadoJuncaoExternaEObrigatoria)
{
  cli(1, "ANA", "SUL");
  cli(2, "BIA", "NORTE");
  cli(3, "CIA", "SUL");
  ven(1, 1); ven(1, 2); ven(1, 4);
  ven(3, 1); ven(3, QVariant()); ven(3, 5);
  agrup(1);
  coluna(1, "PRINCIPAL", "NOME", "V", "T", "NOME");
  coluna(2, "V", "VALOR", "M", "N", "MEDIA");
  coluna(3, "V", "VALOR", "C", "N", "QTDE");
  coluna(4, "*TEXTO", "fixo", "V", "T", "ROTULO");

  for (bool obrigatoria : {false, true}) {
    SCOPED_TRACE(obrigatoria);
    executar("delete from GRel_Agrup_Queries");
    membro(1, 2, "V", obrigatoria, "CODCLI = PRINCIPAL.CODIGO");
    TQueryGroup g;
    g.SetDatabaseName(conexao());
    g.LoadGroup(5000);
    g.Open();
    ASSERT_EQ(g.RecordCount(), obrigatoria ? 2 : 3);
    const int media = g.indiceCampo("MEDIA");
    EXPECT_DOUBLE_EQ(g.valor(0, media).toDouble(), 7.0 / 3.0);
    EXPECT_EQ(g.valor(0, g.indiceCampo("QTDE")).toDouble(), 3);
    if (obrigatoria) {
      EXPECT_EQ(linhas(g).mid(1), QStringList({"CIA|2|3|fixo"}));
    } else {
      // The client without sales comes once, with empty sale columns.
      EXPECT_EQ(linhas(g).mid(1), QStringList({"BIA|0|1|fixo", "CIA|2|3|fixo"}));
    }
  }
}

TEST_F(QueryGroup, ChavesNaoAdjacentesMinimoMaximoTextoEOrdemFinal)
{
  cli(1, "ANA", "SUL");
  cli(2, "BIA", "NORTE");
  cli(3, "CIA", "SUL");
  ven(1, 10, QDate(2020, 1, 1), "B"); ven(1, 20, QDate(2020, 1, 1), "A");
  ven(2, 5, QDate(2020, 1, 1), "C");
  ven(3, 1, QDate(2020, 1, 1), "C"); ven(3, 2, QDate(2020, 1, 1), "€");
  agrup(1);
  membro(1, 2, "V", true, "CODCLI=PRINCIPAL.CODIGO");
  coluna(1, "PRINCIPAL", "REGIAO", "", "T", "REGIAO");
  coluna(2, "V", "VALOR", "S", "N", "TOTAL", "#,##0.00");
  coluna(3, "V", "PRODUTO", "N", "T", "MENOR");
  coluna(4, "V", "PRODUTO", "X", "T", "MAIOR");
  coluna(5, "V", "VALOR", "X", "N", "TETO");
  TQueryGroup g;
  g.SetDatabaseName(conexao());
  g.LoadGroup(5000);
  g.Open();
  // SUL, NORTE, SUL in loop order: three rows, the two SUL ones brought
  // together by the final ordering; "€" sorts after the letters (code 0x80).
  EXPECT_EQ(linhas(g), QStringList({"NORTE|5|C|C|5", "SUL|3|C|€|2", "SUL|30|A|B|20"}));
}

// Without key columns every combination goes into one output row.
TEST_F(QueryGroup, SemColunaChaveUmaLinhaSo)
{
  cli(1, "ANA", "SUL");
  cli(2, "BIA", "NORTE");
  ven(1, 10); ven(2, 5); ven(2, 1);
  agrup(1);
  membro(1, 2, "V", false, "CODCLI=PRINCIPAL.CODIGO");
  coluna(1, "V", "VALOR", "S", "N", "TOTAL");
  coluna(2, "V", "VALOR", "C", "N", "QTDE");
  coluna(3, "PRINCIPAL", "NOME", "X", "T", "ULTIMO");
  TQueryGroup g;
  g.SetDatabaseName(conexao());
  g.LoadGroup(5000);
  g.Open();
  EXPECT_EQ(linhas(g), QStringList({"16|3|BIA"}));
}

TEST_F(QueryGroup, ParametroDataIniNoFiltroEVinculoDeParametro)
{
  cli(1, "ANA", "SUL");
  ven(1, 1, QDate(2020, 12, 31));
  ven(1, 2, QDate(2021, 1, 1));
  agrup(1);
  membro(1, 2, "V", false, "CODCLI=PRINCIPAL.CODIGO");
  membro(2, 3, "P", false, "CODCLI = PRINCIPAL.CODIGO & *PCOD = PRINCIPAL.CODIGO");
  filtro("V", 1, 0, "", "DATA", 0, 2, "DATAINI");
  parametro("DATAINI", "D");
  coluna(1, "PRINCIPAL", "NOME", "V", "T", "NOME");
  coluna(2, "V", "VALOR", "S", "N", "SOMAV");
  coluna(3, "P", "VALOR", "C", "N", "QTDP");

  TQueryGroup g;
  g.SetDatabaseName(conexao());
  g.LoadGroup(5000);
  g.ParamByName("DATAINI").setAsDateTime(QDateTime(QDate(2020, 12, 31), QTime(0, 0)));
  g.Open();
  // V keeps the 31/12/2020 sale only; P runs with PCOD bound and sees both:
  // two combinations, each counting V's value.
  EXPECT_EQ(linhas(g), QStringList({"ANA|2|2"}));
  EXPECT_EQ(g.membro(1).textoFiltro, "(CODCLI='1') and ((DATA = 12/31/2020))");

  g.ParamByName("DATAINI").Clear();
  g.Open();
  EXPECT_EQ(g.membro(1).textoFiltro, "(CODCLI='1') and ((DATA = ''))");
  EXPECT_EQ(linhas(g), QStringList({"ANA|0|2"}));

  // A placeholder naming no group parameter is an error of the definition.
  executar("update GRel_Agrup_Filtros set Parametro1 = 'NAOHA'");
  TQueryGroup h;
  h.SetDatabaseName(conexao());
  h.LoadGroup(5000);
  EXPECT_THROW(h.Open(), EErro);
}

TEST_F(QueryGroup, VinculoQyDeParametroEAbreviaturaDesconhecida)
{
  cli(1, "ANA", "SUL");
  cli(2, "BIA", "SUL");
  ven(1, 3); ven(2, 4); ven(2, 5);
  agrup(1);
  membro(1, 3, "P", true, "");
  filtro("P", 1, 0, "Qy", "PCOD", 0, 0, "GCOD");
  parametro("GCOD", "N");
  coluna(1, "PRINCIPAL", "NOME", "V", "T", "NOME");
  coluna(2, "P", "VALOR", "S", "N", "SOMA");
  TQueryGroup g;
  g.SetDatabaseName(conexao());
  g.LoadGroup(5000);
  g.ParamByName("GCOD").setAsFloat(2);
  g.Open();
  // The sales of client 2 only, bound through the group parameter, for every client.
  EXPECT_EQ(linhas(g), QStringList({"ANA|9", "BIA|9"}));
  // A cleared group parameter clears the query's parameter: no sale matches null.
  g.ParamByName("GCOD").Clear();
  g.Open();
  EXPECT_EQ(g.RecordCount(), 0);

  executar("update GRel_Agrup_Queries set Relacao = 'CODCLI = NAOHA.CODIGO'");
  TQueryGroup h;
  h.SetDatabaseName(conexao());
  h.LoadGroup(5000);
  EXPECT_EQ(mensagemDe([&] { h.Open(); }), "Consulta \"NAOHA\" da relação não encontrada antes de \"P\".");
}

TEST_F(QueryGroup, ColunasDeDataFormulaEContagemEmTexto)
{
  cli(1, "ANA", "SUL");
  ven(1, 1, QDate(2020, 3, 5)); ven(1, 2, QDate(2021, 7, 9)); ven(1, 4, QDate(2019, 1, 2));
  executar("insert into GRel_Funcoes (NomeFuncao, TipoParam, Formula) values ('DOBRO', 'F', 'PARAM1 * 2')");
  agrup(1);
  membro(1, 2, "V", true, "CODCLI=PRINCIPAL.CODIGO");
  coluna(1, "V", "DATA", "X", "D", "ULTIMA", "dd/mm/yyyy");
  coluna(2, "V", "DATA", "N", "D", "PRIMEIRA");
  coluna(3, "*FORMULA", "DOBRO(PRINCIPAL.CODIGO) + 1", "V", "N", "FORMULA");
  coluna(4, "V", "VALOR", "C", "T", "CONTA");
  coluna(5, "V", "VALOR", "A", "N", "SOMA", "0.00");
  TQueryGroup g;
  g.SetDatabaseName(conexao());
  g.LoadGroup(5000);
  g.Open();
  EXPECT_EQ(linhas(g), QStringList({"09/07/2021|02/01/2019|3|3|7"}));
  ASSERT_EQ(g.camposExpr().size(), 5u);
  // After the last row the fields still hold that row's values.
  EXPECT_EQ(g.camposExpr()[0]->Text(), "09/07/2021");
  EXPECT_EQ(g.camposExpr()[1]->Text(), "02/01/2019");
  EXPECT_EQ(g.camposExpr()[3]->Text(), "3");
  EXPECT_EQ(g.camposExpr()[4]->Text(), "7,00");
}

TEST_F(QueryGroup, ConsultaArmazenadaQueNaoESelectNaoRoda)
{
  cli(1, "ANA", "SUL");
  query(9, "delete from QG_CLI");
  agrup(9);
  coluna(1, "PRINCIPAL", "NOME", "V", "T", "NOME");
  TQueryGroup g;
  g.SetDatabaseName(conexao());
  EXPECT_THROW(g.LoadGroup(5000), EBancoDados);
  EXPECT_EQ(g.CodAgrup(), -1);
  EXPECT_EQ(valor("select count(*) from QG_CLI").toInt(), 1);
}

TEST(TextoFiltroAgrup, ArvoreDeCondicoes)
{
  const auto f = [](int cod, int ramo, const char* rel, const char* campo, int tipo, int tp1, const char* p1, int tp2 = 0,
                    const char* p2 = "") {
    return TFiltroAgrup{cod, ramo, rel, campo, tipo, tp1, p1, tp2, p2};
  };
  const struct {
    std::vector<TFiltroAgrup> linhas;
    const char* esperado;
  } casos[] = {
    // A root node with two children under "Ou", then a second root node.
    {{f(1, 0, "Ou", "A", 0, 0, "1"), f(2, 1, "", "B", 1, 0, "2"), f(3, 1, "", "C", 2, 0, "3"), f(4, 0, "", "D", 3, 0, "4")},
     "({{A = 1}}) or ({{B <> 2}}) or ({{C < 3}}) and ({{D > 4}})"},
    {{f(1, 0, "Qy", "PCOD", 0, 0, "GCOD"), f(2, 0, "", "A", 0, 1, "O'Neil")}, "PCOD=GCOD\\\\({{A = 'O''Neil'}})"},
    {{f(1, 0, "", "A", 6, 0, "AB%_"), f(2, 0, "", "B", 7, 0, "X%")}, "(A = 'AB**') and (B <> 'X*')"},
    {{f(1, 0, "", "A", 8, 0, "1", 2, "FIM"), f(2, 0, "", "B", 8, 0, "", 0, "9"), f(3, 0, "", "C", 9, 0, "1", 0, "2")},
     "({{A >= 1}} and {{A <= [[FIM]]}}) and ({{B <= 9}}) and ({{C < 1}} or {{C > 2}})"},
    {{f(1, 0, "", "A", 10, 0, ""), f(2, 0, "", "B", 11, 0, ""), f(3, 0, "", "C", 0, 0, "")}, "(A is Null) and (B is not Null)"},
    // A blank root node still writes its children; no joining word opens the text.
    {{f(1, 0, "E", "A", 0, 0, ""), f(2, 1, "", "B", 0, 0, "1"), f(3, 1, "", "C", 0, 0, "2")}, "({{B = 1}}) and ({{C = 2}})"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.esperado);
    EXPECT_EQ(FMontaTextoFiltroAgrup(c.linhas), QString::fromUtf8(c.esperado));
  }
}

} // namespace
