// The items tab of the purchase entry window as its user goes through it:
// from the consultation of an entry's items to the inclusion of a new one,
// each edit typed and left with Enter (or with the mouse), the item confirmed,
// then an alteration; after each step, the option shown, what the window said,
// the buttons and edits the user can reach and where the focus is.
#include "UJanelaEntradaTeste.h"
#include "core/controles/UNumEdit.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "purchasing/entry/UFEntMat.h"
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>

namespace {

// Seeds one entry that already holds an item, plus materials that each bring out a different
// answer when their code is typed, and then runs a table of user steps against a single window.
// Typing goes through the edits as key events, so the window's own filters and exit checks take
// part. Window and database state carry over from step to step: a refused code leaves the
// inclusion open for the next one, and a confirmed item stays stored. Steps therefore can't be
// moved or removed on their own.
class CamposItensEntrada : public TesteJanelaEntrada {
protected:
  void SetUp() override
  {
    TesteJanelaEntrada::SetUp();
    // Matches the CODEMPRESA '01' of the entry and item rows inserted below. It is a global, so
    // TearDown empties it again.
    EmpresaAtual = QStringLiteral("01");
    filialSPSemParafat();
    // Each material serves one or more steps: 000012 is already on the entry, 000013 and 000015
    // carry PIS/COFINS data, 000014 is inactive, 000018 points to the blocked product 000900, and
    // 000016 and 000017 differ only in the quantity of their last entry. Rows that others refer to
    // come first, such as the product before its material and the entry before its item. Keep that
    // order when adding rows.
    const char* linhas[] = {
      "insert into PARAFAT (FORMULAPV, ATUALIZARPV, DECIMAISQTDEENT, DECIMAISVLRENT, CONTROLELOTE, AVISANAOEXISTELOTE)"
      " values ('MF_PC', '0', 2, 4, 'S', 0)",
      "insert into FORNECE (CODFORNEC, NOME) values ('000010', 'BETA INSUMOS')",
      "insert into CDOPERC (CODOPER, DESCRICAO, ATIVO, TPOPERACAO, GERALIVROS, STNFNAODESTACA) "
      "values ('001', 'COMPRA MATERIAL', 'S', '9', '2', 'N')",
      "update or insert into CST (CODTRIBUT, DESCRICAO) values ('000', 'TRIBUTADA INTEGRALMENTE') matching (CODTRIBUT)",
      "insert into MATERIAIS (CODMAT, DESCRICAO, UNIDADEENT, UNIDADESAIDA, CONTROLELOTE) values ('000012', 'RESINA',"
      " 'KG', 'KG', 'S')",
      "insert into MATERIAIS (CODMAT, DESCRICAO, UNIDADEENT, UNIDADESAIDA, PISENT_CST, ALIQPISENT, COFINSENT_CST, "
      "ALIQCOFINSENT) values ('000013', 'LIXA 220', 'FL', 'FL', '50', 1.65, '50', 7.6)",
      "insert into MATERIAIS (CODMAT, DESCRICAO, ATIVO) values ('000014', 'LIXA VELHA', 'N')",
      // Its product is blocked for movement.
      "insert into PRODUTO (CODPROD, DESCRICAO, PRODBLOQUEADO, PRINCIPALFORNEC) values ('000900', 'LIXA RECOLHIDA', 'S', '')",
      "insert into MATERIAIS (CODMAT, DESCRICAO, CODPROD) values ('000018', 'LIXA RECOLHIDA', '000900')",
      "insert into MATERIAIS (CODMAT, DESCRICAO, PISENT_CST, ALIQPISENT, COFINSENT_CST, ALIQCOFINSENT) "
      "values ('000015', 'LIXA 400', '50', 1.65, '50', 7.6)",
      // Bought before: without the quantity of that entry, then with it.
      "insert into MATERIAIS (CODMAT, DESCRICAO, FORNEC_ULT_ENT1, PR_ULT_ENT1, QUANT_ULT_ENT1) "
      "values ('000016', 'LIXA 600', '000010', 4.567, 0)",
      "insert into MATERIAIS (CODMAT, DESCRICAO, FORNEC_ULT_ENT1, PR_ULT_ENT1, QUANT_ULT_ENT1) "
      "values ('000017', 'LIXA 800', '000010', 4.567, 10)",
      // The entry's CFOP, registered: showing the items tab checks it.
      "insert into CFOP (CFOP, DESCRICAO) values ('1102', 'COMPRA')",
      "insert into NFENTRCMAT (CODEMPRESA, CODFORNEC, NUMERONF, DT_EMISSAO, DT_ENTRADA, NUMORD, SERIE, MODELO, "
      "TOTALNF, CODOPER, NOP) values ('01', '000010', '000000123', '2026-03-10', '2026-03-10', '000000000555', '1', "
      "'55', 80, '001', '1102/    ')",
      "insert into NFENTRIMAT (CODEMPRESA, NUMERONF, CODFORNEC, CODMAT, QUANTIDADE, PRECONF, TIPOFISC) "
      "values ('01', '000000123', '000010', '000012', 5, 10, '1')",
    };
    for (const char* s : linhas) executar(QString::fromUtf8(s));
    // A new item takes the price of the material's last entry.
    executar(teste::kSemGuardaParatlm);
    // Clearing the table first leaves the row inserted next as the only one, so the setting can't
    // come from an earlier row.
    executar("delete from PARATLM");
    executar("insert into PARATLM (PEGAPRECOULTIMAENTRADA) values ('S')");
  }
  void TearDown() override
  {
    EmpresaAtual.clear();
    TesteCadastro::TearDown();
  }
  // The edit focused, its text replaced by what the user types.
  void digitaEm(const char* nome, const QString& texto)
  {
    // The local e hides the fixture's e(), hence the explicit this->. The cast gives null for a
    // control that is not a line edit, which the assertion below reports along with disabled or
    // hidden ones.
    auto* e = qobject_cast<QLineEdit*>(this->e()->campo(QString::fromLatin1(nome)));
    ASSERT_TRUE(e && e->isEnabled() && e->isVisible()) << nome;
    // Taking the focus also makes the previously focused edit lose it, so whatever the window does
    // on leaving that edit happens here, before the typing.
    e->setFocus();
    processa();
    // Selecting everything and pressing Backspace empties the edit even when the new text is "",
    // which is how steps clear a field.
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Backspace);
    // Key events pass through the edit's input filtering, which setText would not do in the same
    // way: "a5x0" typed into edtCstIpi ends as "50".
    QTest::keyClicks(e, texto);
    processa();
  }
  // Typed and left with Enter.
  void digitaEnter(const char* nome, const QString& texto)
  {
    digitaEm(nome, texto);
    tecla(Qt::Key_Return);
    processa();
  }
  // The controls of the list the user can reach (visible and enabled).
  QStringList alcancaveis(const QStringList& nomes) const
  {
    // Names are kept in the order of the list received, and a name with no control is left out.
    // Expected lists must follow that same order, since they are compared element by element.
    QStringList r;
    for (const QString& n : nomes)
      if (QWidget* w = e()->campo(n); w && w->isVisible() && w->isEnabled()) r << n;
    return r;
  }
};

TEST_F(CamposItensEntrada, EstadosPeloUsuario)
{
  // The full set looked at after each step. BtLotes and UnidEnt are in none of the expected lists
  // below, so every step also checks that they stay out of reach.
  const QStringList controles = {"BtIncItens", "BtAltItens", "BtExcItens", "BtOkItens", "BtCancelarItens",
                                 "BtExibirItens", "BtAnteriorItens", "BtProximoItens", "BtLotes", "CodMat",
                                 "UnidEnt", "Quantidade", "PrecoNf", "DescVlr", "AliqIpi", "AliqIcm", "BaseIcm", "TipoFisc"};
  const QStringList consulta = {"BtIncItens", "BtAltItens", "BtExcItens", "BtExibirItens", "BtAnteriorItens",
                                "BtProximoItens"};
  // While an item is being typed, the navigation and include/alter/exclude buttons are off, and
  // confirm and cancel are on. The alteration list further down is this one without CodMat: the
  // material of an existing item can't be changed.
  const QStringList digitando = {"BtOkItens", "BtCancelarItens", "CodMat", "Quantidade", "PrecoNf", "DescVlr",
                                 "AliqIpi", "AliqIcm", "BaseIcm", "TipoFisc"};
  // The item shown has no lots saved: its lot button stays off.
  const QStringList alterando = {"BtOkItens", "BtCancelarItens", "Quantidade", "PrecoNf", "DescVlr",
                                 "AliqIpi", "AliqIcm", "BaseIcm", "TipoFisc"};
  // The assertion needs a function returning void, and on failure it leaves only this lambda.
  const auto clica = [this](const char* nome) {
    ASSERT_TRUE(teste::clica(e()->botao(QString::fromLatin1(nome))));
    processa();
  };
  const auto numeroEm = [this](const char* nome) { return e()->numero(QString::fromLatin1(nome))->Value(); };
  const auto texto = [this](const char* nome) { return e()->edit(QString::fromLatin1(nome))->text(); };
  // One row of the walk: faz acts, the next fields are what must be seen afterwards, and confere
  // adds checks particular to that step.
  struct Passo {
    const char* nome;
    std::function<void()> faz;
    const char* status;
    QString mensagem; // what the window said, "" for nothing
    QStringList alcancaveis;
    const char* foco; // nullptr: not looked at
    // Empty by default. An empty std::function tests as false, so the loop skips it.
    std::function<void()> confere = {};
  } passos[] = {
    {"a consulta dos itens da entrada", [] {}, "Consulta de Itens", {}, consulta, nullptr,
     [&] { EXPECT_EQ(texto("CodMat"), "000012"); }},
    {"inclusão", [&] { clica("BtIncItens"); }, "Inclusão de Itens", {}, digitando, "CodMat",
     [&] { EXPECT_TRUE(texto("CodMat").isEmpty()); }},
    {"código longo demais", [&] { digitaEnter("CodMat", "1234567"); }, "Inclusão de Itens",
     QString::fromUtf8("Código não cadastrado!"), digitando, "CodMat", [&] { EXPECT_TRUE(texto("CodMat").isEmpty()); }},
    {"código em minúsculas", [&] { digitaEnter("CodMat", "abc"); }, "Inclusão de Itens",
     QString::fromUtf8("Código não cadastrado!"), digitando, "CodMat",
     [&] {
       // The refused code has been wiped. The checks that follow type without Enter and clear each
       // edit again, so the next step starts from the same blank item.
       EXPECT_TRUE(texto("CodMat").isEmpty());
       digitaEm("edtCstIpi", "a5x0");
       EXPECT_EQ(texto("edtCstIpi"), "50") << "digits only";
       digitaEm("TipoFisc", "x");
       EXPECT_EQ(texto("TipoFisc"), "X");
       digitaEm("edtCstIpi", "");
       digitaEm("TipoFisc", "");
       digitaEm("CodMat", "ab");
       EXPECT_EQ(texto("CodMat"), "AB");
       digitaEm("CodMat", "");
     }},
    {"material desativado", [&] { digitaEnter("CodMat", "14"); }, "Inclusão de Itens",
     QStringLiteral("Materiais desativado!"), digitando, "CodMat", [&] { EXPECT_TRUE(texto("CodMat").isEmpty()); }},
    {"material bloqueado", [&] { digitaEnter("CodMat", "18"); }, "Inclusão de Itens",
     QString::fromUtf8("Materiais bloqueado para movimentação!"), digitando, "CodMat",
     [&] { EXPECT_TRUE(texto("CodMat").isEmpty()); }},
    {"material já na nota", [&] { digitaEnter("CodMat", "12"); }, "Inclusão de Itens",
     QString::fromUtf8("Item já cadastrado para este cabeçalho!"), digitando, "CodMat",
     [&] { EXPECT_TRUE(texto("CodMat").isEmpty()); }},
    {"material achado com zeros à esquerda", [&] { digitaEnter("CodMat", "13"); }, "Inclusão de Itens", {}, digitando,
     "Quantidade",
     [&] {
       // "13" was typed, and the edit now shows the full six-digit code; description, unit and PIS
       // data come from that material's row.
       EXPECT_EQ(texto("CodMat"), "000013");
       EXPECT_EQ(texto("MostraMaterial"), "LIXA 220");
       EXPECT_EQ(texto("UnidEnt"), "FL");
       EXPECT_EQ(texto("CstPisEnt"), "50");
       // This rate feeds the price step further on: 3 x 10 = 30, and 1.65% of 30 is 0.495. That
       // step only requires the value to be above zero, so it doesn't depend on rounding.
       EXPECT_DOUBLE_EQ(numeroEm("AliqPisEnt"), 1.65);
     }},
    {"quantidade zero com Enter", [&] { digitaEnter("Quantidade", "0"); }, "Inclusão de Itens",
     QStringLiteral("Quantidade deve ser maior que zero!"), digitando, "Quantidade"},
    {"quantidade zero deixada com o mouse",
     [&] {
       // The same zero that Enter refuses raises no message when the edit is left by a click, and
       // the focus does move to PrecoNf. The next step then types a valid quantity.
       digitaEm("Quantidade", "0");
       QTest::mouseClick(e()->numero("PrecoNf"), Qt::LeftButton);
       processa();
     },
     "Inclusão de Itens", {}, digitando, "PrecoNf"},
    {"quantidade", [&] { digitaEnter("Quantidade", "3"); }, "Inclusão de Itens", {}, digitando, "PrecoNf"},
    {"preço: o PIS do item acompanha", [&] { digitaEnter("PrecoNf", "10"); }, "Inclusão de Itens", {}, digitando,
     "DescVlr", [&] { EXPECT_GT(numeroEm("ValorPis"), 0) << "3 x 10 a 1,65%"; }},
    {"desconto igual ao preço", [&] { digitaEnter("DescVlr", "10"); }, "Inclusão de Itens",
     QString::fromUtf8("Desconto deve ser menor que o valor unitário!"), digitando, "DescVlr"},
    {"IPI de 100", [&] { digitaEnter("AliqIpi", "100"); }, "Inclusão de Itens", {}, digitando, nullptr},
    {"IPI acima de 100", [&] { digitaEnter("AliqIpi", "100,01"); }, "Inclusão de Itens",
     QString::fromUtf8("Aliq. Ipi não pode ser maior que 100!"), digitando, "AliqIpi"},
    {"ICMS de 100", [&] { digitaEnter("AliqIcm", "100"); }, "Inclusão de Itens", {}, digitando, nullptr},
    {"ICMS de 18 propõe a base inteira",
     [&] {
       // The base is focused explicitly, so the step doesn't depend on where Enter leads after the
       // rate. With 18 typed, the base must read 100. The steps after this one pin the limit:
       // 100,000001 is refused and 100 is accepted.
       digitaEnter("AliqIcm", "18");
       e()->numero("BaseIcm")->setFocus();
       processa();
     },
     "Inclusão de Itens", {}, digitando, "BaseIcm", [&] { EXPECT_DOUBLE_EQ(numeroEm("BaseIcm"), 100); }},
    {"base acima de 100", [&] { digitaEnter("BaseIcm", "100,000001"); }, "Inclusão de Itens",
     QStringLiteral("Base ICM deve ser menor que 100!"), digitando, "BaseIcm"},
    {"base de 100", [&] { digitaEnter("BaseIcm", "100"); }, "Inclusão de Itens", {}, digitando, nullptr},
    {"tipo fiscal desconhecido", [&] { digitaEnter("TipoFisc", "5"); }, "Inclusão de Itens",
     QString::fromUtf8("Código não cadastrado!"), digitando, "TipoFisc"},
    {"confirmação", [&] {
       // Replaces the "5" refused in the step before. "000" is the CST registered in SetUp.
       digitaEm("TipoFisc", "1");
       digitaEm("CST", "000");
       clica("BtOkItens");
     },
     "Inclusão de Itens", {}, digitando, "CodMat",
     [&] {
       // Filtering on quantity 3 shows that the last quantity typed was stored, not one of the
       // zeros tried earlier. Confirming keeps the inclusion open with a blank item, ready for
       // another code.
       EXPECT_EQ(contagem("select count(*) from NFENTRIMAT where CODMAT = '000013' and QUANTIDADE = 3"), 1);
       EXPECT_TRUE(texto("CodMat").isEmpty());
       EXPECT_DOUBLE_EQ(numeroEm("Quantidade"), 0);
     }},
    {"cancelada volta à consulta", [&] { clica("BtCancelarItens"); }, "Consulta de Itens", {}, consulta, nullptr},
    {"alteração do item mostrado", [&] { clica("BtAltItens"); }, "Alteração de Itens", {},
     alterando, "Quantidade", [&] { EXPECT_FALSE(texto("CodMat").isEmpty()); }},
    {"alteração cancelada", [&] { clica("BtCancelarItens"); }, "Consulta de Itens", {}, consulta, nullptr},
    // The operation now generates no PIS/COFINS: the item takes "98" for both.
    {"material numa operação sem PIS/COFINS",
     [&] {
       // Changed while the tab is back in consultation, before the new item is started, and on the
       // operation the entry uses. It stays in force for the remaining steps.
       executar("update CDOPERC set NAOGERAPISCOFINS = 1 where CODOPER = '001'");
       clica("BtIncItens");
       digitaEnter("CodMat", "15");
     },
     "Inclusão de Itens", {}, digitando, "Quantidade",
     [&] {
       // Material 000015 has "50" and 1.65 of its own, like 000013, which kept its "50" earlier.
       // Here the operation prevails over the material.
       EXPECT_EQ(texto("CstPisEnt"), "98");
       EXPECT_EQ(texto("CstCofinsEnt"), "98");
       EXPECT_FALSE(e()->numero("AliqPisEnt")->isEnabled());
     }},
    {"confirmação sem PIS/COFINS",
     [&] {
       digitaEnter("Quantidade", "2");
       digitaEnter("PrecoNf", "5");
       digitaEm("TipoFisc", "1");
       digitaEm("CST", "000");
       clica("BtOkItens");
     },
     "Inclusão de Itens", {}, digitando, "CodMat",
     [&] {
       // Joining both columns checks them in one comparison. A null in either would make the whole
       // result null and fail it.
       EXPECT_EQ(valor("select CSTPIS || '|' || CSTCOFINS from NFENTRIMAT where CODMAT = '000015'").toString(),
                 "98|98");
     }},
    {"última entrada sem quantidade: nenhum preço", [&] { digitaEnter("CodMat", "16"); }, "Inclusão de Itens", {},
     digitando, "Quantidade", [&] { EXPECT_DOUBLE_EQ(numeroEm("PrecoNf"), 0); }},
    {"última entrada completa: o seu preço", [&] { digitaEnter("CodMat", "17"); }, "Inclusão de Itens", {},
     digitando, "Quantidade",
     [&] {
       // The stored 4.567 is shown rounded to two decimals. Material 000016 has the same supplier
       // and price but a last quantity of 0, and in the step before it left the price at zero.
       EXPECT_DOUBLE_EQ(numeroEm("PrecoNf"), 4.57);
       EXPECT_EQ(texto("NomeFornecUltEnt"), "BETA INSUMOS");
     }},
  };
  // The table above is built before this call; its lambdas reach the window through e() only when
  // their step runs.
  abreEntrada();
  // What the item buttons tell the user.
  for (auto [nome, dica] : {std::pair{"BtIncItens", "Inclui um produto"}, {"BtAltItens", "Altera o item corrente"},
                            {"BtCancelarItens", "Aborta inclusão/alteração itens"},
                            {"BtExcItens", "Exclui o item corrente"}, {"BtExibirItens", "Exibe itens no formato vertical"},
                            {"BtAnteriorItens", "Item anterior"}, {"BtProximoItens", "Item posterior"},
                            {"BtPesqOcItensMat", "Pesquisar Itens da Oc Selecionada"}, {"BtIncluiMateriais", "Inclui Grupo"}})
    EXPECT_EQ(e()->botao(QString::fromLatin1(nome))->toolTip(), QString::fromUtf8(dica)) << nome;
  consultaNosItens(QStringLiteral("000000123"), QStringLiteral("000010"));
  // Drops anything said while opening and consulting, so the first step can expect silence.
  novasMensagens();
  for (const Passo& p : passos) {
    SCOPED_TRACE(p.nome);
    p.faz();
    EXPECT_EQ(e()->textoStatus(), QString::fromUtf8(p.status));
    // With no message, value(0) yields an empty string, which matches steps that expect none. Only
    // the first message is compared.
    EXPECT_EQ(novasMensagens().value(0), p.mensagem);
    EXPECT_EQ(alcancaveis(controles), p.alcancaveis);
    if (p.foco) {
      // Checked before the pointer is used below; a failure here ends the whole test.
      ASSERT_TRUE(QApplication::focusWidget());
      EXPECT_EQ(QApplication::focusWidget()->objectName(), QLatin1String(p.foco));
    }
    // Runs last because some of these checks type into other edits, which would disturb the focus
    // and reachability compared above.
    if (p.confere) p.confere();
  }
}

} // namespace
