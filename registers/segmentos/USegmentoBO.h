#pragma once
// The rules of the market-segment register: three-digit codes from "001",
// the checks with their messages, and the customers that keep a segment from
// being deleted. Writes join the connection's current transaction.
#include "registers/segmentos/UCadSegm.h"
#include <QString>
#include <memory>

class TConexaoBanco;

namespace msgsegmento {
inline const QString kTabelaVazia = QStringLiteral("Não existe nenhum segmento cadastrado!");
inline const QString kCodigoBranco = QStringLiteral("O campo do código não pode ficar em branco!");
inline const QString kCodigoInvalido = QStringLiteral("Código inválido!");
inline const QString kCodigoJaCadastrado = QStringLiteral("Código já cadastrado!");
inline const QString kCodigoNaoCadastrado = QStringLiteral("Código não cadastrado!");
inline const QString kDescricaoBranco = QStringLiteral("Descrição não pode ficar em branco!");
inline const QString kEmUso = QStringLiteral("Este Segmento está sendo utilizado, não é possível excluí-lo!");
inline const QString kConfirmaExclusao = QStringLiteral("Confirma exclusão deste segmento de mercado?");
} // namespace msgsegmento

class TSegmentoBO {
public:
  static constexpr int kLarguraCodigo = 3;

  explicit TSegmentoBO(TConexaoBanco* conexao) : FConexao(conexao) {}

  QString FProximoCodigo();
  bool FExisteAlgum();
  std::unique_ptr<TCadSegm> FBusca(const QString& codigo);
  // The key check of the mode; the code comes back zero-padded.
  QString FValidaCodigo(QString& codigo, const QString& modo, bool* encontrado = nullptr);
  static QString FValidaDescricao(const QString& descricao);
  // Why the segment cannot be deleted (a customer belongs to it); empty when it can.
  QString FMotivoNaoExcluir(const QString& codigo);

  // The writes run the checks again and throw EErro with the refusal, writing nothing.
  void PInclui(const TCadSegm& segmento);
  void PAltera(const TCadSegm& segmento);
  void PExclui(const QString& codigo);

private:
  TConexaoBanco* FConexao;
};
