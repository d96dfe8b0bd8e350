// The listing of saved entries ("Notas Fiscais de entrada.") on a real
// database: three entries of two branches with instalment payables (and a
// payable of the same code under another NUMORD that must not be taken),
// the synthetic and analytic texts as golden lines, the filters as a table
// (every value bound), the columns a configuration may name, the window's
// refusals and messages, and its layout on a 1366x768 screen.
#include "UApoioCadastros.h"
#include "UDestinoImpressaoTeste.h"
#include "UVerificaLayout.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UExecutorModal.h"
#include "core/controles/UServicosJanelas.h"
#include "purchasing/entry/UFEntMat.h"
#include "purchasing/entry/UFFiltroNfEntCMat.h"
#include "purchasing/entry/URelNfEntradaMat.h"
#include "reporting/textprint/UPFPreview.h"
#include "reporting/textprint/UPrintFast.h"
#include <QCheckBox>
#include <QDialog>
#include <QFileInfo>
#include <QListWidget>
#include <QProgressBar>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <gtest/gtest.h>
#include "UCliqueUsuario.h"

using namespace entmat;

namespace {

// Seeds one set of entries, payables, items and columns, then lets the tests drive the filter
// window or call TRelNfEntradaMat directly. The base class keeps the open window in janela, and
// the helpers ed, bt and filtro act on whatever it points to. Printed text is read back from the
// lines kept by the window's print engine, so a golden comparison needs abreJanela(), then
// destino(), then the print button, then impresso(). The seeded amounts feed the golden lines, so
// changing one of them changes the expected totals as well.
class ListagemEntradas : public TesteCadastro {
protected:
  void SetUp() override
  {
    // The base goes first because the steps below already use its database path and executar.
    TesteCadastro::SetUp();
    // Freezes the report clock at 02/05/2024 09:30:00, the stamp that opens the golden header
    // line. With the real time that line would differ on every run.
    TPrintFast::setRelogio([] { return QDateTime(QDate(2024, 5, 2), QTime(9, 30)); });
    // The output file sits beside the test database and is stored below as the PORTA of the report
    // settings, so printing goes to a file path.
    m_arquivo = QFileInfo(caminhoBanco()).absolutePath() + QStringLiteral("/entradas.prn");
    // These rows carry edge cases the tests rely on. The ACME name and the PARAFUSO description
    // are longer than their columns, so the listing has to cut them. Operation 501 must stay out
    // of the window's list, which shows 101 and 102. Term 002 has PRAZO2 and PRAZO3 at zero, so it
    // has a single instalment.
    for (const QString& sql : QStringList{
           "INSERT INTO FILIAIS (CODEMPRESA, NOMEEMPRESA) VALUES ('02', 'FILIAL DOIS')",
           "INSERT INTO FORNECE (CODFORNEC, NOME) VALUES ('000007', 'ACME MATERIAIS ELETRICOS E HIDRAULICOS LTDA')",
           "INSERT INTO FORNECE (CODFORNEC, NOME) VALUES ('000008', 'BETA SA')",
           "INSERT INTO CDOPERC (CODOPER, DESCRICAO, TPOPERACAO, STNFNAODESTACA) VALUES ('101', 'COMPRA', '9', 'N')",
           "INSERT INTO CDOPERC (CODOPER, DESCRICAO, TPOPERACAO, STNFNAODESTACA) VALUES ('102', 'DESPESA', 'D', 'N')",
           "INSERT INTO CDOPERC (CODOPER, DESCRICAO, TPOPERACAO, STNFNAODESTACA) VALUES ('501', 'VENDA', '1', 'N')",
           "INSERT INTO CONDPAG (CODPRAZO, DESCRICAO, PRAZO1, PRAZO2, PRAZO3) VALUES ('001', '30/60/90', 30, 60, 90)",
           "INSERT INTO CONDPAG (CODPRAZO, DESCRICAO, PRAZO1, PRAZO2, PRAZO3) VALUES ('002', '30', 30, 0, 0)",
           "INSERT INTO MATERIAIS (CODMAT, DESCRICAO) VALUES ('000001', 'PARAFUSO SEXTAVADO 10MM ACO INOXIDAVEL')",
           "INSERT INTO MATERIAIS (CODMAT, DESCRICAO) VALUES ('000002', 'ARRUELA')",
           QStringLiteral("INSERT INTO RELATORP (SISTEMA, OPCAOMENU, CONFIGLOCAL, TAMANHOFORM, LINHASCABECALHO, "
                          "LINHASRODAPE, PORTA) VALUES ('PAG', 'FFiltroE', '*DEFAULT*', 66, 0, 0, '%1')")
             .arg(m_arquivo),
         })
      executar(sql);
    // The arguments run branch, supplier, number, issue date, entry date, operation, term, NUMORD
    // and total. The totals add up to 300 + 150.50 + 1000 = 1,450.50, the figure on the golden
    // totals line.
    entrada("01", "000007", "000000123", "2024-03-01", "2024-03-05", "101", "001", 1, 300);
    entrada("01", "000008", "000000124", "2024-03-10", "2024-03-12", "102", "002", 2, 150.5);
    entrada("02", "000007", "000000125", "2024-04-01", "2024-04-02", "101", "001", 3, 1000);
    // Entry 123 is split into three payables of 100 that share its NUMORD 1. The default columns
    // show the first two, so the third appears nowhere in the golden text.
    pagar("01", "DP", "000000123-A", "000007", 1, "2024-03-31", 100);
    pagar("01", "DP", "000000123-B", "000007", 1, "2024-04-30", 100);
    pagar("01", "DP", "000000123-C", "000007", 1, "2024-05-30", 100);
    // The same supplier and code under another NUMORD (another document
    // type) and in another branch: neither belongs to the entry.
    pagar("01", "BL", "000000123-A", "000007", 99, "2024-01-01", 555);
    pagar("02", "DP", "000000123-A", "000007", 98, "2024-01-01", 777);
    pagar("01", "DP", "000000124-A", "000008", 2, "2024-04-09", 75.25);
    // The term has no second instalment: this one is not listed.
    pagar("01", "DP", "000000124-B", "000008", 2, "2024-05-09", 75.25);
    // Together with the 100 of entry 123, the second instalment of 500 here gives the 600.00
    // totalled under Parc.2.
    pagar("02", "DP", "000000125-A", "000007", 3, "2024-05-01", 500);
    pagar("02", "DP", "000000125-B", "000007", 3, "2024-06-01", 500);
    // The last three arguments are quantity, price and unit discount. Entry 124 gets no item, so
    // the analytic listing also has to cope with an entry that has no materials.
    item("01", "000000123", "000007", "000001", 10, 12.5, 0.5);
    item("01", "000000123", "000007", "000002", 100, 0.3, 0);
    item("02", "000000125", "000007", "000001", 2, 500, 0);
    // The spelling of the instalment fields matters: "Parcela1" prints amount and due date,
    // "PARCELA2" the amount alone. The final S marks a totalled column, here Total and Parc.2.
    colunas({"NFENTRCMAT|CODEMPRESA|Emp|2||N", "NFENTRCMAT|NUMERONF|Nota|9||N", "FORNECE|NOME|Fornecedor|25||N",
             "NFENTRCMAT|DT_EMISSAO|Emissao|10||N", "NFENTRCMAT|TOTALNF|Total|10|###,##0.00|S",
             "NFENTRCMAT|Parcela1|Parc.1|20||N", "NFENTRCMAT|PARCELA2|Parc.2|10|###,##0.00|S"});
  }
  void TearDown() override
  {
    // The clock is set on the class TPrintFast and not on an object, so it would otherwise stay
    // frozen for the tests that run afterwards.
    TPrintFast::setRelogio({});
    TesteCadastro::TearDown();
  }
  void entrada(const char* e, const char* f, const char* nf, const char* emissao, const char* entrada, const char* oper,
               const char* prazo, int numOrd, double total)
  {
    // NUMORD is padded to twelve digits, so 1 becomes 000000000001, in the same way as in pagar();
    // the listing pairs an entry with its payables through that text. QString::number writes a
    // decimal point whatever the locale, which SQL needs. The values are pasted between quotes, so
    // they must not contain an apostrophe.
    executar(QStringLiteral("INSERT INTO NFENTRCMAT (CODEMPRESA, CODFORNEC, NUMERONF, DT_EMISSAO, DT_ENTRADA, CODOPER, "
                            "CODPRAZO, NUMORD, TOTALNF) VALUES ('%1', '%2', '%3', '%4', '%5', '%6', '%7', '%8', %9)")
               .arg(e, f, nf, emissao, entrada, oper, prazo, QString::number(numOrd).rightJustified(12, '0'),
                    QString::number(total, 'f', 2)));
  }
  void pagar(const char* e, const char* tipo, const char* doc, const char* f, int numOrd, const char* venc, double v)
  {
    // Every payable is written unpaid and with the same issue date, so rows differ by branch,
    // type, code, supplier, NUMORD, due date and amount alone.
    executar(QStringLiteral("INSERT INTO DOCUPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, SITUACAO, DT_EMISSAO, "
                            "DT_VENCIMENTO, VALORDOCTO, VALORPAGO, NUMORD) VALUES ('%1', '%2', '%3', '%4', '1', "
                            "'2024-03-01', '%5', %6, 0, '%7')")
               .arg(e, tipo, doc, f, venc, QString::number(v, 'f', 2), QString::number(numOrd).rightJustified(12, '0')));
  }
  void item(const char* e, const char* nf, const char* f, const char* mat, double q, double preco, double desc)
  {
    // QString::number without a format keeps six significant digits. That is enough for values
    // such as 12.5 or 0.3, but a longer number would be rounded or written with an exponent.
    executar(QStringLiteral("INSERT INTO NFENTRIMAT (CODEMPRESA, NUMERONF, CODFORNEC, CODMAT, QUANTIDADE, PRECONF, "
                            "DESCVLR) VALUES ('%1', '%2', '%3', '%4', %5, %6, %7)")
               .arg(e, nf, f, mat, QString::number(q), QString::number(preco), QString::number(desc)));
  }
  // One VARCOREL row per "TABELA|CAMPO|title|width|mask|total", in order, in the default layout.
  void colunas(const QStringList& defs)
  {
    // The old rows go first, so a test can call this again to replace the whole layout. An empty
    // list leaves no column configured, which SemColunasSemLinhasECancelamento uses.
    executar(QStringLiteral("DELETE FROM VARCOREL WHERE NOMEFORM = 'FFILTRONFENTCMAT'"));
    int ordem = 0;
    for (const QString& d : defs) {
      // Empty parts are kept by the split, so "10||N" still yields an empty mask and leaves the
      // total flag in p[5]. A definition with fewer than six parts would be read past its end.
      const QStringList p = d.split(QLatin1Char('|'));
      // %1 appears twice, so the first arg() fills both ORDPAD and ORDEM with the position; the
      // second call then fills %2 to %7. PADRAO 'S' with SELECIONADO 'N' makes every column a
      // default one that the user has not chosen.
      executar(QStringLiteral("INSERT INTO VARCOREL (ORDPAD, TABELA, CAMPO, NOMEFORM, DESCRICAO, ORDEM, PADRAO, "
                              "SELECIONADO, TAMANHO, MASCARA, TOTALCOL) VALUES (%1, '%2', '%3', 'FFILTRONFENTCMAT', "
                              "'%4', %1, 'S', 'N', %5, '%6', '%7')")
                 .arg(ordem++)
                 .arg(p[0], p[1], p[2], p[3], p[4], p[5]));
    }
  }
  TFFiltroEntMat* abreJanela()
  {
    abre<TFFiltroEntMat>([] { return new TFFiltroEntMat(nullptr); });
    // Asks the print engine to keep its lines. It has to be set before printing, because
    // impresso() reads them from there.
    filtro()->motor()->ForcarGuardarConteudo = true;
    return filtro();
  }
  // The cast is unchecked, so call this only while janela points at the filter window.
  // EstadosPeloUsuario starts with the entry window in janela and switches the pointer before
  // using it.
  TFFiltroEntMat* filtro() { return static_cast<TFFiltroEntMat*>(janela.data()); }
  // The destination dialog answers "&Imprimir" (or cancels).
  void destino(const QString& botao)
  {
    // The executor stands in for running a modal dialog and stays in force until another one is
    // set, so a test can switch between printing and cancelling by calling destino() again.
    TExecutorModal::setExecutor([this, botao](QDialog* d) {
      return teste::respondeDestino(d, botao, m_destinos);
    });
  }
  QStringList impresso()
  {
    // Blank lines at the end of the page are dropped, which lets the golden lists finish at the
    // totals. Blank lines in the middle and blanks at the end of a line are kept and do count in a
    // comparison.
    QStringList l = filtro()->motor()->ConteudoGuardado();
    while (!l.isEmpty() && l.last().trimmed().isEmpty()) l.removeLast();
    return l;
  }
  // The keys of the entries the filter reads.
  QStringList entradas(const TFiltroNfEntMat& f)
  {
    // The default columns are passed because the query is built from filter and columns together.
    // The key is read from the first two fields, which hold branch and number whatever columns are
    // configured.
    QList<TColunaNfEntMat> c = TRelNfEntradaMat::FColunas(conexao(), false);
    TConsulta q(conexao());
    TRelNfEntradaMat::PAbre(q, f, c);
    QStringList r;
    // Rows are kept in the order the query returns them, so a comparison with this list checks the
    // sorting as well as the selection.
    for (; !q.Eof(); q.Next()) r << q.Fields(0).AsString() + QLatin1Char('|') + q.Fields(1).AsString();
    return r;
  }

  // The lines that differ, to read in a failure.
  static std::string diferencas(const QStringList& a, const QStringList& b)
  {
    QString r;
    // Runs to the longer of the two lists. The size tests come before a[i] and b[i], and value(i)
    // gives an empty text for a missing line. Both texts go into one arg() call, so a percent mark
    // printed in the first is not taken for a placeholder of the second.
    for (qsizetype i = 0; i < qMax(a.size(), b.size()); ++i)
      if (i >= a.size() || i >= b.size() || a[i] != b[i])
        r += QStringLiteral("%1: [%2]\n   [%3]\n").arg(i).arg(a.value(i), b.value(i));
    return r.toStdString();
  }
  // A date edit left blank ("  /  /    ").
  static bool semData(const QLineEdit* e) { return !e->text().contains(QRegularExpression(QStringLiteral("\\d"))); }

  // Path given to the report as its port; the tests read the kept lines and not this file.
  QString m_arquivo;
  // Handed to respondeDestino() to count the destination dialogs it answers.
  int m_destinos = 0;
};

// No filter is filled in, so both branches are listed and the header shows the open period
// 01/01/1950 to 01/01/2999 for both dates.
TEST_F(ListagemEntradas, SinteticoComParcelasDaPropriaEntradaETotais)
{
  abreJanela();
  EXPECT_EQ(janela->windowTitle(), QStringLiteral("Notas Fiscais de entrada."));
  destino(QStringLiteral("BtImprimir"));
  bt("BtImp")->click();
  // One print must ask for the destination once.
  EXPECT_EQ(m_destinos, 1);
  EXPECT_EQ(novasMensagens(), QStringList());
  // The supplier's name is cut at its width of 25. Total adds 300.00 + 150.50 + 1,000.00 =
  // 1,450.50 and Parc.2 adds 100.00 + 500.00 = 600.00, while Parc.1 is not flagged for totals and
  // stays blank on the last line. The row of entry 124 is padded to 102 characters because the
  // blanks before its empty second instalment are compared too.
  const QStringList esperado = {
    "02/05/2024 09:30:00                 Relatorio de Notas Fiscais de Entrada (* Sintetico *)                        Página: 0001",
    "FILIAL UM                                                      Data de Emissao 01/01/1950 a 01/01/2999 ** Data de Entrada 01/01/1950 a 01/01/2999",
    "Contas a Pagar                                                                                                               ",
    " ",
    "Emp  Nota        Fornecedor                  Emissao  Total        Parc.1/Vencimento                 Parc.2/Vencimento       ",
    QString(125, '-'),
    // The first instalment of the entry's own NUMORD and branch, with its
    // due date ("Parcela1"); the second without it ("PARCELA2"), totalled.
    "01   000000123   ACME MATERIAIS ELETRICOS    01/03/2024    300,00       100,00 31/03/2024                 100,00",
    // The term has no second instalment: its column stays empty.
    QStringLiteral("01   000000124   BETA SA                     10/03/2024    150,50        75,25 09/04/2024").leftJustified(102),
    "02   000000125   ACME MATERIAIS ELETRICOS    01/04/2024  1.000,00       500,00 01/05/2024                 500,00",
    QString(125, '-'),
    "Totalizacao --->>                                       1.450,50                                         600,00",
  };
  const QStringList linhas = impresso();
  EXPECT_EQ(linhas, esperado) << diferencas(linhas, esperado);
  // The filters are cleared after printing.
  EXPECT_EQ(ed("CodEmpresa1")->text(), QString());
  EXPECT_TRUE(semData(ed("EmissaoIni")));
}

TEST_F(ListagemEntradas, AnaliticoListaOsMateriaisDeCadaEntrada)
{
  abreJanela();
  destino(QStringLiteral("BtImprimir"));
  janela->findChild<QRadioButton*>(QStringLiteral("RbAnalitico"))->setChecked(true);
  // The range 01 to 02 selects the same three entries as the blank filter of the synthetic test,
  // so the entry rows and totals can be compared between the two.
  ed("CodEmpresa1")->setText(QStringLiteral("01"));
  ed("CodEmpresa2")->setText(QStringLiteral("02"));
  bt("BtImp")->click();
  EXPECT_EQ(novasMensagens(), QStringList());
  // The materials work out as (12.50 - 0.50) x 10 = 120.00, (0.30 - 0) x 100 = 30.00 and (500 - 0)
  // x 2 = 1,000.00. One blank line comes before the materials and two after them, so entry 124,
  // without any, leaves three blank lines in a row. Material amounts do not enter the final
  // totals, which equal those of the synthetic listing.
  const QStringList esperado = {
    "02/05/2024 09:30:00                 Relatorio de Notas Fiscais de Entrada (* Analitico *)                        Página: 0001",
    "FILIAL UM                                                      Data de Emissao 01/01/1950 a 01/01/2999 ** Data de Entrada 01/01/1950 a 01/01/2999",
    "Contas a Pagar                                                                                                               ",
    " ",
    "Emp  Nota        Fornecedor                  Emissao  Total        Parc.1/Vencimento                 Parc.2/Vencimento       ",
    "  Material                            Quant.    Preco     Desc.     Total",
    QString(125, '-'),
    "01   000000123   ACME MATERIAIS ELETRICOS    01/03/2024    300,00       100,00 31/03/2024                 100,00",
    " ",
    // Each material's total is (price - discount) x quantity.
    "  000001  PARAFUSO SEXTAVADO 10MM AC       10,00     12,50      0,50    120,00",
    "  000002  ARRUELA                         100,00      0,30      0,00     30,00",
    " ",
    " ",
    QStringLiteral("01   000000124   BETA SA                     10/03/2024    150,50        75,25 09/04/2024").leftJustified(102),
    " ",
    " ",
    " ",
    "02   000000125   ACME MATERIAIS ELETRICOS    01/04/2024  1.000,00       500,00 01/05/2024                 500,00",
    " ",
    "  000001  PARAFUSO SEXTAVADO 10MM AC        2,00    500,00      0,00  1.000,00",
    " ",
    " ",
    QString(125, '-'),
    "Totalizacao --->>                                       1.450,50                                         600,00",
  };
  const QStringList linhas = impresso();
  EXPECT_EQ(linhas, esperado) << diferencas(linhas, esperado);
}

TEST_F(ListagemEntradas, ColunasEscolhidasDepoisDeConfigurar)
{
  // Marks two of the seven columns as chosen. They must have no effect until the configuration
  // dialog has been opened from the window.
  executar(QStringLiteral("UPDATE VARCOREL SET SELECIONADO = 'S' WHERE NOMEFORM = 'FFILTRONFENTCMAT' "
                          "AND CAMPO IN ('NUMERONF', 'TOTALNF')"));
  abreJanela();
  EXPECT_FALSE(filtro()->Configurado());
  QStringList titulos;
  // The lambda holds a reference to the local list of titles; destino() replaces it before the
  // next dialog is opened.
  TExecutorModal::setExecutor([&titulos](QDialog* d) {
    titulos << d->windowTitle();
    return int(QDialog::Rejected);
  });
  bt("BtConfig")->click();
  EXPECT_EQ(titulos, QStringList{QStringLiteral("Configuração de Notas Fiscais de Entradas")});
  // The dialog was answered with Rejected, so opening it is enough to count as configured.
  EXPECT_TRUE(filtro()->Configurado());
  // Once configured, the chosen columns are listed, not the default ones.
  destino(QStringLiteral("BtImprimir"));
  bt("BtImp")->click();
  QStringList linhas;
  // Trimmed so that the comparison depends on the columns and their spacing, not on where the page
  // places the line.
  for (const QString& l : impresso()) linhas << l.trimmed();
  EXPECT_TRUE(linhas.contains(QStringLiteral("Nota        Total"))) << linhas.join('\n').toStdString();
  EXPECT_TRUE(linhas.contains(QStringLiteral("000000123       300,00")));
  // The totals label runs past the first totalled column: the total follows it.
  EXPECT_EQ(linhas.last(), QStringLiteral("Totalizacao --->>  1.450,50"));
  // Two narrow columns fit a page of 80 characters.
  EXPECT_EQ(filtro()->motor()->PageWidth, 80);
}

TEST_F(ListagemEntradas, FiltrosDaSelecao)
{
  struct Caso {
    const char* e1;
    const char* e2;
    const char* fornec;
    QDate emIni, emFim, enIni, enFim;
    QStringList operacoes;
    QStringList esperado;
  };
  // The open period that the window puts in blank date fields. With these limits, the dates
  // exclude none of the seeded entries.
  const QDate ini(1950, 1, 1), fim(2999, 1, 1);
  const QStringList todas{"01|000000123", "01|000000124", "02|000000125"};
  // Each group of rows narrows one filter while the others stay open. Both ends of a period are
  // included: issue dates 10/03 to 01/04 take entry 124 of 10/03 and entry 125 of 01/04. An empty
  // operation list or supplier adds no restriction. The text "101') OR ('1'='1" is cut to 101 and
  // finds what that operation finds, entries 123 and 125.
  const QList<Caso> casos = {
    {"01", "02", "", ini, fim, ini, fim, {}, todas},
    {"02", "02", "", ini, fim, ini, fim, {}, {"02|000000125"}},
    {"01", "02", "000008", ini, fim, ini, fim, {}, {"01|000000124"}},
    {"01", "02", "", QDate(2024, 3, 10), QDate(2024, 4, 1), ini, fim, {}, {"01|000000124", "02|000000125"}},
    {"01", "02", "", ini, fim, QDate(2024, 3, 1), QDate(2024, 3, 5), {}, {"01|000000123"}},
    {"01", "02", "", ini, fim, ini, fim, {"101"}, {"01|000000123", "02|000000125"}},
    {"01", "02", "", ini, fim, ini, fim, {"101", "102"}, todas},
    // Values that would change the statement if pasted into it (codes cut to their columns' length).
    {"01", "02", "", ini, fim, ini, fim, {"101') OR ('1'='1"}, {"01|000000123", "02|000000125"}},
    {"01", "02", "", ini, fim, ini, fim, {"')-"}, {}},
    {"01", "02", "' OR '1'='1", ini, fim, ini, fim, {}, {}},
  };
  for (const Caso& c : casos) {
    // The members are filled by position, so the order here must follow the declaration of
    // TFiltroNfEntMat.
    TFiltroNfEntMat f{c.e1, c.e2, c.fornec, c.emIni, c.emFim, c.enIni, c.enFim, c.operacoes};
    EXPECT_EQ(entradas(f), c.esperado) << c.e1 << " " << c.fornec << " " << c.operacoes.join(',').toStdString();
  }
  TFiltroNfEntMat f{"01", "02", "000008", ini, fim, ini, fim, {"101", "102"}};
  // The statement itself must hold parameter names in place of the codes, with one numbered
  // parameter per chosen operation: two operations give POPER0 and POPER1.
  const QString sql = TRelNfEntradaMat::FSql(f, TRelNfEntradaMat::FColunas(conexao(), false));
  EXPECT_FALSE(sql.contains("000008"));
  EXPECT_TRUE(sql.contains("IN (:POPER0, :POPER1)"));
}

TEST_F(ListagemEntradas, ColunasSoDosConjuntosDaListagem)
{
  struct Caso {
    const char* def;
    bool aceita;
  };
  // Columns may come from the entry, supplier, branch, operation and term tables, and from the
  // numbered instalments, whose names are accepted in lower case too. An unknown field, a table
  // outside these sets and a field name with more SQL behind it are refused.
  const QList<Caso> casos = {
    {"NFENTRCMAT|TOTALNF|T|10||N", true},      {"FORNECE|NOME|N|10||N", true},
    {"FILIAIS|NOMEEMPRESA|F|10||N", true},     {"CDOPERC|DESCRICAO|O|10||N", true},
    {"CONDPAG|DESCRICAO|P|10||N", true},       {"NFENTRCMAT|parcela3|P3|10||N", true},
    {"NFENTRCMAT|NAOEXISTE|X|10||N", false},   {"USUARIOS|SENHA|S|10||N", false},
    {"NFENTRCMAT|TOTALNF FROM USUARIOS --|S|10||N", false},
  };
  for (const Caso& c : casos) {
    // Replaces the whole layout with this single column; FColunas reads it from the database on
    // the next call.
    colunas({QString::fromLatin1(c.def)});
    bool aceita = true;
    try {
      // A refusal arrives as EErro. Any other exception is not caught here and fails the test, so
      // a broken query is not mistaken for a refused column.
      TRelNfEntradaMat::FColunas(conexao(), false);
    } catch (const EErro&) {
      aceita = false;
    }
    EXPECT_EQ(aceita, c.aceita) << c.def;
  }
  // A refused column stops the listing with a message naming it; nothing is printed.
  colunas({"USUARIOS|SENHA|Senha|10||N"});
  abreJanela();
  destino(QStringLiteral("BtImprimir"));
  bt("BtImp")->click();
  const QStringList m = novasMensagens();
  // ASSERT and not EXPECT, because m[0] is read next and an empty list would have no such element.
  ASSERT_EQ(m.size(), 1);
  EXPECT_TRUE(m[0].contains("USUARIOS.SENHA")) << m[0].toStdString();
  EXPECT_EQ(impresso(), QStringList());
}

TEST_F(ListagemEntradas, RecusasDosFiltros)
{
  abreJanela();
  // The field campo receives valor and is left the way a user leaves it, after outroCampo was
  // filled directly; mensagem is the expected warning and depois the text the field must hold
  // afterwards.
  struct Caso {
    const char* campo;
    const char* valor;
    const char* outroCampo;
    const char* outroValor;
    QString mensagem;
    QString depois;
  };
  const QString vazia = QStringLiteral("//");
  // The branch range is checked from either end: leaving the first with 2 while the second is 01,
  // or the second with 1 while the first is 02, gives the same message. The bad dates cover an
  // impossible day, an impossible month and 31/02, which fits the mask but is not in the calendar.
  const QList<Caso> casos = {
    {"CodEmpresa1", "9", "CodEmpresa2", "", "Empresa não cadastrada!", ""},
    {"CodEmpresa2", "9", "CodEmpresa1", "", "Empresa não cadastrada!", ""},
    {"CodEmpresa1", "2", "CodEmpresa2", "01", "A segunda empresa ou filial não pode ser inferior a primeira!", ""},
    {"CodEmpresa2", "1", "CodEmpresa1", "02", "A segunda empresa ou filial não pode ser inferior a primeira!", ""},
    {"CodFornec", "999", "CodEmpresa1", "", "Fornecedor não cadastrado!", ""},
    {"EmissaoIni", "99/99/2024", "EmissaoFim", "", "Data inicial de emissão inválida.", vazia},
    {"EmissaoFim", "32/01/2024", "EmissaoIni", "", "Data final da emissão inválida.", vazia},
    {"EntradaIni", "00/13/2024", "EntradaFim", "", "Data inicial de entrada inválida.", vazia},
    {"EntradaFim", "31/02/2024", "EntradaIni", "", "Data final de entrada inválida.", vazia},
  };
  for (const Caso& c : casos) {
    // Clears what the previous case left in the fields; the next line drains any pending messages
    // so that the check sees those of this case alone.
    teste::clica(filtro(), QStringLiteral("BtNovoRel"));
    novasMensagens();
    // setText does not leave the field, so the check on leaving this second field does not run and
    // cannot add a message of its own.
    ed(c.outroCampo)->setText(QString::fromLatin1(c.outroValor));
    saiCom(ed(c.campo), QString::fromLatin1(c.valor));
    EXPECT_EQ(novasMensagens(), QStringList{c.mensagem}) << c.campo;
    EXPECT_EQ(ed(c.campo)->text(), c.depois) << c.campo;
    // A refused field takes the focus back, so the user cannot move on with it wrong.
    EXPECT_EQ(foco(), ed(c.campo)) << c.campo;
  }
  // Accepted: codes padded, blank dates take the open period, the supplier found.
  teste::clica(filtro(), QStringLiteral("BtNovoRel"));
  // Codes are padded to the length of their column: 1 becomes 01 for a branch and 7 becomes 000007
  // for a supplier.
  saiCom(ed("CodEmpresa1"), QStringLiteral("1"));
  EXPECT_EQ(ed("CodEmpresa1")->text(), QStringLiteral("01"));
  saiCom(ed("CodFornec"), QStringLiteral("7"));
  EXPECT_EQ(ed("CodFornec")->text(), QStringLiteral("000007"));
  saiCom(ed("EmissaoIni"), vazia);
  EXPECT_EQ(ed("EmissaoIni")->text(), QStringLiteral("01/01/1950"));
  saiCom(ed("EmissaoFim"), vazia);
  EXPECT_EQ(ed("EmissaoFim")->text(), QStringLiteral("01/01/2999"));
  EXPECT_EQ(novasMensagens(), QStringList());
  // The end of a period before its start is refused by the period check.
  ed("EntradaIni")->setText(QStringLiteral("10/03/2024"));
  saiCom(ed("EntradaFim"), QStringLiteral("01/03/2024"));
  EXPECT_EQ(novasMensagens().size(), 1);
  EXPECT_EQ(foco(), ed("EntradaFim"));
}

TEST_F(ListagemEntradas, SemColunasSemLinhasECancelamento)
{
  abreJanela();
  // The destination dialog cancelled: nothing printed, the filters kept.
  destino(QStringLiteral("BtCancelar"));
  // A value is placed in the form so that the cancelled print can be told apart from a finished
  // one, which clears it.
  ed("CodFornec")->setText(QStringLiteral("000008"));
  bt("BtImp")->click();
  EXPECT_EQ(impresso(), QStringList());
  EXPECT_EQ(ed("CodFornec")->text(), QStringLiteral("000008"));
  // No entry in the selection: the information, and the filters cleared.
  destino(QStringLiteral("BtImprimir"));
  ed("EmissaoIni")->setText(QStringLiteral("01/01/2020"));
  ed("EmissaoFim")->setText(QStringLiteral("31/12/2020"));
  bt("BtImp")->click();
  EXPECT_EQ(novasMensagens(), QStringList{"Não existe valores para esta seleção."});
  EXPECT_EQ(ed("CodFornec")->text(), QString());
  EXPECT_EQ(impresso(), QStringList());
  // No column configured.
  colunas({});
  // The layout was emptied while the window was open, so this shows that columns are read when
  // printing and not when the window opens.
  bt("BtImp")->click();
  EXPECT_EQ(novasMensagens(), QStringList{QStringLiteral("Não existem campos definidos para esta consulta.\rFavor "
                                                         "entrar em contato com suporte ZIV para realizar devidas "
                                                         "configurações!")});
  // "Selecionar todos" checks and unchecks every operation of purchases and expenses.
  auto* lista = janela->findChild<QListWidget*>(QStringLiteral("ListOper"));
  // Of the three seeded operations, 501 is left out, and the items are read by index below.
  ASSERT_EQ(lista->count(), 2);
  EXPECT_EQ(lista->item(0)->text(), QStringLiteral("101-COMPRA"));
  // The second item is watched, which shows that the box acts on the whole list and not just on
  // the current row.
  janela->findChild<QCheckBox*>(QStringLiteral("CheckBox1"))->click();
  EXPECT_EQ(lista->item(1)->checkState(), Qt::Checked);
  janela->findChild<QCheckBox*>(QStringLiteral("CheckBox1"))->click();
  EXPECT_EQ(lista->item(1)->checkState(), Qt::Unchecked);
}

// The filter as its user meets it, opened by the entry window's "&Lista":
// each step (keys, typing, clicks), then the focus, the fields, the checked
// operations, the progress bar and the buttons that can be clicked.
TEST_F(ListagemEntradas, EstadosPeloUsuario)
{
  TServicosJanelas::setUsuarioLogado([] { return QStringLiteral("ADMIN"); });
  TServicosJanelas::setFilialLogada([] { return QStringLiteral("01"); });
  abre<TFEntMat>([] { return new TFEntMat(); });
  processa();
  // Keeps hold of the entry window, because janela is about to point at the filter; the last part
  // of the test returns to it.
  QPointer<QWidget> entrada = janela;
  teste::clica(static_cast<TFEntMat*>(janela.data())->botao("BtLista"));
  processa();
  // The global pointer is used on the next line, so the test has to stop here if the button opened
  // nothing.
  ASSERT_FALSE(FFiltroEntMat.isNull());
  janela = FFiltroEntMat.data();
  mostra(janela);
  processa();
  // Drops whatever messages opening the windows produced, since every step below expects none.
  novasMensagens();
  // abreJanela() is not used on this path, so the keeping of printed lines is turned on here.
  filtro()->motor()->ForcarGuardarConteudo = true;
  destino(QStringLiteral("BtImprimir"));
  auto* lista = janela->findChild<QListWidget*>(QStringLiteral("ListOper"));
  auto* progresso = janela->findChild<QProgressBar*>(QStringLiteral("ProgressEnt"));
  // Types into the focused field, leaves it with the given key and lets the pending events run, so
  // the focus has settled before it is checked.
  const auto digitaESai = [this](const char* texto, int tecla_) {
    digita(QString::fromLatin1(texto));
    tecla(tecla_);
    processa();
  };
  const QStringList botoes{"BtImp", "BtNovoRel", "BtConfig", "BitBtn3"};
  const QString vazia = QStringLiteral("//"); // a blank date as its mask edit gives it
  struct Caso {
    const char* nome;
    std::function<void()> passo;
    const char* foco;
    QStringList campos; // CodEmpresa1, CodEmpresa2, CodFornec, EmissaoIni, EmissaoFim, EntradaIni, EntradaFim
    int marcadas;
  };
  const QStringList limpos{"", "", "", vazia, vazia, vazia, vazia};
  // The steps are one continuous session: each starts from the fields and focus left by the one
  // before, so they cannot be reordered or run alone. A blank date left with Enter takes its
  // limit, 01/01/1950 or 01/01/2999. From EmissaoIni, four Enters pass the four dates and reach
  // the operation list.
  const std::vector<Caso> casos{
    {"aberto", [] {}, "CodEmpresa1", limpos, 0},
    {"primeira empresa com Enter", [&] { digitaESai("1", Qt::Key_Return); }, "CodEmpresa2",
     {"01", "", "", vazia, vazia, vazia, vazia}, 0},
    {"última empresa com Enter", [&] { digitaESai("2", Qt::Key_Return); }, "CodFornec",
     {"01", "02", "", vazia, vazia, vazia, vazia}, 0},
    {"fornecedor com Enter", [&] { digitaESai("7", Qt::Key_Return); }, "EmissaoIni",
     {"01", "02", "000007", vazia, vazia, vazia, vazia}, 0},
    {"emissão inicial em branco", [&] { tecla(Qt::Key_Return); }, "EmissaoFim",
     {"01", "02", "000007", "01/01/1950", vazia, vazia, vazia}, 0},
    {"seta acima volta", [&] { tecla(Qt::Key_Up); }, "EmissaoIni",
     {"01", "02", "000007", "01/01/1950", vazia, vazia, vazia}, 0},
    {"as datas com Enter", [&] { for (int i = 0; i < 4; ++i) tecla(Qt::Key_Return); }, "ListOper",
     {"01", "02", "000007", "01/01/1950", "01/01/2999", "01/01/1950", "01/01/2999"}, 0},
    {"espaço marca a operação", [&] {
       // Selects the second operation first, so the space bar has a current row to check.
       lista->setCurrentRow(1);
       tecla(Qt::Key_Space, QStringLiteral(" "));
     }, "ListOper", {"01", "02", "000007", "01/01/1950", "01/01/2999", "01/01/1950", "01/01/2999"}, 1},
    {"Enter na lista segue", [&] { tecla(Qt::Key_Return); }, "CheckBox1",
     {"01", "02", "000007", "01/01/1950", "01/01/2999", "01/01/1950", "01/01/2999"}, 1},
    {"selecionar todos", [&] { teste::clica(janela->findChild<QCheckBox*>(QStringLiteral("CheckBox1"))); }, "CheckBox1",
     {"01", "02", "000007", "01/01/1950", "01/01/2999", "01/01/1950", "01/01/2999"}, 2},
    {"limpar", [&] { teste::clica(bt("BtNovoRel")); }, "CodEmpresa1", limpos, 0},
    {"impresso e limpo", [&] {
       teste::clica(bt("BtImp"));
       // Eleven lines, as in the synthetic golden list: five of heading, a rule, three entries, a
       // rule and the totals. It is read inside the step, right after the print.
       EXPECT_EQ(impresso().size(), 11);
     }, "CodEmpresa1", limpos, 0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    c.passo();
    processa();
    EXPECT_EQ(novasMensagens(), QStringList());
    // foco() is dereferenced on the next line, so a window without focus must end the test here.
    ASSERT_TRUE(foco());
    EXPECT_EQ(foco()->objectName(), QString::fromLatin1(c.foco));
    QStringList campos;
    for (const char* n : {"CodEmpresa1", "CodEmpresa2", "CodFornec", "EmissaoIni", "EmissaoFim", "EntradaIni", "EntradaFim"})
      campos << ed(n)->text();
    EXPECT_EQ(campos, c.campos);
    int marcadas = 0;
    // The comparison adds 1 for a checked operation and 0 for any other.
    for (int i = 0; i < lista->count(); ++i) marcadas += lista->item(i)->checkState() == Qt::Checked;
    EXPECT_EQ(marcadas, c.marcadas);
    EXPECT_FALSE(progresso->isVisible());
    // habilitados() is given the four button names and must return them all, so no button may stay
    // disabled after a step, printing included.
    EXPECT_EQ(habilitados(botoes), botoes);
    EXPECT_TRUE(janela->findChild<QRadioButton*>(QStringLiteral("RbSintetico"))->isChecked());
  }
  EXPECT_EQ(progresso->palette().color(QPalette::Highlight), QColor(Qt::blue));
  // Esc closes the window, which frees itself.
  tecla(Qt::Key_Escape);
  processa();
  // Qt holds back deletions requested with deleteLater() from ordinary event processing at this
  // level, so they are delivered explicitly; without this the pointer could still be set although
  // the window was closed.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(FFiltroEntMat.isNull());
  // "Sai&r" does the same on a window opened again with F6.
  janela = entrada;
  // Shows the entry window again, now that the filter is gone, because F6 is sent to it.
  mostra(janela);
  processa();
  // The window may have no focused widget, or a hidden one; in that case the key goes to the
  // window itself.
  QWidget* focado = janela->focusWidget();
  teclaEm(focado && focado->isVisible() ? focado : janela.data(), Qt::Key_F6);
  processa();
  ASSERT_FALSE(FFiltroEntMat.isNull());
  // A separate guarded pointer to this second window, which turns null when the window is
  // destroyed and so proves that the button freed it.
  QPointer<TFFiltroEntMat> segunda = FFiltroEntMat;
  teste::clica(segunda->findChild<QPushButton*>(QStringLiteral("BitBtn3")));
  processa();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(segunda.isNull());
}

TEST_F(ListagemEntradas, JanelaEm1366x768)
{
  abreJanela();
  // The window takes the size its layout asks for, so the limits below measure what the contents
  // need. The height must leave 40 of the 768 pixels free.
  janela->resize(janela->sizeHint());
  EXPECT_LE(janela->frameGeometry().width(), 1366);
  EXPECT_LE(janela->frameGeometry().height(), 768 - 40);
  EXPECT_EQ(teste::problemasDeLayout(janela), QStringList());
}

} // namespace
