#pragma once
// "Seleção para Listagem": the supplier register's selection window. Mode 0
// lists (the tabulated text listing or the detailed A4 listing), mode 1
// consults the tabulated columns on screen and mode 2 loads the label grid.
// The criteria of the tab "Seleção" are checked field by field and again at
// "&Ok"; the queries are those of USelecaoFornecedores (every value bound).
// The window opens its own look-ups (types, states, cities, product lines).
// Label printing and the label-layout editor are reached through registered
// hooks; while none is registered nothing is printed.
#include "core/controles/UFrmBasico.h"
#include "parties/fornecedores/USelecaoFornecedores.h"
#include <QList>
#include <QString>
#include <functional>
#include <memory>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStatusBar;
class QTabWidget;
class QTableWidget;
class TComboLookup;
class TConsulta;
class TPrintFast;
struct TColunaTabulada;
using TColunaTabuladaFornecedor = TColunaTabulada;
struct TDadosTabuladaFornecedor;

// One supplier of the label grid handed to label printing.
struct TEtiquetaFornecedor {
  QString CodFornec;
  QString Nome;
  int Quantidade = 1;
};

// What label printing and the label-layout editor offer this window.
struct TGanchosEtiquetaFornecedor {
  // Layouts of the suppliers' labels: (code, name).
  std::function<QList<QPair<QString, QString>>()> Layouts;
  // Whether a layout of the code exists for suppliers (the code as typed);
  // without it the code is looked for in the list of Layouts.
  std::function<bool(const QString& codEtiq)> ExisteLayout;
  // The layout's command is configured (else "A etiqueta deve ser Configurada!").
  std::function<bool(const QString& codEtiq)> LayoutConfigurado;
  // Prints the marked suppliers with the layout.
  std::function<void(const QString& codEtiq, const QList<TEtiquetaFornecedor>& etiquetas)> ImprimeLayout;
  // Prints the marked suppliers as text labels; preview for "V".
  std::function<void(const QList<TEtiquetaFornecedor>& etiquetas, bool preview)> ImprimeTexto;
  // The label-layout editor for suppliers on that layout.
  std::function<void(const QString& codEtiq)> ConfiguraLayout;
};

class TFFiltroFo;
extern TFFiltroFo* FFiltroFo;

class TFFiltroFo : public TFrmBasico {
  Q_OBJECT
public:
  explicit TFFiltroFo(QWidget* pai = nullptr);
  ~TFFiltroFo() override;

  // What the register's buttons do: the one window, in that mode, modal.
  static void PAbre(int modo);
  static void setGanchosEtiqueta(TGanchosEtiquetaFornecedor ganchos);
  static const TGanchosEtiquetaFornecedor& ganchosEtiqueta();

  int Modo() const { return m_modo; }
  void setModo(int modo) { m_modo = modo; }
  int QuantidadeEtiquetas() const { return m_qtdEtiquetas; }
  TPrintFast* motor() const { return m_motor; }
  bool ColunasConfiguradas() const { return m_colunasConfiguradas; }

  void BtOkClick();
  void BtImpClick();
  void BtConfigClick();
  void BtLimparClick();
  void PLimpaSelecao();

public slots:
  void done(int resultado) override;

protected:
  bool FTeclaEnter() override;
  bool FTeclaEsc() override;
  bool FTeclaAcima() override;
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
  void montaTela();
  void carregaListas();
  void PModoTela();
  void PAplicaOrdem();
  void PAplicaRelatorio();
  QString relatorio() const; // "T" Tabulado, "O" Total, "P" Personalizado
  TCriteriosSelFornecedor criterios() const;

  // Field checks run on leaving with Enter; false keeps the focus there.
  bool FValidaCodigo(bool inicial);
  bool FValidaTipoFornecedor(bool noOk);
  bool FValidaEstado(bool noOk);
  bool FValidaCidade(bool noOk);
  bool FValidaTipoPessoa(bool noOk);
  bool FValidaLinha();
  bool FValidaEtiqueta();
  void PCarregaCidades();

  void PPreencheResultado(const QList<TColunaTabuladaFornecedor>& colunas, const TDadosTabuladaFornecedor& dados);
  void PImprimeTabulado();
  void PConsulta();
  void PListagemTotal();
  void PCarregaEtiquetas();
  void PAlternaMarca(int linha);
  void PMarcaLinhaEtiqueta(int linha, bool naQtd);
  void PMostraQuantidade();
  void PEnterEtiqueta();
  void PExcluiLinhaEtiqueta();
  QList<TEtiquetaFornecedor> etiquetasMarcadas() const;

  int m_modo = 0;
  int m_qtdEtiquetas = 0;
  bool m_colunasConfiguradas = false;
  bool m_posicionada = false;
  bool m_cidadeEncontrada = false;
  std::unique_ptr<TConsulta> m_queryFor;
  TPrintFast* m_motor = nullptr;

  QTabWidget* m_abas = nullptr;
  QGroupBox* m_grpOrdem = nullptr;
  QRadioButton* m_rbAlfabetica = nullptr;
  QRadioButton* m_rbNumerica = nullptr;
  QGroupBox* m_grpSelecao = nullptr;
  QLineEdit* m_codIni = nullptr;
  QLineEdit* m_nomeIni = nullptr;
  QLineEdit* m_codFim = nullptr;
  QLineEdit* m_nomeFim = nullptr;
  QLineEdit* m_codTipo = nullptr;
  TComboLookup* m_cbTipo = nullptr;
  QLineEdit* m_estado = nullptr;
  QLineEdit* m_codCidade = nullptr;
  TComboLookup* m_cbCidade = nullptr;
  QLineEdit* m_pessoa = nullptr;
  TComboLookup* m_cbPessoa = nullptr;
  QLineEdit* m_codLinha = nullptr;
  TComboLookup* m_cbLinha = nullptr;
  QGroupBox* m_grpEtiqueta = nullptr;
  QLineEdit* m_codEtiq = nullptr;
  TComboLookup* m_cbEtiq = nullptr;
  QGroupBox* m_grpRelatorio = nullptr;
  QRadioButton* m_rbTabulado = nullptr;
  QRadioButton* m_rbTotal = nullptr;
  QRadioButton* m_rbPersonalizado = nullptr;
  QRadioButton* m_rbOrdemAlfNum = nullptr;
  QRadioButton* m_rbCep = nullptr;
  QPushButton* m_btOk = nullptr;
  QPushButton* m_btConfig = nullptr;
  QPushButton* m_btImp = nullptr;
  QPushButton* m_btLimpar = nullptr;
  QPushButton* m_btSair = nullptr;
  QStatusBar* m_status = nullptr;
  QTableWidget* m_gridResultado = nullptr;
  QTableWidget* m_gridTotais = nullptr;
  QTableWidget* m_gridEtiq = nullptr;
};
