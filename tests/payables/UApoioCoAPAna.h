/*
 * Fills the database with a small set of payables and post-dated cheques before each test, by
 * plain SQL statements. SetUp fixes the working date, branch and user, writes the lookup rows and
 * then calls documento and cheque for the entries themselves. documento writes a payable together
 * with its movements, under numbers taken from one running counter. The amounts are stored as
 * passed and not computed, so a test can compare a query with the figures given here.
 */
#pragma once
// Fixture of the open-payables query tests: three branches, four suppliers
// (one of them without a name), two currencies with their quotations, open,
// partly paid, protested and paid payables and post-dated cheques, with the
// movement date 10/03/2024.
//
//   branch type code supplier  due         cur amount            situation
//   01     DP   D1   000001    05/03/2024  01  100-30-5+2 = 67    3 received
//   01     NF   N1   000002    10/03/2024  01  200                1
//   02     DP   D2   000001    20/03/2024  02  10                 1
//   01     DP   D3   000001    12/03/2024  01  50                 5 (protested)
//   01     DP   D4   000008    11/03/2024  01  60                 1 (no supplier)
//   03     DP   D5   000003    02/04/2024  01  40                 1 (no name)
//   01     DP   D6   000001    06/03/2024  01  90                 2 (paid)
//   02     DP   D7   000002    28/02/2024  01  15 (no discount)   1
//
//   cheques (PREDATA): 01 "123"+"456" 000001 08/03/2024 70 "ALUGUEL";
//   ZZ "77"+"1" 000009 15/03/2024 30 LANCADO "N"; 01 posted (LANCADO "S");
//   05 outside the branch range.
#include "UApoioCadastros.h"
#include "UInvariantesFinanceiros.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/sessao/USessao.h"
#include <QDate>

class CaTesteConsulta : public TesteCadastro {
protected:
  void SetUp() override
  {
    // GoogleTest does not chain an overridden SetUp, so the base one has to be called by hand, and
    // before the first statement is executed.
    TesteCadastro::SetUp();
    // Report data: rows written straight into the tables, no posting behind them.
    teste::dadosDeRelatorio();
    // The date is kept twice, here as dd/MM/yyyy text and below in the session as a QDate. Both
    // must name the same day, or code reading one would disagree with code reading the other.
    DataMovAtual = QStringLiteral("10/03/2024");
    EmpresaAtual = QStringLiteral("01");
    UsuarioAtual = QStringLiteral("ADMIN");
    SistemaAtual = QStringLiteral("PAG");
    TSessao::get()->setDataMovimento(QDate(2024, 3, 10));
    // Rows written with "update or insert" may already exist; the plain inserts need their key to
    // be free. Currency 02 is quoted at 4, 5 and 5.5 from three dates: the latest quotation up to
    // 10/03 is 5 and up to 20/03 is 5.5, so the 10 of D2 is worth 50 or 55 depending on the date a
    // query uses. Suppliers 000008 and 000009 are left out on purpose of the rows below, and
    // 000123 has no entry.
    for (const char* sql : {
           "update or insert into FILIAIS (CODEMPRESA, NOMEEMPRESA) values ('02', 'FILIAL DOIS') matching (CODEMPRESA)",
           "update or insert into FILIAIS (CODEMPRESA, NOMEEMPRESA) values ('03', 'FILIAL TRES') matching (CODEMPRESA)",
           "INSERT INTO TIPOFOR (CODTIPO, DESCTIPO) VALUES ('001', 'MATERIAIS')",
           "INSERT INTO TIPOFOR (CODTIPO, DESCTIPO) VALUES ('002', 'SERVICOS')",
           "INSERT INTO TIPODOC (TIPODOCTO, DESCTIPO) VALUES ('DP', 'DUPLICATA')",
           "UPDATE OR INSERT INTO TIPODOC (TIPODOCTO, DESCTIPO) VALUES ('NF', 'NOTA FISCAL') MATCHING (TIPODOCTO)",
           "update or insert into IDENMOE (CODMOEDA, DESCRICAO, SIMBOLO, MULTDIV) values ('01', 'REAL', 'R$', 'M') "
           "matching (CODMOEDA)",
           "update or insert into IDENMOE (CODMOEDA, DESCRICAO, SIMBOLO, MULTDIV) values ('02', 'DOLAR', 'US$', 'M') "
           "matching (CODMOEDA)",
           "INSERT INTO VLMOEDA (CODMOEDA, DATACOTACAO, VALORCOTACAO) VALUES ('02', '2024-01-01', 4)",
           "INSERT INTO VLMOEDA (CODMOEDA, DATACOTACAO, VALORCOTACAO) VALUES ('02', '2024-03-01', 5)",
           "INSERT INTO VLMOEDA (CODMOEDA, DATACOTACAO, VALORCOTACAO) VALUES ('02', '2024-03-15', 5.5)",
           "INSERT INTO FORNECE (CODFORNEC, NOME, CODTIPO) VALUES ('000001', 'ALFA LTDA', '001')",
           "INSERT INTO FORNECE (CODFORNEC, NOME, CODTIPO) VALUES ('000002', 'BETA SA', '002')",
           "INSERT INTO FORNECE (CODFORNEC, NOME, CODTIPO) VALUES ('000003', '', '001')",
           "INSERT INTO FORNECE (CODFORNEC, NOME, CODTIPO) VALUES ('000123', 'GAMA', '001')",
         })
      executar(QString::fromUtf8(sql));
    // The four amounts are value, paid, discount and interest, followed by the situation and the
    // received flag. With 30 paid, this row also gets a liquidation movement.
    documento("01", "DP", "D1", "000001", "2024-03-05", "01", 100, 30, 5, 2, "3", "S", "COMPRA DE PAPEL");
    documento("01", "NF", "N1", "000002", "2024-03-10", "01", 200, 0, 0, 0, "1", "N", "SERVICO");
    // The null flag is stored as NULL and not as N, so a filter on the received flag meets both
    // forms among the unreceived payables.
    documento("02", "DP", "D2", "000001", "2024-03-20", "02", 10, 0, 0, 0, "1", nullptr, "IMPORTACAO");
    documento("01", "DP", "D3", "000001", "2024-03-12", "01", 50, 0, 0, 0, "5", "N", "PROTESTADO");
    documento("01", "DP", "D4", "000008", "2024-03-11", "01", 60, 0, 0, 0, "1", "N", "SEM FORNECEDOR");
    documento("03", "DP", "D5", "000003", "2024-04-02", "01", 40, 0, 0, 0, "1", "N", "SEM NOME");
    // Value and paid are both 90, so nothing is left open, and the situation 2 says the same.
    documento("01", "DP", "D6", "000001", "2024-03-06", "01", 90, 90, 0, 0, "2", "N", "PAGO");
    // The negative discount is a marker for NULL and not an amount; a query that subtracts the
    // column without treating NULL would lose the 15 as well.
    documento("02", "DP", "D7", "000002", "2024-02-28", "01", 15, 0, -1, 0, "1", "N", "ANTIGO");
    // Unposted cheques come in two forms, NULL here and N in the next row, so a query has to
    // accept both.
    cheque("01", "123", "456", "000001", "2024-03-08", 70, nullptr, "ALUGUEL");
    cheque("ZZ", "77", "1", "000009", "2024-03-15", 30, "N", "MATRIZ");
    cheque("01", "123", "457", "000001", "2024-03-09", 80, "S", "LANCADO");
    cheque("05", "9", "1", "000001", "2024-03-09", 90, nullptr, "OUTRA FILIAL");
  }

  // A payable with its entry movement and, when something was paid, its
  // liquidation movement (desconto < 0: no discount column at all).
  void documento(const QString& emp, const QString& tipo, const QString& cod, const QString& forn,
                 const QString& venc, const QString& moeda, double valor, double pago, double desconto, double juros,
                 const QString& situacao, const char* recebido, const QString& historico)
  {
    // Static, so the counter goes on from test to test within one run and does not restart at 1;
    // tests should not rely on a particular number.
    static int numero = 0;
    // Twelve digits with leading zeros: 1 becomes 000000000001.
    const QString numOrd = QStringLiteral("%1").arg(++numero, 12, 10, QLatin1Char('0'));
    // Each arg call fills the lowest place markers still left, so the calls must follow the
    // numbering from %1 to %14. NULL has to go in without quotes, which is why the discount and
    // the received flag bring their own text.
    executar(QStringLiteral("INSERT INTO DOCUPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, DT_VENCIMENTO, CODMOEDA, "
                            "VALORDOCTO, VALORPAGO, VALORDESC, JUROSMULTA, SITUACAO, DOCTORECEBIDO, HISTORICO, NUMORD) "
                            "VALUES ('%1', '%2', '%3', '%4', '%5', '%6', %7, %8, %9, %10, '%11', %12, '%13', '%14')")
               .arg(emp, tipo, cod, forn, venc, moeda)
               .arg(valor)
               .arg(pago)
               .arg(desconto < 0 ? QStringLiteral("NULL") : QString::number(desconto))
               .arg(juros)
               .arg(situacao)
               .arg(recebido ? QStringLiteral("'%1'").arg(QString::fromUtf8(recebido)) : QStringLiteral("NULL"))
               .arg(historico, numOrd));
    // The entry movement, type 1, carries the full value and the payable's own number, whatever
    // has been paid since.
    executar(QStringLiteral("INSERT INTO MOVIPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, NUMORD, TIPOMOV, VALORMOV) "
                            "VALUES ('%1', '%2', '%3', '%4', '%5', '1', %6)")
               .arg(emp, tipo, cod, forn, numOrd)
               .arg(valor));
    // The liquidation movement, type 5, gets a number of its own: a 9 and the counter in eleven
    // digits, such as 900000000001. The entry numbers start with 0 as long as the counter stays
    // below twelve digits, so the two do not meet.
    if (pago > 0)
      executar(QStringLiteral("INSERT INTO MOVIPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, NUMORD, TIPOMOV, "
                              "VALORMOV) VALUES ('%1', '%2', '%3', '%4', '%5', '5', %6)")
                 .arg(emp, tipo, cod, forn, QStringLiteral("9%1").arg(numero, 11, 10, QLatin1Char('0')))
                 .arg(pago));
  }

  // Bank, agency and currency are the same for each cheque, so rows differ by branch, account and
  // number. The date goes into DT_ENTRADA; no emission date is written.
  void cheque(const QString& emp, const QString& conta, const QString& numero, const QString& forn,
              const QString& entrada, double valor, const char* lancado, const QString& historico)
  {
    executar(QStringLiteral("INSERT INTO PREDATA (CODEMPRESA, CODBANCO, CODAGEN, CONTA, NUMCHEQUE, CODFORNEC, "
                            "DT_ENTRADA, VLRCHEQUE, LANCADO, CODMOEDA, HISTORICO) "
                            "VALUES ('%1', '0001', '00001', '%2', '%3', '%4', '%5', %6, %7, '01', '%8')")
               .arg(emp, conta, numero, forn, entrada)
               .arg(valor)
               .arg(lancado ? QStringLiteral("'%1'").arg(QString::fromUtf8(lancado)) : QStringLiteral("NULL"))
               .arg(historico));
  }
};
