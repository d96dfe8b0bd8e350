// Build-time generator of the models and DAOs of the data dictionary's tables
// (parameters, customers, the commercial model: each library names its folder).
//
//   gerador_modelos [--pasta <folder>] <output folder> <table file.xml>...
//
// Reads the table files of the data dictionary and, for every table that
// carries a <Modelo> element of the folder asked for (Pasta, "params" when
// neither says), writes the model class (U<Model>.h/.cpp) and its DAO
// (U<Dao>.h/.cpp, when the element names one) under <output folder>/<folder>;
// for "params" also UTabelasGeradas.h/.cpp listing every table generated there. A file is rewritten only when its text
// changes, so that an edit of one table recompiles that table only.
//
// What the dictionary says of a column (Campo): Nome, Dominio, Obrigatorio,
// Valor_Defaut; and, for the model: Propriedade (property name when it is not
// the column with only its first letter in upper case), Tipo (string, integer,
// int64, double, datetime, boolean, bytes or an enumeration's name, when the model's
// type is not the domain's), SeExistir="S" (read only when the result has the
// column), SeAusente (value stored when such a column is missing), Inicial
// (start value), Modelo="N" (not carried), Leitura (name of the column in the
// result), Parametro (name of its parameter in the statements), TipoParametro
// (data: written without time of day; datatexto: written as the text
// "dd.mm.yyyy hh:mm:ss"; blob: a text blob, as every text column is bound),
// Atualiza="N" (left out of the table's update),
// Maiusculas="S" (the setter stores upper case), Recorta="S" (the setter
// keeps the first characters of the value that fit the column, trimmed), NuloSeguro (a class-level
// getter that answers this value for a missing record).
//
// What the <Modelo> element says of the table: Pasta (the source folder the
// files belong to, "params" when absent), Classe, Dao (none: the DAO is
// written by hand), DaoBase
// (TGenericDAO), Linhas (unica: one row for the installation; chave: one row
// per key; varias: several rows read as a list), Filtro (columns passed to the
// read operation), Operacao (Buscar or Listar), Selecao (its statement; {colunas}
// stands for the list of carried columns), SemLinha (nulo: no row gives no
// model; vazio: an empty model), Buscar="manual" (the read operation is
// written by hand), Atualizar (tabela: update of the whole table; chave: update
// of the key's row) with AtualizarRetorno (linhas: true only when a row
// changed), GravarVerbo, GravarMatching, Colecao (the list class), NuloSeguro
// (every field gets a getter for a missing record); children <Previas>
// (declarations before the class), <Membros>, <MembrosDao>, <MembrosColecao>
// (further declarations, written by hand elsewhere) and <Posteriores>
// (declarations after the class).
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <QTextStream>
#include <QXmlStreamReader>
#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace {

// One <Campo> of a table. The text members hold the attributes as written; the derived ones are
// filled by deduzTipos, which must run before any generator function reads them.
struct Coluna {
  QString nome, dominio, obrigatorio, padrao;
  QString propriedade, tipo, seExistir, seAusente, inicial, leitura, parametro, tipoParametro, atualiza, maiusculas, recorta;
  // The two flags tell an attribute that is absent from one that is present but empty:
  // SeAusente="" stores an empty text for a missing column, no SeAusente stores none.
  bool temSeAusente = false, temNuloSeguro = false, carregada = true;
  QString nuloSeguro;
  // derived
  QString tipoCpp, tipoColuna, enumeracao;
  // Width in characters taken from the domain; 0 for domains without one, which also turns Recorta
  // off.
  int tamanho = 0;
  // Set for CHAR domains, not for VARCHAR; it becomes the ocFixo option in the map.
  bool fixo = false;
};

// One table file after reading. The column order of the file is kept, because the generated map
// and field access both follow it.
struct Tabela {
  QString arquivo, nome;
  QList<Coluna> colunas;
  QStringList pk;
  bool temModelo = false;
  // A default given when looking up an attribute applies only when the attribute is absent; one
  // written as empty stays empty.
  QHash<QString, QString> modelo; // attributes of <Modelo>
  QString previas, membros, membrosDao, membrosColecao, posteriores;
  QString pasta() const { return modelo.value(QStringLiteral("Pasta"), QStringLiteral("params")); }
  bool temDao() const { return !modelo.value(QStringLiteral("Dao")).isEmpty(); }
};

// Stops the whole run: main catches the exception, prints its text and returns 1. Being noreturn,
// it can close a function that has to return a value.
[[noreturn]] void falha(const QString& texto) { throw std::runtime_error(texto.toStdString()); }

// CODEMPRESA becomes Codempresa and ID_DESCRICAO becomes Id_descricao; underscores stay.
QString capitaliza(const QString& s) { return s.left(1).toUpper() + s.mid(1).toLower(); }
// Drops the leading T of a class name, so that class TExemplo lives in UExemplo.h and
// UExemplo.cpp.
QString semT(const QString& classe) { return classe.startsWith('T') ? classe.mid(1) : classe; }

// Turns a value into the source text of a QStringLiteral. Quotes, backslashes and line ends are
// escaped, as they would otherwise end or break the generated literal: a"b is written as a\"b.
QString literal(const QString& s)
{
  QString r;
  for (QChar c : s) {
    if (c == '"') r += "\\\"";
    else if (c == '\\') r += "\\\\";
    else if (c == '\n') r += "\\n";
    else if (c == '\r') r += "\\r";
    else r += c;
  }
  return "QStringLiteral(\"" + r + "\")";
}

QString cstr(const QString& s) // a narrow literal (ASCII names)
{
  QString r = "\"";
  for (QChar c : s) {
    // The map holds these as plain char texts, so a name outside ASCII stops the run instead of
    // depending on an encoding.
    if (c.unicode() > 127) falha("nome fora do ASCII: " + s);
    if (c == '"' || c == '\\') r += '\\';
    r += c;
  }
  return r + "\"";
}

// Reads the file as a stream of elements. The variable dentro remembers the enclosing section,
// which decides what an element means; attributes not known here are ignored, but an unknown child
// of <Modelo> is an error.
Tabela lerTabela(const QString& arquivo)
{
  QFile f(arquivo);
  if (!f.open(QIODevice::ReadOnly)) falha("não foi possível ler " + arquivo);
  QXmlStreamReader x(&f);
  Tabela t;
  t.arquivo = arquivo;
  QString dentro; // Campos, PK or Modelo
  QString filhoModelo;
  while (!x.atEnd()) {
    x.readNext();
    if (x.isStartElement()) {
      const QString n = x.name().toString();
      const auto a = x.attributes();
      if (n == u"Tabela") {
        t.nome = a.value("Nome").toString();
      } else if (n == u"Campos" || n == u"PK") {
        dentro = n;
      } else if (n == u"Campo" && dentro == u"Campos") {
        Coluna c;
        c.nome = a.value("Nome").toString();
        // Upper case, so that deduzTipos can compare domains exactly.
        c.dominio = a.value("Dominio").toString().toUpper();
        c.obrigatorio = a.value("Obrigatorio").toString();
        c.padrao = a.value("Valor_Defaut").toString();
        c.propriedade = a.value("Propriedade").toString();
        c.tipo = a.value("Tipo").toString();
        c.seExistir = a.value("SeExistir").toString();
        c.temSeAusente = a.hasAttribute("SeAusente");
        c.seAusente = a.value("SeAusente").toString();
        c.inicial = a.value("Inicial").toString();
        c.leitura = a.value("Leitura").toString();
        c.parametro = a.value("Parametro").toString();
        c.tipoParametro = a.value("TipoParametro").toString();
        c.atualiza = a.value("Atualiza").toString();
        c.maiusculas = a.value("Maiusculas").toString();
        c.recorta = a.value("Recorta").toString();
        c.temNuloSeguro = a.hasAttribute("NuloSeguro");
        c.nuloSeguro = a.value("NuloSeguro").toString();
        // Only the exact value N leaves a column out of the model; the column still stays in the
        // list, where a filter may name it.
        c.carregada = a.value("Modelo").toString() != u"N";
        t.colunas.append(c);
      } else if (n == u"Campo" && dentro == u"PK") {
        // The same element name serves both sections: under PK a <Campo> only names a key column,
        // and its order there is the order of the key.
        t.pk << a.value("Nome").toString();
      } else if (n == u"Modelo") {
        t.temModelo = true;
        dentro = n;
        // All attributes are kept unchecked; forma later picks and checks those that shape the
        // DAO.
        for (const auto& at : a) t.modelo.insert(at.name().toString(), at.value().toString());
      } else if (dentro == u"Modelo") {
        filhoModelo = n;
        // Reads up to the end tag of this child, so that end never reaches the branch below and
        // dentro remains Modelo for the next child.
        const QString texto = x.readElementText(QXmlStreamReader::IncludeChildElements);
        if (n == u"Previas") t.previas = texto;
        else if (n == u"Membros") t.membros = texto;
        else if (n == u"MembrosDao") t.membrosDao = texto;
        else if (n == u"MembrosColecao") t.membrosColecao = texto;
        else if (n == u"Posteriores") t.posteriores = texto;
        else falha(arquivo + ": elemento desconhecido em Modelo: " + n);
      }
    } else if (x.isEndElement()) {
      const QString n = x.name().toString();
      // Only the end of a section clears it. Clearing at the end of a <Campo> would lose every
      // column after the first.
      if (n == u"Campos" || n == u"PK" || n == u"Modelo") dentro.clear();
    }
  }
  // Malformed XML ends the loop as the end of the file does, so the error must be looked for here
  // before the table is used.
  if (x.hasError()) falha(arquivo + ": " + x.errorString());
  if (t.nome.isEmpty()) falha(arquivo + ": sem Tabela");
  return t;
}

// Fills the derived members of the columns. The domain gives a default type and the width; Tipo,
// when present, replaces the type but not the width. Anything unknown stops the run, so that no
// generated source carries a type it cannot handle.
void deduzTipos(Tabela& t)
{
  static const QRegularExpression reVarchar(QStringLiteral("^VARCHAR(\\d+)$")), reChar(QStringLiteral("^CHAR(\\d+)$"));
  QSet<QString> nomes;
  for (Coluna& c : t.colunas) {
    QString tipoDominio;
    // VARCHAR40 gives a text of width 40. Both patterns are anchored, so CHAR10 does not match the
    // first and VARCHAR10 does not match the second.
    if (auto m = reVarchar.match(c.dominio); m.hasMatch()) { tipoDominio = "string"; c.tamanho = m.captured(1).toInt(); }
    else if (auto m2 = reChar.match(c.dominio); m2.hasMatch()) { tipoDominio = "string"; c.tamanho = m2.captured(1).toInt(); c.fixo = true; }
    else if (c.dominio == u"GRADE") { tipoDominio = "string"; c.tamanho = 4; }
    else if (c.dominio == u"BLOB50" || c.dominio == u"BLOB80") tipoDominio = "string";
    else if (c.dominio == u"INTEIRO" || c.dominio == u"INTEIRONULL") tipoDominio = "integer";
    else if (c.dominio == u"NUMERICO") tipoDominio = "double";
    else if (c.dominio == u"DATA") tipoDominio = "datetime";
    else if (c.dominio == u"BLOBBINARIO") tipoDominio = "bytes";
    else falha(t.arquivo + ": domínio desconhecido " + c.dominio + " em " + c.nome);
    // A column left out of the model still has its domain checked above, but needs neither a
    // property nor a C++ type.
    if (!c.carregada) continue;
    if (c.propriedade.isEmpty()) c.propriedade = capitaliza(c.nome);
    // Property names become member names. Two that differ only in letter case are refused too,
    // since the comparison is made in upper case.
    if (nomes.contains(c.propriedade.toUpper())) falha(t.arquivo + ": propriedade repetida " + c.propriedade);
    nomes.insert(c.propriedade.toUpper());
    // An INTEIRO column with Tipo="boolean" becomes a bool of kind Logico. Names starting with T
    // are taken as enumerations, without checking here that they exist; a wrong one shows when the
    // generated code is compiled.
    const QString tipo = c.tipo.isEmpty() ? tipoDominio : c.tipo;
    if (tipo == u"string") { c.tipoCpp = "QString"; c.tipoColuna = "Texto"; }
    else if (tipo == u"integer") { c.tipoCpp = "int"; c.tipoColuna = "Inteiro"; }
    else if (tipo == u"int64") { c.tipoCpp = "qint64"; c.tipoColuna = "Inteiro64"; }
    else if (tipo == u"double") { c.tipoCpp = "double"; c.tipoColuna = "Real"; }
    else if (tipo == u"datetime") { c.tipoCpp = "QDateTime"; c.tipoColuna = "DataHora"; }
    else if (tipo == u"boolean") { c.tipoCpp = "bool"; c.tipoColuna = "Logico"; }
    else if (tipo == u"bytes") { c.tipoCpp = "QByteArray"; c.tipoColuna = "Binario"; }
    else if (tipo.startsWith('T')) { c.tipoCpp = tipo; c.tipoColuna = "Enumeracao"; c.enumeracao = tipo; }
    else falha(t.arquivo + ": tipo desconhecido " + tipo + " em " + c.nome);
    // An empty value is the normal case and means no special binding.
    if (!c.tipoParametro.isEmpty() && c.tipoParametro != u"data" && c.tipoParametro != u"datatexto" && c.tipoParametro != u"blob")
      falha(t.arquivo + ": TipoParametro desconhecido " + c.tipoParametro);
  }
}

// The carried columns in file order. Both generated sides of the field access number the columns
// by this order, so it must stay the same for each caller. The pointers go into t.colunas and last
// only while that list is left unchanged.
QList<const Coluna*> carregadas(const Tabela& t)
{
  QList<const Coluna*> r;
  for (const Coluna& c : t.colunas)
    if (c.carregada) r << &c;
  return r;
}

// Writes an attribute value as a C++ expression of the column's type. Text is quoted, numbers are
// copied as written, a boolean is true for 1, S or true in any case, and an enumeration is
// converted from its number: TExemplo with 2 gives TExemplo(2).
QString valorInicial(const Coluna& c, const QString& v)
{
  if (c.tipoCpp == u"QString") return literal(v);
  if (c.tipoCpp == u"bool") return (v == u"1" || v.compare(u"true", Qt::CaseInsensitive) == 0 || v == u"S") ? "true" : "false";
  if (c.tipoCpp == u"int" || c.tipoCpp == u"qint64" || c.tipoCpp == u"double") return v;
  if (!c.enumeracao.isEmpty()) return c.enumeracao + "(" + v + ")";
  falha("valor inicial não suportado para " + c.nome);
}

// Numbers, booleans and enumerations always get a start value, since a plain member would
// otherwise hold garbage. Text, dates and bytes have constructors that start them empty and need
// nothing.
QString inicializador(const Coluna& c)
{
  if (!c.inicial.isEmpty()) return " = " + valorInicial(c, c.inicial);
  if (c.tipoCpp == u"int" || c.tipoCpp == u"qint64") return " = 0";
  if (c.tipoCpp == u"double") return " = 0";
  if (c.tipoCpp == u"bool") return " = false";
  if (!c.enumeracao.isEmpty()) return " = " + c.enumeracao + "(0)";
  return {};
}

// A block of declarations as written in the table file: without the blank
// lines around it, indented as it was.
QString bloco(const QString& texto)
{
  // Blank lines are removed only at the two ends; those between declarations stay. A text of
  // blanks alone gives an empty result.
  QStringList linhas = texto.split('\n');
  while (!linhas.isEmpty() && linhas.first().trimmed().isEmpty()) linhas.removeFirst();
  while (!linhas.isEmpty() && linhas.last().trimmed().isEmpty()) linhas.removeLast();
  return linhas.join('\n');
}

// The types that are passed and returned by const reference; the others are small and go by value.
bool passaPorReferencia(const QString& tipo) { return tipo == u"QString" || tipo == u"QDateTime" || tipo == u"QByteArray"; }

QString cabecalhoGerado(const Tabela& t)
{
  // Only the file name is used, not the path given on the command line, so a run from another
  // folder produces the same bytes and rewrites nothing.
  return "// Generated from schema/dicionario/tabelas/" + QFileInfo(t.arquivo).fileName() +
         " by ferramentas/gerador_modelos; edit the table file, not this one.\n";
}

// The default answers only for an absent attribute, as in Tabela::pasta.
QString attr(const Tabela& t, const char* nome, const QString& padrao = {}) { return t.modelo.value(QString::fromLatin1(nome), padrao); }

QStringList listaAttr(const Tabela& t, const char* nome)
{
  QStringList r;
  // "A, B" gives A and B; a doubled or trailing comma adds no empty name.
  for (const QString& s : attr(t, nome).split(',', Qt::SkipEmptyParts)) r << s.trimmed();
  return r;
}

// Searches all columns, carried or not, ignoring letter case. Never answers null: an unknown name
// stops the run.
const Coluna* colunaPorNome(const Tabela& t, const QString& nome)
{
  for (const Coluna& c : t.colunas)
    if (c.nome.compare(nome, Qt::CaseInsensitive) == 0) return &c;
  falha(t.arquivo + ": coluna desconhecida " + nome);
}

QString nomeArgumento(const QString& coluna)
{
  // CODEMPRESA -> codempresa; ID_DESCRICAO -> idDescricao
  QString r;
  bool sobe = false;
  for (QChar c : coluna.toLower()) {
    // The underscore itself is dropped and only raises the letter after it.
    if (c == '_') { sobe = true; continue; }
    r += sobe ? c.toUpper() : c;
    sobe = false;
  }
  return r;
}

// ---------------------------------------------------------------- model

QString modeloH(const Tabela& t)
{
  // Builds the text of the model's header: includes, the class with a getter and a setter per
  // carried column, the hand-written blocks, the private fields and, if named, the list class.
  // Needs the types set by deduzTipos.
  const QString classe = attr(t, "Classe");
  const QString colecao = attr(t, "Colecao");
  const bool nuloSeguroTodos = attr(t, "NuloSeguro") == u"S";
  bool usaEnum = false;
  // The enumerations header is included only when a carried column uses one, which spares the
  // other models from recompiling when it changes.
  for (const Coluna* c : carregadas(t)) usaEnum |= !c->enumeracao.isEmpty();

  QString s;
  QTextStream o(&s);
  o << "#pragma once\n" << cabecalhoGerado(t);
  o << "// One row of " << t.nome << ".\n";
  o << "#include \"core/base/UObjeto.h\"\n";
  if (usaEnum) o << "#include \"params/UEnumerations.h\"\n";
  o << "\nstruct TMapaModelo;\n";
  if (!t.previas.trimmed().isEmpty()) o << t.previas.trimmed() << "\n";
  o << "\nclass " << classe << " : public TObjeto {\n  ORV_CLASSE(" << classe << ")\npublic:\n";
  o << "  // Columns, names, kinds and field access of the model.\n  static const TMapaModelo& mapa();\n\n";
  for (const Coluna* c : carregadas(t)) {
    const QString& p = c->propriedade;
    // A QString property gives "const QString& v", an int property "int v".
    const QString arg = passaPorReferencia(c->tipoCpp) ? "const " + c->tipoCpp + "& v" : c->tipoCpp + " v";
    const QString ret = passaPorReferencia(c->tipoCpp) ? "const " + c->tipoCpp + "&" : c->tipoCpp;
    o << "  " << ret << " Get" << p << "() const { return F" << p << "; }\n";
    // The first form that applies is taken: upper case, cut to the width, or plain. The cut comes
    // before the trimming, so a blank left at the end by the cut goes as well: with width 3, "AB
    // CD" is stored as "AB".
    if (c->maiusculas == u"S") o << "  void Set" << p << "(" << arg << ") { F" << p << " = v.toUpper(); }\n";
    else if (c->recorta == u"S" && c->tipoCpp == u"QString" && c->tamanho > 0)
      o << "  void Set" << p << "(" << arg << ") { F" << p << " = v.left(" << c->tamanho << ").trimmed(); }\n";
    else o << "  void Set" << p << "(" << arg << ") { F" << p << " = v; }\n";
    // A second, static getter with the same name takes a pointer, so a caller can read from a
    // record that may be null without testing it first.
    if (nuloSeguroTodos || c->temNuloSeguro) {
      // The answer for a null record: the empty value of the type, 0 or false, or the text in the
      // column's own NuloSeguro.
      QString vazio = c->tipoCpp + "()";
      if (c->temNuloSeguro && c->tipoCpp == u"QString") vazio = literal(c->nuloSeguro);
      else if (c->tipoCpp == u"int" || c->tipoCpp == u"qint64" || c->tipoCpp == u"double") vazio = "0";
      else if (c->tipoCpp == u"bool") vazio = "false";
      o << "  // For a missing record (nullptr) as well.\n";
      o << "  static " << c->tipoCpp << " Get" << p << "(const " << classe << "* r) { return r ? r->F" << p << " : " << vazio
        << "; }\n";
    }
  }
  if (!t.membros.trimmed().isEmpty()) o << "\n" << bloco(t.membros) << "\n";
  // Gives generic code the address of a field by its index; private, and handed out only through
  // the map.
  o << "\nprivate:\n  static void* campo(TObjeto& objeto, int indice);\n\n";
  // Same columns in the same order as the getters, each with its start value.
  for (const Coluna* c : carregadas(t)) o << "  " << c->tipoCpp << " F" << c->propriedade << inicializador(*c) << ";\n";
  o << "};\n";
  if (!colecao.isEmpty()) {
    o << "\n// The rows of " << t.nome << " read as a list.\n";
    o << "class " << colecao << " : public TColecao<" << classe << "> {\n";
    // Lets code that knows only the base list type create an empty list of this class.
    o << "public:\n  std::unique_ptr<TListaObjetos> criarVazia() const override { return std::make_unique<" << colecao << ">(); }\n";
    if (!t.membrosColecao.trimmed().isEmpty()) o << bloco(t.membrosColecao) << "\n";
    o << "};\n";
  }
  if (!t.posteriores.trimmed().isEmpty()) o << "\n" << bloco(t.posteriores) << "\n";
  return s;
}

QString modeloCpp(const Tabela& t)
{
  // Builds the text of the model's source: an array describing the columns, campo to reach a field
  // by index, mapa joining both, and classeEstatica for the class data.
  const QString classe = attr(t, "Classe");
  const QString arquivo = "U" + semT(classe);
  QString s;
  QTextStream o(&s);
  o << cabecalhoGerado(t);
  o << "#include \"" << t.pasta() << "/" << arquivo << ".h\"\n#include \"params/UMapaModelo.h\"\n\n";
  o << "namespace {\n// Column, name in the result, parameter, property, kind, options, width, value when missing, value names.\n";
  // Named after the class, so that files compiled together never clash.
  const QString colunas = "kColunas" + semT(classe);
  o << "const TColunaModelo " << colunas << "[] = {\n";
  for (const Coluna* c : carregadas(t)) {
    // The options joined with | for this column, or 0 when there are none.
    QStringList opcoes;
    if (c->seExistir == u"S") opcoes << "ocSeExistir";
    if (c->atualiza == u"N") opcoes << "ocNaoAtualiza";
    if (c->tipoParametro == u"data") opcoes << "ocParamData";
    if (c->tipoParametro == u"datatexto") opcoes << "ocParamDataTexto";
    if (c->fixo) opcoes << "ocFixo";
    // Key names are matched without regard to letter case, since PK and Campos are written
    // separately in the table file.
    if (t.pk.contains(c->nome, Qt::CaseInsensitive)) opcoes << "ocChave";
    if (c->maiusculas == u"S") opcoes << "ocMaiusculas";
    // A double property over an integer column is marked, so that the code using the map can tell
    // it from a true decimal column.
    if (c->tipoColuna == u"Real" && c->dominio == u"INTEIRO") opcoes << "ocColunaInteira";
    // Optional names are written as nullptr when absent. A missing value keeps its difference from
    // an empty one: SeAusente="" gives "", no attribute gives nullptr.
    o << "  {" << cstr(c->nome) << ", " << (c->leitura.isEmpty() ? QString("nullptr") : cstr(c->leitura)) << ", "
      << (c->parametro.isEmpty() ? QString("nullptr") : cstr(c->parametro)) << ", " << cstr(c->propriedade)
      << ", TTipoColuna::" << c->tipoColuna << ", " << (opcoes.isEmpty() ? QString("0") : opcoes.join(" | ")) << ", "
      << c->tamanho << ", " << (c->temSeAusente ? cstr(c->seAusente) : QString("nullptr")) << ", "
      << (c->enumeracao.isEmpty() ? QString("nullptr") : "&FNomesEnumeracao<" + c->enumeracao + ">") << "},\n";
  }
  o << "};\n} // namespace\n\n";
  o << "void* " << classe << "::campo(TObjeto& objeto, int indice)\n{\n  auto& m = static_cast<" << classe
    << "&>(objeto);\n  switch (indice) {\n";
  // The case numbers count the same list that filled the array above, so entry 3 of the array
  // describes the field returned by case 3. If the two orders differed, values would be written
  // through pointers of the wrong type.
  int i = 0;
  for (const Coluna* c : carregadas(t)) o << "  case " << i++ << ": return &m.F" << c->propriedade << ";\n";
  o << "  default: return nullptr;\n  }\n}\n\n";
  // The map is a local static, built on first use, which avoids any dependence on the start-up
  // order of the generated files. Its last member creates an empty model.
  o << "const TMapaModelo& " << classe << "::mapa()\n{\n  static const TMapaModelo m{" << cstr(t.nome) << ", " << cstr(classe)
    << ", " << colunas << ", int(std::size(" << colunas << ")), &" << classe << "::campo,\n                              [] { return static_cast<TObjeto*>(new "
    << classe << "()); }};\n  return m;\n}\n\n";
  // Takes the creator and the properties from mapa(), so that the map is always built before the
  // class data that uses it.
  o << "const TClasse& " << classe << "::classeEstatica()\n{\n  static const TClasse c(QStringLiteral(\"" << classe
    << "\"), mapa().criar, mapa::propriedades(mapa()));\n  return c;\n}\n";
  return s;
}

// ---------------------------------------------------------------- DAO

struct FormaDao {
  // The choices of the <Modelo> element with their defaults filled in. daoH, daoCpp and tabelasCpp
  // all start from it, so that declaration, definition and list agree.
  QString classe, dao, linhas, operacao, selecao, semLinha, atualizar, retorno, verbo, matching, colecao;
  // At most one of buscaManual and buscaGenerica is true; with neither, the read operation is
  // generated from Selecao.
  bool generico = false, buscaManual = false, buscaGenerica = false;
  QStringList filtro;
};

// Reads the attributes, fills in defaults and refuses combinations that could not be generated. It
// is called again by each generator function and gives the same answer for the same table.
FormaDao forma(const Tabela& t)
{
  FormaDao f;
  f.classe = attr(t, "Classe");
  f.dao = attr(t, "Dao");
  f.linhas = attr(t, "Linhas", "unica");
  // Depends on Linhas, which therefore has to be read first: varias gives Listar, the others
  // Buscar.
  f.operacao = attr(t, "Operacao", f.linhas == u"varias" ? "Listar" : "Buscar");
  f.selecao = attr(t, "Selecao");
  f.semLinha = attr(t, "SemLinha", "nulo");
  f.atualizar = attr(t, "Atualizar");
  f.retorno = attr(t, "AtualizarRetorno", "sempre");
  f.verbo = attr(t, "GravarVerbo", "gravar");
  f.matching = attr(t, "GravarMatching");
  f.colecao = attr(t, "Colecao");
  f.generico = attr(t, "DaoBase") == u"TGenericDAO";
  f.buscaManual = attr(t, "Buscar") == u"manual";
  // The inherited read is used only when the base is TGenericDAO and the table gives neither a
  // statement nor a hand-written read.
  f.buscaGenerica = f.generico && f.selecao.isEmpty() && !f.buscaManual;
  f.filtro = listaAttr(t, "Filtro");
  if (f.classe.isEmpty()) falha(t.arquivo + ": Modelo sem Classe");
  // Without a DAO only the class name matters, so the checks below would refuse tables that are
  // fine as models.
  if (f.dao.isEmpty()) return f;
  if (f.linhas != u"unica" && f.linhas != u"chave" && f.linhas != u"varias") falha(t.arquivo + ": Linhas " + f.linhas);
  if (f.linhas == u"varias" && f.colecao.isEmpty()) falha(t.arquivo + ": lista sem Colecao");
  // Without key columns the condition would be a bare "Where" with nothing after it.
  if (f.atualizar == u"chave" && t.pk.isEmpty()) falha(t.arquivo + ": Atualizar por chave sem PK");
  if (!f.buscaManual && !f.buscaGenerica && f.selecao.isEmpty()) falha(t.arquivo + ": sem Selecao");
  // Called only for its check: a misspelt filter column stops the run here. The pointer it returns
  // is not needed.
  for (const QString& c : f.filtro) colunaPorNome(t, c);
  return f;
}

// The filter columns as a parameter list, or as plain names without types. For CODEMPRESA the
// typed form is "const QString& codempresa"; values are always passed as text.
QString argumentosFiltro(const FormaDao& f, bool comTipo)
{
  QStringList r;
  for (const QString& c : f.filtro) r << (comTipo ? "const QString& " : "") + nomeArgumento(c);
  return r.join(", ");
}

// A list for varias, otherwise one model; in both cases the caller of the generated method owns
// the result.
QString retornoBusca(const FormaDao& f) { return "std::unique_ptr<" + (f.linhas == u"varias" ? f.colecao : f.classe) + ">"; }

QString daoH(const Tabela& t)
{
  // Builds the text of the DAO's header. With a hand-written read no read operation is declared
  // here; its declaration has to come from <MembrosDao>.
  const FormaDao f = forma(t);
  QString s;
  QTextStream o(&s);
  o << "#pragma once\n" << cabecalhoGerado(t);
  o << "// Reads and writes " << t.nome << " on a connection it does not own.\n";
  if (f.generico) o << "#include \"core/bd/UGenericDAO.h\"\n";
  // Forward declarations are enough here, so users of the DAO do not pull in the model and the
  // query classes.
  o << "#include <QString>\n#include <memory>\n\nclass TConexaoBanco;\nclass TConsulta;\nclass " << f.classe << ";\n";
  if (f.linhas == u"varias") o << "class " << f.colecao << ";\n";
  o << "\nclass " << f.dao << (f.generico ? " : public TGenericDAO" : "") << " {\npublic:\n";
  o << "  explicit " << f.dao << "(TConexaoBanco* conexao);\n";
  o << "  static QString nomeClasse() { return QStringLiteral(\"" << f.dao << "\"); }\n\n";
  if (f.buscaGenerica) {
    o << "  // The first row matching the condition (none for the whole table), its values bound; none when there is no row.\n";
    o << "  std::unique_ptr<" << f.classe << "> " << f.operacao
      << "(const QString& condicao = {}, const TValoresParametros& valores = {});\n";
  } else if (!f.buscaManual) {
    if (f.linhas == u"varias") o << "  // Every row, in the statement's order; none when there is no row.\n";
    else if (f.semLinha == u"vazio") o << "  // The row; an empty model when there is none.\n";
    else o << "  // The row; none when there is no row.\n";
    o << "  " << retornoBusca(f) << " " << f.operacao << "(" << argumentosFiltro(f, true) << ");\n";
  }
  if (f.atualizar == u"tabela")
    o << "  // Rewrites every carried column of the table's rows; never inserts.\n  bool Atualizar(const " << f.classe << "& modelo);\n";
  else if (f.atualizar == u"chave")
    o << "  // Rewrites every carried column of the key's row; never inserts.\n  bool Atualizar(const " << f.classe << "& modelo);\n";
  if (f.linhas == u"unica")
    o << "  // Writes every carried column: the table's row, or a new row when the table is empty.\n";
  else
    o << "  // Writes every carried column of the key's row, inserting it when missing.\n";
  o << "  bool Gravar(const " << f.classe << "& modelo);\n";
  if (!t.membrosDao.trimmed().isEmpty()) o << "\n" << bloco(t.membrosDao) << "\n";
  o << "\n  // A new model from the current row of a result.\n";
  o << "  static std::unique_ptr<" << f.classe << "> criarModelo(const TConsulta& consulta);\n";
  // A DAO on the generic base uses the connection member of that base; declaring another would
  // hide it and leave the base without a connection.
  if (!f.generico) o << "\nprotected:\n  TConexaoBanco* FConexao;\n";
  o << "};\n";
  return s;
}

QString daoCpp(const Tabela& t)
{
  // Builds the text of the DAO's source: constructor, criarModelo, the read, Atualizar when asked
  // for, and Gravar. The conditions match those of daoH, so that each method declared there is
  // defined here or by hand.
  const FormaDao f = forma(t);
  const QString arqModelo = "U" + semT(f.classe), arqDao = "U" + semT(f.dao);
  const QString tabelaCap = capitaliza(t.nome);
  QString s;
  QTextStream o(&s);
  o << cabecalhoGerado(t);
  o << "#include \"" << t.pasta() << "/" << arqDao << ".h\"\n#include \"" << t.pasta() << "/" << arqModelo
    << ".h\"\n#include \"params/UMapaModelo.h\"\n";
  o << "#include \"core/base/UExcecao.h\"\n#include \"core/bd/UConsulta.h\"\n\n";
  // The generic base's members are assigned in the constructor body, because a derived class
  // cannot name them in its initialiser list.
  if (f.generico)
    o << f.dao << "::" << f.dao << "(TConexaoBanco* conexao)\n{\n  FTabela = QStringLiteral(\"" << t.nome
      << "\");\n  FClasseModelo = &" << f.classe << "::classeEstatica();\n  FConexao = conexao;\n}\n\n";
  else
    o << f.dao << "::" << f.dao << "(TConexaoBanco* conexao) : FConexao(conexao) {}\n\n";

  o << "std::unique_ptr<" << f.classe << "> " << f.dao << "::criarModelo(const TConsulta& consulta)\n{\n  auto m = std::make_unique<"
    << f.classe << ">();\n  mapa::carregar(consulta, *m, " << f.classe << "::mapa());\n  return m;\n}\n\n";

  if (f.buscaGenerica) {
    o << "std::unique_ptr<" << f.classe << "> " << f.dao << "::" << f.operacao
      << "(const QString& condicao, const TValoresParametros& valores)\n{\n  return buscarComo<" << f.classe
      << ">(condicao, valores);\n}\n\n";
  } else if (!f.buscaManual) {
    o << retornoBusca(f) << " " << f.dao << "::" << f.operacao << "(" << argumentosFiltro(f, true) << ")\n{\n";
    o << "  TConsulta q(FConexao);\n";
    // The placeholder is replaced when the generated program runs, not now: "Select {colunas} From
    // X" becomes "Select " + the map's column list + " From X". The joined text is static, so it
    // is built only once.
    if (f.selecao.contains(u"{colunas}")) {
      const QStringList partes = f.selecao.split(QStringLiteral("{colunas}"));
      o << "  static const QString sql = " << literal(partes[0]) << " + mapa::listaColunas(" << f.classe << "::mapa()) + "
        << literal(partes.value(1)) << ";\n  q.setSQL(sql);\n";
    } else {
      o << "  q.setSQL(" << literal(f.selecao) << ");\n";
    }
    // Each filter column needs a parameter of the same name in the statement, since it is bound by
    // that name, and before Open.
    for (const QString& c : f.filtro) o << "  q.ParamByName(" << literal(c) << ").setAsString(" << nomeArgumento(c) << ");\n";
    o << "  q.Open();\n";
    // Three answers to an empty result: no list, an empty model, or no model. A list is never
    // returned empty, so its callers test for null.
    if (f.linhas == u"varias") {
      o << "  if (q.IsEmpty()) return nullptr;\n  auto lista = std::make_unique<" << f.colecao << ">();\n";
      o << "  for (; !q.Eof(); q.Next()) lista->Add(criarModelo(q));\n  return lista;\n";
    } else if (f.semLinha == u"vazio") {
      o << "  if (q.IsEmpty()) return std::make_unique<" << f.classe << ">();\n  return criarModelo(q);\n";
    } else {
      o << "  if (q.IsEmpty()) return nullptr;\n  return criarModelo(q);\n";
    }
    o << "}\n\n";
  }

  // Atualizar is optional; with no such attribute the DAO offers Gravar alone.
  if (!f.atualizar.isEmpty()) {
    const bool porChave = f.atualizar == u"chave";
    QString condicao;
    if (porChave) {
      QStringList partes;
      // Keys CODEMPRESA and CODIGO give "Where CODEMPRESA = :CODEMPRESA And CODIGO = :CODIGO". For
      // an update of the whole table the condition stays empty.
      for (const QString& k : t.pk) partes << k + " = :" + k;
      condicao = "Where " + partes.join(" And ");
    }
    o << "bool " << f.dao << "::Atualizar(const " << f.classe << "& modelo)\n{\n";
    // Kept static in the generated method: the text depends on the map alone, not on the model
    // being saved.
    o << "  static const QString sql = mapa::sqlAtualizar(" << f.classe << "::mapa(), " << literal(tabelaCap) << ", "
      << literal(condicao) << ");\n";
    o << "  try {\n    TConsulta q(FConexao);\n    q.setSQL(sql);\n    mapa::preencherParametros(q, modelo, " << f.classe
      << "::mapa());\n    q.ExecSQL();\n";
    // With linhas the result tells whether a row was there to change; otherwise true only means
    // that no error was thrown.
    o << (f.retorno == u"linhas" ? "    return q.RowsAffected() > 0;\n" : "    return true;\n");
    // The generated handler adds the DAO's name in front of the cause and throws again, so a
    // database error is not mistaken for a false result.
    o << "  } catch (const EErro& e) {\n    throw EErro(\"Ocorreu um erro ao tentar atualizar os dados da \" + nomeClasse() + \".\\r\" + "
         "\"Motivo: \" + e.mensagem());\n  }\n}\n\n";
  }

  o << "bool " << f.dao << "::Gravar(const " << f.classe << "& modelo)\n{\n";
  // A table with one row has no key to match on, so the update is tried first and the insert
  // follows only when it touched no row. The parameters are filled again because the insert is a
  // new statement on the same query.
  if (f.linhas == u"unica") {
    o << "  static const QString atualizar = mapa::sqlAtualizar(" << f.classe << "::mapa(), " << literal(tabelaCap)
      << ", {}, false);\n";
    o << "  static const QString inserir = mapa::sqlInserir(" << f.classe << "::mapa(), " << literal(tabelaCap) << ");\n";
    o << "  try {\n    TConsulta q(FConexao);\n    q.setSQL(atualizar);\n    mapa::preencherParametros(q, modelo, " << f.classe
      << "::mapa());\n    q.ExecSQL();\n    if (q.RowsAffected() == 0) {\n      q.setSQL(inserir);\n      mapa::preencherParametros(q, modelo, "
      << f.classe << "::mapa());\n      q.ExecSQL();\n    }\n    return true;\n";
  } else {
    // One statement covers both cases here; GravarMatching is passed on as written, empty when the
    // attribute is absent.
    o << "  static const QString sql = mapa::sqlAtualizarOuInserir(" << f.classe << "::mapa(), " << literal(t.nome) << ", "
      << literal(f.matching) << ");\n";
    o << "  try {\n    TConsulta q(FConexao);\n    q.setSQL(sql);\n    mapa::preencherParametros(q, modelo, " << f.classe
      << "::mapa());\n    q.ExecSQL();\n    return true;\n";
  }
  // The verb of the message comes from GravarVerbo and is fixed at generation; the class name is
  // added when the error happens.
  o << "  } catch (const EErro& e) {\n    throw EErro(" << literal("Ocorreu um erro ao tentar " + f.verbo + " os dados da ")
    << " + nomeClasse() + \".\\r\" + \"Motivo: \" + e.mensagem());\n  }\n}\n";
  return s;
}

// ---------------------------------------------------------------- list of tables

QString tabelasH()
{
  // A fixed text that depends on no table, so this header stays unchanged when tables are added or
  // removed and its users need not recompile.
  return QStringLiteral(
    "#pragma once\n"
    "// Generated by ferramentas/gerador_modelos from the table files of the data dictionary.\n"
    "// Every table with a generated model: its map, its key columns and its DAO's\n"
    "// read and write, so that code can treat the tables alike.\n"
    "#include <QStringList>\n#include <functional>\n#include <memory>\n#include <vector>\n\n"
    "class TConexaoBanco;\nclass TObjeto;\nstruct TMapaModelo;\n\n"
    "struct TTabelaGerada {\n"
    "  const TMapaModelo* mapa;\n"
    "  QStringList filtro;   // columns whose values the read takes\n"
    "  QStringList chave;    // primary key\n"
    "  // The row of the filter's values (the first one for a list); none when there is no row.\n"
    "  std::function<std::unique_ptr<TObjeto>(TConexaoBanco*, const QStringList& valoresFiltro)> ler;\n"
    "  std::function<bool(TConexaoBanco*, const TObjeto&)> gravar;\n"
    "};\n\n"
    "const std::vector<TTabelaGerada>& FTabelasGeradas();\n");
}

// Builds the source of the list: the includes, then one entry per table with its map, filter, key
// and two lambdas. Expects only tables with a DAO in the params folder, as the include paths are
// fixed.
QString tabelasCpp(const QList<Tabela>& tabelas)
{
  QString s;
  QTextStream o(&s);
  o << "// Generated by ferramentas/gerador_modelos from the table files of the data dictionary.\n";
  o << "#include \"params/UTabelasGeradas.h\"\n#include \"params/UMapaModelo.h\"\n";
  for (const Tabela& t : tabelas) {
    const FormaDao f = forma(t);
    o << "#include \"params/U" << semT(f.classe) << ".h\"\n#include \"params/U" << semT(f.dao) << ".h\"\n";
  }
  o << "\nconst std::vector<TTabelaGerada>& FTabelasGeradas()\n{\n  static const std::vector<TTabelaGerada> lista = {\n";
  for (const Tabela& t : tabelas) {
    const FormaDao f = forma(t);
    QStringList args;
    // value(i) answers an empty text when the caller supplies too few filter values, where an
    // index would go out of range.
    for (int i = 0; i < f.filtro.size(); ++i) args << "v.value(" + QString::number(i) + ")";
    // With one filter column this is "d.Buscar(v.value(0))". A hand-written read is called the
    // same way, so it must accept the filter values in this order.
    QString chamada = "d." + f.operacao + "(" + args.join(", ") + ")";
    // Names are joined with quotes between them: A and B give {"A", "B"}, no names give {}.
    o << "    {&" << f.classe << "::mapa(), {" << (f.filtro.isEmpty() ? QString() : "\"" + f.filtro.join("\", \"") + "\"")
      << "}, {" << (t.pk.isEmpty() ? QString() : "\"" + t.pk.join("\", \"") + "\"") << "},\n";
    o << "     [](TConexaoBanco* c, const QStringList& v) -> std::unique_ptr<TObjeto> {\n       " << f.dao << " d(c);\n";
    // A list read gives up its first row, and the rest goes away with the list; a null or empty
    // list answers nullptr.
    if (f.linhas == u"varias")
      o << "       auto lista = " << chamada << ";\n       return lista && lista->Count() ? lista->Extract(0) : nullptr;\n";
    else
      o << "       return " << chamada << ";\n";
    // The cast is unchecked: the model handed to gravar must be of the class belonging to the same
    // entry.
    o << "     },\n     [](TConexaoBanco* c, const TObjeto& m) { " << f.dao << " d(c); return d.Gravar(static_cast<const "
      << f.classe << "&>(m)); }},\n";
  }
  o << "  };\n  return lista;\n}\n";
  return s;
}

// Answers whether the file was written, which main adds up. Leaving an equal file alone keeps its
// modification time, and that is what build tools look at.
bool grava(const QString& caminho, const QString& texto)
{
  const QByteArray bytes = texto.toUtf8();
  QFile atual(caminho);
  // A file that does not exist yet fails to open and so is written below. The comparison is made
  // on the UTF-8 bytes, exactly as they would be stored.
  if (atual.open(QIODevice::ReadOnly) && atual.readAll() == bytes) return false;
  // Released before the same path is opened for writing, which some platforms would otherwise
  // refuse.
  atual.close();
  QFile f(caminho);
  // A short write is an error too, so a full disk does not pass for success.
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
    falha("não foi possível gravar " + caminho);
  return true;
}

} // namespace

// Returns 0 on success, 1 when a table or a file fails and 2 for wrong usage. All tables are read
// and their types resolved before the first file is written.
int main(int argc, char** argv)
{
  QCoreApplication app(argc, argv);
  QStringList args = app.arguments();
  QString pasta = QStringLiteral("params");
  // The option counts only as the first argument. Removing it together with its value puts the
  // output folder back at index 1 and the table files from index 2 on.
  if (args.size() > 2 && args[1] == u"--pasta") {
    pasta = args[2];
    args.remove(1, 2);
  }
  // The program name, the output folder and at least one table file are needed.
  if (args.size() < 3) {
    std::fprintf(stderr, "uso: gerador_modelos [--pasta <pasta>] <pasta de saída> <tabela.xml>...\n");
    return 2;
  }
  try {
    const QString saida = args[1] + "/" + pasta;
    // Creates missing parent folders too; an existing folder is no error.
    QDir().mkpath(saida);
    QList<Tabela> tabelas;
    for (int i = 2; i < args.size(); ++i) {
      Tabela t = lerTabela(args[i]);
      // Tables of other folders are dropped before their types are resolved, so an unknown domain
      // in one of them does not stop this run.
      if (!t.temModelo || t.pasta() != pasta) continue;
      deduzTipos(t);
      tabelas << t;
    }
    // Sorted by table name, so the generated list does not depend on the order of the arguments
    // and is not rewritten when only that order changes.
    std::sort(tabelas.begin(), tabelas.end(), [](const Tabela& a, const Tabela& b) { return a.nome < b.nome; });
    int escritos = 0;
    for (const Tabela& t : tabelas) {
      // Also checks the table's attributes, so a bad one stops the run before any file of that
      // table is written.
      const FormaDao f = forma(t);
      // grava answers a bool, which adds 1 for a file written and 0 for one left as it was.
      escritos += grava(saida + "/U" + semT(f.classe) + ".h", modeloH(t));
      escritos += grava(saida + "/U" + semT(f.classe) + ".cpp", modeloCpp(t));
      if (!t.temDao()) continue;
      escritos += grava(saida + "/U" + semT(f.dao) + ".h", daoH(t));
      escritos += grava(saida + "/U" + semT(f.dao) + ".cpp", daoCpp(t));
    }
    if (pasta == u"params") {
      // The list serves the parameter tables, whose DAOs are all generated.
      QList<Tabela> comDao;
      for (const Tabela& t : tabelas)
        if (t.temDao()) comDao << t;
      // Written even when no table has a DAO; the list is then empty but still compiles and links.
      escritos += grava(saida + "/UTabelasGeradas.h", tabelasH());
      escritos += grava(saida + "/UTabelasGeradas.cpp", tabelasCpp(comDao));
    }
    std::printf("%d tabelas, %d arquivos atualizados\n", int(tabelas.size()), escritos);
  } catch (const std::exception& e) {
    // Files written before the failure stay in place; the next run compares them again and
    // rewrites only what differs.
    std::fprintf(stderr, "gerador_modelos: %s\n", e.what());
    return 1;
  }
  return 0;
}
