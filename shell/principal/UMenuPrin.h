#pragma once
// The main window "Orvalis For Windows - Contas a Pagar / Client Server
// Versão 12.01cd": the MDI parent whose menu, toolbar and bottom buttons open
// every other window, and the program-wide data module: the named
// connections DbOrvalis, CnOrvalis and CnOrvalisLocal, the stored-procedure
// components (SPNumOrd gives the movement numbers), the report-printer
// settings and the shared datasets. Its first activation shows the login;
// closing it ends the program.
//
// Menu items (see UItemMenu.h) carry their rights key as hint; choosing an
// item opens the window the catalogue (UCatalogoJanelas) builds for that key,
// once: a second choice brings it to the front. Items whose key has no
// window are shown disabled.
#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

class QAbstractButton;
class QAction;
class QKeyEvent;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QMenuBar;
class QStatusBar;
class QToolBar;
class QToolButton;
class TConexaoBanco;
class TConsulta;
class TProcedimentoBanco;
struct TImagemFundo;

class TMenuPrin : public QMainWindow {
  Q_OBJECT
public:
  explicit TMenuPrin(QWidget* pai = nullptr);
  ~TMenuPrin() override;

  // The single instance while it exists.
  static TMenuPrin* MenuPrin;
  static const char* const kTitulo;

  // Named connections (TConexoesPrograma).
  TConexaoBanco* DbOrvalis() const;
  TConexaoBanco* CnOrvalis() const;
  TConexaoBanco* CnOrvalisLocal() const;

  // Stored-procedure components on DbOrvalis.
  TProcedimentoBanco* SPNumOrd() const { return m_spNumOrd.get(); }
  TProcedimentoBanco* PReprocessa_MvGeral() const { return m_spReprocessa.get(); }
  TProcedimentoBanco* PGrava_MvGeralMat() const { return m_spGravaMat.get(); }
  TProcedimentoBanco* PGrava_MvGeral() const { return m_spGrava.get(); }
  TProcedimentoBanco* PCONV_QUANT_UNID() const { return m_spConvQuant.get(); }
  TProcedimentoBanco* PCalcSaldoAtual() const { return m_spSaldoContabil.get(); }
  TProcedimentoBanco* PSaldoAtual_MoviBan() const { return m_spSaldoMoviban.get(); }
  // A new movement number: SPNumOrd run once, NUM left-padded with zeros to 12.
  QString FProximoNumOrd();

  // Shared datasets (opened at creation; RelatorP and RlPadrao are the report
  // settings of TDadosImpressao).
  TConsulta* Empresa() const { return m_empresa.get(); }
  TConsulta* Acessos() const { return m_acessos.get(); }
  TConsulta* ParaCad() const { return m_paraCad.get(); }
  TConsulta* ParaCad2() const { return m_paraCad2.get(); }
  TConsulta* Filiais() const { return m_filiais.get(); }
  TConsulta* CadUsua() const { return m_cadUsua.get(); }
  TConsulta* ParaPag() const { return m_paraPag.get(); }
  TConsulta* NLancCtb() const { return m_nLancCtb.get(); }
  TConsulta* QAux() const { return m_qAux.get(); }
  TConsulta* ImagemFundo() const { return m_imagemFundo.get(); }
  static TConsulta* RelatorP();
  static TConsulta* RlPadrao();
  // Closes and opens again every shared dataset that is open, so that it
  // reads the database as it is now (the update window asks for it).
  Q_INVOKABLE void PReabreConjuntosAbertos();

  // Widgets other windows and tests reach.
  QMenuBar* MainMenu1() const;
  QMdiArea* AreaMdi() const { return m_mdi; }
  QToolBar* ToolBar1() const { return m_toolBar; }
  QWidget* Panel1() const { return m_panel; }
  QStatusBar* StatusBar1() const { return m_status; }
  QString textoPainel(int painel) const;
  QMenu* PopEmpresa() const { return m_popEmpresa; }
  QMenu* PImagem() const { return m_pImagem; }
  QToolButton* btSenhaIni() const { return m_btSenhaIni; }
  QToolButton* botao(const QString& nome) const;
  QAction* item(const QString& nome) const;
  QLabel* Image1() const { return m_image1; }

  bool LoginRealizado() const { return m_loginRealizado; }

  // Start-up (the constructor runs it): connections, rights cache, datasets,
  // branch pop-up, program-wide values.
  void FormCreate();
  void PConfiguraDbExpress();
  // The first activation shows the login; every activation refreshes the
  // status bar and the background picture.
  void FormActivate();

  // Opens (or brings forward) the window of a rights key; none when the key
  // has no window. The open child window of a key, if any.
  QWidget* PAbreJanela(const QString& chave);
  QWidget* FJanelaAberta(const QString& chave) const;
  // Child windows open in the MDI area.
  int FQuantidadeJanelas() const;

  // The toolbar follows the enabled state of its ten menu items.
  void PHabilitaBotoes();
  // Disables the leaves whose key names a window that is not in the catalogue.
  void PDesabilitaSemJanela();

  // User switch (btSenhaIni, Utilitários > Troca usuário/empresa) and branch
  // switch (an item of PopEmpresa).
  void btSenhaIniClick();
  void PTrocaEmpresa(QAction* itemFilial);
  // The pop-up of btSenhaIni by the logged user's branch binding.
  void PDefinePopupUsuario();
  void PAtualizaStatus();

  // Background picture.
  void PCarregaImagemFundo();
  void GravaImagemClick();
  void LimpaImagemClick();
  void Ampliar1Click();
  void PImagemPopup();

  // The calculator program (setting ORVALIS_CALCULADORA).
  void btcalculadoraClick();
  void btAgendaClick();
  void btCalendarioClick();

  // Runs the close question of every child window; false when one refuses.
  bool FFechaJanelas();

protected:
  void showEvent(QShowEvent* e) override;
  void changeEvent(QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* alvo, QEvent* e) override;

private:
  void montaMenu();
  void montaBarra();
  void montaRodape();
  void montaImagem();
  void ligaItem(QAction* item);
  void itemEscolhido(QAction* item);
  void abreJanelaBotao(QToolButton* botao, const QString& chave);
  void pressionaBotao(QToolButton* botao);
  void centralizaImagem();
  void listaJanelas();
  void configuraBanco();
  QAbstractButton* botaoDoAtalhoFilho(const QKeyEvent* k) const;

  QMdiArea* m_mdi = nullptr;
  QToolBar* m_toolBar = nullptr;
  QWidget* m_panel = nullptr;
  QStatusBar* m_status = nullptr;
  QList<QLabel*> m_paineis;
  QMenu* m_popEmpresa = nullptr;
  QMenu* m_pImagem = nullptr;
  QMenu* m_menuUtil = nullptr;
  QList<QAction*> m_itensJanelas;
  QToolButton* m_btSenhaIni = nullptr;
  QLabel* m_image1 = nullptr;
  std::unique_ptr<TImagemFundo> m_fundo;
  QHash<QString, QPointer<QMdiSubWindow>> m_janelas;
  bool m_loginRealizado = false;
  bool m_ativacaoPendente = false;

  std::unique_ptr<TProcedimentoBanco> m_spNumOrd, m_spReprocessa, m_spGravaMat, m_spGrava, m_spConvQuant,
    m_spSaldoContabil, m_spSaldoMoviban;
  std::unique_ptr<TConsulta> m_empresa, m_acessos, m_paraCad, m_paraCad2, m_filiais, m_cadUsua, m_paraPag,
    m_nLancCtb, m_qAux, m_imagemFundo;
};
