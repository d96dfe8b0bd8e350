// A database reached through a Firebird server: the tests' own server comes
// up and goes away whole, the configuration sources take a server path, and
// the server's refusals reach the user in Portuguese with the engine's text
// in the log.
#include "UBancoTeste.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UTraducaoErro.h"
#include "core/funcoes/UCredenciais.h"
#include "core/log/ULogArquivo.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <cerrno>
#include <csignal>
#include <gtest/gtest.h>

namespace {

int svContaRelacoes(const QString& caminho, const QString& senha)
{
  TConexaoBanco c(TTipoConexao::DbExpress, QStringLiteral("CnServidor"));
  c.setCaminhoBanco(caminho);
  c.setUsuario(QStringLiteral("SYSDBA"));
  c.setSenha(senha);
  TConsulta q(&c);
  q.setSQL(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS"));
  q.Open();
  return q.Fields(0).AsInteger();
}

} // namespace

// The script starts a server of its own that answers on 127.0.0.1 with the
// password it drew; stopped, its process is gone and its folder removed.
TEST(ServidorTeste, SobeAtendeEParaSemDeixarProcesso)
{
  if (!QFileInfo::exists(QStringLiteral("/usr/sbin/firebird")))
    GTEST_SKIP() << "servidor Firebird não instalado (pacote firebird3.0-server)";
  QTemporaryDir tmp(QDir::tempPath() + "/orv-sv-XXXXXX");
  ASSERT_TRUE(tmp.isValid());
  const QString pasta = tmp.path() + "/servidor";
  QProcess inicio;
  inicio.start(QStringLiteral(ORV_SCRIPT_SERVIDOR), {QStringLiteral("start"), pasta});
  ASSERT_TRUE(inicio.waitForFinished(60000));
  ASSERT_EQ(inicio.exitCode(), 0) << inicio.readAllStandardError().toStdString();
  QString endereco, senha;
  for (const QString& linha : QString::fromUtf8(inicio.readAllStandardOutput()).split('\n')) {
    if (linha.startsWith("ORV_TESTE_SERVIDOR=")) endereco = linha.section('=', 1);
    if (linha.startsWith("ORV_TESTE_SERVIDOR_SENHA=")) senha = linha.section('=', 1);
  }
  ASSERT_TRUE(endereco.startsWith("127.0.0.1/")) << endereco.toStdString();
  ASSERT_FALSE(senha.isEmpty());
  QFile arquivoPid(pasta + "/pid");
  ASSERT_TRUE(arquivoPid.open(QIODevice::ReadOnly));
  const pid_t pid = pid_t(arquivoPid.readAll().trimmed().toLongLong());
  arquivoPid.close();
  ASSERT_GT(pid, 0);
  EXPECT_EQ(::kill(pid, 0), 0);

  const QString banco = teste::novoBanco(tmp.path());
  EXPECT_GT(svContaRelacoes(endereco + ':' + banco, senha), 0);
  // Anyone else's password is refused: the server checks its own users.
  EXPECT_THROW(svContaRelacoes(endereco + ':' + banco, QStringLiteral("masterkey")), EBancoDados);

  QProcess fim;
  fim.start(QStringLiteral(ORV_SCRIPT_SERVIDOR), {QStringLiteral("stop"), pasta});
  ASSERT_TRUE(fim.waitForFinished(60000));
  EXPECT_EQ(fim.exitCode(), 0) << fim.readAllStandardError().toStdString();
  errno = 0;
  EXPECT_EQ(::kill(pid, 0), -1);
  EXPECT_EQ(errno, ESRCH);
  EXPECT_FALSE(QFileInfo::exists(pasta));
}

TEST(CaminhoServidor, HostEPortaAntesDoCaminho)
{
  struct Caso {
    const char* caminho;
    bool servidor;
  };
  for (const Caso& c : {Caso{"/dados/ORVALIS.FDB", false}, Caso{"ORVALIS.FDB", false}, Caso{"C:\\dados\\ORVALIS.FDB", false},
                        Caso{"servidor:/dados/ORVALIS.FDB", true}, Caso{"192.168.0.10/3051:/dados/ORVALIS.FDB", true},
                        Caso{" servidor/gds_db:/dados/ORVALIS.FDB", true}, Caso{"/dados/a:b.fdb", false}})
    EXPECT_EQ(FCaminhoNoServidor(QString::fromUtf8(c.caminho)), c.servidor) << c.caminho;
}

// Through the run's server: each configuration source that takes a path
// opens the database by "host/porta:/caminho".
class ServidorBanco : public TesteComBanco {
protected:
  void SetUp() override
  {
    if (!teste::servidorDisponivel()) GTEST_SKIP() << teste::kSemServidor;
    TesteComBanco::SetUp();
  }
  teste::TModoBanco modoBanco() const override { return teste::TModoBanco::Servidor; }
  // The program folder holding only the given file; the variables unset.
  void soArquivo(const QString& nome, const QString& conteudo)
  {
    QDir pasta(teste::pastaPrograma());
    for (const char* f : {"Caminho.ini", "Caminho.Dir", "aliases.ini", "Orvalis.ini", "OrvalisCheckout.ini"})
      pasta.remove(QString::fromLatin1(f));
    qunsetenv("CAMINHOBANCOORVALIS");
    if (nome.isEmpty()) return;
    QFile f(pasta.filePath(nome));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(conteudo.toUtf8());
  }
  // The program folder holding only the given files.
  void soArquivos(const QMap<QString, QString>& arquivos)
  {
    soArquivo({}, {});
    for (auto it = arquivos.cbegin(); it != arquivos.cend(); ++it) {
      QFile f(QDir(teste::pastaPrograma()).filePath(it.key()));
      ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
      f.write(it.value().toUtf8());
    }
  }
  void TearDown() override
  {
    if (!IsSkipped()) soArquivo({}, {});
    TesteComBanco::TearDown();
  }
};

TEST_F(ServidorBanco, CadaFonteDaConfiguracaoAbreOBancoNoServidor)
{
  const QString senha = teste::senhaBanco();
  struct Fonte {
    QString arquivo;
    QString conteudo;
  };
  // Caminho.Dir and aliases.ini take the password from the program's
  // default-password setting.
  qputenv("ORVALIS_SENHA_PADRAO_BANCO", senha.toUtf8());
  const QList<Fonte> fontes = {
    {{}, {}}, // the environment variables
    {"Caminho.Dir", caminhoBanco() + "\n"},
    {"aliases.ini", "[ORVALIS]\nSERVER NAME=" + caminhoBanco() + "\n"},
  };
  for (const Fonte& f : fontes) {
    SCOPED_TRACE(f.arquivo.toStdString());
    soArquivo(f.arquivo, f.conteudo);
    if (f.arquivo.isEmpty()) qputenv("CAMINHOBANCOORVALIS", caminhoBanco().toUtf8());
    TConexao::get()->descartarConexao();
    EXPECT_EQ(TConexao::get()->getCaminhoBanco(), caminhoBanco());
    TConsulta q(TConexao::get()->getConexao());
    q.setSQL(QStringLiteral("SELECT MON$REMOTE_PROTOCOL FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = CURRENT_CONNECTION"));
    q.Open();
    EXPECT_EQ(q.Fields(0).AsString().trimmed(), "TCPv4");
    TConexao::get()->descartarConexao();
  }
  qunsetenv("ORVALIS_SENHA_PADRAO_BANCO");
}

// The ini files that carry a path, each with a server path and its
// credentials as the file keeps them (scrambled where the file scrambles
// them): the program reaches the server with them, over TCP.
TEST_F(ServidorBanco, CadaArquivoIniComCaminhoDeServidorAbreOBanco)
{
  const QString senha = teste::senhaBanco();
  const QString cred = "Usuario=" + FCodificaCredencial("SYSDBA", 20) + "\nSenha=" + FCodificaCredencial(senha, 20) + "\n";
  struct Fonte {
    const char* nome;
    QMap<QString, QString> arquivos;
  };
  const QList<Fonte> fontes = {
    {"Caminho.ini DATABASENF", {{"Caminho.ini", "[DATABASENF]\nCaminho=" + caminhoBanco() + "\n" + cred}}},
    {"Caminho.ini DATABASEESTOQUE",
     {{"Caminho.ini", "[DATABASENF]\nCaminho=\n[DATABASEESTOQUE]\nCaminho=" + caminhoBanco() + "\n" + cred}}},
    {"Caminho.Dir com as credenciais do Orvalis.ini",
     {{"Caminho.Dir", caminhoBanco() + "\r\n"}, {"Orvalis.ini", "[Conexao]\n" + cred}}},
    {"aliases.ini com as credenciais do Orvalis.ini",
     {{"aliases.ini", "[ORVALIS]\nSERVER NAME=" + caminhoBanco() + "\n"}, {"Orvalis.ini", "[Conexao]\n" + cred}}},
    {"OrvalisCheckout.ini",
     {{"OrvalisCheckout.ini", "[CONEXAO]\nCaminho=" + caminhoBanco() + "\nUsuario=SYSDBA\nSenha=" +
                                FCodificaSenha(senha, int(senha.size())) + "\n"}}},
  };
  for (const Fonte& f : fontes) {
    SCOPED_TRACE(f.nome);
    soArquivos(f.arquivos);
    TConexao::get()->descartarConexao();
    EXPECT_EQ(TConexao::get()->getCaminhoBanco(), caminhoBanco());
    TConsulta q(TConexao::get()->getConexao());
    q.setSQL(QStringLiteral("SELECT MON$REMOTE_PROTOCOL FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = CURRENT_CONNECTION"));
    q.Open();
    EXPECT_EQ(q.Fields(0).AsString().trimmed(), "TCPv4");
    TConexao::get()->descartarConexao();
  }
  // A wrong password in the file is the server's refusal, not a hang.
  soArquivos({{"Caminho.ini", "[DATABASENF]\nCaminho=" + caminhoBanco() + "\nUsuario=" +
                                FCodificaCredencial("SYSDBA", 20) + "\nSenha=" + FCodificaCredencial("errada", 20) + "\n"}});
  TConexao::get()->descartarConexao();
  EXPECT_TRUE(mensagemDe([] { TConexao::get()->getConexao(); }).contains("recusou o usuário ou a senha"));
  TConexao::get()->descartarConexao();
}

// The server's refusals as the user and the log see them.
TEST_F(ServidorBanco, FalhasDoServidorTraduzidasENoLog)
{
  const QString endereco = teste::enderecoServidor();
  const QString servidor = endereco;
  struct Caso {
    const char* nome;
    QString caminho;
    QString senha;
    QString mensagem;
    const char* tecnico; // in the log line
  };
  const QList<Caso> casos = {
    {"SenhaRecusada", caminhoBanco(), "errada",
     "O servidor de banco de dados " + servidor +
       " recusou o usuário ou a senha.\rConfira o usuário e a senha do banco de dados configurados nesta estação (veja o README).",
     "Your user name and password are not defined"},
    {"PortaSemServidor", "127.0.0.1/1:" + arquivoBanco(), teste::senhaBanco(),
     "Não foi possível comunicar com o servidor de banco de dados 127.0.0.1/1.\rConfira se o servidor está ligado, se o "
     "serviço do Firebird está ativo e se o endereço e a porta configurados nesta estação estão corretos.",
     "Unable to complete network request to host"},
    {"BancoInexistente", endereco + ":/nao/existe/ORVALIS.FDB", teste::senhaBanco(),
     "O banco de dados /nao/existe/ORVALIS.FDB não foi encontrado no servidor " + servidor +
       ".\rO caminho configurado nesta estação é o caminho do arquivo no próprio servidor; confira-o.",
     "Error while trying to open file"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    qputenv("CAMINHOBANCOORVALIS", c.caminho.toUtf8());
    qputenv("SENHABANCOORVALIS", c.senha.toUtf8());
    TConexao::get()->descartarConexao();
    const QString msg = mensagemDe([] { TConexao::get()->getConexao(); });
    EXPECT_EQ(msg, "Ocorreu um erro ao tentar comunicar com o banco de dados.\rMotivo: " + c.mensagem);
    FLogArquivo()->aguardar();
    QFile log(FLogArquivo()->FNomeArquivo());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(texto.contains("Falha ao conectar a " + c.caminho + ": ")) << texto.right(400).toStdString();
    EXPECT_TRUE(texto.contains(QString::fromLatin1(c.tecnico))) << texto.right(400).toStdString();
    EXPECT_FALSE(texto.contains(teste::senhaBanco())); // credentials never reach the log
  }
  TConexao::get()->descartarConexao();
}
