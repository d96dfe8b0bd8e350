/*
 * Fills the test database with paid payables whose every amount, status and date is fixed by hand,
 * so that reports can be checked against known figures. SetUp sets the session globals, writes the
 * registers and then calls three insert helpers for documents, movements and cheques. The helpers
 * build plain SQL from their arguments and work nothing out from each other: the amount paid on a
 * document and the movements that explain it agree only because the calls say so. Whoever changes
 * one row must adjust the related ones, and the expectations of the tests that share the set.
 */
#pragma once
// The small set of paid payables the paid-payables report and query tests
// share: two branches, two suppliers of two types, full, partial and
// reversed liquidations in March and April 2024, an entry movement that is
// never listed, a document split over two cost centres, and posted
// pre-dated cheques (one with two bank rows, one already recorded as a
// payment, one not posted).
#include "UApoioCadastros.h"
#include "UInvariantesFinanceiros.h"
#include "core/funcoes/UVariaveisGlobais.h"

class RpBaseRelatPagos : public TesteCadastro {
protected:
  void SetUp() override
  {
    TesteCadastro::SetUp();
    // Report data: rows written straight into the tables, no posting behind them.
    teste::dadosDeRelatorio();
    // Branch code and name repeat the FILIAIS row written below; change them together.
    NomeFilialAtual = QStringLiteral("FILIAL UM");
    TituloSistema = QStringLiteral("CONTAS A PAGAR");
    UsuarioAtual = QStringLiteral("ADMIN");
    EmpresaAtual = QStringLiteral("01");
    // Rows that may already exist are written with UPDATE OR INSERT, the rest with plain INSERT.
    // Agency 00001 of bank 0001 matters beyond this list, because movimento and cheque write that
    // agency code as a literal.
    for (const char* sql : {
           "UPDATE OR INSERT INTO FILIAIS (CODEMPRESA, NOMEEMPRESA) VALUES ('01', 'FILIAL UM') MATCHING (CODEMPRESA)",
           "UPDATE OR INSERT INTO FILIAIS (CODEMPRESA, NOMEEMPRESA) VALUES ('02', 'FILIAL DOIS') MATCHING (CODEMPRESA)",
           "INSERT INTO TIPOFOR (CODTIPO, DESCTIPO) VALUES ('001', 'INDUSTRIA')",
           "INSERT INTO TIPOFOR (CODTIPO, DESCTIPO) VALUES ('002', 'SERVICOS')",
           "INSERT INTO FORNECE (CODFORNEC, NOME, CODTIPO) VALUES ('000001', 'ALFA INDUSTRIA LTDA', '001')",
           "INSERT INTO FORNECE (CODFORNEC, NOME, CODTIPO) VALUES ('000002', 'BETA SERVICOS GERAIS SA', '002')",
           "INSERT INTO TIPODOC (TIPODOCTO, DESCTIPO) VALUES ('DP', 'DUPLICATA')",
           "UPDATE OR INSERT INTO TIPODOC (TIPODOCTO, DESCTIPO) VALUES ('NF', 'NOTA FISCAL') MATCHING (TIPODOCTO)",
           "UPDATE OR INSERT INTO IDENMOE (CODMOEDA, SIMBOLO, DESCRICAO, MULTDIV) VALUES ('01', 'R$', 'REAL', 'M') "
           "MATCHING (CODMOEDA)",
           "INSERT INTO FORPGTO (CODFORMA, DESCFORMA, ORIGDEST) VALUES ('01', 'DINHEIRO', 'C')",
           "INSERT INTO FORPGTO (CODFORMA, DESCFORMA, ORIGDEST) VALUES ('02', 'CHEQUE', 'B')",
           "INSERT INTO BANCOS (CODBANCO, NOMEBANCO) VALUES ('0001', 'BANCO UM')",
           "INSERT INTO AGENCIA (CODBANCO, CODAGEN, CODCIDADE, NOMEAGEN) VALUES ('0001', '00001', '00001', 'CENTRO')",
           "INSERT INTO PCONTAS (CONTACX, DESCRICAO) VALUES ('1010001', 'CAIXA GERAL')",
           "INSERT INTO PCONTAS (CONTACX, DESCRICAO) VALUES ('1010002', 'DESPESAS GERAIS')",
           "INSERT INTO CENTROCUSTO (CENTROCUSTO, DESCRICAO) VALUES ('ADM', 'ADMINISTRACAO')",
           "INSERT INTO CENTROCUSTO (CENTROCUSTO, DESCRICAO) VALUES ('VEN', 'VENDAS')",
         })
      executar(QString::fromUtf8(sql));
    // Documents.
    documento("01", "DP", "NF1", "000001", "2024-03-01", "2024-03-10", 100, 100, 0, "1010001", "ADM", "COMPRA UM");
    // Its 200 paid is the sum of two movements below, 80 and 120.
    documento("01", "NF", "NF2", "000002", "2024-03-02", "2024-03-15", 200, 200, 0, "1010002", "VEN", "SERVICO DOIS");
    // The one document of branch 02 and the one paid in April, so it tests both branch and period
    // filters. Its cost centre and history are stored as NULL, and its interest of 5 is on the
    // document only, as movimento writes zero interest.
    documento("02", "DP", "NF3", "000001", "2024-02-01", "2024-04-05", 300, 300, 5, "1010001", "", "");
    // Amount paid 0 gives SITUACAO '1': its single liquidation is reversed further down, so the
    // document is open again.
    documento("01", "DP", "NF4", "000002", "2024-03-05", "2024-03-20", 50, 0, 0, "", "", "");
    // Set by an update because documento has no argument for ANOTACOES; the other documents keep
    // none.
    executar("UPDATE DOCUPAG SET ANOTACOES = 'CONFERIDO PELO FINANCEIRO' WHERE CODDOCTO = 'NF1'");
    // Split of NF1: both shares of cost centre ADM's document, one of them VEN.
    executar("INSERT INTO RATEIOCUSTO (CODEMPRESA, TIPOSISTEMA, NUMORD, CENTROCUSTO, VALOR, CODDOCTO, TIPODOCTO, "
             "TIPOAGENTE, CODIGOAGENTE) VALUES ('01', 'P', 'R1', 'ADM', 50, 'NF1', 'DP', 'F', '000001')");
    // The two shares of 50 add up to the 100 of NF1. The document row itself names ADM, so NF1 can
    // be found under VEN only through this row.
    executar("INSERT INTO RATEIOCUSTO (CODEMPRESA, TIPOSISTEMA, NUMORD, CENTROCUSTO, VALOR, CODDOCTO, TIPODOCTO, "
             "TIPOAGENTE, CODIGOAGENTE) VALUES ('01', 'P', 'R2', 'VEN', 50, 'NF1', 'DP', 'F', '000001')");
    // Movements: the entry of NF1 (never listed), then the liquidations.
    movimento("01", "DP", "NF1", "000001", "000000000010", "1", "2024-03-01", "2024-03-10", 100, "", "", "", "", "", "N", "");
    // The movement's cash account, 1010002, differs on purpose of contrast from the document's
    // 1010001, so a result shows which of the two was read.
    movimento("01", "DP", "NF1", "000001", "000000000011", "4", "2024-03-10", "2024-03-10", 100, "01", "", "", "", "1010002", "N",
              "PAGO NO CAIXA");
    // Partial liquidation, type '5', three days before the due date. Its number CH000123 is used
    // again by one of the cheques.
    movimento("01", "NF", "NF2", "000002", "000000000012", "5", "2024-03-12", "2024-03-15", 80, "02", "0001", "123",
              "CH000123", "", "N", "");
    // Pays the remaining 120 of 200. ESTORNADO is NULL here but 'N' on the first part, so a filter
    // on reversals has to accept both as not reversed.
    movimento("01", "NF", "NF2", "000002", "000000000013", "4", "2024-03-15", "2024-03-15", 120, "02", "0001", "123",
              "CH000124", "", "", "RESTANTE");
    movimento("02", "DP", "NF3", "000001", "000000000014", "4", "2024-04-05", "2024-04-05", 300, "01", "", "", "", "", "N", "");
    // Marked as reversed with 'S'; the type '8' movement of the next day, for the same 50, is its
    // counterpart and carries 'N' itself.
    movimento("01", "DP", "NF4", "000002", "000000000015", "4", "2024-03-20", "2024-03-20", 50, "01", "", "", "", "", "S", "");
    movimento("01", "DP", "NF4", "000002", "000000000016", "8", "2024-03-21", "2024-03-20", 50, "01", "", "", "", "", "N", "");
    // Pre-dated cheques: 000777 with two bank rows, CH000123 already a
    // payment's document, 000888 not posted.
    cheque("000777", "2024-03-08", "2024-03-18", 70, "S", "PRE FORNECEDOR ALFA", 2);
    // Ties in with the first payment of NF2 by number, bank, account and the amount of 80. Entry
    // date and supplier do not agree (19/03 against 12/03, 000001 against 000002), so they cannot
    // serve to match the two.
    cheque("CH000123", "2024-03-09", "2024-03-19", 80, "S", "JA PAGO", 1);
    // Has a bank row like the posted ones, so LANCADO is what sets it apart.
    cheque("000888", "2024-03-09", "2024-03-19", 90, "N", "NAO LANCADO", 1);
  }

  void documento(const char* emp, const char* tipo, const char* doc, const char* forn, const char* emissao,
                 const char* venc, double valor, double pago, double juros, const char* conta, const char* cc, const char* hist)
  {
    // Each arg call fills the lowest markers still left, so the calls follow the marker numbers
    // and not the column order: VALORPAGO is %12 and SITUACAO %13, hence they come last although
    // their columns stand in the middle. %7 appears twice, making the entry date equal to the
    // issue date. Empty account, cost centre or history becomes NULL. Texts enter the SQL as they
    // are, so they must hold no apostrophe and no percent sign followed by a digit.
    executar(QStringLiteral("INSERT INTO DOCUPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, CODMOEDA, VALORDOCTO, "
                            "VALORPAGO, JUROSMULTA, DT_EMISSAO, DT_ENTRADA, DT_VENCIMENTO, SITUACAO, CONTACXA, "
                            "CENTROCUSTO, HISTORICO) VALUES ('%1', '%2', '%3', '%4', '01', %5, %12, %6, '%7', '%7', '%8', "
                            "'%13', %9, %10, %11)")
               .arg(emp, tipo, doc, forn)
               .arg(valor)
               .arg(juros)
               .arg(emissao, venc)
               .arg(*conta ? QStringLiteral("'%1'").arg(conta) : QStringLiteral("NULL"),
                    *cc ? QStringLiteral("'%1'").arg(cc) : QStringLiteral("NULL"),
                    *hist ? QStringLiteral("'%1'").arg(hist) : QStringLiteral("NULL"))
               .arg(pago)
               .arg(pago > 0 ? QStringLiteral("2") : QStringLiteral("1")));
  }

  void movimento(const char* emp, const char* tipo, const char* doc, const char* forn, const char* numOrd,
                 const char* tipoMov, const char* data, const char* venc, double valor, const char* forma,
                 const char* banco, const char* conta, const char* numDoc, const char* contaCxa, const char* estornado,
                 const char* obs)
  {
    // Tests the first character, so "" becomes NULL and other text is quoted; a null pointer must
    // not be passed.
    const auto nulo = [](const char* v) { return *v ? QStringLiteral("'%1'").arg(v) : QStringLiteral("NULL"); };
    // The statement is built in two halves, each filled before they are joined, so the markers of
    // the second start again at %1. Interest and discount are fixed at 0. The agency has no
    // argument of its own: '00001' when a bank is given, otherwise NULL, so a cash payment has no
    // bank details.
    executar(QStringLiteral("INSERT INTO MOVIPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, NUMORD, TIPOMOV, "
                            "DT_MOVIMENTO, DT_VENCIMENTO, VALORMOV, JUROSMULTA, VALORDESC, CODFORMAPGTO, CODBANCOPGTO, "
                            "CODAGENPGTO, CONTAPGTO, NUMDOCPGTO, CONTACXA, ESTORNADO, OBSERVACAO) VALUES ('%1', '%2', "
                            "'%3', '%4', '%5', '%6', '%7', '%8', %9, 0, 0, ")
               .arg(emp, tipo, doc, forn, numOrd, tipoMov, data, venc)
               .arg(valor) +
             QStringLiteral("%1, %2, %3, %4, %5, %6, %7, %8)")
               .arg(nulo(forma), nulo(banco), *banco ? QStringLiteral("'00001'") : QStringLiteral("NULL"), nulo(conta),
                    nulo(numDoc), nulo(contaCxa), nulo(estornado), nulo(obs)));
  }

  void cheque(const char* numero, const char* emissao, const char* entrada, double valor, const char* lancado,
              const char* hist, int bancos)
  {
    // The history fills %5 and the posted flag %6, the reverse of the parameter order. Supplier
    // 000001 and account 123 are the same for every cheque.
    executar(QStringLiteral("INSERT INTO PREDATA (CODEMPRESA, CODBANCO, CODAGEN, CONTA, NUMCHEQUE, DT_EMISSAO, "
                            "DT_ENTRADA, VLRCHEQUE, HISTORICO, LANCADO, CODFORNEC, NUMLIQLOTEPAGAR) VALUES ('01', "
                            "'0001', '00001', '123', '%1', '%2', '%3', %4, '%5', '%6', '000001', 0)")
               .arg(numero, emissao, entrada)
               .arg(valor)
               .arg(hist, lancado));
    // The index closes NUMORD and keeps the rows apart: cheque 000777 with two rows gives B0007770
    // and B0007771. Each row carries the full amount, so joining that cheque to its bank rows
    // yields 70 twice, and a report that does not remove the repetition would total 140. With
    // bancos at 0 no bank row is written.
    for (int i = 0; i < bancos; ++i)
      executar(QStringLiteral("INSERT INTO MOVIBAN (CODEMPRESA, CODBANCO, CODAGEN, CONTA, DATAMOV, NUMORD, TIPOLANC, "
                              "NUMDOC, DC, VALORMOV, HISTORICO) VALUES ('01', '0001', '00001', '123', '%1', '%2', "
                              "'007', '%3', 'D', %4, 'CHEQUE %3')")
                 .arg(entrada, QStringLiteral("B%1%2").arg(numero).arg(i))
                 .arg(numero)
                 .arg(valor));
  }
};
