#pragma once
// Small query helpers of the NF-e generator: one statement, its values bound,
// one answer.
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UFirebird.h"
#include "core/bd/UFuncoesBanco.h"
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QList>
#include <QPair>
#include <QRegularExpression>
#include <QStringList>
#include <QVariant>
#include <cerrno>
#include <fcntl.h>
#include <libxml/tree.h>
#include <sys/stat.h>
#include <unistd.h>

namespace nfe {

using TValores = QList<QPair<QString, QVariant>>;

inline void vincular(TConsulta& q, const TValores& valores)
{
  for (const auto& [nome, valor] : valores) {
    TParametro& p = q.ParamByName(nome);
    if (valor.typeId() == QMetaType::QString) p.setAsString(valor.toString());
    else if (valor.typeId() == QMetaType::Int) p.setAsInteger(valor.toInt());
    else if (valor.typeId() == QMetaType::QDateTime) p.setAsDateTime(valor.toDateTime());
    else p.setValue(valor);
  }
}

inline void abrir(TConsulta& q, const QString& sql, const TValores& valores)
{
  q.setSQL(sql);
  vincular(q, valores);
  q.Open();
}

// What a one-row look-up answered: whether there was a row, and its first
// column as text and as value.
struct TRespostaConsulta {
  bool vazia = true;
  QString texto;
  QVariant valor;
  // Every column of the first row, as AsString and as Value give them.
  QStringList textos;
  QList<QVariant> valores;
  // The columns' names, kept only for a row read whole (see linhaDeParametros).
  QStringList nomes;
};

// The look-ups of the parameter and register tables a session already made,
// for every document the session builds: kept while no statement of the
// process changed data or the schema since they were read, and only for the
// connection they were read on.
class TMemoSessao {
public:
  // The answers still valid for `conexao` (emptied first when they are not).
  QHash<QString, TRespostaConsulta>& respostas(TConexaoBanco* conexao)
  {
    const quint64 escritas = fb::comandosEscrita(), definicoes = fb::comandosDefinicao();
    if (conexao != m_conexao || escritas != m_escritas || definicoes != m_definicoes) {
      m_respostas.clear();
      m_conexao = conexao;
      m_escritas = escritas;
      m_definicoes = definicoes;
    }
    return m_respostas;
  }

  TMemoSessao() = default;
  TMemoSessao(const TMemoSessao&) = delete;
  TMemoSessao& operator=(const TMemoSessao&) = delete;
  ~TMemoSessao() { xmlFreeDoc(m_documento); }

  // The document the session last saved, kept (the memo owns it from now on)
  // with its file's identity and bytes, so that its validation need not
  // parse the file again.
  void guardarDocumento(const QString& arquivo, xmlDocPtr documento)
  {
    xmlFreeDoc(m_documento);
    m_documento = documento;
    if (!ler(arquivo, m_identidade, m_bytes)) {
      xmlFreeDoc(m_documento);
      m_documento = nullptr;
    }
  }

  // The kept document when `arquivo` is the very file it was saved as and
  // holds still the same bytes; null otherwise.
  xmlDocPtr documentoGuardado(const QString& arquivo) const
  {
    TIdentidadeArquivo agora;
    QByteArray bytes;
    if (!m_documento || !ler(arquivo, agora, bytes) || !(agora == m_identidade) || bytes != m_bytes) return nullptr;
    return m_documento;
  }

private:
  struct TIdentidadeArquivo {
    dev_t dispositivo = 0;
    ino_t inode = 0;
    bool operator==(const TIdentidadeArquivo& o) const { return dispositivo == o.dispositivo && inode == o.inode; }
  };
  // The file's device and inode, and its bytes read whole at once.
  static bool ler(const QString& arquivo, TIdentidadeArquivo& id, QByteArray& bytes)
  {
    const int fd = ::open(QFile::encodeName(arquivo).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st;
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0 && st.st_size < (qint64(1) << 30);
    if (ok) {
      id.dispositivo = st.st_dev;
      id.inode = st.st_ino;
      bytes.resize(qsizetype(st.st_size));
      qsizetype lidos = 0;
      while (ok && lidos < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + lidos, size_t(bytes.size() - lidos));
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) lidos += n;
      }
      // Grown since the size was taken: not the file as saved.
      char extra;
      if (ok && ::read(fd, &extra, 1) != 0) ok = false;
    }
    ::close(fd);
    return ok;
  }

private:
  QHash<QString, TRespostaConsulta> m_respostas;
  TConexaoBanco* m_conexao = nullptr;
  quint64 m_escritas = 0, m_definicoes = 0;
  xmlDocPtr m_documento = nullptr;
  TIdentidadeArquivo m_identidade;
  QByteArray m_bytes;
};

// The look-ups one document already made. The generator writes nothing while
// it builds a document, so a parameter, a key or an operation flag read once
// stands for the whole document; while a TMemoDocumento is active on the
// thread, texto, existe and valor answer a repeated statement with the same
// values from it instead of running it again. Given the session's memo, the
// parameter and register look-ups are answered from it across documents.
class TMemoDocumento {
public:
  explicit TMemoDocumento(TMemoSessao* sessao = nullptr) : m_anterior(s_ativo), m_sessaoAnterior(s_sessao)
  {
    if (!s_ativo) {
      s_ativo = &m_respostas;
      s_sessao = sessao;
    }
  }
  ~TMemoDocumento()
  {
    if (s_ativo == &m_respostas) {
      s_ativo = m_anterior;
      s_sessao = m_sessaoAnterior;
    }
  }
  TMemoDocumento(const TMemoDocumento&) = delete;
  TMemoDocumento& operator=(const TMemoDocumento&) = delete;

  static QHash<QString, TRespostaConsulta>* ativo() { return s_ativo; }
  static TMemoSessao* sessao() { return s_sessao; }

private:
  QHash<QString, TRespostaConsulta> m_respostas;
  QHash<QString, TRespostaConsulta>* m_anterior;
  TMemoSessao* m_sessaoAnterior;
  static inline thread_local QHash<QString, TRespostaConsulta>* s_ativo = nullptr;
  static inline thread_local TMemoSessao* s_sessao = nullptr;
};

inline QString chaveMemo(const QString& sql, const TValores& valores)
{
  QString chave = sql;
  for (const auto& [nome, valor] : valores) {
    chave += u'\x1f';
    chave += nome;
    chave += u'=';
    chave += QString::number(valor.typeId());
    chave += u':';
    chave += valor.toString();
  }
  return chave;
}

inline TRespostaConsulta consultarLinha(TConexaoBanco* conexao, const QString& sql, const TValores& valores)
{
  TConsulta q(conexao);
  abrir(q, sql, valores);
  TRespostaConsulta r;
  r.vazia = q.IsEmpty();
  if (!r.vazia) {
    for (int i = 0; i < q.FieldCount(); ++i) {
      r.textos.append(q.Fields(i).AsString());
      r.valores.append(q.Fields(i).Value());
    }
    if (q.FieldCount() > 0) {
      r.texto = r.textos.first();
      r.valor = r.valores.first();
    }
  }
  return r;
}

// The parameter and register tables a document reads column by column, which
// the generator never writes: one row of them is read once per document with
// every column asked of it so far, and each look-up of a few columns of that
// row is answered from it.
struct TLeituraDeLinha {
  bool vale = false;
  QString tabela, chave, parametro;
  QStringList colunas;
};

inline TLeituraDeLinha leituraDeLinha(const QString& sql)
{
  thread_local QHash<QString, TLeituraDeLinha> conhecidas;
  if (const auto it = conhecidas.constFind(sql); it != conhecidas.cend()) return it.value();
  thread_local const QRegularExpression forma(QStringLiteral(
    "^SELECT (?:FIRST 1 )?((?:[A-Z_][A-Z0-9_]*\\.)?[A-Z_][A-Z0-9_]*(?:, (?:[A-Z_][A-Z0-9_]*\\.)?[A-Z_][A-Z0-9_]*)*) "
    "FROM ([A-Z_][A-Z0-9_]*)(?: WHERE ([A-Z_][A-Z0-9_]*) = :([A-Z_][A-Z0-9_]*))?$"));
  static const QStringList tabelas = {QStringLiteral("PARANFE"),  QStringLiteral("PARANF"),  QStringLiteral("PARATLM"),
                                      QStringLiteral("PARAFAT"),  QStringLiteral("PARACAD"), QStringLiteral("PARAMSPED"),
                                      QStringLiteral("CDOPERC"),  QStringLiteral("FILIAIS")};
  TLeituraDeLinha l;
  const QRegularExpressionMatch m = forma.match(sql);
  if (m.hasMatch() && tabelas.contains(m.captured(2))) {
    l.vale = true;
    l.tabela = m.captured(2);
    l.chave = m.captured(3);
    l.parametro = m.captured(4);
    for (const QString& c : m.captured(1).split(QStringLiteral(", "))) {
      const qsizetype ponto = c.indexOf(u'.');
      if (ponto >= 0 && c.left(ponto) != l.tabela) l.vale = false;
      l.colunas.append(ponto >= 0 ? c.mid(ponto + 1) : c);
    }
  }
  if (conhecidas.size() >= 512) conhecidas.clear();
  return conhecidas.insert(sql, l).value();
}

// The look-up answered from its table's row, read whole (for the columns
// known) once per document; `vale` false when the statement is not of that form.
inline bool linhaDeParametros(TConexaoBanco* conexao, QHash<QString, TRespostaConsulta>& memo, const QString& sql,
                              const TValores& valores, TRespostaConsulta& resposta)
{
  const TLeituraDeLinha l = leituraDeLinha(sql);
  if (!l.vale || valores.size() != (l.chave.isEmpty() ? 0 : 1)) return false;
  if (!l.chave.isEmpty() && valores.first().first != l.parametro) return false;
  // Every column asked of the table in the process, in the order first asked.
  thread_local QHash<QString, QStringList> colunasDaTabela;
  QStringList todas = colunasDaTabela.value(l.tabela + u'|' + l.chave);
  for (const QString& c : l.colunas)
    if (!todas.contains(c)) todas.append(c);
  const QString chaveLinha = QStringLiteral("\x1eLINHA\x1f") + l.tabela + u'|' + l.chave + u'|' +
                             (valores.isEmpty() ? QString() : chaveMemo(QString(), valores));
  auto it = memo.find(chaveLinha);
  const auto cobre = [&](const TRespostaConsulta& r) {
    for (const QString& c : l.colunas)
      if (!r.nomes.contains(c)) return false;
    return true;
  };
  if (it == memo.end() || !cobre(it.value())) {
    const auto ler = [&](const QStringList& colunas) {
      QString texto = QStringLiteral("SELECT ") + colunas.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + l.tabela;
      if (!l.chave.isEmpty()) texto += QStringLiteral(" WHERE ") + l.chave + QStringLiteral(" = :") + l.parametro;
      TRespostaConsulta linha = consultarLinha(conexao, texto, valores);
      linha.nomes = colunas;
      colunasDaTabela.insert(l.tabela + u'|' + l.chave, colunas); // only columns the table has
      return linha;
    };
    TRespostaConsulta linha;
    try {
      linha = ler(todas);
    } catch (const EErro&) {
      // A column learned before and dropped since, or one asked now that the
      // table lacks: the columns asked alone, failing as their statement would.
      if (todas == l.colunas) throw;
      linha = ler(l.colunas);
    }
    it = memo.insert(chaveLinha, linha);
  }
  const TRespostaConsulta& linha = it.value();
  resposta = TRespostaConsulta();
  resposta.vazia = linha.vazia;
  if (!linha.vazia) {
    for (const QString& c : l.colunas) {
      const qsizetype i = linha.nomes.indexOf(c);
      resposta.textos.append(linha.textos.value(i));
      resposta.valores.append(linha.valores.value(i));
    }
    resposta.texto = resposta.textos.first();
    resposta.valor = resposta.valores.first();
  }
  return true;
}

// Whether a statement reads one of the parameter and register tables alone
// (no join, no sub-select, no lock): its answer stands for a whole session.
inline bool leituraDaSessao(const QString& sql)
{
  thread_local QHash<QString, bool> conhecidas;
  if (const auto it = conhecidas.constFind(sql); it != conhecidas.cend()) return it.value();
  static const QStringList tabelas = {
    QStringLiteral("PARANFE"),   QStringLiteral("PARANF"),     QStringLiteral("PARATLM"),    QStringLiteral("PARAFAT"),
    QStringLiteral("PARACAD"),   QStringLiteral("PARAMSPED"),  QStringLiteral("PARADIV"),    QStringLiteral("PARADIVEMP"),
    QStringLiteral("PARANFEXSD"), QStringLiteral("CDOPERC"),   QStringLiteral("FILIAIS"),    QStringLiteral("CIDADES")};
  thread_local const QRegularExpression forma(
    QStringLiteral("^SELECT (?:(?!\\bSELECT\\b).)+? FROM ([A-Z_][A-Z0-9_]*)(?: [A-Z_][A-Z0-9_]*)?"
                   "(?: WHERE (?:(?!\\b(?:SELECT|JOIN|FROM)\\b).)*)?$"),
    QRegularExpression::DotMatchesEverythingOption);
  const QString maiusculo = sql.simplified().toUpper();
  const QRegularExpressionMatch m = forma.match(maiusculo);
  const bool vale = m.hasMatch() && tabelas.contains(m.captured(1)) && !maiusculo.contains(QLatin1String(" FOR UPDATE")) &&
                    !maiusculo.contains(QLatin1String(" WITH LOCK"));
  if (conhecidas.size() >= 512) conhecidas.clear();
  conhecidas.insert(sql, vale);
  return vale;
}

// The answer to a one-row look-up, as kept: valid until the next look-up.
inline const TRespostaConsulta& responderGuardada(TConexaoBanco* conexao, const QString& sql, const TValores& valores)
{
  QHash<QString, TRespostaConsulta>* memo = TMemoDocumento::ativo();
  if (!memo) {
    thread_local TRespostaConsulta avulsa;
    avulsa = consultarLinha(conexao, sql, valores);
    return avulsa;
  }
  const QString chave = chaveMemo(sql, valores);
  if (const auto it = memo->constFind(chave); it != memo->cend()) return it.value();
  TMemoSessao* sessao = TMemoDocumento::sessao();
  QHash<QString, TRespostaConsulta>* daSessao =
    sessao && leituraDaSessao(sql) ? &sessao->respostas(conexao) : nullptr;
  if (daSessao) {
    if (const auto it = daSessao->constFind(chave); it != daSessao->cend()) return memo->insert(chave, it.value()).value();
  }
  TRespostaConsulta r;
  if (!linhaDeParametros(conexao, daSessao ? *daSessao : *memo, sql, valores, r)) r = consultarLinha(conexao, sql, valores);
  if (daSessao) daSessao->insert(chave, r);
  return memo->insert(chave, r).value();
}

inline TRespostaConsulta responder(TConexaoBanco* conexao, const QString& sql, const TValores& valores)
{
  return responderGuardada(conexao, sql, valores);
}

// The first column of every row of a statement over the parameter tables, as
// text; kept with the session's look-ups while a memo with one is active.
inline QStringList primeiraColuna(TConexaoBanco* conexao, const QString& sql, const TValores& valores)
{
  TMemoSessao* sessao = TMemoDocumento::ativo() ? TMemoDocumento::sessao() : nullptr;
  QHash<QString, TRespostaConsulta>* daSessao = sessao ? &sessao->respostas(conexao) : nullptr;
  const QString chave = QStringLiteral("\x1e" "COLUNA\x1f") + chaveMemo(sql, valores);
  if (daSessao) {
    if (const auto it = daSessao->constFind(chave); it != daSessao->cend()) return it.value().textos;
  }
  TConsulta q(conexao);
  abrir(q, sql, valores);
  TRespostaConsulta r;
  r.vazia = q.IsEmpty();
  for (q.First(); !q.Eof(); q.Next()) r.textos.append(q.Fields(0).AsString());
  if (daSessao) daSessao->insert(chave, r);
  return r.textos;
}

// Whether the database has a table, or a column of a table; kept with the
// session's look-ups (a DDL statement of the process drops them) while a memo
// with one is active.
inline bool existeNoEsquema(TConexaoBanco* conexao, const QString& tabela, const QString& coluna = {})
{
  TMemoSessao* sessao = TMemoDocumento::ativo() ? TMemoDocumento::sessao() : nullptr;
  if (!sessao) return coluna.isNull() ? FExisteTabela(conexao, tabela) : FExisteCampo(conexao, tabela, coluna);
  QHash<QString, TRespostaConsulta>& daSessao = sessao->respostas(conexao);
  const QString chave = QStringLiteral("\x1e" "ESQUEMA\x1f") + tabela + u'\x1f' + (coluna.isNull() ? QStringLiteral("\x1e") : coluna);
  if (const auto it = daSessao.constFind(chave); it != daSessao.cend()) return !it.value().vazia;
  TRespostaConsulta r;
  r.vazia = !(coluna.isNull() ? FExisteTabela(conexao, tabela) : FExisteCampo(conexao, tabela, coluna));
  daSessao.insert(chave, r);
  return !r.vazia;
}

// The first row; `vazia` without one.
inline TRespostaConsulta linha(TConexaoBanco* conexao, const QString& sql, const TValores& valores)
{
  return responder(conexao, sql, valores);
}

// The first column of the first row as text; empty without a row.
inline QString texto(TConexaoBanco* conexao, const QString& sql, const TValores& valores)
{
  return responderGuardada(conexao, sql, valores).texto;
}

inline bool existe(TConexaoBanco* conexao, const QString& sql, const TValores& valores)
{
  return !responderGuardada(conexao, sql, valores).vazia;
}

// The first column of the first row; null without a row.
inline QVariant valor(TConexaoBanco* conexao, const QString& sql, const TValores& valores)
{
  return responderGuardada(conexao, sql, valores).valor;
}

// The export kind of an operation, 0 when it has none; kept with the
// session's look-ups as the operation's other columns.
inline int operacaoExportacao(TConexaoBanco* conexao, const QString& codOper)
{
  bool ok = false;
  const int v = texto(conexao, QStringLiteral("SELECT OPERACAOEXPORTACAO FROM CDOPERC WHERE CODOPER = :PCODOPER"),
                      {{QStringLiteral("PCODOPER"), codOper}})
                  .trimmed()
                  .toInt(&ok);
  return ok ? v : 0;
}

} // namespace nfe
