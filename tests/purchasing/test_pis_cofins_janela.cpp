// The PIS/COFINS of the entry window: the header group opened by option and
// operation, the header checks, and the item's proposal from the material.
#include "UJanelaEntradaTeste.h"
#include "core/controles/UNumEdit.h"
#include "core/controles/UServicosJanelas.h"
#include "purchasing/entry/UFEntMat.h"
#include <QTabWidget>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

class PisCofinsJanela : public TesteJanelaEntrada {
protected:
  void SetUp() override
  {
    TesteJanelaEntrada::SetUp();
    for (const char* s : {
           "update FILIAIS set ESTADO = 'SP', REGIMETRIBUTARIO = 'R' where CODEMPRESA = '01'",
           "update or insert into ESTADOS (ESTADO, ALIQICM) values ('SP', 18) matching (ESTADO)",
           "update PARAMAT set FORMULAPC = 'MF_PRECONF', MASCARAQUANT = ''",
           "delete from PARAFAT",
           "insert into PARAFAT (FORMULAPV, ATUALIZARPV, DECIMAISQTDEENT, DECIMAISVLRENT) values ('MF_PC', '0', 2, 2)",
           teste::kSemGuardaParatlm, "delete from PARATLM",
           "insert into PARATLM (PERCPIS, PERCCOFINS) values (1.65, 7.6)",
           "insert into CDOPERC (CODOPER, DESCRICAO, ATIVO, TPOPERACAO, STNFNAODESTACA, NAOGERAPISCOFINS) "
           "values ('001', 'COMPRA', 'S', '9', 'N', 0)",
           "insert into CDOPERC (CODOPER, DESCRICAO, ATIVO, TPOPERACAO, STNFNAODESTACA, NAOGERAPISCOFINS) "
           "values ('002', 'SEM PIS', 'S', '9', 'N', 1)",
           "insert into MATERIAIS (CODMAT, DESCRICAO, PISENT_CST, ALIQPISENT, PISENT_ST, COFINSENT_ST) "
           "values ('000012', 'LIXA', '', 0, 1, 0)",
           "insert into MATERIAIS (CODMAT, DESCRICAO, PISENT_CST, COFINSENT_CST, ALIQPISENT, ALIQCOFINSENT) "
           "values ('000013', 'COLA', '73', '73', 2, 9)",
         })
      executar(QString::fromUtf8(s));
    abreEntrada();
  }
  QLineEdit* ed(const char* n) const { return e()->edit(QString::fromLatin1(n)); }
  TNumEdit* num(const char* n) const { return e()->numero(QString::fromLatin1(n)); }
  void mostraGrupo()
  {
    for (const char* n : {"CstPisCab", "AliqPisCab", "BasePisCab", "CstCofinsCab", "AliqCofinsCab", "BaseCofinsCab"})
      e()->campo(QString::fromLatin1(n))->setVisible(true);
  }
};

TEST_F(PisCofinsJanela, GrupoDoCabecalhoPorOpcaoEOperacao)
{
  struct Caso {
    const char* opcao;
    const char* oper;
    bool aberto;
  } casos[] = {{"I", "001", true}, {"A", "001", true}, {"C", "001", false},
               {"E", "001", false}, {"I", "002", false}, {"I", "999", false}};
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.opcao) + c.oper);
    e()->estado().Opcao = QLatin1String(c.opcao);
    ed("CstPisCab")->setText(QStringLiteral("50"));
    num("AliqPisCab")->setValue(1.65);
    num("BaseCofinsCab")->setValue(10);
    num("ValorPisCab")->setValue(3);
    ed("ModeloNF")->setText(QStringLiteral("55"));
    e()->PHabilitaPisCofinsCab(QLatin1String(c.oper));
    EXPECT_EQ(ed("CstPisCab")->isEnabled(), c.aberto);
    EXPECT_EQ(num("BaseCofinsCab")->isEnabled(), c.aberto);
    if (!c.aberto) {
      EXPECT_TRUE(ed("CstPisCab")->text().isEmpty());
      EXPECT_EQ(num("AliqPisCab")->Value(), 0);
      EXPECT_EQ(num("BaseCofinsCab")->Value(), 0);
    }
  }
  // Model 06 of a branch of regime "R": base times rate.
  e()->estado().Opcao = QStringLiteral("I");
  ed("ModeloNF")->setText(QStringLiteral("06"));
  num("BasePisCab")->setValue(200);
  num("AliqPisCab")->setValue(1.65);
  EXPECT_TRUE(e()->FHabilitaBasePisCofinsCab());
  EXPECT_DOUBLE_EQ(num("ValorPisCab")->Value(), 3.3);
  ed("ModeloNF")->setText(QStringLiteral("55"));
  EXPECT_FALSE(e()->FHabilitaBasePisCofinsCab());
}

TEST_F(PisCofinsJanela, ChecagensDoCabecalho)
{
  e()->estado().Opcao = QStringLiteral("I");
  e()->PHabilitaPisCofinsCab(QStringLiteral("001"));
  // Hidden, the group's checks pass.
  EXPECT_TRUE(e()->FValidaCstPisCab());
  EXPECT_TRUE(e()->FValidaCstAliquota(QStringLiteral("PIS"), QStringLiteral("05"), 1));
  mostraGrupo();
  EXPECT_FALSE(e()->FValidaCstPisCab());
  EXPECT_EQ(ultimaMensagem(), QString::fromUtf8("CST PIS deverá ser informado."));
  EXPECT_FALSE(e()->FValidaCstCofinsCab());
  EXPECT_EQ(ultimaMensagem(), QString::fromUtf8("CST COFINS deverá ser informado."));

  // "5" becomes "05" and the rate's check reports an exit CST.
  ed("CstPisCab")->setText(QStringLiteral("5"));
  e()->CstPisCabExit();
  EXPECT_EQ(ed("CstPisCab")->text(), QStringLiteral("05"));
  num("AliqPisCab")->setValue(1.65);
  EXPECT_FALSE(e()->FValidaAliqPisCab());
  EXPECT_EQ(ultimaMensagem(), QString::fromUtf8("O código CST informado para PIS é para operações de saída."));
  num("AliqCofinsCab")->setValue(100.5);
  EXPECT_FALSE(e()->FValidaAliqCofinsCab());
  EXPECT_EQ(ultimaMensagem(), QString::fromUtf8("Alíquota COFINS deve estar entre 0 e 100%!"));
  EXPECT_EQ(num("AliqCofinsCab")->Value(), 0);

  // The base against the total, with a tolerance of 0.0001.
  num("TotalNf")->setValue(100);
  ed("CstPisCab")->setText(QStringLiteral("01"));
  num("BasePisCab")->setValue(0);
  novasMensagens();
  EXPECT_TRUE(e()->FValidaBasePisCab());
  EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8("Base PIS deve ser maior de zero.")});
  ed("CstPisCab")->setText(QStringLiteral("98"));
  EXPECT_TRUE(e()->FValidaBasePisCab());
  EXPECT_TRUE(novasMensagens().isEmpty());
  num("BasePisCab")->setValue(100.01);
  EXPECT_FALSE(e()->FValidaBasePisCab());
  EXPECT_EQ(ultimaMensagem(), QString::fromUtf8("A base de cálculo do PIS não pode ser maior que o valor da NF."));
  EXPECT_EQ(num("BasePisCab")->Value(), 100);
}

TEST_F(PisCofinsJanela, PropostaDoItemPeloMaterial)
{
  ed("CodOper")->setText(QStringLiteral("001"));
  ed("CodMat")->setText(QStringLiteral("000012"));
  num("Quantidade")->setValue(2);
  num("PrecoNf")->setValue(50);
  e()->PSugerePisCofinsItem();
  // Empty CSTs propose "50"; zero rates come from PARATLM; PIS is locked by its ST flag.
  EXPECT_EQ(ed("CstPisEnt")->text(), QStringLiteral("50"));
  EXPECT_EQ(ed("CstCofinsEnt")->text(), QStringLiteral("50"));
  EXPECT_DOUBLE_EQ(num("AliqPisEnt")->Value(), 1.65);
  EXPECT_DOUBLE_EQ(num("AliqCofinsEnt")->Value(), 7.6);
  EXPECT_FALSE(ed("CstPisEnt")->isEnabled());
  EXPECT_FALSE(num("AliqPisEnt")->isEnabled());
  EXPECT_TRUE(ed("CstCofinsEnt")->isEnabled());
  ASSERT_TRUE(e()->ValidaPisCofins().FLocalizaItem(QStringLiteral("000012")));

  ed("CodMat")->setText(QStringLiteral("000013"));
  e()->PSugerePisCofinsItem();
  EXPECT_EQ(ed("CstPisEnt")->text(), QStringLiteral("73"));
  EXPECT_DOUBLE_EQ(num("AliqCofinsEnt")->Value(), 9);
  EXPECT_TRUE(ed("CstPisEnt")->isEnabled());

  // An operation that generates none: "98", zeros and the edits closed.
  ed("CodOper")->setText(QStringLiteral("002"));
  ed("CodMat")->setText(QStringLiteral("000014"));
  e()->PSugerePisCofinsItem();
  EXPECT_EQ(ed("CstPisEnt")->text(), QStringLiteral("98"));
  EXPECT_EQ(ed("CstCofinsEnt")->text(), QStringLiteral("98"));
  EXPECT_EQ(num("AliqPisEnt")->Value(), 0);
  EXPECT_FALSE(num("AliqCofinsEnt")->isEnabled());
  EXPECT_EQ(e()->ValidaPisCofins().Itens().Count(), 3);
}

TEST_F(PisCofinsJanela, ItemMostradoPelaListaDaNota)
{
  executar(QStringLiteral("insert into NFENTRCMAT (CODEMPRESA, CODFORNEC, NUMERONF, MODELO, TOTALNF, CODOPER) "
                          "values ('01', '000010', '000000123', '55', 100, '001')"));
  executar(QStringLiteral("insert into NFENTRIMAT (CODEMPRESA, NUMERONF, CODFORNEC, CODMAT, QUANTIDADE, PRECONF, "
                          "CSTPIS, CSTCOFINS, ALIQPIS, ALIQCOFINS, VLRPIS, VLRCOFINS) values ('01', '000000123', "
                          "'000010', '000013', 2, 50, '50', '51', 2, 8, 2, 8)"));
  ed("CodOper")->setText(QStringLiteral("001"));
  ed("CodFornec")->setText(QStringLiteral("000010"));
  ed("NumeroNf")->setText(QStringLiteral("123"));
  num("TotalNf")->setValue(100);
  e()->PageEntMat()->setCurrentWidget(e()->Cabecalho());
  entmat::PCarregaPisCofinsItens(conexao(), e()->FNotaPisCofins(), e()->ValidaPisCofins());
  ed("CodMat")->setText(QStringLiteral("000013"));
  e()->PMostraPisCofinsItem();
  EXPECT_EQ(ed("CstCofinsEnt")->text(), QStringLiteral("51"));
  EXPECT_DOUBLE_EQ(num("AliqCofinsEnt")->Value(), 8);
  EXPECT_DOUBLE_EQ(num("ValorPis")->Value(), 2);   // 100 x 2%
  EXPECT_DOUBLE_EQ(num("ValorCofins")->Value(), 8);
  ed("CodMat")->setText(QStringLiteral("000012"));
  e()->PMostraPisCofinsItem();
  EXPECT_TRUE(ed("CstPisEnt")->text().isEmpty());
  EXPECT_EQ(num("ValorCofins")->Value(), 0);
}

} // namespace
