// The quotation register's own rules on top of the register window: Inclusão
// keeps what the fields show, and each operation refused on an empty table
// says which table is empty in the register's own words.
#include "UCotacoesTeste.h"
#include "core/controles/UComboLookup.h"
#include "core/controles/UNumEdit.h"
#include "registers/cotacoes/UCadVlMoe.h"
#include <functional>

namespace {

class CotacoesJanela : public TesteJanelaCotacoes {
protected:
  TCadVlMoe* abreCotacoes() { return abre<TCadVlMoe>([] { return new TCadVlMoe(); }); }
  QLineEdit* moeda() { return filho<QLineEdit>(janela, "CodMoeda"); }
  QLineEdit* data() { return filho<QLineEdit>(janela, "DataCotacao"); }
  TNumEdit* valorCotacao() { return filho<TNumEdit>(janela, "ValorCotacao"); }
  TComboLookup* lista() { return filho<TComboLookup>(janela, "MostraMoeda"); }
};

TEST_F(CotacoesJanela, InclusaoMantemOsCamposELimpaDepoisDeGravar)
{
  auto* j = abreCotacoes();
  // What the fields show when Inclusão is pressed stays there, ready to be saved.
  moeda()->setText("02");
  data()->setText("20/03/2024");
  valorCotacao()->setText("4,75");
  bt("BtInc")->click();
  EXPECT_EQ(j->Opcao(), "I");
  EXPECT_EQ(j->statusTexto(), "Inclusão");
  EXPECT_EQ(moeda()->text(), "02");
  EXPECT_EQ(lista()->KeyValue().toString(), "02");
  EXPECT_EQ(data()->text(), "20/03/2024");
  EXPECT_DOUBLE_EQ(valorCotacao()->Value(), 4.75);
  for (QWidget* w : {static_cast<QWidget*>(moeda()), static_cast<QWidget*>(lista()), static_cast<QWidget*>(data()),
                     static_cast<QWidget*>(valorCotacao())})
    EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
  EXPECT_EQ(foco(), moeda());

  bt("BtOk")->click();
  EXPECT_EQ(textos(), QStringList());
  EXPECT_DOUBLE_EQ(valor("SELECT VALORCOTACAO FROM VLMOEDA WHERE CODMOEDA = '02' AND DATACOTACAO = '20.03.2024'").toDouble(),
                   4.75);
  // Saved: still in inclusion, the fields empty again and the currency focused.
  EXPECT_EQ(j->Opcao(), "I");
  EXPECT_EQ(moeda()->text(), "");
  EXPECT_TRUE(QString(data()->text()).remove('/').trimmed().isEmpty());
  EXPECT_TRUE(valorCotacao()->text().trimmed().isEmpty());
  EXPECT_EQ(foco(), moeda());
}

// Idle: each button against the tables as the case leaves them.
TEST_F(CotacoesJanela, TabelasVaziasRecusamComOTextoDaOperacao)
{
  struct Caso {
    bool comCotacao;
    bool comMoeda;
    const char* botao;
    const char* mensagem;
  } casos[] = {
    {false, true, "BtAlt", "Não existe nenhuma cotação cadastrada!"},
    {false, true, "BtExc", "Não existe nenhuma cotação cadastrada!"},
    {false, true, "BtCons", "Não existe nenhuma cotação cadastrada!"},
    {false, true, "BtPesq", "Não existe nenhuma cotação cadastrada!"},
    {false, false, "BtCons", "Não existe nenhuma cotação cadastrada!"},  // the quotations are tested first
    {true, false, "BtAlt", "Não existe nenhuma moeda cadastrada!"},
    {true, false, "BtCons", "Não existe nenhuma moeda cadastrada!"},
    {true, false, "BtInc", "Não existe nenhuma moeda cadastrada !"},
    {false, false, "BtInc", "Não existe nenhuma moeda cadastrada !"},
  };
  auto* j = abreCotacoes();
  for (const Caso& c : casos) {
    executar("DELETE FROM VLMOEDA");
    executar("DELETE FROM IDENMOE WHERE CODMOEDA = '02'");
    if (c.comMoeda)
      executar("INSERT INTO IDENMOE (CODMOEDA, DESCRICAO, SIMBOLO, MASCARA, MULTDIV) VALUES ('02', 'DOLAR', 'US$', 'X', 'M')");
    else
      executar("DELETE FROM IDENMOE");
    if (c.comCotacao) executar("INSERT INTO VLMOEDA (CODMOEDA, DATACOTACAO, VALORCOTACAO) VALUES ('02', '15.03.2024', 5)");
    novasMensagens();
    bt(c.botao)->click();
    EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8(c.mensagem)}) << c.botao << c.comCotacao << c.comMoeda;
    EXPECT_EQ(j->Opcao(), "") << c.botao;
  }
}

// A quotation on display whose table another workstation emptied meanwhile.
TEST_F(CotacoesJanela, NavegarNaTabelaEsvaziadaRecusaComOTextoDeCadaBotao)
{
  executar("INSERT INTO VLMOEDA (CODMOEDA, DATACOTACAO, VALORCOTACAO) VALUES ('02', '15.03.2024', 5)");
  auto* j = abreCotacoes();
  bt("BtCons")->click();
  moeda()->setText("2");
  data()->setText("15/03/2024");
  enter(data());
  ASSERT_TRUE(j->RegistroSelecionado());
  ASSERT_TRUE(bt("BtProximo")->isVisible());
  executar("DELETE FROM VLMOEDA");
  novasMensagens();
  bt("BtProximo")->click();
  bt("BtAnterior")->click();
  EXPECT_EQ(novasMensagens(),
            QStringList({"Não existe nenhuma cotação cadastrada !", "Não existe nenhuma cotação cadastrada!"}));
}

} // namespace
