/*
 * Loads a stored report group, runs its member queries and folds their joined rows into one
 * in-memory dataset. LoadGroup turns the stored definition into members, computed fields and
 * parameters; Open then walks the combinations of member rows and adds one output row per run of
 * equal key values. Members are joined in memory: a member's links read the current rows of
 * members before it, so order in the member list matters and the main query comes first. Computed
 * fields read those same current rows through their abbreviations. A generation counter raised by
 * Open tells the cached column positions and link values when they are stale.
 */
#include "reporting/reporttool/UQueryGroup.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsultasSomenteLeitura.h"
#include "core/bd/UFiltroDados.h"
#include "core/funcoes/UFormataDataHora.h"
#include "core/funcoes/UNumeros.h"
#include "reporting/reporttool/UCatalogoRelatorios.h"
#include <QRegularExpression>

using namespace ExprRelatorio;

namespace {

// Two backslashes end each binding of a query parameter to a group parameter.
// FMontaTextoFiltroAgrup writes them and step 3 of ApplyFilter cuts at them, so both must use this
// constant.
const QString kQgSeparadorVinculo = QStringLiteral("\\\\");

// Writes one side of a comparison: type 0 as typed, type 1 as a quoted literal, type 2 as a
// placeholder, so CLI becomes [[CLI]] and gets its value in ApplyFilter. Another type gives an
// empty text, which qgCondicao takes as "no value".
QString qgValorFiltro(int tipo, const QString& p)
{
  switch (tipo) {
  case 0: return p;
  case 1: return FLiteralFiltro(p);
  case 2: return QStringLiteral("[[") + p + QStringLiteral("]]");
  default: return QString();
  }
}

// Turns one stored filter row into condition text; an empty result means the row adds no
// condition. With campoTabela CODCLI, tipoFiltro 0, tipoParam1 2 and parametro1 CLI the result is
// {{CODCLI = [[CLI]]}}.
QString qgCondicao(const TFiltroAgrup& r)
{
  const QString& f = r.campoTabela;
  const QString v1 = qgValorFiltro(r.tipoParam1, r.parametro1);
  const QString v2 = qgValorFiltro(r.tipoParam2, r.parametro2);
  static const char* const ops[] = {" = ", " <> ", " < ", " > ", " <= ", " >= "};
  // The double braces matter: ApplyFilter replaces [[...]] only inside them, and copies what lies
  // outside unchanged.
  const auto par = [&](const char* op, const QString& v) { return QStringLiteral("{{") + f + QLatin1String(op) + v + QStringLiteral("}}"); };
  switch (r.tipoFiltro) {
  // The filter type is also the index into ops, so the order of that table must follow the stored
  // codes 0 to 5.
  case 0: case 1: case 2: case 3: case 4: case 5:
    return v1.isEmpty() ? QString() : par(ops[r.tipoFiltro], v1);
  case 6: case 7: {
    // Pattern filters ignore tipoParam1 and quote parametro1 itself, which is why they need no
    // braces. Both SQL wildcards become '*', so AB% is compared as AB*; '_' therefore matches like
    // '%' here.
    if (r.parametro1.isEmpty()) return QString();
    QString padrao = r.parametro1;
    padrao.replace(QLatin1Char('%'), QLatin1Char('*')).replace(QLatin1Char('_'), QLatin1Char('*'));
    return f + (r.tipoFiltro == 6 ? QStringLiteral(" = ") : QStringLiteral(" <> ")) + FLiteralFiltro(padrao);
  }
  case 8:
    // A range with one side missing shrinks to a single comparison. Type 8 includes both limits,
    // while type 9 takes what lies strictly outside them, hence "or" instead of "and".
    if (!v1.isEmpty() && !v2.isEmpty()) return par(" >= ", v1) + QStringLiteral(" and ") + par(" <= ", v2);
    if (!v1.isEmpty()) return par(" >= ", v1);
    if (!v2.isEmpty()) return par(" <= ", v2);
    return QString();
  case 9:
    if (!v1.isEmpty() && !v2.isEmpty()) return par(" < ", v1) + QStringLiteral(" or ") + par(" > ", v2);
    if (!v1.isEmpty()) return par(" < ", v1);
    if (!v2.isEmpty()) return par(" > ", v2);
    return QString();
  case 10: return f + QStringLiteral(" is Null");
  case 11: return f + QStringLiteral(" is not Null");
  default: return f;
  }
}

// Gives the word that joins a row's child conditions: "E" for and, "Ou" for or, in either letter
// case.
QString qgJuncao(const QString& tipoRelacao)
{
  if (tipoRelacao.trimmed().compare(QLatin1String("E"), Qt::CaseInsensitive) == 0) return QStringLiteral("and");
  if (tipoRelacao.trimmed().compare(QLatin1String("Ou"), Qt::CaseInsensitive) == 0) return QStringLiteral("or");
  return QString();
}

// Walks the filter rows as a tree, where ramo holds the codFiltro of the parent and 0 is the root,
// and appends the conditions to one flat text. Rows at the root are joined by "and"; children are
// joined by the word their parent carries. A root row 1 of type "Ou" with condition A and a child
// B gives "(A) or (B)".
void qgArvore(const std::vector<TFiltroAgrup>& linhas, int ramo, const QString& juncao, QString& texto, bool raiz, int nivel)
{
  // Stored rows can point back to an earlier branch, for instance through a codFiltro of 0 below
  // the root. The depth limit turns endless recursion into an error.
  if (nivel > 64) throw EBancoDados(QStringLiteral("Os filtros do agrupamento formam um ciclo entre os ramos."));
  for (const TFiltroAgrup& r : linhas) {
    // "Qy" rows are parameter bindings, not conditions; FMontaTextoFiltroAgrup has already written
    // them.
    if (r.ramo != ramo || r.tipoRelacao.trimmed() == QLatin1String("Qy")) continue;
    const QString c = qgCondicao(r);
    if (!c.trimmed().isEmpty()) {
      // A joining word goes only between two conditions: a text that would
      // begin with "and"/"or" is no filter at all.
      if (!texto.trimmed().isEmpty()) texto += raiz ? QStringLiteral(" and ") : QLatin1Char(' ') + juncao + QLatin1Char(' ');
      texto += QLatin1Char('(') + c + QLatin1Char(')');
    }
    // A row that names itself as its branch would be visited again as its own child, so it is not
    // descended into. The recursion runs even when the row's own condition is empty, so its
    // children still count.
    if (r.codFiltro != ramo) qgArvore(linhas, r.codFiltro, qgJuncao(r.tipoRelacao), texto, false, nivel + 1);
  }
}

// Splits at the first occurrence of a character, both sides trimmed.
std::pair<QString, QString> qgDivide(const QString& s, QChar c)
{
  const qsizetype i = s.indexOf(c);
  // Without the separator the whole text is the first part and the second is empty; callers use
  // the empty second part to see that there was no prefix. Only the first separator splits: A.B.C
  // gives A and B.C.
  if (i < 0) return {s.trimmed(), QString()};
  return {s.left(i).trimmed(), s.mid(i + 1).trimmed()};
}

QString qgTextoReal(double v)
{
  QString t = TextoReal(v);
  t.remove(QLatin1Char('.'));
  return t;
}

// A column value as the link filters write it.
QString qgValorColuna(TTipoCampo tipo, const QVariant& v)
{
  // Null becomes an empty text, which ApplyFilter then quotes, so a null link value is compared as
  // an empty one. Dates lose their time of day and times lose their seconds in this form.
  if (v.isNull()) return QString();
  switch (tipo) {
  case TTipoCampo::ftInteger: case TTipoCampo::ftLargeint: return QString::number(v.toLongLong());
  case TTipoCampo::ftFloat: return qgTextoReal(v.toDouble());
  case TTipoCampo::ftDateTime:
    return v.toDateTime().isValid() ? v.toDateTime().toString(QStringLiteral("MM/dd/yyyy")) : QString();
  case TTipoCampo::ftTime: return v.toTime().toString(QStringLiteral("HH:mm"));
  default: return v.toString();
  }
}

void qgAtribui(TParametro& p, QChar tipo, const QVariant& v)
{
  // Null has to be handled before the conversions, which would turn it into 0 or an empty text.
  if (v.isNull()) { p.Clear(); return; }
  if (tipo == 'D') {
    p.setAsDateTime(v.typeId() == QMetaType::QDateTime ? v.toDateTime() : v.typeId() == QMetaType::QDate ? QDateTime(v.toDate(), QTime(0, 0))
                                                                                                         : FNumeroParaDataHora(v.toDouble()));
  } else if (tipo == 'N') {
    p.setAsFloat(v.typeId() == QMetaType::QDateTime ? FDataHoraParaNumero(v.toDateTime()) : v.toDouble());
  } else if (tipo == 'I') {
    p.setAsInteger(v.toInt());
  } else {
    p.setAsString(v.typeId() == QMetaType::QDateTime ? v.toDateTime().toString(QStringLiteral("dd/MM/yyyy")) : v.toString());
  }
}

// Reduces a stored type or operation to its first letter in upper case, so " data" gives D. A
// blank text gives the null character, which callers test with isNull to pick a default.
QChar qgLetra(const QString& s) { return s.trimmed().isEmpty() ? QChar() : s.trimmed().at(0).toUpper(); }

} // namespace

// Builds the filter text of one member: first the bindings, each as parameter=group parameter plus
// the separator, then the condition tree. The bindings must lead, because ApplyFilter takes what
// stands before each separator as a binding and the remainder as the condition.
QString FMontaTextoFiltroAgrup(const std::vector<TFiltroAgrup>& linhas)
{
  QString vinculos;
  for (const TFiltroAgrup& r : linhas)
    if (r.tipoRelacao.trimmed() == QLatin1String("Qy")) vinculos += r.campoTabela + QLatin1Char('=') + r.parametro1 + kQgSeparadorVinculo;
  QString condicao;
  qgArvore(linhas, 0, QString(), condicao, true, 0);
  return vinculos + condicao;
}

// ---------------------------------------------------------------- members

TMembroAgrup::TMembroAgrup() = default;
TMembroAgrup::~TMembroAgrup() = default;

// Finds a column by name without regard to letter case; the first match wins and -1 means not
// found.
int TMembroAgrup::coluna(const QString& nome) const
{
  for (int i = 0; i < colunas.size(); ++i)
    if (colunas[i].compare(nome, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

// Reads the current row in two steps: posicao points into visiveis, and visiveis holds row numbers
// of linhas. With visiveis {2, 5} and posicao 1 the value comes from linhas[5]. A member past its
// end yields null, so an optional query without matching rows still takes part in a combination.
QVariant TMembroAgrup::valor(int c) const
{
  if (eof() || c < 0) return QVariant();
  return linhas[size_t(visiveis[size_t(posicao)])].value(c);
}

// The null character means that the parameter is not declared or its type is blank; BindLinkParams
// and ApplyFilter then derive the type from the value's source. nomesParam and tiposParam run in
// parallel.
QChar TMembroAgrup::tipoParam(const QString& nome) const
{
  for (int i = 0; i < nomesParam.size(); ++i)
    if (nomesParam[i].compare(nome, Qt::CaseInsensitive) == 0) return qgLetra(tiposParam[i]);
  return QChar();
}

// ---------------------------------------------------------------- computed fields

TCampoExpr::TCampoExpr(TQueryGroup* grupo, Tipo tipo, QChar operacao, QString expressao, QString mascara)
  : m_grupo(grupo), m_tipo(tipo), m_operacao(operacao.toUpper()), m_expressao(std::move(expressao)), m_mascara(std::move(mascara))
{
  // Recognises an expression that is just a column, such as PRINCIPAL.VALOR, so analisa can read
  // it without parsing on each row. Only ASCII letters, digits, '_' and '.' pass, and a digit may
  // not come first: neither A.B+1 nor 1.5 qualifies.
  const QString t = m_expressao.trimmed();
  bool simples = t.contains(QLatin1Char('.')) && !t.startsWith(QLatin1Char('.'));
  for (qsizetype i = 0; simples && i < t.size(); ++i) {
    const char16_t c = t.at(i).unicode();
    const bool letra = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
    simples = letra || c == '.' || (i > 0 && c >= '0' && c <= '9');
  }
  if (simples) m_coluna = t.toUpper();
  Reset();
}

// Prepares the accumulators for a new output row. Minimum and maximum start at opposite extremes
// so that the first value replaces both; the long text of character 255 does the same for the
// least text. It also overwrites the last key, so NextGroupRow must store the keys after calling
// this.
void TCampoExpr::Reset()
{
  m_contador = 0;
  m_soma = 0;
  m_maximo = -9.9e100;
  m_minimo = 9.9e100;
  m_maxTexto.clear();
  m_minTexto = QString(2048, QChar(255));
  m_no.reset();
  m_ultimaChave = QString(2048, QChar(255));
}

namespace {
// Declared ahead because analisa uses it before its definition.
PExpression qgLiteral(const TMembroAgrup& membro, int c);
}

// Evaluates the expression against the rows the members stand on now, so the result changes with
// avanca. It leaves the accumulators alone, which lets TextoAtual look at a key before the row is
// accepted.
PExpression TCampoExpr::analisa()
{
  // A lone column gives what the parser would give for it: the row's value
  // (a report function of that name comes first, as in the parser).
  if (!m_coluna.isEmpty()) {
    // Member and column index are looked up once per opening of the group; Open raises the
    // generation, which forces a new lookup. A column that is not found stays at -1 and the text
    // goes to the parser instead.
    if (m_geracaoColuna != m_grupo->geracao()) {
      m_geracaoColuna = m_grupo->geracao();
      m_membroColuna = nullptr;
      m_indiceColuna = -1;
      if (!m_grupo->funcoes().contains(m_coluna)) {
        const auto [abrev, nome] = qgDivide(m_coluna, QLatin1Char('.'));
        if (!nome.isEmpty()) m_membroColuna = m_grupo->membroPorAbrev(abrev);
        if (m_membroColuna) m_indiceColuna = m_membroColuna->coluna(nome);
      }
    }
    if (m_membroColuna && m_indiceColuna >= 0 && m_indiceColuna < m_membroColuna->colunas.size())
      return qgLiteral(*m_membroColuna, m_indiceColuna);
  }
  return ParseReportExpression(m_expressao, &m_grupo->funcoes(),
                               [this](const QString& id, const PParameterList&) { return ResolveIdentifier(id); });
}

QString TCampoExpr::TextoAtual()
{
  const PExpression no = analisa();
  return no ? no->AsString() : QString();
}

// Adds the current row of the members to the running totals. The node is kept, so a field without
// an aggregate operation shows the value of the last row accumulated.
void TCampoExpr::Accumulate()
{
  m_no = analisa();
  ++m_contador;
  const TExprType t = m_no->ExprType();
  if (t == TExprType::ttDateTime || t == TExprType::ttFloat || t == TExprType::ttInteger) {
    // A null number counts as 0 and still raises the counter: 10, null and 20 give a mean of 30 /
    // 3 = 10, and a minimum of 0.
    const double v = m_no->IsNull() ? 0.0 : (t == TExprType::ttDateTime ? m_no->AsDateTime() : m_no->AsFloat());
    m_soma += v;
    if (v > m_maximo) m_maximo = v;
    if (v < m_minimo) m_minimo = v;
  } else if (m_operacao == QLatin1Char('N') || m_operacao == QLatin1Char('X')) {
    // The least and greatest texts serve only those two operations.
    const QString s = m_no->AsString();
    // Texts are ordered by the Windows-1252 comparison, not by QString's own order, so the
    // starting values of Reset must be extremes under it.
    if (FComparaTextoWin1252(s, m_maxTexto) > 0) m_maxTexto = s;
    if (FComparaTextoWin1252(s, m_minTexto) < 0) m_minTexto = s;
  }
}

// Writes a number by the field's type and mask. A text field has no mask applied, so a count or
// sum in it appears as a plain number.
QString TCampoExpr::formata(double v) const
{
  switch (m_tipo) {
  case DataHora: return m_mascara.isEmpty() ? TextoDataHora(v) : FFormataDataHora(m_mascara, v);
  case Real: return m_mascara.isEmpty() ? TextoReal(v) : FFormataValor(m_mascara, v).trimmed();
  default: return TextoReal(v);
  }
}

// Gives the field's text for the finished output row; S and A both sum, C counts, M averages, N
// and X give least and greatest. Any other operation gives the last row's value. Open leaves a
// field out of the row when this text is empty.
QString TCampoExpr::Text() const
{
  switch (m_operacao.unicode()) {
  case 'S': case 'A': return formata(m_soma);
  case 'C': return formata(m_contador);
  case 'M': return m_contador == 0 ? QString() : formata(m_soma / m_contador);
  case 'N': return m_tipo == Texto ? m_minTexto : formata(m_minimo);
  case 'X': return m_tipo == Texto ? m_maxTexto : formata(m_maximo);
  default:
    if (!m_no || m_no->IsNull()) return QString();
    if (m_tipo == DataHora) return formata(m_no->AsDateTime());
    if (m_tipo == Real) return formata(m_no->AsFloat());
    return m_no->AsString();
  }
}

// The numeric counterpart of Text. It returns 0 where there is no value, so Open asks Text first
// and calls this only when that text is not empty. For N and X it gives the numeric extremes, so
// the extremes of text fields must be taken from Text.
double TCampoExpr::Value() const
{
  switch (m_operacao.unicode()) {
  case 'S': case 'A': return m_soma;
  case 'C': return m_contador;
  case 'M': return m_contador == 0 ? 0.0 : m_soma / m_contador;
  case 'N': return m_minimo;
  case 'X': return m_maximo;
  default:
    if (!m_no || m_no->IsNull()) return 0;
    return m_tipo == DataHora ? m_no->AsDateTime() : m_no->AsFloat();
  }
}

// Resolves abbreviation.column for the parser to the value in that member's current row. A name
// without a dot, an unknown member or an unknown column gives null.
PExpression TCampoExpr::ResolveIdentifier(const QString& identificador) const
{
  const auto [abrev, nome] = qgDivide(identificador, QLatin1Char('.'));
  if (nome.isEmpty()) return nullptr;
  const TMembroAgrup* m = m_grupo->membroPorAbrev(abrev);
  if (!m) return nullptr;
  const int c = m->coluna(nome);
  if (c < 0) return nullptr;
  return qgLiteral(*m, c);
}

namespace {

// The value of a member's column in its current row, as the parser's literal.
PExpression qgLiteral(const TMembroAgrup& membro, int c)
{
  const TMembroAgrup* m = &membro;
  const QVariant v = m->valor(c);
  // The column's type, not the value's, picks the literal, so an expression keeps the same type on
  // rows where the value is null. Nulls become 0, false or an empty text.
  switch (m->tipos[size_t(c)]) {
  case TTipoCampo::ftInteger: case TTipoCampo::ftLargeint:
    return std::make_shared<TIntegerLiteral>(qint32(v.toLongLong()));
  case TTipoCampo::ftBoolean: return std::make_shared<TBooleanLiteral>(v.toBool());
  case TTipoCampo::ftFloat: return std::make_shared<TFloatLiteral>(v.toDouble());
  case TTipoCampo::ftDateTime:
    return std::make_shared<TDateTimeLiteral>(v.isNull() ? 0.0 : FDataHoraParaNumero(v.toDateTime()));
  case TTipoCampo::ftTime:
    // A time is a fraction of a day, as in the date-time numbers: 06:00 is 21600000 / 86400000 =
    // 0.25.
    return std::make_shared<TDateTimeLiteral>(v.isNull() ? 0.0 : v.toTime().msecsSinceStartOfDay() / 86400000.0);
  default: return std::make_shared<TStringLiteral>(v.toString());
  }
}

} // namespace

// ---------------------------------------------------------------- the group

TQueryGroup::TQueryGroup(QObject* dono) : TDadosMemoria(dono) {}

TQueryGroup::~TQueryGroup()
{
  Close();
}

// Dropping the execution object makes the next conexao() call build one for the new connection.
// Call this before LoadGroup, because the member queries are created by the object dropped here.
void TQueryGroup::SetDatabaseName(TConexaoBanco* conexao)
{
  m_modelo = conexao;
  m_execucao.reset();
}

// Created on first use, hence the const_cast in a const method. Definitions and member queries
// both run through this one object.
TConexaoBanco* TQueryGroup::conexao() const
{
  if (!m_execucao) const_cast<TQueryGroup*>(this)->m_execucao = std::make_unique<TConsultasSomenteLeitura>(m_modelo);
  return m_execucao->conexao();
}

const TMembroAgrup* TQueryGroup::membroPorAbrev(const QString& abrev) const
{
  for (const auto& m : m_membros)
    if (m->abrev.compare(abrev, Qt::CaseInsensitive) == 0) return m.get();
  return nullptr;
}

// Empties the whole definition, leaving the group as if none were loaded. m_chaves holds bare
// pointers into m_campos, so the two lists must be cleared together.
void TQueryGroup::ClearDefinition()
{
  Close();
  m_membros.clear();
  m_campos.clear();
  m_chaves.clear();
  m_params.Clear();
  m_funcoes.clear();
  fecha();
  m_codAgrup = -1;
}

// Reads the filter rows of one member, found by group and abbreviation; the main query's rows are
// stored under PRINCIPAL. The order by CodFiltro fixes the order of conditions in the text.
QString TQueryGroup::montaFiltro(int codAgrup, const QString& abrev)
{
  TConsulta q(conexao());
  q.setSQL(QStringLiteral("select * from GRel_Agrup_Filtros where CodAgrup = :CodAgrup and AbrevQuery = :AbrevQuery order by CodFiltro"));
  q.ParamByName(QStringLiteral("CodAgrup")).setAsInteger(codAgrup);
  q.ParamByName(QStringLiteral("AbrevQuery")).setAsString(abrev);
  q.Open();
  std::vector<TFiltroAgrup> linhas;
  for (; !q.Eof(); q.Next()) linhas.push_back(FLinhaFiltroRelatorio(q));
  return FMontaTextoFiltroAgrup(linhas);
}

// Names and relation are trimmed, but PARAMETRO1 and PARAMETRO2 keep their spaces, as these can be
// part of the value compared.
TFiltroAgrup FLinhaFiltroRelatorio(const TConsulta& q)
{
  TFiltroAgrup f;
  f.codFiltro = q.FieldByName(QStringLiteral("CODFILTRO")).AsInteger();
  f.ramo = q.FieldByName(QStringLiteral("RAMO")).AsInteger();
  f.tipoRelacao = q.FieldByName(QStringLiteral("TIPORELACAO")).AsString().trimmed();
  f.campoTabela = q.FieldByName(QStringLiteral("CAMPOTABELA")).AsString().trimmed();
  f.tipoFiltro = q.FieldByName(QStringLiteral("TIPOFILTRO")).AsInteger();
  f.tipoParam1 = q.FieldByName(QStringLiteral("TIPOPARAM1")).AsInteger();
  f.parametro1 = q.FieldByName(QStringLiteral("PARAMETRO1")).AsString();
  f.tipoParam2 = q.FieldByName(QStringLiteral("TIPOPARAM2")).AsInteger();
  f.parametro2 = q.FieldByName(QStringLiteral("PARAMETRO2")).AsString();
  return f;
}

// Builds one member: its filter text, its query and the declared types of its parameters. It uses
// m_execucao directly, so conexao() must have run before; montaFiltro sees to that as well.
void TQueryGroup::adicionaQuery(int codQuery, const QString& abrev, bool obrigatorio, const QString& relacao, int codAgrup)
{
  auto m = std::make_unique<TMembroAgrup>();
  m->abrev = abrev;
  m->codigo = codQuery;
  m->obrigatorio = obrigatorio;
  m->relacao = relacao;
  m->filtro = montaFiltro(codAgrup, abrev);

  TConsulta def(conexao());
  def.setSQL(QStringLiteral("select * from GRel_Query where CodQuery = :CodQuery"));
  def.ParamByName(QStringLiteral("CodQuery")).setAsInteger(codQuery);
  def.Open();
  if (def.IsEmpty()) throw EBancoDados(QStringLiteral("Consulta %1 do agrupamento não encontrada.").arg(codQuery));
  const QString sql = def.FieldByName(QStringLiteral("QUERY")).AsString();
  // The stored SQL is handed to this check before a query object is made from it; keep that order.
  m_execucao->exigirConsulta(sql, def.FieldByName(QStringLiteral("DESCRICAO")).AsString().trimmed());
  m->consulta = m_execucao->novaConsulta();
  m->consulta->setSQL(sql);

  TConsulta par(conexao());
  par.setSQL(QStringLiteral("select * from GRel_Query_Param where CodQuery = :CodQuery order by Sequencia"));
  par.ParamByName(QStringLiteral("CodQuery")).setAsInteger(codQuery);
  par.Open();
  for (; !par.Eof(); par.Next()) {
    const QString nome = par.FieldByName(QStringLiteral("PARAMETRO")).AsString().trimmed();
    m->consulta->ParamByName(nome); // a parameter the SQL does not have is an error of the definition
    m->nomesParam << nome;
    m->tiposParam << par.FieldByName(QStringLiteral("TIPOPARAM")).AsString();
  }
  // Added only once complete, so an error above leaves no half-built member in the list.
  m_membros.push_back(std::move(m));
}

void TQueryGroup::LoadGroup(int codAgrup)
{
  // The base dataset's columns and the old members would otherwise mix with the new ones, and
  // indiceCampo would report repeated names.
  if (m_codAgrup != -1) ClearDefinition();
  conexao();
  m_funcoes = CarregaFuncoesRelatorio(conexao());

  TConsulta g(conexao());
  g.setSQL(QStringLiteral("select * from GRel_Agrup where CodAgrup = :CodAgrup"));
  g.ParamByName(QStringLiteral("CodAgrup")).setAsInteger(codAgrup);
  g.Open();
  if (g.IsEmpty()) throw EBancoDados(QStringLiteral("Agrupamento %1 não encontrado.").arg(codAgrup));
  try {
    // The main query must be member 0: NextGroupRow and pula end when the front member runs out,
    // and the other members may link to it.
    adicionaQuery(g.FieldByName(QStringLiteral("QUERYPRINCIPAL")).AsInteger(), QStringLiteral("PRINCIPAL"), true, QString(), codAgrup);

    // The member queries in ORDEMQUERY order: a link names only queries before it.
    TConsulta q(conexao());
    q.setSQL(QStringLiteral("select * from GRel_Agrup_Queries where CodAgrup = :CodAgrup order by OrdemQuery"));
    q.ParamByName(QStringLiteral("CodAgrup")).setAsInteger(codAgrup);
    q.Open();
    for (; !q.Eof(); q.Next())
      adicionaQuery(q.FieldByName(QStringLiteral("CODQUERY")).AsInteger(), q.FieldByName(QStringLiteral("ABREVQUERY")).AsString().trimmed(),
                    q.FieldByName(QStringLiteral("OBRIGATORIO")).AsString().trimmed() == QLatin1String("S"),
                    q.FieldByName(QStringLiteral("RELACAO")).AsString(), codAgrup);

    TConsulta c(conexao());
    c.setSQL(QStringLiteral("select * from GRel_Agrup_Campos where CodAgrup = :CodAgrup order by OrdemCampo"));
    c.ParamByName(QStringLiteral("CodAgrup")).setAsInteger(codAgrup);
    c.Open();
    static const QRegularExpression identificador(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    for (; !c.Eof(); c.Next()) {
      const QString nome = c.FieldByName(QStringLiteral("NOMECAMPO")).AsString().trimmed();
      if (!identificador.match(nome).hasMatch())
        throw EBancoDados(QStringLiteral("\"%1\" não é um nome de coluna válido.").arg(nome));
      if (indiceCampo(nome) >= 0) throw EBancoDados(QStringLiteral("Coluna \"%1\" repetida no agrupamento.").arg(nome));
      const QChar tipoLetra = qgLetra(c.FieldByName(QStringLiteral("TIPO")).AsString());
      const QString mascara = c.FieldByName(QStringLiteral("MASCARA")).AsString().trimmed();
      QChar op = qgLetra(c.FieldByName(QStringLiteral("OPERACAO")).AsString());
      // A field without an operation is a plain value, and plain values are the group keys.
      if (op.isNull()) op = QLatin1Char('V');
      const QString abrev = c.FieldByName(QStringLiteral("ABREVQUERY")).AsString().trimmed();
      const QString campo = c.FieldByName(QStringLiteral("CAMPO")).AsString().trimmed();
      QString expr;
      // The abbreviation selects the source: *FORMULA takes CAMPO as an expression, *TEXTO makes
      // it a quoted constant with inner quotes doubled (D'Oeste becomes 'D''Oeste'), and anything
      // else names a member's column.
      if (abrev.compare(QLatin1String("*FORMULA"), Qt::CaseInsensitive) == 0) expr = campo;
      else if (abrev.compare(QLatin1String("*TEXTO"), Qt::CaseInsensitive) == 0) expr = QLatin1Char('\'') + QString(campo).replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\'');
      else expr = abrev + QLatin1Char('.') + campo;
      TCampoExpr::Tipo tipo = TCampoExpr::Texto;
      if (tipoLetra == 'D') {
        tipo = TCampoExpr::DataHora;
        adicionaCampo(nome, TTipoCampo::ftDateTime);
      } else if (tipoLetra == 'N') {
        tipo = TCampoExpr::Real;
        adicionaCampo(nome, TTipoCampo::ftFloat);
        setMascara(nome, mascara);
      } else {
        adicionaCampo(nome, TTipoCampo::ftString, c.FieldByName(QStringLiteral("TAMANHO")).AsInteger());
      }
      // One entry per column added above, in the same order: Open pairs m_campos[i] with the i-th
      // column definition by position.
      m_campos.push_back(std::make_unique<TCampoExpr>(this, tipo, op, expr, mascara));
      if (op == 'V') m_chaves.push_back(m_campos.back().get());
    }

    TConsulta p(conexao());
    p.setSQL(QStringLiteral("select * from GRel_Agrup_Param where CodAgrup = :CodAgrup order by Sequencia"));
    p.ParamByName(QStringLiteral("CodAgrup")).setAsInteger(codAgrup);
    p.Open();
    QStringList nomes, tipos;
    for (; !p.Eof(); p.Next()) {
      nomes << p.FieldByName(QStringLiteral("PARAMETRO")).AsString().trimmed();
      tipos << p.FieldByName(QStringLiteral("TIPOPARAM")).AsString();
    }
    // The parameters are created from the stored names first. Each then gets a value of its type
    // and is cleared, so it starts out null until the caller fills it.
    m_params.redefinir(nomes);
    for (int i = 0; i < nomes.size(); ++i) {
      TParametro& par = m_params.ParamByName(nomes[i]);
      const QChar t = qgLetra(tipos[i]);
      if (t == 'D') par.setAsDateTime(QDateTime());
      else if (t == 'N') par.setAsFloat(0);
      else par.setAsString(QString());
      par.Clear();
    }
  } catch (...) {
    // A failure partway would leave some members and columns behind while m_codAgrup is still -1,
    // and the next LoadGroup would not clear them.
    ClearDefinition();
    throw;
  }
  // Set last, so that Open refuses to run until a definition has been loaded in full.
  m_codAgrup = codAgrup;
}

// Runs the member's query, copies every row to memory and closes it. Filtering and moving then
// work on that copy, which lets a member be scanned again for each row of the members before it.
void TQueryGroup::abreMembro(TMembroAgrup& m)
{
  m_execucao->abrir(*m.consulta);
  m.colunas = m.consulta->nomesCampos();
  m.tipos.clear();
  for (int i = 0; i < m.consulta->FieldCount(); ++i) m.tipos.push_back(m.consulta->Fields(i).DataType());
  m.linhas.clear();
  const int n = m.consulta->FieldCount();
  for (; !m.consulta->Eof(); m.consulta->Next()) {
    QList<QVariant> l;
    l.reserve(n);
    for (int i = 0; i < n; ++i) l.append(m.consulta->valor(i));
    m.linhas.push_back(std::move(l));
  }
  m.consulta->Close();
  m.aberta = true;
  // The visible row numbers refer to the previous rows, so the filter must be applied anew. A
  // caller that needs the filter text has to save it before calling this.
  m.textoFiltro.clear();
  m.filtroCompilado.reset();
  m.filtroAplicado = false;
}

void TQueryGroup::aplicaFiltroCompilado(TMembroAgrup& m, const QString& texto)
{
  // The same filter on the same rows lets the same rows through (a detail
  // query linked by a key the main query repeats row after row).
  if (m.filtroAplicado && texto == m.textoFiltro) {
    m.posicao = 0;
    return;
  }
  // The filter is compiled again when its text changes or when abreMembro has dropped the compiled
  // form. An empty text means no filter: every row is visible.
  if (texto != m.textoFiltro || (!texto.isEmpty() && !m.filtroCompilado)) {
    m.filtroCompilado = texto.isEmpty() ? nullptr : std::make_unique<TFiltroDados>(texto, m.colunas);
    m.textoFiltro = texto;
  }
  m.visiveis.clear();
  for (int i = 0; i < int(m.linhas.size()); ++i)
    if (!m.filtroCompilado || m.filtroCompilado->aceita(m.linhas[size_t(i)])) m.visiveis.push_back(i);
  m.posicao = 0;
  m.filtroAplicado = true;
}

// Writes a group parameter as it appears in place of a [[...]] placeholder. Null becomes an empty
// quoted text, so the comparison keeps its right-hand side.
QString TQueryGroup::valorParaFiltro(const TParametro& p) const
{
  if (p.IsNull()) return QStringLiteral("''");
  switch (p.DataType()) {
  case TTipoCampo::ftInteger: case TTipoCampo::ftLargeint: return QString::number(p.Value().toLongLong());
  case TTipoCampo::ftFloat: return qgTextoReal(p.Value().toDouble());
  case TTipoCampo::ftDateTime: return p.Value().toDateTime().toString(QStringLiteral("MM/dd/yyyy"));
  default: return FLiteralFiltro(p.Value().toString());
  }
}

// Fills the query parameters that a link sets, the terms whose left side begins with '*'. In
// *CLI=PRINCIPAL.CODCLI&DATA=PRINCIPAL.DATA the first term sets parameter CLI from the main
// query's current row; the second is skipped here and becomes a filter in ApplyFilter.
void TQueryGroup::BindLinkParams(int i)
{
  TMembroAgrup& m = *m_membros[size_t(i)];
  TParametros& ps = m.consulta->Params();
  // Clears values left from the previous row. It also clears those bound to group parameters, so
  // this method must run before ApplyFilter, which sets them again.
  for (int k = 0; k < ps.Count(); ++k) ps.Items(k).Clear();
  if (m.relacao.trimmed().isEmpty()) return;
  for (const QString& termo : m.relacao.split(QLatin1Char('&'))) {
    if (termo.trimmed().isEmpty()) continue;
    const auto [esq, dir] = qgDivide(termo, QLatin1Char('='));
    const auto [abrevEsq, a0] = qgDivide(esq, QLatin1Char('.'));
    const QString a = a0.isEmpty() ? abrevEsq : a0;
    if (!a.startsWith(QLatin1Char('*'))) continue;
    const auto [y, b] = qgDivide(dir, QLatin1Char('.'));
    const TMembroAgrup* origem = nullptr;
    // Only members before this one are searched: their rows are already placed, while later ones
    // are not.
    for (int j = 0; j < i; ++j)
      if (m_membros[size_t(j)]->abrev.compare(y, Qt::CaseInsensitive) == 0) origem = m_membros[size_t(j)].get();
    if (!origem) throw EBancoDados(QStringLiteral("Consulta \"%1\" da relação não encontrada antes de \"%2\".").arg(y, m.abrev));
    const int c = origem->coluna(b);
    if (c < 0) throw EBancoDados(QStringLiteral("Campo \"%1\" não encontrado na consulta \"%2\".").arg(b, y));
    const QString nome = a.mid(1);
    // A declared type wins; otherwise the source column decides, so an undeclared parameter still
    // receives a number or date as such.
    QChar tipo = m.tipoParam(nome);
    if (tipo.isNull()) {
      const TTipoCampo tc = origem->tipos[size_t(c)];
      tipo = tc == TTipoCampo::ftInteger || tc == TTipoCampo::ftLargeint ? QLatin1Char('I')
             : tc == TTipoCampo::ftFloat                                 ? QLatin1Char('N')
             : tc == TTipoCampo::ftDateTime                              ? QLatin1Char('D')
                                                                         : QLatin1Char('T');
    }
    qgAtribui(m.consulta->ParamByName(nome), tipo, origem->valor(c));
  }
}

void TQueryGroup::ApplyFilter(int i)
{
  TMembroAgrup& m = *m_membros[size_t(i)];
  // Within one opening the group's parameters and the filter do not change:
  // the same link values give the same text.
  const auto mesmoValor = [](const QVariant& a, const QVariant& b) {
    return a.isNull() == b.isNull() && a.metaType() == b.metaType() && a == b;
  };
  // A shortcut for members without parameters: when the link values equal those of the last
  // filtering, rewinding is enough. Members with parameters are marked closed by Reposition first,
  // so they go the full way and get their bindings again.
  if (m.aberta && m.filtroAplicado && m.geracaoLigacao == m_geracao) {
    bool igual = true;
    for (size_t k = 0; igual && k < m.colunasLigacao.size(); ++k)
      igual = mesmoValor(m.colunasLigacao[k].first->valor(m.colunasLigacao[k].second), m.valoresLigacao[qsizetype(k)]);
    if (igual) {
      m.posicao = 0;
      return;
    }
  }
  // Invalidates the remembered link until the new filter has been applied; an exception on the way
  // must not leave old values that look current.
  m.geracaoLigacao = 0;
  m.colunasLigacao.clear();
  m.valoresLigacao.clear();
  // 1-2: the link terms, each a typed comparison with a quoted value.
  QStringList ligacoes;
  if (!m.relacao.trimmed().isEmpty()) {
    for (const QString& termo : m.relacao.split(QLatin1Char('&'))) {
      if (termo.trimmed().isEmpty()) continue;
      const auto [esq, dir] = qgDivide(termo, QLatin1Char('='));
      const auto [abrevEsq, a0] = qgDivide(esq, QLatin1Char('.'));
      const QString a = a0.isEmpty() ? abrevEsq : a0;
      // A '*' term names a query parameter, which BindLinkParams has set already.
      if (a.startsWith(QLatin1Char('*'))) continue;
      const auto [y, b] = qgDivide(dir, QLatin1Char('.'));
      const TMembroAgrup* origem = nullptr;
      for (int j = 0; j < i; ++j)
        if (m_membros[size_t(j)]->abrev.compare(y, Qt::CaseInsensitive) == 0) origem = m_membros[size_t(j)].get();
      if (!origem) throw EBancoDados(QStringLiteral("Consulta \"%1\" da relação não encontrada antes de \"%2\".").arg(y, m.abrev));
      const int c = origem->coluna(b);
      if (c < 0) throw EBancoDados(QStringLiteral("Campo \"%1\" não encontrado na consulta \"%2\".").arg(b, y));
      ligacoes << a + QLatin1Char('=') + FLiteralFiltro(qgValorColuna(origem->tipos[size_t(c)], origem->valor(c)));
      m.colunasLigacao.emplace_back(origem, c);
      m.valoresLigacao.append(origem->valor(c));
    }
  }
  const QString ligacao = ligacoes.join(QStringLiteral(" and "));

  // 3: the bindings of query parameters to group parameters.
  QString resto = m.filtro;
  // Cuts off one leading binding per pass until only the condition text remains in resto. A null
  // group parameter clears the query parameter instead of binding 0 or an empty text.
  for (qsizetype k = resto.indexOf(kQgSeparadorVinculo); k >= 0; k = resto.indexOf(kQgSeparadorVinculo)) {
    const auto [p, g] = qgDivide(resto.left(k), QLatin1Char('='));
    resto = resto.mid(k + kQgSeparadorVinculo.size());
    const TParametro& gp = m_params.ParamByName(g);
    TParametro& qp = m.consulta->ParamByName(p);
    if (gp.IsNull()) qp.Clear();
    else {
      QChar t = m.tipoParam(p);
      if (t.isNull()) t = gp.DataType() == TTipoCampo::ftDateTime ? QLatin1Char('D') : gp.DataType() == TTipoCampo::ftFloat ? QLatin1Char('N') : QLatin1Char('T');
      qgAtribui(qp, t, gp.Value());
    }
  }

  // 4: "{{...}}" segments with their "[[G]]" placeholders written as values.
  QString condicao;
  // Text outside the braces is copied as it stands. With G null, ({{CLI = [[G]]}}) becomes (CLI =
  // ''). An opening mark without its closing one raises an error rather than dropping part of the
  // filter.
  qsizetype pos = 0;
  while (pos < resto.size()) {
    const qsizetype ini = resto.indexOf(QStringLiteral("{{"), pos);
    if (ini < 0) { condicao += resto.mid(pos); break; }
    const qsizetype fim = resto.indexOf(QStringLiteral("}}"), ini + 2);
    if (fim < 0) throw EBancoDados(QStringLiteral("Filtro da consulta \"%1\" sem \"}}\" de fechamento.").arg(m.abrev));
    condicao += resto.mid(pos, ini - pos);
    QString seg = resto.mid(ini + 2, fim - ini - 2);
    QString escrito;
    qsizetype q = 0;
    while (q < seg.size()) {
      const qsizetype a = seg.indexOf(QStringLiteral("[["), q);
      if (a < 0) { escrito += seg.mid(q); break; }
      const qsizetype b = seg.indexOf(QStringLiteral("]]"), a + 2);
      if (b < 0) throw EBancoDados(QStringLiteral("Filtro da consulta \"%1\" sem \"]]\" de fechamento.").arg(m.abrev));
      escrito += seg.mid(q, a - q);
      const QString nome = seg.mid(a + 2, b - a - 2).trimmed();
      escrito += valorParaFiltro(m_params.ParamByName(nome));
      q = b + 2;
    }
    condicao += escrito;
    pos = fim + 2;
  }

  // 5: both parts.
  QString texto;
  // Without the brackets an "or" in the condition would let rows through that do not match the
  // link.
  if (!ligacao.trimmed().isEmpty() && !condicao.trimmed().isEmpty())
    texto = QLatin1Char('(') + ligacao + QStringLiteral(") and (") + condicao + QLatin1Char(')');
  else if (!ligacao.trimmed().isEmpty()) texto = ligacao;
  else texto = condicao.trimmed();
  // A closed member has no rows to filter yet, so the text is only kept; Reposition picks it up
  // and applies it after the query has run.
  if (m.aberta) {
    aplicaFiltroCompilado(m, texto);
    m.geracaoLigacao = m_geracao;
  } else m.textoFiltro = texto, m.filtroCompilado.reset(), m.filtroAplicado = false;
}

// Brings member k and those after it in line with the current rows of the members before them. It
// goes forward because each link may read a member placed a step earlier.
void TQueryGroup::Reposition(int k)
{
  for (int j = k; j < int(m_membros.size()); ++j) {
    TMembroAgrup& m = *m_membros[size_t(j)];
    // A query with parameters must run again for each new row before it. Parameters are bound
    // before opening, and the filter text is saved because abreMembro clears it.
    if (m.consulta->Params().Count() > 0) {
      m.aberta = false;
      BindLinkParams(j);
      ApplyFilter(j);
      const QString texto = m.textoFiltro;
      abreMembro(m);
      aplicaFiltroCompilado(m, texto);
    } else {
      // Without parameters the rows are the same throughout one opening, so the query runs once
      // and is only filtered again.
      if (!m.aberta) abreMembro(m);
      ApplyFilter(j);
    }
    m.posicao = 0;
  }
}

// Moves to the next combination like an odometer: the last member steps first, and one that runs
// out passes the step to the member before it, after which the later ones start over. Two main
// rows with three details each give six combinations. Members already at their end are skipped;
// false means none could move on.
bool TQueryGroup::avanca()
{
  for (int j = int(m_membros.size()) - 1; j >= 0; --j) {
    TMembroAgrup& m = *m_membros[size_t(j)];
    if (m.eof()) continue;
    ++m.posicao;
    if (!m.eof()) {
      Reposition(j + 1);
      return true;
    }
  }
  return false;
}

// Skips combinations in which a mandatory member has no rows, as an inner join would. Optional
// members are not tested and contribute nulls.
void TQueryGroup::pula()
{
  const auto faltaObrigatoria = [&] {
    for (const auto& m : m_membros)
      if (m->obrigatorio && m->vazia()) return true;
    return false;
  };
  while (!m_membros.front()->eof() && faltaObrigatoria())
    if (!avanca()) break;
}

// Builds the next output row by accumulating consecutive combinations with equal keys, and stops
// on the first combination of the next run. Only neighbours are merged: keys A, A, B, A give three
// rows. Without key fields everything falls into one row of totals.
bool TQueryGroup::NextGroupRow()
{
  if (m_membros.empty()) return false;
  pula();
  if (m_membros.front()->eof()) return false;
  for (auto& c : m_campos) c->Reset();
  // Must follow Reset, which overwrites the stored key. Without it the first comparison below
  // would find a change and nothing would be accumulated.
  for (TCampoExpr* c : m_chaves) c->GuardaChave();
  QStringList chaves; // the keys of the row in hand, read once
  for (;;) {
    if (m_membros.front()->eof()) break;
    bool mudou = false;
    chaves.clear();
    for (TCampoExpr* c : m_chaves) {
      chaves << c->TextoAtual();
      // A changed key leaves before Accumulate, so this combination stays unread for the next
      // call.
      if (chaves.constLast() != c->UltimaChave()) { mudou = true; break; }
    }
    if (mudou) break;
    for (auto& c : m_campos) c->Accumulate();
    // The texts read above are stored rather than evaluated again, and this must come before
    // avanca, since moving changes the current rows.
    for (qsizetype k = 0; k < chaves.size(); ++k) m_chaves[size_t(k)]->GuardaChave(chaves[k]);
    if (!avanca()) break;
  }
  return true;
}

void TQueryGroup::Open()
{
  if (m_codAgrup == -1) throw EBancoDados(QStringLiteral("Nenhum agrupamento carregado."));
  Close();
  limpa();
  // Makes the cached columns and link values of an earlier opening invalid, as parameters may have
  // changed since.
  ++m_geracao;
  for (auto& m : m_membros) m->aberta = false;
  Reposition(0);
  const QList<TDefinicaoCampo> defs = campos();
  while (NextGroupRow()) {
    QVariantMap linha;
    for (int i = 0; i < int(m_campos.size()); ++i) {
      const TCampoExpr& c = *m_campos[size_t(i)];
      const QString t = c.Text();
      // An empty text leaves the column out of the row. This also keeps out the 0 that Value
      // returns for a missing value.
      if (t.isEmpty()) continue;
      if (c.tipo() == TCampoExpr::DataHora) linha.insert(defs[i].nome, FNumeroParaDataHora(c.Value()));
      else if (c.tipo() == TCampoExpr::Real) linha.insert(defs[i].nome, c.Value());
      else linha.insert(defs[i].nome, t);
    }
    adiciona(linha);
  }
  QStringList todas;
  for (const auto& d : defs) todas << d.nome;
  // Without a chosen index the rows are sorted by all columns in definition order; the order in
  // which the member queries delivered them is not kept.
  ordenaPorCampos(m_indice.isEmpty() ? todas : m_indice);
  // Set at the end, so an error while reading leaves the dataset marked as closed.
  m_aberto = true;
}

// Releases the members' rows but keeps the definition and parameters, so Open can follow without
// another LoadGroup. Resetting filtroAplicado matters: visiveis is now empty and must not be
// reused as a valid result.
void TQueryGroup::Close()
{
  for (auto& m : m_membros) {
    if (m->consulta) m->consulta->Close();
    m->aberta = false;
    m->linhas.clear();
    m->visiveis.clear();
    m->filtroAplicado = false;
  }
  m_aberto = false;
}
