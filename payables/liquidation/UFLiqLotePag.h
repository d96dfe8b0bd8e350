#pragma once
// "Liquidação em Lote": pays many open payables at once under one
// liquidation number. The user picks an operation type of kind "6", an
// optional supplier, a due-date range, the payment date and the payment
// method, searches, ticks documents in the grid (adjusting interest, discount
// and note of each) and pays them with any mix of cash, cheques or bank
// documents (second tab) and supplier credits. "Liquida documentos
// selecionados" runs its checks in a fixed order, asks, writes the batch in
// one transaction, prints its receipt and returns to the initial state.
#include "core/controles/UFrmBasico.h"
#include <QDate>
#include <QList>
#include <QString>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QTableWidgetItem;
class QToolButton;
class TComboLookup;
class TNumEdit;
class TColDocupag;
class TColCreditoFornecedor;
class TFLiqLoteIntBancos;

class TFLiqLotePag;
// The open window; null while there is none.
extern TFLiqLotePag* FLiqLotePag;

// One ticked row as the user saw and edited it.
struct TLinhaLiqLote {
  int indiceLista = -1;  // position in the search list
  QString codEmpresa, codFornec, tipoDocto, codDocto, observacao;
  double valorAberto = 0, juros = 0, desconto = 0;
};

class TDm2;
class TDmPag;
class TFLiqLotePag : public TFrmBasico {
  Q_OBJECT
public:
  // The window's own data modules: created with it, freed when it closes.
  TDmPag* DmPag() const { return m_dmPag.get(); }
  TDm2* Dm2() const { return m_dm2.get(); }
  explicit TFLiqLotePag(QWidget* pai = nullptr);
  ~TFLiqLotePag() override;

  static constexpr const char* kChaveAcesso = "FLiqLotePag";

  // Grid columns.
  enum TColuna { colSelecionado, colFornecedor, colTipo, colDocumento, colVencimento, colValor, colJuros,
                 colDesconto, colEmpresa, colObservacao, colIndexLista, colQuantidade };

  // The field checks (true when the field passes).
  bool CodOperExit2();
  bool CodFornecExit2(bool naSaida);
  bool DataIniExit2();
  bool DataFimExit2();
  bool Dt_PagtoExit2();
  bool CodFormaExit2();
  bool ContaCxaExit2();
  bool FVlrCaixaExit2();

  // Integration states.
  bool bancoAtivo() const;
  bool caixaAtivo() const;
  bool preDataAtivo() const;

  void PLimpaTela();
  void PTotalizaSelecionados();
  void PAtualizaRestante();
  double FTotalSelecionado() const;
  bool documentosCarregados() const { return m_carregados; }
  const TColDocupag* documentos() const { return m_documentos.get(); }
  const TColCreditoFornecedor* creditos() const { return m_creditos.get(); }
  // The ticked rows in grid order.
  QList<TLinhaLiqLote> FLinhasSelecionadas() const;
  // Liquidation number of the last batch written (0 when none).
  int ultimaLiquidacao() const { return m_ultimaLiquidacao; }
  // Whether the logged user may change the batch settings.
  static bool FUsuarioConfigura(const QString& usuario);
  // Toggles the row's tick.
  void PAlternaLinha(int linha);
  // Ticks or unticks every row (the title box).
  void PMarcaTodos(bool marcado);
  bool tituloMarcado() const { return m_tituloMarcado; }

  TFLiqLoteIntBancos* abaBancos() const { return m_abaBancos; }

public slots:
  void BtProcessaClick();
  void BtOkClick();
  void BtCancelClick();
  void BtRateioClick();
  void btnUtilizaCreditosClick();
  void btnConfiguracoesClick();
  void BtReimprimeClick();
  void BtEstornarClick();
  void btnVideoTreiClick();
  void btnAjudaClick();

protected:
  bool FTeclaEnter() override;
  bool FTeclaEsc() override;
  bool eventFilter(QObject* alvo, QEvent* evento) override;
  void showEvent(QShowEvent* evento) override;

private:
  std::unique_ptr<TDmPag> m_dmPag;
  std::unique_ptr<TDm2> m_dm2;
  struct TOperacao {
    bool achou = false;
    QString tpOperacao, intBan, intCxa, intPreData;
  };
  void montaTela();
  void carregaParametros();
  void carregaOperacoes();
  QString filial() const;
  QDate dataMovimento() const;
  const TOperacao& operacao() const { return m_operacao; }
  void PRecarregaOperacao();
  void CodOperChange();
  void PAjustaChaves();
  void PCamposIntegra();
  void PFiltraForma();
  void ChkCaixaClick(bool caixa);
  bool FSaindoPorSairOuCancelar() const;
  bool FFormaPagtoInformada();
  bool FValidaLiquidacao(QDate& dataLiquidacao);
  bool FValidaJurosDesconto();
  bool FOperacaoIntegra() const;
  bool FMontaRateioConfere();
  void PMostraCredito();
  void PPreencheGrade();
  void PPintaLinha(int linha);
  void PTituloSelecionado();
  void PGravaCelula(QTableWidgetItem* item);
  void PLiquida(const QDate& dataLiquidacao);
  bool FMostraTodasFiliais();

  // Parameters read afresh where used.
  QString m_opPadrao, m_exigeAp, m_manterObs, m_usarDtMov;
  bool m_usaRateio = false;

  TOperacao m_operacao;
  QString m_operacaoAnterior;  // last code that passed the check
  QString m_tipoLanPag = QStringLiteral("001");
  std::unique_ptr<TColDocupag> m_documentos;
  std::unique_ptr<TColCreditoFornecedor> m_creditos;
  bool m_carregados = false;
  bool m_totalPositivo = false;
  bool m_preenchendo = false;
  bool m_tituloMarcado = false;
  int m_colunaOrdem = -1;
  bool m_ordemDescendente = false;
  bool m_posicionada = false;
  bool m_mostrada = false;
  int m_ultimaLiquidacao = 0;

public:
  QTabWidget* LiqLote;
  QWidget* TabDoc;
  QLineEdit* CodOper;
  TComboLookup* MostraOperacao;
  QCheckBox* ChkCaixa;
  QCheckBox* ChkBancos;
  QCheckBox* ChkPreData;
  QLineEdit* CodFornec;
  QLineEdit* MostraFornec;
  QLineEdit* DataIni;
  QLineEdit* DataFim;
  QLineEdit* Dt_Pagto;
  QCheckBox* chkFiliais;
  QLineEdit* CodForma;
  TComboLookup* MostraForma;
  QLineEdit* ContaCxa;
  TComboLookup* MostraCx;
  QLabel* lblContaCxa;
  TNumEdit* VlrCaixa;
  QLineEdit* Historico;
  QLabel* lblHistorico;
  TNumEdit* VlrTotalSelec;
  TNumEdit* edtCredDisponivel;
  TNumEdit* edtCreditoUtilizado;
  QTableWidget* dbgDocumentos;
  QPushButton* BtProcessa;
  QPushButton* BtOk;
  QPushButton* BtCancel;
  QPushButton* BtRateio;
  QPushButton* btnUtilizaCreditos;
  QPushButton* btnConfiguracoes;
  QPushButton* BtReimprime;
  QPushButton* BtEstornar;
  QPushButton* BtSair;
  QToolButton* btnVideoTrei;
  QToolButton* btnAjuda;
  QLabel* StatusBar;

private:
  TFLiqLoteIntBancos* m_abaBancos = nullptr;
};

