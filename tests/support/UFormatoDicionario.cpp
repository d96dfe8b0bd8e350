#include "UFormatoDicionario.h"
#include "UBancoTeste.h"
#include "UBancoGuardado.h"
#include "core/base/UConversao.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UFirebird.h"
#include "schema/UAtualizacaoBaseDados.h"
#include "schema/UCriacaoBanco.h"
#include "schema/steps/UPassosEcf.h"
#include "schema/UDicionarioDados.h"
#include "schema/steps/UListaAnterior.h"
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QSet>
#include <algorithm>
#include <memory>

namespace {

QString fd_lista(const QString& campos)
{
  QStringList r;
  for (const QString& c : campos.split(',')) r << c.trimmed().toUpper();
  return r.join(',');
}

// What the comparisons read of the dictionary, taken from its document once:
// the tables in the document's order, each with its columns, keys and
// indices as the document writes them.
struct TFdCampo {
  QString nome;      // trimmed, upper case
  QString dominio;   // as written
  QString dominioComparado; // trimmed, upper case
  bool obrigatorio = false;
  QString padrao;    // trimmed
};
struct TFdIndice {
  QString nome;      // as written
  QString campos;    // "A,B"
};
struct TFdTabela {
  QString nome;      // trimmed, upper case
  QList<TFdCampo> campos;
  QString chave;     // "A,B", empty without a key
  QStringList unicas; // each "A,B"
  QList<TFdIndice> indices;
};
struct TFdDicionario {
  QList<TFdTabela> tabelas;
  QSet<QString> nomesTabelas;
  QSet<QString> colunas; // "TABELA.COLUNA"
};

std::shared_ptr<const TFdDicionario> fd_le(const QByteArray& xml)
{
  auto r = std::make_shared<TFdDicionario>();
  const auto dic = CarregaDicionarioDeDadosTexto(xml);
  for (auto t = dic.Tabelas().Primeiro(); t.existe(); t = t.Proximo()) {
    TFdTabela tabela;
    tabela.nome = t.Nome().trimmed().toUpper();
    for (auto c = t.Campos().Primeiro(); c.existe(); c = c.Proximo()) {
      TFdCampo campo;
      campo.nome = c.Nome().trimmed().toUpper();
      campo.dominio = c.Dominio();
      campo.dominioComparado = campo.dominio.trimmed().toUpper();
      campo.obrigatorio = c.Obrigatorio() == QLatin1String("S");
      campo.padrao = c.Valor_Defaut().trimmed();
      r->colunas.insert(tabela.nome + '.' + campo.nome);
      tabela.campos << campo;
    }
    tabela.chave = fd_lista(dicionario::FListaChave(t));
    const dicionario::TXMLUNQSType unqs = t.UNQS();
    for (int j = 0, n = unqs.Count(); j < n; ++j) tabela.unicas << fd_lista(unqs[j].Campos());
    const dicionario::TXMLIndicesType indices = t.Indices();
    for (int j = 0, n = indices.Count(); j < n; ++j)
      tabela.indices << TFdIndice{indices[j].Nome(), fd_lista(indices[j].Campos())};
    r->nomesTabelas.insert(tabela.nome);
    r->tabelas << tabela;
  }
  return r;
}

// The dictionary the update engine reads now (the program's own or the file
// a test put in its place), read once per content: the comparisons run after
// every step of many tests.
std::shared_ptr<const TFdDicionario> fd_dicionario()
{
  QFile f(TAtualizacaoBaseDados::recursoDicionario());
  if (!f.open(QIODevice::ReadOnly)) throw EErro("dicionário ilegível: " + f.fileName());
  const QByteArray xml = f.readAll();
  const QByteArray chave = QCryptographicHash::hash(xml, QCryptographicHash::Sha1);
  static QMutex trava;
  static QHash<QByteArray, std::shared_ptr<const TFdDicionario>> lidos;
  QMutexLocker guarda(&trava);
  auto& lido = lidos[chave];
  if (!lido) lido = fd_le(xml);
  return lido;
}

// A catalogue name (or text) handed over as the bytes it is stored in: read
// so, a name costs the engine no conversion to the connection's character
// set, which on the comparisons' readings of whole catalogues costs more than
// reading the rows. fd_linhas decodes it (UTF-8) as the engine would have.
QString fd_bytes(const QString& expressao)
{
  return "CAST(" + expressao + " AS VARCHAR(252) CHARACTER SET OCTETS)";
}

// A column's default (a text blob of the catalogue) read the same way,
// inside the row instead of opened on its own; one longer than this (none
// is near it) fails the reading instead of being cut.
QString fd_textoLongo(const QString& expressao)
{
  return "CAST(" + expressao + " AS VARCHAR(8000) CHARACTER SET OCTETS)";
}

// A column of such a reading as text, trimmed ("" for a null).
QString fd_texto(const QVariant& v)
{
  if (v.isNull()) return {};
  if (v.typeId() == QMetaType::QByteArray) return QString::fromUtf8(v.toByteArray()).trimmed();
  return conv::paraTexto(v).trimmed();
}

// The rows of an open query (columns trimmed, joined by "|", "<null>" for a
// null), each column read once (the comparisons read whole catalogues row by
// row) and made text by `texto`.
template <typename Texto>
QStringList fd_linhasAbertas(TConsulta& q, Texto texto)
{
  QStringList r;
  const int colunas = q.FieldCount();
  QString linha;
  for (q.First(); !q.Eof(); q.Next()) {
    linha.clear();
    for (int i = 0; i < colunas; ++i) {
      if (i) linha += QLatin1Char('|');
      const QVariant v = q.Fields(i).Value();
      if (v.isNull()) linha += QLatin1String("<null>");
      else linha += texto(v);
    }
    r.append(linha);
  }
  return r;
}

// The rows of a catalogue reading as linhasConsulta gives them, its byte
// columns decoded as UTF-8.
QStringList fd_linhas(TConexaoBanco* c, const QString& sql)
{
  TConsulta q(c);
  q.setSQL(sql);
  q.Open();
  return fd_linhasAbertas(q, fd_texto);
}

// Per index: its columns in their order, "A,B" ("<null>" for an index on an
// expression, which has none), read in one statement of the segments.
QHash<QString, QString> fd_colunasDosIndices(TConexaoBanco* c)
{
  QHash<QString, QString> r;
  for (const QString& l : fd_linhas(c, "SELECT " + fd_bytes("RDB$INDEX_NAME") + ", " + fd_bytes("RDB$FIELD_NAME") +
                                         " FROM RDB$INDEX_SEGMENTS ORDER BY RDB$FIELD_POSITION")) {
    const qsizetype barra = l.indexOf(QLatin1Char('|'));
    QString& campos = r[l.left(barra)];
    if (!campos.isEmpty()) campos += QLatin1Char(',');
    campos += QStringView(l).mid(barra + 1);
  }
  return r;
}

// Per "TABLE": the columns of its primary keys, unique constraints and
// indices of every kind, each as "A,B": the indices, their segments and the
// constraints read in a statement each.
struct TFdIndices {
  QHash<QString, QStringList> chaves, unicas, todos;
};
TFdIndices fd_indices(TConexaoBanco* c)
{
  TFdIndices r;
  const QHash<QString, QString> colunas = fd_colunasDosIndices(c);
  QHash<QString, QStringList> tiposPorIndice;
  for (const QString& l : fd_linhas(c, "SELECT " + fd_bytes("RDB$INDEX_NAME") + ", " + fd_bytes("RDB$CONSTRAINT_TYPE") +
                                         " FROM RDB$RELATION_CONSTRAINTS WHERE RDB$INDEX_NAME IS NOT NULL"))
    tiposPorIndice[l.section('|', 0, 0)] << l.section('|', 1);
  for (const QString& l : fd_linhas(c, "SELECT " + fd_bytes("I.RDB$RELATION_NAME") + ", " + fd_bytes("I.RDB$INDEX_NAME") +
                                         " FROM RDB$INDICES I WHERE COALESCE(I.RDB$SYSTEM_FLAG, 0) = 0")) {
    const QString tabela = l.section('|', 0, 0);
    const QString indice = l.section('|', 1);
    const QString campos = colunas.value(indice, QStringLiteral("<null>"));
    const QStringList tipos = tiposPorIndice.value(indice);
    if (tipos.contains(QLatin1String("PRIMARY KEY"))) r.chaves[tabela] << campos;
    if (tipos.contains(QLatin1String("UNIQUE"))) r.unicas[tabela] << campos;
    r.todos[tabela] << campos;
  }
  return r;
}

// The lines of colunasAlemDoDicionario for these columns ("TABELA.COLUNA"),
// in the order of their tables and names.
QStringList fd_alemDoDicionario(const QList<std::pair<QString, QString>>& colunas)
{
  const auto dic = fd_dicionario();
  // Only the columns beyond it are put in order (nearly always none).
  QList<std::pair<QString, QString>> alem;
  for (const auto& [tabela, coluna] : colunas)
    if (dic->nomesTabelas.contains(tabela) && !dic->colunas.contains(tabela + '.' + coluna)) alem.append({tabela, coluna});
  std::sort(alem.begin(), alem.end());
  QStringList r;
  for (const auto& [tabela, coluna] : alem) r << "coluna além do dicionário " + tabela + '.' + coluna;
  return r;
}

} // namespace

namespace teste {

namespace {
QStringList linhasAbertas(TConsulta& q)
{
  return fd_linhasAbertas(q, [](const QVariant& v) { return conv::paraTexto(v).trimmed(); });
}
} // namespace

QStringList linhasConsulta(TConexaoBanco* c, const QString& sql)
{
  TConsulta q(c);
  q.setSQL(sql);
  q.Open();
  return linhasAbertas(q);
}

namespace {
// The values of many generators are read in blocks of this many.
constexpr qsizetype kNomesPorBloco = 200;
} // namespace

QSet<QString> tabelasVazias(TConexaoBanco* c)
{
  // A hundred tables asked in each statement (a statement names at most 255
  // tables and this one names two for each): a statement prepared for each
  // table, as EXECUTE STATEMENT does, cost several times the reading.
  QSet<QString> r;
  const QStringList tabelas = fd_linhas(c, "SELECT " + fd_bytes("RDB$RELATION_NAME") +
                                             " FROM RDB$RELATIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND "
                                             "RDB$VIEW_BLR IS NULL");
  for (qsizetype inicio = 0; inicio < tabelas.size(); inicio += 100) {
    QStringList perguntas;
    for (qsizetype i = inicio; i < qMin(inicio + 100, tabelas.size()); ++i)
      perguntas << "SELECT CAST('" + tabelas[i] + "' AS VARCHAR(63)) FROM RDB$DATABASE WHERE NOT EXISTS (SELECT 1 FROM " +
                     tabelas[i] + ")";
    for (const QString& t : linhasConsulta(c, perguntas.join(QLatin1String(" UNION ALL ")))) r.insert(t);
  }
  return r;
}

QStringList valoresDosGeradores(TConexaoBanco* c)
{
  // The values of many generators in one row of one statement.
  const QStringList geradores = linhasConsulta(
    c, QStringLiteral("SELECT TRIM(RDB$GENERATOR_NAME) FROM RDB$GENERATORS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 "
                      "ORDER BY 1"));
  QStringList r;
  for (qsizetype i = 0; i < geradores.size(); i += kNomesPorBloco) {
    QStringList valores;
    const qsizetype fim = qMin(geradores.size(), i + kNomesPorBloco);
    for (qsizetype j = i; j < fim; ++j) valores << "CAST(GEN_ID(" + geradores[j] + ", 0) AS INTEGER)";
    const QStringList linha =
      linhasConsulta(c, "SELECT " + valores.join(QLatin1String(", ")) + " FROM RDB$DATABASE").value(0).split('|');
    for (qsizetype j = i; j < fim; ++j) r << geradores[j] + '=' + linha.value(j - i);
  }
  return r;
}

QStringList diferencasDoDicionario(TConexaoBanco* c)
{
  // "T.C" -> the column as the database has it.
  struct TAtual {
    QString dominio;
    bool obrigatorio = false;
    QString padrao; // empty without a default
  };
  QHash<QString, TAtual> colunas;
  QList<std::pair<QString, QString>> nomesColunas;
  // The tables that have a column in the database.
  QSet<QString> comColunas;
  {
    TConsulta q(c);
    q.setSQL("SELECT " + fd_bytes("RF.RDB$RELATION_NAME") + ", " + fd_bytes("RF.RDB$FIELD_NAME") + ", " +
             fd_bytes("RF.RDB$FIELD_SOURCE") + ", COALESCE(RF.RDB$NULL_FLAG, 0), " +
             fd_textoLongo("RF.RDB$DEFAULT_SOURCE") +
             " FROM RDB$RELATION_FIELDS RF WHERE COALESCE(RF.RDB$SYSTEM_FLAG, 0) = 0");
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
      const QString tabela = fd_texto(q.Fields(0).Value());
      const QString coluna = fd_texto(q.Fields(1).Value());
      const QVariant padrao = q.Fields(4).Value();
      colunas.insert(tabela + '.' + coluna, TAtual{fd_texto(q.Fields(2).Value()), q.Fields(3).AsInteger() == 1,
                                                   padrao.isNull() ? QString() : fd_texto(padrao)});
      comColunas.insert(tabela);
      nomesColunas.append({tabela, coluna});
    }
  }
  const TFdIndices indicesDoBanco = fd_indices(c);
  const auto& chaves = indicesDoBanco.chaves;
  const auto& unicas = indicesDoBanco.unicas;
  const auto& todos = indicesDoBanco.todos;

  QStringList r;
  const auto dic = fd_dicionario();
  for (const TFdTabela& t : dic->tabelas) {
    const QString& tabela = t.nome;
    // A table listed without any column cannot be created (a table needs
    // one); there is nothing of it to compare.
    if (t.campos.isEmpty()) continue;
    if (!comColunas.contains(tabela)) {
      r << "falta a tabela " + tabela;
      continue;
    }
    QSet<QString> vistas;
    for (const TFdCampo& campo : t.campos) {
      const QString& coluna = campo.nome;
      if (vistas.contains(coluna)) continue;
      vistas << coluna;
      const auto atual = colunas.constFind(tabela + '.' + coluna);
      if (atual == colunas.cend()) {
        r << "falta a coluna " + tabela + '.' + coluna;
        continue;
      }
      const TAtual& a = atual.value();
      if (a.dominio != campo.dominioComparado)
        r << tabela + '.' + coluna + ": domínio " + a.dominio + " em vez de " + campo.dominio;
      if (a.obrigatorio != campo.obrigatorio)
        r << tabela + '.' + coluna + (campo.obrigatorio ? ": deveria ser NOT NULL" : ": não deveria ser NOT NULL");
      const QString& padrao = campo.padrao;
      const QString& padraoAtual = a.padrao;
      if (!padrao.isEmpty() &&
          padraoAtual.compare("DEFAULT '" + QString(padrao).replace('\'', "''") + "'", Qt::CaseInsensitive) != 0 &&
          padraoAtual.compare("DEFAULT " + padrao, Qt::CaseInsensitive) != 0)
        r << tabela + '.' + coluna + ": padrão \"" + padraoAtual + "\" em vez de " + padrao;
    }
    if (!t.chave.isEmpty() && !chaves.value(tabela).contains(t.chave))
      r << tabela + ": chave primária (" + t.chave + ") ausente; há (" + chaves.value(tabela).join(") (") + ")";
    for (const QString& unica : t.unicas)
      if (!unicas.value(tabela).contains(unica)) r << tabela + ": restrição única (" + unica + ") ausente";
    for (const TFdIndice& indice : t.indices)
      if (!todos.value(tabela).contains(indice.campos))
        r << tabela + ": índice " + indice.nome + " (" + indice.campos + ") ausente";
  }
  r << fd_alemDoDicionario(nomesColunas);
  return r;
}

QStringList colunasAlemDoDicionario(TConexaoBanco* c)
{
  QList<std::pair<QString, QString>> colunas;
  for (const QString& l : fd_linhas(c, "SELECT " + fd_bytes("RF.RDB$RELATION_NAME") + ", " + fd_bytes("RF.RDB$FIELD_NAME") +
                                         " FROM RDB$RELATION_FIELDS RF WHERE COALESCE(RF.RDB$SYSTEM_FLAG, 0) = 0"))
    colunas.append({l.section('|', 0, 0), l.section('|', 1, 1)});
  return fd_alemDoDicionario(colunas);
}

QStringList esquema(TConexaoBanco* c)
{
  QStringList r;
  // A column declared with a type of its own gets a domain named by the
  // engine (RDB$<n>), whose number tells only the order of creation: its
  // type is compared instead.
  r << fd_linhas(c, "SELECT 'coluna', " + fd_bytes("RF.RDB$RELATION_NAME") + ", " + fd_bytes("RF.RDB$FIELD_NAME") + ", " +
                      fd_bytes("CASE WHEN RF.RDB$FIELD_SOURCE STARTING WITH 'RDB$' THEN 'tipo ' || F.RDB$FIELD_TYPE || "
                               "'/' || F.RDB$FIELD_LENGTH || '/' || COALESCE(F.RDB$FIELD_SUB_TYPE, 0) ELSE "
                               "RF.RDB$FIELD_SOURCE END") +
                      ", COALESCE(RF.RDB$NULL_FLAG, 0), " + fd_textoLongo("RF.RDB$DEFAULT_SOURCE") +
                      " FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE WHERE "
                      "COALESCE(RF.RDB$SYSTEM_FLAG, 0) = 0");
  // The columns of keys and indices in their order ("<null>" for none).
  const QHash<QString, QString> colunasDosIndices = fd_colunasDosIndices(c);
  for (const QString& l : fd_linhas(c, "SELECT " + fd_bytes("RC.RDB$RELATION_NAME") + ", " +
                                         fd_bytes("RC.RDB$CONSTRAINT_TYPE") + ", " + fd_bytes("RC.RDB$INDEX_NAME") +
                                         " FROM RDB$RELATION_CONSTRAINTS RC WHERE RC.RDB$CONSTRAINT_TYPE IN ('PRIMARY "
                                         "KEY', 'UNIQUE')"))
    r << "restricao|" + l.section('|', 0, 1) + '|' +
           colunasDosIndices.value(l.section('|', 2), QStringLiteral("<null>"));
  for (const QString& l : fd_linhas(c, "SELECT " + fd_bytes("I.RDB$RELATION_NAME") + ", " + fd_bytes("I.RDB$INDEX_NAME") +
                                         ", COALESCE(I.RDB$UNIQUE_FLAG, 0), COALESCE(I.RDB$INDEX_TYPE, 0) FROM "
                                         "RDB$INDICES I WHERE COALESCE(I.RDB$SYSTEM_FLAG, 0) = 0 AND NOT EXISTS "
                                         "(SELECT 1 FROM RDB$RELATION_CONSTRAINTS RC WHERE RC.RDB$INDEX_NAME = "
                                         "I.RDB$INDEX_NAME)"))
    r << "indice|" + l + '|' + colunasDosIndices.value(l.section('|', 1, 1), QStringLiteral("<null>"));
  r << teste::linhasConsulta(c, "SELECT 'trigger', RDB$TRIGGER_NAME, RDB$RELATION_NAME, RDB$TRIGGER_TYPE, "
                    "COALESCE(RDB$TRIGGER_INACTIVE, 0), RDB$TRIGGER_SOURCE FROM RDB$TRIGGERS "
                    "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0");
  r << teste::linhasConsulta(c, "SELECT 'procedure', RDB$PROCEDURE_NAME, RDB$PROCEDURE_SOURCE FROM RDB$PROCEDURES "
                    "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0");
  r.sort();
  return r;
}

namespace {

void fazBancoFormatoAntigo(const QString& caminho, const QStringList& semEstes, const QByteArray& dicionario)
{
  fb::OpcoesAnexo o;
  o.banco = caminho;
  o.usuario = usuarioBanco();
  o.senha = senhaBanco();
  o.escritaForcada = 0; // as the tests' other databases (UBancoTeste.cpp)
  fb::Anexo::criarBanco(o, QStringLiteral("WIN1252"));
  o.escritaForcada = -1;

  // The dictionary less what was asked, as a file for the engine.
  QStringList tabelasFora, colunasFora;
  for (const QString& s : semEstes) (s.contains('.') ? colunasFora : tabelasFora) << s.toUpper();
  QString xml = QString::fromUtf8(dicionario);
  for (const QString& t : tabelasFora) {
    const qsizetype inicio = xml.indexOf("<Tabela Nome=\"" + t + "\"");
    if (inicio < 0) throw EErro("tabela fora do dicionário: " + t);
    const qsizetype fim = xml.indexOf(QLatin1String("</Tabela>"), inicio) + 9;
    xml.remove(inicio, fim - inicio);
  }
  for (const QString& tc : colunasFora) {
    const qsizetype tabela = xml.indexOf("<Tabela Nome=\"" + tc.section('.', 0, 0) + "\"");
    const qsizetype campo = xml.indexOf("<Campo Nome=\"" + tc.section('.', 1) + "\"", tabela);
    if (tabela < 0 || campo < 0) throw EErro("coluna fora do dicionário: " + tc);
    xml.remove(campo, xml.indexOf(QLatin1String("/>"), campo) + 2 - campo);
  }
  const QString arquivo = QFileInfo(caminho).absolutePath() + "/DICIONARIO-ANTIGO.XML";
  QFile saida(arquivo);
  if (!saida.open(QIODevice::WriteOnly)) throw EErro("não gravou " + arquivo);
  saida.write(xml.toUtf8());
  saida.close();

  const QString recurso = TAtualizacaoBaseDados::recursoDicionario();
  const QString pasta = QDir::currentPath();
  QDir::setCurrent(QFileInfo(caminho).absolutePath());
  TAtualizacaoBaseDados::setRecursoDicionario(arquivo);
  QStringList erros;
  {
    TConexaoBanco cn(TTipoConexao::DbExpress, QStringLiteral("CnFormatoAntigo"));
    cn.setCaminhoBanco(caminho);
    cn.setUsuario(usuarioBanco());
    cn.setSenha(senhaBanco());
    const TAoErro aoErro = [&](const QString& t, const QString& d) { erros << t + ": " + d; };
    {
      TUtilsAtualizaBD utils(&cn, {}, aoErro, true);
      TCriacaoBanco::PCriaDominiosBase(utils);
      // The older suite's code domains accepted NULL.
      for (const char* d : {"CHAR2", "CHAR6", "CHAR8", "CHAR10"}) {
        utils.PExecutaSQL(QStringLiteral("ALTER DOMAIN %1 DROP NOT NULL").arg(QLatin1String(d)),
                          QStringLiteral("formato antigo"), false);
        utils.PExecutaSQL(QStringLiteral("ALTER DOMAIN %1 DROP DEFAULT").arg(QLatin1String(d)),
                          QStringLiteral("formato antigo"), false);
      }
    }
    TAtualizacaoBaseDados motor(&cn, {}, aoErro, true);
    motor.PCriaDominios();
    motor.PRetemCatalogo();
    motor.PValidaEstrutura();
    motor.PLiberaCatalogo();
    PCriaObjetosBaseEcf(motor);
    motor.PGravaScript(QString::fromLatin1(kScriptBase903), true);
    cn.desconectar();
  }
  TAtualizacaoBaseDados::setRecursoDicionario(recurso);
  QDir::setCurrent(pasta);
  QFile::remove(arquivo);
  if (!erros.isEmpty()) throw EErro("formato antigo: " + erros.join('\n'));
}

} // namespace

void criaBancoFormatoAntigo(const QString& caminho, const QStringList& semEstes)
{
  // Made once per build of the test binary for each dictionary and list of
  // what is left out, and copied for each test.
  QFile f(TAtualizacaoBaseDados::recursoDicionario());
  if (!f.open(QIODevice::ReadOnly)) throw EErro("dicionário ilegível: " + f.fileName());
  const QByteArray dicionario = f.readAll();
  QStringList fora;
  for (const QString& s : semEstes) fora << s.toUpper();
  fora.sort();
  fora.removeDuplicates();
  QCryptographicHash chave(QCryptographicHash::Sha1);
  chave.addData(dicionario);
  chave.addData(fora.join('\n').toUtf8());
  const QString guardado = bancoGuardado("ANTIGO-" + QString::fromLatin1(chave.result().toHex().left(16)),
                                         [&](const QString& novo) { fazBancoFormatoAntigo(novo, semEstes, dicionario); });
  copiaBanco(guardado, caminho);
}


} // namespace teste
