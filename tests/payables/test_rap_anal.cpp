// The analytic open-payables report: the printed lines of its five layouts
// over a small fixture (post-dated cheques of any branch, split documents,
// day, month and supplier breaks, TOTAL GERAL), every subtotal equal to the
// lines above it, the shares of split documents, the statement's filters
// with hostile values bound, and its window: the refusals of the checks, the
// workbook read back, the options kept in ContasAPagar.ini and the question
// asked when a run is interrupted.
#include "UApoioCadastros.h"
#include "UCliqueUsuario.h"
#include "core/controles/UCatalogoJanelas.h"
#include "payables/URegistroJanelasPayables.h"
#include "UInvariantesFinanceiros.h"
#include "core/base/UPastaPrograma.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UExecutorModal.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "payables/queries/UFRApAnal.h"
#include "payables/queries/URapAnal.h"
#include "reporting/textprint/UClassGeraRelatorioExcel.h"
#include "reporting/textprint/UConfiguraImpressao.h"
#include "reporting/textprint/UPrintFast.h"
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QListWidget>
#include <QProgressBar>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTest>
#include <QTableWidget>
#include <functional>
#include <memory>

namespace {

// Two decimals with a comma and no thousands separator, right-justified to ten characters: 90
// becomes five blanks and 90,00. A longer number is not cut, since rightJustified only pads.
QString rnV(double v) { return QString::number(v, 'f', 2).replace(u'.', u',').rightJustified(10, u' '); }

// The lines after the page header, without trailing blanks and empty page ends.
QStringList rnCorpo(const QStringList& conteudo)
{
  QStringList l;
  // False while the lines still belong to a page header. It turns true at the rule under the
  // column headers and false again at each page end, so every page's header is dropped in the same
  // way.
  bool corpo = false;
  // Set to 1 once a column header line has been seen. A line of dashes higher up in the header
  // therefore does not start the body.
  int regras = 0;
  for (QString s : conteudo) {
    while (s.endsWith(u' ')) s.chop(1);
    // Between the column headers and the rule other lines may stand, such as "(*) CHEQUES, 000".
    // They hold something besides dashes, so they are skipped and the search goes on.
    if (!corpo) {
      // The header ends at the rule under the column headers.
      if (s.startsWith(QLatin1String("EMP ")) || s.startsWith(QLatin1String("VENCIMENTO ")) ||
          s.startsWith(QLatin1String("MES / ANO")))
        regras = 1;
      else if (regras && !s.isEmpty() && s == QString(s.size(), u'-')) corpo = true;
      // The rule that ends the header is dropped too. Rules met later, around TOTAL GERAL, are
      // compared as body lines because corpo is already true.
      continue;
    }
    // A third empty line in a row is taken as the page's filling. Two in a row are real output:
    // the cost-centre layout prints two before TOTAL DO MES. A layout that printed three would be
    // cut here.
    if (s.isEmpty() && l.size() >= 2 && l[l.size() - 1].isEmpty() && l[l.size() - 2].isEmpty()) {
      // The rest of the page is filled with empty lines: the next page's
      // lines start after its header.
      while (!l.isEmpty() && l.last().isEmpty()) l.removeLast();
      // Marks the page break so that a test can see where it falls, as in the layout with one
      // supplier per page. A mark after the last page's filling is removed at the end.
      l << QStringLiteral("<página>");
      corpo = false;
      regras = 0;
      continue;
    }
    l << s;
  }
  while (!l.isEmpty() && (l.last().isEmpty() || l.last() == u"<página>")) l.removeLast();
  return l;
}

} // namespace

// Fixture with the shared rows and the helpers that print them. The window tests derive from it,
// so a row added or changed here shifts the expected lines, totals and counts of many tests below.
class RnBase : public TesteCadastro {
protected:
  void SetUp() override
  {
    // The base set-up comes first: the statements below already run through executar and need
    // caminhoBanco.
    TesteCadastro::SetUp();
    // Report data: rows written straight into the tables, no posting behind them.
    teste::dadosDeRelatorio();
    // The page header is expected to show this branch name on its left side, in Left2.
    NomeFilialAtual = QStringLiteral("FILIAL UM");
    TituloSistema = QStringLiteral("CONTAS A PAGAR");
    // UPDATE OR INSERT with MATCHING overwrites a row that already has the key, so these
    // statements work whether or not the table holds it. The plain INSERTs rely on their keys
    // being free.
    for (const char* sql : {
           "UPDATE OR INSERT INTO FILIAIS (CODEMPRESA, NOMEEMPRESA) VALUES ('01', 'FILIAL UM') MATCHING (CODEMPRESA)",
           "UPDATE OR INSERT INTO FILIAIS (CODEMPRESA, NOMEEMPRESA) VALUES ('02', 'FILIAL DOIS') MATCHING (CODEMPRESA)",
           "INSERT INTO TIPOFOR (CODTIPO, DESCTIPO) VALUES ('001', 'INDUSTRIA')",
           "INSERT INTO TIPOFOR (CODTIPO, DESCTIPO) VALUES ('002', 'SERVICOS')",
           "INSERT INTO FORNECE (CODFORNEC, NOME, CODTIPO) VALUES ('000001', 'ALFA INDUSTRIA LTDA', '001')",
           "INSERT INTO FORNECE (CODFORNEC, NOME, CODTIPO) VALUES ('000002', 'BETA SERVICOS', '002')",
           "INSERT INTO TIPODOC (TIPODOCTO, DESCTIPO) VALUES ('DP', 'DUPLICATA')",
           "UPDATE OR INSERT INTO TIPODOC (TIPODOCTO, DESCTIPO) VALUES ('NF', 'NOTA FISCAL') MATCHING (TIPODOCTO)",
           "UPDATE OR INSERT INTO IDENMOE (CODMOEDA, SIMBOLO, DESCRICAO, MULTDIV) VALUES ('01', 'R$', 'REAL', 'M') "
           "MATCHING (CODMOEDA)",
           "UPDATE OR INSERT INTO IDENMOE (CODMOEDA, SIMBOLO, DESCRICAO, MULTDIV) VALUES ('02', 'US$', 'DOLAR', 'M') "
           "MATCHING (CODMOEDA)",
           "INSERT INTO PCONTAS (CONTACX, DESCRICAO, DC) VALUES ('1010001', 'CAIXA GERAL', 'D')",
           "INSERT INTO PCONTAS (CONTACX, DESCRICAO, DC) VALUES ('2010001', 'RECEITAS', 'C')",
           "INSERT INTO CENTROCUSTO (CENTROCUSTO, DESCRICAO) VALUES ('0000001', 'ADMINISTRACAO')",
           "INSERT INTO CENTROCUSTO (CENTROCUSTO, DESCRICAO) VALUES ('0000002', 'PRODUCAO')",
           "INSERT INTO CENTROCUSTO (CENTROCUSTO, DESCRICAO) VALUES ('0000003', 'VENDAS')",
         })
      executar(QString::fromUtf8(sql));
    // The output port of the report is a file beside the test database. The row's key, PAG and
    // FRApAnal, has to agree with the name that imprime hands to FConfiguraImpressao.
    const QString arquivo = QFileInfo(caminhoBanco()).absolutePath() + QStringLiteral("/analitico.prn");
    executar(QStringLiteral("INSERT INTO RELATORP (SISTEMA, OPCAOMENU, CONFIGLOCAL, TAMANHOFORM, LINHASCABECALHO, "
                            "LINHASRODAPE, PORTA) VALUES ('PAG', 'FRApAnal', '*DEFAULT*', 66, 0, 0, '%1')")
               .arg(arquivo));
    // A1: own cost centre; X3: split in three equal shares; Y2: 100,01 split
    // in two; N1: neither cost centre nor split; D2: next month; Q1 a
    // second currency; outside: paid, another branch.
    documento("01", "DP", "A1", "000001", "2024-03-01", "2024-03-10", 100, 10, 0, "1", "1010001", "0000001",
              "COMPRA DE MATERIAL DE ESCRITORIO PARA O SETOR ADMINISTRATIVO");
    // Open amount 150 - 0 - 50 = 100. Its three equal splits of 10 give 33,33, 33,33 and 33,34 in
    // the cost-centre layout.
    documento("01", "NF", "X3", "000002", "2024-03-02", "2024-03-10", 150, 0, 50, "3", "1010001", "", "SERVICOS");
    // The movement carries the same 50 that the document holds as paid, so both tables tell the
    // same story.
    movimento("NF", "X3", "000002", "000000000001", "5", 50);
    rateio("NF", "X3", "000002", "0000001", 10);
    rateio("NF", "X3", "000002", "0000002", 10);
    rateio("NF", "X3", "000002", "0000003", 10);
    // An odd number of cents over two equal splits: 50,005 each, printed as 50,01 and then the
    // remaining 50,00.
    documento("01", "DP", "Y2", "000001", "2024-03-03", "2024-03-15", 100.01, 0, 0, "1", "", "", "");
    rateio("DP", "Y2", "000001", "0000001", 1);
    rateio("DP", "Y2", "000001", "0000002", 1);
    documento("01", "DP", "N1", "000002", "2024-03-04", "2024-03-15", 40, 0, 0, "5", "", "", "");
    documento("01", "DP", "D2", "000001", "2024-03-05", "2024-04-05", 300, 0, 0, "1", "1010001", "0000002", "");
    // Due in April like D2 but in currency 02. It stays out of the expected lines, which are all
    // filtered on currency 01, and is found by the filter case for the other currency.
    documento("01", "DP", "Q1", "000002", "2024-03-05", "2024-04-06", 20, 0, 0, "1", "", "", "", "02");
    // Paid in full, 999 against 999. The amount is far from the others, so a row let in by mistake
    // shows at once in every total.
    documento("01", "DP", "P1", "000001", "2024-03-01", "2024-03-10", 999, 0, 999, "2", "", "", "");
    movimento("DP", "P1", "000001", "000000000002", "4", 999);
    documento("02", "DP", "F1", "000001", "2024-03-01", "2024-03-10", 999, 0, 0, "1", "", "", "");
    // Post-dated cheques: of branch ZZ (any range), a long number; posted: out.
    cheque("ZZ", "1234567", "000002", "2024-03-20", 75, nullptr);
    // The last argument fills LANCADO. With S the cheque counts as posted and must not appear,
    // although its branch and currency are within the filter.
    cheque("01", "88", "000001", "2024-03-21", 999, "S");
  }
  // Inserts one payable. An empty conta or cc is stored as NULL, not as an empty text. The texts
  // go straight into the statement, so they must not contain a quote.
  void documento(const char* emp, const char* tipo, const char* doc, const char* forn, const char* emissao,
                 const char* venc, double valor, double desc, double pago, const char* situacao, const char* conta,
                 const char* cc, const char* hist, const char* moeda = "01")
  {
    // Each arg call fills the lowest markers still open: five texts for %1 to %5, then three
    // numbers for %6 to %8, then six texts for %9 to %14. Changing the order of the calls would
    // shift the columns. %9 stands twice, so the entry date equals the issue date.
    executar(QStringLiteral("INSERT INTO DOCUPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, CODMOEDA, VALORDOCTO, "
                            "VALORDESC, VALORPAGO, JUROSMULTA, DT_EMISSAO, DT_ENTRADA, DT_VENCIMENTO, SITUACAO, "
                            "CONTACXA, CENTROCUSTO, HISTORICO) VALUES ('%1', '%2', '%3', '%4', '%5', %6, %7, %8, 0, "
                            "'%9', '%9', '%10', '%11', %12, %13, '%14')")
               .arg(emp, tipo, doc, forn, moeda)
               .arg(valor)
               .arg(desc)
               .arg(pago)
               .arg(emissao, venc, situacao, *conta ? QStringLiteral("'%1'").arg(conta) : QStringLiteral("NULL"),
                    *cc ? QStringLiteral("'%1'").arg(cc) : QStringLiteral("NULL"), hist));
  }
  void movimento(const char* tipo, const char* doc, const char* forn, const char* numOrd, const char* tipoMov,
                 double valor)
  {
    // Branch, dates, interest and discount are fixed here; a movement for another branch would
    // need a new parameter.
    executar(QStringLiteral("INSERT INTO MOVIPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, NUMORD, TIPOMOV, "
                            "DT_MOVIMENTO, DT_VENCIMENTO, VALORMOV, JUROSMULTA, VALORDESC, ESTORNADO) VALUES "
                            "('01', '%1', '%2', '%3', '%4', '%5', '2024-03-05', '2024-03-05', %6, 0, 0, 'N')")
               .arg(tipo, doc, forn, numOrd, tipoMov)
               .arg(valor));
  }
  // Adds one share to a document of branch 01. The value is a weight: 10, 10 and 10 split an open
  // amount of 100 just as 1, 1 and 1 would.
  void rateio(const char* tipo, const char* doc, const char* forn, const char* cc, double valor)
  {
    // Static, so it goes on counting over all tests of the process. Each share gets its own
    // NUMORD, but the number itself must not be relied on.
    static int ordem = 0;
    executar(QStringLiteral("INSERT INTO RATEIOCUSTO (CODEMPRESA, TIPOSISTEMA, NUMORD, CENTROCUSTO, VALOR, CODDOCTO, "
                            "TIPODOCTO, TIPOAGENTE, CODIGOAGENTE) VALUES ('01', 'P', '%1', '%2', %3, '%4', '%5', 'F', "
                            "'%6')")
               .arg(++ordem)
               .arg(cc)
               .arg(valor)
               .arg(doc, tipo, forn));
  }
  // Inserts one post-dated cheque. The entry date is the one the report prints as due date, while
  // the issue date is fixed at 01/03/2024. A null lancado is stored as NULL, meaning not yet
  // posted.
  void cheque(const char* emp, const char* numero, const char* forn, const char* entrada, double valor,
              const char* lancado)
  {
    executar(QStringLiteral("INSERT INTO PREDATA (CODEMPRESA, CODBANCO, CODAGEN, CONTA, NUMCHEQUE, CODFORNEC, "
                            "DT_EMISSAO, DT_ENTRADA, VLRCHEQUE, LANCADO, CODMOEDA, HISTORICO, CONTACX) VALUES ('%1', "
                            "'0001', '00001', '123', '%2', '%3', '2024-03-01', '%4', %5, %6, '01', 'CHEQUE PRE', "
                            "'1010001')")
               .arg(emp, numero, forn, entrada)
               .arg(valor)
               .arg(lancado ? QStringLiteral("'%1'").arg(lancado) : QStringLiteral("NULL")));
  }
  // The widest filter for branch 01 and currency 01: due dates from 1901 to 2999 and everything
  // else left at its default. Tests narrow single fields from here, so a tighter default would
  // change them all.
  static TFiltroRapAnal filtro(int layout = 0, int ordem = 0)
  {
    TFiltroRapAnal f;
    f.CodEmpresaIni = QStringLiteral("01");
    f.CodEmpresaFim = QStringLiteral("01");
    f.VencIni = QDate(1901, 1, 1);
    f.VencFim = QDate(2999, 1, 1);
    f.CodMoeda = QStringLiteral("01");
    f.Layout = layout;
    f.Ordem = ordem;
    return f;
  }
  // Printed as the window does (rows read from the open query, days as
  // numbers), or, with pelaConsulta false, from the rows read first with
  // their dates.
  QStringList imprime(const TFiltroRapAnal& f, TOpcoesRapAnal o, const std::function<bool()>& interromper = {},
                      bool pelaConsulta = true)
  {
    // A new engine for each run, so the kept lines are those of this run alone. It is a member
    // because tests read its header data and page width after the lines are returned.
    m_motor = std::make_unique<TPrintFast>();
    FConfiguraImpressao(m_motor.get(), QStringLiteral("FRApAnal"));
    // Must be set before printing, as the result is taken from the lines the engine kept.
    m_motor->ForcarGuardarConteudo = true;
    // The options come by value and take layout, order and cheques from the filter. The query and
    // the printer can thus not disagree on them, and a test sets them in the filter alone.
    o.Layout = f.Layout;
    o.Ordem = f.Ordem;
    o.ChequesPre = f.ChequesPre;
    TImpressaoRapAnal imp(m_motor.get(), o);
    // May be empty, as it is by default. When set, it is asked during the run and ends it by
    // returning true.
    imp.FInterromper = interromper;
    if (pelaConsulta) {
      m_completo = TRapAnalDados::PImprimeConsulta(conexao(), f, imp);
    } else {
      // The other way to the same result: all rows are read into a list first and printed
      // afterwards. LeituraDaConsultaIgualAsLinhasLidasAntes compares both ways.
      TConsulta q(conexao());
      TRapAnalDados::PAbre(q, f);
      m_completo = imp.PImprime(TRapAnalDados::FLinhas(q));
    }
    return rnCorpo(m_motor->ConteudoGuardado());
  }
  // Codes in the order the query returns them, so that a comparison checks the sorting as well as
  // the choice of rows. Cheques come back with their (*) prefix.
  QStringList documentos(const TFiltroRapAnal& f)
  {
    TConsulta q(conexao());
    TRapAnalDados::PAbre(q, f);
    QStringList r;
    for (const TLinhaRapAnal& l : TRapAnalDados::FLinhas(q)) r << l.CodDocto;
    return r;
  }
  std::unique_ptr<TPrintFast> m_motor;
  // What the last run returned: true when it reached its end, false when it was interrupted.
  bool m_completo = false;
};


// ---------------------------------------------------------------- printed layouts

TEST_F(RnBase, LinhasDosCincoLayouts)
{
  // The rules are as long as the page is wide, the same 152, 159 and 80 that are checked against
  // PageWidth below.
  const QString r152(152, u'-'), r159(159, u'-'), r80(80, u'-');
  struct TCaso {
    int layout, ordem;
    bool mensal, umPorPagina;
    QStringList esperado;
  };
  // Gross 690,01 less discount 10 and paid 50 gives 630,01; the cheque adds 75 to the open amount
  // but 0,00 to the gross column, hence 705,01. The cost-centre layout ends at 665,01 because N1,
  // 40,00 without any cost centre, prints there as 0,00. The lines are compared as whole texts, so
  // a column moved by one blank fails.
  const TCaso casos[] = {
    {0, 0, true, false,
     {"01  000001 ALFA INDUSTRIA LTDA                               DP A1              10/03/2024     100,00      10,00       0,00        0,00      90,00",
      "01  000002 BETA SERVICOS                                     NF X3              10/03/2024     150,00       0,00       0,00       50,00     100,00",
      "01  000001 ALFA INDUSTRIA LTDA                               DP Y2              15/03/2024     100,01       0,00       0,00        0,00     100,01",
      "01  000002 BETA SERVICOS                                     DP N1              15/03/2024      40,00       0,00       0,00        0,00      40,00",
      "ZZ  000002 BETA SERVICOS                                     CH (*)1234567      20/03/2024       0,00       0,00       0,00        0,00      75,00",
      "",
      "TOTAL DO MES                                                                                                                    405,01",
      "",
      "01  000001 ALFA INDUSTRIA LTDA                               DP D2              05/04/2024     300,00       0,00       0,00        0,00     300,00",
      "",
      "TOTAL DO MES                                                                                                                    300,00",
      "",
      r152,
      "TOTAL GERAL                                                                                    690,01      10,00       0,00       50,00     705,01",
      r152}},
    {1, 1, true, true,
     {"01  000001 ALFA INDUSTRIA LTDA                     DP A1              01/03/2024 10/03/2024      90,00  1010001   COMPRA DE MATERIAL DE ESC",
      "01  000001 ALFA INDUSTRIA LTDA                     DP Y2              03/03/2024 15/03/2024     100,01",
      "01  000001 ALFA INDUSTRIA LTDA                     DP D2              05/03/2024 05/04/2024     300,00  1010001",
      "",
      "TOTAL DO FORNECEDOR                                                                             490,01",
      "<página>",
      "01  000002 BETA SERVICOS                           NF X3              02/03/2024 10/03/2024     100,00  1010001   SERVICOS",
      "01  000002 BETA SERVICOS                           DP N1              04/03/2024 15/03/2024      40,00",
      "ZZ  000002 BETA SERVICOS                           CH (*)1234567      01/03/2024 20/03/2024      75,00  1010001   CHEQUE PRE",
      "",
      "TOTAL DO FORNECEDOR                                                                             215,00",
      "",
      r159,
      "TOTAL GERAL                                                                                     705,01",
      r159}},
    {2, 0, false, false,
     {"10/03/2024 01  000001 ALFA INDUSTRIA LTDA                               DP A1              01/03/2024 01/03/2024      90,00 1010001   COMPRA DE MATERIAL DE ESC",
      "           01  000002 BETA SERVICOS                                     NF X3              02/03/2024 02/03/2024     100,00 1010001   SERVICOS",
      "",
      "TOTAL DO DIA 10/03/2024:                                                                                             190,00",
      "",
      "15/03/2024 01  000002 BETA SERVICOS                                     DP N1              04/03/2024 04/03/2024      40,00",
      "           01  000001 ALFA INDUSTRIA LTDA                               DP Y2              03/03/2024 03/03/2024     100,01",
      "",
      "TOTAL DO DIA 15/03/2024:                                                                                             140,01",
      "",
      "20/03/2024 ZZ  000002 BETA SERVICOS                                     CH (*)1234567      01/03/2024                 75,00 1010001   CHEQUE PRE",
      "",
      "TOTAL DO DIA 20/03/2024:                                                                                              75,00",
      "",
      "05/04/2024 01  000001 ALFA INDUSTRIA LTDA                               DP D2              05/03/2024 05/03/2024     300,00 1010001",
      "",
      "TOTAL DO DIA 05/04/2024:                                                                                             300,00",
      "",
      r159,
      "TOTAL GERAL                                                                                                          705,01",
      r159}},
    {3, 0, true, false,
     {"10/03/2024 01  000001 ALFA INDUSTRIA LTDA           DP A1                   90,00 0000001 ADMINISTRACAO        COMPRA DE MATERIAL DE ESCRITORIO PARA O SETOR AD",
      "           01  000002 BETA SERVICOS                 NF X3                   33,33 0000001 ADMINISTRACAO        SERVICOS",
      "           01  000002 BETA SERVICOS                 NF X3                   33,33 0000002 PRODUCAO             SERVICOS",
      "           01  000002 BETA SERVICOS                 NF X3                   33,34 0000003 VENDAS               SERVICOS",
      "",
      "TOTAL DO DIA 10/03/2024:                                                   190,00",
      "",
      "15/03/2024 01  000001 ALFA INDUSTRIA LTDA           DP Y2                   50,01 0000001 ADMINISTRACAO",
      "           01  000001 ALFA INDUSTRIA LTDA           DP Y2                   50,00 0000002 PRODUCAO",
      "           01  000002 BETA SERVICOS                 DP N1                    0,00",
      "",
      "TOTAL DO DIA 15/03/2024:                                                   100,01",
      "",
      "20/03/2024 ZZ  000002 BETA SERVICOS                 CH (*)1234567           75,00                              CHEQUE PRE",
      "",
      "TOTAL DO DIA 20/03/2024:                                                    75,00",
      "",
      "",
      "TOTAL DO MES                                                               365,01",
      "",
      "05/04/2024 01  000001 ALFA INDUSTRIA LTDA           DP D2                  300,00 0000002 PRODUCAO",
      "",
      "TOTAL DO DIA 05/04/2024:                                                   300,00",
      "",
      "",
      "TOTAL DO MES                                                               300,00",
      "",
      r159,
      "TOTAL GERAL                                                                665,01",
      r159}},
    {4, 0, false, false,
     {"Março/2024              405,01", "Abril/2024              300,00", r80, "TOTAL GERAL             705,01", r80}},
  };
  for (const TCaso& c : casos) {
    TFiltroRapAnal f = filtro(c.layout, c.ordem);
    // Cheques are off in the default filter. Here they are on, so the cheque of branch ZZ appears
    // although the filter asks for branch 01.
    f.ChequesPre = true;
    TOpcoesRapAnal o;
    o.TotalizaMesFornecedor = c.mensal;
    o.UmFornecedorPorPagina = c.umPorPagina;
    // The period in the title comes from these texts and not from the filter, whose due dates
    // still run from 1901 to 2999.
    o.VencIniTexto = QStringLiteral("01/03/2024");
    o.VencFimTexto = QStringLiteral("30/04/2024");
    const QStringList l = imprime(f, o);
    EXPECT_EQ(l, c.esperado) << "layout " << c.layout;
    EXPECT_TRUE(m_completo);
    EXPECT_EQ(m_motor->HeaderData.Title1, QStringLiteral("RELATORIO DE CONTAS A PAGAR ANALITICO"));
    EXPECT_EQ(m_motor->HeaderData.Title2, QStringLiteral("Período: 01/03/2024 a 30/04/2024"));
    EXPECT_EQ(m_motor->HeaderData.Left2, QStringLiteral("FILIAL UM"));
    // The monthly summary prints no single documents, so it carries no legend for cheques.
    EXPECT_EQ(m_motor->HeaderData.ColHeader2,
              c.layout == 4 ? QString() : QStringLiteral("(*) CHEQUES, 000"));
    EXPECT_EQ(m_motor->PageWidth, c.layout == 0 ? 152 : c.layout == 4 ? 80 : 159);
  }
}

// Every day, month and supplier subtotal is the sum of the amounts printed
// above it and TOTAL GERAL the sum of all of them, in every layout and order.
TEST_F(RnBase, LeituraDaConsultaIgualAsLinhasLidasAntes)
{
  // Five layouts, two orders, with and without history: twenty runs each way. Order 1 is also
  // tried with the layouts that go by date, where both ways must still agree.
  for (int layout = 0; layout < 5; ++layout)
    for (int ordem = 0; ordem < 2; ++ordem)
      for (const bool historico : {false, true}) {
        TFiltroRapAnal f = filtro(layout, ordem);
        f.ChequesPre = true;
        TOpcoesRapAnal o;
        // With subtotals on, the detection of a new month or supplier is compared too. That is
        // where days held as numbers and days held as dates could part.
        o.TotalizaMesFornecedor = true;
        o.Historico = historico;
        const QStringList antes = imprime(f, o, {}, false);
        const QStringList lidas = imprime(f, o, {}, true);
        // Two empty results would be equal as well; this makes sure there is something to compare.
        EXPECT_GT(lidas.size(), 3);
        EXPECT_EQ(lidas, antes) << "layout " << layout << " ordem " << ordem << " historico " << historico;
      }
}

// Recomputes the totals from the printed text instead of from the data, so an amount that is
// rounded for printing but summed unrounded shows up as a difference.
TEST_F(RnBase, TotaisSomamAsLinhasImpressas)
{
  // Where the ten characters of the open amount start in a row, for layouts 0 to 3. These must
  // move along with any change to the columns.
  const int coluna[] = {136, 92, 113, 71};
  // The monthly summary is left out, as it has no rows under its months and no entry in coluna.
  // Only layouts 0 and 1 are run in both orders.
  for (int layout = 0; layout < 4; ++layout)
    for (int ordem = 0; ordem < (layout < 2 ? 2 : 1); ++ordem) {
      TFiltroRapAnal f = filtro(layout, ordem);
      f.ChequesPre = true;
      TOpcoesRapAnal o;
      o.TotalizaMesFornecedor = true;
      const QStringList l = imprime(f, o);
      double dia = 0, grupo = 0, todos = 0;
      int subtotais = 0, gerais = 0;
      for (const QString& s : l) {
        // Skips empty lines, page marks and rules. The rows and totals are all longer than 30
        // characters.
        if (s.size() < 30 || s.startsWith(u'-')) continue;
        // The amount is turned into a number by dropping the points and making the comma a point:
        // 1.234,50 would read as 1234.50.
        const bool total = s.startsWith(QLatin1String("TOTAL"));
        // A total's amount ends its line; a row's stands in the value column.
        const double v = (total ? s.right(10) : s.mid(coluna[layout], 10)).trimmed().remove(u'.').replace(u',', u'.').toDouble();
        // The label is what remains without the last ten characters. In layout 0 the TOTAL GERAL
        // line holds further amounts before the last one, so its label is tested by its start and
        // not for equality.
        const QString rotulo = total ? s.left(s.size() - 10).trimmed() : QString();
        const auto caso = [&] { return QStringLiteral("layout %1 ordem %2: %3").arg(layout).arg(ordem).arg(s).toStdString(); };
        if (rotulo.startsWith(QLatin1String("TOTAL DO DIA"))) {
          EXPECT_NEAR(v, dia, 0.001) << caso();
          // Only the day's sum starts again. In the cost-centre layout the days lie within a
          // month, whose sum has to run on until TOTAL DO MES.
          dia = 0;
          ++subtotais;
        } else if (rotulo == u"TOTAL DO MES" || rotulo == u"TOTAL DO FORNECEDOR") {
          EXPECT_NEAR(v, grupo, 0.001) << caso();
          grupo = 0;
          ++subtotais;
        } else if (rotulo.startsWith(QLatin1String("TOTAL GERAL"))) {
          EXPECT_NEAR(v, todos, 0.001) << caso();
          ++gerais;
        } else {
          dia += v;
          grupo += v;
          todos += v;
        }
      }
      // Without this a report that printed no subtotals at all would pass, since the sums are
      // checked only where a total line is found.
      EXPECT_GE(subtotais, 2) << layout;
      EXPECT_EQ(gerais, 1) << layout;
      // N1 (40,00, neither cost centre nor split) is a share of nothing in
      // the cost-centre layout.
      EXPECT_NEAR(todos, layout == 3 ? 665.01 : 705.01, 0.001) << layout;
    }
}

// The shares of a split document add up to its rounded open amount, the
// last one taking what rounding left; the amount of a share is the open
// amount in proportion to its split value.
TEST_F(RnBase, ParcelasDoRateio)
{
  struct TCaso {
    double documento;
    QList<double> rateios;
    QStringList impressos;
  };
  // 0,05 over three equal shares is 0,0167 each, printed as 0,02 twice, which leaves 0,01 for the
  // last. With weights 1 and 2, 100 gives 33,33 and 66,67. The 90 case needs no rounding.
  const TCaso casos[] = {
    {100, {10, 10, 10}, {"33,33", "33,33", "33,34"}},
    {100.01, {1, 1}, {"50,01", "50,00"}},
    {100, {1, 2}, {"33,33", "66,67"}},
    {0.05, {1, 1, 1}, {"0,02", "0,02", "0,01"}},
    {90, {30, 60}, {"30,00", "60,00"}},
  };
  for (const TCaso& c : casos) {
    QList<TLinhaRapAnal> linhas;
    double soma = 0;
    // The divisor is the sum of the document's split values, not its amount: 10 of 30 is a third,
    // whatever the document is worth.
    for (double r : c.rateios) soma += r;
    for (int i = 0; i < c.rateios.size(); ++i) {
      // Every share is a line of its own that repeats the document's key and its full open amount.
      // Only cost centre and split value differ, as in the rows of the query.
      TLinhaRapAnal l;
      l.CodEmpresa = "01";
      l.CodFornec = "000001";
      l.TipoDocto = "DP";
      l.CodDocto = "R1";
      l.Vencimento = QDate(2024, 3, 1);
      l.ValorDocto = c.documento;
      l.Valor = c.documento;
      l.CentroCustoRateio = QStringLiteral("000000%1").arg(i + 1);
      l.ValorRateio = c.rateios[i];
      linhas << l;
      // FValorRateio gives the share before rounding, hence the tight tolerance. The cents are
      // settled in printing, which the comparison of texts below checks.
      EXPECT_NEAR(TImpressaoRapAnal::FValorRateio(l, soma), c.documento * c.rateios[i] / soma, 1e-9);
    }
    // Set up by hand because the lines are made here and not read from the database; imprime would
    // run a query.
    m_motor = std::make_unique<TPrintFast>();
    FConfiguraImpressao(m_motor.get(), QStringLiteral("FRApAnal"));
    m_motor->ForcarGuardarConteudo = true;
    TOpcoesRapAnal o;
    o.Layout = TRapAnalDados::kCentroCusto;
    TImpressaoRapAnal(m_motor.get(), o).PImprime(linhas);
    const QStringList l = rnCorpo(m_motor->ConteudoGuardado());
    QStringList impressos;
    // The date is printed on the first row of a day only. The following shares start with eleven
    // blanks and the branch, so both beginnings mark a share.
    for (const QString& s : l)
      if (s.startsWith(QLatin1String("01/03/2024")) || s.startsWith(QLatin1String("           01")))
        impressos << s.mid(71, 10).trimmed();
    // Compared as printed text and in order, so a rounding remainder given to another share than
    // the last fails even though the sum is right.
    EXPECT_EQ(impressos, c.impressos) << c.documento;
    EXPECT_EQ(l.last(QStringLiteral("").size() + 2).first().mid(71, 10).trimmed(),
              QString::number(c.documento, 'f', 2).replace(u'.', u','));
  }
}

// What each filter keeps; typed values are bound, never part of the statement.
TEST_F(RnBase, FiltrosEscolhemOsDocumentos)
{
  struct TCaso {
    const char* nome;
    // Changes the default filter of branch 01 and currency 01; what a case does not touch stays as
    // filtro sets it.
    std::function<void(TFiltroRapAnal&)> muda;
    QStringList esperado;
  };
  // Each within its column's width: a longer one would not fit the parameter.
  const QString hostil6 = QStringLiteral("1'OR'1"), hostil2 = QStringLiteral("'1");
  // The cost-centre case finds D2 alone: X3 and Y2 have shares in 0000002, but the filter goes by
  // the document's own cost centre. Both ends of a range count: issue from 03/03 to 04/03 finds Y2
  // and N1. Q1 was entered on 05/03 like D2 and is kept out by its currency.
  const std::vector<TCaso> casos{
    {"todos", [](TFiltroRapAnal&) {}, {"A1", "X3", "Y2", "N1", "D2"}},
    {"com cheques", [](TFiltroRapAnal& f) { f.ChequesPre = true; }, {"A1", "X3", "Y2", "N1", "(*)1234567", "D2"}},
    {"cheque ZZ fora da faixa de filiais",
     [](TFiltroRapAnal& f) {
       // With branch 02 at both ends F1 is the only document, yet the cheque of ZZ still comes:
       // the branch range does not apply to cheques.
       f.CodEmpresaIni = f.CodEmpresaFim = "02";
       f.ChequesPre = true;
     },
     {"F1", "(*)1234567"}},
    {"fornecedores escolhidos", [](TFiltroRapAnal& f) { f.Fornecedores = {"000002"}; }, {"X3", "N1"}},
    {"fornecedor hostil", [&](TFiltroRapAnal& f) { f.Fornecedores = {hostil6}; }, {}},
    {"tipos de documento", [](TFiltroRapAnal& f) { f.TiposDocto = {"NF"}; }, {"X3"}},
    {"tipo hostil", [&](TFiltroRapAnal& f) { f.TiposDocto = {hostil2}; }, {}},
    {"moeda hostil", [&](TFiltroRapAnal& f) { f.CodMoeda = hostil2; }, {}},
    {"outra moeda", [](TFiltroRapAnal& f) { f.CodMoeda = "02"; }, {"Q1"}},
    {"tipo de fornecedor", [](TFiltroRapAnal& f) { f.TipoFor = "002"; }, {"X3", "N1"}},
    {"centro de custo", [](TFiltroRapAnal& f) { f.CentroCusto = "0000002"; }, {"D2"}},
    {"contas caixa", [](TFiltroRapAnal& f) { f.ContaCxIni = "1010001"; f.ContaCxFim = "1010001"; }, {"A1", "X3", "D2"}},
    {"emissão", [](TFiltroRapAnal& f) { f.EmissaoIni = QDate(2024, 3, 3); f.EmissaoFim = QDate(2024, 3, 4); }, {"Y2", "N1"}},
    {"vencimento", [](TFiltroRapAnal& f) { f.VencIni = QDate(2024, 4, 1); }, {"D2"}},
    {"entrada", [](TFiltroRapAnal& f) { f.UsaEntrada = true; f.EntradaIni = QDate(2024, 3, 5); f.EntradaFim = QDate(2024, 3, 5); }, {"D2"}},
  };
  for (const TCaso& c : casos) {
    TFiltroRapAnal f = filtro();
    c.muda(f);
    // Checked for every case, though it matters for the hostile supplier: the value has to reach
    // the database as a parameter and not inside the text.
    EXPECT_FALSE(TRapAnalDados::FSql(f).contains(hostil6)) << c.nome;
    // A hostile value is looked up literally, matches nothing and gives an empty list. If its
    // quotes took effect, the statement would fail or return rows.
    EXPECT_EQ(documentos(f), c.esperado) << c.nome;
  }
  // The eight documents of SetUp, those outside the filters included, are still there after all
  // the cases.
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM DOCUPAG"), 8);
}

// The question is put before each row. Answering yes the third time leaves two printed rows, an
// empty line and the interruption line.
TEST_F(RnBase, InterrupcaoTerminaSemTotais)
{
  int perguntas = 0;
  const QStringList l = imprime(filtro(1), {}, [&] { return ++perguntas == 3; });
  EXPECT_FALSE(m_completo);
  // Stops the test here if too little was printed, before the last two lines are taken.
  ASSERT_GE(l.size(), 3);
  EXPECT_EQ(l.mid(l.size() - 2), (QStringList{"", "**** RELATORIO INTERROMPIDO PELO USUARIO ****"}));
  EXPECT_EQ(l.size(), 4);
  for (const QString& s : l) EXPECT_FALSE(s.startsWith(QLatin1String("TOTAL")));
}

// ---------------------------------------------------------------- window

class RnJanela : public RnBase {
protected:
  // Replaces the dialog that asks for the print destination, so that the window tests run without
  // a user.
  void SetUp() override
  {
    RnBase::SetUp();
    // A file left by an earlier run would bring its options into the window; each test starts from
    // the defaults.
    QFile::remove(FPastaPrograma() + QStringLiteral("ContasAPagar.ini"));
    // Stands in for the modal loop: shows the dialog, presses BtImprimir when there is one and
    // returns the result. It captures this fixture, so TearDown has to take it out again.
    TExecutorModal::setExecutor([this](QDialog* d) {
      ++m_destinos;
      d->show();
      processa();
      if (auto* b = d->findChild<QPushButton*>(QStringLiteral("BtImprimir"))) b->click();
      // If the click did not close the dialog, it is rejected here. Otherwise it would stay open
      // after the call has returned.
      if (d->isVisible()) d->done(QDialog::Rejected);
      // Runs after the dialog is closed but before the window gets the answer, so the report has
      // been started and its rows are still to come. A test uses this moment to act during a run.
      if (m_aoEscolher) m_aoEscolher();
      return d->result();
    });
  }
  void TearDown() override
  {
    // A test may have closed and deleted the window itself; janela then reads as null and there is
    // nothing left to do.
    if (janela) {
      janela->close();
      delete janela;
    }
    TExecutorModal::PRestaura();
    TClassGeraRelatorioExcel::setAbridor({});
    // Has to follow the closing of the window, which writes this file.
    QFile::remove(FPastaPrograma() + QStringLiteral("ContasAPagar.ini"));
    RnBase::TearDown();
  }
  // Opens the window and makes its engine keep the printed lines. A test that opens the window in
  // another way does not have them to read.
  TFRApAnal* abreJanela()
  {
    auto* j = abre<TFRApAnal>([] { return new TFRApAnal(); });
    j->motor()->ForcarGuardarConteudo = true;
    return j;
  }
  // The cast is unchecked, so it holds only while the open window is a TFRApAnal. After a test has
  // deleted the window and opened another, call it again instead of keeping the pointer.
  TFRApAnal* j() const { return static_cast<TFRApAnal*>(janela.data()); }
  std::function<void()> m_aoEscolher;
  // How often the destination was asked for. A run refused by the checks does not get that far.
  int m_destinos = 0;
};

// Up goes back to the control before, except on the supplier grid, whose
// rows it moves through.
TEST_F(RnJanela, SetaAcimaVoltaAoControleAnterior)
{
  abreJanela();
  // Keyboard focus is given within the active window, and the checks below depend on it.
  j()->activateWindow();
  auto* dataFim = j()->findChild<QWidget*>(QStringLiteral("DataFim"));
  auto* grade = j()->findChild<QTableWidget*>(QStringLiteral("FornecImp"));
  ASSERT_TRUE(dataFim && grade);
  dataFim->setFocus();
  processa();
  // Makes sure the focus was really there. Otherwise the check after the key, that it is somewhere
  // else, would pass without the key having done anything.
  ASSERT_EQ(QApplication::focusWidget(), dataFim);
  QTest::keyClick(dataFim, Qt::Key_Up);
  processa();
  EXPECT_NE(QApplication::focusWidget(), dataFim);
  grade->setFocus();
  processa();
  ASSERT_EQ(QApplication::focusWidget(), grade);
  QTest::keyClick(grade, Qt::Key_Up);
  processa();
  // The grid holds its one row, so Up has no row to go to, and the focus must stay even then.
  EXPECT_EQ(QApplication::focusWidget(), grade);
}

// One wrong entry per case, each in a new window: one message, the field as the check leaves it,
// and a window ready for the next try.
TEST_F(RnJanela, RecusasDasVerificacoes)
{
  struct TCaso {
    const char* campo;
    const char* texto;
    const char* outroCampo;
    const char* outroTexto;
    const char* mensagem;
    const char* depois;  // the field's text after the refusal
  };
  // An unknown code or impossible date empties the field, and a masked one shows its bare
  // separators, "//" or "..". A final date before the initial one stays as typed. Account 2010001
  // exists in the fixture and is still refused as a cash account. The last case has valid entries,
  // but nothing is due on those two days of 2020.
  const TCaso casos[] = {
    {"CodEmpresa1", "07", "", "", "Filial não cadastrada.", ""},
    {"CodEmpresa1", "02", "CodEmpresa2", "01", "A segunda filial não pode ser inferior a primeira.", ""},
    {"CodEmpresa2", "9", "", "", "Filial não cadastrada.", ""},
    {"DataIniEmi", "32/13/2024", "", "", "Data inválida.", "//"},
    {"DataFimEmi", "01/01/2024", "DataIniEmi", "10/01/2024", "Data final deverá ser maior que a data inicial.", "01/01/2024"},
    {"DataIni", "31/02/2024", "", "", "Data inválida.", "//"},
    {"DataFim", "01/01/2024", "DataIni", "10/01/2024", "Data final deverá ser maior que a data inicial.", "01/01/2024"},
    {"TipoFor", "9", "", "", "Tipo de fornecedor não cadastrado.", ""},
    {"ContaCxIni", "2010001", "", "", "Conta caixa não cadastrada.", ".."},
    {"ContaCxFim", "7654321", "", "", "Conta caixa não cadastrada.", ".."},
    {"CodMoeda", "9", "", "", "Código de moeda não cadastrado.", ""},
    {"CodCC", "77", "", "", "Centro de custo não cadastrado.", ""},
    {"DataIni", "01/01/2020", "DataFim", "02/01/2020", "Não há dados para gerar relatório.", "01/01/2020"},
  };
  for (const TCaso& c : casos) {
    // Closing the window at the end of each pass writes the entries to this file. Without removing
    // it the next case would open with them.
    QFile::remove(FPastaPrograma() + QStringLiteral("ContasAPagar.ini"));
    abreJanela();
    ed(c.campo)->setText(QString::fromUtf8(c.texto));
    // Filled only where a rule compares two fields; an empty name means that the field under test
    // is enough.
    if (*c.outroCampo) ed(c.outroCampo)->setText(QString::fromUtf8(c.outroTexto));
    // Takes out whatever messages came up while opening and typing, so that the comparison below
    // sees those of the click alone.
    novasMensagens();
    m_destinos = 0;
    teste::clica(bt("BtImp"));
    processa();
    EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8(c.mensagem)}) << c.campo << " " << c.texto;
    EXPECT_EQ(ed(c.campo)->text(), QString::fromUtf8(c.depois)) << c.campo << " " << c.texto;
    // A refusal must also undo the busy state. A window that stayed busy would keep its buttons
    // disabled.
    EXPECT_FALSE(j()->ocupado());
    EXPECT_TRUE(bt("BtImp")->isEnabled());
    EXPECT_TRUE(bt("btnExcel")->isEnabled());
    janela->close();
    delete janela;
  }
}

// With the choice of suppliers switched on, an empty list is refused instead of being read as all
// suppliers.
TEST_F(RnJanela, FornecedoresEscolhidos)
{
  abreJanela();
  auto* esc = j()->EscFor;
  esc->click();
  EXPECT_TRUE(ed("CodFornec")->isEnabled());
  novasMensagens();
  teste::clica(bt("BtImp"));
  processa();
  EXPECT_EQ(novasMensagens(), QStringList{"Você optou por escolher os fornecedores.\rEscolha pelo menos um."});
  // "2" is completed to 000002 and added, the same code again is ignored without a message, and
  // 999 is unknown. That leaves one row and one message.
  for (const char* codigo : {"2", "000002", "999"}) {
    saiCom(ed("CodFornec"), QString::fromLatin1(codigo));
  }
  EXPECT_EQ(novasMensagens(), QStringList{"Fornecedor não cadastrado."});
  EXPECT_EQ(j()->FornecImp->rowCount(), 1);
  EXPECT_EQ(j()->FornecImp->item(0, 1)->text(), QStringLiteral("BETA SERVICOS"));
  teste::clica(bt("BtImp"));
  processa();
  // One in all: the first click ended at the refusal and did not open the destination dialog.
  EXPECT_EQ(m_destinos, 1);
  const QStringList impressas = rnCorpo(j()->motor()->ConteudoGuardado());
  ASSERT_FALSE(impressas.isEmpty());
  for (const QString& s : impressas)
    if (s.startsWith(QLatin1String("01  "))) EXPECT_TRUE(s.contains(QLatin1String("000002"))) << s.toStdString();
  // Switching the choice off keeps the row in the grid, but fornecedores() returns nothing, so the
  // report covers all suppliers again.
  esc->click();
  EXPECT_EQ(j()->FornecImp->rowCount(), 1);
  EXPECT_TRUE(j()->fornecedores().isEmpty());
}

// The supplier grid keeps one data row: Delete removes a row holding a code
// while others remain, and only empties the last one left.
TEST_F(RnJanela, GradeDeFornecedoresGuardaUmaLinha)
{
  executar("INSERT INTO FORNECE (CODFORNEC, NOME, CODTIPO) VALUES ('000003', 'GAMA COMERCIO', '001')");
  abreJanela();
  teste::clica(j()->EscFor);
  auto* g = j()->FornecImp;
  // The single row is there before any code has been entered.
  EXPECT_EQ(g->rowCount(), 1);
  for (const char* codigo : {"1", "2", "3"}) {
    saiCom(ed("CodFornec"), QString::fromLatin1(codigo));
  }
  EXPECT_EQ(j()->fornecedores(), (QStringList{"000001", "000002", "000003"}));
  EXPECT_EQ(g->rowCount(), 3);
  // One press of Delete: the row it is pressed on, the codes that remain and the number of rows in
  // the grid.
  struct Passo {
    int linha;
    QStringList restam;
    int linhas;
  };
  // From 1, 2 and 3, row 1 takes out 000002 and row 0 then 000001. The third press empties the
  // last row without removing it, and the fourth finds it empty and changes nothing.
  const Passo passos[] = {
    {1, {"000001", "000003"}, 2},
    {0, {"000003"}, 1},
    {0, {}, 1},
    {0, {}, 1},
  };
  for (const Passo& p : passos) {
    g->setFocus();
    g->setCurrentCell(p.linha, 0);
    QTest::keyClick(g, Qt::Key_Delete);
    EXPECT_EQ(j()->fornecedores(), p.restam);
    EXPECT_EQ(g->rowCount(), p.linhas);
  }
  // The next code goes into the empty row that was kept, so the count stays at one.
  saiCom(ed("CodFornec"), QStringLiteral("2"));
  EXPECT_EQ(g->rowCount(), 1);
  EXPECT_EQ(g->item(0, 1)->text(), QStringLiteral("BETA SERVICOS"));
}

// Closing the window during a run asks whether to stop at the next row;
// "Sim" ends the document with the interruption line, the window stays open
// and idle.
TEST_F(RnJanela, FecharDuranteAExecucaoPergunta)
{
  abreJanela();
  // Called once the destination has been chosen. The window is busy then and its print button
  // disabled, and close() must lead to the question instead of closing.
  m_aoEscolher = [this] {
    EXPECT_TRUE(j()->ocupado());
    EXPECT_FALSE(bt("BtImp")->isEnabled());
    j()->close();
  };
  // The answer is laid down beforehand, because the question comes up inside the click and waits
  // for no one.
  mensagens->responder(true);
  novasMensagens();
  teste::clica(bt("BtImp"));
  processa();
  // Refusing to close must leave the window both existing and visible.
  EXPECT_TRUE(janela);
  EXPECT_TRUE(j()->isVisible());
  EXPECT_EQ(novasMensagens(), QStringList{"Deseja abortar o processamento do relatório?"});
  const QStringList l = rnCorpo(j()->motor()->ConteudoGuardado());
  ASSERT_FALSE(l.isEmpty());
  EXPECT_EQ(l.last(), QStringLiteral("**** RELATORIO INTERROMPIDO PELO USUARIO ****"));
  EXPECT_FALSE(j()->ocupado());
  EXPECT_TRUE(bt("BtImp")->isEnabled());
  // "Não" goes on to the end.
  mensagens->responder(false);
  // The hook is still in place, so this run is asked to close as well and puts the same question
  // once.
  teste::clica(bt("BtImp"));
  processa();
  EXPECT_EQ(novasMensagens(), QStringList{"Deseja abortar o processamento do relatório?"});
  EXPECT_TRUE(rnCorpo(j()->motor()->ConteudoGuardado()).join(u'\n').contains(QLatin1String("TOTAL GERAL")));
}

// Runs the export from the button to the saved file and reads the workbook's parts back as text.
TEST_F(RnJanela, ExportaPlanilhaComRotulosMascarasETotais)
{
  const QString destino = QFileInfo(caminhoBanco()).absolutePath() + QStringLiteral("/analitico.xlsx");
  QFile::remove(destino);
  // Answers the question for a file name with the fixed path, and the opener below reports success
  // without starting a program.
  TExecutorModal::setArquivoSalvar([destino](const QString&, const QString&) { return destino; });
  TClassGeraRelatorioExcel::setAbridor([](const QString&) { return true; });
  abreJanela();
  j()->CbPreDatado->setChecked(true);
  // The cost-centre layout, the one that gives a row for each share and fills the two split
  // columns.
  j()->GrSimpCom->button(3)->click();
  novasMensagens();
  teste::clica(bt("btnExcel"));
  processa();
  EXPECT_EQ(novasMensagens(), QStringList{QStringLiteral("Arquivo gerado com sucesso!\rCaminho: ") + destino});
  EXPECT_FALSE(j()->ocupado());
  // An xlsx file is a zip archive, and unzip -p writes one part of it to standard output. The test
  // needs that program on the path; without it the texts are empty and the checks below fail.
  const auto le = [&](const char* parte) {
    QProcess p;
    p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), destino, QString::fromLatin1(parte)});
    p.waitForFinished();
    return QString::fromUtf8(p.readAllStandardOutput());
  };
  // Labels and other texts are in the shared strings, formulas in the sheet and number masks in
  // the styles, so each check looks in its own part.
  const QString textos = le("xl/sharedStrings.xml"), planilha = le("xl/worksheets/sheet1.xml"),
                estilos = le("xl/styles.xml");
  // Everything needed is in memory by now. Removing the file before the checks leaves nothing
  // behind even if one of them fails.
  QFile::remove(destino);
  for (const char* rotulo : {"Filial", "Nome Fornecedor", "Cód. Fornecedor", "Data Vencimento", "Data Entrada",
                             "Tipo Docto", "Cód. Docto", "Cód. Moeda", "Data Emissão", "Histórico", "Conta Caixa",
                             "Valor Docto", "Valor Desconto", "Valor Pago", "Juros e Multa", "Cód. Centro de Custo",
                             "Descrição Centro de Custo", "Valor Final", "CENTROCUSTORATEIO", "VALORRATEIO",
                             "Relatório de Contas a Pagar Analítico", "(*)1234567", "BETA SERVICOS"})
    EXPECT_TRUE(textos.contains(QString::fromUtf8(rotulo))) << rotulo;
  EXPECT_TRUE(estilos.contains(QLatin1String("formatCode=\"000000\""))) << estilos.toStdString();
  // One row per share (three for X3, two for Y2) and the totals row of sums.
  EXPECT_TRUE(planilha.contains(QLatin1String("<f>SUM("))) << planilha.left(400).toStdString();
  // Exactly one sum for each of six amount columns; a new amount column with a total changes this
  // number.
  EXPECT_EQ(planilha.count(QStringLiteral("<f>SUM(")), 6);
}

// The options are written back to ContasAPagar.ini on closing and restored
// on the next opening, with their dependent controls.
TEST_F(RnJanela, OpcoesGuardadasNoIni)
{
  {
    // The block ends before the window opens because QSettings writes its changes to the file at
    // the latest when it is destroyed.
    QSettings ini(FPastaPrograma() + QStringLiteral("ContasAPagar.ini"), QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("ContasAPagar"));
    ini.setValue(QStringLiteral("RgOrdem_ItemIndex"), 1);
    ini.setValue(QStringLiteral("CkSeleciona_Checked"), QStringLiteral("True"));
    ini.setValue(QStringLiteral("UmForPag_Checked"), QStringLiteral("True"));
    ini.setValue(QStringLiteral("CodMoeda_Text"), QStringLiteral("02"));
  }
  abreJanela();
  EXPECT_EQ(j()->GrOrdem->checkedId(), 1);
  // Restoring the alphabetical order has to enable this box too, or the saved tick could not take
  // effect.
  EXPECT_TRUE(j()->UmForPag->isEnabled());
  EXPECT_TRUE(j()->UmForPag->isChecked());
  EXPECT_EQ(j()->CbMensalFornecedor->text(), QStringLiteral("Totalizar por Fornecedor"));
  // CkSeleciona was saved as ticked, and restoring it ticks every document type in the list as
  // well.
  for (int i = 0; i < j()->FiltroTipoDocto->count(); ++i)
    EXPECT_EQ(j()->FiltroTipoDocto->item(i)->checkState(), Qt::Checked);
  EXPECT_EQ(ed("CodMoeda")->text(), QStringLiteral("02"));
  // A date layout sets the order back to "Data".
  j()->GrSimpCom->button(2)->click();
  EXPECT_EQ(j()->GrOrdem->checkedId(), 0);
  EXPECT_FALSE(j()->UmForPag->isEnabled());
  j()->chkVisuHist->setChecked(true);
  ed("CodCC")->setText(QStringLiteral("0000001"));
  // The options are written on closing, so the file is read only after this.
  janela->close();
  delete janela;
  QSettings ini(FPastaPrograma() + QStringLiteral("ContasAPagar.ini"), QSettings::IniFormat);
  ini.beginGroup(QStringLiteral("ContasAPagar"));
  EXPECT_EQ(ini.value("SimpCom_ItemIndex").toString(), QStringLiteral("2"));
  EXPECT_EQ(ini.value("RgOrdem_ItemIndex").toString(), QStringLiteral("0"));
  EXPECT_EQ(ini.value("chkVisuHist_Checked").toString(), QStringLiteral("True"));
  // It was loaded as True. The change to a layout by date cleared it, and the cleared state is
  // what gets saved.
  EXPECT_EQ(ini.value("UmForPag_Checked").toString(), QStringLiteral("False"));
  EXPECT_EQ(ini.value("CodCC_Text").toString(), QStringLiteral("0000001"));
  EXPECT_EQ(ini.value("FormVersion").toString(), QStringLiteral("0"));
}

// Opened by its menu key, the window in each of its states as the user
// reaches them by clicking: the layouts, the order, the chosen suppliers;
// the dependent controls enabled, checked, shown and captioned as set.
TEST_F(RnJanela, EstadosDosControlesPorEscolha)
{
  // The key has to be registered before criar can make the window from it.
  PRegistraJanelasPayables();
  abre<QWidget>([] { return TCatalogoJanelas::criar("FRapAnal", nullptr); });
  auto* w = j();
  // Describes the window in short codes: H or D for enabled or disabled, X or - for ticked or not,
  // V or O for visible or hidden. A failed step then shows the whole state at once.
  const auto estado = [w] {
    QStringList r;
    r << QStringLiteral("RgOrdem:") + (w->RgOrdem->isEnabled() ? "H" : "D") + QString::number(w->GrOrdem->checkedId());
    r << QStringLiteral("chkVisuHist:") + (w->chkVisuHist->isEnabled() ? "H" : "D") +
           (w->chkVisuHist->isChecked() ? "X" : "-");
    r << QStringLiteral("CbMensalFornecedor:") + (w->CbMensalFornecedor->isVisible() ? "V:" : "O:") +
           w->CbMensalFornecedor->text();
    r << QStringLiteral("UmForPag:") + (w->UmForPag->isEnabled() ? "H" : "D") + (w->UmForPag->isChecked() ? "X" : "-");
    r << QStringLiteral("CodFornec:") + (w->CodFornec->isEnabled() ? "H" : "D");
    r << QStringLiteral("MostraFornec:") + (w->MostraFornec->isEnabled() ? "H" : "D");
    QStringList botoes;
    // Lists the buttons a user could click at this moment; the same four are expected after every
    // step.
    for (QPushButton* b : {w->BtImp, w->btnExcel, w->BtLimpar, w->BtSair})
      if (teste::podeClicar(b)) botoes << b->objectName();
    r << QStringLiteral("botoes:") + botoes.join(',');
    r << QStringLiteral("Barra:") + (w->Barra->isVisible() ? "V" : "O");
    return r;
  };
  const QString botoes = QStringLiteral("botoes:BtImp,btnExcel,BtLimpar,BtSair");
  // The steps build on each other, so one inserted in between changes the start of those after it.
  // The history tick set in the fourth step lasts until the monthly summary clears and disables
  // it, and it stays off when layout 1 enables the box again. BtLimpar ends the choice of
  // suppliers.
  const struct {
    const char* caso;
    std::function<void()> acao;
    QStringList esperado;
  } passos[] = {
    {"ao abrir", [] {},
     {"RgOrdem:H0", "chkVisuHist:H-", "CbMensalFornecedor:V:Totalizar por mês", "UmForPag:D-", "CodFornec:D",
      "MostraFornec:D", botoes, "Barra:O"}},
    {"ordem alfabética", [w] { teste::clica(w->GrOrdem->button(1)); },
     {"RgOrdem:H1", "chkVisuHist:H-", "CbMensalFornecedor:V:Totalizar por Fornecedor", "UmForPag:H-", "CodFornec:D",
      "MostraFornec:D", botoes, "Barra:O"}},
    {"um fornecedor por página", [w] { teste::clica(w->UmForPag); },
     {"RgOrdem:H1", "chkVisuHist:H-", "CbMensalFornecedor:V:Totalizar por Fornecedor", "UmForPag:HX", "CodFornec:D",
      "MostraFornec:D", botoes, "Barra:O"}},
    {"histórico", [w] { teste::clica(w->chkVisuHist); },
     {"RgOrdem:H1", "chkVisuHist:HX", "CbMensalFornecedor:V:Totalizar por Fornecedor", "UmForPag:HX", "CodFornec:D",
      "MostraFornec:D", botoes, "Barra:O"}},
    {"completo por data", [w] { teste::clica(w->GrSimpCom->button(2)); },
     {"RgOrdem:D0", "chkVisuHist:HX", "CbMensalFornecedor:V:Totalizar por Mês", "UmForPag:D-", "CodFornec:D",
      "MostraFornec:D", botoes, "Barra:O"}},
    {"centro de custo", [w] { teste::clica(w->GrSimpCom->button(3)); },
     {"RgOrdem:D0", "chkVisuHist:HX", "CbMensalFornecedor:V:Totalizar por Mês", "UmForPag:D-", "CodFornec:D",
      "MostraFornec:D", botoes, "Barra:O"}},
    {"resumo mensal", [w] { teste::clica(w->GrSimpCom->button(4)); },
     {"RgOrdem:D0", "chkVisuHist:D-", "CbMensalFornecedor:O:Totalizar por Mês", "UmForPag:D-", "CodFornec:D",
      "MostraFornec:D", botoes, "Barra:O"}},
    {"completo", [w] { teste::clica(w->GrSimpCom->button(1)); },
     {"RgOrdem:H0", "chkVisuHist:H-", "CbMensalFornecedor:V:Totalizar por Mês", "UmForPag:D-", "CodFornec:D",
      "MostraFornec:D", botoes, "Barra:O"}},
    {"escolher fornecedor", [w] { teste::clica(w->EscFor); },
     {"RgOrdem:H0", "chkVisuHist:H-", "CbMensalFornecedor:V:Totalizar por Mês", "UmForPag:D-", "CodFornec:H",
      "MostraFornec:H", botoes, "Barra:O"}},
    {"limpar", [w] { teste::clica(w->BtLimpar); },
     {"RgOrdem:H0", "chkVisuHist:H-", "CbMensalFornecedor:V:Totalizar por Mês", "UmForPag:D-", "CodFornec:D",
      "MostraFornec:D", botoes, "Barra:O"}},
  };
  for (const auto& p : passos) {
    // Adds the step's name to any failure inside the loop, since the compared lists do not say
    // which click led to them.
    SCOPED_TRACE(p.caso);
    p.acao();
    processa();
    EXPECT_EQ(estado(), p.esperado);
  }
  // None of the clicks may have brought up a message.
  EXPECT_EQ(novasMensagens(), QStringList{});
}
