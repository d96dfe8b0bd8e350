/*
 * Gives each engine test a temporary current folder, scripted messages and a fixed clock, then
 * puts the folder and the clock back. It also prints the sample report with the full header.
 */
#include "UMotorTeste.h"
#include "reporting/textprint/UPrintFast.h"
#include <QDir>

void TesteMotor::SetUp()
{
  pasta = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/orv-impressao-XXXXXX"));
  ASSERT_TRUE(pasta->isValid());
  pastaAnterior = QDir::currentPath();
  QDir::setCurrent(pasta->path());
  mensagens = TRoteiroMensagens::instalar();
  TPrintFast::setRelogio([] { return QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)); });
  TPrintFast::setWindowsStyleFlag(false);
}

void TesteMotor::TearDown()
{
  TPrintFast::setRelogio({});
  // The process leaves the temporary folder before reset deletes it, since Windows refuses to
  // remove a current folder.
  QDir::setCurrent(pastaAnterior);
  pasta.reset();
}

void TesteMotor::imprimeRelatorioCabecalho(TPrintFast& m)
{
  m.PageWidth = 80;
  m.QtLines = 12;
  m.HeaderData.Title1 = QStringLiteral("RELATORIO DE TESTE");
  m.HeaderData.Left2 = QStringLiteral("EMPRESA X");
  m.HeaderData.Title2 = QStringLiteral("Filtro");
  m.HeaderData.Right2 = QStringLiteral("R2");
  m.HeaderData.Left3 = QStringLiteral("Sistema");
  m.HeaderData.ColHeader1 = QStringLiteral("Nome,000;Valor,025");
  ASSERT_TRUE(m.BeginDoc());
  for (int i = 1; i <= 8; ++i) {
    // The final false keeps the line open, so the value at column 25 lands beside this text.
    m.PrintText({}, QStringLiteral("linha %1").arg(i), 0, false);
    m.PrintText({}, i == 3 ? QStringLiteral("Ação Ó %1").arg(i) : QStringLiteral("valor %1").arg(i), 25, true);
  }
  m.EndDoc();
}
