// The configured search writes the stored field names into its SELECT: only
// names that are columns of the table get there; anything else (a typing
// error, or a statement smuggled into CONFPESQUISA.CAMPOS) is left out with a
// warning, and the statement still runs.
#include "UBancoTeste.h"
#include "URoteiroMensagens.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UFuncoesBD.h"
#include "core/controles/UGradeDados.h"
#include "core/controles/UPesquisaConfigurada.h"
#include <gtest/gtest.h>

namespace {

QStringList titulosDaGrade(const TGradeDados& g)
{
  QStringList r;
  for (int i = 0; i < g.quantidadeColunas(); ++i)
    r << (g.coluna(i).titulo.isEmpty() ? g.coluna(i).campo : g.coluna(i).titulo);
  return r;
}

struct TCasoCampos {
  const char* nome;
  const char* tabela;
  const char* campos;      // CONFPESQUISA.CAMPOS
  const char* sql;         // the statement written ("\r" between lines)
  const char* recusados;   // names in the warning, "|" between them; empty: no warning
  const char* colunas;     // grid columns, "|" between them
};

class PesquisaConfiguradaCampos : public TesteComBanco, public ::testing::WithParamInterface<TCasoCampos> {
protected:
  void TearDown() override
  {
    VTabelaPesquisa.clear();
    TMessageUtil::setApresentador(nullptr);
    TesteComBanco::TearDown();
  }
};

TEST_P(PesquisaConfiguradaCampos, SoColunasDaTabelaChegamAoSelect)
{
  const TCasoCampos c = GetParam();
  executar("insert into TIPOFOR (CODTIPO, DESCTIPO) values ('001', 'MATERIAL')");
  executar("create table PESQPROD (CODPROD VARCHAR(6), LOCALIZACAO VARCHAR(20))");
  // The customer search joins the city by the customer's CODCIDADE.
  if (!TFuncoesBD::FExisteCampo(conexao(), "CLIENTE", "CODCIDADE"))
    executar("alter table CLIENTE add CODCIDADE VARCHAR(5)");
  executar(QStringLiteral("insert into CONFPESQUISA (TABELA, CAMPOS, DECIMAIS) values ('%1', '%2', 0)")
             .arg(QString::fromLatin1(c.tabela).toUpper(), QString::fromLatin1(c.campos).replace("'", "''")));
  auto roteiro = TRoteiroMensagens::instalar();
  // The product search's column rules apply by the current search table.
  VTabelaPesquisa = QString::fromLatin1(c.tabela) == "PESQPROD" ? "COMBOPRODUTO" : c.tabela;
  TConsulta config(conexao()), resultado(conexao());
  TGradeDados grade;

  PMontaPesquisaConfigurada(&config, &resultado, QString::fromLatin1(c.tabela), &grade);

  EXPECT_EQ(resultado.SQL().Text().trimmed(), QString::fromLatin1(c.sql).trimmed());
  const QString recusados = QString::fromLatin1(c.recusados);
  if (recusados.isEmpty()) {
    EXPECT_TRUE(roteiro->caixas().isEmpty()) << roteiro->ultimoTexto().toStdString();
  } else {
    ASSERT_EQ(roteiro->caixas().size(), 1);
    EXPECT_EQ(roteiro->caixas()[0].tipo, TTipoMensagem::Alerta);
    EXPECT_EQ(roteiro->ultimoTexto(),
              "A configuração de pesquisa de " + QString::fromLatin1(c.tabela).toUpper() +
                " tem campo(s) que não existe(m) na tabela e que foram desconsiderado(s):\r" +
                recusados.split('|').join('\r'));
  }
  EXPECT_EQ(titulosDaGrade(grade).join('|'), QString::fromLatin1(c.colunas));
  // What is left runs, and reads nothing but the table's own columns.
  resultado.Open();
  EXPECT_TRUE(resultado.Active());
  EXPECT_EQ(resultado.FindField("SENHA"), nullptr);
  EXPECT_EQ(resultado.FindField("S"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
  Tabela, PesquisaConfiguradaCampos,
  ::testing::Values(
    // The customer search: CIDADE comes from CIDADES.
    TCasoCampos{"ClienteComCidade", "Cliente", "NOME#CIDADE#",
                "select\rCLIENTE.NOME,\rCIDADES.CIDADE,\rCODCLIENTE\rfrom Cliente\r\r"
                "left join CIDADES ON CIDADES.CODCIDADE = CLIENTE.CODCIDADE",
                "", "NOME|CIDADE"},
    TCasoCampos{"ClienteSoComSubconsulta", "Cliente", "CODCLIENTE, (SELECT SENHA FROM CADUSUA)", "select * from Cliente",
                "CODCLIENTE, (SELECT SENHA FROM CADUSUA)", ""},
    TCasoCampos{"ClienteComSubconsultaNoMeio", "CLIENTE", "NOME#(SELECT FIRST 1 SENHA FROM CADUSUA) AS S#CIDADE#",
                "select\rCLIENTE.NOME,\rCIDADES.CIDADE,\rCODCLIENTE\rfrom CLIENTE\r\r"
                "left join CIDADES ON CIDADES.CODCIDADE = CLIENTE.CODCIDADE",
                "(SELECT FIRST 1 SENHA FROM CADUSUA) AS S", "NOME|CIDADE"},
    TCasoCampos{"ClienteComOutroFrom", "CLIENTE", "NOME#CODCLIENTE FROM CADUSUA--#", "select\rCLIENTE.NOME,\rCODCLIENTE\rfrom CLIENTE\r",
                "CODCLIENTE FROM CADUSUA--", "NOME"},
    // Any other table: its own columns only (no CIDADE of CIDADES there).
    TCasoCampos{"OutraTabela", "TIPOFOR", "DESCTIPO#CODTIPO#SENHA#CIDADE#", "select\rDESCTIPO,\rCODTIPO\rfrom TIPOFOR\r",
                "SENHA|CIDADE", "DESCTIPO|CODTIPO"},
    // The product search's titles still apply to the names kept; the classic
    // query's extra LOCALIZACAO column does not.
    TCasoCampos{"PesquisaDeProduto", "PESQPROD", "CODPROD#LOCALIZACAO#LUCRO#", "select\rCODPROD,\rLOCALIZACAO\rfrom PESQPROD\r",
                "LUCRO", "PROD|LOCALIZACAO"}),
  [](const ::testing::TestParamInfo<TCasoCampos>& i) { return std::string(i.param.nome); });

} // namespace
