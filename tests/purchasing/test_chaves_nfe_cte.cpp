// The window of NF-e keys linked to a CT-e entry: the rules of its
// confirmation (keys kept as typed, blank lines left out) and the window
// driven from the entry window's button in each of the entry's modes.
#include "UJanelaEntradaTeste.h"
#include "URoteiroMensagens.h"
#include "UVerificaLayout.h"
#include "core/controles/UExecutorModal.h"
#include "core/funcoes/UDocumentos.h"
#include "purchasing/entry/UChavesNFeCTe.h"
#include "purchasing/entry/UFChaveNFeVinculadaCTe.h"
#include "purchasing/entry/UImportaCTeEntMat.h"
#include <gtest/gtest.h>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using namespace chavesnfecte;

namespace {

// A key from its first 43 digits' tail with its check digit (any text is
// taken: the window checks neither length nor digits).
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

const QString kBrancas = QString::fromUtf8("\r\rAs linhas em branco serão desconsideradas.");

TEST(ChavesNFeCTe, RegrasDaConfirmacao)
{
  const QString a = chave("1"), b = chave("2"), c = chave("3");
  EXPECT_FALSE(FChavesAlteradas({a, b}, {a, b}));
  EXPECT_TRUE(FChavesAlteradas({a, b}, {b, a}));
  EXPECT_TRUE(FChavesAlteradas({a}, {a, b}));
  EXPECT_TRUE(FChavesAlteradas({u' ' + a}, {a}));

  const struct {
    QStringList linhas;
    QStringList chaves;
    QString mensagem;
  } casos[] = {
    {{a, b}, {a, b}, recalculo()},
    // Kept exactly as typed; only blank lines are dropped.
    {{"  " + a + " ", "   ", b}, {"  " + a + " ", b}, recalculo() + kBrancas},
    // A key typed twice is listed twice; nothing checks length or digits.
    {{a, c, a}, {a, c, a}, recalculo()},
    {{a, "", "123", "ABC"}, {a, "123", "ABC"}, recalculo() + kBrancas},
    {{}, {}, recalculo()},
  };
  for (const auto& cs : casos) {
    SCOPED_TRACE(cs.linhas.join(u'|').toStdString());
    const TConfirmacaoChaves r = FConfirmaChaves(cs.linhas);
    EXPECT_EQ(r.chaves, cs.chaves);
    EXPECT_EQ(r.mensagem, cs.mensagem);
  }
}

// The window as its user reaches it: the entry window's "NF-e" button in
// each mode of the entry (consultation of a saved CT-e entry, its
// alteration, a new CT-e entry), the states of its buttons and grid, the
// keys typed, inserted and deleted, and the list the entry keeps.
class ChavesNFeCTeNaEntrada : public TesteJanelaEntrada {
protected:
  void SetUp() override
  {
    TesteJanelaEntrada::SetUp();
    for (const char* s :
         {"update or insert into MODELOSNF (MODELO, DESCRICAO, POSSUICHAVE) values ('55', 'NF-E', 1) matching (MODELO)",
          "update or insert into MODELOSNF (MODELO, DESCRICAO, POSSUICHAVE) values ('57', 'CT-E', 1) matching (MODELO)",
          "insert into FORNECE (CODFORNEC, NOME) values ('000050', 'TRANSP SUL')",
          "insert into CDOPERC (CODOPER, DESCRICAO, ATIVO, TPOPERACAO, GERALIVROS, GERAPAGAR, INTCXA) values "
          "('001', 'FRETE', 'S', '9', '2', 'N', '0')",
          "insert into NFENTRCMAT (CODEMPRESA, CODFORNEC, NUMERONF, DT_EMISSAO, DT_ENTRADA, NUMORD, SERIE, MODELO, "
          "TOTALNF) values ('01', '000050', '000000077', '2026-03-10', '2026-03-10', '000000000901', '1', '57', 80)"})
      executar(QString::fromUtf8(s));
    for (const char* fim : {"1", "2"})
      executar("insert into CHAVENFEVINCULADACTE_NFENTRCMAT (CODIGO, CODEMPRESA, CODFORNEC, NUMERONF, CHAVEACESSO, "
               "MODELOCHAVE) values (GEN_ID(GEN_CHAVENFEVINCULADACTE, 1), '01', '000050', '000000077', '" +
               chave(fim) + "', '55')");
    PRegistraChavesNFeVinculadasCTe();
    abreEntrada();
  }
  void TearDown() override
  {
    TExecutorModal::setExecutor({});
    entmat::PRegistraDialogoChavesNFe({});
    TesteJanelaEntrada::TearDown();
  }
  static QStringList grade(TFChaveNFeVinculadaCTe& j)
  {
    QStringList r;
    for (int i = 0; i < j.dbChavesVinculadas()->rowCount(); ++i)
      r << (j.dbChavesVinculadas()->item(i, 0) ? j.dbChavesVinculadas()->item(i, 0)->text() : QString());
    return r;
  }
  // The current cell opened with a double click, the text typed, ended with Enter.
  static void digitaNaGrade(TFChaveNFeVinculadaCTe& j, const QString& texto)
  {
    QTableWidget* g = j.dbChavesVinculadas();
    ASSERT_TRUE(teste::duploClique(g, g->currentRow()));
    QLineEdit* editor = nullptr;
    for (auto* c : g->viewport()->findChildren<QLineEdit*>())
      if (c->isVisible()) editor = c;
    ASSERT_TRUE(editor);
    QTest::keyClicks(editor, texto);
    QTest::keyClick(editor, Qt::Key_Return);
  }
  static void celula(TFChaveNFeVinculadaCTe& j, int linha) { ASSERT_TRUE(teste::clicaCelula(j.dbChavesVinculadas(), linha)); }
  // The model typed into the entry's field and left with Enter.
  void modelo(const char* m) { digitaNoCampo("ModeloNF", QString::fromLatin1(m)); }
};

TEST_F(ChavesNFeCTeNaEntrada, EstadosPorModoPeloBotaoDaEntrada)
{
  const QString k1 = chave("1"), k2 = chave("2"), k3 = chave("3"), k4 = chave("4");
  const QString modoConsulta = FMensagemModoConsulta();
  const QString excluir = QStringLiteral("Deseja excluir a chave?");
  const QString recalcula =
    QString::fromUtf8("Ao excluir a chave o preço de custo da NF-e será recalculado.\rDeseja continuar?");
  struct Caso {
    const char* nome;
    std::function<void()> modoDaEntrada;  // brings the entry to its mode
    const char* opcao;
    QStringList respostas;                // answers to the questions
    std::function<void(TFChaveNFeVinculadaCTe&)> passos;
    QStringList grade;                    // the grid when the window shows
    bool ok;                              // "&Ok" enabled
    bool editavel;
    QStringList lista;                    // the entry's list afterwards
    QStringList mensagens;
  };
  const std::vector<Caso> casos = {
    {"consulta: só mostra", [this] { consulta("77", "50"); }, "C", {},
     [](TFChaveNFeVinculadaCTe& j) {
       QTableWidget* g = j.dbChavesVinculadas();
       celula(j, 1);
       QTest::keyClick(g, Qt::Key_Insert);
       QTest::keyClick(g, Qt::Key_Delete, Qt::ControlModifier);
       QTest::keyClick(g, Qt::Key_Down);
       QTest::keyClick(g, Qt::Key_A);
       EXPECT_EQ(grade(j), (QStringList{chave("1"), chave("2")}));
       QTest::keyClick(&j, Qt::Key_Escape);
     },
     {k1, k2}, false, false, {k1, k2}, {modoConsulta, modoConsulta}},
    {"alteração confirmada sem mudança", [this] { teste::clica(e()->botao("BtAlt")); processa(); }, "A", {},
     [](TFChaveNFeVinculadaCTe& j) { teste::clica(j.BtOk()); },
     {k1, k2}, true, true, {k1, k2}, {}},
    {"alteração: Não à segunda pergunta, depois a exclusão", [] {}, "A", {"S", "N", "S", "S"},
     [](TFChaveNFeVinculadaCTe& j) {
       QTableWidget* g = j.dbChavesVinculadas();
       celula(j, 0);
       QTest::keyClick(g, Qt::Key_Delete, Qt::ControlModifier);
       EXPECT_EQ(g->rowCount(), 2);
       QTest::keyClick(g, Qt::Key_Delete, Qt::ControlModifier);
       EXPECT_EQ(grade(j), QStringList{chave("2")});
       teste::clica(j.BtOk());
     },
     {k1, k2}, true, true, {k2}, {excluir, recalcula, excluir, recalcula, recalculo()}},
    {"alteração: editada e cancelada", [] {}, "A", {},
     [](TFChaveNFeVinculadaCTe& j) {
       celula(j, 0);
       digitaNaGrade(j, chave("9"));
       teste::clica(j.BtCancelar());
     },
     {k2}, true, true, {k2}, {}},
    {"alteração: editada, Esc", [] {}, "A", {},
     [](TFChaveNFeVinculadaCTe& j) {
       celula(j, 0);
       digitaNaGrade(j, chave("9"));
       QTest::keyClick(&j, Qt::Key_Escape);
     },
     {k2}, true, true, {k2}, {}},
    {"inclusão de um CT-e: três chaves, uma inserida, uma em branco",
     [this] {
       mostra(e());
       teste::clica(e()->botao("BtCancelar"));
       processa();
       teste::clica(e()->botao("BtInc"));
       processa();
       digitaNoCampo("CodOper", QStringLiteral("1"));
       modelo("57");
       novasMensagens();
     },
     "I", {},
     [](TFChaveNFeVinculadaCTe& j) {
       QTableWidget* g = j.dbChavesVinculadas();
       // Down on the (empty) last line adds one; so on after each key.
       QTest::keyClick(g, Qt::Key_Down);
       digitaNaGrade(j, chave("1"));
       QTest::keyClick(g, Qt::Key_Down);
       digitaNaGrade(j, "  " + chave("3").left(40));
       QTest::keyClick(g, Qt::Key_Down);
       digitaNaGrade(j, chave("1"));
       // Insert puts a line before the current one.
       celula(j, 1);
       QTest::keyClick(g, Qt::Key_Insert);
       EXPECT_EQ(g->currentRow(), 1);
       digitaNaGrade(j, chave("4"));
       celula(j, 3);
       QTest::keyClick(g, Qt::Key_Down);
       digitaNaGrade(j, "   ");
       ASSERT_EQ(g->rowCount(), 5);
       teste::clica(j.BtOk());
     },
     {}, true, true, {k1, k4, "  " + k3.left(40), k1}, {recalculo() + kBrancas}},
  };
  const Caso* atual = nullptr;
  bool mostrada = false;
  TExecutorModal::setExecutor([&](QDialog* d) {
    auto* j = qobject_cast<TFChaveNFeVinculadaCTe*>(d);
    EXPECT_TRUE(j);
    if (!j) return 0;
    mostra(j);
    processa();
    // What the entry said on the way to its button, and on losing the focus
    // to this window, is its own.
    novasMensagens();
    mostrada = true;
    EXPECT_EQ(j->windowTitle(), "Chaves NF-e vinculadas ao CT-e");
    EXPECT_EQ(teste::problemasDeLayout(j), QStringList{});
    EXPECT_EQ(grade(*j), atual->grade);
    EXPECT_EQ(j->BtOk()->isEnabled(), atual->ok);
    EXPECT_TRUE(j->BtCancelar()->isEnabled());
    EXPECT_EQ(j->dbChavesVinculadas()->editTriggers() != QAbstractItemView::NoEditTriggers, atual->editavel);
    atual->passos(*j);
    processa();
    EXPECT_FALSE(j->isVisible());
    return j->result();
  });
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    c.modoDaEntrada();
    ASSERT_EQ(e()->estado().Opcao, QString::fromLatin1(c.opcao));
    novasMensagens();
    for (const QString& r : c.respostas) mensagens->responder(r == u"S");
    atual = &c;
    mostrada = false;
    ASSERT_TRUE(teste::clica(e()->botao("btChaveNFe")));
    processa();
    EXPECT_TRUE(mostrada);
    EXPECT_EQ(e()->estado().ChavesNFeVinculadas, c.lista);
    EXPECT_EQ(novasMensagens(), c.mensagens);
  }
}

} // namespace
