#pragma once
// Support of the register tests: a database test with the program's
// connections on the test database, the module "PAG", user ADMIN and branch
// "01" logged, scripted messages and modal windows, an access level the test
// sets, and helpers that drive a window as the user does (keys, typing).
#include "UBancoTeste.h"
#include "URoteiroMensagens.h"
#include "core/bd/UConexao.h"
#include "core/bd/UConexaoBanco.h"
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QStringList>
#include <functional>
#include <memory>

class QDialog;
class QWidget;

class TesteCadastro : public TesteComBanco {
protected:
  void SetUp() override;
  void TearDown() override;

  // Shows the window (created by the opener) as the active window.
  template <typename T> T* abre(const std::function<T*()>& abridor)
  {
    T* j = abridor();
    mostra(j);
    janela = j;
    return j;
  }
  void mostra(QWidget* j);

  // A key (and its text) pressed on the focused widget of the window.
  void tecla(int codigo, const QString& texto = {});
  void teclaEm(QWidget* alvo, int codigo, const QString& texto = {});
  // Characters typed into the focused widget, one key at a time.
  void digita(const QString& texto);
  // The field focused, given the text and left with the key.
  void saiCom(QLineEdit* campo, const QString& texto, int teclaSaida = Qt::Key_Return);
  static void processa();

  QPushButton* bt(const char* nome) const { return janela->findChild<QPushButton*>(QString::fromLatin1(nome)); }
  QLineEdit* ed(const char* nome) const { return janela->findChild<QLineEdit*>(QString::fromLatin1(nome)); }
  QWidget* foco() const { return QApplication::focusWidget(); }
  // Names of the enabled and visible buttons among these.
  QStringList habilitados(const QStringList& nomes) const;
  int contagem(const QString& sql) { return valor(sql).toInt(); }
  QString ultimaMensagem() const { return mensagens->ultimoTexto(); }
  // Texts of the boxes shown since the last call.
  QStringList novasMensagens();

  // An empty, committed MVINTEG as the register writes it.
  void garanteMvInteg();

  QString nivel = QStringLiteral("3");
  QStringList niveisPedidos;  // rights keys asked for
  std::shared_ptr<TRoteiroMensagens> mensagens;
  QPointer<QWidget> janela;

private:
  int m_lidas = 0;
};

// Receives the addresses the program asks the desktop to open.
class TReceptorUrl : public QObject {
  Q_OBJECT
public:
  QList<QUrl> abertas;
public slots:
  void abrir(const QUrl& url) { abertas << url; }
};
