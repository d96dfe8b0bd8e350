#pragma once
// The standard message boxes. Boxes go through a presenter: the program
// installs one that shows real message boxes; tests install a scripted one;
// without any (a console process) no box is shown and questions answer yes.
#include <QString>
#include <memory>

class QWidget;

// The icon of a box; Nenhum is a plain box without an icon.
enum class TTipoMensagem { Alerta, Erro, Informacao, Confirmacao, Nenhum };
// The buttons of a box that asks.
enum class TBotoesMensagem { Ok, SimNao, OkCancelar, SimNaoCancelar };
// The button the user pressed (or the default one).
enum class TRespostaMensagem { Sim, Nao, Ok, Cancelar };

class TApresentadorMensagem {
public:
  virtual ~TApresentadorMensagem() = default;
  // A box with only "OK".
  virtual void mostrar(TTipoMensagem tipo, const QString& titulo, const QString& texto) = 0;
  // A question with "&Sim" and "&Não"; true for "&Sim". With padraoNao the
  // default button is "&Não".
  virtual bool confirmar(const QString& titulo, const QString& texto, bool padraoNao) = 0;
  // A box of any icon with the given buttons; padrao is the default button.
  // By default a question box: Sim or Ok when confirmar answers yes.
  virtual TRespostaMensagem perguntar(TTipoMensagem tipo, TBotoesMensagem botoes, const QString& titulo,
                                      const QString& texto, TRespostaMensagem padrao);
};

// Real message boxes (QMessageBox) with the buttons in Portuguese.
class TApresentadorQt : public TApresentadorMensagem {
public:
  void mostrar(TTipoMensagem tipo, const QString& titulo, const QString& texto) override;
  bool confirmar(const QString& titulo, const QString& texto, bool padraoNao) override;
  TRespostaMensagem perguntar(TTipoMensagem tipo, TBotoesMensagem botoes, const QString& titulo,
                              const QString& texto, TRespostaMensagem padrao) override;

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
  // A box of any icon that asks with the given buttons (a warning with Sim and
  // Não, an information box with OK and Cancelar ...). Without a presenter (a
  // console process) it answers Sim or Ok.
  static TRespostaMensagem FPergunta(TTipoMensagem tipo, TBotoesMensagem botoes, const QString& titulo,
                                     const QString& mensagem, TRespostaMensagem padrao);

  // Puts the focus on the control when it can take it now.
  static void PFoco(QWidget* controle);

  // The presenter in use; null means a console process (no boxes).
  static void setApresentador(std::shared_ptr<TApresentadorMensagem> apresentador);
  static TApresentadorMensagem* apresentador();
  // The presenter in use, to put back after a temporary one.
  static std::shared_ptr<TApresentadorMensagem> apresentadorCompartilhado();
};
