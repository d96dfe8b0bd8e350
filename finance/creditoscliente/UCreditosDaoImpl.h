#pragma once
// Reads customer credits (CREDITOS) on the connection it is given, inside
// whatever transaction the caller holds there. Nothing here writes.
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <memory>

class TConexaoBanco;
class TCreditos;

class TCreditosDaoImpl {
public:
  // Values bound to a filter's ":NAME" parameters.
  using TValores = QList<QPair<QString, QVariant>>;

  explicit TCreditosDaoImpl(TConexaoBanco* conexao);
  // The first row the database returns for a condition (required: it follows
  // " where "), with the branch of its CODEMPRESA (none when there is no
  // such branch); none when no row matches. The condition is SQL written by
  // the calling code; values go in `valores`, bound to its ":NAME"
  // parameters. Any failure raises "Erro ao buscar créditos.\r" + the
  // failure's message.
  std::unique_ptr<TCreditos> BuscarPorFiltro(const QString& filtro, const TValores& valores = {});

private:
  TConexaoBanco* FConexao;
};
