/*
 * Brings an existing database up to the structure the DAV module works with: missing tables,
 * columns, primary keys, generators, indexes and triggers. Executar runs the whole sequence: it
 * reads the table names into m_tabelas, makes the tables that are absent, then extends those
 * already there. DesabilitaTriggers turns off a table's triggers before that table is altered and
 * collects their names in m_triggers, from which ReabilitaTriggers puts them back on success and
 * on failure. Structure changes made here go through ExecutaDDL, which commits each statement so
 * that the next one can build on it. PCriaCamposParamDav is a separate pass over the parameter
 * columns that needs nothing from Executar.
 */
#include "schema/UDAVPreparaBanco.h"
#include "schema/UEstadosGuardados.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "schema/UCampoUtil.h"
#include "schema/UConstraint.h"
#include <QRegularExpression>
#include <optional>

namespace {

// Column kinds of TCampoUtil.
enum { dvVarchar = 0, dvInteiro = 1, dvDouble = 2, dvData = 3, dvChar = 5 };

// One table to create. Names and types go straight into CREATE TABLE, so the text must be valid
// DDL on its own. Columns listed in chave must be NOT NULL in colunas, because Firebird refuses a
// primary key on a column that accepts nulls.
struct TTabelaDav {
  const char* nome;
  const char* chave; // empty: no key at creation
  // May mix bare types with domain names: VARCHAR(8) is swapped for a domain by
  // dpb_colunasComDominios when one exists, while VARCHAR8 or INTEIRO is already a domain and is
  // left as written.
  const char* colunas;
};

// The tables, in the order they are made.
const TTabelaDav kTabelasDav[] = {
  {"PARAMDAV", "CODEMPRESA",
   "CODEMPRESA CHAR(2) NOT NULL, EFETUARRESERVA INTEGER DEFAULT 0, TPODAV CHAR(3), TPOPREVENDA CHAR(3), "
   "USAVENDEDOR2 CHAR(1) DEFAULT 'N', PEDIRSEGNUMDAVPREVENDA CHAR(1) DEFAULT 'N', MASCARAQUANT VARCHAR(20) DEFAULT "
   "'####0', MASCARAVALOR VARCHAR(20) DEFAULT '####0.00', TRUNCARVALORESITENS CHAR(1) DEFAULT 'N', VALIDAMULTIPLO "
   "CHAR(1) DEFAULT 'N', EXIBECOMISSAOVENDEDOR INTEGER DEFAULT 0, LIMITEDECREDITO INTEGER DEFAULT 0, CLIENTEEMDEBITO "
   "INTEGER DEFAULT 0, VERIFICAATRASOTODASFILIAIS CHAR(1) DEFAULT 'N', VALIDADEDAVPREVENDA INTEGER DEFAULT 0, "
   "ACAODOCTOEXPIRADO INTEGER DEFAULT 0, DIASPARALIBERARRESERVA INTEGER DEFAULT 0, ORDEMPESQUISAPRODUTO VARCHAR(10), "
   "PRECOPADRAOAVISTA INTEGER DEFAULT 0, PERMITEALTERARTPODOCLIENTE CHAR(1) DEFAULT 'N', ALTERAPRECOSDEPRODUTOS "
   "INTEGER DEFAULT 0, BLOQUEARDESCONTOPORITEM CHAR(1) DEFAULT 'N', PERCMAXDESCONTONODOCTO DOUBLE PRECISION, "
   "DESCONSIDERARFRETETOTALDOCTO CHAR(1) DEFAULT 'N', VENDAABAIXOPRECOCUSTO INTEGER DEFAULT 0, "
   "VENDAABAIXOPRECOPROMOCIONAL INTEGER DEFAULT 0, VENDAABAIXOPRECOAVISTA INTEGER DEFAULT 0, FORMASPAGAMENTOATIVADAS "
   "INTEGER, TPODOCTOCONTASRECEBER INTEGER, RELATORIOPADRAO INTEGER, IMAGEMIMPRESSANODAV VARCHAR(150), "
   "IMPORTAITENSVARIASFILIAIS CHAR(1) DEFAULT 'N', VENDEDORPOREMPRESA CHAR(1) DEFAULT 'N', DATAULTIMALIBRESERVAAUTOM "
   "DATE, LIBERANDORESERVAS CHAR(1) DEFAULT 'N', BLOQUEARACRESCIMOPORITEM CHAR(1) DEFAULT 'N', EXIBIRAGREGADOS CHAR(1) "
   "DEFAULT 'N', SOLICITALIBERACAOREMOTA CHAR(1) DEFAULT 'N', PERMITIRVENDACLIBLOQUEADO CHAR(1) DEFAULT 'N', "
   "VENDAACIMADESCONTOPERMITIDO INTEGER, UTILIZACONFERENCIACEGA CHAR(1) DEFAULT 'N', UTILIZACONTROLEDEENTREGASDAV "
   "CHAR(1) DEFAULT 'N'"},
  {"FORMAPAGTODAV", "CODEMPRESA",
   "CODEMPRESA CHAR(2) NOT NULL, DINHEIRO CHAR(1) DEFAULT 'N', CHEQUE CHAR(1) DEFAULT 'N', RECEBER CHAR(1) DEFAULT "
   "'N', CONVENIO CHAR(1) DEFAULT 'N', TICKET CHAR(1) DEFAULT 'N', CARTAO CHAR(1) DEFAULT 'N', DEPOSITOS CHAR(1) "
   "DEFAULT 'N', FINANCEIRA CHAR(1) DEFAULT 'N', CREDITOS CHAR(1) DEFAULT 'N'"},
  {"AUTORIZACAOREMOTAC", "CODLIBERACAO,CODEMPRESA",
   "CODLIBERACAO VARCHAR8 NOT NULL, CODEMPRESA VARCHAR2 NOT NULL, DATADOCTO DATE NOT NULL, CODDOCTO VARCHAR20, TIPO "
   "VARCHAR2, CODVENDEDOR VARCHAR4, STATUS INTEGER, USUARIO VARCHAR10, CODCLIENTE VARCHAR8, OBSVENDEDOR BLOB50, "
   "OBSLIBERACAO BLOB50"},
  {"AUTORIZACAOREMOTAI", "CODLIBERACAO,IDOCORRENCIA",
   "CODLIBERACAO VARCHAR8 NOT NULL, IDOCORRENCIA INTEGER NOT NULL, OCORRENCIA INTEGER, CODPROD VARCHAR6, CODGRADE "
   "VARCHAR4, PRECO NUMERICO, DESCONTO NUMERICO, QUANTIDADE NUMERICO, LIBERADO VARCHAR1 DEFAULT 'N', USUARIO "
   "VARCHAR10, IDITEM INTEGER"},
  {"USUARIOAUTORIZALIBREMOTA", "CODEMPRESA,USUARIO", "CODEMPRESA VARCHAR2 NOT NULL, USUARIO VARCHAR10 NOT NULL"},
  {"FORMAPGTOAVISTANODAV", "CODEMPRESA",
   "CODEMPRESA CHAR(2) NOT NULL, DINHEIRO CHAR(1) DEFAULT 'N', CHEQUE CHAR(1) DEFAULT 'N', RECEBER CHAR(1) DEFAULT "
   "'N', CONVENIO CHAR(1) DEFAULT 'N', TICKET CHAR(1) DEFAULT 'N', CARTAO CHAR(1) DEFAULT 'N', DEPOSITOS CHAR(1) "
   "DEFAULT 'N', FINANCEIRA CHAR(1) DEFAULT 'N', CREDITOS CHAR(1) DEFAULT 'N'"},
  {"MODELORELATORIODAV", "CODEMPRESA,NOMEMODELORELATORIO",
   "CODEMPRESA CHAR(2) NOT NULL, NOMEMODELORELATORIO VARCHAR(30) NOT NULL"},
  {"TIPODOCTOCONTASRECEBERDAV", "CODEMPRESA",
   "CODEMPRESA CHAR(2) NOT NULL, TIPODOCPGRECEBER CHAR(2), TIPODOCPGCONVENIO CHAR(2), TIPODOCPGCARTAO CHAR(2), "
   "TIPODOCPGFINANCEIRA CHAR(2)"},
  {"ORDEMPESQUISAPRODUTO", "CODEMPRESA,CODPESQ",
   "CODEMPRESA CHAR(2) NOT NULL, CODPESQ INTEGER NOT NULL, ORDEMPESQ INTEGER, CAMPOPESQUISA VARCHAR(25), "
   "NOMEORDEMPESQUISA VARCHAR(30)"},
  {"USUARIOALTERAPRECODAV", "CODEMPRESA,USUARIO", "CODEMPRESA CHAR(2) NOT NULL, USUARIO VARCHAR(10) NOT NULL"},
  {"PARAMBALANCADAV", "CODEMPRESA",
   "CODEMPRESA VARCHAR(2) NOT NULL, IDENBALANCACODBARRA VARCHAR(6), DIGSREFCODBARRA INTEGER, TIPOCODBARRA "
   "VARCHAR(1), DIGSVALORCODBARRA INTEGER, DECIMAISCODBARRA INTEGER, DIGSPRBALANCA INTEGER, TAMCODENVIO INTEGER, "
   "TIPOBALANCA VARCHAR(1), PORTABALANCA VARCHAR(1), MODELOBALANCADAV INTEGER"},
  {"PEDIDOCFRETES", "CODEMPRESA,TIPOPEDIDO,CODPEDIDO,CODLOCAL",
   "CODEMPRESA VARCHAR(2) NOT NULL, TIPOPEDIDO VARCHAR(2) NOT NULL, CODPEDIDO VARCHAR(8) NOT NULL, CODLOCAL "
   "VARCHAR(3) NOT NULL, QUANTIDADE INTEGER, VALOR DOUBLE PRECISION"},
  {"ECF_REGISTROD3", "CODEMPRESA,NUMDAV,NUMITEM",
   "CODEMPRESA CHAR(2) NOT NULL, NUMDAV VARCHAR(14) NOT NULL, DT_INCLUSAO DATA, NUMITEM INTEIRO NOT NULL, CODPROD "
   "VARCHAR(6), DESCRICAO VARCHAR(50), QUANTIDADE DOUBLE PRECISION, UNIDADE VARCHAR(3), VLRUNIT DOUBLE PRECISION, "
   "VLRDESC DOUBLE PRECISION, VLRACRES DOUBLE PRECISION, TOTALLIQUIDO DOUBLE PRECISION, SITTRIBUT VARCHAR(1), "
   "ALIQUOTA DOUBLE PRECISION, CANCELADO VARCHAR(1), CASASDECIMAISQTDE INTEIRO, CASASDECIMAISVALOR INTEIRO"},
  {"ECF_REGISTROD4", "CODEMPRESA,NUMDAV,NUMITEM,DT_ALTERACAO,HORA_ALTERACAO,CODPROD,TIPOALTERACAO",
   "CODEMPRESA CHAR(2) NOT NULL, NUMDAV VARCHAR(14) NOT NULL, NUMITEM INTEIRO NOT NULL, DT_ALTERACAO DATA NOT NULL, "
   "HORA_ALTERACAO VARCHAR(5) NOT NULL, CODPROD VARCHAR(6) NOT NULL, DESCRICAO VARCHAR50, QUANTIDADE DOUBLE "
   "PRECISION, UNIDADE VARCHAR(3), VLRUNIT DOUBLE PRECISION, VLRDESC DOUBLE PRECISION, VLRACRES DOUBLE PRECISION, "
   "TOTALLIQUIDO DOUBLE PRECISION, SITTRIBUT VARCHAR(1), ALIQUOTA DOUBLE PRECISION, CANCELADO VARCHAR(1), "
   "CASASDECIMAISQTDE INTEIRO, CASASDECIMAISVALOR INTEIRO, TIPOALTERACAO VARCHAR(1) NOT NULL"},
  {"DAVPV_CHEQUE", "CODBANCO,CODAGENCIA,CONTA,NUMCHEQUE",
   "ID_DAVPV VARCHAR(13) NOT NULL, CODEMPRESA VARCHAR(2), CODBANCO VARCHAR(4) NOT NULL, CODAGENCIA VARCHAR(5) NOT "
   "NULL, CONTA VARCHAR(15) NOT NULL, NUMCHEQUE VARCHAR(10) NOT NULL, MARCADO VARCHAR(1), DT_EMISSAO DATE, "
   "DT_ENTRADA DATE, VLRCHEQUE DOUBLE PRECISION, HISTORICO VARCHAR(55), SACADO VARCHAR(45), CODCLIENTE VARCHAR(8), "
   "LANCADO VARCHAR(1), BANDAMAGNETICA VARCHAR(30), CODADMCARTAO VARCHAR(4)"},
  {"DAVPV_DINHEIRO", "ID_DAVPV", "ID_DAVPV VARCHAR(13) NOT NULL, VALOR DOUBLE PRECISION"},
  {"DAVPV_RECEBER", "ID_DAVPV", "ID_DAVPV VARCHAR(13) NOT NULL, CODPRAZO VARCHAR(3), VALOR DOUBLE PRECISION"},
  {"DAVPV_RECEBERMANUALCAB", "ID_DAVPV",
   "ID_DAVPV VARCHAR(13) NOT NULL, DTEMISSAO DATE, VALORRECEBER DOUBLE PRECISION, TAXAJUROS DOUBLE PRECISION, "
   "DTENTRADA DATE, VALORENTRADA DOUBLE PRECISION, NUMEROPARCELAS INTEGER, DTINICIAL DATE, INTERVALO INTEGER"},
  {"DAVPV_RECEBERMANUALPARC", "",
   "ID_DAVPV VARCHAR(13), NUMEROPARCELA INTEGER, VENCIMENTO DATE, VALOR DOUBLE PRECISION"},
  {"DAVPV_TICKET", "ID_DAVPV",
   "ID_DAVPV VARCHAR(13) NOT NULL, QUANTIDADE INTEGER, VALORUNITARIO DOUBLE PRECISION, DESCONTOPERC DOUBLE "
   "PRECISION, DESCONTOVALOR DOUBLE PRECISION"},
  {"DAVPV_CREDITO", "",
   "ID_DAVPV VARCHAR(13) NOT NULL, TIPODOCUMENTO VARCHAR(2) NOT NULL, DOCUMENTO VARCHAR(15) NOT NULL, TIPOREGISTRO "
   "VARCHAR(1) NOT NULL, TIPODOCUMENTOBAIXA VARCHAR(2) NOT NULL, DOCUMENTOBAIXA VARCHAR(15) NOT NULL, "
   "VALORRESERVADO DOUBLE PRECISION"},
  {"DAVPV_CARTAO", "ID_DAVPV",
   "ID_DAVPV VARCHAR(13) NOT NULL, CODADM VARCHAR(4), VLRCARTAO DOUBLE PRECISION, VLRACRESCIMO DOUBLE PRECISION"},
  {"DAVPV_CONVENIO", "ID_DAVPV",
   "ID_DAVPV VARCHAR(13) NOT NULL, CODCONVENIO VARCHAR(4), MATRICULA VARCHAR(15), PROTOCOLO VARCHAR(15), VALOR "
   "DOUBLE PRECISION, CONVENIADO VARCHAR(50)"},
  {"DAVPV_DEPOSITO", "ID_DAVPV",
   "ID_DAVPV VARCHAR(13) NOT NULL, CODBANCO VARCHAR(4), CODAGENCIA VARCHAR(5), CONTA VARCHAR(15), DOCUMENTO "
   "VARCHAR(15), VALOR DOUBLE PRECISION, HISTORICO VARCHAR(50)"},
  {"DAVPV_FINANCIAMENTO", "ID_DAVPV",
   "ID_DAVPV VARCHAR(13) NOT NULL, CODFINANCEIRA VARCHAR(2), CODPLANO VARCHAR(4), VALOR DOUBLE PRECISION, SEGURO "
   "DOUBLE PRECISION, TAC DOUBLE PRECISION, TACPROMOCIONAL DOUBLE PRECISION, FORMAPAGAMENTO VARCHAR(20), "
   "COEFICIENTESELECIONADO INTEGER, VLRCOEFICIENTE DOUBLE PRECISION, VLRRETENCAO DOUBLE PRECISION, ENTRADA INTEGER, "
   "QTDPARCELAS INTEGER, VLRMENSALIDADE DOUBLE PRECISION, VLRTOTALPARCELAMENTO DOUBLE PRECISION"},
  {"KITCAB", "ID_KIT", "ID_KIT INT NOT NULL, CODPROD VARCHAR6, TIPOPRECO INTEGER"},
  {"KITITEM", "ID_KIT,CODPROD,CODGRADE",
   "ID_KIT INT NOT NULL, CODPROD VARCHAR6 NOT NULL, CODGRADE VARCHAR4 NOT NULL, QUANTIDADE NUMERICO"},
  {"DOCUMENTOKIT", "CODEMPRESA,TIPODOCTO,CODDOCTO,IDSEQKIT,ID_KIT",
   "CODEMPRESA VARCHAR2 NOT NULL, TIPODOCTO VARCHAR2 NOT NULL, CODDOCTO VARCHAR8 NOT NULL, IDSEQKIT INTEGER NOT "
   "NULL, ID_KIT INTEGER NOT NULL, QUANTIDADE NUMERICO, PCOUNITARIO NUMERICO, VLRDESCONTO NUMERICO, VLRACRESCIMO "
   "NUMERICO"},
};

// The PARAMDAV columns, in the order of the table at its creation. The
// branch code has no default: a parameter row always names its branch.
struct TCampoParamDav {
  // Must match the column name in the PARAMDAV entry of kTabelasDav; a different spelling would
  // add a second column.
  const char* nome;
  // One of the dv constants above.
  int tipo;
  // Length in characters for dvChar and dvVarchar; the other kinds carry 0.
  int tamanho;
  // Default written as text, numbers too. When it is empty, AdicionaSeFaltar issues no SET DEFAULT
  // of its own.
  const char* padrao;
  // False for CODEMPRESA alone, which is the table's primary key.
  bool aceitaNulos;
};

// kTabelasDav gives PARAMDAV its columns when the table is new; this list gives them to a table
// that already exists. A new parameter therefore belongs in both places, or older databases will
// not receive it.
const TCampoParamDav kCamposParamDav[] = {
  {"CODEMPRESA", dvChar, 2, "", false},
  {"EFETUARRESERVA", dvInteiro, 0, "0", true},
  {"TPODAV", dvChar, 3, "", true},
  {"TPOPREVENDA", dvChar, 3, "", true},
  {"USAVENDEDOR2", dvChar, 1, "N", true},
  {"PEDIRSEGNUMDAVPREVENDA", dvChar, 1, "N", true},
  {"MASCARAQUANT", dvVarchar, 20, "####0", true},
  {"MASCARAVALOR", dvVarchar, 20, "####0.00", true},
  {"TRUNCARVALORESITENS", dvChar, 1, "N", true},
  {"VALIDAMULTIPLO", dvChar, 1, "N", true},
  {"EXIBECOMISSAOVENDEDOR", dvInteiro, 0, "0", true},
  {"LIMITEDECREDITO", dvInteiro, 0, "0", true},
  {"CLIENTEEMDEBITO", dvInteiro, 0, "0", true},
  {"VERIFICAATRASOTODASFILIAIS", dvChar, 1, "N", true},
  {"VALIDADEDAVPREVENDA", dvInteiro, 0, "0", true},
  {"ACAODOCTOEXPIRADO", dvInteiro, 0, "0", true},
  {"DIASPARALIBERARRESERVA", dvInteiro, 0, "0", true},
  {"ORDEMPESQUISAPRODUTO", dvVarchar, 10, "", true},
  {"PRECOPADRAOAVISTA", dvInteiro, 0, "0", true},
  {"PERMITEALTERARTPODOCLIENTE", dvChar, 1, "N", true},
  {"ALTERAPRECOSDEPRODUTOS", dvInteiro, 0, "0", true},
  {"BLOQUEARDESCONTOPORITEM", dvChar, 1, "N", true},
  {"PERCMAXDESCONTONODOCTO", dvDouble, 0, "0", true},
  {"DESCONSIDERARFRETETOTALDOCTO", dvChar, 1, "N", true},
  {"VENDAABAIXOPRECOCUSTO", dvInteiro, 0, "0", true},
  {"VENDAABAIXOPRECOPROMOCIONAL", dvInteiro, 0, "0", true},
  {"VENDAABAIXOPRECOAVISTA", dvInteiro, 0, "0", true},
  {"FORMASPAGAMENTOATIVADAS", dvInteiro, 0, "0", true},
  {"TPODOCTOCONTASRECEBER", dvInteiro, 0, "0", true},
  {"RELATORIOPADRAO", dvInteiro, 0, "0", true},
  {"IMAGEMIMPRESSANODAV", dvVarchar, 150, "0", true},
  {"IMPORTAITENSVARIASFILIAIS", dvChar, 1, "N", true},
  {"VENDEDORPOREMPRESA", dvChar, 1, "N", true},
  {"DATAULTIMALIBRESERVAAUTOM", dvData, 0, "", true},
  {"LIBERANDORESERVAS", dvChar, 1, "N", true},
  {"BLOQUEARACRESCIMOPORITEM", dvChar, 1, "N", true},
  {"EXIBIRAGREGADOS", dvChar, 1, "N", true},
  {"SOLICITALIBERACAOREMOTA", dvChar, 1, "N", true},
  {"PERMITIRVENDACLIBLOQUEADO", dvChar, 1, "N", true},
  {"VENDAACIMADESCONTOPERMITIDO", dvInteiro, 0, "", true},
  {"UTILIZACONFERENCIACEGA", dvChar, 1, "N", true},
  {"UTILIZACONTROLEDEENTREGASDAV", dvChar, 1, "N", true},
};

// The tables whose key must carry CODEMPRESA and ID_DAVPV. Each one is also in kTabelasDav, so it
// exists by the time Executar reaches this list, and that loop makes no existence check. A name
// added here needs an entry there too.
const char* const kTabelasDavPv[] = {"DAVPV_CHEQUE",           "DAVPV_CARTAO",          "DAVPV_CONVENIO",
                                     "DAVPV_CREDITO",          "DAVPV_DEPOSITO",        "DAVPV_DINHEIRO",
                                     "DAVPV_FINANCIAMENTO",    "DAVPV_RECEBER",         "DAVPV_RECEBERMANUALCAB",
                                     "DAVPV_RECEBERMANUALPARC", "DAVPV_TICKET"};

// The reservation of a batch follows the quantity a sale reserves from it.
QString dpb_triggerReserva(const QString& nome, const QString& momento, const QString& linha, const QString& sinal)
{
  // The four placeholders are the trigger name, its moment, the row it reads (NEW or OLD) and the
  // sign. With NEW and +, inserting a row with QUANTRESERVADA 3 raises QTDERESERVADA from null or
  // 0 to 3; with OLD and -, deleting that row brings 3 back to 0. A null, zero or negative
  // quantity leaves at the first IF. The one call to arg fills the placeholders in a single pass,
  // so a value containing a percent sign is not expanded again.
  return QStringLiteral(
           "CREATE OR ALTER TRIGGER %1 FOR LOTEMOVBAIXA ACTIVE %2 POSITION 0\r"
           "AS\r"
           "DECLARE VARIABLE VTIPOMOV VARCHAR(2);\r"
           "DECLARE VARIABLE VCODFORNEC VARCHAR(10);\r"
           "DECLARE VARIABLE VDOCUMENTO VARCHAR(15);\r"
           "BEGIN\r"
           "  IF (COALESCE(%3.QUANTRESERVADA, 0) <= 0) THEN EXIT;\r"
           "  FOR SELECT L.TIPOMOV, L.CODFORNEC, L.DOCUMENTO FROM LOTES L WHERE L.CODEMPRESA = %3.CODEMPRESA AND "
           "L.CODPROD = %3.CODPROD AND L.CODLOTE = %3.CODLOTE ORDER BY L.DT_ENTRADA INTO :VTIPOMOV, :VCODFORNEC, "
           ":VDOCUMENTO DO\r"
           "    UPDATE LOTES SET QTDERESERVADA = COALESCE(QTDERESERVADA, 0) %4 %3.QUANTRESERVADA WHERE CODEMPRESA = "
           "%3.CODEMPRESA AND TIPOMOV = :VTIPOMOV AND CODFORNEC = :VCODFORNEC AND DOCUMENTO = :VDOCUMENTO AND CODPROD = "
           "%3.CODPROD AND CODLOTE = %3.CODLOTE;\r"
           "END")
    .arg(nome, momento, linha, sinal);
}

// In PSQL the test NULL = 1 is not true, so a null STATUS takes the ELSE branch and the order gets
// '88', as with every status other than 1. The order is found by branch, number and type together,
// so CODDOCTO and TIPO must hold the PEDIDOC values.
const char* const kTriggerAutorizacao =
  "CREATE OR ALTER TRIGGER AUTORIZACAOREMOTAC_AU0 FOR AUTORIZACAOREMOTAC ACTIVE AFTER UPDATE POSITION 0\r"
  "AS\r"
  "DECLARE VARIABLE VSTATUS VARCHAR(2);\r"
  "BEGIN\r"
  "  IF (NEW.STATUS = 1) THEN VSTATUS = ''; ELSE VSTATUS = '88';\r"
  "  UPDATE PEDIDOC SET STATUSPEDIDO = :VSTATUS WHERE CODEMPRESA = NEW.CODEMPRESA AND CODPEDIDO = NEW.CODDOCTO AND "
  "TIPOPEDIDO = NEW.TIPO;\r"
  "END";

// Puts the outer sentence first and the cause after a carriage return. As each level wraps the one
// below, the final text reads from general to specific: the table that could not be updated, then
// the statement that failed, then the message that started it.
QString dpb_comCausa(const QString& frase, const EErro& e) { return frase + "\r" + e.mensagem(); }

// In Firebird, RDB$FIELDS holds the domains, with unquoted names stored in upper case, so the name
// must arrive in upper case. COUNT gives one row even when nothing matches, hence no test for an
// empty result.
bool dpb_existeDominio(TConexaoBanco* cn, const QString& dominio)
{
  TConsulta q(cn);
  q.setSQL(QStringLiteral("SELECT COUNT(*) FROM RDB$FIELDS WHERE RDB$FIELD_NAME = :D"));
  q.ParamByName(QStringLiteral("D")).setAsString(dominio);
  q.Open();
  return q.Fields(0).AsInteger() > 0;
}

// The schema's domain for a column type (empty: none fits). Columns typed
// through the domains get the same definition in every database, where a
// bare type gets a system-named one of its own.
QString dpb_dominioDoTipo(TConexaoBanco* cn, const QString& tipo)
{
  // Group 1 is set for VARCHAR and empty for CHAR, group 2 is the length. The anchors reject
  // anything after the type, so text such as a DEFAULT clause must be cut off by the caller.
  static const QRegularExpression kTexto(QStringLiteral("^(VAR)?CHAR\\((\\d+)\\)$"),
                                         QRegularExpression::CaseInsensitiveOption);
  const QString t = tipo.trimmed().toUpper();
  QString dominio;
  if (const auto m = kTexto.match(t); m.hasMatch()) {
    // Builds the domain name from the type: VARCHAR(20) gives VARCHAR20 and CHAR(2) gives CHAR2.
    dominio = (m.captured(1).isEmpty() ? QStringLiteral("CHAR") : QStringLiteral("VARCHAR")) + m.captured(2);
    // CHAR1, CHAR30 and CHAR40 require a value; a column asked without that
    // rule keeps its bare type.
    if (dominio == QLatin1String("CHAR1") || dominio == QLatin1String("CHAR30") || dominio == QLatin1String("CHAR40"))
      return {};
  } else if (t == QLatin1String("INTEGER") || t == QLatin1String("INT")) {
    // A bare INTEGER goes to INTEIRONULL, not INTEIRO. A table text that wants INTEIRO names it
    // outright, as the ECF_REGISTROD3 entry does.
    dominio = QStringLiteral("INTEIRONULL");
  } else if (t == QLatin1String("DOUBLE PRECISION")) {
    dominio = QStringLiteral("NUMERICO");
  } else if (t == QLatin1String("DATE")) {
    dominio = QStringLiteral("DATA");
  }
  // The name built above is only a candidate. If this database lacks the domain, the answer is
  // empty and the caller keeps the bare type, so a length with no domain of its own causes no
  // error.
  return !dominio.isEmpty() && dpb_existeDominio(cn, dominio) ? dominio : QString();
}

// Whether the column is already on the domain (the engine refuses to
// re-type a key column, even to what it is).
bool dpb_noDominio(TConexaoBanco* cn, const QString& tabela, const QString& campo, const QString& dominio)
{
  // RDB$FIELD_SOURCE names the domain behind a column. One declared with a bare type shows a
  // system-made name there, so it counts as not being on the domain, and so does a column that is
  // not found.
  TConsulta q(cn);
  q.setSQL(QStringLiteral("SELECT TRIM(RDB$FIELD_SOURCE) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = :T AND "
                          "RDB$FIELD_NAME = :C"));
  q.ParamByName(QStringLiteral("T")).setAsString(tabela.toUpper());
  q.ParamByName(QStringLiteral("C")).setAsString(campo.toUpper());
  q.Open();
  return !q.IsEmpty() && q.Fields(0).AsString().trimmed().toUpper() == dominio.toUpper();
}

// The column list of a CREATE TABLE with each bare type put on its domain.
QString dpb_colunasComDominios(TConexaoBanco* cn, const QString& colunas)
{
  // The lookahead demands a space, a comma or the end after the type. Without it INT would match
  // inside INTEIRO or INTERVALO and corrupt the text. Matching is case sensitive, so the table
  // texts must keep their types in upper case.
  static const QRegularExpression kTipo(
    QStringLiteral("\\b(VARCHAR\\(\\d+\\)|CHAR\\(\\d+\\)|DOUBLE PRECISION|INTEGER|INT|DATE)(?=[\\s,]|$)"));
  QString r;
  qsizetype inicio = 0;
  for (auto it = kTipo.globalMatch(colunas); it.hasNext();) {
    const auto m = it.next();
    const QString dominio = dpb_dominioDoTipo(cn, m.captured(1));
    // Copies the text since the last match unchanged, then the domain or, where there is none, the
    // type as it stood. With the domains present, "MASCARAQUANT VARCHAR(20) DEFAULT '####0'"
    // becomes "MASCARAQUANT VARCHAR20 DEFAULT '####0'", while "USAVENDEDOR2 CHAR(1) DEFAULT 'N'"
    // stays the same, since CHAR1 is ruled out.
    r += colunas.mid(inicio, m.capturedStart(1) - inicio) + (dominio.isEmpty() ? m.captured(1) : dominio);
    inicio = m.capturedEnd(1);
  }
  // Adds what follows the last type, such as a closing NOT NULL. When no type matched, inicio is
  // still 0 and the whole text comes back.
  return r + colunas.mid(inicio);
}

} // namespace

// Compares exactly, upper and lower case included; DesabilitaTriggers passes both names in upper
// case so that equal triggers are recognised.
bool TColTriggers::Contem(const QString& tabela, const QString& nome) const
{
  for (const TTrigger& t : m_itens)
    if (t.Tabela == tabela && t.Nome == nome) return true;
  return false;
}

// A pair already listed is ignored, so turning off the same table's triggers twice does not repeat
// a name in the list given to ReabilitaTriggers.
void TColTriggers::Add(const QString& tabela, const QString& nome)
{
  if (!Contem(tabela, nome)) m_itens.append({tabela, nome});
}

TDAVPreparaBanco::TDAVPreparaBanco(TConexaoBanco* conexao)
  : m_conexao(conexao), m_constraints(std::make_unique<TConstraintDao>(conexao))
{
}

// Defined here and not in the class because destroying the unique_ptr needs the complete
// TConstraintDao type, which UConstraint.h brings into this file.
TDAVPreparaBanco::~TDAVPreparaBanco() = default;

// Runs one structure statement and commits it. descricao serves the error message alone; sql is
// executed as given, so names placed in it must already be valid identifiers. Any EErro leaves as
// a new EErro holding the description and the cause.
void TDAVPreparaBanco::ExecutaDDL(const QString& descricao, const QString& sql)
{
  try {
    // Committed at once, as the column helpers do: the statements after it
    // (a key on a new column, say) need it in place.
    const bool doChamador = m_conexao->emTransacao();
    // With a transaction already open on the connection, the statement joins it and none is begun.
    // The confirmation below is still called in that case, so a caller must not count on undoing
    // earlier work after this returns.
    if (!doChamador) TConexao::get()->iniciarTransacao(1, m_conexao);
    try {
      const auto consulta = CriaQuery();
      TConsulta& q = *consulta;
      // Trigger bodies contain names such as :VSTATUS that are PSQL variables. Parameter checking
      // goes off before the text is set, so that they are not taken for query parameters.
      q.setParamCheck(false);
      q.setSQL(sql);
      q.ExecSQL();
      TConexao::get()->confirmarTransacao(1, m_conexao);
    } catch (const EErro&) {
      // A failed statement cancels the transaction only if it was begun here; one that belongs to
      // the caller is left for the caller to end.
      if (!doChamador) {
        try {
          // An error while cancelling is dropped on purpose of order: the throw below then passes
          // on the statement's own error, which tells what really failed.
          TConexao::get()->cancelarTransacao(1, m_conexao);
        } catch (const EErro&) {
        }
      }
      throw;
    }
  } catch (const EErro& e) {
    throw EErro(dpb_comCausa(QStringLiteral("Erro ao executar DDL : %1.").arg(descricao), e));
  }
}

// Creates a table and its primary key if the name is not yet in m_tabelas. That list must have
// been loaded first, as Executar does; an empty list would make it try to create tables that
// exist. A table already there is left untouched, even if its columns differ from the text.
void TDAVPreparaBanco::CriaTabela(const QString& tabelaInformada, const QString& chave, const QString& colunas)
{
  const QString tabela = tabelaInformada.toUpper();
  if (m_tabelas.contains(tabela)) return;
  try {
    const QString pk = "PK_" + tabela;
    if (m_constraints->ExisteConstraint(pk)) m_constraints->ExcluiConstraint(tabela, pk);
    ExecutaDDL(QStringLiteral("Criação da tabela %1.").arg(tabela),
               "CREATE TABLE " + tabela + " (" + dpb_colunasComDominios(m_conexao, colunas) + ")");
    // The key is a statement of its own, after the table has been committed, and always takes the
    // name PK_ plus the table. DAVPV_CREDITO and DAVPV_RECEBERMANUALPARC have an empty key here
    // and get theirs, where one is due, in AjustaChaveDavPv.
    if (!chave.isEmpty()) m_constraints->AdicionaConstraint(tabela, pk, TConstraint::PrimaryKey, chave);
    // Keeps the list in step with the database, so a later lookup in the same run sees the new
    // table.
    m_tabelas << tabela;
  } catch (const EErro& e) {
    throw EErro(dpb_comCausa(QStringLiteral("Criação da tabela %1.").arg(tabela), e));
  }
}

void TDAVPreparaBanco::AlteraEstadoTrigger(const QString& trigger, bool ativo)
{
  try {
    ExecutaDDL("ALTER TRIGGER " + trigger,
               QStringLiteral("ALTER TRIGGER %1 %2").arg(trigger, ativo ? QStringLiteral("ACTIVE")
                                                                      : QStringLiteral("INACTIVE")));
  } catch (const EErro& e) {
    throw EErro(dpb_comCausa("Erro ao manipular trigger " + trigger + ".", e));
  }
}

void TDAVPreparaBanco::DesabilitaTriggers(const QString& tabela)
{
  // Written down in the database with their state as they go off, in the
  // same transaction, so that a run cut short leaves them for the next run
  // to put back.
  try {
    // Only triggers that are active now are listed. One that was already off stays out of
    // m_triggers, and so is not turned on by the end of the run.
    const QStringList ativos = estados_atualizacao::FTriggersAtivos(m_conexao, tabela);
    // Noted before they are turned off: if the next call fails part way, ReabilitaTriggers already
    // knows every name it may have to restore.
    for (const QString& nome : ativos) m_triggers.Add(tabela.toUpper(), nome.toUpper());
    estados_atualizacao::PDesligaTriggers(m_conexao, ativos);
  } catch (const EErro& e) {
    throw EErro(dpb_comCausa("Erro ao obter trigger´s ativas da tabela " + tabela + ".", e));
  }
}

void TDAVPreparaBanco::ReabilitaTriggers()
{
  QStringList nomes;
  for (const TTrigger& t : m_triggers.itens()) nomes << t.Nome;
  // Tried once more when it fails: a trigger left off stops the work it does.
  try {
    estados_atualizacao::PReligaTriggers(m_conexao, nomes);
  } catch (const EErro&) {
    try {
      estados_atualizacao::PReligaTriggers(m_conexao, nomes);
    } catch (const EErro& e) {
      throw EErro(dpb_comCausa(QStringLiteral("Erro ao reabilitar triggers do banco de dados."), e));
    }
  }
}

// The column takes the schema's domain for its type, where there is one;
// true when the domain is the data dictionary's.
bool TDAVPreparaBanco::PoeNoDominio(const QString& tabela, const QString& campo, int tipo, int tamanho)
{
  // m_dominios is an optional lookup from table and column to the dictionary's domain, and an
  // empty answer means the dictionary does not describe the column. Its answer wins over the
  // domain derived from tipo and tamanho, which matter only when it gives none.
  const QString doDicionario = m_dominios ? m_dominios(tabela.toUpper(), campo.toUpper()) : QString();
  const QString dominio =
    doDicionario.isEmpty() ? dpb_dominioDoTipo(m_conexao, TTipoDominio::TipoSQL(tipo, tamanho)) : doDicionario;
  if (!dominio.isEmpty() && !dpb_noDominio(m_conexao, tabela, campo, dominio))
    ExecutaDDL(tabela + "." + campo, QStringLiteral("ALTER TABLE %1 ALTER %2 TYPE %3").arg(tabela, campo, dominio));
  // Tells where the domain came from, not whether anything changed: it is true even when the
  // column was already on the dictionary's domain and no ALTER ran.
  return !doDicionario.isEmpty();
}

// TCampoUtil::CriaQuery hands back a raw pointer; wrapping it at once means the query is freed on
// every way out of the calling method, exceptions included.
std::unique_ptr<TConsulta> TDAVPreparaBanco::CriaQuery(const QString& sql) const
{
  try {
    return std::unique_ptr<TConsulta>(TCampoUtil::CriaQuery(m_conexao, sql));
  } catch (const EErro& e) {
    throw EErro(dpb_comCausa(QString::fromUtf8("Erro ao criar query genérica."), e));
  }
}

// Adds a column only when it is absent. One that exists keeps its type, nullability and default,
// whatever the arguments say, so changing an entry in the lists above has no effect on databases
// that already have the column.
void TDAVPreparaBanco::AdicionaSeFaltar(const QString& tabela, const QString& campo, int tipo, int tamanho,
                                        bool aceitaNulos, const QString& padrao)
{
  if (TCampoUtil::ExisteCampo(m_conexao, tabela, campo)) return;
  // The column is first made with its plain type and then moved to its domain. In the condition
  // below PoeNoDominio must stay on the left of the &&: it does that move, and an empty default on
  // the left would skip it. The default is written as a quoted literal with apostrophes doubled,
  // so 0 goes in as '0'.
  TCampoUtil::AdicionaCampo(m_conexao, tabela, campo, tipo, tamanho, aceitaNulos, padrao);
  // A column the dictionary describes gets its default as the dictionary
  // writes it.
  if (PoeNoDominio(tabela, campo, tipo, tamanho) && !padrao.isEmpty())
    ExecutaDDL(tabela + "." + campo, QStringLiteral("ALTER TABLE %1 ALTER %2 SET DEFAULT '%3'")
                                       .arg(tabela, campo, QString(padrao).replace('\'', QLatin1String("''"))));
}

// Widens the table's primary key by one column, by dropping the key and making it again. Rows that
// were unique under the old key stay unique under the wider one, so existing data cannot break it,
// even when each row holds the same default in the new column.
void TDAVPreparaBanco::AdicionaCampoChave(const QString& tabelaInformada, const QString& campo)
{
  const QString tabela = tabelaInformada.toUpper();
  std::unique_ptr<TConstraint> k(m_constraints->ObtemChavePrimaria(tabela));
  if (!k)
    throw EErro(QString::fromUtf8("ATENÇÃO: A tabela %1 está sem chave primária definida. Acione o suporte "
                                  "URGENTEMENTE para solucionar o problema.")
                  .arg(tabela));
  // This return makes repeated runs cheap and harmless: from the second run on, the key is not
  // dropped and rebuilt.
  if (k->Campos.contains(campo.toUpper())) return; // already keyed so: the key stays
  // A column that accepts NULL cannot join a key: such a table (movements
  // kept without an item, say) keeps the key it has.
  {
    const auto consulta = CriaQuery();
    TConsulta& q = *consulta;
    q.setSQL(QStringLiteral("SELECT COALESCE(RDB$NULL_FLAG, 0) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = :T "
                            "AND RDB$FIELD_NAME = :C"));
    q.ParamByName(QStringLiteral("T")).setAsString(tabela);
    q.ParamByName(QStringLiteral("C")).setAsString(campo.toUpper());
    q.Open();
    // RDB$NULL_FLAG is 1 for a required column and null otherwise, which COALESCE turns into 0. No
    // row means the column does not exist. In both cases the key is left alone without an error.
    if (q.IsEmpty() || q.Fields(0).AsInteger() == 0) return;
  }
  k->AdicionaCampo(campo);
  m_constraints->AtualizaChaveIntegracao(tabela, k->GetCampos());
  const QString pk = "PK_" + tabela;
  if (m_constraints->ExisteConstraint(pk)) m_constraints->ExcluiConstraint(tabela, pk);
  // A table can have just one primary key, so the old one must go whatever it is called. If it is
  // already named PK_ plus the table, the line above dropped it and this test skips it; if it has
  // another name, it is dropped here. Names are trimmed because the catalogue may pad them with
  // blanks.
  if (k->Nome.trimmed().toUpper() != pk && m_constraints->ExisteConstraint(k->Nome.trimmed()))
    m_constraints->ExcluiConstraint(tabela, k->Nome.trimmed());
  m_constraints->AdicionaConstraint(tabela, pk, TConstraint::PrimaryKey, k->GetCampos());
}

// Makes CODEMPRESA and ID_DAVPV required columns and part of the key. The triggers go off before
// the dictionary check, so they are also off for tables that return early; Executar restores them
// all at its end.
void TDAVPreparaBanco::AjustaChaveDavPv(const QString& tabela)
{
  DesabilitaTriggers(tabela);
  // A table the schema's dictionary describes keeps the columns and key it
  // gives the table; the rule below is for the ones outside it.
  if (m_dominios && !m_dominios(tabela.toUpper(), QStringLiteral("ID_DAVPV")).isEmpty()) return;
  for (const char* campo : {"CODEMPRESA", "ID_DAVPV"}) {
    const QString c = QString::fromLatin1(campo);
    const int tamanho = c == QLatin1String("CODEMPRESA") ? 2 : 13;
    // Added as nullable, since the table may already hold rows without a value; AlteraCampo then
    // fills those and makes the column required, which AdicionaCampoChave and the new key both
    // depend on.
    AdicionaSeFaltar(tabela, c, dvVarchar, tamanho, true, QString());
    // Required and of its type on every run; rows without a value take a
    // blank, which a required column would otherwise refuse.
    TCampoUtil::AlteraCampo(m_conexao, tabela, c, dvVarchar, tamanho, false, QStringLiteral(" "));
    // Comes after AlteraCampo, which works with the plain type; the column is put on its domain
    // last, before it enters the key.
    PoeNoDominio(tabela, c, dvVarchar, tamanho);
  }
  try {
    std::unique_ptr<TConstraint> k(m_constraints->ObtemChavePrimaria(tabela));
    if (k) {
      // Here k only shows that a key exists; AdicionaCampoChave reads the key afresh each time, so
      // the second call sees what the first one added. DAVPV_DINHEIRO, keyed by ID_DAVPV, ends
      // with ID_DAVPV and CODEMPRESA, and its second call changes nothing.
      for (const char* campo : {"CODEMPRESA", "ID_DAVPV"}) AdicionaCampoChave(tabela, QString::fromLatin1(campo));
    } else {
      QString campos = QStringLiteral("CODEMPRESA,ID_DAVPV");
      // One ID_DAVPV can be paid with several cheques, so the columns that identify a cheque must
      // be in the key; with the first two alone, a second cheque would be refused.
      if (tabela == QLatin1String("DAVPV_CHEQUE")) campos += QStringLiteral(",CODBANCO,CODAGENCIA,CONTA,NUMCHEQUE");
      m_constraints->AdicionaConstraint(tabela, "PK_" + tabela, TConstraint::PrimaryKey, campos);
    }
  } catch (const EErro& e) {
    throw EErro(dpb_comCausa(QStringLiteral("Não foi possível adicionar CODEMPRESA a chave da tabela %1.").arg(tabela),
                             e));
  }
}

// Creates a generator unless the catalogue has one of that name; an existing one keeps its current
// value.
void TDAVPreparaBanco::CriaSequence(const QString& nomeInformado)
{
  const QString nome = nomeInformado.toUpper();
  static const QRegularExpression kNome(QStringLiteral("^[A-Z0-9_]{1,63}$"));
  // The name is joined into the statement, since DDL takes no parameters for identifiers, and part
  // of it comes from branch codes stored in FILIAIS. Only letters, digits and underscores up to 63
  // characters pass, so a code such as "0-1" stops the run with an error and never reaches the
  // engine.
  if (!kNome.match(nome).hasMatch()) throw EErro("Nome impróprio para um generator: " + nome);
  const auto consulta = CriaQuery();
  TConsulta& q = *consulta;
  q.setSQL(QStringLiteral("SELECT COUNT(*) AS QTD FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = :NOME"));
  q.ParamByName(QStringLiteral("NOME")).setAsString(nome);
  q.Open();
  const bool existe = q.Fields(0).AsInteger() > 0;
  q.Close();
  if (!existe) ExecutaDDL("Criação do generator " + nome, "CREATE SEQUENCE " + nome);
}

// Goes by the index name alone. An index of that name over other columns is taken as present, so a
// change in campos needs a new name. The name must be given in upper case to match the catalogue.
void TDAVPreparaBanco::CriaIndice(const QString& nome, const QString& tabela, const QString& campos)
{
  const auto consulta = CriaQuery();
  TConsulta& q = *consulta;
  q.setSQL(QStringLiteral("SELECT COUNT(*) AS QTD FROM RDB$INDICES WHERE RDB$INDEX_NAME = :NOME"));
  q.ParamByName(QStringLiteral("NOME")).setAsString(nome);
  q.Open();
  const bool existe = q.Fields(0).AsInteger() > 0;
  q.Close();
  if (!existe)
    ExecutaDDL("Criação do índice " + nome, QStringLiteral("CREATE INDEX %1 ON %2 (%3)").arg(nome, tabela, campos));
}

// An existing trigger keeps its body, even though the text says CREATE OR ALTER. Changing a
// trigger text in this file therefore reaches only databases that do not have the trigger yet.
void TDAVPreparaBanco::CriaTrigger(const QString& nome, const QString& tabela, const QString& ddl)
{
  if (!m_constraints->ExisteTrigger(nome, tabela)) ExecutaDDL("Criação da trigger " + nome, ddl);
}

void TDAVPreparaBanco::AtualizaTabelaExistente(const QString& tabela, const QString& nomeNaMensagem)
{
  Q_UNUSED(nomeNaMensagem);
  // The triggers stay off when this method returns; Executar turns them on again after all tables
  // are done.
  DesabilitaTriggers(tabela);
  if (tabela == QLatin1String("LOTES")) {
    // QTDERESERVADA is the column the LOTEMOVBAIXA triggers write to. LOTES comes earlier in
    // Executar's list, so the column is there when those triggers are compiled.
    for (const char* c : {"PRECOVENDA", "PRECOVENDA2", "PRECOVENDA3", "PRECOVENDA4", "QTDERESERVADA"})
      AdicionaSeFaltar(tabela, QString::fromLatin1(c), dvDouble, 0, true, QStringLiteral("0"));
  } else if (tabela == QLatin1String("PEDIDOC")) {
    AdicionaSeFaltar(tabela, QStringLiteral("DTVALIDADEDOCTO"), dvData, 0, true, QString());
    AdicionaSeFaltar(tabela, QStringLiteral("TIPODAV"), dvVarchar, 1, true, QStringLiteral(" "));
    // Must come before the index below, which is built on this column.
    AdicionaSeFaltar(tabela, QStringLiteral("ID_DAVPV"), dvVarchar, 13, false, QStringLiteral(" "));
    CriaIndice(QStringLiteral("PEDIDOC_IDX_ID_DAVPV"), tabela, QStringLiteral("ID_DAVPV"));
  } else if (tabela == QLatin1String("PEDIDOI")) {
    // Added as required with 0 for existing rows, because AdicionaCampoChave passes over a column
    // that accepts nulls. Adding it as nullable would leave the key without ID_ITEM and raise no
    // error.
    AdicionaSeFaltar(tabela, QStringLiteral("ID_ITEM"), dvInteiro, 0, false, QStringLiteral("0"));
    AdicionaSeFaltar(tabela, QStringLiteral("IDSEQKIT"), dvInteiro, 0, false, QStringLiteral("0"));
    AdicionaCampoChave(tabela, QStringLiteral("ID_ITEM"));
  } else if (tabela == QLatin1String("LOTEMOVBAIXA")) {
    AdicionaSeFaltar(tabela, QStringLiteral("ID_ITEM"), dvInteiro, 0, false, QStringLiteral("0"));
    // The two triggers created below read QUANTRESERVADA, and the engine checks column names when
    // it compiles a trigger, so the column has to exist first.
    AdicionaSeFaltar(tabela, QStringLiteral("QUANTRESERVADA"), dvDouble, 0, false, QStringLiteral("0"));
    AdicionaCampoChave(tabela, QStringLiteral("ID_ITEM"));
    CriaTrigger(QStringLiteral("RESERVALOTE_AI0"), tabela,
                dpb_triggerReserva(QStringLiteral("RESERVALOTE_AI0"), QStringLiteral("AFTER INSERT"),
                                   QStringLiteral("NEW"), QStringLiteral("+")));
    // A deleted row has only OLD values, hence OLD here where the insert trigger uses NEW; the
    // minus sign takes back what the insert added.
    CriaTrigger(QStringLiteral("REMOVERESERVA_AD0"), tabela,
                dpb_triggerReserva(QStringLiteral("REMOVERESERVA_AD0"), QStringLiteral("AFTER DELETE"),
                                   QStringLiteral("OLD"), QStringLiteral("-")));
  } else if (tabela == QLatin1String("CREDITOS")) {
    AdicionaSeFaltar(tabela, QStringLiteral("VALORRESERVADO"), dvDouble, 0, true, QStringLiteral("0"));
  } else if (tabela == QLatin1String("RESERVASI") || tabela == QLatin1String("ESPELHOPEDIDOI")) {
    AdicionaSeFaltar(tabela, QStringLiteral("SEQUENCIA"), dvInteiro, 0, false, QStringLiteral("0"));
    AdicionaCampoChave(tabela, QStringLiteral("SEQUENCIA"));
  } else {
    // MVGERAL, NFSAIDI, VENDPDV.
    AdicionaSeFaltar(tabela, QStringLiteral("ID_ITEM"), dvInteiro, 0, false, QStringLiteral("0"));
    // Any name without a branch above ends here, so a table added to Executar's list gets ID_ITEM
    // in its key unless it is given a branch of its own.
    AdicionaCampoChave(tabela, QStringLiteral("ID_ITEM"));
  }
}

// Runs the full preparation and may be repeated: each step looks for what exists before it
// creates. Inner handlers add a sentence on the step that failed; the outermost one exists to
// restore the triggers before the error leaves. Statements already committed are not undone, and
// the next run carries on from them.
void TDAVPreparaBanco::Executar()
{
  try {
    try {
      AdicionaSeFaltar(QStringLiteral("PARAMECF"), QStringLiteral("UTILIZAPAFECF"), dvVarchar, 1, true,
                       QStringLiteral("N"));
    } catch (const EErro& e) {
      throw EErro(dpb_comCausa(QString::fromUtf8("Não foi possível criar campo UtilizaPafECF na ParamECF"), e));
    }
    try {
      const auto consulta = CriaQuery();
      TConsulta& q = *consulta;
      q.setSQL(QStringLiteral("SELECT RDB$RELATIONS.RDB$RELATION_NAME AS NOME FROM RDB$RELATIONS WHERE "
                              "RDB$RELATIONS.RDB$SYSTEM_FLAG = 0 ORDER BY 1"));
      q.Open();
      // Emptied first so that a second run on the same object reads the database again. Names are
      // trimmed and put in upper case, the form CriaTabela and the lookups below compare with. The
      // query leaves out system tables but lists views too.
      m_tabelas.clear();
      for (; !q.Eof(); q.Next()) m_tabelas << q.Fields(0).AsString().trimmed().toUpper();
    } catch (const EErro& e) {
      throw EErro(dpb_comCausa(QStringLiteral("Erro ao buscar a lista de tabelas do banco de dados: "), e));
    }
    for (const TTabelaDav& t : kTabelasDav)
      CriaTabela(QString::fromLatin1(t.nome), QString::fromLatin1(t.chave), QString::fromLatin1(t.colunas));
    // Tables expected from other parts of the schema, in the order they are updated. LOTES has to
    // stay ahead of LOTEMOVBAIXA, whose triggers use a column added to LOTES. mensagem is the name
    // shown in the error text; tabela is the one used for the work.
    const struct {
      const char* tabela;
      const char* mensagem;
    } existentes[] = {{"LOTES", "lotes"},
                      {"PEDIDOC", "PEDIDOC"},
                      {"PEDIDOI", "pedidoI"},
                      {"MVGERAL", "mvGeral"},
                      {"LOTEMOVBAIXA", "Lotemovbaixa"},
                      {"NFSAIDI", "nfSaidI"},
                      {"VENDPDV", "vendpdv"},
                      {"CREDITOS", "Créditos"},
                      {"RESERVASI", "RESERVASI"},
                      {"ESPELHOPEDIDOI", "ESPELHOPEDIDOI"}};
    for (const auto& t : existentes) {
      const QString tabela = QString::fromLatin1(t.tabela);
      // A module's table that this installation does not have is left out.
      if (!m_tabelas.contains(tabela)) continue;
      try {
        AtualizaTabelaExistente(tabela, QString::fromUtf8(t.mensagem));
      } catch (const EErro& e) {
        throw EErro(dpb_comCausa(QString::fromUtf8("Não foi possível atualizar a tabela %1.")
                                   .arg(QString::fromUtf8(t.mensagem)),
                                 e));
      }
    }
    try {
      const auto consulta = CriaQuery();
      TConsulta& q = *consulta;
      q.setSQL(QStringLiteral("SELECT DISTINCT F.CODEMPRESA AS CODIGO FROM FILIAIS F"));
      q.Open();
      // The codes are copied out and the query closed before any generator is made, because
      // ExecutaDDL commits and a commit would end a cursor still being read.
      QStringList filiais;
      for (; !q.Eof(); q.Next()) filiais << q.Fields(0).AsString().trimmed();
      q.Close();
      for (const QString& f : filiais) {
        // Each branch gets its own pair: branch 01 has GEN_DAV01 and GEN_PREVENDA01. A branch
        // registered later gets its pair the next time this runs.
        CriaSequence("GEN_DAV" + f);
        CriaSequence("GEN_PREVENDA" + f);
      }
    } catch (const EErro& e) {
      throw EErro(dpb_comCausa(QString::fromUtf8("Erro ao criar generator´s DAV."), e));
    }
    CriaSequence(QStringLiteral("GEN_IDITEM"));
    // AUTORIZACAOREMOTAC is in kTabelasDav, so it exists by now. The trigger is made after the
    // update loop and is therefore not among those turned off there.
    CriaTrigger(QStringLiteral("AUTORIZACAOREMOTAC_AU0"), QStringLiteral("AUTORIZACAOREMOTAC"),
                QString::fromLatin1(kTriggerAutorizacao));
    for (const char* t : kTabelasDavPv) {
      try {
        AjustaChaveDavPv(QString::fromLatin1(t));
      } catch (const EErro& e) {
        throw EErro(dpb_comCausa(QString::fromUtf8("Não foi possível atualizar a tabela %1.").arg(QLatin1String(t)),
                                 e));
      }
    }
  } catch (const EErro&) {
    // The triggers switched off so far go back on before the failure leaves;
    // a failure of their own is the lesser one.
    try {
      // A second error from here is swallowed, and the throw below still passes on the error that
      // stopped the run, since the inner handler has ended by then.
      ReabilitaTriggers();
    } catch (const EErro&) {
    }
    throw;
  }
  // Placed outside the try block: if restoring fails here, the error goes to the caller directly
  // and the handler above does not try the same work again.
  ReabilitaTriggers();
}

// Adds the parameter columns an older PARAMDAV lacks, and MPDOBEM to KITITEM. It returns false
// only when there is no connection; true means the check ran, also when neither table exists. Any
// failure raises EErro.
bool TDAVPreparaBanco::PCriaCamposParamDav()
{
  if (!m_conexao) return false;
  try {
    // A run that failed before making the tables leaves them to the next one.
    const auto existe = [this](const char* tabela) {
      // Asks the catalogue and not m_tabelas, which is filled by Executar and would be empty if
      // this method is called on its own. The name must be in upper case.
      const auto consulta = CriaQuery();
      TConsulta& q = *consulta;
      q.setSQL(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = :T"));
      q.ParamByName(QStringLiteral("T")).setAsString(QString::fromLatin1(tabela));
      q.Open();
      return q.Fields(0).AsInteger() > 0;
    };
    if (existe("PARAMDAV"))
      for (const TCampoParamDav& c : kCamposParamDav)
        AdicionaSeFaltar(QStringLiteral("PARAMDAV"), QString::fromLatin1(c.nome), c.tipo, c.tamanho, c.aceitaNulos,
                         QString::fromLatin1(c.padrao));
    // The kTabelasDav text for KITITEM does not include MPDOBEM, so even a newly made table
    // receives the column from this step.
    if (existe("KITITEM"))
      AdicionaSeFaltar(QStringLiteral("KITITEM"), QStringLiteral("MPDOBEM"), dvInteiro, 0, true, QString());
  } catch (const EErro& e) {
    // The last line of the message is the class name of the original error, which would otherwise
    // be lost because a plain EErro is thrown in its place.
    throw EErro("Houve um problema ao verificar se todos os campos da tabela PARAMDAV foram criados.\r" +
                e.mensagem() + "\r" + e.nomeClasse());
  }
  return true;
}
