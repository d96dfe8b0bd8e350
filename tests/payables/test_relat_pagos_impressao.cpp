// The printed layouts of the paid payables report read back from the page:
// Analítico, Sintético and Resumido with their subtotals and period totals,
// the second line of the Analítico, the interruption; and the Excel export
// read back from the saved workbook.
#include "UApoioRelatPagos.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UDadosMemoria.h"
#include "core/controles/UExecutorModal.h"
#include "payables/queries/UConsultaRelatPagos.h"
#include "payables/queries/UExportaRelatPagos.h"
#include "payables/queries/UImpressaoRelatPagos.h"
#include "reporting/textprint/UClassGeraRelatorioExcel.h"
#include "reporting/textprint/UPrintFast.h"
#include <QFileInfo>
#include <QProcess>
#include <initializer_list>
#include <memory>
#include <utility>

namespace {

// A printed line: each text at its column (a text past the column follows directly).
QString riLinha(std::initializer_list<std::pair<int, QString>> partes)
{
  QString s;
  // leftJustified pads but does not cut, so neighbouring fields may touch: a ten-character value
  // at column 80 fills 80 to 89 and the one at 90 follows with no gap.
  for (const auto& p : partes) s = s.leftJustified(p.first, QLatin1Char(' ')) + p.second;
  return s;
}

// Two decimals, a decimal comma, no thousands separator, right-aligned in ten columns: 80 gives
// "80,00" after five spaces and -50 gives "-50,00" after four.
QString riV(double v) { return QString::number(v, 'f', 2).replace(u'.', u',').rightJustified(10, u' '); }

// Both rules are 160 characters in all three layouts, even though the page width is 159 in the
// Sintético and 161 in the Resumido.
const QString kRiTraco(160, u'-');
const QString kRiIgual(160, u'=');

} // namespace

class RiImpressao : public RpBaseRelatPagos {
protected:
  // The base SetUp runs first because the path and the insert below need its database. The
  // RELATORP row names a file beside that database as the output port, so printing goes to disk
  // rather than to a device.
  void SetUp() override
  {
    RpBaseRelatPagos::SetUp();
    const QString arquivo = QFileInfo(caminhoBanco()).absolutePath() + QStringLiteral("/relat.prn");
    executar(QStringLiteral("INSERT INTO RELATORP (SISTEMA, OPCAOMENU, CONFIGLOCAL, TAMANHOFORM, LINHASCABECALHO, "
                            "LINHASRODAPE, PORTA) VALUES ('PAG', 'RelatPag', '*DEFAULT*', 66, 0, 0, '%1')")
               .arg(arquivo));
  }

  // The lines printed from the first that starts with `inicio` to the last non-blank one.
  QStringList imprime(const TFiltroRelatPagos& f, const TOpcoesImpressaoRelatPagos& o, const QString& inicio,
                      std::function<bool()> interromper = {})
  {
    // A new engine for each call keeps one run's stored lines out of the next. It is a member, not
    // a local, so that tests can read PageWidth after this method returns.
    m_motor = std::make_unique<TPrintFast>();
    // Set before printing, since the lines are read back through ConteudoGuardado further down.
    m_motor->ForcarGuardarConteudo = true;
    TConsulta q(conexao());
    TConsultaRelatPagos::PAbre(q, f);
    TImpressaoRelatPagos imp(m_motor.get(), conexao());
    imp.FInterromper = std::move(interromper);
    m_completo = imp.PImprime(q, f, o);
    // Copied out here because imp is local to this call. It is read after PImprime has finished,
    // so it shows what the period total is left at, not the figure that was printed.
    m_totalAoFim = imp.totalPeriodo();
    m_cabecalho = m_motor->HeaderData;
    QStringList l = m_motor->ConteudoGuardado();
    // Skips whatever precedes the first detail line. If no line starts with the given text, i
    // reaches the end and mid returns an empty list, so a comparison fails instead of reading past
    // the end.
    int i = 0;
    while (i < l.size() && !l[i].startsWith(inicio)) ++i;
    l = l.mid(i);
    while (!l.isEmpty() && l.last().trimmed().isEmpty()) l.removeLast();
    // Trailing padding is dropped from the printed lines, so expected lines that end in blank
    // fields have to go through sem as well.
    for (QString& s : l) {
      while (s.endsWith(u' ')) s.chop(1);
    }
    return l;
  }
  // Both branches and no period, so the payments of March and April all take part unless a test
  // narrows the dates.
  static TFiltroRelatPagos filtro()
  {
    TFiltroRelatPagos f;
    f.CodEmpresaIni = "01";
    f.CodEmpresaFim = "02";
    return f;
  }
  static QString sem(const QString& s)
  {
    QString r = s;
    while (r.endsWith(u' ')) r.chop(1);
    return r;
  }
  // The entries with empty text pad the line up to the branch at column 136: this cash payment has
  // no bank, agency, account or payment document. Zero interest is still printed as 0,00.
  QString detalheNf1(const QString& data) const
  {
    return sem(riLinha({{0, data}, {11, "000001 ALFA INDUSTRIA LTDA"}, {38, "DP"}, {42, "NF1"}, {58, "01/03/2024"},
                        {69, "10/03/2024"}, {80, riV(100)}, {90, riV(0)}, {102, ""}, {109, ""}, {117, ""}, {127, ""},
                        {136, "01"}, {141, "01 DINHEIRO"}}));
  }
  // NF2 was paid in two parts, so the date, value and cheque number vary while the rest is fixed.
  // Code and name share 26 columns from 11 to 36, which cuts BETA SERVICOS GERAIS SA after
  // "GERAI".
  QString detalheNf2(const char* data, double v, const char* numDoc) const
  {
    return sem(riLinha({{0, data}, {11, "000002 BETA SERVICOS GERAI"}, {38, "NF"}, {42, "NF2"}, {58, "02/03/2024"},
                        {69, "15/03/2024"}, {80, riV(v)}, {90, riV(0)}, {102, "0001"}, {109, "00001"}, {117, "123"},
                        {127, numDoc}, {136, "01"}, {141, "02 CHEQUE"}}));
  }
  // The one payment that belongs to branch 02 and carries interest, so the 5 in the totals comes
  // from here.
  QString detalheNf3() const
  {
    return sem(riLinha({{0, "05/04/2024"}, {11, "000001 ALFA INDUSTRIA LTDA"}, {38, "DP"}, {42, "NF3"},
                        {58, "01/02/2024"}, {69, "05/04/2024"}, {80, riV(300)}, {90, riV(5)}, {102, ""}, {109, ""},
                        {117, ""}, {127, ""}, {136, "02"}, {141, "01 DINHEIRO"}}));
  }
  // The totals do not line up with the details: the value starts at column 79 instead of 80 and
  // the interest at 93 instead of 90.
  QStringList totalPeriodoAnalitico(double v, double j) const
  {
    return {kRiIgual, riLinha({{0, "Total Pago no Período :"}, {79, riV(v)}, {93, riV(j)}}), kRiIgual};
  }

  std::unique_ptr<TPrintFast> m_motor;
  bool m_completo = false;
  // Starts at -1 so that the 0 a test expects has to come from a print run and not from the
  // initial value.
  double m_totalAoFim = -1;
  THeaderData m_cabecalho;
};

TEST_F(RiImpressao, AnaliticoSemTotalizacaoSeparaOsDiasComTracos)
{
  TOpcoesImpressaoRelatPagos o;
  // A dashed rule stands between days, but the last day runs straight into the period total. That
  // total is 100 + 80 + 120 + 300 = 600, with the interest of 5 from NF3.
  const QStringList esperado = QStringList{detalheNf1("10/03/2024"), kRiTraco,
                                           detalheNf2("12/03/2024", 80, "CH000123"), kRiTraco,
                                           detalheNf2("15/03/2024", 120, "CH000124"), kRiTraco, detalheNf3()} +
                               totalPeriodoAnalitico(600, 5);
  EXPECT_EQ(imprime(filtro(), o, "10/03/2024"), esperado);
  EXPECT_TRUE(m_completo);
  // The page shows 600, yet the running total reads 0 once the report has ended: it is cleared
  // after being printed.
  EXPECT_EQ(m_totalAoFim, 0.0);
  EXPECT_EQ(m_cabecalho.Title1, QStringLiteral("RELATÓRIO DE CONTAS PAGAS ANALÍTICO"));
  EXPECT_EQ(m_cabecalho.Right2, QStringLiteral("Usuário: ADMIN"));
  EXPECT_EQ(m_cabecalho.Left2, QStringLiteral("FILIAL UM"));
  // Without accounts, histories or notes there is no second line under a payment, and so no
  // heading for one.
  EXPECT_TRUE(m_cabecalho.ColHeader2.isEmpty());
  EXPECT_EQ(m_motor->PageWidth, 160);
}

TEST_F(RiImpressao, AnaliticoPorFornecedorFechaCadaFornecedor)
{
  TFiltroRelatPagos f = filtro();
  f.Totalizacao = TConsultaRelatPagos::kTotFornecedor;
  TOpcoesImpressaoRelatPagos o;
  // NF3 of 05/04 precedes NF1 of 10/03 because the day sorts before the month. ALFA adds up to 300
  // + 100 = 400 and BETA to 80 + 120 = 200. The subtotal that ends the report has its label at
  // column 25 with other spacing, where the earlier one is at 50, and the period total follows it
  // without a dashed rule.
  const QStringList esperado =
    QStringList{detalheNf3(), detalheNf1("10/03/2024"), "",
                riLinha({{50, "Total fornecedor: "}, {80, riV(400)}, {90, riV(5)}}), kRiTraco,
                detalheNf2("12/03/2024", 80, "CH000123"), detalheNf2("15/03/2024", 120, "CH000124"), "",
                riLinha({{25, "Total fornecedor     :"}, {80, riV(200)}, {90, riV(0)}})} +
    totalPeriodoAnalitico(600, 5);
  EXPECT_EQ(imprime(f, o, "05/04/2024"), esperado);
}

TEST_F(RiImpressao, AnaliticoPorMesComEstornosESegundaLinha)
{
  TFiltroRelatPagos f = filtro();
  f.Totalizacao = TConsultaRelatPagos::kTotMes;
  f.ConsideraEstornos = true;
  // The period leaves out NF3 of April and takes in both the NF4 payment of 20/03 and its reversal
  // of 21/03.
  f.DataIni = {2024, 3, 10};
  f.DataFim = {2024, 3, 21};
  TOpcoesImpressaoRelatPagos o;
  o.ContasCaixa = o.Historicos = o.Observacoes = true;
  o.DescCentroCusto = "ADMINISTRACAO";
  const QStringList l = imprime(f, o, "10/03/2024 ");
  // Guards the fixed indexes below. With the second line on, a payment takes two lines, so the
  // fourth payment is at 6 and 7 and the fifth at 8 and 9; no rule comes between days when
  // totalling by month.
  ASSERT_GE(l.size(), 12);
  EXPECT_EQ(l[0], sem(detalheNf1("10/03/2024 ")));
  // The texts begin at 16, 61 and 116, one column to the right of the 015, 060 and 115 given in
  // the heading string checked at the end.
  EXPECT_EQ(l[1], riLinha({{0, "10.10.001"}, {16, "CAIXA GERAL"}, {61, "COMPRA UM"}, {116, "PAGO NO CAIXA"}}));
  // The reversed payment and its reversal, the second negated; no note on the second line.
  EXPECT_TRUE(l[6].startsWith(QStringLiteral("20/03/2024 000002 BETA")));
  EXPECT_TRUE(l[8].startsWith(QStringLiteral("21/03/2024 000002 BETA")));
  EXPECT_EQ(l[8].mid(80, 10), riV(-50));
  EXPECT_EQ(l[7], QStringLiteral("N/A"));
  EXPECT_EQ(l[9], QStringLiteral("N/A"));
  const QStringList fim = l.mid(l.size() - 5);
  // 100 + 80 + 120 + 50 - 50 = 300: the reversal cancels its payment, so the month and the period
  // both show 300.
  EXPECT_EQ(fim, (QStringList{"", riLinha({{50, "Total Pago no Mês: "}, {80, riV(300)}, {90, riV(0)}})} +
                  totalPeriodoAnalitico(300, 0)));
  EXPECT_EQ(m_cabecalho.Title2, QStringLiteral("CENTRO CUSTO: ADMINISTRACAO"));
  EXPECT_EQ(m_cabecalho.ColHeader2, QStringLiteral("CONTA CAIXA,000; DESCRIÇÃO,015; HISTÓRICO,060; OBSERVAÇÃO,115"));
}

TEST_F(RiImpressao, SinteticoPorDiaComDiaNegativoSoComTraco)
{
  TFiltroRelatPagos f = filtro();
  f.Totalizacao = TConsultaRelatPagos::kTotDia;
  f.ConsideraEstornos = true;
  TOpcoesImpressaoRelatPagos o;
  o.Tipo = TOpcoesImpressaoRelatPagos::kSintetico;
  o.Historicos = true;
  // Trims its own result because most of these payments have no note, and the padding up to column
  // 90 would otherwise remain.
  const auto det = [](const char* emp, const char* data, const char* forn, const char* nome, const char* td,
                      const char* doc, double v, const char* obs) {
    QString s = riLinha({{0, emp}, {6, data}, {18, forn}, {26, nome}, {53, td}, {58, doc}, {74, riV(v)}, {90, obs}});
    while (s.endsWith(u' ')) s.chop(1);
    return s;
  };
  // The closing of a day that is followed by another: blank line, total, dashed rule. The last day
  // differs, with its label at 38 instead of 41 and an equals rule in place of the dashes.
  const auto dia = [](double v) {
    return QStringList{"", riLinha({{41, "Total Pago no Dia     :"}, {74, riV(v)}}), kRiTraco};
  };
  const QString hist1 = sem(QString(30, u' ') + QStringLiteral("COMPRA UM"));
  const QString hist2 = sem(QString(30, u' ') + QStringLiteral("SERVICO DOIS"));
  QStringList esperado;
  // The day of 21/03 nets -50 and gets the dashed rule alone, with no blank line or total. The
  // amount is not carried on, since 05/04 still totals 300, but it does count in the period: 100 +
  // 80 + 120 + 50 - 50 + 300 = 600. NF4 and NF3 have no history, so no history line follows them.
  esperado << det("01", "10/03/2024", "000001", "ALFA INDUSTRIA LTDA", "DP", "NF1", 100, "PAGO NO CAIXA") << hist1
           << dia(100) << det("01", "12/03/2024", "000002", "BETA SERVICOS GERAIS SA", "NF", "NF2", 80, "") << hist2
           << dia(80) << det("01", "15/03/2024", "000002", "BETA SERVICOS GERAIS SA", "NF", "NF2", 120, "RESTANTE")
           << hist2 << dia(120) << det("01", "20/03/2024", "000002", "BETA SERVICOS GERAIS SA", "DP", "NF4", 50, "")
           << dia(50) << det("01", "21/03/2024", "000002", "BETA SERVICOS GERAIS SA", "DP", "NF4", -50, "") << kRiTraco
           << det("02", "05/04/2024", "000001", "ALFA INDUSTRIA LTDA", "DP", "NF3", 300, "") << ""
           << riLinha({{38, "Total Pago no Dia     :"}, {74, riV(300)}}) << kRiIgual
           << riLinha({{38, "Total Pago no Período :"}, {74, riV(600)}}) << kRiIgual;
  EXPECT_EQ(imprime(f, o, "01    10/03/2024"), esperado);
  EXPECT_EQ(m_motor->PageWidth, 159);
  EXPECT_EQ(m_cabecalho.ColHeader2, QString(30, u' ') + QStringLiteral("HISTÓRICO, 000"));
}

// The Sintético's date heading follows the order chosen, whatever the
// totalisation (with Por Mês the column itself keeps the payment date).
TEST_F(RiImpressao, SinteticoTituloDaDataSegueAOrdem)
{
  const struct {
    int ordem, totalizacao;
    const char* data;
  } casos[] = {
    {0, TConsultaRelatPagos::kTotNenhuma, "LIQUIDAÇÃO"},
    {1, TConsultaRelatPagos::kTotNenhuma, "VENCIMENTO"},
    {1, TConsultaRelatPagos::kTotFornecedor, "VENCIMENTO"},
    {1, TConsultaRelatPagos::kTotMes, "VENCIMENTO"},
  };
  TOpcoesImpressaoRelatPagos o;
  o.Tipo = TOpcoesImpressaoRelatPagos::kSintetico;
  for (const auto& c : casos) {
    // Folds the order and the totalisation into one number so that a failure shows which pair it
    // came from.
    SCOPED_TRACE(c.ordem * 10 + c.totalizacao);
    TFiltroRelatPagos f = filtro();
    f.Ordem = c.ordem;
    f.Totalizacao = c.totalizacao;
    // The returned lines are ignored; the call is made for the header data it leaves in
    // m_cabecalho.
    imprime(f, o, "01");
    // Each heading is a text with its column, and the columns are those of the detail lines: the
    // value at 074, the note at 090.
    EXPECT_EQ(m_cabecalho.ColHeader1, QStringLiteral("EMP.,000;%1,006;FORNECEDOR,018;TD,053;DOCUMENTO,058;VALOR PAGO,074;"
                                                     "OBSERVAÇÃO,090").arg(QString::fromUtf8(c.data)));
  }
}

TEST_F(RiImpressao, SinteticoPorFornecedorLevaSaldoNaoPositivoAoProximo)
{
  // BETA nets 150 (80 + 120 + 50 - 50), so its subtotal is printed; a
  // supplier that nets zero carries on into the next one.
  executar("UPDATE MOVIPAG SET VALORMOV = 0 WHERE CODDOCTO IN ('NF2')");
  // With NF2 at zero, supplier 000002 is left with NF4's 50 and -50, which net to nothing.
  executar("UPDATE DOCUPAG SET VALORPAGO = 0, SITUACAO = '1' WHERE CODDOCTO IN ('NF2')");
  TFiltroRelatPagos f = filtro();
  f.Totalizacao = TConsultaRelatPagos::kTotFornecedor;
  f.ConsideraEstornos = true;
  // Moves the zero supplier ahead of ALFA in the name order. Placed last, it would have no
  // following supplier to carry into.
  executar("UPDATE FORNECE SET NOME = 'AAA PRIMEIRO' WHERE CODFORNEC = '000002'");
  TOpcoesImpressaoRelatPagos o;
  o.Tipo = TOpcoesImpressaoRelatPagos::kSintetico;
  const QStringList l = imprime(f, o, "01    12/03/2024");
  // The first supplier (0 net) closes nothing; ALFA's subtotal takes it in.
  QStringList subtotais;
  for (const QString& s : l)
    if (s.contains(QStringLiteral("Total fornecedor"))) subtotais << s;
  // One subtotal in the whole report, 300 + 100 = 400, at the position used for the group that
  // ends it. A line for the first supplier would make the list longer and fail the comparison.
  EXPECT_EQ(subtotais, QStringList{riLinha({{38, "Total fornecedor     :"}, {74, riV(400)}})});
}

TEST_F(RiImpressao, ResumidoSemTotais)
{
  TOpcoesImpressaoRelatPagos o;
  o.Tipo = TOpcoesImpressaoRelatPagos::kResumido;
  const auto det = [](const char* emp, const char* data, const char* conta, const char* desc, const char* forn,
                      const char* td, const char* doc, const char* banco, const char* agen, const char* cc, double v) {
    // Needs no trimming, as the value comes last on the line. Starting at 151 and ten wide, it
    // ends at the page width of 161. The supplier has 38 columns here, so the full name fits.
    return riLinha({{0, emp}, {5, data}, {16, conta}, {27, desc}, {69, forn}, {107, td}, {111, doc}, {127, banco},
                    {134, agen}, {142, cc}, {151, riV(v)}});
  };
  // This layout prints no subtotal or period total; a single equals rule closes it.
  const QStringList esperado = {
    det("01", "10/03/2024", "10.10.001", "CAIXA GERAL", "000001 ALFA INDUSTRIA LTDA", "DP", "NF1", "", "", "", 100),
    det("01", "12/03/2024", "10.10.002", "DESPESAS GERAIS", "000002 BETA SERVICOS GERAIS SA", "NF", "NF2", "0001",
        "00001", "123", 80),
    det("01", "15/03/2024", "10.10.002", "DESPESAS GERAIS", "000002 BETA SERVICOS GERAIS SA", "NF", "NF2", "0001",
        "00001", "123", 120),
    det("02", "05/04/2024", "10.10.001", "CAIXA GERAL", "000001 ALFA INDUSTRIA LTDA", "DP", "NF3", "", "", "", 300),
    kRiIgual};
  EXPECT_EQ(imprime(filtro(), o, "01   10/03/2024"), esperado);
  EXPECT_EQ(m_motor->PageWidth, 161);
}

TEST_F(RiImpressao, InterrompidoTerminaComALinhaDeAvisoENovoRelatorioComecaDoZero)
{
  int linhas = 0;
  TOpcoesImpressaoRelatPagos o;
  // The callback counts its own calls and answers true on the third alone. Later calls would get
  // false again, so the report has to stop on that one answer.
  const QStringList l = imprime(filtro(), o, "10/03/2024", [&linhas] { return ++linhas == 3; });
  EXPECT_FALSE(m_completo);
  ASSERT_EQ(l.size(), 5);
  EXPECT_EQ(l[3], QString());
  EXPECT_EQ(l[4], QStringLiteral("**** RELATORIO INTERROMPIDO PELO USUARIO ****"));
  // Prints the same data again with a new engine and a new report object. Totals of 600 and 5 show
  // that nothing from the interrupted run was added in.
  const QStringList outra = imprime(filtro(), o, "10/03/2024");
  EXPECT_TRUE(m_completo);
  EXPECT_EQ(outra.mid(outra.size() - 3), totalPeriodoAnalitico(600, 5));
}

// ---------------------------------------------------------------- Excel

class RiExcel : public RpBaseRelatPagos {
protected:
  // The save-file answer and the opener are static hooks, so they outlive the fixture and would
  // affect later tests unless put back here.
  void TearDown() override
  {
    TExecutorModal::PRestaura();
    TClassGeraRelatorioExcel::setAbridor({});
    RpBaseRelatPagos::TearDown();
  }
  // The workbook's shared strings and first sheet, as XML text.
  QString exporta(const TFiltroRelatPagos& f, const TOpcoesImpressaoRelatPagos& o, QString& planilha)
  {
    const QString destino = QFileInfo(caminhoBanco()).absolutePath() + QStringLiteral("/contas.xlsx");
    // Stands in for the save dialog and answers with the fixed path. The lambda holds its own copy
    // of destino because the hook outlives this call.
    TExecutorModal::setArquivoSalvar([destino](const QString&, const QString&) { return destino; });
    // Reports success without starting a spreadsheet program.
    TClassGeraRelatorioExcel::setAbridor([](const QString&) { return true; });
    TConsulta q(conexao());
    TConsultaRelatPagos::PAbre(q, f);
    // The copy is owned here while the generator receives a bare pointer to it, so dados has to
    // stay alive until GerarRelatorio returns.
    auto dados = TExportaRelatPagos::FCopiaDados(q, f);
    m_linhas = dados->RecordCount();
    TClassGeraRelatorioExcel excel;
    TExportaRelatPagos::PConfigura(excel, o);
    excel.DadosPrincipal = dados.get();
    QString arquivo;
    excel.GerarRelatorio(false, arquivo);
    EXPECT_EQ(arquivo, destino);
    // An xlsx file is a zip archive, and unzip -p writes one part of it to standard output. The
    // tests therefore need unzip on the path; without it the text comes back empty.
    const auto le = [&](const char* parte) {
      QProcess p;
      p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), arquivo, QString::fromLatin1(parte)});
      p.waitForFinished();
      return QString::fromUtf8(p.readAllStandardOutput());
    };
    planilha = le("xl/worksheets/sheet1.xml");
    // An empty sheet text means the part could not be read, so the archive's listing and any error
    // output go into the failure message.
    if (planilha.isEmpty()) {
      QProcess p;
      p.start(QStringLiteral("unzip"), {QStringLiteral("-l"), arquivo});
      p.waitForFinished();
      ADD_FAILURE() << p.readAllStandardOutput().constData() << p.readAllStandardError().constData();
    }
    m_livro = le("xl/workbook.xml");
    const QString textos = le("xl/sharedStrings.xml");
    // All exports use the same path, so the file is removed before a test that loops over layouts
    // writes the next one.
    QFile::remove(arquivo);
    return textos;
  }
  // The texts of the shared strings in order.
  static QStringList textos(const QString& xml)
  {
    QStringList r;
    int i = 0;
    // Finds the opening tag without its closing bracket so that a tag with attributes matches too;
    // the text starts after the next ">". The search resumes at the closing tag, which does not
    // match "<t" because of its slash.
    while ((i = xml.indexOf(QStringLiteral("<t"), i)) >= 0) {
      const int ini = xml.indexOf(u'>', i) + 1;
      const int fim = xml.indexOf(QStringLiteral("</t>"), ini);
      r << xml.mid(ini, fim - ini).replace(QStringLiteral("&amp;"), QStringLiteral("&"));
      i = fim;
    }
    return r;
  }
  int m_linhas = 0;
  QString m_livro;
};

TEST_F(RiExcel, ColunasRotuladasPorLayout)
{
  struct TCaso {
    int tipo;
    bool caixa, hist, obs;
    QStringList colunas;
  };
  // The options do not act alike in every layout: the Sintético has Observação with notes off, and
  // the Resumido has Conta caixa and Descrição with accounts off. In the Analítico those columns
  // appear when the options are on.
  const TCaso casos[] = {
    {TOpcoesImpressaoRelatPagos::kAnalitico, false, false, false,
     {"Liquidação", "Cód. fornec.", "Fornecedor", "TD", "Documento", "Emissão", "Vencimento", "Valor pago", "Juros",
      "Cód. banco", "Banco", "Agência", "Conta", "Docto. pg.", "Emp.", "Cód. forma pgto.", "Forma pgto."}},
    {TOpcoesImpressaoRelatPagos::kAnalitico, true, true, true,
     {"Liquidação", "Cód. fornec.", "Fornecedor", "TD", "Documento", "Emissão", "Vencimento", "Valor pago", "Juros",
      "Cód. banco", "Banco", "Agência", "Conta", "Docto. pg.", "Emp.", "Cód. forma pgto.", "Forma pgto.", "Conta caixa",
      "Observação", "Descrição", "Histórico"}},
    {TOpcoesImpressaoRelatPagos::kSintetico, false, true, false,
     {"Cód. fornec.", "Fornecedor", "TD", "Documento", "Vencimento", "Valor pago", "Emp.", "Observação", "Histórico"}},
    {TOpcoesImpressaoRelatPagos::kResumido, false, false, false,
     {"Liquidação", "Cód. fornec.", "Fornecedor", "TD", "Documento", "Valor pago", "Cód. banco", "Banco", "Agência",
      "Conta", "Emp.", "Conta caixa", "Descrição"}},
  };
  for (const TCaso& c : casos) {
    TOpcoesImpressaoRelatPagos o;
    o.Tipo = c.tipo;
    o.ContasCaixa = c.caixa;
    o.Historicos = c.hist;
    o.Observacoes = c.obs;
    TFiltroRelatPagos f;
    f.CodEmpresaIni = "01";
    f.CodEmpresaFim = "02";
    QString planilha;
    const QStringList t = textos(exporta(f, o, planilha));
    const QString titulo = TExportaRelatPagos::FTitulo(c.tipo);
    ASSERT_FALSE(t.isEmpty());
    EXPECT_EQ(t[0], titulo);
    // The headings are written one after another, so their strings are expected as an unbroken run
    // starting at the first label.
    const int i = t.indexOf(c.colunas.first());
    ASSERT_GE(i, 0) << qPrintable(titulo);
    EXPECT_EQ(t.mid(i, c.colunas.size()), c.colunas) << qPrintable(titulo);
    // Codes go as the report shows them, as texts (each a shared string; a
    // number would not be): the supplier and the branch keep their zeros.
    for (const char* codigo : {"000001", "01"})
      EXPECT_TRUE(t.contains(QString::fromLatin1(codigo))) << codigo << " " << qPrintable(titulo);
    EXPECT_TRUE(m_livro.contains(QStringLiteral("name=\"Principal\""))) << qPrintable(m_livro);
  }
}

TEST_F(RiExcel, EstornosNegativosEChequesComoCH)
{
  TFiltroRelatPagos f;
  f.CodEmpresaIni = "01";
  f.CodEmpresaFim = "02";
  f.ConsideraEstornos = true;
  f.IncluiCheques = true;
  TOpcoesImpressaoRelatPagos o;
  QString planilha;
  const QStringList t = textos(exporta(f, o, planilha));
  // Six movements (NF1, two of NF2, NF4 and its reversal, NF3) plus one cheque.
  EXPECT_EQ(m_linhas, 7);
  EXPECT_TRUE(t.contains(QStringLiteral("PRE-DATADOS EMIT.")));
  EXPECT_TRUE(t.contains(QStringLiteral("123/000777")));
  // Amounts are stored as numbers in the sheet itself, so the negative is looked for there and not
  // among the shared strings.
  EXPECT_TRUE(planilha.contains(QStringLiteral("<v>-50</v>"))) << qPrintable(planilha.left(3000));
  EXPECT_FALSE(t.contains(QStringLiteral("CRUZ. DE CONTAS")));
}

TEST_F(RiExcel, TipoDeFornecedorDeOutrosDeixaAPlanilhaSoComOsTitulos)
{
  TFiltroRelatPagos f;
  f.CodEmpresaIni = "01";
  f.CodEmpresaFim = "02";
  // No payment belongs to a supplier of this type, so the export runs on an empty copy and must
  // still write its headings.
  f.CodTipoFor = "009";
  TOpcoesImpressaoRelatPagos o;
  QString planilha;
  const QStringList t = textos(exporta(f, o, planilha));
  EXPECT_EQ(m_linhas, 0);
  EXPECT_TRUE(t.contains(QStringLiteral("Liquidação")));
  EXPECT_FALSE(t.contains(QStringLiteral("ALFA INDUSTRIA LTDA")));
}
