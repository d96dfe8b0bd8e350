/*
 * Reads the liquidations paid with cheques in two views: one row per movement, and printable lines
 * grouped in a block per liquidation. Both build their filter with rlcSelecao and bind it with
 * rlcVincula. The block view first gathers the liquidation numbers, then queries supplier,
 * documents and cheques for each one and sets the values in fixed columns with rlcPoe. The
 * document and cheque totals decide whether a remainder closes the block.
 */
#include "payables/settlement/URelLiqCheques.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/funcoes/UNumeros.h"

namespace {

// Length of the "=" rule that ends each block; the column positions do not derive from it.
constexpr int rlcLargura = 120;

QString rlcCampo(TConsulta& q, const char* nome)
{
  TCampo& f = q.FieldByName(QString::fromLatin1(nome));
  return f.IsNull() ? QString() : f.AsString().trimmed();
}

double rlcNumero(TConsulta& q, const char* nome)
{
  TCampo& f = q.FieldByName(QString::fromLatin1(nome));
  return f.IsNull() ? 0 : f.AsFloat();
}

// "###,##0.00" right-aligned to the mask's width.
QString rlcValor(double v) { return FFormataValor(QStringLiteral("###,##0.00"), v).rightJustified(10); }

// The text at the column, or right after what the line already holds.
void rlcPoe(QString& linha, int coluna, const QString& texto)
{
  // Nothing is ever cut: a text that overruns its column pushes the next one right, with no gap.
  // "Documento(s): " has 14 characters and is padded to 16, but a 14-character document number set
  // there ends at 30, so the type starts at 30 instead of 29.
  if (linha.size() < coluna) linha = linha.leftJustified(coluna);
  linha += texto;
}

// The selection of the filter on LIQPAGARCHPRE (alias L).
QString rlcSelecao(const TFiltroRelLiqCheques& f)
{
  // Zero counts as a number too; only a negative Numero falls back to dates and supplier. The
  // leading space is needed because callers glue this text right after WHERE or AND.
  if (f.Numero >= 0) return QStringLiteral(" L.ORDEMLIQPAGAR = :Num");
  QString s = QStringLiteral(" L.DATALIQUIDACAO BETWEEN :DataIni AND :DataFim");
  if (!f.CodFornec.trimmed().isEmpty()) s += QStringLiteral(" AND L.CODFORNEC = :Fornec");
  return s;
}

void rlcVincula(TConsulta& q, const TFiltroRelLiqCheques& f)
{
  // Branches exactly as rlcSelecao does, so that only parameters present in the text are bound; a
  // new condition has to go into both.
  if (f.Numero >= 0) {
    q.ParamByName(QStringLiteral("Num")).setAsInteger(f.Numero);
    return;
  }
  q.ParamByName(QStringLiteral("DataIni")).setAsDateTime(f.DataIni.startOfDay());
  q.ParamByName(QStringLiteral("DataFim")).setAsDateTime(f.DataFim.startOfDay());
  if (!f.CodFornec.trimmed().isEmpty()) q.ParamByName(QStringLiteral("Fornec")).setAsString(f.CodFornec.trimmed());
}

} // namespace

QString FTextoTipoMovPagar(const QString& tipoMov)
{
  static const QStringList textos = {QStringLiteral("Entrada"),      QStringLiteral("Transferência"),
                                     QStringLiteral("Protesto"),     QStringLiteral("Liquidação"),
                                     QStringLiteral("Liquidação Parc."), QStringLiteral("Prorrogação"),
                                     QStringLiteral("Cancelamento"), QStringLiteral("Estorno"),
                                     QStringLiteral("Devolução")};
  bool ok = false;
  const int n = tipoMov.trimmed().toInt(&ok);
  // The length test turns away "04", which toInt would read as 4. "4" takes index 3, "Liquidação";
  // "0" and letters give an empty text.
  return ok && tipoMov.trimmed().size() == 1 && n >= 1 && n <= 9 ? textos.at(n - 1) : QString();
}

QList<TMovimentoRelLiqCheques> FMovimentosRelLiqCheques(TConexaoBanco* conexao, const TFiltroRelLiqCheques& filtro)
{
  // LIQPAGARCHPRE has a row per cheque, so the join repeats each movement: 3 cheques and 2
  // movements give 6 rows, which DISTINCT reduces to 2 when the cheque rows share date and form. A
  // liquidation without movements is not listed despite the left join, as a null TIPOMOV fails the
  // comparison with '8'.
  TConsulta q(conexao);
  q.setSQL(QStringLiteral(
             "SELECT DISTINCT L.ORDEMLIQPAGAR, L.CODFORNEC, F.NOME, M.CODDOCTO, L.DATALIQUIDACAO, L.CODFORMA, "
             "M.TIPODOCTO, M.TIPOMOV, M.VALORMOV, M.DT_VENCIMENTO FROM LIQPAGARCHPRE L LEFT JOIN MOVIPAG M ON "
             "M.ORDEMLIQPAGAR = L.ORDEMLIQPAGAR AND M.CODFORNEC = L.CODFORNEC LEFT JOIN FORNECE F ON F.CODFORNEC = "
             "L.CODFORNEC WHERE (M.ESTORNADO IS NULL OR M.ESTORNADO <> 'S') AND M.TIPOMOV <> '8' AND") +
           rlcSelecao(filtro) + QStringLiteral(" ORDER BY L.ORDEMLIQPAGAR, M.CODDOCTO"));
  rlcVincula(q, filtro);
  q.Open();
  QList<TMovimentoRelLiqCheques> r;
  for (; !q.Eof(); q.Next()) {
    TMovimentoRelLiqCheques m;
    m.Numero = q.FieldByName(QStringLiteral("ORDEMLIQPAGAR")).AsInteger();
    m.CodFornec = rlcCampo(q, "CODFORNEC");
    m.Nome = rlcCampo(q, "NOME").left(25);
    m.CodDocto = rlcCampo(q, "CODDOCTO");
    m.TipoDocto = rlcCampo(q, "TIPODOCTO");
    m.TipoMov = FTextoTipoMovPagar(rlcCampo(q, "TIPOMOV"));
    TCampo& v = q.FieldByName(QStringLiteral("DT_VENCIMENTO"));
    if (!v.IsNull()) m.Vencimento = v.AsDateTime().date();
    m.ValorMov = rlcNumero(q, "VALORMOV");
    r << m;
  }
  return r;
}

QList<TLinhaRelLiqCheques> FLinhasRelLiqCheques(TConexaoBanco* conexao, const TFiltroRelLiqCheques& filtro)
{
  QList<TLinhaRelLiqCheques> r;
  const auto linha = [&r](const QString& texto, int negrito = 0) { r << TLinhaRelLiqCheques{texto, negrito}; };
  TConsulta n(conexao);
  // Numbers come from LIQPAGARCHPRE alone, so a liquidation whose movements are all reversed still
  // gets a block here, though it has no row in the grid.
  n.setSQL(QStringLiteral("SELECT DISTINCT L.ORDEMLIQPAGAR FROM LIQPAGARCHPRE L WHERE") + rlcSelecao(filtro) +
           QStringLiteral(" ORDER BY L.ORDEMLIQPAGAR"));
  rlcVincula(n, filtro);
  n.Open();
  QList<int> numeros;
  for (; !n.Eof(); n.Next()) numeros << n.Fields(0).AsInteger();

  for (const int numero : std::as_const(numeros)) {
    // One row is enough for the heading; the supplier read from it also restricts the document
    // query below.
    TConsulta f(conexao);
    f.setSQL(QStringLiteral("SELECT FIRST 1 L.CODFORNEC, F.NOME, L.CODFORMA FROM LIQPAGARCHPRE L LEFT JOIN FORNECE F "
                            "ON F.CODFORNEC = L.CODFORNEC WHERE L.ORDEMLIQPAGAR = :Num ORDER BY L.CODFORMA DESC"));
    f.ParamByName(QStringLiteral("Num")).setAsInteger(numero);
    f.Open();
    const QString fornec = rlcCampo(f, "CODFORNEC");
    linha(QStringLiteral("Liquidação: ") + QString::number(numero));
    linha(QStringLiteral("Fornecedor: ") + fornec + QStringLiteral(" -- ") + rlcCampo(f, "NOME"));
    linha(QStringLiteral("                Documento    Tipo    Vencimento                Valor        Pago"));

    TConsulta d(conexao);
    // VALOR adds this movement back to the document's balance, giving what was open before it: for
    // a document of 1000 with VALORPAGO 700, of which this movement paid 400, it is 1000 - 700 +
    // 400 = 700. Without COALESCE a single null would make the whole sum null, which rlcNumero
    // reads as 0.
    d.setSQL(QStringLiteral(
      "SELECT DOCUPAG.TIPODOCTO, DOCUPAG.CODDOCTO, DOCUPAG.DT_VENCIMENTO, (COALESCE(DOCUPAG.VALORDOCTO, 0) - "
      "COALESCE(DOCUPAG.VALORPAGO, 0) - COALESCE(DOCUPAG.VALORDESC, 0) + COALESCE(DOCUPAG.JUROSMULTA, 0) + "
      "COALESCE(MOVIPAG.VALORMOV, 0)) AS VALOR, MOVIPAG.VALORMOV AS PAGO FROM DOCUPAG INNER JOIN MOVIPAG ON "
      "DOCUPAG.CODEMPRESA = MOVIPAG.CODEMPRESA AND DOCUPAG.TIPODOCTO = MOVIPAG.TIPODOCTO AND DOCUPAG.CODDOCTO = "
      "MOVIPAG.CODDOCTO AND DOCUPAG.CODFORNEC = MOVIPAG.CODFORNEC WHERE (DOCUPAG.SITUACAO = '2' OR DOCUPAG.SITUACAO = "
      "'3') AND MOVIPAG.TIPOMOV <> '8' AND DOCUPAG.CODFORNEC = :Fornec AND MOVIPAG.ORDEMLIQPAGAR = :Num AND "
      "(MOVIPAG.ESTORNADO <> 'S' OR MOVIPAG.ESTORNADO IS NULL) ORDER BY MOVIPAG.NUMORD"));
    d.ParamByName(QStringLiteral("Fornec")).setAsString(fornec);
    d.ParamByName(QStringLiteral("Num")).setAsInteger(numero);
    d.Open();
    double totalValor = 0, totalPago = 0;
    // Puts the label on the first document only; if still true after the loop there were no
    // documents, and the label is printed alone.
    bool primeira = true;
    for (; !d.Eof(); d.Next()) {
      QString l = primeira ? QStringLiteral("Documento(s): ") : QString();
      primeira = false;
      const double valor = rlcNumero(d, "VALOR"), pago = rlcNumero(d, "PAGO");
      TCampo& venc = d.FieldByName(QStringLiteral("DT_VENCIMENTO"));
      rlcPoe(l, 16, rlcCampo(d, "CODDOCTO"));
      rlcPoe(l, 29, rlcCampo(d, "TIPODOCTO"));
      rlcPoe(l, 37, venc.IsNull() ? QString() : venc.AsDateTime().date().toString(QStringLiteral("dd/MM/yyyy")));
      // Amounts are padded to ten characters, so they end at columns 68 and 80, in line with the
      // ends of the Valor and Pago titles.
      rlcPoe(l, 58, rlcValor(valor));
      rlcPoe(l, 70, rlcValor(pago));
      linha(l);
      totalValor += valor;
      totalPago += pago;
    }
    if (primeira) linha(QStringLiteral("Documento(s): "));
    QString l;
    rlcPoe(l, 53, QStringLiteral("---------------------------"));
    linha(l);
    // rlcPoe appends, so without clearing l the totals would land after the dashes.
    l.clear();
    rlcPoe(l, 58, rlcValor(totalValor));
    rlcPoe(l, 70, rlcValor(totalPago));
    linha(l);
    linha(QString());
    // Bold starts here and is switched off by the -1 of the next line, so the two must stay
    // together.
    linha(QStringLiteral("Cheque(s) utilizado(s) para a liquidacao:"), 1);
    linha(QStringLiteral("Empresa   Banco    Agencia      Conta      Nº Cheque           Valor"), -1);

    TConsulta c(conexao);
    // The inner join drops a cheque that has no PRETERC row from both list and total; the left
    // join keeps cheques without a payment form.
    c.setSQL(QStringLiteral(
      "SELECT L.CODEMPRESA, L.CODBANCO, L.CODAGEN, L.CONTA, L.NUMCHEQUE, P.VLRCHEQUE, L.CODFORMA, G.DESCFORMA FROM "
      "LIQPAGARCHPRE L JOIN PRETERC P ON P.CODBANCO = L.CODBANCO AND P.CODAGEN = L.CODAGEN AND P.CONTA = L.CONTA AND "
      "P.NUMCHEQUE = L.NUMCHEQUE AND P.CODEMPRESA = L.CODEMPRESA LEFT JOIN FORPGTO G ON G.CODFORMA = L.CODFORMA "
      "WHERE L.ORDEMLIQPAGAR = :Num ORDER BY L.CODEMPRESA, L.CODBANCO, L.CODAGEN, L.CONTA, L.NUMCHEQUE"));
    c.ParamByName(QStringLiteral("Num")).setAsInteger(numero);
    c.Open();
    double totalCheques = 0;
    QString codForma, descForma;
    for (; !c.Eof(); c.Next()) {
      QString lc;
      rlcPoe(lc, 0, rlcCampo(c, "CODEMPRESA"));
      rlcPoe(lc, 10, rlcCampo(c, "CODBANCO"));
      rlcPoe(lc, 19, rlcCampo(c, "CODAGEN"));
      rlcPoe(lc, 32, rlcCampo(c, "CONTA"));
      rlcPoe(lc, 43, rlcCampo(c, "NUMCHEQUE"));
      rlcPoe(lc, 58, rlcValor(rlcNumero(c, "VLRCHEQUE")));
      linha(lc);
      totalCheques += rlcNumero(c, "VLRCHEQUE");
      // Keeps the first non-blank form code, with the description from the same row.
      if (codForma.isEmpty()) {
        codForma = rlcCampo(c, "CODFORMA");
        descForma = rlcCampo(c, "DESCFORMA");
      }
    }
    l.clear();
    rlcPoe(l, 53, QStringLiteral("---------------"));
    linha(l);
    l.clear();
    rlcPoe(l, 58, rlcValor(totalCheques));
    linha(l);
    // Documents of 1000 and cheques of 800 with a form code print a remainder of 200. Both sums
    // are rounded first, so that a tiny binary residue in equal totals does not print a remainder
    // of 0.00.
    if (!codForma.isEmpty() && FArredonda(totalCheques, 2) < FArredonda(totalValor, 2)) {
      linha(QString());
      linha(QStringLiteral("Valor restante para a segunda Forma de Pagamento: "), 1);
      linha(codForma + QStringLiteral(" - ") + descForma + QStringLiteral("  ===>  ") +
              FFormataValor(QStringLiteral("###,##0.00"), FArredonda(totalValor - totalCheques, 2)),
            -1);
    }
    linha(QString(rlcLargura, QLatin1Char('=')));
  }
  return r;
}
