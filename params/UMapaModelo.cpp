/*
 * Moves values between model objects, query rows and SQL parameters, guided by a table of column
 * descriptions. TLeitorModelo resolves column positions once and then fills one model per row,
 * while preencherParametros goes the other way and the sql functions build statements whose
 * parameter names it can match. Two sets of conversion rules live here: loading is lenient and
 * leaves a field alone when a value does not convert, whereas definirValor raises an error. Fields
 * are reached through untyped pointers, so the tipo of a column must agree with the real C++ type
 * of its field.
 */
#include "params/UMapaModelo.h"
#include "core/base/UConversao.h"
#include "core/base/UExcecao.h"
#include "core/base/UObjeto.h"
#include "core/bd/UConsulta.h"
#include <QHash>
#include <cmath>
#include <optional>

// Scans the columns ignoring case and returns the first match, or -1 when the name is not mapped.
int TMapaModelo::indice(const QString& coluna) const
{
  for (int i = 0; i < quantidade; ++i)
    if (coluna.compare(QLatin1String(colunas[i].coluna), Qt::CaseInsensitive) == 0) return i;
  return -1;
}

namespace {

// Day zero of the TDateTime calendar, which stands for "no date" when dates are read and when they
// are bound as text.
const QDateTime& dataZero()
{
  static const QDateTime d(QDate(1899, 12, 30), QTime(0, 0));
  return d;
}

// Lenient conversions: a value that does not convert gives nothing.
std::optional<qint64> comoInteiro(const QVariant& v)
{
  switch (v.typeId()) {
  case QMetaType::QString: {
    bool ok = false;
    const qint64 r = v.toString().trimmed().toLongLong(&ok);
    if (ok) return r;
    // Second try for text with decimals: "12,6" becomes 12.6 and rounds to 13, and halves go away
    // from zero, so "2,5" gives 3. "1.234,5" ends up with two points and gives nothing. The finite
    // test keeps "nan" and "inf" away from the rounding.
    const double d = v.toString().trimmed().replace(',', '.').toDouble(&ok);
    if (ok && std::isfinite(d)) return qint64(std::llround(d));
    return std::nullopt;
  }
  case QMetaType::Double:
  case QMetaType::Float: return std::isfinite(v.toDouble()) ? std::optional<qint64>(std::llround(v.toDouble())) : std::nullopt;
  case QMetaType::Bool: return v.toBool() ? 1 : 0;
  case QMetaType::QDateTime:
  case QMetaType::QDate:
  case QMetaType::QByteArray: return std::nullopt;
  default: {
    bool ok = false;
    const qint64 r = v.toLongLong(&ok);
    return ok ? std::optional<qint64>(r) : std::nullopt;
  }
  }
}

// Unlike comoInteiro, text goes through the shared conversion routine, and its exception is turned
// into an empty result so that the callers can test instead of catch.
std::optional<double> comoReal(const QVariant& v)
{
  if (v.typeId() == QMetaType::QString) {
    try {
      return conv::textoParaReal(v.toString());
    } catch (const EErro&) {
      return std::nullopt;
    }
  }
  if (v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QByteArray) return std::nullopt;
  bool ok = false;
  const double r = v.toDouble(&ok);
  return ok ? std::optional<double>(r) : std::nullopt;
}

// Has two kinds of empty answer: nullopt means the value did not convert, while an optional
// holding a null QDateTime means it converted to "no date", which the callers store. Numbers are
// not taken as dates.
std::optional<QDateTime> comoDataHora(const QVariant& v)
{
  QDateTime d;
  if (v.typeId() == QMetaType::QDateTime) d = v.toDateTime();
  else if (v.typeId() == QMetaType::QDate) d = v.toDate().startOfDay();
  else if (v.typeId() == QMetaType::QString) {
    try {
      d = conv::textoParaDataHora(v.toString());
    } catch (const EErro&) {
      return std::nullopt;
    }
  } else return std::nullopt;
  // The zero date, compared by its parts (an equality of local times would
  // convert both through the time zone on every value read).
  if (d.date() == dataZero().date() && d.time() == dataZero().time()) return QDateTime();
  return d;
}

// Stores a value read from the database (typed loaders). Returns false when it does not convert.
bool armazenar(void* campo, const TColunaModelo& c, const QVariant& v)
{
  // Each cast relies on campo pointing to the type that c.tipo names. On a false return the field
  // has not been touched.
  switch (c.tipo) {
  case TTipoColuna::Texto: *static_cast<QString*>(campo) = conv::paraTexto(v); return true;
  case TTipoColuna::Binario:
    *static_cast<QByteArray*>(campo) = v.typeId() == QMetaType::QByteArray ? v.toByteArray() : v.toString().toUtf8();
    return true;
  case TTipoColuna::Inteiro:
    // The range test comes before the narrowing: 2147483648 is refused instead of wrapping to a
    // negative number.
    if (const auto i = comoInteiro(v); i && *i >= INT_MIN && *i <= INT_MAX) { *static_cast<int*>(campo) = int(*i); return true; }
    return false;
  case TTipoColuna::Inteiro64:
    if (const auto i = comoInteiro(v)) { *static_cast<qint64*>(campo) = *i; return true; }
    return false;
  case TTipoColuna::Real:
    if (const auto d = comoReal(v)) { *static_cast<double*>(campo) = *d; return true; }
    return false;
  case TTipoColuna::DataHora:
    if (const auto d = comoDataHora(v)) { *static_cast<QDateTime*>(campo) = *d; return true; }
    return false;
  case TTipoColuna::Logico:
    // Only 1 is true; 0, 2 and values that do not convert all store false, so this case never
    // reports a failure.
    if (const auto i = comoInteiro(v)) { *static_cast<bool*>(campo) = *i == 1; return true; }
    *static_cast<bool*>(campo) = false;
    return true;
  case TTipoColuna::Enumeracao: {
    const int n = c.nomesEnumeracao ? int(c.nomesEnumeracao().size()) : 0;
    // The number of names sets the range: with three names 0 to 2 are accepted and 3 is refused.
    // Without a names function n is 0 and every value is refused.
    if (const auto i = comoInteiro(v); i && *i >= 0 && *i < n) { *static_cast<quint8*>(campo) = quint8(*i); return true; }
    if (v.typeId() == QMetaType::QString && c.nomesEnumeracao) {
      // Text that gave no valid ordinal is tried as a value name, in exact case: "pdiPergunta"
      // stores 2.
      const int k = int(c.nomesEnumeracao().indexOf(v.toString().trimmed(), 0));
      if (k >= 0) { *static_cast<quint8*>(campo) = quint8(k); return true; }
    }
    return false;
  }
  }
  return false;
}

// The state a field takes for a database null. An enumeration goes to ordinal 0, its first value,
// so null and 0 cannot be told apart afterwards.
void zerar(void* campo, const TColunaModelo& c)
{
  switch (c.tipo) {
  case TTipoColuna::Texto: static_cast<QString*>(campo)->clear(); break;
  case TTipoColuna::Binario: static_cast<QByteArray*>(campo)->clear(); break;
  case TTipoColuna::Inteiro: *static_cast<int*>(campo) = 0; break;
  case TTipoColuna::Inteiro64: *static_cast<qint64*>(campo) = 0; break;
  case TTipoColuna::Real: *static_cast<double*>(campo) = 0; break;
  case TTipoColuna::DataHora: *static_cast<QDateTime*>(campo) = QDateTime(); break;
  case TTipoColuna::Logico: *static_cast<bool*>(campo) = false; break;
  case TTipoColuna::Enumeracao: *static_cast<quint8*>(campo) = 0; break;
  }
}

TTipoPropriedade tipoPropriedade(TTipoColuna t)
{
  switch (t) {
  case TTipoColuna::Texto: return TTipoPropriedade::Texto;
  case TTipoColuna::Inteiro: return TTipoPropriedade::Inteiro;
  case TTipoColuna::Inteiro64: return TTipoPropriedade::Inteiro64;
  case TTipoColuna::Real: return TTipoPropriedade::Real;
  case TTipoColuna::DataHora: return TTipoPropriedade::DataHora;
  case TTipoColuna::Logico: return TTipoPropriedade::Logico;
  case TTipoColuna::Binario: return TTipoPropriedade::Binario;
  case TTipoColuna::Enumeracao: return TTipoPropriedade::Enumeracao;
  }
  return TTipoPropriedade::Texto;
}

// Type names as the property registry shows them. Enumerations give an empty name here;
// propriedades supplies their list of value names instead.
const char* nomeTipo(TTipoColuna t)
{
  switch (t) {
  case TTipoColuna::Texto: return "string";
  case TTipoColuna::Inteiro: return "Integer";
  case TTipoColuna::Inteiro64: return "Int64";
  case TTipoColuna::Real: return "Double";
  case TTipoColuna::DataHora: return "TDateTime";
  case TTipoColuna::Logico: return "Boolean";
  case TTipoColuna::Binario: return "TBytes";
  case TTipoColuna::Enumeracao: return "";
  }
  return "";
}

} // namespace

namespace mapa {

QVariant valor(const TObjeto& modelo, const TMapaModelo& m, int i)
{
  // campo takes a modifiable model, hence the cast; the pointer is only read from below.
  void* campo = m.campo(const_cast<TObjeto&>(modelo), i);
  switch (m.colunas[i].tipo) {
  case TTipoColuna::Texto: return *static_cast<const QString*>(campo);
  case TTipoColuna::Binario: return *static_cast<const QByteArray*>(campo);
  case TTipoColuna::Inteiro: return *static_cast<const int*>(campo);
  case TTipoColuna::Inteiro64: return qlonglong(*static_cast<const qint64*>(campo));
  case TTipoColuna::Real: return *static_cast<const double*>(campo);
  case TTipoColuna::DataHora: return *static_cast<const QDateTime*>(campo);
  case TTipoColuna::Logico: return *static_cast<const bool*>(campo);
  // Widened to int so that the variant carries the ordinal as a number.
  case TTipoColuna::Enumeracao: return int(*static_cast<const quint8*>(campo));
  }
  return {};
}

// Strict setter of the registry: a value that does not fit raises EConversao
// (the generic loader ignores the error and leaves the property as it was).
void definirValor(TObjeto& modelo, const TMapaModelo& m, int i, const QVariant& v)
{
  const TColunaModelo& c = m.colunas[i];
  void* campo = m.campo(modelo, i);
  const auto recusa = [&] { throw EConversao(QStringLiteral("Valor inválido para a propriedade %1").arg(QLatin1String(c.propriedade))); };
  // Null is accepted for every type and resets the field, so it never reaches the refusals below.
  if (v.isNull()) {
    zerar(campo, c);
    return;
  }
  switch (c.tipo) {
  case TTipoColuna::Texto: {
    // Upper-casing happens only in this setter; text loaded from a query keeps its case.
    const QString t = conv::paraTexto(v);
    *static_cast<QString*>(campo) = (c.opcoes & ocMaiusculas) ? t.toUpper() : t;
    return;
  }
  case TTipoColuna::Logico: {
    if (v.typeId() == QMetaType::Bool) { *static_cast<bool*>(campo) = v.toBool(); return; }
    // Stricter than loading: 2 is refused here, while armazenar would store false. Text "1" and
    // "0" pass through the same conversion, and the words true and false are tried after it.
    const auto n = comoInteiro(v);
    if (n && (*n == 0 || *n == 1)) { *static_cast<bool*>(campo) = *n == 1; return; }
    if (v.typeId() == QMetaType::QString) {
      const QString t = v.toString().trimmed();
      if (t.compare(u"true", Qt::CaseInsensitive) == 0) { *static_cast<bool*>(campo) = true; return; }
      if (t.compare(u"false", Qt::CaseInsensitive) == 0) { *static_cast<bool*>(campo) = false; return; }
    }
    recusa();
    return;
  }
  default:
    // The other types share the loader's conversion, but here its false return becomes an
    // exception and the field keeps its old value.
    if (!armazenar(campo, c, v)) recusa();
  }
}

// Builds the property list with a reader and a writer for each column, both going through valor
// and definirValor.
std::vector<TPropriedade> propriedades(const TMapaModelo& m)
{
  std::vector<TPropriedade> r;
  r.reserve(size_t(m.quantidade));
  for (int i = 0; i < m.quantidade; ++i) {
    const TColunaModelo& c = m.colunas[i];
    TPropriedade p;
    p.nome = QString::fromLatin1(c.propriedade);
    p.tipo = tipoPropriedade(c.tipo);
    p.nomeTipo = QString::fromLatin1(nomeTipo(c.tipo));
    if (c.nomesEnumeracao) p.nomesEnumeracao = c.nomesEnumeracao();
    // The closures keep the address of the map, not a copy, so the map must outlive the returned
    // list.
    const TMapaModelo* mm = &m;
    p.ler = [mm, i](const TObjeto& o) { return valor(o, *mm, i); };
    p.escrever = [mm, i](TObjeto& o, const QVariant& v) { definirValor(o, *mm, i, v); };
    r.push_back(std::move(p));
  }
  return r;
}

// Resolves the columns again on every call. To load many rows, build one TLeitorModelo and reuse
// it.
void carregar(const TConsulta& q, TObjeto& modelo, const TMapaModelo& m) { TLeitorModelo(q, m).carregar(q, modelo); }

// Finds each mapped column in the result set once, ignoring case, and decides which ones can skip
// the variant conversion. The two vectors run parallel to the map's columns and are indexed by the
// same i.
TLeitorModelo::TLeitorModelo(const TConsulta& q, const TMapaModelo& m) : m_mapa(m)
{
  QHash<QString, int> indices;
  const QStringList nomes = q.nomesCampos();
  indices.reserve(nomes.size());
  // When two result columns share a name, the later position replaces the earlier one.
  for (int i = 0; i < nomes.size(); ++i) indices.insert(nomes[i].toUpper(), i);
  m_posicoes.reserve(size_t(m.quantidade));
  for (int i = 0; i < m.quantidade; ++i) {
    const TColunaModelo& c = m.colunas[i];
    const QString nome = c.nomeLeitura();
    const auto achado = indices.constFind(nome.toUpper());
    if (achado == indices.constEnd() && !(c.opcoes & ocSeExistir))
      q.FieldByName(nome); // raises the query's own error for the missing column
    // -1 marks an optional column that this query does not return.
    m_posicoes.push_back(achado == indices.constEnd() ? -1 : achado.value());
  }
  // A column is direct when its database type can be read straight into the field. Integer fields
  // need an integer column, since a decimal one has to be rounded by comoInteiro; real fields take
  // both kinds. Binary, date and enumeration columns stay on the slower route, which handles the
  // zero date and the ordinal range.
  m_direto.reserve(size_t(m.quantidade));
  for (int i = 0; i < m.quantidade; ++i) {
    const int posicao = m_posicoes[size_t(i)];
    const TTipoCampo t = posicao < 0 ? TTipoCampo::ftUnknown : const_cast<TConsulta&>(q).Fields(posicao).DataType(); // only read
    const bool inteiro = t == TTipoCampo::ftInteger || t == TTipoCampo::ftLargeint;
    bool direto = false;
    switch (m.colunas[i].tipo) {
    case TTipoColuna::Texto: direto = posicao >= 0; break;
    case TTipoColuna::Real: direto = inteiro || t == TTipoCampo::ftFloat; break;
    case TTipoColuna::Inteiro:
    case TTipoColuna::Inteiro64:
    case TTipoColuna::Logico: direto = inteiro; break;
    default: break;
    }
    m_direto.push_back(direto);
  }
}

void TLeitorModelo::carregar(const TConsulta& q, TObjeto& modelo) const
{
  // A forward-only query reads its typed values from the fetched row.
  const bool avante = q.SomenteAvante();
  // Positions come from the constructor's query, so q must return the same columns in the same
  // order.
  for (int i = 0; i < m_mapa.quantidade; ++i) {
    const TColunaModelo& c = m_mapa.colunas[i];
    void* campo = m_mapa.campo(modelo, i);
    const int posicao = m_posicoes[size_t(i)];
    if (posicao < 0) {
      // The default is a text converted like a database value, so "1" sets a logical field to
      // true. Without a default the field keeps what it held.
      if (c.seAusente) armazenar(campo, c, QString::fromLatin1(c.seAusente));
      continue;
    }
    if (avante && m_direto[size_t(i)]) {
      if (c.tipo == TTipoColuna::Texto) {
        *static_cast<QString*>(campo) = q.texto(posicao); // null: empty, as zerar leaves it
        continue;
      }
      // Nulls are handled before the typed reads, so that they reset the field exactly as on the
      // variant route.
      if (q.nulo(posicao)) {
        zerar(campo, c);
        continue;
      }
      switch (c.tipo) {
      case TTipoColuna::Real: *static_cast<double*>(campo) = q.real(posicao); break;
      case TTipoColuna::Inteiro64: *static_cast<qint64*>(campo) = q.inteiro64(posicao); break;
      case TTipoColuna::Logico: *static_cast<bool*>(campo) = q.inteiro64(posicao) == 1; break;
      // Only Inteiro gets here. A number outside the int range leaves the field unchanged,
      // matching armazenar.
      default: {
        const qint64 n = q.inteiro64(posicao);
        if (n >= INT_MIN && n <= INT_MAX) *static_cast<int*>(campo) = int(n);
      }
      }
      continue;
    }
    // The result of armazenar is ignored: a value that does not convert leaves the field as it
    // was, so a model reused for several rows keeps the earlier value.
    const QVariant v = q.valor(posicao);
    if (v.isNull()) zerar(campo, c);
    else armazenar(campo, c, v);
  }
}

// Walks the parameters of the query rather than the columns, so a statement may use just some of
// them. Names are matched ignoring case.
void preencherParametros(TConsulta& q, const TObjeto& modelo, const TMapaModelo& m)
{
  QHash<QString, int> porParametro;
  porParametro.reserve(m.quantidade);
  for (int i = 0; i < m.quantidade; ++i) porParametro.insert(m.colunas[i].nomeParametro().toUpper(), i);
  TParametros& params = q.Params();
  for (int k = 0; k < params.Count(); ++k) {
    TParametro& p = params.Items(k);
    const auto achado = porParametro.constFind(p.Name().toUpper());
    // A parameter that no column claims, such as an extra one in the condition, is left for the
    // caller to set.
    if (achado == porParametro.constEnd()) continue;
    const int i = achado.value();
    const TColunaModelo& c = m.colunas[i];
    const QVariant v = valor(modelo, m, i);
    switch (c.tipo) {
    case TTipoColuna::Texto: p.setAsString(v.toString()); break;
    case TTipoColuna::Binario: p.setAsBlob(v.toByteArray()); break;
    case TTipoColuna::Inteiro:
    case TTipoColuna::Enumeracao: p.setAsInteger(v.toInt()); break;
    case TTipoColuna::Logico: p.setAsInteger(v.toBool() ? 1 : 0); break;
    case TTipoColuna::Inteiro64: p.setAsLargeInt(v.toLongLong()); break;
    case TTipoColuna::Real: p.setAsFloat(v.toDouble()); break;
    case TTipoColuna::DataHora: {
      const QDateTime d = v.toDateTime();
      // The text option is tested first and has no null: an empty date is bound as "30.12.1899
      // 00:00:00", and 5 March 2024 at 14:30 as "05.03.2024 14:30:00". Otherwise an empty date is
      // bound as a null QDateTime, and ocParamData cuts the time back to the start of the day.
      if (c.opcoes & ocParamDataTexto)
        p.setAsString((d.isValid() ? d : dataZero()).toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")));
      else if (!d.isValid())
        p.setAsDateTime(QDateTime());
      else if (c.opcoes & ocParamData)
        p.setAsDateTime(d.date().startOfDay());
      else
        p.setAsDateTime(d);
      break;
    }
    }
  }
}

QString listaColunas(const TMapaModelo& m)
{
  QStringList r;
  for (int i = 0; i < m.quantidade; ++i) {
    const TColunaModelo& c = m.colunas[i];
    // The alias gives the result column the name under which a reader can look it up, for columns
    // whose leitura is set.
    r << (c.leitura ? QString::fromLatin1(c.coluna) + " AS " + QString::fromLatin1(c.leitura) : QString::fromLatin1(c.coluna));
  }
  return r.join(QStringLiteral(", "));
}

// tabela and condicao go into the text as given, so condicao must bring its own WHERE; when it is
// empty the statement covers every row.
QString sqlAtualizar(const TMapaModelo& m, const QString& tabela, const QString& condicao, bool comoTabela)
{
  QStringList partes;
  for (int i = 0; i < m.quantidade; ++i) {
    const TColunaModelo& c = m.colunas[i];
    // With comoTabela, keys and columns marked ocNaoAtualiza stay out of the SET list; without it
    // every mapped column is written.
    if (comoTabela && (c.opcoes & (ocNaoAtualiza | ocChave))) continue;
    partes << "\n  " + tabela + "." + QString::fromLatin1(c.coluna) + " = :" + c.nomeParametro();
  }
  QString sql = "UPDATE " + tabela + " SET" + partes.join(',');
  if (!condicao.isEmpty()) sql += "\n" + condicao;
  return sql;
}

// Both lists are filled in the same pass, which keeps each value under its column. Keys are
// included.
QString sqlInserir(const TMapaModelo& m, const QString& tabela)
{
  QStringList colunas, valores;
  for (int i = 0; i < m.quantidade; ++i) {
    colunas << QString::fromLatin1(m.colunas[i].coluna);
    valores << ":" + m.colunas[i].nomeParametro();
  }
  return "INSERT INTO " + tabela + " (" + colunas.join(", ") + ")\nVALUES (" + valores.join(", ") + ")";
}

QString sqlAtualizarOuInserir(const TMapaModelo& m, const QString& tabela, const QString& matching)
{
  // sqlInserir starts with "INSERT INTO", so the prefix yields "UPDATE OR INSERT INTO". Without a
  // MATCHING list the database matches rows by the primary key.
  QString sql = "UPDATE OR " + sqlInserir(m, tabela);
  if (!matching.isEmpty()) sql += "\nMATCHING (" + matching + ")";
  return sql;
}

} // namespace mapa
