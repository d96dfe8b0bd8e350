#pragma once
// "Cadastro de Localizacao de Materiais": the places where materials are kept
// (LOCALMAT), a short code and a description each. A code typed as an integer
// is kept zero-padded to 8 ("7" is "00000007"); any other code as typed.
// The materials register opens it from its location button through
// FJanelaUnica<TCdLocMat>, as the menu does.
#include "registers/master/UFrmCadastro.h"
#include <memory>

namespace Ui { class TCdLocMatCampos; }

class TCdLocMat : public TFrmCadastro {
  Q_OBJECT
public:
  explicit TCdLocMat(QWidget* pai = nullptr);
  ~TCdLocMat() override;

  static TConfigCadastro configuracao();

protected:
  // A code typed as an integer is zero-padded before the common check.
  bool FValidaChave() override;
  // Alteração, Exclusão and Consulta have a warning of their own on an empty table.
  bool FTabelaVaziaRecusada(TOperacaoCadastro operacao) override;
  // The table read again after a save stands on its first location: an
  // alteration made while browsing goes back to the consultation of that one.
  bool FGravaRegistro(const QString& acao) override;
  // Esc at rest closes the window only for a user who may consult; for any
  // other it cancels, as "&Cancelar" does.
  bool FTeclaEsc() override;
  // The open search grid is left through Esc only: no "Voltar" button in sight.
  bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
  std::unique_ptr<Ui::TCdLocMatCampos> ui;
};
