// The pieces around the batch liquidation window, on a real database: the
// cheques and bank documents tab (its account list, the entry checks as a
// table, include, edit and delete with the remaining value), the supplier-
// credit selection (typed amounts and its OK checks as tables, the list it
// returns, cancel keeping the list passed in) and the settings window (read
// and saved; only the users MESTRE and ADMIN, checked again on saving).
#include "UApoioLiqLote.h"
#include "UCliqueGrade.h"
#include "UCliqueUsuario.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "params/UParametrosBO.h"
#include "parties/creditos/UCreditoFornecedor.h"
#include "payables/liquidation/UFConfLiqLote.h"
#include "payables/liquidation/UFrmSelecaoCreditoFornecedor.h"
#include "core/controles/UComboLookup.h"
#include "core/controles/UNumEdit.h"
#include "core/bd/UInjecaoFalhas.h"
#include <QPushButton>
#include <functional>

// ------------------------------------------------------------------ cheques tab

class LbAbaCheques : public LpBaseLote {
public:
  // Operation "012" with the asked integrations ticked, NF100 and NF200 (250) ticked.
  void preparaLote(bool bancos, bool preData)
  {
    // The integrations are ticked after the operation is filled in and before the search. The
    // documents are marked last, since marking needs the rows that the search brings.
    abreJanela();
    preenche("CodOper", "012");
    if (bancos) teste::clica(chk("ChkBancos"));
    if (preData) teste::clica(chk("ChkPreData"));
    pesquisa("", "", "01");
    marca("NF100");
    marca("NF200");
    clicaAba(aba());
    // Reads away the messages raised while preparing, so that a test's first check sees only what
    // its own steps caused.
    novasMensagens();
  }
  void entrada(int conta, const QString& numero, double valor, const QString& emissao = {}, const QString& entrada = {})
  {
    // A negative index becomes an empty QVariant, which leaves the list with no account. Otherwise
    // the key is the account's position: 0 is the account of bank 0001 and 1 that of bank 0002.
    aba()->cbxConta->setKeyValue(conta < 0 ? QVariant() : QVariant(conta));
    aba()->NumCheque->setText(numero);
    aba()->VlrCheque->setValue(valor);
    aba()->Dt_Emissao->setText(emissao);
    aba()->Dt_Entrada->setText(entrada);
  }
  QStringList linhasGrade()
  {
    // One text per row, made of the columns for kind, number and value, such as
    // "Bancário|000701|100,00". Comparing the whole list checks content, order and row count at
    // once.
    QStringList r;
    QTableWidget* g = aba()->dbgPredatados;
    for (int l = 0; l < g->rowCount(); ++l)
      r << g->item(l, 0)->text() + "|" + g->item(l, 4)->text() + "|" + g->item(l, 5)->text();
    return r;
  }
};

TEST_F(LbAbaCheques, ContasDaFilialESemFilialDescritasEmTresBlocos)
{
  // An account of the branch whose agency is not registered is left out of
  // the list, as the accounts' list leaves it out.
  executar("INSERT INTO CONTAS (CODBANCO, CODAGEN, CONTA, CODEMPRESA) VALUES ('0001', '09999', '555', '01')");
  abreJanela();
  TComboLookup* c = aba()->cbxConta;
  ASSERT_EQ(c->count(), 2);  // the account of branch 02 is not offered
  // Each block is padded with blanks to a fixed width (33, 33 and 22) so that the accounts line
  // up. "BANCO: 0001 - BANCO UM" has 22 characters and gets 11 blanks.
  EXPECT_EQ(c->itemText(0), QString("BANCO: 0001 - BANCO UM").leftJustified(33) +
                              QString("AGÊNCIA: 00001 - CENTRO").leftJustified(33) + QString("CONTA: 12345").leftJustified(22));
  EXPECT_EQ(c->itemText(1), QString("BANCO: 0002 - BANCO DOIS").leftJustified(33) +
                              QString("AGÊNCIA: 00002 - NORTE").leftJustified(33) + QString("CONTA: 777").leftJustified(22));
  // Long names are cut to their block.
  EXPECT_EQ(TFLiqLoteIntBancos::FDescricaoConta("0001", QString(40, 'X'), "1", "A", "9").left(33),
            ("BANCO: 0001 - " + QString(40, 'X')).left(33));
}

// Enter on the account list with no account drops it down on the first
// account; an account chosen with Enter moves on to the number; the minus
// sign turns the cheque's value negative, which leaving it with Enter refuses.
TEST_F(LbAbaCheques, ContaPeloTecladoEValorNegativoRecusado)
{
  preparaLote(true, false);
  TComboLookup* c = aba()->cbxConta;
  // The account is cleared and the list is asserted closed before Enter, so that the list seen
  // open afterwards can only come from that key.
  c->setKeyValue(QVariant());
  c->setFocus();
  processa();
  ASSERT_FALSE(c->ListVisible());
  tecla(Qt::Key_Return);
  processa();
  ASSERT_TRUE(c->ListVisible());
  EXPECT_EQ(c->view()->currentIndex().row(), 0);
  // The list opened on row 0, so one Down reaches row 1 and Enter takes it. The account at index 1
  // is therefore a real choice and not the default row.
  teclaEm(c->view(), Qt::Key_Down);
  teclaEm(c->view(), Qt::Key_Return);
  processa();
  mostra(janela.data());  // a window manager gives the activation back when the list closes
  EXPECT_EQ(c->currentIndex(), 1);
  EXPECT_EQ(foco(), aba()->NumCheque);

  aba()->VlrCheque->setFocus();
  processa();
  aba()->VlrCheque->setValue(10);
  // The caret goes to the end with nothing selected. A minus typed there must still flip the sign
  // of the whole value, 10 to -10, and not be added after the digits.
  aba()->VlrCheque->end(false);
  tecla(Qt::Key_Minus, "-");
  EXPECT_DOUBLE_EQ(aba()->VlrCheque->Value(), -10);
  // A negative value is tolerated while typing. The refusal comes only when Enter leaves the
  // field.
  EXPECT_EQ(novasMensagens(), QStringList{});
  tecla(Qt::Key_Return);
  processa();
  EXPECT_EQ(novasMensagens(), QStringList{"Valor do cheque deve ser maior que zero."});
}

// Runs each refusal against a window of its own and compares the grid and the remaining value
// before and after the button. A refusal must show exactly one message and leave both untouched.
TEST_F(LbAbaCheques, RecusasDaEntradaNaoMudamAsListas)
{
  // A cheque and a bank document of an earlier payment.
  executar("INSERT INTO PREDATA (CODEMPRESA, CODBANCO, CODAGEN, CONTA, NUMCHEQUE, VLRCHEQUE, NUMORD) "
           "VALUES ('01', '0001', '00001', '12345', '000555', 10, '000000000001')");
  // This row and the one above belong to the account at index 0, the one the cases use. The
  // numbers differ, 000555 in PREDATA and 000556 in MOVIBAN, so that each case meets only its own
  // check.
  executar("INSERT INTO MOVIBAN (CODEMPRESA, CODBANCO, CODAGEN, CONTA, DATAMOV, NUMORD, TIPOLANC, NUMDOC, DC, VALORMOV, "
           "ESTORNADO) VALUES ('01', '0001', '00001', '12345', '2024-03-01', '000000000001', '007', '000556', 'D', 10, 'N')");
  // preData chooses the single integration ticked for the case: pre-dated cheques when true, bank
  // when false. prepara fills in the entry just before the button is pressed.
  struct Caso {
    const char* nome;
    bool preData;
    std::function<void()> prepara;
    QString mensagem;
  };
  // The entries are kept as functions because the tab they fill in is opened anew for each case.
  // Calling entrada while the table is being built would write to a window that is not there yet.
  const QList<Caso> casos = {
    {"sem conta", false, [this] { entrada(-1, "000601", 10); }, "É necessário selecionar uma Conta Bancária."},
    {"numero em branco", false, [this] { entrada(0, "  ", 10); }, "Cheque/documento não pode ficar em branco. "},
    {"numero ja em pre-datado", false, [this] { entrada(0, "000555", 10); }, "Cheque pré-datado já cadastrado."},
    {"numero ja no banco", false, [this] { entrada(0, "000556", 10); },
     "Cheque/documento já emitido no movimento bancário."},
    {"valor em branco", false,
     [this] {
       // Clearing after setting zero leaves the field without text. An empty field and a typed
       // zero are refused with different messages, so this case and the next one must stay apart.
       entrada(0, "000601", 0);
       aba()->VlrCheque->clear();
     },
     "Valor do cheque não pode ficar em branco."},
    {"valor zero", false, [this] { entrada(0, "000601", 0); }, "Valor do cheque deve ser maior que zero."},
    {"valor acima do restante", false, [this] { entrada(0, "000601", 250.01); },
     "Valor do cheque deve ser menor ou igual ao valor restante dos documentos selecionados."},
    {"pre-datado sem emissao", true, [this] { entrada(0, "000601", 10, "", "15/04/2024"); }, "Informe a Data de Emissão!"},
    {"pre-datado sem entrada", true, [this] { entrada(0, "000601", 10, "08/03/2024", ""); }, "Informe a Data de Entrada!"},
    {"pre-datado com data invalida", true, [this] { entrada(0, "000601", 10, "31/02/2024", "15/04/2024"); },
     "Data inválida."},
    {"pre-datado ja na grade", true,
     [this] {
       // The first include happens inside the preparation and succeeds, so the grid already holds
       // one cheque and 240 remains when the snapshot is taken. The same entry is then filled in
       // again for the loop to press the button on.
       entrada(0, "000601", 10, "08/03/2024", "15/04/2024");
       teste::clica(aba()->btnIncluir);
       entrada(0, "000601", 10, "08/03/2024", "15/04/2024");
     },
     "Esse pré-datado já consta na grade de cheques/documentos, não é possível inseri-lo novamente."},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // A window left by the previous case would still hold its entry and its listed cheques, so it
    // is destroyed before the next one is opened.
    if (janela) delete janela.data();
    preparaLote(!c.preData, c.preData);
    c.prepara();
    // The snapshot comes after prepara, because one of the cases lists a cheque of its own there.
    const QStringList antes = linhasGrade();
    const double restante = aba()->FValorRestante();
    // Drops whatever the preparation raised, so that the comparison below holds only the message
    // of this press.
    novasMensagens();
    teste::clica(aba()->btnIncluir);
    EXPECT_EQ(novasMensagens(), QStringList{c.mensagem});
    EXPECT_EQ(linhasGrade(), antes);
    EXPECT_DOUBLE_EQ(aba()->FValorRestante(), restante);
  }
  // The one row is the cheque inserted at the start. Even the include that succeeded left the
  // table alone, as listing a cheque in the grid saves nothing.
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM PREDATA"), 1);
}

// Follows the remaining value through a whole session: 250, then 0 after including 100 and 150,
// 100 while the first is edited, 40 once it is saved as 60, 190 after deleting the 150, and 250
// when the 60 is reopened and then deleted.
TEST_F(LbAbaCheques, IncluiEditaEExcluiComOValorRestante)
{
  preparaLote(true, false);
  EXPECT_DOUBLE_EQ(aba()->FValorRestante(), 250.0);
  entrada(0, "000701", 100);
  teste::clica(aba()->btnIncluir);
  EXPECT_EQ(novasMensagens(), QStringList{});
  entrada(1, "000702", 150);
  teste::clica(aba()->btnIncluir);
  EXPECT_EQ(linhasGrade(), (QStringList{"Bancário|000701|100,00", "Bancário|000702|150,00"}));
  EXPECT_DOUBLE_EQ(aba()->FValorRestante(), 0.0);
  // With nothing left to cover, the focus goes to the window's OK button and not back to a new
  // entry.
  EXPECT_EQ(foco(), bt("BtOk"));
  // A bank document is dated at the moment it was listed and is no pre-dated cheque.
  auto cheques = aba()->FPredatados();
  EXPECT_EQ(cheques->GetItem(0)->GetDt_emissao().date(), QDate::currentDate());
  // The -1 sets a bank document apart from a pre-dated cheque, which carries 0 in the same field,
  // as the pre-dated test further down checks.
  EXPECT_EQ(cheques->GetItem(0)->GetNumliqlotepagar(), -1);
  EXPECT_EQ(cheques->GetItem(1)->GetCodempresa(), "ZZ");
  // The two lists run in step, so index 1 is the same cheque in both. Here it is made out to the
  // bank's name and dated 2024-03-08, while the other list holds the day of the run.
  EXPECT_EQ(aba()->FChemitis()->GetItem(1)->GetNominal(), "BANCO DOIS");
  EXPECT_EQ(aba()->FChemitis()->GetItem(1)->GetDt_emissao().date(), QDate(2024, 3, 8));

  // Editing gives the entry's value back to the remaining value; a lower value raises it.
  // Including a cheque keeps the user on the cheques' tab.
  EXPECT_EQ(lote()->LiqLote->currentWidget(), aba());
  EXPECT_TRUE(teste::podeClicar(aba()->btnIncluir));
  // A double click opens the entry for editing without the question that the "E" key asks. The row
  // stays in the grid meanwhile, and its 100 is already back in the remaining value.
  teste::duploClique(aba()->dbgPredatados, 0, 1);
  EXPECT_EQ(aba()->btnIncluir->text(), "&Salvar");
  EXPECT_DOUBLE_EQ(aba()->FValorRestante(), 100.0);
  aba()->VlrCheque->setValue(60);
  teste::clica(aba()->btnIncluir);
  EXPECT_EQ(novasMensagens(), QStringList{});
  EXPECT_EQ(aba()->btnIncluir->text(), "&Incluir");
  // The edited cheque keeps its place as the first row; it is not removed and added again at the
  // end.
  EXPECT_EQ(linhasGrade(), (QStringList{"Bancário|000701|60,00", "Bancário|000702|150,00"}));
  EXPECT_DOUBLE_EQ(aba()->FValorRestante(), 40.0);
  // "E" and Delete on the grid, each confirmed.
  aba()->dbgPredatados->setFocus();
  aba()->dbgPredatados->setCurrentCell(1, 1);
  // The answer must be set before the key is pressed, because the question is asked and answered
  // while the key is being handled.
  mensagens->responder(true);
  tecla(Qt::Key_Delete);
  EXPECT_EQ(novasMensagens(), QStringList{"Deseja deletar este cheque/documento?"});
  EXPECT_EQ(linhasGrade(), QStringList{"Bancário|000701|60,00"});
  EXPECT_DOUBLE_EQ(aba()->FValorRestante(), 190.0);
  aba()->dbgPredatados->setFocus();
  aba()->dbgPredatados->setCurrentCell(0, 1);
  mensagens->responder(true);
  tecla(Qt::Key_E, "e");
  EXPECT_EQ(novasMensagens(), QStringList{"Deseja editar este cheque/documento?"});
  EXPECT_EQ(aba()->NumCheque->text(), "000701");
  EXPECT_DOUBLE_EQ(aba()->FValorRestante(), 250.0);
  // Deletes the very cheque that is open for editing. Its 60 went back to the remaining value when
  // the editing began, so the deletion must not give it back again: the value stays at 250 and
  // does not become 310. The button also has to leave its "Salvar" state.
  aba()->dbgPredatados->setFocus();
  aba()->dbgPredatados->setCurrentCell(0, 1);
  mensagens->responder(true);
  tecla(Qt::Key_Delete);
  EXPECT_EQ(novasMensagens(), QStringList{"Deseja deletar este cheque/documento?"});
  EXPECT_EQ(aba()->btnIncluir->text(), "&Incluir");
  EXPECT_DOUBLE_EQ(aba()->FValorRestante(), 250.0);
  EXPECT_EQ(aba()->FQuantidade(), 0);
}

// The operation cannot drop both integrations while cheques are listed, since they would belong to
// no integration. The refusal puts the old code back, takes the user to the cheques' tab and keeps
// the cheque.
TEST_F(LbAbaCheques, OperacaoSemBancoNaoEntraComChequesListados)
{
  preparaLote(true, false);
  entrada(0, "000901", 100);
  teste::clica(aba()->btnIncluir);
  // The operation is changed from the documents' tab, so that the later check of the current tab
  // proves the refusal itself switched it.
  clicaAba(lote()->TabDoc);
  novasMensagens();
  preenche("CodOper", "011");
  EXPECT_EQ(novasMensagens(),
            QStringList{"O Tipo de Operação selecionado não possui Integração Bancária e nem com Pré-Datados mas existem "
                        "cheques informados para esta liquidação.\rExclua os cheques informados na aba \"Integração "
                        "Bancária/Pré-datados\" antes de mudar o Tipo de Operação"});
  EXPECT_EQ(ed("CodOper")->text(), "012");
  EXPECT_EQ(lote()->LiqLote->currentWidget(), aba());
  EXPECT_EQ(aba()->FQuantidade(), 1);
  // An operation that always integrates with the bank is taken.
  preenche("CodOper", "010");
  EXPECT_EQ(novasMensagens(), QStringList{});
  EXPECT_EQ(ed("CodOper")->text(), "010");
}

TEST_F(LbAbaCheques, PreDatadoEditadoERecusadoDeixaAsListasComoEstavam)
{
  preparaLote(false, true);
  entrada(0, "000801", 100, "08/03/2024", "15/04/2024");
  teste::clica(aba()->btnIncluir);
  entrada(0, "000802", 100, "08/03/2024", "20/04/2024");
  teste::clica(aba()->btnIncluir);
  EXPECT_EQ(novasMensagens(), QStringList{});
  EXPECT_EQ(linhasGrade(), (QStringList{"Pré-datado|000801|100,00", "Pré-datado|000802|100,00"}));
  aba()->dbgPredatados->setFocus();
  aba()->dbgPredatados->setCurrentCell(0, 1);
  mensagens->responder(true);
  tecla(Qt::Key_E, "e");
  EXPECT_EQ(novasMensagens(), QStringList{"Deseja editar este cheque/documento?"});
  // Gives the first cheque the number of the second, on the same account. The save must be refused
  // before anything is written to the listed cheque, or the grid and the list behind it would
  // disagree.
  aba()->NumCheque->setText("000802");
  teste::clica(aba()->btnIncluir);
  EXPECT_EQ(novasMensagens(), QStringList{"Esse pré-datado já consta na grade de cheques/documentos, não é possível "
                                          "inseri-lo novamente."});
  EXPECT_EQ(linhasGrade(), (QStringList{"Pré-datado|000801|100,00", "Pré-datado|000802|100,00"}));
  const auto cheques = aba()->FPredatados();
  // The grid alone could hide a half-made change, so the cheque behind the row is checked too:
  // number, entry date and the 0 of a pre-dated cheque.
  EXPECT_EQ(cheques->GetItem(0)->GetNumcheque(), "000801");
  EXPECT_EQ(cheques->GetItem(0)->GetDt_entrada().date(), QDate(2024, 4, 15));
  EXPECT_EQ(cheques->GetItem(0)->GetNumliqlotepagar(), 0);
  // The copy the receipt prints: value and emission date in words.
  const auto copias = aba()->FCopias();
  // Both cheques have the same value, emission date and account, so these texts hold for either of
  // them.
  EXPECT_EQ(copias.value(1).ValorExtenso, "CEM REAIS");
  EXPECT_EQ(copias.value(1).DataExtenso, "08 de Março de 2024");
  EXPECT_EQ(copias.value(1).DescricaoBanco, "BANCO UM");
}

// ------------------------------------------------------------------ credit selection

class ScSelecaoCreditos : public LpBaseLote {
public:
  // Leaves DEV1 with 80 and DEV3 with 15 to use, 95 in all, with DEV3 in another branch. The tests
  // below rely on these two rows in this order: DEV1 is row 0 and DEV3 is row 1.
  void SetUp() override
  {
    LpBaseLote::SetUp();
    credito("DEV1", 80, 0, "01");
    credito("DEV2", 50.004, 50, "01");  // nothing left once rounded
    credito("DEV3", 20, 5, "02");
    executar("UPDATE PARATLM SET USARCREDITOTODASFILIAISFORNECE = 1");
    // The parameters are held in a shared instance. It is dropped after the table changes so that
    // the next reader builds it again with the new value.
    TParametrosBO::DestroyInstancia();
  }
  // Writes the credit as a 'C' row whose used value is always 0, and what was used as a separate
  // 'M' row. A credit of 20 with 5 used gives rows of 20 and 5, and the window has to work out the
  // 15 left.
  void credito(const QString& doc, double valor, double aproveitado, const QString& filial)
  {
    executar(QString("INSERT INTO CREDITO_FORNECEDOR (ID, CODEMPRESA, TIPODOCUMENTO, DOCUMENTO, CODFORNEC, "
                     "TIPOREGISTRO, TIPODOCUMENTOBAIXA, DOCUMENTOBAIXA, VALOR_MOVIMENTO, VALOR_APROVEITADO, "
                     "CODEMPRESAORIGEM) VALUES (0, '%1', 'DV', '%2', '000007', 'C', '', '', %3, %4, '%1')")
               .arg(filial, doc, QString::number(valor, 'f', 3), QString::number(0, 'f', 3)));
    // What was used of it, as an earlier payment left it.
    if (aproveitado > 0)
      executar(QString("INSERT INTO CREDITO_FORNECEDOR (ID, CODEMPRESA, TIPODOCUMENTO, DOCUMENTO, CODFORNEC, "
                       "TIPOREGISTRO, TIPODOCUMENTOBAIXA, DOCUMENTOBAIXA, VALOR_MOVIMENTO, VALOR_APROVEITADO, "
                       "CODEMPRESAORIGEM) VALUES (0, '%1', 'DV', '%2', '000007', 'M', '99', '999', %3, 0, '%1')")
                 .arg(filial, doc, QString::number(aproveitado, 'f', 3)));
  }
  QStringList documentos(const TFrmSelecaoCreditoFornecedor& j)
  {
    QStringList r;
    for (int l = 0; l < j.grdCreditos->rowCount(); ++l)
      r << j.grdCreditos->item(l, TFrmSelecaoCreditoFornecedor::colDocumento)->text() + "|" +
             j.grdCreditos->item(l, TFrmSelecaoCreditoFornecedor::colDisponivel)->text();
    return r;
  }
};

// With the parameter on, credits of all branches are listed; with it off, only those of the logged
// branch 01, so DEV3 disappears. DEV2 is absent both times because its 0.004 rounds to 0.00.
TEST_F(ScSelecaoCreditos, CreditosComSaldoDeTodasAsFiliaisOuSoDaLogada)
{
  TFrmSelecaoCreditoFornecedor j;
  j.PCarregaCreditos("000007", nullptr);
  EXPECT_EQ(documentos(j), (QStringList{"DEV1|80,00", "DEV3|15,00"}));
  EXPECT_DOUBLE_EQ(j.edtTotal->Value(), 95.0);
  EXPECT_EQ(j.windowTitle(), "Seleção de Créditos");
  executar("UPDATE PARATLM SET USARCREDITOTODASFILIAISFORNECE = 0");
  TParametrosBO::DestroyInstancia();
  // A second window is used because the first one loaded its rows under the old parameter.
  TFrmSelecaoCreditoFornecedor k;
  k.PCarregaCreditos("000007", nullptr);
  EXPECT_EQ(documentos(k), QStringList{"DEV1|80,00"});
}

TEST_F(ScSelecaoCreditos, ValorDigitadoNoUtilizar)
{
  // restante is what is left of the available credits after the value is typed: 95 less 12.50
  // gives 82.50.
  struct Caso {
    QString texto;
    QString celula;
    QString mensagem;
    double restante;
  };
  // The comma separates decimals and the dot thousands, so "1.234,56" is a valid number refused
  // only for exceeding the 80 available, whereas "1,2,3" is no number at all. "80,01" is one cent
  // over. An empty text counts as zero and raises nothing.
  const QList<Caso> casos = {
    {"80", "80,00", "", 15},
    {"80,00", "80,00", "", 15},
    {"12,5", "12,50", "", 82.5},
    {"1.234,56", "0,00", "Valor não pode ser maior que o disponível.", 95},
    {"80,01", "0,00", "Valor não pode ser maior que o disponível.", 95},
    {"", "0,00", "", 95},
    {"1000000000", "0,00", "Valor inválido para o campo.", 95},
    {"1,2,3", "0,00", "Valor inválido para o campo.", 95},
  };
  // One window serves all the cases, so each value replaces the one before. After "12,5" is
  // accepted, the refused "1.234,56" must leave 0,00 in the cell and not the earlier 12,50.
  TFrmSelecaoCreditoFornecedor j;
  j.PCarregaCreditos("000007", nullptr);
  j.setTotalDocumentos(100);
  j.show();
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.texto.toStdString());
    digitaUtilizar(&j, 0, c.texto);
    EXPECT_EQ(novasMensagens(), c.mensagem.isEmpty() ? QStringList{} : QStringList{c.mensagem});
    EXPECT_EQ(j.grdCreditos->item(0, TFrmSelecaoCreditoFornecedor::colUtilizar)->text(), c.celula);
    EXPECT_DOUBLE_EQ(j.edtRestante->Value(), c.restante);
  }
  // Only "Utilizar" is open.
  for (int c = 0; c < TFrmSelecaoCreditoFornecedor::colQuantidade; ++c)
    EXPECT_EQ(bool(j.grdCreditos->item(0, c)->flags() & Qt::ItemIsEditable), c == TFrmSelecaoCreditoFornecedor::colUtilizar);
  teste::clica(j.btnLimparTodos);
  EXPECT_DOUBLE_EQ(j.edtSelecionado->Value(), 0.0);
}

// Keys on the credits grid: Enter walks the columns and, from "Utilizar",
// the rows; Tab, and Down arrow on the last row whatever its column, go on to OK.
TEST_F(ScSelecaoCreditos, TeclasDaGradeLevamAoOk)
{
  using S = TFrmSelecaoCreditoFornecedor;
  // For the cases that go on to OK, the two expected cell fields are filled with zeros and not
  // compared.
  struct Caso {
    const char* nome;
    int linha, coluna, tecla;
    int linhaDepois, colunaDepois;  // the grid's current cell when the focus stays on it
    bool vaiAoOk;
  };
  const Caso casos[] = {
    {"seta abaixo na ultima linha, no documento", 1, S::colDocumento, Qt::Key_Down, 0, 0, true},
    {"seta abaixo na ultima linha, no utilizar", 1, S::colUtilizar, Qt::Key_Down, 0, 0, true},
    {"seta abaixo na primeira linha", 0, S::colDocumento, Qt::Key_Down, 1, S::colDocumento, false},
    {"enter fora do utilizar", 0, S::colFilial, Qt::Key_Return, 0, S::colTipo, false},
    {"enter no utilizar", 0, S::colUtilizar, Qt::Key_Return, 1, S::colUtilizar, false},
    {"enter no utilizar da ultima linha", 1, S::colUtilizar, Qt::Key_Return, 0, 0, true},
    {"tab", 0, S::colTipo, Qt::Key_Tab, 0, 0, true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // Each key gets a new window, so that neither focus nor current cell carries over from the
    // previous case.
    S j;
    j.PCarregaCreditos("000007", nullptr);
    j.setTotalDocumentos(100);
    mostra(&j);
    // The cases name row 1 as the last row, which is true only while exactly two credits are
    // listed.
    ASSERT_EQ(j.grdCreditos->rowCount(), 2);
    ASSERT_TRUE(teste::cliqueNaCelula(j.grdCreditos, c.linha, c.coluna));
    teclaEm(j.grdCreditos, c.tecla);
    if (c.vaiAoOk) {
      EXPECT_EQ(QApplication::focusWidget(), j.btnOK);
    } else {
      EXPECT_EQ(QApplication::focusWidget(), j.grdCreditos);
      EXPECT_EQ(j.grdCreditos->currentRow(), c.linhaDepois);
      EXPECT_EQ(j.grdCreditos->currentColumn(), c.colunaDepois);
    }
    EXPECT_EQ(novasMensagens(), QStringList{});
  }
}

TEST_F(ScSelecaoCreditos, OkRecusaCreditoAcimaDoTotalDosDocumentos)
{
  struct Caso {
    double totalDocumentos;
    QString dev1, dev3;
    QString mensagem;  // empty: accepted
  };
  // The limits are compared with a slack below one cent: 60 passes against 59.999, but 95 is
  // refused against 94.99. A total equal to the documents' is accepted.
  const QList<Caso> casos = {
    {50, "60", "", "O crédito utilizado não pode ser maior que o valor total dos documentos selecionados."},
    {59.999, "60", "", ""},
    {95, "80", "15", ""},
    {94.99, "80", "15", "O crédito utilizado não pode ser maior que o valor total dos documentos selecionados."},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.totalDocumentos);
    TFrmSelecaoCreditoFornecedor j;
    j.PCarregaCreditos("000007", nullptr);
    j.setTotalDocumentos(c.totalDocumentos);
    j.show();
    digitaUtilizar(&j, 0, c.dev1);
    digitaUtilizar(&j, 1, c.dev3);
    j.btnOK->click();
    EXPECT_EQ(novasMensagens(), c.mensagem.isEmpty() ? QStringList{} : QStringList{c.mensagem});
    // A refused OK does not finish the dialog, so result() still has its initial value, which is
    // the same as Rejected.
    EXPECT_EQ(j.result(), c.mensagem.isEmpty() ? int(QDialog::Accepted) : int(QDialog::Rejected));
  }
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM CREDITO_FORNECEDOR WHERE TIPOREGISTRO = 'M'"), 2);  // only the earlier uses
}

TEST_F(ScSelecaoCreditos, ListaDevolvidaReabertaECanceladaSemGravarNada)
{
  double valor = 0;
  // A blank supplier shows nothing.
  bool mostrou = false;
  // The executor stands in for the modal loop, so a test can act on the dialog and return its
  // result without blocking. This one only records whether a dialog was opened at all.
  TExecutorModal::setExecutor([&mostrou](QDialog*) {
    mostrou = true;
    return int(QDialog::Rejected);
  });
  EXPECT_EQ(TFrmSelecaoCreditoFornecedor::SelecionarCreditos("  ", valor, 100, nullptr), nullptr);
  EXPECT_FALSE(mostrou);

  TExecutorModal::setExecutor([](QDialog* d) {
    auto* s = qobject_cast<TFrmSelecaoCreditoFornecedor*>(d);
    s->show();
    // The second row is typed first on purpose. The list returned must follow the grid, DEV1 and
    // then DEV3, and not the order of typing.
    digitaUtilizar(s, 1, "15");
    digitaUtilizar(s, 0, "30");
    teste::clica(s->btnOK);
    return s->result();
  });
  auto lista = TFrmSelecaoCreditoFornecedor::SelecionarCreditos("000007", valor, 100, nullptr);
  ASSERT_NE(lista, nullptr);
  EXPECT_DOUBLE_EQ(valor, 45.0);
  ASSERT_EQ(lista->Count(), 2);
  const TCreditoFornecedor* m = lista->GetItem(0);
  // The uses already have their own numbers when the window closes, although no row has been
  // written for them yet, as the count at the end of the test shows.
  EXPECT_GT(m->Id, 0);
  EXPECT_EQ(QStringList({m->CodEmpresa, m->TipoDocumento, m->Documento, m->CodFornec, m->TipoRegistro,
                         m->Usuario_Inclusao, m->CodEmpresaOrigem}),
            QStringList({"01", "DV", "DEV1", "000007", "M", "ADMIN", "01"}));
  EXPECT_DOUBLE_EQ(m->Valor_Movimento, 30.0);
  // A credit of another branch: the use is the logged branch's, the credit's origin kept.
  EXPECT_EQ(lista->GetItem(1)->CodEmpresa, "01");
  EXPECT_EQ(lista->GetItem(1)->CodEmpresaOrigem, "02");
  EXPECT_NE(lista->GetItem(1)->Id, m->Id);

  // Reopened: the earlier values shown; cancelled: the same list and value come back.
  QStringList vistos;
  TExecutorModal::setExecutor([&vistos](QDialog* d) {
    auto* s = qobject_cast<TFrmSelecaoCreditoFornecedor*>(d);
    s->show();
    // The cells are read before anything is typed, so they show what the window restored from the
    // list it was given.
    for (int l = 0; l < s->grdCreditos->rowCount(); ++l)
      vistos << s->grdCreditos->item(l, TFrmSelecaoCreditoFornecedor::colUtilizar)->text();
    // Changes a value before cancelling. If the change leaked into the result, the total would be
    // 25 and not the 45 expected below.
    digitaUtilizar(s, 0, "10");
    s->btnCancelar->click();
    return s->result();
  });
  // The list is moved into the call, so its address is kept beforehand. Comparing it afterwards
  // proves that the same object came back and not a copy.
  const TColCreditoFornecedor* antes = lista.get();
  lista = TFrmSelecaoCreditoFornecedor::SelecionarCreditos("000007", valor, 100, std::move(lista));
  EXPECT_EQ(vistos, (QStringList{"30,00", "15,00"}));
  EXPECT_EQ(lista.get(), antes);
  EXPECT_DOUBLE_EQ(valor, 45.0);
  EXPECT_EQ(novasMensagens(), QStringList{});  // a previous list: leaving asks nothing
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM CREDITO_FORNECEDOR WHERE TIPOREGISTRO = 'M'"), 2);  // only the earlier uses
}

// With no earlier list, leaving with values typed asks first. "No" keeps the window open, and
// "Yes" returns no list and sets the value to zero, even though the caller passed 12.
TEST_F(ScSelecaoCreditos, SairComCreditosEscolhidosPergunta)
{
  TExecutorModal::setExecutor([this](QDialog* d) {
    auto* s = qobject_cast<TFrmSelecaoCreditoFornecedor*>(d);
    s->show();
    digitaUtilizar(s, 0, "30");
    mensagens->responder(false);
    s->btnCancelar->click();
    EXPECT_TRUE(s->isVisible());
    mensagens->responder(true);
    s->btnCancelar->click();
    return s->result();
  });
  double valor = 12;
  EXPECT_EQ(TFrmSelecaoCreditoFornecedor::SelecionarCreditos("000007", valor, 100, nullptr), nullptr);
  EXPECT_DOUBLE_EQ(valor, 0.0);
  const QString pergunta = "Existem créditos selecionados.\rDeseja sair da tela de seleção?";
  EXPECT_EQ(novasMensagens(), (QStringList{pergunta, pergunta}));
  // The question has "No" as its default button, so a careless Enter does not discard the choice.
  EXPECT_TRUE(mensagens->ultimaPadraoNao());
}

// OK cannot number the uses (the database refuses): the window closes, the
// reason is shown and the batch keeps what it had chosen before.
TEST_F(ScSelecaoCreditos, OkQueNaoNumeraOsUsosMostraOMotivoEMantemAEscolhaAnterior)
{
  TExecutorModal::setExecutor([](QDialog* d) {
    auto* s = qobject_cast<TFrmSelecaoCreditoFornecedor*>(d);
    s->show();
    digitaUtilizar(s, 0, "30");
    // The failure is armed only around OK. Armed earlier it could hit the loading of the credits,
    // and left armed it would spoil the queries of the next round and the final count.
    TInjecaoFalhas::armar(1);
    teste::clica(s->btnOK);
    TInjecaoFalhas::desarmar();
    EXPECT_FALSE(s->isVisible());
    return s->result();
  });
  // Runs once without and once with an earlier choice. The caller must get back exactly what it
  // sent: no list and 0, or the same list and 12.
  for (const bool comAnterior : {false, true}) {
    SCOPED_TRACE(comAnterior);
    auto anterior = comAnterior ? std::make_unique<TColCreditoFornecedor>() : nullptr;
    if (anterior) anterior->Adiciona()->Valor_Movimento = 12;
    const TColCreditoFornecedor* enviada = anterior.get();
    double valor = comAnterior ? 12 : 0;
    auto lista = TFrmSelecaoCreditoFornecedor::SelecionarCreditos("000007", valor, 100, std::move(anterior));
    EXPECT_EQ(lista.get(), enviada);
    EXPECT_DOUBLE_EQ(valor, comAnterior ? 12.0 : 0.0);
    const QStringList vistas = novasMensagens();
    ASSERT_EQ(vistas.size(), 1);
    // Only the beginning and the end of the message are compared, because the text between them is
    // the reason given for the failure.
    EXPECT_TRUE(vistas.at(0).startsWith("Houve um erro ao buscar o valor de crédito utilizado para esse fornecedor.\r"))
      << vistas.at(0).toStdString();
    EXPECT_TRUE(vistas.at(0).endsWith("\rException")) << vistas.at(0).toStdString();
  }
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM CREDITO_FORNECEDOR WHERE TIPOREGISTRO = 'M'"), 2);  // only the earlier uses
}

// ------------------------------------------------------------------ settings

class CfConfiguracaoLote : public LpBaseLote {};

TEST_F(CfConfiguracaoLote, LeEGravaManterObservacaoEAPesquisaSegue)
{
  executar("UPDATE PARAPAG SET MANTEROBSERVACAODOCTO = 'S'");
  {
    // Each block opens a window of its own, since the box takes its state from the saved parameter
    // when the window is created.
    TFConfLiqLote j;
    EXPECT_EQ(j.windowTitle(), "Configura Liq. em Lote do Pagar");
    EXPECT_TRUE(j.TipoObs->isChecked());
    j.TipoObs->setChecked(false);
    j.BtOkConfigura->click();
    EXPECT_EQ(j.result(), int(QDialog::Accepted));
  }
  EXPECT_EQ(valor("SELECT MANTEROBSERVACAODOCTO FROM PARAPAG").toString(), "N");
  {
    TFConfLiqLote j;
    EXPECT_FALSE(j.TipoObs->isChecked());
    j.TipoObs->setChecked(true);
    j.BtSairConfigura->click();  // leaves without saving
  }
  EXPECT_EQ(valor("SELECT MANTEROBSERVACAODOCTO FROM PARAPAG").toString(), "N");
  // Saved from the batch window's button, the next search keeps the payable's history.
  abreJanela();
  // The hook has to be in place before the button is clicked, because the click returns only after
  // the settings window has been dealt with.
  aoAbrirModal = [](QDialog* d) {
    auto* c = qobject_cast<TFConfLiqLote*>(d);
    c->TipoObs->setChecked(true);
    c->BtOkConfigura->click();
    return c->result();
  };
  teste::clica(bt("btnConfiguracoes"));
  aoAbrirModal = nullptr;
  EXPECT_EQ(valor("SELECT MANTEROBSERVACAODOCTO FROM PARAPAG").toString(), "S");
  // The batch window was opened while the parameter was 'N'. Finding the history in the grid shows
  // that the search uses the value just saved, with no need to reopen the window.
  pesquisa("011");
  EXPECT_EQ(grade()->item(linhaDe("NF100"), TFLiqLotePag::colObservacao)->text(), "Compra");
}

TEST_F(CfConfiguracaoLote, SoMestreOuAdminConfiguram)
{
  struct Caso {
    QString usuario;
    bool pode;
  };
  // The name must match exactly, in capitals and with no blanks around it. "admin", " MESTRE" and
  // "MESTRE " are refused, as are longer names that merely contain an allowed one.
  const QList<Caso> casos = {{"ADMIN", true},         {"MESTRE", true},   {"ADMINISTRADOR", false},
                             {"XMESTRE", false},      {" MESTRE", false}, {"MESTRE ", false},
                             {"admin", false},        {"JOAO", false}};
  // The button is shown only to them.
  for (const QString& usuario : {QStringLiteral("JOAO"), QStringLiteral("MESTRE")}) {
    UsuarioAtual = usuario;
    if (janela) delete janela.data();
    abreJanela();
    EXPECT_EQ(bt("btnConfiguracoes")->isVisible(), usuario == "MESTRE");
  }
  // And the button checks the user logged when it is pressed.
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.usuario.toStdString());
    // The window still open is the one opened for MESTRE, so its button is visible and can be
    // pressed under every user of the table. That leaves the check made on the click as the only
    // barrier.
    UsuarioAtual = c.usuario;
    EXPECT_EQ(TFLiqLotePag::FUsuarioConfigura(c.usuario), c.pode);
    int abertas = 0;
    aoAbrirModal = [&abertas](QDialog* d) {
      // Counts only settings windows, so another dialog opening in its place would not pass for
      // one.
      abertas += qobject_cast<TFConfLiqLote*>(d) != nullptr;
      return int(QDialog::Rejected);
    };
    teste::clica(lote()->btnConfiguracoes);
    aoAbrirModal = nullptr;
    EXPECT_EQ(abertas, c.pode ? 1 : 0);
    EXPECT_EQ(novasMensagens(),
              c.pode ? QStringList{} : QStringList{"Só o usuário MESTRE ou ADMIN podem acessar este botão."});
  }
  // A window left open does not save for the next user.
  UsuarioAtual = "ADMIN";
  TFConfLiqLote j;
  j.TipoObs->setChecked(true);
  // The user changes after the window was created by ADMIN and the box ticked. OK must look at the
  // user of that moment; had it saved, the parameter would read 'S' below.
  UsuarioAtual = "JOAO";
  j.BtOkConfigura->click();
  EXPECT_EQ(novasMensagens(), QStringList{"Só o usuário MESTRE ou ADMIN podem acessar este botão."});
  EXPECT_EQ(valor("SELECT MANTEROBSERVACAODOCTO FROM PARAPAG").toString(), "N");
}
