#pragma once
// "Replicar Permissões aos Usuários": marks the active users (ADMIN and
// MESTRE aside) who receive the edited user's rights
// when the alteration is saved. The marks live in the register until its
// operation is cancelled or saved.
#include <QDialog>
#include <QStringList>

class QTableWidget;
class TConexaoBanco;

class TFrmPermUsua : public QDialog {
  Q_OBJECT
public:
  TFrmPermUsua(TConexaoBanco* conexao, const QStringList& marcados, QWidget* pai = nullptr);
  QStringList marcados() const;
  void PAlterna(int linha);
  void PMarcaTodos(bool marca);

protected:
  bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
  QTableWidget* m_grade;
};
