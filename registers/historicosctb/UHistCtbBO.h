#pragma once
// The accounting histories (HISTCTB): numbered, reusable descriptions of
// accounting entries, optionally tied to the debit and credit accounts they
// are valid with. The rules of their register: which histories the logged
// branch sees, the next code, the account checks and lists, and the writes of
// one history with its integration row, each in one transaction.
//
// A history is visible to the logged branch when accounts are not kept per
// branch, or when it serves every branch (TODASFILIAIS "S") or was saved by
// the logged branch. Browsing always applies that condition.
#include <QString>
#include <QVariantMap>
#include <optional>

class TConexaoBanco;
class TDadosMemoria;

namespace msghistctb {
inline const QString kNenhumHistorico =
  QStringLiteral("Não encontrou nenhum Histórico que possa ser utilizado pela Empresa atual !");
inline const QString kCodigoBranco = QStringLiteral("Código não pode ficar em Branco !");
inline const QString kCodigoInvalido = QStringLiteral("Código Inválido !");
inline const QString kCodigoNaoCadastrado = QStringLiteral("Código não cadastrado !");
inline const QString kDescricaoBranco = QStringLiteral("Descrição não pode ficar em branco !");
inline const QString kConfirmaExclusao = QStringLiteral("Confirma Exclusão ?");
inline const QString kErroExclusao =
  QStringLiteral("Ocorreu um erro durante esta Exclusão e, por isso, ela será Cancelada !");
inline const QString kJaExcluido = QStringLiteral("Este Histórico já foi excluído por outro usuário !");
inline const QString kUltimo = QStringLiteral("Este é o último Histórico !");
inline const QString kPrimeiro = QStringLiteral("Este é o primeiro Histórico !");
inline const QString kDemaisFiliais =
  QStringLiteral("Deseja que este Histórico seje utilizado também pelas demais Filiais ?");
inline const QString kDebitoNaturezaCredito = QStringLiteral(
  "Esta Conta possui Natureza de Crédito e, por isso, não pode ser aceita como Conta de Débito !");
inline const QString kCreditoNaturezaDebito = QStringLiteral(
  "Esta Conta possui Natureza de Débito e, por isso, não pode ser aceita como Conta de Crédito !");
inline const QString kErroAlterar = QStringLiteral("Ocorreu o seguinte Erro ao tentar Alterar dados na Tabela ");
inline const QString kErroInserir = QStringLiteral("Ocorreu o seguinte Erro ao tentar Inserir dados na Tabela ");
inline const QString kErroExcluir = QStringLiteral("Ocorreu o seguinte Erro ao tentar Excluir dados na Tabela ");
inline const QString kErroEfetivar =
  QStringLiteral("Ocorreu o seguinte Erro ao tentar efetivar Modificações na Tabela ");
// The name of the row dataset in the error messages.
inline const QString kNomeDataset = QStringLiteral("QHistCtb");
} // namespace msghistctb

// An account of the chart as the history fields show it.
struct TContaHistCtb {
  QString contaAnal;
  QString descricao;
};

// The result of an account check: passed (with the account found, if a code
// was given) or refused with a message (an alert or an information box).
struct TChecagemContaHistCtb {
  bool aceita = true;
  bool semCodigo = false;     // the field holds no code
  QString mensagem;
  bool informacao = false;    // the message is an information box (else a warning)
  TContaHistCtb conta;
};

// A save refused or failed: the message the user sees.
struct EGravacaoHistCtb {
  QString mensagem;
};

class THistCtbBO {
public:
  static constexpr int kLarguraCodigo = 5;

  explicit THistCtbBO(TConexaoBanco* conexao) : m_conexao(conexao) {}

  // The condition on the logged branch (parameter PEmpresaHistCtb).
  static QString FCondicaoFilial();
  // True when an account field's text holds no code (empty, or only the mask's
  // separators and blanks).
  static bool FContaVazia(const QString& texto);

  // The highest code of the whole table; empty when there is none or it cannot be read.
  QString FMaxCodigoHis() const;
  // The highest code read as an integer plus one, zero-padded ("00001" on an empty table).
  QString FProximoCodigo() const;
  // No history the logged branch may use.
  bool FHistCtb_IsEmpty() const;
  // The history of the code, when visible to the branch.
  std::optional<QVariantMap> FLocalizaHistCtb(const QString& codigo) const;
  // The visible history after (before) the code, in code order.
  std::optional<QVariantMap> FVizinho(const QString& codigo, bool proximo) const;
  // The histories of the search grid and the list: visible ones, by description.
  void PPesquisa(TDadosMemoria& dados) const;

  // The account of a structured code, or failing that a reduced code, of the branch.
  std::optional<TContaHistCtb> FLocalizaContaCt(const QString& codigo) const;
  // The check of a debit (credit) account field's text.
  TChecagemContaHistCtb FChecaConta(const QString& texto, bool debito) const;
  // The accounts the debit (credit) list offers; false with the warning when there is none.
  bool FContasLista(bool debito, TDadosMemoria& dados, QString& mensagem) const;

  // Saves a history in one transaction with its integration row (acao "I" or
  // "A"); the values are the columns written. Throws EGravacaoHistCtb.
  void PGrava(const QString& acao, const QString& codigo, const QVariantMap& valores) const;
  // Deletes a history in one transaction, its integration row first. Throws
  // EGravacaoHistCtb (msghistctb::kJaExcluido when the row is gone).
  void PExclui(const QString& codigo) const;

private:
  TConexaoBanco* m_conexao;
};
