#pragma once
// The rules of the states register: the typed two-letter key, the ICMS rate
// above 0 and at most 100, the three tax flags stored as 1/0, and the postal
// codes that keep a state from being deleted. Each save is one transaction
// with its MVINTEG row.
#include <QString>
#include <optional>

class TConexaoBanco;

namespace msgestado {
inline const QString kTabelaVazia = QStringLiteral("Não existe nenhum estado cadastrado.");
inline const QString kEstadoBranco = QStringLiteral("Estado não pode ficar em branco.");
inline const QString kNaoCadastrado = QStringLiteral("Estado não cadastrado.");
inline const QString kJaCadastrado = QStringLiteral("Estado já cadastrado.");
inline const QString kAliquota = QStringLiteral("Valor da alíquota deve ser maior que zero e menor ou igual a 100.");
inline const QString kUsadoNoCep =
  QStringLiteral("Este Estado está sendo utilizado no cadastro de CEP,\rnão é possível excluí-lo.");
inline const QString kConfirmaExclusao = QStringLiteral("Confirma Exclusão deste Estado ?");
inline const QString kAlteradoPorOutro = QStringLiteral("O estado %1 foi alterado por outro usuário. Consulte-o novamente.");
inline const QString kExcluidoPorOutro = QStringLiteral("O estado %1 foi excluído por outro usuário.");
} // namespace msgestado

struct TEstado {
  QString estado;
  double aliqIcm = 0;
  bool convenio5291 = false;
  bool descBaseIcmsSt = false;
  bool descAbateIcms = false;
  bool operator==(const TEstado&) const = default;
};

class TEstadoBO {
public:
  static inline const QString kTabelaIntegracao = QStringLiteral("Estados");

  explicit TEstadoBO(TConexaoBanco* conexao) : FConexao(conexao) {}

  bool FExisteAlgum();
  // A stored flag above 0 reads as ticked.
  std::optional<TEstado> FBusca(const QString& estado);
  // Empty refused; then absent outside inclusion or present in inclusion.
  QString FValidaEstado(const QString& estado, const QString& modo, bool* encontrado = nullptr);
  static QString FValidaAliquota(double aliquota);
  // The CEP refusal; empty when no postal code uses the state.
  QString FMotivoNaoExcluir(const QString& estado);

  void PInclui(const TEstado& estado);
  // The key never changes; the row the user saw is read again.
  void PAltera(const TEstado& vista, const TEstado& novo);
  void PExclui(const QString& estado);

private:
  void gravaIntegracao(const QString& estado, const QString& acao);
  TConexaoBanco* FConexao;
};
