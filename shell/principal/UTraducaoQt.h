#pragma once
// Qt's own texts and formats in Brazilian Portuguese: the application's
// locale (the calendars' weekday and month names, the spin boxes' decimal
// comma) and Qt's translation of its standard dialogs, the edit context menu
// and tooltips of the title bar.
class QTranslator;

// Makes Brazilian Portuguese the application's locale and installs Qt's
// Brazilian Portuguese translation; the translator belongs to the
// application. Null when the translation file is missing (the locale is set
// all the same, and so are the few texts of the file dialog that the
// translation lacks).
QTranslator* FInstalaTraducaoQt();
