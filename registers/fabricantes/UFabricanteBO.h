#pragma once
// The rules of the manufacturer register: five-digit codes, the highest plus
// one from "00001"; the CNPJ checks (complete, valid, not repeated at
// inclusion) with their messages; and the products that keep a manufacturer
// from being deleted. Writes join the connection's current transaction.
#include "registers/fabricantes/UCadFabr.h"
#include <QString>
#include <memory>

class TConexaoBanco;

namespace msgfabricante {
inline const QString kTabelaVazia = QStringLiteral("Não existe nenhum fabricante cadastrado!");
inline const QString kTabelaVaziaAnterior = QStringLiteral("Não existe nenhum Fabricante !");
inline const QString kCodigoBranco = QStringLiteral("O campo do Código não pode ficar em branco !");
inline const QString kCodigoInvalido = QStringLiteral("Código inválido !");
inline const QString kCodigoJaCadastrado = QStringLiteral("Código já Cadastrado !");
inline const QString kCodigoNaoCadastrado = QStringLiteral("Código não cadastrado !");
inline const QString kDescricaoBranco = QStringLiteral("Descrição não pode ficar em branco !");
inline const QString kCnpjIncompleto = QStringLiteral("CNPJ incompleto!");
inline const QString kCnpjInvalido = QStringLiteral("CNPJ inválido!");
inline const QString kCnpjJaCadastrado = QStringLiteral("CNPJ já cadastrado!");
inline const QString kCnpjNaoEncontrado = QStringLiteral("Forncecedor não cadastrado !");
inline const QString kEmUso =
  QStringLiteral("Este Fabricante está sendo utilizado no Cadastro de Produto,\rnão é possível excluí-lo!");
inline const QString kConfirmaExclusao = QStringLiteral("Confirma Exclusão?");
} // namespace msgfabricante

// The outcome of the CNPJ check.
struct TResultadoCnpj {
  QString mensagem;      // empty: passes
  bool limpar = false;   // the field is cleared after the warning
  bool caixaAtencao = false; // shown as a warning box titled "Atenção"
};

class TFabricanteBO {
public:
  static constexpr int kLarguraCodigo = 5;

  explicit TFabricanteBO(TConexaoBanco* conexao) : FConexao(conexao) {}

  QString FProximoCodigo();
  bool FExisteAlgum();
  std::unique_ptr<TCadFabr> FBusca(const QString& codigo);
  std::unique_ptr<TCadFabr> FBuscaPorCnpj(const QString& cnpj);
  QString FValidaCodigo(QString& codigo, const QString& modo, bool* encontrado = nullptr);
  static QString FValidaDescricao(const QString& descricao);
  // The CNPJ as the field shows it: the digits are the text without ".",
  // "/" and "-"; blank passes; fewer than 14 digits, wrong check digits and,
  // in inclusion, a CNPJ text already registered are refused.
  TResultadoCnpj FValidaCnpj(const QString& cnpj, const QString& modo);
  // Why the manufacturer cannot be deleted (a product uses it); empty when it can.
  QString FMotivoNaoExcluir(const QString& codigo);

  // The writes run the checks again and throw EErro with the refusal, writing nothing.
  void PInclui(const TCadFabr& fabricante);
  void PAltera(const TCadFabr& fabricante);
  void PExclui(const QString& codigo);

private:
  TConexaoBanco* FConexao;
};
