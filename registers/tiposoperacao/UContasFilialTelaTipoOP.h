#pragma once
// The entry of the ledger accounts per branch on the SPED tab of the
// operation-type register: the group "Contas Contábeis Por Filial " with the
// branch and account inputs, the kind ("&Revenda" / "&Serviço", kind 4 only),
// "&Adicionar" and the read-only grid of the rows, whose "Limpar" column
// deletes a row. The rows themselves are the window's TContasFilialTipoOP,
// stored with the type inside its save's (or deletion's) transaction.
//
// The group is shown, in place of the single account and the resale/service
// pair, only when the accounting parameters keep accounts per branch
// (PARACTB.CONTASPORFILIAL = "S", read when the window is made and only when
// the table and column exist).
#include <QObject>
#include <QString>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class TCadTipoOP;
class TComboLookup;
class TDadosMemoria;
class TGradeDados;
class TGrupoItensTipoOp;

class TContasFilialTelaTipoOP : public QObject {
  Q_OBJECT
public:
  // Builds the group on the window's SPED "Contas Contábeis" page.
  explicit TContasFilialTelaTipoOP(TCadTipoOP& janela);

  bool ContasPorFilial() const { return m_porFilial; }

  // Shows the per-branch group or the single-account controls.
  void PVisibilidadeContasContabeis();
  // Clearing the fields: the inputs emptied, the branch and account lists and
  // the grid's rows closed (showing a type or Inclusão opens them again).
  void PLimpaContasPorFilial();
  // The inputs' enabling for the kind and the mode.
  void PHabilitaContasPorFilial(bool habilita);
  // The branch typed among the active branches (an empty one passes).
  bool FValidaFilialConta();
  // The account typed among the branch's accounts (an empty one passes).
  bool FValidaContaFilial();
  // "&Adicionar": both checks, then the row added or replaced.
  void btnAdicionarClick();
  // Adds (or replaces) the row of the typed branch and the chosen kind.
  void PAdicionaContaPorFilial();
  // Deletes the grid's current row.
  void PRemoveContaPorFilial();
  // Copies the grid's current row back into the inputs.
  void grdCtaCtbFilialDblClick();
  // Enter leaving one of the inputs; true when it was one of them.
  bool FSaiComEnter(QWidget* foco);

  // The grid's column of the "Limpar" picture.
  static constexpr int kColunaLimpar = 4;

  QGroupBox* grpContasPorFilial = nullptr;
  QLabel *lblFilial = nullptr, *lblConta = nullptr;
  QLineEdit *edtFilial = nullptr, *edtConta = nullptr;
  TComboLookup *cmbFiliais = nullptr, *cmbContaPorFilial = nullptr;
  TGrupoItensTipoOp* rdgRevendaServico = nullptr;
  QPushButton* btnAdicionar = nullptr;
  TGradeDados* grdCtaCtbFilial = nullptr;
  TDadosMemoria* cdsCtaCtbFilial = nullptr;

protected:
  bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
  void montaControles();
  void carregaFiliais();
  // Opens the accounts of the branch (closed for an empty one).
  void abreContas(const QString& filial);
  void fechaContas();
  void PAtualizaGrade();
  void PLimpaEntradas();
  bool FTipoServicoVisivel() const;

  TCadTipoOP& m_janela;
  bool m_porFilial = false;
  bool m_contasAbertas = false;
};
