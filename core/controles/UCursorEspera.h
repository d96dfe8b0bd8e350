#pragma once
// The hourglass for the length of a scope (a web service asked, a long
// read), put back on every path out of it, exceptions included.
#include <QApplication>

class TCursorEspera {
public:
  TCursorEspera() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~TCursorEspera() { QApplication::restoreOverrideCursor(); }
  TCursorEspera(const TCursorEspera&) = delete;
  TCursorEspera& operator=(const TCursorEspera&) = delete;
};
