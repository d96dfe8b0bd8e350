#pragma once
// The general account balance as an Excel workbook: the export table copied
// from the gathered work table (expenses negated, parties named, cost kinds
// spelt out), its column labels and masks, the columns left out of the sheet,
// the title lines and, in the synthetic form, each row's share of its side as
// a spreadsheet formula.
#include "payables/cashflow/UImpressaoSaldoGeral.h"
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>

class TDadosMemoria;
class TClassGeraRelatorioExcel;
class TConexaoBanco;

class TExportaSaldoGeral {
public:
  explicit TExportaSaldoGeral(TConexaoBanco* conexao) : FImpressao(conexao) {}

  // "Relatório de Saldo de Contas - Sintético (Geral)" and the like.
  static QString FNomeRelatorio(bool sintetico, int configurar);
  // The columns left out of the sheet.
  static QStringList PColunasOcultasExcel(bool sintetico, bool previsoes, bool tipoDespesa);
  // The title lines of the sheet.
  static QStringList FTitulos(bool sintetico, const TOpcoesImpressaoSaldoGeral& o, const QString& nomeFilialLogada,
                              const QDateTime& agora, const QString& tituloSistema, const QString& usuario);

  // The export table from the work table, filtered and ordered.
  void PMontaDadosExcel(TDadosMemoria& cdsTemp, TDadosMemoria& exportacao, bool sintetico,
                        const TOpcoesImpressaoSaldoGeral& o);
  // The workbook generator set up on the export table (labels, masks, hidden
  // columns, titles and, in the synthetic form, the share formulas).
  static void PPreparaGerador(TClassGeraRelatorioExcel& g, TDadosMemoria& exportacao, bool sintetico,
                              const TOpcoesImpressaoSaldoGeral& o, const QStringList& titulos);
  static void PFormulaPercentualExcel(TClassGeraRelatorioExcel& g, TDadosMemoria& exportacao);

  std::function<void()> PAvancaBarra;

private:
  TImpressaoSaldoGeral FImpressao;
};
