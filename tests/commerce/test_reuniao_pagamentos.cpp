// Gathering how the orders of an invoice were paid: from the pre-sale tables
// when the first order came from a pre-sale document, otherwise from the
// billing closings, the financial tables and the service orders.
#include "UPagamentosTeste.h"
#include "core/bd/UInjecaoFalhas.h"

namespace {

using ReuniaoPagamentos = TestePagamentos;

// Id of the pre-sale document used through these tests. A model whose first order carries it is
// read from the DAV tables, and without it from the older ones. The SQL texts repeat the same
// literal, so the two have to change together.
const QString kDav = QStringLiteral("DAV0000000001");

// ---------------------------------------------------------------- pre-sale

TEST_F(ReuniaoPagamentos, TrocoDoEncerramentoDaPreVenda)
{
  // Cash given, cash expected after the gathering and change expected. The closing below holds 6
  // of change and 4 of generated credit, which count together as 10.
  struct Caso { double dinheiro, dinheiroFinal, troco; };
  inserir(QStringLiteral("insert into DAV_ENCERRAMENTO (ID_ENCERRA, CODEMPRESA, ID_DAV, TROCOGERADO, CREDITOGERADO) "
                          "values (1, '01', 'DAV0000000001', 6, 4)"));
  // The 10 is taken from the cash only when the cash is greater: 50 becomes 40 and no change
  // remains. With 5, or with exactly 10, the cash stays as it is and the 10 is reported as change.
  for (const Caso& c : {Caso{50, 40, 0}, Caso{5, 5, 10}, Caso{10, 10, 10}}) {
    SCOPED_TRACE(c.dinheiro);
    executar(QStringLiteral("delete from DAVPV_DINHEIRO"));
    inserir(QStringLiteral("insert into DAVPV_DINHEIRO (CODEMPRESA, ID_DAVPV, VALOR) values ('01', 'DAV0000000001', %1)")
               .arg(c.dinheiro));
    auto m = modeloPedido(QStringLiteral("01"), QStringLiteral("00000010"), kDav);
    reunir(*m);
    EXPECT_DOUBLE_EQ(m->ValorDinheiro, c.dinheiroFinal);
    EXPECT_DOUBLE_EQ(m->ValorTroco, c.troco);
  }
}

// Card payments of a pre-sale become agreements of the TEF kind, and their value includes the
// surcharge.
TEST_F(ReuniaoPagamentos, CartaoTEFComAcrescimo)
{
  // The first administrator has a term and a card model within the range. The second has neither,
  // so the fallback to card type 0 is covered too.
  inserir(QStringLiteral("insert into CARTCON (CODIGO, NOME, CODPRAZO, MODELOCARTAO) values ('0007', 'ADM', '030', 2), "
                          "('0008', 'OUTRA', '', 9)"));
  inserir(QStringLiteral("insert into DAVPV_CARTAO (CODEMPRESA, ID_DAVPV, CODADM, VLRCARTAO, VLRACRESCIMO) values "
                          "('01', 'DAV0000000001', '0007', 100, 5), ('01', 'DAV0000000001', '0008', 1, 0)"));
  auto m = modeloPedido(QStringLiteral("01"), QStringLiteral("00000010"), kDav);
  reunir(*m);
  ASSERT_EQ(m->Convenios.Count(), 2);
  const TFormaConvenio* c = m->Convenios.GetItem(0);
  EXPECT_EQ(c->Codigo, QStringLiteral("0007"));
  // Card amount 100 plus surcharge 5. The second card adds 1 without surcharge, which gives the
  // total of 106 checked at the end.
  EXPECT_DOUBLE_EQ(c->Valor, 105);
  EXPECT_EQ(c->TipoForma, tfpCartaoTEF);
  EXPECT_EQ(c->Conveniado, QStringLiteral("Cartão - TEF"));
  EXPECT_EQ(c->CodPrazo, QStringLiteral("030"));
  EXPECT_EQ(c->TipoCartao, 3) << "model 2";
  EXPECT_EQ(c->Detalhado, 0);
  EXPECT_EQ(m->Convenios.GetItem(1)->TipoCartao, 0) << "a model outside -1 to 5";
  EXPECT_DOUBLE_EQ(m->Convenios.ValorTotal(), 106);
}

// A card administrator has to be registered whatever the layout. From layout 4.00 on it also needs
// a customer that is a legal person, has a CNPJ and is not the branch itself. The test breaks
// these rules one at a time and then meets all of them.
TEST_F(ReuniaoPagamentos, AdministradoraConferidaNoLeiaute400)
{
  // The branch gets a known CNPJ so that customer 00000004 below can have the same one.
  executar(QStringLiteral("update FILIAIS set CGC = '99888777000166' where CODEMPRESA = '01'"));
  TSessao::get()->setFilialLogada(QStringLiteral("01"));
  // Each customer fits one outcome: 00000002 meets every rule, 00000003 has a blank CNPJ and
  // 00000004 has the branch's own.
  inserir(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME, CGCCPF, PESSOA_FJ) values "
                          "('00000002', 'PJ', '11222333000144', 'J'), ('00000003', 'PJ SEM CNPJ', ' ', 'J'), "
                          "('00000004', 'A FILIAL', '99888777000166', 'J')"));
  inserir(QStringLiteral("insert into DAVPV_CARTAO (CODEMPRESA, ID_DAVPV, CODADM, VLRCARTAO) values "
                          "('01', 'DAV0000000001', '0007', 100)"));
  const QString prefixo = QStringLiteral("Erro ao buscar pagamento TEF.\rMotivo: ");
  // Gathers into a new model each time, so nothing from an earlier attempt can affect the next,
  // and returns the error text or "(nenhum erro)".
  const auto falha = [&] {
    auto m = modeloPedido(QStringLiteral("01"), QStringLiteral("00000010"), kDav);
    return mensagemDe([&] { reunir(*m); });
  };
  // CARTCON has no such administrator yet, and the refusal comes although no layout has been set
  // for the branch.
  EXPECT_EQ(falha(), prefixo + QStringLiteral("A administradora de cartão 0007 não está cadastrada."));

  inserir(QStringLiteral("insert into PARANFE (CODEMPRESA, VERSAOLAYOUT) values ('01', '3.10')"));
  // Linked to 00000001, a customer that layout 4.00 will refuse below; under 3.10 the same link
  // goes through.
  inserir(QStringLiteral("insert into CARTCON (CODIGO, NOME, CODCLIENTE) values ('0007', 'ADM', '00000001')"));
  EXPECT_EQ(falha(), QStringLiteral("(nenhum erro)")) << "layout 3.10: no check";

  executar(QStringLiteral("update PARANFE set VERSAOLAYOUT = '4.00'"));
  // A customer code and the message it should cause. The code 00000009 is not registered, which
  // counts the same as an administrator without a customer.
  struct Caso { const char* cliente; QString mensagem; };
  const std::vector<Caso> casos = {
    {"00000009", QStringLiteral("A administradora de cartão utilizada, deve estar associada a um cliente.")},
    {"00000001", QStringLiteral("O cliente associado a administradora de cartão deve ser pessoa jurídica.\n\n"
                                "Para realizar a alteração acesse:\nCadastro de cliente > Tipo Pessoa = \"J\".")},
    {"00000003", QStringLiteral("O cliente associado a administradora de cartão deve possuir um CNPJ válido.")},
    {"00000004", QStringLiteral("O cliente associado a administradora de cartão deve possuir um CNPJ diferente do CNPJ da filial.")},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.cliente);
    executar(QStringLiteral("update CARTCON set CODCLIENTE = '%1'").arg(c.cliente));
    EXPECT_EQ(falha(), prefixo + c.mensagem);
  }
  // The one customer that passes all the checks shows that the refusals above come from the
  // customer and not from the rest of the data.
  executar(QStringLiteral("update CARTCON set CODCLIENTE = '00000002'"));
  EXPECT_EQ(falha(), QStringLiteral("(nenhum erro)"));

  // The agreements of the pre-sale go through the same check, under their own message.
  executar(QStringLiteral("delete from DAVPV_CARTAO"));
  // The card rows were deleted first because the card step runs earlier and would have stopped the
  // gathering under its own message.
  inserir(QStringLiteral("insert into DAVPV_CONVENIO (CODEMPRESA, ID_DAVPV, CODCONVENIO, MATRICULA, VALOR) values "
                          "('01', 'DAV0000000001', '0007', 'M1', 30)"));
  executar(QStringLiteral("update CARTCON set CODCLIENTE = '00000001'"));
  EXPECT_TRUE(falha().startsWith(QStringLiteral("Erro ao preencher convênio.\rMotivo: O cliente associado")));
}

// A pre-sale can hold a manual instalment plan, an amount on account with a term, or both. With
// both, the amount on account replaces the plan whole, instalments included.
TEST_F(ReuniaoPagamentos, ParcelamentoManualEReceberDaPreVenda)
{
  inserir(QStringLiteral("insert into DAVPV_RECEBERMANUALCAB (CODEMPRESA, ID_DAVPV, VALORRECEBER, DTEMISSAO, TIPODOC) "
                          "values ('01', 'DAV0000000001', 100, '2024-06-15', 'DP')"));
  // 33.33 + 33.33 + 33.34 = 100, the same as the plan's header, so the instalments are expected
  // back as they are.
  inserir(QStringLiteral("insert into DAVPV_RECEBERMANUALPARC (CODEMPRESA, ID_DAVPV, NUMEROPARCELA, VENCIMENTO, VALOR) "
                          "values ('01', 'DAV0000000001', 1, '2024-07-15', 33.33), ('01', 'DAV0000000001', 2, "
                          "'2024-08-15', 33.33), ('01', 'DAV0000000001', 3, '2024-09-15', 33.34)"));
  auto m = modeloPedido(QStringLiteral("01"), QStringLiteral("00000010"), kDav);
  reunir(*m);
  // A reference into the model, so the checks after the second gathering read the new values
  // through the same name.
  const TCondicaoPagamento& cp = m->CondicaoPagamento;
  EXPECT_DOUBLE_EQ(cp.GetValorTotal(), 100);
  EXPECT_EQ(cp.GetQtdeParcelas(), 3);
  EXPECT_EQ(cp.GetCodPrazo(), QString());
  EXPECT_EQ(cp.GetTipoDocto(), QStringLiteral("DP"));
  EXPECT_EQ(cp.GetDt_Emissao(), QDate(2024, 6, 15));
  ASSERT_EQ(cp.Parcelas().Count(), 3);
  EXPECT_EQ(cp.Parcelas().GetItem(1)->Dt_Vencimento, QDate(2024, 8, 15));
  EXPECT_DOUBLE_EQ(cp.Parcelas().GetItem(2)->Valor, 33.34);
  EXPECT_FALSE(m->PagamentoAVista());

  inserir(QStringLiteral("insert into DAVPV_RECEBER (CODEMPRESA, ID_DAVPV, CODPRAZO, VALOR, TIPODOC) values "
                          "('01', 'DAV0000000001', '030', 80, 'DR')"));
  // The same model is gathered again. The total goes from 100 to 80 and the three instalments
  // disappear, so nothing of the first gathering may be left over.
  reunir(*m);
  EXPECT_EQ(cp.GetCodPrazo(), QStringLiteral("030")) << "the amount on account wins over the plan";
  EXPECT_DOUBLE_EQ(cp.GetValorTotal(), 80);
  EXPECT_EQ(cp.GetTipoDocto(), QStringLiteral("DR"));
  EXPECT_TRUE(cp.PrazoInformado);
  EXPECT_EQ(cp.Parcelas().Count(), 0);
}

// When the first order comes from a pre-sale, that document alone is read: neither the document of
// the second order nor the second order's own closing adds anything.
TEST_F(ReuniaoPagamentos, SoOPrimeiroPedidoDaPreVendaConta)
{
  // Adding both documents would give 100; the expected cash is the 30 of the first. The closing of
  // 999 inserted below for the second order must not show up either.
  inserir(QStringLiteral("insert into DAVPV_DINHEIRO (CODEMPRESA, ID_DAVPV, VALOR) values ('01', 'DAV0000000001', 30), "
                          "('01', 'DAV0000000002', 70)"));
  inserir(QStringLiteral("insert into DAVPV_FINANCIAMENTO (CODEMPRESA, ID_DAVPV, CODFINANCEIRA, VALOR, SEGURO, "
                          "FORMAPAGAMENTO, COEFICIENTESELECIONADO) values ('01', 'DAV0000000001', '01', 500, 10, 'carnet', 3)"));
  inserir(QStringLiteral("insert into ENCEFAT (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, VLRDINHEIRO) values ('01', '01', '00000011', 999)"));
  auto m = modelo({{QStringLiteral("01"), QStringLiteral("00000010"), kDav},
                   {QStringLiteral("01"), QStringLiteral("00000011"), QStringLiteral("DAV0000000002")}});
  reunir(*m);
  EXPECT_DOUBLE_EQ(m->ValorDinheiro, 30);
  // The insurance of 10 is not taken off here, unlike a financing read from the older table, where
  // insurance and fees are subtracted.
  EXPECT_DOUBLE_EQ(m->Financiamento.Valor, 500) << "taken unchanged from the pre-sale";
  EXPECT_EQ(m->Financiamento.CodForma, QStringLiteral("01"));
  EXPECT_EQ(m->Financiamento.Coeficiente, QStringLiteral("00"));
  executar(QStringLiteral("update DAVPV_FINANCIAMENTO set COEFICIENTESELECIONADO = -1"));
  reunir(*m);
  EXPECT_EQ(m->Financiamento.Coeficiente, QString()) << "no coefficient chosen: no label, and no error";
  EXPECT_DOUBLE_EQ(m->Financiamento.Valor, 500);

  // A pre-sale id without rows gives nothing.
  auto vazio = modeloPedido(QStringLiteral("01"), QStringLiteral("00000012"), QStringLiteral("DAV0000000009"));
  reunir(*vazio);
  EXPECT_DOUBLE_EQ(vazio->ValorDinheiro, 0);
  // Counts cannot be negative, so a sum of zero means that all three lists are empty.
  EXPECT_EQ(vazio->Convenios.Count() + vazio->Cheques.Count() + vazio->Bancos.Count(), 0);
  EXPECT_DOUBLE_EQ(vazio->CondicaoPagamento.GetValorTotal(), 0);
  EXPECT_DOUBLE_EQ(vazio->Financiamento.Valor, 0);
}

TEST_F(ReuniaoPagamentos, SemPedidosNadaELido)
{
  auto m = modelo({});
  // An amount left from before, to show that the gathering clears the model even when there are no
  // orders to read.
  m->ValorDinheiro = 5;
  // Arming with 0 makes no statement fail and only counts those that run; the count is read before
  // disarming.
  TInjecaoFalhas::armar(0, conexao());
  reunir(*m);
  const int comandos = TInjecaoFalhas::comandos();
  TInjecaoFalhas::desarmar();
  EXPECT_EQ(comandos, 0);
  EXPECT_DOUBLE_EQ(m->ValorDinheiro, 0) << "cleared";
  // A null model has to be accepted too: the call passes if it returns without an error.
  TFormaPagamentoOrvalisDAO(conexao()).PCarregaFormasPagamento(nullptr, false);
}

// ---------------------------------------------------------------- older tables

TEST_F(ReuniaoPagamentos, DinheiroMenosTrocoDosEncerramentos)
{
  // Each closing is settled by itself: 100 - 20 = 80 for the first. The second took no cash, so
  // its change of 5 is not subtracted; doing so would give 75.
  inserir(QStringLiteral("insert into ENCEFAT (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, VLRDINHEIRO, VLRTROCO) values "
                          "('01', '01', '00000010', 100, 20), ('01', '01', '00000011', 0, 5)"));
  auto m = modelo({{QStringLiteral("01"), QStringLiteral("00000010")}, {QStringLiteral("01"), QStringLiteral("00000011")}});
  reunir(*m);
  EXPECT_DOUBLE_EQ(m->ValorDinheiro, 80);
  // Cash is the only form found, so the invoice counts as paid at sight.
  EXPECT_TRUE(m->PagamentoAVista());
}

// The instalments of an order are fitted to the amount on account: each is rounded to the cent and
// the last one takes whatever is missing, so that their sum always equals the total.
TEST_F(ReuniaoPagamentos, ParcelasDoPedido)
{
  struct Caso {
    const char* nome;
    double total;
    QList<QPair<QString, double>> parcelas; // due date (empty: none) and value, from 01
    QList<double> esperadas;
  };
  // In the first case the last instalment is 100 - 66.66 = 33.34. In the third, 0.125 rounds up to
  // 0.13 and the last is 1 - 0.13 = 0.87, not 0.88. A total of zero gives no instalments at all,
  // and a gap in the due dates is skipped without ending the list.
  const std::vector<Caso> casos = {
    {"terços", 100, {{"2024-07-15", 33.33}, {"2024-08-15", 33.33}, {"2024-09-15", 33.33}}, {33.33, 33.33, 33.34}},
    {"a última leva o resto", 100, {{"2024-07-15", 30}, {"2024-08-15", 30}, {"2024-09-15", 30}}, {30, 30, 40}},
    {"arredondadas", 1, {{"2024-07-15", 0.125}, {"2024-08-15", 0.875}}, {0.13, 0.87}},
    {"total zero", 0, {{"2024-07-15", 10}}, {}},
    {"vencimento faltando no meio", 100, {{"2024-07-15", 50}, {QString(), 0}, {"2024-09-15", 50}}, {50, 50}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    executar(QStringLiteral("delete from ENCEFAT"));
    executar(QStringLiteral("delete from PARCPEDC"));
    inserir(QStringLiteral("insert into ENCEFAT (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, VLRRECEBER) values ('01', '01', "
                            "'00000010', %1)").arg(c.total));
    QStringList colunas, valores;
    for (int i = 0; i < c.parcelas.size(); ++i) {
      // Both columns of an instalment without a due date are left out of the insert and stay null,
      // which makes the gap that the last case needs.
      if (c.parcelas[i].first.isEmpty()) continue;
      // The columns are numbered with two digits from 01, hence the padding and the i + 1.
      colunas << QStringLiteral("VENCPARC%1, VLRPARC%1").arg(i + 1, 2, 10, QLatin1Char('0'));
      valores << QStringLiteral("'%1', %2").arg(c.parcelas[i].first).arg(c.parcelas[i].second);
    }
    // Columns and values were added in pairs and so match by position. A case needs at least one
    // instalment with a due date, or the statement would have an empty list.
    inserir(QStringLiteral("insert into PARCPEDC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, %1) values ('01', '01', '00000010', %2)")
               .arg(colunas.join(QStringLiteral(", ")), valores.join(QStringLiteral(", "))));
    auto m = modeloPedido(QStringLiteral("01"), QStringLiteral("00000010"));
    reunir(*m);
    const TColParcelas& p = m->CondicaoPagamento.Parcelas();
    // This has to be an ASSERT, since the loop below reads both lists by the same index.
    ASSERT_EQ(p.Count(), c.esperadas.size());
    double soma = 0;
    for (int i = 0; i < p.Count(); ++i) {
      EXPECT_NEAR(p.GetItem(i)->Valor, c.esperadas[i], 1e-9) << i;
      soma += p.GetItem(i)->Valor;
    }
    if (p.Count()) EXPECT_NEAR(soma, c.total, 1e-9);
    EXPECT_EQ(m->CondicaoPagamento.GetCodPrazo(), QString());
  }
}

// Two rules for orders of type "55". A closing with cash and term "000" leaves nothing on account,
// even with 30 in VLRRECEBER. An amount on account for which no term is found gets "000", which
// counts as payment at sight.
TEST_F(ReuniaoPagamentos, PrazoAVistaEmNotaDeVenda)
{
  // Term "000" with cash on type "55": nothing on account.
  inserir(QStringLiteral("insert into ENCEFAT (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, VLRDINHEIRO, VLRRECEBER, CODPRAZO) values "
                          "('01', '55', '00000010', 50, 30, '000')"));
  auto m = modeloPedido(QStringLiteral("55"), QStringLiteral("00000010"));
  reunir(*m);
  EXPECT_DOUBLE_EQ(m->CondicaoPagamento.GetValorTotal(), 0);
  EXPECT_EQ(m->CondicaoPagamento.GetCodPrazo(), QString());

  // Type "55" with an amount on account and no term anywhere gets "000".
  inserir(QStringLiteral("insert into ENCEFAT (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, VLRRECEBER) values ('01', '55', '00000011', 30)"));
  // A different order code keeps the first closing, with its cash and its term, out of this case.
  auto n = modeloPedido(QStringLiteral("55"), QStringLiteral("00000011"));
  reunir(*n);
  EXPECT_DOUBLE_EQ(n->CondicaoPagamento.GetValorTotal(), 30);
  EXPECT_EQ(n->CondicaoPagamento.GetCodPrazo(), QStringLiteral("000"));
  EXPECT_TRUE(n->PagamentoAVista());
}

// An order read from the older tables may still point to a pre-sale document, whose term is then
// used, provided there is an amount on account.
TEST_F(ReuniaoPagamentos, PrazoDaPreVendaDoPedidoSoComValorAReceber)
{
  // The link is in the order's row only. The model below is created without the pre-sale id, so
  // the older tables are the ones read.
  pedido(QStringLiteral("01"), QStringLiteral("00000010"), QStringLiteral("ID_DAVPV"), QStringLiteral("'DAV0000000005'"));
  inserir(QStringLiteral("insert into DAVPV_RECEBER (CODEMPRESA, ID_DAVPV, CODPRAZO, VALOR) values ('01', 'DAV0000000005', '030', 1)"));
  // The two amounts stand on either side of the smallest that counts: 0.0005 is taken as nothing
  // and leaves the term empty, while one cent brings the term 030.
  for (const auto& [valor, prazo] : {std::pair{0.0005, QString()}, std::pair{0.01, QStringLiteral("030")}}) {
    SCOPED_TRACE(valor);
    executar(QStringLiteral("delete from ENCEFAT"));
    inserir(QStringLiteral("insert into ENCEFAT (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, VLRRECEBER) values ('01', '01', "
                            "'00000010', %1)").arg(valor));
    auto m = modeloPedido(QStringLiteral("01"), QStringLiteral("00000010"));
    reunir(*m);
    EXPECT_EQ(m->CondicaoPagamento.GetCodPrazo(), prazo);
  }
}

// The due dates of a budget can be moved forward by the days that have passed since it was last
// changed or, if it never was, since it was made. A budget already turned into an order gives no
// instalments.
TEST_F(ReuniaoPagamentos, VencimentosDoOrcamentoDeslocados)
{
  // Budget 00000007 was changed on 10/06 and 00000008 has no change date, so each uses a different
  // starting day for the shift.
  inserir(QStringLiteral("insert into ORCCABE (CODEMPRESA, CODORC, TOTALORCAMENTO, DATAORCAMENTO, DATAALTERACAO, "
                          "VENCPARC01, VLRPARC01, VENCPARC02, VLRPARC02) values ('01', '00000007', 200, '2024-06-01', "
                          "'2024-06-10', '2024-07-10', 100, '2024-08-10', 100), ('01', '00000008', 50, '2024-06-01', "
                          "null, '2024-07-01', 50, null, 0)"));
  inserir(QStringLiteral("insert into ORCCABE (CODEMPRESA, CODORC, TOTALORCAMENTO, CODPEDIDOEXP, VENCPARC01, VLRPARC01) "
                          "values ('01', '00000009', 70, '00000001', '2024-07-01', 70)"));
  struct Caso { const char* orc; bool ajustar; QList<QDate> datas; double total; };
  // The expected dates are counted to 15/06/2024. From the change on 10/06 that is 5 days, so
  // 10/07 becomes 15/07 and 10/08 becomes 15/08. From the budget's date of 01/06 it is 14 days, so
  // 01/07 becomes 15/07. The amounts do not change.
  const std::vector<Caso> casos = {
    {"00000007", false, {QDate(2024, 7, 10), QDate(2024, 8, 10)}, 200},
    {"00000007", true, {QDate(2024, 7, 15), QDate(2024, 8, 15)}, 200}, // 5 days since the change
    {"00000008", true, {QDate(2024, 7, 15)}, 50},                      // 14 days since the budget
    {"00000009", true, {}, 0},                                          // already an order
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.orc).arg(c.ajustar).toStdString());
    auto m = modeloPedido(QStringLiteral("01"), QStringLiteral("00000010"));
    // Both settings have to be on the model before the gathering, which reads them to find the
    // budget and to decide on the shift.
    m->CodOrcamento = QString::fromLatin1(c.orc);
    m->AjustarVencimentosOrcamento = c.ajustar;
    reunir(*m);
    const TColParcelas& p = m->CondicaoPagamento.Parcelas();
    ASSERT_EQ(p.Count(), c.datas.size());
    for (int i = 0; i < p.Count(); ++i) EXPECT_EQ(p.GetItem(i)->Dt_Vencimento, c.datas[i]);
    EXPECT_DOUBLE_EQ(m->CondicaoPagamento.GetValorTotal(), c.total);
  }
  // Once the budget is paid through an agreement, the agreement takes the place of the instalments
  // that the same budget gave above.
  inserir(QStringLiteral("insert into ORCCONVENIO (CODEMPRESA, CODORC, CODPRAZO, CODCONVENIO, VALOR) values ('01', '00000007', '001', '0003', 200)"));
  auto m = modeloPedido(QStringLiteral("01"), QStringLiteral("00000010"));
  m->CodOrcamento = QStringLiteral("00000007");
  reunir(*m);
  ASSERT_EQ(m->Convenios.Count(), 1);
  EXPECT_EQ(m->Convenios.GetItem(0)->Codigo, QStringLiteral("0003"));
  EXPECT_EQ(m->CondicaoPagamento.Parcelas().Count(), 0);
}

// Credit used in a sale may be reduced by the change of the closing. This happens when the branch
// turns change into credit and there is no cheque for the change to belong to.
TEST_F(ReuniaoPagamentos, CreditoAproveitadoMenosTroco)
{
  inserir(QStringLiteral("insert into ENCEFAT (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, VLRDINHEIRO, VLRTROCO) values "
                          "('01', '01', '00000010', 0, 10)"));
  // The row is a use of credit, type 'M'. It is tied to the order by the document that settled it,
  // '01' and '00000010', and not by its own number.
  inserir(QStringLiteral("insert into CREDITOS (CODEMPRESA, TIPODOCUMENTO, DOCUMENTO, CODCLIENTE, TIPOREGISTRO, "
                          "TIPODOCUMENTOBAIXA, DOCUMENTOBAIXA, VALORMOVIMENTO) values ('01', 'CR', '1', '00000001', 'M', "
                          "'01', '00000010', 50)"));
  struct Caso { const char* gerar; bool cheque; double credito; };
  // With the setting on, 50 - 10 = 40. With it off the whole 50 counts, and with a cheque the 50
  // also stays whole although the setting is on.
  for (const Caso& c : {Caso{"S", false, 40}, Caso{"N", false, 50}, Caso{"S", true, 50}}) {
    SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.gerar).arg(c.cheque).toStdString());
    // Both tables are emptied in each round, otherwise the setting and the cheque of one case
    // would still be there in the next.
    executar(QStringLiteral("delete from PARAMECF"));
    executar(QStringLiteral("delete from PRETERC"));
    inserir(QStringLiteral("insert into PARAMECF (CODEMPRESA, GERARTROCOCREDITO) values ('01', '%1')").arg(c.gerar));
    if (c.cheque)
      inserir(QStringLiteral("insert into PRETERC (CODEMPRESA, NUMDOCORIG, CODBANCO, CODAGEN, CONTA, NUMCHEQUE, VLRCHEQUE) "
                              "values ('01', '0100000010', '0001', '0001', '1', '000001', 60)"));
    auto m = modeloPedido(QStringLiteral("01"), QStringLiteral("00000010"));
    reunir(*m);
    EXPECT_TRUE(m->CreditoEncontrado);
    EXPECT_DOUBLE_EQ(m->ValorCredito, c.credito);
    EXPECT_EQ(m->Cheques.Count(), c.cheque ? 1 : 0);
  }
}

// A term found in the closings, the orders not yet billed or the pre-sale
// document stays with nothing on account; one that came only from the
// service order goes, and so does the document type.
TEST_F(ReuniaoPagamentos, PrazoSemValorAReceber)
{
  // Three closings with nothing on account, of which only the first has a term. Orders 00000041
  // and 00000043 have to look for theirs elsewhere.
  inserir(QStringLiteral("insert into ENCEFAT (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, VLRRECEBER, CODPRAZO) values "
                          "('01', '01', '00000040', 0, '030'), ('01', '01', '00000041', 0, null), "
                          "('01', '01', '00000043', 0, null)"));
  // The two orders differ only in FATURADO: the term of one not yet billed is used, and that of a
  // billed one is not.
  pedido(QStringLiteral("01"), QStringLiteral("00000041"), QStringLiteral("CODPRAZO, FATURADO"), QStringLiteral("'045', 'N'"));
  pedido(QStringLiteral("01"), QStringLiteral("00000042"), QStringLiteral("CODPRAZO, FATURADO"), QStringLiteral("'045', 'S'"));
  inserir(QStringLiteral("insert into DAVPV_RECEBER (CODEMPRESA, ID_DAVPV, CODPRAZO, VALOR, TIPODOC) values "
                          "('01', 'DAV0000000001', '090', 0, 'DR')"));
  // Service order 6 has a term of its own and is linked to order 00000043 through its closing, so
  // it is the only source of a term for that order.
  inserir(QStringLiteral("insert into OS_OSCABECALHO (IDOS_OSCABECALHO, CODEMPRESA, CODCLIENTE, TIPOPEDIDO, CODPRAZO) "
                          "values (6, '01', '00000001', '01', '060')"));
  inserir(QStringLiteral("insert into OS_OSENCERRAMENTO (IDOS_OSCABECALHO, CODPEDIDO) values (6, '00000043')"));
  // Receivables give the document type, and NUMDOCORIG joins the type and the code of the origin:
  // '0100000040' is order 00000040 of type 01, and 'OS00000006' is service order 6.
  inserir(QStringLiteral("insert into DOCUREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, NUMDOCORIG, CONTACXA) "
                          "values ('01', 'DP', 'R1', '00000001', '0100000040', '1.1'), "
                          "('01', 'DS', 'R2', '00000001', 'OS00000006', '1.2')"));
  struct Caso {
    const char* nome;
    const char* codigo;
    QString idDavpv;
    const char* prazo;
    bool definido;
    const char* tipoDocto;
  };
  // Order 00000040 keeps 030 and takes DP from its receivable. Order 00000041 keeps 045 but has no
  // receivable, so the type is empty. The last case loses both the 060 of the service order and
  // its DS.
  for (const Caso& c : {Caso{"encerramento", "00000040", {}, "030", true, "DP"},
                        Caso{"pedido não faturado", "00000041", {}, "045", true, ""},
                        Caso{"pedido já faturado", "00000042", {}, "", false, ""},
                        Caso{"pré-venda", "00000044", kDav, "090", true, "DR"},
                        Caso{"só a ordem de serviço", "00000043", {}, "", false, ""}}) {
    SCOPED_TRACE(c.nome);
    auto m = modeloPedido(QStringLiteral("01"), QString::fromLatin1(c.codigo), c.idDavpv);
    reunir(*m);
    const TCondicaoPagamento& cp = m->CondicaoPagamento;
    EXPECT_DOUBLE_EQ(cp.GetValorTotal(), 0);
    EXPECT_EQ(cp.GetCodPrazo(), QString::fromLatin1(c.prazo));
    EXPECT_EQ(cp.PrazoInformado, c.definido);
    EXPECT_EQ(cp.GetTipoDocto(), QString::fromLatin1(c.tipoDocto));
  }
}

// The credits of other branches that a pre-sale document reserved are
// listed, each with what the document reserved of it, only when the credit
// of every branch may be used; the amount is the sum reserved either way.
TEST_F(ReuniaoPagamentos, CreditosReservadosNaPreVenda)
{
  // The document reserves 30 + 20 + 10 = 60. The fourth row belongs to another pre-sale, and its
  // 99 would show at once if the filter by document were lost. The second row names no origin
  // branch.
  inserir(QStringLiteral("insert into DAVPV_CREDITO (CODEMPRESA, ID_DAVPV, TIPODOCUMENTO, DOCUMENTO, TIPOREGISTRO, "
                          "TIPODOCUMENTOBAIXA, DOCUMENTOBAIXA, VALORRESERVADO, CODEMPRESAORIGEM) values "
                          "('01', 'DAV0000000001', 'CR', '7', 'C', '', '', 30, '02'), "
                          "('01', 'DAV0000000001', 'CR', '8', 'C', '', '', 20, ''), "
                          "('01', 'DAV0000000001', 'CR', '9', 'C', '', '', 10, '03'), "
                          "('01', 'DAV0000000002', 'CR', '7', 'C', '', '', 99, '02')"));
  // Of the other branches' rows only the credit itself (TipoRegistro "C") of
  // this customer answers.
  inserir(QStringLiteral("insert into CREDITOS (CODEMPRESA, TIPODOCUMENTO, DOCUMENTO, CODCLIENTE, TIPOREGISTRO, "
                          "TIPODOCUMENTOBAIXA, DOCUMENTOBAIXA, VALORMOVIMENTO) values "
                          "('02', 'CR', '7', '00000001', 'C', '', '', 100), ('02', 'CR', '8', '00000001', 'C', '', '', 100), "
                          "('03', 'CR', '9', '00000002', 'C', '', '', 100), ('03', 'CR', '9', '00000001', 'M', '01', '1', 5)"));
  // The setting changes which credits are listed and not the amount, so both rounds expect 60.
  for (const char* todas : {"S", "N"}) {
    SCOPED_TRACE(todas);
    executar(QStringLiteral("update PARATLM set USARCREDITOTODASFILIAIS = '%1'").arg(QLatin1String(todas)));
    auto m = modeloPedido(QStringLiteral("01"), QStringLiteral("00000010"), kDav);
    // Set before the gathering, as the caller does when the credit is to be marked as used.
    m->MarcarCredito = true;
    reunir(*m);
    EXPECT_DOUBLE_EQ(m->ValorCredito, 60);
    EXPECT_TRUE(m->PossuiCredito);
    if (QLatin1String(todas) == QLatin1String("S")) {
      // Only credit 7 is listed. Credit 8 was reserved without an origin branch, and number 9 of
      // branch 03 is either another customer's credit or a use of credit.
      ASSERT_EQ(m->Creditos.Count(), 1);
      EXPECT_EQ(m->Creditos.Items(0)->GetDocumento(), QStringLiteral("7"));
      EXPECT_EQ(m->Creditos.Items(0)->GetTiporegistro(), QStringLiteral("C"));
      // What this document reserved of the credit, 30, and not the credit's full amount of 100.
      EXPECT_DOUBLE_EQ(m->Creditos.Items(0)->ValorReservadoPedido, 30);
    } else {
      EXPECT_EQ(m->Creditos.Count(), 0);
    }
  }
  // A document without reservations gives no credit, even though the caller asked for it to be
  // marked.
  auto sem = modeloPedido(QStringLiteral("01"), QStringLiteral("00000010"), QStringLiteral("DAV0000000009"));
  sem->MarcarCredito = true;
  reunir(*sem);
  EXPECT_DOUBLE_EQ(sem->ValorCredito, 0);
  EXPECT_FALSE(sem->PossuiCredito);
}

// Covers a financing read from the older table, whose value is taken net of insurance and fees.
TEST_F(ReuniaoPagamentos, FinanciamentoLiquido)
{
  inserir(QStringLiteral("insert into FINANCIAMENTO (CODEMPRESA, TIPOVENDA, CODVENDA, CODFINANCEIRA, DESCFORMAPGTO, "
                          "VALORFINANCIADO, SEGUROFINANCIAMENTO, TAC, TACLOJA, NUMPRESTACOES) values ('01', '01', "
                          "'00000010', '02', 'Cheque pré', 1000, 50, 20, 10, 10)"));
  auto m = modeloPedido(QStringLiteral("01"), QStringLiteral("00000010"));
  m->ValorDinheiro = 1;
  reunir(*m);
  // 1000 less 50 of insurance, 20 of TAC and 10 of store TAC is 920.
  EXPECT_DOUBLE_EQ(m->Financiamento.Valor, 920);
  EXPECT_EQ(m->Financiamento.CodForma, QStringLiteral("02"));
  EXPECT_EQ(m->Financiamento.NumPrestacoes, 10);
  // A financing alone is enough for the invoice not to count as paid at sight.
  EXPECT_FALSE(m->PagamentoAVista());
}

// A bank movement made by a digital payment is listed as that payment and not a second time as a
// bank movement. Debits are listed too, unless only credits are asked for.
TEST_F(ReuniaoPagamentos, MovimentosBancariosEPagamentosDigitais)
{
  const QString movimento = QStringLiteral(
    "insert into MOVIBAN (CODEMPRESA, CODBANCO, CODAGEN, CONTA, TIPOLANC, NUMORD, NUMDOCORIG, VALORMOV, DC, IDPAGAMENTODIGITAL, "
    "DATAMOV) values ('01', '0001', '0001', '1', '001', '%1', '0100000010', %2, '%3', %4, '2024-06-15')");
  // One plain credit, one debit and one credit that carries the id of digital payment 7. They are
  // told apart by the movement number.
  executar(movimento.arg("000001", "30", "C", "0"));
  executar(movimento.arg("000002", "40", "D", "0"));
  executar(movimento.arg("000003", "50", "C", "7"));
  // Payment 7 has status 2 and is gathered. Payment 8, with status 1, belongs to the same order
  // but is left out.
  inserir(QStringLiteral("insert into PAGAMENTODIGITAL (ID, CODEMPRESA, TIPOPEDIDO, CODPEDIDO, VALOR, STATUS) values "
                          "(7, '01', '01', '00000010', 50, '2'), (8, '01', '01', '00000010', 5, '1')"));
  // Without the filter the credit and the debit are listed. With it the debit goes, and movement
  // 000001 comes first in both rounds.
  for (const auto& [somenteCreditos, quantos] : {std::pair{false, 2}, std::pair{true, 1}}) {
    SCOPED_TRACE(somenteCreditos);
    auto m = modeloPedido(QStringLiteral("01"), QStringLiteral("00000010"));
    m->NumNF = QStringLiteral("000123");
    reunir(*m, somenteCreditos);
    ASSERT_EQ(m->Bancos.Count(), quantos);
    EXPECT_EQ(m->Bancos.GetItem(0)->NumOrd.trimmed(), QStringLiteral("000001"));
    ASSERT_EQ(m->PagamentosDigitais.Count(), 1) << "only confirmed payments";
    const TPagamentoDigital* d = m->PagamentosDigitais.GetItem(0);
    EXPECT_DOUBLE_EQ(d->Valor, 50);
    // The payment carries the invoice number set on the model and not the code of the order it was
    // found by.
    EXPECT_EQ(d->CodPedido, QStringLiteral("000123"));
    // The row of the payment was inserted without a date; the one expected here equals the date of
    // the bank movement linked to it.
    EXPECT_EQ(d->Data.date(), QDate(2024, 6, 15));
    // The Id of the stored row, 7, is not passed on to the model.
    EXPECT_EQ(d->Id, 0);
  }
}

// On an invoice of several orders the agreements come from the invoice's own closing. Detail rows,
// when there are any, replace the single agreement of that closing.
TEST_F(ReuniaoPagamentos, ConveniosDaNotaDeVariosPedidos)
{
  inserir(QStringLiteral("insert into CARTCON (CODIGO, NOME, CODPRAZO) values ('0005', 'CONV', '030')"));
  inserir(QStringLiteral("insert into ENCEFATVARIOSPEDIDOS (CODEMPRESA, NUMERONFE, SERIENFE, CONVENIO, VLRCONVENIO) values "
                          "('01', '000123', '1', '0005', 80)"));
  // The closing is found by the invoice's number and series, so both are set along with the type
  // "VP" before the gathering.
  auto m = modeloPedido(QStringLiteral("VP"), QStringLiteral("000123"));
  m->TipoPedido = QStringLiteral("VP");
  m->NumNF = QStringLiteral("000123");
  m->Serie = QStringLiteral("1");
  reunir(*m);
  ASSERT_EQ(m->Convenios.Count(), 1);
  EXPECT_EQ(m->Convenios.GetItem(0)->Detalhado, 0);
  EXPECT_DOUBLE_EQ(m->Convenios.GetItem(0)->Valor, 80);

  // The detail holds 60 and the closing 80. After the next gathering there is still one agreement,
  // now worth 60, so the two are never added together.
  inserir(QStringLiteral("insert into CONVENCEFATVARPED (CODEMPRESA, NUMERONFE, SERIENFE, CONVENIO, VALOR, MATRICULA) values "
                          "('01', '000123', '1', '0005', 60, 'M9')"));
  reunir(*m);
  ASSERT_EQ(m->Convenios.Count(), 1);
  EXPECT_EQ(m->Convenios.GetItem(0)->Detalhado, 1);
  EXPECT_EQ(m->Convenios.GetItem(0)->Matricula, QStringLiteral("M9"));
  // The detail row has no term, so the term comes from the registration of the agreement.
  EXPECT_EQ(m->Convenios.GetItem(0)->CodPrazo, QStringLiteral("030"));
  EXPECT_DOUBLE_EQ(m->Convenios.GetItem(0)->Valor, 60);
}

// An order that closes a service order takes its term, instalments, cheques and credit from that
// service order, provided both have the same customer.
TEST_F(ReuniaoPagamentos, OrdemDeServicoDoPedido)
{
  inserir(QStringLiteral("insert into OS_OSCABECALHO (IDOS_OSCABECALHO, CODEMPRESA, CODCLIENTE, TIPOPEDIDO, CODPRAZO) "
                         "values (5, '01', '00000001', '01', '060')"));
  inserir(QStringLiteral("insert into OS_OSENCERRAMENTO (IDOS_OSCABECALHO, CODPEDIDO) values (5, '00000010')"));
  // This setting gives the document type under which the service-order instalments are stored.
  // Without it the search would not know to look for 'OV'.
  inserir(QStringLiteral("insert into OS_PROPRIEDADE (CODEMPRESA, TIPODOCTOVENDAPRAZO) values ('01', 'OV')"));
  // The closing supplies the 100 on account but no term, which leaves room for the service order's
  // 060.
  inserir(QStringLiteral("insert into ENCEFAT (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, VLRRECEBER) values ('01', '01', '00000010', 100)"));
  // The instalments recorded by the service-order module under its own document type.
  inserir(QStringLiteral("insert into PARCPEDC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, VENCPARC01, VLRPARC01, VENCPARC02, "
                         "VLRPARC02) values ('01', 'OV', '00000010', '2024-07-15', 60, '2024-08-15', 40)"));
  // The order also has an instalment of its own. It must give way while the service order counts,
  // and it is the one expected for the other customer at the end.
  inserir(QStringLiteral("insert into PARCPEDC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, VENCPARC01, VLRPARC01) values "
                         "('01', '01', '00000010', '2024-07-01', 100)"));
  // Documents of a service order are tied by 'OS' and the id padded to eight digits, so order 5 is
  // 'OS00000005'.
  inserir(QStringLiteral("insert into PRETERC (CODEMPRESA, NUMDOCORIG, CODBANCO, CODAGEN, CONTA, NUMCHEQUE, VLRCHEQUE) "
                         "values ('01', 'OS00000005', '0001', '0001', '1', '000009', 25)"));
  inserir(QStringLiteral("insert into CREDITOS (CODEMPRESA, TIPODOCUMENTO, DOCUMENTO, CODCLIENTE, TIPOREGISTRO, "
                         "TIPODOCUMENTOBAIXA, DOCUMENTOBAIXA, VALORMOVIMENTO) values ('01', 'CR', '1', '00000001', 'M', "
                         "'OS', '00000005', 15)"));
  auto m = modeloPedido(QStringLiteral("01"), QStringLiteral("00000010"));
  reunir(*m);
  const TCondicaoPagamento& cp = m->CondicaoPagamento;
  EXPECT_EQ(cp.GetCodPrazo(), QStringLiteral("060")) << "the service order's term";
  ASSERT_EQ(cp.Parcelas().Count(), 2);
  EXPECT_DOUBLE_EQ(cp.Parcelas().GetItem(0)->Valor, 60);
  EXPECT_EQ(cp.Parcelas().GetItem(1)->Dt_Vencimento, QDate(2024, 8, 15));
  ASSERT_EQ(m->Cheques.Count(), 1);
  EXPECT_EQ(m->Cheques.GetItem(0)->NumCheque, QStringLiteral("000009"));
  EXPECT_DOUBLE_EQ(m->ValorCredito, 15);
  // The origin is recorded as well, because this credit was settled by the service order and not
  // by the sale.
  EXPECT_EQ(m->OrigemCredito, QStringLiteral("OS"));

  // Another customer's service order is not this sale's.
  auto outro = modeloPedido(QStringLiteral("01"), QStringLiteral("00000010"));
  // Only the customer differs from the first model, so losing the cheque and the two instalments
  // can have no other cause.
  outro->CodCliente = QStringLiteral("00000002");
  reunir(*outro);
  EXPECT_EQ(outro->Cheques.Count(), 0);
  ASSERT_EQ(outro->CondicaoPagamento.Parcelas().Count(), 1) << "the order's own instalments";
  EXPECT_DOUBLE_EQ(outro->CondicaoPagamento.Parcelas().GetItem(0)->Valor, 100);
}

// The steps fill the model one after the other, and an error does not clear what the earlier ones
// put there. A caller that goes on after an error holds a model filled only in part.
TEST_F(ReuniaoPagamentos, EtapaQueFalhaGuardaOQueVeioAntes)
{
  inserir(QStringLiteral("insert into DAVPV_DINHEIRO (CODEMPRESA, ID_DAVPV, VALOR) values ('01', 'DAV0000000001', 30)"));
  // Administrator 0404 is not registered, which stops the card step after the cash has been read.
  inserir(QStringLiteral("insert into DAVPV_CARTAO (CODEMPRESA, ID_DAVPV, CODADM, VLRCARTAO) values ('01', 'DAV0000000001', '0404', 10)"));
  inserir(QStringLiteral("insert into DAVPV_RECEBER (CODEMPRESA, ID_DAVPV, CODPRAZO, VALOR) values ('01', 'DAV0000000001', '030', 70)"));
  auto m = modeloPedido(QStringLiteral("01"), QStringLiteral("00000010"), kDav);
  EXPECT_EQ(mensagemDe([&] { reunir(*m); }),
            QStringLiteral("Erro ao buscar pagamento TEF.\rMotivo: A administradora de cartão 0404 não está cadastrada."));
  EXPECT_DOUBLE_EQ(m->ValorDinheiro, 30) << "the cash step came before";
  EXPECT_DOUBLE_EQ(m->CondicaoPagamento.GetValorTotal(), 0) << "the later steps did not run";
}

// The change of a closing reaches the cheques and the bank movements only
// when the closing took no cash: its VLRTROCO, or failing that the credit the
// closing generated; the bank movement then carries the closing's bank
// amount less that change.
TEST_F(ReuniaoPagamentos, TrocoDoEncerramentoNosChequesEMovimentos)
{
  // The cheque is the same in all the cases. Its value stays at 60: the change is reported beside
  // it and never taken off it.
  inserir(QStringLiteral("insert into PRETERC (CODEMPRESA, NUMDOCORIG, CODBANCO, CODAGEN, CONTA, NUMCHEQUE, VLRCHEQUE, "
                          "DT_EMISSAO, DT_ENTRADA, SACADO, CGCCPF, NOMEBANCO) values ('01', '0100000010', '0001', '0002', "
                          "'3', '000004', 60, '2024-06-15', '2024-07-15', 'FULANO', '22233344455', 'BANCO UM')"));
  inserir(QStringLiteral("insert into MOVIBAN (CODEMPRESA, CODBANCO, CODAGEN, CONTA, TIPOLANC, NUMORD, NUMDOCORIG, "
                          "VALORMOV, DC, IDPAGAMENTODIGITAL, DATAMOV, NUMDOC, HISTORICO) values ('01', '0001', '0002', '3', "
                          "'001', '000001', '0100000010', 100, 'C', 0, '2024-06-15', 'D9', 'DEPOSITO')"));
  struct Caso {
    const char* nome;
    QString encerramento; // values of (VLRDINHEIRO, VLRTROCO, VLRBANCO); empty: no closing
    // The credit stands at 7 in three of the cases, so that it is clear when it is used and when
    // it is passed over.
    double credito;       // the credit the closing generated, 0: none
    double troco, valorBanco;
  };
  // With cash in the closing neither the 5 nor the 7 counts, and the movement keeps 100. Without
  // cash the 5 comes first, 100 - 5 = 95. With no change recorded the credit is used, 100 - 7 =
  // 93. Without a closing the movement shows its own 100.
  const std::vector<Caso> casos = {
    {"encerramento com dinheiro", QStringLiteral("20, 5, 100"), 7, 0, 100},
    {"troco do encerramento", QStringLiteral("0, 5, 100"), 7, 5, 95},
    {"crédito gerado pelo encerramento", QStringLiteral("0, 0, 100"), 7, 7, 93},
    {"sem encerramento nem crédito", QString(), 0, 0, 100},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // Closing and credit are rebuilt for each case, while the cheque and the bank movement remain.
    executar(QStringLiteral("delete from ENCEFAT"));
    executar(QStringLiteral("delete from CREDITOS"));
    if (!c.encerramento.isEmpty())
      inserir(QStringLiteral("insert into ENCEFAT (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, VLRDINHEIRO, VLRTROCO, VLRBANCO) "
                              "values ('01', '01', '00000010', %1)").arg(c.encerramento));
    if (c.credito > 0)
      inserir(QStringLiteral("insert into CREDITOS (CODEMPRESA, TIPODOCUMENTO, DOCUMENTO, CODCLIENTE, TIPOREGISTRO, "
                              "TIPODOCUMENTOBAIXA, DOCUMENTOBAIXA, VALORMOVIMENTO) values ('01', '01', '00000010', "
                              "'00000001', 'C', '01', '00000010', %1)").arg(c.credito));
    auto m = modeloPedido(QStringLiteral("01"), QStringLiteral("00000010"));
    reunir(*m);
    ASSERT_EQ(m->Cheques.Count(), 1);
    const TFormaCheque* ch = m->Cheques.GetItem(0);
    EXPECT_DOUBLE_EQ(ch->Valor, 60);
    EXPECT_EQ(ch->DtEntrada.date(), QDate(2024, 7, 15));
    EXPECT_EQ(ch->Sacado, QStringLiteral("FULANO"));
    EXPECT_EQ(ch->CgcCpf, QStringLiteral("22233344455"));
    EXPECT_EQ(ch->NomeBanco, QStringLiteral("BANCO UM"));
    EXPECT_DOUBLE_EQ(m->ValorTroco, c.troco);
    ASSERT_EQ(m->Bancos.Count(), 1);
    const TFormaBanco* b = m->Bancos.GetItem(0);
    EXPECT_DOUBLE_EQ(b->ValorMov, c.valorBanco);
    EXPECT_EQ(b->NumDoc, QStringLiteral("D9"));
    EXPECT_EQ(b->Historico, QStringLiteral("DEPOSITO"));
    EXPECT_EQ(b->NumDocOrig, QStringLiteral("0100000010"));
    EXPECT_EQ(b->DataMov.date(), QDate(2024, 6, 15));
  }
}

// Which cheques and bank movements belong to the orders: by branch and
// NUMDOCORIG (type and code, or with the invoice series; the origin's type
// and code when the order has one); bank movements also of branch "ZZ" when
// their origin branch is empty or the order's.
TEST_F(ReuniaoPagamentos, DocumentoDeOrigemDosChequesEMovimentos)
{
  const QString cheque = QStringLiteral("insert into PRETERC (CODEMPRESA, NUMDOCORIG, CODBANCO, CODAGEN, CONTA, NUMCHEQUE, "
                                        "VLRCHEQUE) values ('%1', '%2', '0001', '0001', '1', '%3', 1)");
  // The origin branch is passed together with its quotes, so that the same text can also receive
  // NULL.
  const QString movimento = QStringLiteral(
    "insert into MOVIBAN (CODEMPRESA, CODEMPRESAORIGEM, CODBANCO, CODAGEN, CONTA, TIPOLANC, NUMORD, NUMDOCORIG, VALORMOV, "
    "DC, IDPAGAMENTODIGITAL, DATAMOV) values ('%1', %2, '0001', '0001', '1', '001', '%3', '%4', 1, 'C', 0, '2024-06-15')");
  executar(cheque.arg("01", "0100000010", "000001"));   // the order
  executar(cheque.arg("01", "0100000010A", "000002"));  // the order with the invoice series
  executar(cheque.arg("02", "0100000010", "000003"));   // another branch
  executar(cheque.arg("01", "0100000011", "000004"));   // another order
  executar(cheque.arg("01", "5600000077", "000005"));   // the origin of the second order
  executar(movimento.arg("01", "'01'", "000001", "0100000010"));
  // Branch 'ZZ' with no origin branch is accepted for the order's branch. The same movement with
  // origin '02' further down is not.
  executar(movimento.arg("ZZ", "NULL", "000002", "0100000010"));  // every branch's movement
  executar(movimento.arg("ZZ", "'01'", "000003", "0100000010A"));
  executar(movimento.arg("ZZ", "'02'", "000004", "0100000010"));  // of another branch
  executar(movimento.arg("02", "'02'", "000005", "0100000010"));
  executar(movimento.arg("01", "'01'", "000006", "5600000077"));
  executar(movimento.arg("01", "'01'", "000007", "0100000012"));  // the second order's own code: its origin counts
  // The first order is found by its own code. The second has an origin, set below, which takes the
  // place of its own code.
  auto m = modelo({{QStringLiteral("01"), QStringLiteral("00000010")}, {QStringLiteral("01"), QStringLiteral("00000012")}});
  // With series "A", the documents stored as '0100000010A' count as well as those without a
  // series.
  m->Serie = QStringLiteral("A");
  m->Pedidos.GetItem(1)->TipoPedidoOrigem = QStringLiteral("56");
  m->Pedidos.GetItem(1)->CodPedidoOrigem = QStringLiteral("00000077");
  reunir(*m);
  QStringList cheques, movimentos;
  for (int i = 0; i < m->Cheques.Count(); ++i) cheques << m->Cheques.GetItem(i)->NumCheque;
  for (int i = 0; i < m->Bancos.Count(); ++i) movimentos << m->Bancos.GetItem(i)->NumOrd.trimmed();
  // The order in which the documents are read is not part of what is tested, so both lists are
  // sorted before comparing.
  cheques.sort();
  movimentos.sort();
  // Cheque 000003 is of another branch and 000004 of another order. Cheque 000005 comes in through
  // the origin "56" and "00000077" of the second order.
  EXPECT_EQ(cheques, (QStringList{"000001", "000002", "000005"}));
  // Left out are 000004 and 000005, which belong to branch 02, and 000007, which has the second
  // order's own code.
  EXPECT_EQ(movimentos, (QStringList{"000001", "000002", "000003", "000006"}));
}

// The forms of a pre-sale document that the older tables hold otherwise:
// cheques of the logged branch, the deposit (with the movement number of
// the order's bank movement) and the agreements.
TEST_F(ReuniaoPagamentos, ChequesDepositoEConveniosDaPreVenda)
{
  // The cheques of a pre-sale are filtered by the logged branch, so the session has to be set
  // before the gathering. The second cheque below is of branch 02 and must not be listed.
  TSessao::get()->setFilialLogada(QStringLiteral("01"));
  inserir(QStringLiteral("insert into BANCOS (CODBANCO, NOMEBANCO) values ('0001', 'BANCO UM')"));
  inserir(QStringLiteral("insert into CARTCON (CODIGO, NOME, CODPRAZO) values ('0005', 'CONV', '000')"));
  inserir(QStringLiteral("insert into DAVPV_CHEQUE (ID_DAVPV, CODEMPRESA, CODBANCO, CODAGENCIA, CONTA, NUMCHEQUE, "
                          "CODCLIENTE, SACADO, VLRCHEQUE, DT_EMISSAO, DT_ENTRADA) values ('DAV0000000001', '01', '0001', "
                          "'0002', '3', '000004', '00000001', 'FULANO', 45, '2024-06-15', '2024-06-15'), "
                          "('DAV0000000001', '02', '0001', '0002', '3', '000005', '00000001', 'OUTRO', 1, '2024-06-15', "
                          "'2024-06-15')"));
  inserir(QStringLiteral("insert into DAVPV_DEPOSITO (CODEMPRESA, ID_DAVPV, CODBANCO, CODAGENCIA, CONTA, DOCUMENTO, VALOR, "
                          "HISTORICO) values ('01', 'DAV0000000001', '0001', '0002', '3', 'D7', 70, 'DEP')"));
  inserir(QStringLiteral("insert into DAVPV_CONVENIO (CODEMPRESA, ID_DAVPV, CODCONVENIO, MATRICULA, CONVENIADO, VALOR) "
                          "values ('01', 'DAV0000000001', '0005', 'M1', 'FULANO', 30), ('01', 'DAV0000000001', '', "
                          "'M2', 'SEM CONVENIO', 9)"));
  auto m = modeloPedido(QStringLiteral("01"), QStringLiteral("00000010"), kDav);
  reunir(*m);
  ASSERT_EQ(m->Cheques.Count(), 1) << "the logged branch's cheques";
  const TFormaCheque* ch = m->Cheques.GetItem(0);
  EXPECT_EQ(ch->NumCheque, QStringLiteral("000004"));
  EXPECT_EQ(ch->CodCliente, QStringLiteral("00000001"));
  // The row of the cheque has no CPF; it is taken from the registered customer. The name of the
  // bank likewise comes from BANCOS.
  EXPECT_EQ(ch->CgcCpf, QStringLiteral("11111111111"));
  EXPECT_EQ(ch->NomeBanco, QStringLiteral("BANCO UM"));
  EXPECT_EQ(ch->CodAgen, QStringLiteral("0002"));
  EXPECT_DOUBLE_EQ(ch->Valor, 45);
  EXPECT_DOUBLE_EQ(m->ValorTroco, 0);

  ASSERT_EQ(m->Bancos.Count(), 1);
  const TFormaBanco* b = m->Bancos.GetItem(0);
  EXPECT_EQ(b->CodBanco, QStringLiteral("0001"));
  EXPECT_EQ(b->NumDoc, QStringLiteral("D7"));
  EXPECT_DOUBLE_EQ(b->ValorMov, 70);
  // The deposit row knows nothing of the order: the origin document is put together from the
  // order's type "01" and its code.
  EXPECT_EQ(b->NumDocOrig, QStringLiteral("0100000010"));
  EXPECT_TRUE(b->NumOrd.isEmpty()) << "no bank movement of the order yet";
  EXPECT_EQ(b->Historico, QStringLiteral("DEP"));

  ASSERT_EQ(m->Convenios.Count(), 1) << "rows without agreement code are not agreements";
  const TFormaConvenio* c = m->Convenios.GetItem(0);
  EXPECT_EQ(c->Codigo, QStringLiteral("0005"));
  EXPECT_EQ(c->Matricula, QStringLiteral("M1"));
  EXPECT_EQ(c->CodPrazo, QStringLiteral("000"));
  EXPECT_EQ(c->Detalhado, 1);
  EXPECT_EQ(c->TipoForma, tfpConvenio);

  // The bank movement of the order for the same account and amount. Once it exists it completes
  // the deposit with its number, text and origin branch.
  inserir(QStringLiteral("insert into MOVIBAN (CODEMPRESA, CODEMPRESAORIGEM, CODBANCO, CODAGEN, CONTA, TIPOLANC, NUMORD, "
                          "NUMDOCORIG, VALORMOV, DC, IDPAGAMENTODIGITAL, DATAMOV, HISTORICO) values ('01', '01', '0001', "
                          "'0002', '3', '001', '000042', '0100000010', 70, 'C', 0, '2024-06-15', 'DEPOSITO DO DAV')"));
  reunir(*m);
  // The deposit and its movement are one payment, so there is still a single entry and the 70 is
  // not counted twice.
  ASSERT_EQ(m->Bancos.Count(), 1);
  EXPECT_EQ(m->Bancos.GetItem(0)->NumOrd.trimmed(), QStringLiteral("000042"));
  EXPECT_EQ(m->Bancos.GetItem(0)->Historico, QStringLiteral("DEPOSITO DO DAV"));
  EXPECT_EQ(m->Bancos.GetItem(0)->CodEmpresaOrigem, QStringLiteral("01"));
}

// Agreements of the older closings: the detail rows with the authorisation
// document of their receivable, or else the closing's own agreement.
TEST_F(ReuniaoPagamentos, ConveniosDoEncerramento)
{
  inserir(QStringLiteral("insert into CARTCON (CODIGO, NOME, CODPRAZO) values ('0005', 'CONV', '030')"));
  // The second closing has a value of 9 but no agreement code, and a value without a code adds
  // nothing.
  inserir(QStringLiteral("insert into ENCEFAT (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CONVENIO, MATRICULA, CONVENIADO, "
                          "VLRCONVENIO) values ('01', '01', '00000010', '0005', 'M1', 'FULANO', 50), ('01', '01', "
                          "'00000011', '', '', '', 9)"));
  auto m = modelo({{QStringLiteral("01"), QStringLiteral("00000010")}, {QStringLiteral("01"), QStringLiteral("00000011")}});
  reunir(*m);
  ASSERT_EQ(m->Convenios.Count(), 1) << "a closing without agreement adds none";
  EXPECT_EQ(m->Convenios.GetItem(0)->Conveniado, QStringLiteral("FULANO"));
  EXPECT_DOUBLE_EQ(m->Convenios.GetItem(0)->Valor, 50);
  EXPECT_EQ(m->Convenios.GetItem(0)->CodPrazo, QStringLiteral("030"));
  EXPECT_EQ(m->Convenios.GetItem(0)->Detalhado, 0);

  // One detail row for the same order, with another person and another amount, so it is plain
  // which of the two sources was read.
  inserir(QStringLiteral("insert into CONVENCEFAT (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CONVENIO, MATRICULA, CONVENIADO, "
                          "VALOR, CODAUTORIZACAO) values ('01', '01', '00000010', '0005', 'M7', 'BELTRANO', 20, 'AUT1')"));
  // The receivable is matched to the detail row by origin document, agreement and authorisation
  // code. It is where the authorisation document comes from, since the detail row has none.
  inserir(QStringLiteral("insert into DOCUREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, NUMDOCORIG, CODVINCULO, "
                          "CODAUTORIZACAO, DOCTOAUTORIZACAO) values ('01', 'CV', '00000001', '00000001', '0100000010', "
                          "'0005', 'AUT1', 'DOC-AUT')"));
  // The receivable is in the name of customer 00000001, so the agreement is linked to the same
  // customer before gathering again.
  executar(QStringLiteral("update CARTCON set CODCLIENTE = '00000001'"));
  reunir(*m);
  ASSERT_EQ(m->Convenios.Count(), 1) << "the detail rows replace the closing's agreement";
  const TFormaConvenio* c = m->Convenios.GetItem(0);
  EXPECT_EQ(c->Matricula, QStringLiteral("M7"));
  EXPECT_EQ(c->CodAutorizacao, QStringLiteral("AUT1"));
  EXPECT_EQ(c->DocAutorizacao, QStringLiteral("DOC-AUT"));
  EXPECT_EQ(c->CodPrazo, QStringLiteral("030"));
  EXPECT_EQ(c->Detalhado, 1);
  // The 20 of the detail row stands alone; the 50 of the closing is not added to it.
  EXPECT_DOUBLE_EQ(c->Valor, 20);
}

// The way a financing is paid, by the first six letters in any case.
TEST_F(ReuniaoPagamentos, CodigoDaFormaDoFinanciamento)
{
  // "Carnet loja" and "CARNET" both give 01, and "cheque pré" gives 02. "carne" has only five
  // letters and does not match, so it falls to 03 like any other text and like an empty one.
  const std::vector<std::pair<QString, QString>> casos = {
    {QStringLiteral("Carnet loja"), QStringLiteral("01")}, {QStringLiteral("CARNET"), QStringLiteral("01")},
    {QStringLiteral("cheque pré"), QStringLiteral("02")},   {QStringLiteral("Boleto"), QStringLiteral("03")},
    {QStringLiteral("carne"), QStringLiteral("03")},        {QString(), QStringLiteral("03")},
  };
  for (const auto& [forma, codigo] : casos) {
    SCOPED_TRACE(forma.toStdString());
    executar(QStringLiteral("delete from FINANCIAMENTO"));
    inserir(QStringLiteral("insert into FINANCIAMENTO (CODEMPRESA, TIPOVENDA, CODVENDA, CODFINANCEIRA, DESCFORMAPGTO, "
                            "VALORFINANCIADO) values ('01', '01', '00000010', '02', '%1', 100)").arg(forma));
    auto m = modeloPedido(QStringLiteral("01"), QStringLiteral("00000010"));
    reunir(*m);
    EXPECT_EQ(m->Financiamento.CodForma, codigo);
    // Only the code is derived; the description stays as it was stored, with its own capitals.
    EXPECT_EQ(m->Financiamento.DescFormaPgto, forma);
    EXPECT_EQ(m->Financiamento.CodFinanceira, QStringLiteral("02"));
  }
}

// ---------------------------------------------------------------- failures

// Every statement of a gathering made to fail in turn: the error names the
// step it stopped in.
TEST_F(ReuniaoPagamentos, CadaComandoFalhoNomeiaSuaEtapa)
{
  // The rows put a payment in both sources, so that each of the two paths below has enough steps
  // and statements to break.
  inserir(QStringLiteral("insert into CARTCON (CODIGO, NOME, CODPRAZO) values ('0007', 'ADM', '030')"));
  inserir(QStringLiteral("insert into DAVPV_DINHEIRO (CODEMPRESA, ID_DAVPV, VALOR) values ('01', 'DAV0000000001', 50)"));
  inserir(QStringLiteral("insert into DAVPV_CARTAO (CODEMPRESA, ID_DAVPV, CODADM, VLRCARTAO) values ('01', 'DAV0000000001', '0007', 10)"));
  inserir(QStringLiteral("insert into DAV_ENCERRAMENTO (ID_ENCERRA, CODEMPRESA, ID_DAV, TROCOGERADO) values (1, '01', 'DAV0000000001', 5)"));
  inserir(QStringLiteral("insert into ENCEFAT (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, VLRDINHEIRO, VLRRECEBER) values "
                          "('01', '01', '00000020', 10, 20)"));
  // The texts are compared character by character, including the places where the blank after
  // "Motivo:" is missing or one comes before the "\r". A change of wording in a step has to be
  // repeated here.
  const QStringList prefixos = {
    QStringLiteral("Erro ao buscar pagamento dinheiro.\rMotivo: "),
    QStringLiteral("Erro ao buscar pagamento TEF.\rMotivo: "),
    QStringLiteral("Erro ao preencher convênio.\rMotivo: "),
    QStringLiteral("Erro ao preencher Receber.\rMotivo: "),
    QStringLiteral("Erro ao buscar pagamento cheque.\rMotivo:"),
    QStringLiteral("Erro ao buscar pagamento banco. \rMotivo: "),
    QStringLiteral("Erro ao buscar pagamento aproveitamento credito.\rMotivo: "),
    QStringLiteral("Erro ao buscar pagamento credito troco.\rMotivo:"),
    QStringLiteral("Houve um erro ao buscar a lista de pagamentos digitais.\r"),
  };
  for (const QString& id : {kDav, QString()}) {
    SCOPED_TRACE(id.isEmpty() ? "tabelas antigas" : "pré-venda");
    // Each run gathers into a new model. With the pre-sale id it uses order 00000010, and without
    // it order 00000020, which has a closing.
    const auto rodar = [&] {
      auto m = modeloPedido(QStringLiteral("01"), id.isEmpty() ? QStringLiteral("00000020") : QStringLiteral("00000010"), id);
      return mensagemDe([&] { reunir(*m); });
    };
    // The first run makes nothing fail. It proves that the data gathers without error and gives
    // the number of statements for the loop.
    TInjecaoFalhas::armar(0, conexao());
    ASSERT_EQ(rodar(), QStringLiteral("(nenhum erro)"));
    const int total = TInjecaoFalhas::comandos();
    TInjecaoFalhas::desarmar();
    // Guards the loop: with few or no statements counted it would prove little and still pass.
    ASSERT_GT(total, 10);
    QSet<QString> etapas;
    // Statement n fails in round n. Counting from 1 matters, because 0 means that nothing fails.
    for (int n = 1; n <= total; ++n) {
      TInjecaoFalhas::armar(n, conexao());
      const QString msg = rodar();
      // Disarmed as soon as the message is in hand, so that a failure meant for this round cannot
      // fall on a later statement.
      TInjecaoFalhas::desarmar();
      SCOPED_TRACE(n);
      EXPECT_TRUE(msg.contains(TInjecaoFalhas::mensagem(n))) << msg.toStdString();
      QString etapa;
      for (const QString& p : prefixos)
        if (msg.startsWith(p)) etapa = p;
      // The financing step lets the cause through as it is.
      if (etapa.isEmpty()) EXPECT_TRUE(msg.startsWith(TInjecaoFalhas::mensagem(n))) << msg.toStdString();
      etapas.insert(etapa.isEmpty() ? QStringLiteral("financiamento") : etapa);
    }
    // At least so many different steps must have been reached. The nine prefixes and the financing
    // make ten names in all; the older tables have to show six of them and the pre-sale nine.
    EXPECT_GE(etapas.size(), id.isEmpty() ? 6 : 9) << QStringList(etapas.values()).join(QStringLiteral(" | ")).toStdString();
  }
}

} // namespace

// An invoice of several orders whose orders have no closing of their own:
// cash, amount on account and term come from the invoice's closing; any
// other invoice never reads it.
TEST_F(ReuniaoPagamentos, EncerramentoDaNotaDeVariosPedidos)
{
  // The expected cash is 100 - 10 = 90, with 40 on account and term 030. Nothing else is inserted,
  // so any amount found must come from this row.
  inserir(QStringLiteral("insert into ENCEFATVARIOSPEDIDOS (CODEMPRESA, NUMERONFE, SERIENFE, VLRDINHEIRO, VLRTROCO, "
                          "VLRRECEBER, CODPRAZO) values ('01', '000123', '1', 100, 10, 40, '030')"));
  // The second round keeps number, series and code and changes only the types. Its zeros show that
  // it is the type "VP" that opens the way to this closing.
  for (const bool variosPedidos : {true, false}) {
    SCOPED_TRACE(variosPedidos);
    auto m = modeloPedido(variosPedidos ? QStringLiteral("VP") : QStringLiteral("01"), QStringLiteral("000123"));
    if (variosPedidos) m->TipoPedido = QStringLiteral("VP");
    m->NumNF = QStringLiteral("000123");
    m->Serie = QStringLiteral("1");
    reunir(*m);
    EXPECT_DOUBLE_EQ(m->ValorDinheiro, variosPedidos ? 90 : 0);
    EXPECT_DOUBLE_EQ(m->CondicaoPagamento.GetValorTotal(), variosPedidos ? 40 : 0);
    EXPECT_EQ(m->CondicaoPagamento.GetCodPrazo(), variosPedidos ? QStringLiteral("030") : QString());
  }
}

// An order imported from another (type "56") uses the credits the origin
// order used, or failing those the origin's exchange discount, at most its
// total; a missing origin reads nothing.
TEST_F(ReuniaoPagamentos, CreditoDoPedidoImportado)
{
  // Order 00000020 of type 56 was imported from order 00000010 of type 01. The credit is looked
  // for there, one step behind the imported order.
  pedido(QStringLiteral("56"), QStringLiteral("00000020"),
         QStringLiteral("CODEMPRESAIMPORTADO, TIPOPEDIDOIMPORTADO, CODPEDIDOIMPORTADO"), QStringLiteral("'01', '01', '00000010'"));
  // The exchange discount of 70 is greater than the order's total of 60, so the limit is what
  // decides the result.
  pedido(QStringLiteral("01"), QStringLiteral("00000010"), QStringLiteral("CODCLIENTE, TOTALPEDIDO, DESCONTOTROCA"),
         QStringLiteral("'00000001', 60, 70"));
  // On an invoice of one order the order's origin is looked at; on one of
  // several orders ("VP") each order itself.
  const auto credito = [&](const QString& codigo, bool variosPedidos = false) {
    // With several orders the imported order is itself in the model. With one, the model holds
    // order 00000030 and only its origin points to the imported order.
    auto m = variosPedidos ? modeloPedido(QStringLiteral("56"), codigo)
                           : modeloPedido(QStringLiteral("01"), QStringLiteral("00000030"));
    if (variosPedidos) m->TipoPedido = QStringLiteral("VP");
    else {
      m->Pedidos.GetItem(0)->TipoPedidoOrigem = QStringLiteral("56");
      m->Pedidos.GetItem(0)->CodPedidoOrigem = codigo;
    }
    reunir(*m);
    return std::pair{m->CreditoEncontrado, m->ValorCredito};
  };
  EXPECT_EQ(credito(QStringLiteral("00000020")), (std::pair{true, 60.0})) << "the discount, at most the total";
  EXPECT_EQ(credito(QStringLiteral("00000020"), true), (std::pair{true, 60.0})) << "the discount, at most the total";
  // The credit is settled by the origin order, '01' and '00000010'. Its 50 takes the place of the
  // discount instead of being added to the 60.
  inserir(QStringLiteral("insert into CREDITOS (CODEMPRESA, TIPODOCUMENTO, DOCUMENTO, CODCLIENTE, TIPOREGISTRO, "
                          "TIPODOCUMENTOBAIXA, DOCUMENTOBAIXA, VALORMOVIMENTO) values ('01', 'CR', '1', '00000001', 'M', "
                          "'01', '00000010', 50)"));
  EXPECT_EQ(credito(QStringLiteral("00000020")), (std::pair{true, 50.0})) << "the origin's credit use";
  EXPECT_EQ(credito(QStringLiteral("00000020"), true), (std::pair{true, 50.0})) << "the origin's credit use";
  EXPECT_EQ(credito(QStringLiteral("00000099")), (std::pair{false, 0.0})) << "no such imported order";
}
