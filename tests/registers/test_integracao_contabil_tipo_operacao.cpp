// The accounting rules of an operation type ("Lanc. Contábeis"): the checks
// of the rule grid with their messages, the rows it writes, alters and
// removes, and the rules stored for every branch, shown for the logged branch
// and deleted with the type, inside the type's one transaction.
#include "UApoioTipoOperacao.h"
#include "UFalhaEmCadaComando.h"
#include "registers/historicosctb/UCadHistCtb.h"
#include "registers/tiposoperacao/UCadTipoOP.h"
#include "registers/tiposoperacao/UIntegracaoContabilTipoOP.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UComboLookup.h"
#include "core/controles/UGradeDados.h"
#include "core/controles/UServicosJanelas.h"
#include <QComboBox>
#include <QRadioButton>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

// Seeds one set of branches, accounts and integration codes and drives the accounting tab of
// operation type 011 through its own buttons. Tests fill the fields with preenche, press the grid
// buttons, then read the result as text: grade() for the rules on screen, linhas() for the rows in
// the tables. Rules stay in the grid until BtOk stores them with the type, so the grid tests never
// look at the rule tables. The logged branch is a member that a test may change halfway, and the
// next query of the type follows it.
class TiIntegracaoContabil : public TesteTipoOperacao {
protected:
  void SetUp() override
  {
    TesteTipoOperacao::SetUp();
    // The lambda reads filialLogada at each call, so assigning the member later switches the
    // branch without registering it again.
    TServicosJanelas::setFilialLogada([this] { return filialLogada; });
    // Each account has one role: 12 is debit only, 21 credit only, 30 (nature "I") fits both
    // sides, 10 is synthetic and 40 belongs to branch 02. CLIENTE and 99 exist as integration
    // codes, not as reduced accounts. Changing a row here changes which check a case below
    // reaches.
    for (const char* sql :
         {"UPDATE FILIAIS SET MASCARACTB = '#.#.##.###.' WHERE CODEMPRESA = '01'",
          "INSERT INTO FILIAIS (CODEMPRESA, NOMEEMPRESA, MASCARACTB) VALUES ('02', 'FILIAL DOIS', '#.#.##.###.')",
          "INSERT INTO CONTACT (CONTAREDU, CONTAANAL, CODEMPRESA, DESCRICAO, ANALSINT, NATLANCAMENTOS, GRAU) "
          "VALUES (12, '1.1.01.001.', '01', 'CAIXA GERAL', 'A', 'D', 4)",
          "INSERT INTO CONTACT (CONTAREDU, CONTAANAL, CODEMPRESA, DESCRICAO, ANALSINT, NATLANCAMENTOS, GRAU) "
          "VALUES (21, '2.1.01.001.', '01', 'FORNECEDORES', 'A', 'C', 4)",
          "INSERT INTO CONTACT (CONTAREDU, CONTAANAL, CODEMPRESA, DESCRICAO, ANALSINT, NATLANCAMENTOS, GRAU) "
          "VALUES (30, '3.1.01.001.', '01', 'RECEITA', 'A', 'I', 4)",
          "INSERT INTO CONTACT (CONTAREDU, CONTAANAL, CODEMPRESA, DESCRICAO, ANALSINT, NATLANCAMENTOS, GRAU) "
          "VALUES (10, '1.1.', '01', 'ATIVO CIRCULANTE', 'S', 'D', 2)",
          "INSERT INTO CONTACT (CONTAREDU, CONTAANAL, CODEMPRESA, DESCRICAO, ANALSINT, NATLANCAMENTOS, GRAU) "
          "VALUES (40, '4.1.01.001.', '02', 'DESPESA FILIAL DOIS', 'A', 'I', 4)",
          "INSERT INTO INTCONTACTI (CODCONTA, CODEMPRESA, TIPOCODCONTA, TABELA, CAMPO) "
          "VALUES ('CLIENTE', '01', 'AT', 'CLIENTE', 'CONTACTB')",
          "INSERT INTO INTCONTACTI (CODCONTA, CODEMPRESA, TIPOCODCONTA, CONTAREDU) VALUES ('99', '01', 'AC', 12)",
          "INSERT INTO HISTCTB (CODIGOHIS, DESCRICAO) VALUES ('00001', 'PAGTO FORNECEDOR')",
          "INSERT INTO CFOP (CFOP, DESCRICAO) VALUES ('5102', 'VENDA')",
          "INSERT INTO CDOPERC (CODOPER, NOP, DESCRICAO, TPOPERACAO, GERAREC, GERACTB, ATIVO) "
          "VALUES ('011', '5102/    ', 'TIPO CONTABIL', '2', 'N', 'S', 'S')"})
      executar(QString::fromUtf8(sql));
  }

  TIntegracaoContabilTipoOP& ic() const { return j()->integracaoContabil(); }
  // The window in Alteração of type 011, on the accounting tab.
  void abreEmAlteracao()
  {
    // A failed ASSERT leaves this helper but not the calling test. The last novasMensagens()
    // throws away what the opening produced, so a test can compare its own messages exactly.
    abreTipos();
    consulta("011");
    ASSERT_TRUE(j()->RegistroSelecionado()) << novasMensagens().join('|').toStdString();
    mensagens->responder(true);
    bt("BtAlt")->click();
    j()->PageControl1->setCurrentWidget(j()->TabLanc);
    novasMensagens();
  }
  void preenche(const QString& debito, const QString& credito, const QString& historico = {},
                const QString& formula = {})
  {
    // Text set this way sends no Enter, so the checks run when a grid button is pressed. The
    // branch, the integration type and the history formulas keep what they had.
    j()->ContaDeb->setText(debito);
    j()->ContaCred->setText(credito);
    j()->CodigoHis->setText(historico);
    j()->Formula->setText(formula);
  }
  // The grid's rules, a row per text, the columns joined by "|".
  QStringList grade(int ultimaColuna = 12) const
  {
    // Cells takes column first, then row, and row 0 holds the headings, so rules start at 1. A
    // grid without rules still has one blank row, which grade(4) returns as "||||".
    QStringList r;
    for (int l = 1; l < ic().RowCount(); ++l) {
      QStringList c;
      for (int k = 0; k <= ultimaColuna; ++k) c << ic().Cells(k, l);
      r << c.join('|');
    }
    return r;
  }
  void selecionaNaGrade(int linha)
  {
    // Rows here are counted as in Cells, with the heading as 0, while the model starts at the
    // first rule: selecionaNaGrade(2) picks model row 1.
    j()->GridIntCon->setCurrentIndex(j()->GridIntCon->model()->index(linha - 1, 0));
  }
  QStringList linhas(const QString& sql)
  {
    // NULL is written as "<null>" to keep it apart from an empty text, and trimming drops the
    // blank padding of fixed-width columns.
    TConsulta q(conexao());
    q.setSQL(sql);
    q.Open();
    QStringList r;
    for (; !q.Eof(); q.Next()) {
      QStringList c;
      for (int k = 0; k < q.FieldCount(); ++k) c << (q.Fields(k).IsNull() ? QStringLiteral("<null>") : q.Fields(k).AsString().trimmed());
      r << c.join('|');
    }
    return r;
  }
  // Three rules: a reduced pair with history and formula, an integration
  // code with its integration type, and a credit only.
  void incluiTresRegras()
  {
    preenche("12", "21", "1", "VALOR");
    j()->FormulaHistPd1->setText("NF");
    bt("BtIncLanc")->click();
    preenche("cliente", "30");
    // Gives this rule "01" in column 0 and "2 - A prazo" in column 12.
    j()->CodEmpresa->setText("01");
    j()->TipoIntegracao->setCurrentIndex(2);
    bt("BtIncLanc")->click();
    // The branch and the integration type are not reset here. The third rule is expected with
    // neither, so the tests also rely on an accepted inclusion clearing those fields.
    preenche("", "99");
    bt("BtIncLanc")->click();
  }

  QString filialLogada = QStringLiteral("01");
};

// ------------------------------------------------------------------ the checks of the grid

struct TiCasoRegra {
  const char* debito;
  const char* credito;
  const char* historico;
  // Compared as the whole message, including the "\r" between its two lines.
  const char* mensagem;
  const char* campoVazio;  // the field the refusal empties
};

TEST_F(TiIntegracaoContabil, ChecagensDaGradeComSuasMensagens)
{
  abreEmAlteracao();
  // This accepted rule gives the duplicate case at the end of the table a pair to collide with.
  preenche("12", "21");
  bt("BtIncLanc")->click();
  ASSERT_EQ(novasMensagens(), QStringList());
  const QStringList antes = grade();

  // Where one side is under test the other is valid or not reached, so one message comes out. The
  // last row adds history "1" to the pair 12/21 already in the grid: it is still refused, so the
  // history does not tell two rules apart.
  const TiCasoRegra casos[] = {
    {"1.1", "", "", "Conta de débito inválida!", "ContaDeb"},
    {"10", "21", "", "Conta de débito inválida!\rEsta conta deve ser analítica!", "ContaDeb"},
    {"21", "30", "", "Esta Conta não pode ser utilizada como conta de débito, pois sua natureza é de crédito!",
     "ContaDeb"},
    {"77", "30", "", "Conta de débito não cadastrada nessa empresa!", "ContaDeb"},
    {"40x", "30", "", "Conta de débito inválida!", "ContaDeb"},
    {"30", "XYZ", "", "Conta de crédito inválida!", "ContaCred"},
    {"30", "10", "", "Conta de crédito inválida!\rEsta conta deve ser analítica!", "ContaCred"},
    {"30", "12", "", "Esta conta não pode ser utilizada como conta de crédito, pois sua natureza é de débito!",
     "ContaCred"},
    {"30", "77", "", "Conta de crédito não cadastrada nessa empresa!", "ContaCred"},
    {"30", "21", "9", "Histórico não cadastrado!", "CodigoHis"},
    {"30", "21", "AB", "AB não é um código histórico válido!", "CodigoHis"},
    {"", "", "", "As contas de débito e crédito devem ser informadas!", nullptr},
    {"12", "21", "1", "Esse par débito-crédito já foi cadastrado!", nullptr},
  };
  for (const TiCasoRegra& c : casos) {
    SCOPED_TRACE(std::string(c.debito) + "/" + c.credito + "/" + c.historico);
    // Rewrites all four fields, so nothing left by the previous refusal reaches this case.
    preenche(QString::fromUtf8(c.debito), QString::fromUtf8(c.credito), QString::fromUtf8(c.historico));
    bt("BtIncLanc")->click();
    EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8(c.mensagem)});
    // The last two cases concern the pair rather than one field, so neither emptying nor focus is
    // checked for them.
    if (c.campoVazio) {
      EXPECT_TRUE(ed(c.campoVazio)->text().isEmpty());
      EXPECT_EQ(foco(), ed(c.campoVazio));
    }
    EXPECT_EQ(grade(), antes);
  }

  // Accepted: nature "I" on both sides, an integration code typed in lower
  // case, a number that is only an integration code, one side only.
  preenche("30", "30");
  bt("BtIncLanc")->click();
  preenche("cliente", "");
  bt("BtIncLanc")->click();
  preenche("", "99");
  bt("BtIncLanc")->click();
  EXPECT_EQ(novasMensagens(), QStringList());
  // A side given by an integration code shows "*" in the account column and the code in the next
  // one, so "cliente" becomes "*|CLIENTE". A side left blank shows "*" and nothing. 99 has no
  // reduced account and therefore falls to the code.
  EXPECT_EQ(grade(4), (QStringList{"|12|CAIXA GERAL|21|FORNECEDORES", "|30|RECEITA|30|RECEITA", "|*|CLIENTE|*|",
                                   "|*||*|99"}));
  EXPECT_EQ(foco(), j()->ContaDeb);
}

TEST_F(TiIntegracaoContabil, EnterNosCamposRodaAChecagem)
{
  abreEmAlteracao();
  j()->ContaDeb->setText("21");
  j()->ContaDeb->setFocus();
  // The same check as the grid button makes, here run by Enter in the field, before any rule is
  // included.
  teclaEm(j()->ContaDeb, Qt::Key_Return, "\r");
  EXPECT_EQ(novasMensagens(),
            QStringList{"Esta Conta não pode ser utilizada como conta de débito, pois sua natureza é de crédito!"});
  EXPECT_TRUE(j()->ContaDeb->text().isEmpty());
  EXPECT_EQ(foco(), j()->ContaDeb);

  // Valid: the lookup shows the account and the cursor moves on.
  j()->ContaDeb->setText("12");
  teclaEm(j()->ContaDeb, Qt::Key_Return, "\r");
  EXPECT_EQ(novasMensagens(), QStringList());
  EXPECT_EQ(j()->MostraDebito->currentText(), "CAIXA GERAL");
  EXPECT_NE(foco(), j()->ContaDeb);

  j()->CodigoHis->setText("7");
  j()->CodigoHis->setFocus();
  teclaEm(j()->CodigoHis, Qt::Key_Return, "\r");
  EXPECT_EQ(novasMensagens(), QStringList{"Histórico não cadastrado!"});
  j()->CodigoHis->setText("1");
  teclaEm(j()->CodigoHis, Qt::Key_Return, "\r");
  // The typed number is zero-filled to the five digits of the key: "1" finds '00001'.
  EXPECT_EQ(j()->CodigoHis->text(), "00001");
  EXPECT_EQ(j()->MostraHistorico->currentText(), "PAGTO FORNECEDOR");

  j()->CodEmpresa->setText("7");
  j()->CodEmpresa->setFocus();
  teclaEm(j()->CodEmpresa, Qt::Key_Return, "\r");
  EXPECT_EQ(novasMensagens(), QStringList{"Código de filial ou empresa inválido!"});
  EXPECT_TRUE(j()->CodEmpresa->text().isEmpty());
  j()->CodEmpresa->setText("2");
  teclaEm(j()->CodEmpresa, Qt::Key_Return, "\r");
  EXPECT_EQ(novasMensagens(), QStringList());
  // "2" is filled to "02" before the branch is looked up.
  EXPECT_EQ(j()->CodEmpresa->text(), "02");
  EXPECT_EQ(j()->MostraEmpresa->currentText(), "FILIAL DOIS");
}

TEST_F(TiIntegracaoContabil, ContasPorFilialLimitamABusca)
{
  // Without PARACTB.CONTASPORFILIAL "S" an account of any branch is found.
  abreEmAlteracao();
  preenche("40", "30");
  bt("BtIncLanc")->click();
  EXPECT_EQ(novasMensagens(), QStringList());
  // Account 40 belongs to branch 02 while 01 is logged.
  EXPECT_EQ(grade(4), QStringList{"|40|DESPESA FILIAL DOIS|30|RECEITA"});

  // The setting changes while the window is open and the next inclusion must obey it, so it cannot
  // be a value kept from the opening.
  executar("DELETE FROM PARACTB");
  executar("INSERT INTO PARACTB (CONTASPORFILIAL) VALUES ('S')");
  preenche("40", "");
  bt("BtIncLanc")->click();
  EXPECT_EQ(novasMensagens(), QStringList{"Conta de débito não cadastrada nessa empresa!"});
  // The branch typed in "Empresa" is the one searched.
  j()->CodEmpresa->setText("02");
  preenche("40", "");
  bt("BtIncLanc")->click();
  EXPECT_EQ(novasMensagens(), QStringList());
  // Row 2, because the first rule of the test still sits in row 1.
  EXPECT_EQ(ic().Cells(0, 2), "02");
}

TEST_F(TiIntegracaoContabil, AlteracaoEExclusaoDeLinhas)
{
  abreEmAlteracao();
  incluiTresRegras();
  ASSERT_EQ(novasMensagens(), QStringList());
  // Row by row: history "1" is stored filled, column 7 is the formula, column 8 the first history
  // formula, and column 12 the text of the integration type.
  EXPECT_EQ(grade(), (QStringList{"|12|CAIXA GERAL|21|FORNECEDORES|00001|PAGTO FORNECEDOR|VALOR|NF||||0 - Nenhuma",
                                  "01|*|CLIENTE|30|RECEITA||||||||2 - A prazo",
                                  "|*||*|99||||||||0 - Nenhuma"}));
  EXPECT_EQ(ic().Cells(2, 0), "Conta Débito");
  EXPECT_EQ(ic().Cells(12, 0), "Tipo Integr.");

  // A row picked comes to the fields; its own pair may be kept.
  selecionaNaGrade(2);
  // The field gets the code back, not the "*" of the grid. The lookup beside it has no key because
  // a code is not an account.
  EXPECT_EQ(j()->ContaDeb->text(), "CLIENTE");
  EXPECT_TRUE(j()->MostraDebito->KeyValue().isNull());
  EXPECT_EQ(j()->ContaCred->text(), "30");
  EXPECT_EQ(j()->TipoIntegracao->currentIndex(), 2);
  j()->Formula->setText("TOTAL");
  // The pair is unchanged, so the duplicate check has to skip the row being altered or no rule
  // could be edited in place.
  bt("BtAltLanc")->click();
  EXPECT_EQ(novasMensagens(), QStringList());
  EXPECT_EQ(ic().Cells(7, 2), "TOTAL");
  // Another row's pair is refused.
  preenche("12", "21");
  bt("BtAltLanc")->click();
  EXPECT_EQ(novasMensagens(), QStringList{"Esse par débito-crédito já foi cadastrado!"});
  // Had the refused alteration been written, this cell would hold 12.
  EXPECT_EQ(ic().Cells(1, 2), "*");

  // Removing: the rows below move up; the grid keeps one (empty) row.
  selecionaNaGrade(1);
  bt("BtExcLanc")->click();
  EXPECT_EQ(grade(4), (QStringList{"01|*|CLIENTE|30|RECEITA", "|*||*|99"}));
  EXPECT_TRUE(j()->ContaDeb->text().isEmpty());
  EXPECT_EQ(foco(), j()->ContaDeb);
  // Nothing is selected between the clicks: after a removal another row must be current, or three
  // rules would not be gone after three clicks.
  bt("BtExcLanc")->click();
  bt("BtExcLanc")->click();
  // The heading plus one blank row.
  EXPECT_EQ(ic().RowCount(), 2);
  EXPECT_EQ(grade(4), QStringList{"||||"});
  // The empty row is used by the next rule.
  preenche("30", "");
  bt("BtIncLanc")->click();
  EXPECT_EQ(grade(4), QStringList{"|30|RECEITA|*|"});
}

TEST_F(TiIntegracaoContabil, IncluirHistoricoAbreOCadastroDeHistoricosUmaVez)
{
  abreEmAlteracao();
  // Looks for visible top-level windows each time it is called, since the button hands back no
  // pointer.
  const auto historicos = [] {
    QList<TCadHistCtb*> r;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* h = qobject_cast<TCadHistCtb*>(w); h && h->isVisible()) r << h;
    return r;
  };
  j()->BtIncHistCtb->click();
  j()->BtIncHistCtb->click();
  const QList<TCadHistCtb*> abertos = historicos();
  // ASSERT, because first() below must not be called on an empty list.
  ASSERT_EQ(abertos.size(), 1);
  EXPECT_FALSE(QApplication::overrideCursor());
  // The test has to free this top-level window, or it would stay open for the tests that follow.
  delete abertos.first();
}

// ------------------------------------------------------------------ stored with the type

TEST_F(TiIntegracaoContabil, RegrasGravadasParaCadaFilialMostradasEExcluidasComOTipo)
{
  abreEmAlteracao();
  incluiTresRegras();
  // The column stores the button's index plus one: button 1 is saved as 2, and further down a
  // stored 1 comes back as index 0.
  j()->TpContabPosterior->botao(1)->click();
  EXPECT_EQ(j()->TpContabPosterior->botao(1)->text(), "&Gera registro para contabilização futura");
  bt("BtOk")->click();
  ASSERT_EQ(novasMensagens(), QStringList());

  // Two branches, three rules: two headers and six rows.
  EXPECT_EQ(linhas("SELECT CODEMPRESA, CODOPER, FORM, TPCONTABPOSTERIOR FROM INTCONTABILC ORDER BY 1"),
            (QStringList{"01|011|*DEFAULT*|2", "02|011|*DEFAULT*|2"}));
  // In DEBITO, CREDITO order. The "*" of the grid is not stored: a blank side is an empty text and
  // sorts first. A rule without history has NULL there, while blank formulas are empty texts.
  const QStringList regras = {"|99|0|<null>||||||", "12|21|0|00001|VALOR|NF||||", "CLIENTE|30|2|<null>||||||01"};
  // Branch 02 gets the same rows although 01 is logged, and the "01" typed in the CLIENTE rule
  // stays "01" in both copies.
  for (const char* filial : {"01", "02"})
    EXPECT_EQ(linhas(QStringLiteral("SELECT DEBITO, CREDITO, TIPOINTEGRACAO, CODIGOHIS, FORMULA, FORMULAHISTPD1, "
                                    "FORMULAHISTPD2, FORMULAHISTPD3, FORMULAHISTPD4, CODEMPRESAINTCTB FROM INTCONTABILI "
                                    "WHERE CODEMPRESA = '%1' AND CODOPER = '011' AND FORM = '*DEFAULT*' ORDER BY 1, 2")
                       .arg(QString::fromLatin1(filial))),
              regras)
      << filial;
  // The reduced numbers became integration codes, once each.
  EXPECT_EQ(linhas("SELECT CODCONTA, CODEMPRESA, TIPOCODCONTA, CONTAREDU, TABELA, CAMPO FROM INTCONTACTI "
                   "WHERE TIPOCODCONTA = 'CR' ORDER BY 1"),
            (QStringList{"12|01|CR|12|<null>|<null>", "21|01|CR|21|<null>|<null>", "30|01|CR|30|<null>|<null>"}));

  // Shown again, the rules come from the table in key order.
  consulta("011");
  EXPECT_EQ(j()->TpContabPosterior->ItemIndex(), 1);
  // The 99 rule was typed last but now comes first, because its debit is blank.
  EXPECT_EQ(grade(), (QStringList{"|*||*|99||||||||0 - Nenhuma",
                                  "|12|CAIXA GERAL|21|FORNECEDORES|00001|PAGTO FORNECEDOR|VALOR|NF||||0 - Nenhuma",
                                  "01|*|CLIENTE|30|RECEITA||||||||2 - A prazo"}));

  // Saved again: the rows are replaced, not added.
  mensagens->responder(true);
  bt("BtAlt")->click();
  novasMensagens();
  bt("BtOk")->click();
  ASSERT_EQ(novasMensagens(), QStringList());
  // Two branches by three rules. Rows added instead of replaced would make 12.
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM INTCONTABILI"), 6);
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM INTCONTACTI WHERE TIPOCODCONTA = 'CR'"), 3);

  // Another logged branch shows its own rules.
  executar("DELETE FROM INTCONTABILI WHERE CODEMPRESA = '02' AND DEBITO = '12'");
  executar("UPDATE INTCONTABILC SET TPCONTABPOSTERIOR = 1 WHERE CODEMPRESA = '02'");
  // Takes effect at the query on the next line, through the lambda given in SetUp.
  filialLogada = "02";
  consulta("011");
  EXPECT_EQ(j()->TpContabPosterior->ItemIndex(), 0);
  EXPECT_EQ(grade(4), (QStringList{"|*||*|99", "01|*|CLIENTE|30|RECEITA"}));

  // The type's deletion takes its rules along.
  excluiMostrado();
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM CDOPERC WHERE CODOPER = '011'"), 0);
  // Counted without a branch filter: the deletion is made with 02 logged and must remove the rows
  // of 01 too.
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM INTCONTABILC"), 0);
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM INTCONTABILI"), 0);
}

TEST_F(TiIntegracaoContabil, TipoSemContabilidadeNaoGravaRegras)
{
  abreEmAlteracao();
  preenche("12", "21");
  bt("BtIncLanc")->click();
  j()->GeraCtb->setItemIndex(1);
  // The tab is hidden, yet the rule included above is still in the grid when Ok is pressed. Saving
  // therefore has to look at the type's setting and not just at whether the grid has rules.
  EXPECT_FALSE(j()->PageControl1->isTabVisible(j()->PageControl1->indexOf(j()->TabLanc)));
  bt("BtOk")->click();
  ASSERT_EQ(novasMensagens(), QStringList());
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM INTCONTABILC"), 0);
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM INTCONTABILI"), 0);
  // Leaving the window empties the grid.
  EXPECT_EQ(grade(4), QStringList{"||||"});
}

TEST_F(TiIntegracaoContabil, GravacaoEExclusaoSaoUmaTransacao)
{
  const QStringList tabelas = {"CDOPERC", "INTCONTABILC", "INTCONTABILI", "INTCONTACTI", "MVINTEG", "MOVLOG"};
  abreTipos();
  // The preparation goes in as a function, so the helper itself can bring the window to the point
  // just before Ok. Its last call drops the messages of the preparation.
  verificaOkFalhando(tabelas, [this] {
    abreEmAlteracao();
    incluiTresRegras();
    novasMensagens();
  });
  // Two branches by three rules: one complete save, with nothing left over from a failed one.
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM INTCONTABILI"), 6);

  verificaExclusaoFalhando(tabelas, "011");
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM INTCONTABILI"), 0);
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM INTCONTABILC"), 0);
}

} // namespace
