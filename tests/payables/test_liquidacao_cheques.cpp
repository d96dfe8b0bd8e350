// Liquidation with received post-dated cheques: full, single- and
// multi-document partial payments, the second payment form in the bank and
// the cash, one cash entry per document or one per run, the session date
// instead of the typed one, the accounting entries with their history
// placeholders; the refusals (nothing written, no number announced); another
// attachment paying the same payable or using the same cheque; a failure of
// each statement or of the commit leaves the database as it was, whichever
// of the operation's integrations carry the payment.
#include "UApoioCadastros.h"
#include "UApoioPagar.h"
#include "UFalhaEmCadaComando.h"
#include "UIntegracoesOperacao.h"
#include "UInvariantesFinanceiros.h"
#include "UOutroPrograma.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "finance/contabil/UContabilizacaoPagar.h"
#include "payables/entry/UGravaDocumentoPagar.h"
#include "core/movimentos/UMovimentosCaixaBanco.h"
#include "payables/settlement/ULiquidacaoCheques.h"
#include <functional>
#include <memory>

namespace {

// Runs liquidations of payable documents with received cheques against a real test database and
// compares the rows written, or the text of the refusal. Builders produce one consistent input,
// which each test bends to its case; the fixture seeds matching rows, runs the operation on its
// own connection and reads the outcome back through the base fixture's connection as text rows.
// Refusal tests photograph the tables listed here before and after the run and expect no
// difference, so a table the operation starts writing has to join this list to be covered. The
// concurrency tests let a second connection or a second process commit first, and the last one
// leaves another cash posting open while the run writes. Every fixture test ends with a check of
// the financial invariants.
const QStringList kCqTabelas = {"DOCUPAG", "MOVIPAG", "MOVIMEN", "MOVIBAN", "CHEMITI", "PRETERC", "LIQPAGARCHPRE",
                                "LIQPAGARCHPREESTORNO", "LANCCTB", "CONTABILIZACAOFUTURA", "MOVLOG"};

// Builds one line of the document grid. The mark decides the document's part in the run: "*" is
// paid in full, "P" takes what the cheques leave over, and an empty mark is listed but not paid.
// The amount already paid, as the user saw it, stays at the struct's default; the "documento
// alterado" case sets it to 10 to provoke a refusal.
TDocumentoLiqCheque cqDoc(const QString& codDocto, double aberto, const QString& marca = "*")
{
  TDocumentoLiqCheque d;
  d.Marca = marca;
  d.CodEmpresa = "01";
  d.TipoDocto = "DP";
  d.CodDocto = codDocto;
  d.ValorAberto = aberto;
  d.SituacaoVista = "1";
  return d;
}

// Builds one line of the cheque grid. Branch, bank, agency and account repeat the PRETERC rows
// that SetUp inserts, so the number alone selects the row; a number without a row there, such as
// 000099, is refused as unavailable.
TChequeLiqCheque cqCheque(const QString& numero, double valor, bool marcado = true)
{
  TChequeLiqCheque c;
  c.Marcado = marcado;
  c.CodEmpresa = "01";
  c.CodBanco = "0341";
  c.CodAgen = "00100";
  c.Conta = "5555";
  c.NumCheque = numero;
  c.Valor = valor;
  return c;
}

// NF100 and NF200 paid in full with cheques 000001 (120), 000002 (80) and
// 000003 (50); NF300 listed, not chosen. Operation "031" moves the cash.
TDadosLiqCheque cqDados()
{
  TDadosLiqCheque l;
  l.CodOper = "031";
  l.CodFornec = "000007";
  l.DtPagamento = QDate(2024, 3, 8);
  l.Documentos = {cqDoc("NF100", 100), cqDoc("NF200", 150), cqDoc("NF300", 50, "")};
  l.Cheques = {cqCheque("000001", 120), cqCheque("000002", 80), cqCheque("000003", 50), cqCheque("000004", 500, false)};
  // The totals are typed in, not computed from the lists. Here 100 + 150 = 250 leaves out the
  // unmarked NF300, and 120 + 80 + 50 = 250 leaves out the unmarked cheque 000004. A test that
  // replaces documents or cheques has to restate the totals too.
  l.TotalDocumentos = 250;
  l.TotalCheques = 250;
  l.Usuario = "ADMIN";
  return l;
}

} // namespace

// Fixture with two connections to the same database: the liquidation runs on m_cn, while queries
// and snapshots use conexao(). What the tests read is therefore what the operation committed, not
// its pending work.
class CqLiquidacaoCheques : public PgTesteLiquidacao {
protected:
  void SetUp() override
  {
    // The call names TesteCadastro directly, so a SetUp declared in a class between it and this
    // fixture would not run.
    TesteCadastro::SetUp();
    // The rows have to agree with the builders: supplier 000007, the four cheques with the same
    // keys and values, and a cash period of March 2024 that contains the payment date of the 8th.
    // The reversal row of order 7 is the one that tests name through LiquidacaoEstornoImportada.
    for (const char* sql : {
           "DELETE FROM PARAPAG",
           "INSERT INTO PARAPAG (PEDDTENTRADA, UTDT_VENCINI, INFCENTROCUSTO, USARDTMOV, PERMITECNTCAIXALIQUIDACAO, "
           "LIQCHGERACXUNICO, PREDATGERARCAIXA2FORMA, CODCARTNOMI) VALUES ('N', 'N', 'S', 'N', 0, 'N', 'N', '')",
           "INSERT INTO FORNECE (CODFORNEC, NOME, CGCCPF) VALUES ('000007', 'ACME COMERCIO DE MATERIAIS LTDA', "
           "'11222333000181')",
           "INSERT INTO CDOPERC (CODOPER, GERACTB, STNFNAODESTACA) VALUES ('001', 'N', 'N')",
           "INSERT INTO CDOPERC (CODOPER, TPOPERACAO, INTBAN, INTCXA, EMITECHEQUE, GERACTB, STNFNAODESTACA) "
           "VALUES ('030', '6', '2', '2', 'S', 'N', 'N')",
           "INSERT INTO CDOPERC (CODOPER, TPOPERACAO, INTBAN, INTCXA, EMITECHEQUE, GERACTB, STNFNAODESTACA) "
           "VALUES ('031', '6', '1', '2', 'N', 'N', 'N')",
           "INSERT INTO CDOPERC (CODOPER, TPOPERACAO, INTBAN, INTCXA, EMITECHEQUE, GERACTB, STNFNAODESTACA) "
           "VALUES ('032', '6', '1', '1', 'N', 'S', 'N')",
           "INSERT INTO FORPGTO (CODFORMA, DESCFORMA, ORIGDEST, TIPOLANPAG) VALUES ('02', 'DINHEIRO', 'C', '')",
           "INSERT INTO BANCOS (CODBANCO, NOMEBANCO) VALUES ('0001', 'BANCO UM')",
           "INSERT INTO CONTAS (CODBANCO, CODAGEN, CONTA, CODEMPRESA) VALUES ('0001', '00001', '12345', '01')",
           "INSERT INTO SALDOST (CODEMPRESA, DATASALDO, SALDOINICIAL) VALUES ('01', '2024-01-01', 'S')",
           "INSERT INTO PERICXA (CODEMPRESA, DATAINI, DATAFIM) VALUES ('01', '2024-03-01', '2024-03-31')",
           "INSERT INTO PRETERC (CODEMPRESA, CODBANCO, CODAGEN, CONTA, NUMCHEQUE, VLRCHEQUE, LANCADO) "
           "VALUES ('01', '0341', '00100', '5555', '000001', 120, 'N')",
           "INSERT INTO PRETERC (CODEMPRESA, CODBANCO, CODAGEN, CONTA, NUMCHEQUE, VLRCHEQUE, LANCADO) "
           "VALUES ('01', '0341', '00100', '5555', '000002', 80, 'N')",
           "INSERT INTO PRETERC (CODEMPRESA, CODBANCO, CODAGEN, CONTA, NUMCHEQUE, VLRCHEQUE, LANCADO) "
           "VALUES ('01', '0341', '00100', '5555', '000003', 50, 'N')",
           "INSERT INTO PRETERC (CODEMPRESA, CODBANCO, CODAGEN, CONTA, NUMCHEQUE, VLRCHEQUE, LANCADO) "
           "VALUES ('01', '0341', '00100', '5555', '000004', 500, 'N')",
           "INSERT INTO LIQPAGARCHPREESTORNO (ORDEMLIQPAGAR, CODBANCO, CODAGEN, CONTA, NUMCHEQUE, DATAESTORNO) "
           "VALUES (7, '0341', '00100', '5555', '000003', '2024-03-05')",
           // Accounting of operation 032: immediate, history with placeholders.
           "INSERT INTO INTCONTABILC (CODEMPRESA, CODOPER, FORM, TPCONTABPOSTERIOR) VALUES ('01', '032', 'F', 1)",
           "INSERT INTO INTCONTABILI (CODEMPRESA, CODOPER, FORM, FORMULA, CREDITO, DEBITO, CODIGOHIS, FORMULAHISTPD1, "
           "FORMULAHISTPD2) VALUES ('01', '032', 'L1', 'TAB_MoviPag.ValorMov', 'CAIXA', 'FORN', '1', "
           "'MOVIPAG.CODDOCTO', 'MOVIPAG.CODFORNEC')",
           "INSERT INTO INTCONTACTI (CODCONTA, CODEMPRESA, TIPOCODCONTA, CONTAREDU) VALUES ('CAIXA', '01', 'AC', 101)",
           "INSERT INTO INTCONTACTI (CODCONTA, CODEMPRESA, TIPOCODCONTA, CONTAREDU) VALUES ('FORN', '01', 'CR', 201)",
           "INSERT INTO CONTACT (CONTAREDU, CODEMPRESA, CONTAANAL, DESCRICAO) VALUES (101, '01', '1.1.01', 'CAIXA')",
           "INSERT INTO CONTACT (CONTAREDU, CODEMPRESA, CONTAANAL, DESCRICAO) VALUES (201, '01', '2.1.01', 'FORNEC')",
           "INSERT INTO HISTCTB (CODIGOHIS, DESCRICAO) VALUES ('00001', 'PAGTO *DOC REF *FORN.')",
         })
      executar(QString::fromUtf8(sql));
    preparaSessaoPagar();
    m_cn.reset(pgNovaConexao(caminhoBanco(), "CnCheques"));
    // The documents come from the program's own entry routine instead of plain inserts, so they
    // carry the movements of a normal entry. That is why later queries on MOVIPAG filter by
    // movement type or by run number.
    for (const auto& [doc, valor] : {std::pair{"NF100", 100.0}, {"NF200", 150.0}, {"NF300", 50.0}})
      TGravaDocumentoPagarBO(m_cn.get()).FIncluir(pgDocumentoManual(doc, "DP", valor));
    // Drops the log rows left by the preparation, so a test can count exactly those of the
    // liquidation.
    executar("DELETE FROM MOVLOG");
  }
  void TearDown() override
  {
    // Checked after every test, including those that expect a refusal, while the database is still
    // open. The guard skips the check when SetUp stopped before m_cn was created.
    if (m_cn) EXPECT_TRUE(teste::violacoesFinanceiras(conexao()).isEmpty());
    // The extra connection is released before the base class takes its part of the environment
    // down.
    m_cn.reset();
    TesteCadastro::TearDown();
  }

  TConexaoBanco* cn() { return m_cn.get(); }
  QStringList linhas(const QString& sql) { return pgLinhas(conexao(), sql); }
  // Pays and returns the run's number. An exception is not caught here, so an unexpected refusal
  // fails the test that called it.
  int liquida(const TDadosLiqCheque& l) { return TLiquidacaoChequesBO(cn()).FLiquida(l); }
  // The user's text of a refusal or failure.
  QString recusa(const TDadosLiqCheque& l, TConexaoBanco* c = nullptr)
  {
    // Catches the liquidation's own exception type and no other, so a different error still fails
    // the test instead of passing for a refusal. Without a connection argument the fixture's own
    // is used.
    try {
      TLiquidacaoChequesBO(c ? c : cn()).FLiquida(l);
    } catch (const ELiquidacaoCheque& e) {
      return e.mensagemUsuario();
    }
    // A run that goes through gives a text no refusal has, so the comparison in the calling test
    // fails and shows what happened.
    return QStringLiteral("(liquidou)");
  }
  // In the expected rows SITUACAO is 1 for an untouched document, 2 for one paid in full and 3 for
  // one paid in part.
  QStringList documentos() { return linhas("SELECT CODDOCTO, SITUACAO, VALORPAGO, VALORDESC, JUROSMULTA FROM DOCUPAG ORDER BY CODDOCTO"); }
  QStringList movimentos()
  {
    // Type 4 is the movement of a full payment and 5 that of a partial one; the filter leaves out
    // the movements made when the documents were entered. Ordering by NUMORD gives the rows in the
    // order in which they were numbered.
    return linhas("SELECT CODDOCTO, TIPOMOV, VALORMOV, JUROSMULTA, VALORDESC, DT_MOVIMENTO, CONTACXA, CODOPER, "
                  "SIST_MANU, CODFORMAPGTO, NUMDOCPGTO, ESTORNADO, USUARIO, ORDEMLIQPAGAR FROM MOVIPAG "
                  "WHERE TIPOMOV IN ('4', '5') ORDER BY NUMORD");
  }
  QStringList caixa()
  {
    return linhas("SELECT CONTACX, DC, DT_MOVIMENTO, VALORMOV, NUMDOCORIG, HISTORICO, CENTROCUSTO, CODEMPRESADESPESA "
                  "FROM MOVIMEN ORDER BY NUMORD");
  }
  QStringList cheques()
  {
    return linhas("SELECT NUMCHEQUE, LANCADO, CODFORNEC, ORDEMLIQPAGAR, DT_BAIXA FROM PRETERC ORDER BY NUMCHEQUE");
  }
  QStringList ligacoes()
  {
    return linhas("SELECT ORDEMLIQPAGAR, NUMCHEQUE, CODFORNEC, CODOPER, CODFORMA, CONTACXA, CODEMPRESA FROM "
                  "LIQPAGARCHPRE ORDER BY NUMCHEQUE");
  }

  std::unique_ptr<TConexaoBanco> m_cn;
};

// Exercises static functions, so it needs neither the fixture nor a database.
TEST(CqTextos, OrigemMensagensEMarcadoresDoHistorico)
{
  EXPECT_EQ("000000042-LP", TLiquidacaoChequesBO::FGeraNumDocOrig(42));
  EXPECT_EQ("O número da liquidação gerada é 42.", TLiquidacaoChequesBO::FMensagemNumero(42));
  // A marker runs from "*" to a space, a punctuation mark or the end of the text, and the closing
  // character is not part of it: "*FORN." gives "*FORN". In "X *ABC*DEF FIM" the second star
  // discards "*ABC" and starts over, so "*DEF" alone is found.
  const struct {
    const char* historico;
    QStringList marcadores;
  } casos[] = {
    {"PAGTO *DOC REF *FORN.", {"*DOC", "*FORN"}},
    {"SEM MARCADOR", {}},
    {"*A,*B;*C!*D?*E", {"*A", "*B", "*C", "*D", "*E"}},
    {"X *ABC*DEF FIM", {"*DEF"}},      // a "*" inside one starts it again
    {"VALOR *VLR ", {"*VLR"}},
    {"FIM ABERTO *DOC", {"*DOC"}},
    {"", {}},
  };
  for (const auto& c : casos)
    EXPECT_EQ(c.marcadores, TContabilizacaoPagar::FMarcadoresHistorico(QString::fromUtf8(c.historico))) << c.historico;
}

// Full payment, one cash entry per document: every row exact.
TEST_F(CqLiquidacaoCheques, PagamentoIntegralComCaixaPorDocumento)
{
  TDadosLiqCheque l = cqDados();
  // Names the reversal seeded in SetUp. Once the payment is made its row in LIQPAGARCHPREESTORNO
  // must be gone, which the count of zero further down confirms.
  l.LiquidacaoEstornoImportada = 7;
  const int n = liquida(l);
  const QString ns = QString::number(n);
  EXPECT_EQ((QStringList{"NF100|2|100.00|0.00|0.00", "NF200|2|150.00|0.00|0.00", "NF300|1|0.00|0.00|0.00"}), documentos());
  // One movement of type 4 per chosen document, each tied to the run by ORDEMLIQPAGAR. The two
  // empty columns are the payment form and its document number, which stay blank without a second
  // form.
  EXPECT_EQ((QStringList{"NF100|4|100.00|0.00|0.00|2024-03-08|0000019|031|M|||N|ADMIN|" + ns,
                         "NF200|4|150.00|0.00|0.00|2024-03-08|0000019|031|M|||N|ADMIN|" + ns}),
            movimentos());
  const QString origem = TLiquidacaoChequesBO::FGeraNumDocOrig(n);
  // With LIQCHGERACXUNICO at 'N' the cash gets one debit per document, 100 and 150, and not one
  // per cheque. The history carries the first 20 characters of the supplier's name, so "ACME
  // COMERCIO DE MATERIAIS LTDA" ends at "MAT".
  EXPECT_EQ((QStringList{"0000019|D|2024-03-08|100.00|" + origem + "|Pgto Ch. Terc. Num " + ns +
                           " Doc DP NF100 Forn 000007/ACME COMERCIO DE MAT|ADM|01",
                         "0000019|D|2024-03-08|150.00|" + origem + "|Pgto Ch. Terc. Num " + ns +
                           " Doc DP NF200 Forn 000007/ACME COMERCIO DE MAT|ADM|01"}),
            caixa());
  // The three marked cheques are written off with supplier, run number and payment date. Cheque
  // 000004 was listed but not marked, so it keeps 'N' and the columns SetUp did not fill.
  EXPECT_EQ((QStringList{"000001|S|000007|" + ns + "|2024-03-08", "000002|S|000007|" + ns + "|2024-03-08",
                         "000003|S|000007|" + ns + "|2024-03-08", "000004|N|-|0|-"}),
            cheques());
  EXPECT_EQ((QStringList{ns + "|000001|000007|031||0000019|01", ns + "|000002|000007|031||0000019|01",
                         ns + "|000003|000007|031||0000019|01"}),
            ligacoes());
  // DATALIQUIDACAO follows the current date and not the payment date of 2024, so the test compares
  // the year with today's.
  EXPECT_EQ(QStringList{QString::number(QDate::currentDate().year())},
            linhas("SELECT DISTINCT EXTRACT(YEAR FROM DATALIQUIDACAO) FROM LIQPAGARCHPRE"));
  EXPECT_EQ(0, contagem("SELECT COUNT(*) FROM LIQPAGARCHPREESTORNO"));
  EXPECT_EQ(0, contagem("SELECT COUNT(*) FROM MOVIBAN"));
  // Two documents paid give two log rows for each of the two tables.
  EXPECT_EQ((QStringList{"DocuPag|L", "DocuPag|L", "MoviPag|L", "MoviPag|L"}),
            linhas("SELECT NOMETAB, ACAO FROM MOVLOG WHERE NOMETAB IN ('DocuPag', 'MoviPag') ORDER BY NOMETAB"));
  // The next run takes the next number.
  executar("UPDATE PRETERC SET LANCADO = 'N' WHERE NUMCHEQUE = '000004'");
  TDadosLiqCheque outra = cqDados();
  outra.Documentos = {cqDoc("NF300", 50)};
  outra.Cheques = {cqCheque("000004", 500)};
  outra.TotalDocumentos = 50;
  // The cheque of 500 is worth more than the document of 50 and the run is still accepted: in full
  // payment a surplus of cheques is no reason to refuse.
  outra.TotalCheques = 500;
  // Exactly n + 1 shows that the first run used up a single number.
  EXPECT_EQ(n + 1, liquida(outra));
}

// One cash entry per run, with and without the cheques' entry.
TEST_F(CqLiquidacaoCheques, CaixaUnicoPorLiquidacao)
{
  // Both settings run in the same test and database, so each pass first puts back the rows that a
  // liquidation changes.
  for (const bool preDat2Forma : {false, true}) {
    SCOPED_TRACE(preDat2Forma);
    executar("UPDATE DOCUPAG SET SITUACAO = '1', VALORPAGO = 0");
    // Deletes the payment movements and keeps those of the document entry, which belong to the
    // starting state.
    executar("DELETE FROM MOVIPAG WHERE TIPOMOV IN ('4', '5')");
    executar("DELETE FROM MOVIMEN");
    executar("DELETE FROM LIQPAGARCHPRE");
    executar("UPDATE PRETERC SET LANCADO = 'N', CODFORNEC = NULL, ORDEMLIQPAGAR = 0, DT_BAIXA = NULL");
    executar(QString("UPDATE PARAPAG SET LIQCHGERACXUNICO = 'S', PREDATGERARCAIXA2FORMA = '%1'")
               .arg(preDat2Forma ? "S" : "N"));
    const int n = liquida(cqDados());
    // With PREDATGERARCAIXA2FORMA at 'S' the cheques make no cash entry, and as this run has no
    // second payment form the cash stays empty.
    if (preDat2Forma) {
      EXPECT_EQ(QStringList(), caixa());
    } else {
      // The single entry carries the whole run, 100 + 150 = 250, and its history names the
      // liquidation and the supplier instead of a document.
      EXPECT_EQ((QStringList{"0000019|D|2024-03-08|250.00|" + TLiquidacaoChequesBO::FGeraNumDocOrig(n) +
                             "|Pago com Cheque Terceiros Num Liq " + QString::number(n) +
                             " - 000007/ACME COMERCIO DE MAT|ADM|01"}),
                caixa());
    }
  }
}

// Partial payments: one document, and several with one marked "P".
TEST_F(CqLiquidacaoCheques, PagamentosParciais)
{
  TDadosLiqCheque um = cqDados();
  um.Documentos = {cqDoc("NF200", 150)};
  um.Documentos[0].Desconto = 2;
  um.Documentos[0].Juros = 1;
  um.Cheques = {cqCheque("000001", 120)};
  // Net amount of the document: 150 open, less 2 of discount, plus 1 of interest, is 149. The
  // cheque covers 120 of it, so NF200 ends in situation 3 with 120 paid, and its discount and
  // interest are recorded in full.
  um.TotalDocumentos = 149;
  um.TotalCheques = 120;
  um.ModoParcial = TModoParcialLiqCheque::UmDocumento;
  liquida(um);
  EXPECT_EQ((QStringList{"NF100|1|0.00|0.00|0.00", "NF200|3|120.00|2.00|1.00", "NF300|1|0.00|0.00|0.00"}), documentos());
  EXPECT_EQ(QStringList{"NF200|5|120.00"}, linhas("SELECT CODDOCTO, TIPOMOV, VALORMOV FROM MOVIPAG WHERE TIPOMOV = '5'"));

  // NF100 "*" and NF300 "P": the cheques (80 + 50) cover NF100 and leave 30 for NF300.
  TDadosLiqCheque varios = cqDados();
  // This run follows the partial one on the same database, so NF200 is expected below exactly as
  // that run left it.
  varios.Documentos = {cqDoc("NF100", 100), cqDoc("NF300", 50, "P")};
  varios.Cheques = {cqCheque("000002", 80), cqCheque("000003", 50)};
  varios.TotalDocumentos = 150;
  varios.TotalCheques = 130;
  // Sum of the documents paid in full, here NF100. The partial document receives the cheques less
  // this value, 130 - 100 = 30, and 20 of its 50 stay open. TotalDocumentos still counts NF300 at
  // its full 50, hence 150.
  varios.TotalNaoParcial = 100;
  varios.ModoParcial = TModoParcialLiqCheque::VariosDocumentos;
  const int n = liquida(varios);
  EXPECT_EQ((QStringList{"NF100|2|100.00|0.00|0.00", "NF200|3|120.00|2.00|1.00", "NF300|3|30.00|0.00|0.00"}), documentos());
  // One run writes both kinds of movement: type 4 for the document it closes and type 5 for the
  // one it pays in part. Selecting by run number keeps out the movement of the earlier payment of
  // NF200.
  EXPECT_EQ((QStringList{"NF100|4|100.00", "NF300|5|30.00"}),
            linhas("SELECT CODDOCTO, TIPOMOV, VALORMOV FROM MOVIPAG WHERE ORDEMLIQPAGAR = " + QString::number(n) +
                   " ORDER BY NUMORD"));
}

// The second payment form: bank movement and issued cheque, each with its own
// number; the cash split between the cheques and the second form.
TEST_F(CqLiquidacaoCheques, SegundaFormaNoBancoENoCaixa)
{
  // With one entry per run, the cash shows one row for the cheques and one for the second form,
  // instead of rows per document.
  executar("UPDATE PARAPAG SET LIQCHGERACXUNICO = 'S'");
  TDadosLiqCheque l = cqDados();
  l.CodOper = "030";
  l.Cheques = {cqCheque("000001", 120), cqCheque("000002", 80)};
  // The cheques are 50 short of the 250 due, and the second form has to supply that difference:
  // 200 + 50 = 250.
  l.TotalCheques = 200;
  l.CodFormaSegunda = "02";
  l.ValorSegunda = 50;
  l.CodBanco = "0001";
  l.CodAgen = "00001";
  l.Conta = "12345";
  l.NumCheque = "900001";
  const int n = liquida(l);
  const QString ns = QString::number(n);
  // The bank receives the 50 of the second form alone, since the received cheques do not pass
  // through this account. It is a debit on the typed payment date, not yet reconciled, with the
  // company cheque's number as its document.
  EXPECT_EQ((QStringList{"01|0001|00001|12345|2024-03-08|001|900001|D|50.00|N|N|01|01|0|Liquidação com Cheques Pré "
                         "Recebidos|Ref. à 2ª forma de pgto liq - " + ns + "|ADM"}),
            linhas("SELECT CODEMPRESA, CODBANCO, CODAGEN, CONTA, DATAMOV, TIPOLANC, NUMDOC, DC, VALORMOV, CONCILIADO, "
                   "LANCAVULSO, CODMOEDA, CODEMPRESAORIGEM, REFDEPOSITO, ROTINADEORIGEM, HISTORICO, CENTROCUSTO FROM MOVIBAN"));
  EXPECT_EQ((QStringList{"01|0001|00001|12345|900001|2024-03-08|N|50.00|000007|ACME COMERCIO DE MATERIAIS LTDA|S|"
                         "Ref. pgto do Docto NF300 - 000007/ACME COMERCIO DE MAT"}),
            linhas("SELECT CODEMPRESA, CODBANCO, CODAGEN, CONTA, NUMCHEQUE, DT_EMISSAO, EMITIDO, VALORCHEQUE, "
                   "CODFORNEC, NOMINAL, GERARBANCO, HISTORICO FROM CHEMITI"));
  // Every movement number is its own.
  EXPECT_EQ(0, contagem("SELECT COUNT(*) FROM MOVIBAN B WHERE EXISTS (SELECT 1 FROM MOVIMEN M WHERE M.NUMORD = B.NUMORD) "
                        "OR EXISTS (SELECT 1 FROM MOVIPAG P WHERE P.NUMORD = B.NUMORD) "
                        "OR EXISTS (SELECT 1 FROM CHEMITI C WHERE C.NUMORD = B.NUMORD)"));
  const QString origem = TLiquidacaoChequesBO::FGeraNumDocOrig(n);
  // The second form's history is cut at 50 characters. With a one-digit run number, the text up to
  // the slash takes 37, which leaves 13 for the name: "ACME COMERCIO". A longer run number leaves
  // less, so the expected text is built the same way, and trimmed because the cut can fall on a
  // space.
  EXPECT_EQ((QStringList{"0000019|D|2024-03-08|200.00|" + origem + "|Pago com Cheque Terceiros Num Liq " + ns +
                           " - 000007/ACME COMERCIO DE MAT|ADM|01",
                         "0000019|D|2024-03-08|50.00|" + origem + "|" +
                           QString("Pago com DINHEIRO Num Liq " + ns + " - 000007/ACME COMERCIO DE MAT")
                             .leftJustified(50, ' ', true)
                             .trimmed() +
                           "|ADM|01"}),
            caixa());
  // The form and the number of the second payment go on the movement of each document, although it
  // pays just part of the total.
  EXPECT_EQ((QStringList{"NF100|4|02|900001", "NF200|4|02|900001"}),
            linhas("SELECT CODDOCTO, TIPOMOV, CODFORMAPGTO, NUMDOCPGTO FROM MOVIPAG WHERE TIPOMOV = '4' ORDER BY NUMORD"));
  EXPECT_EQ(2, contagem("SELECT COUNT(*) FROM LIQPAGARCHPRE WHERE CODFORMA = '02'"));
}

// The session's movement date: MOVIPAG and MOVIMEN carry it, the cheques keep the typed date.
TEST_F(CqLiquidacaoCheques, DataDoMovimentoDaSessao)
{
  executar("UPDATE PARAPAG SET USARDTMOV = 'S'");
  liquida(cqDados());
  // The input says 8 March and the session date is the 10th. DISTINCT with a single expected row
  // proves that both documents took the session's date.
  EXPECT_EQ(QStringList{"2024-03-10"}, linhas("SELECT DISTINCT DT_MOVIMENTO FROM MOVIPAG WHERE TIPOMOV = '4'"));
  EXPECT_EQ(QStringList{"2024-03-10"}, linhas("SELECT DISTINCT DT_MOVIMENTO FROM MOVIMEN"));
  EXPECT_EQ(QStringList{"2024-03-08"}, linhas("SELECT DISTINCT DT_BAIXA FROM PRETERC WHERE LANCADO = 'S'"));
}

// Accounting: two ledger lines per document, history placeholders filled;
// deferred accounting queues one row of origin "04"; the period is checked
// on the date the entries carry.
TEST_F(CqLiquidacaoCheques, Contabilizacao)
{
  TDadosLiqCheque l = cqDados();
  l.CodOper = "032";
  const int n = liquida(l);
  (void)n;
  // Each document gives a credit line, sequence 0 on account 101, and a debit line, sequence 1 on
  // account 201, of equal value. The two history formulas fill the markers in order: *DOC becomes
  // the document's code and *FORN the supplier's, so "PAGTO *DOC REF *FORN." reads "PAGTO NF100
  // REF 000007."
  EXPECT_EQ((QStringList{"0|101|1.1.01|D|NF100|2024-03-08|C|100.00|00001|PAGTO NF100 REF 000007.",
                         "1|201|2.1.01|D|NF100|2024-03-08|D|100.00|00001|PAGTO NF100 REF 000007.",
                         "0|101|1.1.01|D|NF200|2024-03-08|C|150.00|00001|PAGTO NF200 REF 000007.",
                         "1|201|2.1.01|D|NF200|2024-03-08|D|150.00|00001|PAGTO NF200 REF 000007."}),
            linhas("SELECT SEQUENCIA, CONTAREDU, CONTAANAL, TIPOLANC, CODDOCTO, DT_LANC, NATUREZA, VALORLANC, "
                   "CODIGOHIS, HISTORICO FROM LANCCTB ORDER BY NUMEROLANC, SEQUENCIA"));
  // Each ledger line has to point, by number and document, at the payment movement it came from; a
  // line without such a movement counts here.
  EXPECT_EQ(0, contagem("SELECT COUNT(*) FROM LANCCTB L WHERE NOT EXISTS (SELECT 1 FROM MOVIPAG P WHERE P.NUMORD = "
                        "L.NUMORD AND P.CODDOCTO = L.CODDOCTO AND P.TIPOMOV = '4')"));

  // Deferred.
  executar("UPDATE INTCONTABILC SET TPCONTABPOSTERIOR = 2");
  TDadosLiqCheque d = cqDados();
  d.CodOper = "032";
  // The first run used up NF100, NF200 and the cheques 000001 to 000003, so the deferred case
  // works with the document and the cheque that remain.
  d.Documentos = {cqDoc("NF300", 50)};
  d.Cheques = {cqCheque("000004", 500)};
  d.TotalDocumentos = 50;
  d.TotalCheques = 500;
  liquida(d);
  // The expected key parts, each closed by the separator "$%$", add up to 27 characters: 2 + 3 for
  // the branch, 2 + 3 for the type, 5 + 3 for the document and 6 + 3 for the supplier. What
  // follows in the key is not compared.
  EXPECT_EQ((QStringList{"01|04|01$%$DP$%$NF300$%$000007$%$"}),
            linhas("SELECT CODEMPRESA, ORIGEMLANCAMENTO, SUBSTRING(CHAVE FROM 1 FOR 27) FROM CONTABILIZACAOFUTURA"));
}

// The accounting period ends on 9 March, between the typed date of the 8th and the session date of
// the 10th. If the check used the typed date, the run would pass and the entries would fall
// outside the period.
TEST_F(CqLiquidacaoCheques, PeriodoContabilNaDataGravada)
{
  // Typed date inside the period, session date (written) outside it: refused.
  executar("UPDATE FILIAIS SET LANCINICIO = '2024-03-01', LANCFIM = '2024-03-09' WHERE CODEMPRESA = '01'");
  executar("UPDATE PARAPAG SET USARDTMOV = 'S'");
  TDadosLiqCheque l = cqDados();
  l.CodOper = "032";
  // Taken after the settings were changed, so a difference can come from the liquidation alone.
  const teste::TFotografia antes = teste::fotografa(conexao(), kCqTabelas);
  const QString msg = recusa(l);
  EXPECT_TRUE(msg.contains("Não foi possivel gerar a contabilidade")) << msg.toStdString();
  // The cause reaches the user as a message of its own, while the exception's text tells that the
  // accounting could not be made; both are checked.
  EXPECT_TRUE(mensagens->ultimoTexto().startsWith("Data de Emissão fora do período de lançamentos."));
  EXPECT_EQ(QString(), teste::diferenca(antes, teste::fotografa(conexao(), kCqTabelas)));
}

// What the accounting of a document tells before the run is cancelled: the
// period, a value formula it cannot work out, an account it cannot find.
TEST_F(CqLiquidacaoCheques, MensagensDaContabilidade)
{
  // Each case breaks one thing in the accounting setup. The message must begin with inicio and end
  // with fim; an empty fim means that inicio is the complete text. The formula case needs both
  // halves because the detail between the brackets is not compared.
  const struct {
    const char* nome;
    const char* sql;
    // Statement that undoes the case. It is null for the period, whose original dates are not
    // known in advance and are put back from the values read before the change.
    const char* desfaz;
    QString inicio, fim;
  } casos[] = {
    {"periodo", "UPDATE FILIAIS SET LANCINICIO = '2024-03-10', LANCFIM = '2024-03-31' WHERE CODEMPRESA = '01'",
     nullptr,
     "Data de Emissão fora do período de lançamentos.\rNão será realizada a integração contábil dessa liquidação.",
     ""},
    {"formula", "UPDATE INTCONTABILI SET FORMULA = 'TAB_MoviPag.NaoExiste'",
     "UPDATE INTCONTABILI SET FORMULA = 'TAB_MoviPag.ValorMov'",
     "Não irá realizar integração contábil para este documento.\rMotivo: Não conseguiu calcular o valor do "
     "lançamento contábil (",
     ").\rFavor verificar a validade dessa fórmula no cadastro de tipo de operações."},
    {"conta", "UPDATE INTCONTABILI SET CREDITO = 'NADA'", "UPDATE INTCONTABILI SET CREDITO = 'CAIXA'",
     "Não irá gerar lançamentos na contabilidade porque a conta contábil de crédito ou a de débito não foi "
     "encontrada.",
     ""},
  };
  const QStringList periodo = linhas("SELECT LANCINICIO, LANCFIM FROM FILIAIS WHERE CODEMPRESA = '01'");
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    const QVariant inicio = valor("SELECT LANCINICIO FROM FILIAIS WHERE CODEMPRESA = '01'");
    const QVariant fim = valor("SELECT LANCFIM FROM FILIAIS WHERE CODEMPRESA = '01'");
    executar(QString::fromUtf8(c.sql));
    TDadosLiqCheque l = cqDados();
    l.CodOper = "032";
    const teste::TFotografia antes = teste::fotografa(conexao(), kCqTabelas);
    // Discards the messages collected so far, so the next call returns those of this run and the
    // count of exactly one is meaningful.
    novasMensagens();
    const QString msg = recusa(l);
    EXPECT_TRUE(msg.contains("Não foi possivel gerar a contabilidade")) << msg.toStdString();
    const QStringList vistas = novasMensagens();
    ASSERT_EQ(vistas.size(), 1) << vistas.join(" | ").toStdString();
    EXPECT_TRUE(vistas.first().startsWith(c.inicio)) << vistas.first().toStdString();
    EXPECT_TRUE(vistas.first().endsWith(c.fim.isEmpty() ? c.inicio : c.fim)) << vistas.first().toStdString();
    EXPECT_EQ(QString(), teste::diferenca(antes, teste::fotografa(conexao(), kCqTabelas)));
    if (c.desfaz) {
      executar(QString::fromUtf8(c.desfaz));
    } else {
      // A period date may be null in the branch's row, and it must go back as the bare word NULL;
      // a filled date goes back between quotes.
      const auto literal = [](const QVariant& v) {
        return v.isNull() ? QStringLiteral("NULL") : "'" + v.toDate().toString("yyyy-MM-dd") + "'";
      };
      executar("UPDATE FILIAIS SET LANCINICIO = " + literal(inicio) + ", LANCFIM = " + literal(fim) +
               " WHERE CODEMPRESA = '01'");
    }
  }
  // Shows that the restoring code really gave back the original period.
  EXPECT_EQ(periodo, linhas("SELECT LANCINICIO, LANCFIM FROM FILIAIS WHERE CODEMPRESA = '01'"));
}

// Refusals before anything is written.
TEST_F(CqLiquidacaoCheques, RecusasNaoGravamNada)
{
  const teste::TFotografia antes = teste::fotografa(conexao(), kCqTabelas);
  // Each case alters the input, the database or both, and expects the exact text. In "caixa fora
  // do periodo" the payment of 2 April falls outside the cash period of March. In "documento
  // alterado" the user is said to have seen 10 already paid while the row holds 0, which counts as
  // a change made by someone else.
  const struct {
    const char* nome;
    std::function<void(TDadosLiqCheque&)> muda;
    // Optional statement run before the snapshot that serves as the reference; null when altering
    // the input is enough.
    const char* sql;
    QString mensagem;
  } casos[] = {
    {"sem documentos", [](TDadosLiqCheque& l) { l.TotalDocumentos = 0; }, nullptr, "Não há documentos selecionados."},
    {"operacao", [](TDadosLiqCheque& l) { l.CodOper = "999"; }, nullptr,
     "Impossível continuar.\rTipo de operação não está cadastrado.\rVerifique o tipo de operação ou as permissões do "
     "usuário."},
    {"parcial com segunda forma",
     [](TDadosLiqCheque& l) {
       // A partial payment and a second form exclude each other, so the form's code alone, with no
       // value given, is enough for the refusal.
       l.ModoParcial = TModoParcialLiqCheque::UmDocumento;
       l.CodFormaSegunda = "02";
     },
     nullptr, "Para poder liquidar parcialmente, deixe em branco a segunda forma de pagamento."},
    {"sem conta caixa", [](TDadosLiqCheque&) {}, "UPDATE DOCUPAG SET CONTACXA = '' WHERE CODDOCTO = 'NF200'",
     "Você optou por integração com caixa.\rSe algum dos documentos a pagar não possuir uma conta caixa associada o "
     "campo conta caixa não poderá ficar em branco."},
    {"filial sem saldo", [](TDadosLiqCheque&) {}, "DELETE FROM SALDOST",
     "Saldo desta empresa não foi inicializado!\rO movimento de caixa não será realizado!\r\rO pagamento não "
                  "foi registrado: o saldo de caixa desta empresa não foi inicializado."},
    {"cheque ja emitido",
     [](TDadosLiqCheque& l) {
       // The bank row inserted below already uses number 777 in this same account. The refusal
       // lists every chosen document, since the one cheque would have paid them both.
       l.CodOper = "030";
       l.CodBanco = "0001";
       l.CodAgen = "00001";
       l.Conta = "12345";
       l.NumCheque = "777";
     },
     "INSERT INTO MOVIBAN (CODEMPRESA, CODBANCO, CODAGEN, CONTA, DATAMOV, NUMORD, TIPOLANC, NUMDOC, DC, VALORMOV) "
     "VALUES ('01', '0001', '00001', '12345', '2024-03-01', '000000000999', '001', '777', 'D', 10)",
     "O documento: NF100 não será liquidado.\rCheque já emitido. \rO documento: NF200 não será liquidado.\rCheque já "
     "emitido. "},
    {"cheque ja baixado", [](TDadosLiqCheque&) {}, "UPDATE PRETERC SET LANCADO = 'S' WHERE NUMCHEQUE = '000002'",
     "Não será possível baixar o cheque 000002 (banco 0341, agência 00100, conta 5555, filial 01), pois ele não está "
     "mais disponível: foi baixado, excluído ou alterado por outro usuário. Pesquise os cheques novamente."},
    {"cheque inexistente", [](TDadosLiqCheque& l) { l.Cheques[1].NumCheque = "000099"; }, nullptr,
     "Não será possível baixar o cheque 000099 (banco 0341, agência 00100, conta 5555, filial 01), pois ele não está "
     "mais disponível: foi baixado, excluído ou alterado por outro usuário. Pesquise os cheques novamente."},
    {"caixa fora do periodo", [](TDadosLiqCheque& l) { l.DtPagamento = QDate(2024, 4, 2); }, nullptr,
     "Ocorreu um erro ao fazer a liquidação dos documentos: \r" + FMsgPeriodoCaixa() +
       "\rTodo processo feito até o momento será cancelado."},
    {"documento alterado", [](TDadosLiqCheque& l) { l.Documentos[1].ValorPagoVisto = 10; }, nullptr,
     "Não será possível liquidar o documento NF200 pois o mesmo já foi alterado por outro usuário.\rPesquise o título "
     "novamente."},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    const teste::TFotografia base = teste::fotografa(conexao(), kCqTabelas);
    if (c.sql) executar(QString::fromUtf8(c.sql));
    // Taken after the case's own statement, so that preparation does not count as something the
    // liquidation wrote.
    const teste::TFotografia preparado = teste::fotografa(conexao(), kCqTabelas);
    TDadosLiqCheque l = cqDados();
    c.muda(l);
    EXPECT_EQ(c.mensagem, recusa(l));
    EXPECT_EQ(QString(), teste::diferenca(preparado, teste::fotografa(conexao(), kCqTabelas)));
    // A refusal has to end its transaction as well; the next case runs on this same connection.
    EXPECT_FALSE(cn()->emTransacao());
    // Back to the starting rows.
    executar("DELETE FROM MOVIBAN");
    // These statements undo what the cases above did to the database. A new case that changes
    // something else needs its own way back here, or the cases after it start from altered rows.
    executar("UPDATE PRETERC SET LANCADO = 'N'");
    executar("UPDATE DOCUPAG SET CONTACXA = '0000019'");
    // SALDOST is not among the compared tables, so a missing balance row would go unnoticed in the
    // final comparison and make the following cases fail for the wrong reason.
    if (contagem("SELECT COUNT(*) FROM SALDOST") == 0)
      executar("INSERT INTO SALDOST (CODEMPRESA, DATASALDO, SALDOINICIAL) VALUES ('01', '2024-01-01', 'S')");
    (void)base;
  }
  // Confirms that the resets brought the compared tables back to the starting rows after the last
  // case.
  EXPECT_EQ(QString(), teste::diferenca(antes, teste::fotografa(conexao(), kCqTabelas)));
}

// A failure at each statement and at the commit leaves every table as it
// was, under the operation "090" of each configuration of its integrations:
// NF100 and NF200 paid with cheques 000001 and 000002 and a second payment
// form of 50 by a company cheque, one cash entry for the run, the cheques
// of an imported reversal given back.
class CqFalhaEmCadaComando : public CqLiquidacaoCheques, public ::testing::WithParamInterface<teste::TIntegracoes> {};

TEST_P(CqFalhaEmCadaComando, DeixaOBancoComoAntes)
{
  const teste::TIntegracoes& c = GetParam();
  // The operation's bank, cash and accounting settings come from the test parameter, so the set of
  // statements that can fail differs from one configuration to another.
  teste::aplicaIntegracoes(conexao(), "090", "6", c, {1});
  executar("UPDATE PARAPAG SET LIQCHGERACXUNICO = 'S'");
  TDadosLiqCheque l = cqDados();
  l.CodOper = "090";
  l.Cheques = {cqCheque("000001", 120), cqCheque("000002", 80)};
  l.TotalCheques = 200;
  l.CodFormaSegunda = "02";
  l.ValorSegunda = 50;
  l.CodBanco = "0001";
  l.CodAgen = "00001";
  l.Conta = "12345";
  l.NumCheque = "900001";
  l.LiquidacaoEstornoImportada = 7;
  // The helper receives the whole payment as a callable so it can repeat it with a failure at a
  // different point, and gathers every deviation in problemas. An empty list is the expected
  // result.
  const teste::TResultadoFalhas r =
    teste::falhaEmCadaComando(conexao(), kCqTabelas, [&] { TLiquidacaoChequesBO(cn()).FLiquida(l); });
  EXPECT_EQ(QStringList(), r.problemas);
  // A single failure at the commit fits an operation that confirms all its work at once; a second
  // commit along the way would leave part of a payment behind when a later statement failed.
  EXPECT_EQ(1, r.falhasNaConfirmacao);
  // After the failures the payment is in the database, with both documents closed. This and the
  // counts below show that the configuration really wrote what it promises, so the test cannot
  // pass by doing nothing.
  EXPECT_EQ(2, contagem("SELECT COUNT(*) FROM DOCUPAG WHERE SITUACAO = '2'"));
  EXPECT_EQ(c.banco ? 1 : 0, contagem("SELECT COUNT(*) FROM MOVIBAN"));
  EXPECT_EQ(c.caixa, contagem("SELECT COUNT(*) FROM MOVIMEN") > 0);
  EXPECT_EQ(c.contabil, contagem("SELECT COUNT(*) FROM LANCCTB") > 0);
}

INSTANTIATE_TEST_SUITE_P(Integracoes, CqFalhaEmCadaComando,
                         ::testing::ValuesIn(teste::configuracoesIntegracoes(teste::kBanco | teste::kCaixa |
                                                                             teste::kContabil)),
                         teste::nomeIntegracoes);

// The same race on the embedded engine and through the server.
using CqLiquidacaoChequesNosDoisModos = TNosDoisModos<CqLiquidacaoCheques>;
ORV_NOS_DOIS_MODOS(CqLiquidacaoChequesNosDoisModos);

// Two workstations: the other pays NF200 (or uses cheque 000002) and commits
// first; this run re-reads, refuses with a clear message and writes nothing.
TEST_P(CqLiquidacaoChequesNosDoisModos, DuasEstacoesSoUmaGrava)
{
  // A second connection to the same database plays the other workstation within this process.
  std::unique_ptr<TConexaoBanco> outra(pgNovaConexao(caminhoBanco(), "CnOutraEstacao"));
  TDadosLiqCheque dela = cqDados();
  dela.Documentos = {cqDoc("NF200", 150)};
  dela.Cheques = {cqCheque("000004", 500)};
  dela.TotalDocumentos = 150;
  dela.TotalCheques = 500;
  TLiquidacaoChequesBO(outra.get()).FLiquida(dela);

  // Taken after the other workstation's payment, which must survive. The refused run also carries
  // NF100, which is still payable, so an empty difference proves that nothing of NF100 was kept
  // either.
  const teste::TFotografia antes = teste::fotografa(conexao(), kCqTabelas);
  EXPECT_EQ("Não será possível liquidar o documento NF200 pois o mesmo já foi alterado por outro usuário.\rPesquise "
            "o título novamente.",
            recusa(cqDados()));
  EXPECT_EQ(QString(), teste::diferenca(antes, teste::fotografa(conexao(), kCqTabelas)));

  // The same cheque: the other workstation writes 000002 off first.
  TDadosLiqCheque outroCheque = cqDados();
  outroCheque.Documentos = {cqDoc("NF300", 50)};
  outroCheque.Cheques = {cqCheque("000002", 80)};
  outroCheque.TotalDocumentos = 50;
  outroCheque.TotalCheques = 80;
  TLiquidacaoChequesBO(outra.get()).FLiquida(outroCheque);
  // NF100 is still open because the run above was refused, so the document is valid and the
  // conflict lies in the cheque. Cheque 000001 is available and comes first in the list; the
  // comparison below shows that it was not left written off.
  TDadosLiqCheque minha = cqDados();
  minha.Documentos = {cqDoc("NF100", 100)};
  minha.Cheques = {cqCheque("000001", 120), cqCheque("000002", 80)};
  minha.TotalDocumentos = 100;
  minha.TotalCheques = 200;
  const teste::TFotografia antes2 = teste::fotografa(conexao(), kCqTabelas);
  EXPECT_TRUE(recusa(minha).startsWith("Não será possível baixar o cheque 000002"));
  EXPECT_EQ(QString(), teste::diferenca(antes2, teste::fotografa(conexao(), kCqTabelas)));
  outra->desconectar();
}

// The other program of the two-program case: it liquidates on the database
// it is given, as a workstation that logged in, and answers the run's number.
void cqOutroPrograma(const TDadosLiqCheque& l)
{
  // Stops here when the test was not started as the second program, for example when someone runs
  // the disabled tests by hand.
  ASSERT_TRUE(teste::ehOutroPrograma());
  // A separate process shares no globals with the one that started it, so the user, system, branch
  // and movement date of the session have to be set again before the liquidation.
  UsuarioAtual = "ADMIN";
  SistemaAtual = "PAG";
  EmpresaAtual = "01";
  DataMovAtual = "10/03/2024";
  IntegracaoAtiva = true;
  // The answer goes back as text: "liquidou " and the run's number, or the message of the refusal.
  // The waiting test looks at that prefix, so the two must change together.
  teste::responderComOTrabalho([&l](TConexaoBanco* cn) {
    try {
      return QStringLiteral("liquidou %1").arg(TLiquidacaoChequesBO(cn).FLiquida(l));
    } catch (const ELiquidacaoCheque& e) {
      return e.mensagemUsuario();
    }
  });
}

// NF200 with cheque 000004.
TEST(DISABLED_CqOutroPrograma, LiquidaONF200)
{
  // The DISABLED_ prefix keeps googletest from running this in an ordinary pass.
  // DoisProgramasSoUmGrava starts it by its full name given as a string, so renaming it here means
  // renaming it there.
  TDadosLiqCheque l = cqDados();
  l.Documentos = {cqDoc("NF200", 150)};
  l.Cheques = {cqCheque("000004", 500)};
  l.TotalDocumentos = 150;
  l.TotalCheques = 500;
  cqOutroPrograma(l);
}

// NF300 with cheque 000002.
TEST(DISABLED_CqOutroPrograma, LiquidaONF300ComOCheque000002)
{
  TDadosLiqCheque l = cqDados();
  l.Documentos = {cqDoc("NF300", 50)};
  l.Cheques = {cqCheque("000002", 80)};
  l.TotalDocumentos = 50;
  l.TotalCheques = 80;
  cqOutroPrograma(l);
}

// Two programs, each a process of its own. On the embedded engine the other
// cannot open the file this one holds and is told to use a server; through
// the server it pays NF200, then uses cheque 000002, each committed before
// this one runs: this one re-reads, refuses naming the document or the
// cheque, and writes nothing.
TEST_P(CqLiquidacaoChequesNosDoisModos, DoisProgramasSoUmGrava)
{
  // The embedded engine lets one program at a time open the file, so the conflict between payments
  // cannot arise there. What is checked is the explanation given to the second program, and that
  // this one's data did not change.
  if (modoBanco() == teste::TModoBanco::Embutido) {
    const teste::TFotografia antes = teste::fotografa(conexao(), kCqTabelas);
    teste::TOutroPrograma outro("DISABLED_CqOutroPrograma.LiquidaONF200", caminhoBanco(), teste::senhaBanco());
    EXPECT_TRUE(outro.resultado().contains("Sem servidor, o banco de dados embutido só pode ser aberto por um programa"));
    EXPECT_EQ(QString(), teste::diferenca(antes, teste::fotografa(conexao(), kCqTabelas)));
    return;
  }
  {
    // The block ends the other program's object before this side goes on, and its result is read
    // first, so NF200 is already paid when the snapshot below is taken.
    teste::TOutroPrograma outro("DISABLED_CqOutroPrograma.LiquidaONF200", caminhoBanco(), teste::senhaBanco());
    EXPECT_TRUE(outro.resultado().startsWith("liquidou ")) << outro.resultado().toStdString();
    EXPECT_EQ(0, outro.codigoSaida());
  }
  const teste::TFotografia antes = teste::fotografa(conexao(), kCqTabelas);
  EXPECT_EQ("Não será possível liquidar o documento NF200 pois o mesmo já foi alterado por outro usuário.\rPesquise "
            "o título novamente.",
            recusa(cqDados()));
  EXPECT_EQ(QString(), teste::diferenca(antes, teste::fotografa(conexao(), kCqTabelas)));

  {
    teste::TOutroPrograma outro("DISABLED_CqOutroPrograma.LiquidaONF300ComOCheque000002", caminhoBanco(),
                                teste::senhaBanco());
    EXPECT_TRUE(outro.resultado().startsWith("liquidou ")) << outro.resultado().toStdString();
  }
  // The same cheque conflict as between two connections: the document is free, cheque 000001 is
  // free and 000002 was spent by the other program on NF300.
  TDadosLiqCheque minha = cqDados();
  minha.Documentos = {cqDoc("NF100", 100)};
  minha.Cheques = {cqCheque("000001", 120), cqCheque("000002", 80)};
  minha.TotalDocumentos = 100;
  minha.TotalCheques = 200;
  const teste::TFotografia antes2 = teste::fotografa(conexao(), kCqTabelas);
  EXPECT_TRUE(recusa(minha).startsWith("Não será possível baixar o cheque 000002"));
  EXPECT_EQ(QString(), teste::diferenca(antes2, teste::fotografa(conexao(), kCqTabelas)));
  // NF200 shows 150 paid, once: the other program's payment stands and this one's refused attempt
  // added nothing to it.
  EXPECT_EQ(QStringList{"NF200|150.00"}, linhas("SELECT CODDOCTO, VALORPAGO FROM DOCUPAG WHERE CODDOCTO = 'NF200'"));
}

// Another workstation's cash posting of the same branch on a day without its
// cash balance row yet, still open when this liquidation writes its cash: the
// liquidation waits on the day the other made and, once that commits, counts
// itself in that day's balance on its first attempt, on both engines.
using CqDuasEstacoesNoCaixa = TNosDoisModos<CqLiquidacaoCheques>;

TEST_P(CqDuasEstacoesNoCaixa, DiaNovoGravaNaPrimeiraTentativa)
{
  // Gives the one existing balance row, of 1 January, a known value from which the new day's
  // balance can be worked out.
  executar("UPDATE SALDOST SET SALDO = 1000");
  TLiquidacaoChequesBO bo(cn());
  // Replaces the wait between attempts with nothing, so a retry would cost no time and would show
  // up in the attempt count instead.
  bo.setEspera([] {});
  int n = 0;
  TDadosLiqCheque l = cqDados();
  l.LiquidacaoEstornoImportada = 7;
  // The other workstation posts 30 on 8 March, the day of this payment, and the liquidation runs
  // as the callback while that posting is still open.
  EXPECT_TRUE(pgComCaixaDeOutraEstacao(caminhoBanco(), QDate(2024, 3, 8), 30, [&] { n = bo.FLiquida(l); }));
  EXPECT_GT(n, 0);
  // One attempt means that the run waited for the other posting instead of failing on the new
  // day's row and starting over.
  EXPECT_EQ(1, bo.tentativas());
  EXPECT_EQ((QStringList{"NF100|2|100.00|0.00|0.00", "NF200|2|150.00|0.00|0.00", "NF300|1|0.00|0.00|0.00"}), documentos());
  // The new day starts from the previous balance and takes both postings: 1000 - 30 - 250 = 720.
  // If either overwrote the other, the result would be 970 or 750. The January row keeps its 1000.
  EXPECT_EQ(QStringList({"2024-01-01|1000.00", "2024-03-08|720.00"}),
            linhas("SELECT DATASALDO, CAST(SALDO AS NUMERIC(15,2)) FROM SALDOST ORDER BY DATASALDO"));
}

ORV_NOS_DOIS_MODOS(CqDuasEstacoesNoCaixa);
