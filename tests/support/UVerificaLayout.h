#pragma once
// What a user sees cut in a window, widget by widget: labels, buttons, check
// and radio boxes, group box titles and grid headers narrower or lower than
// their text; a widget lying outside its parent; a layout squeezed below
// its own minimum; a masked field narrower than its mask. Every page of
// every tab is looked at (the tab shown is put back afterwards).
#include <QString>
#include <QStringList>

class QWidget;

namespace teste {

// One line per fault: "<window> > <widget path> (<class>): <what>".
QStringList problemasDeLayout(QWidget* janela);

// The widget with the focus, when it lies in the window, is seen whole
// (not scrolled away nor cut at an edge of a scrolling area, the window's
// own or one the window lies in).
QStringList problemaDoFoco(QWidget* janela);

// The push buttons of the window the user cannot see whole where they are:
// scrolled away with the whole window or cut at an edge of the areas around
// it (the frame that scrolls a large window, the main window's working
// area). A part of the window that scrolls of its own (a register's fields)
// may scroll the buttons among its fields.
QStringList botoesForaDeVista(QWidget* janela);

// The text a widget shows, without the mnemonic marks.
QString textoVisivel(const QString& texto);

} // namespace teste
