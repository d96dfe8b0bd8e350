// The general steps BANCO 9.07d to 10.09a of the older list (entries 66 to
// 74): what each step fills in, what a failing data change leaves pending,
// and the triggers they put on the tables.
#include "UInvariantesFinanceiros.h"
#include "UOutraEstacao.h"
#include "UPassosAnterioresTeste.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "schema/steps/UColunasPasso.h"
#include "schema/steps/UPassosBanco.h"
#include <QDate>
#include <QRegularExpression>
#include <atomic>
#include <memory>
#include <thread>

class PassosBanco : public PassosAnterioresTeste {};

// 9.07d heads every delivery once, moves the quote's price rule to its new
// columns and sets the module defaults; run again it adds nothing.
TEST_F(PassosBanco, Banco907dCabecalhosDeEntregaEParametros)
{
  {
    auto m = novoMotor();
    PGaranteColunas(*m, "CONTROLEENTREGA", {"CODEMPRESA CHAR2", "CODCONTENTREGA CHAR8", "CODPEDIDO VARCHAR8"});
  }
  sql("INSERT INTO CONTROLEENTREGA (CODEMPRESA, CODCONTENTREGA, TIPOPEDIDO, CODPEDIDO) VALUES ('01', '00000001', '55', 'P1');"
      "INSERT INTO CONTROLEENTREGA (CODEMPRESA, CODCONTENTREGA, TIPOPEDIDO, CODPEDIDO) VALUES ('01', '00000001', '55', 'P2');"
      "INSERT INTO CONTROLEENTREGA (CODEMPRESA, CODCONTENTREGA, TIPOPEDIDO, CODPEDIDO) VALUES ('01', '00000002', '55', 'P3');"
      "INSERT INTO CONTROLEENTREGA (CODEMPRESA, CODCONTENTREGA, TIPOPEDIDO, CODPEDIDO) VALUES ('02', '00000001', '55', 'P4');"
      "INSERT INTO CONTROLEENTREGACABEC (CODEMPRESA, CODCONTENTREGA, USUARIO) VALUES ('01', '00000002', 'ANA');"
      "UPDATE PARACAD SET ALTPRECOORC = 'C', TRAVAABAIXOPRECOCUSTO = NULL, CHECATOTAISFINALPDV = NULL;"
      "UPDATE PARAFAT SET NOMESEGUNDAMOEDA = 'Euro', REPETIRREFFABRIC = 'N';"
      "UPDATE PARATLM SET CARENCIADEBITOPDV = NULL, ORDEMVCTOHISTORICOCLI = 'V'");
  pendente(66);
  roda({66});
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_TRUE(gravado(66));
  const QString cabecalhos = "SELECT CODEMPRESA || '/' || CODCONTENTREGA || '/' || COALESCE(USUARIO, '-') FROM "
                             "CONTROLEENTREGACABEC ORDER BY 1";
  const QStringList esperados = {"01/00000001/-", "01/00000002/ANA", "02/00000001/-"};
  EXPECT_EQ(linhas(cabecalhos), esperados);
  EXPECT_EQ(valor("SELECT ALTPRECOORC || TRAVAABAIXOPRECOCUSTO || CHECATOTAISFINALPDV FROM PARACAD"), "SSN");
  EXPECT_EQ(valor("SELECT NOMESEGUNDAMOEDA || REPETIRREFFABRIC FROM PARAFAT"), "DolarS");
  EXPECT_EQ(valor("SELECT CARENCIADEBITOPDV || ORDEMVCTOHISTORICOCLI FROM PARATLM"), "0V");
  EXPECT_EQ(valor("SELECT GERACXABANCOPRETERC FROM PARABAN"), "O");
  EXPECT_EQ(chave("CONTROLEENTREGACABEC"), "PK_CONTROLEENTREGACABEC:CODEMPRESA,CODCONTENTREGA");

  // Run again: nothing more to head; a price rule already moved stays.
  sql("UPDATE PARACAD SET TRAVAABAIXOPRECOCUSTO = 'N'");
  pendente(66);
  roda({66});
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_EQ(linhas(cabecalhos), esperados);
  EXPECT_EQ(valor("SELECT ALTPRECOORC || TRAVAABAIXOPRECOCUSTO FROM PARACAD"), "SN");
}

// A data change of 9.07d that fails leaves the step pending with what the
// earlier blocks made; the next update completes it.
TEST_F(PassosBanco, Banco907dFalhaNosDadosFicaPendente)
{
  sql("UPDATE PARABAN SET GERACXABANCOPRETERC = 'N';"
      "UPDATE PARAREC SET PREDATGERARCAIXADINHEIRO = 'S';"
      "ALTER TABLE PARABAN ADD CONSTRAINT CK_TESTE_BANCO907 CHECK (GERACXABANCOPRETERC <> 'O')");
  pendente(66);
  roda({66});
  EXPECT_FALSE(gravado(66));
  ASSERT_FALSE(erros.isEmpty());
  EXPECT_TRUE(erros.join('\n').contains("PARABAN")) << erros.join('\n').toStdString();
  // The changes after the failing one were not made.
  EXPECT_EQ(valor("SELECT PREDATGERARCAIXADINHEIRO FROM PARAREC"), "S");

  sql("ALTER TABLE PARABAN DROP CONSTRAINT CK_TESTE_BANCO907");
  erros.clear();
  roda({66});
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_TRUE(gravado(66));
  EXPECT_EQ(valor("SELECT GERACXABANCOPRETERC FROM PARABAN"), "O");
  EXPECT_EQ(valor("SELECT PREDATGERARCAIXADINHEIRO FROM PARAREC"), "N");
}

// 9.10a and 9.12a give the receivable movements their branch, and 9.12a the
// entry items their product's tax situation, then keeps it through
// NFENTRI_CST for new items without one.
TEST_F(PassosBanco, Banco910aE912aSituacaoTributariaEFilialDoMovimento)
{
  sql("INSERT INTO PRODUTO (CODPROD, DESCRICAO, SUBSTRIB, CODTRIBUT00, PRINCIPALFORNEC) VALUES ('000001', 'PRODUTO', 'S', '060', '');"
      "INSERT INTO NFENTRI (CODEMPRESA, NUMERONF, CODFORNEC, CODPROD, CODGRADE, ID_ITEM) "
      "VALUES ('01', '1', '000001', '000001', '0000', 1);"
      "INSERT INTO NFENTRI (CODEMPRESA, NUMERONF, CODFORNEC, CODPROD, CODGRADE, ID_ITEM, SUBSTRIB, CODTRIBUT) "
      "VALUES ('01', '1', '000001', '000001', '0000', 2, 'N', '000');"
      "INSERT INTO MOVIREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, NUMORD, CODEMPRESAMOV) "
      "VALUES ('01', 'DP', '1', '00000001', '000000000001', NULL);"
      "INSERT INTO MOVIREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, NUMORD, CODEMPRESAMOV) "
      "VALUES ('01', 'DP', '2', '00000001', '000000000002', '');"
      "INSERT INTO MOVIREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, NUMORD, CODEMPRESAMOV) "
      "VALUES ('01', 'DP', '3', '00000001', '000000000003', '03')");
  // Items written before the trigger existed.
  sql("DROP TRIGGER NFENTRI_CST;"
      "UPDATE NFENTRI SET SUBSTRIB = NULL, CODTRIBUT = NULL WHERE ID_ITEM = 1");
  pendente(67);
  pendente(68);
  roda({67, 68});
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_TRUE(gravado(67));
  EXPECT_TRUE(gravado(68));
  EXPECT_EQ(linhas("SELECT ID_ITEM || ':' || SUBSTRIB || TRIM(CODTRIBUT) FROM NFENTRI ORDER BY ID_ITEM"),
            QStringList({"1:S060", "2:N000"}));
  EXPECT_EQ(linhas("SELECT TRIM(CODDOCTO) || ':' || CODEMPRESAMOV FROM MOVIREC ORDER BY CODDOCTO"),
            QStringList({"1:01", "2:01", "3:03"}));
  EXPECT_EQ(chave("LIQLOTEPAGAR"), "PK_LIQLOTEPAGAR:CODEMPRESA,ORDEMLIQPAGAR");

  // New items: kept when given, the product's when not, empty without a product.
  sql("INSERT INTO NFENTRI (CODEMPRESA, NUMERONF, CODFORNEC, CODPROD, CODGRADE, ID_ITEM) "
      "VALUES ('01', '2', '000001', '000001', '0000', 1);"
      "INSERT INTO NFENTRI (CODEMPRESA, NUMERONF, CODFORNEC, CODPROD, CODGRADE, ID_ITEM, SUBSTRIB, CODTRIBUT) "
      "VALUES ('01', '2', '000001', '000001', '0000', 2, 'N', '040');"
      "INSERT INTO NFENTRI (CODEMPRESA, NUMERONF, CODFORNEC, CODPROD, CODGRADE, ID_ITEM) "
      "VALUES ('01', '2', '000001', '999999', '0000', 3)");
  EXPECT_EQ(linhas("SELECT ID_ITEM || ':' || COALESCE(SUBSTRIB, '-') || COALESCE(TRIM(CODTRIBUT), '-') FROM NFENTRI "
                   "WHERE NUMERONF = '2' ORDER BY ID_ITEM"),
            QStringList({"1:S060", "2:N040", "3:--"}));
}

// 10.03d: the product keeps its last price change, promotions their value,
// grades their standard code; the stock listings' columns go in once.
TEST_F(PassosBanco, Banco1003dE1004dGatilhosEListagens)
{
  sql("DELETE FROM VARCOREL WHERE NOMEFORM IN ('FRLESTPR', 'FRLESTMA');"
      "INSERT INTO VARCOREL (ORDPAD, TABELA, CAMPO, NOMEFORM, DESCRICAO, ORDEM, PADRAO, SELECIONADO, TAMANHO) "
      "VALUES (999, 'Produto', 'Estoque', 'FRLESTMA', 'Saldo', 5, 'S', 'S', 8)");
  pendente(69);
  pendente(70);
  roda({69, 70});
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_TRUE(gravado(69));
  EXPECT_TRUE(gravado(70));
  const QString listagens = "SELECT NOMEFORM || ':' || CAMPO || ':' || DESCRICAO || ':' || TAMANHO FROM VARCOREL "
                            "WHERE NOMEFORM IN ('FRLESTPR', 'FRLESTMA') ORDER BY NOMEFORM, CAMPO";
  const QStringList esperadas = {"FRLESTMA:CodEmpresa:Filial:2",        "FRLESTMA:Estoque:Saldo:8",
                                 "FRLESTMA:Excesso:Excesso:10",         "FRLESTMA:Pr_Ult_Ent1:Custo:10",
                                 "FRLESTMA:VlrExcesso:Vlr. Excesso:10", "FRLESTPR:CODEMPRESA:Filial:2",
                                 "FRLESTPR:CodFornec:Forn. Secund.:20"};
  EXPECT_EQ(linhas(listagens), esperadas);
  pendente(69);
  roda({69});
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_EQ(linhas(listagens), esperadas);

  // The price history of a product.
  const QString hoje = QDate::currentDate().toString("yyyyMMdd");
  sql("INSERT INTO PRODUTO (CODPROD, DESCRICAO, PRECO, PRECO_ANTERIOR, DATA_ULT_REAJUSTE, PRINCIPALFORNEC) "
      "VALUES ('000010', 'PRODUTO', 10, 7, '2001-01-01', '')");
  const QString historico = "SELECT CAST(PRECO_ANTERIOR AS INTEGER) || '|' || CAST(EXTRACT(YEAR FROM DATA_ULT_REAJUSTE) * "
                            "10000 + EXTRACT(MONTH FROM DATA_ULT_REAJUSTE) * 100 + EXTRACT(DAY FROM DATA_ULT_REAJUSTE) "
                            "AS INTEGER) "
                            "FROM PRODUTO WHERE CODPROD = '000010'";
  EXPECT_EQ(valor(historico), "0|" + hoje);
  sql("UPDATE PRODUTO SET DATA_ULT_REAJUSTE = '2001-01-01';"
      "UPDATE PRODUTO SET DESCRICAO = 'OUTRA' WHERE CODPROD = '000010'");
  EXPECT_EQ(valor(historico), "0|20010101");
  sql("UPDATE PRODUTO SET PRECO = 12 WHERE CODPROD = '000010'");
  EXPECT_EQ(valor(historico), "10|" + hoje);

  // A promotion's value: price times quantity; without a product, none.
  sql("INSERT INTO PRODUTO (CODPROD, DESCRICAO, PRECO, PRINCIPALFORNEC) VALUES ('000011', 'BRINDE', 5, '');"
      "INSERT INTO PROMOCAO (CODPROMOCAO, CODPROD, QUANTIDADE) VALUES (1, '000011', 3);"
      "INSERT INTO PROMOCAO (CODPROMOCAO, CODPROD, QUANTIDADE) VALUES (2, '999999', 3);"
      "INSERT INTO BONUS (CODPROMOCAO, CODPROD, CODITEM, QUANTIDADE) VALUES (1, '000011', 1, 2)");
  EXPECT_EQ(linhas("SELECT CODPROMOCAO || ':' || COALESCE(CAST(VALOR AS INTEGER), -1) FROM PROMOCAO ORDER BY 1"),
            QStringList({"1:15", "2:-1"}));
  EXPECT_EQ(valor("SELECT CAST(VALOR AS INTEGER) FROM BONUS"), "10");

  // The standard grade where none is given.
  const struct {
    const char* tabela;
    const char* insercao;
  } grades[] = {
    {"FICHATECC", "INSERT INTO FICHATECC (CODPROD, CODGRADE) VALUES ('000011', NULL)"},
    {"ORCITEM", "INSERT INTO ORCITEM (CODEMPRESA, CODORC, SEQUENCIA, CODPROD, CODGRADE) "
                "VALUES ('01', 'G1', 1, '000011', NULL)"},
    {"ENTRADAACABADOS", "INSERT INTO ENTRADAACABADOS (DOCUMENTO, DATAMOV, CODPROD, FORMULA, CODGRADE) "
                        "VALUES ('G1', '2024-01-10', '000011', 'F1', NULL)"},
  };
  for (const auto& g : grades) {
    sql(QString::fromLatin1(g.insercao));
    EXPECT_EQ(valor(QStringLiteral("SELECT CODGRADE FROM %1 WHERE CODPROD = '000011'").arg(QLatin1String(g.tabela))),
              "0000")
      << g.tabela;
  }
}

// 10.03d drops the promotion's foreign key and makes it again where foreign
// keys are made; offline it only drops it. Where it is missing, the block is
// undone silently and the step goes on.
TEST_F(PassosBanco, Banco1003dChaveEstrangeiraDaPromocao)
{
  const QString fk = "SELECT (SELECT LIST(TRIM(S.RDB$FIELD_NAME)) FROM RDB$INDEX_SEGMENTS S WHERE S.RDB$INDEX_NAME = "
                     "RC.RDB$INDEX_NAME) || '>' || TRIM(P.RDB$RELATION_NAME) || '(' || (SELECT LIST(TRIM(S.RDB$FIELD_NAME)) "
                     "FROM RDB$INDEX_SEGMENTS S WHERE S.RDB$INDEX_NAME = P.RDB$INDEX_NAME) || ')' "
                     "FROM RDB$RELATION_CONSTRAINTS RC JOIN RDB$REF_CONSTRAINTS R ON R.RDB$CONSTRAINT_NAME = "
                     "RC.RDB$CONSTRAINT_NAME JOIN RDB$RELATION_CONSTRAINTS P ON P.RDB$CONSTRAINT_NAME = "
                     "R.RDB$CONST_NAME_UQ WHERE RC.RDB$CONSTRAINT_NAME = 'FK_BONUS_PROMOCAO' AND "
                     "RC.RDB$RELATION_NAME = 'BONUS'";
  const struct {
    bool existia, offline;
    const char* depois; // the key afterwards ("" for none)
  } casos[] = {
    {true, true, ""},
    {true, false, "CODPROMOCAO>PROMOCAO(CODPROMOCAO)"},
    {false, true, ""},
    {false, false, ""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(testing::Message() << "existia " << c.existia << " offline " << c.offline);
    if (!valor(fk).isEmpty()) sql("ALTER TABLE BONUS DROP CONSTRAINT FK_BONUS_PROMOCAO");
    if (c.existia)
      sql("ALTER TABLE BONUS ADD CONSTRAINT FK_BONUS_PROMOCAO FOREIGN KEY (CODPROMOCAO) REFERENCES PROMOCAO "
          "(CODPROMOCAO)");
    sql("DELETE FROM VARCOREL WHERE NOMEFORM = 'FRLESTMA'");
    pendente(69);
    erros.clear();
    TAtualizaBaseDados m(cn(), {}, [this](const QString& t, const QString& d) { erros << t + " | " + d; }, c.offline);
    m.setLista(entradasDaLista({69}));
    m.PExecutaAtualizacaoAnterior();
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    EXPECT_TRUE(roteiro->caixas().isEmpty());
    EXPECT_TRUE(gravado(69));
    EXPECT_EQ(valor(fk), QString::fromLatin1(c.depois));
    // The step went on to its last actions.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM VARCOREL WHERE NOMEFORM = 'FRLESTMA'"), "5");
  }
}

// 10.03d's order-item triggers total the order through PTOTALIZA_PEDIDOCI:
// where it is missing the step stops with "Erro :" and stays pending; once it
// exists the step completes, and an item's change calls it only when its
// quantity, price or discount changed.
TEST_F(PassosBanco, Banco1003dItensDoPedidoTotalizamOPedido)
{
  for (const QString& d : linhas("SELECT DISTINCT TRIM(RDB$DEPENDENT_NAME) FROM RDB$DEPENDENCIES WHERE "
                                 "RDB$DEPENDED_ON_NAME = 'PTOTALIZA_PEDIDOCI' AND RDB$DEPENDENT_TYPE = 2"))
    sql("DROP TRIGGER " + d);
  sql("DROP PROCEDURE PTOTALIZA_PEDIDOCI");
  pendente(69);
  roda({69});
  ASSERT_EQ(roteiro->caixas().size(), 1);
  EXPECT_EQ(roteiro->caixas()[0].tipo, TTipoMensagem::Informacao);
  EXPECT_TRUE(roteiro->caixas()[0].texto.startsWith("Erro :")) << roteiro->caixas()[0].texto.toStdString();
  EXPECT_FALSE(gravado(69));

  // A stand-in that counts its calls.
  sql("CREATE GENERATOR G_TOTALIZA_TESTE|"
      "CREATE PROCEDURE PTOTALIZA_PEDIDOCI (PCODEMPRESA VARCHAR(2), PTIPOPEDIDO VARCHAR(2), PCODPEDIDO VARCHAR(10), "
      "PCODCLIENTE VARCHAR(8)) AS DECLARE VARIABLE N DOUBLE PRECISION; BEGIN N = GEN_ID(G_TOTALIZA_TESTE, 1); END",
      QStringLiteral("|"));
  erros.clear();
  roda({69});
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_EQ(roteiro->caixas().size(), 1);
  EXPECT_TRUE(gravado(69));
  const struct {
    const char* comando;
    const char* chamadas;
  } passos[] = {
    {"INSERT INTO PEDIDOI (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODPROD, CODGRADE, SEQUENCIA, ID_ITEM, QUANTIDADE, "
     "PRECOUNIT, DESCONTOVLR, CODCLIENTE) VALUES ('01', '01', 'T1', '000001', '0000', 1, 1, 2, 10, 0, '')", "1"},
    {"UPDATE PEDIDOI SET VOLUME = 3 WHERE CODPEDIDO = 'T1'", "1"},
    {"UPDATE PEDIDOI SET QUANTIDADE = 3 WHERE CODPEDIDO = 'T1'", "2"},
    {"UPDATE PEDIDOI SET PRECOUNIT = 11 WHERE CODPEDIDO = 'T1'", "3"},
    {"UPDATE PEDIDOI SET DESCONTOVLR = 1 WHERE CODPEDIDO = 'T1'", "4"},
    {"DELETE FROM PEDIDOI WHERE CODPEDIDO = 'T1'", "5"},
  };
  for (const auto& p : passos) {
    sql(QString::fromLatin1(p.comando));
    EXPECT_EQ(valor("SELECT GEN_ID(G_TOTALIZA_TESTE, 0) FROM RDB$DATABASE"), p.chamadas) << p.comando;
  }
}

// 10.04d: rows that break one of its keys stop it there with "Erro :" and
// the message; the keys after it wait. The step stays pending until the rows
// are mended, and then completes.
TEST_F(PassosBanco, Banco1004dChaveQuebradaParaOPasso)
{
  for (const char* t : {"FORMULAI", "CONFIGETIQUETA"})
    sql(QStringLiteral("ALTER TABLE %1 DROP CONSTRAINT PK_%1").arg(QLatin1String(t)));
  sql("INSERT INTO FORMULAI (CODIGO, CODITEM, TIPOITEM) VALUES ('F1', 'I1', '0');"
      "INSERT INTO FORMULAI (CODIGO, CODITEM, TIPOITEM) VALUES ('F1', 'I1', '0')");
  pendente(70);
  roda({70});
  ASSERT_EQ(roteiro->caixas().size(), 1);
  EXPECT_EQ(roteiro->caixas()[0].tipo, TTipoMensagem::Informacao);
  EXPECT_TRUE(roteiro->caixas()[0].texto.startsWith("Erro :")) << roteiro->caixas()[0].texto.toStdString();
  EXPECT_TRUE(erros.join('\n').contains("FORMULAI")) << erros.join('\n').toStdString();
  EXPECT_FALSE(gravado(70));
  EXPECT_EQ(chave("FORMULAI"), "");
  EXPECT_EQ(chave("CONFIGETIQUETA"), "");

  sql("DELETE FROM FORMULAI WHERE CODIGO = 'F1';"
      "INSERT INTO FORMULAI (CODIGO, CODITEM, TIPOITEM) VALUES ('F1', 'I1', '0')");
  erros.clear();
  roda({70});
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_EQ(roteiro->caixas().size(), 1);
  EXPECT_TRUE(gravado(70));
  EXPECT_EQ(chave("FORMULAI"), "PK_FORMULAI:CODIGO,CODITEM");
  EXPECT_EQ(chave("CONFIGETIQUETA"), "PK_CONFIGETIQUETA:CODETIQ");
}

// 10.05d: a finished-goods entry takes the standard grade and its stroke
// figures from the product's technical sheet where it gives none; rows
// already written without them take the sheet's when the step runs, and a
// row whose product has no sheet keeps them empty.
TEST_F(PassosBanco, Banco1005dTracoDasEntradasDeAcabados)
{
  sql("INSERT INTO FICHATECC (CODPROD, CODGRADE, QTDETRACO, NUMUNIDADETRACO) VALUES ('000021', '0000', 2.5, 4)");
  const auto entrada = [](const char* documento, const char* produto, const char* grade, const char* traco,
                          const char* unidades) {
    return QString("INSERT INTO ENTRADAACABADOS (DOCUMENTO, DATAMOV, CODPROD, FORMULA, CODGRADE, QTDETRACO, "
                   "NUMUNIDADETRACO) VALUES ('%1', '2024-01-10', '%2', 'F1', %3, %4, %5)")
      .arg(documento, produto, grade, traco, unidades);
  };
  const QString lidos = "SELECT LIST(TRIM(DOCUMENTO) || ':' || TRIM(CODGRADE) || ':' || COALESCE(CAST(QTDETRACO AS "
                        "NUMERIC(9,1)), -1) || ':' || COALESCE(CAST(NUMUNIDADETRACO AS INTEGER), -1), ' ') FROM (SELECT "
                        "* FROM ENTRADAACABADOS WHERE DOCUMENTO STARTING WITH 'T' ORDER BY DOCUMENTO)";
  const struct {
    const char* documento;
    const char* produto;
    const char* grade;
    const char* traco;
    const char* unidades;
  } casos[] = {
    {"T1", "000021", "NULL", "NULL", "NULL"},   // all from the sheet
    {"T2", "000021", "'0000'", "7", "NULL"},    // its own stroke kept
    {"T3", "000022", "NULL", "NULL", "NULL"},   // no sheet
  };
  for (const auto& c : casos) sql(entrada(c.documento, c.produto, c.grade, c.traco, c.unidades));
  EXPECT_EQ(valor(lidos), "T1:0000:2.5:4 T2:0000:7.0:4 T3:0000:-1.0:-1");

  // Rows written before the trigger.
  sql("DELETE FROM ENTRADAACABADOS WHERE DOCUMENTO STARTING WITH 'T';"
      "ALTER TRIGGER ENTRADAACABADOS_BI0 INACTIVE");
  for (const auto& c : casos) sql(entrada(c.documento, c.produto, "'0000'", c.traco, c.unidades));
  sql("ALTER TRIGGER ENTRADAACABADOS_BI0 ACTIVE");
  EXPECT_EQ(valor(lidos), "T1:0000:-1.0:-1 T2:0000:7.0:-1 T3:0000:-1.0:-1");
  pendente(71);
  roda({71});
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_TRUE(roteiro->caixas().isEmpty());
  EXPECT_TRUE(gravado(71));
  EXPECT_EQ(valor(lidos), "T1:0000:2.5:4 T2:0000:7.0:4 T3:0000:-1.0:-1");
}

// ------------------------------------------------------------ bank ledger

namespace {

const char* const kSaldos = "SELECT TRIM(NUMORD) || '=' || CAST(VLRSALDO AS NUMERIC(9,2)) || '/' || "
                            "CAST(VLRSALDOCONCILIADO AS NUMERIC(9,2)) FROM MOVIBAN WHERE CONTA = '123' "
                            "ORDER BY DATAMOV, NUMORD";

QString movimento(const char* data, const char* numord, const char* dc, double valor, const char* conta = "123",
                  const char* conciliado = "N")
{
  return QStringLiteral("INSERT INTO MOVIBAN (CODEMPRESA, CODBANCO, CODAGEN, CONTA, DATAMOV, NUMORD, DC, VALORMOV, "
                        "VLRSALDO, VLRSALDOCONCILIADO, CONCILIADO, LANCAVULSO, TIPOLANC, NUMDOC) VALUES ('01', '001', '0001', "
                        "'%1', '%2', '%3', '%4', %5, 0, 0, '%6', 'S', '001', '1')")
    .arg(QString::fromLatin1(conta), QString::fromLatin1(data), QString::fromLatin1(numord), QString::fromLatin1(dc))
    .arg(valor, 0, 'f', 2)
    .arg(QString::fromLatin1(conciliado));
}

} // namespace

class SaldoBancario : public PassosBanco {
protected:
  // The message of the statement's failure ("" when it ran), its work undone.
  QString falha(const QString& comando)
  {
    TConexaoBanco* c = cn();
    c->iniciarTransacao();
    try {
      TConsulta q(c);
      q.setSQL(comando);
      q.ExecSQL();
      c->confirmar();
      return {};
    } catch (const EErro& e) {
      c->cancelar();
      return e.mensagem();
    }
  }
  QStringList violacoes()
  {
    QStringList r;
    for (const teste::TViolacao& v : teste::violacoesFinanceiras(cn())) r << v.texto();
    return r;
  }
};

// Each movement holds the account's balance up to it, whatever the order
// the movements are written in; a deletion gives the later ones back what
// it took; another account is not touched.
TEST_F(SaldoBancario, SaldoCorrenteDaConta)
{
  sql(movimento("2024-01-10", "000000000001", "C", 500) + ";" + movimento("2024-01-12", "000000000002", "D", 100) +
      ";" + movimento("2024-01-15", "000000000003", "C", 50) + ";" +
      movimento("2024-01-11", "000000000009", "C", 999, "999"));
  EXPECT_EQ(linhas(kSaldos), QStringList({"000000000001=500.00/0.00", "000000000002=400.00/0.00",
                                          "000000000003=450.00/0.00"}));
  // Dated before the others of its day and after the first.
  sql(movimento("2024-01-12", "000000000000", "D", 30));
  EXPECT_EQ(linhas(kSaldos), QStringList({"000000000001=500.00/0.00", "000000000000=470.00/0.00",
                                          "000000000002=370.00/0.00", "000000000003=420.00/0.00"}));
  sql("DELETE FROM MOVIBAN WHERE NUMORD = '000000000002'");
  EXPECT_EQ(linhas(kSaldos), QStringList({"000000000001=500.00/0.00", "000000000000=470.00/0.00",
                                          "000000000003=520.00/0.00"}));
  // A change of value or of date moves the balances with it.
  sql("UPDATE MOVIBAN SET VALORMOV = 80 WHERE NUMORD = '000000000000'");
  EXPECT_EQ(linhas(kSaldos), QStringList({"000000000001=500.00/0.00", "000000000000=420.00/0.00",
                                          "000000000003=470.00/0.00"}));
  sql("UPDATE MOVIBAN SET DATAMOV = '2024-01-20' WHERE NUMORD = '000000000000'");
  EXPECT_EQ(linhas(kSaldos), QStringList({"000000000001=500.00/0.00", "000000000003=550.00/0.00",
                                          "000000000000=470.00/0.00"}));
  EXPECT_EQ(valor("SELECT CAST(VLRSALDO AS NUMERIC(9,2)) FROM MOVIBAN WHERE CONTA = '999'"), "999");
  EXPECT_TRUE(violacoes().isEmpty()) << violacoes().join('\n').toStdString();
  // The rule sees a balance that does not match.
  sql("ALTER TRIGGER MOVIBAN_AU0 INACTIVE;"
      "UPDATE MOVIBAN SET VLRSALDO = 1 WHERE NUMORD = '000000000003';"
      "ALTER TRIGGER MOVIBAN_AU0 ACTIVE");
  EXPECT_EQ(violacoes().size(), 1);
  EXPECT_TRUE(violacoes().value(0).contains("000000000003"));
}

// The movement before a new one is found walking a descending index, not by
// sorting the account's past; an index left ascending is replaced when the
// balances are set up again, and the balances still hold.
TEST_F(SaldoBancario, IndiceDescendenteDosSaldos)
{
  const QString tipo = "SELECT COALESCE(RDB$INDEX_TYPE, 0) FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'MOVIBAN_SALDO_DESC'";
  const QString anterior =
    "SELECT FIRST 1 M.VLRSALDO FROM MOVIBAN M WHERE M.CODEMPRESA = :E AND M.CODBANCO = :B AND M.CODAGEN = :A "
    "AND M.CONTA = :C AND M.DATAMOV <= :D AND (M.DATAMOV < :D OR M.NUMORD < :N) ORDER BY M.CODEMPRESA DESC, "
    "M.CODBANCO DESC, M.CODAGEN DESC, M.CONTA DESC, M.DATAMOV DESC, M.NUMORD DESC";
  EXPECT_EQ(valor(tipo), "1");
  EXPECT_TRUE(cn()->plano(anterior).contains("ORDER MOVIBAN_SALDO_DESC")) << cn()->plano(anterior).toStdString();
  // The triggers name the index in their plans: it cannot be dropped under them.
  EXPECT_ANY_THROW(sql("DROP INDEX MOVIBAN_SALDO_DESC"));
  // A database from before: the triggers without plans and the index made
  // ascending. The step replaces both.
  {
    auto m = novoMotor();
    const struct { const char* nome; int tipo; } gatilhos[] = {
      {"MOVIBAN_BI0", ttBeforeInsert}, {"MOVIBAN_AI0", ttAfterInsert},
      {"MOVIBAN_AU0", ttAfterUpdate}, {"MOVIBAN_BD0", ttBeforeDelete}};
    for (const auto& g : gatilhos) {
      QString corpo = FTextoObjetoBanco(QString::fromLatin1(g.nome));
      corpo.remove(QRegularExpression(QStringLiteral("\\s*PLAN \\([^\\n]*\\)(?=\\s*(;|ORDER))")));
      ASSERT_FALSE(corpo.contains(QStringLiteral("PLAN"))) << g.nome;
      m->fbAtualizaTrigger(QStringLiteral("MOVIBAN"), QString::fromLatin1(g.nome), g.tipo, corpo);
    }
  }
  sql("DROP INDEX MOVIBAN_SALDO_DESC;"
      "CREATE INDEX MOVIBAN_SALDO_DESC ON MOVIBAN (CODEMPRESA, CODBANCO, CODAGEN, CONTA, DATAMOV, NUMORD)");
  EXPECT_EQ(valor(tipo), "0");
  {
    auto m = novoMotor();
    PCriaSaldoCorrenteBancario(*m);
  }
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_EQ(valor(tipo), "1");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM RDB$DEPENDENCIES WHERE RDB$DEPENDED_ON_NAME = 'MOVIBAN_SALDO_DESC' "
                  "AND RDB$DEPENDENT_NAME STARTING WITH 'MOVIBAN_'"),
            "4");
  EXPECT_TRUE(cn()->plano(anterior).contains("ORDER MOVIBAN_SALDO_DESC")) << cn()->plano(anterior).toStdString();
  sql(movimento("2024-01-10", "000000000001", "C", 500) + ";" + movimento("2024-01-10", "000000000003", "D", 100) +
      ";" + movimento("2024-01-10", "000000000002", "C", 20) + ";" + movimento("2024-01-09", "000000000004", "C", 1));
  EXPECT_EQ(linhas(kSaldos), QStringList({"000000000004=1.00/0.00", "000000000001=501.00/0.00",
                                          "000000000002=521.00/0.00", "000000000003=421.00/0.00"}));
}

// A reconciled movement is neither deleted nor unreconciled outside the
// reconciliation window; reconciling moves the reconciled balances.
TEST_F(SaldoBancario, MovimentoConciliado)
{
  sql(movimento("2024-02-01", "000000000001", "C", 500) + ";" + movimento("2024-02-02", "000000000002", "D", 100) +
      ";" + movimento("2024-02-03", "000000000003", "D", 40));
  sql("UPDATE MOVIBAN SET CONCILIADO = 'S' WHERE NUMORD IN ('000000000001', '000000000002')");
  EXPECT_EQ(linhas(kSaldos), QStringList({"000000000001=500.00/500.00", "000000000002=400.00/400.00",
                                          "000000000003=360.00/400.00"}));
  const QString recusa = QString::fromUtf8("Não é possível alterar/excluir uma movimentação bancária já conciliada!");
  const struct {
    const char* caso;
    const char* comando;
  } recusados[] = {
    {"exclusão", "DELETE FROM MOVIBAN WHERE NUMORD = '000000000002'"},
    {"fora da conciliação", "UPDATE MOVIBAN SET CONCILIADO = 'N' WHERE NUMORD = '000000000002'"},
  };
  for (const auto& r : recusados) {
    SCOPED_TRACE(r.caso);
    EXPECT_TRUE(falha(QString::fromLatin1(r.comando)).contains(recusa));
    EXPECT_EQ(linhas(kSaldos), QStringList({"000000000001=500.00/500.00", "000000000002=400.00/400.00",
                                            "000000000003=360.00/400.00"}));
  }
  EXPECT_EQ(falha("UPDATE MOVIBAN SET CONCILIADO = 'N', TELACONCILIACAO = 'S' WHERE NUMORD = '000000000002'"), "");
  EXPECT_EQ(linhas(kSaldos), QStringList({"000000000001=500.00/500.00", "000000000002=400.00/500.00",
                                          "000000000003=360.00/500.00"}));
  EXPECT_EQ(falha("DELETE FROM MOVIBAN WHERE NUMORD = '000000000003'"), "");
  EXPECT_TRUE(violacoes().isEmpty()) << violacoes().join('\n').toStdString();
}

// A database whose running-balance triggers were laid before they took the
// account gets the current bodies, and the procedure, from the every-run
// repair; a trigger switched off stays off.
TEST_F(SaldoBancario, ReparoDaOCorpoAtualAosGatilhosAntigos)
{
  sql("ALTER TRIGGER MOVIBAN_BI0 ACTIVE BEFORE INSERT POSITION 0 AS BEGIN END;"
      "ALTER TRIGGER MOVIBAN_BD0 INACTIVE BEFORE DELETE POSITION 0 AS BEGIN END");
  {
    auto m = novoMotor();
    PGaranteSaldoCorrenteBancario(*m, {}, false);
  }
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  const QString estado = "SELECT COALESCE(RDB$TRIGGER_INACTIVE, 0) || ':' || IIF(RDB$TRIGGER_SOURCE CONTAINING "
                         "'MOVIBAN_TRAVACONTA', 'atual', 'antigo') FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = '%1'";
  EXPECT_EQ(valor(estado.arg("MOVIBAN_BI0")), "0:atual");
  EXPECT_EQ(valor(estado.arg("MOVIBAN_BD0")), "1:atual");
  EXPECT_EQ(valor(estado.arg("MOVIBAN_AU0")), "0:atual");
  sql("ALTER TRIGGER MOVIBAN_BD0 ACTIVE");
  sql(movimento("2024-03-01", "000000000001", "C", 1000));
  sql(movimento("2024-03-02", "000000000002", "D", 100));
  EXPECT_EQ(linhas(kSaldos), QStringList({"000000000001=1000.00/0.00", "000000000002=900.00/0.00"}));
  EXPECT_TRUE(violacoes().isEmpty()) << violacoes().join('\n').toStdString();
}

// Two workstations writing to one account at once, on both engines: the
// later one waits on the account the first one took and, once it commits,
// its balance counts the first one's movement, on an account without
// movements, before every movement of the account and after them, the
// reconciled balance the same. Where the account's row was made by the
// first one, the later one's first attempt commits; where it existed, the
// later one meets the conflict and commits when written again.
using SaldoBancarioDuasEstacoes = TNosDoisModos<SaldoBancario>;

TEST_P(SaldoBancarioDuasEstacoes, AmbasContadasNoSaldo)
{
  const struct {
    const char* caso;
    const char* conta;
    bool antes;            // a movement of 01/03 written before (C 1000)
    const char* dia;       // of both movements
    const char* conciliado;
    QStringList saldos;    // after both, by date and number
  } casos[] = {
    {"conta vazia", "201", false, "2024-03-02", "N", {"000000000002=-100.00/0.00", "000000000003=-130.00/0.00"}},
    {"conta vazia, conciliados", "202", false, "2024-03-02", "S",
     {"000000000002=-100.00/-100.00", "000000000003=-130.00/-130.00"}},
    {"antes de todos os movimentos", "203", true, "2024-02-20", "N",
     {"000000000002=-100.00/0.00", "000000000003=-130.00/0.00", "000000000001=870.00/0.00"}},
    {"depois do último movimento", "204", true, "2024-03-02", "N",
     {"000000000001=1000.00/0.00", "000000000002=900.00/0.00", "000000000003=870.00/0.00"}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    if (c.antes) EXPECT_EQ(falha(movimento("2024-03-01", "000000000001", "C", 1000, c.conta)), "");
    std::unique_ptr<TConexaoBanco> outra(teste::outraConexao(caminhoBanco(), QStringLiteral("CnOutraEstacao")));
    outra->iniciarTransacao();
    {
      TConsulta q(outra.get());
      q.setSQL(movimento(c.dia, "000000000002", "D", 100, c.conta, c.conciliado));
      q.ExecSQL();
    }
    std::atomic<bool> viu{false};
    std::thread libera([&] { teste::confirmaQuandoEsperar(caminhoBanco(), "INSERT INTO MOVIBAN", outra.get(), viu); });
    const QString minha = movimento(c.dia, "000000000003", "D", 30, c.conta, c.conciliado);
    const QString primeira = falha(minha);
    libera.join();
    EXPECT_TRUE(viu);
    EXPECT_EQ(primeira.isEmpty(), !c.antes) << primeira.toStdString();
    if (!primeira.isEmpty()) EXPECT_EQ(falha(minha), "");
    EXPECT_EQ(linhas(QString::fromLatin1(kSaldos).replace("CONTA = '123'", "CONTA = '" + QString::fromLatin1(c.conta) + "'")),
              c.saldos);
    EXPECT_TRUE(violacoes().isEmpty()) << violacoes().join('\n').toStdString();
  }
}

ORV_NOS_DOIS_MODOS(SaldoBancarioDuasEstacoes);

// 10.09a raises the cheque liquidation numbers to the greatest one written,
// never lowers them, passes over the exception and procedure it finds made,
// and keys the bank tariffs by the return's reason.
TEST_F(PassosBanco, Banco1009aNumeracaoEObjetosExistentes)
{
  const QString gerador = "SELECT GEN_ID(G_LIQPAGARCHPRE, 0) FROM RDB$DATABASE";
  const struct {
    const char* caso;
    int maior;      // the greatest ORDEMLIQPAGAR written
    int antes;      // the generator before the step
    const char* depois;
  } casos[] = {{"abaixo do maior", 150, 10, "150"}, {"acima do maior", 150, 400, "400"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    sql(QStringLiteral("DELETE FROM MOVIPAG; SET GENERATOR G_LIQPAGARCHPRE TO %1").arg(c.antes));
    sql(QStringLiteral("INSERT INTO MOVIPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, NUMORD, TIPOMOV, ORDEMLIQPAGAR) "
                       "VALUES ('01', 'DP', '1', '000001', '000000000001', '4', %1)")
          .arg(c.maior));
    pendente(74);
    roda({74});
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    EXPECT_TRUE(gravado(74));
    EXPECT_EQ(valor(gerador), QString::fromLatin1(c.depois));
  }
  EXPECT_EQ(valor("SELECT COUNT(*) FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME = 'PGERA_FATURA'"), "1");
  EXPECT_EQ(chave("CONFRETBANCOMTARIFA"), "PK_CONFRETBANCOMTARIFA:CODBANCO,CODRETBAN,CODMOTIVO");
}

// 10.09a on an installation that keeps reservations (tables of a module this
// program does not carry, before they had grades): an unsettled item blocks
// its quantity in its reservation's branch, a change of quantity moves the
// block, settling releases it once, and a settled item that changes or goes
// away releases nothing more. A new stock row starts with nothing blocked.
TEST_F(PassosBanco, Banco1009aReservasBloqueiamAQuantidade)
{
  semTabelas({"RESERVASI", "RESERVASC"});
  sql("CREATE TABLE RESERVASC (CODRESERVA VARCHAR(8) NOT NULL, CODEMPRESA VARCHAR(2));"
      "CREATE TABLE RESERVASI (CODRESERVA VARCHAR(8) NOT NULL, CODPROD VARCHAR(6) NOT NULL, "
      "QUANTIDADE DOUBLE PRECISION, BAIXADO VARCHAR(1), OBS_TESTE INTEGER, "
      "CONSTRAINT PK_RESERVAS_ITENS PRIMARY KEY (CODRESERVA, CODPROD))");
  sql("INSERT INTO RESERVASC (CODRESERVA, CODEMPRESA) VALUES ('R1', '01');"
      "INSERT INTO RESERVASC (CODRESERVA, CODEMPRESA) VALUES ('R2', '02');"
      "INSERT INTO PRODUTO (CODPROD, DESCRICAO, PRINCIPALFORNEC) VALUES ('000001', 'P1', '');"
      "INSERT INTO COMPPROD (CODEMPRESA, CODPROD, CODGRADE, QUANTBLOQUEADA) VALUES ('01', '000001', '0000', 0);"
      "INSERT INTO COMPPROD (CODEMPRESA, CODPROD, CODGRADE) VALUES ('02', '000001', '0000')");
  const auto bloqueado = [this] {
    return valor("SELECT LIST(CODEMPRESA || '=' || COALESCE(CAST(QUANTBLOQUEADA AS INTEGER), -1), ' ') FROM (SELECT "
                 "CODEMPRESA, QUANTBLOQUEADA FROM COMPPROD WHERE CODPROD = '000001' ORDER BY CODEMPRESA)");
  };
  EXPECT_EQ(bloqueado(), "01=0 02=0");
  pendente(74);
  roda({74});
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_TRUE(roteiro->caixas().isEmpty());
  EXPECT_TRUE(gravado(74));
  const struct {
    const char* comando;
    const char* depois;
  } casos[] = {
    {"INSERT INTO RESERVASI (CODRESERVA, CODPROD, QUANTIDADE, BAIXADO) VALUES ('R1', '000001', 5, 'N')", "01=5 02=0"},
    {"UPDATE RESERVASI SET QUANTIDADE = 3 WHERE CODRESERVA = 'R1'", "01=3 02=0"},
    {"UPDATE RESERVASI SET BAIXADO = 'S' WHERE CODRESERVA = 'R1'", "01=0 02=0"},
    {"UPDATE RESERVASI SET OBS_TESTE = 1 WHERE CODRESERVA = 'R1'", "01=0 02=0"},
    {"UPDATE RESERVASI SET QUANTIDADE = 4 WHERE CODRESERVA = 'R1'", "01=0 02=0"},
    {"DELETE FROM RESERVASI WHERE CODRESERVA = 'R1'", "01=0 02=0"},
    {"INSERT INTO RESERVASI (CODRESERVA, CODPROD, QUANTIDADE, BAIXADO) VALUES ('R2', '000001', 2, 'N')", "01=0 02=2"},
    {"DELETE FROM RESERVASI WHERE CODRESERVA = 'R2'", "01=0 02=0"},
  };
  for (const auto& c : casos) {
    sql(QString::fromLatin1(c.comando));
    EXPECT_EQ(bloqueado(), QString::fromLatin1(c.depois)) << c.comando;
  }
  sql("INSERT INTO COMPPROD (CODEMPRESA, CODPROD, CODGRADE) VALUES ('03', '000001', '0000')");
  EXPECT_EQ(bloqueado(), "01=0 02=0 03=0");
}
