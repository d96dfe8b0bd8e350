// Open payables at a date and the position chart: the printed lines of the
// position report read back from the page (golden lines, every SUBTOTAL and
// TOTAL GERAL equal to the sum of the lines above them, the filters, no value
// pasted into the statement), its window's refusals, and the chart's slices
// over a small fixture (situations, cash account, a second currency at the
// due date, each quotation read once).
#include "UApoioCadastros.h"
#include "UCliqueUsuario.h"
#include "UGestosUsuario.h"
#include "core/controles/UCatalogoJanelas.h"
#include "payables/URegistroJanelasPayables.h"
#include "UInvariantesFinanceiros.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UExecutorModal.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "payables/queries/UFGrPagar.h"
#include "payables/queries/UFRelApSin.h"
#include "core/controles/UComboLookup.h"
#include "payables/queries/UFRelPosPagData.h"
#include "payables/queries/UPosicaoGrafico.h"
#include "payables/queries/UPosicaoPorData.h"
#include "payables/queries/URelApSin.h"
#include "reporting/textprint/UPrintFast.h"
#include <QApplication>
#include <QCheckBox>
#include <QListWidget>
#include <QChartView>
#include <QColor>
#include <QDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPieSeries>
#include <QPieSlice>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QLabel>
#include <QTest>
#include <memory>

namespace {

// One DOCUPAG row as the fixtures write it. The tests fill it by position, so a field moved or
// inserted here shifts the meaning of each braced list below. Dates are ISO text, and an empty
// conta is written as NULL just as an empty situacao is. There is no field for interest: a
// document that needs it gets an UPDATE of JUROSMULTA after its insert.
struct RaDoc {
  const char* emp;
  const char* tipo;
  const char* doc;
  const char* forn;
  const char* moeda;
  const char* emissao;
  const char* venc;
  double valor, desc, pago;
  const char* situacao;  // "" writes NULL
  const char* conta;
};

// An amount as the position report prints it: two decimals, a decimal comma, right-aligned in ten
// columns, so 60 gives five blanks and "60,00". It writes no thousands separator, so an expected
// amount of 1000 or more would need one added if the report prints it.
QString raV(double v) { return QString::number(v, 'f', 2).replace(u'.', u',').rightJustified(10, u' '); }

// A golden document line, with branch 01 fixed in it. The pieces before the amount add up to 53
// columns: 2+4 branch, 2+3 type, 15+2 code, 10+2 issue, 10+3 due. The ten columns of raV follow. A
// code longer than 15 characters would push the rest to the right, since leftJustified does not
// cut.
QString raLinhaDoc(const char* tipo, const char* doc, const char* emi, const char* venc, double v)
{
  return QStringLiteral("01    %1   %2  %3  %4   %5")
    .arg(QLatin1String(tipo), QString::fromLatin1(doc).leftJustified(15), QLatin1String(emi), QLatin1String(venc), raV(v));
}

// The label ends at column 53, where raLinhaDoc starts its amount, so totals stand under the
// amounts they add. The blanks that end the labels passed in are part of the alignment.
QString raTotal(const char* rotulo, double v) { return QString::fromLatin1(rotulo).rightJustified(53) + raV(v); }

} // namespace

// Shared ground of the position report, chart and summary report tests: the registers, two
// branches, two currencies and the session globals, plus two helpers that write documents and
// movements. It writes no document itself; each derived fixture adds its own after calling this
// SetUp.
class RaBase : public TesteCadastro {
protected:
  // The base SetUp comes first because the statements below run on the database it prepares.
  // Derived fixtures depend on the same order: their documents refer to suppliers, types and
  // currencies inserted here.
  void SetUp() override
  {
    TesteCadastro::SetUp();
    // Report data: rows written straight into the tables, no posting behind them.
    teste::dadosDeRelatorio();
    // The session state that a login would leave in global variables. DataMovAtual matters most:
    // the chart and the summary split documents into late and on time around 15/03/2024, so
    // changing it changes the expected amounts of both.
    NomeFilialAtual = QStringLiteral("FILIAL UM");
    TituloSistema = QStringLiteral("CONTAS A PAGAR");
    EmpresaAtual = QStringLiteral("01");
    DataMovAtual = QStringLiteral("15/03/2024");
    // UPDATE OR INSERT is used for rows that may already be in the database, plain INSERT for
    // those expected to be absent. The two quotations of currency 02 are chosen around 20/03: a
    // document due on 10/03 takes 5 and one due on 25/03 takes 6. The two cash accounts differ in
    // DC, so that the windows can accept the debit one and refuse the credit one.
    for (const char* sql : {
           "UPDATE OR INSERT INTO FILIAIS (CODEMPRESA, NOMEEMPRESA) VALUES ('01', 'FILIAL UM') MATCHING (CODEMPRESA)",
           "UPDATE OR INSERT INTO FILIAIS (CODEMPRESA, NOMEEMPRESA) VALUES ('02', 'FILIAL DOIS') MATCHING (CODEMPRESA)",
           "INSERT INTO TIPOFOR (CODTIPO, DESCTIPO) VALUES ('001', 'INDUSTRIA')",
           "INSERT INTO TIPOFOR (CODTIPO, DESCTIPO) VALUES ('002', 'SERVICOS')",
           "INSERT INTO FORNECE (CODFORNEC, NOME, CODTIPO) VALUES ('000001', 'ALFA INDUSTRIA LTDA', '001')",
           "INSERT INTO FORNECE (CODFORNEC, NOME, CODTIPO) VALUES ('000002', 'BETA SERVICOS', '002')",
           "INSERT INTO FORNECE (CODFORNEC, NOME, CODTIPO) VALUES ('000003', 'GAMA COMERCIO', '001')",
           "INSERT INTO TIPODOC (TIPODOCTO, DESCTIPO) VALUES ('DP', 'DUPLICATA')",
           "UPDATE OR INSERT INTO TIPODOC (TIPODOCTO, DESCTIPO) VALUES ('NF', 'NOTA FISCAL') MATCHING (TIPODOCTO)",
           "UPDATE OR INSERT INTO IDENMOE (CODMOEDA, SIMBOLO, DESCRICAO, MULTDIV) VALUES ('01', 'R$', 'REAL', 'M') "
           "MATCHING (CODMOEDA)",
           "UPDATE OR INSERT INTO IDENMOE (CODMOEDA, SIMBOLO, DESCRICAO, MULTDIV) VALUES ('02', 'US$', 'DOLAR', 'M') "
           "MATCHING (CODMOEDA)",
           "INSERT INTO VLMOEDA (CODMOEDA, DATACOTACAO, VALORCOTACAO) VALUES ('02', '2024-01-01', 5)",
           "INSERT INTO VLMOEDA (CODMOEDA, DATACOTACAO, VALORCOTACAO) VALUES ('02', '2024-03-20', 6)",
           "INSERT INTO PCONTAS (CONTACX, DESCRICAO, DC) VALUES ('1010001', 'CAIXA GERAL', 'D')",
           "INSERT INTO PCONTAS (CONTACX, DESCRICAO, DC) VALUES ('2010001', 'RECEITAS', 'C')",
         })
      executar(QString::fromUtf8(sql));
    // The printer port is set to a file beside the test database, so printing needs no device. The
    // tests read the page from the engine's kept content and not from this file.
    const QString arquivo = QFileInfo(caminhoBanco()).absolutePath() + QStringLiteral("/posicao.prn");
    executar(QStringLiteral("INSERT INTO RELATORP (SISTEMA, OPCAOMENU, CONFIGLOCAL, TAMANHOFORM, LINHASCABECALHO, "
                            "LINHASRODAPE, PORTA) VALUES ('PAG', 'FRelPosP', '*DEFAULT*', 66, 0, 0, '%1')")
               .arg(arquivo));
  }

  // Inserts one document. The placeholders are filled in number order by successive calls: %1 to
  // %5 together, the three amounts one by one, then %9 to %12. %9 occurs twice, so the entry date
  // equals the issue date. Situation and account carry their own quotes, because NULL has to go in
  // without them.
  void documento(const RaDoc& d)
  {
    executar(QStringLiteral("INSERT INTO DOCUPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, CODMOEDA, VALORDOCTO, "
                            "VALORDESC, VALORPAGO, DT_EMISSAO, DT_ENTRADA, DT_VENCIMENTO, SITUACAO, CONTACXA) VALUES "
                            "('%1', '%2', '%3', '%4', '%5', %6, %7, %8, '%9', '%9', '%10', %11, %12)")
               .arg(d.emp, d.tipo, d.doc, d.forn, d.moeda)
               .arg(d.valor)
               .arg(d.desc)
               .arg(d.pago)
               .arg(d.emissao, d.venc,
                    *d.situacao ? QStringLiteral("'%1'").arg(d.situacao) : QStringLiteral("NULL"),
                    *d.conta ? QStringLiteral("'%1'").arg(d.conta) : QStringLiteral("NULL")));
  }
  // Inserts one movement, for branch 01 only, with interest and discount zero and the due date
  // equal to the movement date. The caller supplies numOrd and keeps it different within a
  // fixture. A reversal takes two rows in these fixtures: the original with ESTORNADO 'S' and a
  // type 8 row with 'N'.
  void movimento(const char* tipo, const char* doc, const char* forn, const char* numOrd, const char* tipoMov,
                 const char* data, double valor, const char* estornado)
  {
    executar(QStringLiteral("INSERT INTO MOVIPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, NUMORD, TIPOMOV, "
                            "DT_MOVIMENTO, DT_VENCIMENTO, VALORMOV, JUROSMULTA, VALORDESC, ESTORNADO) VALUES "
                            "('01', '%1', '%2', '%3', '%4', '%5', '%6', '%6', %7, 0, 0, '%8')")
               .arg(tipo, doc, forn, numOrd, tipoMov, data)
               .arg(valor)
               .arg(estornado));
  }
};

// ---------------------------------------------------------------- position report

class RaPosicao : public RaBase {
protected:
  // Documents chosen around the period 01/03 to 31/03/2024, each testing one rule of the balance
  // at the end date: value plus interest, less discount, less the partial payments made by then
  // and not reversed. Changing an amount or a date here changes the golden lines and the filter
  // cases below.
  void SetUp() override
  {
    RaBase::SetUp();
    // A1: 100 less 10 discount less 30 paid by the end; a reversed partial
    // payment and one after the end are not deducted.
    documento({"01", "DP", "A1", "000001", "01", "2024-03-01", "2024-03-10", 100, 10, 45, "3", ""});
    // Of these four movements only the first lowers the balance: 100 - 10 - 30 = 60. The
    // document's own VALORPAGO of 45 already holds the later 15, so a balance taken from that
    // column would give 45 and fail the golden line.
    movimento("DP", "A1", "000001", "000000000001", "5", "2024-03-15", 30, "N");
    movimento("DP", "A1", "000001", "000000000002", "5", "2024-03-20", 20, "S");
    movimento("DP", "A1", "000001", "000000000009", "8", "2024-03-21", 20, "N");
    movimento("DP", "A1", "000001", "000000000003", "5", "2024-04-10", 15, "N");
    // B12345678901: fully paid after the end: listed less its partial payment.
    documento({"01", "NF", "B12345678901", "000001", "01", "2024-03-05", "2024-04-05", 200, 0, 200, "2", ""});
    // At 31/03 only the 50 has been paid, which leaves 150, although the document is already
    // marked as liquidated with VALORPAGO 200. Once the period's end reaches 02/04 the liquidation
    // counts and the document drops out.
    movimento("NF", "B12345678901", "000001", "000000000004", "5", "2024-03-25", 50, "N");
    movimento("NF", "B12345678901", "000001", "000000000005", "4", "2024-04-02", 150, "N");
    // C1: fully paid within the period: left out.
    documento({"01", "DP", "C1", "000001", "01", "2024-03-06", "2024-03-06", 70, 0, 70, "2", ""});
    // Paid on 28/03, so it is absent with the end at 31/03 and comes back when the end is moved to
    // 10/03, as one of the filter cases does.
    movimento("DP", "C1", "000001", "000000000006", "4", "2024-03-28", 70, "N");
    // E1: its full liquidation was reversed: still open.
    documento({"01", "DP", "E1", "000002", "01", "2024-03-08", "2024-04-20", 25, 0, 0, "1", ""});
    // The liquidation carries ESTORNADO 'S', so it does not close the document, and the type 8 row
    // that follows is not taken as a payment either: the full 25 stays open.
    movimento("DP", "E1", "000002", "000000000007", "4", "2024-03-09", 25, "S");
    movimento("DP", "E1", "000002", "000000000010", "8", "2024-03-10", 25, "N");
    // D1: a discount above its value (with interest): the supplier nets below zero.
    documento({"01", "DP", "D1", "000003", "01", "2024-03-07", "2024-03-09", 40, 50, 0, "1", ""});
    // 40 + 10 - 50 = -10. The line is still printed and lowers the grand total, which shows that
    // negative balances are neither dropped nor turned into zero.
    executar("UPDATE DOCUPAG SET JUROSMULTA = 10 WHERE CODDOCTO = 'D1'");
    // Outside: another branch, issued before the period, cancelled.
    documento({"02", "DP", "F1", "000001", "01", "2024-03-01", "2024-03-10", 999, 0, 0, "1", ""});
    // The 999 makes a leak plain: one of these documents let through would upset both the list of
    // lines and the totals.
    documento({"01", "DP", "G1", "000001", "01", "2024-02-01", "2024-02-20", 999, 0, 0, "1", ""});
    documento({"01", "DP", "H1", "000001", "01", "2024-03-02", "2024-03-10", 999, 0, 0, "4", ""});
  }
  // The base filter: branch 01 and the whole of March. PorVencimento is left at its default, under
  // which the dates select by issue, so E1 is listed although it is due in April. It returns a
  // fresh value, so a test can change its copy without touching the next one.
  static TFiltroPosPagData filtro()
  {
    TFiltroPosPagData f;
    f.CodEmpresa = "01";
    f.DataIni = QDate(2024, 3, 1);
    f.DataFim = QDate(2024, 3, 31);
    return f;
  }
  // Runs the report as far as the engine and returns the page body. The heading is cut up to the
  // first supplier line, and trailing blanks and trailing empty lines are removed; empty lines
  // inside the body stay, since the golden list includes them. The engine remains in m_motor so
  // that the test can look at its titles and width afterwards.
  QStringList imprime(const TFiltroPosPagData& f)
  {
    m_motor = std::make_unique<TPrintFast>();
    m_motor->ForcarGuardarConteudo = true;
    TConsulta q(conexao());
    TPosicaoPorData::PAbre(q, f);
    // With no rows nothing is sent to the engine and the result is an empty list, so callers that
    // need lines must first assert that the list is not empty.
    if (q.IsEmpty()) return {};
    TPosicaoPorData::PImprime(m_motor.get(), q, f);
    QStringList l = m_motor->ConteudoGuardado();
    // If no supplier line is found, i stops at the size of the list and mid returns an empty list,
    // so a page without a body does not pass for a report.
    int i = 0;
    while (i < l.size() && !l[i].startsWith(QLatin1String("FORNECEDOR"))) ++i;
    l = l.mid(i);
    for (QString& s : l)
      while (s.endsWith(u' ')) s.chop(1);
    while (!l.isEmpty() && l.last().isEmpty()) l.removeLast();
    return l;
  }
  // The document codes printed, in order.
  QStringList documentos(const TFiltroPosPagData& f)
  {
    // Uses the same statement as the printed report but no engine, so the order returned is the
    // query's own. The codes are trimmed so that blanks padding a column do not upset the
    // comparison.
    TConsulta q(conexao());
    TPosicaoPorData::PAbre(q, f);
    QStringList r;
    for (q.First(); !q.Eof(); q.Next()) r << q.FieldByName("CODDOCTO").AsString().trimmed();
    return r;
  }
  // Replaced on each imprime call, so its content and header belong to the latest run only.
  std::unique_ptr<TPrintFast> m_motor;
};

// The whole body against golden lines. The last supplier gets no SUBTOTAL: TOTAL GERAL follows its
// lines directly. The figures are 60 + 150 = 210 for the first supplier, 25 for the second and -10
// for the third, 225 in all.
TEST_F(RaPosicao, LinhasSubtotaisETotalGeral)
{
  const QString tracos(80, u'-');
  const QStringList esperado{
    "FORNECEDOR : 000001 - ALFA INDUSTRIA LTDA",
    "",
    raLinhaDoc("DP", "A1", "01/03/2024", "10/03/2024", 60),
    raLinhaDoc("NF", "B12345678901", "05/03/2024", "05/04/2024", 150),
    raTotal("SUBTOTAL..:  ", 210),
    tracos,
    "FORNECEDOR : 000002 - BETA SERVICOS",
    "",
    raLinhaDoc("DP", "E1", "08/03/2024", "20/04/2024", 25),
    raTotal("SUBTOTAL..:  ", 25),
    tracos,
    "FORNECEDOR : 000003 - GAMA COMERCIO",
    "",
    raLinhaDoc("DP", "D1", "07/03/2024", "09/03/2024", -10),
    raTotal("TOTAL GERAL..:  ", 225),
    tracos,
  };
  EXPECT_EQ(imprime(filtro()), esperado);
  // The header is read after imprime has run, since the engine does not exist before it. The page
  // width of 80 matches the length of the dashed rule in the golden lines.
  EXPECT_EQ(m_motor->HeaderData.Title1, QStringLiteral("RELATÓRIO DE POSIÇÃO CONTAS A PAGAR POR DATA"));
  EXPECT_EQ(m_motor->HeaderData.Title2, QStringLiteral("Período: 01/03/2024 a 31/03/2024"));
  EXPECT_EQ(m_motor->PageWidth, 80);
}

// Every SUBTOTAL is the sum of its supplier's lines and TOTAL GERAL the sum
// of every line, for each filter.
TEST_F(RaPosicao, TotaisSomamAsLinhasImpressas)
{
  // Recognises a document line by its start as raLinhaDoc lays it out: two digits, four blanks, a
  // two-character type, three blanks. Supplier headings, rules and totals do not match it.
  const QRegularExpression doc(QStringLiteral("^\\d\\d    \\w\\w   "));
  for (bool venc : {false, true}) {
    TFiltroPosPagData f = filtro();
    f.PorVencimento = venc;
    // The longer period brings more of the fixture into play: A1's payment of 10/04 and the
    // liquidation of the second document on 02/04 both fall inside it. The sums are taken from the
    // page, so no expected amount has to be kept here.
    f.DataFim = QDate(2024, 4, 30);
    const QStringList l = imprime(f);
    ASSERT_FALSE(l.isEmpty());
    double grupo = 0, todos = 0;
    int subtotais = 0, totais = 0;
    for (const QString& s : l) {
      const double v = s.right(10).trimmed().remove(u'.').replace(u',', u'.').toDouble();
      if (doc.match(s).hasMatch()) {
        grupo += v;
        todos += v;
      } else if (s.trimmed().startsWith(QLatin1String("SUBTOTAL"))) {
        EXPECT_NEAR(v, grupo, 0.001) << s.toStdString();
        ++subtotais;
      } else if (s.trimmed().startsWith(QLatin1String("TOTAL GERAL"))) {
        EXPECT_NEAR(v, todos, 0.001);
        ++totais;
      } else if (s.startsWith(QLatin1String("FORNECEDOR"))) {
        grupo = 0;
      }
    }
    // These counts keep the loop from passing without having compared anything. The exact number
    // of subtotals varies with the filter, and the last supplier has none; the grand total must
    // appear exactly once.
    EXPECT_GE(subtotais, 1);
    EXPECT_EQ(totais, 1);
  }
}

// Checks which documents a filter selects and in what order, without printing. It also checks that
// no filter value shows up in the text of the statement, which means that they are bound as
// parameters.
TEST_F(RaPosicao, FiltrosEscolhemOsDocumentos)
{
  // muda changes a fresh copy of the base filter, so the cases do not depend on one another.
  // esperado is compared with its order.
  struct Caso {
    const char* nome;
    std::function<void(TFiltroPosPagData&)> muda;
    QStringList esperado;
  };
  // The dates explain the less plain rows. By due date up to 30/04 the NF document is missing
  // because it was liquidated on 02/04. By due date within March only A1 (10/03) and D1 (09/03)
  // remain. With the end at 10/03, C1 is back because it was paid only on 28/03.
  const std::vector<Caso> casos{
    {"todos", [](TFiltroPosPagData&) {}, {"A1", "B12345678901", "E1", "D1"}},
    {"um fornecedor", [](TFiltroPosPagData& f) { f.Fornecedores = {"000003"}; }, {"D1"}},
    {"dois fornecedores", [](TFiltroPosPagData& f) { f.Fornecedores = {"000002", "000003"}; }, {"E1", "D1"}},
    {"tipo de fornecedor", [](TFiltroPosPagData& f) { f.TiposFor = {"002"}; }, {"E1"}},
    {"tipo de documento", [](TFiltroPosPagData& f) { f.TiposDocto = {"NF"}; }, {"B12345678901"}},
    {"vencimento", [](TFiltroPosPagData& f) { f.PorVencimento = true; f.DataFim = QDate(2024, 4, 30); },
     {"A1", "E1", "D1"}},
    {"vencimento em marco", [](TFiltroPosPagData& f) { f.PorVencimento = true; }, {"A1", "D1"}},
    {"fim antes do pagamento parcial", [](TFiltroPosPagData& f) { f.DataFim = QDate(2024, 3, 10); },
     {"A1", "B12345678901", "C1", "E1", "D1"}},
    {"valores hostis ligados", [](TFiltroPosPagData& f) {
       // Text containing quotes has to be compared as plain data: it matches no row and raises no
       // error in the statement.
       f.Fornecedores = {"0' OR"};
       f.TiposDocto = {"';"};
     }, {}},
  };
  for (const auto& c : casos) {
    TFiltroPosPagData f = filtro();
    c.muda(f);
    EXPECT_EQ(documentos(f), c.esperado) << c.nome;
    for (const QString& v : f.Fornecedores + f.TiposDocto + f.TiposFor)
      EXPECT_FALSE(TPosicaoPorData::FSql(f).contains(v)) << c.nome;
  }
}

// ---------------------------------------------------------------- windows

class RaJanelas : public RaPosicao {
protected:
  // Replaces the running of modal dialogs, which would wait for a user. The dialog is shown, the
  // button named in m_botao is clicked if the dialog has one, and a dialog still open after that
  // is closed as rejected. The report window thus gets its answer at once and the test cannot hang
  // on a dialog.
  void SetUp() override
  {
    RaPosicao::SetUp();
    TExecutorModal::setExecutor([this](QDialog* d) {
      d->show();
      processa();
      if (auto* b = d->findChild<QPushButton*>(m_botao)) b->click();
      if (d->isVisible()) d->done(QDialog::Rejected);
      return d->result();
    });
  }
  // The window goes first, while the fixture it uses still exists; janela may already be null if
  // the test closed it. The executor must then be restored because its lambda holds this fixture's
  // pointer, which is no longer valid once the test ends.
  void TearDown() override
  {
    if (janela) {
      janela->close();
      delete janela;
    }
    TExecutorModal::PRestaura();
    RaPosicao::TearDown();
  }
  // Object name of the button clicked in modal dialogs. It is read when a dialog opens, so a test
  // may change it along the way.
  QString m_botao = QStringLiteral("BtImprimir");
};

// One window taken through its refusals and then a printed run. The steps depend on each other:
// the checks follow the order branch, dates, data, and each step corrects just what the one before
// was refused for.
TEST_F(RaJanelas, PosicaoRecusasSemDadosEImpressao)
{
  auto* j = abre<TFRelPosPagData>([] { return new TFRelPosPagData(); });
  // Without this flag the engine's kept content could not be relied on below, where an empty
  // content shows that nothing was printed.
  j->motor()->ForcarGuardarConteudo = true;
  // Reading the messages also discards them, so each later comparison covers only what was shown
  // since the previous read.
  novasMensagens();
  teste::clica(j->BtImp);
  EXPECT_EQ(novasMensagens(), QStringList{"A filial não pode ficar em branco."});
  j->CodEmpresa->setText("9");
  teste::clica(j->BtImp);
  EXPECT_EQ(novasMensagens(), QStringList{"Empresa não cadastrada."});
  // The refused branch code is emptied as well, so the next step has to type it again.
  EXPECT_TRUE(j->CodEmpresa->text().isEmpty());
  // A code without its leading zero is accepted: "1" gets past the branch check and the run stops
  // only at the dates.
  j->CodEmpresa->setText("1");
  j->DataIni->setText("31/03/2024");
  j->DataFim->setText("01/03/2024");
  teste::clica(j->BtImp);
  EXPECT_EQ(novasMensagens(), QStringList{"Data final não pode ser menor que data inicial."});
  j->DataIni->setText("01/01/2030");
  j->DataFim->setText("31/01/2030");
  teste::clica(j->BtImp);
  EXPECT_EQ(novasMensagens(), QStringList{"Não há dados para a emissão do relatório."});
  // A period without data clears the window's fields but leaves the print button in use, and
  // nothing reaches the engine.
  EXPECT_TRUE(j->CodEmpresa->text().isEmpty());
  EXPECT_TRUE(j->BtImp->isEnabled());
  EXPECT_TRUE(j->motor()->ConteudoGuardado().isEmpty());
  // Suppliers: unknown, added, repeated.
  // The list keeps one empty row after its suppliers.
  saiCom(j->CodFornec, "77");
  EXPECT_EQ(j->GridFornec->rowCount(), 1);
  // Enter looks the supplier up and leads to the add button, which adds it.
  saiCom(j->CodFornec, "3");
  teste::clica(j->BtConfirma);
  EXPECT_EQ(j->GridFornec->rowCount(), 2);
  // A supplier already in the list: the row count stays at 2, one supplier and the empty row.
  j->CodFornec->setText("000003");
  teste::clica(j->BtConfirma);
  EXPECT_EQ(j->GridFornec->rowCount(), 2);
  // Two messages at once, because the messages were not read between the unknown supplier and the
  // repeated one.
  EXPECT_EQ(novasMensagens(), (QStringList{"Fornecedor não cadastrado.", "O Fornecedor \"GAMA COMERCIO\" já foi informado."}));
  // Branch and dates are typed again because the run without data cleared them. The supplier list
  // still holds 000003, so the report must be limited to it.
  j->CodEmpresa->setText("01");
  j->DataIni->setText("01/03/2024");
  j->DataFim->setText("31/03/2024");
  teste::clica(j->BtImp);
  const QStringList l = j->motor()->ConteudoGuardado();
  EXPECT_TRUE(l.join('\n').contains(QLatin1String("FORNECEDOR : 000003 - GAMA COMERCIO")));
  EXPECT_FALSE(l.join('\n').contains(QLatin1String("ALFA")));
  // After printing, the supplier list is back to its single empty row.
  EXPECT_EQ(j->GridFornec->rowCount(), 1);
  EXPECT_TRUE(j->BtSair->isEnabled());
}

// ---------------------------------------------------------------- chart

class RaGrafico : public RaBase {
protected:
  // Documents for the chart, reused by the summary report. Among the documents of branches 01 and
  // 02, situations 1, 3, 5 and NULL count as open in the chart, while 2 and 4 stay out. The 999
  // amounts belong to documents that must not be counted, so one let in changes the totals
  // visibly.
  void SetUp() override
  {
    RaBase::SetUp();
    // Movement date 15/03/2024: due before it is overdue, due on it in time.
    documento({"01", "DP", "X1", "000001", "01", "2024-03-01", "2024-03-10", 100, 10, 20, "5", "1010001"});  // late 70
    // The payment agrees with the document's VALORPAGO of 20: 100 - 10 - 20 = 70.
    movimento("DP", "X1", "000001", "000000000001", "5", "2024-03-05", 20, "N");
    documento({"01", "DP", "X2", "000001", "01", "2024-03-01", "2024-03-15", 50, 0, 0, "3", ""});           // on time 50
    documento({"02", "DP", "X3", "000002", "01", "2024-03-01", "2024-03-14", 30, 40, 0, "1", "1010001"});   // late -10
    // 30 + 10 - 40 = -10. The chart counts it as one late document and takes 10 off the late
    // amount.
    executar("UPDATE DOCUPAG SET JUROSMULTA = 10 WHERE CODDOCTO = 'X3'");
    // Its situation goes in as NULL. The chart takes it as open, whereas the summary report gives
    // it no line.
    documento({"02", "DP", "X4", "000002", "01", "2024-03-01", "2024-04-01", 25, 0, 0, "", ""});            // on time 25
    documento({"01", "DP", "X5", "000002", "01", "2024-03-01", "2024-03-01", 999, 0, 0, "2", ""});          // liquidated
    documento({"01", "DP", "X6", "000002", "01", "2024-03-01", "2024-03-01", 999, 0, 0, "4", ""});          // other
    // Second currency: 10 at 5 (due 10/03) and 2 + 3 at 6 (both due 25/03).
    documento({"01", "NF", "Y1", "000003", "02", "2024-03-01", "2024-03-10", 10, 0, 0, "1", ""});
    // 2 and 3 at the quotation of 6 give 12 and 18. The two share a due date but not a branch, and
    // only the first has a cash account, so the branch and account filters can tell them apart.
    documento({"01", "NF", "Y2", "000003", "02", "2024-03-01", "2024-03-25", 2, 0, 0, "1", "1010001"});
    documento({"02", "NF", "Y3", "000003", "02", "2024-03-01", "2024-03-25", 3, 0, 0, "1", ""});
    documento({"03", "DP", "Z1", "000003", "01", "2024-03-01", "2024-03-01", 999, 0, 0, "1", ""});  // no such branch
  }
};

// Calls the calculation directly, with no window, and compares counts and amounts for several
// filters.
TEST_F(RaGrafico, FatiasPorFiliaisEContaCaixa)
{
  // e1 and e2 are the branch range, conta the cash account; an empty text means no filter. The
  // pairs q and v are the count and the local amount of the late and of the on-time documents.
  struct Caso {
    const char *e1, *e2, *conta;
    int qAtr, qDia;
    double vAtr, vDia;
  };
  // The amounts are written as sums to show their documents. Without filters the late ones are X1
  // 70, X3 -10 and Y1 10 x 5 = 50; on time are X2 50, X4 25, Y2 12 and Y3 18. A first branch
  // without a second selects that branch alone, as the third row shows. The account keeps X1 and
  // X3 late (60) and Y2 on time (12).
  const Caso casos[] = {
    {"", "", "", 3, 4, 70 - 10 + 50, 50 + 25 + 12 + 18},
    {"01", "01", "", 2, 2, 70 + 50, 50 + 12},
    {"02", "", "", 1, 2, -10, 25 + 18},
    {"", "", "1010001", 2, 1, 60, 12},
  };
  for (const auto& c : casos) {
    const TPosicaoGrafico p = TCalculoPosicaoGrafico::FCalcula(conexao(), c.e1, c.e2, c.conta);
    EXPECT_EQ(p.QtdAtrasados, c.qAtr) << c.e1 << c.e2 << c.conta;
    EXPECT_EQ(p.QtdEmDia, c.qDia) << c.e1 << c.e2 << c.conta;
    EXPECT_NEAR(p.ValorAtrasados, c.vAtr, 1e-6) << c.e1 << c.e2 << c.conta;
    EXPECT_NEAR(p.ValorEmDia, c.vDia, 1e-6) << c.e1 << c.e2 << c.conta;
  }
  // Three documents are in the second currency but have only two due dates between them, so two
  // quotations are read: Y2 and Y3 share the one for 25/03.
  TCalculoPosicaoGrafico::FCalcula(conexao(), "", "", "");
  EXPECT_EQ(TCalculoPosicaoGrafico::cotacoesLidas(), 2);
}

// A document without a currency (null or blank) is in the local currency:
// its amount is taken as it is and no quotation is read for it.
TEST_F(RaGrafico, SemMoedaEhAMoedaLocal)
{
  // NULL and an empty text are tried separately because the database tells them apart. The
  // expected figures are those of the unfiltered case above, and the number of quotations read
  // must not grow.
  executar("UPDATE DOCUPAG SET CODMOEDA = NULL WHERE CODDOCTO = 'X2'");
  executar("UPDATE DOCUPAG SET CODMOEDA = '' WHERE CODDOCTO = 'X4'");
  const TPosicaoGrafico p = TCalculoPosicaoGrafico::FCalcula(conexao(), "", "", "");
  EXPECT_EQ(p.QtdAtrasados, 3);
  EXPECT_EQ(p.QtdEmDia, 4);
  EXPECT_NEAR(p.ValorAtrasados, 70 - 10 + 50, 1e-6);
  EXPECT_NEAR(p.ValorEmDia, 50 + 25 + 12 + 18, 1e-6);
  EXPECT_EQ(TCalculoPosicaoGrafico::cotacoesLidas(), 2);
}

// The same figures seen through the chart window, first by amount and then by quantity, followed
// by the checks on leaving the fields. The late slice comes first, and the labels and colours rely
// on that order.
TEST_F(RaGrafico, JanelaDesenhaAsDuasFatias)
{
  auto* j = abre<TFGrPagar>([] { return new TFGrPagar(); });
  teste::clica(j->BtOK);
  ASSERT_EQ(j->serie()->slices().size(), 2);
  EXPECT_TRUE(j->serie()->slices()[0]->label().startsWith(QLatin1String("Reais Atrasados ")));
  EXPECT_TRUE(j->serie()->slices()[1]->label().startsWith(QLatin1String("Reais Em Dia ")));
  // 70 - 10 + 50, the late amount over both branches.
  EXPECT_NEAR(j->serie()->slices()[0]->value(), 110, 1e-6);
  EXPECT_EQ(j->serie()->slices()[0]->color(), QColor(0, 0, 128));
  EXPECT_EQ(j->serie()->slices()[1]->color(), QColor(0, 128, 128));
  // While the chart is shown the OK button is disabled; BtLimpa has to bring back the editing
  // state before another chart can be drawn.
  EXPECT_FALSE(j->BtOK->isEnabled());
  EXPECT_TRUE(j->Chart1->isVisible());
  teste::clica(j->BtLimpa);
  EXPECT_TRUE(j->BtOK->isEnabled());
  EXPECT_FALSE(j->Chart1->isVisible());
  j->OpQuantidade->setChecked(true);
  teste::clica(j->BtOK);
  // Three late documents out of seven are 42.857 per cent and four on time 57.143, rounded to one
  // decimal and written with a comma.
  EXPECT_EQ(j->serie()->slices()[0]->label(), QStringLiteral("Atrasados 42,9%"));
  EXPECT_EQ(j->serie()->slices()[1]->label(), QStringLiteral("Em Dia 57,1%"));
  teste::clica(j->BtLimpa);
  novasMensagens();
  // Each code left with Enter: a refused one keeps the focus in its field.
  struct Saida {
    // recusado says whether the field must keep the focus after Enter.
    QLineEdit* campo;
    const char* texto;
    bool recusado;
  };
  // The order counts: "02" accepted in the first branch is what makes "01" in the second one a
  // refusal. Four of the five exits are refused, hence the four messages compared after the loop.
  for (const Saida& c : {Saida{j->CodEmpresa1, "07", true}, Saida{j->CodEmpresa1, "02", false},
                         Saida{j->CodEmpresa2, "01", true}, Saida{j->ContaCxa, "2010001", true},
                         Saida{j->ContaCxa, "9999999", true}}) {
    saiCom(c.campo, QString::fromLatin1(c.texto));
    EXPECT_EQ(foco() == c.campo, c.recusado) << c.texto;
  }
  EXPECT_EQ(novasMensagens(), (QStringList{"Empresa não Cadastrada !", "A 2ª empresa ou filial não pode ser inferior a primeira !",
                                           "Conta Caixa Não Pode Ser de Crédito!", "Conta Caixa Não Cadastrada ou Inválida!"}));
}

// Opened by its menu key and driven by the user: editing, the chart shown,
// "&Novo Gráfico" and Esc back to editing; the lookups beside the codes and
// the fields' checks on leaving them with Enter.
TEST_F(RaGrafico, EstadosDaJanelaPeloUsuario)
{
  // The branch lists open for choosing.
  executar(contagem("SELECT COUNT(*) FROM PARACAD") ? QStringLiteral("UPDATE PARACAD SET ABRIRCOMBOFILIAIS = 'S'")
                                                    : QStringLiteral("INSERT INTO PARACAD (ABRIRCOMBOFILIAIS) VALUES ('S')"));
  // The windows must be registered before the catalogue can create one by its key, as the next
  // line does.
  PRegistraJanelasPayables();
  auto* j = abre<TFGrPagar>([] { return static_cast<TFGrPagar*>(TCatalogoJanelas::criar("FGrPagar", nullptr)); });
  // Gives the window's state as text that can be compared in one go: H visible and enabled, D
  // visible but disabled, O not visible. For the chart it is V or O.
  const auto estado = [j] {
    QStringList r;
    for (QWidget* w : std::initializer_list<QWidget*>{j->CodEmpresa1, j->MostraEmpresa1, j->CodEmpresa2, j->MostraEmpresa2,
                                                      j->ContaCxa, j->MostraCx, j->OpValor, j->OpQuantidade, j->BtOK,
                                                      j->BtLimpa, j->BtSair})
      r << w->objectName() + (w->isVisible() ? (w->isEnabled() ? ":H" : ":D") : ":O");
    r << QStringLiteral("Chart1") + (j->Chart1->isVisible() ? ":V" : ":O");
    return r;
  };
  // Builds the same list from three marks, in the same order as estado, so a control added to one
  // must be added to the other. BtLimpa and BtSair are expected enabled in both states.
  const auto esperado = [](const char* campos, const char* ok, const char* grafico) {
    QStringList r;
    for (const char* n : {"CodEmpresa1", "MostraEmpresa1", "CodEmpresa2", "MostraEmpresa2", "ContaCxa", "MostraCx",
                          "OpValor", "OpQuantidade"})
      r << QString::fromLatin1(n) + campos;
    r << QStringLiteral("BtOK") + ok << "BtLimpa:H" << "BtSair:H" << QStringLiteral("Chart1") + grafico;
    return r;
  };
  // The steps run in sequence on the same window, each starting from what the one before left. The
  // second branch "1", for instance, is refused only because the first still holds "02".
  const struct {
    const char* caso;
    std::function<void()> acao;
    QStringList mensagens;
    QStringList estado;
  } passos[] = {
    {"ao abrir", [] {}, {}, esperado(":H", ":H", ":O")},
    {"filial inexistente", [&] { saiCom(j->CodEmpresa1, "7"); }, {"Empresa não Cadastrada !"}, esperado(":H", ":H", ":O")},
    {"filial completada", [&] { saiCom(j->CodEmpresa1, "2"); }, {}, esperado(":H", ":H", ":O")},
    {"segunda menor", [&] { saiCom(j->CodEmpresa2, "1"); },
     {"A 2ª empresa ou filial não pode ser inferior a primeira !"}, esperado(":H", ":H", ":O")},
    {"conta de crédito", [&] { saiCom(j->ContaCxa, "2010001"); }, {"Conta Caixa Não Pode Ser de Crédito!"},
     esperado(":H", ":H", ":O")},
    {"gráfico", [&] {
       // The first branch is emptied so that the chart is not confined to branch 02.
       j->CodEmpresa1->clear();
       teste::clica(j->BtOK);
     }, {}, esperado(":D", ":D", ":V")},
    {"novo gráfico", [&] { teste::clica(j->BtLimpa); }, {}, esperado(":H", ":H", ":O")},
    {"por quantidade", [&] {
       teste::clica(j->OpQuantidade);
       teste::clica(j->BtOK);
     }, {}, esperado(":D", ":D", ":V")},
    {"Esc com o gráfico", [&] { tecla(Qt::Key_Escape); }, {}, esperado(":H", ":H", ":O")},
  };
  // Messages are discarded before each action, so a step answers only for its own.
  for (const auto& p : passos) {
    SCOPED_TRACE(p.caso);
    novasMensagens();
    p.acao();
    processa();
    EXPECT_EQ(novasMensagens(), p.mensagens);
    EXPECT_EQ(estado(), p.estado);
  }
  // Going back to editing with Esc also resets the filters: the amount option is chosen again
  // although the last chart was by quantity.
  EXPECT_EQ(j->CodEmpresa1->text(), "");
  EXPECT_TRUE(j->OpValor->isChecked());
  // The list beside a code shows the branch typed.
  saiCom(j->CodEmpresa1, "2");
  EXPECT_EQ(j->CodEmpresa1->text(), "02");
  EXPECT_EQ(j->MostraEmpresa1->currentText(), "FILIAL DOIS");
  // Esc on a list dropped down from an empty code: a branch's code emptied
  // and the focus moved on (two controls from the first list, one from the
  // second); the cash account's list: the window closes.
  const struct {
    // foco is the control expected to hold the focus after Esc has closed the list.
    QLineEdit* codigo;
    TComboLookup* lista;
    QWidget* foco;
  } listas[] = {{j->CodEmpresa1, j->MostraEmpresa1, j->MostraEmpresa2}, {j->CodEmpresa2, j->MostraEmpresa2, j->ContaCxa}};
  for (const auto& l : listas) {
    SCOPED_TRACE(l.lista->objectName().toStdString());
    l.codigo->clear();
    l.codigo->setFocus();
    processa();
    tecla(Qt::Key_Return);
    processa();
    ASSERT_TRUE(l.lista->view()->isVisible());
    tecla(Qt::Key_Escape);
    processa();
    // The window has to survive this Esc, and the checks that follow use its controls, so the test
    // stops here if it is gone.
    ASSERT_TRUE(janela);
    EXPECT_FALSE(l.lista->view()->isVisible());
    EXPECT_TRUE(l.codigo->text().isEmpty());
    EXPECT_EQ(j->focusWidget(), l.foco);
    EXPECT_EQ(estado(), esperado(":H", ":H", ":O"));
  }
  j->ContaCxa->clear();
  j->ContaCxa->setFocus();
  processa();
  tecla(Qt::Key_Return);
  processa();
  ASSERT_TRUE(j->MostraCx->view()->isVisible());
  tecla(Qt::Key_Escape);
  // The window deletes itself through a deferred event, which ordinary event processing may leave
  // pending; it is delivered explicitly here. From this point j points to a deleted window and
  // must not be used.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(janela);
}

// ---------------------------------------------------------------- summary report

namespace {

// Builds a line from texts placed at fixed columns, padding with blanks up to each column: a date
// at 0 and another at 18 leave eight blanks between them. The parts must come in rising columns; a
// text that runs past the next column is not cut, and the next one simply follows it.
QString raCols(std::initializer_list<std::pair<int, QString>> partes)
{
  QString s;
  for (const auto& p : partes) s = s.leftJustified(p.first, u' ') + p.second;
  return s;
}

// Amounts of the summary take 14 columns. At columns 33 and 51 they end at 47 and 65, and 65 is
// the page width.
QString raS(double v) { return QString::number(v, 'f', 2).replace(u'.', u',').rightJustified(14, u' '); }

} // namespace

// Uses the chart's documents again, so a change there also alters the lines expected here. It adds
// the summary's printer settings and its own way of reading the page.
class RaSintetico : public RaGrafico {
protected:
  void SetUp() override
  {
    RaGrafico::SetUp();
    const QString arquivo = QFileInfo(caminhoBanco()).absolutePath() + QStringLiteral("/sintetico.prn");
    executar(QStringLiteral("INSERT INTO RELATORP (SISTEMA, OPCAOMENU, CONFIGLOCAL, TAMANHOFORM, LINHASCABECALHO, "
                            "LINHASRODAPE, PORTA) VALUES ('PAG', 'FRelApSi', '*DEFAULT*', 66, 0, 0, '%1')")
               .arg(arquivo));
  }
  // Builds the day rows, prints them and returns the body from the first line that starts with
  // 01/03/2024. That works because the first row in these tests carries this issue date; if it had
  // another, the rows before the match would be lost and the list could be empty.
  QStringList imprime(const TFiltroRelApSin& f)
  {
    m_motor = std::make_unique<TPrintFast>();
    m_motor->ForcarGuardarConteudo = true;
    TRelApSinDados::PImprime(m_motor.get(), TRelApSinDados::FMontaResumo(conexao(), f));
    QStringList l = m_motor->ConteudoGuardado();
    int i = 0;
    while (i < l.size() && !l[i].startsWith(QLatin1String("01/03/2024"))) ++i;
    l = l.mid(i);
    for (QString& s : l)
      while (s.endsWith(u' ')) s.chop(1);
    while (!l.isEmpty() && l.last().isEmpty()) l.removeLast();
    return l;
  }
  std::unique_ptr<TPrintFast> m_motor;
};

// One line for each due date, with the late amount at column 33 and the amount still to fall due
// at 51. X3, which nets to -10 on 14/03, shows up neither in a line nor in the totals, and the
// total is 70 + 50 = 120.
TEST_F(RaSintetico, UmaLinhaPorVencimentoETotais)
{
  TFiltroRelApSin f;
  f.CodMoeda = "01";
  const QString igual(65, u'=');
  const QStringList esperado{
    raCols({{0, "01/03/2024"}, {18, "10/03/2024"}, {33, raS(70)}, {51, raS(0)}}),
    raCols({{0, "01/03/2024"}, {18, "15/03/2024"}, {33, raS(0)}, {51, raS(50)}}),
    igual,
    raCols({{0, "Totais :"}, {33, raS(70)}, {51, raS(50)}}),
    raCols({{0, "Total Geral :"}, {51, raS(120)}}),
    igual,
  };
  EXPECT_EQ(imprime(f), esperado);
  EXPECT_EQ(m_motor->HeaderData.Title1, QStringLiteral("CONTAS A PAGAR SINTETICO"));
  EXPECT_EQ(m_motor->PageWidth, 65);
  // The second currency: its own documents, both branches.
  f.CodMoeda = "02";
  // Amounts stay in the chosen currency and are not converted: Y1 is 10 and not 50, and Y2 and Y3
  // join in one day as 2 + 3 = 5.
  const QList<TDiaRelApSin> d = TRelApSinDados::FMontaResumo(conexao(), f);
  ASSERT_EQ(d.size(), 2);
  EXPECT_DOUBLE_EQ(d[0].Vencidos, 10);
  EXPECT_DOUBLE_EQ(d[1].AVencer, 5);
}

// Adds up the printed day lines and compares them with the totals on the same page, with the
// filter as constructed. It relies on the totals being printed after the lines they add.
TEST_F(RaSintetico, TotaisSomamAsLinhas)
{
  TFiltroRelApSin f;
  const QStringList l = imprime(f);
  double o = 0, a = 0;
  const auto num = [](const QString& s, int col) { return s.mid(col, 14).trimmed().remove(u'.').replace(u',', u'.').toDouble(); };
  for (const QString& s : l) {
    if (s.startsWith(QLatin1String("Totais"))) {
      EXPECT_NEAR(num(s, 33), o, 0.001);
      EXPECT_NEAR(num(s, 51), a, 0.001);
    } else if (s.startsWith(QLatin1String("Total Geral"))) {
      EXPECT_NEAR(num(s, 51), o + a, 0.001);
    } else if (s.size() > 20 && s[2] == u'/') {
      o += num(s, 33);
      a += num(s, 51);
    }
  }
  // Keeps the test from passing on an empty page, where none of the comparisons above would run.
  EXPECT_GT(o + a, 0);
}

TEST_F(RaSintetico, LimiteDeFornecedoresEValoresLigados)
{
  // The list is filled up to 1499 codes, one real and 1498 made up as 900001, 900002 and so on.
  // That many are accepted and must also run through the query; one more makes 1500 and is
  // refused.
  QStringList forn{"000001"};
  for (int i = 1; i < 1499; ++i) forn << QStringLiteral("9%1").arg(i, 5, 10, QLatin1Char('0'));
  EXPECT_TRUE(TRelApSinDados::FFornecedoresAceitos(forn));
  TFiltroRelApSin f;
  f.CodMoeda = "01";
  f.Fornecedores = forn;
  const QList<TDiaRelApSin> d = TRelApSinDados::FMontaResumo(conexao(), f);
  ASSERT_EQ(d.size(), 2);  // supplier 000001: X1 and X2
  forn << "000002";
  EXPECT_FALSE(TRelApSinDados::FFornecedoresAceitos(forn));
  // Values containing quotes in three filters at once: the result is empty, and the statement's
  // text contains neither of the two looked for.
  f.Fornecedores = {"0'--"};
  f.CodMoeda = "0'";
  f.TipoDocto = "'";
  EXPECT_TRUE(TRelApSinDados::FMontaResumo(conexao(), f).isEmpty());
  for (const QString& v : {QStringLiteral("0'--"), QStringLiteral("0'")}) EXPECT_FALSE(TRelApSinDados::FSql(f).contains(v));
}

// A day's issue date is that of its first document, not the earliest one;
// a report interrupted before a day row ends with the interruption line and
// no totals.
TEST_F(RaSintetico, EmissaoDaPrimeiraLinhaEInterrupcao)
{
  // Both fall due on 20/03 and join in one line of 40 + 60 = 100, on the on-time side. W2 was
  // issued earlier, on 01/02, yet the line must show the 05/03 of W1.
  documento({"01", "DP", "W1", "000001", "01", "2024-03-05", "2024-03-20", 40, 0, 0, "1", ""});
  documento({"01", "DP", "W2", "000001", "01", "2024-02-01", "2024-03-20", 60, 0, 0, "1", ""});
  TFiltroRelApSin f;
  f.CodMoeda = "01";
  const QStringList l = imprime(f);
  EXPECT_TRUE(l.contains(raCols({{0, "05/03/2024"}, {18, "20/03/2024"}, {33, raS(0)}, {51, raS(100)}})))
    << l.join('\n').toStdString();

  struct Caso {
    int linhasAntes;  // day rows printed before the interruption
  };
  for (const Caso c : {Caso{0}, Caso{2}}) {
    // Each case gets its own engine, so the content of one interruption does not mix with the
    // other's.
    SCOPED_TRACE(c.linhasAntes);
    TPrintFast motor;
    motor.ForcarGuardarConteudo = true;
    int perguntas = 0;
    const QList<TDiaRelApSin> dias = TRelApSinDados::FMontaResumo(conexao(), f);
    ASSERT_EQ(dias.size(), 3);
    // The callback is asked before each day row and says yes when its counter reaches linhasAntes:
    // for 2 it answers no, no, yes, and two rows are printed. PImprime returns false when it was
    // interrupted.
    EXPECT_FALSE(TRelApSinDados::PImprime(&motor, dias, {}, [&] { return perguntas++ == c.linhasAntes; }));
    QStringList saida = motor.ConteudoGuardado();
    for (QString& s : saida)
      while (s.endsWith(u' ')) s.chop(1);
    const int i = saida.indexOf("**** RELATORIO INTERROMPIDO PELO USUARIO ****");
    ASSERT_GT(i, 0);
    EXPECT_EQ(saida[i - 1], QString());
    EXPECT_FALSE(saida.join('\n').contains("Totais :"));
    int linhasDia = 0;
    // Counts lines with a date at column 0 and a second one at column 18, so a heading line that
    // merely begins with a date is not taken for a day row.
    for (const QString& s : saida) linhasDia += s.size() > 20 && s[2] == u'/' && s.mid(18, 10).count(u'/') == 2;
    EXPECT_EQ(linhasDia, c.linhasAntes);
  }
}

// The summary report through its window: the documents of RaSintetico with the dialogs answered as
// in RaJanelas, except that the button clicked is fixed.
class RaSinJanela : public RaSintetico {
protected:
  void SetUp() override
  {
    RaSintetico::SetUp();
    // Clicks the print button and rejects a dialog that stays open, so a run goes through without
    // a user. A test may set another executor later; TearDown restores the original in either
    // case.
    TExecutorModal::setExecutor([](QDialog* d) {
      d->show();
      processa();
      if (auto* b = d->findChild<QPushButton*>(QStringLiteral("BtImprimir"))) b->click();
      if (d->isVisible()) d->done(QDialog::Rejected);
      return d->result();
    });
  }
  void TearDown() override
  {
    // janela is null when a test has already closed its window with Esc, which several tests of
    // this fixture do.
    if (janela) {
      janela->close();
      delete janela;
    }
    TExecutorModal::PRestaura();
    RaSintetico::TearDown();
  }
};

// A wrong code in each field stops the report with its own message. A period without data follows,
// and then a run that prints.
TEST_F(RaSinJanela, RecusasEImpressao)
{
  auto* j = abre<TFRelApSin>([] { return new TFRelApSin(); });
  j->motor()->ForcarGuardarConteudo = true;
  novasMensagens();
  struct Caso {
    QLineEdit* campo;
    const char* valor;
    const char* msg;
  };
  const Caso casos[] = {
    {j->CodEmpresa1, "7", "Filial não cadastrada."},
    {j->TipoDocto, "XX", "Tipo de documento não cadastrado."},
    {j->ContaCx, "5555555", "Conta caixa não cadastrada."},
    {j->TipoFor, "9", "Tipo de fornecedor não cadastrado."},
    {j->CodMoeda, "9", "Código de moeda não cadastrado."},
    {j->DataIniEmi, "31/02/2024", "Data inválida."},
  };
  for (const auto& c : casos) {
    // Clearing first leaves one wrong field in each case, so the message can only come from that
    // field.
    teste::clica(j->BtLimpa);
    c.campo->setText(QString::fromUtf8(c.valor));
    teste::clica(j->BtImp);
    EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8(c.msg)}) << c.msg;
    EXPECT_TRUE(j->motor()->ConteudoGuardado().isEmpty());
  }
  teste::clica(j->BtLimpa);
  j->DataIni->setText("01/01/2030");
  teste::clica(j->BtImp);
  EXPECT_EQ(novasMensagens(), QStringList{"Não há dados para gerar o relatório."});
  // The same button again with nothing retyped: this run prints, so the refusal above must have
  // cleared the start date of 2030.
  teste::clica(j->BtImp);
  EXPECT_TRUE(novasMensagens().isEmpty());
  EXPECT_TRUE(j->motor()->ConteudoGuardado().join('\n').contains(QLatin1String("Total Geral :")));
}

// During a run the gauge shows, its maximum the documents read; Esc held
// while the lines are written interrupts the report.
TEST_F(RaSinJanela, BarraEEscInterrompeAImpressao)
{
  auto* j = abre<TFRelApSin>([] { return new TFRelApSin(); });
  j->motor()->ForcarGuardarConteudo = true;
  EXPECT_FALSE(j->Barra->isVisible());
  bool barraVisivel = false;
  int maximo = -1, valor = -1;
  // Takes the place of the executor set in SetUp. Closing the dialog and queuing the key press
  // happen in the same call, so the timer fires only when the report handles events, that is,
  // while it is running. The lambda refers to this test's local variables and is not to be called
  // after the test.
  TExecutorModal::setExecutor([&](QDialog* d) {
    d->show();
    processa();
    if (auto* b = d->findChild<QPushButton*>(QStringLiteral("BtImprimir"))) b->click();
    if (d->isVisible()) d->done(QDialog::Rejected);
    // The user presses Esc (and holds it) once the lines are being written.
    QTimer::singleShot(0, j, [&, j] {
      barraVisivel = j->Barra->isVisible();
      maximo = j->Barra->maximum();
      valor = j->Barra->value();
      // The key goes to the widget in focus, so the window is activated first; the print button
      // takes it if nothing has the focus. Only the press is sent, which leaves the key held down.
      j->activateWindow();
      QCoreApplication::processEvents();
      QWidget* alvo = QApplication::focusWidget() ? QApplication::focusWidget() : j->BtImp;
      QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
      QApplication::sendEvent(alvo, &esc);
    });
    return d->result();
  });
  novasMensagens();
  teste::clica(j->BtImp);
  processa();
  EXPECT_TRUE(novasMensagens().isEmpty());
  // The Esc must stop the report without closing the window, which the checks below still need.
  ASSERT_TRUE(janela);
  // X1, X2 and X3: the documents of currency "01" open in the branches.
  EXPECT_TRUE(barraVisivel);
  // X3 counts here although its day gets no line: the gauge follows the documents read, not the
  // lines printed. By the time lines are written, all three have been read.
  EXPECT_EQ(maximo, 3);
  EXPECT_EQ(valor, 3);
  const QString saida = j->motor()->ConteudoGuardado().join('\n');
  EXPECT_TRUE(saida.contains("**** RELATORIO INTERROMPIDO PELO USUARIO ****")) << saida.toStdString();
  EXPECT_FALSE(saida.contains("Total Geral :"));
  EXPECT_FALSE(j->Barra->isVisible());
  // Releases the key sent as pressed from the timer, so that it does not remain held.
  QKeyEvent solta(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : j->BtImp, &solta);
}

// A user bound to a branch gets it in both branch codes, locked; the entry
// period is offered when the parameters ask for it; the chosen cash account
// with its name is the report's second title.
TEST_F(RaSinJanela, FilialDoUsuarioEntradaEContaNoTitulo)
{
  // The user's branch is set before the window opens, since the test expects the codes filled and
  // locked on opening.
  executar(QStringLiteral("UPDATE OR INSERT INTO CADUSUA (USUARIO, CODEMPRESA) VALUES ('%1', '02') MATCHING (USUARIO)")
             .arg(UsuarioAtual));
  executar("UPDATE PARAPAG SET PEDDTENTRADA = 'S'");
  // The UPDATE changes nothing when the parameter table is empty, so a row is inserted in that
  // case only.
  if (contagem("SELECT COUNT(*) FROM PARAPAG") == 0) executar("INSERT INTO PARAPAG (PEDDTENTRADA) VALUES ('S')");
  auto* j = abre<TFRelApSin>([] { return new TFRelApSin(); });
  j->motor()->ForcarGuardarConteudo = true;
  EXPECT_EQ(j->CodEmpresa1->text(), QStringLiteral("02"));
  EXPECT_EQ(j->CodEmpresa2->text(), QStringLiteral("02"));
  EXPECT_FALSE(j->CodEmpresa1->isEnabled());
  EXPECT_FALSE(j->CodEmpresa2->isEnabled());
  EXPECT_TRUE(j->DataIniEnt->isVisible());
  // With the binding removed, clearing the window unlocks and empties the branch code: the user's
  // branch is read again at that point and not just on opening.
  executar(QStringLiteral("UPDATE CADUSUA SET CODEMPRESA = NULL WHERE USUARIO = '%1'").arg(UsuarioAtual));
  teste::clica(j->BtLimpa);
  EXPECT_TRUE(j->CodEmpresa1->isEnabled());
  EXPECT_TRUE(j->CodEmpresa1->text().isEmpty());
  j->ContaCx->setText(QStringLiteral("1010001"));
  novasMensagens();
  teste::clica(j->BtImp);
  EXPECT_TRUE(novasMensagens().isEmpty());
  EXPECT_EQ(j->motor()->HeaderData.Title2, QStringLiteral("1010001 - CAIXA GERAL"));
}

// The cash account's list offers only the debit accounts of seven digits;
// typing an account shows it in the list, picking a row writes its account,
// and a credit account is refused.
TEST_F(RaSinJanela, ContaCaixaEscolhidaNaListaDasContasDeDebito)
{
  auto* j = abre<TFRelApSin>([] { return new TFRelApSin(); });
  j->motor()->ForcarGuardarConteudo = true;
  // The keys offered, without blank entries. The credit account 2010001 is in the same table but
  // must not show up.
  QStringList oferecidas;
  for (int i = 0; i < j->MostraCC->count(); ++i) oferecidas << j->MostraCC->itemData(i).toString().trimmed();
  oferecidas.removeAll(QString());
  EXPECT_EQ(oferecidas, QStringList{QStringLiteral("1010001")});
  j->ContaCx->setText(QStringLiteral("1010001"));
  EXPECT_EQ(j->MostraCC->currentText(), QStringLiteral("CAIXA GERAL"));
  j->ContaCx->clear();
  j->MostraCC->setCurrentIndex(j->MostraCC->findData(QStringLiteral("1010001")));
  // Changing the index in code does not emit activated, which Qt keeps for a user's choice; the
  // test emits it so that the picked account is written to the field.
  emit j->MostraCC->activated(j->MostraCC->currentIndex());
  EXPECT_EQ(j->ContaCx->text(), QStringLiteral("1010001"));
  teste::clica(j->BtLimpa);
  // The field accepts a credit account as typed, and the refusal comes on printing, with the same
  // message as for an account that does not exist.
  j->ContaCx->setText(QStringLiteral("2010001"));
  novasMensagens();
  teste::clica(j->BtImp);
  EXPECT_EQ(novasMensagens(), QStringList{QStringLiteral("Conta caixa não cadastrada.")});
  EXPECT_TRUE(j->ContaCx->text().isEmpty());
  EXPECT_TRUE(j->motor()->ConteudoGuardado().isEmpty());
}

// Each code of the summary window has its list: typing the code shows its
// row, picking a row writes the code, an empty code entered with Enter drops
// the list down; the currency starts at "01" with its row shown; Esc clears
// a chosen list before it closes the window, and branch fields locked to the
// user's branch do not keep it open.
TEST_F(RaSinJanela, ListasAoLadoDosCodigos)
{
  auto* j = abre<TFRelApSin>([] { return new TFRelApSin(); });
  EXPECT_EQ(j->MostraMoeda->currentText(), QStringLiteral("REAL"));
  struct Caso {
    QLineEdit* codigo;
    TComboLookup* lista;
    const char* digitado;
    const char* mostrado;
    const char* escolhido;  // the key of the row picked
  };
  // The key picked differs from the code typed in each row, so the code written by the list cannot
  // be confused with what was there before.
  const Caso casos[] = {
    {j->CodEmpresa1, j->MostraFilial1, "02", "FILIAL DOIS", "01"},
    {j->CodEmpresa2, j->MostraFilial2, "01", "FILIAL UM", "02"},
    {j->TipoDocto, j->MostraTipoDoc, "NF", "NOTA FISCAL", "DP"},
    {j->TipoFor, j->MostraTipoFor, "002", "SERVICOS", "001"},
    {j->CodMoeda, j->MostraMoeda, "02", "DOLAR", "01"},
  };
  for (const auto& c : casos) {
    c.codigo->setText(QString::fromLatin1(c.digitado));
    EXPECT_EQ(c.lista->currentText(), QString::fromLatin1(c.mostrado)) << c.digitado;
    c.codigo->clear();
    // Emptying the code also has to empty the list's key, otherwise the list would go on showing a
    // choice that is no longer in the filter.
    EXPECT_TRUE(c.lista->KeyValue().isNull()) << c.digitado;
    c.lista->setCurrentIndex(c.lista->findData(QString::fromLatin1(c.escolhido)));
    emit c.lista->activated(c.lista->currentIndex());
    EXPECT_EQ(c.codigo->text(), QString::fromLatin1(c.escolhido)) << c.digitado;
  }
  // Enter on an empty code's list drops it down.
  j->activateWindow();
  j->TipoDocto->clear();
  j->TipoDocto->setFocus();
  processa();
  QTest::keyClick(j->TipoDocto, Qt::Key_Return);
  processa();
  EXPECT_EQ(j->focusWidget(), j->MostraTipoDoc);
  EXPECT_TRUE(j->MostraTipoDoc->ListVisible());
  // The list is closed here so that the Esc sent further down reaches the window and not an open
  // list.
  j->MostraTipoDoc->hidePopup();
  processa();
  // A list showing a value keeps the window open on Esc and is cleared.
  teste::clica(j->BtLimpa);
  j->MostraTipoFor->setCurrentIndex(j->MostraTipoFor->findData(QStringLiteral("002")));
  emit j->MostraTipoFor->activated(j->MostraTipoFor->currentIndex());
  j->CodMoeda->setText(QStringLiteral("02"));
  // The focus is put on the window itself, so the Esc is handled there and not by one of the
  // fields.
  j->setFocus();
  QTest::keyClick(j, Qt::Key_Escape);
  processa();
  EXPECT_TRUE(j->isVisible());
  EXPECT_TRUE(j->TipoFor->text().isEmpty());
  EXPECT_TRUE(j->MostraTipoFor->KeyValue().isNull());
  // Clearing puts the currency back to its starting "01" rather than leaving it blank.
  EXPECT_EQ(j->CodMoeda->text(), QStringLiteral("01"));
  // The branch locked to the user does not count as filled.
  executar(QStringLiteral("UPDATE OR INSERT INTO CADUSUA (USUARIO, CODEMPRESA) VALUES ('%1', '02') MATCHING (USUARIO)")
             .arg(UsuarioAtual));
  teste::clica(j->BtLimpa);
  EXPECT_FALSE(j->MostraFilial1->isEnabled());
  EXPECT_EQ(j->MostraFilial2->currentText(), QStringLiteral("FILIAL DOIS"));
  // The currency "01" is still filled in at this point and, like the locked branches, does not
  // keep the window open.
  QTest::keyClick(j, Qt::Key_Escape);
  processa();
  EXPECT_FALSE(j->isVisible());
}

// With one branch its name stands instead of the branch range.
TEST_F(RaSinJanela, FilialUnicaMostraSoONome)
{
  // Done before the window opens, because the window is expected to show the single-branch layout
  // from the start.
  executar("DELETE FROM FILIAIS WHERE CODEMPRESA <> '01'");
  auto* j = abre<TFRelApSin>([] { return new TFRelApSin(); });
  EXPECT_FALSE(j->CodEmpresa1->isVisible());
  EXPECT_FALSE(j->MostraFilial2->isVisible());
  EXPECT_TRUE(j->EditMatriz->isVisible());
  EXPECT_EQ(j->EditMatriz->text(), QStringLiteral("FILIAL UM"));
  // With the branch fields hidden, the document type is the first field to get the focus.
  EXPECT_TRUE(j->TipoDocto->hasFocus());
}

// Leaving a field with Enter runs its check: the message, the field emptied
// and focused again; a date typed in part is completed, a start after its end
// is refused at the start and an end before its start at the end.
TEST_F(RaSinJanela, EnterVerificaOCampoDeixado)
{
  auto* j = abre<TFRelApSin>([] { return new TFRelApSin(); });
  j->activateWindow();
  // outro is set by code, without being left with Enter, so only the field under test goes through
  // its check.
  struct Caso {
    QLineEdit* campo;
    const char* valor;
    QLineEdit* outro;  // filled first, when given
    const char* valorOutro;
    const char* msg;   // "" passes
    const char* fica;  // the text left in the field
  };
  // The date pairs show the two sides of the same rule: a period from 10/03 to 01/03 is refused at
  // whichever end is being left, each with its own message. A blank issue start is not refused but
  // completed to 01/01/1901.
  const Caso casos[] = {
    {j->CodEmpresa1, "9", nullptr, "", "Filial não cadastrada.", ""},
    {j->CodEmpresa1, "2", nullptr, "", "", "02"},
    {j->CodEmpresa2, "1", j->CodEmpresa1, "02", "A segunda filial não pode ser inferior a primeira.", ""},
    {j->TipoDocto, "xx", nullptr, "", "Tipo de documento não cadastrado.", ""},
    {j->TipoFor, "2", nullptr, "", "", "002"},
    {j->CodMoeda, "7", nullptr, "", "Código de moeda não cadastrado.", ""},
    {j->DataIni, "10/03/2024", j->DataFim, "01/03/2024", "Data inicial deverá ser menor que a data final.", "__/__/____"},
    {j->DataFim, "01/03/2024", j->DataIni, "10/03/2024", "Data final deverá ser maior que a data inicial.", "__/__/____"},
    {j->DataFimEmi, "01/01/2024", j->DataIniEmi, "02/01/2024", "Data final deverá ser maior que a data inicial.", "__/__/____"},
    {j->DataIniEmi, "__/__/____", nullptr, "", "", "01/01/1901"},
    {j->DataFim, "31/02/2024", nullptr, "", "Data inválida.", "__/__/____"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.msg);
    teste::clica(j->BtLimpa);
    novasMensagens();
    if (c.outro) c.outro->setText(QString::fromUtf8(c.valorOutro));
    c.campo->setText(QString::fromUtf8(c.valor));
    c.campo->setFocus();
    processa();
    QTest::keyClick(c.campo, Qt::Key_Return);
    processa();
    if (*c.msg) EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8(c.msg)});
    else EXPECT_TRUE(novasMensagens().isEmpty());
    // For the masked date fields displayText shows the blanks as underscores, while text would
    // drop them, so an emptied date compares as "__/__/____".
    EXPECT_EQ(c.campo->displayText().isEmpty() ? c.campo->text() : c.campo->displayText(), QString::fromUtf8(c.fica));
    if (*c.msg) EXPECT_EQ(QApplication::focusWidget(), c.campo);
    else EXPECT_NE(QApplication::focusWidget(), c.campo);
  }
}

// Opened by its menu key and driven by the user: dates completed as typed,
// the supplier looked up with Enter and added with the add button, the
// search when the code is blank, Delete on the list; the controls of the
// editing state enabled and shown.
TEST_F(RaJanelas, PosicaoPorDataPeloUsuario)
{
  PRegistraJanelasPayables();
  auto* j = abre<TFRelPosPagData>(
    [] { return static_cast<TFRelPosPagData*>(TCatalogoJanelas::criar("FRelPosPagData", nullptr)); });
  const QList<QWidget*> campos{j->CodEmpresa, j->DataIni, j->DataFim, j->CodFornec, j->TipoEmissao, j->TipoVencimento,
                               j->FiltroTipoDocto, j->ListaTipoFornec, j->CkSeleciona, j->SelecAllTpFornec,
                               j->GridFornec};
  for (QWidget* c : campos)
    EXPECT_TRUE(c->isVisible() && c->isEnabled()) << c->objectName().toStdString();
  EXPECT_TRUE(teste::podeClicar(j->BtImp));
  EXPECT_TRUE(teste::podeClicar(j->BtLimpar));
  EXPECT_TRUE(teste::podeClicar(j->BtSair));
  EXPECT_TRUE(teste::podeClicar(j->BtConfirma));
  EXPECT_FALSE(j->MostraFornec->isEnabled());
  EXPECT_TRUE(j->TipoEmissao->isChecked());
  // The global that governs two-digit years: at 50, "24" becomes 2024. It is put back to 0 at the
  // end of the test so that the value does not reach other tests.
  AnoBaseAtual = 50;
  const int ano = QDate::currentDate().year();
  // acao acts as the user, mensagens is what must be shown, and confere looks at the controls
  // after the messages have been compared.
  const struct {
    const char* caso;
    std::function<void()> acao;
    QStringList mensagens;
    std::function<void()> confere;
  } passos[] = {
    {"data completada", [&] { saiCom(j->DataIni, "05/03/24"); }, {},
     [&] { EXPECT_EQ(j->DataIni->text(), "05/03/2024"); }},
    {"dia e mês só", [&] { saiCom(j->DataFim, "31/03"); }, {},
     [&] { EXPECT_EQ(j->DataFim->text(), QStringLiteral("31/03/%1").arg(ano)); }},
    {"fornecedor inexistente", [&] { saiCom(j->CodFornec, "77"); }, {"Fornecedor não cadastrado."},
     [&] {
       EXPECT_TRUE(j->CodFornec->text().isEmpty());
       EXPECT_EQ(foco(), j->CodFornec);
     }},
    {"fornecedor mostrado", [&] { saiCom(j->CodFornec, "3"); }, {},
     [&] {
       EXPECT_EQ(j->CodFornec->text(), "000003");
       EXPECT_EQ(j->MostraFornec->text(), "GAMA COMERCIO");
       // Looking the supplier up only shows its name and moves on to the add button; the list
       // grows when that button is clicked.
       EXPECT_EQ(foco(), j->BtConfirma);
       EXPECT_EQ(j->GridFornec->rowCount(), 1);
     }},
    // Into the empty row, and a new empty row after it.
    {"acrescentado", [&] { teste::clica(j->BtConfirma); }, {},
     [&] {
       // An ASSERT inside a lambda leaves just the lambda. Here it guards the cell read on the
       // next line, while the steps that follow still run.
       ASSERT_EQ(j->GridFornec->rowCount(), 2);
       EXPECT_EQ(j->GridFornec->item(0, 0)->text(), "000003");
       EXPECT_EQ(j->GridFornec->item(1, 0), nullptr);
       EXPECT_TRUE(j->CodFornec->text().isEmpty());
       EXPECT_EQ(foco(), j->CodFornec);
     }},
    {"repetido", [&] { saiCom(j->CodFornec, "000003"); teste::clica(j->BtConfirma); },
     {"O Fornecedor \"GAMA COMERCIO\" já foi informado."}, [&] { EXPECT_EQ(j->GridFornec->rowCount(), 2); }},
    {"código em branco abre a pesquisa", [&] { saiCom(j->CodFornec, ""); }, {},
     [&] {
       // The search dialog is dismissed by the fixture's executor without a choice, so the code
       // keeps the focus and the list does not change.
       EXPECT_EQ(j->focusWidget(), j->CodFornec);
       EXPECT_EQ(j->GridFornec->rowCount(), 2);
     }},
    {"Delete sem linha escolhida",
     [&] {
       j->GridFornec->setFocus();
       j->GridFornec->setCurrentCell(-1, -1);
       tecla(Qt::Key_Delete);
     },
     {"O Fornecedor não foi selecionado."}, [&] { EXPECT_EQ(j->GridFornec->rowCount(), 2); }},
    {"Delete na linha vazia",
     [&] {
       // Row 1 is the empty row after the only supplier; it has nothing to remove, so it gets the
       // same message as no selection at all.
       teste::clicaCelula(j->GridFornec, 1, 0);
       tecla(Qt::Key_Delete);
     },
     {"O Fornecedor não foi selecionado."}, [&] { EXPECT_EQ(j->GridFornec->rowCount(), 2); }},
    {"Delete exclui",
     [&] {
       // Removing the supplier leaves the empty row, hence a count of 1.
       teste::clicaCelula(j->GridFornec, 0, 0);
       tecla(Qt::Key_Delete);
     },
     {}, [&] { EXPECT_EQ(j->GridFornec->rowCount(), 1); }},
  };
  for (const auto& p : passos) {
    SCOPED_TRACE(p.caso);
    novasMensagens();
    p.acao();
    processa();
    EXPECT_EQ(novasMensagens(), p.mensagens);
    p.confere();
  }
  AnoBaseAtual = 0;
}

// The summary report opened by its menu key and driven by the user: the
// filters in use while editing (the entry period only when asked for); Esc
// clears what was typed and, with nothing typed, closes; a user bound to a
// branch gets it, locked, after "&Limpar".
TEST_F(RaSinJanela, EstadosPeloUsuario)
{
  PRegistraJanelasPayables();
  auto* j = abre<TFRelApSin>([] { return static_cast<TFRelApSin*>(TCatalogoJanelas::criar("FRelApSin", nullptr)); });
  // One letter for each control in the order of the heading line below: H enabled, D disabled, O
  // hidden. A control added to this list needs a letter at the same place in both expected texts.
  const auto estado = [j] {
    QString r;
    const QList<QWidget*> ws{j->CodEmpresa1, j->MostraFilial1, j->CodEmpresa2, j->MostraFilial2, j->TipoDocto,
                             j->MostraTipoDoc, j->ContaCx,     j->MostraCC,    j->TipoFor,     j->MostraTipoFor,
                             j->CodMoeda,    j->MostraMoeda,   j->DataIni,     j->DataFim,     j->DataIniEmi,
                             j->DataFimEmi,  j->DataIniEnt,    j->DataFimEnt,  j->ListaFornec, j->CkTodos,
                             j->BtImp,       j->BtLimpa,       j->BtSair};
    for (QWidget* c : ws) r += c->isVisible() ? (c->isEnabled() ? u'H' : u'D') : u'O';
    return r;
  };
  //            E1 L1 E2 L2 TD LT CC LC TF LF Mo LM DI DF IE FE EI EF Fo To Im Li Sa
  const QString livre = QStringLiteral("HDHDHHHHHHHHHHHHOOHHHHH");
  // Only the first four letters differ from livre: with the user's own branch, both codes are
  // locked along with their lists. The two O letters are the entry period, hidden because the
  // parameter is not set here.
  const QString presa = QStringLiteral("DDDDHHHHHHHHHHHHOOHHHHH");
  const struct {
    const char* caso;
    std::function<void()> acao;
    QString esperado;
    const char* filial;
  } passos[] = {
    {"ao abrir", [] {}, livre, ""},
    {"Esc limpa o que foi digitado", [&] {
       j->TipoDocto->setText("DP");
       tecla(Qt::Key_Escape);
     }, livre, ""},
    {"usuário com filial própria", [&] {
       executar(QStringLiteral("UPDATE OR INSERT INTO CADUSUA (USUARIO, CODEMPRESA) VALUES ('%1', '02') MATCHING (USUARIO)")
                  .arg(UsuarioAtual));
       teste::clica(j->BtLimpa);
     }, presa, "02"},
  };
  // The checks after each step are common to the three: no message, no document type left, both
  // branch codes equal to the step's branch, and the currency at "01".
  for (const auto& p : passos) {
    SCOPED_TRACE(p.caso);
    p.acao();
    processa();
    EXPECT_EQ(novasMensagens(), QStringList{});
    EXPECT_EQ(estado(), p.esperado);
    EXPECT_TRUE(j->TipoDocto->text().isEmpty());
    EXPECT_EQ(j->CodEmpresa1->text(), QString::fromLatin1(p.filial));
    EXPECT_EQ(j->CodEmpresa2->text(), QString::fromLatin1(p.filial));
    EXPECT_EQ(j->CodMoeda->text(), "01");
  }
  EXPECT_EQ(j->BtLimpa->toolTip(), "Limpa todos os campos");
  // The branches locked to the user do not keep Esc from closing.
  tecla(Qt::Key_Escape);
  // Delivers the window's deferred deletion so that janela becomes null; j must not be used after
  // this.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(janela);
}
