#pragma once
// The letters purpose (purpose 0) of "Seleção de Clientes": the tab "Dados
// para Cartas" (letter code and model, "Tipo de Carta", text or graphic
// mode, due and emission ranges, "Todas as Filiais"), the documents grid of
// the second tab with its marks, counter and "Total Geral", the documents
// included by hand, and "&Imprimir" of text letters: composed once, e-mailed
// once, then shown or printed on B4 pages. No window of the program opens
// this purpose; PAbre shows it.
#include "parties/clientes/cartas/UCartasClientes.h"
#include "parties/clientes/cartas/UCartasGraficas.h"
#include <QList>
#include <QObject>
#include <QString>
#include <functional>

class QCheckBox;
class QLineEdit;
class QPrinter;
class QPushButton;
class QRadioButton;
class QTableWidget;
class TComboLookup;
class TConexaoBanco;
class TDocurec;
class TFFiltroCl;

class TCartasClientes : public QObject {
  Q_OBJECT
public:
  // Cobrança columns (the situation and branch hidden after them).
  enum TColuna { coMarca = 0, coEmpresa = 1, coCliente = 2, coVencimento = 3, coTipo = 4, coDocumento = 5,
                 coValor = 6, coEmissao = 7, coSituacao = 8, coFilial = 9 };

  // The selection window shown for letters, with its controller.
  static TCartasClientes* PAbre();
  static TCartasClientes* FDa(TFFiltroCl& janela);
  // Sees the letters handed to the print, before they are shown or printed
  // (the tests read them); empty: none.
  using TObservador = std::function<void(const QList<TCartaComposta>&, bool preview)>;
  static void setObservador(TObservador observador);
  using TObservadorGrafico = std::function<void(const QList<TCartaGrafica>&)>;
  static void setObservadorGrafico(TObservadorGrafico observador);

  TTipoCarta Tipo() const;
  // The checks before Ok, in order; false at the first failure (warned).
  bool FValidaCarta(bool paraOk);
  bool FValidaCartas();
  // "&Ok": the grid of customers ("Simples") or of their open documents.
  void PMostraDocumentos();
  // The documents chosen by hand replace the grid; a document comes once and
  // its open value in currency "01", as the automatic ones.
  void PIncluiDocumentos(const QList<const TDocurec*>& documentos);
  // "Inclusão Manual": the documents picked customer by customer, from the
  // logged branch unless "Todas as Filiais" is checked.
  void btnInclusaoManualClick();
  // Marks.
  void PMarcaDocumento(int linha);
  void PMarcaTodos(bool marcar);
  double TotalGeral() const { return m_total; }
  int Contador() const { return m_contador; }
  // The grid as the letters read it.
  QList<TLinhaCarta> FLinhas() const;
  // "&Imprimir".
  void BtImprimirClick();
  void BtCancelarClick();
  void PImprimeCartasGraficas();
  // The letters on B4 pages, the footer at the bottom of each letter's pages.
  static bool FPintaCartas(QPrinter* impressora, const QList<TCartaComposta>& cartas);

  QTableWidget* Grade() const { return m_grade; }
  QLineEdit* CodCarta() const { return m_codCarta; }
  QCheckBox* EmailCartas() const;
  QLineEdit* TotalGeralEdit() const { return m_totalGeral; }
  QCheckBox* TodosClientes() const { return m_todos; }
  QLineEdit* data(const char* nome) const;

protected:
  bool eventFilter(QObject* alvo, QEvent* e) override;

private:
  explicit TCartasClientes(TFFiltroCl& janela);
  TConexaoBanco* cn() const;
  void montaAbaCartas();
  void montaAbaDocumentos();
  void PAplicaTipo();
  void PTitulos();
  void PCelula(int linha, int coluna, const QString& texto);
  QString FCelula(int linha, int coluna) const;
  void PCarregaDocumentosCliente(const QString& codCliente);
  void PAdicionaDocumento(const QString& empresa, const QString& codCliente, const QString& nome, const QDate& vencimento,
                          const QString& tipo, const QString& documento, double valor, const QDate& emissao,
                          const QString& situacao);
  void PAdicionaCliente(const QString& codCliente);
  void PMostraContador();
  bool FValidaData(QLineEdit* e, QLineEdit* inicio);
  void PRecusa(QLineEdit* e, const QString& mensagem);
  double FValorLinha(int linha) const;
  void PLimpaGrade();
  // "Todos os Clientes", "&Imprimir", "&Cancelar" and "Total Geral": on while
  // there are rows to print, off after a clear.
  void PHabilitaPainel(bool habilitado);

  TFFiltroCl& m_janela;
  QTableWidget* m_grade;
  QLineEdit* m_codCarta = nullptr;
  TComboLookup* m_cbCarta = nullptr;
  QRadioButton* m_simples = nullptr;
  QRadioButton* m_cobranca = nullptr;
  QRadioButton* m_modoTexto = nullptr;
  QRadioButton* m_modoGrafico = nullptr;
  QRadioButton* m_ordemVencimento = nullptr;
  QRadioButton* m_ordemDocumento = nullptr;
  QLineEdit* m_dataIni = nullptr;
  QLineEdit* m_dataFim = nullptr;
  QLineEdit* m_dataIniEmi = nullptr;
  QLineEdit* m_dataFimEmi = nullptr;
  QCheckBox* m_todasFiliais = nullptr;
  QWidget* m_painel = nullptr;
  QCheckBox* m_todos = nullptr;
  QLineEdit* m_totalGeral = nullptr;
  QPushButton* m_btImprimir = nullptr;
  QPushButton* m_btCancelar = nullptr;
  double m_total = 0;
  int m_contador = 0;
  bool m_empresaPermitida = false; // the branch criterion is offered at all
};
