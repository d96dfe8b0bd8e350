#pragma once
// "Liquidação Individual": the window in which a user pays one open payable
// instalment, fully or in part. The operation type (TPOPERACAO "6") decides
// which books the payment reaches: its INTBAN, INTCXA and INTPREDATA are "1"
// never (switch hidden), "2" always (switch ticked and locked) or "3" ask
// (switch free, unticked at first). Every field is checked when it is left
// with Enter and again, in a fixed order, by "&Ok"; the liquidation itself is
// written by TLiquidacaoIndividualBO in one transaction, then the receipt is
// offered and the window returns to its initial state.
#include "core/controles/UFrmBasico.h"
#include <memory>
#include "payables/comum/UApoioLiquidacao.h"
#include <QDate>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QToolButton;
class TComboLookup;
class TNumEdit;
class TConsulta;
class TListaDocsRateio;

class TFLiqIndiv;
// The open window; null while there is none.
extern TFLiqIndiv* FLiqIndiv;

class TDmPag;
class TFLiqIndiv : public TFrmBasico {
  Q_OBJECT
public:
  // The window's own data module: created with it, freed when it closes.
  TDmPag* DmPag() const { return m_dmPag.get(); }
  explicit TFLiqIndiv(QWidget* pai = nullptr);
  ~TFLiqIndiv() override;

  static constexpr const char* kChaveAcesso = "FLiqIndiv";

  // A payable is shown (header locked, payment fields open).
  bool documentoMostrado() const { return m_mostrado; }
  // Movement number of the last liquidation written (empty when none).
  QString ultimoNumOrd() const { return m_ultimoNumOrd; }

  // The field checks. `confirmacao`: run by "&Ok" (required fields apply).
  bool FValidaOperacao();
  bool FValidaFornecedor(bool peloDocumento, bool comEnter = false);
  bool FValidaTipoDocto();
  bool FValidaDocumento(bool confirmacao);
  bool FValidaDtPagto();
  bool FValidaMoeda();
  bool FValidaDesconto();
  bool FValidaValorPago();
  bool FValidaForma();
  bool FValidaBanco(bool confirmacao);
  bool FValidaAgencia(bool confirmacao);
  bool FValidaConta(bool confirmacao);
  bool FValidaNumDocPgto();
  bool FValidaDataEntr();
  bool FValidaContaCaixa();
  bool FValidaChequeLancado();

public slots:
  void BtOkClick();
  void BtCancelClick();
  void BtVencForClick();
  void BtRateioClick();
  void BtImprimirClick();
  void btnVideoTreiClick();

protected:
  bool FTeclaEnter() override;
  bool FTeclaEsc() override;
  bool FTeclaF12() override;
  bool eventFilter(QObject* alvo, QEvent* evento) override;
  void showEvent(QShowEvent* evento) override;
  void resizeEvent(QResizeEvent* evento) override;

private:
  std::unique_ptr<TDmPag> m_dmPag;
  using TOperacao = TOperacaoLiquidacao;

  void montaTela();
  // The grid of open instalments placed over the amount area.
  void PPosicionaGrade();
  void carregaParametros();
  void carregaListas();
  QString filial() const;
  QDate dataMovimento() const;
  TOperacao operacao() const;
  bool bancoAtivo() const;
  bool caixaAtivo() const;
  bool preDataAtivo() const;

  void PAtualizaChaves();  // the switches from the operation code
  void PHabDesabCampos();
  // Bank, agency and account with their lists, and the document number.
  QList<QWidget*> camposBanco() const;
  void PFiltraForma();
  // The agencies of the bank typed, and the accounts of its agency, in their lists.
  void PFiltraAgencias();
  void PFiltraContas();
  // The operation chosen in its list (not closed by Esc or Enter).
  void PEscolheOperacaoNaLista();
  void PCamposLimpa();
  void PLigaCamposAntesDaPesquisa();
  void PLigaCamposDepoisDaPesquisa();
  void PMostraDados(TConsulta& q);
  bool FAbreDocumentos(TConsulta& q, bool comCodigo);
  void PProcessaDados(TConsulta* lidos);
  void PEscolheDocumentoGrade();
  void PEscondeGrade();
  // Esc on a dropped-down lookup list: closes it and empties its code.
  bool PEscListaAberta();
  // Leaving the grid: the header fields usable again.
  void PReabreCabecalho();
  void PLiquida();
  double FLimitePago() const;
  // The payable has an expense split over cash accounts (RATDOCUPAG).
  bool FTemRateioDespesa() const;
  // The split list of the cost-centre editor for the payable shown.
  void PMontaRateio(TListaDocsRateio& lista);

  // Parameters read at creation.
  QString m_opPadrao, m_exigeAp, m_prevTipo;
  bool m_pedDtEntrada = false, m_permiteLiqDataInf = false, m_usaRateio = false;
  bool m_permiteCntCaixa = false, m_rateioCentroCusto = false;
  bool m_emiteRecibo = false;

  // The payable shown, as it was read.
  bool m_mostrado = false;
  QString m_situacao;
  double m_valorDocto = 0, m_valorDesc = 0, m_valorPago = 0, m_jurosMulta = 0;
  QDate m_dtEmissao;
  QString m_historico, m_anotacoes;  // DOCUPAG.HISTORICO and ANOTACOES, for the receipt
  bool m_flagBanco = false;
  bool m_falhaGravacao = false;
  QString m_ultimoNumOrd;
  bool m_posicionada = false;
  // What the controls were while the grid of open instalments is shown: Esc
  // gives them back when the supplier was already locked.
  QList<QPair<QPointer<QWidget>, bool>> m_estadoAntesDaGrade;
  bool m_fornecedorTravado = false;

  QLineEdit* CodOper;
  TComboLookup* MostraOperacao;
  QCheckBox* ChkCaixa;
  QCheckBox* ChkBancos;
  QCheckBox* ChkPreData;
  QLineEdit* CodFornec;
  QLineEdit* MostraFornec;
  QLineEdit* TipoDocto;
  TComboLookup* MostraTipoDoc;
  QLineEdit* CodDocto;
  QPushButton* BtVencFor;
  QLabel* DescSituacao;
  QLineEdit* Dt_Emissao;
  QLineEdit* Dt_Vencimento;
  QLineEdit* Dt_Pagto;
  QLineEdit* CodMoeda;
  TComboLookup* MostraMoeda;
  TNumEdit* ValorDocto;
  TNumEdit* JurosMulta;
  TNumEdit* ValorDesc;
  TNumEdit* ValorPago;
  QLineEdit* CodForma;
  TComboLookup* MostraForma;
  QLineEdit* CodBanco;
  TComboLookup* MostraBanco;
  QLineEdit* CodAgen;
  TComboLookup* MostraAgencia;
  QLineEdit* Conta;
  TComboLookup* MostraConta;
  QLineEdit* NumDocPgto;
  QLineEdit* DataEntr;
  QLineEdit* ContaCxa;
  TComboLookup* MostraCx;
  QLineEdit* Observacao;
  QTableWidget* SgVencFor;
  QPushButton* BtOk;
  QPushButton* BtCancel;
  QPushButton* BtSair;
  QPushButton* BtImprimir;
  QPushButton* BtRateio;
  QToolButton* btnVideoTrei;

private:
  QWidget* m_painel = nullptr;  // the page the fields lie on
};
