#pragma once
// "Entrada de Documento": the window through which a user enters one payable
// by hand, alters or deletes an open one, consults payables one by one and
// searches them by supplier and issue period. Modes: "I" inclusion, "A"
// alteration, "E" deletion, "C" consultation, "P" search results shown,
// empty when idle; the user's access level for "MovEntPag" enables them.
// Every field is checked when it is left with Enter and again, in a fixed
// order, by "&Ok"; the document, its movement, splits, accounting, audit and
// integration rows are written by TGravaDocumentoPagarBO in one transaction.
#include "core/controles/UFrmBasico.h"
#include "payables/entry/UGravaDocumentoPagar.h"
#include <QList>
#include <QStringList>
#include <memory>

class QLabel;
class QLineEdit;
class QComboBox;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class QWidget;
class TComboLookup;
class TNumEdit;
class TConsulta;
class TDm2;
class TDmPag;

// The accounts a shown document was posted to (its LANCCTB rows): reduced
// account, analytic code and description of each side; 0 where none.
struct TContasMostradasPagar {
  int Debito = 0;
  QString AnalDebito, DescDebito;
  int Credito = 0;
  QString AnalCredito, DescCredito;
};

class TMovEntPag;
// The open window; null while there is none.
extern TMovEntPag* MovEntPag;

class TMovEntPag : public TFrmBasico {
  Q_OBJECT
public:
  explicit TMovEntPag(QWidget* pai = nullptr);
  ~TMovEntPag() override;

  static constexpr const char* kChaveAcesso = "MovEntPag";

  QString Opcao() const { return m_opcao; }
  // The window's own data modules: created with it, freed when it closes.
  TDmPag* DmPag() const { return m_dmPag.get(); }
  TDm2* Dm2() const { return m_dm2.get(); }
  // The text of the status bar's panel.
  QString textoStatus() const;
  // A document is shown from consultation or from the search grid.
  bool documentoMostrado() const { return m_mostrado; }
  // The keys of the window's set of documents and the one shown.
  const QList<TChaveDocumentoPagar>& conjunto() const { return m_conjunto; }
  int posicaoConjunto() const { return m_posicao; }
  // The shown document's posted accounts, offered again when its alteration
  // asks for the accounts by hand.
  const TContasMostradasPagar& contasMostradas() const { return m_contasMostradas; }

  // The field checks, as leaving a field with Enter runs them
  // (confirmacao false) and as "&Ok" runs them (true).
  bool FValidaFilialPreenchida();
  bool FValidaFornecedorPreenchido();
  bool FValidaOperacao(bool confirmacao);
  bool FValidaFornecedor(bool confirmacao);
  bool FValidaTipoDocto(bool confirmacao);
  bool FValidaContaCaixa();
  bool FValidaDocumento(bool confirmacao);
  bool FValidaEmissao();
  bool FValidaEntrada();
  bool FValidaVencimento();
  bool FValidaMoeda();
  bool FValidaValor();
  bool FValidaDesconto();
  bool FValidaHistorico(bool confirmacao);
  bool FValidaProjeto();
  bool FValidaBanco();
  bool FValidaCarteira();
  bool FValidaCentroCusto();
  bool FValidaFilial();
  // Every check in the order of the confirmation.
  bool FValidaTudo();

public slots:
  void BtIncClick();
  void BtAltClick();
  void BtExcClick();
  void BtConsClick();
  void BtPesqClick();
  void BtPesqDocClick();
  void BtOkClick();
  void PCancela();
  void BtRateioClick();
  void BtAnteriorClick();
  void BtProximoClick();
  void BtVoltarClick();
  void BtPesqCodProjClick();
  void btImportarClick();

protected:
  bool FTeclaEnter() override;
  bool FTeclaAcima() override;
  bool FTeclaEsc() override;
  bool FTeclaF2() override;
  bool FTeclaF3() override;
  bool FTeclaF4() override;
  bool FTeclaF5() override;
  bool FTeclaF8() override;
  bool FTeclaF12() override;
  bool eventFilter(QObject* alvo, QEvent* evento) override;
  void closeEvent(QCloseEvent* evento) override;
  // First shown as an MDI child: centred in the main window's work area.
  void showEvent(QShowEvent* evento) override;

private:
  std::unique_ptr<TDmPag> m_dmPag;
  std::unique_ptr<TDm2> m_dm2;
  void montaTela();
  void carregaParametros();
  void carregaListas();
  QString filialSessao() const;
  QString filial() const;

  void HabilitaOpcao();
  void PVoltaOpcao(const QString& opcao);
  void PIniciaModo(const QString& opcao);
  void PCamposEnabled(const QString& opcao);
  void PHabilitaCampos(bool habilitar);
  void PLimpaCampos();
  void PAbreChaves();
  void PHabilitaRateio();
  void PAplicaNivelMostrado();
  void PFimOperacaoIdle();

  bool FExisteDocumento(TChaveDocumentoPagar& chave);
  TChaveDocumentoPagar FChaveTela() const;
  bool FDoctoSemCruzamento(const TChaveDocumentoPagar& c);
  QString FDoctoAgrupado(const TChaveDocumentoPagar& c);
  bool FDoctoEhFatura(const TChaveDocumentoPagar& c);
  QString FReleSituacao(const TChaveDocumentoPagar& c);
  bool FProjetoConcluido(const QString& codEmpresa, int codProj);
  bool FRegraPrevisao(bool confirmacao, bool peloFornecedor);

  void PMostraDados(const TChaveDocumentoPagar& c);
  void PMostraContasLancadas(const QString& codEmpresa, const QString& numOrd, const QString& codOper);
  // Esc on an open list: what it clears and where the focus goes.
  bool FEscNaListaAberta(QObject* alvo);
  // Enter that reached a lookup list whose code is empty drops it down.
  void PAbreListaVazia();
  // A shown document: keys, operation type and branch closed, the rest as in alteration.
  void PFechaChavesMostrado();
  // The shown document re-read (situation, bordero, project); absent: warned and idle.
  bool FAbreDocumentoMostrado(TConsulta& q, const TChaveDocumentoPagar& chave);
  void PMostraDocumentoConjunto();
  void PCarregaConjuntoFilial(const TChaveDocumentoPagar& atual);
  void PMostraConsulta();

  bool FMontaDocumento(TDocumentoEntradaPagar& doc, bool inclusao);
  bool FRateiosDialogos(TDocumentoEntradaPagar& doc, const QString& numOrd);
  void PInclui();
  void PAltera();
  void PExcluiConfirmacao();
  void PExclui();
  void PMostraErroGravacao(const QString& prefixo, const std::exception& e, const QString& final);
  void PAbreEditorRateio();

  void PProcessaDados();
  void PEscolheDocumentoGrade();
  void PEscondeGradeDocs();
  void PVoltacons();

  // Parameters read at creation.
  bool m_variasFiliais = false;
  QString m_opPadrao;
  bool m_pedDtEntrada = false, m_utDtVencIni = false, m_pedJurosMulta = false, m_entBcoCart = false;
  QString m_infCentroCusto, m_exigeAp;
  bool m_liberaDataEmissao = true, m_historicoObrigatorio = false, m_controleProjetos = false;
  bool m_usaRateio = false;
  bool m_temTiposParacad = false;
  QString m_tipoDoctosF, m_tipoDoctosNF;
  QString m_prevFornec, m_prevTipo;

  // Window state.
  QString m_opcao;
  bool m_mostrado = false;
  bool m_gradePesquisa = false;
  bool m_ociosa = true;
  QString m_situacaoMostrada;
  TDocumentoVistoPagar m_visto; // the shown document as it was read: what an alteration must find unchanged
  QString m_codOperMostrada;
  TContasMostradasPagar m_contasMostradas;
  QList<TChaveDocumentoPagar> m_conjunto;
  int m_posicao = -1;
  bool m_posicionada = false;
  // The controls exist (the window sees every event of the program from its creation on).
  bool m_montada = false;

  // Controls.
  QWidget* PainelCampos;
  QLineEdit* CodEmpresa;
  TComboLookup* MostraEmpresa;
  QLineEdit* CodOper;
  TComboLookup* MostraOperacao;
  QLineEdit* CodFornec;
  QLineEdit* MostraFornec;
  QLineEdit* TipoDocto;
  TComboLookup* MostraTipoDoc;
  QLineEdit* CodDocto;
  QPushButton* BtPesqDoc;
  QLineEdit* DescSituacao;
  QLineEdit* Dt_Emissao;
  QLineEdit* Dt_Entrada;
  QLineEdit* Dt_Vencimento;
  QLineEdit* Dt_Pagamento;
  QLineEdit* Dt_VencIni;
  QLabel* LbDtVencIni;
  QLineEdit* CodProj;
  QPushButton* BtPesqCodProj;
  QLabel* LbCodProj;
  QLineEdit* CodMoeda;
  TComboLookup* MostraMoeda;
  TNumEdit* ValorDocto;
  TNumEdit* ValorDesc;
  TNumEdit* JurosMulta;
  QLabel* LbJurosMulta;
  QComboBox* Historico;
  QLineEdit* ContaCxa;
  TComboLookup* MostraCx;
  QLineEdit* CentroCusto;
  TComboLookup* MostraCentroCusto;
  QLabel* LbCentroCusto;
  QLineEdit* CodBanco;
  TComboLookup* MostraBanco;
  QLineEdit* CodCart;
  TComboLookup* mostraCarteira;
  QPlainTextEdit* Anotacoes;
  QLabel* LbNotaAnotacoes;
  QPushButton* BtInc;
  QPushButton* BtAlt;
  QPushButton* BtExc;
  QPushButton* BtCons;
  QPushButton* BtPesq;
  QPushButton* btImportar;
  QPushButton* BtOk;
  QPushButton* BtCancelar;
  QPushButton* BtRateio;
  QPushButton* BtAnterior;
  QPushButton* BtProximo;
  QPushButton* BtVoltar;
  QPushButton* BtSair;
  QWidget* PainelBotoes;
  QTableWidget* GridEntDoc;
  QTableWidget* SgVencFor;
  QLabel* PainelStatus;
};
