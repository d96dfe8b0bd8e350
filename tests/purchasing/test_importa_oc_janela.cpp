// "Nº OC" of the entry window driven offscreen: Enter on the order fills the
// header and, with the complete import configured, the item choice opens
// (nothing chosen warns and stays, one code toggled off is left out); the
// entry is then saved with its items and left open for alteration. A choice
// cancelled clears the header and saves nothing.
#include "UJanelaEntradaTeste.h"
#include "ULinhasLegiveis.h"
#include "UOrdemCompraTeste.h"
#include "core/controles/UExecutorModal.h"
#include "core/controles/UNumEdit.h"
#include "core/controles/UServicosJanelas.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "purchasing/entry/UFDlgSelecaoItensOCImp.h"
#include "purchasing/entry/UFEntMat.h"
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

class ImportaOcJanela : public TesteJanelaEntrada {
protected:
  void SetUp() override
  {
    TesteJanelaEntrada::SetUp();
    DataMovAtual = QStringLiteral("05/12/2026");
    for (const QString& s : linhasOrdemCompraTeste()) executar(s);
    abreEntrada();
    e()->estado().Opcao = QStringLiteral("I");
    e()->PExecutaOpcao();
    ed("CodOper")->setText(QStringLiteral("001"));
    ed("NumeroNf")->setText(QStringLiteral("000000555"));
    ed("Serie")->setText(QStringLiteral("1"));
    ed("ModeloNF")->setText(QStringLiteral("55"));
    ed("CCFOP")->setText(QStringLiteral("1102"));
    e()->campo(QStringLiteral("NumeroOc"))->setVisible(true);
    e()->campo(QStringLiteral("NumeroOc"))->setEnabled(true);
  }
  QLineEdit* ed(const char* n) const { return e()->edit(QString::fromLatin1(n)); }
  void TearDown() override
  {
    TExecutorModal::setExecutor({});
    TesteCadastro::TearDown();
  }
  QStringList linhas(const char* sql) { return teste::linhasLegiveis(conexao(), QString::fromLatin1(sql)); }
};

TEST_F(ImportaOcJanela, EscolhaEImportacao)
{
  QStringList linhasDialogo;
  TExecutorModal::setExecutor([&](QDialog* d) {
    auto* dlg = qobject_cast<TFDlgSelecaoItensOCImp*>(d);
    if (!dlg) return int(QDialog::Rejected);
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Selecione os itens a serem importados"));
    auto* grade = dlg->findChild<QTableWidget*>(QStringLiteral("GridItens"));
    for (int i = 0; i < grade->rowCount(); ++i) linhasDialogo << grade->item(i, 0)->text() + '|' + grade->item(i, 1)->text();
    // Nothing chosen: the warning, and the dialog stays.
    dlg->findChild<QPushButton*>(QStringLiteral("btDesmarcaTodos"))->click();
    dlg->findChild<QPushButton*>(QStringLiteral("btOk"))->click();
    EXPECT_FALSE(dlg->result() == QDialog::Accepted);
    dlg->findChild<QPushButton*>(QStringLiteral("btMarcaTodos"))->click();
    dlg->PAlternaLinha(1); // 000002 left out
    dlg->findChild<QPushButton*>(QStringLiteral("btOk"))->click();
    return dlg->result();
  });
  ed("NumeroOc")->setText(QStringLiteral("12"));
  EXPECT_TRUE(e()->NumeroOcExit2());
  EXPECT_EQ(linhasDialogo, (QStringList{"000001|PARAFUSO", "000002|PORCA", "000003|ARRUELA"}));
  EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8("Você deve selecionar ao menos um ítem.")});
  EXPECT_EQ(ed("NumeroOc")->text(), QStringLiteral("000012"));
  EXPECT_EQ(e()->estado().Opcao, QStringLiteral("A"));
  EXPECT_TRUE(e()->estado().ImportouOcCompleta);
  // 000001 alone: 90 of 190, the IPI of 90 added.
  EXPECT_EQ(linhas("SELECT NUMERONF, CODFORNEC, NUMEROOC, TOTALNF, TOTALIPI FROM NFENTRCMAT"),
            QStringList{"000000555|000012|000012|99.00|9.00"});
  EXPECT_EQ(linhas("SELECT CODMAT, QUANTIDADE FROM NFENTRIMAT"), QStringList{"000001|10.00"});
}

TEST_F(ImportaOcJanela, EscolhaCanceladaLimpaENadaGrava)
{
  TExecutorModal::setExecutor([](QDialog*) { return int(QDialog::Rejected); });
  ed("NumeroOc")->setText(QStringLiteral("12"));
  e()->NumeroOcExit2();
  EXPECT_TRUE(e()->estado().ImportacaoOcAbandonada);
  EXPECT_EQ(ed("NumeroOc")->text(), QString());
  EXPECT_EQ(ed("CodFornec")->text(), QString());
  EXPECT_EQ(linhas("SELECT COUNT(*) FROM NFENTRCMAT"), QStringList{"0"});
  // The blank-number warning is not given while the choice stays cancelled.
  EXPECT_EQ(novasMensagens(), QStringList{});
}

} // namespace
