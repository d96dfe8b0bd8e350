// The daily log: line format, file per day, concurrent writers, archiving.
#include "core/log/ULogArquivo.h"
#include <gtest/gtest.h>
#include <QDir>
#include <QMap>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <atomic>
#include <thread>
#include <zip.h>

namespace {
// Splits the whole file at CRLF and drops the empty piece after the last terminator, so
// "a\r\nb\r\n" gives two entries and size() is the number of lines. A file that can't be opened
// gives an empty list, which then fails the caller's size check.
QStringList linhas(const QString& arquivo)
{
  QFile f(arquivo);
  if (!f.open(QIODevice::ReadOnly)) return {};
  QStringList r = QString::fromUtf8(f.readAll()).split("\r\n");
  if (!r.isEmpty() && r.last().isEmpty()) r.removeLast();
  return r;
}

// Every entry of a zip archive, by name.
QMap<QString, QByteArray> entradasZip(const QString& arquivo)
{
  QMap<QString, QByteArray> r;
  int erro = 0;
  zip_t* z = zip_open(QFile::encodeName(arquivo).constData(), ZIP_RDONLY, &erro);
  // An archive that doesn't open yields an empty map, so callers check the number of entries
  // before looking at contents.
  if (!z) return r;
  for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i) {
    zip_stat_t st;
    zip_stat_index(z, zip_uint64_t(i), 0, &st);
    // The buffer takes the uncompressed size and starts as zeros. An entry that can't be opened is
    // still inserted, zero filled, so it fails the content comparison instead of vanishing from
    // the count.
    QByteArray dados(qsizetype(st.size), '\0');
    zip_file_t* f = zip_fopen_index(z, zip_uint64_t(i), 0);
    if (f) {
      zip_fread(f, dados.data(), st.size);
      zip_fclose(f);
    }
    r.insert(QString::fromUtf8(st.name), dados);
  }
  zip_discard(z);
  return r;
}

// Returns void because ASSERT_TRUE needs it; a failed open leaves this function but not the test
// that called it. The QFile destructor closes the file, so the full size is on disk on return.
void criaArquivo(const QString& caminho, qint64 tamanho, char c)
{
  QFile f(caminho);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(QByteArray(qsizetype(tamanho), c));
}

// Carries nothing but its name: FNomeClasse must return it without the enclosing namespace.
struct TRemetenteExemplo {};
} // namespace

TEST(LogArquivo, FormatoDaLinha)
{
  // Single-digit month, day and time parts, so missing zero padding would show.
  const QDateTime m(QDate(2026, 3, 4), QTime(5, 6, 7));
  // The sender is padded to 32 characters: "TConexao" has 8, so 24 spaces follow. The number after
  // the time is eight upper case hex digits, 0xAB12 becoming 0000AB12.
  EXPECT_EQ(TLogArquivo::formatarLinha(m, 0xAB12, TNivelLog::Alerta, "TConexao", "msg"),
            "2026-03-04 05:06:07 0000AB12 ALERTA : [TConexao                        ] msg");
  // An empty sender is written as a lone asterisk, without the padding.
  EXPECT_EQ(TLogArquivo::formatarLinha(m, 1, TNivelLog::Debug, "", "x"), "2026-03-04 05:06:07 00000001 DEBUG : [*] x");
  // Thirty-two is a minimum width: a name of exactly 32 gets no space, and one of 40 is written
  // whole.
  const QString trinta2(32, 'C');
  EXPECT_EQ(TLogArquivo::formatarLinha(m, 1, TNivelLog::Info, trinta2, "x"), "2026-03-04 05:06:07 00000001 INFO : [" + trinta2 + "] x");
  const QString longo(40, 'L');
  EXPECT_TRUE(TLogArquivo::formatarLinha(m, 1, TNivelLog::Erro, longo, "x").contains("[" + longo + "] x"));
  TRemetenteExemplo r;
  EXPECT_EQ(FNomeClasse(&r), "TRemetenteExemplo");
}

TEST(LogArquivo, UmArquivoPorDiaComMarcas)
{
  QTemporaryDir pasta;
  QString arquivoAbertura;
  // Declared outside the block because the clock lambda reads it by reference and the log's
  // closing line still needs the time while the log is being destroyed.
  QDateTime agora(QDate(2030, 12, 13), QTime(23, 59, 59));
  {
    TLogArquivo log("Teste", pasta.path());
    // The opening line must be written under the real clock before the test clock replaces it;
    // otherwise it could land in the file of 2030-12-13 and spoil the counts below.
    log.aguardar();
    arquivoAbertura = log.FNomeArquivo();
    log.setRelogio([&] { return agora; });
    log.info(QString(), "antes da meia-noite");
    log.aguardar();
    // Two seconds later by the clock, but past midnight. The wait before this line lets the
    // earlier message reach its own day's file before the date moves.
    agora = QDateTime(QDate(2030, 12, 14), QTime(0, 0, 1));
    log.erro(QString("TAlguem"), "depois");
    log.aguardar();
    EXPECT_TRUE(log.FNomeArquivo().endsWith("/LogTeste20301214.txt"));
  }
  const QStringList abertura = linhas(arquivoAbertura);
  ASSERT_EQ(abertura.size(), 1);
  EXPECT_TRUE(abertura[0].endsWith("INFO : [TLogArquivo                     ] **** Log iniciado ****")) << abertura[0].toStdString();
  const QStringList dia13 = linhas(pasta.path() + "/LogTeste20301213.txt");
  const QStringList dia14 = linhas(pasta.path() + "/LogTeste20301214.txt");
  ASSERT_EQ(dia13.size(), 1);
  EXPECT_EQ(dia13[0].left(20), "2030-12-13 23:59:59 ");
  EXPECT_TRUE(dia13[0].endsWith("INFO : [*] antes da meia-noite"));
  // Two lines: the error and the closing line written when the log went out of scope, which also
  // follows the test clock. The filters below count matches, so they don't depend on the order of
  // the two.
  ASSERT_EQ(dia14.size(), 2);
  EXPECT_EQ(dia14.filter("ERRO : [TAlguem                         ] depois").size(), 1);
  EXPECT_EQ(dia14.filter("**** Log finalizado ****").size(), 1);
}

TEST(LogArquivo, EscritoresConcorrentesNaoPerdemNemMisturamLinhas)
{
  QTemporaryDir pasta;
  TLogArquivo log("Carga", pasta.path());
  // Both are constants, so the lambda can read porThread without capturing it; t changes with the
  // loop and is captured by value.
  const int threads = 8, porThread = 150;
  std::vector<std::thread> ts;
  for (int t = 0; t < threads; ++t)
    ts.emplace_back([&log, t] {
      for (int i = 0; i < porThread; ++i) log.info(QString("TThread%1").arg(t), QString("linha %1 de %2 %3").arg(i).arg(t).arg(QString(200, 'x')));
    });
  // Joining first guarantees that every message has been handed over; only then does aguardar
  // cover them all.
  for (auto& t : ts) t.join();
  log.aguardar();
  const QStringList r = linhas(log.FNomeArquivo());
  // 8 threads with 150 lines each, plus the opening line: 1201.
  ASSERT_EQ(r.size(), 1 + threads * porThread);
  // Anchored at both ends with exactly 200 x's, so a line cut short or with part of another inside
  // it doesn't match.
  static const QRegularExpression formato(
    R"(^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d [0-9A-F]{8} INFO : \[TThread\d +\] linha \d+ de \d x{200}$)");
  // the opening line may land anywhere among the others: lines follow the order the writers got the file
  int abertura = 0;
  for (const QString& linha : r) {
    if (linha.endsWith("**** Log iniciado ****")) { ++abertura; continue; }
    ASSERT_TRUE(formato.match(linha).hasMatch()) << linha.toStdString();
  }
  EXPECT_EQ(abertura, 1);
}

TEST(LogArquivo, ArquivaSoOsMaioresQueDezMiB)
{
  QTemporaryDir pasta;
  auto criar = [&](const QString& nome, qint64 tamanho) {
    QFile f(pasta.filePath(nome));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(int(tamanho), 'a'));
  };
  // The limit is 10 * 1024 * 1024 = 10485760 bytes and must be exceeded: one byte more is
  // archived, the exact size stays. The third file is far larger but isn't a log text file, so it
  // stays too.
  criar("LogGrande20260101.txt", 10485761);
  criar("LogLimite20260101.txt", 10485760);
  criar("dados.bin", 20000000);
  TLogArquivo log("Arq", pasta.path());
  log.setRelogio([] { return QDateTime(QDate(2026, 12, 13), QTime(8, 0)); });
  log.validarTamanhoLogs();
  log.aguardar();
  EXPECT_FALSE(QFile::exists(pasta.filePath("LogGrande20260101.txt")));
  EXPECT_TRUE(QFile::exists(pasta.filePath("LogLimite20260101.txt")));
  EXPECT_TRUE(QFile::exists(pasta.filePath("dados.bin")));
  // The archive takes the log's name plus the clock's date, not the date in the log's name.
  const QString zipNome = pasta.filePath("LogGrande20260101-2026-12-13.zip");
  int erro = 0;
  zip_t* z = zip_open(zipNome.toUtf8().constData(), ZIP_RDONLY, &erro);
  ASSERT_NE(z, nullptr);
  EXPECT_EQ(zip_get_num_entries(z, 0), 1);
  // The entry is stored under the bare file name, without the folder.
  EXPECT_STREQ(zip_get_name(z, 0, 0), "LogGrande20260101.txt");
  zip_stat_t st;
  zip_stat_index(z, 0, 0, &st);
  // This is the uncompressed size, so it shows that the whole log went into the archive.
  EXPECT_EQ(st.size, 10485761u);
  zip_discard(z);
}

TEST(LogArquivo, DoisArquivamentosNoMesmoDiaGuardamAmbos)
{
  QTemporaryDir pasta;
  TLogArquivo log("Arq", pasta.path());
  log.setRelogio([] { return QDateTime(QDate(2026, 12, 13), QTime(8, 0)); });
  const QString grande = pasta.filePath("LogDia20260101.txt");
  criaArquivo(grande, 10485761, 'a');
  log.validarTamanhoLogs();
  // The first archiving must have removed the file before the same name is created again.
  log.aguardar();
  // Another letter and one more byte, so the two archives can't be mistaken for each other. The
  // second gets the suffix -2 because the name for that day is taken.
  criaArquivo(grande, 10485762, 'b');
  log.validarTamanhoLogs();
  log.aguardar();
  EXPECT_FALSE(QFile::exists(grande));
  const auto primeiro = entradasZip(pasta.filePath("LogDia20260101-2026-12-13.zip"));
  const auto segundo = entradasZip(pasta.filePath("LogDia20260101-2026-12-13-2.zip"));
  ASSERT_EQ(primeiro.size(), 1);
  ASSERT_EQ(segundo.size(), 1);
  EXPECT_EQ(primeiro.value("LogDia20260101.txt"), QByteArray(10485761, 'a')) << "the first archive was kept";
  EXPECT_EQ(segundo.value("LogDia20260101.txt"), QByteArray(10485762, 'b'));
  // No working file may be left behind. Names starting with a dot are hidden on Unix, so without
  // QDir::Hidden the list would be empty whatever happened.
  EXPECT_TRUE(QDir(pasta.path()).entryList({".arquivando*"}, QDir::Files | QDir::Hidden).isEmpty());
}

TEST(LogArquivo, ArquivamentoNaoPerdeLinhasEscritasEnquantoCompacta)
{
  QTemporaryDir pasta;
  TLogArquivo log("Vivo", pasta.path());
  log.setRelogio([] { return QDateTime(QDate(2026, 12, 13), QTime(8, 0)); });
  const int rodadas = 3, threads = 8, porThread = 150, enchimento = 11;
  // One MiB of text: 11 such lines make at least 11534336 bytes, over the 10485760 limit in each
  // round.
  const QString mega(1 << 20, 'e');
  for (int rodada = 0; rodada < rodadas; ++rodada) {
    // The day's file passes 10 MiB, then writers go on while it is archived.
    for (int i = 0; i < enchimento; ++i) log.info(QString("TEnchimento"), QString("%1 %2 ").arg(rodada).arg(i) + mega);
    log.aguardar();
    std::atomic<int> emitidas{0};
    std::vector<std::thread> ts;
    for (int t = 0; t < threads; ++t)
      ts.emplace_back([&, t] {
        for (int i = 0; i < porThread; ++i) {
          log.info(QString("TThread%1").arg(t), QString("rodada %1 linha %2 de %3").arg(rodada).arg(i).arg(t));
          ++emitidas;
        }
      });
    while (emitidas < threads * porThread / 4) std::this_thread::yield();
    // Archiving is requested once a quarter of the messages, 8 * 150 / 4 = 300, have been issued,
    // so that it overlaps with the writers still running.
    log.validarTamanhoLogs();
    for (auto& t : ts) t.join();
    log.aguardar();
  }

  // The opening line was written before the test clock was set: on another
  // day than the clock's it sits in that day's file.
  QStringList todas;
  // A line may be in a text file or in an archive, depending on when it was written, so both
  // places are gathered before counting.
  for (const QString& txt : QDir(pasta.path()).entryList({"*.txt"}, QDir::Files)) todas += linhas(pasta.filePath(txt));
  const QStringList zips = QDir(pasta.path()).entryList({"*.zip"}, QDir::Files);
  // One archive per round: the short lines written after archiving stay far below the limit, and
  // the next round's filler passes it again.
  EXPECT_EQ(zips.size(), rodadas) << zips.join(' ').toStdString();
  for (const QString& z : zips)
    for (const QByteArray& dados : entradasZip(pasta.filePath(z))) {
      QStringList r = QString::fromUtf8(dados).split("\r\n");
      if (!r.isEmpty() && r.last().isEmpty()) r.removeLast();
      todas += r;
    }
  QMap<QString, int> vistas;
  // The key starts after " : [", which drops the time, thread number and level. "... INFO :
  // [TThread3" is counted from "TThread3" on, so the expected texts below have no opening bracket.
  for (const QString& l : todas) ++vistas[l.mid(l.indexOf(" : [") + 4)];
  EXPECT_EQ(vistas.value("TLogArquivo                     ] **** Log iniciado ****"), 1);
  for (int rodada = 0; rodada < rodadas; ++rodada) {
    for (int i = 0; i < enchimento; ++i)
      EXPECT_EQ(vistas.value(QString("TEnchimento                     ] %1 %2 ").arg(rodada).arg(i) + mega), 1);
    for (int t = 0; t < threads; ++t)
      for (int i = 0; i < porThread; ++i)
        ASSERT_EQ(vistas.value(QString("TThread%1").arg(t).leftJustified(32) +
                               QString("] rodada %1 linha %2 de %3").arg(rodada).arg(i).arg(t)),
                  1)
          << rodada << " " << i << " " << t;
  }
  // 1 + 3 * (11 + 8 * 150) = 3634. The counts above find lost or doubled lines; this total also
  // rules out stray ones, such as fragments.
  EXPECT_EQ(todas.size(), 1 + rodadas * (enchimento + threads * porThread));
  EXPECT_TRUE(QDir(pasta.path()).entryList({".arquivando*"}, QDir::Files | QDir::Hidden).isEmpty());
}
