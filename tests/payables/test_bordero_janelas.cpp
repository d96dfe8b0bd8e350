// The borderô windows driven as the user does: refusals with their messages,
// a whole action through the widgets with the rows it leaves, the menu keys.
#include "UVerificaLayout.h"
#include "UApoioCadastros.h"
#include "UCliqueGrade.h"
#include "UCliqueUsuario.h"
#include "UApoioPagar.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UCatalogoJanelas.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "payables/URegistroJanelasPayables.h"
#include "payables/bordero/UBordero.h"
#include "payables/bordero/UFCancBor.h"
#include "payables/bordero/UFRelBoEm.h"
#include "payables/bordero/UFMvBoCh.h"
#include "payables/bordero/UFMovBord.h"
#include "core/controles/UComboLookup.h"
#include "core/controles/UExecutorModal.h"
#include "reporting/textprint/UPrintFast.h"
#include <QDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QAbstractItemView>
#include <QTableWidget>
#include <functional>
#include <memory>

// Gives the borderô window tests a common ground: base data for branch 01, a second connection for
// the business object, and helpers that write documents, issue them and read a grid back as text.
// The derived fixtures open one window each and add the rows or dialog handling it needs. A test
// sets up rows through doc() and executar(), opens the window, acts on its widgets, then checks
// messages, grid text and the tables. The grid helpers work on the window held in janela, so a
// window must be open before they are called.
class BjBordero : public TesteCadastro {
protected:
  void SetUp() override
  {
    // The base fixture goes first because the inserts below need its connection. The rows put here
    // are the ones later expectations name: suppliers 000001 and 000002, and account 12345 of
    // branch 01.
    TesteCadastro::SetUp();
    EmpresaAtual = "01";
    for (const char* sql : {
           "INSERT INTO FORNECE (CODFORNEC, NOME) VALUES ('000001', 'ALFA LTDA')",
           "INSERT INTO FORNECE (CODFORNEC, NOME) VALUES ('000002', 'BETA SA')",
           "INSERT INTO CONTAS (CODBANCO, CODAGEN, CONTA, CODEMPRESA) VALUES ('0001', '00001', '12345', '01')",
           "UPDATE FILIAIS SET NUMEROAP = NULL WHERE CODEMPRESA = '01'",
         })
      executar(QString::fromUtf8(sql));
    // A second connection to the same database file, used by emiteTodos() to issue through
    // TBorderoBO, while doc(), executar() and linhas() work on the base fixture's connection.
    m_cn.reset(pgNovaConexao(caminhoBanco(), "CnBjBordero"));
  }
  void TearDown() override
  {
    // The second connection is dropped before the base teardown runs, so it no longer holds the
    // database file by then.
    m_cn.reset();
    TesteCadastro::TearDown();
  }
  TConexaoBanco* cn() { return m_cn.get(); }
  QStringList linhas(const QString& sql) { return pgLinhas(conexao(), sql); }

  // Inserts an open document of branch 01 with nothing paid, no number in NUMEROAP and EMITIUAP
  // 'F', which is the state emiteTodos() picks up as a candidate. The amount the windows show as
  // payable is value less discount plus interest: doc("000001", "A1", 1000, 100, 10) ends up as
  // 910,00.
  void doc(const QString& fornec, const QString& docto, double valor, double desconto = 0, double juros = 0)
  {
    TConsulta q(conexao());
    q.setSQL("INSERT INTO DOCUPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, CODMOEDA, VALORDOCTO, VALORDESC, "
             "VALORPAGO, JUROSMULTA, DT_EMISSAO, DT_VENCIMENTO, SITUACAO, CODBCOPGTO, CODCART, NUMEROAP, EMITIUAP) "
             "VALUES ('01', 'DP', :D, :F, '01', :V, :DS, 0, :J, '2024-03-01', '2024-03-20', '1', '0001', 'C01', '', "
             "'F')");
    q.ParamByName("D").setAsString(docto);
    q.ParamByName("F").setAsString(fornec);
    q.ParamByName("V").setAsFloat(valor);
    q.ParamByName("DS").setAsFloat(desconto);
    q.ParamByName("J").setAsFloat(juros);
    q.ExecSQL();
  }
  // Every candidate issued as borderô 1.
  void emiteTodos()
  {
    // Follows the steps of a real issue: read the candidates, group them from the branch counter,
    // then issue. SetUp left the counter null, so the first number handed out is BO0000000001.
    // Documents inserted after this call stay outside the borderô.
    TBorderoBO bo(cn());
    const TAgrupamentoBordero a = TBorderoBO::FAgrupa(bo.FCandidatos("01", {}, {}), bo.FContador("01"), "NOM");
    TEmissaoBordero e;
    e.CodEmpresa = "01";
    e.NumBord = "BO0000000001";
    e.DtPagto = QDate(2024, 3, 25);
    // Documents that the grouping put under another number are left out of the issue.
    for (const TDocumentoBordero& d : a.documentos)
      if (d.NumBord == e.NumBord) e.Documentos << d;
    // A failed ASSERT returns from this helper only; the calling test runs on, so later failures
    // in it may be just a consequence of this one.
    ASSERT_EQ("BO0000000001", bo.FEmitir(e));
  }
  QTableWidget* grade(const char* nome) const { return janela->findChild<QTableWidget*>(QString::fromLatin1(nome)); }
  // Turns the grid into one string per row, with cells joined by '|'. A cell without an item
  // counts as empty text, so a blank row of nine columns reads as eight bars. The grid name must
  // exist in the open window, since the pointer is used without a check.
  QStringList linhasGrade(const char* nome) const
  {
    QStringList r;
    QTableWidget* g = grade(nome);
    for (int i = 0; i < g->rowCount(); ++i) {
      QStringList c;
      for (int k = 0; k < g->columnCount(); ++k) c << (g->item(i, k) ? g->item(i, k)->text() : QString());
      r << c.join('|');
    }
    return r;
  }

  std::unique_ptr<TConexaoBanco> m_cn;
};

// ------------------------------------------------------------ cancellation

class BjCancelamento : public BjBordero {
protected:
  TFCancBor* abreJanela() { return abre<TFCancBor>([] { return new TFCancBor(); }); }
};

// Goes through the refusals of BtLocaliza with one borderô in the database. After a refusal the
// number is emptied, stays open for typing, and BtApaga remains disabled, so nothing can be
// cancelled without a borderô on show.
TEST_F(BjCancelamento, RecusasDoNumero)
{
  doc("000001", "A1", 100);
  emiteTodos();
  abreJanela();
  struct {
    const char* digitado;
    const char* mensagem;
    const char* fica;
  } casos[] = {
    {"", "Número do borderô não pode ficar em branco!", ""},
    {"BO", "Valor inválido!", ""},
    {"12345678901", "Valor Inválido!\r\nO borderô tem que ter no máximo 10 números", ""},
    {"2", "Borderô \"BO0000000002\" não Existe!", ""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.digitado);
    ed("NumBord")->setText(QString::fromUtf8(c.digitado));
    teste::clica(bt("BtLocaliza"));
    EXPECT_EQ(QString::fromUtf8(c.mensagem), ultimaMensagem());
    EXPECT_EQ(QString::fromUtf8(c.fica), ed("NumBord")->text());
    EXPECT_TRUE(ed("NumBord")->isEnabled());
    EXPECT_FALSE(bt("BtApaga")->isEnabled());
  }
  // Another branch's borderô does not exist for the logged one.
  EmpresaAtual = "02";
  ed("NumBord")->setText("1");
  teste::clica(bt("BtLocaliza"));
  EXPECT_EQ("Borderô \"BO0000000001\" não Existe!", ultimaMensagem());
  // The refusals above left the issued borderô in place.
  EXPECT_EQ(1, contagem("SELECT COUNT(*) FROM BORDERO"));
}

TEST_F(BjCancelamento, LocalizaMostraDocumentosECancela)
{
  doc("000001", "A1", 1000, 100, 10);
  doc("000002", "B1", 60);
  emiteTodos();
  // A document whose supplier is gone is listed by its code; one carrying the
  // number without the borderô's mark is neither listed nor released.
  doc("000009", "C1", 30);
  // C1 and D1 are written after the issue, so they have no row in BORDERO. They differ in the mark
  // alone: C1 gets EMITIUAP 'T' and counts as part of the borderô, D1 keeps 'F' and does not.
  doc("000001", "D1", 20);
  executar("UPDATE DOCUPAG SET NUMEROAP = 'BO0000000001', EMITIUAP = 'T' WHERE CODDOCTO = 'C1'");
  executar("UPDATE DOCUPAG SET NUMEROAP = 'BO0000000001', EMITIUAP = 'F' WHERE CODDOCTO = 'D1'");
  abreJanela();
  ed("NumBord")->setFocus();
  digita("7");
  // Enter just completes the number to the prefix and ten digits. No borderô 7 exists and the text
  // still stays, so existence is checked by BtLocaliza and not here.
  tecla(Qt::Key_Return);
  EXPECT_EQ("BO0000000007", ed("NumBord")->text());
  ed("NumBord")->setText("BO0000000001");
  teste::clica(bt("BtLocaliza"));
  EXPECT_FALSE(ed("NumBord")->isEnabled());
  EXPECT_TRUE(bt("BtApaga")->isEnabled());
  EXPECT_TRUE(bt("BtDesiste")->isEnabled());
  // The first amount is the value already less the discount, the last adds the interest: for A1,
  // 1000 - 100 = 900,00 and 900 + 10 = 910,00. The supplier without a name comes ahead of the
  // named ones.
  EXPECT_EQ((QStringList{"01|000009|DP|C1|30,00|0,00|0,00|30,00",
                         "01|000001 - ALFA LTDA|DP|A1|900,00|100,00|10,00|910,00",
                         "01|000002 - BETA SA|DP|B1|60,00|0,00|0,00|60,00"}),
            linhasGrade("GridBord"));
  // The documents whole: no heading nor value cut.
  EXPECT_EQ(teste::problemasDeLayout(janela), QStringList{});

  // Cancelling releases the listed documents, C1 included, by clearing the number and setting the
  // mark back to 'F'. D1 keeps its number because its mark never made it part of the borderô. The
  // window then returns to number entry with an empty grid.
  teste::clica(bt("BtApaga"));
  EXPECT_EQ((QStringList{"A1||F", "B1||F", "C1||F", "D1|BO0000000001|F"}),
            linhas("SELECT CODDOCTO, NUMEROAP, EMITIUAP FROM DOCUPAG ORDER BY 1"));
  EXPECT_EQ(0, contagem("SELECT COUNT(*) FROM BORDERO"));
  EXPECT_TRUE(ed("NumBord")->isEnabled());
  EXPECT_TRUE(ed("NumBord")->text().isEmpty());
  EXPECT_EQ(0, grade("GridBord")->rowCount());
  EXPECT_FALSE(bt("BtApaga")->isEnabled());
}

// "&Limpar" and Esc after a borderô was found bring the number back.
TEST_F(BjCancelamento, LimparVoltaAoNumero)
{
  doc("000001", "A1", 100);
  emiteTodos();
  abreJanela();
  ed("NumBord")->setText("1");
  teste::clica(bt("BtLocaliza"));
  ASSERT_EQ(1, grade("GridBord")->rowCount());
  // With a borderô on show, Esc acts as "&Limpar" instead of closing the window, hence the check
  // that it is still visible. The count below confirms that leaving the borderô this way cancels
  // nothing.
  tecla(Qt::Key_Escape);
  EXPECT_TRUE(janela->isVisible());
  EXPECT_TRUE(ed("NumBord")->isEnabled());
  EXPECT_EQ(0, grade("GridBord")->rowCount());
  EXPECT_EQ(1, contagem("SELECT COUNT(*) FROM BORDERO"));
}

// Opened by its menu key and driven by the user: number entry, a borderô
// shown, "&Limpar", a number that does not exist, a cancellation; the
// enabled controls and the status text after each step.
TEST_F(BjCancelamento, EstadosPeloUsuario)
{
  doc("000001", "A1", 100);
  emiteTodos();
  // The catalogue knows the key "FCancBor" once the windows are registered, so this has to come
  // before criar().
  PRegistraJanelasPayables();
  abre<TFCancBor>([] { return static_cast<TFCancBor*>(TCatalogoJanelas::criar("FCancBor", nullptr)); });
  // Packs the window state into one string: one letter per control in the listed order, H for
  // enabled and D for disabled, then the status text after the bar. "HHDDDH|" means number, search
  // and exit usable, grid, cancel and clear not, and no status text.
  const auto estado = [this] {
    QString r;
    for (QWidget* w : std::initializer_list<QWidget*>{ed("NumBord"), bt("BtLocaliza"), grade("GridBord"),
                                                      bt("BtApaga"), bt("BtDesiste"), bt("BtSair")})
      r += w->isEnabled() ? u'H' : u'D';
    return r + u'|' + janela->findChild<QLabel*>(QStringLiteral("Status"))->text();
  };
  const auto localiza = [this](const char* numero) {
    ed("NumBord")->setText(QString::fromUtf8(numero));
    teste::clica(bt("BtLocaliza"));
  };
  const QString entrada = QStringLiteral("HHDDDH|");
  const struct {
    const char* caso;
    std::function<void()> acao;
    QString estado; // Nu Lo Gd Ca Li Sa | status
    // The steps run in order on the same window, and each starts from what the one before left.
    // Moving or removing one changes the starting point of the next; the last must cancel for the
    // final count to be zero.
    int linhas;
  } passos[] = {
    {"ao abrir", [] {}, entrada, 0},
    {"borderô achado", [&] { localiza("1"); }, QStringLiteral("DDHHHH|Para sair do grid tecle <TAB>"), 1},
    {"limpar", [&] { teste::clica(bt("BtDesiste")); }, entrada, 0},
    {"inexistente", [&] { localiza("9"); }, entrada, 0},
    {"cancelado", [&] { localiza("1"); teste::clica(bt("BtApaga")); }, entrada, 0},
  };
  for (const auto& p : passos) {
    SCOPED_TRACE(p.caso);
    p.acao();
    processa();
    // Throws away the messages of the step, such as the one for the number that does not exist;
    // this test looks at states, not at wording.
    novasMensagens();
    EXPECT_EQ(estado(), p.estado);
    EXPECT_EQ(grade("GridBord")->rowCount(), p.linhas);
  }
  EXPECT_EQ(0, contagem("SELECT COUNT(*) FROM BORDERO"));
}

// ------------------------------------------------------------ report of issued borderôs

class BjRelatorio : public BjBordero {
protected:
  void SetUp() override
  {
    BjBordero::SetUp();
    // The printer port in the report's configuration is set to a file beside the test database, so
    // a print run writes there instead of to a device.
    const QString arquivo = QFileInfo(caminhoBanco()).absolutePath() + QStringLiteral("/borderos.prn");
    executar(QStringLiteral("INSERT INTO RELATORP (SISTEMA, OPCAOMENU, CONFIGLOCAL, TAMANHOFORM, LINHASCABECALHO, "
                            "LINHASRODAPE, PORTA) VALUES ('PAG', 'FRelBoEm', '*DEFAULT*', 66, 0, 0, '%1')")
               .arg(arquivo));
    // Answers modal dialogs in place of the user: shows the dialog, clicks the button named in
    // m_botao and rejects the dialog if it is still open afterwards, so a missing button cannot
    // leave the test waiting. The name is read when a dialog opens, which lets a test change it
    // between runs.
    TExecutorModal::setExecutor([this](QDialog* d) {
      d->show();
      processa();
      if (auto* b = d->findChild<QPushButton*>(m_botao)) b->click();
      if (d->isVisible()) d->done(QDialog::Rejected);
      return d->result();
    });
  }
  void TearDown() override
  {
    // The window is closed and deleted while the modal executor is still in place and the database
    // is still up. The executor captures this fixture, so it must be restored before the fixture
    // goes away.
    if (janela) {
      janela->close();
      delete janela;
    }
    TExecutorModal::PRestaura();
    BjBordero::TearDown();
  }
  TFRelBoEm* abreJanela()
  {
    auto* j = abre<TFRelBoEm>([] { return new TFRelBoEm(); });
    // Makes the print engine keep the report lines, which the tests then read through
    // ConteudoGuardado().
    j->motor()->ForcarGuardarConteudo = true;
    return j;
  }
  // Button that the modal executor clicks; the default confirms the print, "BtCancelar" gives it
  // up.
  QString m_botao = QStringLiteral("BtImprimir");
};

TEST_F(BjRelatorio, RecusasDosFiltros)
{
  TFRelBoEm* j = abreJanela();
  struct {
    const char *e1, *e2, *ini, *fim, *mensagem;
  } casos[] = {
    {"9", "", "", "", "Empresa não Cadastrada !"},
    {"02", "1", "", "", "A 2ª empresa ou filial não pode ser inferior a primeira !"},
    {"", "", "31/02/2024", "", "Data Inválida !"},
    {"", "", "10/03/2024", "01/03/2024", "A Data Inicial não pode ser maior que a final !"},
  };
  // Branch 02 has to exist for the second case, otherwise it would stop at the unregistered branch
  // refusal and never reach the comparison.
  executar("INSERT INTO FILIAIS (CODEMPRESA, NOMEEMPRESA) VALUES ('02', 'FILIAL DOIS')");
  for (const auto& c : casos) {
    SCOPED_TRACE(c.mensagem);
    teste::clica(j->BtLimpa);
    j->CodEmpresa1->setText(QString::fromUtf8(c.e1));
    j->CodEmpresa2->setText(QString::fromUtf8(c.e2));
    j->DataIni->setText(QString::fromUtf8(c.ini));
    j->DataFim->setText(QString::fromUtf8(c.fim));
    // Empties the message list after the filling, so the comparison below sees just what the print
    // button produced: exactly one message, and no report content.
    novasMensagens();
    teste::clica(j->BtImp);
    EXPECT_EQ(QStringList{QString::fromUtf8(c.mensagem)}, novasMensagens());
    EXPECT_TRUE(j->motor()->ConteudoGuardado().isEmpty());
  }
}

TEST_F(BjRelatorio, ImprimeOsBorderosEmitidosELimpa)
{
  doc("000002", "B1", 50);
  doc("000001", "A1", 1234.5, 4.5);
  emiteTodos();
  // Turns B1 into a payment authorisation: an AP number, the mark 'S' and no row in BORDERO. The
  // report is thus checked with both kinds of document, A1 remaining in the borderô.
  executar("UPDATE DOCUPAG SET NUMEROAP = 'AP0000000009', EMITIUAP = 'S' WHERE CODDOCTO = 'B1'");
  executar("DELETE FROM BORDERO WHERE CODDOCTO = 'B1'");
  TFRelBoEm* j = abreJanela();
  novasMensagens();
  teste::clica(j->BtImp);
  EXPECT_EQ(QStringList{}, novasMensagens());
  const QString texto = j->motor()->ConteudoGuardado().join('\n');
  // With the date filters left empty, the heading shows the widest period, from 01/01/1901 to
  // 01/01/2999.
  EXPECT_TRUE(texto.contains(QStringLiteral("Borderos Emitidos( Periodo de: 01/01/1901 a 01/01/2999"))) << texto.toStdString();
  const qsizetype ap = texto.indexOf(QStringLiteral(
    "01    AP0000000009  000002 BETA SA                        B1                DP        50,00      20/03/2024"));
  // The printed value is net of the discount: 1234,50 - 4,50 = 1.230,00.
  const qsizetype bo = texto.indexOf(QStringLiteral(
    "01    BO0000000001  000001 ALFA LTDA                      A1                DP     1.230,00      20/03/2024"));
  // indexOf gives -1 for a line that is not found. Requiring ap to be at least 0 and bo to be
  // above it therefore proves both that the two lines are present and that they come in this
  // order.
  EXPECT_GE(ap, 0);
  EXPECT_GT(bo, ap); // authorisations before borderôs
  EXPECT_TRUE(j->CodEmpresa1->text().isEmpty()); // filters cleared after a full run

  // Stopped at the second row: the interruption line, the filters kept.
  j->motor()->ForcarGuardarConteudo = true;
  int lidas = 0;
  // Called as rows are read; returning true stops the report. The first call makes lidas 1 and
  // goes on, the second makes it 2 and stops, so ALFA LTDA, the second row, must not be printed.
  j->aoLerLinha = [&] { return ++lidas > 1; };
  j->CodEmpresa1->setText("01");
  teste::clica(j->BtImp);
  const QString parado = j->motor()->ConteudoGuardado().join('\n');
  EXPECT_TRUE(parado.contains(QStringLiteral("**** RELATORIO INTERROMPIDO PELO USUARIO ****")));
  EXPECT_FALSE(parado.contains(QStringLiteral("ALFA LTDA")));
  EXPECT_EQ("01", j->CodEmpresa1->text());
}

// Opened by its menu key and driven by the user: the filters in use while
// editing; a cancelled print keeps them, a printed report and "&Limpar"
// clear them.
TEST_F(BjRelatorio, EstadosPeloUsuario)
{
  PRegistraJanelasPayables();
  auto* j = abre<TFRelBoEm>([] { return static_cast<TFRelBoEm*>(TCatalogoJanelas::criar("FRelBoEm", nullptr)); });
  j->motor()->ForcarGuardarConteudo = true;
  // One letter per control, H or D, then the first branch and the end date. An empty date field
  // reads as "//" because its separators remain in the text.
  const auto estado = [j] {
    QString r;
    for (QWidget* w : std::initializer_list<QWidget*>{j->CodEmpresa1, j->MostraEmpresa1, j->CodEmpresa2,
                                                      j->MostraEmpresa2, j->DataIni, j->DataFim, j->BtImp,
                                                      j->BtLimpa, j->BtSair})
      r += w->isEnabled() ? u'H' : u'D';
    return r + u'|' + j->CodEmpresa1->text() + u'|' + j->DataFim->text();
  };
  const auto preenche = [j] {
    j->CodEmpresa1->setText("01");
    j->DataFim->setText("31/03/2024");
  };
  const struct {
    const char* caso;
    const char* botao;
    std::function<void()> acao;
    const char* estado;
    // The third step does not fill the filters again: it prints with those the cancelled print
    // kept, and that is how the test shows they survived. The last column tells whether the engine
    // should hold any report content after the step.
    bool impresso;
  } passos[] = {
    {"ao abrir", "BtImprimir", [] {}, "HHHHHHHHH||//", false},
    {"impressão cancelada", "BtCancelar", [&] { preenche(); teste::clica(j->BtImp); }, "HHHHHHHHH|01|31/03/2024", false},
    {"impresso", "BtImprimir", [&] { teste::clica(j->BtImp); }, "HHHHHHHHH||//", true},
  };
  for (const auto& p : passos) {
    SCOPED_TRACE(p.caso);
    // Set before the action, since the dialog opens and is answered inside the click on the print
    // button.
    m_botao = QString::fromLatin1(p.botao);
    j->motor()->ForcarGuardarConteudo = true;
    p.acao();
    processa();
    EXPECT_EQ(novasMensagens(), QStringList{});
    EXPECT_EQ(estado(), QString::fromUtf8(p.estado));
    EXPECT_EQ(!j->motor()->ConteudoGuardado().isEmpty(), p.impresso);
  }
  // The printed report has already cleared the filters, so they are filled again to give "&Limpar"
  // something to clear.
  preenche();
  teste::clica(j->BtLimpa);
  EXPECT_EQ(estado(), "HHHHHHHHH||//");
}

// ------------------------------------------------------------ cheques of issued borderôs

class BjCheques : public BjBordero {
protected:
  // The empty row that always ends the cheque grid.
  static inline const QString kLinhaVazia = QStringLiteral("||||||||");
  void SetUp() override
  {
    BjBordero::SetUp();
    // The movement date that later appears in the cheque rows of the grid.
    DataMovAtual = "25/03/2024";
    // Besides 12345 of branch 01, the agency gets account 777 without a branch and 888 of branch
    // 02. Both are refused by the window, with different messages.
    for (const char* sql : {
           "INSERT INTO BANCOS (CODBANCO, NOMEBANCO) VALUES ('0001', 'BANCO UM')",
           "INSERT INTO AGENCIA (CODBANCO, CODAGEN, CODCIDADE, NOMEAGEN) VALUES ('0001', '00001', '35503', 'CENTRO')",
           "INSERT INTO CONTAS (CODBANCO, CODAGEN, CONTA, CODEMPRESA) VALUES ('0001', '00001', '777', '')",
           "INSERT INTO CONTAS (CODBANCO, CODAGEN, CONTA, CODEMPRESA) VALUES ('0001', '00001', '888', '02')",
         })
      executar(QString::fromUtf8(sql));
    // Borderôs 3 and 5 issued, 4 without documents; 5 is the last number.
    doc("000001", "A1", 100, 10, 5);
    // The borderôs are made by updating the documents directly, without rows in BORDERO; number
    // and mark 'T' are enough for the cheque window. Net amounts: A1 gives 100 - 10 + 5 = 95 and
    // B1 gives 60 - 20 = 40.
    doc("000002", "B1", 60);
    executar("UPDATE DOCUPAG SET NUMEROAP = 'BO0000000003', EMITIUAP = 'T' WHERE CODDOCTO = 'A1'");
    executar("UPDATE DOCUPAG SET NUMEROAP = 'BO0000000005', EMITIUAP = 'T', VALORDESC = 20 WHERE CODDOCTO = 'B1'");
    executar("UPDATE FILIAIS SET NUMEROAP = 'BO0000000005' WHERE CODEMPRESA = '01'");
  }
  TFMvBoCh* abreJanela() { return abre<TFMvBoCh>([] { return new TFMvBoCh(); }); }
  // Fills the fields with short codes, as a user may type them. BtProcessa completes them, so bank
  // "1" and agency "1" show up in the grid as 0001 and 00001.
  void preenche(TFMvBoCh* j, const char* ini, const char* fim, const char* conta, const char* cheque = "100")
  {
    j->NumBord->setText(QString::fromUtf8(ini));
    j->NumBordFim->setText(QString::fromUtf8(fim));
    j->Codbanco->setText("1");
    j->CodAgen->setText("1");
    j->Conta->setText(QString::fromUtf8(conta));
    j->NumCheque->setText(QString::fromUtf8(cheque));
  }
};

TEST_F(BjCheques, Recusas)
{
  TFMvBoCh* j = abreJanela();
  struct {
    const char *ini, *fim, *conta, *cheque, *mensagem;
  } casos[] = {
    {"", "5", "12345", "100", "Número inicial não pode ficar em branco!"},
    {"3", "", "12345", "100", "Número Final não pode ficar em branco !"},
    {"X3", "5", "12345", "100", "Valor inválido, são permitidos somente valores númericos!"},
    {"6", "7", "12345", "100", "Este Borderô não foi emitido!"},
    {"3", "6", "12345", "100", "Este Borderô não foi emitido !"},
    {"3", "5", "999", "100", "Conta Inválida !"},
    {"3", "5", "777", "100", "A Empresa desta Conta não foi inicializada !"},
    {"3", "5", "888", "100", "A Empresa desta Conta é diferente da Empresa atual !"},
    {"3", "5", "12345", "", "Dados inválidos!"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.mensagem);
    // Clears the fields and messages of the previous case, so that one refusal does not carry over
    // into the next.
    teste::clica(j->BtLimpa);
    preenche(j, c.ini, c.fim, c.conta, c.cheque);
    novasMensagens();
    teste::clica(j->BtProcessa);
    EXPECT_EQ(QStringList{QString::fromUtf8(c.mensagem)}, novasMensagens());
    EXPECT_EQ(QStringList{kLinhaVazia}, linhasGrade("GridCheques"));
  }
  EXPECT_EQ(0, contagem("SELECT COUNT(*) FROM MOVIBAN") + contagem("SELECT COUNT(*) FROM CHEMITI"));
}

TEST_F(BjCheques, ProcessaDesmarcaEEmite)
{
  TFMvBoCh* j = abreJanela();
  preenche(j, "3", "5", "12345");
  teste::clica(j->BtProcessa);
  // Cheque numbers start after the typed one and follow the borderô number, not the row: from 100,
  // borderô 3 takes 101, 4 has no documents and gives no row but still uses up 102, and 5 takes
  // 103.
  EXPECT_EQ((QStringList{"*|BO0000000003|101|0001|95,00||25/03/2024|00001|12345",
                         "*|BO0000000005|103|0001|40,00||25/03/2024|00001|12345", kLinhaVazia}),
            linhasGrade("GridCheques"));
  // Double clicking the empty last row marks nothing.
  teste::duploClique(j->GridCheques, 2, 0);
  EXPECT_EQ(kLinhaVazia, linhasGrade("GridCheques").value(2));
  // The second row unmarked by a double click is not issued.
  teste::duploClique(j->GridCheques, 1, 0);
  EXPECT_EQ("", j->GridCheques->item(1, 0)->text());
  teste::clica(j->BtEmite);
  // Issuing writes the marked cheque to both tables, as a debit in MOVIBAN and as a cheque in
  // CHEMITI, with the same number and amount. The documents keep SITUACAO '1': issuing the cheque
  // does not settle them.
  EXPECT_EQ((QStringList{"BO0000000003|101|D|95.00|001|N"}),
            linhas("SELECT NUMBORD, NUMDOC, DC, VALORMOV, TIPOLANC, CONCILIADO FROM MOVIBAN"));
  EXPECT_EQ((QStringList{"BO0000000003|101|N|N|95.00"}),
            linhas("SELECT NUMORD, NUMCHEQUE, EMITIDO, GERARBANCO, VALORCHEQUE FROM CHEMITI"));
  EXPECT_EQ(QStringList{kLinhaVazia}, linhasGrade("GridCheques"));
  EXPECT_EQ((QStringList{"A1|1", "B1|1"}), linhas("SELECT CODDOCTO, SITUACAO FROM DOCUPAG ORDER BY 1"));

  // The same cheque again is refused and writes nothing new.
  preenche(j, "3", "3", "12345");
  teste::clica(j->BtProcessa);
  novasMensagens();
  teste::clica(j->BtEmite);
  EXPECT_EQ(QStringList{"Atenção : O Cheque: 101 referente ao Borderô BO0000000003 já foi emitido ! Cheque não "
                        "reemitido."},
            novasMensagens());
  EXPECT_EQ(1, contagem("SELECT COUNT(*) FROM MOVIBAN"));
  EXPECT_EQ(1, contagem("SELECT COUNT(*) FROM CHEMITI"));
}

// A cheque that fails to be written ends the issue there: the cheques before
// it stay written, its own leaves nothing, the grid stays for another try.
TEST_F(BjCheques, FalhaAoGravarUmChequeParaAEmissao)
{
  // The exception is created first because the trigger refers to it. The trigger rejects number
  // 103 alone, which is the second cheque, so 101 has already been written when the failure comes.
  executar("CREATE EXCEPTION E_BJ_CHEQUE 'cheque recusado pelo banco de dados'");
  executar("CREATE TRIGGER T_BJ_CHEQUE FOR MOVIBAN BEFORE INSERT AS BEGIN "
           "IF (NEW.NUMDOC = '103') THEN EXCEPTION E_BJ_CHEQUE; END");
  TFMvBoCh* j = abreJanela();
  preenche(j, "3", "5", "12345");
  teste::clica(j->BtProcessa);
  ASSERT_EQ(3, j->GridCheques->rowCount());
  novasMensagens();
  teste::clica(j->BtEmite);
  const QStringList m = novasMensagens();
  ASSERT_EQ(1, m.size());
  EXPECT_TRUE(m[0].contains(QStringLiteral("cheque recusado pelo banco de dados"))) << m[0].toStdString();
  // The tables agree: 101 is in both and 103 in neither, so a cheque is never left half written.
  EXPECT_EQ((QStringList{"BO0000000003|101"}), linhas("SELECT NUMBORD, NUMDOC FROM MOVIBAN"));
  EXPECT_EQ((QStringList{"BO0000000003|101"}), linhas("SELECT NUMORD, NUMCHEQUE FROM CHEMITI"));
  // Two cheques and the blank row are still there. The start number reads BO0000000003 since
  // processing completed the typed "3".
  EXPECT_EQ(3, j->GridCheques->rowCount());
  EXPECT_EQ("BO0000000003", j->NumBord->text());
}

// Opened by "&Cheques" of the borderô window and driven by the user: the
// default account on opening, the cheques proposed, one unmarked, the issue
// and "&Limpar"; every control stays enabled, the fields and the grid follow.
TEST_F(BjCheques, EstadosPeloUsuario)
{
  // Leaves a single parameter row, so the default account offered on opening is certain to be this
  // one.
  executar("DELETE FROM PARAPAG");
  executar("INSERT INTO PARAPAG (CODBANCOPAD, CODAGENPAD, CONTAPAD) VALUES ('0001', '00001', '12345')");
  auto* movimento = abre<TFMovBord>([] { return new TFMovBord(); });
  teste::clica(movimento->BtCheques);
  // The cast gives null if the button opened no window or one of another type, and the ASSERT
  // stops the test before the pointer is used.
  auto* j = qobject_cast<TFMvBoCh*>(movimento->janelaCheques());
  ASSERT_NE(nullptr, j);
  mostra(j);
  const auto estado = [j] {
    QString r;
    for (QWidget* w : std::initializer_list<QWidget*>{j->NumBord, j->NumBordFim, j->Codbanco, j->CodAgen, j->Conta,
                                                      j->NumCheque, j->GridCheques, j->BtProcessa, j->BtEmite,
                                                      j->BtLimpa, j->BtSair})
      r += w->isEnabled() ? u'H' : u'D';
    return r + u'|' + j->Codbanco->text() + u'|' + j->CodAgen->text() + u'|' + j->Conta->text();
  };
  const struct {
    const char* caso;
    std::function<void()> acao;
    const char* estado;
    QStringList marcas;
  } passos[] = {
    {"ao abrir", [] {}, "HHHHHHHHHHH|0001|00001|12345", {""}},
    {"processado",
     [&] {
       j->NumBord->setText("3");
       j->NumBordFim->setText("5");
       j->NumCheque->setText("100");
       teste::clica(j->BtProcessa);
     },
     "HHHHHHHHHHH|0001|00001|12345", {"*", "*", ""}},
    {"desmarcado", [&] { teste::duploClique(j->GridCheques, 1, 0); }, "HHHHHHHHHHH|0001|00001|12345", {"*", "", ""}},
    {"emitido", [&] { teste::clica(j->BtEmite); }, "HHHHHHHHHHH|||", {""}},
    {"limpar", [&] { j->Codbanco->setText("1"); teste::clica(j->BtLimpa); }, "HHHHHHHHHHH|||", {""}},
  };
  for (const auto& p : passos) {
    SCOPED_TRACE(p.caso);
    p.acao();
    processa();
    novasMensagens();
    EXPECT_EQ(estado(), QString::fromUtf8(p.estado));
    QStringList marcas;
    // Collects the mark column alone: "*" for a cheque to be issued, empty for an unmarked one and
    // for the blank last row.
    for (int i = 0; i < j->GridCheques->rowCount(); ++i) marcas << j->GridCheques->item(i, 0)->text();
    EXPECT_EQ(marcas, p.marcas);
    EXPECT_FALSE(movimento->isEnabled()); // the borderô window waits
  }
  // Two cheques were proposed and one was unmarked, so one row is expected.
  EXPECT_EQ(1, contagem("SELECT COUNT(*) FROM CHEMITI"));
  j->close();
  // Lets the pending events of the close run before checking that the borderô window is usable
  // again.
  processa();
  EXPECT_TRUE(movimento->isEnabled());
}

// Checks that the menu keys lead to the right windows, told apart by their titles, and that asking
// for a key whose window is already open gives back that same window instead of a second one.
TEST_F(BjBordero, JanelasAbertasPelasChavesDoMenu)
{
  PRegistraJanelasPayables();
  for (const auto& [chave, titulo] : {std::pair{"FCancBor", "Cancelamento Borderô"},
                                      std::pair{"FRelBoEm", "Relatório de Borderos Emitidos"},
                                      std::pair{"FMovBord", "Movimento de Borderôs"}}) {
    SCOPED_TRACE(chave);
    ASSERT_TRUE(TCatalogoJanelas::existe(chave));
    QWidget* j = TCatalogoJanelas::criar(chave, nullptr);
    ASSERT_NE(nullptr, j);
    EXPECT_EQ(QString::fromUtf8(titulo), j->windowTitle());
    EXPECT_EQ(j, TCatalogoJanelas::criar(chave, nullptr));
    // Both calls returned the same window, so a single delete is enough.
    delete j;
  }
}

// Bank, agency and account with their lists: each code checked on Enter, the
// agency list of the bank, the account list of the bank, agency and logged
// branch, a pick copied into the code, Esc in an open list refused.
TEST_F(BjCheques, ListasDeBancoAgenciaEConta)
{
  TFMvBoCh* j = abreJanela();
  // Starts from empty fields, whatever default account the window may have filled in on opening.
  teste::clica(j->BtLimpa);
  const auto textos = [](TComboLookup* l) {
    QStringList r;
    for (int i = 0; i < l->count(); ++i) r << l->itemText(i);
    return r;
  };
  j->Codbanco->setFocus();
  // A refused code is emptied and the focus stays, so the next digit typed goes into the same
  // field. An accepted one is completed, shows its name in the list and moves the focus on.
  digita("9");
  tecla(Qt::Key_Return);
  EXPECT_EQ(QStringList{"Código Inválido !"}, novasMensagens());
  EXPECT_EQ("", j->Codbanco->text());
  EXPECT_EQ(j->Codbanco, foco());
  digita("1");
  tecla(Qt::Key_Return);
  EXPECT_EQ("0001", j->Codbanco->text());
  EXPECT_EQ("BANCO UM", j->MostraBanco->currentText());
  EXPECT_EQ(j->CodAgen, foco());
  EXPECT_EQ(QStringList{"CENTRO"}, textos(j->MostraAgencia));
  digita("1");
  tecla(Qt::Key_Return);
  EXPECT_EQ("00001", j->CodAgen->text());
  EXPECT_EQ("CENTRO", j->MostraAgencia->currentText());
  EXPECT_EQ(j->Conta, foco());
  // Only the logged branch's accounts are offered.
  EXPECT_EQ(QStringList{"12345"}, textos(j->MostraConta));
  // The branch rule holds for typing as well as for the list: 888 belongs to the same bank and
  // agency, but to branch 02.
  digita("888");
  tecla(Qt::Key_Return);
  EXPECT_EQ(QStringList{"A Empresa desta Conta é diferente da Empresa atual !"}, novasMensagens());
  EXPECT_EQ("", j->Conta->text());
  // Enter on the empty account drops its list down; a pick writes the code.
  tecla(Qt::Key_Return);
  EXPECT_TRUE(j->MostraConta->ListVisible());
  j->MostraConta->hidePopup();
  j->MostraConta->setCurrentIndex(0);
  // Changing the index from code does not make a combo box emit activated(), which Qt keeps for a
  // choice by the user, so the test emits it to stand for the pick.
  emit j->MostraConta->activated(0);
  EXPECT_EQ("12345", j->Conta->text());
  // Typing another agency leaves no account of the old one.
  j->CodAgen->setFocus();
  j->CodAgen->selectAll();
  // The account goes as soon as the agency text changes, without waiting for Enter.
  digita("2");
  EXPECT_EQ("", j->Conta->text());
  // Esc in the open bank list.
  j->MostraBanco->setFocus();
  j->MostraBanco->showPopup();
  ASSERT_TRUE(j->MostraBanco->ListVisible());
  // The key is sent to the list's view, which has the keyboard while the list is open. Here Esc
  // counts as leaving the bank blank: message, code emptied, focus back on the code.
  teclaEm(j->MostraBanco->view(), Qt::Key_Escape);
  EXPECT_EQ(QStringList{"Banco não pode ficar em branco !"}, novasMensagens());
  EXPECT_EQ("", j->Codbanco->text());
  EXPECT_EQ(j->Codbanco, foco());
}

// The branch fields with their lists: a code typed is checked on Enter and
// shown in its list; Enter on an empty branch drops its list down.
TEST_F(BjRelatorio, ListasDeFiliais)
{
  executar("INSERT INTO FILIAIS (CODEMPRESA, NOMEEMPRESA) VALUES ('02', 'FILIAL DOIS')");
  TFRelBoEm* j = abreJanela();
  j->CodEmpresa1->setFocus();
  digita("2");
  tecla(Qt::Key_Return);
  EXPECT_EQ("02", j->CodEmpresa1->text());
  EXPECT_EQ("FILIAL DOIS - 02", j->MostraEmpresa1->currentText());
  EXPECT_NE(j->CodEmpresa1, foco());
  j->CodEmpresa2->setFocus();
  // The first branch is 02 by now, so 1 is below it. The refused code is emptied, and the next
  // Enter therefore meets an empty field and opens the list.
  digita("1");
  tecla(Qt::Key_Return);
  EXPECT_EQ(QStringList{"A 2ª empresa ou filial não pode ser inferior a primeira !"}, novasMensagens());
  EXPECT_EQ("", j->CodEmpresa2->text());
  tecla(Qt::Key_Return);
  EXPECT_TRUE(j->MostraEmpresa2->ListVisible());
  // Unlike the bank list of the cheque window, Esc here just closes the list and returns to the
  // code without a message, as a branch filter may stay empty.
  teclaEm(j->MostraEmpresa2->view(), Qt::Key_Escape);
  EXPECT_FALSE(j->MostraEmpresa2->ListVisible());
  EXPECT_EQ(j->CodEmpresa2, foco());
  EXPECT_EQ(QStringList{}, novasMensagens());
}
