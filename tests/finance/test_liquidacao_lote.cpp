// The road of a batch liquidation through the financial records on a real
// database: what it writes, how everything is found again by the liquidation
// number (through the links, or through the older LIQLOTEPAGAR), and that a
// failure anywhere leaves nothing of it behind.
#include "UBancoTeste.h"
#include "ULiquidacaoTeste.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexao.h"
#include "core/bd/UConsulta.h"
#include "finance/cheques/UChemiti.h"
#include "finance/cheques/UChemitiDAO.h"
#include "finance/cheques/UPredata.h"
#include "finance/cheques/UPredataDao.h"
#include "finance/liquidacao/ULiqlotepagarportipo.h"
#include "finance/liquidacao/ULiqlotepagarportipoDAO.h"
#include "finance/moviban/UMoviban.h"
#include "finance/moviban/UMovibanDao.h"
#include "finance/movimen/UMovimenDao.h"
#include "finance/movipag/UMovipag.h"
#include "finance/movipag/UMovipagDao.h"

class LiquidacaoEmLote : public TesteComBanco {
protected:
  void SetUp() override
  {
    TesteComBanco::SetUp();
    cn = TConexao::get()->getConexao();
    for (const char* d : {"NF100", "NF101", "NF102"}) teste::criaPagavel(cn, "01", QString::fromLatin1(d), 200);
    teste::criaPagavel(cn, "02", "NF100", 300);
  }

  // A bank movement written directly, as older liquidations and other windows left them.
  void bancoDireto(const QString& empresa, const QString& numord, double valor)
  {
    TConsulta q(cn);
    q.setSQL(QStringLiteral("INSERT INTO MOVIBAN (CODEMPRESA, CODBANCO, CODAGEN, CONTA, DATAMOV, NUMORD, TIPOLANC, DC, "
                            "VALORMOV) VALUES (:EMPRESA, '0001', '00001', '12345', '2024-05-10', :NUMORD, '001', 'D', :VALOR)"));
    q.ParamByName("EMPRESA").setAsString(empresa);
    q.ParamByName("NUMORD").setAsString(numord);
    q.ParamByName("VALOR").setAsFloat(valor);
    q.ExecSQL();
  }

  // An older liquidation's row, as LIQLOTEPAGAR keeps those recorded before the links.
  void liquidacaoAntiga(const QString& empresa, int numero, const QString& ban1, const QString& ban2)
  {
    TConsulta q(cn);
    q.setSQL(QStringLiteral("INSERT INTO LIQLOTEPAGAR (CODEMPRESA, ORDEMLIQPAGAR, NUMORDBAN1, NUMORDBAN2) "
                            "VALUES (:EMPRESA, :NUMERO, :BAN1, :BAN2)"));
    q.ParamByName("EMPRESA").setAsString(empresa);
    q.ParamByName("NUMERO").setAsInteger(numero);
    q.ParamByName("BAN1").setAsString(ban1);
    q.ParamByName("BAN2").setAsString(ban2);
    q.ExecSQL();
  }

  TConexaoBanco* cn = nullptr;
};

TEST_F(LiquidacaoEmLote, GravaTudoNaMesmaTransacaoEEncontraPeloNumero)
{
  teste::TPedidoLote pedido;
  pedido.documentos = QStringList{"NF100", "NF101"};
  pedido.numChequePredatado = "000123";
  pedido.numChequeEmitido = "000777";
  pedido.valorCaixa = 300;  // with the cheque's 100, what the two payables add up to
  const teste::TResultadoLote r = teste::liquidaEmLote(cn, pedido);
  ASSERT_GT(r.numero, 0);

  // The payables were paid; the third one and the other branch's stay open.
  EXPECT_EQ(2, valor("SELECT COUNT(*) FROM DOCUPAG WHERE SITUACAO = '2' AND VALORPAGO = 200").toInt());
  EXPECT_EQ(2, valor("SELECT COUNT(*) FROM DOCUPAG WHERE SITUACAO = '1'").toInt());
  EXPECT_EQ("Documento NF100", valor("SELECT HISTORICO FROM DOCUPAG WHERE CODEMPRESA = '01' AND CODDOCTO = 'NF100'").toString())
    << "the description stays as stored";

  TMovipagDao movipag(cn);
  auto movs = movipag.ListarPorLiquidacao(r.numero, "01");
  ASSERT_EQ(2, movs->Count());
  for (int i = 0; i < movs->Count(); ++i) {
    const TMovipag* m = movs->GetItem(i);
    EXPECT_EQ("4", m->GetTipomov());
    EXPECT_EQ("N", m->GetEstornado());
    EXPECT_EQ("M", m->GetSist_manu());
    EXPECT_EQ("10052024", m->GetDatahora());
    EXPECT_EQ(r.numero, m->GetOrdemliqpagar());
    EXPECT_DOUBLE_EQ(200, m->GetValormov());
    EXPECT_TRUE(r.numordsMovipag.contains(m->GetNumord()));
  }
  EXPECT_EQ(2, movipag.ListarPorLiquidacao(r.numero, "")->Count()) << "an empty branch means all";
  EXPECT_EQ(0, movipag.ListarPorLiquidacao(r.numero, "02")->Count());

  auto bancos = TMovibanDao(cn).ListarPorLiquidacao(r.numero, "01");
  ASSERT_EQ(1, bancos->Count()) << "through the type-2 link, LIQLOTEPAGAR having no row";
  const TMoviban* b = bancos->GetItem(0);
  EXPECT_EQ(r.numordPredatado, b->GetNumord());
  EXPECT_EQ("000123", b->GetNumdoc());
  EXPECT_EQ(QStringLiteral("LL%1").arg(r.numero, 10, 10, QLatin1Char('0')), b->GetNumdocorig());
  EXPECT_EQ("Liquidação em Lote", b->RotinaDeOrigem);
  EXPECT_EQ(QTime(0, 0), b->GetDatahora().time()) << "DATAHORA keeps the day only";

  EXPECT_DOUBLE_EQ(300, TMovimenDao(cn).TotalPorLiquidacao(r.numero, "01"));
  auto predatados = TPredataDao(cn).ListarPorLiquidacao(r.numero, "01");
  ASSERT_EQ(1, predatados->Count());
  EXPECT_DOUBLE_EQ(100, TColPredata::GetValorTotal(predatados.get()));
  auto emitidos = TChemitiDAO(cn).ListarPorLiquidacao(r.numero, "01");
  ASSERT_EQ(1, emitidos->Count());
  EXPECT_EQ("000777", emitidos->GetItem(0)->GetNumcheque());

  TLiqlotepagarportipoDAO links(cn);
  EXPECT_TRUE(links.ExisteLiquidacao(r.numero));
  EXPECT_TRUE(links.LiquidacaoRegistrada(r.numero));
  EXPECT_TRUE(links.ExisteMovimentoBancario(r.numero));
  EXPECT_EQ("'" + r.numordPredatado + "'", links.ListarNumOrdBanco(r.numero));
  // The reversal's read of the cheque links, with the typed number bound as a parameter.
  auto cheques = links.Listar(" NUMLIQUIDACAO = :NUMLIQUIDACAO AND TIPOENTIDADE IN (0,1) ", {{"NUMLIQUIDACAO", r.numero}});
  ASSERT_TRUE(cheques);
  EXPECT_EQ(2, cheques->Count());
  EXPECT_EQ(r.numero, cheques->NumLiquidacao);
  auto todos = links.Listar(" NUMLIQUIDACAO = :N", {{"N", r.numero}});
  ASSERT_TRUE(todos);
  EXPECT_EQ(6, todos->Count()) << "two payable movements, both cheques, the bank and the cash movement";
  for (int i = 0; i < todos->Count(); ++i) EXPECT_GT(todos->GetItem(i)->GetId(), 0) << "identity from the trigger";
}

TEST_F(LiquidacaoEmLote, LiquidacaoSoEmDinheiroNaoTemChequesNemBanco)
{
  teste::TPedidoLote pedido;
  pedido.documentos = QStringList{"NF102"};
  pedido.valorCaixa = 200;
  const teste::TResultadoLote r = teste::liquidaEmLote(cn, pedido);
  EXPECT_EQ(0, TPredataDao(cn).ListarPorLiquidacao(r.numero, "")->Count());
  EXPECT_EQ(0, TChemitiDAO(cn).ListarPorLiquidacao(r.numero, "")->Count());
  EXPECT_EQ(0, TMovibanDao(cn).ListarPorLiquidacao(r.numero, "")->Count());
  TLiqlotepagarportipoDAO links(cn);
  EXPECT_FALSE(links.ExisteMovimentoBancario(r.numero));
  EXPECT_EQ("", links.ListarNumOrdBanco(r.numero));
  EXPECT_FALSE(links.Listar(" NUMLIQUIDACAO = :N AND TIPOENTIDADE IN (0,1) ", {{"N", r.numero}}));
  EXPECT_DOUBLE_EQ(0, TMovimenDao(cn).TotalPorLiquidacao(r.numero + 1, "")) << "a liquidation without cash movement";
}

TEST_F(LiquidacaoEmLote, UmaFalhaDesfazTudoOQueALiquidacaoGravou)
{
  // The cash movement meets a number already taken: the cash write fails
  // after the payables, cheques and bank movement were written.
  executar("INSERT INTO MOVIMEN (NUMORD, CODEMPRESA, VALORMOV, LANCAVULSO) VALUES ('999999999999', '01', 1, 'S')");
  teste::TPedidoLote pedido;
  pedido.documentos = QStringList{"NF100", "NF101"};
  pedido.numChequePredatado = "000123";
  pedido.valorCaixa = 300;
  pedido.numordCaixa = "999999999999";
  const QString msg = mensagemDe([&] { teste::liquidaEmLote(cn, pedido); });
  EXPECT_TRUE(msg.startsWith("Não foi possível gravar a movimentação de caixa. \rMotivo: Ocorreu um erro ao tentar "
                             "inserir os dados da TMovimenDao.\rMotivo: "))
    << msg.toStdString();

  EXPECT_EQ(3, valor("SELECT COUNT(*) FROM DOCUPAG WHERE SITUACAO = '1' AND CODEMPRESA = '01'").toInt());
  EXPECT_EQ(0, valor("SELECT COUNT(*) FROM MOVIPAG WHERE TIPOMOV = '4'").toInt());
  EXPECT_EQ(0, valor("SELECT COUNT(*) FROM PREDATA").toInt());
  EXPECT_EQ(0, valor("SELECT COUNT(*) FROM MOVIBAN").toInt());
  EXPECT_EQ(0, valor("SELECT COUNT(*) FROM LIQLOTEPAGARPORTIPO").toInt());

  // The same cheque refused: a post-dated cheque is never stored twice.
  pedido.numordCaixa.clear();
  teste::liquidaEmLote(cn, pedido);
  pedido.documentos = QStringList{"NF102"};
  EXPECT_EQ("Esse pré-datado já foi cadastrado, não é possível gravá-lo novamente.",
            mensagemDe([&] { teste::liquidaEmLote(cn, pedido); }));
  EXPECT_EQ("1", valor("SELECT SITUACAO FROM DOCUPAG WHERE CODEMPRESA = '01' AND CODDOCTO = 'NF102'").toString());
}

TEST_F(LiquidacaoEmLote, LiquidacaoAntigaEEncontradaPelaTabelaLiqlotepagar)
{
  // Recorded before the links existed: one LIQLOTEPAGAR row per branch.
  executar("INSERT INTO LIQLOTEPAGAR (CODEMPRESA, ORDEMLIQPAGAR, NUMORDBAN1, NUMORDBAN2, NUMORDCXA) "
           "VALUES ('01', 40, '000000000501', '', '000000000503')");
  bancoDireto("01", "000000000501", 80);
  bancoDireto("01", "000000000502", 90); // not named by the row
  executar("INSERT INTO MOVIMEN (NUMORD, CODEMPRESA, VALORMOV, DC) VALUES ('000000000503', '01', 45.5, 'D')");

  TLiqlotepagarportipoDAO links(cn);
  EXPECT_FALSE(links.ExisteLiquidacao(40));
  EXPECT_TRUE(links.LiquidacaoRegistrada(40));
  EXPECT_FALSE(links.LiquidacaoRegistrada(41));
  EXPECT_EQ("'000000000501'", links.ListarNumOrdBanco(40)) << "NUMORDBAN2 being empty";
  EXPECT_FALSE(links.Listar(" NUMLIQUIDACAO = :N", {{"N", 40}})) << "no links: none, not an empty list";

  auto bancos = TMovibanDao(cn).ListarPorLiquidacao(40, "01");
  ASSERT_EQ(1, bancos->Count());
  EXPECT_EQ("000000000501", bancos->GetItem(0)->GetNumord());
  EXPECT_DOUBLE_EQ(45.5, TMovimenDao(cn).TotalPorLiquidacao(40, "01"));
  EXPECT_DOUBLE_EQ(45.5, TMovimenDao(cn).TotalPorLiquidacao(40, ""));
  EXPECT_DOUBLE_EQ(0, TMovimenDao(cn).TotalPorLiquidacao(40, "02"));

  // Both bank numbers, joined by a comma.
  executar("UPDATE LIQLOTEPAGAR SET NUMORDBAN2 = '000000000502' WHERE ORDEMLIQPAGAR = 40");
  EXPECT_EQ("'000000000501','000000000502'", links.ListarNumOrdBanco(40));
  EXPECT_EQ(2, TMovibanDao(cn).ListarPorLiquidacao(40, "")->Count());

  // Links for the same number do not take it off the older table.
  TLiqlotepagarportipo link("01", "000000000777", 2, 40);
  links.Inserir(link);
  bancoDireto("01", "000000000777", 10);
  EXPECT_EQ(2, TMovibanDao(cn).ListarPorLiquidacao(40, "01")->Count());
}

TEST_F(LiquidacaoEmLote, MovimentoDeContaCompartilhadaServeAQualquerFilial)
{
  TLiqlotepagarportipoDAO links(cn);
  links.Inserir(TLiqlotepagarportipo("02", "000000000601", 2, 55));
  links.Inserir(TLiqlotepagarportipo("02", "000000000602", 2, 55));
  bancoDireto("ZZ", "000000000601", 10);  // an account of no particular branch
  bancoDireto("01", "000000000602", 20);  // another branch's movement with the number
  auto bancos = TMovibanDao(cn).ListarPorLiquidacao(55, "02");
  ASSERT_EQ(1, bancos->Count());
  EXPECT_EQ("ZZ", bancos->GetItem(0)->GetCodempresa());

  executar("INSERT INTO LIQLOTEPAGAR (CODEMPRESA, ORDEMLIQPAGAR, NUMORDBAN1) VALUES ('03', 56, '000000000601')");
  EXPECT_EQ(1, TMovibanDao(cn).ListarPorLiquidacao(56, "03")->Count()) << "older table, shared account";
}

// The reversal puts the bank numbers into "MOVIBAN.NUMORD in (...)": every
// number is a quoted literal, so that MOVIBAN rows with a blank NUMORD and
// numbers holding a quote neither break nor widen the condition.
TEST_F(LiquidacaoEmLote, NumerosDoBancoParaOEstornoSaoLiteraisEscapados)
{
  bancoDireto("01", "", 5);
  bancoDireto("01", "000000000501", 10);
  bancoDireto("01", "000000000502", 20);
  bancoDireto("01", "12'4", 30);
  bancoDireto("01", "1' OR '1'='1", 40); // would match every row if it were pasted as it is
  TLiqlotepagarportipoDAO links(cn);
  const auto doEstorno = [&](int numero) {
    const QString numeros = links.ListarNumOrdBanco(numero);
    if (numeros.isEmpty()) return 0;
    return valor("SELECT COUNT(*) FROM MOVIBAN WHERE MOVIBAN.NUMORD in (" + numeros + ")").toInt();
  };

  // Older liquidations, recorded in LIQLOTEPAGAR only.
  struct Antiga {
    int numero;
    const char* ban1;
    const char* ban2;
    const char* texto;
    int movimentos;
  };
  const Antiga antigas[] = {
    {40, "000000000501", "", "'000000000501'", 1},
    {41, "", "000000000502", "'000000000502'", 1},
    {42, "000000000501", "000000000502", "'000000000501','000000000502'", 2},
    {43, "12'4", "000000000502", "'12''4','000000000502'", 2},
    {44, "1' OR '1'='1", "", "'1'' OR ''1''=''1'", 1},
    {45, "", "", "", 0},
  };
  for (const Antiga& a : antigas) {
    liquidacaoAntiga("01", a.numero, QLatin1String(a.ban1), QLatin1String(a.ban2));
    EXPECT_EQ(QString::fromLatin1(a.texto), links.ListarNumOrdBanco(a.numero)) << a.numero;
    EXPECT_EQ(a.movimentos, doEstorno(a.numero)) << a.numero;
  }

  // Through the links: a blank NUMORD is left out.
  for (const char* numord : {"", "000000000501", "12'4", "1' OR '1'='1"})
    links.Inserir(TLiqlotepagarportipo("01", QString::fromLatin1(numord), 2, 50));
  EXPECT_EQ("'000000000501','12''4','1'' OR ''1''=''1'", links.ListarNumOrdBanco(50));
  EXPECT_EQ(3, doEstorno(50));
  links.Inserir(TLiqlotepagarportipo("01", "", 2, 51));
  EXPECT_EQ("", links.ListarNumOrdBanco(51)) << "only a blank number";
}
