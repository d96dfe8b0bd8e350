/*
 * Brings a Firebird database to the layout of script 19.07: it adds columns, tables, keys,
 * indexes, triggers and generators, then fills code tables and settings. PRegistraPassosBanco1907
 * enters the step in the register, and pAtualizaScript1907 runs the local helpers in a fixed
 * order, because later ones use columns and tables made by earlier ones. The helpers first ask the
 * catalogue what is already there, so a database that has part of the layout, or a run cut short,
 * can go through the step again. They share no state in memory; what must outlive a run is kept in
 * the database itself, such as the note about CST_IPI. Most failures are reported and raised
 * again, which ends the step, while those in the web-service rows of b1907_webServiceRS are
 * reported and passed over.
 */
#include "schema/steps/UPassosBanco1907.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/sessao/UFiliais.h"
#include "core/sessao/USessao.h"
#include "schema/UAtualizaBaseDados.h"
#include "schema/UEstadosGuardados.h"
#include "schema/steps/UApoioPassos17.h"
#include "schema/steps/UColunasPasso.h"
#include "schema/steps/UImportaCest.h"
#include "schema/steps/UListaAnterior.h"
#include "schema/steps/UParametrosNFe.h"
#include "schema/steps/UPassosBanco1311.h"
#include "schema/steps/UPassosBanco1805.h"
#include <tuple>

namespace {

bool b1907_tabela(TUtilsAtualizaBD& m, const QString& tabela) { return m.FVerificaExiste({}, tabela, tvTabela); }
bool b1907_campo(TUtilsAtualizaBD& m, const QString& tabela, const QString& campo)
{
  // The lookup takes the column before the table, the reverse of this helper's own parameters;
  // b1907_tabela passes an empty column in that first place.
  return m.FVerificaExiste(campo, tabela, tvCampo);
}
// Columns of a table that only some installations have.
void b1907_seHouver(TUtilsAtualizaBD& m, const QString& tabela, std::initializer_list<const char*> colunas)
{
  // The table is tested first, so an installation without it gets neither the table nor an error
  // from here.
  if (b1907_tabela(m, tabela)) PGaranteColunas(m, tabela, colunas);
}

// The Firebird type code of a column (0: missing).
int b1907_tipo(TUtilsAtualizaBD& m, const QString& tabela, const QString& campo)
{
  TConsulta q(m.conexao());
  q.setSQL(QStringLiteral("SELECT F.RDB$FIELD_TYPE FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON "
                          "F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE WHERE RF.RDB$RELATION_NAME = :TABELA AND "
                          "RF.RDB$FIELD_NAME = :CAMPO"));
  // Bound as given, with no change of case. Firebird keeps unquoted names in upper case, so
  // callers must pass them that way or the answer is 0, the same as for a missing column.
  q.ParamByName(QStringLiteral("TABELA")).setAsString(tabela);
  q.ParamByName(QStringLiteral("CAMPO")).setAsString(campo);
  q.Open();
  // 0 can stand for a missing column because Firebird gives no type that code.
  return q.IsEmpty() ? 0 : q.Fields(0).AsInteger();
}
// In Firebird's catalogue 14 is CHAR and 37 is VARCHAR. A text blob has another code and does not
// count as text here, nor does 0 for a missing column.
bool b1907_ehTexto(int tipo) { return tipo == 14 || tipo == 37; }
constexpr int kTipoTimestamp = 35;

// Whether the statement (one bound text, :VALOR) finds a row.
bool b1907_existe(TUtilsAtualizaBD& m, const QString& sql, const QString& valor)
{
  TConsulta q(m.conexao());
  q.setSQL(sql);
  q.ParamByName(QStringLiteral("VALOR")).setAsString(valor);
  q.Open();
  return !q.IsEmpty();
}

// A column made again in another type the engine cannot convert to in place:
// a new column takes the converted values (`conversao`, an expression on the
// old column), the old one goes and the new one takes its name.
void b1907_refazColuna(TUtilsAtualizaBD& m, const QString& tabela, const QString& campo, const QString& dominio,
                       const QString& conversao)
{
  // Cut to 24 characters so that the suffix gives at most 29, within the 31 that older Firebird
  // engines allow for a name. TIPODOC becomes TIPODOC_NOVO, and b1907_exportacao passes exactly
  // that name to PRetomaColunaRefeita, so a change of the suffix must be made in both places.
  const QString novo = campo.left(24) + "_NOVO";
  // A run that stopped before the old column was dropped left the new one behind. It is used
  // again, and the update below, which has no WHERE, writes its values afresh in each row.
  if (!b1907_campo(m, tabela, novo)) PGaranteColunaOpcional(m, tabela, novo, dominio);
  m.PExecutaSQL("UPDATE " + tabela + " SET " + novo + " = " + conversao, "Script 19.07: Conversão de " + tabela + "." + campo,
                false);
  // The old column must be gone before the rename, since a table cannot hold two columns of one
  // name. From here until the rename the converted values exist in the new column alone. A key
  // over the old column would block the drop, so the callers remove theirs first.
  m.PExcluiCampo(tabela, campo);
  m.PExecutaSQL("ALTER TABLE " + tabela + " ALTER COLUMN " + novo + " TO " + campo,
                "Script 19.07: Conversão de " + tabela + "." + campo, false);
  // The table's columns have just changed, so a catalogue that is being held is held anew. Where
  // none is held, nothing is started.
  if (m.catalogoRetido()) m.PRetemCatalogo();
}

// ---- Card-operator return reasons ----

void b1907_motivosCartao(TUtilsAtualizaBD& m)
{
  // The reasons go in before the update at the end, which looks up each stored text among their
  // descriptions. The match is on the whole description, so a row whose text is not found there
  // ends with a null IDMOTIVO.
  for (const ::TLinhaCodigo& l : FLinhasTabelaCodigos(QStringLiteral("RETORNOOPERCARTAOMOTIVO"))) {
    // The code is bound as text and cast by the engine, so a code such as 01 finds the row with id
    // 1; the write below turns it into the same number with toInt. This lookup stands outside the
    // try, so its failure goes up without the report made below.
    const bool existe = b1907_existe(
      m, QStringLiteral("SELECT 1 FROM RETORNOOPERCARTAOMOTIVO WHERE IDMOTIVO = CAST(:VALOR AS INTEGER)"), l.codigo);
    try {
      // An id already there has its description replaced, so a rerun brings the wording back to
      // that of the code list and adds no second row.
      PExecutaComValores(m,
                         existe ? QStringLiteral("UPDATE RETORNOOPERCARTAOMOTIVO SET DESCRICAO = :DESCRICAO WHERE "
                                                 "IDMOTIVO = CAST(:IDMOTIVO AS INTEGER)")
                                : QStringLiteral("INSERT INTO RETORNOOPERCARTAOMOTIVO (IDMOTIVO, DESCRICAO) VALUES "
                                                 "(CAST(:IDMOTIVO AS INTEGER), :DESCRICAO)"),
                         {{QStringLiteral("IDMOTIVO"), QString::number(l.codigo.toInt())},
                          {QStringLiteral("DESCRICAO"), l.descricao}});
    } catch (const EErro& e) {
      m.PReportaErro(existe ? QStringLiteral("fbAtualizaDados/UPDATE TAB:RETORNOOPERCARTAOMOTIVO")
                            : QStringLiteral("fbAtualizaDados/INSERT TAB:RETORNOOPERCARTAOMOTIVO"),
                     "Exceção: " + e.mensagem());
      // Raised again after the report, so the step ends at the first reason that cannot be written
      // and the texts are not mapped to ids.
      throw;
    }
  }
  // The reason kept as text becomes the reason's id.
  if (b1907_campo(m, QStringLiteral("RETORNOOPERADORASDECARTAO"), QStringLiteral("MOTIVO")))
    m.PExecutaSQL(QStringLiteral("UPDATE RETORNOOPERADORASDECARTAO R SET R.IDMOTIVO = (SELECT FIRST 1 M.IDMOTIVO FROM "
                                 "RETORNOOPERCARTAOMOTIVO M WHERE M.DESCRICAO = R.MOTIVO)"),
                  QStringLiteral("Script 18.08: Ajuste ATUALIZA MOTIVOS OPERADORAS"), false);
}

// ---- Serial numbers of thirty characters ----

struct TTabelaSerie {
  const char* tabela;
  // The domain NUMSERIE is to have in this table; it is CHAR30 in some and VARCHAR30 in others, so
  // the tables cannot share one value.
  const char* dominio;
  const char* chave;  // empty: no key
  // The key's columns in key order, split at the commas without trimming, so no blanks may be put
  // between the names.
  const char* campos;
};

// In each row that lists a key, NUMSERIE is part of it, which is why its type cannot simply be
// changed in place.
const TTabelaSerie kTabelasSerie[] = {
  {"CONTSER", "CHAR30", "PK_CONTSER", "NUMSERIE,CODPROD,CODEMPRESA,TIPOMOV,DOCUMENTO,CODIGOAGENTE"},
  {"CTPERMU", "VARCHAR30", "PK_CTPERMU", "CODEMPRESA,TIPOPEDIDO,CODPEDIDO,CODPRODNOVO,CODPRODUSADO,NUMSERIE"},
  {"INVENTASERIE", "VARCHAR30", "PK_INVENTASERIE", "CODEMPRESA,DATAINV,CODPROD,NUMSERIE"},
  {"MVUSOSERIAL", "VARCHAR30", "PK_MVUSOSERIAL", "CODEMPRESA,CODDOCTO,TIPODOCTO,CODCLIENTE,CODPROD,NUMSERIE"},
  {"PEDIDOI", "VARCHAR30", "PK_PEDIDOI", "CODEMPRESA,TIPOPEDIDO,CODPEDIDO,CODPROD,CODGRADE,NUMSERIE,CONTRATO,SEQUENCIA"},
  {"SERIALBLOQ", "CHAR30", "PK_SERIALBLOQ", "CODPROD,NUMSERIE"},
  {"VENDPDV", "VARCHAR30", "", ""},
};

// A key a later layout widened with the item id (ID_ITEM) over these columns
// is kept: a rerun of this step must not take the item id out of it.
bool b1907_chaveComItem(const QStringList& atual, const QStringList& campos)
{
  // True only when the present key holds ID_ITEM and also each wanted column, in whatever order. A
  // key with ID_ITEM that lacks one of them, say CODPROD, gives false and may still be replaced.
  if (!atual.contains(QStringLiteral("ID_ITEM"))) return false;
  for (const QString& c : campos)
    if (!atual.contains(c)) return false;
  return true;
}

// Takes each table through the same path: read the present key, decide whether its columns or the
// type of NUMSERIE are out of line, drop the key if it is in the way, change the column, and put a
// key back. A table where nothing differs keeps its key untouched throughout.
void b1907_numeroSerie30(TUtilsAtualizaBD& m)
{
  const QString serie = QStringLiteral("NUMSERIE");
  for (const TTabelaSerie& t : kTabelasSerie) {
    const QString tabela = QString::fromLatin1(t.tabela);
    // Also passes over a table this installation does not have, since no column of it is found
    // either.
    if (!b1907_campo(m, tabela, serie)) continue;
    const QString dominio = QString::fromLatin1(t.dominio);
    // A blank list yields no names at all instead of one empty name; the isEmpty tests below rely
    // on that.
    const QStringList campos = QString::fromLatin1(t.campos).split(',', Qt::SkipEmptyParts);
    // Read before anything is dropped, because the key may have to be made again from this list
    // and the catalogue would no longer show it.
    const QStringList atual = FCamposChavePrimaria(m, tabela);
    // One missing column is enough to rule out the new key, since it could not be created over a
    // column that is not there. The old key then stays, or comes back as it was after a change of
    // type.
    bool faltaCampo = false;
    for (const QString& c : campos) faltaCampo = faltaCampo || !b1907_campo(m, tabela, c);
    // The order items keyed by their item id (a later layout) keep that key.
    const bool rechaveia = !campos.isEmpty() && !faltaCampo && !FMesmosCampos(atual, campos) &&
                           !(tabela == QLatin1String("PEDIDOI") && atual.contains(QStringLiteral("ID_ITEM"))) &&
                           !b1907_chaveComItem(atual, campos);
    // A key over the serial number holds its type: it goes while the type
    // changes and comes back over the same columns.
    const bool retipa = m.FDominioCampo(tabela, serie) != m.FDominioDoCampo(tabela, serie, dominio).toUpper();
    // The name comes from the catalogue because the installed key may bear another name than the
    // one in the list, and DROP CONSTRAINT needs the real one.
    const QString nome = FConstraintDaTabela(m, tabela);
    // For example, SERIALBLOQ keyed by CODPROD alone is given a new key, so the old one goes.
    // Keyed by CODPROD and NUMSERIE but with a shorter NUMSERIE, the key goes just for the change
    // of type. If the type differs but the key does not hold NUMSERIE, the key stays. A table
    // without a primary key has no name here and nothing to drop.
    const bool excluiChave = !nome.isEmpty() && (rechaveia || (retipa && atual.contains(serie)));
    if (excluiChave) {
      m.PExecutaSQL("ALTER TABLE " + tabela + " DROP CONSTRAINT " + nome, "Script 19.07: DROP " + nome, false);
      if (m.catalogoRetido()) m.PRetemCatalogo();
    }
    // A key's column stays required.
    const QByteArray coluna = "NUMSERIE " + dominio.toLatin1();
    // The column list takes raw pointers, so the text is held in a named QByteArray that lives
    // until the call is over.
    PGaranteColunas(m, tabela, {coluna.constData()});
    // A wanted key is made even where no key was dropped, as in a table that had none. Otherwise
    // only a key dropped above comes back, over the columns read beforehand, so an ID_ITEM in it
    // survives. It takes the name from the list, or its former name when the list gives the table
    // no key.
    if (rechaveia)
      PGaranteChave(m, tabela, QString::fromLatin1(t.chave), campos.join(','));
    else if (excluiChave)
      PGaranteChave(m, tabela, campos.isEmpty() ? nome : QString::fromLatin1(t.chave), atual.join(','));
  }
}

// ---- Export declarations ----

void b1907_exportacao(TUtilsAtualizaBD& m)
{
  // Both export tables go through one sequence: finish a rename that was cut short, convert a
  // column of the old type, add what is missing, make the key's columns required, then create the
  // key. The resume must come first, or the missing column would be added empty beside the one
  // that holds the values.
  const QString declaracao = QStringLiteral("DECLARACAOEXPORTACAO");
  // A run cut short between the two ends of a column made again left the
  // values in the new column alone: it takes the name first.
  PRetomaColunaRefeita(m, declaracao, QStringLiteral("TIPODOC"), QStringLiteral("TIPODOC_NOVO"));
  // The older layout kept the document type as text.
  if (b1907_ehTexto(b1907_tipo(m, declaracao, QStringLiteral("TIPODOC")))) {
    // TIPODOC is part of this key, and Firebird does not drop a column that a constraint uses.
    // PGaranteChaveSeFaltar below makes the key again.
    m.fbExcluiEstruturaConstraint(QStringLiteral("PK_DECLARACAOEXPORTACAO"), declaracao);
    // Text of one to nine digits becomes a number and anything else becomes 0: ' 12 ' gives 12,
    // 'A1' gives 0, and so does a text of ten digits. A null also falls to the ELSE. The limit of
    // nine keeps the cast from overflowing, as 999999999 is below the integer maximum of
    // 2147483647.
    b1907_refazColuna(m, declaracao, QStringLiteral("TIPODOC"), QStringLiteral("INTEIRO"),
                      QStringLiteral("CASE WHEN TRIM(TIPODOC) SIMILAR TO '[0-9]{1,9}' THEN CAST(TRIM(TIPODOC) AS "
                                     "INTEGER) ELSE 0 END"));
  }
  // An entry gives the column's name, its domain and then its options. NN stands for NOT NULL, as
  // the two lists for SPEDREGISTROE530 further down show side by side.
  PGaranteColunasNovas(m, declaracao,
                       {"CODEMPRESA CHAR2 NN", "TIPODOC INTEIRO NN", "NUMDECLARACAO VARCHAR11 NN",
                        "NUMREGISTRO VARCHAR12 NN", "NATEXPORTACAO INTEIRO", "DT_AVERBACAO DATA", "DT_DECLARACAO DATA",
                        "DT_REGISTRO DATA", "NUMCONHECIMENTO VARCHAR18", "TIPOCONHEC INTEIRO", "DT_CONHEC DATA",
                        "ID_DECLARACAO INTEIRO =0"});
  // The column must refuse nulls before the key is made, as Firebird accepts only NOT NULL columns
  // in a primary key. The same order is kept for NUMNF and CHAVENFEORIGEM below.
  m.fbAtualizaNotNull(declaracao, QStringLiteral("TIPODOC"), QStringLiteral("NOT NULL"), QStringLiteral("0"));
  PGaranteChaveSeFaltar(m, declaracao, QStringLiteral("PK_DECLARACAOEXPORTACAO"),
                        QStringLiteral("CODEMPRESA,TIPODOC,NUMDECLARACAO,NUMREGISTRO"));

  const QString documento = QStringLiteral("DOCUMENTOEXPORTACAO");
  PRetomaColunaRefeita(m, documento, QStringLiteral("NUMNF"), QStringLiteral("NUMNF_NOVO"));
  // Only a NUMNF kept as a timestamp is converted; one that is already text, or is missing, goes
  // straight to the column list below.
  if (b1907_tipo(m, documento, QStringLiteral("NUMNF")) == kTipoTimestamp) {
    m.fbExcluiEstruturaConstraint(QStringLiteral("PK_DOCUMENTOEXPORTACAO"), documento);
    // The cut to eight characters makes the text fit CHAR8, where Firebird would otherwise raise a
    // truncation error. A null becomes an empty text, since the column is about to be required.
    b1907_refazColuna(m, documento, QStringLiteral("NUMNF"), QStringLiteral("CHAR8"),
                      QStringLiteral("COALESCE(SUBSTRING(CAST(NUMNF AS VARCHAR(30)) FROM 1 FOR 8), '')"));
  }
  PGaranteColunasNovas(m, documento,
                       {"ID_DECLARACAO INTEIRO NN", "CODEMPRESA CHAR2 NN", "NUMNF CHAR8 NN", "SERIE CHAR3 NN",
                        "NUMMEMORANDO VARCHAR50"});
  m.fbAtualizaNotNull(documento, QStringLiteral("NUMNF"), QStringLiteral("NOT NULL"), QStringLiteral(""));
  PGaranteChaveSeFaltar(m, documento, QStringLiteral("PK_DOCUMENTOEXPORTACAO"),
                        QStringLiteral("ID_DECLARACAO,CODEMPRESA,NUMNF,SERIE"));
  PGaranteColunas(m, "CDOPERC", {"OPERACAOEXPORTACAO VARCHAR6 =0"});
  // The origin key of the exported item joins the keys of the invoice and
  // order complements. A row without one takes the column's blank.
  for (const auto& [tabela, chave, campos] :
       {std::tuple{"COMPLNFEI", "PK_COMPLNFEI", "CODEMPRESA,NUMNF,SERIE,CODPROD,CHAVENFEORIGEM"},
        std::tuple{"PEDIDOICOMPL", "PK_PEDIDOICOMPL",
                   "CODEMPRESA,TIPOPEDIDO,CODPEDIDO,CODCLIENTE,CODPROD,CODGRADE,CHAVENFEORIGEM"}}) {
    // CHAVENFEORIGEM must exist by now in both tables; pAtualizaScript1907 adds it under its point
    // 4, just before it calls this function. The default is set first, then the nulls are closed
    // off, and only then can the column enter the key.
    const QString t = QString::fromLatin1(tabela);
    // Writers that know nothing of the origin key insert the blank.
    PGarantePadrao(m, t, QStringLiteral("CHAVENFEORIGEM"), QStringLiteral(" "));
    m.fbAtualizaNotNull(t, QStringLiteral("CHAVENFEORIGEM"), QStringLiteral("NOT NULL"), QStringLiteral(" "));
    // A key that already holds these columns and ID_ITEM as well is left alone. Taking ID_ITEM out
    // could make rows equal that differ by nothing else, and the narrower key would then fail.
    if (!b1907_chaveComItem(FCamposChavePrimaria(m, t), QString::fromLatin1(campos).split(',')))
      PRechaveia(m, t, QString::fromLatin1(chave), QString::fromLatin1(campos),
                 t == QLatin1String("COMPLNFEI") ? QString::fromUtf8("Removendo chaves primárias COMPLNFEI") : QString());
  }
  m.fbAtualizaGenerator(QStringLiteral("G_DECLARACAO"));
}

// ---- IPI, SPED ----

// The IPI situations, in a table of their own made here. A table already
// there is left as it is (a database made from the dictionary has it empty),
// unless this step made it and was cut short before its rows: the making is
// written down first and forgotten once the rows, which go in together, are
// in, so the next run fills the table then.
void b1907_situacoesIPI(TUtilsAtualizaBD& m)
{
  // One name serves three uses: the table, the entry under which the note is stored, and the code
  // list the rows are read from.
  const QString tabela = QStringLiteral("CST_IPI");
  const QString nota = QStringLiteral("LINHAS");
  // Stays false when the table of stored values does not exist yet or holds no such note, so a
  // CST_IPI found in that state is taken as not made here.
  bool feitaAqui = false;
  if (estados_atualizacao::FTabelaExiste(m.conexao()))
    estados_atualizacao::FValorGuardado(m.conexao(), tabela, nota, &feitaAqui);
  if (b1907_tabela(m, tabela)) {
    if (!feitaAqui) return;
    TConsulta q(m.conexao());
    q.setSQL(QStringLiteral("SELECT FIRST 1 1 FROM CST_IPI"));
    q.Open();
    // The rows go in as one transaction, so a single row proves that they are all in. The earlier
    // run then stopped just short of clearing its note, and clearing it is what remains to be
    // done.
    if (!q.IsEmpty()) {
      estados_atualizacao::PEsqueceValor(m.conexao(), tabela, nota);
      return;
    }
  } else {
    // Written before the CREATE. If the run stops between the two, the next one finds no table and
    // comes through here again; in the reverse order an empty table without a note would be left
    // alone for good.
    estados_atualizacao::PGuardaValor(m.conexao(), tabela, nota, QString());
    m.PExecutaSQL(QStringLiteral("CREATE TABLE CST_IPI (CODCSTIPI VARCHAR2 NOT NULL, DESCRICAO VARCHAR40)"),
                  QStringLiteral("Script 19.07: Criação da tabela CST_IPI."), false);
    if (m.catalogoRetido()) m.PRetemCatalogo();
  }
  // Stands outside the branch above because a resumed run may find the table without its key.
  PGaranteChaveSeFaltar(m, tabela, QStringLiteral("PK_CODCSTIPI"), QStringLiteral("CODCSTIPI"));
  // Holds the description of the row being written, so that the report can name the one that
  // failed. It is still empty if the failure came before the first row.
  QString atual;
  try {
    m.PIniciaTransacao(1);
    TConsulta q(m.conexao());
    q.setSQL(QStringLiteral("INSERT INTO CST_IPI (CODCSTIPI, DESCRICAO) VALUES (:CODIGO, :DESCRICAO)"));
    for (const ::TLinhaCodigo& l : FLinhasTabelaCodigos(tabela)) {
      atual = l.descricao;
      q.ParamByName(QStringLiteral("CODIGO")).setAsString(l.codigo);
      q.ParamByName(QStringLiteral("DESCRICAO")).setAsString(l.descricao);
      q.ExecSQL();
    }
    m.PConfirmaTransacao(1);
  } catch (const EErro& e) {
    // A failure of the rollback is swallowed so that the error reported and raised below is the
    // one that caused it.
    try { m.PCancelaTransacao(1); } catch (const EErro&) {}
    m.PReportaErro("pAtualizaScript1907/PIncluiCST_IPI: " + atual, "Exceção: " + e.mensagem());
    throw;
  }
  // Comes after the commit. Should the run stop between the two, the next one finds rows and a
  // note and only clears the note.
  estados_atualizacao::PEsqueceValor(m.conexao(), tabela, nota);
}

// A failure of a group of tables raised again under the group's message.
template <typename F> void b1907_grupo(const QString& mensagem, F&& corpo)
{
  // Only an EErro is caught; an exception of another type leaves with its own message.
  try {
    corpo();
  } catch (const EErro& e) {
    // The parts are joined by carriage returns: the group's message, then the message of the
    // cause, then the word EErro. The CSOSN step in pAtualizaScript1907 builds its message in the
    // same shape.
    throw EErro(mensagem + "\r" + e.mensagem() + "\rEErro");
  }
}

// A missing table is created whole, and the column list then serves a table that was there already
// but lacks some of them. The two lists repeat the same nine columns, so a new column has to be
// added to both.
void b1907_tabelaSpedE530(TUtilsAtualizaBD& m)
{
  b1907_grupo(QStringLiteral("Houve um problema ao criar a tabela de registro E530 do Sped."), [&] {
    if (!b1907_tabela(m, QStringLiteral("SPEDREGISTROE530")))
      m.PExecutaSQL(QStringLiteral("CREATE TABLE SPEDREGISTROE530 (ID INTEIRO NOT NULL, CODEMPRESA VARCHAR2, "
                                   "PERIODOCOMPETENCIA VARCHAR7, INDICATIPODEAJUSTE INTEIRO NOT NULL, VALORAJUSTE "
                                   "NUMERICO, CODIGOAJUSTE VARCHAR3, INDORIGEMDOCAJUSTE VARCHAR1, NUMDOCUMENTO "
                                   "VARCHAR20, DESCRICAOAJUSTE BLOB50)"),
                    QString::fromUtf8("Script 19.07: Criação da tabela Spedregistroe530"), false);
    PGaranteColunasNovas(m, "SPEDREGISTROE530",
                         {"ID INTEIRO NN", "CODEMPRESA VARCHAR2", "PERIODOCOMPETENCIA VARCHAR7",
                          "INDICATIPODEAJUSTE INTEIRO NN", "VALORAJUSTE NUMERICO", "CODIGOAJUSTE VARCHAR3",
                          "INDORIGEMDOCAJUSTE VARCHAR1", "NUMDOCUMENTO VARCHAR20", "DESCRICAOAJUSTE BLOB50"});
    PGaranteChaveSeFaltar(m, QStringLiteral("SPEDREGISTROE530"), QStringLiteral("PK_SPEDREGISTROE530"),
                          QStringLiteral("ID"));
  });
}

// For each table the columns come before its key and indexes, which refer to them by name. The
// columns of each key carry NN, as a primary key demands, so widening a key means marking the new
// column too. The tables share one b1907_grupo call, so a failure in one stops those after it.
void b1907_tabelasBlocoK(TUtilsAtualizaBD& m)
{
  b1907_grupo(QStringLiteral("Houve um problema ao criar as tabelas referentes ao bloco K do SPED."), [&] {
    PGaranteColunasNovas(m, "PARAPRODUCAO", {"CODEMPRESA VARCHAR2 NN", "FORMAPRODUCAO INTEIRO", "MASCARAQUANT VARCHAR20"});
    PGaranteChaveSeFaltar(m, QStringLiteral("PARAPRODUCAO"), QStringLiteral("PK_PARAPRODUCAO"), QStringLiteral("CODEMPRESA"));
    PGaranteColunasNovas(m, "FICHATECNICAC",
                         {"IDFICHATECNICA VARCHAR10 NN", "CODPROD VARCHAR6", "CODGRADE VARCHAR4", "DTINIVIGENCIA DATA",
                          "DTFIMVIGENCIA DATA"});
    PGaranteChaveSeFaltar(m, QStringLiteral("FICHATECNICAC"), QStringLiteral("PK_FICHATECNICAC"),
                          QStringLiteral("IDFICHATECNICA"));
    PGaranteIndice(m, QStringLiteral("FICHATECNICAC_IDX1"), QStringLiteral("FICHATECNICAC"), QStringLiteral("CODPROD,CODGRADE"));
    PGaranteColunasNovas(m, "FICHATECNICAI",
                         {"IDFICHATECNICA VARCHAR10 NN", "CODPROD VARCHAR6 NN", "CODGRADE VARCHAR4 NN",
                          "QUANTIDADE NUMERICO", "PERCPERDA NUMERICO"});
    PGaranteChaveSeFaltar(m, QStringLiteral("FICHATECNICAI"), QStringLiteral("PK_FICHATECNICAI"),
                          QStringLiteral("IDFICHATECNICA,CODPROD,CODGRADE"));
    PGaranteColunasNovas(m, "ORDEMPRODUCAO",
                         {"IDORDEMPRODUCAO VARCHAR10 NN", "IDFICHATECNICA VARCHAR10", "CODEMPRESA VARCHAR2",
                          "SOLICITANTE VARCHAR30", "DTABERTURA DATA", "QTDESOLICITADA NUMERICO", "QTDEPRODUZIDA NUMERICO",
                          "DTCONCLUSAO DATA"});
    PGaranteChaveSeFaltar(m, QStringLiteral("ORDEMPRODUCAO"), QStringLiteral("PK_ORDEMPRODUCAO"),
                          QStringLiteral("IDORDEMPRODUCAO"));
    PGaranteIndice(m, QStringLiteral("ORDEMPRODUCAO_IDX1"), QStringLiteral("ORDEMPRODUCAO"),
                   QStringLiteral("DTCONCLUSAO,IDFICHATECNICA"));
    PGaranteColunasNovas(m, "PRODUCOES",
                         {"IDPRODUCAO VARCHAR10 NN", "IDORDEMPRODUCAO VARCHAR10", "CODEMPRESA VARCHAR2",
                          "DTABERTURA DATA", "QTDESOLICITADA NUMERICO"});
    PGaranteChaveSeFaltar(m, QStringLiteral("PRODUCOES"), QStringLiteral("PK_PRODUCOES"), QStringLiteral("IDPRODUCAO"));
    PGaranteIndice(m, QStringLiteral("PRODUCOES_IDX1"), QStringLiteral("PRODUCOES"),
                   QStringLiteral("DTABERTURA,IDORDEMPRODUCAO"));
    PGaranteColunasNovas(m, "REQUISICAOC",
                         {"IDREQUISICAO VARCHAR10 NN", "IDORDEMPRODUCAO VARCHAR10", "CODEMPRESA VARCHAR2", "DATA DATA",
                          "CODREQUISITANTES VARCHAR5", "TIPOREQUISICAO VARCHAR2", "IDPRODUCAO VARCHAR10",
                          "OBSERVACAO BLOB50"});
    PGaranteChaveSeFaltar(m, QStringLiteral("REQUISICAOC"), QStringLiteral("PK_REQUISICAOC"), QStringLiteral("IDREQUISICAO"));
    PGaranteIndice(m, QStringLiteral("REQUISICAOC_IDX1"), QStringLiteral("REQUISICAOC"),
                   QStringLiteral("CODEMPRESA,IDORDEMPRODUCAO,DATA"));
    PGaranteColunasNovas(m, "REQUISICAOI",
                         {"IDREQUISICAO VARCHAR10 NN", "CODPROD VARCHAR6 NN", "CODGRADE VARCHAR4 NN",
                          "QUANTIDADE NUMERICO", "PERCPERDA NUMERICO", "CODPRODSUBS VARCHAR6", "CODGRADESUBS VARCHAR4"});
    PGaranteChaveSeFaltar(m, QStringLiteral("REQUISICAOI"), QStringLiteral("PK_REQUISICAOI"),
                          QStringLiteral("IDREQUISICAO,CODPROD,CODGRADE"));
    PGaranteColunasNovas(m, "CONV_MAT_PROD", {"CODMAT VARCHAR6 NN", "CODPROD VARCHAR6 NN"});
    for (const char* g : {"G_FICHATECNICA", "G_ORDEMPRODUCAO", "G_PRODUCOES", "G_REQUISICAO"})
      m.fbAtualizaGenerator(QString::fromLatin1(g));
  });
}

// Writes by code with UPDATE OR INSERT, so running it again changes nothing but descriptions that
// differ from the list. The step relies on this, as it calls the function twice.
void b1907_enquadramentoIPI(TUtilsAtualizaBD& m)
{
  PGaranteColunasNovas(m, "CODENQUADRAMENTOIPI", {"CODIGO VARCHAR3 NN", "DESCRICAO VARCHAR500 NN"});
  PGaranteChaveSeFaltar(m, QStringLiteral("CODENQUADRAMENTOIPI"), QStringLiteral("PK_CODENQUADRAMENTOIPI"),
                        QStringLiteral("CODIGO"));
  for (const ::TLinhaCodigo& l : FLinhasTabelaCodigos(QStringLiteral("CODENQUADRAMENTOIPI"))) {
    try {
      PExecutaComValores(m,
                         QStringLiteral("UPDATE OR INSERT INTO CODENQUADRAMENTOIPI (CODIGO, DESCRICAO) VALUES (:CODIGO, "
                                        ":DESCRICAO) MATCHING (CODIGO)"),
                         {{QStringLiteral("CODIGO"), l.codigo}, {QStringLiteral("DESCRICAO"), l.descricao}});
    } catch (const EErro& e) {
      // The first row refused ends the loop and the step; the rows after it in the list are not
      // tried.
      m.PReportaErro(QStringLiteral("Falha ao atualizar os códigos de enquadramento de IPI"), "Exceção: " + e.mensagem());
      throw;
    }
  }
}

// ---- Purchase-order triggers ----

// The open quantity of an item and the COMPPROD row of an item.
#define B1907_ABERTA(R) "(COALESCE(" R ".QUANTIDADE, 0) - COALESCE(" R ".QUANTENTREGUE, 0))"
// R has to be a string literal, "NEW" or "OLD", because the text is joined by the compiler from
// adjacent literals. The order item's CODITEM is matched with CODPROD of COMPPROD.
#define B1907_LINHA(R) "CODEMPRESA = " R ".CODEMPRESA AND CODPROD = " R ".CODITEM AND CODGRADE = " R ".CODGRADE"

// Adds the new item's open quantity to the product's purchased total. With 10 ordered, none
// delivered and a total of 5, the total becomes 15; a total that is null, zero or negative is
// replaced by 10. VCOMPRADA is set to null first because a SELECT INTO that finds no row leaves
// the variable as it was. Without a COMPPROD row the updates touch nothing.
const char* const kGatilhoOcItensInclusao =
  "DECLARE VARIABLE VCOMPRADA NUMERIC(15,4);\r"
  "BEGIN\r"
  "  VCOMPRADA = NULL;\r"
  "  SELECT QUANTIDADECOMPRADA FROM COMPPROD WHERE " B1907_LINHA("NEW") " INTO :VCOMPRADA;\r"
  "  IF (COALESCE(VCOMPRADA, 0) > 0) THEN\r"
  "    UPDATE COMPPROD SET QUANTIDADECOMPRADA = QUANTIDADECOMPRADA + " B1907_ABERTA("NEW") "\r"
  "     WHERE " B1907_LINHA("NEW") ";\r"
  "  ELSE\r"
  "    UPDATE COMPPROD SET QUANTIDADECOMPRADA = " B1907_ABERTA("NEW") " WHERE " B1907_LINHA("NEW") ";\r"
  "END";
// Takes out what the item counted for before and adds what it counts for now. With a total of 15
// and an open quantity that falls from 10 to 6 after a delivery, it goes to 5 and then to 11.
// Having separate updates for OLD and NEW lets an item move to another product, grade or branch;
// the COALESCE covers a row whose total was still null. Whether the total is above zero is asked
// of the OLD row alone.
const char* const kGatilhoOcItensAlteracao =
  "DECLARE VARIABLE VCOMPRADA NUMERIC(15,4);\r"
  "BEGIN\r"
  "  VCOMPRADA = NULL;\r"
  "  SELECT QUANTIDADECOMPRADA FROM COMPPROD WHERE " B1907_LINHA("OLD") " INTO :VCOMPRADA;\r"
  "  IF (COALESCE(VCOMPRADA, 0) > 0) THEN\r"
  "  BEGIN\r"
  "    UPDATE COMPPROD SET QUANTIDADECOMPRADA = QUANTIDADECOMPRADA - " B1907_ABERTA("OLD") "\r"
  "     WHERE " B1907_LINHA("OLD") ";\r"
  "    UPDATE COMPPROD SET QUANTIDADECOMPRADA = COALESCE(QUANTIDADECOMPRADA, 0) + " B1907_ABERTA("NEW") "\r"
  "     WHERE " B1907_LINHA("NEW") ";\r"
  "  END\r"
  "  ELSE\r"
  "    UPDATE COMPPROD SET QUANTIDADECOMPRADA = " B1907_ABERTA("NEW") " WHERE " B1907_LINHA("NEW") ";\r"
  "END";
// Takes the deleted item's open quantity off the total: 15 with 6 still open leaves 9. There is no
// ELSE, so a total that is null, zero or negative stays as it is.
const char* const kGatilhoOcItensExclusao =
  "DECLARE VARIABLE VCOMPRADA NUMERIC(15,4);\r"
  "BEGIN\r"
  "  VCOMPRADA = NULL;\r"
  "  SELECT QUANTIDADECOMPRADA FROM COMPPROD WHERE " B1907_LINHA("OLD") " INTO :VCOMPRADA;\r"
  "  IF (COALESCE(VCOMPRADA, 0) > 0) THEN\r"
  "    UPDATE COMPPROD SET QUANTIDADECOMPRADA = QUANTIDADECOMPRADA - " B1907_ABERTA("OLD") "\r"
  "     WHERE " B1907_LINHA("OLD") ";\r"
  "END";

#undef B1907_ABERTA
#undef B1907_LINHA

// ---- Web-service rows ----

// The hosts of the services written here, production and homologation.
const QMap<QString, QString>& b1907_hosts()
{
  // Built once, on the first call. The callers put the keys together from a prefix and a suffix,
  // .P for production and .H for homologation. QMap::value answers an unknown key with an empty
  // text and no error, so a new state in the loops below needs its keys here, or its address will
  // have no host.
  static const QMap<QString, QString> hosts = {
    {"RS.P", "nfe.sefazrs.rs.gov.br"},          {"RS.H", "nfe-homologacao.sefazrs.rs.gov.br"},
    {"SV.P", "nfe.svrs.rs.gov.br"},             {"SV.H", "nfe-homologacao.svrs.rs.gov.br"},
    {"RS.NFCE.P", "nfce.sefazrs.rs.gov.br"},    {"RS.NFCE.H", "nfce-homologacao.sefazrs.rs.gov.br"},
    {"SV.NFCE.P", "nfce.svrs.rs.gov.br"},       {"SV.NFCE.H", "nfce-homologacao.svrs.rs.gov.br"},
    {"DF.NFCE.C", "dec.fazenda.df.gov.br"},
  };
  return hosts;
}

// Pairs of a service number and its path, shared by the NF-e and NFC-e rows. Services 4 and 8 have
// the same path, so a change to one should be weighed for the other.
const char* const kCaminhosWebService[][2] = {
  {"1", "/ws/NfeStatusServico/NfeStatusServico2.asmx"},
  {"2", "/ws/NfeAutorizacao/NFeAutorizacao.asmx"},
  {"3", "/ws/NfeRetAutorizacao/NFeRetAutorizacao.asmx"},
  {"4", "/ws/recepcaoevento/recepcaoevento.asmx"},
  {"5", "/ws/nfeinutilizacao/nfeinutilizacao2.asmx"},
  {"6", "/ws/NfeConsulta/NfeConsulta2.asmx"},
  {"8", "/ws/recepcaoevento/recepcaoevento.asmx"},
};

// Writes the NF-e rows and then, where their table exists, the NFC-e rows. Each block has its own
// try: an error ends the rest of that block and is reported, but the other block and the rest of
// the step still run.
void b1907_webServiceRS(TUtilsAtualizaBD& m)
{
  const auto endereco = [](const QString& chave, const char* caminho) {
    return "https://" + b1907_hosts().value(chave) + QString::fromLatin1(caminho);
  };
  try {
    // VR has no hosts of its own and takes those of SV. Three states, two environments and seven
    // services make 42 rows.
    for (const auto& [uf, hosts] : {std::pair{"RS", "RS"}, std::pair{"SV", "SV"}, std::pair{"VR", "SV"}})
      for (const char* amb : {"2", "1"})
        for (const auto& c : kCaminhosWebService)
          m.PAlterarWebServiceVersao(QString::fromLatin1(uf), QString::fromLatin1(c[0]), QString::fromLatin1(amb),
                                     endereco(QString::fromLatin1(hosts) + (amb[0] == '1' ? ".P" : ".H"), c[1]),
                                     QStringLiteral("3.10"));
  } catch (const EErro& e) {
    m.PReportaErro(QStringLiteral("pAlteraWebServiceRS"), "Erro ao gerar ParaNFeWS: " + e.mensagem());
  }
  if (!b1907_tabela(m, QStringLiteral("PARANFCEWS"))) return;
  try {
    for (const char* uf : {"RS", "SV"})
      for (const char* amb : {"2", "1"})
        for (const auto& c : kCaminhosWebService) {
          // Service 8 gets no NFC-e row, which leaves six services and 24 rows for the two states.
          if (c[0][0] == '8') continue;
          // Service 4 is written with version 1.00 and the others with 3.10, whereas the NF-e rows
          // above use 3.10 throughout. The key is built as in RS.NFCE.H for RS in environment 2.
          m.PAlterarWebServiceNFCe(QString::fromLatin1(uf), QString::fromLatin1(c[0]), QString::fromLatin1(amb),
                                   endereco(QString::fromLatin1(uf) + ".NFCE." + (amb[0] == '1' ? "P" : "H"), c[1]),
                                   c[0][0] == '4' ? QStringLiteral("1.00") : QStringLiteral("3.10"));
        }
  } catch (const EErro& e) {
    m.PReportaErro(QStringLiteral("pAlteraWebServiceRS"), "Erro ao gerar ParaNFCeWS: " + e.mensagem());
  }
}

void b1907_consultaNFCeDF(TUtilsAtualizaBD& m)
{
  if (!b1907_tabela(m, QStringLiteral("PARANFCEWS"))) return;
  const QString host = "http://" + b1907_hosts().value(QStringLiteral("DF.NFCE.C"));
  // Both environments get the same address; only the type changes the path. The one for Q ends in
  // a question mark, ready for a query string to be appended. There is no try here, so a failure
  // goes up and ends the step.
  for (const char* tipo : {"C", "Q"})
    for (const char* amb : {"1", "2"})
      m.PAlterarWebServiceNFCe(QStringLiteral("DF"), QString::fromLatin1(tipo), QString::fromLatin1(amb),
                               host + (tipo[0] == 'C' ? QStringLiteral("/NFCE/") : QStringLiteral("/ConsultarNFCe.aspx?")),
                               QStringLiteral("3.10"));
}

// ---- Data of the branches and products ----

void b1907_naturezaReceitaProdutos(TUtilsAtualizaBD& m)
{
  // Both source columns are required before either update runs, so products are not left with one
  // of the two values copied and the other not.
  if (!b1907_campo(m, QStringLiteral("CLASFISC"), QStringLiteral("CODNATRECEITA")) ||
      !b1907_campo(m, QStringLiteral("CLASFISC"), QStringLiteral("IDNATRECEITA")))
    return;
  // FIRST 1 keeps the subquery to a single row, as Firebird raises an error when it returns more.
  // With no WHERE on PRODUTO each product is rewritten at every run, and one without a matching
  // class gets null.
  m.PExecutaSQL(QStringLiteral("UPDATE PRODUTO P SET P.CODNATRECEITA = (SELECT FIRST 1 C.CODNATRECEITA FROM CLASFISC C "
                               "WHERE C.CODCLASFIS = P.CODCLASFIS)"),
                QStringLiteral("Atualiza campo CODNATRECEITA da tabela PRODUTO                    "), false);
  m.PExecutaSQL(QStringLiteral("UPDATE PRODUTO P SET P.IDNATRECEITA = (SELECT FIRST 1 C.IDNATRECEITA FROM CLASFISC C "
                               "WHERE C.CODCLASFIS = P.CODCLASFIS)"),
                QStringLiteral("Atualiza campo IDNATRECEITA da tabela PRODUTO                    "), false);
}

// Creates the setting with N and then copies USACAT52 over it for the branch in use. The copy
// needs a logged branch and a PARAMECF that has the column; without either the setting keeps the
// value it has.
void b1907_cpfInicioVenda(TUtilsAtualizaBD& m)
{
  PGaranteColunas(m, "PARANFCE", {"SOLICITARCPFCNPJINICIOVENDA VARCHAR1 =N"});
  const TSessao* s = TSessao::get();
  if (!s->existeFilialLogada() || !b1907_campo(m, QStringLiteral("PARAMECF"), QStringLiteral("USACAT52"))) return;
  try {
    // The logged branch only; without point-of-sale parameters it has none.
    PExecutaComValores(m,
                       QStringLiteral("UPDATE PARANFCE N SET N.SOLICITARCPFCNPJINICIOVENDA = (SELECT FIRST 1 "
                                      "E.USACAT52 FROM PARAMECF E WHERE E.CODEMPRESA = N.CODEMPRESA) "
                                      "WHERE N.CODEMPRESA = :EMPRESA"),
                       {{QStringLiteral("EMPRESA"), s->getFilialLogada()->GetCodempresa()}});
  } catch (const EErro& e) {
    m.PReportaErro(QStringLiteral("Associando valor do parâmetro USACAT52 ao novo parâmetro criado: "
                                  "SOLICITARCPFCNPJINICIOVENDA"),
                   "Exceção: " + e.mensagem());
    throw;
  }
}

// The maker's invoice reception service and NF-e consultation page in the
// NFC-e settings.
void b1907_enderecosParanfce(TUtilsAtualizaBD& m)
{
  // Both columns are written by a single statement, so either one missing would make it fail; in
  // that case nothing is done.
  if (!b1907_campo(m, QStringLiteral("PARANFCE"), QStringLiteral("URLWSZIVINFORMATICA")) ||
      !b1907_campo(m, QStringLiteral("PARANFCE"), QStringLiteral("URLCONSZIVINFORMATICA")))
    return;
  try {
    // There is no WHERE, so the settings of each branch get the same two addresses, and a rerun
    // puts them back over any entered by hand.
    PExecutaComValores(m,
                       QStringLiteral("UPDATE PARANFCE SET URLWSZIVINFORMATICA = :RECEPCAO, URLCONSZIVINFORMATICA = "
                                      ":CONSULTA"),
                       {{QStringLiteral("RECEPCAO"),
                         "http://" + FHostsServicosNFe().value(QStringLiteral("ZIV.RECEPCAO")) + ":2020/RecepcaoNF"},
                        {QStringLiteral("CONSULTA"), "http://" + FHostsServicosNFe().value(QStringLiteral("ZIV.CONSULTA")) +
                                                        ":32100/WebConsultaNFe/pages/consulta.jsf"}});
  } catch (const EErro& e) {
    m.PReportaErro(QStringLiteral("pAtualizaScript1907/pAtualizaScript1907 TAB: ParaNFCe "), "Exceção: " + e.mensagem());
    throw;
  }
}

// The import comes last because it needs the table to be complete, with its key and the two
// columns added afterwards. PRODUTO gets its own CODCEST column on the way, with the same VARCHAR7
// as the key of the code table.
void b1907_cest(TUtilsAtualizaBD& m)
{
  PGaranteColunasNovas(m, "CODCEST", {"CODIGO VARCHAR7 NN", "DESCRICAO BLOB50 NN"});
  PGaranteChaveSeFaltar(m, QStringLiteral("CODCEST"), QStringLiteral("PK_CODCEST"), QStringLiteral("CODIGO"));
  PGaranteColunas(m, "PRODUTO", {"CODCEST VARCHAR7"});
  PGaranteColunas(m, "CODCEST", {"VERSION DATA", "IDCESTJAVA INTEIRO"});
  m.PInformaProgresso(QStringLiteral("Atualizando Tabela de Códigos CEST"), 0);
  PImportarCEST(m);
}

} // namespace

// Returns the name of the table's primary key, or an empty text when it has none; a table can have
// at most one. The table name is put in upper case to match the catalogue, and the name found is
// trimmed because the catalogue pads it with blanks.
QString FConstraintDaTabela(TUtilsAtualizaBD& m, const QString& tabela)
{
  TConsulta q(m.conexao());
  q.setSQL(QStringLiteral("SELECT FIRST 1 TRIM(RDB$CONSTRAINT_NAME) FROM RDB$RELATION_CONSTRAINTS WHERE "
                          "RDB$RELATION_NAME = :TABELA AND RDB$CONSTRAINT_TYPE = 'PRIMARY KEY'"));
  q.ParamByName(QStringLiteral("TABELA")).setAsString(tabela.toUpper());
  q.Open();
  return q.IsEmpty() ? QString() : q.Fields(0).AsString().trimmed();
}

// Installs the three triggers that keep QUANTIDADECOMPRADA in step with the order items. Their
// bodies name both columns tested here and would not compile without them, so a database that
// lacks either gets no trigger. The three work as a set: leaving one out would let the total
// drift.
void PAtualizaGatilhosItensOC1907(TUtilsAtualizaBD& m)
{
  if (!b1907_campo(m, QStringLiteral("OCITENS"), QStringLiteral("QUANTENTREGUE")) ||
      !b1907_campo(m, QStringLiteral("COMPPROD"), QStringLiteral("QUANTIDADECOMPRADA")))
    return;
  m.fbAtualizaTrigger(QStringLiteral("OCITENS"), QStringLiteral("OCITENS_AI0"), ttAfterInsert,
                      QString::fromLatin1(kGatilhoOcItensInclusao));
  m.fbAtualizaTrigger(QStringLiteral("OCITENS"), QStringLiteral("OCITENS_AU0"), ttAfterUpdate,
                      QString::fromLatin1(kGatilhoOcItensAlteracao));
  m.fbAtualizaTrigger(QStringLiteral("OCITENS"), QStringLiteral("OCITENS_AD0"), ttAfterDelete,
                      QString::fromLatin1(kGatilhoOcItensExclusao));
}

// Ignores the step's name and flag and works on m alone. The numbered points are not free to move,
// as several fill or key what an earlier one created. An exception that leaves a helper ends the
// step there, with the later points not run; a new run starts again from point 1 and depends on
// each point accepting work already done.
void pAtualizaScript1907(TAtualizaBaseDados& m, const QString&, bool)
{
  // 1. CT-e and card operators.
  PGaranteColunas(m, "NFENTRCMAT", {"TOMADORSERVICOCTE INTEIRO"});
  b1907_seHouver(m, "CHAVENFEVINCULADACTE_NFENTRCMAT",
                 {"NFENTRC_CODEMPRESA VARCHAR2", "NFENTRC_CODFORNEC VARCHAR6", "NFENTRC_NUMERONF VARCHAR10"});
  PGaranteColunas(m, "RETORNOOPERADORASDECARTAO",
                  {"TAXAOPERADORA NUMERICO", "VALORBRUTO NUMERICO", "DIFERENCA NUMERICO", "IDMOTIVO INTEIRO",
                   "NOMEARQUIVO VARCHAR50"});
  // Both this table and the IDMOTIVO column above must be in place before point 2, which fills the
  // first and then writes its ids into the second.
  PGaranteColunasNovas(m, "RETORNOOPERCARTAOMOTIVO", {"IDMOTIVO INTEIRO NN", "DESCRICAO VARCHAR250 NN"});
  PGaranteChaveSeFaltar(m, QStringLiteral("RETORNOOPERCARTAOMOTIVO"), QStringLiteral("PK_RETOPRCARMOT"),
                        QStringLiteral("IDMOTIVO"));
  PGaranteColunas(m, "PARAPDV", {"ESTOQUETODASFILIAIS VARCHAR1"});
  PGaranteColunas(m, "CLIENTE", {"VALIDADE DATA"});
  PGaranteColunas(m, "PARAREC", {"DIASVALIDADESENHA INTEIRO"});
  PGaranteColunas(m, "PARANFSE", {"NATUREZAOPERACAO VARCHAR3"});
  PGaranteColunas(m, "PARAMSPED", {"CODIGOANTECIPACAOARROZ VARCHAR10"});
  PGaranteColunas(m, "PEDIDOI", {"ALIQICMSST NUMERICO"});
  // 2.
  b1907_motivosCartao(m);
  // 3.
  b1907_numeroSerie30(m);
  // 4.
  PGaranteColunas(m, "CIDADES", {"CIDADE VARCHAR60"});
  PGaranteColunas(m, "COMPLNFE", {"NOMELOCDESPACHO VARCHAR60"});
  // CHAVENFEORIGEM is created here as required and with a blank, because point 5 makes it part of
  // the key of these two tables.
  for (const char* t : {"COMPLNFEI", "PEDIDOICOMPL"})
    PGaranteColunas(m, QString::fromLatin1(t),
                    {"NRDRAWBACK VARCHAR11", "NRREGEXPORT VARCHAR12", "QUANTEXPORT NUMERICO",
                     "CHAVENFEORIGEM VARCHAR50 NN = "});
  PGaranteColunas(m, "PARAMECF", {"CODSERVICOPADRAO VARCHAR5", "DESCRICAOSERVICO VARCHAR200"});
  // 5.
  b1907_exportacao(m);
  // 6.
  PGaranteColunas(m, "NFENTRC", {"SERIEFRETECONHEC VARCHAR3"});
  PGaranteColunas(m, "NFENTRI", {"CODCSOSN VARCHAR4"});
  // Tested first so that a column already there keeps the type it has, as the columns of point 12
  // do.
  if (!b1907_campo(m, QStringLiteral("NFSAIDI"), QStringLiteral("PERCBASEREDST")))
    PGaranteColunas(m, "NFSAIDI", {"PERCBASEREDST NUMERICO"});
  PGaranteColunas(m, "NFENTRCMAT", {"VALORBASEPIS NUMERICO =0", "VALORBASECOFINS NUMERICO =0"});
  PGaranteColunas(m, "PARAPDV", {"VENDERSOMENTECODBARRA VARCHAR1 =N"});
  // 7. Two captions of the fiscal-books menu.
  m.PExecutaSQL(QStringLiteral("UPDATE ACESSOS SET EXTENSO = 'Cadastros ->Produto ->CST' WHERE SISTEMAC = 'LIV' AND "
                               "OPCAOMENU = 'CST'"),
                QStringLiteral("Script 19.07: Ajuste Extenso de CST da tabela ACESSOS"), false);
  m.PExecutaSQL(QStringLiteral("UPDATE ACESSOS SET EXTENSO = 'Cadastros ->Produto ->CFOP' WHERE SISTEMAC = 'LIV' AND "
                               "OPCAOMENU = 'CADCFOP'"),
                QStringLiteral("Script 19.07: Ajuste Extenso de CFOP da tabela ACESSOS"), false);
  // 8. Whatever CSOSN codes are missing.
  if (b1907_tabela(m, QStringLiteral("CSOSN"))) {
    // Any error is raised again under a message of its own, so a failure with these codes ends the
    // step.
    try {
      PAtualizaTabelaCSOSN(m);
    } catch (const EErro& e) {
      throw EErro("Problema ao ajustar os registros de CSOSN.\r" + e.mensagem() + "\rEErro");
    }
  }
  // 9.
  PGaranteColunas(m, "CONTACT", {"CODALTERDATA VARCHAR10"});
  PGaranteColunas(m, "HISTCTB", {"CODALTERDATA VARCHAR10"});
  b1907_seHouver(m, "SOLICITACAOCOMPRAC", {"COMENTARIO VARCHAR100"});
  b1907_seHouver(m, "SOLICITACAOCOMPRAI", {"SALDO NUMERICO =0", "DATAPREV DATA", "OBSERVACAO VARCHAR100"});
  PGaranteColunas(m, "RETORNOOPERADORASDECARTAO", {"VENDADEBITO VARCHAR1 =N"});
  PGaranteColunas(m, "PARAFAT", {"VALIDAPRECOCUSTOECOM VARCHAR1 =N"});
  b1907_seHouver(m, "FICHACADASTRAL",
                 {"CELULARCLI VARCHAR15", "CELULARDEV VARCHAR15", "TELEFONECLI VARCHAR15", "TELEFONECON VARCHAR15",
                  "TELEFONEEMP VARCHAR15", "TELEFONEREF1 VARCHAR15", "TELEFONEREF2 VARCHAR15",
                  "TELEFONERESDEV VARCHAR15", "TELAGENCIACLI VARCHAR15", "TELAGENCIADEV VARCHAR15"});
  PGaranteColunas(m, "FILIAIS", {"FONECONTADOR VARCHAR15", "FAXCONTADOR VARCHAR15", "FAX VARCHAR15"});
  PGaranteColunas(m, "CARTCON", {"TELEFONE VARCHAR15"});
  b1907_seHouver(m, "OS_SEGURADORA", {"TELEFONE VARCHAR15", "CELULAR VARCHAR15", "FAX VARCHAR15"});
  b1907_seHouver(m, "OS_PROPRIEDADE", {"TELEFONEFILIAL VARCHAR15", "FAXFILIAL VARCHAR15"});
  // 10.
  b1907_situacoesIPI(m);
  // 11.
  b1907_webServiceRS(m);
  // 12.
  // Each only where it is missing: one already there stays as it is.
  if (!b1907_campo(m, QStringLiteral("CDOPERC"), QStringLiteral("GERARCREDITODEBITODEIPI")))
    PGaranteColunas(m, "CDOPERC", {"GERARCREDITODEBITODEIPI VARCHAR1 =N"});
  for (const char* t : {"NFENTRI", "NFSAIDI", "PEDIDOI", "NFENTRIMAT"})
    if (!b1907_campo(m, QString::fromLatin1(t), QStringLiteral("CSTIPI")))
      PGaranteColunas(m, QString::fromLatin1(t), {"CSTIPI VARCHAR2"});
  // 13.
  b1907_tabelaSpedE530(m);
  // 14.
  PGaranteColunas(m, "NFENTRC", {"CONSIDERAENCARGOITEMTRIBUTADO VARCHAR1 =N"});
  PGaranteColunas(m, "PEDIDOC", {"STATUSPEDIDOECOM VARCHAR50"});
  PGaranteColunasNovas(m, "PARAECOM_STATUSPEDIDO",
                       {"ID INTEIRO NN", "NOME VARCHAR100", "MODULO VARCHAR100", "STATUS VARCHAR50", "PRINCIPAL INTEIRO"});
  PGaranteChaveSeFaltar(m, QStringLiteral("PARAECOM_STATUSPEDIDO"), QStringLiteral("PK_PARAECOMSTATUSPEDIDO"),
                        QStringLiteral("ID"));
  b1907_seHouver(m, "IMGPRODECOMMERCE", {"POSICAO INTEIRO"});
  // 15.
  b1907_consultaNFCeDF(m);
  // 16.
  b1907_tabelasBlocoK(m);
  // 17.
  PGaranteColunas(m, "PARANF", {"VOLUMEMULTIPLO VARCHAR1 =N"});
  b1907_seHouver(m, "OS_PROPRIEDADE",
                 {"BLOQUEARPRECOMENORQUEAVISTA INTEIRO =0", "PEDESENHAMENORQUEAVISTAQUANDO INTEIRO =0",
                  "BLOQUEARPRECOLIQMENORQUEAVISTA INTEIRO =0", "BLOQUEARVENDAMENORQUECUSTO INTEIRO =0",
                  "PRECOAVISTAPADRAO VARCHAR1 =0"});
  // The two columns have to exist before the next call, which fills them from CLASFISC and tests
  // only the columns on that side.
  PGaranteColunas(m, "PRODUTO", {"CODNATRECEITA VARCHAR3", "IDNATRECEITA INTEIRO"});
  b1907_naturezaReceitaProdutos(m);
  // 18.
  PAtualizaGatilhosItensOC1907(m);
  // Its failure ends the step.
  PInstalaPRetornaNumNf(m, true, QString(), true, QStringLiteral("Script 19.07: Alteração da procedure PRETORNANUMNF"));
  // 19.
  PGaranteColunas(m, "PARALIV",
                  {"CFOPRESSARCIMENTOICMSSAIDA VARCHAR60 =6102/6403/6404/6411/6108/5927/5405",
                   "CFOPRESSARCIMENTOICMSENTRADA VARCHAR60 =1403/2403/1603/2603"});
  // These three columns are made for a single company, told by the name in the session, so the
  // session must have been filled before the step runs.
  if (TSessao::get()->getNomeEmpresa() == QLatin1String("ORVALMIRA"))
    PGaranteColunas(m, "ESTADOS", {"ALIQICMSST NUMERICO", "BASEICMSST NUMERICO", "MVA NUMERICO"});
  // 20.
  b1907_cpfInicioVenda(m);
  // 21.
  b1907_enderecosParanfce(m);
  // 22.
  PGaranteColunas(m, "FILIAIS", {"EMAILCONTADOR VARCHAR60"});
  b1907_enquadramentoIPI(m);
  PGaranteColunas(m, "PRODUTO", {"CODENQIPI VARCHAR3"});
  PGaranteColunas(m, "NFSAIDI", {"CODENQIPI VARCHAR3"});
  PGaranteColunas(m, "PEDIDOI", {"CODENQIPI VARCHAR3"});
  // The column is not created by this step, so the update runs just where it is found. It sets the
  // flag back to N in each row, at a rerun too.
  if (b1907_campo(m, QStringLiteral("PARANFE"), QStringLiteral("ATUALIZOUXSD")))
    m.PExecutaSQL(QStringLiteral("UPDATE PARANFE SET ATUALIZOUXSD = 'N'"),
                  QStringLiteral("Script 19.07: ATUALIZA PARAMETRO XSD"), false);
  PGaranteColunas(m, "PARAMSPED", {"CODAJUSTAPROPCREDATIVOPERM VARCHAR10"});
  // Repeats the call made a few lines above; since rows are matched by code, no duplicates arise.
  b1907_enquadramentoIPI(m);
  // 23.
  b1907_cest(m);
  // 24.
  m.PExecutaSQL(QStringLiteral("UPDATE CLIENTE SET TIPOCLIENTE = '0' WHERE TIPOCLIENTE = '8'"),
                QStringLiteral("Correção de tipo cliente gravado incorretamente"), false);
  // 25.
  PGaranteColunas(m, "PARANFE", {"IMDESCCODANP VARCHAR1 =N", "IMREFFABRICANTE VARCHAR1 =N"});
  PGaranteColunas(m, "PARAFAT", {"ATUALIZAPVLUCRO VARCHAR1 =N"});
  PGaranteColunas(m, "PARAPDV", {"CONFCEGANAOFATURADOS VARCHAR1 =N"});
  PGaranteColunas(m, "PARAFAT", {"IMPRECEITAPDV VARCHAR1 =N"});
  b1907_seHouver(m, "PARAIMPRECEITA",
                 {"SALVAPADRAO VARCHAR1 NN", "FORMAIMPRESSAO VARCHAR1 NN", "NUMEROCOPIAS VARCHAR1 NN",
                  "OPCAOIMPRESSAO VARCHAR1 NN"});
  PGaranteColunas(m, "PARAPDV", {"CLIENTECOMVENDEDORVINCULADO INTEIRO =0"});
}

void PRegistraPassosBanco1907(TRegistroPassosAnteriores& r)
{
  // The list counts from zero, so step 136 takes its name from entry 135. The two numbers must be
  // changed together, or the step would be registered under the name of its neighbour.
  r.adiciona({TMomentoPasso::Passos, 136, QString::fromUtf8(FListaAnterior()[135].nome), true, pAtualizaScript1907,
              QStringLiteral("Script 19.07")});
}
