/*
 * Supplies captions and coefficient labels for payment forms and decides whether the gathered
 * forms make a sale at sight. The decision passes one text marker through the forms in a fixed
 * order, updated by two local helpers: empty means nothing found, "0" at sight, "1" on credit.
 * Once it is "1", nothing turns it back.
 */
#include "commerce/payments/UFormaPagamentoOrvalis.h"
#include "core/base/UExcecao.h"

QString TTipoFormaPagamentoUtil::GetDescricao(int tipo)
{
  switch (tipo) {
  case tfpDinheiro: return QStringLiteral("Dinheiro");
  case tfpCheque: return QStringLiteral("Cheque");
  case tfpConvenio: return QStringLiteral("Convênio");
  case tfpCartaoTEF: return QStringLiteral("Cartão - TEF");
  case tfpCartaoPOS: return QStringLiteral("Cartão - POS");
  case tfpReceber: return QStringLiteral("Receber");
  case tfpTicket: return QStringLiteral("Ticket");
  case tfpCreditoAproveitado: return QStringLiteral("Crédito aproveitado");
  case tfpDepositoBancario: return QStringLiteral("Depósito bancário");
  case tfpFinanciamento: return QStringLiteral("Financiamento");
  case tfpNaoInformado: return QStringLiteral("Não informado");
  default: return {};
  }
}

const QStringList& TCoeficienteUtil::ListaCoeficientes()
{
  static const QStringList lista = [] {
    QStringList l;
    // Numbers are padded to two digits, so 5 gives MENOS05 while 150 stays MAIS150. GetCoeficiente
    // depends on the positions: 0 to 2 are the MENOS labels, 3 is 00, and MAISn sits at 3 + n / 5,
    // so MAIS05 is 4 and MAIS150, the last, is 33.
    for (int n : {15, 10, 5}) l << QStringLiteral("MENOS%1").arg(n, 2, 10, QLatin1Char('0'));
    l << QStringLiteral("00");
    for (int n = 5; n <= 150; n += 5) l << QStringLiteral("MAIS%1").arg(n, 2, 10, QLatin1Char('0'));
    return l;
  }();
  return lista;
}

QString TCoeficienteUtil::GetCoeficiente(int indice)
{
  const QStringList& lista = ListaCoeficientes();
  // Checked first because QStringList::at requires a valid index and does not throw.
  if (indice < 0 || indice >= lista.size())
    throw EErro(QStringLiteral("Índice da lista fora dos limites (%1)").arg(indice));
  return lista.at(indice);
}

TFormaConvenio::TFormaConvenio(const QString& codigo, const QString& matricula, const QString& conveniado,
                               const QString& codPrazo, const QString& codAutorizacao, const QString& docAutorizacao,
                               double valor, int detalhado, TTipoFormaPagamento tipoForma, int tipoCartao)
  : Codigo(codigo), Matricula(matricula), Conveniado(conveniado), Valor(valor), CodPrazo(codPrazo),
    CodAutorizacao(codAutorizacao), DocAutorizacao(docAutorizacao), TipoForma(tipoForma), Detalhado(detalhado),
    TipoCartao(tipoCartao)
{
}

double TFormaConvenio::ValorTotal() const
{
  // A negative value also counts as the entry's own. The sum recurses: a zero entry holding
  // entries of 30 and 20 gives 50.
  if (Valor != 0) return Valor;
  double total = 0;
  for (int i = 0; i < Count(); ++i) total += GetItem(i)->ValorTotal();
  return total;
}

TFormaPagamentoOrvalis::TFormaPagamentoOrvalis() = default;
TFormaPagamentoOrvalis::~TFormaPagamentoOrvalis() = default;

namespace {
// A form at sight sets the marker only while nothing set it; one on credit always does.
void marcar(QString& marcador, bool aVista)
{
  if (!aVista) marcador = QStringLiteral("1");
  else if (marcador.isEmpty()) marcador = QStringLiteral("0");
}

// A payment term: "000" is at sight only as the first form found; with
// another form before it, it counts as a term like any other code. An empty
// term says nothing.
void marcarPrazo(QString& marcador, const QString& codPrazo)
{
  if (codPrazo == QLatin1String("000") && marcador.isEmpty()) marcador = QStringLiteral("0");
  else if (!codPrazo.isEmpty()) marcador = QStringLiteral("1");
}
} // namespace

bool TFormaPagamentoOrvalis::PagamentoAVista() const
{
  QString marcador;
  if (ValorCredito > 0) marcar(marcador, true);
  if (ValorDinheiro > 0) marcar(marcador, true);
  for (int i = 0; i < Bancos.Count(); ++i)
    if (Bancos.GetItem(i)->ValorMov > 0) marcar(marcador, true);
  for (int i = 0; i < Cheques.Count(); ++i) {
    const TFormaCheque* c = Cheques.GetItem(i);
    // The cheque is compared with its own issue date and time, not with DataVenda.
    if (c->Valor > 0) marcar(marcador, c->DtEmissao == c->DtEntrada);
  }
  // The order matters here: a "000" agreement alone leaves "0", but after cash of 50, or after
  // another "000" agreement, it makes the marker "1".
  for (int i = 0; i < Convenios.Count(); ++i) {
    const TFormaConvenio* c = Convenios.GetItem(i);
    if (c->ValorTotal() > 0) marcarPrazo(marcador, c->CodPrazo);
  }
  if (Financiamento.Valor > 0) marcar(marcador, false);
  if (CondicaoPagamento.GetValorTotal() > 0) marcarPrazo(marcador, CondicaoPagamento.GetCodPrazo());
  const TColParcelas& parcelas = CondicaoPagamento.Parcelas();
  // Instalments are marked whatever their amount. One due on DataVenda keeps the "0" left by a
  // "000" term; one due on another date makes it "1".
  for (int i = 0; i < parcelas.Count(); ++i) marcar(marcador, parcelas.GetItem(i)->Dt_Vencimento == DataVenda);
  return marcador == QLatin1String("0");
}
