// The starting rows a company needs before its first supplier, payable,
// payment, reversal and report: written by the creation and by every update
// when missing, never over rows that exist, all or nothing.
#include "UEsquemaTeste.h"
#include "UFalhaEmCadaComando.h"
#include "UFormatoDicionario.h"
#include "core/bd/UConexao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "schema/UAtualizaBaseDados.h"
#include "schema/steps/ULinhasIniciais.h"

namespace {
// Takes the defaults away.
const char* const kSemPadroes = "DELETE FROM TIPOLAN; DELETE FROM PCONTAS; UPDATE PARACXA SET CONTAESTCP = NULL;"
                                "UPDATE PARANF SET USARATEIOCXACENTROCUSTO = NULL";
// What a database gets when none of them is there.
const char* const kPadroesNovos = "001 D PAGAMENTO,002 C RECEBIMENTO/9901001/"
                                  "99 C ESTORNOS S,9901 C ESTORNOS S,9901001 C ESTORNOS DE PAGAMENTOS S/N";
} // namespace

class LinhasIniciais : public EsquemaTeste {
protected:
  QString tudo()
  {
    return valor("SELECT (SELECT LIST(CONTASPORFILIAL) FROM PARACTB) || '/' || "
                 "(SELECT LIST(CODMOEDA || ' ' || DESCRICAO || ' ' || SIMBOLO || ' ' || MASCARA) FROM IDENMOE) || '/' || "
                 "(SELECT COUNT(*) FROM PARACXA) || '/' || "
                 "(SELECT LIST(CODEMPRESA || ' ' || SALDOINICIAL || ' ' || CAST(SALDO AS INTEGER) || ' ' || "
                 "  IIF(DATASALDO = CAST('YESTERDAY' AS DATE), 'ontem', CAST(DATASALDO AS VARCHAR(30)))) FROM SALDOST) || '/' || "
                 "(SELECT LIST(CODEMPRESA || ' ' || IIF(DATAINI = CAST('YESTERDAY' AS DATE), 'ontem', CAST(DATAINI AS VARCHAR(30))) "
                 "  || ' ' || EXTRACT(YEAR FROM DATAFIM)) FROM PERICXA) || '/' || "
                 "(SELECT LIST(ID || ' ' || ROTINA || ' ' || CAMPO) FROM CADASTROCAMPOSROTINA) || '/' || "
                 "(SELECT COUNT(*) || ' ' || CAST(SUM(OBRIGATORIO) AS INTEGER) FROM CAMPOSOBRIGATORIOS) FROM RDB$DATABASE");
  }
  // The bank-entry types, the cash reversal account with the chart's rows
  // and the split switch.
  QString padroes()
  {
    return valor("SELECT (SELECT LIST(CODIGO || ' ' || TIPO || ' ' || DESCRICAO) FROM "
                 "  (SELECT * FROM TIPOLAN ORDER BY CODIGO)) || '/' || "
                 "(SELECT LIST(COALESCE(CONTAESTCP, '-')) FROM PARACXA) || '/' || "
                 "(SELECT LIST(CONTACX || ' ' || DC || ' ' || DESCRICAO || ' ' || COALESCE(CONFRELGERALSALDO, '-')) FROM "
                 "  (SELECT * FROM PCONTAS ORDER BY CONTACX)) || '/' || "
                 "(SELECT LIST(COALESCE(USARATEIOCXACENTROCUSTO, '-')) FROM PARANF) FROM RDB$DATABASE");
  }
  void atualiza()
  {
    PAtualizaBancoCompleto(cn(), true, {}, [this](const QString& t, const QString& d) { erros << t + " | " + d; },
                           "EMPRESA");
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  }
  // A second branch, a copy of the first.
  void segundaFilial()
  {
    QStringList colunas;
    TConsulta q(cn());
    q.setSQL("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'FILIAIS' "
             "AND RDB$FIELD_NAME <> 'CODEMPRESA'");
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) colunas << q.Fields(0).AsString();
    q.Close();
    sql("INSERT INTO FILIAIS (CODEMPRESA, " + colunas.join(", ") + ") SELECT '02', " + colunas.join(", ") +
        " FROM FILIAIS WHERE CODEMPRESA = '01'");
  }
};

TEST_F(LinhasIniciais, AtualizacaoQuandoFaltam)
{
  // The test template leaves them out, as a database of the program made
  // before them: the next update writes them.
  EXPECT_EQ(tudo(), "");
  PAtualizaBancoCompleto(cn(), true, {}, [this](const QString& t, const QString& d) { erros << t + " | " + d; },
                         "EMPRESA");
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  const QString novo = "S/01 REAL R$ 999.999.999,99/1/01 S 0 ontem/01 ontem 9999/1 CLIENTES TIPO DE VENDA/16 1";
  EXPECT_EQ(tudo(), novo);
  EXPECT_EQ(padroes(), QString::fromLatin1(kPadroesNovos));
  EXPECT_EQ(valor("SELECT LIST(ROTINA || '.' || CAMPO || '=' || OBRIGATORIO, ' ') FROM (SELECT * FROM "
                  "CAMPOSOBRIGATORIOS ORDER BY ID)"),
            "PRODUTO.REFERENCIA=0 PRODUTO.REFERENCIAFABRICANTE=0 PRODUTO.GRUPO=0 PRODUTO.SUBGRUPO=0 "
            "PRODUTO.FAMILIA=0 PRODUTO.FABRICANTE=0 PRODUTO.PRINCIPALFORNECEDOR=0 CLIENTE.LIMITECREDITO=0 "
            "CLIENTE.DATANASCIMENTO=0 CLIENTE.RENOVARCADASTRO=0 CLIENTE.TELEFONE=0 CLIENTE.EMAIL=1 "
            "CLIENTE.STATUS=0 CLIENTE.ROTA=0 CLIENTE.SEGMENTO=0 CLIENTE.VENDEDOR=0");

  // An update puts back what is missing, with the parameters of the moment,
  // and gives a new branch its cash start; what exists stays as it is.
  segundaFilial();
  sql("DELETE FROM PARACXA; DELETE FROM PERICXA; DELETE FROM CADASTROCAMPOSROTINA;"
      "DELETE FROM CAMPOSOBRIGATORIOS WHERE ROTINA = 'CLIENTE';"
      "UPDATE PARACTB SET CONTASPORFILIAL = 'N'; UPDATE IDENMOE SET DESCRICAO = 'MOEDA';"
      "UPDATE SALDOST SET SALDO = 10, DATASALDO = '2020-01-01';"
      "UPDATE PARACAD SET OBRIGALIMITECREDITO = 'S'");
  PAtualizaBancoCompleto(cn(), true, {}, [this](const QString& t, const QString& d) { erros << t + " | " + d; },
                         "EMPRESA");
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  const QString depois = tudo();
  EXPECT_TRUE(depois.startsWith("N/01 MOEDA R$ 999.999.999,99/1/")) << depois.toStdString();
  EXPECT_TRUE(depois.contains("01 S 10 01-JAN-2020")) << depois.toStdString();
  EXPECT_TRUE(depois.contains("02 S 0 ontem")) << depois.toStdString();
  EXPECT_TRUE(depois.contains("01 ontem 9999")) << depois.toStdString();
  EXPECT_TRUE(depois.contains("02 ontem 9999")) << depois.toStdString();
  EXPECT_TRUE(depois.endsWith("CLIENTES TIPO DE VENDA/16 2")) << depois.toStdString();
  EXPECT_EQ(valor("SELECT OBRIGATORIO FROM CAMPOSOBRIGATORIOS WHERE ROTINA = 'CLIENTE' AND CAMPO = 'LIMITECREDITO'"),
            "1");

  // A second update finds them all.
  const QString antes = retrato();
  PAtualizaBancoCompleto(cn(), true, {}, [this](const QString& t, const QString& d) { erros << t + " | " + d; },
                         "EMPRESA");
  EXPECT_EQ(retrato(), antes);
}

// The bank-entry types, the cash reversal account and the split switch are
// written where the database lacks them and never over what the user set.
TEST_F(LinhasIniciais, PadroesSoOndeFaltam)
{
  const struct {
    const char* caso;
    const char* antes;    // statements run on the database that has the defaults
    const char* esperado; // padroes() after the next update
  } casos[] = {
    {"tudo apagado volta", kSemPadroes, kPadroesNovos},
    {"o que o usuário escolheu fica",
     "UPDATE TIPOLAN SET DESCRICAO = 'CHEQUE EMITIDO' WHERE CODIGO = '001'; DELETE FROM TIPOLAN WHERE CODIGO = '002';"
     "INSERT INTO TIPOLAN (CODIGO, DESCRICAO, TIPO) VALUES ('005', 'DEPOSITO', 'C');"
     "INSERT INTO PCONTAS (CONTACX, DESCRICAO, DC) VALUES ('01', 'RECEITAS', 'C');"
     "UPDATE PARACXA SET CONTAESTCP = '01'; DELETE FROM PCONTAS WHERE CONTACX STARTING '99';"
     "UPDATE PARANF SET USARATEIOCXACENTROCUSTO = 'S'",
     "001 D CHEQUE EMITIDO,005 C DEPOSITO/01/01 C RECEITAS -/S"},
    {"código de estorno já usado numa conta de débito",
     "DELETE FROM PCONTAS; UPDATE PARACXA SET CONTAESTCP = '';"
     "INSERT INTO PCONTAS (CONTACX, DESCRICAO, DC) VALUES ('99', 'DIVERSOS', 'D')",
     "001 D PAGAMENTO,002 C RECEBIMENTO//99 D DIVERSOS -/N"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    sql(QString::fromUtf8(kSemPadroes));
    atualiza();
    ASSERT_EQ(padroes(), QString::fromLatin1(kPadroesNovos));
    sql(QString::fromUtf8(c.antes));
    atualiza();
    EXPECT_EQ(padroes(), QString::fromUtf8(c.esperado));
  }
}

// The update gives a database without PARAWEB the row of a database of its
// own; a PARAWEB that exists is the user's, even empty.
TEST_F(LinhasIniciais, ParaWebSoParaQuemNaoTinha)
{
  sql("DROP TABLE PARAWEB");
  atualiza();
  EXPECT_EQ(valor("SELECT LIST(CLIENTESERVIDOR || ' ' || INTEGPAGAR) FROM PARAWEB"), "SERVIDOR S");
  EXPECT_EQ(teste::diferencasDoDicionario(cn()), QStringList{});
  sql("DELETE FROM PARAWEB");
  atualiza();
  EXPECT_EQ(valor("SELECT COUNT(*) FROM PARAWEB"), "0");
}

// A database of this program lacks what a newer dictionary gained: the
// whole update still takes it for one of its own (the older steps it does
// not carry stay passed over), completes it and marks it. Unmarked, as an
// earlier version left it, it may lack only what the dictionary gained
// since; marked, anything.
TEST_F(LinhasIniciais, BancoDeVersaoAnteriorDoProgramaAtualiza)
{
  struct Caso {
    const char* caso;
    const char* preparo;
  };
  const Caso casos[] = {
    {"sem a marca", "DELETE FROM SCRIPTS WHERE SCRIPT = 'BANCO NO FORMATO DO DICIONARIO';"
                    "ALTER TABLE CLIENTE DROP DOCUMENTOESTRANGEIRO;DROP TABLE LOCAL_ENTREGA"},
    {"marcado", "ALTER TABLE PARACTB DROP MASCARACTB"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.caso);
    sql(c.preparo);
    erros.clear();
    atualiza();
    EXPECT_EQ(teste::diferencasDoDicionario(cn()), QStringList{});
    EXPECT_EQ(valor("SELECT COUNT(*) FROM SCRIPTS WHERE SCRIPT = 'BANCO NO FORMATO DO DICIONARIO'"), "1");
  }
}

// Written in one transaction: any statement failing leaves every table as
// it was.
TEST_F(LinhasIniciais, TudoOuNada)
{
  const QStringList tabelas = {"PARACTB", "IDENMOE", "PARACXA", "SALDOST", "PERICXA", "CADASTROCAMPOSROTINA",
                               "CAMPOSOBRIGATORIOS", "TIPOLAN", "PCONTAS"};
  teste::verificaFalhaEmCadaComando(
    conexao(), tabelas + QStringList{"PARANF"}, [&] { PSemeiaLinhasIniciais(cn()); },
    [&] {
      for (const QString& t : tabelas) sql("DELETE FROM " + t);
      sql("UPDATE PARANF SET USARATEIOCXACENTROCUSTO = NULL");
    });
  EXPECT_EQ(valor("SELECT COUNT(*) FROM CAMPOSOBRIGATORIOS"), "16");
  EXPECT_EQ(padroes(), QString::fromLatin1(kPadroesNovos));
}
