/*
 * Brings a database to the structure of script 21.04: it adds columns, makes tables with their
 * keys and indexes, installs the batch write-off trigger and fills two ICMS flags on purchase
 * invoices. PRegistraPassosBanco2104 hands pAtualizaScript2104 to the register, and that routine
 * runs straight through, calling the b2104 helpers where a change takes several calls. The helpers
 * share nothing but the updater passed to them. What ties the steps together is their order, since
 * columns must be there before the keys, indexes and updates that name them. No exception is
 * caught here, so one that escapes a call ends the step at that point.
 */
#include "schema/steps/UPassosBanco2104.h"
#include "schema/UAtualizaBaseDados.h"
#include "schema/steps/UApoioPassos17.h"
#include "schema/steps/UColunasPasso.h"
#include "schema/steps/UListaAnterior.h"
#include "schema/steps/UParametrosNFe.h"

namespace {

// A key re-made on these columns; a key that already holds them and more
// (the wider key a later version gives the table) stays, so that no row the
// wider key allows is refused.
void b2104_rechaveia(TUtilsAtualizaBD& m, const char* tabela, const char* nome, const char* campos)
{
  // Column order is not compared, just presence and count. With three columns asked, a key holding
  // those three and a fourth stays (4 > 3), while a key of exactly those three goes on to
  // PRechaveia, as does a table without a key. The list is split on bare commas and not trimmed,
  // so a space after a comma would make a column look absent.
  const QString t = QString::fromLatin1(tabela);
  if (!m.FVerificaExiste({}, t, tvTabela)) return;
  const QStringList atual = FCamposChavePrimaria(m, t);
  bool contem = !atual.isEmpty();
  for (const QString& c : QString::fromLatin1(campos).split(',')) contem = contem && atual.contains(c);
  if (contem && atual.size() > QString::fromLatin1(campos).split(',').size()) return;
  PRechaveia(m, t, QString::fromLatin1(nome), QString::fromLatin1(campos));
}

// The invoice number of the rate-difference items widens to ten characters;
// the key is made again over it.
void b2104_diferencialAliquota(TUtilsAtualizaBD& m)
{
  const QString tabela = QStringLiteral("DIFERENCIALALIQI");
  if (!m.FVerificaExiste({}, tabela, tvTabela)) return;
  if (m.FDominioCampo(tabela, QStringLiteral("NUMERONF")) != QLatin1String("VARCHAR10")) {
    // The key has to go before the column changes, because NUMERONF is part of it. The constraint
    // is dropped under the name read from the database, which need not be the name given below; a
    // table without a key skips the drop.
    const QString atual = m.FNomeChavePrimaria(tabela).trimmed();
    if (!atual.isEmpty()) m.fbExcluiEstruturaConstraint(atual, tabela);
    PGaranteColunas(m, "DIFERENCIALALIQI", {"NUMERONF VARCHAR10 NN"});
  }
  // This stands outside the width test so that a database whose column is already VARCHAR10 also
  // ends with the four-column key.
  PRechaveia(m, tabela, QStringLiteral("PK_DIFERENCIALALIQI"), QStringLiteral("CODEMPRESA,NUMERONF,CODFORNEC,CODPROD"));
}

// Three tables: a goal per seller, month and year, then its items by product and by product group.
// Both item tables repeat CODMETAGRPPROD and CODEMPRESA, the header's whole key, and no foreign
// key is declared here, so nothing in this step stops an item from outliving its header. Key
// columns are declared NN because a primary key cannot take nulls.
void b2104_metas(TUtilsAtualizaBD& m)
{
  PGaranteColunasNovas(m, "METAGRPPROD",
                       {"CODMETAGRPPROD INTEIRO NN", "CODEMPRESA VARCHAR2 NN", "MES INTEIRO", "ANO INTEIRO",
                        "DIASUTEIS INTEIRO", "VENDEDOR VARCHAR4"});
  PRechaveia(m, QStringLiteral("METAGRPPROD"), QStringLiteral("PK_METAGRPPROD"),
             QStringLiteral("CODMETAGRPPROD,CODEMPRESA"));
  PGaranteIndice(m, QStringLiteral("METAGRPPROD_IDX1"), QStringLiteral("METAGRPPROD"),
                 QStringLiteral("VENDEDOR,MES,ANO,CODEMPRESA"));
  PGaranteColunasNovas(m, "METAGRPPROD_PROD_ITEM",
                       {"CODMETAGRPPROD_PROD_ITEM INTEIRO NN", "CODMETAGRPPROD INTEIRO NN", "CODEMPRESA VARCHAR2 NN",
                        "CODPROD VARCHAR6", "META NUMERICO"});
  PRechaveia(m, QStringLiteral("METAGRPPROD_PROD_ITEM"), QStringLiteral("PK_METAGRPPROD_PROD_ITEM"),
             QStringLiteral("CODMETAGRPPROD_PROD_ITEM,CODMETAGRPPROD,CODEMPRESA"));
  PGaranteIndice(m, QStringLiteral("METAGRPPROD_PROD_ITEM_IDX1"), QStringLiteral("METAGRPPROD_PROD_ITEM"),
                 QStringLiteral("CODMETAGRPPROD_PROD_ITEM,CODMETAGRPPROD,CODEMPRESA"));
  // The item's key starts with its own number, so a search by product alone cannot use that key's
  // index and needs this one; CODGRUPO below has the same need.
  PGaranteIndice(m, QStringLiteral("METAGRPPROD_PROD_ITEM_IDX2"), QStringLiteral("METAGRPPROD_PROD_ITEM"),
                 QStringLiteral("CODPROD"));
  PGaranteColunasNovas(m, "METAGRPPROD_GRUPO_ITEM",
                       {"CODMETAGRPPROD_GRUPO_ITEM INTEIRO NN", "CODEMPRESA VARCHAR2 NN", "CODMETAGRPPROD INTEIRO NN",
                        "CODGRUPO VARCHAR3", "META NUMERICO"});
  // (The key's name is the one the goals window has always read.)
  PRechaveia(m, QStringLiteral("METAGRPPROD_GRUPO_ITEM"), QStringLiteral("PK_METAGRPPROD_GRUPO_ITEM_ITEM"),
             QStringLiteral("CODMETAGRPPROD_GRUPO_ITEM,CODMETAGRPPROD,CODEMPRESA"));
  PGaranteIndice(m, QStringLiteral("METAGRPPROD_GRUPO_ITEM_IDX1"), QStringLiteral("METAGRPPROD_GRUPO_ITEM"),
                 QStringLiteral("CODMETAGRPPROD_GRUPO_ITEM,CODMETAGRPPROD,CODEMPRESA"));
  PGaranteIndice(m, QStringLiteral("METAGRPPROD_GRUPO_ITEM_IDX2"), QStringLiteral("METAGRPPROD_GRUPO_ITEM"),
                 QStringLiteral("CODGRUPO"));
}

// Whether the freight and the other charges of a purchase invoice bear ICMS,
// from its operation type, on the invoices that have no flag yet.
void b2104_freteIncideIcms(TUtilsAtualizaBD& m)
{
  // The columns come first because the updates both write and test them. An operation type with
  // 'S' gives 1; any other value, null included, gives 0. An invoice whose CODOPER has no row in
  // CDOPERC gets null from the subselect and so is taken up again if the step is repeated. Flags
  // already filled are left as they are, even where the operation type has changed since.
  PGaranteColunas(m, "NFENTRC", {"FRETEINCIDEICMS INTEIRO", "ENCARGOSINCIDEMICMS INTEIRO"});
  const QString titulo = QStringLiteral("Script 21.04: Houve um erro ao atualizar a tabela \"NFENTRC\".  ");
  m.PExecutaSQL(QStringLiteral("UPDATE NFENTRC N SET N.FRETEINCIDEICMS = (SELECT CASE WHEN O.FRETEINCIDEICMS = 'S' "
                               "THEN 1 ELSE 0 END FROM CDOPERC O WHERE O.CODOPER = N.CODOPER) "
                               "WHERE N.FRETEINCIDEICMS IS NULL"),
                titulo, true);
  m.PExecutaSQL(QStringLiteral("UPDATE NFENTRC N SET N.ENCARGOSINCIDEMICMS = (SELECT CASE WHEN "
                               "O.OUTRASDESPESASTRIBUTADAS = 'S' THEN 1 ELSE 0 END FROM CDOPERC O WHERE O.CODOPER = "
                               "N.CODOPER) WHERE N.ENCARGOSINCIDEMICMS IS NULL"),
                titulo, true);
}

// The GO event reception of the NFC-e, each environment on its own host.
void b2104_eventosNFCeGO(TUtilsAtualizaBD& m)
{
  // Both calls store the same service and path; the environment must go with its host key, "1"
  // with GO.P and "2" with GO.H, or production events would be sent to the test host.
  const QString caminho = QStringLiteral("/nfe/services/v2/RecepcaoEvento?wsdl");
  m.PAlterarWebServiceNFCe(QStringLiteral("GO"), QStringLiteral("4"), QStringLiteral("1"),
                           "https://" + FHostsServicosNFe().value(QStringLiteral("GO.P")) + caminho,
                           QStringLiteral("1.00"));
  m.PAlterarWebServiceNFCe(QStringLiteral("GO"), QStringLiteral("4"), QStringLiteral("2"),
                           "https://" + FHostsServicosNFe().value(QStringLiteral("GO.H")) + caminho,
                           QStringLiteral("1.00"));
}

} // namespace

// With 5, 3 and 4 available and a write-off of 6, the first entry gives 5 and the second 1,
// leaving VRESTA at 0. An ordinary movement then leaves the third alone; a 02 or 52 takes its 4 as
// well and VRESTA goes to -4, which is why the test is "<= 0". A null quantity counts as 0, so a
// 02 without quantity empties each entry that has something left. If the entries run out first,
// the remainder raises no error. RDB$DB_KEY addresses the very row read, which needs the
// eight-octet variable.
QString FCorpoBaixaLoteAI0()
{
  // Once the write-off is spent, a count adjustment (02, 52) writes off the
  // whole of each later entry; nothing is ever given back here. Each entry
  // is written off as the row read (entries differing only in their origin
  // document are apart), oldest first and then in key order.
  return QStringLiteral(
    "DECLARE VARIABLE K CHAR(8) CHARACTER SET OCTETS;\r\n"
    "DECLARE VARIABLE VRESTA DOUBLE PRECISION;\r\n"
    "DECLARE VARIABLE VDISPONIVEL DOUBLE PRECISION;\r\n"
    "DECLARE VARIABLE VBAIXA DOUBLE PRECISION;\r\n"
    "BEGIN\r\n"
    "  VRESTA = COALESCE(NEW.QUANTIDADE, 0);\r\n"
    "  FOR SELECT L.RDB$DB_KEY, COALESCE(L.QUANTIDADE, 0) - COALESCE(L.QTDEBAIXADA, 0) FROM LOTES L\r\n"
    "      WHERE L.CODEMPRESA = NEW.CODEMPRESA AND L.CODPROD = NEW.CODPROD AND L.CODLOTE = NEW.CODLOTE\r\n"
    "      ORDER BY L.DT_ENTRADA, L.TIPOMOV, L.CODFORNEC, L.DOCUMENTO, L.NUMDOCORIG\r\n"
    "      INTO :K, :VDISPONIVEL\r\n"
    "  DO\r\n"
    "  BEGIN\r\n"
    "    IF (VDISPONIVEL > 0 AND (VRESTA > 0 OR NEW.TIPOMOV = '02' OR NEW.TIPOMOV = '52')) THEN\r\n"
    "    BEGIN\r\n"
    "      VBAIXA = IIF(VRESTA <= 0 OR VDISPONIVEL < VRESTA, VDISPONIVEL, VRESTA);\r\n"
    "      UPDATE LOTES SET QTDEBAIXADA = COALESCE(QTDEBAIXADA, 0) + :VBAIXA WHERE RDB$DB_KEY = :K;\r\n"
    "      VRESTA = VRESTA - VBAIXA;\r\n"
    "    END\r\n"
    "  END\r\n"
    "END");
}

// The name and the write flag are not used. Tables that a database may lack are asked for before
// they are touched; the order of the remaining calls matters within one table, where columns come
// first, then the key, then the indexes.
void pAtualizaScript2104(TAtualizaBaseDados& m, const QString&, bool)
{
  PGaranteColunas(m, "ENCELIQ", {"CODTURNO VARCHAR2", "CODOPERADOR INTEIRO", "VLRTROCO NUMERICO =0"});
  // The older suite's pre-dated cheque liquidations, where the database
  // keeps them.
  if (m.FVerificaExiste({}, QStringLiteral("LIQRECEBERCHEQUEPRE"), tvTabela))
    PGaranteColunas(m, "LIQRECEBERCHEQUEPRE", {"CODTURNO VARCHAR2"});
  PGaranteColunas(m, "LIQRECEBERCONV", {"CODTURNO VARCHAR2", "CODOPERADOR INTEIRO"});
  m.fbAtualizaGenerator(QStringLiteral("G_LOGFECHAMENTOCXA"));
  PGaranteColunasNovas(m, "LOGFECHAMENTOCXA",
                       {"ID INTEIRO NN", "CODEMPRESA VARCHAR2", "DATAMOVIMENTO DATA", "HORA VARCHAR5",
                        "CODSTATUS VARCHAR2", "CODTURNO VARCHAR2", "HISTORICO VARCHAR100", "USUARIO VARCHAR10"});
  PGaranteChaveSeFaltar(m, QStringLiteral("LOGFECHAMENTOCXA"), QStringLiteral("PK_LOGFECHAMENTOCXA"),
                        QStringLiteral("ID"));
  PGaranteIndice(m, QStringLiteral("LOGFECHAMENTOCXA_IDX1"), QStringLiteral("LOGFECHAMENTOCXA"),
                 QStringLiteral("CODEMPRESA,DATAMOVIMENTO,USUARIO"));
  PGaranteColunas(m, "CADOPER", {"CODCLIENTE VARCHAR8"});
  PGaranteColunas(m, "ENCEFAT", {"CODIGOOPERADOR VARCHAR5"});
  PGaranteColunas(m, "OCORRENCIAFECHAMENTOCXA", {"HORA VARCHAR5"});
  PGaranteColunas(m, "PARACXA",
                  {"RECEBEDIASANTERIORES INTEIRO", "ALTERAPRAZOCXA VARCHAR1 =N", "SOLSENHAFECHACXAFIN VARCHAR1 =N"});
  PGaranteColunas(m, "SANGRIA", {"SERIENFCE VARCHAR2"});
  b2104_diferencialAliquota(m);
  PGaranteColunas(m, "PARAPDV", {"IMPCONVENIOCOMTOTALLIQUIDO INTEIRO =0"});
  // Firebird compiles a trigger's body when it is created and refuses one that names an unknown
  // table, so LOTES must exist as well as the table that carries the trigger. It fires on
  // insertion alone: changing or deleting a write-off later does not run this body.
  if (m.FVerificaExiste({}, QStringLiteral("LOTEMOVBAIXA"), tvTabela) &&
      m.FVerificaExiste({}, QStringLiteral("LOTES"), tvTabela))
    m.fbAtualizaTrigger(QStringLiteral("LOTEMOVBAIXA"), QStringLiteral("LOTEMOVBAIXA_AI0"), ttAfterInsert,
                        FCorpoBaixaLoteAI0());
  PGaranteColunas(m, "ABERTURACAIXA", {"ABERTURAECF INTEIRO =0"});
  // These two go through b2104_rechaveia and not straight to PRechaveia, so a wider key already in
  // place survives. The key asked allows one row per agreement, or per CODADM, within a document.
  b2104_rechaveia(m, "DAVPV_CONVENIO", "PK_DAVPV_CONVENIO", "CODEMPRESA,ID_DAVPV,CODCONVENIO");
  b2104_rechaveia(m, "DAVPV_CARTAO", "PK_DAVPV_CARTAO", "CODEMPRESA,ID_DAVPV,CODADM");
  b2104_metas(m);
  PGaranteColunas(m, "PARAORC", {"EXIBETELADEMEDIDA INTEIRO =1"});
  PGaranteColunas(m, "PARAMECF", {"MOSTRARCODGRADENAVENDA INTEIRO =1"});
  PGaranteColunasNovas(m, "PERIODOMETAGRPPROD",
                       {"CODPERIODOMETAGRPPROD INTEIRO NN", "DATAINICIAL DATA", "DATAFINAL DATA", "MES INTEIRO",
                        "ANO INTEIRO"});
  PGaranteChaveSeFaltar(m, QStringLiteral("PERIODOMETAGRPPROD"), QStringLiteral("PK_PERIODOMETAGRPPROD"),
                        QStringLiteral("CODPERIODOMETAGRPPROD"));
  PGaranteIndice(m, QStringLiteral("PERIODOMETAGRPPROD_IDX1"), QStringLiteral("PERIODOMETAGRPPROD"),
                 QStringLiteral("MES,ANO"));
  PGaranteColunas(m, "PROMOCAOPRODUTO", {"VERSION DATA", "IDPROMOCAOJAVA INTEIRO =0"});
  PGaranteIndice(m, QStringLiteral("PRODUTODETALHE_IDX1"), QStringLiteral("PRODUTODETALHE"),
                 QStringLiteral("CODPROMOCAO"));
  b2104_freteIncideIcms(m);
  PGaranteColunas(m, "CDOPERC", {"NOTACOMPLEMENTOVALOR INTEIRO =0"});
  PGaranteIndice(m, QStringLiteral("CLASFISC_IDX1"), QStringLiteral("CLASFISC"), QStringLiteral("CODIGONCM"));
  PGaranteIndice(m, QStringLiteral("PRODUTO_IDX1"), QStringLiteral("PRODUTO"), QStringLiteral("CODCLASFIS"));
  PGaranteIndice(m, QStringLiteral("COMPLNFCE_IDX1"), QStringLiteral("COMPLNFCE"), QStringLiteral("SINCEMISSAO,SINCERRO"));
  b2104_eventosNFCeGO(m);
  PGaranteColunas(m, "CLIENTE", {"ALIQIRRF NUMERICO =0"});
  PGaranteColunas(m, "OCORRENCIAFECHAMENTOCXA", {"SUPERVISOR VARCHAR10"});
  // The order's city as the orders write it: the key required, the city
  // itself filled by the order (the data dictionary's rule).
  PGaranteColunasNovas(m, "MUNICIPIONFSE",
                       {"CODEMPRESA CHAR2 NN", "TIPOPEDIDO CHAR2 NN", "CODPEDIDO CHAR8 NN", "UF VARCHAR2",
                        "CODCIDADE VARCHAR5"});
  // The key is the order's own, so an order holds a single city of service.
  PGaranteChaveSeFaltar(m, QStringLiteral("MUNICIPIONFSE"), QStringLiteral("PK_MUNICIPIONFSE"),
                        QStringLiteral("CODEMPRESA,TIPOPEDIDO,CODPEDIDO"));
}

void PRegistraPassosBanco2104(TRegistroPassosAnteriores& r)
{
  // The list counts from 0 and the steps from 1, hence step 153 with entry 152. The two numbers
  // must move together, or the step would be registered under another step's name.
  r.adiciona({TMomentoPasso::Passos, 153, QString::fromUtf8(FListaAnterior()[152].nome), true, pAtualizaScript2104,
              QStringLiteral("Script 21.04")});
}
