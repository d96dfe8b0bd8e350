#pragma once
// "Cadastro de Modelos de NF": the fiscal document models (MODELOSNF) that
// issued and received invoices refer to: a two-character code, a description
// and whether documents of the model carry an access key. The classic register
// window with a browse grid of every model always on display; a double click
// or Enter on a grid row shows that row for browsing.
//
// Opened by the purchase-invoice entry window: FJanelaUnica<TCadModeloNF>(pai)
// gives the single window, shown as an MDI child.
#include "registers/master/UFrmCadastro.h"
#include <memory>

class QCheckBox;
class TDadosMemoria;

class TCadModeloNF : public TFrmCadastro {
  Q_OBJECT
public:
  explicit TCadModeloNF(QWidget* pai = nullptr);
  ~TCadModeloNF() override;

  // The browse grid's row shown for browsing (mode "P").
  void PModoConsulta();
  // Whether issued (NFSAIDC) or received (NFENTRC) invoices use the model.
  bool FModeloEmUso(const QString& modelo);

  TGradeDados* GridPesquisa() const { return m_gridPesquisa; }

public slots:
  void BtOkModeloClick();

protected:
  void HabilitaOpcao() override;
  void POpVisiveis() override;
  bool FValidaChave() override;
  QString FMotivoEmUso() override;
  void PExclui(bool daGrade) override;
  bool FTeclaEnter() override;
  bool FTeclaAcima() override;

private:
  void PReabreGrade();
  // Inserts ("I") or updates ("A") the model on display in one transaction;
  // false after showing the failure.
  bool FGravaModelo(const QString& acao);
  // Deletes the model in one transaction, its use checked again inside;
  // false after showing why nothing was deleted.
  bool FExcluiModelo(const QString& modelo);

  QLineEdit* m_codigo = nullptr;
  QLineEdit* m_descricao = nullptr;
  QCheckBox* m_possuiChave = nullptr;
  TGradeDados* m_gridPesquisa = nullptr;
  std::unique_ptr<TDadosMemoria> m_dadosGrade;
};
