#pragma once
// The rules of the cell-operator register: three-digit codes from "001", the
// checks with their messages (the prefixes are kept as typed, unchecked), and
// the customers that keep an operator from being deleted. Writes join the
// connection's current transaction.
#include "registers/operadoras/UOperadorasCel.h"
#include <QString>
#include <memory>

class TConexaoBanco;

namespace msgoperadora {
inline const QString kTabelaVazia = QStringLiteral("Não existe nenhuma operadora cadastrada !");
inline const QString kCodigoBranco = QStringLiteral("O campo do Código não pode ficar em branco !");
inline const QString kCodigoInvalido = QStringLiteral("Código inválido !");
inline const QString kCodigoJaCadastrado = QStringLiteral("Código já Cadastrado !");
inline const QString kCodigoNaoCadastrado = QStringLiteral("Código não cadastrado !");
inline const QString kNomeBranco = QStringLiteral("Nome não pode ficar em branco !");
inline const QString kExtensaoBranco = QStringLiteral("Extensão de Endereço Eletrônico não pode ficar vazia!");
inline const QString kEmUso =
  QStringLiteral("Esta Operadora está sendo utilizada no Cadastro de Clientes,\rnão é possível excluí-la!");
inline const QString kConfirmaExclusao = QStringLiteral("Confirma exclusão?");
} // namespace msgoperadora

class TOperadoraCelBO {
public:
  static constexpr int kLarguraCodigo = 3;

  explicit TOperadoraCelBO(TConexaoBanco* conexao) : FConexao(conexao) {}

  QString FProximoCodigo();
  bool FExisteAlguma();
  std::unique_ptr<TOperadorasCel> FBusca(const QString& codigo);
  QString FValidaCodigo(QString& codigo, const QString& modo, bool* encontrado = nullptr);
  static QString FValidaNome(const QString& nome);
  static QString FValidaExtensao(const QString& extensao);
  // Why the operator cannot be deleted (a customer uses it); empty when it can.
  QString FMotivoNaoExcluir(const QString& codigo);

  // The writes run the checks again and throw EErro with the refusal, writing nothing.
  void PInclui(const TOperadorasCel& operadora);
  void PAltera(const TOperadorasCel& operadora);
  void PExclui(const QString& codigo);

private:
  QString FValidaCampos(const TOperadorasCel& operadora);
  TConexaoBanco* FConexao;
};
