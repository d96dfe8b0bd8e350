// The window of NF-e keys linked to a CT-e entry: the rules of its
// confirmation (trimmed keys, 44 digits with a valid check digit, blank lines
// and repeated keys left out) and the window driven in each mode, through
// the dialog the entry window calls.
#include "UJanelaEntradaTeste.h"
#include "URoteiroMensagens.h"
#include "UVerificaLayout.h"
#include "core/controles/UExecutorModal.h"
#include "core/funcoes/UDocumentos.h"
#include "purchasing/entry/UChavesNFeCTe.h"
#include "purchasing/entry/UFChaveNFeVinculadaCTe.h"
#include "purchasing/entry/UImportaCTeEntMat.h"
#include <gtest/gtest.h>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using namespace chavesnfecte;

namespace {

// A valid key from its first 43 digits' tail.
QString chave(const char* fim)
{
  QString k = QStringLiteral("4219051122233300018155001000000");
  k += QString::fromLatin1(fim);
  k = k.leftJustified(43, QLatin1Char('0')).left(43);
  return k + FDigitoModulo11(k);
}

QString recalculo()
{
  return QString::fromUtf8(
    "Devido as alterações realizadas nas chaves, o preço de custo das respectivas notas fiscais será recalculado.");
}

TEST(ChavesNFeCTe, RegrasDaConfirmacao)
{
  const QString a = chave("1"), b = chave("2"), c = chave("3");
  QString dvErrado = a;
  dvErrado[43] = QChar(u'0' + (a[43].digitValue() + 1) % 10);
  EXPECT_TRUE(FChaveNFeValida(a));
  for (const QString& ruim : {dvErrado, a.left(43), a + u'1', QString(a).replace(10, 1, u'X'), QString()})
    EXPECT_FALSE(FChaveNFeValida(ruim)) << ruim.toStdString();

  EXPECT_FALSE(FChavesAlteradas({a, b}, {a, b}));
  EXPECT_TRUE(FChavesAlteradas({a, b}, {b, a}));
  EXPECT_TRUE(FChavesAlteradas({a}, {a, b}));
  EXPECT_TRUE(FChavesAlteradas({u' ' + a}, {a}));

  const QString brancas = QString::fromUtf8("\r\rAs linhas em branco serão desconsideradas.");
  const QString repetidas = QString::fromUtf8("\r\rAs chaves informadas mais de uma vez serão consideradas uma única vez.");
  const struct {
    QStringList linhas;
    QStringList chaves;
    QString mensagem;
    int linhaRecusada;
  } casos[] = {
    {{a, b}, {a, b}, recalculo(), -1},
    {{"  " + a + " ", "   ", b}, {a, b}, recalculo() + brancas, -1},
    {{a, c, " " + a}, {a, c}, recalculo() + repetidas, -1},
    {{a, "", a}, {a}, recalculo() + brancas + repetidas, -1},
    {{}, {}, recalculo(), -1},
    {{a, dvErrado}, {}, {}, 1},
    {{a.left(40)}, {}, {}, 0},
  };
  for (const auto& cs : casos) {
    SCOPED_TRACE(cs.linhas.join(u'|').toStdString());
    const TConfirmacaoChaves r = FConfirmaChaves(cs.linhas);
    EXPECT_EQ(r.linha, cs.linhaRecusada);
    EXPECT_EQ(r.recusada(), cs.linhaRecusada >= 0);
    EXPECT_EQ(r.chaves, cs.chaves);
    if (!r.recusada()) EXPECT_EQ(r.mensagem, cs.mensagem);
    else
      EXPECT_EQ(r.recusa, QString::fromUtf8("A chave da linha %1 não é uma chave de acesso NF-e válida.\r"
                                            "A chave deve ter 44 dígitos e o dígito verificador correto.")
                            .arg(cs.linhaRecusada + 1));
  }
}

class ChavesNFeCTeJanela : public ::testing::Test {
protected:
  void SetUp() override { m_roteiro = TRoteiroMensagens::instalar(); }
  void TearDown() override
  {
    TExecutorModal::setExecutor({});
    entmat::PRegistraDialogoChavesNFe({});
  }
  // The entry's dialog, the window driven by `passos` while it is shown.
  QStringList abre(const QStringList& chaves, const QString& modo,
                   const std::function<void(TFChaveNFeVinculadaCTe&)>& passos)
  {
    PRegistraChavesNFeVinculadasCTe();
    TExecutorModal::setExecutor([&](QDialog* d) {
      auto* j = qobject_cast<TFChaveNFeVinculadaCTe*>(d);
      EXPECT_TRUE(j);
      if (!j) return 0;
      j->show();
      passos(*j);
      const int r = j->result();
      j->hide();
      return r;
    });
    return entmat::FDialogoChavesNFe()(chaves, modo);
  }
  static QStringList grade(TFChaveNFeVinculadaCTe& j)
  {
    QStringList r;
    for (int i = 0; i < j.dbChavesVinculadas()->rowCount(); ++i)
      r << (j.dbChavesVinculadas()->item(i, 0) ? j.dbChavesVinculadas()->item(i, 0)->text() : QString());
    return r;
  }
  static void digita(TFChaveNFeVinculadaCTe& j, int linha, const QString& texto)
  {
    j.dbChavesVinculadas()->item(linha, 0)->setText(texto);
  }
  std::shared_ptr<TRoteiroMensagens> m_roteiro;
};

TEST_F(ChavesNFeCTeJanela, ConsultaSoMostra)
{
  const QStringList chaves{chave("1"), chave("2")};
  for (const char* modo : {"C", ""}) {
    SCOPED_TRACE(modo);
    m_roteiro = TRoteiroMensagens::instalar();
    const QStringList r = abre(chaves, QString::fromLatin1(modo), [&](TFChaveNFeVinculadaCTe& j) {
      EXPECT_EQ(j.windowTitle(), "Chaves NF-e vinculadas ao CT-e");
      EXPECT_EQ(teste::problemasDeLayout(&j), QStringList{});
      EXPECT_LE(j.width(), 1366);
      EXPECT_LE(j.height(), 768);
      EXPECT_EQ(grade(j), chaves);
      EXPECT_FALSE(j.BtOk()->isEnabled());
      EXPECT_EQ(j.dbChavesVinculadas()->editTriggers(), QAbstractItemView::NoEditTriggers);
      QTest::keyClick(j.dbChavesVinculadas(), Qt::Key_Insert);
      QTest::keyClick(j.dbChavesVinculadas(), Qt::Key_Delete, Qt::ControlModifier);
      QTest::keyClick(j.dbChavesVinculadas(), Qt::Key_Down);
      QTest::keyClick(j.dbChavesVinculadas(), Qt::Key_Down);
      EXPECT_EQ(grade(j), chaves);
      QTest::keyClick(&j, Qt::Key_Escape);
    });
    EXPECT_EQ(r, chaves);
    ASSERT_EQ(m_roteiro->caixas().size(), 2);
    for (const auto& cx : m_roteiro->caixas()) EXPECT_EQ(cx.texto, FMensagemModoConsulta());
  }
}

TEST_F(ChavesNFeCTeJanela, InclusaoComLinhaEmBrancoERepetida)
{
  const QStringList chaves{chave("1"), chave("2"), chave("3")};
  const QStringList r = abre(chaves, "I", [&](TFChaveNFeVinculadaCTe& j) {
    EXPECT_TRUE(j.BtOk()->isEnabled());
    auto* g = j.dbChavesVinculadas();
    // Insert before the current line; Down on the last line adds one.
    g->setCurrentCell(1, 0);
    QTest::keyClick(g, Qt::Key_Insert);
    ASSERT_EQ(g->rowCount(), 4);
    EXPECT_EQ(g->currentRow(), 1);
    digita(j, 1, "  " + chave("4"));
    g->setCurrentCell(3, 0);
    QTest::keyClick(g, Qt::Key_Down);
    ASSERT_EQ(g->rowCount(), 5);
    QTest::keyClick(g, Qt::Key_Down);
    ASSERT_EQ(g->rowCount(), 6);
    digita(j, 5, chave("2"));
    // A wrong key: refused, its line focused, the window stays.
    digita(j, 4, "123");
    j.BtOk()->click();
    EXPECT_TRUE(m_roteiro->ultimoTexto().startsWith(QString::fromUtf8("A chave da linha 5 ")));
    EXPECT_EQ(g->currentRow(), 4);
    EXPECT_TRUE(j.isVisible());
    digita(j, 4, "   ");
    j.BtOk()->click();
  });
  EXPECT_EQ(r, (QStringList{chave("1"), chave("4"), chave("2"), chave("3")}));
  EXPECT_EQ(m_roteiro->ultimoTexto(),
            recalculo() + QString::fromUtf8("\r\rAs linhas em branco serão desconsideradas.\r\r"
                                            "As chaves informadas mais de uma vez serão consideradas uma única vez."));
}

TEST_F(ChavesNFeCTeJanela, AlteracaoExclusaoECancelamento)
{
  const QStringList chaves{chave("1"), chave("2")};
  // Confirmed unchanged: same list, no message.
  EXPECT_EQ(abre(chaves, "A", [](TFChaveNFeVinculadaCTe& j) { j.BtOk()->click(); }), chaves);
  EXPECT_TRUE(m_roteiro->caixas().isEmpty());

  // No to the second question keeps the line; Yes to both deletes it.
  m_roteiro->responder(true);
  m_roteiro->responder(false);
  m_roteiro->responder(true);
  m_roteiro->responder(true);
  QStringList r = abre(chaves, "A", [&](TFChaveNFeVinculadaCTe& j) {
    auto* g = j.dbChavesVinculadas();
    g->setCurrentCell(0, 0);
    QTest::keyClick(g, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(g->rowCount(), 2);
    QTest::keyClick(g, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(grade(j), QStringList{chave("2")});
    j.BtOk()->click();
  });
  EXPECT_EQ(r, QStringList{chave("2")});
  ASSERT_EQ(m_roteiro->caixas().size(), 5);
  EXPECT_EQ(m_roteiro->caixas()[0].texto, "Deseja excluir a chave?");
  EXPECT_EQ(m_roteiro->caixas()[1].texto,
            QString::fromUtf8("Ao excluir a chave o preço de custo da NF-e será recalculado.\rDeseja continuar?"));
  EXPECT_EQ(m_roteiro->ultimoTexto(), recalculo());

  // Esc and "&Cancelar" leave the list as it was.
  for (int i = 0; i < 2; ++i) {
    r = abre(chaves, "I", [&](TFChaveNFeVinculadaCTe& j) {
      digita(j, 0, chave("9"));
      if (i == 0) QTest::keyClick(&j, Qt::Key_Escape);
      else j.BtCancelar()->click();
    });
    EXPECT_EQ(r, chaves);
  }
}

// The entry window's "NF-e" button opens this window with the entry's mode
// and keys, and takes the confirmed list back.
class ChavesNFeCTeNaEntrada : public TesteJanelaEntrada {
protected:
  void SetUp() override
  {
    TesteJanelaEntrada::SetUp();
    PRegistraChavesNFeVinculadasCTe();
  }
  void TearDown() override
  {
    TExecutorModal::setExecutor({});
    entmat::PRegistraDialogoChavesNFe({});
    TesteJanelaEntrada::TearDown();
  }
};

TEST_F(ChavesNFeCTeNaEntrada, BotaoDaEntrada)
{
  abreEntrada();
  EXPECT_TRUE(e()->botao("btChaveNFe")->isEnabled());
  e()->botao("BtInc")->click();
  processa();
  novasMensagens();
  e()->estado().ChavesNFeVinculadas = QStringList{chave("1")};
  QString modo;
  TExecutorModal::setExecutor([&](QDialog* d) {
    auto* j = qobject_cast<TFChaveNFeVinculadaCTe*>(d);
    EXPECT_TRUE(j);
    if (!j) return 0;
    j->show();
    EXPECT_TRUE(j->BtOk()->isEnabled());
    j->dbChavesVinculadas()->setCurrentCell(0, 0);
    QTest::keyClick(j->dbChavesVinculadas(), Qt::Key_Down);
    j->dbChavesVinculadas()->item(1, 0)->setText(chave("2"));
    j->BtOk()->click();
    j->hide();
    return j->result();
  });
  e()->botao("btChaveNFe")->click();
  EXPECT_EQ(e()->estado().ChavesNFeVinculadas, (QStringList{chave("1"), chave("2")}));
}

} // namespace
