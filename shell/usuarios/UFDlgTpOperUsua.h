#pragma once
// "Tipo de Operação por Usuário": the operation types a user may use, marked
// "X" in a grid of the active ones. The choice is kept until the register
// saves the user (in the same transaction as the rest of the user); a choice
// with no mark is the single entry "XXX" (every operation type).
#include <QDialog>
#include <QStringList>

class QTableWidget;
class TConexaoBanco;

class TFDlgTpOperUsua : public QDialog {
  Q_OBJECT
public:
  explicit TFDlgTpOperUsua(TConexaoBanco* conexao, QWidget* parent = nullptr);

  // Fills the grid with the active operation types, marked for the user (or
  // as the confirmed choice when there is one).
  void PCarregaOperacoes(const QString& usuario);
  // The confirmed choice: empty until OK, {"XXX"} when every mark was removed.
  const QStringList& escolha() const { return m_escolha; }
  void limpaEscolha() { m_escolha.clear(); }
  QTableWidget* grade() const { return m_grade; }

protected:
  bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
  void alternaLinhaAtual();
  void confirma();

  TConexaoBanco* m_conexao;
  QTableWidget* m_grade;
  QString m_usuario;
  QStringList m_escolha;
  bool m_desmarcouTudo = false; // a mark removed by the user left none
};
