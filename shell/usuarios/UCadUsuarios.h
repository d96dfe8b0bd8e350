#pragma once
// "Cadastro de Usuários": the MDI child in which users are created, changed,
// deactivated or deleted and their rights set (access kind of the module,
// the level of every menu option, authorisations, code lists, fingerprints,
// identification card). The window checks and gathers; what is written
// goes through usuarios::PGrava / PExclui in one transaction each.
#include "core/biometria/UDigitais.h"
#include <QHash>
#include <QWidget>
#include <memory>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QMdiSubWindow;
class QPushButton;
class QRadioButton;
class QStatusBar;
class QTableWidget;
class TConexaoBanco;
class TFDlgTpOperUsua;

class TCadUsuarios : public QWidget {
  Q_OBJECT
public:
  static constexpr const char* kChaveAcesso = "CadUsuarios";
  // `menu`: the menu bar whose options make the rights grid (the main window's).
  TCadUsuarios(TConexaoBanco* conexao, const QObject* menu, QWidget* pai = nullptr);
  ~TCadUsuarios() override;

  QString modo() const { return m_modo; }
  int tipoAcesso() const;
  void BtIncClick();
  void BtAltClick();
  void BtExcClick();
  void BtConsultarClick();
  void BtPesqClick();
  void BtListaClick();
  void BtOkClick();
  void BtCancelarClick();
  void PMostraUsuario(const QString& usuario); // as after a search
  bool FConfirmaAbandono();
  void PBotoesPorNivel();
  // The workstation rule; false when the window has to close.
  bool PVerificaAcessoServidor();
  // Whether a database string reaches the database through a host (a workstation).
  static bool FBancoEmEstacao(const QString& caminho);

  bool FValidaUsuario();
  bool FValidaSenha();
  bool FValidaRedigitacao();
  // Refuses a password another user already has, for the companies that
  // ask for it; false after its message.
  bool FSenhaRepetida();

protected:
  bool eventFilter(QObject* alvo, QEvent* evento) override;
  void keyPressEvent(QKeyEvent* evento) override;
  void paintEvent(QPaintEvent* evento) override;
  void showEvent(QShowEvent* evento) override;
  void changeEvent(QEvent* evento) override;
  void closeEvent(QCloseEvent* evento) override;

private:
  struct TLookup;
  void PAoAtivar();
  void montaTela();
  void habilitaCampos(bool sim);
  void limpaCampos();
  void PCarregaUsuario();
  void avisaSemCampoAtivo();
  bool existeUsuario(const QString& usuario);
  void defineTipoAcesso(int tipo);
  void PCarregaOpcoesMenu();
  void mostraNivel(int linha, int nivel);
  int nivelDaLinha(int linha) const;
  void clicaNivel(int linha, int coluna);
  void aplicaFiltro();
  void marcaTodos();
  bool validaCodigo(TLookup& l, bool comEnter);
  void atualizaBotaoCartao();
  void PExcluiUsuario();
  void iniciaOperacao(bool acessoHabilitado);
  void PSelecionaLista(int indice);
  void importaAcessos();
  void marcaReplicacao();
  void cadastroDigitais();
  void cartaoIdentificacao();
  void tiposOperacao();
  void ajustaAutorizacaoDireta();
  void ajustaImpOutrasFiliais();
  bool linhaClientes(int& linha) const;
  // Level of the edited user's customer-register row (found by its path); -1 without one.
  int FNivelAcessoExtenso();

  TConexaoBanco* m_conexao;
  const QObject* m_menu;
  QString m_modo;
  QString m_carregado; // user shown
  bool m_entrada = false; // the last key was Enter
  int m_falhasRedigitacao = 0;
  TDigitais m_digitais;
  QString m_listas[6];
  QString m_precos;
  int m_codigoCartao = 0;
  int m_codigoCartaoCarregado = 0;
  bool m_importado = false;
  QString m_origemImportacao;
  QStringList m_replicar;
  QVariant m_pipedrive;
  bool m_fechando = false;
  bool m_verificouServidor = false;
  QWidget* m_moldura = nullptr;

  QLineEdit* m_usuario = nullptr;
  QLineEdit* m_senha = nullptr;
  QLineEdit* m_reSenha = nullptr;
  QLabel* m_lbReSenha = nullptr;
  QHash<QString, QLineEdit*> m_textos;
  QHash<QString, QDoubleSpinBox*> m_numeros;
  QHash<QString, QCheckBox*> m_marcas;
  QRadioButton* m_mudarSim = nullptr;
  QRadioButton* m_mudarNao = nullptr;
  QCheckBox* m_tipo51 = nullptr;
  QCheckBox* m_tipo55 = nullptr;
  std::vector<std::unique_ptr<TLookup>> m_lookups;
  QRadioButton* m_tipos[3] = {};
  QWidget* m_pnlFiltro = nullptr;
  QLineEdit* m_filtro = nullptr;
  QComboBox* m_marcarTodos = nullptr;
  QPushButton* m_aplicar = nullptr;
  QTableWidget* m_grade = nullptr;
  QList<QPushButton*> m_botoesLista;
  QHash<QString, QPushButton*> m_botoes;
  QStatusBar* m_status = nullptr;
  TFDlgTpOperUsua* m_dlgTpOper = nullptr;
  bool m_usouTpOper = false;
  bool m_usaPerfilCE = false;
};
