// The receipt of an individual liquidation read back from the printed page:
// full and partial payments with the cheque and the payment-method endings,
// the cheque's total, the note line, the receipt built from a stored
// movement, the print-destination dialog's choices; and the list of open
// receivables shown before paying a supplier who is also a driver.
#include "UCliqueUsuario.h"
#include "UApoioCadastros.h"
#include "UDestinoImpressaoTeste.h"
#include "core/controles/UExecutorModal.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "payables/liquidation/UFliqDocRecAbertos.h"
#include "payables/liquidation/UReciboLiquidacao.h"
#include "reporting/textprint/UPFPreview.h"
#include "reporting/textprint/UPrintFast.h"
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <initializer_list>
#include <utility>

namespace {

// A printed line: each text at its column.
QString rlLinha(std::initializer_list<std::pair<int, const char*>> partes)
{
  // Columns count from zero and must be given in ascending order. leftJustified pads but does not
  // cut, so a text that already runs past the next column pushes the following one to the right.
  // For {16, "123"}, {29, "NF"}: 16 blanks, "123" up to column 18, blanks up to 28, then "NF".
  QString s;
  for (const auto& p : partes) s = s.leftJustified(p.first, QLatin1Char(' ')) + QString::fromUtf8(p.second);
  return s;
}

// Both rules span the full page width of 120 that the title test checks; the body is compared line
// by line, so their length matters.
const QString kRlTraco = QString(120, QLatin1Char('-'));
const QString kRlIgual = QString(120, QLatin1Char('='));

// A payment of NF 123 of supplier 000010, by cheque 000123 of account 12345-6.
TDadosReciboLiquidacao rlDados(double aberto, double pago)
{
  // Cheque data and payment method are both filled in, so the ending printed depends only on the
  // flags. FlagBanco, IntPredata, PredataMarcado and the notes keep their defaults; a test that
  // depends on them sets them itself.
  TDadosReciboLiquidacao d;
  d.CodFornec = "000010";
  d.NomeFornec = "FORNECEDOR ALFA LTDA";
  d.CodDocto = "123";
  d.TipoDocto = "NF";
  d.Vencimento = "15/03/2024";
  d.ValorAberto = aberto;
  d.ValorPago = pago;
  d.Banco = "0001";
  d.Agencia = "00012";
  d.Conta = "12345-6";
  d.NumDocto = "000123";
  d.FormaPagto = "DINHEIRO";
  d.CodEmpresa = "01";
  return d;
}

} // namespace

// Prints receipts with no liquidation window involved and reads them back in two ways: rlCorpo
// takes the lines kept by the engine, rlArquivo the bytes sent to the printer file. Tests that
// change PARAPAG or print several receipts build a new TReciboLiquidacao each time and must switch
// ForcarGuardarConteudo on again, because the setting belongs to that object's engine.
class RlRecibo : public TesteCadastro {
protected:
  void SetUp() override
  {
    TesteCadastro::SetUp();
    TituloSistema = QStringLiteral("CONTAS A PAGAR");
    // The path goes into RELATORP.PORTA below, so it must be known before the rows are inserted.
    m_arquivo = QFileInfo(caminhoBanco()).absolutePath() + QStringLiteral("/recibo.prn");
    // PARAPAG is emptied first so that exactly one row remains; the tests update it later without
    // a WHERE clause.
    for (const QString& t :
         {QStringLiteral("DELETE FROM PARAPAG"),
          QStringLiteral("INSERT INTO PARAPAG (EMITERECIBOLIQIND, IMPRIMIROBSRECIBO) VALUES ('S', 'N')"),
          // The receipt's printer is a file.
          QStringLiteral("INSERT INTO RELATORP (SISTEMA, OPCAOMENU, CONFIGLOCAL, TAMANHOFORM, LINHASCABECALHO, "
                         "LINHASRODAPE, PORTA) VALUES ('PAG', 'FLiqIndi', '*DEFAULT*', 66, 0, 0, '%1')")
              .arg(m_arquivo)})
      executar(t);
    m_recibo = std::make_unique<TReciboLiquidacao>(conexao());
    m_recibo->motor()->ForcarGuardarConteudo = true;
    // The destination dialog answers with the button asked; a preview is
    // counted and closed.
    TExecutorModal::setExecutor([this](QDialog* d) {
      // The button and both counters are members, so a test can set or reset them between receipts
      // without installing a new executor.
      return teste::respondeDestino(d, m_botao, m_destinos, &m_previews);
    });
  }
  void TearDown() override
  {
    // The receipt was built on conexao(), so it is released before the base class tears down.
    m_recibo.reset();
    TesteCadastro::TearDown();
  }

  // The printed lines from the supplier's line to the last non-blank line.
  QStringList rlCorpo() const
  {
    QStringList linhas = m_recibo->motor()->ConteudoGuardado();
    // The title block above the supplier's line is skipped. If that line was never printed, i
    // reaches the end and mid(i) gives an empty list, which the tests take as "nothing printed".
    int i = 0;
    while (i < linhas.size() && !linhas[i].startsWith(u"Fornecedor: ")) ++i;
    linhas = linhas.mid(i);
    while (!linhas.isEmpty() && linhas.last().trimmed().isEmpty()) linhas.removeLast();
    return linhas;
  }
  QString rlArquivo() const
  {
    QFile f(m_arquivo);
    // A missing file gives an empty string, so "not printed to the port" needs no separate check.
    // Latin-1 maps each byte to one character, which keeps columns and line ends exact.
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
  }

  std::unique_ptr<TReciboLiquidacao> m_recibo;
  QString m_arquivo;
  QString m_botao = QStringLiteral("BtImprimir");
  int m_destinos = 0;
  int m_previews = 0;
};

// Compares the whole body for each mix of full or partial payment and ending, so an extra, absent
// or shifted line fails, not just a wrong amount.
TEST_F(RlRecibo, LinhasDasLiquidacoesTotalEParcialComCadaFinal)
{
  const QStringList cabecalho = {
      "Fornecedor: 000010 -- FORNECEDOR ALFA LTDA",
      "                Documento    Tipo    Vencimento                Valor", kRlTraco};
  const QStringList finalCheque = {
      "Cheque utilizado para a liquidacao:", "Empresa   Banco    Agencia      Conta      Nº Cheque           Valor",
      kRlTraco};
  struct Caso {
    const char* nome;
    double aberto, pago;
    bool banco;
    const char* predata;
    bool marcado;
    const char* valorAberto;
    const char* valorPago;
    bool cheque;
  } casos[] = {
      {"total com cheque", 1234.5, 1234.5, true, "1", false, "  1.234,50", "  1.234,50", true},
      {"parcial com cheque", 1234.5, 400, true, "1", false, "  1.234,50", "    400,00", true},
      {"parcial por forma de pagamento", 1000, 250.75, false, "1", false, "  1.000,00", "    250,75", false},
      {"total por forma de pagamento", 99.9, 99.9, false, "3", false, "      99,90", "      99,90", false},
      // The pre-dated integration always on, or asked and ticked: the cheque ending.
      {"pre-datado sempre", 50, 50, false, "2", false, "      50,00", "      50,00", true},
      {"pre-datado marcado", 50, 20, false, "3", true, "      50,00", "      20,00", true},
  };
  for (const Caso& c : casos) {
    TDadosReciboLiquidacao d = rlDados(c.aberto, c.pago);
    d.FlagBanco = c.banco;
    d.IntPredata = QString::fromLatin1(c.predata);
    d.PredataMarcado = c.marcado;
    // A new receipt per case makes sure the lines read back belong to this case alone.
    m_recibo = std::make_unique<TReciboLiquidacao>(conexao());
    m_recibo->motor()->ForcarGuardarConteudo = true;
    ASSERT_TRUE(m_recibo->PImprime(d)) << c.nome;
    // The open amount is right-aligned on the mask's ten characters from 58.
    const QString aberto = QString::fromLatin1(c.valorAberto).right(10);
    // Only the last ten characters count, so the literals in the table may carry extra blanks: "
    // 99,90" has eleven characters and becomes "     99,90".
    const QString pago = QString::fromLatin1(c.valorPago).right(10);
    QStringList esperado = cabecalho;
    // The document line shows the open amount, and the amount paid stands under the dashes in the
    // same columns, 58 to 67. For the partial cheque case that is "  1.234,50" above "    400,00".
    esperado << rlLinha({{16, "123"}, {29, "NF"}, {37, "15/03/2024"}}).leftJustified(58, u' ') + aberto
             << rlLinha({{53, "---------------"}}) << QString(58, u' ') + pago << " " << " " << kRlIgual;
    // The cheque ending prints the amount paid twice, on the cheque's line and again as its total;
    // the payment-method ending prints it once, after two blank lines and the label.
    if (c.cheque)
      esperado << finalCheque
               << rlLinha({{0, "01"}, {10, "0001"}, {19, "00012"}, {32, "12345-6"}, {43, "000123"}})
                          .leftJustified(58, u' ') + pago
               << rlLinha({{53, "---------------"}}) << QString(58, u' ') + pago;
    else
      esperado << " " << " " << "Formas de Pagamento: " << QStringLiteral("DINHEIRO").leftJustified(58, u' ') + pago;
    EXPECT_EQ(rlCorpo(), esperado) << c.nome;
  }
}

TEST_F(RlRecibo, TituloDataFilialEOTotalDoChequeNaoEZero)
{
  // The open and paid amounts differ on purpose: if the total took the open amount, it would show
  // 500,00 instead of 321,09.
  TDadosReciboLiquidacao d = rlDados(500, 321.09);
  d.FlagBanco = true;
  ASSERT_TRUE(m_recibo->PImprime(d));
  // The title, branch and date come before the supplier's line, which rlCorpo cuts off, so the
  // complete stored text is searched.
  const QStringList todas = m_recibo->motor()->ConteudoGuardado();
  const QString texto = todas.join(u'\n');
  EXPECT_TRUE(texto.contains(u"LIQUIDACAO INDIVIDUAL")) << texto.toStdString();
  EXPECT_TRUE(texto.contains(u"DATA: 15/03/2024")) << texto.toStdString();
  EXPECT_TRUE(texto.contains(u"FILIAL UM")) << texto.toStdString();
  EXPECT_TRUE(texto.contains(u"CONTAS A PAGAR")) << texto.toStdString();
  EXPECT_EQ(m_recibo->motor()->PageWidth, 120);
  // The cheque's total is the amount paid, never "0,00".
  const QStringList corpo = rlCorpo();
  // last() must not be called on an empty list, so the test stops here if nothing was printed.
  ASSERT_FALSE(corpo.isEmpty());
  EXPECT_EQ(corpo.last(), QString(58, u' ') + QStringLiteral("    321,09"));
  EXPECT_FALSE(corpo.last().contains(u"0,00 ") || corpo.last().trimmed() == u"0,00");
}

// HISTORICO works as the switch between the two notes. When it is filled, the movement's note is
// printed; when it is empty, ANOTACOES is used, even though ObservacaoMov is set in every case. If
// both are empty, or the parameter is 'N', there is no note.
TEST_F(RlRecibo, LinhaDeObservacaoConformeParametroENotas)
{
  struct Caso {
    const char* imprimir;
    const char* historico;
    const char* anotacoes;
    const char* linha;  // nullptr: no note line
  } casos[] = {
      // The liquidation's note, not the payable's, right after the label.
      {"S", "NOTA DO DOCUMENTO", "ANOTADO", "Observação: PAGO COM ATRASO"},
      {"S", "", "ANOTADO", "Observação: ANOTADO"},
      {"S", "", "", nullptr},
      {"N", "NOTA DO DOCUMENTO", "ANOTADO", nullptr},
  };
  for (const Caso& c : casos) {
    executar(QStringLiteral("UPDATE PARAPAG SET IMPRIMIROBSRECIBO = '%1'").arg(QString::fromLatin1(c.imprimir)));
    TDadosReciboLiquidacao d = rlDados(100, 100);
    d.Historico = QString::fromUtf8(c.historico);
    d.Anotacoes = QString::fromUtf8(c.anotacoes);
    d.ObservacaoMov = QStringLiteral("PAGO COM ATRASO");
    // The receipt is created after the parameter has been updated, so it cannot be holding the
    // previous case's setting.
    m_recibo = std::make_unique<TReciboLiquidacao>(conexao());
    m_recibo->motor()->ForcarGuardarConteudo = true;
    ASSERT_TRUE(m_recibo->PImprime(d));
    const QStringList corpo = rlCorpo();
    // Index 6 follows the supplier, the column titles, the rule, the document, the dashes and the
    // amount paid, so at least seven lines are needed before it can be read.
    ASSERT_GE(corpo.size(), 7);
    // Without a note that position holds a line with a single blank, not the next part of the
    // receipt.
    const QString esperada = c.linha ? QString::fromUtf8(c.linha) : QStringLiteral(" ");
    EXPECT_EQ(corpo[6], esperada) << c.imprimir << c.historico;
  }
}

// Checks the choice alone, without printing. A bank payment gives the cheque ending whatever the
// pre-dated setting; without one, "2" is enough and "3" needs the tick. The tick has no effect
// with "1", and an empty setting counts as no integration.
TEST_F(RlRecibo, FinalEscolhidoPelasIntegracoes)
{
  struct Caso {
    bool banco;
    const char* predata;
    bool marcado;
    bool cheque;
  } casos[] = {
      {true, "1", false, true},   {false, "2", false, true}, {false, "3", true, true},
      {false, "3", false, false}, {false, "1", true, false}, {false, "", false, false},
  };
  for (const Caso& c : casos) {
    TDadosReciboLiquidacao d;
    d.FlagBanco = c.banco;
    d.IntPredata = QString::fromLatin1(c.predata);
    d.PredataMarcado = c.marcado;
    EXPECT_EQ(TReciboLiquidacao::FFinalCheque(d), c.cheque) << c.banco << c.predata << c.marcado;
  }
}

// Rebuilds the receipt data from the tables and then prints it, so both the query and the layout
// are checked against the same movement.
TEST_F(RlRecibo, DadosDoMovimentoGravado)
{
  // A payable of 1.000,00 paid 300,00 and then 400,00 with 10,00 discount and
  // 5,00 interest; the receipt of the second payment.
  for (const char* t :
       {"INSERT INTO FORNECE (CODFORNEC, NOME) VALUES ('000010', 'FORNECEDOR ALFA LTDA')",
        "INSERT INTO FORPGTO (CODFORMA, DESCFORMA) VALUES ('02', 'CHEQUE')",
        "INSERT INTO CDOPERC (CODOPER, INTBAN, INTPREDATA, STNFNAODESTACA) VALUES ('050', '2', '1', 'N')",
        "INSERT INTO DOCUPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, DT_VENCIMENTO, VALORDOCTO, VALORDESC, "
        "VALORPAGO, JUROSMULTA, SITUACAO, SIST_MANU, ORDEM, NUMORD, HISTORICO, ANOTACOES) VALUES ('01', 'NF', "
        "'123', '000010', '15.03.2024', 1000, 10, 700, 5, '3', 'M', '1', '000000000001', 'COMPRA', 'ANOTADO')",
        "INSERT INTO MOVIPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, NUMORD, TIPOMOV, VALORMOV) "
        "VALUES ('01', 'NF', '123', '000010', '000000000001', '1', 1000)",
        "INSERT INTO MOVIPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, NUMORD, TIPOMOV, VALORMOV, VALORDESC, "
        "JUROSMULTA) VALUES ('01', 'NF', '123', '000010', '000000000002', '5', 300, 0, 0)",
        "INSERT INTO MOVIPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, NUMORD, TIPOMOV, VALORMOV, VALORDESC, "
        "JUROSMULTA, CODBANCOPGTO, CODAGENPGTO, CONTAPGTO, NUMDOCPGTO, CODFORMAPGTO, CODOPER, OBSERVACAO) "
        "VALUES ('01', 'NF', '123', '000010', '000000000003', '5', 400, 10, 5, '0001', '00012', '12345-6', "
        "'000123', '02', '050', 'SEGUNDA PARCELA')"})
    executar(QString::fromUtf8(t));

  TDadosReciboLiquidacao d;
  // An unknown NUMORD is reported by the return value; the same d is then filled by the valid
  // call.
  EXPECT_FALSE(TReciboLiquidacao::FDadosDoMovimento(conexao(), QStringLiteral("000000000099"), d));
  ASSERT_TRUE(TReciboLiquidacao::FDadosDoMovimento(conexao(), QStringLiteral("000000000003"), d));
  // The due date stored as '15.03.2024' comes back as "15/03/2024", and the payment method is the
  // description of code '02', not the code. All texts are compared in one list, so one failure
  // shows every field.
  EXPECT_EQ(QStringList({d.CodEmpresa, d.CodFornec, d.NomeFornec, d.TipoDocto, d.CodDocto, d.Vencimento, d.Banco,
                         d.Agencia, d.Conta, d.NumDocto, d.FormaPagto, d.Historico, d.Anotacoes, d.ObservacaoMov}),
            QStringList({"01", "000010", "FORNECEDOR ALFA LTDA", "NF", "123", "15/03/2024", "0001", "00012",
                         "12345-6", "000123", "CHEQUE", "COMPRA", "ANOTADO", "SEGUNDA PARCELA"}));
  // Open before this payment: 1.000,00 less the first 300,00.
  EXPECT_DOUBLE_EQ(d.ValorAberto, 700);
  // This is VALORMOV as stored. The discount of 10 and the interest of 5 are not worked in, which
  // would give 395.
  EXPECT_DOUBLE_EQ(d.ValorPago, 400);
  // The flag is set although this test inserts no MOVIBAN row; the movement has its bank columns
  // filled and an operation with INTBAN '2'.
  EXPECT_TRUE(d.FlagBanco);

  ASSERT_TRUE(m_recibo->PImprime(d));
  const QStringList corpo = rlCorpo();
  ASSERT_GE(corpo.size(), 6);
  EXPECT_EQ(corpo[3], rlLinha({{16, "123"}, {29, "NF"}, {37, "15/03/2024"}, {58, "    700,00"}}));
  EXPECT_EQ(corpo[5], rlLinha({{58, "    400,00"}}));
  EXPECT_EQ(corpo.last(), rlLinha({{58, "    400,00"}}));
}

// PEmite first looks at EMITERECIBOLIQIND: with 'N' the dialog is not even opened. It returns true
// in all four cases, including the cancelled one, so the result does not tell whether anything was
// printed; the counters, the stored lines and the file do.
TEST_F(RlRecibo, DestinoEscolhidoNoDialogo)
{
  struct Caso {
    const char* emite;
    const char* botao;
    int destinos, previews;
    bool impresso, arquivo;
  } casos[] = {
      {"N", "BtImprimir", 0, 0, false, false},
      {"S", "BtCancelar", 1, 0, false, false},
      {"S", "BtImprimir", 1, 0, true, true},
      {"S", "BtVisualizar", 1, 1, true, false},
  };
  for (const Caso& c : casos) {
    executar(QStringLiteral("UPDATE PARAPAG SET EMITERECIBOLIQIND = '%1'").arg(QString::fromLatin1(c.emite)));
    // A file left by an earlier case would look like output of this one.
    QFile::remove(m_arquivo);
    m_destinos = m_previews = 0;
    m_botao = QString::fromLatin1(c.botao);
    m_recibo = std::make_unique<TReciboLiquidacao>(conexao());
    m_recibo->motor()->ForcarGuardarConteudo = true;
    TDadosReciboLiquidacao d = rlDados(80, 80);
    d.FlagBanco = true;
    EXPECT_TRUE(m_recibo->PEmite(d)) << c.emite << c.botao;
    EXPECT_EQ(m_destinos, c.destinos) << c.botao;
    EXPECT_EQ(m_previews, c.previews) << c.botao;
    // A preview also fills the stored lines, so they show that a receipt was composed, and only
    // the file shows that it reached the printer.
    EXPECT_EQ(!rlCorpo().isEmpty(), c.impresso) << c.botao;
    const QString arquivo = rlArquivo();
    EXPECT_EQ(arquivo.contains(u"LIQUIDACAO INDIVIDUAL"), c.arquivo) << c.botao;
    if (c.arquivo) {
      // In the file the lines end in CR LF, and the total keeps the layout of the stored lines: 58
      // blanks and a ten-character amount.
      EXPECT_TRUE(arquivo.contains(QString(53, u' ') + "---------------\r\n" + QString(58, u' ') + "     80,00"))
          << arquivo.toStdString();
    }
  }
}

// ------------------------------------------------------------------ the driver's open receivables

class RlMotorista : public TesteCadastro {
protected:
  // The list is reached in three steps: supplier to MOTORISTAS by CODFORNEC, then to the customers
  // by CODCLIENTE, then to their DOCUREC rows with SITUACAO '1'. Supplier 10 ends with R1 and R2;
  // supplier 20 has a driver but only a row with '2'; supplier 30 has no driver at all.
  void SetUp() override
  {
    TesteCadastro::SetUp();
    for (const char* t : {
             "INSERT INTO FORNECE (CODFORNEC, NOME) VALUES ('000010', 'JOAO MOTORISTA')",
             "INSERT INTO FORNECE (CODFORNEC, NOME) VALUES ('000020', 'PEDRO MOTORISTA')",
             "INSERT INTO FORNECE (CODFORNEC, NOME) VALUES ('000030', 'FORNECEDOR COMUM')",
             // Supplier 10 drives as two customers; supplier 20's customer owes nothing open.
             "INSERT INTO MOTORISTAS (CODMOTORISTA, NOMEMOTORISTA, CODCLIENTE, CODFORNEC) VALUES (1, 'JOAO', "
             "'00000001', '000010')",
             "INSERT INTO MOTORISTAS (CODMOTORISTA, NOMEMOTORISTA, CODCLIENTE, CODFORNEC) VALUES (2, 'JOAO', "
             "'00000002', '000010')",
             "INSERT INTO MOTORISTAS (CODMOTORISTA, NOMEMOTORISTA, CODCLIENTE, CODFORNEC) VALUES (3, 'PEDRO', "
             "'00000003', '000020')",
             "INSERT INTO DOCUREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, DT_VENCIMENTO, VALORDOCTO, SITUACAO) "
             "VALUES ('01', 'DP', 'R1', '00000001', '10.04.2024', 1234.5, '1')",
             "INSERT INTO DOCUREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, DT_VENCIMENTO, VALORDOCTO, SITUACAO) "
             "VALUES ('02', 'DP', 'R2', '00000002', '20.05.2024', 80, '1')",
             // Partly paid, settled, or another customer's: not listed.
             "INSERT INTO DOCUREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, DT_VENCIMENTO, VALORDOCTO, SITUACAO) "
             "VALUES ('01', 'DP', 'R3', '00000001', '10.04.2024', 50, '3')",
             "INSERT INTO DOCUREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, DT_VENCIMENTO, VALORDOCTO, SITUACAO) "
             "VALUES ('01', 'DP', 'R4', '00000003', '10.04.2024', 60, '2')",
             "INSERT INTO DOCUREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, DT_VENCIMENTO, VALORDOCTO, SITUACAO) "
             "VALUES ('01', 'DP', 'R5', '00000009', '10.04.2024', 70, '1')"})
      executar(QString::fromUtf8(t));
  }
  void TearDown() override
  {
    // The list is reached through a shared instance, so one left open would carry over into the
    // next test with this test's connection.
    if (TFliqDocRecAbertos* j = TFliqDocRecAbertos::instancia()) delete j;
    TesteCadastro::TearDown();
  }

  // Shows the list for the supplier; the modal window is read (grid lines
  // sorted, each as its cells joined by "|") and then driven by `acao`.
  bool rlMostra(const char* fornecedor, const std::function<void(TFliqDocRecAbertos*)>& acao = {})
  {
    // Everything is cleared first, so m_mostrada equal to 0 afterwards means that this call opened
    // no window.
    m_linhas.clear();
    m_cabecalhos.clear();
    m_mostrada = 0;
    // The action is captured by copy because the executor stays installed after this method
    // returns, when the parameter no longer exists.
    TExecutorModal::setExecutor([this, acao](QDialog* d) {
      auto* j = qobject_cast<TFliqDocRecAbertos*>(d);
      // Any other dialog is rejected at once, without being counted or read.
      if (!j) return int(QDialog::Rejected);
      ++m_mostrada;
      m_titulo = j->windowTitle();
      // The executor stands in for exec(), so it has to show the window, let its events run and
      // supply the result itself.
      d->show();
      processa();
      QTableWidget* g = j->findChild<QTableWidget*>(QStringLiteral("StgDocAbertos"));
      for (int c = 0; c < g->columnCount(); ++c) m_cabecalhos << g->horizontalHeaderItem(c)->text();
      for (int l = 0; l < g->rowCount(); ++l) {
        QStringList v;
        for (int c = 0; c < g->columnCount(); ++c) v << (g->item(l, c) ? g->item(l, c)->text() : QString());
        m_linhas << v.join(u'|');
      }
      // Sorting makes the comparison independent of the order in which the rows were loaded.
      m_linhas.sort();
      if (acao) acao(j);
      // The action may already have closed the window, and its result must then be kept. The
      // window frees itself through a deferred delete, so d can still be read here.
      if (d->isVisible()) d->done(QDialog::Rejected);
      return d->result();
    });
    return TFliqDocRecAbertos::PMostraSeHouver(QString::fromLatin1(fornecedor), conexao());
  }

  QStringList m_linhas, m_cabecalhos;
  QString m_titulo;
  int m_mostrada = 0;
};

TEST_F(RlMotorista, ReceberEmAbertoDosClientesDoMotorista)
{
  // R2 belongs to the driver's second customer and to branch '02', so its presence shows that
  // neither limits the list. The name shown is the supplier's 'JOAO MOTORISTA', not the 'JOAO' of
  // MOTORISTAS.
  ASSERT_TRUE(rlMostra("000010"));
  EXPECT_EQ(m_mostrada, 1);
  EXPECT_EQ(m_titulo, QStringLiteral("Documentos a receber em aberto."));
  EXPECT_EQ(m_cabecalhos, QStringList({"Doc.", "Nome", "Vencimento", "Valor"}));
  // Both customers, every branch, two decimals without thousands separator.
  EXPECT_EQ(m_linhas, QStringList({"R1|JOAO MOTORISTA|10/04/2024|1234,50", "R2|JOAO MOTORISTA|20/05/2024|80,00"}))
      << m_linhas.join(u'\n').toStdString();

  struct Caso {
    const char* fornecedor;
    const char* motivo;
  } semJanela[] = {{"000020", "customer with nothing open"}, {"000030", "not a driver"}, {"000099", "unknown"}};
  // The query and the window are checked separately, because PMostraSeHouver must return false and
  // also open nothing.
  for (const Caso& c : semJanela) {
    EXPECT_FALSE(TFliqDocRecAbertos::FFornecedorTemReceber(QString::fromLatin1(c.fornecedor), conexao()))
        << c.motivo;
    EXPECT_FALSE(rlMostra(c.fornecedor)) << c.motivo;
    EXPECT_EQ(m_mostrada, 0) << c.motivo;
  }
}

TEST_F(RlMotorista, RecarregarSemDocumentosMantemAGradeEUmaLinhaPorDocumento)
{
  // This object lives on the stack and is neither shown nor closed here: a closed list deletes
  // itself, which must not happen to an automatic object.
  TFliqDocRecAbertos j(conexao());
  QTableWidget* g = j.grade();
  j.PCarregaDocumentos(QStringLiteral("000010"));
  EXPECT_EQ(g->rowCount(), 2);
  // Loading again gives one line per receivable, not more.
  j.PCarregaDocumentos(QStringLiteral("000010"));
  EXPECT_EQ(g->rowCount(), 2);
  // A supplier without open receivables leaves the grid as it was.
  j.PCarregaDocumentos(QStringLiteral("000030"));
  EXPECT_EQ(g->rowCount(), 2);
  // Both lines carry the same supplier name, so the check does not depend on their order.
  EXPECT_EQ(g->item(0, TFliqDocRecAbertos::cNome)->text(), QStringLiteral("JOAO MOTORISTA"));
  EXPECT_EQ(g->editTriggers(), QAbstractItemView::NoEditTriggers);
}

TEST_F(RlMotorista, TabNaUltimaCelulaVaiParaVoltarEVoltarOuEscFecham)
{
  QString focoAposTab, focoNoMeio;
  bool fechouVoltar = false;
  // The lambda uses local variables by reference. That holds because it runs inside rlMostra,
  // while they still exist, and the next rlMostra replaces the executor before another list is
  // shown.
  ASSERT_TRUE(rlMostra("000010", [&](TFliqDocRecAbertos* j) {
    QTableWidget* g = j->grade();
    g->setFocus();
    // From the last column of the first line, Tab must go on to the start of the second line,
    // giving "1,0"; the button comes only after the last cell of the last line.
    g->setCurrentCell(0, TFliqDocRecAbertos::cValor);
    QTest::keyClick(g, Qt::Key_Tab);
    focoNoMeio = QStringLiteral("%1,%2").arg(g->currentRow()).arg(g->currentColumn());
    g->setCurrentCell(1, TFliqDocRecAbertos::cValor);
    QTest::keyClick(g, Qt::Key_Tab);
    // The name is copied before the button is clicked, since closing the window moves the focus
    // again. No focused widget gives an empty name instead of a null access.
    focoAposTab = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
    teste::clica(j->findChild<QPushButton*>(QStringLiteral("BtDocAberVoltar")));
    processa();
    fechouVoltar = !j->isVisible();
  }));
  EXPECT_EQ(focoNoMeio, QStringLiteral("1,0"));
  EXPECT_EQ(focoAposTab, QStringLiteral("BtDocAberVoltar"));
  EXPECT_TRUE(fechouVoltar);
  // Ordinary event processing may leave deferred deletions pending, so they are delivered
  // explicitly before the instance is checked.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // Closed, it freed itself: the next use creates it again, and Esc closes it.
  EXPECT_EQ(TFliqDocRecAbertos::instancia(), nullptr);
  bool fechouEsc = false;
  ASSERT_TRUE(rlMostra("000010", [&](TFliqDocRecAbertos* j) {
    // Esc is sent to the grid, not to the window, so the test also covers the key while the list
    // has the focus.
    QTest::keyClick(j->grade(), Qt::Key_Escape);
    processa();
    fechouEsc = !j->isVisible();
  }));
  EXPECT_TRUE(fechouEsc);
}
