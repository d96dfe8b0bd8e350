// The receivable document and movement records and their DAOs on a real
// database: the open balance, the document lookups, the check for boletos
// that never went into a remittance, the liquidation search of the receipt
// reprint (typed numbers refused unless whole) and the balance before a
// liquidation.
#include "UBancoTeste.h"
#include "UMensagemErro.h"
#include "core/bd/UConexao.h"
#include "core/bd/UConexaoBanco.h"
#include "finance/cartoes/UCartcon.h"
#include "finance/clientes/UCliente.h"
#include "finance/comum/UDataZero.h"
#include "finance/receber/UDocurec.h"
#include "finance/receber/UDocurecDao.h"
#include "finance/receber/UMovirec.h"
#include "finance/receber/UMovirecDao.h"
#include "params/UForpgto.h"

namespace {

// The customer code goes in through a linked TCliente, because the key of a document takes it from
// there and not from the record's own customer slot. Each call links a new customer object, so
// documents built here can match only by the code the customer holds, never by a shared pointer.
TDocurec rcDocumento(const QString& empresa, const QString& cliente, const QString& tipo, const QString& codigo)
{
  TDocurec d;
  d.SetCodempresa(empresa);
  auto c = std::make_shared<TCliente>();
  c->SetCodcliente(cliente);
  d.SetCliente(c);
  d.SetTipodocto(tipo);
  d.SetCoddocto(codigo);
  return d;
}

} // namespace

TEST(RcDocumentoReceber, SaldoEmAberto)
{
  const struct {
    double valordocto, valordesc, valorpago, saldo;
  } casos[] = {
    {100, 10, 30, 60},
    {100, 0, 0, 100},
    {100, 0, 100, 0},
    {100, 10, 90, 0},
    {50, 0, 60, -10},      // received more than was owed: the balance goes negative
    {0.3, 0.1, 0.1, 0.1},  // small amounts keep their cents
    {1234.56, 0.56, 234, 1000},
  };
  // The balance is the document value less the discount less what was paid: 1234.56 - 0.56 - 234 =
  // 1000. The tolerance is needed because 0.3 - 0.1 - 0.1 does not come out as exactly the double
  // 0.1, so an exact comparison would fail on a correct result.
  for (const auto& c : casos) {
    TDocurec d;
    d.SetValordocto(c.valordocto);
    d.SetValordesc(c.valordesc);
    d.SetValorpago(c.valorpago);
    EXPECT_NEAR(c.saldo, d.GetSaldo(), 1e-9) << c.valordocto << " - " << c.valordesc << " - " << c.valorpago;
  }
  TDocurec novo;
  EXPECT_FALSE(novo.GetConvenio() || novo.GetBandeira() || novo.GetProdutoBandeira()) << "no linked object";
  EXPECT_DOUBLE_EQ(0, novo.GetSaldo());
  // A due date that was never set reads as the zero date, not as a null QDateTime, so a test with
  // isNull() does not tell that it is absent.
  EXPECT_EQ(FDataZero(), novo.GetDt_vencimento());
}

// The key is branch, customer code, document type and document code. The cases change the branch,
// the customer and the document code in turn and expect no match.
TEST(RcDocumentoReceber, ListaReconheceDocumentoPelaChave)
{
  TColDocurec lista;
  auto a = std::make_unique<TDocurec>(rcDocumento("01", "00000001", "DP", "10"));
  a->SetValordocto(100);
  // The list takes ownership of the document, and `a` is null from here on. The value has to be
  // set before the move.
  lista.Add(std::move(a));
  lista.Add(std::make_unique<TDocurec>(rcDocumento("02", "00000001", "DP", "10")));

  TDocurec mesmo = rcDocumento("01", "00000001", "DP", "10");
  mesmo.SetValordocto(999);
  mesmo.SetSituacao("2");
  EXPECT_TRUE(lista.Existe(mesmo)) << "values do not matter, only the key";
  EXPECT_TRUE(lista.Existe(rcDocumento("02", "00000001", "DP", "10")));
  EXPECT_FALSE(lista.Existe(rcDocumento("03", "00000001", "DP", "10")));
  EXPECT_FALSE(lista.Existe(rcDocumento("01", "00000002", "DP", "10")));
  // One trailing blank makes another key. This matters for records read from the table, whose code
  // arrives padded to 15 characters: "10" typed by hand does not match such a record in a list.
  EXPECT_FALSE(lista.Existe(rcDocumento("01", "00000001", "DP", "10 "))) << "texts are compared untrimmed";
  EXPECT_FALSE(TColDocurec().Existe(mesmo));
}

// Fixture for the tests that need tables. The two helpers write rows with plain SQL and not
// through the DAOs, so a DAO under test reads data it did not write itself.
class RcReceber : public TesteComBanco {
protected:
  void SetUp() override
  {
    // The base class prepares its part first; only then is the connection asked for.
    TesteComBanco::SetUp();
    cn = TConexao::get()->getConexao();
  }
  // Inserts a receivable of branch 01, customer 00000001 and type DP. `colunas` and `valores`
  // continue the two lists, so each starts with a comma and both name the same number of items.
  // The values are SQL literals: texts bring their own quotes, and NULL can be given as such. With
  // both empty, only the key is written.
  void documento(const QString& codigo, const QString& colunas, const QString& valores)
  {
    executar("INSERT INTO DOCUREC (CODEMPRESA, CODCLIENTE, TIPODOCTO, CODDOCTO" + colunas + ") VALUES ('01', "
             "'00000001', 'DP', '" + codigo + "'" + valores + ")");
  }
  // A receivable movement of document "D1"; `extra` continues the column list and the values.
  void movimento(const QString& numord, const QString& tipomov, double valor, const QString& extraColunas = {},
                 const QString& extraValores = {})
  {
    // %1 takes the extra columns and %5 the extra values, so the two lists grow together.
    // QString::number writes a dot as decimal separator, as SQL wants, but keeps six significant
    // digits: 1234567 would be written as 1.23457e+06, so keep test amounts short.
    executar(QString("INSERT INTO MOVIREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, NUMORD, TIPOMOV, VALORMOV%1) "
                     "VALUES ('01', 'DP', 'D1', '00000001', '%2', '%3', %4%5)")
               .arg(extraColunas, numord, tipomov, QString::number(valor), extraValores));
  }
  // Borrowed from the TConexao singleton; the fixture does not delete it. The DAOs are built on
  // this pointer in each test.
  TConexaoBanco* cn = nullptr;
};

TEST_F(RcReceber, BuscarPorChaveLeColunasEVaziosComoZero)
{
  // The row names a customer and an administrator that have no record of their own yet, and leaves
  // several columns out. One read thus shows both how missing links and how NULL columns arrive in
  // the record.
  documento("D1",
            ", VALORDOCTO, VALORDESC, VALORPAGO, DT_VENCIMENTO, SITUACAO, NOSSONUMERO, CODBANCO, CODVINCULO, "
            "ANOTACOES, CODPROJ, STATUS_BOLETO, QRCODE_BOLETO, CODBANDEIRA, CODPRODUTOBANDEIRA",
            ", 100, 10, 30, '2024-06-01', '3', '123', '001', 'V1', 'nota longa', 7, 2, 'qr', 'VISA', 'CRED'");
  TDocurecDao dao(cn);
  EXPECT_FALSE(dao.BuscarPorChave("01", "00000001", "DP", "D9"));
  EXPECT_FALSE(dao.BuscarPorChave("01", "00000002", "DP", "D1"));
  auto d = dao.BuscarPorChave("01", "00000001", "DP", "D1");
  ASSERT_TRUE(d);
  EXPECT_EQ("D1             ", d->GetCoddocto()) << "CHAR15 arrives padded";
  // No customer of that code: reading the customer gives an empty one.
  ASSERT_TRUE(d->GetCliente());
  EXPECT_EQ("", d->GetCliente()->GetCodcliente());
  EXPECT_EQ("", d->GetCodCliente()) << "the free slot is never filled";
  // 100 of value less 10 of discount less 30 already paid, worked out by the record from the
  // columns just read.
  EXPECT_DOUBLE_EQ(60, d->GetSaldo());
  EXPECT_EQ(QDateTime(QDate(2024, 6, 1), QTime(0, 0)), d->GetDt_vencimento());
  EXPECT_EQ(FDataZero(), d->GetDt_emissao());
  EXPECT_EQ("", d->GetCodVinculo()) << "the administrator travels in Convenio";
  EXPECT_EQ("nota longa", d->GetAnotacoes());
  EXPECT_EQ(7, d->GetCodproj());
  EXPECT_EQ(2, d->GetStatus_Boleto());
  EXPECT_EQ("qr", d->GetQrCode_Boleto());
  EXPECT_EQ("N", d->GetGerouremessa()) << "the column's default";
  EXPECT_EQ("", d->GetCodmoeda());
  EXPECT_DOUBLE_EQ(0, d->GetValordevol());
  EXPECT_DOUBLE_EQ(0, d->GetAcrescimoBoleto()) << "never read from the row";
  EXPECT_FALSE(d->GetBandeira() || d->GetProdutoBandeira()) << "brand and product are never read from the row";
  EXPECT_FALSE(d->GetConvenio()) << "no administrator V1 yet";

  // The administrator is looked up by the trimmed code.
  executar("INSERT INTO CARTCON (CODIGO, NOME) VALUES ('V1', 'Cartao Um')");
  // The document has to be read again: the administrator is linked while the row is read, so the
  // record fetched before the insert still has none.
  d = dao.BuscarPorChave("01", "00000001", "DP", "D1");
  ASSERT_TRUE(d && d->GetConvenio());
  EXPECT_EQ("Cartao Um", d->GetConvenio()->GetNome());
  documento("D2", ", CODVINCULO", ", ''");
  d = dao.BuscarPorChave("01", "00000001", "DP", "D2");
  ASSERT_TRUE(d);
  EXPECT_FALSE(d->GetConvenio());
}

// The customer of a row is loaded by its trimmed code and linked to the
// record; every read links a customer object of its own.
TEST_F(RcReceber, DocumentoTrazOClienteDaLinha)
{
  executar("INSERT INTO CLIENTE (CODCLIENTE, NOME) VALUES ('00000001', 'MARIA DA SILVA')");
  documento("D1", "", "");
  TDocurecDao dao(cn);
  auto d = dao.BuscarPorChave("01", "00000001", "DP", "D1");
  ASSERT_TRUE(d);
  ASSERT_TRUE(d->GetCliente());
  EXPECT_EQ("00000001", d->GetCliente()->GetCodcliente().trimmed());
  EXPECT_EQ("MARIA DA SILVA", d->GetCliente()->GetNome().trimmed());
  EXPECT_EQ("", d->GetCodCliente());
  auto filtrado = dao.BuscarPorFiltro(" CODDOCTO = 'D1'");
  ASSERT_TRUE(filtrado);
  // This compares pointers, not codes: two reads of the same row give two customer objects, so
  // changing the customer of one record leaves the other as it is.
  EXPECT_NE(d->GetCliente(), filtrado->GetCliente());
  EXPECT_EQ("MARIA DA SILVA", filtrado->GetCliente()->GetNome().trimmed());

  // A list knows a document by its customer's code.
  TColDocurec lista;
  // The list now owns the first record and `d` is null. The lookup below uses the second read of
  // the same row, a different object with the same key.
  lista.Add(std::move(d));
  EXPECT_TRUE(lista.Existe(*filtrado));
  TDocurec semCliente;
  semCliente.SetCodempresa("01");
  semCliente.SetTipodocto("DP");
  // The code is copied from a read record to carry the same padding. The document then differs
  // from the listed one only in having no customer, and that alone makes the lookup fail.
  semCliente.SetCoddocto(filtrado->GetCoddocto());
  EXPECT_FALSE(lista.Existe(semCliente));
  EXPECT_TRUE(semCliente.GetCliente()) << "reading the customer links an empty one";
}

// The filter may come with or without the word WHERE, in upper or lower case, and a blank may come
// before it. Values go in the second argument under the parameter's name without the colon.
TEST_F(RcReceber, BuscarPorFiltro)
{
  documento("D1", ", SITUACAO, VALORDOCTO", ", '1', 10");
  documento("D2", ", SITUACAO, VALORDOCTO", ", '2', 20");
  TDocurecDao dao(cn);
  const struct {
    QString filtro;
    TValoresParametros valores;
    QString codigo; // empty: none
  } casos[] = {
    {" SITUACAO = '2'", {}, "D2"},
    {" wHeRe VALORDOCTO = 10", {}, "D1"},
    {"WHERE SITUACAO = :PSIT", {{"PSIT", "2"}}, "D2"},
    {" CODDOCTO = :PDOC", {{"PDOC", "D1' OR '1'='1"}}, ""},
    {" SITUACAO = '5'", {}, ""},
  };
  // For the :PDOC case the whole text, quotes included, is compared with CODDOCTO. No document has
  // that code, so the result is none, although the same text pasted into the statement would match
  // every row.
  for (const auto& c : casos) {
    auto d = dao.BuscarPorFiltro(c.filtro, c.valores);
    if (c.codigo.isEmpty()) EXPECT_FALSE(d) << c.filtro.toStdString();
    else {
      ASSERT_TRUE(d) << c.filtro.toStdString();
      EXPECT_EQ(c.codigo, d->GetCoddocto().trimmed()) << c.filtro.toStdString();
    }
  }
  EXPECT_TRUE(dao.BuscarPorFiltro("")) << "no filter: the first row of the table";
  // "WHERE" is glued to the condition: one that starts with a column name does not work.
  EXPECT_NE("(nenhum erro)", teste::mensagemErro([&] { dao.BuscarPorFiltro("SITUACAO = '1'"); }));
}

// A document counts when it has a bank number, belongs to the bank asked for, is in situation 1 or
// 3, its flag is not 'S' and its registration state is not 1. Each refused case breaks just one of
// these, so a failure points to the condition concerned.
TEST_F(RcReceber, BoletoSemRemessa)
{
  // One boleto of bank 001 per case; the remittance flag and the registration
  // state are written as given (NULL included), the rest as an open boleto.
  const struct {
    // These texts are pasted into the INSERT as SQL literals, hence the inner quotes. That is how
    // NULL and the empty text '' can be told apart as two different cases.
    QString nossonumero, situacao, gerouremessa, status, banco;
    bool existe;
  } casos[] = {
    {"'123'", "'3'", "'N'", "NULL", "'001'", true},
    {"'123'", "'1'", "'N'", "0", "'001'", true},
    {"'123'", "'3'", "'S'", "NULL", "'001'", false},   // already in a remittance
    {"'123'", "'3'", "'N'", "1", "'001'", false},      // registered at the bank
    {"'123'", "'3'", "NULL", "NULL", "'001'", true},   // flag never written: not sent
    {"'123'", "'3'", "''", "0", "'001'", true},        // empty flag: not sent
    {"'123'", "'2'", "'N'", "0", "'001'", false},      // liquidated
    {"'123'", "'5'", "'N'", "0", "'001'", false},      // under protest
    {"''", "'1'", "'N'", "0", "'001'", false},         // no bank number: no boleto
    {"NULL", "'1'", "'N'", "0", "'001'", false},       // no bank number: no boleto
    {"'123'", "'1'", "'N'", "0", "'002'", false},      // another bank
  };
  TDocurecDao dao(cn);
  int i = 0;
  for (const auto& c : casos) {
    // The query looks at the whole table, so a row left from an earlier case could answer true for
    // the current one.
    executar("DELETE FROM DOCUREC");
    documento(QString("B%1").arg(++i), ", NOSSONUMERO, SITUACAO, GEROUREMESSA, STATUS_BOLETO, CODBANCO",
              ", " + c.nossonumero + ", " + c.situacao + ", " + c.gerouremessa + ", " + c.status + ", " + c.banco);
    EXPECT_EQ(c.existe, dao.ExisteBoletoSemRemessa("001"))
      << "case " << i << ": " << c.nossonumero.toStdString() << " " << c.situacao.toStdString() << " "
      << c.gerouremessa.toStdString() << " " << c.status.toStdString();
  }
  EXPECT_FALSE(dao.ExisteBoletoSemRemessa("' OR")) << "the bank code is bound";
}

// The text is trimmed and must then be a whole decimal number from its first to its last
// character. A sign is accepted and a hexadecimal form is not. 99999999999 is refused because it
// does not fit an int, whose largest value is 2147483647.
TEST(RcFiltroLiquidacao, NumerosDigitadosSoInteiros)
{
  const struct {
    QString texto;
    bool aceito;
    int numero;
  } casos[] = {
    {"12", true, 12},
    {" 12 ", true, 12},
    {"0", true, 0},
    {"-3", true, -3},
    {"12 OR 1=1", false, 0},
    {"12) OR (1=1", false, 0},
    {"1; DELETE FROM MOVIREC", false, 0},
    {"12'", false, 0},
    {"1.5", false, 0},
    {"1,5", false, 0},
    {"abc", false, 0},
    {"99999999999", false, 0},  // beyond a whole number the column holds
    {"0x1F", false, 0},
  };
  for (const auto& c : casos) {
    // The inner comparison runs only when the function returns. For a refused text the exception
    // leaves the lambda first, so `numero` plays no part in those rows and only the message is
    // checked.
    const QString msg = teste::mensagemErro([&] {
      EXPECT_EQ(c.numero, FNumeroLiquidacaoRec(c.texto, QStringLiteral("número da liquidação por valor")));
    });
    if (c.aceito) EXPECT_EQ("(nenhum erro)", msg) << c.texto.toStdString();
    else
      EXPECT_EQ("O número da liquidação por valor informado (\"" + c.texto +
                  "\") não é um número inteiro.\rInforme somente algarismos.",
                msg);
  }
}

TEST(RcFiltroLiquidacao, MontarFiltroLinhasEValores)
{
  // No connection is needed: MontarFiltro only turns the typed fields into condition lines and
  // bound values, and runs nothing. A database access added to it would break this test.
  TMovirecDao dao(nullptr);
  TFiltroMovirec vazio;
  vazio.DataInicial = "  /  /    ";
  vazio.DataFinal = "  /  /    ";
  EXPECT_TRUE(dao.MontarFiltro(vazio).linhas.isEmpty()) << "the empty mask is no date";

  TFiltroMovirec f;
  f.Ordemliqreceber = "7";
  f.Codliqvalor = " 8 ";
  f.Codliqintegrada = "9";
  f.Coddocto = "NF'1";
  f.Codcliente = "00000001";
  f.DataInicial = "05/03/2024";
  f.DataFinal = "31/03/2024";
  const TCondicoesMovirec c = dao.MontarFiltro(f);
  // The lines follow a fixed order, whatever order the fields were set in. Each starts with AND,
  // so they can only continue a statement that already has a condition. The document code is
  // trimmed on the column's side because the column is padded.
  EXPECT_EQ(QStringList({"AND (ORDEMLIQRECEBER=:PORDEMLIQRECEBER)", "AND (CODLIQVALOR=:PCODLIQVALOR)",
                         "AND (CODLIQINTEGRADA=:PCODLIQINTEGRADA)", "AND (TRIM(CODDOCTO)=:PCODDOCTO)",
                         "AND (CODCLIENTE=:PCODCLIENTE)", "AND (DT_MOVIMENTO BETWEEN :PDATAINICIAL AND :PDATAFINAL)"}),
            c.linhas);
  // Six conditions give seven values, since the period binds two. Values stand in the order of the
  // lines, so index 1 is the by-value number (" 8 " became 8), index 3 the document code and index
  // 5 the initial date, read as day/month/year.
  ASSERT_EQ(7, c.valores.size());
  EXPECT_EQ(8, c.valores[1].second.toInt());
  EXPECT_EQ("NF'1", c.valores[3].second.toString()) << "bound as typed, never pasted into the statement";
  EXPECT_EQ(QDate(2024, 3, 5), c.valores[5].second.toDateTime().date());

  TFiltroMovirec umaData;
  umaData.DataInicial = "05/03/2024";
  umaData.DataFinal = "  /  /    ";
  EXPECT_TRUE(dao.MontarFiltro(umaData).linhas.isEmpty()) << "one date alone sets no period";

  TFiltroMovirec dataRuim;
  // Both dates are filled in, so the period is really evaluated, and 31 February does not exist.
  // The final date is valid, which makes the initial one the only possible cause of the error.
  dataRuim.DataInicial = "31/02/2024";
  dataRuim.DataFinal = "01/03/2024";
  EXPECT_EQ("A data inicial informada (\"31/02/2024\") não é uma data válida.",
            teste::mensagemErro([&] { dao.MontarFiltro(dataRuim); }));
}

TEST_F(RcReceber, ListarLiquidacoesPorTipo)
{
  // The entry of the document, type 01. It is not a liquidation, so the number ending in 1 must
  // not turn up in any of the lists below.
  movimento("000000000001", "01", 100);
  // Individual, batch 5, by value 6, integrated 7, one with the numbers NULL, one reversed.
  const QString cols = ", ESTORNADO, ORDEMLIQRECEBER, CODLIQVALOR, CODLIQINTEGRADA, DT_MOVIMENTO";
  movimento("000000000002", "05", 10, cols, ", 'N', 0, 0, 0, '2024-03-05'");
  movimento("000000000003", "05", 11, cols, ", 'N', 5, 0, 0, '2024-03-10'");
  movimento("000000000004", "05", 12, cols, ", 'N', 0, 6, 0, '2024-04-01'");
  movimento("000000000005", "04", 13, cols, ", 'N', 0, 0, 7, '2024-04-02'");
  movimento("000000000006", "05", 14, cols, ", 'N', NULL, NULL, NULL, '2024-04-03'");
  movimento("000000000007", "05", 15, cols, ", 'S', 0, 0, 0, '2024-04-04'");
  TMovirecDao dao(cn);

  // Reduces a result to the last digits of the movement numbers, so the expected lists stay short.
  // This works only while the last digits differ from row to row. Sorting makes the comparison
  // independent of the order of the rows. A null list, which is what the DAO returns when nothing
  // matches, becomes "nenhum".
  auto numeros = [&](const TFiltroMovirec& f, TTipoLiquidacaoRec tipo) {
    QStringList r;
    auto lista = dao.ListarLiquidacoes(f, tipo);
    if (!lista) return QStringList{"nenhum"};
    for (int i = 0; i < lista->Count(); ++i) r << lista->GetItem(i)->GetNumord().right(1);
    r.sort();
    return r;
  };
  TFiltroMovirec semFiltro;
  EXPECT_EQ(QStringList{"2"}, numeros(semFiltro, TTipoLiquidacaoRec::Individual)) << "NULL numbers are not individual";
  EXPECT_EQ(QStringList{"3"}, numeros(semFiltro, TTipoLiquidacaoRec::Lote));
  EXPECT_EQ(QStringList{"4"}, numeros(semFiltro, TTipoLiquidacaoRec::PorValor));
  EXPECT_EQ(QStringList{"5"}, numeros(semFiltro, TTipoLiquidacaoRec::Integrada));
  // Rows 1 and 7 are left out: the first is the entry and the last is reversed. Row 6, whose three
  // numbers are NULL, belongs to no single type and is found only here.
  EXPECT_EQ(QStringList({"2", "3", "4", "5", "6"}), numeros(semFiltro, TTipoLiquidacaoRec::Todas));

  TFiltroMovirec f;
  f.Codliqvalor = "6";
  EXPECT_EQ(QStringList{"4"}, numeros(f, TTipoLiquidacaoRec::PorValor));
  f.Codliqvalor = "9";
  EXPECT_EQ(QStringList{"nenhum"}, numeros(f, TTipoLiquidacaoRec::PorValor));
  f.Codliqvalor = "6 OR 1=1";
  // The number is refused with an exception before any search; the caller does not get an empty
  // list that would look like "nothing found".
  EXPECT_NE("(nenhum erro)", teste::mensagemErro([&] { dao.ListarLiquidacoes(f, TTipoLiquidacaoRec::PorValor); }));

  TFiltroMovirec porDocumento;
  porDocumento.Coddocto = "D1";
  porDocumento.Codcliente = "00000001";
  EXPECT_EQ(QStringList{"2"}, numeros(porDocumento, TTipoLiquidacaoRec::Individual)) << "the code is compared trimmed";
  porDocumento.Coddocto = "D1' OR '1'='1";
  EXPECT_EQ(QStringList{"nenhum"}, numeros(porDocumento, TTipoLiquidacaoRec::Todas));

  TFiltroMovirec periodo;
  periodo.DataInicial = "01/03/2024";
  periodo.DataFinal = "31/03/2024";
  // Rows 2 and 3 are dated 5 and 10 March. Row 4, of 1 April, falls just outside the period.
  EXPECT_EQ(QStringList({"2", "3"}), numeros(periodo, TTipoLiquidacaoRec::Todas));

  auto lista = dao.ListarLiquidacoes(semFiltro, TTipoLiquidacaoRec::Lote);
  ASSERT_TRUE(lista);
  EXPECT_EQ(5, lista->GetItem(0)->GetOrdemliqreceber());
  EXPECT_DOUBLE_EQ(11, lista->GetItem(0)->GetValormov());
  EXPECT_EQ(QDateTime(QDate(2024, 3, 10), QTime(0, 0)), lista->GetItem(0)->GetDt_movimento());
}

TEST_F(RcReceber, SaldoAntesDeCadaLiquidacao)
{
  // Entry 100; a first liquidation of 30 with 2 of interest and 1 of
  // discount; a reversed one of 50; a second liquidation of 20.
  movimento("000000000001", "01", 100);
  movimento("000000000002", "05", 30, ", ESTORNADO, JUROSMULTA, VALORDESC", ", 'N', 2, 1");
  movimento("000000000003", "05", 50, ", ESTORNADO", ", 'S'");
  movimento("000000000004", "05", 20, ", ESTORNADO", ", 'N'");
  movimento("000000000005", "04", 51, ", ESTORNADO", ", 'N'");
  TMovirecDao dao(cn);
  // Only the key of the movement is filled in. The amounts are left unset on purpose, so the
  // balance can come only from the stored rows.
  auto antes = [&](const QString& numord) {
    TMovirec m;
    m.SetCodempresa("01");
    m.SetTipodocto("DP");
    m.SetCoddocto("D1");
    m.SetCodcliente("00000001");
    m.SetNumord(numord);
    return dao.BuscarSaldoAnterior(m);
  };
  const struct {
    QString numord;
    double saldo;
  } casos[] = {
    {"000000000002", 100},
    {"000000000003", 71},
    {"000000000004", 71},  // the reversed liquidation does not count
    {"000000000005", 51},
    {"000000000099", 0},
  };
  // The first liquidation takes 30 and 1 of discount and adds 2 of interest: 100 - 30 - 1 + 2 =
  // 71. The reversed 50 changes nothing, so numbers 3 and 4 both see 71. The next one takes 20 and
  // leaves 51 for number 5, whose own 51 is not yet counted.
  for (const auto& c : casos) EXPECT_DOUBLE_EQ(c.saldo, antes(c.numord)) << c.numord.toStdString();

  TMovirec outro;
  outro.SetCodempresa("01");
  outro.SetTipodocto("DP");
  outro.SetCoddocto("D9");
  outro.SetCodcliente("00000001");
  outro.SetNumord("000000000009");
  EXPECT_DOUBLE_EQ(0, dao.BuscarSaldoAnterior(outro)) << "a document without movements";
}

TEST_F(RcReceber, BuscarMovimentoPorFiltro)
{
  // DT_MOVIMENTO and CODLIQVALOR are not written here; the checks below show what the record gives
  // for them.
  movimento("000000000001", "01", 100, ", CODFORMAPGTO, USUARIO", ", '01', 'ANA'");
  TMovirecDao dao(cn);
  auto m = dao.BuscarPorFiltro("WHERE CODCLIENTE = :PCLIENTE", {{"PCLIENTE", "00000001"}});
  ASSERT_TRUE(m);
  EXPECT_EQ("01", m->GetTipomov());
  EXPECT_EQ("01", m->GetCodformapgto());
  EXPECT_EQ("ANA", m->GetUsuario());
  EXPECT_EQ(0, m->GetCodliqvalor()) << "the column's default";
  EXPECT_EQ(FDataZero(), m->GetDt_movimento());
  EXPECT_FALSE(dao.BuscarPorFiltro(" CODCLIENTE = :PCLIENTE", {{"PCLIENTE", "00000002"}}));
  EXPECT_TRUE(dao.BuscarPorFiltro(""));
}

TEST_F(RcReceber, FormaDePagamentoDoMovimento)
{
  // The table is emptied first, so that '01' is the only method and '77' is certain to have no
  // row.
  executar("DELETE FROM FORPGTO");
  executar("INSERT INTO FORPGTO (CODFORMA, DESCFORMA, ORIGDEST) VALUES ('01', 'Dinheiro', 'C')");
  // The payment method as the movement names it: one that exists, one that
  // does not, none at all (empty or NULL).
  const struct {
    QString codforma; // SQL literal
    bool ligada;      // a payment method is linked
    QString codigo, descricao;
  } casos[] = {
    {"'01'", true, "01", "Dinheiro"},
    {"'77'", false, "", ""},
    {"''", true, "", ""},
    {"NULL", true, "", ""},
  };
  // There are three outcomes. '01' links the stored method. '77' names a method that does not
  // exist and leaves a null pointer. An empty or NULL code links an empty method. Code that reads
  // a movement must therefore test GetForpgto() before using it.
  TMovirecDao dao(cn);
  for (const auto& c : casos) {
    executar("DELETE FROM MOVIREC");
    movimento("000000000002", "05", 10, ", ESTORNADO, CODFORMAPGTO", ", 'N', " + c.codforma);
    auto lista = dao.ListarLiquidacoes(TFiltroMovirec(), TTipoLiquidacaoRec::Todas);
    auto m = dao.BuscarPorFiltro("");
    ASSERT_TRUE(lista && lista->Count() == 1 && m) << c.codforma.toStdString();
    // The same row is read through the list and through the single lookup, and both must link the
    // method in the same way. The casts give the two pointers one common type, which the braced
    // list needs.
    for (const TMovirec* lido : {static_cast<const TMovirec*>(lista->GetItem(0)), static_cast<const TMovirec*>(m.get())}) {
      ASSERT_EQ(c.ligada, bool(lido->GetForpgto())) << c.codforma.toStdString();
      // Nothing is linked in this case, and the checks below would go through a null pointer.
      if (!c.ligada) continue;
      EXPECT_EQ(c.codigo, lido->GetForpgto()->GetCodforma()) << c.codforma.toStdString();
      EXPECT_EQ(c.descricao, lido->GetForpgto()->GetDescforma()) << c.codforma.toStdString();
    }
  }
  TMovirec novo;
  ASSERT_TRUE(novo.GetForpgto()) << "a new movement has an empty payment method of its own";
  EXPECT_EQ("", novo.GetForpgto()->GetCodforma());
}
