#pragma once
// Where a shared window waits for the user: modal dialogs, the file dialogs
// and the colour dialog. The program runs the real ones; tests install
// handlers that drive the dialog's widgets and answer at once, so that nothing
// ever blocks on a modal window.
#include <QColor>
#include <QString>
#include <functional>

class QDialog;
class QWidget;

class TExecutorModal {
public:
  TExecutorModal() = delete;

  // Shows the dialog modally and returns its result code.
  static int FExecuta(QDialog* dialogo);
  static void setExecutor(std::function<int(QDialog*)> executor);

  // File name chosen to save to; empty when cancelled.
  static QString FArquivoSalvar(QWidget* pai, const QString& titulo, const QString& nomePadrao, const QString& filtro,
                                const QString& pasta);
  static void setArquivoSalvar(std::function<QString(const QString& titulo, const QString& nomePadrao)> f);
  // File chosen to open; empty when cancelled.
  static QString FArquivoAbrir(QWidget* pai, const QString& titulo, const QString& filtro);
  static void setArquivoAbrir(std::function<QString(const QString& titulo)> f);
  // File chosen to open, the dialog proposing a file name; empty when
  // cancelled. Tests answer it through their own handler when they set one,
  // else through the plain open handler.
  static QString FArquivoAbrir(QWidget* pai, const QString& titulo, const QString& filtro, const QString& nomePadrao);
  static void setArquivoAbrirComNome(std::function<QString(const QString& titulo, const QString& nomePadrao)> f);
  // Colour chosen; invalid when cancelled.
  static QColor FEscolheCor(QWidget* pai, const QColor& inicial);
  static void setEscolheCor(std::function<QColor(const QColor& inicial)> f);

  // Back to the real dialogs.
  static void PRestaura();
};
