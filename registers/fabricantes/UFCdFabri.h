#pragma once
// "Cadastro de Fabricantes": the manufacturers (CADFABR) that products refer
// to, with their CNPJ. The customer register opens it.
#include "registers/master/UFrmCadastro.h"
#include <memory>

namespace Ui { class TFCdFabriCampos; }

class TFCdFabri : public TFrmCadastro {
  Q_OBJECT
public:
  explicit TFCdFabri(QWidget* pai = nullptr);
  ~TFCdFabri() override;

  static TConfigCadastro configuracao();
  // The CNPJ-search switch: F5 in alteration before a row is chosen.
  bool pesquisaCnpj() const { return m_pesquisaCnpj; }

protected:
  // The proposed code cannot be changed: inclusion starts on the CNPJ.
  // Alteration before a row is chosen also takes a CNPJ to look for.
  void PExecutaOpcao() override;
  // A manufacturer that a product uses is not deleted.
  QString FMotivoEmUso() override;
  bool FTeclaF5() override;
  // Type-ahead of the search grid: the first description that begins with the typed text.
  bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
  bool FValidaCnpj();
  std::unique_ptr<Ui::TFCdFabriCampos> ui;
  bool m_pesquisaCnpj = false;
  QString m_textoGrade;
};
