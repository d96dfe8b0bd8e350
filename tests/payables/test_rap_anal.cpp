// The analytic open-payables report: the printed lines of its five layouts
// over a small fixture (post-dated cheques of any branch, split documents,
// day, month and supplier breaks, TOTAL GERAL), every subtotal equal to the
// lines above it, the shares of split documents, the statement's filters
// with hostile values bound, and its window: the refusals of the checks, the
// workbook read back, the options kept in ContasAPagar.ini and the question
// asked when a run is interrupted.
#include "UApoioCadastros.h"
#include "core/base/UPastaPrograma.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UExecutorModal.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "payables/queries/UFRApAnal.h"
#include "payables/queries/URapAnal.h"
#include "reporting/textprint/UClassGeraRelatorioExcel.h"
#include "reporting/textprint/UConfiguraImpressao.h"
#include "reporting/textprint/UPrintFast.h"
#include <QButtonGroup>
#include <QCheckBox>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QListWidget>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTableWidget>
#include <functional>
#include <memory>

namespace {

QString rnV(double v) { return QString::number(v, 'f', 2).replace(u'.', u',').rightJustified(10, u' '); }

// The lines after the page header, without trailing blanks and empty page ends.
QStringList rnCorpo(const QStringList& conteudo)
{
  QStringList l;
  bool corpo = false;
  int regras = 0;
  for (QString s : conteudo) {
    while (s.endsWith(u' ')) s.chop(1);
    if (!corpo) {
      // The header ends at the rule under the column headers.
      if (s.startsWith(QLatin1String("EMP ")) || s.startsWith(QLatin1String("VENCIMENTO ")) ||
          s.startsWith(QLatin1String("MES / ANO")))
        regras = 1;
      else if (regras && !s.isEmpty() && s == QString(s.size(), u'-')) corpo = true;
      continue;
    }
    if (s.isEmpty() && l.size() >= 2 && l[l.size() - 1].isEmpty() && l[l.size() - 2].isEmpty()) {
      // The rest of the page is filled with empty lines: the next page's
      // lines start after its header.
      while (!l.isEmpty() && l.last().isEmpty()) l.removeLast();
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

class RnBase : public TesteCadastro {
protected:
  void SetUp() override
  {
    TesteCadastro::SetUp();
    NomeFilialAtual = QStringLiteral("FILIAL UM");
    TituloSistema = QStringLiteral("CONTAS A PAGAR");
    for (const char* sql : {
           "UPDATE OR INSERT INTO FILIAIS (CODEMPRESA, NOMEEMPRESA) VALUES ('01', 'FILIAL UM') MATCHING (CODEMPRESA)",
           "UPDATE OR INSERT INTO FILIAIS (CODEMPRESA, NOMEEMPRESA) VALUES ('02', 'FILIAL DOIS') MATCHING (CODEMPRESA)",
           "INSERT INTO TIPOFOR (CODTIPO, DESCTIPO) VALUES ('001', 'INDUSTRIA')",
           "INSERT INTO TIPOFOR (CODTIPO, DESCTIPO) VALUES ('002', 'SERVICOS')",
           "INSERT INTO FORNECE (CODFORNEC, NOME, CODTIPO) VALUES ('000001', 'ALFA INDUSTRIA LTDA', '001')",
           "INSERT INTO FORNECE (CODFORNEC, NOME, CODTIPO) VALUES ('000002', 'BETA SERVICOS', '002')",
           "INSERT INTO TIPODOC (TIPODOCTO, DESCTIPO) VALUES ('DP', 'DUPLICATA')",
           "INSERT INTO TIPODOC (TIPODOCTO, DESCTIPO) VALUES ('NF', 'NOTA FISCAL')",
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
    const QString arquivo = QFileInfo(caminhoBanco()).absolutePath() + QStringLiteral("/analitico.prn");
    executar(QStringLiteral("INSERT INTO RELATORP (SISTEMA, OPCAOMENU, CONFIGLOCAL, TAMANHOFORM, LINHASCABECALHO, "
                            "LINHASRODAPE, PORTA) VALUES ('PAG', 'FRApAnal', '*DEFAULT*', 66, 0, 0, '%1')")
               .arg(arquivo));
    // A1: own cost centre; X3: split in three equal shares; Y2: 100,01 split
    // in two; N1: neither cost centre nor split; D2: next month; Q1 a
    // second currency; outside: paid, another branch.
    documento("01", "DP", "A1", "000001", "2024-03-01", "2024-03-10", 100, 10, 0, "1", "1010001", "0000001",
              "COMPRA DE MATERIAL DE ESCRITORIO PARA O SETOR ADMINISTRATIVO");
    documento("01", "NF", "X3", "000002", "2024-03-02", "2024-03-10", 150, 0, 50, "3", "1010001", "", "SERVICOS");
    movimento("NF", "X3", "000002", "000000000001", "5", 50);
    rateio("NF", "X3", "000002", "0000001", 10);
    rateio("NF", "X3", "000002", "0000002", 10);
    rateio("NF", "X3", "000002", "0000003", 10);
    documento("01", "DP", "Y2", "000001", "2024-03-03", "2024-03-15", 100.01, 0, 0, "1", "", "", "");
    rateio("DP", "Y2", "000001", "0000001", 1);
    rateio("DP", "Y2", "000001", "0000002", 1);
    documento("01", "DP", "N1", "000002", "2024-03-04", "2024-03-15", 40, 0, 0, "5", "", "", "");
    documento("01", "DP", "D2", "000001", "2024-03-05", "2024-04-05", 300, 0, 0, "1", "1010001", "0000002", "");
    documento("01", "DP", "Q1", "000002", "2024-03-05", "2024-04-06", 20, 0, 0, "1", "", "", "", "02");
    documento("01", "DP", "P1", "000001", "2024-03-01", "2024-03-10", 999, 0, 999, "2", "", "", "");
    movimento("DP", "P1", "000001", "000000000002", "4", 999);
    documento("02", "DP", "F1", "000001", "2024-03-01", "2024-03-10", 999, 0, 0, "1", "", "", "");
    // Post-dated cheques: of branch ZZ (any range), a long number; posted: out.
    cheque("ZZ", "1234567", "000002", "2024-03-20", 75, nullptr);
    cheque("01", "88", "000001", "2024-03-21", 999, "S");
  }
  void documento(const char* emp, const char* tipo, const char* doc, const char* forn, const char* emissao,
                 const char* venc, double valor, double desc, double pago, const char* situacao, const char* conta,
                 const char* cc, const char* hist, const char* moeda = "01")
  {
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
    executar(QStringLiteral("INSERT INTO MOVIPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, NUMORD, TIPOMOV, "
                            "DT_MOVIMENTO, DT_VENCIMENTO, VALORMOV, JUROSMULTA, VALORDESC, ESTORNADO) VALUES "
                            "('01', '%1', '%2', '%3', '%4', '%5', '2024-03-05', '2024-03-05', %6, 0, 0, 'N')")
               .arg(tipo, doc, forn, numOrd, tipoMov)
               .arg(valor));
  }
  void rateio(const char* tipo, const char* doc, const char* forn, const char* cc, double valor)
  {
    static int ordem = 0;
    executar(QStringLiteral("INSERT INTO RATEIOCUSTO (CODEMPRESA, TIPOSISTEMA, NUMORD, CENTROCUSTO, VALOR, CODDOCTO, "
                            "TIPODOCTO, TIPOAGENTE, CODIGOAGENTE) VALUES ('01', 'P', '%1', '%2', %3, '%4', '%5', 'F', "
                            "'%6')")
               .arg(++ordem)
               .arg(cc)
               .arg(valor)
               .arg(doc, tipo, forn));
  }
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
  QStringList imprime(const TFiltroRapAnal& f, TOpcoesRapAnal o, const std::function<bool()>& interromper = {})
  {
    m_motor = std::make_unique<TPrintFast>();
    FConfiguraImpressao(m_motor.get(), QStringLiteral("FRApAnal"));
    m_motor->ForcarGuardarConteudo = true;
    TConsulta q(conexao());
    TRapAnalDados::PAbre(q, f);
    const QList<TLinhaRapAnal> linhas = TRapAnalDados::FLinhas(q);
    o.Layout = f.Layout;
    o.Ordem = f.Ordem;
    o.ChequesPre = f.ChequesPre;
    TImpressaoRapAnal imp(m_motor.get(), o);
    imp.FInterromper = interromper;
    m_completo = imp.PImprime(linhas);
    return rnCorpo(m_motor->ConteudoGuardado());
  }
  QStringList documentos(const TFiltroRapAnal& f)
  {
    TConsulta q(conexao());
    TRapAnalDados::PAbre(q, f);
    QStringList r;
    for (const TLinhaRapAnal& l : TRapAnalDados::FLinhas(q)) r << l.CodDocto;
    return r;
  }
  std::unique_ptr<TPrintFast> m_motor;
  bool m_completo = false;
};


// ---------------------------------------------------------------- printed layouts

TEST_F(RnBase, LinhasDosCincoLayouts)
{
  const QString r152(152, u'-'), r159(159, u'-'), r80(80, u'-');
  struct TCaso {
    int layout, ordem;
    bool mensal, umPorPagina;
    QStringList esperado;
  };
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
     {"10/03/2024 01  000002 BETA SERVICOS                 NF X3                   33,33 0000001 ADMINISTRACAO        SERVICOS",
      "           01  000002 BETA SERVICOS                 NF X3                   33,33 0000002 PRODUCAO             SERVICOS",
      "           01  000002 BETA SERVICOS                 NF X3                   33,34 0000003 VENDAS               SERVICOS",
      "           01  000001 ALFA INDUSTRIA LTDA           DP A1                   90,00 0000001 ADMINISTRACAO        COMPRA DE MATERIAL DE ESCRITORIO PARA O SETOR AD",
      "",
      "TOTAL DO DIA 10/03/2024:                                                   190,00",
      "",
      "15/03/2024 01  000001 ALFA INDUSTRIA LTDA           DP Y2                   50,01 0000001 ADMINISTRACAO",
      "           01  000001 ALFA INDUSTRIA LTDA           DP Y2                   50,00 0000002 PRODUCAO",
      "           01  000002 BETA SERVICOS                 DP N1                   40,00",
      "",
      "TOTAL DO DIA 15/03/2024:                                                   140,01",
      "",
      "20/03/2024 ZZ  000002 BETA SERVICOS                 CH (*)1234567           75,00                              CHEQUE PRE",
      "",
      "TOTAL DO DIA 20/03/2024:                                                    75,00",
      "",
      "",
      "TOTAL DO MES                                                               405,01",
      "",
      "05/04/2024 01  000001 ALFA INDUSTRIA LTDA           DP D2                  300,00 0000002 PRODUCAO",
      "",
      "TOTAL DO DIA 05/04/2024:                                                   300,00",
      "",
      "",
      "TOTAL DO MES                                                               300,00",
      "",
      r159,
      "TOTAL GERAL                                                                705,01",
      r159}},
    {4, 0, false, false,
     {"Março/2024              405,01", "Abril/2024              300,00", r80, "TOTAL GERAL             705,01", r80}},
  };
  for (const TCaso& c : casos) {
    TFiltroRapAnal f = filtro(c.layout, c.ordem);
    f.ChequesPre = true;
    TOpcoesRapAnal o;
    o.TotalizaMesFornecedor = c.mensal;
    o.UmFornecedorPorPagina = c.umPorPagina;
    o.VencIniTexto = QStringLiteral("01/03/2024");
    o.VencFimTexto = QStringLiteral("30/04/2024");
    const QStringList l = imprime(f, o);
    EXPECT_EQ(l, c.esperado) << "layout " << c.layout;
    EXPECT_TRUE(m_completo);
    EXPECT_EQ(m_motor->HeaderData.Title1, QStringLiteral("RELATORIO DE CONTAS A PAGAR ANALITICO"));
    EXPECT_EQ(m_motor->HeaderData.Title2, QStringLiteral("Período: 01/03/2024 a 30/04/2024"));
    EXPECT_EQ(m_motor->HeaderData.Left2, QStringLiteral("FILIAL UM"));
    EXPECT_EQ(m_motor->HeaderData.ColHeader2,
              c.layout == 4 ? QString() : QStringLiteral("(*) CHEQUES, 000"));
    EXPECT_EQ(m_motor->PageWidth, c.layout == 0 ? 152 : c.layout == 4 ? 80 : 159);
  }
}
