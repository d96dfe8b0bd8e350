#pragma once
// "Importar Configurações de Acesso de Outro Usuário": copies another user's rights over those of the edited
// user, of this module or of every module, committed when the dialog ends
// with OK. The register then shows the source's levels in its grid.
#include <QDialog>

class QRadioButton;
class QTableWidget;
class TConexaoBanco;

class TFImportaPermissao : public QDialog {
  Q_OBJECT
public:
  TFImportaPermissao(TConexaoBanco* conexao, const QString& destino, QWidget* pai = nullptr);
  QString origem() const { return m_origem; }
  // Marks the row of a user as the source (a double click, Enter or Space).
  void PEscolhe(int linha);
  void PConfirma();

protected:
  void keyPressEvent(QKeyEvent* evento) override;
  bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
  TConexaoBanco* m_conexao;
  QString m_destino;
  QString m_origem;
  QTableWidget* m_grade;
  QRadioButton* m_somenteModulo;
};
