/*
 * Brings a database to the 22.08 state: it replaces triggers on NFENTRI and LOTEMOVBAIXA, adds
 * parameters, keys and generators, and writes the web-service addresses of the fiscal documents.
 * PPasso2208 hands p2208_corpo to PExecutaPasso, and p2208_corpo calls the other routines in a
 * fixed sequence. That sequence matters where several groups write the same state's row, because
 * the later call has the last word. Trigger bodies are put together from string fragments that
 * rely on each other's variable names. Addresses are built from a host key such as NFCE.GO.H and a
 * path, so the hosts themselves do not appear here.
 */
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "schema/UAtualizacaoBaseDados.h"
#include "schema/steps/UApoioPassosNovos.h"
#include "schema/steps/UColunasPasso.h"
#include "schema/steps/UEnderecosAtualizacao.h"
#include "schema/steps/UPassosBanco1705.h"
#include "schema/steps/UPassosNovosBanco22.h"
#include "schema/steps/USementesPassosNovos.h"

// The name that row 3 of the newer list is registered under; it gates the step, so another text
// would make another step.
const QString kPasso2208 = QStringLiteral("ATUALIZANDO BANCO 22.08");

namespace {

// Guards the work on tables that some databases do not have, so that the step can pass over them
// instead of failing.
bool p2208_tabela(TUtilsAtualizaBD& m, const char* tabela)
{
  return m.FVerificaExiste({}, QString::fromLatin1(tabela), tvTabela);
}

// Builds the key a host is looked up by: ("NFCE", "GO", false) gives NFCE.GO.H and the same with
// true gives NFCE.GO.P.
QString p2208_ambienteHost(const QString& prefixo, const QString& uf, bool producao)
{
  return prefixo + "." + uf + (producao ? ".P" : ".H");
}

// ---- Stored logic ----

// The amounts of a fuel item's tax substitution carried into COMPPROD.
QString p2208_grupoRepasse(const char* registro, bool calculaBase)
{
  // The record is a parameter because a delete trigger has no NEW row and an insert trigger no OLD
  // one. The text returned stops inside an open BEGIN, so p2208_grupoRepasseFim must be appended
  // to close it.
  const QString r = QString::fromLatin1(registro);
  // ANP and PRODUTOSUBSTRIB get a value before the SELECT because a SELECT INTO that finds no row
  // leaves its variables as they were. A product without CODPRODANP leaves the trigger at once, so
  // COMPPROD is not touched for it.
  QString corpo = QStringLiteral("DECLARE VARIABLE ANP VARCHAR(20);\r"
                                 "DECLARE VARIABLE PRODUTOSUBSTRIB DOUBLE PRECISION;\r"
                                 "DECLARE VARIABLE ALIQICM DOUBLE PRECISION;\r"
                                 "DECLARE VARIABLE B DOUBLE PRECISION;\r"
                                 "DECLARE VARIABLE VQUANT DOUBLE PRECISION;\r"
                                 "DECLARE VARIABLE VBASE DOUBLE PRECISION;\r"
                                 "DECLARE VARIABLE VVALOR DOUBLE PRECISION;\r"
                                 "BEGIN\r"
                                 "  ANP = '';\r"
                                 "  PRODUTOSUBSTRIB = 0;\r") +
                  "  SELECT COALESCE(CODPRODANP, ''), COALESCE(LUCROSUBSTRIB, 0) FROM PRODUTO WHERE CODPROD = " + r +
                  ".CODPROD INTO :ANP, :PRODUTOSUBSTRIB;\r"
                  "  IF (COALESCE(ANP, '') = '') THEN EXIT;\r";
  if (calculaBase) {
    // Amounts stated on the item win over computed ones: BASESTVALOR, then VALORBCSTRETIDO, then B
    // times LUCROSUBSTRIB; the value follows the same pattern with ALIQICM from the supplier's
    // state. For example, 10 units at 5.00 less 0.50 give 45, and 3 of charges plus 2 of freight
    // make B 50. With LUCROSUBSTRIB 30 the base is 15, and with ALIQICM 18 the value is 9.
    corpo += QStringLiteral(
      "  B = (COALESCE(NEW.QUANTIDADE, 0) * (COALESCE(NEW.PRECONF, 0) - COALESCE(NEW.DESCVLR, 0))) + "
      "COALESCE(NEW.VLRRATEIOENCARGOS, 0) + COALESCE(NEW.VLRRATEIOFRETE, 0);\r"
      "  ALIQICM = 0;\r"
      "  SELECT FIRST 1 COALESCE(E.ALIQICM, 0) FROM FORNECE F JOIN ESTADOS E ON E.ESTADO = F.ESTADO "
      "WHERE F.CODFORNEC = NEW.CODFORNEC INTO :ALIQICM;\r"
      "  IF (COALESCE(NEW.BASESTVALOR, 0) <> 0) THEN VBASE = NEW.BASESTVALOR;\r"
      "  ELSE IF (COALESCE(NEW.VALORBCSTRETIDO, 0) <> 0) THEN VBASE = NEW.VALORBCSTRETIDO;\r"
      "  ELSE VBASE = B * PRODUTOSUBSTRIB / 100;\r"
      "  IF (COALESCE(NEW.VALORSUBSTRIB, 0) <> 0) THEN VVALOR = NEW.VALORSUBSTRIB;\r"
      "  ELSE IF (COALESCE(NEW.VALORICMSSTRETIDO, 0) <> 0) THEN VVALOR = NEW.VALORICMSSTRETIDO;\r"
      "  ELSE VVALOR = B * COALESCE(ALIQICM, 0) / 100;\r"
      "  VQUANT = COALESCE(NEW.QTDUNIDSAIDA, 0);\r");
  } else {
    // The delete trigger comes this way: there is no NEW row to compute from, so the three amounts
    // are read from the columns of OLD.
    corpo += QStringLiteral("  VQUANT = COALESCE(OLD.QTDUNIDSAIDA, 0);\r"
                            "  VBASE = COALESCE(OLD.BASESTVALOR, 0);\r"
                            "  VVALOR = COALESCE(OLD.VALORSUBSTRIB, 0);\r");
  }
  return corpo;
}

// Closes the body opened by p2208_grupoRepasse and applies VQUANT, VBASE and VVALOR with the given
// sign. The COALESCE makes a total that is still null count as 0, since null plus a number would
// stay null. If COMPPROD has no row for the branch, product and grade, the UPDATE changes nothing
// and raises no error.
QString p2208_grupoRepasseFim(const char* registro, const char* sinal)
{
  const QString r = QString::fromLatin1(registro), s = QString::fromLatin1(sinal);
  return "  UPDATE COMPPROD SET QUANTIDADEENTRADA = COALESCE(QUANTIDADEENTRADA, 0) " + s +
         " :VQUANT, VALORBCSTENTRADA = COALESCE(VALORBCSTENTRADA, 0) " + s +
         " :VBASE, VALORICMSSTENTRADA = COALESCE(VALORICMSSTENTRADA, 0) " + s + " :VVALOR WHERE CODEMPRESA = " + r +
         ".CODEMPRESA AND CODPROD = " + r + ".CODPROD AND CODGRADE = " + r + ".CODGRADE;\rEND";
}

// The three triggers share the same opening and closing fragments and differ in the record they
// read, the sign and, for updates, a subtraction in between. A variable renamed in one fragment
// has to be renamed in the others.
void p2208_triggersNfentri(TUtilsAtualizaBD& m)
{
  const QString t = QStringLiteral("NFENTRI");
  m.fbAtualizaTrigger(t, QStringLiteral("NFENTRI_GRUPOREPASSE_AI"), ttAfterInsert,
                      p2208_grupoRepasse("NEW", true) + p2208_grupoRepasseFim("NEW", "+"));
  // An update carries the difference: what the new values give less what
  // the old row had carried.
  m.fbAtualizaTrigger(t, QStringLiteral("NFENTRI_GRUPOREPASSE_AU"), ttAfterUpdate,
                      p2208_grupoRepasse("NEW", true) +
                        QStringLiteral("  VQUANT = VQUANT - COALESCE(OLD.QTDUNIDSAIDA, 0);\r"
                                       "  VBASE = VBASE - COALESCE(OLD.BASESTVALOR, 0);\r"
                                       "  VVALOR = VVALOR - COALESCE(OLD.VALORSUBSTRIB, 0);\r") +
                        p2208_grupoRepasseFim("NEW", "+"));
  // The minus sign takes the deleted row's amounts out of the totals again.
  m.fbAtualizaTrigger(t, QStringLiteral("NFENTRI_GRUPOREPASSE_AD"), ttAfterDelete,
                      p2208_grupoRepasse("OLD", false) + p2208_grupoRepasseFim("OLD", "-"));
}

// The branch's UTILIZADAV into MUTILIZADAV, and the candidate batches of the
// movement `r` (NEW or OLD).
QString p2208_inicioLote(const QString& r)
{
  // The variable is set to 0 first, so a branch with no UTILIZADAV row in PARADIVEMP behaves like
  // one that has it switched off; the second COALESCE covers a null. The trigger that uses this
  // fragment must declare MUTILIZADAV itself.
  return "  MUTILIZADAV = 0;\r"
         "  SELECT COALESCE(CAMPOINTEGER, 0) FROM PARADIVEMP WHERE ID_CODEMPRESA = " + r +
         ".CODEMPRESA AND ID_DESCRICAO = 'UTILIZADAV' INTO :MUTILIZADAV;\r"
         "  MUTILIZADAV = COALESCE(MUTILIZADAV, 0);\r";
}
QString p2208_candidatos(const QString& r)
{
  // With MUTILIZADAV at 0, every LOTES row of the same branch, product and batch code is a
  // candidate, whatever supplier or document it came from. Above 0, the row's ID must also equal
  // the movement's ID_LOTE.
  return "CODEMPRESA = " + r + ".CODEMPRESA AND CODPROD = " + r + ".CODPROD AND CODLOTE = " + r +
         ".CODLOTE AND (:MUTILIZADAV <= 0 OR ID = " + r + ".ID_LOTE)";
}
// Finds again the LOTES row the cursor stands on, through the variables the FOR SELECT has just
// filled. The candidate condition would not do here, because it can match several rows and each
// would then receive the amount.
const QString kP2208ChaveLote = QStringLiteral(
  "CODEMPRESA = :VCODEMPRESA AND TIPOMOV = :VTIPOMOV AND CODFORNEC = :VCODFORNEC AND DOCUMENTO = :VDOCUMENTO "
  "AND CODPROD = :VCODPROD AND CODLOTE = :VCODLOTE AND (:MUTILIZADAV <= 0 OR ID = :VID)");
// Declares what the insert and delete triggers use in common: Q is what remains to be spread,
// VQUANT what the current batch offers, VTOMA what is taken from it, and the rest is the key of
// that batch.
const QString kP2208Variaveis = QStringLiteral("DECLARE VARIABLE MUTILIZADAV INTEGER;\r"
                                               "DECLARE VARIABLE Q DOUBLE PRECISION;\r"
                                               "DECLARE VARIABLE VQUANT DOUBLE PRECISION;\r"
                                               "DECLARE VARIABLE VTOMA DOUBLE PRECISION;\r"
                                               "DECLARE VARIABLE VCODEMPRESA VARCHAR(2);\r"
                                               "DECLARE VARIABLE VTIPOMOV VARCHAR(2);\r"
                                               "DECLARE VARIABLE VCODFORNEC VARCHAR(6);\r"
                                               "DECLARE VARIABLE VDOCUMENTO VARCHAR(10);\r"
                                               "DECLARE VARIABLE VCODPROD VARCHAR(6);\r"
                                               "DECLARE VARIABLE VCODLOTE VARCHAR(20);\r"
                                               "DECLARE VARIABLE VID INTEGER;\r");
// Must list the same seven columns in the same order as kP2208Destinos. The triggers append one
// quantity to each list, so a column added to just one of them would shift the values into the
// wrong variables.
const QString kP2208Colunas =
  QStringLiteral("CODEMPRESA, TIPOMOV, CODFORNEC, DOCUMENTO, CODPROD, CODLOTE, ID");
const QString kP2208Destinos =
  QStringLiteral(":VCODEMPRESA, :VTIPOMOV, :VCODFORNEC, :VDOCUMENTO, :VCODPROD, :VCODLOTE, :VID");

void p2208_triggersLotes(TUtilsAtualizaBD& m)
{
  const QString t = QStringLiteral("LOTEMOVBAIXA");
  // A deleted write-off given back over the candidate batches in this order.
  const auto devolve = [](const QString& ordem) {
    // Each batch gives back at most what was written off from it, and Q carries the rest to the
    // next. With Q at 7 and batches holding write-offs of 5 and 4, the first gives back 5 and the
    // second 2. Once Q reaches 0 the remaining rows are read but not changed.
    return "    FOR SELECT " + kP2208Colunas + ", COALESCE(QTDEBAIXADA, 0) FROM LOTES WHERE " + p2208_candidatos("OLD") +
           " ORDER BY " + ordem + " INTO " + kP2208Destinos + ", :VQUANT DO\r"
           "    BEGIN\r"
           "      IF (Q > 0) THEN\r"
           "      BEGIN\r"
           "        IF (VQUANT < Q) THEN VTOMA = VQUANT; ELSE VTOMA = Q;\r"
           "        UPDATE LOTES SET QTDEBAIXADA = COALESCE(QTDEBAIXADA, 0) - :VTOMA WHERE " + kP2208ChaveLote + ";\r"
           "        Q = Q - VTOMA;\r"
           "      END\r"
           "    END\r";
  };
  // An insert is written off against the batches with the oldest DT_ENTRADA first, each up to its
  // free balance, QUANTIDADE less QTDEBAIXADA. A movement of 7 over balances of 5 and 4 takes 5
  // and then 2. A batch with no balance left is passed over, and whatever the batches cannot cover
  // stays out of LOTES without an error.
  m.fbAtualizaTrigger(
    t, QStringLiteral("LOTEMOVBAIXA_AI0"), ttAfterInsert,
    kP2208Variaveis + "BEGIN\r" + p2208_inicioLote("NEW") +
      "  Q = COALESCE(NEW.QUANTIDADE, 0);\r"
      "  FOR SELECT " + kP2208Colunas + ", COALESCE(QUANTIDADE, 0) - COALESCE(QTDEBAIXADA, 0) FROM LOTES WHERE " +
      p2208_candidatos("NEW") + " ORDER BY DT_ENTRADA INTO " + kP2208Destinos + ", :VQUANT DO\r"
      "  BEGIN\r"
      "    IF (VQUANT > 0 AND (Q > 0 OR NEW.TIPOMOV IN ('02', '52'))) THEN\r"
      "    BEGIN\r"
      "      IF (Q = 0 OR VQUANT < Q) THEN VTOMA = VQUANT; ELSE VTOMA = Q;\r"
      "      UPDATE LOTES SET QTDEBAIXADA = COALESCE(QTDEBAIXADA, 0) + :VTOMA WHERE " + kP2208ChaveLote + ";\r"
      "      Q = Q - VTOMA;\r"
      "    END\r"
      "  END\r"
      "END");
  // Undoes a write-off from the other end: without MUTILIZADAV the newest batches come first, the
  // reverse of the insert. With it, the candidates are already narrowed to the movement's ID_LOTE,
  // so the long ORDER BY decides merely among rows that share that ID.
  m.fbAtualizaTrigger(
    t, QStringLiteral("LOTEMOVBAIXA_AD0"), ttAfterDelete,
    kP2208Variaveis + "BEGIN\r" + p2208_inicioLote("OLD") +
      "  Q = COALESCE(OLD.QUANTIDADE, 0);\r"
      "  IF (MUTILIZADAV > 0) THEN\r"
      "  BEGIN\r" +
      devolve(QStringLiteral("CODEMPRESA DESC, TIPOMOV DESC, CODFORNEC DESC, DOCUMENTO DESC, CODPROD DESC, CODLOTE DESC, "
                             "QUANTIDADE DESC, QTDEBAIXADA DESC")) +
      "  END\r"
      "  ELSE\r"
      "  BEGIN\r" +
      devolve(QStringLiteral("DT_ENTRADA DESC")) +
      "  END\r"
      "END");
  // Acts just when MUTILIZADAV is above 0, where ID_LOTE names the batch to correct and no
  // spreading is needed. A movement with TIPOMOV above '50', compared as text, that goes from 3 to
  // 5 raises QTDEBAIXADA by 2; the other types apply the difference with the opposite sign.
  m.fbAtualizaTrigger(t, QStringLiteral("LOTEMOVBAIXA_AU0"), ttAfterUpdate,
                      QStringLiteral("DECLARE VARIABLE MUTILIZADAV INTEGER;\rBEGIN\r") + p2208_inicioLote("NEW") +
                        "  IF (MUTILIZADAV > 0) THEN\r"
                        "  BEGIN\r"
                        "    IF (NEW.TIPOMOV > '50') THEN\r"
                        "      UPDATE LOTES SET QTDEBAIXADA = COALESCE(QTDEBAIXADA, 0) - COALESCE(OLD.QUANTIDADE, 0) + "
                        "COALESCE(NEW.QUANTIDADE, 0) WHERE CODEMPRESA = NEW.CODEMPRESA AND CODPROD = NEW.CODPROD AND "
                        "ID = NEW.ID_LOTE AND CODLOTE = NEW.CODLOTE;\r"
                        "    ELSE\r"
                        "      UPDATE LOTES SET QTDEBAIXADA = COALESCE(QTDEBAIXADA, 0) + COALESCE(OLD.QUANTIDADE, 0) - "
                        "COALESCE(NEW.QUANTIDADE, 0) WHERE CODEMPRESA = NEW.CODEMPRESA AND CODPROD = NEW.CODPROD AND "
                        "ID = NEW.ID_LOTE AND CODLOTE = NEW.CODLOTE;\r"
                        "  END\r"
                        "END");
  // A movement without a positive QUANTRESERVADA leaves before the parameter is read, so ordinary
  // write-offs do not touch QTDERESERVADA.
  m.fbAtualizaTrigger(t, QStringLiteral("RESERVALOTE_AI0"), ttAfterInsert,
                      QStringLiteral("DECLARE VARIABLE MUTILIZADAV INTEGER;\rBEGIN\r") +
                        "  IF (COALESCE(NEW.QUANTRESERVADA, 0) <= 0) THEN EXIT;\r" + p2208_inicioLote("NEW") +
                        "  UPDATE LOTES SET QTDERESERVADA = COALESCE(QTDERESERVADA, 0) + NEW.QUANTRESERVADA WHERE " +
                        p2208_candidatos("NEW") + ";\rEND");
  // Keeps the same guard as the insert trigger, so a deletion takes back no reservation that the
  // insert would have ignored.
  m.fbAtualizaTrigger(t, QStringLiteral("REMOVERESERVA_AD0"), ttAfterDelete,
                      QStringLiteral("DECLARE VARIABLE MUTILIZADAV INTEGER;\rBEGIN\r") +
                        "  IF (COALESCE(OLD.QUANTRESERVADA, 0) <= 0) THEN EXIT;\r" + p2208_inicioLote("OLD") +
                        "  UPDATE LOTES SET QTDERESERVADA = COALESCE(QTDERESERVADA, 0) - OLD.QUANTRESERVADA WHERE " +
                        p2208_candidatos("OLD") + ";\rEND");
}

// ---- Web-service and schema-file rows ----

struct TServicoWs {
  const char* tipo;
  const char* caminho;
};

// Writes one NFC-e address, with production stored as environment "1" and homologation as "2". The
// address is https plus the host found under chaveHost plus caminho. The version is 4.00 unless
// the caller says otherwise, as groups A and E do with 1.00 and 3.10.
void p2208_nfce(TUtilsAtualizaBD& m, const QString& uf, const QString& tipo, bool producao, const QString& chaveHost,
                const QString& caminho, const QString& versao = QStringLiteral("4.00"))
{
  m.PAlterarWebServiceNFCe(uf, tipo, producao ? QStringLiteral("1") : QStringLiteral("2"),
                           FUrlHttpsAtualizacao(chaveHost, caminho), versao);
}

// Group A: NFC-e event reception of layout 1.00.
void p2208_grupoA(TUtilsAtualizaBD& m)
{
  // Type "4" is also the position of event reception in the 4.00 lists of p2208_servicosNfce; what
  // sets these rows apart is the version.
  const QString v = QStringLiteral("1.00"), t = QStringLiteral("4");
  // Mato Grosso do Sul looks its host up under NFCEEV here, while its 4.00 services use NFCE.
  p2208_nfce(m, "MS", t, true, "NFCEEV.MS.P", "/producao/services2/RecepcaoEvento", v);
  p2208_nfce(m, "MS", t, false, "NFCEEV.MS.H", "/homologacao/services2/RecepcaoEvento", v);
  // The path is the same in both environments, so the host key alone separates production from
  // homologation.
  p2208_nfce(m, "GO", t, true, "NFCE.GO.P", "/nfe/services/v2/RecepcaoEvento?wsdl", v);
  p2208_nfce(m, "GO", t, false, "NFCE.GO.H", "/nfe/services/v2/RecepcaoEvento?wsdl", v);
  p2208_nfce(m, "CE", t, false, "NFCE.CE.H", "/nfce/services/RecepcaoEvento?WSDL", v);
  p2208_nfce(m, "CE", t, true, "NFCE.CE.P", "/nfce/services/RecepcaoEvento?WSDL", v);
}

// The six NFC-e 4.00 services of a state.
QStringList p2208_servicosNfce(const QString& uf)
{
  // The position in each list is the service type, so the order is part of the data: status,
  // authorisation, authorisation result, event, number voiding, query. Swapping two paths would
  // store them under each other's type.
  static const QHash<QString, QStringList> c = {
    {"AM", {"/nfce-services/services/NfeStatusServico4", "/nfce-services/services/NfeAutorizacao4",
            "/nfce-services/services/NfeRetAutorizacao4", "/nfce-services/services/RecepcaoEvento4",
            "/nfce-services/services/NfeInutilizacao4", "/nfce-services/services/NfeConsulta4"}},
    {"GO", {"/nfe/services/NFeStatusServico4?wsdl", "/nfe/services/NFeAutorizacao4?wsdl",
            "/nfe/services/NFeRetAutorizacao4?wsdl", "/nfe/services/NFeRecepcaoEvento4?wsdl",
            "/nfe/services/NFeInutilizacao4?wsdl", "/nfe/services/NFeConsultaProtocolo4?wsdl"}},
    {"MS", {"/ws/NFeStatusServico4", "/ws/NFeAutorizacao4", "/ws/NFeRetAutorizacao4", "/ws/NFeRecepcaoEvento4",
            "/ws/NFeInutilizacao4", "/ws/NFeConsultaProtocolo4"}},
    {"MT", {"/nfcews/services/NfeStatusServico4", "/nfcews/services/NfeAutorizacao4",
            "/nfcews/services/NfeRetAutorizacao4", "/nfcews/services/RecepcaoEvento4",
            "/nfcews/services/NfeInutilizacao4", "/nfcews/services/NfeConsulta4"}},
    {"PR", {"/nfce/NFeStatusServico4", "/nfce/NFeAutorizacao4", "/nfce/NFeRetAutorizacao4",
            "/nfce/NFeRecepcaoEvento4", "/nfce/NFeInutilizacao4", "/nfce/NFeConsultaProtocolo4"}},
    {"RS", {"/ws/NfeStatusServico/NfeStatusServico4.asmx", "/ws/NfeAutorizacao/NFeAutorizacao4.asmx",
            "/ws/NfeRetAutorizacao/NFeRetAutorizacao4.asmx", "/ws/recepcaoevento/recepcaoevento4.asmx",
            "/ws/nfeinutilizacao/nfeinutilizacao4.asmx", "/ws/NfeConsulta/NfeConsulta4.asmx"}},
    {"SP", {"/ws/nfestatusservico4.asmx", "/ws/nfeautorizacao4.asmx", "/ws/nferetautorizacao4.asmx",
            "/ws/nferecepcaoevento4.asmx", "/ws/nfeinutilizacao4.asmx", "/ws/nfeconsultaprotocolo4.asmx"}},
    {"MG", {"/nfce/services/NFeStatusServico4", "/nfce/services/NFeAutorizacao4", "/nfce/services/NFeRetAutorizacao4",
            "/nfce/services/NFeRecepcaoEvento4", "/nfce/services/NFeInutilizacao4",
            "/nfce/services/NFeConsultaProtocolo4"}},
  };
  // SV uses the paths of RS. A state without an entry gets an empty list, and the caller's loop
  // then writes nothing for it.
  return c.value(uf == QLatin1String("SV") ? QStringLiteral("RS") : uf);
}

void p2208_servicosDoEstado(TUtilsAtualizaBD& m, const QString& uf, bool producao)
{
  const QStringList caminhos = p2208_servicosNfce(uf);
  // The index plus one is the type: for AM in homologation, i = 0 writes type "1" with the host
  // key NFCE.AM.H and the status path. For SV just the paths are borrowed from RS, as its host key
  // is still NFCE.SV.H or NFCE.SV.P.
  for (int i = 0; i < caminhos.size(); ++i)
    p2208_nfce(m, uf, QString::number(i + 1), producao, p2208_ambienteHost("NFCE", uf, producao), caminhos[i]);
}

// Group B: the NFC-e 4.00 services, homologation first.
void p2208_grupoB(TUtilsAtualizaBD& m)
{
  // A state added here also needs its six paths in p2208_servicosNfce and a host key for each
  // environment.
  for (const char* uf : {"AM", "GO", "MS", "MT", "PR", "RS", "SP", "SV"}) {
    p2208_servicosDoEstado(m, QString::fromLatin1(uf), false);
    p2208_servicosDoEstado(m, QString::fromLatin1(uf), true);
  }
}

struct TConsultaNfce {
  const char* uf;
  const char* consulta;
  const char* consultaH; // null: the same
  // The paths of this field and the next end in "?", so that the parameters of the code can follow
  // directly.
  const char* qrcode;
  const char* qrcodeH;   // null: the same
};

const TConsultaNfce kP2208Consultas[] = {
  {"AC", "/nfce/consulta", nullptr, "/nfce/qrcode?", nullptr},
  {"AL", "/consultaNFCe.htm", nullptr, "/QRCode/consultarNFCe.jsp?", nullptr},
  {"AM", "/nfceweb/formConsulta.do", nullptr, "/nfceweb/consultarNFCe.jsp?", nullptr},
  {"AP", "/sate/seg/SEGf_AcessarFuncao.jsp?cdFuncao=FIS_1261", "/sate1/seg/SEGf_AcessarFuncao.jsp?cdFuncao=FIS_1261",
   "/nfce/nfcep.php?", "/nfcehml/nfce.php?"},
  {"BA", "/servicos/nfce/default.aspx", nullptr, "/servicos/nfce/modulos/geral/NFCEC_consulta_chave_acesso.aspx?",
   nullptr},
  {"DF", "/NFCE/", nullptr, "/ConsultarNFCe.aspx?", nullptr},
  {"ES", "/ConsultaNFCe", nullptr, "/ConsultaNFCe/qrcode.aspx?", nullptr},
  {"GO", "/post/ver/214344/consulta-nfce", "/post/ver/214413/consulta-nfc-e-homologacao?", "/nfeweb/sites/nfce/danfeNFCe?",
   nullptr},
  {"MA", "/portal/consultarNFCe.jsp", nullptr, "/portal/consultarNFCe.jsp?", nullptr},
  {"MT", "/nfce/consultanfce", nullptr, "/nfce/consultanfce?", nullptr},
  {"MS", "/nfce/", nullptr, "/nfce/QRcode?", nullptr},
  {"PA", "/portal/view/consultas/nfce/consultanfce.seam", nullptr, "/portal/view/consultas/nfce/nfceForm.seam?",
   "/portal-homologacao/view/consultas/nfce/nfceForm.seam?"},
  {"PB", "/nfce", "/nfcehom", "/nfce?", "/nfcehom?"},
  {"PE", "/nfce-web/consultarNFCe", nullptr, "/nfce-web/consultarNFCe?", nullptr},
  {"PI", "/nfceweb/consultarNFCe.jsf?", "/nfceweb-homologacao/consultarNFCe.jsf?", "/nfceweb/consultarNFCe.jsf?",
   "/nfceweb-homologacao/consultarNFCe.jsf?"},
  {"PR", "/", nullptr, "/nfce/qrcode?", nullptr},
  {"RJ", "/consulta", nullptr, "/consultaNFCe/QRCode?", nullptr},
  {"RN", "/portalDFE/NFCe/ConsultaNFCe.aspx", nullptr, "/consultarNFCe.aspx?", nullptr},
  {"RR", "/nfce/consulta", nullptr, "/nfce/servlet/qrcode?", nullptr},
  {"RS", "/NFE/NFE-NFC.aspx", nullptr, "/NFCE/NFCE-COM.aspx?", nullptr},
  {"RO", "/", nullptr, "/consultanfce/consulta.jsp?", nullptr},
  {"SP", "/NFCeConsultaPublica", nullptr, "/qrcode?", nullptr},
  {"SE", "/portal/portalNoticias.jsp", nullptr, "/nfce/qrcode?", nullptr},
  {"TO", "/portal-nfce/consultarNFCe.jsf", "/portal-nfce-homologacao/consultarNFCe.jsf", "/nfce/qrcode?", nullptr},
};

// The QR-code host of a state: its own setting, else the consultation page's.
QString p2208_hostQr(const QString& uf, bool producao)
{
  // For SP in production the answer is NFCEQ.SP.P if that key has an address, and NFCEC.SP.P if
  // not.
  const QString proprio = p2208_ambienteHost("NFCEQ", uf, producao);
  try {
    // Called for its exception alone; the address is thrown away because the caller needs the key
    // and not the host. Any EErro raised here leads to the fallback, whatever its cause.
    FEnderecoAtualizacao(proprio);
    return proprio;
  } catch (const EErro&) {
    return p2208_ambienteHost("NFCEC", uf, producao);
  }
}

// Group C: consultation pages and QR-code addresses.
void p2208_grupoC(TUtilsAtualizaBD& m)
{
  for (const TConsultaNfce& c : kP2208Consultas) {
    const QString uf = QString::fromLatin1(c.uf);
    // A null homologation path takes the production one: AC uses /nfce/consulta in both
    // environments, while AP has a path of its own for each.
    const QString cH = QString::fromLatin1(c.consultaH ? c.consultaH : c.consulta);
    const QString qH = QString::fromLatin1(c.qrcodeH ? c.qrcodeH : c.qrcode);
    // "C" marks the consultation page and "Q" the QR-code address. Each is written for production
    // and homologation, which makes four rows per state.
    p2208_nfce(m, uf, "C", true, p2208_ambienteHost("NFCEC", uf, true), QString::fromLatin1(c.consulta));
    p2208_nfce(m, uf, "C", false, p2208_ambienteHost("NFCEC", uf, false), cH);
    p2208_nfce(m, uf, "Q", true, p2208_hostQr(uf, true), QString::fromLatin1(c.qrcode));
    p2208_nfce(m, uf, "Q", false, p2208_hostQr(uf, false), qH);
  }
}

// Group D: the NFC-e schema files.
void p2208_grupoD(TUtilsAtualizaBD& m)
{
  // The two PCN files carry v1.00 in their names but are stored with version 4.00 like the others;
  // the last column is the version written to the table, not the one in the file name.
  static const char* const kArquivos[][5] = {{"6", "NFC", "3", "leiauteNFe_v4.00.xsd", "4.00"},
                                             {"7", "NFC", "4", "nfe_v4.00.xsd", "4.00"},
                                             {"8", "NFC", "2", "tiposBasico_v4.00.xsd", "4.00"},
                                             {"9", "PCN", "1", "envEventoCancNFe_v1.00.xsd", "4.00"},
                                             {"10", "PCN", "2", "procEventoCancNFe_v1.00.xsd", "4.00"}};
  // The statement has no MATCHING clause, so Firebird matches on the table's primary key: a second
  // run updates these five rows instead of adding them again.
  for (const auto& a : kArquivos)
    PExecutaComTitulo(m,
                      QStringLiteral("UPDATE OR INSERT INTO PARANFCEXSD (IDNFCEXSD, TIPOARQUIVO, ORDEM, NOMEARQUIVO, "
                                     "VERSAOXML) VALUES (:ID, :TIPO, :ORDEM, :NOME, :VERSAO)"),
                      {{"ID", a[0]}, {"TIPO", a[1]}, {"ORDEM", a[2]}, {"NOME", a[3]}, {"VERSAO", a[4]}},
                      QStringLiteral("Erro ao atualizar a tabela \"PARANFCEXSD\"."));
}

// The NF-e counterpart of p2208_nfce: same environment codes and address building, but written
// through PAlterarWebServiceVersao and with the version fixed at 4.00.
void p2208_nfe(TUtilsAtualizaBD& m, const QString& uf, const QString& tipo, bool producao, const QString& chaveHost,
               const QString& caminho)
{
  m.PAlterarWebServiceVersao(uf, tipo, producao ? QStringLiteral("1") : QStringLiteral("2"),
                             FUrlHttpsAtualizacao(chaveHost, caminho), QStringLiteral("4.00"));
}

// Group E: national event services, and RN's QR code of layout 3.10.
void p2208_grupoE(TUtilsAtualizaBD& m)
{
  // AN and SN share this path, so the four rows below differ in their hosts.
  const QString caminho = QStringLiteral("/NFeRecepcaoEvento4/NFeRecepcaoEvento4.asmx");
  p2208_nfe(m, "AN", "8", true, "NFE.SVAN.P", caminho);
  p2208_nfe(m, "AN", "8", false, "NFE.SVAN.H", caminho);
  p2208_nfe(m, "SN", "8", true, "NFE.SN.P", caminho);
  p2208_nfe(m, "SN", "8", false, "NFE.SN.H", caminho);
  // Stands beside the 4.00 row that group C writes for RN, with the same path. The host key is
  // given directly here and does not go through p2208_hostQr.
  p2208_nfce(m, "RN", "Q", true, "NFCEC.RN.P", "/consultarNFCe.aspx?", "3.10");
  p2208_nfce(m, "RN", "Q", false, "NFCEC.RN.H", "/consultarNFCe.aspx?", "3.10");
}

// Group F: Bahia's corrected pages, and Mato Grosso do Sul's services again.
void p2208_grupoF(TUtilsAtualizaBD& m)
{
  // Replaces what group C wrote for BA, using the separate host key NFCECORR, so it has to run
  // after that group or the earlier pages would come back.
  p2208_nfce(m, "BA", "C", true, "NFCECORR.BA.P", "/nfce/consulta");
  p2208_nfce(m, "BA", "Q", true, "NFCECORR.BA.P", "/servicos/nfce/qrcode.aspx?");
  p2208_nfce(m, "BA", "C", false, "NFCECORR.BA.H", "/nfce/consulta");
  p2208_nfce(m, "BA", "Q", false, "NFCECORR.BA.H", "/servicos/nfce/qrcode.aspx?");
  // Uses the same host keys and paths as group B, so the addresses it writes are the same ones.
  p2208_servicosDoEstado(m, "MS", true);
  p2208_servicosDoEstado(m, "MS", false);
}

// Group G: six municipal NFS-e services.
void p2208_grupoG(TUtilsAtualizaBD& m)
{
  // The three paths of one service, for the portal, production and homologation; each is joined to
  // a host key of its own.
  struct TNfse {
    const char* portal;
    const char* producao;
    const char* homologacao;
  };
  // The position in the table is the service's id, from 0 to 5. New services go at the end,
  // because inserting one in the middle would give the following addresses to other ids.
  static const TNfse kNfse[] = {
    {"/nfse/", "/bhiss-ws/nfse?wsdl", "/bhiss-ws/nfse?wsdl"},
    {"/nfe", "/ws/lotenfe.asmx?WSDL", "/ws/lotenfe.asmx?WSDL&hom=true"},
    {"/senhaweb/login.aspx", "/WSNacional/nfse.asmx", "/WSNacional/nfse.asmx"},
    {"/NotaFiscal/index.php", "/WsNFe2/LoteRps.jws?wsdl", "/WsNFe2/LoteRps.jws?wsdl"},
    {"/nfse/", "/nfsews/services.svc", "/nfsewsteste/services.svc"},
    {"/iss-web/autenticidade/nfe.xhtml", "/nfe/snissdigitalsvc?wsdl", "/nfe/snissdigitalsvc?wsdl"},
  };
  // Entry 4, for example, combines the keys NFSE.4.PORTAL, NFSE.4.P and NFSE.4.H with /nfse/,
  // /nfsews/services.svc and /nfsewsteste/services.svc. The bound is a plain 6, so a row added to
  // the table also needs it raised.
  for (int i = 0; i < 6; ++i) {
    const QString id = QString::number(i);
    m.PAlterarWebServiceNFSE(id, FUrlHttpsAtualizacao("NFSE." + id + ".PORTAL", QString::fromLatin1(kNfse[i].portal)),
                             FUrlHttpsAtualizacao("NFSE." + id + ".P", QString::fromLatin1(kNfse[i].producao)),
                             FUrlHttpsAtualizacao("NFSE." + id + ".H", QString::fromLatin1(kNfse[i].homologacao)));
  }
}

// Group H: the NF-e services of the virtual authority, homologation first.
void p2208_grupoH(TUtilsAtualizaBD& m)
{
  // The types are not consecutive, which is why they are stored with the paths instead of being
  // derived from the position. Types "4" and "8" both lead to the event reception path.
  static const TServicoWs kVr[] = {{"1", "/ws/NfeStatusServico/NfeStatusServico4.asmx"},
                                   {"2", "/ws/NfeAutorizacao/NFeAutorizacao4.asmx"},
                                   {"3", "/ws/NfeRetAutorizacao/NFeRetAutorizacao4.asmx"},
                                   {"4", "/ws/recepcaoevento/recepcaoevento4.asmx"},
                                   {"6", "/ws/NfeConsulta/NfeConsulta4.asmx"},
                                   {"8", "/ws/recepcaoevento/recepcaoevento4.asmx"}};
  for (bool producao : {false, true})
    for (const TServicoWs& s : kVr)
      p2208_nfe(m, "VR", QString::fromLatin1(s.tipo), producao, producao ? "NFE.VR.P" : "NFE.VR.H",
                QString::fromLatin1(s.caminho));
}

// Group I: Tocantins' consultation page.
void p2208_grupoI(TUtilsAtualizaBD& m)
{
  // Overwrites the homologation and production pages that group C stored for TO, so it has to come
  // later in the step. The QR-code rows of TO are left as group C wrote them.
  p2208_nfce(m, "TO", "C", true, "NFCEC.TO.P", "/nfce/consulta");
  p2208_nfce(m, "TO", "C", false, "NFCEC.TO.H", "/nfce/consulta");
}

// ---- Local routines of the step ----

void p2208_atualizaXsd(TUtilsAtualizaBD& m) { m.fbAtualizaDados("A", "PARANFE", "AtualizouXSD = 'N'", {}); }

// Each branch's pre-sale generator, started above its greatest numeric
// pre-sale number; one already there is not touched.
void PCriaGeneratorsPreVenda(TUtilsAtualizaBD& m)
{
  // Takes the branches one by one, and what stops one of them, an unusable code or an existing
  // generator, does not keep the others from being handled.
  for (const QString& codigo : FCodigosFiliais(m)) {
    const QString f = codigo.trimmed();
    // The branch code becomes part of a name: only letters and digits.
    bool nomeValido = !f.isEmpty();
    // isLetterOrNumber also accepts accented letters, so the limit of 128 narrows it to ASCII.
    // Branch "01" leads to GenPreVenda01, while an empty code or one such as "0-1" is skipped
    // without a message.
    for (const QChar c : f) nomeValido = nomeValido && c.isLetterOrNumber() && c.unicode() < 128;
    if (!nomeValido) continue;
    const QString generator = "GenPreVenda" + f;
    if (m.FVerificaExiste(generator, {}, tvGenerator)) continue;
    // Starting from 0 means that an order number that is zero or negative does not count as the
    // greatest.
    qint64 maior = 0;
    TConsulta q(m.conexao());
    // The numbers are compared here after conversion and not with MAX in the query, because as
    // text "95" would rank above "120".
    q.setSQL(QStringLiteral("SELECT CODPEDIDO FROM PEDIDOC WHERE TIPOPEDIDO = '55' AND CODEMPRESA = :EMPRESA"));
    q.ParamByName(QStringLiteral("EMPRESA")).setAsString(f);
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
      bool ok = false;
      // A CODPEDIDO that is not a whole number fails the conversion and is ignored.
      const qint64 n = q.Fields(0).AsString().trimmed().toLongLong(&ok);
      if (ok && n > maior) maior = n;
    }
    // With orders "000120", "95" and "A7" the generator is set to 121; a branch with no usable
    // number gets 0.
    m.fbAtualizaGenerator(generator, maior > 0 ? maior + 1 : 0);
  }
}

// The obsolete table of the verticals' defaults dropped; a failure here is
// of no concern to the step and is not reported.
void PExcluiParamDavVerticais(TUtilsAtualizaBD& m)
{
  // The table is looked for first, so a database that no longer has it runs no DROP.
  try {
    if (m.FVerificaExiste({}, QStringLiteral("PARAMDAVVERTICAIS"), tvTabela))
      PExecutaSemRelatar(m, QStringLiteral("Drop Table ParamDavVerticais"));
  } catch (const EErro&) {
  }
}

// For each tax profile with unclassified rows still at PADRAO 0, marks them as default and gives
// the state rows that point to no taxation, link 0, a row to point to. A profile already treated
// has no such rows left and is skipped, so a second run changes nothing for it.
void PAjustaTributacaoPadraoPerfilImposto(TUtilsAtualizaBD& m)
{
  try {
    // The ids are read into a list, and the inner block ends their query before the first
    // transaction starts, so no cursor stays open over the updates.
    QList<qint64> perfis;
    {
      TConsulta q(m.conexao());
      q.setSQL(QStringLiteral("SELECT ID FROM PERFILIMPOSTO ORDER BY ID"));
      q.Open();
      for (q.First(); !q.Eof(); q.Next()) perfis << q.Fields(0).AsLargeInt();
    }
    for (const qint64 p : perfis) {
      TConsulta q(m.conexao());
      q.setSQL(QStringLiteral("SELECT ID FROM PERFILIMPOSTO_TRIBUTACAO WHERE ID_PERFILIMPOSTO = :PERFIL AND "
                              "CODCLASSIFICACAOFISCAL IS NULL AND PADRAO = 0"));
      q.ParamByName(QStringLiteral("PERFIL")).setAsLargeInt(p);
      q.Open();
      if (q.IsEmpty()) continue;
      // The query has no ORDER BY, so this is whichever row the database returns first. It must be
      // read before the update below, after which the same condition would find nothing.
      const QString primeiro = q.Fields(0).AsString();
      q.Close();
      // The profile's rows change together.
      m.PIniciaTransacao(1);
      try {
        TConsulta u(m.conexao());
        u.setSQL(QStringLiteral("UPDATE PERFILIMPOSTO_TRIBUTACAO SET PADRAO = 1 WHERE ID_PERFILIMPOSTO = :PERFIL AND "
                                "CODCLASSIFICACAOFISCAL IS NULL AND PADRAO = 0"));
        u.ParamByName(QStringLiteral("PERFIL")).setAsLargeInt(p);
        u.ExecSQL();
        // Moves just the state rows of this profile that hold 0; links that already name a
        // taxation row are kept.
        u.setSQL(QStringLiteral("UPDATE PERFILIMPOSTO_TRIBUTACAO_UF SET ID_PERFILIMPOSTO_TRIBUTACAO = :PRIMEIRO WHERE "
                                "ID_PERFILIMPOSTO = :PERFIL AND ID_PERFILIMPOSTO_TRIBUTACAO = 0"));
        u.ParamByName(QStringLiteral("PRIMEIRO")).setAsString(primeiro);
        u.ParamByName(QStringLiteral("PERFIL")).setAsLargeInt(p);
        u.ExecSQL();
        m.PConfirmaTransacao(1);
      } catch (const EErro&) {
        // The rollback covers the current profile alone. Profiles confirmed before it keep their
        // changes, and the rethrow leaves the loop, so the ones after it are not tried in this
        // run.
        m.PCancelaTransacao(1);
        throw;
      }
    }
  } catch (const EErro& e) {
    // The failure is reported here and not thrown further, so p2208_corpo can carry on with its
    // next item.
    m.PReportaErro(QStringLiteral("Erro ao atualizar estrutura da Classificação Fiscal do Perfil de Imposto"),
                   "Exceção: " + e.mensagem());
  }
}

// The numbers at the line ends give the order of the items, and some depend on earlier ones. An
// exception that an item lets out ends the list there, and calling the body again starts from the
// top, so a new item should bear being applied twice.
void p2208_corpo(TAtualizacaoBaseDados& m)
{
  p2208_triggersNfentri(m);                                                                      // 2
  PParaDivSeFaltar(m, "DATAVERSAODAV", "I", "CAMPODATE", {}, true);                              // 3
  p2208_atualizaXsd(m);                                                                          // 4
  PIdentidadePasso(m, "CADASTROCAMPOSROTINA", "ID", "GEN_CADASTROCAMPOSROTINA", "CADASTROCAMPOSROTINA_BI0"); // 5
  PInsereSeFaltar(m, "CADASTROCAMPOSROTINA", {"ROTINA", "CAMPO"}, {"CLIENTES", "TIPO DE VENDA"}); // 6
  // Comes after the identity of CADASTROCAMPOSROTINA, since a foreign key needs a unique or
  // primary key on the column it refers to. The name is checked first because adding a constraint
  // that already exists is an error.
  if (!m.FVerificaExiste("FK_CAMPOSHABILITADOSUSUARIO_1", "CAMPOSHABILITADOSUSUARIO", tvConstraint)) // 7
    m.PExecutaSQL(QStringLiteral("ALTER TABLE CAMPOSHABILITADOSUSUARIO ADD CONSTRAINT FK_CAMPOSHABILITADOSUSUARIO_1 "
                                 "FOREIGN KEY (ID_CADASTROCAMPOSROTINA) REFERENCES CADASTROCAMPOSROTINA (ID)"),
                  QStringLiteral("Erro ao atualizar a tabela \"CAMPOSHABILITADOSUSUARIO\"."), false);
  AtualizaPKardex_Preencimento2208(m);                                                               // 8
  p2208_atualizaXsd(m);                                                                          // 9
  if (p2208_tabela(m, "TROCA_MOTIVOS"))                                                          // 10
    PIdentidadePasso(m, "TROCA_MOTIVOS", "IDMOTIVO", "GEN_IDMOTIVOTROCA", "TROCA_MOTIVOS_BI0");
  // Outside the condition above, so this generator is asked for even where TROCA_MOTIVOS does not
  // exist.
  m.fbAtualizaGenerator(QStringLiteral("GEN_IDTROCA"));
  p2208_grupoA(m);                                                                               // 11
  // Gives the branches the parameter that the batch triggers read as MUTILIZADAV; at 0 they go by
  // batch code and not by ID_LOTE.
  PInsereParaDivEmpFiliais(m, "UTILIZADAV", "I", "CAMPOINTEGER", "0", {}, "0");                  // 12
  PParaDivSeFaltar(m, "DATA_NFCE_4.0", "D", "CAMPODATE", "01.10.2018");                          // 13
  PParaDivSeFaltar(m, "DATA_NT_1.5_NFCE", "D", "CAMPODATE", "04.06.2018");
  PParaDivSeFaltar(m, "VERSAOQRCODE", "S", "CAMPOSTRING", "100");
  // The default comes from the address settings and not from a literal. An EErro from this lookup,
  // which p2208_hostQr would catch, is not caught here and ends the body.
  PParaDivSeFaltar(m, "EMAILCRC", "S", "CAMPOSTRING", FEnderecoAtualizacao(QStringLiteral("EMAILCRC")));
  p2208_grupoB(m);                                                                               // 14
  p2208_grupoC(m);
  p2208_grupoD(m);                                                                               // 15
  // Payment terms with instalments but an interval of 0 get 30 days. Terms with no instalments, or
  // with a null interval, do not meet the condition and keep what they have.
  m.PExecutaSQL(QStringLiteral("UPDATE CONDPAG SET CONDPAG.INTERVALODIASPARCELAS = 30 WHERE CONDPAG.NUMPARCELAS > 0 "
                               "AND CONDPAG.INTERVALODIASPARCELAS = 0"),
                QStringLiteral("Erro ao atualizar a tabela \"CONDPAG\"."), false);              // 16
  PIdentidadePasso(m, "DAV_ENCERRAMENTO", "ID_ENCERRA", "GEN_DAV_ENCERRAMENTO", "DAV_ENCERRAMENTO_BI0"); // 17
  PIdentidadePasso(m, "LOGCONFIGDAV", "ID", "GEN_LOGCONFIGDAV", "LOGCONFIGDAV_BI0");
  PInsereDavRelatorio(m, 1, QStringLiteral("Gráfico Personalizado"), 0);                        // 18
  PInsereDavRelatorio(m, 2, QStringLiteral("Analítico"), 0);
  PInsereDavRelatorio(m, 3, QStringLiteral("40Colunas"), 0);
  PInsereParaDivEmpFiliais(m, "DATA_NT_1.6_FAT", "D", "CAMPODATE", "03.09.2018", {}, "0");      // 19
  p2208_grupoE(m);                                                                               // 20
  PParaDivSeFaltar(m, "VERSAO_SCRIPT", "S", "CAMPOSTRING", {});                                  // 21
  // The names follow from the table: LOGALERTAFISCAL gets GEN_LOGALERTAFISCAL and the trigger
  // LOGALERTAFISCAL_BI0.
  for (const char* t : {"CONFIGURAALERTAFISCAL", "USUARIOALERTAFISCAL", "LOGALERTAFISCAL"})     // 22
    PIdentidadePasso(m, t, "ID", QStringLiteral("GEN_") + t, QString::fromLatin1(t) + "_BI0");
  // Must stay below p2208_grupoC, whose BA pages it replaces.
  p2208_grupoF(m);                                                                               // 23
  // The identity of PARANFSEWS is set up before group G writes the NFS-e services.
  PIdentidadePasso(m, "PARANFSEWS", "ID", "GEN_PARANFSEWS", "PARANFSEWS_BI0");                   // 24
  p2208_grupoG(m);
  p2208_grupoH(m);                                                                               // 25
  PParaDivSeFaltar(m, "HORARIOVERAO", "D", "CAMPODATE", "04.11.2018");                           // 26
  PParaDivSeFaltar(m, "PERIODOMUDAHORARIO", "I", "CAMPOINTEGER", "60");
  // MATCHING (CODIGO) makes this an overwrite of message 854 where it exists, its text included,
  // and an insert where it does not.
  PExecutaComTitulo(m,                                                                           // 27
                    QStringLiteral("UPDATE OR INSERT INTO MENSAGENSNFE (CODIGO, TIPO, DESCRICAO_REGRA, "
                                   "MENSAGEMAMIGAVEL) VALUES (:CODIGO, :TIPO, :REGRA, :MENSAGEM) MATCHING (CODIGO)"),
                    {{"CODIGO", "854"},
                     {"TIPO", "SEFAZ"},
                     {"REGRA", QStringLiteral("Unidade Tributável incompatível com produto informado.")},
                     {"MENSAGEM", QStringLiteral("Sempre que o Código ANP = 210203001 for informado, é obrigatório "
                                                 "que o campo Unid. Saída seja preenchido com valor KG.")}},
                    QStringLiteral("Atualização de tradução de Mensagem Sefaz 854"));
  m.fbAtualizaGenerator(QStringLiteral("G_PRODUTOSHOTCOLOR"));                                  // 28
  PParaDivSeFaltar(m, "FUSOHORARIOWINDOWS", "I", "CAMPOINTEGER", "1");                           // 29
  p2208_triggersLotes(m);                                                                        // 30
  PIdentidadePasso(m, "ABERTURACAIXA", "ID", "GEN_ABERTURACAIXA", "ABERTURACAIXA_BI0", true);    // 31
  if (p2208_tabela(m, "FUNDOCAIXAUTILIZADO"))
    PIdentidadePasso(m, "FUNDOCAIXAUTILIZADO", "ID", "GEN_FUNDOCAIXAUTILIZADO", "FUNDOCAIXAUTILIZADO_BI0", true);
  if (p2208_tabela(m, "FECHAMENTOCXAECFC"))
    PIdentidadePasso(m, "FECHAMENTOCXAECFC", "IDFECHAMENTOCAIXA", "GEN_IDFECHAMENTOCAIXA", "FECHAMENTOCXAECFC_BI0",
                     true);
  // A primary key admits neither nulls nor duplicates, so the rows already in the table must be
  // distinct over these seven columns taken together.
  PChavePrimariaPasso(m, "DAVPV_CREDITO", "PK_DAVPV_CREDITO",                                   // 32
                      "ID_DAVPV,CODEMPRESA,DOCUMENTOBAIXA,TIPODOCUMENTOBAIXA,TIPOREGISTRO,DOCUMENTO,TIPODOCUMENTO");
  // Must stay below p2208_grupoC as well, because it replaces the TO pages written there.
  p2208_grupoI(m);                                                                               // 33
  for (const char* t : {"CORRECAOAPONTAMENTOCAB", "CORRECAOAPONTAMENTOITENS"})                   // 34
    if (p2208_tabela(m, t)) PIdentidadePasso(m, t, "ID", QStringLiteral("GEN_") + t, QString::fromLatin1(t) + "_BI0");
  // The entry types 18 and 19 lie below '50' and the exit types 70 and 72 above it, which is the
  // dividing line that LOTEMOVBAIXA_AU0 tests.
  PInsereTipoMovimentacao(m, "18", QStringLiteral("Entrada por correção de apontamento"),        // 35
                          QStringLiteral("Ent. Correcao Apont."));
  PInsereTipoMovimentacao(m, "70", QStringLiteral("Saída por correção de apontamento"),
                          QStringLiteral("Saida Correcao Apont."));
  PInsereTipoMovimentacao(m, "19", QStringLiteral("Entrada por desmontagem de mercadoria"),
                          QStringLiteral("Ent. Desmontagem Mercad."));
  PInsereTipoMovimentacao(m, "72", QStringLiteral("Saída por desmontagem de mercadoria"),
                          QStringLiteral("Saida Desmontagem Mercad."));
  // Inserts the default 0 when no row holds 0 or 1, so a choice already made is kept; a row whose
  // value is null does not count as one.
  if (!FExisteLinha(m, QStringLiteral("SELECT 1 FROM PERFILIMPOSTO_CONFIG WHERE USACLASSIFICACAOFISCAL IN (0, 1)"), {})) // 36
    PExecutaComTitulo(m, QStringLiteral("INSERT INTO PERFILIMPOSTO_CONFIG (USACLASSIFICACAOFISCAL) VALUES (0)"), {},
                      QStringLiteral("fbAtualizaDados TAB: PERFILIMPOSTO_CONFIG"));
  PParaDivSeFaltar(m, "GERAREGISTROBLOCO_B", "S", "CAMPOSTRING", "DF");                          // 37
  PChavePrimariaPasso(m, "DAVPV_CONVENIO", "PK_DAVPV_CONVENIO", "ID_DAVPV,CODCONVENIO,MATRICULA,CODEMPRESA"); // 38
  PParaDivSeFaltar(m, "UF_EMITEPRODSERVNFE", "S", "CAMPOSTRING", "DF");                          // 39
  // Catches its own EErro, unlike most plain statements of this list, so a failure in the profiles
  // does not cost the items below.
  PAjustaTributacaoPadraoPerfilImposto(m);                                                       // 40
  PParaDivSeFaltar(m, "LOGCAPPTA", "I", "CAMPOINTEGER", "0");                                    // 41
  PParaDivSeFaltar(m, "DIASPARAATUALIZAR", "I", "CAMPOINTEGER", "20");                           // 42
  PParaDivSeFaltar(m, "ORDEM_CLASFISCAL_PERFIL", "I", "CAMPOINTEGER", "0");
  PParaDivSeFaltar(m, "ORDEM_SEGMENTO_PERFIL", "I", "CAMPOINTEGER", "0");
  PCriaGeneratorsPreVenda(m);                                                                    // 43
  PExcluiParamDavVerticais(m);                                                                   // 44
  PInsereVerticais(m);                                                                           // 45
  PParaDivSeFaltar(m, "VERSAOLAYOUTBOLETOSAFRA", "S", "CAMPOSTRING", "045");                     // 46
}

} // namespace

void AtualizaPKardex_Preencimento2208(TUtilsAtualizaBD& m)
{
  // Only where what it reads is there (an older database may lack the
  // transfer tables): a database without them keeps the procedure it has.
  if (!FPodeCriarProcedureFichaEstoque(m, QStringLiteral("PKARDEX_PREENCHIMENTO")) ||
      !m.FVerificaExiste(QStringLiteral("ID_ITEM"), QStringLiteral("NFENTRI"), tvCampo) ||
      !m.FVerificaExiste(QStringLiteral("ID_ITEM"), QStringLiteral("MVGERAL"), tvCampo))
    return;
  // The text is stored under PKARDEX_PREENCHIMENTO_2208, while the check above and the messages
  // use the procedure's own name. Another version of the body therefore needs its own key here.
  try {
    m.PExecutaSQL(FTextoProcedureFichaEstoque(QStringLiteral("PKARDEX_PREENCHIMENTO_2208")),
                  QStringLiteral("Erro ao atualizar a procedure PKARDEX_PREENCHIMENTO"), false);
  } catch (const EErro& e) {
    // Reported instead of thrown, so a procedure that cannot be replaced does not stop the items
    // of p2208_corpo that follow it.
    m.PReportaErro(QStringLiteral("AtualizaPKardex_Preencimento"),
                   "Erro ao atualizar a procedure PKardex_Preencimento: " + e.mensagem());
  }
}

// The entry point that the newer list registers. The lambda holds m by reference, so it must be
// run before this call returns and not be kept for later.
void PPasso2208(TAtualizacaoBaseDados& m, const QString& nome, bool grava)
{
  m.PExecutaPasso(nome, grava, [&m] { p2208_corpo(m); }, QStringLiteral("Script 22.08"));
}
