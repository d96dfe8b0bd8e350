// The payable movements of a supplier (query window and printed report with
// its running balance) and of a period (by supplier or by day), read back
// from the grid and from the printed page.
#include "UApoioCadastros.h"
#include "UCliqueGrade.h"
#include "UCliqueUsuario.h"
#include "UGestosUsuario.h"
#include "core/controles/UCatalogoJanelas.h"
#include "payables/URegistroJanelasPayables.h"
#include "UInvariantesFinanceiros.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/controles/UExecutorModal.h"
#include "core/controles/UComboLookup.h"
#include "payables/queries/UMovFornec.h"
#include "payables/queries/UMovFornecDados.h"
#include "payables/queries/URelMovFor.h"
#include "payables/queries/URlMvDia.h"
#include "payables/queries/URlMvDiaDados.h"
#include "reporting/textprint/UPrintFast.h"
#include "reporting/textprint/UVariaveisImpressao.h"
#include <QAbstractItemView>
#include <QComboBox>
#include <QDialog>
#include <QFileInfo>
#include <QFrame>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>
#include <tuple>
#include <utility>

namespace {

// Builds an expected print line from pairs of column, counted from 0, and text. The line is padded
// with blanks up to the column before the text is added, so {0, "01"} and {5, "NF1"} give "01
// NF1".
QString mfLinha(std::initializer_list<std::pair<int, QString>> partes)
{
  // Columns must be given in ascending order and leave room for the text before them:
  // leftJustified pads but does not cut, so a line already longer than the next column gets that
  // text glued to its end.
  QString s;
  for (const auto& p : partes) s = s.leftJustified(p.first, QLatin1Char(' ')) + p.second;
  return s;
}

// Formats an amount as the reports print it below one thousand: two decimals, a comma,
// right-aligned in 10 places, so 400 becomes "    400,00". It writes no thousands point, so 1000
// would come out as "1000,00" and not match a printed "1.000,00"; mfMil takes such amounts as
// ready text.
QString mfV(double v) { return QString::number(v, 'f', 2).replace(u'.', u',').rightJustified(10, u' '); }
QString mfMil(const char* t) { return QString::fromLatin1(t).rightJustified(10, u' '); }

// The lines from the first that starts with `inicio`, trailing blanks cut.
QStringList mfCorta(QStringList l, const QString& inicio)
{
  // Works on a copy of the list. An empty `inicio` matches the first line and keeps the page
  // header; when no line matches, the index reaches the end and the result is an empty list, which
  // the window tests read as "nothing printed".
  int i = 0;
  while (i < l.size() && !l[i].startsWith(inicio)) ++i;
  l = l.mid(i);
  // Expected lines end at their last text, so blank filling on the right is cut before comparing.
  // Only lines at the end of the list are dropped; a blank line between two printed ones stays.
  for (QString& s : l)
    while (s.endsWith(u' ')) s.chop(1);
  while (!l.isEmpty() && l.last().trimmed().isEmpty()) l.removeLast();
  return l;
}

double mfNumero(const QString& t)
{
  QString s = t.trimmed();
  // The thousands points have to go before the comma becomes a decimal point; in the other order
  // the decimal point would be removed as well and "400,00" would read as 40000.
  s.remove(u'.');
  s.replace(u',', u'.');
  return s.toDouble();
}

} // namespace

// Common ground of the report, period and query tests. SetUp writes master rows (branches,
// suppliers, types, currencies, quotations, printer settings); the cases add their own documents
// and movements through documento() and movimento(); TearDown brings the two tables back into
// agreement.
class MfBase : public TesteCadastro {
protected:
  void SetUp() override
  {
    TesteCadastro::SetUp();
    // Report data: rows written straight into the tables, no posting behind them.
    teste::dadosDeRelatorio();
    NomeFilialAtual = QStringLiteral("FILIAL UM");
    TituloSistema = QStringLiteral("CONTAS A PAGAR");
    // Rows written with UPDATE OR INSERT may already exist before this point; the plain inserts
    // expect their key to be free. Suppliers 000001 and 000003 share the name ALFA LTDA but differ
    // in type, which the grouping and supplier-type cases rely on.
    for (const char* sql : {
           "UPDATE OR INSERT INTO FILIAIS (CODEMPRESA, NOMEEMPRESA) VALUES ('01', 'FILIAL UM') MATCHING (CODEMPRESA)",
           "UPDATE OR INSERT INTO FILIAIS (CODEMPRESA, NOMEEMPRESA) VALUES ('02', 'FILIAL DOIS') MATCHING (CODEMPRESA)",
           "INSERT INTO TIPOFOR (CODTIPO, DESCTIPO) VALUES ('001', 'INDUSTRIA')",
           "INSERT INTO TIPOFOR (CODTIPO, DESCTIPO) VALUES ('002', 'SERVICOS')",
           "INSERT INTO FORNECE (CODFORNEC, NOME, CODTIPO) VALUES ('000001', 'ALFA LTDA', '001')",
           "INSERT INTO FORNECE (CODFORNEC, NOME, CODTIPO) VALUES ('000002', 'BETA SA', '002')",
           "INSERT INTO FORNECE (CODFORNEC, NOME, CODTIPO) VALUES ('000003', 'ALFA LTDA', '002')",
           "INSERT INTO TIPODOC (TIPODOCTO, DESCTIPO) VALUES ('DP', 'DUPLICATA')",
           "UPDATE OR INSERT INTO TIPODOC (TIPODOCTO, DESCTIPO) VALUES ('NF', 'NOTA FISCAL') MATCHING (TIPODOCTO)",
           "UPDATE OR INSERT INTO IDENMOE (CODMOEDA, SIMBOLO, DESCRICAO, MULTDIV) VALUES ('01', 'R$', 'REAL', 'M') "
           "MATCHING (CODMOEDA)",
           "INSERT INTO IDENMOE (CODMOEDA, SIMBOLO, DESCRICAO, MULTDIV) VALUES ('02', 'US$', 'DOLAR', 'M')",
           "INSERT INTO VLMOEDA (CODMOEDA, DATACOTACAO, VALORCOTACAO) VALUES ('02', '2024-01-01', 4)",
           "INSERT INTO VLMOEDA (CODMOEDA, DATACOTACAO, VALORCOTACAO) VALUES ('02', '2024-03-15', 5)",
         })
      executar(QString::fromUtf8(sql));
    // The printer port of the three report settings is a file beside the test database, so a
    // report sent to its configured port ends up in that folder.
    const QString arquivo = QFileInfo(caminhoBanco()).absolutePath() + QStringLiteral("/mov.prn");
    // The multi-argument arg() fills both places in one pass: %1 is the file and %2 the settings
    // key, although %2 stands first in the text. A percent sign in the path is therefore not taken
    // for a marker.
    for (const char* chave : {"RelatPag", "FRelMovFor", "FRlMvDia"})
      executar(QStringLiteral("INSERT INTO RELATORP (SISTEMA, OPCAOMENU, CONFIGLOCAL, TAMANHOFORM, LINHASCABECALHO, "
                              "LINHASRODAPE, PORTA) VALUES ('PAG', '%2', '*DEFAULT*', 66, 0, 0, '%1')")
                 .arg(arquivo, QLatin1String(chave)));
  }

  // Writes a payable with nothing paid, issued and entered on 01/03/2024 and due on 30/03/2024.
  // The amount is in the document's own currency `moeda`; "01" is the real, and "02" makes the
  // reports convert by quotation.
  void documento(const char* emp, const char* tipo, const char* doc, const char* forn, double valor,
                 const char* moeda = "01")
  {
    // The five texts are filled in together and the amount afterwards, where it takes the lowest
    // marker left, %6. The values go into the statement as they are, so a text with an apostrophe
    // would break it.
    executar(QStringLiteral("INSERT INTO DOCUPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, CODMOEDA, VALORDOCTO, "
                            "VALORPAGO, JUROSMULTA, DT_EMISSAO, DT_ENTRADA, DT_VENCIMENTO, SITUACAO) VALUES ('%1', "
                            "'%2', '%3', '%4', '%5', %6, 0, 0, '2024-03-01', '2024-03-01', '2024-03-30', '1')")
               .arg(emp, tipo, doc, forn, moeda)
               .arg(valor));
  }

  // Writes one movement, due 30/03/2024 whatever its date. The expected lines of the tests show
  // the types: 1 entry, 4 total liquidation, 5 partial liquidation, 6 a movement without amount, 8
  // reversal of a liquidation. The currency is not given here; it belongs to the document.
  void movimento(const char* emp, const char* tipo, const char* doc, const char* forn, const char* numOrd,
                 const char* tipoMov, const char* data, double valor, const char* obs = "", double desc = 0,
                 double juros = 0)
  {
    // The chained arg() calls each fill the lowest marker left: %8 amount, %9 interest, %10
    // discount, %11 note. Interest goes in before discount, the reverse of the parameter order, so
    // a call ending in "PRIMEIRA", 1, 2 stores discount 1 and interest 2.
    executar(QStringLiteral("INSERT INTO MOVIPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, NUMORD, TIPOMOV, "
                            "DT_MOVIMENTO, DT_VENCIMENTO, VALORMOV, JUROSMULTA, VALORDESC, OBSERVACAO) VALUES ('%1', "
                            "'%2', '%3', '%4', '%5', '%6', '%7', '2024-03-30', %8, %9, %10, '%11')")
               .arg(emp, tipo, doc, forn, numOrd, tipoMov, data)
               .arg(valor)
               .arg(juros)
               .arg(desc)
               .arg(obs));
  }

  // The payables made consistent with the movements written (paid amount,
  // reversed liquidations), as the writers leave them; orphan movements of a
  // case are removed.
  void TearDown() override
  {
    // Orphans go first. They have no document whose paid amount could account for them, and a case
    // such as SEMDOC leaves one on purpose.
    executar("DELETE FROM MOVIPAG M WHERE NOT EXISTS (SELECT 1 FROM DOCUPAG D WHERE D.CODEMPRESA = M.CODEMPRESA "
             "AND D.TIPODOCTO = M.TIPODOCTO AND D.CODDOCTO = M.CODDOCTO AND D.CODFORNEC = M.CODFORNEC)");
    // A reversal is matched to its liquidation by document and equal amount, not by order number.
    // With partial liquidations of 300 and 500 and a reversal of 500 on one document, the 500 is
    // marked and the 300 is not.
    executar("UPDATE MOVIPAG M SET ESTORNADO = 'S' WHERE M.TIPOMOV IN ('4', '5') AND EXISTS (SELECT 1 FROM MOVIPAG E "
             "WHERE E.TIPOMOV = '8' AND E.CODEMPRESA = M.CODEMPRESA AND E.TIPODOCTO = M.TIPODOCTO AND E.CODDOCTO = "
             "M.CODDOCTO AND E.CODFORNEC = M.CODFORNEC AND E.VALORMOV = M.VALORMOV)");
    // Paid amount is liquidations minus reversals: 300 + 500 - 500 leaves 300. Entries and type 6
    // do not count, and COALESCE turns the empty sum of a document without liquidations into 0
    // instead of null.
    executar("UPDATE DOCUPAG D SET VALORPAGO = (SELECT COALESCE(SUM(CASE WHEN M.TIPOMOV = '8' THEN -M.VALORMOV ELSE "
             "M.VALORMOV END), 0) FROM MOVIPAG M WHERE M.CODEMPRESA = D.CODEMPRESA AND M.TIPODOCTO = D.TIPODOCTO AND "
             "M.CODDOCTO = D.CODDOCTO AND M.CODFORNEC = D.CODFORNEC AND M.TIPOMOV IN ('4', '5', '8'))");
    // The base class comes last, so whatever it does at the end of a test meets documents and
    // movements that already agree.
    TesteCadastro::TearDown();
  }

  static QString mfTraco(int n, char c) { return QString(n, QLatin1Char(c)); }

  // The windows' state tests: branch lists open, one payable with its entry,
  // the windows registered under their menu keys.
  void preparaEstados()
  {
    // The parameter table may be empty, and an UPDATE alone would then change nothing, so the
    // count chooses between updating and inserting. With 'S' the branch lists are enabled, which
    // the state strings of the tests expect as "H".
    executar(contagem("SELECT COUNT(*) FROM PARACAD") ? QStringLiteral("UPDATE PARACAD SET ABRIRCOMBOFILIAIS = 'S'")
                                                      : QStringLiteral("INSERT INTO PARACAD (ABRIRCOMBOFILIAIS) VALUES ('S')"));
    documento("01", "DP", "NF1", "000001", 1000);
    movimento("01", "DP", "NF1", "000001", "000000000001", "1", "2024-03-01", 1000);
    // The state tests create their windows through TCatalogoJanelas::criar, so this has to run
    // before the first such call.
    PRegistraJanelasPayables();
  }
};

// ---------------------------------------------------------------- supplier report

class MfRelatorio : public MfBase {
protected:
  // Prints the supplier report without its window: reads the movements for the filter, hands them
  // to the printing class and returns the kept text from the first line of branch 01 on. The page
  // header is cut away here and is checked through m_cabecalho.
  QStringList imprime(const TFiltroMovFornec& f, const QString& nome)
  {
    m_motor = std::make_unique<TPrintFast>();
    // Set before printing, since the text is read back from ConteudoGuardado() once the report is
    // done.
    m_motor->ForcarGuardarConteudo = true;
    TImpressaoMovFornec imp(m_motor.get(), conexao());
    imp.PImprime(f, nome, TMovFornecDados::FLinhas(conexao(), f));
    m_cabecalho = m_motor->HeaderData;
    return mfCorta(m_motor->ConteudoGuardado(), QStringLiteral("01 "));
  }
  // Held by the fixture rather than by imprime(), so a test can still read the page width after
  // printing. A second call replaces the engine and its text.
  std::unique_ptr<TPrintFast> m_motor;
  THeaderData m_cabecalho;
};

// Traces the running balance: entry 1000 gives 1000, liquidation 400 gives 600, and the type 6
// movement prints zeros in both amount columns and leaves 600.
TEST_F(MfRelatorio, EntradaLiquidacaoEProrrogacaoComSaldoCorrente)
{
  documento("01", "DP", "NF1", "000001", 1000);
  movimento("01", "DP", "NF1", "000001", "000000000001", "1", "2024-03-01", 1000);
  movimento("01", "DP", "NF1", "000001", "000000000002", "4", "2024-03-10", 400);
  movimento("01", "DP", "NF1", "000001", "000000000003", "6", "2024-03-11", 0);
  TFiltroMovFornec f;
  f.CodFornec = "000001";
  const QStringList l = imprime(f, "ALFA LTDA");
  // Column 45 holds amounts that raise the balance, 60 those that lower it and 75 the balance
  // after the line. The whole list is compared, so an extra, missing or shifted line fails the
  // test.
  const QStringList esperado = {
    mfLinha({{0, "01"}, {5, "01/03/2024"}, {20, "NF1"}, {35, "DP"}, {45, mfMil("1.000,00")}, {75, mfMil("1.000,00")}}),
    mfLinha({{0, "01"}, {5, "10/03/2024"}, {20, "NF1"}, {35, "DP"}, {60, mfV(400)}, {75, mfV(600)}}),
    mfLinha({{0, "01"}, {5, "11/03/2024"}, {20, "NF1"}, {35, "DP"}, {45, mfV(0)}, {60, mfV(0)}, {75, mfV(600)}}),
    mfTraco(90, '='),
    mfLinha({{25, "Total :"}, {45, mfMil("1.000,00")}, {60, mfV(400)}}),
    mfLinha({{25, "Saldo :"}, {75, mfV(600)}}),
    mfTraco(90, '='),
  };
  EXPECT_EQ(l, esperado);
  EXPECT_EQ(m_cabecalho.Title1, "RELATORIO DE MOVIMENTACAO POR FORNECEDOR");
  EXPECT_EQ(m_cabecalho.ColHeader1, "FORNECEDOR : 000001   ALFA LTDA,000");
  EXPECT_EQ(m_motor->PageWidth, 90);
}

// The document is in currency 02 and the filter keeps its default currency, so amounts are
// multiplied by the quotation in force on the movement's date: 4 from 01/01/2024 and 5 from
// 15/03/2024.
TEST_F(MfRelatorio, EstornoSobeOSaldoEOutraMoedaConvertidaNaDataDoMovimento)
{
  documento("01", "DP", "NF1", "000001", 100, "02");
  movimento("01", "DP", "NF1", "000001", "000000000001", "1", "2024-03-01", 100);  // quotation 4
  movimento("01", "DP", "NF1", "000001", "000000000002", "5", "2024-03-20", 40);   // quotation 5
  movimento("01", "DP", "NF1", "000001", "000000000003", "8", "2024-03-21", 40);
  TFiltroMovFornec f;
  f.CodFornec = "000001";
  const QStringList l = imprime(f, "ALFA LTDA");
  // The next lines index the list directly, so a shorter one has to stop the test here. The total
  // lines that follow are not part of this case.
  ASSERT_GE(l.size(), 3);
  // 100 x 4 = 400 opens the balance. The liquidation of 40 x 5 = 200 brings it to 200, and the
  // reversal, also 40 x 5, goes back into column 45 and raises it to 400.
  EXPECT_EQ(l[0], mfLinha({{0, "01"}, {5, "01/03/2024"}, {20, "NF1"}, {35, "DP"}, {45, mfV(400)}, {75, mfV(400)}}));
  EXPECT_EQ(l[1], mfLinha({{0, "01"}, {5, "20/03/2024"}, {20, "NF1"}, {35, "DP"}, {60, mfV(200)}, {75, mfV(200)}}));
  EXPECT_EQ(l[2], mfLinha({{0, "01"}, {5, "21/03/2024"}, {20, "NF1"}, {35, "DP"}, {45, mfV(200)}, {75, mfV(400)}}));
}

// ---------------------------------------------------------------- period report

class MfPeriodo : public MfBase {
protected:
  // Prints the period report without its window. `inicio` is the start of the first line wanted:
  // by day it has to be the day heading, as cutting at "01 " would lose that heading, and an empty
  // text keeps everything including the page header.
  QStringList imprime(const TFiltroRlMvDia& f, const QString& inicio = QStringLiteral("01 "))
  {
    m_motor = std::make_unique<TPrintFast>();
    m_motor->ForcarGuardarConteudo = true;
    TRlMvDiaDados rel(m_motor.get(), conexao());
    rel.PImprime(f);
    // Taken before `rel` goes out of scope: the number of quotation readings is known to that
    // object, not to the engine.
    m_leituras = rel.leiturasCotacao();
    return mfCorta(m_motor->ConteudoGuardado(), inicio);
  }
  // An entry of 500, a partial liquidation of 200 and its full reversal. The liquidated amount
  // nets to 0 and the 500 is open again.
  void entradaParcialEstorno()
  {
    documento("01", "DP", "NF1", "000001", 500);
    movimento("01", "DP", "NF1", "000001", "000000000001", "1", "2024-03-01", 500);
    movimento("01", "DP", "NF1", "000001", "000000000002", "5", "2024-03-10", 200);
    movimento("01", "DP", "NF1", "000001", "000000000003", "8", "2024-03-11", 200);
  }
  // Two suppliers named alike, two branches, a second currency and a
  // movement whose document is gone.
  void homonimosEDocumentoAusente()
  {
    documento("01", "DP", "NF1", "000001", 500);
    documento("01", "DP", "NF2", "000003", 70);
    // The one document in the second currency. Its movements of 90 fall on either side of the
    // quotation change: 90 x 4 = 360 on 02/03 and 90 x 5 = 450 on 20/03, so it ends up liquidated
    // by more than it entered with.
    documento("02", "NF", "NF3", "000002", 90, "02");
    movimento("01", "DP", "NF1", "000001", "000000000001", "1", "2024-03-01", 500);
    movimento("01", "DP", "NF1", "000001", "000000000002", "5", "2024-03-05", 120);
    movimento("01", "DP", "NF2", "000003", "000000000003", "1", "2024-03-02", 70);
    movimento("01", "DP", "NF2", "000003", "000000000004", "6", "2024-03-03", 0);
    movimento("02", "NF", "NF3", "000002", "000000000005", "1", "2024-03-02", 90);
    movimento("02", "NF", "NF3", "000002", "000000000006", "4", "2024-03-20", 90);
    movimento("01", "DP", "SEMDOC", "000002", "000000000007", "1", "2024-03-02", 999);  // document gone
  }
  std::unique_ptr<TPrintFast> m_motor;
  // Quotation readings made by the latest imprime() call; each call overwrites the number.
  int m_leituras = 0;
};

// The supplier's code and name stand on the first line of the group and are left out on the
// following ones. The last column shows the due date for the entry and the reversal, but the
// movement date for the liquidation.
TEST_F(MfPeriodo, PorFornecedorSaldoPositivoNaColuna85)
{
  entradaParcialEstorno();
  TFiltroRlMvDia f;
  const QStringList l = imprime(f);
  // The reversal is printed as -200 in the liquidated column instead of as a new amount to pay, so
  // the subtotal reads 500 and 200 - 200 = 0. The balance 500 - 0 is positive and therefore starts
  // at column 85.
  const QStringList esperado = {
    mfLinha({{0, "01"}, {5, "000001"}, {12, "ALFA LTDA"}, {56, "DP"}, {59, "NF1"}, {75, "Entr. "}, {87, "D"}, {91, mfV(500)},
             {116, "30/03/2024"}}),
    mfLinha({{0, "01"}, {56, "DP"}, {59, "NF1"}, {75, "Liq P."}, {87, "C"}, {103, mfV(200)}, {116, "10/03/2024"}}),
    mfLinha({{0, "01"}, {56, "DP"}, {59, "NF1"}, {75, "Est Lq"}, {87, "D"}, {103, mfV(-200)}, {116, "30/03/2024"}}),
    mfLinha({{10, "Valor Total deste Fornecedor: "}, {91, mfV(500)}, {103, mfV(0)}}),
    mfTraco(130, '-'),
    mfTraco(130, '='),
    mfLinha({{40, "Totais         :"}, {91, mfV(500)}, {103, mfV(0)}}),
    mfLinha({{40, "Saldo Atual    :"}, {85, QStringLiteral("       500,00")}}),
    mfTraco(130, '='),
  };
  EXPECT_EQ(l, esperado);
  EXPECT_EQ(m_motor->PageWidth, 130);
}

// Entry and liquidation of 300 on different days leave a balance of 300 - 300 = 0, which is
// printed at column 103 instead of 85.
TEST_F(MfPeriodo, SaldoZeroOuNegativoNaColuna103EPorDataComCabecalhos)
{
  documento("01", "DP", "NF1", "000001", 300);
  movimento("01", "DP", "NF1", "000001", "000000000001", "1", "2024-03-01", 300);
  movimento("01", "DP", "NF1", "000001", "000000000002", "4", "2024-03-10", 300);
  TFiltroRlMvDia f;
  f.Ordem = TRlMvDiaDados::kPorData;
  const QStringList l = imprime(f, QStringLiteral(" Data do Movimento: "));
  // Grouped by day, each day has a heading and a subtotal of its own, and code and name are
  // printed again for the same supplier because a new group begins.
  const QStringList esperado = {
    " Data do Movimento: 01/03/2024",
    mfLinha({{0, "01"}, {5, "000001"}, {12, "ALFA LTDA"}, {56, "DP"}, {59, "NF1"}, {75, "Entr. "}, {87, "D"}, {91, mfV(300)},
             {116, "30/03/2024"}}),
    mfLinha({{10, "Valor Total do Dia: 01/03/2024"}, {91, mfV(300)}, {103, mfV(0)}}),
    mfTraco(130, '-'),
    " Data do Movimento: 10/03/2024",
    mfLinha({{0, "01"}, {5, "000001"}, {12, "ALFA LTDA"}, {56, "DP"}, {59, "NF1"}, {75, "Liq T."}, {87, "C"}, {103, mfV(300)},
             {116, "10/03/2024"}}),
    mfLinha({{10, "Valor Total do Dia: 10/03/2024"}, {91, mfV(0)}, {103, mfV(300)}}),
    mfTraco(130, '-'),
    mfTraco(130, '='),
    mfLinha({{40, "Totais         :"}, {91, mfV(300)}, {103, mfV(300)}}),
    mfLinha({{40, "Saldo Atual    :"}, {103, QStringLiteral("         0,00")}}),
    mfTraco(130, '='),
  };
  EXPECT_EQ(l, esperado);
}

// Two suppliers of one name are two groups, each with its own subtotal; the
// filters in the statement leave out what they should, a movement without
// its document is left out, and every subtotal and total is the sum of the
// amounts printed above it.
TEST_F(MfPeriodo, HomonimosFiltrosESomas)
{
  homonimosEDocumentoAusente();

  // With no filter the amounts to pay are 500 + 70 + 90 x 4 = 930 and the liquidated ones 120 + 90
  // x 5 = 570. Supplier type 002 takes in 000002 and 000003, giving 360 + 70 = 430. Without a
  // currency nothing is converted: 500 + 70 + 90 = 660 and 120 + 90 = 210.
  struct Caso {
    const char* nome;
    std::function<void(TFiltroRlMvDia&)> ajusta;
    // Number of subtotals expected: suppliers, or days when ordered by date. The movements with a
    // document fall on 1, 2, 3, 5 and 20 March, hence 5.
    int grupos;
    double aPagar, liquidado;
  } casos[] = {
    {"tudo por fornecedor", [](TFiltroRlMvDia&) {}, 3, 500 + 70 + 360, 120 + 450},
    {"tudo por data", [](TFiltroRlMvDia& f) { f.Ordem = TRlMvDiaDados::kPorData; }, 5, 930, 570},
    {"um fornecedor", [](TFiltroRlMvDia& f) { f.CodFornec = "000003"; }, 1, 70, 0},
    {"tipo de documento", [](TFiltroRlMvDia& f) { f.TipoDocto = "NF"; }, 1, 360, 450},
    {"tipo de fornecedor", [](TFiltroRlMvDia& f) { f.CodTipoFor = "002"; }, 2, 430, 450},
    {"uma filial", [](TFiltroRlMvDia& f) { f.CodEmpresaIni = f.CodEmpresaFim = "02"; }, 1, 360, 450},
    {"sem moeda: valores gravados", [](TFiltroRlMvDia& f) { f.CodMoeda.clear(); }, 3, 660, 210},
    {"filtro com aspas", [](TFiltroRlMvDia& f) { f.CodFornec = "'OR'1'"; }, 0, 0, 0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // A fresh filter for each case, so one case's setting does not carry over into the next.
    TFiltroRlMvDia f;
    c.ajusta(f);
    // The supplier code asked for must not appear in the statement's text. The case that filters
    // by 000003 is the one that puts this to the test; the quoted value further down has to match
    // no supplier.
    EXPECT_FALSE(TRlMvDiaDados::FSql(f).contains(QLatin1String("000003")));
    // The empty start keeps the whole page. Cutting at "01 " would leave nothing to check in the
    // case that prints branch 02 alone.
    const QStringList l = imprime(f, QString());
    double gPagar = 0, gLiq = 0, tPagar = 0, tLiq = 0;
    int grupos = 0;
    bool totais = false;
    for (const QString& s : l) {
      if (s.startsWith(QLatin1String("01 ")) || s.startsWith(QLatin1String("02 "))) {
        EXPECT_FALSE(s.contains(QLatin1String("SEMDOC")));
        // The amounts are read from their fixed columns, 91 and 103, ten places wide. An empty
        // column reads as 0 and a reversal as a negative number, so both can be added without a
        // special case.
        gPagar += mfNumero(s.mid(91, 10));
        gLiq += mfNumero(s.mid(103, 10));
      } else if (s.contains(QLatin1String("Valor Total"))) {
        // The printed subtotal is checked against the printed lines above it, not against the
        // table, so a line shown but not summed, or summed but not shown, is caught.
        EXPECT_DOUBLE_EQ(mfNumero(s.mid(91, 10)), gPagar) << s.toStdString();
        EXPECT_DOUBLE_EQ(mfNumero(s.mid(103, 10)), gLiq) << s.toStdString();
        tPagar += gPagar;
        tLiq += gLiq;
        // The group sums start again after each subtotal; without this the second group would be
        // compared with the sum of two.
        gPagar = gLiq = 0;
        ++grupos;
      } else if (s.contains(QLatin1String("Totais         :"))) {
        totais = true;
        EXPECT_DOUBLE_EQ(mfNumero(s.mid(91, 10)), tPagar);
        EXPECT_DOUBLE_EQ(mfNumero(s.mid(103, 10)), tLiq);
        // The checks above prove that the page agrees with itself; these two compare it with the
        // amounts worked out for the case.
        EXPECT_NEAR(tPagar, c.aPagar, 0.001);
        EXPECT_NEAR(tLiq, c.liquidado, 0.001);
      } else if (s.contains(QLatin1String("Saldo Atual"))) {
        // The label starts at column 40 and is 16 characters long. Reading everything from column
        // 56 on finds the balance in either place: 930 - 570 = 360 at column 85, or 360 - 450 =
        // -90 at column 103.
        EXPECT_NEAR(mfNumero(s.mid(56)), tPagar - tLiq, 0.001);
      }
    }
    // The totals are checked inside the loop, so a page without a totals line would pass unnoticed
    // but for this flag. The case that finds no movement has to print it too, with zeros.
    EXPECT_TRUE(totais);
    EXPECT_EQ(grupos, c.grupos);
  }
  // The two namesakes by supplier: each code opens its own group.
  TFiltroRlMvDia f;
  const QStringList l = imprime(f);
  // Code and name come together on the first line of a group only, so one match per code means one
  // group per code.
  EXPECT_EQ(l.filter(QRegularExpression("^01   000001 ALFA LTDA")).size(), 1);
  EXPECT_EQ(l.filter(QRegularExpression("^01   000003 ALFA LTDA")).size(), 1);
  EXPECT_EQ(m_leituras, 2);  // the two quotation days of NF3, each read once
}

// A long period and a short one are read by differently written statements;
// over the same movements both print the same lines in the same order,
// including movements that tie on every sorting column.
TEST_F(MfPeriodo, PeriodoLongoECurtoImprimemAsMesmasLinhas)
{
  homonimosEDocumentoAusente();
  // Ties: one document number in two branches entered on one day, two
  // liquidations of one document on one day.
  documento("02", "DP", "NF1", "000001", 40);
  // Same supplier, document number and day as the first entry of branch 01. Only the branch tells
  // the two apart.
  movimento("02", "DP", "NF1", "000001", "000000000011", "1", "2024-03-01", 40);
  movimento("01", "DP", "NF1", "000001", "000000000012", "5", "2024-03-05", 30);
  movimento("01", "DP", "NF2", "000003", "000000000013", "4", "2025-02-01", 70);  // outside both periods

  struct Caso {
    const char* nome;
    std::function<void(TFiltroRlMvDia&)> ajusta;
    const char* inicio;  // the first line after the page header
    // Movement lines expected. Of the ten movements written, the one without a document and the
    // one of 2025 are left out, which makes 8; branch 02 has 3 of them, and document type DP has
    // 6.
    int linhas;
  } casos[] = {
    {"por fornecedor", [](TFiltroRlMvDia&) {}, "01 ", 8},
    {"por data", [](TFiltroRlMvDia& f) { f.Ordem = TRlMvDiaDados::kPorData; }, " Data do Movimento: ", 8},
    {"tipo de fornecedor", [](TFiltroRlMvDia& f) { f.CodTipoFor = "002"; }, "01 ", 4},
    {"uma filial", [](TFiltroRlMvDia& f) { f.CodEmpresaIni = f.CodEmpresaFim = "02"; }, "02 ", 3},
    {"tipo de documento por data",
     [](TFiltroRlMvDia& f) {
       f.TipoDocto = "DP";
       f.Ordem = TRlMvDiaDados::kPorData;
     },
     " Data do Movimento: ", 6},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // The whole of 2024 against March alone. The printed movements lie between 1 and 20 March, so
    // both periods cover the same ones.
    TFiltroRlMvDia longo, curto;
    longo.DataIni = QDate(2024, 1, 1);
    longo.DataFim = QDate(2024, 12, 31);
    curto.DataIni = QDate(2024, 3, 1);
    curto.DataFim = QDate(2024, 3, 31);
    c.ajusta(longo);
    c.ajusta(curto);
    // If both periods produced the same statement, the comparison below would prove nothing, so
    // the case stops here.
    ASSERT_NE(TRlMvDiaDados::FSql(longo), TRlMvDiaDados::FSql(curto));
    const QString inicio = QString::fromUtf8(c.inicio);
    const QStringList l = imprime(longo, inicio);
    // Checked before comparing the two lists: two empty pages, or two pages cut too far by
    // `inicio`, would also be equal.
    EXPECT_EQ(l.filter(QRegularExpression("^0[12] ")).size(), c.linhas);
    EXPECT_EQ(imprime(curto, inicio), l);
  }
}

// ---------------------------------------------------------------- query window

class MfConsulta : public MfBase {
protected:
  // An unchecked cast of the window opened last: valid after abreJanela() or another opening of
  // this window, and to be used no longer once the window has been destroyed.
  TFCoMovFo* j() const { return static_cast<TFCoMovFo*>(janela.data()); }
  void abreJanela() { abre<TFCoMovFo>([] { return new TFCoMovFo; }); }
  // Gives each grid row as one text, its eight cells trimmed and joined by "|", so a whole result
  // can be compared at once and a failure shows the full row. It expects an item in every cell.
  QStringList grade() const
  {
    QStringList r;
    for (int i = 0; i < j()->MovFornec->rowCount(); ++i) {
      QStringList c;
      for (int k = 0; k < 8; ++k) c << j()->MovFornec->item(i, k)->text().trimmed();
      r << c.join(u'|');
    }
    return r;
  }
};

// The same supplier and document number exist in two branches, so the detail panel has to find its
// movement by branch as well. Discount and interest are different in each liquidation to show
// which one was read.
TEST_F(MfConsulta, GradeNaSegundaMoedaPainelDoRamoCertoEEsc)
{
  documento("01", "DP", "NF1", "000001", 1000);
  documento("02", "DP", "NF1", "000001", 800);
  movimento("01", "DP", "NF1", "000001", "000000000001", "1", "2024-03-01", 1000);
  movimento("01", "DP", "NF1", "000001", "000000000002", "5", "2024-03-10", 300, "PRIMEIRA", 1, 2);
  movimento("01", "DP", "NF1", "000001", "000000000003", "5", "2024-03-16", 500, "SEGUNDA", 3, 4);
  movimento("01", "DP", "NF1", "000001", "000000000004", "8", "2024-03-17", 500);
  movimento("02", "DP", "NF1", "000001", "000000000005", "5", "2024-03-10", 200, "OUTRA FILIAL", 5, 6);
  abreJanela();
  teste::clica(j()->BtOk);
  // Without a supplier the query is refused and the grid stays hidden. Reading the messages here
  // also lets the next check expect an empty list.
  EXPECT_EQ(novasMensagens(), QStringList{"Fornecedor deve ser informado!"});
  EXPECT_FALSE(j()->MovFornec->isVisible());

  // A short code is completed with zeros, and the supplier's name is filled in when the query
  // runs.
  j()->CodFornec->setText("1");
  j()->CodMoeda->setText("02");
  teste::clica(j()->BtOk);
  EXPECT_EQ(novasMensagens(), QStringList{});
  EXPECT_EQ(j()->CodFornec->text(), "000001");
  EXPECT_EQ(j()->MostraFornec->text(), "ALFA LTDA");
  // Amounts in real are divided by the quotation of the day when shown in currency 02: 1000 / 4 =
  // 250, 300 / 4 = 75, 500 / 5 = 100 and 200 / 4 = 50. The filters are locked while the result is
  // shown.
  EXPECT_EQ(grade(), (QStringList{
                       "01|01/03/2024|DUPLICATA|NF1|Entrada Docto.|D|250,00|1",
                       "01|10/03/2024|DUPLICATA|NF1|Liq. Parcial|C|75,00|5",
                       "01|16/03/2024|DUPLICATA|NF1|Liq. Parcial|C|100,00|5",
                       "01|17/03/2024|DUPLICATA|NF1|Estorno Liq.|D|100,00|8",
                       "02|10/03/2024|DUPLICATA|NF1|Liq. Parcial|C|50,00|5",
                     }));
  EXPECT_FALSE(j()->BtOk->isEnabled());
  EXPECT_FALSE(j()->CodFornec->isEnabled());

  // The second partial liquidation and the other branch's: each its own amounts.
  const struct {
    int linha;
    const char* mov, *desc, *juros, *obs;
  } casos[] = {{1, "300,00", "1,00", "2,00", "PRIMEIRA"}, {2, "500,00", "3,00", "4,00", "SEGUNDA"},
               {4, "200,00", "5,00", "6,00", "OUTRA FILIAL"}};
  // The panel shows the amounts as recorded, 300,00 where the grid shows 75,00. Row 4 is the other
  // branch's liquidation, which would show the wrong amounts if the branch were left out of the
  // search.
  for (const auto& c : casos) {
    SCOPED_TRACE(c.linha);
    teste::duploClique(j()->MovFornec, c.linha, 0);
    EXPECT_TRUE(j()->Historico->isVisible());
    EXPECT_FALSE(j()->MovFornec->isEnabled());
    const QStringList t = j()->MmHistorico->toPlainText().split(u'\n');
    // The lines are read by index below, so a different number of them ends the test here.
    ASSERT_EQ(t.size(), 10);
    EXPECT_EQ(t[0], "======================  HISTÓRICO  ========================");
    EXPECT_EQ(t[1], " Cod. Docto.....: NF1");
    EXPECT_EQ(t[2], " Tipo Docto.....: DUPLICATA");
    EXPECT_EQ(t[3], " Dt Vencimento..: 30/03/2024");
    EXPECT_EQ(t[4], QString(" Valor Desc.....: ") + c.desc);
    EXPECT_EQ(t[5], QString(" Valor Mov......: ") + c.mov);
    EXPECT_EQ(t[6], QString(" Juros/Multa....: ") + c.juros);
    EXPECT_EQ(t[8].trimmed(), "Tipo Movimento....: Liq. Parcial");
    EXPECT_EQ(t[9], QString(" Observação........: ") + c.obs);
    // Esc closes the panel alone. The grid, disabled under it, has to be usable again or the next
    // double click would have no effect.
    tecla(Qt::Key_Escape);
    EXPECT_FALSE(j()->Historico->isVisible());
    EXPECT_TRUE(j()->MovFornec->isEnabled());
  }
  // Esc: clears, then closes.
  tecla(Qt::Key_Escape);
  // The window has to survive this Esc, since the following lines use it through j(). The currency
  // goes back to its default "01" instead of being emptied.
  ASSERT_TRUE(janela);
  EXPECT_FALSE(j()->MovFornec->isVisible());
  EXPECT_TRUE(j()->CodFornec->text().isEmpty());
  EXPECT_EQ(j()->CodMoeda->text(), "01");
  EXPECT_TRUE(j()->BtOk->isEnabled());
  // A movement type of its own.
  j()->CodFornec->setText("000001");
  j()->MMovAListar->setText("8");
  teste::clica(j()->BtOk);
  // With type 8 alone and the currency back at "01", the reversal shows its recorded 500,00,
  // without the division that gave 100,00 before.
  EXPECT_EQ(grade(), QStringList{"01|17/03/2024|DUPLICATA|NF1|Estorno Liq.|D|500,00|8"});
  tecla(Qt::Key_Escape);
  tecla(Qt::Key_Escape);
  processa();
  // Closing may hide the window or destroy it; either result passes.
  EXPECT_FALSE(janela && janela->isVisible());
}

TEST_F(MfConsulta, RecusasDosCampos)
{
  const struct {
    const char* nome;
    // Spoils one field, or one pair of fields, of a form that would otherwise be accepted, so the
    // single message expected can come from nothing else.
    std::function<void(TFCoMovFo*)> preenche;
    const char* mensagem;
  } casos[] = {
    {"filial inexistente", [](TFCoMovFo* w) { w->CodEmpresa1->setText("7"); }, "Empresa não Cadastrada !"},
    {"faixa invertida", [](TFCoMovFo* w) { w->CodEmpresa1->setText("02"); w->CodEmpresa2->setText("01"); },
     "A 2ª empresa ou filial não pode ser inferior a primeira !"},
    {"fornecedor inexistente", [](TFCoMovFo* w) { w->CodFornec->setText("999"); }, "Fornecedor não Cadastrado !"},
    {"data inválida", [](TFCoMovFo* w) { w->DataIni->setText("32/13/2024"); }, "Data Inválida !"},
    {"datas invertidas", [](TFCoMovFo* w) { w->DataIni->setText("10/03/2024"); w->DataFim->setText("01/03/2024"); },
     "A Data Inicial não pode ser maior que a final !"},
    {"moeda inexistente", [](TFCoMovFo* w) { w->CodMoeda->setText("77"); }, "Código de Moeda Não Encontrado !"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    // Each case in a window opened afresh ("&Limpar" comes with a shown query).
    delete janela.data();
    abreJanela();
    // Filled in before the case's own change, so that the case of the unknown supplier can replace
    // it with 999.
    j()->CodFornec->setText("000001");
    c.preenche(j());
    // Messages raised while opening or filling in are thrown away; only those caused by the click
    // are compared.
    novasMensagens();
    teste::clica(j()->BtOk);
    EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8(c.mensagem)});
    EXPECT_FALSE(j()->MovFornec->isVisible());
    EXPECT_TRUE(j()->BtOk->isEnabled());
  }
}

// ---------------------------------------------------------------- report windows

TEST_F(MfRelatorio, JanelasImprimemELimpamInclusiveCancelando)
{
  documento("01", "DP", "NF1", "000001", 1000);
  movimento("01", "DP", "NF1", "000001", "000000000001", "1", "2024-03-01", 1000);
  // The print destination is a global variable that the executor below changes. It is put back at
  // the end so that later tests do not inherit it.
  const QString antes = OpcaoImpressao;
  for (const char* opcao : {"C", "V"}) {
    SCOPED_TRACE(opcao);
    // Takes the place of the destination dialog: it picks the option and reports acceptance. With
    // "C" the print is cancelled, with "V" it leaves text in the engine. The dialog result is
    // Accepted both times, so the option alone decides.
    TExecutorModal::setExecutor([&](QDialog*) {
      OpcaoImpressao = QString::fromLatin1(opcao);
      return int(QDialog::Accepted);
    });
    auto* w = abre<TFRelMovFor>([] { return new TFRelMovFor; });
    w->motor()->ForcarGuardarConteudo = true;
    teste::clica(w->BtImp);
    // The supplier is checked first: no destination is needed to get this refusal, and nothing has
    // been printed yet.
    EXPECT_EQ(novasMensagens(), QStringList{"Fornecedor nao pode ficar em branco"});
    w->CodFornec->setText("000001");
    w->DataIni->setText("01/03/2024");
    teste::clica(w->BtImp);
    EXPECT_EQ(novasMensagens(), QStringList{});
    // Text kept by the engine shows that something was printed. The fields below must be empty
    // after either outcome and open for typing again.
    const bool impresso = !mfCorta(w->motor()->ConteudoGuardado(), "01 ").isEmpty();
    EXPECT_EQ(impresso, opcao[0] == 'V');
    EXPECT_TRUE(w->CodFornec->text().isEmpty());
    EXPECT_TRUE(w->DataIni->text().isEmpty());
    EXPECT_TRUE(w->CodFornec->isEnabled());
    w->close();
    processa();

    auto* p = abre<TFRlMvDia>([] { return new TFRlMvDia; });
    p->motor()->ForcarGuardarConteudo = true;
    p->PorData->setChecked(true);
    p->DataIni->setText("10/03/2024");
    p->DataFim->setText("01/03/2024");
    teste::clica(p->BtImp);
    EXPECT_EQ(novasMensagens(), QStringList{"Data Final deverá ser maior que a Data Inicial !"});
    // Inverted dates are refused with the typed text left in place, so the test itself empties the
    // final date before going on.
    EXPECT_EQ(p->DataFim->text(), "01/03/2024");
    p->DataFim->clear();
    p->TipoDocto->setText("XX");
    teste::clica(p->BtImp);
    EXPECT_EQ(novasMensagens(), QStringList{"Tipo de Documento não Cadastrado !"});
    // This refusal empties the initial date while the chosen order stays, which is why the date is
    // typed again before the last click.
    EXPECT_TRUE(p->DataIni->text().isEmpty());
    EXPECT_TRUE(p->PorData->isChecked());
    p->DataIni->setText("01/03/2024");
    teste::clica(p->BtImp);
    EXPECT_EQ(!mfCorta(p->motor()->ConteudoGuardado(), " Data do Movimento: ").isEmpty(), opcao[0] == 'V');
    p->close();
    processa();
  }
  // The executor refers to local variables of the loop, so it must be removed before anything else
  // can open a dialog.
  TExecutorModal::setExecutor({});
  OpcaoImpressao = antes;
}

// In each movement window an empty supplier left with Enter opens the supplier
// search; a chosen one would fill code and name, none leaves both empty.
TEST_F(MfRelatorio, FornecedorVazioComEnterAbreAPesquisa)
{
  // Factories rather than ready windows, so that each window is created inside its own round and
  // the three can be handled through their common base class.
  const std::pair<const char*, std::function<TMovFiltroJanela*()>> janelas[] = {
    {"consulta", [] { return new TFCoMovFo; }},
    {"relatório", [] { return new TFRelMovFor; }},
    {"período", [] { return new TFRlMvDia; }},
  };
  for (const auto& [nome, cria] : janelas) {
    SCOPED_TRACE(nome);
    QStringList dialogos;
    // Notes the class of the dialog that was asked for and answers as if it had been closed
    // without a choice.
    TExecutorModal::setExecutor([&](QDialog* d) {
      dialogos << d->metaObject()->className();
      return int(QDialog::Rejected);
    });
    TMovFiltroJanela* w = abre<TMovFiltroJanela>(cria);
    w->CodFornec->setFocus();
    tecla(Qt::Key_Return);
    processa();
    EXPECT_EQ(dialogos, QStringList{"TFPesqFornece"});
    EXPECT_TRUE(w->CodFornec->text().isEmpty());
    EXPECT_EQ(novasMensagens(), QStringList{});
    // A filled code is checked, not searched.
    w->CodFornec->setText("1");
    w->CodFornec->setFocus();
    tecla(Qt::Key_Return);
    processa();
    // Still the one dialog from before: a short code was completed to six digits without opening a
    // second search.
    EXPECT_EQ(dialogos.size(), 1);
    EXPECT_EQ(w->CodFornec->text(), "000001");
    delete w;
    processa();
  }
  TExecutorModal::setExecutor({});
}

// The period report's document-type and supplier-type lists follow their
// codes; an empty code left with Enter drops its list down and Esc on the open
// list empties the code and moves on, the window staying open.
TEST_F(MfRelatorio, ListasDoPeriodoSeguemOsCodigosEEscNaListaAberta)
{
  auto* p = abre<TFRlMvDia>([] { return new TFRlMvDia; });
  // Typed in small letters on purpose; leaving the field with Enter turns it into capitals and
  // moves the list to the matching description.
  p->TipoDocto->setText("nf");
  p->TipoDocto->setFocus();
  tecla(Qt::Key_Return);
  processa();
  EXPECT_EQ(p->TipoDocto->text(), "NF");
  EXPECT_EQ(p->MostraTipoDoc->currentText(), "NOTA FISCAL");
  p->MostraTipoFor->setKeyValue(QStringLiteral("002"));
  // setKeyValue changes the choice from code, and Qt emits activated() only for a choice made by
  // the user, so the test emits it itself to stand for the pick.
  emit p->MostraTipoFor->activated(p->MostraTipoFor->currentIndex());
  EXPECT_EQ(p->CodTipoFor->text(), "002");

  p->TipoDocto->clear();
  EXPECT_TRUE(p->MostraTipoDoc->KeyValue().isNull());
  p->TipoDocto->setFocus();
  tecla(Qt::Key_Return);
  processa();
  EXPECT_TRUE(p->MostraTipoDoc->view()->isVisible());
  // A code is put in while the list is open. Without it the field would already be empty, and the
  // check after Esc would pass even if Esc did nothing.
  p->TipoDocto->setText("DP");
  tecla(Qt::Key_Escape);
  processa();
  ASSERT_TRUE(janela);
  EXPECT_FALSE(p->MostraTipoDoc->view()->isVisible());
  EXPECT_TRUE(p->TipoDocto->text().isEmpty());
  EXPECT_EQ(foco(), p->CodTipoFor);
  EXPECT_EQ(novasMensagens(), QStringList{});
}

// In each movement window the branch and currency lists follow their codes
// and a pick writes the code; an empty branch code left with Enter drops its
// list down and Esc on an open list empties the code and moves the focus as
// the window has it; clearing resets the lists; the parameters may keep the
// branch lists shut.
TEST_F(MfRelatorio, ListasDeFiliaisEMoedaSeguemOsCodigos)
{
  // What differs between the three windows, so that one sequence of steps can be run on them all.
  // The functions take the window as a parameter because its fields do not exist until it has been
  // created.
  struct Caso {
    const char* nome;
    std::function<TMovFiltroJanela*()> cria;
    // Where Esc on the first branch list, the second and the currency list leaves the focus
    // (null: Esc on the currency list is not the window's).
    std::function<QWidget*(TMovFiltroJanela*)> apos1, apos2, aposMoeda;
    // Brings the window back to its cleared state by its own button; the query first has to show a
    // result to get there.
    std::function<void(TMovFiltroJanela*)> limpa;
  };
  const Caso casos[] = {
    {"consulta", [] { return new TFCoMovFo; }, [](TMovFiltroJanela* w) -> QWidget* { return w->CodEmpresa2; },
     [](TMovFiltroJanela* w) -> QWidget* { return w->CodFornec; },
     [](TMovFiltroJanela* w) -> QWidget* { return static_cast<TFCoMovFo*>(w)->MMovAListar; },
     [](TMovFiltroJanela* w) {
       // "&Limpar" is offered once a query has been shown.
       auto* c = static_cast<TFCoMovFo*>(w);
       c->CodFornec->setText("000001");
       teste::clica(c->BtOk);
       teste::clica(c->NovaConsulta);
     }},
    {"relatório", [] { return new TFRelMovFor; }, [](TMovFiltroJanela* w) -> QWidget* { return w->CodEmpresa1; },
     [](TMovFiltroJanela* w) -> QWidget* { return w->CodEmpresa2; },
     [](TMovFiltroJanela* w) -> QWidget* { return w->CodMoeda; },
     [](TMovFiltroJanela* w) { teste::clica(static_cast<TFRelMovFor*>(w)->BtLimpar); }},
    {"período", [] { return new TFRlMvDia; }, [](TMovFiltroJanela* w) -> QWidget* { return w->CodEmpresa2; },
     [](TMovFiltroJanela* w) -> QWidget* { return w->DataIni; }, [](TMovFiltroJanela*) -> QWidget* { return nullptr; },
     [](TMovFiltroJanela* w) { teste::clica(static_cast<TFRlMvDia*>(w)->BtLimpar); }},
  };
  // The table is emptied first so that exactly one row holds the setting. It is changed before any
  // window is opened, and again further down before a second set is opened.
  executar("DELETE FROM PARACAD");
  executar("INSERT INTO PARACAD (ABRIRCOMBOFILIAIS) VALUES ('S')");
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    TMovFiltroJanela* w = abre<TMovFiltroJanela>(c.cria);
    EXPECT_EQ(w->MostraMoeda->KeyValue().toString(), "01");
    // Typed codes move their lists; a pick writes the code.
    w->CodEmpresa1->setText("02");
    EXPECT_EQ(w->MostraFilial1->KeyValue().toString(), "02");
    EXPECT_TRUE(w->MostraFilial1->currentText().contains("FILIAL DOIS"));
    w->CodMoeda->setText("02");
    EXPECT_TRUE(w->MostraMoeda->currentText().contains("DOLAR"));
    w->MostraFilial2->setKeyValue(QStringLiteral("01"));
    emit w->MostraFilial2->activated(w->MostraFilial2->currentIndex());
    EXPECT_EQ(w->CodEmpresa2->text(), "01");
    w->MostraMoeda->setKeyValue(QStringLiteral("01"));
    emit w->MostraMoeda->activated(w->MostraMoeda->currentIndex());
    EXPECT_EQ(w->CodMoeda->text(), "01");

    // Enter on an empty branch code drops its list; Esc on it empties the code.
    const std::tuple<QLineEdit*, TComboLookup*, QWidget*> listas[] = {
      {w->CodEmpresa1, w->MostraFilial1, c.apos1(w)},
      {w->CodEmpresa2, w->MostraFilial2, c.apos2(w)},
    };
    for (const auto& [codigo, lista, apos] : listas) {
      codigo->clear();
      codigo->setFocus();
      tecla(Qt::Key_Return);
      processa();
      // Which of the two holds the focus while the list is dropped down is left open; either is
      // accepted.
      EXPECT_TRUE(foco() == lista || foco() == lista->view());
      EXPECT_TRUE(lista->view()->isVisible());
      // Gives Esc something to empty, since the field was cleared a few lines above to make Enter
      // open the list.
      codigo->setText("02");
      tecla(Qt::Key_Escape);
      processa();
      // If Esc had closed the window, the pointers used from here on would be invalid, so the test
      // stops instead of going on.
      ASSERT_TRUE(janela);
      EXPECT_FALSE(lista->view()->isVisible());
      EXPECT_TRUE(codigo->text().isEmpty());
      EXPECT_EQ(foco(), apos);
    }
    // The period report gives null here and skips the step. In the others the list is opened
    // directly, without going through Enter on the code.
    if (QWidget* apos = c.aposMoeda(w)) {
      w->MostraMoeda->setFocus();
      w->MostraMoeda->showPopup();
      processa();
      tecla(Qt::Key_Escape);
      processa();
      ASSERT_TRUE(janela);
      EXPECT_TRUE(w->CodMoeda->text().isEmpty());
      EXPECT_EQ(foco(), apos);
    }
    EXPECT_EQ(novasMensagens(), QStringList{});
    // Values different from the cleared state, so that the checks after clearing show a real
    // change: the branch goes to none and the currency from "02" back to "01".
    w->CodEmpresa1->setText("01");
    w->CodMoeda->setText("02");
    c.limpa(w);
    processa();
    EXPECT_TRUE(w->MostraFilial1->KeyValue().isNull());
    EXPECT_EQ(w->CodMoeda->text(), "01");
    EXPECT_EQ(w->MostraMoeda->KeyValue().toString(), "01");
    EXPECT_TRUE(w->MostraFilial1->isEnabled());
    delete w;
    processa();
  }

  // The parameters keep the branch lists shut, also after clearing.
  executar("DELETE FROM PARACAD");
  executar("INSERT INTO PARACAD (ABRIRCOMBOFILIAIS) VALUES ('N')");
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    TMovFiltroJanela* w = abre<TMovFiltroJanela>(c.cria);
    // With 'N' the branch lists are disabled from the start while the currency list is not
    // affected. Clearing enables controls again in the normal case, so the state is checked once
    // more after it.
    EXPECT_FALSE(w->MostraFilial1->isEnabled());
    EXPECT_FALSE(w->MostraFilial2->isEnabled());
    EXPECT_TRUE(w->MostraMoeda->isEnabled());
    c.limpa(w);
    EXPECT_FALSE(w->MostraFilial1->isEnabled());
    EXPECT_FALSE(w->MostraFilial2->isEnabled());
    delete w;
    processa();
  }
}

// The first branch refused for sorting after the second: the supplier query
// empties it alone, the two reports empty both branch fields; the focus stays
// on the first.
TEST_F(MfRelatorio, FaixaDeFiliaisInvertidaEsvaziaOQueCadaJanelaDiz)
{
  const struct {
    const char* nome;
    std::function<TMovFiltroJanela*()> cria;
    bool esvaziaASegunda;
  } casos[] = {
    {"consulta", [] { return new TFCoMovFo; }, false},
    {"relatório", [] { return new TFRelMovFor; }, true},
    {"período", [] { return new TFRlMvDia; }, true},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    TMovFiltroJanela* w = abre<TMovFiltroJanela>(c.cria);
    novasMensagens();
    w->CodEmpresa2->setText("01");
    w->CodEmpresa1->setFocus();
    // Lets the change of focus take effect before the code is typed, so that Enter leaves the
    // field with "02" in it and the range 02 to 01 is checked.
    processa();
    w->CodEmpresa1->setText("02");
    tecla(Qt::Key_Return);
    processa();
    EXPECT_EQ(novasMensagens(), QStringList{"A 2ª empresa ou filial não pode ser inferior a primeira !"});
    EXPECT_EQ(w->CodEmpresa1->text(), "");
    // The one point in which the windows differ: the query keeps the "01" of the second branch,
    // the reports empty it.
    EXPECT_EQ(w->CodEmpresa2->text(), c.esvaziaASegunda ? "" : "01");
    EXPECT_EQ(foco(), w->CodEmpresa1);
    delete w;
    processa();
  }
}

// The period report opened by its menu key and driven by clicks: the filter
// controls enabled and shown while editing; a print cancelled at the
// destination clears the filters (the order stays); "&Limpar" clears them
// and moves the focus two controls on from the first branch.
TEST_F(MfRelatorio, PeriodoEstadosPeloUsuario)
{
  preparaEstados();
  const QString antes = OpcaoImpressao;
  TExecutorModal::setExecutor([](QDialog*) {
    OpcaoImpressao = QStringLiteral("C");
    return int(QDialog::Accepted);
  });
  auto* p = abre<TFRlMvDia>([] { return static_cast<TFRlMvDia*>(TCatalogoJanelas::criar("FRlMvDia", nullptr)); });
  // One letter per control, in the order of the list: "H" visible and enabled, "D" visible but
  // disabled, "O" hidden. A single comparison then covers the whole window.
  const auto estado = [p] {
    QStringList r;
    const QList<QWidget*> ws{p->CodEmpresa1, p->MostraEmpresa1, p->CodEmpresa2, p->MostraFilial2, p->CodFornec,
                             p->MostraFornec, p->TipoDocto,      p->MostraTipoDoc, p->CodTipoFor, p->MostraTipoFor,
                             p->CodMoeda,    p->MostraMoeda,     p->DataIni,     p->DataFim,     p->PorFornecedor,
                             p->PorData,     p->BtImp,           p->BtLimpar,    p->BtSair};
    for (QWidget* c : ws) r << (c->isVisible() ? (c->isEnabled() ? "H" : "D") : "O");
    return r.join(QString());
  };
  //                          E1 L1 E2 L2 Fo No TD LT TF LF Mo LM DI DF PF PD Im Li Sa
  const QString editando = QStringLiteral("HHHHHDHHHHHHHHHHHHH");
  const auto preenche = [p] {
    p->CodEmpresa1->setText("01");
    p->CodEmpresa2->setText("02");
    p->TipoDocto->setText("DP");
    p->CodTipoFor->setText("001");
    p->DataIni->setText("01/03/2024");
    p->DataFim->setText("31/03/2024");
    teste::clica(p->PorData);
  };
  // Steps run in order on one window. Each that fills the filters has to leave them empty again,
  // so the next starts from the same state.
  const struct {
    const char* caso;
    std::function<void()> acao;
    QWidget* foco;
  } passos[] = {
    {"ao abrir", [] {}, nullptr},
    {"impressão cancelada", [&] { preenche(); teste::clica(p->BtImp); }, p->CodEmpresa1},
    {"limpar", [&] { preenche(); teste::clica(p->BtLimpar); }, p->CodEmpresa2},
  };
  for (const auto& c : passos) {
    SCOPED_TRACE(c.caso);
    c.acao();
    processa();
    EXPECT_EQ(novasMensagens(), QStringList{});
    EXPECT_EQ(estado(), editando);
    for (QLineEdit* e : {p->CodEmpresa1, p->CodEmpresa2, p->TipoDocto, p->CodTipoFor, p->CodFornec})
      EXPECT_TRUE(e->text().isEmpty()) << e->objectName().toStdString();
    // The currency is not emptied like the other codes but returns to its default.
    EXPECT_EQ(p->CodMoeda->text(), "01");
    // The step without an expected focus is the opening one. The order by day has not been clicked
    // yet there, so neither check applies.
    if (c.foco) {
      EXPECT_TRUE(p->PorData->isChecked());
      EXPECT_EQ(p->focusWidget(), c.foco);
    }
  }
  TExecutorModal::setExecutor({});
  OpcaoImpressao = antes;
}

// The supplier report opened by its menu key and driven by clicks and keys:
// the movement-type list, the filters locked while the destination is asked,
// everything but the branches' lists reset after a cancelled print, Esc.
TEST_F(MfRelatorio, FornecedorEstadosPeloUsuario)
{
  preparaEstados();
  const QString antes = OpcaoImpressao;
  auto* w = abre<TFRelMovFor>([] { return static_cast<TFRelMovFor*>(TCatalogoJanelas::criar("FRelMovFor", nullptr)); });
  const auto estado = [w] {
    QString r;
    const QList<QWidget*> ws{w->CodEmpresa1, w->MostraFilial1, w->CodEmpresa2, w->MostraFilial2, w->CodFornec,
                             w->MostraFornec, w->CodMoeda,    w->MostraMoeda, w->MMovAListar, w->MostraMovAListar,
                             w->DataIni,     w->DataFim,      w->BtImp,       w->BtLimpar,    w->BtSair};
    for (QWidget* c : ws) r += c->isVisible() ? (c->isEnabled() ? u'H' : u'D') : u'O';
    return r;
  };
  // The state of the window at the moment the destination was asked for, recorded from inside the
  // executor, as it is over by the time the click returns.
  QString durante;
  TExecutorModal::setExecutor([&](QDialog*) {
    durante = estado();
    OpcaoImpressao = QStringLiteral("C");
    return int(QDialog::Accepted);
  });
  //                                 E1 L1 E2 L2 Fo No Mo LM TM LT DI DF Im Li Sa
  const QString editando = QStringLiteral("HHHHHDHHHHHHHHH");
  // The twelve filter controls are locked and the three buttons stay enabled.
  const QString imprimindo = QStringLiteral("DDDDDDDDDDDDHHH");
  // Each step continues from the state left by the one before: Esc needs the list opened by Enter,
  // and the cancelled print has to clear the type 4 picked from the list.
  const struct {
    const char* caso;
    std::function<void()> acao;
    QWidget* foco;
    const char* tipoMov;
  } passos[] = {
    {"ao abrir", [] {}, nullptr, ""},
    {"Enter no tipo de movimento vazio abre a lista", [&] {
       w->MMovAListar->setFocus();
       processa();
       // Opening the list selects its first entry, which writes "0" into the code; that is why the
       // step expects "0" rather than an empty field.
       tecla(Qt::Key_Return);
       EXPECT_TRUE(w->MostraMovAListar->view()->isVisible());
     }, w->MostraMovAListar, "0"},
    // Esc on the open list empties the code and goes back into it.
    {"Esc na lista do tipo de movimento", [&] { tecla(Qt::Key_Escape); }, w->MMovAListar, ""},
    {"tipo escolhido na lista", [&] { teste::escolheNaLista(w->MostraMovAListar, "4 - Liquidação Total"); }, nullptr, "4"},
    {"impressão cancelada", [&] {
       w->CodFornec->setText("000001");
       teste::clica(w->BtImp);
       // Also proves that the dialog was reached: had the print been refused earlier, the recorded
       // state would still be empty.
       EXPECT_EQ(durante, imprimindo);
       EXPECT_TRUE(w->CodFornec->text().isEmpty());
       EXPECT_EQ(w->CodMoeda->text(), "01");
     }, w->CodEmpresa1, ""},
    {"limpar", [&] {
       w->CodFornec->setText("000001");
       w->MMovAListar->setText("5");
       teste::clica(w->BtLimpar);
       EXPECT_TRUE(w->CodFornec->text().isEmpty());
       EXPECT_EQ(w->MostraMovAListar->currentIndex(), -1);
     }, w->CodEmpresa1, ""},
  };
  for (const auto& c : passos) {
    SCOPED_TRACE(c.caso);
    c.acao();
    processa();
    EXPECT_EQ(novasMensagens(), QStringList{});
    EXPECT_EQ(estado(), editando);
    EXPECT_EQ(w->MMovAListar->text(), QString::fromLatin1(c.tipoMov));
    if (c.foco) EXPECT_EQ(w->focusWidget(), c.foco);
  }
  // No list dropped down: Esc closes the window.
  tecla(Qt::Key_Escape);
  // A window deleted with deleteLater() goes away when its deferred delete event is handled. It is
  // sent here explicitly so that the pointer can be checked at once.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(janela);
  // The executor refers to local variables and to the window just destroyed, so it must not
  // outlive this test.
  TExecutorModal::setExecutor({});
  OpcaoImpressao = antes;
}

// The query opened by its menu key and driven by clicks and keys through its
// two states, filtering and showing results, with the detail panel over the
// results and the movement-type list.
TEST_F(MfConsulta, EstadosPeloUsuario)
{
  preparaEstados();
  // Opened as a plain QWidget because that is what the catalogue is asked for; j() then gives the
  // window its own type.
  abre<QWidget>([] { return TCatalogoJanelas::criar("FCoMovFo", nullptr); });
  TFCoMovFo* w = j();
  const auto estado = [w] {
    QString r;
    const QList<QWidget*> ws{w->CodEmpresa1, w->MostraFilial1, w->CodEmpresa2, w->MostraFilial2, w->CodFornec,
                             w->CodMoeda,    w->MostraMoeda,   w->DataIni,     w->DataFim,       w->MMovAListar,
                             w->MostraMovAListar, w->BtOk,     w->NovaConsulta, w->BtSair,       w->MovFornec,
                             w->Historico};
    for (QWidget* c : ws) r += c->isVisible() ? (c->isEnabled() ? u'H' : u'D') : u'O';
    return r;
  };
  // Gives the focus and lets its events run, so that the key that follows reaches the intended
  // field.
  const auto comFoco = [](QWidget* c) {
    c->setFocus();
    processa();
  };
  //                                E1 L1 E2 L2 Fo Mo LM DI DF TM LT Ok Li Sa Gr Hi
  // "&Limpar" is off until the first result and stays on after it.
  const QString aoAbrir = QStringLiteral("HHHHHHHHHHHHDHOO");
  const QString filtrando = QStringLiteral("HHHHHHHHHHHHHHOO");
  const QString mostrando = QStringLiteral("DDDDDDDDDDDDHHHO");
  const QString detalhe = QStringLiteral("DDDDDDDDDDDDHHDH");
  // The steps form one session: open, filter, result, detail and back, first by the button and
  // then by Esc. Their order matters, as each expected state depends on the one before.
  const struct {
    const char* caso;
    std::function<void()> acao;
    QString esperado;
    QWidget* foco;
    const char* tipoMov;
  } passos[] = {
    {"ao abrir", [] {}, aoAbrir, nullptr, ""},
    // An empty movement type left with Enter drops its list down on the first entry.
    {"Enter no tipo de movimento vazio abre a lista", [&] {
       comFoco(w->MMovAListar);
       tecla(Qt::Key_Return);
       EXPECT_TRUE(w->MostraMovAListar->view()->isVisible());
       EXPECT_EQ(w->MostraMovAListar->currentIndex(), 0);
     }, aoAbrir, w->MostraMovAListar, "0"},
    {"Esc na lista do tipo de movimento", [&] { tecla(Qt::Key_Escape); }, aoAbrir, w->BtOk, ""},
    {"tipo escolhido na lista", [&] { teste::escolheNaLista(w->MostraMovAListar, "1 - Entradas"); }, aoAbrir, nullptr, "1"},
    {"resultado", [w] {
       w->CodFornec->setText("000001");
       teste::clica(w->BtOk);
     }, mostrando, w->MovFornec, "1"},
    {"detalhe", [w] { teste::duploClique(w->MovFornec, 0, 1); }, detalhe, nullptr, "1"},
    {"Esc fecha o detalhe", [this] { tecla(Qt::Key_Escape); }, mostrando, nullptr, "1"},
    {"limpar", [w] { teste::clica(w->NovaConsulta); }, filtrando, w->CodEmpresa1, ""},
    {"resultado de novo", [w] {
       w->CodFornec->setText("000001");
       teste::clica(w->BtOk);
     }, mostrando, w->MovFornec, ""},
    {"detalhe de novo", [w] { teste::duploClique(w->MovFornec, 0, 1); }, detalhe, nullptr, ""},
    {"Esc: o detalhe", [this] { tecla(Qt::Key_Escape); }, mostrando, nullptr, ""},
    {"Esc: a consulta", [this] { tecla(Qt::Key_Escape); }, filtrando, w->CodEmpresa1, ""},
  };
  for (const auto& p : passos) {
    SCOPED_TRACE(p.caso);
    p.acao();
    processa();
    EXPECT_EQ(novasMensagens(), QStringList{});
    EXPECT_EQ(estado(), p.esperado);
    // The chosen type stays while the result and its detail are shown and is emptied when the
    // query is cleared, so the second round runs without a type.
    EXPECT_EQ(w->MMovAListar->text(), QString::fromLatin1(p.tipoMov));
    if (p.foco) EXPECT_EQ(w->focusWidget(), p.foco);
  }
  // Third Esc: the window closes.
  tecla(Qt::Key_Escape);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(janela);
}
