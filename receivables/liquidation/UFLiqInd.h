#pragma once
// "Liquidação Simples": the window in which a user settles one customer
// receivable. The document is found by customer, type and code, by its
// nosso número (F7), in a choice grid (F12) or from a QR code; once chosen,
// the payment date, interest and fine, discount, amount paid, payment form
// and the integrations of the operation type (TPOPERACAO "7") are entered.
// Every field has its check (the "...Exit2" functions), run when the field
// is left with Enter and again, in a fixed order, by FValidaCampos; only the
// annotations of the document are written here.
#include "core/controles/UFrmBasico.h"
#include "payables/comum/UApoioLiquidacao.h"
#include "receivables/liquidation/ULiqIndCalculos.h"
#include "receivables/liquidation/ULiquidacaoReceber.h"
#include <QDate>
#include <functional>
#include <memory>
#include <QPointer>
#include <QString>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;
class QTabWidget;
class QTableWidget;
class QToolButton;
class TComboLookup;
class TVlrExtenso;
class TListaDocsRateio;
class TLiquidacaoRemota;
class TNumEdit;
class TselNotaFiscal;
class TPrintFast;

class TFLiqInd : public TFrmBasico {
  Q_OBJECT
public:
  explicit TFLiqInd(QWidget* pai = nullptr);
  ~TFLiqInd() override;

  static constexpr const char* kChaveAcesso = "FLiqInd";

  // The field checks: true when the field is acceptable; otherwise the
  // warning, the field focused or cleared, false.
  bool CodOperExit2();
  bool CodClienteExit2();
  bool TipoDoctoExit2();
  bool CodDoctoExit2();
  bool NossoNumeroExit2();
  bool Dt_PagtoExit2();
  bool FValidaJurosMulta();
  bool ValorPagoExit2();
  bool ValorDescExit2();
  bool CodFormaExit2();
  bool CodBancoExit2();
  bool CodAgenExit2();
  bool ContaExit2();
  bool NumDocPgtoExit2();
  bool ContaCxaExit2();
  bool DtEntradaExit2();
  // The amount paid against the open value, then every check above in the
  // order of the confirmation, stopping at the first refusal.
  bool FValidaCampos();
  // The older open receivables of the customer, as PARAREC asks.
  bool FValidaDocAnteriorLiquidacao(const QString& codEmpresa, const QString& codCliente);
  bool FValidaPeriodoCaixa();

  // The posting of "&OK": every check before it (the blocked portfolio
  // released by a manager, the user's cash open), then the liquidation in
  // one transaction; it reports success and failure itself.
  bool FValidaLiquidacao();
  void PGravaLiquidacao();
  const TResultadoLiquidacaoReceber& ultimaLiquidacao() const { return m_ultimaLiquidacao; }
  // After a liquidation: the customer's block lifted when nothing is overdue.
  void PDesbloqueiaCliente(const QString& codCliente);
  // True when the portfolio is not blocked for liquidations.
  bool FCarteiraLiberada(const QString& codCart);
  // "Senha Alçada": whether a manager released the action.
  bool FAutorizaSenhaAlcada();
  // How the manager's release is asked (the dialog by default).
  static void setAutorizacaoAlcada(std::function<bool(QWidget*)> pergunta);
  // The cost split of the paid value ("&Rateio").
  void BtRateioClick();
  void PCarregaRateio();
  void PMostraRateio();
  bool FValidaRateio();
  TListaDocsRateio* listaRateio() const { return m_listaRateio.get(); }
  // The second database of [DATABASENF] and the mirror of the liquidation
  // shown onto it (called by no control of the window).
  void PChecaConexoesEspeciais();
  void PLiquidaRemoto();
  TLiquidacaoRemota* remoto() const { return m_remoto.get(); }

  // Interest and fine proposed for the document shown (0 unless suggested).
  double FCalculaJurosMulta();
  // Fills customer, type and document and runs their checks.
  void PCarregaDocumento(const QString& codCliente, const QString& tipoDocto, const QString& codDocto);
  // A document is shown (the search fields locked).
  bool documentoMostrado() const { return m_mostrado; }

  // Receipts (UFLiqIndRecibo.cpp). After a liquidation has committed: the
  // receipt and the bank authentication that PARAREC asks for, from the
  // window's current fields; a failure is shown and the liquidation stays.
  void PEmiteRecibos();
  // The text receipt on PFLiqInd, to the destination already chosen.
  void PGeraImpressao();
  // The graphic 80 mm receipt.
  void PImprimeReciboGrafico();
  // "Autenticação": the destination dialog, then the authentication line.
  void PAutentica();
  // The authentication line (46 columns) on PFAutentica.
  void PGeraAutenticacao();
  // PARAREC.PERMITEREIMPRECIBO kept; true unless it is "0".
  bool FPermiteReimpRecibo();
  TPrintFast* PFLiqInd = nullptr;
  TPrintFast* PFAutentica = nullptr;

public slots:
  // The customer history hands over the receivable to settle.
  void PDefineDocumentoLiquidacao(const QString& cliente, const QString& tipo, const QString& documento);
  void BtOkClick();
  void BtCancelClick();
  void BtVencCliClick();
  void btnQRCodeClick();
  void BtGravaAnotacoesClick();
  void BtReimprimirClick();

protected:
  bool FTeclaEnter() override;
  bool FTeclaEsc() override;
  bool FTeclaF7() override;
  bool FTeclaF12() override;
  bool FTeclaAcima() override;
  bool eventFilter(QObject* alvo, QEvent* evento) override;
  void showEvent(QShowEvent* evento) override;
  // A transaction left open on the main window's database goes back.
  void closeEvent(QCloseEvent* evento) override;

private:
  using TOperacao = TOperacaoLiquidacao;

  void montaTela();
  void carregaListas();
  QString filial() const;
  QString usuario() const;
  QDate dataMovimento() const;
  QString parametro(const char* coluna) const;
  TOperacao operacao() const;
  TChaveDocuRec chave() const;
  bool FIntegraBanco() const;
  bool FIntegraCaixa() const;
  bool FSolicitaContaCaixa() const;
  bool naAbaAnotacoes() const;
  void PVoltaDocumento();
  bool recusa(QWidget* campo, const QString& mensagem, bool limpa);

  void CodOperChange();
  void PFiltraForma();
  void PFiltraAgenciasContas();
  void PHabilitaIntegracao();
  void PLimpaCamposIntegracao();
  void PCamposLimpa(bool comIntegracao);
  void PLigaCamposAntesDaPesquisa(bool reinicia);
  void PLigaCamposDepoisDaPesquisa();
  void PLiberaValores();
  bool FLeDocumento(const QString& cliente, const QString& tipo, const QString& documento);
  // False when the customer the document brought is deactivated.
  bool PMostraDados();
  void PMostraCliente(const QString& codigo);
  void PCalculaJuros();
  void PPropoeValorPago();
  void PPreencheContaCliente();
  void PMostraOcorrencia();
  void PAlternaNossoNumero();
  void PProcessaDados();
  void PMontaGradeNossoNumero();
  bool FPesquisaNossoNumero(const QString& texto);
  void PMostraGrade(int esquerda, int topo, int largura, int altura);
  void ApagaGrade();
  void PEscolheDocumentoGrade(bool duploClique);
  // The grid left for another field of the window.
  void SgVencCliExit();
  // A field of the window taking the focus (the currency, the agency and the
  // account look at how they were reached).
  void PEntraCampo(QWidget* antes, QWidget* agora);
  void PMostraItensDocumento();
  void PTrocaTab();
  void PCamposEnabled(bool habilitar);

  // Parameters read at creation.
  QString m_opPadrao;
  bool m_usarDtMov = false, m_manterUltData = false, m_permiteDataInf = false;
  bool m_descontoUsuario = false, m_usaRateio = false;

  // The document shown, as it was read.
  bool m_mostrado = false;
  bool m_clienteDoDocumento = false;  // the customer code came from the document read
  QString m_situacao, m_tipoDoctoLido;
  double m_valorDocto = 0, m_valorDesc = 0, m_valorPago = 0, m_valorDevol = 0, m_descFinanc = 0;
  QDate m_vencimento, m_emissao;
  QString m_contaCxaDoc;
  bool m_validando = false;
  bool m_propondo = false;
  QString m_clienteHist, m_tipoHist, m_doctoHist;
  bool m_historicoCarregado = false;
  QPointer<TselNotaFiscal> m_itens;
  QString m_permiteReimp;
  // The text receipt: the destination dialog, then PGeraImpressao.
  void PImprimeReciboTexto();
  // The document's DOCUREC situation now ("3": partly liquidated).
  QString FSituacaoAtual() const;
  // The posting.
  std::unique_ptr<TListaDocsRateio> m_listaRateio;
  int m_sequenciaRateio = 0;
  TResultadoLiquidacaoReceber m_ultimaLiquidacao;
  std::unique_ptr<TLiquidacaoRemota> m_remoto;
  QString m_codCart;
  TLiquidacaoReceber FMontaLiquidacao() const;

public:
  QTabWidget* PageControl1;
  QLineEdit* CodOper;
  TComboLookup* MostraOperacao;
  QCheckBox* ChkCaixa;
  QCheckBox* ChkBancos;
  QCheckBox* ChkPreData;
  QLineEdit* CodCliente;
  QLineEdit* MostraCliente;
  QLineEdit* TipoDocto;
  TComboLookup* MostraTipoDoc;
  QLineEdit* CodDocto;
  QPushButton* BtVencCli;
  QLineEdit* NossoNumero;
  QToolButton* btnQRCode;
  QLabel* lblUltimaOcorrencia;
  QLineEdit* Observacao;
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
  QLineEdit* ContaCxa;
  TComboLookup* MostraCx;
  TNumEdit* TxManutencao;
  QLineEdit* CodBancoPD;
  QLineEdit* CodAgenPD;
  QLineEdit* ContaPD;
  QLineEdit* NumDocPD;
  QLineEdit* DtEntrada;
  QLineEdit* SacadoPD;
  QLineEdit* CpfPD;
  QTableWidget* SgVencCli;
  QLabel* lbldescNota;
  // The paid amount in words ("Real"/"Reais", capitals) that the receipts
  // print; its label stays hidden.
  QLabel* LaVlrExtenso;
  TVlrExtenso* VlrExtenso1;
  QStatusBar* StatusBar1;
  QLabel* StatusTexto;
  QLineEdit* AnotOper;
  QLineEdit* AnotCliente;
  QLineEdit* AnotTipo;
  QLineEdit* AnotDocto;
  QLineEdit* AnotNossoNumero;
  QCheckBox* AnotChkCaixa;
  QCheckBox* AnotChkBancos;
  QCheckBox* AnotChkPreData;
  QPlainTextEdit* Anotacoes;
  QPushButton* BtGravaAnotacoes;
  QPushButton* BtOk;
  QPushButton* BtCancel;
  QPushButton* BtSair;
  QPushButton* BtRateio;
  QPushButton* BtReimprimir;
  QWidget* m_painel = nullptr;
};
