// The test run's count (scripts/conta_testes.sh over ctest's log): the
// tests of every GoogleTest entry are summed from their summaries and checked
// against the tests the binary holds, so an entry killed or out of time
// before its summary shows as tests not run and fails the run instead of
// leaving them out of the count in silence.
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// One entry of the log: its name and the lines of its output.
struct TEntradaLog {
  // Shard entries are named like core/1of2, position and total, and the name is repeated in the
  // lines the script prints for an entry that did not finish.
  const char* nome;
  QStringList saida;
};

// A log to count and what the script must answer to it: its exit status and the lines to look for.
// Other lines in its output are accepted.
struct TCasoContagem {
  const char* descricao;
  std::vector<TEntradaLog> entradas;
  int status;
  QStringList esperado;   // lines the count prints
};

// The log as ctest writes it, every entry running this binary with this
// suite's filter (one test).
QString ctLog(const std::vector<TEntradaLog>& entradas)
{
  QString r = QStringLiteral("Start testing: Dec 30 01:15 UTC\n----------------------------------------------------------\n");
  int i = 0;
  for (const TEntradaLog& e : entradas) {
    // The entries are numbered from 1, as in "1/2" and "2/2".
    ++i;
    const QString ordem = QStringLiteral("%1/%2").arg(i).arg(entradas.size());
    r += ordem + " Testing: " + e.nome + "\n" + ordem + " Test: " + e.nome + "\n";
    // The path and filter of the running binary let the count be checked against a real list of
    // tests. The filter matches one test, hence the "de 1" in the expected lines; another test in
    // this suite would change that total.
    r += "Command: \"" + QCoreApplication::applicationFilePath() +
         "\" \"--gtest_color=no\" \"--gtest_filter=ContagemTestes.*\"\n";
    r += QStringLiteral("Directory: /tmp\n\"%1\" start time: Dec 30 01:15 UTC\nOutput:\n"
                        "----------------------------------------------------------\n")
           .arg(QString::fromLatin1(e.nome));
    for (const QString& l : e.saida) r += l + "\n";
    // Each entry ends with "Test Passed.", even the killed and the failed ones, so the result has
    // to be read from the GoogleTest lines and not from this one.
    r += QStringLiteral("<end of output>\nTest time =   1.00 sec\n"
                        "----------------------------------------------------------\nTest Passed.\n\n");
  }
  return r + "End testing: Dec 30 01:16 UTC\n";
}

// Stops right after the test starts, with no result and no summary: what an entry killed in the
// middle of its test leaves in the log.
const QStringList kInicio = {QStringLiteral("Note: This is test shard 1 of 2."),
                             QStringLiteral("[==========] Running 1 test from 1 test suite."),
                             QStringLiteral("[ RUN      ] ContagemTestes.ResumosConferidosComOBinario")};
// Six lines: the three of kInicio, the result, and the two of the summary. The case that repeats
// the summary takes it with mid(4), so the order and number of lines matter.
const QStringList kPassou = kInicio + QStringList{QStringLiteral("[       OK ] ContagemTestes.ResumosConferidosComOBinario (5 ms)"),
                                                  QStringLiteral("[==========] 1 test from 1 test suite ran. (5 ms total)"),
                                                  QStringLiteral("[  PASSED  ] 1 test.")};
// With a single test and two shards, the second shard has nothing to run. Its summary of zero
// tests still counts as a summary.
const QStringList kVazio = {QStringLiteral("Note: This is test shard 2 of 2."),
                            QStringLiteral("[==========] Running 0 tests from 0 test suites."),
                            QStringLiteral("[==========] 0 tests from 0 test suites ran. (0 ms total)"),
                            QStringLiteral("[  PASSED  ] 0 tests.")};
// The failure appears on three lines marked FAILED, the result, the total and the list, and must
// count as one.
const QStringList kFalhou = kInicio + QStringList{QStringLiteral("[  FAILED  ] ContagemTestes.ResumosConferidosComOBinario (5 ms)"),
                                                  QStringLiteral("[==========] 1 test from 1 test suite ran. (5 ms total)"),
                                                  QStringLiteral("[  PASSED  ] 0 tests."),
                                                  QStringLiteral("[  FAILED  ] 1 test, listed below:"),
                                                  QStringLiteral("[  FAILED  ] ContagemTestes.ResumosConferidosComOBinario")};

TEST(ContagemTestes, ResumosConferidosComOBinario)
{
  // The binary holds one test, and the sums are compared with that. Killed: 0 counted, so 1 was
  // not run, and the entry is named with the test it was in. Summary repeated: 1 + 1 = 2, which is
  // 1 too many. With one shard of two in the log there is no comparison, and the status is 0.
  const TCasoContagem casos[] = {
    {"every shard with its summary", {{"core/1of2", kPassou}, {"core/2of2", kVazio}}, 0,
     {"Testes: 1 passed, 0 failed, 0 skipped, 0 não rodaram ou não foram contados (de 1)"}},
    {"a shard killed in its test", {{"core/1of2", kInicio}, {"core/2of2", kVazio}}, 1,
     {"Testes: 0 passed, 0 failed, 0 skipped, 1 não rodaram ou não foram contados (de 1)",
      "  core/1of2 (em ContagemTestes.ResumosConferidosComOBinario)"}},
    {"a failed test", {{"core/1of2", kFalhou}, {"core/2of2", kVazio}}, 1,
     {"Testes: 0 passed, 1 failed, 0 skipped, 0 não rodaram ou não foram contados (de 1)"}},
    {"a summary counted twice", {{"core/1of2", kPassou + kPassou.mid(4)}, {"core/2of2", kVazio}}, 1,
     {"Testes: 2 passed, 0 failed, 0 skipped, 1 a mais do que os 1 dos binários"}},
    {"part of the shards run", {{"core/1of2", kPassou}}, 0,
     {"Testes: 1 passed, 0 failed, 0 skipped (parte das entradas de um binário: sem a conferência com a lista)"}},
  };
  for (const TCasoContagem& c : casos) {
    SCOPED_TRACE(c.descricao);
    // A new directory for each case, removed at the end of the pass, so no log is left for the
    // next one.
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString log = pasta.filePath(QStringLiteral("LastTest.log"));
    QFile f(log);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(ctLog(c.entradas).toUtf8());
    // Closing flushes the buffer; without it the script could read an incomplete log.
    f.close();
    QProcess p;
    // Error output joins the normal output, so an expected line is found whichever channel the
    // script uses, and a failure shows both.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("bash"), {QStringLiteral(ORV_SCRIPT_CONTA_TESTES), log});
    // Waits up to 60 seconds. The check is fatal because the exit code means nothing while the
    // process is still running.
    ASSERT_TRUE(p.waitForFinished(60000));
    // Whole lines are compared below and leading blanks are kept, so the two spaces before an
    // entry's name are part of what is expected.
    const QStringList linhas = QString::fromUtf8(p.readAll()).split('\n', Qt::SkipEmptyParts);
    EXPECT_EQ(p.exitCode(), c.status) << linhas.join('\n').toStdString();
    for (const QString& l : c.esperado) EXPECT_TRUE(linhas.contains(l)) << l.toStdString() << "\n-- saída:\n"
                                                                         << linhas.join('\n').toStdString();
  }
}

} // namespace
