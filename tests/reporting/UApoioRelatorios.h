#pragma once
// Support of the report output tests: modal windows and file dialogs answered
// from a script, golden files, file reading, and a fixture whose program
// connections and printing environment point at the test's database.
#include "UBancoTeste.h"
#include "URoteiroMensagens.h"
#include "core/bd/UConexaoBanco.h"
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QDialog;
class QWidget;

namespace teste {

// Each modal window is handed, shown, to the next handler of the queue
// (which drives it and returns the result); without handlers it is closed.
class TModaisRoteiro {
public:
  using TManipulador = std::function<int(QDialog*)>;
  TModaisRoteiro();
  ~TModaisRoteiro();
  void depois(TManipulador m) { m_fila.append(std::move(m)); }
  const QStringList& titulos() const { return m_titulos; }

private:
  QList<TManipulador> m_fila;
  QStringList m_titulos;
};

// File dialogs answered in order; each request is recorded.
class TArquivosRoteiro {
public:
  struct TPedido {
    bool salvar;
    QString titulo;
    QString nome;  // the name proposed
  };
  TArquivosRoteiro();
  ~TArquivosRoteiro();
  void responder(const QString& caminho) { m_respostas.append(caminho); }
  const QList<TPedido>& pedidos() const { return m_pedidos; }

private:
  QString proxima();
  QStringList m_respostas;
  QList<TPedido> m_pedidos;
};

QByteArray lerArquivo(const QString& caminho);
void gravarArquivo(const QString& caminho, const QByteArray& bytes);
QByteArray golden(const QString& nome);
// One part of a zip package (a workbook's sheet, say); empty when missing.
QByteArray parteDoZip(const QString& arquivo, const char* parte);
// Types the text into the widget as key presses (what the user types).
void digitar(QWidget* alvo, const QString& texto);
void tecla(QWidget* alvo, int codigo);
// Runs the event loop's pending work (posted events, zero timers).
void processarEventos(int vezes = 5);

} // namespace teste

// A database test with the program's connections on the test database, the
// session's module "PAG", branches "01" and "02" (none logged) and scripted messages.
class TesteImpressao : public TesteComBanco {
protected:
  void SetUp() override;
  void TearDown() override;
  std::shared_ptr<TRoteiroMensagens> mensagens;
  // Logs the branch in the session.
  void logaFilial(const QString& codigo);
  // This computer's name, as the settings store it.
  static QString computador();
};
