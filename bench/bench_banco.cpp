// Measures the two costs of the schema engine that users feel: creating a
// database from nothing (file, domains, update, first-login rows) and running
// the update on a database that is already up to date (right after its
// creation, and once more after that). Both are measured with
// the program's data dictionary and with a dictionary enlarged by generated
// tables (copies of the real ones under new names, with their keys, unique
// constraints and indices), to show how the engine grows with the schema.
//
//   bench_banco [repetitions] [tables of the enlarged dictionary]
//   (defaults 5 and 600; 0 tables skips the enlarged dictionary)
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

QByteArray leDicionario(const QString& recurso)
{
  QFile f(recurso);
  if (!f.open(QIODevice::ReadOnly)) throw EErro("O dicionário " + recurso + " não pôde ser lido.");
  return f.readAll();
}

void contaDicionario(const QByteArray& xml, int& tabelas, int& colunas)
{
  const auto dic = CarregaDicionarioDeDadosTexto(xml);
  tabelas = colunas = 0;
  for (auto t = dic.Tabelas().Primeiro(); t.existe(); t = t.Proximo()) {
    ++tabelas;
    colunas += t.Campos().Count();
  }
}

// The program's dictionary with generated tables added up to `total`: table
// k is a copy of real table k modulo their number, named TB_GERADA_nnn, with
// its key, unique constraints and indices (renamed), without foreign keys.
QByteArray dicionarioAmpliado(const QByteArray& original, int total)
{
  auto dic = CarregaDicionarioDeDadosTexto(original);
  auto tabelas = dic.TabelasCriado();
  QList<dicionario::TXMLTabelaType> reais;
  for (auto t = tabelas.Primeiro(); t.existe(); t = t.Proximo()) reais << t;
  for (int k = int(reais.size()); k < total; ++k) {
    const dicionario::TXMLTabelaType origem = reais[k % reais.size()];
    const QString sufixo = QStringLiteral("%1").arg(k - reais.size() + 1, 3, 10, QLatin1Char('0'));
    auto nova = tabelas.Add();
    nova.setNome("TB_GERADA_" + sufixo);
    nova.setDescricao(origem.Descricao());
    auto campos = nova.CamposCriado();
    for (auto c = origem.Campos().Primeiro(); c.existe(); c = c.Proximo()) {
      auto n = campos.Add();
      n.setNome(c.Nome());
      n.setDominio(c.Dominio());
      n.setObrigatorio(c.Obrigatorio());
      n.setValor_Defaut(c.Valor_Defaut());
      if (!c.Descricao().isEmpty()) n.setDescricao(c.Descricao());
    }
    if (origem.PK().Count()) {
      auto pk = nova.PKCriado();
      for (auto c = origem.PK().Primeiro(); c.existe(); c = c.Proximo()) pk.Add().setNome(c.Nome());
    }
    for (int i = 0; i < origem.UNQS().Count(); ++i) {
      auto u = nova.UNQSCriado().Add();
      u.setNome("UNQ_TB_GERADA_" + sufixo);
      u.setCampos(origem.UNQS()[i].Campos());
    }
    for (int i = 0; i < origem.Indices().Count(); ++i) {
      auto indice = nova.IndicesCriado().Add();
      indice.setNome(QStringLiteral("IDX_GERADA_%1_%2").arg(sufixo).arg(i + 1));
      indice.setCampos(origem.Indices()[i].Campos());
    }
  }
  return dic.xml();
}

struct TMedida {
  std::vector<double> criacao, atualizacao, repeticao;
  int erros = 0;
};

TMedida mede(const QString& pasta, int repeticoes)
{
  TMedida m;
  for (int r = 0; r < repeticoes; ++r) {
    const QString caminho = pasta + QStringLiteral("/BENCH%1.FDB").arg(r);
    QElapsedTimer t;
    t.start();
    TCriacaoBanco::PCriaBanco(caminho, "SYSDBA", "masterkey", "bench");
    m.criacao.push_back(t.nsecsElapsed() / 1e6);

    TConexaoBanco cn(TTipoConexao::DbExpress, "CnBench");
    cn.setCaminhoBanco(caminho);
    cn.setUsuario("SYSDBA");
    cn.conectar();
    const TAoErro aoErro = [&](const QString& titulo, const QString& detalhe) {
      if (++m.erros <= 5) std::fprintf(stderr, "%s: %s\n", qPrintable(titulo), qPrintable(detalhe));
    };
    for (auto* medida : {&m.atualizacao, &m.repeticao}) {
      t.restart();
      PAtualizaBancoCompleto(&cn, true, {}, aoErro, QString());
      medida->push_back(t.nsecsElapsed() / 1e6);
    }
    cn.desconectar();
    QFile::remove(caminho);
  }
  return m;
}

void relata(const char* titulo, const QByteArray& xml, const TMedida& m, int repeticoes)
{
  int tabelas = 0, colunas = 0;
  contaDicionario(xml, tabelas, colunas);
  std::printf("%s: %d tabelas, %d colunas; %d repetições\n", titulo, tabelas, colunas, repeticoes);
  std::printf("  criação do banco do nada:        mediana %8.1f ms  (mín %8.1f ms)\n", mediana(m.criacao),
              *std::min_element(m.criacao.begin(), m.criacao.end()));
  std::printf("  atualização de banco em dia:     mediana %8.1f ms  (mín %8.1f ms)\n", mediana(m.atualizacao),
              *std::min_element(m.atualizacao.begin(), m.atualizacao.end()));
  std::printf("  a mesma atualização outra vez:   mediana %8.1f ms  (mín %8.1f ms)\n", mediana(m.repeticao),
              *std::min_element(m.repeticao.begin(), m.repeticao.end()));
  std::printf("  erros relatados na atualização: %d\n", m.erros);
  std::fflush(stdout);
}
} // namespace

int main(int argc, char** argv)
{
  QCoreApplication app(argc, argv);
  const int repeticoes = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
  const int ampliado = argc > 2 ? std::max(0, atoi(argv[2])) : 600;
  QTemporaryDir pasta;
  QDir::setCurrent(pasta.path());

  try {
    const QByteArray real = leDicionario(TAtualizacaoBaseDados::recursoDicionario());
    const TMedida medidaReal = mede(pasta.path(), repeticoes);
    relata("dicionário do programa", real, medidaReal, repeticoes);
    int erros = medidaReal.erros;

    if (ampliado > 0) {
      const QByteArray xml = dicionarioAmpliado(real, ampliado);
      const QString arquivo = pasta.path() + QStringLiteral("/DICIONARIO-AMPLIADO.XML");
      QFile f(arquivo);
      if (!f.open(QIODevice::WriteOnly) || f.write(xml) != xml.size())
        throw EErro("O arquivo " + arquivo + " não pôde ser gravado.");
      f.close();
      TAtualizacaoBaseDados::setRecursoDicionario(arquivo);
      const TMedida medidaAmpliada = mede(pasta.path(), repeticoes);
      relata("dicionário ampliado", xml, medidaAmpliada, repeticoes);
      erros += medidaAmpliada.erros;
    }
    return erros == 0 ? 0 : 1;
  } catch (const EErro& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
}
