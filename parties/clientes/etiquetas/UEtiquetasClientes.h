#pragma once
// The labels purpose ("E&tiquetas") of "Seleção de Clientes": the selected
// customers in the label grid of the tab "Visualização" (marks, copies,
// codes typed in, rows deleted, "Todos os Clientes" and the counter), and
// "Imp. &Etiquetas": text labels ("Tabulado") or labels from a customer
// layout ("Personalizado"). One controller per window, created on the first
// run of the purpose.
#include "parties/labels/UEtiquetasLayoutCliFor.h"
#include <QList>
#include <QObject>
#include <QString>

class QCheckBox;
class QPushButton;
class QTableWidget;
class QWidget;
class TConexaoBanco;
class TFFiltroCl;
class TPrintFast;

// Connects the labels purpose to the selection window (its run and
// "&Configurar" with "Personalizado").
void PRegistraEtiquetasClientes();

// True when the customer layout's command reads the contacts table.
bool FEtiquetaUsaContatos(TConexaoBanco* conexao, const QString& codEtiq, const QString& tabela = QStringLiteral("C"));

class TEtiquetasClientes : public QObject {
  Q_OBJECT
public:
  enum TColuna { coMarca = 0, coCodigo = 1, coNome = 2, coQuantidade = 3 };

  // The window's controller, created on first use.
  static TEtiquetasClientes* FDa(TFFiltroCl& janela);

  // "&Ok": the selected customers in the grid, marked, one copy each.
  void PMostraEtiquetas();
  // The label code: blank, or a customer layout (padded to three digits); else
  // "Etiqueta não cadastrada." and the code cleared.
  bool FValidaEtiqueta();
  // "&Configurar" with "Personalizado": the layout editor on the code, then
  // the list of layouts read again.
  void PConfigura();

  // Grid use.
  void PAlternaMarca(int linha);
  void PMarcaTodos(bool marcar);
  // A code typed in column "Código" of the row: the customer's row, or
  // "Cliente não cadastrado." and the row cleared.
  void PCodigoDigitado(int linha);
  // Enter on a row without code: the customer search fills it.
  void PPesquisaCliente(int linha);
  void PExcluiLinhaEtiqueta();
  bool FMarcado(int linha) const;
  int Contador() const { return m_contador; }

  // "Imp. &Etiquetas" and "&Cancelar".
  void BtImprimirClick();
  void BtCancelarClick();
  // The marked rows with a code, in grid order; a blank copy count is one
  // (layout labels) or none (text labels).
  QList<TCodigoEtiquetaLayout> FCodigosMarcados(bool vazioUm) const;

  QTableWidget* Grade() const { return m_grade; }
  QCheckBox* TodosClientes() const { return m_todos; }
  QPushButton* BtImprimir() const { return m_btImprimir; }
  TPrintFast* Motor() const { return m_motor; }

protected:
  bool eventFilter(QObject* alvo, QEvent* e) override;

private:
  explicit TEtiquetasClientes(TFFiltroCl& janela);
  TConexaoBanco* cn() const;
  void PTitulos();
  void PPreencheLinha(int linha, const QString& codigo, const QString& nome);
  void PLimpaLinha(int linha);
  void PGaranteLinhaNova();
  void PMostraContador();
  void PCelula(int linha, int coluna, const QString& texto);
  QString FCelula(int linha, int coluna) const;
  void PImprimeEtiquetasTexto();
  void PImprimeEtiquetasConfiguradas();
  void PRecarregaListaEtiquetas();
  // The window cleared, the counter with it.
  void PLimpa();

  TFFiltroCl& m_janela;
  QTableWidget* m_grade;
  QWidget* m_painel = nullptr;
  QCheckBox* m_todos = nullptr;
  QPushButton* m_btImprimir = nullptr;
  QPushButton* m_btCancelar = nullptr;
  TPrintFast* m_motor = nullptr;
  int m_contador = 0;
  bool m_preenchendo = false;
};
