// The ICMS group of an item: the CST and CSOSN table with the substitution,
// FCP, deferral, relief and monophasic parts, ICMSST for items passed on,
// the MVA rule read once per document, and each group valid in the sample.
#include "UNFeImpostosTeste.h"
#include "core/base/UExcecao.h"

namespace {

// Fixture for the ICMS group of one item. Its base map holds each item column the cases vary, so a
// case names just what it changes and item(base) undoes it afterwards; a case that sets a column
// outside the map would leak into the next. The numbers differ where the code must choose: ALIQICM
// is 12 and the ST rate 18, and the MVA is 40 from PERCBASESUBSTRIBSAIDA but 35 from
// PERCIVASUBSTRIBSAIDA, so the expected text shows which column was read.
class IcmsNFe : public ImpostosNFe {
protected:
  // The item every case starts from: a sale of 10 units at 50.
  const V base = {{"CODTRIBUT", "000"},
                  {"CODCSOSN", "0102"},
                  {"VLRBASEICMS", 500},
                  {"ALIQICM", 12},
                  {"VLRICMS", 60},
                  {"PERCBASEICMS", 100},
                  {"VLRBASEICMSST", 700},
                  {"VLRICMSST", 24},
                  {"PERCICMSSUBSTRIBSAIDA", 18},
                  {"PERCBASESUBSTRIBSAIDA", 140},
                  {"PERCIVASUBSTRIBSAIDA", 35},
                  {"PERCBASEREDST", 0},
                  {"ALIQFCP", 2},
                  {"VALORFCP", 10},
                  {"ALIQFCPST", 2},
                  {"VALORFCPST", 4},
                  {"PERCDIFERIM", 0},
                  {"VALORICMSDIFERIM", 0},
                  {"ICMSDESONERADO", 0},
                  {"VLRICMSDESONERADO", 0},
                  {"MOTIVODESONERACAO", 0},
                  {"VLRAPROVCREDITOICMS", 3.5},
                  {"BCMONORET", 0},
                  {"ADREMICMSRET", 0},
                  {"ICMSMONORET", 0}};

  void SetUp() override
  {
    // The parent goes first: the statements below rely on its database and on the codes in n.
    ImpostosNFe::SetUp();
    // This rate comes out as pCredSN=1.25 in CSOSN 101, 201 and 900.
    executar(QStringLiteral("UPDATE PARANFE SET ALIQCREDITO = 1.25 WHERE CODEMPRESA = '01'"));
    // Deleting before inserting leaves exactly one detail row, which is why the later updates of
    // PRODUTODETALHE can do without a WHERE.
    executar(QStringLiteral("DELETE FROM PRODUTODETALHE"));
    inserir("PRODUTODETALHE", {{"CODPROD", n.codProd}, {"VLRPAUTAFISCAL", 0}, {"PRECOMAXVENDA", 0}});
  }
  // Puts the item, product, customer, regime and price rows back to the starting state. SetUp does
  // not call it, so each test does so first. It leaves PARACAD, PARANF, PARAFAT and CDOPERC alone;
  // a test that changes those between cases has to put them back itself.
  void reiniciar()
  {
    item(base);
    // A SUBSTRIB of S left over from an earlier case would send a later CST 41 or 60 to ICMSST.
    produto({{"SUBSTRIB", "N"}, {"CODPRODANP", ""}});
    // The default sale is interstate and to a contributor: SP is not the branch's state, which is
    // RS. Cases inside the state set ESTADO to RS.
    cliente({{"ESTADO", "SP"}, {"TIPOCLIENTE", "1"}, {"CONTRIBUINTEICMS", 1}});
    // With 2 here even CRT 1 follows the CST, so the value has to return to 1 before the CSOSN
    // cases.
    executar(QStringLiteral("UPDATE PARANFE SET CODREGTRIBUT = '1' WHERE CODEMPRESA = '01'"));
    // Either price, if left above zero, would replace the MVA as the way the ST base is formed and
    // drop pMVAST from the text.
    executar(QStringLiteral("UPDATE PRODUTODETALHE SET VLRPAUTAFISCAL = 0, PRECOMAXVENDA = 0"));
  }
};

// The 4.00 is the stored VALORFCPST, not 2% of 700, which would be 14. As a plain char pointer it
// needs a QString on one side of each +, hence the QString(kFcpST) where a literal stands to its
// left.
const char* const kFcpST = "vBCFCPST=700.00 pFCPST=2.00 vFCPST=4.00";

} // namespace

// Runs each row of the table through icms() and compares the whole group as text, so a missing,
// extra or reordered element fails the case. The item code is split on the way: CODTRIBUT 110
// gives orig=1 and CST=10, and CODCSOSN 2103 gives orig=2 and CSOSN=103.
TEST_F(IcmsNFe, TabelaDeCSTECSOSN)
{
  // One row of the table: what differs from the starting state, and the text and schema result
  // that must follow.
  struct Caso {
    const char* nome;
    // CRT 3 takes the CST and CRT 1 the CSOSN, with two exceptions in the table: CODREGTRIBUT 2,
    // and CST 61, which gives ICMS61 although the item still holds CSOSN 0102.
    const char* crt;
    // Columns laid over the starting rows; those not named keep the values reiniciar() gave them.
    V item, produto, cliente;
    const char* sql; // a parameter changed for the case
    // The amounts are those after rounding. A VLRICMS of 1.0049 becomes 1.005 at three places and
    // then 1.01 at two; rounding once to two places would give 1.00.
    QString esperado;
    // False just for the two codes without a group: CST 02 writes an ICMS02 the schema refuses,
    // and CSOSN 999 leaves ICMS empty.
    bool valido = true;
  };
  // The ST part as most ST cases expect it. The MVA is the base percentage less 100, so 140 gives
  // 40.00; a percentage of exactly 100 gives 100.00 and not zero. CST 10 can't use this text
  // unless SUBSTRIBSAIDA is S, because otherwise its pICMSST is the item's own 12.00. When the ST
  // rate is 0, CSOSN 203 takes the rate of the customer's state.
  const QString st = QStringLiteral("modBCST=4 pMVAST=40.00 vBCST=700.00 pICMSST=18.00 vICMSST=24.00");
  // The item's own ICMS. pRedBC stands apart because it is 100 less PERCBASEICMS: 80 gives 20.00.
  // CST 51 also writes vICMSOp, the ICMS before deferral, here 60 + 20 = 80.00.
  const QString proprio = QStringLiteral("vBC=500.00 pICMS=12.00 vICMS=60.00");
  // Several codes share a group: CST 40, 41 and 50 use ICMS40, CSOSN 103, 300 and 400 use
  // ICMSSN102, and 202 and 203 use ICMSSN202. For a product with SUBSTRIB S, CST 41 and 60 become
  // ICMSST when the customer is in another state; inside the state CST 60 does so just for a
  // listed CODPRODANP. Prices count from a threshold: a VLRPAUTAFISCAL of 0.0005 changes nothing,
  // while 0.01 gives modBC=1 and modBCST=5.
  const QList<Caso> casos = {
    {"CST 00", "3", {}, {}, {}, nullptr,
     "ICMS[ICMS00[orig=0 CST=00 modBC=3 " + proprio + " pFCP=2.00 vFCP=10.00]]"},
    {"CRT 1 com CODREGTRIBUT 2 segue o CST", "1", {}, {}, {}, "UPDATE PARANFE SET CODREGTRIBUT = '2'",
     "ICMS[ICMS00[orig=0 CST=00 modBC=3 " + proprio + " pFCP=2.00 vFCP=10.00]]"},
    {"CST 10 sem SubsTribSaida leva pICMS", "3", {{"CODTRIBUT", "110"}}, {}, {}, nullptr,
     "ICMS[ICMS10[orig=1 CST=10 modBC=3 " + proprio +
       " vBCFCP=500.00 pFCP=2.00 vFCP=10.00 modBCST=4 pMVAST=40.00 vBCST=700.00 pICMSST=12.00 vICMSST=24.00 " +
       kFcpST + "]]"},
    {"CST 10 com SubsTribSaida", "3", {{"CODTRIBUT", "010"}}, {}, {}, "UPDATE PARACAD SET SUBSTRIBSAIDA = 'S'",
     "ICMS[ICMS10[orig=0 CST=10 modBC=3 " + proprio + " vBCFCP=500.00 pFCP=2.00 vFCP=10.00 " + st + " " + kFcpST +
       "]]"},
    {"CST 10 pela regra do MVA do produto", "3", {{"CODTRIBUT", "010"}}, {}, {}, "UPDATE PARANF SET USASTNASAIDAPORUF = 'S'",
     "ICMS[ICMS10[orig=0 CST=10 modBC=0 " + proprio +
       " vBCFCP=500.00 pFCP=2.00 vFCP=10.00 modBCST=4 pMVAST=35.00 vBCST=700.00 pICMSST=12.00 vICMSST=24.00 " +
       kFcpST + "]]"},
    // An FCP-ST rate without an FCP-ST value (or without an ST base): the
    // three FCP-ST elements go together or not at all, as the schema takes them.
    {"CST 10 com alíquota de FCP-ST e valor zero", "3", {{"CODTRIBUT", "010"}, {"VALORFCPST", 0}}, {}, {}, nullptr,
     "ICMS[ICMS10[orig=0 CST=10 modBC=3 " + proprio +
       " vBCFCP=500.00 pFCP=2.00 vFCP=10.00 modBCST=4 pMVAST=40.00 vBCST=700.00 pICMSST=12.00 vICMSST=24.00]]"},
    {"CST 70 com FCP-ST sem base de ST", "3", {{"CODTRIBUT", "070"}, {"PERCBASEICMS", 80}, {"VLRBASEICMSST", 0}}, {}, {},
     nullptr,
     "ICMS[ICMS70[orig=0 CST=70 modBC=3 pRedBC=20.00 " + proprio +
       " vBCFCP=500.00 pFCP=2.00 vFCP=10.00 modBCST=4 pMVAST=40.00 vBCST=0.00 pICMSST=18.00 vICMSST=24.00]]"},
    {"CSOSN 202 com alíquota de FCP-ST e valor zero", "1", {{"CODCSOSN", "0202"}, {"VALORFCPST", 0}}, {}, {}, nullptr,
     "ICMS[ICMSSN202[orig=0 CSOSN=202 " + st + "]]"},
    {"CST 20 reduzido, FCP zerado ao não contribuinte de outro estado", "3",
     {{"CODTRIBUT", "020"}, {"PERCBASEICMS", 80}}, {}, {{"TIPOCLIENTE", "0"}, {"CONTRIBUINTEICMS", 0}}, nullptr,
     "ICMS[ICMS20[orig=0 CST=20 modBC=3 pRedBC=20.00 " + proprio + " vBCFCP=0 pFCP=0.00 vFCP=0]]"},
    {"CST 20 ao não contribuinte do estado mantém o FCP", "3",
     {{"CODTRIBUT", "020"}, {"PERCBASEICMS", 80}}, {}, {{"ESTADO", "RS"}, {"TIPOCLIENTE", "0"}, {"CONTRIBUINTEICMS", 0}},
     nullptr, "ICMS[ICMS20[orig=0 CST=20 modBC=3 pRedBC=20.00 " + proprio + " vBCFCP=500.00 pFCP=2.00 vFCP=10.00]]"},
    {"CST 30 sem pRedBCST", "3", {{"CODTRIBUT", "030"}, {"PERCBASEREDST", 10}}, {}, {}, nullptr,
     "ICMS[ICMS30[orig=0 CST=30 " + st + " " + kFcpST + "]]"},
    {"CST 40 sem desoneração", "3", {{"CODTRIBUT", "040"}}, {}, {}, nullptr, "ICMS[ICMS40[orig=0 CST=40]]"},
    {"CST 40 desonerado", "3",
     {{"CODTRIBUT", "040"}, {"ICMSDESONERADO", 1}, {"VLRICMSDESONERADO", 5}, {"MOTIVODESONERACAO", 9}}, {}, {},
     nullptr, "ICMS[ICMS40[orig=0 CST=40 vICMSDeson=5.00 motDesICMS=9]]"},
    {"CST 50", "3", {{"CODTRIBUT", "050"}}, {}, {}, nullptr, "ICMS[ICMS40[orig=0 CST=50]]"},
    {"CST 41 substituto para outro estado", "3", {{"CODTRIBUT", "041"}}, {{"SUBSTRIB", "S"}}, {}, nullptr,
     "ICMS[ICMSST[orig=0 CST=41 vBCSTRet=0.00 pST=0.00 vICMSSubstituto=0.00 vICMSSTRet=0.00 vBCSTDest=0.00 "
     "vICMSSTDest=0.00]]"},
    {"CST 41 substituto no estado", "3", {{"CODTRIBUT", "041"}}, {{"SUBSTRIB", "S"}}, {{"ESTADO", "RS"}}, nullptr,
     "ICMS[ICMS40[orig=0 CST=41]]"},
    {"CST 60 combustível listado no estado", "3", {{"CODTRIBUT", "060"}},
     {{"SUBSTRIB", "S"}, {"CODPRODANP", "210203001"}}, {{"ESTADO", "RS"}}, nullptr,
     "ICMS[ICMSST[orig=0 CST=60 vBCSTRet=0.00 pST=0.00 vICMSSubstituto=0.00 vICMSSTRet=0.00 vBCSTDest=0.00 "
     "vICMSSTDest=0.00]]"},
    {"CST 60 combustível listado para outro estado", "3", {{"CODTRIBUT", "060"}},
     {{"SUBSTRIB", "S"}, {"CODPRODANP", "210203001"}}, {}, nullptr,
     "ICMS[ICMSST[orig=0 CST=60 vBCSTRet=0.00 pST=0.00 vICMSSubstituto=0.00 vICMSSTRet=0.00 vBCSTDest=0.00 "
     "vICMSSTDest=0.00]]"},
    {"CST 60 não listado no estado", "3", {{"CODTRIBUT", "060"}}, {{"SUBSTRIB", "S"}, {"CODPRODANP", "999999999"}},
     {{"ESTADO", "RS"}}, nullptr, "ICMS[ICMS60[orig=0 CST=60]]"},
    {"CST 60 não listado para outro estado", "3", {{"CODTRIBUT", "060"}}, {{"SUBSTRIB", "S"}}, {}, nullptr,
     "ICMS[ICMSST[orig=0 CST=60 vBCSTRet=0.00 pST=0.00 vICMSSubstituto=0.00 vICMSSTRet=0.00 vBCSTDest=0.00 "
     "vICMSSTDest=0.00]]"},
    {"CST 60 sem substituição para outro estado", "3", {{"CODTRIBUT", "060"}}, {}, {}, nullptr,
     "ICMS[ICMS60[orig=0 CST=60]]"},
    {"CST 51 diferido", "3",
     {{"CODTRIBUT", "051"}, {"PERCBASEICMS", 100}, {"PERCDIFERIM", 33.3333}, {"VALORICMSDIFERIM", 20}}, {}, {},
     nullptr,
     "ICMS[ICMS51[orig=0 CST=51 modBC=3 pRedBC=0.00 vBC=500.00 pICMS=12.00 vICMSOp=80.00 pDif=33.3333 "
     "vICMSDif=20.00 vICMS=60.00 vBCFCP=500.00 pFCP=2.00 vFCP=10.00]]"},
    {"CST 51 sem diferimento", "3", {{"CODTRIBUT", "051"}, {"PERCBASEICMS", 90}}, {}, {}, nullptr,
     "ICMS[ICMS51[orig=0 CST=51 modBC=3 pRedBC=10.00 vBC=500.00 pICMS=12.00 vICMSOp=60.00 pDif=0.0000 "
     "vICMSDif=0.00 vICMS=60.00 vBCFCP=500.00 pFCP=2.00 vFCP=10.00]]"},
    {"CST 61 sob CRT 1", "1", {{"CODTRIBUT", "061"}, {"BCMONORET", 100}, {"ADREMICMSRET", 1.2345}, {"ICMSMONORET", 123.45}},
     {}, {}, nullptr, "ICMS[ICMS61[orig=0 CST=61 qBCMonoRet=100.0000 adRemICMSRet=1.2345 vICMSMonoRet=123.45]]"},
    {"CST 70", "3", {{"CODTRIBUT", "070"}, {"PERCBASEICMS", 80}, {"PERCBASEREDST", 10}}, {}, {}, nullptr,
     "ICMS[ICMS70[orig=0 CST=70 modBC=3 pRedBC=20.00 " + proprio +
       " vBCFCP=500.00 pFCP=2.00 vFCP=10.00 modBCST=4 pMVAST=40.00 pRedBCST=10.00 vBCST=700.00 pICMSST=18.00 "
       "vICMSST=24.00 " + kFcpST + "]]"},
    // A cent's fraction of ST writes no ST part, nor the FCP-ST that belongs to it.
    // A CST of no group of its own gives a group of its name, empty, for the schema to refuse.
    {"CST 02 sem grupo", "3", {{"CODTRIBUT", "002"}}, {}, {}, nullptr, "ICMS[ICMS02[orig=0 CST=02]]", false},
    {"CST 90 sem ST", "3", {{"CODTRIBUT", "090"}, {"VLRICMSST", 0.0009}}, {}, {}, nullptr,
     "ICMS[ICMS90[orig=0 CST=90 modBC=3 " + proprio + " vBCFCP=500.00 pFCP=2.00 vFCP=10.00]]"},
    {"CST 90 com ST", "3", {{"CODTRIBUT", "090"}}, {}, {}, nullptr,
     "ICMS[ICMS90[orig=0 CST=90 modBC=3 " + proprio + " vBCFCP=500.00 pFCP=2.00 vFCP=10.00 " + st + " " + kFcpST +
       "]]"},
    {"pauta de 0.0005 não conta", "3", {{"CODTRIBUT", "000"}}, {}, {}, "UPDATE PRODUTODETALHE SET VLRPAUTAFISCAL = 0.0005",
     "ICMS[ICMS00[orig=0 CST=00 modBC=3 " + proprio + " pFCP=2.00 vFCP=10.00]]"},
    {"pauta", "3", {{"CODTRIBUT", "010"}}, {}, {}, "UPDATE PRODUTODETALHE SET VLRPAUTAFISCAL = 0.01",
     "ICMS[ICMS10[orig=0 CST=10 modBC=1 " + proprio +
       " vBCFCP=500.00 pFCP=2.00 vFCP=10.00 modBCST=5 vBCST=700.00 pICMSST=12.00 vICMSST=24.00 " + kFcpST + "]]"},
    {"preço máximo sem pauta", "3", {{"CODTRIBUT", "030"}}, {}, {}, "UPDATE PRODUTODETALHE SET PRECOMAXVENDA = 60",
     "ICMS[ICMS30[orig=0 CST=30 modBCST=0 vBCST=700.00 pICMSST=18.00 vICMSST=24.00 " + QString(kFcpST) + "]]"},
    {"PercBaseST 100 dá MVA 100", "3", {{"CODTRIBUT", "030"}, {"PERCBASESUBSTRIBSAIDA", 100}}, {}, {}, nullptr,
     "ICMS[ICMS30[orig=0 CST=30 modBCST=4 pMVAST=100.00 vBCST=700.00 pICMSST=18.00 vICMSST=24.00 " +
       QString(kFcpST) + "]]"},
    {"vICMS arredondado a 3 e depois a 2 casas", "3", {{"CODTRIBUT", "000"}, {"VLRICMS", 1.0049}}, {}, {}, nullptr,
     "ICMS[ICMS00[orig=0 CST=00 modBC=3 vBC=500.00 pICMS=12.00 vICMS=1.01 pFCP=2.00 vFCP=10.00]]"},
    {"sem FCP quando VALORFCP é 0", "3", {{"CODTRIBUT", "000"}, {"VALORFCP", 0}}, {}, {}, nullptr,
     "ICMS[ICMS00[orig=0 CST=00 modBC=3 " + proprio + "]]"},
    {"CSOSN 101", "1", {{"CODCSOSN", "0101"}}, {}, {}, nullptr,
     "ICMS[ICMSSN101[orig=0 CSOSN=101 pCredSN=1.25 vCredICMSSN=3.50]]"},
    {"CSOSN 103", "1", {{"CODCSOSN", "2103"}}, {}, {}, nullptr, "ICMS[ICMSSN102[orig=2 CSOSN=103]]"},
    {"CSOSN 300", "1", {{"CODCSOSN", "0300"}}, {}, {}, nullptr, "ICMS[ICMSSN102[orig=0 CSOSN=300]]"},
    {"CSOSN 400", "1", {{"CODCSOSN", "0400"}}, {}, {}, nullptr, "ICMS[ICMSSN102[orig=0 CSOSN=400]]"},
    {"CSOSN 202", "1", {{"CODCSOSN", "0202"}}, {}, {}, nullptr,
     "ICMS[ICMSSN202[orig=0 CSOSN=202 " + st + " " + kFcpST + "]]"},
    {"CSOSN 201", "1", {{"CODCSOSN", "0201"}}, {}, {}, nullptr,
     "ICMS[ICMSSN201[orig=0 CSOSN=201 " + st + " " + kFcpST + " pCredSN=1.25 vCredICMSSN=3.50]]"},
    {"CSOSN 203 sem alíquota ST toma a do estado do cliente", "1", {{"CODCSOSN", "0203"}, {"PERCICMSSUBSTRIBSAIDA", 0}},
     {}, {}, nullptr,
     "ICMS[ICMSSN202[orig=0 CSOSN=203 modBCST=4 pMVAST=40.00 vBCST=700.00 pICMSST=18.00 vICMSST=24.00 " +
       QString(kFcpST) + "]]"},
    {"CSOSN 900", "1", {{"CODCSOSN", "0900"}, {"PERCBASEICMS", 100}}, {}, {}, nullptr,
     "ICMS[ICMSSN900[orig=0 CSOSN=900 modBC=0 vBC=500.00 pRedBC=0.00 pICMS=12.00 vICMS=60.00 " + st + " " + kFcpST +
       " pCredSN=1.25 vCredICMSSN=3.50]]"},
    {"CSOSN 900 sem ST", "1", {{"CODCSOSN", "0900"}, {"VLRICMSST", 0.0009}}, {}, {}, nullptr,
     "ICMS[ICMSSN900[orig=0 CSOSN=900 modBC=0 vBC=500.00 pRedBC=0.00 pICMS=12.00 vICMS=60.00 pCredSN=1.25 "
     "vCredICMSSN=3.50]]"},
    {"CSOSN desconhecido deixa ICMS vazio", "1", {{"CODCSOSN", "0999"}}, {}, {}, nullptr, "ICMS=", false},
  };
  for (const Caso& c : casos) {
    // The reset comes before the overlays, or it would wipe out the case's own values.
    reiniciar();
    item(c.item);
    if (!c.produto.isEmpty()) produto(c.produto);
    if (!c.cliente.isEmpty()) cliente(c.cliente);
    // Runs after the reset for the same reason: CODREGTRIBUT and the two prices would otherwise be
    // back at their defaults before icms() reads them.
    if (c.sql) executar(QString::fromLatin1(c.sql));
    EXPECT_EQ(icms(QString::fromLatin1(c.crt)), c.esperado) << c.nome;
    // Has to follow the icms() call above, which leaves the schema's message for this group in
    // validacao; an empty message means valid.
    EXPECT_EQ(validacao.isEmpty(), c.valido) << c.nome << ": " << validacao.toStdString();
    // reiniciar() does not cover these two parameters. Without this the S of one CST 10 case would
    // change the ST rate or the MVA of the cases after it.
    executar(QStringLiteral("UPDATE PARACAD SET SUBSTRIBSAIDA = 'N'"));
    executar(QStringLiteral("UPDATE PARANF SET USASTNASAIDAPORUF = 'N'"));
  }
}

// The last two characters, X0, are no number. The conversion error must reach the caller rather
// than yield a group with a made-up CST.
TEST_F(IcmsNFe, CSTQueNaoENumeroInterrompeOItem)
{
  reiniciar();
  item({{"CODTRIBUT", "0X0"}});
  EXPECT_THROW(icms(), EConversao);
}

// Follows the choice between the two MVA sources through pMVAST alone: 40.00 is
// PERCBASESUBSTRIBSAIDA less 100, and 35.00 is the product's PERCIVASUBSTRIBSAIDA. The steps build
// on each other's parameters, so their order matters.
TEST_F(IcmsNFe, RegraDoMVALidaUmaVezPorDocumento)
{
  reiniciar();
  // CST 30 writes the ST part without the item's own ICMS, and base already has the values it
  // needs.
  item({{"CODTRIBUT", "030"}});
  novoDocumento = true;
  EXPECT_TRUE(icms().contains(QLatin1String("pMVAST=40.00")));
  // Within the document the parameters read on its first item hold.
  novoDocumento = false;
  executar(QStringLiteral("UPDATE PARANF SET USASTNASAIDAPORUF = 'S'"));
  EXPECT_TRUE(icms().contains(QLatin1String("pMVAST=40.00")));
  // The next document reads them again.
  novoDocumento = true;
  // The flag stays true from here on. If it were false, the 35.00 held from this call would
  // satisfy the next check without the return being looked at.
  EXPECT_TRUE(icms().contains(QLatin1String("pMVAST=35.00")));
  // A purchase return takes the product's MVA.
  executar(QStringLiteral("UPDATE PARANF SET USASTNASAIDAPORUF = 'N'"));
  // USASTNASAIDAPORUF is back to N just above, so the 35.00 can come from DEVCMP alone.
  executar(QStringLiteral("UPDATE CDOPERC SET DEVCMP = 'S' WHERE CODOPER = '%1'").arg(n.codOper));
  EXPECT_TRUE(icms().contains(QLatin1String("pMVAST=35.00")));
  // The first three parameters together; a reduced-base operation breaks the rule.
  executar(QStringLiteral("UPDATE CDOPERC SET DEVCMP = 'N', ICMSBASEREDUZIDA = 'N' WHERE CODOPER = '%1'").arg(n.codOper));
  // DEVCMP is N again by now, which leaves this parameter, SUBSTRIBSAIDA and the operation's
  // ICMSBASEREDUZIDA to decide.
  executar(QStringLiteral("UPDATE PARAFAT SET USARMVACADPRODREDUCAOBASE = 'S'"));
  executar(QStringLiteral("UPDATE PARACAD SET SUBSTRIBSAIDA = 'S'"));
  EXPECT_TRUE(icms().contains(QLatin1String("pMVAST=35.00")));
  // Only the operation changes here, so the return to 40.00 is due to ICMSBASEREDUZIDA.
  executar(QStringLiteral("UPDATE CDOPERC SET ICMSBASEREDUZIDA = 'S' WHERE CODOPER = '%1'").arg(n.codOper));
  EXPECT_TRUE(icms().contains(QLatin1String("pMVAST=40.00")));
}
