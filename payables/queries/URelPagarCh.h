#pragma once
// "Relatórios de Contas a Pagar/Cheques" without any widget: what is still to
// be paid in a branch range and a due-date period, in due-date order: the
// open payables (SITUACAO "1", "3" or "5") and the issued post-dated cheques
// not yet posted (LANCADO "N" or empty), optionally of one supplier and an
// issue period; one line each, subtotals per due date or once at the end,
// and the grand total, on 159 columns. Every value is bound.
#include <QDate>
#include <QList>
#include <QString>

class TConexaoBanco;
class TPrintFast;

struct TFiltroRelPagarCh {
  QString CodEmpresa1, CodEmpresa2;
  QString CodFornec;  // empty: every supplier
  QDate DataIni, DataFim;
  QDate DataEmissaoIni, DataEmissaoFim;
};

struct TLinhaRelPagarCh {
  QString CodEmpresa;
  QDate Vencimento;
  QString Historico;
  QString NomeBanco;   // bank name "-" portfolio (payables) or account (cheques)
  QString Fornecedor;  // code, a blank, name
  QString CodDocto;    // the cheque number for cheques
  QDate Emissao;
  QString TipoDocto;   // "CH" for cheques
  double Valor = 0;
};

inline constexpr int kLarguraRelPagarCh = 159;

// True when the issue period is the whole range an empty one stands for:
// then payables and cheques without an issue date are listed too.
bool FSemPeriodoEmissao(const TFiltroRelPagarCh& filtro);
// The statement: parameters PCodEmpresa1, PCodEmpresa2, PDataIni, PDataFim,
// PDataEmissaoIni, PDataEmissaoFim and, when filled, PCodFornec.
QString FSqlRelPagarCh(const TFiltroRelPagarCh& filtro);
QList<TLinhaRelPagarCh> FLinhasRelPagarCh(TConexaoBanco* conexao, const TFiltroRelPagarCh& filtro);

// Prints the report on `motor` (header texts, page width, lines, totals, end
// of document). `periodo`: the due period as the fields show it. The print
// configuration is the caller's.
void PImprimeRelPagarCh(TPrintFast* motor, const QList<TLinhaRelPagarCh>& linhas, bool totalizarPorData,
                        const QString& dataIni, const QString& dataFim);
