// The entry checks of a prescription, without the window: the characters,
// ranges and formats of the degrees, the lens rows, bifocal, the statuses
// with their dates, the patient and the doctor, and the whole check in order.
#include "UReceitasTeste.h"
#include "optics/receitas/UReceita.h"
#include "optics/receitas/UValidaReceita.h"
#include <gtest/gtest.h>

namespace {

using G = TValidaReceita::TGrau;

class ValidaReceita : public TesteReceitas {
protected:
  void SetUp() override
  {
    TesteReceitas::SetUp();
    executar("insert into FAMILIA (CODIGO, DESCRICAO, RECEITASOBRIGATORIAS) values ('01', 'LENTES', 1)");
    executar("insert into FAMILIA (CODIGO, DESCRICAO, RECEITASOBRIGATORIAS) values ('02', 'ARMACOES', 0)");
    produto("000010", "LENTE MULTIFOCAL", 0, "01");
    produto("000030", "ARMACAO", 0, "02");
    cliente("00000002", "JOAO PACIENTE");
    medico("00000001", "12345", "DR. JOSE");
  }
  static QString lente() { return TReceita::FTextoProduto("000010", "LENTE MULTIFOCAL", "0000", {}); }
  static QString armacao() { return TReceita::FTextoProduto("000030", "ARMACAO", "0000", {}); }
  // A complete prescription that passes every check (movement 15/06/2024).
  TCamposReceita completa() const
  {
    TCamposReceita c;
    c.dataPrevista = "20/06/2024";
    c.dataReceita = "10/06/2024";
    c.dataProgLab = "19/06/2024";
    c.status = c.statusInicial = "01";
    c.codCliente = "2";
    c.codMedico = "1";
    c.lentes[0].produto = lente();
    c.lentes[0].esferico = "+1,25";
    c.itensLista = {lente(), armacao()};
    return c;
  }
  TValidaReceita v() { return TValidaReceita(conexao(), QDate(2024, 6, 15)); }
};

} // namespace

// Each degree: the text typed, the message (empty when valid), the text left.
TEST_F(ValidaReceita, GrausCaracteresFaixasEFormatos)
{
  const struct {
    G grau;
    const char* digitado;
    const char* mensagem;
    const char* fica;
  } casos[] = {
    {G::Esferico, "+1,5", "", "+1,50"},
    {G::Esferico, "1,5", "", "+1,50"},
    {G::Esferico, "-0,25", "", "-0,25"},
    {G::Esferico, "0", "", "0,00"},
    {G::Esferico, "1-", "Valor inválido para dados da receita!", ""},
    {G::Esferico, "+", "Valor inválido para dados da receita!", ""},
    {G::Esferico, "1a", "Devem ser informados apenas valores numéricos!", ""},
    {G::Esferico, "1,,5", "Valor inválido para dados da receita!", ""}, // no conversion error
    {G::Esferico, "-100", "Esférico não pode ser menor que 99,99.", "-100"},
    {G::Esferico, "100", "Esférico não pode ser maior que 99,99.", "100"},
    {G::Cilindrico, "-99,99", "", "-99,99"},
    {G::Cilindrico, "-99,991", "Cilíndrico não pode ser menor que 99,99.", "-99,991"},
    {G::Cilindrico, "99,999", "Cilíndrico não pode ser maior que 99,99.", "99,999"},
    {G::Eixo, "0", "", "0"},
    {G::Eixo, "180", "", "180"},
    {G::Eixo, "-1", "O campo eixo deve ser maior que zero.", "-1"},
    {G::Eixo, "1000", "Eixo não pode ser maior que 999.", "1000"},
    {G::Eixo, "+5", "Devem ser informados apenas valores numéricos!", "+5"},
    {G::Dp, "-1", "O campo DP deve ser maior que zero.", "-1"},
    {G::Dp, "1-", "Valor inválido para dados da receita!", "1-"}, // the text stays
    {G::Dp, "-", "Valor inválido para dados da receita!", ""},
    {G::Dp, "0", "", "0,00"},
    {G::Dp, "31,5", "", "31,50"},
    {G::Dp, "100", "DP não pode ser maior que 99,99.", "100"},
    {G::Ap, "100", "AP não pode ser maior que 99,99.", "100"},
    {G::Prisma, "-2", "O campo Prisma deve ser maior que zero.", "-2"},
    {G::Prisma, "100", "Prisma não pode ser maior que 99,99.", "100"},
    {G::Adicao, "0", "", "0,00"},
    {G::Adicao, "2", "", "+2,00"},
    {G::Adicao, "-1", "O campo Ad deve ser maior que zero.", "-1"},
    {G::Adicao, "100", "Ad não pode ser maior que 99,99.", "100"},
    {G::Adicao, "", "", ""},
  };
  for (const auto& c : casos) {
    QString texto = QString::fromUtf8(c.digitado);
    const TResultadoReceita r = TValidaReceita::FValidaGrau(c.grau, texto, "CAMPO");
    const QString esperada = QString::fromUtf8(c.mensagem);
    EXPECT_EQ(r.ok, esperada.isEmpty()) << c.digitado;
    EXPECT_EQ(r.mensagem, esperada) << c.digitado;
    EXPECT_EQ(texto, QString::fromUtf8(c.fica)) << c.digitado;
    if (!r.ok) {
      EXPECT_EQ(r.campo, "CAMPO");
    }
  }
}

TEST_F(ValidaReceita, PertoDaAdicaoEGrausMostrados)
{
  EXPECT_EQ(TValidaReceita::FSomaAdicao("+1,25", "+2,00"), "+3,25");
  EXPECT_EQ(TValidaReceita::FSomaAdicao("", "+2,00"), "+2,00");
  EXPECT_EQ(TValidaReceita::FSomaAdicao("-3,00", "+2,00"), "-1,00");
  EXPECT_EQ(TValidaReceita::FSomaAdicao("-2,00", "+2,00"), "0,00");
  TCamposReceita c;
  c.lentes[1] = {{}, false, "+1,25", "-0,50", "90", "31,00", "", "", "2", "+2,00"};
  c.lentes[3].cilindrico = "-1,00";
  c.lentes[3].ap = "20,00";
  TValidaReceita::PCopiaLongePerto(c, 1);
  EXPECT_EQ(c.lentes[3].esferico, "+3,25");
  EXPECT_EQ(c.lentes[3].cilindrico, "-0,50");
  EXPECT_EQ(c.lentes[3].eixo, "90");
  EXPECT_EQ(c.lentes[3].dp, "31,00");
  EXPECT_EQ(c.lentes[3].ap, "20,00") << "an empty far field is not copied";
  EXPECT_EQ(c.lentes[3].basePrisma, "2");
  EXPECT_EQ(TValidaReceita::FTextoGrau(G::Esferico, kGrauNaoInformado), "");
  EXPECT_EQ(TValidaReceita::FTextoGrau(G::Esferico, 1234.5), "+1.234,50");
  EXPECT_EQ(TValidaReceita::FTextoGrau(G::Cilindrico, -0.25), "-0,25");
  EXPECT_EQ(TValidaReceita::FTextoGrau(G::Dp, 0), "0,00");
  EXPECT_EQ(TValidaReceita::FTextoGrau(G::Eixo, 90), "90");
  EXPECT_EQ(TValidaReceita::FValorGrau(""), kGrauNaoInformado);
  EXPECT_EQ(TValidaReceita::FValorGrau("+1,50"), 1.5);
}

// Lens rows, bifocal and the status rules.
TEST_F(ValidaReceita, LentesBifocalEStatus)
{
  TValidaReceita val = v();
  const struct {
    const char* nome;
    std::function<void(TCamposReceita&)> prepara;
    const char* mensagem;
    const char* campo;
  } casos[] = {
    {"complete", [](TCamposReceita&) {}, "", ""},
    {"product without degrees",
     [](TCamposReceita& c) { c.lentes[0].esferico.clear(); },
     "Informe os graus para o produto referente ao olho direito - longe.", "LOD_Esferico"},
    {"degrees without product",
     [](TCamposReceita& c) { c.lentes[2].dp = "30,00"; },
     "Informe um produto para os graus informados para o olho direito - perto.", "POD_Produto"},
    {"balance lens without product",
     [](TCamposReceita& c) { c.lentes[1].equilibrio = true; },
     "Informe um produto para a lente de equilíbrio do olho esquerdo - longe.", "LOE_Produto"},
    {"frame needs no degrees", [](TCamposReceita& c) { c.lentes[1].produto = armacao(); }, "", ""},
    {"bifocal, different products",
     [](TCamposReceita& c) {
       c.bifocal = true;
       c.lentes[2].produto = armacao();
     },
     "Marcando a opção Bifocal/Multifocal é obrigatório o preenchimento do produto para Longe e para Perto do mesmo "
     "olho.",
     "LOD_Produto"},
    {"bifocal, near missing",
     [](TCamposReceita& c) { c.bifocal = true; },
     "Marcando a opção Bifocal/Multifocal é obrigatório o preenchimento do produto para Longe e para Perto do mesmo "
     "olho.",
     "POD_Produto"},
    {"bifocal, same products",
     [](TCamposReceita& c) {
       c.bifocal = true;
       c.lentes[2].produto = lente();
       c.lentes[2].esferico = "+3,00";
     },
     "", ""},
    {"not in the list",
     [](TCamposReceita& c) { c.lentes[3].produto = "999999 - OUTRA"; }, "Selecione um item da lista.", "POE_Produto"},
    {"no status", [](TCamposReceita& c) { c.status.clear(); }, "O campo status da receita não pode ficar em branco.",
     "MostraStatusReceita"},
    {"disabled status",
     [this](TCamposReceita& c) {
       executar("update STATUSRECEITA set DESABILITADO = 1 where CODIGO = '02'");
       c.status = "02";
     },
     "Status da receita desabilitado. Favor escolher outro status.", "MostraStatusReceita"},
    {"03 without exit date", [](TCamposReceita& c) { c.status = "03"; },
     "Data de saída do laboratório não pode ficar em branco.", "DataSaidaLab"},
    {"04 without delivery date",
     [](TCamposReceita& c) {
       c.status = "04";
       c.dataEntregaHabilitada = true;
     },
     "Data de entrega da receita não pode ficar em branco!", "DataEntregaReceita"},
    {"04 delivered after the movement",
     [](TCamposReceita& c) {
       c.status = "04";
       c.dataEntregaHabilitada = true;
       c.dataEntrega = "16/06/2024";
     },
     "A data de entrega da receita não pode ser maior que a data do movimento.", "DataEntregaReceita"},
    {"04 with a lens lacking degrees",
     [](TCamposReceita& c) {
       c.status = "04";
       c.dataEntregaHabilitada = true;
       c.dataEntrega = "15/06/2024";
       c.lentes[1].produto = lente();
     },
     "O status da receita não pode ser alterado para \"Entregue\". Informe a receita par o produto \"Olho esquerdo - "
     "Longe\".",
     "LOE_Produto"},
    {"04 with a family that needs none",
     [](TCamposReceita& c) {
       c.status = "04";
       c.dataEntregaHabilitada = true;
       c.dataEntrega = "15/06/2024";
       c.lentes[0] = {};
       c.lentes[0].produto = armacao();
     },
     "", ""},
    {"04 while awaiting",
     [](TCamposReceita& c) {
       c.status = "04";
       c.statusInicial = "02";
       c.dataEntregaHabilitada = true;
       c.dataEntrega = "15/06/2024";
       c.aguardando = true;
     },
     "O status da receita não pode ser alterado para \"Entregue\" pois a mesma está \"Aguardando Receita\".",
     "MostraStatusReceita"},
    {"no product at all",
     [](TCamposReceita& c) { c.lentes[0] = {}; }, "Informe um produto para esta receita.", "LOD_Produto"},
    {"awaiting, product without date, doctor and degrees",
     [](TCamposReceita& c) {
       c.aguardando = true;
       c.dataReceita.clear();
       c.codMedico.clear();
       c.lentes[0].esferico.clear();
     },
     "", ""},
    {"awaiting with one degree",
     [](TCamposReceita& c) {
       c.aguardando = true;
       c.dataReceita.clear();
       c.codMedico.clear();
     },
     "Foi informado grau para um ou mais produtos desta receita. O parâmetro 'Aguardando receita' será desmarcado e o "
     "médico e a data da receita deverão ser informados.",
     "DataReceita"},
    {"no doctor", [](TCamposReceita& c) { c.codMedico.clear(); }, "O campo médico não pode ficar em branco.", "CodMedico"},
    {"unknown doctor", [](TCamposReceita& c) { c.codMedico = "77"; }, "Médico não cadastrado.", "CodMedico"},
    {"unknown patient", [](TCamposReceita& c) { c.codCliente = "77"; }, "Cliente não cadastrado.", "CodCliente"},
    {"patient renewal overdue",
     [this](TCamposReceita& c) {
       (void)c;
       executar("update CLIENTE set DT_VALCAD = '2024-06-15' where CODCLIENTE = '00000002'");
     },
     "Data da renovação do cliente vencida em 15/06/2024!\rPara realizar vendas para este cliente, atualize o campo "
     "\"Renovar em\" do cadastro de clientes.",
     "CodCliente"},
    {"expected delivery in the past",
     [](TCamposReceita& c) { c.dataPrevista = "14/06/2024"; },
     "A data prevista para entrega não pode ser menor que a data do movimento.", "DataPrevistaEntrega"},
    {"prescription after the expected delivery",
     [](TCamposReceita& c) { c.dataReceita = "21/06/2024"; },
     "A data da receita não pode ser maior que a data de previsão de entrega.", "DataReceita"},
    {"prescription after the movement",
     [](TCamposReceita& c) {
       c.dataPrevista = "30/06/2024";
       c.dataReceita = "16/06/2024";
     },
     "A data da receita não pode ser maior que a data do movimento.", "DataReceita"},
    {"laboratory after the expected delivery",
     [](TCamposReceita& c) { c.dataProgLab = "21/06/2024"; },
     "A data programada do laboratório não pode ser maior que a data de previsão de entrega.", "DataProgLaboratorio"},
    {"invalid date", [](TCamposReceita& c) { c.dataReceita = "31/02/2024"; }, "Data da receita inválida!  ",
     "DataReceita"},
  };
  for (const auto& caso : casos) {
    executar("update STATUSRECEITA set DESABILITADO = 0");
    executar("update CLIENTE set DT_VALCAD = null");
    TCamposReceita c = completa();
    caso.prepara(c);
    const TResultadoReceita r = val.FValidaReceita(c, false, {}, {}, {});
    EXPECT_EQ(r.mensagem, QString::fromUtf8(caso.mensagem)) << caso.nome;
    EXPECT_EQ(r.campo, QString::fromLatin1(caso.campo)) << caso.nome;
    EXPECT_EQ(r.ok, !*caso.mensagem) << caso.nome;
  }
}

// What a check leaves in the fields: cleared, completed, or the status back.
TEST_F(ValidaReceita, CamposDeixadosPelasRecusas)
{
  TValidaReceita val = v();
  TCamposReceita c = completa();
  c.dataReceita = "16/06/2024";
  c.dataPrevista = "30/06/2024";
  EXPECT_FALSE(val.FValidaReceita(c, false, {}, {}, {}).ok);
  EXPECT_EQ(c.dataReceita, "") << "cleared";
  EXPECT_EQ(c.dataPrevista, "30/06/2024") << "the other typed values stay";

  // Awaiting and "04" with an empty grid: back to the status the edit began with.
  c = completa();
  c.statusInicial = "02";
  c.status = "04";
  c.aguardando = true;
  EXPECT_FALSE(val.FValidaStatusEntregue(c, {}).ok);
  EXPECT_EQ(c.status, "02");
  c.status = "04";
  EXPECT_FALSE(val.FValidaStatusEntregue(c, "03").ok);
  EXPECT_EQ(c.status, "03") << "the current row's status when there is one";

  // Patient code padded and named; a missing one cleared.
  c = completa();
  EXPECT_TRUE(val.FValidaCliente(c).ok);
  EXPECT_EQ(c.codCliente, "00000002");
  EXPECT_EQ(c.nomeCliente, "JOAO PACIENTE");
  c.codCliente = "9";
  EXPECT_FALSE(val.FValidaCliente(c).ok);
  EXPECT_EQ(c.codCliente, "");

  // Leaving the expected delivery proposes the laboratory date the day before.
  c = completa();
  c.dataProgLab.clear();
  c.dataPrevista = "25/06/2024";
  EXPECT_TRUE(val.FSaiDataPrevista(c, true, {}).ok);
  EXPECT_EQ(c.dataProgLab, "24/06/2024");
  // ...and refuses one before a grid row's prescription date.
  c.dataPrevista = "25/06/2024";
  const TResultadoReceita r = val.FSaiDataPrevista(c, true, {{QDate(2024, 6, 26), QDate()}});
  EXPECT_EQ(r.mensagem, "A data prevista para entrega não pode ser menor que a data da receita.");
  EXPECT_EQ(c.dataPrevista, "");

  // The exit date later than the movement, left with Enter.
  c = completa();
  c.status = "03";
  c.dataSaidaLab = "16/06/2024";
  EXPECT_TRUE(val.FValidaSaidaLaboratorio(c, false).ok);
  EXPECT_EQ(val.FValidaSaidaLaboratorio(c, true).mensagem,
            "A data de saída do laboratório não pode ser maior que a data do movimento.");

  // The free units' answer stops the check at its place.
  c = completa();
  const TResultadoReceita semUnidade = val.FValidaReceita(c, false, {}, {}, [](const QString& produto) {
    return TResultadoReceita::falha("SEM " + produto.left(6), "LOD_Produto");
  });
  EXPECT_EQ(semUnidade.mensagem, "SEM 000010");
}
