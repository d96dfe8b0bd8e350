/*
 * Rebuilds a received invoice as an object tree from its stored rows. The entry points find a
 * header row and hand it to MontarNota, which copies the header, resolves branch, operation and
 * the other related records, fills the freight bill and the instalments, and loads the items last.
 * Each item then gets its grade, series, lots, current cost and outside tax substitution, in an
 * order where later steps read what earlier ones set. The database objects created here all work
 * on one shared connection, and most steps put their own sentence in front of an error passing
 * through.
 */
#include "purchasing/model/UEntradaProdutosBO.h"
#include "commerce/invoices/UNfentri.h"
#include "commerce/invoices/UNfentriDao.h"
#include "commerce/products/UGrade.h"
#include "commerce/products/UGradesDao.h"
#include "commerce/products/USubgrade.h"
#include "commerce/stock/UContser.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexao.h"
#include "core/funcoes/UTexto.h"
#include "core/sessao/UFilialBO.h"
#include "finance/docupag/UDocupag.h"
#include "finance/docupag/UDocupagDao.h"
#include "params/UCdoperc.h"
#include "params/UCdopercDaoImpl.h"
#include "parties/fornecedores/UFornecedorBO.h"
#include "purchasing/model/ULotesBO.h"
#include "purchasing/model/UNfentrc.h"
#include "purchasing/model/UNfentrcDao.h"
#include "purchasing/model/UNfentriicmsst.h"
#include "purchasing/model/UNfentriicmsstDao.h"
#include "purchasing/model/UNfentrilotes.h"
#include "purchasing/model/UNfentrilotesDao.h"
#include "purchasing/model/UNotaEntrada.h"
#include "purchasing/model/UParcelasavulsas.h"
#include "purchasing/model/UParcelasavulsasController.h"
#include "purchasing/model/UPrecoCustoBO.h"
#include "purchasing/model/UProjetocDao.h"
#include "purchasing/model/USeriesBO.h"

namespace {

// The connection belongs to TConexao; the objects built on it here borrow it and must not close
// it.
TConexaoBanco* conexaoCompartilhada() { return TConexao::get()->getConexao(); }

// Runs the step; a failure comes out inside the prefix.
template <typename F> auto comPrefixo(const QString& prefixo, F&& passo) -> decltype(passo())
{
  // Steps nest, so prefixes pile up with the outermost first: a failing item query reached from
  // CarregarNota reads "Falha ao carregar nota de entrada.", then "Falha ao carregar dados dos
  // itens.", then the original text, separated by carriage returns. What leaves is a plain EErro,
  // so an outer handler cannot tell a more specific type apart. Exceptions outside EErro pass
  // unchanged.
  try {
    return passo();
  } catch (const EErro& e) {
    throw EErro(prefixo + QStringLiteral("\r") + e.mensagem());
  }
}

// Both the series and the lot lookups filter by this movement type, and the lots built here carry
// it, so the uses have to stay equal.
const QString kTipoMovEntrada = QStringLiteral("01");

} // namespace

// ---------------------------------------------------------------------------
// The invoice

TEntradaProdutosBO* TEntradaProdutosBO::getInstancia()
{
  // Built on the first call and kept until the program ends; callers must not delete the pointer.
  static TEntradaProdutosBO instancia;
  return &instancia;
}

// An unknown key gives an empty invoice, not a null pointer, so callers have to look at its
// contents to know whether it was found. BuscarUltimaEntrada differs: it returns null when there
// is no entry.
std::unique_ptr<TNotaEntrada> TEntradaProdutosBO::CarregarNota(const QString& codEmpresa, const QString& numeroNF,
                                                               const QString& codFornec)
{
  return comPrefixo(QStringLiteral("Falha ao carregar nota de entrada."), [&] {
    TNfentrcDao dao(conexaoCompartilhada());
    auto nfentrc = dao.BuscarPorChave(codEmpresa, codFornec, numeroNF);
    if (!nfentrc) return std::make_unique<TNotaEntrada>();
    auto avulsas = TParcelasavulsasController::get()->ListarDaNotaEntrada(
      nfentrc->GetCodempresa(), nfentrc->GetCodfornec(), nfentrc->GetNumeronf());
    // The loose instalments must be attached before MontarNota runs, because it reads them from
    // the header object and falls back to the header's own twelve when there are none.
    if (avulsas) nfentrc->SetParcelasAvulsas(std::move(avulsas));
    return MontarNota(nfentrc.get(), QString(), QString());
  });
}

std::unique_ptr<TNotaEntrada> TEntradaProdutosBO::BuscarUltimaEntrada(const QString& codProd, const QString& codGrade)
{
  return comPrefixo(QString::fromUtf8("Falha ao buscar dados da última entrada do produto."),
                    [&]() -> std::unique_ptr<TNotaEntrada> {
                      TNfentrcDao dao(conexaoCompartilhada());
                      // The join reaches the header through its items. There is no branch
                      // condition, so the entry can come from any branch; the latest entry date
                      // wins and the order number settles entries of the same day.
                      const auto nfentrc = dao.BuscarPorFiltro(
                        QStringLiteral(" Inner Join NfEntrI On NfEntrI.CodEmpresa = NfEntrC.CodEmpresa And "
                                       "NfEntrI.NumeroNf = NfEntrC.NumeroNf And NfEntrI.CodFornec = NfEntrC.CodFornec "
                                       "Where NfEntrI.CodProd = :CODPROD   And NfEntrI.CodGrade = :CODGRADE "
                                       "Order By NfEntrC.Dt_Entrada Desc,nfentrc.numord desc "),
                        {{QStringLiteral("CODPROD"), codProd}, {QStringLiteral("CODGRADE"), codGrade}});
                      if (!nfentrc) return nullptr;
                      // Passing the product and grade limits the items loaded, while the header
                      // totals remain those of the whole invoice.
                      return MontarNota(nfentrc.get(), codProd, codGrade);
                    });
}

// Turns a header row into the full invoice; a null row gives an empty one. An empty codProd or
// codGrade means no filter on it. The branch, supplier and operation have to be set before the
// items are loaded, since the item steps take their keys and choices from the invoice object and
// not from the row.
std::unique_ptr<TNotaEntrada> TEntradaProdutosBO::MontarNota(const TNfentrc* nf, const QString& codProd,
                                                             const QString& codGrade)
{
  auto nota = std::make_unique<TNotaEntrada>();
  if (!nf) return nota;
  TNotaEntrada& n = *nota;
  n.NumeroNF = nf->GetNumeronf();
  n.NumeroNFSe = nf->GetNumeroNfse();
  n.NumeroNFOriginal = nf->GetNumeronforiginal();
  n.Serie = nf->GetSerie();
  n.Modelo = nf->GetModelo();
  n.Especie = nf->GetEspecienf();
  n.ChaveNFe = nf->GetChavenfe();
  n.DataEmissao = nf->GetDt_emissao();
  n.HoraEntrada = nf->GetHoraentr();
  n.DataEntrada = nf->GetDt_entrada();
  n.NumOrd = nf->GetNumord();
  n.NumNFSaida = nf->GetNumnfsaida();
  n.ContaCaixa = nf->GetContacxa();
  n.CentroCusto = nf->GetCentrocusto();
  n.NumeroOC = nf->GetNumerooc();
  n.ObsLivroFiscal = nf->GetObslivrofiscal();
  n.NFeImportada = nf->GetNfeimp() != 0;
  n.ImpostosCalculados = nf->GetImpostosCalculado() != 0;
  n.TotalNF = nf->GetTotalnf();
  n.IPIEncargos = nf->GetIpiencargos();
  n.TotalIPI = nf->GetTotalipi();
  n.TotalISS = nf->GetTotaliss();
  n.BaseICMS = nf->GetBaseicm();
  n.TotalICMS = nf->GetTotalicm();
  n.ICMSSubstituicao = nf->GetIcmsubstit();
  n.FreteNF = nf->GetFretenf();
  n.AliqICMSFreteNF = nf->GetAliqicmfretenf();
  n.BaseICMSFreteNF = nf->GetBaseicmfretenf();
  n.ValorPIS = nf->GetVlrpis();
  n.ValorCOFINS = nf->GetVlrcofins();
  n.DescontoValor = nf->GetDescvlrnf();
  n.DescontoPerc = nf->GetDescperc();
  n.DescontoBoleta = nf->GetDescboleta();
  n.Encargos = nf->GetEncargos();
  n.EncargosForaNF = nf->GetEncforanf();
  n.EncargosNaoTributados = nf->GetEncnaotribut();
  n.AliqICMSEncargos = nf->GetAliqicmsencargos();
  n.IsentoICMS = nf->GetIsentoicm();
  n.OutrasICMS = nf->GetOutrasicm();
  n.IsentoIPI = nf->GetIsentoipi();
  n.OutrasIPI = nf->GetOutrasipi();
  // Flags come in different forms: those stored as text count as set just for "S", so a blank or
  // any other letter reads as false, while the numeric ones above count for any value other than
  // zero.
  n.Finalizada = nf->GetFinalizado() == QLatin1String("S");
  n.NotaEnergia = nf->GetNotaEnergia();
  n.DescontoAbateICMS = nf->GetDescontoabateicms() == QLatin1String("S");
  n.DescBaseICMSST = nf->GetDescbaseicmsst() == QLatin1String("S");
  n.DescBaseICMSSTForaNF = nf->GetDescbaseicmsstforanf() == QLatin1String("S");
  n.DescCalcICMSItem = nf->GetDesccalcicmsitem() == QLatin1String("S");
  n.DeduzirICMS = nf->GetDeduziricms() == QLatin1String("S");
  n.AbateICMSDesonerado = nf->GetAbateICMSDesonerado();
  n.NaoAproveitaICMSST = nf->GetNaoaproveitaicmsst() == QLatin1String("S");
  n.NFSaidaTransf = nf->GetNfsaidatransf();
  n.FreteIncideICMS = nf->GetFreteIncideICMS();
  n.EncargosIncidemICMS = nf->GetEncargosIncidemICMS();
  n.ICMSDesonerado = nf->GetICMSDesonerado();
  n.TotalICMSSTFora = nf->GetTotalICMSSTFora();
  n.PreEntrada = nf->GetPre_Entrada();
  n.OrigemNotaPreEntrada = nf->GetOrigem_Nota_Pre_Entrada();
  n.CondicaoPagamento()->SetCodPrazo(nf->GetCodprazo());

  // The supplier is not tested here as the branch and the operation are below; the item steps
  // therefore check the pointer before taking its code.
  n.SetFornecedor(TFornecedorBO::getInstancia()->BuscarFornecedor(nf->GetCodfornec()));
  n.SetFilial(TFilialBO::getInstancia()->BuscaFilial(nf->GetCodempresa()));
  // An invoice without its branch cannot be loaded, because the items are searched by the branch
  // code. The product is named in the message just when the search was for one.
  if (!n.Filial())
    throw EErro(QStringLiteral("A Filial ") + nf->GetCodempresa() + QStringLiteral(" relacionada na nota ") +
                nf->GetNumeronf().trimmed() +
                (codProd.isEmpty() ? QString() : QStringLiteral(" para o produto ") + codProd) +
                QString::fromUtf8(", não está cadastrada.") + QStringLiteral("\r"));
  n.SetOperacao(BuscarOperacao(nf->GetCodoper()));
  if (!n.Operacao())
    throw EErro(QString::fromUtf8("O Tipo de Operação \"") + nf->GetCodoper() +
                QString::fromUtf8("\" encontrado na nota não está cadastrado.") + QStringLiteral("\r"));

  // Each field can hold two codes of four characters with one separator between them: "1102/2102"
  // gives "1102" from position 0 and "2102" from position 5. When just the first is there, mid
  // past the end returns an empty text and the second code stays blank.
  n.NopCfop1 = FSomenteNumeros(nf->GetNop().mid(0, 4));
  n.NopCfop2 = FSomenteNumeros(nf->GetNop().mid(5, 4));
  n.Nop2Cfop1 = FSomenteNumeros(nf->GetNop2().mid(0, 4));
  n.Nop2Cfop2 = FSomenteNumeros(nf->GetNop2().mid(5, 4));

  // Zero or a negative number means the invoice has no project, and no query is made.
  if (nf->GetCodproj() > 0) n.SetProjeto(BuscarProjeto(nf->GetCodempresa(), nf->GetCodproj()));

  // One freight bill is added even when the invoice names no carrier, so the list has an entry to
  // read; its fields then keep their initial values.
  auto frete = std::make_unique<TConhecimentoFrete>();
  if (!nf->GetCodtranspt().isEmpty()) TConhecimentoFreteBO::getInstancia()->PreencherConhecimento(nf, frete.get());
  n.Fretes()->Add(std::move(frete));

  TColParcelas& parcelas = n.CondicaoPagamento()->Parcelas();
  const TColParcelasavulsas* avulsas = nf->GetParcelasAvulsas();
  // The two sources are never mixed. If loose instalments exist, the header's twelve are ignored,
  // even when every loose one is skipped for having no value.
  if (!avulsas || avulsas->Count() == 0) {
    for (int i = 1; i <= 12; ++i) {
      // Empty slots are left out, so the position in the list need not match the slot: values in
      // slots 1, 2 and 4 give three entries.
      auto parcela = nf->GetParcela(i);
      if (parcela->Valor > 0) parcelas.Add(std::move(parcela));
    }
  } else {
    for (int i = 0; i < avulsas->Count(); ++i) {
      const TParcelasavulsas* a = avulsas->GetItem(i);
      if (a->GetValor() <= 0) continue;
      // The stored number is copied onto the added instalment, so skipping a row leaves a gap and
      // does not renumber: if number 2 has no value, 1 and 3 remain.
      parcelas
        .Add(std::make_unique<TParcelas>(a->GetTipodocto(), a->GetCoddocto(), a->GetDt_vencimento().date(),
                                         a->GetValor(), 0.0))
        ->NumParcela = a->GetNumparcela();
    }
  }

  // Completes the payment terms that already hold the term code and the instalments. The items
  // come last because they need the branch, supplier and operation set above.
  CarregarDadosDocumento(n.NumOrd, *n.CondicaoPagamento());
  CarregarItens(n, codProd, codGrade);
  return nota;
}

void TEntradaProdutosBO::CarregarItens(TNotaEntrada& nota, const QString& codProd, const QString& codGrade)
{
  comPrefixo(QStringLiteral("Falha ao carregar dados dos itens."), [&] {
    // Emptying the list first makes a second load replace the items and not double them.
    nota.Itens()->Clear();
    const QString codEmpresa = nota.Filial() ? nota.Filial()->GetCodempresa() : QString();
    QString condicao = QStringLiteral("  WHERE NFEntri.codempresa = :CODEMPRESA    AND NFEntri.codfornec  = :CODFORNEC"
                                      "    AND NFEntri.numeroNF   = :NUMERONF");
    TValoresParametros valores{{QStringLiteral("CODEMPRESA"), codEmpresa},
                               {QStringLiteral("CODFORNEC"), nota.Fornecedor() ? nota.Fornecedor()->GetCodfornec() : QString()},
                               {QStringLiteral("NUMERONF"), nota.NumeroNF}};
    // Each condition is added together with its parameter, so the SQL never names a parameter that
    // has no value. The texts start with a blank because they are joined directly.
    if (!codProd.isEmpty()) {
      condicao += QStringLiteral(" AND NFEntri.codprod = :CODPROD");
      valores.append({QStringLiteral("CODPROD"), codProd});
    }
    if (!codGrade.isEmpty()) {
      condicao += QStringLiteral(" AND NFEntri.CodGrade = :CODGRADE");
      valores.append({QStringLiteral("CODGRADE"), codGrade});
    }
    condicao += QStringLiteral(" Order By NFEntri.CodProd, NFEntri.ID_Item  ");
    TNfentriDao dao(conexaoCompartilhada());
    const auto linhas = dao.Listar(condicao, valores);
    // No list is not an error: the invoice simply keeps an empty set of items.
    if (!linhas) return;
    for (int i = 0; i < linhas->Count(); ++i) {
      const TNfentri& r = *linhas->Items(i);
      auto item = std::make_unique<TItemEntrada>();
      // Without a product on the row just the code is filled in. The stock type then keeps its
      // initial value, and that type decides which of the grade, series and lot steps below do
      // anything.
      if (r.produtoCompartilhado()) item->SetProduto(r.produtoCompartilhado());
      else item->Produto()->SetCodprod(r.GetCodprod());
      item->Quantidade = r.GetQuantidade();
      item->Id_Item = r.GetId_Item();
      item->Quantidade_Adicional = r.GetQuantidade_Adicional();
      item->Unidade = r.GetUnidadeent();
      item->QtdConversao = r.GetQtdunidsaida();
      item->PrecoConversao = r.GetPrecounidsaida();
      item->DescConversao = r.GetDescvlrunidsaida();
      item->PrecoUnit = r.GetPreconf();
      item->DescValor = r.GetDescvlr();
      item->TipoFiscal = r.GetTipofisc();
      item->DescRateado = r.GetVlrRateioDesc();
      item->FreteRateado = r.GetVlrRateioFrete();
      item->EncargosRateado = r.GetVlrRateioEncargos();
      item->EncIPIRateado = r.GetVlrRateioEncargosIPI();
      item->FatorConversao = r.GetFatorconversao();
      item->MultiplicaDivide = r.GetFatconv_operacao();
      item->AcrescimoCusto = r.GetAcrescimocusto();
      item->SequenciaDigitacao = r.GetSequenciadigitacao();
      item->SubsTributaria = r.GetSubstrib() == QLatin1String("S");

      TImposto& imp = *item->Impostos();
      imp.CFOP = r.GetCfop();
      imp.IPI->Aliquota = r.GetAliqipi();
      imp.IPI->Base = r.GetVlrBaseIPI();
      imp.IPI->Valor = r.GetVlrIPI();
      imp.IPI->IPIPorValor = r.GetIPIPorValor();
      imp.IPI->CST = r.GetCSTIPI();
      TICMS& icms = *imp.ICMS;
      icms.Aliquota = r.GetAliqicm();
      // The names are easy to swap: Baseicm of the row is the percentage of the base and
      // VlrBaseICMS the amount. The substitution tax follows the same pattern further down, with
      // Basest as percentage and Basestvalor as amount.
      icms.BasePerc = r.GetBaseicm();
      icms.Valor = r.GetVlrICMS();
      icms.Base = r.GetVlrBaseICMS();
      icms.CST = r.GetCodtribut();
      icms.CSOSN = r.GetCodCSOSN();
      icms.NaoGeraCreditoICMS = r.GetNaogeracreditoicms() == QLatin1String("S");
      icms.PercDiferimento = r.GetPercDiferim();
      icms.VlrICMSDiferido = r.GetValorICMSDiferim();
      icms.ValorICMSDesonerado = r.GetVlrICMSDesonerado();
      icms.AliquotaAprovCreditoICMS = r.GetAliqicmssn();
      icms.BaseAprovCreditoICMS = r.GetBaseicmssn();
      icms.VlrAprovCreditoICMS = r.GetValoricmssn();
      icms.PercMVAICMSST = r.GetLucrosubstrib();
      icms.ValorICMSST = r.GetValorsubstrib();
      icms.BasePercICMSST = r.GetBasest();
      icms.AliquotaICMSST = r.GetAliqinternast();
      icms.CodAntecipacaoST = r.GetCodantecicmsst();
      icms.BaseICMSST = r.GetBasestvalor();
      icms.FaturamentoDiretoVeiculos = r.GetFaturamentoDiretoVeiculos() != 0;
      icms.BaseDest = r.GetBaseDest();
      icms.AliqFCPUFDest = r.GetAliqFCPUfDest();
      icms.AliqIcmsUfDest = r.GetAliqIcmsUfDest();
      icms.AliqIcmsInter = r.GetAliqIcmsInter();
      icms.AliqIcmsOpInterestadual = r.GetAliqIcmsOpInterestadual();
      icms.VlrFCPUFDest = r.GetVlrFCPUfDest();
      icms.VlrIcmsUfDest = r.GetVlrIcmsUfDest();
      icms.VlrIcmsUfOrig = r.GetVlrIcmsUfOrig();
      icms.VlrBaseICMSOPAnterior = r.GetVlrBaseICMSOPAnterior();
      icms.AliquotaICMSOPAnterior = r.GetAliquotaICMSOPAnterior();
      icms.VlrICMSOPAnterior = r.GetVlrICMSOPAnterior();
      icms.VlrBaseICMSSTAnterior = r.GetVlrBaseICMSSTAnterior();
      icms.AliquotaICMSSTAnterior = r.GetAliquotaICMSSTAnterior();
      icms.VlrICMSSTAnterior = r.GetVlrICMSSTAnterior();
      icms.VlrBaseFCPSTAnterior = r.GetVlrBaseFCPSTAnterior();
      icms.AliquotaFCPSTAnterior = r.GetAliquotaFCPSTAnterior();
      icms.VlrFCPSTAnterior = r.GetVlrFCPSTAnterior();
      icms.FCP->Base = r.GetBaseFCP();
      icms.FCP->Aliquota = r.GetAliqFCP();
      icms.FCP->Valor = r.GetValorFCP();
      icms.FCPST->Base = r.GetBaseFcpSt();
      icms.FCPST->Aliquota = r.GetAliqFcpSt();
      icms.FCPST->Valor = r.GetValorFcpSt();
      imp.PIS->CST = r.GetCstpis();
      imp.PIS->Aliquota = r.GetAliqpis();
      imp.PIS->Valor = r.GetVlrpis();
      imp.PIS->Base = r.GetVlrbasepis();
      imp.COFINS->CST = r.GetCstcofins();
      imp.COFINS->Aliquota = r.GetAliqcofins();
      imp.COFINS->Valor = r.GetVlrcofins();
      imp.COFINS->Base = r.GetVlrbasecofins();
      // The row has a single flag for both contributions, so PIS and COFINS always load with the
      // same answer.
      imp.PIS->ExcluiuICMSBase = r.GetFlagExcluiuICMSPisCofins() != 0;
      imp.COFINS->ExcluiuICMSBase = r.GetFlagExcluiuICMSPisCofins() != 0;

      // The grade goes first because the cost and the outside substitution lookups search by the
      // item's grade code, not by the row's. The consignment step follows the ordinary lots
      // because it replaces them.
      CarregarGrade(*item, r);
      CarregarSeries(*item, r);
      CarregarLotes(*item, r);
      CarregarLotesConsignacao(*item, r, nota);
      // This is the cost in force at loading time, asked for again on each load and not taken from
      // the invoice row, so it may differ between two loads of the same invoice.
      item->PrecoCusto =
        TPrecoCustoBO::getInstancia()->PrecoCustoAtual(item->Produto()->GetCodprod(), item->Grade()->CodGrade, codEmpresa);
      CarregarIcmsStFora(nota, *item);
      nota.Itens()->Add(std::move(item));
    }
  });
}

std::unique_ptr<TCdoperc> TEntradaProdutosBO::BuscarOperacao(const QString& codOper)
{
  // Adds no check for a missing operation; MontarNota tests the pointer and raises the message
  // that names the code.
  return comPrefixo(QString::fromUtf8("Falha ao buscar tipo de operação."),
                    [&] { return TCdopercDaoImpl(conexaoCompartilhada()).BuscarPorCodigo(codOper); });
}

std::unique_ptr<TProjetoc> TEntradaProdutosBO::BuscarProjeto(const QString& codEmpresa, int codProj)
{
  return comPrefixo(QStringLiteral("Falha ao buscar projeto."),
                    [&] { return TProjetocDao(conexaoCompartilhada()).BuscarPorCodigo(codEmpresa, codProj); });
}

// Loads the substitution tax charged outside the invoice for one item. True means just that
// nothing failed, with or without a stored row; SubsTribFora tells whether there was one. The item
// needs its product, grade and Id_Item set beforehand, as they are part of the key.
bool TEntradaProdutosBO::CarregarIcmsStFora(const TNotaEntrada& nota, TItemEntrada& item)
{
  try {
    TICMS& icms = *item.Impostos()->ICMS;
    // Reset before the search, so an item without a stored row does not keep the flag and amounts
    // of an earlier load.
    item.SubsTribFora = false;
    icms.BaseICMSSTFora = 0;
    icms.AliquotaICMSSTFora = 0;
    icms.PercMVAICMSSTFora = 0;
    icms.ValorICMSSTFora = 0;
    TNfentriicmsstDao dao(conexaoCompartilhada());
    const auto st = dao.BuscarPorItem(nota.Filial() ? nota.Filial()->GetCodempresa() : QString(), nota.NumeroNF,
                                      nota.Fornecedor() ? nota.Fornecedor()->GetCodfornec() : QString(),
                                      item.Produto()->GetCodprod(), item.Grade()->CodGrade, item.Id_Item);
    if (!st) return true;
    item.SubsTribFora = true;
    icms.BasePercICMSSTFora = st->GetBasestforanf();
    icms.BaseICMSSTFora = st->GetVlrbasestforanf();
    icms.AliquotaICMSSTFora = st->GetAliqstforanf();
    icms.PercMVAICMSSTFora = st->GetLucrostforanf();
    icms.ValorICMSSTFora = st->GetValorstforanf();
    icms.FCPSTFora->BasePerc = st->GetBasefcpfora();
    icms.FCPSTFora->Aliquota = st->GetAliquotafcpfora();
    icms.FCPSTFora->Valor = st->GetValorfcpfora();
    icms.CodAntecipacaoSTFora = st->GetCodantecicmsstforanf();
    return true;
  } catch (const EErro& e) {
    try {
      // A failure also cancels the transaction of the shared connection before the error goes on,
      // so a caller with pending writes there must expect to lose them.
      TConexao::get()->cancelarTransacao();
    } catch (const EErro&) {
      // Nothing was open: the failure below is what the caller needs.
    }
    throw EErro(QStringLiteral("Falha ao gravar dados de St Fora dos itens.\r") + e.mensagem());
  }
}

// Fills the item's grade according to the product's stock type. Types 3 and 5 look the description
// up; when the lookup finds nothing the grade is left as it was, code included, and the later
// searches use that.
void TEntradaProdutosBO::CarregarGrade(TItemEntrada& item, const TNfentri& linha)
{
  comPrefixo(QStringLiteral("Falha ao carregar as grades do item."), [&] {
    const int tipo = item.Produto()->GetTipoEstoque();
    TGradeItem& grade = *item.Grade();
    if (tipo == 3) {
      const auto g = TGradeDaoImpl(conexaoCompartilhada()).BuscarPorCodigo(linha.GetCodgrade());
      if (g) {
        grade.CodGrade = g->GetCodgrade();
        grade.Descricao = g->GetDescricao();
      }
    } else if (tipo == 5) {
      TSubgradeDaoImpl dao(conexaoCompartilhada());
      // The code is two halves of two characters, each searched at its own level: "0512" looks for
      // "05" at level 1 and "12" at level 2. Both must exist, otherwise neither code nor
      // description is set.
      const auto primeira = dao.BuscarPorCodigo(linha.GetCodgrade().mid(0, 2), 1);
      const auto segunda = dao.BuscarPorCodigo(linha.GetCodgrade().mid(2, 2), 2);
      if (primeira && segunda) {
        grade.CodGrade = linha.GetCodgrade();
        grade.Descricao = primeira->GetDescsubgrade() + QStringLiteral(" ") + segunda->GetDescsubgrade();
      }
    } else {
      // Stock types without grades share one fixed code, and the whole item quantity is put on it.
      // This reads item.Quantidade, which therefore has to be set before the grade is loaded.
      grade.CodGrade = QStringLiteral("0000");
      grade.Descricao = QString::fromUtf8("GRADE PADRÃO");
      grade.Quantidade = item.Quantidade;
    }
  });
}

void TEntradaProdutosBO::CarregarSeries(TItemEntrada& item, const TNfentri& linha)
{
  // Series are read for stock type 1; items of other types keep their list untouched.
  if (item.Produto()->GetTipoEstoque() != 1) return;
  const auto series = TSeriesBO::getInstancia()->ListarSeries(linha.GetCodEmpresa(), linha.GetCodprod(),
                                                              linha.GetNumeronf(), kTipoMovEntrada,
                                                              linha.GetCodfornec());
  if (!series) return;
  for (const auto& s : *series) {
    // The search returns the series of the product in the whole invoice. When the product appears
    // in two items, this test gives each item its own and keeps the same series from showing
    // twice.
    if (s->GetId_Item() != item.Id_Item) continue;
    auto serie = std::make_unique<TSerieItem>();
    serie->NumSerie = s->GetNumserie();
    serie->Indisponivel =
      TSeriesBO::getInstancia()->SerieIndisponivel(linha.GetCodEmpresa(), linha.GetCodprod(), s->GetNumserie());
    item.Series()->Add(std::move(serie));
  }
}

void TEntradaProdutosBO::CarregarLotes(TItemEntrada& item, const TNfentri& linha)
{
  if (item.Produto()->GetTipoEstoque() != 0) return;
  // A new list is set before the search, so an item with no lot rows ends with an empty list and
  // not with old lots.
  item.SetLotes(std::make_unique<TColLotes>());
  const auto linhas = TNfentrilotesDao(conexaoCompartilhada())
                        .ListarDoItem(linha.GetCodEmpresa(), linha.GetNumeronf(), linha.GetCodfornec(),
                                      linha.GetCodprod(), linha.GetCodgrade(), linha.GetId_Item());
  if (!linhas) return;
  const QString documento = linha.GetNumeronf().trimmed();
  for (int i = 0; i < linhas->Count(); ++i) {
    const TNfentrilotes& l = *linhas->GetItem(i);
    auto lote = std::make_shared<TLotes>();
    lote->SetCodEmpresa(linha.GetCodEmpresa());
    lote->SetTipomov(kTipoMovEntrada);
    lote->SetCodFornec(linha.GetCodfornec());
    lote->SetDocumento(documento);
    lote->SetNumdocorig(documento);
    lote->SetCodProd(linha.GetCodprod());
    lote->SetCodlote(l.GetCodlote().trimmed());
    // The quantity is the one entered for this invoice item. The lot register below supplies
    // dates, prices and the quantities already used or reserved, and does not overwrite it.
    lote->SetQuantidade(l.GetQuantidade());
    const auto registro = TLotesBO::getInstancia()->BuscarLote(linha.GetCodEmpresa(), kTipoMovEntrada,
                                                               linha.GetCodfornec(), linha.GetNumeronf(),
                                                               linha.GetCodprod(), lote->GetCodlote(), documento);
    // A lot missing from the register still goes into the list with its code and quantity; the
    // other details keep their initial values.
    if (registro) {
      lote->SetDt_fabricacao(registro->GetDt_fabricacao());
      lote->SetDt_validade(registro->GetDt_validade());
      lote->SetDt_entrada(registro->GetDt_entrada());
      lote->SetPreco(registro->GetPreco());
      lote->SetQtdebaixada(registro->GetQtdebaixada());
      lote->SetPercgerminacao(registro->GetPercgerminacao());
      lote->SetPartida(registro->GetPartida());
      lote->SetCodfabr(registro->GetCodfabr());
      lote->SetPrecovenda(registro->GetPrecovenda());
      lote->SetPrecovenda2(registro->GetPrecovenda2());
      lote->SetPrecovenda3(registro->GetPrecovenda3());
      lote->SetPrecovenda4(registro->GetPrecovenda4());
      lote->SetQtdeReservada(registro->GetQtdeReservada());
      lote->SetID(registro->GetID());
    }
    item.Lotes()->Add(lote);
  }
}

// For operations that return or invoice consigned goods, the lots come from the entry's own lot
// list and take the place of those set by CarregarLotes, so it has to run after it. The search
// goes by product and invoice number, without the item number.
void TEntradaProdutosBO::CarregarLotesConsignacao(TItemEntrada& item, const TNfentri& linha, const TNotaEntrada& nota)
{
  if (item.Produto()->GetTipoEstoque() != 0 || !nota.Operacao()) return;
  if (nota.Operacao()->GetDevconsig() != QLatin1String("S") && nota.Operacao()->GetFatmercconsig() != QLatin1String("S"))
    return;
  item.SetLotes(TLotesBO::getInstancia()->ListarLotesDaEntrada(linha.GetCodEmpresa(), linha.GetCodfornec(),
                                                               linha.GetCodprod(), nota.NumeroNF));
}

void TEntradaProdutosBO::CarregarDadosDocumento(const QString& numOrd, TCondicaoPagamento& condicao)
{
  const auto docupag = TDocupagDao(conexaoCompartilhada()).BuscarPorNumOrd(numOrd);
  // Without a payable document the payment terms keep what they had; when there is one, its
  // branch, history and document type replace the current values.
  if (!docupag) return;
  condicao.SetCodEmpresa(docupag->GetCodempresa());
  condicao.SetHistorico(docupag->GetHistorico());
  condicao.SetTipoDocto(docupag->GetTipodocto());
}

// ---------------------------------------------------------------------------
// The freight bill

TConhecimentoFreteBO* TConhecimentoFreteBO::getInstancia()
{
  static TConhecimentoFreteBO instancia;
  return &instancia;
}

std::unique_ptr<TTranspt> TConhecimentoFreteBO::BuscarTransportadora(const QString& codTranspt)
{
  return comPrefixo(QStringLiteral("Falha ao buscar transportadora."),
                    [&] { return TTransptDao(conexaoCompartilhada()).Buscar(codTranspt); });
}

// Copies the freight columns of the header into a bill the caller owns; nothing happens if either
// pointer is null. The tax and payment objects made by the bill's constructor are filled in place,
// so they must exist.
void TConhecimentoFreteBO::PreencherConhecimento(const TNfentrc* nf, TConhecimentoFrete* c)
{
  if (!nf || !c) return;
  comPrefixo(QStringLiteral("Falha ao carregar dados do conhecimento de frete."), [&] {
    c->Numero = nf->GetNumeroconhec();
    c->Serie = nf->GetSeriefreteconhec();
    c->Especie = nf->GetEspecieconhec();
    // Just "F" gives 1; a blank or any other letter counts as 0.
    c->TipoFrete = nf->GetCiffob() == QLatin1String("F") ? 1 : 0;
    // Replaces the empty carrier the bill was created with. If the lookup returns null,
    // Transportadora() is null from here on.
    c->SetTransportadora(BuscarTransportadora(nf->GetCodtranspt()));
    c->Valor = nf->GetFreteconhec();
    c->DataEmissao = nf->GetDt_conhecfrete();
    c->Vencimento = nf->GetVencfrete();
    c->Placa = nf->GetPlacaveiculo();
    c->ValorTotal = nf->GetTotalnfconhec();
    c->ICMS()->Valor = nf->GetIcmconhec();
    c->ICMS()->CST = nf->GetCSTConhecimento();
    c->ICMS()->Aliquota = nf->GetAliqicmconhec();
    c->ICMS()->Base = nf->GetBaseicmconhec();
    c->PIS()->Base = nf->GetBasepisfrete();
    c->PIS()->CST = nf->GetCstpisfrete();
    c->PIS()->Aliquota = nf->GetAliqpisfrete();
    c->PIS()->Valor = nf->GetVlrpisfrete();
    c->COFINS()->Base = nf->GetBasecofinsfrete();
    c->COFINS()->CST = nf->GetCstcofinsfrete();
    c->COFINS()->Aliquota = nf->GetAliqcofinsfrete();
    c->COFINS()->Valor = nf->GetVlrcofinsfrete();
    c->CFOP = nf->GetNopfreteconhec();
    bool ok = false;
    const int situacao = nf->GetSitfreteconhec().trimmed().toInt(&ok);
    // The situation is stored as text; a blank or non-numeric one becomes 0 and raises no error.
    c->Situacao = ok ? situacao : 0;
    TColParcelas& parcelas = c->CondicaoPagamento()->Parcelas();
    // Cleared so that filling the same bill again does not repeat its instalments.
    parcelas.Clear();
    const double valores[] = {nf->GetVlrparcfrete01(), nf->GetVlrparcfrete02(), nf->GetVlrparcfrete03(),
                              nf->GetVlrparcfrete04()};
    const QDateTime vencimentos[] = {nf->GetVencfrete01(), nf->GetVencfrete02(), nf->GetVencfrete03(),
                                     nf->GetVencfrete04()};
    for (int k = 0; k < 4; ++k) {
      if (valores[k] <= 0) continue;
      // The letter comes from the slot, not from the count of instalments kept: for bill 1234 with
      // values in slots 1 and 3 the codes are "1234-A" and "1234-C". Without a bill number the
      // code stays empty, so no bare "-A" appears.
      const QString codigo = c->Numero.isEmpty() ? QString() : c->Numero + QStringLiteral("-") + QChar(u'A' + k);
      parcelas.Add(std::make_unique<TParcelas>(QString(), codigo, vencimentos[k].date(), valores[k], 0.0));
    }
  });
}
