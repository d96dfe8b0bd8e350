#pragma once
// "Cadastro de Status de Clientes": the customer classes (statuses) of
// CLASCLI, a three-digit code and a description, that a customer carries in
// CLIENTE.CODCLASCLI. The customer register opens it from "Inclui Status".
#include "registers/master/UFrmCadastro.h"
#include <memory>

namespace Ui { class TFCdClCliCampos; }

namespace msgclascli {
inline const QString kTabelaVazia = QStringLiteral("Não existe status cadastrado!");
inline const QString kEmUso =
  QStringLiteral("Este Status está sendo utilizado no Cadastro de Clientes,\rnão é possível excluí-lo!");
inline const QString kConfirmaExclusao = QStringLiteral("Confirma Exclusão desta classificação de Cliente ?");
} // namespace msgclascli

class TFCdClCli : public TFrmCadastro {
  Q_OBJECT
public:
  explicit TFCdClCli(QWidget* pai = nullptr);
  ~TFCdClCli() override;

  static TConfigCadastro configuracao();

protected:
  // A class some customer carries is not deleted (FClassificacaoEmUso).
  QString FMotivoEmUso() override;
  void ProximoCod() override;

private:
  std::unique_ptr<Ui::TFCdClCliCampos> ui;
};
