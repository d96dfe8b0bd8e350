// The payment-term request and the payables generator: instalments computed
// from the registered term (count, values, dates, codes), the instalments a
// caller supplies, the at-sight case, discounts, the checks that stop a run,
// and the caller's transaction as the only one.
#include "UBancoTeste.h"
#include "UFalhaEmCadaComando.h"
#include "URoteiroMensagens.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexao.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UTransacao.h"
#include "finance/condpag/UCondicaoPagamento.h"
#include "finance/condpag/UCondicaoPagamentoDAO.h"
#include <vector>

namespace {

// The tables handed to the failure run at the end of the file; linhasGeradas spells out the same
// three itself, so a new generated table has to be added in both places.
const QStringList kCpTabelasGeradas = {"DOCUPAG", "MOVIPAG", "MOVLOG"};
// A Sunday in a leap year. The working-day case depends on the weekday, and the expected due dates
// are counted from this day.
const QDate kCpEmissao(2024, 3, 10);

// A term of the register: by days (prazos and percentages) or by count.
struct CpTermo {
  QString codigo;
  // Days from the issue date, one per instalment, at most 12. A leading 0 means an instalment due
  // on the issue date itself.
  std::vector<int> prazos;
  // Matched to the days by position. When left empty, the total is split evenly.
  std::vector<double> percentuais;
  // Used by terms that give a count instead of a list of days; the due dates then follow from the
  // interval or from the fixed day.
  int numParcelas = 0;
  int intervalo = 0;
  // Day of the month on which the instalments fall due; 0 in the terms that do not use it.
  int vencerNoDia = 0;
  // Days added to the issue date before the fixed day is looked for: 10 March plus 15 is 25 March,
  // already past day 20, so the first due date is 20 April.
  int carencia = 0;
  // Ends up in CODFORMAPGTO of the movements generated with this term.
  QString codForma;
};

// A complete request of type DP that generates payables as it stands; each test changes only what
// it is about. The base becomes the stem of the instalment codes: "101" gives "101-A", "101-B" and
// so on.
std::unique_ptr<TCondicaoPagamento> cpPedido(const QString& base, const QString& prazo, double total,
                                             const QDate& emissao = kCpEmissao)
{
  auto p = std::make_unique<TCondicaoPagamento>();
  p->SetCodEmpresa("01");
  p->SetCodFornec("000007");
  p->SetCodOper("001");
  p->SetCodPrazo(prazo);
  p->SetTipoDocto("DP");
  p->SetCodDocto(base);
  p->SetValorTotal(total);
  p->SetDt_Emissao(emissao);
  p->SetContaCxa("2010003");
  p->SetHistorico("NF " + base);
  p->SetCentroCusto("0100001");
  p->SetUsuario("MARIA");
  p->SetSistema("CMP");
  // Fixed rather than taken from the clock, because the movement's date and its DATAHORA text are
  // compared with exact values.
  p->SetDataHora(QDateTime(QDate(2024, 3, 12), QTime(9, 45, 30)));
  return p;
}

// An empty code leaves the numbering to the generator, and an empty type takes that of the
// request.
std::unique_ptr<TParcelas> cpParcela(const QString& codigo, const QDate& vencimento, double valor,
                                     const QString& tipo = QString())
{
  return std::make_unique<TParcelas>(tipo, codigo, vencimento, valor, 0);
}

class CpGerador : public TesteComBanco {
protected:
  void SetUp() override
  {
    TesteComBanco::SetUp();
    cn = TConexao::get()->getConexao();
    // From here on message boxes go to the script, where the tests count them and read their type
    // and text.
    roteiro = TRoteiroMensagens::instalar();
    // Only operation 001 generates payables; 002 is there for the case that must generate nothing.
    executar("INSERT INTO CDOPERC (CODOPER, GERAPAGAR, GERAREC, STNFNAODESTACA) VALUES ('001', 'S', 'N', 'N')");
    executar("INSERT INTO CDOPERC (CODOPER, GERAPAGAR, GERAREC, STNFNAODESTACA) VALUES ('002', 'N', 'S', 'N')");
    // The generated rows carry this operation, 150, and not the 001 of the request.
    executar("UPDATE PARAPAG SET OPENTDOCPAGAR = '150'");
    // Every switch starts off, so a test that says nothing gets no liquidation, no shifted due
    // dates and no audit rows.
    parametros(false, false, false);
  }
  void TearDown() override
  {
    // The presenter is global, so it is cleared here to keep one test's script from receiving the
    // messages of the next.
    TMessageUtil::setApresentador(nullptr);
    TesteComBanco::TearDown();
  }

  // Sets all the switches at once, so no value from an earlier call is left behind. Moving due
  // dates to a working day takes two columns together, which is why vencimentoUtil feeds both D
  // and G.
  void parametros(bool liquidarAVista, bool vencimentoUtil, bool usarLog)
  {
    TConsulta q(conexao());
    q.setSQL("UPDATE PARACAD SET LIQUIDARDOCAVISTAPAGAR = :L, DADOSOFTALMOLOGICOSCLI = :D, GRAVARRECEITAS = :G, "
             "USARLOG = :U");
    q.ParamByName("L").setAsString(liquidarAVista ? "S" : "N");
    q.ParamByName("D").setAsString(vencimentoUtil ? "S" : "N");
    q.ParamByName("G").setAsString(vencimentoUtil ? "P" : "C");
    q.ParamByName("U").setAsString(usarLog ? "S" : "N");
    q.ExecSQL();
    // The UPDATE has no WHERE and would change nothing, without any error, if the table were
    // empty; the check also rules out a second row.
    ASSERT_EQ(1, valor("SELECT COUNT(*) FROM PARACAD").toInt());
  }

  void termo(const CpTermo& t)
  {
    QStringList colunas{"CODPRAZO", "DESCRICAO", "NUMPARCELAS", "INTERVALODIASPARCELAS", "VENCERNODIA", "CARENCIA",
                        "CODFORMA"};
    // Twelve pairs of days and percentage, numbered from 1, follow the seven fixed columns.
    for (int i = 1; i <= 12; ++i) colunas << QString("PRAZO%1").arg(i) << QString("PERCENT%1").arg(i);
    QStringList marcadores;
    // Each parameter has the name of its column, so the values below can be set in any order.
    for (const QString& c : colunas) marcadores << ":" + c;
    TConsulta q(conexao());
    q.setSQL("INSERT INTO CONDPAG (" + colunas.join(", ") + ") VALUES (" + marcadores.join(", ") + ")");
    q.ParamByName("CODPRAZO").setAsString(t.codigo);
    q.ParamByName("DESCRICAO").setAsString("PRAZO " + t.codigo);
    q.ParamByName("NUMPARCELAS").setAsInteger(t.numParcelas);
    q.ParamByName("INTERVALODIASPARCELAS").setAsInteger(t.intervalo);
    q.ParamByName("VENCERNODIA").setAsInteger(t.vencerNoDia);
    q.ParamByName("CARENCIA").setAsInteger(t.carencia);
    q.ParamByName("CODFORMA").setAsString(t.codForma);
    // Places beyond the end of the vectors are written as 0: {30, 60, 90} fills PRAZO1 to PRAZO3
    // and leaves nine zeros.
    for (int i = 0; i < 12; ++i) {
      q.ParamByName(QString("PRAZO%1").arg(i + 1)).setAsFloat(i < int(t.prazos.size()) ? t.prazos[size_t(i)] : 0);
      q.ParamByName(QString("PERCENT%1").arg(i + 1))
        .setAsFloat(i < int(t.percentuais.size()) ? t.percentuais[size_t(i)] : 0);
    }
    q.ExecSQL();
  }

  // Runs the generator in a transaction of the shared connection, committed
  // when the run raises nothing.
  void gera(TCondicaoPagamentoDAO& gerador, TCondicaoPagamento& pedido)
  {
    // An exception from the generator skips confirmar. A cancelled run raises nothing, so it does
    // reach the commit and has to have written nothing by itself.
    TTransacao t(cn);
    gerador.GerarContasPagar(pedido);
    t.confirmar();
  }

  // The payables of one base number: "code due value discount situation paid".
  QStringList documentos(const QString& base)
  {
    TConsulta q(conexao());
    // The dash in the pattern keeps base 101 from also matching 1010, and it leaves out
    // instalments that came with a code of their own. The order by code gives A, B, C.
    q.setSQL("SELECT * FROM DOCUPAG WHERE CODDOCTO LIKE :B ORDER BY CODDOCTO");
    q.ParamByName("B").setAsString(base + "-%");
    q.Open();
    QStringList r;
    for (; !q.Eof(); q.Next())
      r << QStringList{q.FieldByName("CODDOCTO").AsString().trimmed(),
                       q.FieldByName("DT_VENCIMENTO").AsDateTime().date().toString("yyyy-MM-dd"),
                       QString::number(q.FieldByName("VALORDOCTO").AsFloat(), 'f', 2),
                       QString::number(q.FieldByName("VALORDESC").AsFloat(), 'f', 2),
                       q.FieldByName("SITUACAO").AsString(),
                       QString::number(q.FieldByName("VALORPAGO").AsFloat(), 'f', 2)}
             .join(' ');
    return r;
  }

  int contar(const QString& sql) { return valor(sql).toInt(); }
  // MOVLOG is narrowed to the two payables tables so that audit rows of anything else do not
  // count.
  int linhasGeradas()
  {
    return contar("SELECT COUNT(*) FROM DOCUPAG") + contar("SELECT COUNT(*) FROM MOVIPAG") +
           contar("SELECT COUNT(*) FROM MOVLOG WHERE NOMETAB IN ('DOCUPAG', 'MOVIPAG')");
  }

  TConexaoBanco* cn = nullptr;
  std::shared_ptr<TRoteiroMensagens> roteiro;
};

// The currency is the one text with a default. The second half fixes when the instalments count as
// given: when the term is blank, spaces included, or when the request already holds at least one
// instalment, even with a term set.
TEST(CpPedido, PadroesEParcelasDefinidas)
{
  TCondicaoPagamento novo;
  EXPECT_EQ("01", novo.GetCodMoeda());
  for (const QString& texto : {novo.GetCodEmpresa(), novo.GetNumOrd(), novo.GetCodOper(), novo.GetCodFornec(),
                               novo.GetCodPrazo(), novo.GetTipoDocto(), novo.GetContaCxa(), novo.GetCodDocto(),
                               novo.GetHistorico(), novo.GetUsuario(), novo.GetSistema(), novo.GetCentroCusto()})
    EXPECT_TRUE(texto.isEmpty());
  EXPECT_EQ(0, novo.GetValorTotal());
  EXPECT_EQ(0, novo.Parcelas().Count());

  const struct {
    const char* prazo;
    bool comParcela;
    bool definidas;
  } casos[] = {{"", false, true}, {"   ", false, true}, {"003", false, false}, {"003", true, true}, {"", true, true}};
  for (const auto& c : casos) {
    TCondicaoPagamento p;
    p.SetCodPrazo(c.prazo);
    if (c.comParcela) p.Parcelas().Add(cpParcela("1", kCpEmissao, 10));
    EXPECT_EQ(c.definidas, p.TemParcelasDefinidas()) << "'" << c.prazo << "' " << c.comParcela;
  }
}

// The suffix counts as spreadsheet columns do, with no zero digit: 26 is Z, 27 is AA, and 120 = 4
// x 26 + 16 gives D and P. The fixed-day dates are checked in the same test because both functions
// are static and need no database.
TEST(CpPedido, LetrasDasParcelasEDiaFixo)
{
  const std::pair<int, const char*> letras[] = {{1, "A"}, {2, "B"}, {26, "Z"}, {27, "AA"}, {52, "AZ"},
                                                {53, "BA"}, {120, "DP"}, {676, "YZ"}};
  for (const auto& [n, esperado] : letras) EXPECT_EQ(esperado, TCondicaoPagamentoDAO::SufixoParcela(n)) << n;
  EXPECT_EQ("123456-C", TCondicaoPagamentoDAO::NumerarParcela("123456", 3));

  // The offset is added to the base first. If the result is before the wanted day, that month is
  // used, otherwise the next: 5 March plus 5 is the 10th, which is not before day 10, so the due
  // date is 10 April.
  const struct {
    int dia, deslocamento;
    QDate base, esperado;
  } datas[] = {
    {10, 0, {2024, 3, 10}, {2024, 4, 10}},  // the day itself goes to the next month
    {10, 0, {2024, 3, 5}, {2024, 3, 10}},
    {10, 5, {2024, 3, 5}, {2024, 4, 10}},   // the offset counts before comparing
    {31, 0, {2024, 1, 31}, {2024, 2, 29}},  // a month without the day takes its last one
    {30, 0, {2023, 1, 30}, {2023, 2, 28}},
    {31, 0, {2024, 4, 2}, {2024, 4, 30}},
    {15, 0, {2024, 12, 20}, {2025, 1, 15}},  // December goes to January of the next year
  };
  for (const auto& d : datas)
    EXPECT_EQ(d.esperado, TCondicaoPagamentoDAO::VencimentoNoDia(d.dia, d.deslocamento, d.base))
      << d.dia << " " << d.base.toString("yyyy-MM-dd").toStdString();
}

TEST_F(CpGerador, ParcelasCalculadasDoPrazo)
{
  termo({"001", {30, 60, 90}, {}});
  termo({"002", {}, {}, 3, 30});
  termo({"003", {}, {}, 0, 0, 10});
  termo({"004", {}, {}, 3, 0, 31});
  // The first two shares already use up the total, so nothing is left for the third and no row is
  // written for it.
  termo({"005", {30, 60, 90}, {50, 50, 50}});
  termo({"006", {0, 30, 60}, {20, 30, 50}});
  // From Sunday 10 March, 0 and 6 days fall on a Sunday and a Saturday, which become Monday the
  // 11th and Monday the 18th.
  termo({"007", {0, 6}, {}});
  termo({"008", {}, {}, 2, 0, 20, 15});

  // The defaults describe a plain DP request without discount; the fields are filled by position,
  // so a new one belongs at the end.
  struct Caso {
    const char* nome;
    QString prazo;
    double total;
    QDate emissao = kCpEmissao;
    QString tipo = "DP";
    double desconto = 0;
    bool liquidarAVista = false;
    bool vencimentoUtil = false;
    // One line per payable, in the format and order that documentos returns.
    QStringList esperado;
    int liquidacoes = 0;  // MOVIPAG "4" rows
  };
  // Shares are cut to the cent and the last instalment takes the rest: 100 in three is 33.33,
  // 33.33 and 33.34. For the invoice, 100 less 10.01 is 89.99; a third is 29.996..., cut to 29.99
  // and not rounded to 30.00, which leaves 30.01 for the last. A duplicate keeps its full values
  // and splits the discount of 10 the same way, as 3.33, 3.33 and 3.34.
  const std::vector<Caso> casos = {
    {"30/60/90 dias sem percentuais", "001", 100, kCpEmissao, "DP", 0, false, false,
     {"101-A 2024-04-09 33.33 0.00 1 0.00", "101-B 2024-05-09 33.33 0.00 1 0.00",
      "101-C 2024-06-08 33.34 0.00 1 0.00"}},
    {"3 parcelas a cada 30 dias", "002", 100, kCpEmissao, "DP", 0, false, false,
     {"102-A 2024-04-09 33.33 0.00 1 0.00", "102-B 2024-05-09 33.33 0.00 1 0.00",
      "102-C 2024-06-08 33.34 0.00 1 0.00"}},
    {"dia fixo 10 com emissão no dia 10", "003", 70, kCpEmissao, "DP", 0, false, false,
     {"103-A 2024-04-10 70.00 0.00 1 0.00"}},
    {"dia fixo 10 com emissão no dia 5", "003", 70, QDate(2024, 3, 5), "DP", 0, false, false,
     {"104-A 2024-03-10 70.00 0.00 1 0.00"}},
    {"3 parcelas no dia 31 passando por fevereiro", "004", 100, QDate(2024, 1, 15), "DP", 0, false, false,
     {"105-A 2024-01-31 33.33 0.00 1 0.00", "105-B 2024-02-29 33.33 0.00 1 0.00",
      "105-C 2024-03-31 33.34 0.00 1 0.00"}},
    {"dia fixo 20 com carência de 15 dias", "008", 90, kCpEmissao, "DP", 0, false, false,
     {"106-A 2024-04-20 45.00 0.00 1 0.00", "106-B 2024-05-20 45.00 0.00 1 0.00"}},
    {"percentuais acima de 100: a terceira parcela fica sem valor", "005", 100, kCpEmissao, "DP", 0, false, false,
     {"107-A 2024-04-09 50.00 0.00 1 0.00", "107-B 2024-05-09 50.00 0.00 1 0.00"}},
    {"percentuais 20/30/50 com a primeira no dia da emissão", "006", 250, kCpEmissao, "DP", 0, false, false,
     {"108-A 2024-03-10 50.00 0.00 1 0.00", "108-B 2024-04-09 75.00 0.00 1 0.00",
      "108-C 2024-05-09 125.00 0.00 1 0.00"}},
    {"fatura: o desconto sai do valor das parcelas", "001", 100, kCpEmissao, "FT", 10.01, false, false,
     {"109-A 2024-04-09 29.99 0.00 1 0.00", "109-B 2024-05-09 29.99 0.00 1 0.00",
      "109-C 2024-06-08 30.01 0.00 1 0.00"}},
    {"duplicata: cada parcela leva sua parte do desconto", "001", 100, kCpEmissao, "DP", 10, false, false,
     {"110-A 2024-04-09 33.33 3.33 1 0.00", "110-B 2024-05-09 33.33 3.33 1 0.00",
      "110-C 2024-06-08 33.34 3.34 1 0.00"}},
    {"à vista sem linha do prazo 000, liquidada na geração", "000", 80, kCpEmissao, "DP", 0, true, false,
     {"111-A 2024-03-10 80.00 0.00 2 80.00"}, 1},
    {"à vista liquidada paga o valor menos o desconto", "000", 80, kCpEmissao, "DP", 5, true, false,
     {"112-A 2024-03-10 80.00 5.00 2 75.00"}, 1},
    {"sábado e domingo vão para segunda e deixam de ser à vista", "007", 100, kCpEmissao, "DP", 0, true, true,
     {"113-A 2024-03-11 50.00 0.00 1 0.00", "113-B 2024-03-18 50.00 0.00 1 0.00"}},
  };

  // Each case gets the next number, and the expected lines contain it. A case inserted in the
  // middle shifts the numbers of all those after it, so new ones go last.
  int base = 101;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // Set again for every case, since the previous one may have left liquidation or working days
    // switched on.
    parametros(c.liquidarAVista, c.vencimentoUtil, false);
    const QString codBase = QString::number(base++);
    auto pedido = cpPedido(codBase, c.prazo, c.total, c.emissao);
    pedido->SetTipoDocto(c.tipo);
    pedido->SetValorDesc(c.desconto);
    TCondicaoPagamentoDAO gerador(cn);
    gera(gerador, *pedido);
    EXPECT_TRUE(gerador.Concluido());
    EXPECT_FALSE(gerador.Cancelado());
    EXPECT_EQ(documentos(codBase), c.esperado);
    EXPECT_EQ(pedido->Parcelas().Count(), c.esperado.size()) << "the request holds the computed instalments";
    EXPECT_EQ(12, pedido->GetNumOrd().size());
    // One movement of type 1 per payable, all under the single movement number that the run wrote
    // back into the request.
    EXPECT_EQ(c.esperado.size(), contar("SELECT COUNT(*) FROM MOVIPAG WHERE TIPOMOV = '1' AND CODDOCTO LIKE '" +
                                        codBase + "-%' AND NUMORD = '" + pedido->GetNumOrd() + "'"));
    EXPECT_EQ(c.liquidacoes, contar("SELECT COUNT(*) FROM MOVIPAG WHERE TIPOMOV = '4' AND CODDOCTO LIKE '" +
                                    codBase + "-%' AND NUMORD = '" + pedido->GetNumOrd() + "'"));
    // The shares add up to the discount to the cent; an invoice keeps it inside its values.
    EXPECT_NEAR(c.tipo == "FT" ? 0 : c.desconto,
                valor("SELECT SUM(VALORDESC) FROM DOCUPAG WHERE CODDOCTO LIKE '" + codBase + "-%'").toDouble(), 1e-9);
    // Holds for both types: the invoice has 89.99 in values and no discount, the duplicate has 100
    // in values and 10 in discounts.
    EXPECT_NEAR(c.total - c.desconto,
                valor("SELECT SUM(VALORDOCTO - VALORDESC) FROM DOCUPAG WHERE CODDOCTO LIKE '" + codBase + "-%'")
                  .toDouble(),
                1e-9)
      << "what is left to pay is the total less the discount";
  }
}

TEST_F(CpGerador, ColunasDasLinhasEAuditoria)
{
  termo({"010", {30, 60}, {}, 0, 0, 0, 0, "05"});
  // The audit switch must be on for the MOVLOG rows counted below to exist.
  parametros(false, false, true);
  auto pedido = cpPedido("4455", "010", 300);
  // One day after the issue date, so that the two columns cannot be swapped unnoticed.
  pedido->SetDt_Entrada(QDate(2024, 3, 11));
  pedido->CodProj = 12;
  TCondicaoPagamentoDAO gerador(cn);
  gera(gerador, *pedido);

  TConsulta d(conexao());
  d.setSQL("SELECT * FROM DOCUPAG WHERE CODDOCTO = '4455-B'");
  d.Open();
  ASSERT_FALSE(d.IsEmpty());
  // CODOPER comes from PARAPAG and not from the request. For an instalment computed from the term,
  // the supplier's number is the same as the generated code.
  const std::pair<const char*, QString> colunasDoc[] = {
    {"CODEMPRESA", "01"},      {"TIPODOCTO", "DP"},       {"CODFORNEC", "000007"}, {"CODOPER", "150"},
    {"NUMORD", pedido->GetNumOrd()}, {"CODMOEDA", "01"},  {"ORDEM", "1"},          {"CONTACXA", "2010003"},
    {"HISTORICO", "NF 4455"},  {"CENTROCUSTO", "0100001"}, {"CODPROJ", "12"},      {"DOCTOFORNEC", "4455-B"}};
  for (const auto& [coluna, esperado] : colunasDoc)
    EXPECT_EQ(esperado, d.FieldByName(coluna).AsString().trimmed()) << coluna;
  EXPECT_EQ(kCpEmissao, d.FieldByName("DT_EMISSAO").AsDateTime().date());
  EXPECT_EQ(QDate(2024, 3, 11), d.FieldByName("DT_ENTRADA").AsDateTime().date());
  EXPECT_EQ(0, d.FieldByName("JUROSMULTA").AsFloat());

  TConsulta m(conexao());
  m.setSQL("SELECT * FROM MOVIPAG WHERE CODDOCTO = '4455-B'");
  m.Open();
  ASSERT_FALSE(m.IsEmpty());
  // DATAHORA is day, month, year, hour and minute run together: 12 March 2024 at 09:45:30 becomes
  // 120320240945, without the seconds. The payment method comes from the term.
  const std::pair<const char*, QString> colunasMov[] = {
    {"TIPOMOV", "1"},       {"NUMORD", pedido->GetNumOrd()}, {"USUARIO", "MARIA"}, {"CODOPER", "150"},
    {"DATAHORA", "120320240945"}, {"CONTACXA", "2010003"},  {"CODFORMAPGTO", "05"}};
  for (const auto& [coluna, esperado] : colunasMov)
    EXPECT_EQ(esperado, m.FieldByName(coluna).AsString().trimmed()) << coluna;
  EXPECT_EQ(QDate(2024, 3, 12), m.FieldByName("DT_MOVIMENTO").AsDateTime().date());
  // Half of the 300 requested, as the term has two instalments and no percentages.
  EXPECT_EQ(150, m.FieldByName("VALORMOV").AsFloat());

  // Two audit rows per instalment, keyed by the base number, in the request's user and module.
  EXPECT_EQ(4, contar("SELECT COUNT(*) FROM MOVLOG WHERE CHAVE = '01DP4455000007' AND ACAO = 'Inclusão' "
                      "AND USUARIO = 'MARIA' AND SISTEMA = 'CMP' AND NOMETAB IN ('DOCUPAG', 'MOVIPAG')"));
  // The other two of the four rows are for DOCUPAG. The key they share joins company 01, type DP,
  // base 4455 and supplier 000007, with no instalment letter.
  EXPECT_EQ(2, contar("SELECT COUNT(*) FROM MOVLOG WHERE NOMETAB = 'MOVIPAG'"));

  // Without an entry date the column is left out of the row.
  auto semEntrada = cpPedido("4456", "010", 10);
  TCondicaoPagamentoDAO outro(cn);
  gera(outro, *semEntrada);
  EXPECT_TRUE(valor("SELECT DT_ENTRADA FROM DOCUPAG WHERE CODDOCTO = '4456-A'").isNull());
}

TEST_F(CpGerador, ParcelasInformadasPeloChamador)
{
  termo({"020", {30}, {}, 0, 0, 0, 0, "07"});
  // One generator serves all three runs on purpose, to show that nothing of one request passes to
  // the next.
  TCondicaoPagamentoDAO gerador(cn);
  // A first run on the same generator loads a term with a payment method...
  auto primeiro = cpPedido("500", "020", 40);
  gera(gerador, *primeiro);
  EXPECT_EQ("07", valor("SELECT CODFORMAPGTO FROM MOVIPAG WHERE CODDOCTO = '500-A'").toString().trimmed());

  // ...which a request with its own instalments does not inherit.
  auto pedido = cpPedido("600", "", 0);
  pedido->SetValorTotal(90);
  pedido->Parcelas().Add(cpParcela("", QDate(2024, 4, 1), 30));
  // This instalment brings its own type; the two beside it have none and receive the request's DP.
  pedido->Parcelas().Add(cpParcela("", QDate(2024, 5, 1), 30, "BL"));
  pedido->Parcelas().Add(cpParcela("", QDate(2024, 6, 1), 30));
  gera(gerador, *pedido);
  EXPECT_TRUE(gerador.Concluido());
  EXPECT_EQ(documentos("600"), (QStringList{"600-A 2024-04-01 30.00 0.00 1 0.00", "600-B 2024-05-01 30.00 0.00 1 0.00",
                                            "600-C 2024-06-01 30.00 0.00 1 0.00"}));
  // Read from the request and not from the database: the generator fills the missing types into
  // the caller's own instalments.
  EXPECT_EQ(QStringList({"DP", "BL", "DP"}),
            QStringList({pedido->Parcelas().GetItem(0)->TipoDocto, pedido->Parcelas().GetItem(1)->TipoDocto,
                         pedido->Parcelas().GetItem(2)->TipoDocto}));
  // A NULL method does not satisfy the comparison either, so both blank and absent are accepted.
  EXPECT_EQ(0, contar("SELECT COUNT(*) FROM MOVIPAG WHERE CODDOCTO LIKE '600-%' AND CODFORMAPGTO <> ''"));

  // Instalments that have their code keep it (it is also the supplier's number)
  // and take no letter: the coded one comes first, so the number checks run.
  auto misto = cpPedido("700", "", 50);
  // The discount is shared in proportion to the values: 5 on 50 is a tenth, so 20 takes 2.00 and
  // 30 takes 3.00.
  misto->SetValorDesc(5);
  misto->Parcelas().Add(cpParcela("NF700/1", QDate(2024, 4, 2), 20));
  misto->Parcelas().Add(cpParcela("", QDate(2024, 5, 2), 30));
  gera(gerador, *misto);
  EXPECT_EQ("NF700/1", valor("SELECT DOCTOFORNEC FROM DOCUPAG WHERE CODDOCTO = 'NF700/1'").toString().trimmed());
  // The second instalment still gets the letter A, as the coded one before it used none. Its
  // supplier number stays empty, unlike that of an instalment computed from a term.
  EXPECT_EQ("", valor("SELECT DOCTOFORNEC FROM DOCUPAG WHERE CODDOCTO = '700-A'").toString().trimmed());
  EXPECT_EQ(2.00, valor("SELECT VALORDESC FROM DOCUPAG WHERE CODDOCTO = 'NF700/1'").toDouble());
  EXPECT_EQ(3.00, valor("SELECT VALORDESC FROM DOCUPAG WHERE CODDOCTO = '700-A'").toDouble());
}

// The generator has just loaded a valid term. Had it kept that one when the search for 999 found
// nothing, the second request would be generated with the instalments of term 030.
TEST_F(CpGerador, PrazoDesconhecidoRecusadoMesmoDepoisDeOutroPrazo)
{
  termo({"030", {10, 20}, {}, 0, 0, 0, 0, "03"});
  TCondicaoPagamentoDAO gerador(cn);
  auto conhecido = cpPedido("800", "030", 100);
  gera(gerador, *conhecido);
  ASSERT_EQ(2, contar("SELECT COUNT(*) FROM DOCUPAG"));
  // Taken after the first run, whose rows are committed and have to remain.
  const int antes = linhasGeradas();

  auto desconhecido = cpPedido("801", "999", 100);
  // The exception leaves gera before the commit, and its text is what gets compared.
  EXPECT_EQ("A condição de pagamento \"999\" não está cadastrada.\rOs documentos a pagar não foram gerados.",
            mensagemDe([&] { gera(gerador, *desconhecido); }));
  EXPECT_FALSE(gerador.Concluido());
  EXPECT_EQ(antes, linhasGeradas());
  EXPECT_EQ(0, desconhecido->Parcelas().Count());
  EXPECT_TRUE(desconhecido->GetNumOrd().isEmpty());
}

// The clash is on the second instalment only. As 900-A would be free, an unchanged row count shows
// that every number is checked before the first row is written.
TEST_F(CpGerador, NumeroExistenteCancelaSemGravar)
{
  termo({"040", {30, 60}, {}});
  executar("INSERT INTO DOCUPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, VALORDOCTO, VALORPAGO, DT_VENCIMENTO, "
           "SITUACAO) VALUES ('01', 'DP', '900-B', '000007', 10, 0, '2024-01-01', '1')");
  // Already includes the payable inserted by hand above.
  const int antes = linhasGeradas();
  auto pedido = cpPedido("900", "040", 100);
  TCondicaoPagamentoDAO gerador(cn);
  // No exception is expected here: the user is told through an alert, and the outcome is read from
  // Cancelado.
  gera(gerador, *pedido);
  EXPECT_TRUE(gerador.Cancelado());
  EXPECT_FALSE(gerador.Concluido());
  EXPECT_EQ(antes, linhasGeradas());
  EXPECT_TRUE(pedido->GetNumOrd().isEmpty()) << "no movement number is drawn for a cancelled run";
  ASSERT_EQ(1, roteiro->caixas().size());
  EXPECT_EQ(TTipoMensagem::Alerta, roteiro->caixas().first().tipo);
  EXPECT_EQ("Não será possível gerar o documento a pagar, pois já existe um documento com o mesmo número para este "
            "fornecedor. O processo será cancelado.",
            roteiro->ultimoTexto());

  // The same number of another supplier or of another document type is no clash.
  for (const char* mudanca : {"fornecedor", "tipo"}) {
    SCOPED_TRACE(mudanca);
    // The same base and term as the refused request, with only one part of the key changed, so
    // both instalments are free to be written.
    auto outro = cpPedido("900", "040", 100);
    if (QString(mudanca) == "fornecedor") outro->SetCodFornec("000008");
    else outro->SetTipoDocto("BL");
    TCondicaoPagamentoDAO g(cn);
    gera(g, *outro);
    EXPECT_TRUE(g.Concluido());
    EXPECT_FALSE(g.Cancelado());
  }
  // Still the one alert of the first request, so neither of these runs showed another.
  EXPECT_EQ(1, roteiro->caixas().size());
}

// The first two codes are distinct and could be written before the repeated one is reached; zero
// rows show that the whole list is compared first. The message names the repeated code once.
TEST_F(CpGerador, CodigosRepetidosRecusadosAntesDeGravar)
{
  auto pedido = cpPedido("950", "", 60);
  pedido->Parcelas().Add(cpParcela("950/1", QDate(2024, 4, 1), 20));
  pedido->Parcelas().Add(cpParcela("950/2", QDate(2024, 5, 1), 20));
  pedido->Parcelas().Add(cpParcela("950/1", QDate(2024, 6, 1), 20));
  TCondicaoPagamentoDAO gerador(cn);
  EXPECT_EQ("Existem dois ou mais documentos com os códigos\r 950/1.\rOs documentos devem possuir códigos diferentes.",
            mensagemDe([&] { gera(gerador, *pedido); }));
  EXPECT_EQ(0, linhasGeradas());
}

// These requests are passed over quietly: no exception, no instalments computed and no movement
// number drawn. An operation missing from the register counts as one that does not generate.
TEST_F(CpGerador, OperacaoOuTotalQueNaoGeramPagar)
{
  termo({"050", {30}, {}});
  const struct {
    const char* nome;
    const char* operacao;
    double total;
  } casos[] = {{"operação que não gera pagar", "002", 100},
               {"operação sem cadastro", "777", 100},
               {"total zero", "001", 0},
               {"total negativo", "001", -5}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    auto pedido = cpPedido("960", "050", c.total);
    pedido->SetCodOper(c.operacao);
    pedido->SetCodMoeda("");
    TCondicaoPagamentoDAO gerador(cn);
    gera(gerador, *pedido);
    EXPECT_FALSE(gerador.Concluido());
    EXPECT_EQ(0, linhasGeradas());
    EXPECT_EQ(0, pedido->Parcelas().Count());
    EXPECT_TRUE(pedido->GetNumOrd().isEmpty());
  }
  // A blank operation generates; an empty currency becomes "01".
  auto semOperacao = cpPedido("961", "050", 10);
  semOperacao->SetCodOper("  ");
  semOperacao->SetCodMoeda("");
  TCondicaoPagamentoDAO gerador(cn);
  gera(gerador, *semOperacao);
  // With no operation to look up, both flags are taken as on, even though operation 001 itself has
  // GERAREC off.
  EXPECT_TRUE(gerador.GeraPagar() && gerador.GeraReceber());
  EXPECT_EQ("01", semOperacao->GetCodMoeda());
  EXPECT_EQ(1, contar("SELECT COUNT(*) FROM DOCUPAG WHERE CODDOCTO = '961-A' AND CODMOEDA = '01'"));

  // Neither instalments nor a term: a movement number and nothing else.
  auto vazio = cpPedido("962", "", 10);
  TCondicaoPagamentoDAO g2(cn);
  gera(g2, *vazio);
  // Finishing does not imply that a payable exists: with a blank term and an empty list the run
  // completes without writing any.
  EXPECT_TRUE(g2.Concluido());
  EXPECT_EQ(12, vazio->GetNumOrd().size());
  EXPECT_EQ(0, contar("SELECT COUNT(*) FROM DOCUPAG WHERE CODDOCTO LIKE '962%'"));
}

TEST_F(CpGerador, SoATransacaoDoChamador)
{
  termo({"060", {0, 30}, {}});
  // Liquidation and audit are both on, so that every kind of row the generator writes takes part
  // in the rollback.
  parametros(true, false, true);
  auto pedido = cpPedido("970", "060", 100);
  {
    TTransacao t(cn);
    TCondicaoPagamentoDAO gerador(cn);
    gerador.GerarContasPagar(*pedido);
    EXPECT_TRUE(gerador.Concluido());
    // Counted while the transaction is still open: had the generator committed on its own, its
    // rows would already be here.
    EXPECT_EQ(0, linhasGeradas()) << "nothing is committed by the generator";
    t.cancelar();
  }
  EXPECT_EQ(0, linhasGeradas()) << "the caller's rollback takes everything back";
}

TEST_F(CpGerador, QualquerComandoQueFalheNaoDeixaNada)
{
  termo({"070", {0, 30, 60}, {}, 0, 0, 0, 0, "02"});
  parametros(true, false, true);
  // The block is run again and again with a different command failing, so it builds a new request
  // each time. A finished run leaves its instalments and number in the request, and these would
  // then be taken as given by the caller.
  const teste::TResultadoFalhas r = teste::falhaEmCadaComando(conexao(), kCpTabelasGeradas, [&] {
    auto pedido = cpPedido("980", "070", 100);
    pedido->SetValorDesc(3);
    // Opened inside the block so that the injected failure leaves through it and confirmar is not
    // reached.
    TTransacao t(cn);
    TCondicaoPagamentoDAO gerador(cn);
    gerador.GerarContasPagar(*pedido);
    t.confirmar();
  });
  EXPECT_EQ(r.problemas, QStringList());
  // Reads, number, and per instalment DOCUPAG, MOVIPAG and two audit rows,
  // plus the liquidation of the one at sight.
  EXPECT_GE(r.comandos, 3 * 4 + 1);
  // Every command the run issues has had its turn at failing, the reads included.
  EXPECT_EQ(r.falhasInjetadas, r.comandos);
  // What remains is one complete run. The discount of 3 gives 1.00 to each instalment, and only
  // the one due on the issue date is liquidated, paying 33.33 less 1.00, which is 32.33.
  EXPECT_EQ(documentos("980"), (QStringList{"980-A 2024-03-10 33.33 1.00 2 32.33", "980-B 2024-04-09 33.33 1.00 1 0.00",
                                            "980-C 2024-05-09 33.34 1.00 1 0.00"}));
}

} // namespace
