#pragma once
// "Cadastro de Fabricantes": the manufacturers (CADFABR) that products refer
// to, with their CNPJ. The customer register opens it.
#include "registers/master/UFrmCadastro.h"
#include <QPointer>
#include <memory>

class QMdiSubWindow;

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
  // Anterior has a warning of its own on an empty table.
  bool FTabelaVaziaRecusada(TOperacaoCadastro operacao) override;
  // In an alteration before a row is chosen the CNPJ is open beside the code:
  // the row found by its code is then opened for editing on its description.
  bool FValidaChave() override;
  // Coming back to this window from another window of the main window
  // abandons a mode in progress (a message box of its own does not).
  void showEvent(QShowEvent* evento) override;
  // Type-ahead of the search grid: the first description that begins with the typed text.
  bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
  bool FValidaCnpj();
  void PRepousoAoVoltar();
  std::unique_ptr<Ui::TFCdFabriCampos> ui;
  bool m_pesquisaCnpj = false;
  QString m_textoGrade;
  bool m_ligadoMdi = false;
  QPointer<QMdiSubWindow> m_ultimaAtiva;
};
