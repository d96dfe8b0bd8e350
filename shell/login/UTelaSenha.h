#pragma once
// "Senha Inicial": the login dialog. The main window shows it at its first
// activation; the user switch and the idle-time lock show the same instance
// again. It checks the database engine, takes a user and password, a branch
// and a movement date, refuses entry while a database update holds its lock,
// and on success fills the program-wide values and the session, enables the
// menus by the user's access levels and does the work that follows every
// login. Five failed attempts in the life of the process end the program.
#include <QDialog>
#include <QString>
#include <functional>
#include <memory>

namespace Ui { class TTelaSenha; }
class QAbstractItemView;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class TConexaoBanco;
class TColecaoUsuarioBiometrico;
class TConsulta;
class TTempoOcioso;

class TTelaSenha : public QDialog {
  Q_OBJECT
public:
  explicit TTelaSenha(QWidget* pai = nullptr);
  ~TTelaSenha() override;

  // The single instance while it exists.
  static TTelaSenha* TelaSenha;
  // The instance, created (owned by the application) when missing.
  static TTelaSenha* FInstancia();

  // Controls.
  QLineEdit* Usuario() const;
  QLineEdit* Senha() const;
  QLineEdit* DataMov() const;
  QLineEdit* CodEmpresa() const;
  QComboBox* MostraEmpresa() const;
  QPushButton* BtOk() const;
  QPushButton* BtCancelar() const;
  QLabel* LbEmpresa() const;

  // What the user typed, trimmed (the rights routines read them).
  QString FUsuarioDigitado() const;
  QString FFilialDigitada() const;

  // Handlers.
  void FormShow();
  void FormActivate();
  void Timer1Timer();
  void BtOkClick();
  void BtCancelarClick();
  void Image1Click();
  void lblinformacoesClick();
  void TempoOcioso1Ocioso();

  // The fingerprint reader: started at every showing, a recognised finger
  // logs its user in, F2 restarts the reader.
  void PIniciaLeitorBiometrico();
  void PDigitalCapturada();
  void PReativaLeitorLogin();

  // Field checks, each true when the field is acceptable.
  bool UsuarioExit2();
  bool DataMovExit2();
  bool CodEmpresaExit2();

  // The whole login after the engine checks, and the part after the password.
  void PValidaLogin();
  void PConcluiLogin();
  void PHabilitaCampos();
  void PDesabilitaCampos();
  void PBloqueiaFilialLocal();
  void PDefineDataMovimento();
  void PAtualizaPeriodoCaixa();
  void PContaTentativa();
  // Runs the main window's close question and ends the program whatever the answers.
  void PEncerraSistema();

  bool loginConcluido() const { return m_loginConcluido; }
  bool reloginOcioso() const { return m_reloginOcioso; }
  int tentativasFalhas() const { return m_tentativas; }
  int loginsRealizados() const { return m_logins; }
  TTempoOcioso* TempoOcioso1() const { return m_tempoOcioso; }

  // What ends the program (tests replace it); by default the main window is
  // closed and the application leaves its event loops.
  static void setAoEncerrar(std::function<void()> encerrar);
  // Milliseconds per idle minute of CADUSUA.TEMPOOCIOSO (60000; tests shorten it).
  static void setMilissegundosPorMinuto(int ms);
  static int milissegundosPorMinuto();
  // Whether the program is the active application, where the idle lock may
  // show the login (tests replace it; empty: asked of the application).
  static void setEmPrimeiroPlano(std::function<bool()> ativo);
  // The branch's fiscal-alert check that every completed login runs with the
  // branch code typed (trimmed); set once at start-up by the module that
  // owns it, skipped while none is set. An error it raises is reported as a
  // start-up problem and the login goes on.
  static void setVerificaAlertaFiscal(std::function<void(const QString& codEmpresa)> verificar);

  // The engine check: the message that refuses the server version, empty when
  // it fits the client library of this build.
  static QString FVerificaVersaoFirebird(const QString& versaoServidor, const QString& versaoCliente);

protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void hideEvent(QHideEvent* e) override;
  bool eventFilter(QObject* alvo, QEvent* e) override;
  void reject() override;

private:
  TConexaoBanco* conexao() const;
  void FormCreate();
  void PMostraImagemSistema();
  void reabreFiliais();
  void abreCadUsua(const QString& usuario);
  bool existeFilialAtiva(const QString& codigo);
  QString dataServidor();
  bool verificaVersoes();
  // The next (or previous) enabled control after `de`, the focused one when empty.
  void proximoControle(bool voltar, QWidget* de = nullptr);
  void CodEmpresaChange();
  void MostraEmpresaClick();
  void paraUsuario();

  std::unique_ptr<Ui::TTelaSenha> ui;
  std::unique_ptr<TConsulta> m_cadUsua, m_empresa, m_paraCad, m_filiais;
  QTimer* m_timer1 = nullptr;
  std::unique_ptr<TColecaoUsuarioBiometrico> m_digitais;
  bool m_identifica = true;
  TTempoOcioso* m_tempoOcioso = nullptr;
  int m_tentativas = 0;
  int m_logins = 0;
  bool m_reloginOcioso = false;
  bool m_loginConcluido = false;
  bool m_encerrando = false;
  bool m_sincronizando = false;
  QAbstractItemView* m_vistaLista = nullptr; // the branch list's drop-down view
  int m_teclaLista = 0; // the last key pressed in the open branch list
};
