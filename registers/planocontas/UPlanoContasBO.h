#pragma once
// The code rules of the chart of accounts and the checks its windows share.
//
// A chart mask is made of "#" (one digit) and "." (closes a group). A
// structured code in normal form is the mask with each "#" holding a digit or
// "#", groups filled from the left: 1.2.03.###. under #.#.##.###. is an
// account of degree 3 whose parent prefix is 1.2.
//
// The checks that read the chart work on one branch's accounts: the logged
// branch when accounts are kept per branch, "00" when the chart is shared.
#include <QString>
#include <QStringList>
#include <QVariantMap>

class TConexaoBanco;

namespace msgplanocontas {
inline const QString kNadaDigitado =
  QStringLiteral("Não houve tentativa de cadastrar uma Conta Contábil.\rDeseja cancelar a operação de Inclusão ?");
inline const QString kInformeConta = QStringLiteral("Informe a Conta Analítica.");
inline const QString kForaDaMascara = QStringLiteral("A Conta Analítica não foi digitada de acordo com a Máscara Contábil !");
inline const QString kSemNivelSuperior = QStringLiteral("Conta de Nível Superior Não Cadastrada !");
inline const QString kJaCadastradaEmpresa = QStringLiteral("Conta Analítica já cadastrada para a Empresa atual !");
inline const QString kJaCadastrada = QStringLiteral("Conta Analítica já cadastrada !");
inline const QString kContaReduCadastrada = QStringLiteral("Esta Conta Reduzida já está cadatrada!");
inline const QString kContaReduBranco = QStringLiteral("Conta Reduzida não pode ficar em branco !");
inline const QString kContaNaoEncontrada = QStringLiteral("Conta não encontrada");
inline const QString kDescricaoBranco = QStringLiteral("A Descrição não pode ficar em Branco !");
inline const QString kSemMascara = QStringLiteral(
  "Não é possível realizar a digitação da conta analítica, pois não há uma máscara contábil cadastrada.\rCadastre a "
  "máscara em Cadastro - Filiais ou nos Parâmetros Locais do Sistema de Contabilidade.");
inline const QString kNaoLocalizada =
  QStringLiteral("Conta não localizada no banco de dados! Esta exclusão será cancelada.");
inline const QString kNaoPodeExcluir = QStringLiteral("Esta conta não pode ser excluída!");
inline const QString kComMovimentacao =
  QStringLiteral("Esta operação não pode ser concluída,\rhá movimentações para a conta selecionada.");
inline const QString kComSubContas = QStringLiteral(
  "Esta operação não pode ser concluída, há conta(s) analítica(s) superior(es) á conta selecionada.");
inline const QString kConfirmaExclusao = QStringLiteral("Tem certeza que deseja excluir a conta: ");
inline const QString kInclusaoCancelada =
  QStringLiteral("Esta inclusão será cancelada !\rMotivo: Houve um Erro no Banco de Dados !");
inline const QString kAlteracaoCancelada =
  QStringLiteral("Esta alteração será cancelada !\rMotivo: Houve um Erro no Banco de Dados !");
inline const QString kExcluidaPorOutro =
  QStringLiteral("Esta conta foi alterada ou excluída por outro usuário. Nenhuma conta foi excluída.");
} // namespace msgplanocontas

// ---- rules on the code text alone

// Blanks of a typed code turned into "#".
QString FNormalizaContaDigitada(const QString& texto);
// A group partly filled, or a filled group after an empty one: a digit
// followed by "#", "#" followed by a digit, or "#." followed by a digit.
bool FContaForaDaOrdem(const QString& codigo);
// Whether the code is in normal form under the mask: same length, "." where
// the mask has it, digits or "#" elsewhere, groups filled from the left, at
// least one digit. False with an empty mask.
bool FContaSegueMascara(const QString& codigo, const QString& mascara);
// The parent prefix: the text up to the separator that closes the group
// before the last filled one; empty for a top account.
QString FPrefixoContaPai(const QString& codigo);
// "A" when the code has as many digits as the mask has "#", otherwise "S"
// (also with an empty mask).
QString FAnalSintConta(const QString& codigo, const QString& mascara);
// The LIKE pattern of the account and its descendants: each "#" taken as any character.
QString FPadraoDescendentes(const QString& codigo);

// ---- the checks that read the chart

// The outcome of the check of a typed structured code.
enum class TChecagemConta { Valida, NadaDigitado, ForaDaMascara, SemNivelSuperior, JaCadastrada };

struct TResultadoContaAnal {
  TChecagemConta situacao = TChecagemConta::Valida;
  QString codigo;       // the code as checked (blanks turned into "#")
  QString prefixoPai;   // empty for a top account
  int grau = 1;
  QString mensagem;     // the refusal's text; empty when valid
};

// A deletion refused: its text and the title of its box.
struct TRecusaExclusao {
  QString mensagem;
  QString titulo;
  bool vazia() const { return mensagem.isEmpty(); }
};

class TPlanoContasBO {
public:
  // empresa: the branch whose chart is worked on; empty: FEmpresaPlano().
  explicit TPlanoContasBO(TConexaoBanco* conexao, const QString& empresa = {});

  // The logged branch when accounts are kept per branch, "00" otherwise.
  static QString FEmpresaPlano();
  const QString& empresa() const { return FEmpresa; }

  // The highest reduced code of the whole table plus one (1 when empty).
  int FProximaContaRedu();
  // Whether a reduced code is free in the whole table, every branch included.
  bool FContaReduLivre(int contaRedu);
  // The first account of the branch whose code begins with the prefix (columns
  // by name); empty when there is none.
  QVariantMap FContaComPrefixo(const QString& prefixo);
  bool FExisteContaComPrefixo(const QString& prefixo) { return !FContaComPrefixo(prefixo).isEmpty(); }
  // Whether another account of the branch already has the structured code.
  bool FContaAnalCadastrada(const QString& codigo);
  // The checks of a typed structured code, in order; verificaDuplicada false
  // skips the duplicate test (alteration).
  TResultadoContaAnal FValidaContaAnal(const QString& digitado, const QString& mascara, bool verificaDuplicada = true);

  // Why the account cannot be deleted, checked in order: not found in the
  // branch, a top account, entries in LANCCTB, sub-accounts or the same code
  // in any branch.
  TRecusaExclusao FMotivoNaoExcluir(int contaRedu, const QString& contaAnal);
  // Deletes the account in one transaction on the connection: the row is read
  // again by its reduced code (its structured code must be the one the user
  // saw) and the guards run again inside it. Empty on success; otherwise why
  // nothing was deleted.
  TRecusaExclusao FExcluiConta(int contaRedu, const QString& contaAnalExibida);

private:
  TConexaoBanco* FConexao;
  QString FEmpresa;
};
