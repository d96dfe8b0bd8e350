#pragma once
// Menu enabling by the access levels of the user of a login. Every leaf item
// gets a level from TAcessosUsuario; an item with a level other than "0" is
// enabled with its parents, and each rights key of its hint is recorded with
// that level in the in-memory access table (UTabelaAcessos) and in the
// session (TSessao::setNivelAcesso). Items without a level stay disabled and
// record nothing. The menu is walked through the item helpers of the main
// window (shell/principal/UItemMenu.h): component name = objectName(), hint =
// property "hint", sub-items = the item's menu; separators are left alone.
#include "core/base/UExcecao.h"
#include "shell/acesso/UAcessosUsuario.h"
#include <QString>
#include <functional>

class QMenuBar;
class QObject;
class TConexaoBanco;

// The menu definition is wrong (a leaf with a level whose name has more than
// 8 characters, or without a hint). Its box ("Informação", error icon) has
// already been shown when this is raised: the caller ends the program.
class EMenuInvalido : public EErro {
public:
  using EErro::EErro;
};

struct TOpcoesHabilitaMenu {
  TConexaoBanco* conexao = nullptr; // CnOrvalis: CADUSUA, ACESSOMODULO, ACESSOS, FILIAIS
  QString usuario;                  // the user as typed (upper case)
  QString sistema;                  // the running module (SistemaAtual)
  QString empresa;                  // the branch typed in the login
  // The login's caption (progress: "Configurando Níveis de Acessos" and dots); may be empty.
  std::function<void(const QString& legenda)> legenda;
  // The toolbar follows the menu (TMenuPrin::PHabilitaBotoes); may be empty.
  std::function<void()> habilitaBotoes;
};

class THabilitaMenu {
public:
  // Reads the user's access data (database errors reach the caller).
  explicit THabilitaMenu(TOpcoesHabilitaMenu opcoes);

  // Works the levels of every item below `pai` (the QMenuBar, a QMenu or an
  // item with sub-items); true when at least one item below was enabled.
  // Raises EMenuInvalido after showing its box.
  bool PHabilitaMenu(QObject* pai);

  const TAcessosUsuario& acessos() const { return m_acessos; }

private:
  void PAnimaTitulo();
  void registraChaves(const QString& hint, const QString& nivel);

  TOpcoesHabilitaMenu m_opcoes;
  TAcessosUsuario m_acessos;
  bool m_usaCheckout = false;
  int m_pontos = 0;
};

// The login's loading of the access levels: `desabilitaCampos` (the login's
// fields), with progress the caption "Configurando Níveis de Acessos...", the
// session's levels cleared, PHabilitaMenu over the menu bar, and the bar
// enabled when an item was. Raises EMenuInvalido (box already shown).
void PCarregaOpcoes(QMenuBar* menu, const TOpcoesHabilitaMenu& opcoes, bool mostraProgresso,
                    const std::function<void()>& desabilitaCampos = {});
