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
#include <QByteArray>
#include <QColor>
#include <QList>
#include <QPair>
#include <QString>
#include <QWidget>
#include <memory>

class QAction;
class QDialog;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QComboBox;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QEvent;
class TDadosMemoria;
class TGradeDados;
class TClienteNegativadoSPCSerasa;
class TConsulta;
class TNumEdit;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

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
public:
  // "Configuração da Cor dos Pedidos" on the "Vendas" tab: created with the
  // frame (the sales tab's layout places it; without one it sits at the
  // tab's top), enabled only for MESTRE and ADMIN.
  QPushButton* BtConfig = nullptr;
  // PARAFAT.CONTROLEGRADE is "S": the sales grid keeps its "Grade" column.
  bool ControleGrade() const { return m_controleGrade; }
  // Font colours of invoiced and not-invoiced orders in the sales grid.
  const QColor& CorFaturado() const { return m_corFaturado; }
  const QColor& CorNaoFaturado() const { return m_corNaoFaturado; }
  // The grid the context menu was last raised on (GridVencCli or GridCabec;
  // a right click on either marks it).
  QWidget* GradeMenu() const { return m_gradeMenu; }
  void setGradeMenu(QWidget* grade) { m_gradeMenu = grade; }
  // The key of the liquidation window in the window catalogue. Its window
  // has this object name and a slot
  //   PDefineDocumentoLiquidacao(QString cliente, QString tipo, QString documento)
  // that takes the document it loads when it is activated.
  static QString FChaveLiquidacao();
  // Raised while a liquidation opened from the history is on screen.
  static bool LiquidacaoPeloHistorico();

  // The purchase history and a press of its delays button "btAtrasos".
  void PMontaHistoricoComAtrasos();
  void PopAnotacoesPopup();
  void ExibirAnotacoes1Click();
  void PEfetuaLiquidacao();
  void BtConfigClick();
  void PCarregaCoresPedidos();
  void FrameResize();

private:
  // The due list's cell of the row under the menu, by column title.
  QString FCelulaVencimento(const QString& titulo) const;
  void PMostraAnotacoes(const QString& texto);
  void PConfiguraMenuGrades();
  bool m_controleGrade = false;
  QWidget* m_gradeMenu = nullptr;

  // ---- "Histórico" ----
public:
  // The purchase figures of the view chosen in rgpPedidoOrcamento ("Pedido":
  // invoiced orders; "Orçamento": settled quotations) and the delay,
  // protest, notary and cheque figures of "Atualizar".
  void btAtrasosClick();
  void rgpPedidoOrcamentoClick();
  void PMontaEstatisticaCheques(const QString& cliente);
  void PLimpaEstatisticaCheques();
  // The monthly average over all the months ("N") or the last three ("S"):
  // PARACAD.HISTMEDIA3MESES of every row; only level "3" of the customer
  // register may change it.
  void UsaMdiaGeral1Click();
  void UsaMedia1Click();
  TClienteNegativadoSPCSerasa* NegativacaoSPCSerasa() const { return m_negativacao; }
  // The query PMontaSQLMaiorAtraso and PMontaSQLDocAtraso open.
  TConsulta* ConsultaMaiorAtraso() const { return QMaiorAtraso.get(); }

  QGroupBox* rgpPedidoOrcamento = nullptr;
  QRadioButton* rbPedidoHist = nullptr;
  QRadioButton* rbOrcamentoHist = nullptr;
  QLineEdit* Dt_PriCompra = nullptr;
  QLineEdit* PedidoPriCompra = nullptr;
  TNumEdit* ValorPriCompra = nullptr;
  QLineEdit* Dt_UltCompra = nullptr;
  QLineEdit* PedidoUltCompra = nullptr;
  TNumEdit* ValorUltCompra = nullptr;
  QLineEdit* Dt_MaiorCompra = nullptr;
  QLineEdit* PedidoMaiorCompra = nullptr;
  TNumEdit* ValorMaiorCompra = nullptr;
  TNumEdit* TotalGeralCompras = nullptr;
  TNumEdit* TotalDePedidos = nullptr;
  TNumEdit* MediaDeCompra = nullptr;
  QLabel* lbMediaMensal = nullptr;
  TNumEdit* MediaMensal = nullptr;
  QWidget* pnlAtraso = nullptr;
  QPushButton* btAtrasos = nullptr;
  QLabel* lblAguarde = nullptr;
  TNumEdit* MaiorAtraso = nullptr;
  TNumEdit* MediaDeAtrasos = nullptr;
  QLineEdit* DocMaiorAtraso = nullptr;
  TNumEdit* EdProtestoQtde = nullptr;
  TNumEdit* EdProtestoVlr = nullptr;
  TNumEdit* EdCartorioQtde = nullptr;
  TNumEdit* EdCartorioVlr = nullptr;
  TNumEdit* EdQtdeChDevolvidos = nullptr;
  TNumEdit* EdVlrChDevolvidos = nullptr;
  TNumEdit* EdQtdeChEmAberto = nullptr;
  TNumEdit* EdVlrChEmAberto = nullptr;
  TNumEdit* EdQtdeChNBaixados = nullptr;
  TNumEdit* EdVlrChNBaixados = nullptr;
  TNumEdit* EdQtdeChJBaixados = nullptr;
  TNumEdit* EdVlrChJBaixados = nullptr;
  TNumEdit* EdQtdeChBaixados = nullptr;
  TNumEdit* EdVlrChBaixados = nullptr;
  QMenu* puFichaHistorico = nullptr;
  QAction* UsaMdiaGeral1 = nullptr;
  QAction* UsaMedia1 = nullptr;

private:
  void PLimpaHistorico();
  void PMontaHistoricoPedidos(bool todasFiliais);
  void PMontaHistoricoOrcamentos(bool todasFiliais);
  void PGravaMediaHistorico(const QString& valor);
  void PColocaNegativacao();
  // The delay-statistics query and the document query share it.
  std::unique_ptr<TConsulta> QMaiorAtraso;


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
public:
  // "Vendas": the sold items over the dataset Venda, the totals, the notice
  // shown while the list loads and the bottom bar (room for the colour button).
  class TGradeDados* DBGridVendas = nullptr;
  class TDadosMemoria* Venda = nullptr;
  QLabel* LbTotVendidoFat = nullptr;
  QLabel* LbTotVendido = nullptr;
  QLabel* Aviso = nullptr;
  QWidget* PnRodapeVendas = nullptr;
  // "Orçamentos": the quotations and the items of one of them.
  QTabWidget* PageOrcamento = nullptr;
  QWidget* TabCabecOrcamento = nullptr;
  QWidget* TabItensOrcamento = nullptr;
  class TGradeDados* GridOrcamento = nullptr;
  class TDadosMemoria* OrcCabe = nullptr;
  class TGradeDados* GirdItens = nullptr;
  class TDadosMemoria* OrcItem = nullptr;
  class QLineEdit* CodOrc = nullptr;
  class QLineEdit* QuantTotal = nullptr;
  class QLineEdit* VlrTotal = nullptr;
  class QCheckBox* ListarOrcamento = nullptr;
  QLabel* lblCorLegenda = nullptr;
  QLabel* lblLegenda = nullptr;
  // "NF's": the invoices (GridCabec over NFSaidC) and the items of one.
  QTabWidget* PageNF = nullptr;
  QWidget* FichaCabecalho = nullptr;
  QWidget* FichaItens = nullptr;
  class TDadosMemoria* NFSaidC = nullptr;
  class TGradeDados* GridItens = nullptr;
  class TDadosMemoria* NfSaidI = nullptr;
  class QCheckBox* CkNfCanc = nullptr;

  void GridOrcamentoDblClick();
  void GridCabecDblClick();
  // The issued, not cancelled invoices behind a receivable (fromReceivable)
  // or an invoice; see TDocumentosFiscaisCliente.
  bool FLocalizaDocumentosFiscais(const QString& cliente, const QString& filial, QStringList& series,
                                  QStringList& numeros, int& codigoTipo, QString& serie, QString& numero,
                                  QStringList& tipos, const QString& filtroTipo, bool doReceber,
                                  const QString& dtEmissao, const QString& codDocto);
  // True only for an authorised NF-e or NFC-e of the current invoice's
  // branch; an authorised NFS-e is printed or e-mailed here (false).
  bool FVerificaDocumentoFiscal(const QString& numero, const QString& serie, bool envia);

protected:
  // Text and background of a cell of the sales and quotations grids.
  struct TCoresCelulaHist {
    QColor fundo;
    QColor texto;
  };
  TCoresCelulaHist FCoresVenda(int linha, bool selecionada) const;
  TCoresCelulaHist FCoresOrcamento(int linha, bool selecionada) const;
  // PARADIVEMP.UTILIZADAV of the logged branch is 1 (pre-sale quotations).
  bool FUtilizaPreVenda() const;

private:
  void PCriaAbaVendasHist();
  void PCriaAbaOrcamentosHist();
  void PCriaAbaNotasHist();
  void PMontaItensOrcamentoHist(bool duploClique);
  void PMontaItensNotaHist();
  void PMostraTotaisOrcamentoHist();
  QString FFilialListasHist() const;
  bool FLocalizaNotaNaListaHist(const QString& numero, const QString& serie);
  QString FCampoNotaCorrenteHist(const char* campo) const;
  QString FCelulaVencimentoHist(const QString& titulo) const;
  void PEnviaDanfeHist(const QString& numero, const QString& serie, bool envia);
  bool FLocalizaDoVencimentoHist(const QString& filtroTipo, QString& numero, QString& serie, QStringList& series,
                                 QStringList& numeros);
  bool FVencimentoDeOutraFilialHist() const;
  void PDocumentoNotaCorrenteHist(bool envia);
  bool m_preVendaOrcamentos = false;

  // ---- "Cheques", "Crédito", "Trocas" ----
public:
  // "Cheques": four views of the received cheques over one dataset.
  QTabWidget* PageCheques = nullptr;
  QWidget* FichaAmbos = nullptr;
  QWidget* FichaBaixados = nullptr;
  QWidget* FichaNBaixados = nullptr;
  QWidget* FichaDevolvidos = nullptr;
  TGradeDados* DBGridAmbos = nullptr;
  TGradeDados* DBGridBaixados = nullptr;
  TGradeDados* DBGridNBaixados = nullptr;
  TGradeDados* DBGridDevolvidos = nullptr;
  TDadosMemoria* QryChPreTerc = nullptr;
  QLabel* VlrTotalAmbos = nullptr;
  QLabel* VlrTotalBaixados = nullptr;
  QLabel* VlrTotalNBaixados = nullptr;
  QLabel* VlrTotalDevolvidos = nullptr;
  QLabel* LblQtdeChqs = nullptr;
  QLabel* LblChqsBaixados = nullptr;
  QLabel* LblNaoBaixados = nullptr;
  QLabel* LblQtdeChqsDevol = nullptr;
  QLabel* lblPrazoMedioDias = nullptr;
  QLabel* lblPrazoDiasBaixado = nullptr;
  QLabel* lblPrazoMedidoNaoBaixado = nullptr;
  QLabel* lblPrazoMedidoNaoDevolvido = nullptr;
  QWidget* shpLegendaDescontados = nullptr;
  QLabel* lblLegendaDescontados = nullptr;
  // "Crédito".
  TGradeDados* GridCredito = nullptr;
  TDadosMemoria* QCredito = nullptr;
  QComboBox* cmbFiliais = nullptr;
  QLabel* CredGer = nullptr;
  QLabel* CredApv = nullptr;
  QLabel* CredDis = nullptr;
  // "Trocas".
  TGradeDados* GridTrocas = nullptr;
  TDadosMemoria* cdsTrocas = nullptr;

  // The cheque grids' sort list ("" for the default order) and its test.
  const QString& ListaOrdemCheques() const { return m_listaOrdemCheques; }
  bool FCampoOrdenado(const QString& campo) const;
  void POrdenaCheques(const QString& campo);
  void PageChequesChange(int indice);
  // The cell colours of the cheque grids and of the credit grid: background
  // and text of a row and column of the grid (the dataset's row).
  QPair<QColor, QColor> FCoresCelulaCheque(const TGradeDados* grade, int linha, int coluna) const;
  QColor FCorFundoCredito(int linha) const;
  void PageCreditoShow();
  void cmbFiliaisChange(int indice);
  void TrocasShow();
  QString FMontaSQLTrocas() const;

private:
  QList<TGradeDados*> gradesCheques() const;
  void PConfiguraGradeCheques(TGradeDados* grade);
  bool m_temColunasDevolvido = false;
  bool m_sondouPreTerc = false;

  // ---- "Fotos", "Empréstimo", "Cartão/Convênio", "O.S's", deposits, cash ----
public:
  // "Empréstimo": the period, the type and the loans and returns.
  QLineEdit* DataIni = nullptr;
  QLineEdit* DataFim = nullptr;
  QRadioButton* TipoEmpEmprestimo = nullptr;
  QRadioButton* TipoEmpDevolucao = nullptr;
  QRadioButton* TipoEmpTodos = nullptr;
  QPushButton* btPesquisa = nullptr;
  TGradeDados* GridEmprestimo = nullptr;
  TDadosMemoria* QEmprestimo = nullptr;
  void btPesquisaClick();
  void DataIniExit();
  void DataFimExit();
  // "Cartão/Convênio".
  TGradeDados* GridCartConv = nullptr;
  TDadosMemoria* QCartConv = nullptr;
  // "O.S's": the service orders, and the services and parts of the current one.
  QCheckBox* cbOsCanc = nullptr;
  QCheckBox* cbOrcVenc = nullptr;
  TGradeDados* GridOs = nullptr;
  TDadosMemoria* QOrdemServico = nullptr;
  QTabWidget* PageItensOS = nullptr;
  TGradeDados* GridServicos = nullptr;
  TDadosMemoria* QServicosOS = nullptr;
  TGradeDados* GridPecas = nullptr;
  TDadosMemoria* QPecasOS = nullptr;
  void PMontaServicosOS();
  void PMontaPecasOS();
  // "Depósitos bancários" and "Dinheiro".
  TGradeDados* dbgDepositos = nullptr;
  TDadosMemoria* cdsDepositos = nullptr;
  TGradeDados* dbgMovDinheiro = nullptr;
  TDadosMemoria* cdsDinheiro = nullptr;
  // "Fotos".
  QLabel* Imagem = nullptr;
  QPushButton* BtAnterior = nullptr;
  QPushButton* BtProximo = nullptr;
  int FotoAtual() const { return m_fotoAtual; }
  int QuantidadeFotos() const { return int(m_fotos.size()); }
  void PCarregaImagem();
  void BtAnteriorClick();
  void BtProximoClick();

private:
  void PSaidaDataEmprestimo(QLineEdit* edit, bool inicio);
  QList<QByteArray> m_fotos;
  int m_fotoAtual = -1;
};
