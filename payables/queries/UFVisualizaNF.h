#pragma once
// "Visualização da Nota Fiscal": the purchase invoice behind a payable, read
// only: its dates, operation type, payment term, total and items. Product
// entries are read from NFENTRC/NFENTRI, material entries from
// NFENTRCMAT/NFENTRIMAT; a database without those tables has no invoice to
// show.
#include "core/controles/UFrmBasico.h"
#include <QString>

class QLineEdit;
class QPushButton;
class QTableWidget;
class TConexaoBanco;

class TFVisualizaNF : public TFrmBasico {
  Q_OBJECT
public:
  explicit TFVisualizaNF(QWidget* pai = nullptr);

  // Looks the invoice up by branch, supplier and number; true when it exists
  // (the dialog is then ready to be shown). Otherwise the warning "Nota Fiscal
  // não cadastrada." is shown, the dialog closes (and frees itself) and the
  // result is false.
  bool FLocalizaNF(const QString& codEmpresa, const QString& codFornec, const QString& numeroNF);
  // The text of a payment term: "INFORMADO MANUALMENTE." when empty, its code
  // and description when found, "PRAZO <code> NÃO LOCALIZADO." otherwise.
  QString FDescCondPagto(const QString& codPrazo) const;
  // The invoice is a material entry.
  bool materiais() const { return m_materiais; }

  // The invoice number of a payable: read through the payable's NUMORD in
  // the product entries (then in the material entries); empty when none.
  static QString FNumeroNF(TConexaoBanco* conexao, const QString& codEmpresa, const QString& tipoDocto,
                           const QString& codDocto, const QString& codFornec);

  QTableWidget* sgItems;
  QLineEdit* dtEmissao;
  QLineEdit* dtEntrada;
  QLineEdit* MostraTipoOperacao;
  QLineEdit* MostraCondPagto;
  QLineEdit* ValNF;
  QPushButton* BtSair;

protected:
  void showEvent(QShowEvent* evento) override;

private:
  void PMostraDados();
  TConexaoBanco* banco() const;

  QString m_codEmpresa, m_codFornec, m_numeroNF;
  QString m_dtEmissao, m_dtEntrada, m_codOper, m_codPrazo;
  double m_totalNF = 0;
  bool m_materiais = false;
  bool m_mostrado = false;
};
