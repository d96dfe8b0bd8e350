// The receipt of a batch liquidation and its reprint: the receipt read back
// from its page model (cheque copies, header, documents, signatures), its
// sections kept whole on A4 pages, the PDF written, the preview's pages; the
// reprint window's refusals, a batch recorded through the links and an older
// batch recorded in the one-row table reprinted.
#include "UApoioPagar.h"
#include "UCliqueUsuario.h"
#include "core/controles/UExecutorModal.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "payables/entry/UGravaDocumentoPagar.h"
#include "payables/liquidation/UFReimpLiqLote.h"
#include "payables/liquidation/ULiquidacaoLote.h"
#include "payables/liquidation/UReciboLiqLote.h"
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTemporaryDir>
#include <memory>
#include <tuple>

namespace {

// The texts of the sections of one name, each section's texts joined by blanks.
QStringList rqSecoes(const QList<TPaginaReciboLiqLote>& paginas, const QString& nome)
{
  // The pages are walked in print order, so index k is the k-th section of that name over the
  // whole receipt, whichever page it fell on.
  QStringList r;
  for (const auto& p : paginas)
    for (const auto& s : p.Secoes)
      if (s.Nome == nome) r << s.textos().join(QLatin1Char(' '));
  return r;
}

// The names of the sections in print order.
QStringList rqOrdem(const QList<TPaginaReciboLiqLote>& paginas)
{
  // Names are kept with their repeats and without page limits, so a split, lost or repeated
  // section changes the list.
  QStringList r;
  for (const auto& p : paginas)
    for (const auto& s : p.Secoes) r << s.Nome;
  return r;
}

// Pages of a PDF file, counted from its page objects.
int rqPaginasPdf(const QString& caminho)
{
  QFile f(caminho);
  // -1 can never equal a page count, so a PDF that was not written fails the comparison instead of
  // passing as an empty one.
  if (!f.open(QIODevice::ReadOnly)) return -1;
  // Latin-1 turns each byte into one character, so the binary streams of the PDF cannot upset the
  // search. The lookahead in the pattern keeps out "/Type /Pages", the node of the page tree,
  // which would otherwise add one to the count.
  const QString texto = QString::fromLatin1(f.readAll());
  return int(texto.count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?![a-zA-Z])"))));
}

// Looks only at the signature in the first five bytes. A file that cannot be opened gives false as
// well.
bool rqEhPdf(const QString& caminho)
{
  QFile f(caminho);
  return f.open(QIODevice::ReadOnly) && f.read(5) == "%PDF-";
}

} // namespace

// Fixture that writes paid batches straight into the tables, without the batch writer, and reads
// them back through TReciboLiqLote. The small builders insert one row of one kind and, where
// asked, its link; lote41, lote42 and lote17 combine them into batches whose payments add up to
// their documents.
class RqRecibo : public PgTesteLiquidacao {
protected:
  void SetUp() override
  {
    // The ancestor's SetUp is called by name, so one declared in PgTesteLiquidacao itself would
    // not run here. The session is prepared before the rows below go in.
    TesteCadastro::SetUp();
    preparaSessaoPagar();
    // Branch 01 is only updated, so its row must already be there, while branch 02 is created when
    // absent. The city given to branch 01 is what puts "SAO PAULO" before the date on the cheque
    // copies.
    for (const char* sql : {
           "INSERT INTO FORNECE (CODFORNEC, NOME, CGCCPF) VALUES ('000007', 'ACME COMERCIO DE MATERIAIS LTDA', "
           "'11222333000181')",
           "INSERT INTO FORNECE (CODFORNEC, NOME, CGCCPF) VALUES ('000008', 'BETA SERVICOS GERAIS', '22333444000190')",
           "INSERT INTO BANCOS (CODBANCO, NOMEBANCO) VALUES ('0001', 'BANCO ALFA')",
           "INSERT INTO BANCOS (CODBANCO, NOMEBANCO) VALUES ('0002', 'BANCO BETA')",
           "INSERT INTO CIDADES (CODCIDADE, CIDADE, ESTADO) VALUES ('00001', 'SAO PAULO', 'SP')",
           "UPDATE FILIAIS SET NOMEEMPRESA = 'FILIAL CENTRO', CODCIDADE = '00001' WHERE CODEMPRESA = '01'",
           "update or insert into FILIAIS (CODEMPRESA, NOMEEMPRESA) values ('02', 'FILIAL NORTE') matching (CODEMPRESA)",
         })
      executar(QString::fromUtf8(sql));
  }

  // A payable paid by batch `numero`: the payable settled and its
  // liquidation movement "4", with its link when `comVinculo`.
  void pago(int numero, const QString& empresa, const QString& doc, const QString& fornec, double valor,
            const QString& numord, const QString& observacao, bool comVinculo = true, double juros = 0,
            double desconto = 0)
  {
    // The net amount paid. NF200 of batch 41 has 160 less a discount of 10 plus interest of 5, so
    // 155: the document row keeps 160 as its value and 155 as paid, and the movement carries 155.
    const double pagoValor = valor - desconto + juros;
    executar(QStringLiteral("INSERT INTO DOCUPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, DT_VENCIMENTO, "
                            "VALORDOCTO, VALORDESC, JUROSMULTA, VALORPAGO, SITUACAO, SIST_MANU, ORDEM) VALUES "
                            "('%1', 'DP', '%2', '%3', '2024-03-20', %4, %5, %6, %7, '2', 'M', '1')")
               .arg(empresa, doc, fornec)
               .arg(valor, 0, 'f', 2)
               .arg(desconto, 0, 'f', 2)
               .arg(juros, 0, 'f', 2)
               .arg(pagoValor, 0, 'f', 2));
    // ORDEMLIQPAGAR holds the batch number even when no link is written, which is what ties the
    // payables of an older batch to it. The movement is dated 10 March and falls due on 20 March,
    // so a test can tell which of the two dates was read.
    executar(QStringLiteral("INSERT INTO MOVIPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, NUMORD, TIPOMOV, "
                            "DT_MOVIMENTO, DT_VENCIMENTO, VALORMOV, VALORDESC, JUROSMULTA, SIST_MANU, USUARIO, "
                            "CODOPER, CODFORMAPGTO, ESTORNADO, ORDEMLIQPAGAR, OBSERVACAO) VALUES "
                            "('%1', 'DP', '%2', '%3', '%4', '4', '2024-03-10', '2024-03-20', %5, %6, %7, 'M', "
                            "'ADMIN', '010', '01', 'N', %8, '%9')")
               .arg(empresa, doc, fornec, numord)
               .arg(pagoValor, 0, 'f', 2)
               .arg(desconto, 0, 'f', 2)
               .arg(juros, 0, 'f', 2)
               .arg(numero)
               .arg(observacao));
    // The link is written last and repeats the branch and order number of the movement just
    // inserted.
    if (comVinculo) vinculo(numero, empresa, numord, 4);
  }
  // `tipo` tells which table `numord` belongs to, as the builders pass it: 0 for PREDATA, 2 for
  // MOVIBAN, 3 for MOVIMEN, 4 for MOVIPAG. The same order number may therefore be linked several
  // times within a batch, once for each type.
  void vinculo(int numero, const QString& empresa, const QString& numord, int tipo)
  {
    executar(QStringLiteral("INSERT INTO LIQLOTEPAGARPORTIPO (ID, CODEMPRESA, NUMORD, TIPOENTIDADE, NUMLIQUIDACAO) "
                            "VALUES (0, '%1', '%2', %3, %4)")
               .arg(empresa, numord)
               .arg(tipo)
               .arg(numero));
  }
  void banco(int numero, const QString& banco, const QString& numord, const QString& numdoc, double valor,
             const QString& data, bool comVinculo = true, const QString& empresa = "01")
  {
    // %4 stands twice in the text and arg() fills both places, so NUMBORD repeats the order
    // number. NUMDOCORIG is "LL" and the batch number padded to ten digits: batch 41 gives
    // LL0000000041.
    executar(QStringLiteral("INSERT INTO MOVIBAN (CODEMPRESA, CODBANCO, CODAGEN, CONTA, DATAMOV, NUMORD, TIPOLANC, "
                            "NUMDOC, DC, VALORMOV, CONCILIADO, LANCAVULSO, CODMOEDA, NUMBORD, HISTORICO, "
                            "CODEMPRESAORIGEM, NUMDOCORIG) VALUES ('%1', '%2', '00001', '12345', '%3', '%4', '007', "
                            "'%5', 'D', %6, 'N', 'N', '01', '%4', 'PAGTO LOTE', '01', 'LL%7')")
               .arg(empresa, banco, data, numord, numdoc)
               .arg(valor, 0, 'f', 2)
               .arg(numero, 10, 10, QLatin1Char('0')));
    if (comVinculo) vinculo(numero, empresa, numord, 2);
  }
  // A pre-dated cheque is always linked, and its row also holds the batch number itself. `emissao`
  // is the date printed on the copy; the entry date is fixed at 10 March.
  void predatado(int numero, const QString& banco, const QString& numord, const QString& cheque, double valor,
                 const QString& emissao, const QString& empresa = "01")
  {
    executar(QStringLiteral("INSERT INTO PREDATA (CODEMPRESA, CODBANCO, CODAGEN, CONTA, NUMCHEQUE, DT_EMISSAO, "
                            "DT_ENTRADA, VLRCHEQUE, HISTORICO, LANCADO, CODMOEDA, NUMORD, NUMLIQLOTEPAGAR) VALUES "
                            "('%1', '%2', '00001', '12345', '%3', '%4', '2024-03-10', %5, 'PAGTO LOTE', 'N', '01', "
                            "'%6', %7)")
               .arg(empresa, banco, cheque, emissao)
               .arg(valor, 0, 'f', 2)
               .arg(numord)
               .arg(numero));
    vinculo(numero, empresa, numord, 0);
  }
  // Cash is always of branch 01. The batch number goes into NUMDOCORIG as plain text, without the
  // prefix and padding that the bank movement uses.
  void caixa(int numero, const QString& numord, double valor, bool comVinculo = true)
  {
    executar(QStringLiteral("INSERT INTO MOVIMEN (NUMORD, CODEMPRESA, CONTACX, DT_MOVIMENTO, HISTORICO, VALORMOV, "
                            "DC, NUMDOCORIG, LANCAVULSO, SIMULADO, USUARIO) VALUES ('%1', '01', '0000019', "
                            "'2024-03-10', 'PAGTO LOTE', %2, 'D', '%3', 'N', 'N', 'ADMIN')")
               .arg(numord)
               .arg(valor, 0, 'f', 2)
               .arg(numero));
    if (comVinculo) vinculo(numero, "01", numord, 3);
  }
  void credito(int numero, double valor)
  {
    // The credit itself, worth 80, with nothing marked as used. The amount on the receipt
    // therefore cannot be taken from this row.
    executar("INSERT INTO CREDITO_FORNECEDOR (ID, CODEMPRESA, TIPODOCUMENTO, DOCUMENTO, CODFORNEC, TIPOREGISTRO, "
             "TIPODOCUMENTOBAIXA, DOCUMENTOBAIXA, DATA_MOVIMENTO, VALOR_MOVIMENTO, VALOR_APROVEITADO, "
             "CODEMPRESAORIGEM) VALUES (0, '01', 'DV', 'DEV1', '000007', 'C', '', '', '2024-03-01', 80, 0, '01')");
    // The use of that credit by the batch: DOCUMENTOBAIXA holds the batch number and
    // FORM_ORIGEM_REGISTRO the origin. With batch 41 this is the 25,00 that the header prints.
    executar(QStringLiteral("INSERT INTO CREDITO_FORNECEDOR (ID, CODEMPRESA, TIPODOCUMENTO, DOCUMENTO, CODFORNEC, "
                            "TIPOREGISTRO, TIPODOCUMENTOBAIXA, DOCUMENTOBAIXA, DATA_MOVIMENTO, VALOR_MOVIMENTO, "
                            "FORM_ORIGEM_REGISTRO, CODEMPRESAORIGEM) VALUES (0, '01', 'DV', 'DEV1', '000007', 'M', "
                            "'99', '%1', '2024-03-10', %2, 'FLIQLOTEPAG', '01')")
               .arg(numero)
               .arg(valor, 0, 'f', 2));
  }

  // Batch 41 as the batch writer records it: three payables; two pre-dated
  // cheques and a bank document, each a bank movement; cash; a credit.
  void lote41()
  {
    // The documents come to 300 + 155 + 125 = 580, and the payments to the same: 200 + 100 + 205
    // by bank, 50 in cash and 25 of credit.
    pago(41, "01", "NF100", "000007", 300, "000000000101", "Pgto. doc. NF100 ACME COMERCIO DE MATERIAIS LTDA");
    pago(41, "01", "NF200", "000008", 160, "000000000102", "Pgto. doc. NF200 BETA SERVICOS GERAIS", true, 5, 10);
    pago(41, "01", "NF300", "000007", 125, "000000000104", "Pgto. doc. NF300 ACME COMERCIO DE MATERIAIS LTDA");
    // Order number 000000000101 is also the one of the NF100 payable. The two rows live in
    // different tables, and their links differ by type.
    banco(41, "0001", "000000000101", "000123", 200, "2024-03-10");
    banco(41, "0001", "000000000103", "000124", 100, "2024-03-10");
    banco(41, "0002", "000000000106", "DOC77", 205, "2024-03-10");
    // The two cheques repeat the account, order number, cheque number and value of the first two
    // bank movements. Five bank rows must thus end up as three copies on the receipt.
    predatado(41, "0001", "000000000101", "000123", 200, "2024-04-15");
    predatado(41, "0001", "000000000103", "000124", 100, "2024-05-15");
    caixa(41, "000000000107", 50);
    credito(41, 25);
  }
  // Batch 42, paid only in cash.
  void lote42()
  {
    // 70 + 30 is paid by the 100 in cash, so there is no bank, cheque or credit row for this
    // number.
    pago(42, "01", "NF400", "000007", 70, "000000000201", "ALUGUEL MARCO");
    pago(42, "01", "NF401", "000008", 30, "000000000202", "LIMPEZA");
    caixa(42, "000000000203", 100);
  }
  // Batch 17, recorded before the links: LIQLOTEPAGAR holds its two bank
  // movements and its cash movement.
  void lote17()
  {
    // Here too the amounts agree: 120 + 80 is paid by 120 and 60 through the bank and 20 in cash.
    // The `false` arguments keep LIQLOTEPAGARPORTIPO without rows for batch 17.
    pago(17, "01", "AN10", "000007", 120, "000000000301", "PARCELA 1", false);
    pago(17, "01", "AN11", "000008", 80, "000000000302", "PARCELA 2", false);
    // The bank movements are dated 8 March and the payables were settled on 10 March, so the date
    // on a copy and the date in the header can be told apart.
    banco(17, "0002", "000000000303", "000501", 120, "2024-03-08", false);
    banco(17, "0002", "000000000304", "000502", 60, "2024-03-08", false);
    caixa(17, "000000000305", 20, false);
    // The one row names each movement by its order number in a column of its own, where the links
    // would use a row for each.
    executar("INSERT INTO LIQLOTEPAGAR (CODEMPRESA, ORDEMLIQPAGAR, NUMORDBAN1, NUMORDBAN2, NUMORDCXA) "
             "VALUES ('01', 17, '000000000303', '000000000304', '000000000305')");
  }

  TDadosReciboLiqLote carrega(int numero, const TOpcoesReciboLiqLote& opcoes = {})
  {
    TDadosReciboLiqLote d;
    QString erro;
    // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
    // returns a value. After a failure the caller gets whatever had been read.
    EXPECT_TRUE(TReciboLiqLote::FCarregaLiquidacao(conexao(), numero, opcoes, d, &erro)) << erro.toStdString();
    return d;
  }

  // How many times a preview was asked for. It is raised by the executors the tests install, and
  // starts at zero in each test because each gets a new fixture object.
  int m_previas = 0;
};

// Covers the full receipt. The texts of each section are compared whole, so a changed label, value
// or order of items fails here.
TEST_F(RqRecibo, LoteComChequesDocumentoBancarioCaixaECredito)
{
  lote41();
  const TDadosReciboLiqLote d = carrega(41);
  const auto paginas = TReciboLiqLote::FPaginas(d);
  // One page is required first, since the rest of the test reads the sections as a single sheet.
  ASSERT_EQ(paginas.size(), 1);
  EXPECT_EQ(rqOrdem(paginas), (QStringList{"Cheque", "Cheque", "Cheque", "InformacoesGerais", "Documento", "Documento",
                                           "Documento", "Assinaturas"}));
  // The time is taken from the loaded data and not from the clock, so a second passing between
  // loading and comparing does no harm. The check of its format is separate.
  const QString agora = d.DataHora;
  EXPECT_TRUE(QDateTime::fromString(agora, "dd/MM/yyyy hh:mm:ss").isValid()) << agora.toStdString();
  // The pre-dated cheques, then the bank document that is not one of them.
  const QStringList cheques = rqSecoes(paginas, "Cheque");
  // A pre-dated cheque prints its own emission date, 15 April or 15 May, and not the 10 March of
  // the bank movement that shares its number. DOC77 has no pre-dated row, so its copy bears the
  // date of its movement.
  const QStringList esperados = {
    "Banco Agência Conta Cheque/Documento Valor 0001 - BANCO ALFA 00001 12345 000123 200,00 "
    "Paguei por este cheque/documento a quantia de: DUZENTOS REAIS. ############ ou à sua ordem. "
    "SAO PAULO, 15 de Abril de 2024 FILIAL CENTRO Data de Entrada: 10/03/2024 "
    "Cópia do cheque/documento de número: 000123    Data: " + agora,
    "Banco Agência Conta Cheque/Documento Valor 0001 - BANCO ALFA 00001 12345 000124 100,00 "
    "Paguei por este cheque/documento a quantia de: CEM REAIS. ############ ou à sua ordem. "
    "SAO PAULO, 15 de Maio de 2024 FILIAL CENTRO Data de Entrada: 10/03/2024 "
    "Cópia do cheque/documento de número: 000124    Data: " + agora,
    "Banco Agência Conta Cheque/Documento Valor 0002 - BANCO BETA 00001 12345 DOC77 205,00 "
    "Paguei por este cheque/documento a quantia de: DUZENTOS E CINCO REAIS. ############ ou à sua ordem. "
    "SAO PAULO, 10 de Março de 2024 FILIAL CENTRO Data de Entrada: 10/03/2024 "
    "Cópia do cheque/documento de número: DOC77    Data: " + agora,
  };
  // The sizes must agree before the loop, because at() may not be called past the end of a list.
  ASSERT_EQ(cheques.size(), esperados.size());
  for (int k = 0; k < esperados.size(); ++k) EXPECT_EQ(cheques.at(k), esperados.at(k)) << k;
  // The titles of the document columns belong to the header section, which is why its text ends
  // with them.
  EXPECT_EQ(rqSecoes(paginas, "InformacoesGerais"),
            QStringList{"Número da liquidação: 41 Valor gerado no caixa: R$ 50,00 "
                        "Valor aproveitado de crédito: R$ 25,00 Filial: 01-FILIAL CENTRO  10/03/2024 "
                        "Documento Fornecedor Histórico Valor"});
  // The last value is the net amount paid: NF200 shows 155,00 although the document was entered
  // with 160.
  EXPECT_EQ(rqSecoes(paginas, "Documento"),
            (QStringList{"NF100 000007 - ACME COMERCIO DE MATERIAIS LTDA Pgto. doc. NF100 ACME COMERCIO DE "
                         "MATERIAIS LTDA 300,00",
                         "NF200 000008 - BETA SERVICOS GERAIS Pgto. doc. NF200 BETA SERVICOS GERAIS 155,00",
                         "NF300 000007 - ACME COMERCIO DE MATERIAIS LTDA Pgto. doc. NF300 ACME COMERCIO DE "
                         "MATERIAIS LTDA 125,00"}));
  EXPECT_EQ(rqSecoes(paginas, "Assinaturas"), QStringList{"FEITO POR CONFERIDO POR ASSINADO POR CONTABILIDADE"});
  // The grid rows of the documents.
  ASSERT_EQ(d.Documentos.size(), 3);
  // Index 1 relies on the documents coming in the order NF100, NF200, NF300. The field Vencimento
  // holds 10/03/2024, the date of the movement, although both inserted rows fall due on
  // 20/03/2024.
  const auto& nf200 = d.Documentos.at(1);
  EXPECT_EQ(QStringList({nf200.Documento, nf200.Tipo, nf200.Empresa, nf200.Vencimento.toString("dd/MM/yyyy")}),
            QStringList({"NF200", "DP", "01", "10/03/2024"}));
  EXPECT_DOUBLE_EQ(nf200.Juros, 5);
  EXPECT_DOUBLE_EQ(nf200.Desconto, 10);
  EXPECT_EQ(nf200.NumLiquidacao, 41);
}

// The opposite case to batch 41: what the batch did not use leaves no text. There is no cheque
// section at all and the credit label is absent, not printed with a zero.
TEST_F(RqRecibo, LoteSoEmDinheiroSemCreditoESemCheques)
{
  lote42();
  const TDadosReciboLiqLote d = carrega(42);
  const auto paginas = TReciboLiqLote::FPaginas(d);
  EXPECT_EQ(rqOrdem(paginas), (QStringList{"InformacoesGerais", "Documento", "Documento", "Assinaturas"}));
  EXPECT_EQ(rqSecoes(paginas, "InformacoesGerais"),
            QStringList{"Número da liquidação: 42 Valor gerado no caixa: R$ 100,00 "
                        "Filial: 01-FILIAL CENTRO  10/03/2024 Documento Fornecedor Histórico Valor"});
  EXPECT_TRUE(d.ValorCredito.isEmpty());
  // The credit line keeps its place, empty.
  const auto& cabecalho = paginas.at(0).Secoes.at(0);
  // Both start at the same impossible height. If one or both lines were missing, the distance
  // measured below would not come out as two lines.
  double caixaY = -1, filialY = -1;
  for (const auto& i : cabecalho.Itens) {
    if (i.Texto.startsWith("Valor gerado")) caixaY = i.Area.top();
    if (i.Texto.startsWith("Filial:")) filialY = i.Area.top();
  }
  // From the cash line to the branch line there are two line heights, one for the cash line and
  // one for the blank credit line. If the credit line closed up, the distance would be one. The
  // second item of the header lends its height as the measure.
  EXPECT_NEAR(filialY - caixaY, 2 * (cabecalho.Itens.at(1).Area.height()), 0.01);
}

// Covers what the caller may override when loading: the branches included, the date and cash
// amount shown, and the list of cheques. Options left unset fall back on the stored batch.
TEST_F(RqRecibo, OpcoesDaJanelaDoLoteEFiliais)
{
  // The extra document below is worth zero and belongs to branch 02, so it changes the number of
  // documents and leaves the amounts as they were.
  lote41();
  // A document of another branch in the same batch.
  pago(41, "02", "NF900", "000008", 0, "000000000108", "OUTRA FILIAL");
  // An empty `data` and a negative `caixa` mean that the option is not set, and the stored values
  // are then expected: 10/03/2024 and R$ 50,00.
  struct Caso {
    const char* nome;
    bool todas;
    const char* data;
    double caixa;
    int documentos;
    const char* cabecalho;
  } casos[] = {
    {"filial logada, valores guardados", false, "", -1, 3, "Valor gerado no caixa: R$ 50,00"},
    {"todas as filiais", true, "", -1, 4, "Valor gerado no caixa: R$ 50,00"},
    {"como a janela mostrou", false, "11/03/2024", 1234.5, 3, "Valor gerado no caixa: R$ 1.234,50"},
  };
  // The batch is loaded afresh for each case. The header names branch 01 in the three of them,
  // even when the documents of the other branches are included.
  for (const Caso& c : casos) {
    TOpcoesReciboLiqLote o;
    o.TodasFiliais = c.todas;
    if (*c.data) o.DataLiquidou = c.data;
    // The amount arrives as a number and is formatted by the loader: 1234.5 is printed as R$
    // 1.234,50.
    if (c.caixa >= 0) o.ValorCaixa = c.caixa;
    const TDadosReciboLiqLote d = carrega(41, o);
    EXPECT_EQ(d.Documentos.size(), c.documentos) << c.nome;
    // value(0) gives an empty string when there is no header section, so the checks fail with a
    // message instead of reading past the list.
    const QString cab = rqSecoes(TReciboLiqLote::FPaginas(d), "InformacoesGerais").value(0);
    EXPECT_TRUE(cab.contains(c.cabecalho)) << c.nome << ": " << cab.toStdString();
    EXPECT_TRUE(cab.contains(QString("01-FILIAL CENTRO  ") + (*c.data ? c.data : "10/03/2024"))) << c.nome;
  }
  // The cheques the window listed replace the stored ones.
  TOpcoesReciboLiqLote o;
  // This cheque brings its bank name and its amount in words, and both must be printed as given.
  TChequeReciboLiqLote ch;
  ch.Banco = "0002";
  ch.DescricaoBanco = "BANCO BETA";
  ch.Cheque = "777";
  ch.Valor = 1;
  ch.ValorExtenso = "UM REAL";
  // Its hidden fields left blank: filled as for a stored cheque.
  TChequeReciboLiqLote semNomes;
  // No bank name, no amount in words. The loader has to find BANCO ALFA from the code 0001 and to
  // spell 2.5 as DOIS REAIS E CINQUENTA CENTAVOS.
  semNomes.Banco = "0001";
  semNomes.Cheque = "778";
  semNomes.Valor = 2.5;
  semNomes.DataEmissao = QDate(2024, 6, 1);
  o.Cheques = QList<TChequeReciboLiqLote>{ch, semNomes};
  const auto paginas = TReciboLiqLote::FPaginas(carrega(41, o));
  const QStringList cheques = rqSecoes(paginas, "Cheque");
  // Two copies and not five: the list given takes the place of the three stored ones and is not
  // added to them.
  ASSERT_EQ(cheques.size(), 2);
  EXPECT_TRUE(cheques.at(0).contains("0002 - BANCO BETA")) << cheques.at(0).toStdString();
  EXPECT_TRUE(cheques.at(0).contains("a quantia de: UM REAL. ############"));
  EXPECT_TRUE(cheques.at(1).contains("0001 - BANCO ALFA")) << cheques.at(1).toStdString();
  EXPECT_TRUE(cheques.at(1).contains("a quantia de: DOIS REAIS E CINQUENTA CENTAVOS. ############ ou à sua ordem. "
                                     "SAO PAULO, 01 de Junho de 2024 FILIAL CENTRO"))
    << cheques.at(1).toStdString();
}

// Checks the layout alone, with receipts built in memory and no batch in the database. For each
// case the positions of sections and texts are measured against the page size and margins of
// TReciboLiqLote.
TEST_F(RqRecibo, SecoesNuncaDivididasEntrePaginas)
{
  // letrasObservacao cuts a sentence of 56 characters: 10 keeps little more than its first word,
  // 50 nearly the whole of it. The numbers of cheques and documents move the page breaks to
  // different kinds of section.
  struct Caso {
    const char* nome;
    int cheques, documentos, letrasObservacao;
  } casos[] = {
    {"um documento", 0, 1, 10},
    {"cheques e poucos documentos", 5, 3, 50},
    {"muitos cheques", 9, 2, 20},
    {"muitos documentos", 3, 150, 50},
    {"observações longas", 1, 60, 50},
  };
  for (const Caso& c : casos) {
    TDadosReciboLiqLote d;
    d.NumeroLiquidacao = "5";
    d.DataHora = "10/03/2024 10:00:00";
    for (int k = 0; k < c.cheques; ++k) {
      TChequeReciboLiqLote ch;
      ch.Banco = "0001";
      ch.DescricaoBanco = "BANCO ALFA";
      ch.Cheque = QString::number(1000 + k);
      // A large amount, with its long wording below, gives the copy long texts to fit between the
      // margins.
      ch.Valor = 1234567.89;
      ch.ValorExtenso = "UM MILHÃO, DUZENTOS E TRINTA E QUATRO MIL, QUINHENTOS E SESSENTA E SETE REAIS E OITENTA E "
                        "NOVE CENTAVOS";
      d.Cheques << ch;
    }
    for (int k = 0; k < c.documentos; ++k) {
      TDocumentoReciboLiqLote doc;
      doc.Documento = QStringLiteral("DOC%1").arg(k, 4, 10, QLatin1Char('0'));
      doc.Fornecedor = "000007 - ACME COMERCIO DE MATERIAIS DE CONSTRUCAO E SERVICOS";
      doc.Observacao = QString("PAGAMENTO REFERENTE A SERVICOS PRESTADOS NO MES DE MARCO").left(c.letrasObservacao);
      doc.Valor = k + 0.5;
      d.Documentos << doc;
    }
    const auto paginas = TReciboLiqLote::FPaginas(d);
    // Every section once, in order.
    QStringList esperada;
    // Five cheques and three documents, for example, must give ten sections: 5 + 1 + 3 + 1. The
    // header is expected once in the receipt and is not repeated on the following pages.
    for (int k = 0; k < c.cheques; ++k) esperada << "Cheque";
    esperada << "InformacoesGerais";
    for (int k = 0; k < c.documentos; ++k) esperada << "Documento";
    esperada << "Assinaturas";
    EXPECT_EQ(rqOrdem(paginas), esperada) << c.nome;
    int documentos = 0;
    for (int p = 0; p < paginas.size(); ++p) {
      const auto& secoes = paginas.at(p).Secoes;
      // A page without sections is an error in itself, and last() and first() below may not be
      // called on an empty list.
      ASSERT_FALSE(secoes.isEmpty()) << c.nome << " página " << p + 1;
      // The lowest point used so far on the page, which begins at the top margin. The tolerance of
      // 1e-6 in the comparisons absorbs the rounding of the positions.
      double fundo = TReciboLiqLote::kMargem;
      for (const auto& s : secoes) {
        // Whole on its page, below the one before.
        EXPECT_GE(s.Topo, fundo - 1e-6) << c.nome << " página " << p + 1 << " " << s.Nome.toStdString();
        EXPECT_LE(s.Topo + s.Altura, TReciboLiqLote::kAlturaPagina - TReciboLiqLote::kMargem + 1e-6)
          << c.nome << " página " << p + 1 << " " << s.Nome.toStdString();
        // A section inside the page is not enough if a text sticks out of it, so each item must
        // lie within the height of its section and between the side margins.
        for (const auto& i : s.Itens) {
          EXPECT_GE(i.Area.top(), s.Topo - 1e-6) << c.nome;
          EXPECT_LE(i.Area.bottom(), s.Topo + s.Altura + 1e-6) << c.nome << " " << i.Texto.toStdString();
          EXPECT_GE(i.Area.left(), TReciboLiqLote::kMargem - 1e-6);
          EXPECT_LE(i.Area.right(), TReciboLiqLote::kLarguraPagina - TReciboLiqLote::kMargem + 1e-6);
        }
        fundo = s.Topo + s.Altura;
        if (s.Nome == "Documento") ++documentos;
      }
      // A page ends only when its next section would not fit.
      if (p + 1 < paginas.size()) {
        // Looks ahead to the first section of the next page, which must be one that had no room
        // left on this one.
        const auto& proxima = paginas.at(p + 1).Secoes.first();
        // The header moves together with its first document, so the room it needs is the height of
        // both. Without this addition, a page left early because only the header would have fitted
        // would be taken for a wrong break.
        double precisa = proxima.Altura;
        if (proxima.Nome == "InformacoesGerais" && paginas.at(p + 1).Secoes.size() > 1)
          precisa += paginas.at(p + 1).Secoes.at(1).Altura;
        // Strictly greater: a section ending exactly on the bottom margin still fits and must not
        // be moved to the next page.
        EXPECT_GT(fundo + precisa, TReciboLiqLote::kAlturaPagina - TReciboLiqLote::kMargem) << c.nome << " " << p;
      }
      // The header never ends a page with no document under it.
      if (secoes.last().Nome == "InformacoesGerais") ADD_FAILURE() << c.nome << ": cabeçalho sozinho no fim da página";
    }
    EXPECT_EQ(documentos, c.documentos) << c.nome;
  }
}

// Ties the PDF to the page model: the file must have as many pages as FPaginas returns, both from
// data already loaded and from the number of a stored batch.
TEST_F(RqRecibo, PdfGravadoComAsPaginasDoRecibo)
{
  lote41();
  // Forty documents of zero value push the receipt past one page without changing its amounts.
  // Their order numbers run from 000000000500 to 000000000539, clear of those used by batch 41.
  for (int k = 0; k < 40; ++k)
    pago(41, "01", QStringLiteral("X%1").arg(k), "000008", 0, QStringLiteral("0000000005%1").arg(k, 2, 10, QChar('0')),
         "ZERADO");
  const TDadosReciboLiqLote d = carrega(41);
  const int paginas = int(TReciboLiqLote::FPaginas(d).size());
  // With a single page the comparison of page counts below would say little about the breaks.
  ASSERT_GE(paginas, 2);
  // The folder and its contents are removed when this object goes out of scope, on a failed
  // assertion as well.
  QTemporaryDir pasta;
  const QString caminho = pasta.filePath("recibo.pdf");
  ASSERT_TRUE(TReciboLiqLote::FGravaPdf(d, caminho));
  EXPECT_TRUE(rqEhPdf(caminho));
  EXPECT_EQ(rqPaginasPdf(caminho), paginas);
  // Nothing may remain under the temporary name once the PDF is in place.
  EXPECT_FALSE(QFileInfo::exists(caminho + ".tmp"));
  // Straight from the stored batch, as the batch window's tests do.
  const QString direto = pasta.filePath("direto.pdf");
  // This overload takes the number as text and loads the batch itself, so its pages must match
  // those of the data loaded above.
  ASSERT_TRUE(TReciboLiqLote::FGravaPdf(conexao(), "41", direto));
  EXPECT_EQ(rqPaginasPdf(direto), paginas);
  // A folder that does not exist: refused, nothing left behind.
  const QString invalido = pasta.filePath("nao/existe/recibo.pdf");
  EXPECT_FALSE(TReciboLiqLote::FGravaPdf(d, invalido));
  EXPECT_FALSE(QFileInfo::exists(invalido));
  // Text that is not a number is refused with false; no batch is looked for under a part of it.
  EXPECT_FALSE(TReciboLiqLote::FGravaPdf(conexao(), "4x1", pasta.filePath("x.pdf")));
}

// Drives the preview through its buttons: paging, exporting and closing. Modal windows are handed
// to the executor, so the test does not wait for a user.
TEST_F(RqRecibo, PreviewNavegaImprimeEmPdfEExporta)
{
  lote41();
  for (int k = 0; k < 40; ++k)
    pago(41, "01", QStringLiteral("X%1").arg(k), "000008", 0, QStringLiteral("0000000005%1").arg(k, 2, 10, QChar('0')),
         "ZERADO");
  // Counted before the preview opens, from a separate load, to know what the page labels and the
  // exported file must show.
  const int total = int(TReciboLiqLote::FPaginas(carrega(41)).size());
  QTemporaryDir pasta;
  const QString exportado = pasta.filePath("exportado.pdf");
  // Takes the place of the save dialog: it receives the suggested name, which carries the batch
  // number, and returns the path to write to.
  TExecutorModal::setArquivoSalvar([&](const QString&, const QString& nome) {
    EXPECT_EQ(nome, "LiquidacaoLote41.pdf");
    return exportado;
  });
  QStringList rotulos;
  int previas = 0;
  // Runs in place of the modal loop. It captures local variables by reference, so it may only be
  // called while this test body is running, as PImprime does below.
  TExecutorModal::setExecutor([&](QDialog* d) {
    EXPECT_EQ(d->objectName(), "PreviewReciboLiqLote");
    // The page takes the whole screen: no column of the receipt hidden.
    EXPECT_TRUE(d->windowState() & Qt::WindowMaximized);
    ++previas;
    // The window has to be shown and its events processed before the buttons are used, because
    // nobody else does so when the executor replaces the modal loop.
    d->show();
    processa();
    auto* rotulo = d->findChild<QLabel*>("LbPagina");
    rotulos << rotulo->text();
    d->findChild<QPushButton*>("BtProxima")->click();
    rotulos << rotulo->text();
    d->findChild<QPushButton*>("BtUltima")->click();
    rotulos << rotulo->text();
    // Pressed again on the last page, where it must have no effect: the label read next is the
    // same as the one before.
    d->findChild<QPushButton*>("BtProxima")->click();
    rotulos << rotulo->text();
    d->findChild<QPushButton*>("BtPrimeira")->click();
    rotulos << rotulo->text();
    d->findChild<QPushButton*>("BtPdf")->click();
    // Closing sets the result that is then handed back as if the modal loop had ended.
    d->findChild<QPushButton*>("BtFechar")->click();
    return d->result();
  });
  TReciboLiqLote::PImprime(conexao(), "41", nullptr);
  EXPECT_EQ(previas, 1);
  const QString n = QString::number(total);
  // The five readings in order: on opening, after next, after last, after next once more and after
  // first.
  EXPECT_EQ(rotulos, (QStringList{"Página 1 de " + n, "Página 2 de " + n, "Página " + n + " de " + n,
                                  "Página " + n + " de " + n, "Página 1 de " + n}));
  // The export holds the whole receipt, although the preview was showing the first page when the
  // button was pressed.
  EXPECT_EQ(rqPaginasPdf(exportado), total);
  EXPECT_TRUE(mensagens->caixas().isEmpty());
}

// A failure halfway through loading must neither pass in silence nor stop the preview: the user
// gets the reason and then the receipt with what could be read.
TEST_F(RqRecibo, FalhaAoCarregarMostraOMotivoEImprimeOQueLeu)
{
  lote42();
  // Without this column the query for the credit fails, while those for documents and cash still
  // work. That places the failure at a known step of the loading.
  executar("ALTER TABLE CREDITO_FORNECEDOR DROP FORM_ORIGEM_REGISTRO");
  TExecutorModal::setExecutor([&](QDialog*) {
    ++m_previas;
    return int(QDialog::Rejected);
  });
  TReciboLiqLote::PImprime(conexao(), "42", nullptr);
  EXPECT_EQ(m_previas, 1);
  ASSERT_EQ(mensagens->caixas().size(), 1);
  const QString texto = mensagens->caixas().at(0).texto;
  // The message is made of parts joined by carriage returns. Its start and its end, the name of
  // the exception class, are compared; the text of the database error between them is left free.
  EXPECT_TRUE(texto.startsWith("Não foi possível carregar as movimentações para impressão!\r"
                               "Houve um erro ao verificar se o documento aproveitou algum crédito.\r"))
    << texto.toStdString();
  EXPECT_TRUE(texto.endsWith("\rEDatabaseError")) << texto.toStdString();
  // What was read before the failure is still there.
  TDadosReciboLiqLote d;
  EXPECT_FALSE(TReciboLiqLote::FCarregaLiquidacao(conexao(), 42, {}, d));
  // Documents and cash are read before the credit, so a failed load still returns them. Changing
  // that order in the loader would change this result.
  EXPECT_EQ(d.Documentos.size(), 2);
  EXPECT_EQ(d.ValorCaixa, "R$ 100,00");
  // The column back, so the checks run at the end of every test can read it.
  executar("ALTER TABLE CREDITO_FORNECEDOR ADD FORM_ORIGEM_REGISTRO VARCHAR(50)");
}

// ------------------------------------------------------------------ reprint

class RqReimpressao : public RqRecibo {
protected:
  void SetUp() override
  {
    // The rows of the base fixture go in first; the executor is installed afterwards and serves
    // each test of this group.
    RqRecibo::SetUp();
    // Answers each modal window at once with Rejected, without showing it. Only the receipt's
    // preview is counted.
    TExecutorModal::setExecutor([this](QDialog* d) {
      if (d->objectName() == "PreviewReciboLiqLote") {
        ++m_previas;
        // The pages have to be taken at this moment, while the window still holds its rows:
        // printing clears it, and dados() read afterwards would no longer describe what was
        // printed.
        if (m_janela) m_impresso = TReciboLiqLote::FPaginas(m_janela->dados());
      }
      return int(QDialog::Rejected);
    });
  }
  // `todas` is passed on to the window and makes it include the batches of other branches. By
  // default it keeps to the branch logged in.
  TFReimpLiqLote* abreJanela(bool todas = false)
  {
    m_janela = abre<TFReimpLiqLote>([todas] { return new TFReimpLiqLote(nullptr, todas); });
    return m_janela;
  }
  // setText alone does not check the number. The Enter key, with the focus in the field, is what
  // makes the window accept or refuse it.
  void digitaNumero(const QString& numero)
  {
    m_janela->NumLiq()->setFocus();
    m_janela->NumLiq()->setText(numero);
    tecla(Qt::Key_Return);
  }
  // A cell without an item gives an empty string, so the list has one entry for each column, the
  // hidden ones included, and its indexes are those of the grid.
  QStringList linhaGrade(int linha) const
  {
    QStringList r;
    for (int c = 0; c < m_janela->grade()->columnCount(); ++c)
      r << (m_janela->grade()->item(linha, c) ? m_janela->grade()->item(linha, c)->text() : QString());
    return r;
  }

  // Becomes null by itself when the window is destroyed, which is how a test can see that Esc
  // closed it.
  QPointer<TFReimpLiqLote> m_janela;
  // The pages of the latest preview, filled by the executor above.
  QList<TPaginaReciboLiqLote> m_impresso;
};

// Covers the two ways a number reaches the window: Enter in the field and the search button. A
// refusal gives one message, returns the focus to the number and leaves nothing to print.
TEST_F(RqReimpressao, RecusasDoNumero)
{
  lote41();
  // Batch 50 exists only for branch 02.
  pago(50, "02", "NF500", "000008", 10, "000000000601", "OUTRA");
  // numeroDepois is the text left in the field. Blank input stays as typed, a number that is
  // invalid or unknown is erased, and 50 stays because it was accepted and only its search found
  // nothing. "9999999999" is too large for a 32-bit integer and counts as invalid, while "-41" is
  // a whole number and is refused only by the lookup.
  struct Caso {
    const char* numero;
    const char* titulo;
    const char* mensagem;
    const char* numeroDepois;
    bool pelaBusca;
  } casos[] = {
    {"", "Operação Abortada", "O número da liquidação não pode ficar em branco!", "", false},
    {"   ", "Operação Abortada", "O número da liquidação não pode ficar em branco!", "   ", false},
    {"4a1", "Operação Abortada", "O número da liquidação inválido!", "", false},
    {"9999999999", "Operação Abortada", "O número da liquidação inválido!", "", false},
    {"1,5", "Operação Abortada", "O número da liquidação inválido!", "", false},
    {"999", "Registro Não Encontrado", "O Número da liquidação informado não existe!", "", false},
    {"-41", "Registro Não Encontrado", "O Número da liquidação informado não existe!", "", false},
    {"", "Operação Abortada", "O número da liquidação não pode ficar em branco!", "", true},
    {"x", "Operação Abortada", "O número da liquidação inválido!", "", true},
    {"50", "Informação", "Não foi encontrado nenhum documento liquidado!", "50", true},
  };
  // One window serves the whole table, so each refusal must also leave it fit for the next case.
  abreJanela();
  for (const Caso& c : casos) {
    // The result is dropped on purpose of counting: messages up to here are consumed, and the
    // later call returns just those of this case.
    novasMensagens();
    if (c.pelaBusca) {
      m_janela->NumLiq()->setText(c.numero);
      teste::clica(m_janela->BtLocalizar());
    } else {
      digitaNumero(c.numero);
    }
    // The list must not be empty when last() is called on it.
    ASSERT_EQ(mensagens->caixas().isEmpty(), false) << c.numero;
    const auto& caixa = mensagens->caixas().last();
    EXPECT_EQ(caixa.texto, c.mensagem) << c.numero;
    // For the information message the type is checked and the title is not.
    if (QString(c.titulo) != "Informação") {
      EXPECT_EQ(caixa.titulo, c.titulo) << c.numero;
      EXPECT_EQ(caixa.tipo, TTipoMensagem::Alerta) << c.numero;
    } else {
      EXPECT_EQ(caixa.tipo, TTipoMensagem::Informacao) << c.numero;
    }
    EXPECT_EQ(novasMensagens().size(), 1) << c.numero;
    EXPECT_EQ(m_janela->NumLiq()->text(), c.numeroDepois) << c.numero;
    // The state after a refusal is the same in each case: focus on the number, printing disabled
    // and no rows in the grid.
    EXPECT_EQ(foco(), m_janela->NumLiq()) << c.numero;
    EXPECT_FALSE(m_janela->BtOK()->isEnabled()) << c.numero;
    EXPECT_EQ(m_janela->grade()->rowCount(), 0) << c.numero;
  }
  // A registered number passes and hands the focus to "&Localizar".
  digitaNumero("41");
  EXPECT_TRUE(novasMensagens().isEmpty());
  EXPECT_EQ(foco(), m_janela->BtLocalizar());
  EXPECT_EQ(m_previas, 0);
}

// Follows a reprint from the number to the cleared window, and checks along the way which controls
// are enabled and where the focus goes.
TEST_F(RqReimpressao, LoteDosVinculosReimpresso)
{
  lote41();
  abreJanela();
  EXPECT_EQ(m_janela->windowTitle(), "Reimpressão Liquidação em Lote");
  // Of the names given, those enabled come back. BtOK is missing because there is nothing to print
  // before a search has filled the grid.
  EXPECT_EQ(habilitados({"BtLocalizar", "BtOK", "BtLimpar", "BtSair"}),
            (QStringList{"BtLocalizar", "BtLimpar", "BtSair"}));
  digitaNumero("41");
  // Enter on a focused button moves to the next control; it presses nothing.
  ASSERT_EQ(foco(), m_janela->BtLocalizar());
  tecla(Qt::Key_Return);
  EXPECT_EQ(m_janela->grade()->rowCount(), 0);
  EXPECT_NE(foco(), m_janela->BtLocalizar());
  teste::clica(m_janela->BtLocalizar());
  ASSERT_EQ(m_janela->grade()->rowCount(), 3);
  // Ten columns in grid order: 155,00 is the net value, 10,00 the discount and 5,00 the interest.
  // The last two, interest and history, are the columns 8 and 9 found hidden below.
  EXPECT_EQ(linhaGrade(1), (QStringList{"NF200", "DP", "10/03/2024", "155,00", "01", "41", "10,00",
                                        "000008 - BETA SERVICOS GERAIS", "5,00", "Pgto. doc. NF200 BETA SERVICOS GERAIS"}));
  EXPECT_TRUE(m_janela->grade()->isColumnHidden(8));
  EXPECT_TRUE(m_janela->grade()->isColumnHidden(9));
  EXPECT_FALSE(m_janela->progresso()->isVisible());
  EXPECT_TRUE(m_janela->BtOK()->isEnabled());
  EXPECT_EQ(foco(), m_janela->BtOK());
  // The number is locked while its rows are listed, so the number on screen cannot drift away from
  // the batch that would be printed.
  EXPECT_FALSE(m_janela->NumLiq()->isEnabled());
  tecla(Qt::Key_Return);  // on "&Imprimir": moves on, prints nothing
  EXPECT_EQ(m_previas, 0);
  teste::clica(m_janela->BtOK());
  EXPECT_EQ(m_previas, 1);
  // The reprint's number column reads "Cheque"; the copies are those of the batch.
  const QStringList cheques = rqSecoes(m_impresso, "Cheque");
  // As on the first printing, the five bank rows give three copies.
  ASSERT_EQ(cheques.size(), 3);
  EXPECT_TRUE(cheques.at(0).startsWith("Banco Agência Conta Cheque Valor 0001 - BANCO ALFA 00001 12345 000123 200,00"))
    << cheques.at(0).toStdString();
  EXPECT_TRUE(cheques.at(2).contains("DOC77 205,00")) << cheques.at(2).toStdString();
  EXPECT_TRUE(rqSecoes(m_impresso, "InformacoesGerais").value(0).startsWith(
    "Número da liquidação: 41 Valor gerado no caixa: R$ 50,00 Valor aproveitado de crédito: R$ 25,00 "
    "Filial: 01-FILIAL CENTRO  10/03/2024"));
  // Printing clears the window.
  EXPECT_EQ(m_janela->grade()->rowCount(), 0);
  // The field is opened again and empty, ready for another number.
  EXPECT_TRUE(m_janela->NumLiq()->isEnabled());
  EXPECT_TRUE(m_janela->NumLiq()->text().isEmpty());
  EXPECT_FALSE(m_janela->BtOK()->isEnabled());
  EXPECT_TRUE(mensagens->caixas().isEmpty());
}

// An older batch without links must give a complete receipt as well: its documents from the
// payable movements, its bank and cash amounts from the movements named in the single row.
TEST_F(RqReimpressao, LoteAntigoDaTabelaDeUmaLinha)
{
  lote17();
  abreJanela();
  digitaNumero("17");
  teste::clica(m_janela->BtLocalizar());
  ASSERT_EQ(m_janela->grade()->rowCount(), 2);
  teste::clica(m_janela->BtOK());
  // The pages compared below are filled by the preview, so there is no point in going on if it was
  // not asked for.
  ASSERT_EQ(m_previas, 1);
  const QStringList cheques = rqSecoes(m_impresso, "Cheque");
  ASSERT_EQ(cheques.size(), 2);
  EXPECT_TRUE(cheques.at(0).startsWith("Banco Agência Conta Cheque Valor 0002 - BANCO BETA 00001 12345 000501 120,00 "
                                       "Paguei por este cheque/documento a quantia de: CENTO E VINTE REAIS."))
    << cheques.at(0).toStdString();
  // With no pre-dated cheque, the copy bears the date of the bank movement, 8 March. The header
  // further down shows 10 March, when the payables were settled.
  EXPECT_TRUE(cheques.at(0).contains("SAO PAULO, 08 de Março de 2024"));
  EXPECT_TRUE(cheques.at(1).contains("000502 60,00")) << cheques.at(1).toStdString();
  EXPECT_EQ(rqSecoes(m_impresso, "InformacoesGerais").value(0),
            "Número da liquidação: 17 Valor gerado no caixa: R$ 20,00 Filial: 01-FILIAL CENTRO  10/03/2024 "
            "Documento Fornecedor Histórico Valor");
  EXPECT_EQ(rqSecoes(m_impresso, "Documento"),
            (QStringList{"AN10 000007 - ACME COMERCIO DE MATERIAIS LTDA PARCELA 1 120,00",
                         "AN11 000008 - BETA SERVICOS GERAIS PARCELA 2 80,00"}));
}

// Batch 50 of branch 02, which the window for one branch does not list, is found when the branches
// are not restricted. The second half covers the keys.
TEST_F(RqReimpressao, TodasAsFiliaisEEsc)
{
  pago(50, "02", "NF500", "000008", 10, "000000000601", "OUTRA");
  abreJanela(true);
  digitaNumero("50");
  teste::clica(m_janela->BtLocalizar());
  ASSERT_EQ(m_janela->grade()->rowCount(), 1);
  // Column 4 is the branch of the document.
  EXPECT_EQ(linhaGrade(0).value(4), "02");
  // Up goes back a control, except inside the grid.
  EXPECT_EQ(foco(), m_janela->BtOK());
  tecla(Qt::Key_Up);
  EXPECT_EQ(foco(), m_janela->BtLocalizar());
  m_janela->grade()->setFocus();
  tecla(Qt::Key_Up);
  // Inside the grid the arrow belongs to the movement between rows, so the focus must stay where
  // it is.
  EXPECT_EQ(foco(), m_janela->grade());
  // Esc with rows clears; Esc on the empty window closes it.
  tecla(Qt::Key_Escape);
  EXPECT_EQ(m_janela->grade()->rowCount(), 0);
  EXPECT_FALSE(m_janela->BtOK()->isEnabled());
  EXPECT_EQ(foco(), m_janela->NumLiq());
  // The first Esc only cleared the rows; the window must still exist for the second one to have
  // anything to close.
  EXPECT_FALSE(m_janela.isNull());
  tecla(Qt::Key_Escape);
  processa();
  // A deletion put off with deleteLater is not certain to be carried out by merely processing
  // events. Sending the deferred deletions here makes the pointer null before it is checked.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(m_janela.isNull());
  EXPECT_EQ(m_previas, 0);
}

// ------------------------------------------------- through the batch writer

namespace {

// A cheque of the cheques tab: pre-dated when it has an emission date, else
// a bank document of the shared account 0002/00001/777.
TChequeLiquidacaoLote rqCheque(const QString& numero, double valor, bool predatado)
{
  TChequeLiquidacaoLote c;
  // The flag picks the account, 0001/00001/12345 of branch 01 or 0002/00001/777 of ZZ. Both
  // accounts must be in CONTAS, where RqLoteGravado puts them. The emission date is filled in for
  // both kinds, so it does not tell them apart here.
  const QString empresa = predatado ? "01" : "ZZ";
  const QString banco = predatado ? "0001" : "0002";
  const QString conta = predatado ? "12345" : "777";
  c.Predata.SetCodempresa(empresa);
  c.Predata.SetCodbanco(banco);
  c.Predata.SetCodagen("00001");
  c.Predata.SetConta(conta);
  c.Predata.SetNumcheque(numero);
  c.Predata.SetVlrcheque(valor);
  c.Predata.SetDt_emissao(QDate(2024, 4, 15).startOfDay());
  c.Predata.SetDt_entrada(QDate(2024, 3, 10).startOfDay());
  c.Predata.SetHistorico("Pagto Doctos / Fornecedores Diversos");
  c.Predata.SetLancado("N");
  c.Predata.SetCodmoeda("01");
  // The -1 is set for a bank document alone; a pre-dated cheque leaves the field untouched.
  if (!predatado) c.Predata.SetNumliqlotepagar(-1);
  // The second record repeats the branch, bank, agency, account and number of the first, so both
  // speak of the same cheque. Its emission date is the payment day, 10 March, and not the 15 April
  // of the pre-dated record.
  c.Chemiti.SetCodempresa(empresa);
  c.Chemiti.SetCodbanco(banco);
  c.Chemiti.SetCodagen("00001");
  c.Chemiti.SetConta(conta);
  c.Chemiti.SetNumcheque(numero);
  c.Chemiti.SetValorcheque(valor);
  c.Chemiti.SetDt_emissao(QDate(2024, 3, 10).startOfDay());
  c.Chemiti.SetEmitido("N");
  c.Chemiti.SetGerarbanco("S");
  return c;
}

TDocumentoLiquidacaoLote rqDocumento(const QString& codDocto, const QString& fornec, double valor, int indice)
{
  // indice is the position of the document in the list, counted from zero. The observation is the
  // text that the receipt later prints as the history, "Pgto. doc. NF100" for example.
  TDocumentoLiquidacaoLote d;
  d.CodEmpresa = "01";
  d.TipoDocto = "DP";
  d.CodDocto = codDocto;
  d.CodFornec = fornec;
  d.SituacaoVista = "1";
  d.ValorDoctoVisto = valor;
  d.Observacao = "Pgto. doc. " + codDocto;
  d.IndexLista = indice;
  return d;
}

} // namespace

// Supplies the parameters, operation, payment form, accounts and credit for a batch paid by
// TLiquidacaoLoteBO itself, so the receipt is checked against rows the writer produced and not
// against the hand-made ones of lote41.
class RqLoteGravado : public RqRecibo {
protected:
  void SetUp() override
  {
    RqRecibo::SetUp();
    // PARAPAG is emptied first so that it holds just the row inserted here. Operation 020 and
    // payment form 01 are the ones the test passes in, and the credit of 80 is more than the 30 it
    // uses.
    for (const char* sql : {
           "DELETE FROM PARAPAG",
           "INSERT INTO PARAPAG (PEDDTENTRADA, UTDT_VENCINI, INFCENTROCUSTO, USARDTMOV, PREDATADOLANCAMOVIBAN, "
           "PERMITECNTCAIXALIQUIDACAO) VALUES ('N', 'N', 'S', 'N', 'N', 0)",
           "INSERT INTO CDOPERC (CODOPER, GERACTB, STNFNAODESTACA) VALUES ('001', 'N', 'N')",
           "INSERT INTO CDOPERC (CODOPER, TPOPERACAO, INTBAN, INTCXA, INTPREDATA, EMITECHEQUE, GERACTB, STNFNAODESTACA) "
           "VALUES ('020', '6', '3', '3', '3', 'S', 'N', 'N')",
           "INSERT INTO FORPGTO (CODFORMA, DESCFORMA, ORIGDEST, TIPOLANPAG) VALUES ('01', 'CHEQUE', 'B', '007')",
           "INSERT INTO CONTAS (CODBANCO, CODAGEN, CONTA, CODEMPRESA) VALUES ('0001', '00001', '12345', '01')",
           "INSERT INTO CONTAS (CODBANCO, CODAGEN, CONTA, CODEMPRESA) VALUES ('0002', '00001', '777', 'ZZ')",
           "INSERT INTO SALDOST (CODEMPRESA, DATASALDO, SALDOINICIAL) VALUES ('01', '2024-01-01', 'S')",
           "INSERT INTO CREDITO_FORNECEDOR (ID, CODEMPRESA, TIPODOCUMENTO, DOCUMENTO, CODFORNEC, TIPOREGISTRO, "
           "TIPODOCUMENTOBAIXA, DOCUMENTOBAIXA, VALOR_MOVIMENTO, VALOR_APROVEITADO, CODEMPRESAORIGEM) "
           "VALUES (0, '01', 'DV', 'DEV1', '000007', 'C', '', '', 80, 0, '01')",
         })
      executar(QString::fromUtf8(sql));
  }
};

// Runs the whole path: documents entered, paid as a batch, printed and reprinted. The reprint must
// show the same documents and the same copies as the first receipt.
TEST_F(RqLoteGravado, LotePagoPeloGravadorImpressoEReimpresso)
{
  // The writer works on a connection of its own, while the receipt is read through conexao(). What
  // the receipt shows has therefore been committed.
  std::unique_ptr<TConexaoBanco> cn(pgNovaConexao(caminhoBanco(), "CnRqLote"));
  for (const auto& [doc, fornec, valor] :
       {std::tuple{"NF100", "000007", 100.0}, std::tuple{"NF200", "000007", 150.0}, std::tuple{"NF300", "000007", 50.0}}) {
    TDocumentoEntradaPagar d = pgDocumentoManual(doc, "DP", valor);
    // The supplier is replaced before saving, because the batch and its credit are those of
    // supplier 000007.
    d.CodFornec = fornec;
    TGravaDocumentoPagarBO(cn.get()).FIncluir(d);
  }
  TDadosLiquidacaoLote l;
  l.CodEmpresa = "01";
  l.CodOper = "020";
  l.DtPagamento = QDate(2024, 3, 10);
  l.CodFormaPgto = "01";
  l.ContaCxa = "0000011";
  l.Historico = "Pagto lote caixa";
  l.ChkBancos = l.ChkCaixa = l.ChkPreData = true;
  l.Usuario = "ADMIN";
  l.CodFornec = "000007";
  // The three documents come to 100 + 150 + 50 = 300, met by 50 in cash, cheques of 120 and 100,
  // and 30 of credit.
  l.Documentos = {rqDocumento("NF100", "000007", 100, 0), rqDocumento("NF200", "000007", 150, 1),
                  rqDocumento("NF300", "000007", 50, 2)};
  l.VlrCaixa = 50;
  l.Cheques = {rqCheque("000101", 120, true), rqCheque("DOC77", 100, false)};
  TCreditoUsadoLote credito;
  credito.CodEmpresa = credito.CodEmpresaOrigem = "01";
  credito.TipoDocumento = "DV";
  credito.Documento = "DEV1";
  credito.CodFornec = "000007";
  credito.Valor = 30;
  l.Creditos = {credito};
  // Repeats the sum of the list of credits, here a single one; the two have to agree.
  l.CreditoUtilizado = 30;
  const int numero = TLiquidacaoLoteBO(cn.get()).FLiquidar(l);
  // The number names the batch in each step that follows, so without a positive one the test
  // stops.
  ASSERT_GT(numero, 0);

  // The receipt the batch window shows after the commit.
  QList<TPaginaReciboLiqLote> impresso;
  // Only counts: the pages compared below come from the separate load that follows, not from the
  // preview.
  TExecutorModal::setExecutor([&](QDialog*) {
    ++m_previas;
    return int(QDialog::Rejected);
  });
  TDadosReciboLiqLote dados;
  ASSERT_TRUE(TReciboLiqLote::FCarregaLiquidacao(conexao(), numero, {}, dados));
  impresso = TReciboLiqLote::FPaginas(dados);
  TReciboLiqLote::PImprime(conexao(), QString::number(numero), nullptr);
  EXPECT_EQ(m_previas, 1);
  EXPECT_TRUE(mensagens->caixas().isEmpty());
  const QStringList cheques = rqSecoes(impresso, "Cheque");
  ASSERT_EQ(cheques.size(), 2);
  // The pre-dated cheque comes before the bank document, as in the batches written by hand.
  EXPECT_TRUE(cheques.at(0).startsWith("Banco Agência Conta Cheque/Documento Valor 0001 - BANCO ALFA 00001 12345 000101 "
                                       "120,00 Paguei por este cheque/documento a quantia de: CENTO E VINTE REAIS."))
    << cheques.at(0).toStdString();
  EXPECT_TRUE(cheques.at(0).contains("SAO PAULO, 15 de Abril de 2024")) << cheques.at(0).toStdString();
  // The bank document of the shared account, from its bank movement.
  EXPECT_TRUE(cheques.at(1).startsWith("Banco Agência Conta Cheque/Documento Valor 0002 - BANCO BETA 00001 777 DOC77 "
                                       "100,00 Paguei por este cheque/documento a quantia de: CEM REAIS."))
    << cheques.at(1).toStdString();
  EXPECT_EQ(rqSecoes(impresso, "InformacoesGerais").value(0),
            QString("Número da liquidação: %1 Valor gerado no caixa: R$ 50,00 Valor aproveitado de crédito: R$ 30,00 "
                    "Filial: 01-FILIAL CENTRO  10/03/2024 Documento Fornecedor Histórico Valor")
              .arg(numero));
  EXPECT_EQ(rqSecoes(impresso, "Documento"),
            (QStringList{"NF100 000007 - ACME COMERCIO DE MATERIAIS LTDA Pgto. doc. NF100 100,00",
                         "NF200 000007 - ACME COMERCIO DE MATERIAIS LTDA Pgto. doc. NF200 150,00",
                         "NF300 000007 - ACME COMERCIO DE MATERIAIS LTDA Pgto. doc. NF300 50,00"}));

  // Reprinted: the same copies and documents.
  TExecutorModal::setExecutor([this](QDialog* d) {
    // The counter goes on from the 1 of the first printing, which is why 2 is expected at the end.
    if (d->objectName() == "PreviewReciboLiqLote") ++m_previas;
    return int(QDialog::Rejected);
  });
  auto* j = abre<TFReimpLiqLote>([] { return new TFReimpLiqLote(nullptr); });
  j->NumLiq()->setText(QString::number(numero));
  teste::clica(j->BtLocalizar());
  ASSERT_EQ(j->grade()->rowCount(), 3);
  // A copy, taken before printing clears the window, which can also be altered below without
  // touching the window's own data.
  TDadosReciboLiqLote reimpresso = j->dados();
  EXPECT_EQ(rqSecoes(TReciboLiqLote::FPaginas(reimpresso), "Documento"), rqSecoes(impresso, "Documento"));
  // A reprint heads the number column "Cheque" and each load stamps its own time. With the mark
  // removed and the first time put back, the copies can be compared text for text; the document
  // sections above needed neither.
  reimpresso.Reimpressao = false;
  reimpresso.DataHora = dados.DataHora;
  EXPECT_EQ(rqSecoes(TReciboLiqLote::FPaginas(reimpresso), "Cheque"), cheques);
  teste::clica(j->BtOK());
  EXPECT_EQ(m_previas, 2);
  // The cleared grid shows that the printing ran to its end, although the executor answered the
  // preview with Rejected.
  EXPECT_EQ(j->grade()->rowCount(), 0);
}
