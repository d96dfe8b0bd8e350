// The payment forms of an invoice on their own: whether they make a sale at
// sight, the captions of the payment types and the financing coefficients.
#include "commerce/payments/UFormaPagamentoOrvalis.h"
#include "core/base/UExcecao.h"
#include <gtest/gtest.h>
#include <functional>

namespace {

// Adds a cheque of 50. Both dates are set to the start of their day, so the same QDate for issue
// and entry gives equal timestamps, and a later entry makes the cheque post-dated.
void cheque(TFormaPagamentoOrvalis& m, const QDate& emissao, const QDate& entrada)
{
  auto c = std::make_unique<TFormaCheque>();
  c->DtEmissao = emissao.startOfDay();
  c->DtEntrada = entrada.startOfDay();
  c->Valor = 50;
  m.Cheques.Add(std::move(c));
}

// The term code goes in the fourth constructor argument and is what the rows vary: "000", "030" or
// none. The value defaults to 30 so that a row can also ask for an entry worth zero.
void convenio(TFormaPagamentoOrvalis& m, const QString& prazo, double valor = 30)
{
  m.Convenios.Add(std::make_unique<TFormaConvenio>(QStringLiteral("0001"), QString(), QString(), prazo, QString(),
                                                   QString(), valor, 0, tfpConvenio, 0));
}

// Puts an instalment of 40 straight into the payment condition, without SetValorTotal or
// SetCodPrazo, so a row built with it turns on the due date against DataVenda.
void parcela(TFormaPagamentoOrvalis& m, const QDate& vencimento)
{
  m.CondicaoPagamento.Parcelas().Add(std::make_unique<TParcelas>(QString(), QString(), vencimento, 40, 0));
}

TEST(FormaPagamentoOrvalis, PagamentoAVista)
{
  const QDate hoje(2024, 6, 15), depois(2024, 7, 15);
  struct Caso {
    const char* nome;
    // Receives a form that already has its sale date, so a row may also blank that date, as the
    // last one does.
    std::function<void(TFormaPagamentoOrvalis&)> monta;
    bool aVista;
  };
  // Having no credit in the form is not enough for a sale at sight: an empty form answers false.
  // The rows then add one form at a time and in pairs, because some forms that count alone stop
  // counting beside another.
  const std::vector<Caso> casos = {
    {"nada reunido", [](TFormaPagamentoOrvalis&) {}, false},
    {"crédito", [](TFormaPagamentoOrvalis& m) { m.ValorCredito = 10; }, true},
    {"banco", [](TFormaPagamentoOrvalis& m) {
       auto b = std::make_unique<TFormaBanco>();
       b->ValorMov = 10;
       m.Bancos.Add(std::move(b));
     }, true},
    {"dinheiro e cheque do dia", [&](TFormaPagamentoOrvalis& m) { m.ValorDinheiro = 10; cheque(m, hoje, hoje); }, true},
    {"dinheiro e cheque para depois", [&](TFormaPagamentoOrvalis& m) { m.ValorDinheiro = 10; cheque(m, hoje, depois); }, false},
    {"convênio 000 sozinho", [](TFormaPagamentoOrvalis& m) { convenio(m, QStringLiteral("000")); }, true},
    {"dinheiro e convênio 000", [](TFormaPagamentoOrvalis& m) { m.ValorDinheiro = 10; convenio(m, QStringLiteral("000")); }, false},
    {"dois convênios 000", [](TFormaPagamentoOrvalis& m) { convenio(m, QStringLiteral("000")); convenio(m, QStringLiteral("000")); }, false},
    {"receber 000 sozinho", [](TFormaPagamentoOrvalis& m) {
       // A plain receivable is described by its total and term code, with no instalment added by
       // hand. Alone under "000" it is at sight.
       m.CondicaoPagamento.SetValorTotal(20);
       m.CondicaoPagamento.SetCodPrazo(QStringLiteral("000"));
     }, true},
    {"cheque do dia e financiamento", [&](TFormaPagamentoOrvalis& m) { cheque(m, hoje, hoje); m.Financiamento.Valor = 100; }, false},
    {"financiamento e parcela no dia", [&](TFormaPagamentoOrvalis& m) { m.Financiamento.Valor = 100; parcela(m, hoje); }, false},
    {"cheque para depois e parcela no dia", [&](TFormaPagamentoOrvalis& m) { cheque(m, hoje, depois); parcela(m, hoje); }, false},
    {"dinheiro e parcela no dia", [&](TFormaPagamentoOrvalis& m) { m.ValorDinheiro = 10; parcela(m, hoje); }, true},
    {"dinheiro e convênio sem prazo", [](TFormaPagamentoOrvalis& m) { m.ValorDinheiro = 10; convenio(m, QString()); }, true},
    {"convênio sem prazo sozinho", [](TFormaPagamentoOrvalis& m) { convenio(m, QString()); }, false},
    {"dinheiro e convênio a prazo", [](TFormaPagamentoOrvalis& m) { m.ValorDinheiro = 10; convenio(m, QStringLiteral("030")); }, false},
    {"convênio 000 de valor zero", [](TFormaPagamentoOrvalis& m) { convenio(m, QStringLiteral("030"), 0); }, false},
    {"financiamento e dinheiro", [](TFormaPagamentoOrvalis& m) { m.ValorDinheiro = 10; m.Financiamento.Valor = 100; }, false},
    {"dinheiro e receber 000", [](TFormaPagamentoOrvalis& m) {
       // The same 20 under "000" is no longer at sight once 10 in cash joins it. The convênio rows
       // behave alike: "000" counts alone, but not beside cash or a second "000".
       m.ValorDinheiro = 10;
       m.CondicaoPagamento.SetValorTotal(20);
       m.CondicaoPagamento.SetCodPrazo(QStringLiteral("000"));
     }, false},
    {"receber a prazo", [](TFormaPagamentoOrvalis& m) {
       m.CondicaoPagamento.SetValorTotal(20);
       m.CondicaoPagamento.SetCodPrazo(QStringLiteral("030"));
     }, false},
    {"parcela no dia da venda", [&](TFormaPagamentoOrvalis& m) { parcela(m, hoje); }, true},
    {"parcela depois da venda", [&](TFormaPagamentoOrvalis& m) { m.ValorDinheiro = 10; parcela(m, depois); }, false},
    {"parcela sem data da venda", [&](TFormaPagamentoOrvalis& m) { m.DataVenda = QDate(); parcela(m, hoje); }, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // A new form for each row keeps the values of one case from leaking into the next.
    TFormaPagamentoOrvalis m;
    // The sale date must be set before monta runs; set afterwards, it would overwrite the blank
    // date of the row that tests a missing one.
    m.DataVenda = hoje;
    c.monta(m);
    EXPECT_EQ(m.PagamentoAVista(), c.aVista);
  }
}

// Builds a leaf entry with only a code and a value. The caller takes ownership and hands it on to
// Add.
std::unique_ptr<TFormaConvenio> entrada(const char* codigo, double valor)
{
  return std::make_unique<TFormaConvenio>(QString::fromLatin1(codigo), QString(), QString(), QString(), QString(),
                                          QString(), valor, 0, tfpConvenio, 0);
}

TEST(FormaPagamentoOrvalis, ValorTotalDasEntradas)
{
  TFormaConvenio raiz;
  EXPECT_DOUBLE_EQ(raiz.ValorTotal(), 0);
  // Entries can hold entries. The group is filled before it is moved into the root, since the
  // local pointer is null after the move.
  auto grupo = std::make_unique<TFormaConvenio>();
  grupo->Add(entrada("1", 10.25));
  grupo->Add(entrada("2", 4.75));
  raiz.Add(std::move(grupo));
  raiz.Add(entrada("3", 5));
  // The total must go down through the group: 10.25 + 4.75 = 15 inside it, plus 5 beside it, gives
  // 20.
  EXPECT_DOUBLE_EQ(raiz.ValorTotal(), 20);
  EXPECT_EQ(TFormaConvenio().TipoForma, tfpConvenio);
}

TEST(FormaPagamentoOrvalis, LegendasDosTipos)
{
  // The position in the list is the type's number, so the order matters. "Não informado" is number
  // 10, and the closing empty string stands for 11, the first number with no caption.
  const QStringList esperadas = {QStringLiteral("Dinheiro"), QStringLiteral("Cheque"), QStringLiteral("Convênio"), QStringLiteral("Cartão - TEF"),
                                 QStringLiteral("Cartão - POS"), QStringLiteral("Receber"), QStringLiteral("Ticket"), QStringLiteral("Crédito aproveitado"),
                                 QStringLiteral("Depósito bancário"), QStringLiteral("Financiamento"), QStringLiteral("Não informado"), QString()};
  for (int i = 0; i < esperadas.size(); ++i) EXPECT_EQ(TTipoFormaPagamentoUtil::GetDescricao(i), esperadas[i]) << i;
  // A number below the range also gives an empty caption and no exception, unlike the coefficients
  // in the next test.
  EXPECT_EQ(TTipoFormaPagamentoUtil::GetDescricao(-1), QString());
}

TEST(FormaPagamentoOrvalis, Coeficientes)
{
  EXPECT_EQ(TCoeficienteUtil::ListaCoeficientes().size(), 34);
  // The points checked fit a step of 5 for each index with "00" at index 3: index 0 is (0 - 3) * 5
  // = -15 and index 33 is (33 - 3) * 5 = 150.
  EXPECT_EQ(TCoeficienteUtil::GetCoeficiente(0), QStringLiteral("MENOS15"));
  EXPECT_EQ(TCoeficienteUtil::GetCoeficiente(2), QStringLiteral("MENOS05"));
  EXPECT_EQ(TCoeficienteUtil::GetCoeficiente(3), QStringLiteral("00"));
  EXPECT_EQ(TCoeficienteUtil::GetCoeficiente(4), QStringLiteral("MAIS05"));
  EXPECT_EQ(TCoeficienteUtil::GetCoeficiente(33), QStringLiteral("MAIS150"));
  // With 34 entries the valid indexes are 0 to 33, so these are the nearest invalid ones on either
  // side.
  for (int indice : {34, -1}) {
    try {
      TCoeficienteUtil::GetCoeficiente(indice);
      // Reached only when no exception came; without it a silent return would let the test pass.
      ADD_FAILURE() << "sem erro para " << indice;
    } catch (const EErro& e) {
      EXPECT_EQ(e.mensagem(), QStringLiteral("Índice da lista fora dos limites (%1)").arg(indice));
    }
  }
}

} // namespace
