// An issued invoice of 990 items, each of a product of its own, read by the
// header DAO with its branch, seller, items and the items' branch and
// product (BuscarPorChave with items), against the very same statements run
// bare through the query class, every column of every row read. The
// customers' library is not linked, so that neither side reads the customer.
//
//   bench_notas_saida
#include "UModoCurto.h"
#include "UApoioBench.h"
#include "commerce/invoices/UNfsaidc.h"
#include "commerce/invoices/UNfsaidcDao.h"
#include "commerce/invoices/UNfsaidi.h"
#include "commerce/products/UProduto.h"
#include "params/UParametrosBO.h"
#include <QDate>

using namespace apoio_bench;

namespace {

// Used by the generator, by the checks in both cases and for the code of the last product, so the
// data and the checks change together. The invoice total in geraNota is a literal that depends on
// it: 990 items at 9.9 make 9801.
constexpr int kItens = 990;

// Turns a zero-based index into a six-digit code starting at one: 0 gives "000001" and 989 gives
// "000990". Generator and checks both use it.
QString codigoProduto(int i) { return QStringLiteral("%1").arg(i + 1, 6, 10, QLatin1Char('0')); }

// Fills the new database: first the branch, customer, seller and invoice header, then the products
// and items. Both cases search for the literal keys written here.
void geraNota(TConexaoBanco* cn)
{
  for (const char* sql :
       {"UPDATE OR INSERT INTO FILIAIS (CODEMPRESA, NOMEEMPRESA, CGC) VALUES ('01', 'FILIAL UM', '06929383000163') "
        "MATCHING (CODEMPRESA)",
        "UPDATE PARAPESQ SET CHAVE1 = NULL, CHAVE2 = NULL, CHAVE3 = NULL",
        "INSERT INTO CLIENTE (CODCLIENTE, NOME) VALUES ('00000001', 'CLIENTE UM')",
        "INSERT INTO VENDEND (CODVENDEDOR, NOME, CODEMPRESA) VALUES ('0001', 'CARLOS', '01')",
        "INSERT INTO NFSAIDC (CODEMPRESA, NUMNF, SERIE, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, CODVENDEDOR, DT_EMISSAO, TOTALNF) "
        "VALUES ('01', '00000026', '1', '55', '00000026', '00000001', '0001', '2024-06-15', 9801)"})
    executa(cn, QString::fromUtf8(sql));
  // The 990 products and 990 items go in one transaction, with two statements whose text is set
  // once and whose parameters are bound again for each row.
  cn->iniciarTransacao();
  TConsulta produto(cn), item(cn);
  produto.setSQL("INSERT INTO PRODUTO (CODPROD, DESCRICAO, UNIDADESAIDA, PRINCIPALFORNEC) VALUES (:C, :D, 'UN', '')");
  // :S appears twice, so a single binding fills both SEQUENCIA and ID_ITEM with the same number.
  item.setSQL("INSERT INTO NFSAIDI (CODEMPRESA, NUMNF, SERIE, CODPROD, CODGRADE, SEQUENCIA, ID_ITEM, TIPOPEDIDO, CODPEDIDO, "
              "QUANTIDADE, UNIDADESAIDA, PRECOUNIT, TOTPRODUTO, DESCONTOVLR, CFOP, CODCSOSN) VALUES ('01', '00000026', '1', "
              ":C, '0000', :S, :S, '55', '00000026', 1, 'UN', 9.9, 9.9, 0, '5102', '102')");
  for (int i = 0; i < kItens; ++i) {
    const QString c = codigoProduto(i);
    produto.ParamByName("C").setAsString(c);
    produto.ParamByName("D").setAsString("PRODUTO " + c);
    produto.ExecSQL();
    item.ParamByName("C").setAsString(c);
    item.ParamByName("S").setAsInteger(i + 1);
    item.ExecSQL();
  }
  cn->confirmar();
}

// Times the DAO. Connection, transaction and DAO are made before the loop, so the measured time
// holds only the search.
void BM_BuscarNota_Programa(benchmark::State& estado)
{
  auto cn = conectar("CnProgramaNota");
  // Drops the parameter service's cached models, so nothing read earlier through another
  // connection is reused here.
  TParametrosBO::DestroyInstancia();
  cn->iniciarTransacao();
  TNfsaidcDao dao(cn.get());
  for (auto _ : estado) {
    auto n = dao.BuscarPorChave("01", "00000026", "1", true);
    // The tests go from the outside in, and each pointer is tested before the next step uses it.
    // Checking the last item's description, "PRODUTO 000990", shows that the products were loaded
    // too and not just the item rows.
    if (!n || !n->GetItens() || n->GetItens()->Count() != kItens || !n->GetItens()->Items(kItens - 1)->GetProduto() ||
        n->GetItens()->Items(kItens - 1)->GetProduto()->GetDescricao() != "PRODUTO " + codigoProduto(kItens - 1))
      estado.SkipWithError("nota incompleta");
    benchmark::DoNotOptimize(n);
  }
  cn->confirmar();
}

// Runs by hand the statements behind BuscarPorChave: 12 for the header, its associations and the
// item list, then 4 for each item, 3,972 in all for 990 items. A change in what the DAO reads has
// to be repeated here, or the two times stop being comparable.
void BM_BuscarNota_Direto(benchmark::State& estado)
{
  auto cn = conectar("CnDiretoNota");
  cn->iniciarTransacao();
  // One query object per statement, with its text set once outside the loop. The items query also
  // stays open while the product queries run, so they could not share an object.
  TConsulta cabecalho(cn.get()), filial(cn.get()), cidade(cn.get()), tabelaEstado(cn.get()), vendedor(cn.get()), itens(cn.get());
  TConsulta produto(cn.get()), detalhe(cn.get()), unidades(cn.get()), especiais(cn.get());
  cabecalho.setSQL("SELECT * FROM NFSAIDC WHERE CODEMPRESA = CAST(:E AS VARCHAR(8191)) AND NUMNF = CAST(:N AS "
                   "VARCHAR(8191)) AND SERIE = CAST(:S AS VARCHAR(8191))");
  filial.setSQL("SELECT * FROM FILIAIS WHERE CODEMPRESA = :CODEMPRESA");
  cidade.setSQL("SELECT * FROM CIDADES WHERE CODCIDADE = :CODCIDADE");
  tabelaEstado.setSQL("SELECT * FROM ESTADOS WHERE ESTADO = :ESTADO");
  vendedor.setSQL("SELECT * FROM VENDEND WHERE CODVENDEDOR = CAST(:PCODIGO AS VARCHAR(8191))");
  itens.setSQL("Select * From Nfsaidi Where CodEmpresa = CAST(:E AS VARCHAR(8191)) AND tipoPedido = CAST(:T AS "
               "VARCHAR(8191)) AND Numnf = CAST(:N AS VARCHAR(8191)) and SERIE IN (CAST(:S AS VARCHAR(8191)), CAST(:S2 AS "
               "VARCHAR(8191)))");
  produto.setSQL("SELECT PRODUTO.* FROM PRODUTO WHERE CODPROD = :CODPROD");
  detalhe.setSQL("SELECT * FROM PRODUTODETALHE WHERE CODPROD = :CODPROD");
  unidades.setSQL("SELECT * FROM PRODUNID where CodProd = :CODPROD And CodEmpresa = :CODEMPRESA");
  especiais.setSQL("SELECT CODPROD, CODCLIENTE_STATUS, DATAINICIAL, DATAFINAL, PRECO, MENORPRECO, CODGRADE FROM "
                   "PRECOSESPECIAIS Where Codprod = :CODPROD And Datainicial <= :D1 And Datafinal >= :D2");
  // Binds one parameter, opens and reads everything. Where a statement has more parameters, the
  // others must be bound before the call, as is done below for the units and the special prices.
  const auto abre = [](TConsulta& q, const char* parametro, const QString& valor) {
    q.ParamByName(parametro).setAsString(valor);
    q.Open();
    return leTudo(q);
  };
  // The branch and its city and state, as each branch lookup reads them.
  const auto abreFilial = [&](const QString& codigo) {
    filial.ParamByName("CODEMPRESA").setAsString(codigo);
    filial.Open();
    // City and state are copied before leTudo, which reads on through the rows and leaves no
    // current row to take them from.
    const QString codCidade = filial.FieldByName("CODCIDADE").AsString();
    const QString uf = filial.FieldByName("ESTADO").AsString();
    leTudo(filial);
    abre(cidade, "CODCIDADE", codCidade);
    abre(tabelaEstado, "ESTADO", uf);
  };
  // Midnight of the current day, taken once so that each item uses the same date for both limits.
  const QDateTime hoje = QDateTime(QDate::currentDate(), QTime(0, 0));
  for (auto _ : estado) {
    cabecalho.ParamByName("E").setAsString("01");
    cabecalho.ParamByName("N").setAsString("00000026");
    cabecalho.ParamByName("S").setAsString("1");
    cabecalho.Open();
    leTudo(cabecalho);
    abreFilial("01");
    abre(vendedor, "PCODIGO", "0001");
    abreFilial("01"); // the seller's branch
    itens.ParamByName("E").setAsString("01");
    itens.ParamByName("T").setAsString("55");
    itens.ParamByName("N").setAsString("00000026");
    // The series is searched in two spellings, "01" and "1". The generated items carry '1', so it
    // is the second that finds them.
    itens.ParamByName("S").setAsString("01");
    itens.ParamByName("S2").setAsString("1");
    itens.Open();
    abreFilial("01"); // the items' branch, once
    size_t n = 0;
    // Walks the items by hand instead of calling leTudo, because each row's product code is needed
    // for the four lookups while the row is current.
    for (; !itens.Eof(); itens.Next(), ++n) {
      for (int i = 0; i < itens.FieldCount(); ++i) benchmark::DoNotOptimize(itens.valor(i));
      const QString c = itens.FieldByName("CODPROD").AsString();
      abre(produto, "CODPROD", c);
      abre(detalhe, "CODPROD", c);
      unidades.ParamByName("CODEMPRESA").setAsString(QString());
      abre(unidades, "CODPROD", c);
      especiais.ParamByName("D1").setAsDateTime(hoje);
      especiais.ParamByName("D2").setAsDateTime(hoje);
      abre(especiais, "CODPROD", c);
    }
    // A short count would make this side look faster than it is, so the case is marked as failed.
    if (n != size_t(kItens)) estado.SkipWithError("itens incompletos");
  }
  cn->confirmar();
}

} // namespace

// The BENCHMARK macros register the cases during static initialisation, before main hands over to
// rodaBench.
BENCHMARK(BM_BuscarNota_Programa)->Unit(benchmark::kMillisecond)->Iterations(apoio_bench::vezes(1));
BENCHMARK(BM_BuscarNota_Direto)->Unit(benchmark::kMillisecond)->Iterations(apoio_bench::vezes(1));

int main(int argc, char** argv) { return rodaBench(argc, argv, "NOTAS.FDB", geraNota); }
