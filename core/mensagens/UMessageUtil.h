#pragma once
// The standard message boxes. Boxes go through a presenter: the program
// installs one that shows real message boxes; tests install a scripted one;
// without any (a console process) no box is shown and questions answer yes.
#include <QString>
#include <memory>

class QWidget;

enum class TTipoMensagem { Alerta, Erro, Informacao, Confirmacao };

class TApresentadorMensagem {
public:
  virtual ~TApresentadorMensagem() = default;
  // A box with only "OK".
  virtual void mostrar(TTipoMensagem tipo, const QString& titulo, const QString& texto) = 0;
  // A question with "&Sim" and "&Não"; true for "&Sim". With padraoNao the
  // default button is "&Não".
  virtual bool confirmar(const QString& titulo, const QString& texto, bool padraoNao) = 0;
};

// Real message boxes (QMessageBox) with the buttons in Portuguese.
class TApresentadorQt : public TApresentadorMensagem {
public:
  void mostrar(TTipoMensagem tipo, const QString& titulo, const QString& texto) override;
  bool confirmar(const QString& titulo, const QString& texto, bool padraoNao) override;

  // The text as a box shows it: each line break of the message ("\r\n", "\r"
  // or "\n") becomes one "\n".
  static QString FTextoCaixa(const QString& texto);
};

class TMessageUtil {
public:
  static bool FAlerta(const QString& mensagem, QWidget* controle = nullptr);
  static bool FErro(const QString& mensagem, QWidget* controle = nullptr);
  static bool FInformacao(const QString& mensagem, QWidget* controle = nullptr);
  static bool FConfirmacao(const QString& mensagem, bool padraoNao = false);
  static bool FConfirmacaoFoco(const QString& mensagem, QWidget* controle);

  // A box under a title of the caller's ("Atenção", "Informação" ...).
  static void PMostra(TTipoMensagem tipo, const QString& titulo, const QString& mensagem);

  // Puts the focus on the control when it can take it now.
  static void PFoco(QWidget* controle);

  // The presenter in use; null means a console process (no boxes).
  static void setApresentador(std::shared_ptr<TApresentadorMensagem> apresentador);
  static TApresentadorMensagem* apresentador();
  // The presenter in use, to put back after a temporary one.
  static std::shared_ptr<TApresentadorMensagem> apresentadorCompartilhado();
};
