#pragma once
// The program's paper printer: the print system's default printer, or the
// printer (or PDF file) the user last chose in a printer dialog; it lasts for
// the whole run, as the system's printer selection does.
#include <QString>
#include <functional>

class QPrinter;
class QWidget;

QPrinter& FImpressoraWindows();
// A printer to print to: one installed, or a PDF file chosen as the output.
bool FImpressoraWindowsDisponivel();
// Prints through the paper printer. A PDF output is written under a
// temporary name and renamed when complete. False (with the reason) when
// nothing was printed.
bool FImprimeNaImpressoraWindows(const std::function<bool(QPrinter*)>& pintar, QString* erro = nullptr);
// The printer dialog (printer, copies, PDF file); true when confirmed.
bool FConfiguraImpressoraWindows(QWidget* pai);
