#pragma once
// The program's icon, drawn at the sizes window frames, task bars and
// dialogs ask for; installed on the application so that every window and
// dialog shows it instead of the toolkit's.
#include <QIcon>

QIcon FIconePrograma();
// Sets the icon on the application (windows that set none take it from there).
void PInstalaIconePrograma();
