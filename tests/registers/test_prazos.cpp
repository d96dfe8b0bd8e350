// The payment-term register: the plan rules, the guards of a term other
// records use, and the window storing, altering and deleting terms on a real
// database with its integration and audit rows.
#include "UApoioCadastros.h"
#include "UApoioCadastrosSimples.h"
#include "UCliqueUsuario.h"
#include "UFalhaEmCadaComando.h"
#include "core/base/UExcecao.h"
#include "registers/prazos/UCadCdPra.h"
#include "registers/prazos/UPrazoPagamentoBO.h"
#include "reporting/textprint/UPrintFast.h"
#include "core/controles/UComboLookup.h"
#include "core/sessao/USessao.h"
#include "core/controles/UCatalogoJanelas.h"
#include "registers/URegistroJanelasCadastros.h"
#include <QLabel>
#include <QCheckBox>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// ------------------------------------------------------------------ plan rules

struct PzCasoPlano {
  double prazos[12];
  double percentuais[12];
  int campo;          // n of the field checked; negative: the percentage -n
  const char* mensagem;
  // True for the refusals of a gap or of a term out of order, where the value typed has to go. A
  // negative value is refused but left in the field.
  bool limpa;
  // True only together with the message about earlier terms being zero: the focus then returns to
  // the first term, so that the plan is filled from the start.
  bool focoPrazo1;
};

TEST(PzRegrasPlano, PrazosEPercentuais)
{
  // Positions not listed are zero, so {30, 60} means ten unused terms after the second. The
  // wording differs in capitals and punctuation from field to field, and the texts are compared
  // exactly. Term 1 is exempt from the rule against zeros: {0, 30, 60} passes for field 3, while
  // {30, 0, 60} does not. Equal terms such as {30, 30} are refused as well.
  const PzCasoPlano casos[] = {
    {{0, 30, 60}, {0, 50, 50}, 2, "", false, false},
    {{0, 30, 60}, {0, 50, 50}, 3, "", false, false},
    {{30, 0, 60}, {}, 3, "Todos os Prazos anteriores a este devem ser diferentes de zero. (Exceto o prazo 1)", true, true},
    {{30, 60, 0, 90}, {}, 4, "Todos os prazos anteriores a este devem ser diferentes de zero. (Exceto o Prazo 1)", true, true},
    {{30, 60, 90, 120, 150, 0, 210}, {}, 7,
     "Todos os Prazos Anteriores a Este Devem Ser Diferentes de Zero. (Exceto o Prazo 1)", true, true},
    {{30, 60, 45}, {}, 3, "Este prazo deve ser maior que todos os prazos anteriores.", true, false},
    {{30, 30}, {}, 2, "Este Prazo deve ser maior que todos os prazos anteriores !", true, false},
    {{30, 60, 90, 120, 150, 180, 210, 240, 270, 300, 330, 100}, {}, 12,
     "Este Prazo deve ser maior que todos os prazos anteriores.", true, false},
    {{30, 60, 0}, {}, 3, "", false, false},  // a term of 0 is accepted
    {{30, -1}, {}, 2, "Prazo 2 não pode ser menor que zero.", false, false},
    {{0, 0, 0, 0, 0, 0, 0, 30}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 10}, -10,
     "O Prazo De Um Percentual Deve Ser Diferente de Zero !(Exceto Percentual 1)", true, true},
    {{0}, {100}, -1, "", false, false},  // the first instalment may fall on the issue date
    {{30, 60}, {50, -5}, -2, "Percentual 2 não pode ser menor que zero.", false, false},
  };
  for (const PzCasoPlano& c : casos) {
    // The sign of campo chooses the check: 3 validates the third term, -10 the tenth percentage,
    // which also needs the terms because a percentage without its term is refused.
    const TRecusaPrazo r = c.campo > 0 ? TPrazoPagamentoBO::FValidaPrazo(c.prazos, c.campo)
                                       : TPrazoPagamentoBO::FValidaPercentual(c.prazos, c.percentuais, -c.campo);
    EXPECT_EQ(r.mensagem, QString::fromUtf8(c.mensagem)) << c.campo;
    EXPECT_EQ(r.limpa, c.limpa) << c.campo;
    EXPECT_EQ(r.focoPrazo1, c.focoPrazo1) << c.campo;
  }
}

// A plan is valid when its percentages add up to 100 or when it has none at all. A hundredth more
// or less is already refused, as in 50 + 50.01. The case with nine values adds 83.6 and 16.4;
// decimal fractions like these have no exact binary form, so the total has to tolerate the
// rounding residue without accepting 0.01.
TEST(PzRegrasPlano, TotalDosPercentuais)
{
  struct {
    double percentuais[12];
    bool valido;
  } casos[] = {
    {{33.33, 33.33, 33.34}, true},
    {{30, 30, 30}, false},
    {{}, true},
    {{10.1, 10.2, 10.3, 10.4, 10.5, 10.6, 10.7, 10.8, 16.4}, true},
    {{50, 50.01}, false},
    {{0.01}, false},
  };
  for (const auto& c : casos) EXPECT_EQ(TPrazoPagamentoBO::FTotalValido(c.percentuais), c.valido) << c.percentuais[0];
}

// ------------------------------------------------------------------ the window

class PzJanela : public TesteCadastro {
protected:
  void SetUp() override
  {
    TesteCadastro::SetUp();
    // The bank the update registers: the bank lists hold the cases' own.
    executar("DELETE FROM BANCOS WHERE CODBANCO = '0097'");
  }
  TCadCdPra* abrePrazos() { return abre<TCadCdPra>([] { return new TCadCdPra(); }); }
  // Valid only after the window was opened as a TCadCdPra: the cast is not checked at run time.
  TCadCdPra* j() const { return static_cast<TCadCdPra*>(janela.data()); }
  QRadioButton* radio(const char* nome) const { return janela->findChild<QRadioButton*>(QString::fromLatin1(nome)); }
  QCheckBox* caixa(const char* nome) const { return janela->findChild<QCheckBox*>(QString::fromLatin1(nome)); }
  // Enter goes to the widget with the focus, so the focus is set first. In CodPrazo this is what
  // looks the typed code up; setText alone does not open the record.
  void enterEm(const char* campo)
  {
    ed(campo)->setFocus();
    tecla(Qt::Key_Return, QStringLiteral("\r"));
  }
  // PARACAD holds the setting in a single row, so an existing row is updated rather than a second
  // one added. The tests call this before opening the window.
  void integracaoLigada()
  {
    if (contagem(QStringLiteral("select count(*) from PARACAD")) == 0)
      executar(QStringLiteral("insert into PARACAD (HABILITACAMPOSINTEGCONDPAG) values ('S')"));
    else executar(QStringLiteral("update PARACAD set HABILITACAMPOSINTEGCONDPAG = 'S'"));
  }
  // Stores a term directly, with one instalment of 100 percent at 30 days and neither parcels nor
  // a fixed day. The code is stored as given, so callers pass all three digits.
  void prazo(const char* codigo, const char* descricao)
  {
    executar(QStringLiteral("insert into CONDPAG (CODPRAZO, DESCRICAO, PRAZO1, PERCENT1, NUMPARCELAS, VENCERNODIA) "
                            "values ('%1', '%2', 30, 100, 0, 0)")
               .arg(QString::fromLatin1(codigo), QString::fromLatin1(descricao)));
  }
};

TEST_F(PzJanela, AVistaInclusaoEAlteracaoComIntegracaoEAuditoria)
{
  // Opening the window is enough to create the cash term "000" in an empty table. Counts of
  // CONDPAG in the other tests therefore include one row more than they insert.
  abrePrazos();
  EXPECT_EQ(valor("select DESCRICAO || '|' || cast(PRAZO1 as integer) || '|' || cast(PERCENT12 as integer) "
                  "from CONDPAG where CODPRAZO = '000'").toString(),
            QStringLiteral("À VISTA|0|0"));

  // The code proposed is the one after the highest stored; with "000" alone in the table that is
  // "001".
  bt("BtInc")->click();
  EXPECT_EQ(ed("CodPrazo")->text(), "001");
  ed("Descricao")->setText(QStringLiteral("TRINTA SESSENTA"));
  // The condition decides which group of fields is open: choosing terms enables Prazo1 and the
  // rest of the plan and closes the number of parcels.
  radio("rgCondicaoPrazos")->click();
  EXPECT_TRUE(ed("Prazo1")->isEnabled());
  EXPECT_FALSE(ed("NumParcelas")->isEnabled());
  ed("Prazo1")->setText("30");
  // Typed with a decimal comma, as the fields show it, while the database returns 33.34 with a
  // point. The three percentages add up to exactly 100, so the plan is accepted.
  ed("Percent1")->setText("33,33");
  ed("Prazo2")->setText("60");
  ed("Percent2")->setText("33,33");
  ed("Prazo3")->setText("90");
  ed("Percent3")->setText("33,34");
  caixa("GerarCxaTotal")->setChecked(true);
  bt("BtOk")->click();
  // novasMensagens returns the messages shown since it was last called. An empty list here means
  // that the save asked and refused nothing; elsewhere a bare call discards earlier messages.
  EXPECT_EQ(novasMensagens(), QStringList());
  // The casts fix the text of the numeric columns, so the row can be compared as one string.
  // NUMPARCELAS and INTERVALODIASPARCELAS are stored as 0 for a plan by terms, not as null, which
  // would make the whole concatenation null.
  EXPECT_EQ(valor("select cast(PRAZO3 as integer) || '|' || cast(PERCENT3 as numeric(9, 2)) || '|' || NUMPARCELAS || '|' || INTERVALODIASPARCELAS || '|' || "
                  "TIPOVENDA || '|' || GERARCXATOTAL from CONDPAG where CODPRAZO = '001'")
              .toString(),
            QStringLiteral("90|33.34|0|0|2|S"));
  EXPECT_EQ(ed("CodPrazo")->text(), "002");  // stays in Inclusão with the next code
  EXPECT_EQ(j()->Opcao(), "I");

  // Alteração by a typed code, now due on day 10: the plan goes to zero.
  bt("BtCancelar")->click();
  bt("BtAlt")->click();
  // The typed "1" finds "001": the code is completed with zeros on the left before the lookup.
  ed("CodPrazo")->setText("1");
  enterEm("CodPrazo");
  EXPECT_EQ(ed("Descricao")->text(), "TRINTA SESSENTA");
  EXPECT_EQ(ed("Percent3")->text(), "33,34");
  ed("NumDiaVencer")->setText("10");
  caixa("GerarCxaTotal")->setChecked(false);
  bt("BtOk")->click();
  EXPECT_EQ(novasMensagens(), QStringList());
  // None of these four columns can be negative after the checks of the plan, so a sum of 0 proves
  // that each of them was cleared.
  EXPECT_EQ(valor("select cast(PRAZO1 + PRAZO3 + PERCENT1 + PERCENT3 as integer) || '|' || VENCERNODIA from CONDPAG "
                  "where CODPRAZO = '001'")
              .toString(),
            QStringLiteral("0|10"));

  // One integration and one audit row per save, the alteration as such.
  EXPECT_EQ(valor("select list(ACAO || TABELA || CHAVE, ',') from (select ACAO, TABELA, CHAVE from MVINTEG "
                  "order by ACAO desc)")
              .toString(),
            QStringLiteral("ICONDPAG001,ACONDPAG001"));
  // The observation orders the rows: descending, the S of the insertion comes before the N written
  // by the alteration. The key joins the name of the audited field and the code of the term.
  EXPECT_EQ(valor("select list(ACAO || '|' || CHAVE || '|' || OBSERVACAO, ',') from (select ACAO, CHAVE, OBSERVACAO "
                  "from MOVLOG where NOMETAB = 'CONDPAG' order by OBSERVACAO desc)")
              .toString(),
            QStringLiteral("Inclusão|GerarCxaTotal 001|GerarCxaTotal = S,Inclusão|GerarCxaTotal 001|GerarCxaTotal = N"));
}

TEST_F(PzJanela, OkConfereFormaContaBancoAgenciaEConta)
{
  integracaoLigada();
  executar("insert into FORPGTO (CODFORMA, DESCFORMA) values ('01', 'DINHEIRO')");
  executar("insert into BANCOS (CODBANCO, NOMEBANCO) values ('0001', 'BANCO UM')");
  executar("insert into AGENCIA (CODBANCO, CODAGEN, CODCIDADE, NOMEAGEN) values ('0001', '00001', '1', 'CENTRO')");
  executar("insert into CONTAS (CODBANCO, CODAGEN, CONTA, CODEMPRESA) values ('0001', '00001', '123', '01')");
  // An existing account that belongs to company 07. It separates the refusal of another company's
  // account from that of an unknown one.
  executar("insert into CONTAS (CODBANCO, CODAGEN, CONTA, CODEMPRESA) values ('0001', '00001', '456', '07')");
  executar("insert into PCONTAS (CONTACX, DESCRICAO, DC) values ('0101001', 'CAIXA', 'C')");
  abrePrazos();
  struct {
    const char* forma;
    const char* tipo;  // integration radio
    const char* banco;
    const char* agencia;
    const char* conta;
    const char* contaCx;
    // An empty text marks the case that must be stored. Each bank case is right up to the item it
    // names, so the refusal can come from that item alone: bank 1 is valid when agency 77 fails,
    // and agency 1 when account 999 does.
    const char* mensagem;
  } casos[] = {
    {"99", "rgTipoIntegracaoBancos", "", "", "", "", "Código não cadastrado"},
    {"1", "rgTipoIntegracaoBancos", "999", "", "", "", "Banco Inválido !"},
    {"1", "rgTipoIntegracaoBancos", "1", "77", "", "", "Agência Inválida !"},
    {"1", "rgTipoIntegracaoBancos", "1", "1", "999", "", "Conta Inválida !"},
    {"1", "rgTipoIntegracaoBancos", "1", "1", "456", "", "A Empresa desta Conta é diferente da Empresa atual !"},
    {"1", "rgTipoIntegracaoCaixa", "", "", "", "0909999", "Conta Caixa Não Cadastrada ou Inválida!"},
    {"1", "rgTipoIntegracaoBancos", "1", "1", "123", "", ""},
  };
  for (const auto& c : casos) {
    bt("BtInc")->click();
    ed("Descricao")->setText(QStringLiteral("TESTE"));
    radio("rgCondicaoPrazos")->click();
    ed("Prazo1")->setText("30");
    ed("CodForma")->setText(QString::fromLatin1(c.forma));
    // The type of integration decides what Ok checks: the bank, agency and account for one, the
    // cash account for the other. The cash case leaves the bank fields empty and is not refused
    // for that.
    radio(c.tipo)->click();
    ed("CodBanco")->setText(QString::fromLatin1(c.banco));
    ed("CodAgen")->setText(QString::fromLatin1(c.agencia));
    ed("Conta")->setText(QString::fromLatin1(c.conta));
    ed("ContaCxa")->setText(QString::fromLatin1(c.contaCx));
    // Messages shown while the fields were being filled are discarded, so the list read after the
    // click holds only what Ok itself showed.
    novasMensagens();
    bt("BtOk")->click();  // with the mouse: no field was left with Enter
    const QStringList vistas = novasMensagens();
    if (*c.mensagem) {
      EXPECT_EQ(vistas, QStringList{QString::fromUtf8(c.mensagem)}) << c.mensagem;
      // The single row is the cash term created on opening; a refused save must add nothing.
      EXPECT_EQ(contagem(QStringLiteral("select count(*) from CONDPAG")), 1) << c.mensagem;
      // A refused save leaves the window in insertion with its data. Cancelling brings it back to
      // the idle state, where the next turn can press BtInc.
      bt("BtCancelar")->click();
    } else {
      EXPECT_EQ(vistas, QStringList());
    }
  }
  // The short codes typed are stored completed with zeros: 1 became "01", "0001" and "00001". The
  // cash account is null with a bank integration, and without the coalesce it would make the whole
  // text null.
  EXPECT_EQ(valor("select CODFORMA || '|' || CODBANCO || '|' || CODAGEN || '|' || CONTA || '|' || TIPOINTEGRACAO || "
                  "'|' || coalesce(CONTACX, '-') from CONDPAG where CODPRAZO = '001'")
              .toString(),
            QStringLiteral("01|0001|00001|123|1|-"));
}

TEST_F(PzJanela, CombosSeguemOCodigoEEscolhaEscreveOCodigo)
{
  integracaoLigada();
  executar("insert into FORPGTO (CODFORMA, DESCFORMA) values ('01', 'DINHEIRO')");
  executar("insert into FORPGTO (CODFORMA, DESCFORMA) values ('02', 'CHEQUE')");
  executar("insert into BANCOS (CODBANCO, NOMEBANCO) values ('0001', 'BANCO UM')");
  executar("insert into BANCOS (CODBANCO, NOMEBANCO) values ('0002', 'BANCO DOIS')");
  executar("insert into AGENCIA (CODBANCO, CODAGEN, CODCIDADE, NOMEAGEN) values ('0001', '00001', '1', 'CENTRO')");
  executar("insert into AGENCIA (CODBANCO, CODAGEN, CODCIDADE, NOMEAGEN) values ('0002', '00009', '1', 'NORTE')");
  executar("insert into CONTAS (CODBANCO, CODAGEN, CONTA, CODEMPRESA) values ('0001', '00001', '123', '01')");
  executar("insert into CONTAS (CODBANCO, CODAGEN, CONTA, CODEMPRESA) values ('0002', '00009', '789', '01')");
  executar("insert into PCONTAS (CONTACX, DESCRICAO, DC) values ('0101001', 'CAIXA', 'C')");
  // This debit account and the short one below must stay out of the cash list, each failing one of
  // its two conditions.
  executar("insert into PCONTAS (CONTACX, DESCRICAO, DC) values ('0101002', 'BANCO DEBITO', 'D')");
  executar("insert into PCONTAS (CONTACX, DESCRICAO, DC) values ('0101', 'SINTETICA', 'C')");
  abrePrazos();
  const auto combo = [this](const char* nome) {
    return janela->findChild<TComboLookup*>(QString::fromLatin1(nome));
  };
  // Reads the keys behind the items and not the names displayed, so the expected lists show both
  // the content and the order. CHEQUE, code 02, comes before DINHEIRO, code 01.
  const auto itens = [](TComboLookup* c) {
    QStringList r;
    for (int i = 0; i < c->count(); ++i) r << c->itemData(i).toString();
    return r;
  };
  // Ordered by name; the cash list holds only the credit accounts of seven characters.
  EXPECT_EQ(itens(combo("MostraForma")), QStringList({"02", "01"}));
  EXPECT_EQ(itens(combo("MostraBanco")), QStringList({"0002", "0001"}));
  EXPECT_EQ(itens(combo("MostraCx")), QStringList{"0101001"});

  bt("BtInc")->click();
  // The list follows the integration setting and the mode; it opens for choosing once an insertion
  // has started.
  EXPECT_TRUE(combo("MostraForma")->isEnabled());
  // The typed code chooses the item (zero-padded); an unknown code chooses none.
  struct {
    const char* edit;
    const char* combo;
    const char* digitado;
    const char* chave;
  } casos[] = {
    {"CodForma", "MostraForma", "1", "01"}, {"CodForma", "MostraForma", "9", ""},
    {"CodBanco", "MostraBanco", "2", "0002"}, {"CodAgen", "MostraAgencia", "9", "00009"},
    {"Conta", "MostraConta", "789", "789"}, {"ContaCxa", "MostraCx", "0101001", "0101001"},
  };
  for (const auto& c : casos) {
    ed(c.edit)->clear();
    // Real keystrokes, so the combo has to follow the text as it grows and not only when the field
    // is left.
    QTest::keyClicks(ed(c.edit), QString::fromLatin1(c.digitado));
    EXPECT_EQ(combo(c.combo)->KeyValue().toString(), QString::fromLatin1(c.chave)) << c.edit << c.digitado;
  }
  // Another bank reopens the agencies of that bank and the accounts of its agency.
  EXPECT_EQ(itens(combo("MostraAgencia")), QStringList{"00009"});
  // Setting the text from code has the same effect as typing: the agency list is read again for
  // bank 0001.
  ed("CodBanco")->setText("1");
  EXPECT_EQ(itens(combo("MostraAgencia")), QStringList{"00001"});
  // The agency edit still refers to 9, which bank 0001 does not have, so nothing is chosen and the
  // account list has no agency to read from.
  EXPECT_FALSE(combo("MostraAgencia")->KeyValue().isValid());
  EXPECT_TRUE(itens(combo("MostraConta")).isEmpty());
  // Choosing an item writes its code into the edit, and the chain follows.
  combo("MostraAgencia")->setCurrentIndex(0);
  // Setting the index does not emit activated, which Qt keeps for a choice made by the user. The
  // signal is emitted by hand to run what a click on the item would.
  emit combo("MostraAgencia")->activated(0);
  EXPECT_EQ(ed("CodAgen")->text(), "00001");
  EXPECT_EQ(itens(combo("MostraConta")), QStringList{"123"});
  combo("MostraForma")->setCurrentIndex(0);
  emit combo("MostraForma")->activated(0);
  // The first item is 02, because the list is ordered by name and not by code.
  EXPECT_EQ(ed("CodForma")->text(), "02");
  ed("CodBanco")->clear();
  // Without a bank there are no agencies to offer; the list is emptied and does not keep those of
  // the last bank.
  EXPECT_EQ(combo("MostraAgencia")->count(), 0);
  // A row shown puts its codes in the combos.
  executar("insert into CONDPAG (CODPRAZO, DESCRICAO, PRAZO1, PERCENT1, NUMPARCELAS, VENCERNODIA, CODFORMA, "
           "TIPOINTEGRACAO, CODBANCO, CODAGEN, CONTA) values ('005', 'BANCO', 30, 100, 0, 0, '01', 1, '0002', "
           "'00009', '789')");
  bt("BtCancelar")->click();
  bt("BtCons")->click();
  ed("CodPrazo")->setText("005");
  bt("BtOk")->click();
  // The agency and account are found only if their lists were reopened for the row's bank and
  // agency, since the previous step had emptied them.
  EXPECT_EQ(combo("MostraForma")->KeyValue().toString(), "01");
  EXPECT_EQ(combo("MostraBanco")->KeyValue().toString(), "0002");
  EXPECT_EQ(combo("MostraAgencia")->KeyValue().toString(), "00009");
  EXPECT_EQ(combo("MostraConta")->KeyValue().toString(), "789");
}

TEST_F(PzJanela, EnterNaListaComCodigoVazioAbreALista)
{
  executar("insert into FORPGTO (CODFORMA, DESCFORMA) values ('01', 'DINHEIRO')");
  executar("insert into FORPGTO (CODFORMA, DESCFORMA) values ('02', 'CHEQUE')");
  abrePrazos();
  bt("BtInc")->click();
  auto* lista = janela->findChild<TComboLookup*>("MostraForma");
  ed("CodForma")->setFocus();
  // With no code typed, Enter does not complain about a missing code but moves on to the list and
  // drops it down.
  tecla(Qt::Key_Return, "\r");
  processa();
  ASSERT_TRUE(lista->view()->isVisible());  // dropped down, the focus in its list
  EXPECT_EQ(lista->currentIndex(), 0);
  // The popup must be closed before going on, as an open one would take the next key.
  lista->hidePopup();
  // Leaving the list with Enter checks the code it left.
  ed("CodForma")->setText("9");
  // The focus is set on the list directly, so the unknown code 9 was never checked when its own
  // field was left. Enter in the list has to find it.
  lista->setFocus();
  novasMensagens();
  tecla(Qt::Key_Return, "\r");
  EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8("Código não cadastrado")});
}

TEST_F(PzJanela, ModuloRNFEscondeCamposDoModulo)
{
  integracaoLigada();
  executar("insert into CONDPAG (CODPRAZO, DESCRICAO, PRAZO1, PERCENT1, NUMPARCELAS, VENCERNODIA, AUMENTOPRECO1) "
           "values ('001', 'TRINTA', 30, 100, 0, 0, 2)");
  const char* escondidos[] = {"DescPriVenc", "TxEmissaoBoleto", "AumentoPreco1", "NumDiaVencer", "Carencia",
                              "PercPerda", "PercAutorizado", "CodForma", "MostraForma", "TipoVenda", "UtilizaLC",
                              "GerarCxaTotal", "cbMudaPrazoMedio", "ckGeraLancCH", "cbUtilizaConvenio",
                              "cbFormaPgtoApenasReceber", "gbintegracao"};
  const char* visiveis[] = {"CodPrazo", "Descricao", "rgCondicao", "gbPrazos", "gbParcelas", "Prazo1",
                            "chkPrazoDesativado"};
  // isVisibleTo asks whether a field would show if the window did, so it tells a hidden field from
  // one whose window is not displayed. A missing name ends the helper with a failure before the
  // null pointer is used.
  const auto confere = [&](const char* quando) {
    for (const char* nome : escondidos) {
      QWidget* w = janela->findChild<QWidget*>(QString::fromLatin1(nome));
      ASSERT_NE(w, nullptr) << nome;
      EXPECT_FALSE(w->isVisibleTo(janela)) << nome << " " << quando;
    }
    for (const char* nome : visiveis)
      EXPECT_TRUE(janela->findChild<QWidget*>(QString::fromLatin1(nome))->isVisibleTo(janela)) << nome << " " << quando;
  };
  // The module is set in the session before the window is opened, because the first check is made
  // as soon as it appears.
  TSessao::get()->setModulo(QStringLiteral("RNF"));
  abrePrazos();
  confere("ao abrir");
  // With fields hidden, the tab order still has to lead from one button to the next one.
  EXPECT_EQ(bt("BtOk")->nextInFocusChain(), bt("BtCancelar"));
  EXPECT_EQ(bt("BtSair")->nextInFocusChain(), bt("BtVoltar"));
  // Browsing shows the record's fields again, still without those of the module.
  bt("BtCons")->click();
  ed("CodPrazo")->setText("001");
  bt("BtOk")->click();
  EXPECT_EQ(ed("Descricao")->text(), "TRINTA");
  // Showing a record sets the state of the fields again, and that must not bring back those the
  // module hides.
  confere("navegando");
  // The "OUTROS" box stays closed in an alteration.
  bt("BtAlt")->click();
  EXPECT_TRUE(ed("Descricao")->isEnabled());
  EXPECT_FALSE(caixa("chkOutros")->isEnabled());
}

TEST_F(PzJanela, BancoAntigoSemCarenciaEscondeSoACarencia)
{
  // The column is dropped before the window opens, so the window meets an older table from the
  // start.
  executar("alter table CONDPAG drop CARENCIA");
  abrePrazos();
  // The fixed day does not depend on CARENCIA and must stay. The reverse does not hold: the next
  // test drops VENCERNODIA and loses both fields.
  EXPECT_TRUE(ed("NumDiaVencer")->isVisibleTo(janela));
  EXPECT_FALSE(ed("Carencia")->isVisibleTo(janela));
}

TEST_F(PzJanela, BancoAntigoSemColunasEscondeEDeixaDeGravar)
{
  // Without VENCERNODIA the grace days go with the fixed day.
  executar("alter table CONDPAG drop VENCERNODIA");
  executar("alter table CONDPAG drop NUMPARCELAS");
  abrePrazos();
  EXPECT_FALSE(ed("NumDiaVencer")->isVisibleTo(janela));
  EXPECT_FALSE(ed("Carencia")->isVisibleTo(janela));
  bt("BtInc")->click();
  ed("Descricao")->setText(QStringLiteral("TRINTA SESSENTA"));
  radio("rgCondicaoPrazos")->click();
  ed("Prazo1")->setText("30");
  ed("Percent1")->setText("50");
  ed("Prazo2")->setText("60");
  ed("Percent2")->setText("50");
  novasMensagens();
  // The save must leave the dropped columns out of its command; naming either of them would make
  // the database refuse the whole row.
  bt("BtOk")->click();
  EXPECT_EQ(novasMensagens(), QStringList());
  EXPECT_EQ(valor("select cast(PRAZO1 as integer) || '|' || cast(PRAZO2 as integer) || '|' || "
                  "cast(PERCENT2 as integer) from CONDPAG where CODPRAZO = '001'")
              .toString(),
            QStringLiteral("30|60|50"));
  // Browsing the stored row keeps them hidden.
  bt("BtCancelar")->click();
  bt("BtCons")->click();
  ed("CodPrazo")->setText("001");
  bt("BtOk")->click();
  // The reading side has to do without the columns too: the second term is shown although the row
  // has neither a fixed day nor a number of parcels.
  EXPECT_EQ(ed("Prazo2")->text(), "60");
  EXPECT_FALSE(ed("NumDiaVencer")->isVisibleTo(janela));
  EXPECT_FALSE(ed("Carencia")->isVisibleTo(janela));
}

class PzLista : public TesteJanelaCadastro {};

TEST_F(PzLista, CabecalhoComFilialTituloEUsuario)
{
  executar("insert into CONDPAG (CODPRAZO, DESCRICAO, PRAZO1, PERCENT1, PRAZO2, PERCENT2, AUMENTOPRECO1) "
           "values ('001', 'TRINTA SESSENTA', 30, 50, 60, 50, 2)");
  auto* j = abre<TCadCdPra>([] { return new TCadCdPra(); });
  // The listing has to be diverted to a file before the button is pressed, since the click prints
  // at once.
  const QString arquivo = listaEmArquivo(QStringLiteral("CadCdPra"));
  bt("BtLista")->click();
  // This refers to the header inside the window's own list engine, so it is valid only while the
  // window exists. It shows what the window asked for; the file read below shows what was printed.
  const THeaderData& h = j->motorLista()->HeaderData;
  EXPECT_EQ(h.Title1, QStringLiteral("Relatório Prazo de Pagamento"));
  EXPECT_EQ(h.Left2, QStringLiteral("FILIAL UM"));
  EXPECT_EQ(h.Left3, QStringLiteral("Contas a Pagar"));
  EXPECT_EQ(h.Right2, QStringLiteral("Usuário: ADMIN"));
  const QString impresso = conteudo(arquivo);
  // Only the part after the accented letter is searched, so the check does not depend on how the
  // file encodes that letter.
  EXPECT_TRUE(impresso.contains(QStringLiteral("rio: ADMIN"))) << impresso.toStdString();
  EXPECT_TRUE(impresso.contains(QStringLiteral("FILIAL UM"))) << impresso.toStdString();
}

TEST_F(PzJanela, PrazoEmUsoNaoEhExcluidoNemTemPlanoAlterado)
{

  for (const char* c : {"001", "002", "003", "004", "005", "006"}) prazo(c, "PRAZO");
  executar("insert into CARTCON (CODIGO, TIPO, NOME, CODPRAZO) values ('1', 1, 'CONVENIO', '002')");
  // PARAFAT keeps its parameters in one row, so the term is written into the existing row if there
  // is one.
  if (contagem(QStringLiteral("select count(*) from PARAFAT")) == 0)
    executar(QStringLiteral("insert into PARAFAT (CODPRAZO2) values ('003')"));
  else executar(QStringLiteral("update PARAFAT set CODPRAZO2 = '003'"));
  // A cancelled invoice does not hold its term, which is why 004 can be deleted below.
  executar("insert into NFSAIDC (CODEMPRESA, NUMNF, SERIE, CODPRAZO, CANCELADO, CODCLIENTE) values ('01', '1', '1', '004', 'S', '')");
  // Two invoices use term 005, this one and the next with no cancellation mark, yet NFSAIDC is
  // expected once: the answer names tables and not records.
  executar("insert into NFSAIDC (CODEMPRESA, NUMNF, SERIE, CODPRAZO, CANCELADO, CODCLIENTE) values ('01', '2', '1', '005', 'N', '')");
  executar("insert into NFSAIDC (CODEMPRESA, NUMNF, SERIE, CODPRAZO, CANCELADO, CODCLIENTE) values ('01', '3', '1', '005', null, '')");
  abrePrazos();

  TPrazoPagamentoBO bo(conexao());
  const struct {
    const char* codigo;
    QStringList usuarios;
  } usos[] = {{"001", {}},
              {"002", {QStringLiteral("CARTCON")}},
              {"003", {QStringLiteral("PARAFAT")}},
              {"004", {}},  // only a cancelled invoice
              {"005", {QStringLiteral("NFSAIDC")}}};
  for (const auto& u : usos) EXPECT_EQ(bo.FUsuariosPrazo(QString::fromLatin1(u.codigo)), u.usuarios) << u.codigo;

  // Deletions by a typed code: in use (the users named), the row at sight, a free term.
  const struct {
    const char* codigo;
    bool responde;
    QString mensagem;
    // Seven rows are the six inserted above and the cash term. Refused deletions leave the count
    // at seven; the confirmed one brings it to six.
    int restam;
  } exclusoes[] = {
    {"2", false, msgprazo::kEmUso, 7},
    {"5", false, msgprazo::kEmUso, 7},
    {"0", false, msgprazo::kAVistaDigitado, 7},
    {"4", true, QStringLiteral("Confirma a exclusão deste prazo de pagamento?"), 6},
  };
  for (const auto& e : exclusoes) {
    novasMensagens();
    // The answer is prepared before the key that raises the question, as the box is answered the
    // moment it appears. The refused cases ask nothing and need no answer.
    if (e.responde) mensagens->responder(true);
    bt("BtExc")->click();
    ed("CodPrazo")->setText(QString::fromLatin1(e.codigo));
    enterEm("CodPrazo");
    // Only the first message is compared, and value(0) gives an empty text instead of failing when
    // there was none.
    EXPECT_EQ(novasMensagens().value(0), e.mensagem) << e.codigo;
    EXPECT_EQ(contagem(QStringLiteral("select count(*) from CONDPAG")), e.restam) << e.codigo;
    bt("BtCancelar")->click();
  }
  // The deletion leaves an integration row with action E for 004 alone; the three refused codes
  // must leave none.
  EXPECT_EQ(valor("select ACAO || CHAVE from MVINTEG where ACAO = 'E'").toString(), "E004");
  EXPECT_EQ(contagem(QStringLiteral("select count(*) from MOVLOG where NOMETAB = 'CONDPAG'")), 0);

  // Alteração of a term in use: the plan is locked, the rest stays open.
  bt("BtAlt")->click();
  ed("CodPrazo")->setText("5");
  enterEm("CodPrazo");
  // The window notes on loading the record that the term is in use, and that keeps the plan closed
  // while the description and the form of payment stay open.
  EXPECT_TRUE(j()->prazoEmUso());
  for (const char* f : {"Prazo1", "Percent1", "Prazo12", "NumDiaVencer", "Carencia"}) EXPECT_FALSE(ed(f)->isEnabled()) << f;
  for (const char* f : {"Descricao", "CodForma"}) EXPECT_TRUE(ed(f)->isEnabled()) << f;
  EXPECT_FALSE(janela->findChild<QWidget*>(QStringLiteral("rgCondicao"))->isEnabled());
  ed("Descricao")->setText(QStringLiteral("NOVO NOME"));
  bt("BtOk")->click();
  // The new name is stored and the first term is still 30: saving with the plan locked must not
  // write zeros over it.
  EXPECT_EQ(valor("select DESCRICAO || '|' || cast(PRAZO1 as integer) from CONDPAG where CODPRAZO = '005'").toString(), "NOVO NOME|30");
}

TEST_F(PzJanela, ModosCondicaoEDesativacao)
{
  prazo("001", "TRINTA");
  // Customer 2 is inserted before customer 1, while the refusal below must list 1 first.
  executar("insert into CLIENTE (CODCLIENTE, NOME, CODPRAZO) values ('2', 'BRUNO', '001')");
  executar("insert into CLIENTE (CODCLIENTE, NOME, CODPRAZO) values ('1', 'ANA', '001')");
  abrePrazos();

  // Consulta: Ok on a typed code shows the row and asks nothing.
  bt("BtCons")->click();
  ed("CodPrazo")->setText("1");
  bt("BtOk")->click();
  EXPECT_EQ(novasMensagens(), QStringList());
  EXPECT_EQ(ed("Descricao")->text(), "TRINTA");
  EXPECT_EQ(ed("Percent1")->text(), "100");
  // Ok with a typed code goes straight to browsing, where the buttons for the next and previous
  // record appear and the fields stay closed.
  EXPECT_TRUE(bt("BtProximo")->isVisible());
  EXPECT_FALSE(ed("Prazo1")->isEnabled());

  // Alteração while browsing: the condition drives the fields.
  bt("BtAlt")->click();
  EXPECT_TRUE(ed("Prazo1")->isEnabled());
  radio("rgCondicaoParcelas")->click();
  // Choosing parcels proposes an interval of 30 days. Going back to terms sets the interval and
  // the number of parcels to 0, so no values of the abandoned condition are left to be stored.
  EXPECT_EQ(ed("edtInterParcelas")->text(), "30");
  EXPECT_TRUE(ed("NumParcelas")->isEnabled());
  EXPECT_FALSE(ed("Prazo1")->isEnabled());
  radio("rgCondicaoPrazos")->click();
  EXPECT_EQ(ed("edtInterParcelas")->text(), "0");
  EXPECT_EQ(ed("NumParcelas")->text(), "0");
  EXPECT_FALSE(ed("NumParcelas")->isEnabled());
  EXPECT_TRUE(ed("Prazo1")->isEnabled());

  // Deactivating a term two customers use is refused with both listed.
  caixa("chkPrazoDesativado")->setChecked(true);
  bt("BtOk")->click();
  EXPECT_EQ(novasMensagens(),
            QStringList{QStringLiteral("O prazo não pode ser desativado pois está vinculado a cartões, clientes, "
                                       "financeiras e/ou convênios. \nClientes: 1 - ANA, 2 - BRUNO.\n")});
  // The refusal must come before anything is written, so the stored flag is still N.
  EXPECT_EQ(valor("select DESATIVADO from CONDPAG where CODPRAZO = '001'").toString(), "N");

  // Field limits checked by Ok, in their order.
  caixa("chkPrazoDesativado")->setChecked(false);
  const struct {
    const char* campo;
    const char* valor;
    const char* mensagem;
  } limites[] = {
    {"NumDiaVencer", "32", "\"Vencer Dia\" não pode ser maior que 31."},
    {"Carencia", "-1", "Carência não pode ser menor que zero."},
    {"Percent1", "30", "Percentuais não totalizam 100%."},
  };
  for (const auto& l : limites) {
    // Each case changes one field and then puts its text back; otherwise the first limit broken
    // would hide the following ones, as Ok shows one message and stops.
    const QString antes = ed(l.campo)->text();
    ed(l.campo)->setText(QString::fromLatin1(l.valor));
    bt("BtOk")->click();
    EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8(l.mensagem)}) << l.campo;
    ed(l.campo)->setText(antes);
  }
  // An empty plan asks before storing; No stores nothing.
  ed("Prazo1")->clear();
  ed("Percent1")->clear();
  mensagens->responder(false);
  bt("BtOk")->click();
  EXPECT_TRUE(novasMensagens().value(0).startsWith(QStringLiteral("O prazo de pagamento que está sendo gravado")));
  EXPECT_EQ(valor("select PRAZO1 from CONDPAG where CODPRAZO = '001'").toInt(), 30);
  // After No the window stays in the alteration with the focus on the first term, ready for the
  // plan to be filled.
  EXPECT_EQ(foco(), ed("Prazo1"));
}

TEST_F(PzJanela, EstadosPorModoPeloUsuario)
{
  prazo("001", "TRINTA");
  prazo("002", "SESSENTA");
  // The order of the names matters: the enabled ones are compared as a list, so the expected lists
  // below keep this same order. The same goes for the fields in campos.
  const QStringList botoes{"BtInc", "BtAlt", "BtExc",      "BtCons",    "BtLista",   "BtPesq",
                           "BtSair", "BtVoltar", "BtOk", "BtCancelar", "BtAnterior", "BtProximo"};
  const QStringList campos{"CodPrazo", "Descricao", "Prazo1", "Percent1", "NumParcelas", "CodForma"};
  const QStringList ocioso{"BtInc", "BtAlt", "BtExc", "BtCons", "BtLista", "BtPesq", "BtSair"};
  // Returns an action to be run later, when its step comes. It clicks through the test's click
  // helper rather than calling click on the button.
  const auto clica = [this](const char* nome) { return [this, nome] { teste::clica(janela, QString::fromLatin1(nome)); }; };
  const auto codigo = [this](const char* c) {
    return [this, c] {
      ed("CodPrazo")->setText(QString::fromLatin1(c));
      tecla(Qt::Key_Return, QStringLiteral("\r"));
    };
  };
  struct Passo {
    const char* nome;
    std::function<void()> acao;
    // An empty status or a null focus leaves that item unchecked; the lists of buttons and fields
    // are checked at each step, and an empty list means that none may be open.
    QString status;  // empty: not checked
    QStringList botoes;
    QStringList camposAbertos;
    const char* foco;  // nullptr: not checked
  };
  // One continuous session: each step starts from the state the step before left, so steps cannot
  // be moved or removed alone. The fixed day shows this: 5 closes the terms, 0 does not reopen
  // them during an insertion, and only choosing the condition again does.
  const std::vector<Passo> passos = {
    {"ocioso", [] {}, {}, ocioso, {}, nullptr},
    {"Inclusão", clica("BtInc"), "Inclusão", {"BtSair", "BtOk", "BtCancelar"},
     {"CodPrazo", "Descricao", "Prazo1", "Percent1", "CodForma"}, "CodPrazo"},
    {"Vencer Dia 5 fecha os prazos", [this] { saiCom(ed("NumDiaVencer"), QStringLiteral("5")); }, "Inclusão",
     {"BtSair", "BtOk", "BtCancelar"}, {"CodPrazo", "Descricao", "CodForma"}, nullptr},
    {"Vencer Dia 0 na inclusão não os reabre", [this] { saiCom(ed("NumDiaVencer"), QStringLiteral("0")); },
     "Inclusão", {"BtSair", "BtOk", "BtCancelar"}, {"CodPrazo", "Descricao", "CodForma"}, nullptr},
    {"a condição escolhida de novo os reabre", [this] { teste::clica(radio("rgCondicaoPrazos")); }, "Inclusão",
     {"BtSair", "BtOk", "BtCancelar"}, {"CodPrazo", "Descricao", "Prazo1", "Percent1", "CodForma"}, nullptr},
    {"Cancelar da inclusão", clica("BtCancelar"), {}, ocioso, {}, nullptr},
    {"Consulta esperando o código", clica("BtCons"), "Consulta", {"BtSair", "BtOk", "BtCancelar"}, {"CodPrazo"},
     "CodPrazo"},
    {"Consulta navegando", codigo("1"), "Consulta", {"BtAlt", "BtExc", "BtSair", "BtCancelar", "BtAnterior", "BtProximo"},
     {}, "BtProximo"},
    {"Próximo", clica("BtProximo"), {}, {"BtAlt", "BtExc", "BtSair", "BtCancelar", "BtAnterior", "BtProximo"}, {},
     nullptr},
    {"Alteração navegando", clica("BtAlt"), "Alteração", {"BtSair", "BtOk", "BtCancelar"},
     {"Descricao", "Prazo1", "Percent1", "CodForma"}, "Descricao"},
    {"Cancelar da alteração", clica("BtCancelar"), {}, ocioso, {}, nullptr},
    {"Alteração esperando o código", clica("BtAlt"), "Alteração", {"BtSair", "BtOk", "BtCancelar"}, {"CodPrazo"},
     "CodPrazo"},
    {"Alteração aberta pelo código", codigo("2"), "Alteração", {"BtSair", "BtOk", "BtCancelar"},
     {"Descricao", "Prazo1", "Percent1", "CodForma"}, "Descricao"},
    {"Parcelas", [this] { teste::clica(radio("rgCondicaoParcelas")); }, "Alteração", {"BtSair", "BtOk", "BtCancelar"},
     {"Descricao", "NumParcelas", "CodForma"}, nullptr},
    {"Cancelar", clica("BtCancelar"), {}, ocioso, {}, nullptr},
    {"Exclusão esperando o código", clica("BtExc"), "Exclusão", {"BtSair", "BtOk", "BtCancelar"}, {"CodPrazo"},
     "CodPrazo"},
    {"Cancelar da exclusão", clica("BtCancelar"), {}, ocioso, {}, nullptr},
    {"Pesquisa", clica("BtPesq"), {}, {"BtVoltar"}, {}, "GridPrazos"},
    {"Del na pesquisa pergunta e Não guarda o prazo",
     [this] {
       mensagens->responder(false);
       tecla(Qt::Key_Delete);
       // The question is read inside the action, because the check after each step expects no
       // unread message. The three rows are the two terms of this test and the cash term, none of
       // them deleted.
       EXPECT_EQ(novasMensagens(), QStringList{"Confirma a exclusão deste prazo de pagamento?"});
       EXPECT_EQ(contagem(QStringLiteral("select count(*) from CONDPAG")), 3);
     },
     {}, {"BtVoltar"}, {}, "GridPrazos"},
    {"Voltar da pesquisa", clica("BtVoltar"), {}, ocioso, {}, "BtInc"},
    {"Consulta de novo", clica("BtCons"), {}, {"BtSair", "BtOk", "BtCancelar"}, {"CodPrazo"}, "CodPrazo"},
    {"navegando de novo", codigo("1"), {}, {"BtAlt", "BtExc", "BtSair", "BtCancelar", "BtAnterior", "BtProximo"}, {},
     "BtProximo"},
    {"Esc navegando volta ao ocioso", [this] { tecla(Qt::Key_Escape); }, {}, ocioso, {}, nullptr},
  };
  const auto confere = [&](const Passo& p) {
    SCOPED_TRACE(p.nome);
    EXPECT_EQ(habilitados(botoes), p.botoes);
    QStringList abertos;
    for (const QString& c : campos)
      if (janela->findChild<QLineEdit*>(c)->isEnabled()) abertos << c;
    EXPECT_EQ(abertos, p.camposAbertos);
    if (!p.status.isEmpty())
      EXPECT_EQ(janela->findChild<QWidget*>(QStringLiteral("BarraStatus"))->findChild<QLabel*>()->text(), p.status);
    // With no widget focused the name is taken as empty, so the step fails with a readable
    // difference instead of reading through a null pointer.
    if (p.foco) EXPECT_EQ(foco() ? foco()->objectName() : QString(), QString::fromLatin1(p.foco));
    EXPECT_EQ(novasMensagens(), QStringList());
  };
  // Nothing of this program opens the window: it comes from the catalogue.
  PRegistraJanelasCadastros();
  // The catalogue can create the window only after the registration above; the name given must
  // match the registered one.
  abre<TCadCdPra>([] { return static_cast<TCadCdPra*>(TCatalogoJanelas::criar(QStringLiteral("CadCdPra"), nullptr)); });
  for (const Passo& p : passos) {
    p.acao();
    // Pending events are handled before the check, so changes of focus and state that are still
    // queued have taken effect.
    processa();
    confere(p);
  }
  // The levels in the idle state; the logged user is a manager, so level 1
  // gets what level 2 gets.
  const struct {
    const char* nivel;
    QStringList botoes;
    // Of the two buttons tested while browsing, those that must be open. Level 1 shows BtAlt in
    // the idle state but loses it once a record is displayed.
    QStringList navegando;
  } niveis[] = {{"2", {"BtInc", "BtAlt", "BtCons", "BtLista", "BtPesq", "BtSair"}, {"BtAlt"}},
                {"1", {"BtInc", "BtAlt", "BtCons", "BtLista", "BtPesq", "BtSair"}, {}}};
  for (const auto& n : niveis) {
    janela->close();
    processa();
    // The level is changed between closing one window and opening the next, so that the new window
    // is opened under it.
    nivel = QString::fromLatin1(n.nivel);
    abre<TCadCdPra>([] { return static_cast<TCadCdPra*>(TCatalogoJanelas::criar(QStringLiteral("CadCdPra"), nullptr)); });
    EXPECT_EQ(habilitados(botoes), n.botoes) << n.nivel;
    // Browsing: level 2 opens Alteração but not Exclusão, level 1 neither.
    teste::clica(janela, QStringLiteral("BtCons"));
    ed("CodPrazo")->setText(QStringLiteral("1"));
    tecla(Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(habilitados({"BtAlt", "BtExc"}), n.navegando) << n.nivel;
  }
}

TEST_F(PzJanela, AlteracaoComIntegracaoEAuditoriaNumaTransacao)
{
  prazo("001", "TRINTA");
  abrePrazos();
  // Brings the window to the same point before each attempt: term 001 open for alteration with two
  // changes pending. A failed save leaves the window in alteration, hence the cancel first; in the
  // idle state that button is closed and is skipped.
  const auto prepara = [this] {
    if (bt("BtCancelar")->isEnabled()) bt("BtCancelar")->click();
    bt("BtAlt")->click();
    ed("CodPrazo")->setText("1");
    enterEm("CodPrazo");
    ed("Descricao")->setText(QStringLiteral("NOVO"));
    caixa("GerarCxaTotal")->setChecked(true);
    novasMensagens();
  };
  // Repeats the save while commands on the three tables are made to fail. The term, its
  // integration row and its audit row must be stored together or not at all.
  const teste::TResultadoFalhas r = teste::falhaEmCadaComando(
    conexao(), {"CONDPAG", "MVINTEG", "MOVLOG"},
    [this] {
      bt("BtOk")->click();
      // The window reports a database error in a box and does not throw. Turning the message into
      // an exception is what tells the helper that the attempt failed.
      for (const QString& m : novasMensagens()) throw EErro(m);
    },
    prepara);
  EXPECT_EQ(r.problemas, QStringList());
  // At least three failures, one for each table the save writes to. A lower number would mean that
  // some write was never put to the test.
  EXPECT_GE(r.falhasInjetadas, 3);
  EXPECT_EQ(valor("select DESCRICAO || GERARCXATOTAL from CONDPAG where CODPRAZO = '001'").toString(), "NOVOS");
  // Exactly one integration row and one audit row remain after all the attempts, so the failed
  // ones left nothing behind and the successful one wrote each row once.
  EXPECT_EQ(contagem(QStringLiteral("select count(*) from MVINTEG where ACAO = 'A' and CHAVE = '001'")), 1);
  EXPECT_EQ(contagem(QStringLiteral("select count(*) from MOVLOG where NOMETAB = 'CONDPAG'")), 1);
}

} // namespace

// Without any term the modes are refused, and the search with its own text in
// a warning box titled "Aviso".
TEST_F(PzJanela, SemPrazosModosEPesquisaRecusados)
{
  // The window puts "000" back when it opens: the rows go after that, as
  // from another workstation.
  abrePrazos();
  executar("DELETE FROM CONDPAG");
  struct Caso {
    const char* botao;
    const char* texto;
    // A null title is not checked. The text of the search differs from the others only in its
    // capital P, which the exact comparison tells apart.
    const char* titulo;
  } casos[] = {{"BtAlt", "Não existe nenhum prazo cadastrado.", nullptr},
               {"BtExc", "Não existe nenhum prazo cadastrado.", nullptr},
               {"BtCons", "Não existe nenhum prazo cadastrado.", nullptr},
               {"BtPesq", "Não existe nenhum Prazo cadastrado.", "Aviso"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.botao);
    // The boxes accumulate over the whole test, so the count before the click is kept to prove
    // that each click adds exactly one.
    const int antes = int(mensagens->caixas().size());
    // A hidden or disabled button would ignore the click. The buttons stay open although the table
    // is empty, so the refusal has to come from the click itself.
    ASSERT_TRUE(bt(c.botao)->isVisible() && bt(c.botao)->isEnabled());
    bt(c.botao)->click();
    ASSERT_EQ(int(mensagens->caixas().size()), antes + 1);
    const auto& caixa = mensagens->caixas().last();
    EXPECT_EQ(caixa.texto, QString::fromUtf8(c.texto));
    EXPECT_EQ(caixa.tipo, TTipoMensagem::Alerta);
    if (c.titulo) EXPECT_EQ(caixa.titulo, QString::fromUtf8(c.titulo));
    // The refused mode must not have been entered: insertion is still available, which is also the
    // way out of an empty table.
    EXPECT_TRUE(bt("BtInc")->isEnabled());
  }
}
