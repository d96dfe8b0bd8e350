/*
 * Installs trigger and procedure texts and corrects stored data in a Firebird database, one
 * function per upgrade step. Small p27_ helpers return PSQL fragments that open a block, choose
 * batch rows or spread a quantity, and FCorpoGatilhoReestruturaLotes and FTextoRetornaNumNF
 * deliver the finished texts. The routines execute these or plain statements and record the step
 * once the work is done, so one that stops early remains pending. Failures go two ways: work
 * wrapped in p27_repassa throws again and ends the run, while the CT-e/MDF-e and message steps
 * only report.
 */
#include "schema/steps/UPassosNovos27.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "schema/UUtilsAtualizaBD.h"
#include "schema/steps/UApoioPassosNovos.h"
#include "schema/steps/UColunasPasso.h"
#include "schema/steps/USementesPassosNovos.h"
#include <QStringList>

const QString kPassoTriggersReestruturaLotes = QStringLiteral("ATUALIZA TRIGGERS REESTRUTURA LOTES");
const QString kPassoTriggerReservaSC = QStringLiteral("ATUALIZA TRIGGER RESERVASC");
const QString kPassoTipoVerificacaoTransp = QStringLiteral("ATUALIZA TIPOVERIFICACAOTRANSPORTADORA");
const QString kPassoRetornaNumNF = QStringLiteral("ATUALIZA PRETORNANUMNF");
const QString kPassoRetornaNumNF2 = QStringLiteral("ATUALIZA PRETORNANUMNF 2");
const QString kPassoTipoEmissaoCTeMDFe = QStringLiteral("ATUALIZA TIPOEMISSAO CTE-MDFE");
const QString kPassoTriggerReservaSC2 = QStringLiteral("ATUALIZA TRIGGER RESERVASC2");
const QString kPassoDocumentoTerceiro = QStringLiteral("ATUALIZA DOCUMENTOTERCEIRO");
const QString kPassoMensagemNFe2708 = QStringLiteral("ATUALIZA MENSAGEMNFE 27.08");

namespace {

// ---- Batch write-offs ----

// Declarations shared by the bodies and the branch's use of the sales
// document (VUSADAV) for the movement seen as `reg` (NEW or OLD).
QString p27_inicioLotes(const QString& reg)
{
  // Opens a BEGIN that the caller has to close, and declares the variables of all the bodies, used
  // or not. A SELECT INTO that finds no row leaves its variable untouched, so VUSADAV starts as
  // NULL and COALESCE turns a missing parameter into 0, the same as a branch without sales
  // documents. The caller chooses the record by its event: a delete trigger has only OLD, an
  // insert trigger only NEW.
  return QStringLiteral("DECLARE VARIABLE VRESTO DOUBLE PRECISION;\r"
                        "DECLARE VARIABLE VRESERVA DOUBLE PRECISION;\r"
                        "DECLARE VARIABLE VUSADAV INTEGER;\r"
                        "DECLARE VARIABLE VLIVRE DOUBLE PRECISION;\r"
                        "DECLARE VARIABLE VLIVRERES DOUBLE PRECISION;\r"
                        "DECLARE VARIABLE VBAIXA DOUBLE PRECISION;\r"
                        "DECLARE VARIABLE VRES DOUBLE PRECISION;\r"
                        "DECLARE VARIABLE VCHAVE CHAR(8) CHARACTER SET OCTETS;\r"
                        "BEGIN\r"
                        "  VUSADAV = NULL;\r"
                        "  SELECT FIRST 1 CAMPOINTEGER FROM PARADIVEMP WHERE ID_CODEMPRESA = %1.CODEMPRESA AND "
                        "ID_DESCRICAO = 'UTILIZADAV' INTO :VUSADAV;\r"
                        "  VUSADAV = COALESCE(VUSADAV, 0);\r")
    .arg(reg);
}

// The batch rows of the movement `reg`; with `exato`, only the row of its
// ID_LOTE.
QString p27_lotes(const QString& reg, const QString& exato)
{
  // The text in `exato` is the condition under which all rows of the batch are open. Where it is
  // false only the test on ID remains, which is why the caller passes a negated condition to tie a
  // movement to its named row. Both arguments go to one arg call, so a %1 inside `exato` would not
  // be replaced again.
  return QStringLiteral("WHERE CODEMPRESA = %1.CODEMPRESA AND CODPROD = %1.CODPROD AND CODLOTE = %1.CODLOTE AND "
                        "((%2) OR ID = %1.ID_LOTE)")
    .arg(reg, exato);
}

// Writes off VRESTO over the rows read into VCHAVE and VLIVRE (what each has
// available), each taking what it has until nothing remains.
const char* const kP27Toma = "  DO\r"
                             "  BEGIN\r"
                             "    IF ((VRESTO > 0) AND (VLIVRE > 0)) THEN\r"
                             "    BEGIN\r"
                             "      IF (VLIVRE < VRESTO) THEN VBAIXA = VLIVRE; ELSE VBAIXA = VRESTO;\r"
                             "      UPDATE LOTES SET QTDEBAIXADA = COALESCE(QTDEBAIXADA, 0) %1 :VBAIXA WHERE RDB$DB_KEY "
                             "= :VCHAVE;\r"
                             "      VRESTO = VRESTO - VBAIXA;\r"
                             "    END\r"
                             "  END\r";

// The loop body starts with DO and must directly follow the INTO of a FOR SELECT. A request for 10
// over rows with 4, 3 and 8 takes 4, 3 and 3. Rows with nothing available are passed over, and
// once VRESTO is 0 the remaining rows are read without effect. RDB$DB_KEY is the row's own
// address, so exactly the row just read is changed. The sign makes the same text write off (+) or
// give back (-).
QString p27_toma(const char* sinal) { return QString::fromLatin1(kP27Toma).arg(QLatin1String(sinal)); }

// Availability is quantity less what was already written off, so this body never writes off more
// than a row holds. With a named row the same loop runs over that row alone: 10 wanted against 6
// available writes off 6, without falling back to the other rows.
QString p27_insercao()
{
  // A sale of a branch with sales documents names its batch row; anything
  // else goes over the batch rows, oldest entry first. A quantity larger
  // than all availability leaves the excess unassigned.
  return p27_inicioLotes(QStringLiteral("NEW")) +
         QStringLiteral("  VRESTO = COALESCE(NEW.QUANTIDADE, 0);\r"
                        "  FOR SELECT RDB$DB_KEY, COALESCE(QUANTIDADE, 0) - COALESCE(QTDEBAIXADA, 0) FROM LOTES\r"
                        "      %1\r"
                        "      ORDER BY DT_ENTRADA\r"
                        "      INTO :VCHAVE, :VLIVRE\r")
           .arg(p27_lotes(QStringLiteral("NEW"), QStringLiteral("NOT (:VUSADAV > 0 AND NEW.TIPOMOV = '55' AND "
                                                                 "COALESCE(NEW.ID_LOTE, 0) > 0)"))) +
         p27_toma("+") + QStringLiteral("END");
}

// What limits each row here is its QTDEBAIXADA, the very column being reduced, and that keeps it
// from passing 0. If a batch has 5 written off in an old row and 2 in the newest, a deleted
// movement of 4 takes back 2 from the newest and 2 from the old one, leaving 3 and 0.
QString p27_exclusao()
{
  // What was written off goes back: the named row, or the newest entries
  // first. Never below 0.
  const QString filtro = QStringLiteral("WHERE CODEMPRESA = OLD.CODEMPRESA AND CODPROD = OLD.CODPROD AND CODLOTE = "
                                        "OLD.CODLOTE");
  return p27_inicioLotes(QStringLiteral("OLD")) +
         QStringLiteral("  VRESTO = COALESCE(OLD.QUANTIDADE, 0);\r"
                        "  IF ((VUSADAV > 0) AND (OLD.TIPOMOV = '55') AND (COALESCE(OLD.ID_LOTE, 0) > 0)) THEN\r"
                        "    FOR SELECT RDB$DB_KEY, COALESCE(QTDEBAIXADA, 0) FROM LOTES\r"
                        "        %1 AND ID = OLD.ID_LOTE\r"
                        "        ORDER BY CODEMPRESA DESC, TIPOMOV DESC, CODFORNEC DESC, DOCUMENTO DESC, CODPROD DESC, "
                        "CODLOTE DESC, QUANTIDADE DESC, QTDEBAIXADA DESC\r"
                        "        INTO :VCHAVE, :VLIVRE\r")
           .arg(filtro) +
         p27_toma("-") +
         QStringLiteral("  ELSE\r"
                        "    FOR SELECT RDB$DB_KEY, COALESCE(QTDEBAIXADA, 0) FROM LOTES\r"
                        "        %1\r"
                        "        ORDER BY DT_ENTRADA DESC\r"
                        "        INTO :VCHAVE, :VLIVRE\r")
           .arg(filtro) +
         p27_toma("-") + QStringLiteral("END");
}

// Works on the differences NEW minus OLD, and the two may have opposite signs. A quantity going
// from 10 to 6 with a reservation from 0 to 3 gives VRESTO -4 and VRESERVA 3: the first loop
// places the 3 and leaves VRESTO alone, then the last part turns -4 into 4 and gives it back. An
// update that changes neither figure leaves both at 0 and touches no batch row.
QString p27_alteracao()
{
  // A sale of a branch with sales documents: only what changed moves. More
  // quantity is written off oldest entry first and less given back newest
  // first; more reservation is placed oldest first where the row has room,
  // less released oldest first.
  const QString filtro = QStringLiteral("WHERE CODEMPRESA = NEW.CODEMPRESA AND CODPROD = NEW.CODPROD AND CODLOTE = "
                                        "NEW.CODLOTE");
  // IS DISTINCT FROM also lets a NULL TIPOMOV exit, where a plain <> would be unknown and fall
  // through. In the first loop VBAIXA and VRES return to 0 for each row; without that, a row with
  // no room would be charged the share of the row before. Each ELSE belongs to the inner IF, so a
  // row without room keeps the 0. The last piece closes both the IF block and the trigger.
  return p27_inicioLotes(QStringLiteral("NEW")) +
         QStringLiteral("  IF ((VUSADAV = 0) OR (NEW.TIPOMOV IS DISTINCT FROM '55')) THEN EXIT;\r"
                        "  VRESTO = COALESCE(NEW.QUANTIDADE, 0) - COALESCE(OLD.QUANTIDADE, 0);\r"
                        "  VRESERVA = COALESCE(NEW.QUANTRESERVADA, 0) - COALESCE(OLD.QUANTRESERVADA, 0);\r"
                        "  IF ((VRESTO > 0) OR (VRESERVA > 0)) THEN\r"
                        "    FOR SELECT RDB$DB_KEY, COALESCE(QUANTIDADE, 0) - COALESCE(QTDEBAIXADA, 0),\r"
                        "               COALESCE(QUANTIDADE, 0) - COALESCE(QTDERESERVADA, 0) FROM LOTES\r"
                        "        %1\r"
                        "        ORDER BY DT_ENTRADA\r"
                        "        INTO :VCHAVE, :VLIVRE, :VLIVRERES\r"
                        "    DO\r"
                        "    BEGIN\r"
                        "      VBAIXA = 0;\r"
                        "      VRES = 0;\r"
                        "      IF ((VRESTO > 0) AND (VLIVRE > 0)) THEN\r"
                        "        IF (VLIVRE < VRESTO) THEN VBAIXA = VLIVRE; ELSE VBAIXA = VRESTO;\r"
                        "      IF ((VRESERVA > 0) AND (VLIVRERES > 0)) THEN\r"
                        "        IF (VLIVRERES < VRESERVA) THEN VRES = VLIVRERES; ELSE VRES = VRESERVA;\r"
                        "      IF ((VBAIXA > 0) OR (VRES > 0)) THEN\r"
                        "        UPDATE LOTES SET QTDEBAIXADA = COALESCE(QTDEBAIXADA, 0) + :VBAIXA,\r"
                        "               QTDERESERVADA = COALESCE(QTDERESERVADA, 0) + :VRES WHERE RDB$DB_KEY = :VCHAVE;\r"
                        "      VRESTO = VRESTO - VBAIXA;\r"
                        "      VRESERVA = VRESERVA - VRES;\r"
                        "    END\r"
                        "  IF (VRESERVA < 0) THEN\r"
                        "  BEGIN\r"
                        "    VRESERVA = -VRESERVA;\r"
                        "    FOR SELECT RDB$DB_KEY, COALESCE(QTDERESERVADA, 0) FROM LOTES\r"
                        "        %1\r"
                        "        ORDER BY DT_ENTRADA\r"
                        "        INTO :VCHAVE, :VLIVRERES\r"
                        "    DO\r"
                        "    BEGIN\r"
                        "      IF ((VRESERVA > 0) AND (VLIVRERES > 0)) THEN\r"
                        "      BEGIN\r"
                        "        IF (VLIVRERES < VRESERVA) THEN VRES = VLIVRERES; ELSE VRES = VRESERVA;\r"
                        "        UPDATE LOTES SET QTDERESERVADA = COALESCE(QTDERESERVADA, 0) - :VRES WHERE RDB$DB_KEY = "
                        ":VCHAVE;\r"
                        "        VRESERVA = VRESERVA - VRES;\r"
                        "      END\r"
                        "    END\r"
                        "  END\r"
                        "  IF (VRESTO < 0) THEN\r"
                        "  BEGIN\r"
                        "    VRESTO = -VRESTO;\r"
                        "    FOR SELECT RDB$DB_KEY, COALESCE(QTDEBAIXADA, 0) FROM LOTES\r"
                        "        %1\r"
                        "        ORDER BY DT_ENTRADA DESC\r"
                        "        INTO :VCHAVE, :VLIVRE\r")
           .arg(filtro) +
         p27_toma("-") + QStringLiteral("  END\rEND");
}

// A row's room is quantity less reserved less written off: 10 with 4 reserved and 3 written off
// has 3 left, so a reservation of 5 puts 3 there and looks for 2 in the next row. The named row
// instead receives the whole reservation in one update. A reservation of 0, NULL or below ends the
// trigger before it reads LOTES.
QString p27_reservaInsercao()
{
  // The reservation goes to the named row, or over the batch rows oldest
  // first, each taking what it has free (neither reserved nor written off).
  return p27_inicioLotes(QStringLiteral("NEW")) +
         QStringLiteral("  VRESERVA = COALESCE(NEW.QUANTRESERVADA, 0);\r"
                        "  IF (VRESERVA <= 0) THEN EXIT;\r"
                        "  IF ((VUSADAV > 0) AND (COALESCE(NEW.ID_LOTE, 0) > 0)) THEN\r"
                        "    UPDATE LOTES SET QTDERESERVADA = COALESCE(QTDERESERVADA, 0) + NEW.QUANTRESERVADA\r"
                        "      WHERE CODEMPRESA = NEW.CODEMPRESA AND CODPROD = NEW.CODPROD AND CODLOTE = NEW.CODLOTE "
                        "AND ID = NEW.ID_LOTE;\r"
                        "  ELSE\r"
                        "    FOR SELECT RDB$DB_KEY, COALESCE(QUANTIDADE, 0) - COALESCE(QTDERESERVADA, 0) - "
                        "COALESCE(QTDEBAIXADA, 0) FROM LOTES\r"
                        "        WHERE CODEMPRESA = NEW.CODEMPRESA AND CODPROD = NEW.CODPROD AND CODLOTE = NEW.CODLOTE\r"
                        "        ORDER BY DT_ENTRADA\r"
                        "        INTO :VCHAVE, :VLIVRERES\r"
                        "    DO\r"
                        "    BEGIN\r"
                        "      IF ((VRESERVA > 0) AND (VLIVRERES > 0)) THEN\r"
                        "      BEGIN\r"
                        "        IF (VLIVRERES < VRESERVA) THEN VRES = VLIVRERES; ELSE VRES = VRESERVA;\r"
                        "        UPDATE LOTES SET QTDERESERVADA = COALESCE(QTDERESERVADA, 0) + :VRES WHERE RDB$DB_KEY = "
                        ":VCHAVE;\r"
                        "        VRESERVA = VRESERVA - VRES;\r"
                        "      END\r"
                        "    END\r"
                        "END");
}

// Uses the same test for a named row as the insertion, so a reservation put there whole is taken
// from there whole. Otherwise each row gives up at most what it has reserved, oldest entry first,
// and this loop brings no row below 0. The rows need not be those the insertion filled; it is the
// batch's total that is kept in step.
QString p27_reservaExclusao()
{
  return p27_inicioLotes(QStringLiteral("OLD")) +
         QStringLiteral("  VRESERVA = COALESCE(OLD.QUANTRESERVADA, 0);\r"
                        "  IF (VRESERVA <= 0) THEN EXIT;\r"
                        "  IF ((VUSADAV > 0) AND (COALESCE(OLD.ID_LOTE, 0) > 0)) THEN\r"
                        "    UPDATE LOTES SET QTDERESERVADA = COALESCE(QTDERESERVADA, 0) - OLD.QUANTRESERVADA\r"
                        "      WHERE CODEMPRESA = OLD.CODEMPRESA AND CODPROD = OLD.CODPROD AND CODLOTE = OLD.CODLOTE "
                        "AND ID = OLD.ID_LOTE;\r"
                        "  ELSE\r"
                        "    FOR SELECT RDB$DB_KEY, COALESCE(QTDERESERVADA, 0) FROM LOTES\r"
                        "        WHERE CODEMPRESA = OLD.CODEMPRESA AND CODPROD = OLD.CODPROD AND CODLOTE = OLD.CODLOTE\r"
                        "        ORDER BY DT_ENTRADA\r"
                        "        INTO :VCHAVE, :VLIVRERES\r"
                        "    DO\r"
                        "    BEGIN\r"
                        "      IF ((VRESERVA > 0) AND (VLIVRERES > 0)) THEN\r"
                        "      BEGIN\r"
                        "        IF (VLIVRERES < VRESERVA) THEN VRES = VLIVRERES; ELSE VRES = VRESERVA;\r"
                        "        UPDATE LOTES SET QTDERESERVADA = COALESCE(QTDERESERVADA, 0) - :VRES WHERE RDB$DB_KEY = "
                        ":VCHAVE;\r"
                        "        VRESERVA = VRESERVA - VRES;\r"
                        "      END\r"
                        "    END\r"
                        "END");
}

// A failure of a routine that ends the run: its text, a line break and the
// error's class.
template <typename F> void p27_repassa(F&& corpo)
{
  // Only EErro is caught; any other exception passes through as it is. The new error is a plain
  // EErro, so the original class survives only as the last line of its text. Nesting two of these
  // calls would add a second class name.
  try {
    corpo();
  } catch (const EErro& e) {
    throw EErro(e.mensagem() + "\r" + e.nomeClasse());
  }
}

// A step of one statement whose failure ends the run.
void p27_comandoRepassado(TUtilsAtualizaBD& m, const QString& nome, bool grava, const QString& sql,
                          const QString& titulo)
{
  p27_repassa([&] {
    m.PExecutaSQL(sql, titulo, true);
    m.PGravaScript(nome, grava);
  });
}

// ---- PRETORNANUMNF ----

// Pieces of the receivable's origin (D.NUMDOCORIG): characters 1-2 the
// order type ("OS" is type "65" in the order tables), 3-4 the series; an
// NFC-e origin of more than 10 characters carries its number in characters
// 5-12 and its order code as the series and characters 7-12; any other its
// number in characters 5-10 and its order code in characters 3-10.
const char* const kP27Longo = "(D.NUMDOCORIG STARTING WITH '56' AND CHAR_LENGTH(TRIM(D.NUMDOCORIG)) > 10)";

QString p27_codigoPedido()
{
  // "560100012345" has 12 characters and starts with 56, so its code is "01" plus characters 7-12,
  // "012345": 01012345. "5501001234" takes characters 5-10 and gives 01001234. The text refers to
  // alias D, so each query that uses it must have DOCUREC D in its FROM.
  return QStringLiteral("(SUBSTRING(D.NUMDOCORIG FROM 3 FOR 2) || CASE WHEN %1 THEN SUBSTRING(D.NUMDOCORIG FROM 7 "
                        "FOR 6) ELSE SUBSTRING(D.NUMDOCORIG FROM 5 FOR 6) END)")
    .arg(QLatin1String(kP27Longo));
}

QString p27_numeroNF()
{
  // The longer form already holds 8 digits, 00012345 in "560100012345". The shorter one holds six,
  // and LPAD brings them to the same width: 001234 becomes 00001234.
  return QStringLiteral("(CASE WHEN %1 THEN SUBSTRING(D.NUMDOCORIG FROM 5 FOR 8) ELSE LPAD(SUBSTRING(D.NUMDOCORIG "
                        "FROM 5 FOR 6), 8, '0') END)")
    .arg(QLatin1String(kP27Longo));
}

} // namespace

QString FCorpoGatilhoReestruturaLotes(const QString& gatilho)
{
  // The names must match exactly, case included. An unknown name throws instead of returning an
  // empty body, so a trigger added to the list in PAtualizaTriggersReestruturaLotes without a body
  // here fails before its text reaches the database.
  if (gatilho == QLatin1String("LOTEMOVBAIXA_AI0")) return p27_insercao();
  if (gatilho == QLatin1String("LOTEMOVBAIXA_AD0")) return p27_exclusao();
  if (gatilho == QLatin1String("LOTEMOVBAIXA_AU0")) return p27_alteracao();
  if (gatilho == QLatin1String("RESERVALOTE_AI0")) return p27_reservaInsercao();
  if (gatilho == QLatin1String("REMOVERESERVA_AD0")) return p27_reservaExclusao();
  throw EErro("Gatilho de LOTEMOVBAIXA desconhecido: " + gatilho);
}

QString FTextoRetornaNumNF(bool cupomCancelavel)
{
  // The sources are alternatives, not a sum: each later block of the procedure runs only while
  // VRES is still ''. An NFC-e origin thus answers with its own number, and the order, multi-order
  // and group searches are not made. The argument says whether ENCERRA has its CANCELADO column,
  // since a procedure that names a missing column would not compile.
  const QString receber = QStringLiteral("D.CODEMPRESA = :PCODEMPRESA AND D.CODCLIENTE = :PCODCLIENTE AND D.CODDOCTO = "
                                         ":PCODDOCTO AND D.TIPODOCTO = :PTIPODOCTO AND COALESCE(D.NUMDOCORIG, '') <> ''");
  // Two forms of the type are needed. The raw characters are compared with the TIPOPEDIDO of
  // invoices made straight from the origin; the translated one serves the searches in PEDIDOC and
  // NFEPEDI.
  const QString tipo = QStringLiteral("SUBSTRING(D.NUMDOCORIG FROM 1 FOR 2)");
  const QString tipoPedido = QStringLiteral("(CASE WHEN SUBSTRING(D.NUMDOCORIG FROM 1 FOR 2) = 'OS' THEN '65' ELSE "
                                            "SUBSTRING(D.NUMDOCORIG FROM 1 FOR 2) END)");
  const QString codigo = p27_codigoPedido();
  // COALESCE makes a NULL mark count as not cancelled; a bare <> 'S' would drop those invoices.
  const QString valida = QStringLiteral("COALESCE(N.CANCELADO, '') <> 'S'");
  // Each row read adds "number/series || " while the answer stays under
  // 400 characters; the last separator is taken off at the end.
  const QString acrescenta = QStringLiteral("  DO\r"
                                            "  BEGIN\r"
                                            "    IF (COALESCE(TRIM(VNUMNF), '') <> '') THEN\r"
                                            "    BEGIN\r"
                                            "      VENTRADA = TRIM(VNUMNF) || '/' || COALESCE(TRIM(VSERIE), '') || ' || ';\r"
                                            "      IF (CHAR_LENGTH(VRES) + CHAR_LENGTH(VENTRADA) < 400) THEN VRES = VRES || "
                                            "VENTRADA;\r"
                                            "    END\r"
                                            "  END\r"
                                            "  IF (VRES LIKE '% || ') THEN VRES = SUBSTRING(VRES FROM 1 FOR "
                                            "CHAR_LENGTH(VRES) - 4);\r");
  QString t = QStringLiteral("CREATE OR ALTER PROCEDURE PRETORNANUMNF (PCODEMPRESA VARCHAR(2), PCODDOCTO VARCHAR(15), "
                             "PTIPODOCTO VARCHAR(2), PCODCLIENTE VARCHAR(8))\r"
                             "RETURNS (NFS VARCHAR(400))\r"
                             "AS\r"
                             "DECLARE VARIABLE VNUMNF VARCHAR(12);\r"
                             "DECLARE VARIABLE VSERIE VARCHAR(4);\r"
                             "DECLARE VARIABLE VRES VARCHAR(400);\r"
                             "DECLARE VARIABLE VENTRADA VARCHAR(24);\r"
                             "DECLARE VARIABLE VFATURA VARCHAR(8);\r"
                             "BEGIN\r"
                             "  VRES = '';\r"
                             "  VNUMNF = NULL;\r"
                             "  VSERIE = NULL;\r"
                             "  /* An NFC-e: its number and series. */\r"
                             "  SELECT FIRST 1 ");
  // The answer comes from the receivable itself, without a look at the invoices, because the
  // origin already carries number and series. FIRST 1 is needed since a plain SELECT INTO fails
  // when several rows come back.
  t += p27_numeroNF() + QStringLiteral(", SUBSTRING(D.NUMDOCORIG FROM 3 FOR 2) FROM DOCUREC D WHERE ") + receber +
       QStringLiteral(" AND D.NUMDOCORIG STARTING WITH '56' INTO :VNUMNF, :VSERIE;\r"
                      "  IF (COALESCE(TRIM(VNUMNF), '') <> '') THEN VRES = TRIM(VNUMNF) || '/' || "
                      "COALESCE(TRIM(VSERIE), '');\r"
                      "  /* The invoices of the origin order and of the orders imported from it. */\r"
                      "  IF (VRES = '') THEN\r"
                      "  BEGIN\r"
                      "  FOR SELECT DISTINCT N.NUMNF, N.SERIE FROM NFSAIDC N, DOCUREC D WHERE ");
  // The first half finds invoices made straight from the origin order; the second goes through
  // PEDIDOC to the orders into which the origin was imported, and takes their invoices. Each arg
  // call works on its own literal and not on the text gathered in t, so nothing already in t can
  // be mistaken for a place to fill.
  t += receber +
       QStringLiteral(" AND N.CODEMPRESA = :PCODEMPRESA AND N.CODCLIENTE = :PCODCLIENTE AND N.TIPOPEDIDO = %1 AND "
                      "N.CODPEDIDO = %2 AND %3\r"
                      "  UNION ALL\r"
                      "  SELECT DISTINCT N.NUMNF, N.SERIE FROM NFSAIDC N, PEDIDOC P, DOCUREC D WHERE ")
         .arg(tipo, codigo, valida);
  t += receber +
       QStringLiteral(" AND P.CODEMPRESA = :PCODEMPRESA AND P.CODCLIENTE = :PCODCLIENTE AND P.TIPOPEDIDOIMPORTADO = %1 "
                      "AND P.CODPEDIDOIMPORTADO = %2 AND N.CODEMPRESA = :PCODEMPRESA AND N.CODCLIENTE = :PCODCLIENTE "
                      "AND N.TIPOPEDIDO = P.TIPOPEDIDO AND N.CODPEDIDO = P.CODPEDIDO AND %3\r"
                      "  INTO :VNUMNF, :VSERIE\r")
         .arg(tipoPedido, codigo, valida);
  // The shared piece begins with DO, so it has to follow the INTO line directly. Invoices 123/1
  // and 124/1 build "123/1 || 124/1 || ", 18 characters, and cutting 4 leaves "123/1 || 124/1". An
  // entry that would bring the text to 400 or more is left out whole, so no number is cut in half
  // and VRES does not overflow.
  t += acrescenta + QStringLiteral("  END\r");
  // NFEPEDI ties invoices to orders, and whether an invoice still counts is read from NFSAIDC: it
  // needs a row there that is not cancelled. Alias N lives inside the EXISTS, so the text can be
  // joined to both halves of the query.
  const QString nfepedi = QStringLiteral(" AND EXISTS (SELECT 1 FROM NFSAIDC N WHERE N.CODEMPRESA = E.CODEMPRESA AND "
                                         "N.NUMNF = E.NUMNF AND N.SERIE = E.SERIE AND %1)")
                            .arg(valida);
  t += QStringLiteral("  /* Invoices of several orders. */\r"
                      "  IF (VRES = '') THEN\r"
                      "  BEGIN\r"
                      "  FOR SELECT DISTINCT E.NUMNF, E.SERIE FROM NFEPEDI E, DOCUREC D WHERE ") +
       receber +
       QStringLiteral(" AND E.CODEMPRESA = :PCODEMPRESA AND E.TIPOPEDIDO = %1 AND E.CODPEDIDO = %2%3\r"
                      "  UNION ALL\r"
                      "  SELECT DISTINCT E.NUMNF, E.SERIE FROM NFEPEDI E, DOCUREC D WHERE ")
         .arg(tipoPedido, codigo, nfepedi) +
       receber +
       QStringLiteral(" AND E.CODEMPRESA = :PCODEMPRESA AND E.NUMNF = %1 AND E.SERIE = SUBSTRING(D.NUMDOCORIG FROM 3 "
                      "FOR 2)%2\r"
                      "  INTO :VNUMNF, :VSERIE\r")
         .arg(p27_numeroNF(), nfepedi) +
       acrescenta + QStringLiteral("  END\r");
  // Uses no DOCUREC: the first 8 characters of the document code are the group invoice, and
  // DOCURECFATURA lists the origins gathered in it. A coupon is tied to its order by characters
  // 3-4 of the PDV followed by the coupon number, so PDV 0012 and coupon 001234 look for order
  // 12001234 of type 56. For a coupon the PDV stands in the place of the series.
  t += QStringLiteral(
         "  /* Grouped receivables: the orders and coupons of the group invoice. */\r"
         "  IF (VRES = '') THEN\r"
         "  BEGIN\r"
         "  VFATURA = SUBSTRING(PCODDOCTO FROM 1 FOR 8);\r"
         "  FOR SELECT DISTINCT N.NUMNF, N.SERIE FROM NFSAIDC N, PEDIDOC P WHERE P.CODEMPRESA = :PCODEMPRESA AND "
         "P.CODCLIENTE = :PCODCLIENTE AND N.CODEMPRESA = :PCODEMPRESA AND N.CODCLIENTE = :PCODCLIENTE AND N.TIPOPEDIDO "
         "= P.TIPOPEDIDO AND N.CODPEDIDO = P.CODPEDIDO AND %1 AND EXISTS (SELECT 1 FROM DOCURECFATURA F WHERE "
         "F.CODEMPRESA = :PCODEMPRESA AND F.CODCLIENTE = :PCODCLIENTE AND F.FATURA = :VFATURA AND "
         "SUBSTRING(F.NUMDOCORIG FROM 1 FOR 2) = P.TIPOPEDIDOIMPORTADO AND SUBSTRING(F.NUMDOCORIG FROM 3 FOR 6) = "
         "P.CODPEDIDOIMPORTADO)\r"
         "  UNION ALL\r"
         "  SELECT DISTINCT C.CUPOM, C.PDV FROM ENCERRA C WHERE C.CODEMPRESA = :PCODEMPRESA AND C.CODCLIENTE = "
         ":PCODCLIENTE%2 AND EXISTS (SELECT 1 FROM PEDIDOC P WHERE P.CODEMPRESA = :PCODEMPRESA AND P.CODCLIENTE = "
         ":PCODCLIENTE AND P.TIPOPEDIDO = '56' AND P.CODPEDIDO = SUBSTRING(C.PDV FROM 3 FOR 2) || C.CUPOM AND EXISTS "
         "(SELECT 1 FROM DOCURECFATURA F WHERE F.CODEMPRESA = :PCODEMPRESA AND F.CODCLIENTE = :PCODCLIENTE AND "
         "F.FATURA = :VFATURA AND SUBSTRING(F.NUMDOCORIG FROM 1 FOR 2) = P.TIPOPEDIDOIMPORTADO AND "
         "SUBSTRING(F.NUMDOCORIG FROM 3 FOR 6) = P.CODPEDIDOIMPORTADO))\r"
         "  INTO :VNUMNF, :VSERIE\r")
         .arg(valida, cupomCancelavel ? QStringLiteral(" AND COALESCE(C.CANCELADO, '') <> 'S'") : QString());
  // SUSPEND sends one row even when no source matched; NFS is then ''.
  t += acrescenta + QStringLiteral("  END\r"
                                   "  NFS = VRES;\r"
                                   "  SUSPEND;\r"
                                   "END");
  return t;
}

// ---- Routines ----

void PAtualizaTriggersReestruturaLotes(TUtilsAtualizaBD& m, const QString& nome, bool grava)
{
  m.PExecutaPasso(
    nome, grava,
    [&m] {
      // The name serves both to create the trigger and to pick its body, so the two cannot drift
      // apart. All five belong to LOTEMOVBAIXA, also those named after reservations: an inserted
      // movement fires both the write-off and the reservation trigger.
      const struct {
        const char* nome;
        int tipo;
      } gatilhos[] = {{"LOTEMOVBAIXA_AI0", ttAfterInsert},
                      {"LOTEMOVBAIXA_AD0", ttAfterDelete},
                      {"LOTEMOVBAIXA_AU0", ttAfterUpdate},
                      {"RESERVALOTE_AI0", ttAfterInsert},
                      {"REMOVERESERVA_AD0", ttAfterDelete}};
      for (const auto& g : gatilhos)
        m.fbAtualizaTrigger(QStringLiteral("LOTEMOVBAIXA"), QString::fromLatin1(g.nome), g.tipo,
                            FCorpoGatilhoReestruturaLotes(QString::fromLatin1(g.nome)));
    },
    QStringLiteral("Script atualizando triggers LOTEMOVBAIXA"));
}

void PAtualizaTriggerReservaSC(TUtilsAtualizaBD& m, const QString& nome, bool grava)
{
  p27_repassa([&] {
    // A database without the reservations of the sales module has no items
    // to clean up.
    if (m.FVerificaExiste({}, QStringLiteral("RESERVASC"), tvTabela) &&
        m.FVerificaExiste(QStringLiteral("CODRESERVA"), QStringLiteral("RESERVASI"), tvCampo))
      m.fbAtualizaTrigger(QStringLiteral("RESERVASC"), QStringLiteral("RESERVASC_BD1"), ttAfterDelete,
                          QStringLiteral("BEGIN\r"
                                         "  DELETE FROM RESERVASI WHERE RESERVASI.CODRESERVA = OLD.CODRESERVA;\r"
                                         "END"));
    // Recorded also when the tables are absent: the step then counts as finished and does not wait
    // for them.
    m.PGravaScript(nome, grava);
  });
}

// USATRANSPT 'S' gives 2; another value or NULL gives 0, since IIF takes its last argument when
// the test is unknown. The outer COALESCE covers an empty PARAFAT, where the subquery yields NULL.
// Without a WHERE, each PARAMDAV row is overwritten.
void PAtualizaTipoVerificacaoTransportadora(TUtilsAtualizaBD& m, const QString& nome, bool grava)
{
  // One answer whatever PARAFAT holds: none or several rows give no error.
  p27_comandoRepassado(m, nome, grava,
                       QStringLiteral("UPDATE PARAMDAV SET PARAMDAV.TIPOVERIFICACAOTRANSPORTADORA = COALESCE((SELECT "
                                      "FIRST 1 IIF(PARAFAT.USATRANSPT = 'S', 2, 0) FROM PARAFAT), 0)"),
                       QStringLiteral("Erro ao atualizar a tabela PARAMDAV"));
}

void PAtualizaProcRetornaNumNF(TUtilsAtualizaBD& m, const QString& nome, bool grava)
{
  m.PInformaProgresso(nome, 0);
  p27_repassa([&] {
    // The column is looked up when the procedure is created, and the result is fixed in its text.
    // If ENCERRA gains CANCELADO later, coupons are tested for it only after the procedure is
    // built again.
    const bool cupomCancelavel = m.FVerificaExiste(QStringLiteral("CANCELADO"), QStringLiteral("ENCERRA"), tvCampo);
    m.PExecutaSQL(FTextoRetornaNumNF(cupomCancelavel), QStringLiteral(" Erro ao atualizar a procedure PRETORNANUMNF"),
                  false);
    m.PGravaScript(nome, grava);
  });
}

void PAtualizaTipoEmissaoCTeMDFe(TUtilsAtualizaBD& m, const QString& nome, bool grava)
{
  m.PInformaProgresso(nome, 0);
  const QString tituloCTe = QStringLiteral("Erro ao atualizar o tipo emissão de CT-e");
  // The order matters because old and new codes overlap. A value has to be emptied before another
  // code moves into it: 4 goes to 7 before 2 and 5 become 4, and 3 goes to 6 before 1 becomes 3.
  // With the third line first, an old 2 would become 4 and then 7. `cte` only picks the title of
  // the error report.
  const struct {
    const char* sql;
    bool cte;
  } comandos[] = {
    {"UPDATE CTE SET TIPOEMISSAO = 7 WHERE TIPOEMISSAO = 4", true},
    {"UPDATE CTE SET TIPOEMISSAO = 6 WHERE TIPOEMISSAO = 3", true},
    {"UPDATE CTE SET TIPOEMISSAO = 4 WHERE TIPOEMISSAO IN (2, 5)", true},
    {"UPDATE CTE SET TIPOEMISSAO = 3 WHERE TIPOEMISSAO = 1", true},
    {"UPDATE MDFE SET TIPOEMISSAO = 4 WHERE TIPOEMISSAO IN (2, 5)", false},
  };
  try {
    // The five statements commit together: a failure leaves every code as
    // it was, so the step, run again, never moves a code twice.
    m.PIniciaTransacao();
    for (const auto& c : comandos) {
      try {
        TConsulta q(m.conexao());
        q.setSQL(QString::fromLatin1(c.sql));
        q.ExecSQL();
      } catch (const EErro& e) {
        // A failed statement is reported twice, here with the title of its document and again in
        // the outer catch after the rethrow. The outer catch does not throw, so unlike the steps
        // in p27_repassa this one lets the run go on.
        m.PCancelaTransacao();
        m.PReportaErro(c.cte ? tituloCTe : QStringLiteral("Erro ao atualizar o tipo emissão de MDF-e"),
                       "Exceção: " + e.mensagem());
        throw;
      }
    }
    // Recorded in the same transaction: a run cut short either did both or
    // neither.
    m.PGravaScript(nome, grava);
    m.PConfirmaTransacao();
  } catch (const EErro& e) {
    m.PReportaErro(QStringLiteral("Houve um erro ao atualizar o tipo emissão de CT-e/MDF-e"),
                   "Exceção: " + e.mensagem());
  }
}

void PAtualizaDocumentoTerceiro(TUtilsAtualizaBD& m, const QString& nome, bool grava)
{
  p27_repassa([&] {
    const QString tabela = QStringLiteral("DOCUMENTOTERCEIRO");
    // Copy first, drop after: the old column is the only source of the values. Zero and NULL are
    // not copied, so such rows keep their present IDDESTINATARIO. Once the column is gone a
    // repeated run skips both statements, which could not even be prepared without it.
    if (m.FVerificaExiste(QStringLiteral("IDPESSOADOCUMENTOTERCEIRO"), tabela, tvCampo)) {
      m.PExecutaSQL(QStringLiteral("UPDATE DOCUMENTOTERCEIRO SET IDDESTINATARIO = IDPESSOADOCUMENTOTERCEIRO WHERE "
                                   "(IDPESSOADOCUMENTOTERCEIRO <> 0)"),
                    QStringLiteral("Erro ao atualizar os dados do campo IDPESSOADOCUMENTOTERCEIRO para o campo "
                                   "IDDESTINATARIO da tabela DOCUMENTOTERCEIRO"),
                    true);
      m.PExecutaSQL(QStringLiteral("ALTER TABLE DOCUMENTOTERCEIRO DROP IDPESSOADOCUMENTOTERCEIRO"),
                    QStringLiteral("Erro ao deletar campo IDPESSOADOCUMENTOTERCEIRO da tabela DOCUMENTOTERCEIRO"),
                    true);
    }
    if (m.FVerificaExiste(QStringLiteral("IDDOCUMENTODESTINO"), tabela, tvCampo))
      m.PExecutaSQL(QStringLiteral("ALTER TABLE DOCUMENTOTERCEIRO DROP IDDOCUMENTODESTINO"),
                    QStringLiteral("Erro ao deletar campo IDDOCUMENTODESTINO da tabela DOCUMENTOTERCEIRO"), true);
    // The NF-e referenced by CT-e and MDF-e: of another company when no
    // branch has the issuer's tax number of the access key. An MDF-e
    // reference of another company has its number prefixed with "0" once,
    // when it is first marked, so a repeated run leaves it as it is.
    for (const char* t : {"CTENFE", "MDFENFE"}) {
      const QString ref = QString::fromLatin1(t);
      if (!m.FVerificaExiste(QStringLiteral("DOCUMENTOTERCEIRO"), ref, tvCampo) ||
          !m.FVerificaExiste(QStringLiteral("CHAVEACESSO"), ref, tvCampo))
        continue;
      const bool mdfe = ref == QLatin1String("MDFENFE");
      // Characters 7-20 of the access key are compared with the CGC of the branches: a match gives
      // 0, none gives 1. An MDF-e row with NUMNF 123 and mark 0 whose issuer is no branch becomes
      // 0123 with mark 1; on the next run the mark is already 1 and 0123 stays. The number has to
      // be decided from the old mark, so its assignment stands before the mark's. Rows with a NULL
      // key match nothing in the WHERE and keep their values.
      m.PExecutaSQL(QStringLiteral("EXECUTE BLOCK AS\r"
                                   "DECLARE VARIABLE VCHAVE VARCHAR(60);\r"
                                   "DECLARE VARIABLE VTERCEIRO INTEGER;\r"
                                   "BEGIN\r"
                                   "  FOR SELECT DISTINCT CHAVEACESSO FROM %1 INTO :VCHAVE DO\r"
                                   "  BEGIN\r"
                                   "    VTERCEIRO = IIF(EXISTS (SELECT 1 FROM FILIAIS WHERE CGC = SUBSTRING(:VCHAVE "
                                   "FROM 7 FOR 14)), 0, 1);\r"
                                   "    UPDATE %1 SET %2DOCUMENTOTERCEIRO = :VTERCEIRO WHERE CHAVEACESSO = :VCHAVE;\r"
                                   "  END\r"
                                   "END")
                      .arg(ref, mdfe ? QStringLiteral("NUMNF = IIF(:VTERCEIRO = 1 AND COALESCE(DOCUMENTOTERCEIRO, 0) "
                                                      "<> 1, '0' || NUMNF, NUMNF), ")
                                     : QString()),
                    "Erro ao atualizar o campo DOCUMENTOTERCEIRO da tabela " + ref, false);
    }
    m.PGravaScript(nome, grava);
  });
}

namespace {

// One schema message translation as a step: a failure is reported and the
// run goes on, the step left pending.
void p27_mensagem(TUtilsAtualizaBD& m, const QString& nome, bool grava, const QString& codigo, const QString& regra,
                  const QString& mensagem)
{
  m.PInformaProgresso(QStringLiteral("Atualizando Mensagens NFe"), 0);
  // An error can be reported without being thrown. Comparing the count before and after covers
  // that case too, so the step is recorded only when no new error was added.
  const int errosAntes = m.FQuantidadeErros();
  try {
    PAtualizaMensagemNFe(m, codigo, QStringLiteral("XSD"), regra, mensagem);
    if (m.FQuantidadeErros() == errosAntes) m.PGravaScript(nome, grava);
  } catch (const EErro& e) {
    m.PReportaErro(QStringLiteral("Script Atualizar Mensagens NFe"), " Exceção: " + e.mensagem());
  }
}

} // namespace

void PAtualizaMensagemNFe2708(TUtilsAtualizaBD& m, const QString& nome, bool grava)
{
  p27_mensagem(m, nome, grava, QStringLiteral("cMun"), QStringLiteral("Código do município inválido."),
               QStringLiteral("O código do município informado para cidade do cliente está invalido, este pode ser "
                              "corrigido pela rotina Cadastros -> Clientes -> Cidades."));
}

void PAtualizaMensagemNFe2709(TUtilsAtualizaBD& m, const QString& nome, bool grava)
{
  p27_mensagem(m, nome, grava, QStringLiteral("CST"), QStringLiteral("Código de Situação Tributária inválido."),
               QStringLiteral("Verifique o CST de PIS/COFINS no cadastro do produto ou na digitação da NF-e, pois foi "
                              "usado um CST incorreto."));
}

// ---- Monophasic fuel taxation and margin access ----


const QString kPassoAnpMonofasica = QStringLiteral("ATUALIZA ANP TRIBUTACAO MONOFASICA");
const QString kPassoAnpUnidadeTrib = QStringLiteral("ATUALIZA ANP TRIBUTACAO MONOFASICA UTRIB");
const QString kPassoMensagemNFe2709 = QStringLiteral("ATUALIZA MESAGEMNFE 27.09");
const QString kPassoAcessoRentabilidade = QStringLiteral("ATUALIZA ACESSARRENTABILIDADEPREVENDA");
const QString kPassoAnpOrigComb = QStringLiteral("ATUALIZA ANP TRIBMONOFASICA ORIGCOMB");

namespace {

const char* const kAnpTituloXsd = "Script ATUALIZA ANP TRIBUTACAO MONOFASICA: ATUALIZA PARAMETRO XSD";

bool anp_coluna(TUtilsAtualizaBD& m, const char* coluna)
{
  return m.FVerificaExiste(QString::fromLatin1(coluna), QStringLiteral("PRODUTOANP"), tvCampo);
}

// The codes as a list of SQL literals (codes of the step, never outside text).
QString anp_codigos(std::initializer_list<const char*> codigos)
{
  // Two codes give '210203001', '210203003', ready for an IN list. An empty list would lead to IN
  // (), which is not valid SQL, so callers pass at least one code.
  QStringList r;
  for (const char* c : codigos) r << TUtilsAtualizaBD::QuotedStr(QString::fromLatin1(c));
  return r.join(QStringLiteral(", "));
}

void anp_altera(TUtilsAtualizaBD& m, const QString& valores, std::initializer_list<const char*> codigos)
{
  m.fbAtualizaDados(QStringLiteral("A"), QStringLiteral("PRODUTOANP"), valores,
                    "CODPRODANP IN (" + anp_codigos(codigos) + ")");
}

} // namespace

void PAtualizaAnpMonofasica(TUtilsAtualizaBD& m, const QString& nome, bool grava)
{
  m.PInformaProgresso(nome, 0);
  p27_repassa([&] {
    m.PExecutaSQL(QStringLiteral("UPDATE PARANFE SET ATUALIZOUXSD = 'N' "), QString::fromLatin1(kAnpTituloXsd), true);
    // The return leaves only the lambda: p27_repassa sees a normal end, the run goes on and
    // PGravaScript is skipped. The XSD mark above is set before this test, so it is set again each
    // time the pending step is tried.
    if (!anp_coluna(m, "ADREMICMS")) return; // stays pending until the column exists
    // A code the table holds already keeps its row; the others are added.
    const struct {
      const char* codigo;
      QString descricao;
      const char* adRem;
    } novos[] = {
      {"210203003", QStringLiteral("PROPANO COMERCIAL"), "1.2571"},
      {"210203004", QStringLiteral("PROPANO ESPECIAL"), "1.2571"},
      {"210203005", QStringLiteral("BUTANO COMERCIAL"), "1.2571"},
      {"320102005", QStringLiteral("GASOLINA C PREMIUM ADITIVADA"), "1.22"},
      {"320103003", QStringLiteral("GASOLINA DE REFERÊNCIA - PROCONVE L-6"), "1.22"},
    };
    for (const auto& n : novos) {
      // RDB$DATABASE holds exactly one row, so the SELECT yields one row to insert or, when the
      // code exists, none. CODIGO and EXISTENTE carry the same value to the two places that need
      // it. The rate travels as text with a decimal point and is cast to four decimals, so 1.2571
      // arrives exactly.
      const QString codigo = QString::fromLatin1(n.codigo);
      PExecutaComTitulo(m,
                        QStringLiteral("INSERT INTO PRODUTOANP (CODPRODANP, DESCPRODANP, ADREMICMS, ANPMONOFASICO) "
                                       "SELECT :CODIGO, :DESCRICAO, CAST(:ADREM AS NUMERIC(15, 4)), 1 FROM RDB$DATABASE "
                                       "WHERE NOT EXISTS (SELECT 1 FROM PRODUTOANP WHERE CODPRODANP = :EXISTENTE)"),
                        {{QStringLiteral("CODIGO"), codigo},
                         {QStringLiteral("DESCRICAO"), n.descricao},
                         {QStringLiteral("ADREM"), QString::fromLatin1(n.adRem)},
                         {QStringLiteral("EXISTENTE"), codigo}},
                        "fbAtualizaDados: PRODUTOANP " + codigo);
    }
    // None of the five codes above appears in these lists, so a row already held under one of them
    // keeps its rate and mark. The codes listed here get the rate of their group: 1.2571, 0.9456
    // or 1.22.
    anp_altera(m, QStringLiteral("ADREMICMS = 1.2571, ANPMONOFASICO = '1'"), {"210203001"});
    anp_altera(m, QStringLiteral("ADREMICMS = 0.9456, ANPMONOFASICO = '1'"),
               {"420102004", "420102005", "420105001", "420201001", "420201003", "420301002", "820101001", "820101012",
                "820101013", "820101033", "820101034"});
    anp_altera(m, QStringLiteral("ADREMICMS = 1.22, ANPMONOFASICO = '1'"),
               {"320101001", "320101002", "320102001", "320102002", "320102003", "320201001", "810102001", "810102004",
                "810102003", "320103001", "320301002", "320301001", "320103002"});
    m.PGravaScript(nome, grava);
  });
}

void PAtualizaAnpUnidadeTrib(TUtilsAtualizaBD& m, const QString& nome, bool grava)
{
  m.PInformaProgresso(nome, 0);
  p27_repassa([&] {
    m.PExecutaSQL(QStringLiteral("UPDATE PARANFCE SET ATUALIZOUXSD = 0 "), QString::fromLatin1(kAnpTituloXsd), true);
    m.PExecutaSQL(QStringLiteral("UPDATE PARANFE SET ATUALIZOUXSD = 'N' "), QString::fromLatin1(kAnpTituloXsd), true);
    // Rejection 854, whatever kind the row of that code had.
    const QString titulo854 = QStringLiteral("Atualização de tradução de Mensagem Sefaz 854");
    // The message has its own transaction, closed before the units are touched. A failure is
    // cancelled, reported and thrown again, out to p27_repassa, which ends the run. An error from
    // the cancel is ignored so that the first one is reported.
    try {
      m.PIniciaTransacao();
      TConsulta q(m.conexao());
      q.setSQL(QStringLiteral("UPDATE OR INSERT INTO MENSAGENSNFE (CODIGO, TIPO, DESCRICAO_REGRA, MENSAGEMAMIGAVEL) "
                              "VALUES (:PCODIGO, :PTIPO, :PREGRA, :PMENSAGEM) MATCHING (CODIGO)"));
      q.ParamByName(QStringLiteral("PCODIGO")).setAsString(QStringLiteral("854"));
      q.ParamByName(QStringLiteral("PTIPO")).setAsString(QStringLiteral("SEFAZ"));
      q.ParamByName(QStringLiteral("PREGRA")).setAsMemo(
        QStringLiteral("Unidade Tributável incompatível com produto informado."));
      q.ParamByName(QStringLiteral("PMENSAGEM"))
        .setAsMemo(QStringLiteral("O CODIGO ANP UTILIZADO OBRIGA QUE A UNIDADE TRIBUTADA SEJA IGUAL AO "
                                  "DISPONIBILIZADO NA TABELA \r\n DE COMBUSTÍVEIS SUJEITOS À TRIBUTAÇÃO MONOFÁSICA, "
                                  "FAVOR AJUSTAR EM CADASTROS > PRODUTOS > CODIGOS ANP"));
      q.ExecSQL();
      m.PConfirmaTransacao();
    } catch (const EErro& e) {
      try { m.PCancelaTransacao(); } catch (const EErro&) {}
      m.PReportaErro(titulo854, "Exceção: " + e.mensagem());
      throw;
    }
    if (!anp_coluna(m, "UNIDADETRIB")) return; // stays pending until the column exists
    // Codes with the rate 1.2571 are taxed by KG, those with 0.9456 or 1.22 by L. Together the two
    // lists cover the codes of PAtualizaAnpMonofasica, its five added ones included, so a code
    // added there needs a place here too.
    anp_altera(m, QStringLiteral("UNIDADETRIB = 'KG'"), {"210203001", "210203003", "210203004", "210203005"});
    anp_altera(m, QStringLiteral("UNIDADETRIB = 'L'"),
               {"420102004", "420102005", "420105001", "420201001", "420201003", "420301002", "820101001",
                "820101012", "820101013", "820101033", "820101034", "320101001", "320101002", "320102001",
                "320102002", "320102003", "320102005", "320201001", "810102001", "810102004", "810102003",
                "320103001", "320103003", "320301002", "320301001", "320103002"});
    m.PGravaScript(nome, grava);
  });
}

void PAtualizaAcessoRentabilidade(TUtilsAtualizaBD& m, const QString& nome, bool grava)
{
  // GERENTE 'S' gives 1; anything else, NULL included, gives 0. Without a WHERE the statement also
  // replaces access granted by hand, so running it again would undo such changes.
  p27_comandoRepassado(m, nome, grava,
                       QStringLiteral("UPDATE CADUSUA SET CADUSUA.ACESSARRENTABILIDADEPREVENDA = IIF(CADUSUA.GERENTE "
                                      "= 'S', 1, 0)"),
                       QStringLiteral("Erro ao atualizar a tabela CADUSUA"));
}

void PAtualizaAnpOrigComb(TUtilsAtualizaBD& m, const QString& nome, bool grava)
{
  m.PInformaProgresso(nome, 0);
  p27_repassa([&] {
    if (!anp_coluna(m, "GERAORIGCOMB")) return; // stays pending until the column exists
    // Only this one code gets the mark; the step leaves the other products as they are.
    anp_altera(m, QStringLiteral("GERAORIGCOMB = 1 "), {"210203001"});
    m.PGravaScript(nome, grava);
  });
}
