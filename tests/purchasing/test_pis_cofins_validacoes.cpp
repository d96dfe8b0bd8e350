// The PIS/COFINS list of an entry and its two checks of a CST and rate: the
// entry check of the window and the full check (entry and exit ranges, the
// operation that generates no PIS/COFINS, the rate against the branch's tax
// regime by PARADIV).
#include "UApoioCadastros.h"
#include "core/sessao/USessao.h"
#include "purchasing/fiscal/UCampoPisCofins.h"
#include "purchasing/fiscal/UCampoPisCofinsQt.h"
#include "purchasing/fiscal/UValidaPisCofins.h"
#include "core/controles/UNumEdit.h"
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

// An edit in memory: its text, number, state and focus.
class TCampoMemoria : public TCampoPisCofins {
public:
  // Both arguments have defaults, so a plain declaration stands for a blank CST or a zero rate.
  // Text and number are held apart: setting one leaves the other as it was.
  explicit TCampoMemoria(QString texto = {}, double valor = 0) : m_texto(std::move(texto)), m_valor(valor) {}
  QString texto() const override { return m_texto; }
  void setTexto(const QString& t) override { m_texto = t; }
  double valor() const override { return m_valor; }
  void setValor(double v) override { m_valor = v; }
  bool habilitado() const override { return m_habilitado; }
  void foca(bool mostraPagina) override
  {
    // Counting the calls lets a test tell "not focused" from "focused once"; no real widget is
    // involved.
    ++focos;
    paginaMostrada = mostraPagina;
  }
  bool m_habilitado = true;
  int focos = 0;
  // Holds the argument of the latest foca call. It is also false when foca was not called at all,
  // so read it together with focos.
  bool paginaMostrada = false;

private:
  QString m_texto;
  double m_valor;
};

class PisCofinsValidacoes : public TesteCadastro {
protected:
  // The value goes into the SQL as it stands, so a string brings its own quotes ("'50/51'") and a
  // number comes bare ("7.6"). Because of the matching clause a second call with the same key
  // rewrites its row, which the regime test uses to change one parameter from case to case.
  void paradiv(const char* chave, const QString& coluna, const QString& valor)
  {
    executar(QStringLiteral("update or insert into PARADIV (ID_DESCRICAO, %1) values ('%2', %3) matching (ID_DESCRICAO)")
               .arg(coluna, QLatin1String(chave), valor));
  }
  // The row is updated before the branch is set in the session, so whatever is read when the
  // branch is set already finds the new regime.
  void regime(const char* r)
  {
    executar(QStringLiteral("update FILIAIS set REGIMETRIBUTARIO = '%1' where CODEMPRESA = '01'").arg(QLatin1String(r)));
    TSessao::get()->setFilialLogada(QStringLiteral("01"));
  }
};

// Expected when the operation generates no PIS/COFINS and the CST is neither 98 nor 99. It differs
// from the text used for a rate above zero, which writes the parameter's name in mixed case, and
// the comparison is exact.
const QString kNaoGeraPis = QString::fromUtf8(
  "O tipo de operação do cabeçalho da nota possui marcado em seu cadastro o parâmetro \"NÃO GERAR VALOR PARA "
  "PIS/COFINS NA EMISSÃO DE NF\", portanto o CST do PIS deverá ser \"98 - Outras Operações de Entrada\" ou \"99 - "
  "Outras Operações\".");

TEST_F(PisCofinsValidacoes, ChecagemDeEntradaDaJanela)
{
  struct Caso {
    const char* cst;
    double aliq;
    // With false even an accepted pair answers false, and without a box: "50" with 1.65 is true
    // when the rate is checked and false when it is not.
    bool validaAliq;
    bool naoGera;
    bool esperado;
    // A CST out of range is wiped ("5" becomes blank), while a CST refused because of its rate
    // stays in the edit ("50" with rate 0 remains "50").
    const char* cstDepois;
    const char* mensagem; // nullptr: no box
  } casos[] = {
    {"", 1.65, true, false, true, "", nullptr},
    {"5", 1.65, true, false, false, "", "Favor preencher com um CST PIS de entrada de 50 à 98/99."},
    {"70", 0, true, false, true, "70", nullptr},
    {"79", 0, true, false, true, "79", nullptr},
    {"50", 0, true, false, false, "50",
     "O código CST PIS \"50\" informado para o produto \"000012\", exige uma alíquota maior que zero."},
    {"50", 1.65, true, false, true, "50", nullptr},
    {"50", 1.65, false, false, false, "50", nullptr},
    {"98", 1.65, true, false, true, "98", nullptr},
    {"50", -1, true, false, false, "50", "Para o CST informado a alíquota não deve ser negativo."},
    {"50", 100.01, true, false, false, "50", "Alíquota não pode ser maior que 100%."},
    {"50", 100, true, false, true, "50", nullptr},
    {"50", 0, true, true, false, "50", nullptr}, // message checked below
    {"98", 1, true, true, false, "98",
     "O tipo de operação do cabeçalho da nota possui marcado em seu cadastro o parâmetro \"Não gerar valor para "
     "PIS/COFINS na emissão de NF\", portanto as alíquotas de PIS/COFINS não podem ser maiores que 0,00."},
    {"99", 0, true, true, true, "99", nullptr},
  };
  TClassPisCofinsValidacoes v;
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.cst) + " " + std::to_string(c.aliq));
    // Drops what earlier steps left, so the list taken after the check holds the boxes of this
    // case alone.
    novasMensagens();
    TCampoMemoria cst(QString::fromLatin1(c.cst)), aliq(QString(), c.aliq);
    EXPECT_EQ(v.FValidaPisProduto(cst, aliq, c.validaAliq, c.naoGera, QStringLiteral("000012")), c.esperado);
    EXPECT_EQ(cst.texto(), QLatin1String(c.cstDepois));
    const QStringList msgs = novasMensagens();
    // This branch has to come first: the case "50" with naoGera carries nullptr as its message,
    // and the last branch would then demand that no box appeared.
    if (c.naoGera && !c.esperado && QLatin1String(c.cst) == u"50")
      EXPECT_EQ(msgs, QStringList{kNaoGeraPis});
    else if (c.mensagem)
      EXPECT_EQ(msgs, QStringList{QString::fromUtf8(c.mensagem)});
    else
      EXPECT_TRUE(msgs.isEmpty()) << msgs.join(QLatin1Char('|')).toStdString();
  }
  // A blank CST zeroes the rate; COFINS names itself.
  TCampoMemoria cst, aliq(QString(), 7);
  // The rate starts at 7 and the answer is still true: a blank CST is accepted here, unlike in the
  // full check, where it is refused with a message of its own.
  EXPECT_TRUE(v.FValidaCofinsProduto(cst, aliq, true, false, QString()));
  EXPECT_EQ(aliq.valor(), 0);
  TCampoMemoria cst2(QStringLiteral("1")), aliq2;
  EXPECT_FALSE(v.FValidaCofinsProduto(cst2, aliq2, true, false, QString()));
  EXPECT_EQ(ultimaMensagem(), QString::fromUtf8("Favor preencher com um CST COFINS de entrada de 50 à 98/99."));
  // A negative rate in a disabled rate edit moves the focus to the CST.
  TCampoMemoria cst3(QStringLiteral("50")), aliq3(QString(), -1);
  // A disabled edit cannot take the focus, so the check has to pick the CST instead; the counts
  // below show that it moved once and not to both edits.
  aliq3.m_habilitado = false;
  EXPECT_FALSE(v.FValidaPisProduto(cst3, aliq3, true, false, QString()));
  EXPECT_EQ(cst3.focos, 1);
  EXPECT_EQ(aliq3.focos, 0);
}

TEST_F(PisCofinsValidacoes, ChecagemCompletaSemRegime)
{
  struct Caso {
    int tipo; // 0 entry, 1 exit
    const char* cst;
    double aliq;
    bool naoGera;
    bool esperado;
    const char* mensagem;
  } casos[] = {
    {0, "", 1, false, false, "CST COFINS está em branco."},
    {0, "5", 1, false, false, "Favor preencher com um CST COFINS de entrada de 50 à 98/99."},
    {1, "49", 0, false, true, nullptr},
    {1, "50", 0, false, false, "Favor preencher com um CST COFINS de saída de 01 à 48/99."},
    {1, "01", 7.6, false, true, nullptr},
    {0, "98", 1.65, false, false,
     "O código CST COFINS informado corresponde a códigos com utilização de alíquotas iguais a zero."},
    {0, "50", 0, false, false,
     "O código CST COFINS informado corresponde a códigos com utilização de alíquotas diferentes de zero."},
    {0, "50", -2, false, false, "Alíquota de COFINS não pode ser menor que 0%."},
    {0, "50", 100.5, false, false, "Alíquota de COFINS não pode ser maior que 100%."},
    {0, "70", 0, false, true, nullptr},
    {0, "50", 0, true, false,
     "O tipo de operação do cabeçalho da nota possui marcado em seu cadastro o parâmetro \"Não gerar valor para "
     "PIS/COFINS na emissão de NF\", portanto somente os CST´s 98 ou 99 serão aceitos."},
    {1, "01", 0, true, false,
     "O tipo de operação do cabeçalho da nota possui marcado em seu cadastro o parâmetro \"Não gerar valor para "
     "PIS/COFINS na emissão de NF\", portanto somente os CST´s 49 ou 99 serão aceitos."},
    {0, "98", 1, true, false,
     "O tipo de operação do cabeçalho da nota possui marcado em seu cadastro o parâmetro \"Não gerar valor para "
     "PIS/COFINS na emissão de NF\", portanto as alíquotas  de PIS/COFINS não podem ser maiores que 0,00."},
    {0, "99", 0, true, true, nullptr},
  };
  TValidaPisCofins v(2);
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.cst) + " " + std::to_string(c.aliq) + " tipo " + std::to_string(c.tipo));
    novasMensagens();
    // One validator serves entry and exit cases, so the type is set before each check. It decides
    // the accepted range: "50" passes the range for type 0 and is refused for type 1, whose text
    // asks for 01 to 48/99.
    v.SetTipoMovimento(c.tipo);
    TCampoMemoria cst(QString::fromLatin1(c.cst)), aliq(QString(), c.aliq);
    // The third argument turns the rate check on and the fifth lets the check correct the edits.
    // Since a correction changes them, the edits are built anew for each case.
    EXPECT_EQ(v.FValidaCstCofins(cst, aliq, true, c.naoGera, true, false), c.esperado);
    const QStringList msgs = novasMensagens();
    if (c.mensagem)
      EXPECT_EQ(msgs, QStringList{QString::fromUtf8(c.mensagem)});
    else
      EXPECT_TRUE(msgs.isEmpty()) << msgs.join(QLatin1Char('|')).toStdString();
  }
  // The PIS text has one blank after "alíquotas"; the correction zeroes and focuses.
  v.SetTipoMovimento(0);
  TCampoMemoria cst(QStringLiteral("98")), aliq(QString(), 1);
  EXPECT_FALSE(v.FValidaCstPis(cst, aliq, true, true, true, false));
  EXPECT_TRUE(ultimaMensagem().contains(QString::fromUtf8("as alíquotas de PIS/COFINS")));
  TCampoMemoria cst2(QStringLiteral("99")), aliq2(QString(), 1.65);
  EXPECT_FALSE(v.FValidaCstPis(cst2, aliq2, true, false, true, false));
  // CST 99 takes no rate above zero, so the correction writes 0 over 1.65 and then focuses the
  // rate edit, asking for its page to be shown.
  EXPECT_EQ(aliq2.valor(), 0);
  EXPECT_EQ(aliq2.focos, 1);
  EXPECT_TRUE(aliq2.paginaMostrada);
  // Without correction nothing is changed; without the rate check an accepted CST answers false.
  TCampoMemoria cst3(QStringLiteral("7")), aliq3(QString(), 3);
  EXPECT_FALSE(v.FValidaCstPis(cst3, aliq3, true, false, false, false));
  // The leading zero is added even with the correction off. "07" is then refused because it lies
  // outside the entry range, but it is left in the edit.
  EXPECT_EQ(cst3.texto(), QStringLiteral("07"));
  EXPECT_EQ(aliq3.valor(), 3);
  EXPECT_EQ(cst3.focos + aliq3.focos, 0);
  // A disabled rate edit: a rate out of range sends the focus to the CST, a
  // rate refused for its CST leaves the CST alone.
  struct Foco {
    const char* cst;
    double aliq;
    // The first two rates, -1 and 101, lie outside 0 to 100 and send the focus to the CST. The
    // last two are valid numbers that do not suit their CST, and there the count stays 0.
    int focosCst;
  } focos[] = {{"50", -1, 1}, {"50", 101, 1}, {"99", 1.65, 0}, {"50", 0, 0}};
  for (const auto& f : focos) {
    SCOPED_TRACE(std::string(f.cst) + " " + std::to_string(f.aliq));
    TCampoMemoria c(QString::fromLatin1(f.cst)), a(QString(), f.aliq);
    a.m_habilitado = false;
    EXPECT_FALSE(v.FValidaCstCofins(c, a, true, false, true, false));
    EXPECT_EQ(c.focos, f.focosCst);
    // The rate is zeroed although its edit is disabled; being disabled affects the focus, not the
    // correction.
    EXPECT_EQ(a.valor(), 0);
  }
  TCampoMemoria cst4(QStringLiteral("50")), aliq4(QString(), 1.65);
  novasMensagens();
  EXPECT_FALSE(v.FValidaCstPis(cst4, aliq4, false, false, true, false));
  EXPECT_TRUE(novasMensagens().isEmpty());
  // Fifty codes are what 01 to 49 plus 99 add up to. The "49" accepted in the table above belongs
  // to them.
  EXPECT_EQ(v.CstsSaida().split(QLatin1Char('/')).size(), 50);
}

TEST_F(PisCofinsValidacoes, RegimeTributarioPeloParadiv)
{
  // The regime check covers just the CSTs in these lists, one list per direction. That is why "52"
  // with rate 1 passes in the table below while "50" with the same rate is refused.
  paradiv("VALIDACSTPISCOFINSENTRADA", "CAMPOSTRING", "'50/51'");
  paradiv("VALIDACSTPISCOFINSSAIDA", "CAMPOSTRING", "'01'");
  paradiv("COFINSLUCROREAL", "CAMPOFLOAT", "7.6");
  paradiv("COFINSLUCROPRESUMIDO", "CAMPOFLOAT", "3");
  paradiv("PISLUCROREAL", "CAMPOFLOAT", "1.65");
  const QString msgReal = QString::fromUtf8("Para o regime tribtário da empresa a alíquota de entrada de COFINS deve ser igual 7,60.");
  struct Caso {
    // The values 0 and 3 check nothing, 1 shows the message but still accepts, and 2 shows it and
    // refuses. The same pair, "50" with rate 1 under regime R, runs through all four.
    int validar;
    const char* regime;
    int tipo;
    const char* cst;
    double aliq;
    bool esperado;
    QString mensagem;
  } casos[] = {
    {0, "R", 0, "50", 1, true, {}},
    {3, "R", 0, "50", 1, true, {}},
    {1, "R", 0, "50", 1, true, msgReal},
    {2, "R", 0, "50", 1, false, msgReal},
    {2, "R", 0, "50", 7.6, true, {}},
    {2, "R", 0, "52", 1, true, {}}, // not in the list
    {2, "S", 0, "50", 1, true, {}},
    {2, "P", 0, "50", 1, false,
     QString::fromUtf8("Para o regime tribtário da empresa a alíquota de entrada de COFINS deve ser igual 3,00.")},
    {2, "R", 1, "01", 1, false,
     QString::fromUtf8("Para o regime tribtário da empresa a alíquota de saída de COFINS deve ser igual 7,60.")},
  };
  TValidaPisCofins v(0);
  for (const auto& c : casos) {
    SCOPED_TRACE(std::to_string(c.validar) + c.regime + c.cst);
    // The validator already exists when this row is written, so the parameter has to be read after
    // construction for the cases to differ.
    paradiv("VALIDARPISCOFINS", QStringLiteral("CAMPOINTEGER"), QString::number(c.validar));
    regime(c.regime);
    novasMensagens();
    v.SetTipoMovimento(c.tipo);
    TCampoMemoria cst(QString::fromLatin1(c.cst)), aliq(QString(), c.aliq);
    EXPECT_EQ(v.FValidaCstCofins(cst, aliq, true, false, true, false), c.esperado);
    EXPECT_EQ(novasMensagens(), c.mensagem.isEmpty() ? QStringList() : QStringList{c.mensagem});
    // A refusal with the correction on zeroes the rate. The warning of mode 1 counts as accepted,
    // so its rate is not looked at here.
    if (!c.esperado) EXPECT_EQ(aliq.valor(), 0);
  }
  // PIS reads its own keys.
  paradiv("VALIDARPISCOFINS", QStringLiteral("CAMPOINTEGER"), QStringLiteral("2"));
  regime("R");
  v.SetTipoMovimento(0);
  TCampoMemoria cst(QStringLiteral("50")), aliq(QString(), 7.6);
  // 7.6 is the right rate for COFINS under this regime, so a refusal proves that PIS is compared
  // with PISLUCROREAL, 1.65.
  EXPECT_FALSE(v.FValidaCstPis(cst, aliq, true, false, true, false));
  EXPECT_EQ(ultimaMensagem(),
            QString::fromUtf8("Para o regime tribtário da empresa a alíquota de entrada de PIS deve ser igual 1,65."));
}

TEST_F(PisCofinsValidacoes, ListaDeMateriais)
{
  // The two flags differ on purpose, so that swapping PIS and COFINS would show. Product 000013
  // gets no row and must come out with PisST false.
  executar(QStringLiteral("insert into PRODUTODETALHE (CODPROD, PISENT_ST, COFINSENT_ST) values ('000012', 1, 0)"));
  TClassPisCofinsValidacoes v;
  EXPECT_EQ(v.FValorPisItem(QStringLiteral("000012")), 0);
  EXPECT_EQ(v.FTotalPis(), 0);
  EXPECT_EQ(v.Itens().UltimoIndice(), -1);
  v.PAdicionaItem(conexao(), QStringLiteral("000012"), QStringLiteral("50"), QStringLiteral("50"), 1.65, 7.6, 100,
                  0, 2, 1.5, 7);
  // The same product again is ignored: the count below is 2, and the item keeps CST 50 and base
  // 100 instead of taking 70 and 999.
  v.PAdicionaItem(conexao(), QStringLiteral("000012"), QStringLiteral("70"), QStringLiteral("70"), 0, 0, 999, 0, 1,
                  0, 0);
  v.PAdicionaItem(conexao(), QStringLiteral("000013"), QStringLiteral("50"), QStringLiteral("50"), 1.65, 7.6, 0.5,
                  0, 1, 0.004, 0.01);
  ASSERT_EQ(v.Itens().Count(), 2);
  // The pointer is read again after the additional base and the update, so both must change the
  // item in place. It is not used once the item has been removed.
  const TClassPisCofins* a = v.FLocalizaItem(QStringLiteral("000012"));
  EXPECT_EQ(a->CstPis, QStringLiteral("50"));
  EXPECT_EQ(a->ValorBase, 100);
  EXPECT_TRUE(a->PisST);
  EXPECT_FALSE(a->CofinsST);
  EXPECT_FALSE(v.FLocalizaItem(QStringLiteral("000013"))->PisST);
  // Base 100 + 0.005 rounds half away from zero to 100.01.
  v.PAtribuiBaseAdicional(QStringLiteral("000012"), 0.005);
  EXPECT_DOUBLE_EQ(a->FBaseCalculo(), 100.01);
  EXPECT_DOUBLE_EQ(v.FValorPisItem(QStringLiteral("000012")), 1.65);
  EXPECT_DOUBLE_EQ(v.FValorCofinsItem(QStringLiteral("000012")), 7.6);
  // The totals add the amounts given with the items, not base times rate: 1.5 + 0.004 = 1.504,
  // rounded to 1.5. For COFINS, 7 + 0.01 = 7.01.
  EXPECT_DOUBLE_EQ(v.FTotalPis(), 1.5);
  EXPECT_DOUBLE_EQ(v.FTotalCofins(), 7.01);
  v.PAtualizaItem(QStringLiteral("000012"), QStringLiteral("51"), QStringLiteral("52"), 2, 3, 10, 1, 1, 0, 0);
  EXPECT_EQ(a->CstCofins, QStringLiteral("52"));
  // The update replaces the base but keeps the additional 0.005 set before: 10 + 0.005 rounds to
  // 10.01.
  EXPECT_DOUBLE_EQ(a->FBaseCalculo(), 10.01);
  v.PRemoveItem(QStringLiteral("000012"));
  EXPECT_EQ(v.Itens().Count(), 1);
  v.PLimpaItens();
  EXPECT_EQ(v.Itens().UltimoIndice(), -1);
  // 50 to 98 are 49 codes, and 99 makes 50.
  EXPECT_EQ(TClassPisCofinsValidacoes::FCstsEntrada().split(QLatin1Char('/')).size(), 50);
}

TEST_F(PisCofinsValidacoes, CorrecaoNaJanelaMostraAFichaDoCampo)
{
  // The materials register's layout: the entry CSTs on a second tab.
  QTabWidget abas;
  // The first tab added becomes the current one, so the window opens on the exit page and the
  // edits under test start out hidden.
  auto* saida = new QWidget;
  auto* entrada = new QWidget;
  abas.addTab(saida, QStringLiteral("Saída"));
  abas.addTab(entrada, QStringLiteral("Entrada"));
  auto* editCst = new QLineEdit(entrada);
  auto* editAliq = new TNumEdit(entrada);
  abas.show();
  processa();
  editCst->setText(QStringLiteral("99"));
  editAliq->setValue(1.65);
  TCampoPisCofinsQt cst(editCst), aliq(editAliq);
  TValidaPisCofins v(0);
  // Entry CST 99 with 1.65 is refused and corrected. Focus cannot go to an edit on a hidden page,
  // so the page has to be switched first; the three checks below cover page, value and focus.
  EXPECT_FALSE(v.FValidaCstCofins(cst, aliq, true, false, true, false));
  processa();
  EXPECT_EQ(abas.currentWidget(), entrada);
  EXPECT_EQ(editAliq->Value(), 0);
  EXPECT_TRUE(editAliq->hasFocus());
}

} // namespace
