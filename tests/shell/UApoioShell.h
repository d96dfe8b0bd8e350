#pragma once
// Fixture of the main window and login tests: a fresh database with users
// to log in, the main window built on it (not shown unless a test shows it),
// message boxes and modal dialogs scripted, and the end of the program
// counted instead of done.
#include "UBancoTeste.h"
#include "URoteiroMensagens.h"
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QDialog;
class QMdiSubWindow;
class QWidget;
class TMenuPrin;
class TTelaSenha;

// The program as a new start leaves it, on the given database: its
// connections, parameters, printer settings, rights, windows and globals.
void PRecomecaProgramaNoBanco(const QString& banco);

// The frame of the working area that holds a window (null outside one).
QMdiSubWindow* molduraDaJanela(QWidget* janela);

class TesteShell : public TesteComBanco {
protected:
  TesteShell();
  ~TesteShell() override;
  void SetUp() override;
  void TearDown() override;

  // Builds the main window (after the test prepared its rows).
  TMenuPrin* menu();
  // The login dialog as a showing leaves it: fields enabled and the branch list filled.
  TTelaSenha* mostraLogin();
  // Fills the login and presses "&Ok"; the date is left as shown when empty.
  void entra(const QString& usuario, const QString& senha, const QString& filial = QStringLiteral("01"),
             const QString& data = {});
  // What the scripted modal dialogs do, by dialog (returns the result code).
  void aoExibirDialogo(std::function<int(QDialog*)> f);
  // A plain window registered in the catalogue under the key.
  static void registraJanela(const QString& chave);

  QString hoje() const;
  // The texts of the boxes shown since the last call (or since the script was installed).
  QStringList novasMensagens();

  std::shared_ptr<TRoteiroMensagens> roteiro;
  int encerramentos = 0;
  int m_mensagensVistas = 0;
  const TRoteiroMensagens* m_roteiroVisto = nullptr;

private:
  std::unique_ptr<TMenuPrin> m_menu;
};
