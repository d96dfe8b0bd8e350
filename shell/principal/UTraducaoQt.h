#pragma once
// Qt's own texts (standard dialogs, the edit context menu, tooltips of the
// title bar) in Brazilian Portuguese.
class QTranslator;

// Installs Qt's Brazilian Portuguese translation in the application; the
// translator belongs to the application. Null when the file is missing.
QTranslator* FInstalaTraducaoQt();
