// The rules of the operation kinds over the options of the operation-type
// register, on the pure function (no window): the kind table cell by cell,
// the baseline of a kind click, the special notes each kind offers, the
// purchase-return choice, and the exchange types' commission.
#include "registers/tiposoperacao/URegrasTipoOP.h"
#include <gtest/gtest.h>

namespace {

using ToRgO = TOpcaoTipoOp;

// The kind table as the register's users know it, one row per option and one
// cell per kind 1..9, A..E: E enabled, D disabled, D0 disabled and unchecked,
// 0 unchecked, V,E shown and enabled, H hidden, "." untouched by the table;
// (1)..(3) are conditional and tested apart.
struct ToRgLinha {
  // Key into the rules' result: the table test reads r[opcao] with it, so an option that has no
  // row here is not checked by that test.
  ToRgO opcao;
  // Goes only into the trace of a failed check, so its spelling does not affect a result.
  const char* nome;
  // Cells stand in the same order as kToRgTipos. A row needs all fourteen: a shorter list still
  // compiles, but the remaining pointers are null and cannot be turned into the std::string that
  // the test builds from each cell.
  std::array<const char*, 14> celulas;
};

// Read a row against kToRgTipos: Nop2 is hidden for kind 1, shown and enabled for kind 2, and left
// alone for kind D. Cells are compared as exact text, and a text that matches no branch of the
// test, such as (1), asserts nothing there. A new notation therefore needs its own branch or a
// separate test.
const ToRgLinha kToRgTabela[] = {
  {ToRgO::PercentualPisCofins, "Percentual PIS/COFINS", {"E", ".", "E", "E", ".", ".", ".", ".", ".", ".", ".", ".", ".", "."}},
  {ToRgO::Nop, "NOP", {"E", "E", "E", "E", "D", "D", "D", "D", "E", "E", "E", "E", ".", "."}},
  {ToRgO::Nop2, "NOP2", {"H", "V,E", "V,E", "V,E", "H", "H", "H", "H", "V,E", "V,E", "V,E", "H", ".", "V,E"}},
  {ToRgO::ConsiderarVendas, "Considerar em Vendas", {"E", ".", ".", ".", "D", "D", "D", "D", "D", "D", ".", ".", ".", "."}},
  {ToRgO::ConsiderarComissao, "Considerar em Comissão", {"E", ".", ".", ".", "D", "D", "D", "D", "D", "E", ".", ".", ".", "."}},
  {ToRgO::IcmsBaseIpi, "ICMS/Altera Base/IPI", {"E", ".", ".", ".", "D", "D", "D", "D", ".", ".", ".", ".", ".", "."}},
  {ToRgO::IpiIncidencias, "incidências do IPI", {".", ".", ".", ".", "D", "D", "D", "D", ".", ".", ".", ".", ".", "."}},
  {ToRgO::GeraReceber, "Gera Receber", {".", ".", ".", ".", "D", "D", ".", ".", "D", "D", ".", ".", "D", "."}},
  {ToRgO::LivroFiscalIcms, "Livro Fiscal Icms", {".", ".", ".", ".", "D", "D", "D", "D", ".", ".", ".", ".", ".", "."}},
  {ToRgO::GeraPagar, "Gera Contas a Pagar", {"D", "D", "D", "D", ".", ".", "D", "D", ".", "D", "D", "D", ".", "."}},
  {ToRgO::ContaCaixaObrigatoria, "Conta Cxa Obrigatória", {"D", "D", "D", "D", ".", "D", "D", ".", ".", "D", "D", "D", ".", "."}},
  {ToRgO::AtualizaEstoqueEntrega, "Atualiza Estoque", {"D", ".", ".", ".", "D", "D", "D", "D", ".", ".", ".", ".", ".", "."}},
  {ToRgO::BaixaOrdemCompras, "Baixa Ordem de Compras", {".", ".", ".", ".", "D", "D", "D", "D", ".", "D", ".", ".", ".", "."}},
  {ToRgO::DevolucaoVendas, "Devolução de Vendas", {"D", "D", "D", "D", "D", "D", "D", "D", "E", "E", "D", "D", "D", "."}},
  {ToRgO::DevolucaoCompras, "Devolução de Compras", {"D", "D", "D", "D", "D", "D", "D", "D", "D", "D", "E", "D0", "D0", "."}},
  {ToRgO::IpiNaoDestaca, "IPI não destacado", {"D0", ".", ".", ".", "D0", "D0", "D0", "D0", "D0", "D0", "D0", ".", ".", "."}},
  {ToRgO::EntradaConsignacao, "Ent. de Merc. Consig.", {"D", "D", "D", "D", "D", "D", "D", "D", ".", "D", "D", "D", ".", "."}},
  {ToRgO::DevolucaoConsignacao, "Devolução de Consig.", {"D", "D", "D", "D", "D", "D", "D", "D", ".", ".", "D", "D", ".", "."}},
  {ToRgO::SaidaConsignacao, "Saída de Consignação", {"D", ".", ".", ".", "D", "D", "D", "D", "D", "D", ".", "D", ".", "."}},
  {ToRgO::DevConsigNaoVendida, "Dev. Consig. Não Vend", {"D", "D", "D", "D", "D", "D", "D", "D", "D", "D", ".", "D", ".", "."}},
  {ToRgO::FaturamentoConsignacao, "Faturamento Consig.", {"D", "E", "E", "D", "D", "D", "D", "D", "D", "D", "D", "D", ".", "."}},
  {ToRgO::FatMercConsignacao, "Fat. Merc. Consig.", {"D", "D", "D", "D", "D", "D", "D", "D", "E", "D", "D", "D", ".", "."}},
  {ToRgO::FinalizacaoPedido, "Finalização do Pedido", {"E", "E", "E", "E", "D", "D", "D", "D", "D", "E", "E", "E", ".", "."}},
  {ToRgO::FreteSeguroIcms, "Frete/Seguro no ICMS", {"E", "E", "E", "E", "D", "D", "D", "D", "E", "E", "E", "E", ".", "."}},
  {ToRgO::ExigeImportacaoPedido, "Exige importação de pedido", {"E", "E", "E", "E", "D", "D", "D", "D", "D", "E", "E", "E", ".", "."}},
  {ToRgO::SubstTributariaManual, "Subst. Tributária Manual", {"E", "E", "E", "E", "D0", "D0", "D0", "D0", "D0", "E", "E", "D0", ".", "."}},
  {ToRgO::IsencaoIss, "Isenção do ISS", {"E", "0", "0", "E", "0", "0", "0", "0", "0", "0", "0", "0", ".", "."}},
  {ToRgO::IpiBaseSt, "IPI sobre ST", {".", "E", "E", ".", ".", ".", ".", ".", ".", ".", ".", ".", ".", "."}},
  {ToRgO::OutrasDespesasIcmsSt, "Outras despesas no ICMS ST", {".", "E", "E", "E", ".", ".", ".", ".", ".", ".", ".", ".", ".", "."}},
  {ToRgO::FreteSeguroIcmsSt, "Frete/Seguro no ICMS ST", {".", "E", "E", "E", ".", ".", ".", ".", "E", ".", ".", ".", ".", "."}},
  {ToRgO::DevolucaoSimbolica, "Devolução simbólica", {"D0", "D0", "D0", "D0", "D0", "D0", "D0", "D0", "D0", "D0", "E", "D0", "D0", "."}},
  {ToRgO::DevolucaoVariosPedidos, "Devolução de vários pedidos", {"D0", "D0", "D0", "D0", "D0", "D0", "D0", "D0", "D0", "E", "D0", "D0", "D0", "."}},
  {ToRgO::UsaSus, "Usa SUS", {"(1)", "(1)", "(1)", "(1)", ".", ".", ".", ".", "D", ".", "D", ".", ".", "."}},
  {ToRgO::IntegracaoBancaria, "Integração Bancária", {".", ".", ".", ".", ".", ".", ".", ".", "D", "D", ".", ".", ".", "."}},
  {ToRgO::IntegracaoCaixa, "Integração com o Caixa", {".", ".", ".", ".", ".", ".", ".", ".", "E", "D", ".", ".", ".", "."}},
  {ToRgO::ContaCaixa, "Conta Cx", {".", ".", ".", ".", ".", ".", ".", ".", "E", ".", ".", ".", ".", "."}},
  {ToRgO::FinanceiroDevolucao, "Financeiro nas devoluções", {".", ".", ".", ".", ".", ".", ".", ".", ".", "D", "E", ".", ".", "."}},
  {ToRgO::AbaterOutrasDespesas, "Abater outras despesas", {".", ".", ".", ".", ".", ".", ".", ".", ".", "(2)", "(2)", ".", ".", "."}},
  {ToRgO::ContraNotaProdutor, "Contra nota de produtor", {".", ".", ".", ".", ".", ".", ".", ".", ".", "V,E", "D0", ".", ".", "."}},
  {ToRgO::AtualizaPrecoCusto, "Atualiza preço de custo", {".", ".", ".", ".", ".", ".", ".", ".", ".", "(3)", "D", ".", ".", "."}},
  {ToRgO::IcmsDesonerado, "ICMS desonerado", {".", ".", ".", ".", ".", ".", ".", ".", ".", ".", "D", ".", ".", "."}},
};

// Turns a column index into the kind's code, so index 9 is kind A and index 13 is kind E. The
// order must stay that of the cells, since the table test uses one index for both.
const char* const kToRgTipos[14] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "A", "B", "C", "D", "E"};

// The options every kind first disables, before the table.
bool toRgDesabilitadaAntes(ToRgO o)
{
  // Consulted only for "." cells, where it decides what untouched means. IpiBaseSt under kind 1
  // must come out disabled because this first step did it, while LivroFiscalIcms under kind 1 must
  // carry no enabling decision at all. An option added to that first step belongs here too, or its
  // "." cells fail.
  return o == ToRgO::UsaSus || o == ToRgO::AtualizaPrecoCusto || o == ToRgO::ContraNotaProdutor ||
         o == ToRgO::PercentualPisCofins || o == ToRgO::IpiBaseSt || o == ToRgO::IsencaoIss ||
         o == ToRgO::OutrasDespesasIcmsSt || o == ToRgO::FreteSeguroIcmsSt;
}

// Builds the common starting point: a kind, in Inclusão unless another mode is given. Fields not
// set here keep the defaults of TSituacaoTipoOp, and each test then changes just what its rule
// depends on. Passing {} as the mode gives an empty mode, not the default "I".
TSituacaoTipoOp toRgSituacao(const QString& tipo, const QString& modo = QStringLiteral("I"))
{
  TSituacaoTipoOp s;
  s.tipo = tipo;
  s.modo = modo;
  // Release is granted from the start, so a test that wants the limited Alteração has to take it
  // away itself.
  s.liberado = true;
  return s;
}

// The parameter is the column index from 0 to 13, not the kind's code.
class ToRegrasTabela : public ::testing::TestWithParam<int> {};

// Each instance applies the rules once for one kind and then walks down that kind's column, so a
// failure in one kind does not hide the others.
TEST_P(ToRegrasTabela, CadaCelulaDoTipoChegaAOpcao)
{
  const QString tipo = QString::fromLatin1(kToRgTipos[GetParam()]);
  // No kind click is set here, so the result should hold the table and the earlier disabling step
  // without the click's baseline. With the baseline, ConsiderarVendas under kind 2 would be
  // enabled instead of untouched.
  const TRegrasAplicadasTipoOp r = FRegrasTipoOp(toRgSituacao(tipo));
  for (const ToRgLinha& l : kToRgTabela) {
    // Copied into a std::string so that the comparisons below look at the text and not at the
    // pointers.
    const std::string cel = l.celulas[size_t(GetParam())];
    const TEfeitoOpcaoTipoOp& e = r[l.opcao];
    // The checks below are non-fatal, so one run can report several wrong cells; this trace tells
    // which option, kind and cell each one belongs to.
    SCOPED_TRACE(std::string(l.nome) + " / tipo " + tipo.toStdString() + " / " + cel);
    if (cel == "E") {
      // The effect has three states: enable, disable, or no value, which leaves the option as it
      // is. Comparing with a filled optional makes a missing decision fail as well.
      EXPECT_EQ(e.habilitada, std::optional<bool>(true));
      EXPECT_FALSE(e.desmarca);
    } else if (cel == "D") {
      EXPECT_EQ(e.habilitada, std::optional<bool>(false));
      // A plain D must keep the check mark; that is the whole difference from D0.
      EXPECT_FALSE(e.desmarca);
    } else if (cel == "D0") {
      EXPECT_EQ(e.habilitada, std::optional<bool>(false));
      EXPECT_TRUE(e.desmarca);
    } else if (cel == "0") {
      // Enabling is deliberately not asserted for this cell: it promises only that the option gets
      // unchecked.
      EXPECT_TRUE(e.desmarca);
    } else if (cel == "V,E") {
      EXPECT_EQ(e.habilitada, std::optional<bool>(true));
      EXPECT_EQ(e.visivel, std::optional<bool>(true));
    } else if (cel == "H") {
      // Only visibility matters for a hidden option, so its enabling state is left open.
      EXPECT_EQ(e.visivel, std::optional<bool>(false));
    } else if (cel == ".") {
      // Left as the earlier steps made it.
      if (toRgDesabilitadaAntes(l.opcao)) {
        // For these options just the disabling is asserted; whether the earlier step also unchecks
        // them is not tested here.
        EXPECT_EQ(e.habilitada, std::optional<bool>(false));
      } else {
        // An empty optional is different from false: the rules must say nothing, so that the
        // option keeps its present state.
        EXPECT_FALSE(e.habilitada.has_value());
        EXPECT_FALSE(e.desmarca);
      }
    }
    // Nothing ever enables the non-highlighted IPI.
    if (l.opcao == ToRgO::IpiNaoDestaca) EXPECT_NE(e.habilitada, std::optional<bool>(true));
  }
}

// The range excludes its end, giving indexes 0 to 13. The generator yields names such as tipo_1
// and tipo_A; they must stay unique and limited to letters, digits and underscores for the test
// framework to accept them.
INSTANTIATE_TEST_SUITE_P(Tipos, ToRegrasTabela, ::testing::Range(0, 14),
                         [](const ::testing::TestParamInfo<int>& i) { return std::string("tipo_") + kToRgTipos[i.param]; });

// Covers the (1) cells: under kinds 1 to 4 the option needs both the column and a non-empty mode.
// Whole effects are compared, so an unexpected uncheck fails too.
TEST(ToRegrasCondicionais, UsaSusSoComAColunaEEmModo)
{
  for (const char* tipo : {"1", "2", "3", "4"}) {
    TSituacaoTipoOp s = toRgSituacao(tipo);
    s.colunaUsaSus = true;
    EXPECT_EQ(FRegrasTipoOp(s)[ToRgO::UsaSus], (TEfeitoOpcaoTipoOp{true, true, false})) << tipo;
    s.colunaUsaSus = false;
    EXPECT_EQ(FRegrasTipoOp(s)[ToRgO::UsaSus], (TEfeitoOpcaoTipoOp{false, false, false})) << tipo;
    s.colunaUsaSus = true;
    // The column is present again here, so the empty mode alone must be what turns the option off.
    s.modo.clear();
    EXPECT_EQ(FRegrasTipoOp(s)[ToRgO::UsaSus], (TEfeitoOpcaoTipoOp{false, false, false})) << tipo;
  }
}

// Covers the (3) cell of kind A, where an empty mode both disables and hides the option, and then
// how the mode affects visibility under another kind.
TEST(ToRegrasCondicionais, PrecoDeCustoDoTipoASoEmModoEFicaEmAlteracao)
{
  EXPECT_EQ(FRegrasTipoOp(toRgSituacao("A"))[ToRgO::AtualizaPrecoCusto], (TEfeitoOpcaoTipoOp{true, true, false}));
  EXPECT_EQ(FRegrasTipoOp(toRgSituacao("A", {}))[ToRgO::AtualizaPrecoCusto], (TEfeitoOpcaoTipoOp{false, false, false}));
  // Kind 2 outside Alteração hides it; in Alteração its visibility is left.
  EXPECT_EQ(FRegrasTipoOp(toRgSituacao("2", "C"))[ToRgO::AtualizaPrecoCusto].visivel, std::optional<bool>(false));
  EXPECT_FALSE(FRegrasTipoOp(toRgSituacao("2", "A"))[ToRgO::AtualizaPrecoCusto].visivel.has_value());
}

// financeiroAntes is the state of the returns' financial choice before the kind's rules act on it,
// and item is the position selected in it. An empty esperado means that the rules must not touch
// the option.
struct ToRgCasoAbater {
  const char* tipo;
  bool financeiroAntes;
  int item;
  std::optional<bool> esperado;
};

TEST(ToRegrasCondicionais, AbaterOutrasDespesasSegueOFinanceiroDasDevolucoes)
{
  // The rule must look at the choice after the kind has acted on it. Kind B turns a disabled
  // choice on, so item 0 enables the option and item 1 disables it; kind A turns an enabled choice
  // off, so even item 0 gives false. Kind 2 has no such rule and yields no value despite the
  // enabled choice.
  const ToRgCasoAbater casos[] = {
    {"B", false, 0, true},   // kind B enables the choice; first item
    {"B", false, 1, false},  // another item
    {"A", true, 0, false},   // kind A disables the choice
    {"2", true, 0, std::nullopt},
  };
  for (const ToRgCasoAbater& c : casos) {
    TSituacaoTipoOp s = toRgSituacao(c.tipo);
    s.financeiroDevolucaoHabilitado = c.financeiroAntes;
    s.itemFinanceiroDevolucao = c.item;
    EXPECT_EQ(FRegrasTipoOp(s)[ToRgO::AbaterOutrasDespesas].habilitada, c.esperado) << c.tipo << " " << c.item;
  }
}

// Three situations run on the same object: a click on kind 2, a click on kind 9, and a click on
// kind 2 in Alteração without release. The changes accumulate, so the order of the steps matters.
TEST(ToRegrasBase, CliqueNoTipoPoeABaseSalvoEmAlteracaoLimitada)
{
  TSituacaoTipoOp s = toRgSituacao("2");
  // This flag is what brings in the baseline: ConsiderarVendas under kind 2 has no value without
  // it and becomes enabled with it.
  s.mudouTipo = true;
  TRegrasAplicadasTipoOp r = FRegrasTipoOp(s);
  // Options the table leaves to the baseline.
  EXPECT_EQ(r[ToRgO::ConsiderarVendas].habilitada, std::optional<bool>(true));
  // GeraContabilidade has no row in the kind table, so this value can come only from the baseline.
  EXPECT_EQ(r[ToRgO::GeraContabilidade].habilitada, std::optional<bool>(true));
  EXPECT_EQ(r[ToRgO::ExigeImportacaoPedido].visivel, std::optional<bool>(true));
  EXPECT_EQ(r[ToRgO::ContaCaixa].habilitada, std::optional<bool>(false));
  // EntradaProdutos has no table row either; its change from disabled here to enabled for kind 9
  // shows that the baseline itself depends on the kind.
  EXPECT_EQ(r[ToRgO::EntradaProdutos].habilitada, std::optional<bool>(false));
  EXPECT_FALSE(r.limpaNop2);

  s.tipo = QStringLiteral("9");
  // The click flag is still set from above, so this counts as a new click, now on kind 9.
  r = FRegrasTipoOp(s);
  EXPECT_EQ(r[ToRgO::ContaCaixa].habilitada, std::optional<bool>(true));
  EXPECT_EQ(r[ToRgO::EntradaProdutos].habilitada, std::optional<bool>(true));

  // Alteração without the manager's release: the kind's baseline does not reopen anything.
  s.tipo = QStringLiteral("2");
  s.modo = QStringLiteral("A");
  // Both conditions are needed for the limit: the mode alone would still leave the release granted
  // by toRgSituacao. The click flag stays on, which proves that the limit and not a missing click
  // holds the baseline back.
  s.liberado = false;
  r = FRegrasTipoOp(s);
  EXPECT_FALSE(r[ToRgO::ConsiderarVendas].habilitada.has_value());
  EXPECT_FALSE(r[ToRgO::GeraContabilidade].habilitada.has_value());
  // The kind table itself still applies.
  EXPECT_EQ(r[ToRgO::GeraPagar].habilitada, std::optional<bool>(false));
}

// Clearing the second code takes both a kind click and a kind outside the list; applying the rules
// again without a click must not lose what was typed.
TEST(ToRegrasBase, SegundoCfopEsvaziadoForaDosTiposQueOUsam)
{
  for (int i = 0; i < 14; ++i) {
    TSituacaoTipoOp s = toRgSituacao(kToRgTipos[i]);
    s.mudouTipo = true;
    // This list is not the same as the kinds that show the field in the table: kind E shows Nop2
    // there, yet a click on it is expected to empty the field.
    const bool usa = QStringList{"2", "3", "4", "9", "A", "B"}.contains(QString::fromLatin1(kToRgTipos[i]));
    EXPECT_EQ(FRegrasTipoOp(s).limpaNop2, !usa) << kToRgTipos[i];
    s.mudouTipo = false;
    EXPECT_FALSE(FRegrasTipoOp(s).limpaNop2) << kToRgTipos[i];
  }
}

// nop and nop2 hold operation codes separated by slashes. habilitada is kept apart from notas
// because a list holding only "(Nenhum)" can still be enabled.
struct ToRgCasoNotas {
  const char* tipo;
  const char* nop;
  const char* nop2;
  QStringList notas;
  bool habilitada;
};

TEST(ToRegrasNotas, NotasEspecificasDeCadaTipo)
{
  const QString nenhum = QStringLiteral("(Nenhum)");
  // Kind A depends on the codes: 1949 offers the ICMS credit note whether it stands in the first
  // field or, as in "6102/1949", second in the other one. With "5102/6102" only "(Nenhum)"
  // remains, but the list stays enabled. The comparison of lists is ordered, so the sequence of
  // notes matters as well.
  const ToRgCasoNotas casos[] = {
    {"1", "", "", {nenhum}, false},
    {"2", "", "", {nenhum, "Nota de Faturamento E-commerce"}, true},
    {"3", "", "", {nenhum, "Nota de Faturamento E-commerce"}, true},
    {"4", "", "", {nenhum, "Nota de Faturamento E-commerce"}, true},
    {"5", "", "", {nenhum}, false},
    {"9", "", "", {nenhum}, false},
    {"A", "1949/", "", {nenhum, "Nota de crédito de ICMS"}, true},
    {"A", "5102/", "6102/1949", {nenhum, "Nota de crédito de ICMS"}, true},
    {"A", "5102/6102", "", {nenhum}, true},
    {"B", "", "", {nenhum, "Nota de anulação de frete"}, true},
    {"C", "", "", {nenhum, "Nota de Complemento de Valor", "Nota de Complemento de DIFAL", "Nota de Faturamento E-commerce",
                   "Nota de Complemento de FCP/FCP ST"}, true},
    {"D", "", "", {nenhum, "Nota de Complemento de Importação"}, true},
    {"E", "", "", {nenhum}, false},
  };
  for (const ToRgCasoNotas& c : casos) {
    TSituacaoTipoOp s = toRgSituacao(c.tipo);
    s.nop = QString::fromLatin1(c.nop);
    s.nop2 = QString::fromLatin1(c.nop2);
    const TRegrasAplicadasTipoOp r = FRegrasTipoOp(s);
    EXPECT_EQ(r.notas, c.notas) << c.tipo << " " << c.nop << " " << c.nop2;
    EXPECT_EQ(r.notasHabilitadas, c.habilitada) << c.tipo;
    // Depends on the kind alone: kind A keeps the ICMS credit even in the case where 1949 is
    // absent and its note is not offered.
    EXPECT_EQ(r.limpaCreditoIcms, QString::fromLatin1(c.tipo) != u"A") << c.tipo;
  }
}

// The exchange rule needs Alteração, an exchange code and a commission that is still enabled once
// the kind's rules have been applied. The later cases each take away one of these.
TEST(ToRegrasComissao, TipoDeTrocaNaoEntraEmComissaoNaAlteracao)
{
  TSituacaoTipoOp s = toRgSituacao("2", "A");
  // Kind 2 leaves the commission untouched in the table, so this incoming state is what the
  // exchange rule sees.
  s.comissaoHabilitada = true;
  s.codigoDeTroca = true;
  TRegrasAplicadasTipoOp r = FRegrasTipoOp(s);
  // The uncheck flag is part of the expected effect, so a commission that is already marked gets
  // cleared.
  EXPECT_EQ(r[ToRgO::ConsiderarComissao], (TEfeitoOpcaoTipoOp{false, std::nullopt, true}));
  EXPECT_TRUE(r.mostraInfoComissao);
  // Kind A enables the commission itself, so the exchange rule reaches it too.
  s.tipo = QStringLiteral("A");
  // Turned off on purpose: the notice can now appear only if the rule uses the state that kind A
  // has just set.
  s.comissaoHabilitada = false;
  EXPECT_TRUE(FRegrasTipoOp(s).mostraInfoComissao);
  // Not in Inclusão, not for a disabled commission, not for another code.
  s = toRgSituacao("2", "I");
  s.comissaoHabilitada = true;
  s.codigoDeTroca = true;
  EXPECT_FALSE(FRegrasTipoOp(s).mostraInfoComissao);
  // The opposite of the kind A case: the commission comes in enabled, but kind 5 disables it, so
  // the exchange rule has nothing left to act on.
  s = toRgSituacao("5", "A");
  s.comissaoHabilitada = true;
  s.codigoDeTroca = true;
  EXPECT_FALSE(FRegrasTipoOp(s).mostraInfoComissao);
  // A fresh situation drops the exchange code set before; everything else is as in the first case.
  s = toRgSituacao("2", "A");
  s.comissaoHabilitada = true;
  EXPECT_FALSE(FRegrasTipoOp(s).mostraInfoComissao);
}

} // namespace
