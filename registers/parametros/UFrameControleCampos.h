#pragma once
// The "Controle de Campos" tab of the general parameters window: the
// mandatory-field boxes of products and customers ("Subgrupo" requires
// "Grupo"), the controlled fields with the users allowed to alter each one,
// and the paint converter with its manufacturers.
//
// The owning window loads the tab in two steps (PCarregaCampos early,
// PCarregaRestante once the rest of its settings are in) and saves it in two
// (PGravaCampos, PGravaConversor). The saves join the transaction running on
// the shared connection, so the window's save commits or drops them with the
// rest of its tables.
#include <QMap>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <memory>

class QCheckBox;
class QGroupBox;
class QListWidget;
class QPushButton;
class TControleCamposRegras;
class TDadosMemoria;
class TGradeDados;

class TFrameControleCampos : public QWidget {
  Q_OBJECT
public:
  explicit TFrameControleCampos(QWidget* pai = nullptr);
  ~TFrameControleCampos() override;

  // The mandatory boxes from the parameter service; the controlled fields with
  // their users, the list on the field of Id 1.
  void PCarregaCampos();
  // The pre-sale tax box by the branch's DAV settings; the paint converter.
  void PCarregaRestante(const QString& filial);
  // Every mandatory pair, then every user's permission of every field.
  void PGravaCampos();
  // UTILIZACONVERSORTINTAS and, while it is checked, each manufacturer's use.
  void PGravaConversor();

  // Handlers.
  void chkGrupoClick();
  void chkSubGrupoClick();
  void grdUsuariosRotinasDblClick();
  void grdUsuariosRotinasTitleClick(int coluna);
  void btnInfoComissaoClick();
  void ckbConversorTintasClick();
  void btnAjudaConversorTintasClick();

  // The users of the controlled field shown in the grid.
  TDadosMemoria* usuariosAtuais() const;
  int campoAtual() const;

protected:
  bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
  void PMostraUsuarios();
  void PCarregaFabricantes();

  std::unique_ptr<TControleCamposRegras> m_regras;
  QList<QCheckBox*> m_obrigatorios; // in the order of their pairs
  QCheckBox* m_grupo = nullptr;
  QCheckBox* m_subGrupo = nullptr;
  QCheckBox* m_tpoPrevenda = nullptr;
  QGroupBox* m_grupoClientes = nullptr;
  QListWidget* m_rotinas = nullptr;
  TGradeDados* m_usuarios = nullptr;
  QMap<int, TDadosMemoria*> m_usuariosPorCampo; // owned by this widget
  TDadosMemoria* m_vazio = nullptr;
  QPushButton* m_infoComissao = nullptr;
  QCheckBox* m_conversor = nullptr;
  QListWidget* m_fabricantes = nullptr;
  QPushButton* m_ajudaConversor = nullptr;
  QStringList m_impedimentos;
  QList<QPixmap> m_imagens;
};
