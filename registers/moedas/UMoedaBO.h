#pragma once
// The rules of the currency register: the standard currency "01" (created
// when missing, never deleted), the proposed code, the checks of each field
// with their messages, and what keeps a currency from being deleted. Works on
// a connection it does not own; writes join the transaction the connection
// has at that moment.
#include "registers/moedas/UIdenMoe.h"
#include <QString>
#include <memory>

class TConexaoBanco;

namespace msgmoeda {
inline const QString kTabelaVazia = QStringLiteral("Não existe nenhuma moeda cadastrada !");
inline const QString kCodigoPadrao = QStringLiteral("Código da Moeda Padrão !");
inline const QString kCodigoBranco = QStringLiteral("O campo do Código não pode ficar em branco !");
inline const QString kCodigoInvalido = QStringLiteral("Código inválido !");
inline const QString kCodigoJaCadastrado = QStringLiteral("Código já Cadastrado !");
inline const QString kCodigoNaoCadastrado = QStringLiteral("Código não cadastrado !");
inline const QString kSimboloBranco = QStringLiteral("Simbolo não pode ficar em Branco !");
inline const QString kMascaraBranco = QStringLiteral("Mascara não pode ficar em Branco !");
inline const QString kDescricaoBranco = QStringLiteral("Descrição não pode ficar em Branco !");
inline const QString kPadraoNaoExclui = QStringLiteral("A Moeda Padrão não pode ser excluída !");
inline const QString kConfirmaExclusao = QStringLiteral("Confirma Exclusão desta Moeda ?");
inline const QString kUsadaEmDocumentos =
  QStringLiteral("Esta moeda está sendo utilizada em documentos a pagar, não é possível excluí-la!");
} // namespace msgmoeda

class TMoedaBO {
public:
  static constexpr int kLarguraCodigo = 2;
  static QString codigoPadrao() { return QStringLiteral("01"); }

  explicit TMoedaBO(TConexaoBanco* conexao) : FConexao(conexao) {}

  // Appends the standard currency (01, REAL, R$, 999.999.999,99) when no row
  // has its code; true when it was appended.
  bool PGaranteMoedaPadrao();
  // The last code plus one, two digits ("01" for an empty table, "00" after "99").
  QString FProximoCodigo();
  bool FExisteAlguma();
  std::unique_ptr<TIdenMoe> FBusca(const QString& codigo);

  // The key check of mode "I", "A", "E" or "C": the code comes back
  // zero-padded; the result is the refusal, empty when the code may be used
  // in that mode (free in inclusion, registered in the others). `encontrada`
  // tells whether the code is registered.
  QString FValidaCodigo(QString& codigo, const QString& modo, bool* encontrada = nullptr);
  static QString FValidaSimbolo(const QString& simbolo);
  static QString FValidaMascara(const QString& mascara);
  static QString FValidaDescricao(const QString& descricao);
  // The symbol, mask and description checks, in the order Ok runs them.
  static QString FValidaCampos(const TIdenMoe& moeda);
  // "M" for Multiplica, "D" for Divide.
  static QString FOperacao(bool divide) { return divide ? QStringLiteral("D") : QStringLiteral("M"); }

  // Why the currency cannot be deleted; empty when it can.
  QString FMotivoNaoExcluir(const QString& codigo);

  // Inclusion and alteration run the checks again and throw EErro with the
  // refusal: nothing is written then.
  void PInclui(const TIdenMoe& moeda);
  // Alteration keeps the code and the operation chosen at inclusion.
  void PAltera(const TIdenMoe& moeda);
  // Deletes after FMotivoNaoExcluir; throws EErro with the refusal otherwise.
  void PExclui(const QString& codigo);

private:
  TConexaoBanco* FConexao;
};
