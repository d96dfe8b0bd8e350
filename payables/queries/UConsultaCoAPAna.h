#pragma once
// The analytic query of open payables without any widget: the statement,
// its parameters and the lines it gives, each amount converted into the
// chosen currency at the line's due date; and the two columns the query lets
// the user write on a payable (its annotations and whether its paper document
// has arrived), each by one guarded update.
//
// Open payable: SITUACAO "1" (open) or "3" (partly paid); protested ones
// ("5") are not listed. Open amount: VALORDOCTO - VALORPAGO - VALORDESC +
// JUROSMULTA (an empty column counts as 0). On request the post-dated
// cheques issued to suppliers and not yet posted (PREDATA, LANCADO other
// than "S") are added as lines of type "CH"; branch "ZZ" cheques are listed
// whatever the branch range. Every value of the filter is bound as a
// parameter: the statement's text depends only on which filters are filled.
#include "core/base/UExcecao.h"
#include <QDate>
#include <QList>
#include <QString>

class TConexaoBanco;
class TConsulta;

// The filter, already checked and completed by the window.
struct TFiltroCoAPAna {
  QString CodEmpresa1;     // branch range, both ends included
  QString CodEmpresa2;
  QString CodFornec;       // empty: every supplier
  QString TipoDocto;       // empty: every document type (payables only)
  QString TipoFor;         // empty: every supplier type (payables only)
  QDate DataIni;           // due-date period, both ends included
  QDate DataFim;
  QString CodMoeda = QStringLiteral("01"); // currency the amounts are shown in
  bool ChequePre = false;  // add the post-dated cheques not yet posted
};

// One line of the result.
struct TLinhaCoAPAna {
  bool Cheque = false;     // a post-dated cheque (PREDATA), not a payable
  QString CodEmpresa;
  QDate DtVencimento;      // a cheque's entry date
  QString CodFornec;
  QString NomeFornec;      // "Fornecedor não definido" when there is none
  QString TipoDocto;       // "CH" for a cheque
  QString CodDocto;        // a cheque's CONTA followed by NUMCHEQUE
  QString CodMoeda;        // the line's own currency
  QString Historico;       // a cheque's is "CHEQUE PRE: " and its history
  QString DoctoRecebido;   // "S" received; "N" otherwise (always "N" for a cheque)
  double ValorOriginal = 0; // open amount in the line's own currency
  double Valor = 0;         // open amount in the chosen currency
};

// The statement for the filter (parameters PCodEmpresa1, PCodEmpresa2,
// PDataIni, PDataFim and, when their filters are filled, PCodFornec,
// PTipoDocto, PTipoFor). Columns: CODEMPRESA, DT_VENCIMENTO, CODFORNEC,
// TIPODOCTO, CODDOCTO, CODMOEDA, HISTORICO, DOCTORECEBIDO, VALOR, NOME,
// ORIGEM ("D" payable, "C" cheque); ordered by due date, then branch, type,
// document and supplier.
QString FSqlCoAPAna(const TFiltroCoAPAna& filtro);

// Puts the statement into the query and binds every parameter.
void PPreparaCoAPAna(TConsulta& q, const TFiltroCoAPAna& filtro);

// Runs the query on the connection and returns its lines, amounts converted
// into the filter's currency at each line's due date (a currency without a
// quotation up to that date raises EErro with the conversion's message).
// `total`, when given, receives the sum of the converted amounts.
QList<TLinhaCoAPAna> FLinhasCoAPAna(TConexaoBanco* conexao, const TFiltroCoAPAna& filtro, double* total = nullptr);

// The greatest character length of DOCUPAG.HISTORICO in the whole table
// (0 when there is none).
int FTamanhoHistoricoCoAPAna(TConexaoBanco* conexao);

// A line is overdue when the movement date is later than its due date.
bool FVencidaCoAPAna(const TLinhaCoAPAna& linha, const QDate& dataMovimento);

// A write refused or failed; the message is the cause shown to the user
// (the window puts it under its own heading). Nothing was written.
class ECoAPAna : public EErro {
public:
  using EErro::EErro;
};

// Refusal texts of the writes.
inline constexpr const char* kCaAnotacoesAlteradas =
  "As anotações deste documento foram alteradas por outro usuário. Refaça a consulta.";
inline constexpr const char* kCaDocumentoAlterado =
  "Este documento foi alterado por outro usuário. Refaça a consulta.";
inline constexpr const char* kCaDocumentoInexistente =
  "Este documento não existe mais. Refaça a consulta.";
inline constexpr const char* kCaChequeSemDocumento =
  "Cheque pré-datado não é um documento a pagar: a chegada do documento não é registrada para ele.";

// The annotations of the payable of a line, as stored; false when the line
// is a cheque or its payable is not found (then nothing is to be edited).
bool FLeAnotacoesCoAPAna(TConexaoBanco* conexao, const TLinhaCoAPAna& linha, QString& anotacoes);

// Writes the payable's annotations only while they are still the ones read
// (`vistas`); raises ECoAPAna otherwise, and on any failure. Inside a
// transaction already open on the connection the write joins it and leaves
// its commit to whoever opened it; otherwise it commits on its own.
void PGravaAnotacoesCoAPAna(TConexaoBanco* conexao, const TLinhaCoAPAna& linha, const QString& vistas,
                            const QString& novas);

// Writes the payable's received flag ("S" or "N") only while it is still the
// one the line shows; raises ECoAPAna otherwise (a cheque line is refused),
// and on any failure. Transactions as PGravaAnotacoesCoAPAna.
void PGravaDoctoRecebidoCoAPAna(TConexaoBanco* conexao, const TLinhaCoAPAna& linha, const QString& novo);

// The first 15 characters of a document code, trimmed: the payable's key.
QString FChaveDoctoCoAPAna(const QString& codDocto);
