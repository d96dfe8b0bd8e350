// The records around a product: branch prices (with two workstations writing
// the same one), units, special prices, groups, IPI situations, units of
// measure and grids.
#include "UOutraEstacao.h"
#include "UProdutosTeste.h"
#include "commerce/products/UClasfisc.h"
#include "commerce/products/UCst_ipi.h"
#include "commerce/products/UGrade.h"
#include "commerce/products/UGradesDao.h"
#include "commerce/products/UGruposUnidadesDao.h"
#include "commerce/products/UGruprod.h"
#include "commerce/products/UPrecofilial.h"
#include "commerce/products/UPrecosespeciais.h"
#include "commerce/products/UProdgrade.h"
#include "commerce/products/UProdunid.h"
#include "commerce/products/UProdutoSatelitesDao.h"
#include "commerce/products/UProdutodetalhe.h"
#include "commerce/products/USubgrade.h"
#include "commerce/products/UUnidades.h"
#include "core/bd/UConexao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "params/UMapaModelo.h"
#include <gtest/gtest.h>
#include <atomic>
#include <thread>

using ProdutoSatelites = TesteProdutos;

// Walks one branch price through its life: missing, refused by an update, inserted, read back,
// updated, then refused as a duplicate and by a check. The order matters, since each step starts
// from the row the one before left.
TEST_F(ProdutoSatelites, PrecoDaFilialInsereAtualizaELe)
{
  TPrecofilialDaoImpl dao(conexao());
  EXPECT_EQ(dao.Buscar("01", "000123"), nullptr);
  TPrecofilial preco;
  preco.SetCodempresa("01");
  preco.SetCodprod("000123");
  preco.SetPreco(10);
  preco.SetPreco4(40);
  preco.SetDescricaopreco3("ATACADO");
  preco.SetLucro2(22.5);
  preco.SetMarkuppreco4(1.5);
  preco.SetCodpromocao(3);
  preco.SetPercentDesctoPromocao(5);
  // 18:00 goes in so that the read can show the time being lost: midnight of the same day comes
  // back.
  preco.SetDatafimpromo(QDateTime(QDate(2024, 7, 1), QTime(18, 0)));
  // Atualizar does not fall back to inserting: with no matching row it answers false, and the
  // caller must then call Inserir.
  EXPECT_FALSE(dao.Atualizar(preco)) << "no row yet";
  EXPECT_TRUE(dao.Inserir(preco));
  auto lido = dao.Buscar("01", "000123");
  ASSERT_TRUE(lido);
  EXPECT_EQ(lido->GetPreco4(), 40);
  EXPECT_EQ(lido->GetDescricaopreco3(), "ATACADO");
  EXPECT_EQ(lido->GetLucro2(), 22.5);
  EXPECT_EQ(lido->GetMarkuppreco4(), 1.5);
  EXPECT_EQ(lido->GetCodpromocao(), 3);
  EXPECT_EQ(lido->GetPercentDesctoPromocao(), 5);
  EXPECT_EQ(lido->GetDatafimpromo(), QDateTime(QDate(2024, 7, 1), QTime(0, 0))) << "dates without time";
  lido->SetPreco(11);
  EXPECT_TRUE(dao.Atualizar(*lido));
  EXPECT_EQ(linhas("select CODEMPRESA, CODPROD, PRECO, PRECO4 from PRECOFILIAL"), QStringList{"01|000123|11|40"});
  // The same company and product are already stored, so a second insert is refused as a duplicate
  // and throws, unlike an update that finds no row, which only answers false.
  const QString erro = mensagemDe([&] { dao.Inserir(preco); });
  EXPECT_TRUE(erro.startsWith("Ocorreu um erro ao tentar inserir os dados da TPrecofilialDaoImpl.\rMotivo: ")) << erro.toStdString();
  // The fixed text up to and including "Motivo: " is 75 characters long, so more than 80 leaves at
  // least six for the reason.
  EXPECT_GT(erro.size(), 80) << "the database's reason follows";
  // The row exists but 500 breaks PRECO < 100, so the update fails in the database and has to
  // throw instead of answering false.
  executar("alter table PRECOFILIAL add constraint CK_PRECO_TESTE check (PRECO < 100)");
  lido->SetPreco(500);
  const QString erroAtualizar = mensagemDe([&] { dao.Atualizar(*lido); });
  EXPECT_TRUE(erroAtualizar.startsWith("Ocorreu um erro ao tentar atualizar os dados da TPrecofilialDaoImpl.\rMotivo: "))
    << erroAtualizar.toStdString();
}

// Two workstations add the same branch price at once: the second waits for
// the first, then gets the "inserir" message and its caller undoes its whole
// operation.
TEST_F(ProdutoSatelites, DuasEstacoesInseremOMesmoPreco)
{
  // Two connections to one database play the workstations: outra writes first and leaves its
  // transaction open, esta is the program's shared connection and writes second.
  TConexaoBanco* outra = conexao();
  outra->iniciarTransacao();
  {
    TPrecofilial dela;
    dela.SetCodempresa("01");
    dela.SetCodprod("000123");
    dela.SetPreco(7);
    // Still uncommitted here: the row already holds the key, so the other insert can neither
    // succeed nor fail until this transaction ends.
    TPrecofilialDaoImpl(outra).Inserir(dela);
  }
  TConexaoBanco* esta = TConexao::get()->getConexao();
  std::atomic<bool> viu{false};
  // Inserir below blocks this thread, so outra has to be confirmed from a second one, started
  // beforehand. It waits for the insert into PRECOFILIAL to be seen waiting and notes that in viu;
  // without it both sides would stand still.
  std::thread libera([&] { teste::confirmaQuandoEsperar(caminhoBanco(), "INSERT INTO PRECOFILIAL", outra, viu); });
  esta->iniciarTransacao();
  QString erro;
  try {
    // The product is written first in the same transaction, so the test can see whether the
    // rollback takes back more than the failed insert.
    TConsulta q(esta);
    q.setSQL("update or insert into PRODUTO (CODPROD, DESCRICAO, PRINCIPALFORNEC) values ('000123', 'DESTA', '') matching (CODPROD)");
    q.ExecSQL();
    TPrecofilial desta;
    desta.SetCodempresa("01");
    desta.SetCodprod("000123");
    desta.SetPreco(9);
    TPrecofilialDaoImpl(esta).Inserir(desta);
    esta->confirmar();
  } catch (const EErro& e) {
    erro = e.mensagem();
    // Inserir only throws; ending the transaction is the caller's task, and cancelar() also
    // removes the product written before it.
    esta->cancelar();
  }
  // Joined before viu is read and before the queries below run, so the helper has finished with
  // outra; a thread destroyed unjoined would also end the program.
  libera.join();
  EXPECT_TRUE(viu);
  EXPECT_TRUE(erro.startsWith("Ocorreu um erro ao tentar inserir os dados da TPrecofilialDaoImpl.\rMotivo: "))
    << erro.toStdString();
  EXPECT_EQ(linhas("select CODEMPRESA, CODPROD, PRECO from PRECOFILIAL"), QStringList{"01|000123|7"});
  EXPECT_EQ(valor("select count(*) from PRODUTO").toInt(), 0) << "the caller rolled back its whole operation";
}

// Conditions travel with their values; no row is none, never an empty list.
TEST_F(ProdutoSatelites, UnidadesEPrecosEspeciaisComCondicao)
{
  TProdunidDao unidades(conexao());
  TPrecosespeciaisDao especiais(conexao());
  EXPECT_EQ(unidades.Listar({}), nullptr);
  // Blanks count as no condition for the special prices, as the same call shows again once a row
  // exists.
  EXPECT_EQ(especiais.Listar("   "), nullptr);
  executar("insert into PRODUNID (CODPROD, UNIDADE, CODEMPRESA, CODBARRA, PRECO3) values ('000123', 'CX', '', '78901', 4.5)");
  executar("insert into PRODUNID (CODPROD, UNIDADE, CODEMPRESA) values ('000124', 'FD', '01')");
  executar("insert into PRECOSESPECIAIS (CODPROD, CODCLIENTE_STATUS, CODGRADE, MENORPRECO) values ('000123', 'O''B', '0001', 2)");
  auto todas = unidades.Listar({});
  ASSERT_TRUE(todas);
  EXPECT_EQ(todas->Count(), 2);
  // The units take a bare predicate, while the special prices below take theirs with the word
  // where in it. An empty CODEMPRESA is a value to match here, not a missing filter.
  auto cx = unidades.Listar("CODPROD = :PCODPROD And CODEMPRESA = :PCODEMPRESA", {{"PCODPROD", "000123"}, {"PCODEMPRESA", ""}});
  ASSERT_TRUE(cx);
  ASSERT_EQ(cx->Count(), 1);
  EXPECT_EQ(cx->Items(0)->GetCodbarra(), "78901");
  EXPECT_EQ(cx->Items(0)->GetPreco3(), 4.5);
  EXPECT_EQ(unidades.Listar("CODPROD = :PCODPROD", {{"PCODPROD", "'--"}}), nullptr);
  auto todos = especiais.Listar("   ");
  ASSERT_TRUE(todos);
  EXPECT_EQ(todos->Items(0)->GetCodcliente_status(), "O'B");
  EXPECT_EQ(todos->Items(0)->GetCodgrade(), "0001");
  EXPECT_EQ(especiais.Listar("where CODCLIENTE_STATUS = :PCLIENTE", {{"PCLIENTE", "O'B"}})->Count(), 1);
  EXPECT_EQ(especiais.Listar("where CODCLIENTE_STATUS = :PCLIENTE", {{"PCLIENTE", "OB"}}), nullptr);
}

// The details and the fiscal classification of a product: one record or none.
TEST_F(ProdutoSatelites, DetalheEClassificacaoFiscal)
{
  TProdutodetalheDao detalhes(conexao());
  TClasfiscDao classificacoes(conexao());
  EXPECT_EQ(detalhes.BuscarPorProduto("000123"), nullptr);
  EXPECT_EQ(classificacoes.BuscarPorCodigo("0101"), nullptr) << "a code CLASFISC lacks gives no classification";
  executar("insert into PRODUTODETALHE (CODPROD, CODCSOSN, PIS_ST, ALIQCOFINSENT, CODIGONBS, VLRPAUTAFISCAL, "
           "COMISSAOPROFISSIONAL) values ('000123', '500', 2, 7.6, '1.0101', 3.25, 9)");
  executar("insert into CLASFISC (CODCLASFIS, CODNBM, ALIQIPI, CODIGONCM, CODDCTF_COFINS, IDNATRECEITA) "
           "values ('0101', 'NBM', 10, '84713012', '5856', 4)");
  auto d = detalhes.BuscarPorProduto("000123");
  ASSERT_TRUE(d);
  EXPECT_EQ(d->GetCodcsosn(), "500");
  EXPECT_EQ(d->GetPis_st(), 2);
  EXPECT_EQ(d->GetAliqcofinsent(), 7.6);
  EXPECT_EQ(d->GetCodigonbs(), "1.0101");
  EXPECT_EQ(d->GetVlrPautaFiscal(), 3.25);
  // The insert left this column out, so S comes from the table and not from the model.
  EXPECT_EQ(d->GetReduzbcicmsfrete(), "S") << "the column's default";
  EXPECT_EQ(TProdutodetalhe::mapa().quantidade, 35);
  // The row holds 9 in this column but the map has no such property, so the value does not reach
  // the object.
  EXPECT_EQ(TProdutodetalhe::mapa().indice("COMISSAOPROFISSIONAL"), -1) << "not carried";
  auto c = classificacoes.BuscarPorCodigo("0101");
  ASSERT_TRUE(c);
  EXPECT_EQ(c->GetCodnbm(), "NBM");
  EXPECT_EQ(c->GetAliqipi(), 10);
  EXPECT_EQ(c->GetCodigoncm(), "84713012");
  EXPECT_EQ(c->GetCoddctf_cofins(), "5856");
  EXPECT_EQ(c->GetIdNatReceita(), 4);
  EXPECT_EQ(classificacoes.BuscarPorCodigo("0102"), nullptr);
}

// A database whose GRUPROD lacks the columns later updates added still reads
// the group, those left 0 or empty.
TEST_F(ProdutoSatelites, GrupoDeBancoSemAsColunasNovas)
{
  executar("drop index GRUPROD3");
  for (const char* coluna : {"TIPOPROD", "COEFICIENTESEGURANCA", "INTEGRACATALOGODIGITAL"})
    executar(QStringLiteral("alter table GRUPROD drop %1").arg(QLatin1String(coluna)));
  executar("insert into GRUPROD (CODGRUPO, DESCRICAO, DIASESTMAXIMO, MARKUPPRECO4, DESCONTOMAXIMOGRUPO) "
           "values ('007', 'TINTAS', 9, 3.5, 12)");
  // The group is looked up by product: the product's CODGRUPO leads to it, so the test needs this
  // row as well as the group.
  produto("000123", "CODGRUPO", "'007'");
  auto g = TGruprodDao(conexao()).BuscarPorProduto("000123");
  ASSERT_TRUE(g);
  EXPECT_EQ(g->GetCodgrupo(), "007");
  EXPECT_EQ(g->GetDescricao(), "TINTAS");
  EXPECT_EQ(g->GetDiasestmaximo(), 9);
  EXPECT_EQ(g->GetMarkuppreco4(), 3.5);
  EXPECT_EQ(g->GetDescontoMaximoGrupo(), 12);
  EXPECT_TRUE(g->GetTipoProd().isEmpty());
  EXPECT_EQ(g->GetCoeficienteSeguranca(), 0);
  EXPECT_EQ(g->GetIntegraCatalogoDigital(), 0);
}

TEST_F(ProdutoSatelites, GrupoCstIpiEUnidadeDeMedida)
{
  executar("insert into GRUPROD (CODGRUPO, DESCRICAO, DIASESTMINIMO, MARKUPPRECO2, DESCONTOMAXIMOGRUPO, TIPOPROD, "
           "COEFICIENTESEGURANCA) values ('01', 'FERRAGENS', 3, 2.5, 10, 'R', 1.5)");
  produto("000123", "CODGRUPO", "'01'");
  // This product points to a group that was not inserted, to try a group code that leads nowhere
  // beside a product that does not exist; both end in null.
  produto("000124", "CODGRUPO", "'99'");
  TGruprodDao grupos(conexao());
  auto g = grupos.BuscarPorProduto("000123");
  ASSERT_TRUE(g);
  EXPECT_EQ(g->GetDescricao(), "FERRAGENS");
  EXPECT_EQ(g->GetDiasestminimo(), 3);
  EXPECT_EQ(g->GetMarkuppreco2(), 2.5);
  EXPECT_EQ(g->GetDescontoMaximoGrupo(), 10);
  EXPECT_EQ(g->GetTipoProd(), "R");
  EXPECT_EQ(g->GetCoeficienteSeguranca(), 1.5);
  EXPECT_EQ(grupos.BuscarPorProduto("000124"), nullptr) << "a group code that names no group";
  EXPECT_EQ(grupos.BuscarPorProduto("999999"), nullptr);

  executar("insert into CST_IPI (CODCSTIPI, DESCRICAO) values ('50', 'SAIDA TRIBUTADA')");
  TCst_ipiDaoImpl cst(conexao());
  ASSERT_TRUE(cst.BuscarPorCodigo("50"));
  EXPECT_EQ(cst.BuscarPorCodigo("50")->GetDescricao(), "SAIDA TRIBUTADA");
  EXPECT_EQ(cst.BuscarPorCodigo("51"), nullptr);

  executar("insert into UNIDADES (UNIDADE, DESCRICAO, FATORCONVERSAO, MULTDIVIDE) values ('CX', 'CAIXA', 12, 'M')");
  auto u = TUnidadesDao(conexao()).BuscarPorUnidade("CX");
  ASSERT_TRUE(u);
  EXPECT_EQ(u->GetUnidade(), "CX") << "the fixed-width code without its blanks";
  EXPECT_EQ(u->GetFatorconversao(), 12);
  EXPECT_EQ(TUnidadesDao(conexao()).BuscarPorUnidade("KG"), nullptr);
  // A single shared object that is given no connection here; it works on the program's shared one,
  // which is why dropping that connection matters below.
  TUnidadeBO* bo = TUnidadeBO::getInstancia();
  EXPECT_EQ(bo, TUnidadeBO::getInstancia());
  ASSERT_TRUE(bo->getUnidade("CX"));
  TUnidadesDao* primeiro = bo->dao();
  EXPECT_EQ(bo->getUnidade("CX")->GetDescricao(), "CAIXA");
  EXPECT_EQ(bo->dao(), primeiro) << "the DAO is made once";
  // The program drops its shared connection (a new login): the units are read
  // on the new one, not through the DAO of the old.
  TConexao::get()->descartarConexao();
  // The same object goes on after the connection is gone, so it has to notice the change and make
  // its access anew.
  const auto depois = bo->getUnidade("CX");
  ASSERT_TRUE(depois);
  EXPECT_EQ(depois->GetFatorconversao(), 12);
}

TEST_F(ProdutoSatelites, GradesSubgradesEGradesDoProduto)
{
  executar("insert into GRADE (CODGRADE, DESCRICAO, VERSION) values ('0001', 'AZUL', '2024-01-02 03:04:05')");
  executar("insert into GRADE (CODGRADE, DESCRICAO) values ('O''1', 'COM ASPA')");
  executar("insert into GRADE (CODGRADE, DESCRICAO) values ('0002', 'VERDE')");
  // Product 000123 has one active and one inactive grid, 000124 an inactive one alone, and bar
  // code B2 belongs to both products; the searches below depend on this mix.
  executar("insert into PRODGRADE (CODPROD, CODGRADE, CODBARRA, ATIVA) values ('000123', '0001', 'B1', 'S')");
  executar("insert into PRODGRADE (CODPROD, CODGRADE, CODBARRA, ATIVA, PRECOGRADE) values ('000123', '0002', 'B2', 'N', 3)");
  executar("insert into PRODGRADE (CODPROD, CODGRADE, CODBARRA, ATIVA) values ('000124', '0002', 'B2', 'N')");
  executar("insert into SUBGRADE (CODSUBGRADE, TIPODIVISAO, DESCSUBGRADE) values ('AZ', 1, 'AZUL')");
  TGradeDaoImpl grades(conexao());
  ASSERT_TRUE(grades.BuscarPorCodigo("0001"));
  EXPECT_EQ(grades.BuscarPorCodigo("0001")->GetDescricao(), "AZUL");
  EXPECT_EQ(grades.BuscarPorCodigo("0001")->GetVersion(), QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5)));
  ASSERT_TRUE(grades.BuscarPorCodigo("O'1"));
  EXPECT_EQ(grades.BuscarPorCodigo("9999"), nullptr);
  auto ativas = grades.ListarGradesAtivas("000123");
  ASSERT_TRUE(ativas);
  ASSERT_EQ(ativas->Count(), 1);
  EXPECT_EQ(ativas->Items(0)->GetCodgrade(), "0001");
  EXPECT_EQ(grades.ListarGradesAtivas("000124"), nullptr) << "no active grid is none, not an empty list";

  TSubgradeDaoImpl subgrades(conexao());
  // A subgrid is found by code and TIPODIVISAO together: AZ exists with 1, so AZ with 2 is none.
  ASSERT_TRUE(subgrades.BuscarPorCodigo("AZ", 1));
  EXPECT_EQ(subgrades.BuscarPorCodigo("AZ", 1)->GetDescsubgrade(), "AZUL");
  EXPECT_EQ(subgrades.BuscarPorCodigo("AZ", 2), nullptr);

  TProdgradeDaoImpl prodgrades(conexao());
  // Grid 0002 is inactive for this product and is still found: this search does not filter on
  // ATIVA, unlike ListarGradesAtivas.
  auto pg = prodgrades.BuscarPorProdutoGrade("000123", "0002");
  ASSERT_TRUE(pg);
  EXPECT_EQ(pg->GetPrecograde(), 3);
  EXPECT_EQ(pg->GetAtiva(), "N");
  EXPECT_EQ(prodgrades.BuscarPorProdutoGrade("000123", "0003"), nullptr);
  ASSERT_TRUE(prodgrades.BuscarPorCodigoBarras("B1"));
  EXPECT_EQ(prodgrades.BuscarPorCodigoBarras("B1")->GetCodprod(), "000123");
  EXPECT_EQ(prodgrades.BuscarPorCodigoBarras("b1"), nullptr) << "compared exactly";
  // Two products share B2 and nothing here fixes which row comes back, so callers must not rely on
  // either.
  EXPECT_TRUE(prodgrades.BuscarPorCodigoBarras("B2")) << "a shared bar code gives one row";
}

// The grid read through the generic access names its table when it fails;
// the list of active grids lets the database's error through as it is.
TEST_F(ProdutoSatelites, FalhasDasLeiturasDeGrade)
{
  // Firebird refuses to drop a table that stored procedures still use, so those go first. The
  // distinct is needed because a procedure can have several dependency rows for one table, and
  // dropping it a second time would fail.
  for (const QString& dependente : linhas("select distinct trim(RDB$DEPENDENT_NAME) from RDB$DEPENDENCIES "
                                          "where RDB$DEPENDED_ON_NAME = 'GRADE' and RDB$DEPENDENT_TYPE = 5"))
    executar("drop procedure " + dependente);
  executar("drop table GRADE");
  TGradeDaoImpl grades(conexao());
  const QString busca = mensagemDe([&] { grades.BuscarPorCodigo("0001"); });
  EXPECT_TRUE(busca.startsWith(QString::fromUtf8("Não foi possível retornar o registro da tabela GRADE. ")))
    << busca.toStdString();
  // The fixed text is 54 characters long, so more than 60 leaves at least seven for the cause.
  EXPECT_GT(busca.size(), 60) << "the cause follows";
  const QString lista = mensagemDe([&] { grades.ListarGradesAtivas("000123"); });
  EXPECT_FALSE(lista.isEmpty());
  // This read adds no text of its own, so a caller that reports the failure has to say itself what
  // it was reading.
  EXPECT_FALSE(lista.startsWith(QString::fromUtf8("Não foi possível"))) << lista.toStdString();
}
