// The reprint of individual liquidation receipts on a real database, driven
// through its widgets: the receipt of a full liquidation by cheque and of a
// partial one by cash read back line by line, the payables listed by the
// filters, marking one row at a time, the destination dialog's cancel, every
// refusal with its exact message; and the individual liquidation window
// opening the reprint.
#include "UApoioCadastros.h"
#include "UCliqueUsuario.h"
#include "UEstadoControles.h"
#include "UCliqueGrade.h"
#include "UApoioPagar.h"
#include "UDestinoImpressaoTeste.h"
#include "UInvariantesFinanceiros.h"
#include "core/controles/UCatalogoJanelas.h"
#include "core/controles/UExecutorModal.h"
#include "core/sessao/USessao.h"
#include "payables/liquidation/UFImpLiqIndiv.h"
#include "payables/liquidation/UFLiqIndiv.h"
#include "payables/liquidation/UReciboLiquidacao.h"
#include "reporting/textprint/UPFPreview.h"
#include "reporting/textprint/UPrintFast.h"
#include "reporting/textprint/UVariaveisImpressao.h"
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableWidget>
#include <initializer_list>
#include <utility>

namespace {

// A printed line: each text at its column.
QString ivLinha(std::initializer_list<std::pair<int, const char*>> partes)
{
  QString s;
  for (const auto& p : partes) s = s.leftJustified(p.first, QLatin1Char(' ')) + QString::fromUtf8(p.second);
  return s;
}

const QString kIvTraco = QString(120, QLatin1Char('-'));
const QString kIvIgual = QString(120, QLatin1Char('='));

} // namespace

class IvReimpressao : public PgTesteLiquidacao {
protected:
  void SetUp() override
  {
    TesteCadastro::SetUp();
    // Report data: rows written straight into the tables, no posting behind them.
    teste::dadosDeRelatorio();
    preparaSessaoPagar();
    for (const char* t : {
             "DELETE FROM PARAPAG",
             "INSERT INTO PARAPAG (OPLIQDOCPAGAR, EMITERECIBOLIQIND, IMPRIMIROBSRECIBO) VALUES ('010', 'S', 'S')",
             "INSERT INTO FORNECE (CODFORNEC, NOME) VALUES ('000007', 'ACME COMERCIO')",
             "INSERT INTO FORNECE (CODFORNEC, NOME) VALUES ('000008', 'OUTRO FORNECEDOR')",
             "INSERT INTO TIPODOC (TIPODOCTO, DESCTIPO) VALUES ('DP', 'DUPLICATA')",
             "UPDATE OR INSERT INTO TIPODOC (TIPODOCTO, DESCTIPO) VALUES ('NF', 'NOTA FISCAL') MATCHING (TIPODOCTO)",
             "INSERT INTO FORPGTO (CODFORMA, DESCFORMA, ORIGDEST) VALUES ('01', 'CHEQUE', 'B')",
             "INSERT INTO FORPGTO (CODFORMA, DESCFORMA, ORIGDEST) VALUES ('02', 'DINHEIRO', 'C')",
             "INSERT INTO CDOPERC (CODOPER, DESCRICAO, TPOPERACAO, INTBAN, INTCXA, INTPREDATA, STNFNAODESTACA) "
             "VALUES ('010', 'LIQ BANCO', '6', '2', '1', '1', 'N')",
             "INSERT INTO CDOPERC (CODOPER, DESCRICAO, TPOPERACAO, INTBAN, INTCXA, INTPREDATA, STNFNAODESTACA) "
             "VALUES ('011', 'LIQ CAIXA', '6', '1', '2', '1', 'N')",
             "INSERT INTO CDOPERC (CODOPER, DESCRICAO, TPOPERACAO, INTBAN, INTCXA, INTPREDATA, STNFNAODESTACA) "
             "VALUES ('012', 'LIQ PRE', '6', '1', '1', '2', 'N')",
             // The reprint's printer settings.
             "INSERT INTO RELATORP (SISTEMA, OPCAOMENU, CONFIGLOCAL, TAMANHOFORM, LINHASCABECALHO, LINHASRODAPE, "
             "PORTA) VALUES ('PAG', 'FImpLiqI', '*DEFAULT*', 66, 0, 0, 'LPT1')"})
      executar(QString::fromUtf8(t));
    // Paid in full by cheque CH555 through the bank.
    documento("NF100", "DP", "000007", "01.03.2024", "20.03.2024", 1234.5, 1234.5, "2");
    movimento("000000000101", "NF100", "DP", "4", 1234.5, "010", "01", "0001|00001|12345|CH555", "N");
    executar("INSERT INTO MOVIBAN (CODEMPRESA, CODBANCO, CODAGEN, CONTA, NUMDOC, VALORMOV, NUMORD, DATAMOV, "
             "TIPOLANC) "
             "VALUES ('01', '0001', '00001', '12345', 'CH555', 1234.5, '000000000101', '2024-03-08', '007')");
    // Paid 300,00 and then 400,00 in cash; an earlier payment was reversed.
    documento("NF200", "NF", "000007", "05.03.2024", "25.03.2024", 1000, 700, "3");
    movimento("000000000201", "NF200", "NF", "5", 999, "010", "01", "0001|00001|12345|CH999", "S");
    movimento("000000000204", "NF200", "NF", "8", 999, "010", "01", "0001|00001|12345|CH999", "N");
    movimento("000000000202", "NF200", "NF", "5", 300, "011", "02", "|||", "N");
    movimento("000000000203", "NF200", "NF", "5", 400, "010", "01", "0001|00001|12345|CH600", "N");
    // Open, cancelled or in protest: never listed; another supplier's.
    documento("NF300", "DP", "000007", "02.03.2024", "22.03.2024", 50, 0, "1");
    documento("NF400", "DP", "000007", "02.03.2024", "22.03.2024", 50, 0, "4");
    documento("NF500", "DP", "000007", "02.03.2024", "22.03.2024", 50, 0, "5");
    documento("NF600", "DP", "000008", "02.03.2024", "22.03.2024", 80, 0, "2");
    // Issued long ago; its only liquidation was reversed (and paid again by
    // hand, as old data may be): no movement to take the receipt from.
    documento("NF700", "DP", "000007", "01.01.1901", "10.01.1901", 10, 0, "2");

    TExecutorModal::setExecutor([this](QDialog* d) {
      return teste::respondeDestino(d, m_botao, m_destinos, &m_previews);
    });
  }

  void documento(const char* codigo, const char* tipo, const char* fornecedor, const char* emissao,
                 const char* vencimento, double valor, double pago, const char* situacao)
  {
    executar(QStringLiteral("INSERT INTO DOCUPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, DT_EMISSAO, "
                            "DT_VENCIMENTO, VALORDOCTO, VALORDESC, VALORPAGO, JUROSMULTA, SITUACAO, SIST_MANU, ORDEM, "
                            "NUMORD) VALUES ('01', '%1', '%2', '%3', '%4', '%5', %6, 0, %7, 0, '%8', 'M', '1', "
                            "'%9')")
                 .arg(tipo, codigo, fornecedor, emissao, vencimento)
                 .arg(valor)
                 .arg(pago)
                 .arg(situacao)
                 .arg(++m_entradas, 12, 10, QLatin1Char('0')));
    // Its entry movement, as the entry writes it.
    executar(QStringLiteral("INSERT INTO MOVIPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, NUMORD, TIPOMOV, "
                            "VALORMOV) VALUES ('01', '%1', '%2', '%3', '%4', '1', %5)")
                 .arg(tipo, codigo, fornecedor)
                 .arg(m_entradas, 12, 10, QLatin1Char('0'))
                 .arg(valor));
  }
  int m_entradas = 0;

  // banco: "bank|agency|account|cheque".
  void movimento(const char* numOrd, const char* codigo, const char* tipo, const char* tipoMov, double valor,
                 const char* oper, const char* forma, const char* banco, const char* estornado)
  {
    const QStringList b = QString::fromLatin1(banco).split(u'|');
    executar(QStringLiteral("INSERT INTO MOVIPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, NUMORD, TIPOMOV, "
                            "VALORMOV, CODOPER, CODFORMAPGTO, CODBANCOPGTO, CODAGENPGTO, CONTAPGTO, NUMDOCPGTO, "
                            "ESTORNADO) VALUES ('01', '%1', '%2', '000007', '%3', '%4', %5, '%6', '%7', '%8', '%9', "
                            "'%10', '%11', '%12')")
                 .arg(tipo, codigo, numOrd, tipoMov)
                 .arg(valor)
                 .arg(oper, forma, b.at(0), b.at(1), b.at(2), b.at(3), estornado));
  }

  TFImpLiqIndv* abreJanela() { return abre<TFImpLiqIndv>([] { return new TFImpLiqIndv(); }); }
  TFImpLiqIndv* reimp() { return static_cast<TFImpLiqIndv*>(janela.data()); }
  QTableWidget* grade() { return janela->findChild<QTableWidget*>("Documentos"); }

  void preenche(const char* nome, const QString& texto)
  {
    QLineEdit* e = ed(nome);
    ASSERT_NE(e, nullptr) << nome;
    e->setFocus();
    e->selectAll();
    tecla(Qt::Key_Backspace);
    digita(texto);
    teclaEm(e, Qt::Key_Return);
  }

  // Each listed row as "TD|Documento|Valor|Emissão|Vencimento|Fornecedor|Valor Documento".
  QStringList linhasGrade()
  {
    QStringList r;
    for (int l = 0; l < grade()->rowCount(); ++l) {
      QStringList v;
      for (int c = TFImpLiqIndv::cTD; c <= TFImpLiqIndv::cValorDocto; ++c)
        v << (grade()->item(l, c) ? grade()->item(l, c)->text() : QString());
      r << v.join(u'|');
    }
    return r;
  }

  QStringList marcas()
  {
    QStringList r;
    for (int l = 0; l < grade()->rowCount(); ++l) r << grade()->item(l, TFImpLiqIndv::cSel)->text();
    return r;
  }

  // Lists supplier 7 and marks the row of the document.
  void marca(const QString& documento)
  {
    preenche("CodFornec", "7");
    teste::clica(bt("BtLocalizar"));
    for (int l = 0; l < grade()->rowCount(); ++l)
      if (grade()->item(l, TFImpLiqIndv::cDocumento)->text() == documento) {
        grade()->setCurrentCell(l, TFImpLiqIndv::cTD);
        teclaEm(grade(), Qt::Key_Space);
        return;
      }
    ADD_FAILURE() << documento.toStdString() << " not listed";
  }

  // The printed lines from the supplier's line to the last non-blank one.
  QStringList corpo()
  {
    QStringList linhas = reimp()->recibo()->motor()->ConteudoGuardado();
    int i = 0;
    while (i < linhas.size() && !linhas[i].startsWith(u"Fornecedor: ")) ++i;
    linhas = linhas.mid(i);
    while (!linhas.isEmpty() && linhas.last().trimmed().isEmpty()) linhas.removeLast();
    return linhas;
  }

  QString m_botao = QStringLiteral("BtVisualizar");
  int m_destinos = 0, m_previews = 0;
};

TEST_F(IvReimpressao, ReciboDaLiquidacaoTotalPorCheque)
{
  // The first liquidation type offered ("LIQ BANCO") integrates pre-dated
  // cheques: with the bank flag, the cheque ending.
  executar("UPDATE CDOPERC SET INTPREDATA = '2' WHERE CODOPER = '010'");
  abreJanela();
  EXPECT_EQ(janela->windowTitle(), QStringLiteral("Reimpressão  liquidação individual"));
  reimp()->recibo()->motor()->ForcarGuardarConteudo = true;
  marca("NF100");
  ASSERT_TRUE(bt("BtImprimir")->isEnabled());
  // A supplier typed after the search does not reach the receipt.
  ed("CodFornec")->setText("000008");
  teste::clica(bt("BtImprimir"));
  EXPECT_EQ(m_destinos, 1);
  EXPECT_EQ(m_previews, 1);
  EXPECT_EQ(novasMensagens(), QStringList{});
  const QString valor = QStringLiteral("  1.234,50");
  EXPECT_EQ(corpo(), (QStringList{
                         "Fornecedor: 000007 -- ACME COMERCIO",
                         "                Documento    Tipo    Vencimento                Valor",
                         kIvTraco,
                         ivLinha({{0, "Documento: "}, {16, "NF100"}, {29, "DP"}, {37, "20/03/2024"}}).leftJustified(58) +
                             valor,
                         ivLinha({{53, "---------------"}}),
                         ivLinha({{0, "Valor pago: "}}).leftJustified(58) + valor,
                         " ",
                         " ",
                         kIvIgual,
                         "Cheque utilizado para a liquidacao:",
                         "Empresa   Banco    Agencia      Conta      Nº Cheque           Valor",
                         kIvTraco,
                         ivLinha({{0, "01"}, {10, "0001"}, {19, "00001"}, {32, "12345"}, {43, "CH555"}})
                                 .leftJustified(58) +
                             valor,
                         ivLinha({{53, "---------------"}}),
                         QString(58, u' ') + valor,
                     }))
      << corpo().join(u'\n').toStdString();
  const QString texto = reimp()->recibo()->motor()->ConteudoGuardado().join(u'\n');
  EXPECT_TRUE(texto.contains(u"LIQUIDACAO INDIVIDUAL"));
  EXPECT_TRUE(texto.contains(u"DATA: 20/03/2024"));
  // Printed: the mark is gone and printing waits for another.
  EXPECT_EQ(marcas(), (QStringList{"", "", ""}));
  EXPECT_FALSE(bt("BtImprimir")->isEnabled());
}

TEST_F(IvReimpressao, ReciboDaLiquidacaoParcialMostraOTotalPago)
{
  abreJanela();
  reimp()->recibo()->motor()->ForcarGuardarConteudo = true;
  marca("NF200");
  teste::clica(bt("BtImprimir"));
  // The document's value and all that was paid of it; the first payment not
  // reversed was in cash: the payment method's ending.
  EXPECT_EQ(corpo(), (QStringList{
                         "Fornecedor: 000007 -- ACME COMERCIO",
                         "                Documento    Tipo    Vencimento                Valor",
                         kIvTraco,
                         ivLinha({{0, "Documento: "}, {16, "NF200"}, {29, "NF"}, {37, "25/03/2024"}}).leftJustified(58) +
                             "  1.000,00",
                         ivLinha({{53, "---------------"}}),
                         ivLinha({{0, "Valor pago: "}}).leftJustified(58) + "    700,00",
                         " ",
                         " ",
                         kIvIgual,
                         " ",
                         " ",
                         "Formas de Pagamento: ",
                         QStringLiteral("DINHEIRO").leftJustified(58) + "    700,00",
                     }))
      << corpo().join(u'\n').toStdString();
}

// The bank flag comes from the movement's bank rows; the ending needs it with
// the pre-dated integration the window gives (its first operation type's),
// whatever the movement's own operation.
TEST_F(IvReimpressao, FinalPeloBancoDoMovimentoEPelaOperacaoDaJanela)
{
  struct Caso {
    const char* nome;
    const char* oper;
    const char* banco;
    bool moviban;
    const char* intPredata; // the window's operation
    bool flag, cheque;
  } casos[] = {
      {"bank movement of the number", "011", "|||CH1", true, "2", true, true},
      {"bank, agency and account named", "011", "0001|00001|12345|", false, "3", true, true},
      {"account missing", "011", "0001|00001||CH1", false, "2", false, false},
      {"bank flag, integration off", "011", "|||CH1", true, "1", true, false},
      {"the movement's own operation integrates: not looked up", "012", "|||", false, "1", false, false},
  };
  int n = 0;
  for (const Caso& c : casos) {
    const QString doc = QStringLiteral("X%1").arg(++n);
    const QString numOrd = QStringLiteral("0000000009%1").arg(n, 2, 10, QLatin1Char('0'));
    documento(doc.toLatin1().constData(), "DP", "000007", "01.03.2024", "20.03.2024", 10, 10, "2");
    movimento(numOrd.toLatin1().constData(), doc.toLatin1().constData(), "DP", "4", 10, c.oper, "01", c.banco, "N");
    if (c.moviban)
      executar(QStringLiteral("INSERT INTO MOVIBAN (CODEMPRESA, CODBANCO, CODAGEN, CONTA, NUMDOC, VALORMOV, NUMORD, "
                              "DATAMOV, TIPOLANC) VALUES ('01', '0001', '00001', '12345', 'CH1', 10, '%1', '2024-03-08', '007')")
                   .arg(numOrd));
    TDadosReciboLiquidacao d;
    ASSERT_TRUE(TReciboLiquidacao::FDadosReimpressao(conexao(), "01", "000007", "DP", doc, d)) << c.nome;
    EXPECT_EQ(d.FlagBanco, c.flag) << c.nome;
    EXPECT_EQ(d.IntPredata, QString()) << c.nome;
    d.IntPredata = QString::fromLatin1(c.intPredata);
    EXPECT_EQ(TReciboLiquidacao::FFinalCheque(d), c.cheque) << c.nome;
    EXPECT_EQ(d.FormaPagto, QStringLiteral("CHEQUE")) << c.nome;
  }
  // Without a liquidation movement: no bank data, no flag, no payment method.
  TDadosReciboLiquidacao d;
  ASSERT_TRUE(TReciboLiquidacao::FDadosReimpressao(conexao(), "01", "000007", "DP", "NF700", d));
  EXPECT_EQ(QStringList({d.Banco, d.Agencia, d.Conta, d.NumDocto, d.FormaPagto}), QStringList({"", "", "", "", ""}));
  EXPECT_FALSE(d.FlagBanco);
  EXPECT_DOUBLE_EQ(d.ValorPago, 0);
  EXPECT_FALSE(TReciboLiquidacao::FDadosReimpressao(conexao(), "01", "000007", "DP", "NADA", d));
}

TEST_F(IvReimpressao, DocumentosListadosPelosFiltros)
{
  const QString nf100 = "DP|NF100|1.234,50|01/03/2024|20/03/2024|000007|1234.50";
  const QString nf200 = "NF|NF200|700,00|05/03/2024|25/03/2024|000007|1000.00";
  const QString nf700 = "DP|NF700|0,00|01/01/1901|10/01/1901|000007|10.00";
  struct Caso {
    const char* nome;
    const char *ini, *fim, *tipo, *doc;
    QStringList linhas;
  } casos[] = {
      // Both dates empty: every issue date from 1901 on; in due-date order;
      // open, cancelled and protested payables and other suppliers' left out.
      {"tudo", "", "", "", "", {nf700, nf100, nf200}},
      {"periodo", "01032024", "04032024", "", "", {nf100}},
      {"mesmo dia", "05032024", "05032024", "", "", {nf200}},
      {"so inicio", "02031990", "", "", "", {nf100, nf200}},
      {"so fim", "", "31121950", "", "", {nf700}},
      // A type typed in lower case is searched in capitals.
      {"tipo minusculo", "", "", "nf", "", {nf200}},
      {"documento", "", "", "", "NF100", {nf100}},
  };
  abreJanela();
  for (const Caso& c : casos) {
    teste::clica(bt("BtCancel"));
    if (*c.ini) preenche("DataIni", c.ini);
    if (*c.fim) preenche("DataFim", c.fim);
    preenche("CodFornec", "7");
    if (*c.tipo) {
      preenche("TipoDocto", c.tipo);
      EXPECT_EQ(ed("TipoDocto")->text(), QString::fromLatin1(c.tipo).toUpper()) << c.nome;
    }
    if (*c.doc) preenche("CodDocto", c.doc);
    teste::clica(bt("BtLocalizar"));
    EXPECT_EQ(novasMensagens(), QStringList{}) << c.nome;
    EXPECT_EQ(linhasGrade(), c.linhas) << c.nome;
    EXPECT_EQ(ed("MostraFornec")->text(), "ACME COMERCIO") << c.nome;
    EXPECT_FALSE(bt("BtImprimir")->isEnabled()) << c.nome;
    // An empty date shows the end of the period it stands for.
    if (!*c.ini) EXPECT_EQ(ed("DataIni")->text(), "01/01/1901") << c.nome;
    if (!*c.fim) EXPECT_EQ(ed("DataFim")->text(), "01/01/2999") << c.nome;
  }
  // Searching again keeps one line per payable.
  teste::clica(bt("BtLocalizar"));
  EXPECT_EQ(grade()->rowCount(), 1);
}

TEST_F(IvReimpressao, UmaLinhaMarcadaPorVezECancelarDoDestinoNadaMuda)
{
  abreJanela();
  reimp()->recibo()->motor()->ForcarGuardarConteudo = true;
  preenche("CodFornec", "7");
  teste::clica(bt("BtLocalizar"));
  ASSERT_EQ(grade()->rowCount(), 3);
  grade()->setCurrentCell(0, 1);
  teclaEm(grade(), Qt::Key_Space);
  EXPECT_EQ(marcas(), (QStringList{"*", "", ""}));
  EXPECT_TRUE(bt("BtImprimir")->isEnabled());
  // Marking a second row unmarks the first.
  grade()->setCurrentCell(2, 1);
  teste::duploClique(grade(), 2, 1);
  EXPECT_EQ(marcas(), (QStringList{"", "", "*"}));
  // Cancelled in the destination dialog: nothing printed, the mark stays.
  m_botao = QStringLiteral("BtCancelar");
  teste::clica(bt("BtImprimir"));
  EXPECT_EQ(m_destinos, 1);
  EXPECT_EQ(m_previews, 0);
  EXPECT_TRUE(reimp()->recibo()->motor()->ConteudoGuardado().isEmpty());
  EXPECT_EQ(marcas(), (QStringList{"", "", "*"}));
  EXPECT_TRUE(bt("BtImprimir")->isEnabled());
  // The marked row again: unmarked, nothing to print.
  teclaEm(grade(), Qt::Key_Space);
  EXPECT_EQ(marcas(), (QStringList{"", "", ""}));
  EXPECT_FALSE(bt("BtImprimir")->isEnabled());
  // Cancelar empties everything.
  teste::clica(bt("BtCancel"));
  EXPECT_EQ(grade()->rowCount(), 0);
  EXPECT_EQ(ed("CodFornec")->text(), "");
  EXPECT_EQ(janela->focusWidget(), ed("DataIni"));
}

TEST_F(IvReimpressao, RecusasComAsMensagens)
{
  struct Caso {
    const char* nome;
    std::function<void()> acao;
    QString mensagem;
    const char* campo;  // focused, and emptied unless kept
    bool esvaziado;
  };
  const QList<Caso> casos = {
      {"data invalida", [this] { preenche("DataIni", "32132024"); }, "Data Inválida !", "DataIni", true},
      {"inicial maior",
       [this] {
         preenche("DataFim", "01032024");
         preenche("DataIni", "02032024");
       },
       "A Data Inicial não pode ser maior que a final !", "DataIni", true},
      {"final menor",
       [this] {
         preenche("DataIni", "02032024");
         preenche("DataFim", "01032024");
       },
       "Data Final deverá ser maior que a Data Inicial !", "DataFim", true},
      {"fornecedor em branco", [this] { teste::clica(bt("BtLocalizar")); }, "Fornecedor não pode ficar em branco.",
       "CodFornec", true},
      // Enter on the empty code opens the supplier search; leaving it without a
      // choice is still a blank supplier.
      {"fornecedor em branco com Enter",
       [this] {
         preenche("CodFornec", "");
         // The search closed: its opener is the active window again.
         janela->activateWindow();
         processa();
       },
       "Fornecedor não pode ficar em branco.", "CodFornec", true},
      {"fornecedor inexistente", [this] { preenche("CodFornec", "99"); }, "Fornecedor Não Encontrado !", "CodFornec",
       true},
      {"fornecedor com aspas", [this] { preenche("CodFornec", "1'OR'1"); }, "Fornecedor Não Encontrado !",
       "CodFornec", true},
      {"documento com aspas",
       [this] {
         preenche("CodFornec", "7");
         preenche("CodDocto", "X' OR '1'='1");
       },
       "Documento não cadastrado !", "CodDocto", true},
      {"tipo inexistente", [this] { preenche("TipoDocto", "XX"); }, "Tipo de Documento Não Encontrado !",
       "TipoDocto", true},
      {"documento inexistente",
       [this] {
         preenche("CodFornec", "7");
         preenche("CodDocto", "NADA");
       },
       "Documento não cadastrado !", "CodDocto", true},
      {"nada liquidado",
       [this] {
         preenche("CodFornec", "7");
         preenche("DataIni", "01012025");
         teste::clica(bt("BtLocalizar"));
       },
       "Nenhum documento encontrado.", "CodFornec", false},
  };
  abreJanela();
  for (const Caso& c : casos) {
    teste::clica(bt("BtCancel"));
    novasMensagens();
    c.acao();
    EXPECT_EQ(novasMensagens(), QStringList{c.mensagem}) << c.nome;
    if (c.esvaziado) {
      EXPECT_EQ(foco(), ed(c.campo)) << c.nome;
      EXPECT_TRUE(ed(c.campo)->text().remove(u'/').trimmed().isEmpty()) << c.nome;
    }
    EXPECT_EQ(grade()->rowCount(), 0) << c.nome;
    EXPECT_FALSE(bt("BtImprimir")->isEnabled()) << c.nome;
  }
}

// "&Imprimir" of the individual liquidation is there only when receipts are
// printed; it opens the one reprint window.
TEST_F(IvReimpressao, AbertaPelaLiquidacaoIndividual)
{
  struct Caso {
    const char* emite;
    bool visivel;
  } casos[] = {{"N", false}, {"S", true}};
  for (const Caso& c : casos) {
    executar(QStringLiteral("UPDATE PARAPAG SET EMITERECIBOLIQIND = '%1'").arg(QString::fromLatin1(c.emite)));
    abre<TFLiqIndiv>([] { return new TFLiqIndiv(); });
    EXPECT_EQ(bt("BtImprimir")->isVisible(), c.visivel) << c.emite;
    if (!c.visivel) {
      janela->close();
      processa();
    }
  }
  QPointer<QWidget> liquidacao = janela;
  teste::clica(bt("BtImprimir"));
  processa();
  auto* primeira = qobject_cast<TFImpLiqIndv*>(QApplication::activeWindow());
  QList<TFImpLiqIndv*> abertas;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* r = qobject_cast<TFImpLiqIndv*>(w); r && r->isVisible()) abertas << r;
  ASSERT_EQ(abertas.size(), 1);
  EXPECT_EQ(abertas.first()->windowTitle(), QStringLiteral("Reimpressão  liquidação individual"));
  // A second click brings the same window.
  liquidacao->findChild<QPushButton*>("BtImprimir")->click();
  processa();
  int visiveis = 0;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* r = qobject_cast<TFImpLiqIndv*>(w); r && r->isVisible()) ++visiveis;
  EXPECT_EQ(visiveis, 1);
  (void)primeira;
  abertas.first()->close();
  processa();

  // In the program the main window opens it, as an MDI child of its area.
  QMdiArea area;
  QStringList chaves;
  TCatalogoJanelas::setAbridor([&](const QString& chave) -> QWidget* {
    chaves << chave;
    QWidget* w = TCatalogoJanelas::criar(chave, nullptr);
    if (w) area.addSubWindow(w)->show();
    return w;
  });
  liquidacao->findChild<QPushButton*>("BtImprimir")->click();
  processa();
  EXPECT_EQ(chaves, QStringList{"FImpLiqIndv"});
  ASSERT_EQ(area.subWindowList().size(), 1);
  EXPECT_NE(qobject_cast<TFImpLiqIndv*>(area.subWindowList().first()->widget()), nullptr);
  liquidacao->close();
  processa();
  TCatalogoJanelas::PLimpa();
}

// Opened from the individual liquidation's "&Imprimir" and driven by clicks and
// keys: "&Imprimir" is there exactly while one row is marked; a search, a
// print and "&Cancelar" take it away, a print cancelled in the destination
// dialog keeps it.
TEST_F(IvReimpressao, EstadosPeloUsuario)
{
  abre<TFLiqIndiv>([] { return new TFLiqIndiv(); });
  QPointer<QWidget> liquidacao = janela;
  teste::clica(bt("BtImprimir"));
  processa();
  TFImpLiqIndv* j = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* r = qobject_cast<TFImpLiqIndv*>(w); r && r->isVisible()) j = r;
  ASSERT_NE(j, nullptr);
  janela = j;
  j->recibo()->motor()->ForcarGuardarConteudo = true;
  const QStringList nomes = {"DataIni", "DataFim", "CodFornec", "MostraFornec", "TipoDocto", "MostraTipoDoc",
                             "CodDocto", "Documentos", "BtLocalizar", "BtImprimir", "BtCancel", "BtSair"};
  // One letter a control: H in use, D disabled, O hidden.
  const auto estado = [&] {
    QString r;
    for (const QString& c : teste::estadoControles(j, nomes)) r += c.back();
    return r;
  };
  //                                   DI DF Fo No Ti Li Do Gr Lo Im Ca Sa
  const QString semMarca = QStringLiteral("HHHDHHHHHDHH");
  const QString marcada = QStringLiteral("HHHDHHHHHHHH");
  const struct {
    const char* caso;
    std::function<void()> acao;
    QString esperado;
  } passos[] = {
      {"ao abrir", [] {}, semMarca},
      {"pesquisado", [&] { preenche("CodFornec", "7"); teste::clica(bt("BtLocalizar")); }, semMarca},
      {"linha marcada",
       [&] {
         grade()->setCurrentCell(0, TFImpLiqIndv::cTD);
         teclaEm(grade(), Qt::Key_Space);
       },
       marcada},
      {"destino cancelado", [&] { m_botao = QStringLiteral("BtCancelar"); teste::clica(bt("BtImprimir")); }, marcada},
      {"impresso", [&] { m_botao = QStringLiteral("BtVisualizar"); teste::clica(bt("BtImprimir")); }, semMarca},
      {"marcada de novo", [&] { teste::duploClique(grade(), 1, TFImpLiqIndv::cTD); }, marcada},
      {"pesquisado de novo", [&] { teste::clica(bt("BtLocalizar")); }, semMarca},
      {"marcada e cancelar",
       [&] {
         teste::duploClique(grade(), 0, TFImpLiqIndv::cTD);
         teste::clica(bt("BtCancel"));
       },
       semMarca},
  };
  for (const auto& p : passos) {
    SCOPED_TRACE(p.caso);
    p.acao();
    processa();
    EXPECT_EQ(novasMensagens(), QStringList{});
    EXPECT_EQ(estado(), p.esperado);
  }
  EXPECT_EQ(m_previews, 1);
  EXPECT_EQ(j->focusWidget(), ed("DataIni"));
  j->close();
  processa();
  if (liquidacao) liquidacao->close();
  processa();
}
