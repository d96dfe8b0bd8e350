/*
 * Keeps the lot records of materials and of products: the lot register, the movements by document
 * and the write-offs. One set of private methods does the work for both, told by a family
 * description which tables and item column to use; the public methods at the end only choose the
 * family. Lookups leave their rows in a shared query per table, and the writing methods read the
 * movements back from that query, so each new lookup replaces what the previous one found.
 * Movements can first be gathered in an in-memory table and stored later, or drawn automatically
 * from the lots that expire first. Register rows and write-offs are then built from the stored
 * movements, so the movements must be written before them.
 */
#include "purchasing/lotes/UFDmLotes.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UFirebird.h"
#include "purchasing/materiais/UTransacaoOperacao.h"
#include "core/funcoes/UNumeros.h"
#include "core/mensagens/UMessageUtil.h"
#include <QPair>
#include <algorithm>

// What tells the material family from the product one.
struct TFDmLotes::TFamilia {
  QString lotes;      // the register
  QString mvLotes;    // the movements
  QString baixas;     // the write-offs
  QString item;       // the item's column
  QString tabelaItem; // the table of the item's own lot-control flag
  QString selecaoLotes; // the register's columns a lookup reads
  // Runs parallel to valoresExtraLotes: the same length and the same order, because gravaLotes
  // appends both lists to its own columns and values and insere pairs them by position.
  QStringList colunasExtraLotes;  // required register columns no operation sets
  QList<QVariant> valoresExtraLotes;
};

// The members of TFDmLotes that serve one family. These are plain pointers into the object that
// destinos was called on: nothing here is owned, and they hold only as long as that object lives.
// destinos fills them by position, so a change of order here must be made there too.
struct TFDmLotes::TDestinos {
  TConsulta* lotes;
  TConsulta* mvLotes;
  TConsulta* baixas;
  TDadosMemoria* dsLotes;
  TDadosMemoria* tmp;
  QList<TDadosMemoria::TDefinicaoCampo>* campos;
};

namespace {

const TFDmLotes::TFamilia& lts_material();
const TFDmLotes::TFamilia& lts_produto();

// Firebird's first status code of a statement refused because a concurrent
// transaction changed (or locked and then committed) the same row.
constexpr long kLtsConflito = 335544336;
// The first attempt counts: a conflict in attempts 1 to 4 leads to another reading, and one in the
// fifth goes to the caller as an exception.
constexpr int kLtsTentativas = 5;

using TTransacaoLotes = TTransacaoOperacao;

// Null and blank both come out as empty text. The trimming also lets gravaAutomatico compare lot
// codes by plain equality.
QString lts_texto(const QVariant& v) { return v.isNull() ? QString() : v.toString().trimmed(); }

// The definitions of the fields of an open query.
QList<TDadosMemoria::TDefinicaoCampo> lts_campos(TConsulta& q)
{
  QList<TDadosMemoria::TDefinicaoCampo> r;
  for (int i = 0; i < q.FieldCount(); ++i) r.append({q.Fields(i).FieldName(), q.Fields(i).DataType(), 0});
  return r;
}

} // namespace

// A null connection falls back to the program's DbOrvalis. The queries are built from m_conexao,
// so the class has to declare it before them: members are initialised in declaration order,
// whatever the order of this list.
TFDmLotes::TFDmLotes(TConexaoBanco* conexao)
  : m_conexao(conexao ? conexao : TConexoesPrograma::get()->DbOrvalis()), m_lotesMat(m_conexao),
    m_mvLotesMat(m_conexao), m_loteMovBaixaMat(m_conexao), m_lotes(m_conexao), m_mvLotes(m_conexao),
    m_loteMovBaixa(m_conexao)
{
  // The settings are read once, here, so a change in PARAFAT is seen only by an object created
  // afterwards. With PARAFAT empty the members keep their initial values.
  TConsulta paraFat(m_conexao);
  paraFat.setSQL(QStringLiteral("SELECT CONTROLELOTE, AVISANAOEXISTELOTE, CONFLOTESAIDA FROM PARAFAT"));
  paraFat.Open();
  if (!paraFat.IsEmpty()) {
    m_controleLote = paraFat.FieldByName(QStringLiteral("CONTROLELOTE")).AsString().trimmed();
    m_avisaNaoExisteLote = paraFat.FieldByName(QStringLiteral("AVISANAOEXISTELOTE")).AsInteger();
    m_confLoteSaida = paraFat.FieldByName(QStringLiteral("CONFLOTESAIDA")).AsInteger();
  }
  paraFat.Close();
  // Opened for its column definitions, not its rows: an open query describes its fields even when
  // nothing matches. This gives the temporary table its layout before any lookup has been made.
  m_mvLotesMat.setSQL(QStringLiteral("SELECT * FROM MVLOTESMAT WHERE CODEMPRESA = 'ZZ'"));
  m_mvLotesMat.Open();
  m_camposMvLotesMat = lts_campos(m_mvLotesMat);
  m_mvLotes.setSQL(QStringLiteral("SELECT * FROM MVLOTES WHERE CODEMPRESA = 'ZZ'"));
  m_mvLotes.Open();
  m_camposMvLotes = lts_campos(m_mvLotes);
}

TFDmLotes::~TFDmLotes() = default;

// Leaves the temporary table open and empty, with the layout last stored in m_camposMvLotesMat:
// the constructor's, or that of the last PGravaMvLotesMatTmp.
void TFDmLotes::abreMvLotesMatTmp() { m_mvLotesMatTmp.defineCampos(m_camposMvLotesMat); }
void TFDmLotes::abreMvLotesTmp() { m_mvLotesTmp.defineCampos(m_camposMvLotes); }

namespace {

const TFDmLotes::TFamilia& lts_material()
{
  // Built once and returned by reference, as destinos recognises the family by the address of this
  // object. A copy of it would be taken for the product family.
  static const TFDmLotes::TFamilia f{QStringLiteral("LOTESMAT"),
                                     QStringLiteral("MVLOTESMAT"),
                                     QStringLiteral("LOTEMOVBAIXAMAT"),
                                     QStringLiteral("CODMAT"),
                                     QStringLiteral("MATERIAIS"),
                                     QStringLiteral("LOTESMAT.*"),
                                     {},
                                     {}};
  return f;
}

const TFDmLotes::TFamilia& lts_produto()
{
  // LOTES.NUMDOCORIG is part of the register's key and no operation here
  // knows it: it is written empty.
  static const TFDmLotes::TFamilia f{
    QStringLiteral("LOTES"),
    QStringLiteral("MVLOTES"),
    QStringLiteral("LOTEMOVBAIXA"),
    QStringLiteral("CODPROD"),
    QStringLiteral("PRODUTO"),
    QStringLiteral("LOTES.CODEMPRESA, LOTES.TIPOMOV, LOTES.CODFORNEC, LOTES.DOCUMENTO, LOTES.CODPROD, LOTES.CODLOTE,"
                   " LOTES.DT_FABRICACAO, LOTES.DT_VALIDADE, LOTES.DT_ENTRADA, LOTES.QUANTIDADE, LOTES.PRECO,"
                   " LOTES.QTDEBAIXADA, LOTES.PERCGERMINACAO, LOTES.PARTIDA, LOTES.CODFABR"),
    {QStringLiteral("NUMDOCORIG")},
    {QString()}};
  return f;
}

} // namespace

TFDmLotes::TDestinos TFDmLotes::destinos(const TFamilia& f)
{
  // Compares addresses, not contents; whatever is not the material object is treated as product. A
  // third family would need its own test here.
  if (&f == &lts_material())
    return {&m_lotesMat, &m_mvLotesMat, &m_loteMovBaixaMat, &m_dsLotesMat, &m_mvLotesMatTmp, &m_camposMvLotesMat};
  return {&m_lotes, &m_mvLotes, &m_loteMovBaixa, &m_dsLotes, &m_mvLotesTmp, &m_camposMvLotes};
}

// ---- lookups ----

namespace {

// The work list: the statement one condition a line, each optional condition
// only when its value is given; every value bound as text.
void lts_abre(TConsulta& q, const QString& inicio, const QString& tabela,
              const QList<QPair<QString, QString>>& condicoes)
{
  // The statement is rebuilt on each call, since its text depends on which values were given. For
  // products, with an item but neither lot nor document, localizaLotes ends in WHERE
  // LOTES.CODEMPRESA = :PCODEMPRESA AND LOTES.CODPROD = :PCODPROD.
  q.Close();
  q.SQL().Clear();
  q.SQL().Add(inicio);
  q.SQL().Add(QStringLiteral("WHERE %1.CODEMPRESA = :PCODEMPRESA").arg(tabela));
  QList<QPair<QString, QString>> usadas;
  for (const auto& c : condicoes) {
    // The branch is exempt from the test for empty: its condition is already in the text, so its
    // parameter must be bound even when the value is empty.
    if (c.first != QLatin1String("CODEMPRESA") && c.second.isEmpty()) continue;
    if (c.first != QLatin1String("CODEMPRESA")) q.SQL().Add(QStringLiteral("AND %1.%2 = :P%2").arg(tabela, c.first));
    // Remembers just the conditions that entered the statement, because the second loop may bind
    // only parameters that exist in it. Binding waits until the text is complete.
    usadas.append(c);
  }
  for (const auto& c : usadas) q.ParamByName(QStringLiteral("P") + c.first).setAsString(c.second);
  q.Open();
}

} // namespace

bool TFDmLotes::localizaLotes(const TFamilia& f, const QString& codEmpresa, const QString& item,
                              const QString& codLote, const QString& documento)
{
  TDestinos d = destinos(f);
  // ESTOQUE is worked out by the database for each row: a lot of 50 with 20 written off shows 30.
  // The columns come from the family, so the product list has to be extended when a caller needs
  // another one.
  lts_abre(*d.lotes,
           QStringLiteral("SELECT %1, (%2.QUANTIDADE - %2.QTDEBAIXADA) AS ESTOQUE FROM %2").arg(f.selecaoLotes, f.lotes),
           f.lotes,
           {{QStringLiteral("CODEMPRESA"), codEmpresa},
            {f.item, item},
            {QStringLiteral("CODLOTE"), codLote},
            {QStringLiteral("DOCUMENTO"), documento}});
  // The rows are kept twice: in the in-memory dataset and in the query itself. First puts the
  // query back on its first row after the copy, so a caller can read the found lot directly.
  d.dsLotes->carrega(*d.lotes);
  d.lotes->First();
  return !d.lotes->IsEmpty();
}

bool TFDmLotes::localizaMvLotes(const TFamilia& f, const QString& codEmpresa, const QString& tipoMov,
                                const QString& documento, const QString& item, const QString& codLote,
                                const QString& controleLote, const QString& codFornec, const QString& doctoOrig)
{
  // Both the general setting and the item's own flag, passed in by the caller, must be S.
  // Otherwise no query is run and the movement query keeps the rows of its previous lookup, so
  // after false its contents must not be read as this search's result.
  if (m_controleLote != QLatin1String("S") || controleLote != QLatin1String("S")) return false;
  TDestinos d = destinos(f);
  lts_abre(*d.mvLotes, QStringLiteral("SELECT * FROM %1").arg(f.mvLotes), f.mvLotes,
           {{QStringLiteral("CODEMPRESA"), codEmpresa},
            {QStringLiteral("TIPOMOV"), tipoMov},
            {QStringLiteral("DOCUMENTO"), documento},
            {f.item, item},
            {QStringLiteral("CODLOTE"), codLote},
            {QStringLiteral("CODFORNEC"), codFornec},
            {QStringLiteral("DOCTOORIG"), doctoOrig}});
  return !d.mvLotes->IsEmpty();
}

bool TFDmLotes::localizaBaixas(const TFamilia& f, const QString& codEmpresa, const QString& tipoMov,
                               const QString& documento, const QString& item, const QString& codLote,
                               const QString& codCliente)
{
  // Unlike localizaMvLotes, this looks at no lot-control setting: write-offs already stored are
  // found even when control is off.
  TDestinos d = destinos(f);
  lts_abre(*d.baixas, QStringLiteral("SELECT * FROM %1").arg(f.baixas), f.baixas,
           {{QStringLiteral("CODEMPRESA"), codEmpresa},
            {QStringLiteral("TIPOMOV"), tipoMov},
            {QStringLiteral("DOCUMENTO"), documento},
            {f.item, item},
            {QStringLiteral("CODLOTE"), codLote},
            {QStringLiteral("CODCLIENTE"), codCliente}});
  return !d.baixas->IsEmpty();
}

// ---- temporary movements ----

double TFDmLotes::verificaTmp(const TFamilia& f, const QString& item)
{
  TDadosMemoria& t = *destinos(f).tmp;
  // On first use the table is created empty, so the sum for an item without rows is 0 and not an
  // error.
  if (!t.Active()) t.defineCampos(*destinos(f).campos);
  // The filter is switched off, replaced and switched on again, and it stays on at the end: the
  // table goes on showing this item alone. gravaMvLotes stores visible rows, so the last item
  // checked here decides what it sees.
  t.setFiltrado(false);
  t.setFiltro(TDadosMemoria::filtroIgual({{f.item, item}}));
  t.setFiltrado(true);
  double soma = 0;
  // Adds the quantities of the visible rows, for instance 4 and 2.5 give 6.5, which a caller can
  // compare with the quantity entered for the item.
  for (int linha : t.linhasVisiveis()) soma += t.valor(linha, QStringLiteral("QUANTIDADE")).toDouble();
  return soma;
}

void TFDmLotes::gravaMvLotesTmp(const TFamilia& f)
{
  // Replaces the temporary table with the rows of the last movement lookup. Copying starts at the
  // query's current row, without going back to the first, so call it right after a localizaMvLotes
  // that returned true or while the query still stands at its start.
  TDestinos d = destinos(f);
  // Closing discards the rows of every item; the fields are the dataset's.
  *d.campos = lts_campos(*d.mvLotes);
  d.tmp->defineCampos(*d.campos);
  for (; !d.mvLotes->Eof(); d.mvLotes->Next()) {
    QList<QVariant> valores;
    // Values are taken by position; that works because the table was just defined from this same
    // query's fields, in the same order.
    for (int i = 0; i < d.mvLotes->FieldCount(); ++i) valores.append(d.mvLotes->valor(i));
    d.tmp->adicionaValores(valores);
  }
  d.tmp->primeiro();
}

void TFDmLotes::PExcluiMvLotesMatTmp(const QString& codEmpresa, const QString& tipoMov, const QString& codMat)
{
  TDadosMemoria& t = m_mvLotesMatTmp;
  t.setFiltrado(false);
  // The three values are all part of the filter, with no exemption for an empty one as in exclui:
  // an empty tipoMov looks for rows whose TIPOMOV is empty.
  t.setFiltro(TDadosMemoria::filtroIgual(
    {{QStringLiteral("CODEMPRESA"), codEmpresa}, {QStringLiteral("TIPOMOV"), tipoMov}, {QStringLiteral("CODMAT"), codMat}}));
  t.setFiltrado(true);
  const QList<int> linhas = t.linhasVisiveis();
  // Goes from the last row to the first because removing a row moves up those below it. With rows
  // 2 and 5 to remove, taking 2 first would turn 5 into 4 and the wrong row would go.
  for (int i = int(linhas.size()) - 1; i >= 0; --i) t.removeLinha(linhas[i]);
  // Ends without a filter, so the rows of the other items are visible again, unlike after
  // verificaTmp.
  t.setFiltrado(false);
}

// ---- writing ----

void TFDmLotes::insere(const QString& tabela, const QStringList& colunas, const QList<QVariant>& valores)
{
  // One marker per column; valores must have the same length and order as colunas. Table and
  // column names go into the text itself and therefore come from the code or from field
  // definitions, while the data is always bound.
  QStringList marcas;
  for (int i = 0; i < colunas.size(); ++i) marcas << QStringLiteral("?");
  const fb::Resultado r = m_conexao->executar(
    QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(tabela, colunas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))),
    valores);
  // Any count other than one row is raised as an error, so the caller leaves before confirmar and
  // its transaction is not committed.
  if (r.linhasAfetadas != 1) throw EBancoDados(QString::fromUtf8("A linha não foi gravada em %1.").arg(tabela));
}

void TFDmLotes::exclui(const QString& sql, const QList<QPair<QString, QString>>& condicoes)
{
  // The branch is always a condition; the others only when given.
  QString texto = sql;
  QList<QVariant> valores;
  for (const auto& c : condicoes) {
    // The first pair is recognised by valores still being empty, so the branch must come first in
    // the list. Each later value left empty widens the deletion: without a lot code, the movements
    // of all lots that meet the other conditions go.
    if (!valores.isEmpty() && c.second.isEmpty()) continue;
    texto += (valores.isEmpty() ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ")) + c.first + QStringLiteral(" = ?");
    valores.append(c.second);
  }
  m_conexao->executar(texto, valores);
}

void TFDmLotes::excluiLotes(const TFamilia& f, const QString& codEmpresa, const QString& tipoMov,
                            const QString& codFornec, const QString& documento, const QString& item)
{
  // gravaLotes calls this inside its own transaction, so the deletion and the new rows must stand
  // or fall together; confirmar here closes only this method's part.
  TTransacaoLotes t(m_conexao);
  exclui(QStringLiteral("DELETE FROM ") + f.lotes,
         {{f.lotes + QStringLiteral(".CODEMPRESA"), codEmpresa},
          {f.lotes + QStringLiteral(".TIPOMOV"), tipoMov},
          {f.lotes + QStringLiteral(".CODFORNEC"), codFornec},
          {f.lotes + QStringLiteral(".DOCUMENTO"), documento},
          {f.lotes + QStringLiteral(".") + f.item, item}});
  t.confirmar();
}

void TFDmLotes::excluiMvLotes(const TFamilia& f, const QString& codEmpresa, const QString& tipoMov,
                              const QString& documento, const QString& item, const QString& codLote,
                              const QString& doctoOrig, const QString& codFornec)
{
  // gravaAutomatico passes neither lot, entry document nor supplier, which removes all the
  // movements of the item in that document before the new ones are written.
  TTransacaoLotes t(m_conexao);
  exclui(QStringLiteral("DELETE FROM ") + f.mvLotes,
         {{f.mvLotes + QStringLiteral(".CODEMPRESA"), codEmpresa},
          {f.mvLotes + QStringLiteral(".TIPOMOV"), tipoMov},
          {f.mvLotes + QStringLiteral(".DOCUMENTO"), documento},
          {f.mvLotes + QStringLiteral(".") + f.item, item},
          {f.mvLotes + QStringLiteral(".CODLOTE"), codLote},
          {f.mvLotes + QStringLiteral(".DOCTOORIG"), doctoOrig},
          {f.mvLotes + QStringLiteral(".CODFORNEC"), codFornec}});
  t.confirmar();
}

void TFDmLotes::excluiBaixas(const TFamilia& f, const QString& codEmpresa, const QString& tipoMov,
                             const QString& documento, const QString& item)
{
  // There is no condition on lot or customer, so the write-offs of the item in the document go as
  // a whole, whoever the customer was.
  TTransacaoLotes t(m_conexao);
  exclui(QStringLiteral("DELETE FROM ") + f.baixas,
         {{f.baixas + QStringLiteral(".CODEMPRESA"), codEmpresa},
          {f.baixas + QStringLiteral(".TIPOMOV"), tipoMov},
          {f.baixas + QStringLiteral(".DOCUMENTO"), documento},
          {f.baixas + QStringLiteral(".") + f.item, item}});
  t.confirmar();
}

void TFDmLotes::gravaMvLotes(const TFamilia& f)
{
  TDestinos d = destinos(f);
  TDadosMemoria& tmp = *d.tmp;
  // A temporary table never opened means there is nothing to store, and no transaction is started.
  if (!tmp.Active()) return;
  // Copied by position, as many fields as the table has.
  QStringList colunas;
  for (int i = 0; i < tmp.campos().size() && i < d.campos->size(); ++i) colunas << (*d.campos)[i].nome;
  // One transaction covers all rows: if one insertion fails, none of them is kept.
  TTransacaoLotes t(m_conexao);
  // Only inserts. Movements already stored for the document are neither deleted nor updated, so
  // when a document is saved again the caller has to remove the old ones first. Lot balances are
  // not checked here either.
  for (int linha : tmp.linhasVisiveis()) {
    // A field left empty takes the column's default (required ones too).
    QStringList preenchidas;
    QList<QVariant> valores;
    for (int i = 0; i < colunas.size(); ++i) {
      const QVariant v = tmp.valor(linha, i);
      // Leaving the column out is what brings in its default; binding a null would store the null
      // instead. The column list can therefore differ from row to row.
      if (v.isNull()) continue;
      preenchidas << colunas[i];
      valores << v;
    }
    insere(f.mvLotes, preenchidas, valores);
  }
  t.confirmar();
}

void TFDmLotes::gravaLotes(const TFamilia& f, const QString& codEmpresa, const QString& tipoMov,
                           const QString& codFornec, const QString& documento, const QString& item,
                           const QDate& dataEntrada, double preco, double qtdeBaixada)
{
  TDestinos d = destinos(f);
  TTransacaoLotes t(m_conexao);
  // The item's register rows are deleted and rebuilt from the movements, not updated one by one,
  // so a lot taken out of the document also leaves the register. If the lookup below finds no
  // movement, the deletion still stands and is committed.
  excluiLotes(f, codEmpresa, tipoMov, codFornec, documento, item);
  if (localizaMvLotes(f, codEmpresa, tipoMov, documento, item, {}, QStringLiteral("S"), codFornec, {})) {
    // The order is tied to that of the values put together in the loop: four key texts, item, lot,
    // two dates, quantity, entry date, price, quantity written off, then the family's extras.
    const QStringList colunas = QStringList{QStringLiteral("CODEMPRESA"), QStringLiteral("TIPOMOV"),
                                            QStringLiteral("CODFORNEC"),  QStringLiteral("DOCUMENTO"),
                                            f.item,                       QStringLiteral("CODLOTE"),
                                            QStringLiteral("DT_FABRICACAO"), QStringLiteral("DT_VALIDADE"),
                                            QStringLiteral("QUANTIDADE"), QStringLiteral("DT_ENTRADA"),
                                            QStringLiteral("PRECO"),      QStringLiteral("QTDEBAIXADA")} +
                                f.colunasExtraLotes;
    TConsulta& mv = *d.mvLotes;
    // An invalid date is stored as null; a valid one is stored as its midnight. Entry date, price
    // and quantity written off are the same for each lot of the item.
    const QVariant entrada = dataEntrada.isValid() ? QVariant(dataEntrada.startOfDay()) : QVariant();
    // One register row for each movement: an entry of 100 split into lots of 60 and 40 gives two
    // rows, with 60 and 40 as QUANTIDADE.
    for (mv.First(); !mv.Eof(); mv.Next()) {
      QList<QVariant> valores;
      for (const char* c : {"CODEMPRESA", "TIPOMOV", "CODFORNEC", "DOCUMENTO"})
        valores << lts_texto(mv.FieldByName(QLatin1String(c)).Value());
      valores << lts_texto(mv.FieldByName(f.item).Value()) << lts_texto(mv.FieldByName(QStringLiteral("CODLOTE")).Value())
              << mv.FieldByName(QStringLiteral("DT_FABRICACAO")).Value()
              << mv.FieldByName(QStringLiteral("DT_VALIDADE")).Value()
              << mv.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat() << entrada << preco << qtdeBaixada;
      valores << f.valoresExtraLotes;
      insere(f.lotes, colunas, valores);
    }
    // Leaves the shared query on the first movement, not past the end, so it can be read or copied
    // to the temporary table afterwards.
    mv.First();
  }
  t.confirmar();
}

void TFDmLotes::gravaBaixas(const TFamilia& f, const QString& codEmpresa, const QString& tipoMov,
                            const QString& documento, const QString& item, const QDate& dataMovimento,
                            const QString& codCliente)
{
  // The test stands before the deletion, so with lot control off the stored write-offs remain as
  // they are.
  if (m_controleLote != QLatin1String("S")) return;
  TDestinos d = destinos(f);
  TTransacaoLotes t(m_conexao);
  // Deleting the old write-offs gives their quantities back to the register
  // and inserting the new ones takes them again (the table's triggers).
  excluiBaixas(f, codEmpresa, tipoMov, documento, item);
  if (localizaMvLotes(f, codEmpresa, tipoMov, documento, item, {}, QStringLiteral("S"), {}, {})) {
    // Supplier and entry document are not carried over: a write-off names its lot by code alone.
    // As above, the order must match that of the values below.
    const QStringList colunas{QStringLiteral("CODEMPRESA"), QStringLiteral("TIPOMOV"),    QStringLiteral("DOCUMENTO"),
                              f.item,                       QStringLiteral("CODLOTE"),    QStringLiteral("QUANTIDADE"),
                              QStringLiteral("DT_MOVIMENTO"), QStringLiteral("CODCLIENTE")};
    const QVariant data = dataMovimento.isValid() ? QVariant(dataMovimento.startOfDay()) : QVariant();
    TConsulta& mv = *d.mvLotes;
    // Each movement becomes one write-off of the same quantity, all with the date and customer
    // passed in.
    for (mv.First(); !mv.Eof(); mv.Next()) {
      QList<QVariant> valores;
      for (const QString& c : {QStringLiteral("CODEMPRESA"), QStringLiteral("TIPOMOV"), QStringLiteral("DOCUMENTO"), f.item,
                               QStringLiteral("CODLOTE")})
        valores << lts_texto(mv.FieldByName(c).Value());
      valores << mv.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat() << data << codCliente;
      insere(f.baixas, colunas, valores);
    }
    mv.First();
  }
  t.confirmar();
}

// ---- automatic withdrawal by earliest expiry ----

QString TFDmLotes::controleItem(const TFamilia& f, const QString& item)
{
  // Uses a query of its own, so the results of earlier lookups are not disturbed. An item that
  // does not exist gives empty text, which gravaAutomatico treats as not controlled by lot.
  TConsulta q(m_conexao);
  q.setSQL(QStringLiteral("SELECT CONTROLELOTE FROM %1 WHERE %2 = :PITEM").arg(f.tabelaItem, f.item));
  q.ParamByName(QStringLiteral("PITEM")).setAsString(item);
  q.Open();
  return q.IsEmpty() ? QString() : q.Fields(0).AsString().trimmed();
}

namespace {

// One register row as the automatic withdrawal sees it; saldo is the quantity less what was
// written off, with nulls counted as zero.
struct TLoteSaldo {
  QString codLote, codFornec, documento;
  QVariant fabricacao, validade;
  double saldo = 0;
};

} // namespace

bool TFDmLotes::gravaAutomatico(const TFamilia& f, const QString& codEmpresa, const QString& tipoMov,
                                const QString& documento, const QString& item, double quantidade, bool paraTmp)
{
  // True here means that no lots are needed and the caller may go on, not that something was
  // written.
  if (controleItem(f, item) != QLatin1String("S") || m_controleLote != QLatin1String("S")) return true;

  // Has no end condition: the loop is left by a return or an exception. A new attempt comes only
  // after a conflict, and only if the transaction belongs to this method; one opened by the caller
  // cannot be restarted here, so the error is passed on.
  for (int tentativa = 1;; ++tentativa) {
    // Without a transaction of the caller's, the withdrawal has its own; the
    // lots it reads are locked until it ends, so that a second workstation
    // drawing the same item waits and then reads what this one left.
    std::unique_ptr<TTransacaoLotes> t;
    // Declared outside the try so that the handler can still ask whose transaction it is. It is
    // destroyed at the end of the pass, before the next attempt opens its own. The temporary form
    // writes nothing to the database and has none.
    if (!paraTmp) t = std::make_unique<TTransacaoLotes>(m_conexao);
    try {
      // The item's register rows of every branch: all of them count in the
      // check (those without balance or below zero too, a negative balance
      // lowering the total), and those with a balance are drawn, the
      // earliest expiry first and equal dates by lot code.
      TConsulta q(m_conexao);
      // The order of the rows decides which lots are drawn. The lock clause is added only when
      // movements will be stored; the temporary form just reads, so balances may have changed by
      // the time its rows are saved.
      q.setSQL(QStringLiteral("SELECT CODLOTE, CODFORNEC, DOCUMENTO, DT_FABRICACAO, DT_VALIDADE,"
                              " COALESCE(QUANTIDADE, 0) - COALESCE(QTDEBAIXADA, 0) AS SALDO FROM %1"
                              " WHERE %2 = :PITEM ORDER BY DT_VALIDADE, CODLOTE")
                 .arg(f.lotes, f.item) +
               (paraTmp ? QString() : QStringLiteral(" WITH LOCK")));
      q.ParamByName(QStringLiteral("PITEM")).setAsString(item);
      q.Open();
      QList<TLoteSaldo> lotes;
      int qr = 0;
      double qd = 0;
      for (q.First(); !q.Eof(); q.Next()) {
        ++qr;
        TLoteSaldo s{lts_texto(q.valor(0)), lts_texto(q.valor(1)), lts_texto(q.valor(2)), q.valor(3), q.valor(4),
                     q.Fields(5).AsFloat()};
        // Counts the row before the balance test. With balances of 8 and -3 the total is 5, and a
        // request for 6 is refused although the first lot alone holds 8.
        qd += s.saldo;
        if (s.saldo > 0) lotes.append(s);
      }
      q.Close();
      // Tells an item with no register rows from one with too little balance, as each has its own
      // message. Both refusals return before anything is deleted, so earlier movements and the
      // temporary table stay untouched.
      if (qr == 0) {
        TMessageUtil::FAlerta(QString::fromUtf8("Atenção!") + QLatin1Char('\r') +
                              QString::fromUtf8("O sistema está configurado para baixar os lotes automaticamente, ") +
                              QLatin1Char('\r') + QString::fromUtf8("mas não há estoque para os lotes deste produto."));
        return false;
      }
      // The tolerance keeps rounding residue in the sum from refusing a request that equals the
      // balance. Past this point the lots with a balance add up to at least the total, so the loop
      // below can always reach the quantity.
      if (qd < quantidade - kTolerancia) {
        TMessageUtil::FAlerta(
          QString::fromUtf8("Atenção!") + QLatin1Char('\r') +
          QString::fromUtf8("A quantidade lançada para o produto é superior a quantidade em estoque dos lotes deste produto.") +
          QLatin1Char('\r') + QString::fromUtf8("Quantidade em lotes em estoque: ") + FFormataValor(QStringLiteral("0.00"), qd));
        return false;
      }

      TDestinos d = destinos(f);
      // The temporary table starts again empty, so rows of other items held there are lost as
      // well. When storing, only this item's movements in the document are replaced.
      if (paraTmp) d.tmp->defineCampos(*d.campos);
      else excluiMvLotes(f, codEmpresa, tipoMov, documento, item, {}, {}, {});
      // The positions matter below: index 4 is the lot code and index 5 the quantity, both used by
      // number when takes are joined.
      const QStringList colunas{QStringLiteral("CODEMPRESA"), QStringLiteral("TIPOMOV"),       QStringLiteral("DOCUMENTO"),
                                f.item,                       QStringLiteral("CODLOTE"),       QStringLiteral("QUANTIDADE"),
                                QStringLiteral("DT_FABRICACAO"), QStringLiteral("DT_VALIDADE"), QStringLiteral("CODFORNEC"),
                                QStringLiteral("DOCTOORIG")};
      // A movement's key holds the lot code but not the entry document nor
      // the lot's branch: a code drawn from two register rows makes one
      // movement with both takes, keeping the first row's supplier and
      // entry document (the write-offs find the register rows by code).
      QList<QList<QVariant>> movimentos;
      double retirado = 0;
      for (const TLoteSaldo& s : lotes) {
        const double falta = quantidade - retirado;
        if (falta <= kTolerancia) break;
        // Takes the whole lot or just what is still needed. A request for 10 over L1 with 4, L2
        // with 3 and L1 again with 5 takes 4, 3 and 3; the two takes of L1 are joined, leaving
        // movements of 7 for L1 and 3 for L2.
        const double tira = s.saldo < falta ? s.saldo : falta;
        retirado += tira;
        auto mesmo = std::find_if(movimentos.begin(), movimentos.end(),
                                  [&](const QList<QVariant>& m) { return m[4].toString() == s.codLote; });
        if (mesmo != movimentos.end()) (*mesmo)[5] = (*mesmo)[5].toDouble() + tira;
        else
          movimentos.append({codEmpresa, tipoMov, documento, item, s.codLote, tira, s.fabricacao, s.validade,
                             s.codFornec, s.documento});
      }
      for (const QList<QVariant>& valores : movimentos) {
        if (paraTmp) {
          QVariantMap linha;
          // The temporary table is filled by column name, so it does not depend on this list
          // having the table's order.
          for (int i = 0; i < colunas.size(); ++i) linha.insert(colunas[i], valores[i]);
          d.tmp->adiciona(linha);
        } else {
          insere(f.mvLotes, colunas, valores);
        }
      }
      // Ends on the first row of the temporary table, or commits. Without the commit the new
      // movements would be undone together with the deletion of the old ones.
      if (paraTmp) d.tmp->primeiro();
      else t->confirmar();
      return true;
    } catch (const EBancoDados& e) {
      // A lot changed by a workstation that has committed: once this
      // attempt is rolled back, everything is read again.
      if (e.codigoGds() != kLtsConflito || !t || !t->propria() || tentativa >= kLtsTentativas) throw;
    }
  }
}

// ---- the two families ----

bool TFDmLotes::FLocalizaLotesMat(const QString& codEmpresa, const QString& codMat, const QString& codLote,
                                  const QString& documento)
{
  // From here on the methods just bind a family to the shared code; a change in behaviour belongs
  // in the private methods, where it reaches both families.
  return localizaLotes(lts_material(), codEmpresa, codMat, codLote, documento);
}
bool TFDmLotes::FLocalizaMvLotesMat(const QString& codEmpresa, const QString& tipoMov, const QString& documento,
                                    const QString& codMat, const QString& codLote, const QString& controleLote,
                                    const QString& codFornec, const QString& doctoOrig)
{
  // The order is lot, control flag, supplier, entry document, whereas PExcluiMvLotesMat takes the
  // entry document before the supplier. All are texts, so the compiler does not notice a swap.
  return localizaMvLotes(lts_material(), codEmpresa, tipoMov, documento, codMat, codLote, controleLote, codFornec,
                         doctoOrig);
}
bool TFDmLotes::FLocalizaLoteMovBaixaMat(const QString& codEmpresa, const QString& tipoMov, const QString& documento,
                                         const QString& codMat, const QString& codLote, const QString& codCliente)
{
  return localizaBaixas(lts_material(), codEmpresa, tipoMov, documento, codMat, codLote, codCliente);
}
double TFDmLotes::FVerificaMvLotesMat(const QString& codMat) { return verificaTmp(lts_material(), codMat); }
void TFDmLotes::PExcluiLotesMat(const QString& codEmpresa, const QString& tipoMov, const QString& codFornec,
                                const QString& documento, const QString& codMat)
{
  // Supplier comes before document here, and PGravaLotesMat follows the same order; the movement
  // and write-off methods have no supplier in that place.
  excluiLotes(lts_material(), codEmpresa, tipoMov, codFornec, documento, codMat);
}
void TFDmLotes::PExcluiMvLotesMat(const QString& codEmpresa, const QString& tipoMov, const QString& documento,
                                  const QString& codMat, const QString& codLote, const QString& doctoOrig,
                                  const QString& codFornec)
{
  excluiMvLotes(lts_material(), codEmpresa, tipoMov, documento, codMat, codLote, doctoOrig, codFornec);
}
void TFDmLotes::PExcluiLoteMovBaixaMat(const QString& codEmpresa, const QString& tipoMov, const QString& documento,
                                       const QString& codMat)
{
  excluiBaixas(lts_material(), codEmpresa, tipoMov, documento, codMat);
}
void TFDmLotes::PGravaMvLotesMatTmp() { gravaMvLotesTmp(lts_material()); }
// Stores what the temporary table shows, whether it came from PGravaMvLotesMatTmp or from the
// automatic proposal.
void TFDmLotes::PGravaMvLotesMat() { gravaMvLotes(lts_material()); }
void TFDmLotes::PGravaLotesMat(const QString& codEmpresa, const QString& tipoMov, const QString& codFornec,
                               const QString& documento, const QString& codMat, const QDate& dataEntrada, double preco,
                               double qtdeBaixada)
{
  // Needs the movements already stored, as it reads them from the database and not from the
  // temporary table.
  gravaLotes(lts_material(), codEmpresa, tipoMov, codFornec, documento, codMat, dataEntrada, preco, qtdeBaixada);
}
void TFDmLotes::PGravaLoteMovBaixaMat(const QString& codEmpresa, const QString& tipoMov, const QString& documento,
                                      const QString& codMat, const QDate& dataMovimento, const QString& codCliente)
{
  gravaBaixas(lts_material(), codEmpresa, tipoMov, documento, codMat, dataMovimento, codCliente);
}
bool TFDmLotes::FGravaMvLotesMatAutomatico(const QString& codEmpresa, const QString& tipoMov, const QString& documento,
                                           const QString& codMat, double quantidade)
{
  // Writes movements only; the write-offs that take the quantities from the register come from
  // PGravaLoteMovBaixaMat, called afterwards.
  return gravaAutomatico(lts_material(), codEmpresa, tipoMov, documento, codMat, quantidade, false);
}
bool TFDmLotes::FGravaMvLotesMatTmpAutomatico(const QString& codEmpresa, const QString& tipoMov,
                                              const QString& documento, const QString& codMat, double quantidade)
{
  // Proposes the same withdrawal in the temporary table, where it can be checked with
  // FVerificaMvLotesMat and then stored with PGravaMvLotesMat.
  return gravaAutomatico(lts_material(), codEmpresa, tipoMov, documento, codMat, quantidade, true);
}

bool TFDmLotes::FLocalizaLotes(const QString& codEmpresa, const QString& codProd, const QString& codLote,
                               const QString& documento)
{
  return localizaLotes(lts_produto(), codEmpresa, codProd, codLote, documento);
}
bool TFDmLotes::FLocalizaMvLotes(const QString& codEmpresa, const QString& tipoMov, const QString& documento,
                                 const QString& codProd, const QString& codLote, const QString& controleLote,
                                 const QString& codFornec, const QString& doctoOrig)
{
  return localizaMvLotes(lts_produto(), codEmpresa, tipoMov, documento, codProd, codLote, controleLote, codFornec,
                         doctoOrig);
}
bool TFDmLotes::FLocalizaLoteMovBaixa(const QString& codEmpresa, const QString& tipoMov, const QString& documento,
                                      const QString& codProd, const QString& codLote, const QString& codCliente)
{
  return localizaBaixas(lts_produto(), codEmpresa, tipoMov, documento, codProd, codLote, codCliente);
}
// Leaves the product's temporary table filtered by this item, with the same effect on
// PGravaMvLotes as described in the shared method.
double TFDmLotes::FVerificaMvLotes(const QString& codProd) { return verificaTmp(lts_produto(), codProd); }
void TFDmLotes::PExcluiLotes(const QString& codEmpresa, const QString& tipoMov, const QString& codFornec,
                             const QString& documento, const QString& codProd)
{
  excluiLotes(lts_produto(), codEmpresa, tipoMov, codFornec, documento, codProd);
}
void TFDmLotes::PExcluiMvLotes(const QString& codEmpresa, const QString& tipoMov, const QString& documento,
                               const QString& codProd, const QString& codLote, const QString& doctoOrig,
                               const QString& codFornec)
{
  excluiMvLotes(lts_produto(), codEmpresa, tipoMov, documento, codProd, codLote, doctoOrig, codFornec);
}
void TFDmLotes::PExcluiLoteMovBaixa(const QString& codEmpresa, const QString& tipoMov, const QString& documento,
                                    const QString& codProd)
{
  excluiBaixas(lts_produto(), codEmpresa, tipoMov, documento, codProd);
}
void TFDmLotes::PGravaMvLotesTmp() { gravaMvLotesTmp(lts_produto()); }
void TFDmLotes::PGravaMvLotes() { gravaMvLotes(lts_produto()); }
void TFDmLotes::PGravaLotes(const QString& codEmpresa, const QString& tipoMov, const QString& codFornec,
                            const QString& documento, const QString& codProd, const QDate& dataEntrada, double preco,
                            double qtdeBaixada)
{
  // For products each register row also receives the family's extra key column, which the material
  // register does not have in its list.
  gravaLotes(lts_produto(), codEmpresa, tipoMov, codFornec, documento, codProd, dataEntrada, preco, qtdeBaixada);
}
void TFDmLotes::PGravaLoteMovBaixa(const QString& codEmpresa, const QString& tipoMov, const QString& documento,
                                   const QString& codProd, const QDate& dataMovimento, const QString& codCliente)
{
  gravaBaixas(lts_produto(), codEmpresa, tipoMov, documento, codProd, dataMovimento, codCliente);
}
bool TFDmLotes::FGravaMvLotesAutomatico(const QString& codEmpresa, const QString& tipoMov, const QString& documento,
                                        const QString& codProd, double quantidade)
{
  // False means that the user has already been told why; database errors come out as exceptions
  // instead.
  return gravaAutomatico(lts_produto(), codEmpresa, tipoMov, documento, codProd, quantidade, false);
}
