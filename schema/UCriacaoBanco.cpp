#include "schema/UCriacaoBanco.h"
#include "schema/steps/UPassosEcf.h"
#include "schema/UAtualizaBaseDados.h"
#include "schema/UAtualizacaoBaseDados.h"
#include "schema/UUtilsAtualizaBD.h"
#include "schema/UDicionarioDados.h"
#include "schema/steps/ULinhasIniciais.h"
#include "schema/steps/UListaAnterior.h"
#include "core/mensagens/UMessageUtil.h"
#include "core/base/UExcecao.h"
#include "core/base/UPastaPrograma.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UFirebird.h"
#include "core/funcoes/UCredenciais.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QLockFile>
#include <QPair>
#include <fcntl.h>
#include <unistd.h>

// The login types passwords in capitals, so the initial one is kept in capitals too.
QString FSenhaInicialAdmin() { return FVariavelAmbiente("ORVALIS_SENHA_INICIAL_ADMIN").toUpper(); }

namespace {

bool dominioCaracterObrigatorio(int largura)
{
  return largura == 1 || largura == 2 || largura == 6 || largura == 8 || largura == 10 || largura == 30;
}

struct TDominio {
  QString nome, tipo, complemento;
};

QList<TDominio> dominiosBase()
{
  QList<TDominio> r;
  for (int n : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 18, 20, 24, 25, 30, 32, 40, 44, 50, 60, 70, 80,
                100, 128, 160, 200, 250, 256, 300, 500, 1600})
    r.append({QStringLiteral("VARCHAR%1").arg(n), QStringLiteral("VARCHAR(%1)").arg(n), {}});
  // The character domains of codes always hold a value, and have no
  // default: a code a writer leaves out is refused, not stored blank.
  for (int n : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 14, 15, 20, 30})
    r.append({QStringLiteral("CHAR%1").arg(n), QStringLiteral("CHAR(%1)").arg(n),
              dominioCaracterObrigatorio(n) ? QStringLiteral("NOT NULL") : QString()});
  r.append({"INTEIRO", "INTEGER", "DEFAULT 0"});
  // An integer without a default, which the sales steps use.
  r.append({"INTEIRONULL", "INTEGER", {}});
  r.append({"NUMERICO", "DOUBLE PRECISION", "DEFAULT 0"});
  r.append({"DATA", "DATE", {}});
  r.append({"BLOB50", "BLOB SUB_TYPE 1 SEGMENT SIZE 50", {}});
  r.append({"BLOB80", "BLOB SUB_TYPE 1 SEGMENT SIZE 80", {}});
  r.append({"BLOBBINARIO", "BLOB SUB_TYPE 0 SEGMENT SIZE 80", {}});
  r.append({"GRADE", "VARCHAR(4)", {}});
  r.append({"CHAR16", "CHAR(16)", {}});
  r.append({"CHAR80", "CHAR(80)", {}});
  r.append({"CHAR50", "CHAR(50)", {}});
  // The machine names of the integration (step BANCO 11.10 makes it so).
  r.append({"CHAR40", "CHAR(40)", "NOT NULL"});
  // Stock quantities of the point of sale.
  r.append({"VALORNUMERICO", "NUMERIC(15,3)", {}});
  return r;
}

// Single-row parameter tables: one row serves every branch.
const char* const kTabelasLinhaUnica[] = {"PARACAD", "PARAFAT", "PARANF",      "PARAPAG",
                                          "PARATLM", "PARAPESQ", "PARAREC",    "PARABAN",
                                          "PARAMTROCAS", "PERFILIMPOSTO_CONFIG", "PARAWEB",
                                          "PARACMP", "PARAVEN2", "PARAPDV"};

bool existeTabela(TConexaoBanco* cn, const QString& tabela)
{
  TConsulta q(cn);
  q.setSQL(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = :T AND RDB$SYSTEM_FLAG = 0"));
  q.ParamByName("T").setAsString(tabela.toUpper());
  q.Open();
  return q.Fields(0).AsInteger() > 0;
}

bool temLinha(TConexaoBanco* cn, const QString& sql, const QList<QPair<QString, QString>>& parametros = {})
{
  TConsulta q(cn);
  q.setSQL(sql);
  for (const auto& p : parametros) q.ParamByName(p.first).setAsString(p.second);
  q.Open();
  return !q.IsEmpty();
}

// Inserts one row: the values given, and for every mandatory column of the
// dictionary without a default a neutral value ('' or 0), so that the row
// obeys the table's rules whatever columns it has.
void insereLinha(TConexaoBanco* cn, const dicionario::TXMLTabelaType& tabela,
                 const QList<QPair<QString, QString>>& valores)
{
  QStringList colunas, marcadores;
  QList<QPair<QString, QString>> parametros;
  const auto informado = [&](const QString& c) {
    for (const auto& v : valores)
      if (v.first.compare(c, Qt::CaseInsensitive) == 0) return true;
    return false;
  };
  for (const auto& v : valores) {
    colunas << v.first;
    marcadores << ":P" + QString::number(parametros.size());
    parametros.append({"P" + QString::number(parametros.size()), v.second});
  }
  const dicionario::TXMLCamposType campos = tabela.Campos();
  for (auto c = campos.Primeiro(); c.existe(); c = c.Proximo()) {
    const QString dominio = c.Dominio().toUpper();
    const bool obrigatorio = c.Obrigatorio() == QLatin1String("S") ||
                             (dominio.startsWith(QLatin1String("CHAR")) &&
                              dominioCaracterObrigatorio(QStringView(dominio).mid(4).toInt()));
    if (!obrigatorio || !c.Valor_Defaut().trimmed().isEmpty() || informado(c.Nome()) || colunas.contains(c.Nome()))
      continue;
    colunas << c.Nome();
    marcadores << (dominio == QLatin1String("INTEIRO") || dominio == QLatin1String("NUMERICO") ? QStringLiteral("0")
                                                                                               : QStringLiteral("''"));
  }
  TConsulta q(cn);
  q.setSQL(colunas.isEmpty() ? "INSERT INTO " + tabela.Nome() + " DEFAULT VALUES"
                             : "INSERT INTO " + tabela.Nome() + " (" + colunas.join(", ") + ") VALUES (" +
                                 marcadores.join(", ") + ")");
  for (const auto& p : parametros) q.ParamByName(p.first).setAsString(p.second);
  q.ExecSQL();
}

// While a database is created nobody is there to read a box: a box that the
// update shows counts as an error of the creation.
class TCaixasComoErros : public TApresentadorMensagem {
public:
  explicit TCaixasComoErros(QStringList& erros) : m_erros(erros) {}
  void mostrar(TTipoMensagem, const QString& titulo, const QString& texto) override
  {
    m_erros << titulo + ": " + texto;
  }
  bool confirmar(const QString& titulo, const QString& texto, bool) override
  {
    m_erros << titulo + ": " + texto;
    return false;
  }

private:
  QStringList& m_erros;
};

class TApresentadorTemporario {
public:
  explicit TApresentadorTemporario(std::shared_ptr<TApresentadorMensagem> novo)
  {
    m_anterior = TMessageUtil::apresentadorCompartilhado();
    TMessageUtil::setApresentador(std::move(novo));
  }
  ~TApresentadorTemporario() { TMessageUtil::setApresentador(m_anterior); }
  TApresentadorTemporario(const TApresentadorTemporario&) = delete;
  TApresentadorTemporario& operator=(const TApresentadorTemporario&) = delete;

private:
  std::shared_ptr<TApresentadorMensagem> m_anterior;
};

// Puts what the system holds of a file on the disk.
void gravaNoDisco(const QString& caminho)
{
  const int fd = ::open(QFile::encodeName(caminho).constData(), O_RDONLY);
  if (fd < 0) throw EErro("O arquivo " + caminho + " não pôde ser aberto para ser gravado no disco.");
  const bool gravou = ::fsync(fd) == 0;
  ::close(fd);
  if (!gravou) throw EErro("O arquivo " + caminho + " não pôde ser gravado no disco.");
}

// The same for a folder's entries (a file just renamed in it); the database
// is whole either way, so a folder that cannot be synced is let be.
void gravaPastaNoDisco(const QString& pasta)
{
  const int fd = ::open(QFile::encodeName(pasta).constData(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

TCriacaoBanco::TGanchoEtapa& ganchoEtapa()
{
  static TCriacaoBanco::TGanchoEtapa gancho;
  return gancho;
}

void etapaConcluida(const char* etapa)
{
  if (ganchoEtapa()) ganchoEtapa()(QString::fromLatin1(etapa));
}

} // namespace

void TCriacaoBanco::setGanchoEtapa(TGanchoEtapa gancho) { ganchoEtapa() = std::move(gancho); }

QString TCriacaoBanco::FCaminhoTemporario(const QString& caminho) { return caminho + QStringLiteral(".criando"); }

void TCriacaoBanco::PVerificaPrimeiroAcesso(TConexaoBanco* cn, const QString& caminho)
{
  QStringList faltam;
  const struct {
    const char* tabela;
    const char* linha;
  } itens[] = {{"FILIAIS", "uma filial"}, {"EMPRESA", "os dados da empresa"}, {"PARACAD", "os parâmetros"},
               {"CADUSUA", "um usuário"}};
  for (const auto& item : itens) {
    const QString tabela = QString::fromLatin1(item.tabela);
    if (!existeTabela(cn, tabela))
      faltam << "a tabela " + tabela;
    else if (!temLinha(cn, "SELECT FIRST 1 1 FROM " + tabela))
      faltam << QString::fromUtf8(item.linha) + " (" + tabela + ")";
  }
  if (faltam.isEmpty()) return;
  throw EErro("O banco de dados " + caminho + " está incompleto: faltam " + faltam.join(QStringLiteral(", ")) +
              ".\rEle pode ter sido deixado por uma criação interrompida. Se ainda não há movimento nele, feche o "
              "programa, apague ou renomeie o arquivo e abra o programa de novo para que ele seja criado; caso "
              "contrário, restaure a última cópia de segurança.");
}

int TCriacaoBanco::quantidadeDominiosBase() { return int(dominiosBase().size()); }

void TCriacaoBanco::PCriaDominiosBase(TUtilsAtualizaBD& utils)
{
  // Tested against the catalogue read once, created in one DDL batch.
  const bool retido = utils.catalogoRetido();
  if (!retido) utils.PRetemCatalogo();
  try {
    utils.PExecutaEmLote([&] {
      for (const TDominio& d : dominiosBase()) utils.fbAtualizaEstruturaDominio(d.nome, d.tipo, d.complemento);
    });
  } catch (...) {
    if (!retido) utils.PLiberaCatalogo();
    throw;
  }
  if (!retido) utils.PLiberaCatalogo();
}

void TCriacaoBanco::PValidaSenhaAdmin(const QString& senhaAdmin)
{
  if (senhaAdmin.isEmpty())
    throw EErro(QStringLiteral("A senha inicial do usuário ADMIN não foi configurada. Defina a variável de ambiente "
                               "ORVALIS_SENHA_INICIAL_ADMIN (até 8 caracteres) antes de criar o banco de dados."));
  if (senhaAdmin.size() > 8)
    throw EErro(QStringLiteral("A senha inicial do usuário ADMIN deve ter no máximo 8 caracteres."));
}

void TCriacaoBanco::PSemeiaPrimeiroAcesso(TConexaoBanco* cn, const QString& senhaAdmin)
{
  PValidaSenhaAdmin(senhaAdmin);
  const dicionario::TXMLDicionarioDeDadosType dic = TAtualizacaoBaseDados::FDicionarioLido();
  const auto tabela = [&](const QString& nome) {
    const dicionario::TXMLTabelaType t = dicionario::FTabela(dic, nome);
    return t.existe() && existeTabela(cn, nome) ? t : dicionario::TXMLTabelaType();
  };
  const QString filial = QString::fromLatin1(kFilialInicial);

  cn->iniciarTransacao();
  try {
    if (const auto t = tabela("FILIAIS"); t.existe() && !temLinha(cn, "SELECT FIRST 1 1 FROM FILIAIS"))
      insereLinha(cn, t,
                  {{"CODEMPRESA", filial}, {"NOMEEMPRESA", "EMPRESA"}, {"RAZAOSOCIAL", "EMPRESA"}, {"FILIALATIVA", "S"}});
    if (const auto t = tabela("EMPRESA"); t.existe() && !temLinha(cn, "SELECT FIRST 1 1 FROM EMPRESA"))
      insereLinha(cn, t, {{"EMPRESA", "EMPRESA"}});
    for (const char* nome : kTabelasLinhaUnica)
      if (const auto t = tabela(QString::fromLatin1(nome));
          t.existe() && !temLinha(cn, "SELECT FIRST 1 1 FROM " + QString::fromLatin1(nome)))
        insereLinha(cn, t, qstrcmp(nome, "PARAWEB") == 0 ? FLinhaParaWebBancoProprio() : QList<QPair<QString, QString>>{});
    if (const auto t = tabela("CADUSUA");
        t.existe() && !temLinha(cn, "SELECT 1 FROM CADUSUA WHERE USUARIO = :U", {{"U", "ADMIN"}}))
      insereLinha(cn, t,
                  {{"USUARIO", "ADMIN"},
                   {"SENHA", FCodificaSenha(senhaAdmin, 8)},
                   {"NOME", "ADMINISTRADOR"},
                   {"ALFA", "97386"},
                   {"ATIVO", "S"},
                   {"PODEMEXERDATA", "S"}});
    // What the first supplier, payable, payment and report need, in the
    // same transaction.
    PSemeiaLinhasIniciais(cn);
    cn->confirmar();
  } catch (...) {
    try { cn->cancelar(); } catch (const EErro&) {}
    throw;
  }
}

void TCriacaoBanco::PCriaBanco(const QString& caminho, const QString& usuario, const QString& senha,
                               const QString& senhaAdmin, const TAoProgresso& aoProgresso)
{
  PValidaSenhaAdmin(senhaAdmin);
  if (QFileInfo::exists(caminho)) throw EErro("O banco de dados " + caminho + " já existe.");
  QDir().mkpath(QFileInfo(caminho).absolutePath());

  // One creation at a time for a path: a second program started meanwhile
  // waits for none and says so.
  const QString temporario = FCaminhoTemporario(caminho);
  QLockFile trava(temporario + QStringLiteral(".trava"));
  trava.setStaleLockTime(0);
  if (!trava.tryLock(0))
    throw EErro("O banco de dados " + caminho + " está sendo criado por outro programa. Aguarde e tente novamente.");
  // What an interrupted creation left is of no use: start again from nothing.
  if (QFileInfo::exists(temporario) && !QFile::remove(temporario))
    throw EErro("O arquivo " + temporario + " de uma criação interrompida não pôde ser removido.");

  fb::OpcoesAnexo o;
  o.banco = temporario;
  o.usuario = usuario;
  o.senha = senha;
  // Built without a flush to the disk at each of its thousands of commits: a
  // creation cut short leaves only the temporary file, which the next start
  // throws away. The finished database flushes every commit (below).
  o.escritaForcada = 0;
  fb::Anexo::criarBanco(o, QStringLiteral("WIN1252"));
  o.escritaForcada = -1;

  // The update writes its dictionary file into the current folder: the
  // database's own folder, which is writable, serves while it runs.
  const QString pastaAnterior = QDir::currentPath();
  QDir::setCurrent(QFileInfo(caminho).absolutePath());
  TConexaoBanco cn(TTipoConexao::DbExpress, QStringLiteral("CnCriacaoBanco"));
  cn.setCaminhoBanco(temporario);
  cn.setUsuario(usuario);
  cn.setSenha(senha);
  try {
    etapaConcluida("arquivo");
    QStringList erros;
    const TAoErro aoErro = [&](const QString& titulo, const QString& detalhe) { erros << titulo + ": " + detalhe; };
    const TApresentadorTemporario caixas(std::make_shared<TCaixasComoErros>(erros));
    {
      TUtilsAtualizaBD utils(&cn, aoProgresso, aoErro, true);
      PCriaDominiosBase(utils);
    }
    etapaConcluida("dominios");
    // Every table of the dictionary first: the database is then in the
    // shape the update steps start from, and the base step is recorded.
    {
      TAtualizacaoBaseDados motor(&cn, aoProgresso, aoErro, true);
      motor.PCriaQueryTrabalho();
      motor.PCriaDominios();
      motor.PRetemCatalogo();
      motor.PValidaEstrutura();
      motor.PLiberaCatalogo();
      // What the first steps count on and none of them makes.
      if (erros.isEmpty()) {
        try {
          PCriaObjetosBaseEcf(motor);
        } catch (const EErro&) {
          // reported
        }
      }
      if (erros.isEmpty()) motor.PGravaScript(QString::fromLatin1(kScriptBase903), true);
      if (erros.isEmpty()) motor.PGravaScript(QString::fromLatin1(kScriptBancoDoPrograma), true);
      motor.PLiberaQueryTrabalho();
    }
    if (!erros.isEmpty())
      throw EErro("O banco de dados " + caminho + " não pôde ser criado:\r" + erros.join(QStringLiteral("\r")));
    etapaConcluida("tabelas");
    {
      const TScriptsRetidos scripts(&cn);
      PAtualizaBaseAnterior(&cn, true, aoProgresso, aoErro);
      etapaConcluida("atualizacao anterior");
      TAtualizacaoBaseDados::PAtualizaBase(&cn, true, aoProgresso, aoErro, QString());
    }
    if (!erros.isEmpty())
      throw EErro("O banco de dados " + caminho + " não pôde ser criado:\r" + erros.join(QStringLiteral("\r")));
    etapaConcluida("atualizacao");
    PSemeiaPrimeiroAcesso(&cn, senhaAdmin);
    etapaConcluida("primeiro acesso");
    cn.desconectar();
    {
      fb::OpcoesAnexo definitivo = o;
      definitivo.escritaForcada = 1;
      fb::Anexo anexo(definitivo);
    }
    gravaNoDisco(temporario);
    etapaConcluida("desconectado");
    // The whole database takes its place in one step.
    if (!QFile::rename(temporario, caminho))
      throw EErro("O banco de dados criado em " + temporario + " não pôde ser movido para " + caminho + ".");
    gravaPastaNoDisco(QFileInfo(caminho).absolutePath());
  } catch (...) {
    try { cn.desconectar(); } catch (const EErro&) {}
    QFile::remove(temporario);
    QDir::setCurrent(pastaAnterior);
    throw;
  }
  QDir::setCurrent(pastaAnterior);
}
