// The print dialogs at the platform's font, in each state a user meets them:
// no text cut, no control outside its parent, no layout squeezed below what
// its controls need.
#include "UApoioRelatorios.h"
#include "UVerificaLayout.h"
#include "reporting/textprint/UConfigImp.h"
#include "reporting/textprint/UTelaImp.h"
#include <QPushButton>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

class DialogosImpressaoLayout : public TesteImpressao {};

TEST_F(DialogosImpressaoLayout, NadaCortadoEmCadaEstado)
{
  // Each case makes its dialog, shows it and brings it to the state looked at.
  struct Caso {
    const char* estado;
    std::function<std::unique_ptr<QDialog>()> abre;
  };
  const auto telaImp = [](bool expandida) {
    auto d = std::make_unique<TTelaImp>();
    d->setChave(QStringLiteral("FRelLayo"));
    d->show();
    teste::processarEventos();
    if (expandida) QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("BtArqPag")), Qt::LeftButton);
    return std::unique_ptr<QDialog>(std::move(d));
  };
  const auto configImp = [](const QString& titulo) {
    auto d = std::make_unique<TConfigImp>(QStringLiteral("FRelLayo"), titulo);
    d->show();
    return std::unique_ptr<QDialog>(std::move(d));
  };
  const Caso casos[] = {
    {"\"Você Deseja?\" só com os botões", [&] { return telaImp(false); }},
    {"\"Você Deseja?\" com arquivo e páginas", [&] { return telaImp(true); }},
    {"\"Configurar Impressão\"", [&] { return configImp(QStringLiteral("Relatório de Teste")); }},
    {"\"Configurar Impressão\" de um relatório de título longo",
     [&] { return configImp(QStringLiteral("Relatório de Contas a Pagar Analítico por Fornecedor e Vencimento")); }},
  };
  for (const Caso& caso : casos) {
    std::unique_ptr<QDialog> dialogo = caso.abre();
    teste::processarEventos();
    EXPECT_TRUE(dialogo->isVisible()) << caso.estado;
    const QStringList problemas = teste::problemasDeLayout(dialogo.get());
    EXPECT_TRUE(problemas.isEmpty()) << caso.estado << ":\n" << problemas.join(QLatin1Char('\n')).toStdString();
    dialogo->close();
  }
}

} // namespace
