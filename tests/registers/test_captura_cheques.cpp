// Received cheques read through the keyboard-wedge reader: the band cut into
// its parts, the capture window's lookup and its refusals by capture mode (each
// with its message, each clearing the window and handing nothing back), the
// caller's grid operations, and the reader configuration with its save and its
// rollback when the save fails.
#include "UApoioCadastros.h"
#include "UFalhaEmCadaComando.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UInjecaoFalhas.h"
#include "core/controles/UExecutorModal.h"
#include "core/controles/UNumEdit.h"
#include "finance/chequesrecebidos/UPreterc.h"
#include "registers/leitorcheque/UBandaCheque.h"
#include "registers/leitorcheque/UConfgLeitora.h"
#include "registers/leitorcheque/UFCapturaCheques.h"
#include <QGroupBox>
#include <QTableWidget>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

// A band as the reader types it: bank (3), agency (4), cheque number (6) and
// a 10-digit account at positions 23 to 32; 34 characters in all.
QString LcBanda(const QString& banco, const QString& agencia, const QString& numero, const QString& conta)
{
  // Positions count from 1: the opening sign at 1, the bank at 2 to 4, the agency at 5 to 8, five
  // fixed characters, the cheque number at 14 to 19, three more, the account at 23 to 32 and two
  // closing characters. The lengths are not checked, so an argument of another size shifts
  // everything after it.
  return QStringLiteral("<") + banco + agencia + QStringLiteral("7<018") + numero + QStringLiteral("5>8") + conta +
         QStringLiteral("3:");
}

// Its parts must match the cheque inserted by the capture fixture, where the bank is stored as
// 0237 and the agency as 01234, each with a zero in front.
const QString kLcBandaPadrao = LcBanda("237", "1234", "000101", "0012345678");

// ------------------------------------------------------------ the band alone

struct TLcCasoBanda {
  const char* nome;
  QString texto;
  // The agency is padded with zeros to this width: 1234 gives "01234" with 5 and stays "1234" with
  // 4.
  int larguraAgencia;
  // Position of the account counting from 1. Zero here and in digitos asks for a band without an
  // account.
  int inicio;
  int digitos;
  const char* esperado; // "banco|agencia|numero|conta", or nullptr when refused
};

class LcBandaTabela : public ::testing::TestWithParam<TLcCasoBanda> {};

// A refusal must be an EErro and not a half-filled result. For accepted bands the four parts are
// joined into one text, so a failure shows the whole cut at once.
TEST_P(LcBandaTabela, CortaOuRecusa)
{
  const TLcCasoBanda& c = GetParam();
  SCOPED_TRACE(c.nome);
  if (!c.esperado) {
    EXPECT_THROW(bandacheque::FLeBanda(c.texto, c.larguraAgencia, c.inicio, c.digitos), EErro);
    return;
  }
  const TBandaCheque b = bandacheque::FLeBanda(c.texto, c.larguraAgencia, c.inicio, c.digitos);
  EXPECT_EQ(QStringList({b.banco, b.agencia, b.numCheque, b.conta}).join(u'|'), QString::fromUtf8(c.esperado));
}

// An account may end exactly at the band's end: start 33 with 2 digits reaches position 34 and
// gives "3:". Start 30 with 10 would need position 39 and is refused. A band longer than 34 is
// read as usual, one of 33 is not. Start 0 with 0 digits means no account, but start 23 with 0
// digits is an error.
INSTANTIATE_TEST_SUITE_P(
  Tabela, LcBandaTabela,
  ::testing::Values(TLcCasoBanda{"captura", kLcBandaPadrao, 5, 23, 10, "0237|01234|000101|0012345678"},
                    TLcCasoBanda{"configuracao", kLcBandaPadrao, 4, 22, 13, "0237|1234|000101|800123456783:"},
                    TLcCasoBanda{"sem conta", kLcBandaPadrao, 5, 0, 0, "0237|01234|000101|"},
                    TLcCasoBanda{"conta ate o fim", kLcBandaPadrao, 5, 33, 2, "0237|01234|000101|3:"},
                    TLcCasoBanda{"mais longa", kLcBandaPadrao + QStringLiteral("\r"), 5, 23, 10,
                                 "0237|01234|000101|0012345678"},
                    TLcCasoBanda{"33 caracteres", kLcBandaPadrao.left(33), 5, 23, 10, nullptr},
                    TLcCasoBanda{"vazia", QString(), 5, 0, 0, nullptr},
                    TLcCasoBanda{"banco com letra", LcBanda("2A7", "1234", "000101", "0012345678"), 5, 0, 0, nullptr},
                    TLcCasoBanda{"agencia com letra", LcBanda("237", "12 4", "000101", "0012345678"), 5, 0, 0, nullptr},
                    TLcCasoBanda{"numero com letra", LcBanda("237", "1234", "00010X", "0012345678"), 5, 0, 0, nullptr},
                    TLcCasoBanda{"conta alem da banda", kLcBandaPadrao, 5, 30, 10, nullptr},
                    TLcCasoBanda{"conta sem digitos", kLcBandaPadrao, 5, 23, 0, nullptr},
                    TLcCasoBanda{"inicio negativo", kLcBandaPadrao, 5, -1, 10, nullptr}),
  [](const ::testing::TestParamInfo<TLcCasoBanda>& i) {
    // GoogleTest accepts no blanks in test names, so they become underscores.
    return QString::fromUtf8(i.param.nome).replace(u' ', u'_').toStdString();
  });

TEST(LcBandaPosicao, UltimaPosicaoDaContaOuZero)
{
  struct Caso {
    QString texto;
    QString conta;
    int posicao;
  };
  const std::vector<Caso> casos{
    {kLcBandaPadrao, "0012345678", 23},
    {LcBanda("237", "1234", "123123", "1231231231"), "123", 29}, // found several times: the last
    {kLcBandaPadrao, "99999", 0},
    {kLcBandaPadrao, "", 0},
    {kLcBandaPadrao, "3:", 33},
    {kLcBandaPadrao, "3:X", 0},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(bandacheque::FPosicaoConta(c.texto, c.conta), c.posicao) << c.conta.toStdString();
  // FCopia counts from 1 and is lenient with its limits: start 0 is taken as 1, a count beyond the
  // end is cut ("EF"), and a start past the end gives an empty text.
  EXPECT_EQ(bandacheque::FCopia("ABCDEF", 0, 2), "AB");
  EXPECT_EQ(bandacheque::FCopia("ABCDEF", 5, 9), "EF");
  EXPECT_EQ(bandacheque::FCopia("ABCDEF", 3, 0), "");
  EXPECT_EQ(bandacheque::FCopia("ABCDEF", 9, 2), "");
  EXPECT_FALSE(bandacheque::FBandaCompleta(kLcBandaPadrao.left(33)));
  EXPECT_TRUE(bandacheque::FBandaCompleta(kLcBandaPadrao));
}

// ------------------------------------------------------------ the capture

class LcCaptura : public TesteCadastro {
protected:
  void SetUp() override
  {
    TesteCadastro::SetUp();
    // Only bank 0237 gets a reader configuration, 10 digits from position 23, which cuts the
    // account out of the standard band. Without that row the window would ask to configure the
    // bank instead of looking the cheque up.
    for (const char* t : {"insert into BANCOS (CODBANCO, NOMEBANCO) values ('0237', 'BANCO DOIS')",
                          "insert into BANCOS (CODBANCO, NOMEBANCO) values ('0341', 'BANCO TRES')",
                          "insert into CONFLEITOR (BANCO, NUMDIGCONTA, INICIOCONTA) values ('0237', 10, 23)",
                          "insert into CLIENTE (CODCLIENTE, NOME) values ('00000001', 'CLIENTE UM')"})
      executar(t);
    lcInsereCheque("01", "000101", "2026-03-01");
  }

  void lcInsereCheque(const QString& filial, const QString& numero, const QString& emissao)
  {
    // Branch, number and issue date vary; the rest is fixed, and the refusal table is built on it:
    // entry on 10 March 2026, not written off, no custody, portfolio 999. CHDEVOLVIDO is not
    // given, so it stays null. The history repeats the branch, as in "CH 01".
    executar(QStringLiteral("insert into PRETERC (CODEMPRESA, CODBANCO, CODAGEN, CONTA, NUMCHEQUE, DT_EMISSAO, "
                            "DT_ENTRADA, VLRCHEQUE, HISTORICO, SACADO, CODCLIENTE, LANCADO, CGCCPF, ORDEMLIQPAGAR, "
                            "NUMCUSTODIA, CODCARTCUSTODIA) values ('%1', '0237', '01234', '0012345678', '%2', '%3', "
                            "'2026-03-10', 1234567.5, 'CH %1', 'JOSE DA SILVA', '00000001', 'N', '123.456.789-09', 0, "
                            "0, '999')")
               .arg(filial, numero, emissao));
  }

  // The window as its caller prepares it: liquidation (mode 4) of March's
  // cheques of branch 01.
  TFCapturaCheques* lcAbre(const std::function<void(TFCapturaCheques&)>& ajusta = {})
  {
    return abre<TFCapturaCheques>([&] {
      // The settings are filled in before the window is handed to abre, as a real caller would do.
      // The adjustment comes last so that a test can replace any of these values.
      auto* j = new TFCapturaCheques;
      j->ModoCaptura = 4;
      j->TipoCheque = 2;
      // With 0 the cheque must belong to the logged branch; the tests use 1 to let any branch
      // pass.
      j->FiltroFilial = 0;
      j->CodEmpresaLogada = QStringLiteral("01");
      j->DataEntradaIni = QStringLiteral("01/03/2026");
      j->DataEntradaFim = QStringLiteral("31/03/2026");
      if (ajusta) ajusta(*j);
      return j;
    });
  }
  // Valid only while the window opened by lcAbre exists, since the cast itself checks nothing.
  TFCapturaCheques* j() const { return static_cast<TFCapturaCheques*>(janela.data()); }
  void lcPassa(const QString& banda = kLcBandaPadrao)
  {
    ed("CodBarra")->setFocus();
    // Cleared first because QLineEdit reports no change when given the text it already has, and
    // the same band is passed twice in some tests.
    ed("CodBarra")->clear();
    ed("CodBarra")->setText(banda);
  }
  // The window holds nothing: every field empty and no cheque to hand back.
  void lcVerificaLimpa()
  {
    for (const char* campo : {"CodBarra", "CodBanco", "CodAgen", "NumCheque", "Conta", "Dt_Emissao", "Dt_Entrada",
                              "CodCliente", "MostraCliente", "Sacado", "CGCCPF", "Historico"})
      EXPECT_EQ(ed(campo)->text(), "") << campo;
    EXPECT_EQ(janela->findChild<TNumEdit*>("VlrCheque")->Value(), 0.0);
    EXPECT_EQ(j()->chequeAceito(), nullptr);
  }
};

// One refusal: the settings, what differs in the cheque, and the message.
struct TLcRecusa {
  const char* nome;
  int modo;
  int tipo;
  const char* alteracao; // an UPDATE of the cheque, or nullptr
  // Applied after the mode and the type, for settings such as the period or the portfolio; empty
  // when the row needs none.
  std::function<void(TFCapturaCheques&)> ajuste;
  const char* mensagem;
  // Rows that leave it out pass the standard band, so they find the cheque and are refused by a
  // later check.
  QString banda = kLcBandaPadrao;
};

// Takes the database and helpers of the capture tests and adds the parameter, without a second
// test base.
class LcRecusas : public LcCaptura, public ::testing::WithParamInterface<TLcRecusa> {};

// Every refusal ends in the same way: one message, the window cleared, the cursor back in the
// reader field for the next cheque. Ok after that closes as cancelled with the value 0, so a
// caller cannot take the refused cheque for an accepted one.
TEST_P(LcRecusas, MostraAMensagemLimpaETerminaCancelada)
{
  const TLcRecusa& c = GetParam();
  // The cheque is changed before the band is passed, as passing it is what looks the cheque up.
  if (c.alteracao) executar(QString::fromUtf8(c.alteracao));
  lcAbre([&](TFCapturaCheques& w) {
    w.ModoCaptura = c.modo;
    w.TipoCheque = c.tipo;
    if (c.ajuste) c.ajuste(w);
  });
  // What opening the window may have said is dropped, so the list compared below holds just the
  // refusal.
  novasMensagens();
  lcPassa(c.banda);
  EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8(c.mensagem)});
  EXPECT_EQ(mensagens->caixas().last().tipo, TTipoMensagem::Alerta);
  lcVerificaLimpa();
  EXPECT_EQ(foco(), ed("CodBarra"));
  bt("BtOk")->click();
  EXPECT_FALSE(j()->isVisible());
  EXPECT_EQ(j()->result(), QDialog::Rejected);
  EXPECT_EQ(j()->FValorCheque(), 0.0);
}

// There is no WHERE because the fixture inserts a single cheque, which is the one this moves.
const char* const kLcFilial02 = "update PRETERC set CODEMPRESA = '02'";

// The entry date is 10 March, so a period ending on the 9th or starting on the 11th misses it by
// one day. In mode 1, type 1 takes cheques whose CHDEVOLVIDO is null; "N" is refused just like
// "S". In modes 2 and 3, type 0 wants issue and entry on the same day and type 1 wants them apart,
// which gives "à prazo" or "à vista" when they do not fit. Type 2 skips these checks.
INSTANTIATE_TEST_SUITE_P(
  Tabela, LcRecusas,
  ::testing::Values(
    // Lookup and reading.
    TLcRecusa{
      "nao encontrado", 4, 2, nullptr, {}, "Cheque não encontrado.", LcBanda("237", "1234", "000999", "0012345678")},
    TLcRecusa{
      "outra agencia", 4, 2, nullptr, {}, "Cheque não encontrado.", LcBanda("237", "4321", "000101", "0012345678")},
    TLcRecusa{"banda com letra",
              4,
              2,
              nullptr,
              {},
              "A leitora não enviou os dados corretos do cheque. Favor passar novamente o cheque para que o sistema "
              "possa continuar a operação.",
              LcBanda("2X7", "1234", "000101", "0012345678")},
    TLcRecusa{"periodo sem data", 4, 2, nullptr, [](TFCapturaCheques& w) { w.DataEntradaIni.clear(); },
              "A leitora não enviou os dados corretos do cheque. Favor passar novamente o cheque para que o sistema "
              "possa continuar a operação."},
    // Mode 4: liquidation.
    TLcRecusa{"4 filial", 4, 2, kLcFilial02, {}, "Cheque não pertence à filial logada."},
    TLcRecusa{"4 periodo", 4, 2, nullptr, [](TFCapturaCheques& w) { w.DataEntradaFim = "09/03/2026"; },
              "Data de entrada do cheque não corresponde ao período selecionado."},
    TLcRecusa{"4 periodo inicio", 4, 2, nullptr, [](TFCapturaCheques& w) { w.DataEntradaIni = "11/03/2026"; },
              "Data de entrada do cheque não corresponde ao período selecionado."},
    TLcRecusa{"4 baixado", 4, 2, "update PRETERC set LANCADO = 'S'", {}, "Cheque já baixado."},
    TLcRecusa{"4 devolvido", 4, 2, "update PRETERC set CHDEVOLVIDO = 'S'", {}, "Cheque devolvido."},
    TLcRecusa{"4 custodia", 4, 2, "update PRETERC set NUMCUSTODIA = 5", {}, "Cheque em custódia."},
    // Mode 1: returned cheques.
    TLcRecusa{"1 nao devolvido", 1, 0, nullptr, {}, "Cheque não devolvido."},
    TLcRecusa{"1 devolvido N", 1, 1, "update PRETERC set CHDEVOLVIDO = 'N'", {}, "Cheque devolvido."},
    TLcRecusa{"1 devolvido S", 1, 1, "update PRETERC set CHDEVOLVIDO = 'S'", {}, "Cheque devolvido."},
    TLcRecusa{"1 filial", 1, 1, kLcFilial02, {}, "Cheque não pertence à filial logada."},
    TLcRecusa{"1 periodo", 1, 2, nullptr, [](TFCapturaCheques& w) { w.DataEntradaFim = "09/03/2026"; },
              "Data de entrada do cheque não corresponde ao período selecionado."},
    TLcRecusa{"1 carteira", 1, 2, nullptr, [](TFCapturaCheques& w) { w.CodCarteira = "123"; },
              "Cheque não pertence à carteira selecionada."},
    TLcRecusa{"1 baixado", 1, 2, "update PRETERC set LANCADO = 'S'", [](TFCapturaCheques& w) { w.CodCarteira = "999"; },
              "Cheque já baixado."},
    // Mode 2: written-off cheques.
    TLcRecusa{"2 a prazo", 2, 0, nullptr, {}, "Cheque à prazo."},
    TLcRecusa{"2 a vista", 2, 1, "update PRETERC set DT_EMISSAO = DT_ENTRADA", {}, "Cheque à vista."},
    TLcRecusa{"2 filial", 2, 2, kLcFilial02, {}, "Cheque não pertence à filial ativa."},
    TLcRecusa{"2 periodo", 2, 1, nullptr, [](TFCapturaCheques& w) { w.DataEntradaIni = "11/03/2026"; },
              "Data de entrada do cheque não corresponde ao período selecionado."},
    TLcRecusa{"2 data de baixa", 2, 2, "update PRETERC set LANCADO = 'S', DT_BAIXA = '2026-04-05'",
              [](TFCapturaCheques& w) {
                // The write-off date, 5 April, is outside this period, while the entry date still
                // fits its own. The refusal can therefore come only from the second period.
                w.FiltraDataBaixa = true;
                w.DataBaixaIni = "01/03/2026";
                w.DataBaixaFim = "31/03/2026";
              },
              "Data de baixa do cheque não corresponde ao período selecionado."},
    TLcRecusa{"2 nao baixado", 2, 2, nullptr, {}, "Cheque não baixado."},
    TLcRecusa{"2 liquidado", 2, 2, "update PRETERC set LANCADO = 'S', ORDEMLIQPAGAR = 7", {}, "Cheque já liquidado."},
    // Mode 3: open cheques.
    TLcRecusa{"3 a prazo", 3, 0, nullptr, {}, "Cheque à prazo."},
    TLcRecusa{"3 a vista", 3, 1, "update PRETERC set DT_EMISSAO = DT_ENTRADA", {}, "Cheque à vista."},
    TLcRecusa{"3 filial", 3, 1, kLcFilial02, {}, "Cheque não pertence à filial ativa."},
    TLcRecusa{"3 periodo", 3, 1, nullptr, [](TFCapturaCheques& w) { w.DataEntradaFim = "09/03/2026"; },
              "Data de entrada do cheque não corresponde ao período selecionado."},
    TLcRecusa{"3 baixado", 3, 1, "update PRETERC set LANCADO = 'S'", {}, "Cheque já baixado."}),
  [](const ::testing::TestParamInfo<TLcRecusa>& i) {
    QString n = QString::fromUtf8(i.param.nome);
    n.replace(u' ', u'_');
    return n.toStdString();
  });

// The cheques each mode takes, one per mode, with the settings that let it pass.
TEST_F(LcCaptura, CadaModoAceitaSeuChequeEDevolveAoChamador)
{
  struct Caso {
    const char* nome;
    int modo;
    int tipo;
    const char* alteracao;
    std::function<void(TFCapturaCheques&)> ajuste;
  };
  // The changes add up, as all the cases work on the same row. The second sets CHDEVOLVIDO and the
  // third puts it back to null; the case for mode 3 undoes the write-off left by mode 2. Moving a
  // case or running it alone changes the cheque it meets.
  const std::vector<Caso> casos{
    {"4", 4, 2, nullptr, {}},
    {"1 devolvido", 1, 0, "update PRETERC set CHDEVOLVIDO = 'S'", {}},
    {"1 nao devolvido", 1, 1, "update PRETERC set CHDEVOLVIDO = null",
     [](TFCapturaCheques& w) { w.CodCarteira = "999"; }},
    {"2 baixado sem data de baixa", 2, 1, "update PRETERC set LANCADO = 'S', DT_BAIXA = null",
     [](TFCapturaCheques& w) {
       w.FiltraDataBaixa = true;
       // The filter is on, yet a written-off cheque without a write-off date passes; the next case
       // has the date on the last day of the period, which is included.
       w.DataBaixaIni = "01/03/2026";
       w.DataBaixaFim = "31/03/2026";
     }},
    {"2 baixado no periodo", 2, 1, "update PRETERC set LANCADO = 'S', DT_BAIXA = '2026-03-31'",
     [](TFCapturaCheques& w) {
       w.FiltraDataBaixa = true;
       w.DataBaixaIni = "01/03/2026";
       w.DataBaixaFim = "31/03/2026";
     }},
    {"3 a vista", 3, 0, "update PRETERC set LANCADO = 'N', DT_BAIXA = null, DT_EMISSAO = DT_ENTRADA", {}},
    {"4 de outra filial sem filtro", 4, 2, kLcFilial02, [](TFCapturaCheques& w) { w.FiltroFilial = 1; }},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    if (c.alteracao) executar(QString::fromUtf8(c.alteracao));
    // Each case needs a window with its own settings, so the previous one is deleted. On the first
    // pass there is none.
    if (janela) delete janela.data();
    lcAbre([&](TFCapturaCheques& w) {
      w.ModoCaptura = c.modo;
      w.TipoCheque = c.tipo;
      if (c.ajuste) c.ajuste(w);
    });
    novasMensagens();
    lcPassa();
    EXPECT_EQ(novasMensagens(), QStringList());
    // Stops the test here, because the next line uses the pointer.
    ASSERT_NE(j()->chequeAceito(), nullptr);
    EXPECT_EQ(j()->chequeAceito()->GetNumcheque(), "000101");
    bt("BtOk")->click();
    EXPECT_EQ(j()->result(), QDialog::Accepted);
  }
}

TEST_F(LcCaptura, MostraOChequeEEscreveNaGradeDoChamador)
{
  // The update does nothing when PARABAN has no row, and the line after it then inserts one.
  // Either way the flag is "S" before the window opens and decides whether to show the additional
  // data.
  executar("update PARABAN set INFDADOSADIC = 'S'");
  if (contagem("select count(*) from PARABAN") == 0) executar("insert into PARABAN (INFDADOSADIC) values ('S')");
  lcAbre();
  EXPECT_EQ(j()->windowTitle(), "Captura de Cheques");
  EXPECT_TRUE(janela->findChild<QGroupBox*>("GrpDadosAdicionais")->isVisible());
  EXPECT_EQ(foco(), ed("CodBarra"));
  lcPassa();
  EXPECT_EQ(novasMensagens(), QStringList());
  EXPECT_EQ(ed("CodBanco")->text(), "0237");
  EXPECT_EQ(ed("MostraBanco")->text(), "BANCO DOIS");
  EXPECT_EQ(ed("CodAgen")->text(), "01234");
  EXPECT_EQ(ed("NumCheque")->text(), "000101");
  EXPECT_EQ(ed("Conta")->text(), "0012345678");
  EXPECT_EQ(ed("Dt_Emissao")->text(), "01/03/2026");
  EXPECT_EQ(ed("Dt_Entrada")->text(), "10/03/2026");
  EXPECT_DOUBLE_EQ(janela->findChild<TNumEdit*>("VlrCheque")->Value(), 1234567.5);
  EXPECT_EQ(ed("CodCliente")->text(), "00000001");
  EXPECT_EQ(ed("MostraCliente")->text(), "CLIENTE UM");
  EXPECT_EQ(ed("Sacado")->text(), "JOSE DA SILVA");
  EXPECT_EQ(ed("CGCCPF")->text(), "123.456.789-09");
  EXPECT_EQ(ed("Historico")->text(), "CH 01");

  // Enter leaves the reader field for Ok, which ends the window accepted.
  tecla(Qt::Key_Return, "\r");
  // The focus moves to Ok and the window stays open, so the Enter a reader may send after the band
  // does not close it before the user has seen the cheque.
  EXPECT_EQ(foco(), bt("BtOk"));
  bt("BtOk")->click();
  EXPECT_EQ(j()->result(), QDialog::Accepted);
  EXPECT_DOUBLE_EQ(j()->FValorCheque(), 1234567.5);

  // One row is just the title, so there is no cheque to compare with and the answer is false.
  QTableWidget grade(1, 10);
  EXPECT_FALSE(j()->FChequeNaGrade(&grade));
  grade.setRowCount(2); // title row and the empty last row
  j()->PAdicionaNaGrade(&grade);
  // The cheque went into row 1, which was the empty last row, and a new empty one was left below
  // it: two rows became three.
  ASSERT_EQ(grade.rowCount(), 3);
  QStringList linha;
  // A cell without an item is shown as "(nada)", which tells it apart from the first column, where
  // an item exists with an empty text.
  for (int c = 0; c < 10; ++c) linha << (grade.item(1, c) ? grade.item(1, c)->text() : QStringLiteral("(nada)"));
  EXPECT_EQ(linha, (QStringList{"", "01", "0237", "01234", "0012345678", "000101", "01/03/2026", "10/03/2026",
                                "1.234.567,50", "CH 01"}));
  EXPECT_EQ(grade.item(2, 0), nullptr);
  EXPECT_TRUE(j()->FChequeNaGrade(&grade));
  // With one digit of the number changed the row is another cheque, so the check for a repeated
  // one must answer no again.
  grade.item(1, 5)->setText("000102");
  EXPECT_FALSE(j()->FChequeNaGrade(&grade));
}

TEST_F(LcCaptura, SemDadosAdicionaisEDocumentoVazioSemMascara)
{
  // Only the punctuation of a document mask, with no digit. It must count as no document: an empty
  // field, and no mask left on it.
  executar("update PRETERC set CGCCPF = '  .   .   /    -  '");
  lcAbre();
  EXPECT_FALSE(janela->findChild<QGroupBox*>("GrpDadosAdicionais")->isVisible());
  lcPassa();
  ASSERT_NE(j()->chequeAceito(), nullptr);
  EXPECT_EQ(ed("CGCCPF")->text(), "");
  EXPECT_EQ(ed("CGCCPF")->inputMask(), "");
}

// The branch is no part of the lookup: of the same cheque in two branches the
// earliest issue wins, and with the branch filtered another branch's cheque
// found first is refused even when the logged branch has one.
TEST_F(LcCaptura, ChequeDeEmissaoMaisAntigaVenceEmQualquerFilial)
{
  // The cheque of branch 01 is moved to 5 March so that the one inserted next for branch 02,
  // issued on the 2nd, is the earlier of the two.
  executar("update PRETERC set DT_EMISSAO = '2026-03-05'");
  lcInsereCheque("02", "000101", "2026-03-02");
  struct Caso {
    int filtro;
    const char* filialLogada;
    const char* filialAceita; // nullptr: refused
  };
  // The lookup finds branch 02's cheque each time. With the filter on, that suits the logged
  // branch 02 and is refused for 01 and 03, although 01 has a cheque with the same data. With the
  // filter off, 01 receives the cheque of branch 02.
  for (const Caso& c : {Caso{0, "01", nullptr}, Caso{0, "02", "02"}, Caso{1, "01", "02"}, Caso{0, "03", nullptr}}) {
    SCOPED_TRACE(QStringLiteral("filtro %1 filial %2").arg(c.filtro).arg(c.filialLogada).toStdString());
    if (janela) delete janela.data();
    lcAbre([&](TFCapturaCheques& w) {
      w.FiltroFilial = c.filtro;
      w.CodEmpresaLogada = QString::fromLatin1(c.filialLogada);
    });
    novasMensagens();
    lcPassa();
    if (!c.filialAceita) {
      EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8("Cheque não pertence à filial logada.")});
      EXPECT_EQ(j()->chequeAceito(), nullptr);
      continue;
    }
    EXPECT_EQ(novasMensagens(), QStringList());
    ASSERT_NE(j()->chequeAceito(), nullptr);
    EXPECT_EQ(j()->chequeAceito()->GetCodempresa(), QString::fromLatin1(c.filialAceita));
  }
}

TEST_F(LcCaptura, LeAoTrigesimoQuartoCaractereDigitado)
{
  lcAbre();
  ed("CodBarra")->setFocus();
  // The characters arrive one by one, as from a reader that acts as a keyboard. After 33 of them
  // nothing may have been looked up or refused, since the band is still incomplete.
  for (QChar c : kLcBandaPadrao.left(33)) tecla(0, QString(c));
  EXPECT_EQ(ed("CodBarra")->text(), kLcBandaPadrao.left(33));
  EXPECT_EQ(ed("CodBanco")->text(), "");
  EXPECT_EQ(j()->chequeAceito(), nullptr);
  // This last character completes the band and starts the reading, with no Enter needed.
  tecla(0, kLcBandaPadrao.right(1));
  EXPECT_EQ(novasMensagens(), QStringList());
  EXPECT_EQ(ed("CodBanco")->text(), "0237");
  ASSERT_NE(j()->chequeAceito(), nullptr);
}

TEST_F(LcCaptura, EscLimpaETerminaCanceladaComCampoVazio)
{
  lcAbre();
  lcPassa();
  ASSERT_NE(j()->chequeAceito(), nullptr);
  // The first effect of Esc on a filled window is to clear it; the window stays open and the
  // accepted cheque is dropped.
  tecla(Qt::Key_Escape);
  EXPECT_TRUE(j()->isVisible());
  lcVerificaLimpa();
  // Ok after the window was cleared hands nothing back.
  bt("BtOk")->click();
  EXPECT_EQ(j()->result(), QDialog::Rejected);

  if (janela) delete janela.data();
  lcAbre();
  lcPassa();
  bt("BtLimpar")->click();
  lcVerificaLimpa();
  // The reader field is already empty here, so the same key now closes the window as cancelled.
  tecla(Qt::Key_Escape);
  EXPECT_FALSE(j()->isVisible());
  EXPECT_EQ(j()->result(), QDialog::Rejected);

  if (janela) delete janela.data();
  lcAbre();
  lcPassa();
  // Leaving through this button hands nothing back even though a cheque had been accepted.
  bt("BtSair")->click();
  EXPECT_FALSE(j()->isVisible());
  EXPECT_EQ(j()->result(), QDialog::Rejected);
}

// A bank with no reader configuration asks at every cheque; "Não" leaves the
// window as it is, "Sim" clears it and opens the configuration, where the
// cheque passed sets the bank up; from then on its cheques are read.
TEST_F(LcCaptura, BancoSemConfiguracaoPerguntaEConfigura)
{
  executar("delete from CONFLEITOR");
  QStringList abertas;
  // Dialogs opened by the window run through this function instead of a modal loop, which would
  // wait for a user. It keeps the title of each one, so the test can tell whether the
  // configuration was opened.
  TExecutorModal::setExecutor([&](QDialog* d) {
    abertas << d->windowTitle();
    d->show();
    processa();
    auto* conf = qobject_cast<TConfgLeitora*>(d);
    if (conf) {
      auto* codBarra = conf->findChild<QLineEdit*>("CodBarra");
      // The window first proposes start 22 with 13 digits. One click on BtMenosE gives 23 and 12,
      // and two on BtMenosD bring the count to 10, which is the account proper.
      codBarra->setText(kLcBandaPadrao);
      conf->findChild<QPushButton*>("BtMenosE")->click();
      conf->findChild<QPushButton*>("BtMenosD")->click();
      conf->findChild<QPushButton*>("BtMenosD")->click();
      EXPECT_EQ(conf->findChild<QLineEdit*>("Conta")->text(), "0012345678");
      conf->findChild<QPushButton*>("BtOk")->click();
      conf->findChild<QPushButton*>("BtSair")->click();
    }
    return d->result();
  });
  lcAbre();
  const QString pergunta = "O banco 0237 não está configurado para a leitora. Deseja configurar agora?";
  // Done twice to show that a "Não" is not remembered: the question comes back with the next
  // cheque. The bank stays on the screen and there is no cheque to hand back.
  for (int vez = 0; vez < 2; ++vez) {
    mensagens->responder(false);
    lcPassa();
    EXPECT_EQ(novasMensagens(), QStringList{pergunta});
    EXPECT_EQ(mensagens->caixas().last().titulo, "Confirmação");
    EXPECT_EQ(ed("CodBanco")->text(), "0237");
    EXPECT_EQ(j()->chequeAceito(), nullptr);
    ed("CodBarra")->clear();
  }
  // After two refusals no dialog has been opened.
  EXPECT_EQ(abertas, QStringList());

  mensagens->responder(true);
  lcPassa();
  EXPECT_EQ(novasMensagens(), QStringList{pergunta});
  EXPECT_EQ(abertas, QStringList{"Configuração do Leitor de Cheques"});
  lcVerificaLimpa();
  // Bank, digits and start, as the clicks in the dialog left them.
  EXPECT_EQ(valor("select BANCO || ':' || NUMDIGCONTA || ':' || INICIOCONTA from CONFLEITOR").toString(), "0237:10:23");

  // The cheque that raised the question was cleared with the window, so it has to be passed again;
  // this time it is read without asking.
  lcPassa();
  EXPECT_EQ(novasMensagens(), QStringList());
  ASSERT_NE(j()->chequeAceito(), nullptr);
  EXPECT_EQ(ed("Conta")->text(), "0012345678");
}

// ------------------------------------------------------------ the configuration

class LcConfiguracao : public TesteCadastro {
protected:
  void SetUp() override
  {
    TesteCadastro::SetUp();
    // One registered bank and no reader configuration, so each test starts with nothing saved.
    executar("insert into BANCOS (CODBANCO, NOMEBANCO) values ('0237', 'BANCO DOIS')");
  }
  TConfgLeitora* lcAbreConf(const QString& inicial = {})
  {
    return abre<TConfgLeitora>([&] {
      auto* c = new TConfgLeitora;
      // Must be set before the window is shown, as that is when it reads the band handed over.
      c->CodBarraInicial = inicial;
      return c;
    });
  }
  TConfgLeitora* c() const { return static_cast<TConfgLeitora*>(janela.data()); }
  void lcPassa(const QString& banda = kLcBandaPadrao)
  {
    ed("CodBarra")->setFocus();
    ed("CodBarra")->clear();
    ed("CodBarra")->setText(banda);
  }
  void lcClica(const char* botao, int vezes = 1)
  {
    for (int i = 0; i < vezes; ++i) bt(botao)->click();
  }
  QString lcLinhas()
  {
    // Gives the whole table as one text ordered by bank, such as "0237:3:29 0999:10:23", with the
    // digits before the start. An empty table gives null and so an empty text.
    return valor("select list(L, ' ') from (select BANCO || ':' || NUMDIGCONTA || ':' || INICIOCONTA as L "
                 "from CONFLEITOR order by BANCO)")
      .toString();
  }
  void lcVerificaLimpa()
  {
    for (const char* campo : {"CodBarra", "CodBanco", "MostraBanco", "CodAgen", "NumCheque", "Conta"})
      EXPECT_EQ(ed(campo)->text(), "") << campo;
  }
};

TEST_F(LcConfiguracao, ProporContaEAjustarComOsBotoes)
{
  lcAbreConf();
  EXPECT_EQ(janela->windowTitle(), "Configuração do Leitor de Cheques");
  lcPassa();
  EXPECT_EQ(ed("CodBanco")->text(), "0237");
  EXPECT_EQ(ed("MostraBanco")->text(), "BANCO DOIS");
  EXPECT_EQ(ed("CodAgen")->text(), "1234");
  EXPECT_EQ(ed("NumCheque")->text(), "000101");
  // The first proposal goes from position 22 to the end, 13 characters, so it includes a character
  // before the account and two after it for the user to trim. The agency is shown here without the
  // extra zero.
  EXPECT_EQ(ed("Conta")->text(), "800123456783:");
  EXPECT_EQ(c()->inicioConta(), 22);
  EXPECT_EQ(c()->digitosConta(), 13);
  EXPECT_EQ(foco(), bt("BtMenosE"));

  struct Passo {
    const char* botao;
    const char* conta;
    int inicio;
    int digitos;
  };
  // The buttons on the left edge move start and count together and leave the end in place; those
  // on the right edge change the count alone. From 22 and 13 the steps give 23 and 12, 23 and 11,
  // 23 and 10, 22 and 11, 23 and 10, then 23 and 11.
  for (const Passo& p : {Passo{"BtMenosE", "00123456783:", 23, 12}, Passo{"BtMenosD", "00123456783", 23, 11},
                         Passo{"BtMenosD", "0012345678", 23, 10}, Passo{"BtMaisE", "80012345678", 22, 11},
                         Passo{"BtMenosE", "0012345678", 23, 10}, Passo{"BtMaisD", "00123456783", 23, 11}}) {
    SCOPED_TRACE(p.botao);
    bt(p.botao)->click();
    EXPECT_EQ(ed("Conta")->text(), p.conta);
    EXPECT_EQ(c()->inicioConta(), p.inicio);
    EXPECT_EQ(c()->digitosConta(), p.digitos);
  }
  EXPECT_EQ(novasMensagens(), QStringList());
}

TEST_F(LcConfiguracao, ContaComZeroDigitosMostraQuinzeEMaisDParaNoFimDaBanda)
{
  // The band's closing character as some keyboards type it.
  const QString banda = kLcBandaPadrao.left(33) + QStringLiteral("Ç");
  lcAbreConf();
  lcPassa(banda);
  lcClica("BtMenosD", 12); // 1 digit left
  EXPECT_EQ(ed("Conta")->text(), "8");
  // Far more clicks than there is room for. From position 22 the band has 13 characters left, so
  // the count stops there and the last one shown is the closing character.
  lcClica("BtMaisD", 20); // grows up to the closing character, then stops
  EXPECT_EQ(ed("Conta")->text(), "80012345678" + QStringLiteral("3Ç"));
  EXPECT_EQ(c()->digitosConta(), 13);
  lcClica("BtMenosD", 12);
  lcClica("BtMenosE"); // count 0: 15 characters from the start
  EXPECT_EQ(c()->inicioConta(), 23);
  EXPECT_EQ(c()->digitosConta(), 0);
  // mid counts from 0, so 22 is position 23. Fifteen characters are asked for, but the band has 12
  // from there, and both sides stop at its end.
  EXPECT_EQ(ed("Conta")->text(), banda.mid(22, 15));
  EXPECT_EQ(novasMensagens(), QStringList());
}

TEST_F(LcConfiguracao, SemChequeRecusaCadaBotao)
{
  const QString msg = "Favor passar o cheque no leitor para iniciar a configuração.";
  lcAbreConf();
  novasMensagens();
  // Each button must refuse by itself when no cheque was passed, with the same alert, as none of
  // them has a band to work on.
  for (const char* b : {"BtMenosE", "BtMaisE", "BtMenosD", "BtMaisD", "BtOk"}) {
    SCOPED_TRACE(b);
    bt(b)->click();
    EXPECT_EQ(novasMensagens(), QStringList{msg});
    EXPECT_EQ(mensagens->caixas().last().tipo, TTipoMensagem::Alerta);
  }
  // Ok needs every part of the cheque on screen.
  lcPassa();
  // Takes the count from 13 to 0 and leaves the account empty. Ok then treats the cheque as
  // incomplete: it warns, clears the window and writes no row.
  lcClica("BtMenosD", 13);
  EXPECT_EQ(ed("Conta")->text(), "");
  bt("BtOk")->click();
  EXPECT_EQ(novasMensagens(), QStringList{msg});
  lcVerificaLimpa();
  EXPECT_EQ(lcLinhas(), "");
  // A band that is not a cheque's.
  lcPassa(LcBanda("2X7", "1234", "000101", "0012345678"));
  EXPECT_EQ(novasMensagens(),
            QStringList{"A leitora não enviou os dados corretos do cheque. Favor passar novamente o cheque para que o "
                        "sistema possa continuar a operação."});
  lcVerificaLimpa();
}

TEST_F(LcConfiguracao, GravaIncluiOuAlteraOBancoEGuardaAUltimaPosicao)
{
  lcAbreConf(kLcBandaPadrao);
  EXPECT_EQ(ed("CodBanco")->text(), "0237"); // the band handed over is read when shown
  lcClica("BtMenosE");
  lcClica("BtMenosD", 2);
  bt("BtOk")->click();
  EXPECT_EQ(novasMensagens(), QStringList());
  EXPECT_EQ(lcLinhas(), "0237:10:23");
  lcVerificaLimpa();
  // The save must close its transaction; one left open would hold the row and swallow later work
  // on the same connection.
  EXPECT_FALSE(TConexoesPrograma::get()->DbOrvalis()->emTransacao());

  // The same bank again: the row is edited. The account "123" shown from
  // position 23 occurs again later in this band; the last position is kept.
  lcPassa(LcBanda("237", "1234", "123123", "1231231231"));
  lcClica("BtMenosE");    // start 23, 12 digits
  lcClica("BtMenosD", 9); // "123"
  EXPECT_EQ(ed("Conta")->text(), "123");
  bt("BtOk")->click();
  // The account was shown from position 23, but the same "123" is found last at 29, and that is
  // the start stored. The row of bank 0237 was changed and not doubled.
  EXPECT_EQ(lcLinhas(), "0237:3:29");
  // A bank not registered is still configured.
  lcPassa(LcBanda("999", "0001", "000001", "0000000001"));
  EXPECT_EQ(ed("MostraBanco")->text(), "Banco não Cadastrado.");
  lcClica("BtMenosE");
  lcClica("BtMenosD", 2);
  bt("BtOk")->click();
  // An unregistered bank gets a row of its own and the one for 0237 is untouched.
  EXPECT_EQ(lcLinhas(), "0237:3:29 0999:10:23");
  EXPECT_EQ(novasMensagens(), QStringList());
}

TEST_F(LcConfiguracao, FalhaAoGravarDesfazEAvisa)
{
  lcAbreConf();
  TConexaoBanco* db = TConexoesPrograma::get()->DbOrvalis();
  // Brings the window to the same state before every attempt, start 23 with 10 digits, and drops
  // the messages so that each attempt is judged on its own.
  const auto prepara = [this] {
    lcPassa();
    lcClica("BtMenosE");
    lcClica("BtMenosD", 2);
    novasMensagens();
  };
  // Every statement of the save made to fail in turn: nothing stays, the
  // transaction is not left open and the user is told.
  int falhas = 0;
  const teste::TResultadoFalhas r = teste::falhaEmCadaComando(
    conexao(), {"CONFLEITOR"},
    [&] {
      bt("BtOk")->click();
      const QStringList m = novasMensagens();
      // In a run where no failure was injected the save goes through, and there is no error
      // message to check.
      if (!TInjecaoFalhas::disparou()) return;
      ++falhas;
      EXPECT_FALSE(db->emTransacao());
      ASSERT_EQ(m.size(), 1);
      // The message must name the table and carry the text of the failed statement, whose number
      // is the count of those executed so far.
      EXPECT_EQ(m.first(), "Ocorreu o seguinte erro ao tentar gravar o registro na tabela \"ConfLeitor\"\r" +
                             TInjecaoFalhas::mensagem(TInjecaoFalhas::comandos()));
      EXPECT_EQ(mensagens->caixas().last().tipo, TTipoMensagem::Informacao);
    },
    prepara);
  EXPECT_EQ(r.problemas, QStringList());
  EXPECT_GE(r.falhasInjetadas, 2) << "the read and the insert";
  // The checks above sit inside a callback, so this proves that they ran once for each failure
  // injected and were not skipped.
  EXPECT_EQ(falhas, r.falhasInjetadas);
  EXPECT_EQ(lcLinhas(), "0237:10:23");
  EXPECT_FALSE(db->emTransacao());

  // The edit of an existing row, failing at its update, leaves the old row.
  prepara();
  // One digit less than the stored row, 9 against 10, so a change that slipped through the failed
  // save would show in the table.
  lcClica("BtMenosD");
  // The first statement reads the bank's row and the second updates it, so the failure hits after
  // the row has been found.
  TInjecaoFalhas::armar(2, db);
  bt("BtOk")->click();
  // Disarmed before anything else touches the database, so that the save tried again below is a
  // real one.
  TInjecaoFalhas::desarmar();
  EXPECT_TRUE(TInjecaoFalhas::disparou());
  EXPECT_FALSE(db->emTransacao());
  EXPECT_EQ(novasMensagens().size(), 1);
  EXPECT_EQ(lcLinhas(), "0237:10:23");
  // And the window saves again afterwards.
  bt("BtOk")->click();
  EXPECT_EQ(novasMensagens(), QStringList());
  // The failed save left the cheque and the adjustment on the screen, so Ok alone is enough to
  // store the 9 digits, without passing the cheque again.
  EXPECT_EQ(lcLinhas(), "0237:9:23");
}

TEST_F(LcConfiguracao, EscLimpaOuFecha)
{
  lcAbreConf();
  lcPassa();
  tecla(Qt::Key_Escape);
  EXPECT_TRUE(janela->isVisible());
  lcVerificaLimpa();
  tecla(Qt::Key_Escape);
  processa();
  // Qt puts off a deleteLater until control returns to the event loop, and ordinary event
  // processing may leave it pending, so the deletion is sent explicitly before the pointer is
  // checked.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(janela.isNull()); // freed when closed
}

} // namespace
