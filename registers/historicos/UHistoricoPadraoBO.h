#pragma once
// The rules of the standard-history register: five-digit codes from "00001",
// the checks with their messages, and what keeps a history from being
// deleted: the payables parameters naming its code, or payable documents
// that carry its text. Writes join the connection's current transaction.
#include "registers/historicos/UHistPad.h"
#include <QString>
#include <memory>

class TConexaoBanco;

namespace msghistorico {
inline const QString kTabelaVazia = QStringLiteral("Não existe nenhum histórico cadastrado !");
inline const QString kCodigoBranco = QStringLiteral("Código não pode ficar em branco !");
inline const QString kCodigoInvalido = QStringLiteral("Código inválido !");
inline const QString kCodigoJaCadastrado = QStringLiteral("Código já Cadastrado !");
inline const QString kCodigoNaoCadastrado = QStringLiteral("Código não cadastrado !");
inline const QString kDescricaoBranco = QStringLiteral("Descrição não pode ficar em branco.");
inline const QString kConfirmaExclusao = QStringLiteral("Confirma Exclusão deste Histórico Padrão ?");
} // namespace msghistorico

class THistoricoPadraoBO {
public:
  static constexpr int kLarguraCodigo = 5;

  explicit THistoricoPadraoBO(TConexaoBanco* conexao) : FConexao(conexao) {}

  QString FProximoCodigo();
  bool FExisteAlgum();
  std::unique_ptr<THistPad> FBusca(const QString& codigo);
  QString FValidaCodigo(QString& codigo, const QString& modo, bool* encontrado = nullptr);
  static QString FValidaDescricao(const QString& descricao);

  // The writes run the checks again and throw EErro with the refusal, writing
  // nothing. A history is never held by what used it: movements and
  // parameters keep their own text or code.
  void PInclui(const THistPad& historico);
  void PAltera(const THistPad& historico);
  void PExclui(const QString& codigo);

private:
  TConexaoBanco* FConexao;
};
