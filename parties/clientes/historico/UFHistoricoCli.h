#pragma once
// The whole commercial and financial history of one customer on sixteen
// tabs: purchase statistics and delays, open receivables, receivable
// movements, sales, quotations, invoices, received cheques, credits,
// exchanges, loans, agreement sales, service orders, bank deposits, cash
// receipts, the observation and the photos. It has no window of its own: the
// customer register and the customer search embed it on a tab of theirs.
//
// The host creates it, calls PInicializa once (while Inicializado() is
// false) and, for each customer shown, sets the customer code (the register
// also its mode), then PMostraCliente, PMontaHistorico and the delays
// button. A list is loaded only when its tab becomes active.
//
// Each tab's content lives in a file of its own (UFHistoricoCli<Tab>.cpp):
// PCriaAba... builds the tab's widgets on its page when the frame is made.
#include <QColor>
#include <QString>
#include <QWidget>

class QAction;
class QDialog;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QTabWidget;
class QTableWidget;
class TClienteNegativadoSPCSerasa;

class TFHistoricoCli : public QWidget {
  Q_OBJECT
public:
  explicit TFHistoricoCli(QWidget* pai = nullptr);
  ~TFHistoricoCli() override;

  // State the host sets before loading.
  void setCodCliente(const QString& codigo) { m_codCliente = codigo; }
  const QString& CodCliente() const { return m_codCliente; }
  // The register's mode ("I", "A", "E", "C", "P"); empty in the search.
  void setModoHost(const QString& modo) { m_modoHost = modo; }
  const QString& ModoHost() const { return m_modoHost; }
  bool Inicializado() const { return m_inicializado; }
  bool DireitoLiquidacao() const { return m_direitoLiquidacao; }

  // Branch scope of the lists: PARACAD.ABRIRCOMBOFILIAIS = "S" shows every
  // branch; otherwise the narrowed lists show only the logged branch.
  bool FTodasFiliais() const;
  // The logged branch's code (its first two characters).
  static QString FFilialLogada();

  virtual void PInicializa();
  virtual void PMostraCliente();
  virtual int FCriaFormAnotacoes(QDialog*& janela);
  virtual void PMostraAnotacoesDocumento(const QString& filial, const QString& cliente, const QString& codDocto,
                                         const QString& tipoDocto);
  virtual void PMontaHistorico();
  virtual void PMontaVencimentos();
  virtual void PMontaMovimentos();
  virtual void PMontaVendas();
  virtual void PMontaOrcamentos();
  virtual void PMontaNotasFiscais();
  virtual void PMontaSQLMaiorAtraso(const QString& filial, const QString& cliente);
  virtual void PMontaSQLDocAtraso(const QString& filial, const QString& cliente, int dias);
  virtual bool PMontaSQLMovimentosDocumento(const QString& filial, const QString& tipoDocto, const QString& ordem,
                                            const QString& tipoMovimento, const QString& cliente,
                                            const QString& codDocto);
  virtual bool PMontaSQLVencimentos(const QString& filial, const QString& cliente);

  // Loading of the other tabs.
  void PMostraFotos();
  void PMontaCheques();
  void PMontaEmprestimos();
  void PMontaCartaoConvenio();
  void PMontaOrdensServico();
  void PMontaDepositos();
  void PMontaDinheiro();

  // Layout: the customer's name across the top, the tabs below.
  QLabel* PNomeCliente = nullptr;
  QTabWidget* PageHistorico = nullptr;
  QWidget* FichaHistorico = nullptr;
  QWidget* FichaVencimentos = nullptr;
  QWidget* FichaMovimentos = nullptr;
  QWidget* FichaVendas = nullptr;
  QWidget* FichaOrcamento = nullptr;
  QWidget* FichaChegues = nullptr;
  QWidget* PageCredito = nullptr;
  QWidget* Trocas = nullptr;
  QWidget* FichaNf = nullptr;
  QWidget* PageObs = nullptr;
  QWidget* PageFotos = nullptr;
  QWidget* PageEmprestimo = nullptr;
  QWidget* PageCartConv = nullptr;
  QWidget* PageOS = nullptr;
  QWidget* pgDepositos = nullptr;
  QWidget* pgMovDinheiro = nullptr;

  // The two grids with the context menu: the due list (a string grid whose
  // columns are found by title: "Emp", "TD.", "Documento"...) and the
  // invoices grid.
  QTableWidget* GridVencCli = nullptr;
  QWidget* GridCabec = nullptr;

  // The context menu of the two grids and its items.
  QMenu* PopAnotacoes = nullptr;
  QAction* ExibirAnotacoes1 = nullptr;
  QAction* ReImprimirDanfe1 = nullptr;
  QAction* ReImprimirDanfeNFSe = nullptr;
  QAction* ReenviarEmail1 = nullptr;
  QAction* EfetuarLiquidacao = nullptr;
  // The read-only body of the annotations window.
  QPlainTextEdit* MAnotacoes = nullptr;

public slots:
  void FHistoricoCliChange(int indice);

protected:
  // Each tab's file builds its widgets on its page(s).
  void PCriaAbaHistorico();     // "Histórico"
  void PCriaAbasVencimentos();  // "Vencimentos", "Movimentos", "Observação"
  void PCriaAbasVendas();       // "Vendas", "Orçamentos", "NF's"
  void PCriaAbasCheques();      // "Cheques", "Crédito", "Trocas"
  void PCriaAbasDiversas();     // "Fotos", "Empréstimo", "Cartão/Convênio", "O.S's", "Depósitos bancários", "Dinheiro"

  // Activation of the tabs whose loading does more than one call.
  void PAtivaAbaVendas();
  void PAtivaAbaOrcamentos();
  void PAtivaAbaNotasFiscais();
  void PAtivaAbaCheques();

  // The fiscal items of the context menu (reprint and resend): their
  // visibility for the kinds found behind the current row, and their work.
  void PAjustaItensFiscais();
  void ReImprimirDanfe1Click();
  void ReImprimirDanfeNFSeClick();
  void ReenviarEmail1Click();
  // NFSAIDC.ANOTACOES of the current row of the invoices grid ("" when none).
  QString FAnotacoesNotaCorrente() const;
  bool FExisteNotaCorrente() const;

private:
  QString m_codCliente;
  QString m_modoHost;
  bool m_inicializado = false;
  bool m_direitoLiquidacao = false;
  QString m_listaOrdemCheques;
  bool m_ordemMultiColunas = false;
  QColor m_corFaturado;
  QColor m_corNaoFaturado;
  QDialog* m_janelaAnotacoes = nullptr;
  TClienteNegativadoSPCSerasa* m_negativacao = nullptr;

  // ---- frame core (annotations, liquidation, colours) ----

  // ---- "Histórico" ----

  // ---- "Vencimentos", "Movimentos", "Observação" ----
public:
  // "Vencimentos": the totals under the due list and its order.
  QLabel* LabelTotalGeral = nullptr;
  QLabel* TotalGeralJuros = nullptr;
  QLabel* lblTotalVencidos = nullptr;
  QLabel* lblTotalVencidosJuros = nullptr;
  class QRadioButton* rbDocumento = nullptr;
  class QRadioButton* rbTipoDocumento = nullptr;
  class QRadioButton* rbEmissao = nullptr;
  class QRadioButton* rbVencimento = nullptr;
  // "Movimentos": every receivable movement of the customer.
  QTableWidget* GridMovCliente = nullptr;
  // "Observação": CLIENTE.OBSERVACAO, read-only.
  QPlainTextEdit* Observacao = nullptr;

  // True when the returned value of the document must not be deducted again:
  // it has an extension whose date no return movement comes after.
  bool FDevolucaoLancada(const QString& filial, const QString& tipoDocto, const QString& cliente,
                         const QString& codDocto);

protected:
  // Interest plus fine (each rounded to cents) of the current row of the due
  // list's query on the balance given, at the movement date.
  double FCalculaJurosMulta(double saldo);
  // Double click or Enter on a row of either list: its document's texts.
  void GridVencCliDblClick();
  void GridMovClienteDblClick();

private:
  // The due list's and the movements' queries.
  class TConsultasVencimentos* m_consultasVenc = nullptr;


  // ---- "Vendas", "Orçamentos", "NF's", reprint and resend ----

  // ---- "Cheques", "Crédito", "Trocas" ----

  // ---- "Fotos", "Empréstimo", "Cartão/Convênio", "O.S's", deposits, cash ----
};
