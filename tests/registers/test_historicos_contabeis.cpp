// The accounting histories: their rules (next code, what each branch sees,
// the account checks and lists) and their register window driven offscreen
// (modes, checks, the account list, deletion, browsing, search, the printed
// list and the wildcard help), on a real database.
#include "UCliqueUsuario.h"
#include "UPassosJanelaCadastro.h"
#include "core/controles/UCatalogoJanelas.h"
#include "registers/URegistroJanelasCadastros.h"
#include <QTest>
#include <functional>
#include <vector>
#include "UApoioCadastrosSimples.h"
#include "core/controles/UDadosMemoria.h"
#include "core/controles/UExecutorModal.h"
#include "core/controles/UGradeDados.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "registers/historicosctb/UCadHistCtb.h"
#include "registers/historicosctb/UFCoringa.h"
#include "registers/historicosctb/UHistCtbBO.h"
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

namespace {

// Branch "01" holds a small chart under the mask "#.#.##.###."; branch "02"
// one account of its own.
class HcHistoricosContabeis : public TesteEstadosCadastro {
protected:
  // ContasFilialAtiva is not set here. Cases that need accounts kept by branch turn it on
  // themselves; the others, such as the plain inclusion, expect it to be off.
  void SetUp() override
  {
    TesteJanelaCadastro::SetUp();
    // A new database holds the blank history "00000": these cases start
    // from their own histories.
    executar("DELETE FROM HISTCTB");
    EmpresaAtual = QStringLiteral("01");
    // The mask leaves its dots in an account field that holds no account, so the cases strip the
    // dots before comparing such a field with an empty text.
    MascaraCtbAtual = QStringLiteral("#.#.##.###.");
    struct Conta {
      int redu;
      const char *anal, *empresa, *descricao, *natLanc;
    };
    // One account for each nature in branch "01": 12 takes debits, 13 credits, 14 either side.
    // Account 21 also serves either side but belongs to branch "02", so a refusal of it can come
    // from the branch alone and not from its nature.
    for (const Conta& c : {Conta{12, "1.1.01.001.", "01", "CAIXA GERAL", "D"},
                           Conta{13, "1.1.01.002.", "01", "BANCO MOVIMENTO", "C"},
                           Conta{14, "4.1.01.001.", "01", "DESPESA ALUGUEL", "I"},
                           Conta{21, "2.1.01.001.", "02", "FORNECEDOR FILIAL DOIS", "I"}})
      executar(QStringLiteral("INSERT INTO CONTACT (CONTAREDU, CONTAANAL, CODEMPRESA, DESCRICAO, NATLANCAMENTOS, "
                              "NATSALDO, ANALSINT, GRAU) VALUES (%1, '%2', '%3', '%4', '%5', 'D', 'A', 4)")
                 .arg(c.redu)
                 .arg(QLatin1String(c.anal), QLatin1String(c.empresa), QLatin1String(c.descricao),
                      QLatin1String(c.natLanc)));
  }

  // Writes the row straight into the table, without THistCtbBO, so it leaves nothing in MVINTEG
  // and the cases can count that queue from zero. The nature is fixed at 'I'. The values are
  // pasted into the SQL text, so they must not hold an apostrophe.
  void historico(const char* codigo, const char* descricao, const char* todas, const char* empresa,
                 const char* debito = "", const char* credito = "")
  {
    // The six values go in a single arg call, which replaces the markers in one pass: a
    // description holding something like "%1" would not be expanded again.
    executar(QStringLiteral("INSERT INTO HISTCTB (CODIGOHIS, DESCRICAO, CTDEBVALIDA, CTCREVALIDA, NATLANCAMENTOS, "
                            "TODASFILIAIS, CODEMPRESA) VALUES ('%1', '%2', '%3', '%4', 'I', '%5', '%6')")
               .arg(QLatin1String(codigo), QString::fromUtf8(descricao), QLatin1String(debito),
                    QLatin1String(credito), QLatin1String(todas), QLatin1String(empresa)));
  }

  // The field and grid helpers below search inside the open window, so a case has to call this, or
  // open the window in another way, before using them.
  TCadHistCtb* abreJanela() { return abre<TCadHistCtb>([] { return new TCadHistCtb(); }); }
  QLineEdit* codigo() const { return ed("CodigoHis"); }
  QLineEdit* descricao() const { return ed("Descricao"); }
  QLineEdit* debito() const { return ed("CtDebValida"); }
  QLineEdit* credito() const { return ed("CtCreValida"); }
  QGroupBox* painelContas() const { return janela->findChild<QGroupBox*>(QStringLiteral("GbContas")); }
  TGradeDados* gradeContas() const { return janela->findChild<TGradeDados*>(QStringLiteral("GridContas")); }
  TGradeDados* gradePesquisa() const { return janela->findChild<TGradeDados*>(QStringLiteral("GridHistCtb")); }
  // Gives the whole row as one text, in the order code, description, debit account, credit
  // account, nature, TODASFILIAIS, CODEMPRESA, as in "00001|UM NOVO|||C|S|00". COALESCE is needed
  // for the accounts because joining a null would make the whole text null; as a result, a null
  // account and an empty one read the same here.
  QString linhaHist(const QString& codigo)
  {
    return lista(QStringLiteral("SELECT CODIGOHIS || '|' || DESCRICAO || '|' || COALESCE(CTDEBVALIDA, '') || '|' || "
                                "COALESCE(CTCREVALIDA, '') || '|' || NATLANCAMENTOS || '|' || TODASFILIAIS || '|' || "
                                "CODEMPRESA AS C FROM HISTCTB WHERE CODIGOHIS = '%1'")
                   .arg(codigo));
  }
};

// ------------------------------------------------------------------ rules

TEST_F(HcHistoricosContabeis, ProximoCodigoDaTabelaInteira)
{
  THistCtbBO bo(conexao());
  // An empty table and a table holding just "00000" both propose "00001". FMaxCodigoHis tells them
  // apart: an empty text for the first, "00000" for the second.
  EXPECT_EQ(bo.FProximoCodigo(), "00001");
  EXPECT_EQ(bo.FMaxCodigoHis(), "");
  // With the blank history of a new database alone.
  historico("00000", "BRANCO", "S", "01");
  EXPECT_EQ(bo.FProximoCodigo(), "00001");
  EXPECT_EQ(bo.FMaxCodigoHis(), "00000");
  executar("DELETE FROM HISTCTB");
  // Whatever the branch: the highest code of the whole table.
  ContasFilialAtiva = true;
  historico("00041", "DE OUTRA FILIAL", "N", "02");
  // "00041" belongs to branch "02" and is not shared, so branch "01" has no history to use and
  // FHistCtb_IsEmpty is true. Its code still counts, giving "00042": a next code reckoned by
  // branch could propose one that is already taken, and the insertion would fail.
  EXPECT_EQ(bo.FProximoCodigo(), "00042");
  EXPECT_TRUE(bo.FHistCtb_IsEmpty());
}

TEST_F(HcHistoricosContabeis, OQueCadaFilialVe)
{
  // The four rows cross the two things that decide visibility: the owning branch and whether every
  // branch may use the history.
  historico("00001", "DE TODAS", "S", "01");
  historico("00002", "SO DA UM", "N", "01");
  historico("00003", "SO DA DOIS", "N", "02");
  historico("00004", "DA DOIS PARA TODAS", "S", "02");
  // The first row is where lookup and browsing part: with accounts not kept by branch the lookup
  // finds "00003" of branch "02", yet Próximo goes from "00002" to "00004". Branch "03" owns
  // nothing and is left with the two shared histories.
  struct Caso {
    bool porFilial;
    const char* empresa;
    const char* visiveis;  // codes found by the code lookup, in code order
    const char* proximos;  // Próximo from "00000" on, one after the other
  } casos[] = {
    {false, "01", "00001,00002,00003,00004", "00001,00002,00004"},
    {true, "01", "00001,00002,00004", "00001,00002,00004"},
    {true, "02", "00001,00003,00004", "00001,00003,00004"},
    {true, "03", "00001,00004", "00001,00004"},
  };
  for (const Caso& c : casos) {
    ContasFilialAtiva = c.porFilial;
    EmpresaAtual = QString::fromLatin1(c.empresa);
    // Created after both globals are set for the case, so the result does not depend on whether
    // they are read on construction or at each call.
    THistCtbBO bo(conexao());
    QStringList vistos;
    for (const char* cod : {"00001", "00002", "00003", "00004"})
      if (bo.FLocalizaHistCtb(QString::fromLatin1(cod))) vistos << QString::fromLatin1(cod);
    EXPECT_EQ(vistos.join(u','), QString::fromLatin1(c.visiveis)) << c.empresa << c.porFilial;
    // Browsing always keeps to the branch.
    QStringList proximos;
    // "00000" is not in the table: FVizinho looks for the nearest code above the one given, which
    // need not exist. The assignment inside the loop moves the starting point on; without it the
    // same neighbour would come back for ever. An empty result ends the walk.
    QString atual = QStringLiteral("00000");
    while (const auto h = bo.FVizinho(atual, true)) proximos << (atual = h->value("CODIGOHIS").toString());
    EXPECT_EQ(proximos.join(u','), QString::fromLatin1(c.proximos)) << c.empresa << c.porFilial;
    QStringList anteriores;
    // The way back starts above the highest code in use. Each code found is put in front, so the
    // list ends up ascending and can be compared directly with the one walked forward.
    atual = QStringLiteral("99999");
    while (const auto h = bo.FVizinho(atual, false)) anteriores.prepend(atual = h->value("CODIGOHIS").toString());
    EXPECT_EQ(anteriores, proximos);
    // The search: what the code lookup finds, by description.
    TDadosMemoria d;
    // The search follows the lookup and not the browsing: for branch "01" with accounts not kept
    // by branch it must bring four rows, although browsing shows three. The number of rows is
    // compared with the lookup, and the descriptions must already come sorted.
    bo.PPesquisa(d);
    QStringList pesquisa;
    for (int i = 0; i < d.RecordCount(); ++i) pesquisa << d.valor(i, "DESCRICAO").toString();
    QStringList ordenada = pesquisa;
    ordenada.sort();
    EXPECT_EQ(pesquisa, ordenada);
    EXPECT_EQ(pesquisa.size(), vistos.size());
    // Holds for branch "03" too, since the shared histories count as usable there.
    EXPECT_FALSE(bo.FHistCtb_IsEmpty());
  }
}

TEST_F(HcHistoricosContabeis, ChecagemDasContas)
{
  // The last column has two readings: the full account code when the account is accepted, the
  // exact message when it is refused.
  struct Caso {
    bool porFilial;
    const char* texto;
    bool debito;
    bool aceita;
    const char* contaOuMensagem;
  } casos[] = {
    {true, "1.1.01.001.", true, true, "1.1.01.001."},
    {true, "12", true, true, "1.1.01.001."},  // reduced code
    {true, "13", true, false,
     "Esta Conta possui Natureza de Crédito e, por isso, não pode ser aceita como Conta de Débito !"},
    {true, "13", false, true, "1.1.01.002."},
    {true, "12", false, false,
     "Esta Conta possui Natureza de Débito e, por isso, não pode ser aceita como Conta de Crédito !"},
    {true, "4.1.01.001.", true, true, "4.1.01.001."},  // Indiferente serves both sides
    {true, "4.1.01.001.", false, true, "4.1.01.001."},
    {true, "21", true, false, "Conta de Débito não Cadastrada para a Empresa atual !"},
    {true, "21", false, false, "Conta de Crédito não Cadastrada para a Empresa atual !"},
    {false, "99", true, false, "Conta de Débito não Cadastrada !"},
    {false, "99", false, false, "Conta de Crédito não Cadastrada !"},
    {false, "21", false, true, "2.1.01.001."},
  };
  for (const Caso& c : casos) {
    // The flag changes both the result and the wording. Account 21 is refused for branch "01" when
    // accounts are kept by branch, with "para a Empresa atual" in the message, and accepted as a
    // credit account when they are not. Account 99 does not exist at all and gets the shorter
    // message.
    ContasFilialAtiva = c.porFilial;
    const TChecagemContaHistCtb r = THistCtbBO(conexao()).FChecaConta(QString::fromLatin1(c.texto), c.debito);
    EXPECT_EQ(r.aceita, c.aceita) << c.texto << c.debito;
    // An accepted account comes back with its full code whatever was typed: "12" gives
    // "1.1.01.001.", the same as typing the full code.
    EXPECT_EQ(c.aceita ? r.conta.contaAnal : r.mensagem, QString::fromUtf8(c.contaOuMensagem)) << c.texto;
  }
  // Blanks and the dots of the mask count as no account typed. That is accepted, because both
  // accounts are optional, and semCodigo lets the caller tell it from an account that was found.
  for (const char* vazio : {"", "   ", " . .  .   ."}) {
    const TChecagemContaHistCtb r = THistCtbBO(conexao()).FChecaConta(QString::fromLatin1(vazio), true);
    EXPECT_TRUE(r.aceita && r.semCodigo) << vazio;
  }
}

TEST_F(HcHistoricosContabeis, ListasDeContasPorLado)
{
  // Account 14, of nature 'I', is on both sides' lists. Account 21 joins the credit list when
  // accounts are not kept by branch.
  struct Caso {
    bool porFilial;
    bool debito;
    const char* contas;
  } casos[] = {
    {true, true, "1.1.01.001.,4.1.01.001."},
    {true, false, "1.1.01.002.,4.1.01.001."},
    {false, false, "1.1.01.002.,2.1.01.001.,4.1.01.001."},
  };
  for (const Caso& c : casos) {
    ContasFilialAtiva = c.porFilial;
    TDadosMemoria d;
    QString mensagem;
    // Stops the case when the list fails, since the rows are read right after.
    ASSERT_TRUE(THistCtbBO(conexao()).FContasLista(c.debito, d, mensagem));
    QStringList contas;
    for (int i = 0; i < d.RecordCount(); ++i) contas << d.valor(i, "CONTAANAL").toString().trimmed();
    // Sorted here before comparing, so the case checks which accounts are offered and not their
    // order.
    contas.sort();
    EXPECT_EQ(contas.join(u','), QString::fromLatin1(c.contas));
  }
  // With no account left, each side has to answer false and fill in the message, with and without
  // the branch in its wording.
  executar("DELETE FROM CONTACT");
  // The texts are compared whole, and the two branch wordings differ: "na Empresa atual" for
  // debits, "nesta Empresa" for credits.
  const struct {
    bool porFilial, debito;
    const char* mensagem;
  } vazias[] = {
    {true, true, "Não encontrou nenhuma Conta que possa ser utilizada em Débitos na Empresa atual !"},
    {false, true, "Não encontrou nenhuma Conta que possa ser utilizada em Débitos !"},
    {true, false, "Não encontrou nenhuma Conta que possa ser utilizada em Créditos nesta Empresa !"},
    {false, false, "Não encontrou nenhuma Conta que possa ser utilizada em Créditos !"},
  };
  for (const auto& v : vazias) {
    ContasFilialAtiva = v.porFilial;
    TDadosMemoria d;
    QString mensagem;
    EXPECT_FALSE(THistCtbBO(conexao()).FContasLista(v.debito, d, mensagem));
    EXPECT_EQ(mensagem, QString::fromUtf8(v.mensagem));
  }
}

TEST_F(HcHistoricosContabeis, InclusaoComCodigoJaTomadoFalhaEDesfaz)
{
  historico("00001", "EXISTENTE", "S", "00");
  THistCtbBO bo(conexao());
  try {
    // "I" asks for an insertion under a code that is already in the table. It must end in
    // EGravacaoHistCtb, not in an update of the existing row.
    bo.PGrava(QStringLiteral("I"), QStringLiteral("00001"), {{"DESCRICAO", "OUTRA"}, {"NATLANCAMENTOS", "I"}});
    // Reached when no exception comes; without it the case would pass even if the insertion went
    // through.
    ADD_FAILURE() << "a gravação devia falhar";
  } catch (const EGravacaoHistCtb& e) {
    // The beginning alone is compared: what follows the line break is left free, as the detail of
    // the error depends on the database.
    EXPECT_TRUE(e.mensagem.startsWith(
      QStringLiteral("Ocorreu o seguinte Erro ao tentar Inserir dados na Tabela \"QHistCtb\":\r")))
      << e.mensagem.toStdString();
  }
  // The row and its MVINTEG entry stand or fall together: an entry left behind would announce an
  // insertion that did not happen. The stored description shows that the existing history was not
  // touched.
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM MVINTEG"), 0);
  EXPECT_EQ(lista("SELECT DESCRICAO AS C FROM HISTCTB"), "EXISTENTE");
  // Altering or deleting a history that is gone changes nothing.
  for (const auto& f : {std::function<void()>([&] { bo.PGrava("A", "00009", {{"DESCRICAO", "X"}}); }),
                        std::function<void()>([&] { bo.PExclui("00009"); })}) {
    // Code "00009" is not in the table. An UPDATE or DELETE that matches no row is no error in
    // SQL, so the rules must notice it themselves and raise kJaExcluido for both operations.
    try {
      f();
      ADD_FAILURE();
    } catch (const EGravacaoHistCtb& e) {
      EXPECT_EQ(e.mensagem, msghistctb::kJaExcluido);
    }
  }
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM MVINTEG"), 0);
}

// ------------------------------------------------------------------ window

TEST_F(HcHistoricosContabeis, InclusaoPropoeCodigoEGravaComIntegracao)
{
  historico("00041", "JA EXISTE", "S", "00");
  abreJanela();
  EXPECT_EQ(habilitados({"BtInc", "BtAlt", "BtExc", "BtCons", "BtLista", "BtPesq"}),
            QStringList({"BtInc", "BtAlt", "BtExc", "BtCons", "BtLista", "BtPesq"}));
  bt("BtInc")->click();
  // The highest stored code, 41, plus one, padded to five digits. The field is closed because the
  // proposed code is the one that will be saved.
  EXPECT_EQ(codigo()->text(), "00042");
  EXPECT_FALSE(codigo()->isEnabled());
  EXPECT_EQ(foco(), descricao());
  EXPECT_TRUE(janela->findChild<QRadioButton*>("rbIndiferente")->isChecked());
  EXPECT_FALSE(ed("edtCodAlterData")->isVisible());
  // Typed in lower case to show that the field turns it into capitals; the wildcard marks with the
  // asterisk must come through unchanged.
  digita(QStringLiteral("pagto nf *n de *dma"));
  EXPECT_EQ(descricao()->text(), "PAGTO NF *N DE *DMA");
  janela->findChild<QRadioButton*>("rbDebito")->setChecked(true);
  // setText alone leaves the reduced code in the field. Enter runs the account check, which
  // replaces "12" with the full code and fills in the account's name beside it.
  debito()->setText(QStringLiteral("12"));
  enter(debito());
  EXPECT_EQ(debito()->text(), "1.1.01.001.");
  EXPECT_EQ(ed("DescCtDeb")->text(), "CAIXA GERAL");
  bt("BtOk")->click();
  // With accounts not kept by branch the history is saved for all branches, "S" and "00", although
  // the current branch is "01". The credit account left blank is stored empty, without the dots of
  // the mask.
  EXPECT_EQ(linhaHist("00042"), "00042|PAGTO NF *N DE *DMA|1.1.01.001.||D|S|00");
  // Table, action and code run together: "HISTCTB", "I" for inclusion, "00042". UPPER keeps the
  // letter case of the table name out of the check.
  EXPECT_EQ(lista("SELECT UPPER(TABELA) || ACAO || CHAVE AS C FROM MVINTEG"), "HISTCTBI00042");
  // Still in inclusion, with the next code.
  EXPECT_EQ(codigo()->text(), "00043");
  EXPECT_EQ(descricao()->text(), "");
  // The field is ready for the next account, so nothing but the dots of the mask may remain in it.
  EXPECT_EQ(debito()->text().remove(u'.'), "");
  EXPECT_EQ(ed("DescCtDeb")->text(), "");
  EXPECT_EQ(foco(), descricao());
}

TEST_F(HcHistoricosContabeis, ChecagensDoOkNaInclusao)
{
  abreJanela();
  // The rows follow the order of the checks: description, debit account, credit account. In the
  // last one the debit account 14 is good, which lets the check go on and refuse 77 on the credit
  // side. The field at fault must receive the focus.
  struct Caso {
    const char* descricao;
    const char* debito;
    const char* credito;
    const char* mensagem;
    const char* foco;
  } casos[] = {
    {"", "", "", "Descrição não pode ficar em branco !", "Descricao"},
    {"X", "13", "", "Esta Conta possui Natureza de Crédito e, por isso, não pode ser aceita como Conta de Débito !",
     "CtDebValida"},
    {"X", "", "12", "Esta Conta possui Natureza de Débito e, por isso, não pode ser aceita como Conta de Crédito !",
     "CtCreValida"},
    {"X", "77", "", "Conta de Débito não Cadastrada !", "CtDebValida"},
    {"X", "14", "77", "Conta de Crédito não Cadastrada !", "CtCreValida"},
  };
  for (const Caso& c : casos) {
    bt("BtInc")->click();
    descricao()->setText(QString::fromLatin1(c.descricao));
    // The accounts are set without Enter, so the refusal has to come from the check that Ok makes
    // by itself.
    debito()->setText(QString::fromLatin1(c.debito));
    credito()->setText(QString::fromLatin1(c.credito));
    bt("BtOk")->click();
    EXPECT_EQ(ultimaMensagem(), QString::fromUtf8(c.mensagem)) << c.descricao << c.debito << c.credito;
    EXPECT_EQ(foco(), ed(c.foco)) << c.mensagem;
    // Ok never opens the account list.
    EXPECT_FALSE(painelContas()->isVisible());
    // Leaves the refused inclusion so that the next case starts again from its own click on BtInc.
    bt("BtCancelar")->click();
  }
  // None of the refused cases may have written a row.
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM HISTCTB"), 0);
  // Blanks are a description.
  bt("BtInc")->click();
  // A description is refused when it is empty, as in the first case above; three blanks are
  // accepted and saved.
  descricao()->setText(QStringLiteral("   "));
  bt("BtOk")->click();
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM HISTCTB"), 1);
}

TEST_F(HcHistoricosContabeis, ContasPorFilialDecideQuemUsa)
{
  ContasFilialAtiva = true;
  abreJanela();
  // An account ties the history to its branch, so with "12" nothing is asked and the history stays
  // with branch "01". Without accounts any branch could use it, and the user's answer decides
  // between "N" and "S".
  struct Caso {
    const char* debito;
    int resposta;  // -1: no question asked
    const char* todas;
  } casos[] = {{"12", -1, "N"}, {"", 0, "N"}, {"", 1, "S"}};
  int perguntas = 0;
  for (const Caso& c : casos) {
    bt("BtInc")->click();
    // Kept before Ok, because saving moves the window on to the next code.
    const QString cod = codigo()->text();
    descricao()->setText(QStringLiteral("HIST"));
    debito()->setText(QString::fromLatin1(c.debito));
    // The answer has to be waiting before the click, since the question comes up while Ok is being
    // handled.
    if (c.resposta >= 0) mensagens->responder(c.resposta == 1);
    const int antes = mensagens->caixas().size();
    bt("BtOk")->click();
    if (c.resposta >= 0) {
      ++perguntas;
      EXPECT_EQ(mensagens->caixas().size(), antes + 1);
      EXPECT_EQ(ultimaMensagem(), "Deseja que este Histórico seje utilizado também pelas demais Filiais ?");
    } else {
      EXPECT_EQ(mensagens->caixas().size(), antes);
    }
    // The owning branch is stored as "01" even when the history is shared; with accounts not kept
    // by branch it is "00".
    EXPECT_EQ(lista(QStringLiteral("SELECT TODASFILIAIS || CODEMPRESA AS C FROM HISTCTB WHERE CODIGOHIS = '%1'").arg(cod)),
              QString::fromLatin1(c.todas) + QStringLiteral("01"));
  }
  EXPECT_EQ(perguntas, 2);
  bt("BtCancelar")->click();
  // Another branch sees only the history for every branch.
  EmpresaAtual = QStringLiteral("02");
  THistCtbBO bo(conexao());
  // The codes follow the order of the cases: "00001" has an account, "00002" was answered no,
  // "00003" was answered yes.
  EXPECT_FALSE(bo.FLocalizaHistCtb("00001"));
  EXPECT_FALSE(bo.FLocalizaHistCtb("00002"));
  EXPECT_TRUE(bo.FLocalizaHistCtb("00003"));
}

TEST_F(HcHistoricosContabeis, ContaVaziaAbreAListaDoLado)
{
  ContasFilialAtiva = true;
  abreJanela();
  bt("BtInc")->click();
  descricao()->setText(QStringLiteral("HIST"));
  // Enter on an empty account is a request for the list, not an error; Ok with the same empty
  // field would open nothing.
  enter(debito());
  ASSERT_TRUE(painelContas()->isVisible());
  EXPECT_EQ(painelContas()->title(), "Contas de Débito");
  EXPECT_EQ(painelContas()->geometry(), QRect(88, 88, 440, 191));
  EXPECT_EQ(foco(), gradeContas());
  // Both opening buttons are closed while the list is up, so the list of one side cannot be opened
  // over the other's.
  EXPECT_FALSE(bt("AbreDeb")->isEnabled());
  EXPECT_FALSE(bt("AbreCred")->isEnabled());
  // Esc of the window does nothing else while the list is open: the list closes, copying nothing.
  teclaEm(gradeContas(), Qt::Key_Escape);
  EXPECT_FALSE(painelContas()->isVisible());
  EXPECT_EQ(janela->isVisible(), true);
  EXPECT_EQ(debito()->text().remove(u'.'), "");
  // The focus goes on to the credit account even though nothing was picked; going back to the
  // empty debit field would make the next Enter open the same list again.
  EXPECT_EQ(foco(), credito());
  // The debit list offers the accounts of debit or either side; Enter picks one.
  bt("AbreDeb")->click();
  ASSERT_TRUE(painelContas()->isVisible());
  QStringList oferecidas;
  for (int i = 0; i < gradeContas()->dados()->RecordCount(); ++i)
    oferecidas << gradeContas()->dados()->valor(i, "CONTAANAL").toString().trimmed();
  oferecidas.sort();
  EXPECT_EQ(oferecidas, QStringList({"1.1.01.001.", "4.1.01.001."}));
  // Looks up which of the two rows holds account 14, so the case does not rest on the order of the
  // list.
  const int linha = gradeContas()->dados()->valor(0, "CONTAANAL").toString().trimmed() == u"4.1.01.001." ? 0 : 1;
  gradeContas()->setRegistroAtual(linha);
  teclaEm(gradeContas(), Qt::Key_Return);
  EXPECT_FALSE(painelContas()->isVisible());
  EXPECT_EQ(debito()->text(), "4.1.01.001.");
  EXPECT_EQ(ed("DescCtDeb")->text(), "DESPESA ALUGUEL");
  EXPECT_EQ(foco(), credito());
  EXPECT_TRUE(bt("AbreDeb")->isEnabled());
  // The credit list: after it the focus goes to Ok.
  enter(credito());
  ASSERT_TRUE(painelContas()->isVisible());
  EXPECT_EQ(painelContas()->title(), "Contas de Crédito");
  // The list's own button picks the current row, as Enter does in the grid.
  bt("btOkContas")->click();
  EXPECT_EQ(foco(), bt("BtOk"));
  // The text cannot be compared with an empty one because of the mask, so FContaVazia, which knows
  // the dots, decides whether an account was picked.
  EXPECT_FALSE(THistCtbBO::FContaVazia(credito()->text()));
  // Emptying an account clears its description.
  debito()->clear();
  // No Enter is sent: the name must go as soon as the code is emptied, or it would describe an
  // account no longer in the field.
  EXPECT_EQ(ed("DescCtDeb")->text(), "");
}

TEST_F(HcHistoricosContabeis, ModosRecusamSemHistoricoDaFilial)
{
  ContasFilialAtiva = true;
  // The table is not empty, but its one history belongs to branch "02" alone, so branch "01" has
  // nothing to work on.
  historico("00001", "DA FILIAL DOIS", "N", "02");
  abreJanela();
  for (const char* b : {"BtAlt", "BtExc", "BtCons", "BtPesq"}) {
    bt(b)->click();
    EXPECT_EQ(ultimaMensagem(), "Não encontrou nenhum Histórico que possa ser utilizado pela Empresa atual !") << b;
    // An empty Opcao shows that the window stayed idle and did not enter the refused mode.
    EXPECT_EQ(static_cast<TCadHistCtb*>(janela.data())->Opcao(), "") << b;
  }
  // Inclusion has no such refusal.
  bt("BtInc")->click();
  // "00002", because the other branch's history still takes up its code.
  EXPECT_EQ(codigo()->text(), "00002");
}

TEST_F(HcHistoricosContabeis, ConsultaNavegacaoEAlteracao)
{
  ContasFilialAtiva = true;
  historico("00001", "PRIMEIRO", "S", "01");
  historico("00002", "DA OUTRA", "N", "02");
  historico("00003", "COM CONTA", "N", "01", "1.1.01.001.");
  historico("00004", "PARA TODAS", "S", "01");
  auto* j = abreJanela();
  bt("BtCons")->click();
  // Ok is open while a code is awaited and closes once a history is found, since there is nothing
  // to confirm in a consultation.
  EXPECT_TRUE(bt("BtOk")->isEnabled());
  // "2" is completed to "00002", which exists but belongs to branch "02" alone. It gets the same
  // answer as "9", which does not exist.
  struct Caso {
    const char* digitado;
    const char* mensagem;
  } recusas[] = {{"", "Código não pode ficar em Branco !"},
                 {"1A", "Código Inválido !"},
                 {"2", "Código não cadastrado !"},  // another branch's
                 {"9", "Código não cadastrado !"}};
  for (const Caso& c : recusas) {
    codigo()->setText(QString::fromLatin1(c.digitado));
    enter(codigo());
    EXPECT_EQ(ultimaMensagem(), QString::fromUtf8(c.mensagem)) << c.digitado;
    EXPECT_EQ(foco(), codigo());
  }
  codigo()->setText(QStringLiteral("1"));
  enter(codigo());
  EXPECT_EQ(descricao()->text(), "PRIMEIRO");
  EXPECT_TRUE(j->RegistroSelecionado());
  EXPECT_FALSE(bt("BtOk")->isEnabled());
  EXPECT_EQ(foco(), bt("BtProximo"));
  // Próximo skips the other branch's history; no wrap at either end.
  bt("BtProximo")->click();
  EXPECT_EQ(codigo()->text(), "00003");
  EXPECT_EQ(ed("DescCtDeb")->text(), "CAIXA GERAL");
  bt("BtProximo")->click();
  EXPECT_EQ(codigo()->text(), "00004");
  bt("BtProximo")->click();
  EXPECT_EQ(ultimaMensagem(), "Este é o último Histórico !");
  EXPECT_EQ(codigo()->text(), "00004");
  // From "00004" the first click shows "00003", the second "00001", and the third finds nothing
  // before it and gives the message, leaving the history on display as it was.
  bt("BtAnterior")->click();
  bt("BtAnterior")->click();
  bt("BtAnterior")->click();
  EXPECT_EQ(ultimaMensagem(), "Este é o primeiro Histórico !");
  EXPECT_EQ(codigo()->text(), "00001");
  EXPECT_FALSE(descricao()->isEnabled());

  // Alteration of a history for every branch: its accounts stay closed.
  bt("BtAlt")->click();
  // Starting from a history on display, alteration opens the fields at once, without asking for
  // the code.
  EXPECT_TRUE(descricao()->isEnabled());
  EXPECT_FALSE(codigo()->isEnabled());
  // An account belongs to a branch, so a shared history may not receive one while accounts are
  // kept by branch. With ContasFilialAtiva off, a shared history does have its accounts open in
  // alteration.
  EXPECT_FALSE(debito()->isEnabled());
  EXPECT_FALSE(bt("AbreDeb")->isEnabled());
  EXPECT_FALSE(bt("BtProximo")->isEnabled());
  EXPECT_EQ(foco(), descricao());
  descricao()->setText(QStringLiteral("PRIMEIRO ALTERADO"));
  mensagens->responder(true);
  bt("BtOk")->click();
  EXPECT_EQ(linhaHist("00001"), "00001|PRIMEIRO ALTERADO|||I|S|01");
  EXPECT_EQ(lista("SELECT ACAO || CHAVE AS C FROM MVINTEG"), "A00001");
  // An alteration begun from a history on display goes back to showing it: Opcao is "P" while the
  // status word reads "Consulta". Begun from a typed code, it stays in "A" and waits for another.
  EXPECT_EQ(j->Opcao(), "P");
  EXPECT_EQ(j->statusTexto(), "Consulta");
  // A history of this branch only: its accounts open; an emptied account keeps the stored one.
  bt("BtProximo")->click();
  bt("BtAlt")->click();
  EXPECT_TRUE(debito()->isEnabled());
  // Two rules meet in this save: the emptied debit account keeps "1.1.01.001." as stored, and the
  // credit account "13", typed without Enter, is turned into its full code by Ok.
  debito()->clear();
  credito()->setText(QStringLiteral("13"));
  bt("BtOk")->click();
  EXPECT_EQ(linhaHist("00003"), "00003|COM CONTA|1.1.01.001.|1.1.01.002.|I|N|01");
}

TEST_F(HcHistoricosContabeis, AlteracaoPeloCodigo)
{
  historico("00001", "UM", "S", "00");
  auto* j = abreJanela();
  bt("BtAlt")->click();
  EXPECT_TRUE(codigo()->isEnabled());
  EXPECT_FALSE(descricao()->isEnabled());
  codigo()->setText(QStringLiteral("1"));
  // Ok with a found code opens the fields and stops.
  bt("BtOk")->click();
  // The first Ok takes the place of Enter in the code field: it finds "00001" from "1" and opens
  // the fields. A second Ok is needed to save.
  EXPECT_TRUE(descricao()->isEnabled());
  EXPECT_FALSE(codigo()->isEnabled());
  EXPECT_EQ(foco(), descricao());
  descricao()->setText(QStringLiteral("UM NOVO"));
  j->findChild<QRadioButton*>("rbCredito")->setChecked(true);
  bt("BtOk")->click();
  // The accounts stay empty, the nature goes from 'I' to 'C' with the radio button, and the
  // sharing marks "S" and "00" are kept.
  EXPECT_EQ(linhaHist("00001"), "00001|UM NOVO|||C|S|00");
  // Ready for another code.
  EXPECT_EQ(j->Opcao(), "A");
  EXPECT_TRUE(codigo()->isEnabled());
  EXPECT_EQ(codigo()->text(), "");
}

TEST_F(HcHistoricosContabeis, ExclusaoVaiAoVizinho)
{
  historico("00001", "UM", "S", "00");
  historico("00002", "DOIS", "S", "00");
  historico("00003", "TRES", "S", "00");
  auto* j = abreJanela();
  // Refused: nothing happens.
  bt("BtExc")->click();
  codigo()->setText(QStringLiteral("2"));
  // Enter on a found code asks for confirmation straight away, so the answer must be prepared
  // before the key is sent.
  mensagens->responder(false);
  enter(codigo());
  EXPECT_EQ(ultimaMensagem(), "Confirma Exclusão ?");
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM HISTCTB"), 3);
  // A refusal also clears the code, so another Enter cannot ask again about the same history.
  EXPECT_EQ(codigo()->text(), "");
  // A typed code: deleted, and the window is ready for another code.
  codigo()->setText(QStringLiteral("2"));
  mensagens->responder(true);
  enter(codigo());
  EXPECT_EQ(lista("SELECT CODIGOHIS AS C FROM HISTCTB ORDER BY 1"), "00001,00003");
  // One entry, for the confirmed deletion; the refused one left none.
  EXPECT_EQ(lista("SELECT ACAO || CHAVE AS C FROM MVINTEG"), "E00002");
  EXPECT_EQ(j->Opcao(), "E");
  EXPECT_EQ(j->statusTexto(), "Exclusão");
  EXPECT_FALSE(j->RegistroSelecionado());
  EXPECT_TRUE(codigo()->isEnabled());
  EXPECT_EQ(codigo()->text(), "");
  bt("BtCancelar")->click();
  // The history on display: the neighbour is shown in consultation; after the
  // highest code, the previous one.
  bt("BtCons")->click();
  codigo()->setText(QStringLiteral("3"));
  enter(codigo());
  mensagens->responder(true);
  bt("BtExc")->click();
  // "00003" was the highest code, so there is no next one. "00002" was deleted above, which leaves
  // "00001" as the previous history.
  EXPECT_EQ(codigo()->text(), "00001");
  EXPECT_EQ(descricao()->text(), "UM");
  EXPECT_EQ(j->statusTexto(), "Consulta");
  EXPECT_TRUE(j->RegistroSelecionado());
  // The last one: nothing left to show, ready for another code.
  mensagens->responder(true);
  bt("BtExc")->click();
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM HISTCTB"), 0);
  // With no neighbour on either side the window says so, and then waits for a code in deletion
  // mode instead of going on showing the deleted history.
  EXPECT_EQ(ultimaMensagem(), "Não encontrou nenhum Histórico que possa ser utilizado pela Empresa atual !");
  EXPECT_EQ(j->Opcao(), "E");
  EXPECT_TRUE(codigo()->isEnabled());
  EXPECT_EQ(codigo()->text(), "");
}

TEST_F(HcHistoricosContabeis, ExclusaoDeHistoricoJaRemovido)
{
  historico("00001", "UM", "S", "00");
  historico("00002", "DOIS", "S", "00");
  auto* j = abreJanela();
  bt("BtCons")->click();
  codigo()->setText(QStringLiteral("1"));
  enter(codigo());
  // Removed by another workstation while on display: nothing is deleted or queued.
  executar("DELETE FROM HISTCTB WHERE CODIGOHIS = '00001'");
  bt("BtExc")->click();
  EXPECT_TRUE(ultimaMensagem().contains(QStringLiteral("excluído por outro usuário"))) << ultimaMensagem().toStdString();
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM HISTCTB"), 1);
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM MVINTEG"), 0);
  // The window goes idle, with no neighbour looked for, although "00002" is still there to be
  // shown.
  EXPECT_EQ(j->Opcao(), "") << textos().join(u'|').toStdString();
}

TEST_F(HcHistoricosContabeis, PesquisaSemDigitacaoENivelDeAcesso)
{
  historico("00001", "BETA", "S", "00");
  historico("00002", "ALFA", "S", "00");
  auto* j = abreJanela();
  bt("BtPesq")->click();
  ASSERT_TRUE(gradePesquisa()->isVisible());
  EXPECT_FALSE(descricao()->isVisible());
  EXPECT_TRUE(bt("BtVoltar")->isVisible());
  // Ordered by description, so "00002" ALFA comes first although its code is the higher.
  EXPECT_EQ(gradePesquisa()->dados()->valor(0, "DESCRICAO").toString(), "ALFA");
  // Typed text searches nothing.
  teclaEm(gradePesquisa(), Qt::Key_B, QStringLiteral("B"));
  // A search by typing would have jumped to BETA on "B"; the current row has to stay on ALFA.
  EXPECT_EQ(gradePesquisa()->registroAtual(), 0);
  teclaEm(gradePesquisa(), Qt::Key_Down);
  teclaEm(gradePesquisa(), Qt::Key_Return);
  EXPECT_FALSE(gradePesquisa()->isVisible());
  // One step down leads to BETA, whose code is "00001"; Enter brings it into the window in
  // consultation.
  EXPECT_EQ(codigo()->text(), "00001");
  EXPECT_EQ(j->statusTexto(), "Consulta");
  // Esc in the grid goes back.
  bt("BtCancelar")->click();
  bt("BtPesq")->click();
  teclaEm(gradePesquisa(), Qt::Key_Escape);
  EXPECT_FALSE(gradePesquisa()->isVisible());
  EXPECT_EQ(j->Opcao(), "");
  EXPECT_TRUE(janela);

  // The window is already open when the level changes. Going into the search and out again makes
  // it set its buttons anew, and those that just look at histories, BtCons and BtPesq, stay open.
  nivel = QStringLiteral("1");
  bt("BtPesq")->click();
  teclaEm(gradePesquisa(), Qt::Key_Escape);
  EXPECT_EQ(habilitados({"BtInc", "BtAlt", "BtExc", "BtCons", "BtLista", "BtPesq"}),
            QStringList({"BtCons", "BtPesq"}));
  EXPECT_TRUE(niveisPedidos.contains("CADHISTCTB")) << niveisPedidos.join(u',').toStdString() << j->Opcao().toStdString();
}

TEST_F(HcHistoricosContabeis, ListaImpressa)
{
  // Eighty characters, with the letter changing at the fiftieth, where the list is expected to
  // break the description; the text of each printed line then shows where the cut fell.
  const QByteArray longa = QByteArray(50, 'A') + QByteArray(30, 'B');
  historico("00001", longa.constData(), "S", "00", "1.1.01.001.", "1.1.01.002.");
  historico("00002", "CURTA", "S", "00");
  abreJanela();
  // Called before the click, so that the list is already directed to the file when it is printed.
  const QString arquivo = listaEmArquivo(QStringLiteral("CadHistCtb"));
  bt("BtLista")->click();
  const QString impresso = conteudo(arquivo);
  // Each pair is a column and the text that starts there. The remaining thirty characters must
  // come on the very next line, again at column 8, with no code, nature or account repeated.
  const QString primeira = linha({{1, "00001"}, {8, QByteArray(50, 'A').constData()}, {73, "I"}, {76, "1.1.01.001."},
                                  {98, "1.1.01.002."}});
  EXPECT_TRUE(impresso.contains(primeira + QStringLiteral("\r\n") + linha({{8, QByteArray(30, 'B').constData()}})))
    << impresso.toStdString();
  EXPECT_TRUE(impresso.contains(linha({{1, "00002"}, {8, "CURTA"}, {73, "I"}}))) << impresso.toStdString();
  EXPECT_TRUE(impresso.contains(QStringLiteral("Codigo"))) << impresso.toStdString();
  // By description: the A's come before CURTA.
  EXPECT_LT(impresso.indexOf(QStringLiteral("00001")), impresso.indexOf(QStringLiteral("00002")));
}

TEST_F(HcHistoricosContabeis, AjudaDosCoringas)
{
  abreJanela();
  // Keeps what the help window showed, since it is read inside the executor and checked after the
  // window has closed.
  struct Visto {
    int altura = 0;
    QStringList textos;
    QString legenda;
    bool fechou = false;
  } visto;
  int aberturas = 0;
  // Takes the place of the modal loop, which would otherwise wait for a user. The window is shown
  // and made active and its events are run before anything is read, so that the height and the
  // focus are settled.
  TExecutorModal::setExecutor([&](QDialog* d) {
    ++aberturas;
    d->show();
    QApplication::setActiveWindow(d);
    processa();
    visto.altura = d->height();
    visto.legenda = d->windowTitle();
    visto.textos.clear();
    for (int i = 1; i <= 5; ++i)
      if (auto* l = d->findChild<QLabel*>(QStringLiteral("Label%1").arg(i))) visto.textos << l->text();
    // Closing by Esc is part of the test: fechou records whether the window really went away.
    teclaEm(d, Qt::Key_Escape);
    visto.fechou = !d->isVisible();
    return d->result();
  });
  struct Caso {
    const char* como;
    std::function<void()> abre;
  } casos[] = {
    {"F1", [&] { tecla(Qt::Key_F1); }},
    {"botão", [&] { bt("BtCoringa")->click(); }},
  };
  for (const Caso& c : casos) {
    // Cleared before each way of opening, so that a way that opens nothing cannot pass on the
    // values left by the one before.
    visto = {};
    c.abre();
    EXPECT_GT(visto.altura, 260) << c.como;
    EXPECT_EQ(visto.legenda, "Uso de coringas.");
    EXPECT_EQ(visto.textos, TFCoringa::textos()) << c.como;
    EXPECT_TRUE(visto.fechou) << c.como;
  }
  EXPECT_EQ(aberturas, 2);
  // The runs of blanks belong to the text and are compared as they stand.
  EXPECT_EQ(TFCoringa::textos().value(1),
            "->   *N Será substituído pelo nº do         do documento contábel                  informado.");
  // Not from the search grid.
  historico("00001", "UM", "S", "00");
  bt("BtPesq")->click();
  teclaEm(gradePesquisa(), Qt::Key_F1);
  EXPECT_EQ(aberturas, 2);
}

TEST_F(HcHistoricosContabeis, CodigoAlterDataSoComAExportacao)
{
  // Turned on before the window is opened; without this row the plain inclusion case finds the
  // field hidden.
  executar("INSERT INTO PARACTB (EXPORTAALTERDATA) VALUES ('S')");
  auto* j = abreJanela();
  EXPECT_TRUE(j->exportaAlterData());
  EXPECT_TRUE(ed("edtCodAlterData")->isVisible());
  bt("BtInc")->click();
  descricao()->setText(QStringLiteral("COM CODIGO"));
  ed("edtCodAlterData")->setText(QStringLiteral("A1"));
  bt("BtOk")->click();
  EXPECT_EQ(lista("SELECT CODALTERDATA AS C FROM HISTCTB"), "A1");
}

} // namespace

namespace {

// The register opened by its menu item's rights key and driven by the user
// from state to state: buttons visible and enabled, fields open, the status
// word and the focus after each step.
TEST_F(HcHistoricosContabeis, EstadosPorModoPeloUsuario)
{
  historico("00001", "UM", "S", "00");
  historico("00002", "DOIS", "S", "00");
  // Has to come before the catalogue is asked for the window, because this call is what registers
  // the registers' windows.
  PRegistraJanelasCadastros();
  auto* j = abre<QWidget>([] { return TCatalogoJanelas::criar(QStringLiteral("CadHistCtb"), nullptr); });
  ASSERT_NE(j, nullptr);
  // The catalogue hands back a general widget; the cast proves that the key "CadHistCtb" leads to
  // this register and not to another window.
  auto* cadastro = qobject_cast<TCadHistCtb*>(j);
  ASSERT_NE(cadastro, nullptr);
  QStringList botoes = kBotoesCadastro;
  botoes << "AbreDeb" << "AbreCred";
  const QStringList campos = {"CodigoHis", "Descricao", "NatLancamentos", "CtDebValida", "CtCreValida"};
  // The fields open while a history is edited. CodigoHis is left out, since the code is fixed in
  // inclusion and, in alteration, once the history is found.
  const QStringList linhaAberta = {"Descricao", "NatLancamentos", "CtDebValida", "CtCreValida"};
  // Builds a step that types through the keyboard, so the focus must already be in the code field.
  // A failed ASSERT_TRUE leaves just this step, not the whole test.
  const auto digitaCodigo = [this](const char* c) {
    return [this, c] {
      ASSERT_TRUE(codigo()->hasFocus());
      QTest::keyClicks(codigo(), QString::fromLatin1(c));
      tecla(Qt::Key_Return);
      processa();
    };
  };
  // Works on its own copy of the list, so the shared lists of buttons are not changed. The account
  // buttons are open in the editing states alone.
  const auto comContas = [](QStringList l) { return l << "AbreDeb" << "AbreCred"; };
  const QStringList ocioso = kOciosoCadastro;
  const QStringList operando = kOperandoCadastro;
  const QStringList editando = comContas(kOperandoCadastro);
  const QStringList navegando = kNavegandoCadastro;
  // Each step has a name, an action and the expected status word, enabled buttons, open fields and
  // focus. A step starts from the state the previous one left, so the order matters: cancelling
  // the alteration goes to idle and not back to the consultation, which is why the next BtAlt asks
  // for a code.
  percorre(botoes, campos,
           {
             {"aberta", [] {}, {"", ocioso, {}, "BtInc"}},
             // The proposed code is the code saved: the field stays closed.
             {"Inclusão", clica("BtInc"), {"Inclusão", editando, linhaAberta, "Descricao"}},
             {"Esc cancela a inclusão", pressiona(Qt::Key_Escape), {"", ocioso, {}, "BtInc"}},
             {"Consulta", clica("BtCons"), {"Consulta", operando, {"CodigoHis"}, "CodigoHis"}},
             {"código 1 com Enter na Consulta", digitaCodigo("1"), {"Consulta", navegando, {}, "BtProximo"}},
             {"Próximo", clica("BtProximo"), {"Consulta", navegando, {}, ""}},
             {"Alteração do histórico em tela", clica("BtAlt"), {"Alteração", editando, linhaAberta, "Descricao"}},
             {"Cancelar a alteração", clica("BtCancelar"), {"", ocioso, {}, "BtInc"}},
             {"Alteração sem histórico em tela", clica("BtAlt"), {"Alteração", operando, {"CodigoHis"}, "CodigoHis"}},
             {"código 1 com Enter abre o histórico", digitaCodigo("1"),
              {"Alteração", editando, linhaAberta, "Descricao"}},
             {"Esc cancela", pressiona(Qt::Key_Escape), {"", ocioso, {}, "BtInc"}},
             {"Exclusão", clica("BtExc"), {"Exclusão", operando, {"CodigoHis"}, "CodigoHis"}},
             {"Esc cancela a exclusão", pressiona(Qt::Key_Escape), {"", ocioso, {}, "BtInc"}},
             {"Pesquisa", clica("BtPesq"), {"Pesquisa", {"BtVoltar"}, {}, "GridHistCtb"}},
             {"Enter na grade", pressiona(Qt::Key_Return), {"Consulta", navegando, {}, "BtProximo"}},
             {"Esc no histórico em tela", pressiona(Qt::Key_Escape), {"", ocioso, {}, ""}},
             {"Pesquisa de novo", clica("BtPesq"), {"Pesquisa", {"BtVoltar"}, {}, "GridHistCtb"}},
             {"Voltar", clica("BtVoltar"), {"", ocioso, {}, "BtInc"}},
           });
  // Nothing on the whole way may bring up a message: in particular, leaving an inclusion, an
  // alteration or a deletion by Esc or Cancelar asks for no confirmation.
  EXPECT_TRUE(novasMensagens().isEmpty());
}

} // namespace
