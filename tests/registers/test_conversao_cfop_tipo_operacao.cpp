// The CFOP conversions by product type of a goods-entry operation type (the
// dialog, the check before Ok, storing and deleting with the type in its one
// transaction) and the printed list of operation types.
#include "UApoioCadastrosSimples.h"
#include "UCliqueUsuario.h"
#include "UApoioTipoOperacao.h"
#include "UFalhaEmCadaComando.h"
#include "registers/master/UFrmCadastro.h"
#include "registers/tiposoperacao/UCadTipoOP.h"
#include "registers/tiposoperacao/UConversaoCfopTipoOP.h"
#include "registers/tiposoperacao/UListaTipoOP.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UExecutorModal.h"
#include "core/controles/UServicosJanelas.h"
#include <QApplication>
#include <QComboBox>
#include <functional>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

// Fixture that drives the register window and the conversion dialog against a test database.
// Dialogs are answered through the executor set in TExecutorModal, so a test installs its answer
// before it clicks anything that opens one. dialogos and okHabilitado are written by that answer
// and read by the test afterwards.
class TvConversaoCfop : public TApoioTipoOperacao<TesteJanelaCadastro> {
protected:
  // The delete comes before the inserts so that exactly three product types remain and none
  // collides with a standard code. Ordered by code they are the grid's rows: row 0 is 00, row 1 is
  // 01 and row 2 is 07, and the row numbers used in the tests rely on that.
  void SetUp() override
  {
    TApoioTipoOperacao<TesteJanelaCadastro>::SetUp();
    // The CFOP fields accept only registered codes.
    registraCfops({"5102", "6102", "5949", "1102", "1403"});
    nfe = false;
    // Three product types of the test's own in place of the standard ones.
    for (const char* sql : {"DELETE FROM TIPODEPRODUTO",
                            "INSERT INTO TIPODEPRODUTO (CODTIPOPRODUTO, DESCRICAO) VALUES ('00', 'REVENDA')",
                            "INSERT INTO TIPODEPRODUTO (CODTIPOPRODUTO, DESCRICAO) VALUES ('01', 'MATERIA-PRIMA')",
                            "INSERT INTO TIPODEPRODUTO (CODTIPOPRODUTO, DESCRICAO) VALUES ('07', 'USO E CONSUMO')"})
      executar(QString::fromLatin1(sql));
  }

  TCadTipoOP* tvAbre() { return abreTipos(); }
  TCadTipoOP* tvJanela() const { return j(); }
  // Looks the object up by its object name among the window's children, so the window has to be
  // open; tests call tvAbre first and then use the result without a null check.
  TConversaoCfopTipoOP* tvConversao() const
  {
    return janela->findChild<TConversaoCfopTipoOP*>(QStringLiteral("ConversaoCfopTipoOP"));
  }
  // In these tests the editable cells are column 2 (CFOP) and column 3 (CFOP ST). A cell without a
  // combo box gives null, which the callers do not expect.
  static QComboBox* tvCelula(TFrmCFOPTpOperacaoTpProdutoView& d, int linha, int coluna)
  {
    return qobject_cast<QComboBox*>(d.grdCfop->cellWidget(linha, coluna));
  }
  static QStringList tvItens(QComboBox* c)
  {
    QStringList r;
    for (int i = 0; i < c->count(); ++i) r << c->itemText(i);
    return r;
  }
  // Gives one text per stored row, ordered by product type so that lists can be compared directly.
  // A row with both CFOPs blank reads "01||", which keeps it apart from a row that does not exist
  // at all.
  QStringList tvLinhas(const QString& codigo)
  {
    TConsulta q(conexao());
    q.setSQL(QStringLiteral("SELECT CODTIPOPRODUTO, CFOP, CFOP_ST FROM CFOP_TIPOOPER_TIPOPRODUTO WHERE CODOPER = '%1' "
                            "ORDER BY CODTIPOPRODUTO")
               .arg(codigo));
    q.Open();
    QStringList r;
    for (q.First(); !q.Eof(); q.Next())
      r << q.Fields(0).AsString() + u'|' + q.Fields(1).AsString() + u'|' + q.Fields(2).AsString();
    return r;
  }
  // NOP and NOP2 each hold two CFOPs of four characters parted by a slash. This type therefore has
  // 1403 and 1102 and two blank ones, the same four values the dialog tests pass to the
  // constructor by hand.
  void tvInsereTipo9(const QString& codigo)
  {
    executar(QStringLiteral("INSERT INTO CDOPERC (CODOPER, NOP, NOP2, DESCRICAO, TPOPERACAO, GERAREC, ATIVO) "
                            "VALUES ('%1', '1403/1102', '    /    ', 'ENTRADA XML', '9', 'N', 'S')")
               .arg(codigo));
  }
  // The dialog, when shown, gets its CFOP column set row by row and is confirmed.
  void tvDialogoResponde(const QStringList& cfops, const QString& cfopSt = {})
  {
    // The lists are captured by value because the executor runs later, when a dialog is shown, and
    // the caller's arguments are gone by then.
    TExecutorModal::setExecutor([this, cfops, cfopSt](QDialog* d) {
      auto* v = qobject_cast<TFrmCFOPTpOperacaoTpProdutoView*>(d);
      // Another kind of dialog is turned down and not counted, so dialogos counts conversion
      // dialogs only.
      if (!v) return int(QDialog::Rejected);
      ++dialogos;
      okHabilitado = v->btnOk->isEnabled();
      for (int l = 0; l < v->grdCfop->rowCount(); ++l) {
        // value() gives an empty text past the end of the list, so a short answer blanks the
        // remaining rows. With {"1102"}, row 0 gets 1102 while rows 1 and 2 lose whatever they
        // held.
        tvCelula(*v, l, 2)->setCurrentText(cfops.value(l));
        tvCelula(*v, l, 3)->setCurrentText(cfopSt);
      }
      // click() does nothing on a disabled button. In a read-only dialog the result therefore
      // stays Rejected, although the cells were filled in.
      v->btnOk->click();
      return v->result();
    });
  }
  // Runs on through the whole test and is not reset between phases: 1 after the first dialog, 2
  // after the second.
  int dialogos = 0;
  bool okHabilitado = false;
};

// The dialog's allowed CFOPs, the refusal of another one, replicate, clear
// and the list it builds (one record per product type, blanks included).
TEST_F(TvConversaoCfop, DialogoOfereceSoOsCfopsDoTipoERecusaOutros)
{
  // Of the four CFOPs the two blank ones add no items. The combo boxes get one empty entry and
  // then the codes in ascending order, so 1102 comes before 1403 although it was passed second.
  TFrmCFOPTpOperacaoTpProdutoView d(conexao(), "090", {"1403", "1102", "    ", "    "});
  d.PCarregaDados(TColCFOPTpOperacaoTpProduto{{"090", "01", "1403", ""}});
  d.show();
  ASSERT_EQ(d.grdCfop->rowCount(), 3);
  EXPECT_EQ(tvItens(d.cbCfop), (QStringList{"", "1102", "1403"}));
  EXPECT_EQ(tvItens(d.cbCfopSt), (QStringList{"", "1102", "1403"}));
  EXPECT_EQ(tvItens(tvCelula(d, 0, 2)), (QStringList{"", "1102", "1403"}));
  EXPECT_EQ(tvCelula(d, 1, 2)->currentText(), "1403") << "the caller's list wins";

  // 5102 is a registered CFOP but not one of this type's, so being registered alone is not enough
  // to pass.
  tvCelula(d, 2, 2)->setCurrentText("5102");
  // novasMensagens returns what has arrived since its last call. Calling it here drops earlier
  // messages, so the comparison below sees those of the click alone.
  novasMensagens();
  teste::clica(&d, "btnOk");
  EXPECT_EQ(novasMensagens(),
            QStringList{"CFOP não cadastrado ou não incluído na lista de CFOP´s do tipo de operação."});
  // The refused cell is emptied and the dialog stays open, so the user can go on from there.
  EXPECT_EQ(tvCelula(d, 2, 2)->currentText(), "");
  EXPECT_NE(d.result(), QDialog::Accepted);

  // Row 2 was emptied by the refusal above, so the CFOP column now passes and the click reaches
  // the check of the CFOP ST column, which has its own message.
  tvCelula(d, 0, 3)->setCurrentText("2102");
  teste::clica(&d, "btnOk");
  EXPECT_EQ(novasMensagens(),
            QStringList{"CFOP ST não cadastrado ou não incluído na lista de CFOP´s do tipo de operação."});

  d.cbCfop->setCurrentText("1102");
  d.cbCfopSt->setCurrentIndex(0);
  // Replicating writes both upper fields into every row, blank included. That replaces 1403 in row
  // 1 and also clears any CFOP ST left in row 0.
  teste::clica(&d, "btnReplicar");
  EXPECT_EQ(d.FMontaLista(), (TColCFOPTpOperacaoTpProduto{
                               {"090", "00", "1102", ""}, {"090", "01", "1102", ""}, {"090", "07", "1102", ""}}));
  EXPECT_EQ(d.cbCfop->currentText(), "");
  // Clearing empties the CFOPs but keeps one record per product type. Blank cells pass the check,
  // so the Ok that follows is accepted.
  teste::clica(&d, "btnLimparCFOP");
  EXPECT_EQ(d.FMontaLista(),
            (TColCFOPTpOperacaoTpProduto{{"090", "00", "", ""}, {"090", "01", "", ""}, {"090", "07", "", ""}}));
  teste::clica(&d, "btnOk");
  EXPECT_EQ(d.result(), QDialog::Accepted);
}

// Read-only dialog: nothing editable but "Sair", closing asks nothing.
TEST_F(TvConversaoCfop, DialogoSomenteLeituraFechaSemPergunta)
{
  // The dialog is never shown here; enabled states and click() work without that.
  TFrmCFOPTpOperacaoTpProdutoView d(conexao(), "090", {"1403", "1102", "    ", "    "});
  d.PCarregaDados(std::nullopt);
  d.PHabilitaEdicao(false);
  EXPECT_FALSE(d.btnOk->isEnabled());
  EXPECT_FALSE(d.btnReplicar->isEnabled());
  EXPECT_FALSE(tvCelula(d, 0, 2)->isEnabled());
  EXPECT_TRUE(d.btnSair->isEnabled());
  novasMensagens();
  d.btnSair->click();
  EXPECT_TRUE(novasMensagens().isEmpty());
  EXPECT_EQ(d.result(), QDialog::Rejected);
}

// Inclusion of a kind-9 type with its conversions, in one transaction: every
// run that fails leaves neither the type nor a conversion row.
TEST_F(TvConversaoCfop, ConversoesGravadasComOTipoNumaTransacao)
{
  // With 090 as the one type present, the inclusion below gets the code 091, which the queries at
  // the end look for.
  tvInsereTipo9("090");
  tvAbre();
  tvDialogoResponde({"1102", "", "1403"});
  // The steps start at BtInc and fill in everything again, so they can be repeated for an attempt
  // after a failed one.
  verificaOkFalhando({"CDOPERC", "MVINTEG", "CFOP_TIPOOPER_TIPOPRODUTO"}, [this] {
    bt("BtInc")->click();
    tvJanela()->Descricao->setText("ENTRADA NOVA");
    // The buttons count from 0, so button 8 is kind 9, goods entry. Kind and CFOPs are set before
    // the conversion button is tried, as they decide what it offers.
    tvJanela()->TpOperacao->botao(8)->click();
    tvJanela()->NOP->setText("1403/1102");
    // A failing ASSERT leaves only this lambda and not the whole test.
    ASSERT_TRUE(tvJanela()->btnConvCfop->isEnabled());
    tvJanela()->btnConvCfop->click();
    novasMensagens();
  });
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM CDOPERC WHERE CODOPER = '091'"), 1) << novasMensagens().join('\n').toStdString();
  // The answer left the middle row blank, and that row is stored too: three product types give
  // three rows.
  EXPECT_EQ(tvLinhas("091"), (QStringList{"00|1102|", "01||", "07|1403|"}));
  EXPECT_TRUE(tvLinhas("090").isEmpty());
}

// Shown again, the stored conversions are the window's list; a CFOP the type
// no longer has blocks Ok and reopens the dialog; the deletion of the type
// deletes its rows in the same transaction.
TEST_F(TvConversaoCfop, ConversoesMostradasConferidasEExcluidasComOTipo)
{
  tvInsereTipo9("090");
  executar("INSERT INTO CFOP_TIPOOPER_TIPOPRODUTO (CODOPER, CODTIPOPRODUTO, CFOP, CFOP_ST) VALUES ('090', '00', '1403', '')");
  // This row has a CFOP ST only, and type 07 has no row at all. The list read back holds just
  // these two records and is not filled up to three.
  executar("INSERT INTO CFOP_TIPOOPER_TIPOPRODUTO (CODOPER, CODTIPOPRODUTO, CFOP, CFOP_ST) VALUES ('090', '01', '', '1102')");
  tvAbre();
  consulta("090");
  ASSERT_TRUE(tvConversao()->lista().has_value());
  EXPECT_EQ(*tvConversao()->lista(),
            (TColCFOPTpOperacaoTpProduto{{"090", "00", "1403", ""}, {"090", "01", "", "1102"}}));
  EXPECT_TRUE(tvConversao()->FConversaoCfopConsistente());
  // Drops 1403, which the stored row of type 00 uses as its CFOP.
  tvJanela()->NOP->setText("1102/    ");
  EXPECT_FALSE(tvConversao()->FConversaoCfopConsistente()) << "1403 is no longer a CFOP of the type";
  // The reverse case: 1403 is back and 1102 is gone. Only the CFOP ST of type 01 uses 1102, so the
  // list still counts as consistent.
  tvJanela()->NOP->setText("1403/    ");
  EXPECT_TRUE(tvConversao()->FConversaoCfopConsistente()) << "the CFOP ST is not checked";
  tvJanela()->NOP->setText("1102/    ");
  // These answers would be valid for the changed type, so the list staying inconsistent afterwards
  // shows that the dialog's content was not taken over.
  tvDialogoResponde({"1102", "1102", "1102"});
  novasMensagens();
  EXPECT_FALSE(tvConversao()->FValidaConversaoCfop());
  // Only the fixed beginning of the message, 40 characters, is compared. value(0) gives an empty
  // text when there is no message, so the check fails without stopping the test.
  EXPECT_EQ(novasMensagens().value(0).left(40), QStringLiteral("Foram utilizados CFOP´s na rotina (Conv."));
  EXPECT_EQ(dialogos, 1);
  EXPECT_FALSE(okHabilitado) << "in Consulta the dialog is read-only";
  EXPECT_FALSE(tvConversao()->FConversaoCfopConsistente()) << "a read-only dialog keeps the window's list";
  bt("BtCancelar")->click();
  novasMensagens();

  // Alteração: the changed CFOPs block Ok and reopen the dialog, editable;
  // the next Ok stores the type and every product type's row.
  consulta("090");
  mensagens->responder(true);
  bt("BtAlt")->click();
  tvJanela()->NOP->setText("1102/    ");
  // Answers 1102 for type 00 and blanks for the others, with a blank CFOP ST throughout. The 1102
  // stored as the CFOP ST of type 01 is thus meant to disappear.
  tvDialogoResponde({"1102"});
  novasMensagens();
  // This Ok stores nothing even though the dialog was confirmed with valid CFOPs. It only brings
  // the new list into the window, and a second Ok is needed.
  bt("BtOk")->click();
  EXPECT_EQ(novasMensagens().value(0).left(40), QStringLiteral("Foram utilizados CFOP´s na rotina (Conv."));
  EXPECT_EQ(dialogos, 2);
  EXPECT_TRUE(okHabilitado);
  EXPECT_EQ(valor("SELECT NOP FROM CDOPERC WHERE CODOPER = '090'").toString(), "1403/1102") << "nothing stored";
  EXPECT_EQ(tvLinhas("090"), (QStringList{"00|1403|", "01||1102"}));
  bt("BtOk")->click();
  // The second CFOP is four blanks, so the trimmed text ends at the slash.
  EXPECT_EQ(valor("SELECT NOP FROM CDOPERC WHERE CODOPER = '090'").toString().trimmed(), "1102/")
    << novasMensagens().join('\n').toStdString();
  // Two rows were stored before and three are now, so storing replaces the type's whole set and
  // does not merge with it.
  EXPECT_EQ(tvLinhas("090"), (QStringList{"00|1102|", "01||", "07||"}));

  verificaExclusaoFalhando({"CDOPERC", "MVINTEG", "CFOP_TIPOOPER_TIPOPRODUTO"}, "090");
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM CDOPERC WHERE CODOPER = '090'"), 0);
  EXPECT_TRUE(tvLinhas("090").isEmpty());
}

// The printed list: three lines and a blank one per type, labels by kind.
TEST_F(TvConversaoCfop, ListaImpressaLinhasDeCadaTipo)
{
  // Type 006 fills every printed column, while 014 leaves most of them null. Together they show
  // that a missing value prints as blank, except for the percentage, which prints as 0,00.
  executar("INSERT INTO CDOPERC (CODOPER, NOP, DESCRICAO, TPOPERACAO, GERAREC, GERACTB, GERAPAGAR, INFCONTACXA, "
           "GERALIVROS, ATUALEST, ICMS, PERCENTUAL, INTBAN, INTCXA, INTPREDATA, CODBANCO, CODAGEN, CONTA, EMITECHEQUE, "
           "ATIVO) VALUES ('006', '5102/6102', 'LIQUIDACAO', '6', 'S', 'N', 'S', 'N', '1', 'S', 'N', 12.5, '1', '2', "
           "'3', '0001', '00012', '777', 'S', 'S')");
  executar("INSERT INTO CDOPERC (CODOPER, NOP, DESCRICAO, TPOPERACAO, GERALIVROS, ATIVO) "
           "VALUES ('014', '5949/    ', 'OUTRA', 'D', '3', 'S')");
  tvAbre();
  const QString arquivo = listaEmArquivo(QStringLiteral("CadTipoOP"));
  bt("BtLista")->click();
  const QString impresso = conteudo(arquivo);
  QStringList linhas;
  bool dentro = false;
  // The two-character line end comes first in the pattern. Otherwise each one would split twice
  // and add an empty line that is not in the print.
  for (QString l : impresso.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")))) {
    l.remove(QRegularExpression(QStringLiteral(" +$")));
    // Skips the heading. Once the first type is found, all further lines are kept, and the cut to
    // seven follows after the loop.
    if (l.startsWith(QStringLiteral("006 "))) dentro = true;
    if (dentro) linhas << l;
  }
  // Four lines for 006 (three and its blank one) and the three of 014. The third line of 014 has
  // no values, so it is empty after the trailing blanks are removed.
  linhas = linhas.mid(0, 7);
  EXPECT_EQ(linhas,
            (QStringList{
              linha({{0, "006"}, {5, "5102/6102"}, {14, "LIQUIDACAO"}, {42, "LIQ. PAGAR"}, {62, "S"}, {72, "N"},
                     {82, "S"}, {92, "N"}, {102, "OUTRAS"}}),
              linha({{2, "S"}, {122, "N"}, {132, "          12,50"}}),
              linha({{2, "NUNCA INTEGRA"}, {22, "SEMPRE INTEGRA"}, {42, "CONFIRMACAO"}, {62, "0001"}, {82, "00012"},
                     {102, "777"}, {122, "S"}}),
              "",
              linha({{0, "014"}, {5, "5949/"}, {14, "OUTRA"}}),
              linha({{132, "           0,00"}}),
              ""}))
    << impresso.toStdString();
  EXPECT_TRUE(impresso.contains(QStringLiteral("TIPOS DE OPERA")));
  EXPECT_TRUE(impresso.contains(QStringLiteral("INTEG. BANCARIA")));
}

// Needs no window or database, hence no fixture. The same value can mean different things by
// column: "3" is CONFIRMACAO in INTPREDATA but has no label in GERALIVROS. A value without a label
// gives an empty text.
TEST(TvRotulos, RotulosDaListaPorColunaEValor)
{
  const struct {
    const char* coluna;
    const char* valor;
    const char* rotulo;
  } casos[] = {{"TPOPERACAO", "7", "LIQ. RECEBER"}, {"TPOPERACAO", "8", "ENTRADA RECEBER"},
               {"TPOPERACAO", "9", "ENTR. MERCADORIA"}, {"TPOPERACAO", "C", "NOTA COMPLEMENTO"},
               {"TPOPERACAO", "E", ""}, {"TPOPERACAO", "", ""}, {"GERALIVROS", "2", "NAO GERA LIVROS FISCAIS"},
               {"GERALIVROS", "3", ""}, {"INTPREDATA", "3", "CONFIRMACAO"}, {"INTCXA", "4", ""}};
  for (const auto& c : casos)
    EXPECT_EQ(FRotuloListaTipoOP(c.coluna, c.valor), QString::fromUtf8(c.rotulo)) << c.coluna << " " << c.valor;
}

} // namespace

// The dialog as its user meets it from the button of the register: read-only
// in Consulta, editable in Alteração with its keys (Enter checks the row and
// moves on, Tab and Enter on the last row go to Ok), and not opened while the
// first CFOP field fails its own check.
TEST_F(TvConversaoCfop, DialogoEstadosPeloUsuario)
{
  tvInsereTipo9("090");
  tvAbre();
  const QStringList controles = {"cbCfop", "cbCfopSt", "btnReplicar", "btnLimparCFOP", "btnOk", "btnSair"};
  // One snapshot of the dialog after a step. celula holds the grid's current row in x and its
  // column in y.
  struct Visto {
    QStringList estados, mensagens;
    QString foco;
    QPoint celula;
  };
  QList<Visto> vistos;
  // The executor below calls this through a reference, so one executor serves both phases. It must
  // be assigned before the button is clicked, because calling an empty std::function throws.
  std::function<void(TFrmCFOPTpOperacaoTpProdutoView&)> passos;
  TExecutorModal::setExecutor([&](QDialog* d) {
    auto* v = qobject_cast<TFrmCFOPTpOperacaoTpProdutoView*>(d);
    if (!v) return int(QDialog::Rejected);
    // The dialog is shown without a modal loop so that the steps can run in line. The result is
    // always Rejected, so nothing done in the dialog reaches the window's list.
    v->show();
    processa();
    passos(*v);
    v->hide();
    return int(QDialog::Rejected);
  });
  // Names each control with :H when enabled or :D when disabled, then the cells as "row,column".
  // The expected lists further down are built in the same order, since they are compared as a
  // whole.
  const auto estado = [&](TFrmCFOPTpOperacaoTpProdutoView& v) {
    QStringList r;
    for (const QString& n : controles) {
      const QWidget* w = v.findChild<QWidget*>(n);
      r << n + (w->isEnabled() ? ":H" : ":D");
    }
    for (int l = 0; l < v.grdCfop->rowCount(); ++l)
      for (int c : {2, 3}) r << QStringLiteral("%1,%2").arg(l).arg(c) + (tvCelula(v, l, c)->isEnabled() ? ":H" : ":D");
    return r;
  };
  const auto anota = [&](TFrmCFOPTpOperacaoTpProdutoView& v) {
    // Focus may be reported on the combo box or on its inner line edit; both count as "celula".
    // With no focus at all the name stays empty.
    QWidget* f = QApplication::focusWidget();
    QString foco = f ? f->objectName() : QString();
    for (int l = 0; l < v.grdCfop->rowCount(); ++l)
      for (int c : {2, 3})
        if (f && (f == tvCelula(v, l, c) || f == tvCelula(v, l, c)->lineEdit())) foco = QStringLiteral("celula");
    // Reading the messages also uses them up, so each snapshot carries only those of its own step.
    vistos << Visto{estado(v), novasMensagens(), foco, QPoint(v.grdCfop->currentRow(), v.grdCfop->currentColumn())};
  };
  // Sets the cell and the focus before the key, so that a step does not depend on where the
  // previous one ended.
  const auto teclaNaCelula = [&](TFrmCFOPTpOperacaoTpProdutoView& v, int l, int c, Qt::Key k) {
    v.grdCfop->setCurrentCell(l, c);
    tvCelula(v, l, c)->setFocus();
    teclaEm(tvCelula(v, l, c)->lineEdit(), k);
    anota(v);
  };
  QStringList somenteLeitura, editavel;
  for (const QString& n : controles) {
    somenteLeitura << n + (n == u"btnSair" ? ":H" : ":D");
    editavel << n + ":H";
  }
  for (int l = 0; l < 3; ++l)
    for (int c : {2, 3}) {
      somenteLeitura << QStringLiteral("%1,%2:D").arg(l).arg(c);
      editavel << QStringLiteral("%1,%2:H").arg(l).arg(c);
    }

  // Consulta: read-only.
  consulta("090");
  j()->PageControl1->setCurrentIndex(0);
  passos = [&](TFrmCFOPTpOperacaoTpProdutoView& v) { anota(v); };
  novasMensagens();
  teste::clica(j()->btnConvCfop);
  ASSERT_EQ(vistos.size(), 1);
  EXPECT_EQ(vistos[0].estados, somenteLeitura);
  EXPECT_EQ(vistos[0].mensagens, QStringList());
  bt("BtCancelar")->click();

  // Alteração: editable, and the keys of the grid.
  vistos.clear();
  consulta("090");
  mensagens->responder(true);
  bt("BtAlt")->click();
  j()->PageControl1->setCurrentIndex(0);
  passos = [&](TFrmCFOPTpOperacaoTpProdutoView& v) {
    anota(v);
    tvCelula(v, 0, 2)->setCurrentText("5102");
    teclaNaCelula(v, 0, 2, Qt::Key_Return);  // refused and emptied
    tvCelula(v, 0, 2)->setCurrentText("1403");
    teclaNaCelula(v, 0, 2, Qt::Key_Return);  // to the CFOP ST of the next row
    teclaNaCelula(v, 1, 3, Qt::Key_Tab);     // to Ok
    teclaNaCelula(v, 2, 2, Qt::Key_Return);  // last row: to Ok
    teclaNaCelula(v, 1, 2, Qt::Key_Down);    // an ordinary move
  };
  novasMensagens();
  teste::clica(j()->btnConvCfop);
  // The opening snapshot and one for each of the five keys. The fixed indexes below rely on this
  // count.
  ASSERT_EQ(vistos.size(), 6);
  EXPECT_EQ(vistos[0].estados, editavel);
  EXPECT_EQ(vistos[1].mensagens,
            QStringList{"CFOP não cadastrado ou não incluído na lista de CFOP´s do tipo de operação."});
  EXPECT_EQ(vistos[1].foco, "celula");
  EXPECT_EQ(vistos[1].celula, QPoint(0, 2));
  const struct {
    int visto;
    const char* foco;
    // After Tab at (1,3) the focus is on Ok while the grid's current cell stays at (1,3). Down
    // from (1,2) leads to (2,2); its empty focus name means that the focus is not compared.
    QPoint celula;
  } movimentos[] = {{2, "celula", {1, 3}}, {3, "btnOk", {1, 3}}, {4, "btnOk", {2, 2}}, {5, "", {2, 2}}};
  for (const auto& m : movimentos) {
    SCOPED_TRACE(m.visto);
    EXPECT_EQ(vistos[m.visto].mensagens, QStringList());
    if (*m.foco) EXPECT_EQ(vistos[m.visto].foco, QString::fromLatin1(m.foco));
    EXPECT_EQ(vistos[m.visto].celula, m.celula);
  }

  // The first CFOP field fails its check: the dialog does not open.
  vistos.clear();
  // 5102 is registered, so it is refused here for its first digit alone.
  j()->NOP->setText("5102/    ");
  teste::clica(j()->btnConvCfop);
  EXPECT_TRUE(vistos.isEmpty());
  const QStringList m = novasMensagens();
  ASSERT_EQ(m.size(), 1);
  EXPECT_TRUE(m[0].contains("Operações de entrada CFOP deve iniciar com 1,2 ou 3.")) << m[0].toStdString();
}

// A failure of the controller reaches the caller as its message, a line break
// and the error's class name.
TEST_F(TvConversaoCfop, ControladorRelancaComAClasseDoErro)
{
  // The product type "0001" is there to make the insert fail in the database.
  const QString msg = mensagemDe([this] {
    TConversaoCFOPEntradaController::Gravar(conexao(), TColCFOPTpOperacaoTpProduto{{"090", "0001", "1102", ""}});
  });
  // Only the end is compared, as the text before it is the database's own.
  EXPECT_TRUE(msg.endsWith("\rEDatabaseError")) << msg.toStdString();
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM CFOP_TIPOOPER_TIPOPRODUTO"), 0);
}
