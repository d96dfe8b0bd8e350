// The extended-payables report on a real database: its lines for filter
// cases as a table (branch range, supplier, period of the new due dates), the
// whole printed text as golden text (header at width 118, columns, a payable
// extended twice, a supplier gone, a payable without its entry movement),
// every filter bound in the one statement, the window's refusals, the
// destination dialog cancelled, and a failed print preparation stopping the
// run with its message.
#include "UApoioCadastros.h"
#include "UCliqueUsuario.h"
#include "UEstadoControles.h"
#include "UDestinoImpressaoTeste.h"
#include "core/controles/UCatalogoJanelas.h"
#include "core/controles/UExecutorModal.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "payables/URegistroJanelasPayables.h"
#include "payables/entry/UConsultaTitulosProrrogados.h"
#include "payables/entry/UFRelTituloProrrog.h"
#include "reporting/textprint/UPFPreview.h"
#include "reporting/textprint/UPrintFast.h"
#include <QDialog>
#include <QFileInfo>
#include <QPushButton>

// Fixture of the extended-payables report tests. SetUp fixes the clock, seeds three payables with
// their extensions and points the printer port at a file; abreJanela then opens the window from
// the catalogue and makes its print engine keep the text. destino has to be called before a click
// on OK reaches the destination dialog, since it installs the answer to that dialog. The printed
// text is read back through rel()->motor().
class RtRelatorio : public TesteCadastro {
public:
  // Looks a control up by its object name. EXPECT_NE only records the failure and goes on, so a
  // misspelt name returns null and the caller crashes on its next use of it.
  template <typename T = QLineEdit> T* w(const char* nome)
  {
    T* r = janela->findChild<T*>(QString::fromLatin1(nome));
    EXPECT_NE(r, nullptr) << nome;
    return r;
  }

protected:
  void SetUp() override
  {
    TesteCadastro::SetUp();
    TituloSistema = "CONTAS A PAGAR";
    NomeFilialAtual = "MATRIZ";
    // The printed header carries date and time; with the clock fixed it reads 02/05/2024 09:30:00
    // on any run.
    TPrintFast::setRelogio([] { return QDateTime(QDate(2024, 5, 2), QTime(9, 30)); });
    m_arquivo = QFileInfo(caminhoBanco()).absolutePath() + "/prorrogados.prn";
    // Supplier 000099 gets no row here on purpose: NF3 refers to it, to show a line whose supplier
    // is gone.
    for (const QString& sql : QStringList{
           "INSERT INTO FILIAIS (CODEMPRESA, NOMEEMPRESA) VALUES ('02', 'FILIAL DOIS')",
           "INSERT INTO FILIAIS (CODEMPRESA, NOMEEMPRESA) VALUES ('03', 'FILIAL TRES')",
           "INSERT INTO FORNECE (CODFORNEC, NOME) VALUES ('000007', 'ACME COMERCIO DE MATERIAIS ELETRICOS LTDA')",
           "INSERT INTO FORNECE (CODFORNEC, NOME) VALUES ('000008', 'BETA SA')",
           QStringLiteral("INSERT INTO RELATORP (SISTEMA, OPCAOMENU, CONFIGLOCAL, TAMANHOFORM, LINHASCABECALHO, "
                          "LINHASRODAPE, PORTA) VALUES ('PAG', 'FRelTitu', '*DEFAULT*', 66, 0, 0, '%1')")
             .arg(m_arquivo),
         })
      executar(sql);
    // NF1 (01, 000007): entered 100 due 10/04, extended twice.
    documento("01", "NF1", "000007", 120, "2024-04-10", 100);
    // Both extensions belong to the same payable, so it yields two report lines. The amounts add
    // up to the payable's value: 100 + 10 + 10 = 120.
    prorrogacao("01", "NF1", "000007", "000000000101", "2024-04-01", "2024-04-20", 10);
    prorrogacao("01", "NF1", "000007", "000000000102", "2024-04-15", "2024-05-05", 10);
    // NF2 (02, 000008): entered 50.5, extended once.
    documento("02", "NF2", "000008", 1500.75, "2024-04-12", 1450.25);
    // Entry plus extension again gives the payable's value: 1450.25 + 50.5 = 1500.75.
    prorrogacao("02", "NF2", "000008", "000000000103", "2024-04-02", "2024-04-20", 50.5);
    // NF3 (03, supplier gone, no entry movement).
    documento("03", "NF3", "000099", 30, "2024-04-01", -1);
    prorrogacao("03", "NF3", "000099", "000000000104", "2024-04-03", "2024-06-30", 0);
    // The window is created by its registered name, so this has to run before abreJanela.
    PRegistraJanelasPayables();
  }
  void TearDown() override
  {
    // Clock and modal executor are set through static calls and would outlast the test. The
    // executor also captures this fixture, so it must be gone before the fixture is destroyed.
    TPrintFast::setRelogio({});
    TExecutorModal::PRestaura();
    TesteCadastro::TearDown();
  }
  // A payable and (valorEntrada >= 0) its entry movement.
  void documento(const QString& e, const QString& d, const QString& f, double valor, const QString& venc,
                 double valorEntrada)
  {
    // Static, so the numbers run on from one test to the next in the same process. The payable and
    // its entry movement share the number; the extensions use explicit ones from 101 up.
    static int n = 0;
    const QString numOrd = QString::number(++n).rightJustified(12, '0');
    executar(QStringLiteral("INSERT INTO DOCUPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, SITUACAO, DT_EMISSAO, "
                            "DT_VENCIMENTO, VALORDOCTO, VALORPAGO, NUMORD) VALUES ('%1', 'DP', '%2', '%3', '1', "
                            "'2024-03-01', '%4', %5, 0, '%6')")
               .arg(e, d, f, venc, QString::number(valor, 'f', 2), numOrd));
    // A negative value means no entry movement, as for NF3. The movement's due date differs from
    // the payable's, which shows where the report takes it from: NF1 is due 10/04 in DOCUPAG and
    // 31/03 in its entry, and the report prints 31/03/2024.
    if (valorEntrada >= 0)
      executar(QStringLiteral("INSERT INTO MOVIPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, NUMORD, TIPOMOV, "
                              "DT_MOVIMENTO, DT_VENCIMENTO, VALORMOV) VALUES ('%1', 'DP', '%2', '%3', '%4', '1', "
                              "'2024-03-01', '%5', %6)")
                 .arg(e, d, f, numOrd, venc == "2024-04-10" ? "2024-03-31" : "2024-04-01",
                      QString::number(valorEntrada, 'f', 2)));
  }
  void prorrogacao(const QString& e, const QString& d, const QString& f, const QString& numOrd, const QString& dtMov,
                   const QString& novoVenc, double valor)
  {
    // Movement type 6 is the extension, type 1 the entry. Here DT_MOVIMENTO is the day of the
    // extension and DT_VENCIMENTO the new due date, the one the period filter compares.
    executar(QStringLiteral("INSERT INTO MOVIPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, NUMORD, TIPOMOV, "
                            "DT_MOVIMENTO, DT_VENCIMENTO, VALORMOV) VALUES ('%1', 'DP', '%2', '%3', '%4', '6', '%5', "
                            "'%6', %7)")
               .arg(e, d, f, numOrd, dtMov, novoVenc, QString::number(valor, 'f', 2)));
  }
  void abreJanela()
  {
    abre<TFRelTituloProrrog>([] {
      return static_cast<TFRelTituloProrrog*>(TCatalogoJanelas::criar(QStringLiteral("FRelTituloProrrog"), nullptr));
    });
    // Set before any run, because the tests compare the text the engine has kept.
    rel()->motor()->ForcarGuardarConteudo = true;
  }
  // Valid only after abreJanela, which opens the window of this type; the cast itself checks
  // nothing.
  TFRelTituloProrrog* rel() { return static_cast<TFRelTituloProrrog*>(janela.data()); }
  // The destination dialog answers with the button given.
  void destino(const QString& botao)
  {
    // The button name is captured by value because the executor runs later, when OK opens the
    // dialog. A further call replaces the previous answer.
    TExecutorModal::setExecutor([this, botao](QDialog* d) {
      return teste::respondeDestino(d, botao, m_destinos);
    });
  }
  void enter(QWidget* campo)
  {
    campo->setFocus();
    teclaEm(campo, Qt::Key_Return);
  }

  QString m_arquivo;
  // Number of destination dialogs answered; it shows whether an action got as far as asking for a
  // destination.
  int m_destinos = 0;
};

TEST_F(RtRelatorio, LinhasPorFiltroEmOrdemDeNovoVencimentoFornecedorDocumento)
{
  struct Caso {
    const char* e1;
    const char* e2;
    const char* fornec;
    QDate ini, fim;
    QStringList docs;
  };
  const QDate tudoIni(1950, 1, 1), tudoFim(2999, 1, 1);
  // An empty branch is no open end: "01" to "" gives no lines. An empty supplier does mean no
  // restriction. Where two new due dates are equal the supplier code decides, so on 20/04/2024 NF1
  // (000007) comes before NF2 (000008).
  const QList<Caso> casos = {
    {"01", "03", "", tudoIni, tudoFim, {"000007|NF1|20/04/2024", "000008|NF2|20/04/2024", "000007|NF1|05/05/2024",
                                         "000099|NF3|30/06/2024"}},
    {"", "", "", tudoIni, tudoFim, {}},
    {"01", "", "", tudoIni, tudoFim, {}},
    {"02", "03", "", tudoIni, tudoFim, {"000008|NF2|20/04/2024", "000099|NF3|30/06/2024"}},
    {"01", "03", "000007", tudoIni, tudoFim, {"000007|NF1|20/04/2024", "000007|NF1|05/05/2024"}},
    // The period filters the new due date, not the extension's date.
    {"01", "03", "", QDate(2024, 4, 20), QDate(2024, 4, 30), {"000007|NF1|20/04/2024", "000008|NF2|20/04/2024"}},
    {"01", "03", "", QDate(2024, 4, 1), QDate(2024, 4, 15), {}},
    // Values that would change the statement if pasted into it.
    {"'", "'", "", tudoIni, tudoFim, {}},
    {"01", "03", "' OR '", tudoIni, tudoFim, {}},
  };
  for (const Caso& c : casos) {
    // The query is called directly, without the window, so these values reach it without the
    // window's checks or zero-padding.
    TFiltroTitulosProrrogados f{c.e1, c.e2, c.fornec, c.ini, c.fim};
    QStringList r;
    for (const auto& l : TConsultaTitulosProrrogados::FLinhas(conexao(), f))
      r << l.CodFornec + "|" + l.CodDocto + "|" + l.NovoVencimento.toString("dd/MM/yyyy");
    EXPECT_EQ(r, c.docs) << c.e1 << " " << c.e2 << " " << c.fornec;
  }
  EXPECT_FALSE(TConsultaTitulosProrrogados::FSql(true).contains("000007"));
}

TEST_F(RtRelatorio, TextoImpressoPeloOkDaJanela)
{
  abreJanela();
  EXPECT_EQ(janela->windowTitle(), "Relatório de Títulos Prorrogados");
  destino("BtImprimir");
  w("CodEmpresa1")->setText("01");
  w("CodEmpresa2")->setText("03");
  teste::clica(bt("BtOK"));
  EXPECT_EQ(m_destinos, 1);
  EXPECT_EQ(novasMensagens(), QStringList());
  // The blank lines at the end are dropped below, so the comparison ends at the last printed line.
  QStringList linhas = rel()->motor()->ConteudoGuardado();
  while (!linhas.isEmpty() && linhas.last().trimmed().isEmpty()) linhas.removeLast();
  // The supplier's name is cut to 30 characters. The last column is the payable's value, not a
  // running total: both NF1 lines show 120,00, although the first extension only brought it to
  // 110. NF3 has no entry movement, so its movement value and old due date stay blank. The period
  // is the default one, as the dates were not touched.
  const QStringList esperado = {
    "02/05/2024 09:30:00                        RELATORIO DE TITULOS PRORROGADOS                               Página: 0001",
    "MATRIZ                                     PERIODO: 01/01/1950 A 01/01/2999                                           ",
    "CONTAS A PAGAR                                                                                                        ",
    " ",
    "FORNECEDOR                            DATA MOV   DOCTO              VALOR MOV. VENCIMENTO NOVO VENCIMENTO   NOVO VALOR",
    QString(118, '-'),
    " ",
    "000007 ACME COMERCIO DE MATERIAIS ELE 01/04/2024 NF1                   100,00  31/03/2024 20/04/2024            120,00",
    "000008 BETA SA                        02/04/2024 NF2                 1.450,25  01/04/2024 20/04/2024          1.500,75",
    "000007 ACME COMERCIO DE MATERIAIS ELE 15/04/2024 NF1                   100,00  31/03/2024 05/05/2024            120,00",
    "000099                                03/04/2024 NF3                                      30/06/2024             30,00",
  };
  EXPECT_EQ(linhas, esperado);
  EXPECT_EQ(rel()->motor()->PageWidth, 118);
  // The filters are emptied after the run.
  EXPECT_EQ(w("CodEmpresa1")->text(), "");
}

TEST_F(RtRelatorio, RecusasDosFiltros)
{
  abreJanela();
  struct Caso {
    const char* campo;
    const char* valor;
    QString mensagem;
    QString depois;
  };
  // Filled first so that the first branch has something to be compared with: 03 is refused against
  // 02, while 01 passes.
  w("CodEmpresa2")->setText("02");
  // The cases run in order on one window and build on each other. The last one is refused because
  // the case for DtProrrogaIni left 01/01/1950 there, and 01/01/1949 lies before it. Accepted
  // codes are padded with zeros: "8" becomes "000008".
  const QList<Caso> casos = {
    {"CodEmpresa1", "9", "Empresa não Cadastrada!", ""},
    {"CodEmpresa1", "3", "A 2ª empresa ou filial não pode ser inferior a primeira!", ""},
    {"CodEmpresa1", "1", "", "01"},
    {"CodEmpresa2", "77", "Empresa não Cadastrada!", ""},
    {"CodEmpresa2", "02", "", "02"},
    {"CodFornec", "55", "Fornecedor não Cadastrado!", ""},
    {"CodFornec", "8", "", "000008"},
    {"DtProrrogaIni", "", "", "01/01/1950"},
    {"DtProrrogaFim", "", "", "01/01/2999"},
    {"DtProrrogaFim", "01/01/1949", "Data final não pode ser menor que data inicial.", "__/__/____"},
  };
  for (const Caso& c : casos) {
    w(c.campo)->setText(c.valor);
    // Drops whatever is pending, so that only messages raised by Enter are compared.
    novasMensagens();
    enter(w(c.campo));
    EXPECT_EQ(novasMensagens(), c.mensagem.isEmpty() ? QStringList() : QStringList{c.mensagem}) << c.campo << c.valor;
    // displayText keeps the blanks of the input mask, which text() would strip; a cleared date can
    // thus be checked as __/__/____.
    EXPECT_EQ(w(c.campo)->displayText(), c.depois) << c.campo << c.valor;
  }
  EXPECT_EQ(w("MostraFornec")->text(), "BETA SA");
  // The first two boxes come from the first two cases, the unknown branch 9 and the branch 03
  // above 02.
  EXPECT_EQ(mensagens->caixas().at(0).titulo, "Registro Não Encontrado");
  EXPECT_EQ(mensagens->caixas().at(1).titulo, "Dados Incompatíveis");
}

TEST_F(RtRelatorio, DestinoCanceladoNaoImprimeEPreparacaoFalhaParaComAMensagem)
{
  abreJanela();
  destino("BtCancelar");
  w("CodEmpresa1")->setText("01");
  w("CodEmpresa2")->setText("03");
  teste::clica(bt("BtOK"));
  EXPECT_EQ(m_destinos, 1);
  EXPECT_TRUE(rel()->motor()->ConteudoGuardado().isEmpty());
  EXPECT_EQ(w("CodEmpresa1")->text(), "01");
  // A printer that cannot be reached: the run stops with its message, nothing printed, filters kept.
  executar("UPDATE RELATORP SET PORTA = '/nao/existe/pasta/prorrogados.prn'");
  // The window stays open from the cancelled run, so the changed port has to be picked up at print
  // time. The filters still hold 01 and 03 and are not filled again.
  destino("BtImprimir");
  novasMensagens();
  teste::clica(bt("BtOK"));
  EXPECT_EQ(novasMensagens().last(), "Não conseguiu acessar a impressora!");
  EXPECT_TRUE(rel()->motor()->ConteudoGuardado().isEmpty());
  EXPECT_EQ(w("CodEmpresa1")->text(), "01");
}

// Opened by its menu key and driven by clicks and keys: every filter and button
// in use throughout; a print cancelled in the destination dialog keeps the
// filters, a print and "&Limpar" empty them with the focus on the first branch;
// Esc with no list dropped down closes the window.
TEST_F(RtRelatorio, EstadosPeloUsuario)
{
  abreJanela();
  const QStringList nomes = {"CodEmpresa1", "MostraEmpresa1", "CodEmpresa2", "MostraEmpresa2", "CodFornec",
                             "MostraFornec", "DtProrrogaIni", "DtProrrogaFim", "BtOK", "BtLimpar", "BtSair"};
  // The supplier's name is shown read-only.
  const QStringList emUso = teste::estadoEsperado({{nomes, ":H"}});
  const auto preenche = [this] {
    w("CodEmpresa1")->setText("01");
    w("CodEmpresa2")->setText("03");
  };
  // The order of the steps matters: "impressa" fills nothing in and prints with the branches that
  // the cancelled step left in place. limpo tells whether the first branch must be empty
  // afterwards.
  const struct {
    const char* caso;
    const char* botao;
    std::function<void()> acao;
    bool limpo;
  } passos[] = {
      {"ao abrir", "BtVisualizar", [] {}, true},
      {"impressão cancelada", "BtCancelar", [&] { preenche(); teste::clica(bt("BtOK")); }, false},
      {"impressa", "BtVisualizar", [&] { teste::clica(bt("BtOK")); }, true},
      {"limpar", "BtVisualizar", [&] { preenche(); teste::clica(bt("BtLimpar")); }, true},
  };
  for (const auto& p : passos) {
    SCOPED_TRACE(p.caso);
    destino(QString::fromLatin1(p.botao));
    p.acao();
    processa();
    EXPECT_EQ(novasMensagens(), QStringList());
    EXPECT_EQ(teste::estadoControles(janela.data(), nomes), emUso);
    EXPECT_EQ(w("CodEmpresa1")->text().isEmpty(), p.limpo);
    // The focus is checked only after a print or a clear, not on opening.
    if (p.limpo && QLatin1String(p.caso) != QLatin1String("ao abrir")) EXPECT_EQ(foco(), w("CodEmpresa1"));
  }
  // Only the cancelled and the printed step reach the destination dialog; opening and clearing do
  // not.
  EXPECT_EQ(m_destinos, 2);
  teclaEm(w("CodEmpresa1"), Qt::Key_Escape);
  processa();
  // Accepts both outcomes of closing: the window already deleted, which empties the guarded
  // pointer, or merely hidden.
  EXPECT_TRUE(janela.isNull() || !janela->isVisible());
}
