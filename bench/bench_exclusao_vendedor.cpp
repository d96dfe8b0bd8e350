// Deleting a salesperson who has no documents, among 100,000 customers and
// 1,000,000 orders of another salesperson: the deletion of the salesperson
// register (its row locked, the technicians, customers, orders, quotes and
// invoices probed again inside the transaction, its levels and its row
// deleted) against the same probes run bare, each stopping at its first row.
// Each iteration puts the row back first, outside the measure. Compare the
// CPU time of the two (the engine is embedded, so its work is the process's).
//
//   bench_exclusao_vendedor
#include "UModoCurto.h"
#include "UApoioBench.h"
#include "core/bd/UConexao.h"
#include "sales/vendedores/UVendedorBO.h"

using namespace apoio_bench;

namespace {

void geraDados(TConexaoBanco* cn)
{
  // 100,000 customers and a million orders (300 and 600 in the short mode).
  const int clientes = tamanho(100000, 300), pedidos = tamanho(1000000, 600);
  for (const char* sql :
       {"UPDATE OR INSERT INTO FILIAIS (CODEMPRESA, NOMEEMPRESA) VALUES ('01', 'FILIAL UM') MATCHING (CODEMPRESA)",
        "INSERT INTO VENDEND (CODVENDEDOR, NOME, TIPOVENDEDOR) VALUES ('0002', 'COM TUDO', 'V')",
        "EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 100000) DO BEGIN "
        "INSERT INTO CLIENTE (CODCLIENTE, NOME, CODVENDEND1) VALUES (LPAD(:I + 1, 8, '0'), 'CLIENTE ' || :I, '0002'); "
        "I = I + 1; END END",
        "EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 1000000) DO BEGIN "
        "INSERT INTO PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, CODVENDEDOR, CODVENDEDOR2, FATURADO) "
        "VALUES ('01', 'PD', LPAD(:I + 1, 10, '0'), LPAD(MOD(:I, 100000) + 1, 8, '0'), '0002', '0002', 'N'); "
        "I = I + 1; END END",
        "EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 1000) DO BEGIN "
        "INSERT INTO ORCCABE (CODEMPRESA, CODORC, CODVENDEDOR) VALUES ('01', LPAD(:I + 1, 10, '0'), '0002'); "
        "INSERT INTO NFSAIDC (CODEMPRESA, NUMNF, SERIE, CODVENDEDOR, CODCLIENTE) VALUES ('01', LPAD(:I + 1, 8, '0'), '1', '0002', ''); "
        "I = I + 1; END END"})
    executa(cn, QString::fromUtf8(sql).replace(QStringLiteral("1000000"), QString::number(pedidos))
                  .replace(QStringLiteral("100000"), QString::number(clientes)));
}

void recoloca(TConexaoBanco* cn)
{
  executa(cn, "INSERT INTO VENDEND (CODVENDEDOR, NOME, TIPOVENDEDOR, ATIVO) VALUES ('0001', 'SEM DOCUMENTOS', 'V', 'S')");
  executa(cn, "INSERT INTO COMISSAONIVEL (CODVENDEDOR, NIVEL, COMISSAOVALOR, COMISSAOPERCENTUAL) VALUES ('0001', 1, 0, 5)");
}

void BM_ExcluiVendedor_Programa(benchmark::State& estado)
{
  auto cn = conectar("CnProgramaVendedor");
  vendedor::TVendedorBO bo(cn.get());
  for (auto _ : estado) {
    estado.PauseTiming();
    recoloca(cn.get());
    estado.ResumeTiming();
    bo.PExcluir("0001");
  }
}

void BM_ExcluiVendedor_Direto(benchmark::State& estado)
{
  auto cn = conectar("CnDiretoVendedor");
  const char* sondas[] = {
    "SELECT FIRST 1 1 FROM TECNICO WHERE CODVENDEDOR = :C",
    "SELECT FIRST 1 1 FROM CLIENTE WHERE CODVENDEND1 = :C",
    "SELECT FIRST 1 1 FROM PEDIDOC WHERE CODVENDEDOR = :C",
    "SELECT FIRST 1 1 FROM PEDIDOC WHERE CODVENDEDOR2 = :C AND COALESCE(NULLIF(TRIM(FATURADO), ''), 'N') <> 'X'",
    "SELECT FIRST 1 1 FROM ORCCABE WHERE CODVENDEDOR = :C",
    "SELECT FIRST 1 1 FROM NFSAIDC WHERE CODVENDEDOR = :C"};
  for (auto _ : estado) {
    estado.PauseTiming();
    recoloca(cn.get());
    estado.ResumeTiming();
    cn->iniciarTransacao();
    TConsulta trava(cn.get());
    trava.setSQL("SELECT CODVENDEDOR FROM VENDEND WHERE CODVENDEDOR = :C WITH LOCK");
    trava.ParamByName("C").setAsString("0001");
    trava.Open();
    leTudo(trava);
    for (const char* sql : sondas) {
      TConsulta q(cn.get());
      q.setSQL(sql);
      q.ParamByName("C").setAsString("0001");
      q.Open();
      if (leTudo(q) != 0) estado.SkipWithError("documento inesperado");
    }
    for (const char* sql : {"DELETE FROM COMISSAONIVEL WHERE CODVENDEDOR = :C", "DELETE FROM VENDEND WHERE CODVENDEDOR = :C"}) {
      TConsulta q(cn.get());
      q.setSQL(sql);
      q.ParamByName("C").setAsString("0001");
      q.ExecSQL();
    }
    cn->confirmar();
  }
}

} // namespace

BENCHMARK(BM_ExcluiVendedor_Programa)->Unit(benchmark::kMillisecond)->Iterations(apoio_bench::vezes(5));
BENCHMARK(BM_ExcluiVendedor_Direto)->Unit(benchmark::kMillisecond)->Iterations(apoio_bench::vezes(5));

int main(int argc, char** argv) { return rodaBench(argc, argv, "VENDEDORES.FDB", geraDados); }
