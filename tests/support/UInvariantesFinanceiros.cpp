#include "UInvariantesFinanceiros.h"
#include "UInvariantesMateriais.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include <algorithm>
#include "core/bd/UFuncoesBanco.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace teste {
namespace {

// What a rule is about: the records whatever wrote them, what the postings
// write, or the posting behind each bank, cash and cheque row.
enum TEspecie { kRegistros, kLancamentos, kOrigem, kSaldoCaixa };

struct TRegra {
  const char* nome;
  const char* sql;  // returns the rows that break the rule
  const char* tabela = nullptr; // checked only when this table exists (or these, comma-separated)
  TEspecie especie = kRegistros;
  const char* coluna = nullptr; // and only when the table has this column
};

// The rules, in the order they are reported. Each query names the columns
// that identify the offending row and the amounts that disagree.
const std::vector<TRegra>& regras()
{
  static const std::vector<TRegra> r = {
    {"Valor pago diferente das liquidações do documento",
     "SELECT X.* FROM (SELECT D.CODEMPRESA, D.TIPODOCTO, D.CODDOCTO, D.CODFORNEC, "
     "  COALESCE(D.VALORPAGO, 0) AS VALORPAGO, "
     "  (SELECT COALESCE(SUM(CASE WHEN M.TIPOMOV = '8' THEN -COALESCE(M.VALORMOV, 0) ELSE COALESCE(M.VALORMOV, 0) END), 0) "
     "     FROM MOVIPAG M "
     "    WHERE M.CODEMPRESA = D.CODEMPRESA AND M.TIPODOCTO = D.TIPODOCTO AND M.CODDOCTO = D.CODDOCTO "
     "      AND M.CODFORNEC = D.CODFORNEC AND M.TIPOMOV IN ('4', '5', '8')) AS LIQUIDADO "
     "  FROM DOCUPAG D) X "
     "WHERE ABS(X.VALORPAGO - X.LIQUIDADO) > 0.005"},

    // The situation follows what was paid: open ("1") with nothing paid;
    // liquidated ("2") once what was paid, less interest and fine, reaches
    // the value less discount; partly liquidated ("3") while it is below it.
    // Other situations (cancelled, protested, returned, credited) are the
    // user's and are not compared.
    {"Situação do documento diferente do que foi pago",
     "SELECT X.* FROM (SELECT D.CODEMPRESA, D.TIPODOCTO, D.CODDOCTO, D.CODFORNEC, D.SITUACAO, "
     "  COALESCE(D.VALORPAGO, 0) AS VALORPAGO, COALESCE(D.JUROSMULTA, 0) AS JUROSMULTA, "
     "  COALESCE(D.VALORDOCTO, 0) - COALESCE(D.VALORDESC, 0) AS VALOR "
     "  FROM DOCUPAG D WHERE D.SITUACAO IN ('1', '2', '3')) X "
     "WHERE (X.SITUACAO = '1' AND ABS(X.VALORPAGO) > 0.005) "
     "   OR (X.SITUACAO = '2' AND X.VALORPAGO - X.JUROSMULTA < X.VALOR - 0.005) "
     "   OR (X.SITUACAO = '3' AND X.VALORPAGO - X.JUROSMULTA >= X.VALOR - 0.005)",
     nullptr, kLancamentos},

    // A payment adds interest to the payable or leaves it alone: no movement
    // of a payable carries a negative interest.
    {"Movimento do documento com juros negativo",
     "SELECT M.CODEMPRESA, M.TIPODOCTO, M.CODDOCTO, M.CODFORNEC, M.NUMORD, M.TIPOMOV, M.JUROSMULTA FROM MOVIPAG M "
     "WHERE M.JUROSMULTA < -0.005"},

    {"Valor pago fora do valor do documento",
     "SELECT X.* FROM (SELECT D.CODEMPRESA, D.TIPODOCTO, D.CODDOCTO, D.CODFORNEC, "
     "  COALESCE(D.VALORPAGO, 0) AS VALORPAGO, "
     "  COALESCE(D.VALORDOCTO, 0) - COALESCE(D.VALORDESC, 0) + COALESCE(D.JUROSMULTA, 0) AS VALOR "
     "  FROM DOCUPAG D) X "
     "WHERE X.VALORPAGO < -0.005 OR X.VALORPAGO > X.VALOR + 0.005"},

    // The entry movement of a payable carries what the payable is worth,
    // together with the differences of its due-date extensions ("6").
    // A payment authorisation number is given to one payable only.
    {"Número de AP dado a mais de um documento",
     "SELECT D.NUMEROAP, COUNT(*) AS DOCUMENTOS FROM DOCUPAG D "
     "WHERE D.EMITIUAP = 'S' AND D.NUMEROAP IS NOT NULL AND D.NUMEROAP <> '' "
     "GROUP BY D.NUMEROAP HAVING COUNT(*) > 1"},

    // The entry movement of a payable carries what the payable is worth.
    {"Lançamento do documento diferente do seu valor",
     "SELECT X.* FROM (SELECT D.CODEMPRESA, D.TIPODOCTO, D.CODDOCTO, D.CODFORNEC, M.NUMORD, "
     "  COALESCE(D.VALORDOCTO, 0) AS VALORDOCTO, COALESCE(M.VALORMOV, 0) + "
     "  (SELECT COALESCE(SUM(P.VALORMOV), 0) FROM MOVIPAG P WHERE P.CODEMPRESA = D.CODEMPRESA "
     "      AND P.TIPODOCTO = D.TIPODOCTO AND P.CODDOCTO = D.CODDOCTO AND P.CODFORNEC = D.CODFORNEC "
     "      AND P.TIPOMOV = '6') AS VALORMOV "
     "  FROM DOCUPAG D JOIN MOVIPAG M ON M.CODEMPRESA = D.CODEMPRESA AND M.TIPODOCTO = D.TIPODOCTO "
     "   AND M.CODDOCTO = D.CODDOCTO AND M.CODFORNEC = D.CODFORNEC AND M.TIPOMOV = '1') X "
     "WHERE ABS(X.VALORDOCTO - X.VALORMOV) > 0.005"},

    // An open payable has no more than one entry movement; one entered by
    // hand (SIST_MANU "M", ORDEM "1") has exactly one, under its own number.
    {"Documento aberto sem um único lançamento de entrada com o seu número",
     "SELECT X.* FROM (SELECT D.CODEMPRESA, D.TIPODOCTO, D.CODDOCTO, D.CODFORNEC, D.NUMORD, "
     "  CASE WHEN D.SIST_MANU = 'M' AND D.ORDEM = '1' THEN 1 ELSE 0 END AS MANUAL, "
     "  (SELECT COUNT(*) FROM MOVIPAG M WHERE M.CODEMPRESA = D.CODEMPRESA AND M.TIPODOCTO = D.TIPODOCTO "
     "      AND M.CODDOCTO = D.CODDOCTO AND M.CODFORNEC = D.CODFORNEC AND M.TIPOMOV = '1') AS ENTRADAS, "
     "  (SELECT COUNT(*) FROM MOVIPAG M WHERE M.CODEMPRESA = D.CODEMPRESA AND M.TIPODOCTO = D.TIPODOCTO "
     "      AND M.CODDOCTO = D.CODDOCTO AND M.CODFORNEC = D.CODFORNEC AND M.TIPOMOV = '1' "
     "      AND M.NUMORD = D.NUMORD) AS COM_O_NUMERO "
     "  FROM DOCUPAG D WHERE D.SITUACAO = '1') X "
     "WHERE X.ENTRADAS > 1 OR (X.MANUAL = 1 AND X.COM_O_NUMERO <> 1)"},

    // Each line of the cash split of a liquidation was paid by its cash
    // movement: same number, cash account and value.
    {"Rateio de caixa da liquidação sem o seu movimento de caixa",
     "SELECT R.CODEMPRESA, R.TIPODOCTO, R.CODDOCTO, R.CODAGENTE, R.NUMORD, R.CONTACX, R.VALOR "
     "  FROM LIQRATPAGAR R "
     " WHERE NOT EXISTS (SELECT 1 FROM MOVIMEN C WHERE C.NUMORD = R.NUMORD AND C.CONTACX = R.CONTACX "
     "                     AND ABS(COALESCE(C.VALORMOV, 0) - COALESCE(R.VALOR, 0)) <= 0.005)",
     "LIQRATPAGAR"},

    {"Vínculo de caixa ou banco da liquidação sem o movimento",
     "SELECT L.NUMLIQUIDACAO, L.TIPOENTIDADE, L.CODEMPRESA, L.NUMORD FROM LIQLOTEPAGARPORTIPO L "
     "WHERE (L.TIPOENTIDADE = 2 AND NOT EXISTS (SELECT 1 FROM MOVIBAN B WHERE B.NUMORD = L.NUMORD)) "
     "   OR (L.TIPOENTIDADE = 3 AND NOT EXISTS (SELECT 1 FROM MOVIMEN C WHERE C.NUMORD = L.NUMORD))"},

    // A batch pays with cash, cheques (each one a bank movement when the
    // bank integration applies), supplier credits (its "M" uses of type
    // "99") or all of them; with pre-dated cheques and no bank
    // movements the cheques are not all recorded, so only those two cases
    // add up.
    {"Caixa e banco da liquidação diferentes do que ela pagou",
     "SELECT X.* FROM (SELECT L.NUMLIQUIDACAO, "
     "  (SELECT COALESCE(SUM(M.VALORMOV), 0) FROM MOVIPAG M WHERE M.ORDEMLIQPAGAR = L.NUMLIQUIDACAO "
     "      AND M.TIPOMOV IN ('4', '5') AND COALESCE(M.ESTORNADO, 'N') <> 'S') AS LIQUIDADO, "
     "  (SELECT COALESCE(SUM(C.VALORMOV), 0) FROM MOVIMEN C WHERE C.NUMORD IN (SELECT K.NUMORD FROM "
     "      LIQLOTEPAGARPORTIPO K WHERE K.NUMLIQUIDACAO = L.NUMLIQUIDACAO AND K.TIPOENTIDADE = 3)) AS CAIXA, "
     "  (SELECT COALESCE(SUM(B.VALORMOV), 0) FROM MOVIBAN B WHERE B.NUMORD IN (SELECT K.NUMORD FROM "
     "      LIQLOTEPAGARPORTIPO K WHERE K.NUMLIQUIDACAO = L.NUMLIQUIDACAO AND K.TIPOENTIDADE = 2)) AS BANCO , "
     "  (SELECT COALESCE(SUM(F.VALOR_MOVIMENTO), 0) FROM CREDITO_FORNECEDOR F WHERE F.TIPOREGISTRO = 'M' "
     "      AND F.TIPODOCUMENTOBAIXA = '99' AND F.DOCUMENTOBAIXA = CAST(L.NUMLIQUIDACAO AS VARCHAR(15))) AS CREDITO "
     "  FROM (SELECT DISTINCT NUMLIQUIDACAO FROM LIQLOTEPAGARPORTIPO WHERE TIPOENTIDADE = 4) L "
     "  WHERE EXISTS (SELECT 1 FROM LIQLOTEPAGARPORTIPO K WHERE K.NUMLIQUIDACAO = L.NUMLIQUIDACAO AND K.TIPOENTIDADE = 2) "
     "     OR (EXISTS (SELECT 1 FROM LIQLOTEPAGARPORTIPO K WHERE K.NUMLIQUIDACAO = L.NUMLIQUIDACAO AND K.TIPOENTIDADE = 3) "
     "         AND NOT EXISTS (SELECT 1 FROM LIQLOTEPAGARPORTIPO K WHERE K.NUMLIQUIDACAO = L.NUMLIQUIDACAO "
     "                         AND K.TIPOENTIDADE IN (0, 1)))) X "
     "WHERE ABS(X.LIQUIDADO - X.CAIXA - X.BANCO - X.CREDITO) > 0.005"},

    // Every payable movement of a batch recorded with links has its link,
    // and every link of a pre-dated or issued cheque points to its row.
    {"Movimento da liquidação em lote sem o seu vínculo",
     "SELECT M.CODEMPRESA, M.TIPODOCTO, M.CODDOCTO, M.CODFORNEC, M.NUMORD, M.ORDEMLIQPAGAR FROM MOVIPAG M "
     "WHERE M.ORDEMLIQPAGAR > 0 AND M.TIPOMOV IN ('4', '5') AND COALESCE(M.ESTORNADO, 'N') <> 'S' "
     "  AND EXISTS (SELECT 1 FROM LIQLOTEPAGARPORTIPO K WHERE K.NUMLIQUIDACAO = M.ORDEMLIQPAGAR) "
     "  AND NOT EXISTS (SELECT 1 FROM LIQLOTEPAGARPORTIPO K WHERE K.NUMLIQUIDACAO = M.ORDEMLIQPAGAR "
     "                    AND K.TIPOENTIDADE = 4 AND K.NUMORD = M.NUMORD AND K.CODEMPRESA = M.CODEMPRESA)"},

    {"Vínculo de cheque da liquidação sem o cheque",
     "SELECT L.NUMLIQUIDACAO, L.TIPOENTIDADE, L.CODEMPRESA, L.NUMORD FROM LIQLOTEPAGARPORTIPO L "
     "WHERE (L.TIPOENTIDADE = 0 AND NOT EXISTS (SELECT 1 FROM PREDATA P WHERE P.NUMORD = L.NUMORD "
     "                                          AND P.NUMLIQLOTEPAGAR = L.NUMLIQUIDACAO)) "
     "   OR (L.TIPOENTIDADE = 1 AND NOT EXISTS (SELECT 1 FROM CHEMITI C WHERE C.NUMORD = L.NUMORD))"},

    {"Estorno diferente dos movimentos estornados",
     "SELECT X.* FROM (SELECT M.CODEMPRESA, M.TIPODOCTO, M.CODDOCTO, M.CODFORNEC, "
     "  COALESCE(M.ORDEMLIQPAGAR, 0) AS LIQUIDACAO, "
     "  SUM(CASE WHEN M.TIPOMOV IN ('4', '5') AND M.ESTORNADO = 'S' THEN COALESCE(M.VALORMOV, 0) ELSE 0 END) AS ESTORNADO, "
     "  SUM(CASE WHEN M.TIPOMOV = '8' THEN COALESCE(M.VALORMOV, 0) ELSE 0 END) AS ESTORNOS "
     "  FROM MOVIPAG M WHERE M.TIPOMOV IN ('4', '5', '8') "
     "  GROUP BY M.CODEMPRESA, M.TIPODOCTO, M.CODDOCTO, M.CODFORNEC, COALESCE(M.ORDEMLIQPAGAR, 0)) X "
     "WHERE ABS(X.ESTORNADO - X.ESTORNOS) > 0.005"},

    {"Liquidação estornada que manteve vínculos",
     "SELECT DISTINCT L.NUMLIQUIDACAO FROM LIQLOTEPAGARPORTIPO L "
     "WHERE EXISTS (SELECT 1 FROM MOVIPAG M WHERE M.ORDEMLIQPAGAR = L.NUMLIQUIDACAO AND M.TIPOMOV = '8') "
     "  AND NOT EXISTS (SELECT 1 FROM MOVIPAG M WHERE M.ORDEMLIQPAGAR = L.NUMLIQUIDACAO "
     "                    AND M.TIPOMOV IN ('4', '5') AND COALESCE(M.ESTORNADO, 'N') <> 'S')"},

    // An individual payment (a liquidation outside any batch) moves what it
    // paid: its bank movement, when it has one, carries the amount paid, and
    // so do its cash movements together: the one under its own number, or
    // the lines of its cash split (numbered from its own number up to the
    // next movement of the payable).
    {"Pagamento individual com banco ou caixa diferente do valor pago",
     "SELECT X.* FROM (SELECT M.CODEMPRESA, M.TIPODOCTO, M.CODDOCTO, M.CODFORNEC, M.NUMORD, "
     "  COALESCE(M.VALORMOV, 0) AS VALORMOV, "
     "  (SELECT SUM(B.VALORMOV) FROM MOVIBAN B WHERE B.NUMORD = M.NUMORD) AS BANCO, "
     "  (SELECT SUM(C.VALORMOV) FROM MOVIMEN C WHERE C.NUMORD = M.NUMORD OR C.NUMORD IN (SELECT R.NUMORD "
     "      FROM LIQRATPAGAR R WHERE R.CODEMPRESA = M.CODEMPRESA AND R.TIPODOCTO = M.TIPODOCTO "
     "       AND R.CODDOCTO = M.CODDOCTO AND R.CODAGENTE = M.CODFORNEC AND R.NUMORD > M.NUMORD "
     "       AND NOT EXISTS (SELECT 1 FROM MOVIPAG O WHERE O.CODEMPRESA = M.CODEMPRESA "
     "         AND O.TIPODOCTO = M.TIPODOCTO AND O.CODDOCTO = M.CODDOCTO AND O.CODFORNEC = M.CODFORNEC "
     "         AND O.NUMORD > M.NUMORD AND O.NUMORD <= R.NUMORD))) AS CAIXA "
     "  FROM MOVIPAG M WHERE M.TIPOMOV IN ('4', '5') AND COALESCE(M.ORDEMLIQPAGAR, 0) = 0 "
     "   AND COALESCE(M.ESTORNADO, 'N') <> 'S') X "
     "WHERE ABS(COALESCE(X.BANCO, X.VALORMOV) - X.VALORMOV) > 0.005 "
     "   OR ABS(COALESCE(X.CAIXA, X.VALORMOV) - X.VALORMOV) > 0.005",
     "LIQRATPAGAR", kLancamentos},

    // A reversed individual liquidation (outside any batch) keeps no bank
    // movement of its account under its number.
    {"Liquidação individual estornada que manteve o movimento bancário",
     "SELECT M.CODEMPRESA, M.TIPODOCTO, M.CODDOCTO, M.CODFORNEC, M.NUMORD, B.CODBANCO, B.CODAGEN, B.CONTA "
     "  FROM MOVIPAG M JOIN MOVIBAN B ON B.NUMORD = M.NUMORD AND B.CODBANCO = M.CODBANCOPGTO "
     "   AND B.CODAGEN = M.CODAGENPGTO AND B.CONTA = M.CONTAPGTO "
     " WHERE M.TIPOMOV IN ('4', '5') AND M.ESTORNADO = 'S' AND COALESCE(M.ORDEMLIQPAGAR, 0) = 0"},
    // An extension belongs to a payable and never lowers its value.
    {"Prorrogação sem o documento ou com valor negativo",
     "SELECT M.CODEMPRESA, M.TIPODOCTO, M.CODDOCTO, M.CODFORNEC, M.NUMORD, M.VALORMOV FROM MOVIPAG M "
     "WHERE M.TIPOMOV = '6' AND (COALESCE(M.VALORMOV, 0) < -0.005 OR NOT EXISTS (SELECT 1 FROM DOCUPAG D "
     "  WHERE D.CODEMPRESA = M.CODEMPRESA AND D.TIPODOCTO = M.TIPODOCTO AND D.CODDOCTO = M.CODDOCTO "
     "    AND D.CODFORNEC = M.CODFORNEC))"},

    // The down payment of a monthly series ("/000", stored paid) has its
    // entry and its full liquidation, each carrying its value.
    {"Entrada da série sem o seu lançamento e a sua liquidação",
     "SELECT D.CODEMPRESA, D.TIPODOCTO, D.CODDOCTO, D.CODFORNEC, D.VALORDOCTO FROM DOCUPAG D "
     "WHERE TRIM(D.CODDOCTO) LIKE '%/000' AND D.SIST_MANU = 'M' AND D.SITUACAO = '2' AND ("
     "  NOT EXISTS (SELECT 1 FROM MOVIPAG M WHERE M.CODEMPRESA = D.CODEMPRESA AND M.TIPODOCTO = D.TIPODOCTO "
     "    AND M.CODDOCTO = D.CODDOCTO AND M.CODFORNEC = D.CODFORNEC AND M.TIPOMOV = '1' AND M.NUMORD = D.NUMORD) "
     "  OR NOT EXISTS (SELECT 1 FROM MOVIPAG M WHERE M.CODEMPRESA = D.CODEMPRESA AND M.TIPODOCTO = D.TIPODOCTO "
     "    AND M.CODDOCTO = D.CODDOCTO AND M.CODFORNEC = D.CODFORNEC AND M.TIPOMOV = '4' "
     "    AND ABS(COALESCE(M.VALORMOV, 0) - COALESCE(D.VALORDOCTO, 0)) <= 0.005))"},

    // What a supplier credit has had consumed is what its consumption rows add up to.
    {"Crédito do fornecedor com aproveitamento diferente das baixas",
     "SELECT X.* FROM (SELECT C.ID, C.CODEMPRESAORIGEM, C.TIPODOCUMENTO, C.DOCUMENTO, C.CODFORNEC, "
     "  COALESCE(C.VALOR_APROVEITADO, 0) AS APROVEITADO, "
     "  (SELECT COALESCE(SUM(M.VALOR_MOVIMENTO), 0) FROM CREDITO_FORNECEDOR M "
     "    WHERE M.TIPOREGISTRO = 'M' AND M.CODEMPRESAORIGEM = C.CODEMPRESAORIGEM "
     "      AND M.TIPODOCUMENTO = C.TIPODOCUMENTO AND M.DOCUMENTO = C.DOCUMENTO "
     "      AND M.CODFORNEC = C.CODFORNEC) AS BAIXAS "
     "  FROM CREDITO_FORNECEDOR C WHERE C.TIPOREGISTRO = 'C') X "
     "WHERE ABS(X.APROVEITADO - X.BAIXAS) > 0.005",
     "CREDITO_FORNECEDOR"},

    // A batch liquidation whose movements are all reversed keeps no credit
    // use of any of its suppliers.
    {"Liquidação em lote estornada que manteve uso de crédito",
     "SELECT C.ID, C.CODEMPRESA, C.CODFORNEC, C.DOCUMENTO, C.DOCUMENTOBAIXA, C.VALOR_MOVIMENTO "
     "  FROM CREDITO_FORNECEDOR C "
     " WHERE C.TIPOREGISTRO = 'M' AND C.TIPODOCUMENTOBAIXA = '99' AND C.FORM_ORIGEM_REGISTRO = 'FLIQLOTEPAG' "
     "   AND EXISTS (SELECT 1 FROM MOVIPAG M WHERE M.TIPOMOV = '8' "
     "                 AND CAST(M.ORDEMLIQPAGAR AS VARCHAR(15)) = C.DOCUMENTOBAIXA) "
     "   AND NOT EXISTS (SELECT 1 FROM MOVIPAG M WHERE M.TIPOMOV IN ('4', '5') AND COALESCE(M.ESTORNADO, 'N') <> 'S' "
     "                     AND CAST(M.ORDEMLIQPAGAR AS VARCHAR(15)) = C.DOCUMENTOBAIXA)",
     "CREDITO_FORNECEDOR"},

    // A customer never uses more credit than was generated for them.
    {"Crédito do cliente usado acima do gerado",
     "SELECT X.* FROM (SELECT C.CODCLIENTE, "
     "  SUM(CASE WHEN C.TIPOREGISTRO = 'C' THEN COALESCE(C.VALORMOVIMENTO, 0) ELSE 0 END) AS GERADO, "
     "  SUM(CASE WHEN C.TIPOREGISTRO = 'M' THEN COALESCE(C.VALORMOVIMENTO, 0) ELSE 0 END) AS USADO "
     "  FROM CREDITOS C GROUP BY C.CODCLIENTE) X "
     "WHERE X.USADO > X.GERADO + 0.005",
     "CREDITOS"},

    // Whether a payable's paper document arrived is "S" or "N" (or never set).
    {"Marca de documento recebido diferente de S e N",
     "SELECT D.CODEMPRESA, D.TIPODOCTO, D.CODDOCTO, D.CODFORNEC, D.DOCTORECEBIDO FROM DOCUPAG D "
     "WHERE D.DOCTORECEBIDO IS NOT NULL AND D.DOCTORECEBIDO NOT IN ('S', 'N')"},

    // Deleting or purging payables takes every movement of each with it.
    {"Movimento de documento a pagar sem o seu documento",
     "SELECT M.CODEMPRESA, M.TIPODOCTO, M.CODDOCTO, M.CODFORNEC, M.NUMORD, M.TIPOMOV FROM MOVIPAG M "
     "WHERE NOT EXISTS (SELECT 1 FROM DOCUPAG D WHERE D.CODEMPRESA = M.CODEMPRESA AND D.TIPODOCTO = M.TIPODOCTO "
     "  AND D.CODDOCTO = M.CODDOCTO AND D.CODFORNEC = M.CODFORNEC)"},

    // A forecast is an open-or-settled payable of the forecast kind, with
    // its history text; its entry movement is a forecast movement too.
    {"Previsão com lançamento de entrada que não é de previsão",
     "SELECT D.CODEMPRESA, D.TIPODOCTO, D.CODDOCTO, D.CODFORNEC, M.NUMORD, M.SIST_MANU FROM DOCUPAG D "
     "JOIN MOVIPAG M ON M.CODEMPRESA = D.CODEMPRESA AND M.TIPODOCTO = D.TIPODOCTO AND M.CODDOCTO = D.CODDOCTO "
     "  AND M.CODFORNEC = D.CODFORNEC AND M.TIPOMOV = '1' "
     "WHERE D.SIST_MANU = 'P' AND (M.SIST_MANU IS NULL OR M.SIST_MANU <> 'P')"},

    // A cheque that paid a liquidation is written off under that number.
    {"Cheque da liquidação com cheques sem a sua baixa",
     "SELECT L.ORDEMLIQPAGAR, L.CODEMPRESA, L.CODBANCO, L.CODAGEN, L.CONTA, L.NUMCHEQUE FROM LIQPAGARCHPRE L "
     "WHERE NOT EXISTS (SELECT 1 FROM PRETERC P WHERE P.CODEMPRESA = L.CODEMPRESA AND P.CODBANCO = L.CODBANCO "
     "  AND P.CODAGEN = L.CODAGEN AND P.CONTA = L.CONTA AND P.NUMCHEQUE = L.NUMCHEQUE AND P.LANCADO = 'S' "
     "  AND P.ORDEMLIQPAGAR = L.ORDEMLIQPAGAR)",
     "LIQPAGARCHPRE"},
    // A liquidation with cheques paid at least one payable.
    {"Liquidação com cheques sem movimento de pagamento",
     "SELECT DISTINCT L.ORDEMLIQPAGAR FROM LIQPAGARCHPRE L WHERE NOT EXISTS (SELECT 1 FROM MOVIPAG M "
     "  WHERE M.ORDEMLIQPAGAR = L.ORDEMLIQPAGAR AND M.TIPOMOV IN ('4', '5'))",
     "LIQPAGARCHPRE"},
    // A document placed in a borderô carries its number, and a borderô's
    // unprinted cheque keeps its bank debit (and the debit its cheque).
    {"Documento de borderô sem o número do borderô",
     "SELECT B.CODEMPRESA, B.TIPODOCTO, B.CODDOCTO, B.CODFORNEC, B.NUMBORD FROM BORDERO B "
     "WHERE NOT EXISTS (SELECT 1 FROM DOCUPAG D WHERE D.CODEMPRESA = B.CODEMPRESA AND D.TIPODOCTO = B.TIPODOCTO "
     "  AND D.CODDOCTO = B.CODDOCTO AND D.CODFORNEC = B.CODFORNEC AND D.NUMEROAP = B.NUMBORD)",
     "BORDERO"},
    {"Cheque de borderô sem o seu débito bancário",
     "SELECT C.NUMORD, C.NUMCHEQUE FROM CHEMITI C "
     "WHERE C.NUMORD STARTING WITH 'BO' AND C.EMITIDO = 'N' AND NOT EXISTS (SELECT 1 FROM MOVIBAN M "
     "  WHERE M.NUMBORD = C.NUMORD AND M.TIPOLANC = '001' AND M.NUMDOC = C.NUMCHEQUE AND M.CODBANCO = C.CODBANCO "
     "  AND M.CODAGEN = C.CODAGEN AND M.CONTA = C.CONTA)",
     "BORDERO"},
    // A reversed liquidation with cheques keeps no cheque rows, and a cheque
    // recorded as given back by it is no longer written off under it.
    {"Liquidação com cheques estornada que manteve os seus cheques",
     "SELECT DISTINCT L.ORDEMLIQPAGAR, L.CODFORNEC FROM LIQPAGARCHPRE L WHERE NOT EXISTS (SELECT 1 FROM MOVIPAG M "
     "  WHERE M.ORDEMLIQPAGAR = L.ORDEMLIQPAGAR AND M.TIPOMOV IN ('4', '5') AND COALESCE(M.ESTORNADO, 'N') <> 'S')",
     "LIQPAGARCHPRE"},
    {"Cheque devolvido pelo estorno ainda baixado na liquidação estornada",
     "SELECT E.ORDEMLIQPAGAR, P.CODEMPRESA, P.CODBANCO, P.CODAGEN, P.CONTA, P.NUMCHEQUE FROM LIQPAGARCHPREESTORNO E "
     "JOIN PRETERC P ON P.CODBANCO = E.CODBANCO AND P.CODAGEN = E.CODAGEN AND P.CONTA = E.CONTA "
     "  AND P.NUMCHEQUE = E.NUMCHEQUE AND P.ORDEMLIQPAGAR = E.ORDEMLIQPAGAR AND P.LANCADO = 'S'",
     "LIQPAGARCHPREESTORNO"},
    // The liquidation movement a cross-settlement link names is reversed
    // only by the reversal of the cross-settlement, which removes the link.
    {"Cruzamento de contas com a liquidação do documento estornada",
     "SELECT C.CODCRUZCONTA, C.PAGREC, C.CODEMPRESA, C.TIPODOCTO, C.CODDOCTO, C.CODAGENTE, C.NUMORD FROM CRUZCONTA C "
     "WHERE C.ORIGEMDESTINO = 'O' AND (EXISTS (SELECT 1 FROM MOVIPAG M WHERE C.PAGREC = 'P' "
     "  AND M.CODEMPRESA = C.CODEMPRESA AND M.TIPODOCTO = C.TIPODOCTO AND M.CODDOCTO = C.CODDOCTO "
     "  AND M.CODFORNEC = C.CODAGENTE AND M.NUMORD = C.NUMORD AND M.ESTORNADO = 'S') OR EXISTS (SELECT 1 FROM "
     "  MOVIREC R WHERE C.PAGREC = 'R' AND R.CODEMPRESA = C.CODEMPRESA AND R.TIPODOCTO = C.TIPODOCTO "
     "  AND R.CODDOCTO = C.CODDOCTO AND R.CODCLIENTE = C.CODAGENTE AND R.NUMORD = C.NUMORD AND R.ESTORNADO = 'S'))",
     "CRUZCONTA"},
    // A cross-settlement moves no money: what it paid of the payables
    // (their movements, interest included) is what it received of the
    // receivables.
    {"Cruzamento de contas com os dois lados diferentes",
     "SELECT X.* FROM (SELECT L.CODCRUZCONTA, SUM(L.PAGAR) AS PAGAR, SUM(L.RECEBER) AS RECEBER FROM ("
     "  SELECT C.CODCRUZCONTA, "
     "    CASE WHEN C.PAGREC = 'P' THEN (SELECT COALESCE(SUM(M.VALORMOV), 0) FROM MOVIPAG M "
     "      WHERE M.CODEMPRESA = C.CODEMPRESA AND M.TIPODOCTO = C.TIPODOCTO AND M.CODDOCTO = C.CODDOCTO "
     "        AND M.CODFORNEC = C.CODAGENTE AND M.NUMORD = C.NUMORD) ELSE 0 END AS PAGAR, "
     "    CASE WHEN C.PAGREC = 'R' THEN (SELECT COALESCE(SUM(R.VALORMOV), 0) FROM MOVIREC R "
     "      WHERE R.CODEMPRESA = C.CODEMPRESA AND R.TIPODOCTO = C.TIPODOCTO AND R.CODDOCTO = C.CODDOCTO "
     "        AND R.CODCLIENTE = C.CODAGENTE AND R.NUMORD = C.NUMORD) ELSE 0 END AS RECEBER "
     "  FROM CRUZCONTA C WHERE C.ORIGEMDESTINO = 'O') L GROUP BY L.CODCRUZCONTA) X "
     "WHERE ABS(X.PAGAR - X.RECEBER) > 0.005",
     "CRUZCONTA", kLancamentos},

    // Every bank, cash and cheque row that another routine wrote (the cash
    // book's and the bank's own entries, LANCAVULSO "S", apart) has the
    // movement that made it: a payable or receivable movement of its number
    // (NUMORD, or NUMORD2 for a second cash movement), a line of a cash
    // split, a link of a batch liquidation (or, for older batches, the
    // numbers of LIQLOTEPAGAR and its "LL" bank documents; a pre-dated cheque
    // by its liquidation number), the movements of a liquidation with cheques
    // (its cash rows by their origin document, its bank debit and company
    // cheque by account and document number), or a borderô (its cheque under
    // the borderô's number, which its documents carry; its debit under the
    // cheque). A cash movement a reversal left in a closed day is given back
    // by a credit of the same value to the reversal account, which is the
    // reversal's own. A cash materials entry's movement is its entry's.
    {"Movimento de caixa sem o movimento que o gerou",
     "SELECT C.NUMORD, C.CODEMPRESA, C.CONTACX, C.DC, C.VALORMOV FROM MOVIMEN C "
     "WHERE COALESCE(C.LANCAVULSO, 'N') <> 'S' "
     "  AND NOT EXISTS (SELECT 1 FROM MOVIPAG M WHERE M.NUMORD = C.NUMORD OR M.NUMORD2 = C.NUMORD) "
     "  AND NOT EXISTS (SELECT 1 FROM MOVIREC M WHERE M.NUMORD = C.NUMORD OR M.NUMORD2 = C.NUMORD) "
     "  AND NOT EXISTS (SELECT 1 FROM LIQRATPAGAR R WHERE R.NUMORD = C.NUMORD) "
     "  AND NOT EXISTS (SELECT 1 FROM LIQLOTEPAGARPORTIPO L WHERE L.TIPOENTIDADE = 3 AND L.NUMORD = C.NUMORD) "
     "  AND NOT EXISTS (SELECT 1 FROM LIQLOTEPAGAR L WHERE L.NUMORDCXA = C.NUMORD) "
     "  AND NOT EXISTS (SELECT 1 FROM NFENTRCMAT N JOIN FORNECE F ON F.CODFORNEC = N.CODFORNEC "
     "                    WHERE N.CODEMPRESA = C.CODEMPRESA AND C.NUMDOCORIG = LPAD(TRIM(N.NUMERONF), 12, '0') "
     "                      AND C.HISTORICO = SUBSTRING('NFS ' || N.NUMERONF || ' ' || F.NOME FROM 1 FOR 60)) "
     "  AND NOT EXISTS (SELECT 1 FROM MOVIPAG M WHERE M.ORDEMLIQPAGAR > 0 "
     "                    AND C.NUMDOCORIG = LPAD(M.ORDEMLIQPAGAR, 9, '0') || '-LP') "
     "  AND NOT (C.DC = 'C' AND C.CONTACX IN (SELECT P.CONTAESTCP FROM PARACXA P)) "
     "  AND NOT (C.DC = 'D' AND EXISTS (SELECT 1 FROM MOVIMEN E WHERE E.DC = 'C' "
     "             AND E.CONTACX IN (SELECT P.CONTAESTCP FROM PARACXA P) "
     "             AND ABS(COALESCE(E.VALORMOV, 0) - COALESCE(C.VALORMOV, 0)) <= 0.005))",
     "LIQRATPAGAR", kOrigem},
    {"Movimento bancário sem o movimento que o gerou",
     "SELECT B.CODEMPRESA, B.CODBANCO, B.CODAGEN, B.CONTA, B.DATAMOV, B.NUMORD, B.NUMDOC, B.VALORMOV FROM MOVIBAN B "
     "WHERE COALESCE(B.LANCAVULSO, 'N') <> 'S' "
     "  AND NOT EXISTS (SELECT 1 FROM MOVIPAG M WHERE M.NUMORD = B.NUMORD) "
     "  AND NOT EXISTS (SELECT 1 FROM MOVIREC M WHERE M.NUMORD = B.NUMORD OR M.NUMORD2 = B.NUMORD) "
     "  AND NOT EXISTS (SELECT 1 FROM LIQLOTEPAGARPORTIPO L WHERE L.TIPOENTIDADE = 2 AND L.NUMORD = B.NUMORD) "
     "  AND NOT EXISTS (SELECT 1 FROM LIQLOTEPAGAR L WHERE L.NUMORDBAN1 = B.NUMORD OR L.NUMORDBAN2 = B.NUMORD "
     "                    OR B.NUMDOCORIG = 'LL' || LPAD(L.ORDEMLIQPAGAR, 10, '0')) "
     "  AND NOT EXISTS (SELECT 1 FROM MOVIPAG M WHERE M.ORDEMLIQPAGAR > 0 AND M.CODBANCOPGTO = B.CODBANCO "
     "                    AND M.CODAGENPGTO = B.CODAGEN AND M.CONTAPGTO = B.CONTA AND M.NUMDOCPGTO = B.NUMDOC) "
     "  AND NOT EXISTS (SELECT 1 FROM CHEMITI C WHERE COALESCE(B.NUMBORD, '') <> '' AND C.NUMORD = B.NUMBORD)",
     "LIQRATPAGAR", kOrigem},
    {"Cheque emitido sem o movimento que o gerou",
     "SELECT C.CODEMPRESA, C.CODBANCO, C.CODAGEN, C.CONTA, C.NUMORD, C.NUMCHEQUE, C.VALORCHEQUE FROM CHEMITI C "
     "WHERE NOT EXISTS (SELECT 1 FROM MOVIPAG M WHERE M.NUMORD = C.NUMORD) "
     "  AND NOT EXISTS (SELECT 1 FROM LIQLOTEPAGARPORTIPO L WHERE L.TIPOENTIDADE = 1 AND L.NUMORD = C.NUMORD) "
     "  AND NOT EXISTS (SELECT 1 FROM BORDERO D WHERE D.NUMBORD = C.NUMORD) "
     // A borderô's cheque outlives the borderô's cancellation: the paper
     // was issued, and the cancellation keeps it.
     "  AND C.NUMORD NOT STARTING WITH 'BO' "
     "  AND NOT EXISTS (SELECT 1 FROM DOCUPAG D WHERE D.NUMEROAP = C.NUMORD) "
     "  AND NOT EXISTS (SELECT 1 FROM MOVIPAG M WHERE M.ORDEMLIQPAGAR > 0 AND M.CODBANCOPGTO = C.CODBANCO "
     "                    AND M.CODAGENPGTO = C.CODAGEN AND M.CONTAPGTO = C.CONTA AND M.NUMDOCPGTO = C.NUMCHEQUE "
     "                    AND M.CODFORNEC = C.CODFORNEC)",
     "BORDERO", kOrigem},
    {"Cheque pré-datado sem o movimento que o gerou",
     "SELECT P.CODEMPRESA, P.CODBANCO, P.CODAGEN, P.CONTA, P.NUMCHEQUE, P.NUMORD, P.VLRCHEQUE FROM PREDATA P "
     "WHERE NOT EXISTS (SELECT 1 FROM MOVIPAG M WHERE M.NUMORD = P.NUMORD) "
     "  AND NOT EXISTS (SELECT 1 FROM LIQRATPAGAR R WHERE R.NUMORD = P.NUMORD) "
     "  AND NOT EXISTS (SELECT 1 FROM LIQLOTEPAGARPORTIPO L WHERE L.TIPOENTIDADE = 0 AND L.NUMORD = P.NUMORD) "
     "  AND NOT EXISTS (SELECT 1 FROM MOVIPAG M WHERE COALESCE(P.NUMLIQLOTEPAGAR, 0) > 0 "
     "                    AND M.ORDEMLIQPAGAR = P.NUMLIQLOTEPAGAR)",
     "LIQRATPAGAR", kOrigem},

    // A payment forecast covers one whole calendar month (its branch and cash
    // account may be left blank: the register takes them as typed).
    {"Previsão de pagamento fora de um mês inteiro",
     "SELECT P.CODEMPRESA, P.CONTACXA, P.DATAINI, P.DATAFIM FROM CADPREVPAG P "
     "WHERE EXTRACT(DAY FROM P.DATAINI) <> 1 "
     "   OR CAST(P.DATAFIM AS DATE) <> DATEADD(-1 DAY TO DATEADD(1 MONTH TO CAST(P.DATAINI AS DATE)))",
     "CADPREVPAG"},

    // The forecast abatement marks real payables only, with "S"; a forecast
    // itself is never marked as absorbed.
    {"Marca de abatimento de previsão diferente de S e N",
     "SELECT CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, ABATEUPREVISAO FROM DOCUPAG "
     "WHERE ABATEUPREVISAO IS NOT NULL AND ABATEUPREVISAO NOT IN ('S', 'N')"},
    {"Previsão marcada como abatida",
     "SELECT CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC FROM DOCUPAG WHERE SIST_MANU = 'P' AND ABATEUPREVISAO = 'S'"},

    // Receivables settled in "Liquidação Simples" (those with a closing row
    // of that window, ENCELIQ TELALIQ "1"): what was paid (VALORPAGO) is
    // what their liquidations in force received less interest and fine; the
    // open value (value less discount, paid and returned) is never below
    // zero, and nothing is open once liquidated ("2").
    {"Valor pago do título a receber diferente das liquidações",
     "SELECT X.* FROM (SELECT D.CODEMPRESA, D.CODCLIENTE, D.TIPODOCTO, D.CODDOCTO, "
     "  COALESCE(D.VALORPAGO, 0) AS VALORPAGO, "
     "  (SELECT COALESCE(SUM(COALESCE(M.VALORMOV, 0) - COALESCE(M.JUROSMULTA, 0)), 0) FROM MOVIREC M "
     "    WHERE M.CODEMPRESA = D.CODEMPRESA AND M.CODCLIENTE = D.CODCLIENTE AND M.TIPODOCTO = D.TIPODOCTO "
     "      AND M.CODDOCTO = D.CODDOCTO AND M.TIPOMOV IN ('04', '05') "
     "      AND COALESCE(M.ESTORNADO, 'N') <> 'S') AS LIQUIDADO "
     "  FROM DOCUREC D WHERE EXISTS (SELECT 1 FROM ENCELIQ E WHERE E.CODEMPRESA = D.CODEMPRESA "
     "    AND E.CODPESSOA = D.CODCLIENTE AND E.TIPODOCTO = D.TIPODOCTO AND E.DOCUMENTO = D.CODDOCTO "
     "    AND E.TELALIQ IN ('1', '6'))) X "
     "WHERE ABS(X.VALORPAGO - X.LIQUIDADO) > 0.005",
     "ENCELIQ", kLancamentos},
    {"Título a receber com valor em aberto negativo ou liquidado em aberto",
     "SELECT X.* FROM (SELECT D.CODEMPRESA, D.CODCLIENTE, D.TIPODOCTO, D.CODDOCTO, D.SITUACAO, "
     "  COALESCE(D.VALORDOCTO, 0) - COALESCE(D.VALORDESC, 0) - COALESCE(D.VALORPAGO, 0) "
     "    - COALESCE(D.VALORDEVOL, 0) AS ABERTO "
     "  FROM DOCUREC D WHERE EXISTS (SELECT 1 FROM ENCELIQ E WHERE E.CODEMPRESA = D.CODEMPRESA "
     "    AND E.CODPESSOA = D.CODCLIENTE AND E.TIPODOCTO = D.TIPODOCTO AND E.DOCUMENTO = D.CODDOCTO "
     "    AND E.TELALIQ IN ('1', '6'))) X "
     "WHERE X.ABERTO < -0.005 OR (X.SITUACAO = '2' AND X.ABERTO > 0.005)",
     "ENCELIQ", kLancamentos},
    // Each individual liquidation of a receivable (no batch, value or
    // integrated liquidation number) that carries a closing sequence has its
    // ENCELIQ row, under the same number.
    {"Liquidação de título a receber sem encerramento",
     "SELECT M.CODEMPRESA, M.CODCLIENTE, M.TIPODOCTO, M.CODDOCTO, M.NUMORD, M.SEQUENCIAENCELIQ FROM MOVIREC M "
     "WHERE M.TIPOMOV IN ('04', '05') AND COALESCE(M.SEQUENCIAENCELIQ, 0) > 0 "
     "  AND COALESCE(M.ORDEMLIQRECEBER, 0) = 0 AND COALESCE(M.CODLIQVALOR, 0) = 0 "
     "  AND COALESCE(M.CODLIQINTEGRADA, 0) = 0 "
     "  AND NOT EXISTS (SELECT 1 FROM ENCELIQ E WHERE E.CODEMPRESA = M.CODEMPRESA "
     "    AND E.SEQUENCIA = M.SEQUENCIAENCELIQ AND E.NUMORD = M.NUMORD)",
     "ENCELIQ", kLancamentos},
    // A freight document's value applied to an NF-e names the entered NF-e
    // of the linked key, whole (branch, supplier and number together).
    {"Vínculo de CT-e aplicado a NF-e não lançada",
     "SELECT V.CODIGO, V.NUMERONF, V.CHAVEACESSO, V.NFENTRC_CODEMPRESA, V.NFENTRC_CODFORNEC, V.NFENTRC_NUMERONF "
     "FROM CHAVENFEVINCULADACTE_NFENTRCMAT V "
     "WHERE (V.NFENTRC_NUMERONF IS NOT NULL OR V.NFENTRC_CODFORNEC IS NOT NULL OR V.NFENTRC_CODEMPRESA IS NOT NULL) "
     "  AND NOT EXISTS (SELECT 1 FROM NFENTRC N WHERE N.CODEMPRESA = V.NFENTRC_CODEMPRESA "
     "    AND N.CODFORNEC = V.NFENTRC_CODFORNEC AND N.NUMERONF = V.NFENTRC_NUMERONF "
     "    AND N.CHAVENFE = V.CHAVEACESSO)",
     "CHAVENFEVINCULADACTE_NFENTRCMAT"},
    // A settlement of a bank return (SIST_MANU "B") carries its own closing
    // row's sequence, and that row exists under its number.
    {"Liquidação de retorno bancário sem encerramento",
     "SELECT M.CODEMPRESA, M.CODCLIENTE, M.TIPODOCTO, M.CODDOCTO, M.NUMORD, M.SEQUENCIAENCELIQ FROM MOVIREC M "
     "WHERE M.TIPOMOV IN ('04', '05') AND M.SIST_MANU = 'B' "
     "  AND NOT EXISTS (SELECT 1 FROM ENCELIQ E WHERE E.CODEMPRESA = M.CODEMPRESA "
     "    AND E.SEQUENCIA = M.SEQUENCIAENCELIQ AND E.NUMORD = M.NUMORD AND E.TELALIQ = '6')",
     "ENCELIQ", kLancamentos},
    // A bank's tariff is an expense once per receivable, date, bank,
    // occurrence and reason, whatever the files that brought it.
    {"Despesa de cobrança repetida",
     "SELECT CODEMPRESA, CODCLIENTE, TIPODOCTO, CODDOCTO, DATA, CODBANCO, CODRETBAN, CODMOTIVO, COUNT(*) AS VEZES "
     "FROM DESPESASDECOBRANCA GROUP BY CODEMPRESA, CODCLIENTE, TIPODOCTO, CODDOCTO, DATA, CODBANCO, CODRETBAN, "
     "CODMOTIVO HAVING COUNT(*) > 1",
     "DESPESASDECOBRANCA"},
    // An account's month balance (SALDOSCB) is what its entries (LANCCTB) up
    // to the end of that month add up to, each in the account's sign: with
    // its nature when it is the account's balance nature, against it
    // otherwise, as it is when the account has none.
    {"Saldo mensal contábil diferente dos lançamentos",
     "SELECT X.* FROM (SELECT S.CODEMPRESA, S.ANOMES, S.CONTAANAL, COALESCE(S.SALDO, 0) AS SALDO, "
     "  (SELECT COALESCE(SUM(CASE WHEN C.NATSALDO IS NULL THEN COALESCE(L.VALORLANC, 0) "
     "     WHEN C.NATSALDO = L.NATUREZA THEN ABS(COALESCE(L.VALORLANC, 0)) ELSE -ABS(COALESCE(L.VALORLANC, 0)) END), 0) "
     "     FROM LANCCTB L LEFT JOIN CONTACT C ON C.CONTAREDU = L.CONTAREDU "
     "    WHERE L.CODEMPRESA = S.CODEMPRESA AND L.CONTAANAL = S.CONTAANAL AND L.DT_LANC IS NOT NULL "
     "      AND EXTRACT(YEAR FROM L.DT_LANC) * 100 + EXTRACT(MONTH FROM L.DT_LANC) <= CAST(S.ANOMES AS INTEGER)) "
     "    AS LANCADO FROM SALDOSCB S) X "
     "WHERE ABS(X.SALDO - X.LANCADO) > 0.005",
     "SALDOSCB"},
    // A bank movement's balance (VLRSALDO) is the running sum of its
    // account: credits less debits of every movement up to it, by date and
    // then number (kept by MOVIBAN's triggers, where the database has them).
    {"Saldo do movimento bancário diferente da soma da conta",
     "SELECT X.* FROM (SELECT B.CODEMPRESA, B.CODBANCO, B.CODAGEN, B.CONTA, B.DATAMOV, B.NUMORD, "
     "  COALESCE(B.VLRSALDO, 0) AS VLRSALDO, "
     "  (SELECT COALESCE(SUM(CASE A.DC WHEN 'C' THEN COALESCE(A.VALORMOV, 0) WHEN 'D' THEN -COALESCE(A.VALORMOV, 0) "
     "     ELSE 0 END), 0) FROM MOVIBAN A WHERE A.CODEMPRESA = B.CODEMPRESA AND A.CODBANCO = B.CODBANCO "
     "     AND A.CODAGEN = B.CODAGEN AND A.CONTA = B.CONTA "
     "     AND (A.DATAMOV < B.DATAMOV OR (A.DATAMOV = B.DATAMOV AND A.NUMORD <= B.NUMORD))) AS SOMA "
     "  FROM MOVIBAN B WHERE EXISTS (SELECT 1 FROM RDB$TRIGGERS T WHERE T.RDB$TRIGGER_NAME = 'MOVIBAN_BI0' "
     "    AND COALESCE(T.RDB$TRIGGER_INACTIVE, 0) = 0)) X "
     "WHERE ABS(X.VLRSALDO - X.SOMA) > 0.005",
     "MOVIBAN"},
    // A branch's daily cash balance (SALDOST) is its start (the branch's
    // first row, or an initial balance the user typed in) plus its cash
    // movements (MOVIMEN, credits less debits) up to that day: each other
    // row is the one before it plus the movements between them (kept by
    // MOVIMEN's triggers, where the database has them).
    {"Saldo diário do caixa diferente do início mais os movimentos",
     "SELECT X.* FROM (SELECT S.CODEMPRESA, S.DATASALDO, COALESCE(S.SALDO, 0) AS SALDO, "
     "  (SELECT FIRST 1 COALESCE(P.SALDO, 0) FROM SALDOST P WHERE P.CODEMPRESA = S.CODEMPRESA "
     "     AND P.DATASALDO < S.DATASALDO ORDER BY P.DATASALDO DESC) "
     "  + (SELECT COALESCE(SUM(CASE M.DC WHEN 'D' THEN -COALESCE(M.VALORMOV, 0) ELSE COALESCE(M.VALORMOV, 0) END), 0) "
     "     FROM MOVIMEN M WHERE M.CODEMPRESA = S.CODEMPRESA AND M.DT_MOVIMENTO <= S.DATASALDO "
     "      AND M.DT_MOVIMENTO > (SELECT MAX(P.DATASALDO) FROM SALDOST P WHERE P.CODEMPRESA = S.CODEMPRESA "
     "        AND P.DATASALDO < S.DATASALDO)) AS ESPERADO "
     "  FROM SALDOST S WHERE EXISTS (SELECT 1 FROM RDB$TRIGGERS T WHERE T.RDB$TRIGGER_NAME = 'MOVIMEN_AI0' "
     "    AND COALESCE(T.RDB$TRIGGER_INACTIVE, 0) = 0) "
     "   AND COALESCE(S.SALDOINICIAL, 'N') <> 'S' "
     "   AND EXISTS (SELECT 1 FROM SALDOST P WHERE P.CODEMPRESA = S.CODEMPRESA AND P.DATASALDO < S.DATASALDO)) X "
     "WHERE ABS(X.SALDO - X.ESPERADO) > 0.005",
     "SALDOST,MOVIMEN", kSaldoCaixa},
    {"Dia com movimento de caixa sem o seu saldo diário",
     "SELECT DISTINCT M.CODEMPRESA, M.DT_MOVIMENTO FROM MOVIMEN M "
     " WHERE M.CODEMPRESA IS NOT NULL AND M.DT_MOVIMENTO IS NOT NULL "
     "   AND EXISTS (SELECT 1 FROM RDB$TRIGGERS T WHERE T.RDB$TRIGGER_NAME = 'MOVIMEN_AI0' "
     "     AND COALESCE(T.RDB$TRIGGER_INACTIVE, 0) = 0) "
     "   AND NOT EXISTS (SELECT 1 FROM SALDOST S WHERE S.CODEMPRESA = M.CODEMPRESA AND S.DATASALDO = M.DT_MOVIMENTO)",
     "MOVIMEN,SALDOST", kSaldoCaixa},
    {"Mês com lançamentos contábeis sem saldo mensal",
     "SELECT DISTINCT L.CODEMPRESA, L.CONTAANAL, EXTRACT(YEAR FROM L.DT_LANC) * 100 + EXTRACT(MONTH FROM L.DT_LANC) "
     "  AS ANOMES FROM LANCCTB L WHERE L.CONTAANAL IS NOT NULL AND L.DT_LANC IS NOT NULL "
     "  AND NOT EXISTS (SELECT 1 FROM SALDOSCB S WHERE S.CODEMPRESA = L.CODEMPRESA AND S.CONTAANAL = L.CONTAANAL "
     "    AND CAST(S.ANOMES AS INTEGER) = EXTRACT(YEAR FROM L.DT_LANC) * 100 + EXTRACT(MONTH FROM L.DT_LANC))",
     "SALDOSCB"},
    // Each entry number of a purchase entry's postings (LANCCTB rows under
    // an entry's NUMORD) balances: its credits are its debits.
    {"Lançamento contábil da entrada de notas sem equilíbrio",
     "SELECT L.CODEMPRESA, L.NUMEROLANC, "
     "  SUM(CASE WHEN L.NATUREZA = 'C' THEN COALESCE(L.VALORLANC, 0) ELSE 0 END) AS CREDITO, "
     "  SUM(CASE WHEN L.NATUREZA = 'D' THEN COALESCE(L.VALORLANC, 0) ELSE 0 END) AS DEBITO "
     "FROM LANCCTB L WHERE EXISTS (SELECT 1 FROM NFENTRCMAT N WHERE N.NUMORD = L.NUMORD) "
     "GROUP BY L.CODEMPRESA, L.NUMEROLANC "
     "HAVING ABS(SUM(CASE WHEN L.NATUREZA = 'C' THEN COALESCE(L.VALORLANC, 0) ELSE 0 END) "
     "  - SUM(CASE WHEN L.NATUREZA = 'D' THEN COALESCE(L.VALORLANC, 0) ELSE 0 END)) > 0.005",
     "NFENTRCMAT", kLancamentos},
    // A materials entry's payables (its NUMORD, its supplier, its number
    // followed by "-" and the instalment's letters) add up to its
    // loose instalments, or to its total less the slip discount, or to that
    // less the items whose CFOP generates no payables.
    {"Contas a pagar da entrada diferente das parcelas e do total",
     "SELECT X.* FROM (SELECT C.CODEMPRESA, C.CODFORNEC, C.NUMERONF, C.NUMORD, "
     "  COALESCE(C.TOTALNF, 0) - COALESCE(C.DESCBOLETA, 0) AS TOTAL, "
     "  (SELECT SUM(D.VALORDOCTO) FROM DOCUPAG D WHERE D.NUMORD = C.NUMORD AND D.CODFORNEC = C.CODFORNEC "
     "     AND D.CODDOCTO STARTING WITH C.NUMERONF || '-' AND NOT (D.TIPODOCTO = 'AV' AND EXISTS (SELECT 1 "
     "     FROM OCCABECMAT O WHERE O.NUMEROOC = C.NUMEROOC AND O.DESCPERC > 0 AND O.DESCPERC < 100))) AS PAGAR, "
     "  (SELECT COALESCE(SUM(I.QUANTIDADE * (I.PRECONF - COALESCE(I.DESCVLR, 0))), 0) FROM NFENTRIMAT I "
     "     JOIN CFOP F ON F.CFOP = I.CFOP WHERE I.CODEMPRESA = C.CODEMPRESA AND I.CODFORNEC = C.CODFORNEC "
     "     AND I.NUMERONF = C.NUMERONF AND COALESCE(F.GERARECEBERCFOP, 'N') <> 'S') AS FORA, ("
     "  CASE WHEN C.VENCPARC01 IS NOT NULL AND COALESCE(C.VLRPARC01, 0) > 0 THEN C.VLRPARC01 ELSE 0 END + "
     "  CASE WHEN C.VENCPARC02 IS NOT NULL AND COALESCE(C.VLRPARC02, 0) > 0 THEN C.VLRPARC02 ELSE 0 END + "
     "  CASE WHEN C.VENCPARC03 IS NOT NULL AND COALESCE(C.VLRPARC03, 0) > 0 THEN C.VLRPARC03 ELSE 0 END + "
     "  CASE WHEN C.VENCPARC04 IS NOT NULL AND COALESCE(C.VLRPARC04, 0) > 0 THEN C.VLRPARC04 ELSE 0 END + "
     "  CASE WHEN C.VENCPARC05 IS NOT NULL AND COALESCE(C.VLRPARC05, 0) > 0 THEN C.VLRPARC05 ELSE 0 END + "
     "  CASE WHEN C.VENCPARC06 IS NOT NULL AND COALESCE(C.VLRPARC06, 0) > 0 THEN C.VLRPARC06 ELSE 0 END + "
     "  CASE WHEN C.VENCPARC07 IS NOT NULL AND COALESCE(C.VLRPARC07, 0) > 0 THEN C.VLRPARC07 ELSE 0 END + "
     "  CASE WHEN C.VENCPARC08 IS NOT NULL AND COALESCE(C.VLRPARC08, 0) > 0 THEN C.VLRPARC08 ELSE 0 END + "
     "  CASE WHEN C.VENCPARC09 IS NOT NULL AND COALESCE(C.VLRPARC09, 0) > 0 THEN C.VLRPARC09 ELSE 0 END + "
     "  CASE WHEN C.VENCPARC10 IS NOT NULL AND COALESCE(C.VLRPARC10, 0) > 0 THEN C.VLRPARC10 ELSE 0 END + "
     "  CASE WHEN C.VENCPARC11 IS NOT NULL AND COALESCE(C.VLRPARC11, 0) > 0 THEN C.VLRPARC11 ELSE 0 END + "
     "  CASE WHEN C.VENCPARC12 IS NOT NULL AND COALESCE(C.VLRPARC12, 0) > 0 THEN C.VLRPARC12 ELSE 0 END "
     "  ) AS PARCELAS FROM NFENTRCMAT C WHERE C.NUMORD IS NOT NULL) X "
     "WHERE X.PAGAR IS NOT NULL AND ABS(X.PAGAR - X.TOTAL) > 0.005 AND ABS(X.PAGAR - X.TOTAL + X.FORA) > 0.005 "
     "  AND ABS(X.PAGAR - X.PARCELAS) > 0.005",
     "NFENTRCMAT", kRegistros, "NUMORD"},
    // The "AV" payables of an entry made from a purchase order with a share
    // (DescPerc between 0 and 100) carry that share of the order: the
    // invoice's total holds the rest.
    {"Contas a pagar AV da entrada diferente da parte da OC",
     "SELECT X.* FROM (SELECT C.CODEMPRESA, C.CODFORNEC, C.NUMERONF, O.DESCPERC, "
     "  COALESCE(C.TOTALNF, 0) * O.DESCPERC / (100 - O.DESCPERC) AS PARTE, "
     "  (SELECT SUM(D.VALORDOCTO) FROM DOCUPAG D WHERE D.NUMORD = C.NUMORD AND D.CODFORNEC = C.CODFORNEC "
     "     AND D.TIPODOCTO = 'AV' AND D.CODDOCTO STARTING WITH C.NUMERONF || '-') AS AV "
     "  FROM NFENTRCMAT C JOIN OCCABECMAT O ON O.NUMEROOC = C.NUMEROOC "
     "  WHERE C.NUMORD IS NOT NULL AND O.DESCPERC > 0 AND O.DESCPERC < 100) X "
     "WHERE X.AV IS NOT NULL AND ABS(X.AV - X.PARTE) > 0.02",
     "NFENTRCMAT", kRegistros, "NUMORD"},
    // The FOB freight payable of an entry (the carrier's supplier, its code
    // followed by the number) carries the freight bill's value.
    {"Contas a pagar do frete FOB diferente do frete do conhecimento",
     "SELECT C.CODEMPRESA, C.CODFORNEC, C.NUMERONF, C.FRETECONHEC, D.CODFORNEC AS TRANSPORTADOR, D.VALORDOCTO "
     "FROM NFENTRCMAT C JOIN TRANSPT T ON T.CODTRANSPT = C.CODTRANSPT "
     "JOIN DOCUPAG D ON D.CODEMPRESA = C.CODEMPRESA AND D.CODFORNEC = T.CODEMFORNECE "
     "  AND D.CODDOCTO = TRIM(T.CODEMFORNECE) || C.NUMERONF AND D.NUMORD = C.NUMORD "
     "WHERE C.CIFFOB = 'F' AND ABS(COALESCE(D.VALORDOCTO, 0) - COALESCE(C.FRETECONHEC, 0)) > 0.005",
     "NFENTRCMAT", kRegistros, "NUMORD"},
    // A cash entry's movement (its branch, its number padded, the history
    // naming its supplier) carries the invoice total.
    {"Movimento de caixa da entrada diferente do total da nota",
     "SELECT C.CODEMPRESA, C.CODFORNEC, C.NUMERONF, C.TOTALNF, M.NUMORD AS CAIXA, M.VALORMOV "
     "FROM NFENTRCMAT C JOIN FORNECE F ON F.CODFORNEC = C.CODFORNEC "
     "JOIN MOVIMEN M ON M.CODEMPRESA = C.CODEMPRESA AND M.NUMDOCORIG = LPAD(TRIM(C.NUMERONF), 12, '0') "
     "  AND M.HISTORICO = SUBSTRING('NFS ' || C.NUMERONF || ' ' || F.NOME FROM 1 FOR 60) "
     "WHERE ABS(COALESCE(M.VALORMOV, 0) - COALESCE(C.TOTALNF, 0)) > 0.005",
     "NFENTRCMAT", kRegistros, "NUMORD"},
    // Nothing of a deleted entry of materials remains: once an entry's
    // deletion was audited (MOVLOG "NfEntrCMat", key branch + supplier +
    // number) while no header of that key exists, none of its items,
    // payables, stock and lot movements, expense shares, complement, cash
    // movement or linked NF-e keys are left.
    {"Restos de uma entrada de materiais excluída",
     "SELECT X.* FROM (SELECT DISTINCT SUBSTRING(L.CHAVE FROM 1 FOR 2) AS EMP, SUBSTRING(L.CHAVE FROM 3 FOR 6) AS FORN, "
     "  SUBSTRING(L.CHAVE FROM 9) AS NUM FROM MOVLOG L WHERE UPPER(L.NOMETAB) = 'NFENTRCMAT' "
     "  AND L.ACAO CONTAINING 'Exclus') X "
     "WHERE NOT EXISTS (SELECT 1 FROM NFENTRCMAT C WHERE C.CODEMPRESA = X.EMP AND C.CODFORNEC = X.FORN "
     "  AND C.NUMERONF = X.NUM) AND ("
     "  EXISTS (SELECT 1 FROM NFENTRIMAT I WHERE I.CODEMPRESA = X.EMP AND I.CODFORNEC = X.FORN "
     "    AND I.NUMERONF = X.NUM) "
     "  OR EXISTS (SELECT 1 FROM DOCUPAG D WHERE D.CODEMPRESA = X.EMP AND D.CODFORNEC = X.FORN "
     "    AND D.CODDOCTO STARTING WITH X.NUM || '-') "
     "  OR EXISTS (SELECT 1 FROM MVGERALMAT M WHERE M.TIPOMOV = '01' AND M.TIPOAGENTE = 'F' "
     "    AND M.CODIGOAGENTE = X.FORN AND M.DOCUMENTO = X.NUM) "
     "  OR EXISTS (SELECT 1 FROM MVLOTESMAT M WHERE M.TIPOMOV = '01' AND M.CODEMPRESA = X.EMP "
     "    AND M.CODFORNEC = X.FORN AND M.DOCUMENTO = X.NUM) "
     "  OR EXISTS (SELECT 1 FROM LOTESMAT M WHERE M.TIPOMOV = '01' AND M.CODEMPRESA = X.EMP "
     "    AND M.CODFORNEC = X.FORN AND M.DOCUMENTO = X.NUM) "
     "  OR EXISTS (SELECT 1 FROM RATNFEMAT R WHERE R.CODEMPRESA = X.EMP AND R.CODFORNEC = X.FORN "
     "    AND R.NUMERONF = X.NUM) "
     "  OR EXISTS (SELECT 1 FROM NFENTRCCOMPL P WHERE P.CODEMPRESA = X.EMP AND P.CODFORNEC = X.FORN "
     "    AND P.NUMERONF = X.NUM AND P.PRODMAT = 'M') "
     "  OR EXISTS (SELECT 1 FROM CHAVENFEVINCULADACTE_NFENTRCMAT V WHERE V.CODEMPRESA = X.EMP "
     "    AND V.CODFORNEC = X.FORN AND V.NUMERONF = X.NUM) "
     "  OR EXISTS (SELECT 1 FROM MOVIMEN M JOIN FORNECE F ON F.CODFORNEC = X.FORN WHERE M.CODEMPRESA = X.EMP "
     "    AND M.NUMDOCORIG = LPAD(TRIM(X.NUM), 12, '0') "
     "    AND M.HISTORICO = SUBSTRING('NFS ' || X.NUM || ' ' || F.NOME FROM 1 FOR 60)))",
     "MOVLOG,NFENTRCMAT,NFENTRIMAT,DOCUPAG,MVGERALMAT,MVLOTESMAT,LOTESMAT,RATNFEMAT,NFENTRCCOMPL,"
     "CHAVENFEVINCULADACTE_NFENTRCMAT,MOVIMEN,FORNECE"},
  };
  return r;
}

QString valorDaViolacao(const QVariant& v)
{
  if (v.isNull()) return QStringLiteral("<nulo>");
  if (v.typeId() == QMetaType::Double) return QString::number(v.toDouble(), 'f', 2);
  return v.toString().trimmed();
}

// The rules the running test left out, and the test.
struct TDispensa {
  std::string teste;
  bool lancamentos = false;
  bool origem = false;
  bool saldoCaixa = false;
};

TDispensa& dispensa()
{
  static TDispensa d;
  return d;
}

std::string testeAtual()
{
  const ::testing::TestInfo* t = ::testing::UnitTest::GetInstance()->current_test_info();
  return t ? std::string(t->test_suite_name()) + '.' + t->name() : std::string();
}

TDispensa& dispensaDoTeste()
{
  TDispensa& d = dispensa();
  if (d.teste != testeAtual()) d = TDispensa{testeAtual()};
  return d;
}

bool dispensada(const TRegra& regra)
{
  const TDispensa& d = dispensaDoTeste();
  return (regra.especie != kRegistros && d.lancamentos) || (regra.especie == kOrigem && d.origem) ||
         (regra.especie == kSaldoCaixa && d.saldoCaixa);
}

} // namespace

void dadosDeRelatorio() { dispensaDoTeste().lancamentos = true; }

void movimentosSemOrigem() { dispensaDoTeste().origem = true; }

void saldosDeCaixaDados() { dispensaDoTeste().saldoCaixa = true; }

QList<TViolacao> violacoesFinanceiras(TConexaoBanco* conexao)
{
  QList<TViolacao> r;
  for (const TRegra& regra : regras()) {
    if (dispensada(regra)) continue;
    // A rule over several tables names them all (comma-separated, the first
    // holding `coluna`): a test that dropped any of them skips it.
    const QStringList tabelas = regra.tabela ? QString::fromLatin1(regra.tabela).split(u',') : QStringList();
    if (!std::all_of(tabelas.begin(), tabelas.end(), [&](const QString& t) { return FExisteTabela(conexao, t); }))
      continue;
    if (regra.coluna && !FExisteCampo(conexao, tabelas.value(0), QString::fromLatin1(regra.coluna))) continue;
    TConsulta q(conexao);
    q.setParamCheck(false);
    q.setSQL(QString::fromUtf8(regra.sql));
    q.Open();
    for (; !q.Eof(); q.Next()) {
      QStringList campos;
      for (int i = 0; i < q.FieldCount(); ++i)
        campos << q.Fields(i).FieldName() + '=' + valorDaViolacao(q.Fields(i).Value());
      r << TViolacao{QString::fromUtf8(regra.nome), campos.join(QStringLiteral(", "))};
    }
  }
  r << violacoesMateriais(conexao);
  return r;
}

void verificaInvariantesFinanceiros(TConexaoBanco* conexao)
{
  for (const TViolacao& v : violacoesFinanceiras(conexao)) ADD_FAILURE() << v.texto().toStdString();
}

} // namespace teste
