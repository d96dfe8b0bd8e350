/*
 * Finds the invoices behind a receivable, or one invoice by its key, names the fiscal kind of each
 * and reads its authorisation state. Both searches end in FExecuta, which runs a statement that
 * must return NUMNF, SERIE and TIPOPEDIDO and classifies each row from its series and order type.
 * The state readers FSituacaoNFe and FSituacaoNFSe differ in their statements but share
 * situacaoDocFiscal for parameters and result. The class keeps nothing but the connection, so its
 * methods can be called in any order.
 */
#include "parties/clientes/historico/UDocumentosFiscaisCliente.h"

#include "core/base/UPastaPrograma.h"
#include "core/bd/UConsulta.h"

#include <QDir>
#include <functional>

namespace {

// The receivable's own conditions, common to every path.
const QString kReceberDocFiscal = QStringLiteral(
  "  AND DOCUREC.CODDOCTO = :PCODDOCTO AND DOCUREC.CODCLIENTE = :PCODCLIENTE\n"
  "  AND DOCUREC.DT_EMISSAO = :PDT_EMISSAO AND DOCUREC.CODEMPRESA = :PCODEMPRESA\n"
  "  AND COALESCE(NFSAIDC.CANCELADO, 'N') = 'N' AND COALESCE(DOCUREC.NUMDOCORIG, '') <> ''\n");

// An invoice of orders (NFEPEDI) and the receivable, joined as `juncao` says.
QString pedidosDaNotaDocFiscal(const QString& distinto, const QString& juncao)
{
  // The fixed order type '51' means these rows can only be classified as NFS-e, by their series,
  // or as NF-e, never as NFC-e. The "WHERE 1 = 1" is there because the shared conditions begin
  // with AND.
  return QStringLiteral("SELECT %1NFSAIDC.NUMNF, NFSAIDC.SERIE, '51' AS TIPOPEDIDO\n"
                        "FROM NFEPEDI\n"
                        "INNER JOIN NFSAIDC ON NFSAIDC.CODEMPRESA = NFEPEDI.CODEMPRESA AND NFSAIDC.NUMNF = NFEPEDI.NUMNF\n"
                        "  AND NFSAIDC.SERIE = NFEPEDI.SERIE\n")
           .arg(distinto) +
         juncao + QStringLiteral("WHERE 1 = 1\n") + kReceberDocFiscal;
}

// Opens the complement's statement for a branch, number and series.
TSituacaoDocumentoFiscal situacaoDocFiscal(TConsulta& q, const QString& filial, const QString& numNF, const QString& serie)
{
  // The statement must already be set in q and must use exactly these three parameter names. The
  // query is left open on its first row, which lets FSituacaoNFSe read a further column after this
  // returns.
  q.ParamByName(QStringLiteral("PCODEMPRESA")).setAsString(filial);
  q.ParamByName(QStringLiteral("PNUMNF")).setAsString(numNF);
  q.ParamByName(QStringLiteral("PSERIE")).setAsString(serie);
  q.Open();
  TSituacaoDocumentoFiscal r;
  // With no row the status and protocol stay empty, so autorizada answers false for a document
  // that has no complement.
  r.existe = !q.IsEmpty();
  if (r.existe) {
    r.status = q.FieldByName(QStringLiteral("STATUS")).AsString();
    r.protocolo = q.FieldByName(QStringLiteral("PROTOCOLO")).AsString();
  }
  return r;
}

} // namespace

TTipoDocumentoFiscal FTipoDocumentoFiscal(const QString& serie, const QString& tipoPedido)
{
  // An empty series yields a null character, which lies below 'A', so the order type decides.
  // Series "A1" gives NFSe whatever the order type; "D1" or "1" with type "56" gives NFCe, and
  // with "51" gives NFe. A lower-case letter is outside the range and is treated like a digit.
  const QChar c = serie.isEmpty() ? QChar() : serie.at(0);
  if (c >= u'A' && c <= u'Z' && c != u'D' && c != u'U') return TTipoDocumentoFiscal::NFSe;
  return tipoPedido.trimmed() == QLatin1String("56") ? TTipoDocumentoFiscal::NFCe : TTipoDocumentoFiscal::NFe;
}

QString FNomeTipoDocumentoFiscal(TTipoDocumentoFiscal tipo)
{
  switch (tipo) {
  case TTipoDocumentoFiscal::NFSe: return QStringLiteral("NFSe");
  case TTipoDocumentoFiscal::NFCe: return QStringLiteral("NFCe");
  case TTipoDocumentoFiscal::NFe: return QStringLiteral("NFe");
  case TTipoDocumentoFiscal::Nenhum: break;
  }
  // Reached for Nenhum, which FTipoDocumentoFiscal never returns, or for a number outside the
  // enum.
  return {};
}

QString FPastaArquivosNFe()
{
  // The folder name is appended without a separator, so the result is a subfolder only when
  // FPastaPrograma ends in one. mkpath also succeeds for a folder that is already there, so
  // repeated calls do no harm.
  const QString pasta = FPastaPrograma() + QStringLiteral("ArqNFe");
  QDir().mkpath(pasta);
  return pasta;
}

bool TSituacaoDocumentoFiscal::autorizada(TTipoDocumentoFiscal tipo) const
{
  // The two families of codes don't mix: "4" authorises an NFS-e but not an NF-e, and "A" the
  // reverse. Whatever is not NFSe, Nenhum included, is tested against the letters.
  const QString s = status.trimmed();
  if (tipo == TTipoDocumentoFiscal::NFSe) return s == QLatin1String("4") || s == QLatin1String("5");
  return s == QLatin1String("A") || s == QLatin1String("T") || s == QLatin1String("G");
}

TDocumentosFiscaisCliente::TDocumentosFiscaisCliente(TConexaoBanco* conexao) : m_conexao(conexao) {}

TDocumentosFiscaisEncontrados TDocumentosFiscaisCliente::FExecuta(const QString& sql,
                                                                 const std::function<void(TConsulta&)>& parametros) const
{
  // The order matters: the text is set first, then the callback fills the parameters it names, and
  // only then is the query opened.
  TConsulta q(m_conexao);
  q.setSQL(sql);
  parametros(q);
  q.Open();
  TDocumentosFiscaisEncontrados r;
  // Each row adds one entry to each of the three lists, so an index means the same invoice in all
  // of them. Callers rely on this and on the lists being empty when nothing is found.
  for (; !q.Eof(); q.Next()) {
    const QString serie = q.FieldByName(QStringLiteral("SERIE")).AsString();
    r.numeros << q.FieldByName(QStringLiteral("NUMNF")).AsString();
    r.series << serie;
    r.tipos << FNomeTipoDocumentoFiscal(FTipoDocumentoFiscal(serie, q.FieldByName(QStringLiteral("TIPOPEDIDO")).AsString()));
  }
  return r;
}

TDocumentosFiscaisEncontrados TDocumentosFiscaisCliente::FDocumentosDoReceber(const QString& cliente,
                                                                             const QString& filial,
                                                                             const QString& codDocto,
                                                                             const QDateTime& emissao) const
{
  // NUMDOCORIG holds the origin as joined text, so each path rebuilds that text: type "51" and
  // order "000123" give "51000123", service order 123 gives "OS00000123", and a sale with invoice
  // "1234" of series "1" gives "VP12341". In the second path, "NUMNF IS NOT NULL" drops imported
  // orders without an invoice, which the left join would keep. In the third, UNION merges an
  // invoice reached by more than one of its branches.
  const QStringList caminhos = {
    // The order of the invoice.
    QStringLiteral("SELECT NFSAIDC.NUMNF, NFSAIDC.SERIE, NFSAIDC.TIPOPEDIDO\n"
                   "FROM NFSAIDC\n"
                   "INNER JOIN DOCUREC ON DOCUREC.NUMDOCORIG = NFSAIDC.TIPOPEDIDO || NFSAIDC.CODPEDIDO\n"
                   "  AND DOCUREC.CODEMPRESA = NFSAIDC.CODEMPRESA\n"
                   "WHERE 1 = 1\n") +
      kReceberDocFiscal,
    // An imported order, invoiced.
    QStringLiteral("SELECT NFSAIDC.NUMNF, NFSAIDC.SERIE, NFSAIDC.TIPOPEDIDO\n"
                   "FROM DOCUREC\n"
                   "INNER JOIN PEDIDOC ON DOCUREC.NUMDOCORIG = PEDIDOC.TIPOPEDIDOIMPORTADO || PEDIDOC.CODPEDIDOIMPORTADO\n"
                   "  AND PEDIDOC.CODEMPRESA = DOCUREC.CODEMPRESA\n"
                   "LEFT JOIN NFSAIDC ON NFSAIDC.CODEMPRESA = PEDIDOC.CODEMPRESA AND NFSAIDC.TIPOPEDIDO = PEDIDOC.TIPOPEDIDO\n"
                   "  AND NFSAIDC.CODPEDIDO = PEDIDOC.CODPEDIDO\n"
                   "WHERE NFSAIDC.NUMNF IS NOT NULL\n") +
      kReceberDocFiscal,
    // An invoice of several orders, of the orders closing service orders, or
    // a sale by invoice number.
    pedidosDaNotaDocFiscal({}, QStringLiteral("INNER JOIN DOCUREC ON DOCUREC.NUMDOCORIG = NFEPEDI.TIPOPEDIDO || NFEPEDI.CODPEDIDO\n"
                                              "  AND DOCUREC.CODEMPRESA = NFSAIDC.CODEMPRESA\n")) +
      QStringLiteral("UNION\n") +
      pedidosDaNotaDocFiscal({}, QStringLiteral(
                                   "INNER JOIN PEDIDOC ON PEDIDOC.CODEMPRESA = NFEPEDI.CODEMPRESAPEDIDO\n"
                                   "  AND PEDIDOC.TIPOPEDIDO = NFEPEDI.TIPOPEDIDO AND PEDIDOC.CODPEDIDO = NFEPEDI.CODPEDIDO\n"
                                   "INNER JOIN OS_OSENCERRAMENTO ON OS_OSENCERRAMENTO.CODPEDIDO = PEDIDOC.CODPEDIDO\n"
                                   "INNER JOIN DOCUREC ON DOCUREC.NUMDOCORIG =\n"
                                   "  'OS' || LPAD(CAST(OS_OSENCERRAMENTO.IDOS_OSCABECALHO AS VARCHAR(8)), 8, '0')\n"
                                   "  AND DOCUREC.CODEMPRESA = NFSAIDC.CODEMPRESA\n")) +
      QStringLiteral("UNION\n") +
      pedidosDaNotaDocFiscal(QStringLiteral("DISTINCT "),
                             QStringLiteral("INNER JOIN DOCUREC ON DOCUREC.NUMDOCORIG = 'VP' || NFEPEDI.NUMNF || NFEPEDI.SERIE\n"
                                            "  AND DOCUREC.CODEMPRESA = NFSAIDC.CODEMPRESA\n"))};
  // The position in the list is the priority: the first path with a row wins and the later ones
  // are not run, so results of different paths are never mixed.
  for (const QString& sql : caminhos) {
    // Every path ends in the shared receivable conditions, so the same four parameters serve them
    // all. A new path must use these names too.
    TDocumentosFiscaisEncontrados r = FExecuta(sql, [&](TConsulta& q) {
      q.ParamByName(QStringLiteral("PCODDOCTO")).setAsString(codDocto);
      q.ParamByName(QStringLiteral("PCODCLIENTE")).setAsString(cliente);
      q.ParamByName(QStringLiteral("PDT_EMISSAO")).setAsDateTime(emissao);
      q.ParamByName(QStringLiteral("PCODEMPRESA")).setAsString(filial);
    });
    if (!r.numeros.isEmpty()) return r;
  }
  return {};
}

TDocumentosFiscaisEncontrados TDocumentosFiscaisCliente::FDocumentosDaNota(const QString& filial, const QString& numNF,
                                                                          const QString& serie) const
{
  // UNION removes equal rows, so an invoice whose own type is already '51' comes back once even
  // with NFEPEDI rows. One of series "1" and type "56" with such rows comes back twice, as NFCe
  // and as NFe.
  return FExecuta(QStringLiteral("SELECT NFSAIDC.NUMNF, NFSAIDC.SERIE, NFSAIDC.TIPOPEDIDO\n"
                                 "FROM NFSAIDC\n"
                                 "WHERE NFSAIDC.NUMNF = :NUMNF AND NFSAIDC.SERIE = :SERIE AND NFSAIDC.CODEMPRESA = :CODEMPRESA\n"
                                 "UNION\n"
                                 "SELECT NFSAIDC.NUMNF, NFSAIDC.SERIE, '51' AS TIPOPEDIDO\n"
                                 "FROM NFSAIDC\n"
                                 "INNER JOIN NFEPEDI ON NFEPEDI.CODEMPRESA = NFSAIDC.CODEMPRESA AND NFEPEDI.NUMNF = NFSAIDC.NUMNF\n"
                                 "  AND NFEPEDI.SERIE = NFSAIDC.SERIE\n"
                                 "WHERE NFSAIDC.NUMNF = :NUMNF AND NFSAIDC.SERIE = :SERIE AND NFSAIDC.CODEMPRESA = :CODEMPRESA"),
                  [&](TConsulta& q) {
                    q.ParamByName(QStringLiteral("NUMNF")).setAsString(numNF);
                    q.ParamByName(QStringLiteral("SERIE")).setAsString(serie);
                    q.ParamByName(QStringLiteral("CODEMPRESA")).setAsString(filial);
                  });
}

TSituacaoDocumentoFiscal TDocumentosFiscaisCliente::FSituacaoNFe(const QString& filial, const QString& numNF,
                                                                 const QString& serie) const
{
  // The complement is looked up by branch, number and series alone; the kind matters only later,
  // when autorizada interprets the status.
  TConsulta q(m_conexao);
  q.setSQL(QStringLiteral("SELECT STATUS, PROTOCOLO FROM COMPLNFE\n"
                          "WHERE CODEMPRESA = :PCODEMPRESA AND NUMNF = :PNUMNF AND SERIE = :PSERIE"));
  return situacaoDocFiscal(q, filial, numNF, serie);
}

TSituacaoDocumentoFiscal TDocumentosFiscaisCliente::FSituacaoNFSe(const QString& filial, const QString& numNF,
                                                                  const QString& serie) const
{
  TConsulta q(m_conexao);
  // The series is matched through the lot, and all joins are inner: a note without a lot, or
  // without its NFSAIDC row, is reported as not existing. The status is that of the lot, not of
  // the single note.
  q.setSQL(QStringLiteral("SELECT COMPLNFSE.PROTOCOLO, LOTENFSE.STATUS, NFSAIDC.NUMERONFSE\n"
                          "FROM COMPLNFSE\n"
                          "INNER JOIN LOTENFSE ON LOTENFSE.LOTE = COMPLNFSE.LOTE AND LOTENFSE.CODEMPRESA = COMPLNFSE.CODEMPRESA\n"
                          "INNER JOIN NFSAIDC ON NFSAIDC.CODEMPRESA = COMPLNFSE.CODEMPRESA AND NFSAIDC.NUMNF = COMPLNFSE.NUMNF\n"
                          "  AND NFSAIDC.SERIE = LOTENFSE.SERIENF\n"
                          "WHERE COMPLNFSE.CODEMPRESA = :PCODEMPRESA AND COMPLNFSE.NUMNF = :PNUMNF\n"
                          "  AND LOTENFSE.SERIENF = :PSERIE"));
  TSituacaoDocumentoFiscal r = situacaoDocFiscal(q, filial, numNF, serie);
  // The query still stands on the row the helper read. Without the test, the column would be read
  // from an empty result.
  if (r.existe) r.numeroNFSe = q.FieldByName(QStringLiteral("NUMERONFSE")).AsString();
  return r;
}
