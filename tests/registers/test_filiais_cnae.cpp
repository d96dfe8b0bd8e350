// The CNAE codes of a branch on a real database: the DAO and its messages,
// the seven-digit codes, one principal at most, the refusal to delete a code
// in use by the branch's orders or invoices, the inclusion of the register's
// principal code at opening and FILIAIS.CODCNAE kept in step with the branch
// on screen.
#include "UApoioCadastrosSimples.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexoesPrograma.h"
#include "registers/company/UCadCNAEFilial.h"

namespace {

using namespace cnaefilial;

TEST(CnRegrasCnae, CodigoComSeteDigitosEPrincipal)
{
  // The typed code is trimmed and filled with zeros on the left up to seven digits, so "620150"
  // becomes "0620150". A longer one keeps its last seven: "123456789" gives "3456789".
  const struct {
    const char *digitado, *codigo;
  } casos[] = {{"620150", "0620150"}, {" 6201501 ", "6201501"}, {"1", "0000001"}, {"123456789", "3456789"}};
  for (const auto& c : casos) EXPECT_EQ(FCodigoCnae(c.digitado), c.codigo) << c.digitado;

  // An empty list and a null one both mean that no principal is defined yet, so the code may take
  // the flag.
  TColCadCNAEFilial linhas;
  EXPECT_EQ(FMensagemPrincipal(&linhas, "6201501"), "");
  EXPECT_EQ(FMensagemPrincipal(nullptr, "6201501"), "");
  const auto linha = [](const char* codigo, const char* principal) {
    auto l = std::make_unique<TCadCNAEFilial>();
    l->CodigoCNAE = codigo;
    l->CodEmpresa = "01";
    l->CNAEPrincipal = principal;
    return l;
  };
  // A row whose flag is "0" does not stand in the way of a new principal.
  linhas.Add(linha("4711301", "0"));
  EXPECT_EQ(FMensagemPrincipal(&linhas, "6201501"), "");
  linhas.Add(linha("0620150", "1"));
  EXPECT_EQ(FCodigoPrincipal(&linhas), "0620150");
  // Compared as numbers: the principal itself may stay principal.
  EXPECT_EQ(FMensagemPrincipal(&linhas, "620150"), "");
  EXPECT_EQ(FMensagemPrincipal(&linhas, "4711301"), "CNAE principal já definido para esta filial!");
}

class CnCnaeFilial : public TesteJanelaCadastro {
protected:
  // The codes must be in the CNAE table, in their seven-digit form, because the business object
  // refuses a code it does not find there.
  void SetUp() override
  {
    TesteJanelaCadastro::SetUp();
    executar("INSERT INTO CNAE (CODIGOCNAE, DESCRICAO) VALUES ('0620150', 'SEIS DIGITOS')");
    executar("INSERT INTO CNAE (CODIGOCNAE, DESCRICAO) VALUES ('6201501', 'SOFTWARE')");
    executar("INSERT INTO CNAE (CODIGOCNAE, DESCRICAO) VALUES ('4711301', 'MERCADO')");
    executar("INSERT INTO FILIAIS (CODEMPRESA, NOMEEMPRESA, FILIALATIVA) VALUES ('05', 'CINCO', 'S')");
  }
  // Gives the branch's rows as code and flag in code order, for example "0620150:1,6201501:0", so
  // one comparison covers both which codes exist and which is principal.
  QString linhas(const QString& empresa)
  {
    return lista("SELECT CODIGOCNAE || ':' || CNAEPRINCIPAL AS C FROM CNAEPORFILIAL WHERE CODEMPRESA = '" + empresa +
                 "' ORDER BY 1");
  }
  TConexaoBanco* db() { return TConexoesPrograma::get()->DbOrvalis(); }
};

TEST_F(CnCnaeFilial, ChecagensDoCodigoInclusaoAlteracaoEPrincipalUnico)
{
  TCnaeFilialBO bo(db(), "05");
  // "620150" is accepted because it is brought to seven digits before the lookup, and only
  // "0620150" is registered. Blanks alone count as an empty code.
  const struct {
    const char* codigo;
    bool inclusao;
    const char* mensagem;
  } checagens[] = {
    {"", true, "CNAE não pode ficar em branco!"},
    {"  ", false, "CNAE não pode ficar em branco!"},
    {"9999999", true, "Código CNAE não cadastrado!"},
    {"620150", true, ""},
    {"6201501", true, ""},
  };
  for (const auto& c : checagens) EXPECT_EQ(bo.FMensagemCodigo(c.codigo, c.inclusao), c.mensagem) << c.codigo;

  EXPECT_EQ(bo.FIncluir("620150", true), "Registro gravado com sucesso!");
  EXPECT_EQ(bo.FDescricao(FCodigoCnae("620150")), "SEIS DIGITOS");
  EXPECT_EQ(bo.FMensagemCodigo("620150", true), "Código CNAE já cadastrado para esta filial!");
  // With false, for an alteration, the code being already in the branch's list is no obstacle.
  EXPECT_EQ(bo.FMensagemCodigo("620150", false), "");
  // FIncluir refuses the repeated code by itself, with an exception and another text, even when
  // FMensagemCodigo was not called first.
  EXPECT_EQ(mensagemDe([&] { bo.FIncluir("0620150", false); }), "CNAE já cadastrado.");

  // A second principal is refused and the code goes in as not principal.
  QString aviso;
  // The refused flag is not an error: the row is saved with 0, the success message comes back and
  // the reason arrives through the optional third argument.
  EXPECT_EQ(bo.FIncluir("6201501", true, &aviso), "Registro gravado com sucesso!");
  EXPECT_EQ(aviso, "CNAE principal já definido para esta filial!");
  EXPECT_EQ(linhas("05"), "0620150:1,6201501:0");

  // To move the flag the old principal is altered first.
  aviso.clear();
  EXPECT_EQ(bo.FAlterar("6201501", true, &aviso), "Registro atualizado com sucesso.");
  EXPECT_EQ(aviso, "CNAE principal já definido para esta filial!");
  // The order matters: 0620150 must give up the flag before 6201501 can take it, since at most one
  // row may hold it.
  EXPECT_EQ(bo.FAlterar("620150", false), "Registro atualizado com sucesso.");
  EXPECT_EQ(bo.FAlterar("6201501", true), "Registro atualizado com sucesso.");
  EXPECT_EQ(linhas("05"), "0620150:0,6201501:1");
  // The code exists in the CNAE table but not in this branch's list, and altering does not add it.
  EXPECT_EQ(mensagemDe([&] { bo.FAlterar("4711301", true); }), "CNAE da Filial não cadastrado.");

  // The branch on screen's principal code reaches its own FILIAIS row only.
  executar("UPDATE OR INSERT INTO FILIAIS (CODEMPRESA, NOMEEMPRESA) VALUES ('01', 'UM') MATCHING (CODEMPRESA)");
  // Both branches start with the same value, so a write that reached the wrong row would show.
  executar("UPDATE FILIAIS SET CODCNAE = '1111111'");
  bo.PGravaPrincipalNaFilial();
  EXPECT_EQ(lista("SELECT CODEMPRESA || ':' || COALESCE(CODCNAE, '-') AS C FROM FILIAIS WHERE CODEMPRESA IN "
                  "('01', '05') ORDER BY 1"),
            "01:1111111,05:6201501");
  EXPECT_EQ(bo.FExcluir("6201501"), "Registro excluído com sucesso.");
  bo.PGravaPrincipalNaFilial();
  // With the principal deleted, saving again clears the column to null, which COALESCE shows as
  // "-".
  EXPECT_EQ(lista("SELECT COALESCE(CODCNAE, '-') AS C FROM FILIAIS WHERE CODEMPRESA = '05'"), "-");
}

TEST_F(CnCnaeFilial, CodigoEmUsoPelaFilialNaoSaiOutraFilialNaoConta)
{
  TCnaeFilialBO bo(db(), "05");
  for (const char* c : {"6201501", "4711301", "620150"}) bo.FIncluir(c, false);
  // One code is used on an order item and another on an order header of branch 05, while 0620150
  // appears only on an invoice of branch 01 and so can still be deleted.
  executar("INSERT INTO PEDIDOI (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODPROD, CODGRADE, SEQUENCIA, CODCNAE, CODCLIENTE) "
           "VALUES ('05', '01', '1', '000001', '0000', 1, '6201501', '')");
  executar("INSERT INTO PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCNAE) VALUES ('05', '01', '2', '4711301')");
  executar("INSERT INTO NFSAIDC (CODEMPRESA, NUMNF, SERIE, CODCNAE, CODCLIENTE) VALUES ('01', '1', '1', '0620150', '')");
  const QString emUso = "CNAE da Filial já vinculado a uma NF-e, impossível excluir.";
  EXPECT_EQ(mensagemDe([&] { bo.FExcluir("6201501"); }), emUso);
  EXPECT_EQ(mensagemDe([&] { bo.FExcluir("4711301"); }), emUso);
  EXPECT_EQ(bo.FExcluir("620150"), "Registro excluído com sucesso.");
  executar("INSERT INTO NFSAIDC (CODEMPRESA, NUMNF, SERIE, CODCNAE, CODCLIENTE) VALUES ('05', '1', '1', '4711301', '')");
  TCadCNAEFilialDAO dao(db());
  // A null result means the code is not in use by that branch.
  EXPECT_NE(dao.BuscarVinculado("4711301", "05"), nullptr);
  EXPECT_EQ(dao.BuscarVinculado("4711301", "01"), nullptr);
  EXPECT_EQ(linhas("05"), "4711301:0,6201501:0");
}

TEST_F(CnCnaeFilial, InclusaoAutomaticaDoCodigoDaFilialEErrosDoDao)
{
  TCnaeFilialBO bo(db(), "05");
  // An empty answer means nothing was done: first for a blank code, and further down for
  // "0620150", which is the "620150" already included.
  EXPECT_EQ(bo.FInclusaoAutomatica(""), "");
  EXPECT_EQ(bo.FInclusaoAutomatica("620150"), "Registro gravado com sucesso!");
  EXPECT_EQ(bo.FInclusaoAutomatica("0620150"), "");
  QString aviso;
  // The automatic inclusion asks for the principal flag, but 0620150 already has it, so this code
  // goes in with 0 and a notice.
  EXPECT_EQ(bo.FInclusaoAutomatica("6201501", &aviso), "Registro gravado com sucesso!");
  EXPECT_EQ(aviso, "CNAE principal já definido para esta filial!");
  EXPECT_EQ(linhas("05"), "0620150:1,6201501:0");
  // Another branch's list is untouched.
  EXPECT_EQ(linhas("01"), "");

  TCadCNAEFilialDAO dao(db());
  // The DAO is called directly, without the business object's checks, so it is the database that
  // refuses the repeated row and the DAO that wraps the error.
  TCadCNAEFilial repetida;
  repetida.CodigoCNAE = "6201501";
  repetida.CodEmpresa = "05";
  repetida.CNAEPrincipal = "0";
  EXPECT_TRUE(mensagemDe([&] { dao.Inserir(repetida); })
                .startsWith("Ocorreu um erro ao tentar inserir os dados da TCadCNAEFilialDAO.\rMotivo: "));
  // The constraint gives the update something to violate: the flag "7" gets through the DAO and is
  // stopped by the database.
  executar("ALTER TABLE CNAEPORFILIAL ADD CHECK (CNAEPRINCIPAL IN (0, 1))");
  repetida.CNAEPrincipal = "7";
  EXPECT_TRUE(mensagemDe([&] { dao.Atualizar(repetida); })
                .startsWith("Ocorreu um erro ao tentar atualizar os dados da TCadCNAEFilialDAO.\rMotivo: "));
  // A branch without codes yields null, not an empty list, so callers must test the result before
  // using it.
  EXPECT_EQ(dao.Listar("09"), nullptr);
  auto todas = dao.Listar("05");
  ASSERT_NE(todas, nullptr);
  EXPECT_EQ(todas->Count(), 2);
}

} // namespace
