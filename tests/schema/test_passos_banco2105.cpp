// Step BANCO 21.05 of the older list (entry 154): multiple units and
// wholesale discounts, the CFOPs that compute no interstate difference, the
// box that names the units that divide, and the stock procedures that treat
// an own entry of a sales order (type "06") by its order and invoice.
#include "UPassosAnterioresTeste.h"
#include "URetomadaPasso.h"
#include "core/base/UExcecao.h"
#include "schema/steps/UPassosBanco2105.h"

class PassosBanco2105 : public PassosAnterioresTeste {
protected:
  void rodaPendente()
  {
    pendente(154);
    erros.clear();
    roda({154});
  }
  // The ledger that keeps a running stock, with the stock card and
  // reprocessing of 17.05 and 18.08 installed before this step's.
  void comRazaoDeEstoque()
  {
    comLedgerCompleto();
    for (int p : {112, 124}) pendente(p);
    roda({112, 124});
    rodaPendente();
    ASSERT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    sql("DELETE FROM CDOPERC WHERE CODOPER IN ('V06', 'D06', 'N06');"
        "INSERT INTO CDOPERC (CODOPER, STNFNAODESTACA, DEVVENDA, GRAVACUSTO) VALUES ('V06', 'N', 'N', 'S');"
        "INSERT INTO CDOPERC (CODOPER, STNFNAODESTACA, DEVVENDA, GRAVACUSTO) VALUES ('D06', 'N', 'S', 'S');"
        "INSERT INTO CDOPERC (CODOPER, STNFNAODESTACA, DEVVENDA, GRAVACUSTO) VALUES ('N06', 'N', 'N', 'N')");
  }
  void pedido(const char* codigo, const char* operacao, std::initializer_list<const char*> precos)
  {
    sql(QStringLiteral("INSERT INTO PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, CODOPER) VALUES ('01', "
                       "'51', '%1', 'CLI1', '%2')")
          .arg(QLatin1String(codigo), QLatin1String(operacao)));
    int seq = 0;
    for (const char* p : precos) {
      ++seq;
      sql(QStringLiteral("INSERT INTO PEDIDOI (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODPROD, CODGRADE, SEQUENCIA, "
                         "ID_ITEM, PRECOUNIT, DESCONTOVLR, CODCLIENTE) VALUES ('01', '51', '%1', 'P1', 'G1', %2, %2, %3, 0, '')")
            .arg(QLatin1String(codigo))
            .arg(seq)
            .arg(QLatin1String(p)));
    }
  }
  QString precoNaFicha(const char* documento)
  {
    return valor(QStringLiteral("SELECT CAST(MPRECONF * 100 AS INTEGER) FROM PKARDEX_PREENCHIMENTO('01', 'P1', 'G1', "
                                "'%1', '2024-03-01', '06', 'C', 'CLI1', 1, 0, 0, 'N')")
                   .arg(QLatin1String(documento)));
  }
};

// From nothing and again: no error, recorded, the wholesale tables keyed as
// the dictionary has them, and the CFOP flag rewritten on every row.
TEST_F(PassosBanco2105, DoZeroEDeNovo)
{
  sql("DELETE FROM CFOP WHERE CFOP IN ('5414', '6929', '5102');"
      "INSERT INTO CFOP (CFOP) VALUES ('5414');INSERT INTO CFOP (CFOP) VALUES ('6929');"
      "INSERT INTO CFOP (CFOP) VALUES ('5102')");
  for (int vez = 0; vez < 2; ++vez) {
    SCOPED_TRACE(vez);
    if (vez == 1) sql("UPDATE CFOP SET NAOGERADIFAL = 1 WHERE CFOP = '5102'");
    rodaPendente();
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    EXPECT_TRUE(gravado(154));
    EXPECT_EQ(chave("PRODUTODESCONTOATACADO"), "PK_PRODUTODESCONTOATACADO:CODPROD,CODGRADE,CODEMPRESA");
    EXPECT_EQ(chave("VALORESDESCONTOATACADO"),
              "PK_VALORESDESCONTOATACADO:CODEMPRESA,CODPEDIDO,TIPOPEDIDO,CODPROD,CODGRADE,ID_ITEM");
    EXPECT_EQ(linhas("SELECT CFOP, NAOGERADIFAL FROM CFOP WHERE CFOP IN ('5414', '6929', '5102') ORDER BY CFOP"),
              QStringList({"5102|0", "5414|1", "6929|1"}));
  }
  EXPECT_EQ(FCfopsNaoGeramDifal().size(), 52);
  QStringList semRepetir = FCfopsNaoGeramDifal();
  EXPECT_EQ(semRepetir.removeDuplicates(), 0);
  EXPECT_TRUE(teste::diferencasDoDicionario(cn()).isEmpty())
    << teste::diferencasDoDicionario(cn()).join('\n').toStdString();
}

// Units without a code go before the key; the units that divide are named
// in one warning box, and none is shown when no unit divides.
TEST_F(PassosBanco2105, UnidadesQueDividem)
{
  sql("DELETE FROM UNIDADES WHERE UNIDADE IN ('', 'CX', 'FD', 'UN')");
  sql("INSERT INTO UNIDADES (UNIDADE, DESCRICAO, MULTDIVIDE) VALUES ('', 'SEM', 'M')");
  sql("INSERT INTO UNIDADES (UNIDADE, DESCRICAO, MULTDIVIDE) VALUES ('UN', 'UNIDADE', 'M')");
  sql("UPDATE UNIDADES SET MULTDIVIDE = 'M' WHERE MULTDIVIDE = 'D'");
  rodaPendente();
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_EQ(valor("SELECT COUNT(*) FROM UNIDADES WHERE UNIDADE = ''"), "0");
  EXPECT_TRUE(roteiro->caixas().isEmpty());
  sql("INSERT INTO UNIDADES (UNIDADE, DESCRICAO, MULTDIVIDE) VALUES ('CX', 'CAIXA', 'D')");
  sql("INSERT INTO UNIDADES (UNIDADE, DESCRICAO, MULTDIVIDE) VALUES ('FD', 'FARDO', 'D')");
  rodaPendente();
  ASSERT_EQ(roteiro->caixas().size(), 1);
  EXPECT_EQ(roteiro->caixas()[0].tipo, TTipoMensagem::Alerta);
  EXPECT_TRUE(roteiro->ultimoTexto().startsWith("Foram encontradas unidades configuradas com o multiplicador igual a "
                                                "<D>ivide."));
  EXPECT_TRUE(roteiro->ultimoTexto().endsWith("ajustar o fator de conversão das seguintes unidades:\"CX\", \"FD\"."))
    << roteiro->ultimoTexto().toStdString();
  sql("DELETE FROM UNIDADES WHERE UNIDADE IN ('CX', 'FD', 'UN')");
}

// Units whose code repeats once the key is gone: the key cannot be made
// again, the failure is reported under the step's title with the routine's
// own words, and what follows it (the box of the units that divide) does not
// run; the step stays pending until the units are mended.
TEST_F(PassosBanco2105, UnidadesRepetidasInterrompemOPasso)
{
  const QString chaveUnidades = chave(QStringLiteral("UNIDADES")).section(':', 0, 0);
  sql("ALTER TABLE UNIDADES DROP CONSTRAINT " + chaveUnidades);
  sql("DELETE FROM UNIDADES WHERE UNIDADE IN ('CX', 'UN')");
  sql("INSERT INTO UNIDADES (UNIDADE, DESCRICAO, MULTDIVIDE) VALUES ('UN', 'UNIDADE', 'M')");
  sql("INSERT INTO UNIDADES (UNIDADE, DESCRICAO, MULTDIVIDE) VALUES ('UN', 'UNIDADE DE NOVO', 'M')");
  sql("INSERT INTO UNIDADES (UNIDADE, DESCRICAO, MULTDIVIDE) VALUES ('CX', 'CAIXA', 'D')");
  rodaPendente();
  ASSERT_FALSE(erros.isEmpty());
  EXPECT_TRUE(erros.last().startsWith(QString::fromUtf8("Script 21.05 | Exceção: Houve um problema ao atualizar o banco "
                                                        "de dados para \ra funcionalidade de múltiplas unidades. ")))
    << erros.last().toStdString();
  EXPECT_TRUE(roteiro->caixas().isEmpty());
  EXPECT_FALSE(gravado(154));
  sql("DELETE FROM UNIDADES WHERE DESCRICAO = 'UNIDADE DE NOVO'");
  rodaPendente();
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_TRUE(gravado(154));
  EXPECT_EQ(chave(QStringLiteral("UNIDADES")), QStringLiteral("PK_UNIDADES:UNIDADE"));
  EXPECT_EQ(roteiro->caixas().size(), 1);
  sql("DELETE FROM UNIDADES WHERE UNIDADE IN ('CX', 'UN')");
}

// The point-of-sale menu option is renamed only for the modules that sell.
TEST_F(PassosBanco2105, AcessoRenomeadoPorModulo)
{
  const struct {
    const char* modulo;
    const char* opcao;
  } casos[] = {{"PAG", "MVDIGPDV"}, {"ERP", "PDVNFISC"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.modulo);
    sql("DELETE FROM ACESSOS WHERE USUARIO = 'TESTE2105'");
    sql("INSERT INTO ACESSOS (USUARIO, OPCAOMENU) VALUES ('TESTE2105', 'MVDIGPDV')");
    TSessao::get()->setModulo(QString::fromLatin1(c.modulo));
    rodaPendente();
    EXPECT_EQ(valor("SELECT TRIM(OPCAOMENU) FROM ACESSOS WHERE USUARIO = 'TESTE2105'"), c.opcao);
  }
}

// The stock card of an own entry of an order: the average net price of the
// order's items of the product (10.00 and 12.00 show 11.00), none for a
// sales return, none without an order.
TEST_F(PassosBanco2105, FichaDeEstoqueDaEntradaPropria)
{
  comRazaoDeEstoque();
  pedido("PED1", "V06", {"10", "12"});
  pedido("PED2", "D06", {"10", "12"});
  EXPECT_EQ(precoNaFicha("PED1"), "1100");
  EXPECT_EQ(precoNaFicha("PED2"), "0");
  EXPECT_EQ(precoNaFicha("PED9"), "0");
}

// An own entry is a sales return for the average only through its invoice:
// without one it is weighed in like any entry; with an invoice whose
// operation records no cost the average is kept.
TEST_F(PassosBanco2105, EntradaPropriaNoPrecoMedio)
{
  comRazaoDeEstoque();
  sql("UPDATE PARAFAT SET ATUALIZARPC = 'N', DT_MOVBLOQUEIO = NULL;UPDATE PARACAD SET "
      "DEVOLUCAOMANTERPRECOCUSTOMEDIO = 'S'");
  const struct {
    const char* nota; // operation of the invoice of type 51, "" none
    const char* medio;
  } casos[] = {{"", "10667"}, {"N06", "10000"}, {"V06", "10667"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nota);
    sql("DELETE FROM MVGERAL;DELETE FROM COMPPROD;DELETE FROM NFSAIDC WHERE NUMNF = 'NF2105'");
    if (*c.nota)
      sql(QStringLiteral("INSERT INTO NFSAIDC (CODEMPRESA, NUMNF, SERIE, CODPEDIDO, CODCLIENTE, TIPOPEDIDO, CODOPER) "
                         "VALUES ('01', 'NF2105', '1', 'D2', 'CLI1', '51', '%1')")
            .arg(QLatin1String(c.nota)));
    movimentoEstoque("P1", "2024-01-01", 1, "04", "10", "10");
    movimentoEstoque("P1", "2024-01-02", 2, "06", "5", "12", "C", "CLI1");
    reprocessaEstoque("P1", "2024-01-01", 1, "04", "A");
    EXPECT_EQ(valor("SELECT CAST(PRECOMEDIO * 1000 AS INTEGER) FROM MVGERAL WHERE SEQUENCIA = 2"), c.medio);
  }
  sql("DELETE FROM MVGERAL;DELETE FROM COMPPROD;DELETE FROM NFSAIDC WHERE NUMNF = 'NF2105'");
}

// The movement writer without item id: a second include adds to the first;
// a change records the cost of an own entry only when the order's operation
// records it; a change of a missing movement is logged and inserted.
TEST_F(PassosBanco2105, GravaMovimentoSemItem)
{
  comRazaoDeEstoque();
  ASSERT_EQ(valor("SELECT COUNT(*) FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME = 'PGRAVA_MVGERAL'"), "1");
  sql("UPDATE PARAFAT SET ATUALIZARPC = 'N', DT_MOVBLOQUEIO = NULL");
  if (valor("SELECT COUNT(*) FROM PRODUTO WHERE CODPROD = 'P1'") == "0") sql("INSERT INTO PRODUTO (CODPROD, PRINCIPALFORNEC) VALUES ('P1', '')");
  pedido("PC1", "V06", {});
  pedido("PC2", "N06", {});
  const auto grava = [this](const char* doc, const char* qtd, const char* custo, const char* op) {
    sql(QStringLiteral("EXECUTE PROCEDURE PGRAVA_MVGERAL('01', 'P1', 'G1', '2024-02-01', 'C', 'CLI1', '06', '%1', %2, "
                       "%3, 0, 0, 'N', NULL, 'N', 'N', '%4')")
          .arg(QLatin1String(doc), QLatin1String(qtd), QLatin1String(custo), QLatin1String(op)));
  };
  const auto movimento = [this](const char* doc) {
    return linhas(QStringLiteral("SELECT QUANTIDADE, PRECOCUSTO FROM MVGERAL WHERE DOCUMENTO = '%1'")
                    .arg(QLatin1String(doc)));
  };
  sql("DELETE FROM MVGERAL;DELETE FROM MOVLOG WHERE NOMETAB = 'MVGeral'");
  for (const char* doc : {"PC1", "PC2"}) {
    grava(doc, "2", "5", "I");
    grava(doc, "3", "5", "I");
  }
  EXPECT_EQ(movimento("PC1"), QStringList{"5|5"});
  grava("PC1", "4", "7", "A");
  grava("PC2", "4", "7", "A");
  EXPECT_EQ(movimento("PC1"), QStringList{"4|7"});
  EXPECT_EQ(movimento("PC2"), QStringList{"4|5"});
  grava("PC3", "1", "9", "A");
  EXPECT_EQ(movimento("PC3"), QStringList{"1|9"});
  EXPECT_EQ(valor("SELECT TRIM(ACAO) || '|' || TRIM(OBSERVACAO) FROM MOVLOG WHERE NOMETAB = 'MVGeral'"),
            "Alteracao|Registro nao localizado !");
  grava("PC1", "4", "7", "E");
  EXPECT_TRUE(movimento("PC1").isEmpty());
  try {
    grava("PC1", "4", "7", "E");
    ADD_FAILURE() << "deleting a missing movement must fail";
  } catch (const EErro&) {
  }
  sql("DELETE FROM MVGERAL;DELETE FROM COMPPROD;DELETE FROM MOVLOG WHERE NOMETAB = 'MVGeral'");
}

// Over the stock card keyed by item id, this step's versions keep it: the
// line still takes the item id (the card that passes it goes on working and
// names a supplier without a register as such), and the reprocessing
// matches each item of one document on its own sequence; the card of 22.03
// then passes the item id too. Without the item id the line takes none.
TEST_F(PassosBanco2105, VersoesSobreOItemDoMovimento)
{
  const auto comItem = [this] {
    return valor("SELECT COUNT(*) FROM RDB$PROCEDURE_PARAMETERS WHERE RDB$PROCEDURE_NAME = 'PKARDEX_PREENCHIMENTO' "
                 "AND RDB$PARAMETER_NAME = 'MID_ITEM'");
  };
  comRazaoDeEstoque();
  EXPECT_EQ(comItem(), "0");
  EXPECT_EQ(valor("SELECT MAGENTE FROM PKARDEX_PREENCHIMENTO('01', 'P1', 'G1', 'NF9', '2024-03-01', '01', 'F', "
                  "'F9', 1, 0, 0, 'N')"),
            "F9 - Fornecedor Sem Cadastro");
  for (int p : {149, 154}) pendente(p);
  erros.clear();
  roda({149, 154});
  ASSERT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_EQ(comItem(), "1");
  sql("UPDATE PARAFAT SET ATUALIZARPC = 'N', DT_MOVBLOQUEIO = NULL;DELETE FROM MVGERAL;DELETE FROM COMPPROD");
  if (valor("SELECT COUNT(*) FROM PRODUTO WHERE CODPROD = 'P1'") == "0") sql("INSERT INTO PRODUTO (CODPROD, PRINCIPALFORNEC) VALUES ('P1', '')");
  for (int item : {1, 2})
    sql(QStringLiteral("INSERT INTO MVGERAL (CODEMPRESA, CODPROD, CODGRADE, DT_MOVIMENTO, TIPOAGENTE, CODIGOAGENTE, "
                       "TIPOMOV, DOCUMENTO, SEQUENCIA, ID_ITEM, QUANTIDADE, PRECOCUSTO) VALUES ('01', 'P1', 'G1', "
                       "'2024-01-02', 'F', 'F9', '01', 'NF9', %1, %1, %2, 10)")
          .arg(item)
          .arg(item * 3));
  sql("EXECUTE PROCEDURE PREPROCESSA_MVGERAL('01', 'P1', 'G1', '2024-01-02', 'F', 'F9', '01', 'NF9', 1, 'A')");
  EXPECT_EQ(linhas("SELECT CAST(AGENTE AS VARCHAR(40)), CAST(ENTRADA AS INTEGER), CAST(ESTOQANT AS INTEGER), ID_ITEM "
                   "FROM PKARDEX('01', 'P1', 'G1', '2024-01-01', '2024-12-31')"),
            QStringList({"F9 - Fornecedor Sem Cadastro|3|0|1", "F9 - Fornecedor Sem Cadastro|6|3|2"}));
  EXPECT_EQ(valor("SELECT CAST(ESTOQUE AS INTEGER) FROM COMPPROD WHERE CODPROD = 'P1'"), "9");
  // The card of 22.03 over this line passes the item id too.
  pendente(162);
  roda({162});
  ASSERT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_EQ(linhas("SELECT CAST(AGENTE AS VARCHAR(40)), CAST(ESTOQANT AS INTEGER), ID_ITEM, CAST(PRECOCUSTO AS "
                   "INTEGER) FROM PKARDEX('01', 'P1', 'G1', '2024-01-01 00:00:00', '2024-12-31 23:59:59')"),
            QStringList({"F9 - Fornecedor Sem Cadastro|0|1|10", "F9 - Fornecedor Sem Cadastro|3|2|10"}));
  sql("DELETE FROM MVGERAL;DELETE FROM COMPPROD");
}

// Each statement of a run failed in turn: the step stays pending with its
// failure reported, or is complete; the next run completes it in the
// dictionary's shape.
TEST_F(PassosBanco2105, FalhaEmCadaAcao)
{
  TRetomadaPasso p{cn(),
                   [this] {
                     for (const char* t : {"PRODUTODESCONTOATACADO", "VALORESDESCONTOATACADO"})
                       falhaDe(QStringLiteral("DROP TABLE %1").arg(QLatin1String(t)));
                     pendente(154);
                   },
                   [this] { roda({154}); }, [this] { return gravado(154); }, &erros};
  verificaFalhaERetomada(p);
}
