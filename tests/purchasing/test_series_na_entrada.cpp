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
#include <QApplication>
#include <QProgressBar>
#include <QTest>
#include "UGestosUsuario.h"
#include "UCliqueUsuario.h"

namespace {

class SeriesNaEntrada : public TesteJanelaEntrada {
protected:
  void SetUp() override
  {
    TesteJanelaEntrada::SetUp();
    EmpresaAtual = QStringLiteral("01");
    filialSPSemParafat();
    const char* linhas[] = {
      "insert into PARAFAT (FORMULAPV, ATUALIZARPV, DECIMAISQTDEENT, DECIMAISVLRENT) values ('MF_PC', '0', 2, 4)",
      "insert into FORNECE (CODFORNEC, NOME, CODCLIENTE) values ('000010', 'BETA INSUMOS', '000077')",
      "insert into CDOPERC (CODOPER, DESCRICAO, ATIVO, TPOPERACAO, GERALIVROS, STNFNAODESTACA, ATUALEST) "
      "values ('001', 'COMPRA MATERIAL', 'S', '9', '2', 'N', 'S')",
      "update or insert into CST (CODTRIBUT, DESCRICAO) values ('000', 'TRIBUTADA INTEGRALMENTE') matching (CODTRIBUT)",
      "insert into MATERIAIS (CODMAT, DESCRICAO, CONTROLESERIE, ALIQPISENT, ALIQCOFINSENT) values ('000012', 'MOTOR', "
      "'S', 1.65, 7.6)",
      // The entry's CFOP, registered: showing the items tab checks it.
      "insert into CFOP (CFOP, DESCRICAO) values ('1102', 'COMPRA')",
      "insert into NFENTRCMAT (CODEMPRESA, CODFORNEC, NUMERONF, DT_EMISSAO, DT_ENTRADA, NUMORD, SERIE, MODELO, "
      "TOTALNF, CODOPER, NOP) values ('01', '000010', '000000123', '2026-03-10', '2026-03-10', '000000000555', '1', "
      "'55', 30, '001', '1102/    ')",
    };
    for (const char* s : linhas) executar(QString::fromUtf8(s));
  }
  // The invoice consulted through the entry window and its item of three
  // pieces saved through the items tab.
  void notaComItem()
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
  }
  // The item of the material shown on the entry's items tab.
  void mostraItem()
  {
    ASSERT_TRUE(e()->consultas().FMontaSqlNfEntrICodMat("01", "000000123", "000010", "000012"));
    e()->PMostraItem();
  }
  void TearDown() override
  {
    EmpresaAtual.clear();
    TesteCadastro::TearDown();
  }
};

TEST_F(SeriesNaEntrada, DuasDeTresReduzemOItemDaNota)
{
  ASSERT_NO_FATAL_FAILURE(notaComItem());

  // Including, without the item on screen, there is nothing to number.
  e()->estado().Opcao = "I";
  e()->botao("BtSeries")->click();
  EXPECT_EQ(ultimaMensagem(), QString::fromUtf8("Não há materiaiss com controle de série nessa nota fiscal!"));
  EXPECT_EQ(e()->JanelaSeries(), nullptr);

  // The entry altered, its item shown.
  e()->estado().Opcao = "A";
  mostraItem();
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

// The window opened by "Sé&ries" in each option of the entry: what is shown
// and enabled, a serial typed in its grid, and closing it with "&Sair".
TEST_F(SeriesNaEntrada, EstadosPorModo)
{
  ASSERT_NO_FATAL_FAILURE(notaComItem());
  ASSERT_EQ(e()->estado().Opcao, "C") << "a nota foi aberta pela consulta";
  const QString soAlteracao = QString::fromUtf8("Só é possível modificar os dados em modo de alteração !");
  struct Linha {
    const char* nome;
    QString opcao;   // the entry's option; "" as the consultation left it
    bool altera;     // serials typed and "&Ok" enabled
  };
  const QList<Linha> linhas = {
    {"consulta", "", false},
    {"exclusão", "E", false},
    {"inclusão", "I", true},
    {"alteração", "A", true},
  };
  for (const Linha& l : linhas) {
    SCOPED_TRACE(l.nome);
    if (!l.opcao.isEmpty()) e()->estado().Opcao = l.opcao;
    if (l.altera) ASSERT_NO_FATAL_FAILURE(mostraItem());
    ASSERT_TRUE(teste::clica(e()->botao("BtSeries")));
    processa();
    TFContSerMat* s = e()->JanelaSeries();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->windowTitle(), QString::fromUtf8("Controle de Série (Entradas)"));
    ASSERT_EQ(s->linhas(), 3);
    struct Controle {
      const char* nome;
      bool visivel, habilitado;
    };
    const QList<Controle> controles = {
      {"CodFornec", true, false}, {"NomeFornecedor", true, false}, {"NumeroNf", true, false},
      {"SgItens", true, true},    {"SgDevolucao", false, true},    {"Status", true, true},
      {"BtOk", true, l.altera},   {"BtSair", true, true},
    };
    for (const Controle& c : controles) {
      QWidget* w = s->findChild<QWidget*>(QString::fromLatin1(c.nome));
      ASSERT_NE(w, nullptr) << c.nome;
      EXPECT_EQ(w->isVisible(), c.visivel) << c.nome;
      EXPECT_EQ(w->isEnabled(), c.habilitado) << c.nome;
    }
    EXPECT_EQ(s->findChild<QLineEdit*>("CodFornec")->text(), "000010");
    EXPECT_EQ(s->findChild<QLineEdit*>("NumeroNf")->text(), "000000123");
    EXPECT_EQ(s->Status()->value(), 0);
    EXPECT_EQ(s->SgItens()->editTriggers() != QAbstractItemView::NoEditTriggers, l.altera);

    // A serial typed in the first row and left with Enter.
    ASSERT_TRUE(teste::clicaCelula(s->SgItens(), 0, TFContSerMat::kColSerie));
    processa();
    const int caixas = int(mensagens->caixas().size());
    QTest::keyClicks(s->SgItens(), QStringLiteral("7"));
    processa();
    if (l.altera) {
      QWidget* editor = QApplication::focusWidget();
      ASSERT_NE(editor, nullptr);
      ASSERT_EQ(editor->parentWidget(), s->SgItens()->viewport()) << "o editor da célula";
      QTest::keyClicks(editor, QStringLiteral("N-9"));
      QTest::keyClick(editor, Qt::Key_Return);
      processa();
      EXPECT_EQ(s->serie(0), "7N-9");
      EXPECT_EQ(int(mensagens->caixas().size()), caixas);
      EXPECT_EQ(s->SgItens()->currentRow(), 1) << "Enter passa à linha seguinte";
    } else {
      EXPECT_EQ(ultimaMensagem(), soAlteracao);
      EXPECT_TRUE(s->serie(0).isEmpty());
      const int depois = int(mensagens->caixas().size());
      QTest::keyClick(s->SgItens(), Qt::Key_Delete);
      EXPECT_EQ(int(mensagens->caixas().size()), depois) << "Delete é ignorado";
    }

    // "&Sair": without serials stored, including or altering asks first.
    const int antesDeSair = int(mensagens->caixas().size());
    if (l.altera) mensagens->responder(false);
    ASSERT_TRUE(teste::clica(s->findChild<QPushButton*>("BtSair")));
    processa();
    if (l.altera) {
      ASSERT_EQ(int(mensagens->caixas().size()), antesDeSair + 2);
      EXPECT_EQ(mensagens->caixas()[antesDeSair].texto,
                QString::fromUtf8("Como os Nºs de Série do Produto \"000012\" não foram salvos,\rele será excluído da"
                                  " nota fiscal.\rConfirma a exclusão deste Produto ?"));
      EXPECT_EQ(ultimaMensagem(), QString::fromUtf8("Informe os Nºs de Série do Produto \"000012\" !"));
      ASSERT_NE(e()->JanelaSeries(), nullptr) << "a janela fica aberta";
      delete e()->JanelaSeries();
    } else {
      EXPECT_EQ(int(mensagens->caixas().size()), antesDeSair);
      EXPECT_EQ(e()->JanelaSeries(), nullptr);
    }
    EXPECT_EQ(valor("select QUANTIDADE from NFENTRIMAT where CODMAT = '000012'").toDouble(), 3);
    EXPECT_EQ(valor("select count(*) from CONTSER").toInt(), 0);
  }
}

} // namespace
