// The emission time zone of a state (injected clock, the daylight-saving
// switch in PARADIV), the record of the SEFAZ offset, and the NF-e trace log.
#include "UBancoTeste.h"
#include "UNotaNFeTeste.h"
#include "core/base/UWin1252.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UFuncoesBanco.h"
#include "fiscal/nfe/support/UFusoHorarioBO.h"
#include "fiscal/nfe/support/ULogNFe.h"
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <thread>
#include <vector>

namespace {

class FusoHorario : public TesteComBanco {
protected:
  QString fuso(const QString& uf, const QDateTime& agora, int verao)
  {
    // The switch is written before the question is put, so each row sets its own state and does
    // not depend on the row before.
    teste::gravarChaveParametro(conexao(), QStringLiteral("HORARIO_VERAO_ATIVO"), verao, QDate());
    TFusoHorarioBO* bo = TFusoHorarioBO::getInstancia(conexao());
    // The clock captures agora by copy, so it gives the same instant however often it is read.
    bo->setRelogio([agora] { return agora; });
    const QString r = bo->FFusoHorarioUF(uf);
    // The instance is fetched, not created here, so this row's fixed time is taken away before
    // anyone else uses it.
    bo->setRelogio({});
    return r;
  }
};

// Noon by default keeps plain dates clear of midnight, where the season starts and ends; the
// boundary rows pass their time explicitly.
QDateTime em(int a, int m, int d, int h = 12, int mi = 0, int s = 0)
{
  return QDateTime(QDate(a, m, d), QTime(h, mi, s));
}

// A file that cannot be opened reads as empty, so a missing log shows up as a failed comparison.
QByteArray lerArquivo(const QString& caminho)
{
  QFile f(caminho);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// With the switch on, the season begins at 00:00:00 on the third Sunday of October and still holds
// at 00:00:00 on the third Sunday of February; one second later it is over. With the switch off
// the date changes nothing.
TEST_F(FusoHorario, EstadosEEstacaoDoHorarioDeVerao)
{
  // SP, RS and MT move one hour in the season, while AM, AC and BA keep their offset even in
  // January. A text that matches no state, such as "sp" or "", gets -04:00, and "sp" still follows
  // the season to -03:00.
  struct Caso {
    const char* uf;
    QDateTime agora;
    int verao;
    const char* esperado;
  };
  // October 2024: the third Sunday is the 20th; February 2025: the 16th.
  const Caso casos[] = {
    {"SP", em(2024, 12, 20), 0, "-03:00"},
    {"SP", em(2024, 12, 20), 1, "-02:00"},
    {"SP", em(2024, 10, 19, 23, 59, 59), 1, "-03:00"},
    {"SP", em(2024, 10, 20, 0, 0, 0), 1, "-02:00"},
    {"SP", em(2024, 10, 25), 0, "-03:00"},
    {"SP", em(2025, 2, 10), 1, "-02:00"},
    {"SP", em(2025, 2, 16, 0, 0, 0), 1, "-02:00"},
    {"SP", em(2025, 2, 16, 0, 0, 1), 1, "-03:00"},
    {"SP", em(2025, 3, 1), 1, "-03:00"},
    {"RS", em(2025, 1, 5), 1, "-02:00"},
    {"MT", em(2025, 1, 5), 1, "-03:00"},
    {"MT", em(2025, 1, 5), 0, "-04:00"},
    {"MS", em(2025, 7, 5), 1, "-04:00"},
    {"AM", em(2025, 1, 5), 1, "-04:00"},
    {"RO", em(2025, 7, 5), 0, "-04:00"},
    {"AC", em(2025, 1, 5), 1, "-05:00"},
    {"BA", em(2025, 1, 5), 1, "-03:00"},
    {"sp", em(2025, 7, 5), 1, "-04:00"},
    {"sp", em(2025, 1, 5), 1, "-03:00"},
    {"", em(2025, 7, 5), 0, "-04:00"},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(fuso(QString::fromLatin1(c.uf), c.agora, c.verao), QString::fromLatin1(c.esperado))
      << c.uf << " " << c.agora.toString(Qt::ISODate).toStdString() << " verão " << c.verao;
}

TEST_F(FusoHorario, GravaOFusoDaSefazNumaLinhaSo)
{
  // A database made from nothing has the table.
  ASSERT_TRUE(FExisteTabela(conexao(), QStringLiteral("FUSOHORARIO")));
  TFusoHorarioBO* bo = TFusoHorarioBO::getInstancia(conexao());
  // The clock is a day ahead of the SEFAZ date passed below, so the two recorded dates cannot be
  // confused.
  bo->setRelogio([] { return em(2024, 5, 6); });
  bo->PGravarFusoSefaz(QStringLiteral("-03:00"), QStringLiteral("05/05/2024"), QStringLiteral("10:11:12"));
  // The second call overwrites the first one's row. Its unreadable date is no error: it is stored
  // as 1899-12-30, the zero day of Delphi dates, and the offset and hour are still recorded.
  bo->PGravarFusoSefaz(QStringLiteral("-02:00"), QStringLiteral("não é data"), QStringLiteral("23:00:00"));
  bo->setRelogio({});
  EXPECT_EQ(valor("SELECT COUNT(*) FROM FUSOHORARIO").toInt(), 1);
  EXPECT_EQ(valor("SELECT FUSOHORARIO FROM FUSOHORARIO WHERE ID = 1").toString(), QStringLiteral("-02:00"));
  EXPECT_EQ(valor("SELECT DATA FROM FUSOHORARIO").toDateTime().date(), QDate(2024, 5, 6));
  EXPECT_EQ(valor("SELECT ULTIMADATA_SEFAZ FROM FUSOHORARIO").toDateTime().date(), QDate(1899, 12, 30));
  EXPECT_EQ(valor("SELECT ULTIMAHORA_SEFAZ FROM FUSOHORARIO").toString(), QStringLiteral("23:00:00"));
  // A failure passes with the database's message.
  executar("DROP TABLE FUSOHORARIO");
  // mensagemDe gives "(nenhum erro)" when nothing is thrown, so any other text proves that the
  // failure came through.
  EXPECT_NE(mensagemDe([&] { bo->PGravarFusoSefaz("-03:00", "05/05/2024", "10:00:00"); }), QStringLiteral("(nenhum erro)"));
}

TEST(LogNFe, LinhaNoFormatoEmWindows1252)
{
  QTemporaryDir pasta;
  // Only the temporary folder exists at this point; the log has to create "log" itself.
  const QString dir = pasta.path() + QStringLiteral("/log/");
  {
    // The block ends the log before the file is read, because the closing line is written on
    // destruction.
    TLog log(QStringLiteral("NFe"), QStringLiteral("S"), dir, QDate(2024, 1, 2));
    EXPECT_EQ(log.arquivo(), dir + QStringLiteral("LogNFe20240102.txt"));
    // An empty class name is written as [*]. A short one is padded to a fixed width, and a longer
    // one, as in the next call, is not cut.
    log.Info({}, QStringLiteral("Nota:%1 ChaveAcesso:%2").arg("00000026", "4318"));
    log.Erro(QStringLiteral("TClasseComUmNomeDeQuarentaCaracteresXXXXX"), QStringLiteral("Ação não concluída"));
  }
  const QByteArray bytes = lerArquivo(dir + QStringLiteral("LogNFe20240102.txt"));
  const QStringList linhas = win1252::decodificar(bytes).split(QStringLiteral("\r\n"));
  // ASSERT, because the checks below index into the list.
  ASSERT_EQ(linhas.size(), 5) << bytes.toStdString(); // four lines and the empty rest
  const QRegularExpression inicio(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d [0-9A-F]{8} "));
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(inicio.match(linhas[i]).hasMatch()) << linhas[i].toStdString();
  EXPECT_TRUE(linhas[0].endsWith(QStringLiteral(" INFO   : [TLog                            ] **** Log iniciado ****")));
  EXPECT_TRUE(linhas[1].endsWith(QStringLiteral(" INFO   : [*] Nota:00000026 ChaveAcesso:4318")));
  EXPECT_TRUE(linhas[2].endsWith(QStringLiteral(" ERRO   : [TClasseComUmNomeDeQuarentaCaracteresXXXXX] Ação não concluída")));
  EXPECT_TRUE(linhas[3].endsWith(QStringLiteral("[TLog                            ] **** Log finalizado ****")));
  // One byte for each accented letter, where UTF-8 would take two. The literal is split because
  // "da" would be read as part of the hex escape.
  EXPECT_TRUE(bytes.contains("A\xE7\xE3o n\xE3o conclu\xED" "da"));

  // The number is written as eight upper-case hex digits with leading zeros, and level 2 reads
  // ALERTA.
  EXPECT_EQ(TLog::FFormatarLinha(em(2024, 1, 2, 3, 4, 5), 0xAB, 2, {}, QStringLiteral("x")),
            QStringLiteral("2024-01-02 03:04:05 000000AB ALERTA : [*] x"));
  EXPECT_EQ(TLog::FTextoNivel(0), QStringLiteral("DEBUG "));
  EXPECT_EQ(TLog::FTextoNivel(7), QStringLiteral("ERRO"));
}

// Without a log name the program's file name goes without its last
// extension only, as the general log names its file.
TEST(LogNFe, NomePadraoSemAUltimaExtensao)
{
  // Only a dot in the file name counts, not the one in "orv.d". A name with a dot but no real
  // extension still loses its last part: "Contas.Pagar" gives "Contas".
  const struct {
    const char* caminho;
    const char* nome;
  } casos[] = {{"/opt/orv/ContasAPagar", "ContasAPagar"},
               {"/opt/orv/ContasAPagar.exe", "ContasAPagar"},
               {"/opt/orv/Contas.A.Pagar.exe", "Contas.A.Pagar"},
               {"/opt/orv.d/Contas.Pagar", "Contas"}};
  for (const auto& c : casos)
    EXPECT_EQ(FNomeSemExtensao(QString::fromLatin1(c.caminho)), QString::fromLatin1(c.nome)) << c.caminho;
  const QString programa = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
  EXPECT_EQ(FNomeSemExtensao(QCoreApplication::applicationFilePath()), programa);
}

TEST(LogNFe, SoAChaveSExataLigaAEscrita)
{
  QTemporaryDir pasta;
  // Near misses of the key: lower case, a longer word starting with S, another letter and nothing
  // at all.
  for (const char* chave : {"s", "Sim", "N", ""}) {
    TLog log(QStringLiteral("NFe"), QString::fromLatin1(chave), pasta.path(), QDate(2024, 1, 2));
    log.Info({}, QStringLiteral("linha"));
    EXPECT_FALSE(log.gravando()) << chave;
    // Switched off means that no file is created, not merely that it stays empty.
    EXPECT_FALSE(QFile::exists(log.arquivo())) << chave;
  }
  // The first access fixes the log of the process: once opened switched off, it stays off.
  PEncerraLog();
  // Taken without PIniciaLog before it, so the log opens switched off and the call that follows
  // comes too late to change it.
  TLog* desligado = FInstanciaLog();
  PIniciaLog(QStringLiteral("NFe"), QStringLiteral("S"));
  EXPECT_EQ(FInstanciaLog(), desligado);
  EXPECT_FALSE(FInstanciaLog()->gravando());
  // Ending the log frees the place, so the next PIniciaLog takes effect.
  PEncerraLog();
  PIniciaLog(QStringLiteral("NFe"), QStringLiteral("S"));
  EXPECT_TRUE(FInstanciaLog()->gravando());
  EXPECT_TRUE(FInstanciaLog()->arquivo().endsWith(QStringLiteral("LogNFe") +
                                                  QDate::currentDate().toString(QStringLiteral("yyyyMMdd")) + ".txt"));
  // Leaves no open log behind for the tests that follow.
  PEncerraLog();
}

TEST(LogNFe, ArquivoQueNaoAbrePerdeALinhaEAsSeguintesTentamDeNovo)
{
  QTemporaryDir pasta;
  TLog log(QStringLiteral("NFe"), QStringLiteral("S"), pasta.path(), QDate(2024, 1, 2));
  const QString arquivo = log.arquivo();
  // Removing succeeds only because the constructor has already created the file with its opening
  // line.
  ASSERT_TRUE(QFile::remove(arquivo));
  // A folder in the file's place cannot be opened for writing, not even by the superuser.
  ASSERT_TRUE(QDir().mkdir(arquivo));
  // The line is dropped without an exception and is not kept for later, as the check on "perdida"
  // shows.
  log.Info({}, QStringLiteral("perdida"));
  ASSERT_TRUE(QDir().rmdir(arquivo));
  // The file is opened anew for this line, so logging recovers once the obstacle is gone.
  log.Info({}, QStringLiteral("gravada"));
  const QByteArray bytes = lerArquivo(arquivo);
  EXPECT_FALSE(bytes.contains("perdida"));
  EXPECT_TRUE(bytes.contains("gravada"));
}

TEST(LogNFe, LinhasDeVariasThreadsInteiras)
{
  QTemporaryDir pasta;
  QString arquivo;
  {
    TLog log(QStringLiteral("NFe"), QStringLiteral("S"), pasta.path(), QDate(2024, 1, 2));
    arquivo = log.arquivo();
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
      threads.emplace_back([&log, t] {
        for (int i = 0; i < 50; ++i) log.Info({}, QStringLiteral("thread %1 linha %2 %3").arg(t).arg(i).arg(QString(100, u'x')));
      });
    // The threads hold a reference to log, so they must finish before the block destroys it.
    for (auto& t : threads) t.join();
  }
  const QStringList linhas = win1252::decodificar(lerArquivo(arquivo)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  // Four threads with 50 lines each make 200, plus the opening and the closing line.
  ASSERT_EQ(linhas.size(), 202);
  // Anchored at both ends, so a line cut short or mixed with another fails. The opening and
  // closing lines carry [TLog] instead of [*] and do not match, which leaves 200.
  const QRegularExpression linha(QStringLiteral("^\\S+ \\S+ [0-9A-F]{8} INFO   : \\[\\*\\] thread \\d linha \\d+ x{100}$"));
  int boas = 0;
  for (const QString& l : linhas) boas += linha.match(l).hasMatch();
  EXPECT_EQ(boas, 200);
}
