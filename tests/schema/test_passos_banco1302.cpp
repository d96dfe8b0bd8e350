// Steps BANCO 13.02a, 13.05 and 13.08 of the older list (entries 93, 94 and
// 96): each run again on a database created from nothing, then the triggers
// and procedures they leave, by the examples of their rules.
#include "UPassosAnterioresTeste.h"
#include "URetomadaPasso.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"

class PassosBanco1302 : public PassosAnterioresTeste {
protected:
  // Runs the entry again; it must pass without errors and be recorded.
  void rodaDeNovo(int posicao)
  {
    pendente(posicao);
    roda({posicao});
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    EXPECT_TRUE(gravado(posicao));
    erros.clear();
  }
  QString mensagemDe(const QString& comandos)
  {
    try {
      sql(comandos);
    } catch (const EErro& e) {
      if (cn()->emTransacao()) cn()->cancelar();
      return e.mensagem();
    }
    return {};
  }
  double numero(const QString& consulta)
  {
    TConsulta q(cn());
    q.setSQL(consulta);
    q.Open();
    return q.IsEmpty() || q.Fields(0).IsNull() ? -1 : q.Fields(0).AsFloat();
  }
};

// A withdrawal from a batch takes from its entries oldest first; deleting it
// gives back newest first; what no entry can take is dropped.
TEST_F(PassosBanco1302, Banco1302aBaixaDeLotes)
{
  rodaDeNovo(93);
  const auto lotes = [this] {
    return linhas("SELECT DOCUMENTO, QTDEBAIXADA FROM LOTES WHERE CODPROD = 'P1' ORDER BY DT_ENTRADA");
  };
  const auto entradas = [this] {
    sql("DELETE FROM LOTES WHERE CODPROD = 'P1';"
        "INSERT INTO LOTES (CODEMPRESA, TIPOMOV, CODFORNEC, DOCUMENTO, CODPROD, CODLOTE, NUMDOCORIG, DT_ENTRADA, "
        "QUANTIDADE, QTDEBAIXADA) VALUES ('01', '01', 'F1', 'E1', 'P1', 'L1', 'X', '2024-01-01', 6, 2);"
        "INSERT INTO LOTES (CODEMPRESA, TIPOMOV, CODFORNEC, DOCUMENTO, CODPROD, CODLOTE, NUMDOCORIG, DT_ENTRADA, "
        "QUANTIDADE, QTDEBAIXADA) VALUES ('01', '01', 'F1', 'E2', 'P1', 'L1', 'X', '2024-02-01', 8, 0);"
        // another batch of the product is not touched
        "INSERT INTO LOTES (CODEMPRESA, TIPOMOV, CODFORNEC, DOCUMENTO, CODPROD, CODLOTE, NUMDOCORIG, DT_ENTRADA, "
        "QUANTIDADE, QTDEBAIXADA) VALUES ('01', '01', 'F1', 'E0', 'P1', 'L2', 'X', '2023-12-01', 5, 0)");
  };
  const auto baixa = [this](int quantidade) {
    sql(QStringLiteral("INSERT INTO LOTEMOVBAIXA (CODEMPRESA, TIPOMOV, DOCUMENTO, CODPROD, CODLOTE, ID_ITEM, QUANTIDADE, "
                       "QUANTRESERVADA) VALUES ('01', '51', 'V1', 'P1', 'L1', 1, %1, 0)")
          .arg(quantidade));
  };
  entradas();
  baixa(10);
  EXPECT_EQ(lotes(), QStringList({"E0|0", "E1|6", "E2|6"}));
  sql("DELETE FROM LOTEMOVBAIXA WHERE DOCUMENTO = 'V1'");
  EXPECT_EQ(lotes(), QStringList({"E0|0", "E1|2", "E2|0"}));

  entradas();
  baixa(20);
  EXPECT_EQ(lotes(), QStringList({"E0|0", "E1|6", "E2|8"}));
}

// An order refuses a quotation another order already imported; an order
// without a quotation is taken.
TEST_F(PassosBanco1302, Banco1302aOrcamentoImportadoUmaVez)
{
  rodaDeNovo(93);
  EXPECT_EQ(mensagemDe("INSERT INTO PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODORC, CODEMPRESAORC) "
                       "VALUES ('01', '01', 'P1', 'O1', '01')"),
            "");
  EXPECT_TRUE(mensagemDe("INSERT INTO PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODORC, CODEMPRESAORC) "
                         "VALUES ('01', '02', 'P2', 'O1', '01')")
                .contains(QString::fromUtf8(
                  "Este orçamento não pode ser importado, pois já foi finalizado por outro Pdv.")));
  EXPECT_EQ(mensagemDe("INSERT INTO PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODORC, CODEMPRESAORC) "
                       "VALUES ('01', '01', 'P3', 'O1', '02')"),
            "");
  EXPECT_EQ(mensagemDe("INSERT INTO PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO) VALUES ('01', '01', 'P4')"), "");
  EXPECT_EQ(mensagemDe("INSERT INTO PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO) VALUES ('01', '01', 'P5')"), "");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM PEDIDOC WHERE CODPEDIDO IN ('P1', 'P2', 'P3', 'P4', 'P5')"), "4");
}

// One quotation generator per branch continues the shared numbering; one
// already ahead keeps its value; a branch code that cannot name a generator
// gets none. The quotation parameters get their row only when empty, and the
// release numbering continues from the highest numeric release.
TEST_F(PassosBanco1302, Banco1302aGeradoresDeOrcamentoPorFilial)
{
  const auto gerador = [this](const QString& g) { return valor("SELECT GEN_ID(" + g + ", 0) FROM RDB$DATABASE"); };
  const auto cria = [this](const QString& g, int v) {
    if (valor("SELECT COUNT(*) FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = '" + g + "'") == "0")
      sql("CREATE GENERATOR " + g);
    sql("SET GENERATOR " + g + " TO " + QString::number(v));
  };
  cria("GENORC", 250);
  cria("GENORC02", 300);
  sql("DELETE FROM FILIAIS WHERE CODEMPRESA IN ('01', '02', '03', 'X-');"
      "INSERT INTO FILIAIS (CODEMPRESA) VALUES ('01');INSERT INTO FILIAIS (CODEMPRESA) VALUES ('02');"
      "INSERT INTO FILIAIS (CODEMPRESA) VALUES ('03');INSERT INTO FILIAIS (CODEMPRESA) VALUES ('X-');"
      "DELETE FROM PARAORC;DELETE FROM LIBERAORC;ALTER TABLE LIBERAORC ADD CODEMPRESA VARCHAR(2);"
      "ALTER TABLE LIBERAORC ADD CODORC VARCHAR(10);"
      "INSERT INTO LIBERAORC (CODEMPRESA, CODORC) VALUES ('01', 'OS999999');"
      "INSERT INTO LIBERAORC (CODEMPRESA, CODORC) VALUES ('01', '00000120')");
  rodaDeNovo(93);
  EXPECT_EQ(gerador("GENORC01"), "250");
  EXPECT_EQ(gerador("GENORC02"), "300");
  EXPECT_EQ(gerador("GENORC03"), "250");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME STARTING WITH 'GENORCX'"), "0");
  EXPECT_EQ(gerador("GENLIBERAORC"), "120");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM PARAORC"), "1");
  rodaDeNovo(93);
  EXPECT_EQ(valor("SELECT COUNT(*) FROM PARAORC"), "1");
}

// The customer's address from its NF-e parts, as each release writes it;
// empty parts leave it alone and a long one is cut to the column.
TEST_F(PassosBanco1302, EnderecoDoClientePelasPartesDaNFe)
{
  const QString longo(58, QChar('R'));
  const struct {
    int passo;
    QString endereco, numero, complemento, esperado;
  } casos[] = {
    {93, "'Rua A'", "'10'", "'fundos'", "Rua A, 10 fundos"},
    {93, "'Rua A'", "NULL", "NULL", "Rua A,"},
    {93, "''", "''", "''", "ANTIGO"},
    {93, "NULL", "NULL", "NULL", "ANTIGO"},
    {94, "'Rua A'", "'10'", "''", "Rua A, 10"},
    {94, "'Rua A'", "'10'", "'fundos'", "Rua A, 10 fundos"},
    {94, "'Rua A'", "NULL", "'fundos'", "Rua A,  fundos"},
    {94, "''", "''", "''", "ANTIGO"},
    {94, "'" + longo + "'", "'1234'", "'casa'", (longo + ", 1234 casa").left(60)},
  };
  int passo = 0;
  for (const auto& c : casos) {
    SCOPED_TRACE(QStringLiteral("%1 %2 %3 %4").arg(c.passo).arg(c.endereco, c.numero, c.complemento).toStdString());
    if (c.passo != passo) rodaDeNovo(passo = c.passo);
    sql("DELETE FROM COMPCLIE WHERE CODCLIENTE = 'C1';DELETE FROM CLIENTE WHERE CODCLIENTE = 'C1';"
        "INSERT INTO CLIENTE (CODCLIENTE, ENDERECO) VALUES ('C1', 'ANTIGO')");
    sql(QStringLiteral("INSERT INTO COMPCLIE (CODCLIENTE, ENDERECONFE, NUMERONFE, COMPLEMENTONFE) "
                       "VALUES ('C1', %1, %2, %3)")
          .arg(c.endereco, c.numero, c.complemento));
    EXPECT_EQ(valor("SELECT TRIM(ENDERECO) FROM CLIENTE WHERE CODCLIENTE = 'C1'"), c.esperado.trimmed());
    // the update trigger writes the same
    sql("UPDATE CLIENTE SET ENDERECO = 'ANTIGO' WHERE CODCLIENTE = 'C1';"
        "UPDATE COMPCLIE SET USUARIO = 'X' WHERE CODCLIENTE = 'C1'");
    EXPECT_EQ(valor("SELECT TRIM(ENDERECO) FROM CLIENTE WHERE CODCLIENTE = 'C1'"), c.esperado.trimmed());
  }
}

// 13.05's order totaliser: the header's discounts spread over the items in
// proportion to their values; an order without items has no total. Its invoice
// discount apportioner spreads the header discount the same way.
TEST_F(PassosBanco1302, Banco1305TotalizaPedidoERateiaDesconto)
{
  rodaDeNovo(94);
  sql("INSERT INTO PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, DESCONTOPERC, DESCONTOVLR, VLRACRESCIMO) "
      "VALUES ('01', '01', 'T1', 'C1', 10, 3, 0);"
      "INSERT INTO PEDIDOI (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, CODPROD, CODGRADE, SEQUENCIA, ID_ITEM, "
      "QUANTIDADE, PRECOUNIT, DESCONTOVLR) VALUES ('01', '01', 'T1', 'C1', 'P1', '0000', 1, 1, 2, 10, 1);"
      "INSERT INTO PEDIDOI (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, CODPROD, CODGRADE, SEQUENCIA, ID_ITEM, "
      "QUANTIDADE, PRECOUNIT, DESCONTOVLR) VALUES ('01', '01', 'T1', 'C1', 'P2', '0000', 2, 2, 1, 20, 0);"
      "EXECUTE PROCEDURE PTOTALIZA_PEDIDOCI('01', '01', 'T1', 'C1')");
  EXPECT_NEAR(numero("SELECT TOTALPEDIDO FROM PEDIDOC WHERE CODPEDIDO = 'T1'"), 31.2, 1e-9);
  EXPECT_EQ(valor("SELECT TRIM(FLAGINTEGRACAO) FROM PEDIDOC WHERE CODPEDIDO = 'T1'"), "");
  EXPECT_NEAR(numero("SELECT TOTALITEM FROM PEDIDOI WHERE CODPEDIDO = 'T1' AND SEQUENCIA = 1"), 18, 1e-9);
  EXPECT_NEAR(numero("SELECT TOTALRATEADO FROM PEDIDOI WHERE CODPEDIDO = 'T1' AND SEQUENCIA = 1"), 18 * 31.2 / 38,
              1e-9);
  EXPECT_NEAR(numero("SELECT TOTALRATEADO FROM PEDIDOI WHERE CODPEDIDO = 'T1' AND SEQUENCIA = 2"), 20 * 31.2 / 38,
              1e-9);
  EXPECT_EQ(valor("SELECT COUNT(*) FROM PEDIDOI WHERE CODPEDIDO = 'T1' AND FLAGINTEGRACAO = '%'"), "0");

  sql("INSERT INTO PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, DESCONTOPERC, DESCONTOVLR, VLRACRESCIMO, "
      "TOTALPEDIDO) VALUES ('01', '01', 'T2', 'C1', 0, 3, 1, 99);"
      "EXECUTE PROCEDURE PTOTALIZA_PEDIDOCI('01', '01', 'T2', 'C1')");
  EXPECT_EQ(numero("SELECT TOTALPEDIDO FROM PEDIDOC WHERE CODPEDIDO = 'T2'"), -1) << "no total: the sum of no items";

  sql("INSERT INTO NFSAIDC (CODEMPRESA, NUMNF, SERIE, DESCONTOVLR, CODCLIENTE) VALUES ('01', 'N1', '1', 5, '');"
      "INSERT INTO NFSAIDI (CODEMPRESA, NUMNF, SERIE, CODPROD, CODGRADE, ID_ITEM, QUANTIDADE, PRECOUNIT, DESCONTOVLR) "
      "VALUES ('01', 'N1', '1', 'P1', '0000', 1, 1, 30, 0);"
      "INSERT INTO NFSAIDI (CODEMPRESA, NUMNF, SERIE, CODPROD, CODGRADE, ID_ITEM, QUANTIDADE, PRECOUNIT, DESCONTOVLR) "
      "VALUES ('01', 'N1', '1', 'P2', '0000', 2, 2, 36, 1);"
      "EXECUTE PROCEDURE PRATEIA_DESC_NFSAIDI('01', 'N1', '1')");
  EXPECT_NEAR(numero("SELECT DESCRATEADO FROM NFSAIDI WHERE NUMNF = 'N1' AND ID_ITEM = 1"), 1.5, 1e-9);
  EXPECT_NEAR(numero("SELECT DESCRATEADO FROM NFSAIDI WHERE NUMNF = 'N1' AND ID_ITEM = 2"), 3.5, 1e-9);
}

// The freight document's date starts as the invoice's issue date, for the
// invoices already written (by the step) and for new ones (by the trigger).
// The report printers and grouped documents are keyed again.
TEST_F(PassosBanco1302, Banco1305DataDoConhecimentoEChaves)
{
  sql("DROP TRIGGER NFENTRC_BI_DT_CONHECFRETE;"
      "INSERT INTO NFENTRC (CODEMPRESA, CODFORNEC, NUMERONF, DT_EMISSAO) VALUES ('01', 'F1', '1', '2024-03-05');"
      "INSERT INTO NFENTRC (CODEMPRESA, CODFORNEC, NUMERONF, DT_EMISSAO, DT_CONHECFRETE) "
      "VALUES ('01', 'F1', '2', '2024-03-05', '2024-03-01');"
      "ALTER TABLE RELATORP DROP CONSTRAINT PK_RELATORP;ALTER TABLE RELATORP DROP OPCAOMENU;"
      "ALTER TABLE RELATORP ADD CONSTRAINT PK_RELATORP PRIMARY KEY (SISTEMA, CONFIGLOCAL);"
      "INSERT INTO RELATORP (SISTEMA, CONFIGLOCAL) VALUES ('REC', '*DEFAULT*')");
  const QString chaveDoc = chave("DOCAGRUPADOS").section(':', 0, 0);
  sql("ALTER TABLE DOCAGRUPADOS DROP CONSTRAINT " + chaveDoc +
      ";ALTER TABLE DOCAGRUPADOS ADD CONSTRAINT PK_DOCAGRUPADOS_ANTIGA PRIMARY KEY (CODEMPRESA, CODCLIENTE, CODDOCTO)");
  rodaDeNovo(94);
  sql("INSERT INTO NFENTRC (CODEMPRESA, CODFORNEC, NUMERONF, DT_EMISSAO) VALUES ('01', 'F1', '3', '2024-04-07')");
  EXPECT_EQ(linhas("SELECT NUMERONF, EXTRACT(DAY FROM DT_CONHECFRETE) FROM NFENTRC WHERE CODFORNEC = 'F1' "
                   "ORDER BY NUMERONF"),
            QStringList({"1|5", "2|1", "3|7"}));
  EXPECT_EQ(chave("RELATORP"), "PK_RELATORP:SISTEMA,OPCAOMENU,CONFIGLOCAL");
  EXPECT_EQ(linhas("SELECT SISTEMA, '[' || OPCAOMENU || ']' FROM RELATORP WHERE SISTEMA = 'REC'"),
            QStringList{"REC|[ ]"});
  EXPECT_EQ(chave("DOCAGRUPADOS"), "PK_DOCAGRUPADOS:CODEMPRESA,CODCLIENTE,CODDOCTO,DOC_GERADO,TIPODOCTO");

  // Without the old key of the report printers the drop fails: the failure
  // is listed and the step still keys them; having reported a failure it
  // stays pending, and the next run, finding the key, records it.
  sql("ALTER TABLE RELATORP DROP CONSTRAINT PK_RELATORP");
  pendente(94);
  roda({94});
  ASSERT_EQ(erros.size(), 1) << erros.join('\n').toStdString();
  EXPECT_TRUE(erros[0].startsWith(QStringLiteral("fbAtualizaEstruturaIndex TAB: RELATORP  CAMP: | Exceção: ")))
    << erros[0].toStdString();
  EXPECT_EQ(chave("RELATORP"), "PK_RELATORP:SISTEMA,OPCAOMENU,CONFIGLOCAL");
  EXPECT_FALSE(gravado(94));
  erros.clear();
  rodaDeNovo(94);
  EXPECT_EQ(chave("RELATORP"), "PK_RELATORP:SISTEMA,OPCAOMENU,CONFIGLOCAL");
}

// The single-row NF-e parameters keyed "1" become branch "00"; a row keyed
// by a branch keeps its code, and the key is the branch.
TEST_F(PassosBanco1302, Banco1308ParametrosNFePorFilial)
{
  if (valor("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'RELAT_PARANFE'") == "1")
    sql("DROP VIEW RELAT_PARANFE");
  sql("DELETE FROM PARANFE;ALTER TABLE PARANFE DROP CONSTRAINT PK_PARANFE;"
      "ALTER TABLE PARANFE ALTER COLUMN CODEMPRESA TO IDNFE;"
      "INSERT INTO PARANFE (IDNFE, UFWS) VALUES ('1', 'MG');INSERT INTO PARANFE (IDNFE, UFWS) VALUES ('02', 'SP');"
      "ALTER TABLE PARANFE ADD CONSTRAINT PK_PARANFE PRIMARY KEY (IDNFE)");
  rodaDeNovo(96);
  EXPECT_EQ(linhas("SELECT CODEMPRESA, UFWS FROM PARANFE ORDER BY CODEMPRESA"), QStringList({"00|MG", "02|SP"}));
  EXPECT_EQ(chave("PARANFE"), "PK_PARANFE:CODEMPRESA");
  EXPECT_EQ(valor("SELECT TRIM(RDB$FIELD_SOURCE) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'PARANFE' "
                  "AND RDB$FIELD_NAME = 'CODEMPRESA'"),
            "CHAR2");
  EXPECT_TRUE(teste::diferencasDoDicionario(cn()).isEmpty()) << teste::diferencasDoDicionario(cn()).join('\n').toStdString();
}

// 13.08 cut short at each statement of the rekeying (the key dropped, the
// column renamed, retyped, the row of branch "1" rekeyed) and run again: the
// rows and the key as one run leaves them.
TEST_F(PassosBanco1302, Banco1308CortadoERetomado)
{
  verificaCorteERetomada(
    cn(),
    [this] {
      if (valor("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'RELAT_PARANFE'") == "1")
        sql("DROP VIEW RELAT_PARANFE");
      if (valor("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'ESTADOATUALIZACAO'") == "1")
        sql("DELETE FROM ESTADOATUALIZACAO WHERE TIPO = 'A'");
      sql("DELETE FROM PARANFE");
      const QString pk = valor("SELECT TRIM(RDB$CONSTRAINT_NAME) FROM RDB$RELATION_CONSTRAINTS WHERE "
                               "RDB$RELATION_NAME = 'PARANFE' AND RDB$CONSTRAINT_TYPE = 'PRIMARY KEY'");
      if (!pk.isEmpty()) sql("ALTER TABLE PARANFE DROP CONSTRAINT " + pk);
      sql("ALTER TABLE PARANFE ALTER COLUMN CODEMPRESA TO IDNFE;"
          "INSERT INTO PARANFE (IDNFE, UFWS) VALUES ('1', 'MG');INSERT INTO PARANFE (IDNFE, UFWS) VALUES ('02', 'SP');"
          "ALTER TABLE PARANFE ADD CONSTRAINT PK_PARANFE PRIMARY KEY (IDNFE)");
      pendente(96);
    },
    [this] {
      erros.clear();
      roda({96});
    },
    [this] {
      EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
      EXPECT_TRUE(gravado(96));
      EXPECT_EQ(linhas("SELECT CODEMPRESA, UFWS FROM PARANFE ORDER BY CODEMPRESA"), QStringList({"00|MG", "02|SP"}));
      EXPECT_EQ(chave("PARANFE"), "PK_PARANFE:CODEMPRESA");
      EXPECT_EQ(valor("SELECT TRIM(RDB$FIELD_SOURCE) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'PARANFE' "
                      "AND RDB$FIELD_NAME = 'CODEMPRESA'"),
                "CHAR2");
    },
    QStringLiteral("PARANFE"));
}

// Transport items get their item branch from the transport's own, in a run
// cut short at any of the statements on them and run again as in one run.
// An item branch already there is not written over.
TEST_F(PassosBanco1302, Banco1308FilialDoItemDeTransporteCortadoERetomado)
{
  const auto prepara = [this] {
    if (valor("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'ESTADOATUALIZACAO'") == "1")
      sql("DELETE FROM ESTADOATUALIZACAO WHERE TIPO = 'A'");
    if (valor("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'RELAT_TRANSPORTEI'") == "1")
      sql("DROP VIEW RELAT_TRANSPORTEI");
    sql("DELETE FROM TRANSPORTEI");
    if (valor("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'TRANSPORTEI' "
              "AND RDB$FIELD_NAME = 'CODEMPRESAITEM'") == "1")
      sql("ALTER TABLE TRANSPORTEI DROP CODEMPRESAITEM");
    sql("INSERT INTO TRANSPORTEI (IDTRANSPORTEI, CODEMPRESA) VALUES (1, '01');"
        "INSERT INTO TRANSPORTEI (IDTRANSPORTEI, CODEMPRESA) VALUES (2, '03')");
    pendente(96);
  };
  verificaCorteERetomada(
    cn(), prepara,
    [this] {
      erros.clear();
      roda({96});
    },
    [this] {
      EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
      EXPECT_TRUE(gravado(96));
      EXPECT_EQ(linhas("SELECT IDTRANSPORTEI, CODEMPRESAITEM FROM TRANSPORTEI ORDER BY IDTRANSPORTEI"),
                QStringList({"1|01", "2|03"}));
    },
    QStringLiteral("TRANSPORTEI"));
  sql("UPDATE TRANSPORTEI SET CODEMPRESAITEM = '09' WHERE IDTRANSPORTEI = 1");
  rodaDeNovo(96);
  EXPECT_EQ(linhas("SELECT IDTRANSPORTEI, CODEMPRESAITEM FROM TRANSPORTEI ORDER BY IDTRANSPORTEI"),
            QStringList({"1|09", "2|03"}));
}

// A customer has overdue receivables when one open, partly paid or extended
// fell due before now.
TEST_F(PassosBanco1302, Banco1308TituloEmAtraso)
{
  rodaDeNovo(96);
  const struct {
    const char* cliente;
    const char* situacao;
    const char* vencimento;
    const char* esperado;
  } casos[] = {
    {"C1", "1", "YESTERDAY", "1"}, {"C2", "1", "TOMORROW", "0"}, {"C3", "2", "YESTERDAY", "0"},
    {"C4", "5", "YESTERDAY", "1"}, {"C5", "3", "YESTERDAY", "1"}, {"C6", nullptr, nullptr, "0"},
  };
  int n = 0;
  for (const auto& c : casos)
    if (c.situacao)
      sql(QStringLiteral("INSERT INTO DOCUREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, SITUACAO, DT_VENCIMENTO) "
                         "VALUES ('01', 'DP', 'A%1', '%2', '%3', '%4')")
            .arg(++n)
            .arg(c.cliente, c.situacao, c.vencimento));
  for (const auto& c : casos)
    EXPECT_EQ(valor(QStringLiteral("SELECT TITULO_ATRASO FROM POSSUI_TITULO_ATRASO('%1')").arg(c.cliente)), c.esperado)
      << c.cliente;
}

// A movement's shift set to "%" is undone on that movement alone; any other
// change of a movement whose shift is not "%" reprocesses the stock; one
// whose shift is "%" is left alone.
TEST_F(PassosBanco1302, Banco1308TurnoDoMovimento)
{
  rodaDeNovo(96);
  sql("CREATE OR ALTER PROCEDURE PREPROCESSA_MVGERAL (PCODEMPRESA VARCHAR(2), PCODPROD VARCHAR(6), PCODGRADE "
      "VARCHAR(4), PDT_MOVIMENTO DATE, PTIPOAGENTE VARCHAR(1), PCODIGOAGENTE VARCHAR(10), PTIPOMOV VARCHAR(2), "
      "PDOCUMENTO VARCHAR(10), PSEQUENCIA INTEGER, POPERACAO VARCHAR(1)) AS BEGIN "
      "EXCEPTION ENAO_ACHOU_CODPROD 'reprocessa ' || PCODPROD || ' ' || PSEQUENCIA || ' ' || POPERACAO; END",
      "^");
  for (int s : {1, 2})
    sql(QStringLiteral("INSERT INTO MVGERAL (CODEMPRESA, CODPROD, CODGRADE, DT_MOVIMENTO, TIPOAGENTE, CODIGOAGENTE, "
                       "TIPOMOV, DOCUMENTO, SEQUENCIA, QUANTIDADE, TURNO) VALUES ('01', 'P1', '0000', '2024-01-10', "
                       "'C', 'C1', '51', 'D1', %1, 1, '%2')")
          .arg(s)
          .arg(s == 1 ? "1" : "%"));
  EXPECT_EQ(mensagemDe("UPDATE MVGERAL SET TURNO = '%' WHERE SEQUENCIA = 1"), "");
  EXPECT_EQ(linhas("SELECT SEQUENCIA, TURNO FROM MVGERAL WHERE CODPROD = 'P1' ORDER BY SEQUENCIA"),
            QStringList({"1|1", "2|%"}));
  EXPECT_TRUE(mensagemDe("UPDATE MVGERAL SET QUANTIDADE = 2 WHERE SEQUENCIA = 1").contains("reprocessa P1 1 A"));
  EXPECT_EQ(mensagemDe("UPDATE MVGERAL SET QUANTIDADE = 2 WHERE SEQUENCIA = 2"), "");
}

// Each statement of 13.05 that reports its own failure and lets the step go
// on does so under its title, whole, as the update window's error list
// shows it (two blanks before "CAMP:").
TEST_F(PassosBanco1302, Banco1305TitulosDasFalhas)
{
  rodaDeNovo(94);
  const struct {
    const char* comando; // how the statement made to fail begins
    const char* titulo;
  } casos[] = {
    {"CREATE OR ALTER PROCEDURE PTOTALIZA_PEDIDOCI", "fbAtualizaEstruturaIndex TAB: PTOTALIZA_PEDIDOCI  CAMP:"},
    {"CREATE OR ALTER PROCEDURE PRATEIA_DESC_NFSAIDI", "fbAtualizaEstruturaIndex TAB: PRATEIA_DESC_NFSAIDI  CAMP:"},
    {"SET GENERATOR GEN_ID_ENTREGA_C TO", "fbAtualizaEstruturaIndex GEN: GEN_ID_ENTREGA_C  CAMP:"},
    {"SET GENERATOR GEN_ID_ENTREGA_I TO", "fbAtualizaEstruturaIndex GEN: GEN_ID_ENTREGA_I  CAMP:"},
    {"UPDATE NFENTRC SET NFENTRC.DT_CONHECFRETE", "fbAtualizaEstruturaIndex TAB: NFENTRC  CAMP:"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.comando);
    const QString falha = falhaNoComando(94, QString::fromLatin1(c.comando), false, [&] { pendente(94); });
    EXPECT_EQ(erros, QStringList{QString::fromLatin1(c.titulo) + " | Exceção: " + falha});
  }
}
