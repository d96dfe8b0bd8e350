#pragma once
// "Consulta cliente com CF": the customers whose fuel-supply contract allows
// notes or CTF, narrowed by the start of the name, the customer code and to
// the users of freight letters. Every typed text reaches the database as a
// bound parameter.
#include "core/controles/UFrmBasico.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

class TFConsClieEmiteCF : public TFrmBasico {
  Q_OBJECT
public:
  explicit TFConsClieEmiteCF(QWidget* pai = nullptr);
  ~TFConsClieEmiteCF() override;

  // Creates the dialog when there is none and shows it modally.
  static void PMostra();

  QTableWidget* grade() const { return m_grade; }

public slots:
  void BtPesquisarClick();
  void BtLimparClick();

protected:
  bool FTeclaEsc() override;

private:
  void CodClienteExit();

  QLineEdit* m_nome = nullptr;
  QLineEdit* m_codigo = nullptr;
  QLabel* m_lblNome = nullptr;
  QLabel* m_lblCodigo = nullptr;
  QCheckBox* m_cartaFrete = nullptr;
  QPushButton* m_btPesquisar = nullptr;
  QPushButton* m_btLimpar = nullptr;
  QPushButton* m_btSair = nullptr;
  QTableWidget* m_grade = nullptr;
};
