// The det groups of an NF-e: one per item of the issued invoice, with prod,
// its specific groups, the taxes, impostoDevol and infAdProd, and the running
// totals the totals group writes. Notes without goods get the synthetic item
// of UClassGerarXmlNfeSintetico.cpp instead.
#include "UClassGerarXmlNfe.h"
#include "UCamposNFe.h"
#include "UConsultasNFe.h"
#include "commerce/invoices/UInfoImportacaoNFE.h"
#include "commerce/orders/USatelitesPedido.h"
#include "commerce/products/UClassProdutoDAO.h"
#include "commerce/products/UGruposUnidadesDao.h"
#include "commerce/products/UUnidades.h"
#include "commerce/taxes/UImpostoBO.h"
#include "core/base/UExcecao.h"
#include "core/funcoes/UFuncoesTexto.h"
#include "core/funcoes/UNumeros.h"
#include <memory>

namespace {

using G = TClassGerarXmlNfe;

using nfe::campo;
using nfe::numero;

// Whether the tax situation asks for the CEST: by the CSOSN for Simples
// Nacional, else by the CST.
bool detCstExigeCest(const QString& csosn, const QString& cst, bool simples)
{
  if (simples) {
    // A four-character CSOSN loses its leading origin digit, so "0500" is looked up as "500". A
    // three-character one is used as it is.
    const QString c = csosn.size() == 4 ? csosn.mid(1) : csosn;
    return QStringList{"201", "202", "203", "500", "900"}.contains(c);
  }
  // The same for the CST: "060" becomes "60" before the lookup.
  const QString c = cst.size() == 3 ? cst.mid(1) : cst;
  return QStringList{"10", "30", "60", "70", "90"}.contains(c);
}

QString detParametro(TConexaoBanco* cn, const QString& sql, const QString& codEmpresa = {})
{
  // The test is for a null string, not an empty one. An omitted argument runs the SQL without
  // parameters, while an empty but non-null code is still bound to PCODEMPRESA.
  return codEmpresa.isNull() ? nfe::texto(cn, sql, {})
                             : nfe::texto(cn, sql, {{QStringLiteral("PCODEMPRESA"), codEmpresa}});
}

int detInteiroParadiv(TConexaoBanco* cn, const QString& chave, const QString& codEmpresa = {})
{
  // Without a branch the value comes from the general table PARADIV, with one from PARADIVEMP.
  // Text that is not an integer, the empty one included, becomes 0, so callers that test for 1
  // read it as switched off.
  if (codEmpresa.isEmpty())
    return nfe::texto(cn, QStringLiteral("SELECT CAMPOINTEGER FROM PARADIV WHERE ID_DESCRICAO = :PCHAVE"),
                      {{QStringLiteral("PCHAVE"), chave}})
      .toInt();
  return nfe::texto(cn,
                    QStringLiteral("SELECT CAMPOINTEGER FROM PARADIVEMP WHERE ID_DESCRICAO = :PCHAVE AND "
                                   "ID_CODEMPRESA = :PCODEMPRESA"),
                    {{QStringLiteral("PCHAVE"), chave}, {QStringLiteral("PCODEMPRESA"), codEmpresa}})
    .toInt();
}

// The product's columns the items read, and the tables they come from.
const QString kDetColunasProduto = QStringLiteral(
  "P.DESCRICAO, P.DESCRICAO2, P.DESCRICAO3, P.TIPOPROD, P.GRADE, P.CONTROLESERIE, P.REFERENCIA, P.REFFABRICANTE, "
  "P.CODCEST, P.UNIDADESAIDA, P.ENVIARGTIN, P.SOLICITA_QUANTIDADE_ADICIONAL, P.TIPOLISTA, "
  "CASE WHEN P.ESCALARELEVANTE = 1 THEN 'S' ELSE 'N' END AS ESCALARELEVANTE, C.CODIGONCM, F.CGCCPF, "
  "D.PRECOMAXVENDA, COALESCE(D.VLRPAUTAFISCAL, 0) AS VLRPAUTAFISCAL, D.INCIDEMPDOBEM");
// Left joins keep a product that has no tax classification, manufacturer or detail row. Its
// columns from those tables are then null.
const QString kDetJuncoesProduto = QStringLiteral(
  " LEFT JOIN CLASFISC C ON C.CODCLASFIS = P.CODCLASFIS LEFT JOIN CADFABR F ON F.CODFABRIC = P.CODFABRIC "
  "LEFT JOIN PRODUTODETALHE D ON D.CODPROD = P.CODPROD");

// The grade of an item's product as the description reads it.
struct TDetGrade {
  // False when the product is not linked to the grade. The two texts below are then not used for
  // the description.
  bool achou = false;
  QString descricao, completa;
};

QString detChaveGrade(const QString& codProd, const QString& codGrade)
{
  // The separator keeps pairs apart that would read the same when joined: "12" with "3" and "1"
  // with "23" give different keys. Both codes are trimmed, so padding in one table does not cause
  // a miss.
  return codProd.trimmed() + u'\x1f' + codGrade.trimmed();
}

// What the loop reads once per document.
struct TParametrosDet {
  bool issRetido = false;
  // A blank parameter also counts as true.
  bool gradeSped = true;
  bool gradeCompleta = false;
  bool produto3Descricoes = false;
  // Compared as text with "0" and "1", so an empty value sorts below "0" and behaves as no
  // concatenation, except where the code asks for exactly "0".
  QString concatenar;          // PARATLM.CONCATENAR_PRODUTO_GRADE as text
  bool impReferencia = false;  // PARANFE.IMPREFERENCIA
  bool imRefFabricante = false;
  bool layout400 = false;      // PARANFE.VERSAOLAYOUT of the logged branch
  bool enviarSemGtin = false;  // PARADIVEMP ENVIARSEMGTIN of the invoice's branch
  bool usaExTipi = false;
  // Chooses the source of the bar code: 1 the manufacturer's reference, 2 the code of the grade, 3
  // the code of the item's unit, anything else REFERENCIA.
  int modoReferencia = 0;
  bool truncar = false;
  // Decides whether an item must carry a CSOSN or a CODTRIBUT. It is read for the logged branch,
  // unlike crt, which belongs to the invoice's branch.
  bool simplesLogada = false;  // regime "S" and CODREGTRIBUT not "2" of the logged branch
  bool usarIpi = false;        // FILIAIS.USARIPI of the logged branch
  bool devolucaoCompra = false, devolucaoVenda = false;
  bool emiteVeiculo = false;
  QString gruposVeiculo;
  QString ufsDifalSimples;
  bool quantidadeAdicional = false;
  QString finalidade;          // of the operation and the origin number, when there is one
};

} // namespace

QString TClassGerarXmlNfe::FSqlProdutosNota()
{
  // CODPRODNOTA comes from the product and CODPRODITEM from the invoice item. For an item whose
  // product does not exist the first is null and the second is still filled. In the same way a
  // null CODPRODGRADE tells that the product has no such grade.
  return QStringLiteral("SELECT P.CODPROD AS CODPRODNOTA, ") + kDetColunasProduto +
         QStringLiteral(", I.CODPROD AS CODPRODITEM, I.CODGRADE AS CODGRADEITEM, PG.CODPROD AS CODPRODGRADE, "
                        "G.DESCRICAO AS DESCGRADE, G.DESCGRADECOMPLETA FROM NFSAIDI I LEFT JOIN PRODUTO P ON "
                        "P.CODPROD = I.CODPROD") +
         kDetJuncoesProduto +
         QStringLiteral(" LEFT JOIN PRODGRADE PG ON PG.CODPROD = I.CODPROD AND PG.CODGRADE = I.CODGRADE LEFT JOIN "
                        "GRADE G ON G.CODGRADE = PG.CODGRADE WHERE I.CODEMPRESA = :PCODEMPRESA AND I.NUMNF = "
                        ":PNUMNF AND I.SERIE = :PSERIE");
}

void TClassGerarXmlNfe::PRegistrarDetalhamento()
{
  // Copies what the items need out of the assembly state into a TEntradaDet. The session, context,
  // header and items are dereferenced without a test, so they must be set before this group runs.
  // A missing branch only leaves the municipality empty, and infoImportacao is a borrowed pointer
  // that stays owned by the assembly.
  PRegistrarGrupo(TGrupoNFe::Det, [](TMontagemNFe& m) {
    TEntradaDet e;
    e.tpNF = m.tpNF;
    e.codMunicipio = m.filial ? m.filial->codMunicipio : QString();
    e.codEmpresa = m.codEmpresa;
    e.numNFOrigem = m.textoIde;
    e.infoImportacao = m.infoImportacao.get();
    e.ipiIncideFrete = m.ipiIncideFrete;
    e.exportacao = m.exportacao;
    e.valorAproxTributos = m.valorAproxTributos;
    PGravarDetalhamentoProduto(*m.sessao, *m.contexto, m.documento, m.infNFe, *m.cabecalho, *m.itens, e, m.totais,
                               m.erro);
  });
}

void TClassGerarXmlNfe::PGravarDetalhamentoProduto(const TSessaoNFe& sessao, TContextoNFe& contexto,
                                                   xmlDocPtr doc, xmlNodePtr infNFe, const TConsulta& cab,
                                                   TConsulta& itens, const TEntradaDet& entrada, TTotaisNFe& totais,
                                                   QString& erro)
{
  // An empty erro at the end means success. On failure the det nodes already attached and the
  // totals already summed stay as they are, so the caller has to look at erro before it uses
  // either.
  erro.clear();
  TConexaoBanco* cn = sessao.conexao;
  const nfe::TMemoDocumento memo;
  const QString codEmpresa = entrada.codEmpresa;
  const QString numNf = campo(cab, "NUMNF");
  const QString serie = campo(cab, "SERIE");
  const QString codOper = campo(cab, "CODOPER");
  const QString tipoPedido = campo(cab, "TIPOPEDIDO").trimmed();
  const QString codPedido = campo(cab, "CODPEDIDO").trimmed();
  // Changes several steps below: the DI is written without an addition, the II group is left out,
  // vUnTrib is 0 and the NCM keeps the product's code.
  const bool complementoImportacao =
    campo(cab, "TPOPERACAO") == QLatin1String("D") && cab.FieldByName(QStringLiteral("NOTACOMPLEMENTOIMPORTACAO")).AsInteger() == 1;
  // Failures inside, such as a missing product or addition, arrive as exceptions and are turned
  // into erro by the handlers at the end.
  try {
    // Preparation.
    TParametrosDet par;
    par.issRetido = !cab.FieldByName(QStringLiteral("VALORISSRETIDO")).IsNull() && numero(cab, "VALORISSRETIDO") > 0;
    const QString sped = FCampoParamSped(cn, codEmpresa, QStringLiteral("SPEDDETALHAMENTODEGRADE")).trimmed();
    par.gradeSped = sped.isEmpty() || sped == QLatin1String("S");
    const auto paranfe = [&](const char* coluna, const QString& empresa) {
      // A column name cannot be a bound parameter, so it is put into the SQL text. Pass literals
      // here, as the calls below do.
      return detParametro(cn, QStringLiteral("SELECT %1 FROM PARANFE WHERE CODEMPRESA = :PCODEMPRESA").arg(QLatin1String(coluna)),
                          empresa)
        .trimmed();
    };
    par.gradeCompleta = paranfe("IMPDESCPRODGRADECOMPL", codEmpresa) == QLatin1String("S");
    const QString crt = FCodigoRegimeTributario(sessao, codEmpresa);
    // A value the context already holds is kept; the operation is asked only when it is empty.
    if (contexto.tipoAjuste.isEmpty()) contexto.tipoAjuste = FTipoAjusteOperacao(cn, codOper);
    double percPis = 0, percCofins = 0;
    QString erroPis;
    PObterPercentualPisCofins(cn, codEmpresa, entrada.tpNF, percPis, percCofins, erroPis);
    // A failure here ends the document before any item is built.
    if (!erroPis.isEmpty()) {
      erro = erroPis;
      return;
    }
    par.produto3Descricoes = detParametro(cn, QStringLiteral("SELECT PRODUTO3DESCRICOES FROM PARANF")).trimmed() == QLatin1String("S");
    par.concatenar = detParametro(cn, QStringLiteral("SELECT CONCATENAR_PRODUTO_GRADE FROM PARATLM")).trimmed();
    // These sums are built up item by item, so they must start from zero, and before the synthetic
    // item receives totais. The PIS and COFINS sums are not reset here and add to what totais
    // already holds.
    totais.produtos = 0;
    totais.descontos = 0;
    totais.servicos = 0;
    contexto.somaIcmsOPAnterior = 0;
    // The items, and whether any of them has a deferral: without one no item
    // of the invoice has a deferral text to look for.
    const TCampo* percDiferim = itens.FindField(QStringLiteral("PERCDIFERIM"));
    // Starts as true when the query has no PERCDIFERIM column: the items then cannot rule a
    // deferral out, so the text is looked up for each of them.
    bool algumDiferimento = percDiferim == nullptr;
    // The count is needed before the main loop because the last item takes the discount remainder.
    // The pass ends with First(), which leaves the items at the start for the code that follows.
    const int quantidade = [&] {
      int n = 0;
      itens.First();
      while (!itens.Eof()) {
        ++n;
        if (percDiferim && percDiferim->AsFloat() > 0.0001) algumDiferimento = true;
        itens.Next();
      }
      itens.First();
      return n;
    }();

    // The notes without goods.
    if (FGerarItemSintetico(sessao, contexto, doc, infNFe, cab, itens, entrada, crt, totais, erro)) {
      // True means the synthetic item stands in for all the items, and the loop below must not
      // run.
      totais.itemSintetico = true;
      return;
    }
    // False has two meanings: with a message the synthetic item failed, without one the invoice
    // goes on with its ordinary items.
    if (!erro.isEmpty()) return;

    // The remaining parameters are read only now, so a note that got the synthetic item does not
    // pay for these queries.
    par.impReferencia = paranfe("IMPREFERENCIA", codEmpresa) == QLatin1String("S");
    par.imRefFabricante = paranfe("IMREFFABRICANTE", codEmpresa) == QLatin1String("S");
    // Mind the branch passed in each call: layout, EXTIPI, regime and IPI use follow the logged
    // branch, while references, GTIN and truncation follow the branch of the invoice.
    par.layout400 = paranfe("VERSAOLAYOUT", sessao.codEmpresaLogada) == QLatin1String("4.00");
    par.enviarSemGtin = detInteiroParadiv(cn, QStringLiteral("ENVIARSEMGTIN"), codEmpresa) == 1;
    par.usaExTipi = detInteiroParadiv(cn, QStringLiteral("USAEXTIPI"), sessao.codEmpresaLogada) == 1;
    par.modoReferencia = FModoReferencia(sessao);
    par.truncar = FTruncarValores(cn, codEmpresa, serie, numNf);
    par.simplesLogada = FRegimeTributarioFilial(cn, sessao.codEmpresaLogada) == 1 &&
                        paranfe("CODREGTRIBUT", sessao.codEmpresaLogada) != QLatin1String("2");
    par.usarIpi = detParametro(cn, QStringLiteral("SELECT USARIPI FROM FILIAIS WHERE CODEMPRESA = :PCODEMPRESA"),
                               sessao.codEmpresaLogada)
                    .trimmed() == QLatin1String("S");
    par.devolucaoCompra = FDevolucaoCompra(cn, codOper);
    par.devolucaoVenda = FDevolucaoVenda(cn, codOper);
    par.emiteVeiculo = detInteiroParadiv(cn, QStringLiteral("EMITENFVEICULO")) == 1;
    par.gruposVeiculo = nfe::texto(cn, QStringLiteral("SELECT CAMPOSTRING FROM PARADIV WHERE ID_DESCRICAO = :PCHAVE"),
                                   {{QStringLiteral("PCHAVE"), QStringLiteral("EMITENFVEICULOGRUPO")}});
    par.ufsDifalSimples = nfe::texto(cn, QStringLiteral("SELECT CAMPOSTRING FROM PARADIV WHERE ID_DESCRICAO = :PCHAVE"),
                                     {{QStringLiteral("PCHAVE"), QStringLiteral("UF_GERARDIFALSIMPLESNACIONAL")}});
    par.quantidadeAdicional =
      detParametro(cn, QStringLiteral("SELECT UTILIZA_QUANTIDADE_ADICIONAL FROM PARATLM")).toInt() > 0;
    // Two values matter below: "4" keeps the product's NCM on a note with an origin number, and
    // "1" is needed for the ST simulation.
    par.finalidade = FFinalidadeNFe(cn, codOper, entrada.numNFOrigem, contexto);
    const QString ufFilial = FFilial(cn, sessao.codEmpresaLogada).estado;
    // Written where no valid GTIN may be sent. Both conditions are needed for "SEM GTIN";
    // otherwise the tags receive an empty text.
    const QString fallbackGtin = par.layout400 && par.enviarSemGtin ? QStringLiteral("SEM GTIN") : QString();

    // The products and grades of the invoice's items, read once for the
    // document; an item outside them is read alone.
    const nfe::TValores chaveNota = {{QStringLiteral("PCODEMPRESA"), campo(cab, "CODEMPRESA")},
                                     {QStringLiteral("PNUMNF"), numNf},
                                     {QStringLiteral("PSERIE"), serie}};
    // Two queries, so that reading a single product outside the list does not disturb the open
    // rows of produtosNota.
    TConsulta produtosNota(cn), produtoAvulso(cn);
    nfe::abrir(produtosNota, FSqlProdutosNota(), chaveNota);
    // One row per item: the first row of each product, and each item's grade.
    QHash<QString, int> linhaProduto;
    QHash<QString, TDetGrade> grades;
    for (int i = 0; !produtosNota.Eof(); produtosNota.Next(), ++i) {
      const QString codProd = campo(produtosNota, "CODPRODNOTA").trimmed();
      // A null CODPRODNOTA is an item without a product. It stays out of the map, so the search
      // below falls to the single read and ends in the error for a product not found.
      if (!produtosNota.FieldByName(QStringLiteral("CODPRODNOTA")).IsNull() && !linhaProduto.contains(codProd))
        linhaProduto.insert(codProd, i);
      const QString chave = detChaveGrade(campo(produtosNota, "CODPRODITEM"), campo(produtosNota, "CODGRADEITEM"));
      if (grades.contains(chave)) continue;
      TDetGrade linha;
      // Being linked to the grade is what counts, even if the GRADE row itself is missing and both
      // texts are empty.
      linha.achou = !produtosNota.FieldByName(QStringLiteral("CODPRODGRADE")).IsNull();
      linha.descricao = campo(produtosNota, "DESCGRADE");
      linha.completa = campo(produtosNota, "DESCGRADECOMPLETA");
      grades.insert(chave, linha);
    }
    int linhaAtual = int(linhaProduto.size());
    // The product's row; none when the product does not exist.
    const auto buscarProduto = [&](const QString& codProd) -> const TConsulta* {
      // The pointer returned refers to one of two shared queries, not to a copy. The next call may
      // move or reopen it, so an item has to finish with its product before the next one is looked
      // up.
      const auto it = linhaProduto.constFind(codProd.trimmed());
      if (it == linhaProduto.cend()) {
        nfe::abrir(produtoAvulso,
                   QStringLiteral("SELECT P.CODPROD AS CODPRODNOTA, ") + kDetColunasProduto + QStringLiteral(" FROM PRODUTO P") +
                     kDetJuncoesProduto + QStringLiteral(" WHERE P.CODPROD = :PCODPROD"),
                   {{QStringLiteral("PCODPROD"), codProd}});
        return produtoAvulso.IsEmpty() ? nullptr : &produtoAvulso;
      }
      if (it.value() < linhaAtual) {
        produtosNota.First();
        linhaAtual = 0;
      }
      for (; linhaAtual < it.value(); ++linhaAtual) produtosNota.Next();
      return &produtosNota;
    };
    // Whether the order has free descriptions at all.
    const bool pedidoComLivre =
      (tipoPedido.isEmpty() && codPedido.isEmpty()) ||
      nfe::existe(cn,
                  QStringLiteral("SELECT FIRST 1 1 FROM PRDNCAD WHERE CODEMPRESA = :PCODEMPRESA AND TIPOPEDIDO = "
                                 ":PTIPOPEDIDO AND CODPEDIDO = :PCODPEDIDO"),
                  {{QStringLiteral("PCODEMPRESA"), campo(cab, "CODEMPRESA")}, {QStringLiteral("PTIPOPEDIDO"), tipoPedido},
                   {QStringLiteral("PCODPEDIDO"), codPedido}});
    // Shared by all the searches. After a hit it stays open on the row found, and the description
    // step reads DESCLIVRE from it.
    TConsulta livre(cn);
    livre.setSQL(QStringLiteral("SELECT DESCLIVRE FROM PRDNCAD WHERE CODEMPRESA = :PCODEMPRESA AND TIPOPEDIDO = "
                                ":PTIPOPEDIDO AND CODPEDIDO = :PCODPEDIDO AND CODPROD = :PCODPROD AND ID_ITEM = :PID_ITEM"));
    const auto buscarLivre = [&](const QString& empresa, const QString& tipo, const QString& pedido,
                                 const QString& codProd, int idItem) {
      nfe::abrir(livre, livre.SQL().Text(),
                 {{QStringLiteral("PCODEMPRESA"), empresa}, {QStringLiteral("PTIPOPEDIDO"), tipo},
                  {QStringLiteral("PCODPEDIDO"), pedido}, {QStringLiteral("PCODPROD"), codProd},
                  {QStringLiteral("PID_ITEM"), idItem}});
      // True leaves livre on the matching row; a further call replaces that row.
      return !livre.IsEmpty();
    };

    // The context outlives this call, so the sum is cleared before the first linked order is
    // added.
    contexto.totalServicosPedido = 0;
    bool servicosPedidoSomados = false;
    // Declared outside the loop on purpose: a city found for one service item carries over to the
    // next ones.
    QString municipio = entrada.codMunicipio;
    // The sum of the discounts before rounding. Compared with totais.descontos, which sums the
    // rounded ones, it shows the cents lost.
    double somaDescontosBrutos = 0;
    // Gives nItem, starting at 1, and marks the last item when it reaches quantidade.
    int contador = 1;
    for (itens.First(); !itens.Eof(); itens.Next(), ++contador) {
      const TConsulta& it = itens;
      const QString codProd = campo(it, "CODPROD");
      const QString codGrade = campo(it, "CODGRADE");
      const int idItem = it.FieldByName(QStringLiteral("ID_ITEM")).AsInteger();
      const TConsulta* const linhaDoProduto = buscarProduto(codProd);
      if (!linhaDoProduto) throw EErro(QStringLiteral("Produto %1 não encontrado.").arg(codProd));
      // A reference into the shared query: it is valid until buscarProduto is called again, which
      // happens at the next item.
      const TConsulta& produto = *linhaDoProduto;
      // 1. PIS and COFINS
      const bool mpDoBem = campo(produto, "INCIDEMPDOBEM").toInt() == 1;
      const double aliqPis = mpDoBem ? 0 : numero(it, "ALIQPIS");
      const double aliqCofins = mpDoBem ? 0 : numero(it, "ALIQCOFINS");
      const QString cstPis = mpDoBem ? QStringLiteral("09") : campo(it, "CSTPIS");
      const QString cstCofins = mpDoBem ? QStringLiteral("09") : campo(it, "CSTCOFINS");
      // This flag looks at the product type alone. itemIcms further down also looks at the ISS
      // rate, so an item that is not a service can still be taxed by ISS; the two are not
      // interchangeable.
      const bool servico = campo(produto, "TIPOPROD").trimmed() == QLatin1String("S");
      // 2. det
      xmlNodePtr det = FCriarElemento(doc, "det");
      // The position in this loop is written, not ID_ITEM, so the numbers run without gaps.
      PAdicionarAtributo(doc, det, QStringLiteral("nItem"), QString::number(contador));
      // 3. the order's free description
      bool achouLivre = false;
      // With an order in the header the text is searched there, and pedidoComLivre saves one query
      // per item when that order has no free texts. Without one, the orders linked in NFEPEDI are
      // tried.
      if (!tipoPedido.isEmpty() || !codPedido.isEmpty()) {
        achouLivre = pedidoComLivre && buscarLivre(campo(cab, "CODEMPRESA"), tipoPedido, codPedido, codProd, idItem);
      } else {
        TConsulta vinculos(cn);
        nfe::abrir(vinculos,
                   QStringLiteral("SELECT * FROM NFEPEDI WHERE CODEMPRESA = :PCODEMPRESA AND SERIE = :PSERIE AND "
                                  "NUMNF = :PNUMNF"),
                   {{QStringLiteral("PCODEMPRESA"), campo(cab, "CODEMPRESA")}, {QStringLiteral("PSERIE"), serie},
                    {QStringLiteral("PNUMNF"), numNf}});
        if (!vinculos.IsEmpty()) {
          // The linked order's services count once for the document, not once per item.
          if (!servicosPedidoSomados)
            contexto.totalServicosPedido +=
              FTotalServicosPedido(cn, campo(vinculos, "CODPEDIDO"), campo(vinculos, "CODEMPRESA"));
          servicosPedidoSomados = true;
          // Stops at the first linked order that has a free text for the item. vinculos moves on
          // once more after the hit, but livre is a different query and keeps the row found.
          for (; !vinculos.Eof() && !achouLivre; vinculos.Next())
            achouLivre = buscarLivre(campo(vinculos, "CODEMPRESA"), QStringLiteral("51"),
                                     campo(vinculos, "CODPEDIDO"), codProd, idItem);
        }
      }
      // 4. the description
      QString descricao;
      // The free text has priority, then the three product descriptions if configured, then
      // DESCRICAO. Line breaks become blanks, and a free text that is blank after trimming falls
      // through to the next source.
      if (achouLivre) descricao = campo(livre, "DESCLIVRE").replace(QStringLiteral("\r\n"), QStringLiteral(" ")).trimmed();
      if (descricao.isEmpty() && par.produto3Descricoes)
        descricao = campo(produto, "DESCRICAO") + u' ' + campo(produto, "DESCRICAO2") + u' ' +
                    campo(produto, "DESCRICAO3");
      if (descricao.isEmpty()) descricao = campo(produto, "DESCRICAO");
      // A free text found for the item suppresses the serial numbers, even when that text is
      // empty.
      if (!achouLivre && campo(produto, "CONTROLESERIE").trimmed() == QLatin1String("S")) {
        QString series = FNumerosSerie(cn, campo(cab, "CODEMPRESA"), tipoPedido, codPedido, codProd, idItem);
        const QString importado = campo(cab, "CODPEDIDOIMPORTADO").trimmed();
        // The serial numbers may belong to the order this one was imported from. It is tried first
        // with the same item number, then with the number the item has in that order.
        if (series.isEmpty() && !importado.isEmpty()) {
          const QString empImp = campo(cab, "CODEMPRESAIMPORTADO"), tipoImp = campo(cab, "TIPOPEDIDOIMPORTADO");
          series = FNumerosSerie(cn, empImp, tipoImp, importado, codProd, idItem);
          if (series.isEmpty())
            series = FNumerosSerie(cn, empImp, tipoImp, importado, codProd, FIdItemPedidoImportado(cn, cab, codProd, idItem));
        }
        if (!series.trimmed().isEmpty()) descricao += QStringLiteral(" No.Serie(s) - ") + series;
      }
      QString codProdGrade;
      // Reads as: append the grade when the SPED parameter is on or when concatenation is above
      // "0". Only with both off does the description stay without it.
      if (!(!par.gradeSped && par.concatenar <= QLatin1String("0"))) {
        const QString grade = campo(produto, "GRADE").trimmed();
        // GRADE "0" and grade code "0000" both mark an item without a grade.
        if (grade != QLatin1String("0") && codGrade != QLatin1String("0000")) {
          TDetGrade g;
          if (const auto achada = grades.constFind(detChaveGrade(codProd, codGrade)); achada != grades.cend()) {
            g = achada.value();
          } else {
            // For a grade that was not among the rows read at the start. A pair the first query
            // did return without a link is already in the map as not found and is not searched
            // again.
            TConsulta q(cn);
            nfe::abrir(q,
                       QStringLiteral("SELECT G.DESCRICAO, G.DESCGRADECOMPLETA FROM PRODGRADE PG LEFT JOIN GRADE G ON "
                                      "G.CODGRADE = PG.CODGRADE WHERE PG.CODPROD = :PCODPROD AND PG.CODGRADE = :PCODGRADE"),
                       {{QStringLiteral("PCODPROD"), codProd}, {QStringLiteral("PCODGRADE"), codGrade}});
            g.achou = !q.IsEmpty();
            if (g.achou) {
              g.descricao = campo(q, "DESCRICAO");
              g.completa = campo(q, "DESCGRADECOMPLETA");
            }
          }
          // Reads one text of half a grade code. The column is inserted into the SQL, so only
          // literals may be passed; the half and its division are bound.
          const auto subgrade = [&](const QString& parte, const QString& divisao, const char* coluna) {
            return nfe::texto(cn,
                              QStringLiteral("SELECT %1 FROM SUBGRADE WHERE CODSUBGRADE = :PCOD AND TIPODIVISAO = :PDIV")
                                .arg(QLatin1String(coluna)),
                              {{QStringLiteral("PCOD"), parte}, {QStringLiteral("PDIV"), divisao}})
              .trimmed();
          };
          // GRADE "3" is made of two halves: "0512" looks up "05" in division 1 and "12" in
          // division 2 and joins them with " - ". Other kinds use the description of the grade
          // itself.
          QString descGrade = grade == QLatin1String("3")
                                ? subgrade(codGrade.left(2), QStringLiteral("1"), "DESCSUBGRADE") + QStringLiteral(" - ") +
                                    subgrade(codGrade.mid(2, 2), QStringLiteral("2"), "DESCSUBGRADE")
                                : (g.achou ? g.descricao.trimmed() : QString());
          descricao = (descricao + (par.concatenar > QLatin1String("0") ? QStringLiteral(" - ") : QStringLiteral(" ")) +
                       descGrade)
                        .trimmed();
          // Here the complete text replaces the whole description, including a free text or serial
          // numbers added before. If the halves of the code have complete texts, they win over
          // that of the grade.
          if (par.concatenar < QLatin1String("1") && par.gradeCompleta) {
            const QString completa = g.achou ? g.completa.trimmed() : QString();
            if (!completa.isEmpty()) descricao = completa;
            const QString descCompleta = (subgrade(codGrade.left(2), QStringLiteral("1"), "DESCSUBGRADECOMPLETA") +
                                          u' ' + subgrade(codGrade.mid(2, 2), QStringLiteral("2"), "DESCSUBGRADECOMPLETA"))
                                           .trimmed();
            if (!descCompleta.isEmpty()) descricao = descCompleta;
          }
        }
      }
      // Depends on concatenation alone, not on the grade text above: product "1234" with grade
      // "0512" gives the cProd "12340512".
      if (par.concatenar > QLatin1String("0") && !codProd.trimmed().isEmpty() && !codGrade.trimmed().isEmpty())
        codProdGrade = codProd.trimmed() + codGrade.trimmed();
      // Runs before the cut at 120, so the length is measured on the text that is really written.
      descricao = nfe::limpo(descricao);
      // 5. prod and cProd
      xmlNodePtr prod = FCriarElemento(doc, "prod");
      const QString referencia = campo(produto, "REFERENCIA");
      // The reference takes the place of the code only when concatenation is exactly "0"; an empty
      // parameter does not qualify. It is limited to 20 characters.
      if (par.impReferencia && par.concatenar == QLatin1String("0") && !referencia.trimmed().isEmpty())
        nfe::tag(doc, prod, "cProd", referencia.left(20));
      else
        nfe::tag(doc, prod, "cProd", codProdGrade.isEmpty() ? codProd : codProdGrade);
      // 6-7. GTIN
      const QString unidadeProduto = campo(produto, "UNIDADESAIDA").trimmed();
      const QString unidadeItem = campo(it, "UNIDADESAIDA").trimmed();
      // True when the item is sold in another unit than the product's own. It then needs a bar
      // code for the sale unit and, further down, a conversion to the taxable unit.
      const bool unidadeMudou = unidadeProduto != unidadeItem;
      QString r, sVenda;
      // r is the code of the product and sVenda that of the unit sold. A service leaves both
      // empty.
      if (!servico) {
        switch (par.modoReferencia) {
        case 1: r = campo(produto, "REFFABRICANTE"); break;
        case 2: r = pesquisaproduto::TClassProdutoDAO::FBuscaCodBarraGrade(cn, codProd, codGrade); break;
        case 3:
          r = FCodigoBarrasUnidade(cn, codProd, unidadeItem);
          if (r.trimmed().isEmpty()) r = referencia;
          break;
        default: r = referencia;
        }
        // Without a code of its own, the sale unit uses the product's code.
        if (unidadeMudou) {
          sVenda = FCodigoBarrasUnidade(cn, codProd, unidadeItem);
          if (sVenda.isEmpty()) sVenda = r;
        }
      }
      r = r.trimmed();
      sVenda = sVenda.trimmed();
      const auto gtinValido = [](const QString& c) {
        return TFuncoesTexto::FValidaGtin(c) && TFuncoesTexto::FValidaPrefixoGtin(c);
      };
      // cEAN describes the unit sold, so it takes sVenda when the units differ. cEANTrib further
      // down stays with r.
      const QString candidato = unidadeMudou ? sVenda : r;
      const bool valido = gtinValido(candidato);
      const bool enviar = produto.FieldByName(QStringLiteral("ENVIARGTIN")).AsInteger() == 1;
      nfe::tag(doc, prod, "cEAN", valido && enviar ? candidato : fallbackGtin);
      // 8. xProd, cut at 120 on the last blank
      QString adicional;
      // Index 120 lies just outside the part searched for a blank below. A blank there, with more
      // text after it, becomes "_" and passes into the overflow with the words it joins.
      if (descricao.size() > 121 && descricao.at(120) == u' ' && !descricao.mid(121, 100).trimmed().isEmpty())
        descricao[120] = u'_';
      if (descricao.size() > 120) {
        // With the last blank at index 113, xProd gets the first 113 characters and the rest opens
        // infAdProd. Without a blank, or with one only at index 0, the text is cut hard at 120.
        const int branco = descricao.left(120).lastIndexOf(u' ');
        const int corte = branco > 0 ? branco : 120;
        adicional = descricao.mid(corte).trimmed();
        descricao = descricao.left(corte).trimmed();
      }
      nfe::tag(doc, prod, "xProd", descricao);
      // 9. NCM
      const QString ncm = campo(produto, "CODIGONCM");
      // A note that refers to an origin number counts as a complement here, unless its purpose is
      // "4".
      const bool ncmDoComplemento = !entrada.numNFOrigem.isEmpty() && par.finalidade != QLatin1String("4");
      // Services and complements get "00" in place of the code. A value complement and an import
      // complement are the exceptions and keep the product's NCM.
      if (!servico && !ncmDoComplemento) nfe::tag(doc, prod, "NCM", ncm);
      else nfe::tag(doc, prod, "NCM", contexto.complementoValor == 1 || complementoImportacao ? ncm : QStringLiteral("00"));
      // 10. CEST
      const QString cest = campo(produto, "CODCEST").trimmed();
      // The origin digit is dropped here already: CODCSOSN "0500" gives "500" and CODTRIBUT "060"
      // gives "60". crt decides which of the two is looked at.
      if (!cest.isEmpty() &&
          detCstExigeCest(campo(it, "CODCSOSN").mid(1, 3), campo(it, "CODTRIBUT").mid(1, 2), crt == QLatin1String("1"))) {
        nfe::tag(doc, prod, "CEST", cest);
        if (par.layout400) {
          const QString escala = campo(produto, "ESCALARELEVANTE");
          nfe::tag(doc, prod, "indEscala", escala);
          // The manufacturer is named only for goods marked "N", and its number goes out without
          // punctuation.
          if (escala == QLatin1String("N"))
            nfe::tag(doc, prod, "CNPJFab", campo(produto, "CGCCPF").remove(u'.').remove(u'/').remove(u'-'));
        }
      }
      // 11-13. cBenef, EXTIPI, CFOP
      const QString beneficio = campo(it, "CODIGOBENEFICIO").trimmed();
      if (!beneficio.isEmpty()) nfe::tag(doc, prod, "cBenef", beneficio);
      const QString exTipi = campo(it, "CODIGOEXTIPI").trimmed();
      if (!exTipi.isEmpty() && par.usaExTipi) nfe::tag(doc, prod, "EXTIPI", TFuncoesTexto::FZeroEsquerda(exTipi, 2));
      nfe::tag(doc, prod, "CFOP", campo(it, "CFOP"));
      // 14-15. quantity, price and value
      double q = FArredonda(numero(it, "QTDE"), 4);
      double p = FArredonda(numero(it, "PRECOUNIT"), 10);
      // The two ways differ by a cent: 3 times 1.2366 is 3.7098, which gives 3.70 truncated and
      // 3.71 rounded.
      const double v = par.truncar ? FTruncarDecimais(2, q * p) : FArredondaDecimais(q * p, 2);
      const double aliqIss = numero(it, "ALIQISS");
      // Goods without an ISS rate. This flag selects ICMS and IPI or ISSQN, and which totals
      // receive the item.
      const bool itemIcms = !servico && !(aliqIss > 0);
      if (itemIcms) totais.produtos += FArredonda(v, 2);
      nfe::tag(doc, prod, "uCom", unidadeItem);
      // A value complement shows quantity 0, but v was worked out with the real quantity and stays
      // in vProd.
      nfe::tag(doc, prod, "qCom", FValorXML(4, contexto.complementoValor == 1 ? 0 : q));
      nfe::tag(doc, prod, "vUnCom", FValorXML(10, p));
      nfe::tag(doc, prod, "vProd", FValorXML(2, v));
      // 16. LPG is taxed by weight
      const QString anp = campo(it, "CODPRODANP").trimmed();
      // Done after the commercial fields, which keep the unit sold. Quantity and price move in
      // opposite directions, so the value stays: 2 units of 13 at 130.00 become 26 at 10.00, both
      // 260.00.
      if (anp == QLatin1String("210203001")) {
        const double peso = numero(it, "PESO");
        q = peso * q;
        p = TFuncoesTexto::FDivide(p, peso);
      }
      // 17. cEANTrib
      nfe::tag(doc, prod, "cEANTrib", valido && gtinValido(r) && enviar ? r : fallbackGtin);
      // 18. uTrib
      QString uTrib;
      // A unit found for the ANP code comes first; without one, the product's own unit is the
      // taxable one.
      FUnidadeTributavelMonofasico(cn, anp, uTrib);
      if (uTrib.trimmed().isEmpty()) uTrib = unidadeProduto;
      nfe::tag(doc, prod, "uTrib", uTrib.trimmed());
      // 19. the taxable unit; a factor of 0 means no conversion
      if (unidadeMudou) {
        if (const auto u = TUnidadeBO::getInstancia()->getUnidade(unidadeItem);
            u && std::abs(u->GetFatorconversao()) > 1e-9) {
          // Again the value is kept: 2 boxes with factor 12 at 24.00 become 24 at 2.00. The test
          // for a factor near 0 protects the division, and a weight conversion done above is
          // already contained in q and p.
          const double fator = u->GetFatorconversao();
          q = fator * q;
          p = p / fator;
        }
      }
      nfe::tag(doc, prod, "qTrib", FValorXML(4, q));
      nfe::tag(doc, prod, "vUnTrib", FValorXML(10, complementoImportacao ? 0 : p));
      // 20-22. freight, insurance, discount (the last item takes the remainder), other expenses
      nfe::tag(doc, prod, "vFrete", FValorXML(2, numero(it, "VLRRATEIOFRETE")), false);
      nfe::tag(doc, prod, "vSeg", FValorXML(2, numero(it, "VLRRATEIOSEGURO")), false);
      // Both forms are needed: d is what the document shows, while descontoBruto feeds the net
      // value n and the comparison on the last item.
      const double descontoBruto = numero(it, "TOTDESCITEM");
      double d = FArredondaDecimais(descontoBruto, 2);
      totais.descontos += d;
      somaDescontosBrutos += descontoBruto;
      // Three items of 0.333 each round to 0.33 and sum to 0.99, while the exact sum 0.999 rounds
      // to 1.00. The last item then gets 0.33 + 0.009, rounded to 0.34, and the total becomes
      // 1.00.
      if (contador == quantidade && std::abs(FArredondaDecimais(somaDescontosBrutos, 2) - totais.descontos) > 0.001) {
        double novo = FArredondaDecimais(d + (somaDescontosBrutos - totais.descontos), 2);
        // A remainder larger than the last discount cannot push it below zero; the total then
        // keeps what is left of the difference.
        if (novo < 0) novo = 0;
        totais.descontos = totais.descontos - d + novo;
        d = novo;
      }
      nfe::tag(doc, prod, "vDesc", FValorXML(2, d), false);
      if (!servico) nfe::tag(doc, prod, "vOutro", FValorXML(2, numero(it, "VLRRATEIOODESPESAS")), false);
      // Follows the product type, not itemIcms: goods with an ISS rate still go out with "1".
      nfe::tag(doc, prod, "indTot", servico ? QStringLiteral("0") : QStringLiteral("1"));
      // 24. DI
      if (entrada.infoImportacao) PGerarGrupoDI(doc, prod, *entrada.infoImportacao, codProd, complementoImportacao);
      // 25. detExport
      if (entrada.exportacao) {
        TConsulta exp(cn);
        nfe::abrir(exp,
                   QStringLiteral("SELECT CODPROD, NRDRAWBACK, NRREGEXPORT, QUANTEXPORT, CHAVENFEORIGEM FROM COMPLNFEI "
                                  "WHERE CODEMPRESA = :PCODEMPRESA AND NUMNF = :PNUMNF AND SERIE = :PSERIE AND "
                                  "CODPROD = :PCODPROD"),
                   {{QStringLiteral("PCODEMPRESA"), codEmpresa}, {QStringLiteral("PNUMNF"), numNf},
                    {QStringLiteral("PSERIE"), serie}, {QStringLiteral("PCODPROD"), codProd}});
        for (; !exp.Eof(); exp.Next()) {
          const QString draw = campo(exp, "NRDRAWBACK").trimmed(), re = campo(exp, "NRREGEXPORT").trimmed(),
                        chave = campo(exp, "CHAVENFEORIGEM").trimmed();
          // A row without any export number would give an empty group, so it is passed over.
          if (draw.isEmpty() && re.isEmpty() && chave.isEmpty()) continue;
          xmlNodePtr de = FCriarElemento(doc, "detExport");
          // A drawback number takes precedence: the export record is not written in the same
          // group.
          if (!draw.isEmpty()) {
            nfe::tag(doc, de, "nDraw", draw);
          } else if (!re.isEmpty() && !chave.isEmpty()) {
            xmlNodePtr ind = FCriarElemento(doc, "exportInd");
            nfe::tag(doc, ind, "nRE", re);
            nfe::tag(doc, ind, "chNFe", chave);
            nfe::tag(doc, ind, "qExport", FValorXML(4, numero(exp, "QUANTEXPORT")));
            PAnexarNo(de, ind);
          }
          PAnexarNo(prod, de);
        }
      }
      // 26. order references
      nfe::tag(doc, prod, "xPed", campo(cab, "PEDIDOCOMPRA").trimmed());
      nfe::tag(doc, prod, "nItemPed", campo(it, "LINHAPEDIDOCOMPRA").trimmed());
      nfe::tag(doc, prod, "nFCI", campo(it, "CODIGOFCI").trimmed());
      // 27. veicProd
      const QString tpOperacao = campo(cab, "TPOPERACAO");
      const QString grupo = campo(it, "CODGRUPO").trimmed();
      // All the conditions must hold: operation type 2 or 3, the parameter switched on, and the
      // item's group occurring in the configured text.
      if ((tpOperacao == QLatin1String("2") || tpOperacao == QLatin1String("3")) && par.emiteVeiculo && !grupo.isEmpty() &&
          par.gruposVeiculo.contains(grupo)) {
        const QString textoVeiculo = PGerarTagVeicProd(cn, doc, prod, campo(cab, "CODEMPRESA"), tipoPedido,
                                                       codPedido, codProd, codGrade, idItem);
        // What the vehicle group returns as text follows the overflow of the description in
        // infAdProd.
        adicional += textoVeiculo;
      }
      // 28. prod, then the lots and medicines
      PAnexarNo(det, prod);
      // Needs both parts of the order key to be empty. It also decides further down whether the
      // lot text goes into infAdProd.
      const bool semPedido = tipoPedido.isEmpty() && codPedido.isEmpty();
      // Without an order only products with a list type are asked for lots. With a complete order
      // key the call is made for each item, and with half a key for none.
      if ((semPedido && campo(it, "TIPOLISTA").toInt() > 0) || (!tipoPedido.isEmpty() && !codPedido.isEmpty()))
        PGerarRastroMed(sessao, doc, prod, it, cab);
      // 29. taxes
      xmlNodePtr imposto = FCriarElemento(doc, "imposto");
      if (entrada.valorAproxTributos > 0) nfe::tag(doc, imposto, "vTotTrib", FValorXML(2, entrada.valorAproxTributos));
      PGerarComb(sessao, contexto, doc, prod, it, cab);
      // The net value uses the discount before rounding, not the vDesc written. It is the base for
      // the IPI, the ISS and the ICMS simulation.
      const double n = v - descontoBruto;
      // The regime of the logged branch decides which code is mandatory: CODTRIBUT here, CODCSOSN
      // in the next test. Services are exempt from both. The first item at fault stops the
      // document.
      if (!servico && campo(it, "CODTRIBUT").trimmed().isEmpty() && !par.simplesLogada) {
        erro = QStringLiteral("Falta informação do Código da Tributação na nota fiscal %1 produto %2.").arg(numNf, codProd);
        xmlFreeNode(det);
        return;
      }
      if (!servico && campo(it, "CODCSOSN").trimmed().isEmpty() && par.simplesLogada) {
        erro = QStringLiteral("Falta informação do CSOSN na nota fiscal %1 produto %2.").arg(numNf, codProd);
        xmlFreeNode(det);
        return;
      }
      // IPI on goods sent back by a branch that does not use IPI. It goes to impostoDevol at the
      // end of det, and the IPI group is then left out, so the amount is not written twice.
      const bool ipiDevolvido = par.layout400 && par.devolucaoCompra && !par.usarIpi && numero(it, "VALORIPI") > 0.001;
      if (itemIcms) {
        // The IPI base is the net value n, plus the freight share of the item when the invoice is
        // set to tax freight.
        PGerarICMS(sessao, contexto, doc, imposto, it, cab, crt);
        if (!ipiDevolvido)
          PGerarIPI(sessao, contexto, doc, imposto, it, cab,
                    n + (entrada.ipiIncideFrete ? numero(it, "VLRRATEIOFRETE") : 0), entrada.tpNF);
      } else {
        // Under regime "1" an item without an ISS rate is written with base 0; in the other cases
        // the base is the net value.
        const double baseIss = crt == QLatin1String("1") && !(aliqIss > 0) ? 0 : n;
        // The item's own service city, else the order's NFS-e city, replaces the
        // municipality; a replaced one stays for the following items.
        const QString cidadeServico = campo(it, "CODCIDADESERVPREST").trimmed();
        if (!cidadeServico.isEmpty()) {
          municipio = FCodigoMunicipio(cn, cidadeServico);
        } else {
          TMunicipionfseDao dao(cn);
          if (const auto mun = dao.Buscar(campo(cab, "CODEMPRESA"), tipoPedido, codPedido);
              mun && !mun->Codcidade.trimmed().isEmpty())
            municipio = FCodigoMunicipio(cn, mun->Codcidade.trimmed());
        }
        PGerarISSQN(cn, doc, imposto, it, codProd, baseIss, municipio, campo(cab, "CODEMPRESA"), par.issRetido);
        // Adding the discount back to n gives v, so the services total is gross, just like the
        // goods total.
        totais.servicos += descontoBruto + n;
      }
      // A complement is kept out because PGerarGrupoII needs the product's addition and raises an
      // error without it.
      if (!complementoImportacao && entrada.infoImportacao)
        PGerarGrupoII(doc, imposto, *entrada.infoImportacao, codProd);
      // Both calls write their group and return the amount, which is added to the goods or the
      // services total according to itemIcms.
      const double pis = FGerarPIS(doc, imposto, cstPis, numero(it, "BASEPIS"), aliqPis, numero(it, "VLRPIS"));
      const double cofins =
        FGerarCOFINS(doc, imposto, cstCofins, numero(it, "BASECOFINS"), aliqCofins, numero(it, "VLRCOFINS"));
      (itemIcms ? totais.pisProdutos : totais.pisServicos) += pis;
      (itemIcms ? totais.cofinsProdutos : totais.cofinsServicos) += cofins;
      // Both fields are required: a customer marked as non-contributor but of another type than
      // "0" is not treated as one.
      const bool naoContribuinte =
        cab.FieldByName(QStringLiteral("CONTRIBUINTEICMS")).AsInteger() == 0 && campo(cab, "TIPOCLIENTE") == QLatin1String("0");
      // Outside regime "1" the group is written for each such customer. Under it, the branch's
      // state must be in the configured list, unless the operation is a purchase or sales return.
      if (naoContribuinte &&
          ((crt == QLatin1String("1") && !ufFilial.isEmpty() && par.ufsDifalSimples.contains(ufFilial)) ||
           crt != QLatin1String("1") || par.devolucaoCompra || par.devolucaoVenda))
        PGerarTagICMSUFDest(sessao, contexto, doc, imposto, it, cab);
      // Applies to sales from MG to another state with CST 60, taken from CODTRIBUT without its
      // first digit, as in "060". The simulated ICMS of each matching item is added up in the
      // context.
      if (naoContribuinte && par.finalidade == QLatin1String("1") &&
          ufFilial == QLatin1String("MG") && contexto.ufDestinatario != QLatin1String("MG") &&
          campo(it, "CODTRIBUT").mid(1, 2) == QLatin1String("60")) {
        TImpostoBO* bo = TImpostoBO::getInstancia(cn, sessao.codEmpresaLogada);
        // q and p may have been converted by now, but their product is still the value of the item
        // before rounding.
        contexto.somaIcmsOPAnterior += bo->SimularICMS(codProd, contexto.ufDestinatario, contexto.ufDestinatario, n,
                                                       q * p, codOper, campo(cab, "CODSEGMENTO"));
      }
      // Attached once its tax groups are in place, and ahead of impostoDevol and infAdProd,
      // because the order of attachment is the order in det.
      PAnexarNo(det, imposto);
      // 30. impostoDevol
      if (ipiDevolvido) {
        xmlNodePtr devol = FCriarElemento(doc, "impostoDevol");
        nfe::tag(doc, devol, "pDevol", FValorXML(2, numero(it, "QTDEPERCDEVOLVIDA")));
        xmlNodePtr ipi = FCriarElemento(doc, "IPI");
        nfe::tag(doc, ipi, "vIPIDevol", FValorXML(2, numero(it, "VALORIPI")));
        PAnexarNo(devol, ipi);
        PAnexarNo(det, devol);
      }
      // 31. infAdProd
      const int tipoLista = campo(produto, "TIPOLISTA").toInt();
      if (tipoLista == 1) adicional += QStringLiteral(" Lista: Positiva");
      else if (tipoLista == 2) adicional += QStringLiteral(" Lista: Negativa");
      else if (tipoLista == 3) adicional += QStringLiteral(" Lista: Neutra");
      // Only for a note without an order.
      if (semPedido) adicional += FTextoLotes(cn, codEmpresa, codProd, serie, numNf);
      const QString refFabricante = campo(produto, "REFFABRICANTE").trimmed();
      if (par.imRefFabricante && !refFabricante.isEmpty() && par.concatenar == QLatin1String("0"))
        adicional += QStringLiteral("\\\\R.Fab.:") + refFabricante;
      if (par.layout400) {
        using nfe::moeda;
        // The three figures must be above zero, so an item without the surcharge adds no text.
        if (numero(it, "VLRICMS") > 0 && numero(it, "ALIQFCP") > 0 && numero(it, "VALORFCP") > 0)
          adicional += QStringLiteral(" B.C.FECP: R$") + moeda(numero(it, "VLRBASEICMS")) + QStringLiteral("; Alq.FECP: ") +
                       moeda(numero(it, "ALIQFCP")) + QStringLiteral("; Vlr.FECP: R$") + moeda(numero(it, "VALORFCP"));
        if (numero(it, "VLRICMSST") > 0 && numero(it, "ALIQFCPST") > 0)
          adicional += QStringLiteral(" B.C.FECP-ST: R$") + moeda(numero(it, "BASEFCPST")) +
                       QStringLiteral("; Alq.FECP-ST: ") + moeda(numero(it, "ALIQFCPST")) +
                       QStringLiteral("; Vlr.FECP-ST: R$") + moeda(numero(it, "VALORFCPST"));
        else {
          QString fecp;
          // This branch belongs to the ST test alone. An item that has just written its own FECP
          // text but has no ST values also comes here and adds what PTextoFECP returns.
          PTextoFECP(sessao, codEmpresa, codPedido, tipoPedido, codProd, codOper, idItem, false, fecp);
          adicional += fecp;
        }
      }
      const QString diferimento =
        algumDiferimento ? FTextoDiferimento(cn, codEmpresa, codProd, numNf, serie, tipoPedido, codPedido) : QString();
      if (!diferimento.isEmpty()) adicional += (adicional.isEmpty() ? QString() : QStringLiteral("; ")) + diferimento;
      if (par.quantidadeAdicional && produto.FieldByName(QStringLiteral("SOLICITA_QUANTIDADE_ADICIONAL")).AsInteger() == 1 &&
          numero(it, "QUANTIDADE_ADICIONAL") > 0)
        adicional += QStringLiteral("Qtde/Adic: ") + FValorXML(2, numero(it, "QUANTIDADE_ADICIONAL"));
      // The cut at 500 comes last, so what was added first survives: the overflow of the
      // description, then the vehicle text, then the rest in the order above. The second trim
      // removes a blank left at the cut.
      adicional = adicional.trimmed().left(500).trimmed();
      // A lone "/" counts as no text.
      if (!adicional.isEmpty() && adicional != QLatin1String("/")) nfe::tag(doc, det, "infAdProd", adicional);
      // 32.
      PAnexarNo(infNFe, det);
    }
  } catch (const EErro& e) {
    // The raised text is wrapped, so the user sees the step as well as the reason, for instance
    // the product that was not found.
    erro = QStringLiteral("Erro ao gerar xml em Gravar Detalhamento Produto. Motivo: %1.").arg(e.mensagem());
  } catch (const std::exception& e) {
    erro = QStringLiteral("Erro ao gerar xml em Gravar Detalhamento Produto. Motivo: %1.").arg(QString::fromUtf8(e.what()));
  }
}
