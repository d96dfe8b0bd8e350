#pragma once
// The operation-type register ("Cadastro de Tipos de Operação "): one CDOPERC
// row per three-digit code, edited on eight tab sheets. This is the frame of
// the window: its controls (each with the objectName the rest of the program
// looks it up by), the modes Inclusão, Alteração, Exclusão and Consulta,
// finding a type by its code, browsing the table in code order, the search
// grid (its own query, in CFOP order), the manager's release password for the
// essential options and for deletion, showing a row in every control, the
// ordered checks of Ok and the storing of every column the window edits.
//
// Data: the master table is read on the main window's DbOrvalis connection.
// A save is ONE transaction on that connection: the CDOPERC row, the audit
// rows (MOVLOG), the integration row (MVINTEG) and the satellite rows of the
// type (accounting rules, CFOP conversions by product type, ledger accounts
// per branch). A deletion likewise: the integration row, the row, the audit
// row, the user links (CDOPERC_CADUSUA) and the satellites; any failure rolls
// every one of them back.
//
// The rules each operation kind applies to the options are the table of
// URegrasTipoOP, applied through PAplicaRegrasTipo whenever the kind changes,
// a mode starts or a row is shown. The accounting rules of "Lanc. Contábeis",
// the CFOP checks and the fiscal checks of Ok live in the helper files of the
// register (UIntegracaoContabilTipoOP, UCamposCfopTipoOP, UOpcoesTipoOP...),
// which FValidaPassoOk asks step by step.
#include "core/controles/UFrmBasico.h"
#include "registers/tiposoperacao/URegrasTipoOP.h"
#include <QGroupBox>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStatusBar;
class QTabWidget;
class QToolButton;
class TComboLookup;
class TConexaoBanco;
class TDadosMemoria;
class TFrameContaContabil;
class TFrameContasContabeis;
class TGradeDados;
class TNumEdit;
class TTabelaCadastro;
class TAbasFiscaisTipoOP;
class TConversaoCfopTipoOP;
class TCaixaCartaoTipoOP;
class TContasFilialTipoOP;
class TIntegracaoContabilTipoOP;
class TContasFilialTelaTipoOP;

// A group of radio buttons with an item index (-1: no item chosen).
class TGrupoItensTipoOp : public QGroupBox {
  Q_OBJECT
public:
  TGrupoItensTipoOp(const QString& nome, const QString& titulo, const QStringList& itens, QWidget* pai);
  int ItemIndex() const;
  void setItemIndex(int indice);
  int quantidade() const { return int(m_botoes.size()); }
  QRadioButton* botao(int indice) const { return m_botoes.value(indice); }
signals:
  void mudou(int indice);

private:
  QButtonGroup* m_grupo;
  QList<QRadioButton*> m_botoes;
};

// The steps of Ok whose rules live in the fiscal, accounting and CFOP parts
// of the register; each answers true to let Ok go on.
enum class TPassoOkTipoOp {
  EmpresaContabil,           // the accounting company field
  AnulacaoFrete,             // kind B: freight-annulment note
  RestituicaoIcmsSt,         // the "Restituição de ICMS ST" adjustment
  Cfops,                     // the first and second CFOP fields
  NotasComplemento,          // ICMS ST appraisal, DIFAL and FCP complement notes
  CreditamentoIcmsOp,        // adjustment option 8 on kind A (asks; never stops Ok)
  TransferenciaRessarcimento,// credit transfer and ICMS ST compensation
  EntregaFutura,             // future delivery invoicing
  DevolucaoSimbolica,        // symbolic return
  CfopDevolucao,             // return-CFOP advice (never stops Ok)
  NotaExportacao,            // export note
  DescricaoCreditoIcms,      // kinds C and D with a credit-ICMS adjustment
  Cfop5929Icms,              // CFOP 5929 against "ICMS"
  ConversaoCfop,             // kind 9: CFOP conversions by product type
  OfertasDevolucao           // offers that change the type (never stop Ok)
};

class TCadTipoOP : public TFrmBasico {
  Q_OBJECT
public:
  explicit TCadTipoOP(QWidget* pai = nullptr);
  ~TCadTipoOP() override;

  // The manager's release password: the program registers the dialog that
  // asks it (true: a manager released). Until one is registered nothing is
  // released.
  static void setSenhaLiberacao(std::function<bool(QWidget* pai)> pergunta);

  // State.
  const QString& Opcao() const { return m_opcao; }
  bool EmOperacao() const { return m_operacao; }
  bool RegistroSelecionado() const { return m_registroSelecionado; }
  bool Pesquisando() const { return m_pesquisa; }
  bool Liberado() const { return m_liberado; }
  bool UtilizaNFe() const { return m_nfe; }
  bool UtilizaNFSe() const { return m_nfse; }
  QString statusTexto() const;
  TTabelaCadastro* tabela() const { return m_tabela.get(); }
  // The kind's code ("1" to "9", "A" to "E") of the chosen item; empty when none.
  QString FTipoOperacao() const;

  // The window's access level ("0" to "3") for its rights key.
  QString FNivelAcessoTela() const;

  // The in-use check of a deletion: a movement, order or invoice carries the code.
  static bool FOperacaoEmUso(TConexaoBanco* conexao, const QString& codigo);

  // The cash and card-administrator options, and the ledger accounts per
  // branch kept with the type.
  TCaixaCartaoTipoOP* caixaCartao() const { return m_caixaCartao; }
  TContasFilialTipoOP& contasPorFilial() const { return *m_contasFilial; }
  // The accounting rules of "Lanc. Contábeis".
  TIntegracaoContabilTipoOP& integracaoContabil() const { return *m_integracaoContabil; }

public slots:
  void BtIncClick();
  void BtAltClick();
  void BtExcClick();
  void BtConsClick();
  void BtPesqClick();
  void BtListaClick();
  void BtOkClick();
  void BtCancelarClick();
  void BtSairClick();
  void BtVoltarClick();
  void BtAnteriorClick();
  void BtProximoClick();
  void btnVideoTreiClick();

protected:
  // ---- the published routines of the window
  virtual void HabilitaOpcao();
  void PVoltaOpcao();
  void PTestaPermissao();
  void POpVisiveis();
  void POpNaoVisiveis();
  virtual void PCamposEnabled();
  virtual void PCamposNaoEnabled();
  virtual void PCamposLimpa();
  void PCamposVisiveis();
  void PCamposNaoVisiveis();
  virtual void PMostraDados();
  // The columns of the window's controls, to be written over the row (columns
  // left out keep what the row holds).
  virtual QVariantMap PGrava();
  void ProximoCod();
  void Voltacons();
  // Deletes the type of the code edit after confirmation; false when the
  // deletion was refused or failed (the window stays as it was).
  bool PExclui();
  bool FSenhaLiberacao();
  bool FLiberaAlteracaoCompleta();
  // The code edit left (with Enter: the check of the typed code).
  void CodOperExit();
  bool CodBancoExit2();
  bool CodAgenExit2();
  bool ContaExit2();
  bool FValidaTrocaPdv();
  // Entering the agency (account) lists only the agencies of the typed bank
  // (the accounts of the typed bank and agency).
  void CodAgenEnter();
  void ContaEnter();
  // Entering the bank code while nothing integrates with the bank empties and
  // locks the bank fields.
  void CodBancoEnter();

  // ---- the rules the helper files of the register bring
  // Applies the rules of the chosen kind to the options (which the kind
  // enables, shows or clears); runs when the kind changes and after a row is shown.
  virtual void PAplicaRegrasTipo();
  // A step of Ok whose rule lives elsewhere; false ends Ok.
  virtual bool FValidaPassoOk(TPassoOkTipoOp passo);
  // Whether "Gerar ICMS ST para vendas internas a Não Contribuinte" applies
  // (the branch's parameter, the kind, "ICMS" and the CFOPs): its box is then
  // enabled and stored.
  virtual bool FGeraIcmsStNaoContribuinte();

  bool FTeclaEsc() override;
  bool FTeclaEnter() override;
  bool FTeclaAcima() override;
  bool FTeclaF2() override;
  bool FTeclaF3() override;
  bool FTeclaF4() override;
  bool FTeclaF5() override;
  bool FTeclaF6() override;
  bool FTeclaF8() override;
  bool eventFilter(QObject* alvo, QEvent* evento) override;
  void showEvent(QShowEvent* evento) override;
  void changeEvent(QEvent* evento) override;

private:
  void montaJanela();
  void montaDadosIniciais(QWidget* aba);
  void montaComplementos(QWidget* aba);
  void montaIcms(QWidget* aba);
  void montaIntegracao(QWidget* aba);
  void montaLancamentos(QWidget* aba);
  void montaNfe(QWidget* aba);
  void montaPisCofins(QWidget* aba);
  void montaSped(QWidget* aba);
  QCheckBox* novaCaixa(QWidget* pai, const char* nome, const QString& texto);
  TGrupoItensTipoOp* novoGrupo(QWidget* pai, const char* nome, const QString& titulo, const QStringList& itens);
  QLineEdit* novoEdit(QWidget* pai, const char* nome, int tamanho);
  void abreDadosIniciais();
  void mostraAbaLancamentos();
  void PSelecionaNotaEspecifica();
  void PTrocaNotaEspecifica(int indice);
  // The kind's rules (URegrasTipoOP): with soNotas only the special-note list
  // is rebuilt; mudouTipo puts the options into the kind's baseline first.
  void PTestaopcao(bool soNotas, bool mudouTipo = false);
  void PAplicaEfeitosTipo(const TRegrasAplicadasTipoOp& regras);
  // The kind click: the second CFOP, the kind's visible options and the rules.
  void TpOperacaoClick();
  // The options of "NF de ajuste ICMS/ST/Estoque" the kind allows.
  void PHabilitaAjusteIcms();
  // An ICMS-credit adjustment that does not fit the kind: offers the kind's
  // own option ("C": use on exit, "D": appropriation on entry).
  void PConfirmaOpcaoCreditoIcms(const QString& tipo);
  void PHabilitaContasContabeis(bool habilita);
  void PHabilitaStNaoDestaca();
  bool FGeraNotaUnica();
  QString FRegimeTributarioFilial();
  bool FCodigoDeTroca();
  bool FColunaUsaSus();
  // Enter leaving a field that moves the cursor elsewhere.
  bool FMoveComEnter(QWidget* foco);
  void carregaLookups();
  bool FExecutaChecagensOk();
  bool FGravaTipo(const QString& acao);
  bool FExcluiTipo(const QString& codigo);
  void PNavega(bool proximo);
  void PAbreGrade();
  void PDaGradeParaTabela();
  bool FUsarLog(TConexaoBanco* conexao);
  void PBloqueiaEssenciais(bool bloqueia);
  QList<QWidget*> controlesEssenciais() const;
  bool FListaAberta() const;

public:
  // ---- controls (objectNames as their names)
  QTabWidget* PageControl1 = nullptr;
  QWidget *TabDadInic = nullptr, *TabComp = nullptr, *tabIcmsStIpi = nullptr, *TabInt = nullptr, *TabLanc = nullptr,
          *TabNfe = nullptr, *TabPisCofins = nullptr, *TabContasSped = nullptr;
  QTabWidget* PageControlSped = nullptr;
  QLineEdit *CodOper = nullptr, *Descricao = nullptr, *NOP = nullptr, *NOP2 = nullptr;
  QPushButton* IncCfop = nullptr;
  TGrupoItensTipoOp *TpOperacao = nullptr, *GeraRec = nullptr, *GeraCtb = nullptr, *GeraPagar = nullptr,
                    *GeraLivros = nullptr, *GeraLivIPI = nullptr, *ImprimeNf = nullptr, *InfContaCxa = nullptr,
                    *rgpParceiroTributario = nullptr;
  QCheckBox *chTpAtivo = nullptr, *chUsaFormaDePagamento = nullptr, *ANTECIPAICMSARROZ = nullptr,
            *chkContraNotaProdutorRural = nullptr, *UsaSusNf = nullptr, *GravaCusto = nullptr;
  QLineEdit* ContaCxa = nullptr;
  QComboBox* MostraContaCxa = nullptr;
  QComboBox* cmbNotasEspecificas = nullptr;
  QPlainTextEdit* Observacao = nullptr;
  TNumEdit* Percentual = nullptr;
  QLabel* LbPercentual = nullptr;
  // Complementos
  QCheckBox *Comissao = nullptr, *MapaVenda = nullptr, *AtualEst = nullptr, *SugestaoCompra = nullptr,
            *BaixaOrc = nullptr, *DevVenda = nullptr, *DevCmp = nullptr, *NfVenda = nullptr, *IsencaoISS = nullptr,
            *ObsLivFisc = nullptr, *CbTransferenciaFiliais = nullptr, *ckINSSNfs = nullptr,
            *SomenteImportacao = nullptr, *chkTruncaVlrDevCompra = nullptr, *CbAbateOutrasDespesasDevCompra = nullptr;
  TGrupoItensTipoOp *EntConsig = nullptr, *ConsigNaoVd = nullptr, *FatMercConsig = nullptr, *DevolConsig = nullptr,
                    *SaidaConsig = nullptr, *FatConsig = nullptr, *RgAbFinDevNF = nullptr,
                    *MostraEntradaTipoFiscal = nullptr;
  QGroupBox* grpConfigEntradaProdutos = nullptr;
  QCheckBox *chkEntradaDescAbateICMS = nullptr, *chkEntradaDescCalcICMSItem = nullptr,
            *chkEntradaNaoAproveitaST = nullptr, *chkEntradaCalculaImpostoPorValor = nullptr,
            *chkEntradaDeduzIcms = nullptr, *chkEntradaDescParteBaseICMSST = nullptr,
            *chkEntradaEncargosIncidemICMS = nullptr, *chkEntradaAbateICMSDesonerado = nullptr,
            *chkEntradaFaturamentoDiretoVeiculos = nullptr;
  // ICMS/ST/IPI
  QCheckBox *ICMS = nullptr, *BaseICM = nullptr, *ckIpiBaseIcms = nullptr, *ckFreteIncideICMS = nullptr,
            *chkSeguroIncideICMS = nullptr, *DescontoBaseRedICMS = nullptr, *IPI = nullptr,
            *DescontoReduzBaseIPI = nullptr, *ckIpiIncideFrete = nullptr, *ckOutrasDespesasTributadas = nullptr,
            *ckIpiNFNaoDestaca = nullptr, *chkGeraCredDebIpi = nullptr, *SubsTribManual = nullptr,
            *CkStDadosAdicNaoDestaca = nullptr, *IPIBaseST = nullptr, *ckSTNFNaoDestaca = nullptr,
            *CbOutrasDespesasIncideICMSST = nullptr, *chkSeguroIncideICMSST = nullptr,
            *CbFreteIncideICMSST = nullptr;
  QGroupBox* gbIcmsBaseRed = nullptr;
  // Integração
  TGrupoItensTipoOp *IntBan = nullptr, *IntCxa = nullptr, *IntPreData = nullptr, *EmiteCheque = nullptr,
                    *OpcaoIntegracaoFinanceiraAdmCart = nullptr;
  QGroupBox *GrpDadosBancarios = nullptr, *GroupTpDeIntegracao = nullptr;
  QLineEdit *CodBanco = nullptr, *CodAgen = nullptr, *Conta = nullptr, *CodFinanceiraAdmCart = nullptr;
  TComboLookup *MostraBanco = nullptr, *MostraAgencia = nullptr, *MostraConta = nullptr,
               *MostraFinanceiraAdmCart = nullptr;
  QCheckBox *ckAdmCart = nullptr, *ckFinanceira = nullptr;
  // Lanc. Contábeis
  QLineEdit *CodEmpresa = nullptr, *ContaDeb = nullptr, *ContaCred = nullptr, *CodigoHis = nullptr,
            *Formula = nullptr, *FormulaHistPd1 = nullptr, *FormulaHistPd2 = nullptr, *FormulaHistPd3 = nullptr,
            *FormulaHistPd4 = nullptr;
  TComboLookup *MostraEmpresa = nullptr, *MostraDebito = nullptr, *MostraCredito = nullptr,
               *MostraHistorico = nullptr;
  QComboBox* TipoIntegracao = nullptr;
  TGrupoItensTipoOp* TpContabPosterior = nullptr;
  TGradeDados* GridIntCon = nullptr;
  QPushButton *BtIncLanc = nullptr, *BtAltLanc = nullptr, *BtExcLanc = nullptr, *BtIncHistCtb = nullptr;
  // NF-e
  TGrupoItensTipoOp *rdNfeComp = nullptr, *rdgExportacao = nullptr, *rdgNFAjusteIcmsStEst = nullptr,
                    *rdgFaturamentoEntregaFutura = nullptr, *rdNfeApuracaoICMSST = nullptr;
  QCheckBox *chkClienteEmpresaNFe = nullptr, *ckbDevSimbolica = nullptr, *chkDevVariosPedidos = nullptr,
            *chkInformarDeducaoBaseISS = nullptr, *chkIcmsDeson = nullptr, *chkGerarIcmsStNaoContribuinte = nullptr;
  QGroupBox* grpGerarIcmsStNaoContribuinte = nullptr;
  // PIS/COFINS
  QCheckBox *cbGeraPISCOFINS = nullptr, *chkPisCofinsIncideFrete = nullptr, *chkPisCofinsIncideEncargos = nullptr,
            *chkPisCofinsIncideDescontos = nullptr, *chkPisCofinsIncideIpi = nullptr,
            *chkPisCofinsIncideIcmsst = nullptr, *chkPisCofinsIncideSeguro = nullptr,
            *chkPisCofinsIncideOutrasDespesas = nullptr, *chkPisCofinsIncideImpImportacao = nullptr,
            *chkPisCofinsIncideICMS = nullptr;
  TNumEdit* PercPC = nullptr;
  // SPED
  TFrameContaContabil* ContaContabil = nullptr;
  TFrameContasContabeis* ContasContabeisRevServ = nullptr;
  QComboBox* cmbRegE316 = nullptr;
  // Buttons, grid and status
  QPushButton *BtInc = nullptr, *BtAlt = nullptr, *BtExc = nullptr, *BtCons = nullptr, *BtLista = nullptr,
              *BtPesq = nullptr, *BtSair = nullptr, *BtVoltar = nullptr, *BtOk = nullptr, *BtCancelar = nullptr,
              *BtAnterior = nullptr, *BtProximo = nullptr, *btExportar = nullptr, *btnConvCfop = nullptr,
              *btnInfoComissao = nullptr;
  QToolButton* btnVideoTrei = nullptr;
  TGradeDados* DBGrid1 = nullptr;
  bool m_colunasPesquisaDefinidas = false;
  QStatusBar* BarraStatus = nullptr;

private:
  std::unique_ptr<TTabelaCadastro> m_tabela;
  std::unique_ptr<TDadosMemoria> m_qryCdOperc;
  // The rules of the PIS/COFINS and SPED tabs (a child of the window).
  TAbasFiscaisTipoOP* m_abasFiscais = nullptr;
  // The CFOP conversions by product type of a kind-9 type (a child of the window).
  TConversaoCfopTipoOP* m_conversaoCfop = nullptr;
  TCaixaCartaoTipoOP* m_caixaCartao = nullptr;
  std::unique_ptr<TContasFilialTipoOP> m_contasFilial;
  TIntegracaoContabilTipoOP* m_integracaoContabil = nullptr;  // a child of the window
  // The field states by mode and kind, and the module rules.
  friend class TEstadosCamposTipoOP;
  // The option rules of the switches (special notes, availability, locks).
  friend class TOpcoesTipoOP;
  // The per-branch accounts' entry on the SPED tab (a child of the window).
  TContasFilialTelaTipoOP* m_telaContasFilial = nullptr;
  QWidget* m_painelCampos = nullptr;
  QLabel* m_status = nullptr;
  QString m_opcao;
  bool m_operacao = false;
  bool m_registroSelecionado = false;
  bool m_pesquisa = false;
  bool m_liberado = false;
  bool m_nfe = false;
  bool m_nfse = false;
  bool m_avisoDav = false;
  bool m_mostrando = false;
  bool m_notas[7] = {false, false, false, false, false, false, false};
  bool m_dentroCamposEnabled = false;
  bool m_mudouTipoPendente = false;
  bool m_alteracaoLimitada = false;
  int m_colunaUsaSus = -1;  // -1: not read yet
  // S/N check boxes, 1/0 check boxes and "Sim"/"Não" groups over their columns.
  QList<QPair<QString, QCheckBox*>> m_caixasSN;
  QList<QPair<QString, QCheckBox*>> m_caixas10;
  QList<QPair<QString, TGrupoItensTipoOp*>> m_gruposSimNao;
};
