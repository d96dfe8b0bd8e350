// An order of 1,000 made-up items (codes "P....." that no product has, each
// described by its PRDNCAD lines and free description) read by the order
// DAO with its associations and items (Buscar), against the very same
// statements run bare through the query class, every column of every row read.
// The customers' library is not linked, so that neither side reads the
// order's customers (two statements of the header, not of the items).
//
//   bench_pedidos
#include "UModoCurto.h"
#include "UApoioBench.h"
#include "commerce/orders/UPedidoc.h"
#include "commerce/orders/UPedidocDaoImpl.h"
#include "params/UParametrosBO.h"
#include <QDate>

using namespace apoio_bench;

namespace {

// A thousand items; two hundred in the short mode (the item triggers make
// each insert dearer as the order grows: 1,000 items take about 28 s to write).
const int kItens = tamanho(1000, 200);

// Turns a zero-based index into the item code: 0 gives "P00001" and 999 gives "P01000". The letter
// keeps these codes apart from product codes made only of digits.
QString codigoItem(int i) { return QStringLiteral("P%1").arg(i + 1, 5, 10, QLatin1Char('0')); }

// Fills the new database with one order: first the branch, customer, seller, sale type, operation
// and carrier, then the order header that names them by code, and last the items. No product is
// written, so the descriptions can come only from PRDNCAD.
void geraPedido(TConexaoBanco* cn)
{
  for (const char* sql :
       {"UPDATE OR INSERT INTO FILIAIS (CODEMPRESA, NOMEEMPRESA) VALUES ('01', 'FILIAL UM') MATCHING (CODEMPRESA)",
        "UPDATE PARAPESQ SET CHAVE1 = NULL, CHAVE2 = NULL, CHAVE3 = NULL",
        "INSERT INTO CLIENTE (CODCLIENTE, NOME) VALUES ('00000001', 'CLIENTE UM')",
        "INSERT INTO VENDEND (CODVENDEDOR, NOME, CODEMPRESA) VALUES ('0001', 'CARLOS', '01')",
        "INSERT INTO TIPOVENDA (CODTVENDA, DESCRICAO) VALUES ('0001', 'A VISTA')",
        "INSERT INTO CDOPERC (CODOPER, DESCRICAO) VALUES ('501', 'VENDA')",
        "INSERT INTO TRANSPT (CODTRANSPT, NOME) VALUES ('0001', 'RAPIDO')",
        "INSERT INTO PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, CODVENDEDOR, CODTVENDA, CODOPER, CODTRANSPT) "
        "VALUES ('01', '55', '00000001', '00000001', '0001', '0001', '501', '0001')"})
    executa(cn, QString::fromUtf8(sql));
  // Items and description rows share one transaction and commit together, so the order is never
  // left half written.
  cn->iniciarTransacao();
  TConsulta item(cn), linhas(cn);
  // :S fills both SEQUENCIA and ID_ITEM. The amounts agree with each other: 2 * 9.9 = 19.8.
  item.setSQL("INSERT INTO PEDIDOI (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODPROD, CODGRADE, SEQUENCIA, ID_ITEM, CODCLIENTE, "
              "QUANTIDADE, PRECOUNIT, TOTALITEM, CANCELADO) VALUES ('01', '55', '00000001', :C, '0000', :S, :S, "
              "'00000001', 2, 9.9, 19.8, 'N')");
  linhas.setSQL("INSERT INTO PRDNCAD (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODPROD, ID_ITEM, LINHA1, LINHA2, LINHA3, "
                "DESCLIVRE) VALUES ('01', '55', '00000001', :C, :S, :L1, :L2, :L3, :D)");
  for (int i = 0; i < kItens; ++i) {
    const QString c = codigoItem(i);
    // Both statements take the same code and number, which is what ties an item to its description
    // row: the reads look PRDNCAD up by CODPROD and ID_ITEM together.
    for (TConsulta* q : {&item, &linhas}) {
      q->ParamByName("C").setAsString(c);
      q->ParamByName("S").setAsInteger(i + 1);
    }
    linhas.ParamByName("L1").setAsString("PECA SOB MEDIDA " + c);
    linhas.ParamByName("L2").setAsString("EM ACO INOX");
    linhas.ParamByName("L3").setAsString("60 CM");
    linhas.ParamByName("D").setAsMemo("FEITA NA OFICINA PARA O ITEM " + c);
    item.ExecSQL();
    linhas.ExecSQL();
  }
  cn->confirmar();
}

// Times the order DAO. Everything but the search itself is prepared before the loop.
void BM_BuscarPedido_Programa(benchmark::State& estado)
{
  auto cn = conectar("CnProgramaPedido");
  // Discards parameters cached by earlier work, so this case begins with an empty parameter
  // service.
  TParametrosBO::DestroyInstancia();
  cn->iniciarTransacao();
  TPedidocDaoImpl dao(cn.get());
  for (auto _ : estado) {
    auto p = dao.Buscar("CODEMPRESA = '01' AND TIPOPEDIDO = '55' AND CODPEDIDO = '00000001'", true, false);
    // The last item's description must be its LINHA1 text, such as "PECA SOB MEDIDA P01000" with
    // 1,000 items. As no product has that code, this shows that the made-up items were really
    // resolved through PRDNCAD.
    if (!p || !p->GetItens() || p->GetItens()->Count() != kItens ||
        p->GetItens()->Items(kItens - 1)->GetProduto()->GetDescricao() != "PECA SOB MEDIDA " + codigoItem(kItens - 1))
      estado.SkipWithError("pedido incompleto");
    benchmark::DoNotOptimize(p);
  }
  cn->confirmar();
}

// Runs by hand the statements behind Buscar: 12 for the header, its associations and the item
// list, then 6 for each item, so 6,012 for an order of 1,000. It has to follow the DAO: a
// statement added or dropped there must be added or dropped here.
void BM_BuscarPedido_Direto(benchmark::State& estado)
{
  auto cn = conectar("CnDiretoPedido");
  cn->iniciarTransacao();
  // Each statement has its own query object with the text set once, so the loop only binds, opens
  // and reads. The items query stays open while the per-item ones run.
  TConsulta cabecalho(cn.get()), filial(cn.get()), vendedor(cn.get()), tipoVenda(cn.get()),
    operacao(cn.get()), transportadora(cn.get()), parametro(cn.get()), itens(cn.get());
  TConsulta produto(cn.get()), barrasGrade(cn.get()), barrasUnidade(cn.get()), referencia(cn.get()), livre(cn.get()),
    linhas(cn.get());
  cabecalho.setSQL("SELECT * FROM PEDIDOC WHERE CODEMPRESA = '01' AND TIPOPEDIDO = '55' AND CODPEDIDO = '00000001'");
  filial.setSQL("SELECT * FROM FILIAIS WHERE CODEMPRESA = :CODEMPRESA");
  vendedor.setSQL("SELECT * FROM VENDEND WHERE CODVENDEDOR = :CODVENDEDOR");
  tipoVenda.setSQL("Select * From Tipovenda Where CODTVENDA = :CODTVENDA");
  operacao.setSQL("SELECT * FROM CDOPERC WHERE CODOPER = :CODOPER");
  transportadora.setSQL("SELECT * FROM TRANSPT WHERE CODTRANSPT = :CODTRANSPT");
  parametro.setSQL("SELECT * FROM PARADIVEMP WHERE ID_CODEMPRESA = :E AND ID_DESCRICAO = 'UTILIZADAV'");
  itens.setSQL("Select * From Pedidoi where CodEmpresa = '01' AND tipoPedido = '55' AND codPedido = '00000001'");
  produto.setSQL("SELECT PRODUTO.* FROM PRODUTO WHERE CODPROD = :CODPROD");
  // Looks for the code either as a grade's bar code or as product and grade codes joined.
  // :CODBARRA occurs twice but is bound once by name.
  barrasGrade.setSQL("SELECT PRODUTO.* FROM PRODUTO INNER JOIN PRODGRADE ON PRODGRADE.CODPROD = PRODUTO.CODPROD "
                     "WHERE (UPPER(PRODGRADE.CODBARRA) = CAST(:CODBARRA AS VARCHAR(1000))) OR "
                     "(CAST((PRODGRADE.CODPROD || UPPER(PRODGRADE.CODGRADE)) AS VARCHAR(50)) = "
                     "CAST(:CODBARRA AS VARCHAR(1000)))");
  barrasUnidade.setSQL("SELECT PRODUTO.* FROM PRODUTO LEFT JOIN PRODUNID ON PRODUTO.CODPROD = PRODUNID.CODPROD "
                       "WHERE PRODUNID.CODBARRA = CAST(:CodBarra AS VARCHAR(1000))");
  referencia.setSQL("SELECT RELACIONAREFANT.REFERENCIAATUAL FROM RELACIONAREFANT "
                    "WHERE RELACIONAREFANT.REFERENCIAANTIGA = CAST(:REFERENCIAANTIGA AS VARCHAR(1000))");
  livre.setSQL("SELECT PRDNCAD.DESCLIVRE FROM PRDNCAD WHERE PRDNCAD.CODEMPRESA = :PCODEMPRESA AND PRDNCAD.TIPOPEDIDO = "
               ":PTIPOPEDIDO AND PRDNCAD.CODPEDIDO = :PCODPEDIDO AND PRDNCAD.CODPROD = :PCODPROD AND PRDNCAD.ID_ITEM = :PID_ITEM");
  linhas.setSQL("SELECT COALESCE(PRDNCAD.LINHA1,'') AS LINHA1, COALESCE(PRDNCAD.LINHA2,'') AS LINHA2, "
                "COALESCE(PRDNCAD.LINHA3,'') AS LINHA3 FROM PRDNCAD WHERE PRDNCAD.CODEMPRESA = :CODEMPRESA AND "
                "PRDNCAD.TIPOPEDIDO = :TIPOPEDIDO AND PRDNCAD.CODPEDIDO = :CODPEDIDO AND PRDNCAD.CODPROD = :CODPROD AND "
                "PRDNCAD.ID_ITEM = :IDITEM");
  // For statements with a single parameter. The two PRDNCAD statements have five each and are
  // bound separately in the item loop.
  const auto abre = [](TConsulta& q, const char* parametro, const QString& valor) {
    q.ParamByName(parametro).setAsString(valor);
    q.Open();
    return leTudo(q);
  };
  for (auto _ : estado) {
    cabecalho.Open();
    leTudo(cabecalho);
    abre(filial, "CODEMPRESA", "01");
    abre(vendedor, "CODVENDEDOR", "0001");
    abre(filial, "CODEMPRESA", "01"); // the seller's branch
    // The repeated seller and branch lookups stay in the list even though they reuse the same
    // queries: leaving one out would make this side run fewer statements than the side it is
    // compared with.
    abre(vendedor, "CODVENDEDOR", "");
    abre(tipoVenda, "CODTVENDA", "0001");
    abre(filial, "CODEMPRESA", "");
    abre(filial, "CODEMPRESA", "");
    abre(operacao, "CODOPER", "501");
    abre(transportadora, "CODTRANSPT", "0001");
    abre(parametro, "E", "01");
    itens.Open();
    size_t n = 0;
    // The item row stays current through the whole body, since its code and ID_ITEM feed the six
    // lookups.
    for (; !itens.Eof(); itens.Next(), ++n) {
      for (int i = 0; i < itens.FieldCount(); ++i) benchmark::DoNotOptimize(itens.valor(i));
      const QString c = itens.FieldByName("CODPROD").AsString();
      const int id = itens.FieldByName("ID_ITEM").AsInteger();
      // Four ways of finding a product, by code, grade bar code, unit bar code and old reference.
      // None finds a made-up code, so each item pays for all four before its description is read.
      abre(produto, "CODPROD", c);
      abre(barrasGrade, "CODBARRA", c);
      abre(barrasUnidade, "CodBarra", c);
      abre(referencia, "REFERENCIAANTIGA", c);
      // Both PRDNCAD statements take the same five values under different parameter names. "P"
      // selects the free description, with names such as PCODEMPRESA; the empty prefix selects the
      // three lines, with CODEMPRESA.
      for (const char* prefixo : {"P", ""}) {
        TConsulta& q = *prefixo ? livre : linhas;
        q.ParamByName(QString::fromLatin1(prefixo) + "CODEMPRESA").setAsString("01");
        q.ParamByName(QString::fromLatin1(prefixo) + "TIPOPEDIDO").setAsString("55");
        q.ParamByName(QString::fromLatin1(prefixo) + "CODPEDIDO").setAsString("00000001");
        q.ParamByName(QString::fromLatin1(prefixo) + "CODPROD").setAsString(c);
        // The item number does not follow the prefix pattern: it is PID_ITEM in one statement and
        // IDITEM, without the underscore, in the other.
        q.ParamByName(*prefixo ? QStringLiteral("PID_ITEM") : QStringLiteral("IDITEM")).setAsInteger(id);
        q.Open();
        leTudo(q);
      }
    }
    // Fewer items than were generated would give a time for less work, so the case is reported as
    // an error.
    if (n != size_t(kItens)) estado.SkipWithError("itens incompletos");
  }
  cn->confirmar();
}

} // namespace

// Both cases get the same fixed number of passes, so they are measured on equal terms.
BENCHMARK(BM_BuscarPedido_Programa)->Unit(benchmark::kMillisecond)->Iterations(apoio_bench::vezes(1));
BENCHMARK(BM_BuscarPedido_Direto)->Unit(benchmark::kMillisecond)->Iterations(apoio_bench::vezes(1));

// geraPedido is handed over as the function that fills the database file named here, the one both
// cases read.
int main(int argc, char** argv) { return rodaBench(argc, argv, "PEDIDOS.FDB", geraPedido); }
