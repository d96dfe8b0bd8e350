// The account pickers embedded by other windows: a typed code moves the list,
// a choice in the list fills the code, and an account absent from the list is
// refused on Enter and when the host saves, on a real database.
#include "UApoioCadastros.h"
#include "core/controles/UComboLookup.h"
#include "core/controles/UFrmBasico.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "registers/pesquisaconta/UFrameContaContabil.h"
#include "registers/pesquisaconta/UFrameContasContabeis.h"
#include <QAbstractItemView>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

const QString kPqNaoEncontrada = QStringLiteral("Conta contábil não encontrada.");

class PqFramesConta : public TesteCadastro {
protected:
  void SetUp() override
  {
    TesteCadastro::SetUp();
    EmpresaAtual = QStringLiteral("01");
    for (const char* sql :
         {"INSERT INTO CONTACT (CONTAREDU, CONTAANAL, CODEMPRESA, DESCRICAO, ANALSINT, GRAU) "
          "VALUES (2, '1.1.##.###.', '01', 'CAIXA E BANCOS', 'S', 2)",
          "INSERT INTO CONTACT (CONTAREDU, CONTAANAL, CODEMPRESA, DESCRICAO, ANALSINT, GRAU) "
          "VALUES (12, '1.1.01.001.', '01', 'CAIXA GERAL', 'A', 4)",
          "INSERT INTO CONTACT (CONTAREDU, CONTAANAL, CODEMPRESA, DESCRICAO, ANALSINT, GRAU) "
          "VALUES (31, '3.1.01.001.', '01', 'RECEITA DE VENDAS', 'A', 4)",
          "INSERT INTO CONTACT (CONTAREDU, CONTAANAL, CODEMPRESA, DESCRICAO, ANALSINT, GRAU) "
          "VALUES (41, '4.1.01.001.', '02', 'ALUGUEL FILIAL DOIS', 'A', 4)"})
      executar(QString::fromLatin1(sql));
  }

  // A host window: the frame followed by another edit. A keyboard window
  // (Enter handled by the window) or a plain one (Enter left to the edit).
  template <typename F> F* hospeda(bool janelaTeclado)
  {
    QWidget* host = janelaTeclado ? new TFrmBasico : new QWidget;
    auto* frame = new F(host);
    auto* depois = new QLineEdit(host);
    depois->setObjectName(QStringLiteral("EdDepois"));
    auto* layout = new QVBoxLayout(host);
    layout->addWidget(frame);
    layout->addWidget(depois);
    mostra(host);
    janela = host;
    return frame;
  }
  static QStringList textos(const TComboLookup* c)
  {
    QStringList r;
    for (int i = 0; i < c->count(); ++i) r << c->itemText(i);
    return r;
  }
};

TEST_F(PqFramesConta, CodigoDigitadoEEscolhaNaLista)
{
  TFrameContaContabil* f = hospeda<TFrameContaContabil>(false);
  EXPECT_EQ(f->GbContaContabil->title(), "Conta Contábil");
  EXPECT_EQ(f->LbContaContabil->text(), "Conta Contábil");
  EXPECT_FALSE(f->BtOk->isVisible());
  EXPECT_FALSE(f->RgTipo->isVisible());
  f->PAbreLista();
  // Every account of every branch, by description.
  EXPECT_EQ(textos(f->CbContaContabil), (QStringList{"ALUGUEL FILIAL DOIS - 4.1.01.001.", "CAIXA E BANCOS - 1.1.##.###.",
                                                     "CAIXA GERAL - 1.1.01.001.", "RECEITA DE VENDAS - 3.1.01.001."}));

  f->EdContaContabil->setFocus();
  digita(QStringLiteral("3.1.01.001."));
  EXPECT_EQ(f->CbContaContabil->KeyValue().toString(), "3.1.01.001.");
  tecla(Qt::Key_Backspace);
  EXPECT_TRUE(f->CbContaContabil->KeyValue().isNull()) << "no account of that code";
  f->EdContaContabil->setText(QStringLiteral(" 1.1.01.001. "));
  EXPECT_EQ(f->CbContaContabil->KeyValue().toString(), "1.1.01.001.") << "the code trimmed";

  // Choosing in the list with the keyboard writes the code into the edit.
  f->CbContaContabil->setFocus();
  tecla(Qt::Key_Down);
  ASSERT_TRUE(f->CbContaContabil->ListVisible());
  QAbstractItemView* v = f->CbContaContabil->view();
  QTest::keyClick(v, Qt::Key_Down);
  QTest::keyClick(v, Qt::Key_Return);
  processa();
  EXPECT_EQ(f->EdContaContabil->text(), "3.1.01.001.");

  // A click on the group takes the account showing in the list.
  f->CbContaContabil->setCurrentIndex(0);
  QTest::mouseClick(f->GbContaContabil, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
  EXPECT_EQ(f->EdContaContabil->text(), "4.1.01.001.");

  f->EdContaContabil->clear();
  f->EdContaContabil->setFocus();
  digita(QStringLiteral("x"));
  EXPECT_EQ(f->EdContaContabil->text(), "X") << "upper case";
  EXPECT_TRUE(mensagens->caixas().isEmpty());
}

// Leaving the edit with Enter checks the code, whether the host window handles
// Enter itself or leaves it to the edit; the host's own check before saving too.
TEST_F(PqFramesConta, ContaForaDaListaRecusada)
{
  for (bool janelaTeclado : {false, true}) {
    SCOPED_TRACE(janelaTeclado ? "keyboard window" : "plain window");
    TFrameContaContabil* f = hospeda<TFrameContaContabil>(janelaTeclado);
    // The host lists only the analytic accounts of the logged branch.
    f->Query().setSQL(QStringLiteral("Select Contaanal, Codempresa, Descricao From Contact "
                                     "Where CodEmpresa = :PEmpresa And AnalSint = 'A' Order By 3"));
    f->Query().ParamByName(QStringLiteral("PEmpresa")).setAsString(EmpresaAtual);
    f->PAbreLista();
    EXPECT_EQ(f->CbContaContabil->count(), 2);
    QLineEdit* depois = janela->findChild<QLineEdit*>(QStringLiteral("EdDepois"));
    struct Caso {
      const char* codigo;
      bool aceita;
    } casos[] = {{"1.1.01.001.", true}, {"", true}, {"1.1.##.###.", false}, {"4.1.01.001.", false}, {"9.9", false}};
    for (const Caso& c : casos) {
      SCOPED_TRACE(c.codigo);
      novasMensagens();
      f->EdContaContabil->setFocus();
      f->EdContaContabil->setText(QString::fromLatin1(c.codigo));
      tecla(Qt::Key_Return);
      processa();
      if (c.aceita) {
        EXPECT_TRUE(novasMensagens().isEmpty());
        EXPECT_NE(foco(), f->EdContaContabil);
        EXPECT_EQ(f->EdContaContabil->text(), QString::fromLatin1(c.codigo));
      } else {
        EXPECT_EQ(novasMensagens(), QStringList{kPqNaoEncontrada});
        EXPECT_EQ(mensagens->caixas().last().tipo, TTipoMensagem::Alerta);
        EXPECT_EQ(f->EdContaContabil->text(), "");
        EXPECT_EQ(foco(), f->EdContaContabil);
      }
      // The host's check before saving.
      depois->setFocus();
      f->EdContaContabil->setText(QString::fromLatin1(c.codigo));
      EXPECT_EQ(f->FValidaConta(), c.aceita);
      if (!c.aceita) {
        EXPECT_EQ(novasMensagens(), QStringList{kPqNaoEncontrada});
        EXPECT_EQ(foco(), f->EdContaContabil);
      }
    }
    // Leaving the edit otherwise (Tab, a click) checks nothing.
    f->EdContaContabil->setFocus();
    f->EdContaContabil->setText(QStringLiteral("9.9"));
    depois->setFocus();
    EXPECT_TRUE(novasMensagens().isEmpty());
    delete janela.data();
  }
}

TEST_F(PqFramesConta, DuasContasCadaUmaComSuaLista)
{
  TFrameContasContabeis* f = hospeda<TFrameContasContabeis>(true);
  EXPECT_EQ(f->GbContas->title(), "Contas contábeis padrões");
  EXPECT_EQ(f->LbContaReceita->text(), "Conta de receita");
  EXPECT_EQ(f->LbContaDespesa->text(), "Conta de despesa");
  EXPECT_FALSE(f->LbAviso->isVisible());
  EXPECT_EQ(f->CkDispensaEcd->text(), "Filial com dispensa de entrega da ECD conforme IN RFB nº 1.774/2017");
  f->PAbreLista();
  EXPECT_EQ(f->CbContaReceita->count(), 4);
  EXPECT_EQ(f->CbContaDespesa->count(), 4);

  // Entering a list with its edit empty drops it down; leaving it writes the choice.
  f->CbContaDespesa->setFocus();
  processa();
  EXPECT_TRUE(f->CbContaDespesa->ListVisible());
  f->CbContaDespesa->hidePopup();
  processa();
  EXPECT_FALSE(f->CbContaDespesa->ListVisible()) << "back from its drop-down the list stays closed";
  f->CbContaDespesa->setCurrentIndex(2);
  janela->findChild<QLineEdit*>(QStringLiteral("EdDepois"))->setFocus();
  EXPECT_EQ(f->EdContaDespesa->text(), "1.1.01.001.");
  EXPECT_TRUE(f->EdContaReceita->text().isEmpty()) << "each list fills its own edit";

  f->EdContaReceita->setText(QStringLiteral("3.1.01.001."));
  f->CbContaReceita->setFocus();
  processa();
  EXPECT_FALSE(f->CbContaReceita->ListVisible()) << "the edit holds a code";
  EXPECT_EQ(f->CbContaReceita->KeyValue().toString(), "3.1.01.001.");

  // Each edit with its own list.
  EXPECT_TRUE(f->FValidaConta(f->EdContaReceita, f->CbContaReceita));
  f->EdContaDespesa->setText(QStringLiteral("5.5.55.555."));
  EXPECT_FALSE(f->FValidaConta(f->EdContaDespesa, f->CbContaDespesa));
  EXPECT_EQ(ultimaMensagem(), kPqNaoEncontrada);
  EXPECT_EQ(f->EdContaDespesa->text(), "");
  EXPECT_EQ(f->EdContaReceita->text(), "3.1.01.001.");

  // Enter out of the revenue edit checks it.
  f->EdContaReceita->setFocus();
  f->EdContaReceita->setText(QStringLiteral("7"));
  novasMensagens();
  tecla(Qt::Key_Return);
  EXPECT_EQ(novasMensagens(), QStringList{kPqNaoEncontrada});
  EXPECT_EQ(foco(), f->EdContaReceita);
}

} // namespace
