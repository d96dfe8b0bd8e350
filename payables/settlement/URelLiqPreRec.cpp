/*
 * Prints the statement of one liquidation on the text engine, from the data the caller collected
 * plus two queries of its own. The page header is filled first, because the print configuration
 * runs next and a refusal ends the job before a line is printed. The body then follows in print
 * order: documents read back by supplier and liquidation number, the cheques passed in the list,
 * and, when chosen, the rest left for a second payment form. Three running sums are kept on the
 * way, and the document is closed only at the end.
 */
#include "payables/settlement/URelLiqPreRec.h"
#include "core/bd/UConsulta.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "reporting/textprint/UCodigosImpressora.h"
#include "reporting/textprint/UConfiguraImpressao.h"
#include "reporting/textprint/UPrintFast.h"
#include <QDate>

namespace {
const QString kRlpMascara = QStringLiteral("###,##0.00");
} // namespace

bool PImprimeExtratoLiqPreRec(TConexaoBanco* cn, TPrintFast* m, const TDadosExtratoLiqPreRec& d)
{
  m->PageHeader = true;
  THeaderData& h = m->HeaderData;
  // Starts from an empty header, so that no title or side text of an earlier print on the same
  // engine is carried over.
  h = THeaderData();
  h.Title1 = QStringLiteral("LIQUIDACAO USANDO CHEQUES PRÉ-RECEBIDOS");
  h.Title2 = QStringLiteral("DATA: ") + d.DataIni + QStringLiteral(" a ") + d.DataFim;
  h.Left2 = NomeFilialAtual;
  h.Left3 = TituloSistema;
  if (!FConfiguraImpressao(m, QStringLiteral("FLiqPreRec"))) return false;
  m->PageWidth = 120;
  // Pads each amount on the left to the 10 characters of the mask, so amounts printed at one
  // column line up on the right; a longer text is not cut.
  const auto valor = [m](double v) { return m->FormatNumber(kRlpMascara, v).rightJustified(kRlpMascara.size()); };

  m->PrintText({}, QStringLiteral("Fornecedor: ") + d.CodFornec + QStringLiteral(" -- ") + d.NomeFornec, 0, true);
  m->PrintText({}, QStringLiteral("                Documento    Tipo    Vencimento                Valor        Pago"), 0,
               true);
  m->PrintText({}, TPrintFast::ReplicateChar(u'-', 120), 0, true);

  TConsulta q(cn);
  // VALORMOV is added back because VALORPAGO holds this payment too: 500 due, 300 paid of which
  // 200 here, 10 interest gives 500 - 300 + 10 + 200 = 410 open before the run. The test for NULL
  // in ESTORNADO is needed, since a comparison with NULL would drop the row.
  q.setSQL(QStringLiteral(
    "SELECT DOCUPAG.TIPODOCTO, DOCUPAG.CODDOCTO, DOCUPAG.DT_VENCIMENTO, "
    "(DOCUPAG.VALORDOCTO - DOCUPAG.VALORPAGO - DOCUPAG.VALORDESC + DOCUPAG.JUROSMULTA + MOVIPAG.VALORMOV) AS VALOR, "
    "MOVIPAG.VALORMOV AS PAGO FROM DOCUPAG INNER JOIN MOVIPAG ON (DOCUPAG.CODEMPRESA = MOVIPAG.CODEMPRESA) "
    "AND (DOCUPAG.TIPODOCTO = MOVIPAG.TIPODOCTO) AND (DOCUPAG.CODDOCTO = MOVIPAG.CODDOCTO) "
    "AND (DOCUPAG.CODFORNEC = MOVIPAG.CODFORNEC) "
    "WHERE (DOCUPAG.SITUACAO = '2' OR DOCUPAG.SITUACAO = '3') AND (MOVIPAG.TIPOMOV <> '8') "
    "AND (DOCUPAG.CODFORNEC = :PCODFORNEC) AND (MOVIPAG.ORDEMLIQPAGAR = :PORDEMLIQPAG) "
    "AND (MOVIPAG.ESTORNADO <> 'S' OR MOVIPAG.ESTORNADO IS NULL) ORDER BY MOVIPAG.NUMORD"));
  q.ParamByName(QStringLiteral("PCODFORNEC")).setAsString(d.CodFornec);
  q.ParamByName(QStringLiteral("PORDEMLIQPAG")).setAsInteger(d.Liquidacao);
  q.Open();
  double somaValor = 0, somaPago = 0;
  // Leaves the line open, so the first document is printed beside the label, starting at column
  // 16.
  m->PrintText({}, QStringLiteral("Documento(s): "), 0, false);
  for (; !q.Eof(); q.Next()) {
    const double v = q.FieldByName(QStringLiteral("VALOR")).AsFloat();
    const double p = q.FieldByName(QStringLiteral("PAGO")).AsFloat();
    const TCampo& venc = q.FieldByName(QStringLiteral("DT_VENCIMENTO"));
    m->PrintText({}, q.FieldByName(QStringLiteral("CODDOCTO")).AsString().trimmed(), 16, false);
    m->PrintText({}, q.FieldByName(QStringLiteral("TIPODOCTO")).AsString().trimmed(), 29, false);
    // A document without due date prints a blank here instead of an invalid date.
    m->PrintText({}, venc.IsNull() ? QString() : venc.AsDateTime().date().toString(QStringLiteral("dd/MM/yyyy")), 37,
                 false);
    m->PrintText({}, valor(v), 58, false);
    m->PrintText({}, valor(p), 70, true);
    somaValor += v;
    somaPago += p;
  }
  m->PrintText({}, QStringLiteral("---------------------------"), 53, true);
  m->PrintText({}, valor(somaValor), 58, false);
  m->PrintText({}, valor(somaPago), 70, true);
  m->PrintText({}, QString(), 0, true);
  m->PrintText({}, QString(), 0, true);
  m->PrintText({}, TPrintFast::ReplicateChar(u'=', 120), 0, true);

  m->PrintText(TPrintFast::ControlCodes()[BoldOn], QStringLiteral("Cheque(s) utilizado(s) para a liquidacao:"), 0, true);
  m->PrintText(TPrintFast::ControlCodes()[BoldOff],
               QStringLiteral("Empresa   Banco    Agencia      Conta      Nº Cheque           Valor"), 0, true);
  m->PrintText({}, TPrintFast::ReplicateChar(u'-', 120), 0, true);
  double somaCheques = 0;
  for (const TChequeExtratoLiqPreRec& c : d.Cheques) {
    m->PrintText({}, c.CodEmpresa, 0, false);
    m->PrintText({}, c.CodBanco, 10, false);
    m->PrintText({}, c.CodAgen, 19, false);
    m->PrintText({}, c.Conta, 32, false);
    m->PrintText({}, c.NumCheque, 43, false);
    m->PrintText({}, valor(c.Valor), 58, true);
    somaCheques += c.Valor;
  }
  m->PrintText({}, QStringLiteral("---------------"), 53, true);
  m->PrintText({}, valor(somaCheques), 58, true);

  if (d.SegundaForma) {
    m->PrintText({}, QString(), 0, true);
    m->PrintText(TPrintFast::ControlCodes()[BoldOn], QStringLiteral("Valor restante para a segunda Forma de Pagamento: "),
                 0, false);
    TConsulta f(cn);
    f.setSQL(QStringLiteral("SELECT CODFORMA, DESCFORMA FROM FORPGTO WHERE CODFORMA = :PCODFORMA"));
    f.ParamByName(QStringLiteral("PCODFORMA")).setAsString(d.CodForma);
    f.Open();
    QString texto;
    // An unknown payment form leaves the text empty, and just the amount follows the label.
    if (!f.IsEmpty())
      texto = f.FieldByName(QStringLiteral("CODFORMA")).AsString().trimmed() + QStringLiteral(" - ") +
              f.FieldByName(QStringLiteral("DESCFORMA")).AsString().trimmed() + QStringLiteral("  ===>  ");
    if (!texto.isEmpty()) m->PrintText(TPrintFast::ControlCodes()[BoldOff], texto, 0, false);
    // Bold is switched off here as well, because the line above is skipped when the form was not
    // found.
    m->PrintText(TPrintFast::ControlCodes()[BoldOff], valor(d.ValorSegunda), 0, true);
  }
  m->NewPage();
  m->EndDoc();
  return true;
}
