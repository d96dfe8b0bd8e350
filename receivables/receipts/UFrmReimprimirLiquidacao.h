#pragma once
// "Reimpressão de liquidação": finds earlier receivable liquidations of one
// kind (individual, batch, by value, integrated) and prints their receipt
// again, as a text receipt or as the graphic 80 mm one marked as a second
// copy. It reads only; nothing is written.
#include "core/controles/UFrmBasico.h"
#include "receivables/receipts/UConsultaReimpressao.h"
#include <QList>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QStatusBar;
class QTableView;
class TModeloReimpressao;
class TDadosRecibo;

class TFrmReimprimirLiquidacao : public TFrmBasico {
  Q_OBJECT
public:
  enum TTipoReimpressao { tlIndividual = 0, tlLote = 1, tlValor = 2, tlIntegrada = 3 };

  TFrmReimprimirLiquidacao(QWidget* pai, int tipo);
  ~TFrmReimprimirLiquidacao() override;

  int tipo() const { return m_tipo; }
  const std::vector<TLinhaReimpressao>& linhas() const { return m_linhas; }
  // The marked rows, in the order they were marked.
  const QList<int>& marcadas() const { return m_marcadas; }

  void PInicializa();
  void PBuscaCliente();
  bool FHabilitaImpressao();
  void PConsulta();
  // Double click on a row: kind 0 moves the single mark; kinds 1-3 mark or
  // unmark the whole liquidation and unmark every other.
  void PMarcaDocumento(int linha);
  void PImprimeIndividual();
  void PImprimeLote();
  void PImprimeValor();
  void PImprimeIntegrada();
  void PValidaDataIni();
  void PValidaDataFim();

  // The checks of leaving a field; false when the field was refused and
  // keeps the focus.
  bool edtCodClienteExit();
  bool mskDataIniExit();
  bool mskDataFimExit();

public slots:
  void btnBuscarClick();
  void btnImprimirClick();
  void btnLimparClick();

protected:
  bool FTeclaF5() override;
  bool FTeclaEnter() override;
  bool eventFilter(QObject* alvo, QEvent* evento) override;
  void showEvent(QShowEvent* evento) override;

private:
  void montaTela();
  void PMostraLinhas();
  // 0 text, 1 graphic, -1 nothing, as PARAREC.TIPORECIBOLIQUIDACAO says.
  int FModelo(int tipoRecibo) const;
  // Fills the common data of a receipt from a row.
  void PPreencheDados(TDadosRecibo& d, const TLinhaReimpressao& l) const;
  int linhaAtual() const;
  // The batch, by-value and integrated receipts of the marked rows.
  void PImprimeVarios();
  void PImprimeGrafico(int tipoGrafico, const TLinhaReimpressao& atual, const class TDadosReciboLote& dados,
                       const class TColCheques* cheques);

  int m_tipo;
  std::vector<TLinhaReimpressao> m_linhas;
  QList<int> m_marcadas;
  bool m_validando = false;
  TModeloReimpressao* m_modelo = nullptr;

public:
  QLabel* Label1;
  QLineEdit* edtCodLiq;
  QLineEdit* mskDataIni;
  QLineEdit* mskDataFim;
  QLineEdit* edtCodCliente;
  QLineEdit* edtNomeCliente;
  QTableView* dbgDocs;
  QPushButton* btnBuscar;
  QPushButton* btnImprimir;
  QPushButton* btnLimpar;
  QPushButton* btnSair;
  QLabel* lblEncontrados;
  QProgressBar* gauProgresso;
  QStatusBar* StatusBar1;
};
