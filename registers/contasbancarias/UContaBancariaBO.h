#pragma once
// The rules of the bank accounts register (CONTAS): the checks of the bank,
// the agency, the account, the branch and the ledger account with their
// messages, the digital-wallet link that keeps an account's branch from
// changing, the rows that keep an account from being deleted, and the save
// and deletion of an account, each in one transaction with its MVINTEG row.
// An empty branch is stored as "ZZ" (an account of every branch).
#include <QString>
#include <optional>

class TConexaoBanco;

namespace msgcontabancaria {
inline const QString kSemBanco = QStringLiteral("Não existe nenhum banco cadastrado!");
inline const QString kSemAgencia = QStringLiteral("Não existe nenhuma agência cadastrada!");
inline const QString kSemConta = QStringLiteral("Não existe nenhuma conta cadastrada!");
inline const QString kBancoBranco = QStringLiteral("Banco não pode ficar em branco!");
inline const QString kCodigoInvalido = QStringLiteral("Código inválido!");
inline const QString kCodigoNaoCadastrado = QStringLiteral("Código não cadastrado!");
inline const QString kAgenciaBranco = QStringLiteral("Agência não pode ficar em branco!");
inline const QString kAgenciaNaoCadastrada = QStringLiteral("Agência não cadastrada para este banco!");
inline const QString kContaBranco = QStringLiteral("Conta não pode ficar em branco!");
inline const QString kContaJaCadastrada = QStringLiteral("Conta já cadastrada para este banco e agência!");
inline const QString kContaNaoCadastrada = QStringLiteral("Conta não cadastrada para este banco e agência!");
inline const QString kFilialInvalida = QStringLiteral("Código de filial ou empresa inválida!");
inline const QString kContabilBranco = QStringLiteral("Conta contábil não pode ficar em branco!");
inline const QString kContabilInvalida = QStringLiteral("Conta contábil inválida!");
inline const QString kContabilNaoCadastrada = QStringLiteral("Conta contábil não cadastrada!");
inline const QString kContabilSintetica = QStringLiteral("Conta sintética/título. Use apenas contas analíticas!");
inline const QString kErroCarteiraDigital =
  QStringLiteral("Ocorreu um erro ao verificar vínculo com carteiras digitais.");
inline const QString kCarteiraDigitalVinculada = QStringLiteral(
  "Existe uma carteira digital vinculada a essa conta.\rA alteração da empresa não será permitida.\r"
  "Para isso, altere primeiramente o cadatro de\rcarteira digital modificando a empresa vinculada.");
inline const QString kConfirmaTrocaEmpresa = QStringLiteral(
  "Atenção: você deverá ter certeza que quer alterar a empresa desta conta,\r"
  "pois, os lançamentos realizados não serão atualizados. Em caso de dúvida é melhor\r"
  "ligar para o suporte da Ziv, ou então NÃO confirme a alteração !!!");
inline const QString kComMovimento =
  QStringLiteral("Existe uma movimentação efetuada com esta conta, \rnão será possível excluí-la!");
inline const QString kComCheque = QStringLiteral("Existe cheque pré-emitido com esta conta, \rnão será possível excluí-la!");
inline const QString kComContrato = QStringLiteral(
  "Existe um Contrato por Operadora vinculado a esta conta, \rnão será possível excluí-la!");
inline const QString kConfirmaExclusao = QStringLiteral("Confirma exclusão?");
inline const QString kContaAlteradaPorOutro =
  QStringLiteral("A conta foi alterada por outro usuário. Consulte-a novamente antes de gravar.");
inline const QString kContaExcluidaPorOutro = QStringLiteral("A conta foi excluída por outro usuário.");
} // namespace msgcontabancaria

// A CONTAS row as the window edits it.
struct TContaBancaria {
  QString codBanco;
  QString codAgen;
  QString conta;
  double limiteEsp = 0;
  QString codEmpresa;               // as stored ("ZZ" for every branch)
  std::optional<int> contaRedu;     // empty: none (Alteração keeps the stored one)
  bool enviaReg1601 = true;
  bool operator==(const TContaBancaria&) const = default;
};

class TContaBancariaBO {
public:
  static constexpr int kLarguraBanco = 4;
  static constexpr int kLarguraAgencia = 5;
  static constexpr int kLarguraEmpresa = 2;
  static QString empresaTodas() { return QStringLiteral("ZZ"); }
  // The branch to store for the typed one ("ZZ" when empty) and the branch to show for a stored one.
  static QString FEmpresaGravada(const QString& digitada);
  static QString FEmpresaExibida(const QString& gravada);
  // "0001;00012;12345-6;": bank, agency and account, each followed by ";".
  static QString FChaveIntegracao(const QString& banco, const QString& agencia, const QString& conta);

  explicit TContaBancariaBO(TConexaoBanco* conexao) : FConexao(conexao) {}

  bool FExisteBanco();
  bool FExisteAgencia();
  bool FExisteConta();

  // ---- checks: the refusal, empty when the value passes. Codes come back zero-padded.
  QString FValidaBanco(QString& codigo);
  QString FValidaAgencia(const QString& banco, QString& agencia);
  // In Inclusão ("I") an existing account is refused, in the other modes a missing one.
  QString FValidaConta(const QString& modo, const QString& banco, const QString& agencia, const QString& conta);
  // An empty branch passes.
  QString FValidaEmpresa(QString& codigo);
  // `obrigatoria` when PARABAN.INTEGRACONTABIL = 0.
  QString FValidaContaRedu(const QString& texto, bool obrigatoria);

  // PARABAN.INTEGRACONTABIL (0 when unset).
  int FIntegraContabil();

  std::optional<TContaBancaria> FBusca(const QString& banco, const QString& agencia, const QString& conta);

  // Whether a digital wallet (CONFIGCARTEIRADIGITAL) is linked to the stored
  // account (none while the database has no such table). A query that fails
  // answers true, with the error in `erro`: a branch change is never let
  // through unchecked.
  bool VerificaCarteiraDigital(const TContaBancaria& gravada, QString* erro = nullptr);

  bool ExisteMovimen(const QString& banco, const QString& agencia, const QString& conta);
  bool ExisteCHEMITI(const QString& banco, const QString& agencia, const QString& conta);
  bool ExisteContratoPorOperadora(const QString& banco, const QString& agencia, const QString& conta);
  // Why the account cannot be deleted (its guards in order); empty when it can.
  // A guard whose query fails counts as a row found; a table the database
  // does not have holds no row.
  QString FMotivoNaoExcluir(const QString& banco, const QString& agencia, const QString& conta);

  // ---- writes, each one transaction with its MVINTEG row (while the integration is on); raise EErro.
  // Inclusão: the key must still be free.
  void PInclui(const TContaBancaria& conta);
  // Alteração of the row the user saw (`vista`): refused when it changed meanwhile.
  // An empty ledger account keeps the stored one.
  void PAltera(const TContaBancaria& vista, const TContaBancaria& nova);
  // Deletion: the row read again and its guards run again inside the transaction.
  void PExclui(const QString& banco, const QString& agencia, const QString& conta);

private:
  TConexaoBanco* FConexao;
};
