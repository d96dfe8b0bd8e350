#pragma once
// "Cadastro de Formas de Pagamento": the payment methods (FORPGTO) that payment
// terms and the receivable parameters refer to. A method takes its money from
// (or puts it into) the cash book, with a default cash account for paying and
// one for receiving, or a bank, with the bank-entry type a payment and a
// receipt generate. The row "VC" belongs to the system and is never shown.
//
// Inclusão proposes a free code in the key edit and writes nothing until Ok:
// the row and its MVINTEG row are written together by Ok.
//
// The bank-entry types (TIPOLAN: debits for paying, credits for receiving) and
// the default cash accounts (PCONTAS by DC, in description order) stand beside
// lookup lists: typing a code moves its list, choosing in a list copies the
// code into its edit.
#include "registers/master/UFrmCadastro.h"
#include <QString>
#include <QStringList>

class QComboBox;
class QGroupBox;
class QLineEdit;
class TComboLookup;

class TCadForma : public TFrmCadastro {
  Q_OBJECT
public:
  explicit TCadForma(QWidget* pai = nullptr);
  ~TCadForma() override;

  static TConfigCadastro configuracao();

  // The code proposed for a new method given the register's codes in
  // primary-key order: the last one plus 1, zero-padded to two digits (the
  // last two digits kept, so after "99" comes "00"); "01" on an empty table.
  static QString FProximoCodigo(const QStringList& codigosEmOrdem);

  // Applies the origin: "Caixa" opens the default cash accounts and closes,
  // empties the bank-entry types; "Banco" the reverse.
  void PHabilitaOrigem();

protected:
  bool eventFilter(QObject* alvo, QEvent* evento) override;
  // Up stays in a lookup list (it moves along the list there).
  bool FTeclaAcima() override;
  void PExecutaOpcao() override;
  void ProximoCod() override;
  void PCamposEnabled() override;
  void PCamposLimpa() override;
  QVariantMap FValoresCampos() override;
  // Payment terms and the receivable parameters that use the method refuse the deletion.
  QString FMotivoEmUso() override;
  // The list leaves out the system's own method, as the window does.
  void PGeraImpressao() override;

private:
  // A code edit and its lookup list.
  struct TFpLookup {
    QLineEdit* codigo = nullptr;
    TComboLookup* lista = nullptr;
    bool contaCaixa = false;  // a cash account (masked edit), else a bank-entry type
    int teclaLista = 0;       // the last key pressed in the dropped-down list
    QWidget* vista = nullptr;    // the list's view and its frame, once created
    QWidget* moldura = nullptr;
  };
  void montaLookup(TFpLookup& l);
  TFpLookup* lookupDaLista(const QObject* objeto);
  QVariant chaveDoCodigo(const TFpLookup& l) const;
  void carregaListas();
  bool TipoLanExit2(QLineEdit* edit, const QString& msgBranco, const QString& msgNaoCadastrado);
  bool ContaCxaExit2(QLineEdit* edit, const QString& dc, const QString& msgBranco);
  static QString FContaSemPontos(const QLineEdit* edit);

  QComboBox* m_origDest = nullptr;
  QComboBox* m_tipoPagto = nullptr;
  QGroupBox* m_grupoTipoLan = nullptr;
  QGroupBox* m_grupoCaixa = nullptr;
  QLineEdit* m_tipoLanPag = nullptr;
  QLineEdit* m_tipoLanRec = nullptr;
  QLineEdit* m_contaCxa = nullptr;   // receiving
  QLineEdit* m_contaCxa2 = nullptr;  // paying
  TFpLookup m_lanPag, m_lanRec, m_cx, m_cx2;
  bool m_carregandoListas = false;  // MostraTipoLanPag, MostraTipoLanRec, MostraCx, MostraCx2
};
