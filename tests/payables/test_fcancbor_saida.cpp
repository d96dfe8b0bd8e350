// "Cancelamento Borderô": the number is checked however the user leaves it
// (Tab, a click elsewhere), except towards "&Sair"; a click on "&Localizar"
// that leaves a refused number shows its warning once.
#include "UApoioCadastros.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "payables/bordero/UFCancBor.h"
#include <QTest>
#include <QTableWidget>

class CancBorSaidaDoNumero : public TesteCadastro {
protected:
  void SetUp() override
  {
    TesteCadastro::SetUp();
    EmpresaAtual = "01";
    abre<TFCancBor>([] { return new TFCancBor(); });
  }
};

TEST_F(CancBorSaidaDoNumero, TabChecaONumero)
{
  struct {
    const char* digitado;
    const char* mensagem;  // none when accepted
    const char* fica;
    bool focoNoNumero;
  } casos[] = {
    {"", "Número do borderô não pode ficar em branco!", "", true},
    {"BO", "Valor inválido!", "", true},
    {"12345678901", "Valor Inválido!\r\nO borderô tem que ter no máximo 10 números", "", true},
    {"7", nullptr, "BO0000000007", false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.digitado);
    novasMensagens();
    saiCom(ed("NumBord"), QString::fromUtf8(c.digitado), Qt::Key_Tab);
    EXPECT_EQ(c.mensagem ? QStringList{QString::fromUtf8(c.mensagem)} : QStringList{}, novasMensagens());
    EXPECT_EQ(QString::fromUtf8(c.fica), ed("NumBord")->text());
    EXPECT_EQ(c.focoNoNumero, foco() == ed("NumBord"));
  }
}

TEST_F(CancBorSaidaDoNumero, CliquesForaDoNumero)
{
  // Towards "&Sair" nothing is checked.
  ed("NumBord")->setFocus();
  processa();
  novasMensagens();
  QTest::mousePress(bt("BtSair"), Qt::LeftButton);
  processa();
  EXPECT_EQ(QStringList{}, novasMensagens());
  QTest::mouseRelease(bt("BtSair"), Qt::LeftButton, {}, QPoint(-5, -5));  // released outside: no click
  processa();
  ASSERT_TRUE(janela && janela->isVisible());

  // A click on "&Localizar" with the number blank: one warning, the focus back on the number.
  ed("NumBord")->setFocus();
  processa();
  novasMensagens();
  QTest::mouseClick(bt("BtLocaliza"), Qt::LeftButton);
  processa();
  EXPECT_EQ(QStringList{"Número do borderô não pode ficar em branco!"}, novasMensagens());
  EXPECT_EQ(foco(), ed("NumBord"));
  EXPECT_TRUE(ed("NumBord")->isEnabled());

  // The same with the press and the release apart, as a person clicks: the
  // number is refused on the press and the click adds no second warning.
  QTest::mousePress(bt("BtLocaliza"), Qt::LeftButton);
  processa();
  QTest::mouseRelease(bt("BtLocaliza"), Qt::LeftButton);
  processa();
  EXPECT_EQ(QStringList{"Número do borderô não pode ficar em branco!"}, novasMensagens());
  EXPECT_EQ(foco(), ed("NumBord"));

  // Typed again and clicked: the search runs and says the borderô does not exist.
  QTest::keyClicks(ed("NumBord"), "3");
  QTest::mouseClick(bt("BtLocaliza"), Qt::LeftButton);
  processa();
  EXPECT_EQ(QStringList{"Borderô \"BO0000000003\" não Existe!"}, novasMensagens());
}
