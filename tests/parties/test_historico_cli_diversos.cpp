// The "Empréstimo", "Cartão/Convênio", "O.S's", "Depósitos bancários",
// "Dinheiro" and "Fotos" tabs of the customer history driven offscreen.
#include "UHistoricoCliChequesTeste.h"
#include "UGestosUsuario.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UInjecaoFalhas.h"
#include "parties/clientes/historico/UHistoricoCliGrades.h"
#include <QBuffer>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

using HistCliDiversos = HistoricoCliAbas;

// ---- "Empréstimo" ----

TEST_F(HistCliDiversos, EmprestimosPorPeriodoETipo)
{
  // The two loans differ in branch, type and month, so each filter below can keep one and drop the
  // other: 0001 is an 'E' of 10 January at branch 02, 0002 a 'D' of 10 March at branch 01.
  for (const char* sql : {
         "INSERT INTO PRODUTO (CODPROD, DESCRICAO, PRINCIPALFORNEC) VALUES ('000010', 'FURADEIRA', '')",
         "INSERT INTO EMPRESTIMOC (CODEMPRESA, CODEMPRESTIMO, TIPOEMPRESTIMO, DT_EMPRESTIMO, CODCLIENTE, CODDEVOLUCAO) "
         "VALUES ('02', '0001', 'E', '10.01.2024', '00000001', '')",
         "INSERT INTO EMPRESTIMOI (CODEMPRESA, CODEMPRESTIMO, TIPOEMPRESTIMO, ITEM, CODPROD, QUANTIDADE, PRECOUNIT) "
         "VALUES ('02', '0001', 'E', 1, '000010', 2, 35)",
         "INSERT INTO EMPRESTIMOC (CODEMPRESA, CODEMPRESTIMO, TIPOEMPRESTIMO, DT_EMPRESTIMO, CODCLIENTE, CODDEVOLUCAO) "
         "VALUES ('01', '0002', 'D', '10.03.2024', '00000001', '0009')",
         "INSERT INTO EMPRESTIMOI (CODEMPRESA, CODEMPRESTIMO, TIPOEMPRESTIMO, ITEM, CODPROD, QUANTIDADE, PRECOUNIT) "
         "VALUES ('01', '0002', 'D', 1, '000010', 1, 35)"})
    executar(QString::fromLatin1(sql));
  abreHist();
  ativa(hist->PageEmprestimo);
  // Every branch, no period while the edits are empty.
  EXPECT_EQ(coluna(hist->QEmprestimo, "CODEMPRESTIMO"), QStringList({"0001", "0002"}));
  // TOTAL is quantity times unit price, given as text with a decimal comma: 2 x 35 = 70,00 and 1 x
  // 35 = 35,00.
  EXPECT_EQ(coluna(hist->QEmprestimo, "TOTAL"), QStringList({"70,00", "35,00"}));
  // The first two cases vary only the type, the last two only the period. From 01/02 to 31/12 the
  // loan of 10 January falls out; from 01/01 to 31/01 the one of 10 March does.
  const struct {
    const char *inicio, *fim;
    QRadioButton* tipo;
    QStringList esperados;
  } casos[] = {{"", "", hist->TipoEmpDevolucao, {"0002"}},
               {"", "", hist->TipoEmpEmprestimo, {"0001"}},
               {"01/02/2024", "31/12/2024", hist->TipoEmpTodos, {"0002"}},
               {"01/01/2024", "31/01/2024", hist->TipoEmpTodos, {"0001"}}};
  // The cases share one window, so each sets both dates and the type before it searches; otherwise
  // a value left by the case before would still filter the list.
  for (const auto& c : casos) {
    hist->DataIni->setText(QLatin1String(c.inicio));
    hist->DataFim->setText(QLatin1String(c.fim));
    c.tipo->setChecked(true);
    hist->btPesquisa->click();
    EXPECT_EQ(coluna(hist->QEmprestimo, "CODEMPRESTIMO"), c.esperados) << c.inicio;
  }
}

TEST_F(HistCliDiversos, SaidaDasDatasDoPeriodo)
{
  abreHist();
  ativa(hist->PageEmprestimo);
  // Left empty: the far ends of the period.
  teste::saiDe(hist->DataIni);
  // The end date is left after the start date has been filled, so this also shows that the pair
  // 01/01/1901 to 01/01/2999 passes the check of the period: no message box may have appeared.
  teste::saiDe(hist->DataFim);
  EXPECT_EQ(hist->DataIni->text(), "01/01/1901");
  EXPECT_EQ(hist->DataFim->text(), "01/01/2999");
  EXPECT_TRUE(mensagens->caixas().isEmpty());

  // The first two cases hold the same inverted period; saiInicio decides which field is left, and
  // so which of the two warnings is due. The third has a day that is not in the calendar, 31
  // February, and must be refused as a date before any comparison with the other field.
  const struct {
    const char *inicio, *fim;
    bool saiInicio;
    const char* aviso;
  } casos[] = {{"10/05/2024", "01/05/2024", true, "A Data Inicial não pode ser maior que a final !"},
               {"10/05/2024", "01/05/2024", false, "Data Final não pode ser menor que a inicial !"},
               {"31/02/2024", "01/05/2024", true, "Data Inválida !"}};
  for (const auto& c : casos) {
    QLineEdit* saindo = c.saiInicio ? hist->DataIni : hist->DataFim;
    QLineEdit* outro = c.saiInicio ? hist->DataFim : hist->DataIni;
    // The user is on the field that is left.
    saindo->setFocus();
    // Both texts are set after the focus has moved, so they replace whatever the previous case or
    // the change of focus left in the fields.
    hist->DataIni->setText(QLatin1String(c.inicio));
    hist->DataFim->setText(QLatin1String(c.fim));
    teste::saiDe(saindo);
    EXPECT_EQ(ultimaMensagem(), QString::fromUtf8(c.aviso));
    // Only the field being left loses its date and goes back to the bare separators; the other
    // keeps what was put in it, so the user has one date to type again.
    EXPECT_EQ(saindo->text(), "//") << c.aviso;
    EXPECT_EQ(outro->text(), QLatin1String(c.saiInicio ? c.fim : c.inicio));
  }
}

// ---- "Cartão/Convênio" ----

TEST_F(HistCliDiversos, VendasPorConvenioDaFilialLogada)
{
  // The two sales share customer, agreement, type and day and differ in branch, number and amount,
  // so the branch alone decides which is listed. Each has its receivable, whose NUMDOCORIG is the
  // order's type followed by its number: '56' and '000100' give '56000100'.
  for (const char* sql : {
         "INSERT INTO CARTCON (CODIGO, NOME) VALUES ('0001', 'CONVENIO SAUDE')",
         "INSERT INTO PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, DATAPEDIDO, FATURADO) "
         "VALUES ('01', '56', '000100', '00000001', '01.03.2024', 'S')",
         "INSERT INTO CONVENCEFAT (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CONVENIO, VALOR) VALUES ('01', '56', '000100', '0001', 1234.5)",
         "INSERT INTO DOCUREC (CODEMPRESA, CODCLIENTE, TIPODOCTO, CODDOCTO, NUMDOCORIG) "
         "VALUES ('01', '00000001', 'CV', '000100', '56000100')",
         "INSERT INTO PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, DATAPEDIDO, FATURADO) "
         "VALUES ('02', '56', '000200', '00000001', '01.03.2024', 'S')",
         "INSERT INTO CONVENCEFAT (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CONVENIO, VALOR) VALUES ('02', '56', '000200', '0001', 10)",
         "INSERT INTO DOCUREC (CODEMPRESA, CODCLIENTE, TIPODOCTO, CODDOCTO, NUMDOCORIG) "
         "VALUES ('02', '00000001', 'CV', '000200', '56000200')"})
    executar(QString::fromLatin1(sql));
  abreHist();
  ativa(hist->PageCartConv);
  EXPECT_EQ(coluna(hist->QCartConv, "CODPEDIDO"), QStringList({"000100"}));
  EXPECT_EQ(coluna(hist->QCartConv, "VALOR"), QStringList({"1.234,50"}));
  // The setting changes while the window is open and only the list is rebuilt, so
  // PMontaCartaoConvenio has to take the new value into account by itself. With 'S' the sale of
  // branch 02 joins that of branch 01.
  executar("UPDATE PARACAD SET ABRIRCOMBOFILIAIS = 'S'");
  hist->PMontaCartaoConvenio();
  EXPECT_EQ(hist->QCartConv->RecordCount(), 2);
}

// ---- "O.S's" ----

class HistCliOS : public HistoricoCliAbas {
protected:
  // Runs before each test of this fixture, which then opens the window on the stored rows. Orders
  // 3, 4 and 5 belong to the same customer as 1 and 2, and each is left out for one reason only
  // (status 11, status 7, branch 02), so a wrong list points to a single filter.
  void SetUp() override
  {
    HistoricoCliAbas::SetUp();
    for (const char* sql : {
           "INSERT INTO PRODUTO (CODPROD, DESCRICAO, REFERENCIA, PRINCIPALFORNEC) VALUES ('000010', 'MAO DE OBRA', 'REF-MO', '')",
           "INSERT INTO PRODUTO (CODPROD, DESCRICAO, REFERENCIA, PRINCIPALFORNEC) VALUES ('000020', 'FILTRO', 'REF-FILTRO', '')",
           "INSERT INTO PRODUTO (CODPROD, DESCRICAO, REFERENCIA, PRINCIPALFORNEC) VALUES ('000030', 'CORREIA', 'REF-CORREIA', '')",
           // Order 1 billed by time, order 2 by quantity, 3 cancelled, 4 an expired quotation, 5 another branch.
           "INSERT INTO OS_OSCABECALHO (IDOS_OSCABECALHO, CODEMPRESA, CODCLIENTE, DATAABERTURAOS, STATUSOS, "
           "VALORSERVICOPROPRIO, VALORSERVICOTERCEIRO, VALORPECAS, VALORDESLOCAMENTO, VALORDESCONTO, FATURARSERVICOSPOR) "
           "VALUES (1, '01', '00000001', '01.03.2024', 4, 60, 10, 50, 5, 15, 1)",
           "INSERT INTO OS_OSCABECALHO (IDOS_OSCABECALHO, CODEMPRESA, CODCLIENTE, DATAABERTURAOS, STATUSOS, "
           "FATURARSERVICOSPOR) VALUES (2, '01', '00000001', '02.03.2024', 9, 0)",
           "INSERT INTO OS_OSCABECALHO (IDOS_OSCABECALHO, CODEMPRESA, CODCLIENTE, DATAABERTURAOS, STATUSOS) "
           "VALUES (3, '01', '00000001', '03.03.2024', 11)",
           "INSERT INTO OS_OSCABECALHO (IDOS_OSCABECALHO, CODEMPRESA, CODCLIENTE, DATAABERTURAOS, STATUSOS) "
           "VALUES (4, '01', '00000001', '04.03.2024', 7)",
           "INSERT INTO OS_OSCABECALHO (IDOS_OSCABECALHO, CODEMPRESA, CODCLIENTE, DATAABERTURAOS, STATUSOS) "
           "VALUES (5, '02', '00000001', '05.03.2024', 0)",
           "INSERT INTO OS_OSENCERRAMENTO (IDOS_OSCABECALHO, CODPEDIDO, CODORC) VALUES (1, '', '000777')",
           "INSERT INTO OS_OSENCERRAMENTO (IDOS_OSCABECALHO, CODPEDIDO, CODORC) VALUES (2, '000888', '000777')",
           // Price 60 for 30 minutes, twice: 60; by quantity: 2 x 60 = 120.
           "INSERT INTO OS_OSSERVICO (IDOS_OSSERVICO, IDOS_OSCABECALHO, CODPROD, QUANTIDADE, TEMPOPADRAO, PRECOALTERADO, "
           "VALORDESCONTO) VALUES (1, 1, '000010', 2, 30, 60, 5)",
           "INSERT INTO OS_OSSERVICO (IDOS_OSSERVICO, IDOS_OSCABECALHO, CODPROD, DESCRICAO, QUANTIDADE, TEMPOPADRAO, "
           "PRECOALTERADO, VALORDESCONTO) VALUES (2, 2, '000010', 'REVISAO', 2, 30, 60, 0)",
           // Parts of order 1: one returned in full, one partly, one of a cancelled requisition.
           "INSERT INTO OS_REQUISICAO (IDOS_REQUISICAO, IDOS_OSCABECALHO, CODEMPRESA, TIPOREQUISICAO, STATUSREQUISICAO) "
           "VALUES (1, 1, '01', 0, 1)",
           "INSERT INTO OS_REQUISICAO (IDOS_REQUISICAO, IDOS_OSCABECALHO, CODEMPRESA, TIPOREQUISICAO, STATUSREQUISICAO) "
           "VALUES (2, 1, '01', 0, 3)",
           "INSERT INTO OS_REQUISICAOPECA (IDOS_REQUISICAOPECA, IDOS_REQUISICAO, CODPROD, QTDEREQUISITADA, QTDEDEVOLVIDA, "
           "PRECOALTERADO, VALORDESCONTO) VALUES (1, 1, '000020', 5, 5, 10, 0)",
           "INSERT INTO OS_REQUISICAOPECA (IDOS_REQUISICAOPECA, IDOS_REQUISICAO, CODPROD, QTDEREQUISITADA, QTDEDEVOLVIDA, "
           "PRECOALTERADO, VALORDESCONTO) VALUES (2, 1, '000030', 5, 2, 10, 1)",
           "INSERT INTO OS_REQUISICAOPECA (IDOS_REQUISICAOPECA, IDOS_REQUISICAO, CODPROD, QTDEREQUISITADA, QTDEDEVOLVIDA, "
           "PRECOALTERADO, VALORDESCONTO) VALUES (3, 2, '000020', 1, 0, 10, 0)"})
      executar(QString::fromLatin1(sql));
  }
};

TEST_F(HistCliOS, OrdensDaFilialComOsFiltrosDeStatus)
{
  abreHist();
  ativa(hist->PageOS);
  EXPECT_EQ(coluna(hist->QOrdemServico, "IDOS_OSCABECALHO"), QStringList({"1", "2"}));
  // The status is stored as a number and listed as text: 4 for order 1 and 9 for order 2.
  EXPECT_EQ(coluna(hist->QOrdemServico, "STATUSOS"),
            QStringList({QString::fromUtf8("Em execução"), QStringLiteral("O.S. Faturada")}));
  // The services' total adds own and third-party work: 60 + 10 = 70. Order 2 was stored without
  // amounts and must show 0,00, not a blank.
  EXPECT_EQ(coluna(hist->QOrdemServico, "TOTALSERVICOS"), QStringList({"70,00", "0,00"}));
  // The order's value is services, parts and travel less the discount: 70 + 50 + 5 - 15 = 110.
  EXPECT_EQ(coluna(hist->QOrdemServico, "VALOROS"), QStringList({"110,00", "0,00"}));
  // The column shows the sales order when the closing has one, else the quotation: order 1 has an
  // empty CODPEDIDO and gives 000777, order 2 has both and gives 000888.
  EXPECT_EQ(coluna(hist->QOrdemServico, "CODPEDIDO"), QStringList({"000777", "000888"}));
  // Each box adds its own kind of order and leaves the other out. Order 5 is missing from all
  // three lists, since no status filter may bring in another branch.
  const struct {
    bool cancelados, vencidos;
    QStringList ordens;
  } casos[] = {{true, false, {"1", "2", "3"}}, {false, true, {"1", "2", "4"}}, {true, true, {"1", "2", "3", "4"}}};
  // setChecked() does not emit clicked(), so the list is rebuilt by a direct call once both boxes
  // are in place.
  for (const auto& c : casos) {
    hist->cbOsCanc->setChecked(c.cancelados);
    hist->cbOrcVenc->setChecked(c.vencidos);
    hist->PMontaOrdensServico();
    EXPECT_EQ(coluna(hist->QOrdemServico, "IDOS_OSCABECALHO"), c.ordens);
  }
  // Relies on the last case of the loop, which leaves both boxes checked: rows 0 and 1 were
  // checked above, and mid(2) takes the cancelled order and the expired quotation.
  EXPECT_EQ(coluna(hist->QOrdemServico, "STATUSOS").mid(2),
            QStringList({QStringLiteral("O.S. Cancelada"), QString::fromUtf8("Orçamento com validade vencida")}));
}

TEST_F(HistCliOS, ServicosPorTempoEPecasDevolvidasPorInteiro)
{
  abreHist();
  ativa(hist->PageOS);
  // Order 1 (time-billed): 60 / 60 x 30 x 2 = 60, less the discount.
  EXPECT_EQ(coluna(hist->QServicosOS, "PRECOTOTAL"), QStringList({"60,00"}));
  // The discount of 5 comes off the whole line, not off each unit: 60 - 5 = 55.
  EXPECT_EQ(coluna(hist->QServicosOS, "TOTALLIQUIDO"), QStringList({"55,00"}));
  // This service has no description of its own, so the product's is shown; the service of order 2
  // has one, and there it takes precedence.
  EXPECT_EQ(coluna(hist->QServicosOS, "DESCRICAO"), QStringList({"MAO DE OBRA"}));
  // The part returned in full and the cancelled requisition's part are not listed.
  EXPECT_EQ(coluna(hist->QPecasOS, "CODIGO"), QStringList({"000030"}));
  // Despite its name the column gives what is left after the returns: 5 - 2 = 3.
  EXPECT_EQ(coluna(hist->QPecasOS, "QTDEREQUISITADA"), QStringList({"3,00"}));
  // The total follows the remaining quantity: 3 x 10 less the discount of 1 = 29. Counting the 5
  // requested would give 49.
  EXPECT_EQ(coluna(hist->QPecasOS, "TOTALLIQUIDO"), QStringList({"29,00"}));
  // With cancelled orders shown, the cancelled requisitions' parts too; the code by reference.
  executar("INSERT INTO OS_PROPRIEDADE (CODEMPRESA, IMPRIMIRPECASOSCOM) VALUES ('01', 1)");
  // click() both checks the box and emits clicked(), so here the window itself has to refresh the
  // parts, with no call from the test.
  hist->cbOsCanc->click();
  // Product 000020 is in two requisitions of order 1, yet REF-FILTRO comes once: the part of the
  // cancelled requisition has entered, while the one returned in full (5 - 5 = 0) stays out.
  EXPECT_EQ(coluna(hist->QPecasOS, "CODIGO"), QStringList({"REF-FILTRO", "REF-CORREIA"}));

  // Order 2 (by quantity): 2 x 60, the service's own description.
  hist->GridOs->setRegistroAtual(1);
  // Rows count from zero, so row 1 is order 2, also with the cancelled order 3 now listed after
  // it. The details are read only after processa().
  processa();
  EXPECT_EQ(coluna(hist->QServicosOS, "PRECOTOTAL"), QStringList({"120,00"}));
  EXPECT_EQ(coluna(hist->QServicosOS, "DESCRICAO"), QStringList({"REVISAO"}));
  // Order 2 has no requisition: the parts of order 1 must be gone, not left from the previous row.
  EXPECT_TRUE(hist->QPecasOS->IsEmpty());
}

// ---- "Depósitos bancários" and "Dinheiro" ----

TEST_F(HistCliDiversos, DepositosOrdenadosPeloValorComoNumeroSemRepetirLinhas)
{
  // Amounts and dates are chosen so that sorting as text would fail. As text "1.000,00" and
  // "12.500,50" come before "900,00", and "02/01/2025" comes before both dates of 2024.
  for (const char* sql : {
         "INSERT INTO ENCELIQ (CODEMPRESA, SEQUENCIA, TIPODOCTO, DOCUMENTO, CODPESSOA, NUMORD, DATALIQ, VLRDEPOSITO) "
         "VALUES ('01', 1, 'DP', '1001', '00000001', '000000000001', '10.03.2024', 1000)",
         "INSERT INTO ENCELIQ (CODEMPRESA, SEQUENCIA, TIPODOCTO, DOCUMENTO, CODPESSOA, NUMORD, DATALIQ, VLRDEPOSITO) "
         "VALUES ('02', 2, 'DP', '1002', '00000001', '000000000002', '02.01.2025', 900)",
         "INSERT INTO ENCELIQ (CODEMPRESA, SEQUENCIA, TIPODOCTO, DOCUMENTO, CODPESSOA, NUMORD, DATALIQ, VLRDEPOSITO) "
         "VALUES ('01', 3, 'DP', '1003', '00000001', '000000000003', '20.12.2024', 12500.5)",
         // No deposit, another customer: not listed.
         "INSERT INTO ENCELIQ (CODEMPRESA, SEQUENCIA, TIPODOCTO, DOCUMENTO, CODPESSOA, NUMORD, DATALIQ, VLRDEPOSITO) "
         "VALUES ('01', 4, 'DP', '1004', '00000001', '000000000004', '20.12.2024', 0)",
         "INSERT INTO ENCELIQ (CODEMPRESA, SEQUENCIA, TIPODOCTO, DOCUMENTO, CODPESSOA, NUMORD, DATALIQ, VLRDEPOSITO) "
         "VALUES ('01', 5, 'DP', '1005', '00000002', '000000000005', '20.12.2024', 50)",
         // The first deposit moved the same account at two branches: one row all the same.
         "INSERT INTO MOVIBAN (CODEMPRESA, CODEMPRESAORIGEM, CODBANCO, CODAGEN, CONTA, DATAMOV, NUMORD, DC, VALORMOV, "
         "CONCILIADO, LANCAVULSO, TIPOLANC, NUMDOC) VALUES ('01', '01', '001', '0001', '777', '2024-03-10', "
         "'000000000001', 'C', 1000, 'N', 'N', '001', '1001')",
         "INSERT INTO MOVIBAN (CODEMPRESA, CODEMPRESAORIGEM, CODBANCO, CODAGEN, CONTA, DATAMOV, NUMORD, DC, VALORMOV, "
         "CONCILIADO, LANCAVULSO, TIPOLANC, NUMDOC) VALUES ('02', '01', '001', '0001', '777', '2024-03-10', "
         "'000000000001', 'C', 1000, 'N', 'N', '001', '1001')"})
    executar(QString::fromLatin1(sql));
  abreHist();
  ativa(hist->pgDepositos);
  TGradeDados* g = hist->dbgDepositos;
  // The opening order follows neither amount nor date: by amount 1002 would be first, by date 1003
  // would come before 1002. The sorts below therefore have to move rows.
  EXPECT_EQ(coluna(hist->cdsDepositos, "NUMDOC"), QStringList({"1001", "1002", "1003"}));
  // Only the first deposit has bank movements with its NUMORD; the others must stay in the list
  // with an empty account.
  EXPECT_EQ(coluna(hist->cdsDepositos, "CONTA"), QStringList({"777", "", ""}));
  // Amounts in the order of their value, not of their text.
  clicaTitulo(g, "DEPOSITO");
  EXPECT_EQ(coluna(hist->cdsDepositos, "DEPOSITO"), QStringList({"900,00", "1.000,00", "12.500,50"}));
  // The header marks in bold the column that sorts the list. The static_cast is not checked at run
  // time, so the grid must really carry a TTituloOrdenaHistCli as its horizontal header.
  EXPECT_EQ(static_cast<TTituloOrdenaHistCli*>(g->horizontalHeader())->secaoNegrito(), colunaDoCampo(g, "DEPOSITO"));
  clicaTitulo(g, "DEPOSITO");
  // A second click on the same title reverses the order: 12.500,50, 1.000,00, 900,00.
  EXPECT_EQ(coluna(hist->cdsDepositos, "NUMDOC"), QStringList({"1003", "1001", "1002"}));
  // Dates in the order of the calendar, not of their text.
  clicaTitulo(g, "DATA");
  // A click on another title starts again in ascending order, although the column before it was
  // left descending.
  EXPECT_EQ(coluna(hist->cdsDepositos, "DATA"), QStringList({"10/03/2024", "20/12/2024", "02/01/2025"}));
}

TEST_F(HistCliDiversos, DinheiroDasTresOrigensEOErroDeLeitura)
{
  // The coupon and the credit share branch 02, customer and number 000123, so the three sources
  // must give two rows, not three: the order, and the coupon with its credit of 7,50 beside it.
  // The order has no credit and shows 0,00.
  for (const char* sql : {
         "INSERT INTO PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, DATAPEDIDO, TOTALPEDIDO) "
         "VALUES ('01', '57', '000100', '00000001', '01.03.2024', 150)",
         "INSERT INTO ENCEFAT (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, DT_MOVIMENTO, VLRDINHEIRO, VLRTROCO) "
         "VALUES ('01', '57', '000100', '01.03.2024', 200, 50)",
         "INSERT INTO ENCERRA (CODEMPRESA, PDV, CUPOM, CODCLIENTE, DT_MOVIMENTO, TOTALVENDA, VLRDINHEIRO, VLRTROCO) "
         "VALUES ('02', '0001', '000123', '00000001', '02.03.2024', 80, 80, 0)",
         "INSERT INTO CREDITOS (CODEMPRESA, TIPODOCUMENTO, DOCUMENTO, CODCLIENTE, TIPOREGISTRO, TIPODOCUMENTOBAIXA, "
         "DOCUMENTOBAIXA, VALORMOVIMENTO) VALUES ('02', '56', '000123', '00000001', 'C', '', '', 7.5)"})
    executar(QString::fromLatin1(sql));
  abreHist();
  ativa(hist->pgMovDinheiro);
  EXPECT_EQ(coluna(hist->cdsDinheiro, "NUMDOC"), QStringList({"000100", "000123"}));
  EXPECT_EQ(coluna(hist->cdsDinheiro, "VLRTROCO"), QStringList({"50,00", "0,00"}));
  EXPECT_EQ(coluna(hist->cdsDinheiro, "CREDITO"), QStringList({"0,00", "7,50"}));
  // The coupon's insert names no document type; its row comes out as 56, the type its credit
  // carries.
  EXPECT_EQ(coluna(hist->cdsDinheiro, "TIPODOC"), QStringList({"57", "56"}));
  EXPECT_EQ(coluna(hist->cdsDinheiro, "DATA"), QStringList({"01/03/2024", "02/03/2024"}));

  // A failing read empties the list and shows its cause.
  const struct {
    // The pointer to member lets one loop drive both reads, each paired with the data set it fills
    // and the start of its own message.
    void (TFHistoricoCli::*monta)();
    TDadosMemoria* dados;
    const char* erro;
  } falhas[] = {{&TFHistoricoCli::PMontaDinheiro, hist->cdsDinheiro, "Erro ao buscar movimentações de dinheiro. Motivo: "},
                {&TFHistoricoCli::PMontaDepositos, hist->cdsDepositos, "Erro ao buscar movimentações de depósitos. Motivo: "}};
  for (const auto& f : falhas) {
    // The fault is armed just before the read and disarmed right after it, so no other database
    // access meets it. The same number goes to mensagem() below, which gives the text expected as
    // the cause.
    TInjecaoFalhas::armar(2, TConexoesPrograma::get()->CnOrvalis());
    (hist.get()->*f.monta)();
    TInjecaoFalhas::desarmar();
    EXPECT_TRUE(ultimaMensagem().startsWith(QString::fromUtf8(f.erro))) << ultimaMensagem().toStdString();
    EXPECT_TRUE(ultimaMensagem().contains(TInjecaoFalhas::mensagem(2))) << ultimaMensagem().toStdString();
    // cdsDinheiro held two rows before the fault, so a failing read must clear the old rows and
    // not leave them on show as if they were current.
    EXPECT_TRUE(f.dados->IsEmpty());
  }
}

// ---- "Fotos" ----

TEST_F(HistCliDiversos, FotosPassamDaUltimaAPrimeiraEViceVersa)
{
  // Encodes in memory an 8 x 8 image of a single colour in the given format. QBuffer writes
  // straight into bytes, so the array is complete when save() returns and can be handed back
  // without closing the buffer.
  const auto foto = [](const QColor& cor, const char* formato) {
    QImage imagem(8, 8, QImage::Format_RGB32);
    imagem.fill(cor);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    imagem.save(&buffer, formato);
    return bytes;
  };
  // The JPG sits between two bitmaps, so stepping through the photos changes format in both
  // directions.
  const QList<QByteArray> fotos = {foto(Qt::red, "BMP"), foto(Qt::green, "JPG"), foto(Qt::blue, "BMP")};
  TConsulta q(conexao());
  for (int i = 0; i < fotos.size(); ++i) {
    // The image goes in as a blob parameter, since its raw bytes cannot be written into the SQL
    // text. SEQUENCIA starts at 1, whereas FotoAtual() counts from 0.
    q.setSQL("INSERT INTO FOTOCLIENTE (CODCLIENTE, SEQUENCIA, FOTO) VALUES ('00000001', :S, :F)");
    q.ParamByName("S").setAsInteger(i + 1);
    q.ParamByName("F").setAsBlob(fotos[i]);
    q.ExecSQL();
  }
  abreHist();
  ativa(hist->PageFotos);
  EXPECT_EQ(hist->QuantidadeFotos(), 3);
  EXPECT_FALSE(hist->BtProximo->isHidden());
  EXPECT_EQ(hist->FotoAtual(), 0);
  // The steps go 0, 1, 2 and then wrap to 0; from there one step back wraps to 2. Each case starts
  // from the photo the one before it left, so their order matters.
  const struct {
    QPushButton* botao;
    int esperada;
  } passos[] = {{hist->BtProximo, 1}, {hist->BtProximo, 2}, {hist->BtProximo, 0}, {hist->BtAnterior, 2}};
  for (const auto& p : passos) {
    p.botao->click();
    EXPECT_EQ(hist->FotoAtual(), p.esperada);
    EXPECT_FALSE(hist->Imagem->pixmap().isNull());
  }
  // No warning may have come up so far; the check further down for exactly one message box counts
  // on it.
  EXPECT_TRUE(mensagens->caixas().isEmpty());

  // A photo that is neither a bitmap nor a JPEG: no image, a warning; a
  // single photo shows no buttons.
  q.setSQL("INSERT INTO FOTOCLIENTE (CODCLIENTE, SEQUENCIA, FOTO) VALUES ('00000008', 1, :F)");
  q.ParamByName("F").setAsBlob(QByteArray("not an image"));
  q.ExecSQL();
  hist->setCodCliente("00000008");
  hist->PMostraFotos();
  // The buttons were showing for the three photos, so PMostraFotos must hide them again when the
  // customer changes. isHidden() tells whether the button itself was hidden, whatever the state of
  // the widgets around it.
  EXPECT_TRUE(hist->BtProximo->isHidden());
  EXPECT_TRUE(hist->BtAnterior->isHidden());
  EXPECT_TRUE(hist->Imagem->pixmap().isNull());
  // ASSERT and not EXPECT: with no message box, the reads of element 0 that follow would go past
  // the end of the list.
  ASSERT_EQ(mensagens->caixas().size(), 1);
  EXPECT_EQ(mensagens->caixas()[0].titulo, QString::fromUtf8("Atenção"));
  EXPECT_EQ(mensagens->caixas()[0].texto, QString::fromUtf8("Não foi possível carregar a imagem!"));

  // No photo: no buttons, no image.
  hist->setCodCliente("00000009");
  hist->PMostraFotos();
  EXPECT_TRUE(hist->BtProximo->isHidden());
  EXPECT_TRUE(hist->Imagem->pixmap().isNull());
}

} // namespace
