#pragma once
// Atomicity of an operation under failure: the operation is run once per
// statement it executes and once per commit, the nth of them made to fail by
// the connection's fault-injection hook (a failed commit leaves its
// transaction open, as the engine does when a commit is refused), and after
// each failed run the tables it touches must be exactly as they were before
// it (every row, every column) with no transaction left open. The run in
// which no injected failure is reached is the complete one and must succeed.
//
// Each run starts from the state the previous one left, which is the state
// before it when the operation rolls back as it must; the checks stop at the
// first difference. A failure that comes after the operation committed in the
// database read ends the checks too: what remains of the run is reading back
// what was saved, and a statement there that writes is reported (a commit in
// another database, such as an archive, is not the operation's own).
// Generators are not transactional and are not compared.
#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>

class TConexaoBanco;

namespace teste {

// The tables as the connection reads them: per table, each row as one text
// ("COLUNA=valor" pairs in column order), sorted.
using TFotografia = QMap<QString, QStringList>;
TFotografia fotografa(TConexaoBanco* leitura, const QStringList& tabelas);
// What differs between two pictures, table by table (rows missing, rows
// left over), readable; empty when they are equal.
QString diferenca(const TFotografia& antes, const TFotografia& depois);

struct TResultadoFalhas {
  int comandos = 0;       // statements and commits of the complete run (or counted up to the first commit)
  int falhasInjetadas = 0; // runs made to fail whose database was checked
  int falhasNaConfirmacao = 0; // of them, runs whose commit was made to fail
  QStringList problemas;  // empty when the operation kept to one transaction
};

// `leitura` is a connection that the operation does not use, for reading
// committed rows; `preparacao`, when given, runs before every run, outside the
// count (to put a window back in the state the operation starts from). The
// operation may raise or swallow the injected error: the hook knows it was
// reached.
TResultadoFalhas falhaEmCadaComando(TConexaoBanco* leitura, const QStringList& tabelas,
                                    const std::function<void()>& operacao,
                                    const std::function<void()>& preparacao = {});

// The same, for an operation that only reports the failure of some of its
// statements and goes on to commit: a run whose failed statement contains one
// of `tolerados` is not checked (the next run starts from what it committed).
TResultadoFalhas falhaEmCadaComandoTolerando(TConexaoBanco* leitura, const QStringList& tabelas,
                                             const std::function<void()>& operacao,
                                             const std::function<void()>& preparacao, const QStringList& tolerados);
void verificaFalhaEmCadaComandoTolerando(TConexaoBanco* leitura, const QStringList& tabelas,
                                         const std::function<void()>& operacao,
                                         const std::function<void()>& preparacao, const QStringList& tolerados);

// The same as gtest failures: one per problem, and one when the operation
// ran no statement at all.
void verificaFalhaEmCadaComando(TConexaoBanco* leitura, const QStringList& tabelas,
                                const std::function<void()>& operacao,
                                const std::function<void()>& preparacao = {});

} // namespace teste
