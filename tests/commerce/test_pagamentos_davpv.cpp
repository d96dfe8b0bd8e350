// The readers of how a pre-sale document was paid, with their associations,
// the reserved credit, digital payments and the payment-term description.
#include "UPagamentosTeste.h"
#include "commerce/payments/UDavpv.h"
#include "core/bd/UInjecaoFalhas.h"

namespace {

using PagamentosDavpv = TestePagamentos;

// With no rows, the single-record Buscar readers and the Listar readers alike return null, not an
// empty object or an empty list. Callers therefore have to test the pointer before touching a
// member or calling Count().
TEST_F(PagamentosDavpv, SemLinhasNadaVolta)
{
  const QString e = QStringLiteral("01"), id = QStringLiteral("0000000000001");
  EXPECT_EQ(TDavpv_dinheiroDaoImpl(conexao()).Buscar(e, id), nullptr);
  EXPECT_EQ(TDavpv_financiamentoDaoImpl(conexao()).Buscar(e, id), nullptr);
  EXPECT_EQ(TDavpv_depositoDaoImpl(conexao()).Buscar(e, id), nullptr);
  EXPECT_EQ(TDavpv_receberDaoImpl(conexao()).Buscar(e, id), nullptr);
  EXPECT_EQ(TDavpv_recebermanualcabDaoImpl(conexao()).Buscar(e, id), nullptr);
  // This reader takes the document id first and the branch second, the reverse of the Buscar calls
  // above. Both are QString, so swapped arguments would compile and simply find nothing.
  EXPECT_EQ(TDav_encerramentoDaoImpl(conexao()).Buscar(id, e), nullptr);
  // The map key is the placeholder name without its colon: "ID" fills :ID. One map serves the five
  // list readers because they share the same condition.
  const TValoresCondicao v = {{QStringLiteral("ID"), id}};
  EXPECT_EQ(TDavpv_chequeDaoImpl(conexao()).Listar(QStringLiteral("ID_DAVPV = :ID"), v), nullptr);
  EXPECT_EQ(TDavpv_cartaoDaoImpl(conexao()).Listar(QStringLiteral("ID_DAVPV = :ID"), v), nullptr);
  EXPECT_EQ(TDavpv_convenioDaoImpl(conexao()).Listar(QStringLiteral("ID_DAVPV = :ID"), v), nullptr);
  EXPECT_EQ(TDavpv_creditoDaoImpl(conexao()).Listar(QStringLiteral("ID_DAVPV = :ID"), v), nullptr);
  EXPECT_EQ(TPagamentoDigitalDAO(conexao()).Listar(QStringLiteral("ID_DAVPV = :ID"), v), nullptr);
  // The sum has no null to return, so a document without reserved credit reads as 0 and can go
  // straight into arithmetic.
  EXPECT_DOUBLE_EQ(TDavpv_creditoDaoImpl(conexao()).SomarValorReservado(e, id), 0);
}

// Covers how a cheque fills its associations when the related records are absent. A bank or agency
// that is not registered still yields an object carrying the code from the cheque, and a blank
// customer code is replaced by the customer of the order that has the same ID_DAVPV.
TEST_F(PagamentosDavpv, ChequeComBancoAgenciaEClienteDoPedido)
{
  inserir(QStringLiteral("insert into BANCOS (CODBANCO, NOMEBANCO) values ('0001', 'BANCO UM')"));
  // This order is the link for the first cheque: it shares ID_DAVPV DAV0000000001 and names
  // customer 00000001, which the cheque itself leaves blank.
  pedido(QStringLiteral("01"), QStringLiteral("00000010"), QStringLiteral("CODCLIENTE, ID_DAVPV"),
         QStringLiteral("'00000001', 'DAV0000000001'"));
  // The placeholders are bank, agency, cheque number, customer and value. %5 stands outside the
  // quotes, so its argument has to be the text of a number, such as 100.5 with a decimal point.
  const QString cheque = QStringLiteral(
    "insert into DAVPV_CHEQUE (ID_DAVPV, CODEMPRESA, CODBANCO, CODAGENCIA, CONTA, NUMCHEQUE, CODCLIENTE, CNPJCPF, "
    "VLRCHEQUE, DT_EMISSAO, DT_ENTRADA) values ('DAV0000000001', '01', '%1', '%2', '123', '%3', '%4', '22233344455', "
    "%5, '2024-06-15', '2024-07-15')");
  inserir(cheque.arg("0001", "1234", "000001", "", "100.5"));   // known bank, agency missing, customer from the order
  inserir(cheque.arg("0999", "", "000002", "00000001", "20")); // bank missing, own customer
  TDavpv_chequeDaoImpl dao(conexao());
  const auto lista = dao.Listar(QStringLiteral("ID_DAVPV = :ID and CODEMPRESA = :E"),
                                {{QStringLiteral("ID"), QStringLiteral("DAV0000000001")}, {QStringLiteral("E"), QStringLiteral("01")}});
  ASSERT_NE(lista, nullptr);
  ASSERT_EQ(lista->Count(), 2);
  // The condition has no ORDER BY, so the two rows may come in either order. The cheque number
  // decides which one is a, and b is the other, which keeps the checks below independent of the
  // row order.
  const TDavpv_cheque* a = lista->GetItem(0)->Numcheque == QLatin1String("000001") ? lista->GetItem(0) : lista->GetItem(1);
  const TDavpv_cheque* b = a == lista->GetItem(0) ? lista->GetItem(1) : lista->GetItem(0);
  EXPECT_EQ(a->Banco->GetNomebanco(), QStringLiteral("BANCO UM"));
  EXPECT_EQ(a->Agencia->GetCodagen(), QStringLiteral("1234")) << "placeholder agency";
  // An agency built from the cheque's code is also tied to the cheque's bank. The ASSERT ends the
  // test here on a null bank, before the next line dereferences it.
  ASSERT_NE(a->Agencia->GetBanco(), nullptr);
  EXPECT_EQ(a->Agencia->GetBanco()->GetCodbanco(), QStringLiteral("0001"));
  EXPECT_EQ(a->CodCliente(), QStringLiteral("00000001")) << "the order's customer";
  // Customer 00000001 shows two different numbers in this test. Reached through the order, it
  // takes 22233344455 from the cheque; named by the cheque itself, it keeps its own 11111111111,
  // although that cheque also carries 22233344455.
  EXPECT_EQ(a->CgcCpfCliente(), QStringLiteral("22233344455")) << "with the cheque's CNPJ/CPF";
  EXPECT_DOUBLE_EQ(a->Vlrcheque, 100.5);
  EXPECT_EQ(a->Dt_emissao.date(), QDate(2024, 6, 15));
  EXPECT_EQ(a->Dt_entrada.date(), QDate(2024, 7, 15));
  EXPECT_EQ(b->Banco->GetCodbanco(), QStringLiteral("0999")) << "placeholder bank";
  EXPECT_EQ(b->Banco->GetNomebanco(), QString());
  EXPECT_EQ(b->Agencia->GetCodagen(), QString());
  EXPECT_EQ(b->CgcCpfCliente(), QStringLiteral("11111111111")) << "own customer keeps its CNPJ/CPF";
}

// Cards and deposits treat a missing record differently from cheques: an unregistered card
// administrator or deposit bank gives a null pointer, not an object holding the code. Code that
// handles several kinds of payment cannot share one assumption about these pointers.
TEST_F(PagamentosDavpv, CartoesConveniosEDeposito)
{
  inserir(QStringLiteral("insert into CARTCON (CODIGO, NOME, CODPRAZO) values ('0007', 'ADM', '030')"));
  inserir(QStringLiteral("insert into DAVPV_CARTAO (CODEMPRESA, ID_DAVPV, CODADM, VLRCARTAO, VLRACRESCIMO) values "
                          "('01', 'D1', '0007', 100, 5), ('01', 'D1', '0008', 1, 0)"));
  // The ORDER BY travels inside the condition text, which works because nothing that conflicts
  // with it follows in the statement. It fixes 0007 at index 0 and 0008 at index 1.
  const auto cartoes = TDavpv_cartaoDaoImpl(conexao()).Listar(QStringLiteral("ID_DAVPV = :ID order by CODADM"),
                                                              {{QStringLiteral("ID"), QStringLiteral("D1")}});
  ASSERT_NE(cartoes, nullptr);
  ASSERT_EQ(cartoes->Count(), 2);
  ASSERT_NE(cartoes->GetItem(0)->Administradora, nullptr);
  EXPECT_EQ(cartoes->GetItem(0)->Administradora->GetCodprazo(), QStringLiteral("030"));
  // The total adds the surcharge to the card value: 100 + 5 = 105.
  EXPECT_DOUBLE_EQ(cartoes->GetItem(0)->ValorTotal(), 105);
  EXPECT_EQ(cartoes->GetItem(1)->Administradora, nullptr) << "no CARTCON row";
  // The row's own code survives the failed lookup, so Codadm still tells which administrator was
  // meant when the pointer is null.
  EXPECT_EQ(cartoes->GetItem(1)->Codadm, QStringLiteral("0008"));

  inserir(QStringLiteral("insert into DAVPV_CONVENIO (CODEMPRESA, ID_DAVPV, CODCONVENIO, MATRICULA, CONVENIADO, VALOR) "
                          "values ('01', 'D1', '0007', 'M1', 'FULANO', 12.34)"));
  auto convenios = TDavpv_convenioDaoImpl(conexao()).Listar(QStringLiteral("ID_DAVPV = :ID"), {{QStringLiteral("ID"), QStringLiteral("D1")}});
  ASSERT_NE(convenios, nullptr);
  TDavpv_convenio* cv = convenios->GetItem(0);
  EXPECT_EQ(cv->Conveniado, QStringLiteral("FULANO"));
  ASSERT_NE(cv->Convenio, nullptr);
  // Clearing is partial: the texts, the value and the document id are emptied, while the branch
  // stays at 01.
  cv->LimpaTudo();
  EXPECT_EQ(cv->CodEmpresa, QStringLiteral("01"));
  EXPECT_TRUE(cv->Matricula.isEmpty() && cv->Conveniado.isEmpty() && cv->Id_davpv.isEmpty());
  EXPECT_DOUBLE_EQ(cv->Valor, 0);
  // The pointer is tested again because the check made before LimpaTudo says nothing about the
  // state after it. A cleared object must still offer a Convenio, now with an empty code.
  ASSERT_NE(cv->Convenio, nullptr);
  EXPECT_TRUE(cv->Convenio->GetCodigo().isEmpty());

  inserir(QStringLiteral("insert into DAVPV_DEPOSITO (CODEMPRESA, ID_DAVPV, CODBANCO, CODAGENCIA, CONTA, VALOR) values "
                          "('01', 'D1', '0404', '0001', 'C1', 70)"));
  const auto deposito = TDavpv_depositoDaoImpl(conexao()).Buscar(QStringLiteral("01"), QStringLiteral("D1"));
  ASSERT_NE(deposito, nullptr);
  EXPECT_EQ(deposito->Banco, nullptr) << "a missing bank is none here";
  // The row does carry agency 0001, but without a bank the agency object stays as created, so its
  // code is empty and not 0001.
  ASSERT_NE(deposito->Agencia, nullptr) << "no bank: the agency is not looked up";
  EXPECT_TRUE(deposito->Agencia->GetCodagen().isEmpty());
  EXPECT_DOUBLE_EQ(deposito->Valor, 70);
  // Document D2 has a blank bank code, where D1 has the unregistered 0404. The two cases end
  // differently: 0404 gives a null Banco, blank gives an existing Banco with an empty code.
  inserir(QStringLiteral("insert into DAVPV_DEPOSITO (CODEMPRESA, ID_DAVPV, CODBANCO, VALOR) values ('01', 'D2', '', 5)"));
  const auto semBanco = TDavpv_depositoDaoImpl(conexao()).Buscar(QStringLiteral("01"), QStringLiteral("D2"));
  ASSERT_NE(semBanco, nullptr);
  ASSERT_NE(semBanco->Banco, nullptr) << "a blank code keeps the empty bank";
  EXPECT_TRUE(semBanco->Banco->GetCodbanco().isEmpty());
}

// Checks that the credit sum is limited to one branch and one document, and that the manual
// instalment plan brings its instalments in order.
TEST_F(PagamentosDavpv, CreditoReservadoEParcelamentoManual)
{
  // Branch 01 holds 12.5 and 7.25 for D1, which make 19.75. The 99 belongs to the same document in
  // branch 02 and must stay out. CODEMPRESAORIGEM differs between the first two rows and does not
  // affect the sum.
  inserir(QStringLiteral("insert into DAVPV_CREDITO (CODEMPRESA, ID_DAVPV, TIPODOCUMENTO, DOCUMENTO, TIPOREGISTRO, "
                          "TIPODOCUMENTOBAIXA, DOCUMENTOBAIXA, VALORRESERVADO, CODEMPRESAORIGEM) values "
                          "('01', 'D1', 'CR', '1', 'C', '01', '1', 12.5, '02'), ('01', 'D1', 'CR', '2', 'C', '01', '1', 7.25, '0'),"
                          "('02', 'D1', 'CR', '3', 'C', '01', '1', 99, '0')"));
  TDavpv_creditoDaoImpl dao(conexao());
  EXPECT_DOUBLE_EQ(dao.SomarValorReservado(QStringLiteral("01"), QStringLiteral("D1")), 19.75);
  // The whole text, quotes included, is compared as one branch code. No row has that code, so the
  // sum is 0; pasted into the statement it would have changed the condition.
  EXPECT_DOUBLE_EQ(dao.SomarValorReservado(QStringLiteral("01' or '1' = '1"), QStringLiteral("D1")), 0) << "bound";

  inserir(QStringLiteral("insert into DAVPV_RECEBERMANUALCAB (CODEMPRESA, ID_DAVPV, VALORRECEBER, DTEMISSAO, TIPODOC) "
                          "values ('01', 'D1', 90, '2024-06-15', 'DP')"));
  auto cab = TDavpv_recebermanualcabDaoImpl(conexao()).Buscar(QStringLiteral("01"), QStringLiteral("D1"));
  ASSERT_NE(cab, nullptr);
  // Parcelas is a member object and not a pointer, so it can be counted without a null check once
  // the header itself was found.
  EXPECT_EQ(cab->Parcelas.Count(), 0) << "no instalment: empty list";
  // Instalment 2 is written before instalment 1, so finding number 1 at index 0 shows that the
  // result does not follow the insert order.
  inserir(QStringLiteral("insert into DAVPV_RECEBERMANUALPARC (CODEMPRESA, ID_DAVPV, NUMEROPARCELA, VENCIMENTO, VALOR) "
                          "values ('01', 'D1', 2, '2024-08-15', 45), ('01', 'D1', 1, '2024-07-15', 45)"));
  // The object read earlier is a snapshot without instalments, so the header has to be read again
  // to see the new rows.
  cab = TDavpv_recebermanualcabDaoImpl(conexao()).Buscar(QStringLiteral("01"), QStringLiteral("D1"));
  ASSERT_EQ(cab->Parcelas.Count(), 2);
  EXPECT_EQ(cab->Parcelas.GetItem(0)->Numeroparcela, 1);
  EXPECT_EQ(cab->Parcelas.GetItem(1)->Vencimento.date(), QDate(2024, 8, 15));
}

// The same condition is accepted bare or already opened by "where", even in lower case and after
// leading spaces. Both forms must find the same single row.
TEST_F(PagamentosDavpv, PagamentosDigitaisComOuSemWhere)
{
  inserir(QStringLiteral("insert into PAGAMENTODIGITAL (ID, CODEMPRESA, TIPOPEDIDO, CODPEDIDO, ID_DAVPV, VALOR, STATUS, "
                          "PIXOFFLINE, DOCUMENTO) values (1, '01', '01', '00000001', 'D1', 25.5, '2', 1, 'DOC')"));
  TPagamentoDigitalDAO dao(conexao());
  for (const QString& condicao : {QStringLiteral("ID_DAVPV = :ID"), QStringLiteral("  where ID_DAVPV = :ID")}) {
    SCOPED_TRACE(condicao.toStdString());
    const auto lista = dao.Listar(condicao, {{QStringLiteral("ID"), QStringLiteral("D1")}});
    ASSERT_NE(lista, nullptr);
    ASSERT_EQ(lista->Count(), 1);
    EXPECT_DOUBLE_EQ(lista->GetItem(0)->Valor, 25.5);
    // STATUS is written as the text '2' and arrives in the model as the number 2.
    EXPECT_EQ(lista->GetItem(0)->Status, 2);
    EXPECT_EQ(lista->GetItem(0)->PixOffline, 1);
    // The row has 'DOC' in DOCUMENTO, yet this list reader leaves the field empty. A caller that
    // needs it has to use the generic buscarComo, which does fill it.
    EXPECT_TRUE(lista->GetItem(0)->Documento.isEmpty()) << "not read";
  }
  // The unknown column makes the database refuse the statement. The DAO puts its own sentence in
  // front, ended by a carriage return, so a change of wording or of line break fails here.
  EXPECT_TRUE(mensagemDe([&] { dao.Listar(QStringLiteral("NAO_EXISTE = 1")); })
                .startsWith(QStringLiteral("Houve um erro ao buscar a lista de pagamentos digitais.\r")));
}

// A cheque without customer code and without an order of its pre-sale keeps
// the empty customer it was created with.
TEST_F(PagamentosDavpv, ChequeSemClienteNemPedidoGuardaClienteVazio)
{
  EXPECT_NE(TDavpv_cheque().Cliente, nullptr) << "created empty";
  // No order is created in this test, so the search through ID_DAVPV has nothing to find. CNPJCPF
  // is filled on purpose for the last check.
  inserir(QStringLiteral("insert into DAVPV_CHEQUE (ID_DAVPV, CODEMPRESA, CODBANCO, CODAGENCIA, CONTA, NUMCHEQUE, "
                          "CODCLIENTE, CNPJCPF, VLRCHEQUE) values ('DAV0000000009', '01', '0001', '1', '9', '1', '', "
                          "'22233344455', 10)"));
  const auto lista = TDavpv_chequeDaoImpl(conexao()).Listar(QStringLiteral("ID_DAVPV = :ID"),
                                                            {{QStringLiteral("ID"), QStringLiteral("DAV0000000009")}});
  ASSERT_NE(lista, nullptr);
  ASSERT_NE(lista->GetItem(0)->Cliente, nullptr);
  EXPECT_TRUE(lista->GetItem(0)->CodCliente().isEmpty());
  // The cheque's 22233344455 is not copied into the empty customer. It is handed over when a
  // customer came through the order, as in the first cheque test, and not when there is none.
  EXPECT_TRUE(lista->GetItem(0)->CgcCpfCliente().isEmpty());
}

// The readers of whole rows read the columns that later updates added only
// when the table has them.
TEST_F(PagamentosDavpv, ColunasPosterioresSoQuandoExistem)
{
  // The rows are written before the columns are dropped, and the inserts name none of those
  // columns, so the values checked below are still in the tables afterwards.
  inserir(QStringLiteral("insert into DAVPV_CHEQUE (ID_DAVPV, CODEMPRESA, CODBANCO, CODAGENCIA, CONTA, NUMCHEQUE, "
                          "VLRCHEQUE) values ('D1', '01', '0001', '1', '9', '1', 10)"));
  inserir(QStringLiteral("insert into DAVPV_CREDITO (CODEMPRESA, ID_DAVPV, TIPODOCUMENTO, DOCUMENTO, TIPOREGISTRO, "
                          "TIPODOCUMENTOBAIXA, DOCUMENTOBAIXA, VALORRESERVADO) values ('01', 'D1', 'CR', '1', 'C', '01', '1', 3)"));
  inserir(QStringLiteral("insert into PAGAMENTODIGITAL (ID, CODEMPRESA, ID_DAVPV, VALOR, STATUS) values (7, '01', 'D1', 4, '2')"));
  executar("alter table DAVPV_CHEQUE drop DIGCONTA, drop DIGAGEN, drop NOMEBANCO, drop DIGCHEQUE, drop PESSOAFJ, "
           "drop CNPJCPF, drop TELEFONE");
  executar("alter table PAGAMENTODIGITAL drop PIXOFFLINE, drop IDCONFIGCARTEIRADIGITAL, drop IDCARTEIRADIGITAL");
  const TValoresCondicao v = {{QStringLiteral("ID"), QStringLiteral("D1")}};
  const auto cheques = TDavpv_chequeDaoImpl(conexao()).Listar(QStringLiteral("ID_DAVPV = :ID"), v);
  ASSERT_NE(cheques, nullptr);
  EXPECT_DOUBLE_EQ(cheques->GetItem(0)->Vlrcheque, 10);
  EXPECT_TRUE(cheques->GetItem(0)->CNPJCPF.isEmpty() && cheques->GetItem(0)->Telefone.isEmpty());
  // DAVPV_CREDITO keeps its columns in this test; the row merely leaves CODEMPRESAORIGEM unset,
  // and it must still be read.
  const auto creditos = TDavpv_creditoDaoImpl(conexao()).Listar(QStringLiteral("ID_DAVPV = :ID"), v);
  ASSERT_NE(creditos, nullptr);
  EXPECT_DOUBLE_EQ(creditos->GetItem(0)->Valorreservado, 3);
  const auto digitais = TPagamentoDigitalDAO(conexao()).Listar(QStringLiteral("ID_DAVPV = :ID"), v);
  ASSERT_NE(digitais, nullptr);
  EXPECT_EQ(digitais->GetItem(0)->Id, 7);
  // A dropped numeric column leaves 0 in the model, as a dropped text column leaves an empty
  // string above. Callers cannot tell an absent column from a stored 0.
  EXPECT_EQ(digitais->GetItem(0)->PixOffline, 0);
  EXPECT_EQ(digitais->GetItem(0)->IdCarteiraDigital, 0);
}

// The digital-payment DAO is a generic DAO of its table: the model's
// published properties are its columns.
TEST_F(PagamentosDavpv, PagamentoDigitalPeloDaoGenerico)
{
  inserir(QStringLiteral("insert into PAGAMENTODIGITAL (ID, CODEMPRESA, ID_DAVPV, VALOR, STATUS, DOCUMENTO, ENDTOENDID, "
                          "IDLIQPAGTODIGITAL) values (3, '01', 'D1', 8.5, '2', 'DOC', 'E2E', 4)"));
  TPagamentoDigitalDAO dao(conexao());
  EXPECT_EQ(dao.tabela(), QStringLiteral("PAGAMENTODIGITAL"));
  const auto p = dao.buscarComo<TPagamentoDigital>(QStringLiteral("ID = :ID"), {{QStringLiteral("ID"), 3}});
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->EndToEndID, QStringLiteral("E2E"));
  // Here DOCUMENTO is read, unlike in Listar, because the generic reader goes by the model's
  // published properties.
  EXPECT_EQ(p->Documento, QStringLiteral("DOC"));
  EXPECT_EQ(p->IdLiqPagtoDigital, 4);
  EXPECT_DOUBLE_EQ(p->Valor, 8.5);
  // A new object must have defined values before anything is read into it. C++ does not initialise
  // plain numeric members by itself, so Id being 0 depends on the model's own initialisers.
  const TPagamentoDigital novo;
  EXPECT_EQ(novo.Id, 0);
  EXPECT_TRUE(novo.CodEmpresa.isEmpty() && novo.EndToEndID.isEmpty() && !novo.Data.isValid());
}

// An unknown code and a blank one both give an empty description, so the result alone does not say
// which it was. The difference is that the blank code never reaches the database.
TEST_F(PagamentosDavpv, DescricaoDoPrazo)
{
  inserir(QStringLiteral("insert into CONDPAG (CODPRAZO, DESCRICAO) values ('030', '30 DIAS')"));
  TCondpagDaoImpl dao(conexao());
  EXPECT_EQ(dao.BuscarDescricao(QStringLiteral("030")), QStringLiteral("30 DIAS"));
  EXPECT_EQ(dao.BuscarDescricao(QStringLiteral("999")), QString());
  EXPECT_EQ(dao.BuscarDescricao(QStringLiteral("0' or '1' = '1")), QString()) << "bound";
  // Armed after the lookups that do run statements, so that the count read below belongs to the
  // blank code alone.
  TInjecaoFalhas::armar(0, conexao());
  EXPECT_EQ(dao.BuscarDescricao(QStringLiteral("   ")), QString());
  EXPECT_EQ(TInjecaoFalhas::comandos(), 0) << "a blank code reads nothing";
  // The injector is reached through static calls, so its state is not tied to this test object and
  // would carry over to later tests. The checks after arming are EXPECT, which go on after a
  // failure, so this line is still reached.
  TInjecaoFalhas::desarmar();
}

} // namespace
