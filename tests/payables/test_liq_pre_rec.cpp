// The window that pays a supplier's payables with received post-dated
// cheques, driven through its widgets on a real database: the button states
// of each step, choosing and making partial with one and two documents, the
// ordered checks of "Liqui&dar" as a table of marks and totals (the run
// itself by the cheque liquidation writer), the stale-data check of every
// chosen row, the search leaving out payables without an authorisation
// number, the printed statement line by line and the settings dialog.
#include "UApoioCadastros.h"
#include "UCliqueGrade.h"
#include "UCliqueUsuario.h"
#include "UApoioPagar.h"
#include "core/controles/UCatalogoJanelas.h"
#include "core/controles/UComboLookup.h"
#include "core/controles/UExecutorModal.h"
#include "core/controles/UNumEdit.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/sessao/USessao.h"
#include "payables/URegistroJanelasPayables.h"
#include "payables/entry/UGravaDocumentoPagar.h"
#include "payables/settlement/UFConfigLiqChPre.h"
#include "payables/settlement/UFLiqPreRec.h"
#include "payables/settlement/UFRelLiqPagChPre.h"
#include "payables/settlement/UFrmEstLiqCh.h"
#include "reporting/textprint/UPrintFast.h"
#include <QCheckBox>
#include <QDialog>
#include <QFileInfo>
#include <QTableWidget>
#include <QPointer>
#include <QTest>
#include <functional>

namespace {
// The buttons that habilitados() reports on. The expected lists in the tests name the enabled ones
// in this same order, so reordering here means reordering there.
const QStringList kCjBotoes = {"BtLocaliza", "BtOk",         "BtEstornar", "BtLimpar",
                               "BtSair",     "BtLocalizaCh", "BtLimparCh", "BtImpChqEst"};
} // namespace

// Seeds one supplier, five open cheques and three payables per test, and gives the tests short
// steps for searching, choosing and reading back. The amounts are picked so that cheques can fall
// above, below or exactly on a sum of documents, for example CH500 and CH300 against NF500 and
// NF300.
class CjLiqPreRec : public PgTesteLiquidacao {
protected:
  void SetUp() override
  {
    // The call names TesteCadastro directly, so a SetUp defined in a class in between is not run.
    // What this fixture needs from the payables side comes from preparaSessaoPagar further down.
    TesteCadastro::SetUp();
    TSessao::get()->setDataMovimento(QDate(2024, 3, 10));
    // The report's port is a file in the database's own directory, so printing in a test writes
    // there and needs no printer.
    const QString arquivo = QFileInfo(caminhoBanco()).absolutePath() + QStringLiteral("/liqprerec.prn");
    // The final arg() belongs to the RELATORP string alone, the one with a %1 in it. A further
    // statement placed after it must bring its own arg().
    for (const QString& sql : {
           // The table is emptied first so that it holds exactly one row. The tests later change
           // settings with UPDATE PARAPAG without a WHERE and read them back with a plain SELECT,
           // and both count on that single row. OPLIQDOCPAGAR = '031' is why the window opens with
           // operation 031.
           QStringLiteral("DELETE FROM PARAPAG"),
           QStringLiteral("INSERT INTO PARAPAG (OPLIQDOCPAGAR, PEDDTENTRADA, UTDT_VENCINI, INFCENTROCUSTO, USARDTMOV, "
                          "PERMITECNTCAIXALIQUIDACAO, LIQCHGERACXUNICO, PREDATGERARCAIXA2FORMA, CODCARTNOMI, EXIGEAP, "
                          "USAFILIAISLIQCHEQUE) VALUES ('031', 'N', 'N', 'S', 'N', 0, 'S', 'N', '', 'N', 'N')"),
           QStringLiteral("INSERT INTO FORNECE (CODFORNEC, NOME, CGCCPF) VALUES ('000007', 'Acme Comercio', "
                          "'11222333000181')"),
           QStringLiteral("INSERT INTO CDOPERC (CODOPER, DESCRICAO, GERACTB, STNFNAODESTACA) VALUES ('001', 'COMPRAS', "
                          "'N', 'N')"),
           QStringLiteral("INSERT INTO CDOPERC (CODOPER, DESCRICAO, TPOPERACAO, INTBAN, INTCXA, EMITECHEQUE, GERACTB, "
                          "STNFNAODESTACA) VALUES ('031', 'LIQ CHEQUES', '6', '1', '1', 'N', 'N', 'N')"),
           QStringLiteral("INSERT INTO FORPGTO (CODFORMA, DESCFORMA, ORIGDEST, TIPOLANPAG) VALUES ('02', 'DINHEIRO', "
                          "'C', '')"),
           QStringLiteral("INSERT INTO RELATORP (SISTEMA, OPCAOMENU, CONFIGLOCAL, TAMANHOFORM, LINHASCABECALHO, "
                          "LINHASRODAPE, PORTA) VALUES ('PAG', 'FLiqPreR', '*DEFAULT*', 66, 0, 0, '%1')")
             .arg(arquivo),
         })
      executar(sql);
    // Counts the cheques to give each its own entry date: CH600 gets 2024-03-01 and CH300, the
    // fifth, 2024-03-05. The date text supplies only one digit for the day, so the list can grow
    // to nine cheques at most.
    int dia = 0;
    // Only the first element spells out std::pair. The element type is deduced from it and the
    // other braces convert to it, so the first one must keep its type.
    for (const auto& [numero, valor] : {std::pair{"CH600", 600}, {"CH1100", 1100}, {"CH900", 900}, {"CH500", 500},
                                        {"CH300", 300}})
      executar(QStringLiteral("INSERT INTO PRETERC (CODEMPRESA, CODBANCO, CODAGEN, CONTA, NUMCHEQUE, VLRCHEQUE, "
                              "LANCADO, DT_ENTRADA, DT_EMISSAO) VALUES ('01', '0341', '00100', '5555', '%1', %2, 'N', "
                              "'2024-03-0%3', '2024-02-20')")
                 .arg(QString::fromLatin1(numero))
                 .arg(valor)
                 .arg(++dia));
    // Runs after the settings and the supplier are in the database and before the payables are
    // recorded. Unlike the cheques, the payables go through the payables writer, which needs this
    // session.
    preparaSessaoPagar();
    inclui("NF500", 500, QDate(2024, 3, 15));
    inclui("NF1000", 1000, QDate(2024, 3, 16));
    inclui("NF300", 300, QDate(2024, 3, 18));
    // Stands in for every modal run in the tests that set no executor of their own. A dialog with
    // a BtImprimir button is printed, which produces the statement; one still visible afterwards
    // is rejected, so no test waits for a user. If the click already closed the dialog, its own
    // result is returned.
    TExecutorModal::setExecutor([this](QDialog* d) {
      d->show();
      processa();
      if (auto* b = d->findChild<QPushButton*>(QStringLiteral("BtImprimir"))) b->click();
      if (d->isVisible()) d->done(QDialog::Rejected);
      return d->result();
    });
  }

  // Records one open payable of type DP through the payables writer. Only code, amount and due
  // date differ between the documents; the rest comes from pgDocumentoManual.
  void inclui(const QString& codDocto, double valor, const QDate& vencimento)
  {
    TDocumentoEntradaPagar d = pgDocumentoManual(codDocto, "DP", valor);
    d.DtVencimento = vencimento;
    TGravaDocumentoPagarBO(conexao()).FIncluir(d);
  }

  // Opens the window and makes its print engine keep the printed text. Without that flag extrato()
  // would have nothing to rely on in ConteudoGuardado().
  TFLiqPreRec* abreJanela()
  {
    auto* j = abre<TFLiqPreRec>([] { return new TFLiqPreRec(); });
    j->motor()->ForcarGuardarConteudo = true;
    return j;
  }
  // The cast is unchecked: it holds only while the open window is a TFLiqPreRec. Each call reads
  // janela again, so it follows a window that was closed and opened anew; a widget pointer kept
  // from an earlier window does not.
  TFLiqPreRec* w() { return static_cast<TFLiqPreRec*>(janela.data()); }

  // Supplier, payment date and the document search.
  void pesquisaDocumentos()
  {
    // The code is typed short, and the statement later shows it as 000007. The due date range is
    // left untouched, which is why the statement prints the widest range. The payment date, 8
    // March, lies before the session's movement date of 10 March.
    w()->CodFornec->setText("7");
    w()->Dt_Pagto->setText("08/03/2024");
    teste::clica(bt("BtLocaliza"));
  }
  // Finds a listed payable by its document code and gives its grid row, or -1 when it is not
  // listed. Data starts at row 1, and a cell without an item is passed over. The row is good only
  // until the next search.
  int linhaDoc(const QString& codigo)
  {
    for (int l = 1; l < w()->GridDocs->rowCount(); ++l)
      if (w()->GridDocs->item(l, TFLiqPreRec::cdDocumento) &&
          w()->GridDocs->item(l, TFLiqPreRec::cdDocumento)->text() == codigo)
        return l;
    return -1;
  }
  // A document chosen (or toggled) with Space on its row.
  void escolhe(const QString& codigo)
  {
    // ASSERT leaves only this function, not the test that called it. A document that is not listed
    // is therefore reported here, and the test goes on without the key press.
    const int l = linhaDoc(codigo);
    ASSERT_GT(l, 0) << codigo.toStdString();
    // Space acts on the current row, so the row is made current before the key is sent.
    w()->GridDocs->setCurrentCell(l, TFLiqPreRec::cdDocumento);
    teclaEm(w()->GridDocs, Qt::Key_Space, " ");
  }
  // The mark of a listed payable: empty when not chosen, "*" when chosen in full, "P" when chosen
  // as the partial one. The document must be listed, because item() returns null for row -1.
  QString marca(const QString& codigo) { return w()->GridDocs->item(linhaDoc(codigo), TFLiqPreRec::cdSelec)->text(); }
  // Marks a cheque by double-clicking its row, stopping at the first row with that number so that
  // only one row is clicked. A number that is not listed is recorded as a failure, and the test
  // carries on.
  void marcaCheque(const QString& numero)
  {
    for (int l = 1; l < w()->GridCheques->rowCount(); ++l)
      if (w()->GridCheques->item(l, TFLiqPreRec::ccNumero) &&
          w()->GridCheques->item(l, TFLiqPreRec::ccNumero)->text() == numero) {
        teste::duploClique(w()->GridCheques, l, TFLiqPreRec::ccNumero);
        return;
      }
    ADD_FAILURE() << "cheque " << numero.toStdString();
  }
  // The runs of a case undone, so the next case starts from open payables.
  void desfazLiquidacoes()
  {
    // Only movements of types 4 and 5 go, so the other movements of the payables stay. The two
    // updates have no WHERE: they reopen every payable and free every cheque, including one a test
    // had marked as written off beforehand.
    for (const char* sql : {"DELETE FROM MOVIPAG WHERE TIPOMOV IN ('4', '5')", "DELETE FROM MOVIMEN",
                            "DELETE FROM LIQPAGARCHPRE",
                            "UPDATE PRETERC SET LANCADO = 'N', ORDEMLIQPAGAR = 0, CODFORNEC = NULL, DT_BAIXA = NULL",
                            "UPDATE DOCUPAG SET SITUACAO = '1', VALORPAGO = 0, JUROSMULTA = 0, VALORDESC = 0"})
      executar(QString::fromLatin1(sql));
  }
  // Counts settlement movements, not runs: a run that pays two documents adds two. The tests
  // therefore compare the difference with the number of documents chosen.
  int liquidacoes() { return contagem("SELECT COUNT(*) FROM MOVIPAG WHERE TIPOMOV IN ('4', '5')"); }
  // The statement's lines from the supplier line on, trailing blanks removed.
  QStringList extrato()
  {
    // Drops the page heading before the supplier line, trailing spaces on each line and blank
    // lines at the end. Blank lines inside the statement are kept, since they are part of the
    // expected layout.
    QStringList r;
    bool dentro = false;
    for (const QString& l : w()->motor()->ConteudoGuardado()) {
      if (l.startsWith("Fornecedor: ")) dentro = true;
      if (dentro) {
        QString t = l;
        while (t.endsWith(' ')) t.chop(1);
        r << t;
      }
    }
    while (!r.isEmpty() && r.last().isEmpty()) r.removeLast();
    return r;
  }
};

// The window opened from its menu key and driven through each of its states:
// every action button, field and grid visible and enabled (H), visible and
// disabled (D) or hidden (O), after each user step; the operation types move
// the cash and bank fields, the settings read at creation the branch and the
// split.
TEST_F(CjLiqPreRec, EstadosPeloUsuario)
{
  // Further operation types for the steps below. In INTBAN and INTCXA, '3' lets the user choose
  // the integration, '2' always integrates and '1', as in 031, does not. 034 has another
  // TPOPERACAO and must be refused. 033 names a bank, agency and account, so their rows are
  // created too.
  for (const char* sql : {
         "INSERT INTO CDOPERC (CODOPER, DESCRICAO, TPOPERACAO, INTBAN, INTCXA, EMITECHEQUE, GERACTB, STNFNAODESTACA) "
         "VALUES ('032', 'LIQ A ESCOLHER', '6', '3', '3', 'N', 'N', 'N')",
         "INSERT INTO CDOPERC (CODOPER, DESCRICAO, TPOPERACAO, INTBAN, INTCXA, EMITECHEQUE, GERACTB, STNFNAODESTACA, "
         "CODBANCO, CODAGEN, CONTA) VALUES ('033', 'LIQ BANCO', '6', '2', '2', 'N', 'N', 'N', '0341', '00100', '5555')",
         "INSERT INTO CDOPERC (CODOPER, DESCRICAO, TPOPERACAO, GERACTB, STNFNAODESTACA) VALUES ('034', 'OUTRA', '1', "
         "'N', 'N')",
         "INSERT INTO BANCOS (CODBANCO, NOMEBANCO) VALUES ('0341', 'BANCO TRES')",
         "INSERT INTO PCONTAS (CONTACX, DESCRICAO, DC) VALUES ('0000011', 'FORNECEDORES', 'D')",
         "INSERT INTO AGENCIA (CODBANCO, CODAGEN, CODCIDADE, NOMEAGEN) VALUES ('0341', '00100', '35503', 'CENTRO')",
         "INSERT INTO CONTAS (CODBANCO, CODAGEN, CONTA, CODEMPRESA) VALUES ('0341', '00100', '5555', '01')",
       })
    executar(QString::fromLatin1(sql));
  // The window is created by its key, so the catalogue must have been given the payables windows
  // first.
  PRegistraJanelasPayables();
  // Opens the window through the catalogue, as the menu would, instead of with new. It is used
  // again in the last step, where the settings read at creation have changed.
  const auto abreDoMenu = [this] {
    auto* j = abre<TFLiqPreRec>([] { return static_cast<TFLiqPreRec*>(TCatalogoJanelas::criar("FLiqPreRec", nullptr)); });
    j->motor()->ForcarGuardarConteudo = true;
  };
  abreDoMenu();
  // Builds one letter per widget, twelve buttons, a space, then seventeen fields and grids, in the
  // order of the two-letter legend further down. Adding a widget here shifts each expected string,
  // so the legend and the strings must change together.
  const auto estado = [this] {
    // Visibility is tested first, so a hidden widget gives O whether or not it is enabled.
    const auto letra = [](const QWidget* c) { return c->isVisible() ? (c->isEnabled() ? u'H' : u'D') : u'O'; };
    QString r;
    for (const QWidget* c : std::initializer_list<const QWidget*>{
           w()->BtLocaliza, w()->BtOk, w()->BtEstornar, w()->BtLimpar, w()->BtSair, w()->BtLocalizaCh, w()->BtLimparCh,
           w()->BtImpChqEst, w()->BtRateio, w()->BtConfigurar, w()->BtListar, w()->BtCapCheques})
      r += letra(c);
    r += u' ';
    for (const QWidget* c : std::initializer_list<const QWidget*>{
           w()->CodEmpresa, w()->CodOper, w()->ChkCaixa, w()->ChkBancos, w()->CodFornec, w()->DataIni, w()->DataFim,
           w()->Dt_Pagto, w()->CodForma, w()->ContaCxa, w()->CodBanco, w()->CodAgen, w()->Conta, w()->NumCheque,
           w()->GridDocs, w()->GridCheques, w()->LblNota})
      r += letra(c);
    return r;
  };
  // The tail shared by both refusals of an operation type: one that does not exist and one of
  // another kind get the same text.
  const QString verifique = "\rVerifique o tipo de operação ou as permissões do usuário.";
  //                        buttons: Lz Ok Es Lp Sa LC LI IE Ra Cf Ls CP
  //                        fields:  Em Op Cx Bc Fo DI DF DP Fm CC Bn Ag Ct NC GD GC Nt
  const QString criacao = "HDHHHDHDOHHH DHOOHHHHHDDDDDDDO";
  // With documents listed, the search fields and BtLocaliza are locked (D) and the document grid
  // opens. What was searched for cannot be changed until BtLimpar brings the window back to the
  // criacao state.
  const QString documentos = "DDDHHHHHOHHH DDOODDDDDDDDDDHDO";
  // With cheques listed too, both grids are open and BtOk becomes available, while BtLimpar is
  // locked. The cheques must be cleared with BtLimparCh before the documents can be.
  const QString cheques = "DHDDHDHDOHHH DDOODDDDDDDDDDHHO";
  // The steps run in order on the same window, each starting from the state the one before it
  // left. Removing or moving a step changes what the following ones meet. A null foco means the
  // focus is not checked for that step.
  const struct {
    const char* caso;
    std::function<void()> passo;
    QString estado;
    QStringList mensagens;
    const char* foco = nullptr; // where the focus is left, when the step decides it
  } passos[] = {
    {"ao abrir", [] {}, criacao, {}},
    {"documentos listados", [&] { pesquisaDocumentos(); }, documentos, {}, "GridDocs"},
    {"documento escolhido", [&] { escolhe("NF500"); }, documentos, {}},
    {"cheques listados", [&] { teste::clica(w()->BtLocalizaCh); }, cheques, {}, "GridCheques"},
    {"liquidar sem cheque marcado", [&] { teste::clica(w()->BtOk); }, "HHHDHDHDOHHH DDOODDDDDDDDDDHHO",
     {"Nenhum cheque selecionado."}, "GridCheques"},
    {"cheques limpos", [&] { teste::clica(w()->BtLimparCh); }, documentos, {}},
    {"documentos limpos", [&] { teste::clica(w()->BtLimpar); }, criacao, {}, "CodOper"},
    {"captura com data invalida", [&] {
       // 31 February is no date, so the capture must stop at this field: a message, the focus on
       // it and the window otherwise unchanged.
       w()->DtEntIni->setText("31/02/2024");
       teste::clica(w()->BtCapCheques);
     },
     criacao, {"Entrada inicial inválida.  "}, "DtEntIni"},
    {"segunda forma em foco", [&] {
       // The note LblNota shows only while the second payment form has the focus, hence the final
       // H. Pending events are processed so that the focus change has reached the window before
       // the state is read.
       w()->CodForma->setFocus();
       processa();
     },
     "HDHHHDHDOHHH DHOOHHHHHDDDDDDDH", {}},
    {"operacao de outro tipo", [&] { saiCom(w()->CodOper, "034"); }, criacao,
     {"Tipo de Operação não cadastrada." + verifique}, "CodOper"},
    {"operacao inexistente", [&] { saiCom(w()->CodOper, "99"); }, criacao,
     {"Tipo de Operação não cadastrada." + verifique}},
    {"integracoes a escolher", [&] { saiCom(w()->CodOper, "32"); }, "HDHHHDHDOHHH DHHHHHHHHDDDDDDDO", {}},
    {"integracao bancaria marcada", [&] { teste::clica(w()->ChkBancos); }, "HDHHHDHDOHHH DHHHHHHHHDHHHHDDO", {}},
    {"integracao de caixa marcada", [&] { teste::clica(w()->ChkCaixa); }, "HDHHHDHDOHHH DHHHHHHHHHHHHHDDO", {}},
    {"integracoes sempre", [&] { saiCom(w()->CodOper, "033"); }, "HDHHHDHDOHHH DHOOHHHHHHHHHHDDO", {}},
    {"sem integracoes", [&] { saiCom(w()->CodOper, "031"); }, criacao, {}},
    {"conta caixa pedida", [&] {
       // This setting is picked up by BtLimpar, without reopening the window: after the click the
       // cash account field is enabled although operation 031 has no cash integration.
       executar("UPDATE PARAPAG SET PERMITECNTCAIXALIQUIDACAO = 1");
       teste::clica(w()->BtLimpar);
     },
     "HDHHHDHDOHHH DHOOHHHHHHDDDDDDO", {}},
    {"conta caixa informada", [&] { saiCom(w()->ContaCxa, "0000011"); }, "HDHHHDHDOHHH DHOOHHHHHHDDDDDDO", {},
     "BtLocaliza"},
    {"conta caixa nao pedida", [&] {
       // Put back to 0 so that the full run in the next step meets the plain settings again.
       executar("UPDATE PARAPAG SET PERMITECNTCAIXALIQUIDACAO = 0");
       teste::clica(w()->BtLimpar);
     },
     criacao, {}},
    {"liquidado", [&] {
       // A complete run: 500,00 of documents against a cheque of 500,00. The answer to the
       // confirmation is set before the click, because the question is asked while the click is
       // being handled. Afterwards the window is back in its opening state.
       pesquisaDocumentos();
       escolhe("NF500");
       teste::clica(w()->BtLocalizaCh);
       marcaCheque("CH500");
       mensagens->responder(true);
       teste::clica(w()->BtOk);
     },
     criacao, {"Confirma a liquidação dos documentos selecionados?", "O número da liquidação gerada é "}},
    {"filial escolhida e rateio", [&] {
       // The old window has to be gone before the new one opens, since the branch and the split
       // are read when the window is created. The changed settings would not show in the window
       // already open.
       teste::clica(w()->BtSair);
       processa();
       executar("UPDATE PARAPAG SET USAFILIAISLIQCHEQUE = 'S'");
       // Emptied first so that the row inserted next is the only one. Its 'S' makes BtRateio
       // visible, the ninth letter of the expected state.
       executar("DELETE FROM PARANF");
       executar("INSERT INTO PARANF (USARATEIOCXACENTROCUSTO) VALUES ('S')");
       abreDoMenu();
     },
     "HDHHHDHDHHHH HHOOHHHHHDDDDDDDO", {}},
  };
  for (const auto& p : passos) {
    SCOPED_TRACE(p.caso);
    // Empties the list of messages, so that what is read after the step belongs to that step
    // alone.
    novasMensagens();
    p.passo();
    processa();
    // A step may close or replace the window. Without one, w() would be null and the checks below
    // would crash instead of failing.
    ASSERT_TRUE(janela);
    QStringList vistas = novasMensagens();
    // A generated number cannot be written into the table, so an expected last text ending in a
    // blank is compared as a prefix: "O número da liquidação gerada é 1." is cut to the length of
    // "O número da liquidação gerada é ". The invalid date message also ends in blanks and takes
    // the same path, where the cut changes nothing if the texts are equal.
    if (!p.mensagens.isEmpty() && p.mensagens.last().endsWith(' ') && !vistas.isEmpty())
      vistas.last() = vistas.last().left(p.mensagens.last().size());
    EXPECT_EQ(vistas, p.mensagens);
    EXPECT_EQ(estado(), p.estado);
    // Compares object names instead of pointers, so a failure shows which field had the focus. No
    // focus at all counts as an empty name.
    if (p.foco) EXPECT_EQ(foco() ? foco()->objectName() : QString(), QString::fromLatin1(p.foco));
  }
  // A branch to choose: blank and focused.
  EXPECT_EQ(w()->CodEmpresa->text(), "");
  EXPECT_EQ(foco(), w()->CodEmpresa);
  EXPECT_EQ(w()->CodOper->text(), "031");
  EXPECT_EQ(w()->BtRateio->toolTip(), "Rateiar");
  EXPECT_EQ(w()->BtEstornar->toolTip(), "Ative a opção de estorno de documentos.");
  EXPECT_EQ(w()->BtImpChqEst->toolTip(), "Importar cheques estornados...");

  // "&Estornar" and "Lis&tar" open their windows, shown without waiting.
  teste::clica(w()->BtEstornar);
  EXPECT_EQ(novasMensagens(), QStringList{});
  // An ASSERT, because the lines below use the instance at once.
  ASSERT_NE(TFrmEstLiqCh::instancia(), nullptr);
  EXPECT_TRUE(TFrmEstLiqCh::instancia()->isVisible());
  EXPECT_EQ(TFrmEstLiqCh::instancia()->windowTitle(), "Estorno de Liquidação Usando Cheques");
  TFrmEstLiqCh::instancia()->close();
  teste::clica(w()->BtListar);
  // The listing is looked for among the application's top-level windows. Only a visible one
  // counts, so a closed but not yet deleted listing is not mistaken for it.
  TFRelLiqPagChPre* listagem = nullptr;
  for (QWidget* j : QApplication::topLevelWidgets())
    if (auto* r = qobject_cast<TFRelLiqPagChPre*>(j); r && r->isVisible()) listagem = r;
  ASSERT_NE(listagem, nullptr);
  EXPECT_EQ(listagem->windowTitle(), "Relatório de Liquidação com Cheques Pré-Recebidos");
  listagem->close();
}

// Follows the mark of a document through its cycle and checks the totals at each stage. With one
// document chosen, a second toggle takes it off; with two, it passes through "P" first.
TEST_F(CjLiqPreRec, EscolhaTotalEParcialComUmEDoisDocumentos)
{
  abreJanela();
  pesquisaDocumentos();
  // One document: chosen, then unchosen (it never becomes "P").
  escolhe("NF500");
  EXPECT_EQ(marca("NF500"), "*");
  EXPECT_DOUBLE_EQ(w()->totalDocumentos(), 500.0);
  escolhe("NF500");
  EXPECT_EQ(marca("NF500"), "");
  EXPECT_DOUBLE_EQ(w()->totalDocumentos(), 0.0);
  // Two documents: the one toggled again becomes the partial one, at most one "P".
  escolhe("NF500");
  escolhe("NF300");
  escolhe("NF500");
  EXPECT_EQ(marca("NF500"), "P");
  EXPECT_EQ(marca("NF300"), "*");
  escolhe("NF300");
  EXPECT_EQ(marca("NF500"), "*");
  EXPECT_EQ(marca("NF300"), "P");
  // The partial document counts with its full amount in the total, 500 + 300 = 800, but not at all
  // in the non-partial total, which keeps only the 500 of NF500.
  EXPECT_DOUBLE_EQ(w()->totalDocumentos(), 800.0);
  EXPECT_DOUBLE_EQ(w()->totalNaoParcial(), 500.0);
  // The third toggle of NF300: first "*", then "P", now off. Only NF500 remains chosen.
  escolhe("NF300");
  EXPECT_EQ(marca("NF300"), "");
  EXPECT_EQ(w()->escolhidos(), 1);
  EXPECT_EQ(novasMensagens(), QStringList{});

  // A forecast of a purchase order cannot be chosen.
  executar("INSERT INTO OCCABECMAT (NUMEROOC, CODCOMPRADOR, CODFORNEC, DT_EMISSAO, NUMORD) SELECT '000001', '001', "
           "CODFORNEC, DT_EMISSAO, NUMORD FROM DOCUPAG WHERE CODDOCTO = 'NF1000'");
  escolhe("NF1000");
  // The payable counts as a forecast once an order row has its supplier, issue date and NUMORD.
  // That row is copied from DOCUPAG because NUMORD is given when the payable is recorded and is
  // not known here.
  EXPECT_EQ(novasMensagens(),
            QStringList{"O documento não pode ser liquidado pois a data gerada é uma previsão."});
  EXPECT_EQ(marca("NF1000"), "");

  // Interest typed with an exponent is no amount; "1.000,00" is one thousand.
  const int l = linhaDoc("NF500");
  w()->GridDocs->item(l, TFLiqPreRec::cdJuros)->setText("1E3");
  EXPECT_EQ(novasMensagens(), QStringList{"1E3 não é um valor numérico válido."});
  EXPECT_EQ(w()->GridDocs->item(l, TFLiqPreRec::cdJuros)->text(), "0,00");
  w()->GridDocs->item(l, TFLiqPreRec::cdJuros)->setText("1.000,00");
  EXPECT_EQ(w()->GridDocs->item(l, TFLiqPreRec::cdJuros)->text(), "1.000,00");
  // Interest is added to the chosen document: 500,00 + 1.000,00 = 1.500,00.
  EXPECT_DOUBLE_EQ(w()->totalDocumentos(), 1500.0);
}

// Runs BtOk against one table of choices, so that each check is met in its turn, and compares the
// messages, the movements written and what stays on screen.
TEST_F(CjLiqPreRec, VerificacoesDeLiquidarNaOrdem)
{
  const QString parcial = "O valor dos documentos a pagar é maior que o valor do pagamento.\rSerá feita uma "
                          "liquidação parcial.";
  // One row of the table: what is chosen, the messages expected in order and whether the run goes
  // through. The closing message with the generated number is not listed; the loop adds it.
  struct Caso {
    const char* nome;
    QStringList documentos; // chosen in this order; a second toggle of the last makes it "P"
    bool ultimoParcial;
    QStringList cheques;
    QStringList mensagens;
    bool liquida;
    TModoParcialLiqCheque modo;
  };
  // The amounts decide the case. 600 exceeds 500 and is refused. 900 against 1300 needs a "P"
  // document, and even with one it does not cover the 1000 that must be paid in full. 1100 covers
  // it and leaves 100 for the 300 of NF300. 900 pays part of NF1000 alone, and 500 + 300 pays 800
  // exactly.
  const QList<Caso> casos = {
    {"nenhum cheque", {"NF500"}, false, {}, {"Nenhum cheque selecionado."}, false, TModoParcialLiqCheque::Nenhum},
    {"cheques acima dos documentos",
     {"NF500"},
     false,
     {"CH600"},
     {"Impossível liquidar esses documentos. O total dos cheques é maior que o total dos documentos."},
     false,
     TModoParcialLiqCheque::Nenhum},
    {"parcial de varios sem documento P",
     {"NF1000", "NF300"},
     false,
     {"CH900"},
     {parcial, "Para fazer a liquidação parcial de mais de um documento é necessário selecionar qual deles será "
               "liquidado parcialmente.\rPara tal basta dar um duplo-clique em um documento já selecionado. Ele "
               "ficará marcado em amarelo."},
     false,
     TModoParcialLiqCheque::Nenhum},
    {"cheques abaixo dos documentos nao parciais",
     {"NF1000", "NF300"},
     true,
     {"CH900"},
     {parcial, "Não será possível realizar a liquidação parcial destes documentos pois o valor do(s) cheque(s) é "
               "inferior à soma dos documentos não-parciais (R$ 1.000,00)"},
     false,
     TModoParcialLiqCheque::Nenhum},
    {"parcial de varios documentos",
     {"NF1000", "NF300"},
     true,
     {"CH1100"},
     {parcial, "Confirma a liquidação dos documentos selecionados?"},
     true,
     TModoParcialLiqCheque::VariosDocumentos},
    {"parcial de um documento",
     {"NF1000"},
     false,
     {"CH900"},
     {parcial, "Confirma a liquidação dos documentos selecionados?"},
     true,
     TModoParcialLiqCheque::UmDocumento},
    {"pagamento integral", {"NF500", "NF300"}, false, {"CH500", "CH300"},
     {"Confirma a liquidação dos documentos selecionados?"}, true, TModoParcialLiqCheque::Nenhum},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // Each case gets a fresh window, so marks, totals and messages of a refused case cannot reach
    // the next one.
    if (janela) delete janela.data();
    abreJanela();
    pesquisaDocumentos();
    for (const QString& d : c.documentos) escolhe(d);
    // Works as intended only with two or more documents: with a single one the second toggle would
    // unchoose it instead of making it partial.
    if (c.ultimoParcial) escolhe(c.documentos.last());
    teste::clica(bt("BtLocalizaCh"));
    for (const QString& ch : c.cheques) marcaCheque(ch);
    novasMensagens();
    // Taken before the click, so that the check below measures only what this run wrote.
    const int antes = liquidacoes();
    if (c.liquida) mensagens->responder(true);
    teste::clica(bt("BtOk"));
    QStringList esperadas = c.mensagens;
    // The number is known only after the run, so it is read from the window once the button has
    // been clicked.
    if (c.liquida) esperadas << QStringLiteral("O número da liquidação gerada é %1.").arg(w()->ultimaLiquidacao());
    EXPECT_EQ(novasMensagens(), esperadas);
    // One movement per document when the run goes through, and none when a check stops it.
    EXPECT_EQ(liquidacoes() - antes, c.liquida ? c.documentos.size() : 0);
    if (c.liquida) {
      // Both sides cleared after the statement.
      EXPECT_TRUE(w()->CodFornec->text().isEmpty());
      EXPECT_DOUBLE_EQ(w()->totalCheques(), 0.0);
      // The cases share the same payables and cheques; NF1000, for instance, is paid in two of
      // them. It must be open again before the next search.
      desfazLiquidacoes();
    } else {
      EXPECT_EQ(w()->modoParcial(), c.modo);
      // A refused run keeps the search and the choices, so the user can correct them and try
      // again.
      EXPECT_FALSE(w()->CodFornec->text().isEmpty());
    }
  }
}

// Paid with the cash book of a branch whose cash balance was never started:
// the cash book's warning and plainly that the payment was not recorded; no
// document paid, no cheque taken.
TEST_F(CjLiqPreRec, CaixaSemSaldoIniciadoDizQueOPagamentoNaoFoiRegistrado)
{
  // With '2' the cash book always takes part, which is what brings the run to the balance check.
  executar("UPDATE CDOPERC SET INTCXA = '2' WHERE CODOPER = '031'");
  executar("INSERT INTO PCONTAS (CONTACX, DESCRICAO, DC) VALUES ('0000011', 'FORNECEDORES', 'D')");
  // The cash period covers all of March 2024, so it includes both the payment date and the
  // movement date. What remains wrong is the balance, whose table is emptied next.
  executar("INSERT INTO PERICXA (CODEMPRESA, DATAINI, DATAFIM) VALUES ('01', '2024-03-01', '2024-03-31')");
  executar("DELETE FROM SALDOST");
  abreJanela();
  // Filled before the search, as a user has to: the cash account is locked once documents are
  // listed.
  w()->ContaCxa->setText("0000011");
  pesquisaDocumentos();
  escolhe("NF500");
  teste::clica(bt("BtLocalizaCh"));
  marcaCheque("CH500");
  novasMensagens();
  mensagens->responder(true);
  teste::clica(bt("BtOk"));
  // The cash book's warning and the statement that nothing was recorded arrive as one box, not
  // two, and no number is announced after it.
  EXPECT_EQ(novasMensagens(),
            (QStringList{"Confirma a liquidação dos documentos selecionados?",
                        "Saldo desta empresa não foi inicializado!\rO movimento de caixa não será realizado!\r\rO "
                        "pagamento não foi registrado: o saldo de caixa desta empresa não foi inicializado."}));
  EXPECT_EQ(liquidacoes(), 0);
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM MOVIMEN"), 0);
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM PRETERC WHERE LANCADO = 'S'"), 0);
  // The choice is still on screen, so the run can be repeated once the balance has been started.
  EXPECT_EQ(marca("NF500"), "*");
}

// A chosen payable changed in the database after the search stops the run, and the check covers
// the partial document as well as those paid in full.
TEST_F(CjLiqPreRec, DocumentoAlteradoPorOutroUsuarioRecusadoTambemSeParcial)
{
  abreJanela();
  pesquisaDocumentos();
  escolhe("NF1000");
  // NF300 is toggled twice while NF1000 is chosen, which leaves it as "P".
  escolhe("NF300");
  escolhe("NF300");
  ASSERT_EQ(marca("NF300"), "P");
  teste::clica(bt("BtLocalizaCh"));
  marcaCheque("CH1100");
  // A second connection with its own name plays the other user. The query is declared after it and
  // so is destroyed before it, which keeps the connection alive for as long as the query uses it.
  std::unique_ptr<TConexaoBanco> outra(pgNovaConexao(caminhoBanco(), "CnOutra"));
  TConsulta q(outra.get());
  q.setSQL("UPDATE DOCUPAG SET SITUACAO = '5' WHERE CODDOCTO = 'NF300'");
  // The change is committed before BtOk is clicked; uncommitted, it would not be visible to the
  // window's own connection.
  outra->iniciarTransacao();
  q.ExecSQL();
  outra->confirmar();
  novasMensagens();
  teste::clica(bt("BtOk"));
  // This is the only message although 1100 is below the 1300 chosen: the stale-data check comes
  // before the partial payment notice and the confirmation.
  EXPECT_EQ(novasMensagens(), QStringList{"Não será possível liquidar o documento NF300 pois o mesmo já foi alterado "
                                          "por outro usuário.\rPesquise o título novamente."});
  EXPECT_EQ(liquidacoes(), 0);
}

// With EXIGEAP on, the search lists only payables that have an authorisation number. NF500 has
// one, NF300 gets an empty text and NF1000 is left as it was recorded, so only NF500 may appear.
TEST_F(CjLiqPreRec, AutorizacaoExigidaDeixaDeForaNumeroVazio)
{
  executar("UPDATE PARAPAG SET EXIGEAP = 'S'");
  executar("UPDATE DOCUPAG SET NUMEROAP = 'AP0000000001' WHERE CODDOCTO = 'NF500'");
  executar("UPDATE DOCUPAG SET NUMEROAP = '' WHERE CODDOCTO = 'NF300'");
  abreJanela();
  pesquisaDocumentos();
  QStringList achados;
  // Collects whatever the grid lists instead of looking for NF500 alone, so a payable listed by
  // mistake shows up in the comparison.
  for (int l = 1; l < w()->GridDocs->rowCount(); ++l)
    if (w()->GridDocs->item(l, TFLiqPreRec::cdDocumento)) achados << w()->GridDocs->item(l, TFLiqPreRec::cdDocumento)->text();
  EXPECT_EQ(achados, QStringList{"NF500"});
}

// Compares the printed statement line by line, once with cheques covering the whole sum and once
// with the rest left to a second payment form.
TEST_F(CjLiqPreRec, ExtratoImpressoLinhaALinha)
{
  struct Caso {
    const char* nome;
    QString forma;
    QStringList cheques;
    QStringList ultimas;
  };
  // The part both cases print alike, because the documents are the same: 500,00 and 300,00,
  // together 800,00. Spacing counts here, since the lines are compared exactly apart from trailing
  // blanks. The supplier's name is printed in capitals although it is stored in mixed case.
  const QStringList comuns = {
    "Fornecedor: 000007 -- ACME COMERCIO",
    "                Documento    Tipo    Vencimento                Valor        Pago",
    QString(120, '-'),
    "Documento(s):   NF500        DP      15/03/2024               500,00      500,00",
    "                NF300        DP      18/03/2024               300,00      300,00",
    "                                                     ---------------------------",
    "                                                              800,00      800,00",
    "",
    "",
    QString(120, '='),
    "Cheque(s) utilizado(s) para a liquidacao:",
    "Empresa   Banco    Agencia      Conta      Nº Cheque           Valor",
    QString(120, '-'),
  };
  // Either 500 + 300 in cheques pays the 800, or one cheque of 600 does and the statement closes
  // with the 200,00 left for form 02.
  const QList<Caso> casos = {
    {"so cheques", "", {"CH500", "CH300"},
     {"01        0341     00100        5555       CH500              500,00",
      "01        0341     00100        5555       CH300              300,00",
      "                                                     ---------------",
      "                                                              800,00"}},
    {"com segunda forma", "02", {"CH600"},
     {"01        0341     00100        5555       CH600              600,00",
      "                                                     ---------------",
      "                                                              600,00", "",
      "Valor restante para a segunda Forma de Pagamento: 02 - DINHEIRO  ===>      200,00"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    if (janela) delete janela.data();
    abreJanela();
    if (!c.forma.isEmpty()) {
      novasMensagens();
      // The form is given before the search because its field is locked once documents are listed.
      // Leaving the field runs its check; no message and the focus elsewhere mean the code was
      // accepted.
      saiCom(w()->CodForma, c.forma);
      ASSERT_EQ(novasMensagens(), QStringList{});
      ASSERT_NE(foco(), w()->CodForma);
    }
    pesquisaDocumentos();
    escolhe("NF500");
    escolhe("NF300");
    teste::clica(bt("BtLocalizaCh"));
    for (const QString& ch : c.cheques) marcaCheque(ch);
    // What the cheques do not cover goes to the second form: 800 - 600 = 200. Read before BtOk,
    // because the run clears the screen.
    if (!c.forma.isEmpty()) EXPECT_DOUBLE_EQ(w()->VlrSegunda->Value(), 200.0);
    mensagens->responder(true);
    teste::clica(bt("BtOk"));
    EXPECT_EQ(extrato(), comuns + c.ultimas);
    // The heading is looked for in the whole text, since extrato() leaves out what comes before
    // the supplier line. The dates are those printed when the due date range was not filled in.
    const QString texto = w()->motor()->ConteudoGuardado().join('\n');
    EXPECT_TRUE(texto.contains("LIQUIDACAO USANDO CHEQUES PRÉ-RECEBIDOS"));
    EXPECT_TRUE(texto.contains("DATA: 01/01/1901 a 01/01/2999"));
    desfazLiquidacoes();
  }
}

// Checks who sees the settings button, then what the settings dialog shows and stores.
TEST_F(CjLiqPreRec, ConfiguracaoSoParaMestreEAdminEOQueOkGrava)
{
  // The name is compared exactly: "admin" in small letters gets no button, unlike "ADMIN".
  for (const auto& [usuario, visivel] : {std::pair{"ADMIN", true}, {"MESTRE", true}, {"admin", false}, {"JOAO", false}}) {
    SCOPED_TRACE(usuario);
    // Set before the window is created, so that the window opens for this user.
    UsuarioAtual = QString::fromLatin1(usuario);
    if (janela) delete janela.data();
    abreJanela();
    EXPECT_EQ(bt("BtConfigurar")->isVisible(), visivel);
  }
  // Any other user has no button to press.
  EXPECT_FALSE(teste::podeClicar(w()->BtConfigurar));
  UsuarioAtual = "ADMIN";
  delete janela.data();

  // The settings dialog opened by "Con&figurar", a new one at each click,
  // driven inside its modal run: its boxes as stored, the first one's click,
  // "&OK" storing and keeping it open with the focus on "&Sair", then Esc.
  struct Caso {
    const char *unico, *segunda;
    bool marcaUnico, marcaSegunda, segundaHabilitada;
    bool desmarcaUnico;
    const char* gravado;
  };
  // The first case stores what it found. In the second the first box is off, so the other is
  // locked, yet it stays ticked and its 'S' is stored unchanged. In the third, unticking the first
  // box clears and locks the other, and both are stored as 'N'.
  const QList<Caso> casos = {
    {"S", "S", true, true, true, false, "S|S"},
    {"N", "S", false, true, false, false, "N|S"},
    {"S", "S", true, true, true, true, "N|N"},
  };
  abreJanela();
  int abertas = 0;
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.unico) + c.segunda + c.gravado);
    // Stored before the click, since the dialog shows what the table holds when it opens. The
    // window below it stays the same for the three cases.
    executar(QStringLiteral("UPDATE PARAPAG SET LIQCHGERACXUNICO = '%1', PREDATGERARCAIXA2FORMA = '%2'")
               .arg(QString::fromLatin1(c.unico), QString::fromLatin1(c.segunda)));
    bool executou = false;
    // Captures this iteration's variables by reference, so it may run only while the iteration
    // lasts. Each case sets a new executor before its click.
    TExecutorModal::setExecutor([&](QDialog* d) {
      auto* j = qobject_cast<TFConfigLiqChPre*>(d);
      EXPECT_NE(j, nullptr);
      // The function returns an int, where a fatal ASSERT would not compile. It therefore records
      // the failure and leaves by hand.
      if (!j) return int(QDialog::Rejected);
      executou = true;
      ++abertas;
      d->show();
      processa();
      EXPECT_EQ(j->windowTitle(), "Configuração de Paramêtros");
      EXPECT_EQ(j->ChkCaixaUnico->isChecked(), c.marcaUnico);
      EXPECT_EQ(j->ChkSegundaForma->isChecked(), c.marcaSegunda);
      EXPECT_EQ(j->ChkSegundaForma->isEnabled(), c.segundaHabilitada);
      if (c.desmarcaUnico) {
        // The box starts ticked in the only case that comes here, so one click takes it off.
        teste::clica(j->ChkCaixaUnico);
        EXPECT_FALSE(j->ChkSegundaForma->isChecked());
        EXPECT_FALSE(j->ChkSegundaForma->isEnabled());
      }
      teste::clica(j->BtOk);
      EXPECT_TRUE(j->isVisible());
      EXPECT_EQ(QApplication::focusWidget(), j->BtSair);
      // Esc may delete the dialog as well as hide it. The guarded pointer becomes null in that
      // case, and either outcome counts as closed.
      QPointer<QDialog> aberta = d;
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
      processa();
      EXPECT_TRUE(!aberta || !aberta->isVisible());
      return int(QDialog::Rejected);
    });
    const int antes = abertas;
    teste::clica(w()->BtConfigurar);
    // Set only once the executor has received a dialog of the right type. Without this check, a
    // click that opened nothing would leave the checks inside the executor silently unrun.
    EXPECT_TRUE(executou);
    EXPECT_EQ(abertas, antes + 1);
    EXPECT_EQ(valor("SELECT LIQCHGERACXUNICO || '|' || PREDATGERARCAIXA2FORMA FROM PARAPAG").toString(),
              QString::fromLatin1(c.gravado));
  }
  EXPECT_EQ(novasMensagens(), QStringList{});
}

// The first Esc, pressed in the cheque grid, empties documents and cheques together; the second,
// on an empty window, closes it.
TEST_F(CjLiqPreRec, EscLimpaOsDoisLadosOuFechaAJanelaVazia)
{
  abreJanela();
  pesquisaDocumentos();
  escolhe("NF500");
  teste::clica(bt("BtLocalizaCh"));
  marcaCheque("CH500");
  teclaEm(w()->GridCheques, Qt::Key_Escape);
  EXPECT_TRUE(w()->isVisible());
  EXPECT_TRUE(w()->CodFornec->text().isEmpty());
  EXPECT_TRUE(w()->CodFornec->isEnabled());
  EXPECT_DOUBLE_EQ(w()->totalDocumentos(), 0.0);
  EXPECT_DOUBLE_EQ(w()->totalGeral(), 0.0);
  EXPECT_FALSE(w()->GridDocs->isEnabled());
  // The same eight buttons as at opening: this list matches the H letters at the start of the
  // criacao state in the state test.
  EXPECT_EQ(habilitados(kCjBotoes), (QStringList{"BtLocaliza", "BtEstornar", "BtLimpar", "BtSair", "BtLimparCh"}));
  // Nothing typed any more: Esc closes.
  teclaEm(w()->CodOper, Qt::Key_Escape);
  processa();
  // Closing may only hide the window or may delete it too, so both are accepted.
  EXPECT_TRUE(!janela || !janela->isVisible());
}

// Esc over an open lookup list is the window's: the list closes, its code is
// emptied and focused; a window with anything filled is then cleared.
TEST_F(CjLiqPreRec, EscNumaListaAbertaLimpaOCodigo)
{
  abreJanela();
  // The same Esc over an empty window and over one with a supplier filled in. In neither case may
  // it close the window, although Esc on an empty window without an open list does.
  const struct {
    const char* caso;
    bool comFornecedor;
  } casos[] = {{"janela vazia", false}, {"fornecedor informado", true}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    // Set anew for each case, because the previous pass has cleared the field.
    w()->CodFornec->setText(c.comFornecedor ? QStringLiteral("000007") : QString());
    w()->CodForma->setFocus();
    w()->CodForma->setText(QStringLiteral("02"));
    w()->MostraForma->setKeyValue(QStringLiteral("02"));
    w()->MostraForma->setFocus();
    w()->MostraForma->showPopup();
    processa();
    // Without an open list the key would test the plain Esc instead, so the case stops here.
    ASSERT_TRUE(w()->MostraForma->view()->isVisible());
    // The key goes to the list's own view, which holds the keyboard while the list is open, and
    // must still reach the window.
    QTest::keyClick(w()->MostraForma->view(), Qt::Key_Escape);
    processa();
    EXPECT_FALSE(w()->MostraForma->view()->isVisible());
    EXPECT_TRUE(w()->isVisible()) << "a list was open: the window stays";
    EXPECT_TRUE(w()->CodForma->text().isEmpty());
    EXPECT_TRUE(w()->CodFornec->text().isEmpty());
    EXPECT_EQ(w()->CodOper->text(), "031");
  }
}

// At opening the default operation type's bank, agency and account fill the
// bank fields, even without bank integration.
TEST_F(CjLiqPreRec, AberturaPreencheOBancoDaOperacao)
{
  // 031 keeps INTBAN = '1', so the bank fields are filled without being opened for typing. The row
  // is changed before the window is created, as the fields are filled at opening.
  executar("UPDATE CDOPERC SET CODBANCO = '0341', CODAGEN = '00100', CONTA = '5555' WHERE CODOPER = '031'");
  abreJanela();
  EXPECT_EQ((QStringList{w()->CodBanco->text(), w()->CodAgen->text(), w()->Conta->text()}),
            (QStringList{"0341", "00100", "5555"}));
}

// Brings back the cheques of a reversed settlement. One taken in the meantime is reported and left
// out, and the next run removes the record of the reversal.
TEST_F(CjLiqPreRec, ChequesDeUmaLiquidacaoEstornadaImportados)
{
  // CH600 counts as written off again since the reversal, while CH500 is still free. Both belong
  // to reversed settlement 7.
  executar("UPDATE PRETERC SET LANCADO = 'S' WHERE NUMCHEQUE = 'CH600'");
  for (const char* ch : {"CH500", "CH600"})
    executar(QStringLiteral("INSERT INTO LIQPAGARCHPREESTORNO (ORDEMLIQPAGAR, CODBANCO, CODAGEN, CONTA, NUMCHEQUE, "
                            "DATAESTORNO) VALUES (7, '0341', '00100', '5555', '%1', '2024-03-05')")
               .arg(QString::fromLatin1(ch)));
  abreJanela();
  pesquisaDocumentos();
  escolhe("NF500");
  // Replaces the window in which the user picks a reversed settlement: it returns the number
  // picked, or -1 when the user gives up.
  w()->aoEscolherEstorno = [] { return 7; };
  novasMensagens();
  teste::clica(bt("BtImpChqEst"));
  EXPECT_EQ(novasMensagens(), QStringList{"O Cheque Nº: CH600\r  Conta: 5555\r  Agência: 00100\r  Banco: 0341\rJá foi "
                                          "cadastrado."});
  EXPECT_EQ(w()->liquidacaoImportada(), 7);
  EXPECT_EQ(habilitados(kCjBotoes), (QStringList{"BtOk", "BtSair", "BtLimparCh"}));
  ASSERT_EQ(w()->GridCheques->item(1, TFLiqPreRec::ccNumero)->text(), "CH500");
  // CH500 must be the only cheque listed. A row without an item and one with an empty text both
  // count as empty.
  EXPECT_TRUE(!w()->GridCheques->item(2, TFLiqPreRec::ccNumero) ||
              w()->GridCheques->item(2, TFLiqPreRec::ccNumero)->text().isEmpty());
  // An imported cheque is listed but still has to be marked like any other.
  marcaCheque("CH500");
  mensagens->responder(true);
  teste::clica(bt("BtOk"));
  // The run removes both rows of reversal 7, including that of CH600, which was never used again.
  // The remembered number then goes back to -1.
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM LIQPAGARCHPREESTORNO WHERE ORDEMLIQPAGAR = 7"), 0);
  EXPECT_EQ(w()->liquidacaoImportada(), -1);
  // Cancelled: nothing changes.
  w()->aoEscolherEstorno = [] { return -1; };
  pesquisaDocumentos();
  teste::clica(bt("BtImpChqEst"));
  EXPECT_EQ(w()->liquidacaoImportada(), -1);
}

// The cheque capture opened by "Captura de cheques" of this window and used as
// its user does: the reader types the band into the reading field, the window
// asks about a bank not set up for the reader, refuses a cheque already
// written off, shows an accepted one, and Ok hands it to this window's cheque
// grid; the same cheque again is refused by this window; Esc clears a
// reading and, on an empty field, ends the capture with nothing handed back.
TEST_F(CjLiqPreRec, CapturaDeChequesPeloLeitor)
{
  // CONFLEITOR tells the reader where bank 0341 keeps its account: ten digits from position 23.
  // Cheque 000777 is free and worth 250, 000778 is already written off, and bank 237 gets no row,
  // so the capture has to ask about it.
  for (const char* sql : {
         "INSERT INTO BANCOS (CODBANCO, NOMEBANCO) VALUES ('0341', 'BANCO TRES')",
         "INSERT INTO CONFLEITOR (BANCO, NUMDIGCONTA, INICIOCONTA) VALUES ('0341', 10, 23)",
         "INSERT INTO PRETERC (CODEMPRESA, CODBANCO, CODAGEN, CONTA, NUMCHEQUE, VLRCHEQUE, LANCADO, NUMCUSTODIA, "
         "DT_ENTRADA, DT_EMISSAO, CODCLIENTE) VALUES ('01', '0341', '00100', '0000005555', '000777', 250, 'N', 0, "
         "'2024-03-05', '2024-02-20', NULL)",
         "INSERT INTO PRETERC (CODEMPRESA, CODBANCO, CODAGEN, CONTA, NUMCHEQUE, VLRCHEQUE, LANCADO, NUMCUSTODIA, "
         "DT_ENTRADA, DT_EMISSAO) VALUES ('01', '0341', '00100', '0000005555', '000778', 80, 'S', 0, '2024-03-05', "
         "'2024-02-20')",
       })
    executar(QString::fromLatin1(sql));
  // A band as the reader types it: bank (3), agency (4), cheque number (6) and
  // the account at positions 23 to 32.
  const auto banda = [](const char* banco, const char* numero) {
    // Counting from 1, the bank takes positions 2 to 4, the agency 5 to 8, the number 14 to 19 and
    // the account 23 to 32. The separators between them must keep their length, or the account
    // leaves the place configured for it. Bank 341 is shown as 0341.
    return QStringLiteral("<") + QString::fromLatin1(banco) + QStringLiteral("0100") + QStringLiteral("7<018") +
           QString::fromLatin1(numero) + QStringLiteral("5>8") + QStringLiteral("0000005555") + QStringLiteral("3:");
  };
  abreJanela();
  pesquisaDocumentos();
  escolhe("NF500");

  const QStringList botoes = {"BtOk", "BtLimpar", "BtConfig", "BtSair"};
  // One step inside the capture and what it must leave on screen. The defaults, empty codes and
  // amount 0, describe a cleared reading.
  struct TPassoCaptura {
    const char* caso;
    std::function<void(QDialog*)> passo;
    bool aberta;               // the capture still on screen
    QStringList mensagens;     // boxes shown by the step
    const char* banco = "";    // the bank code shown
    const char* numero = "";   // the cheque number shown
    double valor = 0;          // the amount shown
  };
  // Returns a step to be run later, so the text is captured by value. The keys go to whatever has
  // the focus, as with a real reader.
  const auto le = [&](const QString& texto) {
    return [texto](QDialog*) { QTest::keyClicks(QApplication::focusWidget(), texto); };
  };
  const auto tecla = [](int t) { return [t](QDialog*) { QTest::keyClick(QApplication::focusWidget(), Qt::Key(t)); }; };
  // Three captures in a row over the same window. The second meets the cheque handed over by the
  // first: the capture itself accepts it and only the window refuses it. In the third, Esc finds
  // the field already emptied by BtLimpar and ends the capture.
  const std::vector<std::vector<TPassoCaptura>> capturas = {
    {
      {"aberta", [](QDialog*) {}, true, {}},
      {"banco sem configuração, Não", [&](QDialog* d) { mensagens->responder(false); le(banda("237", "000777"))(d); },
       true, {"O banco 0237 não está configurado para a leitora. Deseja configurar agora?"}, "0237", "000777"},
      {"Esc com leitura limpa", tecla(Qt::Key_Escape), true, {}},
      {"cheque já baixado", le(banda("341", "000778")), true, {"Cheque já baixado."}},
      {"cheque aceito", le(banda("341", "000777")), true, {}, "0341", "000777", 250},
      {"Ok entrega o cheque", [](QDialog* d) { teste::clica(d, QStringLiteral("BtOk")); }, false, {}},
    },
    {
      {"o mesmo cheque de novo", le(banda("341", "000777")), true, {}, "0341", "000777", 250},
      {"Ok", [](QDialog* d) { teste::clica(d, QStringLiteral("BtOk")); }, false, {}},
    },
    {
      {"Limpar", [&](QDialog* d) { le(banda("341", "000777"))(d); teste::clica(d, QStringLiteral("BtLimpar")); }, true,
       {}},
      {"Esc com o campo vazio encerra", tecla(Qt::Key_Escape), false, {}},
    },
  };
  // What the window says after each capture has closed, one entry per capture in the same order.
  const QStringList depois[] = {{}, {QString::fromUtf8("Cheque já presente na tela.")}, {}};
  for (int c = 0; c < int(capturas.size()); ++c) {
    SCOPED_TRACE(c);
    int abertas = 0;
    TExecutorModal::setExecutor([&](QDialog* d) {
      ++abertas;
      // The dialog may be deleted when it closes, so from here on it is checked through a guarded
      // pointer.
      QPointer<QDialog> dlg = d;
      d->show();
      // The steps type into the application's focus widget, so the dialog has to be the active
      // window before the first key.
      d->activateWindow();
      QApplication::setActiveWindow(d);
      processa();
      EXPECT_EQ(d->windowTitle(), "Captura de Cheques");
      for (const TPassoCaptura& p : capturas[c]) {
        SCOPED_TRACE(p.caso);
        novasMensagens();
        p.passo(d);
        processa();
        EXPECT_EQ(novasMensagens(), p.mensagens);
        EXPECT_EQ(dlg && dlg->isVisible(), p.aberta);
        // The step closed the dialog, so there are no fields left to read.
        if (!dlg || !dlg->isVisible()) break;
        // The focus returns to the reading field after each step, even after a refusal or a
        // question, so that the next band can be read at once.
        EXPECT_EQ(foco() ? foco()->objectName() : QString(), "CodBarra");
        QStringList habilitados;
        for (const QString& n : botoes)
          if (auto* b = d->findChild<QPushButton*>(n); b && b->isVisible() && b->isEnabled()) habilitados << n;
        EXPECT_EQ(habilitados, botoes);
        // Only the reading field is typed into; the cheque's data is shown.
        for (QLineEdit* e : d->findChildren<QLineEdit*>())
          if (e->isVisible() && e->objectName() != "CodBarra" && !e->objectName().isEmpty())
            EXPECT_TRUE(e->isReadOnly() || !e->isEnabled()) << e->objectName().toStdString();
        EXPECT_EQ(d->findChild<QLineEdit*>("CodBanco")->text(), QString::fromLatin1(p.banco));
        EXPECT_EQ(d->findChild<QLineEdit*>("NumCheque")->text(), QString::fromLatin1(p.numero));
        EXPECT_EQ(d->findChild<TNumEdit*>("VlrCheque")->Value(), p.valor);
      }
      // Reached with the dialog still open only if the closing step did not work. It is rejected
      // here so that the run ends.
      if (dlg && dlg->isVisible()) dlg->done(QDialog::Rejected);
      return dlg ? dlg->result() : int(QDialog::Rejected);
    });
    novasMensagens();
    ASSERT_TRUE(teste::clica(w()->BtCapCheques));
    processa();
    EXPECT_EQ(abertas, 1);
    EXPECT_EQ(novasMensagens(), depois[c]);
    // The cheque handed over once, in its row, with its amount in the total.
    int linhas = 0;
    for (int l = 1; l < w()->GridCheques->rowCount(); ++l)
      if (w()->GridCheques->item(l, TFLiqPreRec::ccNumero) &&
          w()->GridCheques->item(l, TFLiqPreRec::ccNumero)->text() == "000777")
        ++linhas;
    // One row after each of the three captures: added by the first, refused as a repeat in the
    // second, and not handed over by the cancelled third. The total stays at 250 throughout.
    EXPECT_EQ(linhas, 1);
    EXPECT_DOUBLE_EQ(w()->VlrTotalGeral->Value(), 250);
  }
}
