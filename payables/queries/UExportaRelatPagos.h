#pragma once
// The paid payables report as an Excel workbook: the rows of the report's
// statement copied as they count (reversals negated, other supplier types
// left out, reversed payments and reversals only with "Considerar
// Estornos"), with the sheet's labels, masks, hidden columns by layout and
// title lines. No subtotals and no totals.
#include "payables/queries/UConsultaRelatPagos.h"
#include "payables/queries/UImpressaoRelatPagos.h"
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class TConsulta;
class TDadosMemoria;
class TClassGeraRelatorioExcel;

class TExportaRelatPagos {
public:
  // The rows of the open query that the sheet takes (after each query row,
  // copied or not, aoPasso runs).
  static std::unique_ptr<TDadosMemoria> FCopiaDados(TConsulta& q, const TFiltroRelatPagos& f,
                                                    const std::function<void()>& aoPasso = {});
  // The columns left out of the sheet for the layout and boxes chosen.
  static QStringList FCamposOcultos(const TOpcoesImpressaoRelatPagos& o);
  // The report title of a layout.
  static QString FTitulo(int tipo);
  // Title, hidden columns, labels and masks and title lines of the builder.
  static void PConfigura(TClassGeraRelatorioExcel& excel, const TOpcoesImpressaoRelatPagos& o);
};
