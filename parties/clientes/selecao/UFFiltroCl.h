#pragma once
// "Seleção de Clientes": the customer register's search ("P&rocura",
// purpose 1), listings ("&Lista", purpose 2) and labels ("E&tiquetas",
// purpose 3) over one customer query built from the criteria of the tab
// "Dados Cliente" (USelecaoClientes). Letters are purpose 0. Each opening
// sets its purpose up whole; the runs of the labels and letters purposes are
// registered by their own files (setExecucao), the search and listings are
// the window's. Criteria codes are checked when left with Enter and again,
// in a fixed order, by "&Ok"; the window opens its own look-ups.
#include "core/controles/UFrmBasico.h"
#include "parties/clientes/selecao/USelecaoClientes.h"
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QAbstractButton;
class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QStatusBar;
class QTabWidget;
class QTableWidget;
class QWidget;
class TComboLookup;
class TConsulta;
class TPrintFast;

class TFFiltroCl;
extern TFFiltroCl* FFiltroCl;

class TFFiltroCl : public TFrmBasico {
  Q_OBJECT
public:
  enum TFinalidade { fiCartas = 0, fiPesquisa = 1, fiListagem = 2, fiEtiquetas = 3 };
  enum TRelatorio { reTotal = 0, reTabulado = 1, reParcial = 2, rePersonalizado = 3 };

  explicit TFFiltroCl(QWidget* pai = nullptr);
  ~TFFiltroCl() override;

  // What the customer register's buttons do: the one window, shown for the
  // purpose.
  static TFFiltroCl* PAbre(int finalidade);
  // The run of a purpose whose content lives in files of its own (labels,
  // letters); without one "&Ok" only checks the criteria.
  static void setExecucao(int finalidade, std::function<void(TFFiltroCl&)> execucao);
  // "&Configurar" with "Personalizado": the label-layout editor of the labels
  // purpose.
  static void setConfiguracaoPersonalizada(std::function<void(TFFiltroCl&)> configura);

  // The purpose, the active page, the tabs shown, the set-up of the purpose.
  void PMostraSelecao(int finalidade, int posicaoAbaCliente, bool abaDocumentos, bool abaCartas, QWidget* pagina);

  int Finalidade() const { return m_finalidade; }
  TRelatorio RelatorioEscolhido() const; // -1 cast when none
  bool RelatorioMarcado() const;
  void setRelatorio(TRelatorio r);

  // The check chain of "&Ok"; false at the first failure (warned).
  bool FValidaSelecao();
  // The criteria as the query takes them.
  TCriteriosSelCliente criterios();
  // Rebuilds and opens the customer query; its rows are counted for the progress.
  void PMontaSelecao();
  TConsulta& QueryCliente() const { return *m_query; }
  int RegistrosSelecao() const { return m_registros; }

  void BtOkClick();
  void BtConfigurarClick();
  void BtLimparClick();
  void BtSairClick();
  void BtStatusClick();
  void BtGruposClick();
  void PLimpaSelecao();
  void PConsulta();
  void PListagem();
  // The parts of a listing run, each on the loaded result grid.
  bool PCarregaGrade();
  QStringList FTextoTabulado() const;
  void PImprimeTabulado();
  bool PExportaExcel(const QString& caminho);
  void PRelatorioTotal();
  void PRelatorioParcial();

  // The window's widgets, for the purposes in their own files and tests.
  QTabWidget* Abas() const { return m_abas; }
  QWidget* AbaCliente() const { return m_abaCliente; }
  QWidget* AbaCartas() const { return m_abaCartas; }
  QWidget* AbaDocumentos() const { return m_abaDocumentos; }
  QTableWidget* GridVendas() const { return m_gridVendas; }
  QTableWidget* GridTot() const { return m_gridTot; }
  QTableWidget* GridAux() const { return m_gridAux; }
  QTableWidget* GridDocumentos() const { return m_gridDocumentos; }
  QTableWidget* GridEtiquetas() const { return m_gridEtiquetas; }
  QLineEdit* CodEtiqueta() const { return m_codEtiq; }
  QProgressBar* Progresso() const { return m_progresso; }
  QStatusBar* Status() const { return m_statusBar; }
  QString SelecaoStatus() const { return m_selecaoStatus; }
  QStringList GruposProduto() const { return m_grupos; }
  bool PararPedido() const { return m_parar; }
  bool Ocupada() const { return m_ocupada; }
  QString ClienteAVista() const { return m_clienteAV; }
  QLineEdit* edit(const QString& nome) const;

  // The pop-up of the documents grid, shared by the labels grid: its one item
  // reads "Ordenar por " and the title of the documents grid's current column
  // and sorts the documents grid by that column.
  QMenu* PopOrdena() const { return m_popOrdena; }
  QAction* ItemOrdena() const { return m_itemOrdena; }
  // The kind of key (kOrdemNumero, kOrdemData of UFuncoesGrade; anything else
  // text) each documents-grid column sorts by; every column text while unset.
  void setTipoOrdemDocumentos(std::function<int(int coluna)> tipo) { m_tipoOrdem = std::move(tipo); }
  void POrdenaDocumentos();

protected:
  bool FTeclaEnter() override;
  bool FTeclaEsc() override;
  bool FTeclaAcima() override;
  bool FPodeFechar() override { return !m_ocupada; }
  void closeEvent(QCloseEvent* e) override;
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
  struct TCriterioCodigo;
  void montaTela();
  void montaCriterios(QWidget* aba);
  void carregaListas();
  void carregaCidades();
  void ligaCodigo(QLineEdit* codigo, TComboLookup* lista);
  void PPreparaFinalidade();
  void PAplicaOrdem();
  void PAplicaRelatorio();
  void PAplicaPraca();
  void PMostraGrade();
  void PRestauraCriterios();
  bool FCriteriosVazios() const;
  void PIniciaExecucao();
  void PEncerraExecucao();
  bool FAvancaProgresso(const QString& texto);

  // Checks, each passing on a disabled or blank field.
  bool FRecusa(QLineEdit* campo, const QString& mensagem);
  bool FValidaCliente(bool inicial);
  bool FValidaPessoa();
  bool FValidaCodigo(const TCriterioCodigo& c);
  bool FValidaPrazo();
  bool FValidaAniversario(bool inicio);
  bool FValidaPeriodo(QLineEdit* ini, QLineEdit* fim, bool inicio, bool brancoAbre);
  bool FPrazoAtivo(const QString& codigo);
  void PPulaFoco(QWidget* campo);
  // The city list entered with Enter: the code emptied, the state checked.
  void PEntraListaCidades();
  // Over the main window's work area (centred in the service-order module).
  void PPosiciona();

  int m_finalidade = fiListagem;
  int m_posicoes[4] = {0, 1, 2, 100};
  bool m_colunasConfiguradas = false;
  bool m_soGrade = false; // the next selection feeds only the grid: its columns alone are read
  bool m_parar = false;
  bool m_ocupada = false;
  bool m_posicionada = false;
  bool m_rotaEscEnter = false; // the route list closed by Esc or Enter
  int m_registros = 0;
  QString m_selecaoStatus;
  QStringList m_grupos;
  QString m_clienteAV;
  std::unique_ptr<TConsulta> m_query;
  TPrintFast* m_motor = nullptr;
  QList<TCriterioCodigo>* m_codigos = nullptr;

  QTabWidget* m_abas = nullptr;
  QWidget* m_abaCliente = nullptr;
  QWidget* m_abaCartas = nullptr;
  QWidget* m_abaDocumentos = nullptr;
  QGroupBox* m_grpOrdem = nullptr;
  QList<QRadioButton*> m_ordens;
  QCheckBox* m_excel = nullptr;
  QGroupBox* m_grpGrupos = nullptr;
  QRadioButton* m_gruposUm = nullptr;
  QRadioButton* m_gruposTodos = nullptr;
  QLabel* m_textoGrupos = nullptr;
  QGroupBox* m_grpCriterios = nullptr;
  QLineEdit* m_valorIni = nullptr;
  QLineEdit* m_nomeIni = nullptr;
  QLineEdit* m_valorFim = nullptr;
  QLineEdit* m_nomeFim = nullptr;
  QLineEdit* m_pessoa = nullptr;
  TComboLookup* m_cbPessoa = nullptr;
  QLineEdit* m_empresa = nullptr;
  QLineEdit* m_praca = nullptr;
  QLineEdit* m_estado = nullptr;
  QLineEdit* m_cidade = nullptr;
  TComboLookup* m_cbEstado = nullptr;
  TComboLookup* m_cbCidade = nullptr;
  QLineEdit* m_bairro = nullptr;
  QLineEdit* m_codStatus = nullptr;
  QLineEdit* m_forma = nullptr;
  QLineEdit* m_prazo = nullptr;
  QLineEdit* m_vendedor = nullptr;
  QLineEdit* m_segmento = nullptr;
  QLineEdit* m_transp = nullptr;
  QLineEdit* m_rota = nullptr;
  TComboLookup* m_cbRota = nullptr;
  QLineEdit* m_responsavel = nullptr;
  QList<QRadioButton*> m_bloqueio;
  QList<QRadioButton*> m_ativo;
  QLineEdit* m_aniIni = nullptr;
  QLineEdit* m_aniFim = nullptr;
  QGroupBox* m_grpOrdemImp = nullptr;
  QList<QRadioButton*> m_ordemImp;
  QGroupBox* m_grpRelatorio = nullptr;
  QRadioButton* m_relatorios[4] = {};
  QGroupBox* m_grpEtiqueta = nullptr;
  QLineEdit* m_codEtiq = nullptr;
  TComboLookup* m_cbEtiq = nullptr;
  QCheckBox* m_cobranca = nullptr;
  QGroupBox* m_grpCobranca = nullptr;
  QLineEdit* m_cobIni = nullptr;
  QLineEdit* m_cobFim = nullptr;
  TComboLookup* m_depto = nullptr;
  QLineEdit* m_vendaIni = nullptr;
  QLineEdit* m_vendaFim = nullptr;
  QCheckBox* m_emailCartas = nullptr;
  QPushButton* m_btEmail = nullptr;
  QPushButton* m_btOk = nullptr;
  QPushButton* m_btConfigurar = nullptr;
  QPushButton* m_btLimpar = nullptr;
  QPushButton* m_btSair = nullptr;
  QTableWidget* m_gridVendas = nullptr;
  QTableWidget* m_gridTot = nullptr;
  QTableWidget* m_gridAux = nullptr;
  QTableWidget* m_gridDocumentos = nullptr;
  QTableWidget* m_gridEtiquetas = nullptr;
  QMenu* m_popOrdena = nullptr;
  QAction* m_itemOrdena = nullptr;
  std::function<int(int)> m_tipoOrdem;
  QStatusBar* m_statusBar = nullptr;
  QProgressBar* m_progresso = nullptr;
  QLabel* m_registrosImp = nullptr;
};
