#include "UBancoTeste.h"
#include "UBancoGuardado.h"
#include "UPastaDoFilho.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UFirebird.h"
#include "schema/UCriacaoBanco.h"
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLockFile>
#include <QTemporaryDir>
#include <chrono>
#include <fcntl.h>
#include <mutex>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace teste {
namespace {
std::function<void(const QString&)>& preparacao()
{
  static std::function<void(const QString&)> p;
  return p;
}

std::function<void(TConexaoBanco*)>& verificacaoAoFim()
{
  static std::function<void(TConexaoBanco*)> v;
  return v;
}

// The password of the running test's database.
QString& senhaDaVez()
{
  static QString s = QStringLiteral("masterkey");
  return s;
}
} // namespace

QString enderecoServidor() { return qEnvironmentVariable("ORV_TESTE_SERVIDOR").trimmed(); }
QString senhaServidor() { return qEnvironmentVariable("ORV_TESTE_SERVIDOR_SENHA").trimmed(); }
bool servidorDisponivel() { return !enderecoServidor().isEmpty() && !senhaServidor().isEmpty(); }
QString usuarioBanco() { return QStringLiteral("SYSDBA"); }
QString senhaBanco() { return senhaDaVez(); }
QString caminhoNoServidor(const QString& arquivo) { return enderecoServidor() + ':' + QFileInfo(arquivo).absoluteFilePath(); }

std::string nomeModo(const ::testing::TestParamInfo<TModoBanco>& info)
{
  return info.param == TModoBanco::Servidor ? "Servidor" : "Embutido";
}

QString pastaPrograma()
{
  QString p = qEnvironmentVariable("ORVALIS_PASTA");
  if (!p.endsWith('/')) p += '/';
  return p;
}

void definirPreparacaoModelo(std::function<void(const QString&)> preparar) { preparacao() = std::move(preparar); }
void definirVerificacaoAoFim(std::function<void(TConexaoBanco*)> verificar) { verificacaoAoFim() = std::move(verificar); }

// The tests set the starting rows they need themselves (currency, cash
// start and period, accounting and register settings), each with the values
// its case is about; the template leaves out the ones a creation writes for a
// new company (ULinhasIniciais.h), which the creation tests check on
// databases created from nothing and the update tests on their own.
// The tests' databases do not flush each commit to the disk: nothing they
// check depends on it (a process killed at any point leaves its writes with
// the system all the same), and on a busy disk the flushes, not the work,
// take most of a test's time. Copies of the template keep the setting.
static void semEscritaForcada(const QString& caminho)
{
  fb::OpcoesAnexo o;
  o.banco = caminho;
  o.usuario = QStringLiteral("SYSDBA");
  o.senha = QStringLiteral("masterkey");
  o.escritaForcada = 0;
  fb::Anexo anexo(o);
}

static void semLinhasIniciais(const QString& caminho)
{
  TConexaoBanco cn(TTipoConexao::DbExpress, QStringLiteral("CnModeloSemLinhas"));
  cn.setCaminhoBanco(caminho);
  cn.setUsuario(QStringLiteral("SYSDBA"));
  cn.setSenha(QStringLiteral("masterkey"));
  for (const char* sql : {"DELETE FROM PARACTB", "DELETE FROM IDENMOE", "DELETE FROM PARACXA", "DELETE FROM SALDOST",
                          "DELETE FROM PERICXA", "DELETE FROM CADASTROCAMPOSROTINA", "DELETE FROM CAMPOSOBRIGATORIOS",
                          "DELETE FROM TIPOLAN", "DELETE FROM PCONTAS",
                          "SET GENERATOR GEN_CADASTROCAMPOSROTINA TO 0", "SET GENERATOR GEN_CAMPOSOBRIGATORIOS TO 0"}) {
    TConsulta q(&cn);
    q.setParamCheck(false);
    q.setSQL(QString::fromLatin1(sql));
    q.ExecSQL();
  }
  cn.desconectar();
}

// What the template is made of: the libraries that create it (the schema,
// the database layer, and this support code), or, in a build that does not
// name them, the test binary itself.
static QStringList arquivosDoModelo()
{
#if defined(ORV_BIBLIOTECAS_MODELO)
  return QString::fromUtf8(ORV_BIBLIOTECAS_MODELO).split(QLatin1Char('|'), Qt::SkipEmptyParts);
#else
  return {QCoreApplication::applicationFilePath()};
#endif
}

// A temporary folder named after the given files and their build, shared by
// every test process that names the same files (ctest runs each test in a
// process of its own).
static QString pastaDeArquivos(const QStringList& arquivos, QString* prefixoDasPastas)
{
  QString nomes, versoes;
  for (const QString& arquivo : arquivos) {
    const QFileInfo info(arquivo);
    nomes += info.absoluteFilePath() + QLatin1Char('\n');
    versoes += info.lastModified().toString(Qt::ISODateWithMs) + QString::number(info.size()) + QLatin1Char('\n');
  }
  const QByteArray idNomes = QCryptographicHash::hash(nomes.toUtf8(), QCryptographicHash::Md5).toHex().left(12);
  const QByteArray idBuild = QCryptographicHash::hash(versoes.toUtf8(), QCryptographicHash::Md5).toHex().left(12);
  const QString prefixo = "orv-modelo-" + QString::fromLatin1(idNomes) + "-";
  const QString pasta = QDir::tempPath() + "/" + prefixo + QString::fromLatin1(idBuild);
  QDir().mkpath(pasta);
  if (prefixoDasPastas) *prefixoDasPastas = prefixo;
  return pasta;
}

// The folder of the template database, one for every test binary of a build
// of what makes it.
static QString pastaDoModelo(QString* prefixoDasPastas = nullptr)
{
  static std::once_flag feito;
  static QString pasta, prefixo;
  std::call_once(feito, [] { pasta = pastaDeArquivos(arquivosDoModelo(), &prefixo); });
  if (prefixoDasPastas) *prefixoDasPastas = prefixo;
  return pasta;
}

// The folder of the databases this test binary keeps (bancoGuardado): named
// after the binary and its build, since the binary's own code makes them.
static QString pastaDosModelos(QString* prefixoDasPastas = nullptr)
{
  static std::once_flag feito;
  static QString pasta, prefixo;
  std::call_once(feito, [] { pasta = pastaDeArquivos({QCoreApplication::applicationFilePath()}, &prefixo); });
  if (prefixoDasPastas) *prefixoDasPastas = prefixo;
  return pasta;
}

// The database `nome` of the binary's folder, made by `criar` the first time
// a process of this build asks for it. The lock of its name keeps two
// processes from making it at once; it is made in a folder of its own (what
// `criar` writes beside it stays apart) and moved into place whole, so a
// process never finds it half made.
// Removes the folders of earlier builds: those named with the same prefix
// but another build.
static void removePastasAnteriores(const QString& prefixo, const QString& pasta)
{
  QDirIterator antigos(QDir::tempPath(), {prefixo + "*"}, QDir::Dirs | QDir::NoDotAndDotDot);
  while (antigos.hasNext()) {
    const QString p = antigos.next();
    if (p != pasta) QDir(p).removeRecursively();
  }
}

static QString bancoDaPasta(const QString& pasta, const QString& nome, const std::function<void(const QString&)>& criar,
                            const std::function<void()>& depoisDeCriar = {})
{
  QLockFile trava(pasta + "/." + nome + ".trava");
  trava.setStaleLockTime(0);
  if (!trava.lock()) throw std::runtime_error("não foi possível travar a pasta dos bancos modelo");
  const QString caminho = pasta + "/" + nome;
  if (QFile::exists(caminho)) return caminho;
  QTemporaryDir obra(pasta + "/obra-XXXXXX");
  if (!obra.isValid()) throw std::runtime_error("não foi possível criar a pasta de obra do banco modelo");
  const QString novo = obra.filePath(nome);
  criar(novo);
  if (!QFile::rename(novo, caminho)) throw std::runtime_error("não foi possível guardar o banco modelo " + nome.toStdString());
  if (depoisDeCriar) depoisDeCriar();
  return caminho;
}

// The template database of the tests: created from nothing the way the
// program creates its own, once per build of what makes it, and shared by
// every test binary. The folders of earlier builds are removed once it is
// made.
static QString modelo()
{
  static std::once_flag feito;
  static QString caminho;
  std::call_once(feito, [] {
    caminho = bancoDaPasta(
      pastaDoModelo(), QStringLiteral("MODELO.FDB"),
      [](const QString& novo) {
        TCriacaoBanco::PCriaBanco(novo, QStringLiteral("SYSDBA"), QStringLiteral("masterkey"),
                                  QString::fromLatin1(kSenhaAdmin));
        semLinhasIniciais(novo);
        semEscritaForcada(novo);
        if (preparacao()) preparacao()(novo);
      },
      [] {
        QString prefixo;
        const QString pasta = pastaDoModelo(&prefixo);
        removePastasAnteriores(prefixo, pasta);
      });
  });
  return caminho;
}

QString bancoGuardado(const QString& nome, const std::function<void(const QString& caminho)>& criar)
{
  return bancoDaPasta(pastaDosModelos(), nome + ".FDB", criar, [] {
    QString prefixo;
    const QString pasta = pastaDosModelos(&prefixo);
    removePastasAnteriores(prefixo, pasta);
  });
}

// The copy made by the system itself (no block of the file passes through
// this process): every test copies the template, and a copy block by block
// costs each test more processor time than many of them take. False where
// the system cannot (another file system, an older kernel), nothing left at
// the destination.
static bool copiaPeloSistema(const QString& origem, const QString& destino)
{
  const int de = ::open(QFile::encodeName(origem).constData(), O_RDONLY | O_CLOEXEC);
  if (de < 0) return false;
  struct stat info;
  if (::fstat(de, &info) != 0) {
    ::close(de);
    return false;
  }
  const int para = ::open(QFile::encodeName(destino).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (para < 0) {
    ::close(de);
    return false;
  }
  bool feito = true;
  for (off_t falta = info.st_size; falta > 0 && feito;) {
    const ssize_t n = ::copy_file_range(de, nullptr, para, nullptr, size_t(falta), 0);
    if (n > 0) falta -= n;
    else feito = false;
  }
  feito = ::close(para) == 0 && feito;
  ::close(de);
  if (!feito) QFile::remove(destino);
  return feito;
}

void copiaBanco(const QString& origem, const QString& destino)
{
  QFile::remove(destino);
  if (!copiaPeloSistema(origem, destino) && !QFile::copy(origem, destino))
    throw std::runtime_error("não foi possível copiar o banco " + origem.toStdString() + " para " + destino.toStdString());
  QFile::setPermissions(destino, QFile::ReadOwner | QFile::WriteOwner);
}

// The database file a finished test leaves is kept for the next test of the
// process, which gets the template written over it: the same bytes as a new
// copy, written into pages the system already holds for the file instead of
// new ones, and no file deleted at each test. The next test moves it into
// its own folder first, so every test still opens its database on a path of
// its own. A file is kept only when nothing holds it open (the engine, here
// or in the server, locks every database file it has open) and nothing else
// names it; a kept file is given up after a while, so that its pages, written
// test after test, never stay unwritten long enough for the system to start
// writing them to the disk. A child process of a test keeps none (it runs a
// single test, and a child killed at any point leaves nothing behind).
namespace {
constexpr auto kVidaDaReserva = std::chrono::seconds(20);

struct TReservaBanco {
  std::unique_ptr<QTemporaryDir> pasta;
  QString arquivo; // empty while no file is kept
  std::chrono::steady_clock::time_point copiado; // when the kept file was first copied from the template
};

TReservaBanco& reserva()
{
  static TReservaBanco r;
  return r;
}

// When each database file novoBanco gave was first copied whole.
QHash<QString, std::chrono::steady_clock::time_point>& copiasInteiras()
{
  static QHash<QString, std::chrono::steady_clock::time_point> c;
  return c;
}

// Writes the template over `destino` (a file of the same file system):
// false, the file left as it may be, where it cannot.
bool sobrescreveComModelo(const QString& origem, const QString& destino)
{
  const int de = ::open(QFile::encodeName(origem).constData(), O_RDONLY | O_CLOEXEC);
  if (de < 0) return false;
  struct stat info;
  const int para = ::fstat(de, &info) == 0 ? ::open(QFile::encodeName(destino).constData(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW) : -1;
  if (para < 0) {
    ::close(de);
    return false;
  }
  bool feito = true;
  loff_t lido = 0, escrito = 0;
  while (feito && lido < info.st_size) {
    const ssize_t n = ::copy_file_range(de, &lido, para, &escrito, size_t(info.st_size - lido), 0);
    feito = n > 0;
  }
  feito = feito && ::ftruncate(para, info.st_size) == 0 && ::fchmod(para, S_IRUSR | S_IWUSR) == 0;
  feito = ::close(para) == 0 && feito;
  ::close(de);
  return feito;
}
} // namespace

// Keeps the database file of a finished test for the next one (see above);
// false when it is not kept (the test's folder then removes it).
static bool guardaParaOProximo(const QString& arquivo)
{
  TReservaBanco& r = reserva();
  const auto copiado = copiasInteiras().take(arquivo);
  if (!r.arquivo.isEmpty() || !pastaDadaPeloPai().isEmpty() || copiado == std::chrono::steady_clock::time_point{}
      || std::chrono::steady_clock::now() - copiado > kVidaDaReserva)
    return false;
  if (!r.pasta) {
    r.pasta = std::make_unique<QTemporaryDir>(QDir::tempPath() + "/orv-reserva-XXXXXX");
    if (!r.pasta->isValid()) {
      r.pasta.reset();
      return false;
    }
  }
  const int fd = ::open(QFile::encodeName(arquivo).constData(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return false;
  struct stat info;
  const QString guardado = r.pasta->filePath(QStringLiteral("TESTE.FDB"));
  const bool livre = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_nlink == 1
                     && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
  const bool guardou = livre && ::rename(QFile::encodeName(arquivo).constData(), QFile::encodeName(guardado).constData()) == 0;
  ::close(fd);
  if (guardou) {
    r.arquivo = guardado;
    r.copiado = copiado;
  }
  return guardou;
}

QString novoBanco(const QString& pasta)
{
  const QString destino = pasta + "/TESTE.FDB";
  TReservaBanco& r = reserva();
  if (!r.arquivo.isEmpty()) {
    const QString guardado = std::exchange(r.arquivo, QString());
    if (!QFile::exists(destino) && ::rename(QFile::encodeName(guardado).constData(), QFile::encodeName(destino).constData()) == 0) {
      if (sobrescreveComModelo(modelo(), destino)) {
        copiasInteiras().insert(destino, r.copiado);
        return destino;
      }
    } else {
      QFile::remove(guardado);
    }
  }
  copiaBanco(modelo(), destino);
  copiasInteiras().insert(destino, std::chrono::steady_clock::now());
  return destino;
}

} // namespace teste

void TesteComBanco::SetUp()
{
  m_pasta = std::make_unique<QTemporaryDir>(QDir::tempPath() + "/orv-teste-XXXXXX");
  ASSERT_TRUE(m_pasta->isValid());
  m_arquivo = teste::novoBanco(m_pasta->path());
  const bool viaServidor = modoBanco() == teste::TModoBanco::Servidor;
  if (viaServidor) ASSERT_TRUE(teste::servidorDisponivel()) << teste::kSemServidor;
  m_banco = viaServidor ? teste::caminhoNoServidor(m_arquivo) : m_arquivo;
  teste::senhaDaVez() = viaServidor ? teste::senhaServidor() : QStringLiteral("masterkey");
  m_pastaAnterior = QDir::currentPath();
  QDir::setCurrent(m_pasta->path());
  qputenv("CAMINHOBANCOORVALIS", m_banco.toUtf8());
  qputenv("USUARIOBANCOORVALIS", "SYSDBA");
  qputenv("SENHABANCOORVALIS", teste::senhaBanco().toUtf8());
  TConexao::get()->descartarConexao();
}

void TesteComBanco::TearDown()
{
  TConexao::get()->descartarConexao();
  m_conexao.reset();
  if (teste::verificacaoAoFim() && !m_banco.isEmpty() && !IsSkipped()) {
    TConexaoBanco verificacao(TTipoConexao::DbExpress, QStringLiteral("CnVerificacao"));
    verificacao.setCaminhoBanco(m_banco);
    verificacao.setUsuario(teste::usuarioBanco());
    verificacao.setSenha(teste::senhaBanco());
    try {
      teste::verificacaoAoFim()(&verificacao);
    } catch (const std::exception& e) {
      ADD_FAILURE() << "verificação ao fim do teste: " << e.what();
    }
  }
  qunsetenv("CAMINHOBANCOORVALIS");
  qunsetenv("USUARIOBANCOORVALIS");
  qunsetenv("SENHABANCOORVALIS");
  if (!m_pastaAnterior.isEmpty()) QDir::setCurrent(m_pastaAnterior);
  if (!m_arquivo.isEmpty()) teste::guardaParaOProximo(m_arquivo);
  m_pasta.reset();
  teste::senhaDaVez() = QStringLiteral("masterkey");
}

TConexaoBanco* TesteComBanco::conexao()
{
  if (!m_conexao) {
    m_conexao = std::make_unique<TConexaoBanco>(TTipoConexao::DbExpress, "CnTeste");
    m_conexao->setCaminhoBanco(m_banco);
    m_conexao->setUsuario(teste::usuarioBanco());
    m_conexao->setSenha(teste::senhaBanco());
  }
  return m_conexao.get();
}

void TesteComBanco::executar(const QString& sql)
{
  TConsulta q(conexao());
  q.setSQL(sql);
  q.ExecSQL();
}

QVariant TesteComBanco::valor(const QString& sql)
{
  TConsulta q(conexao());
  q.setSQL(sql);
  q.Open();
  return q.IsEmpty() ? QVariant() : q.Fields(0).Value();
}

QString TesteComBanco::mensagemDe(const std::function<void()>& f)
{
  try {
    f();
  } catch (const EErro& e) {
    return e.mensagem();
  }
  return QStringLiteral("(nenhum erro)");
}
