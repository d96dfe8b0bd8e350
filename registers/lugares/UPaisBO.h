#pragma once
// The rules of the countries register: four-digit codes of the Central Bank
// country table ("105" is "0105"), a name that is not blank, and the three
// statements on PAISES, each in a transaction of its own. No integration
// row is written for countries.
#include <QString>
#include <optional>

class TConexaoBanco;

namespace msgpais {
inline const QString kTabelaVazia = QStringLiteral("Não existe país cadastrado!");
inline const QString kCodigoBranco = QStringLiteral("Código não pode ficar em branco!");
inline const QString kNaoCadastrado = QStringLiteral("Código não cadastrado!");
inline const QString kJaCadastrado = QStringLiteral("Código já cadastrado!");
inline const QString kNomeBranco = QStringLiteral("Descrição não pode ficar em branco!");
inline const QString kConfirmaExclusao = QStringLiteral("Confirma exclusão deste país?");
inline const QString kErroInclusao = QStringLiteral("Ocorreu um erro durante a inclusão dos dados:\r");
inline const QString kErroAlteracao = QStringLiteral("Ocorreu um erro durante a alteração dos dados:\r");
inline const QString kErroExclusao = QStringLiteral("Ocorreu um erro durante a exclusão dos dados:\r");
inline const QString kChaveImpressao = QStringLiteral("FCADPAIS");
} // namespace msgpais

struct TPais {
  QString codPais;
  QString nomePais;
};

class TPaisBO {
public:
  static constexpr int kLarguraCodigo = 4;

  explicit TPaisBO(TConexaoBanco* conexao) : FConexao(conexao) {}

  static QString FCodigoNormalizado(const QString& codigo);
  bool FExisteAlgum();
  std::optional<TPais> FBusca(const QString& codigo);
  // Empty refused; zero-filled (written back); then free in inclusion and
  // registered in the other modes.
  QString FValidaCodigo(QString& codigo, const QString& modo, bool* encontrado = nullptr);
  static QString FValidaNome(const QString& nome);

  // Each throws EErro with the refusal, or with the operation's error text
  // followed by the database's, after rolling back.
  void PInclui(const TPais& pais);
  void PAltera(const TPais& pais);
  void PExclui(const QString& codigo);

private:
  void executa(const QString& sql, const TPais& pais, const QString& prefixoErro);
  TConexaoBanco* FConexao;
};
