#pragma once
// "Cadastro de Médicos": the doctors who sign optical prescriptions (MEDICO).
// Codes are proposed per branch or in one sequence (PARACAD.CODMEDICOEMP);
// the CRM is unique; F8 opens the name search "Pesquisa Médicos".
#include "optics/medicos/UMedicoBO.h"
#include "registers/master/UFrmCadastro.h"
#include <memory>

namespace Ui { class TFormMedicosCampos; }

class TFormMedicos : public TFrmCadastro {
  Q_OBJECT
public:
  explicit TFormMedicos(QWidget* pai = nullptr);
  ~TFormMedicos() override;

  static TConfigCadastro configuracao();
  // The name search; a chosen doctor is shown for browsing.
  void PPesquisaMedico();
  // The doctor of the code, shown for browsing as the search leaves it.
  void PMostraMedico(const QString& codigo);
  // The address of the typed postal code.
  void PBuscaCep();
  // The list (F6): refused on an empty register.
  void PListaMedicos();

protected:
  // The level of the active MDI child (the window the prescriptions were
  // opened from), not one of this window's own.
  QString FNivelAcessoTela() const override;
  void ProximoCod() override;
  void PExecutaOpcao() override;
  bool FTabelaVaziaRecusada(TOperacaoCadastro operacao) override;
  bool FValidaChave() override;
  // "Confirma a exclusão deste registro?", then the deletion; a doctor named
  // on a prescription is kept.
  void PExclui(bool daGrade) override;
  QVariantMap FValoresCampos() override;
  bool FTeclaF8() override;
  // F9 in inclusion: to the postal code.
  bool FTeclaF9() override;
  // Each showing: the caption to the usage analytics, the fields cleared.
  void showEvent(QShowEvent* evento) override;
  // The phone shows bare digits while focused and its format otherwise.
  bool eventFilter(QObject* alvo, QEvent* evento) override;
  // "Relação de Médicos": every doctor by name.
  void PGeraImpressao() override;
  // The postal-code and city buttons go with the fields.
  void PCamposEnabled() override;
  void PCamposNaoEnabled() override;
  // Back to the doctor on display: previous and next probed.
  void Voltacons() override;

private:
  bool recusa(QLineEdit* campo, const QString& mensagem, bool limpa = false);
  bool FValidaCrm();
  bool FValidaCep();
  bool FValidaEstado();
  bool FValidaCidade();
  bool FValidaPreenchido(QLineEdit* campo, const QString& nome);
  void PCarregaCidades();
  // Ok: inclusion and alteration written here, with their failure messages.
  void PConfirma();
  TMedico FMedicoDosCampos() const;
  // Previous or next by code; a move that finds none closes its button.
  void PNavega(bool proximo);
  // The button is enabled when there is a doctor that way.
  void PSondaNavegacao(bool proximo);
  bool m_entrandoCidade = false;
  bool m_enterNoCodigoCidade = false;  // the city code was left with Enter
  std::unique_ptr<Ui::TFormMedicosCampos> ui;
};
