#pragma once
// "Estorno de Liquidação em Lote": lists batch liquidations by number,
// supplier and period, and reverses the marked ones, each liquidation number
// in a transaction of its own (TEstornoLiquidacaoLoteBO). Opened modally from
// the batch liquidation window's reversal button, which owns it for the
// length of the modal run (closing ends the run; the window is not deleted
// on close, so it may live on the caller's stack).
#include "core/controles/UFrmBasico.h"
#include <memory>
#include <QDate>
#include <QList>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class TConexaoBanco;

class TDm2;
class TDmPag;
class TFrmEstLiqLote : public TFrmBasico {
  Q_OBJECT
public:
  // The window's own data modules: created with it, freed when it closes.
  TDmPag* DmPag() const { return m_dmPag.get(); }
  TDm2* Dm2() const { return m_dm2.get(); }
  // Columns of the liquidations grid and of the documents grid.
  enum TColunaLiq { clAtual = 0, clSel, clNumLiq, clFilial, clCodFornec, clNomeFornec, clValorPago };
  enum TColunaDoc { cdTipo = 0, cdDocumento, cdEmissao, cdVencimento, cdValorPago, cdValorDesc, cdJurosMulta };

  // The connection defaults to the program's CnOrvalis.
  explicit TFrmEstLiqLote(QWidget* pai = nullptr, TConexaoBanco* conexao = nullptr);
  ~TFrmEstLiqLote() override;

  // "&Buscar": checks the filters and lists the liquidations.
  void BtLocalizarClick();
  // "&Estornar": reverses the marked liquidations.
  void BtOKClick();
  // "Li&mpar": clears the fields and both grids.
  void PLimpa();
  // Toggles the mark of a row of the liquidations grid and copies it to
  // every row of the same number.
  void PMarca(int linha);

  QTableWidget* gradeLiquidacoes() const { return m_gridDocsGerados; }
  QTableWidget* gradeDocumentos() const { return m_gridDocs; }

  bool FTeclaEsc() override;
  bool FTeclaEnter() override;

protected:
  bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
  std::unique_ptr<TDmPag> m_dmPag;
  std::unique_ptr<TDm2> m_dm2;
  struct TDocumento {
    QString tipo, documento, numOrd;
    QDate emissao, vencimento;
    double valorPago = 0, valorDesc = 0, jurosMulta = 0;
  };
  struct TLiquidacao {
    int numero = 0;
    QString filial, codFornec, nomeFornec;
    double valorPago = 0;
    bool marcada = false;
    QList<TDocumento> documentos;
  };

  bool FValidaFiltros();
  void PMontaGridLiquidacoes();
  void PMontaSqlDocupag(TLiquidacao& liq);
  void PMontaGridDocupag(int linha);
  QString FFilialDaLiquidacao(int numero);
  void PSaiFornecedor();
  void PDesenhaMarcas();

  TConexaoBanco* m_conexao;
  QLineEdit* m_numLiq;
  QLineEdit* m_codFornec;
  QLineEdit* m_mostraFornec;
  QLineEdit* m_dataIni;
  QLineEdit* m_dataFim;
  QPushButton* m_btLocalizar;
  QPushButton* m_btOK;
  QPushButton* m_btLimpar;
  QPushButton* m_btSair;
  QTableWidget* m_gridDocsGerados;
  QTableWidget* m_gridDocs;
  QList<TLiquidacao> m_liquidacoes;
  QDate m_ini, m_fim;
};
