// B2B distributor settings: the distributor of a supplier by branch, its terms
// mapped to the payment terms, its integration data, and the supplier guard.
#include "UBancoTeste.h"
#include "commerce/b2b/UDistribuidorB2B.h"
#include "commerce/b2b/UDistribuidorB2BBO.h"
#include "commerce/b2b/UDistribuidorB2BDao.h"
#include "core/base/UExcecao.h"
#include "params/ULiteralSQL.h"
#include "parties/fornecedores/UFornecedorGravacao.h"
#include <map>

namespace {

// Checks the lookup of B2B distributors through the data access classes and through the shared
// business object. Each test starts from one row, distributor 7 of supplier 000123 in branch 02. A
// search goes by supplier and, when given, branch; it brings the integration data along and loads
// the payment terms when its last argument asks for them. Much of what is verified is the
// difference between null and an empty list, which callers have to tell apart.
class DistribuidorB2B : public TesteComBanco {
protected:
  // Supplier "000123" is the distributor 7 of branch "02" only.
  void SetUp() override
  {
    TesteComBanco::SetUp();
    distribuidor(7, QStringLiteral("000123"), QStringLiteral("02"), 1);
  }
  void distribuidor(int codigo, const QString& fornecedor, const QString& empresa, int tipo)
  {
    // The first arg fills both places of %1, so code 7 is also named ATACADO 7. The two texts go
    // in together in one call, so a percent sign in the first can't be taken for a place of the
    // second.
    executar(QStringLiteral("insert into DISTRIBUIDORB2B (CODIGODISTRIBUIDOR, NOMEDISTRIBUIDOR, TIPODISTRIBUIDOR, "
                            "CODFORNEC, CODEMPRESA, URLWEBSERVICE, EMAILPARCEIRO) values (%1, 'ATACADO %1', %2, '%3', "
                            "'%4', 'https://b2b.invalid/ServiceSoap.asmx', 'compras@loja.invalid')")
               .arg(codigo)
               .arg(tipo)
               .arg(fornecedor, empresa));
  }
  TDistribuidorB2BBO* bo() { return TDistribuidorB2BBO::getInstancia(); }
};

TEST_F(DistribuidorB2B, TabelasGeneratorEChaveDeUmBancoNovo)
{
  EXPECT_EQ(valor("select count(*) from RDB$GENERATORS where RDB$GENERATOR_NAME = 'G_CODIGODISTRIBUIDOR'").toInt(), 1);
  // The integration starts switched off. The supplier guard tested at the end depends on this same
  // parameter.
  EXPECT_EQ(valor("select CAMPOINTEGER from PARADIV where ID_DESCRICAO = 'UTILIZAINTEGRACAOB2B'").toInt(), 0);
  // One distributor of a kind per supplier and branch.
  EXPECT_THROW(distribuidor(8, QStringLiteral("000123"), QStringLiteral("02"), 1), EErro);
  // Kind 2 is accepted for the same supplier and branch, so the kind is part of the unique key.
  // Code 8 can be used again because the refused insert stored no row.
  distribuidor(8, QStringLiteral("000123"), QStringLiteral("02"), 2);
  // Every column is required.
  EXPECT_THROW(executar("insert into DISTRIBUIDORB2B (CODIGODISTRIBUIDOR, NOMEDISTRIBUIDOR, TIPODISTRIBUIDOR, "
                        "CODFORNEC, CODEMPRESA, URLWEBSERVICE) values (9, 'X', 1, '000124', '01', 'u')"),
               EErro);
}

TEST_F(DistribuidorB2B, DistribuidorDeUmaFilialSoEEncontradoNelaOuSemFilial)
{
  TDistribuidorb2bDao dao(conexao());
  // A supplier that is a distributor elsewhere gives null for this branch.
  EXPECT_EQ(dao.Buscar(QStringLiteral("000123"), QStringLiteral("01")), nullptr);
  const auto d = dao.Buscar(QStringLiteral("000123"), QStringLiteral("02"));
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->Codigodistribuidor, 7);
  EXPECT_EQ(d->NomeDistribuidor, "ATACADO 7");
  EXPECT_EQ(d->Tipodistribuidor, 1);
  EXPECT_EQ(d->Codfornec, "000123");
  EXPECT_EQ(d->Codempresa, "02");
  EXPECT_EQ(d->Urlwebservice, "https://b2b.invalid/ServiceSoap.asmx");
  EXPECT_EQ(d->Emailparceiro, "compras@loja.invalid");

  // No branch is passed here, so being the distributor of branch 02 is enough.
  EXPECT_TRUE(bo()->EhDistribuidorB2B(QStringLiteral("000123")));
  EXPECT_FALSE(bo()->EhDistribuidorB2B(QStringLiteral("000124")));
  // A code with a quote is a value like any other.
  EXPECT_FALSE(bo()->EhDistribuidorB2B(QStringLiteral("' or 1=1 or CODFORNEC='")));
  EXPECT_EQ(bo()->Buscar(QStringLiteral("000123"), QStringLiteral("01"), true), nullptr);
  // An empty branch removes the branch condition, whereas "01" above had to match exactly.
  ASSERT_NE(bo()->Buscar(QStringLiteral("000123"), QString(), false), nullptr);
}

TEST_F(DistribuidorB2B, PrazosSoComCondicaoExistenteENenhumQuandoPedidosSemPrazos)
{
  // Asked without terms: the empty list it was made with.
  auto semPedir = bo()->Buscar(QStringLiteral("000123"), QStringLiteral("02"), false);
  ASSERT_NE(semPedir, nullptr);
  ASSERT_NE(semPedir->GetPrazos(), nullptr);
  // Terms that were not requested leave an empty list, while terms requested and not found leave
  // null. Code that walks the list must test for null in the second case.
  EXPECT_EQ(semPedir->GetPrazos()->Count(), 0);
  // Asked with terms but having none: none.
  auto semPrazos = bo()->Buscar(QStringLiteral("000123"), QStringLiteral("02"), true);
  ASSERT_NE(semPrazos, nullptr);
  EXPECT_EQ(semPrazos->GetPrazos(), nullptr);

  executar("insert into CONDPAG (CODPRAZO, DESCRICAO) values ('030', '30 DIAS')");
  executar("insert into PRAZOSB2B (CODIGODISTRIBUIDOR, CODIGOPRAZOB2B, DESCPRAZOB2B, CODPRAZO) values (7, 1, 'BOLETO 30', '030')");
  executar("insert into PRAZOSB2B (CODIGODISTRIBUIDOR, CODIGOPRAZOB2B, CODPRAZO) values (7, 2, '999')");  // no CONDPAG row
  executar("insert into PRAZOSB2B (CODIGODISTRIBUIDOR, CODIGOPRAZOB2B, CODPRAZO) values (8, 1, '030')");  // another one's
  // Fills the object found earlier, whose list was null, without another search. Of the three rows
  // just one qualifies: the second has no payment term 999 and the third belongs to distributor 8.
  bo()->CarregarPrazos(*semPrazos);
  ASSERT_NE(semPrazos->GetPrazos(), nullptr);
  ASSERT_EQ(semPrazos->GetPrazos()->Count(), 1);
  const TPrazosb2b* p = semPrazos->GetPrazos()->Items(0);
  EXPECT_EQ(p->Codigodistribuidor, 7);
  EXPECT_EQ(p->Codigoprazob2b, 1);
  EXPECT_EQ(p->Descprazob2b, "BOLETO 30");
  EXPECT_EQ(p->Codprazo, "030");
  // This description comes from CONDPAG, while Descprazob2b above is the distributor's own text.
  EXPECT_EQ(p->DescPrazoOrvalis, "30 DIAS");
  EXPECT_EQ(TPrazosb2bDao(conexao()).ListarPorDistribuidor(9), nullptr);
}

TEST_F(DistribuidorB2B, DadosDeIntegracaoNuncaNenhumEFiltroComValoresLigados)
{
  auto d = bo()->Buscar(QStringLiteral("000123"), QStringLiteral("02"), false);
  ASSERT_NE(d, nullptr);
  ASSERT_NE(d->GetDadosIntegracao(), nullptr);
  // The integration data is a list even when there is none, unlike the terms, and it comes with
  // the search although the last argument is false.
  EXPECT_EQ(d->GetDadosIntegracao()->Count(), 0);
  EXPECT_EQ(bo()->BuscarDadosIntegracao(7)->Count(), 0);

  // 3000 letters followed by both kinds of quote, to show that a long value is written and read
  // back whole.
  const QString chaveLonga = QString(3000, QLatin1Char('k')) + QStringLiteral("'\"fim");
  executar("insert into DADOSINTEGRACAOB2B (CODIGODISTRIBUIDOR, CHAVE, VALOR) values (7, 'TOKEN', " + FLiteralSQL(chaveLonga) + ")");
  executar("insert into DADOSINTEGRACAOB2B (CODIGODISTRIBUIDOR, CHAVE, VALOR) values (7, 'CHPAC', 'abc')");
  executar("insert into DADOSINTEGRACAOB2B (CODIGODISTRIBUIDOR, CHAVE, VALOR) values (8, 'TOKEN', 'outro')");
  // Searched again because the object in hand holds the list read before these inserts.
  d = bo()->Buscar(QStringLiteral("000123"), QString(), false);
  ASSERT_NE(d, nullptr);
  std::map<QString, QString> dados;
  for (const auto& item : *d->GetDadosIntegracao()) {
    EXPECT_EQ(item->CodigoDistribuidor, 7);
    dados[item->Chave] = item->Valor;
  }
  // The map makes the comparison independent of row order. Had the row of distributor 8 entered,
  // the code check in the loop would fail.
  EXPECT_EQ(dados, (std::map<QString, QString>{{"CHPAC", "abc"}, {"TOKEN", chaveLonga}}));

  TDadosintegracaob2bDao dao(conexao());
  // An empty condition lists the rows of all distributors: two of 7 and one of 8.
  EXPECT_EQ(dao.Listar({})->Count(), 3);
  const auto token = dao.Listar(QStringLiteral("CODIGODISTRIBUIDOR = :COD AND CHAVE = :CHAVE"),
                                {{QStringLiteral("COD"), 8}, {QStringLiteral("CHAVE"), QStringLiteral("TOKEN")}});
  ASSERT_NE(token, nullptr);
  ASSERT_EQ(token->Count(), 1);
  EXPECT_EQ(token->Items(0)->Valor, "outro");
  // Bound as a value, the text is compared whole and matches no key. With no rows the data access
  // gives null, where the business object gave an empty list.
  EXPECT_EQ(dao.Listar(QStringLiteral("CHAVE = :CHAVE"), {{QStringLiteral("CHAVE"), QStringLiteral("' or ''='")}}),
            nullptr);
}

// The supplier register refuses to delete a distributor of any branch, only
// while the integration is in use.
TEST_F(DistribuidorB2B, GuardaDaExclusaoDoFornecedorPeloObjetoDeNegocio)
{
  // Built with "01" while the distributor belongs to branch 02, so the refusal below can't come
  // from a matching branch.
  TFornecedorGravacao gravacao(conexao(), TParametrosCadFornecedor{}, QStringLiteral("01"), false);
  struct Caso {
    int utiliza;
    const char* fornecedor;
    bool recusa;
  };
  // One object serves the three cases while the parameter changes from 0 to 1, so the guard has to
  // read it at the call and not keep an earlier value.
  for (const Caso c : {Caso{0, "000123", false}, Caso{1, "000123", true}, Caso{1, "000124", false}}) {
    executar(QStringLiteral("update PARADIV set CAMPOINTEGER = %1 where ID_DESCRICAO = 'UTILIZAINTEGRACAOB2B'")
               .arg(c.utiliza));
    EXPECT_EQ(gravacao.VinculadoB2B(QString::fromLatin1(c.fornecedor)), c.recusa) << c.utiliza << " " << c.fornecedor;
  }
}

} // namespace
