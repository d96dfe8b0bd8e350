// Borderôs: grouping and provisional numbers, issue, reissue, cheques and
// cancellation on a real database; every write proven atomic and safe
// against a second workstation.
#include "UApoioPagar.h"
#include "UFalhaEmCadaComando.h"
#include "payables/bordero/UBordero.h"
#include <QThread>
#include <atomic>
#include <memory>
#include <thread>

namespace {

// Tables handed to the failure-at-each-statement checks. Between them they hold what issue, cheque
// and cancellation touch: the payable's number and flag, the borderô rows, the branch counter, the
// bank debit and the cheque. A table newly written by one of those operations belongs here too.
const QStringList kBdTabelas{"DOCUPAG", "BORDERO", "FILIAIS", "MOVIBAN", "CHEMITI"};

// Two connections are in play: the code under test works through cn(), while the data is prepared
// and checked through conexao(). What a check reads has therefore left the business object's own
// transaction.
class BdBordero : public TesteCadastro {
protected:
  void SetUp() override
  {
    TesteCadastro::SetUp();
    EmpresaAtual = "01";
    // The second account has an empty CODEMPRESA on purpose: the cheque test uses it to reach the
    // refusal for an account without branch. NUMEROAP is set to NULL so that numbering starts from
    // an empty counter and the first borderô is BO0000000001.
    for (const char* sql : {
           "INSERT INTO FORNECE (CODFORNEC, NOME) VALUES ('000001', 'ALFA LTDA')",
           "INSERT INTO FORNECE (CODFORNEC, NOME) VALUES ('000002', 'BETA SA')",
           "INSERT INTO FORNECE (CODFORNEC, NOME) VALUES ('000003', 'GAMA ME')",
           "INSERT INTO CONTAS (CODBANCO, CODAGEN, CONTA, CODEMPRESA) VALUES ('0001', '00001', '12345', '01')",
           "INSERT INTO CONTAS (CODBANCO, CODAGEN, CONTA, CODEMPRESA) VALUES ('0002', '00002', '999', '')",
           "UPDATE FILIAIS SET NUMEROAP = NULL WHERE CODEMPRESA = '01'",
         })
      executar(QString::fromUtf8(sql));
    m_cn.reset(pgNovaConexao(caminhoBanco(), "CnBordero"));
  }
  void TearDown() override
  {
    // Reverse order of SetUp: the second connection is released while the base fixture is still
    // up.
    m_cn.reset();
    TesteCadastro::TearDown();
  }
  TConexaoBanco* cn() { return m_cn.get(); }
  QStringList linhas(const QString& sql) { return pgLinhas(conexao(), sql); }

public:
  // Public, like doc(), because the case table's lambdas call it through a BdBordero pointer. C++
  // refuses protected access through a base pointer, even from inside a test class derived from
  // the fixture.
  void liquidado(const QString& docto) { pgLiquidaPorInteiro(conexao(), "CODDOCTO = '" + docto + "'"); }
  // Inserts a payable that is in no borderô yet: NUMEROAP empty and EMITIUAP 'F'. Company, type,
  // currency and both dates are fixed, and the expected rows and report lines rely on them. Mind
  // the order of the last three arguments, paid, interest, discount: "0, 5, 2" means nothing paid,
  // 5 of interest and 2 of discount.
  void doc(const QString& fornec, const QString& docto, const QString& cart, double valor, const QString& banco = "0001",
           const QString& situacao = "1", double pago = 0, double juros = 0, double desconto = 0)
  {
    TConsulta q(conexao());
    q.setSQL("INSERT INTO DOCUPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, CODMOEDA, VALORDOCTO, VALORDESC, "
             "VALORPAGO, JUROSMULTA, DT_EMISSAO, DT_VENCIMENTO, SITUACAO, CODBCOPGTO, CODCART, NUMEROAP, EMITIUAP) "
             "VALUES ('01', 'DP', :D, :F, '01', :V, :DS, :P, :J, '2024-03-01', '2024-03-20', :S, :B, :C, '', 'F')");
    q.ParamByName("D").setAsString(docto);
    q.ParamByName("F").setAsString(fornec);
    q.ParamByName("V").setAsFloat(valor);
    q.ParamByName("DS").setAsFloat(desconto);
    q.ParamByName("P").setAsFloat(pago);
    q.ParamByName("J").setAsFloat(juros);
    q.ParamByName("S").setAsString(situacao);
    q.ParamByName("B").setAsString(banco);
    q.ParamByName("C").setAsString(cart);
    q.ExecSQL();
  }

protected:
  // Reads candidates and counter afresh on each call, so the provisional numbers follow the
  // counter as it stands at that moment. FAgrupa is static and gets no connection; the numbers
  // live only in the returned structure until FEmitir stores them.
  TAgrupamentoBordero agrupa(const QString& nominal = "NOM")
  {
    TBorderoBO bo(cn());
    return TBorderoBO::FAgrupa(bo.FCandidatos("01", {}, {}), bo.FContador("01"), nominal);
  }
  // Builds the issue request for one provisional number by copying the documents that carry it,
  // marks included. A number absent from the grouping gives a request without documents. Nominal
  // and Observacao are in lower case so that the tests can see them stored as PAGADOR and OBS.
  TEmissaoBordero emissao(const TAgrupamentoBordero& a, const QString& numero)
  {
    TEmissaoBordero e;
    e.CodEmpresa = "01";
    e.NumBord = numero;
    e.DtPagto = QDate(2024, 3, 25);
    e.Nominal = "pagador";
    e.Observacao = "obs";
    for (const TDocumentoBordero& d : a.documentos)
      if (d.NumBord == numero) e.Documentos << d;
    return e;
  }
  // Returns the number actually stored, which can differ from the provisional one in the request.
  // Passing a connection lets a race test run the issue inside a transaction that another
  // workstation holds open.
  QString emite(const TEmissaoBordero& e, TConexaoBanco* c = nullptr) { return TBorderoBO(c ? c : cn()).FEmitir(e); }

  std::unique_ptr<TConexaoBanco> m_cn;
};

// Flattens a grouping into one comparable string, each group as number, portfolio, bank, total and
// documents. A group without bank shows as two spaces in a row, as in "C01  0.00 []".
QString bdResumo(const TAgrupamentoBordero& a)
{
  QStringList r;
  for (const TGrupoBordero& g : a.grupos) {
    QStringList docs;
    for (const TDocumentoBordero& d : a.documentos)
      if (d.NumBord == g.NumBord) docs << d.CodDocto;
    r << QStringLiteral("%1 %2 %3 %4 [%5]").arg(g.NumBord, g.CodCart, g.CodBanco, QString::number(g.Total, 'f', 2),
                                                docs.join(','));
  }
  return r.join(" / ");
}

} // namespace

TEST(BdNumero, NormalizaComoOUsuarioDigita)
{
  struct Caso {
    const char* texto;
    const char* numero;
    const char* erro;
  };
  // A bare number, a short "BO" form and an "AP" prefix all end as "BO" plus ten digits padded
  // with zeros. On refusal the returned number is empty and the reason is in erro; on success erro
  // must be empty. Eleven digits are refused rather than cut.
  const Caso casos[] = {
    {"5", "BO0000000005", ""},
    {"BO5", "BO0000000005", ""},
    {"AP0000000005", "BO0000000005", ""},
    {"BO0000000007", "BO0000000007", ""},
    {"", "", "Número do borderô não pode ficar em branco !"},
    {"ABC", "", "Valor Inválido!"},
    {"12345678901", "", "Valor Inválido!\r\nO Borderô tem que ter no máximo 10 números"},
  };
  for (const Caso& c : casos) {
    QString erro;
    EXPECT_EQ(QString::fromUtf8(c.numero), bordero::FNormalizaNumero(QString::fromUtf8(c.texto), &erro)) << c.texto;
    EXPECT_EQ(QString::fromUtf8(c.erro), erro) << c.texto;
  }
  // Digits 3 to 12 beyond 32 bits.
  EXPECT_EQ(Q_INT64_C(9999999999), bordero::FSequencia("BO9999999999"));
  // Ten nines is the largest sequence the format can hold and exceeds 4294967295, the unsigned
  // 32-bit limit, so the whole path from text to number and back has to stay in 64 bits.
  EXPECT_EQ("BO9999999999", bordero::FFormataNumero(Q_INT64_C(9999999999)));
}

// The list as a table: counter, documents, the nominal portfolio per supplier.
TEST_F(BdBordero, AgrupamentoENumeracaoProvisoria)
{
  struct Caso {
    const char* nome;
    const char* contador;
    // Fills DOCUPAG for the case. It receives the fixture as a pointer because the table is built
    // before the loop runs it.
    std::function<void(BdBordero*)> dados;
    const char* esperado;
  };
  const Caso casos[] = {
    {"contador vazio, duas carteiras", "",
     [](BdBordero* t) {
       t->doc("000001", "A1", "C01", 100);
       // Net value 50 - 10 paid + 5 interest - 2 discount = 43, which with A1's 100 gives the
       // 143.00 expected for C01. Outside the nominal portfolio, two suppliers share one borderô.
       t->doc("000002", "B1", "C01", 50, "0001", "3", 10, 5, 2);
       t->doc("000001", "A2", "C02", 30, "0002");
     },
     "BO0000000001 C01 0001 143.00 [A1,B1] / BO0000000002 C02 0002 30.00 [A2]"},
    {"carteira nominal: um por fornecedor", "BO0000000009",
     [](BdBordero* t) {
       // NOM is the nominal portfolio that agrupa() passes by default, so the group splits by
       // supplier: 100 + 20 = 120 for the first, then one borderô for each of the others. With the
       // counter at 9 they take 10, 11 and 12.
       t->doc("000001", "A1", "NOM", 100);
       t->doc("000001", "A2", "NOM", 20);
       t->doc("000002", "B1", "NOM", 50);
       t->doc("000003", "G1", "NOM", 70);
     },
     "BO0000000010 NOM 0001 120.00 [A1,A2] / BO0000000011 NOM 0001 50.00 [B1] / BO0000000012 NOM 0001 70.00 [G1]"},
    {"sem banco ou pago ficam fora; a carteira ainda tem linha", "BO0000000002",
     [](BdBordero* t) {
       // A1 has no bank and B1 is settled, so neither enters a borderô. The portfolio still gets a
       // group, which takes the next number, 3, with an empty bank and a zero total.
       t->doc("000001", "A1", "C01", 100, "");
       t->doc("000002", "B1", "C01", 50, "0001");
       t->liquidado("B1");
     },
     "BO0000000003 C01  0.00 []"},
  };
  for (const Caso& c : casos) {
    // All cases run in one test on the same database, so payables and counter are reset before the
    // case inserts its own data; otherwise the documents of an earlier case would join the totals.
    executar("DELETE FROM DOCUPAG");
    TConsulta q(conexao());
    q.setSQL("UPDATE FILIAIS SET NUMEROAP = :N WHERE CODEMPRESA = '01'");
    q.ParamByName("N").setAsString(QString::fromUtf8(c.contador));
    q.ExecSQL();
    c.dados(this);
    EXPECT_EQ(QString::fromUtf8(c.esperado), bdResumo(agrupa())) << c.nome;
  }
}

// Issuing BO2 before BO1 stores BO2; BO1 is then renumbered BO3.
TEST_F(BdBordero, EmitirOSegundoAntesRenumeraOPrimeiro)
{
  doc("000001", "A1", "C01", 100);
  doc("000002", "B1", "C02", 50);
  const TAgrupamentoBordero a = agrupa();
  ASSERT_EQ(2, a.grupos.size());
  // Number 2 is above the empty counter, so it is kept and the counter moves to 2, leaving 1
  // unused.
  EXPECT_EQ("BO0000000002", emite(emissao(a, "BO0000000002")));
  // Number 1 is no longer above the counter, now 2, so the issue takes 2 + 1 = 3. A1's payable and
  // its borderô row must both carry the returned number, not the one in the request.
  EXPECT_EQ("BO0000000003", emite(emissao(a, "BO0000000001")));
  EXPECT_EQ("BO0000000003", valor("SELECT NUMEROAP FROM FILIAIS WHERE CODEMPRESA = '01'").toString().trimmed());
  EXPECT_EQ((QStringList{"A1|BO0000000003|T", "B1|BO0000000002|T"}),
            linhas("SELECT CODDOCTO, NUMEROAP, EMITIUAP FROM DOCUPAG ORDER BY CODDOCTO"));
  EXPECT_EQ((QStringList{"01|000001|DP|A1|BO0000000003|2024-03-01|2024-03-20|2024-03-25|100.00|0.00|0.00|0001|C01|S|OBS|"
                         "PAGADOR",
                         "01|000002|DP|B1|BO0000000002|2024-03-01|2024-03-20|2024-03-25|50.00|0.00|0.00|0001|C02|S|OBS|"
                         "PAGADOR"}),
            linhas("SELECT CODEMPRESA, CODFORNEC, TIPODOCTO, CODDOCTO, NUMBORD, DT_EMISSAO, DT_VENCIMENTO, DT_PAGTO, "
                   "VALORDOCTO, VALORDESC, JUROSMULTA, CODBCOPGTO, CODCART, IMPRESSO, OBSERVACAO, NOMINAL "
                   "FROM BORDERO ORDER BY CODDOCTO"));
}

// An unmarked document leaves the borderô; a reissue keeps number and counter
// and releases what was unmarked; a cancellation releases everything.
TEST_F(BdBordero, EmissaoDesmarcadoReemissaoECancelamento)
{
  doc("000001", "A1", "C01", 100);
  doc("000001", "A2", "C01", 40);
  doc("000002", "B1", "C01", 60);
  const TAgrupamentoBordero a = agrupa();
  TEmissaoBordero e = emissao(a, "BO0000000001");
  e.Documentos[1].Marcado = false; // A2
  EXPECT_EQ("BO0000000001", emite(e));
  EXPECT_EQ((QStringList{"A1|BO0000000001|T", "A2||F", "B1|BO0000000001|T"}),
            linhas("SELECT CODDOCTO, NUMEROAP, EMITIUAP FROM DOCUPAG ORDER BY CODDOCTO"));
  EXPECT_EQ((QStringList{"A1", "B1"}), linhas("SELECT CODDOCTO FROM BORDERO ORDER BY CODDOCTO"));

  // Reissue with B1 unmarked.
  TBorderoBO bo(cn());
  // Two documents and not three: A2 was unmarked at the first issue and has no row in the borderô.
  const QList<TCandidatoBordero> emitidos = bo.FDocumentosEmitidos("01", "BO0000000001");
  ASSERT_EQ(2, emitidos.size());
  TEmissaoBordero r;
  r.CodEmpresa = "01";
  r.NumBord = "BO0000000001";
  // Without this flag the number would be treated as provisional. The counter already stands at 1,
  // so BO0000000001 would be replaced by the next number instead of being kept.
  r.Reemissao = true;
  r.DtPagto = QDate(2024, 3, 26);
  for (const TCandidatoBordero& c : emitidos) {
    TDocumentoBordero d;
    d.CodEmpresa = c.CodEmpresa;
    d.CodFornec = c.CodFornec;
    d.TipoDocto = c.TipoDocto;
    d.CodDocto = c.CodDocto;
    // Only the key fields and the mark are filled; amounts, Nominal and Observacao stay at their
    // defaults. The checks that follow look at number, flag and payment date alone.
    d.Marcado = c.CodDocto != "B1";
    r.Documentos << d;
  }
  EXPECT_EQ("BO0000000001", emite(r));
  EXPECT_EQ("BO0000000001", valor("SELECT NUMEROAP FROM FILIAIS WHERE CODEMPRESA = '01'").toString().trimmed());
  EXPECT_EQ((QStringList{"A1|BO0000000001|T", "A2||F", "B1||F"}),
            linhas("SELECT CODDOCTO, NUMEROAP, EMITIUAP FROM DOCUPAG ORDER BY CODDOCTO"));
  EXPECT_EQ((QStringList{"A1|2024-03-26"}), linhas("SELECT CODDOCTO, DT_PAGTO FROM BORDERO ORDER BY CODDOCTO"));

  // Cancellation: documents released, rows gone; an unknown number refused.
  EXPECT_EQ("Borderô \"BO0000000002\" não Existe!", mensagemDe([&] { bo.FCancelar("01", "BO0000000002"); }));
  // The number exists, but for company 01. A borderô is looked up by company and number together,
  // so another company's request must not cancel it.
  EXPECT_EQ("Borderô \"BO0000000001\" não Existe!", mensagemDe([&] { bo.FCancelar("02", "BO0000000001"); }));
  bo.FCancelar("01", "BO0000000001");
  EXPECT_EQ((QStringList{"A1||F", "A2||F", "B1||F"}),
            linhas("SELECT CODDOCTO, NUMEROAP, EMITIUAP FROM DOCUPAG ORDER BY CODDOCTO"));
  EXPECT_EQ(0, contagem("SELECT COUNT(*) FROM BORDERO"));
  // The released documents are candidates again.
  EXPECT_EQ(3, agrupa().documentos.size());
}

// Counter 100, borderôs 3 to 5 with 4 empty: cheques 101 and 103; a cheque
// issued once is refused the second time; cancellation is not stopped by the
// borderô's cheque, printed or not, and leaves it and its debit in place.
TEST_F(BdBordero, ChequesDosBorderosECancelamento)
{
  executar("UPDATE FILIAIS SET NUMEROAP = 'BO0000000002' WHERE CODEMPRESA = '01'");
  doc("000001", "A1", "C01", 100, "0001", "1", 0, 5, 2);
  doc("000002", "B1", "C02", 70);
  doc("000003", "G1", "C03", 10);
  const TAgrupamentoBordero a = agrupa();
  ASSERT_EQ(3, a.grupos.size());
  TEmissaoBordero e3 = emissao(a, "BO0000000003");
  // Longer than a cheque's payee: it comes back in upper case and cut to its first 20 characters,
  // "UM NOME DE PAGADOR B".
  e3.Nominal = "um nome de pagador bem comprido demais";
  emite(e3);
  // Nothing marked: the number is taken and the document released.
  TEmissaoBordero e4 = emissao(a, "BO0000000004");
  e4.Documentos[0].Marcado = false;
  EXPECT_EQ("BO0000000004", emite(e4));
  EXPECT_EQ("BO0000000004", valor("SELECT NUMEROAP FROM FILIAIS").toString().trimmed());
  EXPECT_EQ("F", valor("SELECT EMITIUAP FROM DOCUPAG WHERE CODDOCTO = 'B1'").toString().trimmed());
  // A provisional number above the counter is kept.
  EXPECT_EQ("BO0000000005", emite(emissao(a, "BO0000000005")));
  EXPECT_EQ((QStringList{"A1|BO0000000003", "B1|", "G1|BO0000000005"}),
            linhas("SELECT CODDOCTO, NUMEROAP FROM DOCUPAG ORDER BY CODDOCTO"));

  TBorderoBO bo(cn());
  // The argument 100 is the last cheque used. Cheque numbers follow the borderô's position in the
  // range: 3 gives 101, 4 would give 102, 5 gives 103. The empty borderô 4 yields no cheque but
  // still uses up its position, so the numbers have a gap.
  const QList<TChequeBordero> cheques =
    bo.FProporCheques("01", "BO0000000003", "BO0000000005", 100, "0001", "00001", "12345", QDate(2024, 3, 25));
  ASSERT_EQ(2, cheques.size());
  EXPECT_EQ("BO0000000003", cheques[0].NumBord);
  EXPECT_EQ(101, cheques[0].NumCheque);
  EXPECT_DOUBLE_EQ(100 - 2 + 5, cheques[0].Valor);
  EXPECT_EQ("UM NOME DE PAGADOR B", cheques[0].Nominal);
  EXPECT_EQ("BO0000000005", cheques[1].NumBord);
  EXPECT_EQ(103, cheques[1].NumCheque);

  // The cheque leaves two rows, the debit in MOVIBAN and the cheque in CHEMITI, both for 103.00.
  // This is the account's first movement, so the running balance is -103.00; the reconciled
  // balance stays at zero because the debit is not reconciled yet.
  bo.FEmitirCheque("01", cheques[0]);
  // The bank debit holds the account's running balance.
  EXPECT_EQ((QStringList{"01|0001|00001|12345|2024-03-25|001|101|D|103.00|N|N|01|||BO0000000003|01|Pgto. Ref. a "
                         "Diversos Documentos.|-103.00|0.00|-"}),
            linhas("SELECT CODEMPRESA, CODBANCO, CODAGEN, CONTA, DATAMOV, TIPOLANC, NUMDOC, DC, VALORMOV, CONCILIADO, "
                   "LANCAVULSO, CODMOEDA, CC, NUMORD2, NUMBORD, CODEMPRESAORIGEM, HISTORICO, VLRSALDO, "
                   "VLRSALDOCONCILIADO, CTCONTAB FROM MOVIBAN"));
  EXPECT_EQ((QStringList{"01|0001|00001|12345|101|BO0000000003|UM NOME DE PAGADOR B|2024-03-25|N|103.00|N"}),
            linhas("SELECT CODEMPRESA, CODBANCO, CODAGEN, CONTA, NUMCHEQUE, NUMORD, NOMINAL, DT_EMISSAO, EMITIDO, "
                   "VALORCHEQUE, GERARBANCO FROM CHEMITI"));
  EXPECT_EQ("Atenção : O Cheque: 101 referente ao Borderô BO0000000003 já foi emitido ! Cheque não reemitido.",
            mensagemDe([&] { bo.FEmitirCheque("01", cheques[0]); }));
  // The same cheque number for another borderô: refused by the bank debit.
  TChequeBordero outro = cheques[1];
  outro.NumCheque = 101;
  EXPECT_EQ("Atenção : O Cheque: 101 referente ao Borderô BO0000000005 já foi emitido ! Cheque não reemitido.",
            mensagemDe([&] { bo.FEmitirCheque("01", outro); }));
  // An account without branch.
  TChequeBordero semFilial = cheques[1];
  // Borderô 5 and cheque 103 are otherwise free to be issued, so the refusal can only come from
  // the account.
  semFilial.CodBanco = "0002";
  semFilial.CodAgen = "00002";
  semFilial.Conta = "999";
  EXPECT_EQ("Atenção: A Conta \"999\" não poderá emitir Cheques, pois a Empresa da mesma não foi inicializada !",
            mensagemDe([&] { bo.FEmitirCheque("01", semFilial); }));
  // The amount changed since the proposal.
  executar("UPDATE DOCUPAG SET JUROSMULTA = 1 WHERE CODDOCTO = 'G1'");
  EXPECT_TRUE(mensagemDe([&] { bo.FEmitirCheque("01", cheques[1]); }).startsWith("O valor do Borderô BO0000000005 mudou"));
  // Only the first cheque was written; none of the four refusals in between may leave a debit
  // behind.
  EXPECT_EQ(1, contagem("SELECT COUNT(*) FROM MOVIBAN"));

  // Cancelling releases the documents and leaves the cheques and bank debits
  // issued for the borderô as they are, printed or reconciled alike.
  const QString chequesEDebitos = QStringLiteral(
    "SELECT 'C', NUMORD, NUMCHEQUE, EMITIDO, VALORCHEQUE FROM CHEMITI UNION ALL "
    "SELECT 'M', NUMBORD, NUMDOC, CONCILIADO, VALORMOV FROM MOVIBAN ORDER BY 1, 2");
  bo.FCancelar("01", "BO0000000003");
  EXPECT_EQ((QStringList{"C|BO0000000003|101|N|103.00", "M|BO0000000003|101|N|103.00"}), linhas(chequesEDebitos));
  // A new proposal picks up the current amount, 11. Starting from 102 gives cheque 103 again,
  // since borderô 5 is now first in the range.
  const QList<TChequeBordero> de5 =
    bo.FProporCheques("01", "BO0000000005", "BO0000000005", 102, "0001", "00001", "12345", QDate(2024, 3, 25));
  ASSERT_EQ(1, de5.size());
  bo.FEmitirCheque("01", de5[0]);
  // Borderô 3 was cancelled with its debit open and its cheque unprinted. Here both are switched
  // to 'S' to cover the opposite state.
  executar("UPDATE MOVIBAN SET CONCILIADO = 'S' WHERE NUMBORD = 'BO0000000005'");
  executar("UPDATE CHEMITI SET EMITIDO = 'S' WHERE NUMORD = 'BO0000000005'");
  bo.FCancelar("01", "BO0000000005");
  // Borderô 4 needs no cancellation: nothing was marked in it, so it never had rows here.
  EXPECT_EQ(0, contagem("SELECT COUNT(*) FROM BORDERO"));
  EXPECT_EQ((QStringList{"A1||F", "B1||F", "G1||F"}),
            linhas("SELECT CODDOCTO, NUMEROAP, EMITIUAP FROM DOCUPAG ORDER BY CODDOCTO"));
  EXPECT_EQ((QStringList{"C|BO0000000003|101|N|103.00", "C|BO0000000005|103|S|11.00", "M|BO0000000003|101|N|103.00",
                         "M|BO0000000005|103|S|11.00"}),
            linhas(chequesEDebitos));
}

// A failure at each statement of the number spent by a cancelled print,
// issue, cheque and cancellation leaves the database as it was.
TEST_F(BdBordero, FalhaEmCadaComandoNaoDeixaMeioGravado)
{
  doc("000001", "A1", "C01", 100);
  doc("000002", "B1", "C01", 60);
  doc("000001", "A2", "C01", 40);
  const TAgrupamentoBordero a = agrupa();
  // FTomaNumero spends a number without issuing anything. Expecting exactly BO0000000001 also
  // shows that a failed attempt did not advance the counter, for it would otherwise answer with 2.
  teste::verificaFalhaEmCadaComando(conexao(), kBdTabelas,
                                    [&] { EXPECT_EQ("BO0000000001", TBorderoBO(cn()).FTomaNumero("01", "BO0000000001")); });
  // The check above spent number 1. With the counter cleared, the issue keeps BO0000000001, the
  // number that the cheque and cancellation steps name; otherwise it would be renumbered to 2.
  executar("UPDATE FILIAIS SET NUMEROAP = NULL WHERE CODEMPRESA = '01'");
  TEmissaoBordero e = emissao(a, "BO0000000001");
  // One unmarked document makes the issue also run the statements that release a payable, so these
  // are covered by the failures too.
  e.Documentos[1].Marcado = false;
  teste::verificaFalhaEmCadaComando(conexao(), kBdTabelas, [&] { emite(e); });
  const QList<TChequeBordero> cheques =
    TBorderoBO(cn()).FProporCheques("01", "BO0000000001", "BO0000000001", 10, "0001", "00001", "12345",
                                    QDate(2024, 3, 25));
  ASSERT_EQ(1, cheques.size());
  teste::verificaFalhaEmCadaComando(conexao(), kBdTabelas, [&] { TBorderoBO(cn()).FEmitirCheque("01", cheques[0]); });
  // Runs last because it needs the issued borderô, and with its cheque already written, so that
  // the cheque's survival can be counted afterwards.
  teste::verificaFalhaEmCadaComando(conexao(), kBdTabelas, [&] { TBorderoBO(cn()).FCancelar("01", "BO0000000001"); });
  EXPECT_EQ(0, contagem("SELECT COUNT(*) FROM BORDERO"));
  EXPECT_EQ(1, contagem("SELECT COUNT(*) FROM CHEMITI"));
}

// The same race on the embedded engine and through the server.
using BdBorderoNosDoisModos = TNosDoisModos<BdBordero>;
ORV_NOS_DOIS_MODOS(BdBorderoNosDoisModos);

// Two workstations issue the same provisional borderô: the second waits on
// the branch row, then gets the next number and finds the payable taken.
TEST_P(BdBorderoNosDoisModos, DuasEstacoesNaoDividemNumeroNemDocumento)
{
  doc("000001", "A1", "C01", 100);
  const TAgrupamentoBordero a = agrupa();
  const TEmissaoBordero e = emissao(a, "BO0000000001");
  std::unique_ptr<TConexaoBanco> outra(pgNovaConexao(caminhoBanco(), "CnOutraEstacao"));
  // The transaction is opened before the issue, so FEmitir works inside it and the lock on the
  // branch row lasts until confirmar() in the thread.
  outra->iniciarTransacao();
  EXPECT_EQ("BO0000000001", emite(e, outra.get())); // held, not committed

  std::atomic<bool> viuEspera{false};
  // A separate thread is needed because the main one blocks inside FEmitir until the first
  // workstation commits. It has its own connection, as the other two are busy.
  std::thread libera([&] {
    std::unique_ptr<TConexaoBanco> monitor(pgNovaConexao(caminhoBanco(), "CnMonitor"));
    // Polls up to 400 times at 25 ms, about ten seconds plus query time. If no wait is seen, it
    // commits all the same: the main thread is freed and the test fails on viuEspera instead of
    // hanging.
    for (int i = 0; i < 400 && !viuEspera; ++i) {
      TConsulta q(monitor.get());
      // State 1 is a running statement, here the one stuck on the lock. The monitor's own
      // connection is excluded because its query contains the searched text and would match
      // itself. The text must go on matching the locking SELECT on FILIAIS; if that is reworded,
      // the wait is never seen.
      q.setSQL("SELECT COUNT(*) FROM MON$STATEMENTS WHERE MON$STATE = 1 AND MON$ATTACHMENT_ID <> CURRENT_CONNECTION "
               "AND MON$SQL_TEXT CONTAINING 'FROM FILIAIS WHERE CODEMPRESA'");
      q.Open();
      viuEspera = q.Fields(0).AsInteger() > 0;
      if (!viuEspera) QThread::msleep(25);
    }
    outra->confirmar();
    monitor->desconectar();
  });
  TBorderoBO bo(cn());
  const QString msg = mensagemDe([&] { bo.FEmitir(e); });
  // The thread uses outra and viuEspera by reference, so it must end before they go out of scope;
  // destroying a thread that was not joined would also terminate the program.
  libera.join();
  EXPECT_TRUE(viuEspera);
  EXPECT_EQ("O documento DP A1 do fornecedor 000001 já está em outro borderô ou foi alterado por outro usuário.\r\n"
            "Localize os documentos novamente.",
            msg);
  // The refused issue must give back the number it had taken, so the counter stays at 1 and not 2.
  EXPECT_EQ("BO0000000001", valor("SELECT NUMEROAP FROM FILIAIS WHERE CODEMPRESA = '01'").toString().trimmed());
  EXPECT_EQ((QStringList{"A1|BO0000000001"}), linhas("SELECT CODDOCTO, NUMBORD FROM BORDERO"));
}

// Two workstations issue the same cheque number on one account: the account
// row is held, so exactly one debit is written.
TEST_P(BdBorderoNosDoisModos, DuasEstacoesNaoEmitemOMesmoCheque)
{
  doc("000001", "A1", "C01", 100);
  doc("000002", "B1", "C02", 50);
  const TAgrupamentoBordero a = agrupa();
  emite(emissao(a, "BO0000000001"));
  emite(emissao(a, "BO0000000002"));
  const QList<TChequeBordero> cheques =
    TBorderoBO(cn()).FProporCheques("01", "BO0000000001", "BO0000000002", 0, "0001", "00001", "12345",
                                    QDate(2024, 3, 25));
  ASSERT_EQ(2, cheques.size());
  // Cheque 1 is now claimed by both borderôs. They differ in number and document, so the only
  // thing the workstations compete for is the cheque on the account.
  TChequeBordero mesmo = cheques[1];
  mesmo.NumCheque = cheques[0].NumCheque;

  std::unique_ptr<TConexaoBanco> outra(pgNovaConexao(caminhoBanco(), "CnOutraEstacao"));
  outra->iniciarTransacao();
  // Held open like the issue in the previous test: the debit is written but not committed, and the
  // account row stays locked until the thread confirms.
  TBorderoBO(outra.get()).FEmitirCheque("01", cheques[0]);
  std::atomic<bool> viuEspera{false};
  std::thread libera([&] {
    std::unique_ptr<TConexaoBanco> monitor(pgNovaConexao(caminhoBanco(), "CnMonitor"));
    for (int i = 0; i < 400 && !viuEspera; ++i) {
      TConsulta q(monitor.get());
      // Same watch as in the issue race, but on the SELECT that locks the account row in CONTAS.
      // Seeing it wait proves that the second cheque was really stopped by the lock and did not
      // merely run later.
      q.setSQL("SELECT COUNT(*) FROM MON$STATEMENTS WHERE MON$STATE = 1 AND MON$ATTACHMENT_ID <> CURRENT_CONNECTION "
               "AND MON$SQL_TEXT CONTAINING 'FROM CONTAS WHERE CODBANCO'");
      q.Open();
      viuEspera = q.Fields(0).AsInteger() > 0;
      if (!viuEspera) QThread::msleep(25);
    }
    outra->confirmar();
    monitor->desconectar();
  });
  const QString msg = mensagemDe([&] { TBorderoBO(cn()).FEmitirCheque("01", mesmo); });
  libera.join();
  EXPECT_TRUE(viuEspera);
  EXPECT_EQ("Atenção : O Cheque: 1 referente ao Borderô BO0000000002 já foi emitido ! Cheque não reemitido.", msg);
  EXPECT_EQ(1, contagem("SELECT COUNT(*) FROM MOVIBAN"));
  EXPECT_EQ(1, contagem("SELECT COUNT(*) FROM CHEMITI"));
}

// The printed borderô of two suppliers, one of them with an edited interest
// and an unmarked document.
TEST(BdImpressao, BorderoDeDoisFornecedores)
{
  TDadosImpressaoBordero d;
  d.NumBord = "BO0000000012";
  d.DataPagto = "25/03/2024";
  d.VencIni = "01/03/2024";
  d.VencFim = "31/03/2024";
  d.Nominal = "BANCO ALFA";
  d.Observacao = "PAGAR ANTES DAS 10H";
  d.NomeEmpresa = "EMPRESA MODELO DE TESTES COMERCIAL LTDA";
  d.TituloPrograma = "Contas a Pagar";
  d.DescricaoCarteira = "COBRANCA SIMPLES BANCARIA";
  d.Reemissao = true;
  // Here the discount comes before the interest, the opposite of the fixture's doc(). Net is value
  // - discount + interest: 1234.50 - 10 + 2.50 = 1227.00 for NF100.
  const auto doc = [](const char* fornec, const char* nome, const char* docto, double valor, double desc, double juros,
                      bool marcado = true) {
    TDocumentoBordero x;
    x.CodEmpresa = "01";
    x.CodFornec = fornec;
    x.NomeFornec = nome;
    x.TipoDocto = "DP";
    x.CodDocto = docto;
    x.Valor = valor;
    x.Desconto = desc;
    x.Juros = juros;
    x.Liquido = valor - desc + juros;
    x.Marcado = marcado;
    return x;
  };
  d.Documentos = {doc("000001", "ALFA COMERCIO DE MATERIAIS ELETRICOS LTDA", "NF100", 1234.5, 10, 2.5),
                  doc("000001", "ALFA COMERCIO DE MATERIAIS ELETRICOS LTDA", "NF101", 99, 0, 0, false),
                  doc("000001", "ALFA COMERCIO DE MATERIAIS ELETRICOS LTDA", "NF102", 100, 0, 0),
                  doc("000002", "BETA SA", "B7", 50, 0, 0)};
  // Issue dates run parallel to Documentos by index, unmarked ones included. NF102 is at index 2
  // and prints 03/03/2024; skipping the unmarked NF101 when counting would shift the later dates.
  d.Emissoes = {QDate(2024, 3, 1), QDate(2024, 3, 2), QDate(2024, 3, 3), QDate(2024, 3, 4)};
  const TImpressaoBordero p = bordero::FMontaImpressao(d);
  EXPECT_EQ("BORDERO DE PAGAMENTO PARA O DIA: 25/03/2024", p.Titulo1);
  EXPECT_EQ("Nº BORDERO: BO0000000012 2ª via", p.Titulo2);
  // The company name is cut to 30 characters to fit the heading.
  EXPECT_EQ("EMPRESA MODELO DE TESTES COMER", p.Esquerda2);
  // NF101 is unmarked, so it has no line and its 99 is in no total: 1,234.50 + 100 = 1,334.50 for
  // the first supplier, and 50 more gives 1,384.50. Supplier names are cut at 28 characters and
  // the portfolio at 15. Columns are fixed, so spaces count in the comparison.
  const QString esperado = QString::fromUtf8(
    "000001  -ALFA COMERCIO DE MATERIAIS E   NF100            DP    01/03/2024   1.234,50       10,00       2,50    1.227,00\n"
    "000001  -ALFA COMERCIO DE MATERIAIS E   NF102            DP    03/03/2024     100,00        0,00       0,00      100,00\n"
    "          PM/ TOTAL DO FORNECEDOR: -ALFA COMERCIO DE MATERIAIS E            1.334,50       10,00       2,50    1.327,00\n"
    "\n"
    "\n"
    "000002  -BETA SA                        B7               DP    04/03/2024      50,00        0,00       0,00       50,00\n"
    "          PM/ TOTAL DO FORNECEDOR: -BETA SA                                    50,00        0,00       0,00       50,00\n"
    "\n"
    "\n"
    "========================================================================================================================\n"
    "Vencimento: 01/03/2024 a  31/03/2024\n"
    "O cheque será nominal a: BANCO ALFA\n"
    "Carteira: COBRANCA SIMPLE                                     PM/ TOTAL-->  1.384,50       10,00       2,50    1.377,00\n"
    "Observacao: PAGAR ANTES DAS 10H\n"
    "========================================================================================================================\n"
    "  \n"
    "  \n"
    "  \n"
    "  \n"
    "          __________________________________    __________________________________________\n"
    "                 T E S O U R A R I A                    ASSINATURAS AUTORIZADAS\n"
    "\f");
  EXPECT_EQ(esperado.toStdString(), p.Linhas.join('\n').toStdString());

  // No value: no total line, no closing block.
  d.Documentos = {doc("000003", "GAMA", "Z1", 0, 0, 0)};
  d.DescricaoCarteira.clear();
  EXPECT_EQ((QStringList{"000003  -GAMA                           Z1               DP    01/03/2024       0,00        0,00       0,00        0,00"}),
            bordero::FMontaImpressao(d).Linhas);
}

// The report lists the numbered payables by number; a stop request prints
// the interruption line.
TEST_F(BdBordero, RelatorioDeBorderosEmitidos)
{
  // B1 is inserted before A1 although it comes after it in the report, so the order cannot come
  // from insertion.
  doc("000002", "B1", "C01", 50);
  doc("000001", "A1", "C01", 1234.5, "0001", "1", 0, 0, 4.5);
  // Never issued, so it has no number and must not appear in the report.
  doc("000003", "G1", "C02", 10);
  const TAgrupamentoBordero a = agrupa();
  emite(emissao(a, "BO0000000001"));
  // Empty dates mean no limit and show in the title as 1901 to 2999. The value printed is net: A1
  // gives 1234.50 - 4.50 = 1,230.00.
  const TRelatorioBorderosEmitidos r = FRelatorioBorderosEmitidos(cn(), "01", "01", {}, {});
  EXPECT_EQ("Borderos Emitidos( Periodo de: 01/01/1901 a 01/01/2999", r.Titulo1);
  EXPECT_EQ((QStringList{
              "01    BO0000000001  000001 ALFA LTDA                      A1                DP     1.230,00      20/03/2024",
              "01    BO0000000001  000002 BETA SA                        B1                DP        50,00      20/03/2024",
              "", "\f"}),
            r.Linhas);
  // Counts the calls to the stop request: the first answers false, so A1 is printed in full, and
  // the second answers true, which interrupts at B1. The name hides the fixture's linhas() from
  // here on.
  int linhas = 0;
  const TRelatorioBorderosEmitidos parado =
    FRelatorioBorderosEmitidos(cn(), "01", "01", {}, {}, [&] { return ++linhas > 1; });
  EXPECT_TRUE(parado.Interrompido);
  ASSERT_EQ(3, parado.Linhas.size());
  // The line in progress ended at column 111, then the interruption on a line of its own.
  EXPECT_EQ(QString(111, ' '), parado.Linhas[1]);
  EXPECT_EQ("**** RELATORIO INTERROMPIDO PELO USUARIO ****", parado.Linhas[2]);
}
