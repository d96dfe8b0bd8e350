// The records that go with an issued invoice: the NF-e and NFC-e
// complements, the import declaration, the ST compensation and restitution
// records and the ICMS credit record.
#include "UPedidosTeste.h"
#include "commerce/invoices/UComplnfce.h"
#include "commerce/invoices/UComplnfe.h"
#include "commerce/invoices/UComplnfeDao.h"
#include "commerce/invoices/UInfoImportacaoNFE.h"
#include "commerce/invoices/UNfSaidcCreditoICMS.h"
#include "commerce/invoices/UNfSaidcCreditoICMSDao.h"
#include "commerce/invoices/UNfsaidiressarcimentost.h"
#include "commerce/invoices/UNfsaidiressarcimentostDao.h"
#include "commerce/invoices/URestituicaoicmsstdev.h"
#include "commerce/invoices/URestituicaoicmsstdevDAO.h"
#include "commerce/invoices/URestituicaoicmsstentdev.h"
#include "params/ULiteralSQL.h"

namespace {

using RegistrosNotaSaida = TestePedidos;

// Rows are inserted with plain SQL for the records around an invoice, then read through their data
// access classes; the import declaration is the exception and is tested in memory. The lookups
// share one convention: when nothing matches they return null, not an empty object. They differ in
// the series, which the NF-e complement takes and returns as stored, while the NFC-e complement
// accepts and returns the fiscal form. Lists also separate null, for searched and not found, from
// empty, for not loaded.
TEST_F(RegistrosNotaSaida, ComplementosNfeENfce)
{
  executar("insert into COMPLNFE (CODEMPRESA, NUMNF, SERIE, STATUS, CHAVEACESSO, NRODOCIMP, AFRMM, SINCEMISSAO, DTREGDI) "
           "values ('01', '00000001', '1', 'A', 'CHAVE-NFE', 'DI-1', 12.34, 1, '2024-05-02')");
  executar("insert into COMPLNFCE (CODEMPRESA, NUMNFCE, SERIE, STATUS, CHAVEACESSO, QRCODE, CONTACONSULTA, NOME) "
           "values ('01', '00000002', 'A0', 'A', 'CHAVE-NFCE', 'https://qr', 3, 'CONSUMIDOR')");

  TComplnfeDao nfe(conexao());
  // The NF-e complement is looked up with the series as given.
  EXPECT_EQ(nfe.BuscarPorChave(QStringLiteral("01"), QStringLiteral("00000001"), QStringLiteral("01")), nullptr);
  // The series is right and the number is not, so both parts of the key are seen to count.
  EXPECT_EQ(nfe.BuscarPorChave(QStringLiteral("01"), QStringLiteral("00000009"), QStringLiteral("1")), nullptr);
  const auto c = nfe.BuscarPorChave(QStringLiteral("01"), QStringLiteral("00000001"), QStringLiteral("1"));
  ASSERT_NE(c, nullptr);
  // The series stays "1" here, where an invoice header with the same stored value would read "01".
  EXPECT_EQ(c->GetSerie(), QStringLiteral("1"));
  EXPECT_EQ(c->GetStatus(), QStringLiteral("A"));
  EXPECT_EQ(c->GetChaveacesso(), QStringLiteral("CHAVE-NFE"));
  EXPECT_EQ(c->GetNrodocimp(), QStringLiteral("DI-1"));
  EXPECT_EQ(c->GetAfrmm(), 12.34);
  EXPECT_EQ(c->GetSincemissao(), 1);
  EXPECT_EQ(c->GetDtregdi(), QDateTime(QDate(2024, 5, 2), QTime(0, 0)));

  // The NFC-e complement: asked in the fiscal form, found in the stored one.
  TComplnfceDao nfce(conexao());
  // "910" is turned back into the stored "A0" for the search, and the record found shows "910"
  // again.
  const auto e = nfce.BuscarPorChave(QStringLiteral("01"), QStringLiteral("00000002"), QStringLiteral("910"));
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->GetSerie(), QStringLiteral("910"));
  EXPECT_EQ(e->GetChaveacesso(), QStringLiteral("CHAVE-NFCE"));
  EXPECT_EQ(e->GetQrcode(), QStringLiteral("https://qr"));
  EXPECT_EQ(e->GetCONTACONSULTA(), 3);
  EXPECT_EQ(e->GetNome(), QStringLiteral("CONSUMIDOR"));
  // The count pins the column map: a column added or lost makes this fail, as a reminder to look
  // at the table and the tests as well.
  EXPECT_EQ(TComplnfce::mapa().quantidade, 36);
  EXPECT_EQ(nfce.BuscarPorChave(QStringLiteral("01"), QStringLiteral("00000002"), QStringLiteral("911")), nullptr);
}

// The declaration keeps its additions in the order they were added, and its total and its search
// go through that list. With no additions the total is 0 and the search gives null.
TEST_F(RegistrosNotaSaida, DeclaracaoDeImportacao)
{
  TInfoImportacaoNFE di(QStringLiteral("00000026"));
  EXPECT_EQ(di.CodExportador, QStringLiteral("00000026"));
  EXPECT_EQ(di.TpIntermedio, 1);
  EXPECT_EQ(di.Count(), 0);
  EXPECT_EQ(di.TotalII(), 0);
  EXPECT_EQ(di.BuscarAdicaoProduto(QStringLiteral("000001")), nullptr);

  const struct {
    const char* produto;
    double ii;
    // Product 000001 appears twice with different manufacturers, so the search can show which of
    // the two it returns.
    const char* fabricante;
  } adicoes[] = {{"000001", 10.00, "F1"}, {"000002", 2.50, "F2"}, {"000001", 0, "F3"}};
  for (const auto& a : adicoes) {
    auto p = std::make_unique<TProdutoAdicao>();
    // A new addition starts with number and sequence 1, not 0, before anything is filled in.
    EXPECT_EQ(p->NumAdicao, 1);
    EXPECT_EQ(p->SeqAdicao, 1);
    p->CodProd = QString::fromLatin1(a.produto);
    p->VlrII = a.ii;
    p->CodFabric = QString::fromLatin1(a.fabricante);
    // The declaration takes ownership, and p is empty afterwards, so the fields have to be filled
    // in before this call.
    di.AdicionarProduto(std::move(p));
  }
  EXPECT_EQ(di.Count(), 3);
  // 10.00 + 2.50 + 0 gives 12.50; the addition without tax still counts as one of the three.
  EXPECT_EQ(di.TotalII(), 12.50);
  ASSERT_NE(di.BuscarAdicaoProduto(QStringLiteral("000001")), nullptr);
  EXPECT_EQ(di.BuscarAdicaoProduto(QStringLiteral("000001"))->CodFabric, QStringLiteral("F1")) << "the first one added";
  // Positions start at 0, so 1 is the second addition.
  EXPECT_EQ(di.Produto(1)->CodFabric, QStringLiteral("F2"));
  EXPECT_EQ(di.BuscarAdicaoProduto(QStringLiteral("00001")), nullptr) << "the code exactly";

  // The import tax of the additions summed as they are, fractions of a cent too.
  TInfoImportacaoNFE fracoes(QStringLiteral("00000026"));
  // Rounded one by one these would be 10.00 and 0.00, and the sum rounded at the end would be
  // 10.01. The total must be 10.007.
  for (double ii : {10.004, 0.003}) {
    auto p = std::make_unique<TProdutoAdicao>();
    p->VlrII = ii;
    fracoes.AdicionarProduto(std::move(p));
  }
  EXPECT_DOUBLE_EQ(fracoes.TotalII(), 10.007);
}

TEST_F(RegistrosNotaSaida, RessarcimentoDeStPorNota)
{
  // Two rows belong to series 1 and the third has the same number in series 2, so a search that
  // ignored the series would return three.
  const char* linhas[] = {
    "('01', '00000001', '1', '000001', '0000', 1, 4.5, '000123', '1', '000012', '2024-04-10', 'CHAVE-1')",
    "('01', '00000001', '1', '000002', '0000', 2, 1.25, '000124', '1', '000012', null, null)",
    "('01', '00000001', '2', '000001', '0000', 1, 9, '000125', '1', '000012', null, null)"};
  for (const char* l : linhas)
    executar(QStringLiteral("insert into NFSAIDIRESSARCIMENTOST (CODEMPRESA, NUMNF, SERIE, CODPROD, CODGRADE, CODITEM, "
                            "VALORICMSST, NUMNFENTRADA, SERIENFENTRADA, CODFORNECE, DTEMISSAONFENT, CHAVEACESSONFENT) "
                            "values ") + QString::fromLatin1(l));
  TNfsaidiressarcimentostDao dao(conexao());
  const auto lista = dao.ListarPorNota(QStringLiteral("01"), QStringLiteral("00000001"), QStringLiteral("1"));
  ASSERT_NE(lista, nullptr);
  ASSERT_EQ(lista->Count(), 2);
  // The record belongs to lista, which must be kept while r is in use.
  const TNfsaidiressarcimentost* r = lista->Items(0);
  EXPECT_GT(r->GetId(), 0) << "numbered by the database";
  EXPECT_NE(lista->Items(1)->GetId(), r->GetId());
  EXPECT_EQ(r->GetCodprod(), QStringLiteral("000001"));
  EXPECT_EQ(r->GetCoditem(), 1);
  EXPECT_EQ(r->GetValoricmsst(), 4.5);
  EXPECT_EQ(r->GetNumnfentrada(), QStringLiteral("000123"));
  EXPECT_EQ(r->GetCodfornece(), QStringLiteral("000012"));
  EXPECT_EQ(r->GetDtEmissaoNfent(), QDateTime(QDate(2024, 4, 10), QTime(0, 0)));
  EXPECT_EQ(r->GetChaveacessonfent(), QStringLiteral("CHAVE-1"));
  // The invoice number exists but has no row in series 3, so the result is null.
  EXPECT_EQ(dao.ListarPorNota(QStringLiteral("01"), QStringLiteral("00000001"), QStringLiteral("3")), nullptr);
  EXPECT_EQ(dao.ListarPorNota(QStringLiteral("01"), QStringLiteral("00000001' OR '1' = '1"), QStringLiteral("1")), nullptr);
  EXPECT_EQ(dao.Listar(QStringLiteral("  ")).get()->Count(), 3) << "a blank condition: every record";

  // A table without the purchase's date still loads, the date at zero.
  executar("alter table NFSAIDIRESSARCIMENTOST drop DTEMISSAONFENT");
  // The same dao is used before and after the column is dropped, so it must not fail over a column
  // it has already read once.
  const auto semData = dao.ListarPorNota(QStringLiteral("01"), QStringLiteral("00000001"), QStringLiteral("1"));
  ASSERT_NE(semData, nullptr);
  // An empty date may come back as null or as invalid, and either is accepted.
  EXPECT_TRUE(semData->Items(0)->GetDtEmissaoNfent().isNull() || !semData->Items(0)->GetDtEmissaoNfent().isValid());
  // The column after the dropped one still reaches its own property.
  EXPECT_EQ(semData->Items(0)->GetChaveacessonfent(), QStringLiteral("CHAVE-1"));
}

TEST_F(RegistrosNotaSaida, RestituicoesComESemEntradas)
{
  executar("insert into RESTITUICAOICMSSTDEV (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, NUMNFDEVOLUCAO, SERIENFDEVOLUCAO, "
           "CHAVENFEDEVOLUCAO, NUMNF, SERIE) values ('01', '55', '00000001', '00000010', '1', 'CHAVE-DEV-1', '00000020', '1')");
  executar("insert into RESTITUICAOICMSSTDEV (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, NUMNFDEVOLUCAO, SERIENFDEVOLUCAO) "
           "values ('01', '55', '00000002', '00000011', '1')");
  // The database assigns the ids, so they are read back instead of assumed. The purchases below
  // need the id of the restitution they belong to.
  const int id1 = valor("select ID from RESTITUICAOICMSSTDEV where CODPEDIDO = '00000001'").toInt();
  const int id2 = valor("select ID from RESTITUICAOICMSSTDEV where CODPEDIDO = '00000002'").toInt();
  ASSERT_GT(id1, 0);
  ASSERT_NE(id1, id2);
  // Both purchases are tied to the first restitution only. The second restitution has none, which
  // the checks on an absent list rely on.
  for (const char* entrada : {"'000500', '000012', 'CHAVE-ENT-1', '12345678000199'", "'000501', '000013', 'CHAVE-ENT-2', null"})
    executar(QStringLiteral("insert into RESTITUICAOICMSSTENTDEV (IDRESTITUICAOICMSSTDEV, CODEMPRESA, NUMNFDEVOLUCAO, "
                            "SERIENFDEVOLUCAO, NUMNFENTRADA, CODFORNECNFENTRADA, CHAVENFEENTRADA, CGCCPFENTRADA) values (%1, "
                            "'01', '00000010', '1', %2)")
               .arg(id1)
               .arg(QString::fromLatin1(entrada)));

  TRestituicaoicmsstdevDAO dao(conexao());
  // The condition holds only the parameters E, T and C; their values travel separately in the list
  // that pedido builds. The text comes without WHERE, which Listar puts in front.
  const QString doPedido = "     RESTITUICAOICMSSTDEV.CODEMPRESA   = " + FParametroTextoSQL(QStringLiteral("E")) +
                           " AND RESTITUICAOICMSSTDEV.TIPOPEDIDO   = " + FParametroTextoSQL(QStringLiteral("T")) +
                           " AND RESTITUICAOICMSSTDEV.CODPEDIDO    = " + FParametroTextoSQL(QStringLiteral("C"));
  // Branch and order type stay fixed, so the searches differ only in the order code.
  const auto pedido = [](const char* c) {
    return TValoresParametros{{"E", "01"}, {"T", "55"}, {"C", QString::fromLatin1(c)}};
  };
  const auto com = dao.Listar(doPedido, true, pedido("00000001"));
  ASSERT_NE(com, nullptr);
  ASSERT_EQ(com->Count(), 1);
  const TRestituicaoicmsstdev* r = com->Items(0);
  EXPECT_EQ(r->GetId(), id1);
  EXPECT_EQ(r->GetChavenfedevolucao(), QStringLiteral("CHAVE-DEV-1"));
  EXPECT_EQ(r->GetNumnf(), QStringLiteral("00000020"));
  ASSERT_NE(r->GetEntradas(), nullptr);
  // The count is asserted first, because the lines below read positions 0 and 1.
  ASSERT_EQ(r->GetEntradas()->Count(), 2);
  EXPECT_EQ(r->GetEntradas()->Items(0)->GetChavenfeentrada(), QStringLiteral("CHAVE-ENT-1"));
  EXPECT_EQ(r->GetEntradas()->Items(0)->GetCGCCPFENTRADA(), QStringLiteral("12345678000199"));
  // The purchase carries the id of its restitution, and that link is what brings it into this
  // list.
  EXPECT_EQ(r->GetEntradas()->Items(0)->GetIdrestituicaoicmsstdev(), id1);
  EXPECT_GT(r->GetEntradas()->Items(0)->GetId(), 0) << "numbered by the database";
  EXPECT_NE(r->GetEntradas()->Items(1)->GetId(), r->GetEntradas()->Items(0)->GetId());
  EXPECT_EQ(r->GetEntradas()->Items(1)->GetCodfornecnfentrada(), QStringLiteral("000013"));

  // Without purchases: loaded with the flag, none; without it, the empty list.
  const auto semEntradas = dao.Listar(doPedido, true, pedido("00000002"));
  ASSERT_NE(semEntradas, nullptr);
  // With the flag set, null means the purchases were searched for and none exist. Code that walks
  // the list must check for it.
  EXPECT_EQ(semEntradas->Items(0)->GetEntradas(), nullptr);
  const auto semCarregar = dao.Listar(doPedido, false, pedido("00000001"));
  ASSERT_NE(semCarregar, nullptr);
  ASSERT_NE(semCarregar->Items(0)->GetEntradas(), nullptr);
  // This restitution does have two purchases. The empty list only says that they were not asked
  // for, so it must not be read as "none".
  EXPECT_EQ(semCarregar->Items(0)->GetEntradas()->Count(), 0);

  EXPECT_EQ(dao.Listar(doPedido, true, pedido("00000404")), nullptr);
  // The whole text, quotes included, is compared with the order code, so it matches no order.
  EXPECT_EQ(dao.Listar(doPedido, true, pedido("00000001' OR '1' = '1")), nullptr);
  // A condition that holds the word, in any case, is used as it is.
  const auto comWhere = dao.Listar(QStringLiteral("wHeRe CODPEDIDO = :C"), false, {{"C", "00000002"}});
  ASSERT_NE(comWhere, nullptr);
  EXPECT_EQ(comWhere->Items(0)->GetId(), id2);
  // An empty condition puts no limit on the search and returns both restitutions.
  EXPECT_EQ(dao.Listar({}, false)->Count(), 2);

  // WHERE is added only when the text does not already hold it. The two blanks before ID come out
  // as two blanks after WHERE, and the conditions passed without WHERE in this test all begin with
  // a blank.
  EXPECT_EQ(FCondicaoRestituicaoIcmsSt(QStringLiteral("  ID = 1")), QStringLiteral("WHERE  ID = 1"));
  EXPECT_EQ(FCondicaoRestituicaoIcmsSt(QStringLiteral(" where ID = 1")), QStringLiteral(" where ID = 1"));
  TRestituicaoicmsstentdevDAO entradas(conexao());
  // The purchases can also be searched on their own, without going through a restitution.
  EXPECT_EQ(entradas.Listar(QStringLiteral(" NUMNFENTRADA = :N"), {{"N", "000501"}})->Count(), 1);
  EXPECT_EQ(entradas.Listar(QStringLiteral(" NUMNFENTRADA = :N"), {{"N", "000999"}}), nullptr);

  // A new restitution holds an empty list of purchases.
  TRestituicaoicmsstdev nova;
  ASSERT_NE(nova.GetEntradas(), nullptr);
  EXPECT_EQ(nova.GetEntradas()->Count(), 0);
}

TEST_F(RegistrosNotaSaida, CreditoDeIcms)
{
  TNfSaidcCreditoICMSDao dao(conexao());
  // The condition is written without WHERE, and its three parameters are filled from the list
  // below.
  const QString daNota = QStringLiteral("CodEmpresa = :E And NumNf = :N And Serie = :S");
  const TValoresParametros nota{{"E", "01"}, {"N", "00000001"}, {"S", "1"}};
  // The search runs before any row exists, so null here is the normal answer for an invoice
  // without a credit.
  EXPECT_EQ(dao.Buscar(daNota, nota), nullptr);
  executar("insert into NFSAIDC_CREDITO_ICMS (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, NUMNF, SERIE, DESCRICAO, OBSERVACAO_FISCAL, "
           "COD_AJUSTE_REG_C197, DATA_EMISSAO, VALOR_CREDITO_ICMS) values ('01', '55', '00000001', '00000001', '1', "
           "'CREDITO DE ICMS', 'ART. 23', 'SP10090721', '2024-06-01', 123.45)");
  const auto c = dao.Buscar(daNota, nota);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->GetDescricao(), QStringLiteral("CREDITO DE ICMS"));
  EXPECT_EQ(c->GetObservacao_Fiscal(), QStringLiteral("ART. 23"));
  EXPECT_EQ(c->GetCod_Ajuste_Reg_C197(), QStringLiteral("SP10090721"));
  EXPECT_EQ(c->GetData_Emissao(), QDateTime(QDate(2024, 6, 1), QTime(0, 0)));
  EXPECT_EQ(c->GetValor_Credito_ICMS(), 123.45);
  EXPECT_EQ(c->GetTipoPedido(), QStringLiteral("55"));

  // Writing one order's credit leaves the credit of another order as it was.
  executar("insert into NFSAIDC_CREDITO_ICMS (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, NUMNF, SERIE, DESCRICAO, "
           "VALOR_CREDITO_ICMS) values ('01', '55', '00000002', '00000002', '1', 'OUTRO CREDITO', 10)");
  // The record was read before the second order's row was inserted. Gravar must find its row by
  // the key of the record, or the other order's 10 would become 99 as well.
  c->SetValor_Credito_ICMS(99);
  EXPECT_TRUE(dao.Gravar(*c));
  EXPECT_EQ(valor("select VALOR_CREDITO_ICMS from NFSAIDC_CREDITO_ICMS where CODPEDIDO = '00000001'").toDouble(), 99);
  EXPECT_EQ(valor("select VALOR_CREDITO_ICMS from NFSAIDC_CREDITO_ICMS where CODPEDIDO = '00000002'").toDouble(), 10);
  EXPECT_EQ(valor("select DESCRICAO from NFSAIDC_CREDITO_ICMS where CODPEDIDO = '00000002'").toString(),
            QStringLiteral("OUTRO CREDITO"));
  // The count stays at two, so writing a record that already exists adds no further row.
  EXPECT_EQ(valor("select count(*) from NFSAIDC_CREDITO_ICMS").toInt(), 2);

  // The column does not exist, so the database refuses the statement and the dao has to report it
  // instead of returning null, which would look like "no credit".
  const QString falha = mensagemDe([&] { dao.Buscar(QStringLiteral("COLUNA_QUE_NAO_EXISTE = 1")); });
  EXPECT_TRUE(falha.startsWith(
    QString::fromUtf8("Não foi possível retornar o registro da tabela NFSAIDC_CREDITO_ICMS. ")))
    << falha.toStdString();
  // The fixed opening has 69 characters, so a text longer than 70 must carry something after it.
  EXPECT_GT(falha.size(), 70) << "with the cause";
}

} // namespace
