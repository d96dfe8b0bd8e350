// The NF-e tool's protocol against a scripted tool: the settings file written
// from the database and stored back, a command's output file, the wait for
// the return file with an injected sleep, "Erro Fatal", a hang.
#include "UAssinadorFalso.h"
#include "UNFeTeste.h"
#include "URoteiroMensagens.h"
#include "core/bd/UConexaoBanco.h"
#include "fiscal/nfe/processo/UProcessoNFe.h"
#include "fiscal/nfe/support/UCertificadoDigital.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using P = TProcessoNFe;

QString lerTexto(const QString& caminho)
{
  QFile f(caminho);
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

class ProtocoloNFe : public TesteNFe {
protected:
  QTemporaryDir programa, xml;
  int dormiu = 0;
  QStringList contagem;

  void SetUp() override
  {
    TesteNFe::SetUp();
    P::estado() = TEstadoProcessoNFe{};
    P::estado().pastaPrograma = programa.path();
    P::estado().serialDisco = QStringLiteral("HD-TESTE");
    P::estado().diretorioXml = xml.path();
    P::estado().dormir = [this](int ms) { dormiu += ms; };
    // The scripted tool stays in place: no rewrite from the program's own copy.
    P::estado().atualizarProgramas = [](TConexaoBanco*, const QString&) {};
    executar(QStringLiteral("UPDATE OR INSERT INTO PARANFE (CODEMPRESA, VERSAOLAYOUT, TIPOAMBIENTE, UFWS, DIRETORIOXML, "
                            "DIRETORIOXSD, PORTALFISCAL, VERSAODADOSCABECXML, VERSAOENVILOTEXML, VERSAOPROCLOTEXML, "
                            "USAENVIOSINCRONO, EXIBIRSENHACERTIFICADO) VALUES ('01', '4.00', '2', 'RS', '%1', '/xsd', "
                            "'http://www.portalfiscal.inf.br/nfe', '4.01', '4.02', '4.03', 1, 'N') MATCHING (CODEMPRESA)")
               .arg(xml.path()));
    for (const char* uf : {"RS", "VA"})
      for (const char* tipo : {"1", "2", "3"})
        inserir("PARANFEWS", {{"UFWS", uf}, {"TIPOWS", tipo}, {"TIPOAMB", "2"}, {"VERSAOXML", "4.00"},
                              {"URLWS", QStringLiteral("https://%1/%2").arg(uf, tipo)}});
    executar(QStringLiteral("DELETE FROM PARANFEXSD"));
  }
  void texto(const QByteArray& t)
  {
    executar(QStringLiteral("DELETE FROM NFECERT"));
    inserir("NFECERT", {{"CODEMPRESA", "01"}, {"SERIALHD", "HD-TESTE"}, {"CERTIFICADOA3", "N"},
                        {"TEXTOCERTIFICADO", QString::fromUtf8(t)}});
  }
  QString ini() const { return lerTexto(P::FArquivoIni()); }
  // The value of a key of the written file (null when absent).
  QString chave(const QString& nome) const
  {
    for (const QString& l : ini().split(QRegularExpression(QStringLiteral("\r?\n"))))
      if (l.startsWith(nome + u'=')) return l.mid(nome.size() + 1);
    return QString();
  }
};

TEST_F(ProtocoloNFe, ArquivoDeConfiguracaoDoAssinador)
{
  texto("nomeCertificado=cert.pfx\r\nproxyURL=http://proxy\r\nproxyUsuario=u\r\nproxySenha=ps\r\nlembrarSenha=S\r\n"
        "outraChave=fica\r\n");
  inserir("PARANFEXSD", {{"IDNFEXSD", 1}, {"TIPOARQUIVO", "NFE"}, {"ORDEM", 2}, {"NOMEARQUIVO", "b.xsd"}, {"VERSAOXML", "4.00"}});
  inserir("PARANFEXSD", {{"IDNFEXSD", 2}, {"TIPOARQUIVO", "NFE"}, {"ORDEM", 1}, {"NOMEARQUIVO", "a.xsd"}, {"VERSAOXML", "4.00"}});
  inserir("PARANFEXSD", {{"IDNFEXSD", 3}, {"TIPOARQUIVO", "CTE"}, {"ORDEM", 0}, {"NOMEARQUIVO", "c.xsd"}, {"VERSAOXML", "4.00"}});
  P::PGerarIniNFe(conexao(), "77", "01");
  EXPECT_TRUE(ini().startsWith("[NFe]"));
  const auto permissoes = QFile::permissions(P::FArquivoIni());
  EXPECT_TRUE(permissoes.testFlags(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
  EXPECT_FALSE(permissoes & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther |
                             QFileDevice::WriteOther | QFileDevice::ExeOwner));
  const std::pair<const char*, const char*> esperado[] = {
    {"NumeroLote", "77"}, {"TipoAmbiente", "2"}, {"pastaXSD", "/xsd"},
    {"PortalFiscal", "http://www.portalfiscal.inf.br/nfe"}, {"StatusVersaoXML", "4.01"}, {"EnviaVersaoXML", "4.02"},
    {"ResultadoVersaoXML", "4.03"}, {"EnvioSincrono", "1"}, {"StatusURL", "https://RS/1"}, {"EnviaURL", "https://RS/2"},
    {"ResultadoURL", "https://RS/3"}, {"nomeCertificado", "cert.pfx"},
    // Without senhaCertificado in the stored text these three are written empty.
    {"lembrarSenha", ""}, {"nomeCSP", ""}, {"tipoCSP", ""},
    {"proxyURL", "http://proxy"}, {"proxyUsuario", "u"}, {"arquivosXSD.NFe", "a.xsd;b.xsd"},
    {"outraChave", "fica"},
  };
  for (const auto& [k, v] : esperado) EXPECT_EQ(chave(k), QString::fromUtf8(v)) << k;
  EXPECT_EQ(chave("pastaNFE"), xml.path());
  // The passwords go to the tool on its input, never to the file.
  EXPECT_FALSE(ini().contains("proxySenha")) << ini().toStdString();
  EXPECT_FALSE(ini().contains("senhaCertificado")) << ini().toStdString();
  EXPECT_EQ(P::FEntradaAssinador(conexao(), "01"), QByteArray("[NFe]\r\nproxySenha=ps\r\n"));

  // A stored text with the password and its section; SVC in force; no schema rows; no lot.
  texto("[NFe]\r\nsenhaCertificado=s3nha\r\nnomeCSP=csp\r\ntipoCSP=24\r\nlembrarSenha=S\r\n");
  executar(QStringLiteral("DELETE FROM PARANFEXSD"));
  P::estado().contingenciaSvc = true;
  P::estado().ufSvc = QStringLiteral("VA");
  P::PGerarIniNFe(conexao(), QString(), "01");
  EXPECT_EQ(ini().count("[NFe]"), 1);
  EXPECT_TRUE(chave("NumeroLote").isNull());
  for (const auto& [k, v] : std::initializer_list<std::pair<const char*, const char*>>{
         {"lembrarSenha", "S"}, {"nomeCSP", "csp"}, {"tipoCSP", "24"},
         {"StatusURL", "https://VA/1"}, {"EnviaURL", "https://VA/2"}, {"ResultadoURL", "https://VA/3"},
         {"arquivosXSD.NFe", ""}})
    EXPECT_EQ(chave(k), QString::fromUtf8(v)) << k;
  EXPECT_FALSE(ini().contains("s3nha")) << ini().toStdString();
  EXPECT_EQ(P::FEntradaAssinador(conexao(), "01"), QByteArray("[NFe]\r\nsenhaCertificado=s3nha\r\n"));
  EXPECT_EQ(P::FUrlWebService(conexao(), "RS", "4.00", "2", "2"), "https://RS/2");
  EXPECT_EQ(P::FUrlWebService(conexao(), "RS", "4.00", "1", "2"), "");
  EXPECT_EQ(P::FUrlWebService(conexao(), "R'", "4'--", "2", "2"), "");
}

TEST_F(ProtocoloNFe, ConfiguracaoVoltaParaOBancoDaPastaDoPrograma)
{
  auto roteiro = TRoteiroMensagens::instalar();
  // A file of that name in the current folder is not the tool's.
  QTemporaryDir outra;
  // The current folder comes back however the test ends.
  struct TPastaAtual {
    QString anterior = QDir::currentPath();
    ~TPastaAtual() { QDir::setCurrent(anterior); }
  } pastaAtual;
  QDir::setCurrent(outra.path());
  {
    QFile f(outra.filePath("ZIV_NFe.ini"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[NFe]\r\nnomeCertificado=errado\r\n");
  }
  P::PGravaIniCertificado(conexao(), "01");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM NFECERT").toInt(), 0);
  {
    QFile f(P::FArquivoIni());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[NFe]\r\nnomeCertificado=certo\r\n");
  }
  P::PGravaIniCertificado(conexao(), "01");
  {
    QFile f(P::FArquivoIni());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[NFe]\r\nnomeCertificado=novo\r\n");
  }
  P::PGravaIniCertificado(conexao(), "01");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM NFECERT").toInt(), 1);
  EXPECT_EQ(valor("SELECT TEXTOCERTIFICADO FROM NFECERT WHERE SERIALHD = 'HD-TESTE'").toString(),
            "[NFe]\r\nnomeCertificado=novo\r\n");
  EXPECT_TRUE(roteiro->caixas().isEmpty());
}

TEST_F(ProtocoloNFe, ComandoDoAssinadorEEsperaDoRetorno)
{
  texto("[NFe]\r\nsenhaCertificado=s3nha-secreta\r\n");
  P::PGerarIniNFe(conexao(), QString(), "01");
  const QString exe = programa.filePath("ZIV_Assinatura_NF-e.exe");
  const QString retorno = xml.filePath("RetSitWs12.xml");
  const QStringList comando{exe, "status", "https://RS/1", "43;4.00", xml.filePath("ConsSitWs12.xml"), retorno};

  // The answer file arrives.
  teste::instalaAssinadorFalso(programa.path(), teste::TRespostaAssinador::Arquivo, "<retConsStatServ/>");
  P::PExecutarWs(comando, retorno, "01", conexao(), false);
  EXPECT_EQ(lerTexto(programa.filePath("argumentos.txt")).split(u'\n').mid(0, 5),
            (QStringList{"status", "https://RS/1", "43;4.00", xml.filePath("ConsSitWs12.xml"), retorno}));
  // The password reached the tool on its input, not through the file.
  EXPECT_FALSE(lerTexto(programa.filePath("ini_lido.txt")).contains("s3nha-secreta"));
  EXPECT_TRUE(lerTexto(programa.filePath("entrada_lida.txt")).contains("senhaCertificado=s3nha-secreta"));
  EXPECT_FALSE(lerTexto(P::FArquivoIni()).contains("s3nha-secreta"));
  EXPECT_EQ(lerTexto(retorno + ".txt"),
            exe + " status \"https://RS/1\" \"43;4.00\" \"" + xml.filePath("ConsSitWs12.xml") + "\" \"" + retorno +
              "\"\r\nProcesso concluido\n\r\n");
  EXPECT_TRUE(P::FAguardaArqRetorno(retorno, true));
  EXPECT_EQ(dormiu, 300);
  // What the tool left in its settings file is stored for this machine.
  EXPECT_TRUE(valor("SELECT TEXTOCERTIFICADO FROM NFECERT WHERE SERIALHD = 'HD-TESTE'").toString().contains("StatusURL="));
  // ... with the password it kept.
  EXPECT_TRUE(valor("SELECT TEXTOCERTIFICADO FROM NFECERT WHERE SERIALHD = 'HD-TESTE'")
                .toString()
                .contains("senhaCertificado=s3nha-secreta"));

  // "Erro Fatal": the wait ends at once; the reason never shows the password.
  P::PApagarArquivo(retorno);
  teste::instalaAssinadorFalso(programa.path(), teste::TRespostaAssinador::ErroFatal, "Senha s3nha-secreta invalida");
  P::PExecutarWs(comando, retorno, "01", conexao(), true);
  EXPECT_EQ(P::FErroExecucaoWs(retorno), "-Senha **** invalida");
  EXPECT_FALSE(lerTexto(retorno + ".txt").contains("s3nha"));
  dormiu = 0;
  EXPECT_FALSE(P::FAguardaArqRetorno(retorno, false));
  EXPECT_EQ(dormiu, 300);

  // A hanging tool is ended at the limit; the wait gives up after 201 looks,
  // counting down 60 to 1 in the send window.
  P::PApagarArquivo(retorno + ".txt");
  P::estado().limiteExecucaoMs = 300;
  teste::instalaAssinadorFalso(programa.path(), teste::TRespostaAssinador::Trava);
  P::PExecutarWs(comando, retorno, "01", conexao(), false);
  EXPECT_FALSE(QFile::exists(retorno));
  EXPECT_EQ(P::FErroExecucaoWs(retorno), "");
  P::estado().mostrarContagem = [this](const QString& t) { contagem << t; };
  dormiu = 0;
  EXPECT_FALSE(P::FAguardaArqRetorno(retorno, true));
  EXPECT_EQ(dormiu, 201 * 300);
  ASSERT_EQ(contagem.size(), 60);
  EXPECT_EQ(contagem.first(), "Aguardando Retorno SEFAZ. (60)");
  EXPECT_EQ(contagem.last(), "Aguardando Retorno SEFAZ. (1)");
  // The user stops the wait.
  int perguntas = 0;
  P::PRegistrarConsultaAbandono([&] { return ++perguntas == 2; });
  dormiu = 0;
  EXPECT_FALSE(P::FAguardaArqRetorno(retorno, false));
  EXPECT_EQ(dormiu, 600);
  // The window closed: nobody to ask.
  P::PRegistrarConsultaAbandono({});
  EXPECT_FALSE(P::estado().consultaAbandono);
}

// The branch's state, and the tools rewritten in the program folder before a
// processing.
TEST_F(ProtocoloNFe, EstadoDaFilialEProgramasReescritos)
{
  executar(QStringLiteral("UPDATE FILIAIS SET ESTADO = 'RS' WHERE CODEMPRESA = '01'"));
  EXPECT_EQ(P::FEstadoFilial(conexao(), QStringLiteral("01")), "RS");
  EXPECT_EQ(P::FEstadoFilial(conexao(), QStringLiteral("99")), QString());

  QFile velho(programa.filePath(QStringLiteral("ZIV_Assinatura_NF-e.exe")));
  ASSERT_TRUE(velho.open(QIODevice::WriteOnly));
  velho.write("antigo");
  velho.close();
  auto reescritos = [&](const char* quando) {
    for (const char* nome : {"ZIV_Assinatura_NF-e.exe", "ZIV_Assinatura_NFS-e.exe", "ZIV_Assinatura_NFC-e.exe"}) {
      const QFileInfo f(programa.filePath(QString::fromLatin1(nome)));
      EXPECT_TRUE(f.isExecutable()) << quando << ' ' << nome;
      EXPECT_GT(f.size(), 1000) << quando << ' ' << nome;
    }
  };
  P::PAtualizarProgramasNFe(conexao(), QStringLiteral("01"));
  reescritos("direct");

  // The service-status query rewrites them too, by default, before it looks for its URL.
  ASSERT_TRUE(velho.open(QIODevice::WriteOnly));
  velho.write("antigo");
  velho.close();
  P::estado().atualizarProgramas = nullptr;
  executar(QStringLiteral("DELETE FROM PARANFEWS"));
  QString mensagem;
  P::PConsultarStatusServico(conexao(), QStringLiteral("1"), QStringLiteral("01"), QString(), mensagem);
  EXPECT_EQ(mensagem, "A URL para a consulta da situação do serviço na SEFAZ não foi cadastrada.");
  reescritos("status");
}

TEST(ErroExecucaoWs, LinhaDepoisDoErroFatal)
{
  QTemporaryDir pasta;
  const std::pair<const char*, const char*> casos[] = {
    {"linha\r\nErro Fatal\r\nmotivo\r\noutra\r\n", "-motivo"},
    {"Erro Fatal", "-"},
    {"tudo bem\r\n", ""},
  };
  for (const auto& [conteudo, esperado] : casos) {
    QFile f(pasta.filePath("Ret.xml.txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(conteudo);
    f.close();
    EXPECT_EQ(P::FErroExecucaoWs(pasta.filePath("Ret.xml")), QString::fromUtf8(esperado)) << conteudo;
  }
  EXPECT_EQ(P::FErroExecucaoWs(pasta.filePath("nada.xml")), "");
}

} // namespace
