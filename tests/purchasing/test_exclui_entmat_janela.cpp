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
#include <QPushButton>
#include "UCliqueUsuario.h"
#include <gtest/gtest.h>

namespace {

// The using-declarations republish two inherited members as public, so the tests can call the
// payable guards directly and read their return values instead of inferring them from the window.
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
    // The codes 000012, 001 and 060 must match those typed in the header fields below. Term 060
    // carries two periods, 30 and 60, so the saved entry gets two payables, which the tests
    // address as 000000555-A and 000000555-B. PARACAD is emptied first so that the inserted row is
    // its only one.
    const char* linhas[] = {
      "insert into FORNECE (CODFORNEC, NOME, ATIVO, ESTADO) values ('000012', 'BETA INSUMOS', 'S', 'SP')",
      "insert into CDOPERC (CODOPER, DESCRICAO, ATIVO, GERALIVROS, GERAPAGAR, ATUALEST, INTCXA) values ('001', "
      "'COMPRA', 'S', '1', 'S', 'N', '1')",
      "insert into CONDPAG (CODPRAZO, DESCRICAO, DESATIVADO, PRAZO1, PRAZO2) values ('060', '30/60', 'N', 30, 60)",
      "delete from PARACAD",
      "insert into PARACAD (USARLOG) values ('S')",
    };
    for (const char* s : linhas) executar(QString::fromUtf8(s));
    // The entry is saved straight through the confirmation class, without the window. Its total of
    // 500 over two instalments gives the 250 that a test below uses as a full payment.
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
    // Saving comes before the window opens, so each test starts with one row in NFENTRCMAT and two
    // payables already stored.
    entmat::TConfirmaCabEntMat(conexao(), d).Gravar();
    abreEntrada();
  }
  // The saved entry on screen, the option given.
  void mostraNota(const char* opcao)
  {
    // Writes the option and the loaded flag straight into the window state, skipping the
    // consultation and the button click. Only the supplier and the number are filled in, enough to
    // identify the entry.
    e()->estado().Opcao = QString::fromLatin1(opcao);
    e()->estado().NotaCarregada = true;
    e()->edit(QStringLiteral("CodFornec"))->setText(QStringLiteral("000012"));
    e()->edit(QStringLiteral("NumeroNf"))->setText(QStringLiteral("000000555"));
  }
  // The saved entry consulted as its user does, then the button clicked.
  void clicaNaNota(const char* botao)
  {
    consulta(QStringLiteral("000000555"), QStringLiteral("12"));
    // Discards whatever the consultation reported, so the caller's next read holds only the
    // messages raised by the click.
    novasMensagens();
    // A failed ASSERT leaves only this helper, not the test that called it; the caller's checks
    // still run.
    ASSERT_TRUE(teste::clica(e()->botao(QString::fromLatin1(botao))));
    processa();
  }
};

TEST_F(ExcluiEntMatJanela, ExclusaoConfirmadaDeixaJanelaOciosa)
{
  // No to the confirmation: nothing deleted.
  mostraNota("E");
  // The answer has to be queued before the call, because the question is asked and answered inside
  // PExecutaOpcao.
  mensagens->responder(false);
  e()->PExecutaOpcao();
  EXPECT_EQ(novasMensagens(), QStringList{entmat::FMsgConfirmaExclusaoEntMat()});
  EXPECT_EQ(contagem("select count(*) from NFENTRCMAT"), 1);
  // Declining also clears the option, which is why mostraNota is called again before the second
  // attempt.
  EXPECT_TRUE(e()->estado().Opcao.isEmpty());

  mostraNota("E");
  mensagens->responder(true);
  e()->PExecutaOpcao();
  EXPECT_EQ(novasMensagens(), QStringList{entmat::FMsgConfirmaExclusaoEntMat()});
  EXPECT_EQ(contagem("select count(*) from NFENTRCMAT"), 0);
  // The payables must go together with the entry, leaving no orphan instalments.
  EXPECT_EQ(contagem("select count(*) from DOCUPAG"), 0);
  EXPECT_TRUE(e()->estado().Opcao.isEmpty());
  EXPECT_FALSE(e()->botao(QStringLiteral("BtCancelar"))->isEnabled());
}

// The second instalment liquidated: deletion and alteration refused.
TEST_F(ExcluiEntMatJanela, ParcelaLiquidadaRecusa)
{
  // Only instalment B is settled while A stays open, so a guard that looked at the first payable
  // alone would let the deletion through.
  executar("update DOCUPAG set SITUACAO = '2', VALORPAGO = VALORDOCTO where CODDOCTO = '000000555-B'");
  mostraNota("E");
  e()->PExecutaOpcao();
  const QStringList m = novasMensagens();
  // Stops here on an empty list, since calling first() on one is not allowed.
  ASSERT_EQ(m.size(), 1);
  EXPECT_EQ(m.first(), entmat::FMsgPagarNaoAberto());
  EXPECT_EQ(contagem("select count(*) from NFENTRCMAT"), 1);

  mostraNota("A");
  // False means the alteration must not go on and true means it may, the reverse of what the name
  // suggests.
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
  // Both calls ask the same question, and the messages are read once, so two copies are expected.
  EXPECT_EQ(novasMensagens(), (QStringList{entmat::FMsgPagarEmAberto(), entmat::FMsgPagarEmAberto()}));
  // A complete order import running: no question.
  e()->estado().ImportouOcCompleta = true;
  EXPECT_TRUE(e()->FPagarBloqueiaAlteracao(false));
  EXPECT_TRUE(novasMensagens().isEmpty());
  // True here means that no invoice stands in the way: DOCUPAGFATURA has no row for this entry.
  EXPECT_TRUE(e()->FPagarEmFatura());
}

// Deletion and alteration of the entry on screen, clicked by its user, against
// the state of its payables: the messages in their order, what is left in the
// database and the state the window is left in.
TEST_F(ExcluiEntMatJanela, ExclusaoEAlteracaoPeloUsuario)
{
  // Ties instalment A to invoice 00000042 by copying its key from DOCUPAG, so the payable must
  // exist when this runs. The same number is expected in the refusal message.
  const QString fatura =
    QStringLiteral("insert into DOCUPAGFATURA (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, FATURA, NUMORD) "
                   "select CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, '00000042', NUMORD from DOCUPAG "
                   "where CODDOCTO = '000000555-A'");
  const QString documentoFatura =
    QStringLiteral("insert into DOCUPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, SITUACAO, VALORDOCTO, NUMORD, "
                   "DT_VENCIMENTO) values ('01', 'FT', '00000042-A', '000012', '1', 0, '000000099999', '2026-12-30')");
  // The filter on type FT removes only the invoice document and keeps the entry's own two
  // instalments for the following cases.
  const QStringList desfazFatura = {"delete from DOCUPAGFATURA", "delete from DOCUPAG where TIPODOCTO = 'FT'"};
  // Template for the state of instalment B: arg("2", "250") yields SITUACAO = '2', VALORPAGO =
  // 250, and arg("1", "0") reopens it.
  const QString liquida =
    QStringLiteral("update DOCUPAG set SITUACAO = '%1', VALORPAGO = %2 where CODDOCTO = '000000555-B'");
  const QString reabre = liquida.arg(QStringLiteral("1"), QStringLiteral("0"));
  struct TCaso {
    const char* nome;
    QStringList prepara, desfaz;
    const char* botao;
    // Answers are given in the order the questions appear; an empty list marks a case where the
    // refusal comes without asking.
    QList<bool> respostas;
    QStringList mensagens;
    int notas;      // entries left
    bool alterando; // "&Ok" enabled: the alteration goes on
    bool ocioso;    // the window back to idle (no option, "&Cancelar" off)
  };
  // Order matters: the confirmed deletion must stay last, because the entry is saved once in SetUp
  // and every other case needs it. In the invoice alteration case the open-payable question comes
  // first, and the invoice refuses only after a yes.
  const TCaso casos[] = {
    {"exclusão desistida", {}, {}, "BtExc", {false}, {entmat::FMsgConfirmaExclusaoEntMat()}, 1, false, true},
    {"parcela liquidada não exclui", {liquida.arg("2", "250")}, {reabre}, "BtExc", {},
     {entmat::FMsgPagarNaoAberto()}, 1, false, false},
    {"parcela parcialmente liquidada não exclui", {liquida.arg("3", "10")}, {reabre}, "BtExc", {},
     {entmat::FMsgPagarNaoAberto()}, 1, false, false},
    {"parcela parcialmente liquidada não altera", {liquida.arg("3", "10")}, {reabre}, "BtAlt", {},
     {entmat::FMsgPagarLiquidado()}, 1, false, false},
    {"fatura não exclui", {fatura, documentoFatura}, desfazFatura, "BtExc", {},
     {entmat::FMsgPagarEmFatura("00000042")}, 1, false, false},
    {"fatura não altera", {fatura, documentoFatura}, desfazFatura, "BtAlt", {true},
     {entmat::FMsgPagarEmAberto(), entmat::FMsgPagarEmFatura("00000042")}, 1, false, false},
    {"pagar em aberto, sem outro documento", {}, {}, "BtAlt", {false}, {entmat::FMsgPagarEmAberto()}, 1, false,
     false},
    {"pagar em aberto, outro documento", {}, {}, "BtAlt", {true}, {entmat::FMsgPagarEmAberto()}, 1, true, false},
    {"exclusão confirmada", {}, {}, "BtExc", {true}, {entmat::FMsgConfirmaExclusaoEntMat()}, 0, false, true},
  };
  for (const TCaso& c : casos) {
    SCOPED_TRACE(c.nome);
    for (const QString& s : c.prepara) executar(s);
    for (bool r : c.respostas) mensagens->responder(r);
    clicaNaNota(c.botao);
    EXPECT_EQ(novasMensagens(), c.mensagens);
    EXPECT_EQ(contagem("select count(*) from NFENTRCMAT"), c.notas);
    // The FT document is left out because the invoice cases add it; the entry's own payables are
    // two while it exists and none once it is deleted.
    EXPECT_EQ(contagem("select count(*) from DOCUPAG where TIPODOCTO <> 'FT'"), c.notas ? 2 : 0);
    EXPECT_EQ(e()->botao(QStringLiteral("BtOk"))->isEnabled(), c.alterando);
    EXPECT_EQ(e()->estado().Opcao == u"A", c.alterando);
    // Whatever the outcome, deletion mode must not linger in the window.
    EXPECT_NE(e()->estado().Opcao, QStringLiteral("E"));
    // When ocioso is false nothing is asserted about idleness; the flag does not claim the
    // opposite.
    if (c.ocioso) {
      EXPECT_TRUE(e()->estado().Opcao.isEmpty());
      EXPECT_FALSE(e()->botao(QStringLiteral("BtCancelar"))->isEnabled());
    }
    for (const QString& s : c.desfaz) executar(s);
    // Each case gets a fresh window, so an alteration left in progress cannot leak into the next
    // one. Deferred deletions are flushed explicitly, so objects released with deleteLater are
    // gone before the new window opens.
    delete janela.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    abreEntrada();
  }
}

} // namespace
