// Letters to customers in text mode: every placeholder of a model line, the
// document lines repeated per marked document in fixed width, the totals,
// one letter per customer however its rows lie, the "Simples" refusal of
// document variables, and the e-mails against the local SMTP server (sent
// once, escaped, a customer without e-mail reported).
#include "UApoioCadastros.h"
#include "UServidorSmtpTeste.h"
#include "UCliqueUsuario.h"
#include "UGestosUsuario.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/email/UConfigMailIni.h"
#include "core/email/UEnviarEmail.h"
#include "core/controles/UExecutorModal.h"
#include "finance/clientes/UCliente.h"
#include "finance/receber/UDocurec.h"
#include "parties/clientes/cartas/UCartasClientes.h"
#include "parties/clientes/cartas/UCartasJanela.h"
#include "parties/clientes/cartas/UFMostraCorpoEmail.h"
#include "parties/clientes/cartas/USelecaoDocumentosPorCliente.h"
#include "parties/pesquisas/UPesqCliente.h"
#include "parties/clientes/selecao/UFFiltroCl.h"
#include "reporting/textprint/UVariaveisImpressao.h"
#include <QAction>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QMenu>
#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QMessageBox>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QPrinter>
#include <QTableWidget>
#include <QTextEdit>
#include <QFile>
#include <QTemporaryDir>

// Common ground for the composition tests and the window tests: two customers, an interest rate,
// builders for document rows and models, and the settings of a local SMTP server.
class CartasClientes : public TesteCadastro {
protected:
  void SetUp() override
  {
    TesteCadastro::SetUp();
    // Customer 1 has every field the placeholders read, with spaces around the name and HTML
    // characters in it to show trimming and escaping. Customer 2 is the bare case: no e-mail, no
    // registration sheet and a city code that this setup does not create.
    for (const char* sql : {
           "UPDATE OR INSERT INTO ESTADOS (ESTADO) VALUES ('SP') MATCHING (ESTADO)",
           "INSERT INTO CIDADES (CODCIDADE, CIDADE, ESTADO) VALUES ('00010', 'CAMPINAS', 'SP')",
           "INSERT INTO CLIENTE (CODCLIENTE, NOME, ENDERECO, NUMERO, BAIRRO, CODCIDADE, ESTADO, CEP, CGCCPF, PESSOA_FJ, "
           "DT_NASCIMENTO, CAMPOLIVRE1, CAMPOLIVRE5, CAMPOLIVRE10, EMAIL) VALUES ('00000001', ' ANA & <FILHOS> ', "
           "'RUA UM', '10', 'CENTRO', '00010', 'SP', '13045210', '12345678909', 'F', '1980-03-10', 'UM', 'CINCO', "
           "'DEZ', 'ana@cliente.com.br')",
           "INSERT INTO CLIENTE (CODCLIENTE, NOME, CODCIDADE, PESSOA_FJ) VALUES ('00000002', 'BETO', '99999', 'F')",
           "INSERT INTO FICHACADASTRAL (CODCLIENTE, CODFICHA, DOCUMENTOCLI, RGCLI, ORGAOEMISSORCLI, UFCLI) VALUES "
           "('00000001', 1, '2', '123456', 'SSP', 'SP')",
         })
      executar(sql);
    // Shown by $JUROS right-aligned in ten positions, as "      2,00".
    juros.TaxaJuros = 2;
  }

  TComposicaoCartas compositor(TTipoCarta tipo = TTipoCarta::Cobranca)
  {
    // The first date is the one printed by $DATAATUAL, 05 de março de 2026. Interest is counted
    // against the second, 10/01/2026: documents due in February are not late on that day, although
    // they would be on the first date.
    return TComposicaoCartas(conexao(), tipo, QDate(2026, 3, 5), QDate(2026, 1, 10), juros);
  }
  static TLinhaCarta documento(const QString& cliente, const QString& doc, const QString& venc, double valor,
                               bool marcado = true)
  {
    // A row as the letters grid would hand it over, with the due date as dd/mm/yyyy text. Type,
    // situation and branch are fixed because these tests vary only customer, number, due date,
    // value and mark.
    TLinhaCarta l;
    l.Marcado = marcado;
    l.CodCliente = cliente;
    l.CodDocto = doc;
    l.Vencimento = venc;
    l.TipoDocto = "DP";
    l.Valor = valor;
    l.Situacao = "1";
    l.Empresa = "01";
    return l;
  }
  void modelo(const QString& cod, const QString& carta, const QString& rodape = {})
  {
    TConsulta q(conexao());
    // The texts are bound as parameters, so line breaks and quotes in a model reach the table as
    // they are.
    q.setSQL("INSERT INTO CADCARTA (CODCARTA, NOME, CARTA, RODAPE, PRODUTOINDISPONIVEL) VALUES (:C, 'MODELO', :T, :R, '0')");
    q.ParamByName("C").setAsString(cod);
    q.ParamByName("T").setAsString(carta);
    q.ParamByName("R").setAsString(rodape);
    q.ExecSQL();
  }

  // The cast is not checked: it holds only after abreCartas() has opened the filter window.
  TFFiltroCl* j() const { return static_cast<TFFiltroCl*>(janela.data()); }

  // The settings file, the e-mail window and the environment variable would outlive the test and
  // change the next one, so they go before the base takes down the rest. Deleting a null instance
  // does nothing.
  void TearDown() override
  {
    QFile::remove(TConfigMailIni::FCaminho());
    delete TfEnviarEmail::instanciaExistente();
    qunsetenv("ORVALIS_SMTP_CA");
    TesteCadastro::TearDown();
  }
  // Made on the first call and kept for the rest of the test. That call also sets the certificate
  // variable for SMTP, so it has to happen before any mail is sent; the tests ensure this by
  // passing the result to the server's constructor.
  const TCertificadoTeste& certificado()
  {
    if (m_certificado.certificado.isEmpty()) {
      m_certificado = FGeraCertificado(m_pasta.path());
      qputenv("ORVALIS_SMTP_CA", m_certificado.arquivoCertificado.toUtf8());
    }
    return m_certificado;
  }
  // The SMTP settings of the local server.
  void smtp(quint16 porta)
  {
    // The table is emptied so that its single row carries the port of the local server. Other
    // settings a test had placed in PARACAD are lost here. The port lives in this table while the
    // rest of the settings goes to the file below.
    executar("DELETE FROM PARACAD");
    executar(QString("INSERT INTO PARACAD (PORTACOMUNICACAO) VALUES (%1)").arg(porta));
    QFile::remove(TConfigMailIni::FCaminho());
    TConfigMailIni ini;
    ini.opcaoEnvio = 0;
    ini.nomeEmpresa = "Empresa Teste";
    ini.de = "remetente@empresa.com.br";
    ini.servidorSmtp = "127.0.0.1";
    ini.autenticado = ini.criptografia = true;
    // User and password are written in the form FEmbaralha gives them. In plain form they must
    // match those the tests pass to the local server, or the login is refused.
    ini.usuario = TConfigMailIni::FEmbaralha("remetente@empresa.com.br");
    ini.senha = TConfigMailIni::FEmbaralha("s3nha");
    ini.ssl = true;
    ini.autenticaServidorHH = false;
    ini.PGrava();
  }

  RegParamJuros juros;
  // Holds the certificate files and removes them when the fixture is destroyed, after TearDown.
  QTemporaryDir m_pasta;
  TCertificadoTeste m_certificado;
};

TEST_F(CartasClientes, TabelaDosMarcadores)
{
  // The documents are not due at the movement date: no interest.
  const QList<TLinhaCarta> docs = {documento("00000001", "123", "10/02/2026", 1234.56),
                                   documento("00000002", "900", "10/02/2026", 50),
                                   documento("00000001", "4567", "15/02/2026", 100),
                                   documento("00000001", "DOCUMENTO-LONGO-DEMAIS", "20/02/2026", 7, false)};
  // A document value fills the length of its placeholder: $DOCUMENTO has 10 characters, so "123"
  // gets seven spaces, and $DTVENCIMENTO has 13, so a date gets three. Padding at the very end of
  // the text is dropped, which is why only the last repeated line ends short. Longer placeholder
  // names must win: $CAMPOLIVRECLIENTE10 gives "DEZ", not "UM" followed by a zero.
  const struct {
    QString linha, esperado;
  } casos[] = {
    {"$NOME/$CODCLIENTE", "ANA & <FILHOS>/00000001"},
    {"$ENDERECO, $NUMEROENDERECO - $BAIRRO", "RUA UM, 10 - CENTRO"},
    {"$CIDADE-$ESTADO $CEP", "CAMPINAS-SP 13045210"},
    {"$CNPJCPFCLIE $DATANASCIMENTO", "12345678909 10/03/1980"},
    {"$NUMDOCCLIENTE $ORGEMICLIE/$UFDOCCLIE", "123456 SSP/SP"},
    {"Taxa:$JUROS", "Taxa:      2,00"},
    // The fifth free field in both forms; the tenth apart from the first.
    {"$CAMPOLIVRECLIENTE5|$CAMPOLIVRECLIENTE05", "CINCO|CINCO"},
    {"$CAMPOLIVRECLIENTE10|$CAMPOLIVRECLIENTE1|$CAMPOLIVRECLIENTE01", "DEZ|UM|UM"},
    // Document lines: once per marked document of the customer, each value
    // in its placeholder's width.
    {"$DOCUMENTO $DTVENCIMENTO $VALORORIG fim",
     "123        10/02/2026    1.234,56   fim\r\n4567       15/02/2026    100,00     fim"},
    {"$TIPODOCTO:$DOCUMENTO", "DP        :123       \r\nDP        :4567"},
    // Totals right-aligned in 10, on a line of their own.
    {"Total: $TOTVALORORIG / $TOTNOVOVALOR / $TOTVLRJUROS", "Total:   1.334,56 /   1.334,56 /       0,00"},
  };
  // One object serves all the lines, because FTrocaString uses the customer that the FCompoe call
  // below has loaded. Without that call the customer placeholders would have no data.
  TComposicaoCartas c = compositor();
  // The customer is read by the letter's composition.
  const QList<TCartaComposta> cartas = c.FCompoe({"01", "M", "$NOME", {}, {}, {}}, {docs.at(0)});
  ASSERT_EQ(cartas.size(), 1);
  // The whole list is passed and the rows are picked inside: 1.234,56 + 100,00 = 1.334,56. The 50
  // of customer 2 and the unmarked document of 7 must stay out of both the lines and the totals.
  for (const auto& k : casos)
    EXPECT_EQ(c.FTrocaString(k.linha, "00000001", docs), k.esperado) << k.linha.toStdString();
}

TEST_F(CartasClientes, TipoDoDocumentoDoCliente)
{
  // Codes 1 to 6 have a text; a number outside that range and a letter must both give an empty
  // one, not an error.
  const struct {
    const char* valor;
    const char* texto;
  } casos[] = {{"1", "Carteira de Identidade"},  {"2", "Registro de Estrangeiro"}, {"3", "Passaporte"},
               {"4", "Carteira Profissional"},   {"5", "Carteira de Habilitação"}, {"6", "Registro Conselho Classe"},
               {"7", ""},                        {"X", ""}};
  for (const auto& k : casos) {
    TConsulta q(conexao());
    q.setSQL("UPDATE FICHACADASTRAL SET DOCUMENTOCLI = :D");
    q.ParamByName("D").setAsString(k.valor);
    q.ExecSQL();
    // A new composition for each value, so that nothing read for the previous one can be used
    // again.
    TComposicaoCartas c = compositor(TTipoCarta::Simples);
    // Mark and customer are enough for a "Simples" letter; the document fields stay at their
    // defaults.
    TLinhaCarta l;
    l.Marcado = true;
    l.CodCliente = "00000001";
    const auto cartas = c.FCompoe({"01", "M", "[$TIPODOCCLIENTE]", {}, {}, {}}, {l});
    ASSERT_EQ(cartas.size(), 1);
    // The brackets keep an empty text visible: for "7" and "X" the line is "[]". Without them the
    // line would be blank and the result harder to tell from a missing line.
    EXPECT_EQ(cartas.at(0).Linhas, QStringList{"[" + QString::fromUtf8(k.texto) + "]"}) << k.valor;
  }
}

TEST_F(CartasClientes, UmaCartaPorClienteNasLinhasAABA)
{
  // Customer 1 comes back after customer 2. Grouping by neighbouring rows would give three letters
  // instead of two.
  const QList<TLinhaCarta> linhas = {documento("00000001", "1", "10/02/2026", 10),
                                     documento("00000001", "2", "11/02/2026", 20),
                                     documento("00000002", "3", "12/02/2026", 30),
                                     documento("00000001", "4", "13/02/2026", 40)};
  TComposicaoCartas c = compositor();
  const auto cartas =
    c.FCompoe({"01", "M", "$DATAATUAL\r\nPrezado $NOME,\r\n$DOCUMENTO $VALORORIG\r\nTotal $TOTVALORORIG   ", "Pag. 1", {}, {}},
              linhas);
  // Letters follow the first appearance of each customer. The fourth row joins the first letter,
  // so its total is 10 + 20 + 40 = 70,00, while customer 2 has 30,00 alone.
  ASSERT_EQ(cartas.size(), 2);
  EXPECT_EQ(cartas.at(0).CodCliente, "00000001");
  EXPECT_EQ(cartas.at(0).Linhas, (QStringList{"05 de março de 2026", "Prezado ANA & <FILHOS>,", "1          10,00     ",
                                              "2          20,00     ", "4          40,00", "Total      70,00"}));
  // The footer is kept apart from the letter's lines and is not repeated in them.
  EXPECT_EQ(cartas.at(0).Rodape, QStringList{"Pag. 1"});
  EXPECT_EQ(cartas.at(1).CodCliente, "00000002");
  EXPECT_EQ(cartas.at(1).Linhas,
            (QStringList{"05 de março de 2026", "Prezado BETO,", "3          30,00", "Total      30,00"}));
  // A customer that is not there: the lines before its data only.
  const auto falta = c.FCompoe({"01", "M", "$DATAATUAL\r\n$NOME", {}, {}, {}}, {documento("00000077", "9", "", 1)});
  // The letter stays in the list with no lines, so whoever goes through the result must cope with
  // an empty one.
  ASSERT_EQ(falta.size(), 1);
  EXPECT_TRUE(falta.at(0).Linhas.isEmpty());
}

// Customer data such as $NOME does not count as a variable here, while the interest rate, the
// customer's document number and the totals do.
TEST_F(CartasClientes, VariaveisDeDocumentoNaCartaSimples)
{
  modelo("01", "Prezado $NOME");
  modelo("02", "Juros de $JUROS ao mes");
  modelo("03", "Documento $NUMDOCCLIENTE");
  modelo("04", "Total $TOTVALORORIG");
  // Codes are accepted with or without the leading zero: "4" finds model 04. An unknown code
  // answers false, just like a model without variables, so existence has to be checked separately,
  // as FLeModelo does through its return value.
  const struct {
    const char* cod;
    bool variaveis;
  } casos[] = {{"1", false}, {"02", true}, {"03", true}, {"4", true}, {"09", false}};
  for (const auto& k : casos) EXPECT_EQ(TComposicaoCartas::FCartaTemVariaveis(conexao(), k.cod), k.variaveis) << k.cod;
  TModeloCarta m;
  ASSERT_TRUE(TComposicaoCartas::FLeModelo(conexao(), "2", m));
  EXPECT_EQ(m.Carta, "Juros de $JUROS ao mes");
  EXPECT_FALSE(TComposicaoCartas::FLeModelo(conexao(), "9", m));
}

TEST_F(CartasClientes, EmailsPeloServidorSmtp)
{
  // The server comes first because it chooses its own port, which smtp() then writes into the
  // settings.
  TServidorSmtpTeste servidor(TServidorSmtpTeste::Tls::StartTls, certificado(), "remetente@empresa.com.br", "s3nha");
  smtp(servidor.porta());

  TComposicaoCartas c = compositor(TTipoCarta::Simples);
  TLinhaCarta a, b;
  a.Marcado = b.Marcado = true;
  a.CodCliente = "00000001";
  b.CodCliente = "00000002";
  // Customer 1 is given twice and must still make one letter, and so one message.
  const auto cartas = c.FCompoe({"01", "M", "Prezado $NOME,\r\nobrigado.", {}, {}, {}}, {a, b, a});
  ASSERT_EQ(cartas.size(), 2);
  // Set on the single instance that the sending function will use. The fixture deletes that
  // instance afterwards, so the setting does not reach the next test.
  TfEnviarEmail::instancia()->setEsperaSucesso(0);
  // The customer without e-mail is reported; the other gets one message.
  EXPECT_FALSE(FEnviaCartasPorEmail(cartas, "Corpo <b>"));
  // False means that some customer could not be served, not that nothing was sent: the message to
  // customer 1 must have arrived all the same.
  const auto msgs = servidor.mensagens();
  ASSERT_EQ(msgs.size(), 1);
  EXPECT_EQ(msgs.at(0).para, QStringList{"ana@cliente.com.br"});
  // The customer's data and the body go into the HTML escaped.
  const QString html = TComposicaoCartas::FTextoHtml("Corpo <b>", cartas.at(0));
  // Body and letter are separated by "<br>&nbsp;<br>", and each letter line after the first is
  // preceded by "<br>&nbsp;". The <b> of the body shows as text because it is escaped like the
  // customer's name.
  EXPECT_EQ(html, "Corpo &lt;b&gt;<br>&nbsp;<br>Prezado ANA &amp; &lt;FILHOS&gt;,<br>&nbsp;obrigado.");
}

// ------------------------------------------------------------------ the window

class JanelaCartasClientes : public CartasClientes {
protected:
  // Adds documents and models to the customers and puts observers where letters would be printed,
  // so the window tests can look at the letters themselves.
  void SetUp() override
  {
    CartasClientes::SetUp();
    // The open value of document 123 is 1300 - 15,44 - 50 = 1.234,56. Document 4567 is worth 20
    // dollars, and at a rate of 5 with 'M' (multiply) it is listed as 100,00. The tests count on
    // these two figures throughout.
    for (const char* sql : {
           "INSERT INTO IDENMOE (CODMOEDA, DESCRICAO, SIMBOLO, MULTDIV) VALUES ('02', 'DOLAR', 'US$', 'M')",
           "INSERT INTO VLMOEDA (CODMOEDA, DATACOTACAO, VALORCOTACAO) VALUES ('02', '2026-01-01', 5)",
           "INSERT INTO DOCUREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, DT_EMISSAO, DT_VENCIMENTO, VALORDOCTO, "
           "VALORDESC, VALORPAGO, VALORDEVOL, CODMOEDA, SITUACAO) VALUES ('01', 'DP', '123', '00000001', '2026-01-02', "
           "'2026-02-10', 1300, 15.44, 50, 0, '01', '1')",
           "INSERT INTO DOCUREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, DT_EMISSAO, DT_VENCIMENTO, VALORDOCTO, "
           "VALORDESC, VALORPAGO, VALORDEVOL, CODMOEDA, SITUACAO) VALUES ('01', 'DP', '4567', '00000001', "
           "'2026-01-02', '2026-02-15', 20, 0, 0, 0, '02', '3')",
           // Paid, of another branch, due outside the range: none is listed.
           "INSERT INTO DOCUREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, DT_EMISSAO, DT_VENCIMENTO, VALORDOCTO, "
           "CODMOEDA, SITUACAO) VALUES ('01', 'DP', '8', '00000001', '2026-01-02', '2026-02-15', 9, '01', '2')",
           "INSERT INTO DOCUREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, DT_EMISSAO, DT_VENCIMENTO, VALORDOCTO, "
           "CODMOEDA, SITUACAO) VALUES ('02', 'DP', '9', '00000001', '2026-01-02', '2026-02-15', 9, '01', '1')",
           "INSERT INTO DOCUREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, DT_EMISSAO, DT_VENCIMENTO, VALORDOCTO, "
           "CODMOEDA, SITUACAO) VALUES ('01', 'DP', '10', '00000001', '2026-01-02', '2027-02-15', 9, '01', '1')",
         })
      executar(sql);
    // Model 01 lists documents, 02 exists but has no text, and 03 uses a variable that a "Simples"
    // letter must refuse. The refusal tests need all three.
    modelo("01", "Prezado $NOME,\r\n$DOCUMENTO $VALORORIG\r\nTotal $TOTVALORORIG");
    modelo("02", "");
    modelo("03", "Ola $NOME, $NUMDOCCLIENTE");
    // Both observers are static and capture this fixture, so TearDown has to remove them before
    // the object goes away.
    TCartasClientes::setObservadorGrafico([this](const QList<TCartaGrafica>& c) { graficas << c; });
    TCartasClientes::setObservador([this](const QList<TCartaComposta>& c, bool preview) {
      impressas << c;
      previews << preview;
    });
    // Answers every dialog at once: the print choice is left in the global OpcaoImpressao and the
    // dialog is closed as rejected. Tests that need another answer install their own executor.
    TExecutorModal::setExecutor([this](QDialog*) {
      OpcaoImpressao = opcao;
      return int(QDialog::Rejected);
    });
  }
  // The hooks are static members and would otherwise call into a destroyed fixture from a later
  // test. They are removed before the base closes down.
  void TearDown() override
  {
    TCartasClientes::setObservador({});
    TCartasClientes::setObservadorGrafico({});
    TFFiltroCl::setExecucao(TFFiltroCl::fiCartas, {});
    CartasClientes::TearDown();
  }
  TCartasClientes* abreCartas()
  {
    TCartasClientes* c = nullptr;
    // PAbre returns the letters object, while abre<> needs the window. The window is that object's
    // parent, so it is taken from there and the letters object is passed out through the captured
    // pointer.
    abre<TFFiltroCl>([&c] {
      c = TCartasClientes::PAbre();
      return static_cast<TFFiltroCl*>(c->parent());
    });
    return c;
  }
  void cobranca(TCartasClientes* c, const QString& carta = "1")
  {
    // The kind is chosen first because the date fields are disabled for a "Simples" letter. The
    // ranges take in the documents due in 2026 and issued in January, which leaves out document
    // 10, due in 2027.
    janela->findChild<QRadioButton*>("RbCobranca")->click();
    c->CodCarta()->setText(carta);
    c->data("DataIni")->setText("01/01/2026");
    c->data("DataFim")->setText("31/12/2026");
    c->data("DataIniEmi")->setText("01/01/2026");
    c->data("DataFimEmi")->setText("31/01/2026");
  }
  QStringList coluna(TCartasClientes* c, int col) const
  {
    QStringList r;
    // Cells without an item give an empty string, so the list has one entry per row whatever the
    // column holds.
    for (int l = 0; l < c->Grade()->rowCount(); ++l) r << (c->Grade()->item(l, col) ? c->Grade()->item(l, col)->text() : "");
    return r;
  }

  // One entry per printing, each with all its letters. An empty list therefore proves that a
  // refusal came before printing; previews runs in step with impressas.
  QList<QList<TCartaComposta>> impressas;
  QList<QList<TCartaGrafica>> graficas;
  QList<bool> previews;
  // The answer the default executor gives for the print choice; with "V" the observer is told it
  // is a preview.
  QString opcao = "V";
};

// "Li&mpar" in the letters purpose shows the letters tab and puts the focus
// on the letter code, even when that tab is already the one shown; the labels
// grid keeps one empty row.
TEST_F(JanelaCartasClientes, LimparFocaOCodigoDaCarta)
{
  TCartasClientes* c = abreCartas();
  c->CodCarta()->setText("1");
  // The first round starts on the letters tab, where no tab change happens that could move the
  // focus by itself. The second starts on the customer tab.
  for (bool noCliente : {false, true}) {
    SCOPED_TRACE(noCliente ? "na aba do cliente" : "na aba de cartas");
    if (noCliente) j()->Abas()->setCurrentWidget(j()->AbaCliente());
    // Moves the focus to the first edit of the shown tab, so the final check cannot pass just
    // because the focus had been on the code all along.
    j()->Abas()->currentWidget()->findChildren<QLineEdit*>().value(0)->setFocus();
    teste::clica(j(), "BtLimpar");
    processa();
    EXPECT_EQ(j()->Abas()->currentWidget(), j()->AbaCartas());
    EXPECT_EQ(QApplication::focusWidget(), c->CodCarta());
    EXPECT_TRUE(c->CodCarta()->text().isEmpty());
    EXPECT_EQ(j()->GridEtiquetas()->rowCount(), 1);
  }
}

TEST_F(JanelaCartasClientes, ChecagensDoOk)
{
  TCartasClientes* c = abreCartas();
  // The rows follow the order of the checks: each one passes those before it and fails at the
  // next, from the code to the model's text to the dates. The code is "7" for unknown and "2" for
  // the model with no text.
  const struct {
    const char* codigo;
    const char* dataIni;
    const char* dataFim;
    QString mensagem;
    const char* campo; // the edit cleared and focused
  } casos[] = {
    {"", "", "", QString::fromUtf8("Código da carta não selecionado."), "CodCarta"},
    {"7", "", "", QString::fromUtf8("Código da carta não cadastrado."), "CodCarta"},
    {"2", "", "", QString::fromUtf8("A carta selecionada não tem texto formatado."), "CodCarta"},
    {"1", "32/13/2026", "", QString::fromUtf8("Data inválida."), "DataIni"},
    {"1", "10/02/2026", "09/02/2026", QString::fromUtf8("Data final não pode ser menor que a inicial."), "DataFim"},
  };
  // Collection letters have date ranges; with "Simples" the last two rows would have nothing to
  // check.
  janela->findChild<QRadioButton*>("RbCobranca")->click();
  for (const auto& k : casos) {
    SCOPED_TRACE(k.mensagem.toStdString());
    c->CodCarta()->setText(k.codigo);
    c->data("DataIni")->setText(k.dataIni);
    c->data("DataFim")->setText(k.dataFim);
    // The issue range is left blank so that the due range alone can cause the refusal.
    c->data("DataIniEmi")->clear();
    c->data("DataFimEmi")->clear();
    EXPECT_FALSE(c->FValidaCartas());
    EXPECT_EQ(ultimaMensagem(), k.mensagem);
    // The refused field is emptied, not just focused, so the wrong value has to be typed again.
    // data() also finds the code field by its name.
    EXPECT_EQ(c->data(k.campo)->text(), "");
    EXPECT_EQ(j()->Abas()->currentWidget(), j()->AbaCartas());
  }
  // Blank ranges: from 01/01/1901; the code padded.
  c->CodCarta()->setText("1");
  c->data("DataIni")->clear();
  // A two-digit year is completed: 05/02/26 becomes 05/02/2026.
  c->data("DataFim")->setText("05/02/26");
  EXPECT_TRUE(c->FValidaCartas());
  EXPECT_EQ(c->CodCarta()->text(), "01");
  EXPECT_EQ(c->data("DataIni")->text(), "01/01/1901");
  EXPECT_EQ(c->data("DataFim")->text(), "05/02/2026");
}

// The letters tab driven with clicks and keys: after each step the enabled
// and shown criteria, the focus, the tab and the message.
TEST_F(JanelaCartasClientes, EstadosDaAbaDeCartasPeloUsuario)
{
  // The parameter has to be in place before the window opens. With it the branch fields are shown
  // for "Simples" and hidden for "Cobrança", which the empresa column of the steps follows.
  executar("DELETE FROM PARACAD");
  executar("INSERT INTO PARACAD (CODCLIENTEEMP) VALUES ('S')");
  TCartasClientes* c = abreCartas();
  EXPECT_EQ(janela->windowTitle(), QStringLiteral("Seleção para cartas"));
  // The order choice reduced to its single item, selected.
  QStringList ordens;
  // isHidden() tells what was hidden on purpose, whereas isVisible() would also be false for a
  // button on a tab that is not shown. The asterisk marks the checked option.
  for (QRadioButton* r : janela->findChild<QWidget*>("RgOrdem")->findChildren<QRadioButton*>())
    if (!r->isHidden()) ordens << r->text() + (r->isChecked() ? "*" : "");
  EXPECT_EQ(ordens, QStringList{"Numerica*"});
  const QStringList controles = {"RbOrdemVencimento", "RbOrdemDocumento", "DataIni", "DataFim", "DataIniEmi",
                                 "DataFimEmi", "CkTodasFiliais", "RbModoGrafico", "CodCarta"};
  // Names come out in the order of the list above, so the expected lists must keep that order too.
  const auto habilitados = [&] {
    QStringList r;
    for (const QString& n : controles)
      if (janela->findChild<QWidget*>(n)->isEnabled()) r << n;
    return r;
  };
  const auto empresaVisivel = [&] {
    auto* e = janela->findChild<QWidget*>("EdEmpresa");
    auto* l = janela->findChild<QWidget*>("CbEmpresa");
    // Both parts of the branch choice must be showing; if one of them alone were hidden this would
    // give false.
    return !e->isHidden() && !l->isHidden();
  };
  // The field focused, given the text and left with Enter.
  const auto sai = [this](const char* campo, const char* texto) {
    // Returns the action instead of running it, so it can sit in the table until its turn. The
    // captured pointers are string literals and stay valid.
    return [this, campo, texto] {
      auto* e = ed(campo);
      e->setFocus();
      e->clear();
      digita(QString::fromLatin1(texto));
      tecla(Qt::Key_Return);
    };
  };
  const auto clicaRadio = [this](const char* nome) {
    return [this, nome] { teste::clica(janela->findChild<QRadioButton*>(QString::fromLatin1(nome))); };
  };
  const QStringList simples = {"CodCarta"};
  // A collection letter enables the complete list, so the same list serves as its expected value.
  const QStringList cobranca = controles;
  struct Passo {
    const char* nome;
    std::function<void()> faz;
    QStringList habilitados;
    bool empresa;
    const char* foco;     // "" when not looked at
    const char* mensagem; // "" for none
    bool abaCartas;
  };
  // The steps build on each other and cannot be reordered: the end date 09/02/26 is refused only
  // because the start date 10/02/26 was accepted two rows earlier, and the code typed with "1" is
  // still there at the end.
  const Passo passos[] = {
    {"opened: Simples", [] {}, simples, true, "CodCarta", "", true},
    {"Cobrança opens the ranges", clicaRadio("RbCobranca"), cobranca, false, "", "", true},
    {"unknown code", sai("CodCarta", "7"), cobranca, false, "CodCarta", "Código da carta não cadastrado.", true},
    {"model without text", sai("CodCarta", "2"), cobranca, false, "CodCarta",
     "A carta selecionada não tem texto formatado.", true},
    {"known code goes on to the kind", sai("CodCarta", "1"), cobranca, false, "RbCobranca", "", true},
    {"invalid start date", sai("DataIni", "32/13/26"), cobranca, false, "DataIni", "Data inválida.", true},
    {"start date completed", sai("DataIni", "10/02/26"), cobranca, false, "DataFim", "", true},
    {"end before start", sai("DataFim", "09/02/26"), cobranca, false, "DataFim",
     "Data final não pode ser menor que a inicial.", true},
    {"invalid emission end", sai("DataFimEmi", "09/13/26"), cobranca, false, "DataFimEmi", "Data inválida.", true},
    {"Todas as Filiais left with Enter", [this] {
       janela->findChild<QWidget*>("CkTodasFiliais")->setFocus();
       tecla(Qt::Key_Return);
     },
     cobranca, false, "", "", false},
    {"the letters tab shown again", [this] {
       // The tab is changed through the tab bar, and coming back to it must put the focus on the
       // letter code again.
       auto* abas = j()->Abas();
       abas->tabBar()->setCurrentIndex(abas->indexOf(j()->AbaCartas()));
     },
     cobranca, false, "CodCarta", "", true},
    {"Modo gráfico, then Simples", [&] {
       clicaRadio("RbModoGrafico")();
       clicaRadio("RbSimples")();
     },
     simples, true, "", "", true},
  };
  // Throws away what opening the window may have said, so the first step is compared with its own
  // messages alone.
  novasMensagens();
  for (const Passo& p : passos) {
    SCOPED_TRACE(p.nome);
    p.faz();
    processa();
    const QStringList m = novasMensagens();
    // Exactly one message or none: a refusal shown twice would fail as well.
    EXPECT_EQ(m, *p.mensagem ? QStringList{QString::fromUtf8(p.mensagem)} : QStringList{});
    EXPECT_EQ(habilitados(), p.habilitados);
    EXPECT_EQ(empresaVisivel(), p.empresa);
    // Steps with an empty name do not look at the focus. When no widget has it, the name reads as
    // empty and the step fails with a plain difference instead of a crash.
    if (*p.foco) EXPECT_EQ(foco() ? foco()->objectName() : QString(), QString::fromLatin1(p.foco));
    EXPECT_EQ(j()->Abas()->currentWidget() == j()->AbaCartas(), p.abaCartas);
  }
  // The accepted start date survives the change to "Simples", while the refused end date stays
  // empty. Graphic mode, open to collection letters alone, must be switched off by the change.
  EXPECT_EQ(ed("DataIni")->text(), "10/02/2026");
  EXPECT_TRUE(ed("DataFim")->text().isEmpty());
  EXPECT_FALSE(janela->findChild<QRadioButton*>("RbModoGrafico")->isChecked());
  EXPECT_TRUE(janela->findChild<QRadioButton*>("RbOrdemVencimento")->isChecked());
  EXPECT_EQ(c->CodCarta()->text(), "01");

  // The documents tab: its buttons wait for rows, and a clear takes them away.
  const QStringList painel = {"MarcaTodosDocs", "TotalGeral", "BtImprimirCartas", "BtCancelarCartas", "BtOk"};
  // Ok and the four controls of the documents tab are never expected together: with rows on screen
  // Ok is off, and after cancelling it is on again.
  const auto ativos = [&] {
    QStringList r;
    for (const QString& n : painel)
      if (janela->findChild<QWidget*>(n)->isEnabled()) r << n;
    return r;
  };
  const struct {
    const char* nome;
    std::function<void()> faz;
    QStringList ativos;
    bool abaDocumentos;
  } documentos[] = {
    {"before Ok", [] {}, {"BtOk"}, false},
    {"Ok with a collection letter", [&] {
       // The dates are not typed again, so the search runs with the start of 10/02/2026 left by
       // the steps above. Documents 123 and 4567 fall due on or after it, which gives the panel
       // its rows.
       clicaRadio("RbCobranca")();
       clicaRadio("RbModoTexto")();
       sai("CodCarta", "1")();
       teste::clica(janela, "BtOk");
     },
     {"MarcaTodosDocs", "TotalGeral", "BtImprimirCartas", "BtCancelarCartas"}, true},
    {"Cancelar", [this] { teste::clica(janela, "BtCancelarCartas"); }, {"BtOk"}, false},
  };
  for (const auto& p : documentos) {
    SCOPED_TRACE(p.nome);
    p.faz();
    processa();
    EXPECT_EQ(ativos(), p.ativos);
    EXPECT_EQ(j()->Abas()->currentWidget() == j()->AbaDocumentos(), p.abaDocumentos);
  }
  EXPECT_EQ(foco(), c->CodCarta());
}

TEST_F(JanelaCartasClientes, DocumentosMarcasETotal)
{
  TCartasClientes* c = abreCartas();
  cobranca(c);
  // These two edits hold the customer range.
  ed("EdValorIni")->setText("00000001");
  ed("EdValorFim")->setText("00000002");
  bt("BtOk")->click();
  // The open documents of the branch in the ranges, the dollar one in "01".
  EXPECT_EQ(coluna(c, TCartasClientes::coDocumento), (QStringList{"123", "4567"}));
  EXPECT_EQ(coluna(c, TCartasClientes::coValor), (QStringList{"1.234,56", "100,00"}));
  // The name is shown as stored, with its surrounding spaces; the letters trim it.
  EXPECT_EQ(coluna(c, TCartasClientes::coCliente).first(), "00000001 -  ANA & <FILHOS> ");
  EXPECT_EQ(coluna(c, TCartasClientes::coSituacao), (QStringList{"1", "3"}));
  // The situation is kept in a hidden column, where it stays with its row without being shown to
  // the user.
  EXPECT_TRUE(c->Grade()->isColumnHidden(TCartasClientes::coSituacao));
  EXPECT_EQ(coluna(c, 0), (QStringList{"", ""}));
  // The call switches the mark: the first one marks the row and the second one below unmarks it.
  c->PMarcaDocumento(0);
  c->PMarcaDocumento(1);
  EXPECT_EQ(c->TotalGeralEdit()->text(), "1.334,56");
  EXPECT_EQ(c->Contador(), 2);
  // setChecked() does not count as a click, so it only sets the box. Unmarking a row then has to
  // clear it, because not every row is marked any more: 1.334,56 - 100,00 = 1.234,56.
  c->TodosClientes()->setChecked(true);
  c->PMarcaDocumento(1);
  EXPECT_EQ(c->TotalGeralEdit()->text(), "1.234,56");
  EXPECT_FALSE(c->TodosClientes()->isChecked());
  // A real click, on the other hand, marks every row and brings the total back to 1.334,56.
  c->TodosClientes()->click();
  EXPECT_EQ(c->TotalGeralEdit()->text(), "1.334,56");

  // Printed from the preview: the letters were composed once, one per customer.
  bt("BtImprimirCartas")->click();
  ASSERT_EQ(impressas.size(), 1);
  EXPECT_EQ(previews, QList<bool>{true});
  // Both documents belong to customer 1, so there is one letter, and its last line is the total of
  // the two.
  ASSERT_EQ(impressas.at(0).size(), 1);
  EXPECT_EQ(impressas.at(0).at(0).Linhas.last(), "Total   1.334,56");
  EXPECT_EQ(j()->Abas()->currentWidget(), j()->AbaCartas());
}

TEST_F(JanelaCartasClientes, InclusaoManualSemRepetirEConvertida)
{
  TCartasClientes* c = abreCartas();
  cobranca(c);
  auto cliente = std::make_shared<TCliente>();
  cliente->SetCodcliente("00000001");
  // Hands the document over to the test, which keeps it alive to the end; PIncluiDocumentos is
  // given plain pointers.
  const auto doc = [cliente](const char* codigo, const char* moeda, double valor) {
    auto d = std::make_unique<TDocurec>();
    d->SetCodempresa("01");
    d->SetCliente(cliente);
    d->SetTipodocto("DP");
    d->SetCoddocto(codigo);
    d->SetCodmoeda(moeda);
    d->SetValordocto(valor);
    // One unit is already paid, so 21 dollars leave 20, listed as 100,00 at the rate of 5, and 11
    // in currency "01" leave 10,00.
    d->SetValorpago(1);
    d->SetDt_vencimento(QDateTime(QDate(2026, 2, 10), QTime(0, 0)));
    d->SetDt_emissao(QDateTime(QDate(2026, 1, 2), QTime(0, 0)));
    d->SetSituacao("1");
    return d;
  };
  // The first and the third are separate objects with the same data, so the repetition must be
  // found by the document's fields and not by its address.
  const auto a = doc("77", "02", 21), b = doc("78", "01", 11), a2 = doc("77", "02", 21);
  c->PIncluiDocumentos({a.get(), b.get(), a2.get()});
  EXPECT_EQ(coluna(c, TCartasClientes::coDocumento), (QStringList{"77", "78"}));
  EXPECT_EQ(coluna(c, TCartasClientes::coValor), (QStringList{"100,00", "10,00"}));
  // "Simples": one row per customer.
  janela->findChild<QRadioButton*>("RbSimples")->click();
  // Both documents are customer 1's, so they make a single row, marked from the start. The earlier
  // rows are replaced, not added to.
  c->PIncluiDocumentos({a.get(), b.get()});
  EXPECT_EQ(coluna(c, 1), QStringList{"00000001"});
  EXPECT_EQ(coluna(c, 0), QStringList{"*"});
}

// The documents grid's pop-up, opened with the right button: its one item
// names the current column and sorts the grid by it; in a collection letter
// the due and issue dates sort as dates and the value as a number, every
// other column as text. A mark travels with its document and the total
// stays.
TEST_F(JanelaCartasClientes, OrdenarPelaColunaAtualNoMenu)
{
  TCartasClientes* c = abreCartas();
  cobranca(c);
  auto cliente = std::make_shared<TCliente>();
  cliente->SetCodcliente("00000001");
  const auto doc = [cliente](const char* codigo, QDate vencimento, QDate emissao, double valor) {
    auto d = std::make_unique<TDocurec>();
    d->SetCodempresa("01");
    d->SetCliente(cliente);
    d->SetTipodocto("DP");
    d->SetCoddocto(codigo);
    d->SetCodmoeda("01");
    d->SetValordocto(valor);
    d->SetDt_vencimento(QDateTime(vencimento, QTime(0, 0)));
    d->SetDt_emissao(QDateTime(emissao, QTime(0, 0)));
    d->SetSituacao("1");
    return d;
  };
  // Values chosen so that text and real order differ. Due dates as text would give 7, 10, 8
  // (05/03, 10/02, 28/01) but as dates give 10, 7, 8. Amounts as text would start with "1.234,00"
  // but as numbers end with it.
  const auto d7 = doc("7", QDate(2026, 3, 5), QDate(2026, 1, 20), 9.5);
  const auto d10 = doc("10", QDate(2026, 2, 10), QDate(2026, 2, 3), 1234);
  const auto d8 = doc("8", QDate(2027, 1, 28), QDate(2026, 1, 15), 999.99);
  QTableWidget* g = c->Grade();
  const auto botaoDireito = [g](int linha, int coluna) {
    // The event goes to the viewport because cell positions are measured there. The same point is
    // also given in screen coordinates, which a pop-up needs to open in the right place.
    const QPoint ponto = g->visualRect(g->model()->index(linha, coluna)).center();
    QContextMenuEvent e(QContextMenuEvent::Mouse, ponto, g->viewport()->mapToGlobal(ponto));
    QApplication::sendEvent(g->viewport(), &e);
    processa();
  };

  const struct {
    const char* caso;
    int coluna;
    const char* titulo;
    QStringList documentos;
  } casos[] = {
    {"due date as a date", TCartasClientes::coVencimento, "Dt. Vencimento", {"10", "7", "8"}},
    {"issue date as a date", TCartasClientes::coEmissao, "Dt. Emissão", {"8", "7", "10"}},
    {"value as a number", TCartasClientes::coValor, "Valor", {"7", "8", "10"}},
    {"document as text", TCartasClientes::coDocumento, "Documento", {"10", "7", "8"}},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.caso);
    // Loads the three documents again in their first order and without marks, so no case depends
    // on how the one before it left the grid.
    c->PIncluiDocumentos({d7.get(), d10.get(), d8.get()});
    processa();
    ASSERT_EQ(coluna(c, TCartasClientes::coDocumento), (QStringList{"7", "10", "8"}));
    // The second row (document "10") marked by the user.
    ASSERT_TRUE(teste::duploClique(g, 1, TCartasClientes::coDocumento));
    EXPECT_EQ(c->TotalGeralEdit()->text(), "1.234,00");
    // The click makes the column current, and the menu takes both its caption and its sort key
    // from the current column.
    ASSERT_TRUE(teste::clicaCelula(g, 0, caso.coluna));
    botaoDireito(0, caso.coluna);
    EXPECT_TRUE(j()->PopOrdena()->isVisible());
    EXPECT_EQ(j()->ItemOrdena()->text(), QString::fromUtf8("Ordenar por ") + QString::fromUtf8(caso.titulo));
    // The right click was there to check the caption. The menu is closed before the same item is
    // chosen through the helper.
    j()->PopOrdena()->hide();
    ASSERT_TRUE(teste::escolheNoMenu(j()->PopOrdena(), j()->ItemOrdena()));
    processa();
    EXPECT_EQ(coluna(c, TCartasClientes::coDocumento), caso.documentos);
    // Where document "10" ends up after sorting; its mark must be on that row and on no other.
    const int marcado = int(caso.documentos.indexOf("10"));
    for (int l = 0; l < g->rowCount(); ++l) {
      EXPECT_EQ(g->item(l, TCartasClientes::coMarca)->text() == "*", l == marcado) << l;
      // The mark is held twice, as the asterisk and as the check state, and the two have to move
      // together.
      EXPECT_EQ(g->item(l, TCartasClientes::coMarca)->checkState() == Qt::Checked, l == marcado) << l;
    }
    EXPECT_EQ(c->TotalGeralEdit()->text(), "1.234,00");
    EXPECT_EQ(c->Contador(), 1);
    // The rows the letters read follow the grid.
    const QList<TLinhaCarta> linhas = c->FLinhas();
    ASSERT_EQ(linhas.size(), 3);
    for (int l = 0; l < 3; ++l) {
      EXPECT_EQ(linhas.at(l).CodDocto, caso.documentos.at(l));
      EXPECT_EQ(linhas.at(l).Marcado, l == marcado);
    }
  }

  // A "Simples" letter sorts its columns as text.
  janela->findChild<QRadioButton*>("RbSimples")->click();
  // The third customer is needed so that the codes can be loaded out of order, 3, 1, 2, and the
  // sort has something to do.
  executar("INSERT INTO CLIENTE (CODCLIENTE, NOME, PESSOA_FJ) VALUES ('00000003', 'CIDA', 'F')");
  auto outro = std::make_shared<TCliente>();
  outro->SetCodcliente("00000003");
  auto beto = std::make_shared<TCliente>();
  beto->SetCodcliente("00000002");
  const auto e3 = doc("1", QDate(2026, 2, 10), QDate(2026, 1, 2), 1), e2 = doc("2", QDate(2026, 2, 10), QDate(2026, 1, 2), 1);
  // Replaces the customer 1 that the helper gives to each document.
  e3->SetCliente(outro);
  e2->SetCliente(beto);
  c->PIncluiDocumentos({e3.get(), d7.get(), e2.get()});
  processa();
  ASSERT_EQ(coluna(c, 1), (QStringList{"00000003", "00000001", "00000002"}));
  ASSERT_TRUE(teste::clicaCelula(g, 0, 1));
  botaoDireito(0, 1);
  EXPECT_EQ(j()->ItemOrdena()->text(), "Ordenar por Codigo");
  j()->PopOrdena()->hide();
  ASSERT_TRUE(teste::escolheNoMenu(j()->PopOrdena(), j()->ItemOrdena()));
  EXPECT_EQ(coluna(c, 1), (QStringList{"00000001", "00000002", "00000003"}));
  // All rows of a "Simples" letter start marked, and sorting must leave them so.
  EXPECT_EQ(coluna(c, 0), (QStringList{"*", "*", "*"}));
}

TEST_F(JanelaCartasClientes, SimplesComVariaveisESemEmail)
{
  TCartasClientes* c = abreCartas();
  // The window opens as "Simples", so no kind is chosen here. Model 03 holds $NUMDOCCLIENTE, which
  // that kind refuses.
  c->CodCarta()->setText("3");
  ed("EdValorIni")->setText("00000002");
  ed("EdValorFim")->setText("00000002");
  bt("BtOk")->click();
  EXPECT_EQ(coluna(c, 1), QStringList{"00000002"});
  bt("BtImprimirCartas")->click();
  EXPECT_EQ(ultimaMensagem(),
            QString::fromUtf8("A carta selecionada contém variáveis no texto. Esta carta só poderá ser impressa no "
                              "tipo cobrança."));
  EXPECT_TRUE(impressas.isEmpty());

  // Changed while the window is open: the second attempt must read the model again and find no
  // variable left.
  executar("UPDATE CADCARTA SET CARTA = 'Ola $NOME' WHERE CODCARTA = '03'");
  c->CodCarta()->setText("03");
  c->EmailCartas()->setChecked(true);
  bt("BtImprimirCartas")->click();
  EXPECT_EQ(ultimaMensagem(),
            QString::fromUtf8("Alguns e-mails não foram enviados. Verifique o e-mail dos clientes selecionados."));
  // Customer 2 has no e-mail, but the letter is printed all the same. One single printing also
  // shows that the refused attempt above left none behind.
  ASSERT_EQ(impressas.size(), 1);
  EXPECT_EQ(impressas.at(0).at(0).Linhas, QStringList{"Ola BETO"});
}

TEST_F(JanelaCartasClientes, CartaGraficaEnviadaComoJpeg)
{
  // The graphic letter takes its body and footer from fields of their own and not from the text
  // model, and its closing lines from the branch.
  executar("UPDATE CADCARTA SET CORPO = 'Consta em aberto:', RODAPE_GRAFICO = 'Atenciosamente' WHERE CODCARTA = '01'");
  executar("UPDATE FILIAIS SET ENDERECO = 'RUA DA FILIAL', BAIRRO = 'CENTRO', CEP = '13000-000', TELEFONE = '1933333333', "
           "EMAIL = 'filial@empresa.com.br', CODCIDADE = '00010' WHERE CODEMPRESA = '01'");
  TCartasClientes* c = abreCartas();
  cobranca(c);
  // Allowed only now: the option is disabled until the collection kind is chosen.
  janela->findChild<QRadioButton*>("RbModoGrafico")->click();
  ed("EdValorIni")->setText("00000001");
  ed("EdValorFim")->setText("00000001");
  bt("BtOk")->click();
  ASSERT_EQ(c->Grade()->rowCount(), 2);
  // The row under the cursor is not marked.
  c->Grade()->setCurrentCell(1, 0);
  // Row 0 is marked while the cursor stands on row 1. Having a marked document somewhere is not
  // enough for the print to go ahead.
  c->PMarcaDocumento(0);
  bt("BtImprimirCartas")->click();
  EXPECT_EQ(ultimaMensagem(), QString::fromUtf8("Selecione ao menos um documento para cada cliente."));
  EXPECT_TRUE(graficas.isEmpty());

  // No sending settings: the settings window, nothing printed.
  QFile::remove(TConfigMailIni::FCaminho());
  // With the cursor on the marked row that refusal no longer applies, and the next check, on the
  // e-mail settings, is reached.
  c->Grade()->setCurrentCell(0, 0);
  c->EmailCartas()->setChecked(true);
  bt("BtImprimirCartas")->click();
  EXPECT_EQ(ultimaMensagem(), QString::fromUtf8("É necessário configurar o envio de email."));
  EXPECT_TRUE(graficas.isEmpty());

  TServidorSmtpTeste servidor(TServidorSmtpTeste::Tls::StartTls, certificado(), "remetente@empresa.com.br", "s3nha");
  smtp(servidor.porta());
  // The instance may date from the attempt without settings. It is dropped after smtp() has
  // written them, so the next one is created with the new settings in place.
  delete TfEnviarEmail::instanciaExistente();
  TfEnviarEmail::instancia()->setEsperaSucesso(0);
  bt("BtImprimirCartas")->click();
  EXPECT_EQ(ultimaMensagem(), QString::fromUtf8("E-mails enviados com sucesso!"));
  const auto msgs = servidor.mensagens();
  ASSERT_EQ(msgs.size(), 1);
  EXPECT_EQ(msgs.at(0).para, QStringList{"ana@cliente.com.br"});
  // The attachment is a JPEG image (its base64 opens with the JPEG start marker).
  const QByteArray& dados = msgs.at(0).dados;
  // Finds the attachment by its file name, then the blank line that ends the headers of that part.
  // Adding 4 skips the two line breaks and lands on the first character of the encoded content.
  const qsizetype anexo = dados.indexOf("filename=\"Carta_00000001.jpg\"");
  ASSERT_GE(anexo, 0);
  EXPECT_EQ(dados.mid(dados.indexOf("\r\n\r\n", anexo) + 4, 4), "/9j/");
  // One page per customer, with its marked document only.
  ASSERT_EQ(graficas.size(), 1);
  ASSERT_EQ(graficas.at(0).size(), 1);
  TFundoCartaGrafica fundo;
  ASSERT_TRUE(TCartasGraficas::FLeFundo(conexao(), "01", "01", "EMPRESA", QDate(2026, 3, 5), fundo));
  const QStringList textos = TCartasGraficas::FTextos(fundo, graficas.at(0).at(0));
  // The graphic letter writes the day without a leading zero, unlike $DATAATUAL in text mode. The
  // city is the branch's.
  EXPECT_EQ(textos.at(0), QString::fromUtf8("CAMPINAS, 5 de março de 2026."));
  EXPECT_EQ(textos.at(1), "Sr(a) 00000001 -  ANA & <FILHOS> ");
  // Texts 6 to 8 are the cells of the first document and the footer starts at 9. A second marked
  // document would push the footer further on, so this also proves that 4567 was left out.
  EXPECT_EQ(textos.mid(6, 3), (QStringList{"123", "10/02/2026", "1.234,56"}));
  EXPECT_EQ(textos.mid(9), (QStringList{"Atenciosamente", "\"EMPRESA\"", "RUA DA FILIAL - CENTRO | 13000-000",
                                        "Telefone: 1933333333     E-mail: filial@empresa.com.br"}));
  EXPECT_FALSE(TCartasGraficas::FImagem(fundo, graficas.at(0).at(0)).isNull());
}

TEST_F(JanelaCartasClientes, PreviewEImpressaoEnviamUmaVez)
{
  TServidorSmtpTeste servidor(TServidorSmtpTeste::Tls::StartTls, certificado(), "remetente@empresa.com.br", "s3nha");
  smtp(servidor.porta());
  QTemporaryDir pdf;
  int desenhos = 0;
  // The preview draws the letters and the print from it draws them again.
  TCartasClientes::setObservador([&](const QList<TCartaComposta>& cartas, bool) {
    for (int vez = 0; vez < 2; ++vez) {
      QPrinter impressora;
      impressora.setOutputFormat(QPrinter::PdfFormat);
      impressora.setOutputFileName(pdf.filePath(QString("cartas%1.pdf").arg(vez)));
      // Counted only when the drawing succeeds, so the 2 expected below means that both passes
      // worked.
      if (TCartasClientes::FPintaCartas(&impressora, cartas)) ++desenhos;
    }
  });
  TCartasClientes* c = abreCartas();
  cobranca(c);
  ed("EdValorIni")->setText("00000001");
  ed("EdValorFim")->setText("00000001");
  bt("BtOk")->click();
  c->PMarcaTodos(true);
  c->EmailCartas()->setChecked(true);
  // Types the e-mail text when its window opens and gives the print choice to any other dialog.
  // Unlike the fixture's executor it accepts them all, so the typed body is used.
  TExecutorModal::setExecutor([&](QDialog* d) {
    if (auto* corpo = qobject_cast<TFMostraCorpoEmail*>(d)) corpo->Texto()->setPlainText("Segue a carta.");
    else OpcaoImpressao = "V";
    return int(QDialog::Accepted);
  });
  delete TfEnviarEmail::instanciaExistente();
  TfEnviarEmail::instancia()->setEsperaSucesso(0);
  bt("BtImprimirCartas")->click();
  EXPECT_EQ(desenhos, 2);
  const auto msgs = servidor.mensagens();
  // Two drawings, one message: sending must not hang on the drawing of the letters.
  ASSERT_EQ(msgs.size(), 1);
  EXPECT_TRUE(msgs.at(0).dados.contains("Segue a carta.<br>"));
}

// ------------------------------------------------------------------ documents picked by hand

class InclusaoManualCartas : public JanelaCartasClientes {
protected:
  // "Inclusão Manual" clicked; `roteiro` drives the picking window and its
  // result is the window's; the letters' window keeps its own answers.
  int inclusaoManual(const std::function<void(TSelecaoDocumentosPorCliente&)>& roteiro)
  {
    // Stays at -1 if the picking window never opens, which matches none of the results the tests
    // compare with.
    int resultado = -1;
    TExecutorModal::setExecutor([&](QDialog* d) {
      auto* s = qobject_cast<TSelecaoDocumentosPorCliente*>(d);
      if (!s) {
        // The customer search: the customer set by the test, if any.
        VCodClientePesq = pesquisado;
        // The search hands its result over through global variables. An empty `pesquisado` stands
        // for a user who closes the search without choosing.
        VNomeClientePesq = pesquisado.isEmpty() ? QString() : QStringLiteral("BETO");
        return int(pesquisado.isEmpty() ? QDialog::Rejected : QDialog::Accepted);
      }
      // Shown without a modal loop: the script runs straight through and may close the window
      // itself. That is why the result is read after the script and not before.
      d->show();
      processa();
      roteiro(*s);
      resultado = d->result();
      return resultado;
    });
    bt("btnInclusaoManual")->click();
    return resultado;
  }
  QStringList documentos(TSelecaoDocumentosPorCliente& s) const
  {
    QStringList r;
    for (int l = 0; l < s.Grade()->rowCount(); ++l)
      r << s.Grade()->item(l, TSelecaoDocumentosPorCliente::coDocumento)->text();
    return r;
  }
  static QPushButton* botao(TSelecaoDocumentosPorCliente& s, const char* nome)
  {
    return s.findChild<QPushButton*>(QString::fromLatin1(nome));
  }
  void busca(TSelecaoDocumentosPorCliente& s, const QString& codigo)
  {
    // Sets the code without leaving the field, so it is the button that has to complete and check
    // it.
    s.CodCliente()->setText(codigo);
    botao(s, "btnBuscarDocumentos")->click();
  }
  // Marks the rows with the space bar, as the user does.
  void marca(TSelecaoDocumentosPorCliente& s, std::initializer_list<int> linhas)
  {
    for (int l : linhas) {
      // The space bar works on the current row, so the cursor is moved before each key.
      s.Grade()->setCurrentCell(l, 0);
      teclaEm(s.Grade(), Qt::Key_Space, " ");
    }
  }

  // Read when the search opens, so a script can change it between two searches.
  QString pesquisado;
};

TEST_F(InclusaoManualCartas, DocumentosDeVariosClientesSubstituemAGrade)
{
  // Issued on 01/12/2025, before the range that cobranca() sets. It stays out of the Ok search but
  // can still be picked by hand.
  executar("INSERT INTO DOCUREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, DT_EMISSAO, DT_VENCIMENTO, VALORDOCTO, "
           "CODMOEDA, SITUACAO) VALUES ('01', 'NP', '55', '00000002', '2025-12-01', '2026-03-01', 40, '01', '5')");
  TCartasClientes* c = abreCartas();
  cobranca(c);
  ed("EdValorIni")->setText("00000001");
  ed("EdValorFim")->setText("00000002");
  bt("BtOk")->click();
  // BETO's document was emitted before the "Emissão" range: not listed here.
  ASSERT_EQ(coluna(c, TCartasClientes::coDocumento), (QStringList{"123", "4567"}));
  // Clears the list so that the messages checked after the window closes are those of the manual
  // selection.
  novasMensagens();

  const int resultado = inclusaoManual([&](TSelecaoDocumentosPorCliente& s) {
    EXPECT_EQ(s.windowTitle(), QString::fromUtf8("Seleção de documentos por Cliente"));
    EXPECT_EQ(s.Status(0), "Nenhum documento selecionado");
    EXPECT_EQ(s.Status(1), "Selecione o cliente");
    EXPECT_LE(s.frameGeometry().width(), 1366);
    EXPECT_LE(s.frameGeometry().height(), 768);
    // An unknown code is refused on Enter.
    s.CodCliente()->setFocus();
    s.CodCliente()->setText("99");
    teclaEm(s.CodCliente(), Qt::Key_Return);
    EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8("Cliente não cadastrado.")});
    EXPECT_EQ(s.CodCliente()->text(), "");
    // The open documents of the logged branch, by due date; the code padded.
    busca(s, "1");
    EXPECT_EQ(s.CodCliente()->text(), "00000001");
    EXPECT_EQ(s.Cliente()->text(), "ANA & <FILHOS>");
    // Document 10, due in 2027, shows up because the letters' date ranges do not apply here. The
    // paid document 8 and document 9 of branch 02 are still left out.
    EXPECT_EQ(documentos(s), (QStringList{"123", "4567", "10"}));
    EXPECT_EQ(s.Grade()->item(0, TSelecaoDocumentosPorCliente::coValor)->text(), "1.234,56");
    // Shown in the document's own currency, 20 dollars. It turns into 100,00 only when it reaches
    // the letters grid.
    EXPECT_EQ(s.Grade()->item(1, TSelecaoDocumentosPorCliente::coValor)->text(), "20,00");
    EXPECT_EQ(s.Status(1), QString::fromUtf8("Selecione os documentos."));
    marca(s, {0, 1});
    mensagens->responder(true);
    botao(s, "btnIncluir")->click();
    EXPECT_EQ(s.Documentos().Count(), 2);
    EXPECT_EQ(s.Status(0), QString::fromUtf8("2 documentos selecionados."));
    EXPECT_EQ(s.Status(1), QString::fromUtf8("Selecione o cliente."));
    EXPECT_EQ(s.CodCliente()->text(), "");
    // Including empties the code and the grid, ready for the next customer, while the chosen
    // documents are kept apart and go on adding up.
    EXPECT_EQ(s.Grade()->rowCount(), 0);
    // The same customer again, sorted by document: all marked, the two
    // already chosen come once.
    busca(s, "00000001");
    // The header's signal is raised directly. The first time sorts upwards as text, so "10"
    // precedes "123"; the second time turns the order round.
    s.Grade()->horizontalHeader()->sectionClicked(TSelecaoDocumentosPorCliente::coDocumento);
    EXPECT_EQ(documentos(s), (QStringList{"10", "123", "4567"}));
    s.Grade()->horizontalHeader()->sectionClicked(TSelecaoDocumentosPorCliente::coDocumento);
    EXPECT_EQ(documentos(s), (QStringList{"4567", "123", "10"}));
    s.MarcaTodos()->click();
    mensagens->responder(true);
    botao(s, "btnIncluir")->click();
    // A second customer.
    busca(s, "2");
    marca(s, {0});
    mensagens->responder(true);
    botao(s, "btnIncluir")->click();
    // Customer 1 gave 123 and 4567, then 10 as the only new one of three, and customer 2 gave 55:
    // 2 + 1 + 1 = 4.
    EXPECT_EQ(s.Documentos().Count(), 4);
    mensagens->responder(true);
    botao(s, "btnVoltar")->click();
  });
  // The window ends with a message-box button as its result, not with QDialog::Accepted: Yes when
  // documents were chosen, Ignore when the user leaves without them.
  EXPECT_EQ(resultado, int(QMessageBox::Yes));
  EXPECT_EQ(novasMensagens(),
            (QStringList{QString::fromUtf8("Confirma a seleção destes documentos?"),
                         QString::fromUtf8("Confirma a seleção destes documentos?"),
                         QString::fromUtf8("Confirma a seleção destes documentos?"),
                         QString::fromUtf8("4 documentos selecionados.\rCaso precise pesquisar novos documentos após "
                                           "voltar,\ra nova lista de documentos irá substituir a antiga.\rDeseja "
                                           "voltar à tela anterior?")}));
  // The grid holds the chosen documents, each once, in currency "01".
  EXPECT_EQ(coluna(c, TCartasClientes::coDocumento), (QStringList{"123", "4567", "10", "55"}));
  // Rows come in the order they were chosen, replacing those of the Ok search, and 4567 is now
  // converted at 5.
  EXPECT_EQ(coluna(c, TCartasClientes::coValor), (QStringList{"1.234,56", "100,00", "9,00", "40,00"}));
  EXPECT_EQ(coluna(c, TCartasClientes::coCliente).last(), "00000002 - BETO");
}

TEST_F(InclusaoManualCartas, MensagensFiliaisESaida)
{
  TCartasClientes* c = abreCartas();
  cobranca(c);
  // Another branch's document only with "Todas as Filiais".
  janela->findChild<QCheckBox*>("CkTodasFiliais")->setChecked(true);
  inclusaoManual([&](TSelecaoDocumentosPorCliente& s) {
    // An empty branch stands for all of them, so document 9 of branch 02 joins the list.
    EXPECT_EQ(s.Empresa(), "");
    busca(s, "1");
    // Documents 4567 and 9 fall due on the same day, so their order is not fixed. The names are
    // sorted as text before being compared.
    QStringList todos = documentos(s);
    todos.sort();
    EXPECT_EQ(todos, (QStringList{"10", "123", "4567", "9"}));
    mensagens->responder(true);
    teclaEm(s.Grade(), Qt::Key_Escape);
  });
  // Set back so that the next window opens for the logged branch alone.
  janela->findChild<QCheckBox*>("CkTodasFiliais")->setChecked(false);
  EXPECT_EQ(novasMensagens(), QStringList{"Deseja limpar a lista de documentos selecionados?"});

  const int resultado = inclusaoManual([&](TSelecaoDocumentosPorCliente& s) {
    EXPECT_EQ(s.Empresa(), "01");
    // An empty code opens the customer search: nothing chosen, then BETO.
    s.CodCliente()->setFocus();
    // `pesquisado` is still empty, so the search comes back without a customer and the focus must
    // stay on the code.
    teclaEm(s.CodCliente(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), s.CodCliente());
    pesquisado = "00000002";
    teclaEm(s.CodCliente(), Qt::Key_Return);
    EXPECT_EQ(s.CodCliente()->text(), "00000002");
    EXPECT_EQ(s.Cliente()->text(), "BETO");
    EXPECT_EQ(s.Status(1), QString::fromUtf8("Pesquise os documentos."));
    // BETO has no open receivable.
    botao(s, "btnBuscarDocumentos")->click();
    // A search that finds nothing also drops the customer, so the window returns to its first
    // state.
    EXPECT_EQ(s.CodCliente()->text(), "");
    EXPECT_EQ(s.Cliente()->text(), "");
    EXPECT_EQ(s.Status(1), QString::fromUtf8("Selecione o cliente."));
    // With no rows there is nothing to mark, so the box unticks itself, and including then has to
    // complain.
    s.MarcaTodos()->click();
    EXPECT_FALSE(s.MarcaTodos()->isChecked());
    botao(s, "btnIncluir")->click();
    // Refused questions keep the window and its choice.
    busca(s, "1");
    marca(s, {2});
    // After the refusal nothing is chosen but the mark stays on the row: the second click includes
    // the document without marking it again.
    mensagens->responder(false);
    botao(s, "btnIncluir")->click();
    EXPECT_EQ(s.Documentos().Count(), 0);
    mensagens->responder(true);
    botao(s, "btnIncluir")->click();
    mensagens->responder(false);
    botao(s, "btnVoltar")->click();
    EXPECT_TRUE(s.isVisible());
    mensagens->responder(false);
    // Closing by the window frame asks as well, and a refusal must keep the window open with its
    // choice.
    s.close();
    EXPECT_TRUE(s.isVisible());
    mensagens->responder(true);
    s.close();
  });
  EXPECT_EQ(resultado, int(QMessageBox::Ignore));
  const QString escolhidos = QString::fromUtf8("1 documentos selecionados.\r");
  // Messages in the order the script raises them. The question on leaving appears twice because
  // the first one was refused.
  EXPECT_EQ(novasMensagens(),
            (QStringList{QString::fromUtf8("Não existem contas a receber abertas para o cliente indicado!"),
                         QString::fromUtf8("Nenhum documento foi selecionado!"),
                         QString::fromUtf8("Confirma a seleção destes documentos?"),
                         QString::fromUtf8("Confirma a seleção destes documentos?"),
                         escolhidos + QString::fromUtf8("Caso precise pesquisar novos documentos após voltar,\ra "
                                                        "nova lista de documentos irá substituir a antiga.\rDeseja "
                                                        "voltar à tela anterior?"),
                         escolhidos + QString::fromUtf8("Deseja cancelar a seleção e retornar à tela anterior?"),
                         escolhidos + QString::fromUtf8("Deseja cancelar a seleção e retornar à tela anterior?")}));
  // Left without including: the letters' grid is as it was.
  EXPECT_EQ(coluna(c, TCartasClientes::coDocumento), QStringList{});

  // "&Voltar" with nothing chosen asks whether to leave.
  EXPECT_EQ(inclusaoManual(
                           [&](TSelecaoDocumentosPorCliente& s) {
                             // With no documents chosen, a yes to leaving gives Ignore, the same
                             // result as cancelling.
                             mensagens->responder(true);
                             botao(s, "btnVoltar")->click();
                           }),
            int(QMessageBox::Ignore));
  EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8("Nenhum documento foi selecionado.\rDeseja sair?")});
}

namespace {

// The documents grid's column, top to bottom.
QStringList colunaDaGrade(QTableWidget* g, int coluna)
{
  QStringList r;
  // Works on any grid and keeps one entry per row, with an empty string where there is no item.
  for (int l = 0; l < g->rowCount(); ++l) r << (g->item(l, coluna) ? g->item(l, coluna)->text() : QString());
  return r;
}

} // namespace

// The pop-up of the documents grid names the column the user stands on and
// sorts the grid by it: collection letters' value as a number, their dates as
// dates, the other columns as text.
TEST_F(JanelaCartasClientes, MenuOrdenarPorColunaDaGrade)
{
  // Due on 01/02/2026, before the other two, so it heads the list. Its value of 9,50 is the
  // smallest, and its code with leading zeros also comes first as text.
  executar("INSERT INTO DOCUREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, DT_EMISSAO, DT_VENCIMENTO, VALORDOCTO, "
           "VALORDESC, VALORPAGO, VALORDEVOL, CODMOEDA, SITUACAO) VALUES ('01', 'DP', '0099', '00000001', '2026-01-03', "
           "'2026-02-01', 9.5, 0, 0, 0, '01', '1')");
  TCartasClientes* c = abreCartas();
  cobranca(c);
  ed("EdValorIni")->setText("00000001");
  ed("EdValorFim")->setText("00000002");
  // Checked with ASSERT, because without the search there are no rows to sort.
  ASSERT_TRUE(teste::clica(bt("BtOk")));
  QTableWidget* g = j()->GridDocumentos();
  ASSERT_EQ(j()->Abas()->currentWidget(), j()->AbaDocumentos());
  ASSERT_EQ(colunaDaGrade(g, TCartasClientes::coDocumento), (QStringList{"0099", "123", "4567"}));

  struct TPasso {
    int coluna;
    QString item;
    QStringList documentos;
  };
  // The steps run one after the other on the same grid. The first has to leave an order different
  // from the initial one, so that the second has something to undo.
  const TPasso passos[] = {
    // As text "1.234,56" comes before "100,00" and "9,50"; as a number last.
    {TCartasClientes::coValor, "Ordenar por Valor", {"0099", "4567", "123"}},
    {TCartasClientes::coDocumento, "Ordenar por Documento", {"0099", "123", "4567"}},
    {TCartasClientes::coVencimento, "Ordenar por Dt. Vencimento", {"0099", "123", "4567"}},
  };
  for (const TPasso& p : passos) {
    SCOPED_TRACE(p.item.toStdString());
    // Row 0 is used each time because only the column matters for the sort.
    ASSERT_TRUE(teste::clicaCelula(g, 0, p.coluna));
    ASSERT_TRUE(teste::ofereceNoMenu(j()->PopOrdena(), j()->ItemOrdena()));
    EXPECT_EQ(j()->ItemOrdena()->text(), p.item);
    ASSERT_TRUE(teste::escolheNoMenu(j()->PopOrdena(), j()->ItemOrdena()));
    EXPECT_EQ(colunaDaGrade(g, TCartasClientes::coDocumento), p.documentos);
  }
  // The whole row moves with its key.
  EXPECT_EQ(colunaDaGrade(g, TCartasClientes::coValor), (QStringList{"9,50", "1.234,56", "100,00"}));
}
