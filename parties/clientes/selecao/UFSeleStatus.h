#pragma once
// "Seleção de Status": several customer classes (CLASCLI) ticked at once for
// the customer selection. The choice goes back as the ticked codes, each in
// single quotes, joined by ",".
#include <QDialog>
#include <QString>

class QListWidget;
class QPushButton;
class TConexaoBanco;

class TFSeleStatus : public QDialog {
  Q_OBJECT
public:
  explicit TFSeleStatus(QWidget* pai = nullptr);

  // Fills the list from the classes of the connection, ticks the previous
  // selection, shows the dialog and gives the new selection: empty when
  // cancelled or when there is no class ("Não existem status a selecionar !").
  QString PSelecionaStatus(TConexaoBanco* conexao, const QString& selecaoAnterior);
  QString FStatusMarcados() const;
  // Ticks every item whose code occurs in the text; nothing is unticked.
  void PMarcaStatus(const QString& selecaoAnterior);

  void MarcaTodosClick();
  void DesmarcaTodosClick();
  QListWidget* ListStatus() const { return m_lista; }

protected:
  void keyPressEvent(QKeyEvent* e) override;

private:
  void marcaTodos(bool marca);
  QListWidget* m_lista = nullptr;
};
