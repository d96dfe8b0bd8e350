// The deletion and the payable guards driven on the entry window: an entry
// shown in deletion is deleted after the confirmation and the window goes
// idle; a payable not open (any of them, not only the first) refuses; an open
// payable asks before an alteration and No refuses it.
#include "UJanelaEntradaTeste.h"
#include "core/controles/UServicosJanelas.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "purchasing/entry/UConfirmaCabEntMat.h"
#include "purchasing/entry/UExcluiEntMat.h"
#include "purchasing/entry/UFEntMat.h"
#include "purchasing/entry/UGuardasPagarEntMat.h"
#include "purchasing/entry/UPagarEntMat.h"
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

class TFEntMatExclusaoTeste : public TFEntMat {
public:
  using TFEntMat::FPagarBloqueiaAlteracao;
  using TFEntMat::FPagarEmFatura;
};

class ExcluiEntMatJanela : public TesteJanelaEntradaDe<TFEntMatExclusaoTeste> {
protected:
  void SetUp() override
  {
    TesteJanelaEntradaDe<TFEntMatExclusaoTeste>::SetUp();
    IntegracaoAtiva = false;
    const char* linhas[] = {
      "insert into FORNECE (CODFORNEC, NOME, ATIVO, ESTADO) values ('000012', 'BETA INSUMOS', 'S', 'SP')",
      "insert into CDOPERC (CODOPER, DESCRICAO, ATIVO, GERALIVROS, GERAPAGAR, ATUALEST, INTCXA) values ('001', "
      "'COMPRA', 'S', '1', 'S', 'N', '1')",
      "insert into CONDPAG (CODPRAZO, DESCRICAO, DESATIVADO, PRAZO1, PRAZO2) values ('060', '30/60', 'N', 30, 60)",
      "delete from PARACAD",
      "insert into PARACAD (USARLOG) values ('S')",
    };
    for (const char* s : linhas) executar(QString::fromUtf8(s));
    entmat::TDadosConfirmacaoCab d;
    d.filial = QStringLiteral("01");
    d.usuario = QStringLiteral("ADMIN");
    d.sistema = QStringLiteral("PAG");
    d.dataHora = QDateTime(QDate(2026, 12, 5), QTime(10, 0));
    d.opcao = QStringLiteral("I");
    const std::pair<const char*, const char*> campos[] = {
      {"CodFornec", "000012"}, {"MostraFornec", "BETA INSUMOS"}, {"NumeroNf", "000000555"}, {"CodOper", "001"},
      {"CCFOP", "1102"},       {"CodPrazo", "060"},              {"ContaCxa", "1010001"},    {"TotalNf", "500"},
      {"Dt_Emissao", "01/12/2026"}, {"Dt_Entrada", "05/12/2026"}, {"CifFob", "C"}};
    for (const auto& [n, t] : campos) d.valores.setTexto(QString::fromLatin1(n), QString::fromLatin1(t));
    entmat::TConfirmaCabEntMat(conexao(), d).Gravar();
    abreEntrada();
  }
  // The saved entry on screen, the option given.
  void mostraNota(const char* opcao)
  {
    e()->estado().Opcao = QString::fromLatin1(opcao);
    e()->estado().NotaCarregada = true;
    e()->edit(QStringLiteral("CodFornec"))->setText(QStringLiteral("000012"));
    e()->edit(QStringLiteral("NumeroNf"))->setText(QStringLiteral("000000555"));
  }
};

TEST_F(ExcluiEntMatJanela, ExclusaoConfirmadaDeixaJanelaOciosa)
{
  // No to the confirmation: nothing deleted.
  mostraNota("E");
  mensagens->responder(false);
  e()->PExecutaOpcao();
  EXPECT_EQ(novasMensagens(), QStringList{entmat::FMsgConfirmaExclusaoEntMat()});
  EXPECT_EQ(contagem("select count(*) from NFENTRCMAT"), 1);
  EXPECT_TRUE(e()->estado().Opcao.isEmpty());

  mostraNota("E");
  mensagens->responder(true);
  e()->PExecutaOpcao();
  EXPECT_EQ(novasMensagens(), QStringList{entmat::FMsgConfirmaExclusaoEntMat()});
  EXPECT_EQ(contagem("select count(*) from NFENTRCMAT"), 0);
  EXPECT_EQ(contagem("select count(*) from DOCUPAG"), 0);
  EXPECT_TRUE(e()->estado().Opcao.isEmpty());
  EXPECT_FALSE(e()->botao(QStringLiteral("BtCancelar"))->isEnabled());
}

// The second instalment liquidated: deletion and alteration refused.
TEST_F(ExcluiEntMatJanela, ParcelaLiquidadaRecusa)
{
  executar("update DOCUPAG set SITUACAO = '2', VALORPAGO = VALORDOCTO where CODDOCTO = '000000555-B'");
  mostraNota("E");
  e()->PExecutaOpcao();
  const QStringList m = novasMensagens();
  ASSERT_EQ(m.size(), 1);
  EXPECT_EQ(m.first(), entmat::FMsgPagarNaoAberto());
  EXPECT_EQ(contagem("select count(*) from NFENTRCMAT"), 1);

  mostraNota("A");
  EXPECT_FALSE(e()->FPagarBloqueiaAlteracao(true));
  EXPECT_EQ(novasMensagens(), QStringList{entmat::FMsgPagarLiquidado()});
  executar("update DOCUPAG set SITUACAO = '1', VALORPAGO = 0");
}

TEST_F(ExcluiEntMatJanela, PagarEmAbertoPerguntaAntesDeAlterar)
{
  mostraNota("A");
  mensagens->responder(false);
  EXPECT_FALSE(e()->FPagarBloqueiaAlteracao(true));
  mensagens->responder(true);
  EXPECT_TRUE(e()->FPagarBloqueiaAlteracao(true));
  EXPECT_EQ(novasMensagens(), (QStringList{entmat::FMsgPagarEmAberto(), entmat::FMsgPagarEmAberto()}));
  // A complete order import running: no question.
  e()->estado().ImportouOcCompleta = true;
  EXPECT_TRUE(e()->FPagarBloqueiaAlteracao(false));
  EXPECT_TRUE(novasMensagens().isEmpty());
  EXPECT_TRUE(e()->FPagarEmFatura());
}

} // namespace
