// The point-of-sale steps at the head of the older list (entries 1 to 26),
// the bank steps 11.05a and 11.06a and the routines of step 11.07a, on the
// test's database (created from nothing, so every one of them has run).
#include "UEsquemaTeste.h"
#include "UFormatoDicionario.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UInjecaoFalhas.h"
#include "core/sessao/USessao.h"
#include "schema/UAtualizaBaseDados.h"
#include "schema/steps/UPassosEcf.h"
#include "UPassosAnterioresTeste.h"

using PassosEcf = PassosAnterioresTeste;

// A database created from nothing went through every one of these steps.
TEST_F(PassosEcf, BancoNovoTemTodasAsEtapas)
{
  for (int p = 1; p <= 26; ++p) EXPECT_TRUE(gravado(p)) << FListaAnterior()[p - 1].nome;
  EXPECT_TRUE(gravado(79));
  EXPECT_TRUE(gravado(80));
  EXPECT_TRUE(gravado(65));
  EXPECT_TRUE(gravado(74));
  EXPECT_TRUE(gravado(72));
  // A second walk changes nothing.
  const QString antes = retrato();
  roda({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 79, 80});
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  TUtilsAtualizaBD(cn(), {}, {}, true).PLiberaTravaAtualizacao();
  EXPECT_EQ(retrato(), antes);
}

// ENCERRA's 24 instalment pairs, each value before its date; the keys and
// indices of the closing and item tables; the machine's three-character default.
TEST_F(PassosEcf, Ecf911cParcelasChavesEPadroes)
{
  const QStringList colunas = linhas(
    "SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'ENCERRA' AND "
    "(RDB$FIELD_NAME LIKE 'VLRPARC%' OR RDB$FIELD_NAME LIKE 'DT\\_PARC%' ESCAPE '\\') ORDER BY RDB$FIELD_POSITION");
  QStringList esperado;
  for (int i = 1; i <= 24; ++i) esperado << "VLRPARC" + QString::number(i) << "DT_PARC" + QString::number(i);
  EXPECT_EQ(colunas, esperado);
  EXPECT_EQ(chave("ENCERRA"), "PK_ENCERRA:CODEMPRESA,PDV,CUPOM");
  // (A database from nothing has the item id in it, from the DAV preparation.)
  EXPECT_EQ(chave("VENDPDV"), "PK_VENDPDV:CODEMPRESA,PDV,CUPOM,ITEM,CODPROD,CODGRADE,ID_ITEM");
  EXPECT_EQ(indices("'ENCERRA_IDX1', 'ENCERRA_IDX2', 'ENCERRA_IDX3', 'VENDPDV_IDX1', 'INTEGECF_IDX1'"), 5);
  EXPECT_EQ(valor("SELECT RDB$DEFAULT_SOURCE FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'PDVFISC' AND "
                  "RDB$FIELD_NAME = 'MAQUINA'"),
            "DEFAULT '000'");
  // A row without its machine takes the default whole.
  sql("INSERT INTO PDVFISC (NUMSERIE) VALUES ('ABC')");
  EXPECT_EQ(valor("SELECT CODEMPRESA || '/' || MAQUINA FROM PDVFISC WHERE NUMSERIE = 'ABC'"), "00/000");

  // An older key, a loose index and a trigger go; the step's keys come back.
  sql("ALTER TABLE VENDPDV DROP CONSTRAINT PK_VENDPDV;"
      "ALTER TABLE VENDPDV ADD CONSTRAINT VENDPDV_ANTIGA PRIMARY KEY (CODEMPRESA, PDV, CUPOM, ITEM);"
      "CREATE INDEX VENDPDV_SOLTO ON VENDPDV (CODPROD)");
  sql("CREATE TRIGGER ENCERRA_VELHO FOR ENCERRA ACTIVE BEFORE INSERT AS BEGIN END");
  pendente(1);
  roda({1});
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_TRUE(gravado(1));
  EXPECT_EQ(chave("VENDPDV"), "PK_VENDPDV:CODEMPRESA,PDV,CUPOM,ITEM,CODPROD,CODGRADE");
  EXPECT_EQ(indices("'VENDPDV_SOLTO', 'VENDPDV_ANTIGA'"), 0);
  EXPECT_EQ(valor("SELECT COUNT(*) FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = 'ENCERRA_VELHO'"), "0");
  EXPECT_EQ(indices("'ENCERRA_IDX1', 'ENCERRA_IDX2', 'ENCERRA_IDX3', 'VENDPDV_IDX1'"), 3)
    << "ENCERRA_IDX3 é de outra etapa, que não rodou de novo";
}

// Rows that break a new key: the key is reported, the step stays pending
// with what it makes after the key left undone, and completes once the
// rows are mended.
TEST_F(PassosEcf, LinhasQueQuebramAChaveDeixamAEtapaPendente)
{
  const struct {
    int posicao;
    const char* tabela;
    const char* chave;
    const char* preparo;
    const char* conserto;
    const char* seguintes; // counts what the step makes after the key: none while the key fails
  } casos[] = {
    {1, "ENCERRA", "PK_ENCERRA",
     "ALTER TABLE ENCERRA DROP CONSTRAINT PK_ENCERRA;"
     "INSERT INTO ENCERRA (CODEMPRESA, PDV, CUPOM, VLRDINHEIRO) VALUES ('01', '0001', '000001', 1);"
     "INSERT INTO ENCERRA (CODEMPRESA, PDV, CUPOM, VLRDINHEIRO) VALUES ('01', '0001', '000001', 2)",
     "DELETE FROM ENCERRA WHERE VLRDINHEIRO = 2", nullptr},
    {25, "ESPELHOPEDIDOC", "PK_ESPELHOPEDIDOC",
     "ALTER TABLE ESPELHOPEDIDOC DROP CONSTRAINT PK_ESPELHOPEDIDOC;"
     "INSERT INTO ESPELHOPEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, MD5) VALUES ('01', '55', '00000001', 'A');"
     "INSERT INTO ESPELHOPEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, MD5) VALUES ('01', '55', '00000001', 'B')",
     "DELETE FROM ESPELHOPEDIDOC WHERE MD5 = 'B'", nullptr},
    {79, "DOCUPAGFATURA", "PK_DOCUPAGFATURA",
     "ALTER TABLE DOCUPAGFATURA DROP CONSTRAINT PK_DOCUPAGFATURA;DROP INDEX DOCUPAG_IDX1;"
     "ALTER TABLE PROPOSTA DROP DESCPERC;"
     "INSERT INTO DOCUPAGFATURA (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, FATURA) "
     "VALUES ('01', 'DP', '000000000000001', '00000001', 'A');"
     "INSERT INTO DOCUPAGFATURA (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, FATURA) "
     "VALUES ('01', 'DP', '000000000000001', '00000001', 'B')",
     "DELETE FROM DOCUPAGFATURA WHERE FATURA = 'B'",
     "SELECT (SELECT COUNT(*) FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'DOCUPAG_IDX1') + (SELECT COUNT(*) FROM "
     "RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'PROPOSTA' AND RDB$FIELD_NAME = 'DESCPERC') FROM RDB$DATABASE"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.tabela);
    const QString chaveAntes = chave(c.tabela);
    sql(c.preparo);
    pendente(c.posicao);
    erros.clear();
    roda({c.posicao});
    EXPECT_FALSE(gravado(c.posicao));
    ASSERT_FALSE(erros.isEmpty());
    EXPECT_TRUE(erros.join('\n').contains(c.chave)) << erros.join('\n').toStdString();
    if (c.seguintes) EXPECT_EQ(valor(c.seguintes), "0");
    sql(c.conserto);
    erros.clear();
    roda({c.posicao});
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    EXPECT_TRUE(gravado(c.posicao));
    EXPECT_EQ(chave(c.tabela), chaveAntes);
    if (c.seguintes) EXPECT_EQ(valor(c.seguintes), "2");
  }
}

// A statement of step 9.11c that fails (each in turn) leaves the step
// pending or already complete; the next run completes it.
TEST_F(PassosEcf, Ecf911cFalhaEmCadaAcao)
{
  // The statements that change something, from a run without failures that
  // starts where every later run starts.
  pendente(1);
  roda({1});
  pendente(1);
  TInjecaoFalhas::armar(0, cn());
  roda({1});
  TInjecaoFalhas::desarmar();
  ASSERT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  const QStringList textos = TInjecaoFalhas::textos();
  QList<int> acoes;
  for (int i = 0; i < textos.size(); ++i)
    if (!textos[i].trimmed().startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive)) acoes << i + 1;
  ASSERT_GE(acoes.size(), 5);
  const auto completo = [this] {
    return chave("ENCERRA") == "PK_ENCERRA:CODEMPRESA,PDV,CUPOM" &&
           chave("VENDPDV") == "PK_VENDPDV:CODEMPRESA,PDV,CUPOM,ITEM,CODPROD,CODGRADE" &&
           indices("'ENCERRA_IDX1', 'ENCERRA_IDX2', 'VENDPDV_IDX1'") == 3;
  };
  for (int n : acoes) {
    SCOPED_TRACE(textos[n - 1].toStdString());
    pendente(1);
    erros.clear();
    TInjecaoFalhas::armar(n, cn());
    roda({1});
    TInjecaoFalhas::desarmar();
    EXPECT_TRUE(!gravado(1) || completo());
    EXPECT_FALSE(cn()->emTransacao());
    roda({1});
    EXPECT_TRUE(gravado(1));
    EXPECT_TRUE(completo());
  }
}

// The credit-bureau services, each unchecked; each goes in only when its
// code is missing.
TEST_F(PassosEcf, ServicosCdlSoOsQueFaltam)
{
  const QString servicos = QStringLiteral(
    "00 ALTERAR SENHA|01 SPC MASTER JURIDICO|02 SPC TOP FISICO|03 SPC MIX|04 SPC|05 SPC CHEQUE SINTETICO|"
    "06 SPC CHEQUE ANALITICO|07 DADOS TELEFONICOS|08 SPC MASTER FISICA|10 CONFIRME PF|11 CONFIRME PJ|"
    "12 SPC JURIDICO|13 SO CHEQUE|14 SPC TOP JURIDICO|16 SPC CTBC|50 GARANTIA DE CHEQUE|"
    "55 CANCELAMENTO GARANTIA CHEQUE|70 INCLUIR CREDITO CONCEDIDO");
  const auto lidos = [this] {
    return valor("SELECT LIST(TRIM(CODIGO) || ' ' || TRIM(DESCRICAO), '|') FROM (SELECT CODIGO, DESCRICAO FROM "
                 "SERVCDL ORDER BY CODIGO)");
  };
  EXPECT_EQ(lidos(), servicos);
  EXPECT_EQ(valor("SELECT LIST(DISTINCT CHECKED) FROM SERVCDL"), "N");
  sql("UPDATE SERVCDL SET DESCRICAO = 'MINHA SENHA' WHERE CODIGO = '00';DELETE FROM SERVCDL WHERE CODIGO IN ('05', '70')");
  pendente(7);
  roda({7});
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_TRUE(gravado(7));
  EXPECT_EQ(valor("SELECT COUNT(*) FROM SERVCDL"), "18");
  EXPECT_EQ(valor("SELECT DESCRICAO FROM SERVCDL WHERE CODIGO = '00'"), "MINHA SENHA");
  EXPECT_EQ(valor("SELECT DESCRICAO || '/' || CHECKED FROM SERVCDL WHERE CODIGO = '70'"), "INCLUIR CREDITO CONCEDIDO/N");
  sql("UPDATE SERVCDL SET DESCRICAO = 'ALTERAR SENHA' WHERE CODIGO = '00'");
  EXPECT_EQ(lidos(), servicos);
}

// Steps ECF 11.05a, BANCO 11.05a and 11.06a on a database that lacks what
// they make: the tables with every column (domain, null rule, default) and
// key, the columns they add to tables already there, the plain index on
// the payables' authorisation number, and the ADMIN user made a manager
// while nobody else changes; a second run changes none of it.
TEST_F(PassosEcf, Ecf1105aBanco1105aE1106aEstruturasCriadas)
{
  const struct {
    const char* tabela;
    QStringList colunas; // "NAME DOMAIN [NN] [=default]", in the order of the table
    const char* chave;
  } tabelas[] = {
    {"REDUCAOZ_C",
     {"NUMSERIE VARCHAR30 NN", "DATAREDUCAO DATA NN", "MAQUINA VARCHAR4", "COOINICIAL VARCHAR6", "COOFINAL VARCHAR6",
      "CONTADORREDUCOES VARCHAR4", "REINICIOOPERACAO VARCHAR6", "VENDABRUTA NUMERICO", "TOTALIZADORGERAL NUMERICO",
      "CANCELAMENTOS NUMERICO", "DESCONTOS NUMERICO"},
     "PK_REDUCAOZ_C:NUMSERIE,DATAREDUCAO"},
    {"REDUCAOZ_I", {"NUMSERIE VARCHAR30 NN", "DATAREDUCAO DATA NN", "ICMS VARCHAR5 NN", "VALORICMS NUMERICO"},
     "PK_REDUCAOZ_I:NUMSERIE,DATAREDUCAO,ICMS"},
    {"DOCUPAGFATURA",
     {"CODEMPRESA CHAR2 NN", "TIPODOCTO CHAR2 NN", "CODDOCTO CHAR15 NN", "CODFORNEC CHAR8 NN", "FATURA VARCHAR8",
      "DT_ENTRADA DATA", "DT_EMISSAO DATA", "DT_VENCIMENTO DATA", "CODMOEDA VARCHAR2", "VALORDOCTO NUMERICO",
      "VALORDESC NUMERICO", "VALORPAGO NUMERICO", "NUMORD VARCHAR12", "DOCTOFORNEC VARCHAR12", "CODBCOPGTO VARCHAR4",
      "CONTACXA VARCHAR7", "SIST_MANU VARCHAR1", "SITUACAO VARCHAR1", "CODOPER VARCHAR3", "ORDEM VARCHAR1",
      "ANOTACOES BLOB50", "DATAFATURA DATA", "DATAHORA VARCHAR12", "USUARIO VARCHAR10", "CODEMPRESAMOV VARCHAR2"},
     "PK_DOCUPAGFATURA:CODEMPRESA,TIPODOCTO,CODDOCTO,CODFORNEC"},
    // The line's caption keeps the wider domain of the data dictionary: a step never narrows a column.
    {"CADLINHA", {"CODLINHA INTEIRO NN", "DESCRICAO VARCHAR40"}, "PK_CADLINHA:CODLINHA"},
    {"LINHASFORNEC", {"CODFORNEC CHAR6 NN", "CODLINHA INTEIRO NN"}, "PK_LINHASFORNEC:CODFORNEC,CODLINHA"},
    {"PROPOSTACOMPL",
     {"CODEMPRESA CHAR2 NN", "CODCOTACAO CHAR6 NN", "CODFORNEC CHAR6 NN", "NOMEFORNECEDOR VARCHAR50",
      "CONTATO VARCHAR40", "TELEFONE VARCHAR20", "EMAIL VARCHAR40", "DESCVALOR NUMERICO", "CODPRAZO VARCHAR3",
      "CIFFOB VARCHAR1", "DISTORCAO NUMERICO", "VALORFRETE NUMERICO", "CELULAR VARCHAR15", "CODTRANSPT VARCHAR4",
      "ACRESCIMO NUMERICO", "OBSERVACAO BLOB50", "VENCPARC01 DATA", "VLRPARC01 NUMERICO", "VENCPARC02 DATA",
      "VLRPARC02 NUMERICO", "VENCPARC03 DATA", "VLRPARC03 NUMERICO", "VENCPARC04 DATA", "VLRPARC04 NUMERICO",
      "VENCPARC05 DATA", "VLRPARC05 NUMERICO"},
     "PK_PROPOSTACOMPL:CODEMPRESA,CODCOTACAO,CODFORNEC"},
    {"TIPOSMIDIA", {"CODIGOMIDIA CHAR4 NN", "DESCRICAOMIDIA VARCHAR50", "ATIVO CHAR1"}, "PK_TIPOSMIDIA:CODIGOMIDIA"},
  };
  // "TABLE NAME DOMAIN [=default]"
  const QStringList acrescidas = {
    "PARAMECF IMPORTASOMENTEPEDIDOFATURADO VARCHAR1 =N", "PARATLM PERMITEVENDASEMPLANO VARCHAR1 =N",
    "PARAMECF CONTACXAPRAZO VARCHAR7", "ORCCABE NOMECLIENTE VARCHAR60", "ORCCABE CONTATO VARCHAR50",
    "CADUSUA PODEBAIXARCHEQUE VARCHAR1 =N", "CADUSUA PODEESTORNARCHEQUE VARCHAR1 =N",
    "CADUSUA PODEALTERARNUMERODOVOID VARCHAR1 =N", "PARAWEB INFNUMCONTRATO VARCHAR1 =S",
    "PARAPDV NAOVISUALIZAIMPRESSAO VARCHAR1 =N", "CDOPERC IPIBASEST VARCHAR1 =N", "MATERIAIS TIPOMATERIAL VARCHAR1",
    "PARAOS CAMINHOOSRAVE VARCHAR100", "PARAREC INFORMARNUMFATURAMANUAL VARCHAR1 =N", "PRETERC JUROS NUMERICO",
    "PRELIQCHE JUROS NUMERICO", "OCCABEC CODCOTACAO VARCHAR6", "TABULAOS TABELACHAVE VARCHAR20",
    "PARAFAT SOLICITASENHAACERTOINV VARCHAR1 =N", "PARAFAT SOLICITASENHAINICIOESTOQUE VARCHAR1 =N",
    "PARATLM EXIGECONTROLEENTREGA VARCHAR1 =N", "PARACXA SOLICITASENHAALTEXCLANC VARCHAR1 =N",
    "PROPOSTA DESCPERC NUMERICO"};
  for (const auto& t : tabelas) ASSERT_EQ(falhaDe(QStringLiteral("DROP TABLE ") + t.tabela), QString()) << t.tabela;
  sql("ALTER TABLE TABULAOS ADD TESTE_FICA INTEGER"); // its one column cannot go alone
  for (const QString& a : acrescidas)
    ASSERT_EQ(falhaDe("ALTER TABLE " + a.section(' ', 0, 0) + " DROP " + a.section(' ', 1, 1)), QString())
      << a.toStdString();
  ASSERT_EQ(falhaDe("DROP INDEX DOCUPAG_IDX1"), QString());
  sql("UPDATE CADUSUA SET GERENTE = 'N'");
  const QString outros =
    valor("SELECT LIST(TRIM(USUARIO) || '=' || COALESCE(GERENTE, '')) FROM CADUSUA WHERE USUARIO <> 'ADMIN'");
  for (int rodada = 1; rodada <= 2; ++rodada) {
    SCOPED_TRACE(rodada);
    for (int p : {11, 79, 80}) pendente(p);
    roda({11, 79, 80});
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    erros.clear();
    for (int p : {11, 79, 80}) EXPECT_TRUE(gravado(p)) << p;
    for (const auto& t : tabelas) {
      EXPECT_EQ(colunas(t.tabela), t.colunas) << t.tabela;
      EXPECT_EQ(chave(t.tabela), QString::fromLatin1(t.chave)) << t.tabela;
    }
    for (const QString& a : acrescidas) {
      const QString coluna = a.section(' ', 1);
      EXPECT_TRUE(colunas(a.section(' ', 0, 0)).contains(coluna)) << a.toStdString();
    }
    EXPECT_EQ(valor("SELECT COALESCE(I.RDB$UNIQUE_FLAG, 0) || ':' || TRIM(I.RDB$RELATION_NAME) || ':' || "
                    "TRIM(S.RDB$FIELD_NAME) FROM RDB$INDICES I JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = "
                    "I.RDB$INDEX_NAME WHERE I.RDB$INDEX_NAME = 'DOCUPAG_IDX1'"),
              "0:DOCUPAG:NUMEROAP");
    EXPECT_EQ(valor("SELECT GERENTE FROM CADUSUA WHERE USUARIO = 'ADMIN'"), "S");
    EXPECT_EQ(valor("SELECT LIST(TRIM(USUARIO) || '=' || COALESCE(GERENTE, '')) FROM CADUSUA WHERE USUARIO <> 'ADMIN'"),
              outros);
  }
  // Without an ADMIN user the data change touches nobody.
  sql("DELETE FROM CADUSUA WHERE USUARIO = 'ADMIN'");
  pendente(79);
  roda({79});
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_TRUE(gravado(79));
  EXPECT_EQ(valor("SELECT LIST(TRIM(USUARIO) || '=' || COALESCE(GERENTE, '')) FROM CADUSUA"), outros);
}

// The tax totals of a Z reduction keyed otherwise are re-keyed on series,
// date and tax, and the column after the key is still added.
TEST_F(PassosEcf, Ecf1105aRefazAChaveDosTotaisDaReducao)
{
  sql("ALTER TABLE REDUCAOZ_I DROP CONSTRAINT PK_REDUCAOZ_I;"
      "ALTER TABLE REDUCAOZ_I ADD CONSTRAINT PK_REDUCAOZ_I PRIMARY KEY (NUMSERIE, DATAREDUCAO);"
      "ALTER TABLE PARAMECF DROP CONTACXAPRAZO");
  ASSERT_EQ(chave("REDUCAOZ_I"), "PK_REDUCAOZ_I:NUMSERIE,DATAREDUCAO");
  pendente(11);
  roda({11});
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_TRUE(gravado(11));
  EXPECT_EQ(chave("REDUCAOZ_I"), "PK_REDUCAOZ_I:NUMSERIE,DATAREDUCAO,ICMS");
  EXPECT_TRUE(colunas("PARAMECF").contains("CONTACXAPRAZO VARCHAR7"));
}

// PARANF gets a row only when it has none; a failure is not caught.
TEST_F(PassosEcf, RegistroParaNF)
{
  auto m = motor({});
  const QString antes = valor("SELECT COUNT(*) FROM PARANF");
  ASSERT_NE(antes, "0");
  PGaranteRegistroParaNF(*m);
  EXPECT_EQ(valor("SELECT COUNT(*) FROM PARANF"), antes);
  sql("DELETE FROM PARANF");
  PGaranteRegistroParaNF(*m);
  if (cn()->emTransacao()) cn()->confirmar();
  EXPECT_EQ(linhas("SELECT CALCTRIBUTPISCOFINS FROM PARANF"), QStringList{"N"});
  // Without the column the failure reaches the calling step.
  sql("DELETE FROM PARANF;ALTER TABLE PARANF DROP CALCTRIBUTPISCOFINS");
  EXPECT_TRUE(mensagemDe([&] { PGaranteRegistroParaNF(*m); }).contains("CALCTRIBUTPISCOFINS"));
}

// The unit-converting withdrawal procedure: the loss on a type-01 movement,
// the exit-unit branch, codes starting with S or P left alone, and the one
// installation that keeps its own body.
TEST_F(PassosEcf, ConversaoBaixaQuantPrecoDesc)
{
  sql("INSERT INTO UNIDADES (UNIDADE, DESCRICAO, FATORCONVERSAO, MULTDIVIDE) VALUES ('CX', 'CAIXA', 6, 'M');"
      "INSERT INTO PRODUTO (CODPROD, DESCRICAO, FATORCONVERSAO, MULTDIVIDE, UNIDADESAIDA, PERCPERDA, TIPOPROD, PRINCIPALFORNEC) "
      "VALUES ('000123', 'PISO', 12, 'M', 'UN', 5, 'N', '');"
      "INSERT INTO PRODUTO (CODPROD, DESCRICAO, FATORCONVERSAO, MULTDIVIDE, UNIDADESAIDA, PERCPERDA, TIPOPROD, PRINCIPALFORNEC) "
      "VALUES ('S00001', 'SERVICO', 12, 'M', 'UN', 5, 'N', '')");
  // Products moved as another one: "code:linked code:factor:letter:linked type".
  for (const char* ligacao : {"000124:000125:10:M:N", "000126:000125:4:D:N", "000127:000125:0:M:N",
                              "000128:000125:10:X:N", "000129:000130:10:M:S", "000131:S00001:10:M:N",
                              "S00002:000125:10:M:N"}) {
    const QStringList l = QString::fromLatin1(ligacao).split(':');
    sql("INSERT INTO PRODUTO (CODPROD, DESCRICAO, FATORCONVERSAO, MULTDIVIDE, UNIDADESAIDA, TIPOPROD, CODPRODBAIXA, "
        "FATORCONVBAIXA, MULTDIVBAIXA, PRINCIPALFORNEC) SELECT '" + l[1] + "', 'LIGADO', 1, 'M', 'KG', '" + l[4] +
        "', NULL, NULL, NULL, '' FROM RDB$DATABASE WHERE NOT EXISTS (SELECT 1 FROM PRODUTO WHERE CODPROD = '" + l[1] +
        "');INSERT INTO PRODUTO (CODPROD, DESCRICAO, FATORCONVERSAO, MULTDIVIDE, UNIDADESAIDA, TIPOPROD, CODPRODBAIXA, "
        "FATORCONVBAIXA, MULTDIVBAIXA, PRINCIPALFORNEC) VALUES ('" + l[0] + "', 'COM LIGADO', 1, 'M', 'UN', 'N', '" + l[1] + "', " +
        l[2] + ", '" + l[3] + "', '')");
  }
  // "code|quantity|price|discount|unit", the values with four decimals.
  const auto chama = [this](const QString& codigo, const QString& tipo, const QString& unidade,
                            const char* outroProduto = "N") {
    TConsulta q(cn());
    q.setSQL("SELECT PSCODPROD, PSQUANTIDADE, PSPRECO, PSDESCONTO, PSUNIDADESAIDA FROM PCONV_BAIXA_QUANT_PRECO_DESC('" +
             codigo + "', 2, 24, 12, '" + unidade + "', '" + tipo + "', 'S', '" + outroProduto + "')");
    q.Open();
    QStringList r = {q.Fields(0).AsString().trimmed()};
    for (int i = 1; i <= 3; ++i) r << QString::number(q.Fields(i).AsFloat(), 'f', 4);
    r << q.Fields(4).AsString().trimmed();
    return r.join('|');
  };
  EXPECT_EQ(chama("000123", "01", "UN"), "000123|22.8000|2.0000|1.0000|UN");
  EXPECT_EQ(chama("000123", "02", "UN"), "000123|24.0000|2.0000|1.0000|UN") << "perda só no tipo 01";
  EXPECT_EQ(chama("000123", "06", "UN"), "000123|2.0000|24.0000|12.0000|UN") << "mesma unidade: sem conversão";
  EXPECT_EQ(chama("000123", "06", ""), "000123|2.0000|24.0000|12.0000|UN") << "unidade vazia: a do produto";
  EXPECT_EQ(chama("000123", "06", "CX"), "000123|12.0000|4.0000|2.0000|CX");
  EXPECT_EQ(chama("000123", "06", "XX"), "000123|2.0000|24.0000|12.0000|XX") << "unidade desconhecida";
  // A product without an exit unit of its own: its unit does not differ
  // from the one given (the comparison with nothing is not true).
  sql("INSERT INTO PRODUTO (CODPROD, DESCRICAO, FATORCONVERSAO, MULTDIVIDE, UNIDADESAIDA, TIPOPROD, PRINCIPALFORNEC) "
      "VALUES ('000140', 'SEM UNIDADE', 12, 'M', NULL, 'N', '')");
  EXPECT_EQ(chama("000140", "06", "CX"), "000140|2.0000|24.0000|12.0000|CX") << "produto sem unidade de saída";
  EXPECT_EQ(chama("S00001", "01", "UN"), "S00001|2.0000|24.0000|12.0000|UN");
  EXPECT_TRUE(mensagemDe([&] { chama("999999", "01", "UN"); }).contains("ENAO_ACHOU_CODPROD"));
  EXPECT_EQ(chama("", "01", "UN"), "|2.0000|24.0000|12.0000|UN") << "sem produto: os valores recebidos";
  EXPECT_EQ(chama("000123", "", "UN"), "000123|2.0000|24.0000|12.0000|UN") << "sem tipo: os valores recebidos";
  // The linked product, moved instead of the product when asked to.
  const struct {
    const char* codigo;
    const char* tipo;
    const char* outroProduto;
    const char* resultado;
  } ligados[] = {
    {"000124", "01", "S", "000125|20.0000|2.4000|1.2000|KG"},
    {"000124", "06", "S", "000125|20.0000|2.4000|1.2000|KG"},
    {"000124", "01", "N", "000124|2.0000|24.0000|12.0000|UN"},
    {"000126", "01", "S", "000125|0.5000|96.0000|48.0000|KG"},
    {"000127", "01", "S", "000127|2.0000|24.0000|12.0000|UN"}, // no factor: the product itself
    {"000128", "01", "S", "000128|2.0000|24.0000|12.0000|UN"}, // neither M nor D
    {"000129", "01", "S", "000129|2.0000|24.0000|12.0000|UN"}, // a service is not moved
    {"000131", "01", "S", "000131|2.0000|24.0000|12.0000|UN"}, // linked code starting with S
    {"S00002", "01", "S", "000125|20.0000|2.4000|1.2000|KG"},  // the link is tested on the linked code
  };
  for (const auto& c : ligados)
    EXPECT_EQ(chama(c.codigo, c.tipo, "UN", c.outroProduto), c.resultado)
      << c.codigo << " " << c.tipo << " " << c.outroProduto;
  // Executed rather than selected, it hands back the same values.
  {
    TConsulta q(cn());
    q.setSQL("EXECUTE PROCEDURE PCONV_BAIXA_QUANT_PRECO_DESC('000123', 2, 24, 12, 'UN', '01', 'S', 'N')");
    q.Open();
    EXPECT_EQ(QString::number(q.Fields(1).AsFloat(), 'f', 4), "22.8000");
  }

  // The installation with a body of its own keeps it; any other gets the standard one.
  sql("ALTER PROCEDURE PCONV_BAIXA_QUANT_PRECO_DESC (PCODPROD VARCHAR(6), PQUANTIDADE DOUBLE PRECISION, PPRECO DOUBLE "
      "PRECISION, PDESCONTO DOUBLE PRECISION, PUNIDADESAIDA VARCHAR(6), PTIPOMOV VARCHAR(2), "
      "PCONVERTER_QUANT_PRECO_DESC VARCHAR(1), PBAIXAR_OUTRO_PRODUTO VARCHAR(1)) RETURNS (PSCODPROD VARCHAR(6), "
      "PSQUANTIDADE DOUBLE PRECISION, PSPRECO DOUBLE PRECISION, PSDESCONTO DOUBLE PRECISION, PSUNIDADESAIDA "
      "VARCHAR(6)) AS BEGIN PSCODPROD = 'PROPRI'; SUSPEND; END",
      "^");
  auto m = motor({});
  for (const char* empresa : {"  VORLANE PISOS E CAL ", "OUTRA EMPRESA"}) {
    SCOPED_TRACE(empresa);
    TSessao::get()->setNomeEmpresa(QString::fromLatin1(empresa));
    PAlteraProcedurePConvBaixa(*m);
    EXPECT_EQ(chama("000123", "01", "UN").section('|', 0, 0),
              QString::fromLatin1(empresa).startsWith(' ') ? "PROPRI" : "000123");
  }
  EXPECT_FALSE(cn()->emTransacao());
}

// The record procedures of step 15.06.
TEST_F(PassosEcf, ProcedimentosDeGravacao)
{
  // Customers: typed codes ("M") or the branch's next number.
  sql("DELETE FROM NCLIENTE WHERE CODEMPRESA = '01';"
      "INSERT INTO NCLIENTE (CODEMPRESA, NUMEROCLIENTES) VALUES ('01', 41)");
  const auto cliente = [this](const QString& codigo, const QString& nome) {
    sql("EXECUTE PROCEDURE PGRAVACLIENTE('01', '" + codigo + "', '" + nome +
        "', NULL, 'RUA A', 'CENTRO', NULL, 'SP', NULL, 'S', NULL, NULL, 'F', NULL, NULL, 100, 'N')");
  };
  sql("UPDATE PARACAD SET CODCLIENTEEMP = 'M'");
  cliente("CLIM0001", "MANUAL");
  EXPECT_EQ(valor("SELECT TRIM(NOME) || '/' || TRIM(ENDERECOENT) FROM CLIENTE WHERE CODCLIENTE = 'CLIM0001'"),
            "MANUAL/RUA A");
  sql("UPDATE PARACAD SET CODCLIENTEEMP = 'A'");
  cliente("CLIA0001", "AUTOMATICO");
  EXPECT_EQ(valor("SELECT TRIM(CODCLIENTE) FROM CLIENTE WHERE NOME = 'AUTOMATICO'"), "42");
  EXPECT_EQ(valor("SELECT NUMEROCLIENTES FROM NCLIENTE WHERE CODEMPRESA = '01'"), "42");
  cliente("CLIM0001", "OUTRO NOME");
  EXPECT_EQ(valor("SELECT TRIM(NOME) FROM CLIENTE WHERE CODCLIENTE = 'CLIM0001'"), "OUTRO NOME");

  // Groups: the given code, else the next one in three digits.
  sql("DELETE FROM SUBGRUP;DELETE FROM GRUPROD");
  sql("EXECUTE PROCEDURE PGRAVAGRUPOPROD('', 'PRIMEIRO')");
  sql("EXECUTE PROCEDURE PGRAVAGRUPOPROD('041', 'QUARENTA E UM')");
  sql("EXECUTE PROCEDURE PGRAVAGRUPOPROD(NULL, 'SEGUINTE')");
  sql("EXECUTE PROCEDURE PGRAVAGRUPOPROD('041', '')");
  EXPECT_EQ(linhas("SELECT TRIM(CODGRUPO) || '=' || TRIM(DESCRICAO) FROM GRUPROD ORDER BY CODGRUPO"),
            QStringList({"001=PRIMEIRO", "041=QUARENTA E UM", "042=SEGUINTE"}));

  // Subgroups: the given code within its group, else the group's next one
  // in three digits; an empty description leaves the one there.
  sql("EXECUTE PROCEDURE PGRAVASUBGRUPOPROD('041', '008', 'OITO')");
  sql("EXECUTE PROCEDURE PGRAVASUBGRUPOPROD('041', '', 'NOVE')");
  sql("EXECUTE PROCEDURE PGRAVASUBGRUPOPROD('042', NULL, 'PRIMEIRO')");
  sql("EXECUTE PROCEDURE PGRAVASUBGRUPOPROD('041', '008', ' ')");
  EXPECT_EQ(linhas("SELECT TRIM(CODGRUPO) || '/' || TRIM(CODSUBGRUPO) || '=' || TRIM(DESCRICAO) FROM SUBGRUP "
                   "ORDER BY 1"),
            QStringList({"041/008=OITO", "041/009=NOVE", "042/001=PRIMEIRO"}));

  // States: the rate of a known one changes, an unknown one is added.
  sql("DELETE FROM ESTADOS WHERE ESTADO = 'ZZ'");
  sql("EXECUTE PROCEDURE PGRAVAUF('ZZ', 7)");
  sql("EXECUTE PROCEDURE PGRAVAUF('ZZ', 12)");
  EXPECT_EQ(valor("SELECT CAST(ALIQICM AS INTEGER) FROM ESTADOS WHERE ESTADO = 'ZZ'"), "12");

  // Cities: a new one takes the next code (not the one given); a known one
  // changes only what is supplied.
  const int maiorCidade = valor("SELECT MAX(CODCIDADE) FROM CIDADES").toInt();
  sql("EXECUTE PROCEDURE PGRAVACIDADE('99999', 'CIDADE NOVA', 'ZZ', '1234567')");
  const QString novaCidade = QString::number(maiorCidade + 1);
  EXPECT_EQ(valor("SELECT TRIM(CODCIDADE) FROM CIDADES WHERE CIDADE = 'CIDADE NOVA'"), novaCidade);
  sql("EXECUTE PROCEDURE PGRAVACIDADE('" + novaCidade + "', '', 'SP', NULL)");
  EXPECT_EQ(valor("SELECT TRIM(CIDADE) || '/' || TRIM(ESTADO) || '/' || TRIM(CODMUNICIPIO) FROM CIDADES "
                  "WHERE CODCIDADE = '" + novaCidade + "'"),
            "CIDADE NOVA/SP/1234567");

  // Products: inserted active with both units and the class of its NCM; a
  // later call changes a value only when it is supplied (above zero for
  // the rates and amounts).
  sql("DELETE FROM CLASFISC WHERE CODCLASFIS = 'T99';"
      "INSERT INTO CLASFISC (CODCLASFIS, CODNBM) VALUES ('T99', '12345678')");
  sql("EXECUTE PROCEDURE PGRAVAPRODUTO('REF1', 'PRODUTO ECF', '041', '008', 18, 100, 'N', 5, 'UN', 9.5, 0, "
      "'000777', 18, 0, '000', 'P', 'N', '12345678', 'N')");
  const QString produto = "SELECT TRIM(DESCRICAO) || '/' || TRIM(UNIDADESAIDA) || '/' || TRIM(UNIDADEENT) || '/' || "
                          "ATIVO || '/' || TRIM(CODCLASFIS) || '/' || CAST(COMISSAO AS INTEGER) || '/' || "
                          "CAST(PRECO * 10 AS INTEGER) FROM PRODUTO WHERE CODPROD = '000777'";
  EXPECT_EQ(valor(produto), "PRODUTO ECF/UN/UN/S/T99/5/95");
  sql("EXECUTE PROCEDURE PGRAVAPRODUTO('', 'OUTRA DESCRICAO', '', '', NULL, NULL, '', 0, 'CX', 0, 0, "
      "'000777', 0, 0, '', '', '', '', '')");
  EXPECT_EQ(valor(produto), "OUTRA DESCRICAO/CX/UN/S/T99/5/95");

  // DAV items: zero leaves a value, a negative total leaves the total.
  sql("EXECUTE PROCEDURE PGRAVADAVTXT('01', 'DAV00001', '2024-01-10', 'TITULO', NULL, 50)");
  sql("EXECUTE PROCEDURE PGRAVAITENSDAVTXT('01', 'DAV00001', 1, '000123', 3, 0, 0, 30, 'N')");
  sql("EXECUTE PROCEDURE PGRAVAITENSDAVTXT('01', 'DAV00001', 1, '000123', 0, 0, 0, 25, '')");
  EXPECT_EQ(valor("SELECT CAST(QUANTIDADE AS INTEGER) || '/' || CAST(VALORLIQUIDO AS INTEGER) || '/' || CANCELADO "
                  "FROM ITENSDAVTXT"),
            "3/25/N");
  sql("EXECUTE PROCEDURE PGRAVADAVTXT('01', 'DAV00001', NULL, NULL, NULL, -1)");
  EXPECT_EQ(valor("SELECT CAST(TOTALDAV AS INTEGER) FROM DAVTXT"), "50");
  sql("EXECUTE PROCEDURE PGRAVADAVTXT('01', 'DAV00001', NULL, NULL, NULL, 0)");
  EXPECT_EQ(valor("SELECT CAST(TOTALDAV AS INTEGER) FROM DAVTXT"), "0");
}

// Step 15.06: a procedure that does not compile is shown in a box ("Erro :"
// and the cause) and the next one is made; a failed schema action skips the
// later schema actions, and the procedures are made all the same. Either
// leaves the step pending until a run where everything is made.
TEST_F(PassosEcf, Ecf1506ProcedimentosMesmoComFalhas)
{
  const auto existe = [this](const char* tipo, const char* nome) {
    const QString sqlTipo = QString::fromLatin1(tipo) == QLatin1String("P")
                              ? "SELECT COUNT(*) FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME = '%1'"
                              : "SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = '%1'";
    return valor(sqlTipo.arg(QString::fromLatin1(nome))) == "1";
  };
  const struct {
    const char* estraga;
    const char* conserta;
    bool relatado;         // reported through the error table
    const char* caixa;     // part of the box's text (none: no box)
  } casos[] = {
    // A column of the products that no step makes is missing.
    {"DROP PROCEDURE PGRAVAPRODUTO;DROP PROCEDURE PGRAVADAVTXT;ALTER TABLE PRODUTO DROP FARMACIAPOPULAR",
     "ALTER TABLE PRODUTO ADD FARMACIAPOPULAR VARCHAR1", false, "FARMACIAPOPULAR"},
    // The mirror of the closings holds a repeated key: its key cannot be made.
    {"ALTER TABLE ESPELHOENCERRA DROP CONSTRAINT PK_ESPELHOENCERRA;DROP TABLE ESTOQUEULTIMAREDZ_C;"
     "DROP PROCEDURE PGRAVADAVTXT;"
     "INSERT INTO ESPELHOENCERRA (CODEMPRESA, PDV, CUPOM, MD5) VALUES ('01', '0001', '000001', 'A');"
     "INSERT INTO ESPELHOENCERRA (CODEMPRESA, PDV, CUPOM, MD5) VALUES ('01', '0001', '000001', 'B')",
     "DELETE FROM ESPELHOENCERRA WHERE MD5 = 'B'", true, nullptr},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.estraga);
    sql(QString::fromLatin1(c.estraga));
    erros.clear();
    const qsizetype caixasAntes = roteiro->caixas().size();
    pendente(23);
    roda({23});
    EXPECT_FALSE(gravado(23));
    EXPECT_EQ(!erros.isEmpty(), c.relatado) << erros.join('\n').toStdString();
    if (c.caixa) {
      ASSERT_EQ(roteiro->caixas().size(), caixasAntes + 1);
      EXPECT_EQ(roteiro->caixas().last().tipo, TTipoMensagem::Informacao);
      EXPECT_TRUE(roteiro->ultimoTexto().startsWith("Erro :")) << roteiro->ultimoTexto().toStdString();
      EXPECT_TRUE(roteiro->ultimoTexto().contains(QString::fromLatin1(c.caixa))) << roteiro->ultimoTexto().toStdString();
    } else {
      EXPECT_EQ(roteiro->caixas().size(), caixasAntes);
    }
    // The procedure after the failing one, and after a failed schema action.
    EXPECT_TRUE(existe("P", "PGRAVADAVTXT"));
    EXPECT_EQ(existe("T", "ESTOQUEULTIMAREDZ_C"), !c.relatado) << "as ações depois da falha não são feitas";
    sql(QString::fromLatin1(c.conserta));
    erros.clear();
    roda({23});
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    EXPECT_TRUE(gravado(23));
    EXPECT_EQ(roteiro->caixas().size(), caixasAntes + (c.caixa ? 1 : 0));
    EXPECT_TRUE(existe("P", "PGRAVAPRODUTO"));
    EXPECT_TRUE(existe("T", "ESTOQUEULTIMAREDZ_C"));
    EXPECT_EQ(chave("ESPELHOENCERRA"), "PK_ESPELHOENCERRA:CODEMPRESA,PDV,CUPOM");
  }
}

// Step 14.01's trigger, the copy of the release password and the operator
// of the cash withdrawals.
TEST_F(PassosEcf, Ecf1401GatilhoEMigracoes)
{
  sql("DELETE FROM PARAMECF;INSERT INTO PARAMECF (CODEMPRESA, PRIORIDADEESTOQUEECF) VALUES ('01', 'N');"
      "INSERT INTO PARAMECF (CODEMPRESA, PRIORIDADEESTOQUEECF) VALUES ('02', 'S')");
  sql("INSERT INTO PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, STATUSPEDIDO, NUMCUPOM, CODOPER) VALUES "
      "('01', '55', '00000001', '02', '000010', '001');"
      "INSERT INTO PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, STATUSPEDIDO, NUMCUPOM, CODOPER) VALUES "
      "('02', '55', '00000001', '02', '000010', '001')");
  sql("UPDATE PEDIDOC SET CODOPER = '002' WHERE CODPEDIDO = '00000001'");
  EXPECT_EQ(linhas("SELECT CODEMPRESA || '=' || CODOPER FROM PEDIDOC WHERE CODPEDIDO = '00000001' ORDER BY CODEMPRESA"),
            QStringList({"01=001", "02=002"}));

  sql("UPDATE PARACAD SET SENHALIB = 'ABC', SENHALIBECF = NULL;"
      "INSERT INTO CADOPER (CODOPER, NOME) VALUES ('00007', 'MARIA DA SILVA');"
      "INSERT INTO SANGRIA (CODSANGRIA, USUARIO, QLIBEROU) VALUES ('00000001', 'U', 'MARIA DA S');"
      "INSERT INTO SANGRIA (CODSANGRIA, USUARIO, QLIBEROU) VALUES ('00000002', 'U', 'NINGUEM');"
      "INSERT INTO SANGRIA (CODSANGRIA, USUARIO, QLIBEROU, CODOPER) VALUES ('00000003', 'U', 'MARIA DA S', '00009')");
  pendente(22);
  roda({22});
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_TRUE(gravado(22));
  EXPECT_EQ(valor("SELECT DISTINCT SENHALIBECF FROM PARACAD"), "ABC");
  EXPECT_EQ(linhas("SELECT TRIM(CODSANGRIA) || '=' || COALESCE(CODOPER, '') FROM SANGRIA ORDER BY CODSANGRIA"),
            QStringList({"00000001=00007", "00000002=", "00000003=00009"}));
  // Nothing of the password reaches the reports.
  for (const QString& p : progresso) EXPECT_FALSE(p.contains("ABC"));
}

// Step 16.01 on the shift tables as they may stand: whatever key a table has
// goes (its own name included) and the key of its columns comes back; a key
// that cannot be made is reported by its helper and the numbering of shifts
// after it is left to the next run.
TEST_F(PassosEcf, Ecf1601ChavesDosTurnosEmCadaEstado)
{
  const struct {
    const char* caso;
    const char* preparo;
    bool completa;
  } casos[] = {
    {"chave com o próprio nome", "", true},
    {"chave com outro nome",
     "ALTER TABLE TURNOS DROP CONSTRAINT PK_TURNOS;"
     "ALTER TABLE TURNOS ADD CONSTRAINT TURNOS_VELHA PRIMARY KEY (CODTURNO)", true},
    {"sem chave", "ALTER TABLE MVTURNO DROP CONSTRAINT PK_MVTURNO", true},
    {"linhas repetidas",
     "ALTER TABLE MVTURNO DROP CONSTRAINT PK_MVTURNO;"
     "INSERT INTO MVTURNO (CODEMPRESA, DTMOVIMENTO, CODTURNO, CODVENDEDOR, STATUS) VALUES ('01', '2024-01-10', '01', "
     "'0001', 'A');"
     "INSERT INTO MVTURNO (CODEMPRESA, DTMOVIMENTO, CODTURNO, CODVENDEDOR, STATUS) VALUES ('01', '2024-01-10', '01', "
     "'0001', 'B')", false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    sql("DROP PROCEDURE PNUMORDTURNO;DROP PROCEDURE PCONTROLETURNO;DROP SEQUENCE G_NUMORDTURNO;"
        "DROP SEQUENCE G_CONTROLETURNO");
    if (*c.preparo) sql(c.preparo);
    pendente(24);
    erros.clear();
    roda({24});
    const QString objetos = valor("SELECT (SELECT COUNT(*) FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME IN "
                                  "('PNUMORDTURNO', 'PCONTROLETURNO')) || '/' || (SELECT COUNT(*) FROM "
                                  "RDB$GENERATORS WHERE RDB$GENERATOR_NAME IN ('G_NUMORDTURNO', 'G_CONTROLETURNO')) "
                                  "FROM RDB$DATABASE");
    EXPECT_EQ(chave("TURNOS"), "PK_TURNOS:CODTURNO");
    if (c.completa) {
      EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
      EXPECT_EQ(chave("MVTURNO"), "PK_MVTURNO:CODEMPRESA,DTMOVIMENTO,CODTURNO,CODVENDEDOR");
      EXPECT_EQ(objetos, "2/2");
      EXPECT_TRUE(gravado(24));
      continue;
    }
    ASSERT_EQ(erros.size(), 1);
    EXPECT_TRUE(erros[0].contains("PK_MVTURNO")) << erros[0].toStdString();
    EXPECT_EQ(chave("MVTURNO"), "");
    EXPECT_EQ(objetos, "0/0") << "o que vem depois da chave não roda";
    // Mended rows: the next run ends the work.
    sql("DELETE FROM MVTURNO WHERE STATUS = 'B'");
    erros.clear();
    roda({24});
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    EXPECT_EQ(chave("MVTURNO"), "PK_MVTURNO:CODEMPRESA,DTMOVIMENTO,CODTURNO,CODVENDEDOR");
    EXPECT_TRUE(gravado(24));
  }
}

// Step 16.01 replaces MVTURNO's key whatever its name; the form payments
// take their code from the generator.
TEST_F(PassosEcf, ChavesDeTurnoECodigoDaFormaDePagamento)
{
  sql("ALTER TABLE MVTURNO DROP CONSTRAINT PK_MVTURNO;"
      "ALTER TABLE MVTURNO ADD CONSTRAINT MVTURNO_VELHA PRIMARY KEY (CODEMPRESA, DTMOVIMENTO, CODTURNO, CODVENDEDOR)");
  auto m = motor({});
  EXPECT_EQ(m->FNomeChavePrimaria("MVTURNO"), "MVTURNO_VELHA");
  EXPECT_EQ(m->FNomeChavePrimaria("mvturno"), "");
  pendente(24);
  roda({24});
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_EQ(chave("MVTURNO"), "PK_MVTURNO:CODEMPRESA,DTMOVIMENTO,CODTURNO,CODVENDEDOR");
  const int a = valor("SELECT NUM FROM PNUMORDTURNO").toInt();
  EXPECT_EQ(valor("SELECT NUM FROM PNUMORDTURNO").toInt(), a + 1);

  sql("INSERT INTO FORMAPAGTOECF (CODIGO, DESCRICAO) VALUES (999, 'DINHEIRO')");
  EXPECT_NE(valor("SELECT CODIGO FROM FORMAPAGTOECF WHERE DESCRICAO = 'DINHEIRO'"), "999");
}

// Step 13.11 completes the per-branch ICMS table through step 11.11's
// routine, with an empty name and nothing recorded; step 12.03 cut short by
// its payment-method key leaves the actions after it for the next run.
TEST_F(PassosEcf, Ecf1111Pela1311ECorteDa1203)
{
  const QString scripts = valor("SELECT COUNT(*) FROM SCRIPTS");
  auto m = motor({});
  for (bool semTabela : {false, true}) {
    SCOPED_TRACE(semTabela);
    if (semTabela) sql("DROP TABLE TRIBUTACAOICMSEMPRESA");
    const QString antes = retrato();
    progresso.clear();
    pAtualizaScriptecf1111(*m, QString(), false);
    if (cn()->emTransacao()) cn()->confirmar();
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    EXPECT_TRUE(progresso.contains(QStringLiteral("0: "))) << progresso.join('\n').toStdString();
    EXPECT_EQ(valor("SELECT COUNT(*) FROM SCRIPTS"), scripts);
    EXPECT_EQ(chave("TRIBUTACAOICMSEMPRESA"), "PK_TRIBUTACAOICMSEMPRESA:CODEMPRESA,CODPROD");
    if (!semTabela) EXPECT_EQ(retrato(), antes);
  }

  // Two payment methods under one code: the key cannot be made.
  sql("ALTER TABLE FORMAPAGTOECF DROP CONSTRAINT PK_FORMAPAGTOECF;DROP TRIGGER FORMAPAGTOECF_BI0;"
      "ALTER TABLE PARAWEB DROP NOMEOPERADORA;"
      "INSERT INTO FORMAPAGTOECF (CODIGO, DESCRICAO) VALUES (1, 'A');"
      "INSERT INTO FORMAPAGTOECF (CODIGO, DESCRICAO) VALUES (1, 'B')");
  const auto gatilho = [this] {
    return valor("SELECT COUNT(*) FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = 'FORMAPAGTOECF_BI0'");
  };
  const auto operadora = [this] {
    return valor("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'PARAWEB' AND "
                 "RDB$FIELD_NAME = 'NOMEOPERADORA'");
  };
  pendente(19);
  erros.clear();
  roda({19});
  EXPECT_FALSE(gravado(19));
  EXPECT_TRUE(erros.join('\n').contains("PK_FORMAPAGTOECF")) << erros.join('\n').toStdString();
  EXPECT_EQ(gatilho(), "0");
  EXPECT_EQ(operadora(), "0");
  EXPECT_EQ(valor("SELECT TRIM(RDB$FIELD_SOURCE) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'PEDIDOI' AND "
                  "RDB$FIELD_NAME = 'AUTREFIDELIZACAO'"),
            "VARCHAR10") << "feito antes da chave";
  sql("DELETE FROM FORMAPAGTOECF WHERE DESCRICAO = 'B'");
  erros.clear();
  roda({19});
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_TRUE(gravado(19));
  EXPECT_EQ(chave("FORMAPAGTOECF"), "PK_FORMAPAGTOECF:CODIGO");
  EXPECT_EQ(gatilho(), "1");
  EXPECT_EQ(operadora(), "1");
}

// Step 14.01 removes the pump-supply key objects only where the fuel-station
// module is not in use; where they are gone already, each removal passes
// quietly and the step goes on.
TEST_F(PassosEcf, Ecf1401LimpezaDoAbastecimentoPorModulo)
{
  const auto objetos = [this] {
    return valor("SELECT (SELECT COUNT(*) FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'CONTROLE_IDX1') || '/' || "
                 "(SELECT COUNT(*) FROM RDB$RELATION_CONSTRAINTS WHERE RDB$CONSTRAINT_NAME IN ('UNQ_CODFID', "
                 "'FK_CODFID')) FROM RDB$DATABASE");
  };
  sql("ALTER TABLE VENDEND ADD CONSTRAINT UNQ_CODFID UNIQUE (CODFID)");
  const QString comObjetos = objetos();
  ASSERT_EQ(comObjetos.section('/', 0, 0), "1");
  const struct {
    const char* modulo;
    const char* esperado;
  } casos[] = {{"PST", nullptr}, {"PAG", "0/0"}, {"PAG", "0/0"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.modulo);
    TSessao::get()->setModulo(QString::fromLatin1(c.modulo));
    pendente(22);
    erros.clear();
    roda({22});
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    EXPECT_TRUE(gravado(22));
    EXPECT_EQ(objetos(), c.esperado ? QString::fromLatin1(c.esperado) : comObjetos);
  }
  // The dispenses and the loyalty code of the sellers stay with their rows.
  EXPECT_EQ(valor("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'VENDEND' AND "
                  "RDB$FIELD_NAME = 'CODFID'"),
            "1");
}

// Step ECF 17.06: the loyalty constraints go, the card payments of a coupon
// lose their authorisation code (the order agreements keep theirs, with its
// values), the order mirror's customer becomes optional and the
// point-of-sale parameters take their defaults; run again, nothing changes
// and nothing is reported.
TEST_F(PassosEcf, Ecf1706RemocoesEParametros)
{
  const auto campo = [this](const char* tabela, const char* coluna) {
    return valor(QStringLiteral("SELECT COALESCE(CAST(RDB$NULL_FLAG AS INTEGER), 0) FROM RDB$RELATION_FIELDS WHERE "
                                "RDB$RELATION_NAME = '%1' AND RDB$FIELD_NAME = '%2'")
                   .arg(QLatin1String(tabela), QLatin1String(coluna)));
  };
  const auto restricao = [this](const char* nome) {
    return valor(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_CONSTRAINTS WHERE RDB$CONSTRAINT_NAME = '%1'")
                   .arg(QLatin1String(nome)));
  };
  sql("ALTER TABLE ENCCARTAO ADD CODAUTORIZACAO VARCHAR(10);"
      "ALTER TABLE VENDEND ADD CONSTRAINT UNQ_CODFID UNIQUE (CODFID);"
      "DELETE FROM ESPELHOPEDIDOC;ALTER TABLE ESPELHOPEDIDOC ALTER CODCLIENTE SET NOT NULL;"
      "ALTER TABLE PARAMECF DROP IMPORTAESTOQUEWS;ALTER TABLE PARAMECF DROP FONTETRIBUTOAPROX;"
      "DELETE FROM CONVENCEFAT;"
      "INSERT INTO CONVENCEFAT (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CONVENIO, CODAUTORIZACAO) VALUES "
      "('01', '55', '1', '0001', 'AUT-1')");
  if (valor("SELECT COUNT(*) FROM PARAMECF") == "0") sql("INSERT INTO PARAMECF (CODEMPRESA) VALUES ('01')");
  ASSERT_EQ(campo("ESPELHOPEDIDOC", "CODCLIENTE"), "1");
  for (int vez = 0; vez < 2; ++vez) {
    SCOPED_TRACE(vez);
    erros.clear();
    pendente(26);
    roda({26});
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    EXPECT_TRUE(gravado(26));
    EXPECT_EQ(campo("ENCCARTAO", "CODAUTORIZACAO"), "");
    EXPECT_EQ(valor("SELECT CODAUTORIZACAO FROM CONVENCEFAT WHERE CODPEDIDO = '1'"), "AUT-1");
    EXPECT_EQ(restricao("UNQ_CODFID"), "0");
    EXPECT_EQ(restricao("FK_CODFID"), "0");
    EXPECT_EQ(campo("ESPELHOPEDIDOC", "CODCLIENTE"), "0");
    EXPECT_EQ(campo("DOCUREC", "CODAUTORIZACAO"), "0");
    EXPECT_EQ(linhas("SELECT DISTINCT IMPORTAESTOQUEWS, FONTETRIBUTOAPROX FROM PARAMECF"), QStringList{"N|IBPT"});
  }
  sql("DELETE FROM CONVENCEFAT");
}
