// Banks, agencies, bank accounts and payment methods read on a real
// database: every column copied, missing rows as none, the shared-account
// branch "ZZ", and the account list's filters, order and omissions.
#include "UBancoTeste.h"
#include "core/bd/UConexao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/sessao/UFiliais.h"
#include "finance/bancos/UBancos.h"
#include "finance/bancos/UBancosDao.h"
#include "params/UForpgto.h"
#include "params/UForpgtoDao.h"

// Seeds banks, agencies and accounts in which one link at a time is broken: account 555 has no
// branch row, 666 no agency, 777 no bank. The tests rely on these exact rows, so a new account
// here also changes what the unfiltered list must return.
class BcBancos : public TesteComBanco {
protected:
  void SetUp() override
  {
    TesteComBanco::SetUp();
    cn = TConexao::get()->getConexao();
    executar("INSERT INTO BANCOS (CODBANCO, NOMEBANCO, CNPJ, CEP, ENDERECO, NUMERO, COMPLEMENTO, BAIRRO, ESTADO, "
             "CODCIDADE, INTEGRACAO_BOLETO) VALUES ('001', 'BANCO UM', '00000000000191', '70040912', 'SBS QUADRA 1', "
             "'1', 'BLOCO C', 'ASA SUL', 'DF', '53001', 2)");
    // Only code and name are given, so the test of bank reading can see what columns left out come
    // back as.
    executar("INSERT INTO BANCOS (CODBANCO, NOMEBANCO) VALUES ('237', 'BANCO DOIS')");
    executar("INSERT INTO AGENCIA (CODBANCO, CODAGEN, CODCIDADE, NOMEAGEN) VALUES ('001', '1234', '53001', 'CENTRO')");
    executar("INSERT INTO AGENCIA (CODBANCO, CODAGEN, CODCIDADE, NOMEAGEN) VALUES ('237', '0001', '35503', 'PAULISTA')");
    // An agency whose bank row is gone.
    executar("INSERT INTO AGENCIA (CODBANCO, CODAGEN, CODCIDADE, NOMEAGEN) VALUES ('999', '0001', '35503', 'ORFA')");
    conta("001", "1234", "111", "'01'", 1500.25, 3);
    conta("001", "1234", "222", "'ZZ'");
    conta("001", "1234", "333", "'zz'");
    conta("001", "1234", "444", "NULL");
    conta("237", "0001", "555", "'07'"); // a branch that does not exist
    conta("001", "9999", "666", "'01'"); // an agency that does not exist
    conta("999", "0001", "777", "'01'"); // a bank that does not exist
  }
  // The branch goes into the SQL as written, so the caller supplies the quotes: "'01'" becomes a
  // text value and "NULL" a real null. ENVIAMOVIMENTOREG1601 is left out on purpose of the column
  // list, which leaves it to the database default.
  void conta(const char* banco, const char* agencia, const char* numero, const char* empresa, double limite = 0,
             int contaredu = 0)
  {
    // The first arg call fills %1 to %4 together; the next two fill the lowest marker left, so
    // limite must come before contaredu.
    executar(QStringLiteral("INSERT INTO CONTAS (CODBANCO, CODAGEN, CONTA, CODEMPRESA, LIMITE_ESP, CODMOEDA, CONTAREDU) "
                            "VALUES ('%1', '%2', '%3', %4, %5, 'R$', %6)")
               .arg(QLatin1String(banco), QLatin1String(agencia), QLatin1String(numero), QLatin1String(empresa))
               .arg(limite)
               .arg(contaredu));
  }
  // A null list gives the same empty result as a list with no accounts. Where the difference
  // counts, the pointer has to be checked first.
  static QStringList numeros(const TColContas* lista)
  {
    QStringList r;
    for (int i = 0; lista && i < lista->Count(); ++i) r << lista->GetItem(i)->GetConta();
    return r;
  }
  TConexaoBanco* cn = nullptr;
};

TEST_F(BcBancos, BancoLidoComTodasAsColunasOuNenhumQuandoNaoExiste)
{
  TBancosDao dao(cn);
  auto b = dao.BuscarPorCodigo("001");
  ASSERT_TRUE(b);
  EXPECT_EQ("001", b->GetCodbanco());
  EXPECT_EQ("BANCO UM", b->GetNomebanco());
  EXPECT_EQ("00000000000191", b->Cnpj);
  EXPECT_EQ("70040912", b->Cep);
  EXPECT_EQ("SBS QUADRA 1", b->Endereco);
  EXPECT_EQ("1", b->Numero);
  EXPECT_EQ("BLOCO C", b->Complemento);
  EXPECT_EQ("ASA SUL", b->Bairro);
  EXPECT_EQ("DF", b->Estado);
  EXPECT_EQ("53001", b->Codcidade);
  EXPECT_EQ(2, b->IntegracaoBoleto);

  // Columns without a value must read as an empty text and 0, not as an error.
  auto semEndereco = dao.BuscarPorCodigo("237");
  ASSERT_TRUE(semEndereco);
  EXPECT_EQ("", semEndereco->Endereco);
  EXPECT_EQ(0, semEndereco->IntegracaoBoleto);
  EXPECT_FALSE(dao.BuscarPorCodigo("341"));

  const TBancos comNome("104", "CAIXA");
  EXPECT_EQ("104", comNome.GetCodbanco());
  EXPECT_EQ("CAIXA", comNome.GetNomebanco());
}

TEST_F(BcBancos, AgenciaComOSeuBancoOuSemEleQuandoOBancoSumiu)
{
  TAgenciaDao dao(cn);
  auto a = dao.BuscarPorChave("001", "1234");
  ASSERT_TRUE(a);
  EXPECT_EQ("1234", a->GetCodagen());
  EXPECT_EQ("CENTRO", a->GetNomeagen());
  EXPECT_EQ("53001", a->GetCodcidade());
  ASSERT_TRUE(a->GetBanco());
  EXPECT_EQ("BANCO UM", a->GetBanco()->GetNomebanco());

  // A missing bank doesn't hide the agency; only its GetBanco is null.
  auto orfa = dao.BuscarPorChave("999", "0001");
  ASSERT_TRUE(orfa);
  EXPECT_EQ("ORFA", orfa->GetNomeagen());
  EXPECT_FALSE(orfa->GetBanco());

  // Agency 0001 exists, but under banks 237 and 999, so this fails to find it only if the bank is
  // part of the search.
  EXPECT_FALSE(dao.BuscarPorChave("001", "0001")) << "agency of another bank";
  EXPECT_FALSE(dao.BuscarPorChave("001", "9999"));
}

TEST_F(BcBancos, ContaPorChaveComBancoAgenciaEFilial)
{
  // Each row gives the key of a seeded account and which of its bank, agency and branch must be
  // present. The lookup finds the account in all of them, whatever is missing.
  const struct {
    const char *banco, *agencia, *numero;
    bool temBanco, temAgencia;
    const char* filial; // nullptr: none
  } casos[] = {
    {"001", "1234", "111", true, true, "01"},
    {"001", "1234", "222", true, true, "ZZ"},
    {"001", "1234", "333", true, true, "ZZ"},    // lower case still means every branch
    {"001", "1234", "444", true, true, "ZZ"},    // no branch: every branch too
    {"237", "0001", "555", true, true, nullptr}, // branch row missing
    {"001", "9999", "666", true, false, "01"},
    {"999", "0001", "777", false, true, "01"},
  };
  TContasDao dao(cn);
  for (const auto& c : casos) {
    SCOPED_TRACE(c.numero);
    auto conta = dao.BuscarPorChave(c.banco, c.agencia, c.numero);
    ASSERT_TRUE(conta);
    EXPECT_EQ(c.numero, conta->GetConta());
    EXPECT_EQ(c.temBanco, conta->GetBanco() != nullptr);
    EXPECT_EQ(c.temAgencia, conta->GetAgencia() != nullptr);
    if (conta->GetBanco()) EXPECT_EQ(c.banco, conta->GetBanco()->GetCodbanco());
    if (conta->GetAgencia()) {
      EXPECT_EQ(c.agencia, conta->GetAgencia()->GetCodagen());
      // This compares pointers, so an equal copy of the bank would fail. For account 777 both
      // sides are null, which also passes.
      EXPECT_EQ(conta->GetBanco(), conta->GetAgencia()->GetBanco()) << "one bank for the account and its agency";
    }
    if (c.filial) {
      ASSERT_TRUE(conta->GetFilial());
      EXPECT_EQ(c.filial, conta->GetFilial()->GetCodempresa());
    } else {
      EXPECT_FALSE(conta->GetFilial());
    }
  }
  EXPECT_EQ("EMPRESA", dao.BuscarPorChave("001", "1234", "111")->GetFilial()->GetNomeempresa());
  EXPECT_FALSE(dao.BuscarPorChave("001", "1234", "999"));
}

TEST_F(BcBancos, ValoresDaContaEPadroesDeUmaContaNova)
{
  // A new TContas already holds 1 here, as does the column by default, so only an explicit 0 shows
  // that the value is read from the row.
  executar("UPDATE CONTAS SET ENVIAMOVIMENTOREG1601 = 0 WHERE CONTA = '222'");
  TContasDao dao(cn);
  auto c = dao.BuscarPorChave("001", "1234", "111");
  ASSERT_TRUE(c);
  EXPECT_DOUBLE_EQ(1500.25, c->GetLimiteEsp());
  EXPECT_EQ("R$", c->GetCodmoeda());
  EXPECT_EQ(3, c->GetContaredu());
  EXPECT_EQ(1, c->GetEnviaMovimentoReg1601()) << "the column's default";
  EXPECT_EQ(0, dao.BuscarPorChave("001", "1234", "222")->GetEnviaMovimentoReg1601());

  const TContas nova;
  EXPECT_FALSE(nova.GetBanco());
  EXPECT_FALSE(nova.GetAgencia());
  EXPECT_FALSE(nova.GetFilial());
  EXPECT_EQ("", nova.GetConta());
  EXPECT_DOUBLE_EQ(0, nova.GetLimiteEsp());
  EXPECT_EQ(0, nova.GetContaredu());
  EXPECT_EQ(1, nova.GetEnviaMovimentoReg1601());
}

TEST_F(BcBancos, ListaDeContasPorFiltro)
{
  // Two kinds of nothing are told apart: a filter that matches no row gives a null list, while one
  // whose rows are all dropped gives an empty list. Bank 999 shows the second, as account 777 is
  // found but has no bank. A missing branch drops nothing, so 555 stays.
  const struct {
    const char* nome;
    QString filtro;
    TContasDao::TValores valores;
    bool nenhuma;
    QStringList contas; // in order; empty with nenhuma false: an empty list
  } casos[] = {
    // The accounts a branch may use, as batch liquidation asks for them; the
    // account without agency is left out.
    {"da filial e compartilhadas", "COALESCE(CONTAS.CODEMPRESA, 'ZZ') IN (:FILIAL, 'ZZ')", {{"FILIAL", "01"}}, false,
     {"111", "222", "444"}},
    {"com ordem própria", "CODBANCO = '001' order by CONTA desc", {}, false, {"444", "333", "222", "111"}},
    {"filial sem cadastro", "CODEMPRESA = :F", {{"F", "07"}}, false, {"555"}},
    {"só contas de banco inexistente", "CODBANCO = '999'", {}, false, {}},
    {"sem linha", "CODBANCO = '341'", {}, true, {}},
  };
  TContasDao dao(cn);
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    // In the first case 111, 222 and 444 pass, the last because its null becomes 'ZZ'. Account 333
    // doesn't, since 'zz' differs from 'ZZ' in the SQL comparison though the lookup by key treats
    // them alike; 666 and 777 match the filter but are dropped. The second case shows that the
    // filter text may carry its own order by.
    auto lista = dao.Listar(c.filtro, c.valores);
    if (c.nenhuma) {
      EXPECT_FALSE(lista);
      continue;
    }
    ASSERT_TRUE(lista);
    EXPECT_EQ(c.contas, numeros(lista.get()));
  }

  // No filter: every complete account, in whatever order the database gives.
  auto todas = dao.Listar("");
  ASSERT_TRUE(todas);
  QStringList lidas = numeros(todas.get());
  // Sorting removes the dependence on row order. Of the seven accounts, 666 and 777 are absent for
  // want of an agency or a bank.
  lidas.sort();
  EXPECT_EQ(QStringList({"111", "222", "333", "444", "555"}), lidas);
  for (int i = 0; i < todas->Count(); ++i) {
    EXPECT_TRUE(todas->GetItem(i)->GetBanco());
    EXPECT_TRUE(todas->GetItem(i)->GetAgencia());
  }

  // An agency deleted after the fact drops its accounts from the list but
  // not from the lookup by key.
  executar("DELETE FROM AGENCIA WHERE CODBANCO = '237'");
  // The temporary list lives until the end of the full expression, so the raw pointer is still
  // valid inside numeros. An empty and a null list would both pass here.
  EXPECT_EQ(QStringList(), numeros(dao.Listar("CODBANCO = '237'").get()));
  auto semAgencia = dao.BuscarPorChave("237", "0001", "555");
  ASSERT_TRUE(semAgencia);
  EXPECT_FALSE(semAgencia->GetAgencia());
}

// Form 03 leaves TIPOPAGTO out and form 06 sets it to 6. The second is needed because a new
// TForpgto also starts at 0, so the first alone wouldn't show that the column is read.
TEST_F(BcBancos, FormaDePagamentoPorCodigo)
{
  executar("INSERT INTO FORPGTO (CODFORMA, DESCFORMA, ORIGDEST, TIPOLANPAG, TIPOLANREC, CONTACXAREC, CONTACXAPAG) "
           "VALUES ('03', 'CHEQUE', 'B', 'CHP', 'CHR', '1010', '2020')");
  executar("INSERT INTO FORPGTO (CODFORMA, DESCFORMA, TIPOPAGTO) VALUES ('06', 'DEPOSITO', 6)");
  TForpgtoDao dao(cn);
  auto f = dao.BuscarPorCodigo("03");
  ASSERT_TRUE(f);
  EXPECT_EQ("CHEQUE", f->GetDescforma());
  EXPECT_EQ("B", f->GetOrigdest());
  EXPECT_EQ("CHP", f->GetTipolanpag());
  EXPECT_EQ("CHR", f->GetTipolanrec());
  EXPECT_EQ("1010", f->GetContacxarec());
  EXPECT_EQ("2020", f->GetContacxapag());
  EXPECT_EQ(0, f->GetTipopagto()) << "\"Todos\" by default";
  EXPECT_EQ(6, dao.BuscarPorCodigo("06")->GetTipopagto());
  EXPECT_FALSE(dao.BuscarPorCodigo("99"));
  EXPECT_EQ(0, TForpgto().GetTipopagto());
}
