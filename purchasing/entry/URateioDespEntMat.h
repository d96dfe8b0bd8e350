#pragma once
// The shares of an expense entry over cash accounts ("Rateio de Despesas"),
// without the dialog: the accounts offered (seven digits, debit), the checks
// of a new share in cents, the deletion of one and the check of leaving. The
// shares are only kept here; the header confirmation writes them with the
// entry in its own transaction.
#include "purchasing/entry/UParcelasEntMat.h"
#include <QMap>
#include <QString>
#include <vector>

class TConexaoBanco;

namespace entmat {

// A refused share: the message and the field to correct.
struct TRecusaRateio {
  enum class Campo { Nenhum, Conta, Valor };
  QString mensagem;
  Campo campo = Campo::Nenhum;
  bool limpaCampo = false;
  bool informacao = false; // an information box rather than a warning
  bool aceito() const { return mensagem.isEmpty(); }
};

class TRateioDespEntMat {
public:
  TRateioDespEntMat(const TEntradaRateio& entrada, QMap<QString, QString> contas);

  // The cash accounts that can take a share: CONTACX of seven characters with
  // DC "D", to their descriptions.
  static QMap<QString, QString> FContasCaixa(TConexaoBanco* conexao);
  // The shares stored for the entry (RATNFEMAT of its branch, supplier and number).
  static std::vector<TRateioEntMat> FRateioGravado(TConexaoBanco* conexao, const TEntradaRateio& entrada);
  // A number as the classic float-to-text conversion writes it: "150,5", "40".
  static QString FValorComoTexto(double valor);

  void PInicia(std::vector<TRateioEntMat> rateio);
  const std::vector<TRateioEntMat>& Rateio() const { return m_rateio; }
  const TEntradaRateio& Entrada() const { return m_entrada; }
  const QMap<QString, QString>& Contas() const { return m_contas; }

  bool FContaExiste(const QString& conta) const { return m_contas.contains(conta); }
  QString FDescricao(const QString& conta) const { return m_contas.value(conta); }
  // The cash account left: "Conta Caixa não cadastrada !" when not offered.
  TRecusaRateio FValidaConta(const QString& conta) const;
  // Adds a share of `valor` (rounded to cents) to `conta`, or refuses it.
  TRecusaRateio FInclui(const QString& conta, double valor);
  void PExclui(int indice);

  // The split total and the invoice total, in cents.
  qint64 FTotalRateadoCentavos() const;
  qint64 FTotalNotaCentavos() const;
  double TotalRateado() const { return double(FTotalRateadoCentavos()) / 100; }
  bool FCompleto() const { return FTotalRateadoCentavos() == FTotalNotaCentavos(); }
  // Why the dialog cannot be left yet (empty when the shares equal the total).
  QString FMensagemSaida() const;
  // "<- Este valor deve ser igual a : " and the invoice total.
  QString FTextoTotal() const;

private:
  TEntradaRateio m_entrada;
  QMap<QString, QString> m_contas;
  std::vector<TRateioEntMat> m_rateio;
};

} // namespace entmat
