#pragma once
// The rules of the cost-centre register: seven-digit codes from "0000001",
// the checks with their messages, and the documents, movements and splits
// that keep a cost centre from being deleted. Writes join the connection's
// current transaction.
#include "registers/centroscusto/UCentroCusto.h"
#include <QString>
#include <memory>

class TConexaoBanco;

namespace msgcentrocusto {
inline const QString kTabelaVazia = QStringLiteral("Não existe centro de custo cadastrado!");
inline const QString kCodigoBranco = QStringLiteral("Centro de custo não pode ficar em branco!");
inline const QString kCodigoInvalido = QStringLiteral("Código inválido !");
inline const QString kCodigoJaCadastrado = QStringLiteral("Código já Cadastrado !");
inline const QString kCodigoNaoCadastrado = QStringLiteral("Código não cadastrado !");
inline const QString kDescricaoBranco = QStringLiteral("Descrição não pode ficar em branco!");
inline const QString kConfirmaExclusao = QStringLiteral("Confirma Exclusão deste centro de custo?");
inline const QString kEmUso = QStringLiteral(
  "Este centro de custo está sendo utilizado em documentos, movimentações ou rateios, não é possível excluí-lo!");
} // namespace msgcentrocusto

class TCentroCustoBO {
public:
  static constexpr int kLarguraCodigo = 7;

  explicit TCentroCustoBO(TConexaoBanco* conexao) : FConexao(conexao) {}

  // The last code plus one; "0000001" when the table is empty or the last code is not a number.
  QString FProximoCodigo();
  bool FExisteAlgum();
  std::unique_ptr<TCentroCusto> FBusca(const QString& codigo);
  QString FValidaCodigo(QString& codigo, const QString& modo, bool* encontrado = nullptr);
  static QString FValidaDescricao(const QString& descricao);
  // Why the cost centre cannot be deleted; empty when it can.
  QString FMotivoNaoExcluir(const QString& codigo);

  // The writes run the checks again and throw EErro with the refusal, writing nothing.
  void PInclui(const TCentroCusto& centro);
  void PAltera(const TCentroCusto& centro);
  void PExclui(const QString& codigo);

private:
  TConexaoBanco* FConexao;
};
