#include "reporting/reporttool/URegistroJanelasRelatorios.h"

#include "controles/UCatalogoJanelas.h"
#include "reporting/reporttool/UFGRelExporta.h"
#include "reporting/reporttool/UFGRelInQryLay.h"
#include "reporting/reporttool/UFGRelRelatorio.h"

#include <QPointer>

void PRegistraJanelasRelatorios()
{
  // One import window at a time: the menu reuses it while it is open.
  TCatalogoJanelas::registrar(QString::fromLatin1(TFGRelInQryLay::kChaveAcesso), [](QWidget* pai) -> QWidget* {
    static QPointer<TFGRelInQryLay> janela;
    if (!janela) janela = new TFGRelInQryLay(pai);
    return janela;
  });
  // One banded report window at a time: the menu shows the open one again.
  TCatalogoJanelas::registrar(QString::fromLatin1(TFGRelRelatorio::kChaveAcesso), [](QWidget* pai) -> QWidget* {
    static QPointer<TFGRelRelatorio> janela;
    if (!janela) janela = new TFGRelRelatorio(pai);
    return janela;
  });
  // One export window at a time, reused while it is open.
  TCatalogoJanelas::registrar(QString::fromLatin1(TFGRelExporta::kChaveAcesso), [](QWidget* pai) -> QWidget* {
    static QPointer<TFGRelExporta> janela;
    if (!janela) janela = new TFGRelExporta(pai);
    return janela;
  });
}
