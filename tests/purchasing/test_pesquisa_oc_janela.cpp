// The two purchase-order searches of the entry window, driven offscreen: the
// order search of the header ("Pesquisar OC's": open orders of every branch
// and supplier, Enter takes the order and runs the order's checks, Esc gives
// it up; an empty order where one is mandatory opens it) and the order-item
// search of an item inclusion (F11: the branch's rows of the order, Enter
// fills the material with what is still to be delivered, Esc clears it).
#include "UApoioCadastros.h"
#include "UOrdemCompraTeste.h"
#include "core/controles/UNumEdit.h"
#include "core/controles/UServicosJanelas.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "purchasing/entry/UFEntMat.h"
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>
#include "UCliqueUsuario.h"
#include "UGestosUsuario.h"

namespace {

class PesquisaOcJanela : public TesteCadastro {
protected:
  void SetUp() override
  {
    TesteCadastro::SetUp();
    TServicosJanelas::setUsuarioLogado([] { return QStringLiteral("ADMIN"); });
    TServicosJanelas::setFilialLogada([] { return QStringLiteral("01"); });
    DataMovAtual = QStringLiteral("05/12/2026");
    for (const QString& s : linhasOrdemCompraTeste()) executar(s);
    const char* linhas[] = {
      "update PARAMAT set IMPORTAROCMAT = 'P'",
      "insert into COMPRADOR (CODCOMPRADOR, NOME) values ('001', 'JOAO COMPRAS')",
      // closed, refused, and one of another supplier with no term and items of branch 02 alone
      "insert into OCCABECMAT (NUMEROOC, CODCOMPRADOR, CODFORNEC, DT_EMISSAO, AUTORIZADO, FECHADO) "
      "values ('000013', '001', '000013', '2026-12-02', 'S', 'S')",
      "insert into OCCABECMAT (NUMEROOC, CODCOMPRADOR, CODFORNEC, DT_EMISSAO, AUTORIZADO) "
      "values ('000014', '001', '000013', '2026-12-02', 'R')",
      "insert into OCCABECMAT (NUMEROOC, CODCOMPRADOR, CODFORNEC, DT_EMISSAO, AUTORIZADO) "
      "values ('000015', '001', '000013', '2026-12-03', 'S')",
      "insert into OCITENSMAT (NUMEROOC, CODEMPRESA, CODITEM, TIPOITEM, CODGRADE, DT_ENTREGA, QUANTIDADE, "
      "QUANTENTREGUE, PRECOUNIT, DESCONTO, ALIQIPI, ALIQICMS) values ('000015', '02', '000003', 'M', '0000', "
      "'2026-12-10', 2, 0, 4.5, 0, 0, 0)",
    };
    for (const char* s : linhas) executar(QString::fromUtf8(s));
    abre<TFEntMat>([] { return new TFEntMat(); });
    processa();
    novasMensagens();
  }
  TFEntMat* e() const { return static_cast<TFEntMat*>(janela.data()); }
  QLineEdit* ed(const char* n) const { return e()->edit(QString::fromLatin1(n)); }
  QTableWidget* grade(const char* n) const { return qobject_cast<QTableWidget*>(e()->campo(QString::fromLatin1(n))); }
  QWidget* grupo(const char* n) const { return e()->campo(QString::fromLatin1(n)); }
  static QStringList linhasDe(QTableWidget* g)
  {
    QStringList r;
    for (int i = 0; i < g->rowCount(); ++i) {
      QStringList c;
      for (int j = 0; j < g->columnCount(); ++j) c << (g->item(i, j) ? g->item(i, j)->text().trimmed() : QString());
      r << c.join(QLatin1Char('|'));
    }
    return r;
  }
  static QStringList titulos(QTableWidget* g)
  {
    QStringList r;
    for (int j = 0; j < g->columnCount(); ++j) r << g->horizontalHeaderItem(j)->text();
    return r;
  }
  void inclusao()
  {
    ASSERT_TRUE(teste::clica(e()->botao(QStringLiteral("BtInc"))));
    processa();
    ed("CodOper")->setText(QStringLiteral("001"));
    ed("NumeroNf")->setText(QStringLiteral("000000555"));
    ed("Serie")->setText(QStringLiteral("1"));
    ed("ModeloNF")->setText(QStringLiteral("55"));
    e()->campo(QStringLiteral("NumeroOc"))->setVisible(true);
    e()->campo(QStringLiteral("NumeroOc"))->setEnabled(true);
    e()->campo(QStringLiteral("BtPesqOc"))->setVisible(true);
    e()->campo(QStringLiteral("BtPesqOc"))->setEnabled(true);
  }
};

TEST_F(PesquisaOcJanela, PesquisaDasOrdensEscolhaECancelamento)
{
  inclusao();
  e()->botao(QStringLiteral("BtPesqOc"))->click();
  processa();
  ASSERT_TRUE(grupo("GBPesquisaOcMat")->isVisible());
  EXPECT_EQ(e()->botao(QStringLiteral("BtPesqOc"))->text(), QStringLiteral("Pesquisar OC's"));
  EXPECT_EQ(qobject_cast<QGroupBox*>(grupo("GBPesquisaOcMat"))->title(), QStringLiteral("Ordem de Compras"));
  EXPECT_EQ(e()->botao(QStringLiteral("BtOKOcMat"))->text(), QStringLiteral("ENTER - OK"));
  EXPECT_EQ(e()->botao(QStringLiteral("BtCancelOcMat"))->text(), QStringLiteral("ESC - CANCEL"));
  EXPECT_GE(grupo("GBPesquisaOcMat")->height(), 375);
  QTableWidget* g = grade("GridOcMat");
  EXPECT_EQ(titulos(g), (QStringList{QString::fromUtf8("Nº OC"), QString::fromUtf8("EMISSÃO"), "COMPRADOR", "NOME",
                                     "FORNECEDOR", "NOME", "PRAZO", QString::fromUtf8("DESCRIÇÃO"), "VALOR OC"}));
  // Closed and refused orders are left out; every branch and supplier is listed.
  EXPECT_EQ(linhasDe(g), (QStringList{"000012|01/12/2026|001|JOAO COMPRAS|000012|BETA INSUMOS|060|30/60|221,00",
                                      "000015|03/12/2026|001|JOAO COMPRAS|000013|GAMA METAIS|||9,00"}));
  EXPECT_EQ(foco(), g);
  EXPECT_FALSE(e()->botao(QStringLiteral("BtOk"))->isEnabled());
  EXPECT_FALSE(e()->botao(QStringLiteral("BtCancelar"))->isEnabled());

  // Esc gives the search up: the order field is cleared and focused.
  ed("NumeroOc")->setText(QStringLiteral("XX"));
  teclaEm(g, Qt::Key_Escape);
  processa();
  EXPECT_FALSE(grupo("GBPesquisaOcMat")->isVisible());
  EXPECT_TRUE(ed("NumeroOc")->text().isEmpty());
  EXPECT_EQ(foco(), ed("NumeroOc"));
  EXPECT_TRUE(e()->botao(QStringLiteral("BtOk"))->isEnabled());

  // The order of branch 02 alone: the checks of a typed order refuse it.
  e()->botao(QStringLiteral("BtPesqOc"))->click();
  processa();
  g->setCurrentCell(1, 0);
  teclaEm(g, Qt::Key_Return);
  processa();
  EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8("Esta ordem de compras não tem material para esta empresa.")});
  EXPECT_FALSE(grupo("GBPesquisaOcMat")->isVisible());
  EXPECT_TRUE(ed("NumeroOc")->text().isEmpty());
  EXPECT_TRUE(ed("CodFornec")->text().isEmpty());

  // A double click on the first order: the header is filled from it.
  ASSERT_TRUE(teste::clica(e()->botao(QStringLiteral("BtPesqOc"))));
  processa();
  ASSERT_TRUE(teste::duploClique(g, 0));
  processa();
  EXPECT_EQ(novasMensagens(), QStringList{});
  EXPECT_FALSE(grupo("GBPesquisaOcMat")->isVisible());
  EXPECT_EQ(ed("NumeroOc")->text(), QStringLiteral("000012"));
  EXPECT_EQ(ed("CodFornec")->text(), QStringLiteral("000012"));
  EXPECT_EQ(ed("CodPrazo")->text(), QStringLiteral("060"));
  EXPECT_GT(e()->numero(QStringLiteral("TotalNf"))->Value(), 0);
  EXPECT_TRUE(e()->botao(QStringLiteral("BtOk"))->isEnabled());
  EXPECT_FALSE(e()->estado().ImportacaoOcAbandonada);
}

TEST_F(PesquisaOcJanela, OrdemObrigatoriaEmBrancoAbreAPesquisa)
{
  executar("update PARAMAT set OBRIGATORIOOCENTMAT = 'S'");
  inclusao();
  // The order left empty with Enter.
  saiCom(ed("NumeroOc"), QString());
  processa();
  EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8("Ordem de compras não pode ficar em branco!")});
  EXPECT_TRUE(grupo("GBPesquisaOcMat")->isVisible());
  EXPECT_EQ(grade("GridOcMat")->rowCount(), 2);
  EXPECT_EQ(foco(), grade("GridOcMat"));
  ASSERT_TRUE(teste::clica(e()->botao(QStringLiteral("BtCancelOcMat"))));
  processa();
  EXPECT_FALSE(grupo("GBPesquisaOcMat")->isVisible());
  EXPECT_TRUE(ed("NumeroOc")->text().isEmpty());
  EXPECT_EQ(foco(), ed("NumeroOc"));
  EXPECT_TRUE(e()->botao(QStringLiteral("BtOk"))->isEnabled());
  EXPECT_TRUE(e()->botao(QStringLiteral("BtCancelar"))->isEnabled());
}

TEST_F(PesquisaOcJanela, ItensDaOrdemNaInclusaoDeItem)
{
  executar("update OCITENSMAT set QUANTENTREGUE = 4 where NUMEROOC = '000012' and CODITEM = '000001'");
  executar("insert into NFENTRCMAT (CODEMPRESA, CODFORNEC, NUMERONF, DT_EMISSAO, DT_ENTRADA, NUMORD, SERIE, MODELO, "
           "TOTALNF, CODOPER, NUMEROOC) values ('01', '000012', '000000555', '2026-12-05', '2026-12-05', "
           "'000000000901', '1', '55', 100, '001', '000012')");
  // The entry consulted by its key; its items tab, without items, starts the first.
  ASSERT_TRUE(teste::clica(e()->botao(QStringLiteral("BtCons"))));
  processa();
  QTest::keyClicks(ed("NumeroNf"), QStringLiteral("000000555"));
  ed("CodFornec")->setFocus();
  processa();
  QTest::keyClicks(ed("CodFornec"), QStringLiteral("000012"));
  tecla(Qt::Key_Return);
  processa();
  ASSERT_EQ(ed("NumeroOc")->text(), QStringLiteral("000012"));
  e()->campo(QStringLiteral("NumeroOc"))->show();
  e()->PageEntMat()->setCurrentWidget(e()->FichaItens());
  processa();
  ASSERT_EQ(e()->estado().OpcaoItens, QStringLiteral("I"));
  ASSERT_TRUE(e()->botao(QStringLiteral("BtPesqOcItensMat"))->isVisible());
  novasMensagens(); // the entry shown has no item yet

  // F11: the branch's rows of the order, the item buttons hidden.
  teclaEm(ed("CodMat"), Qt::Key_F11);
  processa();
  ASSERT_TRUE(grupo("GBPesquisaOCItensMat")->isVisible());
  EXPECT_EQ(e()->botao(QStringLiteral("BtPesqOcItensMat"))->text(), QStringLiteral("F11"));
  EXPECT_GE(grupo("GBPesquisaOCItensMat")->height(), 285);
  EXPECT_FALSE(e()->campo(QStringLiteral("Panel2"))->isVisible());
  EXPECT_EQ(qobject_cast<QLabel*>(e()->campo(QStringLiteral("LbOcItensMat")))->text(),
            QString::fromUtf8("Itens - Ordem de Compra Nº 000012"));
  QTableWidget* g = grade("GridOcItensMat");
  EXPECT_EQ(linhasDe(g), (QStringList{"000001|PARAFUSO|10,00|10,00|4,00|100,00", "000002|PORCA|5,00|20,00|0,00|100,00"}));
  EXPECT_EQ(foco(), g);

  // Esc: the item edits are cleared and the buttons come back.
  ed("CodMat")->setText(QStringLiteral("999"));
  teclaEm(g, Qt::Key_Escape);
  processa();
  EXPECT_FALSE(grupo("GBPesquisaOCItensMat")->isVisible());
  EXPECT_TRUE(e()->campo(QStringLiteral("Panel2"))->isVisible());
  EXPECT_TRUE(ed("CodMat")->text().isEmpty());
  EXPECT_EQ(foco(), ed("CodMat"));

  // Enter on the partly delivered row: the material and what is still to be delivered.
  teclaEm(ed("CodMat"), Qt::Key_F11);
  processa();
  g->setCurrentCell(0, 0);
  teclaEm(g, Qt::Key_Return);
  processa();
  EXPECT_FALSE(grupo("GBPesquisaOCItensMat")->isVisible());
  EXPECT_TRUE(e()->campo(QStringLiteral("Panel2"))->isVisible());
  EXPECT_EQ(ed("CodMat")->text(), QStringLiteral("000001"));
  EXPECT_EQ(ed("MostraMaterial")->text(), QStringLiteral("PARAFUSO"));
  EXPECT_DOUBLE_EQ(e()->numero(QStringLiteral("Quantidade"))->Value(), 6);
  EXPECT_DOUBLE_EQ(e()->numero(QStringLiteral("PrecoNf"))->Value(), 10);
  EXPECT_EQ(foco(), e()->campo(QStringLiteral("Quantidade")));
  EXPECT_EQ(novasMensagens(), QStringList{});
}

} // namespace
