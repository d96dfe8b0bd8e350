// The sale-price update as a freight entry's user meets it: the CT-e entry
// consulted in the entry window, "&Finaliza NF" with the release password,
// and the prices of the products of its linked NF-e written at once. A
// formula that fails on one product is told and ends the update there; the
// finalisation still commits, with the prices written before the failure.
#include "UJanelaEntradaTeste.h"
#include "ULinhasLegiveis.h"
#include "URoteiroMensagens.h"
#include "commerce/products/UProdutoBO.h"
#include "params/UParametrosBO.h"
#include "purchasing/entry/UFEntMat.h"
#include "purchasing/entry/UGravaFinalizacaoEntMat.h"
#include "purchasing/precovenda/URegistroPrecoVenda.h"
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

// Fixture for a CT-e entry whose linked access key equals the CHAVENFE of a purchase NF-e with two
// products; that match is what leads the finalisation to the products to price. The price update
// is a registered function, so SetUp registers it and TearDown takes it away. The parameter and
// product singletons are dropped at both ends, so that nothing cached from one test's database
// serves the next.
class PrecoVendaFinalizaJanela : public TesteJanelaEntrada {
protected:
  void SetUp() override
  {
    TesteJanelaEntrada::SetUp();
    TParametrosBO::DestroyInstancia();
    TProdutoBO::destruirInstancia();
    // PARAMAT and PARACAD get a row only when they are empty, and the update after each insert
    // then sets the needed values whether the row is new or was already there. The LUCRO columns
    // differ per price level so that each of the four resulting prices can be told apart.
    for (const char* s : {
           "update FILIAIS set ESTADO = 'SP', LANCINICIO = '2026-01-01', LANCFIM = '2026-12-31' where CODEMPRESA = '01'",
           "insert into FORNECE (CODFORNEC, NOME, ATIVO, ESTADO) values ('000012', 'TRANSPORTES BETA', 'S', 'SP')",
           "insert into FORNECE (CODFORNEC, NOME, ATIVO, ESTADO, CGCCPF) values ('000010', 'FORNECEDOR DEZ', 'S', "
           "'SP', '12345678000190')",
           "insert into CDOPERC (CODOPER, DESCRICAO, ATIVO, TPOPERACAO, ATUALEST) values ('001', 'COMPRA', 'S', '1', "
           "'S')",
           "insert into CDOPERC (CODOPER, DESCRICAO, ATIVO, TPOPERACAO, GERALIVROS, GERALIVROIPI, GERACTB, "
           "STNFNAODESTACA) values ('050', 'FRETE', 'S', '9', 'N', 'N', 'N', 'N')",
           "insert into PARAMAT (DIFNFENTRADA) select 2 from RDB$DATABASE where not exists (select 1 from PARAMAT)",
           "update PARAMAT set DIFNFENTRADA = 2",
           "insert into PARACAD (SENHALIB) select 'SEGREDO' from RDB$DATABASE where not exists (select 1 from PARACAD)",
           "update PARACAD set SENHALIB = 'SEGREDO', USARLOG = 'S', DADOSESTATISTICOSIPINFENT = 'N'",
           "update PARATLM set GRAVAVENDA = ''",
           // The NF-e the freight document carried: 000001 priced first, then 000002.
           "insert into PRODUTO (CODPROD, DESCRICAO, UNIDADESAIDA, PRECO, PRECO2, PRECO3, PRECO4, LUCRO, LUCRO2, "
           "LUCRO3, LUCRO4, PRINCIPALFORNEC) values ('000001', 'ALFA', 'UN', 10, 11, 12, 13, 10, 0, 30, 40, '')",
           "insert into PRODUTO (CODPROD, DESCRICAO, UNIDADESAIDA, PRECO, PRECO2, PRECO3, PRECO4, LUCRO, LUCRO2, "
           "LUCRO3, LUCRO4, PRINCIPALFORNEC) values ('000002', 'BETA', 'CX', 20, 21, 22, 23, 50, 25, 0, 10, '')",
           "insert into NFENTRC (CODEMPRESA, CODFORNEC, NUMERONF, CODOPER, NOP, NUMORD, DT_ENTRADA, CHAVENFE, TOTALNF) "
           "values ('01', '000010', '000000001', '001', '1102', '000000000501', '2026-11-20', "
           "'35261112345678000190550010000000011000000019', 100)",
           "insert into NFENTRI (CODEMPRESA, NUMERONF, CODFORNEC, CODPROD, CODGRADE, ID_ITEM, QUANTIDADE, PRECONF, "
           "PRECOUNIDSAIDA, QTDUNIDSAIDA) values ('01', '000000001', '000010', '000001', '0000', 1, 1, 8, 8, 1)",
           "insert into NFENTRI (CODEMPRESA, NUMERONF, CODFORNEC, CODPROD, CODGRADE, ID_ITEM, QUANTIDADE, PRECONF, "
           "PRECOUNIDSAIDA, QTDUNIDSAIDA) values ('01', '000000001', '000010', '000002', '0000', 2, 1, 20, 20, 1)",
           // The freight entry (model 57) and the key it carried.
           "insert into NFENTRCMAT (CODEMPRESA, CODFORNEC, NUMERONF, NUMORD, CODOPER, MODELO, TOTALNF, TOTALIPI, "
           "DT_EMISSAO, DT_ENTRADA) values ('01', '000012', '000000123', '000000000001', '050', '57', 1100, 100, "
           "'2026-12-01', '2026-12-05')",
           "insert into NFENTRIMAT (CODEMPRESA, NUMERONF, CODFORNEC, CODMAT, QUANTIDADE, PRECONF, ALIQIPI, ALIQPIS, "
           "ALIQCOFINS, VLRPIS, VLRCOFINS) values ('01', '000000123', '000012', '000001', 10, 100, 10, 1.65, 7.6, 0, 0)",
           "insert into CHAVENFEVINCULADACTE_NFENTRCMAT (CODIGO, CODEMPRESA, CODFORNEC, NUMERONF, CHAVEACESSO, "
           "MODELOCHAVE) values (1, '01', '000012', '000000123', '35261112345678000190550010000000011000000019', '55')",
         })
      executar(QString::fromUtf8(s));
    PRegistraAtualizaPrecoVendaEntMat();
  }
  void TearDown() override
  {
    // Registering an empty function undoes the registration made in SetUp, which would otherwise
    // outlive the fixture.
    entmat::PRegistraAtualizaPrecoVenda({});
    TParametrosBO::DestroyInstancia();
    TProdutoBO::destruirInstancia();
    TesteJanelaEntrada::TearDown();
  }
  // The four prices and the suggestion of one product, joined by "|" as a single text. A product
  // that is not found gives an empty string through value(0), so the comparison fails instead of
  // reading past the list.
  QString precos(const char* codProd)
  {
    return teste::linhasLegiveis(conexao(), QStringLiteral("select PRECO, PRECO2, PRECO3, PRECO4, SUGESTAO from "
                                                           "PRODUTO where CODPROD = '%1'")
                                              .arg(QLatin1String(codProd)))
      .value(0);
  }
  // Number of audit rows MOVLOG holds for one product; PARACAD.USARLOG is set to 'S' in SetUp.
  int logs(const char* codProd)
  {
    return contagem(QStringLiteral("select count(*) from MOVLOG where NOMETAB = 'PRODUTO' and CHAVE = '%1'")
                      .arg(QLatin1String(codProd)));
  }
};

TEST_F(PrecoVendaFinalizaJanela, ErroNaFormulaAvisaEAFinalizacaoGrava)
{
  struct TCaso {
    const char* nome;
    const char* formula;
    QString alfa, beta; // PRECO..PRECO4|SUGESTAO afterwards
    bool avisa;
  };
  // For 000001 the cost is 8 and the margins 10, 0, 30 and 40 give 8.80, 8.00, 10.40 and 11.20;
  // for 000002 cost 20 with 50, 25, 0 and 10 gives 30, 25, 20 and 22. SUGESTAO ends equal to
  // PRECO. The extra term of the second formula is multiplied by 0, so 000001 (12 ^ 2) keeps the
  // same prices, while 000002 reaches 0 ^ 2 and stays at its starting values.
  const TCaso casos[] = {
    {"formula boa", "MF_PRECONF * (1 + MF_LUCRO / 100)", "8.80|8.00|10.40|11.20|8.80", "30.00|25.00|20.00|22.00|30.00",
     false},
    // A power of zero is outside the evaluator: fails for 000002 (price 20).
    {"formula que falha no segundo produto", "MF_PRECONF * (1 + MF_LUCRO / 100) + 0 * ((20 - MF_PRECONF) ^ 2)",
     "8.80|8.00|10.40|11.20|8.80", "20.00|21.00|22.00|23.00|0.00", true},
  };
  for (const TCaso& c : casos) {
    SCOPED_TRACE(c.nome);
    // Both products go back to their starting prices, because the first case changes them and the
    // second expects 000002 to be found untouched.
    executar("update PRODUTO set PRECO = 10, PRECO2 = 11, PRECO3 = 12, PRECO4 = 13, SUGESTAO = 0 "
             "where CODPROD = '000001'");
    executar("update PRODUTO set PRECO = 20, PRECO2 = 21, PRECO3 = 22, PRECO4 = 23, SUGESTAO = 0 "
             "where CODPROD = '000002'");
    // Zeroed so that the 16.50 and 76.00 checked below can only come from this round's
    // finalisation.
    executar("update NFENTRIMAT set VLRPIS = 0, VLRCOFINS = 0");
    // The audit counts are exact, so rows left by the previous case must go first.
    executar("delete from MOVLOG");
    executar(QStringLiteral("update PARAFAT set ATUALIZARPV = '1', FORMULAPV = '%1', DECIMAISVLRENT = 2, "
                            "ATUALIZAPVLUCRO = 'N', PRECOPORFILIAL = 'N'")
               .arg(QLatin1String(c.formula)));
    // Dropped after PARAFAT changes, so that the window opened next does not work with the formula
    // of the previous case.
    TParametrosBO::DestroyInstancia();
    abreEntrada();
    consultaNosItens(QStringLiteral("000000123"), QStringLiteral("000012"));
    ASSERT_EQ(e()->PageEntMat()->currentWidget(), e()->FichaItens());
    // Stands in for the password prompt: it fills in the release password stored in PARACAD and
    // returns true, as a confirmed prompt would.
    e()->setPedeSenha([](QString& s) {
      s = QStringLiteral("SEGREDO");
      return true;
    });
    // Discards what was said while opening and consulting, so that the list read after the click
    // holds the finalisation's messages alone.
    novasMensagens();
    mensagens->responder(true);
    ASSERT_TRUE(teste::clica(e()->botao("BtFinalizaNf")));
    processa();
    const QStringList ditas = novasMensagens();
    const QString erroFormula =
      QString::fromUtf8("Ocorreu um erro na fórmula do cálculo do preço de venda, e por este motivo\r"
                        "o preço de venda não será atualizado.\rMotivo: ");
    // Matched by prefix, since the reason after "Motivo: " comes from the evaluator. The count
    // must be exactly one: a second warning would mean the update went on after the failure.
    const auto avisos = std::count_if(ditas.begin(), ditas.end(), [&](const QString& m) { return m.startsWith(erroFormula); });
    EXPECT_EQ(avisos, c.avisa ? 1 : 0) << ditas.join("\n").toStdString();
    // The general failure message must not appear in either case; a formula error has its own
    // wording.
    for (const QString& m : ditas)
      EXPECT_FALSE(m.startsWith(QString::fromUtf8("Não foi possível atualizar o preço de venda"))) << m.toStdString();
    // Finalised and committed: the items' PIS/COFINS, the prices written
    // before the failure and their audit rows; back on the first tab.
    EXPECT_EQ(teste::linhasLegiveis(conexao(), "select VLRPIS, VLRCOFINS from NFENTRIMAT"), QStringList{"16.50|76.00"});
    EXPECT_EQ(precos("000001"), c.alfa);
    EXPECT_EQ(precos("000002"), c.beta);
    EXPECT_EQ(logs("000001"), 1);
    // The product whose formula failed has no audit row, in step with its unchanged prices.
    EXPECT_EQ(logs("000002"), c.avisa ? 0 : 1);
    EXPECT_EQ(e()->PageEntMat()->currentWidget(), e()->Cabecalho());
    // Each case opens its own window, so this one is closed and its pending events handled before
    // the loop goes on.
    janela->close();
    processa();
  }
}

} // namespace
