#pragma once
// Late-payment interest and fine of an overdue receivable, from the interest
// settings of the receivables parameters (PARAREC).
#include <QDate>
#include <QString>

class TConexaoBanco;

// The interest settings, in PARAREC's order.
struct RegParamJuros {
  QString TipoDiasJuros;    // "1": partly paid documents count from the last partial payment
  double TaxaJuros = 0;     // monthly rate, per cent
  double CarenciaJuros = 0; // grace days after the due date (whole days)
  double JurosVmDolar = 0;  // fine, per cent of the amount
  QString TipoJuros;        // "C": compound; anything else simple
  QString UsarDtMov;
  QString SugereJuros;
};

// The program-wide settings the windows copy in before computing.
extern RegParamJuros ParamJurosAtual;

// Interest, fine and days of delay; all 0 at the start.
struct TResultadoJuros {
  double Juros = 0;
  double Multa = 0;
  int Dias = 0;
};

// Reads the settings from the single PARAREC row (none: all empty and 0).
// A database failure raises EErro "Falha ao buscar PARAREC.\r" + the cause.
void PCarregaParamJuros(TConexaoBanco* conexao, RegParamJuros& parametros);

// The interest and fine of a receivable paid on `dataReferencia`, with
// ParamJurosAtual. The limit date is the first business day on or after the
// due date (FERIADOS and weekends skipped), plus the grace days, again moved
// to a business day; up to it nothing is due. After it the days count from
// the due date, or, for a partly paid document (status "3") under
// TipoDiasJuros "1", from its last partial payment (MOVIREC, TipoMov "05",
// not reversed) or the limit date when later.
void PCalculaJurosAtraso(const QString& situacao, const QString& codEmpresa, const QString& tipoDocto,
                         TResultadoJuros& resultado, TConexaoBanco* conexao, const QString& codCliente,
                         const QString& codDocto, double valor, const QDate& dataReferencia,
                         const QDate& dataVencimento);
