#pragma once
// How the orders billed in one invoice were paid: cash and change, customer
// credit used, card and agreement entries, cheques, bank movements, the
// amount left on account with its payment term and instalments, a financing
// and digital payments. The caller sets the inputs (branch, customer, the
// orders, and for an invoice of several orders its number and series with
// type "VP"); the gatherer (TFormaPagamentoOrvalisDAO) fills the outputs. A
// new model has every amount 0, every text empty, every flag off and its
// lists empty; it owns everything it holds.
#include "commerce/payments/UDavpv.h"
#include "finance/condpag/UCondicaoPagamento.h"
#include "finance/creditoscliente/UCreditos.h"
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

// The payment types.
enum TTipoFormaPagamento {
  tfpDinheiro = 0,
  tfpCheque = 1,
  tfpConvenio = 2,
  tfpCartaoTEF = 3,
  tfpCartaoPOS = 4,
  tfpReceber = 5,
  tfpTicket = 6,
  tfpCreditoAproveitado = 7,
  tfpDepositoBancario = 8,
  tfpFinanciamento = 9,
  tfpNaoInformado = 10
};

class TTipoFormaPagamentoUtil {
public:
  TTipoFormaPagamentoUtil() = delete;
  // The caption of a payment type; empty for any other number.
  static QString GetDescricao(int tipo);
};

// The labels of the financing coefficients: MENOS15, MENOS10, MENOS05, 00,
// MAIS05 ... MAIS150.
class TCoeficienteUtil {
public:
  TCoeficienteUtil() = delete;
  static const QStringList& ListaCoeficientes();
  // The label at that index; an index outside the list raises the list's index error.
  static QString GetCoeficiente(int indice);
};

// Entries that are also lists of further entries of the same kind.
template <class T>
using TListaFormas = TColPagamento<T>;

// One order of the invoice. When CodPedidoOrigem is set, the gatherer's
// conditions use the origin's type and code in place of the order's own.
class TPedidos {
public:
  QString CodEmpresa, TipoPedido, CodPedido, Id_davpv, TipoPedidoOrigem, CodPedidoOrigem;
};
using TColPedidos = TListaFormas<TPedidos>;

// An agreement or card entry (CARTCON code of the administrator).
class TFormaConvenio : public TListaFormas<TFormaConvenio> {
public:
  TFormaConvenio() = default;
  TFormaConvenio(const QString& codigo, const QString& matricula, const QString& conveniado, const QString& codPrazo,
                 const QString& codAutorizacao, const QString& docAutorizacao, double valor, int detalhado,
                 TTipoFormaPagamento tipoForma, int tipoCartao);

  QString Codigo, Matricula, Conveniado;
  double Valor = 0;
  QString CodPrazo, CodAutorizacao, DocAutorizacao;
  TTipoFormaPagamento TipoForma = tfpConvenio;
  // 1 for an entry taken from a detail row of agreements.
  int Detalhado = 0;
  int TipoCartao = 0;

  // The entry's own value when not zero; otherwise the sum over its entries.
  double ValorTotal() const;
};

class TFormaCheque : public TListaFormas<TFormaCheque> {
public:
  QDateTime DtEmissao, DtEntrada;
  QString CodCliente, CgcCpf, Sacado, CodBanco, NomeBanco, CodAgen, Conta, NumCheque;
  double Valor = 0;
};

class TFormaBanco : public TListaFormas<TFormaBanco> {
public:
  QString CodEmpresa, CodBanco, CodAgen, Conta, NumDoc;
  QDateTime DataMov;
  double ValorMov = 0;
  QString Historico, NumOrd, NumDocOrig, CodEmpresaOrigem;
};

class TFormaFinanciamento {
public:
  QString CodFinanceira;
  // "01" carnet, "02" cheque, "03" any other way.
  QString CodForma;
  QString CodPlano, DescFormaPgto;
  double Valor = 0, ValorEntrada = 0, ValorMensalidade = 0;
  QDateTime DataFinanciamento, DataEntrada;
  double SeguroFinanciamento = 0;
  int NumPrestacoes = 0;
  double ValorRetencao = 0, ValorReceber = 0, Tac = 0, TacLoja = 0;
  QString Coeficiente;
};

class TFormaPagamentoOrvalis {
public:
  TFormaPagamentoOrvalis();
  ~TFormaPagamentoOrvalis();
  TFormaPagamentoOrvalis(const TFormaPagamentoOrvalis&) = delete;
  TFormaPagamentoOrvalis& operator=(const TFormaPagamentoOrvalis&) = delete;

  // Inputs.
  TColPedidos Pedidos;
  QString CodEmpresa, NumNF, Serie;
  // "VP": an invoice of several orders whose closing is kept per number and series.
  QString TipoPedido;
  QString CodCliente;
  // Instalments due on it count as at sight; digital payments take it as their date.
  QDate DataVenda;
  QString CodOrcamento;
  bool AjustarVencimentosOrcamento = false;
  bool MarcarCredito = false;

  // Outputs.
  double ValorDinheiro = 0, ValorCredito = 0, ValorTroco = 0;
  QString OrigemCredito;
  bool PossuiCredito = false, CreditoEncontrado = false;
  TFormaConvenio Convenios;
  TFormaCheque Cheques;
  TFormaBanco Bancos;
  // PrazoInformado: a term was found for the sale (kept even with a zero amount).
  TCondicaoPagamento CondicaoPagamento;
  TFormaFinanciamento Financiamento;
  TColCreditos Creditos;
  TColPagamentoDigital PagamentosDigitais;

  // Whether the gathered forms make it a sale at sight: cash, credit, bank
  // money, cheques and instalments due on the sale date are at sight; an
  // agreement or amount on account with term "000" is at sight only when no
  // form came before it; a financing, a later cheque or instalment, or any
  // other term is not. Nothing gathered is not at sight.
  bool PagamentoAVista() const;
};
