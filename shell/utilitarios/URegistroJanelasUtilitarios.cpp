#include "shell/utilitarios/URegistroJanelasUtilitarios.h"
#include "core/controles/UCatalogoJanelas.h"
#include "shell/utilitarios/UFCalendario.h"
#include "shell/utilitarios/UFCoLog.h"

void PRegistraJanelasUtilitarios()
{
  // Utilitários > Utilitários > Calendário, and the main window's btCalendario.
  TCatalogoJanelas::registrar(QString::fromLatin1(TFCalendario::kChaveAcesso), [](QWidget* pai) -> QWidget* {
    return TFCalendario::FCalendario ? TFCalendario::FCalendario : new TFCalendario(pai);
  });
  // Utilitários > Utilitários > Agenda, and the main window's btAgenda.
  TCatalogoJanelas::registrar(QString::fromLatin1(TFCalendAgenda::kChaveAcesso), [](QWidget* pai) -> QWidget* {
    return TFCalendAgenda::FCalendAgenda ? TFCalendAgenda::FCalendAgenda : new TFCalendAgenda(pai);
  });
  // Utilitários > Consulta Log.
  TCatalogoJanelas::registrar(QString::fromLatin1(TFCoLog::kChaveAcesso), [](QWidget* pai) -> QWidget* {
    return TFCoLog::FCoLog ? TFCoLog::FCoLog : new TFCoLog(pai);
  });
}
