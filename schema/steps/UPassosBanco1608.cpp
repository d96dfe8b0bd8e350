/*
 * Brings a Firebird database to script 16.08: it adds columns, tables and keys, widens the
 * purchase-invoice number and repairs rows that the new keys depend on. pAtualizaScript1608 drives
 * it all from top to bottom on one connection, and PRegistraPassosBanco1608 puts it in the list of
 * older steps. Inside each part the order is columns first, then data, then key, because a primary
 * key over empty or repeated values cannot be made. The b168_ helpers carry the common work:
 * statements in their own transaction, keys made just where there is none, and columns retyped
 * under their constraints. A data repair that fails is reported and raised, which ends the step,
 * while work already committed stays.
 */
#include "schema/steps/UPassosBanco1608.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "schema/UAtualizaBaseDados.h"
#include "schema/steps/UApoioPassos17.h"
#include "schema/steps/UChavePedidoSequencia.h"
#include "schema/steps/UColunasPasso.h"
#include "schema/steps/UListaAnterior.h"
#include "schema/steps/UParametrosNFe.h"
#include "schema/steps/UPassosBanco1407.h"
#include "schema/steps/UPassosBanco1603.h"
#include <QMap>
#include <tuple>
#include <utility>

namespace {

bool b168_tabela(TUtilsAtualizaBD& m, const QString& tabela) { return m.FVerificaExiste({}, tabela, tvTabela); }

// Columns for a table that a database may lack: without the table the call does nothing, where the
// direct PGaranteColunas calls of the step are made with no such test.
void b168_seHouver(TUtilsAtualizaBD& m, const char* tabela, std::initializer_list<const char*> colunas)
{
  const QString t = QString::fromLatin1(tabela);
  if (b168_tabela(m, t)) PGaranteColunas(m, t, colunas);
}

// The key of a table the step makes or keys: a table that has one already
// (the data dictionary's, on a database made from it) keeps it.
void b168_chave(TUtilsAtualizaBD& m, const QString& tabela, const QString& nome, const QString& campos)
{
  // Any primary key counts, whatever its name or columns, so a table keyed differently is left as
  // it is. A missing table is passed over too, which lets callers list tables without testing for
  // them.
  if (b168_tabela(m, tabela) && m.FNomeChavePrimaria(tabela).trimmed().isEmpty())
    PGaranteChave(m, tabela, nome, campos);
}

// One statement with bound values in its own transaction; reported under the
// title and raised on failure.
void b168_executa(TUtilsAtualizaBD& m, const QString& sql, const QMap<QString, QString>& valores,
                  const QString& titulo)
{
  try {
    // Each call commits by itself, so a sequence of calls is not atomic: when the third one fails,
    // the first two stay done. The repairs that use it therefore select just the rows still
    // needing work and can be run again.
    m.PIniciaTransacao(1);
    TConsulta q(m.conexao());
    q.setSQL(sql);
    // The map's keys are the parameter names without the colon, and every value is bound as text.
    // An empty map is right for a statement without parameters.
    for (auto it = valores.cbegin(); it != valores.cend(); ++it) q.ParamByName(it.key()).setAsString(it.value());
    q.ExecSQL();
    m.PConfirmaTransacao(1);
  } catch (const EErro& e) {
    // A failing rollback is swallowed on purpose, so that the error reported and raised below is
    // the one that broke the statement and not the one from the rollback.
    try { m.PCancelaTransacao(1); } catch (const EErro&) {}
    m.PReportaErro(titulo, QStringLiteral("Exceção: ") + e.mensagem());
    throw;
  }
}

// Reads the first column of the first row without testing for an empty result, so it suits SELECT
// COUNT(*), which gives a row even when nothing matches.
int b168_contagem(TUtilsAtualizaBD& m, const QString& sql)
{
  TConsulta q(m.conexao());
  q.setSQL(sql);
  q.Open();
  return q.Fields(0).AsInteger();
}

// The event-reception path of each authority, by environment ("1", "2").
QString b168_caminhoEvento(const QString& uf, const QString& ambiente)
{
  // One path serves both environments of these authorities; MS is handled apart because its path
  // itself names the environment. An authority in neither place gives an empty path, not an error,
  // so one added to a list passed to PAlteraEventosNFe needs its entry here as well.
  static const QMap<QString, QString> caminhos = {
    {"BA", "/webservices/sre/RecepcaoEvento.asmx"}, {"CE", "/nfe2/services/RecepcaoEvento"},
    {"GO", "/nfe/services/v2/NfeRecepcaoEvento?wsdl"}, {"MG", "/nfe2/services/RecepcaoEvento"},
    {"MT", "/nfews/v2/services/RecepcaoEvento?wsdl"}, {"PE", "/nfe-service/services/RecepcaoEvento"},
    {"RS", "/ws/recepcaoevento/recepcaoevento.asmx"}, {"SV", "/ws/recepcaoevento/recepcaoevento.asmx"},
    {"SP", "/eventosWEB/services/RecepcaoEvento.asmx"}, {"AM", "/services2/services/RecepcaoEvento"},
    {"AN", "/RecepcaoEvento/RecepcaoEvento.asmx"}, {"PR", "/nfe-evento/NFeRecepcaoEvento?wsdl"}};
  if (uf == QLatin1String("MS"))
    return ambiente == QLatin1String("1") ? QStringLiteral("/producao/services2/RecepcaoEvento")
                                          : QStringLiteral("/homologacao/services2/RecepcaoEvento");
  return caminhos.value(uf);
}

// A key, unique or foreign key constraint as it is made again.
struct TRestricao168 {
  QString nome;
  QString tabela;
  // The complete ALTER TABLE ... ADD CONSTRAINT text, built while the constraint still exists:
  // once it is dropped, the system tables no longer tell its columns, target or rules.
  QString criacao;
};

// The column names of an index in key order. The order matters because the constraint is made
// again from this list, and the names are upper-cased so that they compare with the upper-cased
// names of the columns to change.
QStringList b168_segmentos(TUtilsAtualizaBD& m, const QString& indice)
{
  TConsulta q(m.conexao());
  q.setSQL(QStringLiteral("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$INDEX_SEGMENTS WHERE RDB$INDEX_NAME = :I ORDER BY "
                          "RDB$FIELD_POSITION"));
  q.ParamByName(QStringLiteral("I")).setAsString(indice);
  q.Open();
  QStringList r;
  for (q.First(); !q.Eof(); q.Next()) r << q.Fields(0).AsString().trimmed().toUpper();
  return r;
}

// RESTRICT is what the system tables hold for a foreign key declared without a rule, so it yields
// no clause, as an empty value does. Any other rule is written back: "DELETE" with "CASCADE" gives
// " ON DELETE CASCADE".
QString b168_regra(const QString& acao, const QString& regra)
{
  const QString r = regra.trimmed().toUpper();
  return (r.isEmpty() || r == QLatin1String("RESTRICT")) ? QString() : " ON " + acao + " " + r;
}

// The constraints of the table over any of these columns, and the foreign
// keys of other tables that refer to those: foreign keys first, in the
// order they are dropped.
QList<TRestricao168> b168_restricoesSobre(TUtilsAtualizaBD& m, const QString& tabela, const QStringList& campos)
{
  struct TLida {
    QString nome, tipo, indice;
  };
  // The table's constraints are read into a list and the query is closed at the end of the block,
  // before the loop below opens further queries for each of them.
  QList<TLida> proprias;
  {
    TConsulta q(m.conexao());
    q.setSQL(QStringLiteral("SELECT TRIM(RDB$CONSTRAINT_NAME), TRIM(RDB$CONSTRAINT_TYPE), TRIM(RDB$INDEX_NAME) FROM "
                            "RDB$RELATION_CONSTRAINTS WHERE RDB$RELATION_NAME = :T AND RDB$CONSTRAINT_TYPE IN "
                            "('PRIMARY KEY', 'UNIQUE', 'FOREIGN KEY')"));
    q.ParamByName(QStringLiteral("T")).setAsString(tabela.toUpper());
    q.Open();
    for (q.First(); !q.Eof(); q.Next())
      proprias << TLida{q.Fields(0).AsString(), q.Fields(1).AsString(), q.Fields(2).AsString()};
  }
  // A foreign key as made again: its columns, the key it refers to and its
  // rules.
  const auto estrangeira = [&m](const QString& nome, const QString& daTabela, const QString& indice) {
    // Goes from the foreign key to the key it refers to (RDB$CONST_NAME_UQ), and from there to
    // that key's table and index. The two column lists come from the two indexes, both by
    // position, so that column n of one still matches column n of the other.
    TConsulta q(m.conexao());
    q.setSQL(QStringLiteral("SELECT TRIM(U.RDB$RELATION_NAME), TRIM(U.RDB$INDEX_NAME), R.RDB$UPDATE_RULE, "
                            "R.RDB$DELETE_RULE FROM RDB$REF_CONSTRAINTS R JOIN RDB$RELATION_CONSTRAINTS U ON "
                            "U.RDB$CONSTRAINT_NAME = R.RDB$CONST_NAME_UQ WHERE R.RDB$CONSTRAINT_NAME = :N"));
    q.ParamByName(QStringLiteral("N")).setAsString(nome);
    q.Open();
    // Without the referred key the constraint could not be written again. Raising here stops the
    // work while the statements are still being gathered, before any constraint has been dropped.
    if (q.IsEmpty()) throw EErro("Chave estrangeira sem a chave a que se refere: " + nome);
    const QString referida = q.Fields(0).AsString().trimmed();
    return TRestricao168{nome, daTabela,
                         "ALTER TABLE " + daTabela + " ADD CONSTRAINT " + nome + " FOREIGN KEY (" +
                           b168_segmentos(m, indice).join(", ") + ") REFERENCES " + referida + " (" +
                           b168_segmentos(m, q.Fields(1).AsString().trimmed()).join(", ") + ")" +
                           b168_regra(QStringLiteral("UPDATE"), q.Fields(2).AsString()) +
                           b168_regra(QStringLiteral("DELETE"), q.Fields(3).AsString())};
  };
  // One changing column is enough: a key over CODEMPRESA, CODFORNEC and NUMERONF is taken when
  // NUMERONF alone changes, since the engine refuses to retype a column that any key uses.
  const auto toca = [&](const QString& indice) {
    for (const QString& c : b168_segmentos(m, indice))
      if (campos.contains(c)) return true;
    return false;
  };
  QList<TRestricao168> externas, estrangeiras, chaves;
  for (const TLida& r : proprias) {
    if (!toca(r.indice)) continue;
    if (r.tipo == QLatin1String("FOREIGN KEY")) {
      estrangeiras << estrangeira(r.nome, tabela.toUpper(), r.indice);
      continue;
    }
    // The type read from the system tables, PRIMARY KEY or UNIQUE, is also the SQL wording, so it
    // goes into the statement as it is.
    chaves << TRestricao168{r.nome, tabela.toUpper(),
                            "ALTER TABLE " + tabela.toUpper() + " ADD CONSTRAINT " + r.nome + " " + r.tipo + " (" +
                              b168_segmentos(m, r.indice).join(", ") + ")"};
    // A key that is dropped cannot still be referred to, so the foreign keys pointing at it are
    // looked up by its constraint name, even when the columns on their own side are not in the
    // list.
    TConsulta q(m.conexao());
    q.setSQL(QStringLiteral("SELECT TRIM(F.RDB$CONSTRAINT_NAME), TRIM(F.RDB$RELATION_NAME), TRIM(F.RDB$INDEX_NAME) "
                            "FROM RDB$REF_CONSTRAINTS R JOIN RDB$RELATION_CONSTRAINTS F ON F.RDB$CONSTRAINT_NAME = "
                            "R.RDB$CONSTRAINT_NAME WHERE R.RDB$CONST_NAME_UQ = :N"));
    q.ParamByName(QStringLiteral("N")).setAsString(r.nome);
    q.Open();
    QList<std::tuple<QString, QString, QString>> lidas;
    for (q.First(); !q.Eof(); q.Next())
      lidas << std::tuple{q.Fields(0).AsString(), q.Fields(1).AsString(), q.Fields(2).AsString()};
    // Foreign keys of this same table come through the branch above when their columns change.
    // Taking them here as well would list them twice, and the second DROP would fail on a
    // constraint already gone.
    for (const auto& [nome, daTabela, indice] : lidas)
      if (daTabela != tabela.toUpper()) externas << estrangeira(nome, daTabela, indice);
  }
  // The order is part of the result: foreign keys of other tables, then this table's own, then the
  // keys. Dropped in this order, no key is removed while a foreign key gathered here still refers
  // to it; the caller walks the list backwards to make them again.
  return externas + estrangeiras + chaves;
}

// The columns ("NAME DOMAIN [NN]") to their domains, the dictionary's
// winning where it defines them. The engine retypes no column of a key or
// foreign key, so the constraints over the columns that change (and the
// foreign keys that refer to such a key) are dropped, the columns retyped and
// the same constraints made again, all in one transaction: a failure leaves
// the tables as they were, constraints included. The null rules and the
// missing columns come after.
void b168_alargaComChaves(TUtilsAtualizaBD& m, const QString& tabela, std::initializer_list<const char*> colunas)
{
  if (!b168_tabela(m, tabela)) return;
  QStringList mudam;
  QList<TComandoTitulado> retipos;
  for (const char* c : colunas) {
    // An entry is split at its spaces: "NUMERONF CHAR9 NN" gives the column NUMERONF and the
    // domain CHAR9. The NN part is not used here and is left to PGaranteColunasNovas at the end.
    const QString campo = QString::fromLatin1(c).section(' ', 0, 0).toUpper();
    // A column the table does not have yet needs no retyping; the closing PGaranteColunasNovas
    // call deals with it.
    if (!m.FVerificaExiste(campo, tabela, tvCampo)) continue;
    const QString dominio = m.FDominioDoCampo(tabela, campo, QString::fromLatin1(c).section(' ', 1, 1));
    // The comparison is with the domain the dictionary settles on, not simply with the one in the
    // list. On a database already at those domains nothing enters the list, no constraint is
    // touched, and the step can run again at little cost.
    if (m.FDominioCampo(tabela, campo).compare(dominio, Qt::CaseInsensitive) == 0) continue;
    mudam << campo;
    retipos << TComandoTitulado{"ALTER TABLE " + tabela + " ALTER " + campo + " TYPE " + dominio,
                                "fbAtualizaEstruturaCampo TAB:" + tabela + " CAMP:" + campo};
  }
  if (!mudam.isEmpty()) {
    // Must be read before any command runs, since it takes the present constraints from the system
    // tables.
    const QList<TRestricao168> restricoes = b168_restricoesSobre(m, tabela, mudam);
    QList<TComandoTitulado> comandos;
    // The text searched for in the creation statement only chooses the title under which a failing
    // DROP is reported; the DROP statement itself is the same for both kinds.
    for (const TRestricao168& r : restricoes)
      comandos << TComandoTitulado{"ALTER TABLE " + r.tabela + " DROP CONSTRAINT " + r.nome,
                                   r.criacao.contains(QLatin1String(" FOREIGN KEY "))
                                     ? "Nao foi possivel apagar" + r.nome + "!"
                                     : "Nao" + r.nome + "error"};
    comandos << retipos;
    // Backwards, so the primary and unique keys come first, then this table's foreign keys, then
    // those of other tables: a foreign key can be made only when the key it refers to exists.
    for (auto r = restricoes.crbegin(); r != restricoes.crend(); ++r)
      comandos << TComandoTitulado{r->criacao, "fbAtualizaEstruturaConstraint TAB:" + r->tabela + " CAMP:" + r->nome};
    // Drops, retypings and new constraints go as one list. Splitting it into separate transactions
    // could leave a table without its keys when a later command fails, for instance when a
    // referring column in another table no longer fits the new type.
    PExecutaJuntos(m, comandos);
  }
  // Runs even when no domain changed, because columns may be missing or their null rule may differ
  // on a table whose present columns are already of the right type.
  PGaranteColunasNovas(m, tabela, colunas);
}

// The tables whose purchase-invoice number goes to nine characters, with
// the dictionary's domains winning where they are wider.
void PAmpliaNumeroNFEntrada(TUtilsAtualizaBD& m)
{
  // Each table is widened by a call, and so a transaction, of its own: a failure at a later table
  // leaves the earlier ones widened, and the next run finds them done and goes on from there.
  b168_alargaComChaves(m, QStringLiteral("NFENTRI"),
                       {"NUMERONF CHAR9 NN", "CODEMPRESA CHAR2 NN", "CODFORNEC CHAR6 NN", "CODPROD CHAR6 NN",
                        "CODGRADE VARCHAR4 NN"});
  b168_alargaComChaves(m, QStringLiteral("NFENTRC"), {"NUMERONF CHAR9 NN", "CODEMPRESA CHAR2 NN", "CODFORNEC CHAR6 NN"});
  b168_alargaComChaves(m, QStringLiteral("NFENTRCCOMPL"),
                       {"NUMERONF CHAR9 NN", "CODEMPRESA CHAR2 NN", "CODFORNEC CHAR6 NN", "PRODMAT CHAR1 NN"});
  b168_alargaComChaves(m, QStringLiteral("NFENTRCMAT"), {"NUMERONF CHAR9 NN", "CODEMPRESA CHAR2 NN", "CODFORNEC CHAR6 NN"});
  b168_alargaComChaves(m, QStringLiteral("NFENTRIICMSST"),
                       {"NUMERONF VARCHAR9 NN", "CODEMPRESA VARCHAR2 NN", "CODFORNEC VARCHAR6 NN", "CODPROD VARCHAR6 NN"});
  b168_alargaComChaves(m, QStringLiteral("NFENTRIMAT"),
                       {"NUMERONF CHAR9 NN", "CODEMPRESA CHAR2 NN", "CODFORNEC CHAR6 NN", "CODMAT CHAR6 NN"});
  b168_alargaComChaves(m, QStringLiteral("RATNFEMAT"),
                       {"NUMERONF VARCHAR9 NN", "CODEMPRESA VARCHAR2 NN", "CODFORNEC VARCHAR6 NN", "CONTACXA VARCHAR7 NN"});
  b168_alargaComChaves(m, QStringLiteral("CIAPCAB"), {"NUMERONF VARCHAR9 NN"});
  b168_alargaComChaves(m, QStringLiteral("NFEIMPORTADAS"), {"NUMERONF CHAR9 NN"});
  b168_seHouver(m, "CADGNRE", {"NUMNF VARCHAR9"});
  PGaranteColunas(m, QStringLiteral("PEDIDOC"), {"CODPEDIDODEVOLUCAO VARCHAR9"});
  b168_alargaComChaves(m, QStringLiteral("COMPPEDIDOC"), {"CODPEDIDO CHAR9 NN"});
  // The keys stand where they stood (made again over their columns where a
  // column widened); a table without one gets it, except the split of the
  // material invoices, which the program's schema keeps without a key.
  b168_chave(m, QStringLiteral("NFENTRC"), QStringLiteral("PK_NFENTRC"), QStringLiteral("CODEMPRESA,CODFORNEC,NUMERONF"));
  // The calls from here on act on tables without any primary key. They come after the widening, so
  // a key made here is built over the columns in their final type and does not have to be dropped
  // and made again.
  b168_chave(m, QStringLiteral("NFENTRI"), QStringLiteral("PK_NFENTRI"),
             QStringLiteral("CODEMPRESA,NUMERONF,CODFORNEC,CODPROD,CODGRADE"));
  b168_chave(m, QStringLiteral("NFENTRCCOMPL"), QStringLiteral("PK_NFENTRCCOMPL"),
             QStringLiteral("CODEMPRESA,CODFORNEC,NUMERONF,PRODMAT"));
  b168_chave(m, QStringLiteral("NFENTRIICMSST"), QStringLiteral("PK_NFENTRIICMSST"),
             QStringLiteral("CODEMPRESA,NUMERONF,CODFORNEC,CODPROD"));
  b168_chave(m, QStringLiteral("NFENTRCMAT"), QStringLiteral("NFENTRC1PK_NFENTRC"),
             QStringLiteral("CODEMPRESA,CODFORNEC,NUMERONF"));
  b168_chave(m, QStringLiteral("NFENTRIMAT"), QStringLiteral("NFENTRI1PK_NFENTRI"),
             QStringLiteral("CODEMPRESA,NUMERONF,CODFORNEC,CODMAT"));
  b168_chave(m, QStringLiteral("COMPPEDIDOC"), QStringLiteral("PK_COMPPEDIDOC"),
             QStringLiteral("CODEMPRESA,TIPOPEDIDO,CODPEDIDO,CODCLIENTE"));
}

void PCriaTabelaNatReceita(TUtilsAtualizaBD& m)
{
  // The generator comes before the trigger that names it, since the trigger's body is compiled
  // when it is created.
  m.fbAtualizaGenerator(QStringLiteral("GEN_NATRECEITA_ID"));
  PGaranteColunasNovas(m, QStringLiteral("NATRECEITA"),
                       {"ID INTEIRO NN", "CODRECEITA VARCHAR3", "DESCRECEITA BLOBBINARIO", "TABELA VARCHAR100"});
  b168_chave(m, QStringLiteral("NATRECEITA"), QStringLiteral("PK_NATRECEITA"), QStringLiteral("ID"));
  PGaranteIndice(m, QStringLiteral("NATRECEITA_IDX1"), QStringLiteral("NATRECEITA"), QStringLiteral("ID,CODRECEITA"));
  // The trigger numbers a row only when it arrives without an ID, so rows loaded with their own
  // IDs keep them. Such IDs do not move the generator, which has to be kept ahead of them by
  // whoever loads them.
  m.PExecutaSQL(QStringLiteral("CREATE OR ALTER TRIGGER NATRECEITA_BI FOR NATRECEITA\rACTIVE BEFORE INSERT POSITION 0\r"
                               "AS\rBEGIN\r  IF (NEW.ID IS NULL) THEN NEW.ID = GEN_ID(GEN_NATRECEITA_ID, 1);\rEND"),
                QStringLiteral("Erro ao criar a trigger NATRECEITA_BI   "), false);
}

void PCriaTabelasDifal(TUtilsAtualizaBD& m)
{
  PGaranteColunasNovas(m, QStringLiteral("DIFERENCIALALIQC"),
                       {"CODINTERNO INTEIRO NN", "DATAVENCIMENTO DATA", "PERIODOREFERENCIA VARCHAR7",
                        "CODRECEITA VARCHAR20", "NUMIDENTIFICACAO VARCHAR20", "ORIGEMPROCESSO INTEIRO",
                        "VALORICMS NUMERICO", "DESCRICAO VARCHAR50"});
  b168_chave(m, QStringLiteral("DIFERENCIALALIQC"), QStringLiteral("PK_DIFERENCIALALIQC"), QStringLiteral("CODINTERNO"));
  m.fbAtualizaGenerator(QStringLiteral("G_DIFERENCIALALIQC"));
  // The trigger is removed where it exists, while the generator above stays. With the trigger
  // gone, an insert has to bring its own CODINTERNO, which is the primary key and may not be null.
  if (m.FVerificaExiste(QStringLiteral("DIFERENCIALALIQC_BI0"), QStringLiteral("DIFERENCIALALIQC"), tvTrigger))
    m.fbAtualizaTrigger(QStringLiteral("DIFERENCIALALIQC"), QStringLiteral("DIFERENCIALALIQC_BI0"), ttExcluir, {});
  PGaranteIndice(m, QStringLiteral("DIFERENCIALALIQC_IDX1"), QStringLiteral("DIFERENCIALALIQC"),
                 QStringLiteral("PERIODOREFERENCIA"));
  PGaranteIndice(m, QStringLiteral("DIFERENCIALALIQC_IDX2"), QStringLiteral("DIFERENCIALALIQC"),
                 QStringLiteral("DATAVENCIMENTO"));
  PGaranteColunasNovas(m, QStringLiteral("DIFERENCIALALIQI"),
                       {"CODEMPRESA VARCHAR2 NN", "NUMERONF VARCHAR7 NN", "CODFORNEC VARCHAR6 NN",
                        "CODPROD VARCHAR6 NN", "BASEICMS NUMERICO", "ALIQICMS NUMERICO", "VALORICMS NUMERICO",
                        "TIPOAJUSTE INTEIRO", "CODINTERNO INTEIRO NN"});
  b168_chave(m, QStringLiteral("DIFERENCIALALIQI"), QStringLiteral("PK_DIFERENCIALALIQI"),
             QStringLiteral("CODEMPRESA,NUMERONF,CODFORNEC,CODPROD"));
}

void PCriaTabelasAnexos(TUtilsAtualizaBD& m)
{
  PGaranteColunasNovas(m, QStringLiteral("ANEXOS"),
                       {"CODANEXO INTEIRO NN", "DATA DATA NN", "ARQUIVO BLOBBINARIO NN", "NOMEUSUARIO VARCHAR30",
                        "NOMEARQUIVO VARCHAR100"});
  // ANEXOS needs its key before the foreign keys below, as a foreign key can refer only to a
  // primary or unique key.
  b168_chave(m, QStringLiteral("ANEXOS"), QStringLiteral("PK_ANEXOS"), QStringLiteral("CODANEXO"));
  PGaranteColunasNovas(m, QStringLiteral("CARTAS_CANCELAMENTO"), {"CODANEXO INTEIRO NN", "CODCLIENTE CHAR8 NN"});
  b168_chave(m, QStringLiteral("CARTAS_CANCELAMENTO"), QStringLiteral("PK_CARTAS_CANCELAMENTO"),
             QStringLiteral("CODANEXO,CODCLIENTE"));
  PGaranteChaveEstrangeira(m, QStringLiteral("FK_CARTAS_CANCELAMENTO_ANEXOS"), QStringLiteral("CARTAS_CANCELAMENTO"),
                           QStringLiteral("CODANEXO"), QStringLiteral("ANEXOS"), QStringLiteral("CODANEXO"));
  PGaranteChaveEstrangeira(m, QStringLiteral("FK_CARTAS_CANCELAMENTO_CLIENTE"), QStringLiteral("CARTAS_CANCELAMENTO"),
                           QStringLiteral("CODCLIENTE"), QStringLiteral("CLIENTE"), QStringLiteral("CODCLIENTE"));
  PGaranteColunasNovas(m, QStringLiteral("VINCULOPEDIDO"),
                       {"CODEMPRESA CHAR2 NN", "CODPEDIDOVP CHAR8 NN", "CODEMPRESAPEDIDO CHAR2 NN",
                        "TIPOPEDIDO CHAR2 NN", "CODPEDIDO CHAR8 NN"});
  // The key spans all five columns, so the same link cannot be stored twice, while one CODPEDIDOVP
  // may be linked to several orders and one order to several of them.
  b168_chave(m, QStringLiteral("VINCULOPEDIDO"), QStringLiteral("PK_VINCULOPEDIDO"),
             QStringLiteral("CODEMPRESA,CODPEDIDOVP,CODEMPRESAPEDIDO,TIPOPEDIDO,CODPEDIDO"));
}

// PARANFE's NF-e consultation page and the maker's reception service, in
// every row.
void PAlteraEnderecosParanfe(TUtilsAtualizaBD& m, const QString& coluna, const QString& valor, const QString& titulo)
{
  if (!m.FVerificaExiste(coluna, QStringLiteral("PARANFE"), tvCampo)) return;
  // A column name cannot be a bound parameter, so it is joined into the text and must come from
  // the code, as both calls do; the value is bound.
  b168_executa(m, "UPDATE PARANFE SET " + coluna + " = :VALOR", {{QStringLiteral("VALOR"), valor}}, titulo);
}

} // namespace

// Gives quotation items the branch of their header and then keys the tables by branch. It returns
// the codes whose headers still disagree, separated by commas, or an empty string when there are
// none or COTACAOI is not there. The step ignores the result, since the codes are also reported
// here.
QString PAcertaCotacaoPorEmpresa(TUtilsAtualizaBD& m)
{
  // RDB$VIEW_BLR is null for a table and filled for a view, so a view named COTACAOI ends the
  // routine before any column or row is touched.
  if (b168_contagem(m, QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'COTACAOI' "
                                      "AND RDB$VIEW_BLR IS NULL")) == 0)
    return {};
  PGaranteColunasNovas(m, QStringLiteral("COTACAOI"), {"CODEMPRESA VARCHAR2 NN"});
  if (b168_tabela(m, QStringLiteral("COTACAOIMAT")))
    PGaranteColunasNovas(m, QStringLiteral("COTACAOIMAT"), {"CODEMPRESA VARCHAR2 NN"});
  if (b168_tabela(m, QStringLiteral("COTACAOCMAT")))
    PGaranteColunasNovas(m, QStringLiteral("COTACAOCMAT"), {"CODEMPRESA VARCHAR2 NN"});
  QString repetidas;
  // The clean-up that deletes rows runs only while no item has a branch. As soon as one item
  // carries a CODEMPRESA it is passed over, so a later run does not delete headers or items again.
  if (b168_contagem(m, QStringLiteral("SELECT COUNT(*) FROM COTACAOI WHERE CODEMPRESA IS NOT NULL AND "
                                      "TRIM(CODEMPRESA) <> ''")) == 0) {
    // Headers repeating a code: copies identical in every column become one;
    // headers that differ are all kept and listed, never one dropped by guess.
    TConsulta colunas(m.conexao());
    // The comparison is built from the table's real columns, so columns particular to one database
    // count too. CODCOTACAO is left out because it is matched separately, and blobs (type 261)
    // take no part.
    colunas.setSQL(QStringLiteral("SELECT TRIM(RF.RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON "
                                  "F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE WHERE RF.RDB$RELATION_NAME = 'COTACAOC' AND "
                                  "RF.RDB$FIELD_NAME <> 'CODCOTACAO' AND F.RDB$FIELD_TYPE <> 261 "
                                  "ORDER BY RF.RDB$FIELD_POSITION"));
    colunas.Open();
    QStringList iguais;
    // IS NOT DISTINCT FROM treats two nulls as equal. With a plain "=", two copies that both have
    // a null column would look different and be reported as a conflict.
    for (colunas.First(); !colunas.Eof(); colunas.Next())
      iguais << "B." + colunas.Fields(0).AsString() + " IS NOT DISTINCT FROM A." + colunas.Fields(0).AsString();
    TConsulta codigos(m.conexao());
    codigos.setSQL(QStringLiteral("SELECT CODCOTACAO FROM COTACAOC GROUP BY CODCOTACAO HAVING COUNT(*) > 1"));
    codigos.Open();
    QStringList duplicados;
    for (codigos.First(); !codigos.Eof(); codigos.Next()) duplicados << codigos.Fields(0).AsString();
    for (const QString& codigo : duplicados) {
      // Distinct shapes of the code's headers.
      TConsulta q(m.conexao());
      // A header counts when no identical one has a lower RDB$DB_KEY, so each group of equal
      // headers counts once. Three headers of which two are equal give 2 and the code is kept for
      // the user; three equal ones give 1 and are reduced below.
      q.setSQL("SELECT COUNT(*) FROM COTACAOC A WHERE A.CODCOTACAO = :CODIGO AND NOT EXISTS (SELECT 1 FROM COTACAOC B "
               "WHERE B.CODCOTACAO = A.CODCOTACAO AND B.RDB$DB_KEY < A.RDB$DB_KEY" +
               (iguais.isEmpty() ? QString() : " AND " + iguais.join(" AND ")) + ")");
      q.ParamByName(QStringLiteral("CODIGO")).setAsString(codigo);
      q.Open();
      const int formas = q.Fields(0).AsInteger();
      if (formas > 1) {
        repetidas += (repetidas.isEmpty() ? QString() : QStringLiteral(", ")) + codigo.trimmed();
        continue;
      }
      // Reached only when the headers compared as equal. The one with the lowest RDB$DB_KEY has
      // none below it and is never deleted, so exactly one remains, whatever order the engine
      // deletes the others in.
      b168_executa(m,
                   "DELETE FROM COTACAOC A WHERE A.CODCOTACAO = :CODIGO AND EXISTS (SELECT 1 FROM COTACAOC B WHERE "
                   "B.CODCOTACAO = A.CODCOTACAO AND B.RDB$DB_KEY < A.RDB$DB_KEY)",
                   {{QStringLiteral("CODIGO"), codigo}}, QStringLiteral("Não Foi possivel acertar os registros cotacaoc"));
    }
    // Items whose code has no header cannot be given a branch and would stand in the way of the
    // key. Items of codes with conflicting headers stay, because their headers are still there.
    b168_executa(m,
                 QStringLiteral("DELETE FROM COTACAOI I WHERE NOT EXISTS (SELECT 1 FROM COTACAOC C WHERE C.CODCOTACAO "
                                "= I.CODCOTACAO)"),
                 {}, QStringLiteral("Não foi possivel acertar registros cotacaoi"));
  }
  // While some codes have several headers, their items are left without a branch: FIRST 1 would
  // pick one of the headers arbitrarily and hide the conflict that is being reported.
  const QString semHeader = repetidas.isEmpty() ? QString()
                                                : QStringLiteral(" AND I.CODCOTACAO NOT IN (SELECT CODCOTACAO FROM "
                                                                 "COTACAOC GROUP BY CODCOTACAO HAVING COUNT(*) > 1)");
  // Items that already have a branch are not touched. The EXISTS test keeps items with a null
  // branch and no header out of the update, which would only write null over null.
  b168_executa(m,
               "UPDATE COTACAOI I SET I.CODEMPRESA = (SELECT FIRST 1 C.CODEMPRESA FROM COTACAOC C WHERE C.CODCOTACAO = "
               "I.CODCOTACAO) WHERE (I.CODEMPRESA = '' OR (I.CODEMPRESA IS NULL AND EXISTS (SELECT 1 FROM COTACAOC C "
               "WHERE C.CODCOTACAO = I.CODCOTACAO)))" + semHeader,
               {}, QStringLiteral("Não foi possivel associar o código da empresa aos itens da cotacao."));
  // The material items take their branch from COTACAOCMAT, so both tables must exist for the
  // statement to compile.
  if (b168_tabela(m, QStringLiteral("COTACAOIMAT")) && b168_tabela(m, QStringLiteral("COTACAOCMAT")))
    b168_executa(m,
                 QStringLiteral("UPDATE COTACAOIMAT I SET I.CODEMPRESA = (SELECT FIRST 1 C.CODEMPRESA FROM COTACAOCMAT C "
                                "WHERE C.CODCOTACAO = I.CODCOTACAO) WHERE (I.CODEMPRESA = '' OR (I.CODEMPRESA IS NULL AND "
                                "EXISTS (SELECT 1 FROM COTACAOCMAT C WHERE C.CODCOTACAO = I.CODCOTACAO)))"),
                 {}, QString::fromUtf8("Não foi possivel associar o código da empresa aos itens da cotacão."));
  if (!repetidas.isEmpty()) {
    // The keys wait: made with headers still repeated they would fail.
    m.PReportaErro(QStringLiteral("PAcertaCotacaoPorEmpresa"),
                   QStringLiteral("Cotações com mais de um cabeçalho diferente, a resolver no cadastro antes de criar "
                                  "as chaves: ") + repetidas);
    // Returning here also leaves the two material tables without their new keys until a run finds
    // no conflict among the COTACAOC headers.
    return repetidas;
  }
  // The branch is part of the key, so CODEMPRESA has to be filled by the updates above first: a
  // primary key accepts no null.
  b168_chave(m, QStringLiteral("COTACAOI"), QStringLiteral("PK_COTACAOI"),
             QStringLiteral("CODCOTACAO,CODEMPRESA,CODITEM,TIPOITEM,CODGRADE"));
  b168_chave(m, QStringLiteral("COTACAOCMAT"), QStringLiteral("PK_COTACAOCMAT"), QStringLiteral("CODCOTACAO,CODEMPRESA"));
  b168_chave(m, QStringLiteral("COTACAOIMAT"), QStringLiteral("PK_COTACAOIMAT"),
             QStringLiteral("CODCOTACAO,CODEMPRESA,CODITEM,TIPOITEM,CODGRADE"));
  return {};
}

void PIncluiUnidadesFaltantes(TUtilsAtualizaBD& m)
{
  // Two passes, each committed before the next. A unit used both ways, say "CX", is inserted by
  // the sales pass and then found by NOT EXISTS in the purchase pass, so it is not entered twice.
  // DISTINCT does the same within a pass for products that share a unit.
  for (const auto& [coluna, titulo] : {std::pair{"UNIDADESAIDA", "Atualiza unidades de Saida"},
                                       std::pair{"UNIDADEENT", "Atualiza unidades de Entrada"}}) {
    const QString c = QString::fromLatin1(coluna);
    if (!m.FVerificaExiste(c, QStringLiteral("PRODUTO"), tvCampo)) continue;
    // A new unit gets its own code as description and a conversion factor of 1 with 'M', so
    // multiplying by it leaves quantities unchanged. Null and blank units are skipped.
    b168_executa(m,
                 "INSERT INTO UNIDADES (UNIDADE, DESCRICAO, FATORCONVERSAO, MULTDIVIDE) SELECT DISTINCT P." + c +
                   ", P." + c + ", 1, 'M' FROM PRODUTO P WHERE P." + c + " IS NOT NULL AND TRIM(P." + c +
                   ") <> '' AND NOT EXISTS (SELECT 1 FROM UNIDADES U WHERE U.UNIDADE = P." + c + ")",
                 {}, QString::fromLatin1(titulo));
  }
}

void PAcertaOCCabecPorEmpresa(TUtilsAtualizaBD& m)
{
  for (const auto& [cabec, itens, titulo] :
       {std::tuple{"OCCABEC", "OCITENS", "Não Foi possivel atualizar ocItens"},
        std::tuple{"OCCABECMAT", "OCITENSMAT", "Não Foi possivel atualizar ocItens   "}}) {
    // The general orders and the material orders go through the same repair, and a pair with
    // either table missing is passed over, since each statement reads both.
    const QString c = QString::fromLatin1(cabec), i = QString::fromLatin1(itens);
    if (!b168_tabela(m, c) || !b168_tabela(m, i)) continue;
    PGaranteColunasNovas(m, c, {"CODEMPRESA VARCHAR2 NN"});
    // Headers without items go first: the branch comes from the items, so these could not get one
    // and would block the key on NUMEROOC and CODEMPRESA.
    b168_executa(m,
                 "DELETE FROM " + c + " C WHERE NOT EXISTS (SELECT 1 FROM " + i + " I WHERE I.NUMEROOC = C.NUMEROOC)", {},
                 QStringLiteral("Não foi possivel acertar os registros OCCABEC"));
    // When an order's items name several branches, the highest code wins: items of "01" and "02"
    // give the header "02". IS DISTINCT FROM also catches a header whose branch is still null, and
    // leaves out those already right, so a repeated run changes nothing.
    b168_executa(m,
                 "UPDATE " + c + " C SET C.CODEMPRESA = (SELECT MAX(I.CODEMPRESA) FROM " + i +
                   " I WHERE I.NUMEROOC = C.NUMEROOC) WHERE EXISTS (SELECT 1 FROM " + i +
                   " I WHERE I.NUMEROOC = C.NUMEROOC) AND C.CODEMPRESA IS DISTINCT FROM (SELECT MAX(I.CODEMPRESA) FROM " +
                   i + " I WHERE I.NUMEROOC = C.NUMEROOC)",
                 {}, QString::fromUtf8(titulo));
  }
  // The material orders stay without a key, as the program's schema has them.
  b168_chave(m, QStringLiteral("OCCABEC"), QStringLiteral("PK_OCCABEC"), QStringLiteral("NUMEROOC,CODEMPRESA"));
}

void PRateiaDescontoNotasSaida(TUtilsAtualizaBD& m)
{
  b168_chave(m, QStringLiteral("NFSAIDI"), QStringLiteral("PK_NFSAIDI"),
             QStringLiteral("CODEMPRESA,NUMNF,SERIE,CODPROD,CODGRADE"));
  // The invoices are gathered first and the query is closed before the procedure runs, as each
  // call commits its own transaction and may change the very rows being listed. DISTINCT makes it
  // one call per invoice instead of one per item.
  QList<QStringList> notas;
  {
    TConsulta q(m.conexao());
    q.setSQL(QStringLiteral("SELECT DISTINCT TRIM(CODEMPRESA), TRIM(NUMNF), TRIM(SERIE) FROM NFSAIDI "
                            "WHERE TOTALRATEADO IS NULL"));
    q.Open();
    for (q.First(); !q.Eof(); q.Next())
      notas << QStringList{q.Fields(0).AsString(), q.Fields(1).AsString(), q.Fields(2).AsString()};
  }
  // One transaction per invoice: a failure raises and ends the step, but the invoices already
  // apportioned stay so.
  for (const QStringList& n : notas)
    b168_executa(m, QStringLiteral("EXECUTE PROCEDURE PRATEIA_DESC_NFSAIDI (:PCODEMPRESA, :PNUMNF, :PSERIE)"),
                 {{QStringLiteral("PCODEMPRESA"), n[0]}, {QStringLiteral("PNUMNF"), n[1]}, {QStringLiteral("PSERIE"), n[2]}},
                 QStringLiteral("Não foi possivel executar a procedure"));
}

void PAlteraEventosNFe(TUtilsAtualizaBD& m, const QStringList& autoridades)
{
  for (const char* ambiente : {"2", "1"})
    for (const QString& uf : autoridades) {
      const QString amb = QString::fromLatin1(ambiente);
      // The host is looked up by authority and environment: "BA" in environment "1" uses the key
      // "BA.P", in "2" the key "BA.H". The two hosts are kept apart so that test traffic does not
      // reach production.
      const QString host =
        FHostsServicosNFe().value(uf + (amb == QLatin1String("1") ? QStringLiteral(".P") : QStringLiteral(".H")));
      // An authority without a host raises instead of storing an address with no server in it. The
      // loop stops there, after the ones before it have already been passed on.
      if (host.isEmpty()) throw EErro("Endereço de serviço da NF-e não configurado: " + uf);
      m.PAlterarWebServiceVersao(uf, QStringLiteral("8"), amb, "https://" + host + b168_caminhoEvento(uf, amb),
                                 QStringLiteral("2.00"));
    }
}

// Runs the whole step in order; neither the name nor the write flag it receives is used. Most
// parts can be repeated because they test for what exists, but an exception that leaves one of
// them ends the step, and the parts after it are not run.
void pAtualizaScript1608(TAtualizaBaseDados& m, const QString&, bool)
{
  // 1-2.
  PAlteraParaNfeWSv200(m);
  PAlteraParaNFeXSDv200(m);
  PIncluirSerieSCAN(m);
  PGaranteColunas(m, QStringLiteral("NFENTRC"),
                  {"DESCCALCICMSITEM VARCHAR1 =N", "NAODIMINUIRDESCTOTALNF VARCHAR1 =N"});
  PRetipaColuna(m, QStringLiteral("PARALIV"), QStringLiteral("CFOPSCIAP"), QStringLiteral("VARCHAR250"),
                QStringLiteral("Erro ao alterar o tamanho do campo CFOPSCIAP da tabela PARALIV! "));
  b168_seHouver(m, "PARACALL", {"CODIGOAREA VARCHAR2"});
  // 3-4. Quotations by branch; missing units.
  PAcertaCotacaoPorEmpresa(m);
  // Fills UNIDADES from the products' own unit codes; it depends on nothing done by the quotation
  // part before it.
  PIncluiUnidadesFaltantes(m);
  // 5-7.
  PGaranteColunas(m, QStringLiteral("TIPOVENDA"),
                  {"PERC_LUCRO_P1 NUMERICO", "PERC_LUCRO_P2 NUMERICO", "PERC_LUCRO_P3 NUMERICO",
                   "PERC_LUCRO_P4 NUMERICO"});
  PGaranteColunas(m, QStringLiteral("PARAREC"), {"USAMSGDESCONTOCONDICIONAL VARCHAR1 =N"});
  PGaranteColunas(m, QStringLiteral("PARANF"), {"SENHADEVVENDA VARCHAR1 =N"});
  PAcertaOCCabecPorEmpresa(m);
  PGaranteColunas(m, QStringLiteral("PARAORC"), {"VALIDAPRAZOMEDIOPRAZOVINCULADO VARCHAR1 =N"});
  b168_seHouver(m, "PARAMENTREGA", {"GERAENTREGACLIAVULSO VARCHAR1 =S"});
  PGaranteColunas(m, QStringLiteral("NFENTRCMAT"), {"BASEICMSST NUMERICO =0"});
  // 8-9.
  PAmpliaNumeroNFEntrada(m);
  PCriaTabelaNatReceita(m);
  // 10-12.
  m.fbAtualizaEstruturaDominio(QStringLiteral("VARCHAR44"), QStringLiteral("VARCHAR(44)"));
  // The VARCHAR44 domain is made just above because this column is declared on it; with the order
  // reversed the domain might not exist yet.
  PGaranteColunas(m, QStringLiteral("NFENTRCMAT"), {"CHAVENFE VARCHAR44"});
  PGaranteColunas(m, QStringLiteral("PARATLM"), {"TIPOPRODIMPPDVCONTENTREGA VARCHAR20", "TIPOTABIMPPDVCONTENTREGA VARCHAR10"});
  m.fbAtualizaGenerator(QStringLiteral("GEN_COD_CLASFISC"));
  b168_seHouver(m, "PARAPED", {"AUTORIZASAIDAOUTRASFILIAIS VARCHAR1 =N"});
  PGaranteColunas(m, QStringLiteral("PEDIDOI"), {"CODEMPRESAPEDIDOANT VARCHAR2"});
  // Touches only items of type '66' whose new column is still blank, so a value recorded there
  // later is not overwritten when the step is run again.
  b168_executa(m,
               QStringLiteral("UPDATE PEDIDOI SET CODEMPRESAPEDIDOANT = CODEMPRESA WHERE TIPOPEDIDO = '66' AND "
                              "(CODEMPRESAPEDIDOANT IS NULL OR TRIM(CODEMPRESAPEDIDOANT) = '')"),
               {}, QString::fromUtf8("Não Foi possivel atualizar PedidoI"));
  PGaranteColunas(m, QStringLiteral("PARACAD"), {"PESQUISAMOSTRAFOTOPROD VARCHAR1 =N"});
  // 13-14. The apportioned discount of the issued invoices.
  PRateiaDescontoNotasSaida(m);
  // The procedure's text is applied after the pending invoices were apportioned, so those ran with
  // the procedure as it stood before. A failure here is rolled back and reported but not raised,
  // and the step goes on.
  try {
    PExecutaNaTransacao(m, FTextoPrateiaDescNfSaidI());
  } catch (const EErro& e) {
    try { m.PCancelaTransacao(1); } catch (const EErro&) {}
    m.PReportaErro(QStringLiteral("pAtualizaScript1608/PAlteraProcedurePRateia_Desc_NFSaidI PROCEDURE: "
                                  "PRATEIA_DESC_NFSAIDI  CAMP:"),
                   QStringLiteral("Exceção: ") + e.mensagem());
  }
  // 15-19. Event reception, correction letters, addressee manifestation.
  PGaranteColunas(m, QStringLiteral("PARAPDV"), {"PRECO_VENDA_ABAIXO_PROMOCIONAL VARCHAR1 =S"});
  PAlteraEventosNFe(m, {"BA", "CE", "GO", "MG", "MS", "MT", "PE", "RS", "SP", "AM", "SV", "AN"});
  PGaranteColunasNovas(m, QStringLiteral("CCE"),
                       {"CODEMPRESA CHAR2 NN", "NUMNF CHAR8 NN", "SERIE CHAR2 NN", "SEQUENCIAL VARCHAR2 NN",
                        "STATUS VARCHAR1", "DATAEMISSAO DATA", "ENVIOEMAIL VARCHAR1", "CORRECAO BLOB50",
                        "PROTOCOLO VARCHAR20", "DATAPROTOCOLO DATA", "STATUSPROC VARCHAR10", "CCEASSINADAXML BLOB50",
                        "CCERETORNOENVIOXML BLOB50"});
  // SEQUENCIAL in the key lets one invoice have several correction letters, each with its own
  // number.
  b168_chave(m, QStringLiteral("CCE"), QStringLiteral("PK_CCE"), QStringLiteral("CODEMPRESA,NUMNF,SERIE,SEQUENCIAL"));
  // The version is written only where the column exists; a database without it skips this and goes
  // on.
  if (m.FVerificaExiste(QStringLiteral("VERSAOEXENFCE"), QStringLiteral("VERSAOEXEZIV"), tvCampo))
    PAtualizarVersaoExeZiv(m, QStringLiteral("3.2.3.2"), QStringLiteral("3.5.5.2"), QString());
  PGaranteColunasNovas(m, QStringLiteral("MANIFDEST"),
                       {"CODEMPRESA CHAR2 NN", "NUMNF CHAR8 NN", "SERIE CHAR2 NN", "ID INTEIRO NN",
                        "CHAVEACESSO VARCHAR50", "EVENTO VARCHAR50", "STATUS VARCHAR1", "DATAEMISSAO DATA",
                        "MOTIVO BLOB50", "PROTOCOLO VARCHAR20", "DATAPROTOCOLO DATA", "STATUSPROC VARCHAR10",
                        "MDENVIOXML BLOB50", "MDRETORNOXML BLOB50"});
  // The ID sets apart several manifestations of the same invoice, as SEQUENCIAL does for the
  // correction letters.
  b168_chave(m, QStringLiteral("MANIFDEST"), QStringLiteral("PK_MANIFDEST"), QStringLiteral("CODEMPRESA,NUMNF,SERIE,ID"));
  PAlteraEventosNFe(m, {"PR"});
  // 20.
  PGaranteColunas(m, QStringLiteral("PARAREC"), {"PERMITEAGRUPAGRUPADO VARCHAR1 =N"});
  PGaranteColunas(m, QStringLiteral("PARACTB"),
                  {"CONF_ECF_DESCONTO VARCHAR60", "CONF_ECF_DINHEIRO VARCHAR60", "CONF_ECF_RECEBER VARCHAR60",
                   "CONF_ECF_CARTAO VARCHAR60", "CONF_ECF_CHEQUE VARCHAR60", "CONF_ECF_CHEQUEPRE VARCHAR60",
                   "CONF_ECF_CONVENIO VARCHAR60", "CONF_ECF_CREDITO VARCHAR60", "CONF_ECF_TICKET VARCHAR60",
                   "CONF_ECF_FINANCEIRA VARCHAR60"});
  PGaranteColunas(m, QStringLiteral("PARAREC"), {"PERMITEAGRUPEXISTENTE VARCHAR1 =N"});
  b168_seHouver(m, "PARALIV", {"VLRCONTABILNFIMPORTADAECF VARCHAR1 =N"});
  b168_seHouver(m, "PRETERC", {"NUMDOCORIGPED VARCHAR12"});
  PGaranteColunas(m, QStringLiteral("PARAMAT"), {"ACRESPRECOCUSTO VARCHAR1 =N"});
  PGaranteColunas(m, QStringLiteral("CONDPAG"), {"FORMAPGTOAPENASRECEBER VARCHAR1 =N"});
  b168_seHouver(m, "PARACMP", {"ALTERADESCRICAOITEMCOTACAO VARCHAR1 =N"});
  PGaranteColunas(m, QStringLiteral("PARAPDV"), {"ALTERA_FORMA_PAG_ORC_IMPORTADO VARCHAR1 =S"});
  // 21. The e-mail contact, where the column was still missing.
  if (!m.FVerificaExiste(QStringLiteral("ENVIAREMAILORCAMENTO"), QStringLiteral("CLIENTECONTATOS"), tvCampo)) {
    // The missing column doubles as the mark that the e-mails were not yet migrated. It is created
    // first, so the migration is tried only in the run that adds it; once the column is there,
    // later runs skip both.
    PGaranteColunas(m, QStringLiteral("CLIENTECONTATOS"), {"ENVIAREMAILORCAMENTO VARCHAR1 =S"});
    PMigraEmailClienteContatos(m);
  }
  // 22-23. Invoicing closing by bank; the ICMS rate differential.
  b168_seHouver(m, "FINANCIAMENTO", {"COEFICIENTE VARCHAR10"});
  PGaranteColunas(m, QStringLiteral("ENCEFAT"), {"VLRBANCO NUMERICO =0"});
  PGaranteColunasNovas(m, QStringLiteral("ENCEFATBANCO"),
                       {"CODEMPRESA CHAR2 NN", "TIPOPEDIDO CHAR2 NN", "CODPEDIDO CHAR8 NN", "CODBANCO VARCHAR4 NN",
                        "CODAGEN VARCHAR5 NN", "CONTA VARCHAR15 NN", "NUMORD VARCHAR12 NN", "DATAMOV DATA NN",
                        "VALORMOV NUMERICO NN", "NUMDOC VARCHAR15", "HISTORICO VARCHAR100"});
  // The key goes down to account and NUMORD, so one order's closing can be spread over several
  // banks, and over several entries in the same account.
  b168_chave(m, QStringLiteral("ENCEFATBANCO"), QStringLiteral("PK_ENCEFATBANCO"),
             QStringLiteral("CODEMPRESA,TIPOPEDIDO,CODPEDIDO,CODBANCO,CODAGEN,CONTA,NUMORD"));
  PGaranteColunas(m, QStringLiteral("ENCEFAT"), {"CONTACX VARCHAR7"});
  PGaranteColunas(m, QStringLiteral("PARATLM"), {"BAIXAESTOQUENFAUTO VARCHAR1 =N"});
  PCriaTabelasDifal(m);
  PGaranteColunas(m, QStringLiteral("PARANF"),
                  {"VALORLIMITEAJUSTEICMSST NUMERICO =0", "DESCBASEICMSST VARCHAR1 =S"});
  // 24-27.
  PAlteraEnderecosParanfe(m, QStringLiteral("CAMINHOCONSULTANFE"),
                          "http://" + FHostsServicosNFe().value(QStringLiteral("AN.P")) +
                            "/portal/consulta.aspx?tipoConsulta=resumo&tipoConteudo=d09fwabTnLk=",
                          QStringLiteral("PAlteraCaminhoConsultaNFe"));
  PGaranteColunas(m, QStringLiteral("FILIAIS"), {"RAZAOSOCIAL VARCHAR60"});
  // Comes after the rest of the customer work because one of its tables has a foreign key to
  // CLIENTE, which must exist with CODCLIENTE as a key.
  PCriaTabelasAnexos(m);
  b168_seHouver(m, "COMPLNF", {"CLIENTEAVULSO VARCHAR1"});
  // The SV and AN event rows keep the host of their own environment (set
  // above): a homologation row never points at production.
  PAlteraEnderecosParanfe(m, QStringLiteral("URLWSZIVINFORMATICA"),
                          "http://" + FHostsServicosNFe().value(QStringLiteral("ZIV.RECEPCAO")) + ":2020/RecepcaoNF",
                          QStringLiteral("PAlteraUrlRecepcaoNF"));
  // 28-29.
  PGaranteColunas(m, QStringLiteral("NFENTRC"),
                  {"DESCONTOABATEPISCOFINS VARCHAR1 =N", "IPIINCIDEPISCOFINS VARCHAR1 =S"});
  PGaranteColunas(m, QStringLiteral("NFENTRI"), {"VLRBASEPIS NUMERICO =0", "VLRBASECOFINS NUMERICO =0"});
  PAtualizaChavePedidoComSequencia(m);
}

void PRegistraPassosBanco1608(TRegistroPassosAnteriores& r)
{
  // The list is indexed from zero, so entry 106 takes its name from position 105. The two numbers
  // must be changed together, or the step would be registered under its neighbour's name.
  r.adiciona({TMomentoPasso::Passos, 106, QString::fromUtf8(FListaAnterior()[105].nome), true, pAtualizaScript1608,
              QStringLiteral("Script 16.08")});
}
