// Step "ATUALIZANDO BANCO 23.04" of the newer list: technical-note keys,
// the technical responsible per state from the installation's settings,
// rejection texts, report models, reversal CFOP rows and identities.
#include "UEsquemaTeste.h"
#include "UFormatoDicionario.h"
#include "schema/steps/UNumeracaoMovimentos.h"
#include "schema/steps/UPassosBanco2304.h"

class PassosBanco2304 : public EsquemaTeste {
protected:
  bool gravado() { return valor("SELECT COUNT(*) FROM SCRIPTS WHERE SCRIPT = 'ATUALIZANDO BANCO 23.04'") == "1"; }
  void rodaPendente()
  {
    sql("DELETE FROM SCRIPTS WHERE SCRIPT = 'ATUALIZANDO BANCO 23.04'");
    erros.clear();
    auto motor = novoMotor();
    PAtualizaBanco2304(*motor, kPassoBanco2304, true);
  }
  QString paradiv(const char* chave)
  {
    return valor(QStringLiteral("SELECT TIPO || '|' || COALESCE(CAMPOSTRING, '') || '|' || COALESCE(CAST(CAMPOINTEGER AS "
                                "INTEGER), '') || '|' || COALESCE(EXTRACT(YEAR FROM CAMPODATE) || '-' || "
                                "EXTRACT(MONTH FROM CAMPODATE) || '-' || EXTRACT(DAY FROM CAMPODATE), '') FROM PARADIV "
                                "WHERE ID_DESCRICAO = '%1'")
                   .arg(QLatin1String(chave)));
  }
  QString paradivemp(const char* filial, const char* chave)
  {
    return valor(QStringLiteral("SELECT CAST(CAMPOINTEGER AS INTEGER) FROM PARADIVEMP WHERE ID_CODEMPRESA = '%1' AND "
                                "ID_DESCRICAO = '%2'")
                   .arg(QLatin1String(filial), QLatin1String(chave)));
  }
  QString fonteTrigger(const char* nome)
  {
    return valor(QStringLiteral("SELECT RDB$TRIGGER_SOURCE FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = '%1'")
                   .arg(QLatin1String(nome)));
  }
};

TEST_F(PassosBanco2304, DoZeroEDeNovo)
{
  EXPECT_TRUE(gravado());
  const struct {
    const char* chave;
    const char* esperado;
  } chaves[] = {
    {"UFSTRETIDONOTAFISCAL", "S|RS|0|"},
    {"GERATAGSICMSSTFCPRETIDO", "I||0|"},
    {"IDENTIFICADORICMSSTPRESUMIDO", "I||0|"},
    {"NOTATECNICA_2018.005_1.10", "D||0|2019-6-3"},
    {"NOTATECNICA_2018.005_1.10_NFCE", "D||0|2019-6-3"},
    {"DATA_NT_2018.005_1.0", "D||0|2019-6-3"},
    {"UF_GERARESPONSAVELTECNICO", "S|AM,MS,PE,PR,SC,TO|0|"},
    {"UF_VALIDACARACTERESPECIAL_MSGCONTNFCE", "S|MT|0|"},
    {"ACESSOTROCAPDVPORUSUARIO", "I||0|"},
  };
  for (const auto& c : chaves) EXPECT_EQ(paradiv(c.chave), QString::fromUtf8(c.esperado)) << c.chave;
  EXPECT_EQ(valor("SELECT COUNT(*) FROM PARADIV WHERE ID_DESCRICAO = 'USUARIOSACESSOTROCAPDV' AND TIPO = 'B'"), "1");
  EXPECT_EQ(valor("SELECT COUNT(*) || '|' || COUNT(DISTINCT UF) FROM DADOSRESPONSAVELTECNICO"), "27|27");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM MENSAGENSNFE WHERE CODIGO IN ('207', '208', '213', '220', '224', '267', "
                  "'268', '273', 'CNPJFab')"),
            "9");
  EXPECT_EQ(valor("SELECT TIPO FROM MENSAGENSNFE WHERE CODIGO = 'CNPJFab'"), "XSD");
  EXPECT_EQ(valor("SELECT LIST(CFOP, ',') FROM (SELECT CFOP FROM CFOP_OPERACAO WHERE TABELA = 'PEDIDOESTORNO' AND "
                  "CAMPO = 'NFESTORNO' AND VALOR = '1' ORDER BY CFOP)"),
            "1949,2102,2949,5949,6949"); // (with the rows of release 22.06B)
  EXPECT_EQ(valor("SELECT COUNT(*) FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME IN ('DADOSRESPONSAVELTECNICO_BI0', "
                  "'REJEICOESEMISSAO_BI0', 'LIQLOTEPAGARPORTIPO_BI0', 'PERMISSAOUSUARIOTROCA_BI0')"),
            "4");
  // Every insert numbered by the exchange permissions' generator, even one that names its ID.
  sql("INSERT INTO PERMISSAOUSUARIOTROCA (ID, USUARIO, SEMDOCUMENTODEORIGEM) VALUES (500, 'ANA', 0)");
  EXPECT_NE(valor("SELECT ID FROM PERMISSAOUSUARIOTROCA WHERE USUARIO = 'ANA'"), "500");
  sql("DELETE FROM PERMISSAOUSUARIOTROCA");

  EXPECT_TRUE(teste::diferencasDoDicionario(cn()).isEmpty())
    << teste::diferencasDoDicionario(cn()).join('\n').toStdString();
  atualizaDuasVezesSemMudanca();
}

// What a database already holds: rows by state and branch, messages of
// both kinds, CFOP rows, keys of older values.
TEST_F(PassosBanco2304, BancoComDadosAnteriores)
{
  sql("UPDATE FILIAIS SET ESTADO = 'MG' WHERE CODEMPRESA = '01';"
      "INSERT INTO FILIAIS (CODEMPRESA, NOMEEMPRESA, ESTADO) VALUES ('02', 'SEGUNDA', 'SP');"
      "INSERT INTO FILIAIS (CODEMPRESA, NOMEEMPRESA, ESTADO) VALUES ('03', 'TERCEIRA', 'RS');"
      "INSERT INTO FILIAIS (CODEMPRESA, NOMEEMPRESA, ESTADO) VALUES ('04', 'QUARTA', 'SP');"
      "DELETE FROM PARADIVEMP WHERE ID_DESCRICAO = 'ENVIARDADOS_STRET_ICMSSUBSTITUTO_NFE';"
      "INSERT INTO PARADIVEMP (ID_CODEMPRESA, ID_DESCRICAO, TIPO, CAMPOINTEGER, LEGENDA, UTILIZA_PAINEL_REGRAS) "
      "VALUES ('04', 'ENVIARDADOS_STRET_ICMSSUBSTITUTO_NFE', 'I', 7, '', 0);"
      "UPDATE DADOSRESPONSAVELTECNICO SET NOMECONTATO = 'ALTERADO PELO USUARIO' WHERE UF = 'PR';"
      "DELETE FROM MENSAGENSNFE WHERE CODIGO = '207';"
      "INSERT INTO MENSAGENSNFE (CODIGO, TIPO, DESCRICAO_REGRA, MENSAGEMAMIGAVEL) VALUES ('207', 'SEFAZ', 'a', 'b');"
      "INSERT INTO MENSAGENSNFE (CODIGO, TIPO, DESCRICAO_REGRA, MENSAGEMAMIGAVEL) VALUES ('207', 'XSD', 'c', 'd');"
      "DELETE FROM CFOP_OPERACAO WHERE CFOP = '2102' AND TABELA = 'PEDIDOESTORNO';"
      "UPDATE PARADIV SET CAMPOSTRING = 'SP' WHERE ID_DESCRICAO = 'UFSTRETIDONOTAFISCAL';"
      "UPDATE PARADIV SET CAMPOSTRING = 'AM' WHERE ID_DESCRICAO = 'UF_GERARESPONSAVELTECNICO'");
  rodaPendente();
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_TRUE(gravado());
  // The ST-withheld tags on for branches in MG and RS; SP keeps what it had or gets 0.
  EXPECT_EQ(paradivemp("01", "ENVIARDADOS_STRET_ICMSSUBSTITUTO_NFE"), "1");
  EXPECT_EQ(paradivemp("02", "ENVIARDADOS_STRET_ICMSSUBSTITUTO_NFE"), "0");
  EXPECT_EQ(paradivemp("03", "ENVIARDADOS_STRET_ICMSSUBSTITUTO_NFE"), "1");
  EXPECT_EQ(paradivemp("04", "ENVIARDADOS_STRET_ICMSSUBSTITUTO_NFE"), "7");
  EXPECT_EQ(paradivemp("04", "GERADECRETO47547"), "0");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM DAV_RELATORIOS WHERE CODMODELOREL IN (6, 7)"), "8");
  // A user's change to a technical-responsible row is overwritten.
  EXPECT_EQ(valor("SELECT COUNT(*) FROM DADOSRESPONSAVELTECNICO WHERE NOMECONTATO = 'ALTERADO PELO USUARIO'"), "0");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM DADOSRESPONSAVELTECNICO"), "27");
  // Both kinds of code 207 get the texts.
  EXPECT_EQ(valor("SELECT COUNT(*) FROM MENSAGENSNFE WHERE CODIGO = '207' AND TIPO = 'SEFAZ' AND "
                  "DESCRICAO_REGRA = 'CNPJ do emitente inválido'"),
            "2");
  // The reversal CFOP rows once each (with the two of release 22.06B).
  EXPECT_EQ(valor("SELECT COUNT(*) || '|' || COUNT(DISTINCT CFOP) FROM CFOP_OPERACAO WHERE TABELA = 'PEDIDOESTORNO'"),
            "5|5");
  EXPECT_EQ(paradiv("UFSTRETIDONOTAFISCAL"), "S|SP|0|");
  EXPECT_EQ(paradiv("UF_GERARESPONSAVELTECNICO"), "S|AM,MS,PE,PR,SC,TO|0|");
}

// The technical responsible comes from the installation's settings and is
// never shown in the progress or the error list.
TEST_F(PassosBanco2304, ResponsavelTecnicoDaInstalacao)
{
  qputenv("ORVALIS_RESPTEC_CNPJ", "99888777000166");
  qputenv("ORVALIS_RESPTEC_EMAIL", "fiscal@exemplo.com.br");
  progresso.clear();
  rodaPendente();
  qunsetenv("ORVALIS_RESPTEC_CNPJ");
  qunsetenv("ORVALIS_RESPTEC_EMAIL");
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_EQ(valor("SELECT COUNT(*) FROM DADOSRESPONSAVELTECNICO WHERE CNPJ = '99888777000166' AND EMAIL = "
                  "'fiscal@exemplo.com.br' AND IDCSRT = 0 AND ENVIARDADOSCSRT = 0 AND CSRT = ''"),
            "27");
  for (const QString& p : progresso) EXPECT_FALSE(p.contains("99888777000166")) << p.toStdString();
}

// The identity of LIQLOTEPAGARPORTIPO that every update keeps is the one the
// step lays: neither rewrites the other.
TEST_F(PassosBanco2304, IdentidadeDoLotePagarConcordaComACorrecao)
{
  sql("DROP TRIGGER LIQLOTEPAGARPORTIPO_BI0");
  auto motor = novoMotor();
  PCriaNumeracaoMovimentos(*motor, {}, false);
  const QString daCorrecao = fonteTrigger("LIQLOTEPAGARPORTIPO_BI0");
  ASSERT_FALSE(daCorrecao.isEmpty());
  rodaPendente();
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_EQ(fonteTrigger("LIQLOTEPAGARPORTIPO_BI0"), daCorrecao);
  sql("INSERT INTO LIQLOTEPAGARPORTIPO (NUMLIQUIDACAO, CODEMPRESA, NUMORD, TIPOENTIDADE) VALUES (1, '01', 'X', 1);"
      "INSERT INTO LIQLOTEPAGARPORTIPO (ID, NUMLIQUIDACAO, CODEMPRESA, NUMORD, TIPOENTIDADE) VALUES (900, 1, '01', "
      "'Y', 1)");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM LIQLOTEPAGARPORTIPO WHERE ID = 900"), "1");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM LIQLOTEPAGARPORTIPO WHERE NUMORD = 'X' AND ID > 0"), "1");
}

// A failure ends the step under its title; it stays pending and completes
// at the next update.
TEST_F(PassosBanco2304, FalhaDeixaOPassoPendente)
{
  sql("DROP TABLE PERMISSAOUSUARIOTROCA");
  rodaPendente();
  ASSERT_FALSE(erros.isEmpty());
  EXPECT_TRUE(erros.last().startsWith("Script 23.04 | Exceção: ")) << erros.last().toStdString();
  EXPECT_FALSE(gravado());
  erros.clear();
  auto motor = novoMotor();
  motor->PExecutaAtualizacao();
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_TRUE(gravado());
}
