// One back-dated stock movement per material over 10,000 materials with
// 100 movements each (1,000,000 movements): through FGrava_MvGeralMat, as
// the purchase entry writes an item, against the same EXECUTE PROCEDURE
// PGRAVA_MVGERALMAT prepared once on a bare attachment. Each movement goes
// in on 31/12/2023, in the middle of its material's chain, so the triggers
// walk the 48 movements after it and rewrite COMPMATERIAL; one transaction
// per movement on both sides. The sides run alternately, each on a fresh
// copy of the data set, which is kept between runs:
//   ${ORV_BENCH_DADOS:-/var/tmp/orvalis-bench}/materiais-1m.fdb
// The plan of the walk's range over a material's chain is printed first.
//
//   taskset -c 2 bench_movimentos_materiais [materials per run, 10000] [rounds, 2]
#include "UModoCurto.h"
#include "UApoioBench.h"
#include "UComandoPreparado.h"
#include "UDadosGrandesPagar.h"
#include "ULadosBench.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "purchasing/materiais/UMovimentoMaterial.h"
#include "schema/steps/UMovimentosMateriais.h"
#include "core/bd/UProcedimentoBanco.h"
#include <firebird/Interface.h>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace Firebird;

namespace {

// Part of the data set's signature. The text of bmmGera is not hashed, so this number has to be
// raised when the generated rows change; otherwise the signature would stay the same.
constexpr int kVersaoGerador = 1;
const int kMateriais = apoio_bench::tamanho(10000, 50);
// At most 100, because a material's sequences are I * 100 + J + 1: material 1 uses 101 to 200 and
// material 2 starts at 201. With 100 movements, 48 are dated after 31/12/2023; with 6 the chain
// ends on 06/02/2023, and the new movement goes in at its end with nothing after it to walk.
const int kMovimentosPorMaterial = apoio_bench::tamanho(100, 6);
// Switched off while bmmGera writes and on again afterwards. The generated rows already carry
// their stock and prices, so a walk for each of them would only cost time.
const char* const kTriggers[] = {"MVGERALMAT_BI0", "MVGERALMAT_AI0", "MVGERALMAT_AU0", "MVGERALMAT_AD0"};

QString bmmCaminho() { return dados_grandes_pagar::FPastaDados() + QStringLiteral("/materiais-1m.fdb"); }

// Adds the text of every movement object to the signature of the tables. A change to one of those
// objects thus changes the signature as well, and not only a change to the tables.
QByteArray bmmAssinatura()
{
  QCryptographicHash h(QCryptographicHash::Sha256);
  h.addData(dados_grandes_pagar::FAssinaturaTabelas(kVersaoGerador, {"MVGERALMAT", "COMPMATERIAL", "MATERIAIS"}));
  for (const QString& o : FObjetosMovimentosMateriais()) h.addData(FTextoObjetoMovimentosMateriais(o).toUtf8());
  return h.result().toHex();
}

// Takes the path as an argument because the callers open different files: the data set while it is
// generated, and a copy when measuring. The connection is already open when it is returned, and
// the caller owns it.
std::unique_ptr<TConexaoBanco> bmmConecta(const QString& caminho)
{
  auto cn = std::make_unique<TConexaoBanco>(TTipoConexao::DbExpress, QStringLiteral("CnMateriais"));
  cn->setCaminhoBanco(caminho);
  cn->setUsuario(QStringLiteral("SYSDBA"));
  cn->setSenha(QStringLiteral("masterkey"));
  cn->conectar();
  return cn;
}

// Materials 000001..010000, each with 100 movements a week apart from
// 02/01/2023: entries "01" of 10 at costs 2..8 and requisitions "60" of 6,
// with the stock and prices the walk would give them, and their balances.
// Written with the walk's triggers off, 500 materials per transaction.
void bmmGera(const QString& caminho)
{
  auto cn = bmmConecta(caminho);
  for (const char* t : kTriggers) apoio_bench::executa(cn.get(), QStringLiteral("ALTER TRIGGER %1 INACTIVE").arg(t));
  QElapsedTimer relogio;
  relogio.start();
  // Batches of 500, with the upper bound exclusive in the block. The last one starts at 9501 and
  // gets min(10001, 10001), so material 10000 is still included.
  for (int inicio = 1; inicio <= kMateriais; inicio += 500) {
    cn->iniciarTransacao();
    // Each row stores the stock and average price before it. For material 1, J = 0 enters 10 at
    // cost 3, giving average 3; J = 1 takes out 6, leaving 4; J = 2 enters 10 at cost 5, giving (4
    // * 3 + 10 * 5) / 14 = 4.43. A requisition repeats the cost of the last entry. After 100
    // movements the stock is 50 * (10 - 6) = 200.
    apoio_bench::executa(
      cn.get(),
      QStringLiteral(
        "EXECUTE BLOCK AS\n"
        "DECLARE I INTEGER; DECLARE J INTEGER; DECLARE MAT VARCHAR(6);\n"
        "DECLARE EST DOUBLE PRECISION; DECLARE MED DOUBLE PRECISION; DECLARE CUS DOUBLE PRECISION;\n"
        "DECLARE C DOUBLE PRECISION; DECLARE NMED DOUBLE PRECISION;\n"
        "BEGIN\n"
        "  I = %1;\n"
        "  WHILE (I < %2) DO BEGIN\n"
        "    MAT = LPAD(CAST(I AS VARCHAR(6)), 6, '0');\n"
        "    INSERT INTO MATERIAIS (CODMAT, DESCRICAO, UNIDADEENT, UNIDADESAIDA, ATIVO) VALUES (:MAT, 'MATERIAL ' || :MAT, 'UN', 'UN', 'S');\n"
        "    EST = 0; MED = 0; CUS = 0; J = 0;\n"
        "    WHILE (J < %3) DO BEGIN\n"
        "      IF (MOD(J, 2) = 0) THEN BEGIN\n"
        "        C = 2 + MOD(I + J, 7);\n"
        "        IF (EST > 0) THEN NMED = (EST * MED + 10 * C) / (EST + 10); ELSE NMED = C;\n"
        "        INSERT INTO MVGERALMAT (CODEMPRESA, TIPOAGENTE, CODIGOAGENTE, DOCUMENTO, CODMAT, CODGRADE, DT_MOVIMENTO,\n"
        "          TIPOMOV, SEQUENCIA, QUANTIDADE, PRECOCUSTO, PRECOENTRADA, ESTOQANT, PRECMEDANT, PRECOMEDIO, TURNO)\n"
        "        VALUES ('01', 'F', '000009', 'NF' || :J, :MAT, '000', CAST('2023-01-02' AS DATE) + :J * 7, '01',\n"
        "          :I * 100 + :J + 1, 10, :C, :C, :EST, :MED, :NMED, '1');\n"
        "        EST = EST + 10; MED = NMED; CUS = C;\n"
        "      END ELSE BEGIN\n"
        "        INSERT INTO MVGERALMAT (CODEMPRESA, TIPOAGENTE, CODIGOAGENTE, DOCUMENTO, CODMAT, CODGRADE, DT_MOVIMENTO,\n"
        "          TIPOMOV, SEQUENCIA, QUANTIDADE, PRECOCUSTO, PRECOENTRADA, ESTOQANT, PRECMEDANT, PRECOMEDIO, TURNO)\n"
        "        VALUES ('01', 'R', '000001', 'RQ' || :J, :MAT, '000', CAST('2023-01-02' AS DATE) + :J * 7, '60',\n"
        "          :I * 100 + :J + 1, 6, :CUS, 0, :EST, :MED, :MED, '1');\n"
        "        EST = EST - 6;\n"
        "      END\n"
        "      J = J + 1;\n"
        "    END\n"
        "    INSERT INTO COMPMATERIAL (CODMAT, CODEMPRESA, ESTOQUE, PRECOMEDIO, PRECOCUSTO) VALUES (:MAT, '01', :EST, :MED, 0);\n"
        "    I = I + 1;\n"
        "  END\n"
        "END")
        .arg(inicio)
        .arg(std::min(inicio + 500, kMateriais + 1))
        .arg(kMovimentosPorMaterial));
    cn->confirmar();
    // Progress goes to the error stream, so the standard output holds only results.
    std::fprintf(stderr, "materiais: %d de %d (%.0f s)\n", std::min(inicio + 499, kMateriais), kMateriais,
                 relogio.elapsed() / 1000.0);
  }
  // The triggers have to be active again before the file is used, because the walk they do is part
  // of what both sides measure.
  for (const char* t : kTriggers) apoio_bench::executa(cn.get(), QStringLiteral("ALTER TRIGGER %1 ACTIVE").arg(t));
  // The highest generated sequence is 10000 * 100 + 100 = 1000100, and the generator is set to
  // 1000200. Numbers drawn from it afterwards lie above all the existing ones.
  apoio_bench::executa(cn.get(), QStringLiteral("SET GENERATOR G_SEQUENCIA TO %1")
                                   .arg(qint64(kMateriais + 1) * 100 + kMovimentosPorMaterial));
  // Firebird does not refresh an index's selectivity as rows are inserted. It is recomputed here
  // so that the optimizer judges both indexes by the full table.
  for (const char* i : {"MVGERALMAT_IDX1", "MVGERALMAT_IDX2"})
    apoio_bench::executa(cn.get(), QStringLiteral("SET STATISTICS INDEX %1").arg(i));
  cn->desconectar();
}

// Six digits with leading zeros, 42 becoming 000042, which is the form LPAD gives the codes in
// bmmGera.
QString bmmMaterial(int i) { return QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0')); }

// The program's side: FGrava_MvGeralMat with the main window's procedure object.
double bmmPrograma(const QString& caminho, int materiais)
{
  auto cn = bmmConecta(caminho);
  // The connection and the procedure object are made before the clock starts, so the time covers
  // only the transactions and the calls. The order of these names is also the order of the
  // positional parameters in bmmSql.
  TProcedimentoBanco proc(cn.get(), "PGRAVA_MVGERALMAT",
                          {"PCODEMPRESA", "PCODMAT", "PCODGRADE", "PDT_MOVIMENTO", "PTIPOAGENTE", "PCODIGOAGENTE",
                           "PTIPOMOV", "PDOCUMENTO", "PQUANTIDADE", "PPRECOCUSTO", "PPRECOENTRADA", "PTURNO",
                           "POPERACAO"});
  QElapsedTimer t;
  t.start();
  for (int i = 1; i <= materiais; ++i) {
    cn->iniciarTransacao();
    // The values must stay equal to those in bmmSql, otherwise the two summaries would differ. The
    // date falls between the movements of 25/12/2023 (J = 51) and 01/01/2024 (J = 52). A false
    // result ends the run with an exception, as a skipped movement would make the time
    // meaningless.
    if (!FGrava_MvGeralMat(&proc, "01", bmmMaterial(i), "000", "31/12/2023", "F", "000077", "01", "RETRO", 3, 5, 5, "1",
                           "I"))
      throw EErro(QStringLiteral("FGrava_MvGeralMat falhou no material %1").arg(i));
    cn->confirmar();
  }
  const double ms = t.nsecsElapsed() / 1e6;
  cn->desconectar();
  return ms;
}

// Opens an attachment through the client library alone, without the program's connection class.
// The caller must detach it. Errors come out as FbException through the status wrapper and are
// caught in main.
IAttachment* bmmAnexa(ThrowStatusWrapper* s, const QString& caminho)
{
  IXpbBuilder* dpb = fb_get_master_interface()->getUtilInterface()->getXpbBuilder(s, IXpbBuilder::DPB, nullptr, 0);
  dpb->insertString(s, isc_dpb_user_name, "SYSDBA");
  dpb->insertString(s, isc_dpb_password, "masterkey");
  dpb->insertString(s, isc_dpb_lc_ctype, "UTF8");
  dpb->insertInt(s, isc_dpb_sql_dialect, 1);
  // Held in a variable because attachDatabase gets only a pointer to the bytes.
  const QByteArray c = caminho.toUtf8();
  IAttachment* a = fb_get_master_interface()->getDispatcher()->attachDatabase(s, c.constData(), dpb->getBufferLength(s),
                                                                              dpb->getBuffer(s));
  // Released only after attaching, since the parameter buffer belongs to the builder.
  dpb->dispose();
  return a;
}

// Read committed with record versions, waiting on lock conflicts. The bare side and the plan query
// share it.
const unsigned char kTpb[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed, isc_tpb_rec_version,
                              isc_tpb_wait};

// The bare side: the same rows through the procedure prepared once.
double bmmSql(const QString& caminho, int materiais)
{
  ThrowStatusWrapper s(fb_get_master_interface()->getStatus());
  IAttachment* a = bmmAnexa(&s, caminho);
  double ms = 0;
  {
    // A short transaction just for preparing. The prepared statement belongs to the attachment and
    // outlives it, so every later transaction can execute it. The enclosing block destroys the
    // statement before the attachment is detached.
    ITransaction* t0 = a->startTransaction(&s, sizeof kTpb, kTpb);
    apoio_bench::TComandoPreparado proc(&s, a, t0, "EXECUTE PROCEDURE PGRAVA_MVGERALMAT(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    t0->commit(&s);
    // Started after the preparation, so that its single cost stays out of the time.
    QElapsedTimer relogio;
    relogio.start();
    for (int i = 1; i <= materiais; ++i) {
      // A transaction of its own for each movement, as in bmmPrograma, so both sides pay for the
      // same number of commits.
      ITransaction* t = a->startTransaction(&s, sizeof kTpb, kTpb);
      proc.texto(0, "01");
      proc.texto(1, bmmMaterial(i).toLatin1());
      proc.texto(2, "000");
      proc.data(3, QDate(2023, 12, 31));
      proc.texto(4, "F");
      proc.texto(5, "000077");
      proc.texto(6, "01");
      proc.texto(7, "RETRO");
      proc.real(8, 3);
      proc.real(9, 5);
      proc.real(10, 5);
      proc.texto(11, "1");
      proc.texto(12, "I");
      proc.executa(t);
      t->commit(&s);
    }
    // Read before the block ends, so that neither freeing the statement nor detaching is counted.
    ms = relogio.nsecsElapsed() / 1e6;
  }
  a->detach(&s);
  // The status wrapper goes last, because detach still reports through it.
  s.dispose();
  return ms;
}

// The plan of the walk's range (the statement PFILTRO_REPROCESSA_MVGERALMAT
// opens for a movement), prepared alone.
QString bmmPlano(const QString& caminho)
{
  ThrowStatusWrapper s(fb_get_master_interface()->getStatus());
  IAttachment* a = bmmAnexa(&s, caminho);
  ITransaction* t = a->startTransaction(&s, sizeof kTpb, kTpb);
  // The statement is only prepared, never executed, so its markers need no values. The PLAN clause
  // names the index itself, and the prepare fails if that index is absent or cannot serve the
  // query. The flag fetches the detailed plan along with the prepare.
  IStatement* st = a->prepare(
    &s, t, 0,
    "SELECT M.CODEMPRESA, M.CODMAT, M.CODGRADE, M.DT_MOVIMENTO, M.TIPOAGENTE, M.CODIGOAGENTE, M.TIPOMOV,"
    " M.DOCUMENTO, M.SEQUENCIA, M.QUANTIDADE, M.PRECOCUSTO FROM MVGERALMAT M"
    " WHERE M.CODEMPRESA = ? AND M.CODMAT = ? AND M.DT_MOVIMENTO >= ?"
    " AND (M.DT_MOVIMENTO > ? OR M.SEQUENCIA >= ?) AND M.CODGRADE = ?"
    " PLAN (M ORDER MVGERALMAT_IDX2 INDEX (MVGERALMAT_IDX2))"
    " ORDER BY M.CODEMPRESA, M.CODMAT, M.DT_MOVIMENTO, M.SEQUENCIA",
    1, IStatement::PREPARE_PREFETCH_DETAILED_PLAN);
  // Copied into a QString before the statement is freed, because the returned text belongs to the
  // statement.
  const QString plano = QString::fromUtf8(st->getPlan(&s, true));
  st->free(&s);
  t->commit(&s);
  a->detach(&s);
  s.dispose();
  return plano;
}

// Stock of all materials and the movements' count: both sides must agree.
QString bmmResumo(const QString& caminho)
{
  auto cn = bmmConecta(caminho);
  TConsulta q(cn.get());
  // RDB$DATABASE has exactly one row, so the three totals arrive together in one.
  q.setSQL(QStringLiteral("SELECT (SELECT COUNT(*) FROM MVGERALMAT), (SELECT SUM(ESTOQUE) FROM COMPMATERIAL),"
                          " (SELECT SUM(PRECOMEDIO) FROM COMPMATERIAL) FROM RDB$DATABASE"));
  q.Open();
  // The sums are rounded to fixed decimals, so that tiny floating-point differences, for instance
  // from adding in another order, do not make equal results look different.
  const QString r = QStringLiteral("%1 movimentos, estoque total %2, soma das médias %3")
                      .arg(q.Fields(0).AsInteger())
                      .arg(q.Fields(1).AsFloat(), 0, 'f', 2)
                      .arg(q.Fields(2).AsFloat(), 0, 'f', 4);
  cn->desconectar();
  return r;
}

} // namespace

int main(int argc, char** argv)
{
  QCoreApplication app(argc, argv);
  // Limited to the materials that exist in the data set. Text that is not a number reads as 0 and
  // becomes 1.
  const int materiais = argc > 1 ? std::clamp(atoi(argv[1]), 1, kMateriais) : kMateriais;
  const int rodadas = argc > 2 ? std::max(1, atoi(argv[2])) : apoio_bench::vezes(2);
  try {
    const QString dados = dados_grandes_pagar::FGaranteArquivo(bmmCaminho(), bmmAssinatura(), bmmGera);
    // The folder is made beside the data set, not in the system's temporary directory. Its
    // destructor deletes it with the copy inside when the try block is left, by an exception too.
    QTemporaryDir pasta(QFileInfo(dados).absolutePath() + QStringLiteral("/materiais-XXXXXX"));
    const QString copia = pasta.path() + QStringLiteral("/copia.fdb");
    // Taken from the kept data set itself, which is possible because preparing a statement changes
    // no data.
    std::printf("plano da caminhada: %s\n", qPrintable(bmmPlano(dados)));
    std::printf("%d movimentos retroativos, um por material, %d movimentos por material\n", materiais,
                kMovimentosPorMaterial);
    // Each side receives the path of a copy and returns its milliseconds. The time spent making
    // the copy therefore stays outside the figure.
    const apoio_bench::TLadoBench lados[2] = {
      {"FGrava_MvGeralMat", [materiais](const QString& c) { return bmmPrograma(c, materiais); }},
      {"EXECUTE PROCEDURE", [materiais](const QString& c) { return bmmSql(c, materiais); }}};
    // A false result ends the program with exit code 1, so a script calling it can tell that the
    // run did not succeed.
    if (!apoio_bench::rodaLados(dados, copia, rodadas, materiais, "cada", lados, bmmResumo)) return 1;
  } catch (const EErro& e) {
    std::fprintf(stderr, "%s\n", e.mensagem().toUtf8().constData());
    return 1;
  } catch (const FbException& e) {
    // Errors of the client library carry only a status vector, which has to be turned into text
    // before it can be printed. Errors of the program's own layer arrive as EErro and are handled
    // above.
    char texto[1024];
    fb_get_master_interface()->getUtilInterface()->formatStatus(texto, sizeof texto, e.getStatus());
    std::fprintf(stderr, "%s\n", texto);
    return 1;
  }
  return 0;
}
