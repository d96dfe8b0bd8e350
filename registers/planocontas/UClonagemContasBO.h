#pragma once
// The copy of accounts from one branch's chart to other branches: every
// chosen account a destination lacks (by structured code) is inserted there
// with a new reduced code, numbered on from the highest of the whole table.
// The whole copy is one transaction on the shared connection; an account
// that would not follow the destination's chart mask, or whose parent the
// destination would not have, refuses the copy before anything is written.
#include <QList>
#include <QString>
#include <QStringList>

class TConexaoBanco;

namespace msgclonagem {
inline const QString kFilialNaoEncontrada = QStringLiteral("Filial não encontrada.");
inline const QString kMesmaFilial = QStringLiteral("Filial de destino não pode ser a mesma de origem.");
inline const QString kSelecioneConta = QStringLiteral("Selecione alguma conta para ser clonada.");
inline const QString kSelecioneFilial = QStringLiteral("Selecione alguma filial de destino.");
inline const QString kSucesso = QStringLiteral("Contas clonadas com sucesso.");
inline const QString kNotaTodas = QStringLiteral("Marca todas as filiais exceto a que foi selecionada na filial de origem.");
} // namespace msgclonagem

class TClonagemContasBO {
public:
  // conexao: where the copy reads and writes; none: the shared connection.
  explicit TClonagemContasBO(TConexaoBanco* conexao = nullptr);

  // Whether the code is an active branch.
  bool FFilialAtiva(const QString& codEmpresa);
  // The number of accounts inserted. The source accounts are given by their
  // reduced codes, in the order they are to be copied; destinations equal to
  // the source are passed over. Throws EErro with the reason, nothing written,
  // when a chosen account no longer is what the user saw in the source, when
  // an account does not follow a destination's mask or lacks its parent there,
  // or when the database refuses a row (the message then ends with a line
  // break and the error's class name).
  int FClonaContas(const QString& origem, const QList<int>& contasRedu, const QStringList& destinos);

private:
  TConexaoBanco* FConexao;
};
