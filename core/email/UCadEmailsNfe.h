#pragma once
// "Cadastro de e-mails para envio da Nfe": the addresses of one branch to
// which its fiscal documents are sent (table FILIAISEMAIL), edited directly
// in a grid and written on the main window's DbOrvalis. The branch register
// opens one shared instance for the branch on screen.
#include "core/controles/UFrmBasico.h"
#include <memory>

namespace Ui { class TFCadEmailsNfe; }

class TFCadEmailsNfe : public TFrmBasico {
  Q_OBJECT
public:
  explicit TFCadEmailsNfe(QWidget* pai = nullptr);
  ~TFCadEmailsNfe() override;

  static TFCadEmailsNfe* instancia();
  static TFCadEmailsNfe* instanciaExistente();

  // Loads the branch's addresses; modes "C" and "P" are consultation.
  void PCarregaEmails(const QString& codEmpresa, const QString& modo = {});
  // Deletes every address of a branch (nothing for an empty code).
  static void PExcluiEmails(const QString& codEmpresa);
  static bool FEmailNfeValido(const QString& endereco);
  // The access level the opener gives the window (the branch register passes
  // its own); without one the window asks for the level of its own key.
  void setNivelAcesso(const QString& nivel) { m_nivelDoAbridor = nivel; }

  void PInclusao();
  void PAlteracao();
  void PExclusao();
  void POk();
  void PCancelar();
  // Enter in the address cell of the current row.
  void PEnterEmail();
  // The Delete key on the grid.
  void PTeclaDelete();

  QString acao() const { return m_acao; }
  int proximoCodigo() const { return m_proximo; }

protected:
  bool FTeclaF2() override;
  bool FTeclaF3() override;
  bool FTeclaF4() override;
  bool FTeclaEsc() override;
  bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
  void aplicaNivel();
  void adicionaLinha();
  bool verificaMarcados();
  bool temEmails() const;
  QString celula(int linha, int coluna) const;
  void poeCelula(int linha, int coluna, const QString& texto, bool editavel = false);
  void vaiParaEmail(int linha);
  void modoEdicao(const QString& acao, const QString& status);

  std::unique_ptr<Ui::TFCadEmailsNfe> ui;
  QString m_codEmpresa;
  QString m_acao;
  int m_proximo = 1;
  int m_maiorCarregado = 0;
  QString m_nivel;
  QString m_nivelDoAbridor;
  bool m_carregando = false;
};
