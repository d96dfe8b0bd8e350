// Finalising an entry: the typed totals against what the items add up to,
// the totals check by the "Notas com diferença" policy with its release
// password, the fiscal books, and the one transaction that writes the items'
// PIS/COFINS, the sale prices, the books and the accounting rows (refusals,
// an error at each statement, two workstations on one entry).
#include "UFalhaEmCadaComando.h"
#include "UInvariantesFinanceiros.h"
#include "UOutraEstacao.h"
#include "URoteiroMensagens.h"
#include "UTesteMateriais.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UTransacao.h"
#include "core/contabil/UMostraContas.h"
#include "core/controles/UDadosMemoria.h"
#include "core/controles/UExecutorModal.h"
#include "core/controles/UGradeDados.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "payables/entry/UContabilEntMatPagar.h"
#include "purchasing/entry/UFinalizaEntMat.h"
#include "purchasing/entry/UGravaFinalizacaoEntMat.h"
#include <QPushButton>
#include <gtest/gtest.h>
#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>

using namespace entmat;

namespace {

// Builds an item from quantity, unit price and IPI percent, leaving discount, ICMS and
// substitution fields at their defaults. Fiscal type "2" keeps the IPI out of the item's ICMS, so
// a test that needs another type overwrites it afterwards.
TItemDiferencas feItem(double q, double p, double ipi)
{
  TItemDiferencas i;
  i.CodMat = QStringLiteral("000001");
  i.Quantidade = q;
  i.PrecoNf = p;
  i.AliqIpi = ipi;
  i.TipoFisc = QStringLiteral("2");
  return i;
}

} // namespace

TEST(FinalizaEntradaDiferencas, TotaisDigitadosContraOsItens)
{
  // 10 x 100,00 with 10 % IPI against a header of 1.100,00 with IPI 100,00.
  TCabecalhoDiferencas cab;
  cab.TotalNf = 1100;
  cab.TotalIPI = 100;
  TNotaDiferencas nota;
  nota.lida = true;
  nota.TotalNf = 1100;
  nota.TotalIPI = 100;
  // The item is worth 10 x 100 = 1000 and its 10 % IPI adds 100, which gives the typed 1100. The
  // goods value of the header is 1100 - 100 = 1000, so the item carries all of it and PercRateio
  // is 1000 / 1000 = 1.
  TDiferencasEntMat d = FCalculaDiferencas(cab, nota, {feItem(10, 100, 10)});
  EXPECT_DOUBLE_EQ(d.TotalItensCalculado, 1100);
  EXPECT_DOUBLE_EQ(d.TotalIpiCalculado, 100);
  EXPECT_DOUBLE_EQ(d.DifItens, 0);
  EXPECT_DOUBLE_EQ(d.DifIpi, 0);
  EXPECT_DOUBLE_EQ(d.PercRateio, 1);
  EXPECT_TRUE(d.semDiferenca());

  // Without items: freight, charges and non-taxed charges less the discount;
  // the ICMS of the charges; typed totals minus these.
  TCabecalhoDiferencas vazio;
  vazio.TotalNf = 100;
  vazio.TotalIcm = 5;
  vazio.FreteNf = 50;
  vazio.Encargos = 20;
  vazio.AliqIcmsEncargos = 18;
  vazio.EncNaoTribut = 10;
  vazio.DescVlrNf = 5;
  // With an empty item list the total is 50 + 20 + 10 - 5 = 75 and the ICMS is 18 % of the 20 in
  // charges, 3.6. The differences are 100 - 75 = 25 and 5 - 3.6 = 1.4. The header in nota still
  // says 1100 and 100 here, but neither reaches the computed totals.
  d = FCalculaDiferencas(vazio, nota, {});
  EXPECT_DOUBLE_EQ(d.TotalItensCalculado, 75);
  EXPECT_DOUBLE_EQ(d.TotalIcmCalculado, 3.6);
  EXPECT_DOUBLE_EQ(d.DifItens, 25);
  // Subtracting 3.6 from 5 leaves a binary rounding residue, so this check takes a tolerance where
  // the others compare directly.
  EXPECT_NEAR(d.DifIcm, 1.4, 1e-9);
  EXPECT_DOUBLE_EQ(d.TotalIpiCalculado, 0);
  EXPECT_DOUBLE_EQ(d.TotalSubstCalculado, 0);
  // NaoDiminuirDescTotalNF: the discount stays in the computed total.
  vazio.NaoDiminuirDescTotalNF = true;
  // The same charges without the discount taken off: 50 + 20 + 10 = 80.
  EXPECT_DOUBLE_EQ(FCalculaDiferencas(vazio, nota, {}).TotalItensCalculado, 80);

  // A header that could not be read: no share reaches the items.
  TNotaDiferencas naoLida;
  // The header now has 30 of ICMS-ST to share out, so the zero expected below comes from the zero
  // share and not from having nothing to divide.
  cab.IcmSubstit = 30;
  d = FCalculaDiferencas(cab, naoLida, {feItem(10, 100, 10)});
  EXPECT_DOUBLE_EQ(d.PercRateio, 0);
  EXPECT_DOUBLE_EQ(d.TotalSubstCalculado, 0);
}

// The item's own ICMS (the IPI on the full price for fiscal type "1" only,
// the header discount percent on the value) and its ICMS-ST (its own
// calculation when the stock control of the substitution is by item, else its
// share of the header's).
TEST(FinalizaEntradaDiferencas, IcmsEIcmsStDosItens)
{
  // One row per rule: the fields that vary, then the ICMS and ICMS-ST expected for the single item
  // of 10 x 100 with 10 % IPI and 18 % ICMS.
  struct TCaso {
    const char* nome;
    const char* tipoFisc;
    double descVlr, descPerc;
    bool substrib, stPorItem;
    double icms, st;
  };
  // Type "1" gives (1000 + 100) x 18 % = 198, the other types 1000 x 18 % = 180. In the discount
  // row the price drops from 100 to 95, so the value is 950; the header's 10 % leaves 855, the IPI
  // on the full price adds 100, and 955 x 18 % = 171.9. Its ST share is 950 / 1000 of 30 = 28.5,
  // untouched by the header percent. The item's own ST raises 1000 by 40 % to 1400 and takes 252 -
  // 180 = 72.
  const TCaso casos[] = {
    {"tipo 1 soma o ipi", "1", 0, 0, false, false, 198, 30},
    {"tipo 0 sem ipi", "0", 0, 0, false, false, 180, 30},
    {"tipo 2 sem ipi", "2", 0, 0, false, false, 180, 30},
    // The item is 95 % of the goods value.
    {"percentual do cabecalho sobre o valor, ipi sobre o preco cheio", "1", 5, 10, false, false, 171.9, 28.5},
    {"st do proprio item", "2", 0, 0, true, true, 180, 1.4 * 1000 * 0.18 - 180},
    {"st por item desligado: parte do cabecalho", "2", 0, 0, true, false, 180, 30},
    {"material sem st: parte do cabecalho", "2", 0, 0, false, true, 180, 30},
  };
  for (const TCaso& c : casos) {
    SCOPED_TRACE(c.nome);
    TCabecalhoDiferencas cab;
    cab.TotalNf = 1130;
    cab.TotalIPI = 100;
    cab.IcmSubstit = 30;
    cab.AliqIcmEstado = 18;
    TNotaDiferencas nota;
    nota.lida = true;
    nota.TotalNf = 1130;
    nota.TotalIPI = 100;
    nota.IcmSubstit = 30;
    nota.DescPerc = c.descPerc;
    // The item's own ST needs both this flag and the item's SubsTrib. The last two rows of the
    // table set just one of them, and both fall back to the share of the header's 30.
    nota.StPorItem = c.stPorItem;
    TItemDiferencas i = feItem(10, 100, 10);
    i.TipoFisc = QString::fromLatin1(c.tipoFisc);
    i.DescVlr = c.descVlr;
    i.AliqIcm = 18;
    // Both bases are percentages of the item's value, so 100 means that nothing is reduced.
    i.BaseIcm = 100;
    i.BaseSt = 100;
    i.LucroSubsTrib = 40;
    i.SubsTrib = c.substrib;
    // Without a discount the item is the whole goods value (1130 - 100 - 30).
    const TDiferencasEntMat d = FCalculaDiferencas(cab, nota, {i});
    EXPECT_NEAR(d.TotalIcmCalculado, c.icms, 1e-9);
    EXPECT_NEAR(d.TotalSubstCalculado, c.st, 1e-9);
  }
}

TEST(FinalizaEntradaDiferencas, PoliticaENotaComDiferenca)
{
  // One cent in a single total is enough to count as a difference and bring the policy into play.
  TDiferencasEntMat dif;
  dif.DifIcm = 0.01;
  // Each row gives the policy, the stored release password and the scripted user, then the result
  // and the texts of the boxes expected besides the question.
  struct TCaso {
    const char* nome;
    const char* politica;
    const char* senhaLib;
    int respostaPergunta; // -1: no question expected
    int confirmaSenha;    // -1: no prompt expected; 0 Cancelar; 1 OK
    const char* digitada;
    bool esperado;
    QStringList caixas;
  };
  const QString semParam = QString::fromUtf8(kMsgSemParametroDif);
  const QString aviso = QString::fromUtf8(kMsgDiferencaTotais);
  const QString incorreta = QString::fromUtf8(kMsgSenhaIncorreta);
  // The policy is compared as text: "00" is refused like "7", although as a number it would equal
  // "0". Under "2" the user first answers a question; "no" refuses without a prompt, and "yes"
  // leads to the password. The typed text must equal the stored one in full and in case, an empty
  // stored password releases nothing, and a cancelled prompt refuses even when the right text was
  // typed.
  const TCaso casos[] = {
    {"zero aceita calado", "0", "X", -1, -1, "", true, {}},
    {"vazio avisa e aceita", "", "X", -1, -1, "", true, {semParam}},
    {"letra avisa e aceita", "A1", "X", -1, -1, "", true, {semParam}},
    {"um avisa e aceita", "1", "X", -1, -1, "", true, {aviso}},
    {"tres avisa e recusa", "3", "X", -1, -1, "", false, {aviso}},
    {"00 recusa calado", "00", "X", -1, -1, "", false, {}},
    {"outro numero recusa", "7", "X", -1, -1, "", false, {}},
    {"dois e nao", "2", "SEGREDO", 0, -1, "", false, {}},
    {"dois e senha certa", "2", "SEGREDO", 1, 1, "SEGREDO", true, {}},
    {"minusculas guardadas recusam", "2", "segredo", 1, 1, "SEGREDO", false, {incorreta}},
    {"senha errada", "2", "SEGREDO", 1, 1, "SEGREDA", false, {incorreta}},
    {"prefixo da senha", "2", "SEGREDO", 1, 1, "SEG", false, {incorreta}},
    {"cancelar nunca libera", "2", "SEGREDO", 1, 0, "SEGREDO", false, {incorreta}},
    {"cancelar com senha vazia", "2", "", 1, 0, "", false, {incorreta}},
    {"senha vazia guardada nao libera", "2", "", 1, 1, "", false, {incorreta}},
  };
  for (const TCaso& c : casos) {
    SCOPED_TRACE(c.nome);
    auto roteiro = TRoteiroMensagens::instalar();
    // An answer is scripted just for the rows that expect a question, so the script holds no spare
    // reply in the others.
    if (c.respostaPergunta >= 0) roteiro->responder(c.respostaPergunta == 1);
    bool pediu = false;
    // The password prompt is passed in as a callback: it fills the typed text and returns whether
    // the user confirmed. That lets the test type a correct password and still cancel, which a
    // check of the text alone would accept.
    const bool r = FValidaTotais(dif, QString::fromUtf8(c.politica), QString::fromUtf8(c.senhaLib), [&](QString& s) {
      pediu = true;
      s = QString::fromUtf8(c.digitada);
      return c.confirmaSenha == 1;
    });
    EXPECT_EQ(r, c.esperado);
    // Checks both directions: the prompt appears when a row expects it and stays away when it does
    // not.
    EXPECT_EQ(pediu, c.confirmaSenha >= 0);
    QStringList textos;
    // The question is a Confirmacao box and is already covered by the scripted answer, so only the
    // notices are compared with the row.
    for (const auto& cx : roteiro->caixas())
      if (cx.tipo != TTipoMensagem::Confirmacao) textos << cx.texto;
    EXPECT_EQ(textos, c.caixas);
  }
  // No difference: nothing asked, whatever the policy.
  auto roteiro = TRoteiroMensagens::instalar();
  // Policy "3" would warn and refuse, and the password callback is empty. Getting true with no box
  // shows that the absence of a difference is decided before either is looked at.
  EXPECT_TRUE(FValidaTotais(TDiferencasEntMat(), QStringLiteral("3"), QString(), {}));
  EXPECT_TRUE(roteiro->caixas().isEmpty());
  // The presenter is set through a static call and outlives the test body, so it is removed here
  // to keep this script from answering for later tests.
  TMessageUtil::setApresentador(nullptr);
}

namespace {

// Builds the input of the fiscal books: total is the invoice total and base the ICMS base of the
// whole invoice, in money. The two flags choose how the part outside the base is booked, for ICMS
// and for IPI.
TEntradaLivros feLivros(const char* geraLivros, const char* geraLivroIpi, double total, double base)
{
  TEntradaLivros e;
  e.totais.TotalNf = total;
  e.BaseIcmNota = base;
  e.GeraLivros = QString::fromLatin1(geraLivros);
  e.GeraLivroIPI = QString::fromLatin1(geraLivroIpi);
  return e;
}

// Here baseIcm is a percentage of the item's value, unlike the base in feLivros: 80 on an item of
// 10 x 100 means a base of 800 and 200 outside it.
TItemLivro feItemLivro(const char* cst, const char* dapi, double q, double p, double baseIcm, double ipi = 0)
{
  TItemLivro i;
  i.CodTribut = QString::fromLatin1(cst);
  i.TipoIcmsDapi = QString::fromLatin1(dapi);
  i.Quantidade = q;
  i.PrecoNf = p;
  i.BaseIcm = baseIcm;
  i.AliqIpi = ipi;
  return i;
}

} // namespace

TEST(FinalizaEntradaLivros, ValorContabilRepartidoPelaClasseDapi)
{
  // A class outside "04" to "10": the part outside the base is exempt.
  TEntradaLivros e = feLivros("0", "0", 1000, 800);
  e.itens = {feItemLivro("000", "99", 10, 100, 80)};
  TLivrosFiscais l;
  QString semDapi;
  // Of the total of 1000, 800 is ICMS base, so 200 is left and GeraLivros "0" sends it to the
  // exempt column. ValorFinal is what remains unassigned: 1000 - 800 - 200 = 0.
  PCarregaLivrosFiscais(e, l, &semDapi);
  EXPECT_DOUBLE_EQ(l.IsentoIcm, 200);
  EXPECT_DOUBLE_EQ(l.OutrasIcm, 0);
  EXPECT_DOUBLE_EQ(l.ValorFinal, 0);
  EXPECT_TRUE(semDapi.isEmpty());
  // Items without IPI: no IPI base, the rest exempt.
  EXPECT_DOUBLE_EQ(l.BaseIPI, 0);
  EXPECT_DOUBLE_EQ(l.IsentoIPI, 1000);
  EXPECT_DOUBLE_EQ(l.ValorFinalIPI, 0);

  // Class "05": the item's non-base part goes to "Não Tributada"; the
  // positive remainder to "Isentas".
  e = feLivros("0", "0", 1000, 700);
  e.itens = {feItemLivro("040", "05", 10, 100, 80)};
  // The function fills the object it is given and may leave fields as they were, so each case
  // starts from a fresh one.
  l = TLivrosFiscais();
  // The invoice leaves 1000 - 700 = 300 outside the base. The item accounts for 20 % of 1000 = 200
  // of it, and the remaining 100 goes to the second column, so the two details add up to the 300
  // in IsentoIcm.
  PCarregaLivrosFiscais(e, l);
  EXPECT_DOUBLE_EQ(l.IsentoNTribut, 200);
  EXPECT_DOUBLE_EQ(l.IsentasIsentas, 100);
  EXPECT_DOUBLE_EQ(l.IsentoIcm, 300);
  EXPECT_DOUBLE_EQ(l.ValorFinal, 0);

  // "1": other values; class "10" with its IPI.
  e = feLivros("1", "1", 1100, 800);
  e.totais.TotalIPI = 100;
  e.itens = {feItemLivro("090", "10", 10, 100, 80, 10)};
  l = TLivrosFiscais();
  // The amount outside the base is 1100 - 800 = 300. The item explains it fully: 20 % of 1000 is
  // 200, and its 10 % IPI adds 100. On the IPI side, 1100 - 100 - 1000 leaves nothing for
  // OutrasIPI.
  PCarregaLivrosFiscais(e, l);
  EXPECT_DOUBLE_EQ(l.OutrasOutras, 300);
  EXPECT_DOUBLE_EQ(l.OutrasIcm, 300);
  EXPECT_DOUBLE_EQ(l.ValorFinal, 0);
  EXPECT_DOUBLE_EQ(l.BaseIPI, 1000);
  EXPECT_DOUBLE_EQ(l.OutrasIPI, 0);

  // CSTs without a DAPI class: told once (the first), left unclassified.
  e = feLivros("0", "0", 1000, 800);
  e.itens = {feItemLivro("000", "", 5, 100, 80), feItemLivro("020", "", 5, 100, 80)};
  l = TLivrosFiscais();
  PCarregaLivrosFiscais(e, l, &semDapi);
  EXPECT_EQ(semDapi, QStringLiteral("000"));
  EXPECT_DOUBLE_EQ(l.IsentoNTribut + l.IsentasIsentas + l.ParcReduzido, 0);
  // The 200 outside the base is still booked as exempt; what a missing class costs is the
  // breakdown, which the sum above shows to be zero.
  EXPECT_DOUBLE_EQ(l.IsentoIcm, 200);
  EXPECT_TRUE(FMsgCstSemDapi(semDapi).contains(QStringLiteral("O CST \"000\" informado")));

  // GeraLivroIPI "2": the IPI block is hidden and keeps its values.
  e = feLivros("0", "2", 1000, 800);
  e.itens = {feItemLivro("000", "99", 10, 100, 80, 10)};
  l = TLivrosFiscais();
  // The item would give an IPI base of 1000, so finding 55 afterwards proves that the block was
  // skipped and not recalculated to the same figure.
  l.BaseIPI = 55;
  PCarregaLivrosFiscais(e, l);
  EXPECT_FALSE(l.blocoIpiVisivel);
  EXPECT_DOUBLE_EQ(l.BaseIPI, 55);
}

// Covers the notices shown on confirmation. In the calls below "S" checks that the final values
// are zero, while "N" leaves those unchecked and compares the exempt and other ICMS totals with
// their breakdown fields.
TEST(FinalizaEntradaLivros, AvisosDaConfirmacao)
{
  TLivrosFiscais l;
  l.ValorFinal = 0.004; // rounds to 0,00
  EXPECT_TRUE(FAvisosLivros(l, QStringLiteral("S")).isEmpty());
  // The smallest amount that survives rounding to cents. The IPI value is negative, so a remainder
  // of either sign has to raise its notice.
  l.ValorFinal = 0.01;
  l.ValorFinalIPI = -0.02;
  const QStringList avisos = FAvisosLivros(l, QStringLiteral("S"));
  ASSERT_EQ(avisos.size(), 2);
  EXPECT_TRUE(avisos[0].startsWith(QString::fromUtf8("O valor final não pode")));
  EXPECT_TRUE(avisos[1].startsWith(QString::fromUtf8("O valor final do IPI")));
  // The same non-zero final values raise nothing under "N", and no breakdown notice appears either
  // because the ICMS totals and their details are all zero.
  EXPECT_TRUE(FAvisosLivros(l, QStringLiteral("N")).isEmpty());
  l = TLivrosFiscais();
  // The totals are filled and the breakdown fields left at zero, so both pairs disagree. The odd
  // 12.5 also checks that the message shows two decimals with a comma.
  l.IsentoIcm = 200;
  l.OutrasIcm = 12.5;
  const QStringList detalhes = FAvisosLivros(l, QStringLiteral("N"));
  ASSERT_EQ(detalhes.size(), 2);
  EXPECT_TRUE(detalhes[0].contains(QString::fromUtf8("isentas ICMS é 200,00 e os campos")));
  EXPECT_TRUE(detalhes[1].contains(QString::fromUtf8("outras ICMS é 12,50 e os campos")));
}

// ---------------------------------------------------------------- the transaction

namespace {

// Stands in for the sale price update and fails on purpose. It lets a test break the transaction
// at that step without any SQL error.
class FePrecoQueFalha : public IAtualizaPrecoVenda {
public:
  void PAtualiza(TConexaoBanco*, const QStringList&, const QString&, const QString&) override
  {
    throw EErro(QStringLiteral("tabela de preços bloqueada"));
  }
};

// The tables compared before and after a finalisation that must leave no trace. A table that the
// finalisation starts to write has to be added here, or a partial write to it would go unnoticed.
const QStringList kFeTabelas = {"NFENTRCMAT", "NFENTRIMAT", "LANCCTB", "CONTABILIZACAOFUTURA", "SALDOSCB"};

} // namespace

// Fixture with one supplier invoice of a single item and an operation with two accounting rules.
// It replaces the message boxes and the account search with scripted ones, so a finalisation runs
// to its end without a user.
class FinalizaEntrada : public TesteMateriais {
protected:
  void SetUp() override
  {
    // The base class goes first because the inserts below need its database.
    TesteMateriais::SetUp();
    UsuarioAtual = "ADMIN";
    DataMovAtual = "10/12/2026";
    // Rule L1 posts total less IPI, 1100 - 100 = 1000, to accounts 201 and 301; L2 posts the IPI
    // of 100 to 201 and 302. Rules name symbolic accounts, INTCONTACTI turns them into reduced
    // ones and CONTACT supplies the analytic code. The invoice is issued on 1 December, entered on
    // the 5th and finalised on the 10th, so a test can tell which date was used. PIS and COFINS
    // start at zero so that their calculation shows.
    const char* linhas[] = {
      "update or insert into FILIAIS (CODEMPRESA, NOMEEMPRESA, ESTADO, LANCINICIO, LANCFIM) values ('01', 'FILIAL "
      "UM', 'SP', '2026-01-01', '2026-12-31') matching (CODEMPRESA)",
      "insert into FORNECE (CODFORNEC, NOME, ATIVO, ESTADO) values ('000012', 'BETA INSUMOS', 'S', 'SP')",
      "insert into CDOPERC (CODOPER, DESCRICAO, ATIVO, TPOPERACAO, GERALIVROS, GERACTB) values ('001', 'COMPRA', "
      "'S', '9', '2', 'S')",
      "delete from PARACTB",
      "insert into PARACTB (CONTASPORFILIAL) values ('N')",
      "insert into INTCONTABILC (CODEMPRESA, CODOPER, FORM, TPCONTABPOSTERIOR) values ('01', '001', 'F', 1)",
      "insert into INTCONTABILI (CODEMPRESA, CODOPER, FORM, FORMULA, CREDITO, DEBITO, CODIGOHIS, FORMULAHISTPD1, "
      "FORMULAHISTPD2) values ('01', '001', 'L1', 'TAB_NfEntrC.TotalNf - TAB_NfEntrC.TotalIpi', 'FORN', 'MAT', '1', "
      "'TAB_NfEntrC.NumeroNf', 'TAB_Fornece.Nome')",
      "insert into INTCONTABILI (CODEMPRESA, CODOPER, FORM, FORMULA, CREDITO, DEBITO, CODIGOHIS) values ('01', "
      "'001', 'L2', 'TAB_NfEntrC.TotalIpi', 'FORN', 'IPI', '2')",
      "insert into INTCONTACTI (CODCONTA, CODEMPRESA, TIPOCODCONTA, CONTAREDU) values ('FORN', '01', 'CR', 201)",
      "insert into INTCONTACTI (CODCONTA, CODEMPRESA, TIPOCODCONTA, CONTAREDU) values ('MAT', '01', 'CR', 301)",
      "insert into INTCONTACTI (CODCONTA, CODEMPRESA, TIPOCODCONTA, CONTAREDU) values ('IPI', '01', 'CR', 302)",
      "insert into HISTCTB (CODIGOHIS, DESCRICAO) values ('00001', 'NF *NUM, FORN *NOME.')",
      "insert into HISTCTB (CODIGOHIS, DESCRICAO) values ('00002', 'IPI DA NOTA')",
      "insert into CONTACT (CONTAREDU, CODEMPRESA, CONTAANAL, DESCRICAO) values (201, '01', '2.1.01', 'FORNECEDORES')",
      "insert into CONTACT (CONTAREDU, CODEMPRESA, CONTAANAL, DESCRICAO) values (301, '01', '1.1.05', 'ESTOQUE')",
      "insert into CONTACT (CONTAREDU, CODEMPRESA, CONTAANAL, DESCRICAO) values (302, '01', '1.1.06', 'IPI')",
      "insert into NFENTRCMAT (CODEMPRESA, CODFORNEC, NUMERONF, NUMORD, CODOPER, MODELO, TOTALNF, TOTALIPI, "
      "DT_EMISSAO, DT_ENTRADA) values ('01', '000012', '000000123', '000000000001', '001', '55', 1100, 100, "
      "'2026-12-01', '2026-12-05')",
      "insert into NFENTRIMAT (CODEMPRESA, NUMERONF, CODFORNEC, CODMAT, QUANTIDADE, PRECONF, ALIQIPI, ALIQPIS, "
      "ALIQCOFINS, VLRPIS, VLRCOFINS) values ('01', '000000123', '000012', '000001', 10, 100, 10, 1.65, 7.6, 0, 0)",
    };
    for (const char* s : linhas) executar(QString::fromUtf8(s));
    PRegistraContabilEntMat();
    // No sale price update is registered, so the finalisation passes that step. The one test that
    // needs it registers its own.
    PRegistraAtualizaPrecoVenda({});
    m_roteiro = TRoteiroMensagens::instalar();
    // The account search, when a rule asks for one: the account of
    // m_contaEscolhida is picked, or the search is left without a pick.
    TExecutorModal::setExecutor([this](QDialog* d) {
      auto* janela = qobject_cast<TFMostraContas*>(d);
      // Any dialog other than the account search is rejected at once instead of blocking the run.
      if (!janela) return int(QDialog::Rejected);
      d->show();
      // Records the nature each search was opened for, "D" or "C", so that tests can check which
      // side of the entry was missing its account.
      m_pesquisas << janela->NatLancamentos;
      if (m_contaEscolhida <= 0) {
        d->findChild<QPushButton*>("BtCancelar")->click();
      } else {
        // The row is selected in the grid and confirmed with the real button, so the dialog's own
        // code delivers the account as it would for a user.
        auto* grade = d->findChild<TGradeDados*>("DBGrid1");
        for (int i = 0; i < janela->dados()->RecordCount(); ++i)
          if (janela->dados()->valor(i, "CONTAREDU").toInt() == m_contaEscolhida) grade->setRegistroAtual(i);
        d->findChild<QPushButton*>("BtOk")->click();
      }
      return d->result();
    });
  }
  void TearDown() override
  {
    // The executor captures this fixture, so it must be cleared before the object goes away. The
    // price hook and the presenter are also set outside the fixture and would otherwise carry over
    // into the next test.
    TExecutorModal::setExecutor({});
    PRegistraAtualizaPrecoVenda({});
    TMessageUtil::setApresentador(nullptr);
    TesteMateriais::TearDown();
  }

  // Builds the request for the invoice inserted in SetUp; branch, supplier, number and NUMORD must
  // match that row or the header is not found. The fiscal books are left unset, so a test that
  // wants them written fills livros itself.
  TPedidoFinalizacao pedido() const
  {
    TPedidoFinalizacao p;
    p.filial = QStringLiteral("01");
    p.codFornecTela = QStringLiteral("000012");
    p.numeroNf = QStringLiteral("000000123");
    p.numOrd = QStringLiteral("000000000001");
    p.codOper = QStringLiteral("001");
    p.usuario = QStringLiteral("ADMIN");
    p.dataSessao = QDate(2026, 12, 10);
    p.notaPisCofins.filial = p.filial;
    p.notaPisCofins.numeroNf = p.numeroNf;
    p.notaPisCofins.codFornec = p.codFornecTela;
    p.notaPisCofins.codOper = p.codOper;
    // These totals feed the PIS/COFINS of the items: 1100 - 100 = 1000, which gives 16.5 at 1.65 %
    // and 76 at 7.6 %.
    p.notaPisCofins.totalNf = 1100;
    p.notaPisCofins.totalIpi = 100;
    return p;
  }
  // Returns each row as one text with its fields joined by "|", so that a whole result can be
  // compared in one assertion. Trimming removes the padding of fixed-width columns.
  QStringList linhas(const QString& sql)
  {
    QStringList r;
    TConsulta q(conexao());
    q.setSQL(sql);
    for (q.Open(); !q.Eof(); q.Next()) {
      QStringList c;
      for (int i = 0; i < q.FieldCount(); ++i) c << q.Fields(i).AsString().trimmed();
      r << c.join(QLatin1Char('|'));
    }
    return r;
  }
  int conta(const QString& sql) { return valor(sql).toInt(); }

  std::shared_ptr<TRoteiroMensagens> m_roteiro;
  // Reduced account that the scripted search picks; zero or less closes it through Cancelar.
  int m_contaEscolhida = 0;
  QStringList m_pesquisas;
};

TEST_F(FinalizaEntrada, DuasRegrasQuatroLinhasEDoisNumeros)
{
  ASSERT_TRUE(TFinalizacaoEntMatBO(db()).FFinaliza(pedido()));
  // Each rule writes a pair: the credit with sequence 0 and the debit with sequence 1, of equal
  // value. DT_LANC holds the entry date, 5 December, and the history takes the invoice number and
  // supplier name in place of *NUM and *NOME.
  EXPECT_EQ(linhas("select SEQUENCIA, NATUREZA, CONTAREDU, CONTAANAL, VALORLANC, CODDOCTO, NUMORD, CODIGOHIS, "
                   "HISTORICO, DT_LANC from LANCCTB order by NUMEROLANC, SEQUENCIA"),
            (QStringList{"0|C|201|2.1.01|1000|000000123|000000000001|00001|NF 000000123, FORN BETA INSUMOS.|05/12/2026",
                         "1|D|301|1.1.05|1000|000000123|000000000001|00001|NF 000000123, FORN BETA INSUMOS.|05/12/2026",
                         "0|C|201|2.1.01|100|000000123|000000000001|00002|IPI DA NOTA|05/12/2026",
                         "1|D|302|1.1.06|100|000000123|000000000001|00002|IPI DA NOTA|05/12/2026"}));
  // The two lines of a rule share one entry number, and each rule has its own.
  EXPECT_EQ(conta("select count(distinct NUMEROLANC) from LANCCTB"), 2);
  // The items' PIS/COFINS were written in the same transaction.
  EXPECT_EQ(linhas("select VLRPIS, VLRCOFINS from NFENTRIMAT"), QStringList{"16,5|76"});
  EXPECT_FALSE(db()->emTransacao());

  // Finalised again (an altered entry): its rows are replaced, never doubled.
  executar("update NFENTRCMAT set TOTALNF = 1210, TOTALIPI = 110");
  ASSERT_TRUE(TFinalizacaoEntMatBO(db()).FFinaliza(pedido()));
  // The rows follow the updated header, 1210 - 110 = 1100 and 110, although the request still
  // carries 1100 and 100. The rule formulas therefore read the table and not the request.
  EXPECT_EQ(linhas("select NATUREZA, VALORLANC from LANCCTB order by NUMEROLANC, SEQUENCIA"),
            (QStringList{"C|1100", "D|1100", "C|110", "D|110"}));
  teste::verificaInvariantesFinanceiros(conexao());
}

// The rules of the operation, case by case: what is written and what the
// user is told (the kind of box and its text). A rule that cannot be posted
// never refuses the entry: the rules before it keep their rows.
TEST_F(FinalizaEntrada, RegrasDaIntegracaoContabil)
{
  struct TCaso {
    const char* nome;
    QStringList preparo;
    int contaEscolhida; // picked in the account search (0: none)
    bool finaliza;
    QStringList lancamentos; // LANCCTB: entry (counted from 1), sequence, nature, account, value
    QStringList pesquisas;   // natures the account search was opened for
    QStringList caixas;      // "I"nformation / "A"lert: text
  };
  // Leftover entry of the same invoice. The sequence stays open as %1 so that one text yields both
  // lines of entry 900.
  const QString outraNota = "insert into LANCCTB (CODEMPRESA, NUMEROLANC, SEQUENCIA, CONTAREDU, CODDOCTO, NUMORD, "
                            "NATUREZA, VALORLANC) values ('01', 900, %1, 201, '000000123', '000000000001', 'C', 5)";
  // Leftover deferred posting of the same invoice. CHAVE joins branch, supplier and invoice
  // number, and has to match what the finalisation builds for the row to be recognised as its own.
  const QString futuraAntiga = "insert into CONTABILIZACAOFUTURA (CODEMPRESA, ORIGEMLANCAMENTO, CHAVE, CONTAREDUDEB, "
                               "CONTAREDUCRED, VALORLANCAMENTO, NUMORD, SITUACAO) values ('01', '02', "
                               "'01$%$000012$%$000000123$%$', 301, 201, 5, '000000000001', '')";
  // Gives the accounts the type and nature with which the search lists them, so that there is a
  // row to pick.
  const QString contasNaPesquisa = "update CONTACT set ANALSINT = 'A', NATLANCAMENTOS = 'I'";
  // In the zero-value row the surviving entry is number 2, because the skipped rule has already
  // drawn number 1. A missing account asks first and then opens the search; picking 301 completes
  // the pair, while leaving it adds a second notice and drops that rule alone. In the last row the
  // period starts on 2 December, one day after the issue date, and the entry is finalised with no
  // accounting rows.
  const TCaso casos[] = {
    {"operacao sem contabilidade apaga a anterior",
     {outraNota.arg(0), outraNota.arg(1), futuraAntiga, "update CDOPERC set GERACTB = 'N'"}, 0, true, {}, {}, {}},
    {"regra de valor zero e pulada",
     {"update INTCONTABILI set FORMULA = '0' where FORM = 'L1'"}, 0, true,
     {"2|0|C|201|100", "2|1|D|302|100"}, {}, {}},
    {"conta de debito escolhida na pesquisa",
     {contasNaPesquisa, "update INTCONTABILI set DEBITO = 'NENHUMA' where FORM = 'L2'"}, 301, true,
     {"1|0|C|201|1000", "1|1|D|301|1000", "2|0|C|201|100", "2|1|D|301|100"}, {"D"},
     {"I:Favor informar a conta contábil de débito para este lançamento."}},
    {"pesquisa deixada sem conta",
     {contasNaPesquisa, "update INTCONTABILI set CREDITO = 'NENHUMA' where FORM = 'L2'"}, 0, true,
     {"1|0|C|201|1000", "1|1|D|301|1000"}, {"C"},
     {"I:Favor informar a conta contábil de crédito para este lançamento.",
      "I:Não irá gerar lançamentos na contabilidade, porque a conta contábil de crédito ou a de débito não foi "
      "encontrada!"}},
    {"formula que nao calcula",
     {"update INTCONTABILI set FORMULA = 'TAB_NfEntrC.TotalNf +' where FORM = 'L2'"}, 0, true,
     {"1|0|C|201|1000", "1|1|D|301|1000"}, {},
     {"I:Não irá realizar integração contábil para este documento!\rMotivo: Não conseguiu calcular o valor do "
      "lançamento contábil (<erro>).\rFavor verificar a validade dessa fórmula no cadastro de tipo de operações."}},
    {"emissao fora do periodo", {"update FILIAIS set LANCINICIO = '2026-12-02'"}, 0, true, {}, {},
     {"I:Data de Emissão fora do período de lançamentos!\rNão será realizada a integração contábil dessa "
      "liquidação."}},
  };
  for (const TCaso& c : casos) {
    SCOPED_TRACE(c.nome);
    for (const QString& sql : c.preparo) executar(sql);
    m_contaEscolhida = c.contaEscolhida;
    m_pesquisas.clear();
    m_roteiro = TRoteiroMensagens::instalar();
    // A step of 0 reads the generator without advancing it. Generator values are not undone by
    // deletes or rollbacks, so entry numbers keep growing from case to case and are compared
    // relative to this one.
    const int antes = valor("select gen_id(G_NLANCCTB, 0) from RDB$DATABASE").toInt();
    EXPECT_EQ(TFinalizacaoEntMatBO(db()).FFinaliza(pedido()), c.finaliza);
    EXPECT_EQ(linhas(QStringLiteral("select NUMEROLANC - %1, SEQUENCIA, NATUREZA, CONTAREDU, VALORLANC from LANCCTB "
                                    "order by NUMEROLANC, SEQUENCIA")
                       .arg(antes)),
              c.lancamentos);
    // Immediate posting leaves nothing deferred, and in the first case the old deferred row has to
    // disappear together with entry 900.
    if (c.finaliza) EXPECT_EQ(conta("select count(*) from CONTABILIZACAOFUTURA"), 0);
    EXPECT_EQ(m_pesquisas, c.pesquisas);
    QStringList caixas;
    for (const auto& cx : m_roteiro->caixas()) {
      QString t = cx.texto;
      // The text in brackets comes from the formula evaluator, so it is replaced by a fixed mark
      // before comparing. The searched text is 10 characters long including its bracket, hence
      // abre + 10 keeps the bracket and mid(fecha) resumes at the closing one.
      const int abre = int(t.indexOf(QStringLiteral("contábil (")));
      const int fecha = int(t.indexOf(QStringLiteral(").\r")));
      if (abre >= 0 && fecha > abre) t = t.left(abre + 10) + QStringLiteral("<erro>") + t.mid(fecha);
      caixas << QString(cx.tipo == TTipoMensagem::Informacao ? "I:" : "A:") + t;
    }
    EXPECT_EQ(caixas, c.caixas);
    EXPECT_FALSE(db()->emTransacao());
    teste::verificaInvariantesFinanceiros(conexao());
    // Back to the fixture's data for the next case.
    executar("delete from LANCCTB");
    // All cases share one database, so each changed rule, flag and date is put back, or the next
    // case would run with two conditions at once.
    executar("delete from CONTABILIZACAOFUTURA");
    executar("update CDOPERC set GERACTB = 'S'");
    executar("update FILIAIS set LANCINICIO = '2026-01-01'");
    executar("update INTCONTABILI set FORMULA = 'TAB_NfEntrC.TotalNf - TAB_NfEntrC.TotalIpi' where FORM = 'L1'");
    executar("update INTCONTABILI set FORMULA = 'TAB_NfEntrC.TotalIpi', DEBITO = 'IPI', CREDITO = 'FORN' "
             "where FORM = 'L2'");
  }
}

// A rule that cannot be posted is told and the entry is finalised all the
// same (its PIS/COFINS recomputed), with the rules written before it; a
// missing header row refuses and writes nothing.
TEST_F(FinalizaEntrada, ContabilidadeQueFalhaNaoRecusaAEntrada)
{
  // Here only the start of the last box is compared, so a row need not spell out the whole
  // message.
  struct TCaso {
    const char* nome;
    const char* preparo;   // a statement that makes a rule or the finalisation fail
    const char* mensagem;  // the start of the box shown
    bool finaliza;
    QStringList lancamentos;  // LANCCTB: nature, account, analytic account, value
  };
  // In the first row the period ends on 30 November, the day before the issue date. The three rows
  // that break L2 keep the pair of L1, since the rules are posted in order. The last row moves the
  // header to another NUMORD, so the request finds no invoice, and this is the one case that
  // refuses.
  const TCaso casos[] = {
    {"periodo", "update FILIAIS set LANCFIM = '2026-11-30'", "Data de Emissão fora do período de lançamentos!", true, {}},
    {"conjunto nao registrado", "update INTCONTABILI set FORMULA = 'TAB_DocuPag.ValorDocto' where FORM = 'L2'",
     "Não irá realizar integração contábil para este documento!", true, {"C|201|2.1.01|1000", "D|301|1.1.05|1000"}},
    {"conta sem cadastro", "update INTCONTABILI set DEBITO = 'NENHUMA' where FORM = 'L2'",
     "Não irá gerar lançamentos na contabilidade", true, {"C|201|2.1.01|1000", "D|301|1.1.05|1000"}},
    {"historico que nao calcula", "update INTCONTABILI set CODIGOHIS = '1', FORMULAHISTPD1 = 'TAB_NfEntrC.NumeroNf +' "
     "where FORM = 'L2'",
     "Não irá realizar integração contábil para este documento", true, {"C|201|2.1.01|1000", "D|301|1.1.05|1000"}},
    {"cabecalho sumiu", "update NFENTRCMAT set NUMORD = '000000000009'", "Não localizou o registro do NfEntrC", false, {}},
  };
  for (const TCaso& c : casos) {
    SCOPED_TRACE(c.nome);
    executar(QString::fromUtf8(c.preparo));
    // Taken after the breaking statement, so that the comparison shows what the finalisation
    // changed and not the preparation.
    const teste::TFotografia antes = teste::fotografa(conexao(), kFeTabelas);
    m_roteiro = TRoteiroMensagens::instalar();
    EXPECT_EQ(TFinalizacaoEntMatBO(db()).FFinaliza(pedido()), c.finaliza);
    // Stops here when no box was shown, since the next line reads the last one.
    ASSERT_FALSE(m_roteiro->caixas().isEmpty());
    EXPECT_TRUE(m_roteiro->ultimoTexto().startsWith(QString::fromUtf8(c.mensagem))) << m_roteiro->ultimoTexto().toStdString();
    if (c.finaliza) {
      EXPECT_EQ(linhas("select NATUREZA, CONTAREDU, CONTAANAL, VALORLANC from LANCCTB order by NUMEROLANC, SEQUENCIA"),
                c.lancamentos);
      // PIS starts each case at zero, so a positive sum proves that this finalisation wrote it
      // despite the failed accounting.
      EXPECT_GT(valor("select sum(VLRPIS) from NFENTRIMAT").toDouble(), 0);
    } else {
      EXPECT_EQ(teste::diferenca(antes, teste::fotografa(conexao(), kFeTabelas)), QString());
    }
    EXPECT_FALSE(db()->emTransacao());
    teste::verificaInvariantesFinanceiros(conexao());
    // Back to the fixture's data for the next case.
    executar("delete from LANCCTB");
    // Back to zero, or the PIS check of the next case would pass on values left by this one.
    executar("update NFENTRIMAT set VLRPIS = 0, VLRCOFINS = 0");
    executar("update FILIAIS set LANCFIM = '2026-12-31'");
    executar("update INTCONTABILI set FORMULA = 'TAB_NfEntrC.TotalIpi', DEBITO = 'IPI', CODIGOHIS = '2', "
             "FORMULAHISTPD1 = NULL where FORM = 'L2'");
    executar("update NFENTRCMAT set NUMORD = '000000000001'");
  }
}

// A reduced account the chart of accounts lacks: the pair is written with
// an empty analytic account, debit and credit together.
TEST_F(FinalizaEntrada, ContaForaDoPlanoGravaOParComAnaliticaVazia)
{
  // The symbolic account IPI still resolves to 302; what is missing is its row in the chart, which
  // holds the analytic code.
  executar("delete from CONTACT where CONTAREDU = 302");
  m_roteiro = TRoteiroMensagens::instalar();
  EXPECT_TRUE(TFinalizacaoEntMatBO(db()).FFinaliza(pedido()));
  // The coalesce turns a null into "-", so "D|302||100" shows that an empty text was stored and
  // not a null.
  EXPECT_EQ(linhas("select NATUREZA, CONTAREDU, coalesce(CONTAANAL, '-'), VALORLANC from LANCCTB "
                   "order by NUMEROLANC, SEQUENCIA"),
            (QStringList{"C|201|2.1.01|1000", "D|301|1.1.05|1000", "C|201|2.1.01|100", "D|302||100"}));
  EXPECT_TRUE(m_roteiro->caixas().isEmpty());
  teste::verificaInvariantesFinanceiros(conexao());
}

TEST_F(FinalizaEntrada, PrecoDeVendaQueFalhaDesfazTudo)
{
  // The hook takes a factory, so the finalisation creates the failing object when it reaches the
  // price step.
  PRegistraAtualizaPrecoVenda([] { return std::make_unique<FePrecoQueFalha>(); });
  const teste::TFotografia antes = teste::fotografa(conexao(), kFeTabelas);
  // Unlike an accounting rule that cannot be posted, a failed price update reaches the caller as
  // an exception, with the cause placed inside the message.
  const QString msg = mensagemDe([&] { TFinalizacaoEntMatBO(db()).FFinaliza(pedido()); });
  EXPECT_EQ(msg, QString::fromUtf8("Não foi possível atualizar o preço de venda.\r\ntabela de preços bloqueada\r\nEntre "
                                   "em contato com o suporte técnico da ZIV Informática."));
  // The price step runs inside the shared transaction, so its failure must leave the items, the
  // header and the accounting tables as they were.
  EXPECT_EQ(teste::diferenca(antes, teste::fotografa(conexao(), kFeTabelas)), QString());
  EXPECT_FALSE(db()->emTransacao());
}

TEST_F(FinalizaEntrada, ContabilizacaoPosteriorComContaDeCreditoZero)
{
  // Type 2 defers the posting: the rules go to CONTABILIZACAOFUTURA and LANCCTB stays empty.
  executar("update INTCONTABILC set TPCONTABPOSTERIOR = 2");
  executar("update INTCONTABILI set CREDITO = 'NENHUMA' where FORM = 'L2'");
  ASSERT_TRUE(TFinalizacaoEntMatBO(db()).FFinaliza(pedido()));
  EXPECT_EQ(conta("select count(*) from LANCCTB"), 0);
  // Each rule is one row holding both accounts, and a credit account that was not found is stored
  // as 0, where immediate posting would drop the rule. The date is the issue date, 1 December, and
  // not the entry date used in LANCCTB. Sorting by value puts the 100 of the second rule first.
  EXPECT_EQ(linhas("select CODEMPRESA, ORIGEMLANCAMENTO, CHAVE, CONTAREDUDEB, CONTAREDUCRED, VALORLANCAMENTO, "
                   "DATALANCAMENTO, NUMORD from CONTABILIZACAOFUTURA order by VALORLANCAMENTO"),
            (QStringList{"01|02|01$%$000012$%$000000123$%$|302|0|100|01/12/2026|000000000001",
                         "01|02|01$%$000012$%$000000123$%$|301|201|1000|01/12/2026|000000000001"}));
  // Again: replaced, not doubled.
  ASSERT_TRUE(TFinalizacaoEntMatBO(db()).FFinaliza(pedido()));
  EXPECT_EQ(conta("select count(*) from CONTABILIZACAOFUTURA"), 2);
}

TEST_F(FinalizaEntrada, LivrosGravamAsQuinzeColunas)
{
  TPedidoFinalizacao p = pedido();
  TLivrosFiscais l;
  // Each field gets a different value, so two columns swapped in the update would show up in the
  // comparison.
  l.IsentoIcm = 1;
  l.OutrasIcm = 2;
  l.IsentoIPI = 3;
  l.OutrasIPI = 4;
  l.OutrasDiferido = 5;
  l.OutrasSuspenso = 6;
  l.OutrasST = 7;
  l.OutrasOutras = 8;
  l.IsentoNTribut = 9;
  l.IsentasIsentas = 10;
  l.ParcReduzido = 11;
  l.BaseIPI = 12;
  l.BaseIcm = 13;
  // Keeps the header's own 100, because this field is written to TOTALIPI, the column that both
  // rule formulas read.
  l.IPI = 100;
  l.EncForaNf = 15;
  p.livros = l;
  ASSERT_TRUE(TFinalizacaoEntMatBO(db()).FFinaliza(p));
  EXPECT_EQ(linhas("select ISENTOICM, OUTRASICM, ISENTOIPI, OUTRASIPI, OUTRASDIFERIDO, OUTRASSUSPENSO, OUTRASST, "
                   "OUTRASOUTRAS, ISENTASNTRIBUT, ISENTASISENTAS, ISENTASPARCRED, BASEIPI, BASEICM, TOTALIPI, "
                   "ENCFORANF from NFENTRCMAT"),
            QStringList{"1|2|3|4|5|6|7|8|9|10|11|12|13|100|15"});
  // Writing the books does not disturb the accounting: two rules still give two pairs.
  EXPECT_EQ(conta("select count(*) from LANCCTB"), 4);
}

TEST_F(FinalizaEntrada, ErroEmCadaComandoDaFinalizacao)
{
  // An older entry of the same invoice gives the finalisation something to delete. An error after
  // that delete must bring these two lines back, which an empty table could not show.
  executar("insert into LANCCTB (CODEMPRESA, NUMEROLANC, SEQUENCIA, CONTAREDU, CODDOCTO, NUMORD, NATUREZA, VALORLANC) "
           "values ('01', 900, 0, 201, '000000123', '000000000001', 'C', 5)");
  executar("insert into LANCCTB (CODEMPRESA, NUMEROLANC, SEQUENCIA, CONTAREDU, CODDOCTO, NUMORD, NATUREZA, VALORLANC) "
           "values ('01', 900, 1, 301, '000000123', '000000000001', 'D', 5)");
  TPedidoFinalizacao p = pedido();
  // Setting livros makes the update of the fiscal books one of the statements that run, so that it
  // is put to the test as well.
  p.livros = TLivrosFiscais();
  p.livros->BaseIcm = 800;
  p.livros->IPI = 100;
  teste::verificaFalhaEmCadaComando(conexao(), kFeTabelas, [&] {
    // The injected errors are expected, so EErro is swallowed and the outcome is judged by the
    // contents of the tables. Another kind of exception would still escape and fail the test.
    try {
      TFinalizacaoEntMatBO(db()).FFinaliza(p);
    } catch (const EErro&) {
    }
  });
  // These rows can come only from a run that completed: the new pairs of both rules are there and
  // the old entry 900 is gone.
  EXPECT_EQ(conta("select count(*) from LANCCTB"), 4);
  EXPECT_EQ(conta("select count(*) from LANCCTB where NUMEROLANC = 900"), 0);
  teste::verificaInvariantesFinanceiros(conexao());
}

TEST_F(FinalizaEntrada, DuasEstacoesNaMesmaNota)
{
  std::unique_ptr<TConexaoBanco> outra(teste::outraConexao(caminhoBanco(), "CnOutraEstacao"));
  outra->conectar();
  // The other workstation has finalised and not yet committed.
  TTransacao daOutra(outra.get());
  // This connection already has an open transaction, so the finalisation works inside it and
  // leaves the commit to its owner. Its rows and locks stay pending while the other station
  // starts.
  ASSERT_TRUE(TFinalizacaoEntMatBO(outra.get()).FFinaliza(pedido()));
  std::atomic<bool> viu{false};
  // The commit has to come from a second thread, because the main one is about to block inside its
  // own finalisation. The helper watches the database for a wait on a statement with that text and
  // then commits the first station's work.
  std::thread libera([&] { teste::confirmaQuandoEsperar(caminhoBanco(), QStringLiteral("WITH LOCK"), outra.get(), viu); });
  const QString r = mensagemDe([&] { EXPECT_TRUE(TFinalizacaoEntMatBO(db()).FFinaliza(pedido())); });
  // Joined before anything is counted: the thread uses local variables by reference, and the
  // commit must be over by then.
  libera.join();
  // Whether the monitor caught the wait or the other committed first, the
  // outcome is the same: one finalisation's rows, one pair per rule.
  (void)viu;
  EXPECT_EQ(r, "(nenhum erro)");
  // Two finalisations of two rules would leave 8 lines if the second added to the first. With 4 it
  // has replaced them.
  EXPECT_EQ(conta("select count(*) from LANCCTB"), 4);
  EXPECT_EQ(conta("select count(distinct NUMEROLANC) from LANCCTB"), 2);
  teste::verificaInvariantesFinanceiros(conexao());
}

// The second workstation's finalisation started while the first holds the
// header row: it has not finished while the first is open, and ends after
// the first commits with one set of rows.
TEST_F(FinalizaEntrada, SegundaEstacaoEsperaAPrimeira)
{
  std::unique_ptr<TConexaoBanco> primeira(teste::outraConexao(caminhoBanco(), "CnPrimeiraEstacao"));
  primeira->conectar();
  // Declared after its connection, so it is destroyed before it, also when an assertion ends the
  // test early.
  TTransacao daPrimeira(primeira.get());
  ASSERT_TRUE(TFinalizacaoEntMatBO(primeira.get()).FFinaliza(pedido()));
  // Confirms the precondition of the test: the finalisation returned without committing the
  // transaction it found open, so the header row is still locked.
  ASSERT_TRUE(primeira->emTransacao());
  // Read from the other connection, where uncommitted rows are not visible.
  EXPECT_EQ(conta("select count(*) from LANCCTB"), 0);

  // Atomic because the main thread reads it while the second is running. The other two variables
  // are plain and are read only after the join.
  std::atomic<bool> terminou{false};
  bool ok = false;
  QString erro;
  // Until the join, the main thread leaves db() to this thread and works through the first
  // connection and the database path. An EErro is kept as text because an exception leaving a
  // thread function would end the whole process.
  std::thread segunda([&] {
    try {
      ok = TFinalizacaoEntMatBO(db()).FFinaliza(pedido());
    } catch (const EErro& e) {
      erro = e.mensagem();
    }
    // Set last, after success and after failure alike, so that a finalisation that fails at once
    // also counts as not having waited.
    terminou = true;
  });
  // The second is held on the header row, not slow.
  EXPECT_TRUE(teste::aguardaEsperaPorLinha(caminhoBanco(), QStringLiteral("FROM NFENTRCMAT WHERE")))
    << "a segunda estação não esperou a primeira na linha do cabeçalho";
  EXPECT_FALSE(terminou) << "a segunda estação não esperou a primeira";
  // The commit releases the header row. It must come before the join, or both threads would wait
  // for each other.
  daPrimeira.confirmar();
  segunda.join();
  EXPECT_TRUE(ok) << erro.toStdString();
  // The second station deleted the rows of the first, visible to it after the commit, and wrote
  // its own: 4 lines in 2 entries instead of 8 in 4.
  EXPECT_EQ(conta("select count(*) from LANCCTB"), 4);
  EXPECT_EQ(conta("select count(distinct NUMEROLANC) from LANCCTB"), 2);
  teste::verificaInvariantesFinanceiros(conexao());
}
