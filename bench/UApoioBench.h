#pragma once
// What the database measuring programs share: the connection to the bench
// database and the main that creates it in a temporary folder, prepares it
// and runs the benchmarks.
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "schema/UCriacaoBanco.h"
#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <memory>

namespace apoio_bench {

// The bench database's path (set by rodaBench).
inline QString g_banco;
// A copy of it opened through a Firebird server, when ORV_TESTE_SERVIDOR
// ("127.0.0.1/porta", as scripts/servidor_teste.sh prints it) and
// ORV_TESTE_SERVIDOR_SENHA are set: "127.0.0.1/porta:/caminho"; else empty.
inline QString g_bancoServidor;
inline QString g_senhaServidor;

inline std::unique_ptr<TConexaoBanco> conectar(const QString& nome, bool viaServidor = false)
{
  auto c = std::make_unique<TConexaoBanco>(TTipoConexao::DbExpress, nome);
  c->setCaminhoBanco(viaServidor ? g_bancoServidor : g_banco);
  c->setUsuario("SYSDBA");
  c->setSenha(viaServidor ? g_senhaServidor : QStringLiteral("masterkey"));
  c->conectar();
  return c;
}

// A statement without parameters, run as written.
inline void executa(TConexaoBanco* cn, const QString& sql)
{
  TConsulta q(cn);
  q.setParamCheck(false);
  q.setSQL(sql);
  q.ExecSQL();
}

// Reads every column of every row of an open result, as a bare statement's
// reader would; the number of rows.
inline size_t leTudo(TConsulta& q)
{
  size_t n = 0;
  for (; !q.Eof(); q.Next(), ++n)
    for (int i = 0; i < q.FieldCount(); ++i) benchmark::DoNotOptimize(q.valor(i));
  return n;
}

// What the payables benches share: branch 01 with 2024 open for accounting,
// accounts not per branch, audit and integration rows written, user ADMIN of
// the payables on 10/03/2024.
inline void preparaPagar(TConexaoBanco* cn)
{
  for (const char* sql : {"DELETE FROM PARACTB", "INSERT INTO PARACTB (CONTASPORFILIAL) VALUES ('N')",
                          "UPDATE OR INSERT INTO FILIAIS (CODEMPRESA, NOMEEMPRESA, LANCINICIO, LANCFIM) "
                          "VALUES ('01', 'FILIAL UM', '2024-01-01', '2024-12-31') MATCHING (CODEMPRESA)"})
    executa(cn, QString::fromUtf8(sql));
  if (TConsulta q(cn); true) {
    q.setSQL("SELECT COUNT(*) FROM PARACAD");
    q.Open();
    if (q.Fields(0).AsInteger() == 0) executa(cn, "INSERT INTO PARACAD (USARLOG) VALUES ('S')");
  }
  executa(cn, "UPDATE PARACAD SET USARLOG = 'S', USARINTEG = 'S'");
  IntegracaoAtiva = true;
  UsuarioAtual = "ADMIN";
  SistemaAtual = "PAG";
  DataMovAtual = "10/03/2024";
}

// The program's main: a fresh database named arquivo in a temporary folder,
// prepara run on it (when given), then the registered benchmarks.
inline int rodaBench(int argc, char** argv, const QString& arquivo,
                     const std::function<void(TConexaoBanco*)>& prepara = nullptr)
{
  QCoreApplication app(argc, argv);
  QTemporaryDir pasta;
  QDir::setCurrent(pasta.path());
  g_banco = pasta.path() + '/' + arquivo;
  TCriacaoBanco::PCriaBanco(g_banco, "SYSDBA", "masterkey", "bench");
  if (prepara) {
    auto cn = conectar("CnPreparo");
    prepara(cn.get());
  }
  // The server's copy is taken once the embedded attachment is gone: a file
  // is never open in both at once.
  const QString servidor = qEnvironmentVariable("ORV_TESTE_SERVIDOR").trimmed();
  g_senhaServidor = qEnvironmentVariable("ORV_TESTE_SERVIDOR_SENHA").trimmed();
  if (!servidor.isEmpty() && !g_senhaServidor.isEmpty()) {
    const QString copia = pasta.path() + "/SERVIDOR-" + arquivo;
    if (QFile::copy(g_banco, copia)) g_bancoServidor = servidor + ':' + copia;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

} // namespace apoio_bench
