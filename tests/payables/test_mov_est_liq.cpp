// The reversal window on a real database, driven through its widgets: the
// search lists the liquidation movements that can be reversed here, with
// their situation; a double click or Enter, confirmed, reverses the movement
// and empties the window; the refusals of the search and of the reversal
// show their exact messages and write nothing; Esc clears, then closes.
#include "UApoioCadastros.h"
#include "UCliqueUsuario.h"
#include "UApoioPagar.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UCatalogoJanelas.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/sessao/USessao.h"
#include "payables/URegistroJanelasPayables.h"
#include "payables/entry/UGravaDocumentoPagar.h"
#include "payables/liquidation/UEstornoLiquidacao.h"
#include "payables/liquidation/ULiquidacaoIndividual.h"
#include "payables/liquidation/UMovEstLiq.h"
#include <QLabel>
#include <QStatusBar>
#include <QTableWidget>
#include <QTest>

namespace {

// Builds a payment of a supplier 000007 document as the payment window would hand it over. With
// banco it uses operation 010 and form 01 and leaves through the bank account as CH555; without
// it, operation 011 and form 02 take the money from the cash account, so no bank account is named.
TLiquidacaoIndividual elJanelaPagamento(const QString& codDocto, double valor, bool banco)
{
  TLiquidacaoIndividual l;
  l.CodEmpresa = "01";
  l.CodFornec = "000007";
  l.TipoDocto = "DP";
  l.CodDocto = codDocto;
  // The situation the user saw before paying. "1" fits a document with nothing paid yet; a second
  // payment must replace it with "3" and also give the amount already paid, as the test of the
  // contained number does.
  l.SituacaoVista = "1";
  l.DtPagamento = QDate(2024, 3, 8);
  l.ValorPago = valor;
  if (banco) {
    l.CodOper = "010";
    l.CodFormaPgto = "01";
    l.CodBanco = "0001";
    l.CodAgen = "00001";
    l.Conta = "12345";
    l.NumDocPgto = "CH555";
  } else {
    l.CodOper = "011";
    l.CodFormaPgto = "02";
    l.ContaCxa = "0000011";
  }
  return l;
}

} // namespace

// Fixture in which NF100, worth 100, already has 60 paid through the bank, so a test starts with
// exactly one movement to reverse and a document in situation "3". The window helpers read janela,
// which is set by abre, so a test opens the window before using them.
class ElJanela : public PgTesteLiquidacao {
protected:
  void SetUp() override
  {
    TesteCadastro::SetUp();
    // The session date is two days after the payment date of 8 March, so a test can tell which of
    // the two the grid shows.
    TSessao::get()->setDataMovimento(QDate(2024, 3, 10));
    // Parameters, supplier, document types, operations, payment forms, bank account and cash
    // period that the entry and the payment below rely on. The rows go in before either is
    // recorded, and the March period covers the payment date.
    for (const char* sql : {
           "DELETE FROM PARAPAG",
           "INSERT INTO PARAPAG (PEDDTENTRADA, UTDT_VENCINI, INFCENTROCUSTO, USARDTMOV, PREDATADOLANCAMOVIBAN) "
           "VALUES ('N', 'N', 'S', 'N', 'N')",
           "DELETE FROM PARACXA",
           "INSERT INTO PARACXA (CONTAESTCP) VALUES ('0000099')",
           "INSERT INTO FORNECE (CODFORNEC, NOME, CGCCPF) VALUES ('000007', 'ACME COMERCIO', '11222333000181')",
           "INSERT INTO TIPODOC (TIPODOCTO, DESCTIPO) VALUES ('DP', 'DUPLICATA')",
           "UPDATE OR INSERT INTO TIPODOC (TIPODOCTO, DESCTIPO) VALUES ('NF', 'NOTA FISCAL') MATCHING (TIPODOCTO)",
           "INSERT INTO CDOPERC (CODOPER, GERACTB, STNFNAODESTACA) VALUES ('001', 'N', 'N')",
           "INSERT INTO CDOPERC (CODOPER, TPOPERACAO, INTBAN, INTCXA, INTPREDATA, EMITECHEQUE, GERACTB, STNFNAODESTACA) "
           "VALUES ('010', '6', '2', '1', '1', 'S', 'N', 'N')",
           "INSERT INTO CDOPERC (CODOPER, TPOPERACAO, INTBAN, INTCXA, INTPREDATA, EMITECHEQUE, GERACTB, STNFNAODESTACA) "
           "VALUES ('011', '6', '1', '2', '1', 'N', 'N', 'N')",
           "INSERT INTO FORPGTO (CODFORMA, DESCFORMA, ORIGDEST, TIPOLANPAG) VALUES ('01', 'CHEQUE', 'B', '007')",
           "INSERT INTO FORPGTO (CODFORMA, DESCFORMA, ORIGDEST, TIPOLANPAG) VALUES ('02', 'DINHEIRO', 'C', '')",
           "INSERT INTO CONTAS (CODBANCO, CODAGEN, CONTA, CODEMPRESA) VALUES ('0001', '00001', '12345', '01')",
           "INSERT INTO SALDOST (CODEMPRESA, DATASALDO, SALDOINICIAL) VALUES ('01', '2024-01-01', 'S')",
           "INSERT INTO PERICXA (CODEMPRESA, DATAINI, DATAFIM) VALUES ('01', '2024-03-01', '2024-03-31')",
         })
      executar(QString::fromUtf8(sql));
    preparaSessaoPagar();
    TGravaDocumentoPagarBO(conexao()).FIncluir(pgDocumentoManual());
    // The document must exist before it can be paid. The order number returned is the key by which
    // the tests find this payment again, both in the grid and in MOVIPAG.
    m_numOrd = TLiquidacaoIndividualBO(conexao()).FLiquidar(elJanelaPagamento("NF100", 60, true));
  }

  TMovEstLiq* abreJanela() { return abre<TMovEstLiq>([] { return new TMovEstLiq(); }); }
  QTableWidget* grade() { return janela->findChild<QTableWidget*>("DBGrid1"); }
  QString situacao() { return janela->findChild<QLabel*>("DescSituacao")->text(); }
  QString status() { return janela->findChild<QStatusBar*>("BarraStatus")->currentMessage(); }
  QStringList linhas(const QString& sql) { return pgLinhas(conexao(), sql); }
  // Turns each grid row into one string, its cells joined by "|", so a whole row is compared at
  // once. Every cell needs an item, because item() gives null for a cell that was never filled.
  QStringList linhasDaGrade()
  {
    QStringList r;
    for (int l = 0; l < grade()->rowCount(); ++l) {
      QStringList c;
      for (int col = 0; col < grade()->columnCount(); ++col) c << grade()->item(l, col)->text();
      r << c.join('|');
    }
    return r;
  }
  // Fills a field the way a user does: the old text is selected and erased, the new text typed,
  // and Return ends the entry. That last key is what makes the window complete "7" to "000007" and
  // look up the name. The ASSERT leaves only this helper, not the calling test.
  void preenche(const char* nome, const QString& texto)
  {
    QLineEdit* e = ed(nome);
    ASSERT_NE(e, nullptr) << nome;
    e->setFocus();
    e->selectAll();
    tecla(Qt::Key_Backspace);
    digita(texto);
    teclaEm(e, Qt::Key_Return);
  }
  // Supplier 000007 typed and the search run.
  void localiza()
  {
    preenche("CodFornec", "7");
    teste::clica(bt("BtPesquisar"));
  }
  // Type '8' is the movement a reversal writes, so 0 here proves that nothing was reversed.
  int estornos() { return contagem("SELECT COUNT(*) FROM MOVIPAG WHERE TIPOMOV = '8'"); }

  QString m_numOrd;
};

TEST_F(ElJanela, LocalizaEEstornaComDuploClique)
{
  abreJanela();
  EXPECT_EQ("Estorno de Liquidação", janela->windowTitle());
  preenche("CodFornec", "7");
  EXPECT_EQ("000007", ed("CodFornec")->text());
  EXPECT_EQ("ACME COMERCIO", ed("MostraFornec")->text());
  teste::clica(bt("BtPesquisar"));
  EXPECT_EQ(QStringList{}, novasMensagens());
  QStringList cabecalho;
  for (int c = 0; c < grade()->columnCount(); ++c) cabecalho << grade()->horizontalHeaderItem(c)->text();
  EXPECT_EQ((QStringList{"Documento", "Tipo Doc.", "Movimento", "Vencimento", "Tipo Mov.", "Valor", "Juros/Multa",
                         "Desconto", "Forma Pgto.", "Doc. Pgto.", "Banco Pgto.", "Conta Pgto.", "Nº da Ordem",
                         "Fornecedor"}),
            cabecalho);
  // The movement date is the payment date, 08/03/2024, not the session date of the 10th. Type 5 is
  // the partial payment: 60 of 100.
  EXPECT_EQ(QStringList{"NF100|DP|08/03/2024|20/03/2024|5|60,00|0,00|0,00|01|CH555|0001|12345|" + m_numOrd +
                        "|000007"},
            linhasDaGrade());
  // The situation text is padded to 16 characters, hence the space at the end; "Liquidado" carries
  // seven of them.
  EXPECT_EQ("Parc. Liquidado ", situacao());
  EXPECT_EQ("Duplo clique ou <ENTER> para selecionar/estornar uma liquidação", status());

  // The answer is set before the click, because the question opens and is answered while the
  // double click is still being handled.
  mensagens->responder(true);
  processa();
  // visualRect gives viewport coordinates, so the clicks must go to the viewport and not to the
  // grid itself, whose headers would shift the point.
  const QPoint celula = grade()->visualRect(grade()->model()->index(0, 0)).center();
  QTest::mouseClick(grade()->viewport(), Qt::LeftButton, {}, celula);
  EXPECT_EQ(QStringList{}, novasMensagens()) << "a single click reverses nothing";
  QTest::mouseDClick(grade()->viewport(), Qt::LeftButton, {}, celula);
  EXPECT_EQ((QStringList{"Confirma estorno?", "Estorno realizado com sucesso!"}), novasMensagens());
  // With its only payment reversed, the document is back to situation "1" with nothing paid.
  EXPECT_EQ(QStringList{"1|0.00"}, linhas("SELECT SITUACAO, VALORPAGO FROM DOCUPAG"));
  // The reversal is a movement of its own, with a new order number that the window keeps, and it
  // carries the amount of the payment, 60.
  EXPECT_EQ(QStringList{static_cast<TMovEstLiq*>(janela.data())->ultimoNumEstorno() + "|60.00"},
            linhas("SELECT NUMORD, VALORMOV FROM MOVIPAG WHERE TIPOMOV = '8'"));
  // The bank movement is removed, not balanced by an opposite entry.
  EXPECT_EQ(0, contagem("SELECT COUNT(*) FROM MOVIBAN"));
  // Back to the empty filters.
  EXPECT_EQ(0, grade()->rowCount());
  EXPECT_EQ("", ed("CodFornec")->text());
  EXPECT_EQ("", situacao());
  EXPECT_EQ(ed("CodFornec"), foco());
}

TEST_F(ElJanela, EnterNaGradeENaoConfirmadoNadaGrava)
{
  abreJanela();
  localiza();
  mensagens->responder(false);
  teclaEm(grade(), Qt::Key_Return);
  EXPECT_EQ(QStringList{"Confirma estorno?"}, novasMensagens());
  EXPECT_EQ(0, estornos());
  // After a "no" the list stays, so the second Enter acts on the same row without a new search.
  EXPECT_EQ(1, grade()->rowCount());
  // Confirmed the second time.
  mensagens->responder(true);
  teclaEm(grade(), Qt::Key_Return);
  EXPECT_EQ((QStringList{"Confirma estorno?", "Estorno realizado com sucesso!"}), novasMensagens());
  EXPECT_EQ(1, estornos());
}

// The document number is matched exactly first; the list then shows every
// document whose number contains it. Reversed and batch movements are not listed.
TEST_F(ElJanela, NumeroDoDocumentoContidoEMovimentosQueNaoSeEstornamAqui)
{
  // Only three of these should be listed for "12": "13" does not contain it, and "12-LOTE" does
  // but is turned into a batch payment below.
  for (const char* docto : {"12", "112", "120-A", "13", "12-LOTE"}) {
    TGravaDocumentoPagarBO(conexao()).FIncluir(pgDocumentoManual(docto));
    TLiquidacaoIndividualBO(conexao()).FLiquidar(elJanelaPagamento(docto, 100, false));
  }
  // A filled ORDEMLIQPAGAR is what makes the payment count as a batch one. Its movement has type
  // '4', since 100 of 100 was paid at once.
  executar("UPDATE MOVIPAG SET ORDEMLIQPAGAR = 5 WHERE CODDOCTO = '12-LOTE' AND TIPOMOV = '4'");
  // Second payment of NF100, in cash: 60 + 40 = 100 settles it. It states what was seen before
  // paying, situation "3" with 60 paid.
  TLiquidacaoIndividualBO(conexao()).FLiquidar(
    [] {
      TLiquidacaoIndividual l = elJanelaPagamento("NF100", 40, false);
      l.SituacaoVista = "3";
      l.ValorPagoVisto = 60;
      return l;
    }());
  abreJanela();
  preenche("CodDocto", "12");
  teste::clica(bt("BtPesquisar"));
  EXPECT_EQ(QStringList{}, novasMensagens());
  QStringList documentos;
  for (int l = 0; l < grade()->rowCount(); ++l) documentos << grade()->item(l, 0)->text();
  // Sorted as text, so the check does not depend on the order of the grid: "112" comes before
  // "12", and "12" before "120-A".
  documentos.sort();
  EXPECT_EQ((QStringList{"112", "12", "120-A"}), documentos);
  EXPECT_EQ("Liquidado       ", situacao());

  // Of NF100, the two payments; once one is reversed, only the other.
  ed("CodDocto")->clear();
  preenche("TipoDocto", "DP");
  preenche("CodDocto", "NF100");
  teste::clica(bt("BtPesquisar"));
  ASSERT_EQ(2, grade()->rowCount());
  // Reversed through the business class and not through the window, so the filters stay in place
  // and the same search can be repeated.
  TEstornoLiquidacao e;
  e.CodEmpresa = "01";
  e.TipoDocto = "DP";
  e.CodDocto = "NF100";
  e.CodFornec = "000007";
  e.NumOrd = m_numOrd;
  e.TipoMov = "5";
  // The document is fully paid by now, so the situation seen is "2", although the movement being
  // reversed is the partial one of 60, type "5".
  e.SituacaoVista = "2";
  TEstornoLiquidacaoBO(conexao()).FEstornar(e);
  teste::clica(bt("BtPesquisar"));
  ASSERT_EQ(1, grade()->rowCount());
  // Column 12 is "Nº da Ordem". The row left is the payment of 40, so the document is partly paid
  // again.
  EXPECT_NE(m_numOrd, grade()->item(0, 12)->text());
  EXPECT_EQ("Parc. Liquidado ", situacao());
}

// What the search refuses, each with its message and the filters as they end.
TEST_F(ElJanela, RecusasDaPesquisa)
{
  // A supplier that exists but has no documents, so that the search gets past the supplier check
  // and fails for lack of payments.
  executar("INSERT INTO FORNECE (CODFORNEC, NOME) VALUES ('000008', 'SEM PAGAMENTOS')");
  TGravaDocumentoPagarBO(conexao()).FIncluir(pgDocumentoManual("VELHO"));
  TLiquidacaoIndividualBO(conexao()).FLiquidar(elJanelaPagamento("VELHO", 100, false));
  // Only the document row is changed, not its movements, which is how VELHO reaches "Movimentos
  // incompatíveis!".
  executar("UPDATE DOCUPAG SET ORDEM = '2' WHERE CODDOCTO = 'VELHO'");
  struct Caso {
    const char* nome;
    std::function<void()> filtros;
    QString mensagem;
  };
  const QList<Caso> casos = {
    {"sem filtro", [] {}, "Necessário informar um dos filtros: fornecedor, tipo de doc. e ou nº documento!"},
    {"fornecedor inexistente", [this] { preenche("CodFornec", "99"); }, "Fornecedor não cadastrado!"},
    {"tipo inexistente", [this] { preenche("TipoDocto", "XX"); }, "Tipo de documento não cadastrado!"},
    {"fornecedor sem documentos pagos", [this] { preenche("CodFornec", "8"); },
     "Não existem documentos para esta seleção!"},
    {"movimentos incompatíveis", [this] { preenche("CodDocto", "VELHO"); }, "Movimentos incompatíveis!"},
    {"período sem liquidações",
     [this] {
       // The dates are typed as digits alone. April leaves out the payment of 8 March, so a
       // supplier with a reversible payment still gives an empty result.
       preenche("CodFornec", "7");
       preenche("DataIni", "01042024");
       preenche("DataFim", "30042024");
     },
     "Não existem documentos para esta seleção!"},
    {"período invertido",
     [this] {
       // setText puts the dates in without key presses or leaving the field, so the inverted
       // period is still there when the search runs.
       preenche("CodFornec", "7");
       ed("DataIni")->setText("30/04/2024");
       ed("DataFim")->setText("01/04/2024");
     },
     "Data inicial não pode ser maior que data final."},
  };
  abreJanela();
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    c.filtros();
    // A refusal may come as soon as Return ends a field, or only when the search runs. If the
    // expected message is already the last one, the button is not pressed; otherwise earlier
    // messages are dropped and the search must give it. Neighbouring cases expect different
    // messages, so one left from the case before cannot pass for this one.
    if (!mensagens->caixas().isEmpty() && mensagens->caixas().last().texto == c.mensagem) {
      EXPECT_EQ(QStringList{c.mensagem}, novasMensagens());
    } else {
      novasMensagens();
      teste::clica(bt("BtPesquisar"));
      EXPECT_EQ(QStringList{c.mensagem}, novasMensagens());
    }
    EXPECT_EQ(0, grade()->rowCount());
    // The same window serves every case, so a filter left behind would change the next search.
    for (const char* nome : {"CodFornec", "TipoDocto", "CodDocto", "DataIni", "DataFim"}) ed(nome)->clear();
  }
  EXPECT_EQ(0, estornos());
}

// What the reversal refuses, shown as it comes; nothing is written.
TEST_F(ElJanela, RecusasDoEstorno)
{
  // One refusal: what is changed in the database behind the list, the messages expected, and
  // whether the row is still listed afterwards.
  struct Caso {
    const char* nome;
    const char* preparacao;  // SQL run after the list was shown
    QStringList mensagens;
    bool listaFica;
  };
  const QString cruzamento = "INSERT INTO CRUZCONTA (CODCRUZCONTA, PAGREC, ORIGEMDESTINO, CODEMPRESA, TIPODOCTO, "
                             "CODDOCTO, CODAGENTE, NUMORD) VALUES (1, 'P', 'O', '01', 'DP', 'NF100', '000007', '" +
                             m_numOrd + "')";
  const QString jaEstornado = "UPDATE MOVIPAG SET ESTORNADO = 'S' WHERE NUMORD = '" + m_numOrd + "'";
  // The order matters. The first two cases need SQL built with the order number, so the loop picks
  // it by index. The reconciled bank movement is not undone between cases, so it has to come last.
  // The account crossing is refused before the question is asked, the other two after it.
  const QList<Caso> casos = {
    {"cruzamento de contas", nullptr,
     {"Foi feito um cruzamento de contas com o titulo NF100 \r\nPara estorna-lo favor utilizar a opção de estorno do "
      "cruzamento de contas."},
     true},
    {"estornado por outro usuário", nullptr, {"Confirma estorno?", "Documento já foi estornado."}, true},
    {"banco conciliado", "UPDATE MOVIBAN SET CONCILIADO = 'S'",
     {"Confirma estorno?", "Ocorreu um erro durante o estorno:\r\nNão é possível estornar um título com movimentação "
                           "bancária já conciliada.\r\nO estorno não será feito."},
     false},
  };
  abreJanela();
  for (int i = 0; i < casos.size(); ++i) {
    const Caso& c = casos.at(i);
    SCOPED_TRACE(c.nome);
    // Undoes what the earlier cases changed, so that the search finds the payment again.
    executar("DELETE FROM CRUZCONTA");
    executar("UPDATE MOVIPAG SET ESTORNADO = 'N' WHERE NUMORD = '" + m_numOrd + "'");
    // The list is loaded before the change, so the grid shows a row that no longer matches the
    // database, as when another user acts in between.
    localiza();
    ASSERT_EQ(1, grade()->rowCount());
    if (i == 0) executar(cruzamento);
    if (i == 1) executar(jaEstornado);
    if (c.preparacao) executar(QString::fromUtf8(c.preparacao));
    // More than one message means that the question comes first and needs a "yes".
    if (c.mensagens.size() > 1) mensagens->responder(true);
    novasMensagens();
    teclaEm(grade(), Qt::Key_Return);
    EXPECT_EQ(c.mensagens, novasMensagens());
    EXPECT_EQ(c.listaFica ? 1 : 0, grade()->rowCount());
    EXPECT_EQ(0, estornos());
    // The payment of 60 stands as it was, whichever check refused the reversal.
    EXPECT_EQ(QStringList{"3|60.00"}, linhas("SELECT SITUACAO, VALORPAGO FROM DOCUPAG"));
    // Esc empties the window for the next case. When the refusal has already emptied it, the key
    // is skipped, because on an empty window it would close it.
    if (grade()->rowCount() > 0) tecla(Qt::Key_Escape);
  }
  executar("UPDATE MOVIPAG SET ESTORNADO = 'N' WHERE NUMORD = '" + m_numOrd + "'");
}

// A reversal whose bank movement comes before a reconciled one goes through:
// the movements after it, reconciled or not, get back what the payment took
// from their running balances, and their reconciled balances stay.
TEST_F(ElJanela, EstornoAntesDeMovimentoConciliadoDevolveOSaldo)
{
  // A credit of an amount and date to be filled in. The INSERT gives no balances; they are already
  // worked out when the query below reads them.
  const char* const movimento =
    "INSERT INTO MOVIBAN (CODEMPRESA, CODBANCO, CODAGEN, CONTA, DATAMOV, NUMORD, DC, VALORMOV, CONCILIADO, "
    "LANCAVULSO, TIPOLANC, NUMDOC) VALUES ('01', '0001', '00001', '12345', '%1', '%2', 'C', %3, '%4', 'S', '007', 'DEP')";
  // One credit before the payment of 8 March and one after it, the later one reconciled, so the
  // payment sits between them in the running balance.
  executar(QString::fromLatin1(movimento).arg("2024-03-01", "000000000001", "1000", "N"));
  executar(QString::fromLatin1(movimento).arg("2024-03-20", "999999999999", "200", "S"));
  const QString saldos = "SELECT TRIM(NUMORD) || '=' || CAST(VLRSALDO AS NUMERIC(9,2)) || '/' || "
                         "CAST(VLRSALDOCONCILIADO AS NUMERIC(9,2)) FROM MOVIBAN ORDER BY DATAMOV, NUMORD";
  // 1000 - 60 = 940, then 940 + 200 = 1140. The reconciled balance counts only the last credit,
  // 200.
  EXPECT_EQ((QStringList{"000000000001=1000.00/0.00", m_numOrd + "=940.00/0.00", "999999999999=1140.00/200.00"}),
            linhas(saldos));
  abreJanela();
  localiza();
  ASSERT_EQ(1, grade()->rowCount());
  mensagens->responder(true);
  novasMensagens();
  teclaEm(grade(), Qt::Key_Return);
  EXPECT_EQ((QStringList{"Confirma estorno?", "Estorno realizado com sucesso!"}), novasMensagens());
  EXPECT_EQ(1, estornos());
  // The payment's row is gone and the later one gets its 60 back, 1140 + 60 = 1200. The first row,
  // dated before the payment, does not change.
  EXPECT_EQ((QStringList{"000000000001=1000.00/0.00", "999999999999=1200.00/200.00"}), linhas(saldos));
}

// Esc empties what is filled; on an empty window it closes it.
TEST_F(ElJanela, EscLimpaEDepoisFecha)
{
  abreJanela();
  localiza();
  ASSERT_EQ(1, grade()->rowCount());
  tecla(Qt::Key_Escape);
  // Stops here if the window has closed, since the lines below would use a null pointer.
  ASSERT_FALSE(janela.isNull());
  EXPECT_EQ(0, grade()->rowCount());
  EXPECT_EQ("", ed("CodFornec")->text());
  // A filter that was typed but never searched also counts as filled, so this Esc clears and does
  // not close.
  preenche("CodDocto", "NF");
  tecla(Qt::Key_Escape);
  ASSERT_FALSE(janela.isNull());
  EXPECT_EQ("", ed("CodDocto")->text());
  tecla(Qt::Key_Escape);
  processa();
  // Closing may destroy the window or only hide it; either is accepted.
  EXPECT_TRUE(janela.isNull() || !janela->isVisible());
}

// Movimentos > Estorno and the toolbar's "Estornos" open it by its key.
TEST_F(ElJanela, AbertaPelaChaveDoMenu)
{
  // The catalogue knows the key only after this registration.
  PRegistraJanelasPayables();
  ASSERT_TRUE(TCatalogoJanelas::existe("MovEstLiq"));
  QWidget* j = TCatalogoJanelas::criar("MovEstLiq", nullptr);
  ASSERT_NE(nullptr, qobject_cast<TMovEstLiq*>(j));
  EXPECT_EQ("Estorno de Liquidação", j->windowTitle());
  // A second request for the key gives the same window, not another one.
  EXPECT_EQ(j, TCatalogoJanelas::criar("MovEstLiq", nullptr));
  // This window was not opened through abre, so the test deletes it itself.
  delete j;
}

// Opened by its menu key, the window through its states: what can be used,
// the list, the situation and the status bar after each step of the user.
TEST_F(ElJanela, EstadosPeloUsuario)
{
  const QStringList controles = {"CodFornec", "MostraFornec", "TipoDocto", "MostraTipoDoc", "CodDocto", "DataIni",
                                 "DataFim",   "BtPesquisar",  "DBGrid1",   "BtSair",        "btnVideoTrei"};
  // Sums up the window in one string: the usable controls in the order of the list above, the row
  // count, the situation without its padding and the status bar. A control that is not found shows
  // as "?name", so a renamed one fails the comparison instead of going unnoticed.
  const auto estado = [&] {
    QStringList r;
    for (const QString& n : controles) {
      QWidget* w = janela->findChild<QWidget*>(n);
      if (!w) r << "?" + n;
      else if (w->isVisible() && w->isEnabled()) r << n;
    }
    return r.join(' ') + " | linhas " + QString::number(grade()->rowCount()) + " | " + situacao().trimmed() + " | " +
           status();
  };
  // The names follow the order of controles, because the strings are compared whole. MostraFornec
  // is left out: it is expected not to be usable in these states.
  const QString usaveis =
    "CodFornec TipoDocto MostraTipoDoc CodDocto DataIni DataFim BtPesquisar DBGrid1 BtSair btnVideoTrei";
  const QString lista = "Duplo clique ou <ENTER> para selecionar/estornar uma liquidação";
  struct Passo {
    const char* nome;
    std::function<void()> faz;
    QString esperado;
    QStringList mensagens;
  };
  // The steps run on one window, each starting where the one before ended, so they cannot be
  // reordered. After the "no" the row stays but the hint in the status bar is gone; after the
  // "yes" the only payment is reversed, so the same search finds nothing.
  const QList<Passo> passos = {
    {"aberta", [] {}, usaveis + " | linhas 0 |  | ", {}},
    {"fornecedor", [&] { preenche("CodFornec", "7"); }, usaveis + " | linhas 0 |  | ", {}},
    {"localizar", [&] { teste::clica(bt("BtPesquisar")); }, usaveis + " | linhas 1 | Parc. Liquidado | " + lista, {}},
    {"estorno não confirmado",
     [&] {
       mensagens->responder(false);
       teclaEm(grade(), Qt::Key_Return);
     },
     usaveis + " | linhas 1 | Parc. Liquidado | ", {"Confirma estorno?"}},
    {"estorno confirmado",
     [&] {
       mensagens->responder(true);
       teclaEm(grade(), Qt::Key_Return);
     },
     usaveis + " | linhas 0 |  | ", {"Confirma estorno?", "Estorno realizado com sucesso!"}},
    {"nada mais a estornar",
     [&] {
       preenche("CodFornec", "7");
       teste::clica(bt("BtPesquisar"));
     },
     usaveis + " | linhas 0 |  | ", {"Não existem documentos para esta seleção!"}},
  };
  PRegistraJanelasPayables();
  abre<TMovEstLiq>([] { return static_cast<TMovEstLiq*>(TCatalogoJanelas::criar("MovEstLiq", nullptr)); });
  ASSERT_FALSE(janela.isNull());
  for (const Passo& p : passos) {
    SCOPED_TRACE(p.nome);
    p.faz();
    EXPECT_EQ(novasMensagens(), p.mensagens);
    // Compared as std::string, so that a failure prints readable text.
    EXPECT_EQ(estado().toStdString(), p.esperado.toStdString());
  }
  EXPECT_EQ(estornos(), 1);
  EXPECT_EQ(ed("CodFornec"), foco());
  // One Esc is enough to close, which shows that the refused search left the filters empty; with a
  // filter still filled, this key would only clear it.
  tecla(Qt::Key_Escape);
  processa();
  EXPECT_TRUE(janela.isNull() || !janela->isVisible());
}
