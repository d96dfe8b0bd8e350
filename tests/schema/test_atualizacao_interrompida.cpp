// A whole update killed (SIGKILL) at points spread over the run and run again
// to the end leaves the database as an uninterrupted run does: the same rows,
// trigger states, SCRIPTS rows and shape against the dictionary. The runs are
// child processes of this very binary (the test "AtualizacaoInterrompidaFilho.Roda"), stopped
// after the progress text that names the point.
#include "UBancoGuardado.h"
#include "UBancoTeste.h"
#include "UFormatoDicionario.h"
#include "UPastaDoFilho.h"
#include "URoteiroMensagens.h"
#include "core/bd/UConexao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/sessao/USessao.h"
#include "schema/UAtualizaBaseDados.h"
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cstdio>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

constexpr const char* kVarBanco = "ORV_ATUALIZACAO_FILHO_BANCO";
constexpr const char* kVarParada = "ORV_ATUALIZACAO_FILHO_PARADA";
constexpr const char* kVarDeslocamento = "ORV_ATUALIZACAO_FILHO_DESLOCAMENTO";
constexpr const char* kMarcaParada = "#PARADO#";

TConexaoBanco* abre(TConexaoBanco& c, const QString& arquivo)
{
  c.setCaminhoBanco(arquivo);
  c.setUsuario(teste::usuarioBanco());
  c.setSenha(teste::senhaBanco());
  c.conectar();
  return &c;
}

void executa(TConexaoBanco* c, const QString& comandos, const QString& separador = QStringLiteral(";"))
{
  for (const QString& s : comandos.split(separador, Qt::SkipEmptyParts)) {
    if (s.trimmed().isEmpty()) continue;
    c->iniciarTransacao(TTransactionDesc{});
    TConsulta q(c);
    q.setParamCheck(false);
    q.setSQL(s.trimmed());
    q.ExecSQL();
    c->confirmar();
  }
}

// Rows the run writes with the moment it ran (dates, times, logs), which a
// second run writes again with its own.
bool linhaDoMomento(const QString& tabela)
{
  static const QStringList kTabelas = {};
  return kTabelas.contains(tabela);
}

// Everything compared after a run.
QStringList retrato(const QString& arquivo)
{
  TConexaoBanco c(TTipoConexao::DbExpress, QStringLiteral("CnRetrato"));
  abre(c, arquivo);
  QStringList r;
  r << "-- esquema" << teste::esquema(&c);
  r << "-- dicionário" << teste::diferencasDoDicionario(&c);
  r << "-- triggers"
    << teste::linhasConsulta(&c, QStringLiteral("SELECT RDB$TRIGGER_NAME, COALESCE(RDB$TRIGGER_INACTIVE, 0) FROM "
                                                "RDB$TRIGGERS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 ORDER BY 1"));
  r << "-- scripts" << teste::linhasConsulta(&c, QStringLiteral("SELECT SCRIPT FROM SCRIPTS ORDER BY 1"));
  const QSet<QString> vazias = teste::tabelasVazias(&c);
  for (const QString& t : teste::linhasConsulta(&c, QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS "
                                                                   "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND "
                                                                   "RDB$VIEW_BLR IS NULL ORDER BY 1"))) {
    if (linhaDoMomento(t)) continue;
    r << "-- " + t;
    if (vazias.contains(t)) continue;
    QStringList linhas = teste::linhasConsulta(&c, "SELECT * FROM " + t);
    linhas.sort();
    r << linhas;
  }
  c.desconectar();
  return r;
}

struct TResultadoFilho {
  bool parado = false;
  int codigo = -1;
  QStringList saida;
};

// Runs the whole update on the file in a child process; with a point, the
// child is killed once it shows the text (then `deslocamento` texts more).
TResultadoFilho rodaFilho(const QString& arquivo, const QString& parada = {}, int deslocamento = 0)
{
  // The child's folder is the parent's: a killed child never reaches its
  // own cleanup.
  QTemporaryDir pastaFilho(QDir::tempPath() + "/orv-filho-XXXXXX");
  QProcess p;
  QProcessEnvironment amb = QProcessEnvironment::systemEnvironment();
  // The child runs its one test whole, not a shard of the parent's run.
  for (const char* v : {"GTEST_TOTAL_SHARDS", "GTEST_SHARD_INDEX", "GTEST_FILTER", "GTEST_SHARD_STATUS_FILE"})
    amb.remove(QString::fromLatin1(v));
  amb.insert(QString::fromLatin1(kVarBanco), arquivo);
  amb.insert(QString::fromLatin1(kVarParada), parada);
  amb.insert(QString::fromLatin1(kVarDeslocamento), QString::number(deslocamento));
  teste::entregaPastaAoFilho(amb, pastaFilho.path());
  p.setProcessEnvironment(amb);
  p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  p.start(QCoreApplication::applicationFilePath(),
          {QStringLiteral("--gtest_filter=AtualizacaoInterrompidaFilho.Roda")});
  TResultadoFilho r;
  if (!p.waitForStarted(60000)) return r;
  QByteArray pendente;
  while (true) {
    const bool chegou = p.waitForReadyRead(600000);
    pendente += p.readAllStandardOutput();
    qsizetype fim;
    while ((fim = pendente.indexOf('\n')) >= 0) {
      const QString linha = QString::fromUtf8(pendente.left(fim));
      pendente.remove(0, fim + 1);
      if (linha == QLatin1String(kMarcaParada)) {
        r.parado = true;
        p.kill(); // SIGKILL
        p.waitForFinished(60000);
        return r;
      }
      r.saida << linha;
    }
    if (!chegou && p.state() == QProcess::NotRunning) break;
    if (!chegou && p.state() != QProcess::Running) break;
    if (p.state() == QProcess::NotRunning && p.bytesAvailable() == 0) break;
  }
  p.waitForFinished(600000);
  r.codigo = p.exitCode();
  return r;
}

QStringList erros(const TResultadoFilho& r)
{
  QStringList e;
  for (const QString& l : r.saida)
    if (l.startsWith(QLatin1String("ERRO "))) e << l;
  return e;
}

// The oldest database the tests build, with rows in the tables the steps
// convert and triggers on and off.
void criaModelo(const QString& arquivo)
{
  teste::criaBancoFormatoAntigo(arquivo, {});
  TConexaoBanco c(TTipoConexao::DbExpress, QStringLiteral("CnModelo"));
  abre(c, arquivo);
  executa(&c, QStringLiteral(
                "INSERT INTO PARATLM (GRUPOETQPRODPDV) VALUES ('G1');"
                "INSERT INTO PARACAD (CODMOEDADOLAR) VALUES ('1');"
                "INSERT INTO CLASFISC (CODCLASFIS, CODIGONCM) VALUES ('5', '12345678');"
                "INSERT INTO CLASFISC (CODCLASFIS, CODIGONCM) VALUES ('0123', '87654321');"
                "INSERT INTO PRODUTO (CODPROD, DESCRICAO, CODCLASFIS) VALUES ('000001', 'PRODUTO UM', '5');"
                "INSERT INTO PRODUTO (CODPROD, DESCRICAO, CODCLASFIS) VALUES ('000002', 'PRODUTO DOIS', '0123');"
                "INSERT INTO CTE (ID, TIPOEMISSAO) VALUES (1, 1);"
                "INSERT INTO CTE (ID, TIPOEMISSAO) VALUES (2, 2);"
                "INSERT INTO CTE (ID, TIPOEMISSAO) VALUES (3, 3);"
                "INSERT INTO CTE (ID, TIPOEMISSAO) VALUES (4, 4);"
                "INSERT INTO CTE (ID, TIPOEMISSAO) VALUES (5, 5);"
                "INSERT INTO CTE (ID, TIPOEMISSAO) VALUES (6, 6);"
                "INSERT INTO MDFE (ID, TIPOEMISSAO) VALUES (1, 2);"
                "INSERT INTO MDFE (ID, TIPOEMISSAO) VALUES (2, 5);"
                "INSERT INTO MDFE (ID, TIPOEMISSAO) VALUES (3, 1)"));
  executa(&c, QStringLiteral("CREATE TRIGGER PRODUTO_TESTE_LIGADO FOR PRODUTO ACTIVE BEFORE UPDATE POSITION 30 AS "
                             "BEGIN END^"
                             "CREATE TRIGGER PRODUTO_TESTE_DESLIGADO FOR PRODUTO INACTIVE BEFORE UPDATE POSITION 31 AS "
                             "BEGIN END^"
                             "CREATE TRIGGER PARATLM_TESTE_INC FOR PARATLM INACTIVE AFTER INSERT POSITION 30 AS "
                             "BEGIN END"),
          QStringLiteral("^"));
  c.desconectar();
}

class AtualizacaoInterrompida : public TesteComBanco {};

} // namespace

// The child: runs the whole update on the file named by the environment,
// showing every progress text on its output, and waits to be killed at the
// point asked. Without the environment (a run of the suite) it has nothing
// to do.
TEST(AtualizacaoInterrompidaFilho, Roda)
{
  const QString arquivo = qEnvironmentVariable(kVarBanco);
  if (arquivo.isEmpty()) GTEST_SKIP() << "só roda como processo filho de AtualizacaoInterrompida.MortaEmCadaPonto";
  const QString parada = qEnvironmentVariable(kVarParada);
  const int deslocamento = qEnvironmentVariableIntValue(kVarDeslocamento);
  auto roteiro = TRoteiroMensagens::instalar();
  const QString pasta = teste::pastaDadaPeloPai() + QStringLiteral("/trabalho");
  ASSERT_TRUE(QDir().mkpath(pasta));
  QDir::setCurrent(pasta);
  qputenv("CAMINHOBANCOORVALIS", arquivo.toUtf8());
  qputenv("USUARIOBANCOORVALIS", teste::usuarioBanco().toUtf8());
  qputenv("SENHABANCOORVALIS", teste::senhaBanco().toUtf8());
  TConexao::get()->descartarConexao();
  TSessao::get()->setDataMovimento(QDate(2026, 1, 15));
  int contados = -1;
  PAtualizaBancoCompleto(
    TConexao::get()->getConexao(), true,
    [&](const QString& t, int painel) {
      std::printf("%d: %s\n", painel, t.toUtf8().constData());
      std::fflush(stdout);
      if (parada.isEmpty()) return;
      if (contados < 0 && t == parada) contados = 0;
      else if (contados >= 0) ++contados;
      if (contados == deslocamento) {
        std::printf("%s\n", kMarcaParada);
        std::fflush(stdout);
        for (;;) pause();
      }
    },
    [](const QString& t, const QString& d) {
      std::printf("ERRO %s | %s\n", t.toUtf8().constData(), d.toUtf8().constData());
      std::fflush(stdout);
    },
    QStringLiteral("EMPRESA"));
  TConexao::get()->descartarConexao();
}

TEST_F(AtualizacaoInterrompida, MortaEmCadaPonto)
{
  QElapsedTimer relogio;
  relogio.start();
  QTemporaryDir pasta(QDir::tempPath() + "/orv-interrompida-XXXXXX");
  const QString modelo = pasta.filePath(QStringLiteral("MODELO.FDB"));
  teste::copiaBanco(teste::bancoGuardado(QStringLiteral("INTERROMPIDA-MODELO"), criaModelo), modelo);

  // The uninterrupted run, twice: the second changes nothing.
  const QString inteiro = pasta.filePath(QStringLiteral("INTEIRO.FDB"));
  ASSERT_TRUE(QFile::copy(modelo, inteiro));
  const TResultadoFilho referencia = rodaFilho(inteiro);
  ASSERT_EQ(referencia.codigo, 0) << referencia.saida.join('\n').toStdString();
  ASSERT_EQ(erros(referencia), QStringList());
  const QStringList esperado = retrato(inteiro);
  {
    // The run reaches the dictionary's shape, nothing missing and nothing beyond it.
    TConexaoBanco c(TTipoConexao::DbExpress, QStringLiteral("CnDicionario"));
    abre(c, inteiro);
    EXPECT_EQ(teste::diferencasDoDicionario(&c), QStringList());
    c.desconectar();
  }
  EXPECT_EQ(rodaFilho(inteiro).codigo, 0);
  EXPECT_EQ(retrato(inteiro), esperado);

  // Points spread over the run: a progress text and how many texts more.
  const struct {
    const char* texto;
    int deslocamento;
    const char* onde;
  } pontos[] = {
    {"1: Atualizando Dados na Tabela PARACAD", 0, "ações de toda execução: GRUPOETQPRODPDV já limpo"},
    {"0: ATUALIZANDO BANCO NOVO DAV", 3, "lista anterior: triggers da integração offline desligadas"},
    {"0: ATUALIZANDO BANCO 17.11 CELULA CORRECOES", 5,
     "lista anterior: classificações de CLASFISC ampliadas, PRODUTO não, com suas triggers desligadas"},
    {"0: Validando Estrutura: PARATLM", 0, "reparo pelo dicionário: valores de parâmetro guardados"},
    {"0: ATUALIZA TIPOEMISSAO CTE-MDFE", 0, "lista nova: renumeração do tipo de emissão"},
  };
  for (const auto& p : pontos) {
    SCOPED_TRACE(std::string(p.texto) + " +" + std::to_string(p.deslocamento) + " (" + p.onde + ")");
    ASSERT_TRUE(referencia.saida.contains(QString::fromUtf8(p.texto)))
      << "texto de progresso ausente; a execução mostrou:\n"
      << referencia.saida.filter(QRegularExpression(QStringLiteral("^0: "))).join('\n').toStdString();
    const QString copia = pasta.filePath(QStringLiteral("INTERROMPIDO.FDB"));
    QFile::remove(copia);
    ASSERT_TRUE(QFile::copy(modelo, copia));
    const QString texto = QString::fromUtf8(p.texto).section(QStringLiteral(": "), 1);
    const TResultadoFilho morto = rodaFilho(copia, texto, p.deslocamento);
    ASSERT_TRUE(morto.parado) << "o processo não chegou ao ponto";
    const TResultadoFilho retomado = rodaFilho(copia);
    ASSERT_EQ(retomado.codigo, 0) << retomado.saida.join('\n').toStdString();
    EXPECT_EQ(erros(retomado), QStringList());
    const QStringList obtido = retrato(copia);
    EXPECT_EQ(obtido.size(), esperado.size());
    int relatadas = 0;
    for (qsizetype i = 0; i < qMax(obtido.size(), esperado.size()) && relatadas < 15; ++i)
      if (obtido.value(i) != esperado.value(i)) {
        ADD_FAILURE() << esperado.value(i).toStdString() << "  =>  " << obtido.value(i).toStdString();
        ++relatadas;
      }
  }
  std::printf("[ tempo    ] AtualizacaoInterrompida.MortaEmCadaPonto: %lld ms\n",
              static_cast<long long>(relogio.elapsed()));
}
