#pragma once
// The rules of the cities register: the next code, the field checks with
// their messages, the repeated name in one state, the postal-code rows that
// follow a city's new name (only in the city's own state), and the registers
// that keep a city from being deleted. Each save is one transaction with its
// MVINTEG row; the row the user saw is read again inside it.
#include <QString>
#include <QStringList>
#include <optional>

class TConexaoBanco;

namespace msgcidade {
inline const QString kCodigoBranco = QStringLiteral("O código da cidade não pode ficar em branco.");
inline const QString kCodigoNaoCadastrado = QStringLiteral("Código não cadastrado.");
inline const QString kCodigoJaCadastrado = QStringLiteral("Código da cidade já cadastrado.");
inline const QString kNomeBranco = QStringLiteral("O campo nome não pode ficar em branco.");
inline const QString kEstadoBranco = QStringLiteral("O campo estado não pode ficar em branco.");
inline const QString kEstadoNaoCadastrado = QStringLiteral("Estado não cadastrado.");
inline const QString kMunicipioBranco = QStringLiteral("O código do município não pode ficar em branco.");
inline const QString kMunicipioNaoNumerico = QStringLiteral("O código do município deve ser somente números.");
inline const QString kJaCadastrada = QStringLiteral("Cidade/Município já cadastrado(s).");
inline const QString kCepAtualizado = QStringLiteral("O nome da cidade também será atualizado no Cadastro de CEP.");
inline const QString kUsadaNoCep =
  QStringLiteral("Esta cidade está sendo utilizada no cadastro de CEP,\rnão é possível excluí-la!");
inline const QString kUsadaEmCadastros = QStringLiteral("Exclusão inválida. Existem registros cadastrado(s) de\r");
inline const QString kUsadaEmCadastrosFim = QStringLiteral(" com esta cidade.");
inline const QString kConfirmaExclusao = QStringLiteral("Confirma exclusão desta cidade?");
inline const QString kErroExclusao = QStringLiteral(
  "Ocorreu um erro ao excluir esta cidade. A mesma deve estar sendo utilizada em algum cadastro. \rFavor verificar.");
inline const QString kAlteradaPorOutro = QStringLiteral("A cidade %1 foi alterada por outro usuário. Consulte-a novamente.");
inline const QString kExcluidaPorOutro = QStringLiteral("A cidade %1 foi excluída por outro usuário.");
inline const QString kAliqServico = QStringLiteral("alíquota de IRRF de Serviço");
inline const QString kAliqProduto = QStringLiteral("alíquota de IRRF de Produto");
} // namespace msgcidade

struct TCidade {
  QString codCidade;
  QString cidade;
  QString estado;
  QString codMunicipio;
  QString codSiafi;
  double aliqIrrf = 0;
  double aliqIrrfProd = 0;
  bool operator==(const TCidade&) const = default;
};

class TCidadeBO {
public:
  static constexpr int kLarguraCodigo = 5;
  static inline const QString kTabelaIntegracao = QStringLiteral("Cidades");

  explicit TCidadeBO(TConexaoBanco* conexao) : FConexao(conexao) {}

  // The highest code plus one, five digits; "00001" on an empty table.
  QString FProximoCodigo();
  std::optional<TCidade> FBusca(const QString& codigo);
  // The key check: empty refused, zero-filled to five (written back), then
  // free in inclusion and registered in the other modes.
  QString FValidaCodigo(QString& codigo, const QString& modo, bool* encontrado = nullptr);
  static QString FValidaNome(const QString& nome);
  QString FValidaEstado(const QString& estado);
  // Required in inclusion and alteration unless the state is "EX"; digits only.
  static QString FValidaCodMunicipio(const QString& codigo, const QString& estado, const QString& modo);
  // `nome` is the rate's name in the message; empty when 0..100.
  static QString FValidaAliquota(double valor, const QString& nome);
  // The first refusal of the checks, in the window's order.
  QString FValidaCidade(TCidade& cidade, const QString& modo);
  // Whether another city than `exceto` has this name in this state.
  bool FExisteNomeNoEstado(const QString& nome, const QString& estado, const QString& exceto = {});
  // How many postal codes an alteration would rename: CEP rows with the
  // stored name of the city and the typed state.
  int FCepsARenomear(const QString& codigo, const QString& estadoDigitado);
  // Deletion: the CEP refusal, then the registers' refusal with their words
  // joined by ","; empty when the city may be deleted.
  QString FMotivoNaoExcluir(const TCidade& cidade);
  QStringList FCadastrosQueUsam(const QString& codigo);
  // The SIAFI code is editable for the branch's NFS-e settings with
  // TipoAmbiente "1" or "2" and Prefeitura 3.
  bool FSiafiEditavel(const QString& codEmpresa);

  void PInclui(const TCidade& cidade);
  // Saves the changes of the city the user saw as `vista`; the postal codes
  // of the stored name in the city's (typed) state take the new name in the
  // same transaction. Returns how many postal codes were renamed.
  int PAltera(const TCidade& vista, const TCidade& nova);
  void PExclui(const TCidade& vista);

private:
  void gravaIntegracao(const QString& codigo, const QString& acao);
  TConexaoBanco* FConexao;
};
