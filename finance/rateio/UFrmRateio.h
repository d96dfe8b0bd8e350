#pragma once
// "Rateio por Centro de Custo": the modal editor in which the user splits the
// value of one or more instalments over pairs of cost centre and cash account.
// It works on a copy of the shares (the working set); nothing reaches the
// table RATEIOCXACENTROCUSTO before "Co&nfirmar", which writes the whole
// edited split of payables and receivables, deletions included, in one
// transaction on CnOrvalis and hands the edited split back in the caller's list.
#include "finance/rateio/URateioCxaCentroCustoDao.h"
#include <QDialog>
#include <QList>
#include <QMap>
#include <QString>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class TConexaoBanco;
class TListaDocsRateio;

class TfrmRateio : public QDialog {
  Q_OBJECT
public:
  explicit TfrmRateio(QWidget* pai = nullptr);
  ~TfrmRateio() override;

  // Shows the editor modally over the list (at least one entry); true when
  // the user confirmed, the list then holding the edited splits. Otherwise the
  // list is left as it was, except for the values of documents that are not
  // open, replaced by those of their liquidation.
  bool PEditaRateio(TListaDocsRateio& lista, bool somenteValor);
  // The button "&Mostrar Documentos Relacionados" shown or hidden, as the
  // caller offers the related documents or not (before PEditaRateio).
  void PMostraDocumentosRelacionados(bool mostrar);
  // The opening steps of PEditaRateio, without showing the window.
  void PPreparaEdicao(TListaDocsRateio& lista, bool somenteValor);

  // The number of this editing, carried by every row it inserts.
  const QString& Sequencia() const { return FSequencia; }
  QString Operacao() const { return FOperacao; }
  bool AlteracoesPendentes() const { return FAlteracoesPendentes; }
  // The working set (all documents) and the stored rows to delete at confirmation.
  const QList<TLinhaRateio>& ValoresRateio() const { return FValores; }
  const QList<TLinhaRateio>& Excluidas() const { return FExcluidas; }

  void BtIncluirClick();
  void BtAlterarClick();
  void BtExcluirClick();
  void BtOkClick();
  void BtCancelarClick();
  void BtConfirmaClick();
  void BtCancelClick();
  void BtVoltarClick();
  void GridDocumentosClick(int linha);
  void GridRateioClick(int linha);

protected:
  bool eventFilter(QObject* alvo, QEvent* evento) override;
  void showEvent(QShowEvent* evento) override;

private:
  struct TDocLinha {
    QString CodEmpresa, CodDocto, TipoDocto, CodAgente, DtVencimento, Letra;
    double ValorParcela = 0, Juros = 0;
  };

  void montaTela();
  bool FTeclaJanela(int tecla);
  void PCarregaLista();
  void PAbreCentrosContas();
  void PMostraDocumentosLista();
  void PValoresLiquidacao(const TDocLinha& doc, int origem, double& valor, double& juros);
  void PAtualizaDocumento();
  void PMostraRateio();
  void PPintaDocumentos();
  void PHabilitaCampos(bool habilitar);
  void PLimpaCampos();
  bool FValidaLancamento();
  bool FValidaCentroCusto();
  bool FValidaContaCaixa();
  bool FExisteLancamento() const;
  void PAtualizaValoresRateio();
  bool FValidaRateio();
  void PDevolveLista();
  bool FGravaTransacao();
  double FValorDigitado() const;
  double FParcelaDocumento(int linha) const;
  double FTotalDocumento(int linha) const;
  bool FDaLinha(const TLinhaRateio& l, int linhaDoc) const;
  void PSelecionaDocumento(int linha);
  // The caption of a grid in bold while the grid has the focus.
  void PFocoGrade(QObject* grade, QEvent* evento);

  TConexaoBanco* FConexao;
  TListaDocsRateio* FListaDocs = nullptr;
  bool FSomenteValor = false;
  int FOrigem = 0;
  QString FSequencia;
  QString FOperacao;
  bool FAlteracoesPendentes = false;
  bool FDocumentoLiquidado = false;
  QList<TLinhaRateio> FValores;
  QList<TLinhaRateio> FExcluidas;
  std::vector<TDocLinha> FDocs;
  int FDocAtual = -1;
  int FValorAtual = -1;      // index in FValores of the selected share, -1 for none
  QList<int> FIndicesGrade;  // the FValores index of each row of GridRateio
  QMap<QString, QString> FCentros;      // choosable cost centres: code -> description
  QMap<QString, QString> FContas;       // choosable cash accounts: code -> description
  QMap<QString, QString> FDescCentros;  // every cost centre
  QMap<QString, QString> FDescContas;   // every cash account

  QTableWidget* GridDocumentos;
  QTableWidget* GridRateio;
  QLabel* LbParcelamento;
  QLabel* LbRateio;
  QLineEdit* CodFornec;
  QLineEdit* MostraFornec;
  QLineEdit* TipoDocto;
  QLineEdit* MostraTipoDoc;
  QLineEdit* CodCentroCusto;
  QComboBox* MostraDescricaoCC;
  QLineEdit* CodContaCaixa;
  QComboBox* MostraDescricaoCx;
  QLineEdit* VlrParcRateio;
  QLineEdit* vlrParcela;
  QLineEdit* vlrRateio;
  QPushButton* BtIncluir;
  QPushButton* BtAlterar;
  QPushButton* BtExcluir;
  QPushButton* BtOk;
  QPushButton* BtCancelar;
  QPushButton* BtConfirma;
  QPushButton* BtCancel;
  QPushButton* BtVoltar;
  QPushButton* BtMostrarTodos;
};
