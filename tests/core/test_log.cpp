// The daily log: line format, file per day, concurrent writers, archiving.
#include "core/log/ULogArquivo.h"
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <atomic>
#include <thread>
#include <zip.h>

namespace {
QStringList linhas(const QString& arquivo)
{
  QFile f(arquivo);
  if (!f.open(QIODevice::ReadOnly)) return {};
  QStringList r = QString::fromUtf8(f.readAll()).split("\r\n");
  if (!r.isEmpty() && r.last().isEmpty()) r.removeLast();
  return r;
}

struct TRemetenteExemplo {};
} // namespace

TEST(LogArquivo, FormatoDaLinha)
{
  const QDateTime m(QDate(2026, 3, 4), QTime(5, 6, 7));
  EXPECT_EQ(TLogArquivo::formatarLinha(m, 0xAB12, TNivelLog::Alerta, "TConexao", "msg"),
            "2026-03-04 05:06:07 0000AB12 ALERTA : [TConexao                        ] msg");
  EXPECT_EQ(TLogArquivo::formatarLinha(m, 1, TNivelLog::Debug, "", "x"), "2026-03-04 05:06:07 00000001 DEBUG : [*] x");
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
  QDateTime agora(QDate(2030, 12, 13), QTime(23, 59, 59));
  {
    TLogArquivo log("Teste", pasta.path());
    log.aguardar();
    arquivoAbertura = log.FNomeArquivo();
    log.setRelogio([&] { return agora; });
    log.info(QString(), "antes da meia-noite");
    log.aguardar();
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
  ASSERT_EQ(dia14.size(), 2);
  EXPECT_EQ(dia14.filter("ERRO : [TAlguem                         ] depois").size(), 1);
  EXPECT_EQ(dia14.filter("**** Log finalizado ****").size(), 1);
}

TEST(LogArquivo, EscritoresConcorrentesNaoPerdemNemMisturamLinhas)
{
  QTemporaryDir pasta;
  TLogArquivo log("Carga", pasta.path());
  const int threads = 8, porThread = 150;
  std::vector<std::thread> ts;
  for (int t = 0; t < threads; ++t)
    ts.emplace_back([&log, t] {
      for (int i = 0; i < porThread; ++i) log.info(QString("TThread%1").arg(t), QString("linha %1 de %2 %3").arg(i).arg(t).arg(QString(200, 'x')));
    });
  for (auto& t : ts) t.join();
  log.aguardar();
  const QStringList r = linhas(log.FNomeArquivo());
  ASSERT_EQ(r.size(), 1 + threads * porThread);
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
  const QString zipNome = pasta.filePath("LogGrande20260101-2026-12-13.zip");
  int erro = 0;
  zip_t* z = zip_open(zipNome.toUtf8().constData(), ZIP_RDONLY, &erro);
  ASSERT_NE(z, nullptr);
  EXPECT_EQ(zip_get_num_entries(z, 0), 1);
  EXPECT_STREQ(zip_get_name(z, 0, 0), "LogGrande20260101.txt");
  zip_stat_t st;
  zip_stat_index(z, 0, 0, &st);
  EXPECT_EQ(st.size, 10485761u);
  zip_discard(z);
}
