// The payment receipts on a real database, driven through the window's
// widgets: the documents each set of filters lists, every filter refusal
// with its text and title, marking, the receipt read back line by line (one
// page per document, the amount in words, the date line), and a negative
// amount that stops the run before anything is printed.
#include "UApoioCadastros.h"
#include "UCliqueGrade.h"
#include "UCliqueUsuario.h"
#include "UEstadoControles.h"
#include "UApoioPagar.h"
#include "UDestinoImpressaoTeste.h"
#include "core/controles/UCatalogoJanelas.h"
#include "core/controles/UExecutorModal.h"
#include "core/sessao/USessao.h"
#include "payables/URegistroJanelasPayables.h"
#include "payables/liquidation/UFImpRecibo.h"
#include "reporting/textprint/UPFPreview.h"
#include "reporting/textprint/UPrintFast.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>

// Seeds a database with six payables over three branches and two suppliers, then clicks through
// the receipts window and checks its grid, its messages and the text it prints. A test opens the
// window with abreJanela, types filters with preenche, searches and marks with marca, and prints.
// Printing raises the destination dialog, which the executor installed in SetUp answers with the
// button named in m_botao while it counts dialogs and previews. The text then comes back from the
// print engine's stored lines, cut into receipts by paginas and trimmed by semFinal. The helpers
// reach the window through janela, so abreJanela has to come first.
class IrRecibo : public PgTesteLiquidacao {
protected:
  void SetUp() override
  {
    // The base set-up has to run first because the inserts below need its database.
    TesteCadastro::SetUp();
    preparaSessaoPagar();
    // This date ends up in the receipts: the page tests expect " 10  marco de  2024", so changing
    // it here breaks their expected lines.
    TSessao::get()->setDataMovimento(QDate(2024, 3, 10));
    // PARAPAG is emptied first so that a single row decides whether notes are printed; it starts
    // at 'N', and the tests that need notes switch it to 'S'. NF goes in with UPDATE OR INSERT, so
    // a type already registered is no error.
    for (const char* t : {
             "DELETE FROM PARAPAG",
             "INSERT INTO PARAPAG (IMPRIMIROBSRECIBO) VALUES ('N')",
             "INSERT INTO FILIAIS (CODEMPRESA, NOMEEMPRESA) VALUES ('02', 'FILIAL DOIS')",
             "INSERT INTO FILIAIS (CODEMPRESA, NOMEEMPRESA) VALUES ('03', 'FILIAL TRES')",
             "INSERT INTO FORNECE (CODFORNEC, NOME, CGCCPF) VALUES ('000007', 'ACME COMERCIO', '11222333000181')",
             "INSERT INTO FORNECE (CODFORNEC, NOME, CGCCPF) VALUES ('000008', 'BETA SERVICOS', '12345678909')",
             "INSERT INTO TIPODOC (TIPODOCTO, DESCTIPO) VALUES ('DP', 'DUPLICATA')",
             "UPDATE OR INSERT INTO TIPODOC (TIPODOCTO, DESCTIPO) VALUES ('NF', 'NOTA FISCAL') MATCHING (TIPODOCTO)",
             // The receipts' printer settings.
             "INSERT INTO RELATORP (SISTEMA, OPCAOMENU, CONFIGLOCAL, TAMANHOFORM, LINHASCABECALHO, LINHASRODAPE, "
             "PORTA) VALUES ('PAG', 'FImpReci', '*DEFAULT*', 66, 0, 0, 'LPT1')"})
      executar(QString::fromUtf8(t));
    // The rows are chosen so that the filters separate them: A2 is open and B1 part paid, so
    // neither is listed until unliquidated documents are included; A3 and C1 fall due after March
    // 2024; A1 and B2 fall due on the exact days used as period limits.
    documento("01", "NF", "A1", "000007", "05.03.2024", 1234.56, 0, 0, "2", "COMPRA A1");
    documento("01", "NF", "A2", "000007", "06.03.2024", 100, 10, 5, "1", "COMPRA A2");
    documento("01", "NF", "A3", "000008", "15.04.2024", 150, 0, 0, "2", "COMPRA A3");
    documento("02", "DP", "B1", "000007", "10.03.2024", 80, 0, 0, "3", "COMPRA B1");
    documento("02", "DP", "B2", "000008", "20.03.2024", 50, 0, 0, "2", "COMPRA B2");
    documento("03", "NF", "C1", "000007", "01.01.2025", 10, 0, 0, "2", "COMPRA C1");
    // The note goes to A1's full liquidation alone (TIPOMOV '4'). A3 keeps a liquidation without a
    // note, which the grid and page tests use to show that its own "COMPRA A3" is not taken
    // instead.
    executar("UPDATE MOVIPAG SET OBSERVACAO = 'PAGO NO CAIXA' WHERE CODDOCTO = 'A1' AND TIPOMOV = '4'");

    // The lambda reads m_botao each time a dialog opens, so a test can change the answer between
    // two prints in the same window.
    TExecutorModal::setExecutor([this](QDialog* d) {
      return teste::respondeDestino(d, m_botao, m_destinos, &m_previews);
    });
  }

  // Stores one payable with its movements. situacao "1" is open and gets the entry movement alone,
  // "2" is paid in full and adds a movement '4', and another value, such as "3", adds a '5' of
  // 1.00. The paid amount is value less discount plus interest: 1234.56 for A1, and 10 - 25 + 0 =
  // -15 for the A0 of the negative test.
  void documento(const char* empresa, const char* tipo, const char* codigo, const char* fornecedor,
                 const char* vencimento, double valor, double desconto, double juros, const char* situacao,
                 const char* historico)
  {
    // Incremented before the inserts so that the document and its entry movement share the number
    // numero() returns.
    ++m_entradas;
    // The chained arg calls fill the lowest markers still left, so their order must follow the
    // markers: five texts for %1 to %5, four numbers for %6 to %9, then the last three texts.
    executar(QStringLiteral("INSERT INTO DOCUPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, DT_EMISSAO, "
                            "DT_VENCIMENTO, VALORDOCTO, VALORDESC, VALORPAGO, JUROSMULTA, SITUACAO, SIST_MANU, ORDEM, "
                            "NUMORD, HISTORICO) VALUES ('%1', '%2', '%3', '%4', '01.02.2024', '%5', %6, %7, %8, %9, "
                            "'%10', 'M', '1', '%11', '%12')")
                 .arg(empresa, tipo, codigo, fornecedor, vencimento)
                 .arg(valor)
                 .arg(desconto)
                 .arg(QString(situacao) == "1" ? 0.0 : (QString(situacao) == "2" ? valor - desconto + juros : 1.0))
                 .arg(juros)
                 .arg(situacao, numero(), historico));
    // The entry movement and, for a paid document, its liquidation.
    executar(QStringLiteral("INSERT INTO MOVIPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, NUMORD, TIPOMOV, "
                            "VALORMOV) VALUES ('%1', '%2', '%3', '%4', '%5', '1', %6)")
                 .arg(empresa, tipo, codigo, fornecedor, numero())
                 .arg(valor));
    // The liquidation takes a number of its own, ten fixed digits ending in 9 plus two from the
    // counter: the first document has entry 000000000001 and liquidation 000000000901. Beyond 99
    // documents in a test the number would grow to 13 digits.
    if (QString(situacao) != "1")
      executar(QStringLiteral("INSERT INTO MOVIPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, NUMORD, TIPOMOV, "
                              "VALORMOV, ESTORNADO) VALUES ('%1', '%2', '%3', '%4', '%5', '%6', %7, 'N')")
                   .arg(empresa, tipo, codigo, fornecedor, QString("0000000009%1").arg(m_entradas, 2, 10, QLatin1Char('0')),
                        QString(situacao) == "2" ? "4" : "5")
                   .arg(QString(situacao) == "2" ? valor - desconto + juros : 1.0));
  }
  QString numero() const { return QStringLiteral("%1").arg(m_entradas, 12, 10, QLatin1Char('0')); }
  int m_entradas = 0;

  TFImpRecibo* abreJanela()
  {
    auto* j = abre<TFImpRecibo>([] { return new TFImpRecibo(); });
    // Set before anything is printed, because paginas and the checks for an empty print read the
    // lines the engine keeps.
    j->motor()->ForcarGuardarConteudo = true;
    return j;
  }
  // Unchecked cast: valid while janela holds the window opened by abreJanela.
  TFImpRecibo* rec() { return static_cast<TFImpRecibo*>(janela.data()); }
  QTableWidget* grade() { return janela->findChild<QTableWidget*>("GridRecibo"); }

  // Replaces the field's content by key presses and leaves it with Enter, so that the checks made
  // on leaving the field run. The field must be enabled, which after a search means clicking
  // BtLimpar first. A failed ASSERT here returns from this helper alone; the calling test goes on.
  void preenche(const char* nome, const QString& texto)
  {
    QLineEdit* e = ed(nome);
    ASSERT_NE(e, nullptr) << nome;
    ASSERT_TRUE(e->isEnabled()) << nome;
    e->setFocus();
    e->selectAll();
    tecla(Qt::Key_Backspace);
    digita(texto);
    teclaEm(e, Qt::Key_Return);
  }

  // "Incluir documentos não liquidados" ticked or unticked by a click.
  void liquidados(bool marcado)
  {
    // Clicks only when the state differs, since a click toggles. The result is the same whatever
    // state the box was left in.
    auto* ch = janela->findChild<QCheckBox*>("ChLiquidados");
    if (ch->isChecked() != marcado) teste::clica(ch);
  }

  // A cell without an item reads as empty text, so an unmarked row compares equal to "" whether or
  // not its item exists.
  QString celula(int l, int c) { return grade()->item(l, c) ? grade()->item(l, c)->text() : QString(); }
  QStringList documentos()
  {
    QStringList r;
    for (int l = 0; l < grade()->rowCount(); ++l) r << celula(l, TFImpRecibo::cDocumento);
    return r;
  }

  // Searches and marks the rows of these documents.
  void marca(const QStringList& docs, bool incluir = false)
  {
    // Ticks the box when asked but does not untick it for false. BtOk must be enabled, so the
    // window has to be in its filter state when this is called.
    if (incluir) liquidados(true);
    teste::clica(bt("BtOk"));
    for (int l = 0; l < grade()->rowCount(); ++l)
      if (docs.contains(celula(l, TFImpRecibo::cDocumento))) {
        // The key acts on the current row, so the row is made current first. Space toggles the
        // mark; the search just made is what guarantees that the rows start unmarked.
        grade()->setCurrentCell(l, TFImpRecibo::cDocumento);
        teclaEm(grade(), Qt::Key_Space);
      }
  }

  // The printed pages, each as its lines with the blank ones at its end removed.
  QList<QStringList> paginas()
  {
    // A new page starts at the title, compared trimmed because it is printed indented. The test
    // for a non-empty page keeps the first title from adding an empty one, while text printed
    // before it would count as an extra page and fail the size checks. Trailing blank lines stay
    // in the pages, since the page length is compared too.
    const QStringList linhas = rec()->motor()->ConteudoGuardado();
    QList<QStringList> r;
    QStringList atual;
    for (const QString& l : linhas) {
      if (l.trimmed() == u"RECIBO DE PAGAMENTO" && !atual.isEmpty()) {
        r << atual;
        atual.clear();
      }
      atual << l;
    }
    if (!atual.isEmpty()) r << atual;
    return r;
  }
  // Works on its own copy, so the caller's page keeps its full length. Lines holding just spaces
  // count as blank.
  static QStringList semFinal(QStringList p)
  {
    while (!p.isEmpty() && p.last().trimmed().isEmpty()) p.removeLast();
    return p;
  }

  // Object name of the button pressed in the destination dialog. Preview is the default; tests set
  // BtCancelar or BtImprimir before clicking print.
  QString m_botao = QStringLiteral("BtVisualizar");
  // Running totals for the whole test, not per print: a second dialog is expected as m_destinos ==
  // 2.
  int m_destinos = 0, m_previews = 0;
};

TEST_F(IrRecibo, DocumentosListadosPelosFiltros)
{
  // One search per row. An empty string leaves that filter untouched, codes are typed without
  // leading zeros and dates as bare digits. In the last case branches 1 to 2, supplier 7 and March
  // 2024 leave A1, A2 and B1; B2 meets the branch and the period but belongs to supplier 8.
  struct Caso {
    const char* nome;
    const char *e1, *e2, *fornec, *ini, *fim;
    bool incluir;
    QStringList docs;
  } casos[] = {
      // No branch typed: from the first branch to the last; liquidated only.
      {"sem filtros", "", "", "", "", "", false, {"A1", "A3", "B2", "C1"}},
      {"nao liquidados tambem", "", "", "", "", "", true, {"A1", "A2", "A3", "B1", "B2", "C1"}},
      {"da segunda filial em diante", "2", "", "", "", "", false, {"B2", "C1"}},
      {"ate a primeira filial", "", "1", "", "", "", false, {"A1", "A3"}},
      {"uma filial", "2", "2", "", "", "", true, {"B1", "B2"}},
      {"fornecedor", "", "", "8", "", "", false, {"A3", "B2"}},
      {"periodo", "", "", "", "01032024", "31032024", false, {"A1", "B2"}},
      {"limites do periodo inclusive", "", "", "", "05032024", "20032024", false, {"A1", "B2"}},
      {"so o inicio", "", "", "", "01042024", "", false, {"A3", "C1"}},
      {"so o fim", "", "", "", "", "31032024", false, {"A1", "B2"}},
      {"tudo junto", "1", "2", "7", "01032024", "31032024", true, {"A1", "A2", "B1"}},
  };
  abreJanela();
  for (const Caso& c : casos) {
    // The previous case ended with its filters locked by the search; without this click preenche
    // would find them disabled.
    teste::clica(bt("BtLimpar"));
    if (*c.e1) preenche("CodEmpresa1", c.e1);
    if (*c.e2) preenche("CodEmpresa2", c.e2);
    if (*c.fornec) preenche("CodFornec", c.fornec);
    if (*c.ini) preenche("DataIni", c.ini);
    if (*c.fim) preenche("DataFim", c.fim);
    // Set in each case, ticked or not, so that no case depends on what clearing does to the box.
    liquidados(c.incluir);
    teste::clica(bt("BtOk"));
    EXPECT_EQ(novasMensagens(), QStringList{}) << c.nome;
    EXPECT_EQ(documentos(), c.docs) << c.nome;
    // Searched: the filters wait for "&Limpar".
    EXPECT_FALSE(bt("BtOk")->isEnabled()) << c.nome;
    EXPECT_FALSE(ed("CodEmpresa1")->isEnabled()) << c.nome;
    EXPECT_TRUE(janela->findChild<QToolButton*>("SBMarcarTudo")->isEnabled()) << c.nome;
  }
}

TEST_F(IrRecibo, ColunasDaGradeEObservacao)
{
  executar("UPDATE PARAPAG SET IMPRIMIROBSRECIBO = 'S'");
  abreJanela();
  preenche("CodEmpresa1", "1");
  preenche("CodEmpresa2", "1");
  liquidados(true);
  teste::clica(bt("BtOk"));
  QStringList linhas;
  for (int l = 0; l < grade()->rowCount(); ++l) {
    QStringList v;
    // Starting at cEmpresa leaves the mark column out of the text. For A2 the value column shows
    // 100 - 10 + 5 = 95,00.
    for (int c = TFImpRecibo::cEmpresa; c < TFImpRecibo::cTotalColunas; ++c) v << celula(l, c);
    linhas << v.join(u'|');
  }
  // The value with interest less discount; the liquidated document's note is
  // its liquidation's, an open one's its own.
  EXPECT_EQ(linhas, (QStringList{
                        "01|NF|A1|000007|ACME COMERCIO|01/02/2024|1.234,56|Sim|PAGO NO CAIXA|05/03/2024",
                        "01|NF|A2|000007|ACME COMERCIO|01/02/2024|95,00|Não|COMPRA A2|06/03/2024",
                        // A liquidation without a note prints none, not the document's.
                        "01|NF|A3|000008|BETA SERVICOS|01/02/2024|150,00|Sim||15/04/2024",
                    }));
  // The loop above reads these columns like the others, so their being hidden needs a check of its
  // own.
  for (int c : {TFImpRecibo::cLiquidado, TFImpRecibo::cObservacao, TFImpRecibo::cVencimento})
    EXPECT_TRUE(grade()->isColumnHidden(c)) << c;
}

TEST_F(IrRecibo, RecusasDosFiltros)
{
  // campo is the field that must end up empty and focused. The titles are compared exactly,
  // trailing space included, and the same message can come with a different title depending on
  // which field refuses it.
  struct Caso {
    const char* nome;
    std::function<void()> acao;
    const char* campo;
    QString titulo, mensagem;
  };
  const QString info = QStringLiteral("Informação! "), atencao = QStringLiteral("Atenção! ");
  const QList<Caso> casos = {
      {"primeira filial inexistente", [this] { preenche("CodEmpresa1", "9"); }, "CodEmpresa1", info,
       "Empresa não Cadastrada !"},
      {"segunda filial inexistente", [this] { preenche("CodEmpresa2", "9"); }, "CodEmpresa2", atencao,
       "Empresa não Cadastrada !"},
      {"segunda menor ao deixar a segunda",
       [this] {
         // The order of typing decides which field refuses: here the second branch is left last,
         // and 1 is below 2. The next case types the same pair the other way round, so the refusal
         // moves to the first branch and its title changes.
         preenche("CodEmpresa1", "2");
         preenche("CodEmpresa2", "1");
       },
       "CodEmpresa2", atencao, "A 2ª empresa ou filial não pode ser inferior a primeira !"},
      {"segunda menor ao deixar a primeira",
       [this] {
         preenche("CodEmpresa2", "1");
         preenche("CodEmpresa1", "2");
       },
       "CodEmpresa1", info, "A 2ª empresa ou filial não pode ser inferior a primeira !"},
      {"fornecedor inexistente", [this] { preenche("CodFornec", "99"); }, "CodFornec", info,
       "Fornecedor não Cadastrado !"},
      // A quote typed is a value like any other.
      {"fornecedor com aspas", [this] { preenche("CodFornec", "1'OR'1"); }, "CodFornec", info,
       "Fornecedor não Cadastrado !"},
      {"filial com aspas", [this] { preenche("CodEmpresa1", "'0"); }, "CodEmpresa1", info,
       "Empresa não Cadastrada !"},
      {"data invalida", [this] { preenche("DataIni", "31022024"); }, "DataIni", atencao, "Data Inválida !"},
      {"inicial maior",
       [this] {
         // The end date goes in first, so the conflict arises on leaving the start date; the case
         // after it reverses the order.
         preenche("DataFim", "01032024");
         preenche("DataIni", "10032024");
       },
       "DataIni", atencao, "A Data Inicial não pode ser maior que a final !"},
      {"final menor",
       [this] {
         preenche("DataIni", "10032024");
         preenche("DataFim", "01032024");
       },
       "DataFim", atencao, "Data Final não pode ser menor que a inicial !"},
      // The search runs every check again and stops at the first refusal.
      {"pesquisa com filial inexistente",
       [this] {
         // setText skips the check made on leaving the field, so the refusal can come only from
         // the search itself.
         ed("CodEmpresa2")->setText("9");
         teste::clica(bt("BtOk"));
       },
       "CodEmpresa2", atencao, "Empresa não Cadastrada !"},
  };
  abreJanela();
  for (const Caso& c : casos) {
    teste::clica(bt("BtLimpar"));
    // Drops whatever clearing may have shown, so that the next reading holds this case's messages
    // alone.
    novasMensagens();
    // Comparing the number of boxes proves that exactly one was shown, and the ASSERT on it comes
    // before last(), which needs a non-empty list.
    const int antes = int(mensagens->caixas().size());
    c.acao();
    EXPECT_EQ(novasMensagens(), QStringList{c.mensagem}) << c.nome;
    ASSERT_EQ(int(mensagens->caixas().size()), antes + 1) << c.nome;
    EXPECT_EQ(mensagens->caixas().last().titulo, c.titulo) << c.nome;
    // An emptied date still shows the slashes of its mask, so they are taken out before testing
    // for emptiness.
    EXPECT_TRUE(ed(c.campo)->text().remove(u'/').trimmed().isEmpty()) << c.nome;
    EXPECT_EQ(foco(), ed(c.campo)) << c.nome;
    EXPECT_EQ(grade()->rowCount(), 0) << c.nome;
    EXPECT_TRUE(bt("BtOk")->isEnabled()) << c.nome;
  }
}

TEST_F(IrRecibo, MarcacaoPorLinhaEMarcarTodos)
{
  abreJanela();
  teste::clica(bt("BtOk"));
  ASSERT_EQ(grade()->rowCount(), 4);
  auto marcas = [this] {
    QStringList r;
    for (int l = 0; l < grade()->rowCount(); ++l) r << celula(l, TFImpRecibo::cSelec);
    return r;
  };
  // The four rows are A1, A3, B2 and C1. Space marks the second and a double click the fourth,
  // which leaves a mixed state for the button below.
  grade()->setCurrentCell(1, 3);
  teclaEm(grade(), Qt::Key_Space);
  grade()->setCurrentCell(3, 3);
  teste::duploClique(grade(), 3, 3);
  EXPECT_EQ(marcas(), (QStringList{"", "*", "", "*"}));
  auto* todos = janela->findChild<QToolButton*>("SBMarcarTudo");
  // From a mixed state the first click marks all rows instead of inverting them; after that the
  // clicks alternate between none and all.
  teste::clica(todos);
  EXPECT_EQ(marcas(), (QStringList{"*", "*", "*", "*"}));
  teste::clica(todos);
  EXPECT_EQ(marcas(), (QStringList{"", "", "", ""}));
  teste::clica(todos);
  EXPECT_EQ(marcas(), (QStringList{"*", "*", "*", "*"}));
  // Nothing marked: the destination is asked, no receipt is printed and the
  // window goes back to its filters.
  teste::clica(todos);
  teste::clica(bt("BtImprimir"));
  EXPECT_EQ(m_destinos, 1);
  EXPECT_EQ(m_previews, 0);
  EXPECT_TRUE(rec()->motor()->ConteudoGuardado().isEmpty());
  EXPECT_EQ(grade()->rowCount(), 0);
  EXPECT_TRUE(bt("BtOk")->isEnabled());
  EXPECT_FALSE(todos->isEnabled());
  // Cancelled in the destination dialog: nothing printed, the window cleared.
  marca({"A1"});
  // The search and the mark are made anew because the print before this cleared the grid. The
  // counter goes to 2, so the dialog was shown before the cancel.
  m_botao = QStringLiteral("BtCancelar");
  teste::clica(bt("BtImprimir"));
  EXPECT_EQ(m_destinos, 2);
  EXPECT_TRUE(rec()->motor()->ConteudoGuardado().isEmpty());
  EXPECT_EQ(grade()->rowCount(), 0);
  EXPECT_TRUE(bt("BtOk")->isEnabled());
  EXPECT_FALSE(todos->isEnabled());
}

TEST_F(IrRecibo, UmReciboPorPaginaComOValorPorExtenso)
{
  executar("UPDATE PARAPAG SET IMPRIMIROBSRECIBO = 'S'");
  abreJanela();
  // Limits the list to the first branch, which holds both documents to be marked.
  preenche("CodEmpresa2", "1");
  marca({"A1", "A3"});
  teste::clica(bt("BtImprimir"));
  EXPECT_EQ(novasMensagens(), QStringList{});
  EXPECT_EQ(m_destinos, 1);
  EXPECT_EQ(m_previews, 1);
  const QList<QStringList> p = paginas();
  ASSERT_EQ(p.size(), 2);
  // Each document ends with a page break: both pages of the same length.
  EXPECT_EQ(p[0].size(), p[1].size());
  // Two pages of equal length account for all the stored lines, so nothing was printed outside the
  // receipts.
  EXPECT_EQ(p[0].size() * 2, rec()->motor()->ConteudoGuardado().size());
  // The amount in words fills a field of 55 characters, followed by two lines of stars.
  const QString estrelas(55, u'*');
  const QStringList comum = {
      " ",
      " ",
      "Referente a:",
      " ",
  };
  // The amount appears in two formats: "1234,56" without a thousands separator in the opening
  // sentence and "1.234,56" in the "Valor:" line further down.
  QStringList primeira = {
      "                  RECIBO DE PAGAMENTO",
      " ",
      " ",
      "Declaramos ter recebido de: 01 -- FILIAL UM",
      "a importância de R$ 1234,56",
      // Words of 55 characters or more take no stars.
      "UM MIL E DUZENTOS E TRINTA E QUATRO REAIS E CINQUENTA E SEIS CENTAVOS",
      estrelas,
      estrelas,
      " ",
      "Obs: PAGO NO CAIXA",
  };
  primeira << comum
           << QStringList{"Documento: A1",
                          "Data de Emissão: 01/02/2024",
                          "Data de Vencimento: 05/03/2024",
                          "Valor: 1.234,56",
                          " ",
                          "Por ser verdade:",
                          " 10  marco de  2024",
                          " ",
                          " ",
                          "  " + QString(53, u'-'),
                          QString(15, u' ') + "ACME COMERCIO",
                          QString(10, u' ') + "CPF/CNPJ: 11222333000181"};
  EXPECT_EQ(semFinal(p[0]), primeira) << p[0].join(u'\n').toStdString();
  // The words and a space take 24 characters, so 31 stars complete the 55. A3 has no note but
  // still gets "Obs: ", because the parameter decides whether the line exists, not the note.
  QStringList segunda = {
      "                  RECIBO DE PAGAMENTO",
      " ",
      " ",
      "Declaramos ter recebido de: 01 -- FILIAL UM",
      "a importância de R$ 150,00",
      QStringLiteral("CENTO E CINQUENTA REAIS ").leftJustified(55, u'*'),
      estrelas,
      estrelas,
      " ",
      "Obs: ",
  };
  segunda << comum
          << QStringList{"Documento: A3",
                         "Data de Emissão: 01/02/2024",
                         "Data de Vencimento: 15/04/2024",
                         "Valor: 150,00",
                         " ",
                         "Por ser verdade:",
                         " 10  marco de  2024",
                         " ",
                         " ",
                         "  " + QString(53, u'-'),
                         QString(15, u' ') + "BETA SERVICOS",
                         QString(10, u' ') + "CPF/CNPJ: 12345678909"};
  EXPECT_EQ(semFinal(p[1]), segunda) << p[1].join(u'\n').toStdString();
  EXPECT_EQ(rec()->motor()->PageWidth, 50);
  EXPECT_FALSE(rec()->motor()->PageHeader);
  // Printed: the window is back to its filters.
  EXPECT_EQ(grade()->rowCount(), 0);
  EXPECT_TRUE(bt("BtOk")->isEnabled());
}

// Printed to the printer (a file here): each receipt is followed by the
// printer's page break.
TEST_F(IrRecibo, NaImpressoraCadaReciboTerminaComQuebraDePagina)
{
  const QString arquivo = QFileInfo(caminhoBanco()).absolutePath() + QStringLiteral("/recibos.prn");
  // The port is replaced by a file path, so printing writes its bytes where the test can read
  // them.
  executar(QStringLiteral("UPDATE RELATORP SET PORTA = '%1' WHERE OPCAOMENU = 'FImpReci'").arg(arquivo));
  abreJanela();
  marca({"A1", "B2"});
  m_botao = QStringLiteral("BtImprimir");
  teste::clica(bt("BtImprimir"));
  EXPECT_EQ(novasMensagens(), QStringList{});
  EXPECT_EQ(m_previews, 0);
  QFile f(arquivo);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray bytes = f.readAll();
  const QByteArray quebra = TPrintFast::ControlCodes()[FormFeed];
  // Searching for an empty byte sequence succeeds at once at the starting position, which would
  // let the page break checks below pass without any break.
  ASSERT_FALSE(quebra.isEmpty());
  const qsizetype primeiro = bytes.indexOf("RECIBO DE PAGAMENTO");
  const qsizetype segundo = bytes.indexOf("RECIBO DE PAGAMENTO", primeiro + 1);
  ASSERT_GE(primeiro, 0);
  ASSERT_GT(segundo, primeiro);
  // The search starts at the supplier's number, near the end of the first receipt. The break found
  // must come before the second title, so it closes the first receipt and not the second.
  const qsizetype quebra1 = bytes.indexOf(quebra, bytes.indexOf("CPF/CNPJ: 11222333000181"));
  EXPECT_GT(quebra1, primeiro);
  EXPECT_LT(quebra1, segundo);
  EXPECT_GE(bytes.indexOf(quebra, bytes.indexOf("CPF/CNPJ: 12345678909")), 0);
  EXPECT_EQ(bytes.count("RECIBO DE PAGAMENTO"), 2);
}

TEST_F(IrRecibo, SemParametroNaoHaLinhaDeObservacao)
{
  abreJanela();
  marca({"B2"});
  teste::clica(bt("BtImprimir"));
  const QList<QStringList> p = paginas();
  ASSERT_EQ(p.size(), 1);
  EXPECT_EQ(p[0].mid(3, 7),
            (QStringList{"Declaramos ter recebido de: 02 -- FILIAL DOIS", "a importância de R$ 50,00",
                         QStringLiteral("CINQUENTA REAIS ").leftJustified(55, u'*'), QString(55, u'*'),
                         QString(55, u'*'), " ", " "}));
  EXPECT_EQ(p[0].at(11), "Referente a:");
}

// A document whose discount exceeds its value: the words cannot be written;
// after the destination is chosen the run stops with nothing printed.
TEST_F(IrRecibo, ValorNegativoParaAntesDeImprimir)
{
  // A valid A1 is marked along with A0, so the empty print afterwards shows that the whole run
  // stops, not just the document at fault.
  documento("01", "NF", "A0", "000007", "04.03.2024", 10, 25, 0, "2", "NEGATIVO");
  abreJanela();
  marca({"A0", "A1"});
  EXPECT_EQ(celula(0, TFImpRecibo::cValor), "-15,00");
  teste::clica(bt("BtImprimir"));
  EXPECT_EQ(novasMensagens(), QStringList{"o Valor Deve ser maior ou igual a 0.00"});
  EXPECT_EQ(m_destinos, 1);
  EXPECT_EQ(m_previews, 0);
  EXPECT_TRUE(rec()->motor()->ConteudoGuardado().isEmpty());
  // The marks stay for the user to unmark the document.
  EXPECT_EQ(celula(0, TFImpRecibo::cSelec), "*");
  executar("DELETE FROM MOVIPAG WHERE CODDOCTO = 'A0'");
  executar("DELETE FROM DOCUPAG WHERE CODDOCTO = 'A0'");
}

TEST_F(IrRecibo, LinhaDaDataPorExtenso)
{
  // The month and "de" are padded to ten characters before the year: "maio de" has 7 and gets
  // three spaces, "marco de" has 8 and gets two. "setembro de" already has 11, so a single space
  // follows. The day always takes two digits.
  struct Caso {
    QDate data;
    const char* texto;
  } casos[] = {
      {QDate(2024, 3, 10), " 10  marco de  2024"},
      {QDate(2024, 5, 1), " 01  maio de   2024"},
      // A long month name: the year right after it.
      {QDate(2024, 9, 30), " 30  setembro de 2024"},
      {QDate(2023, 12, 5), " 05  dezembro de 2023"},
      {QDate(2025, 2, 28), " 28  fevereiro de 2025"},
  };
  for (const Caso& c : casos) EXPECT_EQ(TFImpRecibo::FTextoData(c.data), QString::fromLatin1(c.texto)) << c.texto;
}

TEST_F(IrRecibo, EscLimpaOuFecha)
{
  abreJanela();
  // On a dropped-down branch list: the list closes and its branch is emptied.
  for (const char* nome : {"MostraEmpresa1", "MostraEmpresa2"}) {
    auto* lista = janela->findChild<QComboBox*>(nome);
    QLineEdit* codigo = ed(QString(nome) == "MostraEmpresa1" ? "CodEmpresa1" : "CodEmpresa2");
    // Filled by setText so that there is a code for Esc to remove; an empty field would pass the
    // check below without proving anything.
    codigo->setText("02");
    lista->setFocus();
    lista->showPopup();
    processa();
    ASSERT_TRUE(lista->view()->isVisible()) << nome;
    teclaEm(lista->view(), Qt::Key_Escape);
    EXPECT_FALSE(lista->view()->isVisible()) << nome;
    EXPECT_EQ(codigo->text(), "") << nome;
    EXPECT_TRUE(janela->isVisible()) << nome;
  }
  EXPECT_EQ(novasMensagens(), QStringList{});
  preenche("CodEmpresa1", "1");
  teste::clica(bt("BtOk"));
  ASSERT_GT(grade()->rowCount(), 0);
  // Esc goes in two steps: with a search shown it clears the grid and the filters and keeps the
  // window, and on the cleared window the next Esc closes it.
  teclaEm(grade(), Qt::Key_Escape);
  EXPECT_EQ(grade()->rowCount(), 0);
  EXPECT_EQ(ed("CodEmpresa1")->text(), "");
  EXPECT_TRUE(janela->isVisible());
  teclaEm(ed("CodEmpresa1"), Qt::Key_Escape);
  processa();
  // Closing may also destroy the window, which turns janela null; hidden or destroyed both count
  // as closed.
  EXPECT_TRUE(janela.isNull() || !janela->isVisible());
}

TEST_F(IrRecibo, RegistradaNoCatalogoComOTitulo)
{
  PRegistraJanelasPayables();
  ASSERT_TRUE(TCatalogoJanelas::existe("FImpRecibo"));
  ASSERT_TRUE(TCatalogoJanelas::existe("FImpLiqIndv"));
  QWidget* w = TCatalogoJanelas::criar("FImpRecibo", nullptr);
  ASSERT_NE(qobject_cast<TFImpRecibo*>(w), nullptr);
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Impressão de Recibos"));
  // While the first window lives, asking for the same name returns that window and does not build
  // another. This has to be checked before the delete.
  EXPECT_EQ(TCatalogoJanelas::criar("FImpRecibo", nullptr), w);
  delete w;
  TCatalogoJanelas::PLimpa();
}

// Opened by its menu key and driven by clicks: the filters wait for a search,
// which locks them and opens "Marcar Todos" until "&Limpar" or a print, done or
// cancelled, gives them back.
TEST_F(IrRecibo, EstadosPeloUsuario)
{
  PRegistraJanelasPayables();
  auto* j = abre<TFImpRecibo>([] { return static_cast<TFImpRecibo*>(TCatalogoJanelas::criar("FImpRecibo", nullptr)); });
  j->motor()->ForcarGuardarConteudo = true;
  const QStringList nomes = {"CodEmpresa1", "MostraEmpresa1", "CodEmpresa2", "MostraEmpresa2", "CodFornec",
                             "MostraFornec", "DataIni", "DataFim", "ChLiquidados", "GridRecibo", "BtOk",
                             "SBMarcarTudo", "BtImprimir", "BtLimpar", "BtSair"};
  // One letter a control: H in use, D disabled, O hidden.
  const auto estado = [&] {
    QString r;
    // The last character of each entry is the control's state, so the string follows the order of
    // nomes and a name added there needs a letter in both expected strings.
    for (const QString& c : teste::estadoControles(j, nomes)) r += c.back();
    return r;
  };
  EXPECT_EQ(bt("BtOk")->toolTip(), "Pesquisar");
  EXPECT_EQ(j->findChild<QToolButton*>("SBMarcarTudo")->toolTip(), "Marcar Todos");
  //                                      E1 L1 E2 L2 Fo No DI DF Li Gr Ok To Im Lp Sa
  const QString filtros = QStringLiteral("HHHHHDHHHHHDHHH");
  const QString pesquisado = QStringLiteral("DDDDDDDDDHDHHHH");
  // The steps run in order on one window, and each starts from the state the one before left:
  // marca can search in the last two because the step before them gave the filters back. The focus
  // pointers are taken when the table is built, so the window must not be recreated on the way.
  const struct {
    const char* caso;
    std::function<void()> acao;
    QString esperado;
    QWidget* foco;
  } passos[] = {
      {"ao abrir", [] {}, filtros, ed("CodEmpresa1")},
      {"pesquisado", [&] { teste::clica(bt("BtOk")); }, pesquisado, grade()},
      {"limpar", [&] { teste::clica(bt("BtLimpar")); }, filtros, ed("CodEmpresa1")},
      {"impressão cancelada",
       [&] {
         marca({"A1"});
         m_botao = QStringLiteral("BtCancelar");
         teste::clica(bt("BtImprimir"));
       },
       filtros, ed("CodEmpresa1")},
      {"impresso",
       [&] {
         marca({"A1"});
         m_botao = QStringLiteral("BtVisualizar");
         teste::clica(bt("BtImprimir"));
       },
       filtros, ed("CodEmpresa1")},
  };
  for (const auto& p : passos) {
    SCOPED_TRACE(p.caso);
    p.acao();
    processa();
    EXPECT_EQ(novasMensagens(), QStringList{});
    EXPECT_EQ(estado(), p.esperado);
    EXPECT_EQ(j->focusWidget(), p.foco);
  }
  // Of the two prints the cancelled one adds no preview, so the total is 1.
  EXPECT_EQ(m_previews, 1);
}
