#pragma once
// "Entrada de Documentos Automática": a series of N monthly payables of equal
// value for one supplier from one set of fields, with an optional down
// payment stored already paid and taken out of a cash or a bank account
// (tab "Dados da Entrada"). Every field is checked when it is left with
// Enter and again, in a fixed order, by "&Ok"; nothing is written before all
// of them pass. The cost-centre split is asked once, before anything is
// written, and repeated on every instalment; the series is written by
// TGravaSerieDocumentosPagarBO in one transaction.
#include "core/controles/UFrmBasico.h"
#include <memory>
#include <QString>
#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QLabel;
class TComboLookup;
class TNumEdit;

class TFDocAutoPag;
// The open window; null while there is none.
extern TFDocAutoPag* FDocAutoPag;

class TDm2;
class TDmPag;
class TFDocAutoPag : public TFrmBasico {
  Q_OBJECT
public:
  // The window's own data modules: created with it, freed when it closes.
  TDmPag* DmPag() const { return m_dmPag.get(); }
  TDm2* Dm2() const { return m_dm2.get(); }
  explicit TFDocAutoPag(QWidget* pai = nullptr);
  ~TFDocAutoPag() override;

  static constexpr const char* kChaveAcesso = "FDocAutoPag";

  // The field checks: `confirmacao` true when "&Ok" runs them.
  bool FValidaOperacao(bool confirmacao);
  bool FValidaFilial(bool confirmacao);
  bool FValidaFornecedor(bool confirmacao);
  bool FValidaTipoDocto(bool confirmacao);
  bool FValidaDocumento();
  bool FValidaEmissao();
  bool FValidaDia();
  bool FValidaMesAno();
  bool FValidaHistorico(bool confirmacao);
  bool FValidaContaCaixa(bool confirmacao);
  bool FValidaMoeda();
  bool FValidaCentroCusto();
  bool FValidaValor();
  bool FValidaParcelas();
  bool FValidaDesconto();
  bool FValidaForma(bool confirmacao);
  bool FValidaContaCxaEnt();
  bool FValidaBanco();
  bool FValidaAgencia();
  bool FValidaConta();
  bool FValidaNumDocPgto();

public slots:
  void BtOkClick();
  void BtCancelClick();

protected:
  bool FTeclaEnter() override;
  bool FTeclaEsc() override;
  bool eventFilter(QObject* alvo, QEvent* evento) override;
  void showEvent(QShowEvent* evento) override;
  // On every activation the module's payables are opened on the logged
  // branch's rows, fetched only as they are read.
  void changeEvent(QEvent* evento) override;

private:
  std::unique_ptr<TDmPag> m_dmPag;
  std::unique_ptr<TDm2> m_dm2;
  void PAoAtivar();
  void montaTela();
  void carregaParametros();
  void carregaListas();
  void PCamposLimpa();
  void PRegraFilial();
  void PRegraFormaPagamento();
  void PHabilitaRepetirConta();
  void PHabilitaEntrada(bool caixa, bool banco);
  void PCarregaAgencias();
  void PCarregaContas();
  bool FRegraPrevisaoFornecedor(bool confirmacao);
  bool FRegraPrevisaoTipo(bool confirmacao);
  QString FOperacaoCampo(const char* coluna) const;
  QString FFormaOrigem() const;
  QDate FDataMovimento() const;
  std::function<bool()> FValidacaoDe(QWidget* campo);

  // Parameters.
  QString m_opPadrao, m_infCentroCusto;
  bool m_historicoObrigatorio = false;
  QString m_prevFornec, m_prevTipo;
  bool m_posicionada = false;
  // The controls exist (the window sees every event of the program from its creation on).
  bool m_montada = false;
  // An arrow key is moving through the dropped-down branch or operation list.
  bool m_setaNaLista = false;

  QTabWidget* Abas;
  QWidget* TabDocumentos;
  QWidget* TabEntrada;
  QLineEdit* CodOper;
  TComboLookup* MostraOperacao;
  QLineEdit* CodEmpresa;
  TComboLookup* MostraEmpresa;
  QLineEdit* CodFornec;
  QLineEdit* MostraFornec;
  QLineEdit* TipoDocto;
  TComboLookup* MostraTipoDoc;
  QLineEdit* CodDocto;
  QLineEdit* Dt_Emissao;
  QLineEdit* DiaVencimento;
  QLineEdit* MesAnoInic;
  QComboBox* Historico;
  QLineEdit* ContaCxa;
  TComboLookup* MostraContaCxa;
  QLineEdit* CodMoeda;
  TComboLookup* MostraMoeda;
  TNumEdit* ValorDocto;
  TNumEdit* DescParcela;
  TNumEdit* Entrada;
  QLineEdit* NoParcelas;
  QLabel* LbCentroCusto;
  QLineEdit* CodCentro;
  TComboLookup* MostraCentroCusto;
  QCheckBox* CkDtEmissao;
  QCheckBox* cbRepetirConta;
  QLineEdit* CodForma;
  TComboLookup* MostraFormaPgto;
  QLineEdit* ContaCxaEnt;
  TComboLookup* MostraContaCxaEnt;
  QLineEdit* CodBanco;
  TComboLookup* MostraBanco;
  QLineEdit* CodAgen;
  TComboLookup* MostraAgencia;
  QLineEdit* Conta;
  TComboLookup* MostraConta;
  QLineEdit* NumDocPgto;
  QPushButton* BtOk;
  QPushButton* BtCancel;
  QPushButton* BtSair;
  QProgressBar* Gauge1;
};
