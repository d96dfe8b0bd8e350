// The NF-e notes of the operation-type register: the CFOP checks of Ok with
// their exact warnings (pure), and, offscreen, what each note forces on the
// window when it is clicked and what Ok refuses.
#include "UApoioCadastros.h"
#include "registers/master/UFrmCadastro.h"
#include "registers/tiposoperacao/UCadTipoOP.h"
#include "registers/tiposoperacao/URegrasNfeTipoOP.h"
#include "core/controles/UServicosJanelas.h"
#include <QCheckBox>
#include <algorithm>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <functional>
#include <gtest/gtest.h>

namespace {

// ------------------------------------------------------------------ pure checks

const QString kTnDevInvalido = QStringLiteral(
  "CFOP de devolução/retorno inválido. Baseado no anexo \"XI–A.CFOP de devolução/retorno\"           \r"
  "da nota técnica \"Versao_Nacional_2013\". Alguns CFOPs sugeridos são:                             \r");
const QString kTnDevFim =
  QStringLiteral("\r\rAlinhe com a sua contabilidade o CFOP correto a ser utilizado, pois há outros além dos sugeridos.");
const QString kTnSugestaoEntrada = QStringLiteral(
  "1202 / 1203 / 1204 / 1208 / 1209 / 1411 / 1503 / 1504 / 1505 / 1506 / 1553 / 1660 / 1661 / 1662\r"
  "1918 / 1919 / 2201 / 2202 / 2203 / 2204 / 2208 / 2209 / 2410 / 2411 / 2503 / 2504 / 2505 / 2506\r"
  "2553 / 2660 / 2661 / 2662 / 2918 / 2919 / 3201 / 3202 / 3211 / 3503 / 3553");
const QString kTnSugestaoSaida = QStringLiteral(
  "5201 / 5202 / 5208 / 5209 / 5210 / 5410 / 5411 / 5412 / 5413 / 5503 / 5553 / 5555 / 5556 / 5660\r"
  "5661 / 5662 / 5918 / 5919 / 6201 / 6202 / 6208 / 6209 / 6210 / 6410 / 6411 / 6412 / 6413 / 6503\r"
  "6553 / 6555 / 6556 / 6660 / 6661 / 6662 / 6918 / 6919 / 7201 / 7202 / 7210 / 7211 / 7553 / 7556");
const QString kTnDevNaoConfigurado = QStringLiteral(
  "CFOP de devolução/retorno informado mas tipo de operação não configurado para notas de devolução.\r"
  "Verifique as configurações do tipo de operação.");

struct TnCasoDevolucao {
  const char* nome;
  const char* tipo;
  bool devVenda, devCmp, devSimbolica, devVarios;
  const char* cfop;
  QString aviso;
};

TEST(TnCfopDevolucao, CadaMetadeContraAConfiguracaoDeDevolucao)
{
  EXPECT_EQ(FCfopsDevolucaoNfe().size(), 81);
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
    TSituacaoNfeTipoOp s;
    s.tipo = QString::fromLatin1(c.tipo);
    s.devVenda = c.devVenda;
    s.devCmp = c.devCmp;
    s.devSimbolica = c.devSimbolica;
    s.devVariosPedidos = c.devVarios;
    EXPECT_EQ(FAvisoCfopDevolucao(s, QString::fromLatin1(c.cfop)), c.aviso) << c.nome;
  }
}

// One check of Ok over a situation: the warning, and the control focused.
struct TnCasoCfop {
  const char* nome;
  std::function<void(TSituacaoNfeTipoOp&)> prepara;
  std::function<TAvisoNfeTipoOp(const TSituacaoNfeTipoOp&)> checa;
  QString aviso;
  QString controle;
};

TAvisoNfeTipoOp tnSoAviso(const QString& aviso) { return {aviso, QString()}; }

// A situation every check passes: a kind-C ressarcimento without receivables,
// payables nor stock.
TSituacaoNfeTipoOp tnSituacaoBase()
{
  TSituacaoNfeTipoOp s;
  s.tipo = QStringLiteral("C");
  s.nop = QStringLiteral("5603/    ");
  s.nop2 = QStringLiteral("    /    ");
  s.geraRec = 1;
  s.geraPagar = 1;
  s.geraCtb = 1;
  s.geraLivros = 1;
  s.notaEspecifica = QStringLiteral("(Nenhum)");
  return s;
}

const auto kTnRessarcimento = [](const TSituacaoNfeTipoOp& s) { return FAvisoRessarcimentoIcmsSt(s); };
const auto kTnCredito = [](const TSituacaoNfeTipoOp& s) { return tnSoAviso(FAvisoCfopCreditoIcms(s.nop, s.nop2)); };
const auto kTnExportacao = [](const TSituacaoNfeTipoOp& s) { return tnSoAviso(FAvisoNotaExportacao(s)); };
const auto kTn5929 = [](const TSituacaoNfeTipoOp& s) { return tnSoAviso(FAvisoIcmsCfop5929(s)); };
const auto kTnEntrega = [](const TSituacaoNfeTipoOp& s) { return tnSoAviso(FAvisoEntregaFutura(s)); };
const auto kTnAnulacao = [](const TSituacaoNfeTipoOp& s) {
  const QString a = FAvisoCfopAnulacaoFrete(s.nop, s.nop2);
  return a.isEmpty() ? FAvisoNotaAnulacaoFrete(s) : tnSoAviso(a);
};
const auto kTnSimbolica = [](const TSituacaoNfeTipoOp& s) { return FAvisoDevolucaoSimbolica(s); };
const auto kTnAjuste = [](const TSituacaoNfeTipoOp& s) {
  return tnSoAviso(FAvisoCfopAjusteIcmsSt(s.ajusteIcmsSt, s.nop, {"1603", "5603"}, {"5949"}, false));
};

const QString kTnRessCfop = QStringLiteral("Para nota de ressarcimento de ICMS-ST use CFOP 5603.");
const QString kTnCredNenhum = QStringLiteral("Para nota de crédito de ICMS o campo \"CFOP\" deve ser igual a \"1949\".");
const QString kTnCredSo = QStringLiteral("Para nota de crédito de ICMS deve ser informado apenas o CFOP \"1949\".");
const QString kTnExporta = QStringLiteral(
  "Para emissão de  nota fiscal de exportação o tipo de operação deve ser 2- Venda, 3- Revenda, A- Ent. Via Doc "
  "Próprio ou B- Outras Saídas.");
const QString kTnAviso5929 =
  QStringLiteral("Atenção! \rPara a utilização dos \"CFOPs\" 5929 ou 6929, a opção ICMS deve ficar desmarcada.");
const QString kTnFaturamento = QStringLiteral(
  "Foi identificado que o tipo de operação está configurado para \"Simples Faturamento (Venda)\", para isso será "
  "necessário definir na aba \"Dados Iniciais\" a operação como \"Venda\" ou \"Revenda\" e a opção \"Gera Receber\" "
  "como \"Sim\", na aba \"Complementos\" as opções \"Atualiza estoque\" e \"ICMS\" devem estar desmarcadas.");
const QString kTnRemessa = QStringLiteral(
  "Foi identificado que o tipo de operação está configurado para \"Simples Remessa (Entrega)\", para isso será "
  "necessário definir na aba \"Dados Iniciais\" a operação como \"Venda\" ou \"Revenda\" e a opção \"Gera Receber\" "
  "como \"Não\", na aba \"Complementos\" a opção \"Atualiza estoque\" e \"ICMS\" devem estar marcadas.");

class TnChecagens : public ::testing::TestWithParam<TnCasoCfop> {};

TEST_P(TnChecagens, AvisoExatoEControleDoFoco)
{
  const TnCasoCfop& c = GetParam();
  TSituacaoNfeTipoOp s = tnSituacaoBase();
  c.prepara(s);
  const TAvisoNfeTipoOp a = c.checa(s);
  EXPECT_EQ(a.aviso, c.aviso) << c.nome;
  if (!c.controle.isEmpty()) EXPECT_EQ(a.controle, c.controle) << c.nome;
}

using S = TSituacaoNfeTipoOp;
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

TEST(TnCfopAjuste, SemLinhasDeCdopercAceitaQualquerCfop)
{
  EXPECT_EQ(FAvisoCfopAjusteIcmsSt(1, "5102/    ", {}, {}, true), QString());
  EXPECT_EQ(FAvisoCfopAjusteIcmsSt(2, "5102/    ", {"1603"}, {}, false), QString());  // no list for option 2
}

TEST(TnCfopRestituicao, CincoSeisZeroTresNasDuasOrdens)
{
  struct {
    const char* nop;
    const char* nop2;
    bool valido;
  } casos[] = {{"5603/6603", "    /    ", true}, {"6603/5603", "    /    ", true}, {"5603/5603", "    /    ", false},
               {"    /    ", "    /    ", true}, {"5603/    ", "    /    ", true}, {"5102/    ", "5603/6603", true},
               {"5102/6603", "    /    ", false}, {"6603/    ", "    /6603", false}, {"5949/    ", "    /    ", false}};
  for (const auto& c : casos)
    EXPECT_EQ(FCfopRestituicaoIcmsStValido(c.nop, c.nop2), c.valido) << c.nop << " " << c.nop2;
}

// ------------------------------------------------------------------ the window

class TnJanelaNfe : public TesteCadastro {
protected:
  void SetUp() override
  {
    TesteCadastro::SetUp();
    TServicosJanelas::setUsoFiscal([] {
      TUsoFiscal u;
      u.nfe = true;
      return u;
    });
  }
  TCadTipoOP* j() const { return static_cast<TCadTipoOP*>(janela.data()); }
  // A new type of the kind (its item in the kind group), on the NF-e tab.
  void novoTipo(int itemTipo, const QString& descricao = QStringLiteral("TIPO NOVO"))
  {
    if (!janela) abre<TCadTipoOP>([] { return FJanelaUnica<TCadTipoOP>(); });
    bt("BtInc")->click();
    j()->Descricao->setText(descricao);
    j()->TpOperacao->botao(itemTipo)->click();
    j()->PageControl1->setCurrentWidget(j()->TabNfe);
    novasMensagens();
  }
  void clicaAjuste(int item) { j()->rdgNFAjusteIcmsStEst->botao(item)->click(); }
};

constexpr int kTnItemTipo2 = 1, kTnItemTipoA = 9, kTnItemTipoB = 10, kTnItemTipoC = 11, kTnItemTipoD = 12;

TEST_F(TnJanelaNfe, CreditoAcumuladoERestituicaoDeEstoqueImpoemADescricao)
{
  novoTipo(kTnItemTipoC);
  clicaAjuste(1);
  EXPECT_EQ(novasMensagens(), QStringList{QStringLiteral(
                                "Conforme resolução nº 4855, de 29/12/2015, a descrição do tipo de operação(natureza) "
                                "\rdeve ser \"Crédito acumulado abatimento ICMS ST/Estoque\".")});
  EXPECT_EQ(j()->Descricao->text(), "Credito acumulado abatimento ICMS ST/Estoque");
  EXPECT_TRUE(j()->rdgNFAjusteIcmsStEst->isEnabled());
  EXPECT_FALSE(j()->rdNfeComp->isEnabled());
  EXPECT_FALSE(j()->rdgExportacao->isEnabled());
  EXPECT_FALSE(j()->chkClienteEmpresaNFe->isEnabled());
  // Already named so: no information.
  clicaAjuste(1);
  EXPECT_EQ(novasMensagens(), QStringList());
  clicaAjuste(2);
  EXPECT_TRUE(novasMensagens().value(0).endsWith(QStringLiteral("\rdeve ser \"Restituição de ICMS ST/Estoque\".")));
  EXPECT_EQ(j()->Descricao->text(), "RESTITUICAO DE ICMS ST/ESTOQUE");
  EXPECT_TRUE(j()->chkClienteEmpresaNFe->isEnabled());
  clicaAjuste(0);
  EXPECT_TRUE(j()->rdNfeComp->isEnabled());
  EXPECT_TRUE(j()->rdgExportacao->isEnabled());
}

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
    j()->NOP->clear();
    mensagens->responder(c.sim);
    clicaAjuste(3);
    const QStringList m = novasMensagens();
    ASSERT_EQ(m.size(), 1);
    if (c.pergunta)
      EXPECT_TRUE(m[0].startsWith(QStringLiteral("A opção \"Estorno de Crédito ICMS\" apenas pode ser selecionada")));
    else
      EXPECT_TRUE(m[0].startsWith(QStringLiteral("Conforme resolução de \"Estorno de Crédito de ICMS\" vigente")));
    EXPECT_EQ(j()->FTipoOperacao(), c.tipoFinal);
    EXPECT_EQ(j()->rdgNFAjusteIcmsStEst->ItemIndex(), c.itemFinal);
    EXPECT_EQ(j()->Descricao->text(), c.descricao);
    EXPECT_EQ(FMetadeCfopNfe(j()->NOP->text(), 0), QString::fromLatin1(c.nop));
    if (c.itemFinal == 3) {
      EXPECT_EQ(j()->GeraRec->ItemIndex(), 1);
      EXPECT_EQ(j()->ImprimeNf->ItemIndex(), 0);
      EXPECT_EQ(j()->cmbNotasEspecificas->findText("Nota de Complemento de Valor"), -1);
    }
    bt("BtCancelar")->click();
  }
}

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

TEST_F(TnJanelaNfe, OkRecusaRessarcimentoComEstoqueENaoGrava)
{
  novoTipo(kTnItemTipoC, QStringLiteral("RESSARCIMENTO DE ICMS ST"));
  j()->NOP->setText("5603/");
  clicaAjuste(6);
  novasMensagens();
  j()->AtualEst->setChecked(true);
  bt("BtOk")->click();
  EXPECT_TRUE(novasMensagens().contains(
    QStringLiteral("Não é permitido atualizar estoque em nota de ressarcimento de ICMS-ST.")));
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM CDOPERC"), 0);
  EXPECT_TRUE(j()->EmOperacao());
}

TEST_F(TnJanelaNfe, CfopDeDevolucaoAvisaMasGrava)
{
  novoTipo(kTnItemTipoA, QStringLiteral("DEVOLUCAO"));
  j()->NOP->setText("1102/");
  j()->DevVenda->setChecked(true);
  bt("BtOk")->click();
  const QStringList m = novasMensagens();
  EXPECT_TRUE(std::any_of(m.cbegin(), m.cend(), [](const QString& s) { return s.startsWith(kTnDevInvalido); }))
    << m.join('|').toStdString();
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM CDOPERC"), 1);
}

}  // namespace
