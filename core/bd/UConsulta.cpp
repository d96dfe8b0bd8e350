#include "core/bd/UConsulta.h"
#include "core/base/UConversao.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UFirebird.h"
#include "core/bd/ULeiturasAntecipadas.h"
#include "core/bd/UTraducaoErro.h"
#include <QHash>
#include <QRegularExpression>

namespace {
// Names match ignoring case; case folding keeps the length, so names of
// different lengths never match and need no comparing.
bool mesmoNome(const QString& a, const QString& b)
{
  return a.size() == b.size() && a.compare(b, Qt::CaseInsensitive) == 0;
}

// Runs the statement; a text the database's character set cannot hold is
// refused by the engine with its overflow message, which here names the
// character instead.
fb::Resultado executarNomeandoCaractere(TConexaoBanco* c, const QString& sql, const QList<QVariant>& valores)
{
  try {
    return c->executar(sql, valores);
  } catch (const EBancoDados& e) {
    if (!e.mensagem().contains(QLatin1String("transliterate"), Qt::CaseInsensitive)) throw;
    QStringList textos{sql};
    for (const QVariant& v : valores)
      if (v.typeId() == QMetaType::QString) textos << v.toString();
    const QString mensagem = FMensagemCaractereNaoGravavel(textos);
    if (mensagem.isEmpty()) throw;
    throw EBancoDados(mensagem, e.codigoGds(), e.sqlCode());
  }
}
} // namespace

// ---------------------------------------------------------------- parameters

QString TParametro::AsString() const { return conv::paraTexto(m_valor); }

TParametro* TParametros::FindParam(const QString& nome) const
{
  // Callers nearly always spell the name as the statement does: the exact
  // comparison first, the one ignoring case only when it finds nothing.
  for (const auto& p : m_itens)
    if (p->Name() == nome) return p.get();
  for (const auto& p : m_itens)
    if (mesmoNome(p->Name(), nome)) return p.get();
  return nullptr;
}

TParametro& TParametros::ParamByName(const QString& nome) const
{
  if (TParametro* p = FindParam(nome)) return *p;
  throw EErro(QStringLiteral("Parâmetro '%1' não encontrado").arg(nome));
}

void TParametros::redefinir(const QStringList& nomes)
{
  std::vector<std::unique_ptr<TParametro>> novos;
  for (const QString& n : nomes) {
    bool repetido = false;
    for (const auto& p : novos)
      if (mesmoNome(p->Name(), n)) repetido = true;
    if (repetido) continue;
    std::unique_ptr<TParametro> item;
    for (auto& velho : m_itens)
      if (velho && mesmoNome(velho->Name(), n)) item = std::move(velho);
    novos.push_back(item ? std::move(item) : std::make_unique<TParametro>(n));
  }
  m_itens = std::move(novos);
}

// -------------------------------------------------------------------- fields

QVariant TCampo::Value() const { return m_dono->valor(m_indice); }
QString TCampo::AsString() const { return conv::paraTexto(Value()); }
int TCampo::AsInteger() const { return conv::paraInteiro(Value()); }
qint64 TCampo::AsLargeInt() const { return conv::paraInteiro64(Value()); }
double TCampo::AsFloat() const { return conv::paraReal(Value()); }
bool TCampo::AsBoolean() const { return conv::paraLogico(Value()); }
QDateTime TCampo::AsDateTime() const { return conv::paraDataHora(Value()); }
QByteArray TCampo::AsBytes() const
{
  const QVariant v = Value();
  return v.typeId() == QMetaType::QByteArray ? v.toByteArray() : v.toString().toUtf8();
}

// ------------------------------------------------------------------ SQL text

void TLinhasSQL::setText(const QString& texto)
{
  m_linhas = texto.isEmpty() ? QStringList() : texto.split('\n');
  for (QString& l : m_linhas)
    if (l.endsWith('\r')) l.chop(1);
  m_aoMudar();
}

QString TLinhasSQL::Text() const { return m_linhas.isEmpty() ? QString() : m_linhas.join('\n') + '\n'; }

QString FConverteParametros(const QString& sql, QStringList& nomes)
{
  QString saida;
  saida.reserve(sql.size());
  const int n = int(sql.size());
  for (int i = 0; i < n;) {
    const QChar c = sql[i];
    if (c == '\'' || c == '"') { // quoted text, doubled quote inside
      const int ini = i++;
      while (i < n) {
        if (sql[i] == c) {
          if (i + 1 < n && sql[i + 1] == c) { i += 2; continue; }
          ++i;
          break;
        }
        ++i;
      }
      saida += QStringView(sql).mid(ini, i - ini);
    } else if (c == '-' && i + 1 < n && sql[i + 1] == '-') {
      const int ini = i;
      while (i < n && sql[i] != '\n') ++i;
      saida += QStringView(sql).mid(ini, i - ini);
    } else if (c == '/' && i + 1 < n && sql[i + 1] == '*') {
      const int ini = i;
      const int fim = sql.indexOf(QStringLiteral("*/"), i + 2);
      i = fim < 0 ? n : fim + 2;
      saida += QStringView(sql).mid(ini, i - ini);
    } else if (c == ':' && i + 1 < n && (sql[i + 1].isLetter() || sql[i + 1] == '_')) {
      int j = i + 1;
      while (j < n && (sql[j].isLetterOrNumber() || sql[j] == '_' || sql[j] == '$')) ++j;
      nomes << sql.mid(i + 1, j - i - 1);
      saida += '?';
      i = j;
    } else {
      saida += c;
      ++i;
    }
  }
  return saida;
}

// --------------------------------------------------------------------- query

namespace {
// Bodies of procedures and triggers use ":name" for their own variables.
bool corpoPsql(const QString& sql)
{
  static const QRegularExpression re(
    QStringLiteral(R"(^\s*(CREATE\s+OR\s+ALTER|CREATE|ALTER|RECREATE)\s+(PROCEDURE|TRIGGER|FUNCTION|PACKAGE)\b)"),
    QRegularExpression::CaseInsensitiveOption);
  return re.match(sql).hasMatch();
}

// The same statements come back over and over: splitting the parameters out
// of a text is done once per text and thread (a bounded memory).
struct TTextoConvertido {
  bool psql = false;
  QString posicional;
  QStringList nomes;
};

TTextoConvertido textoConvertido(const QString& texto)
{
  thread_local QHash<QString, TTextoConvertido> convertidos;
  const auto it = convertidos.constFind(texto);
  if (it != convertidos.cend()) return *it;
  if (convertidos.size() >= 512) convertidos.clear();
  TTextoConvertido c;
  c.psql = corpoPsql(texto);
  if (!c.psql) c.posicional = FConverteParametros(texto, c.nomes);
  convertidos.insert(texto, c);
  return c;
}

TTipoCampo tipoCampo(fb::TipoColuna t)
{
  switch (t) {
  case fb::TipoColuna::Texto: return TTipoCampo::ftString;
  case fb::TipoColuna::Inteiro: return TTipoCampo::ftInteger;
  case fb::TipoColuna::Inteiro64: return TTipoCampo::ftLargeint;
  case fb::TipoColuna::Real: return TTipoCampo::ftFloat;
  case fb::TipoColuna::DataHora: return TTipoCampo::ftDateTime;
  case fb::TipoColuna::Hora: return TTipoCampo::ftTime;
  case fb::TipoColuna::TextoLongo: return TTipoCampo::ftMemo;
  case fb::TipoColuna::Binario: return TTipoCampo::ftBlob;
  case fb::TipoColuna::Logico: return TTipoCampo::ftBoolean;
  default: return TTipoCampo::ftUnknown;
  }
}
} // namespace

TConsulta::TConsulta(TConexaoBanco* conexao) : m_conexao(conexao), m_sql([this] { prepararParametros(); }) {}

TConsulta::~TConsulta() = default;

void TConsulta::setParamCheck(bool v)
{
  m_paramCheck = v;
  prepararParametros();
}

void TConsulta::setSQL(const QString& texto)
{
  if (m_textoDefinidoVale && parametrosDoTexto() && texto == m_textoDefinido) {
    Close();
    return;
  }
  m_sql.setText(texto);
  m_textoDefinido = texto;
  m_textoDefinidoVale = true;
}

// Whether the list of parameters is still the one taken from the text.
bool TConsulta::parametrosDoTexto() const
{
  if (m_params.Count() != m_quantosParametros || m_posicaoParametros.size() != size_t(m_ordemParametros.size()))
    return false;
  for (size_t i = 0; i < m_posicaoParametros.size(); ++i) {
    const int posicao = m_posicaoParametros[i];
    const QString& nome = m_ordemParametros[int(i)];
    if (posicao < 0 || (m_params.Items(posicao).Name().constData() != nome.constData() &&
                        !mesmoNome(m_params.Items(posicao).Name(), nome)))
      return false;
  }
  return true;
}

void TConsulta::prepararParametros()
{
  m_textoDefinidoVale = false;
  Close();
  const QString texto = m_sql.Text();
  m_ordemParametros.clear();
  const TTextoConvertido c = m_paramCheck ? textoConvertido(texto) : TTextoConvertido{true, {}, {}};
  if (!c.psql) {
    m_sqlPosicional = c.posicional;
    m_ordemParametros = c.nomes;
  } else {
    m_sqlPosicional = texto;
  }
  m_params.redefinir(m_ordemParametros);
  // Each "?" is resolved to its parameter once per text, not on every run.
  m_posicaoParametros.clear();
  m_posicaoParametros.reserve(size_t(m_ordemParametros.size()));
  for (const QString& nome : m_ordemParametros) {
    int posicao = -1;
    for (int i = 0; i < m_params.Count() && posicao < 0; ++i)
      if (mesmoNome(m_params.Items(i).Name(), nome)) posicao = i;
    m_posicaoParametros.push_back(posicao);
  }
  m_quantosParametros = m_params.Count();
}

QList<QVariant> TConsulta::valoresParametros() const
{
  QList<QVariant> valores;
  valores.reserve(m_ordemParametros.size());
  // The list of parameters is only rebuilt with the text; should anything
  // else have changed it, the names are looked up again.
  if (parametrosDoTexto()) {
    for (const int posicao : m_posicaoParametros) valores << m_params.Items(posicao).Value();
    return valores;
  }
  for (const QString& nome : m_ordemParametros) valores << m_params.ParamByName(nome).Value();
  return valores;
}

void TConsulta::exigirConexao() const
{
  if (!m_conexao) throw EErro(QStringLiteral("Conexão não informada para a consulta."));
}

// The fields of a result; a query run again and again gets the same columns
// each time, and takes back the fields of its last result.
void TConsulta::montarCampos(const std::vector<fb::Coluna>& colunas)
{
  std::vector<std::unique_ptr<TCampo>> guardados = std::move(m_camposGuardados);
  m_camposGuardados.clear();
  m_campos.clear();
  m_camposPorNome.clear();
  m_campos.reserve(colunas.size());
  for (size_t i = 0; i < colunas.size(); ++i) {
    const auto& c = colunas[i];
    const TTipoCampo tipo = tipoCampo(c.tipo);
    const TCampo* velho = i < guardados.size() ? guardados[i].get() : nullptr;
    if (velho && velho->DataType() == tipo && velho->Size() == c.tamanho && velho->FieldName() == c.nome)
      m_campos.push_back(std::move(guardados[i]));
    else
      m_campos.push_back(std::make_unique<TCampo>(this, int(i), c.nome, tipo, c.tamanho));
  }
}

void TConsulta::aplicarResultado(fb::Resultado&& r)
{
  montarCampos(r.colunas);
  m_linhas = std::move(r.linhas);
  m_linhasAfetadas = r.linhasAfetadas;
  m_ativo = true;
  First();
}

void TConsulta::Open()
{
  exigirConexao();
  Close();
  if (!m_somenteAvante) {
    aplicarResultado(executarNomeandoCaractere(m_conexao, m_sqlPosicional, valoresParametros()));
    return;
  }
  const QList<QVariant> valores = valoresParametros();
  if (m_antecipada) {
    const std::shared_ptr<TLeituraAntecipada> a = std::move(m_antecipada);
    // A transaction begun since: only this connection sees its work.
    m_cursor = FCursorAntecipado(*a, m_sqlPosicional, valores, m_conexao->emTransacao());
    m_cursorAntecipado = m_cursor != nullptr;
  }
  if (!m_cursor) {
    try {
      m_cursor = m_conexao->abrirCursor(m_sqlPosicional, valores);
    } catch (const EBancoDados& e) {
      if (!e.mensagem().contains(QLatin1String("transliterate"), Qt::CaseInsensitive)) throw;
      // Same naming of the character as a whole run gives.
      executarNomeandoCaractere(m_conexao, m_sqlPosicional, valores);
      throw;
    }
  }
  montarCampos(m_cursor->colunas());
  m_ativo = true;
  m_atual = 0;
  m_bof = true;
  m_cursorVazio = !proximaLinha();
  m_eof = m_cursorVazio;
}

// The forward-only reading answers for a column of the query.
bool TConsulta::cursorLe(int indice) const { return m_cursor && m_ativo && indice >= 0 && indice < int(m_campos.size()); }

bool TConsulta::IsEmpty() const { return m_cursor ? m_cursorVazio : m_linhas.empty(); }

int TConsulta::RecordCount() const
{
  if (m_cursor) return m_cursorVazio ? 0 : m_atual + 1;
  return int(m_linhas.size());
}

void TConsulta::exigirPrimeira(const char* operacao) const
{
  throw EErro(QStringLiteral("Consulta somente para frente: não é possível %1.").arg(QString::fromUtf8(operacao)));
}

QString TConsulta::texto(int indice) const
{
  if (cursorLe(indice) && m_cursor->ehTexto(indice)) return m_cursor->texto(indice);
  return conv::paraTexto(valor(indice));
}

double TConsulta::real(int indice) const
{
  if (cursorLe(indice) && m_cursor->ehNumero(indice)) return m_cursor->real(indice);
  return conv::paraReal(valor(indice));
}

int TConsulta::inteiro(int indice) const
{
  if (cursorLe(indice) && m_cursor->ehInteiro(indice)) return int(m_cursor->inteiro(indice));
  return conv::paraInteiro(valor(indice));
}

bool TConsulta::nulo(int indice) const
{
  if (cursorLe(indice)) return m_cursorVazio || m_cursor->nulo(indice);
  return valor(indice).isNull();
}

qint64 TConsulta::inteiro64(int indice) const
{
  if (cursorLe(indice) && !m_cursorVazio && m_cursor->ehInteiro(indice)) return m_cursor->inteiro(indice);
  return valor(indice).toLongLong();
}

QDate TConsulta::data(int indice) const
{
  if (cursorLe(indice) && m_cursor->ehData(indice)) return m_cursor->data(indice);
  return conv::paraDataHora(valor(indice)).date();
}

void TConsulta::ExecSQL()
{
  exigirConexao();
  Close();
  fb::Resultado r = executarNomeandoCaractere(m_conexao, m_sqlPosicional, valoresParametros());
  m_linhasAfetadas = r.linhasAfetadas;
}

// A reading done ahead answers for itself: a failure of its attachment is
// none of the query's connection.
bool TConsulta::proximaLinha() { return m_cursorAntecipado ? m_cursor->proxima() : m_conexao->proxima(*m_cursor); }

void TConsulta::Close()
{
  m_cursor.reset();
  m_cursorAntecipado = false;
  m_cursorVazio = true;
  m_ativo = false;
  if (!m_campos.empty()) m_camposGuardados = std::move(m_campos);
  m_campos.clear();
  m_camposPorNome.clear();
  m_linhas.clear();
  m_atual = 0;
  m_eof = m_bof = true;
}

void TConsulta::First()
{
  if (m_cursor) {
    if (m_atual > 0) exigirPrimeira("voltar ao primeiro registro");
    m_bof = true;
    return;
  }
  m_atual = 0;
  m_bof = true;
  m_eof = m_linhas.empty();
}

void TConsulta::Next()
{
  if (m_cursor) {
    m_bof = false;
    if (m_eof) return;
    if (proximaLinha()) ++m_atual;
    else m_eof = true;
    return;
  }
  m_bof = false;
  if (m_atual + 1 < int(m_linhas.size())) ++m_atual;
  else m_eof = true;
}

void TConsulta::Prior()
{
  if (m_cursor) exigirPrimeira("voltar ao registro anterior");
  m_eof = false;
  if (m_atual > 0) --m_atual;
  else m_bof = true;
}

void TConsulta::Last()
{
  if (m_cursor) exigirPrimeira("ir ao último registro sem ler os demais");
  m_atual = std::max(0, int(m_linhas.size()) - 1);
  m_eof = m_linhas.empty();
  m_bof = m_linhas.empty();
}

TCampo* TConsulta::FindField(const QString& nome) const
{
  // Names are mostly asked as the statement gives them: the exact match first.
  // A result of up to some dozens of columns is walked (a query is rarely
  // asked for more of them than making an index of the names costs); a wider
  // one goes through an index made on the first question.
  if (m_campos.size() <= 64) {
    for (const auto& c : m_campos)
      if (c->FieldName() == nome) return c.get();
    for (const auto& c : m_campos)
      if (mesmoNome(c->FieldName(), nome)) return c.get();
    return nullptr;
  }
  if (m_camposPorNome.isEmpty() && !m_campos.empty()) {
    m_camposPorNome.reserve(qsizetype(m_campos.size()));
    for (const auto& c : m_campos)
      if (!m_camposPorNome.contains(c->FieldName())) m_camposPorNome.insert(c->FieldName(), c.get());
  }
  if (const auto it = m_camposPorNome.constFind(nome); it != m_camposPorNome.cend()) return it.value();
  for (const auto& c : m_campos)
    if (mesmoNome(c->FieldName(), nome)) return c.get();
  return nullptr;
}

TCampo& TConsulta::FieldByName(const QString& nome) const
{
  if (TCampo* c = FindField(nome)) return *c;
  throw EErro(QStringLiteral("Campo '%1' não encontrado").arg(nome));
}

QStringList TConsulta::nomesCampos() const
{
  QStringList r;
  for (const auto& c : m_campos) r << c->FieldName();
  return r;
}

QVariant TConsulta::valor(int indice) const
{
  if (m_cursor) return m_ativo && !m_cursorVazio && indice >= 0 && indice < int(m_campos.size()) ? m_cursor->valor(indice) : QVariant();
  if (!m_ativo || m_linhas.empty() || m_atual >= int(m_linhas.size())) return {};
  return m_linhas[size_t(m_atual)].value(indice);
}
