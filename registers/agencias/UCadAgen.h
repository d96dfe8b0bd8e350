#pragma once
// "Cadastro de Agências": the agencies of each bank (AGENCIA), one row per
// bank code and agency code, with the agency's name and city. The key has two
// parts typed one after the other: the bank (a bank of BANCOS, beside its
// list) and the agency code; the city is chosen the same way from CIDADES.
#include "registers/master/UFrmCadastro.h"
#include <QString>

class QLineEdit;
class TComboLookup;

namespace msgagencia {
inline const QString kSemBanco = QStringLiteral("Não existe nenhum banco cadastrado!");
inline const QString kSemAgencia = QStringLiteral("Não existe nenhuma agência cadastrada!");
inline const QString kBancoBranco = QStringLiteral("Código do banco não pode ficar em branco!");
inline const QString kBancoInvalido = QStringLiteral("Código de banco inválido!");
inline const QString kBancoNaoCadastrado = QStringLiteral("Código do banco não cadastrado!");
inline const QString kAgenciaBranco = QStringLiteral("Código da agência não pode ficar em branco!");
inline const QString kAgenciaInvalida = QStringLiteral("Código de agência inválido!");
inline const QString kAgenciaNaoCadastrada = QStringLiteral("Agência não cadastrada!");
inline const QString kAgenciaJaCadastrada = QStringLiteral("Agência já cadastrada!");
inline const QString kNomeBranco = QStringLiteral("Nome da agência não pode ficar em branco!");
inline const QString kCidadeBranco = QStringLiteral("Código da cidade não pode ficar em branco!");
inline const QString kCidadeNaoCadastrada = QStringLiteral("Código da cidade não cadastrado!");
inline const QString kContaVinculada =
  QStringLiteral("Existe uma conta vinculada a esta agência, \nnão será possível excluí-la!");
inline const QString kConfirmaExclusao = QStringLiteral("Confirma exclusão?");
} // namespace msgagencia

class TCadAgen : public TFrmCadastro {
  Q_OBJECT
public:
  explicit TCadAgen(QWidget* pai = nullptr);
  ~TCadAgen() override;

  static TConfigCadastro configuracao();

  // Whether CONTAS has an account of the bank and agency.
  bool ExisteConta(const QString& codBanco, const QString& codAgen);
  // The bank's and the city's names; empty when not found (or on any error).
  QString FLocateBancos(const QString& codBanco);
  QString FLocateCidades(const QString& codCidade);

public slots:
  // Inclusão needs a registered bank.
  void BtIncluirClick();

protected:
  // Every mode but inclusion needs banks (tested first) and agencies.
  bool FTabelaVaziaRecusada(TOperacaoCadastro operacao) override;
  // Without a row on display the bank and the agency code are typed first.
  void PExecutaOpcao() override;
  // The bank code check (CodBancoExit2): the first part of the key.
  bool FValidaChave() override;
  // "0001;00123;": the bank, the agency and a final ";".
  QString FChaveIntegracao() override;
  // An agency with an account is not deleted.
  QString FMotivoEmUso() override;
  // An agency in use: the refusal clears the fields and puts the focus on the
  // bank code, and the deletion ends there.
  void PExclui(bool daGrade) override;
  // Two rows of buttons, one shown at a time: the mode buttons in idle and in
  // the search, the buttons of the operation (Ok, Cancelar, their own
  // Alteração, Exclusão and Sair, Anterior, Próximo) while a mode runs or a
  // row is browsed.
  void HabilitaOpcao() override;
  void PTestaPermissao() override;
  void POpNaoVisiveis() override;
  void Voltacons() override;
  bool FTeclaF3() override;
  bool FTeclaF4() override;

private:
  bool CodAgenExit2();
  bool CodCidadeExit2();
  void carregaListas();
  QString agenciaDigitada() const;
  // true: the operation's buttons; false: the mode buttons.
  void PMostraPainelOperacao(bool operacao);

  QPushButton* m_btAlt2 = nullptr;
  QPushButton* m_btExc2 = nullptr;
  QPushButton* m_btSair2 = nullptr;

  QLineEdit* m_codBanco = nullptr;
  TComboLookup* m_mostraBanco = nullptr;
  QLineEdit* m_codAgen = nullptr;
  QLineEdit* m_nomeAgen = nullptr;
  QLineEdit* m_codCidade = nullptr;
  TComboLookup* m_mostraCidade = nullptr;
};
