#pragma once
// The cash and card-administrator options of the operation-type register:
// how documents of the type reach the cash book ("Integração com o &Caixa"),
// whether a cash account is required ("Conta Cxa Obrigatória"), and whether
// they go to a card administrator or a financial institution, with which
// integration option and which code. The rules tying these choices together
// while the user edits them live here, over the window's own controls.
#include <QObject>
#include <QString>

class QLabel;
class QWidget;
class TCadTipoOP;

class TCaixaCartaoTipoOP : public QObject {
  Q_OBJECT
public:
  explicit TCaixaCartaoTipoOP(TCadTipoOP* janela);

  // A choice in "Integração com o &Caixa" (the point-of-sale type may not
  // integrate when the cash parameters use detailed closing).
  void IntCxaClick();
  // "Dados Iniciais" shown in Alteração: the focus on the description.
  void TabDadInicShow();
  // A choice in "Conta Cxa Obrigatória".
  void InfContaCxaClick();
  // The two boxes exclude each other; each click reloads the code list.
  void ckAdmCartClick();
  void ckFinanceiraClick();
  // Empties the linked code; "A" or "F" also limit its length (4 or 2).
  void PLimpaFinanceiraAdmCart(const QString& tipo = QString());
  // Leaving the group of the two boxes.
  void GroupTpDeIntegracaoExit();
  // The integration option shows or hides the code.
  void OpcaoIntegracaoFinanceiraAdmCartClick();
  // Leaving the code with Enter zero-pads it to the kind's length.
  void CodFinanceiraAdmCartExit();

  // The select the code list runs now (empty while closed).
  const QString& sqlLista() const { return m_sqlLista; }
  QLabel* lbFinAdm = nullptr;

protected:
  bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
  void caixaClicada(bool adm);
  void abreLista(const QString& sql);
  void fechaLista();
  bool FPdvComFechamentoDetalhado();

  TCadTipoOP* m_janela;
  bool m_desmarcando = false;
  QString m_sqlLista;
};
