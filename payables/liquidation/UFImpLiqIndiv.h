#pragma once
// "Reimpressão  liquidação individual": the receipt of an individual
// liquidation printed again. The user lists a supplier's liquidated and
// partly liquidated payables of the logged branch (issue-date period,
// document type and code optional), marks one and prints its receipt, rebuilt
// from the stored payable and its first liquidation movement not reversed by
// the same receipt code the liquidation prints with. Nothing is written.
#include "core/controles/UFrmBasico.h"
#include <QDate>
#include <QString>
#include <memory>

class QLineEdit;
class QPushButton;
class QTableWidget;
class TComboLookup;
class TReciboLiquidacao;

class TDmPag;
class TFImpLiqIndv : public TFrmBasico {
  Q_OBJECT
public:
  // The window's own data module: created with it, freed when it closes.
  TDmPag* DmPag() const { return m_dmPag.get(); }
  explicit TFImpLiqIndv(QWidget* pai = nullptr);
  ~TFImpLiqIndv() override;

  // The window catalogue's key (opened from the individual liquidation).
  static constexpr const char* kChaveJanela = "FImpLiqIndv";

  // Grid columns; from cValorDocto on they are not displayed.
  enum TColuna { cSel, cTD, cDocumento, cValor, cEmissao, cVencimento, cFornecedor, cValorDocto,
                 cBanco, cAgencia, cConta, cNumDocumento, cTotalColunas };

  TReciboLiquidacao* recibo() const { return m_recibo.get(); }

  // The field checks run when a field is left with Enter.
  bool FValidaDataIni();
  bool FValidaDataFim();
  bool FValidaFornecedor(bool comEnter);
  bool FValidaTipoDocto();
  bool FValidaDocumento();

public slots:
  void BtLocalizarClick();
  void BtImprimirClick();
  void BtCancelClick();
  // Double click or Space on a row: marks it (the only marked row) or
  // unmarks it.
  void PEscolheLinha();

protected:
  bool FTeclaEnter() override;
  bool eventFilter(QObject* alvo, QEvent* evento) override;
  void showEvent(QShowEvent* evento) override;
  // Every activation reads the liquidation operation types anew.
  void changeEvent(QEvent* evento) override;

private:
  std::unique_ptr<TDmPag> m_dmPag;
  void montaTela();
  void PAbreOperacoes();
  void PAoAtivar();
  QString filial() const;
  // The payables of the filters (every value bound), in due-date order.
  struct TDocumentoReimpressao {
    QString tipo, codigo, fornecedor, situacao;
    double valorPago = 0, valorDocto = 0;
    QDate emissao, vencimento;
  };
  QList<TDocumentoReimpressao> FPesquisa() const;
  // The date of a field, or the default of an empty one; invalid for a text
  // that is no date.
  static QDate FDataCampo(const QLineEdit* campo, const QDate& padrao);
  int FLinhaMarcada() const;

  bool m_posicionada = false;
  std::unique_ptr<TReciboLiquidacao> m_recibo;

  QLineEdit* DataIni;
  QLineEdit* DataFim;
  QLineEdit* CodFornec;
  QLineEdit* MostraFornec;
  QLineEdit* TipoDocto;
  TComboLookup* MostraTipoDoc;
  QLineEdit* CodDocto;
  QTableWidget* Documentos;
  QPushButton* BtLocalizar;
  QPushButton* BtImprimir;
  QPushButton* BtCancel;
  QPushButton* BtSair;
};
