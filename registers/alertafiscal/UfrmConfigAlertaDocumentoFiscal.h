#pragma once
// "Configuração de Alerta de Documento Fiscal": the fiscal-alert settings of
// one branch (whether the Sintegra reminder is on, its first month and day,
// the users to remind) and the e-mail settings the Sintegra generator uses
// to mail the file to the branch's accountant. The branch register opens it
// with PAbreConfiguracao; storing keeps the window open.
//
// The month/year and day checks run when their edit is left with Enter and
// again, with the Sintegra box ticked, on "&Ok"; leaving an edit otherwise
// checks nothing.
#include "core/controles/UFrmBasico.h"
#include "core/email/UConfigEmail.h"
#include <QString>
#include <memory>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QStatusBar;
class QToolButton;
class TConfiguraalertafiscal;
class TColUsuarioalertafiscal;

class TfrmConfigAlertaDocumentoFiscal : public TFrmBasico {
  Q_OBJECT
public:
  explicit TfrmConfigAlertaDocumentoFiscal(QWidget* pai = nullptr);
  ~TfrmConfigAlertaDocumentoFiscal() override;

  // Creates the window for the branch, fills it, shows it modally and frees it.
  static void PAbreConfiguracao(const QString& codempresa);

  void setCodempresa(const QString& codempresa) { m_codempresa = codempresa; }
  const QString& codempresa() const { return m_codempresa; }

  // Steps.
  void PCarregaUsuarios();
  void PMostraDados();
  void PLimpaCampos();
  void PMarcaUsuarios(bool marcar);
  bool FVerificaMarcados(bool exigeTodos) const;
  bool FValidaMesAno();
  bool FValidaDia();
  void PGrava();

  // Handlers.
  void chkMarcarTodosUsuariosClick();
  void clbUsuariosAlertadosClickCheck();
  void btnConfigEmailClick();
  void btnDetalhaConfigEmailClick();
  void btnOKClick();
  void btnLimparClick();
  void btnSairClick();

  // The month/year edit's text as shown ("  /    " when empty).
  QString textoMesAno() const;

  // Controls.
  QCheckBox* chkAlertaSintegra() const { return m_chkAlertaSintegra; }
  QLineEdit* edtMesAnoInicioAlerta() const { return m_edtMesAno; }
  QLineEdit* edtDiaInicioAlerta() const { return m_edtDia; }
  QCheckBox* chkMarcarTodosUsuarios() const { return m_chkMarcarTodos; }
  QListWidget* clbUsuariosAlertados() const { return m_clbUsuarios; }
  QPushButton* btnOK() const { return m_btnOK; }
  QPushButton* btnLimpar() const { return m_btnLimpar; }
  QPushButton* btnSair() const { return m_btnSair; }
  QPushButton* btnConfigEmail() const { return m_btnConfigEmail; }
  QToolButton* btnDetalhaConfigEmail() const { return m_btnDetalhaConfigEmail; }

  // The configuration read at opening or stored last (none when the branch has none).
  const TConfiguraalertafiscal* configuracao() const { return m_configuracao.get(); }
  TConfigEmail& configEmail() { return m_configEmail; }

  bool FTeclaEsc() override;
  bool FTeclaEnter() override;
  bool FTeclaAcima() override;

private:
  void montaTela();
  void marcaTodosPelaLista();
  QListWidgetItem* itemDoUsuario(const QString& usuario) const;

  QString m_codempresa;
  std::unique_ptr<TConfiguraalertafiscal> m_configuracao;
  std::unique_ptr<TColUsuarioalertafiscal> m_usuarios;
  TConfigEmail m_configEmail;
  // Set while the list changes the "every user" box, so that its handler
  // does not tick or untick the list back.
  bool m_silenciaMarcarTodos = false;

  QCheckBox* m_chkAlertaSintegra = nullptr;
  QLabel* m_lblMesAno = nullptr;
  QLineEdit* m_edtMesAno = nullptr;
  QLabel* m_lblDia = nullptr;
  QLineEdit* m_edtDia = nullptr;
  QGroupBox* m_grbUsuarios = nullptr;
  QCheckBox* m_chkMarcarTodos = nullptr;
  QListWidget* m_clbUsuarios = nullptr;
  QToolButton* m_btnDetalhaConfigEmail = nullptr;
  QPushButton* m_btnConfigEmail = nullptr;
  QPushButton* m_btnOK = nullptr;
  QPushButton* m_btnLimpar = nullptr;
  QPushButton* m_btnSair = nullptr;
  QStatusBar* m_statusBar = nullptr;
};
