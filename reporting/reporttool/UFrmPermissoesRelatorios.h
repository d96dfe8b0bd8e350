/*
 * Declares two dialogs that each hold a TPermissoesRelatorios of their own, so neither reaches the
 * other's rights object. The first intercepts keyboard, filtered and show events through protected
 * overrides and routes the work to private handlers for the grid, the user fields and the buttons;
 * the second needs just showEvent and its OK handler. The widgets are public pointers that start
 * null.
 */
#pragma once
// Windows of the report rights: "Relaciona Usuário x Relatórios" marks the
// reports of one user and saves them; "Clonar permissões" copies one user's
// rights to other users.
#include "reporting/reporttool/UPermissoesRelatorios.h"

#include <QDialog>
#include <QList>
#include <QPixmap>
#include <QSet>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class TConexaoBanco;
class TDadosMemoria;
class TGradeDados;

class TFrmRelacionaUsuarioRelatorios : public QDialog {
  Q_OBJECT
public:
  explicit TFrmRelacionaUsuarioRelatorios(TConexaoBanco* conexao, QWidget* pai = nullptr);

  QLineEdit* edtUsuario = nullptr;
  QComboBox* cmbUsuarios = nullptr;
  TGradeDados* grdRelatorios = nullptr;
  QCheckBox* chkTodosRelatorios = nullptr;
  QPushButton* btnOk = nullptr;
  QPushButton* btnCancelar = nullptr;
  QPushButton* btnSair = nullptr;
  QPushButton* btnClonarPermissoes = nullptr;
  // Gives out the dialog's own pointer, not a copy: a caller that changes the data changes what
  // the dialog works on. It is null until m_relatorios is assigned.
  TDadosMemoria* dados() const { return m_relatorios; }
  // In Qt both accept() and reject() end in done(), so this override meets either way of closing
  // the dialog.
  void done(int resultado) override;

protected:
  bool eventFilter(QObject* alvo, QEvent* evento) override;
  void keyPressEvent(QKeyEvent* evento) override;
  void showEvent(QShowEvent* evento) override;

private:
  bool grdRelatoriosKeyDown(QKeyEvent* tecla);
  void grdRelatoriosTitleClick(int coluna);
  void cmbUsuariosEnter();
  void edtUsuarioChange();
  void edtUsuarioExit();
  void cmbUsuariosClick();
  void grdRelatoriosDblClick();
  void chkTodosRelatoriosClick();
  void btnOkClick();
  void btnClonarPermissoesClick();
  void PCarregaRelatorios();
  void PCarregaPermissoes(const QString& usuario);
  void PDesmarcaTodos();
  void PReinicia();
  bool usuarioOferecido(const QString& usuario) const;

  // Unlike the pointers around it, this one has no default value, so the constructor has to set
  // it.
  TConexaoBanco* m_conexao;
  ExprRelatorio::TPermissoesRelatorios m_permissoes;
  TDadosMemoria* m_relatorios = nullptr;
  QSet<QString> m_oferecidos;
  QList<QPixmap> m_imagens;
};

class TFrmClonarPermissoes : public QDialog {
  Q_OBJECT
public:
  explicit TFrmClonarPermissoes(TConexaoBanco* conexao, QWidget* pai = nullptr);

  QComboBox* cmbUsuarios = nullptr;
  QListWidget* chkListUsuarios = nullptr;
  QPushButton* btnOk = nullptr;
  QPushButton* btnCancelar = nullptr;

protected:
  void showEvent(QShowEvent* evento) override;

private:
  void btnOkClick();
  ExprRelatorio::TPermissoesRelatorios m_permissoes;
};
