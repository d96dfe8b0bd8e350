// The ICMS groups of an issued invoice of 990 items of CST 10 (own ICMS with
// substitution, the MVA rule asked for modBC and pMVAST of every item),
// written by the NF-e generator with the document's parameters read once,
// against bare statements reading the same header and item rows and the
// parameters once, and against the same rows with the parameters read again
// for every item (what reading them per item costs).
//
//   bench_icms_itens
#include "UModoCurto.h"
#include "UApoioBench.h"
#include "fiscal/nfe/UClassGerarXmlNfe.h"
#include "fiscal/nfe/UConsultasNFe.h"
#include <libxml/tree.h>

using namespace apoio_bench;

namespace {

// Besides sizing the seed, this is the count that the reading loops check against, so a short or
// duplicated result set fails the run instead of giving a faster figure.
constexpr int kItensIcms = 990;

// Product codes are one-based and padded with zeros to six digits: index 0 gives 000001 and index
// 989 gives 000990.
QString icmsCodigoProduto(int i) { return QStringLiteral("%1").arg(i + 1, 6, 10, QLatin1Char('0')); }

// The header total 9801 is 990 items at 9.90 each, so it has to follow if the item count or the
// price changes. Upserts with MATCHING let rows the database already holds be updated, while the
// plain inserts expect theirs to be absent.
void geraNotaIcms(TConexaoBanco* cn)
{
  for (const char* sql :
       {"UPDATE OR INSERT INTO FILIAIS (CODEMPRESA, NOMEEMPRESA, CGC, ESTADO) VALUES ('01', 'FILIAL UM', "
        "'06929383000163', 'RS') MATCHING (CODEMPRESA)",
        "UPDATE OR INSERT INTO ESTADOS (ESTADO, ALIQICM) VALUES ('RS', 17) MATCHING (ESTADO)",
        "UPDATE OR INSERT INTO ESTADOS (ESTADO, ALIQICM) VALUES ('SP', 18) MATCHING (ESTADO)",
        "UPDATE OR INSERT INTO PARANFE (CODEMPRESA, VERSAOLAYOUT, CODREGTRIBUT) VALUES ('01', '4.00', '3') "
        "MATCHING (CODEMPRESA)",
        "INSERT INTO CDOPERC (CODOPER, NOP, TPOPERACAO, DEVVENDA, DEVCMP, ICMSBASEREDUZIDA) VALUES "
        "('901', '6102', '2', 'N', 'N', 'N')",
        "INSERT INTO CLIENTE (CODCLIENTE, NOME, ESTADO, TIPOCLIENTE, CONTRIBUINTEICMS) VALUES ('00000001', "
        "'CLIENTE UM', 'SP', '1', 1)",
        "INSERT INTO NFSAIDC (CODEMPRESA, NUMNF, SERIE, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, DT_EMISSAO, CODOPER, TOTALNF) "
        "VALUES ('01', '00000026', '1', '55', '00000026', '00000001', '2024-06-15', '901', 9801)"})
    executa(cn, QString::fromUtf8(sql));
  cn->iniciarTransacao();
  TConsulta produto(cn), item(cn);
  produto.setSQL("INSERT INTO PRODUTO (CODPROD, DESCRICAO, UNIDADESAIDA, SUBSTRIB, PRINCIPALFORNEC) VALUES (:C, :D, 'UN', 'N', '')");
  // The amounts agree with each other: 12% of 9.90 is 1.19, the substitution base is 140% of 9.90,
  // or 13.86, and 18% of 13.86 less the own ICMS gives 1.31. The :S parameter fills both SEQUENCIA
  // and ID_ITEM, so setting it once is enough.
  item.setSQL("INSERT INTO NFSAIDI (CODEMPRESA, NUMNF, SERIE, CODPROD, CODGRADE, SEQUENCIA, ID_ITEM, TIPOPEDIDO, CODPEDIDO, "
              "QUANTIDADE, UNIDADESAIDA, PRECOUNIT, TOTPRODUTO, DESCONTOVLR, CFOP, CODTRIBUT, ALIQICM, VLRBASEICMS, "
              "VLRICMS, PERCBASEICMS, VLRBASEICMSST, VLRICMSST, PERCICMSSUBSTRIBSAIDA, PERCBASESUBSTRIBSAIDA, "
              "PERCIVASUBSTRIBSAIDA) VALUES ('01', '00000026', '1', :C, '0000', :S, :S, '55', '00000026', 1, 'UN', 9.9, "
              "9.9, 0, '6102', '010', 12, 9.9, 1.19, 100, 13.86, 1.31, 18, 140, 35)");
  for (int i = 0; i < kItensIcms; ++i) {
    const QString c = icmsCodigoProduto(i);
    produto.ParamByName("C").setAsString(c);
    produto.ParamByName("D").setAsString("PRODUTO " + c);
    produto.ExecSQL();
    item.ParamByName("C").setAsString(c);
    item.ParamByName("S").setAsInteger(i + 1);
    item.ExecSQL();
  }
  cn->confirmar();
}

// The key that opens both the header and the item queries; it must match the literals inserted by
// geraNotaIcms, or the loops find no items.
const nfe::TValores kNotaIcms = {{QStringLiteral("PCODEMPRESA"), QStringLiteral("01")},
                                 {QStringLiteral("PNUMNF"), QStringLiteral("00000026")},
                                 {QStringLiteral("PSERIE"), QStringLiteral("1")}};

void BM_IcmsItens_Programa(benchmark::State& estado)
{
  auto cn = conectar("CnProgramaIcms");
  cn->iniciarTransacao();
  TSessaoNFe sessao;
  sessao.conexao = cn.get();
  sessao.codEmpresaLogada = QStringLiteral("01");
  for (auto _ : estado) {
    TConsulta cab(cn.get()), itens(cn.get());
    nfe::abrir(cab, TClassGerarXmlNfe::FSqlCabecalho(), kNotaIcms);
    nfe::abrir(itens, TClassGerarXmlNfe::FSqlItens(QStringLiteral("0"), false), kNotaIcms);
    xmlDocPtr doc = xmlNewDoc(BAD_CAST "1.0");
    xmlNodePtr raiz = xmlNewDocNode(doc, nullptr, BAD_CAST "NFe", nullptr);
    xmlDocSetRootElement(doc, raiz);
    // A new context in each iteration keeps whatever PGerarICMS stores there from passing to the
    // next document, so each round pays for its own first reads.
    TContextoNFe contexto;
    int n = 0;
    for (; !itens.Eof(); itens.Next(), ++n) {
      xmlNodePtr imposto = TClassGerarXmlNfe::FCriarElemento(doc, QStringLiteral("imposto"));
      TClassGerarXmlNfe::PAnexarNo(raiz, imposto);
      // PGerarICMS receives the open item cursor itself, already on the current row, so only this
      // loop may advance it.
      TClassGerarXmlNfe::PGerarICMS(sessao, contexto, doc, imposto, itens, cab, QStringLiteral("3"));
    }
    // The three nested calls go from the root to the last imposto, to its last child, and to the
    // last child of that one, where pMVAST is looked up. Only the last item is checked this way;
    // the count covers the others. The expected 40.00 corresponds to 13.86 over 9.90, not to the
    // 35 stored in PERCIVASUBSTRIBSAIDA.
    if (n != kItensIcms || TClassGerarXmlNfe::FTextoFilho(xmlGetLastChild(xmlGetLastChild(xmlGetLastChild(raiz))),
                                                          QStringLiteral("pMVAST")) != QLatin1String("40.00"))
      estado.SkipWithError("grupos incompletos");
    // Frees the whole tree, including each imposto attached to the root. SkipWithError does not
    // leave the loop, so this also runs after a failed check.
    xmlFreeDoc(doc);
  }
  cn->confirmar();
}

// The parameter statements the ICMS groups depend on.
void leParametrosIcms(TConexaoBanco* cn)
{
  const QList<QPair<QString, nfe::TValores>> consultas = {
    {"SELECT ESTADO FROM FILIAIS WHERE CODEMPRESA = :PCODEMPRESA", {{"PCODEMPRESA", "01"}}},
    {"SELECT CODREGTRIBUT, VERSAOLAYOUT, ALIQCREDITO, IMPDECIMAISIPI FROM PARANFE WHERE CODEMPRESA = :PCODEMPRESA",
     {{"PCODEMPRESA", "01"}}},
    {"SELECT USARMVACADPRODREDUCAOBASE FROM PARAFAT", {}},
    {"SELECT PARACAD.SUBSTRIBSAIDA FROM PARACAD", {}},
    {"SELECT CDOPERC.ICMSBASEREDUZIDA FROM CDOPERC WHERE CODOPER = :PCODOPER", {{"PCODOPER", "901"}}},
    {"SELECT USASTNASAIDAPORUF FROM PARANF", {}},
    {"SELECT DEVCMP FROM CDOPERC WHERE CODOPER = :PCODOPER", {{"PCODOPER", "901"}}}};
  // Each call runs all seven statements through new query objects: 7 runs per invoice when called
  // once, but 6,930 when called for each of the 990 items.
  for (const auto& [sql, valores] : consultas) {
    TConsulta q(cn);
    nfe::abrir(q, sql, valores);
    leTudo(q);
  }
}

void lerNotaIcms(benchmark::State& estado, bool parametrosPorItem)
{
  auto cn = conectar(parametrosPorItem ? "CnPorItemIcms" : "CnDiretoIcms");
  cn->iniciarTransacao();
  for (auto _ : estado) {
    TConsulta cab(cn.get()), itens(cn.get());
    nfe::abrir(cab, TClassGerarXmlNfe::FSqlCabecalho(), kNotaIcms);
    leTudo(cab);
    nfe::abrir(itens, TClassGerarXmlNfe::FSqlItens(QStringLiteral("0"), false), kNotaIcms);
    if (!parametrosPorItem) leParametrosIcms(cn.get());
    int n = 0;
    for (; !itens.Eof(); itens.Next(), ++n) {
      // DoNotOptimize keeps the compiler from dropping the column reads, whose values nothing else
      // uses.
      for (int i = 0; i < itens.FieldCount(); ++i) benchmark::DoNotOptimize(itens.valor(i));
      if (parametrosPorItem) leParametrosIcms(cn.get());
    }
    if (n != kItensIcms) estado.SkipWithError("itens incompletos");
  }
  cn->confirmar();
}

void BM_IcmsItens_Direto(benchmark::State& estado) { lerNotaIcms(estado, false); }
void BM_IcmsItens_ParametrosPorItem(benchmark::State& estado) { lerNotaIcms(estado, true); }

} // namespace

// Repetitions of every case (the command line's --benchmark_repetitions wins).
const int kRepeticoes = (apoio_bench::repeticoesPadrao() = 3);

// Process CPU time counts all threads of the process, so work done by library threads is not
// missed as it would be with the main thread's time alone.
BENCHMARK(BM_IcmsItens_Programa)->Unit(benchmark::kMillisecond)->Iterations(apoio_bench::vezes(5))->MeasureProcessCPUTime();
BENCHMARK(BM_IcmsItens_Direto)->Unit(benchmark::kMillisecond)->Iterations(apoio_bench::vezes(5))->MeasureProcessCPUTime();
BENCHMARK(BM_IcmsItens_ParametrosPorItem)->Unit(benchmark::kMillisecond)->Iterations(apoio_bench::vezes(5))->MeasureProcessCPUTime();

int main(int argc, char** argv) { return rodaBench(argc, argv, "ICMS.FDB", geraNotaIcms); }
