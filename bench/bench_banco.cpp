// Measures the two costs of the schema engine that users feel: creating a
// database from nothing (file, domains, update, first-login rows) and running
// the update on a database that is already up to date.
//
//   bench_banco [repetitions]     (default 5)
#include "schema/UAtualizaBaseDados.h"
#include "schema/UAtualizacaoBaseDados.h"
#include "schema/UCriacaoBanco.h"
#include "schema/UDicionarioDados.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexaoBanco.h"
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
double mediana(std::vector<double> v)
{
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}
} // namespace

int main(int argc, char** argv)
{
  QCoreApplication app(argc, argv);
  const int repeticoes = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
  QTemporaryDir pasta;
  QDir::setCurrent(pasta.path());

  int tabelas = 0, colunas = 0;
  {
    QFile f(TAtualizacaoBaseDados::recursoDicionario());
    f.open(QIODevice::ReadOnly);
    const auto dic = CarregaDicionarioDeDadosTexto(f.readAll());
    tabelas = dic.Tabelas().Count();
    for (int i = 0; i < tabelas; ++i) colunas += dic.Tabelas()[i].Campos().Count();
  }

  try {
    std::vector<double> criacao, atualizacao;
    int erros = 0;
    for (int r = 0; r < repeticoes; ++r) {
      const QString caminho = pasta.path() + QStringLiteral("/BENCH%1.FDB").arg(r);
      QElapsedTimer t;
      t.start();
      TCriacaoBanco::PCriaBanco(caminho, "SYSDBA", "masterkey", "bench");
      criacao.push_back(t.nsecsElapsed() / 1e6);

      TConexaoBanco cn(TTipoConexao::DbExpress, "CnBench");
      cn.setCaminhoBanco(caminho);
      cn.setUsuario("SYSDBA");
      cn.conectar();
      const TAoErro aoErro = [&](const QString&, const QString&) { ++erros; };
      t.restart();
      PAtualizaBaseAnterior(&cn, true, {}, aoErro);
      TAtualizacaoBaseDados::PAtualizaBase(&cn, true, {}, aoErro, QString());
      atualizacao.push_back(t.nsecsElapsed() / 1e6);
      cn.desconectar();
      QFile::remove(caminho);
    }
    std::printf("dicionário: %d tabelas, %d colunas; %d repetições\n", tabelas, colunas, repeticoes);
    std::printf("criação do banco do nada:        mediana %8.1f ms  (mín %8.1f ms)\n", mediana(criacao),
                *std::min_element(criacao.begin(), criacao.end()));
    std::printf("atualização de banco em dia:     mediana %8.1f ms  (mín %8.1f ms)\n", mediana(atualizacao),
                *std::min_element(atualizacao.begin(), atualizacao.end()));
    std::printf("erros relatados na atualização: %d\n", erros);
    return erros == 0 ? 0 : 1;
  } catch (const EErro& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
}
