// Message boxes through the presenter, and the focus afterwards.
#include "URoteiroMensagens.h"
#include "core/mensagens/UMessageUtil.h"
#include <gtest/gtest.h>
#include <QApplication>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>

TEST(Mensagens, CaixasTitulosERespostas)
{
  auto roteiro = TRoteiroMensagens::instalar();
  EXPECT_TRUE(TMessageUtil::FAlerta("a"));
  EXPECT_TRUE(TMessageUtil::FErro("b"));
  EXPECT_TRUE(TMessageUtil::FInformacao("c"));
  roteiro->responder(false);
  roteiro->responder(true);
  EXPECT_FALSE(TMessageUtil::FConfirmacao("d"));
  EXPECT_TRUE(TMessageUtil::FConfirmacaoFoco("e", nullptr));
  const auto& c = roteiro->caixas();
  ASSERT_EQ(c.size(), 5);
  EXPECT_EQ(c[0].titulo, "Alerta");
  EXPECT_EQ(c[1].titulo, "Erro");
  EXPECT_EQ(c[2].titulo, "Informação");
  EXPECT_EQ(c[3].titulo, "Confirmação");
  EXPECT_EQ(c[3].texto, "d");
  EXPECT_TRUE(c[0].tipo == TTipoMensagem::Alerta && c[1].tipo == TTipoMensagem::Erro && c[2].tipo == TTipoMensagem::Informacao);
  TMessageUtil::setApresentador(nullptr);
}

TEST(Mensagens, ProcessoSemJanelasNaoPergunta)
{
  TMessageUtil::setApresentador(nullptr);
  EXPECT_TRUE(TMessageUtil::FConfirmacao("segue?"));
  EXPECT_TRUE(TMessageUtil::FErro("falhou"));
}

TEST(Mensagens, FocoSoQuandoOControlePodeRecebe)
{
  auto roteiro = TRoteiroMensagens::instalar();
  QWidget janela;
  auto* layout = new QVBoxLayout(&janela);
  auto* a = new QLineEdit;
  auto* b = new QLineEdit;
  auto* oculto = new QLineEdit;
  layout->addWidget(a);
  layout->addWidget(b);
  layout->addWidget(oculto);
  oculto->hide();
  janela.show();
  QApplication::setActiveWindow(&janela);
  a->setFocus();
  TMessageUtil::FAlerta("x", b);
  EXPECT_TRUE(b->hasFocus());
  b->setEnabled(false);
  a->setFocus();
  TMessageUtil::FErro("y", b);
  EXPECT_TRUE(a->hasFocus());
  TMessageUtil::FInformacao("z", oculto);
  EXPECT_TRUE(a->hasFocus());
  EXPECT_EQ(roteiro->caixas().size(), 3); // the box is shown all the same
  TMessageUtil::setApresentador(nullptr);
}
