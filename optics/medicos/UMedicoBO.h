#pragma once
// The doctors who sign optical prescriptions (MEDICO): numbering of new
// codes, the checks of the register's fields, the writes (each in its own
// transaction), browsing by code and the name search.
#include <QString>
#include <QStringList>
#include <optional>

class TConexaoBanco;

// An address found by its postal code (table CEP).
struct TEnderecoCep {
  QString Endereco, Bairro, Estado, Cidade;
};

struct TMedico {
  QString Codigo, Crm, Nome, Clinica, Telefone, Endereco, Cep, Bairro, CodCidade, CodEstado;
};

namespace msgmedico {
inline const QString kCodigoBranco = QStringLiteral("O campo do código não pode ficar em branco!");
inline const QString kNaoCadastrado = QStringLiteral("Médico não cadastrado.");
inline const QString kCodigoExistente =
  QStringLiteral("Já existe um registro gravado com o mesmo código.\nA operação será cancelada.");
inline const QString kCrmCadastrado = QStringLiteral("CRM já cadastrado no sistema.");
inline const QString kCepBranco = QStringLiteral("O campo CEP não pode ficar em branco.");
inline const QString kCepInvalido = QStringLiteral("CEP inválido.");
inline const QString kEstadoBranco = QStringLiteral("O campo estado não pode ficar em branco.");
inline const QString kEstadoNaoCadastrado = QStringLiteral("Estado não cadastrado.");
inline const QString kEstadoInvalido = QStringLiteral("Estado inválido.");
inline const QString kCidadeBranco = QStringLiteral("O campo cidade não pode ficar em branco.");
inline const QString kCidadeNaoCadastrada = QStringLiteral("Cidade não cadastrada.");
inline const QString kCidadeInvalida = QStringLiteral("Cidade inválida.");
inline const QString kCodigosEsgotados =
  QStringLiteral("Não há mais códigos disponíveis para novos médicos nesta numeração.");
inline const QString kErroInclusao = QStringLiteral("Ocorreu um erro durante a inclusão:");
inline const QString kErroAlteracao = QStringLiteral("Ocorreu um erro durante a alteração:");
inline const QString kErroExclusao = QStringLiteral("Ocorreu um erro durante a exclusão:");
inline const QString kEmReceita =
  QStringLiteral("O médico está informado em receitas oftalmológicas e não pode ser excluído.");
inline const QString kConfirmaExclusao = QStringLiteral("Confirma a exclusão deste registro?");
inline const QString kEstadoAntesDaCidade = QStringLiteral("Informe o estado antes de informar a cidade.");
inline const QString kCepNaoEncontrado = QStringLiteral("Cep não encontrado.");
inline const QString kDicaCep = QStringLiteral("*** Para procurar o endereço pelo CEP - Tecle F9 ***");
inline const QString kNenhumEncontrado = QStringLiteral("Nenhum registro encontrado.");
inline QString campoBranco(const QString& campo)
{
  return QStringLiteral("O campo %1 não pode ficar em branco.").arg(campo);
}
inline QString nenhumPara(const QString& verbo) { return QStringLiteral("Nenhum registro para ") + verbo + '.'; }
} // namespace msgmedico

class TMedicoBO {
public:
  explicit TMedicoBO(TConexaoBanco* conexao) : m_conexao(conexao) {}

  // PARACAD.CODMEDICOEMP = 1: codes numbered per branch, behind its code.
  bool FNumeracaoPorFilial() const;
  // The next code: the highest numeric code plus one, eight digits, or the
  // branch code and six digits. Codes that are not numbers are passed over;
  // a full numbering raises kCodigosEsgotados.
  QString FProximoCodigo(const QString& codEmpresa) const;
  // A typed code, zero-filled to eight digits.
  static QString FCodigoCompleto(const QString& codigo);

  int FQuantidade() const;
  // The doctor signs a prescription (so it is not deleted).
  bool FEmReceita(const QString& codigo) const;
  std::optional<TMedico> FBusca(const QString& codigo) const;
  // Another doctor (not `codigo`) with the CRM.
  bool FCrmEmUso(const QString& crm, const QString& codigo = {}) const;
  // The state, checked by its characters before it is looked up.
  QString FValidaEstado(const QString& estado) const;
  // The city code (zero-filled to five) of the state: empty when valid.
  QString FValidaCidade(const QString& estado, const QString& codCidade) const;
  // The first city of the state with that name ("" for none).
  QString FCodigoCidade(const QString& estado, const QString& nomeCidade) const;

  // The address of a postal code's digits; none when the table lacks it.
  std::optional<TEnderecoCep> FBuscaCep(const QString& cep) const;

  // Each raises the database's failure after rolling back.
  void PInclui(const TMedico& m) const;
  void PAltera(const TMedico& m) const;
  // Refuses (kEmReceita) a doctor named on a prescription.
  void PExclui(const QString& codigo) const;

  // The doctor with the smallest code above (or greatest below) the given one.
  std::optional<TMedico> FProximo(const QString& codigo) const;
  std::optional<TMedico> FAnterior(const QString& codigo) const;
  // Doctors whose names begin with the text, by name.
  QList<TMedico> FPesquisaNome(const QString& inicioNome) const;
  // Doctors by name for the list: code, name, CRM and phone.
  QList<TMedico> FLista() const;

private:
  void PGrava(const QString& sql, const TMedico& m) const;
  TConexaoBanco* m_conexao;
};
