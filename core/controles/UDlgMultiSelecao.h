#pragma once
// Ticking several rows of a register table (code and description) and
// handing the choice back as one text of codes separated by "/", the form in
// which the users register keeps a user's permitted items.
#include <QDialog>
#include <QStringList>
#include <memory>

namespace Ui { class TFDlgMultiSelecao; }
class TDadosMemoria;

class TFDlgMultiSelecao : public QDialog {
  Q_OBJECT
public:
  explicit TFDlgMultiSelecao(QWidget* pai = nullptr);
  ~TFDlgMultiSelecao() override;

  // The statement of the dialog's rows, one line per item.
  static QStringList FMontaSql(const QString& tabela, const QString& campoCodigo, const QString& campoDescricao,
                               const QString& condicao);

  // Fills the rows from the statement on the main window's CnOrvalis and
  // takes the initial selection.
  void PPrepara(const QString& tabela, const QString& campoCodigo, const QString& campoDescricao,
                const QString& chaveInformacao, const QString& condicao, const QString& selecao,
                const QString& legenda);
  // The ticked codes in ticking order.
  const QStringList& marcados() const { return m_marcados; }
  QString FResultado() const;
  TDadosMemoria* dados() const { return m_dados; }

  void PAlternaRegistro(int linha);
  void PMarcaTodos();
  void PDesmarcaTodos();

protected:
  bool eventFilter(QObject* alvo, QEvent* evento) override;
  void showEvent(QShowEvent* evento) override;

private:
  std::unique_ptr<Ui::TFDlgMultiSelecao> ui;
  TDadosMemoria* m_dados;
  QStringList m_marcados;
};

// Shows the dialog over the rows of `tabela`; `resultado` keeps the initial
// selection unless the user confirms with "&Ok".
void PSelecaoMultipla(const QString& tabela, const QString& campoCodigo, const QString& campoDescricao,
                      QString& resultado, const QString& chaveInformacao, const QString& condicao,
                      const QString& selecaoInicial, const QString& legenda);
