// Measures the two costs of the schema engine that users feel: creating a
// database from nothing (file, domains, update, first-login rows) and running
// the update on a database that is already up to date (right after its
// creation, and once more after that). Both are measured with
// the program's data dictionary and with a dictionary enlarged by generated
// tables (copies of the real ones under new names, with their keys, unique
// constraints and indices), to show how the engine grows with the schema.
//
//   bench_banco [repetitions] [tables added to make the enlarged dictionary]
//   (defaults 5 and as many tables as the program's dictionary has, so that
//   the enlarged one is twice its size; 20 in the short mode; 0 skips the
//   enlarged dictionary)
//
// Each figure is given as wall time and as CPU time of the process (the
// embedded engine's threads included). Beside them, the bare floor of an
// up-to-date run: the catalogue read once in its set queries and the register
// of applied steps read once, on the same database. In builds that carry the
// statement counter (ORV_TESTES), one more up-to-date run counts its
// statements, those on the system tables apart; ORV_BENCH_COMANDOS=<file>
// writes their texts there. Those statements, with the values they were
// given, are then replayed on a bare attachment to the same database, each
// prepared and run (rows fetched to the end) in one transaction that is
// rolled back: the floor of the up-to-date run, to which its figure is
// compared as a ratio.
#include "UModoCurto.h"
#include "schema/UAtualizaBaseDados.h"
#include "schema/UCatalogoBanco.h"
#include "schema/UAtualizacaoBaseDados.h"
#include "schema/UCriacaoBanco.h"
#include "schema/UDicionarioDados.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "UComandoPreparado.h"
#ifdef ORV_INJECAO_FALHAS
#include "core/bd/UInjecaoFalhas.h"
#endif
#include <firebird/Interface.h>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <sys/resource.h>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

namespace {
// CPU time of the whole process (the embedded engine's threads included), in
// ms: on a shared machine the wall clock measures the neighbours too.
double cpuMs()
{
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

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

// The program's dictionary with `acrescimo` generated tables added: table k
// is a copy of real table k modulo their number, named TB_GERADA_nnnn, with
// its key, unique constraints and indices (renamed), without foreign keys.
QByteArray dicionarioAmpliado(const QByteArray& original, int acrescimo)
{
  auto dic = CarregaDicionarioDeDadosTexto(original);
  auto tabelas = dic.TabelasCriado();
  QList<dicionario::TXMLTabelaType> reais;
  for (auto t = tabelas.Primeiro(); t.existe(); t = t.Proximo()) reais << t;
  for (int k = 0; k < acrescimo; ++k) {
    const dicionario::TXMLTabelaType origem = reais[k % reais.size()];
    const QString sufixo = QStringLiteral("%1").arg(k + 1, 4, 10, QLatin1Char('0'));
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
  std::vector<double> criacao, atualizacao, repeticao, catalogo, reproducao;
  std::vector<double> cpuCriacao, cpuAtualizacao, cpuRepeticao, cpuCatalogo, cpuReproducao;
  int erros = 0;
  int comandos = -1, comandosCatalogo = 0, confirmacoes = 0;
  // The statements of one up-to-date run and their values, for the replay.
  QStringList textos;
  QList<QList<QVariant>> valores;
  int falhasReproducao = 0;
};

// The recorded statements run again on a bare attachment: each prepared on
// its text, its parameters filled in the types the engine describes, run,
// and its rows fetched to the end; one transaction, rolled back at the end
// (the database stays as the update left it). Returns the statements that
// failed.
int reproduzComandos(const QString& caminho, const QStringList& textos, const QList<QList<QVariant>>& valores)
{
  using namespace Firebird;
  IMaster* master = fb_get_master_interface();
  ThrowStatusWrapper s(master->getStatus());
  IUtil* util = master->getUtilInterface();
  IXpbBuilder* dpb = util->getXpbBuilder(&s, IXpbBuilder::DPB, nullptr, 0);
  dpb->insertString(&s, isc_dpb_user_name, "SYSDBA");
  dpb->insertString(&s, isc_dpb_password, "masterkey");
  dpb->insertString(&s, isc_dpb_lc_ctype, "UTF8");
  dpb->insertInt(&s, isc_dpb_sql_dialect, 1);
  const QByteArray arquivo = caminho.toUtf8();
  IAttachment* a =
    master->getDispatcher()->attachDatabase(&s, arquivo.constData(), dpb->getBufferLength(&s), dpb->getBuffer(&s));
  dpb->dispose();
  ITransaction* t = a->startTransaction(&s, 0, nullptr);
  int falhas = 0;
  // ORV_BENCH_CUSTOS=<n>: the n statements that cost most in the replay.
  const int custosPedidos = qEnvironmentVariableIntValue("ORV_BENCH_CUSTOS");
  std::vector<std::pair<double, qsizetype>> custos;
  for (qsizetype k = 0; k < textos.size(); ++k) {
    QElapsedTimer relogio;
    relogio.start();
    try {
      apoio_bench::TComandoPreparado c(&s, a, t, textos[k].toUtf8().constData());
      const QList<QVariant> v = k < valores.size() ? valores[k] : QList<QVariant>();
      for (unsigned i = 0; i < c.parametros(); ++i) {
        const QVariant x = int(i) < v.size() ? v[int(i)] : QVariant();
        if (x.isNull()) {
          c.nulo(i);
          continue;
        }
        switch (c.tipo(i)) {
        case SQL_VARYING:
        case SQL_TEXT: c.texto(i, x.toString().toUtf8()); break;
        case SQL_SHORT: c.curto(i, short(x.toInt())); break;
        case SQL_LONG: c.inteiro(i, x.toInt()); break;
        case SQL_INT64: c.inteiro64(i, x.toLongLong()); break;
        case SQL_DOUBLE: c.real(i, x.toDouble()); break;
        case SQL_TIMESTAMP: c.data(i, x.toDate()); break;
        default: c.nulo(i); break;
        }
      }
      c.executaLendo(t);
    } catch (const FbException&) {
      ++falhas;
    }
    if (custosPedidos > 0) custos.emplace_back(relogio.nsecsElapsed() / 1e6, k);
  }
  std::sort(custos.begin(), custos.end(), std::greater<>());
  for (qsizetype k = 0; k < std::min<qsizetype>(custosPedidos, qsizetype(custos.size())); ++k)
    std::printf("    %7.2f ms  %s\n", custos[size_t(k)].first,
                qPrintable(textos[custos[size_t(k)].second].simplified().left(140)));
  t->rollback(&s);
  a->detach(&s);
  s.dispose();
  return falhas;
}

// The bare floor: the catalogue's set queries and SCRIPTS, read once.
double medeCatalogoPuro(TConexaoBanco& cn)
{
  QElapsedTimer t;
  t.start();
  TCatalogoBanco catalogo(&cn);
  catalogo.carrega();
  TConsulta q(&cn);
  q.setSQL(QStringLiteral("SELECT SCRIPT FROM SCRIPTS"));
  q.Open();
  int n = 0;
  for (q.First(); !q.Eof(); q.Next()) n += q.Fields(0).AsString().size() > 0;
  if (n == 0 || !catalogo.existeTabela(QStringLiteral("SCRIPTS"))) throw EErro("O catálogo lido está vazio.");
  return t.nsecsElapsed() / 1e6;
}

// One more up-to-date run with its statements counted.
void contaComandos(TConexaoBanco& cn, TMedida& m, const TAoErro& aoErro)
{
#ifdef ORV_INJECAO_FALHAS
  TInjecaoFalhas::armar(0, &cn);
  PAtualizaBancoCompleto(&cn, true, {}, aoErro, QString());
  TInjecaoFalhas::desarmar();
  const QStringList textos = TInjecaoFalhas::textos();
  m.textos = textos;
  m.valores = TInjecaoFalhas::valores();
  m.comandos = int(textos.size());
  m.confirmacoes = TInjecaoFalhas::confirmacoes();
  m.comandosCatalogo = 0;
  for (const QString& s : textos)
    if (s.contains(QLatin1String("RDB$"), Qt::CaseInsensitive)) ++m.comandosCatalogo;
  const QString destino = qEnvironmentVariable("ORV_BENCH_COMANDOS");
  if (!destino.isEmpty()) {
    QFile f(destino);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
      for (const QString& s : textos) f.write(QString(s).replace('\n', ' ').replace('\r', ' ').toUtf8() + '\n');
  }
#else
  (void)cn;
  (void)m;
  (void)aoErro;
#endif
}

TMedida mede(const QString& pasta, int repeticoes)
{
  TMedida m;
  for (int r = 0; r < repeticoes; ++r) {
    const QString caminho = pasta + QStringLiteral("/BENCH%1.FDB").arg(r);
    QElapsedTimer t;
    t.start();
    double cpu = cpuMs();
    TCriacaoBanco::PCriaBanco(caminho, "SYSDBA", "masterkey", "bench");
    m.criacao.push_back(t.nsecsElapsed() / 1e6);
    m.cpuCriacao.push_back(cpuMs() - cpu);

    TConexaoBanco cn(TTipoConexao::DbExpress, "CnBench");
    cn.setCaminhoBanco(caminho);
    cn.setUsuario("SYSDBA");
    cn.conectar();
    const TAoErro aoErro = [&](const QString& titulo, const QString& detalhe) {
      if (++m.erros <= 5) std::fprintf(stderr, "%s: %s\n", qPrintable(titulo), qPrintable(detalhe));
    };
    for (auto [medida, medidaCpu] : {std::pair{&m.atualizacao, &m.cpuAtualizacao}, std::pair{&m.repeticao, &m.cpuRepeticao}}) {
      t.restart();
      cpu = cpuMs();
      PAtualizaBancoCompleto(&cn, true, {}, aoErro, QString());
      medida->push_back(t.nsecsElapsed() / 1e6);
      medidaCpu->push_back(cpuMs() - cpu);
    }
    // ORV_BENCH_PERFIL=<n>: n more up-to-date runs, unmeasured, for a profiler.
    for (int k = qEnvironmentVariableIntValue("ORV_BENCH_PERFIL"); r == 0 && k > 0; --k)
      PAtualizaBancoCompleto(&cn, true, {}, aoErro, QString());
    cpu = cpuMs();
    m.catalogo.push_back(medeCatalogoPuro(cn));
    m.cpuCatalogo.push_back(cpuMs() - cpu);
    if (r == 0) contaComandos(cn, m, aoErro);
    if (!m.textos.isEmpty()) {
      t.restart();
      cpu = cpuMs();
      m.falhasReproducao = reproduzComandos(caminho, m.textos, m.valores);
      m.reproducao.push_back(t.nsecsElapsed() / 1e6);
      m.cpuReproducao.push_back(cpuMs() - cpu);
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
  const auto linha = [](const char* nome, const std::vector<double>& parede, const std::vector<double>& cpu) {
    std::printf("  %-36s mediana %8.1f ms  (mín %8.1f ms); CPU mediana %8.1f ms  (mín %8.1f ms)\n", nome,
                mediana(parede), *std::min_element(parede.begin(), parede.end()), mediana(cpu),
                *std::min_element(cpu.begin(), cpu.end()));
  };
  linha("criação do banco do nada:", m.criacao, m.cpuCriacao);
  linha("atualização de banco em dia:", m.atualizacao, m.cpuAtualizacao);
  linha("a mesma atualização outra vez:", m.repeticao, m.cpuRepeticao);
  linha("SQL puro: catálogo e SCRIPTS lidos:", m.catalogo, m.cpuCatalogo);
  if (!m.reproducao.empty()) {
    linha("SQL puro: comandos da atualização:", m.reproducao, m.cpuReproducao);
    std::printf("  atualização em dia / comandos puros: %.2fx (parede), %.2fx (CPU); %d comandos puros falharam\n",
                mediana(m.atualizacao) / std::max(1e-9, mediana(m.reproducao)),
                mediana(m.cpuAtualizacao) / std::max(1e-9, mediana(m.cpuReproducao)), m.falhasReproducao);
  }
  if (m.comandos >= 0)
    std::printf("  comandos da atualização em dia: %d (%d nas tabelas de sistema), %d confirmações\n", m.comandos,
                m.comandosCatalogo, m.confirmacoes);
  std::printf("  erros relatados na atualização: %d\n", m.erros);
  std::fflush(stdout);
}
} // namespace

int main(int argc, char** argv)
{
  QCoreApplication app(argc, argv);
  const int repeticoes = argc > 1 ? std::max(1, atoi(argv[1])) : apoio_bench::vezes(5);
  // -1: as many as the program's dictionary has (known once it is read).
  const int acrescimo = argc > 2 ? std::max(0, atoi(argv[2])) : apoio_bench::tamanho(-1, 20);
  QTemporaryDir pasta;
  QDir::setCurrent(pasta.path());

  try {
    const QByteArray real = leDicionario(TAtualizacaoBaseDados::recursoDicionario());
    const TMedida medidaReal = mede(pasta.path(), repeticoes);
    relata("dicionário do programa", real, medidaReal, repeticoes);
    // Errors of the update, and bare statements of it that failed: the two
    // sides must both go through.
    int erros = medidaReal.erros + medidaReal.falhasReproducao;

    int tabelasReais = 0, colunasReais = 0;
    contaDicionario(real, tabelasReais, colunasReais);
    const int acrescidas = acrescimo < 0 ? tabelasReais : acrescimo;
    if (acrescidas > 0) {
      const QByteArray xml = dicionarioAmpliado(real, acrescidas);
      int tabelasAmpliadas = 0, colunasAmpliadas = 0;
      contaDicionario(xml, tabelasAmpliadas, colunasAmpliadas);
      // Otherwise the same dictionary would be measured twice.
      if (tabelasAmpliadas <= tabelasReais)
        throw EErro(QStringLiteral("O dicionário ampliado (%1 tabelas) não é maior que o do programa (%2).")
                      .arg(tabelasAmpliadas)
                      .arg(tabelasReais));
      const QString arquivo = pasta.path() + QStringLiteral("/DICIONARIO-AMPLIADO.XML");
      QFile f(arquivo);
      if (!f.open(QIODevice::WriteOnly) || f.write(xml) != xml.size())
        throw EErro("O arquivo " + arquivo + " não pôde ser gravado.");
      f.close();
      TAtualizacaoBaseDados::setRecursoDicionario(arquivo);
      const TMedida medidaAmpliada = mede(pasta.path(), repeticoes);
      relata("dicionário ampliado", xml, medidaAmpliada, repeticoes);
      erros += medidaAmpliada.erros + medidaAmpliada.falhasReproducao;
    }
    return erros == 0 ? 0 : 1;
  } catch (const EErro& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
}
