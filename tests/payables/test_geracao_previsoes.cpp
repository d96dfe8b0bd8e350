// Forecast payables: the month arithmetic as a table (the calendar count of
// months against the former count of 30-day blocks), a generation written
// row by row, a second one replacing the open forecasts and keeping a paid
// one with its movements, the deduction marks reset, the refusals (equal
// analysis dates, nothing to average) and each statement failed in turn; the
// window driven through its fields.
#include "UApoioCadastros.h"
#include "UCliqueUsuario.h"
#include "UEstadoControles.h"
#include "UApoioPagar.h"
#include "UFalhaEmCadaComando.h"
#include "core/bd/UConexaoBanco.h"
#include "core/controles/UCatalogoJanelas.h"
#include "core/controles/UNumEdit.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "payables/URegistroJanelasPayables.h"
#include "payables/entry/UFGeracaoPrevisoes.h"
#include "payables/entry/UGeracaoPrevisoes.h"
#include "payables/entry/UGravaDocumentoPagar.h"
#include "payables/liquidation/ULiquidacaoIndividual.h"
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>

namespace {

// The tables a generation writes to and the tests read back; the failure test hands this list to
// its checker to compare.
const QStringList kPvTabelas = {"DOCUPAG", "MOVIPAG", "PREVISAOFORNECEDOR"};

// One row of the month table. The month of the movement is not counted and the final month is:
// 15/03/2024 to 06/2024 gives April, May and June, so 3. The day plays no part: 31/01/2024 to
// 03/2024 still gives 2.
struct TPvCasoMeses {
  QDate movimento;
  int mesFinal, anoFinal;
  int blocos30;     // what the count of 30-day blocks gave
  int calendario;   // the calendar months counted now
  // An empty list skips the due date check and leaves the count alone to be compared, as in the
  // row of 14 months.
  QStringList vencimentos; // with due day 31
};

} // namespace

// Rows marked "mudou" are those the calendar count changes.
TEST(PvCalendario, PrevisoesContadasEmMesesDoCalendario)
{
  const TPvCasoMeses casos[] = {
    {QDate(2024, 3, 15), 6, 2024, 3, 3, {"30/04/2024", "31/05/2024", "30/06/2024"}},
    {QDate(2023, 1, 15), 3, 2023, 1, 2, {"28/02/2023", "31/03/2023"}},              // mudou
    {QDate(2023, 1, 15), 3, 2024, 14, 14, {}},
    {QDate(2023, 2, 10), 3, 2023, 0, 1, {"31/03/2023"}},                            // mudou
    {QDate(2023, 12, 10), 3, 2024, 3, 3, {"31/01/2024", "28/02/2024", "31/03/2024"}},
    {QDate(2024, 1, 31), 3, 2024, 2, 2, {"28/02/2024", "31/03/2024"}},
  };
  for (const TPvCasoMeses& c : casos) {
    SCOPED_TRACE(c.movimento.toString("dd/MM/yyyy").toStdString() + " -> " + std::to_string(c.mesFinal) + "/" +
                 std::to_string(c.anoFinal));
    const int n = TGeracaoPrevisoesBO::FQuantidadePrevisoes(c.movimento, c.mesFinal, c.anoFinal);
    EXPECT_EQ(c.calendario, n);
    if (c.vencimentos.isEmpty()) continue;
    QStringList v;
    int mes = c.movimento.month(), ano = c.movimento.year();
    // Starts in the month after the movement and wraps at the end of the year: from 10/12/2023 the
    // first step makes month 13, which becomes 1 of 2024, so the first due date is 31/01/2024. Due
    // day 31 shrinks to the length of the month, as in 30/04/2024.
    for (int i = 0; i < n; ++i) {
      if (++mes > 12) mes = 1, ++ano;
      v << TGeracaoPrevisoesBO::FVencimento(ano, mes, 31).toString("dd/MM/yyyy");
    }
    EXPECT_EQ(c.vencimentos, v);
  }
  // February stops at 28 even in a leap year: day 29 of February 2024 exists and still gives
  // 28/02. The next line shows that day 29 is left alone in a longer month.
  EXPECT_EQ(QDate(2024, 2, 28), TGeracaoPrevisoesBO::FVencimento(2024, 2, 29));
  EXPECT_EQ(QDate(2024, 3, 29), TGeracaoPrevisoesBO::FVencimento(2024, 3, 29));
  // These months are the divisor of the average. A month begun counts whole, so 01/01 to 15/03
  // gives 3, but equal dates give 0 and not 1, which is why a generation over them has to be
  // refused.
  EXPECT_EQ(12, TGeracaoPrevisoesBO::FMesesAnalise(QDate(2024, 1, 1), QDate(2024, 12, 31)));
  EXPECT_EQ(3, TGeracaoPrevisoesBO::FMesesAnalise(QDate(2024, 1, 1), QDate(2024, 3, 15)));
  EXPECT_EQ(0, TGeracaoPrevisoesBO::FMesesAnalise(QDate(2024, 1, 1), QDate(2024, 1, 1)));
}

// Database fixture for the generator. The tests share one set of registers and a fixed movement
// day, build real payables with real() or carteira(), and run FGerar with a copy of parametros()
// changed where the case needs it.
class PvGeracao : public PgTesteLiquidacao {
protected:
  void SetUp() override
  {
    // Goes straight to TesteCadastro, passing over the direct base, so the payables data these
    // tests need is inserted here.
    TesteCadastro::SetUp();
    // Registers the cases lean on: supplier 000009 and type PV carry the forecasts, DP the real
    // payables, operation 001 the generation, and 011 with payment form 02 the liquidation.
    // Supplier 000123 and type XX are left out on purpose, since the window test expects them to
    // be refused.
    for (const char* sql : {
           "DELETE FROM PARAPAG",
           "INSERT INTO PARAPAG (PEDDTENTRADA, UTDT_VENCINI, INFCENTROCUSTO, USARDTMOV, PREDATADOLANCAMOVIBAN, "
           "OPENTDOCPAGAR) VALUES ('N', 'N', 'S', 'N', 'N', '001')",
           "INSERT INTO FORNECE (CODFORNEC, NOME, CGCCPF) VALUES ('000007', 'ACME COMERCIO DE MATERIAIS LTDA', '')",
           "INSERT INTO FORNECE (CODFORNEC, NOME, CGCCPF) VALUES ('000009', 'PREVISOES', '')",
           "INSERT INTO TIPODOC (TIPODOCTO, DESCTIPO) VALUES ('PV', 'PREVISAO')",
           "INSERT INTO TIPODOC (TIPODOCTO, DESCTIPO) VALUES ('DP', 'DUPLICATA')",
           "INSERT INTO CDOPERC (CODOPER, GERACTB, STNFNAODESTACA) VALUES ('001', 'N', 'N')",
           "INSERT INTO CDOPERC (CODOPER, TPOPERACAO, INTBAN, INTCXA, INTPREDATA, EMITECHEQUE, GERACTB, STNFNAODESTACA) "
           "VALUES ('011', '6', '1', '2', '1', 'N', 'N', 'N')",
           "INSERT INTO FORPGTO (CODFORMA, DESCFORMA, ORIGDEST, TIPOLANPAG) VALUES ('02', 'DINHEIRO', 'C', '')",
           "INSERT INTO SALDOST (CODEMPRESA, DATASALDO, SALDOINICIAL) VALUES ('01', '2024-01-01', 'S')",
           "INSERT INTO FILIAIS (CODEMPRESA, NOMEEMPRESA) VALUES ('02', 'FILIAL DOIS')",
           "INSERT INTO PCONTAS (CONTACX, DESCRICAO, DC) VALUES ('0000019', 'DESPESAS GERAIS', 'D')",
           "INSERT INTO PCONTAS (CONTACX, DESCRICAO, DC) VALUES ('0000020', 'ALUGUEL', 'D')",
         })
      executar(QString::fromUtf8(sql));
    preparaSessaoPagar();
    // The same day that parametros() passes as DataMovimento and abreJanela() gives the window.
    // The expected months, document numbers and due dates count from March 2024, so the three must
    // change together.
    DataMovAtual = "15/03/2024";
    // The generator works on a connection of its own, while linhas() reads through conexao():
    // results are looked at from outside the connection that wrote them.
    m_cn.reset(pgNovaConexao(caminhoBanco(), "CnPrevisoes"));
  }
  void TearDown() override
  {
    // Released before the base tears down, because it was opened on the database that the base set
    // up.
    m_cn.reset();
    TesteCadastro::TearDown();
  }
  TConexaoBanco* cn() { return m_cn.get(); }
  QStringList linhas(const QString& sql) { return pgLinhas(conexao(), sql); }

  // A real payable of the branch, due on that date, on that account.
  void real(const QString& empresa, const QString& doc, const QDate& venc, double valor, const QString& conta = "0000019")
  {
    // The due date is what places the payable inside or outside the analysis period; the issue
    // date just follows it, five days earlier.
    TDocumentoEntradaPagar d = pgDocumentoManual(doc, "DP", valor);
    d.CodEmpresa = empresa;
    d.DtEmissao = venc.addDays(-5);
    d.DtVencimento = venc;
    d.ContaCxa = conta;
    TGravaDocumentoPagarBO(cn()).FIncluir(d);
  }
  // The baseline: twelve months of analysis and a final month of 06/2024, hence three forecasts
  // per account with something to average. Account 0000020 is listed although no payable uses it,
  // to show that such an account yields no forecast.
  TParametrosPrevisao parametros()
  {
    TParametrosPrevisao p;
    p.DataIni = QDate(2023, 1, 1);
    p.DataFim = QDate(2023, 12, 31);
    p.MesFinal = 6;
    p.AnoFinal = 2024;
    p.DiaVencimento = 31;
    p.DataMovimento = QDate(2024, 3, 15);
    p.Filiais = {"01"};
    p.Contas = {"0000019", "0000020"};
    p.TipoDocto = "PV";
    p.CodFornec = "000009";
    p.CodOper = "001";
    p.Usuario = "ADMIN";
    return p;
  }
  // 12.000,00 due in 2023 on account 0000019 of branch 01, and 600,00 of branch 02.
  void carteira()
  {
    // Two amounts in different months, so the result is a true average: 5.000,00 + 7.000,00 over
    // 12 months is 1.000,00 a month.
    real("01", "NF1", QDate(2023, 2, 10), 5000);
    real("01", "NF2", QDate(2023, 8, 10), 7000);
    // On the same account as branch 01. If the branches were mixed the average would rise to
    // 12.600,00 / 12 = 1.050,00, and the expected rows would no longer match.
    real("02", "NF3", QDate(2023, 8, 10), 600);
  }

  // Owned by the fixture; cn() lends the bare pointer, which is valid until TearDown.
  std::unique_ptr<TConexaoBanco> m_cn;
};

TEST_F(PvGeracao, GravaAMediaMensalComSeuLancamentoERegistraOFornecedor)
{
  carteira();
  const QList<TPrevisaoGravada> g = TGeracaoPrevisoesBO::FGerar(cn(), parametros());
  ASSERT_EQ(3, g.size());
  // The document number is the account, the month and the year: 0000019, 04 and 2024. It has 13
  // characters and the query takes 12, so the last digit of the year is missing here; the full
  // number is checked below. SIST_MANU 'P' tells the forecasts from the real payables.
  EXPECT_EQ((QStringList{
              "01|PV|000001904202|000009|01|1000.00|0.00|0.00|0.00|2024-03-15|2024-03-15|2024-04-30|1|P|0000019|PREVISÃO|001|1|N",
              "01|PV|000001905202|000009|01|1000.00|0.00|0.00|0.00|2024-03-15|2024-03-15|2024-05-31|1|P|0000019|PREVISÃO|001|1|N",
              "01|PV|000001906202|000009|01|1000.00|0.00|0.00|0.00|2024-03-15|2024-03-15|2024-06-30|1|P|0000019|PREVISÃO|001|1|N"}),
            linhas("SELECT CODEMPRESA, TIPODOCTO, SUBSTRING(CODDOCTO FROM 1 FOR 12), CODFORNEC, CODMOEDA, VALORDOCTO, "
                   "VALORDESC, VALORPAGO, JUROSMULTA, DT_EMISSAO, DT_ENTRADA, DT_VENCIMENTO, SITUACAO, SIST_MANU, "
                   "CONTACXA, HISTORICO, CODOPER, ORDEM, DOCTORECEBIDO FROM DOCUPAG WHERE SIST_MANU = 'P' "
                   "ORDER BY DT_VENCIMENTO"));
  EXPECT_EQ("0000019042024", g[0].CodDocto);
  // The join runs over the whole key, NUMORD included, so a movement that did not point to its own
  // payable would drop out of the list. DATAHORA holds the movement day as ddMMyy.
  EXPECT_EQ((QStringList{"0000019042024|1|2024-03-15|2024-04-30|1000.00|P|0000019|ADMIN|150324|001|N|0",
                         "0000019052024|1|2024-03-15|2024-05-31|1000.00|P|0000019|ADMIN|150324|001|N|0",
                         "0000019062024|1|2024-03-15|2024-06-30|1000.00|P|0000019|ADMIN|150324|001|N|0"}),
            linhas("SELECT M.CODDOCTO, M.TIPOMOV, M.DT_MOVIMENTO, M.DT_VENCIMENTO, M.VALORMOV, M.SIST_MANU, M.CONTACXA, "
                   "M.USUARIO, M.DATAHORA, M.CODOPER, M.ESTORNADO, M.ORDEMLIQPAGAR FROM MOVIPAG M JOIN DOCUPAG D "
                   "ON D.CODEMPRESA = M.CODEMPRESA AND D.TIPODOCTO = M.TIPODOCTO AND D.CODDOCTO = M.CODDOCTO "
                   "AND D.CODFORNEC = M.CODFORNEC AND D.NUMORD = M.NUMORD WHERE M.SIST_MANU = 'P' ORDER BY 1"));
  // One row for the whole generation, not one per forecast. The window tests below show the type
  // and the supplier locked after a generation that writes.
  EXPECT_EQ(QStringList{"PV|000009"}, linhas("SELECT TIPODOCTO, CODFORNEC FROM PREVISAOFORNECEDOR"));
  // Branch 02, not marked, got none; account 0000020 had nothing to average.
  EXPECT_EQ(0, contagem("SELECT COUNT(*) FROM DOCUPAG WHERE SIST_MANU = 'P' AND (CODEMPRESA = '02' OR CONTACXA = '0000020')"));
}

// A second generation replaces the open forecasts after the movement month;
// one paid meanwhile stays with its movements, and is not written again;
// the forecast of the movement month itself is never deleted; the deduction
// marks of real payables after that month are reset.
TEST_F(PvGeracao, SegundaGeracaoSubstituiAsAbertasEMantemAPaga)
{
  carteira();
  TGeracaoPrevisoesBO::FGerar(cn(), parametros());
  // Pays 400,00 of the 1.000,00 forecast for May. A partial payment is enough to protect it: the
  // row ends with SITUACAO 3 and a second movement, TIPOMOV 5, and the next generation must leave
  // all of that in place.
  TLiquidacaoIndividual l;
  l.CodEmpresa = "01";
  l.CodFornec = "000009";
  l.TipoDocto = "PV";
  l.CodDocto = "0000019052024";
  l.SituacaoVista = "1";
  l.CodOper = "011";
  l.DtPagamento = QDate(2024, 3, 15);
  l.ValorPago = 400;
  l.CodFormaPgto = "02";
  l.ContaCxa = "0000011";
  TLiquidacaoIndividualBO(cn()).FLiquidar(l);
  // A forecast of March (the movement month) and the deduction marks.
  executar("INSERT INTO DOCUPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, VALORDOCTO, VALORPAGO, DT_VENCIMENTO, SITUACAO, "
           "SIST_MANU, CONTACXA, HISTORICO, ORDEM) VALUES ('01', 'PV', '0000019032024', '000009', 10, 0, '2024-03-30', '1', "
           "'P', '0000019', 'PREVISÃO', '1')");
  executar("INSERT INTO MOVIPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, NUMORD, TIPOMOV, VALORMOV, SIST_MANU) "
           "VALUES ('01', 'PV', '0000019032024', '000009', '000000077777', '1', 10, 'P')");
  // One real payable on each side of the limit: NF8 falls in the movement month and keeps its 'S',
  // NF9 falls in the month after and goes back to 'N'. Both are due in 2024, outside the analysis
  // period, so they do not disturb the average.
  real("01", "NF8", QDate(2024, 3, 28), 50);
  real("01", "NF9", QDate(2024, 4, 28), 50);
  executar("UPDATE DOCUPAG SET ABATEUPREVISAO = 'S' WHERE CODDOCTO IN ('NF8', 'NF9')");

  TParametrosPrevisao p = parametros();
  // The later start also leaves out NF1, due on 10/02/2023, so NF2 alone is averaged: 7.000,00 / 6
  // = 1.166,67. The new value differs from the old 1.000,00, which lets the check tell rewritten
  // forecasts from kept ones.
  p.DataIni = QDate(2023, 7, 2); // 182 days, 6 months: 7.000,00 over 6
  const QList<TPrevisaoGravada> g = TGeracaoPrevisoesBO::FGerar(cn(), p);
  // April and June. May is skipped because its paid forecast is still there under the same number.
  ASSERT_EQ(2, g.size());
  // March and May keep their old values, 10,00 and 1.000,00; April and June carry the new average.
  EXPECT_EQ((QStringList{"0000019032024|1|10.00", "0000019042024|1|1166.67", "0000019052024|3|1000.00",
                         "0000019062024|1|1166.67"}),
            linhas("SELECT CODDOCTO, SITUACAO, VALORDOCTO FROM DOCUPAG WHERE SIST_MANU = 'P' ORDER BY 1"));
  EXPECT_EQ((QStringList{"0000019052024|1", "0000019052024|5"}),
            linhas("SELECT CODDOCTO, TIPOMOV FROM MOVIPAG WHERE CODDOCTO = '0000019052024' ORDER BY 2"));
  EXPECT_EQ((QStringList{"NF8|S", "NF9|N"}),
            linhas("SELECT CODDOCTO, ABATEUPREVISAO FROM DOCUPAG WHERE CODDOCTO IN ('NF8', 'NF9') ORDER BY 1"));
}

TEST_F(PvGeracao, RecusasENadaAGerar)
{
  carteira();
  TParametrosPrevisao p = parametros();
  // Equal dates make FMesesAnalise return 0, which would be the divisor of the average. The
  // refusal comes as an exception, whose text is compared, and before anything is written.
  p.DataFim = p.DataIni; // no month to average over
  EXPECT_EQ("O período de análise precisa ter datas inicial e final diferentes.",
            mensagemDe([&] { TGeracaoPrevisoesBO::FGerar(cn(), p); }));
  EXPECT_EQ(0, contagem("SELECT COUNT(*) FROM DOCUPAG WHERE SIST_MANU = 'P'"));
  // Nothing due in the period: nothing written, no forecast supplier recorded,
  // the earlier forecasts after the movement month deleted all the same.
  TGeracaoPrevisoesBO::FGerar(cn(), parametros());
  // Taken afresh, because p still holds the equal dates of the refused case.
  p = parametros();
  p.DataIni = QDate(2020, 1, 1);
  p.DataFim = QDate(2020, 6, 30);
  // Finding nothing is not an error at this level: the list comes back empty, and it is the window
  // that turns this into a warning.
  EXPECT_TRUE(TGeracaoPrevisoesBO::FGerar(cn(), p).isEmpty());
  EXPECT_EQ(0, contagem("SELECT COUNT(*) FROM DOCUPAG WHERE SIST_MANU = 'P'"));
  EXPECT_EQ(0, contagem("SELECT COUNT(*) FROM MOVIPAG WHERE SIST_MANU = 'P'"));
  // The deletion has to be finished even though no insert followed it; a transaction left open
  // would keep it pending.
  EXPECT_FALSE(cn()->emTransacao());
}

TEST_F(PvGeracao, CadaComandoFalhadoDeixaOBancoComoAntes)
{
  carteira();
  // Gives the run under test earlier forecasts to delete, so that its deletions are exercised as
  // well as its inserts.
  TGeracaoPrevisoesBO::FGerar(cn(), parametros());
  // With the table empty again, recording the forecast supplier is also part of the run under
  // test.
  executar("DELETE FROM PREVISAOFORNECEDOR");
  TParametrosPrevisao p = parametros();
  p.Filiais.clear(); // every branch
  // One month less than the first generation, so the June forecast must disappear without being
  // replaced.
  p.MesFinal = 5;
  teste::verificaFalhaEmCadaComando(conexao(), kPvTabelas, [&] { TGeracaoPrevisoesBO::FGerar(cn(), p); });
  EXPECT_FALSE(cn()->emTransacao());
  // State after a run that went through: April and May for both branches, June gone. The two
  // branches share the same document numbers, so a number identifies a forecast only together with
  // its branch.
  EXPECT_EQ((QStringList{"01|0000019042024", "01|0000019052024", "02|0000019042024", "02|0000019052024"}),
            linhas("SELECT CODEMPRESA, CODDOCTO FROM DOCUPAG WHERE SIST_MANU = 'P' ORDER BY 1, 2"));
}

// ----------------------------------------------------------------- window

class PvJanela : public PvGeracao {
protected:
  // Fixes the current date of the window, so that its checks on dates and months do not depend on
  // the day the tests run.
  TFGeracaoPrevisoes* abreJanela()
  {
    auto* j = abre<TFGeracaoPrevisoes>([] { return new TFGeracaoPrevisoes(); });
    j->setDataAtual(QDate(2024, 3, 15));
    return j;
  }
  void marca(const char* lista, int linha)
  {
    // Goes by position: row 0 has to be branch 01 in one list and account 0000019 in the other, as
    // the expected grid shows. A row that does not exist gives a null item, and the call would
    // crash.
    janela->findChild<QListWidget*>(lista)->item(linha)->setCheckState(Qt::Checked);
  }
  void preenche(const QString& ini, const QString& fim, const QString& mesAno, double dia, const QString& tipo,
                const QString& fornec)
  {
    // Puts the values straight into the fields, without typing; the tests then look for the
    // refusal after the click on BtGerar.
    ed("DataIni")->setText(ini);
    ed("DataFim")->setText(fim);
    ed("MesAno")->setText(mesAno);
    janela->findChild<TNumEdit*>("DiaVencimento")->setValue(dia);
    ed("TipoDocto")->setText(tipo);
    ed("CodFornec")->setText(fornec);
  }
};

TEST_F(PvJanela, GeraPelosCamposEMostraAsPrevisoes)
{
  carteira();
  abreJanela();
  marca("dbgFiltroFilial", 0);
  marca("ListaContas", 0);
  // The supplier is given as "9" and must come back completed as "000009", which is checked at the
  // end.
  preenche("01/01/2023", "31/12/2023", "06/2024", 31, "PV", "9");
  // The gauge shows only while generating; the status bar names each phase.
  auto* barra = janela->findChild<QProgressBar*>("Barra");
  EXPECT_FALSE(barra->isVisible());
  QStringList fases;
  // Connected before the click, because the whole generation happens inside it. Empty messages,
  // sent when the bar is cleared, and immediate repeats are dropped, leaving one entry per phase.
  QObject::connect(janela->findChild<QStatusBar*>("BarraStatus"), &QStatusBar::messageChanged, [&](const QString& m) {
    if (!m.isEmpty() && (fases.isEmpty() || fases.last() != m)) fases << m;
  });
  // By the time the click returns the gauge is hidden again, so its highest position has to be
  // caught from the signal.
  int maiorPosicao = 0;
  QObject::connect(barra, &QProgressBar::valueChanged, [&](int v) { maiorPosicao = qMax(maiorPosicao, v); });
  teste::clica(bt("BtGerar"));
  EXPECT_EQ((QStringList{"Excluindo previsões...", "Gerando previsões..."}), fases);
  // The gauge advances by account and not by forecast: three forecasts were written and it reached
  // 1.
  EXPECT_EQ(1, maiorPosicao); // one branch, one account
  EXPECT_FALSE(barra->isVisible());
  EXPECT_EQ("Previsões gravadas com sucesso.", ultimaMensagem());
  auto* grade = janela->findChild<QTableWidget*>("GridInformacoes");
  ASSERT_EQ(3, grade->rowCount());
  QStringList l;
  for (int c = 0; c < 6; ++c) l << grade->item(0, c)->text();
  EXPECT_EQ((QStringList{"01", "PV", "0000019042024", "1.000,00", "0000019", "30/04/2024"}), l);
  EXPECT_TRUE(bt("BtVoltar")->isVisible());
  teste::clica(bt("BtVoltar"));
  // The forecast supplier and type are fixed from now on.
  EXPECT_EQ("000009", ed("CodFornec")->text());
  EXPECT_FALSE(ed("CodFornec")->isEnabled());
  EXPECT_FALSE(ed("TipoDocto")->isEnabled());
}

TEST_F(PvJanela, VerificacoesRecusamSemGravar)
{
  carteira();
  // Each case spoils one thing in an otherwise valid set, and the message tells which check
  // stopped it. conta says whether an account is ticked. No case ticks a branch, and the last one
  // still reaches the search, so a branch is not required.
  struct TCaso {
    QString ini, fim, mesAno;
    double dia;
    QString tipo, fornec;
    bool conta;
    QString mensagem;
  };
  // The limits come from the current date, 15/03/2024. 31/12/2024 lies after it; 03/2024 is the
  // current month itself, with no later month to forecast. In the equal dates case both are
  // 15/03/2024, not after the current date, so it passes the first check and reaches the refusal
  // of equal dates.
  const TCaso casos[] = {
    {"01/01/2023", "31/12/2024", "06/2024", 31, "PV", "000009", true, "Data final não pode ser maior que a data atual."},
    {"01/01/2023", "31/12/2023", "", 31, "PV", "000009", true, "Mês/Ano não pode ficar em branco!"},
    {"01/01/2023", "31/12/2023", "13/2024", 31, "PV", "000009", true, "Mês inválido!"},
    {"01/01/2023", "31/12/2023", "03/2024", 31, "PV", "000009", true,
     "Mês/ano final não pode ser menor ou igual ao mês/ano atual!"},
    {"01/01/2023", "31/12/2023", "06/2024", 32, "PV", "000009", true, "Dia inválido!"},
    {"01/01/2023", "31/12/2023", "06/2024", 31, "", "000009", true, "Tipo de documento não pode ficar em branco!"},
    {"01/01/2023", "31/12/2023", "06/2024", 31, "XX", "000009", true, "Tipo de documento não cadastrado!"},
    {"01/01/2023", "31/12/2023", "06/2024", 31, "PV", "", true, "Fornecedor não pode ficar em branco."},
    {"01/01/2023", "31/12/2023", "06/2024", 31, "PV", "000123", true, "Fornecedor não encontrado."},
    {"01/01/2023", "31/12/2023", "06/2024", 31, "PV", "000009", false, "Selecione ao menos uma conta caixa."},
    {"15/03/2024", "15/03/2024", "06/2024", 31, "PV", "000009", true,
     "O período de análise precisa ter datas inicial e final diferentes."},
    {"01/01/2020", "31/01/2020", "06/2024", 31, "PV", "000009", true,
     "Não foram encontradas movimentações com estes dados para gerar previsões."},
  };
  for (const TCaso& c : casos) {
    SCOPED_TRACE(c.mensagem.toStdString());
    abreJanela();
    if (c.conta) marca("ListaContas", 0);
    preenche(c.ini, c.fim, c.mesAno, c.dia, c.tipo, c.fornec);
    teste::clica(bt("BtGerar"));
    EXPECT_EQ(c.mensagem, ultimaMensagem());
    EXPECT_EQ(0, contagem("SELECT COUNT(*) FROM DOCUPAG WHERE SIST_MANU = 'P'"));
    EXPECT_EQ(0, contagem("SELECT COUNT(*) FROM PREVISAOFORNECEDOR"));
    // A new window for each case: fields and ticks left from one would otherwise reach the next,
    // and the case without an account would find one ticked.
    delete janela.data();
  }
}

TEST_F(PvJanela, AbertaPelaChaveDoMenu)
{
  // Has to run before the window is asked for by its key.
  PRegistraJanelasPayables();
  QWidget* j = TCatalogoJanelas::criar("FGeracaoPrevisoes", nullptr);
  // Checks the class as well as the existence: the cast gives null both when nothing was created
  // and when the key leads to another window.
  ASSERT_NE(nullptr, qobject_cast<TFGeracaoPrevisoes*>(j));
  EXPECT_EQ("Geração de Previsões", j->windowTitle());
  // Created without a parent and not through abre(), so the test itself has to delete it.
  delete j;
}

// Opened by its menu key and driven by clicks: idle with every filter open;
// a generation that writes shows the result with Voltar only; Voltar brings the
// filters back with the forecast type and supplier fixed from then on; a
// generation that finds nothing warns and stays idle.
TEST_F(PvJanela, EstadosPeloUsuario)
{
  carteira();
  PRegistraJanelasPayables();
  auto* j = abre<TFGeracaoPrevisoes>(
      [] { return static_cast<TFGeracaoPrevisoes*>(TCatalogoJanelas::criar("FGeracaoPrevisoes", nullptr)); });
  j->setDataAtual(QDate(2024, 3, 15));
  // The controls are grouped by how they change: filtros are open whenever the window is idle,
  // fixos are open until a generation has written something, and MostraFornec stays disabled in
  // both idle states.
  const QStringList filtros = {"DataIni", "DataFim", "MesAno", "DiaVencimento", "SelecionarTodos", "ListaContas"};
  const QStringList fixos = {"TipoDocto", "MostraTipoDoc", "CodFornec"};
  const QStringList botoes = {"BtGerar", "BtLimpar", "BtSair"};
  const QStringList nomes = filtros + fixos + QStringList{"MostraFornec"} + botoes +
                            QStringList{"BtVoltar", "Barra", "GridInformacoes"};
  // The idle state, with the one part that varies as parameter: ":H" while type and supplier can
  // still be chosen, ":D" once they are fixed. ":O" stands for the controls that are out of sight.
  const auto ocioso = [&](const char* tipoEFornecedor) {
    return teste::estadoEsperado({{filtros, ":H"},
                                  {fixos, tipoEFornecedor},
                                  {{"MostraFornec"}, ":D"},
                                  {botoes, ":H"},
                                  {{"BtVoltar", "Barra", "GridInformacoes"}, ":O"}});
  };
  const QStringList resultado =
      teste::estadoEsperado({{{"BtGerar", "BtLimpar", "BtSair"}, ":O"}, {{"BtVoltar", "GridInformacoes"}, ":H"}});
  const auto resultadoDe = [&] {
    return teste::estadoControles(j, {"BtGerar", "BtLimpar", "BtSair", "BtVoltar", "GridInformacoes"});
  };
  // Ticks and fills everything again on each call, because the window comes back from a generation
  // with its filters cleared.
  const auto gera = [&](const QString& ini, const QString& fim) {
    marca("dbgFiltroFilial", 0);
    marca("ListaContas", 0);
    preenche(ini, fim, "06/2024", 31, "PV", "9");
    teste::clica(bt("BtGerar"));
  };
  SCOPED_TRACE("ao abrir");
  EXPECT_EQ(teste::estadoControles(j, nomes), ocioso(":H"));
  // Nothing found: the warning, and the window back to its filters.
  gera("01/01/2020", "31/01/2020");
  EXPECT_EQ(ultimaMensagem(), "Não foram encontradas movimentações com estes dados para gerar previsões.");
  // This run has to come before the one that writes: type and supplier are still open here, which
  // shows that a generation without results does not fix them.
  EXPECT_EQ(teste::estadoControles(j, nomes), ocioso(":H"));
  // The slashes of the date mask remain in an empty field, so they are taken out before comparing.
  EXPECT_EQ(ed("DataIni")->text().remove(u'/').trimmed(), "");
  // Written: the result over the window, Voltar only.
  gera("01/01/2023", "31/12/2023");
  EXPECT_EQ(ultimaMensagem(), "Previsões gravadas com sucesso.");
  EXPECT_EQ(resultadoDe(), resultado);
  teste::clica(bt("BtVoltar"));
  // Lets pending events run, so that the states and the focus are read after the window has
  // settled.
  processa();
  EXPECT_EQ(teste::estadoControles(j, nomes), ocioso(":D"));
  EXPECT_EQ(ed("CodFornec")->text(), "000009");
  EXPECT_EQ(foco(), ed("DataIni"));
  // "&Limpar" keeps the fixed supplier.
  ed("DataIni")->setText("01/01/2023");
  // The date typed just before gives the button something to clear: the date goes, while the
  // supplier and its lock stay.
  teste::clica(bt("BtLimpar"));
  EXPECT_EQ(teste::estadoControles(j, nomes), ocioso(":D"));
  EXPECT_EQ(ed("CodFornec")->text(), "000009");
  EXPECT_EQ(ed("DataIni")->text().remove(u'/').trimmed(), "");
}
