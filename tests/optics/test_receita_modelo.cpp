// The prescription model: loading by order and by columns, the shared product
// list of a load, the lens texts and grid descriptions, the prescription
// requirement of a family and the per-branch numbering.
#include "UReceitasTeste.h"
#include "UOutraEstacao.h"
#include "core/base/UExcecao.h"
#include "core/bd/UInjecaoFalhas.h"
#include "optics/receitas/UReceita.h"
#include "schema/UAtualizacaoBaseDados.h"
#include "schema/steps/UStatusReceita.h"
#include <gtest/gtest.h>

namespace {

class ReceitaModelo : public TesteReceitas {};

} // namespace

TEST_F(ReceitaModelo, CarregaPorPedidoComNomesLentesEGraus)
{
  cadastro();
  TColReceitas lista;
  TColReceitas::PCarregaReceitasPedido(conexao(), lista, {}, "01", "55", "000001");
  ASSERT_EQ(lista.Count(), 1);
  const TReceita& r = *lista.FReceita(0);
  EXPECT_EQ(r.Codigo, "1");
  EXPECT_EQ(r.NumReceita, 1);
  EXPECT_EQ(r.CodCliente, "00000002");
  EXPECT_EQ(r.NomeClientePaciente, "JOAO PACIENTE");
  EXPECT_EQ(r.CodClientePedido, "00000002");
  EXPECT_EQ(r.NomeClientePedido, "MARIA DO PEDIDO");
  EXPECT_EQ(r.NomeMedico, "DR. JOSE DA SILVA PEREIRA");
  EXPECT_EQ(r.CRM, "12345");
  EXPECT_EQ(r.CodVendedor, "0001");
  EXPECT_EQ(r.NomeVendedor, "VENDEDOR UM");
  EXPECT_EQ(r.NomeEmpresa, "FILIAL UM");
  EXPECT_EQ(r.CodStatusReceita, "02");
  EXPECT_EQ(r.StatusReceita, "NO LABORATORIO");
  EXPECT_TRUE(r.Cancelada);
  EXPECT_EQ(r.Tratamento, "ANTIRREFLEXO");
  EXPECT_EQ(r.DataReceita, QDate(2024, 6, 1));
  EXPECT_EQ(r.DataPedido, QDate(2024, 6, 10));
  EXPECT_FALSE(r.DataEntregaReceita.isValid());
  EXPECT_TRUE(r.Lentes.isEmpty());
  const TItensReceita& i = r.Itens;
  EXPECT_EQ(i.Bifocal_Multifocal, "S");
  EXPECT_EQ(i.LOD.Produto, "000010 - LENTE MULTIFOCAL -- 0007 | INCOLOR");
  EXPECT_EQ(i.POE.Produto, QString::fromUtf8("000020 - LENTE SIMPLES -- 0000 | GRADE PADRÃO"));
  EXPECT_TRUE(i.LOE.Produto.isEmpty());
  EXPECT_DOUBLE_EQ(i.LOD.Esferico, -1.25);
  EXPECT_DOUBLE_EQ(i.LOD.Cilindrico, kGrauNaoInformado);
  EXPECT_DOUBLE_EQ(i.LOD.Eixo, 90);
  EXPECT_DOUBLE_EQ(i.LOD.Adicao, 2.5);
  EXPECT_DOUBLE_EQ(i.LOE.Adicao, kGrauNaoInformado); // the column's default
  EXPECT_EQ(i.LOD.LenteEquilibrio, 1);
  EXPECT_DOUBLE_EQ(i.POE.Dp, 31.5);
  EXPECT_EQ(TReceita::FCodigoDoTexto(i.LOD.Produto), "000010");
  EXPECT_EQ(TReceita::FGradeDoTexto(i.LOD.Produto), "0007");

  // With a patient that is not the prescription's: nothing.
  TColReceitas::PCarregaReceitasPedido(conexao(), lista, "00000001", "01", "55", "000001");
  EXPECT_EQ(lista.Count(), 0);
}

// The product list is shared by every header of one load; an item whose
// products belong to no order read keeps informed zeros; a load whose orders
// have no item at all reads no item and does not fail.
TEST_F(ReceitaModelo, ListaDeProdutosDaCarga)
{
  cadastro();
  // Prescription 3 of order 1 uses only the product of order 2.
  receita("3", "000001", "00000002");
  lentes("3", "3", "000020", "0000", {}, "LOD_ESFERICO", "1.5");
  // Prescription 4 of order 3 (no items) uses a product no order has.
  produto("000030", "LENTE AVULSA");
  pedido("000003", "00000001");
  receita("4", "000003", "00000002");
  lentes("4", "4", "000030", "0000", {}, "LOD_ESFERICO", "3");

  TColReceitas so1;
  TColReceitas::PCarregaPorPedido(conexao(), so1, "01", "55", "000001");
  ASSERT_EQ(so1.Count(), 2);
  ASSERT_NE(so1.FBuscaReceita("3", "01"), nullptr);
  EXPECT_TRUE(so1.FBuscaReceita("3", "01")->Itens.LOD.Produto.isEmpty()); // 000020 is not in order 1
  EXPECT_DOUBLE_EQ(so1.FBuscaReceita("3", "01")->Itens.LOD.Esferico, 0);

  TColReceitas todas;
  TColReceitas::PCarregaPorCampos(conexao(), todas, {QStringLiteral("00000002")}, QStringLiteral("CodCliente"));
  ASSERT_EQ(todas.Count(), 4);
  const TReceita* r3 = todas.FBuscaReceita("3", "01");
  ASSERT_NE(r3, nullptr);
  EXPECT_DOUBLE_EQ(r3->Itens.LOD.Esferico, 1.5); // 000020 came from order 2 of the same load
  const TReceita* r4 = todas.FBuscaReceita("4", "01");
  ASSERT_NE(r4, nullptr);
  EXPECT_DOUBLE_EQ(r4->Itens.LOD.Esferico, 0);
  EXPECT_TRUE(r4->Itens.LOD.CodProd.isEmpty());

  TColReceitas vazia;
  TColReceitas::PCarregaPorPedido(conexao(), vazia, "01", "55", "000003");
  ASSERT_EQ(vazia.Count(), 1);
  EXPECT_TRUE(vazia.FReceita(0)->Itens.LOD.CodProd.isEmpty());
}

TEST_F(ReceitaModelo, CarregaPorCamposComDatasEValoresLigados)
{
  cadastro();
  const struct {
    QVariantList valores;
    const char* campos;
    int esperadas;
  } casos[] = {
    {{QStringLiteral("00000002")}, "CodCliente", 2},
    {{QStringLiteral("00000002"), QStringLiteral("01/06/2024")}, "CodCliente;DataReceita", 2},
    {{QStringLiteral("00000002"), QStringLiteral("02/06/2024")}, "CodCliente;DataReceita", 0},
    {{QStringLiteral("00000002"), QStringLiteral("/  /")}, "CodCliente;DataReceita", 2},
    {{QStringLiteral(" "), QStringLiteral("04")}, "CodCliente;CodStatusReceita", 1},
    {{QStringLiteral("x' or '1' = '1")}, "CodCliente", 0},
  };
  for (const auto& c : casos) {
    TColReceitas lista;
    TColReceitas::PCarregaPorCampos(conexao(), lista, c.valores, QString::fromLatin1(c.campos));
    EXPECT_EQ(lista.Count(), c.esperadas) << c.campos << " " << c.valores.value(0).toString().toStdString();
  }
  TColReceitas lista;
  EXPECT_NE(mensagemDe([&] {
              TColReceitas::PCarregaPorCampos(conexao(), lista, {QStringLiteral("1")},
                                              QStringLiteral("1=1 or CODIGO"));
            }),
            "(nenhum erro)");
}

TEST_F(ReceitaModelo, ListaBuscaEFiltro)
{
  TColReceitas lista;
  const auto nova = [&](const char* codigo, const char* pedido) {
    auto r = std::make_shared<TReceita>();
    r->Codigo = QString::fromLatin1(codigo);
    r->CodEmpresa = QStringLiteral("01");
    r->TipoPedido = QStringLiteral("55");
    r->CodPedido = QString::fromLatin1(pedido);
    lista.FAdiciona(r);
    return r.get();
  };
  nova("1", "000001");
  TReceita* b = nova("2", "000002");
  TReceita* c = nova("2", "000001");
  EXPECT_EQ(lista.FBuscaReceita("2", "01"), c);
  EXPECT_EQ(lista.FBuscaReceita("2", "02"), nullptr);
  const TColReceitas f = lista.FFiltraPorPedido("000001", "55", "01");
  ASSERT_EQ(f.Count(), 2);
  EXPECT_EQ(f.FReceita(0), c); // from the last index to the first
  EXPECT_EQ(f.FReceita(1), lista.FReceita(0));
  (void)b;
  TReceita s;
  s.PAtribuiStatus("03");
  EXPECT_EQ(s.StatusReceita, "SERVICO PRONTO");
  s.PAtribuiStatus("09");
  EXPECT_EQ(s.CodStatusReceita, "09");
  EXPECT_EQ(s.StatusReceita, "SERVICO PRONTO");
}

TEST_F(ReceitaModelo, DescricaoDaGradePorTipo)
{
  produto("000100", "SEM GRADE", 0);
  produto("000101", "GRADE SIMPLES", 1);
  produto("000102", "GRADE DUPLA", 2);
  produto("000103", "GRADE DIVIDIDA", 3);
  produto("000104", "GRADE OUTRA", 7);
  executar("insert into GRADE (CODGRADE, DESCRICAO) values ('0001', 'AZUL')");
  executar("insert into PRODGRADE (CODPROD, CODGRADE) values ('000101', '0001')");
  executar("insert into PRODGRADE (CODPROD, CODGRADE) values ('000102', '0001')");
  executar("insert into PRODGRADE (CODPROD, CODGRADE) values ('000103', '0203')");
  executar("insert into PRODGRADE (CODPROD, CODGRADE) values ('000104', '0001')");
  executar("insert into SUBGRADE (TIPODIVISAO, CODSUBGRADE, DESCSUBGRADE) values (1, '02', 'PRETO')");
  executar("insert into SUBGRADE (TIPODIVISAO, CODSUBGRADE, DESCSUBGRADE) values (2, '03', 'G')");
  const struct {
    const char* produto;
    const char* grade;
    QString esperado;
  } casos[] = {
    {"000100", "0001", QString::fromUtf8("GRADE PADRÃO")},
    {"000101", "0000", QString::fromUtf8("GRADE PADRÃO")},
    {"000101", "0001", QStringLiteral("AZUL")},
    {"000102", "0001", QStringLiteral("AZUL")},
    {"000101", "0009", QString()}, // no PRODGRADE row
    {"000103", "0203", QStringLiteral("PRETO G")},
    {"000104", "0001", QString()},
    {"999999", "0001", QString::fromUtf8("GRADE PADRÃO")}, // unknown product: kind 0
  };
  for (const auto& c : casos)
    EXPECT_EQ(TReceita::FDescricaoGrade(conexao(), c.produto, c.grade), c.esperado) << c.produto << " " << c.grade;
}

TEST_F(ReceitaModelo, ReceitaObrigatoriaPelaFamilia)
{
  executar("insert into FAMILIA (CODIGO, DESCRICAO, RECEITASOBRIGATORIAS) values ('01', 'LENTES', 1)");
  executar("insert into FAMILIA (CODIGO, DESCRICAO, RECEITASOBRIGATORIAS) values ('02', 'ARMACOES', 0)");
  executar("insert into FAMILIA (CODIGO, DESCRICAO, RECEITASOBRIGATORIAS) values ('03', 'OUTROS', null)");
  produto("000001", "LENTE", 0, "01");
  produto("000002", "ARMACAO", 0, "02");
  produto("000003", "OUTRO", 0, "03");
  produto("000004", "SEM FAMILIA");
  for (const auto& [codigo, esperado] : {std::pair{"000001", true}, std::pair{"000002", false},
                                         std::pair{"000003", false}, std::pair{"000004", false},
                                         std::pair{"' or 1=1 --", false}})
    EXPECT_EQ(TItensReceita::FReceitaObrigatoria(conexao(), codigo), esperado) << codigo;
}

TEST_F(ReceitaModelo, NumeracaoPorFilialCriadaNoPrimeiroUso)
{
  EXPECT_EQ(TColReceitas::FProximoNumeroReceita(conexao()), 1);
  EXPECT_EQ(TColReceitas::FProximoNumeroReceita(conexao()), 2);
  EXPECT_EQ(valor("select count(*) from RDB$GENERATORS where RDB$GENERATOR_NAME = 'GEN_RECEITA01'").toInt(), 1);
  // Another branch numbers on its own.
  EXPECT_EQ(TColReceitas::FProximoNumeroReceita(conexao(), "02"), 1);
  // A branch code that is no code never names a generator.
  for (const char* invalido : {"", "0; DROP", "A'B", "123", "0-"})
    EXPECT_NE(mensagemDe([&] { TColReceitas::FProximoNumeroReceita(conexao(), invalido); }), "(nenhum erro)")
      << invalido;
  // A second station whose generator appeared meanwhile reads it.
  std::unique_ptr<TConexaoBanco> outra(teste::outraConexao(caminhoBanco(), QStringLiteral("CnOutra")));
  outra->conectar();
  EXPECT_EQ(TColReceitas::FProximoNumeroReceita(outra.get(), "03"), 1);
  EXPECT_EQ(TColReceitas::FProximoNumeroReceita(conexao(), "03"), 2);
  // Two stations at once: this one found no generator (its reading failed)
  // while the other made it; its own creation is refused and it reads the
  // other's generator instead of failing.
  EXPECT_EQ(TColReceitas::FProximoNumeroReceita(outra.get(), "04"), 1);
  TInjecaoFalhas::armar(1, conexao());
  int numero = 0;
  EXPECT_EQ(mensagemDe([&] { numero = TColReceitas::FProximoNumeroReceita(conexao(), "04"); }), "(nenhum erro)");
  TInjecaoFalhas::desarmar();
  EXPECT_EQ(numero, 2);
}

// The statuses are seeded when missing; statuses already there keep their texts.
TEST_F(ReceitaModelo, SituacoesSemeadasQuandoFaltam)
{
  EXPECT_EQ(linhas("SELECT CODIGO || '=' || DESCRICAO FROM STATUSRECEITA ORDER BY CODIGO"),
            QStringList({"01=STAND BY", "02=NO LABORATORIO", QString::fromUtf8("03=SERVIÇO PRONTO"), "04=ENTREGUE",
                         "05=CANCELADO"}));
  executar("delete from STATUSRECEITA where CODIGO in ('03', '05')");
  executar("update STATUSRECEITA set DESCRICAO = 'AGUARDANDO', DESABILITADO = 1 where CODIGO = '01'");
  TAtualizacaoBaseDados motor(conexao(), {}, {}, true);
  PIncluiStatusReceita(motor, {}, false);
  EXPECT_EQ(linhas("SELECT CODIGO || '=' || DESCRICAO || '=' || DESABILITADO FROM STATUSRECEITA ORDER BY CODIGO"),
            QStringList({"01=AGUARDANDO=1", "02=NO LABORATORIO=0", QString::fromUtf8("03=SERVIÇO PRONTO=0"),
                         "04=ENTREGUE=0", "05=CANCELADO=0"}));
}
