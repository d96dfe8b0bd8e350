#pragma once
// "Pesquisa de Usuários": picks a user by the start of the name, the status
// and the access kind. The typed name is a bound parameter.
#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class TConexaoBanco;

class TFrmPesquisaUsuarios : public QDialog {
  Q_OBJECT
public:
  explicit TFrmPesquisaUsuarios(TConexaoBanco* conexao, QWidget* parent = nullptr);
  // Shows the dialog modally; the chosen user, or empty without a choice.
  static QString Pesquisar(QWidget* dono = nullptr);

  void PPesquisa();
  void PLimpaPesquisa();
  QString escolhido() const { return m_escolhido; }

protected:
  void keyPressEvent(QKeyEvent* evento) override;

private:
  void escolhe();

  TConexaoBanco* m_conexao;
  QLineEdit* m_usuario;
  QComboBox* m_status;
  QComboBox* m_acesso;
  QTableWidget* m_grade;
  QLabel* m_contador;
  QPushButton* m_ok;
  QString m_escolhido;
};
