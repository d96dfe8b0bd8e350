/*
 * Builds the SQL for one customer's sales, quotations and invoices, runs it and leaves the rows in
 * the dataset handed in by the caller. The loaders share one path: join text pieces chosen by the
 * arguments, set the parameters, then let a common helper open the query and load the dataset. An
 * optional condition and its parameter hang on the same argument, so both must change together.
 * Parts of a union match by position, so a column added to one part is needed at the same place in
 * the others. The sales loader then reads the loaded rows again for its totals.
 */
#include "parties/clientes/historico/UConsultaVendasCliente.h"

#include "core/bd/UConsulta.h"
#include "core/bd/UFuncoesBanco.h"
#include "core/controles/UDadosMemoria.h"

namespace {

// The columns every part of the sales union returns, in order.
QString colunasVendaCli(const QString& descricao)
{
  // The two order parts of the union differ in the description expression, which takes the place
  // of %1. An item under an operation with DevVenda = 'S' changes sign: 3 units worth 30 come out
  // as -3 and -30, so plain sums net the returns. Observacao1 wins when filled; otherwise the
  // first 380 characters of Observacao are joined with the two other fields, each guarded by
  // Coalesce because one null would make the whole text null. The text ends after a join, so
  // callers can add further joins before the Where.
  return QStringLiteral(
           "Select PedidoC.CodEmpresa, PedidoC.DataPedido, PedidoC.CodPedido, PedidoC.QuemComprou,\n"
           "  PedidoC.CodPrazo || ' - ' || CondPag.Descricao As Prazo, PedidoC.DescontoVlr As DescontoVlrPedido,\n"
           "  PedidoI.CodProd, PedidoI.Id_Item, %1 As Descricao, PedidoI.UnidadeSaida,\n"
           "  Case When CdOperc.DevVenda = 'S' Then -PedidoI.Quantidade Else PedidoI.Quantidade End As Quantidade,\n"
           "  PedidoI.PrecoUnit, PedidoI.DescontoVlr, PedidoI.DescontoPerc, PedidoI.AliqIPI,\n"
           "  Case When CdOperc.DevVenda = 'S' Then -PedidoI.TotalRateado Else PedidoI.TotalRateado End As TotalVenda,\n"
           "  Case When Coalesce(PedidoC.Observacao1, '') <> '' Then Cast(PedidoC.Observacao1 As VarChar(500))\n"
           "       Else Cast(Substring(Coalesce(PedidoC.Observacao, '') From 1 For 380) || Coalesce(PedidoC.Observacao2, '')\n"
           "                 || Coalesce(PedidoC.Observacao3, '') As VarChar(500)) End As Observacao1,\n"
           "  PedidoC.Faturado,\n"
           "  (Select G.DescricaoGrade From PDescricaoGrade(Produto.CodProd, PedidoI.CodGrade) G) As DescricaoGrade,\n"
           "  PedidoC.TipoPedido, PedidoC.CodPedidoOriginal, PedidoC.CodPedidoDevolucao, PedidoC.TipoPedidoDevolucao,\n"
           "  CdOperc.DevVenda\n"
           "From PedidoC\n"
           "Inner Join PedidoI On PedidoI.CodEmpresa = PedidoC.CodEmpresa And PedidoI.TipoPedido = PedidoC.TipoPedido\n"
           "  And PedidoI.CodPedido = PedidoC.CodPedido And PedidoI.CodCliente = PedidoC.CodCliente\n"
           "  And Coalesce(PedidoI.Cancelado, 'N') = 'N'\n"
           "Inner Join CdOperc On CdOperc.CodOper = PedidoC.CodOper\n"
           "Inner Join Produto On Produto.CodProd = PedidoI.CodProd\n")
    .arg(descricao);
}

// The parentheses keep the three ways of counting as a sale together; without them the And
// conditions would bind to the last one alone. Coalesce lets orders with a null Faturado through,
// since a bare null <> 'X' is not true and would drop them.
const QString kCondicaoVendaCli = QStringLiteral(
  "Where (CdOperc.MapaVenda = 'S' Or CdOperc.CodOper = :CodOper Or CdOperc.DevVenda = 'S')\n"
  "  And Coalesce(PedidoC.Faturado, 'N') <> 'X' And PedidoC.CodCliente = :PCodCliente\n");

// Last step of each loader: Open runs the statement, so every parameter named in the text has to
// be set before this call.
void abreEmVendaCli(TDadosMemoria* dados, TConsulta& q)
{
  q.Open();
  dados->carrega(q);
}

// Sets the branch only when one is given, the same test the loaders use before adding the
// condition; a statement without the condition has no such parameter. The quotation and invoice
// statements spell the name PCODEMPRESA, so this relies on a lookup that ignores case.
void filialVendaCli(TConsulta& q, const QString& filial)
{
  if (!filial.isEmpty()) q.ParamByName(QStringLiteral("PCodEmpresa")).setAsString(filial);
}

} // namespace

// Keeps the bare pointer without owning it: the connection has to outlive this object, because
// each method opens its own query on it.
TConsultaVendasCliente::TConsultaVendasCliente(TConexaoBanco* conexao) : m_conexao(conexao) {}

TParametrosVendasCliente TConsultaVendasCliente::FParametros() const
{
  TConsulta q(m_conexao);
  q.setSQL(QStringLiteral("Select DecimaisPrecoDigNF, DecimaisQtdeEnt, ControleGrade From Parafat"));
  q.Open();
  TParametrosVendasCliente r;
  // With no row in Parafat the struct's defaults stand: two decimals for prices and quantities,
  // and no grade control.
  if (q.IsEmpty()) return r;
  r.decimaisPreco = q.FieldByName(QStringLiteral("DECIMAISPRECODIGNF")).AsInteger();
  r.decimaisQuantidade = q.FieldByName(QStringLiteral("DECIMAISQTDEENT")).AsInteger();
  r.controleGrade = q.FieldByName(QStringLiteral("CONTROLEGRADE")).AsString().trimmed() == QLatin1String("S");
  return r;
}

// Answers an empty string when ParaTlm has no row; PCarregaVendas binds the result either way,
// because its statement names CodOper in each part.
QString TConsultaVendasCliente::FCodOperProntaEntrega() const
{
  TConsulta q(m_conexao);
  q.setSQL(QStringLiteral("Select ParaTlm.CodOperProntaEntre From ParaTlm"));
  q.Open();
  return q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("CODOPERPRONTAENTRE")).AsString();
}

// Joins two or three selects into one list, loads it and sums it. The first part takes the items
// without a PrdNCad row, the second those with one, and the third the returns entered as incoming
// invoices.
TTotaisVendasCliente TConsultaVendasCliente::PCarregaVendas(TDadosMemoria* dados, const QString& cliente,
                                                            const QString& filial) const
{
  const QString narrowPedido = filial.isEmpty() ? QString() : QStringLiteral("  And PedidoC.CodEmpresa = :PCodEmpresa\n");
  // Not Exists here and the Inner Join in the next part test the same four keys, so an item falls
  // into one part or the other and is not counted twice. Change one test and the other must
  // follow. Union All keeps rows that happen to be equal, which a plain Union would fold and so
  // lower the totals.
  QString sql =
    colunasVendaCli(QStringLiteral("Cast(Produto.Descricao As VarChar(50))")) +
    QStringLiteral("Left Join CondPag On CondPag.CodPrazo = PedidoC.CodPrazo\n") + kCondicaoVendaCli +
    QStringLiteral("  And Not Exists (Select 1 From PrdNCad Where PrdNCad.CodEmpresa = PedidoC.CodEmpresa\n"
                   "    And PrdNCad.TipoPedido = PedidoC.TipoPedido And PrdNCad.CodPedido = PedidoC.CodPedido\n"
                   "    And PrdNCad.CodProd = PedidoI.CodProd)\n") +
    narrowPedido +
    // Items with a free description: one row per item whatever the number
    // of its description rows, from every branch.
    QStringLiteral("Union All\nSelect Distinct * From (\n") +
    colunasVendaCli(QStringLiteral("Cast(PrdNCad.Linha1 As VarChar(50))")) +
    QStringLiteral("Inner Join PrdNCad On PrdNCad.CodEmpresa = PedidoC.CodEmpresa And PrdNCad.TipoPedido = PedidoC.TipoPedido\n"
                   "  And PrdNCad.CodPedido = PedidoC.CodPedido And PrdNCad.CodProd = PedidoI.CodProd\n"
                   "Left Join CondPag On CondPag.CodPrazo = PedidoC.CodPrazo\n") +
    kCondicaoVendaCli + QStringLiteral(") VendaLivre\n");
  // Returns received by invoice entry from the customer's supplier record.
  if (FExisteTabela(m_conexao, QStringLiteral("NFENTRC")) && FExisteTabela(m_conexao, QStringLiteral("NFENTRI"))) {
    // The columns carry no names and follow the order part by part, 24 in each: Finalizado lands
    // under Faturado and therefore decides whether the row counts as invoiced in the totals. These
    // rows have no order code, so that column is empty text. The value is price times quantity,
    // negated for returns: 10 x 3 gives -30. The customer is reached through Cliente.CodFornec, as
    // the invoice names only the supplier, and NumNfSaida <> '' also drops nulls.
    sql += QStringLiteral(
      "Union All\n"
      "Select NfEntrC.CodEmpresa, NfEntrC.Dt_Entrada, Cast('' As VarChar(10)), Cast('' As VarChar(30)),\n"
      "  NfEntrC.CodPrazo || ' - ' || CondPag.Descricao, NfEntrC.DescVlrNf, NfEntrI.CodProd, NfEntrI.Id_Item,\n"
      "  Cast(Produto.Descricao As VarChar(50)), NfEntrI.UnidadeEnt,\n"
      "  Case When CdOperc.DevVenda = 'S' Then -NfEntrI.Quantidade Else NfEntrI.Quantidade End,\n"
      "  NfEntrI.PrecoNf, NfEntrI.DescVlr, NfEntrI.DescPerc, NfEntrI.AliqIPI,\n"
      "  Case When CdOperc.DevVenda = 'S' Then -(NfEntrI.PrecoNf * NfEntrI.Quantidade)\n"
      "       Else NfEntrI.PrecoNf * NfEntrI.Quantidade End,\n"
      "  Cast('Entrada De Devolução' || ' - ' || NfEntrC.NumeroNf As VarChar(500)), NfEntrC.Finalizado,\n"
      "  (Select G.DescricaoGrade From PDescricaoGrade(Produto.CodProd, NfEntrI.CodGrade) G),\n"
      "  Cast('01' As VarChar(2)), Cast('' As VarChar(10)), NfEntrC.NumNfSaida, Cast('51' As VarChar(2)), CdOperc.DevVenda\n"
      "From NfEntrC\n"
      "Inner Join NfEntrI On NfEntrI.CodEmpresa = NfEntrC.CodEmpresa And NfEntrI.NumeroNf = NfEntrC.NumeroNf\n"
      "  And NfEntrI.CodFornec = NfEntrC.CodFornec\n"
      "Inner Join CdOperc On CdOperc.CodOper = NfEntrC.CodOper\n"
      "Inner Join Produto On Produto.CodProd = NfEntrI.CodProd\n"
      "Inner Join Cliente On Cliente.CodFornec = NfEntrI.CodFornec\n"
      "Left Join CondPag On CondPag.CodPrazo = NfEntrC.CodPrazo\n"
      "Where (CdOperc.MapaVenda = 'S' Or CdOperc.CodOper = :CodOper Or CdOperc.DevVenda = 'S')\n"
      "  And NfEntrC.NumNfSaida <> '' And Cliente.CodCliente = :PCodCliente\n");
    // Added while this part's Where is still the last clause of the text, hence inside the block
    // and before the Order by.
    if (!filial.isEmpty()) sql += QStringLiteral("  And NfEntrC.CodEmpresa = :PCodEmpresa\n");
  }
  // Sorts the whole union, so it has to come last. The positions stand for date and order code,
  // whose names differ between the parts; moving columns in the select lists would change the
  // sort.
  sql += QStringLiteral("Order by 2, 3");

  TConsulta q(m_conexao);
  q.setSQL(sql);
  // CodOper and PCodCliente occur in every part of the union but are assigned once, by name.
  q.ParamByName(QStringLiteral("CodOper")).setAsString(FCodOperProntaEntrega());
  q.ParamByName(QStringLiteral("PCodCliente")).setAsString(cliente);
  filialVendaCli(q, filial);
  abreEmVendaCli(dados, q);

  TTotaisVendasCliente totais;
  // The column positions are looked up once, after the load, instead of for each row.
  const int total = dados->indiceCampo(QStringLiteral("TOTALVENDA"));
  const int faturado = dados->indiceCampo(QStringLiteral("FATURADO"));
  // Returns are already negative, so adding is enough: 100 and -20 invoiced plus 50 not invoiced
  // give a total of 130 and 80 invoiced. An empty list leaves both at zero.
  for (int i = 0; i < dados->RecordCount(); ++i) {
    const double v = dados->valor(i, total).toDouble();
    totais.total += v;
    if (dados->valor(i, faturado).toString().trimmed() == QLatin1String("S")) totais.faturado += v;
  }
  return totais;
}

void TConsultaVendasCliente::PCarregaOrcamentos(TDadosMemoria* dados, const QString& cliente, const QString& filial,
                                                bool somenteBaixados, bool preVenda) const
{
  QString parcelas;
  QString parcelasVazias;
  // Six value and due date pairs, VLRPARC01 to VLRPARC06; arg replaces both %1 of a piece with the
  // same number. The second text gives the pre-sale part typed zeros and nulls in the same places.
  // Both end in a comma, so another column has to follow them.
  for (int i = 1; i <= 6; ++i) {
    parcelas += QStringLiteral("ORCCABE.VLRPARC0%1, ORCCABE.VENCPARC0%1, ").arg(i);
    parcelasVazias += QStringLiteral("Cast(0 As Double Precision) AS VLRPARC0%1, Cast(Null As Date) AS VENCPARC0%1, ").arg(i);
  }
  // The outer select lets the final ORDER BY use column names whether or not the second part is
  // added.
  QString sql =
    QStringLiteral("SELECT * FROM (\n"
                   "SELECT ORCCABE.CODEMPRESA, ORCCABE.CODORC, ORCCABE.DATAORCAMENTO, CONDPAG.DESCRICAO, ") +
    parcelas +
    QStringLiteral("ORCCABE.VENC1PARC, ORCCABE.NUMPARC, ORCCABE.VLRPARC, ORCCABE.TIPOPEDIDOEXP, ORCCABE.CODPEDIDOEXP,\n"
                   "  ORCCABE.CODPRAZO, ORCCABE.CODPRAZO2, ORCCABE.VLRPARC01_2, ORCCABE.VENCPARC01_2, ORCCABE.TOTALORCAMENTO,\n"
                   "  ORCCABE.CODVENDEDOR AS CODVEND, VENDEND.NOME AS NOMEVEND, 0 AS ORCPREVENDA\n"
                   "FROM ORCCABE\n"
                   "LEFT JOIN CONDPAG ON CONDPAG.CODPRAZO = ORCCABE.CODPRAZO\n"
                   "LEFT JOIN VENDEND ON VENDEND.CODVENDEDOR = ORCCABE.CODVENDEDOR\n"
                   "WHERE ORCCABE.CODCLIENTE = :PCODCLIENTE\n");
  if (!filial.isEmpty()) sql += QStringLiteral("  AND ORCCABE.CODEMPRESA = :PCODEMPRESA\n");
  // Narrows the register's quotations only; pre-sale rows added below are not touched by this
  // flag.
  if (somenteBaixados) sql += QStringLiteral("  AND ((ORCCABE.CODIGOFEED IS NOT NULL) AND (ORCCABE.CODIGOFEED <> ''))\n");
  if (preVenda) {
    // UNION without ALL folds equal rows: an order with three DAVPV_RECEBER rows of one term is
    // listed once, while rows with different terms remain apart. ORCPREVENDA keeps a quotation and
    // a pre-sale with the same number from merging. The term comes from the order itself, then
    // from DAVPV_RECEBER; failing both, a DAVPV_DINHEIRO row gives 'A VISTA' with an empty
    // CODPRAZO.
    sql +=
      QStringLiteral(" UNION\n"
                     "SELECT PEDIDOC.CODEMPRESA, PEDIDOC.CODPEDIDO AS CODORC, PEDIDOC.DATAPEDIDO AS DATAORCAMENTO,\n"
                     "  CASE WHEN CONDPAG.CODPRAZO IS NOT NULL THEN CONDPAG.DESCRICAO\n"
                     "       WHEN CDP.CODPRAZO IS NOT NULL THEN CDP.DESCRICAO\n"
                     "       WHEN DAVPV_DINHEIRO.ID_DAVPV IS NOT NULL THEN 'A VISTA' ELSE '' END AS DESCRICAO, ") +
      parcelasVazias +
      QStringLiteral("Cast(Null As Date) AS VENC1PARC, 0 AS NUMPARC, Cast(0 As Double Precision) AS VLRPARC,\n"
                     "  Cast(Null As VarChar(2)) AS TIPOPEDIDOEXP, Cast(Null As VarChar(10)) AS CODPEDIDOEXP,\n"
                     "  CASE WHEN CONDPAG.CODPRAZO IS NOT NULL THEN CONDPAG.CODPRAZO\n"
                     "       WHEN CDP.CODPRAZO IS NOT NULL THEN CDP.CODPRAZO ELSE '' END AS CODPRAZO,\n"
                     "  Cast(Null As VarChar(3)) AS CODPRAZO2, Cast(0 As Double Precision) AS VLRPARC01_2,\n"
                     "  Cast(Null As Date) AS VENCPARC01_2, PEDIDOC.TOTALPEDIDO AS TOTALORCAMENTO,\n"
                     "  PEDIDOC.CODVENDEDOR AS CODVEND, VENDEND.NOME AS NOMEVEND, 1 AS ORCPREVENDA\n"
                     "FROM PEDIDOC\n"
                     "LEFT JOIN CONDPAG ON CONDPAG.CODPRAZO = PEDIDOC.CODPRAZO\n"
                     "LEFT JOIN DAVPV_RECEBER ON DAVPV_RECEBER.ID_DAVPV = PEDIDOC.ID_DAVPV\n"
                     "LEFT JOIN DAVPV_DINHEIRO ON DAVPV_DINHEIRO.ID_DAVPV = PEDIDOC.ID_DAVPV\n"
                     "LEFT JOIN CONDPAG CDP ON CDP.CODPRAZO = DAVPV_RECEBER.CODPRAZO\n"
                     "LEFT JOIN VENDEND ON VENDEND.CODVENDEDOR = PEDIDOC.CODVENDEDOR\n"
                     "WHERE PEDIDOC.CODCLIENTE = :PCODCLIENTE AND PEDIDOC.ID_DAVPV <> '' AND PEDIDOC.TIPODAV = 'O'\n");
    // The second part needs its own branch condition, since the one above belongs to the
    // register's WHERE.
    if (!filial.isEmpty()) sql += QStringLiteral("  AND PEDIDOC.CODEMPRESA = :PCODEMPRESA\n");
  }
  sql += QStringLiteral(") ORDER BY DATAORCAMENTO DESC, CODORC DESC, CODEMPRESA ");

  TConsulta q(m_conexao);
  q.setSQL(sql);
  q.ParamByName(QStringLiteral("PCODCLIENTE")).setAsString(cliente);
  filialVendaCli(q, filial);
  abreEmVendaCli(dados, q);
}

void TConsultaVendasCliente::PCarregaItensOrcamento(TDadosMemoria* dados, const QString& cliente,
                                                    const QString& empresa, const QString& codOrc, bool duploClique,
                                                    bool preVenda, bool somenteBaixados) const
{
  // INNER drops items whose product is not registered; LEFT keeps them with a null description.
  const QString produto = duploClique ? QStringLiteral("INNER") : QStringLiteral("LEFT");
  // Prepared up front because it serves either alone or as the second half of a union. A null
  // discount counts as 0: 3 units at 10 with a discount of 1 give a VALOR of 27.
  const QString itensPedido = QStringLiteral(
    "SELECT PC.CODPEDIDO AS CODORC, PI.CODPROD, PR.DESCRICAO, PI.QUANTIDADE, PI.PRECOUNIT,\n"
    "  PI.QUANTIDADE * (PI.PRECOUNIT - Coalesce(PI.DESCONTOVLR, 0)) AS VALOR\n"
    "FROM PEDIDOC PC\n"
    "INNER JOIN PEDIDOI PI ON PI.CODEMPRESA = PC.CODEMPRESA AND PI.TIPOPEDIDO = PC.TIPOPEDIDO\n"
    "  AND PI.CODPEDIDO = PC.CODPEDIDO\n"
    "%1 JOIN PRODUTO PR ON PR.CODPROD = PI.CODPROD\n"
    "WHERE PC.CODEMPRESA = :PCODEMPRESA AND PC.TIPOPEDIDO = '55' AND PC.CODPEDIDO = :PCODORC\n"
    "  AND PC.CODCLIENTE = :PCODCLIENTE AND PC.ID_DAVPV <> '' AND PC.TIPODAV = 'O'\n").arg(produto);
  QString sql;
  if (duploClique && preVenda) {
    sql = itensPedido;
  } else {
    sql = QStringLiteral("SELECT ORCITEM.CODORC, ORCITEM.CODPROD, PRODUTO.DESCRICAO, ORCITEM.QUANTIDADE, ORCITEM.PRECOUNIT,\n"
                         "  ORCITEM.QUANTIDADE * (ORCITEM.PRECOUNIT - Coalesce(ORCITEM.DESCONTOVLR, 0)) AS VALOR\n"
                         "FROM ORCITEM\n"
                         "%1 JOIN PRODUTO ON PRODUTO.CODPROD = ORCITEM.CODPROD\n"
                         "INNER JOIN ORCCABE ON ORCCABE.CODEMPRESA = ORCITEM.CODEMPRESA AND ORCCABE.CODORC = ORCITEM.CODORC\n"
                         "WHERE ORCITEM.CODEMPRESA = :PCODEMPRESA AND ORCITEM.CODORC = :PCODORC\n"
                         "  AND ORCCABE.CODCLIENTE = :PCODCLIENTE\n").arg(produto);
    // Has to be added before the UNION, so that it narrows the register's half and not the
    // pre-sale one.
    if (somenteBaixados) sql += QStringLiteral("  AND (ORCCABE.CODIGOFEED IS NOT NULL)\n");
    if (preVenda && !duploClique) sql += QStringLiteral(" UNION\n") + itensPedido;
  }
  TConsulta q(m_conexao);
  q.setSQL(sql);
  // These three names occur in each form of the statement, so they are set without a condition,
  // unlike the optional branch of the lists.
  q.ParamByName(QStringLiteral("PCODEMPRESA")).setAsString(empresa);
  q.ParamByName(QStringLiteral("PCODORC")).setAsString(codOrc);
  q.ParamByName(QStringLiteral("PCODCLIENTE")).setAsString(cliente);
  abreEmVendaCli(dados, q);
}

void TConsultaVendasCliente::PCarregaNotas(TDadosMemoria* dados, const QString& cliente, const QString& filial,
                                           bool somenteCanceladas) const
{
  QString sql = QStringLiteral(
    "select nfsaidc.codempresa, nfsaidc.numnf, nfsaidc.serie, nfsaidc.dt_emissao, condpag.descricao,\n"
    "  nfsaidc.descontoperc, nfsaidc.descontovlr, nfsaidc.totalicm, nfsaidc.cancelado, nfsaidc.totalnf,\n"
    "  nfsaidc.anotacoes, nfsaidc.tipopedido, nfsaidc.codpedido, nfsaidc.codcliente\n"
    "from nfsaidc\n"
    "left join condpag on condpag.codprazo = nfsaidc.codprazo\n"
    "where nfsaidc.codcliente = :PCODCLIENTE\n");
  // Both optional conditions end in a space, so they can follow each other and the order by in any
  // combination.
  if (!filial.isEmpty()) sql += QStringLiteral("and (nfsaidc.codempresa = :PCODEMPRESA) ");
  if (somenteCanceladas) sql += QStringLiteral("and (nfsaidc.cancelado = 'S') ");
  sql += QStringLiteral(" order by nfsaidc.dt_emissao ");
  TConsulta q(m_conexao);
  q.setSQL(sql);
  q.ParamByName(QStringLiteral("PCODCLIENTE")).setAsString(cliente);
  filialVendaCli(q, filial);
  abreEmVendaCli(dados, q);
}

void TConsultaVendasCliente::PCarregaItensNota(TDadosMemoria* dados, const QString& empresa, const QString& numNF,
                                               const QString& serie) const
{
  // Closed before the table check, so that the early return does not leave the items of the
  // previously shown invoice in the dataset.
  dados->fecha();
  if (!FExisteTabela(m_conexao, QStringLiteral("NFSAIDI"))) return;
  TConsulta q(m_conexao);
  // Branch, number and series together pick the invoice. The left join keeps items whose product
  // is not registered, with a null description.
  q.setSQL(QStringLiteral(
    "select nfsaidi.codempresa, nfsaidi.numnf, nfsaidi.serie, nfsaidi.codprod, produto.descricao, nfsaidi.codgrade,\n"
    "  nfsaidi.unidadesaida, nfsaidi.quantidade, nfsaidi.precounit, nfsaidi.descontovlr, nfsaidi.baseicm,\n"
    "  nfsaidi.aliqicm\n"
    "from nfsaidi\n"
    "left join produto on produto.codprod = nfsaidi.codprod\n"
    "where nfsaidi.codempresa = :PCODEMPRESA and nfsaidi.numnf = :PNUMNF and nfsaidi.serie = :PSERIE"));
  q.ParamByName(QStringLiteral("PCODEMPRESA")).setAsString(empresa);
  q.ParamByName(QStringLiteral("PNUMNF")).setAsString(numNF);
  q.ParamByName(QStringLiteral("PSERIE")).setAsString(serie);
  abreEmVendaCli(dados, q);
}
