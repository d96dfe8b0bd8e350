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
// compared as a ratio. The creation is compared the same way with its bare
// DDL: a new file on which the dictionary's domains, tables (columns with
// their defaults and null rules, keys, unique constraints) and indices are
// created by plain statements on a bare attachment, each table committed.
#include "UModoCurto.h"
#include "schema/UAtualizaBaseDados.h"
#include "schema/UCatalogoBanco.h"
#include "schema/UAtualizacaoBaseDados.h"
#include "schema/UCriacaoBanco.h"
#include "schema/UDicionarioDados.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UFirebird.h"
#include "UComandoPreparado.h"
#ifdef ORV_INJECAO_FALHAS
#include "core/bd/UInjecaoFalhas.h"
#endif
#include <firebird/Interface.h>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSet>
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
  std::vector<double> criacao, atualizacao, repeticao, catalogo, reproducao, ddl;
  std::vector<double> cpuCriacao, cpuAtualizacao, cpuRepeticao, cpuCatalogo, cpuReproducao, cpuDdl;
  int falhasDdl = 0;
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
// A bare attachment to the database (SYSDBA, UTF8, dialect 1).
Firebird::IAttachment* anexoNu(Firebird::ThrowStatusWrapper& s, const QString& caminho)
{
  using namespace Firebird;
  IMaster* master = fb_get_master_interface();
  IXpbBuilder* dpb = master->getUtilInterface()->getXpbBuilder(&s, IXpbBuilder::DPB, nullptr, 0);
  dpb->insertString(&s, isc_dpb_user_name, "SYSDBA");
  dpb->insertString(&s, isc_dpb_password, "masterkey");
  dpb->insertString(&s, isc_dpb_lc_ctype, "UTF8");
  dpb->insertInt(&s, isc_dpb_sql_dialect, 1);
  const QByteArray arquivo = caminho.toUtf8();
  IAttachment* a =
    master->getDispatcher()->attachDatabase(&s, arquivo.constData(), dpb->getBufferLength(&s), dpb->getBuffer(&s));
  dpb->dispose();
  return a;
}

int reproduzComandos(const QString& caminho, const QStringList& textos, const QList<QList<QVariant>>& valores)
{
  using namespace Firebird;
  IMaster* master = fb_get_master_interface();
  ThrowStatusWrapper s(master->getStatus());
  IAttachment* a = anexoNu(s, caminho);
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
// The SQL type of a dictionary domain, by the naming rule of CHARn and
// VARCHARn and the seven others.
QString tipoDoDominio(const QString& dominio)
{
  const QString d = dominio.toUpper();
  if (d.startsWith(QLatin1String("VARCHAR"))) return "VARCHAR(" + d.mid(7) + ")";
  if (d.startsWith(QLatin1String("CHAR"))) return "CHAR(" + d.mid(4) + ")";
  if (d == QLatin1String("INTEIRO")) return QStringLiteral("INTEGER");
  if (d == QLatin1String("NUMERICO")) return QStringLiteral("DOUBLE PRECISION");
  if (d == QLatin1String("DATA")) return QStringLiteral("DATE");
  if (d == QLatin1String("BLOB50")) return QStringLiteral("BLOB SUB_TYPE 1 SEGMENT SIZE 50");
  if (d == QLatin1String("BLOB80")) return QStringLiteral("BLOB SUB_TYPE 1 SEGMENT SIZE 80");
  if (d == QLatin1String("BLOBBINARIO")) return QStringLiteral("BLOB SUB_TYPE 0 SEGMENT SIZE 80");
  if (d == QLatin1String("GRADE")) return QStringLiteral("VARCHAR(4)");
  return {};
}

// The statements of the dictionary's bare DDL, grouped by commit: the
// domains, then each table with its key and unique constraints, then its
// indices.
QList<QStringList> ddlDoDicionario(const QByteArray& xml)
{
  const auto dic = CarregaDicionarioDeDadosTexto(xml);
  QList<QStringList> grupos;
  QStringList dominios;
  QSet<QString> vistos;
  for (auto t = dic.Tabelas().Primeiro(); t.existe(); t = t.Proximo())
    for (auto c = t.Campos().Primeiro(); c.existe(); c = c.Proximo()) {
      const QString d = c.Dominio().toUpper();
      if (vistos.contains(d) || tipoDoDominio(d).isEmpty()) continue;
      vistos << d;
      dominios << "CREATE DOMAIN " + d + " AS " + tipoDoDominio(d);
    }
  grupos << dominios;
  for (auto t = dic.Tabelas().Primeiro(); t.existe(); t = t.Proximo()) {
    QStringList colunas;
    QSet<QString> nomes;
    for (auto c = t.Campos().Primeiro(); c.existe(); c = c.Proximo()) {
      const QString n = c.Nome().trimmed().toUpper();
      if (nomes.contains(n) || !vistos.contains(c.Dominio().toUpper())) continue;
      nomes << n;
      QString def = c.Nome() + " " + c.Dominio();
      if (!c.Valor_Defaut().trimmed().isEmpty()) def += " DEFAULT '" + QString(c.Valor_Defaut()).replace('\'', "''") + "'";
      if (c.Obrigatorio() == QLatin1String("S")) def += QStringLiteral(" NOT NULL");
      colunas << def;
    }
    if (colunas.isEmpty()) continue;
    // A key or constraint on a column the table does not list is left out,
    // as the repair leaves it.
    const auto temColunas = [&nomes](const QString& lista) {
      for (const QString& c : lista.split(','))
        if (!nomes.contains(c.trimmed().toUpper())) return false;
      return true;
    };
    const QString chave = dicionario::FListaChave(t);
    if (!chave.isEmpty() && temColunas(chave))
      colunas << "PRIMARY KEY (" + chave + ")";
    for (int i = 0; i < t.UNQS().Count(); ++i)
      if (temColunas(t.UNQS()[i].Campos())) colunas << "UNIQUE (" + t.UNQS()[i].Campos() + ")";
    grupos << QStringList{"CREATE TABLE " + t.Nome() + " (" + colunas.join(", ") + ")"};
    QStringList indices;
    for (int i = 0; i < t.Indices().Count(); ++i)
      if (temColunas(t.Indices()[i].Campos()))
        indices << QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
                   .arg(t.Indices()[i].Unico() == QLatin1String("S") ? QStringLiteral("UNIQUE ") : QString(),
                        t.Indices()[i].Nome(), t.Nome(), t.Indices()[i].Campos());
    if (!indices.isEmpty()) grupos << indices;
  }
  return grupos;
}

// The bare DDL on a new file: returns the statements that failed.
int medeDdlPura(const QString& caminho, const QList<QStringList>& grupos)
{
  using namespace Firebird;
  fb::OpcoesAnexo o;
  o.banco = caminho;
  o.usuario = QStringLiteral("SYSDBA");
  o.senha = QStringLiteral("masterkey");
  fb::Anexo::criarBanco(o, QStringLiteral("WIN1252"));
  IMaster* master = fb_get_master_interface();
  ThrowStatusWrapper s(master->getStatus());
  IAttachment* a = anexoNu(s, caminho);
  int falhas = 0;
  for (const QStringList& grupo : grupos) {
    ITransaction* t = a->startTransaction(&s, 0, nullptr);
    for (const QString& comando : grupo) {
      try {
        a->execute(&s, t, 0, comando.toUtf8().constData(), 1, nullptr, nullptr, nullptr, nullptr);
      } catch (const FbException& e) {
        if (++falhas <= 3) {
          char texto[512];
          master->getUtilInterface()->formatStatus(texto, sizeof texto, e.getStatus());
          std::fprintf(stderr, "DDL pura: %s\n%s\n", qPrintable(comando.left(200)), texto);
        }
      }
    }
    t->commit(&s);
  }
  a->detach(&s);
  s.dispose();
  return falhas;
}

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

TMedida mede(const QString& pasta, int repeticoes, const QByteArray& xml)
{
  TMedida m;
  const QList<QStringList> ddl = ddlDoDicionario(xml);
  for (int r = 0; r < repeticoes; ++r) {
    {
      const QString nua = pasta + QStringLiteral("/DDL%1.FDB").arg(r);
      QElapsedTimer t;
      t.start();
      const double cpu = cpuMs();
      m.falhasDdl = medeDdlPura(nua, ddl);
      m.ddl.push_back(t.nsecsElapsed() / 1e6);
      m.cpuDdl.push_back(cpuMs() - cpu);
      QFile::remove(nua);
    }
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
  linha("DDL pura: domínios, tabelas, índices:", m.ddl, m.cpuDdl);
  std::printf("  criação / DDL pura: %.2fx (parede), %.2fx (CPU); próprio da criação %.1f ms (parede), %.1f ms "
              "(CPU); %d comandos de DDL pura falharam\n",
              mediana(m.criacao) / std::max(1e-9, mediana(m.ddl)), mediana(m.cpuCriacao) / std::max(1e-9, mediana(m.cpuDdl)),
              mediana(m.criacao) - mediana(m.ddl), mediana(m.cpuCriacao) - mediana(m.cpuDdl), m.falhasDdl);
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
    const TMedida medidaReal = mede(pasta.path(), repeticoes, real);
    relata("dicionário do programa", real, medidaReal, repeticoes);
    // Errors of the update, and bare statements of it that failed: the two
    // sides must both go through.
    int erros = medidaReal.erros + medidaReal.falhasReproducao + medidaReal.falhasDdl;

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
      const TMedida medidaAmpliada = mede(pasta.path(), repeticoes, xml);
      relata("dicionário ampliado", xml, medidaAmpliada, repeticoes);
      erros += medidaAmpliada.erros + medidaAmpliada.falhasReproducao + medidaAmpliada.falhasDdl;
    }
    return erros == 0 ? 0 : 1;
  } catch (const EErro& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
}
