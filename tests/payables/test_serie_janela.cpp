// The monthly series window driven through its widgets: opened from the
// catalogue, the confirmation's refusals in their order with their texts and
// focused fields (nothing written), the month/year rule, the forecast
// questions, the down-payment tab by payment method and operation type, the
// repeated-accounts box, the split asked at the first instalment (and
// cancelling it ending the writing there), a series written and the fields cleared,
// and a failed write reported with nothing kept.
#include "UApoioCadastros.h"
#include "UApoioPagar.h"
#include "UCliqueUsuario.h"
#include "UGestosUsuario.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UCatalogoJanelas.h"
#include "core/contabil/UMostraContas.h"
#include "core/controles/UComboLookup.h"
#include "core/controles/UDadosMemoria.h"
#include "core/controles/UGradeDados.h"
#include "core/controles/UExecutorModal.h"
#include "core/controles/UNumEdit.h"
#include "core/controles/UServicosJanelas.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/sessao/USessao.h"
#include "finance/rateio/UFRatCentroC.h"
#include "payables/URegistroJanelasPayables.h"
#include "payables/entry/UFDocAutoPag.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <functional>

// Shared fixture for the payables series window: a seeded database, access to widgets by object
// name, and two fillers that leave the form ready for Ok. Tests mostly fill a valid form, change
// one thing, press Ok, then read messages, rows and focus.
class SaJanela : public TesteCadastro {
protected:
  // The base set-up runs first because the statements below need its database. Rows are written
  // before any window is opened, so the window finds its parameters and lookup tables filled.
  void SetUp() override
  {
    TesteCadastro::SetUp();
    UsuarioAtual = "ADMIN";
    EmpresaAtual = "01";
    // The movement date is kept in two places, this text and the session date on the next line,
    // and both must name the same day. It becomes the default issue date, and 11/03/2024 is later
    // refused for being after it.
    DataMovAtual = "10/03/2024";
    TSessao::get()->setDataMovimento(QDate(2024, 3, 10));
    // The rows are chosen in contrasting pairs. Operation 001 has GERACTB N with INTCXA and INTBAN
    // 3, while 002 has GERACTB S with both at 1. Method 01 has ORIGDEST B and 02 has C. Cash
    // account 1010001 is a debit account and 2010001 a credit one. Of the two bank accounts, 999
    // belongs to company 07 and 12345 to ZZ. Changing one of these values changes which branch a
    // test takes.
    for (const char* sql : {
           "DELETE FROM PARAPAG",
           "INSERT INTO PARAPAG (OPENTDOCPAGAR, INFCENTROCUSTO, INFORMARHISTORICOENTDOC, USARDTMOV) "
           "VALUES ('001', 'S', 'S', 'N')",
           "UPDATE FILIAIS SET FILIALATIVA = 'S'",
           "INSERT INTO FORNECE (CODFORNEC, NOME, CONTACX) VALUES ('000007', 'ACME LTDA', '1010001')",
           "INSERT INTO FORNECE (CODFORNEC, NOME) VALUES ('000050', 'PREVISOES SA')",
           "INSERT INTO TIPODOC (TIPODOCTO, DESCTIPO) VALUES ('DP', 'DUPLICATA')",
           "INSERT INTO TIPODOC (TIPODOCTO, DESCTIPO) VALUES ('PV', 'PREVISAO')",
           "INSERT INTO CDOPERC (CODOPER, DESCRICAO, TPOPERACAO, ATIVO, GERACTB, INTCXA, INTBAN, INFCONTACXA, "
           "STNFNAODESTACA) VALUES ('001', 'COMPRAS', '5', 'S', 'N', '3', '3', 'N', 'N')",
           "INSERT INTO CDOPERC (CODOPER, DESCRICAO, TPOPERACAO, ATIVO, GERACTB, INTCXA, INTBAN, INFCONTACXA, "
           "STNFNAODESTACA) VALUES ('002', 'SEM CAIXA', '5', 'S', 'S', '1', '1', 'N', 'N')",
           "INSERT INTO CDOPERC (CODOPER, DESCRICAO, TPOPERACAO, ATIVO, GERACTB, STNFNAODESTACA) "
           "VALUES ('009', 'VENDAS', '1', 'S', 'N', 'N')",
           "INSERT INTO IDENMOE (CODMOEDA, DESCRICAO, SIMBOLO) VALUES ('01', 'REAL', 'R$')",
           "INSERT INTO PCONTAS (CONTACX, DESCRICAO, DC) VALUES ('1010001', 'DESPESAS GERAIS', 'D')",
           "INSERT INTO PCONTAS (CONTACX, DESCRICAO, DC) VALUES ('2010001', 'RECEITAS', 'C')",
           "INSERT INTO CENTROCUSTO (CENTROCUSTO, DESCRICAO) VALUES ('0000010', 'ADMINISTRACAO')",
           "INSERT INTO FORPGTO (CODFORMA, DESCFORMA, ORIGDEST) VALUES ('01', 'CHEQUE', 'B')",
           "INSERT INTO FORPGTO (CODFORMA, DESCFORMA, ORIGDEST) VALUES ('02', 'DINHEIRO', 'C')",
           "INSERT INTO BANCOS (CODBANCO, NOMEBANCO) VALUES ('0001', 'BANCO UM')",
           "INSERT INTO AGENCIA (CODBANCO, CODAGEN, NOMEAGEN, CODCIDADE) VALUES ('0001', '00001', 'CENTRO', 1)",
           "INSERT INTO CONTAS (CODBANCO, CODAGEN, CONTA, CODEMPRESA) VALUES ('0001', '00001', '12345', 'ZZ')",
           "INSERT INTO CONTAS (CODBANCO, CODAGEN, CONTA, CODEMPRESA) VALUES ('0001', '00001', '999', '07')",
           "INSERT INTO SALDOST (CODEMPRESA, DATASALDO, SALDOINICIAL, SALDO) VALUES ('01', '2024-01-01', 'S', 1000)",
           "INSERT INTO HISTPAD (CODHISTORICO, DESCRICAO) VALUES ('01', 'ALUGUEL')",
         })
      executar(QString::fromUtf8(sql));
    // Inserted only when the table is empty, so a row that is already there is kept and not
    // doubled.
    if (valor("SELECT COUNT(*) FROM PARACAD").toInt() == 0) executar("INSERT INTO PARACAD (USARLOG) VALUES ('N')");
    // Registration must come before abreJanela, which asks the catalogue for the window by its
    // name.
    PRegistraJanelasPayables();
  }
  void TearDown() override
  {
    // The executor is static, so one installed by a test would outlive it. Those lambdas capture
    // locals of the test body by reference, and the locals are gone by the time this runs.
    TExecutorModal::PRestaura();
    TesteCadastro::TearDown();
  }

public:
  // Public, like w, num and entradaCaixa, because the case tables hold a SaJanela pointer: a test
  // body is a derived class, and C++ does not let it reach protected members through a pointer to
  // its base.
  void executa(const QString& sql) { executar(sql); }
  // Finds a child by object name and type, a line edit unless told otherwise. A wrong name records
  // a failure with that name and returns null without ending the test, so a caller that may meet a
  // missing widget has to check the pointer.
  template <typename T = QLineEdit> T* w(const char* nome)
  {
    T* r = janela->findChild<T*>(QString::fromLatin1(nome));
    EXPECT_NE(r, nullptr) << nome;
    return r;
  }
  TNumEdit* num(const char* nome) { return w<TNumEdit>(nome); }

protected:
  // Goes through the catalogue under the registered name instead of constructing the class, so the
  // registration is tested too. The static_cast relies on that name standing for TFDocAutoPag.
  TFDocAutoPag* abreJanela()
  {
    return abre<TFDocAutoPag>(
      [] { return static_cast<TFDocAutoPag*>(TCatalogoJanelas::criar(QStringLiteral("FDocAutoPag"), nullptr)); });
  }
  TFDocAutoPag* jan() { return static_cast<TFDocAutoPag*>(janela.data()); }
  // Focuses the field and sends Return, which makes the window treat it as left by the user. Text
  // set by code does not replace this: completing a month/year or enabling the payment fields is
  // expected only after the key.
  void enter(QWidget* campo)
  {
    campo->setFocus();
    teclaEm(campo, Qt::Key_Return);
  }
  // Three instalments of 100 from April 2024, day 10, every check passing.
  void preenche(const QString& codDocto = "ALUG")
  {
    w("CodFornec")->setText("000007");
    w("TipoDocto")->setText("DP");
    w("CodDocto")->setText(codDocto);
    // The dates fit together: 05/03/2024 is not after the movement date of 10/03/2024, and the
    // first due date, 10/04/2024, is not before the issue date. Moving one of them can trip a date
    // check in every test that uses this filler.
    w("Dt_Emissao")->setText("05/03/2024");
    w("DiaVencimento")->setText("10");
    w("MesAnoInic")->setText("04/2024");
    w<QComboBox>("Historico")->setEditText("ALUGUEL");
    w("ContaCxa")->setText("1010001");
    w("CodMoeda")->setText("01");
    num("ValorDocto")->setValue(100);
    num("DescParcela")->setValue(0);
    w("NoParcelas")->setText("3");
    // With the centre filled, the series is written as it stands even though PARAPAG has
    // INFCENTROCUSTO S. SaRateio clears this field again to bring up the split.
    w("CodCentro")->setText("0000010");
  }

public:
  // Adds a cash down payment of 50 to a form already filled by preenche, which does not touch
  // these fields itself.
  void entradaCaixa()
  {
    num("Entrada")->setValue(50);
    // The amount was set by code, not by leaving a field, so the tab is enabled here by hand.
    w<QTabWidget>("Abas")->setTabEnabled(1, true);
    w("CodForma")->setText("02");
    // Leaving the method field comes before the account is given, since method 02 with operation
    // 001 is what enables ContaCxaEnt.
    enter(w("CodForma"));
    w("ContaCxaEnt")->setText("1010001");
  }
};

TEST_F(SaJanela, AbreDoCatalogoEGravaASerieLimpandoOsCampos)
{
  abreJanela();
  EXPECT_EQ(janela->windowTitle(), "Entrada de Documentos Automática");
  EXPECT_EQ(w("CodOper")->text(), "001");
  EXPECT_EQ(w("CodMoeda")->text(), "01");
  EXPECT_EQ(w("Dt_Emissao")->text(), "10/03/2024");
  // The down-payment tab starts closed; it opens once an instalment value has been entered and its
  // field left.
  EXPECT_FALSE(w<QTabWidget>("Abas")->isTabEnabled(1));
  // One active branch: the branch field holds the logged one and is closed.
  EXPECT_EQ(w("CodEmpresa")->text(), "01");
  EXPECT_FALSE(w("CodEmpresa")->isEnabled());
  preenche();
  entradaCaixa();
  // Reading the messages also empties the list, so this call discards what the filling produced
  // and the next one sees only what Ok raised.
  novasMensagens();
  teste::clica(bt("BtOk"));
  EXPECT_EQ(novasMensagens(), QStringList());
  // Four documents: the down payment as ALUG/000 and the instalments ALUG/001 to ALUG/003. Only
  // the down payment is settled in cash, hence the single MOVIMEN row.
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM DOCUPAG WHERE CODDOCTO STARTING 'ALUG/'"), 4);
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM MOVIMEN"), 1);
  EXPECT_EQ(w("CodDocto")->text(), "");
  EXPECT_EQ(num("Entrada")->Value(), 0);
  EXPECT_FALSE(w<QTabWidget>("Abas")->isTabEnabled(1));
  EXPECT_FALSE(w<QProgressBar>("Gauge1")->isVisible());
}

TEST_F(SaJanela, RecusasDoOkNaOrdemComOCampoEmFoco)
{
  // Two taken codes for the same supplier and type. X1/000 clashes with the down payment of a
  // series typed as X1, and X2/001 with the first instalment of one typed as X2; both must be
  // refused before writing.
  executar("INSERT INTO DOCUPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, SITUACAO, DT_EMISSAO, "
           "DT_VENCIMENTO, VALORDOCTO) VALUES ('01', 'DP', 'X1/000', '000007', '2', '2024-01-01', '2024-01-01', 0)");
  executar("INSERT INTO DOCUPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, SITUACAO, DT_EMISSAO, "
           "DT_VENCIMENTO, VALORDOCTO) VALUES ('01', 'DP', 'X2/001', '000007', '2', '2024-01-01', '2024-01-01', 0)");
  abreJanela();
  // One refusal: muda spoils the valid form, mensagem is the complete text expected, and foco is
  // the object name of the field that must hold the focus afterwards.
  struct Caso {
    std::function<void(SaJanela*)> muda;
    QString mensagem;
    const char* foco;
  };
  // Builds a change that sets one line edit. It captures by value because the lambda runs later,
  // in the loop, after this call has returned. No Return is sent, so the refusal has to come from
  // Ok.
  auto texto = [](const char* campo, const char* valor) {
    return [=](SaJanela* t) { t->w(campo)->setText(QString::fromUtf8(valor)); };
  };
  const QString verifique = "\rVerifique o tipo de operação ou as permissões do usuário.";
  // Several values sit right on a limit. Issue date 11/03/2024 is one day past the movement date,
  // a discount of 100 equals the instalment value and is already refused, and month/year 02/2024
  // with day 10 gives 10/02/2024, before the issue date of 05/03/2024.
  const QList<Caso> casos = {
    {texto("CodOper", ""), "Tipo de operação não pode ficar em branco." + verifique, "CodOper"},
    {texto("CodOper", "9"), "Tipo de operação inválido." + verifique, "CodOper"},
    {texto("CodFornec", "99"), "Fornecedor não encontrado.", "CodFornec"},
    {texto("CodFornec", ""), "Fornecedor não pode ficar em branco.", "CodFornec"},
    {texto("TipoDocto", ""), "Tipo de documento não pode ficar em branco.", "TipoDocto"},
    {texto("TipoDocto", "ZZ"), "Tipo de documento não cadastrado.", "TipoDocto"},
    {texto("CodDocto", ""), "Documento não pode ficar em branco.", "CodDocto"},
    {texto("CodDocto", "X1"),
     "O documento \"X1\" já está cadastrado para o fornecedor.\rFavor inserir o \"Nº Documento\" diferente.", "CodDocto"},
    {texto("CodDocto", "X2"),
     "O documento \"X2\" já está cadastrado para o fornecedor.\rFavor inserir o \"Nº Documento\" diferente.", "CodDocto"},
    {texto("Dt_Emissao", "31/02/2024"), "Data inválida.", "Dt_Emissao"},
    {texto("Dt_Emissao", "11/03/2024"), "Data de emissão não pode ser superior a data do movimento.", "Dt_Emissao"},
    {texto("DiaVencimento", "31"), "Dia inválido.", "DiaVencimento"},
    {texto("DiaVencimento", "0"), "Dia inválido.", "DiaVencimento"},
    {texto("MesAnoInic", ""), "Mês/Ano não pode ficar em branco.", "MesAnoInic"},
    {texto("MesAnoInic", "13/2024"), "Mês inválido.", "MesAnoInic"},
    {texto("MesAnoInic", "03/202"), "Ano inválido.", "MesAnoInic"},
    {[](SaJanela* t) {
       // Day 30 gets past the check that refuses 31, then fails against February 2024, which has
       // 29 days. The message speaks of the month/year, yet the focus goes to the day.
       t->w("DiaVencimento")->setText("30");
       t->w("MesAnoInic")->setText("02/2024");
     },
     "Mês/Ano inicial inválido.", "DiaVencimento"},
    {texto("MesAnoInic", "02/2024"), "Data do dia de vencimento não pode ser menor que a data de emissão.",
     "DiaVencimento"},
    {[](SaJanela* t) { t->w<QComboBox>("Historico")->setEditText(" "); }, "Histórico não pode ficar em branco.",
     "Historico"},
    {texto("ContaCxa", "9999999"), "Conta caixa não cadastrada ou inválida.", "ContaCxa"},
    {texto("ContaCxa", "2010001"), "Conta caixa não pode ser de crédito.", "ContaCxa"},
    {texto("CodMoeda", ""), "Moeda não pode ficar em branco.", "CodMoeda"},
    {texto("CodMoeda", "7"), "Código de moeda não encontrado.", "CodMoeda"},
    {[](SaJanela* t) { t->num("ValorDocto")->setValue(0); }, "Valor do documento não pode igual a zero.", "ValorDocto"},
    {texto("NoParcelas", "0"), "Número de parcelas deve ser maior que zero.", "NoParcelas"},
    {[](SaJanela* t) { t->num("DescParcela")->setValue(100); },
     "Valor do desconto não pode ser superior ou igual ao valor da parcela.", "DescParcela"},
    {[](SaJanela* t) {
       // The method is checked when there is a down payment: the same blank field is accepted in a
       // series without one. The down payment is therefore filled first and the method blanked
       // after.
       t->entradaCaixa();
       t->w("CodForma")->setText("");
     },
     "Forma de pagamento não pode ficar em branco.", "CodForma"},
    {[](SaJanela* t) {
       t->entradaCaixa();
       t->w("CodForma")->setText("77");
     },
     "Forma de pagamento inválida.", "CodForma"},
    {[](SaJanela* t) {
       t->entradaCaixa();
       t->w("ContaCxaEnt")->setText("");
     },
     "Conta caixa não pode ficar em branco.", "ContaCxaEnt"},
    {[](SaJanela* t) {
       t->entradaCaixa();
       // The text is the same as for the main cash account, so the expected focus is what tells
       // the two refusals apart.
       t->w("ContaCxaEnt")->setText("2010001");
     },
     "Conta caixa não pode ser de crédito.", "ContaCxaEnt"},
    {[](SaJanela* t) {
       t->entradaCaixa();
       // The rows are not put back, so this case has to stay after the other cash down-payment
       // cases, which would otherwise run without an opening balance.
       t->executa("DELETE FROM SALDOST");
     },
     "Saldo desta empresa não foi inicializado.\r\nEste movimento não será realizado.", "ContaCxaEnt"},
  };
  // Each case starts from a full valid form and must give exactly one message, which shows that
  // checking stops at the first refusal.
  for (const Caso& c : casos) {
    preenche();
    c.muda(this);
    novasMensagens();
    teste::clica(bt("BtOk"));
    EXPECT_EQ(novasMensagens(), QStringList{c.mensagem}) << c.mensagem.toStdString();
    QWidget* f = foco();
    // The focus may sit on an inner widget, such as the line edit of an editable combo, so the
    // parent's name is accepted as well.
    const bool noCampo = f && (f->objectName() == QLatin1String(c.foco) ||
                               (f->parentWidget() && f->parentWidget()->objectName() == QLatin1String(c.foco)));
    EXPECT_TRUE(noCampo) << c.mensagem.toStdString() << " foco em " << (f ? f->objectName().toStdString() : "-");
    // Cancel puts the defaults back. It matters because preenche sets neither the operation nor
    // the down-payment fields: without it, operation 9 or a blank method would carry over into the
    // next case.
    teste::clica(bt("BtCancel"));
  }
  // The two documents are the ones inserted at the start, so none of the refusals wrote anything.
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM DOCUPAG"), 2);
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM MOVIPAG"), 0);
}

TEST_F(SaJanela, RegraDoMesAnoComEnter)
{
  abreJanela();
  // An early issue date keeps the month/year cases after it: the earliest result, 03/1951 with day
  // 5, would fall before the usual issue date in 2024.
  w("Dt_Emissao")->setText("01/01/1950");
  w("DiaVencimento")->setText("5");
  struct Caso {
    const char* digitado;
    QString resultado;
  };
  // A missing year is completed from the computer's clock, not from the 2024 movement date, so the
  // expected text is built from the current date.
  const QString anoAtual = QString::number(QDate::currentDate().year());
  // Two-digit years turn at 50: 03/50 becomes 03/2050 and 03/51 becomes 03/1951. A one-digit month
  // gets its leading zero, and a four-digit year is kept.
  const QList<Caso> casos = {{"3/", "03/" + anoAtual}, {"03/24", "03/2024"}, {"03/50", "03/2050"},
                             {"03/51", "03/1951"}, {"3/2025", "03/2025"}};
  for (const Caso& c : casos) {
    w("MesAnoInic")->setText(QString::fromUtf8(c.digitado));
    novasMensagens();
    enter(w("MesAnoInic"));
    EXPECT_EQ(novasMensagens(), QStringList()) << c.digitado;
    EXPECT_EQ(w("MesAnoInic")->text(), c.resultado) << c.digitado;
  }
  // Day 29 with February of a leap year passes.
  w("DiaVencimento")->setText("29");
  w("MesAnoInic")->setText("02/2024");
  enter(w("MesAnoInic"));
  EXPECT_EQ(novasMensagens(), QStringList());
}

TEST_F(SaJanela, PrevisoesPerguntamAntesDeTrocarFornecedorOuTipo)
{
  // The row ties supplier 000050 to type PV. Matching one half of the pair but not the other is
  // what raises a question, and the two halves of this test cover each side.
  executar("INSERT INTO PREVISAOFORNECEDOR (CODFORNEC, TIPODOCTO) VALUES ('000050', 'PV')");
  abreJanela();
  // The forecast supplier with another type: asked; No stops, Yes writes with the forecast type.
  preenche("PREV");
  w("CodFornec")->setText("000050");
  // The answer must be queued before the click, because the question is raised while the click is
  // still being handled.
  mensagens->responder(false);
  teste::clica(bt("BtOk"));
  EXPECT_EQ(novasMensagens(), QStringList{"Este fornecedor está configurado para geração de previsões.\rO tipo de "
                                          "documento será alterado para PV - PREVISAO.\rDeseja continuar?"});
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM DOCUPAG"), 0);
  // The form is not filled again: after No the fields keep what was typed, so a second Ok asks the
  // same question. Yes writes three rows, there being no down payment, under PV although DP was
  // typed.
  mensagens->responder(true);
  teste::clica(bt("BtOk"));
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM DOCUPAG WHERE TIPODOCTO = 'PV' AND CODFORNEC = '000050'"), 3);
  // The forecast type with another supplier.
  preenche("PREV2");
  w("TipoDocto")->setText("PV");
  // Drops the question left unread from the second Ok above, so that the next comparison sees a
  // single message.
  novasMensagens();
  mensagens->responder(false);
  teste::clica(bt("BtOk"));
  EXPECT_EQ(novasMensagens(), QStringList{"Este tipo de documento está configurado para geração de previsões.\rO "
                                          "fornecedor será alterado para 000050 - PREVISOES SA.\rDeseja continuar?"});
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM DOCUPAG WHERE CODDOCTO STARTING 'PREV2'"), 0);
}

TEST_F(SaJanela, AbaDaEntradaPelaFormaDePagamentoEOperacao)
{
  abreJanela();
  preenche();
  // Leaving the value field with 100 in it is what enables the down-payment tab.
  enter(w<TNumEdit>("ValorDocto"));
  EXPECT_TRUE(w<QTabWidget>("Abas")->isTabEnabled(1));
  struct Caso {
    const char* operacao;
    const char* forma;
    bool caixa, banco;
  };
  // Operation 001 follows the method: 02, with ORIGDEST C, opens the cash account, and 01, with
  // ORIGDEST B, opens the bank fields. Operation 002 opens neither, whichever method is used.
  const QList<Caso> casos = {{"001", "02", true, false}, {"001", "01", false, true},
                             {"002", "02", false, false}, {"002", "01", false, false}};
  for (const Caso& c : casos) {
    w("CodOper")->setText(c.operacao);
    w("CodForma")->setText(c.forma);
    // The operation was changed by text alone, so its effect shows only when the method field is
    // left; both must be set before this key.
    enter(w("CodForma"));
    EXPECT_EQ(w("ContaCxaEnt")->isEnabled(), c.caixa) << c.operacao << c.forma;
    EXPECT_EQ(w("CodBanco")->isEnabled(), c.banco) << c.operacao << c.forma;
    EXPECT_EQ(w("NumDocPgto")->isEnabled(), c.banco) << c.operacao << c.forma;
  }
  // A bank down payment written through the fields; an account of another branch refused.
  w("CodOper")->setText("001");
  num("Entrada")->setValue(40);
  w("CodForma")->setText("01");
  enter(w("CodForma"));
  // The short code 1 must find bank 0001: the agency list loaded on leaving the field then has
  // that bank's one agency.
  w("CodBanco")->setText("1");
  enter(w("CodBanco"));
  EXPECT_EQ(w<TComboLookup>("MostraAgencia")->count(), 1);
  w("CodAgen")->setText("00001");
  enter(w("CodAgen"));
  // The list offers both accounts, including the one from company 07. The company is checked when
  // the account field is left, not when the list is loaded.
  EXPECT_EQ(w<TComboLookup>("MostraConta")->count(), 2);
  w("Conta")->setText("999");
  novasMensagens();
  enter(w("Conta"));
  EXPECT_EQ(novasMensagens(), QStringList{"A empresa desta conta é diferente da empresa atual."});
  // This account carries company ZZ, not the logged 01, and is accepted all the same.
  w("Conta")->setText("12345");
  w("NumDocPgto")->setText("5555");
  teste::clica(bt("BtOk"));
  EXPECT_EQ(novasMensagens(), QStringList());
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM MOVIBAN WHERE NUMDOC = '5555' AND VALORMOV = 40"), 1);
  // The same payment document again is refused.
  preenche("OUTRO");
  num("Entrada")->setValue(40);
  // The successful write closed the tab again, so it is reopened by hand for the second series.
  w<QTabWidget>("Abas")->setTabEnabled(1, true);
  w("CodForma")->setText("01");
  enter(w("CodForma"));
  w("CodBanco")->setText("0001");
  w("CodAgen")->setText("00001");
  w("Conta")->setText("12345");
  // The series code is now OUTRO, so the payment number 5555, repeated on the same bank account,
  // is the one thing left to refuse.
  w("NumDocPgto")->setText("5555");
  teste::clica(bt("BtOk"));
  EXPECT_EQ(novasMensagens(), QStringList{"Documento já cadastrado."});
}

TEST_F(SaJanela, RepetirContaSoComContabilidadeEMaisDeUmaParcela)
{
  abreJanela();
  struct Caso {
    const char* operacao;
    const char* parcelas;
    bool habilitado;
  };
  // Operation 002 has GERACTB S and 001 has N. Two instalments under 002 enable the box; one
  // instalment, or five under 001, do not.
  for (const Caso& c : QList<Caso>{{"002", "2", true}, {"002", "1", false}, {"001", "5", false}}) {
    w("CodOper")->setText(c.operacao);
    // Ticked beforehand so that the disabled cases also prove that the window clears the tick.
    w<QCheckBox>("cbRepetirConta")->setChecked(true);
    w("NoParcelas")->setText(c.parcelas);
    enter(w("NoParcelas"));
    EXPECT_EQ(w<QCheckBox>("cbRepetirConta")->isEnabled(), c.habilitado) << c.operacao << c.parcelas;
    if (!c.habilitado) EXPECT_FALSE(w<QCheckBox>("cbRepetirConta")->isChecked());
  }
}

// The cost-centre split is asked at the first instalment, once per series:
// after the down payment is written, for the first instalment's movement
// number. Cancelling the editor ends the writing there with nothing of the
// series written (not even the down payment) and the fields as typed.
struct TSaCasoRateio {
  const char* nome;
  // C asks whether to split, S opens the editor without asking, and N does neither.
  const char* infCentroCusto;
  int respostas;        // "Sim" answers queued (question, then the editor's own exit question)
  bool pergunta;        // "Deseja informar o centro de custo rateado?" asked
  bool lanca;           // the editor gets a share of 100 and Ok; else it is closed
  int documentos;       // DOCUPAG rows after Ok
  int rateios;          // RATEIOCUSTO rows after Ok
  // True when Ok must leave the fields as typed; the progress bar is then expected to be still
  // visible too.
  bool mantemCampos;
};

// Adds the table parameter to the window fixture. Each row runs as a test of its own, with SetUp
// and TearDown around it.
class SaRateio : public SaJanela, public ::testing::WithParamInterface<TSaCasoRateio> {};

TEST_P(SaRateio, PerguntadoNaPrimeiraParcela)
{
  const TSaCasoRateio& c = GetParam();
  executar(QString("UPDATE PARAPAG SET INFCENTROCUSTO = '%1'").arg(c.infCentroCusto));
  abreJanela();
  QStringList titulos;
  QStringList numOrds;
  // Stays at -1 if no dialog opens, which cannot be mistaken for a real count.
  int documentosAoAbrir = -1;
  // Stands in for the modal run of a dialog: it records what opened, acts as the user would, and
  // returns the dialog's result. It captures the locals above by reference, so they must outlive
  // the Ok click.
  TExecutorModal::setExecutor([&](QDialog* d) {
    titulos << d->windowTitle();
    if (auto* r = dynamic_cast<TFRatCentroC*>(d)) numOrds << r->NumOrd;
    // Read inside the series' transaction, on the window's connection.
    TConsulta q(TConexoesPrograma::get()->DbOrvalis());
    // Counted while the editor is open, to fix the order of writing: the expected 1 is the down
    // payment, already inserted while no instalment is.
    q.setSQL("SELECT COUNT(*) FROM DOCUPAG");
    q.Open();
    documentosAoAbrir = q.Fields(0).AsInteger();
    if (!c.lanca) {
      d->done(QDialog::Rejected);
      return d->result();
    }
    // The dialog is shown because its visibility is used below to learn whether its Ok closed it.
    d->show();
    processa();
    d->findChild<QLineEdit*>("CentroCusto")->setText("0000010");
    // The share equals the instalment value of 100, so it covers the whole amount.
    d->findChild<QLineEdit*>("Valor")->setText("100,00");
    teste::clica(d->findChild<QPushButton*>("btLancar"));
    teste::clica(d->findChild<QPushButton*>("btOk"));
    // If the editor did not accept its Ok it is still open; closing it as rejected makes the
    // series see a cancel, and the row counts then fail.
    if (d->isVisible()) d->done(QDialog::Rejected);
    return d->result();
  });
  preenche();
  entradaCaixa();
  w("CodCentro")->clear();
  novasMensagens();
  // Both answers are queued ahead, in the order they are used: Yes to splitting, then Yes to the
  // editor's question on leaving.
  for (int i = 0; i < c.respostas; ++i) mensagens->responder(true);
  // With C and no Yes queued, the split question still comes up and gets a No, after which the
  // series is written without shares.
  if (std::string(c.infCentroCusto) == "C" && c.respostas == 0) mensagens->responder(false);
  teste::clica(bt("BtOk"));
  const QStringList msgs = novasMensagens();
  // Looks for the question within the list because the cancelled case can also bring the editor's
  // own exit question.
  EXPECT_EQ(msgs.contains("Deseja informar o centro de custo rateado?"), c.pergunta) << msgs.join('\n').toStdString();
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM DOCUPAG"), c.documentos);
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM RATEIOCUSTO"), c.rateios);
  const bool abriu = std::string(c.infCentroCusto) == "S" || c.respostas > 0;
  if (abriu) {
    // Once, after the down payment, for the first instalment's number.
    EXPECT_EQ(titulos, QStringList{"Lançamento de Centro de Custo Rateado"});
    EXPECT_EQ(documentosAoAbrir, 1);
    ASSERT_EQ(numOrds.size(), 1);
    // The number can be compared only when the series was written; after a cancel there is no
    // ALUG/001 row to read.
    if (c.documentos == 4)
      EXPECT_EQ(valor("SELECT NUMORD FROM DOCUPAG WHERE CODDOCTO = 'ALUG/001'").toString(), numOrds.first());
  } else {
    EXPECT_EQ(titulos, QStringList());
  }
  // The editor was filled once, yet all three instalments carry the share, and ALUG/000 has none.
  // That is how one entry gives three RATEIOCUSTO rows.
  if (c.rateios > 0)
    EXPECT_EQ(pgLinhas(conexao(), "SELECT DISTINCT R.CENTROCUSTO, R.VALOR, D.CODDOCTO FROM RATEIOCUSTO R JOIN DOCUPAG D ON "
                     "D.NUMORD = R.NUMORD ORDER BY D.CODDOCTO"),
              (QStringList{"0000010|100.00|ALUG/001", "0000010|100.00|ALUG/002", "0000010|100.00|ALUG/003"}));
  // The down payment is written with its cash movement whenever the series is.
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM DOCUPAG WHERE CODDOCTO = 'ALUG/000' AND SITUACAO = '2'"), c.documentos > 0 ? 1 : 0);
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM MOVIMEN"), c.documentos > 0 ? 1 : 0);
  EXPECT_EQ(w("CodDocto")->text(), c.mantemCampos ? QString("ALUG") : QString());
  EXPECT_EQ(w<QProgressBar>("Gauge1")->isVisible(), c.mantemCampos);
  // Reached by the cancelled row alone, which runs with C. This time the question gets a single
  // No, so four documents are written from the fields that were kept, with no clash with the first
  // attempt.
  if (c.documentos == 0) {
    // Nothing left behind: the same series goes through on a second Ok.
    TExecutorModal::setExecutor([](QDialog* d) {
      d->done(QDialog::Rejected);
      return d->result();
    });
    mensagens->responder(false);
    teste::clica(bt("BtOk"));
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM DOCUPAG"), 4);
  }
}

INSTANTIATE_TEST_SUITE_P(
  Tabela, SaRateio,
  ::testing::Values(TSaCasoRateio{"PerguntaECancela", "C", 2, true, false, 0, 0, true},
                    TSaCasoRateio{"PerguntaERecusa", "C", 0, true, false, 4, 0, false},
                    TSaCasoRateio{"AbreSemPerguntarERateia", "S", 0, false, true, 4, 3, false},
                    TSaCasoRateio{"NuncaPergunta", "N", 0, false, false, 4, 0, false}),
  [](const auto& info) { return std::string(info.param.nome); });

TEST_F(SaJanela, ErroNaGravacaoNaoDeixaNadaEMantemOsCampos)
{
  // The third instalment's code is taken: the write is refused by that code.
  executar("INSERT INTO DOCUPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, SITUACAO, DT_EMISSAO, "
           "DT_VENCIMENTO, VALORDOCTO) VALUES ('01', 'DP', 'ALUG/003', '000007', '2', '2024-01-01', '2024-01-01', 0)");
  abreJanela();
  preenche();
  entradaCaixa();
  novasMensagens();
  // The check before writing looks at the /000 and /001 codes, so a taken /003 gets past it. The
  // failure comes after the down payment and two instalments, which must then be undone.
  teste::clica(bt("BtOk"));
  const QStringList msgs = novasMensagens();
  ASSERT_EQ(msgs.size(), 1);
  EXPECT_EQ(msgs.first(), "Os documentos atuais não foram gerados, devido ao seguinte erro:O documento \"ALUG/003\" já "
                         "está cadastrado para o fornecedor.\rFavor inserir o \"Nº Documento\" diferente.");
  // The one remaining document is the row inserted by this test. The empty MOVIPAG and MOVIMEN
  // show that the down payment's movements were undone with it.
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM DOCUPAG"), 1);
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM MOVIPAG"), 0);
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM MOVIMEN"), 0);
  EXPECT_EQ(w("CodDocto")->text(), "ALUG");
  EXPECT_EQ(num("Entrada")->Value(), 50);
}

// Esc with only the defaults filled closes the window; with a field typed it clears the fields.
TEST_F(SaJanela, EscLimpaOuFechaAJanela)
{
  abreJanela();
  w("CodDocto")->setText("ALUG");
  w("CodDocto")->setFocus();
  tecla(Qt::Key_Escape);
  // The window may be deleted on closing, so the pointer is checked before its widgets are used
  // again.
  ASSERT_FALSE(janela.isNull());
  EXPECT_EQ(w("CodDocto")->text(), "");
  EXPECT_EQ(w("CodOper")->text(), "001");
  EXPECT_EQ(w("Dt_Emissao")->text(), "10/03/2024");
  tecla(Qt::Key_Escape);
  processa();
  // Closing may hide the window or delete it; either counts as closed.
  EXPECT_TRUE(janela.isNull() || !janela->isVisible());
}

// Opened by its menu key and driven by the user: the tabs, the fields each
// step leaves enabled (H) or disabled (D) on their tab, the down-payment
// fields by payment method and operation, "Repetir conta" by operation and
// number of instalments, and the progress bar.
TEST_F(SaJanela, EstadosPeloUsuario)
{
  QStringList avisos;  // captions handed to the usage analytics
  TServicosJanelas::setAvisoExibicao([&avisos](const QString& legenda) { avisos << legenda; });
  abreJanela();
  // The callback writes to a local list, so it is removed as soon as the opening has been
  // recorded.
  TServicosJanelas::setAvisoExibicao({});
  EXPECT_EQ(avisos, QStringList{"Entrada de Documentos Automática"});
  auto* abas = w<QTabWidget>("Abas");
  // The order is the key to the state strings: position n in a string is the nth name here. A name
  // added or moved means changing every expected string and the group lengths.
  static const char* const nomes[] = {"CodOper", "CodEmpresa", "CodFornec", "TipoDocto", "CodDocto", "Dt_Emissao",
                                      "DiaVencimento", "MesAnoInic", "Historico", "ContaCxa", "CodMoeda", "ValorDocto",
                                      "DescParcela", "Entrada", "NoParcelas", "CodCentro", "CkDtEmissao",
                                      "cbRepetirConta", "CodForma", "ContaCxaEnt", "CodBanco", "CodAgen", "Conta",
                                      "NumDocPgto", "BtOk", "BtCancel", "BtSair"};
  const auto estado = [&] {
    QString r;
    for (const char* n : nomes) {
      // isEnabledTo looks at the widget and its parents below the window, so a field on a disabled
      // tab page counts as D while the state of the window itself is ignored.
      const QWidget* c = w<QWidget>(n);
      r += c && c->isEnabledTo(c->window()) ? QLatin1Char('H') : QLatin1Char('D');
    }
    // The second tab (enabled or not), the tab shown, the progress bar.
    return r + QLatin1Char(' ') + (abas->isTabEnabled(1) ? QLatin1Char('H') : QLatin1Char('D')) +
           QString::number(abas->currentIndex()) + (w<QWidget>("Gauge1")->isVisible() ? QLatin1Char('V') : QLatin1Char('O'));
  };
  // First tab (18), down payment (6), buttons (3), then the tabs and bar.
  const auto esperado = [](const char* grupos) { return QString::fromLatin1(grupos).remove(QLatin1Char(' ')).insert(27, ' '); };
  // Read by group: the operation is open, the branch closed and the repeat box closed; all six
  // down-payment fields are closed and the three buttons open. D0O means second tab disabled,
  // first tab shown, bar hidden.
  const QString inicial = esperado("HDHHHHHHHHHHHHHHHD DDDDDD HHH D0O");
  // The steps run in sequence on one window, each starting from what the last one left, so moving
  // or removing a step changes the states expected after it.
  const struct {
    const char* caso;
    std::function<void()> acao;
    QString estado;
    const char* foco;
  } passos[] = {
    {"ao abrir", [] {}, inicial, "CodOper"},
    {"valor da parcela", [&] { saiCom(num("ValorDocto"), "100"); }, esperado("HDHHHHHHHHHHHHHHHD HDDDDD HHH H0O"), "DescParcela"},
    {"uma parcela com contabilidade", [&] {
       // Typing 2 selects operation 002, which has accounting, but one instalment still keeps the
       // repeat box closed. The next step changes only the number to 3, and the box opens.
       saiCom(w("CodOper"), "2");
       saiCom(w("NoParcelas"), "1");
     }, esperado("HDHHHHHHHHHHHHHHHD HDDDDD HHH H0O"), "CodCentro"},
    {"três parcelas com contabilidade", [&] { saiCom(w("NoParcelas"), "3"); }, esperado("HDHHHHHHHHHHHHHHHH HDDDDD HHH H0O"),
     "CodCentro"},
    {"três sem contabilidade", [&] {
       saiCom(w("CodOper"), "1");
       saiCom(w("NoParcelas"), "3");
     }, esperado("HDHHHHHHHHHHHHHHHD HDDDDD HHH H0O"), "CodCentro"},
    {"caixa de marcação deixada", [&] {
       // The box is the last stop on the first tab: Return from it shows the second tab and lands
       // on the payment method.
       teste::clica(w<QCheckBox>("CkDtEmissao"));
       w<QCheckBox>("CkDtEmissao")->setFocus();
       tecla(Qt::Key_Return);
     }, esperado("HDHHHHHHHHHHHHHHHD HDDDDD HHH H1O"), "CodForma"},
    {"forma em dinheiro", [&] { saiCom(w("CodForma"), "02"); }, esperado("HDHHHHHHHHHHHHHHHD HHDDDD HHH H1O"), "ContaCxaEnt"},
    {"forma em banco", [&] { saiCom(w("CodForma"), "01"); }, esperado("HDHHHHHHHHHHHHHHHD HDHHHH HHH H1O"), "CodBanco"},
    {"operação sem banco", [&] {
       // The operation is changed without leaving its field. When the method is left, the bank
       // fields close and the focus, finding no open field ahead, goes to Ok.
       w("CodOper")->setText("002");
       saiCom(w("CodForma"), "01");
     }, esperado("HDHHHHHHHHHHHHHHHD HDDDDD HHH H1O"), "BtOk"},
    {"Cancelar", [&] { teste::clica(bt("BtCancel")); }, inicial, "CodOper"},
    {"série gravada", [&] {
       // There is no down payment here, so three documents are written and no ALUG/000.
       preenche();
       teste::clica(bt("BtOk"));
     }, inicial, "CodOper"},
  };
  for (const auto& p : passos) {
    SCOPED_TRACE(p.caso);
    novasMensagens();
    p.acao();
    processa();
    // None of these steps may raise a message, so an unexpected refusal is reported under the
    // step's name.
    EXPECT_EQ(novasMensagens(), QStringList());
    EXPECT_EQ(estado(), p.estado);
    EXPECT_EQ(foco() ? foco()->objectName() : QString(), QString::fromLatin1(p.foco));
  }
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM DOCUPAG WHERE CODDOCTO STARTING 'ALUG/'"), 3);
  // The competence-date box ticked before "Cancelar" stays ticked: each
  // instalment's issue date is its due date.
  EXPECT_TRUE(w<QCheckBox>("CkDtEmissao")->isChecked());
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM DOCUPAG WHERE CODDOCTO STARTING 'ALUG/' AND DT_EMISSAO = DT_VENCIMENTO"), 3);

  // The currency entered when there is only one: put in place; entered
  // with the Up arrow: the focus goes on up. Down arrow drops the history.
  w("CodMoeda")->clear();
  // Focus alone is enough to fill the emptied field, since IDENMOE has a single row.
  w("CodMoeda")->setFocus();
  EXPECT_EQ(w("CodMoeda")->text(), "01");
  w<QWidget>("MostraMoeda")->setFocus();
  tecla(Qt::Key_Up);
  EXPECT_NE(foco(), w("CodMoeda"));
  EXPECT_NE(foco(), w<QWidget>("MostraMoeda"));
  // The arrows through the dropped-down operation list put each code in.
  auto* operacoes = w<QComboBox>("MostraOperacao");
  operacoes->setFocus();
  operacoes->showPopup();
  processa();
  ASSERT_TRUE(operacoes->view()->isVisible());
  // The key goes to the popup's view, which takes the keyboard while the list is down, and not to
  // the combo.
  teclaEm(operacoes->view(), Qt::Key_Down);
  EXPECT_EQ(w("CodOper")->text(), "002");
  teclaEm(operacoes->view(), Qt::Key_Up);
  EXPECT_EQ(w("CodOper")->text(), "001");
  operacoes->hidePopup();
  auto* historico = w<QComboBox>("Historico");
  historico->setFocus();
  tecla(Qt::Key_Down);
  processa();
  EXPECT_TRUE(historico->view()->isVisible());
  historico->hidePopup();
}

// Enter walks every field of the first tab in its order, from the operation
// type on: a lookup field with its code given goes past its list, so each
// typed value stays in the field it was typed for.
TEST_F(SaJanela, EnterPercorreOsCamposNaOrdem)
{
  // Without a default operation the first field starts empty, so the walk has to type 001 itself.
  executar("UPDATE PARAPAG SET OPENTDOCPAGAR = NULL");
  abreJanela();
  processa();
  // Each row gives the field, the keys typed and the text expected after leaving it: 7 becomes
  // 000007, 05032024 gets its slashes and 1010001 its dots. The amounts have no expected text and
  // two of them are compared by value below. A down payment of 0 leaves the second tab out of the
  // walk.
  ASSERT_TRUE(teste::percorreComEnter(janela, {
    {"CodOper", "001", "001"},
    {"CodFornec", "7", "000007"},
    {"TipoDocto", "DP", "DP"},
    {"CodDocto", "AB", "AB"},
    {"Dt_Emissao", "05032024", "05/03/2024"},
    {"DiaVencimento", "10", "10"},
    {"MesAnoInic", "042024", "04/2024"},
    {"Historico", "ALUGUEL", "ALUGUEL"},
    {"ContaCxa", "1010001", "10.10.001"},
    {"CodMoeda", "01", "01"},
    {"ValorDocto", "100", nullptr},
    {"DescParcela", "5", nullptr},
    {"Entrada", "0", nullptr},
    {"NoParcelas", "3", "3"},
    {"CodCentro", "0000010", "0000010"},
    {"CkDtEmissao", "", nullptr},
  }));
  EXPECT_EQ(novasMensagens(), QStringList());
  EXPECT_EQ(num("ValorDocto")->Value(), 100);
  EXPECT_EQ(num("DescParcela")->Value(), 5);
}

// An immediate posting whose debit alias gives no account: the series tells
// the user and asks for the account in the account search, once per
// instalment, and posts the account picked.
TEST_F(SaJanela, ContaQueFaltaPedidaNaPesquisaDeContas)
{
  // The credit alias FORN is mapped to account 201, while SEMCONTA has no INTCONTACTI row, so only
  // the debit side lacks an account. Account 401 exists just to be picked, and the posting period
  // covers all of 2024, including the due dates from April to June.
  for (const char* sql : {
         "DELETE FROM PARACTB", "INSERT INTO PARACTB (CONTASPORFILIAL) VALUES ('N')",
         "UPDATE FILIAIS SET LANCINICIO = '2024-01-01', LANCFIM = '2024-12-31'",
         "INSERT INTO INTCONTABILC (CODEMPRESA, CODOPER, FORM, TPCONTABPOSTERIOR) VALUES ('01', '002', 'F', 1)",
         "INSERT INTO INTCONTABILI (CODEMPRESA, CODOPER, FORM, FORMULA, CREDITO, DEBITO, CODIGOHIS) "
         "VALUES ('01', '002', 'L1', 'TAB_DocuPag.ValorDocto', 'FORN', 'SEMCONTA', '1')",
         "INSERT INTO INTCONTACTI (CODCONTA, CODEMPRESA, TIPOCODCONTA, CONTAREDU) VALUES ('FORN', '01', 'CR', 201)",
         "INSERT INTO HISTCTB (CODIGOHIS, DESCRICAO) VALUES ('00001', 'ALUGUEL')",
         "INSERT INTO CONTACT (CONTAREDU, CODEMPRESA, CONTAANAL, DESCRICAO, ANALSINT, NATLANCAMENTOS) "
         "VALUES (201, '01', '2.1.01', 'FORNECEDORES', 'A', 'I')",
         "INSERT INTO CONTACT (CONTAREDU, CODEMPRESA, CONTAANAL, DESCRICAO, ANALSINT, NATLANCAMENTOS) "
         "VALUES (401, '01', '3.1.09', 'ALUGUEIS', 'A', 'I')",
       })
    executa(QString::fromUtf8(sql));
  abreJanela();
  preenche();
  // Set after the filling and then left with Return, as operation 002 is the one with accounting,
  // without which nothing would be posted.
  w("CodOper")->setText("002");
  enter(w("CodOper"));
  novasMensagens();
  QStringList janelas;
  TExecutorModal::setExecutor([&](QDialog* d) {
    janelas << d->metaObject()->className();
    auto* contas = qobject_cast<TFMostraContas*>(d);
    // A dialog other than the account search is turned down but still listed, so it appears in the
    // failure text.
    if (!contas) return int(QDialog::Rejected);
    auto* grade = d->findChild<TGradeDados*>("DBGrid1");
    // Picks the row by its account code, not by position, so the order of the search results does
    // not matter.
    for (int i = 0; i < contas->dados()->RecordCount(); ++i)
      if (contas->dados()->valor(i, "CONTAREDU").toInt() == 401) grade->setRegistroAtual(i);
    d->findChild<QPushButton*>("BtOk")->click();
    return d->result();
  });
  teste::clica(bt("BtOk"));
  TExecutorModal::setExecutor({});
  // Three searches for three instalments: the account picked for one is not reused for the next.
  const QStringList esperadas(3, QStringLiteral("TFMostraContas"));
  EXPECT_EQ(janelas.filter("TFMostraContas"), esperadas) << janelas.join(' ').toStdString();
  const QStringList vistas = novasMensagens();
  EXPECT_EQ(vistas.filter("Favor informar").size(), 3) << vistas.join("\n").toStdString();
  // Each instalment posts one debit to the picked account 401 and one credit to the mapped account
  // 201, which gives three rows on each side.
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM LANCCTB WHERE NATUREZA = 'D' AND CONTAREDU = 401"), 3);
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM LANCCTB WHERE NATUREZA = 'C' AND CONTAREDU = 201"), 3);
}
