// Card and agreement administrators read on a real database: every column
// into its property, the per-branch complements, what absent values read as,
// and the brand product's hash code.
#include "UBancoTeste.h"
#include "core/base/UObjeto.h"
#include "core/bd/UConexao.h"
#include "core/bd/UConexaoBanco.h"
#include "finance/cartoes/UCartcon.h"
#include "finance/cartoes/UCartconDao.h"
#include "finance/comum/UDataZero.h"

namespace {

// Column, its SQL value and the value the property holds after reading.
struct CtColuna {
  // Serves twice: as the column name in the INSERT and as the key for the property lookup, so the
  // property must be registered under the column's exact name.
  const char* coluna;
  // Pasted verbatim into the VALUES list, so texts bring their own quotes and numbers have none.
  const char* sql;
  // Its type picks the comparison: a double is compared with floating-point tolerance, everything
  // else by QVariant equality. A fractional column therefore needs a double literal here.
  QVariant esperado;
};

const std::vector<CtColuna>& ctColunas()
{
  // Built once, on the first call. A new row joins both the INSERT and the check, with no other
  // line to change.
  static const std::vector<CtColuna> c = {
    {"CODIGO", "'V1'", "V1"},
    {"TIPO", "'C'", "C"},
    {"NOME", "' VISA CREDITO '", " VISA CREDITO "}, // texts arrive untrimmed
    {"PERCDESC", "2.75", 2.75},
    {"TELEFONE", "'1133334444'", "1133334444"},
    {"CONTATO", "'ANA'", "ANA"},
    {"CODCLIENTE", "'00000042'", "00000042"},
    {"OBSERVACAO", "'OBS'", "OBS"},
    {"CODPRAZO", "'030'", "030"},
    {"DIAVENCIMENTO", "15", 15},
    {"CREDAUTO", "'S'", "S"},
    {"CODBANCO", "'001'", "001"},
    {"CODAGEN", "'1234'", "1234"},
    {"CONTA", "'111'", "111"},
    {"OUTRASTXS", "0.5", 0.5},
    {"VLRCOMPROVANTE", "0.12", 0.12},
    {"CONTACXA", "'1101'", "1101"},
    {"TAXADEFL", "1.1", 1.1},
    {"BANDEIRA", "3", 3},
    {"CENTROCUSTO", "'0001'", "0001"},
    {"DIASCOMPENSACAO", "30", 30},
    {"CONTACXARETENCAO", "'1102'", "1102"},
    {"NUMEROPARCELAS", "12", 12},
    {"INDICE", "0.987", 0.987},
    {"DESATIVADO", "'S'", "S"},
    {"CARTAODEBITO", "'N'", "N"},
    {"TAXAMENSALANTECIP", "1.99", 1.99},
    {"TIPOCARTAO", "'C'", "C"},
    {"IMPORTADOPORTOSEGURO", "'N'", "N"},
    {"VERSION", "'2024-03-05 10:20:30'", QDateTime(QDate(2024, 3, 5), QTime(10, 20, 30))},
    {"COD_CONV_JAVA", "'CJ'", "CJ"},
    {"COD_CONV_PLANO_JAVA", "'CPJ'", "CPJ"},
    {"COD_FILIAL_JAVA", "'FJ'", "FJ"},
    {"ID_FILIAL_JAVA", "8", 8},
    {"TIPOBANDEIRA", "'VI'", "VI"},
    {"TIPO_JAVA", "'J'", "J"},
    {"FORMAPAGAMENTOECOM", "4", 4},
    {"NUMEROPARCELAECOM", "6", 6},
    {"MODELOCARTAO", "2", 2},
    {"TIPOCONVENIO", "1", 1},
    {"IDOPERADORA", "77", 77},
    {"CONTACXAANTECIPACAO", "'1103'", "1103"},
    {"REVISAR", "1", 1},
  };
  return c;
}

} // namespace

class CtCartoes : public TesteComBanco {
protected:
  void SetUp() override
  {
    // The base set-up comes first, so the connection is only asked for once the test database has
    // been prepared.
    TesteComBanco::SetUp();
    cn = TConexao::get()->getConexao();
  }
  // Borrowed from TConexao and not deleted here; null until SetUp has run.
  TConexaoBanco* cn = nullptr;
};

// Writes one row with a distinct literal per column, reads it back through the DAO and compares
// each property by name, so a column read into the wrong property shows up under its own name.
TEST_F(CtCartoes, CadaColunaLidaNaSuaPropriedade)
{
  // Filled in the same loop so that the nth name always faces the nth value.
  QStringList colunas, valores;
  for (const auto& c : ctColunas()) {
    colunas << QLatin1String(c.coluna);
    valores << QLatin1String(c.sql);
  }
  // INTEGRA_SMART_TEF stays out of the table of columns because it is checked through its getter
  // further down, not by property name.
  executar("INSERT INTO CARTCON (" + colunas.join(", ") + ", INTEGRA_SMART_TEF) VALUES (" + valores.join(", ") + ", 1)");
  executar("INSERT INTO CARTCONCOMPL (CODIGO, CODEMPRESA, TXCONTRATO) VALUES ('V1', '01', 1.5)");
  executar("INSERT INTO CARTCONCOMPL (CODIGO, CODEMPRESA, TXCONTRATO) VALUES ('V1', '02', 2.25)");
  // A complement of another administrator: if the read did not filter by code, the count below
  // would be 3 instead of 2.
  executar("INSERT INTO CARTCONCOMPL (CODIGO, CODEMPRESA, TXCONTRATO) VALUES ('M1', '01', 9)");

  // The DAO is a temporary that dies with this statement, while the record and its complements are
  // used until the end of the test.
  auto a = TCartconDao(cn).BuscarPorCodigo("V1");
  ASSERT_TRUE(a);
  const TClasse& classe = TCartcon::classeEstatica();
  for (const auto& c : ctColunas()) {
    SCOPED_TRACE(c.coluna);
    const TPropriedade* p = classe.propriedade(QString::fromLatin1(c.coluna));
    // Stops the test here, since the next step dereferences the property.
    ASSERT_TRUE(p);
    const QVariant lido = p->ler(*a);
    if (c.esperado.typeId() == QMetaType::Double) EXPECT_DOUBLE_EQ(c.esperado.toDouble(), lido.toDouble());
    else EXPECT_EQ(c.esperado, lido);
  }
  EXPECT_EQ(1, a->GetIntegraSmartTef());

  TColCartconcompl* complementos = a->GetColCartconcompl();
  ASSERT_TRUE(complementos);
  ASSERT_EQ(2, complementos->Count());
  // The branches are gathered as "branch=rate" and sorted, so the test does not depend on the
  // order in which the rows come back.
  QStringList filiais;
  for (int i = 0; i < complementos->Count(); ++i) {
    EXPECT_EQ("V1", complementos->GetItem(i)->GetCodigo());
    filiais << complementos->GetItem(i)->GetCodempresa() + "=" + QString::number(complementos->GetItem(i)->GetTxcontrato());
  }
  filiais.sort();
  EXPECT_EQ(QStringList({"01=1.5", "02=2.25"}), filiais);
}

TEST_F(CtCartoes, ValoresAusentesEAdministradoraSemComplementos)
{
  // Only the key: every other column at its default, or explicitly absent.
  executar("INSERT INTO CARTCON (CODIGO) VALUES ('P1')");
  // Naming the columns with NULL keeps the database from applying their defaults, which is what
  // sets N1 apart from P1.
  executar("INSERT INTO CARTCON (CODIGO, MODELOCARTAO, IDOPERADORA, NOME, VERSION) VALUES ('N1', NULL, NULL, NULL, NULL)");
  TCartconDao dao(cn);

  const struct {
    const char* codigo;
    int modelo, operadora;
    const char* desativado;
  } casos[] = {
    {"P1", -1, -1, "N"}, // the columns' defaults
    {"N1", 0, 0, "N"},   // absent numbers read as 0, not as the defaults
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.codigo);
    auto a = dao.BuscarPorCodigo(c.codigo);
    ASSERT_TRUE(a);
    EXPECT_EQ(c.modelo, a->GetModeloCartao());
    EXPECT_EQ(c.operadora, a->GetIDOperadora());
    EXPECT_EQ(c.desativado, a->GetDesativado());
    EXPECT_EQ("", a->GetNome());
    EXPECT_EQ(FDataZero(), a->GetVersion());
    ASSERT_TRUE(a->GetColCartconcompl()) << "an empty list, never none";
    EXPECT_EQ(0, a->GetColCartconcompl()->Count());
  }
  // An unknown code gives no record at all, as opposed to a record with blank values.
  EXPECT_FALSE(dao.BuscarPorCodigo("X9"));
  // The two ways to the complements differ when there are none: the complements' own DAO returns
  // nothing, while BuscarComplementos returns an empty list that can be counted.
  EXPECT_FALSE(TCartconcomplDao(cn).BuscarPorCodigo("P1"));
  ASSERT_TRUE(dao.BuscarComplementos("P1"));
  EXPECT_EQ(0, dao.BuscarComplementos("P1")->Count());

  // A new administrator that was never read.
  const TCartcon nova;
  // In a record that was never read only the card model starts at -1; the operator starts at 0,
  // unlike row P1, where both come as -1 from the database.
  EXPECT_EQ(-1, nova.GetModeloCartao());
  EXPECT_EQ(0, nova.GetIDOperadora());
  EXPECT_EQ("", nova.GetCodigo());
  EXPECT_DOUBLE_EQ(0, nova.GetPercdesc());
  ASSERT_TRUE(nova.GetColCartconcompl());
  EXPECT_EQ(0, nova.GetColCartconcompl()->Count());
}

// The code is the operator followed by the product, each trimmed first: " 01 " and "CRED " give
// "01CRED". An empty part adds nothing, not even a separator.
TEST_F(CtCartoes, CodigoDoProdutoDaBandeira)
{
  const struct {
    const char *operadora, *produto, *hash;
  } casos[] = {
    {"01", "CRED", "01CRED"},
    {" 01 ", "CRED ", "01CRED"},
    {"", "DEB", "DEB"},
    {"02", "", "02"},
  };
  for (const auto& c : casos) {
    TProdutobandeiracartao p;
    p.SetCodoperadora(c.operadora);
    p.SetCodprodutobandeira(c.produto);
    EXPECT_EQ(c.hash, p.GetHashCode()) << c.operadora << "|" << c.produto;
    // The same value must come out through the property read by name, for callers that use the
    // class description instead of the getter.
    EXPECT_EQ(c.hash, TProdutobandeiracartao::classeEstatica().propriedade("HashCode")->ler(p).toString());
  }
}
