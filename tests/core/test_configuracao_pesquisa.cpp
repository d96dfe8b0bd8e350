// The stored search columns (CONFPESQUISA) and the statements of the search
// dialogs: configured names reach a statement only when they are columns of
// its tables, and typed text only as a parameter.
#include "UBancoTeste.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UFuncoesBD.h"
#include "core/controles/UPesquisaConfigurada.h"
#include "core/controles/USqlPesquisa.h"
#include <gtest/gtest.h>

namespace {

// Parameters as "NAME=value|..." (dates as yyyy-MM-dd).
QString cfgPesqParametros(const TSqlPesquisa& s)
{
  QStringList r;
  // The list is written in its own order, so the expected strings fix the sequence of the
  // parameters as well as their names and values. A date loses its time of day here, which these
  // tests therefore do not check.
  for (const auto& p : s.parametros)
    r << p.first + "=" +
           (p.second.typeId() == QMetaType::QDateTime ? p.second.toDateTime().toString("yyyy-MM-dd")
                                                      : p.second.toString());
  return r.join('|');
}

// Names shown between brackets so edge blanks and empty names are visible.
QString cfgPesqNomes(const QStringList& nomes)
{
  // An empty list gives "" and a list holding one empty name gives "[]"; a plain join would make
  // both look the same.
  QString r;
  for (const QString& n : nomes) r += "[" + n + "]";
  return r;
}

// ---- the CAMPOS format ----

struct TCasoCfgPesqFormatoCampos {
  const char* campos;
  // Expected names in the bracket form of cfgPesqNomes.
  const char* nomes;
};

class FormatoCamposPesquisa : public ::testing::TestWithParam<TCasoCfgPesqFormatoCampos> {};

TEST_P(FormatoCamposPesquisa, SeparaNomes)
{
  EXPECT_EQ(cfgPesqNomes(FCamposPesquisa(QString::fromUtf8(GetParam().campos))), QString::fromUtf8(GetParam().nomes));
}

// A closing "#" ends the last name without adding an empty one, and a last name with no "#" still
// counts: both "NOME#CGCCPF#" and "NOME#CGCCPF" would give two names. Names come back in upper
// case. Blank text gives no names at all, but a lone "#" gives one empty name.
INSTANTIATE_TEST_SUITE_P(
  Casos, FormatoCamposPesquisa,
  ::testing::Values(TCasoCfgPesqFormatoCampos{"NOME#CODCLIENTE#CGCCPF#", "[NOME][CODCLIENTE][CGCCPF]"},
                    TCasoCfgPesqFormatoCampos{"NOME#CGCCPF", "[NOME][CGCCPF]"},
                    TCasoCfgPesqFormatoCampos{"nome#cgccpf#", "[NOME][CGCCPF]"},
                    TCasoCfgPesqFormatoCampos{"", ""},
                    TCasoCfgPesqFormatoCampos{"     ", ""},
                    // A name keeps the blanks before its "#"; the text after a "#" is trimmed.
                    TCasoCfgPesqFormatoCampos{"NOME #  CGCCPF#", "[NOME ][CGCCPF]"},
                    TCasoCfgPesqFormatoCampos{" NOME#", "[ NOME]"},
                    // Two "#" in a row give an empty name.
                    TCasoCfgPesqFormatoCampos{"NOME##FONE#", "[NOME][][FONE]"},
                    TCasoCfgPesqFormatoCampos{"NOME# #FONE", "[NOME][][FONE]"},
                    TCasoCfgPesqFormatoCampos{"#", "[]"}));

// ---- base statements of the customer and supplier searches ----

TColunasPesquisa cfgPesqColunas()
{
  // A fixed map from table to columns, of the type the database tests get from FColunasPesquisa,
  // so the choice of names is tested with no connection. SENHA is in no table, ESTADO is in
  // CIDADES alone and DESCTIPO in TIPOFOR alone; the refusal cases depend on that.
  return TColunasPesquisa{
    {"FORNECE", {"CODFORNEC", "NOME", "NOMEFANTASIA", "CGCCPF", "ATIVO", "CODCIDADE", "CODTIPO", "FONE"}},
    {"CLIENTE", {"CODCLIENTE", "NOME", "NOMEFANTASIA", "CGCCPF", "ATIVO", "CODCIDADE", "FONE"}},
    {"CIDADES", {"CODCIDADE", "CIDADE", "ESTADO"}},
    {"TIPOFOR", {"CODTIPO", "DESCTIPO"}}};
}

struct TCasoCfgPesqBase {
  const char* nome;
  bool cliente;     // customer search (else supplier)
  // A missing row and a row with blank CAMPOS differ for suppliers: the first gives the four
  // default columns, the second just CODFORNEC.
  bool existe;      // the key has a row
  const char* campos;
  const char* sql;
  // For suppliers this includes the CODFORNEC put in front of the configured names. For customers
  // the CODCLIENTE added at the end is not listed, and the default statement leaves the list
  // empty.
  const char* colunas;    // "|" between them
  // Names left out of the statement, in their configured order; empty names are dropped without
  // being reported.
  const char* recusados;  // "|" between them
};

class BasePesquisaConfigurada : public ::testing::TestWithParam<TCasoCfgPesqBase> {};

TEST_P(BasePesquisaConfigurada, MontaSelectDosCamposValidos)
{
  const TCasoCfgPesqBase& c = GetParam();
  TConfPesquisa conf;
  conf.existe = c.existe;
  conf.campos = QString::fromUtf8(c.campos);
  // The same configuration and column map go to either builder; the flag of the case picks which
  // one.
  const TBasePesquisa b =
    c.cliente ? FBasePesquisaCliente(conf, cfgPesqColunas()) : FBasePesquisaFornece(conf, cfgPesqColunas());
  EXPECT_EQ(b.sql, QString::fromUtf8(c.sql));
  EXPECT_EQ(b.colunas.join('|'), QString::fromUtf8(c.colunas));
  EXPECT_EQ(b.recusados.join('|'), QString::fromUtf8(c.recusados));
  // One title for each column, so code that walks both lists by index stays in range. The text of
  // the titles is not checked.
  EXPECT_EQ(b.titulos.size(), b.colunas.size());
}

// Expected when the customer key has no row and also when each configured name was refused, so the
// search still has columns to show. It is compared character by character, line breaks included.
// FONE is renamed TELEFONE here, unlike in the configured statement.
const char* const kCfgPesqClientePadrao =
  "SELECT CLIENTE.NOME, CLIENTE.CODCLIENTE, CLIENTE.ENDERECO,\n"
  "CLIENTE.BAIRRO, CLIENTE.ESTADO, CLIENTE.INSCEST,\n"
  "CLIENTE.CODCIDADE, CLIENTE.NOMEFANTASIA, CLIENTE.CGCCPF,\n"
  "CLIENTE.ATIVO, CLIENTE.CEP, CIDADES.CIDADE, CLIENTE.FONE AS TELEFONE\n"
  "FROM CLIENTE\n"
  "LEFT JOIN CIDADES ON CLIENTE.CODCIDADE = CIDADES.CODCIDADE";

// "NOME#(SELECT FIRST 1 SENHA FROM CADUSUA) AS S##ESTADO#" splits into four names: NOME is kept,
// the subselect and ESTADO are refused, and the empty one vanishes. ESTADO is refused although
// CIDADES has it, so being a column of a joined table is not enough. A join is added when a chosen
// column needs it: CIDADE brings in Cidades, DESCTIPO brings in TipoFor. "NOME " with its blank is
// still accepted as NOME.
INSTANTIATE_TEST_SUITE_P(
  Casos, BasePesquisaConfigurada,
  ::testing::Values(
    TCasoCfgPesqBase{"FornecedorSemLinha", false, false, "", " select Nome, CodFornec, NomeFantasia, CGCCPF from Fornece ",
              "NOME|NOMEFANTASIA|CODFORNEC|CGCCPF", ""},
    TCasoCfgPesqBase{"FornecedorSemCampos", false, true, "", "select Fornece.CODFORNEC from Fornece ", "CODFORNEC", ""},
    TCasoCfgPesqBase{"FornecedorComCidadeETipo", false, true, "NOME#CIDADE#DESCTIPO#",
              "select Fornece.CODFORNEC, Fornece.NOME, Cidades.CIDADE, TipoFor.DESCTIPO from Fornece "
              " left join Cidades on Cidades.CodCidade = Fornece.CodCidade "
              " left join TipoFor on TipoFor.CodTipo = Fornece.CodTipo ",
              "CODFORNEC|NOME|CIDADE|DESCTIPO", ""},
    TCasoCfgPesqBase{"FornecedorCodigoDuasVezes", false, true, "CODFORNEC#NOME #",
              "select Fornece.CODFORNEC, Fornece.CODFORNEC, Fornece.NOME from Fornece ", "CODFORNEC|CODFORNEC|NOME",
              ""},
    TCasoCfgPesqBase{"FornecedorNomesQueNaoSaoColunas", false, true,
              "NOME#(SELECT FIRST 1 SENHA FROM CADUSUA) AS S##ESTADO#",
              "select Fornece.CODFORNEC, Fornece.NOME from Fornece ", "CODFORNEC|NOME",
              "(SELECT FIRST 1 SENHA FROM CADUSUA) AS S|ESTADO"},
    TCasoCfgPesqBase{"ClienteSemLinha", true, false, "", kCfgPesqClientePadrao, "", ""},
    TCasoCfgPesqBase{"ClienteSoNomesInvalidos", true, true, "SENHA#DESCTIPO#", kCfgPesqClientePadrao, "", "SENHA|DESCTIPO"},
    TCasoCfgPesqBase{"ClienteComCidade", true, true, "NOME#CIDADE#FONE",
              "Select CLIENTE.NOME, CIDADES.CIDADE, CLIENTE.FONE , CLIENTE.CODCLIENTE \nfrom CLIENTE\n"
              "LEFT JOIN CIDADES ON CIDADES.CODCIDADE = CLIENTE.CODCIDADE ",
              "NOME|CIDADE|FONE", ""},
    TCasoCfgPesqBase{"ClienteSemCidade", true, true, "CGCCPF#NOME FROM CADUSUA--#",
              "Select CLIENTE.CGCCPF , CLIENTE.CODCLIENTE \nfrom CLIENTE", "CGCCPF", "NOME FROM CADUSUA--"}),
  [](const ::testing::TestParamInfo<TCasoCfgPesqBase>& i) { return std::string(i.param.nome); });

TEST(BasePesquisaConfigurada, AvisoDosCamposRecusados)
{
  // The key is given in mixed case and shown in upper case, and each refused name goes on its own
  // line after a carriage return.
  EXPECT_EQ(FMsgCamposRecusados("comboFornece", {"SENHA", "X"}),
            "A configuração de pesquisa de COMBOFORNECE tem campo(s) que não existe(m) na tabela e que foram "
            "desconsiderado(s):\rSENHA\rX");
}

// ---- the search statements ----

struct TCasoCfgPesqFornece {
  const char* nome;
  TTipoPesqFornece tipo;
  // True puts a "%" before the text as well as after it, so the match may begin anywhere in the
  // column.
  bool contendo;
  const char* texto;
  // The base is passed as the bare letter B, so the case compares just what the search adds to it.
  const char* sql;  // after the base statement "B"
  const char* parametros;
};

class SqlPesquisaFornece : public ::testing::TestWithParam<TCasoCfgPesqFornece> {};

TEST_P(SqlPesquisaFornece, TextoComoParametro)
{
  const TCasoCfgPesqFornece& c = GetParam();
  const TSqlPesquisa s = FSqlPesquisaFornece("B", c.tipo, c.contendo, QString::fromUtf8(c.texto));
  // The typed text must not show up here: it may change the parameter but not the statement.
  EXPECT_EQ(s.sql, "B" + QString::fromUtf8(c.sql));
  EXPECT_EQ(cfgPesqParametros(s), QString::fromUtf8(c.parametros));
}

// An ATIVO that is null counts as active and needs its own test, since comparing null with 'S' is
// not true in SQL. The macro joins the neighbouring string literals at compile time.
#define CFG_PESQ_ATIVOS " and (Fornece.Ativo = 'S' or Fornece.Ativo is null)  order by Fornece.Nome "
// The text is put in upper case and closed with "%": "acme" becomes ACME%, and empty text becomes
// a bare "%". The apostrophe of D'AVILA needs no doubling because it travels as a value. A tax
// number loses its punctuation first, so 12.345.678/0001-90 is searched as 12345678000190%.
INSTANTIATE_TEST_SUITE_P(
  Casos, SqlPesquisaFornece,
  ::testing::Values(
    TCasoCfgPesqFornece{"NomeIniciado", TTipoPesqFornece::Nome, false, "acme", " where Fornece.Nome like CAST(:PTEXTO AS VARCHAR(1000)) " CFG_PESQ_ATIVOS,
                 "PTEXTO=ACME%"},
    TCasoCfgPesqFornece{"NomeVazio", TTipoPesqFornece::Nome, false, "", " where Fornece.Nome like CAST(:PTEXTO AS VARCHAR(1000)) " CFG_PESQ_ATIVOS,
                 "PTEXTO=%"},
    TCasoCfgPesqFornece{"NomeComApostrofo", TTipoPesqFornece::Nome, true, "D'AVILA",
                 " where Fornece.Nome like CAST(:PTEXTO AS VARCHAR(1000)) " CFG_PESQ_ATIVOS, "PTEXTO=%D'AVILA%"},
    TCasoCfgPesqFornece{"Fantasia", TTipoPesqFornece::NomeFantasia, true, "PECAS",
                 " where Fornece.NomeFantasia like CAST(:PTEXTO AS VARCHAR(1000)) " CFG_PESQ_ATIVOS, "PTEXTO=%PECAS%"},
    TCasoCfgPesqFornece{"CnpjIniciado", TTipoPesqFornece::CnpjCpf, false, "12.345.678/0001-90",
                 " where Fornece.CgcCpf like CAST(:PTEXTO AS VARCHAR(1000)) " CFG_PESQ_ATIVOS, "PTEXTO=12345678000190%"}),
  [](const ::testing::TestParamInfo<TCasoCfgPesqFornece>& i) { return std::string(i.param.nome); });
#undef CFG_PESQ_ATIVOS

struct TCasoCfgPesqCliente {
  const char* nome;
  TTipoPesqCliente tipo;
  const char* texto;
  // True drops the condition on ATIVO, so inactive customers are found too.
  bool desativados;
  const char* sql;  // after the base statement "B\n"
  const char* parametros;
};

class SqlPesquisaCliente : public ::testing::TestWithParam<TCasoCfgPesqCliente> {};

TEST_P(SqlPesquisaCliente, TextoComoParametro)
{
  const TCasoCfgPesqCliente& c = GetParam();
  const TSqlPesquisa s = FSqlPesquisaCliente("B", c.tipo, QString::fromUtf8(c.texto), c.desativados);
  // The builder adds the line break after the base, and the case text starts right behind it.
  EXPECT_EQ(s.sql, "B\n" + QString::fromUtf8(c.sql));
  EXPECT_EQ(cfgPesqParametros(s), QString::fromUtf8(c.parametros));
}

// The callers wrap this in one more pair of parentheses. AND binds tighter than OR, so without
// them a customer with a null ATIVO would be found whatever the name typed.
#define CFG_PESQ_SO_ATIVOS "(CLIENTE.ATIVO <> 'N')OR(CLIENTE.ATIVO IS NULL)"
// Empty text adds no text condition and no parameter, so with inactive customers included there is
// no Where left at all. Unlike the supplier search, the tax number is compared for equality, with
// no "%". The telephone uses two forms of the text: " 9999" gives PFONE=% 9999% for the numbers
// stripped of brackets and hyphens, and PFONETRIM=%9999% for the numbers as stored. Each name
// occurs twice in the statement but once in the parameter list.
INSTANTIATE_TEST_SUITE_P(
  Casos, SqlPesquisaCliente,
  ::testing::Values(
    TCasoCfgPesqCliente{"NomeIniciado", TTipoPesqCliente::Nome, "a", false,
                 " Where(CLIENTE.NOME like CAST(:PTEXTO AS VARCHAR(1000)))\n And(" CFG_PESQ_SO_ATIVOS ")\nOrder By CLIENTE.NOME", "PTEXTO=A%"},
    TCasoCfgPesqCliente{"VazioSoAtivos", TTipoPesqCliente::Nome, "", false, " Where(" CFG_PESQ_SO_ATIVOS ")\nOrder By CLIENTE.NOME",
                 ""},
    TCasoCfgPesqCliente{"VazioTodos", TTipoPesqCliente::CnpjCpf, "", true, "Order By CLIENTE.NOME", ""},
    TCasoCfgPesqCliente{"FantasiaAparada", TTipoPesqCliente::NomeFantasia, " d'avila ", true,
                 " Where(CLIENTE.NOMEFANTASIA like CAST(:PTEXTO AS VARCHAR(1000)))\nOrder By CLIENTE.NOME", "PTEXTO=D'AVILA%"},
    TCasoCfgPesqCliente{"CnpjExato", TTipoPesqCliente::CnpjCpf, "12.345.678/0001-90", true,
                 " Where(CLIENTE.CGCCPF = CAST(:PTEXTO AS VARCHAR(1000)))\nOrder By CLIENTE.NOME", "PTEXTO=12345678000190"},
    TCasoCfgPesqCliente{"Telefone", TTipoPesqCliente::Telefone, " 9999", true,
                 " Where(REPLACE(REPLACE(REPLACE(CLIENTE.PREFIXCELULAR || CLIENTE.CELULAR, '(', ''), ')', ''), '-', '')"
                 " LIKE CAST(:PFONE AS VARCHAR(1000)) or REPLACE(REPLACE(REPLACE(CLIENTE.FONE, '(', ''), ')', ''), '-', '') LIKE CAST(:PFONE AS VARCHAR(1000))"
                 " or CLIENTE.PREFIXCELULAR || CLIENTE.CELULAR LIKE CAST(:PFONETRIM AS VARCHAR(1000)) or CLIENTE.FONE LIKE CAST(:PFONETRIM AS VARCHAR(1000)))\n"
                 "Order By CLIENTE.NOME",
                 "PFONE=% 9999%|PFONETRIM=%9999%"}),
  [](const ::testing::TestParamInfo<TCasoCfgPesqCliente>& i) { return std::string(i.param.nome); });
#undef CFG_PESQ_SO_ATIVOS

TEST(SqlPesquisaFabricante, DescricaoIniciadaPeloTexto)
{
  // Empty text lists every description that is not null, through "%". " zei' " is trimmed and put
  // in upper case, and its apostrophe stays in the value.
  for (const auto& [texto, parametro] : {std::pair{"", "PDescricao=%"}, std::pair{" zei' ", "PDescricao=ZEI'%"}}) {
    const TSqlPesquisa s = FSqlPesquisaFabricante(texto);
    EXPECT_EQ(s.sql, "Select * From CadFabr\nWhere (Descricao like CAST(:PDescricao AS VARCHAR(1000)))\nOrder by Descricao");
    EXPECT_EQ(cfgPesqParametros(s), parametro) << texto;
  }
}

struct TCasoCfgPesqProjeto {
  const char* nome;
  // Filled by position in the cases: branch, name, customer, seller, first date, last date.
  // Reordering the fields of the type would silently swap the filters that share a type.
  TFiltroProjeto filtro;
  const char* condicoes;  // lines between the branch condition and the order
  const char* parametros;
};

class SqlPesquisaProjeto : public ::testing::TestWithParam<TCasoCfgPesqProjeto> {};

TEST_P(SqlPesquisaProjeto, FiltrosComoParametros)
{
  const TCasoCfgPesqProjeto& c = GetParam();
  const TSqlPesquisa s = FSqlPesquisaProjeto(c.filtro);
  // The branch condition is present in each case, even with no other filter, so the optional ones
  // can all begin with AND.
  EXPECT_EQ(s.sql, "     SELECT projetoc.*, Cliente.Nome As NomeCliente, Vendend.nome as NomeVendedor \n"
                   "       FROM projetoc\n"
                   " INNER JOIN cliente ON cliente.codcliente = projetoc.codcliente\n"
                   "  LEFT JOIN Vendend ON Vendend.codvendedor = projetoc.codvendedor\n"
                   "      WHERE projetoc.codempresa = :PCODEMPRESA\n" +
                     QString::fromUtf8(c.condicoes) + " ORDER BY projetoc.codproj ");
  EXPECT_EQ(cfgPesqParametros(s), QString::fromUtf8(c.parametros));
}

// The two limits go in together: giving either date adds both conditions.
#define CFG_PESQ_DATAS " AND projetoc.datainicio >= :PDATAINI \n AND projetoc.datafim    <= :PDATAFIM \n"
// Codes are padded with zeros to the width stored, so "123" becomes 00000123 and "7" becomes 0007.
// A missing date is replaced by a far limit: only a start of 2026-03-01 gives an end of
// 2999-01-01, and only an end gives a start of 1950-01-01. With both missing, no date condition is
// added.
INSTANTIATE_TEST_SUITE_P(
  Casos, SqlPesquisaProjeto,
  ::testing::Values(
    TCasoCfgPesqProjeto{"SemFiltros", {"01", "", "", "", {}, {}}, "", "PCODEMPRESA=01"},
    TCasoCfgPesqProjeto{"TodosOsFiltros",
                 {"01", "obra d'agua", "123", "7", QDate(2026, 1, 1), QDate(2026, 6, 30)},
                 " AND upper(projetoc.nome) = :PNOME \n AND projetoc.codcliente = :PCODCLIENTE \n"
                 " AND projetoc.codvendedor = :PCODVENDEDOR \n" CFG_PESQ_DATAS,
                 "PCODEMPRESA=01|PNOME=OBRA D'AGUA|PCODCLIENTE=00000123|PCODVENDEDOR=0007|PDATAINI=2026-01-01|"
                 "PDATAFIM=2026-06-30"},
    TCasoCfgPesqProjeto{"SoInicio", {"02", "", "", "", QDate(2026, 3, 1), {}}, CFG_PESQ_DATAS,
                 "PCODEMPRESA=02|PDATAINI=2026-03-01|PDATAFIM=2999-01-01"},
    TCasoCfgPesqProjeto{"SoFim", {"02", "", "", "", {}, QDate(2026, 3, 31)}, CFG_PESQ_DATAS,
                 "PCODEMPRESA=02|PDATAINI=1950-01-01|PDATAFIM=2026-03-31"}),
  [](const ::testing::TestParamInfo<TCasoCfgPesqProjeto>& i) { return std::string(i.param.nome); });
#undef CFG_PESQ_DATAS

// ---- against the database ----

class ConfiguracaoPesquisaBanco : public TesteComBanco {
protected:
  // Creates the table when missing and adds the columns it lacks.
  void garanteColunas(const QString& tabela, const QStringList& colunas)
  {
    // A missing table is created with the full list at once, so there is nothing left to add and
    // the method returns.
    if (!TFuncoesBD::FExisteTabela(conexao(), tabela)) {
      executar("create table " + tabela + " (" + colunas.join(", ") + ")");
      return;
    }
    // Each entry is a name followed by its type; the part before the first blank, CODFORNEC in
    // "CODFORNEC CHAR(6) NOT NULL", is what gets looked up. A column already there keeps the type
    // it has.
    for (const QString& c : colunas)
      if (!TFuncoesBD::FExisteCampo(conexao(), tabela, c.section(' ', 0, 0)))
        executar("alter table " + tabela + " add " + c);
  }
  QStringList abre(const TSqlPesquisa& s, const QString& campo)
  {
    TConsulta q(conexao());
    // Gives the query both the statement and its values, so it has to come before Open.
    PAplicaSqlPesquisa(s, &q);
    q.Open();
    QStringList r;
    // Trimmed because CHAR columns come back padded with blanks; a null is read as "". The rows
    // keep the order of the result, so the expected lists also check the ORDER BY.
    for (; !q.Eof(); q.Next()) r << q.FieldByName(campo).AsString().trimmed();
    return r;
  }
};

TEST_F(ConfiguracaoPesquisaBanco, LeLinhaDaChaveComPadroes)
{
  executar("insert into CONFPESQUISA (TABELA, CAMPOS, DECIMAIS, SOMENTEFILIALATIVA) "
           "values ('COMBOPRODUTO', 'CODPROD#DESCRICAO#', 3, 'S')");
  executar("insert into CONFPESQUISA (TABELA, CAMPOS) values ('COMBOFORNECE', 'NOME#')");
  // Writes the nulls explicitly, so the check does not depend on any default the columns may have.
  executar("update CONFPESQUISA set DECIMAIS = null, SOMENTEFILIALATIVA = null where TABELA = 'COMBOFORNECE'");

  // The key is asked for in mixed case and must still find the row stored as COMBOPRODUTO.
  const TConfPesquisa produto = FLeConfPesquisa(conexao(), "comboProduto");
  EXPECT_TRUE(produto.existe);
  EXPECT_EQ(produto.campos, "CODPROD#DESCRICAO#");
  EXPECT_EQ(produto.decimais, 3);
  EXPECT_EQ(produto.somenteFilialAtiva, "S");

  const TConfPesquisa fornece = FLeConfPesquisa(conexao(), "COMBOFORNECE");
  EXPECT_TRUE(fornece.existe);
  // Null in the row reads as the same 0 and "N" that a missing row gives below; existe is what
  // tells the two apart.
  EXPECT_EQ(fornece.decimais, 0);
  EXPECT_EQ(fornece.somenteFilialAtiva, "N");

  const TConfPesquisa nenhuma = FLeConfPesquisa(conexao(), "COMBOCLIENTE");
  EXPECT_FALSE(nenhuma.existe);
  EXPECT_TRUE(nenhuma.campos.isEmpty());
  EXPECT_EQ(nenhuma.decimais, 0);
  EXPECT_EQ(nenhuma.somenteFilialAtiva, "N");
}

TEST_F(ConfiguracaoPesquisaBanco, PesquisaDeFornecedores)
{
  garanteColunas("FORNECE", {"CODFORNEC CHAR(6) NOT NULL", "NOME VARCHAR(60)", "NOMEFANTASIA VARCHAR(60)",
                             "CGCCPF VARCHAR(18)", "ATIVO VARCHAR(1)", "CODCIDADE VARCHAR(5)", "CODTIPO VARCHAR(3)"});
  executar("insert into CIDADES (CODCIDADE, CIDADE) values ('00001', 'CAMPINAS')");
  executar("insert into TIPOFOR (CODTIPO, DESCTIPO) values ('001', 'MATERIAL')");
  executar("insert into FORNECE (CODFORNEC, NOME, CGCCPF, ATIVO, CODCIDADE, CODTIPO) "
           "values ('000001', 'D''AVILA PECAS', '12345678000190', 'S', '00001', '001')");
  // Shares the beginning of its name with supplier 000001, so only ATIVO keeps it out of the
  // search for "d'avila".
  executar("insert into FORNECE (CODFORNEC, NOME, CGCCPF, ATIVO) values ('000002', 'D''AVILA INATIVO', '1', 'N')");
  // ATIVO is null, as are city and type: this supplier must count as active and survive the joins,
  // which are left joins.
  executar("insert into FORNECE (CODFORNEC, NOME, CGCCPF) values ('000003', 'ACME', '98765432000100')");
  executar("insert into CONFPESQUISA (TABELA, CAMPOS) values ('COMBOFORNECE', 'NOME#CIDADE#DESCTIPO#SENHA#')");

  // Here the column names come from the real tables, so SENHA is refused because FORNECE has no
  // such column.
  const TBasePesquisa base = FBasePesquisaFornece(FLeConfPesquisa(conexao(), "COMBOFORNECE"),
                                                  FColunasPesquisa(conexao(), {"FORNECE", "CIDADES", "TIPOFOR"}));
  EXPECT_EQ(base.recusados, QStringList{"SENHA"});
  // An apostrophe is part of the name searched; inactive suppliers are left out.
  EXPECT_EQ(abre(FSqlPesquisaFornece(base.sql, TTipoPesqFornece::Nome, false, "d'avila"), "CODFORNEC"),
            QStringList{"000001"});
  // Ordered by name, ACME comes before D'AVILA PECAS, hence 000003 before 000001.
  EXPECT_EQ(abre(FSqlPesquisaFornece(base.sql, TTipoPesqFornece::Nome, false, ""), "CODFORNEC"),
            (QStringList{"000003", "000001"}));
  EXPECT_EQ(abre(FSqlPesquisaFornece(base.sql, TTipoPesqFornece::CnpjCpf, false, "12.345.678/0001-90"), "DESCTIPO"),
            QStringList{"MATERIAL"});
  // Without a configuration row: the default columns.
  executar("delete from CONFPESQUISA");
  // The default supplier statement reads FORNECE alone, so the columns of the other two tables are
  // not needed.
  const TBasePesquisa padrao =
    FBasePesquisaFornece(FLeConfPesquisa(conexao(), "COMBOFORNECE"), FColunasPesquisa(conexao(), {"FORNECE"}));
  EXPECT_EQ(abre(FSqlPesquisaFornece(padrao.sql, TTipoPesqFornece::Nome, true, ""), "CODFORNEC"),
            (QStringList{"000003", "000001"}));
}

TEST_F(ConfiguracaoPesquisaBanco, PesquisaDeClientes)
{
  // CODCLIENTE and NOME are not listed although the inserts use them: the test counts on the table
  // already having both. ENDERECO, BAIRRO, ESTADO, INSCEST and CEP are there for the default
  // statement, which names them.
  garanteColunas("CLIENTE", {"NOMEFANTASIA VARCHAR(60)", "CGCCPF VARCHAR(18)", "ATIVO VARCHAR(1)",
                             "CODCIDADE VARCHAR(5)", "FONE VARCHAR(20)", "PREFIXCELULAR VARCHAR(4)",
                             "CELULAR VARCHAR(12)", "ENDERECO VARCHAR(60)", "BAIRRO VARCHAR(30)", "ESTADO VARCHAR(2)",
                             "INSCEST VARCHAR(20)", "CEP VARCHAR(9)"});
  executar("insert into CIDADES (CODCIDADE, CIDADE) values ('00001', 'CAMPINAS')");
  executar("insert into CLIENTE (CODCLIENTE, NOME, CGCCPF, ATIVO, CODCIDADE, FONE) "
           "values ('00000001', 'ANA D''AVILA', '12345678000190', 'S', '00001', '(11)9999-1234')");
  // The mobile number is split over two columns and joined by the search: (19) and 99999-0000
  // become 19999990000, which contains 9999.
  executar("insert into CLIENTE (CODCLIENTE, NOME, ATIVO, PREFIXCELULAR, CELULAR) "
           "values ('00000002', 'ANA INATIVA', 'N', '(19)', '99999-0000')");
  executar("insert into CONFPESQUISA (TABELA, CAMPOS) values ('COMBOCLIENTE', 'NOME#CIDADE#')");

  const TBasePesquisa base = FBasePesquisaCliente(FLeConfPesquisa(conexao(), "COMBOCLIENTE"),
                                                  FColunasPesquisa(conexao(), {"CLIENTE", "CIDADES"}));
  // The apostrophe is typed as part of the name, and the city arrives through the join that the
  // configured CIDADE brings in.
  EXPECT_EQ(abre(FSqlPesquisaCliente(base.sql, TTipoPesqCliente::Nome, "ana d'", false), "CIDADE"),
            QStringList{"CAMPINAS"});
  // CODCLIENTE can be read although CAMPOS does not name it, because the base statement appends
  // it. Customer 00000002 also matches 9999 but is inactive.
  EXPECT_EQ(abre(FSqlPesquisaCliente(base.sql, TTipoPesqCliente::Telefone, "9999", false), "CODCLIENTE"),
            QStringList{"00000001"});
  EXPECT_EQ(abre(FSqlPesquisaCliente(base.sql, TTipoPesqCliente::Telefone, "9999", true), "CODCLIENTE"),
            (QStringList{"00000001", "00000002"}));
  EXPECT_EQ(abre(FSqlPesquisaCliente(base.sql, TTipoPesqCliente::CnpjCpf, "12.345.678/0001-90", false), "NOME"),
            QStringList{"ANA D'AVILA"});
  // Longer than the column: nothing found, no error.
  EXPECT_TRUE(abre(FSqlPesquisaCliente(base.sql, TTipoPesqCliente::CnpjCpf, "1234567890123456789012", false), "NOME")
                .isEmpty());
  // Without names: the default statement.
  const TBasePesquisa padrao = FBasePesquisaCliente(TConfPesquisa{}, FColunasPesquisa(conexao(), {"CLIENTE"}));
  // TELEFONE exists only as the alias in the default statement, so reading it shows which
  // statement ran. The second customer has no FONE and gives "".
  EXPECT_EQ(abre(FSqlPesquisaCliente(padrao.sql, TTipoPesqCliente::Nome, "", true), "TELEFONE"),
            (QStringList{"(11)9999-1234", ""}));
}

TEST_F(ConfiguracaoPesquisaBanco, PesquisaDeFabricantes)
{
  garanteColunas("CADFABR", {"CODFABRIC VARCHAR(5)", "DESCRICAO VARCHAR(30)"});
  // Inserted before HOYA, so the expected order below cannot come from the order of insertion.
  executar("insert into CADFABR (CODFABRIC, DESCRICAO) values ('00002', 'ZEISS')");
  executar("insert into CADFABR (CODFABRIC, DESCRICAO) values ('00001', 'HOYA')");
  EXPECT_EQ(abre(FSqlPesquisaFabricante(""), "CODFABRIC"), (QStringList{"00001", "00002"}));
  EXPECT_EQ(abre(FSqlPesquisaFabricante(" zei "), "DESCRICAO"), QStringList{"ZEISS"});
}

TEST_F(ConfiguracaoPesquisaBanco, PesquisaDeProjetos)
{
  garanteColunas("PROJETOC", {"CODPROJ INTEGER", "CODEMPRESA VARCHAR(2)", "NOME VARCHAR(20)", "CODCLIENTE CHAR(8)",
                              "CODVENDEDOR VARCHAR(4)", "DATAINICIO DATE", "DATAFIM DATE"});
  garanteColunas("VENDEND", {"CODVENDEDOR VARCHAR(4)", "NOME VARCHAR(60)"});
  executar("insert into CLIENTE (CODCLIENTE, NOME) values ('00000123', 'ANA')");
  executar("insert into VENDEND (CODVENDEDOR, NOME) values ('0007', 'JOAO')");
  // The name is stored in mixed case. The search puts both the column and the typed text in upper
  // case, so "obra sul" finds it.
  executar("insert into PROJETOC (CODPROJ, CODEMPRESA, NOME, CODCLIENTE, CODVENDEDOR, DATAINICIO, DATAFIM) "
           "values (1, '01', 'Obra Sul', '00000123', '0007', '2026-01-10', '2026-02-10')");
  // It has neither seller nor dates: the left join to Vendend keeps it in the result, while any
  // date condition drops it, since null meets no comparison.
  executar("insert into PROJETOC (CODPROJ, CODEMPRESA, NOME, CODCLIENTE) values (2, '01', 'SEM DATAS', '00000123')");
  // The same customer in another branch, which the searches for branch 01 must leave out.
  executar("insert into PROJETOC (CODPROJ, CODEMPRESA, NOME, CODCLIENTE) values (3, '02', 'OUTRA FILIAL', '00000123')");

  // Both dates blank: the projects without dates are found too.
  EXPECT_EQ(abre(FSqlPesquisaProjeto({"01", "", "123", "", {}, {}}), "CODPROJ"), (QStringList{"1", "2"}));
  EXPECT_EQ(abre(FSqlPesquisaProjeto({"01", "obra sul", "", "7", {}, {}}), "NOMEVENDEDOR"), QStringList{"JOAO"});
  // With just a start given, the end becomes 2999-01-01. Project 1 fits, and project 2 falls out
  // because its dates are null.
  EXPECT_EQ(abre(FSqlPesquisaProjeto({"01", "", "", "", QDate(2026, 1, 1), {}}), "CODPROJ"), QStringList{"1"});
  // A project has to lie wholly inside the period: project 1 starts on 10 January, one day before
  // the limit, so it is left out although it runs until 10 February.
  EXPECT_TRUE(abre(FSqlPesquisaProjeto({"01", "", "", "", QDate(2026, 1, 11), QDate(2026, 3, 1)}), "CODPROJ").isEmpty());
}

} // namespace
