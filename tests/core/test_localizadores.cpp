// The locators that reopen a window's query on the documents, movements,
// customers, consignment rows and products it needs.
#include "UBancoTeste.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/localizadores/ULocalizadores.h"
#include <gtest/gtest.h>
#include <QRegularExpression>

namespace {

// Fixture with one insert helper per table. The helpers paste their values between quotes in the
// SQL text, so an apostrophe in an argument would break the statement. Dates go in as
// year-month-day, whereas the locators are given day/month/year.
class Localizadores : public TesteComBanco {
protected:
  void docupag(const char* emp, const char* tipo, const char* cod, const char* fornec, const char* emissao, const char* venc)
  {
    executar(QString("INSERT INTO DOCUPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, DT_EMISSAO, DT_VENCIMENTO, SITUACAO, "
                     "SIST_MANU, EMITIUAP, TIPOCONTABIL, ORDEM, DOCTORECEBIDO, ABATEUPREVISAO) "
                     "VALUES ('%1', '%2', '%3', '%4', '%5', '%6', '1', 'M', 'N', 'N', '1', 'N', 'N')")
               .arg(emp, tipo, cod, fornec, emissao, venc));
  }
  // The movement has constant type DP, supplier 000077 and due date 2026-04-30, so it matches just
  // the payables inserted with those same values.
  void movipag(const char* emp, const char* cod, const char* numOrd, const char* tipoMov, const char* data)
  {
    executar(QString("INSERT INTO MOVIPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, NUMORD, TIPOMOV, DT_MOVIMENTO, "
                     "DT_VENCIMENTO, SIST_MANU, ESTORNADO) VALUES ('%1', 'DP', '%2', '000077', '%3', '%4', '%5', "
                     "'2026-04-30', 'M', 'N')")
               .arg(emp, cod, numOrd, tipoMov, data));
  }
  // The code is used twice: the original number is the letter O followed by it, so code 124 gets
  // O124. Searches by original number below depend on this.
  void docurec(const char* emp, const char* cliente, const char* tipo, const char* cod, const char* nosso, const char* emissao)
  {
    executar(QString("INSERT INTO DOCUREC (CODEMPRESA, CODCLIENTE, TIPODOCTO, CODDOCTO, NOSSONUMERO, DT_EMISSAO, "
                     "NUMDOCORIG) VALUES ('%1', '%2', '%3', '%4', '%5', '%6', 'O%4')")
               .arg(emp, cliente, tipo, cod, nosso, emissao));
  }
  // Branch 01, customer 00000010 and type DP are constant; a movement of another customer's
  // document cannot be made with this helper.
  void movirec(const char* cod, const char* numOrd, const char* tipoMov, const char* data, const char* estornado)
  {
    executar(QString("INSERT INTO MOVIREC (CODEMPRESA, CODCLIENTE, TIPODOCTO, CODDOCTO, NUMORD, TIPOMOV, DT_MOVIMENTO, "
                     "ESTORNADO) VALUES ('01', '00000010', 'DP', '%1', '%2', '%3', '%4', '%5')")
               .arg(cod, numOrd, tipoMov, data, estornado));
  }
  // Rewinds before reading, so it works wherever the query stands, and leaves it at the end.
  // Anything needed from the first row must be read before this call or after another First.
  // Values are trimmed to compare without padding.
  QStringList coluna(TConsulta& q, const char* nome)
  {
    QStringList r;
    for (q.First(); !q.Eof(); q.Next()) r << q.FieldByName(nome).AsString().trimmed();
    return r;
  }
};

} // namespace

TEST_F(Localizadores, DocumentosEMovimentosAPagar)
{
  docupag("01", "DP", "ab-100", "000077", "2026-03-01", "2026-04-30");
  docupag("01", "NF", "200", "000077", "2026-03-02", "2026-04-10");
  docupag("01", "NF", "201", "000088", "2026-03-02", "2026-05-10");
  docupag("02", "NF", "300", "000077", "2026-03-02", "2026-04-01");

  TConsulta q(conexao());
  // An empty argument adds no condition, so this asks for the whole branch. The due dates run
  // 10/04, 30/04 and 10/05, which gives the order checked next; the payable of branch 02 stays
  // out.
  EXPECT_TRUE(FLocalizaDocuPag(q, "01", "", "", "", "", ""));
  EXPECT_EQ(coluna(q, "CODDOCTO"), QStringList({"200", "ab-100", "201"}));  // by due date
  EXPECT_TRUE(FLocalizaDocuPag(q, "01", "DP", "AB-100", "", "", ""));       // the code in any case
  EXPECT_EQ(q.RecordCount(), 1);
  // The search by type and code carries no ordering, unlike the one by branch alone.
  EXPECT_FALSE(q.SQL().Text().contains("Order By"));
  EXPECT_TRUE(FLocalizaDocuPag(q, "01", "NF", "", "000088", "02/03/2026", "10/05/2026"));
  EXPECT_EQ(coluna(q, "CODDOCTO"), QStringList({"201"}));
  // The due date is compared for equality: the two NF of this branch fall due on 10/04 and 10/05,
  // so 11/04 finds neither.
  EXPECT_FALSE(FLocalizaDocuPag(q, "01", "NF", "", "", "", "11/04/2026"));
  // A date that does not exist raises an error instead of being dropped as if it were empty, which
  // would have widened the search.
  EXPECT_THROW(FLocalizaDocuPag(q, "01", "", "", "", "31/02/2026", ""), EConversao);
  // Without a branch the first condition opens the WHERE clause.
  EXPECT_TRUE(FLocalizaDocuPag(q, "", "NF", "300", "", "", ""));
  EXPECT_EQ(coluna(q, "CODEMPRESA"), QStringList({"02"}));

  movipag("01", "ab-100", "000000000001", "1", "2026-03-01");
  movipag("01", "ab-100", "000000000002", "5", "2026-03-20");
  EXPECT_TRUE(FLocalizaMoviPag(q, "01", "DP", "ab-100", "000077", "", "", "", ""));
  EXPECT_EQ(q.RecordCount(), 2);
  // Type, movement date and due date together leave the second movement; the first has type 1 and
  // another date.
  EXPECT_TRUE(FLocalizaMoviPag(q, "01", "DP", "ab-100", "", "5", "", "20/03/2026", "30/04/2026"));
  EXPECT_EQ(coluna(q, "NUMORD"), QStringList({"000000000002"}));
  EXPECT_FALSE(FLocalizaMoviPag(q, "01", "", "", "", "", "000000000009", "", ""));
}

// The code of a payable is compared in capitals and an invoice's code by
// containment: what each finds, whether its first row is the code asked
// for, and the row of the very code among those found.
TEST_F(Localizadores, CodigoEmMaiusculasEContido)
{
  // The codes are near neighbours on purpose: spellings that differ in capitals, a code that is
  // the tail of another (B-100) and codes that continue another (ab-1000, 0001230, abcdefgh-10). A
  // comparison by prefix or containment would bring extra rows.
  for (const char* c : {"ab-100", "Ab-100", "B-100", "ab-1000", "AC-100", "000123", "0001230", "nf\xC3\xA7-1",
                        "abcdefgh-1", "AbcdefgH-1", "abcdefgh-2", "abcdefgh-10"})
    docupag("01", "DP", c, "000077", "2026-03-01", "2026-04-30");
  // The same code under another supplier must appear when no supplier is given. The same code
  // under type NF must not appear in any case, as the searches ask for DP.
  docupag("01", "DP", "ab-100", "000088", "2026-03-01", "2026-04-30");
  docupag("01", "NF", "AB-100", "000077", "2026-03-01", "2026-04-30");
  struct TCaso {
    const char* codigo;
    const char* fornec;
    QStringList achados;  // in code order
    bool exato;           // the code as written among them
  };
  // A code stored as written hides its other spellings: ab-100 does not bring Ab-100. AB-100 is
  // stored under NF but not under DP, so it falls back to the comparison in capitals and finds
  // both spellings.
  const TCaso pagar[] = {
    // The code as given: that payable alone.
    {"ab-100", "000077", {"ab-100"}, true},
    {"ab-100", "", {"ab-100", "ab-100"}, true},
    {"000123", "000077", {"000123"}, true},
    {"abcdefgh-1", "000077", {"abcdefgh-1"}, true},
    // Only in other capitals: every spelling, as the comparison in capitals finds.
    {"AB-100", "000077", {"Ab-100", "ab-100"}, false},
    {"aB-100", "", {"Ab-100", "ab-100", "ab-100"}, false},
    {"AB-10", "000077", {}, false},
    {"b-100", "000077", {"B-100"}, false},
    {"00012", "000077", {}, false},
    {"NF\xC3\x87-1", "000077", {"nf\xC3\xA7-1"}, false},
    {"ABCDEFGH-1", "000077", {"AbcdefgH-1", "abcdefgh-1"}, false},
    {"abcdefgh-", "000077", {}, false},
  };
  TConsulta q(conexao());
  TConsulta emMaiusculas(conexao());
  for (const TCaso& c : pagar) {
    SCOPED_TRACE(std::string(c.codigo) + " " + c.fornec);
    EXPECT_EQ(FLocalizaDocuPag(q, "01", "DP", c.codigo, c.fornec, "", ""), !c.achados.isEmpty());
    QStringList achados = coluna(q, "CODDOCTO");
    // Sorting makes the comparison independent of the order of the rows. It goes by character
    // code, so capitals come first: Ab-100 before ab-100.
    achados.sort();
    EXPECT_EQ(achados, c.achados);
    // The query stands at its end after the column was read, so a true answer means that the row
    // was looked for from the start. The check below confirms that the query was left on it.
    EXPECT_EQ(FPosicionaNoCodigo(q, "CODDOCTO", c.codigo), c.exato);
    // An exact hit returns fewer rows than the comparison in capitals would, so the check against
    // that comparison is skipped.
    if (c.exato) {
      EXPECT_EQ(q.FieldByName("CODDOCTO").AsString().trimmed(), QString(c.codigo));
      continue;
    }
    // No more and no fewer than the bare comparison in capitals.
    emMaiusculas.setSQL(QString("SELECT CODDOCTO FROM DOCUPAG WHERE CODEMPRESA = '01' AND TIPODOCTO = 'DP' AND "
                                "UPPER(CODDOCTO) = UPPER(:C)") +
                        (*c.fornec ? QString(" AND CODFORNEC = '%1'").arg(c.fornec) : QString()));
    emMaiusculas.ParamByName("C").setAsString(c.codigo);
    emMaiusculas.Open();
    QStringList todos = coluna(emMaiusculas, "CODDOCTO");
    todos.sort();
    EXPECT_EQ(achados, todos);
    emMaiusculas.Close();
  }
  // Either way the payables are read through the key down to the code, not
  // every payable of the branch and type.
  for (const char* c : {"000123", "aB-100", "ABCDEFGH-1", "00012"}) {
    SCOPED_TRACE(c);
    // The result is ignored, as 00012 finds nothing; what matters is the statement left in the
    // query, whose plan is examined next.
    FLocalizaDocuPag(q, "01", "DP", c, "", "", "");
    const QString plano = conexao()->plano(q.SQL().Text(), true);
    // At least three of the key's four segments must narrow the scan, by equality or by both
    // bounds. A plan that used two segments, or another index, would not match.
    EXPECT_TRUE(plano.contains(QRegularExpression("PK_DOCUPAG\" (Range|Unique) Scan \\((full match|partial match: 3/4|"
                                                  "lower bound: 3/4, upper bound: 3/4)\\)")))
      << plano.toStdString();
  }

  for (const char* c : {"NF0012345", "1234", "123", "X123"}) docurec("01", "00000010", "FT", c, "", "2026-03-01");
  // A DP whose code contains 123, to show that containment is for invoices: DP 123 must not find
  // 9123, and FT 9123 must not find it either.
  docurec("01", "00000010", "DP", "9123", "", "2026-03-01");
  struct TCasoReceber {
    const char* tipo;
    const char* codigo;
    QStringList achados;  // in code order
    const char* primeiro; // the first row
  };
  // 123 is contained in all four invoices and is itself one of them, so it must come first. 234 is
  // contained in 1234 and NF0012345 but is nobody's code, so no first row is expected and
  // positioning fails.
  const TCasoReceber receber[] = {
    {"FT", "123", {"123", "1234", "NF0012345", "X123"}, "123"},
    {"FT", "1234", {"1234", "NF0012345"}, "1234"},
    {"FT", "234", {"1234", "NF0012345"}, nullptr},
    {"FT", "9123", {}, nullptr},
    {"DP", "123", {}, nullptr},
    {"DP", "9123", {"9123"}, "9123"},
  };
  for (const TCasoReceber& c : receber) {
    SCOPED_TRACE(std::string(c.tipo) + " " + c.codigo);
    EXPECT_EQ(FLocalizaDocuRec(q, "01", "00000010", c.tipo, c.codigo, "", "", ""), !c.achados.isEmpty());
    // The first row is read before the column is collected, since that walks to the end, and
    // before sorting, which would hide the order the query gave.
    q.First();
    const QString primeiro = q.IsEmpty() ? QString() : q.FieldByName("CODDOCTO").AsString().trimmed();
    QStringList achados = coluna(q, "CODDOCTO");
    achados.sort();
    EXPECT_EQ(achados, c.achados);
    // The invoice of the very code, when there is one, is the first row;
    // otherwise no row is the code asked for.
    if (c.primeiro) EXPECT_EQ(primeiro, QString(c.primeiro));
    EXPECT_EQ(FPosicionaNoCodigo(q, "CODDOCTO", c.codigo), c.primeiro != nullptr);
  }
}

TEST_F(Localizadores, MovimentoDeCaixaEClientes)
{
  executar("INSERT INTO MOVIMEN (NUMORD, CODEMPRESA, CONTACX, DC, VALORMOV) VALUES ('000000000050', '01', '1010', 'D', 10)");
  executar("INSERT INTO CLIENTE (CODCLIENTE) VALUES ('00000010')");
  executar("INSERT INTO CLIENTE (CODCLIENTE) VALUES ('00000011')");
  TConsulta q(conexao());
  EXPECT_TRUE(FLocalizaMoviMen(q, "000000000050"));
  // An empty number finds nothing here, while an empty customer code below brings both customers.
  EXPECT_FALSE(FLocalizaMoviMen(q, ""));  // never every row
  EXPECT_TRUE(FLocalizaCliente(q, "00000011"));
  EXPECT_EQ(q.RecordCount(), 1);
  EXPECT_TRUE(FLocalizaCliente(q, ""));
  EXPECT_EQ(q.RecordCount(), 2);
  EXPECT_FALSE(FLocalizaCliente(q, "99999999"));
}

TEST_F(Localizadores, Consignacao)
{
  // The two rows share branch, agent and document and differ in product, sequence and the last
  // flag, so the short search finds both and the full one just the second.
  executar("INSERT INTO ESPECON (CODEMPRESA, CODIGOAGENTE, TIPOAGENTE, DOCUMENTO, TIPOMOVCONSIG, CODPROD, SEQUENCIA, "
           "DOCUMENTOBAIXADO) VALUES ('01', '000077', 'F', 'NF10', 'E', '000012', 1, 'N')");
  executar("INSERT INTO ESPECON (CODEMPRESA, CODIGOAGENTE, TIPOAGENTE, DOCUMENTO, TIPOMOVCONSIG, CODPROD, SEQUENCIA, "
           "DOCUMENTOBAIXADO) VALUES ('01', '000077', 'F', 'NF10', 'E', '000013', 2, 'S')");
  TConsulta q(conexao());
  EXPECT_TRUE(FLocalizaConsignacao(q, "EspeCon", "01", "000077", "F", "NF10", "", "", "", ""));
  EXPECT_EQ(q.RecordCount(), 2);
  EXPECT_TRUE(FLocalizaConsignacao(q, "EspeCon", "01", "000077", "F", "NF10", "E", "000013", "2", "S"));
  EXPECT_EQ(q.RecordCount(), 1);
  EXPECT_FALSE(FLocalizaConsignacao(q, "EspeCon", "01", "000077", "F", "NF10", "", "", "", "X"));
  // The table's name is an argument, and one that carries a second statement is refused with an
  // error. The count below shows that the rows are still there.
  EXPECT_THROW(FLocalizaConsignacao(q, "EspeCon; DELETE FROM ESPECON", "01", "", "", "", "", "", "", ""), EErro);
  EXPECT_EQ(valor("SELECT COUNT(*) FROM ESPECON").toInt(), 2);
}

TEST_F(Localizadores, DocumentosEMovimentosAReceber)
{
  docurec("01", "00000010", "FT", "NF0012345", "B1", "2026-03-01");
  docurec("01", "00000010", "DP", "123", "B2", "2026-03-02");
  docurec("01", "00000020", "DP", "124", "B3", "2026-03-02");
  TConsulta q(conexao());
  // Invoices are found by containment.
  EXPECT_TRUE(FLocalizaDocuRec(q, "01", "", "FT", "123", "", "", ""));
  EXPECT_EQ(coluna(q, "CODDOCTO"), QStringList({"NF0012345"}));
  // Quotes and the percent sign are taken as part of the code searched for, not as SQL or as a
  // wildcard; no invoice contains that text.
  EXPECT_FALSE(FLocalizaDocuRec(q, "01", "", "FT", "'%' OR 1=1", "", "", ""));
  EXPECT_TRUE(FLocalizaDocuRec(q, "01", "", "DP", " 123 ", "", "", ""));  // the code is trimmed
  EXPECT_EQ(q.RecordCount(), 1);
  EXPECT_TRUE(FLocalizaDocuRec(q, "01", "", "", "", "02/03/2026", "", ""));
  EXPECT_EQ(q.RecordCount(), 2);
  // No branch, type or code: the two numbers alone lead to the document of the second customer.
  EXPECT_TRUE(FLocalizaDocuRec(q, "", "", "", "", "", "B3", "O124"));
  EXPECT_EQ(coluna(q, "CODCLIENTE"), QStringList({"00000020"}));
  // The SQL form compares the code for equality, whatever the type.
  EXPECT_FALSE(FLocalizaDocuRecSql(q, "01", "", "FT", "123", "", "", ""));
  // All conditions filled in at once, with the full code, as this form finds nothing by a part of
  // it.
  EXPECT_TRUE(FLocalizaDocuRecSql(q, "01", "00000010", "FT", "NF0012345", "01/03/2026", "B1", "ONF0012345"));

  movirec("123", "000000000001", "01", "2026-03-02", "N");
  movirec("123", "000000000002", "05", "2026-03-10", "N");
  movirec("123", "000000000003", "05", "2026-03-20", "S");
  movirec("123", "000000000004", "05", "2026-03-15", "N");
  // The search by type counts the reversed movement too; leaving it out is up to the date function
  // below.
  EXPECT_TRUE(FLocalizaMoviRec(q, "01", "00000010", "DP", "123", "05", "", ""));
  EXPECT_EQ(q.RecordCount(), 3);
  EXPECT_TRUE(FLocalizaMoviRecSql(q, "01", "00000010", "DP", "123", "", "02/03/2026", "000000000001"));
  EXPECT_EQ(q.RecordCount(), 1);
  EXPECT_FALSE(FLocalizaMoviRec(q, "01", "00000010", "DP", "123", "", "", "000000000009"));

  // Among the type 05 movements, the one of 20/03 is reversed, so the latest left is 15/03 rather
  // than 10/03.
  EXPECT_EQ(FDataUltimaLiqParcial("01", "DP", "123", conexao(), "00000010"), "15/03/2026");
  // A partial liquidation without its reversal mark is not reversed.
  movirec("123", "000000000005", "05", "2026-03-18", "N");
  // The helper writes a mark in every row, so the null is put in afterwards. If null were taken as
  // reversed, the answer would stay at 15/03 instead of moving to 18/03.
  executar("UPDATE MOVIREC SET ESTORNADO = NULL WHERE NUMORD = '000000000005'");
  EXPECT_EQ(FDataUltimaLiqParcial("01", "DP", "123", conexao(), "00000010"), "18/03/2026");
  // A document without movements gives an empty text, not an error.
  EXPECT_EQ(FDataUltimaLiqParcial("01", "DP", "124", conexao(), "00000020"), "");
}

namespace {

// Fixture with two products: 000012 is active and has no grid, 000020 is inactive and has a grid
// with a bar code. Grid control starts switched off, and each test chooses the order of the search
// keys with chaves before searching.
class LocalizaProduto : public Localizadores {
protected:
  void SetUp() override
  {
    // Comes first because the inserts need the database the base fixture prepares.
    Localizadores::SetUp();
    executar("INSERT INTO PRODUTO (CODPROD, DESCRICAO, REFERENCIA, REFFABRICANTE, ATIVO, PRINCIPALFORNEC) VALUES ('000012', 'PARAFUSO', 'REF-A', 'FAB-A', 'S', '')");
    executar("INSERT INTO PRODUTO (CODPROD, DESCRICAO, REFERENCIA, REFFABRICANTE, ATIVO, PRINCIPALFORNEC) VALUES ('000020', 'PORCA', 'REF-B', 'FAB-B', 'N', '')");
    executar("INSERT INTO PRODGRADE (CODPROD, CODGRADE, CODBARRA) VALUES ('000020', 'P', '7891234567895')");
    executar("UPDATE PARAFAT SET CONTROLEGRADE = 'N'");
  }
  void chaves(const char* c1, const char* c2, const char* c3)
  {
    // An update adds no row, so PARAPESQ must already have one for the keys to take effect.
    executar(QString("UPDATE PARAPESQ SET CHAVE1 = '%1', CHAVE2 = '%2', CHAVE3 = '%3'").arg(c1, c2, c3));
  }
  // The product found (its code) and how, or "-".
  QString busca(QString texto, int tecla, bool ativos = false)
  {
    TConsulta produtos(conexao());
    TConsulta paraPesq(conexao());
    // The keys are read again at each search, so a change made by chaves counts from the next call
    // on.
    paraPesq.setSQL("SELECT * FROM PARAPESQ");
    paraPesq.Open();
    QString como;
    // The locator may rewrite the text and fills in how the product was found. Both go into the
    // result, so the expected strings show code, key used and final text in that order.
    if (!FLocalizaProduto(texto, produtos, paraPesq, tecla, como, ativos)) return "-";
    return produtos.FieldByName("CODPROD").AsString().trimmed() + " " + como + " " + texto;
  }
};

} // namespace

TEST_F(LocalizaProduto, PelasChavesDePesquisa)
{
  chaves("Código Produto", "Referência", "Referência Fabricante");
  // Key 13 is Enter. With it the typed 12 is completed with zeros to the product's code, and the
  // text comes back as 000012.
  EXPECT_EQ(busca("12", 13), "000012 Código Produto 000012");
  // Typed in small letters, found and returned in capitals.
  EXPECT_EQ(busca("ref-a", 0), "000012 Referência REF-A");
  EXPECT_EQ(busca("fab-a", 0), "000012 Referência Fabricante FAB-A");
  EXPECT_EQ(busca("12", 0), "-");         // ends without the bar-code step in this order
  EXPECT_EQ(busca("", 13), "-");
  // REF-B belongs to the inactive product; without the last argument the same text finds it
  // further down.
  EXPECT_EQ(busca("REF-B", 0, true), "-");  // inactive products left out

  // With the two references swapped, the same text and key that found nothing above now find
  // product 000012. It is reported as a grid bar code and the text stays as typed.
  chaves("Código Produto", "Referência Fabricante", "Referência");
  EXPECT_EQ(busca("12", 0), "000012 Cód.Barra Grade 12");
  EXPECT_EQ(busca("ref-b", 0), "000020 Referência REF-B");

  // With the code as second key, each search stops at a different key: REF-A at the first, 20 with
  // Enter at the second, FAB-B at the third.
  chaves("Referência", "Código Produto", "Referência Fabricante");
  EXPECT_EQ(busca("REF-A", 0), "000012 Referência REF-A");
  EXPECT_EQ(busca("20", 13), "000020 Código Produto 000020");
  EXPECT_EQ(busca("FAB-B", 0), "000020 Referência Fabricante FAB-B");

  // The code is now the last key and is still reached with Enter, after both references have
  // failed for 12.
  chaves("Referência Fabricante", "Referência", "Código Produto");
  EXPECT_EQ(busca("FAB-A", 0), "000012 Referência Fabricante FAB-A");
  EXPECT_EQ(busca("REF-B", 0), "000020 Referência REF-B");
  EXPECT_EQ(busca("12", 13), "000012 Código Produto 000012");

  // Another first key: the code statement; with Enter and a row it counts as "Referência".
  chaves("Descrição", "", "");
  // The text is returned without zeros here, unlike the searches whose keys include the product
  // code.
  EXPECT_EQ(busca("12", 13), "000012 Referência 12");
  EXPECT_EQ(busca("1234567", 0), "-");
}

TEST_F(LocalizaProduto, CodigoDeBarrasDaGrade)
{
  chaves("Código Produto", "Referência Fabricante", "");
  EXPECT_EQ(busca("7891234567895", 0), "-");  // without grids the bar code is no product code
  // The same bar code is searched before and after this switch, so grid control alone explains the
  // different result.
  executar("UPDATE PARAFAT SET CONTROLEGRADE = 'S'");
  // The bar code belongs to a grid of 000020; the text is replaced by the code of that product, so
  // the caller no longer has the bar code in it.
  EXPECT_EQ(busca("7891234567895", 0), "000020 Cód.Barra Grade 000020");
  // A bar code that no grid has still finds nothing with grid control on.
  EXPECT_EQ(busca("7890000000000", 0), "-");
}
