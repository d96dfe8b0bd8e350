// The rules of the automatic XML mailing under a fixed clock: the period
// due, the recipients and the archive's name.
#include "fiscal/sinc/UEnvioEmailController.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(EnvioXMLRegras, PeriodoDevidoPorPeriodicidade)
{
  const QDate hoje(2024, 3, 10);
  const QString zero = "30/12/1899";
  struct {
    int tipo, n;
    QDate ultimo;
    const char* inicio;
    const char* fim;
  } casos[] = {
    // Monthly from day N: the whole previous month, once per month.
    {0, 5, QDate(2024, 2, 7), "01/02/2024", "29/02/2024"},
    {0, 5, QDate(), "01/02/2024", "29/02/2024"},
    {0, 11, QDate(2024, 2, 7), "30/12/1899", "30/12/1899"},
    {0, 5, QDate(2024, 3, 1), "30/12/1899", "30/12/1899"},
    // The year is not compared: March of last year counts as this month.
    {0, 5, QDate(2023, 3, 1), "30/12/1899", "30/12/1899"},
    // Every N days: from the last run up to yesterday.
    {1, 7, QDate(2024, 3, 1), "01/03/2024", "09/03/2024"},
    {1, 7, QDate(2024, 3, 4), "30/12/1899", "30/12/1899"},
    {1, 7, QDate(), "30/12/1899", "09/03/2024"},
    {2, 7, QDate(2024, 1, 1), "30/12/1899", "30/12/1899"},
  };
  for (const auto& c : casos) {
    const auto [inicio, fim] = TEnvioEmailController::PGerarDatas(c.tipo, c.n, c.ultimo, hoje);
    EXPECT_EQ(inicio.toString("dd/MM/yyyy"), c.inicio) << c.tipo << " " << c.n << " " << c.ultimo.toString().toStdString();
    EXPECT_EQ(fim.toString("dd/MM/yyyy"), c.fim) << c.tipo << " " << c.n;
  }
  // January gives December of the previous year.
  const auto [i, f] = TEnvioEmailController::PGerarDatas(0, 1, QDate(2023, 12, 2), QDate(2024, 1, 3));
  EXPECT_EQ(i, QDate(2023, 12, 1));
  EXPECT_EQ(f, QDate(2023, 12, 31));
  EXPECT_EQ(TEnvioEmailController::FDataZero().toString("dd/MM/yyyy"), zero);
}

TEST(EnvioXMLRegras, DestinatariosENomeDoArquivo)
{
  EXPECT_EQ(TEnvioEmailController::FListaEmails("  "), QStringList());
  EXPECT_EQ(TEnvioEmailController::FListaEmails("a@x.com; b@y.com;;c@z.com "),
            (QStringList{"a@x.com", "b@y.com", "c@z.com"}));

  QTemporaryDir pasta;
  const QString proposto = "XMLS_NF_E_12345678000195_01022024_29022024.zip";
  EXPECT_EQ(TEnvioEmailController::FNomeArquivoZip(pasta.path(), proposto, "NF_E", "12345678000195"), proposto);
  for (const QString& nome : {proposto, QString("XMLS_12345678000195_NF_E (1).zip")}) {
    QFile f(QDir(pasta.path()).filePath(nome));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  EXPECT_EQ(TEnvioEmailController::FNomeArquivoZip(pasta.path(), proposto, "NF_E", "12345678000195"),
            "XMLS_12345678000195_NF_E (2).zip");
}

} // namespace
