#pragma once
// "Seleção de documentos por Cliente": the open receivables of one customer
// at a time, marked and added to a list of documents (each once), which the
// letters purpose takes in place of its grid. Closes with QMessageBox::Yes
// when documents were chosen, else QMessageBox::Ignore.
#include "finance/receber/UDocurec.h"
#include <QDate>
#include <QDialog>
#include <QList>
#include <QString>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

class TSelecaoDocumentosPorCliente : public QDialog {
  Q_OBJECT
public:
  enum TColuna { coMarcador = 0, coEmpresa, coTipo, coDocumento, coEmissao, coVencimento, coValor };

  explicit TSelecaoDocumentosPorCliente(QWidget* pai = nullptr);

  // The branch the documents are read from; empty: every branch.
  void setEmpresa(const QString& empresa) { m_empresa = empresa; }
  QString Empresa() const { return m_empresa; }
  // The documents chosen so far.
  const TColDocurec& Documentos() const { return m_documentos; }

  bool FValidaCliente();
  void BtBuscarClick();
  void BtIncluirClick();
  void BtLimparClick();
  void BtVoltarClick();
  void PMarcaDocumento(int linha);
  void PMarcaTodos(bool marcar);

  QLineEdit* CodCliente() const { return m_codCliente; }
  QLineEdit* Cliente() const { return m_cliente; }
  QTableWidget* Grade() const { return m_grade; }
  QCheckBox* MarcaTodos() const { return m_todos; }
  QString Status(int painel) const;

public slots:
  void reject() override;

protected:
  bool eventFilter(QObject* alvo, QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void showEvent(QShowEvent* e) override;

private:
  struct TDocumentoAberto {
    bool Marcado = false;
    double ValorDocto = 0, ValorDesc = 0, ValorPago = 0, ValorDevol = 0, Valor = 0;
    QString CodMoeda, CodEmpresa, CodCliente, Nome, TipoDocto, CodDocto, Situacao;
    QDate Vencimento, Emissao;
  };
  void PMostraGrade();
  void POrdena(int coluna);
  void PPosicionaMarcaTodos();
  void PLimpaCliente();
  // Closing without "&Voltar": asked when documents were chosen; Ignore.
  void PCancela();
  void PStatus(const QString& documentos, const QString& instrucao);
  QString FTextoQuantidade() const;

  QLineEdit* m_codCliente;
  QLineEdit* m_cliente;
  QPushButton* m_btBuscar;
  QTableWidget* m_grade;
  QCheckBox* m_todos;
  QLabel* m_status[2];
  QString m_empresa;
  QList<TDocumentoAberto> m_linhas;
  int m_colunaOrdem = -1;
  bool m_descendente = false;
  TColDocurec m_documentos;
};
