#pragma once
// The customer history frame offscreen on a real database for the cheque,
// credit, exchange, loan, service-order, deposit, cash and photo tabs:
// customer 00000001 at the logged branch "01", a second branch "02", PARACAD
// with the lists narrowed to the logged branch.
#include "UApoioCadastros.h"
#include "core/controles/UDadosMemoria.h"
#include "core/controles/UGradeDados.h"
#include "params/UParametrosBO.h"
#include "parties/clientes/historico/UFHistoricoCli.h"
#include <QHeaderView>
#include <QStringList>
#include <QTabWidget>
#include <QtTest/QTest>
#include <memory>

class HistoricoCliAbas : public TesteCadastro {
protected:
  void SetUp() override
  {
    TesteCadastro::SetUp();
    executar("update or insert into FILIAIS (CODEMPRESA, NOMEEMPRESA) values ('02', 'FILIAL DOIS') matching (CODEMPRESA)");
    executar("delete from PARACAD");
    executar("insert into PARACAD (ABRIRCOMBOFILIAIS) values ('N')");
    TParametrosBO::DestroyInstancia();
  }
  void TearDown() override
  {
    hist.reset();
    TesteCadastro::TearDown();
  }
  // The frame, shown, with the customer set and initialised.
  TFHistoricoCli* abreHist(const QString& cliente = QStringLiteral("00000001"))
  {
    hist = std::make_unique<TFHistoricoCli>();
    hist->resize(1200, 700);
    hist->show();
    hist->setCodCliente(cliente);
    hist->PInicializa();
    processa();
    return hist.get();
  }
  void ativa(QWidget* aba)
  {
    hist->PageHistorico->setCurrentWidget(aba);
    processa();
  }
  // A field of every row of an in-memory table, as the grid shows it.
  static QStringList coluna(const TDadosMemoria* dados, const char* campo)
  {
    QStringList r;
    const int c = dados->indiceCampo(QLatin1String(campo));
    for (int l = 0; l < dados->RecordCount(); ++l) r << dados->texto(l, c);
    return r;
  }
  // The grid column that shows a field.
  static int colunaDoCampo(const TGradeDados* grade, const char* campo)
  {
    for (int c = 0; c < grade->quantidadeColunas(); ++c)
      if (grade->campoColuna(c) == QLatin1String(campo)) return c;
    return -1;
  }
  // A click on a column title, with the keyboard modifiers given.
  static void clicaTitulo(TGradeDados* grade, const char* campo, Qt::KeyboardModifiers teclas = Qt::NoModifier)
  {
    QHeaderView* titulo = grade->horizontalHeader();
    const int c = colunaDoCampo(grade, campo);
    const QPoint ponto(titulo->sectionViewportPosition(c) + titulo->sectionSize(c) / 2, titulo->height() / 2);
    QTest::mouseClick(titulo->viewport(), Qt::LeftButton, teclas, ponto);
  }

  std::unique_ptr<TFHistoricoCli> hist;
};
