#pragma once
// The entry window's tests: logged in as ADMIN at branch 01; the test writes
// its rows, then opens the window (or a subclass of it reaching protected
// handlers) on the test database.
#include "UApoioCadastros.h"
#include "UCliqueUsuario.h"
#include "core/controles/UServicosJanelas.h"
#include "purchasing/entry/UFEntMat.h"
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

template <typename J>
class TesteJanelaEntradaDe : public TesteCadastro {
protected:
  void SetUp() override
  {
    TesteCadastro::SetUp();
    TServicosJanelas::setUsuarioLogado([] { return QStringLiteral("ADMIN"); });
    TServicosJanelas::setFilialLogada([] { return QStringLiteral("01"); });
  }
  // Opens the window and drops what it said on opening.
  J* abreEntrada()
  {
    abre<J>([] { return new J(); });
    processa();
    novasMensagens();
    return e();
  }
  J* e() const { return static_cast<J*>(janela.data()); }
  // Branch 01 in SP (ICMS 18), cost formula MF_PRECONF, no PARAFAT row yet.
  void filialSPSemParafat()
  {
    executar("update FILIAIS set ESTADO = 'SP' where CODEMPRESA = '01'");
    executar("update or insert into ESTADOS (ESTADO, ALIQICM) values ('SP', 18) matching (ESTADO)");
    executar("update PARAMAT set FORMULAPC = 'MF_PRECONF', MASCARAQUANT = ''");
    executar("delete from PARAFAT");
  }
  // The field clicked, its text selected and replaced by the one typed, left with Enter.
  void digitaNoCampo(const char* nome, const QString& texto)
  {
    QLineEdit* c = e()->edit(QString::fromLatin1(nome));
    QTest::mouseClick(c, Qt::LeftButton);
    // The whole text selected as a user does it (a numeric edit has no Ctrl+A).
    QTest::keyClick(c, Qt::Key_Home);
    QTest::keyClick(c, Qt::Key_End, Qt::ShiftModifier);
    QTest::keyClicks(c, texto);
    tecla(Qt::Key_Return);
    processa();
  }
  // "&Consulta", the number typed, the supplier typed and left with Enter.
  void consulta(const QString& numero, const QString& fornecedor)
  {
    teste::clica(e()->botao("BtCons"));
    processa();
    QTest::keyClicks(e()->edit("NumeroNf"), numero);
    e()->edit("CodFornec")->setFocus();
    processa();
    QTest::keyClicks(e()->edit("CodFornec"), fornecedor);
    tecla(Qt::Key_Return);
    processa();
  }
  // The entry of the number and supplier consulted as its user does (Consulta,
  // the number typed, the supplier typed and left with Enter), then its items
  // tab clicked.
  void consultaNosItens(const QString& numero, const QString& fornecedor)
  {
    consulta(numero, fornecedor);
    QTabWidget* paginas = e()->PageEntMat();
    QTest::mouseClick(paginas->tabBar(), Qt::LeftButton, {},
                      paginas->tabBar()->tabRect(paginas->indexOf(e()->FichaItens())).center());
    processa();
  }
};

using TesteJanelaEntrada = TesteJanelaEntradaDe<TFEntMat>;
