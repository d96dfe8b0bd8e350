#pragma once
// The values and lookups behind the "Liquidação Simples" window, each
// callable on its own: the open value of a receivable, its late interest and
// fine, the collection expenses, the discount limits, the nosso-número
// search pattern, the QR-code text, the latest collection occurrence, the
// count of open receivables and the annotations of a receivable.
#include <QDate>
#include <QString>

class TConexaoBanco;

// The receivable's key as the window holds it.
struct TChaveDocuRec {
  QString codEmpresa, codCliente, tipoDocto, codDocto;
};

// True when the receivable's last movement of type "06" has a higher NUMORD
// than its last of type "09" (a missing one counts as empty).
bool FDevolucaoLancada(TConexaoBanco* cn, const TChaveDocuRec& chave);

// VALORDOCTO − VALORDESC − VALORPAGO − the devolution (VALORDEVOL unless a
// devolution movement was posted), each rounded to 4 decimals.
double FValorAbertoDocuRec(TConexaoBanco* cn, const TChaveDocuRec& chave, double valorDocto, double valorDesc,
                           double valorPago, double valorDevol);

// Interest plus fine of the receivable paid on `pagamento`, with the interest
// settings in force (ParamJurosAtual); 0 unless SugereJuros is "S".
double FJurosMultaLiq(TConexaoBanco* cn, const TChaveDocuRec& chave, const QString& situacao, double aberto,
                      const QDate& pagamento, const QDate& vencimento);

// The collection expenses of the receivable (DESPESASDECOBRANCA) when
// PARAREC.SOMATARIFA is "S" and the situation is "1" or "5"; else 0.
double FDespesasCobranca(TConexaoBanco* cn, const TChaveDocuRec& chave, const QString& situacao);

// The discount limits: the message that refuses the discount, empty when it
// passes. `aberto` is the open value shown, `baseLimite` the open value plus
// interest and fine, the percentages those of the user and of the system
// (0: none).
QString FRecusaDesconto(double desconto, double aberto, double baseLimite, double percUsuario, double percSistema,
                        const QString& usuario);

// The LIKE pattern of a typed nosso número ("\" escapes "%", "_" and itself):
// 20 characters the number itself, 19 the number followed by anything, any
// other length the number anywhere.
QString FPadraoNossoNumero(const QString& texto);

// The three values a QR code carries.
struct TLeituraQRCode {
  QString codCliente, tipoDocto, codDocto;
};
// The QR text read: a JSON object with "codcliente", "tipodocto" and
// "coddocto" (missing members empty). A text that is no JSON object, or
// longer than the reader ever sends, fails with the reason in `erro`.
bool FLeTextoQRCode(const QString& texto, TLeituraQRCode& lido, QString& erro);
inline constexpr int kTamanhoMaximoQRCode = 1024;

// "CODOCORRENCIA-DESCRICAO" of the customer's latest collection occurrence, or empty.
QString FUltimaOcorrencia(TConexaoBanco* cn, const QString& codCliente);

// The open receivables (situation "1", "3" or "5" with VALORDOCTO − VALORPAGO
// not 0) of the branch under each filter given.
int FVerificaCountDocuRec(TConexaoBanco* cn, const QString& codEmpresa, const QString& codCliente,
                          const QString& nossoNumero, const QString& codDocto, const QString& tipoDocto);

// The annotations of one receivable (branch, customer, type and code); false
// when the receivable does not exist.
bool FLeAnotacoesDocuRec(TConexaoBanco* cn, const TChaveDocuRec& chave, QString& anotacoes);
// Saves them on that one receivable, in a transaction of its own.
void PGravaAnotacoesDocuRec(TConexaoBanco* cn, const TChaveDocuRec& chave, const QString& anotacoes);
