// Writing a payable entered by hand: the rows stored with it (document,
// entry movement, splits, accounting postings, audit and integration rows),
// alteration and deletion, atomicity under a failure of any statement, and
// the guard against a payable that another user changed meanwhile.
#include "UApoioCadastros.h"
#include "UApoioPagar.h"
#include "UFalhaEmCadaComando.h"
#include "UInvariantesFinanceiros.h"
#include "UOutraEstacao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/controles/UExecutorModal.h"
#include "finance/modulos/UDmPag.h"
#include "payables/entry/UFContaCtbPagar.h"
#include "payables/entry/UGravaDocumentoPagar.h"
#include <QLabel>
#include <QTest>
#include <QThread>
#include <atomic>
#include <thread>

namespace {

// Tables photographed before a refused operation and compared after it, and also handed to the
// check that fails each statement. A partial write to a table missing from this list would go
// unnoticed there, so a table the writer starts to fill belongs here too.
const QStringList kGpTabelas = {"DOCUPAG", "MOVIPAG", "RATDOCUPAG", "RATEIOCUSTO", "LANCCTB",
                                 "CONTABILIZACAOFUTURA", "MOVLOG", "MVINTEG"};

// Baseline payable whose amounts the expected rows depend on. The account shares add up to value
// less discount, 600 + 350 = 1000 - 50 = 950, while the cost centre shares also include the
// interest, 700 + 252.5 = 1000 + 2.5 - 50 = 952.5. Changing one amount here shifts postings,
// splits and movements in many expectations.
TDocumentoEntradaPagar gpDocumento(const QString& codDocto = "NF100")
{
  TDocumentoEntradaPagar d;
  d.CodEmpresa = "01";
  d.CodFornec = "000007";
  d.TipoDocto = "DP";
  d.CodDocto = codDocto;
  d.DtEmissao = QDate(2024, 3, 5);
  d.DtEntrada = QDate(2024, 3, 6);
  d.DtVencimento = QDate(2024, 4, 5);
  // Unlike the other dates this one is text in day/month/year form; with UTDT_VENCINI = 'S' it is
  // read back as 2024-04-05.
  d.DtVencIni = "05/04/2024";
  d.JurosMulta = 2.5;
  d.ValorDocto = 1000;
  d.ValorDesc = 50;
  // The trailing blanks are deliberate input: the expected document and split rows hold the text
  // without them.
  d.Historico = "Compra de material  ";
  d.CodMoeda = "01";
  d.CodOper = "001";
  d.CodBcoPgto = "001";
  d.CodCart = "01";
  d.Anotacoes = "entregar na portaria";
  d.CodProj = 3;
  d.RateioContas = {{"0000011", 600}, {"0000012", 350}};
  d.RateioCentros = {{"ADM", "0000011", 700}, {"VEN", "0000012", 252.5}};
  return d;
}

} // namespace

// Shared fixture. Data is prepared and checked through the base class connection, while the writer
// under test runs on its own connection, cn(). An uncommitted row of the writer is therefore not
// visible to linhas(), and what the expectations read is what was committed.
class GpGravacao : public TesteCadastro {
public:
  // These two public forwarders exist for the preparation lambdas of TGpCasoFalha, which live
  // outside the class and cannot reach its protected members.
  void executarPublico(const QString& sql) { executar(sql); }
  void incluiPublico(const TDocumentoEntradaPagar& d) { inclui(d); }

protected:
  void SetUp() override
  {
    TesteCadastro::SetUp();
    // These session globals end up in the rows: the user in USUARIO, the system in MOVLOG.SISTEMA,
    // and the date as the leading 100324 of DATAHORA. With USARDTMOV = 'S' that date also becomes
    // the movement date.
    UsuarioAtual = "ADMIN";
    SistemaAtual = "PAG";
    DataMovAtual = "10/03/2024";
    // Three rule lines are seeded for operation 001. L1 is worth 1000 - 50 = 950, credit 201 and
    // debit 301; L2 is the interest, 2.50, credit 201 and debit 302 read from COMPFORNECE; L3 is
    // worth 0. The rules name histories '1' and '2', which correspond to the five-digit codes
    // 00001 and 00002 in HISTCTB and in the postings. Parameter tables are emptied before their
    // insert so that a single row is in force.
    for (const char* sql : {
           "DELETE FROM PARAPAG",
           "INSERT INTO PARAPAG (PEDDTENTRADA, UTDT_VENCINI, INFCENTROCUSTO, USARDTMOV) VALUES ('S', 'S', 'S', 'N')",
           "DELETE FROM PARAINT", "INSERT INTO PARAINT (IMPCONTASPAGAR) VALUES ('S')",
           "DELETE FROM PARACTB", "INSERT INTO PARACTB (CONTASPORFILIAL) VALUES ('N')",
           "UPDATE FILIAIS SET LANCINICIO = '2024-01-01', LANCFIM = '2024-12-31' WHERE CODEMPRESA = '01'",
           "INSERT INTO FORNECE (CODFORNEC, NOME) VALUES ('000007', 'ACME LTDA')",
           "INSERT INTO COMPFORNECE (CODEMPRESA, CODFORNEC, CONTAREDU) VALUES ('01', '000007', 302)",
           "INSERT INTO CDOPERC (CODOPER, GERACTB, STNFNAODESTACA) VALUES ('001', 'S', 'N')",
           "INSERT INTO CDOPERC (CODOPER, GERACTB, STNFNAODESTACA) VALUES ('002', 'N', 'N')",
           "INSERT INTO INTCONTABILC (CODEMPRESA, CODOPER, FORM, TPCONTABPOSTERIOR) VALUES ('01', '001', 'F', 1)",
           // Value less discount; history "PAGTO *DOC, FORN *NOME." filled by the 2nd and 3rd formulas.
           "INSERT INTO INTCONTABILI (CODEMPRESA, CODOPER, FORM, FORMULA, CREDITO, DEBITO, CODIGOHIS, FORMULAHISTPD1, "
           "FORMULAHISTPD2, FORMULAHISTPD3) VALUES ('01', '001', 'L1', 'TAB_DocuPag.ValorDocto - TAB_DocuPag.ValorDesc', "
           "'FORN', 'DESP', '1', '', 'TAB_DocuPag.CodDocto', 'TAB_QFornece.Nome')",
           // Interest, its debit account taken from the supplier's branch complement.
           "INSERT INTO INTCONTABILI (CODEMPRESA, CODOPER, FORM, FORMULA, CREDITO, DEBITO, CODIGOHIS) "
           "VALUES ('01', '001', 'L2', 'TAB_DocuPag.JurosMulta', 'FORN', 'JUROSAT', '2')",
           // A line worth nothing: it takes an entry number and writes nothing.
           "INSERT INTO INTCONTABILI (CODEMPRESA, CODOPER, FORM, FORMULA, CREDITO, DEBITO, CODIGOHIS) "
           "VALUES ('01', '001', 'L3', '0', 'FORN', 'DESP', '2')",
           "INSERT INTO INTCONTACTI (CODCONTA, CODEMPRESA, TIPOCODCONTA, CONTAREDU) VALUES ('FORN', '01', 'CR', 201)",
           "INSERT INTO INTCONTACTI (CODCONTA, CODEMPRESA, TIPOCODCONTA, CONTAREDU) VALUES ('DESP', '01', 'AC', 301)",
           "INSERT INTO INTCONTACTI (CODCONTA, CODEMPRESA, TIPOCODCONTA, TABELA, CAMPO) "
           "VALUES ('JUROSAT', '01', 'AT', 'CompFornece', 'ContaRedu')",
           "INSERT INTO HISTCTB (CODIGOHIS, DESCRICAO) VALUES ('00001', 'PAGTO *DOC, FORN *NOME.')",
           "INSERT INTO HISTCTB (CODIGOHIS, DESCRICAO) VALUES ('00002', 'JUROS DO TITULO')",
           "INSERT INTO CONTACT (CONTAREDU, CODEMPRESA, CONTAANAL, DESCRICAO) VALUES (201, '01', '2.1.01', 'FORNECEDORES')",
           "INSERT INTO CONTACT (CONTAREDU, CODEMPRESA, CONTAANAL, DESCRICAO) VALUES (301, '01', '3.1.01', 'MATERIAL')",
           "INSERT INTO CONTACT (CONTAREDU, CODEMPRESA, CONTAANAL, DESCRICAO) VALUES (302, '01', '3.1.02', 'JUROS')",
           "INSERT INTO CONTACT (CONTAREDU, CODEMPRESA, CONTAANAL, DESCRICAO) VALUES (401, '01', '3.1.09', 'OUTRAS')",
         })
      executar(QString::fromUtf8(sql));
    // The UPDATE that follows changes nothing on an empty table, so a row has to exist first.
    if (valor("SELECT COUNT(*) FROM PARACAD").toInt() == 0) executar("INSERT INTO PARACAD (USARLOG) VALUES ('S')");
    executar("UPDATE PARACAD SET USARLOG = 'S', USARINTEG = 'S'");
    m_cn.reset(pgNovaConexao(caminhoBanco(), "CnGravacao"));
  }
  void TearDown() override
  {
    // Released before the base teardown, the reverse of SetUp, so the writer's connection does not
    // outlive the environment it was opened in.
    m_cn.reset();
    TesteCadastro::TearDown();
  }

  TConexaoBanco* cn() { return m_cn.get(); }
  QStringList linhas(const QString& sql) { return pgLinhas(conexao(), sql); }
  // A step of 0 reads the generator's current value without drawing a number, so calling this does
  // not disturb the numbering being checked.
  int gerador() { return valor("SELECT GEN_ID(G_NLANCCTB, 0) FROM RDB$DATABASE").toInt(); }
  // A new business object per call keeps state such as contabilizou() from carrying over. Tests
  // that need that state, or one object across several documents, create their own. The result is
  // the order number that ties the document to its movement, cost centre and accounting rows.
  QString inclui(const TDocumentoEntradaPagar& d)
  {
    TGravaDocumentoPagarBO bo(cn());
    return bo.FIncluir(d);
  }
  // The order is company, document type, document code, supplier, and the aggregate is filled by
  // position, so swapping two strings would still compile.
  static TChaveDocumentoPagar chave(const QString& codDocto = "NF100") { return {"01", "DP", codDocto, "000007"}; }
  // The stored payable as a window shows it now.
  TDocumentoVistoPagar visto(const QString& codDocto = "NF100") { return TDocumentoVistoPagar::FLe(cn(), chave(codDocto)); }

  std::unique_ptr<TConexaoBanco> m_cn;
};

// ------------------------------------------------------------------ inclusion

TEST_F(GpGravacao, InclusaoGravaDocumentoMovimentoRateiosContabilidadeELog)
{
  // Read before the inclusion because posting numbers are expected relative to it; the absolute
  // value depends on what ran earlier.
  const int antes = gerador();
  const QString numOrd = inclui(gpDocumento());
  ASSERT_EQ(12, numOrd.size());
  // With no transaction open beforehand, FIncluir starts and commits its own and must leave none
  // behind.
  EXPECT_FALSE(cn()->emTransacao());

  // SITUACAO 1, ORDEM 1 and SIST_MANU M are not in the input; the writer supplies them. The last
  // two columns, cash account and cost centre, are empty because this payable carries them as
  // splits instead.
  EXPECT_EQ(QStringList{"01|000007|DP|NF100|1|2024-03-05|2024-03-06|2024-04-05|2024-04-05|2.50|1000.00|50.00|0.00|"
                        "Compra de material|01|001|001|01|" + numOrd + "|1|M|3||"},
            linhas("SELECT CODEMPRESA, CODFORNEC, TIPODOCTO, CODDOCTO, SITUACAO, DT_EMISSAO, DT_ENTRADA, DT_VENCINI, "
                   "DT_VENCIMENTO, JUROSMULTA, VALORDOCTO, VALORDESC, VALORPAGO, HISTORICO, CODMOEDA, CODOPER, "
                   "CODBCOPGTO, CODCART, NUMORD, ORDEM, SIST_MANU, CODPROJ, CONTACXA, CENTROCUSTO FROM DOCUPAG"));
  EXPECT_EQ("entregar na portaria", valor("SELECT ANOTACOES FROM DOCUPAG").toString());
  // With USARDTMOV = 'N' the movement takes the issue date, 2024-03-05, and not the session date.
  // DATAHORA here is just the six date digits, whereas in LANCCTB it has twelve.
  EXPECT_EQ(QStringList{"01|DP|NF100|000007|2024-03-05|1|2024-04-05|1000.00|50.00|ADMIN|100324|" + numOrd},
            linhas("SELECT CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, DT_MOVIMENTO, TIPOMOV, DT_VENCIMENTO, VALORMOV, "
                   "VALORDESC, USUARIO, DATAHORA, NUMORD FROM MOVIPAG"));
  EXPECT_EQ((QStringList{"01|000007|NF100|0000011|DP|600.00|2024-03-05|2024-04-05|Compra de material",
                         "01|000007|NF100|0000012|DP|350.00|2024-03-05|2024-04-05|Compra de material"}),
            linhas("SELECT CODEMPRESA, CODFORNEC, CODDOCTO, CONTACXA, TIPODOCTO, VALOR, DT_EMISSAO, DT_VENCIMENTO, "
                   "HISTORICO FROM RATDOCUPAG ORDER BY CONTACXA"));
  // Cost centre shares are tied to the document through NUMORD, unlike the account shares above,
  // which repeat the document's own key.
  EXPECT_EQ((QStringList{"01|P|" + numOrd + "|ADM|2024-03-05|2024-04-05|700.00|NF100|DP|F|000007",
                         "01|P|" + numOrd + "|VEN|2024-03-05|2024-04-05|252.50|NF100|DP|F|000007"}),
            linhas("SELECT CODEMPRESA, TIPOSISTEMA, NUMORD, CENTROCUSTO, DT_EMISSAO, DT_VENCIMENTO, VALOR, CODDOCTO, "
                   "TIPODOCTO, TIPOAGENTE, CODIGOAGENTE FROM RATEIOCUSTO ORDER BY CENTROCUSTO"));

  // Two rows per line worth something, credit first; every line drew a number.
  const QString n1 = QString::number(antes + 1), n2 = QString::number(antes + 2);
  // Three numbers are drawn for three rule lines although L3, worth 0, writes no rows. A gap in
  // the numbering is therefore normal and must not be read as a lost posting.
  EXPECT_EQ(antes + 3, gerador());
  // Both rows of a pair share NUMEROLANC, with SEQUENCIA 0 for the credit and 1 for the debit. The
  // history is the HISTCTB text with its marks filled by the formulas: *DOC becomes NF100 and
  // *NOME becomes ACME LTDA.
  EXPECT_EQ((QStringList{
              "01|" + n1 + "|0|201|2.1.01|D|NF100|2024-03-05|C|950.00|00001|ADMIN|" + numOrd + "|PAGTO NF100, FORN ACME LTDA.",
              "01|" + n1 + "|1|301|3.1.01|D|NF100|2024-03-05|D|950.00|00001|ADMIN|" + numOrd + "|PAGTO NF100, FORN ACME LTDA.",
              "01|" + n2 + "|0|201|2.1.01|D|NF100|2024-03-05|C|2.50|00002|ADMIN|" + numOrd + "|JUROS DO TITULO",
              "01|" + n2 + "|1|302|3.1.02|D|NF100|2024-03-05|D|2.50|00002|ADMIN|" + numOrd + "|JUROS DO TITULO"}),
            linhas("SELECT CODEMPRESA, NUMEROLANC, SEQUENCIA, CONTAREDU, CONTAANAL, TIPOLANC, CODDOCTO, DT_LANC, "
                   "NATUREZA, VALORLANC, CODIGOHIS, USUARIO, NUMORD, HISTORICO FROM LANCCTB "
                   "ORDER BY NUMEROLANC, SEQUENCIA"));
  // Only the length and the date prefix are checked, so the remaining six characters may differ
  // from run to run.
  const QString dataHora = valor("SELECT FIRST 1 DATAHORA FROM LANCCTB").toString();
  EXPECT_EQ(12, dataHora.size());
  EXPECT_TRUE(dataHora.startsWith("100324")) << dataHora.toStdString();
  // TPCONTABPOSTERIOR = 1 posts straight to LANCCTB, so nothing may be queued as well.
  EXPECT_EQ(0, valor("SELECT COUNT(*) FROM CONTABILIZACAOFUTURA").toInt());

  // One audit row covers the whole operation, on DOCUPAG, and its key is the four key fields
  // joined without separators.
  EXPECT_EQ(QStringList{"DOCUPAG|01DPNF100000007|Inclusão|ADMIN|PAG"},
            linhas("SELECT NOMETAB, CHAVE, ACAO, USUARIO, SISTEMA FROM MOVLOG"));
  // Integration gets one row per stored row, including each share. Keys are the fields of the
  // table's own key, each followed by a semicolon; accounting rows are not reported.
  EXPECT_EQ((QStringList{"DOCUPAG|I|01;DP;NF100;000007;", "MOVIPAG|I|01;DP;NF100;000007;" + numOrd + ";1;",
                         "RATDOCUPAG|I|01;000007;NF100;DP;0000011;", "RATDOCUPAG|I|01;000007;NF100;DP;0000012;",
                         "RATEIOCUSTO|I|01;P;" + numOrd + ";ADM;", "RATEIOCUSTO|I|01;P;" + numOrd + ";VEN;"}),
            linhas("SELECT TABELA, ACAO, CHAVE FROM MVINTEG ORDER BY TABELA, CHAVE"));
}

TEST_F(GpGravacao, InclusaoComContabilizacaoFutura)
{
  // The value 2 sends the lines to the queue, CONTABILIZACAOFUTURA, in place of LANCCTB.
  executar("UPDATE INTCONTABILC SET TPCONTABPOSTERIOR = 2");
  // An unknown credit alias: the queued posting keeps the debit it found.
  executar("UPDATE INTCONTABILI SET CREDITO = 'NENHUMA' WHERE FORM = 'L2'");
  TDocumentoEntradaPagar d = gpDocumento();
  // A number already present in the document is kept and returned, not replaced by a fresh one.
  // Otherwise shares stored earlier under that number would lose their document.
  d.NumOrd = "000000004321"; // drawn by the window before its split dialogs
  EXPECT_EQ("000000004321", inclui(d));
  // The same six fields as the MOVIPAG integration key, in the same order, but closed by $%$
  // instead of a semicolon. Deletion has to find the queued rows of the document again.
  const QString chave = "01$%$DP$%$NF100$%$000007$%$000000004321$%$1$%$";
  // A queued posting is one row holding both accounts, not a pair. The unknown credit alias yields
  // account 0 and the 2.50 line is still queued with debit 302, while L3, worth 0, queues nothing.
  EXPECT_EQ((QStringList{"01|03|" + chave + "|301|201|PAGTO NF100, FORN ACME LTDA.|2024-03-05|950.00|ADMIN|000000004321|",
                         "01|03|" + chave + "|302|0|JUROS DO TITULO|2024-03-05|2.50|ADMIN|000000004321|"}),
            linhas("SELECT CODEMPRESA, ORIGEMLANCAMENTO, CHAVE, CONTAREDUDEB, CONTAREDUCRED, HISTORICO, DATALANCAMENTO, "
                   "VALORLANCAMENTO, USUARIO, NUMORD, SITUACAO FROM CONTABILIZACAOFUTURA ORDER BY VALORLANCAMENTO DESC"));
  EXPECT_EQ(0, valor("SELECT COUNT(*) FROM LANCCTB").toInt());
}

// What the parameters change: the movement date, the optional columns, the
// audit and integration rows, and the accounting of the operation type.
TEST_F(GpGravacao, InclusaoSegundoOsParametros)
{
  // The document still carries an entry date, a first due date and a cost centre; the first three
  // settings must keep them out of DOCUPAG, and the last one switches the movement to the session
  // date.
  executar("UPDATE PARAPAG SET PEDDTENTRADA = 'N', UTDT_VENCINI = 'N', INFCENTROCUSTO = 'N', USARDTMOV = 'S'");
  executar("UPDATE PARACAD SET USARLOG = 'N'");
  executar("UPDATE PARAINT SET IMPCONTASPAGAR = 'N'");
  TDocumentoEntradaPagar d = gpDocumento();
  // Operation 002 has GERACTB = 'N', which is what keeps LANCCTB empty below.
  d.CodOper = "002";
  d.ContaCxa = "0000011";
  d.CentroCusto = "ADM";
  // Without shares the typed cash account is stored on the document itself, and the two split
  // tables get no rows.
  d.RateioContas.clear();
  d.RateioCentros.clear();
  inclui(d);
  // The three columns switched off by the parameters come back as a dash even though the input
  // filled them; the cash account is not governed by them.
  EXPECT_EQ(QStringList{"-|-|0000011|-"}, linhas("SELECT DT_ENTRADA, DT_VENCINI, CONTACXA, CENTROCUSTO FROM DOCUPAG"));
  EXPECT_EQ(QStringList{"2024-03-10"}, linhas("SELECT DT_MOVIMENTO FROM MOVIPAG"));
  // Each table is empty for its own reason: no shares were given for the first two, the operation
  // has no accounting, USARLOG is off, and IMPCONTASPAGAR is off.
  for (const char* t : {"RATDOCUPAG", "RATEIOCUSTO", "LANCCTB", "MOVLOG", "MVINTEG"})
    EXPECT_EQ(0, valor(QStringLiteral("SELECT COUNT(*) FROM %1").arg(t)).toInt()) << t;
}

// ---------------------------------------------------- alteration and deletion

TEST_F(GpGravacao, AlteracaoRegravaDocumentoMovimentoRateiosEContabilidade)
{
  const QString numOrd = inclui(gpDocumento());
  // Clearing both trails leaves the rows of the alteration alone to be compared later.
  executar("DELETE FROM MVINTEG");
  executar("DELETE FROM MOVLOG");
  // Taken after the inclusion, so the first number of the new postings is antes + 1, not a reuse
  // of the old one.
  const int antes = gerador();

  TDocumentoEntradaPagar d = gpDocumento();
  d.ValorDocto = 1200;
  d.ValorDesc = 0;
  d.JurosMulta = 0;
  d.DtVencimento = QDate(2024, 5, 5);
  d.Historico = "Compra revista";
  d.CodOper = "002"; // the operation type stays as stored
  d.ContaCxa = "0000013"; // a typed cash account replaces the split
  d.RateioContas.clear();
  d.RateioCentros = {{"FIN", "0000013", 1200}};
  TGravaDocumentoPagarBO bo(cn());
  // The picture is read right before the call and nothing intervenes, so the guard lets the
  // alteration through.
  bo.FAlterar(d, visto());
  EXPECT_TRUE(bo.contabilizou());

  // The operation stays 001 although 002 was sent, and NUMORD is kept, which is what holds the
  // movement and the shares attached to the document.
  EXPECT_EQ(QStringList{"1|001|" + numOrd + "|1200.00|0.00|0.00|2024-05-05|Compra revista|0000013"},
            linhas("SELECT SITUACAO, CODOPER, NUMORD, VALORDOCTO, VALORDESC, JUROSMULTA, DT_VENCIMENTO, HISTORICO, "
                   "CONTACXA FROM DOCUPAG"));
  EXPECT_EQ(QStringList{"1|1200.00|0.00|" + numOrd}, linhas("SELECT TIPOMOV, VALORMOV, VALORDESC, NUMORD FROM MOVIPAG"));
  EXPECT_EQ(0, valor("SELECT COUNT(*) FROM RATDOCUPAG").toInt());
  EXPECT_EQ(QStringList{"FIN|1200.00"}, linhas("SELECT CENTROCUSTO, VALOR FROM RATEIOCUSTO"));
  // The old postings gave way to the new ones (interest 0 posts nothing).
  const QString n1 = QString::number(antes + 1);
  // L1 gives 1200 - 0 = 1200 under the first new number. The absence of other rows also shows that
  // the 950.00 and 2.50 pairs of the inclusion were removed.
  EXPECT_EQ((QStringList{n1 + "|C|1200.00", n1 + "|D|1200.00"}),
            linhas("SELECT NUMEROLANC, NATUREZA, VALORLANC FROM LANCCTB ORDER BY SEQUENCIA"));
  EXPECT_EQ(QStringList{"DOCUPAG|01DPNF100000007|Alteração"}, linhas("SELECT NOMETAB, CHAVE, ACAO FROM MOVLOG"));
  EXPECT_EQ((QStringList{"DOCUPAG|A|01;DP;NF100;000007;", "MOVIPAG|A|01;DP;NF100;000007;" + numOrd + ";1;",
                         "RATDOCUPAG|E|01;000007;NF100;DP;0000011;", "RATDOCUPAG|E|01;000007;NF100;DP;0000012;",
                         "RATEIOCUSTO|E|01;P;" + numOrd + ";ADM;", "RATEIOCUSTO|E|01;P;" + numOrd + ";VEN;",
                         "RATEIOCUSTO|I|01;P;" + numOrd + ";FIN;"}),
            linhas("SELECT TABELA, ACAO, CHAVE FROM MVINTEG ORDER BY TABELA, ACAO, CHAVE"));
}

TEST_F(GpGravacao, AlteracaoSemContabilidadeNoTipoApagaOsLancamentos)
{
  inclui(gpDocumento());
  // The operation stops generating accounting after the document was posted. The alteration must
  // still remove the old postings, or they would remain for a document that no longer generates
  // them.
  executar("UPDATE CDOPERC SET GERACTB = 'N' WHERE CODOPER = '001'");
  TGravaDocumentoPagarBO bo(cn());
  bo.FAlterar(gpDocumento(), visto());
  EXPECT_EQ(0, valor("SELECT COUNT(*) FROM LANCCTB").toInt());
}

TEST_F(GpGravacao, ExclusaoApagaTudoDoDocumentoEGravaLogEIntegracao)
{
  const QString numOrd = inclui(gpDocumento());
  // A queued posting of the entry and one of another document stay apart.
  executar("INSERT INTO CONTABILIZACAOFUTURA (CODEMPRESA, ORIGEMLANCAMENTO, CHAVE, NUMORD) VALUES ('01', '03', "
           "'01$%$DP$%$NF100$%$000007$%$" + numOrd + "$%$1$%$', '" + numOrd + "')");
  // A second document of the same company, type and supplier: a deletion keyed too loosely would
  // take its rows as well.
  inclui(gpDocumento("NF200"));
  executar("DELETE FROM MVINTEG");
  executar("DELETE FROM MOVLOG");

  TGravaDocumentoPagarBO bo(cn());
  // The second argument is the situation the caller saw, here open; the deletion is refused when
  // the stored one differs.
  bo.FExcluir(chave(), "1");
  // Only the other document's rows remain.
  for (const char* t : {"DOCUPAG", "MOVIPAG", "RATDOCUPAG"})
    EXPECT_EQ(0, valor(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE CODDOCTO <> 'NF200'").arg(t)).toInt()) << t;
  EXPECT_EQ(1, valor("SELECT COUNT(*) FROM DOCUPAG").toInt());
  EXPECT_EQ(0, valor("SELECT COUNT(*) FROM LANCCTB WHERE CODDOCTO = 'NF100'").toInt());
  // Two lines worth something with two rows each make 4; they must survive the deletion of NF100.
  EXPECT_EQ(4, valor("SELECT COUNT(*) FROM LANCCTB WHERE CODDOCTO = 'NF200'").toInt());
  EXPECT_EQ(0, valor("SELECT COUNT(*) FROM RATEIOCUSTO WHERE NUMORD = '" + numOrd + "'").toInt());
  EXPECT_EQ(0, valor("SELECT COUNT(*) FROM CONTABILIZACAOFUTURA").toInt());
  EXPECT_EQ(QStringList{"DOCUPAG|01DPNF100000007|Exclusão"}, linhas("SELECT NOMETAB, CHAVE, ACAO FROM MOVLOG"));
  // On deletion the MOVIPAG key is stored without the closing semicolon that its inclusion and
  // alteration keys carry. The comparison is on exact text, so it fixes that form.
  EXPECT_EQ((QStringList{"DOCUPAG|E|01;DP;NF100;000007;", "MOVIPAG|E|01;DP;NF100;000007;" + numOrd + ";1",
                         "RATDOCUPAG|E|01;000007;NF100;DP;0000011;", "RATDOCUPAG|E|01;000007;NF100;DP;0000012;",
                         "RATEIOCUSTO|E|01;P;" + numOrd + ";ADM;", "RATEIOCUSTO|E|01;P;" + numOrd + ";VEN;"}),
            linhas("SELECT TABELA, ACAO, CHAVE FROM MVINTEG ORDER BY TABELA, CHAVE"));
}

// With the split editor in use its stored shares are checked by the window,
// before the transaction (test_mov_ent_pag): the writer says nothing to the
// user inside it, whether the shares add up or not. They go with the document.
TEST_F(GpGravacao, RateioDoEditorConferidoPelaJanelaEExcluidoComODocumento)
{
  if (valor("SELECT COUNT(*) FROM PARANF").toInt() == 0) executar("INSERT INTO PARANF (USARATEIOCXACENTROCUSTO) VALUES ('S')");
  executar("UPDATE PARANF SET USARATEIOCXACENTROCUSTO = 'S'");
  const QString numOrd = inclui(gpDocumento());
  // A single share of 952.5 matches the baseline document, so the first alteration below finds
  // matching shares and the second does not.
  executar("INSERT INTO RATEIOCXACENTROCUSTO (CODEMPRESA, DOCUMENTO, TIPODOCTO, CODAGENTE, TIPOORIGEM, CENTROCUSTO, "
           "CONTACX, VALOR) VALUES ('01', 'NF100', 'DP', '000007', 'P', 'ADM', '0000011', 952.5)");
  TGravaDocumentoPagarBO bo(cn());
  // Reading the messages also discards them, so the later call returns just what the two
  // alterations produced.
  novasMensagens();
  bo.FAlterar(gpDocumento(), visto()); // 1000 + 2.50 - 50: the shares add up
  TDocumentoEntradaPagar d = gpDocumento();
  // The total becomes 1100 + 2.50 - 50 = 1052.50 against a stored share of 952.50. The alteration
  // must still go through silently.
  d.ValorDocto = 1100;
  bo.FAlterar(d, visto());
  EXPECT_EQ(QStringList(), novasMensagens());
  EXPECT_EQ(1100, valor("SELECT VALORDOCTO FROM DOCUPAG").toDouble());
  bo.FExcluir(chave(), "1");
  EXPECT_EQ(0, valor("SELECT COUNT(*) FROM RATEIOCXACENTROCUSTO").toInt());
  EXPECT_EQ(0, valor("SELECT COUNT(*) FROM DOCUPAG WHERE NUMORD = '" + numOrd + "'").toInt());
}

// A rule line may post to another branch: that branch receives the rows, its
// period is the one checked (a line refused by it keeps the lines before
// it), and the document's deletion removes them too.
TEST_F(GpGravacao, LinhaPostadaEmOutraFilial)
{
  // Branch 02 opens on 2024-03-06, one day after the document's issue date, while branch 01 is
  // open since January. Only the line directed to branch 02 can be refused by its period.
  executar("INSERT INTO FILIAIS (CODEMPRESA, NOMEEMPRESA, LANCINICIO, LANCFIM) VALUES ('02', 'FILIAL DOIS', "
           "'2024-03-06', '2024-12-31')");
  executar("UPDATE INTCONTABILI SET CODEMPRESAINTCTB = '02' WHERE FORM = 'L2'");
  executar("INSERT INTO COMPFORNECE (CODEMPRESA, CODFORNEC, CONTAREDU) VALUES ('02', '000007', 302)");
  TGravaDocumentoPagarBO bo(cn());
  bo.FIncluir(gpDocumento()); // issued on 05/03, before the period of branch 02
  // False means that accounting was not completed, not that nothing was posted: the 950.00 pair of
  // the first line is already stored and stays.
  EXPECT_FALSE(bo.contabilizou());
  EXPECT_TRUE(ultimaMensagem().startsWith("Data de Emissão fora do período de lançamentos."));
  EXPECT_EQ((QStringList{"01|C|950.00", "01|D|950.00"}),
            linhas("SELECT CODEMPRESA, NATUREZA, VALORLANC FROM LANCCTB ORDER BY CODEMPRESA, SEQUENCIA"));
  executar("UPDATE FILIAIS SET LANCINICIO = '2024-01-01' WHERE CODEMPRESA = '02'");
  // The same object is reused after the period is opened, so a refusal on one document must not
  // stick to the next.
  bo.FIncluir(gpDocumento("NF200"));
  EXPECT_EQ((QStringList{"01|C|950.00", "01|D|950.00", "02|C|2.50", "02|D|2.50"}),
            linhas("SELECT CODEMPRESA, NATUREZA, VALORLANC FROM LANCCTB WHERE CODDOCTO = 'NF200' "
                   "ORDER BY CODEMPRESA, SEQUENCIA"));
  bo.FExcluir(chave("NF200"), "1");
  EXPECT_EQ(0, valor("SELECT COUNT(*) FROM LANCCTB WHERE CODDOCTO = 'NF200'").toInt());
}

// Written from the entry window, the supplier's complement of each line's
// branch is the one its payables module locates: the line posted on branch 02
// takes branch 02's account, and the module's complement is left on that row.
TEST_F(GpGravacao, ComplementoDoFornecedorPorFilialPeloModuloDaJanela)
{
  executar("INSERT INTO FILIAIS (CODEMPRESA, NOMEEMPRESA, LANCINICIO, LANCFIM) VALUES ('02', 'FILIAL DOIS', "
           "'2024-01-01', '2024-12-31')");
  executar("UPDATE INTCONTABILI SET CODEMPRESAINTCTB = '02' WHERE FORM = 'L2'");
  // Branch 01 has account 302 for this supplier, so 401 in a posting proves that the complement of
  // branch 02 was the one read.
  executar("INSERT INTO COMPFORNECE (CODEMPRESA, CODFORNEC, CONTAREDU) VALUES ('02', '000007', 401)");
  // Declared before the business object, which receives a pointer to it, so the module is
  // destroyed after its user.
  TDmPag dm(cn());
  TGravaDocumentoPagarBO bo(cn());
  bo.setModuloPagar(&dm);
  bo.FIncluir(gpDocumento());
  EXPECT_TRUE(bo.contabilizou());
  EXPECT_EQ((QStringList{"01|C|201|950.00", "01|D|301|950.00", "02|C|201|2.50", "02|D|401|2.50"}),
            linhas("SELECT CODEMPRESA, NATUREZA, CONTAREDU, VALORLANC FROM LANCCTB ORDER BY CODEMPRESA, SEQUENCIA"));
  // The dataset belongs to the window's module, so its position is a visible side effect: it stays
  // open on the row of the last complement located, branch 02.
  ASSERT_TRUE(dm.CompFornece().Active());
  EXPECT_EQ("02", dm.CompFornece().FieldByName("CODEMPRESA").AsString().trimmed());
  EXPECT_EQ(401, dm.CompFornece().FieldByName("CONTAREDU").AsInteger());
}

TEST_F(GpGravacao, DocumentoAgrupadoNaoSeExclui)
{
  inclui(gpDocumento("FAT00001"));
  // The document counts as grouped because its code appears in the FATURA column. The CODDOCTO of
  // that row, X, needs no payable of its own for the refusal.
  executar("INSERT INTO DOCUPAGFATURA (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, FATURA) "
           "VALUES ('01', 'DP', 'X', '000007', 'FAT00001')");
  TGravaDocumentoPagarBO bo(cn());
  EXPECT_EQ("Documento agrupado não pode ser alterado ou excluído.",
            mensagemDe([&] { bo.FExcluir(chave("FAT00001"), "1"); }));
  EXPECT_EQ(1, valor("SELECT COUNT(*) FROM DOCUPAG").toInt());
}

// ------------------------------------------- a payable changed meanwhile

struct TGpCasoMudado {
  const char* nome;
  // Selects FExcluir, which compares the situation passed to it, or FAlterar, which compares the
  // whole picture.
  bool exclusao;
  const char* mensagem;
};

class GpDocumentoMudado : public GpGravacao, public ::testing::WithParamInterface<TGpCasoMudado> {};

TEST_P(GpDocumentoMudado, RecusadoSemGravarNada)
{
  inclui(gpDocumento());
  // Must be read before the UPDATE below; taken later it would already hold situation 2 and there
  // would be no conflict to detect.
  const TDocumentoVistoPagar mostrado = visto();
  // Another user paid it after it was shown as open.
  executar("UPDATE DOCUPAG SET SITUACAO = '2'");
  // Photographed after the other user's change, so that change is part of the expected state and
  // any difference comes from the refused operation.
  const auto antes = teste::fotografa(conexao(), kGpTabelas);
  TGravaDocumentoPagarBO bo(cn());
  TDocumentoEntradaPagar d = gpDocumento();
  // A value unlike the stored one, so a write that slipped through would show in the comparison.
  d.ValorDocto = 5;
  const QString msg = mensagemDe([&] {
    if (GetParam().exclusao) bo.FExcluir(chave(), "1");
    else bo.FAlterar(d, mostrado);
  });
  EXPECT_EQ(QString::fromUtf8(GetParam().mensagem), msg);
  EXPECT_FALSE(cn()->emTransacao());
  EXPECT_EQ("", teste::diferenca(antes, teste::fotografa(conexao(), kGpTabelas)));
  executar("UPDATE DOCUPAG SET SITUACAO = '1'"); // the rows of a paid document lack its liquidation
}

INSTANTIATE_TEST_SUITE_P(
  Tabela, GpDocumentoMudado,
  ::testing::Values(
    TGpCasoMudado{"Alteracao", false,
                  "Não será possível alterar este título, pois o mesmo já foi alterado por outro usuário."},
    TGpCasoMudado{"Exclusao", true,
                  "Não será possível excluir este título, pois o mesmo já foi alterado por outro usuário."}),
  [](const auto& info) { return std::string(info.param.nome); });

// Two workstations showed the same open payable; the first alters it and
// commits, then the second confirms its own alteration of what it showed:
// whatever the first changed (not only the situation), the second is refused
// and nothing of the first is overwritten.
struct TGpCasoOutraAlteracao {
  const char* nome;
  // Applied to a fresh baseline document, so each case differs from the stored payable in a single
  // field.
  std::function<void(TDocumentoEntradaPagar&)> muda; // what the first workstation changed
};

class GpAlteracaoDepoisDeOutra : public GpGravacao, public ::testing::WithParamInterface<TGpCasoOutraAlteracao> {};

TEST_P(GpAlteracaoDepoisDeOutra, SegundaRecusadaSemSobrescrever)
{
  inclui(gpDocumento());
  std::unique_ptr<TConexaoBanco> outra(pgNovaConexao(caminhoBanco(), "CnOutraEstacao"));
  // Both pictures are taken before either workstation writes. This order creates the conflict:
  // vistoSegunda is out of date as soon as the first alteration commits.
  const TDocumentoVistoPagar vistoPrimeira = TDocumentoVistoPagar::FLe(outra.get(), chave());
  const TDocumentoVistoPagar vistoSegunda = visto();
  TDocumentoEntradaPagar primeira = gpDocumento();
  GetParam().muda(primeira);
  // No transaction is open on this connection, so FAlterar commits by itself and the change is
  // visible to the second workstation.
  TGravaDocumentoPagarBO(outra.get()).FAlterar(primeira, vistoPrimeira);
  outra->desconectar();
  const auto antes = teste::fotografa(conexao(), kGpTabelas);

  // Built from the baseline, without the first workstation's change. If the guard let it pass, it
  // would put the old value back over the new one.
  TDocumentoEntradaPagar segunda = gpDocumento();
  segunda.ValorDocto = 1300;
  segunda.Anotacoes = "conferir com o fiscal";
  const QString msg = mensagemDe([&] { TGravaDocumentoPagarBO(cn()).FAlterar(segunda, vistoSegunda); });
  EXPECT_EQ("Não será possível alterar este título, pois o mesmo já foi alterado por outro usuário.", msg);
  EXPECT_TRUE(msg.contains(QString::fromUtf8("alterado por outro usuário")));
  EXPECT_FALSE(cn()->emTransacao());
  EXPECT_EQ("", teste::diferenca(antes, teste::fotografa(conexao(), kGpTabelas)));
  // What the second workstation sees now it may alter.
  TGravaDocumentoPagarBO(cn()).FAlterar(segunda, visto());
  EXPECT_EQ(1300, valor("SELECT VALORDOCTO FROM DOCUPAG").toDouble());
}

// One case per field, because a guard that compared fewer fields would pass for some changes and
// lose others. A discount going from 50 to 60, for example, leaves situation and value untouched.
// A field added to the comparison needs its own case here.
INSTANTIATE_TEST_SUITE_P(
  Tabela, GpAlteracaoDepoisDeOutra,
  ::testing::Values(TGpCasoOutraAlteracao{"Valor", [](TDocumentoEntradaPagar& d) { d.ValorDocto = 1100; }},
                    TGpCasoOutraAlteracao{"Desconto", [](TDocumentoEntradaPagar& d) { d.ValorDesc = 60; }},
                    TGpCasoOutraAlteracao{"JurosMulta", [](TDocumentoEntradaPagar& d) { d.JurosMulta = 7; }},
                    TGpCasoOutraAlteracao{"Vencimento",
                                          [](TDocumentoEntradaPagar& d) { d.DtVencimento = QDate(2024, 4, 20); }},
                    TGpCasoOutraAlteracao{"Emissao", [](TDocumentoEntradaPagar& d) { d.DtEmissao = QDate(2024, 3, 4); }},
                    TGpCasoOutraAlteracao{"Historico", [](TDocumentoEntradaPagar& d) { d.Historico = "Outro texto"; }},
                    TGpCasoOutraAlteracao{"ContaCaixa", [](TDocumentoEntradaPagar& d) { d.ContaCxa = "0000019"; }},
                    TGpCasoOutraAlteracao{"Anotacoes", [](TDocumentoEntradaPagar& d) { d.Anotacoes = "urgente"; }}),
  [](const auto& info) { return std::string(info.param.nome); });

// A payment made by another workstation after the payable was shown (its
// situation and paid amount changed) refuses the alteration too.
TEST_F(GpGravacao, AlteracaoDepoisDeUmPagamentoParcialRecusada)
{
  inclui(gpDocumento());
  const TDocumentoVistoPagar mostrado = visto();
  // Only the paid amount moves and the situation stays at 1, so a guard looking at the situation
  // alone would miss this change.
  executar("UPDATE DOCUPAG SET VALORPAGO = 100");
  TDocumentoEntradaPagar d = gpDocumento();
  d.ValorDocto = 1300;
  EXPECT_EQ("Não será possível alterar este título, pois o mesmo já foi alterado por outro usuário.",
            mensagemDe([&] { TGravaDocumentoPagarBO(cn()).FAlterar(d, mostrado); }));
  EXPECT_EQ(QStringList{"1000.00|100.00"}, linhas("SELECT VALORDOCTO, VALORPAGO FROM DOCUPAG"));
  // Undoes the amount set by hand, since no payment movement was stored to support it.
  executar("UPDATE DOCUPAG SET VALORPAGO = 0");
}

// The same race on the embedded engine and through the server.
using GpGravacaoNosDoisModos = TNosDoisModos<GpGravacao>;
ORV_NOS_DOIS_MODOS(GpGravacaoNosDoisModos);

// Two attachments alter the same payable at once: the second waits on the
// row the first holds and, once the first commits, is refused.
TEST_P(GpGravacaoNosDoisModos, DuasConexoesAlterandoOMesmoDocumentoSoUmaGrava)
{
  inclui(gpDocumento());
  const TDocumentoVistoPagar mostrado = visto();
  std::unique_ptr<TConexaoBanco> a(pgNovaConexao(caminhoBanco(), "CnPrimeiro"));
  // The caller opens the transaction, so FAlterar works inside it and leaves the commit to the
  // caller. That keeps the row locked until the other thread confirms.
  a->iniciarTransacao();
  TDocumentoEntradaPagar primeiro = gpDocumento();
  primeiro.ValorDocto = 1100;
  TGravaDocumentoPagarBO boA(a.get());
  boA.FAlterar(primeiro, mostrado); // inside the caller's transaction: not committed yet
  EXPECT_TRUE(a->emTransacao());

  // Written by the helper thread and read by this one, hence atomic.
  std::atomic<bool> viuEspera{false};
  // The main thread will be blocked inside its own UPDATE and cannot release the lock, so the
  // commit has to come from another thread. It happens whether or not the wait was seen, which
  // keeps the second alteration from hanging.
  std::thread outroUsuario([&] {
    viuEspera = teste::aguardaEsperaPorLinha(caminhoBanco(), QStringLiteral("UPDATE DOCUPAG"));
    a->confirmar();
  });
  TDocumentoEntradaPagar segundo = gpDocumento();
  segundo.ValorDocto = 1300;
  TGravaDocumentoPagarBO boB(cn());
  // Blocks here until connection a is confirmed, then finds a row that no longer matches mostrado.
  const QString msg = mensagemDe([&] { boB.FAlterar(segundo, mostrado); });
  // Joined before the ASSERT, which may return from the function: destroying a thread that is
  // still joinable terminates the program.
  outroUsuario.join();
  // Without an observed wait the two alterations merely ran in sequence and the race was not
  // exercised.
  ASSERT_TRUE(viuEspera);
  EXPECT_EQ("Não será possível alterar este título, pois o mesmo já foi alterado por outro usuário.", msg);
  EXPECT_FALSE(cn()->emTransacao());
  // Document and movement must both hold the first user's 1100; a mix of 1100 and 1300 would mean
  // that part of the second alteration was kept.
  EXPECT_EQ(QStringList{"1100.00|1100.00"},
            linhas("SELECT D.VALORDOCTO, M.VALORMOV FROM DOCUPAG D JOIN MOVIPAG M ON M.NUMORD = D.NUMORD"));
  EXPECT_EQ(1, valor("SELECT COUNT(*) FROM MOVLOG WHERE ACAO = 'Alteração'").toInt());
}

// ------------------------------------------------------------- atomicity

struct TGpCasoFalha {
  const char* nome;
  std::function<void(GpGravacao&)> preparar; // once, before the runs
  // Receives the connection and builds its own objects, so every run starts without state left by
  // a failed one.
  std::function<void(TConexaoBanco*)> operacao;
};

class GpFalhaEmCadaComando : public GpGravacao, public ::testing::WithParamInterface<TGpCasoFalha> {};

TEST_P(GpFalhaEmCadaComando, BancoFicaComoAntes)
{
  // Several cases leave the preparation empty, and calling an empty std::function throws.
  if (GetParam().preparar) GetParam().preparar(*this);
  teste::verificaFalhaEmCadaComando(conexao(), kGpTabelas, [&] { GetParam().operacao(cn()); });
  EXPECT_FALSE(cn()->emTransacao());
}

// Inclusion is covered with immediate posting, with the window's module and with queued posting,
// since each takes a different route through the statements. Another route in the writer needs
// another case.
INSTANTIATE_TEST_SUITE_P(
  Tabela, GpFalhaEmCadaComando,
  ::testing::Values(
    TGpCasoFalha{"InclusaoImediata", {}, [](TConexaoBanco* c) { TGravaDocumentoPagarBO(c).FIncluir(gpDocumento()); }},
    TGpCasoFalha{"InclusaoComModuloDaJanela", {},
                 [](TConexaoBanco* c) {
                   // Created inside the operation so that datasets opened by a run that failed are
                   // not reused by the next.
                   TDmPag dm(c);
                   TGravaDocumentoPagarBO bo(c);
                   bo.setModuloPagar(&dm);
                   bo.FIncluir(gpDocumento());
                 }},
    TGpCasoFalha{"InclusaoFutura", [](GpGravacao& t) { t.executarPublico("UPDATE INTCONTABILC SET TPCONTABPOSTERIOR = 2"); },
                 [](TConexaoBanco* c) { TGravaDocumentoPagarBO(c).FIncluir(gpDocumento()); }},
    TGpCasoFalha{"Alteracao", [](GpGravacao& t) { t.incluiPublico(gpDocumento()); },
                 [](TConexaoBanco* c) {
                   TDocumentoEntradaPagar d = gpDocumento();
                   d.ValorDocto = 2000;
                   // A single share of 2000 - 50 = 1950 replaces the stored pair of 600 and 350,
                   // so the removal of old shares is among the statements made to fail.
                   d.RateioContas = {{"0000019", 1950}};
                   // The picture is read within the operation, so each run compares against the
                   // payable as it stands at that moment.
                   TGravaDocumentoPagarBO(c).FAlterar(d, TDocumentoVistoPagar::FLe(c, {"01", "DP", "NF100", "000007"}));
                 }},
    TGpCasoFalha{"Exclusao", [](GpGravacao& t) { t.incluiPublico(gpDocumento()); },
                 [](TConexaoBanco* c) { TGravaDocumentoPagarBO(c).FExcluir({"01", "DP", "NF100", "000007"}, "1"); }}),
  [](const auto& info) { return std::string(info.param.nome); });

// ---------------------------------------------- accounting that cannot post

// A debit account missing from the chart: neither row of its line's pair is
// written, without a message; the other lines and the document are.
TEST_F(GpGravacao, ContaForaDoPlanoDeixaForaOParDaLinha)
{
  // Account 302 is the debit of the interest line alone, so the 950.00 line keeps both of its
  // accounts.
  executar("DELETE FROM CONTACT WHERE CONTAREDU = 302");
  novasMensagens();
  TGravaDocumentoPagarBO bo(cn());
  bo.FIncluir(gpDocumento());
  // A line left out for this reason still counts as accounted, in contrast to the refusals further
  // down, which report a message and give false.
  EXPECT_TRUE(bo.contabilizou());
  EXPECT_EQ((QStringList{"C|950.00", "D|950.00"}),
            linhas("SELECT NATUREZA, VALORLANC FROM LANCCTB ORDER BY NUMEROLANC, SEQUENCIA"));
  // The credit of 2.50 is absent as well, as the complete list above shows; posting it alone would
  // leave credits and debits unequal.
  EXPECT_EQ(0, valor("SELECT COUNT(*) FROM LANCCTB WHERE CONTAREDU = 302").toInt());
  EXPECT_EQ(1, valor("SELECT COUNT(*) FROM DOCUPAG").toInt());
  EXPECT_EQ(1, valor("SELECT COUNT(*) FROM MOVIPAG").toInt());
  EXPECT_EQ(QStringList(), novasMensagens());
  teste::verificaInvariantesFinanceiros(conexao());
}

struct TGpCasoSemContabilidade {
  const char* nome;
  // Run once before the inclusion to spoil one condition of the seeded accounting.
  const char* sql;
  // Compared in full, line breaks included: some of these texts use a lone carriage return and
  // others a carriage return with line feed.
  const char* mensagem;
  int lancamentos;  // LANCCTB rows of the lines before the one refused
};

class GpContabilidadeRecusada : public GpGravacao, public ::testing::WithParamInterface<TGpCasoSemContabilidade> {};

TEST_P(GpContabilidadeRecusada, DocumentoGravadoSemLancamentos)
{
  executar(QString::fromUtf8(GetParam().sql));
  TGravaDocumentoPagarBO bo(cn());
  bo.FIncluir(gpDocumento());
  // The document is committed even though its accounting was refused, so a caller has to ask
  // contabilizou() and cannot rely on an exception.
  EXPECT_FALSE(bo.contabilizou());
  EXPECT_EQ(1, valor("SELECT COUNT(*) FROM DOCUPAG").toInt());
  EXPECT_EQ(GetParam().lancamentos, valor("SELECT COUNT(*) FROM LANCCTB").toInt());
  EXPECT_EQ(QString::fromUtf8(GetParam().mensagem), ultimaMensagem());
  EXPECT_FALSE(cn()->emTransacao());
  teste::verificaInvariantesFinanceiros(conexao());
}

// The count shows where posting stopped. The period, the missing DESP account and the bad history
// formula all stop at L1 and leave 0 rows. The bad value formula sits on L2, after the pair of L1
// was written, and leaves 2.
INSTANTIATE_TEST_SUITE_P(
  Tabela, GpContabilidadeRecusada,
  ::testing::Values(
    TGpCasoSemContabilidade{"ForaDoPeriodo", "UPDATE FILIAIS SET LANCFIM = '2024-02-29'",
                            "Data de Emissão fora do período de lançamentos.\r\n"
                            "Não será realizada a integração contábil para este movimento.", 0},
    TGpCasoSemContabilidade{"FormulaInvalida", "UPDATE INTCONTABILI SET FORMULA = '1 +' WHERE FORM = 'L2'",
                            "Não irá realizar integração Contábil para este documento.\r\nMotivo: Não conseguiu calcular "
                            "o Valor do Lançamento Contábil (A Fórmula \"1 +\" não pôde ser calculada devido ao seguinte "
                            "Erro:\r\nUnexpected end of factor).\r\nFavor verificar a validade dessa fórmula no cadastro de tipo de "
                            "operações.", 2},
    TGpCasoSemContabilidade{"ContaSemApelidoENinguemEscolhe", "DELETE FROM INTCONTACTI WHERE CODCONTA = 'DESP'",
                            "Não irá gerar lançamentos na contabilidade, porque a conta contábil de crédito ou a de "
                            "débito não foi encontrada.", 0},
    TGpCasoSemContabilidade{"HistoricoQueNaoCalcula", "UPDATE INTCONTABILI SET FORMULAHISTPD2 = '1 +' WHERE FORM = 'L1'",
                            "Não irá realizar integração contábil para este documento.\rMotivo: Não conseguiu calcular o "
                            "histórico do lançamento contábil (A Fórmula \"1 +\" não pôde ser calculada devido ao seguinte "
                            "Erro:\r\nUnexpected end of factor).\rFavor verificar a validade dessa fórmula no cadastro de tipo de "
                            "operações.", 0}),
  [](const auto& info) { return std::string(info.param.nome); });

// A manual account serves the line that asked for it: the next line and the
// next document take their own accounts, and a new document asks again.
TEST_F(GpGravacao, ContaManualValeSoParaALinhaQueAPediu)
{
  // DESP is the debit of L1 and also of L3, but L3 is worth 0. One question per document is
  // therefore expected, not two.
  executar("DELETE FROM INTCONTACTI WHERE CODCONTA = 'DESP'");
  QList<TPedidoContaManual> pedidos;
  TGravaDocumentoPagarBO bo(cn());
  // An account of 0 in the answer means keep what was found, and returning true accepts the
  // choice.
  bo.setPerguntaContaManual([&](const TPedidoContaManual& p, TContaManualPagar& escolha) {
    pedidos << p;
    escolha.Debito = 401;
    escolha.Credito = 0; // keep the credit account found
    return true;
  });
  bo.FIncluir(gpDocumento());
  // The same object writes both documents, so an answer remembered from NF100 would show up as a
  // missing second question.
  bo.FIncluir(gpDocumento("NF200"));
  ASSERT_EQ(2, pedidos.size());
  EXPECT_EQ(1, pedidos[0].Linha);
  EXPECT_EQ(201, pedidos[0].CreditoEncontrado);
  EXPECT_EQ(0, pedidos[0].DebitoEncontrado);
  EXPECT_EQ("PAGTO NF100, FORN ACME LTDA.", pedidos[0].Historico);
  EXPECT_DOUBLE_EQ(950, pedidos[0].Valor);
  // Joining sequence 0 with sequence 1 of the same number lists credit and debit side by side. The
  // interest lines keep 302, so the 401 chosen for the first line did not leak into them.
  EXPECT_EQ((QStringList{"NF100|201|401", "NF100|201|302", "NF200|201|401", "NF200|201|302"}),
            linhas("SELECT C.CODDOCTO, C.CONTAREDU, D.CONTAREDU FROM LANCCTB C JOIN LANCCTB D ON "
                   "D.NUMEROLANC = C.NUMEROLANC AND D.SEQUENCIA = 1 WHERE C.SEQUENCIA = 0 ORDER BY C.NUMEROLANC"));
}

// An accounts choice handed over with the document answers its line without asking.
TEST_F(GpGravacao, ContaManualEntregueComODocumento)
{
  executar("DELETE FROM INTCONTACTI WHERE CODCONTA = 'DESP'");
  TDocumentoEntradaPagar d = gpDocumento();
  // The key is the rule line number, counted from 1, and the pair is debit then credit: 401 is
  // used as debit and 0 keeps the credit account found.
  d.ContasManuais.insert(1, TContaManualPagar{401, 0});
  TGravaDocumentoPagarBO bo(cn());
  int perguntas = 0;
  // Would accept if it were called, so the count, not a refusal, is what shows that no question
  // was asked.
  bo.setPerguntaContaManual([&](const TPedidoContaManual&, TContaManualPagar&) { return ++perguntas > 0; });
  bo.FIncluir(d);
  EXPECT_EQ(0, perguntas);
  EXPECT_EQ(1, valor("SELECT COUNT(*) FROM LANCCTB WHERE CONTAREDU = 401 AND NATUREZA = 'D'").toInt());
}

TEST_F(GpGravacao, ErroDoBancoDaAMensagemDaOperacao)
{
  inclui(gpDocumento());
  TGravaDocumentoPagarBO bo(cn());
  // The failure is a duplicate key raised by the database. Only the beginning and end of the
  // message are compared, because the text between them comes from the engine.
  const QString msg = mensagemDe([&] { bo.FIncluir(gpDocumento()); }); // the same key again
  EXPECT_TRUE(msg.startsWith("Ocorreu um erro ao fazer a gravação da Inclusão do Documeto NF100 no Banco de Dados: \r"))
    << msg.toStdString();
  EXPECT_TRUE(msg.endsWith("\rToda gravação foi cancelada.")) << msg.toStdString();
  EXPECT_EQ(1, valor("SELECT COUNT(*) FROM DOCUPAG").toInt());
}

// ------------------------------------------- the manual account dialog

TEST_F(GpGravacao, JanelaContaManualTravaOLadoEncontradoEValidaODigitado)
{
  // Marks account 201 as credit only, which the second code in the table of cases relies on to be
  // refused as a debit.
  executar("UPDATE CONTACT SET NATLANCAMENTOS = 'C' WHERE CONTAREDU = 201");
  TPedidoContaManual pedido;
  pedido.Linha = 1;
  pedido.CodEmpresa = "01";
  pedido.Historico = "PAGTO NF100, FORN ACME LTDA.";
  pedido.Valor = 950;
  // A found account fills and locks its side of the dialog. The debit is left unset in the
  // request, so that side stays open for typing.
  pedido.CreditoEncontrado = 201;
  TFContaCtbPagar* j = abre<TFContaCtbPagar>([&] { return new TFContaCtbPagar(cn(), pedido); });
  EXPECT_EQ("Lançamento de Conta Contábil", j->windowTitle());
  EXPECT_EQ("PAGTO NF100, FORN ACME LTDA.", j->findChild<QLabel*>("lblHistorico")->text());
  EXPECT_EQ(nullptr, j->findChild<QLabel*>("lblValor")) << "the dialog shows no amount";
  EXPECT_EQ("2.1.01", ed("medCodCtCre")->text());
  EXPECT_FALSE(ed("medCodCtCre")->isEnabled());
  EXPECT_FALSE(bt("btnPesqCtCre")->isEnabled());
  EXPECT_EQ("FORNECEDORES", j->findChild<QLabel*>("lblDescCtCre")->text());
  EXPECT_TRUE(ed("medCodCtDeb")->isEnabled());
  EXPECT_EQ("Contas contábeis de débito.", bt("btnPesqCtDeb")->toolTip());

  struct TCaso {
    const char* codigo;
    const char* mensagem; // empty: taken
  };
  // The accepted code comes last on purpose: the checks after the loop clear the field and need a
  // chosen account to start from.
  const TCaso casos[] = {
    {"9.9.99", "Conta contábil de débito não encontrada."},
    {"2.1.01", "Esta conta possui natureza de crédito, sendo assim, não poderá ser utilizada\rcomo conta de débito."},
    {"3.1.09", ""},
  };
  for (const TCaso& c : casos) {
    novasMensagens();
    ed("medCodCtDeb")->setFocus();
    ed("medCodCtDeb")->setText(QString::fromUtf8(c.codigo));
    // The code is validated on Return, so setting the text alone would not produce the message or
    // the choice.
    teclaEm(ed("medCodCtDeb"), Qt::Key_Return);
    const QStringList msgs = novasMensagens();
    // An empty text marks the accepted case. A refused code must be wiped from the field and leave
    // the choice at 0, so a wrong account cannot be confirmed afterwards.
    if (*c.mensagem) {
      EXPECT_EQ(QStringList{QString::fromUtf8(c.mensagem)}, msgs) << c.codigo;
      EXPECT_EQ("", ed("medCodCtDeb")->text()) << c.codigo;
      EXPECT_EQ(0, j->escolha().Debito) << c.codigo;
    } else {
      EXPECT_TRUE(msgs.isEmpty()) << c.codigo;
      EXPECT_EQ("OUTRAS", j->findChild<QLabel*>("lblDescCtDeb")->text());
      EXPECT_EQ(401, j->escolha().Debito);
    }
  }
  // Clearing the field has to drop the earlier choice at once, without Return; otherwise 401 would
  // still be returned for a blank field.
  ed("medCodCtDeb")->setText("");
  EXPECT_EQ("", j->findChild<QLabel*>("lblDescCtDeb")->text());
  EXPECT_EQ(0, j->escolha().Debito);

  // With the session's chart mask the codes are typed as digits into it.
  delete j;
  // Set before the dialog is built again, so that the new one is created with the mask in force.
  MascaraCtbAtual = "#.#.##";
  j = abre<TFContaCtbPagar>([&] { return new TFContaCtbPagar(cn(), pedido); });
  EXPECT_EQ("2.1.01", ed("medCodCtCre")->text());
  ed("medCodCtDeb")->setFocus();
  // Puts the cursor at the first mask position without selecting, so the digits 3109 fill the mask
  // as 3.1.09.
  ed("medCodCtDeb")->home(false);
  novasMensagens();
  digita("3109");
  EXPECT_EQ("3.1.09", ed("medCodCtDeb")->text());
  teclaEm(ed("medCodCtDeb"), Qt::Key_Return);
  EXPECT_EQ(QStringList(), novasMensagens());
  EXPECT_EQ("OUTRAS", j->findChild<QLabel*>("lblDescCtDeb")->text());
  EXPECT_EQ(401, j->escolha().Debito);
  ed("medCodCtDeb")->clear();
  EXPECT_EQ("", j->findChild<QLabel*>("lblDescCtDeb")->text());
}

// The business object asks through the dialog: the user types the missing
// debit account and confirms; a later cancellation leaves that document
// without accounting.
TEST_F(GpGravacao, JanelaContaManualRespondeAGravacao)
{
  executar("DELETE FROM INTCONTACTI WHERE CODCONTA = 'DESP'");
  // Captured by reference in the executor below, so changing it later switches the simulated user
  // from confirming to cancelling.
  bool cancelar = false;
  // Stands in for the modal loop: it shows the dialog, acts as the user and returns the result.
  // Return is sent before the button is clicked because that is what validates the code and sets
  // the account.
  TExecutorModal::setExecutor([&](QDialog* d) {
    d->show();
    processa();
    auto* codigo = d->findChild<QLineEdit*>("medCodCtDeb");
    codigo->setText("3.1.09");
    QTest::keyClick(codigo, Qt::Key_Return);
    d->findChild<QPushButton*>(cancelar ? "btnCancelar" : "btnOk")->click();
    return d->result();
  });
  TGravaDocumentoPagarBO bo(cn());
  bo.setPerguntaContaManual(TFContaCtbPagar::FPerguntaJanela(cn()));
  bo.FIncluir(gpDocumento());
  EXPECT_TRUE(bo.contabilizou());
  EXPECT_EQ(1, valor("SELECT COUNT(*) FROM LANCCTB WHERE CONTAREDU = 401 AND NATUREZA = 'D'").toInt());
  cancelar = true;
  // The valid code is typed again before the cancellation, so the missing postings are due to the
  // cancel button and not to a blank field.
  bo.FIncluir(gpDocumento("NF200"));
  EXPECT_FALSE(bo.contabilizou());
  EXPECT_EQ(0, valor("SELECT COUNT(*) FROM LANCCTB WHERE CODDOCTO = 'NF200'").toInt());
  EXPECT_EQ(2, valor("SELECT COUNT(*) FROM DOCUPAG").toInt());
}

// ----------------------------------------------- the rule the checker adds

TEST_F(GpGravacao, InvarianteApontaDocumentoSemUmaEntradaComOSeuNumero)
{
  // Must equal the checker's rule text exactly, since the filter below compares it whole; a
  // reworded rule would make the list come back empty.
  const QString regra = "Documento aberto sem um único lançamento de entrada com o seu número";
  const auto violadas = [&] {
    QStringList r;
    for (const teste::TViolacao& v : teste::violacoesFinanceiras(conexao()))
      if (v.regra == regra) r << v.linha.section(", ", 2, 2);
    return r;
  };
  inclui(gpDocumento("NF1"));
  inclui(gpDocumento("NF2"));
  inclui(gpDocumento("NF3"));
  // NF1 loses its entry movement and NF2 keeps one with a foreign number, the two ways of breaking
  // the rule. NF3 is left intact and must not be listed.
  executar("DELETE FROM MOVIPAG WHERE CODDOCTO = 'NF1'");
  executar("UPDATE MOVIPAG SET NUMORD = '999999999999' WHERE CODDOCTO = 'NF2'");
  // A payable of other origin without an entry movement is not flagged.
  executar("INSERT INTO DOCUPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, SITUACAO, SIST_MANU, ORDEM, "
           "DT_VENCIMENTO) VALUES ('01', 'DP', 'NF4', '000007', '1', 'P', '1', '2024-04-05')");
  EXPECT_EQ((QStringList{"CODDOCTO=NF1", "CODDOCTO=NF2"}), violadas());
  // Removing the two broken documents with their movements must leave no violation, which also
  // confirms that NF3 and NF4 are accepted.
  executar("DELETE FROM DOCUPAG WHERE CODDOCTO IN ('NF1', 'NF2')");
  executar("DELETE FROM MOVIPAG WHERE CODDOCTO IN ('NF1', 'NF2')");
  EXPECT_TRUE(violadas().isEmpty());
}

// ------------------------------------------------- two postings at once

// Two workstations post payables to the same accounts in the same month at
// once: the one that finds the month balance written by the other runs
// again, both commit, and every balance is the sum of its entries.
TEST_F(GpGravacao, DuasEstacoesLancamNaMesmaContaEMes)
{
  std::unique_ptr<TConexaoBanco> outra(pgNovaConexao(caminhoBanco(), "CnOutraEstacao"));
  outra->iniciarTransacao();
  // Runs inside the transaction opened above, so its postings and month balances stay uncommitted
  // and the other inclusion has to wait for them.
  TGravaDocumentoPagarBO(outra.get()).FIncluir(gpDocumento("NF200"));
  ASSERT_TRUE(outra->emTransacao());

  std::atomic<bool> viuEspera{false};
  // This thread is about to block in its own inclusion, so the helper confirms the other
  // transaction once it sees the wait on LANCCTB.
  std::thread outroUsuario(
    [&] { teste::confirmaQuandoEsperar(caminhoBanco(), "INSERT INTO LANCCTB", outra.get(), viuEspera); });
  QString erro;
  // An exception leaving the function before the join would destroy a running thread and terminate
  // the program, so the error is stored and checked afterwards.
  try {
    inclui(gpDocumento("NF100"));
  } catch (const EErro& e) {
    erro = e.mensagem();
  }
  outroUsuario.join();
  outra->desconectar();
  EXPECT_TRUE(viuEspera) << "a segunda estação esperou pelo saldo do mês";
  EXPECT_EQ("", erro);
  EXPECT_EQ(2, valor("SELECT COUNT(*) FROM DOCUPAG").toInt());
  // Two documents, two lines worth something, two rows each: 2 x 2 x 2 = 8. A rerun that repeated
  // postings would give more.
  EXPECT_EQ(8, valor("SELECT COUNT(*) FROM LANCCTB").toInt());
  // Accounts 201, 301 and 302 have one balance row each for March 2024. Both documents must be
  // added into these rows and not create a second set.
  EXPECT_EQ(3, valor("SELECT COUNT(*) FROM SALDOSCB WHERE ANOMES = '202403'").toInt());
  QStringList violacoes;
  for (const teste::TViolacao& v : teste::violacoesFinanceiras(conexao())) violacoes << v.texto();
  EXPECT_TRUE(violacoes.isEmpty()) << violacoes.join('\n').toStdString();
}

// The entry resolves its aliases its own way: a reduced-account or table row
// that gives no account is simply not found (the account is then asked for),
// and only an unknown kind is told, in the entry's words.
TEST_F(GpGravacao, ApelidoQueNaoDaContaNaoEncontradoSemAvisoDaLinha)
{
  struct TCaso {
    const char* nome;
    const char* preparo;
    QStringList mensagens; // the boxes shown, in order
  };
  const QString semConta = "Não irá gerar lançamentos na contabilidade, porque a conta contábil de crédito ou a de "
                           "débito não foi encontrada.";
  // Each case spoils one alias. FORN breaks the credit of L1, JUROSAT the debit of L2, and an
  // unknown kind on DESP the debit of L1. Only the last shows a box of its own before the common
  // one.
  const QList<TCaso> casos = {
    {"CR sem conta", "UPDATE INTCONTACTI SET CONTAREDU = NULL WHERE CODCONTA = 'FORN'", {semConta}},
    {"AT de um conjunto que não há", "UPDATE INTCONTACTI SET TABELA = 'NaoExiste' WHERE CODCONTA = 'JUROSAT'", {semConta}},
    {"tipo desconhecido",
     "UPDATE INTCONTACTI SET TIPOCODCONTA = 'XX' WHERE CODCONTA = 'DESP'",
     {"O campo \"TipoCodConta\" do registro corrente na tabela \"IntContaCtI\" não está configurado corretamente (AC, "
      "AT ou CR).",
      semConta}},
  };
  for (const TCaso& c : casos) {
    SCOPED_TRACE(c.nome);
    // Earlier cases may have left postings, so each case starts from an empty table.
    executar("DELETE FROM LANCCTB");
    executar(QString::fromUtf8(c.preparo));
    // Boxes accumulate over the cases, so the list is read from this position on.
    const int antes = mensagens->caixas().size();
    TGravaDocumentoPagarBO bo(cn());
    // The distance from the start of the list gives the case index, so the documents are AP0, AP1
    // and AP2 and their keys do not collide.
    bo.FIncluir(gpDocumento(QStringLiteral("AP%1").arg(&c - casos.data())));
    QStringList vistas;
    for (int i = antes; i < mensagens->caixas().size(); ++i) vistas << mensagens->caixas()[i].texto;
    EXPECT_EQ(c.mensagens, vistas);
    // The three aliases are rebuilt from scratch, so the damage of one case does not reach the
    // next.
    executar("DELETE FROM INTCONTACTI");
    for (const char* sql : {
           "INSERT INTO INTCONTACTI (CODCONTA, CODEMPRESA, TIPOCODCONTA, CONTAREDU) VALUES ('FORN', '01', 'CR', 201)",
           "INSERT INTO INTCONTACTI (CODCONTA, CODEMPRESA, TIPOCODCONTA, CONTAREDU) VALUES ('DESP', '01', 'AC', 301)",
           "INSERT INTO INTCONTACTI (CODCONTA, CODEMPRESA, TIPOCODCONTA, TABELA, CAMPO) "
           "VALUES ('JUROSAT', '01', 'AT', 'CompFornece', 'ContaRedu')"})
      executar(QString::fromUtf8(sql));
    teste::verificaInvariantesFinanceiros(conexao());
  }
}
