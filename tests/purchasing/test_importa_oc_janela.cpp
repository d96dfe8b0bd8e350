// "Nº OC" of the entry window driven offscreen as its user does: the order
// typed and left with Enter fills the header and, with the complete import
// configured, the item choice opens with every pending row of the order
// (every branch) chosen. The choice is driven through its grid and buttons
// (rows of one code go together, nothing chosen warns and stays); the entry
// is then saved with its items and left open for alteration. A choice
// cancelled clears the header and saves nothing.
#include "UGestosUsuario.h"
#include "UJanelaEntradaTeste.h"
#include "ULinhasLegiveis.h"
#include "UOrdemCompraTeste.h"
#include "URoteiroMensagens.h"
#include "core/controles/UExecutorModal.h"
#include "core/controles/UNumEdit.h"
#include "core/controles/UServicosJanelas.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "purchasing/entry/UFDlgSelecaoItensOCImp.h"
#include "purchasing/entry/UFEntMat.h"
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <functional>
#include <gtest/gtest.h>

namespace {

QTableWidget* gradeDe(QWidget* d) { return d->findChild<QTableWidget*>(QStringLiteral("GridItens")); }
QPushButton* botaoDe(QWidget* d, const char* nome) { return d->findChild<QPushButton*>(QString::fromLatin1(nome)); }

// One character a row: '*' painted as chosen, '-' not (read in the last
// column, away from the focused cell, which keeps the grid's colours).
bool pintada(QTableWidgetItem* item)
{
  return item->background().style() != Qt::NoBrush && item->background().color() == QColor(0xE0, 0xFF, 0xE0);
}
QString pintadas(QTableWidget* g)
{
  QString r;
  for (int i = 0; i < g->rowCount(); ++i) r += pintada(g->item(i, g->columnCount() - 1)) ? QLatin1Char('*') : QLatin1Char('-');
  return r;
}

class ImportaOcJanela : public TesteJanelaEntrada {
protected:
  void SetUp() override
  {
    TesteJanelaEntrada::SetUp();
    DataMovAtual = QStringLiteral("05/12/2026");
    for (const QString& s : linhasOrdemCompraTeste()) executar(s);
    // A second delivery of the other branch's material: one code on two rows.
    executar("insert into OCITENSMAT (NUMEROOC, CODEMPRESA, CODITEM, TIPOITEM, CODGRADE, DT_ENTREGA, QUANTIDADE, "
             "QUANTENTREGUE, PRECOUNIT, DESCONTO, ALIQIPI, ALIQICMS) values ('000012', '02', '000003', 'M', '0000', "
             "'2026-12-20', 2, 0, 3, 0, 0, 0)");
    // Kept for the order without register: its own description is shown.
    executar("insert into MATNCAD (CODEMPRESA, TIPOAGENTE, CODIGOAGENTE, DOCUMENTO, CODMAT, CODGRADE, TIPOMOV, "
             "DESCRICAO) values ('02', 'F', '000012', '000012', '000003', '0000', 'OC', 'ARRUELA AVULSA')");
    abreEntrada();
    ASSERT_TRUE(teste::clica(e()->botao("BtInc")));
    processa();
    cabecalho();
  }
  // The header of a new entry whose operation asks for an order.
  void cabecalho()
  {
    mostra(e());
    ed("CodOper")->setText(QStringLiteral("001"));
    ed("NumeroNf")->setText(QStringLiteral("000000555"));
    ed("Serie")->setText(QStringLiteral("1"));
    ed("ModeloNF")->setText(QStringLiteral("55"));
    ed("CCFOP")->setText(QStringLiteral("1102"));
    e()->campo(QStringLiteral("NumeroOc"))->setVisible(true);
    e()->campo(QStringLiteral("NumeroOc"))->setEnabled(true);
    novasMensagens();
  }
  QLineEdit* ed(const char* n) const { return e()->edit(QString::fromLatin1(n)); }
  void TearDown() override
  {
    TExecutorModal::setExecutor({});
    TesteCadastro::TearDown();
  }
  QStringList linhas(const char* sql) { return teste::linhasLegiveis(conexao(), QString::fromLatin1(sql)); }
  // "Nº OC" typed and left with Enter.
  void digitaOrdem(const char* numero)
  {
    saiCom(ed("NumeroOc"), QString::fromLatin1(numero));
    processa();
  }
};

TEST_F(ImportaOcJanela, EscolhaPeloUsuario)
{
  using TGesto = std::function<void(QDialog*)>;
  struct TPasso {
    const char* gesto;
    TGesto faz;
    const char* pintadas; // per row, '*' chosen
    int linha;            // current row
    const char* foco;     // focused control ("" not checked)
    bool aberto;
    QStringList mensagens;
  };
  const auto tecla = [](int k) { return [k](QDialog* d) { QTest::keyClick(gradeDe(d), Qt::Key(k)); }; };
  const auto clique = [](const char* b) { return [b](QDialog* d) { teste::clica(botaoDe(d, b)); }; };
  const QString nenhum = QString::fromUtf8("Você deve selecionar ao menos um ítem.");
  const TPasso passos[] = {
    {"aberta", [](QDialog*) {}, "****", 0, "GridItens", true, {}},
    {"clique na quarta linha e Espaço: as duas linhas do código saem",
     [](QDialog* d) {
       teste::clicaCelula(gradeDe(d), 3);
       QTest::keyClick(gradeDe(d), Qt::Key_Space);
     },
     "**--", 3, "GridItens", true, {}},
    {"Enter devolve o código", tecla(Qt::Key_Return), "****", 3, "GridItens", true, {}},
    {"duplo clique na segunda linha", [](QDialog* d) { teste::duploClique(gradeDe(d), 1); }, "*-**", 1, "GridItens",
     true, {}},
    {"Tab vai a Marca todos", tecla(Qt::Key_Tab), "*-**", 1, "btMarcaTodos", true, {}},
    {"Desmarca todos", clique("btDesmarcaTodos"), "----", 0, "", true, {}},
    {"Ok sem escolha avisa e fica", clique("btOk"), "----", 0, "", true, {nenhum}},
    {"Marca todos", clique("btMarcaTodos"), "****", 0, "", true, {}},
    {"clique na segunda linha e Espaço",
     [](QDialog* d) {
       teste::clicaCelula(gradeDe(d), 1);
       QTest::keyClick(gradeDe(d), Qt::Key_Space);
     },
     "*-**", 1, "", true, {}},
    {"sair de Cancel volta à primeira linha", [](QDialog* d) { teste::saiDe(botaoDe(d, "btCancel")); }, "*-**", 0, "",
     true, {}},
    {"Ok", clique("btOk"), "*-**", 0, "", false, {}},
  };

  int dialogos = 0;
  TExecutorModal::setExecutor([&](QDialog* d) {
    auto* dlg = qobject_cast<TFDlgSelecaoItensOCImp*>(d);
    if (!dlg) {
      ADD_FAILURE() << "janela inesperada: " << d->metaObject()->className();
      return int(QDialog::Rejected);
    }
    ++dialogos;
    mostra(d);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Selecione os itens a serem importados"));
    QTableWidget* g = gradeDe(d);
    QStringList titulos, linhasDialogo;
    for (int j = 0; j < g->columnCount(); ++j) titulos << g->horizontalHeaderItem(j)->text();
    EXPECT_EQ(titulos, (QStringList{QString::fromUtf8("Código"), QString::fromUtf8("Descrição"), "Quantidade ",
                                    "Qtd. Entg.", "Dt. Entrega"}));
    for (int i = 0; i < g->rowCount(); ++i) {
      QStringList c;
      for (int j = 0; j < g->columnCount(); ++j) c << g->item(i, j)->text();
      linhasDialogo << c.join('|');
    }
    EXPECT_EQ(linhasDialogo, (QStringList{"000001|PARAFUSO|10,00|0,00|10/12/2026", "000002|PORCA|5,00|0,00|10/12/2026",
                                          "000003|ARRUELA AVULSA|7,00|0,00|10/12/2026",
                                          "000003|ARRUELA AVULSA|2,00|0,00|20/12/2026"}));
    EXPECT_EQ(botaoDe(d, "btMarcaTodos")->text(), QStringLiteral("&Marca todos"));
    EXPECT_EQ(botaoDe(d, "btDesmarcaTodos")->text(), QStringLiteral("&Desmarca todos"));
    EXPECT_EQ(botaoDe(d, "btOk")->text(), QStringLiteral("&Ok"));
    EXPECT_EQ(botaoDe(d, "btCancel")->text(), QStringLiteral("&Cancel"));
    for (const TPasso& p : passos) {
      SCOPED_TRACE(p.gesto);
      p.faz(d);
      processa();
      EXPECT_EQ(pintadas(g), QString::fromLatin1(p.pintadas));
      EXPECT_FALSE(pintada(g->item(g->currentRow(), g->currentColumn())));
      EXPECT_EQ(g->currentRow(), p.linha);
      if (*p.foco) EXPECT_EQ(foco() ? foco()->objectName() : QString(), QString::fromLatin1(p.foco));
      EXPECT_EQ(d->isVisible(), p.aberto);
      EXPECT_EQ(novasMensagens(), p.mensagens);
      if (!p.mensagens.isEmpty()) EXPECT_EQ(mensagens->caixas().last().tipo, TTipoMensagem::Alerta);
    }
    return d->result();
  });
  // "Nº OC": six characters, typed in upper case.
  EXPECT_EQ(qobject_cast<QLabel*>(e()->campo(QStringLiteral("lbOC")))->text(), QString::fromUtf8("Nº OC"));
  ed("NumeroOc")->setFocus();
  QTest::keyClicks(ed("NumeroOc"), QStringLiteral("ab12345"));
  EXPECT_EQ(ed("NumeroOc")->text(), QStringLiteral("AB1234"));
  ed("NumeroOc")->clear();
  digitaOrdem("12");
  EXPECT_EQ(dialogos, 1);
  EXPECT_EQ(ed("NumeroOc")->text(), QStringLiteral("000012"));
  EXPECT_EQ(e()->estado().Opcao, QStringLiteral("A"));
  EXPECT_TRUE(e()->estado().ImportouOcCompleta);
  EXPECT_TRUE(e()->estado().NotaCarregada);
  // The new entry open for alteration: its key and order can no longer be typed.
  EXPECT_EQ(habilitados({"BtOk", "BtCancelar", "BtInc", "BtAlt", "BtExc", "BtCons", "BtLista", "BtPesq", "BtPesqOc"}),
            (QStringList{"BtOk", "BtCancelar"}));
  for (const char* n : {"NumeroNf", "Serie", "NumeroOc", "CodFornec", "CodOper"}) {
    SCOPED_TRACE(n);
    EXPECT_FALSE(ed(n)->isEnabled());
  }
  EXPECT_TRUE(ed("CodPrazo")->isEnabled());
  // The alteration starts on the payment term.
  EXPECT_EQ(e()->focusWidget() ? e()->focusWidget()->objectName() : QString(), QStringLiteral("CodPrazo"));
  // 000001 alone of the branch's two: 90 of 190, the IPI of 90 added.
  EXPECT_EQ(linhas("SELECT NUMERONF, CODFORNEC, NUMEROOC, TOTALNF, TOTALIPI FROM NFENTRCMAT"),
            QStringList{"000000555|000012|000012|99.00|9.00"});
  EXPECT_EQ(linhas("SELECT CODMAT, QUANTIDADE FROM NFENTRIMAT"), QStringList{"000001|10.00"});
  EXPECT_EQ(linhas("SELECT CODEMPRESA, CODITEM, QUANTENTREGUE FROM OCITENSMAT ORDER BY CODEMPRESA, CODITEM, DT_ENTREGA"),
            (QStringList{"01|000001|10.00", "01|000002|0.00", "02|000003|0.00", "02|000003|0.00"}));
}

TEST_F(ImportaOcJanela, EscolhaCanceladaLimpaENadaGrava)
{
  struct TCaso {
    const char* nome;
    std::function<void(QDialog*)> cancela;
  };
  const TCaso casos[] = {
    {"Cancel", [](QDialog* d) { teste::clica(botaoDe(d, "btCancel")); }},
    {"Esc", [](QDialog* d) { QTest::keyClick(gradeDe(d), Qt::Key_Escape); }},
  };
  for (const TCaso& c : casos) {
    SCOPED_TRACE(c.nome);
    TExecutorModal::setExecutor([&](QDialog* d) {
      mostra(d);
      c.cancela(d);
      processa();
      EXPECT_FALSE(d->isVisible());
      return d->result();
    });
    if (&c != casos) {
      // A fresh window for the next way out.
      delete janela.data();
      abreEntrada();
      ASSERT_TRUE(teste::clica(e()->botao("BtInc")));
      processa();
      cabecalho();
    }
    digitaOrdem("12");
    EXPECT_TRUE(e()->estado().ImportacaoOcAbandonada);
    EXPECT_EQ(ed("NumeroOc")->text(), QString());
    EXPECT_EQ(ed("CodFornec")->text(), QString());
    EXPECT_EQ(e()->focusWidget(), ed("CodOper"));
    EXPECT_EQ(linhas("SELECT COUNT(*) FROM NFENTRCMAT"), QStringList{"0"});
    // The blank-number warning is not given while the choice stays cancelled.
    EXPECT_EQ(novasMensagens(), QStringList{});
  }
}

} // namespace
