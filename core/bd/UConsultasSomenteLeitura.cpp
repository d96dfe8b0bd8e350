#include "core/bd/UConsultasSomenteLeitura.h"
#include "core/base/UExcecao.h"
#include "core/base/UIniArquivo.h"
#include "core/base/UPastaPrograma.h"
#include "core/bd/UConexao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPair>
#include <QProgressDialog>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

// Engine codes: login refused, operation cancelled, no permission.
constexpr long kGdsLogin = 335544472;
constexpr long kGdsCancelada = 335544794;
constexpr long kGdsSemPermissao = 335544352;

constexpr int kTempoLimitePadrao = 180;
std::atomic<int>& tempoLimiteFixado()
{
  static std::atomic<int> s{0};
  return s;
}

// Why a query was interrupted.
enum class TInterrupcao { Nenhuma, Tempo, Usuario };

QString csl_senhaAleatoria()
{
  static const char kLetras[] = "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789";
  QString r;
  for (int i = 0; i < 24; ++i) r += QLatin1Char(kLetras[QRandomGenerator::system()->bounded(int(sizeof kLetras - 1))]);
  return r;
}

// Runs `trabalho` (opening a query on `cn`) so that it can be interrupted:
// past the time limit, or, in the program's window, by Esc in the progress
// box that shows when it takes more than half a second.
void csl_executaInterrompivel(TConexaoBanco* cn, const std::function<void()>& trabalho)
{
  const int limite = TConsultasSomenteLeitura::FTempoLimite();
  std::atomic<TInterrupcao> motivo{TInterrupcao::Nenhuma};
  std::exception_ptr erro;
  std::atomic<bool> pronto{false};
  const auto interrompe = [&](TInterrupcao qual) {
    TInterrupcao esperado = TInterrupcao::Nenhuma;
    if (!pronto && motivo.compare_exchange_strong(esperado, qual)) cn->cancelarOperacao();
  };

  std::mutex m;
  std::condition_variable cv;
  const auto executa = [&] {
    try {
      trabalho();
    } catch (...) {
      erro = std::current_exception();
    }
    {
      std::lock_guard<std::mutex> l(m);
      pronto = true;
    }
    cv.notify_all();
  };

  auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
  if (!app || QThread::currentThread() != app->thread()) {
    // No window to answer to: only the time limit.
    std::thread vigia([&] {
      std::unique_lock<std::mutex> l(m);
      if (!cv.wait_for(l, std::chrono::seconds(limite), [&] { return pronto.load(); })) interrompe(TInterrupcao::Tempo);
    });
    executa();
    vigia.join();
  } else {
    std::thread executor(executa);
    QElapsedTimer relogio;
    relogio.start();
    // Most queries end within the first half second: until then the window
    // simply waits for them.
    {
      std::unique_lock<std::mutex> l(m);
      cv.wait_for(l, std::chrono::milliseconds(std::min(500, limite * 1000)), [&] { return pronto.load(); });
    }
    if (!pronto) {
      QProgressDialog caixa(QStringLiteral("Executando a consulta...\nTecle Esc para interrompê-la."),
                            QStringLiteral("Interromper"), 0, 0, QApplication::activeWindow());
      caixa.setObjectName(QStringLiteral("ProgressoConsultaRelatorio"));
      caixa.setWindowTitle(QStringLiteral("Aguarde"));
      caixa.setWindowModality(Qt::ApplicationModal);
      caixa.setMinimumDuration(0);
      // Esc closes the box (rejected), the button cancels it.
      QObject::connect(&caixa, &QProgressDialog::canceled, [&] { interrompe(TInterrupcao::Usuario); });
      QObject::connect(&caixa, &QDialog::rejected, [&] { interrompe(TInterrupcao::Usuario); });
      caixa.show();
      QEventLoop laco;
      QTimer vigia;
      QObject::connect(&vigia, &QTimer::timeout, [&] {
        if (pronto) laco.quit();
        else if (relogio.elapsed() >= qint64(limite) * 1000) interrompe(TInterrupcao::Tempo);
      });
      vigia.start(25);
      if (!pronto) laco.exec();
      vigia.stop();
    }
    executor.join();
  }

  if (!erro) return;
  try {
    std::rethrow_exception(erro);
  } catch (const EBancoDados& e) {
    if (motivo == TInterrupcao::Usuario)
      throw EBancoDados(QStringLiteral("A consulta foi interrompida pelo usuário."), e.codigoGds());
    if (motivo == TInterrupcao::Tempo || e.codigoGds() == kGdsCancelada)
      throw EBancoDados(QStringLiteral("A consulta foi interrompida: passou do tempo limite de %1 segundos "
                                       "(TempoLimiteConsulta, seção [Relatorios] do Orvalis.ini).")
                          .arg(limite),
                        e.codigoGds());
    throw;
  }
}

} // namespace

namespace {
// Words that name a secret in a column's name (or a parameter key). A column
// named from "SENHA" keeps a password; one that only has the word further on
// ("PEDESENHA...", "TIPOSENHA") is a switch about passwords.
const char* const kTrechosSecretos[] = {"TOKEN",  "SECRET",  "PASSWORD", "PASSWD",    "CERTIFICADO",
                                        "APIKEY", "API_KEY", "CHAVEAPI", "CHAVE_API", "CHAVEPRIVADA",
                                        "CHAVE_SMART_TEF"};

// A fingerprint template: DIGITAL followed by its number only
// ("ESTORNAPAGTODIGITAL" is a switch).
bool FDigital(const QString& c)
{
  if (!c.startsWith(QLatin1String("DIGITAL")) || c.size() == 7) return false;
  for (qsizetype i = 7; i < c.size(); ++i)
    if (!c.at(i).isDigit()) return false;
  return true;
}
} // namespace

bool FColunaSecreta(const QString& coluna)
{
  const QString c = coluna.trimmed().toUpper();
  if (c.startsWith(QLatin1String("SENHA"))) return true;
  for (const char* t : kTrechosSecretos)
    if (c.contains(QLatin1String(t))) return true;
  return false;
}

QString FCondicaoSecreta(const QString& expressao, bool chave)
{
  // CONTAINING ignores case; the catalogue keeps names in capitals.
  const QString& e = expressao;
  QStringList r{e + (chave ? QStringLiteral(" CONTAINING 'SENHA'") : QStringLiteral(" STARTING WITH 'SENHA'"))};
  for (const char* t : kTrechosSecretos) r << e + " CONTAINING '" + QString::fromLatin1(t) + "'";
  return "(" + r.join(QStringLiteral(" OR ")) + ")";
}

bool FAtendeCondicaoSecreta(const QString& valor, bool chave)
{
  if (chave ? valor.contains(QLatin1String("SENHA"), Qt::CaseInsensitive) : valor.startsWith(QLatin1String("SENHA")))
    return true;
  for (const char* t : kTrechosSecretos)
    if (valor.contains(QLatin1String(t), Qt::CaseInsensitive)) return true;
  return false;
}

QList<QPair<QString, QString>> FTabelasChaveValor()
{
  return {{QStringLiteral("PARADIV"), QStringLiteral("ID_DESCRICAO")},
          {QStringLiteral("PARADIVEMP"), QStringLiteral("ID_DESCRICAO")}};
}

bool FColunaSecretaDaTabela(const QString& tabela, const QString& coluna)
{
  if (FColunaSecreta(coluna)) return true;
  const QString t = tabela.trimmed().toUpper();
  const QString c = coluna.trimmed().toUpper();
  // The users' and the customers' fingerprint templates; the number from
  // which a manager's card is made.
  if (t == QLatin1String("CADUSUA")) return FDigital(c) || c == QLatin1String("CODIGOALEATORIO");
  if (t == QLatin1String("CLIENTE")) return FDigital(c);
  // The bank's API credentials go with the client's secret.
  if (t == QLatin1String("PARAMREM"))
    return c == QLatin1String("APPLICATION_KEY") || c == QLatin1String("CLIENT_ID") || c == QLatin1String("KEYUSER");
  // The web access password, which the program decodes to the clear one,
  // and the key of the addresses' service.
  if (t == QLatin1String("PARACMP")) return c == QLatin1String("WB_SENHA");
  if (t == QLatin1String("PARAURL")) return c == QLatin1String("URLKEY");
  return false;
}

QStringList FTabelasComColunasSecretasProprias()
{
  return {QStringLiteral("CADUSUA"), QStringLiteral("CLIENTE"), QStringLiteral("PARAMREM"), QStringLiteral("PARACMP"),
          QStringLiteral("PARAURL")};
}

QString FVisaoRelatorio(const QString& tabela) { return QStringLiteral("RELAT_") + tabela.trimmed().toUpper(); }

bool FTabelaComSegredos(const QString& tabela, const QStringList& colunas)
{
  for (const auto& kv : FTabelasChaveValor())
    if (kv.first.compare(tabela.trimmed(), Qt::CaseInsensitive) == 0) return true;
  for (const QString& c : colunas)
    if (FColunaSecretaDaTabela(tabela, c)) return true;
  return false;
}

QString FComandoVisaoRelatorio(const QString& tabela, const QStringList& colunas)
{
  const QString nome = tabela.trimmed().toUpper();
  QStringList publicas;
  for (const QString& c : colunas)
    if (!FColunaSecretaDaTabela(nome, c)) publicas << c.trimmed().toUpper();
  if (publicas.isEmpty()) return {};
  QString filtro;
  for (const auto& kv : FTabelasChaveValor())
    if (kv.first == nome) filtro = " WHERE NOT " + FCondicaoSecreta(kv.second, true);
  return "CREATE OR ALTER VIEW " + FVisaoRelatorio(nome) + " (" + publicas.join(", ") + ") AS SELECT " +
         publicas.join(", ") + " FROM " + nome + filtro;
}

int TConsultasSomenteLeitura::FTempoLimite()
{
  if (const int fixado = tempoLimiteFixado(); fixado > 0) return fixado;
  try {
    const QString pasta = FPastaPrograma();
    if (FArquivoExisteNaPasta(pasta, QStringLiteral("Orvalis.ini"))) {
      const TIniArquivo ini(FLocalizaArquivo(pasta, QStringLiteral("Orvalis.ini")));
      const int s = ini.ReadInteger(QStringLiteral("Relatorios"), QStringLiteral("TempoLimiteConsulta"), 0);
      if (s > 0) return s;
    }
  } catch (const EErro&) {
  }
  return kTempoLimitePadrao;
}

void TConsultasSomenteLeitura::setTempoLimite(int segundos) { tempoLimiteFixado() = segundos > 0 ? segundos : 0; }

TConsultasSomenteLeitura::TConsultasSomenteLeitura(const TConexaoBanco* modelo)
{
  if (!modelo) modelo = TConexao::get()->getConexao();
  m_caminho = modelo->caminhoBanco();
  m_usuarioModelo = modelo->usuario();
  m_senhaModelo = modelo->senha();
  m_conexao = std::make_unique<TConexaoBanco>(TTipoConexao::DbExpress, QStringLiteral("CnConsultasRelatorio"));
  m_conexao->setCaminhoBanco(m_caminho);
  m_conexao->setUsuario(QString::fromLatin1(kUsuarioRelatorios));
  m_conexao->setSomenteLeitura(true);
}

TConsultasSomenteLeitura::~TConsultasSomenteLeitura() = default;

std::unique_ptr<TConexaoBanco> TConsultasSomenteLeitura::conexaoDoPrograma(const QString& nome) const
{
  auto c = std::make_unique<TConexaoBanco>(TTipoConexao::DbExpress, nome);
  c->setCaminhoBanco(m_caminho);
  c->setUsuario(m_usuarioModelo);
  c->setSenha(m_senhaModelo);
  return c;
}

void TConsultasSomenteLeitura::conecta() const
{
  if (m_conexao->conectado()) return;
  // On this machine's engine the user needs no password: what it may read
  // is given in the database itself.
  if (!TConexaoBanco::FCaminhoServidor(m_caminho)) {
    m_conexao->conectar();
    return;
  }
  // Through a server: a new password for each runner, given by the
  // program's own user; another workstation doing the same meanwhile makes
  // the login fail, and it is given again. Many workstations starting their
  // reports together can collide several times in a row: each try waits a
  // little longer, by a random amount, so they fall apart.
  constexpr int kTentativas = 20;
  for (int tentativa = 1;; ++tentativa) {
    const QString senha = csl_senhaAleatoria();
    try {
      const auto admin = conexaoDoPrograma(QStringLiteral("CnUsuarioRelatorios"));
      TConsulta q(admin.get());
      q.setParamCheck(false);
      q.setSQL(QStringLiteral("CREATE OR ALTER USER %1 PASSWORD '%2'").arg(QString::fromLatin1(kUsuarioRelatorios), senha));
      q.ExecSQL();
      admin->desconectar();
    } catch (const EErro& e) {
      // Another workstation giving the same user its password at the same
      // moment: the server refuses one of the two; it is given again.
      const QString causa = e.mensagem();
      if (tentativa < kTentativas && (causa.contains(QLatin1String("modify record error"), Qt::CaseInsensitive) ||
                            causa.contains(QLatin1String("update conflicts"), Qt::CaseInsensitive) ||
                            causa.contains(QLatin1String("deadlock"), Qt::CaseInsensitive))) {
        QThread::msleep(static_cast<unsigned long>(20 * std::min(tentativa, 10)) +
                        QRandomGenerator::global()->bounded(50u));
        continue;
      }
      throw EBancoDados(QStringLiteral("Não foi possível preparar o acesso dos relatórios ao banco de dados: o usuário "
                                       "do banco de dados do programa precisa poder criar usuários no servidor.\r") +
                        e.mensagem());
    }
    m_conexao->setSenha(senha);
    try {
      m_conexao->conectar();
      return;
    } catch (const EBancoDados& e) {
      if (e.codigoGds() != kGdsLogin || tentativa >= kTentativas) throw;
    }
  }
}

bool TConsultasSomenteLeitura::concedeLeitura(const EErro& e) const
{
  // A data table made since the last update (by another program of the
  // suite, say) has not been given to the reports' user yet: when it keeps
  // no secret, it is given now by the program's own user.
  const auto* bd = dynamic_cast<const EBancoDados*>(&e);
  QString tabela;
  bool visao = false;
  if ((bd && bd->codigoGds() == kGdsSemPermissao) || e.mensagem().contains(QLatin1String("no permission for"))) {
    static const QRegularExpression kLeitura(QStringLiteral("for SELECT access to (TABLE|VIEW) ([A-Za-z0-9_$]+)"));
    tabela = kLeitura.match(e.mensagem()).captured(2).toUpper();
  } else if (e.mensagem().contains(QLatin1String("Table unknown"))) {
    // A report asking for the view of a table that keeps secrets.
    static const QRegularExpression kDesconhecida(QStringLiteral("Table unknown\\s*-?\\s*([A-Za-z0-9_$]+)"));
    const QString nome = kDesconhecida.match(e.mensagem()).captured(1).toUpper();
    const QString prefixo = FVisaoRelatorio(QString());
    if (nome.startsWith(prefixo)) {
      tabela = nome.mid(prefixo.size());
      visao = true;
    }
  }
  if (tabela.isEmpty() || m_concedidas.contains(tabela) || m_concedidas.size() >= 50) return false;
  try {
    const auto admin = conexaoDoPrograma(QStringLiteral("CnConcedeRelatorios"));
    TConsulta q(admin.get());
    q.setSQL(QStringLiteral("SELECT TRIM(RF.RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS RF JOIN RDB$RELATIONS R "
                            "ON R.RDB$RELATION_NAME = RF.RDB$RELATION_NAME WHERE RF.RDB$RELATION_NAME = :T "
                            "AND COALESCE(R.RDB$SYSTEM_FLAG, 0) = 0"));
    q.ParamByName("T").setAsString(tabela);
    q.Open();
    if (q.IsEmpty()) return false;
    QStringList colunas;
    for (; !q.Eof(); q.Next()) colunas << q.Fields(0).AsString();
    q.Close();
    // A table with secrets is never given; only its view is, when asked.
    if (FTabelaComSegredos(tabela, colunas) != visao) return false;
    QString objeto = tabela;
    if (visao) {
      const QString comando = FComandoVisaoRelatorio(tabela, colunas);
      if (comando.isEmpty()) return false;
      admin->iniciarTransacao();
      TConsulta v(admin.get());
      v.setParamCheck(false);
      v.setSQL(comando);
      v.ExecSQL();
      admin->confirmar();
      objeto = FVisaoRelatorio(tabela);
    }
    TConsulta g(admin.get());
    g.setParamCheck(false);
    g.setSQL("GRANT SELECT ON " + objeto + " TO " + QString::fromLatin1(kUsuarioRelatorios));
    g.ExecSQL();
    admin->desconectar();
  } catch (const EErro&) {
    return false;
  }
  m_concedidas << tabela;
  // The attachment reads its rights when it is made.
  m_conexao->desconectar();
  return true;
}

std::unique_ptr<TConsulta> TConsultasSomenteLeitura::novaConsulta() const
{
  return std::make_unique<TConsulta>(m_conexao.get());
}

void TConsultasSomenteLeitura::relanca(const EErro& e, const QString& qual) const
{
  const auto* bd = dynamic_cast<const EBancoDados*>(&e);
  if (bd && (bd->codigoGds() == kGdsSemPermissao || e.mensagem().contains(QLatin1String("no permission for")))) {
    static const QRegularExpression kObjeto(QStringLiteral("for ([A-Z]+) access to (TABLE|VIEW|GENERATOR|SEQUENCE|"
                                                           "PROCEDURE|FUNCTION|PACKAGE) ([A-Za-z0-9_$]+)"));
    const QRegularExpressionMatch m = kObjeto.match(e.mensagem());
    const QString acesso = m.captured(1), tipo = m.captured(2), nome = m.captured(3);
    // Writing to a table: whatever the text is, it is not a plain SELECT.
    if ((tipo == QLatin1String("TABLE") || tipo == QLatin1String("VIEW")) && acesso != QLatin1String("SELECT"))
      throw EBancoDados(qual + QStringLiteral(" não é um único comando SELECT e não foi executada."), bd->codigoGds());
    if (tipo == QLatin1String("TABLE") || tipo == QLatin1String("VIEW"))
      throw EBancoDados(qual + QStringLiteral(" lê %1, que os relatórios não podem ler: ela guarda senhas, chaves ou "
                                              "tokens, ou não é uma tabela de dados. Use a visão %2, sem essas "
                                              "colunas, quando ela existir.")
                                 .arg(nome, FVisaoRelatorio(nome)),
                        bd->codigoGds());
    if (tipo == QLatin1String("GENERATOR") || tipo == QLatin1String("SEQUENCE"))
      throw EBancoDados(qual + QStringLiteral(" usa o gerador %1: os relatórios não podem ler nem mudar "
                                              "numerações.")
                                 .arg(nome),
                        bd->codigoGds());
    throw EBancoDados(qual + QStringLiteral(" executa %1, o que os relatórios não podem fazer.").arg(nome.isEmpty() ? tipo : nome),
                      bd->codigoGds());
  }
  throw;
}

namespace {
// A token of a statement's text: a word (in capitals), a quoted name (as
// written inside its quotes), a string literal or a sign.
struct TPedaco {
  enum Tipo { Palavra, Nome, Literal, Sinal } tipo;
  QString texto;
};

// The tokens of a statement, comments and blanks left out; false when a
// literal, quoted name or comment is left open.
bool csl_pedacos(const QString& sql, QList<TPedaco>& r)
{
  const qsizetype n = sql.size();
  const auto letra = [](QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$'; };
  // Up to the closing quote, a doubled quote standing for one.
  const auto ateAspa = [&](qsizetype& i, QChar aspa, QString& texto) {
    for (++i; i < n; ++i) {
      if (sql.at(i) != aspa) {
        texto += sql.at(i);
        continue;
      }
      if (i + 1 < n && sql.at(i + 1) == aspa) {
        texto += aspa;
        ++i;
        continue;
      }
      ++i;
      return true;
    }
    return false;
  };
  for (qsizetype i = 0; i < n;) {
    const QChar c = sql.at(i);
    if (c.isSpace()) {
      ++i;
    } else if (c == u'-' && i + 1 < n && sql.at(i + 1) == u'-') {
      while (i < n && sql.at(i) != u'\n' && sql.at(i) != u'\r') ++i;
    } else if (c == u'/' && i + 1 < n && sql.at(i + 1) == u'*') {
      const qsizetype f = sql.indexOf(QLatin1String("*/"), i + 2);
      if (f < 0) return false;
      i = f + 2;
    } else if ((c == u'q' || c == u'Q') && i + 2 < n && sql.at(i + 1) == u'\'') {
      // q'<...>': the text runs up to the sign that closes the opening one
      // followed by a quote.
      const QChar abre = sql.at(i + 2);
      const QChar fecha = abre == u'(' ? u')' : abre == u'[' ? u']' : abre == u'{' ? u'}' : abre == u'<' ? u'>' : abre;
      qsizetype j = i + 3;
      while (j + 1 < n && !(sql.at(j) == fecha && sql.at(j + 1) == u'\'')) ++j;
      if (j + 1 >= n) return false;
      r << TPedaco{TPedaco::Literal, sql.mid(i + 3, j - i - 3)};
      i = j + 2;
    } else if (c == u'\'' || c == u'"') {
      QString texto;
      if (!ateAspa(i, c, texto)) return false;
      r << TPedaco{c == u'"' ? TPedaco::Nome : TPedaco::Literal, texto};
    } else if (letra(c)) {
      const qsizetype ini = i;
      while (i < n && letra(sql.at(i))) ++i;
      r << TPedaco{TPedaco::Palavra, sql.mid(ini, i - ini).toUpper()};
    } else {
      r << TPedaco{TPedaco::Sinal, QString(c)};
      ++i;
    }
  }
  return true;
}

bool csl_ehPalavra(const QList<TPedaco>& p, qsizetype i, const char* palavra)
{
  return i >= 0 && i < p.size() && p.at(i).tipo == TPedaco::Palavra && p.at(i).texto == QLatin1String(palavra);
}

// The name at a token (a word or a quoted name), empty otherwise.
QString csl_nome(const QList<TPedaco>& p, qsizetype i)
{
  if (i < 0 || i >= p.size()) return {};
  return p.at(i).tipo == TPedaco::Palavra || p.at(i).tipo == TPedaco::Nome ? p.at(i).texto : QString();
}
} // namespace

TConsultasSomenteLeitura::TRecusaTexto TConsultasSomenteLeitura::FConfereTexto(const QString& sql, QString* gerador)
{
  QList<TPedaco> p;
  if (!csl_pedacos(sql, p) || p.isEmpty()) return TRecusaTexto::NaoEhSelect;
  // One SELECT, or WITH ... SELECT, at the top.
  if (!csl_ehPalavra(p, 0, "SELECT") && !csl_ehPalavra(p, 0, "WITH")) return TRecusaTexto::NaoEhSelect;
  for (qsizetype i = 0; i < p.size(); ++i) {
    const TPedaco& x = p.at(i);
    // A second statement after the first (a lone ";" at the end is the
    // engine's to judge).
    if (x.tipo == TPedaco::Sinal && x.texto == QLatin1String(";") && i + 1 < p.size()) return TRecusaTexto::NaoEhSelect;
    if (x.tipo != TPedaco::Palavra) continue;
    // EXECUTE BLOCK / STATEMENT / PROCEDURE, and a statement run on another
    // database, have no place in a query.
    if (x.texto == QLatin1String("EXECUTE") || (x.texto == QLatin1String("ON") && csl_ehPalavra(p, i + 1, "EXTERNAL")))
      return TRecusaTexto::NaoEhSelect;
    QString nome;
    if (x.texto == QLatin1String("GEN_ID"))
      nome = p.value(i + 1).texto == QLatin1String("(") ? csl_nome(p, i + 2) : QString();
    else if (x.texto == QLatin1String("NEXT") && csl_ehPalavra(p, i + 1, "VALUE") && csl_ehPalavra(p, i + 2, "FOR"))
      nome = csl_nome(p, i + 3);
    else
      continue;
    if (gerador) *gerador = nome.isEmpty() ? x.texto : nome;
    return TRecusaTexto::Gerador;
  }
  return TRecusaTexto::Nenhuma;
}

void TConsultasSomenteLeitura::conferePlano(const QString& sql, const QString& qual) const
{
  // The tables the engine will read, as its plan names them.
  const QString plano = m_conexao->plano(sql, true);
  static const QRegularExpression kProcedimento(QStringLiteral("Procedure \"((?:[^\"]|\"\")+)\""));
  if (const QRegularExpressionMatch m = kProcedimento.match(plano); m.hasMatch())
    throw EBancoDados(qual + QStringLiteral(" executa %1, o que os relatórios não podem fazer.").arg(m.captured(1)));
  static const QRegularExpression kTabela(QStringLiteral("Table \"((?:[^\"]|\"\")+)\"(?: as \"((?:[^\"]|\"\")*)\")?"));
  QStringList tabelas;
  QList<bool> dentro; // read inside a view, derived table or common expression
  for (auto it = kTabela.globalMatch(plano); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    tabelas << m.captured(1).replace(QLatin1String("\"\""), QLatin1String("\""));
    dentro << m.captured(2).trimmed().contains(u' ');
  }
  if (tabelas.isEmpty()) return;

  // What the reports' user was given itself (not what everyone was given).
  QSet<QString> dadas;
  {
    TConsulta q(m_conexao.get());
    q.setSQL(QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$USER_PRIVILEGES WHERE RDB$USER = :U AND "
                            "RDB$PRIVILEGE = 'S'"));
    q.ParamByName("U").setAsString(QString::fromLatin1(kUsuarioRelatorios));
    for (q.Open(); !q.Eof(); q.Next()) dadas << q.Fields(0).AsString();
  }
  // The tables under the views given to it that the text names.
  QSet<QString> nomes;
  {
    QList<TPedaco> p;
    csl_pedacos(sql, p);
    for (const TPedaco& x : p)
      if (x.tipo == TPedaco::Palavra || x.tipo == TPedaco::Nome) nomes << x.texto;
  }
  QSet<QString> porVisoes;
  QStringList aVer;
  for (const QString& d : std::as_const(dadas))
    if (nomes.contains(d)) aVer << d;
  while (!aVer.isEmpty()) {
    const QString v = aVer.takeFirst();
    TConsulta q(m_conexao.get());
    q.setSQL(QStringLiteral("SELECT DISTINCT TRIM(RDB$RELATION_NAME) FROM RDB$VIEW_RELATIONS WHERE RDB$VIEW_NAME = :V"));
    q.ParamByName("V").setAsString(v);
    for (q.Open(); !q.Eof(); q.Next()) {
      const QString t = q.Fields(0).AsString();
      if (!porVisoes.contains(t)) {
        porVisoes << t;
        aVer << t;
      }
    }
  }

  for (qsizetype i = 0; i < tabelas.size(); ++i) {
    const QString& t = tabelas.at(i);
    if (dadas.contains(t) || (dentro.at(i) && porVisoes.contains(t))) continue;
    if (t.startsWith(QLatin1String("MON$")) || t.startsWith(QLatin1String("SEC$")))
      throw EBancoDados(qual + QStringLiteral(" lê tabelas de monitoramento ou de segurança do banco de dados, que os "
                                              "relatórios não podem ler."));
    TConsulta q(m_conexao.get());
    q.setSQL(QStringLiteral("SELECT COALESCE(RDB$SYSTEM_FLAG, 0) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = :T"));
    q.ParamByName("T").setAsString(t);
    q.Open();
    // The catalogue, which every user reads.
    if (!q.IsEmpty() && q.Fields(0).AsInteger() == 1) continue;
    throw EBancoDados(qual + QStringLiteral(" lê %1, que os relatórios não podem ler: ela guarda senhas, chaves ou "
                                            "tokens, ou não é uma tabela de dados. Use a visão %2, sem essas "
                                            "colunas, quando ela existir.")
                               .arg(t, FVisaoRelatorio(t)));
  }
}

void TConsultasSomenteLeitura::exigirConsulta(const QString& sql, const QString& nome) const
{
  const QString qual = nome.isEmpty() ? QStringLiteral("A consulta") : QStringLiteral("A consulta \"%1\"").arg(nome);
  if (sql.trimmed().isEmpty()) throw EBancoDados(qual + QStringLiteral(" está vazia e não foi executada."));
  // The monitoring and security tables tell about other sessions and users.
  static const QRegularExpression kSistema(QStringLiteral("\\b(MON|SEC)\\$"), QRegularExpression::CaseInsensitiveOption);
  if (sql.contains(kSistema))
    throw EBancoDados(qual + QStringLiteral(" lê tabelas de monitoramento ou de segurança do banco de dados, que os "
                                            "relatórios não podem ler."));
  QString gerador;
  switch (FConfereTexto(sql, &gerador)) {
  case TRecusaTexto::NaoEhSelect:
    throw EBancoDados(qual + QStringLiteral(" não é um único comando SELECT e não foi executada."));
  case TRecusaTexto::Gerador:
    throw EBancoDados(qual + QStringLiteral(" usa o gerador %1: os relatórios não podem ler nem mudar numerações.")
                               .arg(gerador));
  case TRecusaTexto::Nenhuma:
    break;
  }
  QStringList nomes;
  const QString posicional = FConverteParametros(sql, nomes);
  bool simples = false;
  for (;;) {
    try {
      conecta();
      simples = m_conexao->ehConsultaSimples(posicional);
      break;
    } catch (const EErro& e) {
      if (!concedeLeitura(e)) relanca(e, qual);
    }
  }
  if (!simples) throw EBancoDados(qual + QStringLiteral(" não é um único comando SELECT e não foi executada."));
  conferePlano(sql, qual);
}

void TConsultasSomenteLeitura::abrir(TConsulta& consulta) const
{
  if (consulta.conexao() != m_conexao.get()) consulta.setConexao(m_conexao.get());
  exigirConsulta(consulta.SQL().Text());
  try {
    csl_executaInterrompivel(m_conexao.get(), [&] {
      conecta();
      consulta.Open();
    });
  } catch (const EErro& e) {
    relanca(e, QStringLiteral("A consulta"));
  }
}

