// The product data access over 100,000 generated products, each with a grid,
// a unit of sale, a branch price, details and a special price: 10,000 full
// reads of a product (BuscarProduto with branch prices and details, as the
// document lines ask) and the list of the whole table (ListarProdutos), each
// against the very same statements run bare through the query class, every
// column of every row read.
//
//   bench_produtos
#include "UModoCurto.h"
#include "UApoioBench.h"
#include "commerce/products/UProduto.h"
#include "commerce/products/UProdutoDaoImpl.h"
#include "core/sessao/USessao.h"
#include "params/UParametrosBO.h"
#include <QDate>
#include <cstdio>

using namespace apoio_bench;

namespace {

const int kProdutos = apoio_bench::tamanho(100000, 300);
// Both BuscarProduto benchmarks step through the table by 7 (i * 7 % kProdutos). As 7 shares no
// factor with 100,000 or 300, no product is read twice in a pass: codes 000001, 000008, 000015 and
// so on.
const int kLeituras = apoio_bench::tamanho(10000, 100);

// Turns a zero-based index into a code starting at 1: 0 gives 000001, 99,999 gives 100000.
QString codigoProduto(int i) { return QStringLiteral("%1").arg(i + 1, 6, 10, QLatin1Char('0')); }

// Runs on the connection that rodaBench supplies. The six product inserts are set up once and take
// new parameters for each product, all in one transaction, so the products and their dependent
// rows are committed together.
void geraProdutos(TConexaoBanco* cn)
{
  // An UPDATE without an insert: PARAFAT must already hold its row for the two switches to take
  // effect.
  executa(cn, "UPDATE PARAFAT SET PRECOPORFILIAL = 'S', CONTROLEGRADE = 'S'");
  executa(cn, "INSERT INTO CLASFISC (CODCLASFIS, CODIGONCM) VALUES ('0001', '12345678')");
  cn->iniciarTransacao();
  TConsulta produto(cn), grade(cn), unidade(cn), preco(cn), detalhe(cn), especial(cn);
  produto.setSQL("INSERT INTO PRODUTO (CODPROD, DESCRICAO, REFERENCIA, CODCLASFIS, PRECO, LUCRO, UNIDADESAIDA, GRADE, "
                 "FATORCONVERSAO, MULTDIVIDE, OBSERVACAO, PRINCIPALFORNEC) VALUES (:C, :D, :R, '0001', :P, 30, 'UN', 1, 1, 'M', :O, '')");
  grade.setSQL("INSERT INTO PRODGRADE (CODPROD, CODGRADE, CODBARRA) VALUES (:C, '0001', :B)");
  unidade.setSQL("INSERT INTO PRODUNID (CODPROD, UNIDADE, CODEMPRESA, FATORCONVERSAO, MULTDIVIDE, CODBARRA) "
                 "VALUES (:C, 'CX', '01', 12, 'M', :B)");
  preco.setSQL("INSERT INTO PRECOFILIAL (CODEMPRESA, CODPROD, PRECO, PRECO2, LUCRO) VALUES ('01', :C, :P, :P, 25)");
  detalhe.setSQL("INSERT INTO PRODUTODETALHE (CODPROD, CODCSOSN, ALIQPIS) VALUES (:C, '102', 1.65)");
  especial.setSQL("INSERT INTO PRECOSESPECIAIS (CODPROD, CODCLIENTE_STATUS, DATAINICIAL, DATAFINAL, PRECO) "
                  "VALUES (:C, '00000001', '2020-01-01', '2099-12-31', :P)");
  for (int i = 0; i < kProdutos; ++i) {
    const QString c = codigoProduto(i);
    // Prices start at 10 and repeat after 1,000 products. For i = 1234 the product costs 244, its
    // branch price is 268.40 and its special price 219.60.
    const double p = 10 + i % 1000;
    produto.ParamByName("C").setAsString(c);
    produto.ParamByName("D").setAsString("PRODUTO " + c);
    produto.ParamByName("R").setAsString("REF" + c);
    produto.ParamByName("P").setAsFloat(p);
    produto.ParamByName("O").setAsMemo("OBSERVACAO DO PRODUTO " + c);
    produto.ExecSQL();
    for (TConsulta* q : {&grade, &unidade, &preco, &detalhe, &especial}) q->ParamByName("C").setAsString(c);
    grade.ParamByName("B").setAsString("789" + c + "0001");
    unidade.ParamByName("B").setAsString("790" + c);
    preco.ParamByName("P").setAsFloat(p * 1.1);
    especial.ParamByName("P").setAsFloat(p * 0.9);
    for (TConsulta* q : {&grade, &unidade, &preco, &detalhe, &especial}) q->ExecSQL();
  }
  cn->confirmar();
}

// Every column of every row of the open query, as the program's reader would take them.
void BM_BuscarProduto_Programa(benchmark::State& estado)
{
  auto cn = conectar("CnProgramaBusca");
  TParametrosBO::DestroyInstancia();
  // The same day as dia in the direct counterpart, inside the 2020 to 2099 range of the special
  // prices. The two sides must change together to read the same rows.
  TSessao::get()->setDataMovimento(QDate(2024, 6, 15));
  cn->iniciarTransacao();
  TProdutoDaoImpl dao(cn.get());
  // One iteration is the whole set of reads, so the reported time divided by kLeituras is the cost
  // of one product. Connecting and building the DAO stay outside it.
  for (auto _ : estado)
    for (int i = 0; i < kLeituras; ++i) {
      auto p = dao.BuscarProduto(codigoProduto(i * 7 % kProdutos), "01", true, true, false, false, true);
      // geraProdutos gives each product a branch price and a unit for branch 01, so a missing one
      // means an incomplete read. SkipWithError marks the run as failed but does not leave the
      // inner loop.
      if (!p || !p->GetPrecofilial() || !p->GetProdunid()) estado.SkipWithError("produto incompleto");
      benchmark::DoNotOptimize(p);
    }
  cn->confirmar();
}

// Hand-written counterpart of BM_BuscarProduto_Programa: six statements set up once, then opened
// for each product in the same order of codes.
void BM_BuscarProduto_Direto(benchmark::State& estado)
{
  auto cn = conectar("CnDiretoBusca");
  cn->iniciarTransacao();
  TConsulta produto(cn.get()), preco(cn.get()), detalhe(cn.get()), unidades(cn.get()), especiais(cn.get()),
    classificacao(cn.get());
  produto.setSQL("SELECT PRODUTO.* FROM PRODUTO WHERE CODPROD = :CODPROD");
  preco.setSQL("SELECT * FROM PRECOFILIAL WHERE CODEMPRESA = :CODEMPRESA AND CODPROD = :CODPROD");
  detalhe.setSQL("SELECT * FROM PRODUTODETALHE WHERE CODPROD = :CODPROD");
  unidades.setSQL("SELECT * FROM PRODUNID WHERE CodProd = :PCODPROD And CodEmpresa = :PCODEMPRESA");
  especiais.setSQL("SELECT CODPROD, CODCLIENTE_STATUS, DATAINICIAL, DATAFINAL, PRECO, MENORPRECO, CODGRADE "
                   "FROM PRECOSESPECIAIS Where Codprod = :PCODPROD And Datainicial <= :PDATA And Datafinal >= :PDATA");
  classificacao.setSQL("SELECT CODCLASFIS, CODNBM, ALIQIPI, PISCONFRETIDO, CODIGONCM, CODNATRECEITA, IDCLASFISCJAVA, "
                       "VERSION, CODDCTF_PIS, CODDCTF_COFINS, IDNATRECEITA FROM CLASFISC WHERE CODCLASFIS = :CODCLASFIS");
  const QDateTime dia = QDate(2024, 6, 15).startOfDay();
  for (auto _ : estado)
    for (int i = 0; i < kLeituras; ++i) {
      const QString c = codigoProduto(i * 7 % kProdutos);
      produto.ParamByName("CODPROD").setAsString(c);
      produto.Open();
      // Has to be taken before leTudo, which reads the query through to its end; the value is the
      // key of the classification query below.
      const QString clasfis = produto.FieldByName("CODCLASFIS").AsString();
      leTudo(produto);
      preco.ParamByName("CODEMPRESA").setAsString("01");
      preco.ParamByName("CODPROD").setAsString(c);
      detalhe.ParamByName("CODPROD").setAsString(c);
      unidades.ParamByName("PCODPROD").setAsString(c);
      unidades.ParamByName("PCODEMPRESA").setAsString("01");
      especiais.ParamByName("PCODPROD").setAsString(c);
      especiais.ParamByName("PDATA").setAsDateTime(dia);
      classificacao.ParamByName("CODCLASFIS").setAsString(clasfis);
      for (TConsulta* q : {&preco, &detalhe, &unidades, &especiais, &classificacao}) {
        q->Open();
        leTudo(*q);
      }
    }
  cn->confirmar();
}

void BM_ListarProdutos_Programa(benchmark::State& estado)
{
  auto cn = conectar("CnProgramaLista");
  TParametrosBO::DestroyInstancia();
  TSessao::get()->setDataMovimento(QDate(2024, 6, 15));
  cn->iniciarTransacao();
  TProdutoDaoImpl dao(cn.get());
  for (auto _ : estado) {
    auto lista = dao.ListarProdutos({}, {}, false, false);
    // Empty filters must bring the whole table; any other count fails the run, so that a shorter
    // list is not taken for a faster one.
    if (!lista || lista->Count() != kProdutos) estado.SkipWithError("lista incompleta");
  }
  cn->confirmar();
}

void BM_ListarProdutos_Direto(benchmark::State& estado)
{
  auto cn = conectar("CnDiretoLista");
  cn->iniciarTransacao();
  TConsulta produtos(cn.get()), especiais(cn.get());
  produtos.setSomenteAvante(true);
  // The LEFT JOIN keeps products without a row in CSOSN_PROD, where geraProdutos writes none. A
  // second default row for a product would list it twice and upset the count check below.
  produtos.setSQL("SELECT PRODUTO.*, CSOSN_PROD.CODCSOSN AS CSOSN FROM PRODUTO LEFT JOIN CSOSN_PROD ON "
                  "CSOSN_PROD.CODPROD = PRODUTO.CODPROD AND CSOSN_PROD.PADRAO = 1");
  especiais.setSQL("SELECT CODPROD, CODCLIENTE_STATUS, DATAINICIAL, DATAFINAL, PRECO, MENORPRECO, CODGRADE "
                   "FROM PRECOSESPECIAIS Where Codprod = :PCODPROD And Datainicial <= :PDATA And Datafinal >= :PDATA");
  const QDateTime dia = QDate(2024, 6, 15).startOfDay();
  for (auto _ : estado) {
    produtos.Open();
    size_t n = 0;
    for (; !produtos.Eof(); produtos.Next(), ++n) {
      for (int i = 0; i < produtos.FieldCount(); ++i) benchmark::DoNotOptimize(produtos.valor(i));
      // Column 0 is taken as CODPROD, so PRODUTO.* must have it as its first column. The special
      // prices are queried once per row: 100,000 openings in a full pass.
      especiais.ParamByName("PCODPROD").setAsString(produtos.texto(0));
      especiais.ParamByName("PDATA").setAsDateTime(dia);
      especiais.Open();
      leTudo(especiais);
    }
    if (n != size_t(kProdutos)) estado.SkipWithError("lista incompleta");
  }
  cn->confirmar();
}

} // namespace

// A fixed count keeps the library from choosing its own; one iteration already covers the full
// workload.
BENCHMARK(BM_BuscarProduto_Programa)->Unit(benchmark::kMillisecond)->Iterations(apoio_bench::vezes(1));
BENCHMARK(BM_BuscarProduto_Direto)->Unit(benchmark::kMillisecond)->Iterations(apoio_bench::vezes(1));
BENCHMARK(BM_ListarProdutos_Programa)->Unit(benchmark::kMillisecond)->Iterations(apoio_bench::vezes(1));
BENCHMARK(BM_ListarProdutos_Direto)->Unit(benchmark::kMillisecond)->Iterations(apoio_bench::vezes(1));

int main(int argc, char** argv) { return rodaBench(argc, argv, "PRODUTOS.FDB", geraProdutos); }
