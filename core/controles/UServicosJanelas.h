#pragma once
// What the shared windows and dialogs take from the neighbouring services of
// the program (the session, the access levels, the usage analytics and the
// fiscal-document settings, the manager's release): each is a function that
// the program registers when it starts. Until one is registered the safe
// answer stands: nothing is posted, no user or branch is logged, the access
// level is "1" (consultation only), no fiscal document kind is in use and no
// manager's release is granted.
#include <QString>
#include <functional>

class QWidget;

struct TUsoFiscal {
  bool nfe = false;
  bool nfce = false;
  bool nfse = false;
  bool paraSat = false; // table PARASAT exists with a CODEMPRESA column
};

class TServicosJanelas {
public:
  TServicosJanelas() = delete;

  // Called with a window's caption every time the window is shown.
  static void setAvisoExibicao(std::function<void(const QString& legenda)> f);
  static void PAvisaExibicao(const QString& legenda);

  // The logged user's access level ("0" to "3") for a screen key.
  static void setNivelAcesso(std::function<QString(const QString& tela)> f);
  static QString FNivelAcesso(const QString& tela);

  // Login of the logged user and code of the logged branch.
  static void setUsuarioLogado(std::function<QString()> f);
  static QString FUsuarioLogado();
  static void setFilialLogada(std::function<QString()> f);
  static QString FFilialLogada();

  // Which fiscal document kinds the logged branch uses.
  static void setUsoFiscal(std::function<TUsoFiscal()> f);
  static TUsoFiscal FUsoFiscal();

  // The manager's release asked over the parent window: true when it was
  // granted. FSenhaAlcada takes any supervisor's consent; FVerificaSenhaAlcada
  // takes a manager's only.
  static void setSenhaAlcada(std::function<bool(QWidget* pai)> f);
  static bool FSenhaAlcada(QWidget* pai);
  static void setVerificaSenhaAlcada(std::function<bool(QWidget* pai)> f);
  static bool FVerificaSenhaAlcada(QWidget* pai);

  // Forgets every registered function (tests).
  static void PLimpa();
};
