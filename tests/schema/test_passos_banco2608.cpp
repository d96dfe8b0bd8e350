// Step 26.08 of the newer list: the movement-type names, the SPED layout 17,
// the parameters, the SPED 1601 state list moved into each branch, the
// installation whose NFS-e goes through the web service, and the two
// purchase-order trigger steps run again in the same update.
#include "UEsquemaTeste.h"
#include "UFormatoDicionario.h"
#include "schema/steps/UPassosBanco2608.h"
#include "schema/steps/UPassosGtinOrdemCompra.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UInjecaoFalhas.h"

class PassosBanco2608 : public EsquemaTeste {
protected:
  // Branches as "code:state".
  void filiais(const QStringList& filiais)
  {
    sql("DELETE FROM PARADIVEMP;DELETE FROM FILIAIS");
    for (const QString& f : filiais)
      sql(QStringLiteral("INSERT INTO FILIAIS (CODEMPRESA, ESTADO) VALUES ('%1', '%2')")
            .arg(f.section(':', 0, 0), f.section(':', 1)));
  }
  QString chaveFiliais(const char* chave)
  {
    return valor(QStringLiteral("SELECT LIST(ID_CODEMPRESA || ':' || CAST(CAMPOINTEGER AS INTEGER), ',') FROM (SELECT * "
                                "FROM PARADIVEMP WHERE ID_DESCRICAO = '%1' ORDER BY ID_CODEMPRESA)")
                   .arg(QLatin1String(chave)));
  }
  void roda(const QString& empresa = {})
  {
    sql("DELETE FROM SCRIPTS WHERE SCRIPT = " + TUtilsAtualizaBD::QuotedStr(kPassoBanco2608));
    erros.clear();
    auto m = novoMotor();
    m->setNomeEmpresa(empresa);
    PAtualizaBanco2608(*m, kPassoBanco2608, true);
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    EXPECT_TRUE(scriptGravado(kPassoBanco2608));
  }
};

// From nothing and once more: the names of the movement types, the two
// types, layout 17 once, FARBEN once; the dictionary kept.
TEST_F(PassosBanco2608, DoZeroEDeNovo)
{
  EXPECT_TRUE(scriptGravado(kPassoBanco2608));
  for (int vez = 0; vez < 2; ++vez) {
    SCOPED_TRACE(vez);
    const struct {
      const char* tipo;
      const char* nome;
    } tipos[] = {{"56", "Saída NFC-e"}, {"59", "Venda Acum. NFC-e"}, {"66", "Lanç. Saída Pedidos"},
                 {"65", "Saída OS"},    {"67", "Emprestimo"},        {"51", "Saida "}};
    for (const auto& t : tipos)
      EXPECT_EQ(valor(QStringLiteral("SELECT '[' || MRETORNO || ']' FROM PTIPO_MOV('%1')").arg(QLatin1String(t.tipo))),
                "[" + QString::fromUtf8(t.nome) + "]")
        << t.tipo;
    EXPECT_EQ(valor("SELECT COALESCE(MRETORNO, 'nulo') FROM PTIPO_MOV('03')"), "nulo");
    EXPECT_EQ(valor("SELECT LIST(CODIGO || ':' || ABREVIATURA, ',') FROM (SELECT * FROM TIPOMOVIMENTACAO WHERE CODIGO IN "
                    "('56', '66') ORDER BY CODIGO)"),
              QString::fromUtf8("56:Saída NFC-e,66:Lanç. Saída Pedidos"));
    EXPECT_EQ(valor("SELECT COUNT(*) FROM VERSAO_LEIAUTE_SPED WHERE TIPO_ARQUIVO = 0 AND LEIAUTE_SPED = 17"), "1");
    // (Open until layout 18, which a later routine of the run adds, closes it.)
    EXPECT_EQ(valor("SELECT COUNT(*) FROM VERSAO_LEIAUTE_SPED WHERE TIPO_ARQUIVO = 0 AND LEIAUTE_SPED = 17 AND "
                    "DATA_INICIAL = '2023-01-01' AND DATA_FINAL = '2024-01-01'"),
              "1");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM FABRICANTETINTAS WHERE FABRICANTE = 'FARBEN'"), "1");
    EXPECT_EQ(valor("SELECT LIST(TRIM(ID_DESCRICAO), ',') FROM (SELECT ID_DESCRICAO FROM PARADIV WHERE ID_DESCRICAO IN "
                    "('COMISSAOTROCADOCORIGIMPORTADO', 'IMPRIME_POS_CONVENIO', 'UTILIZAWEBSERVICERPS', "
                    "'URLWEBSERVICERPS', 'USUARIOWEBSERVICERPS', 'SENHAWEBSERVICERPS', 'PIX_URL') ORDER BY 1)"),
              "COMISSAOTROCADOCORIGIMPORTADO,IMPRIME_POS_CONVENIO,PIX_URL,SENHAWEBSERVICERPS,URLWEBSERVICERPS,"
              "USUARIOWEBSERVICERPS,UTILIZAWEBSERVICERPS");
    EXPECT_TRUE(valor("SELECT CAMPOSTRING FROM PARADIV WHERE ID_DESCRICAO = 'PIX_URL'").startsWith("https://"));
    EXPECT_EQ(valor("SELECT COUNT(*) FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = 'GEN_TRADUCAOEXCECOES_ID'"), "1");
    if (vez == 0) roda();
  }
  EXPECT_TRUE(teste::diferencasDoDicionario(cn()).isEmpty())
    << teste::diferencasDoDicionario(cn()).join('\n').toStdString();
  atualizaDuasVezesSemMudanca();
}

// UTILIZAWEBSERVICERPS follows the registered company name on its first
// writing only.
TEST_F(PassosBanco2608, ServicoWebRpsPorEmpresa)
{
  const struct {
    const char* existente; // value already there, or null
    const char* empresa;
    const char* esperado;
  } casos[] = {{nullptr, "TERRAVENTIS", "1"}, {nullptr, "OUTRA", "0"}, {nullptr, "terraventis", "0"},
               {"0", "TERRAVENTIS", "0"},     {"1", "OUTRA", "1"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.empresa) + (c.existente ? c.existente : "-"));
    sql("DELETE FROM PARADIV WHERE ID_DESCRICAO = 'UTILIZAWEBSERVICERPS'");
    if (c.existente)
      sql(QStringLiteral("INSERT INTO PARADIV (ID_DESCRICAO, TIPO, CAMPOINTEGER) VALUES ('UTILIZAWEBSERVICERPS', 'I', %1)")
            .arg(QLatin1String(c.existente)));
    roda(QString::fromLatin1(c.empresa));
    EXPECT_EQ(valor("SELECT CAST(CAMPOINTEGER AS INTEGER) FROM PARADIV WHERE ID_DESCRICAO = 'UTILIZAWEBSERVICERPS'"),
              QString::fromLatin1(c.esperado));
  }
}

// The SPED 1601 list becomes a key of each branch by its state and leaves
// PARADIV; a branch without a state is in no list; a second run finds no
// list. Branches of RS issue for electronic payments; a key no branch has is
// not made.
TEST_F(PassosBanco2608, Registro1601PorFilial)
{
  const struct {
    const char* lista;
    const char* esperado;
  } casos[] = {{"SP", "01:1,02:0,03:0"}, {"MG,SP", "01:1,02:1,03:0"}, {"MG", "01:0,02:1,03:0"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.lista);
    filiais({"01:SP", "02:MG", "03:", "04:RS"});
    sql("DELETE FROM PARADIV WHERE ID_DESCRICAO = 'UF_EMITEREGISTROSPED1601';"
        "INSERT INTO PARADIV (ID_DESCRICAO, TIPO, CAMPOSTRING) VALUES ('UF_EMITEREGISTROSPED1601', 'S', '" +
        QString::fromLatin1(c.lista) + "')");
    roda();
    EXPECT_EQ(chaveFiliais("EMITEREGISTROSPED1601"), QString::fromLatin1(c.esperado) + ",04:0");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM PARADIV WHERE ID_DESCRICAO = 'UF_EMITEREGISTROSPED1601'"), "0");
    EXPECT_EQ(valor("SELECT MIN(LEGENDA) FROM PARADIVEMP WHERE ID_DESCRICAO = 'EMITEREGISTROSPED1601'"),
              "GERAR REGISTRO 1601 SPED FISCAL");
    EXPECT_EQ(chaveFiliais("EMITE_NF_PAGTO_ELETRONICO"), "01:0,02:0,03:0,04:1");
    EXPECT_EQ(chaveFiliais("REPROCESSAPEDIDOSAOFECHARSISTEMA"), "");
    EXPECT_EQ(chaveFiliais("GERAIPIVARIOSPEDIDOS"), "01:0,02:0,03:0,04:0");
    EXPECT_EQ(valor("SELECT LIST(DISTINCT TIPO || ':' || COUNT_B) FROM (SELECT TIPO, COUNT(*) AS COUNT_B FROM PARADIVEMP "
                    "WHERE ID_DESCRICAO = 'TOKEN_PENSEBANK' GROUP BY TIPO)"),
              "B:4");
    roda();
    EXPECT_EQ(chaveFiliais("EMITEREGISTROSPED1601"), QString::fromLatin1(c.esperado) + ",04:0");
  }
  // Once a branch has the reprocessing key, the others get it.
  sql("INSERT INTO PARADIVEMP (ID_CODEMPRESA, ID_DESCRICAO, TIPO, CAMPOINTEGER) VALUES ('02', "
      "'REPROCESSAPEDIDOSAOFECHARSISTEMA', 'I', 1)");
  roda();
  EXPECT_EQ(chaveFiliais("REPROCESSAPEDIDOSAOFECHARSISTEMA"), "01:0,02:1,03:0,04:0");
}

// On a database that had the purchase-order trigger steps, 26.08 takes them
// out of SCRIPTS and they rebuild their triggers later in the same update.
TEST_F(PassosBanco2608, GatilhosDePedidoDeCompraDeNovoNaMesmaAtualizacao)
{
  ASSERT_TRUE(scriptGravado(kPassoTriggerAtuaLocItensA));
  ASSERT_TRUE(scriptGravado(kPassoTriggerAtuaLocItensE));
  sql("DROP TRIGGER ATUALOCITENS_A;DROP TRIGGER ATUALOCITENS_E;"
      "DELETE FROM SCRIPTS WHERE SCRIPT = " + TUtilsAtualizaBD::QuotedStr(kPassoBanco2608));
  erros.clear();
  progresso.clear();
  novoMotor()->PExecutaAtualizacao();
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  for (const QString& p : {kPassoBanco2608, kPassoTriggerAtuaLocItensA, kPassoTriggerAtuaLocItensE})
    EXPECT_TRUE(scriptGravado(p)) << p.toStdString();
  EXPECT_EQ(valor("SELECT LIST(TRIM(RDB$TRIGGER_NAME), ',') FROM (SELECT RDB$TRIGGER_NAME FROM RDB$TRIGGERS WHERE "
                  "RDB$TRIGGER_NAME IN ('ATUALOCITENS_A', 'ATUALOCITENS_E') ORDER BY 1)"),
            "ATUALOCITENS_A,ATUALOCITENS_E");
  // In the order of the list: 26.08, then the two trigger steps.
  const qsizetype i2608 = progresso.indexOf("0: " + kPassoBanco2608);
  const qsizetype iA = progresso.indexOf("0: " + kPassoTriggerAtuaLocItensA);
  const qsizetype iE = progresso.indexOf("0: " + kPassoTriggerAtuaLocItensE);
  EXPECT_GE(i2608, 0);
  EXPECT_GT(iA, i2608);
  EXPECT_GT(iE, iA);
  atualizaDuasVezesSemMudanca();
}

// A statement that fails ends the body with its report and the step's own
// (" Exceção: " and the cause); what came before stays, the step is not
// recorded and the next run completes it. Cut at the layout insert (its own
// title) and at the IMPRIME_POS_CONVENIO literal (its own title). A failed
// PTIPO_MOV is reported under its routine and the body goes on to its end.
TEST_F(PassosBanco2608, FalhaInterrompeOPassoSemGravar)
{
  const struct {
    const char* trecho;     // part of the failing statement's text
    const char* preparo;    // what is taken away so that the statement runs
    const char* tituloProprio;
    const char* relato; // the second report, before the cause
  } casos[] = {
    {"INSERT INTO VERSAO_LEIAUTE_SPED", "DELETE FROM VERSAO_LEIAUTE_SPED WHERE TIPO_ARQUIVO = 0 AND LEIAUTE_SPED = 17",
     "Erro ao inserir VERSAO_LEIAUTE_SPED 17", "Script 26.08 |  Exceção: "},
    {"'IMPRIME_POS_CONVENIO','I', 0", "DELETE FROM PARADIV WHERE ID_DESCRICAO = 'IMPRIME_POS_CONVENIO'",
     "Erro ao atualizar a tabela PARADIV", "Script 26.08 |  Exceção: "},
    {"PROCEDURE PTIPO_MOV",
     "CREATE OR ALTER PROCEDURE PTIPO_MOV (PTIPOMOV VARCHAR(2)) RETURNS (MRETORNO VARCHAR(50)) AS BEGIN MRETORNO = "
     "NULL; SUSPEND; END",
     "Erro ao criar a Procedure PTIPO_MOV", "PCriarPTIPO_MOV | Erro ao atualizar a procedure PTIPO_MOV: "},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.trecho);
    const QString trecho = QString::fromLatin1(c.trecho);
    roda(); // a steady state: the counted run and the cut one go alike
    sql(QString::fromLatin1(c.preparo), QStringLiteral("\n"));
    sql("DELETE FROM SCRIPTS WHERE SCRIPT = " + TUtilsAtualizaBD::QuotedStr(kPassoBanco2608));
    TInjecaoFalhas::armar(0, cn());
    PAtualizaBanco2608(*novoMotor(), kPassoBanco2608, true);
    TInjecaoFalhas::desarmar();
    const QStringList textos = TInjecaoFalhas::textos();
    int n = 0;
    while (n < textos.size() && !textos[n].contains(trecho)) ++n;
    n = n < textos.size() ? n + 1 : 0;
    ASSERT_GT(n, 0);
    sql(QString::fromLatin1(c.preparo), QStringLiteral("\n"));
    sql("DELETE FROM SCRIPTS WHERE SCRIPT = " + TUtilsAtualizaBD::QuotedStr(kPassoBanco2608));
    erros.clear();
    TInjecaoFalhas::armar(n, cn());
    PAtualizaBanco2608(*novoMotor(), kPassoBanco2608, true);
    TInjecaoFalhas::desarmar();
    ASSERT_TRUE(TInjecaoFalhas::disparou());
    EXPECT_FALSE(cn()->emTransacao());
    EXPECT_FALSE(scriptGravado(kPassoBanco2608));
    ASSERT_EQ(erros.size(), 2) << erros.join(QLatin1Char(10)).toStdString();
    EXPECT_TRUE(erros[0].startsWith(QString::fromLatin1(c.tituloProprio) + " | ")) << erros[0].toStdString();
    EXPECT_EQ(erros[1], QString::fromUtf8(c.relato) + TInjecaoFalhas::mensagem(n));
    roda();
  }
  EXPECT_TRUE(teste::diferencasDoDicionario(cn()).isEmpty())
    << teste::diferencasDoDicionario(cn()).join('\n').toStdString();
}
