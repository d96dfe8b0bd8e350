// The look-ups of the item builder: item codes and bar codes, serial
// numbers, the digital-inclusion incentive, the amount in words, the order's
// services, deferral and FCP texts, and the single-phase fuel table.
#include "UClassGerarXmlNfe.h"
#include "UCamposNFe.h"
#include "UConsultasNFe.h"
#include "core/base/UConversao.h"
#include "core/base/UExcecao.h"
#include "core/bd/UFuncoesBanco.h"
#include "core/funcoes/UNumeros.h"
#include "core/util/UVlrExtenso.h"

namespace {

// Answers small questions of the item builder, most of them through one or two bound queries, and
// hands back a plain value: a mode number, a text, an item id, a sum or a flag. Nothing is kept
// between calls; the connection comes as an argument or inside the session. Several look-ups stop
// on a blank key before they touch the database, and several run inside dcComPrefixo, so a failure
// reaches the caller with a text naming the look-up that broke. FIdItemPedidoImportado chains two
// steps, from invoice item to sequence and from sequence to order item.
const QString kDcEmpresa = QStringLiteral("PCODEMPRESA");

// Runs a look-up, raising its failure as `prefixo` + `separador` + the cause.
template <typename F>
auto dcComPrefixo(const QString& prefixo, F&& f, const QString& separador = QStringLiteral("\r"))
{
  // The whole look-up runs inside this try, reading of the rows included, so the lambda must do
  // its reading itself and return a finished value, not an open query.
  try {
    return f();
  } catch (const EErro& e) {
    // EErro has a handler of its own so that its text comes from mensagem(); the handler below
    // covers the standard exceptions, whose what() is read as UTF-8. Either way the caller sees
    // only EErro.
    throw EErro(prefixo + separador + e.mensagem());
  } catch (const std::exception& e) {
    throw EErro(prefixo + separador + QString::fromUtf8(e.what()));
  }
}

} // namespace

// Gives the reference mode of the logged-in company as one number. The flags are tested in a fixed
// order and the first one set wins: manufacturer 1, grade 2, unit 3. With both USARREFFABRICANTE
// and USARREFGRADE at 'S' the answer is 1. No PARANFE row, or no flag set, gives 0.
int TClassGerarXmlNfe::FModoReferencia(const TSessaoNFe& sessao)
{
  const nfe::TRespostaConsulta q =
    nfe::linha(sessao.conexao,
               QStringLiteral("SELECT USARREFFABRICANTE, USARREFGRADE, USARREFUNIDADE FROM PARANFE WHERE CODEMPRESA = "
                              ":PCODEMPRESA"),
               {{kDcEmpresa, sessao.codEmpresaLogada}});
  if (q.vazia) return 0;
  if (q.textos.at(0).trimmed() == QLatin1String("S")) return 1;
  if (q.textos.at(1).trimmed() == QLatin1String("S")) return 2;
  // Unlike the two flags before it, which are 'S' texts, this column is a number and counts as set
  // only at 1.
  if (conv::paraInteiro(q.valores.at(2)) == 1) return 3;
  return 0;
}

// The code belongs to the pair of product and unit, so the same product can give another bar code
// when it is sold in another unit.
QString TClassGerarXmlNfe::FCodigoBarrasUnidade(TConexaoBanco* conexao, const QString& codProd, const QString& unidade)
{
  return dcComPrefixo(QStringLiteral("Houve um erro ao consultar o código de barra do produto."), [&] {
    return nfe::texto(conexao,
                      QStringLiteral("SELECT FIRST 1 CODBARRA FROM PRODUNID WHERE CODPROD = :PCODPROD AND UNIDADE = :PUNIDADE"),
                      {{QStringLiteral("PCODPROD"), codProd}, {QStringLiteral("PUNIDADE"), unidade}})
      .trimmed();
  });
}

// Lists the product's serial numbers tied to one order item, either reserved for it or moved by
// it. The item is found by a joined key of type, order and item id: type P, order 123 and item 7
// give P1237, compared with the same join of the reservation columns and of the movement columns.
QString TClassGerarXmlNfe::FNumerosSerie(TConexaoBanco* conexao, const QString& codEmpresa, const QString& tipoPedido,
                                         const QString& codPedido, const QString& codProd, int idItem)
{
  // A blank part would make the joined key point at something else, so the search is not run and
  // the result is empty.
  if (codEmpresa.trimmed().isEmpty() || tipoPedido.trimmed().isEmpty() || codPedido.trimmed().isEmpty() ||
      codProd.trimmed().isEmpty())
    return {};
  return dcComPrefixo(QStringLiteral("Houve um erro ao consultar as séries."), [&] {
    TConsulta q(conexao);
    // In SQL a null part makes the whole join null, which matches nothing; a row without
    // reservation data is therefore found only through its movement columns. The item id alone is
    // wrapped in COALESCE, so a null id does not void the key.
    nfe::abrir(q,
               QStringLiteral("SELECT NUMSERIE FROM CONTSER WHERE MOTIVOBLOQUEIO IS NULL AND MOVATUAL = 'S' AND "
                              "CODEMPRESA = :PCODEMPRESA AND CODPROD = :PCODPROD AND "
                              "(TRIM(TIPODOCRESERVA) || TRIM(DOCTORESERVA) || COALESCE(CAST(ID_ITEM_RESERVA AS VARCHAR(11)), '') = :PCHAVE "
                              "OR TRIM(TIPOMOV) || TRIM(DOCUMENTO) || COALESCE(CAST(ID_ITEM AS VARCHAR(11)), '') = :PCHAVE)"),
               {{kDcEmpresa, codEmpresa},
                {QStringLiteral("PCODPROD"), codProd},
                {QStringLiteral("PCHAVE"), tipoPedido.trimmed() + codPedido.trimmed() + QString::number(idItem)}});
    QStringList numeros;
    for (; !q.Eof(); q.Next()) numeros << q.Fields(0).AsString().trimmed();
    // Numbers A1 and A2 become "A1 / A2"; with no row the join gives an empty text.
    return numeros.join(QStringLiteral(" / "));
  });
}

// Finds the ID_ITEM of an order line from its sequence. The product is part of the filter too, so
// a sequence that now belongs to another product is not accepted. Zero stands for "not found" and
// also for a blank argument, so callers cannot tell the two apart.
int TClassGerarXmlNfe::FIdItemPorSequencia(TConexaoBanco* conexao, const QString& codEmpresa,
                                           const QString& tipoPedido, const QString& codPedido,
                                           const QString& codProd, const QString& sequencia)
{
  if (codEmpresa.trimmed().isEmpty() || tipoPedido.trimmed().isEmpty() || codPedido.trimmed().isEmpty() ||
      codProd.trimmed().isEmpty() || sequencia.trimmed().isEmpty())
    return 0;
  return dcComPrefixo(QStringLiteral("Houve um erro ao consultar as séries."), [&] {
    return nfe::texto(conexao,
                      QStringLiteral("SELECT ID_ITEM FROM PEDIDOI WHERE CODEMPRESA = :PCODEMPRESA AND TIPOPEDIDO = "
                                     ":PTIPO AND CODPEDIDO = :PPEDIDO AND CODPROD = :PCODPROD AND SEQUENCIA = :PSEQ"),
                      {{kDcEmpresa, codEmpresa},
                       {QStringLiteral("PTIPO"), tipoPedido},
                       {QStringLiteral("PPEDIDO"), codPedido},
                       {QStringLiteral("PCODPROD"), codProd},
                       {QStringLiteral("PSEQ"), sequencia.trimmed().toInt()}})
      .toInt();
  });
}

// Goes from an invoice item to the order item it was imported from. The invoice's own key gives
// the sequence, and the *IMPORTADO fields of `cab` give the order to search; an item with sequence
// 3 on the invoice is looked for as sequence 3 of that order. An invoice without an imported order
// has blank fields there and ends as 0 in FIdItemPorSequencia.
int TClassGerarXmlNfe::FIdItemPedidoImportado(TConexaoBanco* conexao, const TConsulta& cab, const QString& codProd,
                                              int idItem)
{
  // The item's sequence on the invoice; its failure is told as the order's item's is.
  const QString sequencia = dcComPrefixo(QStringLiteral("Houve um erro ao consultar as séries."), [&] {
    return nfe::texto(conexao,
                      QStringLiteral("SELECT SEQUENCIA FROM NFSAIDI WHERE CODEMPRESA = :PCODEMPRESA AND NUMNF = :PNUMNF "
                                     "AND SERIE = :PSERIE AND ID_ITEM = :PID"),
                      {{kDcEmpresa, nfe::campo(cab, "CODEMPRESA")}, {QStringLiteral("PNUMNF"), nfe::campo(cab, "NUMNF")},
                       {QStringLiteral("PSERIE"), nfe::campo(cab, "SERIE")}, {QStringLiteral("PID"), idItem}});
  });
  return FIdItemPorSequencia(conexao, nfe::campo(cab, "CODEMPRESAIMPORTADO"), nfe::campo(cab, "TIPOPEDIDOIMPORTADO"),
                             nfe::campo(cab, "CODPEDIDOIMPORTADO"), codProd, sequencia);
}

// True only when the column holds 1; a text that is not a number converts to 0 and gives false. A
// database failure passes through without a prefix.
bool TClassGerarXmlNfe::FIncideMpDoBem(TConexaoBanco* conexao, const QString& codProd)
{
  return nfe::texto(conexao, QStringLiteral("SELECT INCIDEMPDOBEM FROM PRODUTODETALHE WHERE CODPROD = :PCODPROD"),
                    {{QStringLiteral("PCODPROD"), codProd}})
           .toInt() == 1;
}

QString TClassGerarXmlNfe::FValorPorExtenso(double valor)
{
  TVlrExtenso extenso;
  extenso.SetValor(valor);
  return extenso.Extenso().trimmed();
}

// Adds up the order lines whose product is of type 'S'. A line with a null CANCELADO counts as not
// cancelled.
double TClassGerarXmlNfe::FTotalServicosPedido(TConexaoBanco* conexao, const QString& codPedido,
                                               const QString& codEmpresa)
{
  TConsulta q(conexao);
  nfe::abrir(q,
             QStringLiteral("SELECT SUM(I.TOTALITEM) FROM PEDIDOI I INNER JOIN PRODUTO P ON P.CODPROD = I.CODPROD "
                            "WHERE I.CODPEDIDO = :PCODPEDIDO AND I.CODEMPRESA = :PCODEMPRESA AND P.TIPOPROD = 'S' AND "
                            "(I.CANCELADO = 'N' OR I.CANCELADO IS NULL)"),
             {{QStringLiteral("PCODPEDIDO"), codPedido}, {kDcEmpresa, codEmpresa}});
  // A SUM without GROUP BY returns one row even when no line matches, with a null total, so an
  // order without services comes through AsFloat and not through the IsEmpty branch.
  return q.IsEmpty() ? 0 : q.Fields(0).AsFloat();
}

QString TClassGerarXmlNfe::FTextoDiferimento(TConexaoBanco* conexao, const QString& codEmpresa, const QString& codProd,
                                             const QString& numNf, const QString& serie, const QString& tipoPedido,
                                             const QString& codPedido)
{
  // One filter serves both queries below, so the check on the document and the reading of the
  // product look at the same set of invoice rows.
  const QString filtro = QStringLiteral("NUMNF = :PNUMNF AND SERIE = :PSERIE AND COALESCE(CODPEDIDO, '') = :PCODPEDIDO "
                                        "AND CODEMPRESA = :PCODEMPRESA AND COALESCE(TIPOPEDIDO, '') = :PTIPOPEDIDO");
  nfe::TValores valores = {{QStringLiteral("PNUMNF"), numNf},
                           {QStringLiteral("PSERIE"), serie},
                           {QStringLiteral("PCODPEDIDO"), codPedido},
                           {kDcEmpresa, codEmpresa},
                           {QStringLiteral("PTIPOPEDIDO"), tipoPedido}};
  // An invoice without deferral (asked once per document) has none for its products.
  if (!nfe::existe(conexao, QStringLiteral("SELECT FIRST 1 1 FROM NFSAIDI WHERE ") + filtro +
                              QStringLiteral(" AND PERCDIFERIM > 0.0001"),
                   valores))
    return {};
  // Added only now because the first query has no :PCODPROD to bind.
  valores.append({QStringLiteral("PCODPROD"), codProd});
  TConsulta q(conexao);
  nfe::abrir(q, QStringLiteral("SELECT PERCDIFERIM, VALORICMSDIFERIM FROM NFSAIDI WHERE CODPROD = :PCODPROD AND ") + filtro,
             valores);
  // Repeats the 0.0001 threshold for this product, since the first query only proved that some
  // item of the invoice has deferral. A product at 0 on an invoice where another is deferred gets
  // no text.
  if (q.IsEmpty() || !(q.Fields(0).AsFloat() > 0.0001)) return {};
  return QStringLiteral("Perc. Diferim. ") + FFormataValor(QStringLiteral("##0.0000"), q.Fields(0).AsFloat()).trimmed() +
         QStringLiteral("% Vlr. Diferido R$") + nfe::moeda(q.Fields(1).AsFloat());
}

// Tells whether the ANP code is in the single-phase table and, if so, hands over its taxable unit.
// `unidade` is written only when the result is true, so a caller may load it with a default
// beforehand.
bool TClassGerarXmlNfe::FUnidadeTributavelMonofasico(TConexaoBanco* conexao, const QString& codProdAnp,
                                                     QString& unidade)
{
  if (codProdAnp.trimmed().isEmpty()) return false;
  return dcComPrefixo(QStringLiteral("Falha ao verificar tipo de operação."), [&] {
    TConsulta q(conexao);
    nfe::abrir(q,
               QStringLiteral("SELECT UNIDADETRIB FROM PRODUTOANP WHERE CODPRODANP = :PANP AND ANPMONOFASICO = 1"),
               {{QStringLiteral("PANP"), codProdAnp.trimmed()}});
    if (q.IsEmpty()) return false;
    unidade = q.Fields(0).AsString().trimmed();
    return true;
  }, QString());
}

// Both conditions must hold: the ANP code is marked single-phase and its GERAORIGCOMB is 1.
bool TClassGerarXmlNfe::FGeraOrigemCombustivel(const TSessaoNFe& sessao, const QString& codProdAnp)
{
  // Under the NFC module the answer is false whatever the table says, and no query is made.
  if (codProdAnp.trimmed().isEmpty() || sessao.codigoModulo == QLatin1String("NFC")) return false;
  return dcComPrefixo(QStringLiteral("Falha ao verificar Origem Combustivel ANP Monofasico."), [&] {
    return nfe::texto(sessao.conexao,
                      QStringLiteral("SELECT GERAORIGCOMB FROM PRODUTOANP WHERE CODPRODANP = :PANP AND ANPMONOFASICO = 1"),
                      {{QStringLiteral("PANP"), codProdAnp.trimmed()}})
             .toInt() == 1;
  }, QString());
}
