// The serial window opened by the purchase entry window's "Sé&ries": two of
// three serials and the answer No store the two and save the item with
// quantity 2 (its row and its stock movement), in one transaction.
#include "UJanelaEntradaTeste.h"
#include "ULinhasLegiveis.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/controles/UNumEdit.h"
#include "core/controles/UServicosJanelas.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "purchasing/entry/UFEntMat.h"
#include "purchasing/series/UFContSerMat.h"
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include "UCliqueUsuario.h"

namespace {

class SeriesNaEntrada : public TesteJanelaEntrada {
protected:
  void SetUp() override
  {
    TesteJanelaEntrada::SetUp();
    EmpresaAtual = QStringLiteral("01");
    const char* linhas[] = {
      "update FILIAIS set ESTADO = 'SP' where CODEMPRESA = '01'",
      "update or insert into ESTADOS (ESTADO, ALIQICM) values ('SP', 18) matching (ESTADO)",
      "update PARAMAT set FORMULAPC = 'MF_PRECONF', MASCARAQUANT = ''",
      "delete from PARAFAT",
      "insert into PARAFAT (FORMULAPV, ATUALIZARPV, DECIMAISQTDEENT, DECIMAISVLRENT) values ('MF_PC', '0', 2, 4)",
      "insert into FORNECE (CODFORNEC, NOME, CODCLIENTE) values ('000010', 'BETA INSUMOS', '000077')",
      "insert into CDOPERC (CODOPER, DESCRICAO, ATIVO, TPOPERACAO, GERALIVROS, STNFNAODESTACA, ATUALEST) "
      "values ('001', 'COMPRA MATERIAL', 'S', '9', '2', 'N', 'S')",
      "update or insert into CST (CODTRIBUT, DESCRICAO) values ('000', 'TRIBUTADA INTEGRALMENTE') matching (CODTRIBUT)",
      "insert into MATERIAIS (CODMAT, DESCRICAO, CONTROLESERIE) values ('000012', 'MOTOR', 'S')",
      "insert into NFENTRCMAT (CODEMPRESA, CODFORNEC, NUMERONF, DT_EMISSAO, DT_ENTRADA, NUMORD, SERIE, MODELO, "
      "TOTALNF, CODOPER, NOP) values ('01', '000010', '000000123', '2026-03-10', '2026-03-10', '000000000555', '1', "
      "'55', 30, '001', '1102/    ')",
    };
    for (const char* s : linhas) executar(QString::fromUtf8(s));
  }
  void TearDown() override
  {
    EmpresaAtual.clear();
    TesteCadastro::TearDown();
  }
};

TEST_F(SeriesNaEntrada, DuasDeTresReduzemOItemDaNota)
{
  abre<TFEntMat>([] { return new TFEntMat(); });
  processa();
  // The entry consulted by its key; its items tab starts the first item.
  ASSERT_TRUE(teste::clica(e()->botao("BtCons")));
  processa();
  QTest::keyClicks(e()->edit("NumeroNf"), QStringLiteral("000000123"));
  e()->edit("CodFornec")->setFocus();
  processa();
  QTest::keyClicks(e()->edit("CodFornec"), QStringLiteral("000010"));
  tecla(Qt::Key_Return);
  processa();
  e()->PageEntMat()->setCurrentWidget(e()->FichaItens());
  processa();
  ASSERT_EQ(e()->estado().OpcaoItens, "I");
  // The item of three pieces, saved through the items tab.
  e()->edit("CodMat")->setFocus();
  processa();
  QTest::keyClicks(e()->edit("CodMat"), QStringLiteral("12"));
  tecla(Qt::Key_Return);
  processa();
  ASSERT_EQ(e()->edit("CodMat")->text(), "000012");
  e()->numero("Quantidade")->setValue(3);
  e()->numero("PrecoNf")->setValue(10);
  e()->edit("TipoFisc")->setText("1");
  e()->edit("CST")->setText("000");
  ASSERT_TRUE(teste::clica(e()->botao("BtOkItens")));
  processa();
  ASSERT_EQ(valor("select QUANTIDADE from NFENTRIMAT where CODMAT = '000012'").toDouble(), 3);

  // Including, without the item on screen, there is nothing to number.
  e()->estado().Opcao = "I";
  e()->botao("BtSeries")->click();
  EXPECT_EQ(ultimaMensagem(), QString::fromUtf8("Não há materiaiss com controle de série nessa nota fiscal!"));
  EXPECT_EQ(e()->JanelaSeries(), nullptr);

  // The entry altered, its item shown.
  e()->estado().Opcao = "A";
  ASSERT_TRUE(e()->consultas().FMontaSqlNfEntrICodMat("01", "000000123", "000010", "000012"));
  e()->PMostraItem();
  e()->botao("BtSeries")->click();
  TFContSerMat* s = e()->JanelaSeries();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->findChild<QLineEdit*>("NomeFornecedor")->text(), "BETA INSUMOS");
  ASSERT_EQ(s->linhas(), 3);
  for (int r = 0; r < 2; ++r) {
    s->SgItens()->setCurrentCell(r, TFContSerMat::kColSerie);
    s->setSerie(r, QStringLiteral("SN-%1").arg(r + 1));
    QTest::keyClick(s->SgItens(), Qt::Key_Return);
  }
  mensagens->responder(false);
  teste::clica(s->findChild<QPushButton*>("BtOk"));
  processa();
  EXPECT_EQ(e()->JanelaSeries(), nullptr);
  EXPECT_EQ(valor("select QUANTIDADE from NFENTRIMAT where CODMAT = '000012'").toDouble(), 2);
  EXPECT_EQ(valor("select sum(QUANTIDADE) from MVGERALMAT where CODMAT = '000012' and DOCUMENTO = '000000123'")
              .toDouble(),
            2);
  EXPECT_EQ(teste::linhasLegiveis(conexao(), "select NUMSERIE, TIPOMOV, DOCUMENTO, CODIGOAGENTE, MOVATUAL, ULTIMOMOV"
                                             " from CONTSER order by NUMSERIE"),
            (QStringList{"SN-1|01|000000123|000010|S|1", "SN-2|01|000000123|000010|S|1"}));
  EXPECT_FALSE(TConexoesPrograma::get()->DbOrvalis()->emTransacao());
}

} // namespace
