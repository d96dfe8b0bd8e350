// Customer credits read on a real database by filter: the first matching
// row with its branch, what absent values read as, the failure of a filter
// the statement cannot take, clearing a record, and the rule that a customer
// never uses more credit than was generated.
#include "UBancoTeste.h"
#include "UInvariantesFinanceiros.h"
#include "core/bd/UConexao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/sessao/UFiliais.h"
#include "finance/comum/UDataZero.h"
#include "finance/creditoscliente/UCreditos.h"
#include "finance/creditoscliente/UCreditosDaoImpl.h"

namespace {
// Must match the text the rule reports, accents included, since the last test compares it with
// v.regra after decoding it as UTF-8.
const char* const kCcUsadoAcima = "Crédito do cliente usado acima do gerado";
}

// Gives each test the database connection and a shorthand for a credit row. Rows written here are
// also subject to the financial rules, so a test that ends with a customer over the limit must
// empty the table itself.
class CcCreditos : public TesteComBanco {
protected:
  // The base SetUp runs first, so the connection is asked for only after the base has done its own
  // preparation.
  void SetUp() override
  {
    TesteComBanco::SetUp();
    cn = TConexao::get()->getConexao();
  }
  // Writes a generated credit ('C') or a use of one ('M'). An empty docBaixa leaves both
  // settlement columns empty; otherwise the type becomes NF beside the given number. Dates, users
  // and the origin branch are left out on purpose of the tests that read absent values.
  void credito(const char* empresa, const char* documento, const char* cliente, const char* tipo, double valor,
               const char* docBaixa = "")
  {
    // The six texts fill %1 to %6 in one call and the amount then takes %7, so the order of the
    // arguments is the order of the columns. arg() writes a double with six significant digits,
    // just enough for the 100.004 used below.
    executar(QStringLiteral("INSERT INTO CREDITOS (CODEMPRESA, TIPODOCUMENTO, DOCUMENTO, CODCLIENTE, TIPOREGISTRO, "
                            "TIPODOCUMENTOBAIXA, DOCUMENTOBAIXA, VALORMOVIMENTO) VALUES ('%1', 'DV', '%2', '%3', '%4', "
                            "'%5', '%6', %7)")
               .arg(QLatin1String(empresa), QLatin1String(documento), QLatin1String(cliente), QLatin1String(tipo),
                    QLatin1String(*docBaixa ? "NF" : ""), QLatin1String(docBaixa))
               .arg(valor));
  }
  // Handed to the DAOs by the tests; this class never deletes it.
  TConexaoBanco* cn = nullptr;
};

TEST_F(CcCreditos, CreditoGeradoLidoComTodosOsCampos)
{
  // The filled columns hold values that differ from one another (origin branch 03 against branch
  // 01, 250.5 against 100.25 against 30), so a getter fed from the wrong column shows up.
  executar("INSERT INTO CREDITOS (CODEMPRESA, TIPODOCUMENTO, DOCUMENTO, CODCLIENTE, TIPOREGISTRO, TIPODOCUMENTOBAIXA, "
           "DOCUMENTOBAIXA, DATAMOVIMENTO, VALORMOVIMENTO, VALORAPROVEITADO, USUALTERACAO, USUARIOINC, DATAHORAINC, "
           "FORMORIGEMREGISTRO, NUMVALECOMPRAS, VALIDADE, VALORRESERVADO, IDFECHAMENTOCAIXA, CODTURNO, CODEMPRESAORIGEM) "
           "VALUES ('01', 'DV', 'D100', '00000007', 'C', '', '', '2024-04-02', 250.5, 100.25, 'MARIA', 'JOSE', "
           "'2024-04-02 09:15:00', 'TFDevolucao', 'VALE-9', '2024-10-02', 30, 12, 'T1', '03')");
  // The parameter names are given without the colon, and a literal condition may stand beside the
  // bound ones. The DAO is a temporary that is gone after this statement, while the record is used
  // to the end of the test.
  auto c = TCreditosDaoImpl(cn).BuscarPorFiltro(
    "TIPODOCUMENTO = :TD AND DOCUMENTO = :DOC AND CODEMPRESA = :EMP AND CODCLIENTE = :CLI AND TIPOREGISTRO = 'C'",
    {{"TD", "DV"}, {"DOC", "D100"}, {"EMP", "01"}, {"CLI", "00000007"}});
  ASSERT_TRUE(c);
  // Stops the test here when no branch came, because the next line goes through the pointer.
  ASSERT_TRUE(c->GetFilial());
  EXPECT_EQ("01", c->GetFilial()->GetCodempresa());
  EXPECT_EQ("DV", c->GetTipodocumento());
  EXPECT_EQ("D100", c->GetDocumento());
  EXPECT_EQ("00000007", c->GetCodcliente());
  EXPECT_EQ("C", c->GetTiporegistro());
  EXPECT_EQ("", c->GetTipodocumentobaixa());
  EXPECT_EQ("", c->GetDocumentobaixa());
  // A value stored as a date alone comes back as midnight, while the inclusion stamp below keeps
  // its 09:15.
  EXPECT_EQ(QDateTime(QDate(2024, 4, 2), QTime(0, 0)), c->GetDatamovimento());
  EXPECT_DOUBLE_EQ(250.5, c->GetValormovimento());
  EXPECT_DOUBLE_EQ(100.25, c->GetValoraproveitado());
  EXPECT_EQ("MARIA", c->GetUsualteracao());
  EXPECT_EQ("JOSE", c->GetUsuarioinc());
  EXPECT_EQ(QDateTime(QDate(2024, 4, 2), QTime(9, 15)), c->GetDatahorainc());
  EXPECT_EQ("TFDevolucao", c->GetFormorigemregistro());
  EXPECT_EQ("VALE-9", c->GetNumvalecompras());
  EXPECT_EQ(QDateTime(QDate(2024, 10, 2), QTime(0, 0)), c->GetValidade());
  EXPECT_DOUBLE_EQ(30, c->GetValorreservado());
  EXPECT_EQ(12, c->IdFechamentoCaixa);
  EXPECT_EQ("T1", c->Codturno);
  EXPECT_EQ("03", c->GetCodEmpresaOrigem());
  EXPECT_DOUBLE_EQ(0, c->ValorReservadoPedido) << "set by the caller, never read";
}

TEST_F(CcCreditos, FiltrosSemLinhaComFilialInexistenteEVariasLinhas)
{
  // Customer 00000001 uses 40 + 10 = 50 of the 100 generated, so these rows keep the rule on used
  // credit.
  credito("01", "D1", "00000001", "C", 100);
  credito("01", "D1", "00000001", "M", 40, "N1");
  credito("01", "D1", "00000001", "M", 10, "N2");
  credito("07", "D2", "00000002", "C", 80); // a branch that does not exist
  // When achou is false the last two columns are not looked at, because the loop leaves the row
  // before comparing them.
  const struct {
    const char* filtro;
    bool achou;
    const char* tiporegistro;
    bool temFilial;
  } casos[] = {
    {"CODCLIENTE = '00000009'", false, "", false},
    {"CODCLIENTE = '00000001' AND TIPOREGISTRO = 'C'", true, "C", true},
    {"CODCLIENTE = '00000002'", true, "C", false},
    {"TIPOREGISTRO = 'M' AND CODCLIENTE = '00000001'", true, "M", true}, // two rows: the first is read
  };
  TCreditosDaoImpl dao(cn);
  for (const auto& c : casos) {
    SCOPED_TRACE(c.filtro);
    auto r = dao.BuscarPorFiltro(c.filtro);
    // Covers both directions: a row that should be found and one that should not. After it, a null
    // result can only be the expected one, which is why the next line may skip quietly.
    ASSERT_EQ(c.achou, r != nullptr);
    if (!r) continue;
    EXPECT_EQ(c.tiporegistro, r->GetTiporegistro());
    // A branch code with no matching branch gives a null pointer, and the credit itself is still
    // returned.
    EXPECT_EQ(c.temFilial, r->GetFilial() != nullptr);
  }
  auto semFilial = dao.BuscarPorFiltro("CODCLIENTE = '00000002'");
  ASSERT_TRUE(semFilial);
  EXPECT_EQ("D2", semFilial->GetDocumento());
  EXPECT_DOUBLE_EQ(80, semFilial->GetValormovimento());
  EXPECT_EQ("00", semFilial->GetCodEmpresaOrigem()) << "the column's default";
  // Absent values read as empty texts, 0 and the zero date.
  EXPECT_EQ("", semFilial->GetUsuarioinc());
  EXPECT_EQ(0, semFilial->IdFechamentoCaixa);
  // The insert gave no dates, and the getters answer with the zero date, so a caller compares with
  // FDataZero().
  EXPECT_EQ(FDataZero(), semFilial->GetDatamovimento());
  EXPECT_EQ(FDataZero(), semFilial->GetValidade());

  auto usado = dao.BuscarPorFiltro("TIPOREGISTRO = 'M' AND CODCLIENTE = '00000001'");
  ASSERT_TRUE(usado);
  // The filter fixes no order between the two uses, so either row may come first and both answers
  // are accepted.
  EXPECT_TRUE(usado->GetDocumentobaixa() == "N1" || usado->GetDocumentobaixa() == "N2");
}

TEST_F(CcCreditos, FiltroQueOComandoNaoAceitaFalhaComAMensagemDosCreditos)
{
  credito("01", "D1", "00000001", "C", 100);
  TCreditosDaoImpl dao(cn);
  // An empty filter and an unknown column are both refused by the statement, and both must come
  // out with the same fixed beginning.
  for (const QString& filtro : {QString(), QStringLiteral("COLUNA_QUE_NAO_HA = 1")}) {
    SCOPED_TRACE(filtro.toStdString());
    const QString msg = mensagemDe([&] { dao.BuscarPorFiltro(filtro); });
    EXPECT_TRUE(msg.startsWith("Erro ao buscar créditos.\r")) << msg.toStdString();
    // The check above would also pass with the fixed text alone; only a longer message proves that
    // a reason was added.
    EXPECT_GT(msg.size(), QStringLiteral("Erro ao buscar créditos.\r").size()) << "the database's reason follows";
  }
}

TEST_F(CcCreditos, LimparApagaTudoMenosAFilialDeOrigem)
{
  // A new record already reads as cleared. Its origin branch is an empty text here, unlike the 00
  // that a stored row gets from the column.
  TCreditos c;
  EXPECT_FALSE(c.GetFilial());
  EXPECT_EQ("", c.GetCodEmpresaOrigem());
  EXPECT_EQ(FDataZero(), c.GetDatamovimento());

  auto filial = std::make_shared<TFiliais>();
  filial->SetCodempresa("01");
  c.SetFilial(filial);
  c.SetDocumento("D1");
  c.SetValormovimento(10);
  c.SetDatahorainc(QDateTime(QDate(2024, 1, 1), QTime(8, 0)));
  // Set before Limpar so that the last check can see it survive: 02 stays while the other fields
  // set here return to their empty values.
  c.SetCodEmpresaOrigem("02");
  c.IdFechamentoCaixa = 5;
  c.Codturno = "T1";
  c.ValorReservadoPedido = 3;
  c.Limpar();
  EXPECT_FALSE(c.GetFilial());
  EXPECT_EQ("01", filial->GetCodempresa()) << "the record never frees the branch";
  EXPECT_EQ("", c.GetDocumento());
  EXPECT_DOUBLE_EQ(0, c.GetValormovimento());
  EXPECT_EQ(FDataZero(), c.GetDatahorainc());
  EXPECT_EQ(0, c.IdFechamentoCaixa);
  EXPECT_EQ("", c.Codturno);
  EXPECT_DOUBLE_EQ(0, c.ValorReservadoPedido);
  EXPECT_EQ("02", c.GetCodEmpresaOrigem());
}

TEST_F(CcCreditos, RegraDoCreditoUsadoAcimaDoGerado)
{
  // Use is compared with the customer's total, not per document: 90 used on D1 passes because D1
  // and D2 add up to 100. An excess of 0.004 is tolerated and one of 0.01 is reported. Credit of
  // another customer adds nothing.
  const struct {
    const char* nome;
    std::vector<std::tuple<const char*, const char*, const char*, double>> linhas; // documento, cliente, tipo, valor
    bool viola;
  } casos[] = {
    {"usado por inteiro", {{"D1", "00000001", "C", 100}, {"D1", "00000001", "M", 60}, {"D1", "00000001", "M", 40}}, false},
    {"dentro do meio centavo", {{"D1", "00000001", "C", 100}, {"D1", "00000001", "M", 100.004}}, false},
    {"dois créditos somados", {{"D1", "00000001", "C", 50}, {"D2", "00000001", "C", 50}, {"D1", "00000001", "M", 90}}, false},
    {"usado acima", {{"D1", "00000001", "C", 100}, {"D1", "00000001", "M", 100.01}}, true},
    {"uso sem crédito", {{"D1", "00000001", "M", 5}}, true},
    {"crédito de outro cliente não conta", {{"D1", "00000002", "C", 100}, {"D1", "00000001", "M", 5}}, true},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    // Each case counts from an empty table, otherwise credits of the case before would cover its
    // uses.
    executar("DELETE FROM CREDITOS");
    // Numbers the uses of a case, so the 60 and the 40 of the first one settle documents 1 and 2
    // and stay distinct rows.
    int n = 0;
    for (const auto& [documento, cliente, tipo, valor] : c.linhas)
      credito("01", documento, cliente, tipo, valor, *tipo == 'M' ? qPrintable(QString::number(++n)) : "");
    int violacoes = 0;
    for (const auto& v : teste::violacoesFinanceiras(conexao())) {
      // A violation of any other rule fails here, so the count below speaks of this rule alone.
      EXPECT_EQ(QString::fromUtf8(kCcUsadoAcima), v.regra) << v.texto().toStdString();
      ++violacoes;
    }
    EXPECT_EQ(c.viola ? 1 : 0, violacoes);
  }
  // The last case leaves a use of 5 without credit, which the check at the end of the test would
  // report.
  executar("DELETE FROM CREDITOS");
}
