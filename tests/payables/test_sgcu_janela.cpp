// The general cost-centre balance window: the option rules, the refusals, a
// printed run that resets the filters, and Esc while the analytic layout
// prints, which ends the page with the interruption line.
#include "UApoioPagar.h"
#include "core/controles/UExecutorModal.h"
#include "payables/cashflow/UFRlGCusto.h"
#include "payables/cashflow/UImpressaoSaldoGeralCustos.h"
#include "reporting/textprint/UPrintFast.h"
#include "reporting/textprint/UVariaveisImpressao.h"
#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

class SgcuJanela : public TesteCadastro {
protected:
  void SetUp() override
  {
    TesteCadastro::SetUp();
    m_opcaoAntes = OpcaoImpressao;
    for (const char* sql : {
           "DELETE FROM PCONTAS",
           "INSERT INTO PCONTAS (CONTACX, DESCRICAO, DC) VALUES ('0201001', 'ALUGUEL', 'D')",
           "INSERT INTO CENTROCUSTO (CENTROCUSTO, DESCRICAO) VALUES ('0000001', 'ADMINISTRACAO')",
           "INSERT INTO CENTROCUSTO (CENTROCUSTO, DESCRICAO) VALUES ('0000012', 'VENDAS')",
           "INSERT INTO MOVIMEN (NUMORD, CODEMPRESA, CODEMPRESADESPESA, CONTACX, DT_MOVIMENTO, HISTORICO, VALORMOV,"
           " NUMDOCORIG, LANCAVULSO, DC, CENTROCUSTO) VALUES ('C1', '01', '01', '0201001', '2024-03-10', 'LUZ', 70, 'CX1',"
           " 'S', 'D', '0000012')",
           "INSERT INTO MOVIMEN (NUMORD, CODEMPRESA, CODEMPRESADESPESA, CONTACX, DT_MOVIMENTO, HISTORICO, VALORMOV,"
           " NUMDOCORIG, LANCAVULSO, DC, CENTROCUSTO) VALUES ('C2', '01', '01', '0201001', '2024-03-11', 'AGUA', 30, 'CX2',"
           " 'S', 'D', '0000012')",
         })
      executar(QString::fromUtf8(sql));
    TExecutorModal::setExecutor([](QDialog* d) {
      if (QLatin1String(d->metaObject()->className()) == QLatin1String("TTelaImp")) OpcaoImpressao = "I";
      return int(QDialog::Accepted);
    });
  }
  void TearDown() override
  {
    TExecutorModal::setExecutor({});
    OpcaoImpressao = m_opcaoAntes;
    if (janela) janela->close();
    TesteCadastro::TearDown();
  }
  TFRlGCusto* w()
  {
    if (!janela) {
      abre<TFRlGCusto>([] { return new TFRlGCusto(); });
      w()->motor()->ForcarGuardarConteudo = true;
      w()->motor()->GerarRelatorioMemoria = true;
    }
    return static_cast<TFRlGCusto*>(janela.data());
  }
  QStringList pagina() const
  {
    QStringList r;
    for (QString l : static_cast<TFRlGCusto*>(janela.data())->motor()->ConteudoGuardado()) {
      while (l.endsWith(' ')) l.chop(1);
      r << l;
    }
    while (!r.isEmpty() && r.last().isEmpty()) r.removeLast();
    return r;
  }

private:
  QString m_opcaoAntes;
};

TEST_F(SgcuJanela, OptionRulesAndRefusals)
{
  w()->RGTipoRel->button(1)->click();
  EXPECT_FALSE(w()->TCentroCusto->isEnabled());
  EXPECT_FALSE(w()->CbDetalhar->isEnabled());
  ASSERT_TRUE(w()->CbDetalharCaixa->isEnabled());
  w()->CbDetalharCaixa->click();
  EXPECT_EQ(w()->PagEmi->checkedId(), 1);
  EXPECT_FALSE(w()->PagEmi->button(0)->isEnabled());
  EXPECT_TRUE(w()->cbListaContaSemMov->isEnabled());
  w()->RGTipoRel->button(0)->click();
  EXPECT_FALSE(w()->CbDetalharCaixa->isChecked());
  EXPECT_FALSE(w()->cbListaContaSemMov->isEnabled());
  EXPECT_TRUE(w()->PagEmi->button(0)->isEnabled());

  novasMensagens();
  w()->CodCentroCusto->setText("12");
  EXPECT_TRUE(w()->FValidaCentroCusto());
  EXPECT_EQ(w()->CodCentroCusto->text(), "0000012");
  w()->CodCentroCusto->setText("5");
  EXPECT_FALSE(w()->FValidaCentroCusto());
  EXPECT_EQ(novasMensagens(), QStringList{"Centro de custo não cadastrado."});
  w()->CodEmpresa1->setText("9");
  EXPECT_FALSE(w()->FValidaFilialInicial());
  EXPECT_EQ(novasMensagens(), QStringList{"Filial não cadastrada."});
}

TEST_F(SgcuJanela, DetailedRunPrintsAndResetsTheFilters)
{
  w()->CbDetalhar->click();
  w()->DataIni->setText("01/03/2024");
  w()->DataFim->setText("31/03/2024");
  novasMensagens();
  w()->BtImprimir->click();
  processa();
  EXPECT_EQ(novasMensagens(), QStringList{});
  EXPECT_TRUE(pagina().join('\n').contains("Total Geral...:")) << pagina().join('\n').toStdString();
  EXPECT_TRUE(w()->DataIni->text().isEmpty());
  EXPECT_EQ(w()->PagEmi->checkedId(), 1);
  EXPECT_FALSE(w()->CbDetalhar->isChecked());
  EXPECT_TRUE(w()->BtImprimir->isEnabled());
}

TEST_F(SgcuJanela, EscWhileTheAnalyticLayoutPrintsInterruptsIt)
{
  w()->RGTipoRel->button(1)->click();
  w()->PagEmi->button(0)->click();
  w()->DataIni->setText("01/03/2024");
  w()->DataFim->setText("31/03/2024");
  int linhas = 0;
  w()->AoImprimirLinha = [this, &linhas] {
    if (++linhas == 1) tecla(Qt::Key_Escape);
  };
  w()->BtImprimir->click();
  processa();
  const QStringList p = pagina();
  ASSERT_FALSE(p.isEmpty());
  EXPECT_EQ(p.last(), TImpressaoSaldoGeralCustos::MensagemInterrompido) << p.join('\n').toStdString();
  EXPECT_EQ(p.filter("CX2").size(), 0) << p.join('\n').toStdString();
  EXPECT_TRUE(w()->BtImprimir->isEnabled());
  EXPECT_TRUE(w()->DataIni->text().isEmpty());
  EXPECT_TRUE(w()->isVisible());
}
