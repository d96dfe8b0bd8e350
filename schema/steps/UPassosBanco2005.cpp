/*
 * Upgrades table structures, settings rows, triggers and domains for one step of the older list,
 * and hands that step to the registry. PRegistraPassosBanco2005 only registers
 * pAtualizaScript2005; when run, it works through its numbered sections in order on the same m, so
 * a helper can rely on what earlier ones left in the database. Tables come before their keys, a
 * referenced table before its foreign key, and the NOT NULL change to the domains before the later
 * tables built on them. One nested step has a pending state of its own, because it discards data
 * and must not repeat with the rest.
 */
#include "schema/steps/UPassosBanco2005.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "schema/UAtualizaBaseDados.h"
#include "schema/steps/UApoioPassos17.h"
#include "schema/steps/UColunasPasso.h"
#include "schema/steps/UListaAnterior.h"
#include "schema/steps/UPassosCompras.h"
#include <QPair>

namespace {

// The name goes in the second argument for a table, while the domain and procedure checks further
// down pass it in the first. Callers use this as a guard before adding columns to tables that a
// given database may lack.
bool b2005_tabela(TUtilsAtualizaBD& m, const QString& tabela) { return m.FVerificaExiste({}, tabela, tvTabela); }

// The columns of tables that may hold NULL on the domain: (table, column).
QList<QPair<QString, QString>> b2005_colunasDoDominio(TUtilsAtualizaBD& m, const QString& dominio)
{
  TConsulta q(m.conexao());
  // The catalogue pads its names with blanks, hence TRIM. A null RDB$VIEW_BLR leaves out views,
  // and relation type 0 keeps ordinary persistent tables, so no external or temporary table is
  // updated. The flags may be NULL where 0 is meant, hence COALESCE. Columns with a NOT NULL of
  // their own are left out because they have nothing to fill.
  q.setSQL(QStringLiteral("SELECT TRIM(RF.RDB$RELATION_NAME), TRIM(RF.RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS RF "
                          "JOIN RDB$RELATIONS R ON R.RDB$RELATION_NAME = RF.RDB$RELATION_NAME "
                          "WHERE RF.RDB$FIELD_SOURCE = :DOMINIO AND R.RDB$VIEW_BLR IS NULL AND "
                          "COALESCE(R.RDB$SYSTEM_FLAG, 0) = 0 AND COALESCE(R.RDB$RELATION_TYPE, 0) = 0 AND "
                          "COALESCE(RF.RDB$NULL_FLAG, 0) = 0 ORDER BY 1, 2"));
  q.ParamByName("DOMINIO").setAsString(dominio);
  q.Open();
  QList<QPair<QString, QString>> r;
  // The rows are copied out and the query closed before returning, so the caller's updates do not
  // run while this cursor is still reading the catalogue.
  for (q.First(); !q.Eof(); q.Next()) r.append({q.Fields(0).AsString(), q.Fields(1).AsString()});
  q.Close();
  return r;
}



// Whether the statement, with its bound texts, returns a row.
bool b2005_haLinha(TUtilsAtualizaBD& m, const QString& sql, const QList<std::pair<QString, QString>>& parametros)
{
  TConsulta q(m.conexao());
  q.setSQL(sql);
  // An empty parameter list skips this loop, which is how b2005_temNulo runs a statement that has
  // no placeholders.
  for (const auto& p : parametros) q.ParamByName(p.first).setAsString(p.second);
  q.Open();
  const bool r = !q.IsEmpty();
  q.Close();
  return r;
}

// Firebird stores 1 in RDB$NULL_FLAG for a NOT NULL domain. One that accepts NULL has no matching
// row here, and neither does a domain that does not exist, so the caller tests existence
// separately.
bool b2005_dominioObrigatorio(TUtilsAtualizaBD& m, const QString& dominio)
{
  return b2005_haLinha(
    m, QStringLiteral("SELECT 1 FROM RDB$FIELDS WHERE RDB$FIELD_NAME = :DOMINIO AND RDB$NULL_FLAG = 1"),
    {{"DOMINIO", dominio}});
}

// Identifiers cannot be bound as SQL parameters, so both names are joined into the text; the
// caller takes them from the catalogue. FIRST 1 ends the search at the first NULL, which avoids
// counting a large table.
bool b2005_temNulo(TUtilsAtualizaBD& m, const QString& tabela, const QString& campo)
{
  return b2005_haLinha(m, "SELECT FIRST 1 1 FROM " + tabela + " WHERE " + campo + " IS NULL", {});
}


// The NFC-e consultation addresses of PA and PB (layout 3.10).
void b2005_webServicesNFCe(TUtilsAtualizaBD& m)
{
  struct TEnderecoNFCe {
    const char* uf;
    const char* tipo;
    const char* ambiente;
    const char* url;
  };
  // One row per state, type and environment: 2 x 2 x 2 gives eight. The Q addresses end in a
  // question mark, so a query string can follow directly; the C addresses are complete pages. Keep
  // that ending when an address changes.
  static const TEnderecoNFCe kEnderecos[] = {
    {"PA", "C", "1", "https://appnfc.sefa.pa.gov.br/portal/view/consultas/nfce/consultanfce.seam"},
    {"PA", "C", "2", "https://appnfc.sefa.pa.gov.br/portal-homologacao/view/consultas/nfce/consultanfce.seam"},
    {"PA", "Q", "1", "https://appnfc.sefa.pa.gov.br/portal/view/consultas/nfce/nfceForm.seam?"},
    {"PA", "Q", "2", "https://appnfc.sefa.pa.gov.br/portal-homologacao/view/consultas/nfce/nfceForm.seam?"},
    {"PB", "C", "1", "http://www.receita.pb.gov.br/nfce"},
    {"PB", "C", "2", "http://www.receita.pb.gov.br/nfcehom"},
    {"PB", "Q", "1", "http://www.receita.pb.gov.br/nfce?"},
    {"PB", "Q", "2", "http://www.receita.pb.gov.br/nfcehom?"},
  };
  for (const TEnderecoNFCe& e : kEnderecos)
    m.PAlterarWebServiceNFCe(QString::fromLatin1(e.uf), QString::fromLatin1(e.tipo), QString::fromLatin1(e.ambiente),
                             QString::fromLatin1(e.url), QStringLiteral("3.10"));
}

void b2005_reducoesZ(TUtilsAtualizaBD& m)
{
  PGaranteColunasNovas(m, "REDUCAOZ",
                       {"CODEMPRESA CHAR2 NN", "DATAREDUCAO DATA NN", "NUMSERIE VARCHAR30 NN", "MAQUINA VARCHAR4 NN",
                        "CRZ VARCHAR4 NN", "STATUS INTEIRO", "RECIBO BLOB50"});
  PGaranteChaveSeFaltar(m, "REDUCAOZ", "PK_REDUCAOZ", "CODEMPRESA,DATAREDUCAO,NUMSERIE");
  PGaranteColunasNovas(m, "REDUCAOZWS",
                       {"UF CHAR2 NN", "TIPO VARCHAR1 NN", "TIPOAMB VARCHAR1 NN", "URL VARCHAR100"});
  // These three columns are also the MATCHING list in PAlterarWebServiceReducaoZ, so the key and
  // the upsert agree on what identifies an address. The table must exist before the loop below
  // writes to it.
  PGaranteChaveSeFaltar(m, "REDUCAOZWS", "PK_REDUCAOZWS", "UF,TIPO,TIPOAMB");
  const QString url = QStringLiteral("http://hom.sat.sef.sc.gov.br/wsDfeSiv/Recepcao.asmx");
  // Writes three rows, (SC, C, 1), (SC, E, 1) and (SC, V, 1), which share one URL. Running it
  // again rewrites the same rows instead of adding more.
  for (const char* tipo : {"C", "E", "V"})
    PAlterarWebServiceReducaoZ(m, QStringLiteral("SC"), QString::fromLatin1(tipo), QStringLiteral("1"), url);
}

// The nested step: every branch's kind of printed value returns to 0.
void b2005_padraoTipoValorImp(TAtualizaBaseDados& m)
{
  const QString nome = QString::fromLatin1(kPassoPadraoTipoValorImp2005);
  // This step has to run once only: it drops the column, so a repeat would wipe any value a branch
  // had chosen since. The check uses the nested name, independently of the outer step.
  if (!m.FScriptPendente(nome)) return;
  m.PExecutaPasso(
    nome, true,
    [&m] {
      m.PExcluiCampo(QStringLiteral("PARAREC"), QStringLiteral("TIPOVALORIMP"));
      PGaranteColunas(m, "PARAREC", {"TIPOVALORIMP INTEIRO =0"});
      // In Firebird, a default on a nullable column added later applies to new rows only, and
      // existing rows read NULL. The update has no WHERE so that those rows get 0 as well.
      m.PExecutaSQL(QStringLiteral("UPDATE PARAREC SET TIPOVALORIMP = 0"),
                    QStringLiteral("atualizaDefaultTIPOVALORIMP TAB: PARAREC"), false);
    },
    QStringLiteral("atualizaDefaultTIPOVALORIMP TAB: PARAREC"));
}

void b2005_parametrosDiversos(TUtilsAtualizaBD& m)
{
  PGaranteColunasNovas(m, "PARADIV",
                       {"ID_DESCRICAO VARCHAR50 NN", "TIPO VARCHAR1", "CAMPOSTRING VARCHAR500", "CAMPOCHAR VARCHAR1",
                        "CAMPODATE DATA", "CAMPOINTEGER NUMERICO", "CAMPOFLOAT NUMERICO", "CAMPOBLOB BLOB50"});
  // The description alone is the key here, so a parameter has one row for the whole database.
  // PARADIVEMP puts the company in front of it: companies 01 and 02 can each hold a row with the
  // same description.
  PGaranteChaveSeFaltar(m, "PARADIV", "PK_PARADIV", "ID_DESCRICAO");
  PGaranteColunasNovas(m, "PARADIVEMP",
                       {"ID_CODEMPRESA CHAR2 NN", "ID_DESCRICAO VARCHAR50 NN", "TIPO VARCHAR1",
                        "CAMPOSTRING VARCHAR500", "CAMPOCHAR VARCHAR1", "CAMPODATE DATA", "CAMPOINTEGER NUMERICO",
                        "CAMPOFLOAT NUMERICO", "CAMPOBLOB BLOB50"});
  PGaranteChaveSeFaltar(m, "PARADIVEMP", "PK_PARADIVEMP", "ID_CODEMPRESA,ID_DESCRICAO");
}

} // namespace

const QStringList& FDominiosCaracterObrigatorios()
{
  // Built on the first call and shared afterwards, so the returned reference stays valid.
  // PDominiosCaracterObrigatorios takes its work from this list: a domain added here has the NULLs
  // in its table columns blanked and is then altered.
  static const QStringList d = {QStringLiteral("CHAR1"), QStringLiteral("CHAR2"), QStringLiteral("CHAR6"),
                                QStringLiteral("CHAR8"), QStringLiteral("CHAR10")};
  return d;
}

void PDominiosCaracterObrigatorios(TUtilsAtualizaBD& m)
{
  const QString titulo = QStringLiteral(" Erro ao Atualizar Dominios CHAR para NOT NULL");
  // Only domains that exist and still accept NULL are collected. Once they have been converted, a
  // second run finds the list empty and both later passes do nothing. The blanking writes an empty
  // string, which Firebird treats as a value distinct from NULL.
  QStringList pendentes;
  for (const QString& d : FDominiosCaracterObrigatorios())
    if (m.FVerificaExiste(d, {}, tvDominio) && !b2005_dominioObrigatorio(m, d)) pendentes << d;
  // All the blanks first, so that no domain is changed while another one
  // still has a NULL the change would meet.
  for (const QString& d : pendentes)
    for (const auto& c : b2005_colunasDoDominio(m, d))
      if (b2005_temNulo(m, c.first, c.second))
        m.fbAtualizaDados(QStringLiteral("A"), c.first, c.second + " = ''", c.second + " IS NULL");
  // The domains keep no default: a code a writer leaves out is refused.
  for (const QString& d : pendentes) m.PExecutaSQL("ALTER DOMAIN " + d + " SET NOT NULL", titulo, false);
}

void PAlteraTriggersAtualOcItens(TUtilsAtualizaBD& m)
{
  // One try covers the procedure and the triggers, so the first EErro ends the sequence. If
  // ATUALOCITENS_E fails, ATUALOCITENS_A has already been sent and ATUALOCITENS_I is not
  // attempted. Other exception types pass through to the caller.
  try {
    // The order's forecasts are removed by the purchasing procedure.
    if (!m.FVerificaExiste(QStringLiteral("PEXCLUI_PREVISOES_OC"), {}, tvProcedure))
      m.PExecutaSQL(FTextoObjetoCompras(QStringLiteral("PEXCLUI_PREVISOES_OC")),
                    QStringLiteral("Erro ao alterar procedure PEXCLUI_PREVISOES_OC"), false);
    // One quantity moves the order, the item's quantity in the order's unit;
    // the first item of an order with payable forecasts removes the order
    // supplier's ones, each with its movements, in the item's transaction.
    const struct {
      const char* nome;
      const char* titulo;
    } triggers[] = {{"ATUALOCITENS_A", "Erro ao alterar trigger ATUALOCITENS_A"},
                    {"ATUALOCITENS_E", "Erro ao alterar trigger ATUALOCITENS_E"},
                    {"ATUALOCITENS_I", "Erro ao alterar triger ATUALOCITENS_I"}};
    // The procedure comes before this loop because Firebird resolves a procedure named in a
    // trigger when the trigger is created. The trigger bodies come from FTextoObjetoCompras,
    // looked up by name, so a change to their logic belongs there.
    for (const auto& t : triggers)
      m.PExecutaSQL(FTextoObjetoCompras(QString::fromLatin1(t.nome)), QString::fromLatin1(t.titulo), false);
  } catch (const EErro& e) {
    m.PReportaErro(QStringLiteral("PAlteraTriggerMVGeral"), "Erro ao alterar trigers ATUALOCITENS: " + e.mensagem());
  }
}

void PAlterarWebServiceReducaoZ(TUtilsAtualizaBD& m, const QString& uf, const QString& tipo, const QString& ambiente,
                                const QString& url)
{
  try {
    // UPDATE OR INSERT with MATCHING changes the URL when the state, type and environment already
    // have a row, and adds one otherwise. The values are bound, so punctuation in an address needs
    // no escaping.
    PExecutaComValores(m,
                       QStringLiteral("UPDATE OR INSERT INTO REDUCAOZWS (UF, TIPO, TIPOAMB, URL) VALUES (:UF, :TIPO, "
                                      ":TIPOAMB, :URL) MATCHING (UF, TIPO, TIPOAMB)"),
                       {{"UF", uf}, {"TIPO", tipo}, {"TIPOAMB", ambiente}, {"URL", url}});
  } catch (const EErro& e) {
    m.PReportaErro(QStringLiteral("PAlterarWebServiceReducaoZ "), "Exceção: " + e.mensagem());
  }
}

// The step's name and its flag arrive because the registry expects this signature; neither is used
// here.
void pAtualizaScript2005(TAtualizaBaseDados& m, const QString&, bool)
{
  // 2. The recalculation runs of output invoices and their failures.
  PGaranteColunasNovas(m, "RECALCULANOTAS",
                       {"ID INTEIRO NN", "USUARIO VARCHAR10 NN", "DATAEXECUCAO DATA NN", "HORAEXECUCAO VARCHAR8 NN",
                        "DATAINICIALEMISSAO DATA NN", "DATAFINALEMISSAO DATA NN", "STATUS VARCHAR1"});
  PGaranteChaveSeFaltar(m, "RECALCULANOTAS", "PK_RECALCULANOTAS", "ID");
  PGaranteColunasNovas(m, "RECALCULANOTAS_FALHA",
                       {"ID_RECALCULANOTAS INTEIRO NN", "CODEMPRESA VARCHAR2 NN", "NUMNF VARCHAR8 NN",
                        "SERIE VARCHAR2 NN", "MOTIVOFALHA VARCHAR250 NN"});
  // Firebird accepts a foreign key only when the referenced column has a primary or unique key, so
  // PK_RECALCULANOTAS has to be in place first. From then on, a failure row needs an existing run.
  PGaranteChaveEstrangeira(m, "FK_RECALCULANOTAS", "RECALCULANOTAS_FALHA", "ID_RECALCULANOTAS", "RECALCULANOTAS", "ID");
  PGaranteColunas(m, "NFSAIDC", {"RESULTADORECALCULO VARCHAR1", "MOTIVOFALHARECALCULO VARCHAR250"});
  // 3.
  PAlteraTriggersAtualOcItens(m);
  // 4. Columns of tables the database may keep.
  if (b2005_tabela(m, "FICHATECNICAC"))
    PGaranteColunas(m, "FICHATECNICAC", {"PERCACRESCIMO NUMERICO =0", "VALORACRESCIMO NUMERICO =0"});
  if (b2005_tabela(m, "PARAPRODUCAO")) PGaranteColunas(m, "PARAPRODUCAO", {"PRECOCUSTO INTEIRO =1"});
  PGaranteColunas(m, "ENCCARTAO", {"COO VARCHAR6"});
  // The doubled backslash is C++ escaping: the text passed on for the path ends in a single one,
  // C:\.
  PGaranteColunas(m, "PARAFAT",
                  {"CODANPLINHAINIARQ INTEIRO =3", "CODANPCOLCODARQ INTEIRO =6", "CODANPCOLDESCARQ INTEIRO =5",
                   "CODANPCAMINHOARQ VARCHAR250 =C:\\"});
  PGaranteColunas(m, "PARANF", {"USASTNASAIDAPORUF VARCHAR1 =N"});
  PGaranteColunasNovas(m, "STNASAIDAPORUF",
                       {"CODPROD CHAR6 NN", "UF VARCHAR2 NN =MG", "PERCBASE NUMERICO =0", "MVA NUMERICO =0",
                        "ALIQUOTA NUMERICO =0"});
  // A product can have one row per state: the same CODPROD may appear with MG and with SP, but a
  // second MG row is refused.
  PGaranteChaveSeFaltar(m, "STNASAIDAPORUF", "PK_STNASAIDAPORUF", "CODPROD,UF");
  if (b2005_tabela(m, "PRODUTOANP")) PGaranteColunas(m, "PRODUTOANP", {"DESCPRODANP VARCHAR100 =0"});
  // 5.
  b2005_webServicesNFCe(m);
  PGaranteColunas(m, "SOFTWAREHOUSE", {"VERSAO VARCHAR10"});
  b2005_reducoesZ(m);
  // 6.
  PGaranteColunas(m, "PARAMECF", {"TIPOAMBRZ INTEIRO =-1", "NUMCREDENCIAMENTO VARCHAR100"});
  PGaranteColunas(m, "PARAREC", {"PERMITEREIMPRECIBO VARCHAR1 =0"});
  if (b2005_tabela(m, "CADBOLC"))
    PGaranteColunas(m, "CADBOLC", {"LINDES INTEIRO =0", "COL1DES INTEIRO =0", "COL2DES INTEIRO =0"});
  PGaranteColunas(m, "PRODUTO", {"TIPOMATEREMBA INTEIRO"});
  PGaranteColunas(m, "PARANFE", {"TERMOAGROTOXICO VARCHAR250"});
  PGaranteColunas(m, "PARAMSPED",
                  {"CODAJUSTESTFORADANOTA VARCHAR10", "CODAJUSTEINFORMATIVO VARCHAR10",
                   "CODAJUSTEDIFALIQAPURAR VARCHAR10", "CODAJUSTEDIFALIQESPONTANEO VARCHAR10"});
  PGaranteColunas(m, "PARAPDV", {"UTILIZAPEDIDOCOBSERVACAOBLOB VARCHAR1 =N"});
  if (b2005_tabela(m, "VARCOREL"))
    m.PAtualizaVarCoRel(QStringLiteral("MoviRec"), QStringLiteral("Fatura"), QStringLiteral("FRLCOMIS"),
                        QStringLiteral("Num. Fatura"), 20, QString(), false, QString(), false);
  // 7.
  b2005_padraoTipoValorImp(m);
  // 8.
  b2005_parametrosDiversos(m);
  // 9. The character domains refuse NULL; the NULLs they hold become blanks.
  PDominiosCaracterObrigatorios(m);
  // 10. The movement's grade and date, with their default arguments.
  PGaranteColunas(m, "MVGERAL", {"CODGRADE GRADE NN =0000", "DT_MOVIMENTO DATA NN =0"});
  PGarantePadrao(m, "MVGERAL", "CODGRADE", "0000");
  PGaranteColunas(m, "PARAPDV", {"VALIDAQTDEPERDIDA VARCHAR1 =N"});
  // The CHAR2, CHAR8 and CHAR6 columns carry no NN mark. Those domains are in the list handled by
  // section 9, so the refusal of NULL comes from the domain, which is why this table follows that
  // section.
  PGaranteColunasNovas(m, "VENDAPERDIDA",
                       {"CODEMPRESA CHAR2", "CODPEDIDO CHAR8", "CODCLIENTE CHAR8", "CODPROD CHAR6", "CODGRADE VARCHAR4",
                        "DATAPEDIDO DATA", "DATAFATURA DATA", "VALORUNITARIO NUMERICO", "UNIDADESAIDA VARCHAR6",
                        "QTDEPEDIDA NUMERICO", "QTDEATENDIDA NUMERICO", "QTDEPERDIDA NUMERICO"});
  PGaranteChaveSeFaltar(m, "VENDAPERDIDA", "PK_VENDAPERDIDA", "CODEMPRESA,CODPEDIDO,CODCLIENTE,CODPROD,CODGRADE");
  PGaranteColunasNovas(m, "NFECUPOM",
                       {"CODEMPRESA VARCHAR2 NN", "NUMNF VARCHAR8 NN", "SERIE VARCHAR2 NN", "CODPEDIDO VARCHAR8 NN",
                        "TIPOPEDIDO VARCHAR2 NN", "CODEMPRESAPEDIDO VARCHAR2"});
  PGaranteChaveSeFaltar(m, "NFECUPOM", "PK_NFECUMPOM", "CODEMPRESA,NUMNF,SERIE,CODPEDIDO,TIPOPEDIDO");
  // The primary key puts the invoice number right after the company, so it helps little when the
  // search starts from an order. This index serves that direction, from order type and code to the
  // invoice.
  PGaranteIndice(m, "NFECUPOM2", "NFECUPOM", "CODEMPRESA,TIPOPEDIDO,CODPEDIDO");
  PGaranteColunas(m, "NFENTRC", {"NUMEROCONHEC VARCHAR9"});
  PGaranteColunas(m, "NFENTRCMAT", {"NUMEROCONHEC VARCHAR9"});
}

void PRegistraPassosBanco2005(TRegistroPassosAnteriores& r)
{
  // The position is counted from 1 and the list is indexed from 0, so step 145 takes its name from
  // entry 144. Change both numbers together, or the step would be registered under another entry's
  // name.
  r.adiciona({TMomentoPasso::Passos, 145, QString::fromUtf8(FListaAnterior()[144].nome), true, pAtualizaScript2005,
              QStringLiteral("Script 20.05")});
}
