#pragma once
// "Configuração do Leitor de Cheques": finds, from a sample cheque passed
// through the reader, where the account sits in a bank's CMC-7 band and keeps
// its start and length in CONFLEITOR (one row per bank). The account is
// first proposed as the 13 characters from position 22; four buttons move its
// left and right ends until the screen shows the account printed on the
// cheque without its check digit. Written on the main window's database
// (DbOrvalis), in one transaction; a failed save is rolled back and told.
#include "core/controles/UFrmBasico.h"
#include <QString>

class QLineEdit;
class QPushButton;

namespace msgleitora {
inline const QString kPasseCheque = QStringLiteral("Favor passar o cheque no leitor para iniciar a configuração.");
inline const QString kLeituraInvalida =
  QStringLiteral("A leitora não enviou os dados corretos do cheque. Favor passar novamente o cheque para que o sistema "
                 "possa continuar a operação.");
inline const QString kBancoNaoCadastrado = QStringLiteral("Banco não Cadastrado.");
inline const QString kErroGravacao =
  QStringLiteral("Ocorreu o seguinte erro ao tentar gravar o registro na tabela \"ConfLeitor\"");
} // namespace msgleitora

class TConfgLeitora : public TFrmBasico {
  Q_OBJECT
public:
  explicit TConfgLeitora(QWidget* pai = nullptr);
  ~TConfgLeitora() override;

  // A band handed over by the caller: written into the reader field when the
  // window is shown, when not empty.
  QString CodBarraInicial;

  // The account's start in the band (from 1) and its length, as on screen.
  int inicioConta() const { return m_inicio; }
  int digitosConta() const { return m_digitos; }

  // Empties every field and forgets the account's position.
  void PLimpaCampos();

public slots:
  void CodBarraChange(const QString& texto);
  void CodBancoChange(const QString& texto);
  void BtMenosEClick();
  void BtMaisEClick();
  void BtMenosDClick();
  void BtMaisDClick();
  void BtOkClick();
  void BtLimparClick();
  void BtSairClick();

protected:
  // Esc clears a window holding a band and closes an empty one.
  bool FTeclaEsc() override;
  void showEvent(QShowEvent* evento) override;

private:
  // Shows the account again; with `quinzeSemDigitos`, a count of 0 shows 15 characters.
  void mostraConta(bool quinzeSemDigitos);
  // True (after the warning) when no band was passed yet.
  bool semBanda();
  void grava();

  QLineEdit* m_codBarra = nullptr;
  QLineEdit* m_codBanco = nullptr;
  QLineEdit* m_mostraBanco = nullptr;
  QLineEdit* m_codAgen = nullptr;
  QLineEdit* m_numCheque = nullptr;
  QLineEdit* m_conta = nullptr;
  QPushButton* m_btMenosE = nullptr;
  int m_inicio = 0;
  int m_digitos = 0;
};
