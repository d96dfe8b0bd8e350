/*
 * Lists documents whose due date was changed and prints them as fixed columns of text. FLinhas
 * runs the SQL from FSql with the filter's values and turns each row into a record, in which
 * absent dates and amounts stay absent. PImprimeLinhas then writes those records at character
 * positions that have to agree with the ones in FCabecalhoColunas.
 */
#include "payables/entry/UConsultaTitulosProrrogados.h"
#include "core/bd/UConsulta.h"
#include "core/funcoes/UNumeros.h"
#include "core/funcoes/UTexto.h"
#include "reporting/textprint/UPrintFast.h"

namespace {

QString rtValor(double v)
{
  const QString mascara = QStringLiteral("#,###,##0.00");
  // Amounts are padded on the left to the mask's 12 characters so they line up on the right:
  // 1234.5 formats to 8 characters and gets 4 spaces. A longer amount is not cut and would run
  // towards the next column.
  return FFormataValor(mascara, v).trimmed().rightJustified(mascara.size(), QLatin1Char(' '));
}

QString rtData(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

} // namespace

QString TConsultaTitulosProrrogados::FCabecalhoColunas()
{
  // Each heading is followed by its starting column. The amount headings start at 68 and 108 while
  // the 12-character amounts are printed from 65 and 106; moving a column means changing both this
  // text and PImprimeLinhas.
  return QStringLiteral("FORNECEDOR,000;DATA MOV,038;DOCTO,049;VALOR MOV.,068;VENCIMENTO,079;NOVO VENCIMENTO,090;"
                        "NOVO VALOR,108");
}

QString TConsultaTitulosProrrogados::FSql(bool comFornecedor)
{
  // Each movement of type '6' is a row, joined to its document's entry, the type '1' movement with
  // the lowest NUMORD. Without the MIN, a document with two entries would be listed twice for each
  // change. The left joins keep a movement whose document, supplier or entry is missing, with
  // nulls in those columns. VALORDOCTO comes from the document itself, so two changes of one
  // document show the same new value.
  return QStringLiteral(
           "SELECT MOVIPAG.CODFORNEC, FORNECE.NOME, MOVIPAG.DT_MOVIMENTO, MOVIPAG.CODDOCTO, "
           "ENTRADA.VALORMOV AS VALORENTRADA, ENTRADA.DT_VENCIMENTO AS VENCENTRADA, MOVIPAG.DT_VENCIMENTO, "
           "DOCUPAG.VALORDOCTO "
           "FROM MOVIPAG "
           "LEFT JOIN DOCUPAG ON (DOCUPAG.CODEMPRESA = MOVIPAG.CODEMPRESA) AND (DOCUPAG.TIPODOCTO = MOVIPAG.TIPODOCTO) "
           "AND (DOCUPAG.CODDOCTO = MOVIPAG.CODDOCTO) AND (DOCUPAG.CODFORNEC = MOVIPAG.CODFORNEC) "
           "LEFT JOIN FORNECE ON (FORNECE.CODFORNEC = MOVIPAG.CODFORNEC) "
           "LEFT JOIN MOVIPAG ENTRADA ON (ENTRADA.CODEMPRESA = MOVIPAG.CODEMPRESA) "
           "AND (ENTRADA.TIPODOCTO = MOVIPAG.TIPODOCTO) AND (ENTRADA.CODDOCTO = MOVIPAG.CODDOCTO) "
           "AND (ENTRADA.CODFORNEC = MOVIPAG.CODFORNEC) AND (ENTRADA.TIPOMOV = '1') "
           "AND (ENTRADA.NUMORD = (SELECT MIN(E.NUMORD) FROM MOVIPAG E WHERE E.CODEMPRESA = MOVIPAG.CODEMPRESA "
           "AND E.TIPODOCTO = MOVIPAG.TIPODOCTO AND E.CODDOCTO = MOVIPAG.CODDOCTO AND E.CODFORNEC = MOVIPAG.CODFORNEC "
           "AND E.TIPOMOV = '1')) "
           "WHERE (MOVIPAG.TIPOMOV = '6') "
           "AND (MOVIPAG.DT_VENCIMENTO BETWEEN :PDTVENCINI AND :PDTVENCFIM) "
           "AND (MOVIPAG.CODEMPRESA BETWEEN :PCODEMPRESA1 AND :PCODEMPRESA2) ") +
         (comFornecedor ? QStringLiteral("AND (MOVIPAG.CODFORNEC = :PCODFORNEC) ") : QString()) +
         QStringLiteral("ORDER BY MOVIPAG.DT_VENCIMENTO, MOVIPAG.CODFORNEC, MOVIPAG.CODDOCTO, MOVIPAG.NUMORD");
}

QList<TLinhaTituloProrrogado> TConsultaTitulosProrrogados::FLinhas(TConexaoBanco* conexao,
                                                                  const TFiltroTitulosProrrogados& f)
{
  // The same flag decides the SQL clause and the parameter below: PCODFORNEC exists in the text
  // only when a supplier was given, so the two must stay together.
  const bool comFornecedor = !f.CodFornec.trimmed().isEmpty();
  TConsulta q(conexao);
  q.setSQL(FSql(comFornecedor));
  q.ParamByName(QStringLiteral("PDTVENCINI")).setAsDateTime(f.DtIni.startOfDay());
  // BETWEEN takes in both ends, so a due date equal to DtFim is listed.
  q.ParamByName(QStringLiteral("PDTVENCFIM")).setAsDateTime(f.DtFim.startOfDay());
  q.ParamByName(QStringLiteral("PCODEMPRESA1")).setAsString(f.CodEmpresa1);
  q.ParamByName(QStringLiteral("PCODEMPRESA2")).setAsString(f.CodEmpresa2);
  if (comFornecedor) q.ParamByName(QStringLiteral("PCODFORNEC")).setAsString(f.CodFornec.trimmed());
  q.Open();
  QList<TLinhaTituloProrrogado> r;
  // The columns looked up once; each row only reads them.
  const TCampo& fFornec = q.FieldByName(QStringLiteral("CODFORNEC"));
  const TCampo& fNome = q.FieldByName(QStringLiteral("NOME"));
  const TCampo& fDtMov = q.FieldByName(QStringLiteral("DT_MOVIMENTO"));
  const TCampo& fDocto = q.FieldByName(QStringLiteral("CODDOCTO"));
  const TCampo& fValorEntrada = q.FieldByName(QStringLiteral("VALORENTRADA"));
  const TCampo& fVencEntrada = q.FieldByName(QStringLiteral("VENCENTRADA"));
  const TCampo& fVenc = q.FieldByName(QStringLiteral("DT_VENCIMENTO"));
  const TCampo& fValorDocto = q.FieldByName(QStringLiteral("VALORDOCTO"));
  const auto texto = [](const TCampo& c) { return c.IsNull() ? QString() : c.AsString().trimmed(); };
  const auto data = [](const TCampo& c) { return c.IsNull() ? QDate() : c.AsDateTime().date(); };
  // An absent amount is kept apart from zero, so the report leaves the column blank instead of
  // printing 0.00.
  const auto valor = [](const TCampo& c) -> std::optional<double> {
    if (c.IsNull()) return std::nullopt;
    return c.AsFloat();
  };
  for (; !q.Eof(); q.Next()) {
    TLinhaTituloProrrogado l;
    l.CodFornec = texto(fFornec);
    l.NomeFornec = texto(fNome);
    l.DtMovimento = data(fDtMov);
    l.CodDocto = texto(fDocto);
    l.ValorEntrada = valor(fValorEntrada);
    l.VencimentoEntrada = data(fVencEntrada);
    l.NovoVencimento = data(fVenc);
    l.NovoValor = valor(fValorDocto);
    r << l;
  }
  return r;
}

void TConsultaTitulosProrrogados::PImprimeLinhas(TPrintFast* motor, const QList<TLinhaTituloProrrogado>& linhas)
{
  motor->PrintText({}, QString(), 0, true);
  for (const TLinhaTituloProrrogado& l : linhas) {
    motor->PrintText({}, l.CodFornec, 0, false);
    // The name starts at column 7 and is cut to 30 characters, so it ends at column 36, short of
    // the date at 38.
    if (!l.NomeFornec.isEmpty()) motor->PrintText({}, l.NomeFornec.left(30), 7, false);
    motor->PrintText({}, rtData(l.DtMovimento), 38, false);
    motor->PrintText({}, l.CodDocto, 49, false);
    if (l.ValorEntrada) motor->PrintText({}, rtValor(*l.ValorEntrada), 65, false);
    if (l.VencimentoEntrada.isValid()) motor->PrintText({}, rtData(l.VencimentoEntrada), 79, false);
    motor->PrintText({}, rtData(l.NovoVencimento), 90, false);
    // This cell is printed even without a value, as empty text, because it is the call that passes
    // true and ends the row; the cells before it pass false and may be left out.
    motor->PrintText({}, l.NovoValor ? rtValor(*l.NovoValor) : QString(), 106, true);
  }
}
