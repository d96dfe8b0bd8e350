#pragma once
// "Documentos a receber em aberto.": a supplier who is also a driver (table
// MOTORISTAS links the supplier code to a customer code) may still owe as a
// customer; before paying such a supplier the liquidation windows list the
// open receivables (DOCUREC with SITUACAO "1") of every customer linked to
// the supplier, of every branch, for reading only.
#include <QDialog>
#include <QString>

class QPushButton;
class QTableWidget;
class TConexaoBanco;

class TFliqDocRecAbertos : public QDialog {
  Q_OBJECT
public:
  enum TColuna { cDoc = 0, cNome, cVencimento, cValor };

  // The connection defaults to the program's CnOrvalis.
  explicit TFliqDocRecAbertos(TConexaoBanco* conexao = nullptr, QWidget* pai = nullptr);
  ~TFliqDocRecAbertos() override;

  // The supplier is a driver whose customer has open receivables.
  static bool FFornecedorTemReceber(const QString& codFornec, TConexaoBanco* conexao = nullptr);
  // What a liquidation window does when the supplier code has been left:
  // when the supplier has open receivables as a customer, the list (created
  // once for the program) is loaded and shown modally. True when shown.
  static bool PMostraSeHouver(const QString& codFornec, TConexaoBanco* conexao = nullptr);
  // The window in use, if any.
  static TFliqDocRecAbertos* instancia();

  // Fills the grid with the supplier's open receivables; when there are none
  // the grid is left as it is.
  void PCarregaDocumentos(const QString& codFornec);

  QTableWidget* grade() const { return m_grade; }

protected:
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* alvo, QEvent* e) override;

private:
  TConexaoBanco* m_conexao;
  QTableWidget* m_grade;
  QPushButton* m_voltar;
};
