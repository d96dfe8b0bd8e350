#pragma once
// The rules of the cash accounts (PCONTAS): codes of 2, 4 or 7 digits in
// three levels (shown as "99.99.999"), a sub-account of the nature of its
// parent, the movements, suppliers and sub-accounts that keep an account from
// being deleted, and the accounting accounts one-off cash entries of an
// account may use (PCONTAS_CONTACT).
#include <QString>
#include <QStringList>

class TConexaoBanco;
class TConsulta;

namespace msgcontacaixa {
inline const QString kTabelaVazia = QStringLiteral("Não existem contas caixa cadastradas.");
inline const QString kTamanhoInvalido = QStringLiteral("A conta caixa deve ter 2, 4 ou 7 dígitos.");
inline const QString kContaBranco = QStringLiteral("Conta não pode ficar em branco.");
inline const QString kPaiNaoCadastrado = QStringLiteral("Conta de nível superior não cadastrada.");
inline const QString kContaJaCadastrada = QStringLiteral("Conta já cadastrada.");
inline const QString kCodigoNaoCadastrado = QStringLiteral("Código não cadastrado.");
inline const QString kDescricaoBranco = QStringLiteral("Descrição não pode ficar em branco.");
inline const QString kContaContabilInvalida = QStringLiteral("Conta contábil inválida.");
inline const QString kContaContabilNaoCadastrada = QStringLiteral("Conta contábil não cadastrada.");
inline const QString kComMovimentos =
  QStringLiteral("Já existem movimentos utilizando esta conta caixa.\rA exclusão não será permitida.");
inline const QString kComFornecedores = QStringLiteral(
  "Existe um ou mais fornecedores associado(s) a esta conta caixa.\rA exclusão não será permitida.");
inline const QString kComSubcontas =
  QStringLiteral("Esta conta não pode ser apagada pois existem outras contas vinculadas a ela.");
inline const QString kConfirmaExclusao = QStringLiteral("Confirma exclusão?");
inline const QString kInformeContaValida = QStringLiteral("Informe uma Conta Caixa válida!");
// The refusal of a sub-account whose nature differs from the required one ("D" or "C").
QString FNaturezaDiferente(const QString& naturezaExigida);
} // namespace msgcontacaixa

class TContaCaixaBO {
public:
  explicit TContaCaixaBO(TConexaoBanco* conexao) : FConexao(conexao) {}

  // ---- the code structure (digits only)
  // 1, 2 or 3 for codes of 2, 4 or 7 digits; 0 for any other length.
  static int FNivel(const QString& codigo);
  // The parent: the first 2 digits of a level-2 code, the first 4 of a
  // level-3 code; empty for a level-1 code.
  static QString FCodigoPai(const QString& codigo);
  // The level-1 account a code belongs to; empty for a level-1 code.
  static QString FCodigoRaiz(const QString& codigo);
  // The code as the printed list shows it: "01.02.001", "01.02.", "01..".
  static QString FCodigoFormatado(const QString& codigo);

  // ---- checks of a typed code in a mode ("I", "A", "E", "C"): the refusal, empty when it passes.
  // Length, blank, the parent of a new sub-account, a duplicate or a missing code.
  QString FValidaCodigo(const QString& codigo, const QString& modo);
  bool FExiste(const QString& codigo);
  // The nature stored for a code: "D" for débito, "C" otherwise; empty when the code is not stored.
  QString FNatureza(const QString& codigo);
  // The nature a sub-account must have: that of its root account (step of the
  // code check) or of its immediate parent (step of the nature check); empty
  // for a level-1 code or when the parent is not stored.
  QString FNaturezaRaiz(const QString& codigo);
  QString FNaturezaPai(const QString& codigo);

  // Why the account cannot be deleted; empty when it can.
  QString FMotivoNaoExcluir(const QString& codigo);

  // ---- the accounting accounts of one-off cash entries (PCONTAS_CONTACT)
  // The list of every accounting account in reduced-code order, with MARCADOR
  // "N" for those linked to the cash account and "S" for the others, REDUZIDA
  // and DESCRICAO.
  void PAbreListaContabeis(TConsulta& consulta, const QString& contaCaixa);
  // The reduced codes linked to the cash account, in order.
  QStringList FContasVinculadas(const QString& contaCaixa);
  // Replaces the links of the cash account by these reduced codes, in one
  // transaction: any failure leaves the links as they were.
  void PGravaVinculos(const QString& contaCaixa, const QStringList& reduzidas);
  // Deletes the links of the cash account (joins the connection's transaction).
  void PExcluiVinculos(const QString& contaCaixa);
  // Deletes the links of a code that no cash account has (an inclusion
  // abandoned after its links were chosen); the links of a stored account stay.
  void PExcluiVinculosSemConta(const QString& contaCaixa);

private:
  TConexaoBanco* FConexao;
};
