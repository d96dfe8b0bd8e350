#pragma once
// "CNAEs da Filial": the CNAE codes of the branch the register shows, one of
// them principal. Inclusion, alteration of the principal flag and deletion
// (refused for a code the branch's orders or invoices use); at closing the
// principal code goes back to the register's "CNAE Principal" field and,
// for a branch already saved, to its FILIAIS row.
#include "registers/company/UCadCNAEFilial.h"
#include <QDialog>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class TConexaoBanco;

class TfrmCNAEFilial : public QDialog {
  Q_OBJECT
public:
  // `nivel` is the access level of the branch register ("1", "2" or "3");
  // `codigoDaFilial` its "CNAE Principal" code, included at once when the
  // branch does not list it.
  TfrmCNAEFilial(TConexaoBanco* conexao, const QString& codEmpresa, const QString& nivel,
                 const QString& codigoDaFilial, QWidget* pai = nullptr);
  ~TfrmCNAEFilial() override;

  // Shows the window modally; returns the branch's principal code.
  static QString FExecuta(TConexaoBanco* conexao, const QString& codEmpresa, const QString& nivel,
                          const QString& codigoDaFilial, QWidget* pai = nullptr);

  void BtIncClick();
  void BtAltClick();
  void BtExcClick();
  void BtOkClick();
  void BtCancelarClick();
  void BtSairClick();
  void GridCNAEsDblClick(int linha);
  void PPreencheGrade();
  QString opcao() const { return m_opcao; }
  QString FCodigoPrincipal() { return m_bo.FCodigoPrincipal(); }

protected:
  void keyPressEvent(QKeyEvent* evento) override;
  void showEvent(QShowEvent* evento) override;
  // The window previews the keys of its controls: Enter and the arrows move
  // between them, and leaving the code or the box with Enter checks them.
  bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
  void PModo(const QString& opcao);
  void PVoltaOcioso();
  bool FChecaCodigo();
  void PPrincipalNaTela();
  void PCarregaCnaes();
  // Enter on the code: its checks; on the box: the principal rule.
  void PSaiCodigoComEnter();
  void PSaiPrincipalComEnter();
  void PListaFechada();
  bool FUltimaTeclaEnterOuEsc() const;

  TCnaeFilialBO m_bo;
  QString m_nivel;
  QString m_opcao;
  bool m_linhaCarregada = false;
  int m_ultimaTecla = 0;  // the key pressed and not yet released
  QLineEdit* m_codigo = nullptr;
  QComboBox* m_lista = nullptr;
  QCheckBox* m_principal = nullptr;
  QTableWidget* m_grade = nullptr;
  QPushButton *m_inc = nullptr, *m_alt = nullptr, *m_exc = nullptr, *m_ok = nullptr, *m_cancelar = nullptr,
              *m_sair = nullptr;
  QLabel* m_status = nullptr;
};
