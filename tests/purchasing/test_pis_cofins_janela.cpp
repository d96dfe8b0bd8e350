// The PIS/COFINS of the entry window: the header group opened by option and
// operation, the header checks, and the item's proposal from the material.
#include "UJanelaEntradaTeste.h"
#include "core/controles/UNumEdit.h"
#include "core/controles/UServicosJanelas.h"
#include "purchasing/entry/UFEntMat.h"
#include <QTabWidget>
#include <QLineEdit>
#include <QApplication>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Checks the window's PIS/COFINS edits at two levels over the same seeded rows. The tests of this
// fixture set the option and the edits in code and call the window's methods one by one, so each
// rule is reached alone. The fixture derived from it adds two saved entries and goes through
// clicks and keystrokes in a single sequence, where each step starts from the state the last one
// left. Both depend on the option kept in the window's state and on the list of the entry's items,
// which the proposal and the load fill and the item display reads.
class PisCofinsJanela : public TesteJanelaEntrada {
protected:
  void SetUp() override
  {
    TesteJanelaEntrada::SetUp();
    // Each row serves a case below. Regime 'R' lets model "06" multiply the base, operation 002
    // differs from 001 by NAOGERAPISCOFINS, and PARATLM holds the default rates. Material 000012
    // has an empty PIS CST, a zero rate and the PIS flag set, so it needs the defaults and is
    // locked; 000013 brings its own CSTs and rates. The deletes come before their inserts so that
    // PARAFAT and PARATLM hold one row each.
    for (const char* s : {
           "update FILIAIS set ESTADO = 'SP', REGIMETRIBUTARIO = 'R' where CODEMPRESA = '01'",
           "update or insert into ESTADOS (ESTADO, ALIQICM) values ('SP', 18) matching (ESTADO)",
           "update PARAMAT set FORMULAPC = 'MF_PRECONF', MASCARAQUANT = ''",
           "delete from PARAFAT",
           "insert into PARAFAT (FORMULAPV, ATUALIZARPV, DECIMAISQTDEENT, DECIMAISVLRENT) values ('MF_PC', '0', 2, 2)",
           teste::kSemGuardaParatlm, "delete from PARATLM",
           "insert into PARATLM (PERCPIS, PERCCOFINS) values (1.65, 7.6)",
           "insert into CDOPERC (CODOPER, DESCRICAO, ATIVO, TPOPERACAO, STNFNAODESTACA, NAOGERAPISCOFINS) "
           "values ('001', 'COMPRA', 'S', '9', 'N', 0)",
           "insert into CDOPERC (CODOPER, DESCRICAO, ATIVO, TPOPERACAO, STNFNAODESTACA, NAOGERAPISCOFINS) "
           "values ('002', 'SEM PIS', 'S', '9', 'N', 1)",
           "insert into MATERIAIS (CODMAT, DESCRICAO, PISENT_CST, ALIQPISENT, PISENT_ST, COFINSENT_ST) "
           "values ('000012', 'LIXA', '', 0, 1, 0)",
           "insert into MATERIAIS (CODMAT, DESCRICAO, PISENT_CST, COFINSENT_CST, ALIQPISENT, ALIQCOFINSENT) "
           "values ('000013', 'COLA', '73', '73', 2, 9)",
         })
      executar(QString::fromUtf8(s));
    // The window is opened after the seeding, so whatever it reads while opening already finds
    // these rows.
    abreEntrada();
  }
  QLineEdit* ed(const char* n) const { return e()->edit(QString::fromLatin1(n)); }
  TNumEdit* num(const char* n) const { return e()->numero(QString::fromLatin1(n)); }
  void mostraGrupo()
  {
    // The header checks pass without looking at anything while these edits are hidden, so a test
    // that wants a check to refuse something has to show them first.
    for (const char* n : {"CstPisCab", "AliqPisCab", "BasePisCab", "CstCofinsCab", "AliqCofinsCab", "BaseCofinsCab"})
      e()->campo(QString::fromLatin1(n))->setVisible(true);
  }
};

TEST_F(PisCofinsJanela, GrupoDoCabecalhoPorOpcaoEOperacao)
{
  // The group opens for inclusion and alteration, and only with an operation that generates
  // PIS/COFINS. Code 999 is not in CDOPERC and closes it just as 002 does.
  struct Caso {
    const char* opcao;
    const char* oper;
    bool aberto;
  } casos[] = {{"I", "001", true}, {"A", "001", true}, {"C", "001", false},
               {"E", "001", false}, {"I", "002", false}, {"I", "999", false}};
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.opcao) + c.oper);
    e()->estado().Opcao = QLatin1String(c.opcao);
    // The edits are filled again before each case. Without this, the empty edits left by one
    // closed case would satisfy the next even if closing had stopped clearing them.
    ed("CstPisCab")->setText(QStringLiteral("50"));
    num("AliqPisCab")->setValue(1.65);
    num("BaseCofinsCab")->setValue(10);
    num("ValorPisCab")->setValue(3);
    ed("ModeloNF")->setText(QStringLiteral("55"));
    e()->PHabilitaPisCofinsCab(QLatin1String(c.oper));
    EXPECT_EQ(ed("CstPisCab")->isEnabled(), c.aberto);
    EXPECT_EQ(num("BaseCofinsCab")->isEnabled(), c.aberto);
    // Closing must clear as well as disable, or the values of a former operation would stay in
    // edits the user can no longer reach.
    if (!c.aberto) {
      EXPECT_TRUE(ed("CstPisCab")->text().isEmpty());
      EXPECT_EQ(num("AliqPisCab")->Value(), 0);
      EXPECT_EQ(num("BaseCofinsCab")->Value(), 0);
    }
  }
  // Model 06 of a branch of regime "R": base times rate.
  e()->estado().Opcao = QStringLiteral("I");
  // The regime comes from the branch row and only the model changes between the two answers. With
  // "06" the amount is 200 x 1.65% = 3.3.
  ed("ModeloNF")->setText(QStringLiteral("06"));
  num("BasePisCab")->setValue(200);
  num("AliqPisCab")->setValue(1.65);
  EXPECT_TRUE(e()->FHabilitaBasePisCofinsCab());
  EXPECT_DOUBLE_EQ(num("ValorPisCab")->Value(), 3.3);
  ed("ModeloNF")->setText(QStringLiteral("55"));
  EXPECT_FALSE(e()->FHabilitaBasePisCofinsCab());
}

TEST_F(PisCofinsJanela, ChecagensDoCabecalho)
{
  e()->estado().Opcao = QStringLiteral("I");
  e()->PHabilitaPisCofinsCab(QStringLiteral("001"));
  // Hidden, the group's checks pass.
  EXPECT_TRUE(e()->FValidaCstPisCab());
  // Code 05 with a rate above zero is refused once the group is visible, so this pass is due to
  // the hidden edits and not to the values.
  EXPECT_TRUE(e()->FValidaCstAliquota(QStringLiteral("PIS"), QStringLiteral("05"), 1));
  mostraGrupo();
  EXPECT_FALSE(e()->FValidaCstPisCab());
  EXPECT_EQ(ultimaMensagem(), QString::fromUtf8("CST PIS deverá ser informado."));
  EXPECT_FALSE(e()->FValidaCstCofinsCab());
  EXPECT_EQ(ultimaMensagem(), QString::fromUtf8("CST COFINS deverá ser informado."));

  // "5" becomes "05" and the rate's check reports an exit CST.
  ed("CstPisCab")->setText(QStringLiteral("5"));
  // Setting the text in code does not pad it; the padding belongs to the exit handler, which is
  // therefore called by hand. The rate check that follows needs the padded code.
  e()->CstPisCabExit();
  EXPECT_EQ(ed("CstPisCab")->text(), QStringLiteral("05"));
  num("AliqPisCab")->setValue(1.65);
  EXPECT_FALSE(e()->FValidaAliqPisCab());
  EXPECT_EQ(ultimaMensagem(), QString::fromUtf8("O código CST informado para PIS é para operações de saída."));
  // A rate outside the range is refused and also zeroed, so the wrong value does not stay in the
  // edit.
  num("AliqCofinsCab")->setValue(100.5);
  EXPECT_FALSE(e()->FValidaAliqCofinsCab());
  EXPECT_EQ(ultimaMensagem(), QString::fromUtf8("Alíquota COFINS deve estar entre 0 e 100%!"));
  EXPECT_EQ(num("AliqCofinsCab")->Value(), 0);

  // The base against the total, with a tolerance of 0.0001.
  num("TotalNf")->setValue(100);
  ed("CstPisCab")->setText(QStringLiteral("01"));
  num("BasePisCab")->setValue(0);
  // Empties the messages gathered so far, so that the exact list compared next holds only what the
  // base check adds.
  novasMensagens();
  // A zero base under CST 01 brings a warning, yet the check still returns true and does not hold
  // the user. CST 98 with the same zero base does not even warn.
  EXPECT_TRUE(e()->FValidaBasePisCab());
  EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8("Base PIS deve ser maior de zero.")});
  ed("CstPisCab")->setText(QStringLiteral("98"));
  EXPECT_TRUE(e()->FValidaBasePisCab());
  EXPECT_TRUE(novasMensagens().isEmpty());
  // The excess of 0.01 is above the tolerance, so this time the check refuses, and it puts the
  // total of 100 back as the base.
  num("BasePisCab")->setValue(100.01);
  EXPECT_FALSE(e()->FValidaBasePisCab());
  EXPECT_EQ(ultimaMensagem(), QString::fromUtf8("A base de cálculo do PIS não pode ser maior que o valor da NF."));
  EXPECT_EQ(num("BasePisCab")->Value(), 100);
}

TEST_F(PisCofinsJanela, PropostaDoItemPeloMaterial)
{
  ed("CodOper")->setText(QStringLiteral("001"));
  ed("CodMat")->setText(QStringLiteral("000012"));
  num("Quantidade")->setValue(2);
  num("PrecoNf")->setValue(50);
  // The proposal works from the operation and the material now in the edits, so both have to be
  // set before each call.
  e()->PSugerePisCofinsItem();
  // Empty CSTs propose "50"; zero rates come from PARATLM; PIS is locked by its ST flag.
  EXPECT_EQ(ed("CstPisEnt")->text(), QStringLiteral("50"));
  EXPECT_EQ(ed("CstCofinsEnt")->text(), QStringLiteral("50"));
  EXPECT_DOUBLE_EQ(num("AliqPisEnt")->Value(), 1.65);
  EXPECT_DOUBLE_EQ(num("AliqCofinsEnt")->Value(), 7.6);
  // The lock follows each tax's own flag: PISENT_ST is 1 and COFINSENT_ST is 0. The locked PIS
  // edits still receive their proposed values.
  EXPECT_FALSE(ed("CstPisEnt")->isEnabled());
  EXPECT_FALSE(num("AliqPisEnt")->isEnabled());
  EXPECT_TRUE(ed("CstCofinsEnt")->isEnabled());
  // Besides filling the edits, the proposal enters the material in the entry's list, where later
  // calls look it up.
  ASSERT_TRUE(e()->ValidaPisCofins().FLocalizaItem(QStringLiteral("000012")));

  ed("CodMat")->setText(QStringLiteral("000013"));
  e()->PSugerePisCofinsItem();
  // The material's own 73 and 9 win over the defaults of 50 and 7.6. The PIS edits are enabled
  // again, so the lock of one material does not carry over to the next.
  EXPECT_EQ(ed("CstPisEnt")->text(), QStringLiteral("73"));
  EXPECT_DOUBLE_EQ(num("AliqCofinsEnt")->Value(), 9);
  EXPECT_TRUE(ed("CstPisEnt")->isEnabled());

  // An operation that generates none: "98", zeros and the edits closed.
  ed("CodOper")->setText(QStringLiteral("002"));
  // This material has no row in MATERIAIS, so the 98 and the zeros follow from the operation
  // alone. It still enters the list, which ends with one item for each of the three codes.
  ed("CodMat")->setText(QStringLiteral("000014"));
  e()->PSugerePisCofinsItem();
  EXPECT_EQ(ed("CstPisEnt")->text(), QStringLiteral("98"));
  EXPECT_EQ(ed("CstCofinsEnt")->text(), QStringLiteral("98"));
  EXPECT_EQ(num("AliqPisEnt")->Value(), 0);
  EXPECT_FALSE(num("AliqCofinsEnt")->isEnabled());
  EXPECT_EQ(e()->ValidaPisCofins().Itens().Count(), 3);
}

TEST_F(PisCofinsJanela, ItemMostradoPelaListaDaNota)
{
  executar(QStringLiteral("insert into NFENTRCMAT (CODEMPRESA, CODFORNEC, NUMERONF, MODELO, TOTALNF, CODOPER) "
                          "values ('01', '000010', '000000123', '55', 100, '001')"));
  // The saved CSTs and rates differ on purpose from those of the material, 73 with 2 and 9, so the
  // values shown can only come from the saved item.
  executar(QStringLiteral("insert into NFENTRIMAT (CODEMPRESA, NUMERONF, CODFORNEC, CODMAT, QUANTIDADE, PRECONF, "
                          "CSTPIS, CSTCOFINS, ALIQPIS, ALIQCOFINS, VLRPIS, VLRCOFINS) values ('01', '000000123', "
                          "'000010', '000013', 2, 50, '50', '51', 2, 8, 2, 8)"));
  ed("CodOper")->setText(QStringLiteral("001"));
  ed("CodFornec")->setText(QStringLiteral("000010"));
  ed("NumeroNf")->setText(QStringLiteral("123"));
  num("TotalNf")->setValue(100);
  // How the items count in the sharing depends on the tab given in the note, so the header page is
  // put in front before the note is built. The list must also be loaded before an item is shown,
  // because the display looks the material up there.
  e()->PageEntMat()->setCurrentWidget(e()->Cabecalho());
  entmat::PCarregaPisCofinsItens(conexao(), e()->FNotaPisCofins(), e()->ValidaPisCofins());
  ed("CodMat")->setText(QStringLiteral("000013"));
  e()->PMostraPisCofinsItem();
  EXPECT_EQ(ed("CstCofinsEnt")->text(), QStringLiteral("51"));
  EXPECT_DOUBLE_EQ(num("AliqCofinsEnt")->Value(), 8);
  EXPECT_DOUBLE_EQ(num("ValorPis")->Value(), 2);   // 100 x 2%
  EXPECT_DOUBLE_EQ(num("ValorCofins")->Value(), 8);
  ed("CodMat")->setText(QStringLiteral("000012"));
  e()->PMostraPisCofinsItem();
  // A material absent from the list clears the edits, so the values of the item shown before do
  // not pass for its own.
  EXPECT_TRUE(ed("CstPisEnt")->text().isEmpty());
  EXPECT_EQ(num("ValorCofins")->Value(), 0);
}

} // namespace

// The PIS/COFINS edits as a user meets them, step by step from the window's
// buttons: the header group (hidden on this program's layout, but opened and
// closed by option and operation), the always-closed amount edits, and the
// item's edits proposed from the material, locked by its ST flag or by an
// operation that generates no PIS/COFINS, with the item amounts that follow
// the rates typed.
class PisCofinsPeloUsuario : public PisCofinsJanela {
protected:
  void SetUp() override
  {
    // The base fixture has already opened the window, which does no harm because these entries are
    // read only when a step types their key. Entry 123 uses the operation that generates
    // PIS/COFINS and has header CSTs and rates saved; entry 124 uses the one that does not.
    // Neither has items, so opening their items tab starts an inclusion.
    PisCofinsJanela::SetUp();
    for (const char* s : {
           "insert into FORNECE (CODFORNEC, NOME) values ('000010', 'BETA INSUMOS')",
           "insert into CFOP (CFOP, DESCRICAO) values ('1102', 'COMPRA')",
           "insert into NFENTRCMAT (CODEMPRESA, CODFORNEC, NUMERONF, DT_EMISSAO, DT_ENTRADA, NUMORD, SERIE, MODELO, "
           "TOTALNF, CODOPER, NOP, CSTPISCAB, ALIQPISCAB, CSTCOFINSCAB, ALIQCOFINSCAB) values ('01', '000010', "
           "'000000123', '2026-03-10', '2026-03-10', '000000000555', '1', '55', 100, '001', '1102/    ', '50', 1.65, "
           "'50', 7.6)",
           "insert into NFENTRCMAT (CODEMPRESA, CODFORNEC, NUMERONF, DT_EMISSAO, DT_ENTRADA, NUMORD, SERIE, MODELO, "
           "TOTALNF, CODOPER, NOP) values ('01', '000010', '000000124', '2026-03-10', '2026-03-10', '000000000556', "
           "'1', '55', 100, '002', '1102/    ')",
         })
      executar(QString::fromUtf8(s));
  }
  // The controls watched, and those of them that are enabled now.
  QStringList habilitados() const
  {
    // The names come out in the order of this list and are compared as a list, so expected sets
    // must keep the same order. An edit inside a disabled parent also counts as disabled. The
    // amount and total edits are watched although no step expects them, which proves that they
    // stay closed throughout.
    QStringList r;
    for (const char* n : {"CstPisCab", "AliqPisCab", "BasePisCab", "CstCofinsCab", "AliqCofinsCab", "BaseCofinsCab",
                          "ValorPisCab", "ValorCofinsCab", "CstPisEnt", "AliqPisEnt", "CstCofinsEnt", "AliqCofinsEnt",
                          "ValorPis", "ValorCofins", "medTotalPis", "medTotalCofins"})
      if (e()->campo(QString::fromLatin1(n))->isEnabled()) r << QString::fromLatin1(n);
    return r;
  }
  // The edit given the focus, the text typed over what it shows, and Enter.
  void digitaESai(const char* nome, const QString& texto)
  {
    QLineEdit* campo = e()->edit(QString::fromLatin1(nome));
    campo->setFocus();
    processa();
    // Selecting first makes the keys replace the old text instead of adding to it. Real keystrokes
    // are used because setText() would bypass the filtering of typed keys, and Enter is what makes
    // the edit run its exit checks.
    campo->selectAll();
    QTest::keyClicks(campo, texto);
    tecla(Qt::Key_Return);
    processa();
  }
  void digitaChave(const char* numero)
  {
    // The digits are added to what the edits hold, so the key must be typed into an empty one, as
    // after a click on one of the action buttons. The supplier comes last because Enter on it
    // completes the key and brings the entry.
    QTest::keyClicks(e()->edit("NumeroNf"), QString::fromLatin1(numero));
    e()->edit("CodFornec")->setFocus();
    processa();
    QTest::keyClicks(e()->edit("CodFornec"), QStringLiteral("000010"));
    tecla(Qt::Key_Return);
    processa();
  }
  void clicaEm(const char* botao)
  {
    teste::clica(e()->botao(QString::fromLatin1(botao)));
    processa();
  }
  // The item abandoned and the header left with Esc: the window idle again.
  void voltaAoOcio()
  {
    // The item has to be cancelled first; Esc then leaves the header. A step that starts another
    // consultation or an exclusion needs both done.
    clicaEm("BtCancelarItens");
    tecla(Qt::Key_Escape);
    processa();
  }
  void fichaItens()
  {
    QTabWidget* paginas = e()->PageEntMat();
    // The click lands on the tab itself, at the place the tab bar reports for the items page, so
    // the page changes the way a user changes it.
    QTest::mouseClick(paginas->tabBar(), Qt::LeftButton, {},
                      paginas->tabBar()->tabRect(paginas->indexOf(e()->FichaItens())).center());
    processa();
  }
};

TEST_F(PisCofinsPeloUsuario, EstadosPisCofinsPeloUsuario)
{
  // The names must stand in the order in which habilitados() reports them.
  const QStringList grupo = {"CstPisCab", "AliqPisCab", "BasePisCab", "CstCofinsCab", "AliqCofinsCab", "BaseCofinsCab"};
  const QString msgCofinsZero =
    QString::fromUtf8("O código CST COFINS \"50\" informado para o produto \"\", exige uma alíquota maior que zero.");
  const QString msgSemItens = QString::fromUtf8(
    "Não existem itens cadastrados para este cabeçalho!\rInclua itens, ou para abandonar esta ficha pressione o "
    "botão \"Finaliza NF\"!\rObservação: o cabeçalho da Nf continuará gravado.\rPara excluí-lo, estando na ficha "
    "\"Cabeçalho\" pressione o botão de exclusão.");
  // The steps run on one window and cannot be reordered or run alone. The enabled set is checked
  // in each of them, while an empty message demands that no box appeared at all. An empty confere
  // means there is nothing more to check.
  struct Passo {
    const char* descricao;
    std::function<void()> acao;
    QStringList habilitados;
    QString mensagem; // the last box of the step; empty: none
    std::function<void()> confere;
  } passos[] = {
    {"ocioso", [] {}, {}, {}, {}},
    {"inclusão sem operação", [&] { teste::clica(e()->botao("BtInc")); }, {}, {}, {}},
    {"inclusão, operação que gera PIS/COFINS",
     [&] { QTest::keyClicks(ed("CodOper"), QStringLiteral("001")); }, grupo, {}, {}},
    {"inclusão, operação que não gera PIS/COFINS",
     [&] {
       // Without the selection the digits would follow the 001 of the step before. No Enter is
       // sent in either step, so the group must follow the operation's text while it is being
       // typed.
       ed("CodOper")->selectAll();
       QTest::keyClicks(ed("CodOper"), QStringLiteral("002"));
     },
     {}, {},
     [&] {
       EXPECT_TRUE(ed("CstPisCab")->text().isEmpty());
       EXPECT_EQ(num("AliqCofinsCab")->Value(), 0);
     }},
    {"inclusão cancelada", [&] { teste::clica(e()->botao("BtCancelar")); }, {}, {}, {}},
    {"consulta da entrada", [&] {
       clicaEm("BtCons");
       digitaChave("123");
     },
     {}, {},
     [&] {
       // The saved entry has CST 50 and a rate of 1.65, but a consultation closes the group and
       // closing clears it, so the edits are empty.
       EXPECT_TRUE(ed("CstPisCab")->text().isEmpty());
       EXPECT_EQ(num("AliqPisCab")->Value(), 0);
     }},
    {"Esc", [&] { tecla(Qt::Key_Escape); processa(); }, {}, {}, {}},
    {"alteração da entrada", [&] {
       // This is the same entry as in the consultation, so the group opening here is due to the
       // option and not to the data.
       clicaEm("BtAlt");
       digitaChave("123");
     },
     grupo, {}, {}},
    {"alteração cancelada", [&] { tecla(Qt::Key_Escape); processa(); }, {}, {}, {}},
    // The header group stays closed while the items of a consulted entry are
    // entered.
    {"consulta, ficha de itens: inclusão do primeiro item", [&] {
       // The entry has no items, so its items tab shows the notice and starts the first one. No
       // material is chosen yet, and the four item edits are all open.
       clicaEm("BtCons");
       digitaChave("123");
       fichaItens();
     },
     {"CstPisEnt", "AliqPisEnt", "CstCofinsEnt", "AliqCofinsEnt"}, msgSemItens, {}},
    // The material with PIS of entries tax-substituted: its PIS is proposed
    // ("50" for an empty CST, the default rate for a zero one) and locked.
    {"material com PIS substituído", [&] {
       // The short code is completed to 000012 when the edit is left. Quantity and price make
       // goods of 2 x 50 = 100, the value on which the rate of 7.6 typed further on gives an
       // amount of 7.6.
       digitaESai("CodMat", QStringLiteral("12"));
       digitaESai("Quantidade", QStringLiteral("2"));
       digitaESai("PrecoNf", QStringLiteral("50"));
     },
     QStringList{"CstCofinsEnt", "AliqCofinsEnt"}, {},
     [&] {
       EXPECT_EQ(ed("CstPisEnt")->text(), QStringLiteral("50"));
       EXPECT_DOUBLE_EQ(num("AliqPisEnt")->Value(), 1.65);
       EXPECT_EQ(ed("CstCofinsEnt")->text(), QStringLiteral("50"));
       EXPECT_DOUBLE_EQ(num("AliqCofinsEnt")->Value(), 7.6);
     }},
    // Only digits and backspace reach a CST edit, the IPI CST's too.
    {"CST IPI digitado", [&] {
       QTest::keyClicks(ed("edtCstIpi"), QStringLiteral("a4x9"));
       EXPECT_EQ(ed("edtCstIpi")->text(), QStringLiteral("49"));
       // One backspace for each digit that got through leaves the edit empty, so the steps that
       // follow do not carry an IPI CST.
       QTest::keyClick(ed("edtCstIpi"), Qt::Key_Backspace);
       QTest::keyClick(ed("edtCstIpi"), Qt::Key_Backspace);
     },
     QStringList{"CstCofinsEnt", "AliqCofinsEnt"}, {}, [&] { EXPECT_TRUE(ed("edtCstIpi")->text().isEmpty()); }},
    // "5" becomes "05", outside the entry range.
    {"CST COFINS de saída", [&] { digitaESai("CstCofinsEnt", QStringLiteral("5a")); },
     QStringList{"CstCofinsEnt", "AliqCofinsEnt"},
     QString::fromUtf8("Favor preencher com um CST COFINS de entrada de 50 à 98/99."),
     [&] { EXPECT_TRUE(ed("CstCofinsEnt")->text().isEmpty()); }},
    {"CST COFINS de crédito com alíquota zero", [&] {
       // The step before ended with the CST cleared, so a credit code is typed again before the
       // zero rate. The refusal keeps the focus on the rate, and the next step corrects it from
       // there.
       digitaESai("CstCofinsEnt", QStringLiteral("50"));
       digitaESai("AliqCofinsEnt", QStringLiteral("0"));
     },
     QStringList{"CstCofinsEnt", "AliqCofinsEnt"}, msgCofinsZero,
     [&] { EXPECT_EQ(QApplication::focusWidget(), num("AliqCofinsEnt")); }},
    // The rate typed: the item's amount is the goods value times the rate.
    {"alíquota COFINS digitada", [&] { digitaESai("AliqCofinsEnt", QStringLiteral("7,6")); },
     QStringList{"CstCofinsEnt", "AliqCofinsEnt"}, {},
     [&] { EXPECT_DOUBLE_EQ(num("ValorCofins")->Value(), 7.6); }},
    {"material sem substituição", [&] {
       // The cancelled item had its PIS edits locked. A new item with a material without the flag
       // must open all four again.
       clicaEm("BtCancelarItens");
       clicaEm("BtIncItens");
       digitaESai("CodMat", QStringLiteral("13"));
     },
     QStringList{"CstPisEnt", "AliqPisEnt", "CstCofinsEnt", "AliqCofinsEnt"}, {},
     [&] {
       EXPECT_EQ(ed("CstPisEnt")->text(), QStringLiteral("73"));
       EXPECT_DOUBLE_EQ(num("AliqCofinsEnt")->Value(), 9);
     }},
    // An operation that generates no PIS/COFINS: "98" and the item's
    // PIS/COFINS closed.
    {"item de entrada com operação sem PIS/COFINS", [&] {
       // The window must be idle before another entry can be consulted. The notice expected comes
       // from opening the items tab of entry 124, which has no items either.
       voltaAoOcio();
       clicaEm("BtCons");
       digitaChave("124");
       fichaItens();
       digitaESai("CodMat", QStringLiteral("13"));
     },
     {}, msgSemItens,
     [&] {
       // Material 000013 would propose 73 and a COFINS rate of 9, as in the step before. The
       // operation of the entry overrides both.
       EXPECT_EQ(ed("CstPisEnt")->text(), QStringLiteral("98"));
       EXPECT_EQ(ed("CstCofinsEnt")->text(), QStringLiteral("98"));
       EXPECT_EQ(num("AliqCofinsEnt")->Value(), 0);
     }},
    {"exclusão", [&] {
       voltaAoOcio();
       clicaEm("BtExc");
       // The answer is prepared before the key is typed because the question comes up as soon as
       // the key is complete. It declines, so the exclusion does not go ahead.
       mensagens->responder(false);
       digitaChave("123");
     },
     {}, QString::fromUtf8("Confirma exclusão desta NF?"), {}},
  };
  for (const auto& p : passos) {
    SCOPED_TRACE(p.descricao);
    // Drops the messages left over from the step before, so that those read after the action
    // belong to this step.
    novasMensagens();
    p.acao();
    processa();
    EXPECT_EQ(habilitados(), p.habilitados);
    const QStringList msgs = novasMensagens();
    // When a message is expected and none came, value() with index -1 returns an empty text, so
    // the comparison fails normally instead of reading outside the list.
    if (p.mensagem.isEmpty())
      EXPECT_TRUE(msgs.isEmpty()) << msgs.join(QLatin1Char('|')).toStdString();
    else
      EXPECT_EQ(msgs.value(msgs.size() - 1), p.mensagem);
    if (p.confere) p.confere();
    // The header group is never shown on this layout.
    EXPECT_FALSE(e()->campo("CstPisCab")->isVisible());
  }
}
