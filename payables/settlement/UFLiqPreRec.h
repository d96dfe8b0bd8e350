#pragma once
// "Liquidação com Cheques Pré Recebidos": pays open payables of one supplier
// with post-dated cheques received from customers (PRETERC). The user states
// the operation type, the supplier, a due-date period and the payment date,
// lists the supplier's open payables, chooses them ("*" full, one "P"
// partial), lists the available cheques and marks those handed over; a second
// payment form may pay what the cheques leave. "Liqui&dar" runs its checks in
// order, hands the choice to the cheque liquidation writer (one transaction),
// prints the statement and clears both sides. The window writes nothing
// itself.
#include "core/controles/UFrmBasico.h"
#include "payables/settlement/ULiquidacaoCheques.h"
#include <QString>
#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QGroupBox;
class QTableWidget;
class QTableWidgetItem;
class TComboLookup;
class TNumEdit;
class TPrintFast;
class TListaDocsRateio;
class TDm2;
class TDmPag;

class TFLiqPreRec : public TFrmBasico {
  Q_OBJECT
public:
  explicit TFLiqPreRec(QWidget* pai = nullptr);
  ~TFLiqPreRec() override;

  static constexpr const char* kChaveAcesso = "FLiqPreRec";

  // Document grid columns (row 0 holds the titles).
  enum TColDoc { cdSelec, cdDocumento, cdTipo, cdVencimento, cdValor, cdEmpresa, cdJuros, cdDesconto, cdLivre,
                 cdValorPago, cdSituacao, cdQuantidade };
  // Cheque grid columns (row 0 holds the titles).
  enum TColCh { ccBaixar, ccEmpresa, ccBanco, ccAgencia, ccConta, ccNumero, ccEmissao, ccEntrada, ccValor,
                ccHistorico, ccQuantidade };
  enum class TEstadoBotoes { Criacao, DocumentosAchados, ChequesAchados, LimpaCheques };

  // Hooks of the buttons whose windows live elsewhere: the reversal, the
  // listing and the choice of a reversed liquidation to import (its number,
  // -1 when cancelled). Unset: the button does nothing.
  std::function<void()> aoEstornar;
  std::function<void()> aoListar;
  std::function<int()> aoEscolherEstorno;

  // Field checks (true when the field passes; a refusal focuses it).
  bool CodEmpresaExit2();
  bool CodOperExit2();
  bool CodFornecExit2();
  bool DataIniExit2();
  bool DataFimExit2();
  bool Dt_PagtoExit2();
  bool CodFormaExit2();
  bool ContaCxaExit2();
  bool CodBancoExit2();
  bool CodAgenExit2();
  bool ContaExit2();

  // Conditions of the whole window.
  bool FCaixaAtivo() const;
  bool FBancoAtivo() const;
  bool FSegundaForma() const;
  bool FPermiteContaCaixaLiq() const;

  void HabilitaBotoes(TEstadoBotoes estado);
  // Chooses, makes partial or unchooses the document of the row.
  void PEscolheDocumento(int linha);
  // Marks or unmarks the cheque of the row.
  void PMarcaCheque(int linha);
  // The grid check: amounts readable and every chosen document unchanged.
  bool FValidaGradeDocs();
  void PNovoValorUm();
  // Loads the cheques of a reversed liquidation.
  void PImportaChequesEstornados(int liquidacao);

  double totalDocumentos() const;
  double totalCheques() const;
  double totalGeral() const;
  double totalNaoParcial() const { return m_totalNaoParcial; }
  int escolhidos() const { return m_escolhidos; }
  TModoParcialLiqCheque modoParcial() const { return m_modoParcial; }
  int liquidacaoImportada() const { return m_liquidacaoImportada; }
  int ultimaLiquidacao() const { return m_ultimaLiquidacao; }
  TPrintFast* motor() const { return m_motor.get(); }
  // The window's own data modules, created with it and freed when it closes.
  TDm2& dm2() const { return *m_dm2; }
  TDmPag& dmPag() const { return *m_dmPag; }

public slots:
  void BtLocalizaClick();
  void BtOkClick();
  void BtLimparClick();
  void BtLocalizaChClick();
  void BtCapChequesClick();
  void BtImpChqEstClick();
  void BtLimparChClick();
  void BtRateioClick();
  void BtConfigurarClick();
  void BtEstornarClick();
  void BtListarClick();

protected:
  bool FTeclaEnter() override;
  bool FTeclaEsc() override;
  bool eventFilter(QObject* alvo, QEvent* evento) override;
  void showEvent(QShowEvent* evento) override;
  void changeEvent(QEvent* evento) override;

private:
  struct TOperacao {
    bool achou = false;
    QString tpOperacao, intBan, intCxa, codBanco, codAgen, conta;
  };
  void montaTela();
  void carregaParametros();
  void carregaOperacoes();
  void lerOperacao();
  QString filial() const;
  QDate dataMovimento() const;
  void CodOperChange();
  void PCamposIntegra();
  void PFiltraAgencias();
  void PFiltraContas();
  void PAtualizaSegunda();
  bool FFocoEmSairOuLimpar() const;
  bool FMontaRateio(bool abreEditor = true);
  void PFocoAposContaCaixa();
  bool FValidaRateio();
  bool FValidaDataIni(QLineEdit* ini);
  bool FValidaDataFim(QLineEdit* ini, QLineEdit* fim);
  void PLimpaGrade(QTableWidget* grade, const QStringList& titulos);
  void PGravaCelula(QTableWidgetItem* item);
  void PAdicionaCheque(int linha, const QStringList& valores);
  bool FJanelaVazia() const;
  TDadosLiqCheque FDadosLiquidacao() const;
  void PImprime(int liquidacao);

  // Parameters (PARAPAG read afresh at each run).
  QString m_opPadrao, m_usaFiliais, m_exigeAp;
  bool m_usaRateio = false;
  TOperacao m_operacao;
  TModoParcialLiqCheque m_modoParcial = TModoParcialLiqCheque::Nenhum;
  double m_totalNaoParcial = 0;
  int m_escolhidos = 0;
  int m_liquidacaoImportada = -1;
  int m_ultimaLiquidacao = 0;
  bool m_preenchendo = false;
  bool m_posicionada = false;
  std::unique_ptr<TListaDocsRateio> m_rateio;
  std::unique_ptr<TPrintFast> m_motor;
  std::unique_ptr<TDm2> m_dm2;
  std::unique_ptr<TDmPag> m_dmPag;

public:
  QLineEdit* CodEmpresa;
  TComboLookup* MostraEmpresa;
  QLineEdit* CodOper;
  TComboLookup* MostraOperacao;
  QCheckBox* ChkCaixa;
  QCheckBox* ChkBancos;
  QLineEdit* CodFornec;
  QLineEdit* MostraFornec;
  QLineEdit* DataIni;
  QLineEdit* DataFim;
  QLineEdit* Dt_Pagto;
  QLineEdit* CodForma;
  TComboLookup* MostraForma;
  TNumEdit* VlrSegunda;
  QLineEdit* ContaCxa;
  TComboLookup* MostraCx;
  QLineEdit* CodBanco;
  TComboLookup* MostraBanco;
  QLineEdit* CodAgen;
  TComboLookup* MostraAgen;
  QLineEdit* Conta;
  TComboLookup* MostraConta;
  QLineEdit* NumCheque;
  QLabel* LblNota;
  QTableWidget* GridDocs;
  TNumEdit* VlrTotalDocs;
  QLineEdit* DtEntIni;
  QLineEdit* DtEntFim;
  QGroupBox* RgFilial;
  QRadioButton* RbFilialSim;
  QRadioButton* RbFilialNao;
  QGroupBox* RgOrdem;
  QRadioButton* RbOrdemEntrada;
  QRadioButton* RbOrdemValor;
  QTableWidget* GridCheques;
  TNumEdit* VlrTotalCheques;
  TNumEdit* VlrTotalGeral;
  QPushButton* BtRateio;
  QPushButton* BtConfigurar;
  QPushButton* BtLocaliza;
  QPushButton* BtOk;
  QPushButton* BtEstornar;
  QPushButton* BtLimpar;
  QPushButton* BtListar;
  QPushButton* BtLocalizaCh;
  QPushButton* BtCapCheques;
  QPushButton* BtImpChqEst;
  QPushButton* BtLimparCh;
  QPushButton* BtSair;
  // An Esc taken over an open lookup list, until its key is released.
  bool m_escDaLista = false;
};
