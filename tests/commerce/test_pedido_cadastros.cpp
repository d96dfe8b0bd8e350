// What an order points to, read on its own: carriers, sale types, sellers,
// and the order satellites (vehicle of an item, service city, reversal).
#include "UPedidosTeste.h"
#include "UValoresDistintos.h"
#include "commerce/orders/USatelitesPedido.h"
#include "commerce/orders/UTipovenda.h"
#include "commerce/orders/UTipovendaDao.h"
#include "commerce/orders/UTranspt.h"
#include "commerce/orders/UVendedor.h"
#include "commerce/orders/UVendedorDaoImpl.h"
#include "core/base/UExcecao.h"
#include <functional>

namespace {

using PedidoCadastros = TestePedidos;

// The second argument of Buscar limits the search to active sale types. With true, the inactive
// 0002 is as absent as an unknown code; with false, the same row is returned, and GetAtivo() tells
// its state.
TEST_F(PedidoCadastros, TipoDeVendaAtivoOuNao)
{
  executar(QStringLiteral("insert into TIPOVENDA (CODTVENDA, DESCRICAO, ATIVO, USADESCONTOPROGRESSIVO, DESCPERC, USARPRECO) "
                          "values ('0001', 'ATIVO', 1, 1, 2.5, 3)"));
  // USADESCONTOPROGRESSIVO is 2 here and 1 in the other row, because the flag is true for exactly
  // 1 and not for just any non-zero value.
  executar(QStringLiteral("insert into TIPOVENDA (CODTVENDA, DESCRICAO, ATIVO, USADESCONTOPROGRESSIVO) "
                          "values ('0002', 'INATIVO', 0, 2)"));
  TTipovendaDao dao(conexao());
  const auto ativo = dao.Buscar(QStringLiteral("0001"), true);
  ASSERT_NE(ativo, nullptr);
  EXPECT_EQ(ativo->GetDescricao(), QStringLiteral("ATIVO"));
  EXPECT_TRUE(ativo->GetUsaDescontoProgressivo());
  EXPECT_DOUBLE_EQ(ativo->GetDescperc(), 2.5);
  EXPECT_EQ(ativo->GetUsarpreco(), 3);
  EXPECT_EQ(ativo->GetAtivo(), 1);
  EXPECT_EQ(dao.Buscar(QStringLiteral("0002"), true), nullptr);
  const auto inativo = dao.Buscar(QStringLiteral("0002"), false);
  ASSERT_NE(inativo, nullptr);
  EXPECT_FALSE(inativo->GetUsaDescontoProgressivo()); // 2 is not 1
  EXPECT_EQ(inativo->GetAtivo(), 0);
  EXPECT_EQ(dao.Buscar(QStringLiteral("0404"), false), nullptr);
  EXPECT_EQ(dao.Buscar(QStringLiteral("0' OR '1'='1"), false), nullptr); // bound, longer than the column
}

// The reader has to work on a table that lacks some of the columns. Each absent one leaves its
// field at 0 while the others are still read.
TEST_F(PedidoCadastros, TipoDeVendaSemAsColunasNovas)
{
  // Both columns hold 1 before they are dropped, so the zeros expected below can come just from
  // the defaults of the model and not from stored data.
  executar(QStringLiteral("insert into TIPOVENDA (CODTVENDA, DESCRICAO, ATIVO, MOSTRADESCONTOACRESCIMO) "
                          "values ('0001', 'ANTIGO', 1, 1)"));
  executar(QStringLiteral("alter table TIPOVENDA drop MOSTRADESCONTOACRESCIMO, drop ATIVO"));
  // Passes false, so no restriction to active types is asked for on a table that has no ATIVO
  // column.
  const auto t = TTipovendaDao(conexao()).Buscar(QStringLiteral("0001"), false);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->GetDescricao(), QStringLiteral("ANTIGO"));
  EXPECT_EQ(t->GetMostraDescontoAcrescimo(), 0);
  EXPECT_EQ(t->GetAtivo(), 0);
}

// The flag picks the column that is searched: false compares the seller code, true the bar code.
// The value 789 is ANA's bar code, so it finds her with true and nobody with false.
TEST_F(PedidoCadastros, VendedorPorCodigoOuCodigoDeBarras)
{
  // The doubled quote is SQL's way of writing one, so the stored code is 0'1. The search passes it
  // with a single quote and must find the row, which works because the value is handed over as
  // data.
  executar(QStringLiteral("insert into VENDEND (CODVENDEDOR, NOME, CODEMPRESA, CODBARRASVEND) values ('0''1', 'ANA', '01', '789')"));
  executar(QStringLiteral("insert into VENDEND (CODVENDEDOR, NOME, CODEMPRESA) values ('0002', 'BIA', '99')"));
  TVendedorDaoImpl dao(conexao());
  const auto porCodigo = dao.Buscar(QStringLiteral("0'1"), false);
  ASSERT_NE(porCodigo, nullptr);
  EXPECT_EQ(porCodigo->GetNome(), QStringLiteral("ANA"));
  ASSERT_NE(porCodigo->GetFilial(), nullptr);
  EXPECT_EQ(porCodigo->GetFilial()->GetCodempresa(), QStringLiteral("01"));
  const auto porBarras = dao.Buscar(QStringLiteral("789"), true);
  ASSERT_NE(porBarras, nullptr);
  EXPECT_EQ(porBarras->GetNome(), QStringLiteral("ANA"));
  EXPECT_EQ(dao.Buscar(QStringLiteral("789"), false), nullptr);
  const auto semFilial = dao.Buscar(QStringLiteral("0002"), false);
  ASSERT_NE(semFilial, nullptr);
  // Branch 99 is not registered: the seller is returned all the same, with a null branch. Callers
  // must test GetFilial() apart from the seller.
  EXPECT_EQ(semFilial->GetFilial(), nullptr);
}

TEST_F(PedidoCadastros, Transportadora)
{
  // The house number is 10A because the field is text; reading it as a number would lose the
  // letter.
  executar(QStringLiteral("insert into TRANSPT (CODTRANSPT, NOME, CGCCPF, NUMERO, OBSERVACAO, IDTRANSPTECOM, INTEGRAECOM) "
                          "values ('0001', 'RAPIDO', '12345678000199', '10A', 'SO DE DIA', 5, 'S')"));
  TTransptDao dao(conexao());
  const auto t = dao.Buscar(QStringLiteral("0001"));
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->Nome, QStringLiteral("RAPIDO"));
  EXPECT_EQ(t->Cgccpf, QStringLiteral("12345678000199"));
  EXPECT_EQ(t->Numero, QStringLiteral("10A"));
  EXPECT_EQ(t->Observacao, QStringLiteral("SO DE DIA"));
  EXPECT_EQ(t->Idtransptecom, 5);
  EXPECT_EQ(t->Integraecom, QStringLiteral("S"));
  // Limpar works on the object already held, so t stays valid. Texts become empty and numbers 0,
  // and the row in the table is not touched.
  t->Limpar();
  EXPECT_TRUE(t->Nome.isEmpty());
  EXPECT_EQ(t->Idtransptecom, 0);
  // Compared as one literal code, this text matches no carrier and gives null. Were it part of the
  // statement, its OR would match carrier 0001.
  EXPECT_EQ(dao.Buscar(QStringLiteral("0' OR '1'='1")), nullptr);
}

TEST_F(PedidoCadastros, ErrosDoBancoNaLeitura)
{
  // The carrier and sale-type readers let the database's error through as it
  // is; the seller's names its table.
  executar(QStringLiteral("drop table TRANSPT"));
  // The tables are dropped so that the next read of each fails in the database itself, which is
  // the error whose text is checked.
  executar(QStringLiteral("drop table TIPOVENDA"));
  executar(QStringLiteral("drop table VENDEND"));
  const QString contexto = QString::fromUtf8("Não foi possível");
  // Turns the outcome of a read into text. "sem erro" contains neither table name and has no
  // context prefix, so a read that wrongly succeeds fails the checks below. Exceptions other than
  // EErro are not caught here.
  const auto mensagem = [](const std::function<void()>& ler) -> QString {
    try {
      ler();
    } catch (const EErro& e) {
      return e.mensagem();
    }
    return QStringLiteral("sem erro");
  };
  const QString transpt = mensagem([&] { TTransptDao(conexao()).Buscar(QStringLiteral("0001")); });
  // The database may write the table name in another letter case than the statement, so the
  // comparison ignores case.
  EXPECT_TRUE(transpt.contains(QLatin1String("TRANSPT"), Qt::CaseInsensitive)) << transpt.toStdString();
  // This negative check pins down that no sentence of the reader's own comes before the database's
  // text. Code that matches on the start of the message depends on it.
  EXPECT_FALSE(transpt.startsWith(contexto)) << transpt.toStdString();
  const QString tipovenda = mensagem([&] { TTipovendaDao(conexao()).Buscar(QStringLiteral("0001"), false); });
  EXPECT_TRUE(tipovenda.contains(QLatin1String("TIPOVENDA"), Qt::CaseInsensitive)) << tipovenda.toStdString();
  EXPECT_FALSE(tipovenda.startsWith(contexto)) << tipovenda.toStdString();
  const QString vendend = mensagem([&] { TVendedorDaoImpl(conexao()).Buscar(QStringLiteral("0001"), false); });
  // The seller's reader does add its sentence, and the expected prefix runs to the full stop and
  // the space after it, ahead of whatever follows.
  EXPECT_TRUE(vendend.startsWith(QString::fromUtf8("Não foi possível retornar o registro da tabela VENDEND. ")))
    << vendend.toStdString();
}

// The reversal, the service city and the vehicle hang on an order by branch, type and code, the
// vehicle also by product, grade and item. The test goes through a row found, a row absent and a
// failing table, in that order, since the drops at the end leave nothing to read.
TEST_F(PedidoCadastros, EstornoMunicipioEVeiculo)
{
  executar(QStringLiteral("insert into PEDIDOESTORNO (CODEMPRESA, NUMNF, SERIE, TIPOPEDIDO, CODPEDIDO, CHAVEACESSO, "
                          "JUSTIFICATIVA) values ('01', '00000123', 'A0', '55', '00000001', '3524', 'ERRO DE PRECO')"));
  executar(QStringLiteral("insert into PEDIDOESTORNO (CODEMPRESA, NUMNF, SERIE, TIPOPEDIDO, CODPEDIDO) "
                          "values ('01', '00000124', '1', '55', '00000002')"));
  // A second reversed invoice of the same order: the first row still wins.
  executar(QStringLiteral("insert into PEDIDOESTORNO (CODEMPRESA, NUMNF, SERIE, TIPOPEDIDO, CODPEDIDO, CHAVEACESSO) "
                          "values ('01', '00000125', 'B1', '55', '00000001', '3599')"));
  TPedidoestornoDAO estornos(conexao());
  const auto e = estornos.Buscar(QStringLiteral("01"), QStringLiteral("55"), QStringLiteral("00000001"));
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->Codempresa, QStringLiteral("01"));
  // The series is converted on reading and is not the column's text: A0 comes back as 910, and the
  // 1 of the other invoice as 01. Comparing Serie with the raw column would not match.
  EXPECT_EQ(e->Serie, QStringLiteral("910")); // the fiscal form, not reduced
  EXPECT_EQ(e->Numnf, QStringLiteral("00000123"));
  EXPECT_EQ(e->Tipopedido, QStringLiteral("55"));
  EXPECT_EQ(e->Codpedido, QStringLiteral("00000001"));
  // Order 00000001 has two reversal rows. Key 3524 belongs to invoice 00000123, while 3599 would
  // mean that the later invoice 00000125 had been taken.
  EXPECT_EQ(e->Chaveacesso, QStringLiteral("3524"));
  EXPECT_EQ(e->Justificativa, QStringLiteral("ERRO DE PRECO"));
  const auto semChave = estornos.Buscar(QStringLiteral("01"), QStringLiteral("55"), QStringLiteral("00000002"));
  ASSERT_NE(semChave, nullptr);
  EXPECT_EQ(semChave->Serie, QStringLiteral("01"));
  // The access key and the reason were not given for this invoice, so their null columns read as
  // empty strings.
  EXPECT_TRUE(semChave->Chaveacesso.isEmpty());
  EXPECT_TRUE(semChave->Justificativa.isEmpty());
  EXPECT_EQ(estornos.Buscar(QStringLiteral("01"), QStringLiteral("55"), QStringLiteral("00000003")), nullptr);

  executar(QStringLiteral("insert into MUNICIPIONFSE (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, UF, CODCIDADE) "
                          "values ('01', '55', '00000001', 'SP', '50308')"));
  TMunicipionfseDao municipios(conexao());
  const auto m = municipios.Buscar(QStringLiteral("01"), QStringLiteral("55"), QStringLiteral("00000001"));
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->Codempresa, QStringLiteral("01"));
  EXPECT_EQ(m->Tipopedido, QStringLiteral("55"));
  EXPECT_EQ(m->Codpedido, QStringLiteral("00000001"));
  EXPECT_EQ(m->Uf, QStringLiteral("SP"));
  EXPECT_EQ(m->Codcidade, QStringLiteral("50308"));
  EXPECT_EQ(municipios.Buscar(QStringLiteral("01"), QStringLiteral("55"), QStringLiteral("00000002")), nullptr);

  executar(QStringLiteral("insert into PEDIDOIVEICULO (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODPROD, CODGRADE, ID_ITEM, CHASSI, "
                          "PESOBRUTO) values ('01', '55', '00000001', '000001', '0000', 2, '9BWZZZ377VT004251', 1200.5)"));
  TPedidoiVeiculoDAO veiculos(conexao());
  // The last argument is the item id, stored as 2. The search for item 1 further down has the same
  // order, product and grade and still finds nothing, so the id is a real part of the key.
  const auto v = veiculos.BuscarPorItem(QStringLiteral("01"), QStringLiteral("55"), QStringLiteral("00000001"),
                                        QStringLiteral("000001"), QStringLiteral("0000"), 2);
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->GetChassi(), QStringLiteral("9BWZZZ377VT004251"));
  EXPECT_DOUBLE_EQ(v->GetPesoBruto(), 1200.5);
  EXPECT_EQ(veiculos.BuscarPorItem(QStringLiteral("01"), QStringLiteral("55"), QStringLiteral("00000001"),
                                   QStringLiteral("000001"), QStringLiteral("0000"), 1),
            nullptr);
  // Every column of the vehicle, through the caller's own condition.
  const auto escrito = teste::gravarDistinto<TPedidoiVeiculo>(
    conexao(), QStringLiteral("PEDIDOIVEICULO"),
    {{"CODEMPRESA", "01"}, {"TIPOPEDIDO", "55"}, {"CODPEDIDO", "00000001"}, {"CODPROD", "000001"},
     {"CODGRADE", "0000"}, {"ID_ITEM", "7"}});
  // This reader takes the caller's complete WHERE clause, with the columns qualified by the table
  // name. Item 7 keeps the result apart from the row with item 2, which is otherwise under the
  // same key.
  const auto lido = veiculos.Buscar(QStringLiteral(" WHERE PEDIDOIVEICULO.CODEMPRESA = '01'\n"
                                                   "   AND PEDIDOIVEICULO.TIPOPEDIDO = '55'\n"
                                                   "   AND PEDIDOIVEICULO.CODPEDIDO  = '00000001'\n"
                                                   "   AND PEDIDOIVEICULO.CODPROD    = '000001'\n"
                                                   "   AND PEDIDOIVEICULO.CODGRADE   = '0000'\n"
                                                   "   AND PEDIDOIVEICULO.ID_ITEM    = 7"));
  ASSERT_NE(lido, nullptr);
  // The comparison goes by the model's own column map, so the row written and the row read are
  // matched column by column without a list to maintain here.
  teste::conferirModelo(*lido, *escrito, TPedidoiVeiculo::mapa());

  // Database errors: the reversal and the service city pass them on as they
  // are, the vehicle names its table.
  executar(QStringLiteral("drop table PEDIDOESTORNO"));
  executar(QStringLiteral("drop table MUNICIPIONFSE"));
  executar(QStringLiteral("drop table PEDIDOIVEICULO"));
  // Each entry pairs a table with the read that must fail on it. The lambdas hold the DAOs by
  // reference, so they reuse the objects created before the tables were dropped, and those must
  // outlive the loop.
  const struct {
    const char* tabela;
    std::function<void()> ler;
    bool comContexto;
  } falhas[] = {
    {"PEDIDOESTORNO", [&] { estornos.Buscar(QStringLiteral("01"), QStringLiteral("55"), QStringLiteral("00000001")); }, false},
    {"MUNICIPIONFSE", [&] { municipios.Buscar(QStringLiteral("01"), QStringLiteral("55"), QStringLiteral("00000001")); }, false},
    {"PEDIDOIVEICULO",
     [&] {
       veiculos.BuscarPorItem(QStringLiteral("01"), QStringLiteral("55"), QStringLiteral("00000001"),
                              QStringLiteral("000001"), QStringLiteral("0000"), 2);
     },
     true},
  };
  for (const auto& f : falhas) {
    SCOPED_TRACE(f.tabela);
    const QString m = mensagemDe(f.ler);
    EXPECT_TRUE(m.contains(QLatin1String(f.tabela), Qt::CaseInsensitive)) << m.toStdString();
    // Comparing the result with the flag checks both directions: the vehicle's message must begin
    // with this sentence, and the other two must not.
    EXPECT_EQ(m.startsWith(QString::fromUtf8("Não foi possível retornar o registro da tabela %1. ").arg(f.tabela)),
              f.comContexto)
      << m.toStdString();
  }
}

} // namespace
