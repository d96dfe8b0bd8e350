// The analytic cash flow without its window: the forecast abatement as a
// table of cases (reduced, deleted, month edges, a second forecast of the
// month, the forecasts' own type, a mark left empty by older rows), each
// statement of the abatement failed in turn, two attachments abating at
// once, the default rate stored and applied, the opening lines, the printed
// report against its golden text with totals that agree with the lines and
// the running balance, the abort question, and the spreadsheet read back.
#include "UApoioPagar.h"
#include "UFalhaEmCadaComando.h"
#include "UInvariantesFinanceiros.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/base/UExcecao.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "payables/cashflow/UFluxoAnalitico.h"
#include "reporting/planilhas/ULeitorPlanilha.h"
#include "reporting/planilhas/UPlanilhaCelulas.h"
#include "reporting/textprint/UPrintFast.h"
#include <QDir>
#include <QLocale>
#include <QTemporaryDir>
#include <QRegularExpression>
#include <memory>

namespace {

// Checks the cash flow in two halves that meet at TFluxoAnalitico. The database tests write rows
// through the fixture's own connection, run the abatement or the gathering on a second one, and
// read the outcome back through the first, so what they see has been committed. The printing and
// spreadsheet tests use no database: they feed a hand-made TFluxoAnalitico to the outputs, so a
// wrong figure there cannot come from the gathering. The gathering fixture extends the abatement
// one and shares its connection, its forecast supplier and its payables helper.
const QStringList kFaTabelas = {"DOCUPAG", "MOVIPAG"};

// Fixed two decimals with a point in any locale, so sums of doubles are compared as cents and not
// bit by bit.
QString faTextoCents(double v) { return QString::number(v, 'f', 2); }

} // namespace

// The members are public because the case table's lambdas call them through a FaAbatimento
// pointer; from a test class derived from the fixture, protected members could not be reached that
// way.
class FaAbatimento : public TesteComBanco {
public:
  void SetUp() override
  {
    TesteComBanco::SetUp();
    // The pair type PV and supplier 000009 is what marks a payable as a forecast. It must be
    // stored before m_pf is read below; with the table empty, m_pf would come back empty and no
    // forecast would be found.
    for (const char* sql : {
           "INSERT INTO PREVISAOFORNECEDOR (TIPODOCTO, CODFORNEC) VALUES ('PV', '000009')",
           "INSERT INTO FORNECE (CODFORNEC, NOME, CGCCPF) VALUES ('000009', 'PREVISOES', '')",
           "INSERT INTO FORNECE (CODFORNEC, NOME, CGCCPF) VALUES ('000007', 'ACME LTDA', '')",
         })
      executar(QString::fromUtf8(sql));
    // A connection of its own for the code under test. Work it leaves uncommitted stays invisible
    // to linhas(), which reads through conexao().
    m_cn.reset(pgNovaConexao(caminhoBanco(), "CnFluxoAnalitico"));
    m_pf = FLePrevisaoFornecedor(cn());
  }
  void TearDown() override
  {
    // The extra connection is closed before the base class takes the database down, so it does not
    // outlive what it is attached to.
    m_cn.reset();
    TesteComBanco::TearDown();
  }
  TConexaoBanco* cn() { return m_cn.get(); }
  QStringList linhas(const QString& sql) { return pgLinhas(conexao(), sql); }

  // A payable with its entry movement.
  void documento(const QString& emp, const QString& tipo, const QString& doc, const QString& fornec, const QString& venc,
                 double valor, const QString& sist, const QString& hist, const QString& conta = "0000019",
                 const char* abateu = "'N'", const QString& situacao = "1")
  {
    // The mark goes in as raw SQL text, quotes included, so that a case can pass NULL as well as
    // 'N' or 'S'. The arguments are replaced in one pass, so a percent sign inside a value is not
    // taken for a placeholder. Amounts carry four decimals, which the 999.9999 case needs.
    executar(QStringLiteral("INSERT INTO DOCUPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, CODMOEDA, VALORDOCTO, "
                            "VALORDESC, VALORPAGO, DT_EMISSAO, DT_VENCIMENTO, SITUACAO, SIST_MANU, CONTACXA, HISTORICO, "
                            "ABATEUPREVISAO) VALUES ('%1', '%2', '%3', '%4', '01', %5, 0, 0, '2024-01-01', '%6', '%7', "
                            "'%8', '%9', '%10', %11)")
               .arg(emp, tipo, doc, fornec, QString::number(valor, 'f', 4), venc, situacao, sist, conta, hist,
                    QString::fromLatin1(abateu)));
    // The movement repeats the payable's four key columns, which the checks join on, and its
    // amount, so that the two agree before the abatement runs. The order number is the last twelve
    // characters of the document code; a short code such as P1 goes in whole.
    executar(QStringLiteral("INSERT INTO MOVIPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, NUMORD, TIPOMOV, "
                            "DT_MOVIMENTO, DT_VENCIMENTO, VALORMOV, SIST_MANU) VALUES ('%1', '%2', '%3', '%4', '%5', '1', "
                            "'2024-01-01', '%6', %7, '%8')")
               .arg(emp, tipo, doc, fornec, doc.right(12), venc, QString::number(valor, 'f', 4), sist));
  }
  // Written with the configured type and supplier and with SIST_MANU 'P', the letter by which the
  // checks pick out forecasts; real() writes 'M'.
  void previsao(const QString& doc, const QString& venc, double valor, const QString& conta = "0000019")
  {
    documento("01", "PV", doc, "000009", venc, valor, "P", "PREVISÃO", conta);
  }
  // By default a payable that can be abated: due in the given month, unmarked, and on the same
  // cash account 0000019 that previsao() uses. Each exclusion case changes one of these through
  // the arguments.
  void real(const QString& doc, const QString& venc, double valor, const QString& tipo = "DP",
            const char* abateu = "'N'", const QString& conta = "0000019")
  {
    documento("01", tipo, doc, "000007", venc, valor, "M", "COMPRA", conta, abateu);
  }
  // Runs for branch 01 alone, given as both ends of the branch range, and for March 2024 unless
  // told otherwise.
  void abate(const QDate& ini = QDate(2024, 3, 1), const QDate& fim = QDate(2024, 3, 31))
  {
    TAbatimentoPrevisoes::PAbatePrevisoes(cn(), m_pf, "01", "01", ini, fim);
  }

  std::unique_ptr<TConexaoBanco> m_cn;
  TPrevisaoFornecedor m_pf;
};

// Each case fills empty tables, abates March once and then compares the forecasts left, with their
// movements, and the marks on the real payables.
TEST_F(FaAbatimento, PrevisoesAbatidasPelasContasDoMes)
{
  struct TCaso {
    const char* caso;
    std::function<void(FaAbatimento*)> prepara;
    QStringList previsoes;   // CODDOCTO|VALORDOCTO|VALORMOV after the run
    QStringList marcas;      // real payables: CODDOCTO|ABATEUPREVISAO
  };
  const TCaso casos[] = {
    {"300 e 200 reduzem 1.000 a 500",
     [](FaAbatimento* t) {
       // 1000 - 300 - 200 = 500. The document and its movement must both come down to 500; a
       // change to just one of them would show in the second or third field.
       t->previsao("P1", "2024-03-31", 1000);
       t->real("R1", "2024-03-05", 300);
       t->real("R2", "2024-03-20", 200);
     },
     {"P1|500.00|500.00"}, {"R1|S", "R2|S"}},
    {"exatamente 1.000 apaga a previsão e seu movimento",
     [](FaAbatimento* t) {
       t->previsao("P1", "2024-03-31", 1000);
       t->real("R1", "2024-03-05", 1000);
     },
     {}, {"R1|S"}},
    {"1.200 apaga a previsão; o excesso marcado",
     [](FaAbatimento* t) {
       // 700 + 500 = 1200 exceeds the forecast by 200. The excess makes no negative forecast, and
       // both payables are marked, so the 200 is not carried to a later run.
       t->previsao("P1", "2024-03-31", 1000);
       t->real("R1", "2024-03-05", 700);
       t->real("R2", "2024-03-06", 500);
     },
     {}, {"R1|S", "R2|S"}},
    {"comparado em centavos: 999,999999 apaga 1.000,00",
     [](FaAbatimento* t) {
       // 999.9999 rounds to 1000.00, so the two count as equal. Compared without rounding, a
       // forecast of 0.0001 would be left behind.
       t->previsao("P1", "2024-03-31", 1000);
       t->real("R1", "2024-03-05", 999.9999);
     },
     {}, {"R1|S"}},
    {"último dia do mês conta, primeiro do mês seguinte não",
     [](FaAbatimento* t) {
       // 1000 - 100 - 50 = 850: R1 on 31 March and R3 on 1 March count, R2 on 1 April and R4 on 29
       // February do not. The forecast is due on the 15th and still absorbs R1, so it is the month
       // that matters and not the forecast's own date.
       t->previsao("P1", "2024-03-15", 1000);
       t->real("R1", "2024-03-31", 100);
       t->real("R2", "2024-04-01", 200);
       t->real("R3", "2024-03-01", 50);
       t->real("R4", "2024-02-29", 70);
     },
     {"P1|850.00|850.00"}, {"R1|S", "R2|N", "R3|S", "R4|N"}},
    {"segunda previsão do mês intocada (a de menor chave abate)",
     [](FaAbatimento* t) {
       // P2 is inserted first on purpose: were the forecast taken in order of insertion, P2 would
       // drop to 500 and P1 stay at 1000.
       t->previsao("P2", "2024-03-31", 800);
       t->previsao("P1", "2024-03-31", 1000);
       t->real("R1", "2024-03-05", 300);
     },
     {"P1|700.00|700.00", "P2|800.00|800.00"}, {"R1|S"}},
    {"tipo das previsões nunca conta, nem já abatidas, nem sem marca",
     [](FaAbatimento* t) {
       // Of the four payables just R4 counts: 1000 - 60 = 940. R1 has the forecasts' type although
       // its supplier is another, R2 is already marked, and R3 has a null mark, which is not
       // treated as 'N' and stays null, shown as "-".
       t->previsao("P1", "2024-03-31", 1000);
       t->real("R1", "2024-03-05", 300, "PV");
       t->real("R2", "2024-03-05", 100, "DP", "'S'");
       t->real("R3", "2024-03-05", 40, "DP", "NULL");
       t->real("R4", "2024-03-05", 60);
     },
     {"P1|940.00|940.00"}, {"R1|N", "R2|S", "R3|-", "R4|S"}},
    {"outra conta caixa não abate",
     [](FaAbatimento* t) {
       // Forecast and payable match in branch and month but not in cash account, 0000019 against
       // 0000020, so neither is touched.
       t->previsao("P1", "2024-03-31", 1000);
       t->real("R1", "2024-03-05", 300, "DP", "'N'", "0000020");
     },
     {"P1|1000.00|1000.00"}, {"R1|N"}},
  };
  for (const TCaso& c : casos) {
    SCOPED_TRACE(c.caso);
    // The cases reuse the codes P1 and R1, so rows left by one would spoil the next.
    executar("DELETE FROM MOVIPAG");
    executar("DELETE FROM DOCUPAG");
    c.prepara(this);
    // Shows first that the forecast is visible to the range being abated. Otherwise a case that
    // expects no change, such as the other cash account, could pass without testing anything.
    ASSERT_TRUE(TAbatimentoPrevisoes::FExistemPrevisoes(cn(), m_pf, "01", "01", QDate(2024, 3, 1), QDate(2024, 3, 31)));
    abate();
    // The inner join drops a forecast that has lost its movement, so such a loss shows up as a
    // missing line.
    EXPECT_EQ(c.previsoes,
              linhas("SELECT D.CODDOCTO, D.VALORDOCTO, M.VALORMOV FROM DOCUPAG D JOIN MOVIPAG M ON M.CODEMPRESA = "
                     "D.CODEMPRESA AND M.TIPODOCTO = D.TIPODOCTO AND M.CODDOCTO = D.CODDOCTO AND M.CODFORNEC = "
                     "D.CODFORNEC WHERE D.SIST_MANU = 'P' ORDER BY 1"));
    // The join above cannot show the opposite loss, a movement whose payable is gone, so this
    // counts movements without a document in either group.
    EXPECT_EQ(0, valor("SELECT COUNT(*) FROM MOVIPAG M WHERE NOT EXISTS (SELECT 1 FROM DOCUPAG D WHERE D.CODEMPRESA = "
                       "M.CODEMPRESA AND D.TIPODOCTO = M.TIPODOCTO AND D.CODDOCTO = M.CODDOCTO AND D.CODFORNEC = M.CODFORNEC)")
                   .toInt())
      << "a deleted forecast leaves no movement";
    EXPECT_EQ(c.marcas, linhas("SELECT CODDOCTO, COALESCE(ABATEUPREVISAO, '-') FROM DOCUPAG WHERE SIST_MANU = 'M' ORDER BY 1"));
  }
}

// The existence check looks at forecasts and not at payables in general: R1 alone gives false, and
// so does a forecast due in April when March is asked for. Due on 30 April, it is found by a range
// ending that same day.
TEST_F(FaAbatimento, SemPrevisoesNaoHaPergunta)
{
  real("R1", "2024-03-05", 300);
  EXPECT_FALSE(TAbatimentoPrevisoes::FExistemPrevisoes(cn(), m_pf, "01", "01", QDate(2024, 3, 1), QDate(2024, 3, 31)));
  previsao("P1", "2024-04-30", 1000);
  EXPECT_FALSE(TAbatimentoPrevisoes::FExistemPrevisoes(cn(), m_pf, "01", "01", QDate(2024, 3, 1), QDate(2024, 3, 31)));
  EXPECT_TRUE(TAbatimentoPrevisoes::FExistemPrevisoes(cn(), m_pf, "01", "01", QDate(2024, 4, 1), QDate(2024, 4, 30)));
  // P1 is still in DOCUPAG at this point. The answer turns false for the same April range just
  // because no forecast supplier is configured any more.
  executar("DELETE FROM PREVISAOFORNECEDOR");
  const TPrevisaoFornecedor vazio = FLePrevisaoFornecedor(cn());
  EXPECT_TRUE(vazio.vazio());
  EXPECT_FALSE(TAbatimentoPrevisoes::FExistemPrevisoes(cn(), vazio, "01", "01", QDate(2024, 4, 1), QDate(2024, 4, 30)));
}

// Two cash accounts in one run cover both outcomes: P1 falls from 1000 to 500, and P2, 400 against
// 500, is deleted. A failure in the second account must therefore also undo what was done for the
// first.
TEST_F(FaAbatimento, CadaComandoQueFalhaDeixaOBancoComoEstava)
{
  previsao("P1", "2024-03-31", 1000);
  previsao("P2", "2024-03-31", 400, "0000020");
  real("R1", "2024-03-05", 300);
  real("R2", "2024-03-20", 200);
  real("R3", "2024-03-20", 500, "DP", "'N'", "0000020");
  teste::verificaFalhaEmCadaComando(conexao(), kFaTabelas, [&] {
    // The forced failure reaches the abatement as an EErro. It is swallowed here so that the
    // helper can go on to compare the tables.
    try {
      abate();
    } catch (const EErro&) {
    }
  });
  // Proves that a run did go through in the end: P1 is reduced and P2 is gone.
  EXPECT_EQ(QStringList{"P1|500.00"}, linhas("SELECT CODDOCTO, VALORDOCTO FROM DOCUPAG WHERE SIST_MANU = 'P'"));
}

// With a transaction already open on its connection the abatement refuses to run, and its message
// starts with the common prefix.
TEST_F(FaAbatimento, FalhaDesfazTudoComAMensagem)
{
  previsao("P1", "2024-03-31", 1000);
  real("R1", "2024-03-05", 300);
  // Another window's work still open on the same connection: not committed by the abatement.
  cn()->iniciarTransacao();
  TConsulta q(cn());
  q.setSQL("UPDATE FORNECE SET NOME = 'ALTERADO' WHERE CODFORNEC = '000007'");
  q.ExecSQL();
  const QString m = mensagemDe([&] { abate(); });
  EXPECT_TRUE(m.startsWith(TAbatimentoPrevisoes::kPrefixoErro + "\r")) << m.toStdString();
  // Undoes the supplier's new name, which is still pending. Had the abatement committed the open
  // transaction, this would come too late and the name would read ALTERADO below.
  cn()->cancelar();
  EXPECT_EQ(QStringList{"ACME LTDA"}, linhas("SELECT NOME FROM FORNECE WHERE CODFORNEC = '000007'"));
  EXPECT_EQ(QStringList{"P1|1000.00"}, linhas("SELECT CODDOCTO, VALORDOCTO FROM DOCUPAG WHERE SIST_MANU = 'P'"));
  EXPECT_EQ(QStringList{"R1|N"}, linhas("SELECT CODDOCTO, ABATEUPREVISAO FROM DOCUPAG WHERE SIST_MANU = 'M'"));
}

// Another attachment works on the forecast after this run has read it:
// either it abated first (nothing is left to absorb, nothing is abated
// twice) or it changed the forecast's value (the run refuses it by name
// and leaves everything as it was).
TEST_F(FaAbatimento, DuasConexoesSobreAMesmaPrevisao)
{
  struct TCaso {
    const char* caso;
    bool outraAbate;
    const char* mensagem;
    QStringList previsao, marcas;
  };
  // First case: the other run takes 1000 to 700 and marks R1, so this one finds nothing more to
  // absorb and ends without an error; 400 would mean R1 was abated twice. Second case: the other
  // connection changes the document alone, so 900 stands beside a movement still at 1000, and R1
  // stays unmarked because this run was refused.
  const TCaso casos[] = {
    {"a outra abate primeiro", true, "(nenhum erro)", {"P1|700.00|700.00"}, {"R1|S"}},
    {"a outra muda o valor", false,
     "\rA previsão 01 PV P1 foi alterada por outro usuário. Execute o relatório novamente.", {"P1|900.00|1000.00"},
     {"R1|N"}},
  };
  std::unique_ptr<TConexaoBanco> outra(pgNovaConexao(caminhoBanco(), "CnFluxoAnalitico2"));
  for (const TCaso& c : casos) {
    SCOPED_TRACE(c.caso);
    executar("DELETE FROM MOVIPAG");
    executar("DELETE FROM DOCUPAG");
    previsao("P1", "2024-03-31", 1000);
    real("R1", "2024-03-05", 300);
    // The hook fires between the reading and the writing of the abatement, the one stretch in
    // which another user's change can go unnoticed.
    TAbatimentoPrevisoes::setAposLeitura([&] {
      // Cleared before anything else, because the hook belongs to the class and not to one run:
      // the nested abatement below would fire it again and recurse.
      TAbatimentoPrevisoes::setAposLeitura({});
      if (c.outraAbate) {
        TAbatimentoPrevisoes::PAbatePrevisoes(outra.get(), m_pf, "01", "01", QDate(2024, 3, 1), QDate(2024, 3, 31));
      } else {
        TConsulta q(outra.get());
        q.setSQL("UPDATE DOCUPAG SET VALORDOCTO = 900 WHERE CODDOCTO = 'P1'");
        q.ExecSQL();
      }
    });
    const QString m = mensagemDe([&] { abate(); });
    // Cleared here too, in case the run failed before reaching the hook; its captures refer to
    // this turn of the loop.
    TAbatimentoPrevisoes::setAposLeitura({});
    // An expected text that begins with a carriage return is the part that follows the common
    // prefix. The other one, "(nenhum erro)", is what mensagemDe gives when nothing was thrown,
    // and is compared as it stands.
    EXPECT_EQ(QString::fromUtf8(c.mensagem).startsWith('\r') ? TAbatimentoPrevisoes::kPrefixoErro + QString::fromUtf8(c.mensagem)
                                                             : QString::fromUtf8(c.mensagem),
              m);
    EXPECT_EQ(c.previsao, linhas("SELECT D.CODDOCTO, D.VALORDOCTO, M.VALORMOV FROM DOCUPAG D JOIN MOVIPAG M ON "
                                 "M.CODDOCTO = D.CODDOCTO WHERE D.SIST_MANU = 'P'"));
    EXPECT_EQ(c.marcas, linhas("SELECT CODDOCTO, ABATEUPREVISAO FROM DOCUPAG WHERE SIST_MANU = 'M'"));
    // Brings the movement back in line with its document, 1000 to 900 in the second case, for the
    // checks at the end of the test. In the first case the two agree already and nothing changes.
    executar("UPDATE MOVIPAG SET VALORMOV = (SELECT VALORDOCTO FROM DOCUPAG D WHERE D.CODDOCTO = MOVIPAG.CODDOCTO)");
  }
}

// The rate is stored and committed by the call itself, so it is refused while the connection has a
// transaction open; the earlier 12.50 must survive the refused 3.
TEST_F(FaAbatimento, TaxaGravadaEmTransacaoPropria)
{
  // Leaves exactly one parameter row, so the stored rate is read back as a single line.
  executar("DELETE FROM PARAPAG");
  executar("INSERT INTO PARAPAG (USARDTMOV) VALUES ('N')");
  PGravaTaxaInadimplencia(cn(), 12.5);
  EXPECT_EQ(QStringList{"12.50"}, linhas("SELECT TXINADIMPLENCIA FROM PARAPAG"));
  cn()->iniciarTransacao();
  const QString m = mensagemDe([&] { PGravaTaxaInadimplencia(cn(), 3); });
  EXPECT_TRUE(m.startsWith(kFaErroTaxa + "\r")) << m.toStdString();
  cn()->cancelar();
  EXPECT_EQ(QStringList{"12.50"}, linhas("SELECT TXINADIMPLENCIA FROM PARAPAG"));
}

// ---------------------------------------------------------------- gathering

class FaColeta : public FaAbatimento {
protected:
  void SetUp() override
  {
    // Must come first: the rows below rely on the suppliers it inserts, and the gathering runs on
    // the connection it opens.
    FaAbatimento::SetUp();
    // Report data: rows written straight into the tables, no posting behind them.
    teste::dadosDeRelatorio();
    // Each receivable stands for one rule. R1 and R5 are open in March and are listed; R2 belongs
    // to a portfolio with CONSIDERAREC 'N' and R3 is settled, so neither is. R4, due in February,
    // goes into the balance before the period. Of the two cash balances, the one of 5 April lies
    // after the movement date of 10 March used by the tests.
    for (const char* sql : {
           "INSERT INTO CARTEIR (CODCART, DESCRICAO, CONSIDERAREC) VALUES ('001', 'SIMPLES', 'S')",
           "INSERT INTO CARTEIR (CODCART, DESCRICAO, CONSIDERAREC) VALUES ('002', 'DESCONTADA', 'N')",
           "INSERT INTO CLASCLI (CODCLASCLI, DESCRICAO) VALUES ('001', 'BOM')",
           "INSERT INTO CLIENTE (CODCLIENTE, NOME, CODCLASCLI) VALUES ('00000001', 'CLIENTE UM', '001')",
           "INSERT INTO CLIENTE (CODCLIENTE, NOME, CODCLASCLI) VALUES ('00000002', 'CLIENTE DOIS', '002')",
           // Open in the period (rate applies), a discounted portfolio, a settled one, one before the period.
           "INSERT INTO DOCUREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, DT_VENCIMENTO, CODMOEDA, VALORDOCTO, "
           "VALORDESC, VALORPAGO, VALORDEVOL, SITUACAO, CODCART, OBSERVACAO) VALUES ('01', 'DP', 'R1', '00000001', "
           "'2024-03-05', '01', 1000, 0, 0, 0, '1', '001', 'VENDA')",
           "INSERT INTO DOCUREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, DT_VENCIMENTO, CODMOEDA, VALORDOCTO, "
           "VALORDESC, VALORPAGO, VALORDEVOL, SITUACAO, CODCART) VALUES ('01', 'DP', 'R2', '00000001', "
           "'2024-03-05', '01', 777, 0, 0, 0, '1', '002')",
           "INSERT INTO DOCUREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, DT_VENCIMENTO, CODMOEDA, VALORDOCTO, "
           "VALORDESC, VALORPAGO, VALORDEVOL, SITUACAO, CODCART) VALUES ('01', 'DP', 'R3', '00000001', "
           "'2024-03-05', '01', 555, 0, 555, 0, '2', '001')",
           "INSERT INTO DOCUREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, DT_VENCIMENTO, CODMOEDA, VALORDOCTO, "
           "VALORDESC, VALORPAGO, VALORDEVOL, SITUACAO, CODCART) VALUES ('01', 'DP', 'R4', '00000002', "
           "'2024-02-20', '01', 400, 0, 0, 0, '3', '001')",
           "INSERT INTO DOCUREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, DT_VENCIMENTO, CODMOEDA, VALORDOCTO, "
           "VALORDESC, VALORPAGO, VALORDEVOL, SITUACAO, CODCART) VALUES ('01', 'DP', 'R5', '00000002', "
           "'2024-03-08', '01', 200, 0, 0, 0, '5', '001')",
           // Received cheques: one in the period, one before it.
           "INSERT INTO PRETERC (CODEMPRESA, CODBANCO, CODAGEN, CONTA, NUMCHEQUE, DT_ENTRADA, VLRCHEQUE, CODCLIENTE, "
           "LANCADO) VALUES ('01', '0001', '12345', '9876543210', '000111', '2024-03-06', 150, '00000001', 'N')",
           "INSERT INTO PRETERC (CODEMPRESA, CODBANCO, CODAGEN, CONTA, NUMCHEQUE, DT_ENTRADA, VLRCHEQUE, CODCLIENTE, "
           "LANCADO) VALUES ('01', '0001', '12345', '98765', '000112', '2024-02-06', 50, '00000009', NULL)",
           // An issued cheque of branch ZZ, taken whatever the range.
           "INSERT INTO PREDATA (CODEMPRESA, CODBANCO, CODAGEN, CONTA, NUMCHEQUE, DT_ENTRADA, VLRCHEQUE, CODFORNEC, "
           "LANCADO) VALUES ('ZZ', '0001', '00001', '123', '9001', '2024-03-07', 60, '000007', 'N')",
           "INSERT INTO SALDOST (CODEMPRESA, DATASALDO, SALDO) VALUES ('01', '2024-03-10', 80)",
           "INSERT INTO SALDOST (CODEMPRESA, DATASALDO, SALDO) VALUES ('01', '2024-04-05', 999)",
         })
      executar(QString::fromUtf8(sql));
    documento("01", "NF", "P1", "000007", "2024-03-05", 300, "M", "COMPRA");
    // Due before the period, so it is never listed and makes up the 120.00 of earlier payables.
    documento("01", "NF", "P0", "000007", "2024-02-10", 120, "M", "ANTES");
  }
  // Base filter of the gathering tests: branch 01, March 2024, a default rate of 10 percent,
  // balances before the period on and the bank balance off. Each test changes its own copy.
  TFiltroFluxoAnalitico filtro()
  {
    TFiltroFluxoAnalitico f;
    f.CodEmpresa1 = f.CodEmpresa2 = "01";
    f.DataIni = QDate(2024, 3, 1);
    f.DataFim = QDate(2024, 3, 31);
    f.ConsSaldoAnt = true;
    f.ConsSaldoBan = false;
    f.Taxa = 10;
    return f;
  }
  // Turns each gathered line into one text, so a mismatch prints as readable rows and the order is
  // compared too. The second field is 0 for a document and 1 for a cheque.
  static QStringList textos(const TFluxoAnalitico& x)
  {
    QStringList r;
    for (const TLinhaFluxo& l : x.Linhas)
      r << QStringList{l.Data.toString("dd/MM"), QString::number(l.DocCheque), l.CliFor, l.CodEmpresa, l.Nome,
                       l.TipoDocto, l.CodDocto, faTextoCents(l.VlReceber), faTextoCents(l.VlPagar), l.Historico}
             .join('|');
    return r;
  }
};

TEST_F(FaColeta, FontesDoPeriodoComTaxaESaldos)
{
  TFluxoAnalitico x;
  TColetaFluxoAnalitico c(cn(), filtro(), QDate(2024, 3, 10));
  ASSERT_TRUE(c.FExecuta(x));
  // The 10 percent rate cuts the receivables, 1000 to 900 and 200 to 180, but not the received
  // cheque of 150. A cheque's code joins number, agency and account and stops at fifteen
  // characters: 000111 + 12345 + 9876543210 gives 000111123459876. The issued one, 9001 + 00001 +
  // 123, fits whole.
  EXPECT_EQ((QStringList{"05/03|0|C|01|CLIENTE UM|DP|R1|900.00|0.00|VENDA",
                         "05/03|0|F|01|ACME LTDA|NF|P1|0.00|300.00|COMPRA",
                         "06/03|1|C|01|CLIENTE UM|CH|000111123459876|150.00|0.00|",
                         "07/03|1|F|ZZ|ACME LTDA||900100001123|0.00|60.00|",
                         "08/03|0|C|01|CLIENTE DOIS|DP|R5|180.00|0.00|"}),
            textos(x));
  // Before the period: receivables whole (no rate), payables, cheques even without a customer.
  EXPECT_EQ("400.00", faTextoCents(x.SaldoAntReceber));
  EXPECT_EQ("120.00", faTextoCents(x.SaldoAntPagar));
  EXPECT_EQ("50.00", faTextoCents(x.SaldoAntCheques));
  // The balance of 10 March, the movement date; the 999 dated 5 April is later and is not taken.
  EXPECT_EQ("80.00", faTextoCents(x.SaldoCaixa));
  EXPECT_EQ("0.00", faTextoCents(x.SaldoBancario));

  // A class filters receivables and received cheques only; rate 0 leaves them whole;
  // receivables left out are still in the balance before the period.
  TFiltroFluxoAnalitico f = filtro();
  // Class 002 is CLIENTE DOIS. R1 and the received cheque belong to CLIENTE UM and drop out, while
  // the payable and the issued cheque stay, as they have no customer to filter by.
  f.CodClasCli = "002";
  f.Taxa = 0;
  f.NaoListarReceber = false;
  TColetaFluxoAnalitico c2(cn(), f, QDate(2024, 3, 10));
  ASSERT_TRUE(c2.FExecuta(x));
  EXPECT_EQ((QStringList{"05/03|0|F|01|ACME LTDA|NF|P1|0.00|300.00|COMPRA", "07/03|1|F|ZZ|ACME LTDA||900100001123|0.00|60.00|",
                         "08/03|0|C|01|CLIENTE DOIS|DP|R5|200.00|0.00|"}),
            textos(x));
  // With R5 gone as well, what remains is the payable P1 and the issued cheque. R4's 400 is still
  // in the earlier balance.
  f.NaoListarReceber = true;
  TColetaFluxoAnalitico c3(cn(), f, QDate(2024, 3, 10));
  ASSERT_TRUE(c3.FExecuta(x));
  EXPECT_EQ(2, x.Linhas.size()) << "no receivable row";
  EXPECT_EQ("400.00", faTextoCents(x.SaldoAntReceber));
}

// The callback agrees twice and refuses at the third step. The gathering then returns false
// without emptying its result, so a caller has to look at the return value before using the lines.
TEST_F(FaColeta, PedidoDeAbortoParaAColeta)
{
  TFluxoAnalitico x;
  TColetaFluxoAnalitico c(cn(), filtro(), QDate(2024, 3, 10));
  int passos = 0;
  c.continuar = [&] { return ++passos < 3; };
  EXPECT_FALSE(c.FExecuta(x));
  EXPECT_EQ(1, x.Linhas.size()) << "what was gathered before the request stays";
}

// ---------------------------------------------------------------- outputs

namespace {

// A line built by columns, as the printout places its texts.
struct TFaLinha {
  QString s;
  // Pads with blanks up to the column, or cuts what already runs past it, and then appends. Calls
  // must therefore go from left to right: placing something at column 11 after column 149 would
  // erase everything from 11 on.
  TFaLinha& em(int coluna, const QString& t)
  {
    if (s.size() < coluna) s += QString(coluna - s.size(), ' ');
    s = s.left(coluna) + t;
    return *this;
  }
  // Brazilian format, right-aligned in eleven characters, so 1000 at column 110 becomes three
  // blanks and "1.000,00", filling columns 110 to 120.
  TFaLinha& v(int coluna, double valor)
  {
    return em(coluna, QLocale(QLocale::Portuguese, QLocale::Brazil).toString(valor, 'f', 2).rightJustified(11));
  }
};

// The opening figures net to 500 - 200 + 50 + 1000 + 100 = 1450. Day 5 has a document block and a
// cheque block, each with a receipt and a payment; day 6 has one negative receipt. The lines add
// up to 970 received and 450 paid, so the report must close at 1970.
TFluxoAnalitico faFluxoExemplo()
{
  TFluxoAnalitico x;
  x.SaldoAntReceber = 500;
  x.SaldoAntPagar = 200;
  x.SaldoAntCheques = 50;
  x.SaldoBancario = 1000;
  x.SaldoCaixa = 100;
  const auto l = [](int dia, int dc, const char* cf, const char* nome, const char* td, const char* doc, double rec,
                    double pag, const char* hist) {
    TLinhaFluxo r;
    r.Data = QDate(2024, 3, dia);
    r.DocCheque = dc;
    r.CliFor = cf;
    r.CodEmpresa = "01";
    r.Nome = nome;
    r.TipoDocto = td;
    r.CodDocto = doc;
    r.VlReceber = rec;
    r.VlPagar = pag;
    r.Historico = hist;
    return r;
  };
  x.Linhas = {l(5, 0, "C", "CLIENTE UM", "DP", "R1", 900, 0, "VENDA"),
              l(5, 0, "F", "ACME LTDA", "NF", "P1", 0, 400, "COMPRA"),
              l(5, 1, "C", "CLIENTE UM", "CH", "000111", 100, 0, ""),
              l(5, 1, "F", "ACME LTDA", "", "9001", 0, 50, ""),
              // A negative open amount alone in its block.
              l(6, 0, "C", "CLIENTE DOIS", "DP", "R2", -30, 0, "DEVOLVIDO")};
  return x;
}

// Prints into memory and returns the lines without trailing blanks and without empty lines at the
// end, so the expected texts need no padding.
QStringList faImprime(const TFiltroFluxoAnalitico& f, const TFluxoAnalitico& x,
                      const std::function<void(TImpressaoFluxoAnalitico&)>& ajusta = {})
{
  TPrintFast m;
  m.GerarRelatorioMemoria = true;
  m.ForcarGuardarConteudo = true;
  // No page header, and pages far longer than the sample report, so no page break falls among the
  // compared lines.
  m.PageHeader = false;
  m.QtLines = 1000;
  m.PageWidth = TImpressaoFluxoAnalitico::kLargura;
  EXPECT_TRUE(m.BeginDoc());
  TImpressaoFluxoAnalitico s(&m, f, x);
  // The adjustment runs after construction and before printing, the moment at which the abort
  // callbacks have to be put in place.
  if (ajusta) ajusta(s);
  s.FExecuta();
  QStringList r;
  for (const QString& t : m.ConteudoGuardado()) r << QString(t).remove(QRegularExpression("\\s+$"));
  while (!r.isEmpty() && r.last().isEmpty()) r.removeLast();
  return r;
}

// Every opening line and the cheques are on. The rate of 12.5 does not change the sample amounts,
// since the gathering applies it and not the output; here it just brings out the closing note.
TFiltroFluxoAnalitico faFiltroTudo()
{
  TFiltroFluxoAnalitico f;
  f.ConsSaldoAnt = f.ConsSaldoBan = f.ConsSaldoCxa = f.ConsPreData = f.ChPreData = f.VisuCheques = true;
  f.Taxa = 12.5;
  return f;
}

} // namespace

TEST(FaImpressao, RelatorioImpressoComSaldoCorrente)
{
  const TFluxoAnalitico x = faFluxoExemplo();
  const QString dia5 = "05/03/2024", dia6 = "06/03/2024";
  // Columns: 110 receipts, 124 payments, 136 the net of a subtotal, 149 the running balance; the
  // bank balance sits at 134. The balance runs 300, 350, 1350, 1450 over the opening, then 2350,
  // 1950, 2050, 2000 and 1970 over the lines.
  const QStringList esperado = {
    TFaLinha().em(0, "SALDO ANTERIOR (PAGAR E RECEBER) >>>>>>").v(110, 500).v(124, 200).v(136, 300).v(149, 300).s,
    TFaLinha().em(0, "SALDO ANTERIOR (CH. PRE A RECEBER) >>>>").v(110, 50).v(136, 50).v(149, 350).s,
    TFaLinha().em(0, "SALDO BANCARIO >>>>>>>>>>>>>>>>>>>>>>>>").v(134, 1000).v(149, 1350).s,
    TFaLinha().em(0, "SALDO DO CAIXA >>>>>>>>>>>>>>>>>>>>>>>>").v(136, 100).v(149, 1450).s,
    TFaLinha().em(0, "SALDO ACUMULADO " + QString(131, '-')).v(149, 1450).s,
    "",
    TFaLinha().em(0, dia5).em(11, "CLIENTE UM").em(44, "VENDA").em(85, "01").em(89, "DP").em(93, "R1").v(110, 900).v(149, 2350).s,
    TFaLinha().em(0, dia5).em(11, "ACME LTDA").em(44, "COMPRA").em(85, "01").em(89, "NF").em(93, "P1").v(124, 400).v(149, 1950).s,
    TFaLinha().em(0, "SUBTOTAL DOCUMENTOS DIA " + dia5 + " " + QString(74, '-')).v(110, 900).v(124, 400).v(136, 500).v(149, 1950).s,
    "",
    TFaLinha().em(0, dia5).em(11, "CLIENTE UM").em(85, "01").em(89, "CH").em(93, "000111").v(110, 100).v(149, 2050).s,
    TFaLinha().em(0, dia5).em(11, "ACME LTDA").em(85, "01").em(93, "9001").v(124, 50).v(149, 2000).s,
    TFaLinha().em(0, "SUBTOTAL CHEQUES DIA " + dia5 + " " + QString(77, '-')).v(110, 100).v(124, 50).v(136, 50).v(149, 2000).s,
    "",
    TFaLinha().em(0, "TOTAL DIA " + dia5 + " " + QString(88, '-')).v(110, 1000).v(124, 450).v(136, 550).v(149, 2000).s,
    "",
    TFaLinha().em(0, dia6).em(11, "CLIENTE DOIS").em(44, "DEVOLVIDO").em(85, "01").em(89, "DP").em(93, "R2").v(110, -30).v(149, 1970).s,
    // No subtotal for a block without a sum above zero, and its amount reaches no total;
    // the day's line is written all the same, the report sums being above zero.
    TFaLinha().em(0, "TOTAL DIA " + dia6 + " " + QString(88, '-')).v(110, 0).v(124, 0).v(136, 0).v(149, 1970).s,
    "",
    QString(159, '='),
    TFaLinha().v(110, 1000).v(124, 450).v(136, 550).s,
    QString(159, '='),
    "*** OBSERVACAO IMPORTANTE *** TITULOS DESCONTADOS/NEGOCIADOS NAO APARECEM NESTE RELATORIO",
    "UTILIZADO PERCENTUAL DE 12,50% DE INADIMPLENCIA PARA CALCULO DO VALOR DO CONTAS A RECEBER",
  };
  double totRec = 0, totPag = 0;
  TImpressaoFluxoAnalitico* saida = nullptr;
  const QStringList impresso = faImprime(faFiltroTudo(), x, [&](TImpressaoFluxoAnalitico& s) { saida = &s; });
  EXPECT_EQ(esperado, impresso);
  // The last balance is the opening plus every receipt less every payment, those of a block without subtotal too.
  for (const TLinhaFluxo& l : x.Linhas) {
    totRec += l.VlReceber;
    totPag += l.VlPagar;
  }
  // The printed receipts total is 1000 while the lines sum to 970: the -30 of day 6 is left out of
  // the totals but moves the running balance. So the balance is checked against the lines
  // themselves, 1450 + 970 - 450 = 1970, and not against the printed totals.
  const double abertura = 500 - 200 + 50 + 1000 + 100;
  EXPECT_DOUBLE_EQ(970, totRec);
  EXPECT_DOUBLE_EQ(450, totPag);
  EXPECT_DOUBLE_EQ(abertura + totRec - totPag, 1970);
  (void)saida;
}

// The first detail line receives 900, so its balance is the opening lines printed plus 900: 1450 +
// 900 = 2350 with everything on, 2300 without the 50 of cheques, and 900 with nothing.
TEST(FaImpressao, CombinacoesDasLinhasDeAbertura)
{
  struct TCaso {
    const char* caso;
    bool ant, preRec, ban, cxa;
    QStringList rotulos;     // opening labels, in order
    double primeiroSaldo;    // balance on the first detail line
  };
  // The last three cases keep the cheque option on and still expect no cheque line, because that
  // line depends on the earlier balance being on as well. The accumulated line appears in the
  // cases that include the cash balance, and not with the bank balance alone.
  const TCaso casos[] = {
    {"tudo", true, true, true, true,
     {"SALDO ANTERIOR (PAGAR E RECEBER)", "SALDO ANTERIOR (CH. PRE A RECEBER)", "SALDO BANCARIO", "SALDO DO CAIXA",
      "SALDO ACUMULADO"},
     2350},
    {"sem cheques pré-recebidos", true, false, true, true,
     {"SALDO ANTERIOR (PAGAR E RECEBER)", "SALDO BANCARIO", "SALDO DO CAIXA", "SALDO ACUMULADO"}, 2300},
    {"só o bancário", false, true, true, false, {"SALDO BANCARIO"}, 1900},
    {"só o caixa", false, true, false, true, {"SALDO DO CAIXA", "SALDO ACUMULADO"}, 1000},
    {"nenhuma", false, true, false, false, {}, 900},
  };
  const TFluxoAnalitico x = faFluxoExemplo();
  for (const TCaso& c : casos) {
    SCOPED_TRACE(c.caso);
    TFiltroFluxoAnalitico f = faFiltroTudo();
    f.ConsSaldoAnt = c.ant;
    f.ConsPreData = c.preRec;
    f.ConsSaldoBan = c.ban;
    f.ConsSaldoCxa = c.cxa;
    const QStringList l = faImprime(f, x);
    QStringList rotulos;
    qsizetype i = 0;
    // Counts the opening lines by their common first word and cuts each label before its filler,
    // which is a run of ">" or, on the accumulated line, of "-". Afterwards i points at the line
    // that follows them.
    for (; i < l.size() && l.at(i).startsWith("SALDO"); ++i) rotulos << l.at(i).section(" >", 0, 0).section(" -", 0, 0);
    EXPECT_EQ(c.rotulos, rotulos);
    // The empty line is expected even when no opening line was printed.
    if (!c.rotulos.isEmpty()) EXPECT_EQ("", l.value(i++)) << "an empty line after the opening";
    else EXPECT_EQ("", l.value(i++));
    EXPECT_TRUE(l.value(i).startsWith("05/03/2024")) << l.value(i).toStdString();
    // The running balance is the last column, so everything from column 149 on is its text.
    EXPECT_EQ(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(c.primeiroSaldo, 'f', 2), l.value(i).mid(149).trimmed());
  }
}

// Hidden cheques still count: the payment of 50 takes the balance from -400 to -450 although its
// line is missing. Hidden receipts do not count at all, so day 6, which has nothing else, prints a
// total of zero and leaves the balance alone. With rate 0 the closing note on the percentage goes
// too.
TEST(FaImpressao, SemChequesVisiveisESemReceber)
{
  TFiltroFluxoAnalitico f = faFiltroTudo();
  f.ConsSaldoAnt = f.ConsSaldoBan = f.ConsSaldoCxa = false;
  f.VisuCheques = false;
  f.NaoListarReceber = true;
  f.ConsPreData = false;
  f.Taxa = 0;
  const QStringList l = faImprime(f, faFluxoExemplo());
  const QStringList esperado = {
    "",
    TFaLinha().em(0, "05/03/2024").em(11, "ACME LTDA").em(44, "COMPRA").em(85, "01").em(89, "NF").em(93, "P1").v(124, 400).v(149, -400).s,
    // No receiving and no net column.
    TFaLinha().em(0, "SUBTOTAL DOCUMENTOS DIA 05/03/2024 " + QString(74, '-')).v(124, 400).v(149, -400).s,
    "",
    TFaLinha().em(0, "SUBTOTAL CHEQUES DIA 05/03/2024 " + QString(77, '-')).v(124, 50).v(149, -450).s,
    "",
    TFaLinha().em(0, "TOTAL DIA 05/03/2024 " + QString(88, '-')).v(124, 450).v(149, -450).s,
    "",
    TFaLinha().em(0, "TOTAL DIA 06/03/2024 " + QString(88, '-')).v(124, 0).v(149, -450).s,
    "",
    QString(159, '='),
    TFaLinha().v(124, 450).s,
    QString(159, '='),
    "*** OBSERVACAO IMPORTANTE *** TITULOS DESCONTADOS/NEGOCIADOS NAO APARECEM NESTE RELATORIO",
  };
  EXPECT_EQ(esperado, l);
}

// The request is raised at the third advance, in the middle of the report, and the question must
// be put once whichever way it is answered.
TEST(FaImpressao, PerguntaDeAbortoNaoContinuaSimTermina)
{
  const TFluxoAnalitico x = faFluxoExemplo();
  for (const bool sim : {false, true}) {
    SCOPED_TRACE(sim ? "Sim" : "Não");
    int linha = 0, perguntas = 0, limpezas = 0;
    bool pedido = false;
    const QStringList l = faImprime(faFiltroTudo(), x, [&](TImpressaoFluxoAnalitico& s) {
      s.aoAvancar = [&] {
        if (++linha == 3) pedido = true;
      };
      s.abortoPedido = [&] { return pedido; };
      s.confirmaAborto = [&] {
        ++perguntas;
        return sim;
      };
      // After "Não" the report withdraws the request through this callback. If the flag stayed
      // set, the next line would ask again and the count of questions would exceed one.
      s.limpaPedido = [&] {
        ++limpezas;
        pedido = false;
      };
    });
    EXPECT_EQ(1, perguntas);
    if (sim) {
      EXPECT_EQ(0, limpezas);
      EXPECT_EQ(TSaidaFluxoAnalitico::kInterrompido, l.last());
      EXPECT_FALSE(l.join('\n').contains("TOTAL DIA")) << "no subtotal, day or report totals after Yes";
      EXPECT_FALSE(l.join('\n').contains("SUBTOTAL CHEQUES"));
    } else {
      EXPECT_EQ(1, limpezas);
      // A refused abort must leave no trace: the output equals that of a run without any request.
      EXPECT_EQ(faImprime(faFiltroTudo(), x), l);
    }
  }
}

// Writes the spreadsheet to a real file and reads it back, so positions and values are checked as
// saved. The cheque lines are switched off, yet their subtotal stays and the balance still passes
// through them, from 1950 to 2000.
TEST(FaPlanilha, PlanilhaLidaDeVoltaComLinhasVazias)
{
  TFiltroFluxoAnalitico f = faFiltroTudo();
  f.VisuCheques = false;
  TPlanilhaCelulas p;
  const TFluxoAnalitico x = faFluxoExemplo();
  TPlanilhaFluxoAnalitico s(&p, f, x);
  // A fixed date and time, since the header writes it into the first cell.
  s.PCabecalho(QDateTime(QDate(2024, 3, 10), QTime(9, 30, 5)));
  ASSERT_TRUE(s.FExecuta());
  QTemporaryDir pasta;
  const QString arquivo = pasta.filePath("fluxo.xlsx");
  p.PGrava(arquivo);
  const TPlanilhaLida lida = TLeitorPlanilha::FLe(arquivo, 10);
  // Expected numbers pass through the reader's own number format, so the comparison does not
  // depend on how a value such as 1000 is spelled.
  const auto n = [](double v) { return TLeitorPlanilha::FTextoNumero(v); };
  // Joins the ten cells of a row and drops the empty ones at its end. Empty cells in between are
  // kept, so the number of bars gives the column: an amount after eight bars is in the ninth.
  const auto linha = [&](int r) {
    QStringList c;
    for (int k = 1; k <= 10; ++k) c << lida.celula(r, k);
    while (!c.isEmpty() && c.last().isEmpty()) c.removeLast();
    return c.join('|');
  };
  EXPECT_EQ("10/03/2024 09:30:05", lida.celula(1, 1));
  EXPECT_EQ("FLUXO DE CAIXA ANALITICO", lida.celula(1, 5));
  EXPECT_EQ("Data|Descricão|Histórico|Empresa|Tipo Doct|Dcoumento|/Ch.Recebido|/Ch.Emitido|Saldo|Saldo Acum.", linha(6));
  const QStringList esperado = {
    /* 8 */ "SALDO ANTERIOR (PAGAR E RECEBER) >>>>>>||||||" + n(500) + "|" + n(200) + "|" + n(300) + "|" + n(300),
    /* 9 */ "SALDO ANTERIOR (CH. PRE A RECEBER) >>>>>>||||||" + n(50) + "||" + n(50) + "|" + n(350),
    /* 10 */ "SALDO BANCARIO >>>>>>>>>>>>>>>>>>>>>>>>||||||||" + n(1000) + "|" + n(1350),
    /* 11 */ "SALDO DO CAIXA >>>>>>>>>>>>>>>>>>>>>>>>||||||||" + n(100) + "|" + n(1450),
    /* 12 */ "SALDO ACUMULADO " + QString(115, '-') + "|||||||||" + n(1450),
    /* 13 */ "",
    /* 14 */ "05/03/2024|CLIENTE UM|VENDA|01|DP|R1|" + n(900) + "|||" + n(2350),
    /* 15 */ "05/03/2024|ACME LTDA|COMPRA|01|NF|P1||" + n(400) + "||" + n(1950),
    /* 16 */ "SUBTOTAL DOCUMENTOS DIA 05/03/2024 " + QString(42, '-') + "||||||" + n(900) + "|" + n(400) + "|" + n(500) + "|" + n(1950),
    /* 17 */ "",
    /* 18 */ "",
    /* 19 */ "SUBTOTAL CHEQUES DIA 05/03/2024 " + QString(42, '-') + "||||||" + n(100) + "|" + n(50) + "|" + n(50) + "|" + n(2000),
    /* 20 */ "TOTAL DIA 05/03/2024 " + QString(66, '-') + "||||||" + n(1000) + "|" + n(450) + "|" + n(550) + "|" + n(2000),
    /* 21 */ "",
    /* 22 */ "06/03/2024|CLIENTE DOIS|DEVOLVIDO|01|DP|R2|" + n(-30) + "|||" + n(1970),
    /* 23 */ "",
    /* 24 */ "TOTAL DIA 06/03/2024 " + QString(66, '-') + "||||||" + n(0) + "|" + n(0) + "|" + n(0) + "|" + n(1970),
    /* 25 */ "",
    /* 26 */ "TOTAL RELATÓRIO " + QString(88, '-') + "||||||" + n(1000) + "|" + n(450) + "|" + n(550),
    /* 27 */ "",
    /* 28 */ TSaidaFluxoAnalitico::kObservacao,
    /* 29 */ "",
    /* 30 */ TSaidaFluxoAnalitico::FNotaTaxa(12.5),
  };
  QStringList lido;
  for (int r = 8; r <= 30; ++r) lido << linha(r);
  EXPECT_EQ(esperado, lido);
  // Nothing may be written below the note on the rate.
  EXPECT_EQ(30, lida.ultimaLinha());
}

// An address becomes the pair row and column, both counted from 1, in either letter case; AA is 26
// + 1 = 27. The pair (0, 0) is thus free to mean a refused text: empty, digits first, row zero, no
// row, too many letters, or more than one cell.
TEST(FaPlanilha, EnderecosDasCelulas)
{
  EXPECT_EQ(qMakePair(1, 1), TPlanilhaCelulas::FEndereco("A1"));
  EXPECT_EQ(qMakePair(12, 7), TPlanilhaCelulas::FEndereco("g12"));
  EXPECT_EQ(qMakePair(3, 27), TPlanilhaCelulas::FEndereco("AA3"));
  for (const char* ruim : {"", "1A", "A0", "A", "ZZZZ1", "A1;B2"}) EXPECT_EQ(qMakePair(0, 0), TPlanilhaCelulas::FEndereco(ruim)) << ruim;
}

// The quotation used is the latest one up to the due date: 5 for R1 and R5 on 5 March, 100 x 5 =
// 500, and 6 for P2 on 12 March, 10 x 6 = 60. R5 reuses R1's quotation and currency 01 needs none,
// which gives two readings for four documents.
TEST_F(FaColeta, SegundaMoedaCotadaUmaVezPorDia)
{
  for (const char* sql : {
         "update or insert into IDENMOE (CODMOEDA, DESCRICAO, SIMBOLO, MULTDIV) values ('02', 'DOLAR', 'US$', 'M') "
         "matching (CODMOEDA)",
         "INSERT INTO VLMOEDA (CODMOEDA, DATACOTACAO, VALORCOTACAO) VALUES ('02', '2024-03-01', 5)",
         "INSERT INTO VLMOEDA (CODMOEDA, DATACOTACAO, VALORCOTACAO) VALUES ('02', '2024-03-12', 6)",
         "UPDATE DOCUREC SET CODMOEDA = '02', VALORDOCTO = 100 WHERE CODDOCTO IN ('R1', 'R5')",
         "UPDATE DOCUREC SET DT_VENCIMENTO = '2024-03-05' WHERE CODDOCTO = 'R5'",
       })
    executar(QString::fromUtf8(sql));
  documento("01", "NF", "P2", "000007", "2024-03-12", 10, "M", "IMPORTADO");
  executar("UPDATE DOCUPAG SET CODMOEDA = '02' WHERE CODDOCTO = 'P2'");
  TFiltroFluxoAnalitico f = filtro();
  f.Taxa = 0;
  // Leaves out the balances before the period, so the quotations counted below belong to the
  // listed lines.
  f.ConsSaldoAnt = false;
  TFluxoAnalitico x;
  TColetaFluxoAnalitico c(cn(), f, QDate(2024, 3, 10));
  ASSERT_TRUE(c.FExecuta(x));
  QStringList valores;
  for (const TLinhaFluxo& l : x.Linhas)
    if (l.DocCheque == 0) valores << l.CodDocto + "=" + faTextoCents(l.VlReceber - l.VlPagar);
  EXPECT_EQ((QStringList{"R1=500.00", "R5=500.00", "P1=-300.00", "P2=-60.00"}), valores);
  EXPECT_EQ(2, c.QuotacoesLidas()) << "one quotation per currency and due date";
}

// The later sources are read ahead on a second attachment when the
// connection is outside a transaction; inside one everything is read on the
// connection itself. Both give the same lines in the same order, the same
// opening balances, quotations and steps, a stop included.
// The bank balance is the sum of each account's balance as the account's
// balance procedure gives it (the branch's accounts, then the shared "ZZ"
// ones): what the procedure says is what the cash flow shows.
TEST_F(FaColeta, SaldoBancarioSomaOSaldoDeCadaContaPeloProcedimento)
{
  // Account 12345 gives 500 - 120 = 380, the 7000 of 11 March being one day after the movement
  // date. Account 777 has no movements and adds nothing, and the shared account adds 33, which
  // makes 413.
  for (const char* sql : {
         "INSERT INTO CONTAS (CODBANCO, CODAGEN, CONTA, CODEMPRESA) VALUES ('0001', '00001', '12345', '01')",
         "INSERT INTO CONTAS (CODBANCO, CODAGEN, CONTA, CODEMPRESA) VALUES ('0001', '00001', '777', '01')",
         "INSERT INTO CONTAS (CODBANCO, CODAGEN, CONTA, CODEMPRESA) VALUES ('0002', '00002', '999', 'ZZ')",
         "INSERT INTO MOVIBAN (CODEMPRESA, CODBANCO, CODAGEN, CONTA, DATAMOV, NUMORD, TIPOLANC, DC, VALORMOV) "
         "VALUES ('01', '0001', '00001', '12345', '2024-03-01', '1', '001', 'C', 500)",
         "INSERT INTO MOVIBAN (CODEMPRESA, CODBANCO, CODAGEN, CONTA, DATAMOV, NUMORD, TIPOLANC, DC, VALORMOV) "
         "VALUES ('01', '0001', '00001', '12345', '2024-03-10', '2', '001', 'D', 120)",
         "INSERT INTO MOVIBAN (CODEMPRESA, CODBANCO, CODAGEN, CONTA, DATAMOV, NUMORD, TIPOLANC, DC, VALORMOV) "
         "VALUES ('01', '0001', '00001', '12345', '2024-03-11', '3', '001', 'C', 7000)",
         "INSERT INTO MOVIBAN (CODEMPRESA, CODBANCO, CODAGEN, CONTA, DATAMOV, NUMORD, TIPOLANC, DC, VALORMOV) "
         "VALUES ('ZZ', '0002', '00002', '999', '2024-02-01', '4', '001', 'C', 33)",
       })
    executar(QString::fromUtf8(sql));
  const auto saldoBancario = [&] {
    TFiltroFluxoAnalitico f = filtro();
    f.ConsSaldoAnt = false;
    f.ConsSaldoBan = true;
    TColetaFluxoAnalitico c(cn(), f, QDate(2024, 3, 10));
    TFluxoAnalitico x;
    EXPECT_TRUE(c.FExecuta(x));
    return faTextoCents(x.SaldoBancario);
  };
  // Up to the movement date, that day included.
  EXPECT_EQ("413.00", saldoBancario());
  // The procedure now answers 1 for any account, so three accounts give 3. A balance summed
  // straight from the movements would still come to 413.
  executar("ALTER PROCEDURE CALC_SALDO_ATUAL_MOVIBAN (PCODEMPRESA VARCHAR(2), PCODBANCO VARCHAR(4), "
           "PCODAGEN VARCHAR(5), PCONTA VARCHAR(15), PDATAMOV DATE, PNUMORD VARCHAR(12)) "
           "RETURNS (PVLRSALDO DOUBLE PRECISION, PVLRSALDOCONCILIADO DOUBLE PRECISION) AS "
           "BEGIN PVLRSALDO = 1; PVLRSALDOCONCILIADO = 100; SUSPEND; END");
  EXPECT_EQ("3.00", saldoBancario()) << "one per account, its reconciled balance left out";
}

// Gathers each case in both ways and compares them field by field, the reading on the own
// connection being the expected side.
TEST_F(FaColeta, LeituraAdianteIgualALeituraNaPropriaConexao)
{
  for (const char* sql : {
         "INSERT INTO CONTAS (CODBANCO, CODAGEN, CONTA, CODEMPRESA) VALUES ('0001', '00001', '12345', '01')",
         "INSERT INTO CONTAS (CODBANCO, CODAGEN, CONTA, CODEMPRESA) VALUES ('0002', '00002', '999', 'ZZ')",
         "INSERT INTO MOVIBAN (CODEMPRESA, CODBANCO, CODAGEN, CONTA, DATAMOV, NUMORD, TIPOLANC, DC, VALORMOV) "
         "VALUES ('01', '0001', '00001', '12345', '2024-03-01', '1', '001', 'C', 500)",
         "INSERT INTO MOVIBAN (CODEMPRESA, CODBANCO, CODAGEN, CONTA, DATAMOV, NUMORD, TIPOLANC, DC, VALORMOV) "
         "VALUES ('01', '0001', '00001', '12345', '2024-03-09', '2', '001', 'D', 120)",
         "INSERT INTO MOVIBAN (CODEMPRESA, CODBANCO, CODAGEN, CONTA, DATAMOV, NUMORD, TIPOLANC, DC, VALORMOV) "
         "VALUES ('01', '0001', '00001', '12345', '2024-03-20', '3', '001', 'C', 7000)",
         "INSERT INTO MOVIBAN (CODEMPRESA, CODBANCO, CODAGEN, CONTA, DATAMOV, NUMORD, TIPOLANC, DC, VALORMOV) "
         "VALUES ('ZZ', '0002', '00002', '999', '2024-02-01', '4', '001', 'C', 33)",
         "update or insert into IDENMOE (CODMOEDA, DESCRICAO, SIMBOLO, MULTDIV) values ('02', 'DOLAR', 'US$', 'M') "
         "matching (CODMOEDA)",
         "INSERT INTO VLMOEDA (CODMOEDA, DATACOTACAO, VALORCOTACAO) VALUES ('02', '2024-03-01', 5)",
         "UPDATE DOCUREC SET CODMOEDA = '02' WHERE CODDOCTO = 'R5'",
       })
    executar(QString::fromUtf8(sql));
  // Two payables of one day, branch, type and code (suppliers apart): their
  // order is the statement's.
  documento("01", "NF", "P9", "000007", "2024-03-12", 41, "M", "PRIMEIRO");
  documento("01", "NF", "P9", "000009", "2024-03-12", 42, "M", "SEGUNDO");
  documento("01", "NF", "P3", "000007", "2024-03-12", 10, "M", "IMPORTADO");
  // A foreign currency among the payables as well as in R5 among the receivables, so that
  // quotations are needed in two different sources.
  executar("UPDATE DOCUPAG SET CODMOEDA = '02' WHERE CODDOCTO = 'P3'");

  struct TCaso {
    const char* nome;
    bool saldoAnt, saldoBan, saldoCxa, naoReceber;
    const char* classe;
    int paraNoPasso;   // 0: never stops
  };
  const TCaso casos[] = {
    {"every opening balance", true, true, true, false, "", 0},
    {"balances before the period only", true, false, false, false, "", 0},
    {"bank balance only", false, true, false, false, "", 0},
    {"no receivables", true, true, true, true, "", 0},
    {"a customer class", true, true, false, false, "001", 0},
    {"stopped among the bank accounts", true, true, true, false, "", 2},
    {"stopped among the payables", true, true, true, false, "", 7},
  };
  struct TResultado {
    bool ok = false;
    QStringList linhas, saldos;
    int quotacoes = 0, passos = 0;
  };
  for (const TCaso& k : casos) {
    SCOPED_TRACE(k.nome);
    TFiltroFluxoAnalitico f = filtro();
    f.ConsSaldoAnt = k.saldoAnt;
    f.ConsSaldoBan = k.saldoBan;
    f.ConsSaldoCxa = k.saldoCxa;
    f.NaoListarReceber = k.naoReceber;
    f.CodClasCli = k.classe;
    // A new collector and a new result for each run, so that steps and quotations are counted from
    // zero both times.
    const auto coleta = [&] {
      TColetaFluxoAnalitico c(cn(), f, QDate(2024, 3, 10));
      TResultado r;
      // Steps count from 1, so a stop at 0 never comes. With 7, six steps are allowed and the
      // seventh is refused.
      c.continuar = [&] { return ++r.passos != k.paraNoPasso; };
      TFluxoAnalitico x;
      r.ok = c.FExecuta(x);
      r.linhas = textos(x);
      for (double v : {x.SaldoAntReceber, x.SaldoAntPagar, x.SaldoAntCheques, x.SaldoBancario, x.SaldoCaixa})
        r.saldos << faTextoCents(v);
      r.quotacoes = c.QuotacoesLidas();
      return r;
    };
    const auto [adiante, propria] = pgAdianteEPropria(cn(), coleta);
    EXPECT_EQ(propria.ok, adiante.ok);
    // Equality alone would accept two runs that both ignored the stop, or both ended early; this
    // ties the result to what the case asked for.
    EXPECT_EQ(k.paraNoPasso == 0, adiante.ok);
    EXPECT_EQ(propria.linhas, adiante.linhas);
    EXPECT_EQ(propria.saldos, adiante.saldos);
    EXPECT_EQ(propria.quotacoes, adiante.quotacoes);
    // Reading ahead must not add or swallow steps, or a stop would take effect at a different
    // point.
    EXPECT_EQ(propria.passos, adiante.passos);
    // Keeps the comparison from passing on two empty results. Even without receivables five lines
    // remain: four payables and the issued cheque.
    if (k.paraNoPasso == 0) EXPECT_GT(adiante.linhas.size(), 3);
  }
}
