// Currencies and quotations: the rules of their registers and their windows,
// on a real database.
#include "UApoioCadastrosSimples.h"
#include "UCotacoesTeste.h"
#include "core/controles/UCatalogoJanelas.h"
#include "core/controles/UComboLookup.h"
#include "core/controles/UNumEdit.h"
#include "core/sessao/USessao.h"
#include "registers/URegistroJanelasCadastros.h"
#include "registers/cotacoes/UCadVlMoe.h"
#include "registers/cotacoes/UCotacaoBO.h"
#include "registers/cotacoes/UFFiltroMoeda.h"
#include "registers/cotacoes/UVlMoedaDao.h"
#include "registers/moedas/UCadMoed.h"
#include "registers/moedas/UMoedaBO.h"
#include <QRadioButton>

namespace {

// The two helpers insert rows by plain SQL instead of going through the business objects, so a
// test can set up a state without passing the checks it is about to exercise. Arguments are pasted
// into the statement as given.
class TesteMoedas : public TesteComBanco {
protected:
  // Symbol and mask are fixed fillers. A test that compares them has to write its own row, and one
  // that cares about the operation passes "D" in place of the default "M".
  void moeda(const QString& codigo, const QString& descricao, const QString& multDiv = QStringLiteral("M"))
  {
    executar("INSERT INTO IDENMOE (CODMOEDA, DESCRICAO, SIMBOLO, MASCARA, MULTDIV) VALUES ('" + codigo + "', '" +
             descricao + "', 'X', '999,99', '" + multDiv + "')");
  }
  // The date is a Firebird literal in day.month.year form. The value goes in without quotes, so it
  // needs a decimal point and not a comma.
  void cotacao(const QString& codigo, const QString& data, const QString& valor)
  {
    executar("INSERT INTO VLMOEDA (CODMOEDA, DATACOTACAO, VALORCOTACAO) VALUES ('" + codigo + "', '" + data + "', " +
             valor + ")");
  }
};

TEST_F(TesteMoedas, MoedaPadraoCriadaQuandoFaltaEProximoCodigo)
{
  TMoedaBO bo(conexao());
  // An empty table starts the numbering at 01, which is also the code the standard currency takes
  // in the next step.
  EXPECT_EQ(bo.FProximoCodigo(), "01");
  EXPECT_TRUE(bo.PGaranteMoedaPadrao());
  // The return value tells whether a row was created: the first call inserts and gives true, the
  // second finds the row and gives false.
  EXPECT_FALSE(bo.PGaranteMoedaPadrao());
  // COALESCE is needed because joining a NULL with || makes the whole text NULL. The expected text
  // ends in a bare "|" because the standard currency has no operation.
  EXPECT_EQ(valor("SELECT DESCRICAO || '|' || SIMBOLO || '|' || MASCARA || '|' || COALESCE(MULTDIV, '') "
                  "FROM IDENMOE WHERE CODMOEDA = '01'")
              .toString(),
            "REAL|R$|999.999.999,99|");
  EXPECT_EQ(bo.FProximoCodigo(), "02");
  // With 99 taken, adding one would need a third digit. The code stays two characters wide and
  // comes back as "00".
  moeda("99", "XX");
  EXPECT_EQ(bo.FProximoCodigo(), "00");
}

TEST_F(TesteMoedas, ChecagemDoCodigoPorModo)
{
  TMoedaBO bo(conexao());
  bo.PGaranteMoedaPadrao();
  moeda("02", "DOLAR");
  // The last column is the text left in the argument, since FValidaCodigo pads it in place. The
  // padding stays even when the code is refused: "A" becomes "0A" and is still invalid, while a
  // blank entry is left as typed.
  struct Caso {
    const char* modo;
    const char* digitado;
    const char* mensagem;
    const char* codigo;
  } casos[] = {
    {"E", "01", "Código da Moeda Padrão !", "01"},
    {"E", "", "O campo do Código não pode ficar em branco !", ""},
    {"I", "  ", "O campo do Código não pode ficar em branco !", "  "},
    {"I", "A", "Código inválido !", "0A"},
    {"I", "2", "Código já Cadastrado !", "02"},
    {"I", "3", "", "03"},
    {"A", "3", "Código não cadastrado !", "03"},
    {"C", "2", "", "02"},
    {"E", "1", "", "01"}, // "1" is only padded after the standard-currency test: the deletion refuses it later
  };
  for (const Caso& c : casos) {
    // A fresh variable per row is required because the check rewrites it; the second expectation
    // reads the rewritten text.
    QString codigo = QString::fromUtf8(c.digitado);
    EXPECT_EQ(bo.FValidaCodigo(codigo, QString::fromLatin1(c.modo)), QString::fromUtf8(c.mensagem))
      << c.modo << " " << c.digitado;
    EXPECT_EQ(codigo, QString::fromUtf8(c.codigo)) << c.modo << " " << c.digitado;
  }
  // This is the later guard that catches a standard currency typed as "1", which the check above
  // lets through in mode E.
  EXPECT_EQ(bo.FMotivoNaoExcluir(QStringLiteral("01")), "A Moeda Padrão não pode ser excluída !");
}

TEST_F(TesteMoedas, CamposObrigatoriosNaOrdemDoOk)
{
  TMoedaBO bo(conexao());
  // The rows fill one more field at a time, which fixes the order of the checks: symbol, then
  // mask, then description. The mask of a single space shows that blanks count as empty.
  struct Caso {
    const char* simbolo;
    const char* mascara;
    const char* descricao;
    const char* mensagem;
  } casos[] = {
    {"", "", "", "Simbolo não pode ficar em Branco !"},
    {"US$", " ", "", "Mascara não pode ficar em Branco !"},
    {"US$", "999,99", "", "Descrição não pode ficar em Branco !"},
    {"US$", "999,99", "DOLAR", ""},
  };
  for (const Caso& c : casos) {
    TIdenMoe m;
    // The code is given unpadded and the operation is left unset, so the row that is finally
    // stored shows what PInclui completes by itself.
    m.CODMOEDA = QStringLiteral("2");
    m.SIMBOLO = QString::fromUtf8(c.simbolo);
    m.MASCARA = QString::fromUtf8(c.mascara);
    m.DESCRICAO = QString::fromUtf8(c.descricao);
    EXPECT_EQ(TMoedaBO::FValidaCampos(m), QString::fromUtf8(c.mensagem));
    // PInclui has to refuse with the same text that FValidaCampos returns. For the complete row
    // the expected message is empty, which mensagemDe reports as "(nenhum erro)".
    EXPECT_EQ(mensagemDe([&] { bo.PInclui(m); }), *c.mensagem ? QString::fromUtf8(c.mensagem) : "(nenhum erro)");
  }
  // Three of the four attempts were refused, so a single row proves that a refusal writes nothing.
  EXPECT_EQ(valor("SELECT COUNT(*) FROM IDENMOE").toInt(), 1);
  // "2" was stored as "02" and the missing operation became "M".
  EXPECT_EQ(valor("SELECT CODMOEDA || MULTDIV FROM IDENMOE").toString(), "02M");
}

TEST_F(TesteMoedas, AlteracaoNaoMudaAOperacao)
{
  TMoedaBO bo(conexao());
  moeda("03", "EURO", "D");
  TIdenMoe m;
  m.CODMOEDA = QStringLiteral("03");
  m.DESCRICAO = QStringLiteral("EURO NOVO");
  m.SIMBOLO = QStringLiteral("E");
  m.MASCARA = QStringLiteral("9,99");
  // This differs from the stored "D" on purpose of the check: if PAltera wrote the operation, the
  // final text would be "EURO NOVO|M".
  m.MULTDIV = QStringLiteral("M");
  bo.PAltera(m);
  EXPECT_EQ(valor("SELECT DESCRICAO || '|' || MULTDIV FROM IDENMOE WHERE CODMOEDA = '03'").toString(), "EURO NOVO|D");
}

TEST_F(TesteMoedas, ExclusaoRecusadaParaPadraoOuEmDocumentosNaoPorCotacoes)
{
  TMoedaBO bo(conexao());
  bo.PGaranteMoedaPadrao();
  moeda("02", "DOLAR");
  moeda("03", "EURO");
  moeda("04", "IENE");
  cotacao("02", "15.03.2024", "5.1");
  // A payable document that refers to 03 is what blocks its deletion. Currency 02 has just a
  // quotation and 04 has nothing attached.
  executar("INSERT INTO DOCUPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, DT_VENCIMENTO, CODMOEDA) "
           "VALUES ('01', 'DP', '1', '1', '15.03.2024', '03')");
  struct Caso {
    const char* codigo;
    const char* mensagem;
  } casos[] = {
    {"01", "A Moeda Padrão não pode ser excluída !"},
    {"02", "(nenhum erro)"},  // its quotations stay behind
    {"03", "Esta moeda está sendo utilizada em documentos a pagar, não é possível excluí-la!"},
    {"04", "(nenhum erro)"},
  };
  // The deletions run one after another on the same database, so the list read afterwards is their
  // combined effect: 02 and 04 are gone, 01 and 03 remain.
  for (const Caso& c : casos)
    EXPECT_EQ(mensagemDe([&] { bo.PExclui(QString::fromLatin1(c.codigo)); }), QString::fromUtf8(c.mensagem)) << c.codigo;
  // The inner query sorts the codes before LIST joins them, as LIST has no ordering of its own.
  EXPECT_EQ(valor("SELECT LIST(CODMOEDA, ',') FROM (SELECT CODMOEDA FROM IDENMOE ORDER BY CODMOEDA)").toString(),
            "01,03");
  // The quotation of the deleted 02 is still counted, so deleting a currency does not cascade to
  // its quotations.
  EXPECT_EQ(valor("SELECT COUNT(*) FROM VLMOEDA").toInt(), 1);
}

TEST_F(TesteMoedas, ChecagemDaMoedaDaCotacao)
{
  TCotacaoBO bo(conexao());
  TMoedaBO(conexao()).PGaranteMoedaPadrao();
  moeda("02", "DOLAR");
  // An empty code passes here, because presence is checked apart by FValidaMoedaPreenchida.
  // Padding comes before the comparison with the standard currency, so "1" is refused as "01",
  // unlike in the deletion check of TMoedaBO.
  struct Caso {
    const char* digitado;
    const char* mensagem;
    const char* codigo;
  } casos[] = {
    {"", "", ""},
    {"2", "", "02"},
    {"1", "Não é possível cadastrar valores para a Moeda Padrão!", "01"},
    {"7", "Código da Moeda Não Cadastrado!", "07"},
  };
  for (const Caso& c : casos) {
    QString codigo = QString::fromLatin1(c.digitado);
    EXPECT_EQ(bo.FValidaMoeda(codigo), QString::fromUtf8(c.mensagem)) << c.digitado;
    EXPECT_EQ(codigo, QString::fromLatin1(c.codigo));
  }
  EXPECT_EQ(TCotacaoBO::FValidaMoedaPreenchida(QString()), "A moeda não pode ficar em branco!");
}

TEST_F(TesteMoedas, DataVaziaEhADataDoMovimentoEDataInvalidaRecusada)
{
  // A blank date takes its value from the session, so the movement date must be set before
  // FValidaData is called.
  TSessao::get()->setDataMovimento(QDate(2024, 3, 15));
  // Blank comes in two forms: no text at all, and an input mask where nothing but the slashes is
  // left.
  for (const QString& vazia : {QString(), QStringLiteral("  /  /    ")}) {
    QString texto = vazia;
    QDate data;
    EXPECT_EQ(TCotacaoBO::FValidaData(texto, data), "");
    EXPECT_EQ(data, QDate(2024, 3, 15));
    // The text is filled in as well as the date, so the field shows the day that will be used.
    EXPECT_EQ(texto, "15/03/2024");
  }
  QString texto = QStringLiteral("31/02/2024");
  QDate data;
  EXPECT_EQ(TCotacaoBO::FValidaData(texto, data), "Data inválida!");
  // A two-digit year is accepted and expanded in the text: 05/01/24 comes back as 05/01/2024.
  texto = QStringLiteral("05/01/24");
  EXPECT_EQ(TCotacaoBO::FValidaData(texto, data), "");
  EXPECT_EQ(texto, "05/01/2024");
}

TEST_F(TesteMoedas, ChaveEValorDaCotacao)
{
  TCotacaoBO bo(conexao());
  moeda("02", "DOLAR");
  cotacao("02", "15.03.2024", "5.1234");
  const QDate dia(2024, 3, 15);
  // The same key gives opposite answers by mode. Inclusion needs the pair of currency and day to
  // be free, while alteration and consultation need it to exist.
  EXPECT_EQ(bo.FValidaChave("I", "02", dia), "Cotação já Cadastrada !");
  EXPECT_EQ(bo.FValidaChave("I", "02", dia.addDays(1)), "");
  EXPECT_EQ(bo.FValidaChave("A", "02", dia.addDays(1)), "Cotação não cadastrada!");
  EXPECT_EQ(bo.FValidaChave("C", "02", dia), "");
  // A missing value and zero are different things: nullopt is refused as blank, 0.0 is accepted,
  // and anything below zero, such as -0.01, is invalid.
  EXPECT_EQ(TCotacaoBO::FValidaValor(std::nullopt), "O valor não pode ficar em branco!");
  EXPECT_EQ(TCotacaoBO::FValidaValor(-0.01), "Valor inválido!");
  EXPECT_EQ(TCotacaoBO::FValidaValor(0.0), "");
  // The key ends in a semicolon too. The same text appears in the CHAVE column of MVINTEG when the
  // window saves a quotation.
  EXPECT_EQ(TCotacaoBO::FChaveIntegracao("02", dia), "02;15/03/2024;");
}

TEST_F(TesteMoedas, GravacaoDaCotacaoRecusaOQueAsChecagensRecusam)
{
  TCotacaoBO bo(conexao());
  TMoedaBO(conexao()).PGaranteMoedaPadrao();
  moeda("02", "DOLAR");
  // Every quotation built here falls on 15/03/2024, so two with the same currency share a key. The
  // duplicate case below depends on that.
  const auto nova = [](const char* codigo, double v) {
    TVlMoeda c;
    c.CODMOEDA = QString::fromLatin1(codigo);
    c.DATACOTACAO = QDateTime(QDate(2024, 3, 15), QTime(0, 0));
    c.VALORCOTACAO = v;
    return c;
  };
  EXPECT_EQ(mensagemDe([&] { bo.PInclui(nova("01", 1)); }), "Não é possível cadastrar valores para a Moeda Padrão!");
  EXPECT_EQ(mensagemDe([&] { bo.PInclui(nova("02", -1)); }), "Valor inválido!");
  EXPECT_EQ(mensagemDe([&] { bo.PInclui(nova("", 1)); }), "A moeda não pode ficar em branco!");
  // The order of these calls matters. This is the first one that stores a row, with a value of
  // zero; the next attempt collides with it, and the alteration and deletion then work on it.
  EXPECT_EQ(mensagemDe([&] { bo.PInclui(nova("02", 0)); }), "(nenhum erro)");
  EXPECT_EQ(mensagemDe([&] { bo.PInclui(nova("02", 2)); }), "Cotação já Cadastrada !");
  bo.PAltera(nova("02", 5.25));
  EXPECT_DOUBLE_EQ(valor("SELECT VALORCOTACAO FROM VLMOEDA").toDouble(), 5.25);
  bo.PExclui("02", QDate(2024, 3, 15));
  EXPECT_EQ(valor("SELECT COUNT(*) FROM VLMOEDA").toInt(), 0);
}

TEST_F(TesteMoedas, ListaDeCotacoesPorPeriodoEMoeda)
{
  moeda("02", "DOLAR");
  moeda("03", "EURO");
  // The euro is inserted first and has the earliest date, yet it is expected last. Neither
  // insertion order nor ascending date would put it there.
  cotacao("03", "10.01.2024", "6");
  cotacao("02", "15.03.2024", "5.5");
  cotacao("02", "16.03.2024", "5.6");
  TVlMoedaDao dao(conexao());
  // An empty code means no filter by currency. The two dates are the bounds that blank dates turn
  // into in the filter window.
  const auto todas = dao.listarPeriodo({}, QDate(1901, 1, 1), QDate(2999, 1, 1));
  ASSERT_EQ(todas.size(), 3);
  EXPECT_EQ(todas[0].codMoeda + todas[0].descricao, "02DOLAR");
  EXPECT_EQ(todas[2].descricao, "EURO");
  // The same day at both ends must still return that day's quotation, so both limits are
  // inclusive. The one from 15/03 stays out, leaving 5.6.
  const auto doDia = dao.listarPeriodo(QStringLiteral("02"), QDate(2024, 3, 16), QDate(2024, 3, 16));
  ASSERT_EQ(doDia.size(), 1);
  EXPECT_DOUBLE_EQ(doDia[0].valor, 5.6);
}

TEST_F(TesteMoedas, FiltroDaListaDeCotacoes)
{
  TCotacaoBO bo(conexao());
  moeda("02", "DOLAR");
  QString codigo = QStringLiteral("2");
  // The filter pads the code as the registers do, but has its own wording for an unknown currency.
  EXPECT_EQ(bo.FValidaMoedaFiltro(codigo), "");
  EXPECT_EQ(codigo, "02");
  codigo = QStringLiteral("5");
  EXPECT_EQ(bo.FValidaMoedaFiltro(codigo), "Código de moeda não cadastrado");
  EXPECT_EQ(TCotacaoBO::FDataInicialFiltro(QStringLiteral("  /  /    ")), "01/01/1901");

  // fimFinal is the end date after the call and limpaInicio tells the caller to clear the start
  // date. A blank end becomes 01/01/2999, equal dates pass, and a start after the end is refused
  // with the flag set. An impossible end date is refused without touching the text or the flag.
  struct Caso {
    const char* inicio;
    const char* fim;
    const char* mensagem;
    const char* fimFinal;
    bool limpaInicio;
  } casos[] = {
    {"", "", "", "01/01/2999", false},
    {"10/03/2024", "09/03/2024", "A Data Inicial não pode ser maior que a final !", "09/03/2024", true},
    {"10/03/2024", "10/03/2024", "", "10/03/2024", false},
    {"", "32/13/2024", "Data Inválida !", "32/13/2024", false},
  };
  for (const Caso& c : casos) {
    QString fim = QString::fromLatin1(c.fim);
    // Reset for every row, so that the true left by the reversed dates cannot carry over into the
    // rows after it.
    bool limpa = false;
    EXPECT_EQ(TCotacaoBO::FValidaDataFinalFiltro(QString::fromLatin1(c.inicio), fim, &limpa), QString::fromUtf8(c.mensagem))
      << c.inicio << " " << c.fim;
    EXPECT_EQ(fim, QString::fromLatin1(c.fimFinal));
    EXPECT_EQ(limpa, c.limpaInicio);
  }
}

} // namespace

// ---------------------------------------------------------------- the windows

namespace {

// It adds nothing to its base. GoogleTest groups tests by fixture class, so the windows' tests get
// a suite name separate from the rules above.
class TesteJanelaMoedas : public TesteJanelaCadastro {};

TEST_F(TesteJanelaMoedas, AbrirCriaAMoedaPadraoEInclusaoFicaEmInclusao)
{
  auto* janela = abre<TCadMoed>([] { return new TCadMoed(); });
  EXPECT_EQ(janela->objectName(), "CadMoed");
  EXPECT_EQ(janela->windowTitle(), "Cadastro de Moedas");
  // Nothing was inserted by the test: opening the window is what created the standard currency.
  EXPECT_EQ(valor("SELECT CODMOEDA || DESCRICAO || SIMBOLO FROM IDENMOE").toString(), "01REALR$");
  EXPECT_TRUE(filho<QWidget>(janela, "PainelExemplo")->isHidden());

  bt("BtInc")->click();
  auto* codigo = filho<QLineEdit>(janela, "CodMoeda");
  // The code is proposed by the window, one past the standard currency that opening it has just
  // stored.
  EXPECT_EQ(codigo->text(), "02");
  EXPECT_EQ(janela->statusTexto(), "Inclusão");
  filho<QLineEdit>(janela, "Descricao")->setText(QStringLiteral("DOLAR"));
  filho<QLineEdit>(janela, "Simbolo")->setText(QStringLiteral("US$"));
  filho<QLineEdit>(janela, "Mascara")->setText(QStringLiteral("999.999,99"));
  filho<QRadioButton>(janela, "Divide")->setChecked(true);
  bt("BtOk")->click();
  EXPECT_EQ(textos(), QStringList());
  EXPECT_EQ(valor("SELECT DESCRICAO || SIMBOLO || MASCARA || MULTDIV FROM IDENMOE WHERE CODMOEDA = '02'").toString(),
            "DOLARUS$999.999,99D");
  // Saving does not leave the inclusion. The window is ready for the next currency, with code 03
  // proposed and the operation back from Divide to Multiplica.
  EXPECT_EQ(janela->Opcao(), "I");
  EXPECT_EQ(codigo->text(), "03");
  EXPECT_TRUE(filho<QRadioButton>(janela, "Multiplica")->isChecked());
}

TEST_F(TesteJanelaMoedas, InclusaoRecusadaNaoGravaNada)
{
  auto* janela = abre<TCadMoed>([] { return new TCadMoed(); });
  // Each row breaks one rule. Code "1" collides with the standard currency created on opening, and
  // "5" is free, so in those rows the refusal can come from the other fields alone.
  struct Caso {
    const char* codigo;
    const char* descricao;
    const char* simbolo;
    const char* mascara;
    const char* mensagem;
  } casos[] = {
    {"1", "X", "X", "X", "Código já Cadastrado !"},
    {"", "X", "X", "X", "O campo do Código não pode ficar em branco !"},
    {"A", "X", "X", "X", "Código inválido !"},
    {"5", "X", "", "X", "Simbolo não pode ficar em Branco !"},
    {"5", "X", "X", " ", "Mascara não pode ficar em Branco !"},
    {"5", "", "X", "X", "Descrição não pode ficar em Branco !"},
  };
  for (const Caso& c : casos) {
    // Each case enters inclusion anew and is cancelled at the end, so a refused entry does not
    // leave the window in a mode that affects the next one.
    bt("BtInc")->click();
    filho<QLineEdit>(janela, "CodMoeda")->setText(QString::fromLatin1(c.codigo));
    filho<QLineEdit>(janela, "Descricao")->setText(QString::fromLatin1(c.descricao));
    filho<QLineEdit>(janela, "Simbolo")->setText(QString::fromLatin1(c.simbolo));
    filho<QLineEdit>(janela, "Mascara")->setText(QString::fromLatin1(c.mascara));
    bt("BtOk")->click();
    EXPECT_EQ(mensagens->ultimoTexto(), QString::fromUtf8(c.mensagem)) << c.codigo;
    bt("BtCancelar")->click();
  }
  // The one row is the standard currency, so none of the six refused inclusions was stored.
  EXPECT_EQ(valor("SELECT COUNT(*) FROM IDENMOE").toInt(), 1);
}

TEST_F(TesteJanelaMoedas, ExclusaoProtegeAPadraoNaoAsCotacoes)
{
  executar("INSERT INTO IDENMOE (CODMOEDA, DESCRICAO, SIMBOLO, MASCARA, MULTDIV) VALUES ('02', 'DOLAR', 'US$', 'X', 'M')");
  executar("INSERT INTO IDENMOE (CODMOEDA, DESCRICAO, SIMBOLO, MASCARA, MULTDIV) VALUES ('03', 'EURO', 'E', 'X', 'M')");
  executar("INSERT INTO VLMOEDA (CODMOEDA, DATACOTACAO, VALORCOTACAO) VALUES ('02', '15.03.2024', 5)");
  auto* janela = abre<TCadMoed>([] { return new TCadMoed(); });
  auto* codigo = filho<QLineEdit>(janela, "CodMoeda");
  // "01" is stopped by the code check, while "1" gets past it and is refused by the deletion rule,
  // hence two messages for the same currency. "2" gets as far as the confirmation.
  struct Caso {
    const char* digitado;
    const char* mensagem;
  } casos[] = {
    {"01", "Código da Moeda Padrão !"},
    {"1", "A Moeda Padrão não pode ser excluída !"},
    {"2", "Confirma Exclusão desta Moeda ?"},  // answered No
  };
  for (const Caso& c : casos) {
    bt("BtExc")->click();
    EXPECT_EQ(janela->Opcao(), "E");
    codigo->setText(QString::fromLatin1(c.digitado));
    // The answer has to be set before Enter is sent, because the question comes up while that key
    // is being handled.
    if (QString::fromUtf8(c.mensagem).startsWith(u"Confirma")) mensagens->responder(false);
    // Enter on the code carries the whole deletion, question included; BtOk is not used in this
    // mode.
    enter(codigo);
    EXPECT_EQ(mensagens->ultimoTexto(), QString::fromUtf8(c.mensagem)) << c.digitado;
    bt("BtCancelar")->click();
  }
  // Three rows are left: the two inserted above and the standard currency added on opening. The
  // answer No kept 02.
  EXPECT_EQ(valor("SELECT COUNT(*) FROM IDENMOE").toInt(), 3);
  // A free currency is deleted after the confirmation.
  mensagens->responder(true);
  bt("BtExc")->click();
  codigo->setText(QStringLiteral("3"));
  enter(codigo);
  EXPECT_EQ(mensagens->ultimoTexto(), "Confirma Exclusão desta Moeda ?");
  EXPECT_EQ(lista("SELECT CODMOEDA AS C FROM IDENMOE ORDER BY 1"), "01,02");
  // A currency with quotations goes too; its quotations stay.
  mensagens->responder(true);
  bt("BtExc")->click();
  codigo->setText(QStringLiteral("2"));
  enter(codigo);
  EXPECT_EQ(mensagens->ultimoTexto(), "Confirma Exclusão desta Moeda ?");
  EXPECT_EQ(lista("SELECT CODMOEDA AS C FROM IDENMOE ORDER BY 1"), "01");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM VLMOEDA WHERE CODMOEDA = '02'").toInt(), 1);
}

TEST_F(TesteJanelaMoedas, AlteracaoNaoMudaAOperacaoEAListaSaiImpressa)
{
  executar("INSERT INTO IDENMOE (CODMOEDA, DESCRICAO, SIMBOLO, MASCARA, MULTDIV) VALUES ('02', 'DOLAR', 'US$', '9,99', 'D')");
  auto* janela = abre<TCadMoed>([] { return new TCadMoed(); });
  bt("BtAlt")->click();
  auto* codigo = filho<QLineEdit>(janela, "CodMoeda");
  codigo->setText(QStringLiteral("2"));
  // Enter loads the currency and sets which fields can be edited. The operation stays locked, as
  // PAltera would not change it anyway.
  enter(codigo);
  EXPECT_FALSE(filho<QWidget>(janela, "Operacao")->isEnabled());
  EXPECT_TRUE(filho<QLineEdit>(janela, "Descricao")->isEnabled());
  filho<QLineEdit>(janela, "Descricao")->setText(QStringLiteral("DOLAR US"));
  bt("BtOk")->click();
  // The result is "DOLAR US" followed by the stored operation "D", not a currency symbol.
  EXPECT_EQ(valor("SELECT DESCRICAO || MULTDIV FROM IDENMOE WHERE CODMOEDA = '02'").toString(), "DOLAR USD");

  bt("BtCancelar")->click();
  // The report's destination must be set before BtLista is clicked, since the click prints at
  // once.
  const QString arquivo = listaEmArquivo(QStringLiteral("CadMoed"));
  bt("BtLista")->click();
  const QString impresso = conteudo(arquivo);
  EXPECT_TRUE(impresso.contains(QStringLiteral("Relat"))) << impresso.toStdString();
  // Each pair is a column and the text expected there. The standard currency has no pair at column
  // 77 because its operation is empty, while 02 prints "D".
  EXPECT_TRUE(impresso.contains(linha({{2, "01"}, {15, "REAL"}, {34, "R$"}, {47, "999.999.999,99"}}))) << impresso.toStdString();
  EXPECT_TRUE(impresso.contains(linha({{2, "02"}, {15, "DOLAR US"}, {34, "US$"}, {47, "9,99"}, {77, "D"}})))
    << impresso.toStdString();
}

TEST_F(TesteJanelaCotacoes, InclusaoNaDataDoMovimentoComIntegracao)
{
  auto* janela = abre<TCadVlMoe>([] { return new TCadVlMoe(); });
  bt("BtInc")->click();
  auto* moeda = filho<QLineEdit>(janela, "CodMoeda");
  moeda->setText(QStringLiteral("2"));
  enter(moeda);
  EXPECT_EQ(moeda->text(), "02");
  // The lookup beside the code follows it, and holds the padded code and not the "2" that was
  // typed.
  EXPECT_EQ(filho<TComboLookup>(janela, "MostraMoeda")->KeyValue().toString(), "02");
  filho<TNumEdit>(janela, "ValorCotacao")->setText(QStringLiteral("5,1234"));
  bt("BtOk")->click();
  EXPECT_EQ(textos(), QStringList());
  // No date was typed, so finding the row under 15/03/2024 shows that the inclusion took the
  // default date.
  EXPECT_EQ(valor("SELECT CODMOEDA FROM VLMOEDA WHERE DATACOTACAO = '15.03.2024'").toString(), "02");
  EXPECT_DOUBLE_EQ(valor("SELECT VALORCOTACAO FROM VLMOEDA").toDouble(), 5.1234);
  // Saving also leaves an integration row with the table, the key in the form given by
  // FChaveIntegracao, and the action I.
  EXPECT_EQ(valor("SELECT TABELA || '|' || CHAVE || '|' || ACAO FROM MVINTEG").toString(), "VLMOEDA|02;15/03/2024;|I");
  EXPECT_EQ(janela->Opcao(), "I");
  // The window stays in inclusion with an empty code. It has no next code to propose, unlike the
  // window of currencies.
  EXPECT_TRUE(moeda->text().isEmpty());

  // The alteration of that quotation writes its integration row after the change.
  bt("BtCancelar")->click();
  bt("BtAlt")->click();
  moeda->setText(QStringLiteral("02"));
  enter(moeda);
  auto* data = filho<QLineEdit>(janela, "DataCotacao");
  data->setText(QStringLiteral("15/03/2024"));
  // Enter on the date completes the key: the quotation is found, the date is locked and the value
  // opens for editing.
  enter(data);
  EXPECT_TRUE(filho<TNumEdit>(janela, "ValorCotacao")->isEnabled());
  EXPECT_FALSE(data->isEnabled());
  filho<TNumEdit>(janela, "ValorCotacao")->setText(QStringLiteral("5,5"));
  bt("BtOk")->click();
  EXPECT_EQ(textos(), QStringList());
  EXPECT_DOUBLE_EQ(valor("SELECT VALORCOTACAO FROM VLMOEDA").toDouble(), 5.5);
  EXPECT_EQ(lista("SELECT ACAO || CHAVE AS C FROM MVINTEG ORDER BY ACAO DESC"), "I02;15/03/2024;,A02;15/03/2024;");
}

TEST_F(TesteJanelaCotacoes, RecusasDaCotacao)
{
  // This row causes the duplicate in the fourth case and is the single one counted after the loop.
  executar("INSERT INTO VLMOEDA (CODMOEDA, DATACOTACAO, VALORCOTACAO) VALUES ('02', '15.03.2024', 5)");
  auto* janela = abre<TCadVlMoe>([] { return new TCadVlMoe(); });
  auto* moeda = filho<QLineEdit>(janela, "CodMoeda");
  auto* data = filho<QLineEdit>(janela, "DataCotacao");
  auto* valorCotacao = filho<TNumEdit>(janela, "ValorCotacao");
  // Currency 2 exists and 16/03/2024 is free, so each row has one thing wrong and its message
  // cannot come from another check.
  struct Caso {
    const char* moeda;
    const char* data;
    const char* valor;
    const char* mensagem;
  } casos[] = {
    {"1", "16/03/2024", "1", "Não é possível cadastrar valores para a Moeda Padrão!"},
    {"9", "16/03/2024", "1", "Código da Moeda Não Cadastrado!"},
    {"2", "31/02/2024", "1", "Data inválida!"},
    {"2", "15/03/2024", "1", "Cotação já Cadastrada !"},
    {"2", "16/03/2024", "", "O valor não pode ficar em branco!"},
    {"2", "16/03/2024", "-1", "Valor inválido!"},
    {"", "16/03/2024", "1", "A moeda não pode ficar em branco!"},
  };
  for (const Caso& c : casos) {
    bt("BtInc")->click();
    moeda->setText(QString::fromLatin1(c.moeda));
    data->setText(QString::fromLatin1(c.data));
    valorCotacao->setText(QString::fromLatin1(c.valor));
    // The texts were set without pressing Enter in the fields, so the checks have to run from BtOk
    // itself.
    bt("BtOk")->click();
    EXPECT_EQ(mensagens->ultimoTexto(), QString::fromUtf8(c.mensagem)) << c.moeda << " " << c.data << " " << c.valor;
    bt("BtCancelar")->click();
  }
  EXPECT_EQ(valor("SELECT COUNT(*) FROM VLMOEDA").toInt(), 1);
  // Consultation of a quotation that does not exist.
  bt("BtCons")->click();
  moeda->setText(QStringLiteral("2"));
  data->setText(QStringLiteral("01/01/2020"));
  // In consultation the lookup happens on Enter in the date, and a missing quotation is reported
  // there without BtOk.
  enter(data);
  EXPECT_EQ(mensagens->ultimoTexto(), "Cotação não cadastrada!");
}

TEST_F(TesteJanelaCotacoes, SemMoedaNaoHaInclusaoESemCotacaoNaoHaConsulta)
{
  // The fixture's currencies are removed before the window opens. This window does not create the
  // standard currency on opening, otherwise the message below could not appear.
  executar("DELETE FROM IDENMOE");
  auto* janela = abre<TCadVlMoe>([] { return new TCadVlMoe(); });
  bt("BtInc")->click();
  EXPECT_EQ(mensagens->ultimoTexto(), "Não existe nenhuma moeda cadastrada !");
  // A refused inclusion leaves the window in no mode, so another button can be used without
  // cancelling first.
  EXPECT_TRUE(janela->Opcao().isEmpty());
  bt("BtCons")->click();
  EXPECT_EQ(mensagens->ultimoTexto(), "Não existe nenhuma cotação cadastrada!");
}

TEST_F(TesteJanelaCotacoes, ListaSemFiltroImprimeTodoOPeriodo)
{
  executar("INSERT INTO VLMOEDA (CODMOEDA, DATACOTACAO, VALORCOTACAO) VALUES ('02', '15.03.2024', 1234.5)");
  auto* janela = abre<TCadVlMoe>([] { return new TCadVlMoe(); });
  bt("BtLista")->click();
  TFFiltroMoeda* filtro = janela->filtro();
  // The following lines use the pointer, so the test has to stop here if the list button opened no
  // filter.
  ASSERT_NE(filtro, nullptr);
  EXPECT_EQ(filtro->windowTitle(), "Listagem de Moedas");
  auto* fim = filho<QLineEdit>(filtro, "DataFim");
  auto* inicio = filho<QLineEdit>(filtro, "DataIni");
  inicio->setText(QStringLiteral("10/03/2024"));
  fim->setText(QStringLiteral("09/03/2024"));
  enter(fim);
  EXPECT_EQ(mensagens->ultimoTexto(), "A Data Inicial não pode ser maior que a final !");
  // The reversed period also empties the start date. The slashes are stripped first because the
  // input mask may keep them in the text.
  EXPECT_TRUE(QString(inicio->text()).remove(QLatin1Char('/')).trimmed().isEmpty());

  const QString arquivo = listaEmArquivo(QStringLiteral("FFiltroMoeda"));
  // With both dates now blank, the period widens to the default bounds, as the printed heading
  // 01/01/1901 a 01/01/2999 shows.
  fim->clear();
  filho<QPushButton>(filtro, "Imprimir")->click();
  const QString impresso = conteudo(arquivo);
  EXPECT_TRUE(impresso.contains(QStringLiteral("01/01/1901 a 01/01/2999"))) << impresso.toStdString();
  // 1234.5 is printed as 1.234,50 with two leading spaces, which right-align it in its column.
  EXPECT_TRUE(impresso.contains(linha({{2, "02"}, {14, "DOLAR"}, {36, "15/03/2024"}, {62, "  1.234,50"}})))
    << impresso.toStdString();
  // The filter window is destroyed through Qt's deferred deletion, which waits for the event loop.
  // Sending those events by hand makes it happen now, and the register's pointer must then be
  // null.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(janela->filtro(), nullptr);
}

// The menu items of the small registers open their windows, one window per register.
TEST_F(TesteJanelaMoedas, ItensDoMenuAbremOsCadastros)
{
  PRegistraJanelasCadastros();
  // The menu key and the object name may differ in case, as in CADVLMOE and CadVlMoe, so they are
  // kept in separate columns.
  struct Caso {
    const char* chave;
    const char* janela;
    const char* legenda;
  } casos[] = {
    {"CadMoed", "CadMoed", "Cadastro de Moedas"},
    {"CADVLMOE", "CadVlMoe", "Cadastro de Valores de Moedas"},
    {"CdSegm", "CdSegm", "Cadastro de Segmento de Mercado"},
    {"CadHisto", "CadHisto", "Cadastro de Históricos Padrão"},
    {"FCentroCusto", "FCentroCusto", "Cadastro de Centro de Custo"},
  };
  for (const Caso& c : casos) {
    QWidget* a = TCatalogoJanelas::criar(QString::fromLatin1(c.chave), nullptr);
    ASSERT_NE(a, nullptr) << c.chave;
    EXPECT_EQ(a->objectName(), QString::fromLatin1(c.janela));
    EXPECT_EQ(a->windowTitle(), QString::fromUtf8(c.legenda));
    // A second request for the same key must return the window already open, hence the comparison
    // of pointers.
    EXPECT_EQ(TCatalogoJanelas::criar(QString::fromLatin1(c.chave), nullptr), a);
    delete a;
  }
}

} // namespace
