// The financial invariants that every test of this binary ends with: each
// kind of broken record is reported by its rule and only by it, and records
// kept in balance (a batch paid in cash and cheque, a reversed liquidation,
// situations that follow what was paid, an individual payment through the
// bank and a cash split, a cross-settlement) are not reported at all.
#include "UBancoTeste.h"
#include "UInvariantesFinanceiros.h"
#include "core/bd/UConexaoBanco.h"
#include <gtest/gtest-spi.h>
#include <functional>
#include <set>
#include <vector>

namespace {

// These texts must equal the rule names that violacoesFinanceiras reports, letter by letter, since
// the sets below are compared as strings. A renamed rule has to be changed here too.
const char* const kPagoDiferente = "Valor pago diferente das liquidações do documento";
// Has two limits: 150 paid on a document of 100 breaks it, and so does -20.
const char* const kPagoForaDoValor = "Valor pago fora do valor do documento";
const char* const kJurosNegativo = "Movimento do documento com juros negativo";
const char* const kLancamentoDiferente = "Lançamento do documento diferente do seu valor";
const char* const kVinculoSemMovimento = "Vínculo de caixa ou banco da liquidação sem o movimento";
// Applies to a batch as a whole: cash 40 plus bank 60 matches a payment of 100, while 30 plus 60
// does not.
const char* const kCaixaEBanco = "Caixa e banco da liquidação diferentes do que ela pagou";
const char* const kEstorno = "Estorno diferente dos movimentos estornados";
const char* const kVinculosDoEstorno = "Liquidação estornada que manteve vínculos";
const char* const kCreditoFornecedor = "Crédito do fornecedor com aproveitamento diferente das baixas";
const char* const kSituacao = "Situação do documento diferente do que foi pago";
// Looks at each road on its own: a bank movement of 100 and a cash split of 100 are both right for
// one payment of 100.
const char* const kPagamentoIndividual = "Pagamento individual com banco ou caixa diferente do valor pago";
const char* const kCruzamento = "Cruzamento de contas com os dois lados diferentes";
const char* const kCaixaSemMovimento = "Movimento de caixa sem o movimento que o gerou";
const char* const kBancoSemMovimento = "Movimento bancário sem o movimento que o gerou";
const char* const kChequeSemMovimento = "Cheque emitido sem o movimento que o gerou";
const char* const kPreDatadoSemMovimento = "Cheque pré-datado sem o movimento que o gerou";
const char* const kRetornoSemEncerramento = "Liquidação de retorno bancário sem encerramento";
const char* const kDespesaRepetida = "Despesa de cobrança repetida";
const char* const kReceberSemEncerramento = "Liquidação de título a receber sem encerramento";

// The helpers write rows directly with SQL, bypassing the DAOs, so a test can store records that
// contradict one another. They share branch 01 and supplier 000001, and the rows are tied together
// by document and NUMORD.
class InvariantesFinanceiros : public TesteComBanco {
protected:
  // A payable of supplier 000001, branch 01, in the situation its payment
  // gives it unless one is given.
  void documento(const char* coddocto, double valor, double pago, double desconto = 0, double juros = 0,
                 const char* situacao = nullptr)
  {
    // Nothing paid gives 1, less than the net value gives 3, the rest gives 2. For 100 with
    // discount 10, interest 5 and 95 paid, 95 - 5 = 90 is not below 100 - 10 = 90, so it is 2.
    // There is no tolerance here: 99.996 paid of 100 gives 3, and a case that wants 2 must say so.
    const char* devida = pago == 0 ? "1" : pago - juros < valor - desconto ? "3" : "2";
    // Each arg() fills the lowest placeholder left, so the calls follow the columns. Paid comes
    // last here although it is the third parameter of the method.
    executar(QStringLiteral("INSERT INTO DOCUPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, VALORDOCTO, VALORDESC, "
                            "JUROSMULTA, VALORPAGO, DT_VENCIMENTO, SITUACAO) VALUES ('01', 'DP', '%1', '000001', %2, %3, "
                            "%4, %5, '2024-06-01', '%6')")
               .arg(QLatin1String(coddocto))
               .arg(valor)
               .arg(desconto)
               .arg(juros)
               .arg(pago)
               .arg(QLatin1String(situacao ? situacao : devida)));
  }
  // In the cases below type 1 is the entry of the document, 4 and 5 are payments and 8 is a
  // reversal. Liquidation 0 means a payment outside any batch. A reversed payment is marked S, and
  // its type 8 row is written separately.
  void movimento(const char* coddocto, const char* numord, const char* tipomov, double valor, int liquidacao = 0,
                 const char* estornado = "N")
  {
    executar(QStringLiteral("INSERT INTO MOVIPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, NUMORD, TIPOMOV, VALORMOV, "
                            "ORDEMLIQPAGAR, ESTORNADO) VALUES ('01', 'DP', '%1', '000001', '%2', '%3', %4, %5, '%6')")
               .arg(QLatin1String(coddocto), QLatin1String(numord), QLatin1String(tipomov))
               .arg(valor)
               .arg(liquidacao)
               .arg(QLatin1String(estornado)));
  }
  // The type says which table NUMORD points to: 4 the payable's movement, 3 cash, 2 bank. Nothing
  // here checks that the target exists, which lets a case leave a link dangling.
  void vinculo(int liquidacao, const char* numord, int tipo)
  {
    executar(QStringLiteral("INSERT INTO LIQLOTEPAGARPORTIPO (ID, NUMLIQUIDACAO, CODEMPRESA, NUMORD, TIPOENTIDADE) "
                            "VALUES (0, %1, '01', '%2', %3)")
               .arg(liquidacao)
               .arg(QLatin1String(numord))
               .arg(tipo));
  }
  // With avulso S the row counts as typed by hand and needs no movement behind it; with N it is
  // reported unless one is found.
  void caixa(const char* numord, double valor, const char* avulso = "N")
  {
    executar(QStringLiteral("INSERT INTO MOVIMEN (NUMORD, CODEMPRESA, VALORMOV, DC, LANCAVULSO) "
                            "VALUES ('%1', '01', %2, 'D', '%3')")
               .arg(QLatin1String(numord))
               .arg(valor)
               .arg(QLatin1String(avulso)));
  }
  // A line of the cash split of NF1's payment.
  void rateio(const char* numord, double valor)
  {
    // The amount is %1 and the number %2 here, the reverse of the cash insert that follows.
    executar(QStringLiteral("INSERT INTO LIQRATPAGAR (CODEMPRESA, CODAGENTE, CODDOCTO, CONTACX, TIPODOCTO, VALOR, "
                            "NUMORD) VALUES ('01', '000001', 'NF1', '0000011', 'DP', %1, '%2')")
               .arg(valor)
               .arg(QLatin1String(numord)));
    // Each split line has its cash movement under the same number, account and amount, so a case
    // changes the split and the cash together.
    executar(QStringLiteral("INSERT INTO MOVIMEN (NUMORD, CODEMPRESA, CONTACX, VALORMOV, DC, LANCAVULSO) "
                            "VALUES ('%1', '01', '0000011', %2, 'D', 'N')")
               .arg(QLatin1String(numord))
               .arg(valor));
  }
  void chequeEmitido(const char* numord)
  {
    // The amount is always 100; only the number decides whether a movement is found behind the
    // cheque.
    executar(QStringLiteral("INSERT INTO CHEMITI (CODEMPRESA, CODBANCO, CODAGEN, CONTA, NUMORD, NUMCHEQUE, VALORCHEQUE, "
                            "EMITIDO) VALUES ('01', '0001', '00001', '12345', '%1', 'CH1', 100, 'N')")
               .arg(QLatin1String(numord)));
  }
  void preDatado(const char* numord)
  {
    // Uses a cheque number different from the issued one, so both helpers can serve the same
    // payment.
    executar(QStringLiteral("INSERT INTO PREDATA (CODEMPRESA, CODBANCO, CODAGEN, CONTA, NUMCHEQUE, NUMORD, VLRCHEQUE, "
                            "LANCADO) VALUES ('01', '0001', '00001', '12345', 'CH2', '%1', 100, 'N')")
               .arg(QLatin1String(numord)));
  }
  // Cross-settlement 1 paid NF1 (100) with receivable RC1 of customer 000009.
  void cruzamento(double recebido)
  {
    // The paying side stays balanced at 100 whatever is received, so the receivable is the only
    // variable.
    documento("NF1", 100, 100);
    movimento("NF1", "000000000002", "4", 100);
    // One arg() fills both %1, so the receivable is fully paid at any amount. With 80 it is a
    // correct document of 80, and only the comparison with the 100 paid breaks.
    executar(QStringLiteral("INSERT INTO DOCUREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, VALORDOCTO, VALORPAGO, "
                            "SITUACAO) VALUES ('01', 'DP', 'RC1', '000009', %1, %1, '2')")
               .arg(recebido));
    executar(QStringLiteral("INSERT INTO MOVIREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, NUMORD, TIPOMOV, "
                            "VALORMOV, ESTORNADO) VALUES ('01', 'DP', 'RC1', '000009', '000000000003', '04', %1, 'N')")
               .arg(recebido));
    // Both rows carry settlement 1, which makes them the two sides: P points to payment
    // 000000000002 and R to receipt 000000000003.
    for (const char* sql :
         {"INSERT INTO CRUZCONTA (CODCRUZCONTA, PAGREC, ORIGEMDESTINO, CODEMPRESA, TIPODOCTO, CODDOCTO, CODAGENTE, "
          "NUMORD) VALUES (1, 'P', 'O', '01', 'DP', 'NF1', '000001', '000000000002')",
          "INSERT INTO CRUZCONTA (CODCRUZCONTA, PAGREC, ORIGEMDESTINO, CODEMPRESA, TIPODOCTO, CODDOCTO, CODAGENTE, "
          "NUMORD) VALUES (1, 'R', 'O', '01', 'DP', 'RC1', '000009', '000000000003')"})
      executar(QString::fromLatin1(sql));
  }
  // Account, date and type are fixed, so the movements differ by number and amount.
  void banco(const char* numord, double valor)
  {
    executar(QStringLiteral("INSERT INTO MOVIBAN (CODEMPRESA, CODBANCO, CODAGEN, CONTA, DATAMOV, NUMORD, TIPOLANC, DC, "
                            "VALORMOV) VALUES ('01', '0001', '00001', '12345', '2024-05-10', '%1', '001', 'D', %2)")
               .arg(QLatin1String(numord))
               .arg(valor));
  }
  // A batch (number 7) that paid NF1 in full, 100, in cash and one cheque.
  void liquidacaoEmDinheiroECheque()
  {
    documento("NF1", 100, 100);
    // The entry has to equal the document's value, and it stays outside batch 7 because it paid
    // nothing.
    movimento("NF1", "000000000001", "1", 100);
    movimento("NF1", "000000000002", "4", 100, 7);
    // The batch is held together by three links: one to the payment itself and one to each source
    // of money. Cash 40 and bank 60 give the 100 paid.
    vinculo(7, "000000000002", 4);
    caixa("000000000003", 40);
    vinculo(7, "000000000003", 3);
    banco("000000000004", 60);
    vinculo(7, "000000000004", 2);
  }
  // A supplier credit (origin branch 01, document NC1) or a consumption of it.
  void creditoFornecedor(const char* tipoRegistro, const char* docBaixa, double valor)
  {
    // Every row names the same origin credit, NC1, so uses are matched to it. VALOR_APROVEITADO is
    // not written here; the case that needs it wrong updates it after the inserts.
    executar(QStringLiteral("INSERT INTO CREDITO_FORNECEDOR (ID, CODEMPRESA, TIPODOCUMENTO, DOCUMENTO, CODFORNEC, "
                            "TIPOREGISTRO, TIPODOCUMENTOBAIXA, DOCUMENTOBAIXA, VALOR_MOVIMENTO, CODEMPRESAORIGEM) "
                            "VALUES (0, '01', 'NC', 'NC1', '000001', '%1', '%2', '%3', %4, '01')")
               .arg(QLatin1String(tipoRegistro), QLatin1String(*docBaixa ? "DP" : ""), QLatin1String(docBaixa))
               .arg(valor));
  }
  // A tariff of receivable R1 charged by bank 0001 on 10/03/2024.
  void despesa(double valor)
  {
    // All but the amount is fixed, so a second call repeats the same tariff.
    executar(QStringLiteral("INSERT INTO DESPESASDECOBRANCA (CODEMPRESA, CODDOCTO, TIPODOCTO, CODCLIENTE, DATA, "
                            "CODBANCO, CODRETBAN, CODMOTIVO, VALOR) VALUES ('01', 'R1', 'DP', '00000007', '2024-03-10', "
                            "'0001', '02', '00', %1)")
               .arg(valor));
  }
  // A bank return's full settlement of R1 (100,00), with its closing row
  // under sequence `encerramento` (0: none).
  void liquidacaoRetorno(int sequencia, int encerramento)
  {
    // The receivable is settled in full, 100 paid of 100, so the closing row is the only thing
    // that can be wrong.
    executar("INSERT INTO DOCUREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, VALORDOCTO, VALORDESC, VALORPAGO, "
             "SITUACAO) VALUES ('01', 'DP', 'R1', '00000007', 100, 0, 100, '2')");
    // SIST_MANU B marks the movement as coming from the bank return, and SEQUENCIAENCELIQ names
    // the closing row it expects.
    executar(QStringLiteral("INSERT INTO MOVIREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, NUMORD, TIPOMOV, VALORMOV, "
                            "JUROSMULTA, SIST_MANU, ESTORNADO, SEQUENCIAENCELIQ) VALUES ('01', 'DP', 'R1', '00000007', "
                            "'000000000002', '04', 100, 0, 'B', 'N', %1)")
               .arg(sequencia));
    // The two sequences are independent: 41 and 41 match, 0 and 0 leave no closing row, and 42
    // against 41 gives a movement and a closing row that do not find each other.
    if (encerramento > 0)
      executar(QStringLiteral("INSERT INTO ENCELIQ (CODEMPRESA, SEQUENCIA, TIPODOCTO, DOCUMENTO, CODPESSOA, NUMORD, "
                              "ORIGEM, TELALIQ, VLRDEPOSITO) VALUES ('01', %1, 'DP', 'R1', '00000007', '000000000002', "
                              "'Receber', '6', 100)")
                 .arg(encerramento));
  }
  std::set<QString> regrasVioladas()
  {
    // A set drops repeats and order, so a case says which rules are broken, not how many times.
    std::set<QString> r;
    for (const teste::TViolacao& v : teste::violacoesFinanceiras(conexao())) r.insert(v.regra);
    return r;
  }
  // Nothing left for the check at the end of the tes
  void limpa()
  {
    // Must name every table the helpers write to. A table left out would carry its rows into the
    // next case and into the check at the end of the test.
    for (const char* t : {"DOCUPAG", "MOVIPAG", "MOVIMEN", "MOVIBAN", "LIQLOTEPAGARPORTIPO", "CREDITO_FORNECEDOR",
                          "LIQRATPAGAR", "CHEMITI", "PREDATA", "CRUZCONTA", "DOCUREC", "MOVIREC", "ENCELIQ",
                          "DESPESASDECOBRANCA"})
      executar(QStringLiteral("DELETE FROM ") + QLatin1String(t));
  }
};

// Sets are compared whole, so a case fails both when its rule is silent and when another rule
// speaks up.
TEST_F(InvariantesFinanceiros, CadaRegistroQuebradoEApontadoPelaSuaRegra)
{
  // An empty regras marks records in balance, which must not be reported at all.
  struct Caso {
    const char* nome;
    std::function<void()> monta;
    std::set<QString> regras;
  };
  const std::vector<Caso> casos = {
    {"liquidação em dinheiro e cheque, e um documento com desconto e juros pago por inteiro",
     [this] {
       liquidacaoEmDinheiroECheque();
       // Paid 95 is 100 less the discount of 10 plus the interest of 5.
       documento("NF2", 100, 95, 10, 5);
       movimento("NF2", "000000000010", "4", 95);
     },
     {}},
    {"estorno completo de uma liquidação em lote",
     [this] {
       // After the reversal the document shows 0 paid, the payment is marked S, the type 8 row
       // repeats its 100 and no link of batch 7 is left.
       documento("NF1", 100, 0);
       movimento("NF1", "000000000002", "4", 100, 7, "S");
       movimento("NF1", "000000000005", "8", 100, 7);
     },
     {}},
    {"pago acima do valor", [this] {
       // The movement is also 150, so the paid amount agrees with the liquidations and just the
       // limit is broken.
       documento("NF1", 100, 150);
       movimento("NF1", "000000000002", "4", 150);
     },
     {kPagoForaDoValor}},
    {"pago abaixo de zero por um estorno maior que a liquidação", [this] {
       // 100 paid less 120 reversed gives the -20 stored, so the sum agrees; what fails is the
       // limit at zero and the reversal that exceeds its payment.
       documento("NF1", 100, -20);
       movimento("NF1", "000000000002", "4", 100, 0, "S");
       movimento("NF1", "000000000005", "8", 120);
     },
     {kPagoForaDoValor, kEstorno}},
    {"liquidação que baixou o juros já registrado no documento", [this] {
       documento("NF1", 100, 102, 0, 2);
       movimento("NF1", "000000000002", "4", 102);
       // Needs no WHERE because this is the only movement stored. The paid amount stays at 102, so
       // the negative interest is the sole break.
       executar("UPDATE MOVIPAG SET JUROSMULTA = -3");
     },
     {kJurosNegativo}},
    {"pago sem movimento de liquidação", [this] { documento("NF1", 100, 100); },
     {kPagoDiferente}},
    {"lançamento de entrada com valor diferente do documento", [this] {
       // Nothing was paid, so only the entry of 90 against the value of 100 is wrong.
       documento("NF1", 100, 0);
       movimento("NF1", "000000000001", "1", 90);
     },
     {kLancamentoDiferente}},
    {"liquidação paga com menos caixa que o documento", [this] {
       liquidacaoEmDinheiroECheque();
       // Cash falls from 40 to 30, and 30 + 60 = 90 no longer covers the 100 paid.
       executar("UPDATE MOVIMEN SET VALORMOV = 30");
     },
     {kCaixaEBanco}},
    {"vínculo com movimento bancário que não existe", [this] {
       liquidacaoEmDinheiroECheque();
       // Breaks two rules at once: the link points to nothing, and only the 40 in cash is left
       // against 100 paid.
       executar("DELETE FROM MOVIBAN");
     },
     {kVinculoSemMovimento, kCaixaEBanco}},
    {"estorno de valor diferente do movimento", [this] {
       // The 40 stored equals 100 less 60, so the document is consistent and only the partial
       // reversal is reported.
       documento("NF1", 100, 40);
       movimento("NF1", "000000000002", "4", 100, 0, "S");
       movimento("NF1", "000000000005", "8", 60);
     },
     {kEstorno}},
    {"liquidação estornada que manteve os vínculos", [this] {
       documento("NF1", 100, 0);
       movimento("NF1", "000000000002", "4", 100, 7, "S");
       movimento("NF1", "000000000005", "8", 100, 7);
       // The reversal itself is complete and the linked movement exists, so the link left behind
       // is the one fault to find.
       vinculo(7, "000000000002", 4);
     },
     {kVinculosDoEstorno}},
    {"crédito de fornecedor aproveitado por duas baixas", [this] {
       // Uses of 30 and 20 take 50 of the 100 credit, which also shows that several uses are added
       // up.
       creditoFornecedor("C", "", 100);
       creditoFornecedor("M", "NF1", 30);
       creditoFornecedor("M", "NF2", 20);
     },
     {}},
    {"crédito de fornecedor com aproveitamento alterado à mão", [this] {
       creditoFornecedor("C", "", 100);
       creditoFornecedor("M", "NF1", 30);
       // Only the C row is changed: it now says nothing was used while the use of 30 remains.
       executar("UPDATE CREDITO_FORNECEDOR SET VALOR_APROVEITADO = 0 WHERE TIPOREGISTRO = 'C'");
     },
     {kCreditoFornecedor}},
    {"situações de acordo com o pago: aberto, parcial, juros que não quitam, quitado com juros e com desconto",
     [this] {
       documento("NF1", 100, 0);
       documento("NF2", 100, 60);
       movimento("NF2", "000000000002", "5", 60);
       // Interest does not settle principal: 100 paid with 5 of interest covers 95 of the 100, so
       // the document stays partial.
       documento("NF3", 100, 100, 0, 5, "3");
       movimento("NF3", "000000000003", "4", 100);
       // Here 110 less 10 of interest covers the full 100.
       documento("NF4", 100, 110, 0, 10, "2");
       movimento("NF4", "000000000004", "4", 110);
       documento("NF5", 100, 90, 10, 0, "2");
       movimento("NF5", "000000000005", "4", 90);
       // Short by 0.004, which the rule accepts as settled. The helper's own formula would give 3,
       // so the situation is passed explicitly.
       documento("NF6", 100, 99.996, 0, 0, "2");
       movimento("NF6", "000000000006", "4", 99.996);
     },
     {}},
    {"aberto com valor pago", [this] {
       // The movement backs the 40 paid, so only the situation of an open document contradicts it.
       documento("NF1", 100, 40, 0, 0, "1");
       movimento("NF1", "000000000002", "5", 40);
     },
     {kSituacao}},
    {"liquidado com parte em aberto", [this] {
       // 95 less 5 of interest covers 90 of the 100, too little for a settled document.
       documento("NF1", 100, 95, 0, 5, "2");
       movimento("NF1", "000000000002", "4", 95);
     },
     {kSituacao}},
    {"parcial já quitado", [this] {
       documento("NF1", 100, 100, 0, 0, "3");
       movimento("NF1", "000000000002", "5", 100);
     },
     {kSituacao}},
    {"pagamento individual pelo banco e pelo caixa rateado, cada um com o valor pago", [this] {
       // The bank row and the first split line take the payment's number, and the second line
       // takes the next one. Bank 100 and split 30 + 70 are each compared with the 100 paid, not
       // added together.
       documento("NF1", 100, 100);
       movimento("NF1", "000000000002", "4", 100);
       banco("000000000002", 100);
       rateio("000000000002", 30);
       rateio("000000000003", 70);
     },
     {}},
    {"pagamento individual com movimento bancário menor", [this] {
       documento("NF1", 100, 100);
       movimento("NF1", "000000000002", "4", 100);
       banco("000000000002", 90);
     },
     {kPagamentoIndividual}},
    {"pagamento individual com rateio de caixa que não fecha", [this] {
       documento("NF1", 100, 100);
       movimento("NF1", "000000000002", "4", 100);
       // 30 + 60 = 90 against the 100 paid. The cash rows match their split lines, so the total is
       // the only break.
       rateio("000000000002", 30);
       rateio("000000000003", 60);
     },
     {kPagamentoIndividual}},
    {"rateios de dois pagamentos parciais, cada um com o seu", [this] {
       documento("NF1", 100, 100);
       movimento("NF1", "000000000002", "5", 40);
       rateio("000000000002", 10);
       rateio("000000000003", 30);
       movimento("NF1", "000000000004", "4", 60);
       rateio("000000000004", 60);
     },
     {}},
    {"liquidação de retorno com o seu encerramento", [this] { liquidacaoRetorno(41, 41); }, {}},
    {"liquidação de retorno sem encerramento", [this] { liquidacaoRetorno(0, 0); }, {kRetornoSemEncerramento}},
    {"liquidação de retorno com o encerramento de outra", [this] { liquidacaoRetorno(42, 41); },
     {kRetornoSemEncerramento, kReceberSemEncerramento}},
    {"uma tarifa, uma despesa", [this] { despesa(2.5); }, {}},
    {"a mesma tarifa duas vezes", [this] {
       despesa(2.5);
       despesa(2.5);
     },
     {kDespesaRepetida}},
    {"cruzamento de contas com os dois lados iguais", [this] { cruzamento(100); }, {}},
    {"cruzamento de contas que recebeu menos do que pagou", [this] { cruzamento(80); }, {kCruzamento}},
    {"caixa lançado à mão no livro caixa", [this] { caixa("000000000007", 40, "S"); }, {}},
    {"caixa, banco e cheques sem o movimento que os gerou", [this] {
       // No payment exists at all, so each of the four numbers is an orphan and each table answers
       // with its own rule.
       caixa("000000000007", 40);
       banco("000000000008", 60);
       chequeEmitido("000000000009");
       preDatado("000000000010");
     },
     {kCaixaSemMovimento, kBancoSemMovimento, kChequeSemMovimento, kPreDatadoSemMovimento}},
    {"caixa, banco e cheques de um pagamento individual", [this] {
       // The same four kinds of row, now all under the number of the payment, which is how their
       // origin is found.
       documento("NF1", 100, 100);
       movimento("NF1", "000000000002", "4", 100);
       caixa("000000000002", 100);
       banco("000000000002", 100);
       chequeEmitido("000000000002");
       preDatado("000000000002");
     },
     {}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    c.monta();
    // EXPECT lets the loop go on after a mismatch, so the cleaning below still runs and one bad
    // case does not spoil the next.
    EXPECT_EQ(regrasVioladas(), c.regras);
    limpa();
  }
}

// A test that purges payables leaves out the movement behind each cash row;
// one that writes report data leaves out every rule of the postings; the
// rules of the records stay.
TEST_F(InvariantesFinanceiros, TesteDeixaDeForaSoAsRegrasQueDispensou)
{
  // Situation 2 with nothing paid breaks the situation rule; the cash row without origin and the
  // 150 paid of 100 below add one rule each.
  documento("NF1", 100, 0, 0, 0, "2");
  caixa("000000000007", 40);
  documento("NF2", 100, 150);
  movimento("NF2", "000000000002", "4", 150);
  EXPECT_EQ(regrasVioladas(), (std::set<QString>{kSituacao, kCaixaSemMovimento, kPagoForaDoValor}));
  // The exemptions add up, so the order matters to the expected sets: this one removes the cash
  // rule alone, and the report one then removes the situation rule as well.
  teste::movimentosSemOrigem();
  EXPECT_EQ(regrasVioladas(), (std::set<QString>{kSituacao, kPagoForaDoValor}));
  teste::dadosDeRelatorio();
  // The limit on the paid amount is a rule of the record itself and survives both exemptions.
  EXPECT_EQ(regrasVioladas(), std::set<QString>{kPagoForaDoValor});
  limpa();
}

TEST_F(InvariantesFinanceiros, ApontaOValorPagoAcimaDoValorComOsSeusValores)
{
  documento("NF1", 100, 150);
  movimento("NF1", "000000000002", "4", 150);
  const QList<teste::TViolacao> v = teste::violacoesFinanceiras(conexao());
  // Asserted rather than expected, because the next line reads the first element.
  ASSERT_EQ(v.size(), 1);
  // The text is the rule, the key of the record and then the two amounts compared, with two
  // decimals.
  EXPECT_EQ(v[0].texto(), QStringLiteral("Valor pago fora do valor do documento: CODEMPRESA=01, TIPODOCTO=DP, "
                                         "CODDOCTO=NF1, CODFORNEC=000001, VALORPAGO=150.00, VALOR=100.00"));
  // As a test failure, which is how every test of this binary meets it at its end.
  static TConexaoBanco* cn;
  // Assigned apart from the declaration, because an initializer of a static would run only once
  // and keep an old connection if the test were repeated in the same process.
  cn = conexao();
  // The macro catches the failure instead of letting it fail this test, and itself fails unless
  // exactly one failure containing this text is raised.
  EXPECT_NONFATAL_FAILURE(teste::verificaInvariantesFinanceiros(cn), "Valor pago fora do valor do documento");
  // Without it the same broken record would fail this test for real in the check at its end.
  limpa();
}

} // namespace
