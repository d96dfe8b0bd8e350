// One purchase invoice of 500 items entered through the business layer, as
// the entry window saves it (the header row, then each item through
// TGravaItemEntMatBO in its own transaction: item row, last-entry statistics,
// stock movement through PGRAVA_MVGERALMAT with the cost formula, lots,
// audit and integration rows), against the same rows written by bare
// statements prepared once (the same procedures called alike). Every
// material moves stock; a fifth of them are under lots (two lots each); the
// audit log and the integration are on. The materials already hold 100,000
// earlier movements (200 each). The sides run alternately on fresh copies of
// one generated database.
//
// Then the complete import of a purchase order of as many items (the order
// read and checked, the header recomputed for every pending item, the
// header and every item written in one transaction through TImportaOcEntMat)
// against the bare statements of the same rows.
//
// Each side's wall time is printed per round; the best wall and CPU times of
// each side close the comparison.
//
//   taskset -c 2 bench_entrada_itens [items, 500] [rounds, 3] [oc: the import alone]
#include "UModoCurto.h"
#include "UCriaBancoBench.h"
#include "UApoioBench.h"
#include "UComandosBench.h"
#include "ULadosBench.h"
#include "core/base/UExcecao.h"
#include "core/base/UFusoProcesso.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/integracao/UMvInteg.h"
#include "purchasing/entry/UConfirmaCabEntMat.h"
#include "purchasing/entry/UEstadoEntMat.h"
#include "purchasing/entry/UGravaItemEntMat.h"
#include "purchasing/entry/UImportaOcEntMat.h"
#include "purchasing/lotes/UFDmLotes.h"
#include "schema/UCriacaoBanco.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <ctime>
#include <functional>
#include <cstdio>
#include <vector>

namespace {

// Also the upper limit for the item count taken in main, since an item needs its material row.
const int kMateriais = apoio_bench::tamanho(500, 50);
// Entries of 10 alternate with requisitions of 6, so each pair adds 4 to the stock: 200 movements
// leave 400, and 4 leave 8. An odd count would end on an entry.
const int kMovimentosPorMaterial = apoio_bench::tamanho(200, 4);
// Switched off by beGera while it loads the history and switched on again before any side is
// measured.
const char* const kTriggers[] = {"MVGERALMAT_BI0", "MVGERALMAT_AI0", "MVGERALMAT_AU0", "MVGERALMAT_AD0"};
const QString kNumero = QStringLiteral("000012345");
const QString kFornec = QStringLiteral("000009");
// The stored form of the order number; beProgramaOc types it as 77, as a user would.
const QString kNumeroOc = QStringLiteral("000077");
const QString kNumeroImportada = QStringLiteral("000054321");

// The time a side takes: wall clock and the process's CPU time (user and
// system, the embedded engine's threads included), in ms. The machine may be
// loaded by other work: the CPU time is the figure to compare.
double beCpuMs()
{
  // Seconds and nanoseconds are both brought to milliseconds: 1 s and 500,000,000 ns give 1500.
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// Call inicia before ms or cpuMs. Both readings are taken live from that start and do not stop the
// clock, so one start can be read more than once.
struct TCronometro {
  QElapsedTimer parede;
  double cpu0 = 0;
  void inicia()
  {
    cpu0 = beCpuMs();
    parede.start();
  }
  double ms() const { return parede.nsecsElapsed() / 1e6; }
  double cpuMs() const { return beCpuMs() - cpu0; }
};

// The CPU time of the side that ran last.
double g_cpuUltimoLado = 0;

// Ends a side's measure: its wall time; its CPU time kept for beRodaComCpu.
double beTermina(const TCronometro& t)
{
  // Call this before disconnecting, so that closing the database stays out of both figures. The
  // global holds one value only: the next side to finish overwrites it.
  g_cpuUltimoLado = t.cpuMs();
  return t.ms();
}

// Pads to six digits, 7 giving 000007. It must match the LPAD in beGera, or the items would name
// materials that do not exist.
QString beMaterial(int i) { return QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0')); }
// The same rule as MOD(I, 5) in beGera, which marks those materials with CONTROLELOTE 'S'.
// Materials 5, 10, 15 and so on are under lots.
bool beComLotes(int i) { return i % 5 == 0; }
// Prices go from 2.0 to 6.0 in steps of 0.5: item 1 costs 2.5, item 8 costs 6.0 and item 9 is back
// at 2.0. The order's items get the same formula in beGera.
double bePreco(int i) { return 2.0 + (i % 9) * 0.5; }

// The connection name matters beyond this function: TComandosItem::integra writes it in upper case
// as the ALIAS of the integration rows.
std::unique_ptr<TConexaoBanco> beConecta(const QString& caminho)
{
  auto cn = std::make_unique<TConexaoBanco>(TTipoConexao::DbExpress, QStringLiteral("CnEntrada"));
  cn->setCaminhoBanco(caminho);
  cn->setUsuario(QStringLiteral("SYSDBA"));
  cn->setSenha(QStringLiteral("masterkey"));
  cn->conectar();
  return cn;
}

// The settings, the supplier, the operation that moves stock, and the 500
// materials with 200 movements each in 2023 (entries of 10 and requisitions
// of 6, with the stock and prices the walk gives them), written with the
// walk's triggers off.
void beGera(const QString& caminho)
{
  apoio_bench::criaBanco(caminho);
  auto cn = beConecta(caminho);
  // The parameter tables PARACAD and PARAFAT are emptied before their insert, so each ends with
  // one known row. Operation 001 serves the typed invoice; 002, with BAIXAORC 'S', serves the
  // order's import.
  for (const char* sql : {
         "UPDATE OR INSERT INTO FILIAIS (CODEMPRESA, NOMEEMPRESA, ESTADO) VALUES ('01', 'FILIAL UM', 'SP') "
         "MATCHING (CODEMPRESA)",
         "INSERT INTO FORNECE (CODFORNEC, NOME, ESTADO, ATIVO) VALUES ('000009', 'FORNECEDOR', 'SP', 'S')",
         "INSERT INTO CDOPERC (CODOPER, DESCRICAO, ATIVO, STNFNAODESTACA, ATUALEST, ENTCONSIG, DEVCONSIG) "
         "VALUES ('001', 'COMPRA', 'S', 'N', 'S', 'N', 'N')",
         "DELETE FROM PARACAD",
         "INSERT INTO PARACAD (USARLOG, USARINTEG) VALUES ('S', 'S')",
         "UPDATE PARAMAT SET FORMULAPC = 'MF_PRECONF', IMPORTAROCMAT = 'C', OBRIGATORIOOCENTMAT = 'N'",
         "INSERT INTO CDOPERC (CODOPER, DESCRICAO, ATIVO, STNFNAODESTACA, ATUALEST, ENTCONSIG, DEVCONSIG, BAIXAORC, "
         "GERAPAGAR) VALUES ('002', 'COMPRA OC', 'S', 'N', 'S', 'N', 'N', 'S', 'N')",
         "INSERT INTO OCCABECMAT (NUMEROOC, CODCOMPRADOR, CODFORNEC, DT_EMISSAO, AUTORIZADO, FECHADO, DESCONTOVLR, "
         "ACRESCIMO, VLRFRETE, DESCPERC, CIFFOB) VALUES ('000077', '001', '000009', '2024-05-01', 'S', 'N', 0, 0, 0, 0, "
         "'C')",
         "DELETE FROM PARAFAT",
         "INSERT INTO PARAFAT (CONTROLELOTE, AVISANAOEXISTELOTE) VALUES ('S', 0)",
       })
    apoio_bench::executa(cn.get(), QString::fromUtf8(sql));
  // The block below computes the previous stock and the average prices of each movement itself, so
  // the rows go in already complete.
  for (const char* t : kTriggers) apoio_bench::executa(cn.get(), QStringLiteral("ALTER TRIGGER %1 INACTIVE").arg(t));
  cn->iniciarTransacao();
  // Material 1 shows the walk. Movement 0 enters 10 at cost 3, giving average 3; movement 1 takes
  // 6 and leaves 4; movement 2 enters 10 at cost 5, giving (4 * 3 + 10 * 5) / 14, about 4.43.
  // Requisitions keep the average. The final stock, average and last cost go to COMPMATERIAL, so
  // that row agrees with the last movement. Each material also gets one line of 10 units, none
  // delivered, in the purchase order.
  apoio_bench::executa(
    cn.get(),
    QStringLiteral(
      "EXECUTE BLOCK AS\n"
      "DECLARE I INTEGER; DECLARE J INTEGER; DECLARE MAT VARCHAR(6); DECLARE LOTE CHAR(1);\n"
      "DECLARE EST DOUBLE PRECISION; DECLARE MED DOUBLE PRECISION; DECLARE CUS DOUBLE PRECISION;\n"
      "DECLARE C DOUBLE PRECISION; DECLARE NMED DOUBLE PRECISION;\n"
      "BEGIN\n"
      "  I = 1;\n"
      "  WHILE (I <= %1) DO BEGIN\n"
      "    MAT = LPAD(CAST(I AS VARCHAR(6)), 6, '0');\n"
      "    IF (MOD(I, 5) = 0) THEN LOTE = 'S'; ELSE LOTE = 'N';\n"
      "    INSERT INTO MATERIAIS (CODMAT, DESCRICAO, UNIDADEENT, UNIDADESAIDA, ATIVO, CONTROLELOTE)\n"
      "      VALUES (:MAT, 'MATERIAL ' || :MAT, 'UN', 'UN', 'S', :LOTE);\n"
      "    EST = 0; MED = 0; CUS = 0; J = 0;\n"
      "    WHILE (J < %2) DO BEGIN\n"
      "      IF (MOD(J, 2) = 0) THEN BEGIN\n"
      "        C = 2 + MOD(I + J, 7);\n"
      "        IF (EST > 0) THEN NMED = (EST * MED + 10 * C) / (EST + 10); ELSE NMED = C;\n"
      "        INSERT INTO MVGERALMAT (CODEMPRESA, TIPOAGENTE, CODIGOAGENTE, DOCUMENTO, CODMAT, CODGRADE, DT_MOVIMENTO,\n"
      "          TIPOMOV, SEQUENCIA, QUANTIDADE, PRECOCUSTO, PRECOENTRADA, ESTOQANT, PRECMEDANT, PRECOMEDIO, TURNO)\n"
      "        VALUES ('01', 'F', '000008', 'NF' || :J, :MAT, '000', CAST('2023-01-02' AS DATE) + :J, '01',\n"
      "          :I * 1000 + :J + 1, 10, :C, :C, :EST, :MED, :NMED, '1');\n"
      "        EST = EST + 10; MED = NMED; CUS = C;\n"
      "      END ELSE BEGIN\n"
      "        INSERT INTO MVGERALMAT (CODEMPRESA, TIPOAGENTE, CODIGOAGENTE, DOCUMENTO, CODMAT, CODGRADE, DT_MOVIMENTO,\n"
      "          TIPOMOV, SEQUENCIA, QUANTIDADE, PRECOCUSTO, PRECOENTRADA, ESTOQANT, PRECMEDANT, PRECOMEDIO, TURNO)\n"
      "        VALUES ('01', 'R', '000001', 'RQ' || :J, :MAT, '000', CAST('2023-01-02' AS DATE) + :J, '60',\n"
      "          :I * 1000 + :J + 1, 6, :CUS, 0, :EST, :MED, :MED, '1');\n"
      "        EST = EST - 6;\n"
      "      END\n"
      "      J = J + 1;\n"
      "    END\n"
      "    INSERT INTO COMPMATERIAL (CODMAT, CODEMPRESA, ESTOQUE, PRECOMEDIO, PRECOCUSTO) VALUES (:MAT, '01', :EST, :MED, :CUS);\n"
      "    INSERT INTO OCITENSMAT (NUMEROOC, CODEMPRESA, CODITEM, TIPOITEM, CODGRADE, DT_ENTREGA, QUANTIDADE,\n"
      "      QUANTENTREGUE, PRECOUNIT, DESCONTO, ALIQIPI, ALIQICMS)\n"
      "      VALUES ('000077', '01', :MAT, 'M', '000', '2024-05-10', 10, 0, 2 + MOD(:I, 9) * 0.5, 0, 0, 18);\n"
      "    I = I + 1;\n"
      "  END\n"
      "END")
      .arg(kMateriais)
      .arg(kMovimentosPorMaterial));
  // The history is committed before the triggers come back, so they act only on the rows the
  // measured sides write.
  cn->confirmar();
  for (const char* t : kTriggers) apoio_bench::executa(cn.get(), QStringLiteral("ALTER TRIGGER %1 ACTIVE").arg(t));
  // The history numbers its rows I * 1000 + J + 1, so material 500 ends at 500200. Starting the
  // generator at 501000 keeps new numbers above them. This holds while a material has at most 1000
  // movements.
  apoio_bench::executa(cn.get(), QStringLiteral("SET GENERATOR G_SEQUENCIA TO %1").arg((kMateriais + 1) * 1000));
  // Firebird does not refresh an index's selectivity as rows are inserted. Recomputing it after
  // the load lets the optimizer plan with the real figures on both sides.
  for (const char* i : {"MVGERALMAT_IDX1", "MVGERALMAT_IDX2"})
    apoio_bench::executa(cn.get(), QStringLiteral("SET STATISTICS INDEX %1").arg(i));
  // Closed here because the finished file is the source of the copies the sides run on.
  cn->desconectar();
}

// The header row, as both sides write it.
void beCabecalho(TConexaoBanco* cn)
{
  // The header has its own transaction, committed before the first item, because each item is then
  // saved in a transaction of its own.
  cn->iniciarTransacao();
  apoio_bench::executa(cn, QStringLiteral("INSERT INTO NFENTRCMAT (CODEMPRESA, NUMERONF, CODFORNEC, DT_EMISSAO, "
                                          "DT_ENTRADA, CODOPER, NOP, TOTALNF, NUMORD, MODELO) VALUES ('01', '%1', "
                                          "'%2', '2024-05-02', '2024-05-02', '001', '1102/    ', 0, '000000000001', "
                                          "'55')")
                                .arg(kNumero, kFornec));
  cn->confirmar();
}

void beGlobais()
{
  // TComandosItem writes ADMIN and PAG as literals in its audit statement, so a change here has to
  // be made there too.
  UsuarioAtual = QStringLiteral("ADMIN");
  SistemaAtual = QStringLiteral("PAG");
  IntegracaoAtiva = true;
}

// With the statement listing on, the first two items go through it (the
// second's statements printed: a material under lots is the fifth); the
// first item left to save.
int beListaItens(const char* lado, int itens, const std::function<void(int)>& grava)
{
  // With the listing off, or with a single item, nothing is saved here and the caller starts at 1.
  // Otherwise items 1 and 2 are already saved, and the caller must start at 3 so as not to save
  // them twice.
  if (!apoio_bench::listarComandos() || itens < 2) return 1;
  apoio_bench::listaComandos(lado, [&](int k) { grava(1 + k); });
  return 3;
}

// The program's side: the header, then each item through the item save with
// its typed lots.
double bePrograma(const QString& caminho, int itens)
{
  // The globals and the connection come before the clock starts; the header, the lots module and
  // every item are inside the measure.
  beGlobais();
  auto cn = beConecta(caminho);
  TCronometro t;
  t.inicia();
  beCabecalho(cn.get());
  TFDmLotes lotes(cn.get());
  const auto grava = [&](int i) {
    const QString mat = beMaterial(i);
    entmat::TItemEntMat item;
    item.CodMat = mat;
    item.Quantidade = 10;
    item.PrecoNf = bePreco(i);
    item.TipoFisc = QStringLiteral("1");
    item.AliqIcm = 18;
    item.BaseIcm = 100;
    if (beComLotes(i)) {
      TDadosMemoria& tmp = lotes.MvLotesMatTmp();
      // The temporary table is opened at the first item under lots and reused after that. Emptying
      // it each time keeps the lots of material 5 from being saved again with material 10.
      if (!tmp.Active()) lotes.abreMvLotesMatTmp();
      tmp.limpa();
      // The two lots add up to the item's quantity, 4 + 6 = 10. beSql writes the same lots and
      // quantities.
      for (const auto& [lote, qtd] : {std::pair{"L1", 4.0}, {"L2", 6.0}})
        tmp.adiciona({{"CODEMPRESA", "01"}, {"TIPOMOV", "01"}, {"DOCUMENTO", kNumero}, {"CODMAT", mat},
                      {"CODLOTE", QString::fromLatin1(lote)}, {"QUANTIDADE", qtd}, {"CODFORNEC", kFornec},
                      {"DOCTOORIG", kNumero}, {"DT_VALIDADE", QDateTime(QDate(2025, 6, 30), QTime())}});
      item.GravaLotes = true;
    }
    // A new object per item, so its construction is part of the cost per item on this side.
    entmat::TGravaItemEntMatBO bo(cn.get(), &lotes);
    bo.PGravaItem(QStringLiteral("I"), {QStringLiteral("01"), kNumero, kFornec}, item);
  };
  // Items saved during the listing are skipped in the loop but still count in the time, so runs
  // with the listing on are not comparable with the others.
  const int primeiro = beListaItens("programa", itens, grava);
  for (int i = primeiro; i <= itens; ++i) grava(i);
  const double ms = beTermina(t);
  cn->desconectar();
  return ms;
}

// The statements of one item's rows as the item save writes them (audit row,
// last entries, item row, movement number, stock movement, integration
// rows), prepared once.
struct TComandosItem {
  TConsulta log, estat, linha, numOrd, mov, integ, lidaItem, lidaMov;
  QString tipoFisc;
  // The integration rows carry the written row's values, in the text the
  // integration reads: the row is read back and its values written in the
  // integration's format.
  const QDateTime entrada = QDateTime(QDate(2024, 5, 2), QTime());

  // The fiscal type is the one value of the item row that differs between the two comparisons:
  // beSql passes 1 and beSqlOc passes 2.
  TComandosItem(TConexaoBanco* db, const QString& tipoFiscal)
    : log(db), estat(db), linha(db), numOrd(db), mov(db), integ(db), lidaItem(db), lidaMov(db), tipoFisc(tipoFiscal)
  {
    log.setSQL(QStringLiteral("INSERT INTO MOVLOG (NOMETAB, CHAVE, ACAO, USUARIO, DATA, HORA, SISTEMA, OBSERVACAO) "
                              "VALUES (:T, :C, 'Inclusão', 'ADMIN', CURRENT_TIMESTAMP, :H, 'PAG', '')"));
    // The three latest entries shift by one place: the second goes to the third, the first to the
    // second, and the new one takes the first. The assignments run from the oldest slot to the
    // newest, so no slot is overwritten before it has been copied.
    estat.setSQL(QStringLiteral(
      "UPDATE MATERIAIS SET DATA_ULT_ENT3 = DATA_ULT_ENT2, QUANT_ULT_ENT3 = QUANT_ULT_ENT2, PR_ULT_ENT3 = PR_ULT_ENT2,"
      " FORNEC_ULT_ENT3 = FORNEC_ULT_ENT2, DATA_ULT_ENT2 = DATA_ULT_ENT1, QUANT_ULT_ENT2 = QUANT_ULT_ENT1,"
      " PR_ULT_ENT2 = PR_ULT_ENT1, FORNEC_ULT_ENT2 = FORNEC_ULT_ENT1, DATA_ULT_ENT1 = :D, QUANT_ULT_ENT1 = :Q,"
      " PR_ULT_ENT1 = :P, FORNEC_ULT_ENT1 = :F WHERE CODMAT = :M"));
    // Q and P each fill two columns, the entry unit and the issue unit. That is right here because
    // beGera gives every material the unit UN for both, so nothing is converted.
    linha.setSQL(QStringLiteral(
      "INSERT INTO NFENTRIMAT (CODEMPRESA, NUMERONF, CODFORNEC, CODMAT, QUANTIDADE, QTDUNIDSAIDA, PRECONF,"
      " PRECOUNIDSAIDA, ALIQIPI, CSTIPI, ALIQICM, TIPOFISC, DESCVLR, DESCVLRUNIDSAIDA, BASEICM, CFOP, CODTRIBUT,"
      " ALIQINTERNADIF, BASEINTERNADIF, CSTPIS, CSTCOFINS, ALIQPIS, ALIQCOFINS, VLRPIS, VLRCOFINS) VALUES"
      " ('01', :N, :F, :M, :Q, :Q, :P, :P, 0, '', 18, :TF, 0, 0, 100, '1102', '', 0, 0, '', '', 0, 0, 0, 0)"));
    // RDB$DATABASE has exactly one row, so each run advances the generator by one.
    numOrd.setSQL(QStringLiteral("SELECT GEN_ID(G_NUMORD, 1) FROM RDB$DATABASE"));
    // C and P are bound to the same price in grava, so cost and entry price are equal on this
    // side.
    mov.setSQL(QStringLiteral("EXECUTE PROCEDURE PGRAVA_MVGERALMAT('01', :M, '000', :D, 'F', :F, '01', :N, :Q, :C, :P, "
                              "'', 'I')"));
    integ.setSQL(QStringLiteral("INSERT INTO MVINTEG (DT_MOVIMENTO, ACAO, TABELA, ALIAS, CHAVE, CAMPO1, CAMPO2, CAMPO3, "
                                "CAMPO4) VALUES (CURRENT_TIMESTAMP, 'I', :T, :A, :C, :X1, :X2, :X3, :X4)"));
    // Reads the whole row because the integration text is built from its columns, including those
    // the insert did not name.
    lidaItem.setSQL(QStringLiteral("SELECT * FROM NFENTRIMAT WHERE CODEMPRESA = '01' AND NUMERONF = :N AND "
                                   "CODFORNEC = :F AND CODMAT = :M"));
    // Needs the full key, date and agent included: the material already has its earlier movements
    // in this table.
    lidaMov.setSQL(QStringLiteral("SELECT * FROM MVGERALMAT WHERE CODEMPRESA = '01' AND CODMAT = :M AND "
                                  "CODGRADE = '000' AND DT_MOVIMENTO = :D AND TIPOAGENTE = 'F' AND CODIGOAGENTE = :F "
                                  "AND TIPOMOV = '01' AND DOCUMENTO = :N"));
  }
  // The caller builds the key, and its order depends on the table: number then supplier for the
  // item, supplier then number for the header.
  void audita(const QString& tabela, const QString& chave)
  {
    log.ParamByName(QStringLiteral("T")).setAsString(tabela);
    log.ParamByName(QStringLiteral("C")).setAsString(chave);
    log.ParamByName(QStringLiteral("H")).setAsString(QTime::currentTime().toString(QStringLiteral("hh:mm:ss")));
    log.ExecSQL();
  }
  // `origem` open on the row.
  void integra(const QString& tabela, const QString& chave, TConsulta& origem)
  {
    // The text is taken while origem is still on its row, and only then is the query closed. Being
    // closed, it can take new parameters for the next item.
    const TSlotsMvInteg partes = FSerializaMvInteg(origem, 4, true, false);
    origem.Close();
    integ.ParamByName(QStringLiteral("T")).setAsString(tabela);
    integ.ParamByName(QStringLiteral("A")).setAsString(QStringLiteral("CNENTRADA"));
    integ.ParamByName(QStringLiteral("C")).setAsString(chave);
    // Index 0 goes to X1 and index 3 to X4, the four text columns CAMPO1 to CAMPO4.
    for (int i = 0; i < 4; ++i) integ.ParamByName(QStringLiteral("X%1").arg(i + 1)).setAsString(partes.campos[i]);
    integ.ExecSQL();
  }
  // The item's rows but its lots; `depoisDoMovimento` runs before the integration rows.
  void grava(const QString& numero, const QString& mat, double qtd, double preco,
             const std::function<void()>& depoisDoMovimento = {})
  {
    // The audit key is joined without separators: invoice 000012345 with material 000005 gives
    // 01000012345000009000005. The integration keys further down use semicolons.
    audita(QStringLiteral("NfEntrIMat"), QStringLiteral("01") + numero + kFornec + mat);
    estat.ParamByName(QStringLiteral("D")).setAsDateTime(entrada);
    estat.ParamByName(QStringLiteral("Q")).setAsFloat(qtd);
    estat.ParamByName(QStringLiteral("P")).setAsFloat(preco);
    estat.ParamByName(QStringLiteral("F")).setAsString(kFornec);
    estat.ParamByName(QStringLiteral("M")).setAsString(mat);
    estat.ExecSQL();
    linha.ParamByName(QStringLiteral("N")).setAsString(numero);
    linha.ParamByName(QStringLiteral("F")).setAsString(kFornec);
    linha.ParamByName(QStringLiteral("M")).setAsString(mat);
    linha.ParamByName(QStringLiteral("Q")).setAsFloat(qtd);
    linha.ParamByName(QStringLiteral("P")).setAsFloat(preco);
    linha.ParamByName(QStringLiteral("TF")).setAsString(tipoFisc);
    linha.ExecSQL();
    // The number is read and dropped. The step is here so that this side also pays for taking a
    // movement number.
    numOrd.Open();
    numOrd.Close();
    mov.ParamByName(QStringLiteral("M")).setAsString(mat);
    mov.ParamByName(QStringLiteral("D")).setAsDateTime(entrada);
    mov.ParamByName(QStringLiteral("F")).setAsString(kFornec);
    mov.ParamByName(QStringLiteral("N")).setAsString(numero);
    mov.ParamByName(QStringLiteral("Q")).setAsFloat(qtd);
    mov.ParamByName(QStringLiteral("C")).setAsFloat(preco);
    mov.ParamByName(QStringLiteral("P")).setAsFloat(preco);
    mov.ExecSQL();
    // The lots go in at this point, between the movement and the integration rows. The test is
    // needed because calling an empty std::function throws; the order's side passes none.
    if (depoisDoMovimento) depoisDoMovimento();
    lidaItem.ParamByName(QStringLiteral("N")).setAsString(numero);
    lidaItem.ParamByName(QStringLiteral("F")).setAsString(kFornec);
    lidaItem.ParamByName(QStringLiteral("M")).setAsString(mat);
    // The row is read back, not rebuilt from the arguments, so the text carries what the database
    // really stored.
    lidaItem.Open();
    integra(QStringLiteral("NFENTRIMAT"), QStringLiteral("01;") + numero + ';' + kFornec + ';' + mat, lidaItem);
    lidaMov.ParamByName(QStringLiteral("M")).setAsString(mat);
    lidaMov.ParamByName(QStringLiteral("D")).setAsDateTime(entrada);
    lidaMov.ParamByName(QStringLiteral("F")).setAsString(kFornec);
    lidaMov.ParamByName(QStringLiteral("N")).setAsString(numero);
    lidaMov.Open();
    // The date in this key is a literal in day/month/year form. It has to change together with
    // entrada, which is the date bound to the movement.
    integra(QStringLiteral("MVGERALMAT"), QStringLiteral("01;") + mat + QStringLiteral(";000;F;") + kFornec + ';' +
                                            numero + QStringLiteral(";02/05/2024"), lidaMov);
  }
};

// The bare side: the same rows by statements prepared once, one transaction
// per item.
double beSql(const QString& caminho, int itens)
{
  beGlobais();
  auto cn = beConecta(caminho);
  TConexaoBanco* db = cn.get();
  // The statements and their SQL are set up before the clock starts, so the measure covers binding
  // and running them.
  TComandosItem item(db, QStringLiteral("1"));
  TConsulta mvLote(db), lote(db);
  // N appears twice, as the document and as the original document, and one binding fills both.
  mvLote.setSQL(QStringLiteral("INSERT INTO MVLOTESMAT (CODEMPRESA, TIPOMOV, DOCUMENTO, CODMAT, CODLOTE, QUANTIDADE, "
                               "CODFORNEC, DOCTOORIG, DT_VALIDADE) VALUES ('01', '01', :N, :M, :L, :Q, :F, :N, :V)"));
  // Takes the six parameters of the statement above plus D and P, the entry date and the price.
  lote.setSQL(QStringLiteral("INSERT INTO LOTESMAT (CODEMPRESA, TIPOMOV, CODFORNEC, DOCUMENTO, CODMAT, CODLOTE, "
                             "DT_VALIDADE, QUANTIDADE, DT_ENTRADA, PRECO, QTDEBAIXADA) VALUES ('01', '01', :F, :N, :M, "
                             ":L, :V, :Q, :D, :P, 0)"));
  const QDateTime validade(QDate(2025, 6, 30), QTime());
  TCronometro t;
  t.inicia();
  beCabecalho(db);
  const auto grava = [&](int i) {
    const QString mat = beMaterial(i);
    const double preco = bePreco(i);
    // One transaction per item, so that this side pays for as many commits as the item save does.
    db->iniciarTransacao();
    // The callback runs inside grava and inside this same transaction, so an item and its lots are
    // committed together.
    item.grava(kNumero, mat, 10, preco, [&] {
      // Four items in five leave here and write no lot rows.
      if (!beComLotes(i)) return;
      for (const auto& [codLote, qtd] : {std::pair{"L1", 4.0}, {"L2", 6.0}}) {
        // Only the parameters common to both statements are bound in this loop; the two that just
        // lote has follow it.
        for (TConsulta* q : {&mvLote, &lote}) {
          q->ParamByName(QStringLiteral("N")).setAsString(kNumero);
          q->ParamByName(QStringLiteral("M")).setAsString(mat);
          q->ParamByName(QStringLiteral("L")).setAsString(QString::fromLatin1(codLote));
          q->ParamByName(QStringLiteral("Q")).setAsFloat(qtd);
          q->ParamByName(QStringLiteral("F")).setAsString(kFornec);
          q->ParamByName(QStringLiteral("V")).setAsDateTime(validade);
        }
        lote.ParamByName(QStringLiteral("D")).setAsDateTime(item.entrada);
        lote.ParamByName(QStringLiteral("P")).setAsFloat(preco);
        mvLote.ExecSQL();
        lote.ExecSQL();
      }
    });
    db->confirmar();
  };
  const int primeiro = beListaItens("comandos", itens, grava);
  for (int i = primeiro; i <= itens; ++i) grava(i);
  const double ms = beTermina(t);
  cn->desconectar();
  return ms;
}

// The first materials in code order, the same ones beSqlOc picks out of the order's pending rows.
QStringList beCodigosOc(int itens)
{
  QStringList r;
  for (int i = 1; i <= itens; ++i) r << beMaterial(i);
  return r;
}

// The program's side of the order: the order checked and the header filled
// as "Nº OC" left with Enter does, the header recomputed for the first
// `itens` materials, then the complete import.
double beProgramaOc(const QString& caminho, int itens)
{
  beGlobais();
  IntegracaoAtiva = true;
  auto cn = beConecta(caminho);
  const QStringList codigos = beCodigosOc(itens);
  TCronometro t;
  t.inicia();
  TEstadoEntMat estado;
  estado.Opcao = QStringLiteral("I");
  entmat::TValoresCabEntMat valores;
  // Values are given as text, the way the window's fields hold them: dates in day/month/year and
  // the order number without its zeros. The supplier is absent because it belongs to the order.
  for (const auto& [nome, texto] :
       {std::pair{"CodOper", QStringLiteral("002")}, {"NumeroNf", kNumeroImportada}, {"Serie", QStringLiteral("1")},
        {"ModeloNF", QStringLiteral("55")}, {"CCFOP", QStringLiteral("1102")}, {"Dt_Emissao", QStringLiteral("02/05/2024")},
        {"Dt_Entrada", QStringLiteral("02/05/2024")}, {"NumeroOc", QStringLiteral("77")}, {"TotalNf", QStringLiteral("0")}})
    valores.setTexto(QString::fromLatin1(nome), texto);
  entmat::TContextoCab ctx;
  ctx.filial = QStringLiteral("01");
  ctx.usuario = QStringLiteral("ADMIN");
  entmat::TImportaOcEntMat oc(cn.get(), estado, valores, ctx);
  bool abrePesquisa = false, completa = false;
  // The callback answers yes to any question, so the run never waits for a user. The import goes
  // on only if the order is accepted and completa comes back true.
  const entmat::TRespostaCab r = oc.NumeroOcExit2([](const QString&) { return true; }, &abrePesquisa, &completa);
  // A refused order would leave almost nothing to time. The exception reaches main, which prints
  // the message and returns 1.
  if (!r.aceita || !completa) throw EErro(QStringLiteral("A ordem foi recusada: ") + r.mensagem.texto);
  // Must come before the confirmation data is assembled, since the import starts from the
  // recomputed header.
  oc.PRecalculaDadosCabecalho(codigos);
  entmat::TDadosConfirmacaoCab d;
  d.filial = ctx.filial;
  d.usuario = ctx.usuario;
  d.sistema = SistemaAtual;
  d.dataHora = QDateTime(QDate(2024, 5, 2), QTime(10, 0));
  d.opcao = QStringLiteral("I");
  // The values and the instalments are copied only now, after the order check and the recompute
  // have run.
  d.valores = valores;
  d.parcelas = estado.Parcelas;
  oc.FGravaImportacao(d);
  const double ms = beTermina(t);
  cn->desconectar();
  return ms;
}

// The bare side of the order: the same reads and rows by statements prepared
// once, in one transaction.
double beSqlOc(const QString& caminho, int itens)
{
  beGlobais();
  IntegracaoAtiva = true;
  auto cn = beConecta(caminho);
  TConexaoBanco* db = cn.get();
  const QStringList codigos = beCodigosOc(itens);
  // The type 2 goes into TIPOFISC of every imported item, where the typed invoice uses 1.
  TComandosItem item(db, QStringLiteral("2"));
  TConsulta cab(db), confere(db), pendentes(db), nota(db);
  cab.setSQL(QStringLiteral("SELECT * FROM OCCABECMAT WHERE NUMEROOC = :N"));
  confere.setSQL(QStringLiteral("EXECUTE PROCEDURE CONFEREOCMATFECHADAPOREMP('01', :N)"));
  // WITH LOCK makes Firebird lock each row as it is fetched and hold it until the transaction
  // ends. All delivery dates are equal in this data, so the rows come in material code order.
  pendentes.setSQL(QStringLiteral("SELECT CODITEM, QUANTIDADE, QUANTENTREGUE, PRECOUNIT, DESCONTO, ALIQICMS, ALIQIPI "
                                  "FROM OCITENSMAT WHERE NUMEROOC = :N AND CODEMPRESA = '01' "
                                  "ORDER BY DT_ENTREGA, CODITEM, CODGRADE, TIPOITEM FOR UPDATE WITH LOCK"));
  nota.setSQL(QStringLiteral("INSERT INTO NFENTRCMAT (CODEMPRESA, NUMERONF, CODFORNEC, DT_EMISSAO, DT_ENTRADA, CODOPER, "
                             "NOP, TOTALNF, NUMORD, MODELO, SERIE, NUMEROOC, CIFFOB) VALUES ('01', :N, :F, "
                             "'2024-05-02', '2024-05-02', '002', '1102/    ', :T, '000000000002', '55', '1', :O, 'C')"));
  TCronometro t;
  t.inicia();
  // From here to confirmar everything is one transaction: reads, header, audit, items and
  // integration rows.
  db->iniciarTransacao();
  cab.ParamByName(QStringLiteral("N")).setAsString(kNumeroOc);
  // The row is not used. The read is made so that this side also bears the cost of fetching the
  // order's header.
  cab.Open();
  cab.Close();
  confere.ParamByName(QStringLiteral("N")).setAsString(kNumeroOc);
  confere.Open();
  // The second output column of the procedure is used as the invoice total, bound to T below.
  const double total = confere.Fields(1).AsFloat();
  confere.Close();
  struct TPendente {
    QString mat;
    double qtd, preco;
  };
  std::vector<TPendente> pendente;
  pendentes.ParamByName(QStringLiteral("N")).setAsString(kNumeroOc);
  for (pendentes.Open(); !pendentes.Eof(); pendentes.Next()) {
    const QString mat = pendentes.Fields(0).AsString().trimmed();
    // The order always has a line for every material, so with a smaller item count the remaining
    // lines are read and skipped. The quantity kept is what is still to be delivered: 10 ordered
    // less 0 delivered gives 10.
    if (codigos.contains(mat))
      pendente.push_back({mat, pendentes.Fields(1).AsFloat() - pendentes.Fields(2).AsFloat(), pendentes.Fields(3).AsFloat()});
  }
  pendentes.Close();
  nota.ParamByName(QStringLiteral("N")).setAsString(kNumeroImportada);
  nota.ParamByName(QStringLiteral("F")).setAsString(kFornec);
  nota.ParamByName(QStringLiteral("T")).setAsFloat(total);
  nota.ParamByName(QStringLiteral("O")).setAsString(kNumeroOc);
  nota.ExecSQL();
  // Here the supplier comes before the number, giving 01000009000054321, the reverse of the item's
  // key in grava. The integration key below follows the same order.
  item.audita(QStringLiteral("NfEntrCMat"), QStringLiteral("01") + kFornec + kNumeroImportada);
  TConsulta lidaNota(db);
  lidaNota.setSQL(QStringLiteral("SELECT * FROM NFENTRCMAT WHERE CODEMPRESA = '01' AND NUMERONF = :N AND CODFORNEC = :F"));
  lidaNota.ParamByName(QStringLiteral("N")).setAsString(kNumeroImportada);
  lidaNota.ParamByName(QStringLiteral("F")).setAsString(kFornec);
  lidaNota.Open();
  item.integra(QStringLiteral("NFENTRCMAT"), QStringLiteral("01;") + kFornec + ';' + kNumeroImportada, lidaNota);
  // No callback is passed, so this side writes no lot rows, not even for materials under lots.
  for (const TPendente& p : pendente) item.grava(kNumeroImportada, p.mat, p.qtd, p.preco);
  db->confirmar();
  const double ms = beTermina(t);
  cn->desconectar();
  return ms;
}

// What both sides must agree on.
QString beResumo(const QString& caminho)
{
  // Opens its own connection, so it sees only what the side has committed.
  auto cn = beConecta(caminho);
  TConsulta q(cn.get());
  // The counts catch missing or repeated rows and the sums catch wrong values. The last column
  // also compares the integration text of items and movements: each row's hash is cut to below
  // 1,000,000,007, so adding thousands of them stays far from the 64-bit limit. A null in any
  // joined column would make that row's hash null, and SUM would leave it out. The header's
  // integration row is counted but not hashed.
  q.setSQL(QStringLiteral(
    "SELECT (SELECT COUNT(*) FROM NFENTRIMAT), (SELECT COUNT(*) FROM MVGERALMAT), (SELECT SUM(ESTOQUE) FROM "
    "COMPMATERIAL), (SELECT SUM(PRECOMEDIO) FROM COMPMATERIAL), (SELECT COUNT(*) FROM MVLOTESMAT), (SELECT COUNT(*) "
    "FROM LOTESMAT), (SELECT COUNT(*) FROM MOVLOG), (SELECT COUNT(*) FROM MVINTEG), (SELECT SUM(PR_ULT_ENT1) FROM "
    "MATERIAIS), (SELECT SUM(QUANTENTREGUE) FROM OCITENSMAT), (SELECT SUM(MOD(HASH(ACAO || TABELA || ALIAS || CHAVE || "
    "CAMPO1 || CAMPO2 || CAMPO3 || CAMPO4), 1000000007)) FROM MVINTEG WHERE TABELA IN ('NFENTRIMAT', 'MVGERALMAT')) "
    "FROM RDB$DATABASE"));
  q.Open();
  // Averages are shown with four decimals, so a small difference in the cost formula still shows.
  // The hash sum is taken as text, which keeps all its digits.
  const QString r =
    QStringLiteral("%1 itens, %2 movimentos, estoque %3, médias %4, %5 mov. de lotes, %6 lotes, %7 log, %8 integração, "
                   "últimas entradas %9, entregue na OC %10, conteúdo da integração dos itens %11")
      .arg(q.Fields(0).AsInteger())
      .arg(q.Fields(1).AsInteger())
      .arg(q.Fields(2).AsFloat(), 0, 'f', 2)
      .arg(q.Fields(3).AsFloat(), 0, 'f', 4)
      .arg(q.Fields(4).AsInteger())
      .arg(q.Fields(5).AsInteger())
      .arg(q.Fields(6).AsInteger())
      .arg(q.Fields(7).AsInteger())
      .arg(q.Fields(8).AsFloat(), 0, 'f', 2)
      .arg(q.Fields(9).AsFloat(), 0, 'f', 2)
      .arg(q.Fields(10).AsString());
  cn->desconectar();
  return r;
}

// Takes a copy because it sorts. The list must not be empty. Values 3, 1, 2 give 2; values 1, 2,
// 3, 4 give 2.5.
double beMediana(std::vector<double> v)
{
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Runs two sides as rodaLados does, then prints the best CPU time of each
// and their ratio, and the medians of the wall and CPU times.
bool beRodaComCpu(const QString& dados, const QString& copia, int rodadas, int itens,
                  const apoio_bench::TLadoBench (&lados)[2])
{
  // Index 0 is the first side and index 1 the second, in the order of lados.
  std::vector<double> cpu[2], parede[2];
  const auto mede = [&](int lado) {
    // lado is captured by value because it is a parameter of mede and is gone by the time the side
    // runs. The rest is captured by reference and lives until this function returns.
    return [&, lado](const QString& c) {
      const double ms = lados[lado].roda(c);
      // Read straight after the side ends, before the other side replaces the global.
      cpu[lado].push_back(g_cpuUltimoLado);
      parede[lado].push_back(ms);
      return ms;
    };
  };
  const apoio_bench::TLadoBench medidos[2] = {{lados[0].nome, mede(0)}, {lados[1].nome, mede(1)}};
  const bool ok = apoio_bench::rodaLados(dados, copia, rodadas, itens, "por item", medidos, beResumo);
  // Needs at least one run of each side; main keeps the number of rounds at 1 or more.
  const auto melhor = [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); };
  // The best of each side may come from different rounds. A ratio below 1 means the first side
  // used less CPU.
  std::printf("melhor tempo de CPU: %s %.1f ms, %s %.1f ms, razão %.2f\n", lados[0].nome, melhor(cpu[0]), lados[1].nome,
              melhor(cpu[1]), melhor(cpu[0]) / melhor(cpu[1]));
  std::printf("medianas: %s %.1f ms (CPU %.1f ms), %s %.1f ms (CPU %.1f ms), razão %.2f (CPU %.2f)\n", lados[0].nome,
              beMediana(parede[0]), beMediana(cpu[0]), lados[1].nome, beMediana(parede[1]), beMediana(cpu[1]),
              beMediana(parede[0]) / beMediana(parede[1]), beMediana(cpu[0]) / beMediana(cpu[1]));
  return ok;
}

} // namespace

int main(int argc, char** argv)
{
  PFixaFusoHorarioProcesso(); // as the program's own start does
  QCoreApplication app(argc, argv);
  // Out of range values are pulled in: 0 or a word gives 1, and 9999 gives kMateriais, past which
  // there are no materials to enter.
  const int itens = argc > 1 ? std::clamp(atoi(argv[1]), 1, kMateriais) : kMateriais;
  const int rodadas = argc > 2 ? std::max(1, atoi(argv[2])) : apoio_bench::vezes(3);
  // "oc": only the order's import.
  const bool soOc = argc > 3 && QByteArray(argv[3]) == "oc";
  try {
    // Lives inside the try, so the generated database and its copies are removed at the end of the
    // block, also when an exception leaves it.
    QTemporaryDir pasta;
    const QString dados = pasta.path() + QStringLiteral("/entrada.fdb");
    const QString copia = pasta.path() + QStringLiteral("/copia.fdb");
    QElapsedTimer geracao;
    geracao.start();
    beGera(dados);
    std::printf("%d materiais com %d movimentos cada (%.0f s para gerar); nota de %d itens, um quinto com lotes\n",
                kMateriais, kMovimentosPorMaterial, geracao.elapsed() / 1000.0, itens);
    // Both sides receive the same item count and differ only in the function that runs on the
    // copy, whose path comes as the argument.
    const apoio_bench::TLadoBench lados[2] = {
      {"TGravaItemEntMatBO", [itens](const QString& c) { return bePrograma(c, itens); }},
      {"comandos diretos", [itens](const QString& c) { return beSql(c, itens); }}};
    // With oc the first comparison is skipped by short circuit. A false result ends the program
    // with 1, before the import is measured.
    if (!soOc && !beRodaComCpu(dados, copia, rodadas, itens, lados)) return 1;
    std::printf("\nimportação completa de uma OC de %d itens\n", itens);
    const apoio_bench::TLadoBench ladosOc[2] = {
      {"TImportaOcEntMat", [itens](const QString& c) { return beProgramaOc(c, itens); }},
      {"comandos diretos", [itens](const QString& c) { return beSqlOc(c, itens); }}};
    if (!beRodaComCpu(dados, copia, rodadas, itens, ladosOc)) return 1;
  } catch (const EErro& e) {
    // The text goes out as UTF-8 on the error stream, apart from the figures on standard output.
    std::fprintf(stderr, "%s\n", e.mensagem().toUtf8().constData());
    return 1;
  }
  return 0;
}
