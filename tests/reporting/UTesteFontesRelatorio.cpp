// The data sources of a banded layout: the filter text built from the filter
// rows (a table of cases), typed values with apostrophes, parameter bindings,
// filters applied in memory to stored queries and query groups, and stored
// texts that are not one plain SELECT.
#include "UBancoTeste.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "reporting/reporttool/UFontesRelatorio.h"
#include <gtest/gtest.h>

using namespace ExprRelatorio;

namespace {

TFiltroLayout fl(int cod, int ramo, const char* relacao, const char* campo, int tipoFiltro, int tp1, const char* p1,
                 int tp2 = 0, const char* p2 = "")
{
  TFiltroLayout f;
  f.codFiltro = cod;
  f.ramo = ramo;
  f.tipoRelacao = relacao;
  f.campoTabela = campo;
  f.tipoFiltro = tipoFiltro;
  f.tipoParam1 = tp1;
  f.parametro1 = QString::fromUtf8(p1);
  f.tipoParam2 = tp2;
  f.parametro2 = QString::fromUtf8(p2);
  return f;
}

TEST(FiltroLayout, TextosDoFiltroPorTipoValorERamo)
{
  TValoresRelatorio v;
  v.insert("DATAINI", std::make_shared<TDateTimeLiteral>(45296.0)); // 05/01/2024
  v.insert("NOME", std::make_shared<TStringLiteral>("D'AVILA"));
  v.insert("VAZIO", std::make_shared<TStringLiteral>("  "));
  v.insert("VALOR", std::make_shared<TFloatLiteral>(12.5));
  struct Caso {
    const char* nome;
    std::vector<TFiltroLayout> linhas;
    QString esperado;
  };
  const QList<Caso> casos = {
    {"operadores com valor tal como está", {fl(1, 0, "", "ID", 5, 0, "10")}, "(ID >= 10)"},
    {"texto entre aspas", {fl(1, 0, "", "NOME", 1, 1, "ANA")}, "(NOME <> 'ANA')"},
    {"valor em branco some", {fl(1, 0, "", "ID", 0, 0, "")}, ""},
    {"raiz Ou com filho e segunda raiz com and",
     {fl(1, 0, "Ou", "ID", 5, 0, "10"), fl(2, 1, "", "ID", 2, 0, "3"), fl(3, 0, "", "GRUPO", 0, 1, "A")},
     "(ID >= 10) or (ID < 3) and (GRUPO = 'A')"},
    {"filho em branco não escreve junção", {fl(1, 0, "E", "ID", 5, 0, "10"), fl(2, 1, "", "ID", 2, 0, "")}, "(ID >= 10)"},
    {"raiz em branco e filho", {fl(1, 0, "E", "ID", 5, 0, ""), fl(2, 1, "", "ID", 2, 0, "3")}, "(ID < 3)"},
    {"parâmetro data sem aspas", {fl(1, 0, "", "DATA", 4, 2, "DATAINI")}, "(DATA <= 01/05/2024)"},
    {"parâmetro texto com apóstrofo", {fl(1, 0, "", "NOME", 0, 2, "NOME")}, "(NOME = 'D''AVILA')"},
    {"parâmetro real", {fl(1, 0, "", "VALOR", 3, 2, "VALOR")}, "(VALOR > '12,5')"},
    {"parâmetro desconhecido ou em branco", {fl(1, 0, "", "ID", 0, 2, "NADA"), fl(2, 0, "", "ID", 0, 2, "VAZIO")}, ""},
    {"padrão", {fl(1, 0, "", "NOME", 6, 0, "AB%_C")}, "(NOME = 'AB**C')"},
    {"padrão diferente", {fl(1, 0, "", "NOME", 7, 0, "O'B%")}, "(NOME <> 'O''B*')"},
    {"entre dois valores", {fl(1, 0, "", "ID", 8, 0, "1", 0, "9")}, "(ID >= 1 and ID <= 9)"},
    {"entre só o primeiro", {fl(1, 0, "", "ID", 8, 0, "1", 0, "")}, "(ID >= 1)"},
    {"entre só o segundo", {fl(1, 0, "", "ID", 8, 0, "", 0, "9")}, "(ID <= 9)"},
    {"fora dos dois", {fl(1, 0, "", "ID", 9, 0, "1", 0, "9")}, "(ID < 1 or ID > 9)"},
    {"fora só do segundo", {fl(1, 0, "", "ID", 9, 0, "", 0, "9")}, "(ID > 9)"},
    {"nulo e não nulo", {fl(1, 0, "", "DATA", 10, 0, ""), fl(2, 0, "", "NOME", 11, 0, "")},
     "(DATA is Null) and (NOME is not Null)"},
    {"outro tipo: o campo", {fl(1, 0, "", "ATIVO", 12, 0, "")}, "(ATIVO)"},
    {"vínculo Qy fica fora", {fl(1, 0, "Qy", "PID", 0, 0, "ID"), fl(2, 0, "", "ID", 0, 0, "1")}, "(ID = 1)"},
  };
  for (const Caso& c : casos) EXPECT_EQ(FMontaFiltroLayout(c.linhas, v), c.esperado) << c.nome;
  // A row that is its own branch is not followed; a longer cycle is an error.
  EXPECT_EQ(FMontaFiltroLayout({fl(0, 0, "E", "ID", 0, 0, "1")}, v), "(ID = 1)");
  EXPECT_THROW(FMontaFiltroLayout({fl(1, 0, "E", "ID", 0, 0, "1"), fl(2, 1, "E", "ID", 0, 0, "2"), fl(1, 2, "E", "ID", 0, 0, "3")}, v),
               EErro);
}

class FontesRelatorio : public TesteComBanco {
protected:
  void SetUp() override
  {
    TesteComBanco::SetUp();
    executar("create table BF_ITENS (ID integer, NOME varchar(20), VALOR double precision)");
    executar("insert into BF_ITENS values (1, 'ANA', 10)");
    executar("insert into BF_ITENS values (2, 'D''AVILA', 20)");
    executar("insert into BF_ITENS values (3, 'BETO', 30)");
    executar("insert into GRel_Query (CodQuery, Descricao, Query) values (1, 'Itens', "
             "'select * from BF_ITENS where ID >= :PMIN order by ID')");
    executar("insert into GRel_Layouts (CodLayout, Descricao) values (1, 'L')");
    executar("insert into GRel_Layouts_Queries (CodLayout, AbrevQuery, CodQuery) values (1, 'Q', 1)");
    executar("insert into GRel_Layouts_Filtros (CodLayout, AbrevQuery, CodFiltro, Ramo, TipoRelacao, CampoTabela, "
             "TipoFiltro, TipoParam1, Parametro1) values (1, 'Q', 1, 0, 'Qy', 'PMIN', 0, 0, 'MINIMO')");
    executar("insert into GRel_Layouts_Filtros (CodLayout, AbrevQuery, CodFiltro, Ramo, TipoRelacao, CampoTabela, "
             "TipoFiltro, TipoParam1, Parametro1) values (1, 'Q', 2, 0, 'E', 'NOME', 0, 2, 'NOME')");
  }
  static QStringList ids(TFonteRelatorio& f)
  {
    QStringList r;
    for (f.First(); !f.Eof(); f.Next()) r << f.valor(f.coluna("id")).toString();
    return r;
  }
};

TEST_F(FontesRelatorio, VinculoDeParametroEFiltroComApostrofoDigitado)
{
  struct Caso {
    PExpression minimo, nome;
    QStringList esperado;
  };
  const QList<Caso> casos = {
    {std::make_shared<TIntegerLiteral>(2), std::make_shared<TStringLiteral>("D'AVILA"), {"2"}},
    {std::make_shared<TIntegerLiteral>(1), nullptr, {"1", "2", "3"}},
    {std::make_shared<TIntegerLiteral>(3), std::make_shared<TStringLiteral>("X' or '1'='1"), {"3"}},
  };
  for (const Caso& c : casos) {
    TValoresRelatorio v;
    v.insert("MINIMO", c.minimo);
    if (c.nome) v.insert("NOME", c.nome);
    TDadosLayoutRelatorio dados(conexao());
    dados.PPreparaDados(1, v);
    dados.PAbreDados();
    ASSERT_EQ(dados.fontes().size(), 1u);
    TFonteRelatorio& f = *dados.fontes()[0];
    EXPECT_EQ(f.abrev(), "Q");
    // The typed value "X' or '1'='1" is a text to find, never part of the filter.
    const QStringList obtidos = ids(f);
    if (c.nome && c.nome->AsString().startsWith("X")) EXPECT_TRUE(obtidos.isEmpty());
    else EXPECT_EQ(obtidos, c.esperado);
    // At its end a source stays on its last row.
    f.First();
    while (!f.Eof()) f.Next();
    if (!f.IsEmpty()) EXPECT_EQ(f.valor(f.coluna("ID")).toString(), obtidos.last());
  }
}

TEST_F(FontesRelatorio, ConsultaSemParametroOuQueNaoEhSelectParaAExecucao)
{
  struct Caso {
    const char* sql;
    const char* trecho;
  };
  const QList<Caso> casos = {
    {"select * from BF_ITENS", "PMIN"},
    {"delete from BF_ITENS", ""},
    {"", "não tem texto SQL"},
  };
  for (const Caso& c : casos) {
    TConsulta q(conexao());
    q.setSQL("update GRel_Query set Query = :Q where CodQuery = 1");
    q.ParamByName("Q").setAsMemo(QString::fromUtf8(c.sql));
    q.ExecSQL();
    TDadosLayoutRelatorio dados(conexao());
    try {
      dados.PPreparaDados(1, {});
      dados.PAbreDados();
      ADD_FAILURE() << c.sql;
    } catch (const EErro& e) {
      EXPECT_TRUE(e.mensagem().contains(QString::fromUtf8(c.trecho))) << e.mensagem().toStdString();
    }
  }
  EXPECT_EQ(valor("select count(*) from BF_ITENS").toInt(), 3);
}

TEST_F(FontesRelatorio, AgrupamentoFiltradoDepoisDeMontado)
{
  executar("insert into GRel_Query (CodQuery, Descricao, Query) values (2, 'Todos', 'select * from BF_ITENS')");
  executar("insert into GRel_Agrup (CodAgrup, Descricao, QueryPrincipal) values (5000, 'G', 2)");
  executar("insert into GRel_Agrup_Campos (CodAgrup, OrdemCampo, AbrevQuery, Campo, Operacao, Tipo, Tamanho, NomeCampo) "
           "values (5000, 1, 'PRINCIPAL', 'ID', 'V', 'N', 0, 'ID')");
  executar("insert into GRel_Agrup_Campos (CodAgrup, OrdemCampo, AbrevQuery, Campo, Operacao, Tipo, Tamanho, NomeCampo) "
           "values (5000, 2, 'PRINCIPAL', 'VALOR', 'S', 'N', 0, 'TOTAL')");
  executar("insert into GRel_Layouts_Queries (CodLayout, AbrevQuery, CodQuery) values (1, 'G', 5000)");
  executar("insert into GRel_Layouts_Filtros (CodLayout, AbrevQuery, CodFiltro, Ramo, TipoRelacao, CampoTabela, "
           "TipoFiltro, TipoParam1, Parametro1) values (1, 'G', 1, 0, 'E', 'TOTAL', 5, 0, '20')");
  TValoresRelatorio v;
  v.insert("MINIMO", std::make_shared<TIntegerLiteral>(0));
  TDadosLayoutRelatorio dados(conexao());
  dados.PPreparaDados(1, v);
  dados.PAbreDados();
  TFonteRelatorio* g = dados.fonte("g");
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->filter(), "(TOTAL >= 20)");
  EXPECT_EQ(ids(*g), QStringList({"2", "3"}));
  dados.PLiberaDados();
  EXPECT_TRUE(dados.fontes().empty());
}

} // namespace
