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
#include <QMap>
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

// Per "TABLE": the columns of its primary keys, unique constraints and
// indices of every kind, each as "A,B". Read as plain rows (the segments,
// the constraints' kinds) and put together here: a list made by the server
// comes back as a blob, read on its own for every index.
struct TFdIndices {
  QHash<QString, QStringList> chaves, unicas, todos;
};
TFdIndices fd_indices(TConexaoBanco* c)
{
  struct TIndiceLido {
    QString tabela;
    QMap<int, QString> campos; // by position
  };
  QHash<QString, TIndiceLido> indices;
  QStringList ordem;
  {
    TConsulta q(c);
    q.setSQL(QStringLiteral("SELECT I.RDB$INDEX_NAME, I.RDB$RELATION_NAME, S.RDB$FIELD_NAME, S.RDB$FIELD_POSITION "
                            "FROM RDB$INDICES I LEFT JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = I.RDB$INDEX_NAME "
                            "WHERE COALESCE(I.RDB$SYSTEM_FLAG, 0) = 0"));
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
      const QString nome = q.Fields(0).AsString().trimmed();
      auto i = indices.find(nome);
      if (i == indices.end()) {
        i = indices.insert(nome, TIndiceLido{q.Fields(1).AsString().trimmed(), {}});
        ordem << nome;
      }
      if (!q.Fields(2).IsNull()) i->campos.insert(q.Fields(3).AsInteger(), q.Fields(2).AsString().trimmed());
    }
  }
  QHash<QString, QSet<QString>> tipos;
  {
    TConsulta q(c);
    q.setSQL(QStringLiteral("SELECT RDB$INDEX_NAME, RDB$CONSTRAINT_TYPE FROM RDB$RELATION_CONSTRAINTS "
                            "WHERE RDB$INDEX_NAME IS NOT NULL"));
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) tipos[q.Fields(0).AsString().trimmed()] << q.Fields(1).AsString().trimmed();
  }
  TFdIndices r;
  for (const QString& nome : ordem) {
    const TIndiceLido& i = indices[nome];
    // An index without segments has no column list (the server's list of
    // nothing is null).
    const QString campos = i.campos.isEmpty() ? QStringLiteral("<null>") : QStringList(i.campos.values()).join(',');
    const QSet<QString> t = tipos.value(nome);
    if (t.contains(QStringLiteral("PRIMARY KEY"))) r.chaves[i.tabela] << campos;
    if (t.contains(QStringLiteral("UNIQUE"))) r.unicas[i.tabela] << campos;
    r.todos[i.tabela] << campos;
  }
  return r;
}

// The lines of colunasAlemDoDicionario for these columns ("TABELA.COLUNA"),
// in the order of their tables and names.
QStringList fd_alemDoDicionario(QList<std::pair<QString, QString>> colunas)
{
  const auto dic = fd_dicionario();
  std::sort(colunas.begin(), colunas.end());
  QStringList r;
  for (const auto& [tabela, coluna] : colunas) {
    const QString nome = tabela + '.' + coluna;
    if (dic->nomesTabelas.contains(tabela) && !dic->colunas.contains(nome)) r << "coluna além do dicionário " + nome;
  }
  return r;
}

} // namespace

namespace teste {

namespace {
// The rows of an open query, each column read once (the comparisons read
// whole catalogues row by row).
QStringList linhasAbertas(TConsulta& q)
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
      else linha += conv::paraTexto(v).trimmed();
    }
    r.append(linha);
  }
  return r;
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
// The rows of a statement that holds PSQL (its ":NAME" are variables, not
// parameters), as linhasConsulta gives them.
QStringList linhasDoBloco(TConexaoBanco* c, const QString& bloco)
{
  TConsulta q(c);
  q.setParamCheck(false);
  q.setSQL(bloco);
  q.Open();
  return linhasAbertas(q);
}
} // namespace

namespace {
// A statement names at most 255 tables: the questions about many go in
// blocks of this many.
constexpr qsizetype kNomesPorBloco = 200;

QString literal(const QString& texto) { return '\'' + QString(texto).replace('\'', QLatin1String("''")) + '\''; }
} // namespace

QSet<QString> tabelasVazias(TConexaoBanco* c)
{
  // Each table is asked by a statement of its own inside one block, prepared
  // with the block: a statement prepared for each table as the walk reaches
  // it costs more than the question.
  const QStringList tabelas = linhasConsulta(
    c, QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND "
                      "RDB$VIEW_BLR IS NULL"));
  QSet<QString> r;
  for (qsizetype i = 0; i < tabelas.size(); i += kNomesPorBloco) {
    QString bloco = QStringLiteral("EXECUTE BLOCK RETURNS (T VARCHAR(63)) AS BEGIN ");
    for (qsizetype j = i; j < qMin(tabelas.size(), i + kNomesPorBloco); ++j)
      bloco += "IF (NOT EXISTS (SELECT 1 FROM " + tabelas[j] + ")) THEN BEGIN T = " + literal(tabelas[j]) +
               "; SUSPEND; END ";
    bloco += QLatin1String("END");
    for (const QString& t : linhasDoBloco(c, bloco)) r.insert(t);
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
    q.setSQL("SELECT RF.RDB$RELATION_NAME, RF.RDB$FIELD_NAME, RF.RDB$FIELD_SOURCE, COALESCE(RF.RDB$NULL_FLAG, 0), "
             "RF.RDB$DEFAULT_SOURCE FROM RDB$RELATION_FIELDS RF WHERE COALESCE(RF.RDB$SYSTEM_FLAG, 0) = 0");
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
      const QString tabela = q.Fields(0).AsString().trimmed();
      const QString coluna = q.Fields(1).AsString().trimmed();
      const QVariant padrao = q.Fields(4).Value();
      colunas.insert(tabela + '.' + coluna,
                     TAtual{q.Fields(2).AsString().trimmed(), q.Fields(3).AsString().trimmed() == QLatin1String("1"),
                            padrao.isNull() ? QString() : conv::paraTexto(padrao).trimmed()});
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
  for (const QString& l : teste::linhasConsulta(c, "SELECT RF.RDB$RELATION_NAME, RF.RDB$FIELD_NAME FROM "
                                                   "RDB$RELATION_FIELDS RF WHERE COALESCE(RF.RDB$SYSTEM_FLAG, 0) = 0"))
    colunas.append({l.section('|', 0, 0), l.section('|', 1, 1)});
  return fd_alemDoDicionario(colunas);
}

QStringList esquema(TConexaoBanco* c)
{
  QStringList r;
  // A column declared with a type of its own gets a domain named by the
  // engine (RDB$<n>), whose number tells only the order of creation: its
  // type is compared instead.
  r << teste::linhasConsulta(c, "SELECT 'coluna', RF.RDB$RELATION_NAME, RF.RDB$FIELD_NAME, CASE WHEN "
                    "RF.RDB$FIELD_SOURCE STARTING WITH 'RDB$' THEN 'tipo ' || F.RDB$FIELD_TYPE || '/' || "
                    "F.RDB$FIELD_LENGTH || '/' || COALESCE(F.RDB$FIELD_SUB_TYPE, 0) ELSE RF.RDB$FIELD_SOURCE END, "
                    "COALESCE(RF.RDB$NULL_FLAG, 0), RF.RDB$DEFAULT_SOURCE FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F "
                    "ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE WHERE COALESCE(RF.RDB$SYSTEM_FLAG, 0) = 0");
  r << teste::linhasConsulta(c, "SELECT 'restricao', RC.RDB$RELATION_NAME, RC.RDB$CONSTRAINT_TYPE, "
                    "(SELECT LIST(TRIM(S.RDB$FIELD_NAME), ',') FROM (SELECT S2.RDB$FIELD_NAME FROM RDB$INDEX_SEGMENTS S2 "
                    "WHERE S2.RDB$INDEX_NAME = RC.RDB$INDEX_NAME ORDER BY S2.RDB$FIELD_POSITION) S) "
                    "FROM RDB$RELATION_CONSTRAINTS RC WHERE RC.RDB$CONSTRAINT_TYPE IN ('PRIMARY KEY', 'UNIQUE')");
  r << teste::linhasConsulta(c, "SELECT 'indice', I.RDB$RELATION_NAME, I.RDB$INDEX_NAME, COALESCE(I.RDB$UNIQUE_FLAG, 0), "
                    "COALESCE(I.RDB$INDEX_TYPE, 0), (SELECT LIST(TRIM(S.RDB$FIELD_NAME), ',') FROM (SELECT S2.RDB$FIELD_NAME "
                    "FROM RDB$INDEX_SEGMENTS S2 WHERE S2.RDB$INDEX_NAME = I.RDB$INDEX_NAME ORDER BY S2.RDB$FIELD_POSITION) S) "
                    "FROM RDB$INDICES I WHERE COALESCE(I.RDB$SYSTEM_FLAG, 0) = 0 AND NOT EXISTS (SELECT 1 FROM "
                    "RDB$RELATION_CONSTRAINTS RC WHERE RC.RDB$INDEX_NAME = I.RDB$INDEX_NAME)");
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
