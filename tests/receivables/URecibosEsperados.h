/*
 * Holds the expected text of four liquidation receipts as raw string constants, to be compared
 * with what the printing code produces. The text begins right after the opening delimiter and ends
 * with a line break behind the blank lines that fill out the form. Leading blanks, column
 * positions, blank lines and the asterisks that pad the amount in words are therefore all part of
 * the expectation, and reindenting or trimming a literal changes it. Accented letters are stored
 * as the bytes of the source file's encoding, since the literals carry no prefix.
 */
#pragma once
// Liquidation receipts as printed (trailing blanks removed), line by line.

inline const char* const kReciboIndividualParcial = R"(                   RECIBO DE PAGAMENTO


Declaramos ter recebido de:
00000007-JOANA PRADO
a importancia de R$ 102,50
CENTO E DOIS REAIS E CINQUENTA CENTAVOS*******************
**********************************************************
**********************************************************

Ref. a:

   Documento       Data Pagto.   Data Venc.   Data Emissao
   000123          30/04/2024    01/03/2024   01/02/2024

   Vl.Docto    Juros-Multa   Desconto     Vl.Pago
   100,00      2,50          0,00         102,50

Docto. Parcialmente Liquidado

Por ser verdade:

CAMPINAS, 30 de Abril de 2024




__________________________________________________________
                    COMERCIAL ALVORADA
                 CGC: 12.345.678/0001-99








)";

// A batch receipt for three titles paid in full on one day: 100,00 + 200,00 + 300,00 gives the
// 600,00 of the heading. The payment date stands once below the list instead of in each row.
inline const char* const kReciboLoteTres = R"(                   RECIBO DE PAGAMENTO


Declaramos ter recebido do cliente:
00000007-JOANA PRADO
a importancia de R$ 600,00
SEISCENTOS REAIS *****************************************
**********************************************************
**********************************************************

Ref. a:

Documento      TP   Emissao     Vencimento  Valor
000121         DP   01/02/2024  01/03/2024  100,00
000122         DP   01/02/2024  01/03/2024  200,00
000123         DP   01/02/2024  01/03/2024  300,00

Data de Pagamento:  30/04/2024

Por ser verdade:

CAMPINAS, 30 de Abril de 2024




__________________________________________________________
                    COMERCIAL ALVORADA
                 CGC: 12.345.678/0001-99








)";

// Three titles paid with 50,00 + 100,00 + 150,00 = 300,00. The open amount is the corrected value
// less the payment, so 101,00 - 50,00 leaves 51,00, and 101,00 - 150,00 prints as -49,00 with its
// sign. The cheques add up to 150,00, less than the total received.
inline const char* const kReciboValorTresComCheques = R"(RECIBO DE PAGAMENTO NUMERO: 000000000045


DECLARAMOS TER RECEBIDO DE:
00000007-JOANA PRADO
A IMPORTANCIA DE R$ 300,00
TREZENTOS REAIS **************************************************************************
******************************************************************************************

REFERENTE AOS SEGUINTES DOCUMENTOS:

DOCUMENTO        EMISSÃO    VENCIMENTO   VLR. ORIG.   VLR. CORR.   VLR. PAGO    VLR.ABERTO
------------------------------------------------------------------------------------------
DP 000121        01/02/2024 01/03/2024       100,00       101,00       50,00         51,00
DP 000122        01/02/2024 01/03/2024       100,00       101,00      100,00          1,00
DP 000123        01/02/2024 01/03/2024       100,00       101,00      150,00        -49,00

CHEQUES UTILIZADOS:

BANCO AGENCIA CONTA           NUM. CHEQUE DATA ENTR.        VALOR
------------------------------------------------------------------------------------------
0001  1234    55555-1         000101      30/04/2024        50,00
0001  1234    55555-2         000102      30/04/2024       100,00

POR SER VERDADE:

CAMPINAS, 30 de Abril de 2024




________________________________________
           COMERCIAL ALVORADA
        CGC: 12.345.678/0001-99









)";

// The same three payments in a layout of 50 columns, too narrow for one row per title: the second
// line of each title carries its interest and the paid amount. The customer line near the end
// appears twice, as many times as there are cheques.
inline const char* const kReciboIntegradaTresComCheques = R"(            RECIBO DE PAGAMENTO


Declaramos ter recebido de:
00000007-JOANA PRADO
a importancia de R$ 300,00
TREZENTOS REAIS **********************************
**************************************************
**************************************************

Ref. ao pagamento do(s) titulo(s):

Documento       Tp Emissão    Vencimento  Vlr Docto
                        Vlr Juros          Vlr Pago
--------------------------------------------------
000121          DP 01/02/2024 01/03/2024    100,00
                             1,00            50,00
--------------------------------------------------
000122          DP 01/02/2024 01/03/2024    100,00
                             1,00           100,00
--------------------------------------------------
000123          DP 01/02/2024 01/03/2024    100,00
                             1,00           150,00
--------------------------------------------------

Data do pagamento: 30/04/2024

Recibo só terá validade após compensação do cheque
Banco    Agência    Conta    Número          Valor
--------------------------------------------------
0001     1234       55555-1  000101          50,00
0001     1234       55555-2  000102         100,00

CNPJ/CPF Sacado
11122233344         JOANA PRADO
11122233344         JOANA PRADO

Por ser verdade:

CAMPINAS, 30 de Abril de 2024




__________________________________________________
                COMERCIAL ALVORADA
             CNPJ: 12.345.678/0001-99








)";
