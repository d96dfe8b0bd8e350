// The storage locations of a product: the full address climbed from the
// location tree (parents created after their children too), the shortened
// address of the list, the count in the status bar, inactive locations in
// red and the detail window of a double click.
#include "UProdutosTeste.h"
#include "URoteiroMensagens.h"
#include "UVerificaLayout.h"
#include "commerce/pesquisa/UFrmLocalProduto.h"
#include "commerce/pesquisa/ULocalizacaoestoquefilialDao.h"
#include "core/bd/UConexao.h"
#include "core/controles/UExecutorModal.h"
#include <QCoreApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

class LocalizacoesProduto : public TesteProdutos {
protected:
  void SetUp() override
  {
    TesteProdutos::SetUp();
    roteiro = TRoteiroMensagens::instalar();
    // Parents newer than their children: ids grow towards the root.
    local(30, "NULL", "DEPOSITO", 1);
    local(20, "30", "CORREDOR 2", 1);
    local(10, "20", "PRATELEIRA 7", 1);
    local(40, "NULL", "GALPAO VELHO", 0);
    local(50, "NULL", QString(49, 'A'), 1);
    local(60, "NULL", QString(50, 'B'), 1);
    produto("000001", "DESCRICAO", "'PARAFUSO'");
    produto("000002", "DESCRICAO", "'PORCA'");
  }
  void TearDown() override
  {
    TExecutorModal::PRestaura();
    TesteProdutos::TearDown();
  }
  void local(int id, const QString& pai, const QString& descricao, int ativo)
  {
    executar(QStringLiteral("insert into LOCALIZACAOESTOQUEFILIAL (CODEMPRESA, CODLOCALIZACAO, ID_LOCALIZACAO, "
                            "ID_LOCALIZACAO_PAI, DESCRICAOENDERECO, ATIVO) values ('01', '%1', %1, %2, '%3', %4)")
               .arg(id)
               .arg(pai, descricao)
               .arg(ativo));
  }
  void relaciona(const QString& prod, int id, const QString& lote)
  {
    executar(QStringLiteral("insert into RELACAOLOCALIZACAOPRODUTO (CODEMPRESA, ID_LOCALIZACAO, CODPROD, CODGRADE, "
                            "CODLOTE, USUARIO, LOCALIZACAO) values ('01', %1, '%2', '0000', '%3', 'ADMIN', 'X')")
               .arg(id)
               .arg(prod, lote));
  }
  std::shared_ptr<TRoteiroMensagens> roteiro;
};

} // namespace

TEST_F(LocalizacoesProduto, EnderecoCompletoDaRaizAteOLocal)
{
  TLocalizacaoestoquefilialDao dao(conexao());
  EXPECT_EQ(dao.FBuscaEndereco("10"), "DEPOSITO > CORREDOR 2 > PRATELEIRA 7");
  EXPECT_EQ(dao.FBuscaEndereco("20"), "DEPOSITO > CORREDOR 2");
  EXPECT_EQ(dao.FBuscaEndereco("30"), "DEPOSITO");
  EXPECT_EQ(dao.FBuscaEndereco("99"), "");
  EXPECT_EQ(TFrmLocalProduto::FEnderecoCompleto("10"), "DEPOSITO > CORREDOR 2 > PRATELEIRA 7");
  // A loop in the tree ends instead of failing.
  executar("update LOCALIZACAOESTOQUEFILIAL set ID_LOCALIZACAO_PAI = 10 where ID_LOCALIZACAO = 30");
  EXPECT_FALSE(dao.FBuscaEndereco("10").isEmpty());

  EXPECT_EQ(localizacoesprod::FEnderecoResumido(QString(49, 'A')), QString(49, 'A'));
  EXPECT_EQ(localizacoesprod::FEnderecoResumido(QString(50, 'B')), QString(47, 'B') + "...");
  EXPECT_EQ(localizacoesprod::FTextoQuantidade(1), "Produto em 1 localização");
  EXPECT_EQ(localizacoesprod::FTextoQuantidade(3), "Produto em 3 localizações");
}

TEST_F(LocalizacoesProduto, JanelaListaCadaRelacaoComSeuEndereco)
{
  relaciona("000001", 10, "L1");
  relaciona("000001", 10, "L2");  // two lots of the product in one location
  relaciona("000001", 40, "");
  relaciona("000001", 50, "");
  relaciona("000001", 60, "");
  relaciona("000002", 30, "");
  TFrmLocalProduto j;
  j.PCarrega(" 01 ", "000001 ");
  auto* grade = j.findChild<QTableWidget*>("GridLocalizacoes");
  ASSERT_EQ(grade->rowCount(), 5);
  EXPECT_EQ(j.findChild<QStatusBar*>("StatusBar1")->currentMessage(), "Produto em 5 localizações");
  EXPECT_EQ(j.findChild<QLabel*>("LblProduto")->text(), "Produto: 000001 -  PARAFUSO");
  QStringList enderecos;
  for (int r = 0; r < grade->rowCount(); ++r) enderecos << grade->item(r, 3)->text();
  EXPECT_TRUE(enderecos.contains("DEPOSITO > CORREDOR 2 > PRATELEIRA 7"));
  EXPECT_TRUE(enderecos.contains(QString(49, 'A')));
  EXPECT_TRUE(enderecos.contains(QString(47, 'B') + "..."));
  for (int r = 0; r < grade->rowCount(); ++r) {
    const bool inativa = grade->item(r, 3)->text() == "GALPAO VELHO";
    EXPECT_EQ(grade->item(r, 0)->foreground().color() == QColor(0xE9, 0x3F, 0x36), inativa) << r;
    EXPECT_EQ(grade->item(r, 5)->text(), "GRADE PADRÃO");
  }
  EXPECT_TRUE(grade->isColumnHidden(6)) << "lot control off";

  // The double click shows the whole address.
  QString mostrado;
  TExecutorModal::setExecutor([&](QDialog* d) {
    mostrado = d->findChild<QPlainTextEdit*>("Memo")->toPlainText();
    return int(QDialog::Rejected);
  });
  for (int r = 0; r < grade->rowCount(); ++r)
    if (grade->item(r, 3)->text().startsWith("BBB")) grade->setCurrentCell(r, 0);
  j.PDuploClique();
  EXPECT_EQ(mostrado, "Localização: " + QString(50, 'B'));

  TFrmLocalProduto um;
  um.PCarrega("01", "000002");
  EXPECT_EQ(um.findChild<QStatusBar*>("StatusBar1")->currentMessage(), "Produto em 1 localização");
  TFrmLocalProduto nenhum;
  nenhum.PCarrega("01", "000009");
  EXPECT_EQ(nenhum.findChild<QLabel*>("LblProduto")->text(), "Não existe localização(ões) para o produto selecionado");
}

// The window with its list filled, as the product search shows it: nothing
// cut at the platform's font and the whole window on a 1366x768 screen.
TEST_F(LocalizacoesProduto, CabeNaTelaPequena)
{
  relaciona("000001", 10, "L1");
  relaciona("000001", 60, "");
  TFrmLocalProduto j;
  j.PCarrega("01", "000001");
  j.show();
  QCoreApplication::processEvents();
  const QStringList problemas = teste::problemasDeLayout(&j);
  EXPECT_TRUE(problemas.isEmpty()) << problemas.join(QLatin1Char('\n')).toStdString();
  EXPECT_LE(j.frameGeometry().width(), 1366);
  EXPECT_LE(j.frameGeometry().height(), 768 - 40);
}
