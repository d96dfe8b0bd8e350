#pragma once
// "Pesquisa Médicos": finds a doctor by the start of the name and hands back
// the chosen doctor's code.
#include "optics/medicos/UMedicoBO.h"
#include <QDialog>
#include <memory>

namespace Ui { class TFormPesquisaMedicos; }
class TConexaoBanco;

class TFormPesquisaMedicos : public QDialog {
  Q_OBJECT
public:
  explicit TFormPesquisaMedicos(TConexaoBanco* conexao, QWidget* pai = nullptr);
  ~TFormPesquisaMedicos() override;
  // Shows the dialog modally: the chosen doctor's code, or empty.
  static QString PExecutaPesquisa(TConexaoBanco* conexao, QWidget* pai = nullptr);
  // The chosen row's doctor (after OK).
  const TMedico* selecionado() const;

  void PPesquisa();
  void BtLimparClick();
  void BtOkClick();

protected:
  bool eventFilter(QObject* alvo, QEvent* evento) override;
  void keyPressEvent(QKeyEvent* evento) override;
  void showEvent(QShowEvent* evento) override;

private:
  std::unique_ptr<Ui::TFormPesquisaMedicos> ui;
  TConexaoBanco* m_conexao;
  QList<TMedico> m_medicos;
};
