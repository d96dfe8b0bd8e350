#pragma once
// "Entrada de Notas Diversas": the window where purchase and expense invoices
// of materials are entered, consulted, altered and deleted. This file holds
// its frame: the state (TEstadoEntMat), the options and their buttons, the
// keys, the tabs, the display of a saved entry and the field states. The
// header checks, the save, the items, the finalisation, the deletion, the
// listing and the settings plug into the protected hooks below; until they
// do, their buttons stay disabled.
//
// At most one entry window exists at a time (FEntMat); the materials windows
// reach FMontaSqlMat and PCamposLimpa of the open window through it.
#include "core/controles/UFrmBasico.h"
#include "purchasing/entry/UCamposCabecalhoEntMat.h"
#include "purchasing/entry/UConsultasEntMat.h"
#include "purchasing/entry/UEstadoEntMat.h"
#include "purchasing/entry/UFinalizaEntMat.h"
#include "purchasing/entry/UGravaItemEntMat.h"
#include "purchasing/entry/UParcelasEntMat.h"
#include "purchasing/entry/UPisCofinsEntMat.h"
#include "purchasing/fiscal/UClassPisCofinsValidacoes.h"
#include <QDateTime>
#include <QHash>
#include <QPointer>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class TNumEdit;
class TConexaoBanco;
class TPrecoCusto;
class TFContSerMat;
class TFEntMatConfig;
class TClassImportaCTe;

class TFEntMat;
extern QPointer<TFEntMat> FEntMat;
// The state of the open entry window (nullptr when none is open).
TEstadoEntMat* FEstadoEntMat();

class TFEntMat : public TFrmBasico {
  Q_OBJECT
public:
  explicit TFEntMat(QWidget* pai = nullptr);
  ~TFEntMat() override;

  // Object name of the filters that check a field when it is left.
  static constexpr const char* kNomeVerificacaoSaida = "VerificacaoSaidaEntMat";

  TEstadoEntMat& estado() { return m_estado; }
  entmat::TConsultasEntMat& consultas() { return *m_consultas; }

  // Controls by their name (nullptr for an unknown name).
  QPushButton* botao(const QString& nome) const;
  QWidget* campo(const QString& nome) const;
  QLineEdit* edit(const QString& nome) const;
  TNumEdit* numero(const QString& nome) const;
  QTabWidget* PageEntMat() const { return m_paginas; }
  QWidget* Cabecalho() const { return m_cabecalho; }
  QWidget* FichaItens() const { return m_itens; }
  QWidget* FichaLivrosFiscais() const { return m_livros; }
  QTableWidget* GridNfEntrC() const { return m_gridNfEntrC; }
  QTableWidget* GridNfEntrI() const { return m_gridNfEntrI; }
  QString textoStatus() const;

  // Gives the focus to a control only when it is enabled and visible.
  void PSetaFoco(QWidget* controle);
  bool FMontaSqlMat(const QString& codigo) { return m_consultas->FMontaSqlMat(codigo); }

  // Options.
  void PHabilitaOpcao();
  void PExecutaOpcao();
  void PExecutaOpcaoItens();
  void PVoltaCons();
  void PVoltaDaPesquisa();
  void PPreparaBtInclItens();

  // Display and field states; a part is "T" (all), "1" (header) or "2" (item).
  void PMostraDados();
  void PMostraItem();
  void PCamposLimpa(const QString& parte);
  void PCamposEnabled(const QString& parte);
  void PCamposNaoEnabled(const QString& parte);
  void PCamposVisiveis();
  void PCamposNaoVisiveis();
  void POpNaoVisiveis();
  void PExcluiItem();
  void PCarregaChavesNFeVinculadas(const QString& fornecedor, const QString& numero);
  // The search found entries: the grid of saved entries fills the window.
  void PMostraNotasPesquisadas();

  // PIS/COFINS of the entry (UFEntMatPisCofins.cpp): the header group, its
  // base and checks, the item proposal and amounts, the per-material list.
  TClassPisCofinsValidacoes& ValidaPisCofins();
  entmat::TNotaPisCofins FNotaPisCofins() const;
  void PHabilitaPisCofinsCab(const QString& codOper);
  bool FHabilitaBasePisCofinsCab();
  double FBasePisCofinsCab();
  void PCalculaValorPisCofinsCab();
  bool FValidaCstPisCab();
  bool FValidaCstCofinsCab();
  bool FValidaAliqPisCab();
  bool FValidaAliqCofinsCab();
  bool FValidaBasePisCab();
  bool FValidaBaseCofinsCab();
  bool FValidaCstAliquota(const QString& imposto, const QString& cst, double aliquota);
  void PSugerePisCofinsItem();
  void PAtualizaPisCofinsItem(bool grava);
  void PRegistraPisCofinsItem();
  // The item's CSTs, rates and amounts from the validator's entry of the
  // material on screen; empty and zero without one.
  void PMostraPisCofinsItem();
  // Writes VLRPIS/VLRCOFINS of the saved items in the caller's transaction on the connection.
  void PRecalculaPisCofinsItens(TConexaoBanco* conexao);
  double FBasePisCofinsItem(const QString& codMat, double valor, double desconto, double preco, double quantidade);
  void PHabilitaPis(bool sim);
  void PHabilitaCofins(bool sim);
  void CstPisCabExit();
  void CstCofinsCabExit();
  void AliqPisCabExit();
  void AliqCofinsCabExit();
  void BasePisCabExit();
  void BaseCofinsCabExit();
  void CstPisEntExit();
  void CstCofinsEntExit();
  void AliqPisEntExit();
  void AliqCofinsEntExit();
  // The items tab (UItensEntMat.cpp): the material lookup, the checks of
  // the item edits (true when the item may go on), the confirmation and the
  // item save.
  // The purchase order (UFEntMatOc.cpp): "Nº OC" checked and the header
  // filled from the order (false on a refusal), and the complete import.
  bool NumeroOcExit2();
  void ImportarOcCompleta();
  // The order search ("Pesquisar OC's", after the invoice-number check) and
  // the order-item search of an item inclusion (F11): a group over its tab
  // with a grid; Enter or a double click takes the row, Esc or the group's
  // cancel button gives the search up. The two FMontaSQL fill the grids
  // (true when a row was found).
  void BtPesqOcClick();
  void PAbrePesquisaOc();
  bool FMontaSQLOcCabecMat();
  void BtOKOcMatClick();
  void BtCancelOcMatClick();
  void BtPesqOcItensMatClick();
  bool FMontaSQLOcItensMat();
  void BtOkOCItensMatClick();
  void BtCancelOCItensMatClick();
  bool CodMatExit2(bool pesquisa);
  // The lookup past the inactive check: last entry, the invoice's row of the
  // material, the purchase order; false when the item stops there.
  bool FMaterialDoItemSegue(bool pesquisa);
  bool QuantidadeExit2();
  bool PrecoNFExit2();
  bool DescVlrExit2();
  bool AliqIpiExit2();
  bool AliqIcmexit2();
  bool BaseIcmExit2();
  bool TipoFiscExit2();
  void PLimpaItens();
  // Saves the item on screen in the item option; false when the save was
  // refused (and said why): nothing of it was written.
  virtual bool PGravaItem();
  // The item as its edits hold it.
  entmat::TItemEntMat FItemDaTela() const;
  // The serial numbers of the entry's items (UFEntMatSeries.cpp): "Sé&ries"
  // opens their window (one at a time), which drives the entry's items
  // through a port of its own.
  void BtSeriesClick();
  TFContSerMat* JanelaSeries() const;
  // "&Lotes": the lots of the item on screen, typed in "Lançamento de Lotes".
  void BtLotesClick();
  // The saved lots of the item shown go to the lots being typed, and
  // "&Lotes" is on only for an item that has them.
  void PCarregaLotesItem(const QString& codMat, const QString& codFornec, const QString& numeroNf);
  // True when lots of the material that came in with this entry already left
  // (output movements "60" or "61").
  bool FLotesSairamDoItem(const QString& codMat);
  // Item consultation (UConsItensEntMat.cpp): shows the item of the grid's
  // row, or the entry's first item, with the browsing buttons.
  virtual void PVoltaConsItens();
  // Opens the items of the entry on screen; false without any.
  bool FAbreItensDaNota();
  // Fills the last-entry group of the material typed.
  void PMostraUltimaEntrada(const QDateTime& data, const QString& fornec, double quantidade, double preco);
  // The quantity the item held when its edit was entered.
  double QtdAoEntrar = 0;
  // The reference grid (UFEntMatReferencias.cpp): with PARAPESQ.GridRefRep
  // "S", the active materials whose reference is the typed text are offered
  // in it; true when it was shown and the choice goes on there.
  QTableWidget* GridProdRef() const { return m_gridProdRef; }
  bool FMostraGridProdRef(const QString& referencia);
  // A key on the reference grid: Enter takes the material of the row, Esc
  // gives the choice up; every key first copies the row's code into CodMat.
  void GridProdRefKeyDown(int tecla);
  // Entered with Enter while the fiscal type is empty, its list drops down.
  void MostraTipoFiscEnter();
  // The CST IPI selection dialog; a chosen code fills edtCstIpi.
  // Opens the materials register (one window for the program), without waiting.
  void BtIncluiMateriaisClick();
  // Opens the register `chave` of the window catalogue, or the one `cria`
  // makes when the program registered none.
  void PAbreCadastro(const QString& chave, QWidget* (*cria)());
  void btnInfoCstIpiClick();
  // The cities of a state in the origin (true) or destination list of the
  // CT-e group, the list showing the city of the side's code; an empty state
  // does nothing. A database failure passes to the caller.
  void PAbreCidadesCTe(const QString& estado, bool origem);
  // The header fields (UFEntMatCabecalho.cpp): read into the checks' values
  // and written back; a check run on them with its answer shown (true when
  // accepted); every header check in the confirmation's order.
  entmat::TValoresCabEntMat FValoresCabecalho() const;
  void PAplicaValoresCabecalho(const entmat::TValoresCabEntMat& valores);
  using TCheckCabecalho = std::function<entmat::TRespostaCab(entmat::TCamposCabecalhoEntMat&)>;
  bool FExecutaCheckCabecalho(const TCheckCabecalho& check, bool confirmacao = false);
  bool FValidaCabecalho();
  void PHabilitaBotoesCabecalho(bool sim);
  bool FCampoIPIVisiveis(bool sim);

  // Finalising the entry (UFEntMatFinaliza.cpp): the totals check, the
  // fiscal books tab and its confirmation, the return to the first tab.
  bool FValidaTotais();
  void PCarregaLivrosFiscais();
  void BtConfirmaLivroClick();
  void PVoltaPrimeiraFicha();
  entmat::TLivrosFiscais FLivrosDaTela() const;
  void PMostraLivros(const entmat::TLivrosFiscais& livros);
  // The release password prompt; tests put an answer of their own.
  void setPedeSenha(entmat::TPedeSenha pede) { m_pedeSenha = std::move(pede); }
  // The header confirmation (UFEntMatConfirma.cpp): the zero-value check,
  // the loose instalments (current and as loaded) with their sum check, and
  // the save of the header with its payables, cash and freight.
  bool FValidaNotaZerada();
  void AtualizaVencParc();
  bool FValidaSomaParcelas();
  entmat::TParcelasEntMat& Parcelas() { return m_estado.Parcelas; }
  entmat::TParcelasEntMat& ParcelasAnterior() { return m_estado.ParcelasCarregadas; }

  // The settings group (UFEntMatCTe.cpp): opened in place of the entry by
  // "Con&figurar", stored by "&Salvar" (both pages or nothing), left by
  // "&Cancelar" or Esc.
  void BtConfigurarClick();
  void BtSalvarConfClick();
  TFEntMatConfig* PaginaConfig() const { return m_paginaConfig; }
  // The CT-e import (UFEntMatCTe.cpp): the file chosen, the checks before the
  // import window and what follows it; the linked NF-e keys dialog. Tests put
  // a chooser of their own ("" as if cancelled).
  void btImportaCTeClick();
  void PImportaCTe(const QString& arquivo, const QString& pasta);
  void btChaveNFeClick();
  void setEscolheArquivoCTe(std::function<QString()> escolhe) { m_escolheArquivoCTe = std::move(escolhe); }
  // What ends the program after the settings table was restructured (by
  // default the application's event loop is left).
  void setEncerraPrograma(std::function<void()> encerra) { m_encerraPrograma = std::move(encerra); }
  // The reader of the last import (an empty reader before any).
  const TClassImportaCTe& LeitorCTe() const;
  // The model-57 fields of the header confirmation.
  bool FValidaDadosCTe();
  // A state or city code of the model-57 fields left with Enter.
  void PSaidaEstadoCTe(bool origem);
  void PSaidaCidadeCTe(bool origem);
  void PTomadorServicoChange(int indice);

  // What activation does (run on every activation of the window).
  void FormActivate();

  // Keys: F2 to F12 press the buttons of the tab shown; Esc runs the first
  // of its cases that applies (an open list, the settings, the grids, the
  // items tab, an option running) and closes the idle window.
  bool FTeclaF2() override;
  bool FTeclaF3() override;
  bool FTeclaF4() override;
  bool FTeclaF5() override;
  bool FTeclaF6() override;
  bool FTeclaF8() override;
  bool FTeclaF9() override;
  bool FTeclaF11() override;
  bool FTeclaF12() override;
  bool FTeclaEsc() override;
  bool FTeclaEnter() override;
  bool FTeclaAcima() override;
  bool FPodeFechar() override;

public slots:
  void BtIncClick();
  void BtAltClick();
  void BtExcClick();
  void BtConsClick();
  void BtListaClick();
  // The branch's entries opened for an option; when there are none (the
  // warning, idle again) or the database refuses (its error shown) the
  // option does not start.
  bool FAbreNotasParaOpcao();
  void BtPesqClick();
  void BtCancelarClick();
  void BtSairClick();
  void PageEntMatChange();
  // The items tab shown: the items' PIS/COFINS read again.
  void FichaItensShow();
  void CabecalhoShow();
  void GridNfEntrCDblClick();
  void BtIncItensClick();
  void BtAltItensClick();
  void BtExcItensClick();
  void BtOkItensClick();
  void BtCancelarItensClick();
  // The lot data module of the entry windows: created when none is held, its
  // temporary lots emptied; returns its lot control (PARAFAT.ControleLote).
  QString FIniciaLotes();
  // Drops the module, so that the next entry window reads its settings anew.
  static void PLiberaLotes();
  void BtProximoClick();
  void BtAnteriorClick();
  void BtAlterarChaveAcessoClick();
  void BtOKChaveAcessoClick();
  void BtAnteriorItensClick();
  void BtProximoItensClick();
  void BtExibirItensClick();
  void GridNfEntrIDblClick();
  void TipoFiscChange();
  void MostraTipoFiscChange();
  void BtOkClick();
  void BtParcelasClick();

protected:
  bool eventFilter(QObject* alvo, QEvent* evento) override;
  void showEvent(QShowEvent* evento) override;
  void closeEvent(QCloseEvent* evento) override;

  // A header field was left with the key `tecla`: its check runs (most only on Enter).
  void PSaidaCampoCabecalho(const QString& nome, int tecla);
  void PSaidaListaPrazo(bool enter);
  // The supplier check found the stored entry of the key typed outside
  // inclusion: it is shown and the option goes on (consultation, alteration,
  // deletion).
  virtual void PCabecalhoEncontrado(const entmat::TRespostaCab& resposta);

  // Hooks of the steps built apart (UFEntMatExclusao.cpp for the payable
  // guards and the deletion).
  // True when the entry's payables let it be altered: a liquidated or partly
  // liquidated one refuses with a warning; an open one asks whether to
  // generate another document (unless a complete order import is running and
  // `sempreConfirma` is not set), No refusing.
  virtual bool FPagarBloqueiaAlteracao(bool sempreConfirma);
  // True unless a payable of the entry is inside a grouping of documents
  // (fatura), which is named in a warning.
  virtual bool FPagarEmFatura();
  // Deletes the entry on screen after the lot check and the confirmation.
  virtual void PExclui();
  // Whether every payable of the entry shown is open; false (with an error
  // shown) when they could not be read.
  bool FPagarTodoAberto();
  // Deletes the item on screen through the item save; false when refused.
  virtual bool PGravaItemExclusao();
  // Rebuilds the PIS/COFINS list from the saved items.
  virtual void PCarregaPisCofinsItens();
  // Refreshes the report of the differences between header and items.
  virtual void PImprimeDiferencas();
  // Clicks that the later steps take over.
  virtual void BtFinalizaNfClick();
  virtual void BtCancelarConfClick();
  // Shows the listing filter of the saved entries (created once).
  virtual void PMostraFiltroListagem();
  // The instalments dialog on the buffers (F12); true when left with OK.
  virtual bool FAbreParcelas(entmat::TParcelasEntMat& parcelas);
  // The expense split dialog; true when the shares add up to the total.
  virtual bool FAbreRateio(const entmat::TEntradaRateio& entrada, std::vector<entmat::TRateioEntMat>& rateio);
  // The item choice of a complete purchase-order import (true when confirmed).
  virtual bool FSelecionaItensOc(const QString& numeroOc, QStringList& codigos);

private:
  void criaControles();
  // Connects the item buttons and the exits of the item edits.
  void PLigaItens();
  // Connects the browsing buttons, the item grid and the fiscal-type list.
  void PLigaConsItens();
  // Creates the reference grid and connects it, the CST IPI button and exit
  // and the fiscal-type list's entry.
  void PLigaReferencias();
  void PLigaSeries();
  QWidget* criaCabecalho();
  QWidget* criaItens();
  QPushButton* novoBotao(const char* nome, const QString& legenda, QWidget* pai);
  void setStatus(const QString& texto);
  void habilita(const QStringList& nomes, bool sim);
  void mostra(const QStringList& nomes, bool sim);
  void PCamposLimpaParte(const QString& parte);
  bool FCabecalhoAtivo() const;
  // Operation, supplier and number typed: "F12" may be used.
  bool FChaveParcelasDigitada() const;
  bool FListaAberta(const QStringList& nomes) const;
  void PMostraGridNotas();
  void PLimpaGridItens();
  QString FNivel() const;
  // The header buttons of the idle window at an access level.
  void PBotoesOcioso(const QString& nivel);
  // "&Alteração" and "&Exclusão" of an entry in consultation, by access level.
  void PBotoesConsulta();
  bool FUsuarioConfigura() const;
  void PCarregaOperacoes(bool todas, const QString& ordem);
  // Ties the PIS/COFINS edits to their exit handlers.
  void PLigaPisCofins();
  bool FValidaBaseCab(const QString& imposto, const char* base, const char* cst);
  void PLigaCamposCabecalho();
  void PNavegaNotas(bool proxima);
  entmat::TContextoCab FContextoCabecalho(bool confirmacao) const;

  TEstadoEntMat m_estado;
  std::unique_ptr<entmat::TConsultasEntMat> m_consultas;
  // The window's cost calculator: made with the window for the logged branch,
  // used by every save and deletion, freed with the window.
  std::unique_ptr<TPrecoCusto> m_precoCusto;
  QHash<QString, QWidget*> m_controles;
  QTabWidget* m_paginas = nullptr;
  QWidget *m_cabecalho = nullptr, *m_itens = nullptr, *m_livros = nullptr;
  // The part of the items page that scrolls: the item's fields, the extra
  // buttons, the totals and the grid (the item buttons stay below it).
  QWidget* m_camposItens = nullptr;
  QGroupBox* m_configuracoes = nullptr;
  QTableWidget* m_gridNfEntrC = nullptr;
  QTableWidget* m_gridNfEntrI = nullptr;
  QTableWidget* m_gridProdRef = nullptr;
  // The material was just chosen in the reference grid: its lookup skips the grid once.
  bool m_refEscolhida = false;
  QWidget* m_corpo = nullptr;
  QLabel* m_status = nullptr;
  QWidget* m_painelBotoes = nullptr;
  bool m_posicionada = false;
  bool m_ativando = false;
  bool m_ativada = false; // activation ran at least once since shown
  std::unique_ptr<TClassPisCofinsValidacoes> m_validaPisCofins;
  bool m_checandoCabecalho = false;
  // Finalisation (UFEntMatFinaliza.cpp).
  void PCriaCamposFinalizacao();
  void PLivroMudou(QObject* origem);
  entmat::TPedeSenha m_pedeSenha;
  bool m_mostrandoLivros = false;
  // The administrator confirmed deleting the typed entry whose payables are
  // not all open (UFEntMatExclusao.cpp).
  bool m_excluiLiquidado = false;
  // Settings and CT-e import (UFEntMatCTe.cpp).
  // The taker's change and the Enter exits of the model-57 state and city fields.
  void PLigaCamposCTe();
  // The origin and destination fields: which side and which of the three
  // (0 the state, 1 the city code, 2 the city list) a control name is.
  static bool FCampoCTe(const QString& nome, bool& origem, int& tipo);
  void PEntradaCidadeCTe(bool origem);
  void PSaidaListaCidadesCTe(bool origem);
  bool m_carregandoTomador = false;
  TFEntMatConfig* m_paginaConfig = nullptr;
  // The two purchase-order searches (UFEntMatOc.cpp).
  void PCriaPesquisasOc();
  QGroupBox* m_gbPesquisaOc = nullptr;
  QGroupBox* m_gbPesquisaOcItens = nullptr;
  QTableWidget* m_gridOcMat = nullptr;
  QTableWidget* m_gridOcItensMat = nullptr;
  std::function<QString()> m_escolheArquivoCTe;
  std::function<void()> m_encerraPrograma;
  std::unique_ptr<TClassImportaCTe> m_leitorCTe;
  // The values of every header control by name, for the save.
  entmat::TValoresCabEntMat FValoresGravacao() const;
};
