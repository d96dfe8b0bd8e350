// Letters to customers in text mode: every placeholder of a model line, the
// document lines repeated per marked document in fixed width, the totals,
// one letter per customer however its rows lie, the "Simples" refusal of
// document variables, and the e-mails against the local SMTP server (sent
// once, escaped, a customer without e-mail reported).
#include "UApoioCadastros.h"
#include "UServidorSmtpTeste.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/email/UConfigMailIni.h"
#include "core/email/UEnviarEmail.h"
#include "parties/clientes/cartas/UCartasClientes.h"
#include <QFile>
#include <QTemporaryDir>

class CartasClientes : public TesteCadastro {
protected:
  void SetUp() override
  {
    TesteCadastro::SetUp();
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
    juros.TaxaJuros = 2;
  }

  TComposicaoCartas compositor(TTipoCarta tipo = TTipoCarta::Cobranca)
  {
    return TComposicaoCartas(conexao(), tipo, QDate(2026, 3, 5), QDate(2026, 1, 10), juros);
  }
  static TLinhaCarta documento(const QString& cliente, const QString& doc, const QString& venc, double valor,
                               bool marcado = true)
  {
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
    q.setSQL("INSERT INTO CADCARTA (CODCARTA, NOME, CARTA, RODAPE, PRODUTOINDISPONIVEL) VALUES (:C, 'MODELO', :T, :R, '0')");
    q.ParamByName("C").setAsString(cod);
    q.ParamByName("T").setAsString(carta);
    q.ParamByName("R").setAsString(rodape);
    q.ExecSQL();
  }

  RegParamJuros juros;
};

TEST_F(CartasClientes, TabelaDosMarcadores)
{
  // The documents are not due at the movement date: no interest.
  const QList<TLinhaCarta> docs = {documento("00000001", "123", "10/02/2026", 1234.56),
                                   documento("00000002", "900", "10/02/2026", 50),
                                   documento("00000001", "4567", "15/02/2026", 100),
                                   documento("00000001", "DOCUMENTO-LONGO-DEMAIS", "20/02/2026", 7, false)};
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
  TComposicaoCartas c = compositor();
  // The customer is read by the letter's composition.
  const QList<TCartaComposta> cartas = c.FCompoe({"01", "M", "$NOME", {}, {}, {}}, {docs.at(0)});
  ASSERT_EQ(cartas.size(), 1);
  for (const auto& k : casos)
    EXPECT_EQ(c.FTrocaString(k.linha, "00000001", docs), k.esperado) << k.linha.toStdString();
}

TEST_F(CartasClientes, TipoDoDocumentoDoCliente)
{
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
    TComposicaoCartas c = compositor(TTipoCarta::Simples);
    TLinhaCarta l;
    l.Marcado = true;
    l.CodCliente = "00000001";
    const auto cartas = c.FCompoe({"01", "M", "[$TIPODOCCLIENTE]", {}, {}, {}}, {l});
    ASSERT_EQ(cartas.size(), 1);
    EXPECT_EQ(cartas.at(0).Linhas, QStringList{"[" + QString::fromUtf8(k.texto) + "]"}) << k.valor;
  }
}

TEST_F(CartasClientes, UmaCartaPorClienteNasLinhasAABA)
{
  const QList<TLinhaCarta> linhas = {documento("00000001", "1", "10/02/2026", 10),
                                     documento("00000001", "2", "11/02/2026", 20),
                                     documento("00000002", "3", "12/02/2026", 30),
                                     documento("00000001", "4", "13/02/2026", 40)};
  TComposicaoCartas c = compositor();
  const auto cartas =
    c.FCompoe({"01", "M", "$DATAATUAL\r\nPrezado $NOME,\r\n$DOCUMENTO $VALORORIG\r\nTotal $TOTVALORORIG   ", "Pag. 1", {}, {}},
              linhas);
  ASSERT_EQ(cartas.size(), 2);
  EXPECT_EQ(cartas.at(0).CodCliente, "00000001");
  EXPECT_EQ(cartas.at(0).Linhas, (QStringList{"05 de março de 2026", "Prezado ANA & <FILHOS>,", "1          10,00     ",
                                              "2          20,00     ", "4          40,00", "Total      70,00"}));
  EXPECT_EQ(cartas.at(0).Rodape, QStringList{"Pag. 1"});
  EXPECT_EQ(cartas.at(1).CodCliente, "00000002");
  EXPECT_EQ(cartas.at(1).Linhas,
            (QStringList{"05 de março de 2026", "Prezado BETO,", "3          30,00", "Total      30,00"}));
  // A customer that is not there: the lines before its data only.
  const auto falta = c.FCompoe({"01", "M", "$DATAATUAL\r\n$NOME", {}, {}, {}}, {documento("00000077", "9", "", 1)});
  ASSERT_EQ(falta.size(), 1);
  EXPECT_TRUE(falta.at(0).Linhas.isEmpty());
}

TEST_F(CartasClientes, VariaveisDeDocumentoNaCartaSimples)
{
  modelo("01", "Prezado $NOME");
  modelo("02", "Juros de $JUROS ao mes");
  modelo("03", "Documento $NUMDOCCLIENTE");
  modelo("04", "Total $TOTVALORORIG");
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
  QTemporaryDir pasta;
  const TCertificadoTeste certificado = FGeraCertificado(pasta.path());
  qputenv("ORVALIS_SMTP_CA", certificado.arquivoCertificado.toUtf8());
  TServidorSmtpTeste servidor(TServidorSmtpTeste::Tls::StartTls, certificado, "remetente@empresa.com.br", "s3nha");
  executar("DELETE FROM PARACAD");
  executar(QString("INSERT INTO PARACAD (PORTACOMUNICACAO) VALUES (%1)").arg(servidor.porta()));
  QFile::remove(TConfigMailIni::FCaminho());
  TConfigMailIni ini;
  ini.opcaoEnvio = 0;
  ini.nomeEmpresa = "Empresa Teste";
  ini.de = "remetente@empresa.com.br";
  ini.servidorSmtp = "127.0.0.1";
  ini.autenticado = ini.criptografia = true;
  ini.usuario = TConfigMailIni::FEmbaralha("remetente@empresa.com.br");
  ini.senha = TConfigMailIni::FEmbaralha("s3nha");
  ini.ssl = true;
  ini.autenticaServidorHH = false;
  ini.PGrava();

  TComposicaoCartas c = compositor(TTipoCarta::Simples);
  TLinhaCarta a, b;
  a.Marcado = b.Marcado = true;
  a.CodCliente = "00000001";
  b.CodCliente = "00000002";
  const auto cartas = c.FCompoe({"01", "M", "Prezado $NOME,\r\nobrigado.", {}, {}, {}}, {a, b, a});
  ASSERT_EQ(cartas.size(), 2);
  TfEnviarEmail::instancia()->setEsperaSucesso(0);
  // The customer without e-mail is reported; the other gets one message.
  EXPECT_FALSE(FEnviaCartasPorEmail(cartas, "Corpo <b>"));
  const auto msgs = servidor.mensagens();
  ASSERT_EQ(msgs.size(), 1);
  EXPECT_EQ(msgs.at(0).para, QStringList{"ana@cliente.com.br"});
  // The customer's data and the body go into the HTML escaped.
  const QString html = TComposicaoCartas::FTextoHtml("Corpo <b>", cartas.at(0));
  EXPECT_EQ(html, "Corpo &lt;b&gt;<br>&nbsp;<br>Prezado ANA &amp; &lt;FILHOS&gt;,<br>&nbsp;obrigado.");
  QFile::remove(TConfigMailIni::FCaminho());
  delete TfEnviarEmail::instanciaExistente();
  qunsetenv("ORVALIS_SMTP_CA");
}
