/*
 * Builds a known database and session, then works the liquidation window with key presses and
 * clicks instead of calling its slots. The registers go in first, the payables are then entered
 * through the business object, and a modal executor is installed so that no dialog blocks a test.
 * From there a test opens the window, searches, marks rows by document code and reads the outcome
 * from the window or from the tables. The helpers reach the window through janela, so they need it
 * open. They report failures through googletest, and a failed assertion ends only the helper, not
 * the test that called it.
 */
#pragma once
// Fixture of the batch liquidation window tests: suppliers, operation types
// of each integration, payment methods, bank accounts, cash accounts and
// periods, three open payables (NF100 100 and NF200 150 of supplier 000007,
// NF300 50 of 000008, all due 20/03/2024) and helpers that drive the window.
#include "UApoioCadastros.h"
#include "UCliqueUsuario.h"
#include "UCliqueGrade.h"
#include "UApoioPagar.h"
#include "core/controles/UExecutorModal.h"
#include "core/controles/UNumEdit.h"
#include "core/sessao/USessao.h"
#include "payables/entry/UGravaDocumentoPagar.h"
#include "payables/liquidation/UFLiqLoteIntBancos.h"
#include "payables/liquidation/UFLiqLotePag.h"
#include "payables/liquidation/UFrmSelecaoCreditoFornecedor.h"
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QHeaderView>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

// The amount to use of a credit typed in its "Utilizar" cell as the user
// does: the cell opened with F2, its text replaced, Enter.
inline void digitaUtilizar(TFrmSelecaoCreditoFornecedor* s, int linha, const QString& texto)
{
  QTableWidget* g = s->grdCreditos;
  if (!s->isVisible()) {
    ADD_FAILURE() << "a seleção de créditos não está na tela";
    return;
  }
  g->setFocus();
  g->setCurrentCell(linha, TFrmSelecaoCreditoFornecedor::colUtilizar);
  QTest::keyClick(g, Qt::Key_F2);
  QLineEdit* e = nullptr;
  // Searched by object name, and the last visible match is kept, so a hidden editor left from an
  // earlier edit is not typed into.
  for (QLineEdit* k : g->findChildren<QLineEdit*>(QStringLiteral("EditorUtilizar")))
    if (k->isVisible()) e = k;
  if (!e) {
    ADD_FAILURE() << "a célula Utilizar da linha " << linha << " não abriu para digitação";
    return;
  }
  e->selectAll();
  // With an empty text there is no key to replace the selection, so Delete is what blanks the
  // cell; typing nothing would leave the old amount in place.
  if (texto.isEmpty()) QTest::keyClick(e, Qt::Key_Delete);
  else QTest::keyClicks(e, texto);
  QTest::keyClick(e, Qt::Key_Return);
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  // processEvents does not carry out deleteLater requests, so they are delivered here by hand. An
  // editor closed by Enter and scheduled for deletion is then really gone before the next cell is
  // opened.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// State shared by the tests of the batch window. The parent supplies the session set-up but no
// SetUp of its own, so this one calls that of TesteCadastro and runs preparaSessaoPagar itself, at
// the point where the registers exist.
class LpBaseLote : public PgTesteLiquidacao {
public:
  void SetUp() override
  {
    TesteCadastro::SetUp();
    TSessao::get()->setDataMovimento(QDate(2024, 3, 10));
    // PARAPAG is emptied first, so the row inserted here, with 010 as its liquidation operation,
    // is the one left. Operations 010, 011 and 014 each carry '2' in just one of INTBAN, INTCXA
    // and INTPREDATA, 013 carries '1' in all three and 012 carries '3' in all three, so a test
    // picks an integration by picking the code. The bank accounts differ in branch: 12345 belongs
    // to 01, 888 to 02 and 777 to ZZ. ADMIN and JOAO differ in PODEMEXERDATA.
    for (const char* sql : {
           "DELETE FROM PARAPAG",
           "INSERT INTO PARAPAG (OPLIQDOCPAGAR, PEDDTENTRADA, UTDT_VENCINI, INFCENTROCUSTO, USARDTMOV, "
           "PREDATADOLANCAMOVIBAN, PERMITECNTCAIXALIQUIDACAO, MANTEROBSERVACAODOCTO, EXIGEAP) "
           "VALUES ('010', 'N', 'N', 'S', 'N', 'N', 0, 'N', 'N')",
           "INSERT INTO FORNECE (CODFORNEC, NOME, CGCCPF) VALUES ('000007', 'Acme Comercio', '11222333000181')",
           "INSERT INTO FORNECE (CODFORNEC, NOME, CGCCPF) VALUES ('000008', 'BETA SERVICOS', '')",
           "INSERT INTO TIPODOC (TIPODOCTO, DESCTIPO) VALUES ('DP', 'DUPLICATA')",
           "INSERT INTO IDENMOE (CODMOEDA, DESCRICAO, SIMBOLO) VALUES ('01', 'REAL', 'R$')",
           "INSERT INTO CDOPERC (CODOPER, DESCRICAO, TPOPERACAO, GERACTB, STNFNAODESTACA) "
           "VALUES ('001', 'COMPRAS', '5', 'N', 'N')",
           "INSERT INTO CDOPERC (CODOPER, DESCRICAO, TPOPERACAO, INTBAN, INTCXA, INTPREDATA, EMITECHEQUE, GERACTB, "
           "STNFNAODESTACA) VALUES ('010', 'LIQ BANCO', '6', '2', '1', '1', 'S', 'N', 'N')",
           "INSERT INTO CDOPERC (CODOPER, DESCRICAO, TPOPERACAO, INTBAN, INTCXA, INTPREDATA, EMITECHEQUE, GERACTB, "
           "STNFNAODESTACA) VALUES ('011', 'LIQ CAIXA', '6', '1', '2', '1', 'N', 'N', 'N')",
           "INSERT INTO CDOPERC (CODOPER, DESCRICAO, TPOPERACAO, INTBAN, INTCXA, INTPREDATA, EMITECHEQUE, GERACTB, "
           "STNFNAODESTACA) VALUES ('012', 'LIQ PERGUNTA', '6', '3', '3', '3', 'S', 'N', 'N')",
           "INSERT INTO CDOPERC (CODOPER, DESCRICAO, TPOPERACAO, INTBAN, INTCXA, INTPREDATA, EMITECHEQUE, GERACTB, "
           "STNFNAODESTACA) VALUES ('013', 'LIQ SEM INTEGRACAO', '6', '1', '1', '1', 'N', 'N', 'N')",
           "INSERT INTO CDOPERC (CODOPER, DESCRICAO, TPOPERACAO, INTBAN, INTCXA, INTPREDATA, EMITECHEQUE, GERACTB, "
           "STNFNAODESTACA) VALUES ('014', 'LIQ PRE', '6', '1', '1', '2', 'N', 'N', 'N')",
           "INSERT INTO FORPGTO (CODFORMA, DESCFORMA, ORIGDEST, TIPOLANPAG) VALUES ('01', 'CHEQUE', 'B', '007')",
           "INSERT INTO FORPGTO (CODFORMA, DESCFORMA, ORIGDEST, TIPOLANPAG) VALUES ('02', 'DINHEIRO', 'C', '')",
           "INSERT INTO BANCOS (CODBANCO, NOMEBANCO) VALUES ('0001', 'BANCO UM')",
           "INSERT INTO BANCOS (CODBANCO, NOMEBANCO) VALUES ('0002', 'BANCO DOIS')",
           "INSERT INTO AGENCIA (CODBANCO, CODAGEN, CODCIDADE, NOMEAGEN) VALUES ('0001', '00001', '35503', 'CENTRO')",
           "INSERT INTO AGENCIA (CODBANCO, CODAGEN, CODCIDADE, NOMEAGEN) VALUES ('0002', '00002', '35503', 'NORTE')",
           "INSERT INTO CONTAS (CODBANCO, CODAGEN, CONTA, CODEMPRESA) VALUES ('0001', '00001', '12345', '01')",
           "INSERT INTO CONTAS (CODBANCO, CODAGEN, CONTA, CODEMPRESA) VALUES ('0002', '00002', '777', 'ZZ')",
           "INSERT INTO CONTAS (CODBANCO, CODAGEN, CONTA, CODEMPRESA) VALUES ('0002', '00002', '888', '02')",
           "INSERT INTO PCONTAS (CONTACX, DESCRICAO, DC) VALUES ('0000019', 'DESPESAS', 'D')",
           "INSERT INTO PCONTAS (CONTACX, DESCRICAO, DC) VALUES ('0000011', 'FORNECEDORES', 'D')",
           "INSERT INTO SALDOST (CODEMPRESA, DATASALDO, SALDOINICIAL) VALUES ('01', '2024-01-01', 'S')",
           "INSERT INTO PERICXA (CODEMPRESA, DATAINI, DATAFIM) VALUES ('01', '2024-03-01', '2024-03-31')",
           "UPDATE OR INSERT INTO CADUSUA (USUARIO, NOME, PODEMEXERDATA) VALUES ('ADMIN', 'ADMINISTRADOR', 'S') MATCHING (USUARIO)",
           "INSERT INTO CADUSUA (USUARIO, NOME, PODEMEXERDATA) VALUES ('JOAO', 'JOAO', 'N')",
         })
      executar(QString::fromUtf8(sql));
    // Runs before the documents are entered, so that they are posted as ADMIN in branch 01, with
    // the 2024 accounting period open and the integration parameters in place.
    preparaSessaoPagar();
    inclui("NF100", 100);
    inclui("NF200", 150);
    inclui("NF300", 50, "000008");
    // A modal window (receipt preview, split editor) closed unless a test drives it.
    TExecutorModal::setExecutor([this](QDialog* d) {
      // The handler is looked up when a dialog opens, not when the executor is installed, so a
      // test may set aoAbrirModal after SetUp. Once set, it takes over completely: showing the
      // dialog, closing it and giving the result are its job.
      if (aoAbrirModal) return aoAbrirModal(d);
      d->show();
      processa();
      // A dialog that closed itself while events were processed keeps its own result; one still on
      // screen is rejected.
      if (d->isVisible()) d->done(QDialog::Rejected);
      return d->result();
    });
  }

  void inclui(const QString& codDocto, double valor, const QString& fornec = "000007")
  {
    // Starts from the standard manual document, whose supplier is 000007, and replaces the
    // supplier before posting. Any other supplier code must already be among the registers.
    TDocumentoEntradaPagar d = pgDocumentoManual(codDocto, "DP", valor);
    d.CodFornec = fornec;
    TGravaDocumentoPagarBO(conexao()).FIncluir(d);
  }

  TFLiqLotePag* abreJanela() { return abre<TFLiqLotePag>([] { return new TFLiqLotePag(); }); }
  // The cast is unchecked, so janela must hold a TFLiqLotePag, as it does after abreJanela.
  TFLiqLotePag* lote() { return static_cast<TFLiqLotePag*>(janela.data()); }
  TNumEdit* num(const char* nome) { return janela->findChild<TNumEdit*>(QString::fromLatin1(nome)); }
  QCheckBox* chk(const char* nome) { return janela->findChild<QCheckBox*>(QString::fromLatin1(nome)); }
  QTableWidget* grade() { return janela->findChild<QTableWidget*>(QStringLiteral("dbgDocumentos")); }
  TFLiqLoteIntBancos* aba() { return lote()->abaBancos(); }
  // The tab chosen with a click on its title, as the user does.
  void clicaAba(QWidget* pagina)
  {
    QTabBar* barra = lote()->LiqLote->tabBar();
    // indexOf gives -1 for a widget that is not a page of this tab control, which the next check
    // turns into a failure.
    const int i = lote()->LiqLote->indexOf(pagina);
    ASSERT_GE(i, 0);
    // A hidden or disabled tab fails here, since a user could not click it; setting the current
    // index directly would hide that.
    ASSERT_TRUE(barra->isVisible() && barra->isTabEnabled(i));
    QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(i).center());
    processa();
  }
  QStringList linhas(const QString& sql) { return pgLinhas(conexao(), sql); }

  // Types into the field as the user does and leaves it with Enter.
  void preenche(QLineEdit* e, const QString& texto)
  {
    ASSERT_NE(e, nullptr);
    ASSERT_TRUE(e->isEnabled()) << e->objectName().toStdString();
    // Focus has to come first because tecla and digita take no widget, unlike teclaEm, which sends
    // Enter to the field itself.
    e->setFocus();
    e->selectAll();
    // Clears the selected text even when texto is empty, so preenche with "" leaves the field
    // blank.
    tecla(Qt::Key_Backspace);
    digita(texto);
    teclaEm(e, Qt::Key_Return);
  }
  void preenche(const char* nome, const QString& texto) { preenche(ed(nome), texto); }

  // The operation, supplier and payment date typed, then the search.
  void pesquisa(const QString& oper = "011", const QString& fornec = "", const QString& forma = "02")
  {
    // An empty operation or supplier means the field is not touched and keeps what it had, whereas
    // the payment method is typed on each call, so an empty one clears it.
    if (!oper.isEmpty()) preenche("CodOper", oper);
    if (!fornec.isEmpty()) preenche("CodFornec", fornec);
    // Digits only, read as 08/03/2024: two days before the session date and inside the cash period
    // of 01/03 to 31/03.
    preenche("Dt_Pagto", "08032024");
    preenche("CodForma", forma);
    teste::clica(bt("BtProcessa"));
  }

  // Document codes of the grid, in the order shown.
  QStringList documentosGrade()
  {
    QStringList r;
    for (int l = 0; l < grade()->rowCount(); ++l) r << grade()->item(l, TFLiqLotePag::colDocumento)->text();
    return r;
  }
  int linhaDe(const QString& codDocto)
  {
    // The first row with that code wins and -1 means absent. The number is good only until the
    // grid is sorted or filled again, which is why marca looks it up on each call.
    for (int l = 0; l < grade()->rowCount(); ++l)
      if (grade()->item(l, TFLiqLotePag::colDocumento)->text() == codDocto) return l;
    return -1;
  }
  // Ticks the document's row by a double click on it.
  void marca(const QString& codDocto)
  {
    const int l = linhaDe(codDocto);
    ASSERT_GE(l, 0) << codDocto.toStdString();
    // duploClique records its own failure when the cell cannot be reached, so its result is not
    // checked here.
    teste::duploClique(grade(), l, TFLiqLotePag::colDocumento);
  }
  QStringList marcados()
  {
    QStringList r;
    // Asks the window which rows it regards as selected, not how the grid draws them, so a tick
    // that never reached the window's data shows up as a missing code.
    for (const TLinhaLiqLote& l : lote()->FLinhasSelecionadas()) r << l.codDocto;
    return r;
  }

  // Types '4' and '5' are full and partial liquidations. Reversed ones count too, since ESTORNADO
  // is not looked at.
  int liquidacoes() { return contagem("SELECT COUNT(*) FROM MOVIPAG WHERE TIPOMOV IN ('4', '5')"); }
  // What a refusal must leave untouched.
  QStringList estado()
  {
    QStringList r;
    // These tables are compared by row count alone, so an added or removed row is noticed but a
    // changed value in an existing row is not. Take one reading before the refused action and one
    // after, and compare the lists.
    for (const char* t : {"MOVIPAG", "MOVIBAN", "MOVIMEN", "PREDATA", "CHEMITI", "LIQLOTEPAGARPORTIPO",
                          "CREDITO_FORNECEDOR"})
      r << QString::fromLatin1(t) + "=" + valor(QStringLiteral("SELECT COUNT(*) FROM ") + t).toString();
    // Payables are compared by content as well, because a liquidation alters their status and
    // amount paid without adding a row. The ordering keeps two readings comparable.
    r << linhas("SELECT CODDOCTO, SITUACAO, VALORPAGO FROM DOCUPAG ORDER BY CODDOCTO");
    return r;
  }

  // Empty by default, which leaves dialogs to be shown and rejected. A test that sets it returns
  // the dialog's result code from it.
  std::function<int(QDialog*)> aoAbrirModal;
};
