#pragma once
// The closing row of a receivable liquidation (ENCELIQ): one per
// liquidation, keyed by branch and the G_ENCELIQ sequence that its
// receivable movement (MOVIREC.SEQUENCIAENCELIQ) also carries, with the
// amount received in the column of the way it was received. Written inside
// the caller's transaction.
#include <QDate>
#include <QString>

class TConexaoBanco;
class TConsulta;

struct TEnceLiq {
  QString CodEmpresa;
  QString CodPessoa;          // the customer
  QString TipoDocto;
  QString Documento;
  QString Origem = QStringLiteral("Receber");
  QString TelaLiq = QStringLiteral("1");
  QDate DataLiq;
  double VlrDinheiro = 0, VlrCartao = 0, VlrCheque = 0, VlrDeposito = 0, VlrCredito = 0;
  QString NumOrd, NumOrd2;
  int Sequencia = 0;
};

// How a liquidation was received, from its integrations and its operation
// type: cash, else cheque, else deposit, else card (TIPOVINCULO "A" with
// OPCAOVINCULO "2"), else cash; the amount goes into that column only.
void PDistribuiValorEnceLiq(TEnceLiq& linha, double valor, bool caixa, bool preDatado, bool bancos,
                            const QString& tipoVinculo, const QString& opcaoVinculo);

void PGravaEnceLiq(TConexaoBanco* conexao, const TEnceLiq& linha);
// The same on the caller's query, which keeps the statement set up from one
// row to the next (it must serve nothing else).
void PGravaEnceLiq(TConsulta& consulta, const TEnceLiq& linha);
