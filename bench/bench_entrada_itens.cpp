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
//   taskset -c 2 bench_entrada_itens [items, 500] [rounds, 3]
#include "UApoioBench.h"
#include "ULadosBench.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "purchasing/entry/UGravaItemEntMat.h"
#include "purchasing/lotes/UFDmLotes.h"
#include "schema/UCriacaoBanco.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kMateriais = 500;
constexpr int kMovimentosPorMaterial = 200;
const char* const kTriggers[] = {"MVGERALMAT_BI0", "MVGERALMAT_AI0", "MVGERALMAT_AU0", "MVGERALMAT_AD0"};
const QString kNumero = QStringLiteral("000012345");
const QString kFornec = QStringLiteral("000009");

QString beMaterial(int i) { return QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0')); }
bool beComLotes(int i) { return i % 5 == 0; }
double bePreco(int i) { return 2.0 + (i % 9) * 0.5; }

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
  TCriacaoBanco::PCriaBanco(caminho, "SYSDBA", "masterkey", "bench");
  auto cn = beConecta(caminho);
  for (const char* sql : {
         "UPDATE OR INSERT INTO FILIAIS (CODEMPRESA, NOMEEMPRESA, ESTADO) VALUES ('01', 'FILIAL UM', 'SP') "
         "MATCHING (CODEMPRESA)",
         "INSERT INTO FORNECE (CODFORNEC, NOME, ESTADO, ATIVO) VALUES ('000009', 'FORNECEDOR', 'SP', 'S')",
         "INSERT INTO CDOPERC (CODOPER, DESCRICAO, ATIVO, STNFNAODESTACA, ATUALEST, ENTCONSIG, DEVCONSIG) "
         "VALUES ('001', 'COMPRA', 'S', 'N', 'S', 'N', 'N')",
         "DELETE FROM PARACAD",
         "INSERT INTO PARACAD (USARLOG, USARINTEG) VALUES ('S', 'S')",
         "UPDATE PARAMAT SET FORMULAPC = 'MF_PRECONF'",
         "DELETE FROM PARAFAT",
         "INSERT INTO PARAFAT (CONTROLELOTE, AVISANAOEXISTELOTE) VALUES ('S', 0)",
       })
    apoio_bench::executa(cn.get(), QString::fromUtf8(sql));
  for (const char* t : kTriggers) apoio_bench::executa(cn.get(), QStringLiteral("ALTER TRIGGER %1 INACTIVE").arg(t));
  cn->iniciarTransacao();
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
      "    I = I + 1;\n"
      "  END\n"
      "END")
      .arg(kMateriais)
      .arg(kMovimentosPorMaterial));
  cn->confirmar();
  for (const char* t : kTriggers) apoio_bench::executa(cn.get(), QStringLiteral("ALTER TRIGGER %1 ACTIVE").arg(t));
  apoio_bench::executa(cn.get(), QStringLiteral("SET GENERATOR G_SEQUENCIA TO %1").arg((kMateriais + 1) * 1000));
  for (const char* i : {"MVGERALMAT_IDX1", "MVGERALMAT_IDX2"})
    apoio_bench::executa(cn.get(), QStringLiteral("SET STATISTICS INDEX %1").arg(i));
  cn->desconectar();
}

// The header row, as both sides write it.
void beCabecalho(TConexaoBanco* cn)
{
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
  UsuarioAtual = QStringLiteral("ADMIN");
  SistemaAtual = QStringLiteral("PAG");
  IntegracaoAtiva = true;
}

// The program's side: the header, then each item through the item save with
// its typed lots.
double bePrograma(const QString& caminho, int itens)
{
  beGlobais();
  auto cn = beConecta(caminho);
  QElapsedTimer t;
  t.start();
  beCabecalho(cn.get());
  TFDmLotes lotes(cn.get());
  for (int i = 1; i <= itens; ++i) {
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
      if (!tmp.Active()) lotes.abreMvLotesMatTmp();
      tmp.limpa();
      for (const auto& [lote, qtd] : {std::pair{"L1", 4.0}, {"L2", 6.0}})
        tmp.adiciona({{"CODEMPRESA", "01"}, {"TIPOMOV", "01"}, {"DOCUMENTO", kNumero}, {"CODMAT", mat},
                      {"CODLOTE", QString::fromLatin1(lote)}, {"QUANTIDADE", qtd}, {"CODFORNEC", kFornec},
                      {"DOCTOORIG", kNumero}, {"DT_VALIDADE", QDateTime(QDate(2025, 6, 30), QTime())}});
      item.GravaLotes = true;
    }
    entmat::TGravaItemEntMatBO bo(cn.get(), &lotes);
    bo.PGravaItem(QStringLiteral("I"), {QStringLiteral("01"), kNumero, kFornec}, item);
  }
  const double ms = t.nsecsElapsed() / 1e6;
  cn->desconectar();
  return ms;
}

// The bare side: the same rows by statements prepared once, one transaction
// per item.
double beSql(const QString& caminho, int itens)
{
  beGlobais();
  auto cn = beConecta(caminho);
  TConexaoBanco* db = cn.get();
  TConsulta log(db), estat(db), linha(db), numOrd(db), mov(db), mvLote(db), lote(db), integ(db);
  log.setSQL(QStringLiteral("INSERT INTO MOVLOG (NOMETAB, CHAVE, ACAO, USUARIO, DATA, HORA, SISTEMA, OBSERVACAO) "
                            "VALUES ('NfEntrIMat', :C, 'Inclusão', 'ADMIN', CURRENT_TIMESTAMP, :H, 'PAG', '')"));
  estat.setSQL(QStringLiteral(
    "UPDATE MATERIAIS SET DATA_ULT_ENT3 = DATA_ULT_ENT2, QUANT_ULT_ENT3 = QUANT_ULT_ENT2, PR_ULT_ENT3 = PR_ULT_ENT2,"
    " FORNEC_ULT_ENT3 = FORNEC_ULT_ENT2, DATA_ULT_ENT2 = DATA_ULT_ENT1, QUANT_ULT_ENT2 = QUANT_ULT_ENT1,"
    " PR_ULT_ENT2 = PR_ULT_ENT1, FORNEC_ULT_ENT2 = FORNEC_ULT_ENT1, DATA_ULT_ENT1 = :D, QUANT_ULT_ENT1 = :Q,"
    " PR_ULT_ENT1 = :P, FORNEC_ULT_ENT1 = :F WHERE CODMAT = :M"));
  linha.setSQL(QStringLiteral(
    "INSERT INTO NFENTRIMAT (CODEMPRESA, NUMERONF, CODFORNEC, CODMAT, QUANTIDADE, QTDUNIDSAIDA, PRECONF,"
    " PRECOUNIDSAIDA, ALIQIPI, CSTIPI, ALIQICM, TIPOFISC, DESCVLR, DESCVLRUNIDSAIDA, BASEICM, CFOP, CODTRIBUT,"
    " ALIQINTERNADIF, BASEINTERNADIF, CSTPIS, CSTCOFINS, ALIQPIS, ALIQCOFINS, VLRPIS, VLRCOFINS) VALUES"
    " ('01', :N, :F, :M, 10, 10, :P, :P, 0, '', 18, '1', 0, 0, 100, '1102', '', 0, 0, '', '', 0, 0, 0, 0)"));
  numOrd.setSQL(QStringLiteral("SELECT GEN_ID(G_NUMORD, 1) FROM RDB$DATABASE"));
  mov.setSQL(QStringLiteral("EXECUTE PROCEDURE PGRAVA_MVGERALMAT('01', :M, '000', :D, 'F', :F, '01', :N, 10, :C, :P, "
                            "'', 'I')"));
  mvLote.setSQL(QStringLiteral("INSERT INTO MVLOTESMAT (CODEMPRESA, TIPOMOV, DOCUMENTO, CODMAT, CODLOTE, QUANTIDADE, "
                               "CODFORNEC, DOCTOORIG, DT_VALIDADE) VALUES ('01', '01', :N, :M, :L, :Q, :F, :N, :V)"));
  lote.setSQL(QStringLiteral("INSERT INTO LOTESMAT (CODEMPRESA, TIPOMOV, CODFORNEC, DOCUMENTO, CODMAT, CODLOTE, "
                             "DT_VALIDADE, QUANTIDADE, DT_ENTRADA, PRECO, QTDEBAIXADA) VALUES ('01', '01', :F, :N, :M, "
                             ":L, :V, :Q, :D, :P, 0)"));
  integ.setSQL(QStringLiteral("INSERT INTO MVINTEG (DT_MOVIMENTO, ACAO, TABELA, ALIAS, CHAVE, CAMPO1, CAMPO2, CAMPO3, "
                              "CAMPO4) VALUES (CURRENT_TIMESTAMP, 'I', :T, :T, :C, :X, '', '', '')"));
  const QDateTime entrada(QDate(2024, 5, 2), QTime());
  const QDateTime validade(QDate(2025, 6, 30), QTime());
  // The integration rows carry the row's values: a payload of the same size.
  const QString carga(200, QLatin1Char('0'));
  QElapsedTimer t;
  t.start();
  beCabecalho(db);
  for (int i = 1; i <= itens; ++i) {
    const QString mat = beMaterial(i);
    const double preco = bePreco(i);
    db->iniciarTransacao();
    log.ParamByName(QStringLiteral("C")).setAsString(QStringLiteral("01") + kNumero + kFornec + mat);
    log.ParamByName(QStringLiteral("H")).setAsString(QTime::currentTime().toString(QStringLiteral("hh:mm:ss")));
    log.ExecSQL();
    estat.ParamByName(QStringLiteral("D")).setAsDateTime(entrada);
    estat.ParamByName(QStringLiteral("Q")).setAsFloat(10);
    estat.ParamByName(QStringLiteral("P")).setAsFloat(preco);
    estat.ParamByName(QStringLiteral("F")).setAsString(kFornec);
    estat.ParamByName(QStringLiteral("M")).setAsString(mat);
    estat.ExecSQL();
    linha.ParamByName(QStringLiteral("N")).setAsString(kNumero);
    linha.ParamByName(QStringLiteral("F")).setAsString(kFornec);
    linha.ParamByName(QStringLiteral("M")).setAsString(mat);
    linha.ParamByName(QStringLiteral("P")).setAsFloat(preco);
    linha.ExecSQL();
    numOrd.Open();
    numOrd.Close();
    mov.ParamByName(QStringLiteral("M")).setAsString(mat);
    mov.ParamByName(QStringLiteral("D")).setAsDateTime(entrada);
    mov.ParamByName(QStringLiteral("F")).setAsString(kFornec);
    mov.ParamByName(QStringLiteral("N")).setAsString(kNumero);
    mov.ParamByName(QStringLiteral("C")).setAsFloat(preco);
    mov.ParamByName(QStringLiteral("P")).setAsFloat(preco);
    mov.ExecSQL();
    if (beComLotes(i))
      for (const auto& [codLote, qtd] : {std::pair{"L1", 4.0}, {"L2", 6.0}}) {
        for (TConsulta* q : {&mvLote, &lote}) {
          q->ParamByName(QStringLiteral("N")).setAsString(kNumero);
          q->ParamByName(QStringLiteral("M")).setAsString(mat);
          q->ParamByName(QStringLiteral("L")).setAsString(QString::fromLatin1(codLote));
          q->ParamByName(QStringLiteral("Q")).setAsFloat(qtd);
          q->ParamByName(QStringLiteral("F")).setAsString(kFornec);
          q->ParamByName(QStringLiteral("V")).setAsDateTime(validade);
        }
        lote.ParamByName(QStringLiteral("D")).setAsDateTime(entrada);
        lote.ParamByName(QStringLiteral("P")).setAsFloat(preco);
        mvLote.ExecSQL();
        lote.ExecSQL();
      }
    for (const auto& [tabela, chave] :
         {std::pair{QStringLiteral("NfEntrIMat"), QStringLiteral("01;") + kNumero + ';' + kFornec + ';' + mat},
          {QStringLiteral("MvGeralMat"), QStringLiteral("01;") + mat + QStringLiteral(";000;F;") + kFornec + ';' +
                                            kNumero + QStringLiteral(";02/05/2024")}}) {
      integ.ParamByName(QStringLiteral("T")).setAsString(tabela);
      integ.ParamByName(QStringLiteral("C")).setAsString(chave);
      integ.ParamByName(QStringLiteral("X")).setAsString(carga);
      integ.ExecSQL();
    }
    db->confirmar();
  }
  const double ms = t.nsecsElapsed() / 1e6;
  cn->desconectar();
  return ms;
}

// What both sides must agree on.
QString beResumo(const QString& caminho)
{
  auto cn = beConecta(caminho);
  TConsulta q(cn.get());
  q.setSQL(QStringLiteral(
    "SELECT (SELECT COUNT(*) FROM NFENTRIMAT), (SELECT COUNT(*) FROM MVGERALMAT), (SELECT SUM(ESTOQUE) FROM "
    "COMPMATERIAL), (SELECT SUM(PRECOMEDIO) FROM COMPMATERIAL), (SELECT COUNT(*) FROM MVLOTESMAT), (SELECT COUNT(*) "
    "FROM LOTESMAT), (SELECT COUNT(*) FROM MOVLOG), (SELECT COUNT(*) FROM MVINTEG), (SELECT SUM(PR_ULT_ENT1) FROM "
    "MATERIAIS) FROM RDB$DATABASE"));
  q.Open();
  const QString r =
    QStringLiteral("%1 itens, %2 movimentos, estoque %3, médias %4, %5 mov. de lotes, %6 lotes, %7 log, %8 integração, "
                   "últimas entradas %9")
      .arg(q.Fields(0).AsInteger())
      .arg(q.Fields(1).AsInteger())
      .arg(q.Fields(2).AsFloat(), 0, 'f', 2)
      .arg(q.Fields(3).AsFloat(), 0, 'f', 4)
      .arg(q.Fields(4).AsInteger())
      .arg(q.Fields(5).AsInteger())
      .arg(q.Fields(6).AsInteger())
      .arg(q.Fields(7).AsInteger())
      .arg(q.Fields(8).AsFloat(), 0, 'f', 2);
  cn->desconectar();
  return r;
}

} // namespace

int main(int argc, char** argv)
{
  QCoreApplication app(argc, argv);
  const int itens = argc > 1 ? std::clamp(atoi(argv[1]), 1, kMateriais) : kMateriais;
  const int rodadas = argc > 2 ? std::max(1, atoi(argv[2])) : 3;
  try {
    QTemporaryDir pasta;
    const QString dados = pasta.path() + QStringLiteral("/entrada.fdb");
    const QString copia = pasta.path() + QStringLiteral("/copia.fdb");
    QElapsedTimer geracao;
    geracao.start();
    beGera(dados);
    std::printf("%d materiais com %d movimentos cada (%.0f s para gerar); nota de %d itens, um quinto com lotes\n",
                kMateriais, kMovimentosPorMaterial, geracao.elapsed() / 1000.0, itens);
    const apoio_bench::TLadoBench lados[2] = {
      {"TGravaItemEntMatBO", [itens](const QString& c) { return bePrograma(c, itens); }},
      {"comandos diretos", [itens](const QString& c) { return beSql(c, itens); }}};
    if (!apoio_bench::rodaLados(dados, copia, rodadas, itens, "por item", lados, beResumo)) return 1;
  } catch (const EErro& e) {
    std::fprintf(stderr, "%s\n", e.mensagem().toUtf8().constData());
    return 1;
  }
  return 0;
}
