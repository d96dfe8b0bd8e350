#pragma once
// The classic register window: one window per table, edit fields for one row,
// operation buttons enabled by the user's access level, a one-letter mode, a
// proposed next code, consultation and browsing one row at a time, a
// type-ahead search grid, deletion with a usage check and a confirmation, a
// printed list through the text print engine, and one MVINTEG row per change
// while the integration switch is on. Everything a register shares lives here;
// a register gives only its table, fields, texts, checks and list.
//
// HOW A REGISTER USES IT
//
//   class TCadTipFor : public TFrmCadastro {
//     Q_OBJECT
//   public:
//     explicit TCadTipFor(QWidget* pai = nullptr);
//   protected:
//     QString FMotivoEmUso() override;                        // usage check before deletion
//   };
//
//   TCadTipFor::TCadTipFor(QWidget* pai) : TFrmCadastro(configuracao(), pai)
//   {
//     ui->setupUi(painelCampos());                 // the register's own .ui, a QWidget form
//     setCampoChave(ui->CodTipo);                  // the key edit: column cfg.camposChave[0]
//     setCampoDescricao(ui->DescTipo, "DESCTIPO"); // upper case, blank refused
//     // adicionaCampo({...}) for every further column (see TCampoCadastro)
//     PInicializa();                               // last: opens the table, goes idle
//   }
//
//   // registers/URegistroJanelasCadastros.cpp: the menu item's rights key opens
//   // the single window of the class.
//   TCatalogoJanelas::registrar("CadTipFor", [](QWidget* pai) { return FJanelaUnica<TCadTipFor>(pai); });
//
// The configuration (TConfigCadastro) holds the data of the register: window
// name (= rights key = print-settings key), caption, table and key, key width
// and kind, the first proposed code, texts, grid columns, list layout, the
// integration and audit table names and the training-video key. Departures
// from the common behaviour are made by overriding the virtual operations
// below, which carry the classic names (HabilitaOpcao, PExecutaOpcao,
// FValidaChave = the key field's exit check, PExclui, Voltacons ...); an
// override may call the base and then add its own steps.
//
// Widgets carry the classic names as objectName: BtInc, BtAlt, BtExc, BtCons,
// BtLista, BtPesq, BtSair, BtVoltar, BtOk, BtCancelar, BtAnterior, BtProximo,
// btnVideoTrei, BarraStatus, the search grid (cfg.nomeGrade) and the list
// engine (cfg.nomeMotorLista, a TPrintFast child of the window).
//
// Data: the register table is read and written on the main window's DbOrvalis
// connection; existence checks run on CnOrvalis (conexao()). Each save or
// deletion is one transaction: the row, then its MVINTEG row, then its MOVLOG
// row; any failure rolls all of them back and is shown to the user. A deletion
// goes by the key of the row the user confirmed: inside its transaction the row
// is read again by that key and the usage check (FMotivoEmUso, on the table's
// connection) runs again, so a row another workstation removed or put in use
// meanwhile is refused and nothing else is touched.
//
// Placement: shown as an MDI child of the main window, the window is centred
// in the area between the main window's toolbar (ToolBar1) and its bottom
// panel (Panel1), see PPosicionaJanelaCadastro.
#include "core/controles/UFrmBasico.h"
#include "core/controles/UGradeDados.h"
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>

class QKeyEvent;
class QLabel;
class QShowEvent;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QToolButton;
class QVBoxLayout;
class TConsulta;
class TPrintFast;
class TTabelaCadastro;

// One field of a printed list line: the column's text printed at a position.
struct TColunaLista {
  QString campo;
  int posicao = 0;
  // The text to print; empty: the column's text as stored.
  std::function<QString(const QVariant&)> formatar = {};
};

struct TConfigCadastro {
  // Window name: objectName, the rights key of the access level (upper-cased
  // for the lookup) and the key of the list's print settings.
  QString nomeJanela;
  QString legenda;               // caption
  QString tabela;                // the register table
  QStringList camposChave;       // key columns, in primary order
  QStringList ordemPesquisa;     // order of the search grid (the secondary index); empty: primary order
  QString campoPesquisa;         // column typed text is matched against; empty: first of the grid's order
  bool listaNaOrdemPesquisa = false;  // the list prints in the search grid's order (otherwise primary order)

  // Key field: its width; numeric keys are zero-padded and must be integers.
  int larguraChave = 0;
  bool chaveNumerica = true;
  // The first code proposed on an empty table ("001"); empty: no code is ever proposed.
  QString primeiroCodigo;

  // Integration row table name ("TipoFor"); empty: the register writes no MVINTEG rows.
  QString tabelaIntegracao;
  // MOVLOG table name; empty: no audit rows (the common case).
  QString tabelaAuditoria;
  // Training-video key ("TIPFOR"); empty: the video button is hidden.
  QString chaveVideo;

  // Texts. Empty-table warning on Alteração (msgTabelaVaziaAlteracao, when
  // given), on Pesquisa (msgTabelaVaziaPesquisa, when given, in a warning
  // box titled tituloTabelaVaziaPesquisa) and on Exclusão, Consulta,
  // Anterior and Próximo.
  QString msgTabelaVazia;
  QString msgTabelaVaziaAlteracao;
  QString msgTabelaVaziaPesquisa;
  QString tituloTabelaVaziaPesquisa;
  QString msgChaveBranco = QStringLiteral("Código não pode ficar em branco !");
  bool limpaChaveBranco = true;  // the empty key field is cleared (false: only focused)
  QString msgChaveInvalida = QStringLiteral("Código inválido !");
  QString msgChaveNaoCadastrada = QStringLiteral("Código não cadastrado !");
  QString msgChaveJaCadastrada = QStringLiteral("Código já Cadastrado !");
  QString msgDescricaoBranco = QStringLiteral("Descrição não pode ficar em branco !");
  QString msgConfirmaExclusao;

  // Behaviour switches.
  bool inclusaoLimpaCampos = true;  // Inclusão clears the fields (false: they keep what they show)
  bool consultaHabilitaOk = false;  // Consulta enables Ok (the typed code can be confirmed with Ok)
  bool consultaLimpaCampos = true;  // Consulta clears the fields (false: they keep what they show)
  bool gradeHabilitaOk = false;     // the search grid enables Ok while it has a row under the cursor
  bool gradeExclui = true;          // the Delete key of the search grid deletes the row (level "3" only)
  // The open search grid leaves Voltar alone on screen: Ok, Anterior and
  // Próximo are hidden with the operation buttons (false: Ok stays in sight).
  bool gradeSoVoltar = false;
  // Cancelar and Voltar bring the idle buttons but leave the mode letter as it
  // was; Esc then cancels again (the letter cleared) before a further Esc
  // closes the window, and Esc while a row is on display cancels rather than
  // going back as Voltar. false: the idle state always clears the letter.
  bool ociosoMantemOpcao = false;
  // Voltar also disables and empties the fields (false: they keep the row
  // they show).
  bool voltarLimpaCampos = false;
  // When the window, becoming the active one, brings its idle buttons.
  enum class TAtivacao {
    SemModo,            // only when no mode is under way (the letter empty)
    ChaveDesabilitada,  // only when the key field is disabled
    Sempre              // always, a mode under way or not
  };
  TAtivacao ativacao = TAtivacao::SemModo;

  // Search grid: objectName and columns (field, title, width).
  QString nomeGrade = QStringLiteral("GradePesquisa");
  QList<TColunaGrade> colunasGrade;

  // Printed list: engine objectName, title, column header ("Codigo,000;Descricao,050"),
  // page width and the fields of each line (the last one ends the line).
  QString nomeMotorLista;
  QString tituloLista;
  QString cabecalhoLista;
  int larguraLista = 80;
  QList<TColunaLista> linhaLista;
};

// The operations an empty register table refuses (each may have its own warning).
enum class TOperacaoCadastro { Alteracao, Exclusao, Consulta, Pesquisa, Anterior, Proximo };

// A field of the window bound to a column of the register table.
struct TCampoCadastro {
  QString coluna;
  QWidget* controle = nullptr;
  bool naInclusao = true;    // enabled by Inclusão
  bool naAlteracao = true;   // enabled when a row is altered
  // The field's exit check: true passes. Runs when the field is left with
  // Enter and, in the order the fields were added, by Ok. Each check decides
  // itself whether a disabled field passes.
  std::function<bool()> validar = {};
  // Value of the control for the column, and the column's value shown in it.
  // Empty: by control kind (line edits: the text; TNumEdit: the number;
  // check boxes: "S"/"N"; combo boxes: the item's data, else its text).
  std::function<QVariant()> ler = {};
  std::function<void(const QVariant&)> mostrar = {};
};

class TFrmCadastro : public TFrmBasico {
  Q_OBJECT
public:
  explicit TFrmCadastro(TConfigCadastro config, QWidget* pai = nullptr);
  ~TFrmCadastro() override;

  const TConfigCadastro& config() const { return m_config; }
  // The mode: "I", "A", "E", "C", "P" or empty when idle.
  const QString& Opcao() const { return m_opcao; }
  bool RegistroSelecionado() const { return m_registroSelecionado; }
  const QString& TextoPesquisa() const { return m_textoPesquisa; }
  TTabelaCadastro* tabela() const { return m_tabela.get(); }
  TGradeDados* grade() const { return m_grade; }
  TPrintFast* motorLista() const { return m_motor; }
  // The status bar's word ("Inclusão" ...).
  QString statusTexto() const;
  // The status bar's second panel: a hint a register may show beside the mode.
  QString dicaTexto() const;

  // The window's access level, read anew at each call ("0" to "3").
  virtual QString FNivelAcessoTela() const;

public slots:
  void BtIncClick();
  void BtAltClick();
  void BtExcClick();
  void BtConsClick();
  void BtPesqClick();
  void BtListaClick();
  void BtOkClick();
  void BtCancelarClick();
  void BtAnteriorClick();
  void BtProximoClick();
  void BtVoltarClick();
  void BtSairClick();
  void btnVideoTreiClick();

protected:
  // ---- for the register's constructor
  // The panel the register lays its fields on (setupUi on it, or code).
  QWidget* painelCampos() const { return m_painel; }
  void setCampoChave(QLineEdit* edit);
  void setCampoDescricao(QLineEdit* edit, const QString& coluna);
  void adicionaCampo(const TCampoCadastro& campo);
  // Opens the table and puts the window in the idle state; call it last.
  void PInicializa();

  // ---- the common behaviour, overridable
  virtual void HabilitaOpcao();
  // The part of the idle state the access level decides: Inclusão, Alteração,
  // Exclusão, Consulta, Pesquisa and Lista enabled by level, and the focus.
  void PHabilitaPorNivel();
  virtual void PExecutaOpcao();
  virtual void PTestaPermissao();
  virtual void PDesabOp();
  virtual void POpVisiveis();
  virtual void POpNaoVisiveis();
  virtual void PCamposEnabled();    // the fields enabled for the mode (naInclusao / naAlteracao)
  virtual void PCamposNaoEnabled();
  virtual void PCamposVisiveis();
  virtual void PCamposNaoVisiveis();
  virtual void PCamposLimpa();
  virtual void PMostraDados();
  virtual void ProximoCod();
  // The search grid's order from now on (and the column typed text is matched against).
  void setOrdemPesquisa(const QStringList& ordem);
  // The key field's exit check (CodTipoExit2 and its kin).
  virtual bool FValidaChave();
  // The description's exit check: an enabled, empty description is refused.
  virtual bool FValidaDescricao();
  // Every check Ok runs, in order: key, then each field's check.
  virtual bool FValidaTudo();
  virtual void Voltacons();
  // Deletion of the current row; daGrade when the search grid asked for it.
  virtual void PExclui(bool daGrade);
  // The refusal text when the current row is in use (deletion refused); empty
  // when free. Asked before the confirmation and again inside the deleting
  // transaction, so it reads the table's connection (tabela()->conexao()).
  virtual QString FMotivoEmUso() { return {}; }
  virtual void PGeraImpressao();
  // The window became the active one (FormActivate): the idle buttons as
  // cfg.ativacao says.
  virtual void FormActivate();
  // An empty table refused with the register's warning for the operation (true: refused).
  virtual bool FTabelaVaziaRecusada(TOperacaoCadastro operacao);
  // Esc: as Voltar with a row on display or the grid open; closes when idle;
  // otherwise back to idle.
  bool FTeclaEsc() override;
  // Column values written by Inclusão (every field) and Alteração (non-key fields).
  virtual QVariantMap FValoresCampos();
  // The key text of the integration and audit rows (key columns joined by ";").
  virtual QString FChaveIntegracao();
  // Writes the audit row of a change (action "I", "A" or "E") inside the
  // save's transaction; by default one MOVLOG row when cfg.tabelaAuditoria is set.
  virtual void PGravaAuditoria(const QString& acao);

  // ---- helpers for registers
  // Saves (acao "I" or "A") or deletes ("E") the current row in one
  // transaction with its integration and audit rows; false after showing the
  // failure (nothing written).
  virtual bool FGravaRegistro(const QString& acao);
  // Deletes the row of the key the user confirmed, in one transaction with its
  // integration and audit rows: the row is read again by that key (gone: "O
  // registro ... excluído por outro usuário"), the usage check runs again, the
  // MVINTEG row is written and the row deleted. False after showing why
  // nothing was deleted. The table is read again in every case.
  bool FExcluiRegistro(const QVariantList& chave);
  // With a row on display (its key given, taken before the table was read
  // again): when the table no longer has it, the message, the window back to
  // idle and true; otherwise false, the table's current row on it again.
  bool FLinhaExibidaRemovida(const QVariantList& chave, const QString& mensagem);
  // A query holding the table's row of a key, as it stands now.
  std::unique_ptr<TConsulta> FLinhaAtual(const QVariantList& chave);
  // The key field's text zero-padded (numeric keys) or upper-cased.
  QString FChaveDigitada() const;
  QLineEdit* campoChave() const { return m_chave; }
  QLineEdit* campoDescricao() const { return m_descricao; }
  const QList<TCampoCadastro>& campos() const { return m_campos; }
  void setOpcao(const QString& opcao) { m_opcao = opcao; }
  void setRegistroSelecionado(bool v) { m_registroSelecionado = v; }
  // Also clears the hint: each mode says its own.
  void setStatus(const QString& texto);
  void setDica(const QString& texto);
  QPushButton* botao(const QString& nome) const;
  QPushButton* BtInc() const { return m_btInc; }
  QPushButton* BtAlt() const { return m_btAlt; }
  QPushButton* BtExc() const { return m_btExc; }
  QPushButton* BtCons() const { return m_btCons; }
  QPushButton* BtLista() const { return m_btLista; }
  QPushButton* BtPesq() const { return m_btPesq; }
  QPushButton* BtSair() const { return m_btSair; }
  QPushButton* BtVoltar() const { return m_btVoltar; }
  QPushButton* BtOk() const { return m_btOk; }
  QPushButton* BtCancelar() const { return m_btCancelar; }
  QPushButton* BtAnterior() const { return m_btAnterior; }
  QPushButton* BtProximo() const { return m_btProximo; }

  bool FTeclaEnter() override;
  bool FTeclaF2() override;
  bool FTeclaF3() override;
  bool FTeclaF4() override;
  bool FTeclaF5() override;
  bool FTeclaF6() override;
  bool FTeclaF8() override;
  bool eventFilter(QObject* alvo, QEvent* evento) override;
  // A layout that needs more room than the window has (buttons shown, the
  // search grid opened) makes the window, or its MDI frame, grow to fit.
  bool event(QEvent* evento) override;
  void changeEvent(QEvent* evento) override;
  void showEvent(QShowEvent* evento) override;

private:
  void montaJanela();
  void sincronizaGrade();
  void mostraTextoPesquisa();
  void PAjustaTamanho();
  bool trataTeclaGrade(QKeyEvent* tecla);
  void PNavega(bool proximo);
  void PAplicaNivelZero();
  QVariant lerCampo(const TCampoCadastro& c) const;
  void mostrarCampo(const TCampoCadastro& c, const QVariant& v);
  const TCampoCadastro* campoDoControle(const QWidget* w) const;
  bool clicaSeHabilitado(QPushButton* b);

  TConfigCadastro m_config;
  std::unique_ptr<TTabelaCadastro> m_tabela;
  QString m_opcao;
  bool m_registroSelecionado = false;
  QString m_textoPesquisa;

  QWidget* m_painel = nullptr;
  QWidget* m_painelBotoes = nullptr;
  TGradeDados* m_grade = nullptr;
  QStatusBar* m_barraStatus = nullptr;
  QLabel* m_status = nullptr;
  QLabel* m_dica = nullptr;
  QLabel* m_textoDigitado = nullptr;
  TPrintFast* m_motor = nullptr;
  QLineEdit* m_chave = nullptr;
  QLineEdit* m_descricao = nullptr;
  QList<TCampoCadastro> m_campos;
  QPushButton *m_btInc = nullptr, *m_btAlt = nullptr, *m_btExc = nullptr, *m_btCons = nullptr,
              *m_btLista = nullptr, *m_btPesq = nullptr, *m_btSair = nullptr, *m_btVoltar = nullptr,
              *m_btOk = nullptr, *m_btCancelar = nullptr, *m_btAnterior = nullptr, *m_btProximo = nullptr;
  QToolButton* m_btVideo = nullptr;
  bool m_posicionada = false;
  bool m_ativa = false;  // a window of its own: active at the last activation change
  bool m_mdi = false;    // an MDI child: its MDI area tells when it is activated
};

// Places a window that is an MDI child of the main window (its QMdiSubWindow
// frame) as the registers are placed, with integer halvings truncated toward
// zero:
//   left = (client width - toolbar width) / 2 - (window width - toolbar width) / 2
//   top  = (client height - toolbar height) / 2 - (window height - toolbar height) / 2
//          - (bottom panel height + toolbar height) / 2
// where the client is the main window without its menu bar, the toolbar is its
// child "ToolBar1" and the bottom panel its child "Panel1": the window comes out
// centred in the MDI area between them. A window that is not such a child, or
// whose main window is not on screen yet, is left where it is; false then.
bool PPosicionaJanelaCadastro(QWidget* janela);

// The single window of a register class: created when none exists, the same
// window afterwards (the window frees itself on close, and the next call
// creates a new one). Factories of the window catalogue return it.
template <typename T> T* FJanelaUnica(QWidget* pai = nullptr)
{
  static QPointer<T> janela;
  if (!janela) janela = new T(pai);
  return janela;
}
