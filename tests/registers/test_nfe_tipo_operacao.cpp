// The NF-e notes of the operation-type register: the CFOP checks of Ok with
// their exact warnings (pure), and, offscreen, what each note forces on the
// window when it is clicked and what Ok refuses.
#include "UApoioCadastros.h"
#include "UApoioTipoOperacao.h"
#include "core/bd/UConsulta.h"
#include "registers/pesquisaconta/UFrameContaContabil.h"
#include "registers/pesquisaconta/UFrameContasContabeis.h"
#include "registers/master/UFrmCadastro.h"
#include "registers/tiposoperacao/UCadTipoOP.h"
#include "registers/tiposoperacao/URegrasNfeTipoOP.h"
#include "core/controles/UServicosJanelas.h"
#include "UCliqueUsuario.h"
#include "UGestosUsuario.h"
#include "core/funcoes/UDocumentos.h"
#include <QTabBar>
#include <QTest>
#include <QCheckBox>
#include <algorithm>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <functional>
#include <gtest/gtest.h>

namespace {

// ------------------------------------------------------------------ pure checks

const QString kTnDevInvalido = QStringLiteral(
  "CFOP de devolução/retorno inválido. Baseado no anexo \"XI–A.CFOP de devolução/retorno\"           \r"
  "da nota técnica \"Versao_Nacional_2013\". Alguns CFOPs sugeridos são:                             \r");
// Closes both versions of the invalid-code warning. The expected text is kTnDevInvalido, then one
// of the two suggestion lists, then this; the two leading \r end the list and leave a blank line.
// The comparisons are exact, so the runs of blanks before each \r in the opening part count as
// well.
const QString kTnDevFim =
  QStringLiteral("\r\rAlinhe com a sua contabilidade o CFOP correto a ser utilizado, pois há outros além dos sugeridos.");
// Entry codes, beginning with 1, 2 or 3, expected when kind A returns a sale with a code off the
// list. There are 39 of them; with the 42 in kTnSugestaoSaida they make the 81 that the first test
// expects from FCfopsDevolucaoNfe.
const QString kTnSugestaoEntrada = QStringLiteral(
  "1202 / 1203 / 1204 / 1208 / 1209 / 1411 / 1503 / 1504 / 1505 / 1506 / 1553 / 1660 / 1661 / 1662\r"
  "1918 / 1919 / 2201 / 2202 / 2203 / 2204 / 2208 / 2209 / 2410 / 2411 / 2503 / 2504 / 2505 / 2506\r"
  "2553 / 2660 / 2661 / 2662 / 2918 / 2919 / 3201 / 3202 / 3211 / 3503 / 3553");
// Outgoing codes, beginning with 5, 6 or 7. The kind B rows expect them, for a purchase return
// with 5102 as well as for a symbolic return with 5921.
const QString kTnSugestaoSaida = QStringLiteral(
  "5201 / 5202 / 5208 / 5209 / 5210 / 5410 / 5411 / 5412 / 5413 / 5503 / 5553 / 5555 / 5556 / 5660\r"
  "5661 / 5662 / 5918 / 5919 / 6201 / 6202 / 6208 / 6209 / 6210 / 6410 / 6411 / 6412 / 6413 / 6503\r"
  "6553 / 6555 / 6556 / 6660 / 6661 / 6662 / 6918 / 6919 / 7201 / 7202 / 7210 / 7211 / 7553 / 7556");
// The opposite mistake: the code is a return code but the type is not set up for returns. 1202 in
// kind A without a flag draws it, and so does 5202 in kind B when only the several-orders flag is
// on.
const QString kTnDevNaoConfigurado = QStringLiteral(
  "CFOP de devolução/retorno informado mas tipo de operação não configurado para notas de devolução.\r"
  "Verifique as configurações do tipo de operação.");

// One row of the return-code table: the kind, four flags, one CFOP half and the warning expected
// for it. The rows are filled by position, so the order of the fields must match the order of the
// values.
struct TnCasoDevolucao {
  const char* nome;
  const char* tipo;
  // Four neighbouring flags of the same type: swapping two of them in a row still builds and
  // quietly tests another situation. The order is sale, purchase, symbolic, several orders.
  bool devVenda, devCmp, devSimbolica, devVarios;
  // A single half of a CFOP field, four digits without the slash. The empty string stands for a
  // half that was not filled in, which is accepted.
  const char* cfop;
  // A row that expects no warning gives {} here. That is a null QString, and QString's comparison
  // treats null and empty as equal, so it matches either form of an empty answer.
  QString aviso;
};

// Covers both directions of the rule. With a return flag that counts for the kind, a code off the
// list is refused with suggestions; without one, a code on the list is refused as not configured.
// An empty half passes.
TEST(TnCfopDevolucao, CadaMetadeContraAConfiguracaoDeDevolucao)
{
  // 39 entry codes plus 42 outgoing ones. The count is pinned because the loop below would pass
  // just as well over a shorter list, or over an empty one.
  EXPECT_EQ(FCfopsDevolucaoNfe().size(), 81);
  // The suggested codes are the ones the check accepts: the two lists cannot drift apart.
  for (const QString& cfop : FCfopsDevolucaoNfe()) EXPECT_TRUE(FCfopDevolucao(cfop)) << cfop.toStdString();
  // The negative control: a check that accepted whatever it was given would satisfy the loop above
  // but fail here.
  EXPECT_FALSE(FCfopDevolucao(QStringLiteral("1102")));
  // Read the rows in pairs. Kind A with a sale return accepts 1202 and refuses 1102; kind A with
  // no flag does the reverse, warning on 1202 and letting 1102 through. A purchase return in kind
  // A is the odd one: it does not ask for a return code, yet it silences the warning for 1202.
  const TnCasoDevolucao casos[] = {
    {"metade vazia passa", "A", true, false, false, false, "", {}},
    {"venda devolvida com 1202", "A", true, false, false, false, "1202", {}},
    {"venda devolvida com 1102", "A", true, false, false, false, "1102", kTnDevInvalido + kTnSugestaoEntrada + kTnDevFim},
    {"compra devolvida com 5102 sugere saídas", "B", false, true, false, false, "5102",
     kTnDevInvalido + kTnSugestaoSaida + kTnDevFim},
    {"simbólica com 5921 fora da lista", "B", false, false, true, false, "5921",
     kTnDevInvalido + kTnSugestaoSaida + kTnDevFim},
    {"vários pedidos em A", "A", false, false, false, true, "2202", {}},
    {"A sem devolução com 1202", "A", false, false, false, false, "1202", kTnDevNaoConfigurado},
    {"A sem devolução com 1102", "A", false, false, false, false, "1102", {}},
    {"devolução de compra em A não configura, mas libera", "A", false, true, false, false, "1202", {}},
    {"vários pedidos fora de A", "B", false, false, false, true, "5202", kTnDevNaoConfigurado},
  };
  for (const TnCasoDevolucao& c : casos) {
    // Built anew for each row, so no flag leaks from one case into the next. Only the kind and the
    // four return flags are filled; the other members keep the defaults of the struct.
    TSituacaoNfeTipoOp s;
    s.tipo = QString::fromLatin1(c.tipo);
    s.devVenda = c.devVenda;
    s.devCmp = c.devCmp;
    s.devSimbolica = c.devSimbolica;
    s.devVariosPedidos = c.devVarios;
    // EXPECT rather than ASSERT lets the remaining rows run after a failure, and the row name
    // tells which one broke.
    EXPECT_EQ(FAvisoCfopDevolucao(s, QString::fromLatin1(c.cfop)), c.aviso) << c.nome;
  }
}

// One check of Ok over a situation: the warning, and the control focused.
struct TnCasoCfop {
  const char* nome;
  // Changes the situation from tnSituacaoBase in place, so a row states only what differs from a
  // situation that passes. An empty body, as in the first row, tests the base itself.
  std::function<void(TSituacaoNfeTipoOp&)> prepara;
  // Takes one of the kTn adapters below. They give checks with different signatures the same
  // shape, which is what lets one table and one test body serve them.
  std::function<TAvisoNfeTipoOp(const TSituacaoNfeTipoOp&)> checa;
  QString aviso;
  // Left empty when the row does not compare the focus. That is so for the text-only checks and
  // also for some rows whose check does return a control, so an empty value does not claim that
  // nothing is focused.
  QString controle;
};

// Lifts a check that returns only text into the warning and control pair, with an empty control.
// Rows using it must leave their own control empty, or the comparison would fail.
TAvisoNfeTipoOp tnSoAviso(const QString& aviso) { return {aviso, QString()}; }

// A situation every check passes: a kind-C ressarcimento without receivables,
// payables nor stock.
TSituacaoNfeTipoOp tnSituacaoBase()
{
  TSituacaoNfeTipoOp s;
  // Kind C is what the ressarcimento check demands. Rows for checks that want another kind have to
  // set it themselves, as the freight annulment ones do with B.
  s.tipo = QStringLiteral("C");
  // A CFOP field holds two halves of four characters around a slash, and blanks stand for a
  // missing half. "5603/    " is 5603 in the first half and nothing in the second.
  s.nop = QStringLiteral("5603/    ");
  s.nop2 = QStringLiteral("    /    ");
  // These are positions in option groups, not yes/no flags: 0 is the choice that generates and 1
  // the one that does not. The rows that set geraRec or geraPagar to 0 are the ones that draw the
  // receivable and payable warnings.
  s.geraRec = 1;
  s.geraPagar = 1;
  s.geraCtb = 1;
  // Position 1 satisfies the rule on the ICMS book; the row that sets 0 gets the warning asking
  // for "Parte não tributada é Outras".
  s.geraLivros = 1;
  // The text of the combo entry for no note. The annulment check compares by text, so its complete
  // row replaces this with "Nota de anulação de frete".
  s.notaEspecifica = QStringLiteral("(Nenhum)");
  return s;
}

const auto kTnRessarcimento = [](const TSituacaoNfeTipoOp& s) { return FAvisoRessarcimentoIcmsSt(s); };
// This check sees only the two CFOP fields, so kind, stock and the rest of the situation have no
// influence on the credit rows.
const auto kTnCredito = [](const TSituacaoNfeTipoOp& s) { return tnSoAviso(FAvisoCfopCreditoIcms(s.nop, s.nop2)); };
const auto kTnExportacao = [](const TSituacaoNfeTipoOp& s) { return tnSoAviso(FAvisoNotaExportacao(s)); };
const auto kTn5929 = [](const TSituacaoNfeTipoOp& s) { return tnSoAviso(FAvisoIcmsCfop5929(s)); };
const auto kTnEntrega = [](const TSituacaoNfeTipoOp& s) { return tnSoAviso(FAvisoEntregaFutura(s)); };
// Two checks in sequence: the one on the note runs only when the one on the CFOP is silent. With
// kind C and 6206 the first finds nothing to say and the second complains of the kind; without
// 5206 or 6206 the second is not reached.
const auto kTnAnulacao = [](const TSituacaoNfeTipoOp& s) {
  const QString a = FAvisoCfopAnulacaoFrete(s.nop, s.nop2);
  return a.isEmpty() ? FAvisoNotaAnulacaoFrete(s) : tnSoAviso(a);
};
const auto kTnSimbolica = [](const TSituacaoNfeTipoOp& s) { return FAvisoDevolucaoSimbolica(s); };
// Supplies the allowed codes by hand, 1603 and 5603 for option 1 and 5949 for option 2, so the
// pure check needs no database. The window test further down takes its list from table
// CFOP_OPERACAO instead.
const auto kTnAjuste = [](const TSituacaoNfeTipoOp& s) {
  return tnSoAviso(FAvisoCfopAjusteIcmsSt(s.ajusteIcmsSt, s.nop, {"1603", "5603"}, {"5949"}, false));
};

const QString kTnRessCfop = QStringLiteral("Para nota de ressarcimento de ICMS-ST use CFOP 5603.");
// Expected when 1949 is in neither field. kTnCredSo is its companion, for a 1949 that shares the
// fields with another code, as in 1949/2949.
const QString kTnCredNenhum = QStringLiteral("Para nota de crédito de ICMS o campo \"CFOP\" deve ser igual a \"1949\".");
const QString kTnCredSo = QStringLiteral("Para nota de crédito de ICMS deve ser informado apenas o CFOP \"1949\".");
// The double blank in "de  nota" belongs to the expected text, which is compared character by
// character.
const QString kTnExporta = QStringLiteral(
  "Para emissão de  nota fiscal de exportação o tipo de operação deve ser 2- Venda, 3- Revenda, A- Ent. Via Doc "
  "Próprio ou B- Outras Saídas.");
const QString kTnAviso5929 =
  QStringLiteral("Atenção! \rPara a utilização dos \"CFOPs\" 5929 ou 6929, a opção ICMS deve ficar desmarcada.");
// Answer for entregaFutura 1 when the rest does not fit. The combination accepted is kind 2 or 3,
// geraRec at 0, and both stock and ICMS off; turning ICMS on is enough to bring this text.
const QString kTnFaturamento = QStringLiteral(
  "Foi identificado que o tipo de operação está configurado para \"Simples Faturamento (Venda)\", para isso será "
  "necessário definir na aba \"Dados Iniciais\" a operação como \"Venda\" ou \"Revenda\" e a opção \"Gera Receber\" "
  "como \"Sim\", na aba \"Complementos\" as opções \"Atualiza estoque\" e \"ICMS\" devem estar desmarcadas.");
// Answer for entregaFutura 2, the mirror of the previous one: geraRec at 1 with stock and ICMS
// both on. Leaving only the stock off already brings it, and so does kind B.
const QString kTnRemessa = QStringLiteral(
  "Foi identificado que o tipo de operação está configurado para \"Simples Remessa (Entrega)\", para isso será "
  "necessário definir na aba \"Dados Iniciais\" a operação como \"Venda\" ou \"Revenda\" e a opção \"Gera Receber\" "
  "como \"Não\", na aba \"Complementos\" a opção \"Atualiza estoque\" e \"ICMS\" devem estar marcadas.");

// Holds no state of its own. Each row of the table becomes a separate test, so one failing row
// does not hide the others.
class TnChecagens : public ::testing::TestWithParam<TnCasoCfop> {};

// Builds the passing situation, lets the row spoil it, runs the row's check, then compares the
// warning text and, where the row names one, the control to focus.
TEST_P(TnChecagens, AvisoExatoEControleDoFoco)
{
  const TnCasoCfop& c = GetParam();
  TSituacaoNfeTipoOp s = tnSituacaoBase();
  // Must come after the base and before the check: the row overwrites single fields of a situation
  // that is otherwise accepted, so the warning can be traced to those fields.
  c.prepara(s);
  const TAvisoNfeTipoOp a = c.checa(s);
  EXPECT_EQ(a.aviso, c.aviso) << c.nome;
  // Without this condition, rows that leave the control out would be compared with an empty name
  // and fail whenever their check does ask for a focus.
  if (!c.controle.isEmpty()) EXPECT_EQ(a.controle, c.controle) << c.nome;
}

using S = TSituacaoNfeTipoOp;
// Some rows break two rules at once to pin the order. Kind B with 5102 gets the warning on the
// kind, not on the CFOP; stock on together with a sale return gets the one on stock; sale and
// purchase returns together get the one on sales. Reordering the rules in the ressarcimento check
// would change which warning the user sees first, and these rows would fail. Others place the code
// in the second half or the second field to show that both are read.
INSTANTIATE_TEST_SUITE_P(
  Tabela, TnChecagens,
  ::testing::Values(
    // Ressarcimento de ICMS ST: the rules in order.
    TnCasoCfop{"ressarcimento em ordem", [](S&) {}, kTnRessarcimento, {}, {}},
    TnCasoCfop{"ressarcimento com NOP vazio", [](S& s) { s.nop = "    /    "; }, kTnRessarcimento, {}, {}},
    TnCasoCfop{"ressarcimento 5603 no segundo CFOP", [](S& s) { s.nop = "5102/    "; s.nop2 = "5603/    "; },
               kTnRessarcimento, {}, {}},
    TnCasoCfop{"ressarcimento fora do tipo C", [](S& s) { s.tipo = "B"; s.nop = "5102/    "; }, kTnRessarcimento,
               "Para nota de ressarcimento de ICMS-ST o tipo de operação deve ser \"C - Nota de Compl. de Saída\".",
               "TpOperacao"},
    TnCasoCfop{"ressarcimento com outro CFOP", [](S& s) { s.nop = "5102/    "; }, kTnRessarcimento, kTnRessCfop, "NOP"},
    TnCasoCfop{"ressarcimento gera receber", [](S& s) { s.geraRec = 0; }, kTnRessarcimento,
               "Não é permitido gerar contas a receber para nota de ressarcimento de ICMS-ST.", "GeraRec"},
    TnCasoCfop{"ressarcimento gera pagar", [](S& s) { s.geraPagar = 0; }, kTnRessarcimento,
               "Não é permitido gerar contas a pagar para nota de ressarcimento de ICMS-ST.", "GeraPagar"},
    TnCasoCfop{"ressarcimento livro isentas", [](S& s) { s.geraLivros = 0; }, kTnRessarcimento,
               "Para nota de ressarcimento de ICMS-ST o livro fiscal de ICMS deve usar a opção \"Parte não tributada "
               "é Outras\".",
               "GeraLivros"},
    TnCasoCfop{"ressarcimento atualiza estoque", [](S& s) { s.atualEst = true; s.devVenda = true; }, kTnRessarcimento,
               "Não é permitido atualizar estoque em nota de ressarcimento de ICMS-ST.", "AtualEst"},
    TnCasoCfop{"ressarcimento devolução de venda", [](S& s) { s.devVenda = true; s.devCmp = true; }, kTnRessarcimento,
               "Nota de ressarcimento de ICMS-ST não pode ser do tipo de devolução de vendas.", "DevVenda"},
    TnCasoCfop{"ressarcimento devolução de compra", [](S& s) { s.devCmp = true; }, kTnRessarcimento,
               "Nota de ressarcimento de ICMS-ST não pode ser do tipo de devolução de compras.", "DevCmp"},
    // Nota de crédito de ICMS.
    TnCasoCfop{"crédito 1949 sozinho", [](S& s) { s.nop = "1949/    "; }, kTnCredito, {}, {}},
    TnCasoCfop{"crédito 1949 no segundo campo", [](S& s) { s.nop = "    /    "; s.nop2 = "    /1949"; }, kTnCredito, {}, {}},
    TnCasoCfop{"crédito 1949/2949", [](S& s) { s.nop = "1949/2949"; }, kTnCredito, kTnCredSo, {}},
    TnCasoCfop{"crédito com outro CFOP no segundo campo", [](S& s) { s.nop = "1949/    "; s.nop2 = "1102/    "; },
               kTnCredito, kTnCredSo, {}},
    TnCasoCfop{"crédito sem 1949", [](S& s) { s.nop = "2949/    "; }, kTnCredito, kTnCredNenhum, {}},
    // Export note.
    TnCasoCfop{"exportação não utiliza", [](S& s) { s.exportacao = 0; }, kTnExportacao, {}, {}},
    TnCasoCfop{"exportação em C", [](S& s) { s.exportacao = 1; }, kTnExportacao, kTnExporta, {}},
    TnCasoCfop{"exportação em C no DF", [](S& s) { s.exportacao = 2; s.estadoFilial = "DF"; }, kTnExportacao, {}, {}},
    TnCasoCfop{"exportação em B", [](S& s) { s.exportacao = 3; s.tipo = "B"; }, kTnExportacao, {}, {}},
    TnCasoCfop{"exportação em 1", [](S& s) { s.exportacao = 3; s.tipo = "1"; }, kTnExportacao, kTnExporta, {}},
    // CFOPs 5929 and 6929 with ICMS.
    TnCasoCfop{"5929 com ICMS", [](S& s) { s.nop = "5102/5929"; s.icms = true; }, kTn5929, kTnAviso5929, {}},
    TnCasoCfop{"6929 no segundo com ICMS", [](S& s) { s.nop2 = "6929/    "; s.icms = true; }, kTn5929, kTnAviso5929, {}},
    TnCasoCfop{"5929 sem ICMS", [](S& s) { s.nop = "5929/    "; }, kTn5929, {}, {}},
    // Future delivery.
    TnCasoCfop{"faturamento correto", [](S& s) { s.tipo = "2"; s.entregaFutura = 1; s.geraRec = 0; }, kTnEntrega, {}, {}},
    TnCasoCfop{"faturamento com ICMS", [](S& s) { s.tipo = "2"; s.entregaFutura = 1; s.geraRec = 0; s.icms = true; },
               kTnEntrega, kTnFaturamento, {}},
    TnCasoCfop{"faturamento sem receber", [](S& s) { s.tipo = "3"; s.entregaFutura = 1; }, kTnEntrega, kTnFaturamento, {}},
    TnCasoCfop{"remessa correta", [](S& s) { s.tipo = "3"; s.entregaFutura = 2; s.icms = s.atualEst = true; }, kTnEntrega, {}, {}},
    TnCasoCfop{"remessa em B", [](S& s) { s.tipo = "B"; s.entregaFutura = 2; s.icms = s.atualEst = true; }, kTnEntrega,
               kTnRemessa, {}},
    TnCasoCfop{"remessa sem estoque", [](S& s) { s.tipo = "2"; s.entregaFutura = 2; s.icms = true; }, kTnEntrega, kTnRemessa, {}},
    // Freight annulment.
    TnCasoCfop{"anulação sem 5206", [](S& s) { s.tipo = "B"; }, kTnAnulacao,
               "Para nota de anulação de frete deve ser usado os CFOPs 5206 ou 6206.", {}},
    TnCasoCfop{"anulação em C", [](S& s) { s.nop = "6206/    "; }, kTnAnulacao,
               "Para nota de anulação de frete só é permitido o tipo \"Outras Saídas\".", "TpOperacao"},
    TnCasoCfop{"anulação atualiza estoque", [](S& s) { s.tipo = "B"; s.nop2 = "5206/    "; s.atualEst = true; },
               kTnAnulacao, "Nota de anulação de frete não atualiza estoque.", "AtualEst"},
    TnCasoCfop{"anulação sem a nota", [](S& s) { s.tipo = "B"; s.nop = "5206/    "; }, kTnAnulacao,
               "Para nota de anulação de frete informe a opção\"Nota de anulação de frete\".", "cmbNotasEspecificas"},
    TnCasoCfop{"anulação completa",
               [](S& s) { s.tipo = "B"; s.nop = "5206/    "; s.notaEspecifica = "Nota de anulação de frete"; },
               kTnAnulacao, {}, {}},
    // Symbolic return.
    TnCasoCfop{"simbólica em A", [](S& s) { s.tipo = "A"; s.devSimbolica = true; }, kTnSimbolica,
               "Para habilitar a devolução simbólica o tipo de operação deve ser do tipo: \"B - Outras Saídas\".", {}},
    TnCasoCfop{"simbólica com devolução de compra", [](S& s) { s.tipo = "B"; s.devSimbolica = s.devCmp = true; },
               kTnSimbolica,
               "Para habilitar a devolução simbólica o tipo de operação não pode está configurado para devolução de "
               "compra.",
               {}},
    TnCasoCfop{"simbólica com devolução de compra desabilitada",
               [](S& s) { s.tipo = "B"; s.nop = "5921/    "; s.devSimbolica = s.devCmp = true; s.devCmpHabilitada = false; },
               kTnSimbolica, {}, {}},
    TnCasoCfop{"simbólica com 5102", [](S& s) { s.tipo = "B"; s.nop = "5102/    "; s.devSimbolica = true; }, kTnSimbolica,
               "Para devolução simbólica deve ser aplicado o CFOP 5921 ou 6921.", "NOP"},
    TnCasoCfop{"simbólica com 6921 no segundo", [](S& s) { s.tipo = "B"; s.nop = "5102/    "; s.nop2 = "6921/    "; s.devSimbolica = true; },
               kTnSimbolica, {}, {}},
    // Options 1 and 2 of the adjustment against the allowed CFOPs.
    TnCasoCfop{"ajuste 1 com 1603", [](S& s) { s.ajusteIcmsSt = 1; s.nop = "1603/    "; }, kTnAjuste, {}, {}},
    TnCasoCfop{"ajuste 1 com 5949", [](S& s) { s.ajusteIcmsSt = 1; s.nop = "5949/    "; }, kTnAjuste,
               "Conforme resolução nº 4855, de 29/12/2015, o CFOP inserido para Credito acumulado abatimento ICMS "
               "ST/Estoque deve ser:\r1603; 5603",
               {}},
    TnCasoCfop{"ajuste 2 com 5603", [](S& s) { s.ajusteIcmsSt = 2; s.nop = "5603/    "; }, kTnAjuste,
               "Conforme resolução nº 4855, de 29/12/2015, o CFOP para Restituição de ICMS ST/Estoque deve ser:\r5949",
               {}},
    TnCasoCfop{"ajuste 3 não confere", [](S& s) { s.ajusteIcmsSt = 3; s.nop = "5102/    "; }, kTnAjuste, {}, {}}));

// An empty list means there is nothing to check against, not that nothing is allowed. Otherwise a
// database without such rows would refuse 5102 and any other code.
TEST(TnCfopAjuste, SemLinhasDeCdopercAceitaQualquerCfop)
{
  EXPECT_EQ(FAvisoCfopAjusteIcmsSt(1, "5102/    ", {}, {}, true), QString());
  // The lists belong to their options: 1603 is allowed for option 1 only, and option 2 looks at
  // its own, which is empty, so 5102 passes.
  EXPECT_EQ(FAvisoCfopAjusteIcmsSt(2, "5102/    ", {"1603"}, {}, false), QString());  // no list for option 2
}

// Either field may carry the pair, in either order, and 5603 alone is enough. A code repeated in
// the two halves is refused, as is 5102 beside 6603, while two blank fields pass.
TEST(TnCfopRestituicao, CincoSeisZeroTresNasDuasOrdens)
{
  struct {
    const char* nop;
    const char* nop2;
    bool valido;
  } casos[] = {{"5603/6603", "    /    ", true}, {"6603/5603", "    /    ", true}, {"5603/5603", "    /    ", false},
               {"    /    ", "    /    ", true}, {"5603/    ", "    /    ", true}, {"5102/    ", "5603/6603", true},
               {"5102/6603", "    /    ", false}, {"6603/    ", "    /6603", false}, {"5949/    ", "    /    ", false}};
  // Two rows worth tracing: "5102/    " with "5603/6603" is valid because the second field
  // satisfies the rule by itself, whereas 6603 in the first field and again in the second is not,
  // since 5603 appears nowhere.
  for (const auto& c : casos)
    EXPECT_EQ(FCfopRestituicaoIcmsStValido(c.nop, c.nop2), c.valido) << c.nop << " " << c.nop2;
}

// ------------------------------------------------------------------ the window

class TnJanelaNfe : public TesteCadastro {
protected:
  void SetUp() override
  {
    TesteCadastro::SetUp();
    // Replaces the source of the fiscal-use settings with a function that turns NF-e on and leaves
    // the other members at their defaults. It is set before the window opens, which happens later,
    // in novoTipo.
    TServicosJanelas::setUsoFiscal([] {
      TUsoFiscal u;
      u.nfe = true;
      return u;
    });
    // The CFOPs these tests type are registered ones.
    for (const char* c : {"1102", "1202", "5102", "5603", "6603", "5921", "5949"})
      executar(QStringLiteral("INSERT INTO CFOP (CFOP, DESCRICAO) VALUES ('%1', 'CFOP %1')").arg(c));
  }
  // An unchecked cast: it is valid only while janela holds the operation-type window, so novoTipo
  // has to run before the first call.
  TCadTipoOP* j() const { return static_cast<TCadTipoOP*>(janela.data()); }
  // A new type of the kind (its item in the kind group), on the NF-e tab.
  void novoTipo(int itemTipo, const QString& descricao = QStringLiteral("TIPO NOVO"))
  {
    // The window is opened once and then reused by later calls. A test that calls this in a loop
    // must therefore cancel the previous inclusion first.
    if (!janela) abre<TCadTipoOP>([] { return FJanelaUnica<TCadTipoOP>(); });
    bt("BtInc")->click();
    j()->Descricao->setText(descricao);
    j()->TpOperacao->botao(itemTipo)->click();
    j()->PageControl1->setCurrentWidget(j()->TabNfe);
    // Throws away whatever the opening, the inclusion and the choice of kind may have reported, so
    // the next reading in a test holds only messages caused by the test's own steps.
    novasMensagens();
  }
  void clicaAjuste(int item) { j()->rdgNFAjusteIcmsStEst->botao(item)->click(); }
};

// Zero-based positions in the kind group, not the kinds themselves: kind 2 sits at 1, kind A at 9,
// and B, C and D follow.
constexpr int kTnItemTipo2 = 1, kTnItemTipoA = 9, kTnItemTipoB = 10, kTnItemTipoC = 11, kTnItemTipoD = 12;

// Options 1 and 2 rename the type and close most of the tab; option 0 opens it again. The two
// differ in the box for the customer with company data, which 1 closes and 2 opens.
TEST_F(TnJanelaNfe, CreditoAcumuladoERestituicaoDeEstoqueImpoemADescricao)
{
  novoTipo(kTnItemTipoC);
  clicaAjuste(1);
  EXPECT_EQ(novasMensagens(), QStringList{QStringLiteral(
                                "Conforme resolução nº 4855, de 29/12/2015, a descrição do tipo de operação(natureza) "
                                "\rdeve ser \"Crédito acumulado abatimento ICMS ST/Estoque\".")});
  // The text put in the field differs from the one quoted in the message, which writes "Crédito"
  // with its accent. Both are compared exactly, so they must not be made alike.
  EXPECT_EQ(j()->Descricao->text(), "Credito acumulado abatimento ICMS ST/Estoque");
  EXPECT_TRUE(j()->rdgNFAjusteIcmsStEst->isEnabled());
  EXPECT_FALSE(j()->rdNfeComp->isEnabled());
  EXPECT_FALSE(j()->rdgExportacao->isEnabled());
  EXPECT_FALSE(j()->chkClienteEmpresaNFe->isEnabled());
  // Already named so: no information.
  clicaAjuste(1);
  EXPECT_EQ(novasMensagens(), QStringList());
  clicaAjuste(2);
  // value(0) gives an empty string when no message came, so a missing message fails the check
  // instead of reading past the end of the list.
  EXPECT_TRUE(novasMensagens().value(0).endsWith(QStringLiteral("\rdeve ser \"Restituição de ICMS ST/Estoque\".")));
  EXPECT_EQ(j()->Descricao->text(), "RESTITUICAO DE ICMS ST/ESTOQUE");
  EXPECT_TRUE(j()->chkClienteEmpresaNFe->isEnabled());
  clicaAjuste(0);
  EXPECT_TRUE(j()->rdNfeComp->isEnabled());
  EXPECT_TRUE(j()->rdgExportacao->isEnabled());
}

// Walks one database through the stages of the list: no table, an empty table, a list without the
// typed code, and a list with it. Only the third refuses 5102.
TEST_F(TnJanelaNfe, CfopsDoAjusteSoConferidosComALista)
{
  novoTipo(kTnItemTipoC);
  clicaAjuste(1);
  j()->NOP->setText("5102/    ");
  novasMensagens();
  const QString aviso = QStringLiteral("Conforme resolução nº 4855, de 29/12/2015, o CFOP inserido para Credito "
                                       "acumulado abatimento ICMS ST/Estoque deve ser:\r1603");
  // step: what the database holds before the check | the check's answer and its warning
  const struct {
    const char* sql;
    bool passa;
    // Only a marker: non-null means that the text built above is expected. The literal "aviso"
    // itself is not compared with anything.
    const char* aviso;
  } casos[] = {
    {nullptr, true, nullptr},  // no table: no list to check against
    {"CREATE TABLE CFOP_OPERACAO (TABELA VARCHAR(30), CAMPO VARCHAR(30), VALOR VARCHAR(10), CFOP VARCHAR(10))",
     true, nullptr},  // an empty list accepts any CFOP
    {"INSERT INTO CFOP_OPERACAO VALUES ('CDOPERC', 'NFAJUSTEICMSST', '1', '1603')", false, "aviso"},
    {"INSERT INTO CFOP_OPERACAO VALUES ('CDOPERC', 'NFAJUSTEICMSST', '1', '5102')", true, nullptr},
  };
  // A database the step that makes the list has not reached yet.
  executar("DROP TABLE CFOP_OPERACAO");
  // The rows are cumulative and depend on their order, since each statement adds to what the
  // previous ones left. In the third the list is just 1603 and 5102 is refused; the fourth adds
  // 5102 and the same call passes.
  for (const auto& c : casos) {
    if (c.sql) executar(QString::fromLatin1(c.sql));
    // The first row has a null statement, and a std::string must not be built from a null pointer,
    // hence the name given to it here.
    const std::string passo = c.sql ? c.sql : "sem tabela";
    EXPECT_EQ(FValidaCfopAjusteIcmsSt(*j()), c.passa) << passo;
    EXPECT_EQ(novasMensagens(), c.aviso ? QStringList{aviso} : QStringList()) << passo;
  }
}

// Option 3 belongs to kind C. Kinds B and D are asked whether to switch: Yes moves the type to C
// and fills in the rest, No goes back to option 0 with the description kept. Kind C is only
// informed.
TEST_F(TnJanelaNfe, EstornoDeCreditoPerguntaEmBEDETrocaOTipo)
{
  struct {
    int itemTipo;
    bool pergunta, sim;
    const char* tipoFinal;
    int itemFinal;
    const char* descricao;
    const char* nop;
  } casos[] = {{kTnItemTipoB, true, true, "C", 3, "ESTORNO DE CREDITO", "5949"},
               {kTnItemTipoD, true, false, "D", 0, "TIPO NOVO", ""},
               {kTnItemTipoC, false, false, "C", 3, "ESTORNO DE CREDITO", "5949"}};
  for (const auto& c : casos) {
    novoTipo(c.itemTipo);
    // Starts the field empty, so that 5949 in it afterwards can only have come from the option,
    // and an empty half after No shows that nothing was filled.
    j()->NOP->clear();
    // The answer has to be ready before the click, because the question opens and is answered
    // inside it.
    mensagens->responder(c.sim);
    clicaAjuste(3);
    const QStringList m = novasMensagens();
    // Stops here if the number of messages is not one, since the lines below read m[0].
    ASSERT_EQ(m.size(), 1);
    if (c.pergunta)
      EXPECT_TRUE(m[0].startsWith(QStringLiteral("A opção \"Estorno de Crédito ICMS\" apenas pode ser selecionada")));
    else
      EXPECT_TRUE(m[0].startsWith(QStringLiteral("Conforme resolução de \"Estorno de Crédito de ICMS\" vigente")));
    EXPECT_EQ(j()->FTipoOperacao(), c.tipoFinal);
    EXPECT_EQ(j()->rdgNFAjusteIcmsStEst->ItemIndex(), c.itemFinal);
    EXPECT_EQ(j()->Descricao->text(), c.descricao);
    EXPECT_EQ(FMetadeCfopNfe(j()->NOP->text(), 0), QString::fromLatin1(c.nop));
    // Side effects expected only where the option stayed chosen: no receivables, the first choice
    // for printing the note, and "Nota de Complemento de Valor" gone from the combo, for which
    // findText gives -1.
    if (c.itemFinal == 3) {
      EXPECT_EQ(j()->GeraRec->ItemIndex(), 1);
      EXPECT_EQ(j()->ImprimeNf->ItemIndex(), 0);
      EXPECT_EQ(j()->cmbNotasEspecificas->findText("Nota de Complemento de Valor"), -1);
    }
    // Leaves the inclusion so the next row can start a new one in the same window.
    bt("BtCancelar")->click();
  }
}

// Here the answer does not accept or refuse the option; it picks between two descriptions. In both
// cases the option keeps the complement group closed.
TEST_F(TnJanelaNfe, RestituicaoDeIcmsStEscolheEntreAsDuasDescricoes)
{
  for (bool sim : {true, false}) {
    novoTipo(kTnItemTipoC);
    mensagens->responder(sim);
    clicaAjuste(7);
    EXPECT_EQ(novasMensagens().size(), 1);
    EXPECT_EQ(j()->Descricao->text(), sim ? "RESTITUICAO DE ICMS/ST" : "RESSARCIMENTO DE ICMS/ST");
    EXPECT_FALSE(j()->rdNfeComp->isEnabled());
    bt("BtCancelar")->click();
  }
}

// Choosing an export item leaves its own group open, which is the only way back: item 0 of that
// group reopens the others.
TEST_F(TnJanelaNfe, ExportacaoFechaAsOutrasOpcoes)
{
  novoTipo(kTnItemTipoB);
  j()->rdgExportacao->botao(1)->click();
  EXPECT_TRUE(j()->rdgExportacao->isEnabled());
  EXPECT_FALSE(j()->rdNfeComp->isEnabled());
  EXPECT_FALSE(j()->rdgNFAjusteIcmsStEst->isEnabled());
  EXPECT_FALSE(j()->ckbDevSimbolica->isEnabled());
  j()->rdgExportacao->botao(0)->click();
  EXPECT_TRUE(j()->rdNfeComp->isEnabled());
  EXPECT_TRUE(j()->rdgNFAjusteIcmsStEst->isEnabled());
  EXPECT_TRUE(j()->ckbDevSimbolica->isEnabled());
}

// The click sets the very combination that Ok later demands for each option. Option 1 ends with
// stock and ICMS off and GeraRec at 0, option 2 with both on and GeraRec at 1, the same values as
// the accepted rows of the pure table.
TEST_F(TnJanelaNfe, EntregaFuturaAjustaEstoqueIcmsEReceber)
{
  novoTipo(kTnItemTipo2);
  j()->rdgFaturamentoEntregaFutura->botao(1)->click();
  EXPECT_EQ(novasMensagens().size(), 1);
  EXPECT_FALSE(j()->AtualEst->isChecked());
  EXPECT_FALSE(j()->ICMS->isChecked());
  EXPECT_EQ(j()->GeraRec->ItemIndex(), 0);
  EXPECT_FALSE(j()->NfVenda->isEnabled());
  j()->rdgFaturamentoEntregaFutura->botao(2)->click();
  EXPECT_EQ(novasMensagens().size(), 1);
  EXPECT_TRUE(j()->AtualEst->isChecked());
  EXPECT_TRUE(j()->ICMS->isChecked());
  EXPECT_EQ(j()->GeraRec->ItemIndex(), 1);
  j()->rdgFaturamentoEntregaFutura->botao(0)->click();
  EXPECT_TRUE(j()->NfVenda->isEnabled());
}

// In kind B, a CFOP other than 5921 or 6921 undoes the tick but leaves the box enabled, so the
// user can correct the code and try again. With 5921 the tick stays and the complement group
// closes.
TEST_F(TnJanelaNfe, DevolucaoSimbolicaForaDeBDesmarcaEDesabilita)
{
  novoTipo(kTnItemTipoB);
  j()->NOP->setText("5102/");
  j()->ckbDevSimbolica->click();
  EXPECT_EQ(novasMensagens(), QStringList{"Para devolução simbólica deve ser aplicado o CFOP 5921 ou 6921."});
  EXPECT_FALSE(j()->ckbDevSimbolica->isChecked());
  EXPECT_TRUE(j()->ckbDevSimbolica->isEnabled());
  j()->NOP->setText("5921/");
  j()->ckbDevSimbolica->click();
  EXPECT_EQ(novasMensagens(), QStringList());
  EXPECT_TRUE(j()->ckbDevSimbolica->isChecked());
  EXPECT_FALSE(j()->rdNfeComp->isEnabled());
  EXPECT_TRUE(j()->chkInformarDeducaoBaseISS->isEnabled());
}

// A refusal has two visible effects, both checked: no row in CDOPERC, and a window still in the
// middle of the inclusion, with the user's data there to correct.
TEST_F(TnJanelaNfe, OkRecusaRessarcimentoComEstoqueENaoGrava)
{
  novoTipo(kTnItemTipoC, QStringLiteral("RESSARCIMENTO DE ICMS ST"));
  j()->NOP->setText("5603/");
  clicaAjuste(6);
  novasMensagens();
  // Ticked after option 6 is clicked, so that nothing the click changes in the window can undo it
  // before Ok.
  j()->AtualEst->setChecked(true);
  bt("BtOk")->click();
  EXPECT_TRUE(novasMensagens().contains(
    QStringLiteral("Não é permitido atualizar estoque em nota de ressarcimento de ICMS-ST.")));
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM CDOPERC"), 0);
  EXPECT_TRUE(j()->EmOperacao());
}

// In contrast with the ressarcimento rules, a wrong return CFOP only warns: 1102 with a sale
// return in kind A is reported and the type is stored all the same.
TEST_F(TnJanelaNfe, CfopDeDevolucaoAvisaMasGrava)
{
  novoTipo(kTnItemTipoA, QStringLiteral("DEVOLUCAO"));
  j()->NOP->setText("1102/");
  j()->DevVenda->setChecked(true);
  bt("BtOk")->click();
  const QStringList m = novasMensagens();
  // Compares only the opening of the warning; the suggestions that follow are already checked in
  // full by the pure table.
  EXPECT_TRUE(std::any_of(m.cbegin(), m.cend(), [](const QString& s) { return s.startsWith(kTnDevInvalido); }))
    << m.join('|').toStdString();
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM CDOPERC"), 1);
}

// ------------------------------------------------------------------ wizards and clean tabs

const QString kTnAbasLimpas = QStringLiteral(
  "- Aba Complementos, todas as opções desmarcadas ou iguais a \"Não\".\r- Aba Integração, sem integração.\r"
  "- Aba PIS/COFINS, sem marcações/preenchimentos.\r- Aba SPED, sem preenchimentos.\r\r");

// The window tests compare their messages with the results of these same functions, so a wrong
// text would pass there unnoticed. Here the wording is spelled out once, with its \r and odd
// spacing.
TEST(TnTextosAssistentes, PerguntasEAvisosExatos)
{
  EXPECT_EQ(FPerguntaRestituicaoIcmsSt(),
            QStringLiteral("A opção \"Restituição de ICMS/ST\" deverá possuir as seguintes configurações: \r\r"
                           "- Tipo de operação (natureza) \"C - Nota de Compl. de Saída\", localizado na aba \"Dados "
                           "Inicias\".\r- Descrição como \"Restituição de ICMS/ST\" ou \"Ressarcimento de ICMS/ST\".\r"
                           "- CFOP com o código \"5603\" ou \"6603\".\r") +
              kTnAbasLimpas +
              QStringLiteral("\rAo clicar em \"Sim\" o sistema realizará a alteração automática.\r\rDeseja continuar?"));
  // Item 1 pairs kind D with CFOP 1603 and item 2 pairs kind C with 5949. The window test expects
  // the wizard to apply these same pairs, so text and behaviour have to change together.
  EXPECT_EQ(FPerguntaApuracaoIcmsSt(1),
            QStringLiteral("A opção \"Ressarcimento de ICMS ST/FEM - Decreto 47.547 (MG)\" deverá possuir as seguintes "
                           "configurações: \r\r- Tipo de operação (natureza) \"D - Nota de Compl. de Entr.\", localizado "
                           "na aba \"Dados Inicias\".\r- Descrição como \"RESTITUIÇÃO DE ICMS ST - ASPECTO "
                           "QUANTITATIVO\".\r- CFOP com o código \"1603\".\r") +
              kTnAbasLimpas +
              QStringLiteral("Ao clicar em \"Sim\" o sistema realizará a alteração automática.\r\rDeseja continuar?"));
  EXPECT_EQ(FPerguntaApuracaoIcmsSt(2),
            QStringLiteral("A opção \"Complemento de ICMS ST/FEM - Decreto 47.547 (MG)\" deverá possuir as seguintes "
                           "configurações: \r\r- Tipo de operação (natureza) \"C - Nota de Compl. de Saída\", localizado "
                           "na aba \"Dados Inicias\".\r- Descrição como \"COMPLEMENTO DE ICMS ST - ASPECTO "
                           "QUANTITATIVO\".\r- CFOP com o código \"5949\".\r") +
              kTnAbasLimpas +
              QStringLiteral("Ao clicar em \"Sim\" o sistema realizará a alteração automática.\r\rDeseja continuar?"));
  EXPECT_EQ(FAvisoCfopApuracaoIcmsSt(1),
            QStringLiteral("A opção \"Ressarcimento de ICMS ST/FEM - Decreto 47.547 (MG)\" apenas pode ser selecionada "
                           "com CFOP \"1603\".\rA Natureza de Operação \"1603\" não está cadastrada. Favor efetuar o "
                           "cadastro da natureza de operação \"1603\"."));
  EXPECT_EQ(FAvisoCfopApuracaoIcmsSt(2),
            QStringLiteral("A opção \"Complemento de ICMS ST/FEM - Decreto 47.547 (MG)\" apenas pode ser selecionada "
                           "com CFOP \"5949\".\rA Natureza de Operação \"5949\" não está cadastrada. Favor efetuar o "
                           "cadastro da natureza de operação \"5949\"."));
  EXPECT_EQ(FPerguntaCreditamentoIcmsOp(),
            QStringLiteral("Você está emitindo uma nota com a opção \"Creditamento de ICMS OP\" marcada. \r"
                           "Para esse tipo de nota as seguintes opções devem ser atendidas: \r\rDados Adicionais:\r"
                           "- Tipo de operação: \"A - Ent. Via Doc. Próprio\" \r- Descrição: \"Restituição de ICMS OP\" \r"
                           "- CFOP: \"1949\"\r\rAs demais abas devem estar sem preenchimento."));
  // The missing codes are joined by a comma and a blank into a single sentence. The last line but
  // one is made of 99 blanks, built here by count because it could not be checked by eye.
  EXPECT_EQ(FAvisoCfopsNaoCadastrados({"5405", "6108"}),
            QStringLiteral("A Natureza de Operação (CFOP) \"5405, 6108\" não está(ão) cadastrada(s),                  \r"
                           "por isso não pode ser utilizada. Favor utilizar uma natureza de operação que já esteja "
                           "cadastrada. \r") +
              QString(99, ' ') +
              QStringLiteral("\rCaso necessário, entre em : Cadastro -> Produtos -> Dados Tributários -> CFOP -> CFOP ."));
}

// The first half of the first field must be a complete code beginning with 5: "510" and a blank
// half both fail. What else is filled in may then still spoil the result.
TEST(TnIcmsStNaoContribuinte, SoVendasInternasNosDoisCampos)
{
  const struct {
    const char* nop;
    const char* nop2;
    bool interna;
  } casos[] = {
    {"5102/    ", "    /    ", true},  {"5102/5405", "    /    ", true},  {"5102", "", true},
    {"6102/    ", "    /    ", false}, {"5102/6108", "    /    ", false}, {"510", "", false},
    {"    /5102", "    /    ", false}, {"5102/    ", "5405/    ", true},  {"5102/    ", "6108/    ", false},
    {"5102/    ", "    /6108", true},  {"5102/    ", "51", true},         {"5102/    ", "1102/    ", false},
  };
  // "5102/6108" fails because the second half counts as well. In the second field 6108 spoils the
  // result when it stands in the first half, but "    /6108" and the incomplete "51" do not.
  for (const auto& c : casos)
    EXPECT_EQ(FCfopsIcmsStNaoContribuinte(c.nop, c.nop2), c.interna) << c.nop << " | " << c.nop2;
}

// The window on the same fixture as the other operation-type tests: the
// manager's release is granted, NF-e is in use.
class TnAssistentes : public TesteTipoOperacao {
protected:
  void SetUp() override
  {
    TesteTipoOperacao::SetUp();
    // 1603, 5949, 5405 and 6108 are left out on purpose. The tests on unregistered codes need them
    // absent, and those that want 1603 or 5949 add them themselves; registering one here would
    // silence the warnings they expect.
    for (const char* c : {"5102", "6102", "5603", "6603", "1949"}) cfop(c);
  }
  void novo(int itemTipo, const QString& descricao = QStringLiteral("TIPO NOVO"))
  {
    // One window serves the whole test, so an inclusion still open has to be stored or cancelled
    // before the next call.
    if (!janela) abreTipos();
    bt("BtInc")->click();
    j()->Descricao->setText(descricao);
    j()->TpOperacao->botao(itemTipo)->click();
    j()->PageControl1->setCurrentWidget(j()->TabNfe);
    // Empties the list of messages, which lets the tests below read m[0] as the first box of their
    // own steps.
    novasMensagens();
  }
  // arg replaces both occurrences of %1, so 5102 is stored with the description "CFOP 5102".
  void cfop(const char* codigo) { executar(QStringLiteral("INSERT INTO CFOP (CFOP, DESCRICAO) VALUES ('%1', 'CFOP %1')").arg(codigo)); }
  // A column of the one stored type.
  QString coluna(const QString& nome)
  {
    TConsulta q(conexao());
    q.setSQL(QStringLiteral("SELECT %1 FROM CDOPERC").arg(nome));
    q.Open();
    // A missing row gives a visible text that no expected value equals, so the comparison fails
    // with a clear message. Only the first row is read, which is why the tests delete the stored
    // type before the next one. The value is trimmed, so padding does not matter.
    return q.IsEmpty() ? QStringLiteral("<sem linha>") : q.Fields(0).AsString().trimmed();
  }
  bool perguntou(const QStringList& m, const QString& inicio)
  {
    return std::any_of(m.cbegin(), m.cend(), [&inicio](const QString& s) { return s.startsWith(inicio); });
  }
};

// At Ok, option 7 with dirty tabs brings the wizard's question. Yes cleans the tabs and stores,
// provided the CFOP is one of the valid ones; No returns the option to 0 and stores nothing.
TEST_F(TnAssistentes, RestituicaoDeIcmsStNoOkConfiguraOuRecusa)
{
  const struct {
    const char* nome;
    const char* nop;
    bool sim;
    bool grava;
    const char* aviso;
  } casos[] = {
    {"sim com 5603/6603 limpa as abas e grava", "5603/6603", true, true, nullptr},
    {"não volta a Não Utiliza e não grava", "5603/6603", false, false, nullptr},
    {"sim com 5102 recusa o CFOP", "5102/    ", true, false,
     "CFOP inválido. \rPara a opção \"Restituição de ICMS/ST\" são \rválidos apenas os CFOPs 5603 e/ou 6603."},
  };
  for (const auto& c : casos) {
    novo(kTnItemTipoC);
    j()->NOP->setText(QString::fromLatin1(c.nop));
    mensagens->responder(true);  // the description question of the click
    j()->rdgNFAjusteIcmsStEst->botao(7)->click();
    novasMensagens();
    // Dirty tabs: the wizard must be asked.
    j()->AtualEst->setChecked(true);
    // These are set after the click on option 7, so they are what Ok finds. With the tabs already
    // as the wizard wants them it would ask nothing, as a test further down shows.
    j()->GeraRec->setItemIndex(0);
    j()->IntBan->setItemIndex(1);
    j()->chkPisCofinsIncideFrete->setChecked(true);
    // A second answer, for the wizard's question at Ok. The first one was for the question on the
    // description and was used up by the click.
    mensagens->responder(c.sim);
    bt("BtOk")->click();
    const QStringList m = novasMensagens();
    ASSERT_FALSE(m.isEmpty()) << c.nome;
    EXPECT_EQ(m[0], FPerguntaRestituicaoIcmsSt()) << c.nome;
    if (c.aviso) {
      EXPECT_TRUE(m.contains(QString::fromUtf8(c.aviso))) << c.nome;
      // After refusing 5102 the wizard also empties the CFOP field, so the invalid code does not
      // stay there for the next Ok.
      EXPECT_TRUE(FCampoCfopVazioNfe(j()->NOP->text())) << c.nome;
    }
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM CDOPERC"), c.grava ? 1 : 0) << c.nome;
    if (c.grava) {
      // Read from the table and not from the window, to show that the cleaned values are the ones
      // stored: stock and GeraRec, both turned on above, arrive as "N".
      EXPECT_EQ(coluna("NFAJUSTEICMSST"), "7");
      EXPECT_EQ(coluna("TPOPERACAO"), "C");
      EXPECT_EQ(coluna("ATUALEST"), "N");
      EXPECT_EQ(coluna("GERAREC"), "N");
      EXPECT_EQ(coluna("INTBAN"), "1");
      EXPECT_EQ(coluna("PISCOFINSINCIDEFRETE"), "N");
      // The next row counts the stored types from zero, and coluna expects a single row.
      executar("DELETE FROM CDOPERC");
    } else {
      EXPECT_TRUE(j()->EmOperacao()) << c.nome;
      // Checked only for No. When Yes ends in a refused CFOP, the row makes no claim about the
      // option.
      if (!c.sim) EXPECT_EQ(j()->rdgNFAjusteIcmsStEst->ItemIndex(), 0) << c.nome;
      bt("BtCancelar")->click();
    }
  }
}

// Starts from the wrong kind, D, and lets Ok bring everything into line: the wizard moves the type
// to C and then asks which of the two descriptions to use.
TEST_F(TnAssistentes, RestituicaoNoOkLevaOTipoACEEscolheADescricao)
{
  novo(kTnItemTipoD);
  j()->NOP->setText("5603/");
  // Selected without a click, and the messages are not emptied afterwards. m[0] being the wizard's
  // question therefore also shows that selecting it this way raised no box.
  j()->rdgNFAjusteIcmsStEst->setItemIndex(7);
  mensagens->responder(true);   // the wizard
  // Answers are taken in the order they were given, so this No goes to the second box. Swapping it
  // with the line above would refuse the wizard and store nothing.
  mensagens->responder(false);  // the description: "RESSARCIMENTO DE ICMS/ST"
  for (int i = 0; i < 4; ++i) mensagens->responder(true);  // any later offer of Ok
  bt("BtOk")->click();
  const QStringList m = novasMensagens();
  // Guards the two indexed reads that follow.
  ASSERT_GE(m.size(), 2);
  EXPECT_EQ(m[0], FPerguntaRestituicaoIcmsSt());
  EXPECT_EQ(m[1], QStringLiteral("Deseja alterar a descrição da operação para \"RESTITUICAO DE ICMS/ST\"?\r\rCaso "
                                 "escolha não, a descrição será alterada para \"RESSARCIMENTO DE ICMS/ST\"."));
  ASSERT_EQ(contagem("SELECT COUNT(*) FROM CDOPERC"), 1) << m.join('|').toStdString();
  EXPECT_EQ(coluna("TPOPERACAO"), "C");
  EXPECT_EQ(coluna("DESCRICAO"), "RESSARCIMENTO DE ICMS/ST");
  EXPECT_EQ(coluna("NFAJUSTEICMSST"), "7");
}

TEST_F(TnAssistentes, RestituicaoJaConfiguradaNaoPergunta)
{
  // The description is already one of the two that option 7 accepts, so the click has nothing to
  // ask. The CFOP pair is typed in reverse order, which is equally valid.
  novo(kTnItemTipoC, QStringLiteral("RESSARCIMENTO DE ICMS/ST"));
  j()->NOP->setText("6603/5603");
  j()->rdgNFAjusteIcmsStEst->botao(7)->click();
  EXPECT_EQ(novasMensagens(), QStringList());
  // Clean the tabs once through the wizard's own operations, then Ok asks nothing of it.
  PLimpaComplementos(*j(), true);
  PLimpaIntegracao(*j(), true);
  PLimpaPisCofins(*j(), true);
  PLimpaGeracao(*j(), true);
  PLimpaSped(*j(), true);
  PLimpaNotasNFeApuracao(*j(), true);
  // With kind, description, CFOP and tabs in place, the wizard has to recognise the state and
  // return true without a box. If it asked here, a correct type would bring the question at each
  // Ok.
  EXPECT_TRUE(FConfiguraRestituicaoIcmsSt(*j()));
  EXPECT_EQ(novasMensagens(), QStringList());
}

// First without the CFOP the item needs, then with it. The wizard can put a code in the field only
// if it is registered, so its absence stops the configuration and also the storing.
TEST_F(TnAssistentes, ApuracaoIcmsStExigeOCfopCadastradoEConfiguraOTipo)
{
  // Without CFOP 1603 in table CFOP the click only warns.
  novo(kTnItemTipoC);
  j()->rdNfeApuracaoICMSST->botao(1)->click();
  EXPECT_EQ(novasMensagens(), QStringList{FAvisoCfopApuracaoIcmsSt(1)});
  // A registered code is typed so that the refusal of Ok can be put down to the missing 1603 and
  // not to an empty field.
  j()->NOP->setText("5102/");
  bt("BtOk")->click();
  const QStringList avisos = novasMensagens();
  EXPECT_TRUE(avisos.contains(FAvisoCfopApuracaoIcmsSt(1))) << avisos.join('|').toStdString();
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM CDOPERC"), 0);
  bt("BtCancelar")->click();

  // Added only now, because the first half of the test depends on the code being absent.
  cfop("1603");
  cfop("5949");
  const struct {
    int itemTipo, item;
    bool sim;
    const char* tipo;
    const char* descricao;
    const char* nop;
  } casos[] = {
    {kTnItemTipoC, 1, true, "D", "RESTITUIÇÃO DE ICMS ST - ASPECTO QUANTITATIVO", "1603"},
    {kTnItemTipoD, 2, true, "C", "COMPLEMENTO DE ICMS ST - ASPECTO QUANTITATIVO", "5949"},
    {kTnItemTipoC, 2, false, "C", "TIPO NOVO", "5102"},
  };
  // Each row starts from 5102, stock on and a complement item chosen. Yes has to replace all
  // three, and No has to leave them as they were and send the option back to 0.
  for (const auto& c : casos) {
    novo(c.itemTipo);
    j()->NOP->setText("5102/");
    j()->AtualEst->setChecked(true);
    j()->rdNfeComp->setItemIndex(1);
    mensagens->responder(c.sim);
    j()->rdNfeApuracaoICMSST->botao(c.item)->click();
    const QStringList m = novasMensagens();
    ASSERT_FALSE(m.isEmpty());
    // Only the last message is compared, so the click may report something else before the
    // question.
    EXPECT_EQ(m.last(), FPerguntaApuracaoIcmsSt(c.item));
    EXPECT_EQ(j()->FTipoOperacao(), c.tipo);
    EXPECT_EQ(j()->Descricao->text(), QString::fromUtf8(c.descricao));
    EXPECT_EQ(FMetadeCfopNfe(j()->NOP->text(), 0), QString::fromLatin1(c.nop));
    EXPECT_EQ(j()->rdNfeApuracaoICMSST->ItemIndex(), c.sim ? c.item : 0);
    // Reads as two cases: after Yes the stock box is clear, after No it is still ticked.
    EXPECT_EQ(j()->AtualEst->isChecked(), !c.sim);
    EXPECT_EQ(j()->rdNfeComp->ItemIndex(), c.sim ? 0 : 1);
    if (c.sim) {
      EXPECT_TRUE(j()->rdNfeApuracaoICMSST->isEnabled());
      EXPECT_FALSE(j()->rdgExportacao->isEnabled());
      // Configured: Ok does not ask again and stores the item.
      bt("BtOk")->click();
      EXPECT_FALSE(novasMensagens().contains(FPerguntaApuracaoIcmsSt(c.item)));
      ASSERT_EQ(contagem("SELECT COUNT(*) FROM CDOPERC"), 1);
      // contagem serves here to read a number rather than to count. That works because the
      // assertion above has established that there is exactly one row.
      EXPECT_EQ(contagem("SELECT NFAPURACAOICMSST FROM CDOPERC"), c.item);
      executar("DELETE FROM CDOPERC");
    } else {
      bt("BtCancelar")->click();
    }
  }
}

// Option 8 behaves unlike the two wizards: the click configures the type at once, with no
// question, and the question comes at Ok, where No does not prevent the storing.
TEST_F(TnAssistentes, CreditamentoIcmsOpAplicaNoCliqueEPerguntaNoOk)
{
  // The click on kind C configures at once and turns the type into A.
  novo(kTnItemTipoC);
  // Controls of several tabs are dirtied before the click, so the checks below show that the
  // option cleans beyond the NF-e tab.
  j()->AtualEst->setChecked(true);
  j()->IntCxa->setItemIndex(1);
  j()->EntConsig->setItemIndex(0);
  j()->cbGeraPISCOFINS->setChecked(true);
  j()->ContaContabil->EdContaContabil->setText("12");
  j()->rdgNFAjusteIcmsStEst->botao(8)->click();
  EXPECT_EQ(novasMensagens(), QStringList());
  EXPECT_EQ(j()->FTipoOperacao(), "A");
  EXPECT_EQ(j()->rdgNFAjusteIcmsStEst->ItemIndex(), 8);
  EXPECT_EQ(j()->Descricao->text(), "Restituição de ICMS OP");
  EXPECT_EQ(FMetadeCfopNfe(j()->NOP->text(), 0), "1949");
  EXPECT_FALSE(j()->AtualEst->isChecked());
  EXPECT_EQ(j()->IntCxa->ItemIndex(), 0);
  // For this group and the next, the clean position is not 0: EntConsig rests at 1 and
  // RgAbFinDevNF at 2.
  EXPECT_EQ(j()->EntConsig->ItemIndex(), 1);
  EXPECT_EQ(j()->RgAbFinDevNF->ItemIndex(), 2);
  EXPECT_FALSE(j()->cbGeraPISCOFINS->isChecked());
  EXPECT_TRUE(j()->ContaContabil->EdContaContabil->text().isEmpty());
  // Items 1 to 7 of the same group close while 8 is in use. Item 0 is left out of the check.
  for (int i = 1; i <= 7; ++i) EXPECT_FALSE(j()->rdgNFAjusteIcmsStEst->botao(i)->isEnabled()) << i;
  EXPECT_TRUE(j()->rdgNFAjusteIcmsStEst->botao(8)->isEnabled());

  bt("BtCancelar")->click();

  // At Ok the question is asked; No changes nothing and Ok goes on, Yes
  // clears again what was set since.
  for (bool sim : {false, true}) {
    novo(kTnItemTipoA);
    j()->rdgNFAjusteIcmsStEst->botao(8)->click();
    // Ticked after the click, which has already cleaned the tab, so only the question at Ok can
    // clear it. That is what tells Yes, stored as "N", from No, stored as "S".
    j()->Comissao->setChecked(true);
    mensagens->responder(sim);
    bt("BtOk")->click();
    const QStringList m = novasMensagens();
    EXPECT_TRUE(m.contains(FPerguntaCreditamentoIcmsOp())) << sim;
    ASSERT_EQ(contagem("SELECT COUNT(*) FROM CDOPERC"), 1) << m.join('|').toStdString();
    EXPECT_EQ(coluna("COMISSAO"), sim ? "N" : "S");
    EXPECT_EQ(coluna("NFAJUSTEICMSST"), "8");
    EXPECT_EQ(coluna("TPOPERACAO"), "A");
    executar("DELETE FROM CDOPERC");
  }
}

// Each clean-tab operation: a dirty control makes the tab unclean, apply cleans it.
TEST_F(TnAssistentes, AbasLimpasTestadasEAplicadas)
{
  novo(kTnItemTipoC);
  using Limpa = std::function<bool(TCadTipoOP&, bool)>;
  const struct {
    const char* nome;
    // The second argument chooses the mode: false only tests and returns whether the tab is clean,
    // true cleans it. The loop below depends on the test mode changing nothing.
    Limpa limpa;
    // Dirties one or two controls of the tab. The operation must notice them in test mode and put
    // them back when applied.
    std::function<void(TCadTipoOP&)> suja;
    // Looks at the controls directly, so an operation that reported a clean tab without having
    // cleaned it would still be caught.
    std::function<bool(TCadTipoOP&)> limpo;
  } casos[] = {
    {"nota específica", [](TCadTipoOP& w, bool a) { return PLimpaComplementos(w, a); },
     [](TCadTipoOP& w) { w.cmbNotasEspecificas->setCurrentIndex(w.cmbNotasEspecificas->count() - 1); },
     [](TCadTipoOP& w) { return w.cmbNotasEspecificas->currentText() == "(Nenhum)"; }},
    {"caixa de ICMS/ST/IPI", [](TCadTipoOP& w, bool a) { return PLimpaComplementos(w, a); },
     [](TCadTipoOP& w) { w.IPIBaseST->setChecked(true); }, [](TCadTipoOP& w) { return !w.IPIBaseST->isChecked(); }},
    {"consignação", [](TCadTipoOP& w, bool a) { return PLimpaComplementos(w, a); },
     [](TCadTipoOP& w) { w.FatConsig->setItemIndex(0); }, [](TCadTipoOP& w) { return w.FatConsig->ItemIndex() == 1; }},
    {"abater outras despesas", [](TCadTipoOP& w, bool a) { return PLimpaComplementos(w, a); },
     [](TCadTipoOP& w) { w.RgAbFinDevNF->setItemIndex(1); w.CbAbateOutrasDespesasDevCompra->setChecked(true); },
     [](TCadTipoOP& w) { return w.RgAbFinDevNF->ItemIndex() == 2 && !w.CbAbateOutrasDespesasDevCompra->isChecked(); }},
    {"integração", [](TCadTipoOP& w, bool a) { return PLimpaIntegracao(w, a); },
     [](TCadTipoOP& w) { w.IntPreData->setItemIndex(2); w.CodBanco->setText("001"); },
     [](TCadTipoOP& w) { return w.IntPreData->ItemIndex() == 0 && w.CodBanco->text().isEmpty(); }},
    {"emite cheque", [](TCadTipoOP& w, bool a) { return PLimpaIntegracao(w, a); },
     [](TCadTipoOP& w) { w.EmiteCheque->setItemIndex(0); }, [](TCadTipoOP& w) { return w.EmiteCheque->ItemIndex() == 1; }},
    {"PIS/COFINS", [](TCadTipoOP& w, bool a) { return PLimpaPisCofins(w, a); },
     [](TCadTipoOP& w) { w.chkPisCofinsIncideImpImportacao->setChecked(true); },
     [](TCadTipoOP& w) { return !w.chkPisCofinsIncideImpImportacao->isChecked(); }},
    {"geração", [](TCadTipoOP& w, bool a) { return PLimpaGeracao(w, a); },
     [](TCadTipoOP& w) { w.GeraCtb->setItemIndex(0); w.ImprimeNf->setItemIndex(0); w.UsaSusNf->setChecked(true); },
     [](TCadTipoOP& w) { return w.GeraCtb->ItemIndex() == 1 && w.ImprimeNf->ItemIndex() == 2 && !w.UsaSusNf->isChecked(); }},
    {"SPED", [](TCadTipoOP& w, bool a) { return PLimpaSped(w, a); },
     [](TCadTipoOP& w) { w.ContasContabeisRevServ->EdContaDespesa->setText("31"); w.cmbRegE316->setCurrentIndex(2); },
     [](TCadTipoOP& w) { return w.ContasContabeisRevServ->EdContaDespesa->text().isEmpty() && w.cmbRegE316->currentIndex() == 0; }},
    {"notas NF-e", [](TCadTipoOP& w, bool a) { return PLimpaNotasNFe(w, a); },
     [](TCadTipoOP& w) { w.rdgNFAjusteIcmsStEst->setItemIndex(3); w.chkClienteEmpresaNFe->setChecked(true); },
     [](TCadTipoOP& w) { return w.rdgNFAjusteIcmsStEst->ItemIndex() == 0 && !w.chkClienteEmpresaNFe->isChecked(); }},
    {"notas NF-e da apuração", [](TCadTipoOP& w, bool a) { return PLimpaNotasNFeApuracao(w, a); },
     [](TCadTipoOP& w) { w.rdNfeApuracaoICMSST->setItemIndex(2); w.chkIcmsDeson->setChecked(true); },
     [](TCadTipoOP& w) { return w.rdNfeApuracaoICMSST->ItemIndex() == 0 && !w.chkIcmsDeson->isChecked(); }},
  };
  for (const auto& c : casos) {
    // Cleans first, so that the control dirtied next is the only reason for the tab to be unclean.
    // The assertion that follows confirms this starting point.
    c.limpa(*j(), true);
    ASSERT_TRUE(c.limpa(*j(), false)) << c.nome;
    c.suja(*j());
    EXPECT_FALSE(c.limpa(*j(), false)) << c.nome;
    EXPECT_TRUE(c.limpa(*j(), true)) << c.nome;
    EXPECT_TRUE(c.limpo(*j())) << c.nome;
    EXPECT_TRUE(c.limpa(*j(), false)) << c.nome;
  }
  // What each operation leaves alone or only tests.
  PLimpaComplementos(*j(), true);
  // This box is tested but not cleaned: while it is ticked the tab counts as unclean, and applying
  // leaves it ticked. It has to be cleared by hand before the checks that follow.
  j()->chkTruncaVlrDevCompra->setChecked(true);
  EXPECT_FALSE(PLimpaComplementos(*j(), false));
  PLimpaComplementos(*j(), true);
  EXPECT_TRUE(j()->chkTruncaVlrDevCompra->isChecked());
  j()->chkTruncaVlrDevCompra->setChecked(false);
  j()->RgAbFinDevNF->setItemIndex(0);
  EXPECT_FALSE(PLimpaComplementos(*j(), false));
  // With the third argument true, the test overlooks the RgAbFinDevNF group, which at 0 makes the
  // ordinary test fail. The chosen note gets the same treatment a few lines below.
  EXPECT_TRUE(PLimpaComplementos(*j(), false, true));
  j()->RgAbFinDevNF->setItemIndex(2);
  {
    // Only the chosen note differs (the note's own rules kept out).
    const QSignalBlocker semRegras(j()->cmbNotasEspecificas);
    j()->cmbNotasEspecificas->setCurrentIndex(j()->cmbNotasEspecificas->count() - 1);
  }
  EXPECT_FALSE(PLimpaComplementos(*j(), false));
  EXPECT_TRUE(PLimpaComplementos(*j(), false, true));
  PLimpaNotasNFeApuracao(*j(), true);
  j()->chkClienteEmpresaNFe->setChecked(true);
  j()->rdgNFAjusteIcmsStEst->setItemIndex(2);
  // Neither the customer box nor the adjustment group counts for this operation, so both can be in
  // use and the answer is still true.
  EXPECT_TRUE(PLimpaNotasNFeApuracao(*j(), false));
}

// The NF-e tab shown in Alteração leaves only the option in use enabled
// (among the options the kind has).
TEST_F(TnAssistentes, AbaNfeNaAlteracaoSoAOpcaoEmUso)
{
  const struct {
    const char* nome;
    const char* tipo;
    // Spliced as it stands into the SET part of the UPDATE below, so it must be a valid list of
    // assignments on CDOPERC.
    const char* colunas;
    QStringList habilitados;  // empty: nothing changes
    int apuracao;             // the ICMS ST/FEM ST item afterwards
  } casos[] = {
    {"nota de ajuste", "C", "NFEAJUSTE = '1', NFAPURACAOICMSST = 1", {"rdNfeComp"}, 0},
    {"exportação", "B", "OPERACAOEXPORTACAO = '2'", {"rdgExportacao"}, 0},
    {"ajuste ICMS/ST item 2", "C", "NFAJUSTEICMSST = 2", {"rdgNFAjusteIcmsStEst"}, 0},
    {"dedução do ISS em B", "B", "INFORMARDEDUCAOBASEISS = 1", {"chkInformarDeducaoBaseISS", "ckbDevSimbolica"}, 0},
    {"nada em uso", "D", "NFAPURACAOICMSST = 2", {}, 2},
  };
  abreTipos();
  for (const auto& c : casos) {
    const QString t = QString::fromLatin1(c.tipo);
    // The order of the names matters, because the result is compared as a list. In kind B,
    // ckbDevSimbolica comes right after chkInformarDeducaoBaseISS, as the row on the ISS deduction
    // expects.
    QStringList nomes = {"rdNfeComp", "rdgExportacao", "chkInformarDeducaoBaseISS"};
    if (t == u"B") nomes << "ckbDevSimbolica";
    nomes << "rdgNFAjusteIcmsStEst";
    if (t != u"B") nomes << "rdNfeApuracaoICMSST";
    // Captures by reference and looks at the window on each call, so it can be taken before and
    // after the tab is shown. A name that matches no widget would give a null pointer here.
    const auto ativos = [&] {
      QStringList a;
      for (const QString& n : nomes)
        if (j()->findChild<QWidget*>(n)->isEnabled()) a << n;
      return a;
    };
    executar("DELETE FROM CDOPERC");
    executar(QStringLiteral("INSERT INTO CDOPERC (CODOPER, NOP, DESCRICAO, TPOPERACAO, GERAREC, ATIVO, GERACTB, "
                            "GERALIVROS, GERAPAGAR, INTBAN, INTCXA, INTPREDATA, IMPRIMENF) "
                            "VALUES ('050', '    /    ', 'TIPO', '%1', 'N', 'S', 'N', '0', 'N', '1', '1', '1', 'D')")
               .arg(t));
    executar(QStringLiteral("UPDATE CDOPERC SET %1").arg(QString::fromLatin1(c.colunas)));
    consulta("050");
    mensagens->responder(true);
    bt("BtAlt")->click();
    novasMensagens();
    // Taken after the alteration has begun but before the tab is shown: the row with nothing in
    // use expects that showing the tab changes nothing.
    const QStringList antes = ativos();
    // Showing the tab is the step under test; it is what closes the options not in use.
    j()->PageControl1->setCurrentWidget(j()->TabNfe);
    EXPECT_EQ(ativos(), c.habilitados.isEmpty() ? antes : c.habilitados) << c.nome;
    // In the first row the stored item is 1 and the complement note is in use, so the item falls
    // back to 0. In the last row nothing competes with it and the stored 2 stays.
    EXPECT_EQ(j()->rdNfeApuracaoICMSST->ItemIndex(), c.apuracao) << c.nome;
    if (QString::fromLatin1(c.colunas).startsWith("NFAJUSTEICMSST = 2"))
      EXPECT_TRUE(j()->chkClienteEmpresaNFe->isEnabled());
    bt("BtCancelar")->click();
  }
}

// Entering Alteração checks the stored codes against table CFOP. It only warns: the window stays
// in operation so that the user can replace them.
TEST_F(TnAssistentes, AlteracaoAvisaCfopsNaoCadastrados)
{
  const struct {
    const char* nop;
    const char* nop2;
    QStringList faltando;
    const char* foco;
  } casos[] = {
    {"5102/    ", "    /    ", {}, nullptr},
    {"5102/5405", "    /    ", {"5405"}, "NOP"},
    {"5949/5102", "6108/    ", {"5949", "6108"}, "NOP2"},
  };
  abreTipos();
  for (const auto& c : casos) {
    executar("DELETE FROM CDOPERC");
    // Written straight into the table, because the case needs a stored type whose codes are not
    // registered, without going through the checks of Ok.
    executar(QStringLiteral("INSERT INTO CDOPERC (CODOPER, NOP, NOP2, DESCRICAO, TPOPERACAO, GERAREC, ATIVO) "
                            "VALUES ('060', '%1', '%2', 'VENDA', '2', 'N', 'S')")
               .arg(c.nop, c.nop2));
    consulta("060");
    novasMensagens();
    mensagens->responder(true);
    bt("BtAlt")->click();
    const QStringList m = novasMensagens();
    // For "5949/5102" with "6108/", 5102 is registered and the other two are reported together, in
    // the order of the fields. The first row has nothing missing and expects the warning to be
    // absent.
    EXPECT_EQ(m.contains(FAvisoCfopsNaoCadastrados(c.faltando)), !c.faltando.isEmpty()) << m.join('|').toStdString();
    // With codes missing in both fields the focus ends on the second, NOP2; with only 5405 missing
    // it goes to NOP.
    if (c.foco) EXPECT_EQ(foco()->objectName(), c.foco);
    EXPECT_TRUE(j()->EmOperacao());
    bt("BtCancelar")->click();
  }
}

// Four conditions have to hold together: the branch's parameter, a sale, ICMS ticked and an
// internal CFOP. Each row after the first drops one of the last three.
TEST_F(TnAssistentes, IcmsStNaoContribuinteSegueParametroTipoIcmsECfop)
{
  novo(kTnItemTipo2);
  j()->ICMS->setChecked(true);
  j()->NOP->setText("5102/");
  // No parameter: never applies, the group is hidden.
  EXPECT_FALSE(FUsaIcmsStNaoContribuinte(*j()));
  // isHidden tells whether the group itself was hidden, whatever the state of the page it sits on;
  // isVisible would also be false merely because another tab is in front.
  EXPECT_TRUE(j()->grpGerarIcmsStNaoContribuinte->isHidden());
  bt("BtCancelar")->click();
  // The parameter is stored per company, so it is inserted for the branch that is logged in; 1
  // turns the option on.
  executar(QStringLiteral("INSERT INTO PARADIVEMP (ID_CODEMPRESA, ID_DESCRICAO, TIPO, CAMPOINTEGER) "
                          "VALUES ('%1', 'GERARICMSSTNAOCONTRIBUINTE', 'I', 1)")
             .arg(TServicosJanelas::FFilialLogada()));
  const struct {
    const char* nome;
    int itemTipo;
    bool icms;
    const char* nop;
    bool aplica;
  } casos[] = {
    {"venda interna com ICMS", kTnItemTipo2, true, "5102/", true},
    {"venda interestadual", kTnItemTipo2, true, "6102/", false},
    {"sem ICMS", kTnItemTipo2, false, "5102/", false},
    {"outras saídas", kTnItemTipoB, true, "5102/", false},
  };
  for (const auto& c : casos) {
    novo(c.itemTipo, "VENDA");
    // The group appears by the parameter alone, so it is shown in the rows where the option does
    // not apply too.
    EXPECT_FALSE(j()->grpGerarIcmsStNaoContribuinte->isHidden()) << c.nome;
    j()->ICMS->setChecked(c.icms);
    j()->NOP->setText(QString::fromLatin1(c.nop));
    EXPECT_EQ(FUsaIcmsStNaoContribuinte(*j()), c.aplica) << c.nome;
    // The NF-e options carry the box along only while the option applies.
    const bool antes = j()->chkGerarIcmsStNaoContribuinte->isEnabled();
    PHabilitaOpcoesNFe(*j(), false);
    EXPECT_EQ(j()->chkGerarIcmsStNaoContribuinte->isEnabled(), c.aplica ? false : antes) << c.nome;
    PHabilitaOpcoesNFe(*j(), true);
    EXPECT_EQ(j()->chkGerarIcmsStNaoContribuinte->isEnabled(), c.aplica ? true : antes) << c.nome;
    // Ticked in code in the rows where the option does not apply as well. The stored 0 checked
    // below thus comes from the rule at Ok and not from an empty box.
    j()->chkGerarIcmsStNaoContribuinte->setChecked(true);
    mensagens->responder(true);
    mensagens->responder(true);
    bt("BtOk")->click();
    novasMensagens();
    ASSERT_EQ(contagem("SELECT COUNT(*) FROM CDOPERC"), 1) << c.nome;
    EXPECT_EQ(contagem("SELECT GERAICMSSTNAOCONTRIBUINTE FROM CDOPERC"), c.aplica ? 1 : 0) << c.nome;
    executar("DELETE FROM CDOPERC");
    // A row whose Ok leaves the window in operation has to be cancelled, or the next inclusion
    // could not begin.
    if (j()->EmOperacao()) bt("BtCancelar")->click();
  }
  // The parameter at 0 turns it off.
  executar("UPDATE PARADIVEMP SET CAMPOINTEGER = 0");
  novo(kTnItemTipo2);
  j()->ICMS->setChecked(true);
  j()->NOP->setText("5102/");
  EXPECT_FALSE(FUsaIcmsStNaoContribuinte(*j()));
}

// ------------------------------------------------------------------ the tab worked by its user

// Each step is a gesture on a visible, enabled control of the window; after
// it, the boxes it showed (kind and exact text) and which NF-e options are
// left enabled.
class TnAbaNfePeloUsuario : public TnAssistentes {
protected:
  // Adds the two codes the wizards put in the CFOP field, since here their questions must appear
  // instead of the warning on an unregistered code. The window is opened at once because the steps
  // keep a pointer to it.
  void SetUp() override
  {
    TnAssistentes::SetUp();
    for (const char* c : {"1603", "5949"}) cfop(c);
    abreTipos();
  }
  // Changes the page with a mouse click in the middle of its tab, as a user would, and not with
  // setCurrentWidget. tabRect is in the coordinates of the bar, which is why the click goes to the
  // bar.
  void clicaAba(QWidget* pagina)
  {
    QTabBar* barra = j()->PageControl1->tabBar();
    QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(j()->PageControl1->indexOf(pagina)).center());
    processa();
  }
  // Inclusão of a type of the kind (its item in the kind group), on the NF-e tab.
  void inclui(int itemTipo)
  {
    // An inclusion left open by earlier steps is cancelled first, so a step can start a new type
    // from whatever state it finds.
    if (j()->EmOperacao()) teste::clica(bt("BtCancelar"));
    teste::clica(bt("BtInc"));
    processa();
    clicaAba(j()->TabDadInic);
    // digita names no control, so the field must have the focus before the typing.
    j()->Descricao->setFocus();
    digita(QStringLiteral("TIPO NOVO"));
    teste::clica(j()->TpOperacao->botao(itemTipo));
    clicaAba(j()->TabNfe);
  }
  // The names come in the order written here and not in the order of the screen. The expected
  // lists are compared item by item and have to follow it.
  QStringList opcoesHabilitadas() const
  {
    QStringList r;
    for (QWidget* w : std::initializer_list<QWidget*>{
           j()->rdNfeComp, j()->rdgExportacao, j()->rdgNFAjusteIcmsStEst, j()->rdNfeApuracaoICMSST,
           j()->chkClienteEmpresaNFe, j()->ckbDevSimbolica, j()->chkDevVariosPedidos, j()->chkInformarDeducaoBaseISS})
      if (w->isEnabled()) r << w->objectName();
    return r;
  }
  QStringList caixasDesde(int inicio) const
  {
    // Indexed by the numeric value of the box's kind, so the order must follow that enumeration,
    // and a fifth kind would read past the end of the array.
    static const char* tipos[] = {"alerta", "erro", "informação", "confirmação"};
    QStringList r;
    const auto& c = mensagens->caixas();
    for (int i = inicio; i < c.size(); ++i)
      r << QString::fromUtf8(tipos[int(c[i].tipo)]) + u'|' + c[i].titulo + u'|' + c[i].texto;
    return r;
  }
};

// Builds the same "kind|title|text" form as caixasDesde. The two must change together, or no
// expected box would match.
QString tnCaixa(const char* tipo, const char* titulo, const QString& texto)
{
  return QString::fromUtf8(tipo) + u'|' + QString::fromUtf8(titulo) + u'|' + texto;
}

// One long session: each step starts from what the one before left, so a step cannot be moved or
// dropped without looking at those after it. Option 0 after option 1, for instance, is what makes
// the note combo's step possible.
TEST_F(TnAbaNfePeloUsuario, CadaPassoDeixaAsOpcoesDaParte)
{
  const QString comp = "rdNfeComp", exp = "rdgExportacao", ajuste = "rdgNFAjusteIcmsStEst",
                apur = "rdNfeApuracaoICMSST", cliente = "chkClienteEmpresaNFe", simb = "ckbDevSimbolica",
                iss = "chkInformarDeducaoBaseISS";
  TCadTipoOP* w = j();
  // The inner function copies the window pointer and the item, because it is called later, from
  // the table, when the argument of this call is gone.
  const auto ajusteItem = [w](int i) { return [w, i] { teste::clica(w->rdgNFAjusteIcmsStEst->botao(i)); }; };
  const struct {
    const char* nome;
    std::function<void()> gesto;
    // Queued before the gesture and used by the boxes it opens. A step that expects a question has
    // to supply its answer here.
    QList<bool> respostas;
    QStringList caixas;
    QStringList habilitadas;
    // Optional extra checks on the window after the gesture; {} leaves the function empty.
    std::function<void()> confere;
  } passos[] = {
    // The ISS deduction starts closed (no NFS-e in the branch); the NF-e
    // options opened again take it along.
    {"inclusão do tipo C", [this] { inclui(kTnItemTipoC); }, {}, {}, {comp, exp, ajuste, apur}, {}},
    {"ajuste 2 impõe a descrição e abre o cliente com dados da empresa", ajusteItem(2), {},
     {tnCaixa("informação", "Informação",
              "Conforme resolução nº 4855, de 29/12/2015, a descrição do tipo de operação(natureza) \rdeve ser "
              "\"Restituição de ICMS ST/Estoque\".")},
     {ajuste, cliente},
     [w] { EXPECT_EQ(w->Descricao->text(), "RESTITUICAO DE ICMS ST/ESTOQUE"); }},
    {"ajuste 1 fecha o cliente com dados da empresa", ajusteItem(1), {},
     {tnCaixa("informação", "Informação",
              "Conforme resolução nº 4855, de 29/12/2015, a descrição do tipo de operação(natureza) \rdeve ser "
              "\"Crédito acumulado abatimento ICMS ST/Estoque\".")},
     {ajuste},
     [w] { EXPECT_EQ(w->Descricao->text(), "Credito acumulado abatimento ICMS ST/Estoque"); }},
    {"ajuste 0 abre as opções", ajusteItem(0), {}, {}, {comp, exp, ajuste, apur, iss}, {}},
    {"nota de complemento de valor escolhida nos dados iniciais",
     [this, w] {
       // The combo sits on another page and the gesture needs a visible control, so the step goes
       // there and comes back to the NF-e tab, where the options are read.
       clicaAba(w->TabDadInic);
       teste::escolheNaLista(w->cmbNotasEspecificas, QStringLiteral("Nota de Complemento de Valor"));
       clicaAba(w->TabNfe);
     },
     {}, {}, {comp, exp, ajuste, apur},
     [w] { EXPECT_EQ(w->cmbNotasEspecificas->currentText(), "Nota de Complemento de Valor"); }},
    {"estorno de crédito no tipo C troca descrição e CFOP e tira a nota de complemento de valor", ajusteItem(3),
     {},
     {tnCaixa("informação", "Informação",
              "Conforme resolução de \"Estorno de Crédito de ICMS\" vigente, a descrição e o CFOP serão alterados "
              "\rpara \"Estorno de Crédito\" e \"5949\", respectivamente. ")},
     {ajuste},
     [w] {
       EXPECT_EQ(w->FTipoOperacao(), "C");
       EXPECT_EQ(w->Descricao->text(), "ESTORNO DE CREDITO");
       EXPECT_EQ(FMetadeCfopNfe(w->NOP->text(), 0), "5949");
       EXPECT_EQ(w->cmbNotasEspecificas->findText("Nota de Complemento de Valor"), -1);
       // The note chosen two steps earlier was the entry that option 3 removes, so the combo must
       // fall back to "(Nenhum)" and not land on some other note.
       EXPECT_EQ(w->cmbNotasEspecificas->currentText(), "(Nenhum)");
       EXPECT_EQ(w->GeraRec->ItemIndex(), 1);
       EXPECT_EQ(w->ImprimeNf->ItemIndex(), 0);
     }},
    {"ajuste 0 de novo", ajusteItem(0), {}, {}, {comp, exp, ajuste, apur, iss}, {}},
    {"ICMS ST/FEM ST, complemento: o assistente pergunta e configura", [w] {
       teste::clica(w->rdNfeApuracaoICMSST->botao(2));
     },
     {true}, {tnCaixa("confirmação", "Confirmação", FPerguntaApuracaoIcmsSt(2))}, {apur},
     [w] {
       EXPECT_EQ(w->FTipoOperacao(), "C");
       EXPECT_EQ(w->Descricao->text(), "COMPLEMENTO DE ICMS ST - ASPECTO QUANTITATIVO");
       EXPECT_EQ(FMetadeCfopNfe(w->NOP->text(), 0), "5949");
       EXPECT_EQ(w->rdNfeApuracaoICMSST->ItemIndex(), 2);
     }},
    {"inclusão do tipo B", [this] { inclui(kTnItemTipoB); }, {}, {}, {comp, exp, ajuste, simb}, {}},
    {"exportação fecha as outras opções", [w] { teste::clica(w->rdgExportacao->botao(1)); }, {}, {}, {exp}, {}},
    {"exportação não utiliza abre todas", [w] { teste::clica(w->rdgExportacao->botao(0)); }, {}, {},
     {comp, exp, ajuste, simb, iss}, {}},
    {"dedução do ISS deixa só as devoluções e o ISS", [w] { teste::clica(w->chkInformarDeducaoBaseISS); }, {}, {},
     {simb, iss}, {}},
    {"dedução do ISS desmarcada abre todas", [w] { teste::clica(w->chkInformarDeducaoBaseISS); }, {}, {},
     {comp, exp, ajuste, simb, iss}, {}},
    {"devolução simbólica sem CFOP deixa só as devoluções e o ISS", [w] { teste::clica(w->ckbDevSimbolica); }, {},
     {}, {simb, iss}, [w] { EXPECT_TRUE(w->ckbDevSimbolica->isChecked()); }},
    {"estorno de crédito no tipo B: Não volta a Não Utiliza", [w] {
       // Undoes the tick of the previous step before option 3 is tried, so the question is asked
       // with the symbolic return out of the way.
       teste::clica(w->ckbDevSimbolica);
       teste::clica(w->rdgNFAjusteIcmsStEst->botao(3));
     },
     {false},
     {tnCaixa("confirmação", "Confirmação",
              "A opção \"Estorno de Crédito ICMS\" apenas pode ser selecionada com o tipo de operação(natureza) \"C - "
              "Nota de Compl.de Saída\" localizado na aba  \"Dados Iniciais\". \r\rAo clicar em \"Sim\" o sistema "
              "realizará a alteração automática, definindo o tipo de operação para \"C - Nota de Compl. de Saída\", a "
              "descrição como \"Estorno de Crédito\" e CFOP para \"5949\", conforme resolução vigente.\r\rDeseja "
              "continuar ?")},
     {comp, exp, ajuste, simb, iss},
     [this, w] {
       // The box must offer No as its default, since Yes would change the kind, the description
       // and the CFOP.
       EXPECT_TRUE(mensagens->ultimaPadraoNao());
       EXPECT_EQ(w->FTipoOperacao(), "B");
       EXPECT_EQ(w->rdgNFAjusteIcmsStEst->ItemIndex(), 0);
       EXPECT_EQ(w->focusWidget(), w->rdgNFAjusteIcmsStEst->botao(0));
     }},
    // Of the credit items the kind C offers only its own (utilization and the ST ones).
    {"inclusão do tipo C de novo", [this] { inclui(kTnItemTipoC); }, {}, {}, {comp, exp, ajuste, apur},
     [w] {
       // Gathers the enabled items of the adjustment group. In kind C only item 4 is missing from
       // 0 to 8.
       QStringList itens;
       for (int i = 0; i < w->rdgNFAjusteIcmsStEst->quantidade(); ++i)
         if (w->rdgNFAjusteIcmsStEst->botao(i)->isEnabled()) itens << QString::number(i);
       EXPECT_EQ(itens, QStringList({"0", "1", "2", "3", "5", "6", "7", "8"}));
     }},
    {"inclusão do tipo 2", [this] { inclui(kTnItemTipo2); }, {}, {}, {comp, exp}, {}},
    {"simples faturamento avisa e tira estoque e ICMS",
     [w] { teste::clica(w->rdgFaturamentoEntregaFutura->botao(1)); }, {},
     {tnCaixa("alerta", "Alerta",
              "Ao emitir uma nota com este tipo de operação, será gerado o financeiro, mas não haverá baixa de "
              "estoque, sendo necessário efetuar as movimentações de estoque. \r\rAtenção: Na aba \"Dados "
              "Iniciais\", deverão ser configurados os CFOPs indicados para as operações de \"Venda com Simples "
              "Faturamento\". Na aba \"Complementos\" a opção de \"ICMS\" deve estar desmarcada, pois o mesmo só "
              "poderá ser destacado na NF-e de Simples Remessa (Entrega).")},
     {comp, exp},
     [w] {
       EXPECT_FALSE(w->AtualEst->isChecked());
       EXPECT_FALSE(w->ICMS->isChecked());
       EXPECT_EQ(w->GeraRec->ItemIndex(), 0);
       EXPECT_FALSE(w->NfVenda->isEnabled());
       EXPECT_FALSE(w->NfVenda->isChecked());
     }},
  };
  for (const auto& p : passos) {
    for (bool r : p.respostas) mensagens->responder(r);
    // Marks where the step's own boxes begin; it must be read before the gesture, as caixasDesde
    // returns what was added from this position on.
    const int antes = int(mensagens->caixas().size());
    p.gesto();
    processa();
    // Compares the whole list, so an unexpected extra box fails the step just as a missing one
    // does.
    EXPECT_EQ(caixasDesde(antes), p.caixas) << p.nome;
    QStringList esperadas = p.habilitadas;
    EXPECT_EQ(opcoesHabilitadas(), esperadas) << p.nome;
    // Calling an empty std::function throws, so steps without extra checks have to be skipped
    // here.
    if (p.confere) p.confere();
    novasMensagens();
  }
}

}  // namespace
