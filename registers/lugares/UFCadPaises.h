#pragma once
// "Cadastro de Países": the countries (PAISES) by their four-digit code of
// the Central Bank country table, with a name. The register window pattern
// for its modes, keys and browsing; the writes go through TPaisBO, each
// statement in a transaction of its own, and no integration row is written.
#include "registers/master/UFrmCadastro.h"

class QLineEdit;

class TFCadPaises : public TFrmCadastro {
  Q_OBJECT
public:
  explicit TFCadPaises(QWidget* pai = nullptr);
  ~TFCadPaises() override;

  static TConfigCadastro configuracao();

public slots:
  void BtOkPaisClick();

protected:
  void PExclui(bool daGrade) override;
  void PGeraImpressao() override;
  // The search grid is moved with the arrow keys only: typed characters do nothing.
  bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
  QLineEdit* m_codigo = nullptr;
  QLineEdit* m_descricao = nullptr;
};
