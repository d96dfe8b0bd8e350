// The fuel-supply contract window driven offscreen: the cell rules of its
// three grids, the grid keys, the checks of Ok and their order, the
// operations by level, the search by period with its navigation.
#include "UAutAbastTeste.h"
#include "UCliqueUsuario.h"
#include "core/controles/UExecutorModal.h"
#include "core/controles/UNumEdit.h"
#include "core/controles/UCatalogoJanelas.h"
#include "core/sessao/USessao.h"
#include "params/UParametrosBO.h"
#include "parties/abastecimento/UFDigitaData.h"
#include "parties/clientes/UFCadClie.h"
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <gtest/gtest.h>
#include <vector>

namespace {

using ContratoAbast = ContratoAbastTeste;

// ------------------------------------------------------------------ cell rules

struct TCasoCelulaAbast {
  const char* nome;
  // Object name of the grid, looked up with findChild; a name that matches no grid stops the case
  // at the assertion.
  const char* grade;
  int coluna;
  const char* digitado;
  const char* celula;    // what the cell holds afterwards
  const char* mensagem;  // the information shown, "" for none
  // Has a default so that the cases that do not depend on the group can leave it out. An empty
  // text means the test sets no group at all.
  const char* grupo = "";  // the fuel group set
};

class RegraCelulaAbast : public ContratoAbast, public ::testing::WithParamInterface<TCasoCelulaAbast> {};

TEST_P(RegraCelulaAbast, CelulaEMensagem)
{
  const TCasoCelulaAbast& c = GetParam();
  // Set before the window is opened, so that the window works with the group from its start.
  if (*c.grupo) grupoCombustivel(QString::fromLatin1(c.grupo));
  abreAbast();
  bt("BtInc")->click();
  auto* g = janela->findChild<TGradeAbast*>(QString::fromLatin1(c.grade));
  ASSERT_TRUE(g);
  // A second row, already filled, for the duplicate checks.
  g->setCelula(0, 0, QString::fromLatin1(g == j()->GridPlacas() ? "ABC-1234" : "000030"));
  // Row 1 is the one under test. Row 0 holds "ABC-1234" or "000030", the values that the
  // repeated-entry cases type again.
  g->PAdicionaLinha();
  // Reading the messages also empties the list, so this call throws away whatever opening and
  // filling produced, and the next one returns only what the tested cell caused.
  novasMensagens();
  EXPECT_EQ(celula(g, 1, c.coluna, QString::fromUtf8(c.digitado)), QString::fromUtf8(c.celula));
  const QStringList msgs = novasMensagens();
  if (*c.mensagem) EXPECT_EQ(msgs, QStringList{QString::fromUtf8(c.mensagem)});
  else EXPECT_TRUE(msgs.isEmpty()) << msgs.join('|').toStdString();
}

// A bad plate stays in the cell for correction, while a bad number is replaced: by 1,000 for the
// price and in GridProdLib, by 0,000 for the quantity and value of GridProd. An empty price is
// left empty without a message. Product codes are padded to six digits, "20" to "000020", and an
// unknown or repeated one clears the cell. With fuel group 001 set, GridProdLib refuses product 10
// and takes 20; with no group set it takes 10 too.
INSTANTIATE_TEST_SUITE_P(
  Abast, RegraCelulaAbast,
  ::testing::Values(
    TCasoCelulaAbast{"PlacaSemHifen", "GridPlacas", 0, "abc1235", "ABC-1235", ""},
    TCasoCelulaAbast{"PlacaCurta", "GridPlacas", 0, "ABC-123", "ABC-123", "Placa inválida!"},
    TCasoCelulaAbast{"PlacaSemHifenCurta", "GridPlacas", 0, "ABC123", "ABC123", "Placa inválida!"},
    TCasoCelulaAbast{"PlacaRepetida", "GridPlacas", 0, "abc1234", "ABC-1234", "A placa ABC-1234 já exite na lista!"},
    TCasoCelulaAbast{"PlacaVazia", "GridPlacas", 0, "", "", "A placa não pode ficar em branco!"},
    TCasoCelulaAbast{"VeiculoLivre", "GridPlacas", 1, "x", "x", ""},
    TCasoCelulaAbast{"PrecoZero", "GridProd", 2, "0", "1,000", "O Preço Promocional deve ser maior que 0!"},
    TCasoCelulaAbast{"PrecoTexto", "GridProd", 2, "x", "1,000", "Valor Inválido!"},
    TCasoCelulaAbast{"PrecoVazio", "GridProd", 2, "", "", ""},
    TCasoCelulaAbast{"PrecoFormatado", "GridProd", 2, "4,5", "4,500", ""},
    TCasoCelulaAbast{"QuantidadeZero", "GridProd", 3, "0", "0,000", ""},
    TCasoCelulaAbast{"QuantidadeVazia", "GridProd", 3, "", "0,000", ""},
    TCasoCelulaAbast{"QuantidadeNegativa", "GridProd", 3, "-1", "0,000",
                     "A Quantidade Máxima não pode ser menor que zero!"},
    TCasoCelulaAbast{"ValorNegativo", "GridProd", 4, "-2", "0,000", "Valor Máximo não pode ser menor que zero!"},
    TCasoCelulaAbast{"ValorTexto", "GridProd", 4, "x", "0,000", "Valor Inválido!"},
    TCasoCelulaAbast{"ProdutoPeloCodigo", "GridProd", 0, "20", "000020", ""},
    TCasoCelulaAbast{"ProdutoInexistente", "GridProd", 0, "99", "", "Produto não cadastrado!"},
    TCasoCelulaAbast{"ProdutoRepetido", "GridProd", 0, "30", "", "O código 000030 já exite na lista!"},
    TCasoCelulaAbast{"AutorizadoQuantidadeZero", "GridProdLib", 2, "0", "0,000", ""},
    TCasoCelulaAbast{"AutorizadoValorZero", "GridProdLib", 3, "0", "0,000", ""},
    TCasoCelulaAbast{"AutorizadoNegativo", "GridProdLib", 2, "-1", "1,000",
                     "A Quantidade Máxima tem que ser maior que zero!"},
    TCasoCelulaAbast{"AutorizadoTexto", "GridProdLib", 3, "x", "1,000", "Valor Inválido!"},
    TCasoCelulaAbast{"CombustivelSemGrupoDefinido", "GridProdLib", 0, "10", "000010", ""},
    TCasoCelulaAbast{"SemGrupoComGrupoDefinido", "GridProdLib", 0, "20", "000020", "", "001"},
    TCasoCelulaAbast{"CombustivelRecusado", "GridProdLib", 0, "10", "",
                     "Nesta operação só serão aceitos produtos que não pertencem ao grupo de combustíveis!", "001"}),
  [](const ::testing::TestParamInfo<TCasoCelulaAbast>& i) { return std::string(i.param.nome); });

TEST_F(ContratoAbast, ProdutoAchadoPreencheNomeEPrecoEPulaParaOPreco)
{
  abreAbast();
  bt("BtInc")->click();
  TGradeAbast* g = j()->GridProd();
  EXPECT_EQ(celula(g, 0, 0, "10"), "000010");
  EXPECT_EQ(g->celula(0, 1), "GASOLINA");
  EXPECT_EQ(g->celula(0, 2), "5,500");
  // The caret skips the name in column 1, which the lookup has just filled, and lands on the
  // price.
  EXPECT_EQ(g->currentColumn(), 2);
  // A price already typed is kept.
  g->setCelula(0, 2, "4,000");
  // Typing the code again in its own row does not count as a repetition: the check looks at the
  // other rows, and the lookup fills the price only where none was typed.
  EXPECT_EQ(celula(g, 0, 0, "10"), "000010");
  EXPECT_EQ(g->celula(0, 2), "4,000");
  // Enter after the last column goes to a new row.
  celula(g, 0, 4, "1");
  EXPECT_EQ(g->rowCount(), 2);
  EXPECT_EQ(g->currentRow(), 1);
  EXPECT_EQ(g->currentColumn(), 0);
  // The grid's parent is the page that holds it, so this checks that Enter on the last column did
  // not move the user to another page.
  EXPECT_EQ(j()->paginas()->currentWidget(), g->parentWidget());
}

// This test sends real key presses to the grid, so it covers what happens while the user types as
// well as the rule applied when the cell is left.
TEST_F(ContratoAbast, DigitadoNaGradeSaiEmMaiusculasEComVirgula)
{
  abreAbast();
  bt("BtInc")->click();
  TGradeAbast* placas = j()->GridPlacas();
  placas->setFocus();
  placas->setCurrentCell(0, 0);
  digita("abc1234");
  tecla(Qt::Key_Return);
  processa();
  EXPECT_EQ(placas->celula(0, 0), "ABC-1234");
  TGradeAbast* precos = j()->GridProd();
  // The page has to be in front before its grid is given the focus; a grid on a hidden page would
  // not receive the keys.
  j()->paginas()->setCurrentWidget(precos->parentWidget());
  precos->setFocus();
  precos->setCurrentCell(0, 2);
  tecla(Qt::Key_4, "4");
  // The point of the keypad must arrive as a decimal comma: 4.5 is taken as "4,5" and then shown
  // with three decimals as "4,500".
  tecla(Qt::Key_Period, ".");
  tecla(Qt::Key_5, "5");
  tecla(Qt::Key_Return);
  processa();
  EXPECT_EQ(precos->celula(0, 2), "4,500");
}

TEST_F(ContratoAbast, TeclasInsertDeleteESaidaDaGrade)
{
  abreAbast();
  bt("BtInc")->click();
  TGradeAbast* g = j()->GridPlacas();
  g->setFocus();
  // Insert on an empty last row adds nothing.
  tecla(Qt::Key_Insert);
  EXPECT_EQ(g->rowCount(), 1);
  // Each pass fills the last row and then presses Insert, which now adds one because that row is
  // no longer empty: 1 row grows to 2, 3 and 4, and the caret ends on the empty row 3.
  for (int i = 0; i < 3; ++i) {
    g->setCelula(i, 0, QStringLiteral("AAA-000%1").arg(i));
    // The second column is numbered like the plate, so the deletion below can show that a row
    // moves up whole and not just its first cell.
    g->setCelula(i, 1, QStringLiteral("CARRO %1").arg(i));
    tecla(Qt::Key_Insert);
  }
  EXPECT_EQ(g->rowCount(), 4);
  EXPECT_EQ(g->currentRow(), 3);
  // Delete on the empty last row asks nothing.
  novasMensagens();
  tecla(Qt::Key_Delete);
  EXPECT_TRUE(novasMensagens().isEmpty());
  // The middle row deleted: the later rows move up together.
  g->setCurrentCell(1, 0);
  // The reply has to be set before the key is pressed, since the question is asked and answered
  // while Delete is being handled.
  mensagens->responder(true);
  tecla(Qt::Key_Delete);
  EXPECT_EQ(novasMensagens(), QStringList{"Deseja excluir a placa AAA-0001?"});
  ASSERT_EQ(g->rowCount(), 3);
  EXPECT_EQ(g->celula(1, 0), "AAA-0002");
  EXPECT_EQ(g->celula(1, 1), "CARRO 2");
  // Declined: nothing changes.
  g->setCurrentCell(0, 0);
  mensagens->responder(false);
  tecla(Qt::Key_Delete);
  EXPECT_EQ(g->rowCount(), 3);
  // Leaving the grid drops its empty last row.
  ed("DtAutorizacao")->setFocus();
  processa();
  // The three rows were two filled ones and the empty one left by the last Insert; only the empty
  // one goes.
  EXPECT_EQ(g->rowCount(), 2);
  // Deleting down to the only row empties it and keeps it.
  g->setFocus();
  // The first pass removes a row, from 2 to 1. The second finds a single row and only clears it,
  // so the grid keeps a row to type in.
  for (int i = 0; i < 2; ++i) {
    g->setCurrentCell(0, 0);
    mensagens->responder(true);
    tecla(Qt::Key_Delete);
  }
  EXPECT_EQ(g->rowCount(), 1);
  EXPECT_EQ(g->celula(0, 0), "");
  // Entering a product grid puts the caret on the price of a filled row.
  TGradeAbast* precos = j()->GridProd();
  precos->setCelula(0, 0, "000030");
  // Starting from column 0 makes the move to column 2 visible, and putting the focus on the date
  // first makes the later setFocus() a real entry into the grid.
  precos->setCurrentCell(0, 0);
  ed("DtAutorizacao")->setFocus();
  j()->paginas()->setCurrentWidget(precos->parentWidget());
  precos->setFocus();
  processa();
  EXPECT_EQ(precos->currentColumn(), 2);
}

// ------------------------------------------------------------------ checks of Ok

TEST_F(ContratoAbast, ValeAdiantamentoAntesDoPrazoEmBranco)
{
  abreAbast();
  bt("BtInc")->click();
  cliente("1");
  EXPECT_EQ(ed("CodCliente")->text(), "00000001");
  EXPECT_EQ(ed("MostraCliente")->text(), "POSTO AMIGO");
  // Both faults are present at once, the voucher ticked and the payment term blank. Only the
  // voucher's message may appear, which fixes the order of the two checks.
  ck("ckUsaVale")->setChecked(true);
  novasMensagens();
  ok();
  EXPECT_EQ(novasMensagens(),
            QStringList{QString::fromUtf8("para utilizar vale adiantamento é necessário cadastrar um prazo de pagamento!")});
  EXPECT_EQ(foco(), ck("ckUsaVale"));
  ck("ckUsaVale")->setChecked(false);
  ok();
  EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8("Código do prazo não pode ficar em branco.")});
  EXPECT_EQ(foco(), ed("CodPrazo"));
  ed("CodPrazo")->setText("9");
  ok();
  EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8("Código do prazo não cadastrado.")});
  // An unknown term is cleared after the message, so the user starts again from an empty field.
  EXPECT_EQ(ed("CodPrazo")->text(), "");
  ed("CodPrazo")->setText("2");
  ok();
  EXPECT_TRUE(novasMensagens().isEmpty());
  // Typed as "2", the term is stored padded to three digits.
  EXPECT_EQ(valor("select CODPRAZO from CLIENTEAUT where CODCLIENTE = '00000001'").toString(), "002");
  // A recorded inclusion does not return the window to idle: it stays in operation "I", ready for
  // the next customer.
  EXPECT_EQ(j()->OpcaoAutAbast(), "I");
}

struct TCasoDiaAbast {
  int dia;
  // Fortnightly payment lowers the highest day accepted from 31 to 15.
  bool quinzenal;
  const char* mensagem;
};

TEST_F(ContratoAbast, DiaDoVencimento)
{
  // The values sit on both sides of each limit: 32 is refused and 31 accepted for monthly payment,
  // 16 refused and 15 accepted for fortnightly.
  const std::vector<TCasoDiaAbast> casos = {
    {0, false, "O dia do vencimento tem que ser maior que zero!"},
    {32, false, "O dia do vencimento tem que ser menor que trinta e um!"},
    {16, true, "O dia do vencimento tem que ser menor que quinze!"},
    {31, false, ""},
    {15, true, ""},
  };
  abreAbast();
  int codigo = 1;
  for (const TCasoDiaAbast& c : casos) {
    SCOPED_TRACE(c.dia);
    // The cases all use the same customer, who would be refused as already authorised if the
    // contract of an earlier case were still there.
    executar("delete from CLIENTEAUT");
    // After a refused Ok, and after a recorded one too, the inclusion is still open and BtInc is
    // disabled, so it has to be cancelled before a new one can start.
    if (!bt("BtInc")->isEnabled()) bt("BtCancelar")->click();
    bt("BtInc")->click();
    cliente(QString::number(codigo));
    radio("RgTipoPgto0")->click();
    ed("DiaVenc")->setText(QString::number(c.dia));
    ck("CkQuinzenal")->setChecked(c.quinzenal);
    novasMensagens();
    ok();
    const QStringList msgs = novasMensagens();
    if (*c.mensagem) {
      EXPECT_EQ(msgs, QStringList{QString::fromUtf8(c.mensagem)});
      EXPECT_EQ(foco(), ed("DiaVenc"));
      EXPECT_EQ(contagem("select count(*) from CLIENTEAUT"), 0);
    } else {
      EXPECT_TRUE(msgs.isEmpty()) << msgs.join('|').toStdString();
      EXPECT_EQ(valor("select DIAVENC from CLIENTEAUT").toInt(), c.dia);
      // The flag is stored as "S" or left without a value; toString() gives an empty text for a
      // null column as well as for an empty one.
      EXPECT_EQ(valor("select PAGTOQUINZENAL from CLIENTEAUT").toString(), c.quinzenal ? "S" : "");
      // With payment by day of the month no payment term is stored, and the blank term raises no
      // message either.
      EXPECT_TRUE(valor("select CODPRAZO from CLIENTEAUT").isNull());
    }
  }
}

TEST_F(ContratoAbast, ClienteEDataDaAutorizacao)
{
  // Customer 2 gets a contract beforehand so that the inclusion below meets one already
  // authorised; customer 1 has none, which the last part of the test relies on.
  contrato("00000002", "2026-03-01");
  abreAbast();
  bt("BtInc")->click();
  novasMensagens();
  cliente("9");
  EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8("Cliente não cadastrado !")});
  EXPECT_EQ(foco(), ed("CodCliente"));
  cliente("2");
  EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8("Cliente já foi autorizado !")});
  // The refused code is cleared, which is why the Ok that follows complains of a blank customer.
  EXPECT_EQ(ed("CodCliente")->text(), "");
  ok();
  EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8("O campo cliente não pode ficar em branco !")});
  cliente("1");
  // Once accepted, the customer is locked for the rest of the operation; only the other fields can
  // still be changed.
  EXPECT_FALSE(ed("CodCliente")->isEnabled());
  ed("DtAutorizacao")->clear();
  ok();
  EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8("Data da Autorização não pode ficar em branco!")});
  // Altering or deleting a customer without a contract.
  bt("BtCancelar")->click();
  for (const char* botao : {"BtAlt", "BtExc"}) {
    bt(botao)->click();
    cliente("1");
    EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8("Cliente não foi autorizado !")}) << botao;
    // Cancelling returns the window to idle, where the next button of the list is enabled again.
    bt("BtCancelar")->click();
  }
}

TEST_F(ContratoAbast, IncluirDuasVezesOMesmoCliente)
{
  abreAbast();
  bt("BtInc")->click();
  cliente("1");
  ed("CodPrazo")->setText("001");
  ok();
  EXPECT_EQ(contagem("select count(*) from CLIENTEAUT"), 1);
  // The code just recorded remains available here although the form has already been cleared for a
  // new inclusion.
  EXPECT_EQ(j()->CodClienteGravado(), "00000001");
  // A new inclusion started with the movement date; the same customer is refused.
  EXPECT_EQ(ed("DtAutorizacao")->text(), "15/03/2026");
  EXPECT_TRUE(ed("CodCliente")->isEnabled());
  novasMensagens();
  cliente("1");
  EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8("Cliente já foi autorizado !")});
  // The inclusion wrote one integration row.
  EXPECT_EQ(contagem("select count(*) from MVINTEG where TABELA = 'CLIENTEAUT' and ACAO = 'I' and CHAVE = '00000001'"), 1);
}

TEST_F(ContratoAbast, LimiteDoValeSoNaAlteracaoPosicionada)
{
  contrato("00000001", "2026-03-01");
  abreAbast();
  bt("BtInc")->click();
  EXPECT_FALSE(janela->findChild<TNumEdit*>("LimiteVale")->isEnabled());
  bt("BtCancelar")->click();
  consulta("1");
  ASSERT_TRUE(j()->PosicionadoAutAbast());
  // With a contract on display the alteration starts on it directly: no customer is asked for, and
  // the code stays locked.
  bt("BtAlt")->click();
  auto* limite = janela->findChild<TNumEdit*>("LimiteVale");
  EXPECT_TRUE(limite->isEnabled());
  EXPECT_FALSE(ed("CodCliente")->isEnabled());
  // A limit above zero makes sense only with the voucher in use, so Ok refuses the pair until
  // ckUsaVale is ticked and puts the focus on the limit.
  limite->setValue(50);
  novasMensagens();
  ok();
  EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8("Favor marcar a opção \"Utiliza vale adiantamento\"!")});
  EXPECT_EQ(foco(), limite);
  ck("ckUsaVale")->setChecked(true);
  ok();
  EXPECT_TRUE(novasMensagens().isEmpty());
  EXPECT_DOUBLE_EQ(valor("select LIMITEVALE from CLIENTEAUT").toDouble(), 50);
  EXPECT_EQ(valor("select USAVALE from CLIENTEAUT").toString(), "S");
  // Back to the contract on display.
  EXPECT_TRUE(j()->PosicionadoAutAbast());
  EXPECT_EQ(j()->statusTexto(), "Consulta");
  EXPECT_FALSE(bt("BtOk")->isEnabled());
}

// ------------------------------------------------------------------ levels

struct TCasoNivelAbast {
  const char* nivel;
  // Buttons expected to be enabled with no operation under way; posicionada lists those left once
  // a contract is on display.
  QStringList ociosa;
  QStringList posicionada;
};

TEST_F(ContratoAbast, BotoesSeguemONivelMesmoDepoisDaConsulta)
{
  contrato("00000001", "2026-03-01");
  // The expected lists must follow this order, because two QStringList compare equal only when
  // their items stand in the same sequence.
  const QStringList botoes = {"BtInc", "BtAlt", "BtExc", "BtCons", "BtPesq", "BtLista"};
  // Level 3 may do everything, level 2 loses the deletion, and level 1 can only look up and
  // search. With a contract shown, what remains is altering and deleting, as far as the level
  // allows, so level 1 is left with nothing.
  const std::vector<TCasoNivelAbast> casos = {
    {"3", botoes, {"BtAlt", "BtExc"}},
    {"2", {"BtInc", "BtAlt", "BtCons", "BtPesq", "BtLista"}, {"BtAlt"}},
    {"1", {"BtCons", "BtPesq"}, {}},
  };
  for (const TCasoNivelAbast& c : casos) {
    SCOPED_TRACE(c.nivel);
    // Changed before a new window is opened, so each case starts with its own level.
    nivel = QString::fromLatin1(c.nivel);
    abreAbast();
    EXPECT_EQ(habilitados(botoes), c.ociosa);
    consulta("1");
    EXPECT_EQ(habilitados(botoes), c.posicionada);
    // The same after picking from a search.
    bt("BtCancelar")->click();
    // Takes the place of running dialogs modally, which would wait for a user. The period dialog
    // is shown and its Ok pressed with the dates it offers; any other dialog just returns the
    // result it already has.
    TExecutorModal::setExecutor([](QDialog* d) {
      if (auto* p = qobject_cast<TFDigitaData*>(d)) {
        p->show();
        teste::clica(p, "BtOK");
      }
      return d->result();
    });
    bt("BtPesq")->click();
    tecla(Qt::Key_Return);
    EXPECT_EQ(habilitados(botoes), c.posicionada);
    // The next case must open a fresh window, since this one was built with the current level.
    delete janela.data();
    processa();
  }
  EXPECT_TRUE(niveisPedidos.contains("FAUTABAST"));
}

// ------------------------------------------------------------------ search

TEST_F(ContratoAbast, PesquisaPorPeriodoENavegacao)
{
  // Customer 2 is recorded before customer 1 with the same date, so the order of the rows found
  // cannot come from the order of insertion. The third contract, from February, lies outside the
  // period searched.
  contrato("00000002", "2026-03-05");
  contrato("00000001", "2026-03-05");
  contrato("00000003", "2026-02-01");
  abreAbast();
  // Captured by reference, so the one executor below serves both searches with whatever dates are
  // set at the time.
  QString inicio, fim;
  TExecutorModal::setExecutor([&](QDialog* d) {
    if (auto* p = qobject_cast<TFDigitaData*>(d)) {
      p->show();
      p->DataIni()->setText(inicio);
      p->DataFim()->setText(fim);
      teste::clica(p, "BtOK");
    }
    return d->result();
  });
  inicio = "01/01/2020";
  fim = "31/12/2020";
  novasMensagens();
  bt("BtPesq")->click();
  EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8("Não há nenhum cliente autorizado!")});
  EXPECT_FALSE(j()->PosicionadoAutAbast());

  inicio = "01/03/2026";
  fim = "31/03/2026";
  bt("BtPesq")->click();
  QTableWidget* g = j()->GridClienteAut();
  ASSERT_TRUE(g->isVisible());
  ASSERT_EQ(g->rowCount(), 2);
  EXPECT_EQ(g->item(0, 0)->text(), "00000001");
  EXPECT_EQ(g->item(1, 1)->text(), "TRANSPORTES BETA");
  EXPECT_EQ(j()->statusTexto(), "Pesquisa");
  EXPECT_TRUE(bt("BtVoltar")->isVisible());
  EXPECT_FALSE(bt("BtInc")->isVisible());
  EXPECT_EQ(foco(), g);
  tecla(Qt::Key_Return);
  // The operation is "P" although the status bar says "Consulta": a contract picked from a search
  // remains distinct from one consulted directly, and the navigation buttons go with it.
  EXPECT_EQ(j()->OpcaoAutAbast(), "P");
  EXPECT_EQ(j()->statusTexto(), "Consulta");
  EXPECT_EQ(ed("CodCliente")->text(), "00000001");
  EXPECT_FALSE(g->isVisible());
  EXPECT_EQ(foco(), bt("BtProximo"));
  bt("BtProximo")->click();
  EXPECT_EQ(ed("CodCliente")->text(), "00000002");
  // Past the last it wraps to the first.
  bt("BtProximo")->click();
  EXPECT_EQ(ed("CodCliente")->text(), "00000001");
  bt("BtAnterior")->click();
  // With two rows found, stepping back from the first wraps round to the last.
  EXPECT_EQ(ed("CodCliente")->text(), "00000002");
  // Esc with a contract positioned: back as Voltar.
  tecla(Qt::Key_Escape);
  EXPECT_FALSE(j()->PosicionadoAutAbast());
  // Esc leaves the search altogether: the navigation buttons are hidden, the form is cleared and
  // the window is idle, not back at the list of results.
  EXPECT_FALSE(bt("BtProximo")->isVisible());
  EXPECT_EQ(ed("CodCliente")->text(), "");
  EXPECT_TRUE(bt("BtInc")->isEnabled());
}

TEST_F(ContratoAbast, EscCancelaAOperacaoEDepoisFecha)
{
  abreAbast();
  // F2 starts the inclusion; F5 does nothing while Consulta is disabled.
  tecla(Qt::Key_F2);
  EXPECT_EQ(j()->OpcaoAutAbast(), "I");
  tecla(Qt::Key_F5);
  EXPECT_EQ(j()->OpcaoAutAbast(), "I");
  cliente("1");
  tecla(Qt::Key_Escape);
  // The first Esc only ends the operation and clears the form; the window stays open. With no
  // operation under way, the second one closes it.
  EXPECT_EQ(j()->OpcaoAutAbast(), "");
  EXPECT_EQ(ed("CodCliente")->text(), "");
  EXPECT_FALSE(ed("CodCliente")->isEnabled());
  EXPECT_TRUE(bt("BtInc")->isEnabled());
  tecla(Qt::Key_Escape);
  processa();
  // Qt holds back deferred deletions from ordinary event processing at this level, so they are
  // delivered explicitly; only then does the guarded pointer become null.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(janela.isNull());
}

// ------------------------------------------------------------------ states

// What the user finds enabled at each step, the window opened by the customer
// register's button "Contrato de Abastec." (a filling-station installation):
// the operation buttons, Ok, Cancelar and "Clientes C&F", the customer, the
// date and the voucher limit, and the operation in the status bar, through
// an inclusion cancelled, a consultation that shows a contract and its
// alteration.
TEST_F(ContratoAbast, EstadosPeloUsuarioDesdeOCadastro)
{
  contrato("00000001", "2026-03-01");
  // The installation's module put back for the tests that follow.
  struct TModuloDeVolta {
    // Remembers the module in use and puts it back on destruction, so the restoration happens even
    // when an ASSERT ends the test early.
    QString codigo;
    ~TModuloDeVolta() { TSessao::get()->setModulo(codigo); }
  } volta{TSessao::get()->getCodigoModulo()};
  TSessao::get()->setModulo("PST");
  // Ties the window's name to the function that creates it, so the customer register can open the
  // contract window from its button.
  TCatalogoJanelas::registrar("FAutAbast", [](QWidget* pai) { return FJanelaUnica<TFAutAbast>(pai); });
  executar("delete from PARACAD");
  executar("insert into PARACAD (CODCLIENTEEMP) values ('')");
  // Discards the parameters object already loaded, so that the next use works from the row just
  // written to PARACAD.
  TParametrosBO::DestroyInstancia();
  QPointer<QWidget> cadastro = abre<TFCadClie>([] { return FJanelaUnica<TFCadClie>(); });
  ASSERT_TRUE(teste::clica(bt("BtCons")));
  digita("1");
  tecla(Qt::Key_Return, "\r");
  ASSERT_TRUE(teste::clica(bt("btContratoAbast")));
  processa();
  // Up to here bt() was finding the register's buttons; from this assignment on, the helpers work
  // on the contract window.
  janela = FJanelaUnica<TFAutAbast>();
  ASSERT_TRUE(janela);
  mostra(janela);

  // One letter per control: '1' enabled, '0' disabled, '-' not laid down.
  const QStringList botoes = {"BtInc", "BtAlt", "BtExc", "BtCons", "BtPesq", "BtLista", "BtOk", "BtCancelar", "BtCliEmiteCF"};
  const auto clica = [this](const char* nome) { return [this, nome] { EXPECT_TRUE(teste::clica(bt(nome))) << nome; }; };
  // The steps build on one another and must run in this order. In botoes, position n stands for
  // the nth button of the list above: "000000110" leaves only BtOk and BtCancelar enabled. A null
  // status is not checked, whereas an empty one requires the status bar to be empty.
  const struct {
    const char* passo;
    std::function<void()> faz;
    const char* botoes;
    const char* campos;  // CodCliente, DtAutorizacao, LimiteVale
    const char* status;
  } passos[] = {
    {"aberta pelo cadastro", [] {}, "111111--1", "---", nullptr},
    {"Inclusao", clica("BtInc"), "000000110", "110", "Inclusão"},
    {"Cancelar", clica("BtCancelar"), "111111001", "000", ""},
    {"Consulta", clica("BtCons"), "000000011", "110", "Consulta"},
    {"contrato mostrado", [this] { cliente("1"); }, "011000011", "000", "Consulta"},
    {"Alteracao", clica("BtAlt"), "000000110", "011", "Alteração"},
    {"Cancelar de novo", clica("BtCancelar"), "111111001", "000", ""},
  };
  for (const auto& p : passos) {
    SCOPED_TRACE(p.passo);
    p.faz();
    processa();
    for (int i = 0; i < botoes.size(); ++i)
      if (p.botoes[i] != '-')
        EXPECT_EQ(teste::podeClicar(bt(botoes[i].toLatin1().constData())), p.botoes[i] == '1') << botoes[i].toStdString();
    const QWidget* campos[] = {ed("CodCliente"), ed("DtAutorizacao"), janela->findChild<TNumEdit*>("LimiteVale")};
    for (int i = 0; i < 3; ++i)
      if (p.campos[i] != '-') EXPECT_EQ(campos[i]->isEnabled(), p.campos[i] == '1') << campos[i]->objectName().toStdString();
    if (p.status) EXPECT_EQ(j()->statusTexto(), QString::fromUtf8(p.status));
  }
  // The contract window goes before the register that opened it.
  delete janela.data();
  delete cadastro.data();
}

} // namespace
