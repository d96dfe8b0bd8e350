#pragma once
// "Selecione os itens a serem importados": the pending items of a purchase
// order (every branch), all chosen when it opens. Choosing goes by item code,
// so the rows of one material on several delivery dates go together; chosen
// rows are painted light green. Double click, Enter or Space toggles the
// row's code; "&Marca todos" and "&Desmarca todos" choose or clear every row.
// "&Ok" without a chosen item warns and stays; "&Cancel" and Esc cancel.
#include <QDialog>
#include <QList>
#include <QSet>
#include <QStringList>
#include <memory>

namespace Ui { class TFDlgSelecaoItensOCImp; }
class TConexaoBanco;
namespace entmat { struct TItemPendenteOc; }

class TFDlgSelecaoItensOCImp : public QDialog {
  Q_OBJECT
public:
  TFDlgSelecaoItensOCImp(TConexaoBanco* conexao, const QString& numeroOc, QWidget* pai = nullptr);
  ~TFDlgSelecaoItensOCImp() override;

  // Shows the dialog for the order; true when confirmed, with the chosen
  // codes in `codigos` (one per entry).
  static bool FSelecionaItens(TConexaoBanco* conexao, const QString& numeroOc, QStringList& codigos,
                              QWidget* pai = nullptr);

  const QSet<QString>& Escolhidos() const { return m_escolhidos; }
  QStringList FCodigosEscolhidos() const;
  // The code of the row toggled: chosen when it was not, cleared when it was.
  void PAlternaLinha(int linha);
  void PMarcaTodos(bool marca);

public slots:
  void btOkClick();

protected:
  bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
  void PCarrega(TConexaoBanco* conexao, const QString& numeroOc);
  void PPinta();

  std::unique_ptr<Ui::TFDlgSelecaoItensOCImp> ui;
  QStringList m_codigos; // the code of each row
  QSet<QString> m_escolhidos;
};
