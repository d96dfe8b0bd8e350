#pragma once
// "Emissão de Cheques para Borderôs": one cheque proposed per issued borderô
// of a range (consecutive numbers, the amount still open, the borderô's
// payee); each marked cheque is written (bank debit and issued-cheque row,
// not yet printed) in its own transaction.
#include "core/controles/UFrmBasico.h"
#include "payables/bordero/UBordero.h"

class QLineEdit;
class QPushButton;
class QTableWidget;
class QLabel;
class TComboLookup;

class TFMvBoCh : public TFrmBasico {
  Q_OBJECT
public:
  explicit TFMvBoCh(QWidget* pai = nullptr);
  ~TFMvBoCh() override;

public slots:
  void BtProcessaClick();
  void BtEmiteClick();
  void BtLimpaClick();
  void PAlternaMarca(int linha);

public:
  QLineEdit *NumBord = nullptr, *NumBordFim = nullptr, *Codbanco = nullptr, *CodAgen = nullptr, *Conta = nullptr,
            *NumCheque = nullptr;
  TComboLookup *MostraBanco = nullptr, *MostraAgencia = nullptr, *MostraConta = nullptr;
  QTableWidget* GridCheques = nullptr;
  QPushButton *BtProcessa = nullptr, *BtEmite = nullptr, *BtLimpa = nullptr, *BtSair = nullptr;

protected:
  void showEvent(QShowEvent* evento) override;
  bool event(QEvent* evento) override;
  bool eventFilter(QObject* alvo, QEvent* evento) override;
  bool FTeclaEnter() override;

private:
  bool FVerificaBordero(QLineEdit* campo, bool inicial);
  bool FVerificaBanco();
  bool FVerificaAgencia();
  bool FVerificaContaBancaria();
  bool FVerificaConta();
  void PFiltraAgencias();
  void PFiltraContas();
  void PPadroes();
  void PLinhaVazia();
  QList<TChequeBordero> m_cheques;
  QLabel* Status = nullptr;
};
