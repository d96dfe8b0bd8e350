/*
 * Prints through one QPrinter shared by the whole program, which the printer dialog changes in
 * place, so a choice made there holds for later printing. FImprimeNaImpressoraWindows checks that
 * there is somewhere to print, then lets the caller's function paint.
 */
#include "reporting/textprint/UImpressoraWindows.h"
#include "core/controles/UExecutorModal.h"
#include <QFile>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

QPrinter& FImpressoraWindows()
{
  // Lives until the process ends (after the application object is gone).
  static QPrinter* impressora = new QPrinter(QPrinter::HighResolution);
  return *impressora;
}

bool FImpressoraWindowsDisponivel()
{
  QPrinter& p = FImpressoraWindows();
  // PDF output needs a file name but no installed printer.
  if (p.outputFormat() == QPrinter::PdfFormat) return !p.outputFileName().isEmpty();
  return !p.printerName().isEmpty() || !QPrinterInfo::defaultPrinterName().isEmpty();
}

bool FImprimeNaImpressoraWindows(const std::function<bool(QPrinter*)>& pintar, QString* erro)
{
  QPrinter& p = FImpressoraWindows();
  if (!FImpressoraWindowsDisponivel()) {
    if (erro) *erro = QStringLiteral("Nenhuma impressora instalada.");
    return false;
  }
  // On a real printer there is no file to protect, so painting goes straight to it.
  if (p.outputFormat() != QPrinter::PdfFormat) {
    const bool ok = pintar(&p);
    if (!ok && erro) *erro = QStringLiteral("A impressora não aceitou o documento.");
    return ok;
  }
  const QString destino = p.outputFileName();
  const QString temporario = destino + QStringLiteral(".parcial");
  p.setOutputFileName(temporario);
  bool ok = pintar(&p);
  // Restored at once, also after a failure: the printer is shared, and the next print must find
  // the file the user chose.
  p.setOutputFileName(destino);
  if (ok) {
    // QFile::rename does not replace an existing file.
    QFile::remove(destino);
    ok = QFile::rename(temporario, destino);
  }
  if (!ok) {
    QFile::remove(temporario);
    if (erro) *erro = QStringLiteral("Não foi possível gravar o arquivo ") + destino;
  }
  return ok;
}

bool FConfiguraImpressoraWindows(QWidget* pai)
{
  QPrintDialog dialogo(&FImpressoraWindows(), pai);
  dialogo.setWindowTitle(QStringLiteral("Selecionar Impressora"));
  return TExecutorModal::FExecuta(&dialogo) == QDialog::Accepted;
}
