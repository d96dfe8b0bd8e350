// The cash book and the bank book: the exact rows of a cash and of a bank
// movement, the SALDOST rules with their refusals (no row written, the
// caller's transaction rolled back), reversals, lookups and balances.
#include "UMovimentosTeste.h"
#include "URoteiroMensagens.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UInjecaoFalhas.h"
#include "core/bd/UTransacao.h"
#include <gtest/gtest.h>

namespace {

// Fixture of the cash tests and parent of the bank one. It adds a balance start for branch 02 to
// the database of its own parent and reads rows back as text, so a test calls a writer and then
// compares what reached the table. The cases lean on two kinds of branch: 01 and 02, whose cash
// balance was started, and 03 and 09, which have none and must be refused.
class MovimentosCaixa : public TesteMovimentosCaixaBanco {
protected:
  void SetUp() override
  {
    // The parent goes first, because the insert needs its connection. Branch 02 starts on
    // 28/02/2026 and 01 on 31/01/2026, so the payment of 10/03/2026 is valid in both.
    TesteMovimentosCaixaBanco::SetUp();
    executar("INSERT INTO SALDOST (CODEMPRESA, DATASALDO, SALDOINICIAL) VALUES ('02', '2026-02-28', 'S')");
  }
  void TearDown() override
  {
    // The presenter is set through a static call and outlives the test object; one put in place by
    // a test must not answer the boxes of the next.
    TMessageUtil::setApresentador(nullptr);
    TesteMovimentosCaixaBanco::TearDown();
  }
  // The movement most cases start from, written as branch 01, 10/03/2026, 1234,5. A test that
  // stores several copies gives each its own numOrd, which is how the rows are told apart
  // afterwards.
  static TMovimentoCaixa pagamento()
  {
    TMovimentoCaixa m = caixa("000000000123");
    m.historico = "PAGTO NF 4521 FORNEC 77";
    return m;
  }
  int linhas(const QString& tabela) { return valor("SELECT COUNT(*) FROM " + tabela).toInt(); }
  // The row as "COLUMN=value" texts, in the order asked.
  QStringList linha(const QString& sql, const QStringList& colunas)
  {
    TConsulta q(conexao());
    q.setSQL(sql);
    q.Open();
    QStringList r;
    // No row gives an empty list, which equals none of the expected lists, so an unwritten
    // movement fails the comparison before a field is read.
    if (q.IsEmpty()) return r;
    for (const QString& c : colunas) {
      const TCampo& f = q.FieldByName(c);
      // NULL and empty text are kept apart: "CENTROCUSTO=<nulo>" is a NULL column, "CODTURNO=" one
      // that holds empty or blank text. Trimming drops the padding of fixed-width columns.
      r << c + "=" + (f.IsNull() ? QStringLiteral("<nulo>") : f.AsString().trimmed());
    }
    return r;
  }
};

// linha() returns one text per name in this order, so the expected lists below must follow it; a
// column added or moved here changes them too.
const QStringList kColunasMovimen{"CODEMPRESA", "CONTACX", "DC", "DT_MOVIMENTO", "HISTORICO", "NUMORD", "VALORMOV",
                                  "NUMDOCORIG", "LANCAVULSO", "CODTURNO", "CODEMPRESADESPESA", "SIMULADO",
                                  "CENTROCUSTO", "USUARIO"};

} // namespace

TEST_F(MovimentosCaixa, LinhaExataDeUmMovimentoDeCaixa)
{
  PInsereMovimen(conexao(), pagamento());
  EXPECT_EQ(linha("SELECT * FROM MOVIMEN", kColunasMovimen),
            QStringList({"CODEMPRESA=01", "CONTACX=1010", "DC=C", "DT_MOVIMENTO=10/03/2026", "HISTORICO=PAGTO NF 4521 FORNEC 77",
                         "NUMORD=000000000123", "VALORMOV=1234,5", "NUMDOCORIG=NF4521", "LANCAVULSO=N", "CODTURNO=",
                         "CODEMPRESADESPESA=01", "SIMULADO=N", "CENTROCUSTO=0101", "USUARIO=JOAO"}));
  // The audit row: key cut at 60 characters, the history as the note.
  const QString chave = QString("01000000000123NF4521" "452177" "JOAO");
  // The key is branch, order number, origin document, the digits of the history and the user, with
  // nothing between them: 01, 000000000123, NF4521, 452177, JOAO. The 452177 is what is left of
  // "PAGTO NF 4521 FORNEC 77" when only digits stay. At 30 characters it is not cut.
  EXPECT_EQ(linha("SELECT * FROM MOVLOG", {"NOMETAB", "CHAVE", "ACAO", "USUARIO", "SISTEMA", "OBSERVACAO"}),
            QStringList({"NOMETAB=MOVIMEN", "CHAVE=" + chave, "ACAO=Inclusão", "USUARIO=JOAO", "SISTEMA=PAG",
                         "OBSERVACAO=PAGTO NF 4521 FORNEC 77"}));

  // This one passes the limit: 17 characters of branch, order number and document plus 49 digits
  // make 66. The cut at 60 keeps 43 digits, and the user, who comes last, does not appear in the
  // key at all.
  TMovimentoCaixa longo = pagamento();
  longo.numOrd = "000000000124";
  longo.numDocOrig = "DOC";
  longo.historico = "HIST 1234567890123456789012345678901234567890123456789";
  PInsereMovimen(conexao(), longo);
  EXPECT_EQ(valor("SELECT CHAVE FROM MOVLOG WHERE CHAVE STARTING WITH '01000000000124'").toString(),
            QString("01000000000124DOC" "1234567890123456789012345678901234567890123456789").left(60));

  // Without PARACAD.USARLOG = "S" no audit row.
  executar("UPDATE PARACAD SET USARLOG = 'N'");
  TMovimentoCaixa semLog = pagamento();
  semLog.numOrd = "000000000125";
  PInsereMovimen(conexao(), semLog);
  // Three movements but still two audit rows: the switch holds back the audit row, not the
  // movement.
  EXPECT_EQ(linhas("MOVIMEN"), 3);
  EXPECT_EQ(linhas("MOVLOG"), 2);
}

TEST_F(MovimentosCaixa, DataVaziaTurnoEFilialDaDespesa)
{
  // The empty date mask becomes the session's date, 15/03/2026. The plain form leaves CODTURNO
  // empty although codTurno says T1; PInsereMovimenTurno writes it. The first row is read before
  // the second insert, while it is alone in the table and needs no WHERE.
  TMovimentoCaixa m = pagamento();
  m.dataMovimento = "  /  /    ";
  m.codTurno = "T1";
  m.codEmpresaDespesa = "02";
  PInsereMovimen(conexao(), m);
  EXPECT_EQ(linha("SELECT * FROM MOVIMEN", {"DT_MOVIMENTO", "CODTURNO", "CODEMPRESADESPESA"}),
            QStringList({"DT_MOVIMENTO=15/03/2026", "CODTURNO=", "CODEMPRESADESPESA=02"}));
  m.numOrd = "000000000200";
  PInsereMovimenTurno(conexao(), m);
  EXPECT_EQ(valor("SELECT CODTURNO FROM MOVIMEN WHERE NUMORD = '000000000200'").toString(), "T1");
}

// A movement must be dated strictly after the balance start of its branch: for 01 the start day
// 31/01/2026 is itself refused and 01/02/2026 passes. A branch without a start is refused with
// another message. An empty erro marks the case that must be written.
TEST_F(MovimentosCaixa, RegrasDoSaldoInicial)
{
  struct Caso { const char* empresa; const char* data; const char* erro; };
  const Caso casos[] = {
    {"03", "10/03/2026", "Saldo desta empresa não foi inicializado!\rO movimento de caixa não será realizado!"},
    {"01", "31/01/2026", "A data do lançamento do caixa deve ser maior que a data de inicio do saldo da filial (31/01/2026)."},
    {"01", "15/01/2026", "A data do lançamento do caixa deve ser maior que a data de inicio do saldo da filial (31/01/2026)."},
    {"01", "01/02/2026", ""},
  };
  // The plain form, then the form that keeps what it read for a run (the
  // same rules whatever it kept).
  TConferenciasCaixa conferencias;
  // In the second pass one conferencias object serves all the cases, so what it kept from the
  // refusal of branch 03 must not change the answers for 01 that follow.
  for (const bool guardadas : {false, true}) {
    for (const Caso& c : casos) {
      TMovimentoCaixa m = pagamento();
      m.codEmpresa = c.empresa;
      m.dataMovimento = c.data;
      // The order number is the digit of the pass plus the digits of the date padded to 11, so the
      // passes do not share numbers: 01/02/2026 gives 900001022026 in the plain pass and
      // 800001022026 in the other.
      m.numOrd = QString("%1%2").arg(guardadas ? '8' : '9').arg(QString(c.data).remove('/'), 11, QChar('0'));
      // Counted again for each case, because accepted rows stay in the table from one case to the
      // next.
      const int antes = linhas("MOVIMEN");
      const QString erro = mensagemDe([&] {
        if (guardadas) PInsereMovimen(conexao(), m, conferencias);
        else PInsereMovimen(conexao(), m);
      });
      if (*c.erro) {
        EXPECT_EQ(erro, QString::fromUtf8(c.erro)) << c.empresa << " " << c.data << " " << guardadas;
        EXPECT_EQ(linhas("MOVIMEN"), antes);
      } else {
        EXPECT_EQ(erro, "(nenhum erro)") << guardadas;
        EXPECT_EQ(linhas("MOVIMEN"), antes + 1);
      }
    }
  }

  // The same strict comparison asked as a question, for the branch in EmpresaAtual. A text that is
  // no date answers false instead of raising an error, and branch 03, without a start, answers
  // false even for 2030.
  struct Data { const char* data; bool depois; };
  const Data datas[] = {{"31/01/2026", false}, {"01/02/2026", true}, {"30/01/2026", false}, {"xx", false}};
  for (const Data& d : datas) EXPECT_EQ(FDataAposSaldoInicial(conexao(), d.data), d.depois) << d.data;
  EmpresaAtual = "03";
  EXPECT_FALSE(FDataAposSaldoInicial(conexao(), "01/01/2030"));
}

// A run that keeps what it read: the start of the balance and USARLOG are
// read by the first movement only; a branch found without a balance is read
// again, and written once its balance is started.
TEST_F(MovimentosCaixa, ConferenciasGuardadasLidasUmaVez)
{
  TConferenciasCaixa conferencias;
  // Runs one insert and returns its error text together with the SQL statements sent meanwhile.
  // The fault injection serves as a recorder here, and its texts are copied before it is disarmed.
  const auto comandosDe = [&](const TMovimentoCaixa& m) {
    TInjecaoFalhas::armar(0, conexao());
    const QString erro = mensagemDe([&] { PInsereMovimen(conexao(), m, conferencias); });
    QStringList textos = TInjecaoFalhas::textos();
    TInjecaoFalhas::desarmar();
    return std::make_pair(erro, textos);
  };
  TMovimentoCaixa m = pagamento();
  const auto primeiro = comandosDe(m);
  EXPECT_EQ(primeiro.first, "(nenhum erro)");
  EXPECT_EQ(primeiro.second.filter("SaldosT", Qt::CaseInsensitive).size(), 2) << primeiro.second.join('\n').toStdString();
  m.numOrd = "000000000124";
  const auto segundo = comandosDe(m);
  EXPECT_EQ(segundo.first, "(nenhum erro)");
  // A hard stop, since the next lines index the list. Exactly two statements, both inserts, prove
  // that neither the balance nor the audit switch was read again.
  ASSERT_EQ(segundo.second.size(), 2) << segundo.second.join('\n').toStdString();
  EXPECT_TRUE(segundo.second[0].contains("Insert Into Movimen", Qt::CaseInsensitive));
  EXPECT_TRUE(segundo.second[1].contains("Insert Into MovLog", Qt::CaseInsensitive));
  EXPECT_EQ(linhas("MOVLOG"), 2);

  TMovimentoCaixa outra = pagamento();
  outra.codEmpresa = "03";
  outra.numOrd = "000000000300";
  EXPECT_EQ(comandosDe(outra).first, "Saldo desta empresa não foi inicializado!\rO movimento de caixa não será realizado!");
  // The start of 01/01/2026 lies before the movement's 10/03/2026, so the same movement with the
  // same conferencias now passes. With 123 and 124 it makes three rows.
  executar("INSERT INTO SALDOST (CODEMPRESA, DATASALDO, SALDOINICIAL) VALUES ('03', '2026-01-01', 'S')");
  EXPECT_EQ(comandosDe(outra).first, "(nenhum erro)");
  EXPECT_EQ(linhas("MOVIMEN"), 3);
}

TEST_F(MovimentosCaixa, FilialSemSaldoDesfazALiquidacaoInteira)
{
  TMovimentoCaixa m = pagamento();
  m.codEmpresa = "03";
  {
    // Plays a settlement: two changes by the caller and then the cash movement, in one
    // transaction. EXPECT_THROW catches the refusal inside the block, so t is destroyed by the
    // normal end of the scope, still unconfirmed.
    TTransacao t(conexao());
    executar("INSERT INTO MOVLOG (NOMETAB, CHAVE) VALUES ('DOCUPAG', 'BAIXA')");
    TConsulta baixa(conexao());
    baixa.setSQL("UPDATE CADUSUA SET NOME = 'ALTERADO' WHERE USUARIO = 'ADMIN'");
    baixa.ExecSQL();
    EXPECT_THROW(PInsereMovimen(conexao(), m), EErro);
    // The caller does not confirm: the transaction rolls back when it goes out of scope.
  }
  // The caller's own MOVLOG row and the new ADMIN name were written before the refusal, and both
  // must be gone with the rollback.
  EXPECT_EQ(linhas("MOVIMEN"), 0);
  EXPECT_EQ(linhas("MOVLOG"), 0);
  EXPECT_NE(valor("SELECT NOME FROM CADUSUA WHERE USUARIO = 'ADMIN'").toString(), "ALTERADO");
}

TEST_F(MovimentosCaixa, FormasTabelaEComando)
{
  TMovimentoCaixa m = pagamento();
  m.dataMovimento = "05/01/2026";  // before the balance start: these forms do not check dates
  m.codTurno = "T9";
  PInsereMovimenTabela(conexao(), m);
  EXPECT_EQ(linha("SELECT * FROM MOVIMEN", {"DT_MOVIMENTO", "CENTROCUSTO", "CODTURNO"}),
            QStringList({"DT_MOVIMENTO=05/01/2026", "CENTROCUSTO=<nulo>", "CODTURNO="}));

  // Branch 09 has no balance. The table form names the branch and the amount, 1234567.891 shown as
  // 1.234.567,89, and breaks the line with "\r\n"; the statement form has a fixed text with a lone
  // "\r".
  m.codEmpresa = "09";
  m.valorMov = 1234567.891;
  EXPECT_EQ(mensagemDe([&] { PInsereMovimenTabela(conexao(), m); }),
            "Saldo da empresa 09 não foi inicializado!\r\nEste movimento (R$ 1.234.567,89) não será realizado!");

  TConsulta q(conexao());
  EXPECT_EQ(mensagemDe([&] { PInsereMovimenSql(q, m); }),
            "Saldo desta empresa não foi inicializado!\rEste movimento não será realizado!");
  EXPECT_EQ(linhas("MOVIMEN"), 1);

  m = pagamento();
  m.numOrd = "000000000300";
  m.codTurno = "T2";
  PInsereMovimenSqlTurno(q, m);
  // The query passed in is left holding the insert, so a caller loses the statement it had there.
  // The text is compared down to its blanks.
  EXPECT_TRUE(q.SQL().Text().startsWith(" Insert Into Movimen(CodEmpresa, ContaCx, DC, Dt_Movimento,  "));
  EXPECT_EQ(linha("SELECT * FROM MOVIMEN WHERE NUMORD = '000000000300'", kColunasMovimen),
            QStringList({"CODEMPRESA=01", "CONTACX=1010", "DC=C", "DT_MOVIMENTO=10/03/2026", "HISTORICO=PAGTO NF 4521 FORNEC 77",
                         "NUMORD=000000000300", "VALORMOV=1234,5", "NUMDOCORIG=NF4521", "LANCAVULSO=N", "CODTURNO=T2",
                         "CODEMPRESADESPESA=01", "SIMULADO=N", "CENTROCUSTO=0101", "USUARIO=JOAO"}));
  // One audit row from the table form and one from the last insert; the two refusals left none.
  EXPECT_EQ(linhas("MOVLOG"), 2);
}

TEST_F(MovimentosCaixa, Estornos)
{
  // Two branches on purpose: 123 belongs to 01 and 555 to 02, so the periods of one can be removed
  // while the other keeps its own.
  PInsereMovimen(conexao(), pagamento());
  TMovimentoCaixa outro = pagamento();
  outro.codEmpresa = "02";
  outro.numOrd = "000000000555";
  PInsereMovimen(conexao(), outro);

  EXPECT_EQ(mensagemDe([&] { PEstornaMovimen(conexao(), "000000000999"); }),
            "Ao estornar o movimento de caixa de ordem no. 000000000999\ro mesmo não foi localizado! Chamar suporte!");
  // An empty order number gets the same error as an unknown one, with nothing where the number
  // would stand.
  EXPECT_EQ(mensagemDe([&] { PEstornaMovimen(conexao(), ""); }),
            "Ao estornar o movimento de caixa de ordem no. \ro mesmo não foi localizado! Chamar suporte!");
  PEstornaMovimen(conexao(), "000000000123");
  EXPECT_EQ(linhas("MOVIMEN"), 1);

  // The branch of the movement lost its cash periods: refused, nothing removed.
  executar("DELETE FROM SALDOST WHERE CODEMPRESA = '02'");
  // Branch 01 still has its SALDOST row at this point, so the "sem nenhum registro" of the text
  // refers to the branch and not to the whole table.
  const QString semPeriodos = "Tabela de períodos de caixa sem nenhum registro! \rUsar a opção (no sistema de Caixa) "
                              "Movimento -> Inicia Saldo Filiais.\rMovimento de caixa não excluído!";
  EXPECT_EQ(mensagemDe([&] { PEstornaMovimen(conexao(), "000000000555"); }), semPeriodos);
  EXPECT_EQ(linhas("MOVIMEN"), 1);

  // The branch form asks for the logged branch's periods.
  EmpresaAtual = "02";
  EXPECT_EQ(mensagemDe([&] { PEstornaMovimenFilial(conexao(), "000000000555"); }), semPeriodos);
  EmpresaAtual = "01";
  // With 01 logged in, the movement of 02 goes although 02 still has no periods: this form looks
  // at EmpresaAtual, not at the branch in the row.
  PEstornaMovimenFilial(conexao(), "000000000555");
  EXPECT_EQ(linhas("MOVIMEN"), 0);
}

TEST_F(MovimentosCaixa, MensagemDoPeriodoDeCaixa)
{
  const QString texto = "O movimento atual não pode ser gerado porque sua data está fora do período de lançamento de "
                        "caixa configurado.  \rUtilize a rotina de \"Cadastro de parâmetros do caixa\" caso a "
                        "configuração esteja no modo automático ou a rotina \r\"Movimento – Período de lançamentos do "
                        "caixa\" caso a configuração esteja no modo manual.";
  EXPECT_EQ(FMsgPeriodoCaixa(), texto);
  // From here on the boxes are recorded instead of shown. The recorded text still has its "\r"
  // breaks, as the comparison with texto below requires.
  auto roteiro = TRoteiroMensagens::instalar();
  PMsgPeriodoCaixa();
  PMsgPeriodoCaixa("Liquidação em 10/03/2026.");
  ASSERT_EQ(roteiro->caixas().size(), 2);
  EXPECT_EQ(roteiro->caixas()[0].tipo, TTipoMensagem::Informacao);
  EXPECT_EQ(roteiro->caixas()[0].texto, texto);
  EXPECT_EQ(roteiro->caixas()[1].texto, "Liquidação em 10/03/2026.\r\n" + texto);
}

namespace {

// Bank side of the tests, derived from the cash fixture to reuse linha(), linhas() and the same
// setup.
class MovimentosBanco : public MovimentosCaixa {
protected:
  // Most fields get a value of their own, so one written to the wrong column shows up. Two tell
  // the writers apart: the 27 seconds of dataHora and the origin branch 05, each kept by one
  // writer and not by the other.
  static TMovimentoBanco deposito()
  {
    TMovimentoBanco m = banco("000000000777");
    m.codAgen = "12345";
    m.conta = "98765-0";
    m.tipoLanc = "PAG";
    m.valorMov = 980.25;
    m.cc = "2020";
    m.numBord = "B1";
    m.numOrd2 = "000000000778";
    m.ctContab = "3105";
    m.historico = "PAGTO DUPLICATA 88";
    m.dataHora = "10/03/2026 14:35:27";
    m.centroCusto = "0101";
    m.numDocOrig = "DP88";
    m.refDeposito = true;
    m.codEmpresaOrigem = "05";
    m.rotinaDeOrigem = "TFLIQINDIV";
    return m;
  }
};

const QStringList kColunasMoviban{"CODEMPRESA", "CODBANCO", "CODAGEN", "CONTA", "DATAMOV", "NUMORD", "TIPOLANC",
                                  "NUMDOC", "DC", "VALORMOV", "CONCILIADO", "LANCAVULSO", "CODMOEDA", "CC", "NUMBORD",
                                  "NUMORD2", "CTCONTAB", "HISTORICO", "DATAHORA", "CENTROCUSTO", "NUMDOCORIG",
                                  "REFDEPOSITO", "CODEMPRESAORIGEM", "ROTINADEORIGEM"};

} // namespace

TEST_F(MovimentosBanco, LinhaExataDeUmMovimentoBancario)
{
  // CODEMPRESAORIGEM comes out as 01 although the movement says 05: this writer does not take
  // codEmpresaOrigem.
  PInsereMoviBan(conexao(), deposito());
  EXPECT_EQ(linha("SELECT * FROM MOVIBAN", kColunasMoviban),
            QStringList({"CODEMPRESA=01", "CODBANCO=0001", "CODAGEN=12345", "CONTA=98765-0", "DATAMOV=10/03/2026",
                         "NUMORD=000000000777", "TIPOLANC=PAG", "NUMDOC=S/N", "DC=D", "VALORMOV=980,25", "CONCILIADO=N",
                         "LANCAVULSO=N", "CODMOEDA=01", "CC=2020", "NUMBORD=B1", "NUMORD2=000000000778",
                         "CTCONTAB=3105", "HISTORICO=PAGTO DUPLICATA 88", "DATAHORA=10/03/2026 14:35:27",
                         "CENTROCUSTO=0101", "NUMDOCORIG=DP88", "REFDEPOSITO=1", "CODEMPRESAORIGEM=01",
                         "ROTINADEORIGEM=TFLIQINDIV"}));

  // An account that is no integer is left unset; the empty mask takes the session's date.
  TMovimentoBanco m = deposito();
  m.numOrd = "000000000779";
  m.ctContab = "31.05";
  m.dataMov = "  /  /    ";
  PInsereMoviBan(conexao(), m);
  EXPECT_EQ(linha("SELECT * FROM MOVIBAN WHERE NUMORD = '000000000779'", {"CTCONTAB", "DATAMOV"}),
            QStringList({"CTCONTAB=<nulo>", "DATAMOV=15/03/2026"}));

  // The statement form: its own origin branch, account 0 when not an integer, no seconds.
  TConsulta q(conexao());
  m = deposito();
  m.numOrd = "000000000780";
  m.ctContab = "";
  // Here 05 is kept, while numDocOrig and refDeposito, both filled in by deposito(), do not reach
  // the row.
  PInsereMoviBanSql(q, m);
  EXPECT_EQ(linha("SELECT * FROM MOVIBAN WHERE NUMORD = '000000000780'",
                  {"CTCONTAB", "DATAHORA", "CODEMPRESAORIGEM", "NUMDOCORIG", "REFDEPOSITO"}),
            QStringList({"CTCONTAB=0", "DATAHORA=10/03/2026 14:35:00", "CODEMPRESAORIGEM=05", "NUMDOCORIG=<nulo>",
                         "REFDEPOSITO=0"}));
}

TEST_F(MovimentosBanco, LocalizaMovimentosBancarios)
{
  // Three rows on one account: 777 of branch 01 on 10/03, 800 of "ZZ" and 801 of 02 on 11/03. Each
  // filter below can be read from how many of them return.
  TMovimentoBanco m = deposito();
  PInsereMoviBan(conexao(), m);
  m.numOrd = "000000000800";
  m.codEmpresa = "ZZ";
  m.dc = "C";
  m.dataMov = "11/03/2026";
  PInsereMoviBan(conexao(), m);
  m.numOrd = "000000000801";
  m.codEmpresa = "02";
  PInsereMoviBan(conexao(), m);
  executar("UPDATE MOVIBAN SET ESTORNADO = 'N'");

  TConsulta q(conexao());
  // Empty arguments do not filter, so all three rows of the account return.
  EXPECT_TRUE(FLocalizaMoviBanco(q, "", "", "0001", "12345", "98765-0", "", "", "", "", false));
  EXPECT_EQ(q.RecordCount(), 3);
  EXPECT_TRUE(FLocalizaMoviBanco(q, "01", "", "0001", "12345", "98765-0", "", "", "", "", false));
  EXPECT_EQ(q.RecordCount(), 2);  // its own and the "ZZ" row
  // With 01 in the third argument too and the last flag true, the "ZZ" row drops out and 777 is
  // left alone.
  EXPECT_TRUE(FLocalizaMoviBanco(q, "01", "01", "0001", "12345", "98765-0", "", "", "", "", true));
  EXPECT_EQ(q.RecordCount(), 1);
  EXPECT_EQ(q.FieldByName("NUMORD").AsString(), "000000000777");
  EXPECT_TRUE(FLocalizaMoviBanco(q, "", "", "0001", "12345", "98765-0", "11/03/2026", "000000000800", "PAG", "S/N", false));
  EXPECT_EQ(q.RecordCount(), 1);
  EXPECT_FALSE(FLocalizaMoviBanco(q, "", "", "0001", "12345", "98765-0", "12/03/2026", "", "", "", false));
  // A text that is no date finds nothing and raises no error.
  EXPECT_FALSE(FLocalizaMoviBanco(q, "", "", "0001", "12345", "98765-0", "data ruim", "", "", "", false));

  // This form matches the branch strictly: 02 returns 801 without the "ZZ" row, and 03 finds
  // nothing.
  EXPECT_TRUE(FLocalizaMoviBancoSql(q, "02", "0001", "12345", "98765-0", "", "", "", ""));
  EXPECT_EQ(q.RecordCount(), 1);
  EXPECT_FALSE(FLocalizaMoviBancoSql(q, "03", "0001", "12345", "98765-0", "", "", "", ""));
}

TEST_F(MovimentosBanco, SaldoDaContaBancaria)
{
  auto movimento = [&](const char* numOrd, const char* data, const char* dc, double valor, const char* conciliado) {
    TMovimentoBanco m = deposito();
    m.numOrd = numOrd;
    m.dataMov = data;
    m.dc = dc;
    m.valorMov = valor;
    m.conciliado = conciliado;
    PInsereMoviBan(conexao(), m);
  };
  movimento("000000000001", "01/03/2026", "C", 1000, "S");
  movimento("000000000002", "05/03/2026", "D", 300, "S");
  movimento("000000000003", "05/03/2026", "D", 50, "N");
  movimento("000000000004", "20/03/2026", "C", 999, "N");

  struct Caso { const char* data; const char* numOrd; double saldo, conciliado; };
  // Credits add and debits subtract, up to and including the date. For 05/03 that is 1000 - 300 -
  // 50 = 650, and 1000 - 300 = 700 over the rows marked "S". An order number also limits the last
  // day: up to 000000000002 the debit of 50 stays out, giving 700. By 31/03 the 999 raises only
  // the first figure, to 1649. The empty mask gives zeros here; it does not become the session's
  // date.
  const Caso casos[] = {{"28/02/2026", "", 0, 0},        {"01/03/2026", "", 1000, 1000}, {"05/03/2026", "", 650, 700},
                        {"05/03/2026", "000000000002", 700, 700}, {"31/03/2026", "", 1649, 700}, {"  /  /    ", "", 0, 0}};
  for (const Caso& c : casos) {
    // No case expects -1, so a result the procedure left unwritten cannot pass for the zeros of
    // the first and last cases.
    double saldo = -1, conciliado = -1;
    PSaldoContaBancaria(conexao(), "01", "0001", "12345", "98765-0", c.data, c.numOrd, saldo, conciliado);
    EXPECT_DOUBLE_EQ(saldo, c.saldo) << c.data << " " << c.numOrd;
    EXPECT_DOUBLE_EQ(conciliado, c.conciliado) << c.data << " " << c.numOrd;
  }
}
