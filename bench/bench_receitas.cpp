// One patient's optical prescriptions (10 over 5 orders) among 200,000,
// loaded through the prescription list by the patient column, against the
// very same statements run bare through the query class (header, the
// products of each order once, the item row of each header), every column
// of every row read. Compare the CPU times of the two lines.
//
//   bench_receitas
#include "UModoCurto.h"
#include "UApoioBench.h"
#include "optics/receitas/UReceita.h"

using namespace apoio_bench;

namespace {

// Has to stay at or above the number in kPaciente, since the seeding numbers customers from 1 up
// to this count; with fewer, both sides would find no rows and fail their checks.
const int kClientes = apoio_bench::tamanho(20000, 20);   // 10 prescriptions over 5 orders each: 200,000 prescriptions
// The patient measured (one of the 20 of the short mode there).
const char* const kPaciente = apoio_bench::tamanho("00004242", "00000012");

// Seeds the database in two steps: first the fixed branch, salesman, doctor and two products that
// the generated rows refer to by code, then one server-side block that builds everything per
// customer.
void geraReceitas(TConexaoBanco* cn)
{
  for (const char* sql :
       {"UPDATE OR INSERT INTO FILIAIS (CODEMPRESA, NOMEEMPRESA) VALUES ('01', 'FILIAL UM') MATCHING (CODEMPRESA)",
        "INSERT INTO VENDEND (CODVENDEDOR, NOME, CODEMPRESA) VALUES ('0001', 'CARLOS', '01')",
        "INSERT INTO MEDICO (CODIGO, CRM, NOME, ENDERECO, CEP, BAIRRO, CODCIDADE, CODESTADO) VALUES ('00000001', "
        "'12345', 'DR UM', 'RUA', '01001000', 'CENTRO', '00001', 'SP')",
        "INSERT INTO PRODUTO (CODPROD, DESCRICAO, GRADE, PRINCIPALFORNEC) VALUES ('000010', 'LENTE LONGE', 0, '')",
        "INSERT INTO PRODUTO (CODPROD, DESCRICAO, GRADE, PRINCIPALFORNEC) VALUES ('000020', 'LENTE PERTO', 0, '')"})
    executa(cn, QString::fromUtf8(sql));
  // Customers, orders (one lens item each) and prescriptions with their item rows.
  TConsulta q(cn);
  // The names with a colon inside the block are its own variables, so the query class must not
  // take them for parameters to be bound.
  q.setParamCheck(false);
  // C counts customers, P the five orders of each, and R runs on across all prescriptions.
  // Customer 2 gets orders (2 - 1) * 5 + 1 = 6 to 10 and prescriptions 11 to 20. Odd P puts
  // product 000010 in the order, even P 000020, so each customer has both. Codes are padded to
  // eight digits, the form kPaciente is written in. Only kClientes is filled in from outside,
  // through %1.
  q.setSQL(QStringLiteral(
    "EXECUTE BLOCK AS DECLARE C INTEGER = 1; DECLARE P INTEGER; DECLARE R INTEGER = 1; DECLARE CC VARCHAR(8); "
    "DECLARE CP VARCHAR(8); BEGIN WHILE (C <= %1) DO BEGIN CC = LPAD(C, 8, '0'); "
    "INSERT INTO CLIENTE (CODCLIENTE, NOME, ENDERECO) VALUES (:CC, 'CLIENTE ' || :CC, 'RUA ' || :CC); P = 1; "
    "WHILE (P <= 5) DO BEGIN CP = LPAD((C - 1) * 5 + P, 8, '0'); "
    "INSERT INTO PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, CODVENDEDOR, DATAPEDIDO) VALUES "
    "('01', '55', :CP, :CC, '0001', '2024-06-10'); "
    "INSERT INTO PEDIDOI (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODPROD, CODGRADE, SEQUENCIA, ID_ITEM, CODCLIENTE) VALUES "
    "('01', '55', :CP, IIF(MOD(:P, 2) = 0, '000020', '000010'), '0000', 1, 1, ''); "
    "INSERT INTO CAB_RECEITAOFTALMOLOGICA (CODIGO, CODEMPRESA, CODPEDIDO, TIPOPEDIDO, NUMRECEITA, "
    "CODSTATUSRECEITA, CODCLIENTE, CODMEDICO, DATARECEITA) VALUES (:R, '01', :CP, '55', :R, '02', :CC, "
    "'00000001', '2024-06-01'); "
    "INSERT INTO RECEITAOFTALMOLOGICA (CODIGO, CODEMPRESA, CODCABRECEITAOFT, LOD_CODPROD, LOD_CODGRADE, "
    "LOD_ESFERICO, POE_CODPROD, POE_CODGRADE) VALUES (:R, '01', :R, '000010', '0000', -1.25, '000020', '0000'); "
    "R = R + 1; "
    "INSERT INTO CAB_RECEITAOFTALMOLOGICA (CODIGO, CODEMPRESA, CODPEDIDO, TIPOPEDIDO, NUMRECEITA, "
    "CODSTATUSRECEITA, CODCLIENTE, CODMEDICO, DATARECEITA) VALUES (:R, '01', :CP, '55', :R, '04', :CC, "
    "'00000001', '2024-06-02'); "
    "INSERT INTO RECEITAOFTALMOLOGICA (CODIGO, CODEMPRESA, CODCABRECEITAOFT, LOD_CODPROD, LOD_CODGRADE, "
    "LOD_ESFERICO) VALUES (:R, '01', :R, '000020', '0000', 0.5); "
    "R = R + 1; P = P + 1; END C = C + 1; END END")
             .arg(kClientes));
  cn->iniciarTransacao();
  q.ExecSQL();
  cn->confirmar();
}

// The connection and its single transaction are set up before the timed loop, so an iteration
// measures the loading into a fresh list and the release of that list.
void BM_ReceitasPaciente_Programa(benchmark::State& estado)
{
  auto cn = conectar("CnProgramaReceitas");
  cn->iniciarTransacao();
  for (auto _ : estado) {
    TColReceitas lista;
    TColReceitas::PCarregaPorCampos(cn.get(), lista, {QString::fromLatin1(kPaciente)}, QStringLiteral("CodCliente"));
    // The count is tested first, so index 9 is read only when ten prescriptions are there. A
    // product on the last one shows that item rows were loaded too, not just headers.
    if (lista.Count() != 10 || lista.FReceita(9)->Itens.LOD.Produto.isEmpty())
      estado.SkipWithError("receitas incompletas");
    benchmark::DoNotOptimize(lista);
  }
  cn->confirmar();
}

// Works in three passes: headers, the distinct products of their orders, then one item query per
// header restricted to those products.
void BM_ReceitasPaciente_Direto(benchmark::State& estado)
{
  auto cn = conectar("CnDiretoReceitas");
  cn->iniciarTransacao();
  TConsulta cab(cn.get()), produtos(cn.get());
  cab.setSQL(TColReceitas::FSqlCabecalho() +
             QStringLiteral(" Where 1 = 1 And Cab_ReceitaOftalmologica.CODCLIENTE = CAST(:P0 AS VARCHAR(200)) "
                            "order by CodEmpresa, CodPedido "));
  produtos.setSQL(TColReceitas::FSqlProdutosPedido());
  for (auto _ : estado) {
    cab.ParamByName(QStringLiteral("P0")).setAsString(QString::fromLatin1(kPaciente));
    cab.Open();
    size_t linhas = leTudo(cab);
    QStringList lista;
    QSet<QString> pedidos;
    // The count above has already read the headers to the end, so this pass goes back to the first
    // row.
    for (cab.First(); !cab.Eof(); cab.Next()) {
      const QString pedido = cab.FieldByName(QStringLiteral("CODPEDIDO")).AsString();
      // Two prescriptions share each order, so ten headers lead to five product queries.
      if (pedidos.contains(pedido)) continue;
      pedidos.insert(pedido);
      produtos.ParamByName(QStringLiteral("PCODPEDIDO")).setAsString(pedido);
      produtos.ParamByName(QStringLiteral("PCODEMPRESA")).setAsString(QStringLiteral("01"));
      produtos.ParamByName(QStringLiteral("PTIPOPEDIDO")).setAsString(QStringLiteral("55"));
      produtos.Open();
      for (; !produtos.Eof(); produtos.Next())
        if (!lista.contains(produtos.Fields(0).AsString())) lista << produtos.Fields(0).AsString();
    }
    QStringList marcas;
    for (int i = 0; i < lista.size(); ++i) marcas << QStringLiteral(":PR%1").arg(i);
    const QString in = marcas.join(QStringLiteral(", "));
    TConsulta itens(cn.get());
    // The one argument fills all four IN lists: two products give ":PR0, :PR1" in each. At least
    // one product is needed, as an empty IN () is not valid SQL. The text depends on the products
    // found, so it is set anew in each iteration.
    itens.setSQL(TColReceitas::FSqlItens() + QStringLiteral(" And (ReceitaOftalmologica.LOD_CodProd In (%1) Or "
                                                            "ReceitaOftalmologica.LOE_CodProd In (%1) Or "
                                                            "ReceitaOftalmologica.POE_CodProd In (%1) Or "
                                                            "ReceitaOftalmologica.POD_CodProd In (%1))")
                                               .arg(in));
    for (int i = 0; i < lista.size(); ++i) itens.ParamByName(QStringLiteral("PR%1").arg(i)).setAsString(lista[i]);
    for (cab.First(); !cab.Eof(); cab.Next()) {
      itens.ParamByName(QStringLiteral("CodCabReceitaOft")).setAsString(cab.FieldByName(QStringLiteral("CODIGO")).AsString());
      itens.ParamByName(QStringLiteral("CodEmpresa")).setAsString(QStringLiteral("01"));
      itens.ParamByName(QStringLiteral("CodEmpresa2")).setAsString(QStringLiteral("01"));
      itens.Open();
      linhas += leTudo(itens);
    }
    // Ten headers plus one item row for each; the product rows are read but not counted.
    if (linhas != 20) estado.SkipWithError("linhas incompletas");
  }
  cn->confirmar();
}

} // namespace

// Both benchmarks take the same fixed iteration count, so neither is averaged over more runs than
// the other.
BENCHMARK(BM_ReceitasPaciente_Programa)->Unit(benchmark::kMillisecond)->Iterations(apoio_bench::vezes(20));
BENCHMARK(BM_ReceitasPaciente_Direto)->Unit(benchmark::kMillisecond)->Iterations(apoio_bench::vezes(20));

int main(int argc, char** argv) { return rodaBench(argc, argv, "RECEITAS.FDB", geraReceitas); }
