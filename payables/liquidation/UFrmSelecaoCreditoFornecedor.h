#pragma once
// "Seleção de Créditos": the supplier's open credits with what each still
// holds; the user types how much of each to use in a batch payment and gets
// back one credit-use record per credit used. Nothing is written to the
// database here: the batch stores the records under its liquidation number.
#include <QDialog>
#include <QList>
#include <QString>
#include <memory>

class QLabel;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;
class TNumEdit;
#include "parties/creditos/UCreditoFornecedor.h"

class TFrmSelecaoCreditoFornecedor : public QDialog {
  Q_OBJECT
public:
  enum TColuna { colFilial, colTipo, colDocumento, colValor, colAproveitado, colDisponivel, colUtilizar, colQuantidade };

  // The list to keep: on OK the new one (none when nothing is used), else the
  // previous one. `valor` comes back as the value confirmed by OK, as it was
  // after a cancel, and 0 whenever the result is none. A blank supplier
  // returns none without showing anything.
  static std::unique_ptr<TColCreditoFornecedor> SelecionarCreditos(const QString& codFornec, double& valor,
                                                                   double totalDocumentos,
                                                                   std::unique_ptr<TColCreditoFornecedor> anterior);

  explicit TFrmSelecaoCreditoFornecedor(QWidget* pai = nullptr);
  ~TFrmSelecaoCreditoFornecedor() override;

  // Loads the supplier's credits, showing the values of a previous choice.
  void PCarregaCreditos(const QString& codFornec, const TColCreditoFornecedor* anterior);
  void setTotalDocumentos(double total);
  void setTemListaAnterior(bool tem) { m_temAnterior = tem; }
  // Sets the value to use of a row as typed (the checks of the column apply).
  void PDigitaUtilizar(int linha, const QString& texto);
  double FTotal() const;
  double FSelecionado() const;
  // The list built by OK (none when nothing is used); taken by the caller.
  std::unique_ptr<TColCreditoFornecedor> takeResultado();

  QTableWidget* grdCreditos = nullptr;
  TNumEdit* edtTotal = nullptr;
  TNumEdit* edtSelecionado = nullptr;
  TNumEdit* edtRestante = nullptr;
  QLabel* lblValorDocumentos = nullptr;
  QPushButton* btnLimparTodos = nullptr;
  QPushButton* btnOK = nullptr;
  QPushButton* btnCancelar = nullptr;

public slots:
  void btnOKClick();
  void btnLimparTodosClick();
  void reject() override;

protected:
  bool eventFilter(QObject* alvo, QEvent* evento) override;
  void showEvent(QShowEvent* evento) override;

private:
  struct TCredito {
    int id = 0;
    QString codEmpresa, tipoDocumento, documento, codFornec, codEmpresaOrigem;
    double valorMovimento = 0, valorAproveitado = 0, disponivel = 0, utilizar = 0;
  };
  void PTotaliza();
  void PCelulaAlterada(QTableWidgetItem* item);
  int FIndice(int linha) const;

  QList<TCredito> m_creditos;
  double m_totalDocumentos = 0;
  bool m_temAnterior = false;
  bool m_preenchendo = false;
  int m_colunaOrdem = -1;
  bool m_descendente = false;
  std::unique_ptr<TColCreditoFornecedor> m_resultado;
  QString m_falhaOk;  // why OK could not build the list (the window then closes without it)
};
