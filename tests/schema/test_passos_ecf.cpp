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

// Rows that break a new key: the key is reported, the step stays pending and
// completes once the rows are mended.
TEST_F(PassosEcf, LinhasQueQuebramAChaveDeixamAEtapaPendente)
{
  const struct {
    int posicao;
    const char* tabela;
    const char* chave;
    const char* preparo;
    const char* conserto;
  } casos[] = {
    {1, "ENCERRA", "PK_ENCERRA",
     "ALTER TABLE ENCERRA DROP CONSTRAINT PK_ENCERRA;"
     "INSERT INTO ENCERRA (CODEMPRESA, PDV, CUPOM, VLRDINHEIRO) VALUES ('01', '0001', '000001', 1);"
     "INSERT INTO ENCERRA (CODEMPRESA, PDV, CUPOM, VLRDINHEIRO) VALUES ('01', '0001', '000001', 2)",
     "DELETE FROM ENCERRA WHERE VLRDINHEIRO = 2"},
    {25, "ESPELHOPEDIDOC", "PK_ESPELHOPEDIDOC",
     "ALTER TABLE ESPELHOPEDIDOC DROP CONSTRAINT PK_ESPELHOPEDIDOC;"
     "INSERT INTO ESPELHOPEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, MD5) VALUES ('01', '55', '00000001', 'A');"
     "INSERT INTO ESPELHOPEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, MD5) VALUES ('01', '55', '00000001', 'B')",
     "DELETE FROM ESPELHOPEDIDOC WHERE MD5 = 'B'"},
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
    sql(c.conserto);
    erros.clear();
    roda({c.posicao});
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    EXPECT_TRUE(gravado(c.posicao));
    EXPECT_EQ(chave(c.tabela), chaveAntes);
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

// Steps 11.05a and 11.06a with the names before them recorded: the ADMIN
// user becomes a manager, nobody else changes.
TEST_F(PassosEcf, Banco1105aE1106a)
{
  sql("UPDATE CADUSUA SET GERENTE = 'N'");
  const QString outros = valor("SELECT LIST(TRIM(USUARIO) || '=' || COALESCE(GERENTE, '')) FROM CADUSUA WHERE USUARIO <> 'ADMIN'");
  sql("DROP TABLE TIPOSMIDIA");
  pendente(79);
  pendente(80);
  roda({79, 80});
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_TRUE(gravado(79));
  EXPECT_TRUE(gravado(80));
  EXPECT_EQ(valor("SELECT GERENTE FROM CADUSUA WHERE USUARIO = 'ADMIN'"), "S");
  EXPECT_EQ(valor("SELECT LIST(TRIM(USUARIO) || '=' || COALESCE(GERENTE, '')) FROM CADUSUA WHERE USUARIO <> 'ADMIN'"), outros);
  EXPECT_EQ(chave("TIPOSMIDIA"), "PK_TIPOSMIDIA:CODIGOMIDIA");
  EXPECT_EQ(chave("DOCUPAGFATURA"), "PK_DOCUPAGFATURA:CODEMPRESA,TIPODOCTO,CODDOCTO,CODFORNEC");
  EXPECT_EQ(indices("'DOCUPAG_IDX1'"), 1);
}

// PARANF gets a row only when it has none.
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
}

// The unit-converting withdrawal procedure: the loss on a type-01 movement,
// the exit-unit branch, codes starting with S or P left alone, and the one
// installation that keeps its own body.
TEST_F(PassosEcf, ConversaoBaixaQuantPrecoDesc)
{
  sql("INSERT INTO UNIDADES (UNIDADE, DESCRICAO, FATORCONVERSAO, MULTDIVIDE) VALUES ('CX', 'CAIXA', 6, 'M');"
      "INSERT INTO PRODUTO (CODPROD, DESCRICAO, FATORCONVERSAO, MULTDIVIDE, UNIDADESAIDA, PERCPERDA, TIPOPROD) "
      "VALUES ('000123', 'PISO', 12, 'M', 'UN', 5, 'N');"
      "INSERT INTO PRODUTO (CODPROD, DESCRICAO, FATORCONVERSAO, MULTDIVIDE, UNIDADESAIDA, PERCPERDA, TIPOPROD) "
      "VALUES ('S00001', 'SERVICO', 12, 'M', 'UN', 5, 'N')");
  // "code|quantity|price|discount|unit", the values with four decimals.
  const auto chama = [this](const QString& codigo, const QString& tipo, const QString& unidade) {
    TConsulta q(cn());
    q.setSQL("SELECT PSCODPROD, PSQUANTIDADE, PSPRECO, PSDESCONTO, PSUNIDADESAIDA FROM PCONV_BAIXA_QUANT_PRECO_DESC('" +
             codigo + "', 2, 24, 12, '" + unidade + "', '" + tipo + "', 'S', 'N')");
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
  EXPECT_EQ(chama("S00001", "01", "UN"), "S00001|2.0000|24.0000|12.0000|UN");
  EXPECT_TRUE(mensagemDe([&] { chama("999999", "01", "UN"); }).contains("ENAO_ACHOU_CODPROD"));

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

// A procedure that does not compile leaves step 15.06 pending; the schema
// actions before it stay done.
TEST_F(PassosEcf, Ecf1506GravadaSoComAsOitoProcedures)
{
  // A column of the products that no step makes is missing.
  sql("DROP PROCEDURE PGRAVAPRODUTO;ALTER TABLE PRODUTO DROP FARMACIAPOPULAR");
  pendente(23);
  roda({23});
  EXPECT_FALSE(gravado(23));
  ASSERT_FALSE(erros.isEmpty());
  EXPECT_TRUE(erros.join('\n').contains("PGRAVAPRODUTO")) << erros.join('\n').toStdString();
  EXPECT_EQ(valor("SELECT COUNT(*) FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME = 'PGRAVADAVTXT'"), "1");
  sql("ALTER TABLE PRODUTO ADD FARMACIAPOPULAR VARCHAR1");
  erros.clear();
  roda({23});
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_TRUE(gravado(23));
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
