#pragma once
// "Lançamento de Lotes": splits the quantity of one item of a document over
// lots, one grid row per lot (code, balance in the register, quantity,
// manufacturing and expiry dates, and two hidden cells: the lot's entry
// document and supplier). It edits the item material's temporary movements
// of the lot data module (MvLotesMatTmp) and writes no database row: the
// caller writes the movements when it saves the item.
//
// The caller sets the public fields and the two labels (setProduto,
// setQuantidadeLancar), shows the window modally and, after it closes,
// switches the filter of MvLotesMatTmp off. "&Ok" replaces the material's
// temporary movements; "&Sair" and Esc leave them as they were.
#include <QDate>
#include <QDialog>
#include <memory>

namespace Ui { class TFLancaLoteMat; }
class TFDmLotes;
class QTableWidget;

class TFLancaLoteMat : public QDialog {
  Q_OBJECT
public:
  explicit TFLancaLoteMat(TFDmLotes& dm, QWidget* pai = nullptr);
  ~TFLancaLoteMat() override;

  // Set by the caller before showing the window.
  QString CodMat;
  QString CodFornec;
  QString Documento;
  QString TipoMov;
  QString EntradaSaida; // "E" entry of lots, "S" exit of lots
  QString Operacao;     // "I", "A" edit; any other letter only shows
  // The logged branch and the movement date chosen at login (taken from the
  // session when the window is created).
  QString CodEmpresa;
  QDate DataMovimento;

  // LbProduto: the code, " - " and the description; LbLancar: the quantity
  // to split in "0.00" format.
  void setProduto(const QString& codMat, const QString& descricao);
  void setQuantidadeLancar(double quantidade);

  // Opens the window modally for one item and gives true when "&Ok" wrote
  // its lots; the filter of MvLotesMatTmp is switched off afterwards.
  static bool FLancaLotes(TFDmLotes& dm, const QString& codMat, const QString& descricao,
                          const QString& codFornec, const QString& documento, const QString& tipoMov,
                          const QString& entradaSaida, const QString& operacao, double quantidade,
                          QWidget* pai = nullptr);

  // Checks one cell (grid column 0 to 7, data rows from 1): fills the cells
  // that depend on it and places the cursor; on a refusal the message has
  // been shown and the cell or the row cleared as each check says.
  bool FValidaCelula(int coluna, int linha);
  // The balance of the first register row of the lot (and document, when
  // given); 0 when there is none.
  double FEstoqueLote(const QString& codEmpresa, const QString& codMat, const QString& codLote,
                      const QString& documento);
  // The grid into the material's temporary movements.
  void PGravaLotesTmp();

  // Number of data rows, the text of a cell and the cursor (data rows from 1).
  int linhasDados() const;
  QString celula(int coluna, int linha) const;
  void setCelula(int coluna, int linha, const QString& texto);
  int colunaAtual() const;
  int linhaAtual() const;
  void posiciona(int coluna, int linha);
  bool pesquisaVisivel() const;

protected:
  void showEvent(QShowEvent* evento) override;
  bool eventFilter(QObject* alvo, QEvent* evento) override;
  void keyPressEvent(QKeyEvent* evento) override;
  void resizeEvent(QResizeEvent* evento) override;

private:
  void prepara();
  void teclaEnter();
  void teclaInsert();
  void teclaDelete();
  void limpa();
  void confirma();
  void abrePesquisa();
  void fechaPesquisa();
  void tomaLoteDaPesquisa();
  void atualizaTotal();
  double totalLancado() const;
  bool recusa(const QString& mensagem, int coluna, int linha);
  void limpaLinha(int linha);
  void adicionaLinha();
  bool focoNoOk() const;
  void aplicaSomenteLeitura(int linha);

  std::unique_ptr<Ui::TFLancaLoteMat> ui;
  TFDmLotes& m_dm;
  bool m_preparada = false;
  bool m_validandoOk = false;
};
