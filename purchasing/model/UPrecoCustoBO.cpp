/*
 * Works out sale prices by evaluating a formula text from PARAFAT against a table of named MF_
 * variables, and saves the resulting prices. CalcularPrecoVenda loads the formula, holds the
 * invoice and item, fills the variables and then evaluates, with ResolverVariavel answering each
 * name from the table. The table, formula and held pointers belong to the single shared instance,
 * so one calculation overwrites the state of the one before. PermiteAtualizarPreco and
 * GravarPrecos use none of that state and read the parameters again by themselves.
 */
#include "purchasing/model/UPrecoCustoBO.h"
#include "commerce/products/UPrecofilial.h"
#include "commerce/products/UProduto.h"
#include "commerce/products/UProdutoBO.h"
#include "commerce/products/UProdutoSatelitesDao.h"
#include "commerce/stock/UCompprod.h"
#include "commerce/stock/UCompprodDaoImpl.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexao.h"
#include "core/bd/UConsulta.h"
#include "core/funcoes/UNumeros.h"
#include "core/sessao/UFiliais.h"
#include "core/sessao/ULogBO.h"
#include "core/sessao/USessao.h"
#include "core/util/UExpressao.h"
#include "purchasing/model/UNotaEntrada.h"
#include <QStringList>

namespace {

// The kind chosen here sets a variable's starting value, and through the type of that value the
// kind of literal the formula receives.
enum class TTipoVariavel { Real, Texto, Inteiro };

// Names in the table must be in upper case, because lookups convert the requested name to upper
// case before searching.
struct TVariavelPreco {
  const char* nome;
  TTipoVariavel tipo;
};

// The variables of the sale-price formula.
const TVariavelPreco kVariaveisPreco[] = {
  {"MF_PRECONF", TTipoVariavel::Real}, {"MF_QTDUNIDSAIDA", TTipoVariavel::Real}, {"MF_DESCVLR", TTipoVariavel::Real},
  {"MF_DESCPERCITEM", TTipoVariavel::Real}, {"MF_TIPOFISC", TTipoVariavel::Texto},
  {"MF_PRODUTOSTENTRADA", TTipoVariavel::Texto}, {"MF_FRETEPRODUTO", TTipoVariavel::Real},
  {"MF_ACRESCIMOCUSTO", TTipoVariavel::Real}, {"MF_ALIQIPI", TTipoVariavel::Real}, {"MF_VALORIPI", TTipoVariavel::Real},
  {"MF_ALIQICM", TTipoVariavel::Real}, {"MF_BASEICM", TTipoVariavel::Real}, {"MF_ICMSUBSTITEM", TTipoVariavel::Real},
  {"MF_ICMSTFORANF", TTipoVariavel::Real}, {"MF_VLR_ICMS_DEST", TTipoVariavel::Real},
  {"MF_VLR_ICMS_ORIG", TTipoVariavel::Real}, {"MF_VLR_FCP_ST", TTipoVariavel::Real},
  {"MF_VLR_FCP_ST_FORA", TTipoVariavel::Real}, {"MF_VLR_FCP_DEST", TTipoVariavel::Real},
  {"MF_ALIQ_FCP_DEST", TTipoVariavel::Real}, {"MF_GERACREDITOICMS", TTipoVariavel::Texto},
  {"MF_VLRCREDITOICMS_SN", TTipoVariavel::Real}, {"MF_CST", TTipoVariavel::Texto}, {"MF_CSOSN", TTipoVariavel::Texto},
  {"MF_VALORICMSOP", TTipoVariavel::Real}, {"MF_PERCENTUALDIF", TTipoVariavel::Real},
  {"MF_VALORICMSDIF", TTipoVariavel::Real}, {"MF_ALIQPIS", TTipoVariavel::Real}, {"MF_VALORPIS", TTipoVariavel::Real},
  {"MF_ALIQCOFINS", TTipoVariavel::Real}, {"MF_VALORCOFINS", TTipoVariavel::Real}, {"MF_TOTALNF", TTipoVariavel::Real},
  {"MF_DESCPERC", TTipoVariavel::Real}, {"MF_TOTALIPI", TTipoVariavel::Real}, {"MF_ENCARGOS", TTipoVariavel::Real},
  {"MF_ENCNAOTRIBUT", TTipoVariavel::Real}, {"MF_IPIENCARGOS", TTipoVariavel::Real},
  {"MF_ENCFORANF", TTipoVariavel::Real}, {"MF_FRETENF", TTipoVariavel::Real}, {"MF_TOTALICM", TTipoVariavel::Real},
  {"MF_ICMSUBSTIT", TTipoVariavel::Real}, {"MF_DESCVLRNF", TTipoVariavel::Real},
  {"MF_DESCBOLETA", TTipoVariavel::Real}, {"MF_FRETEINCIDEICMS", TTipoVariavel::Texto},
  {"MF_UFFORNECEDOR", TTipoVariavel::Texto}, {"MF_FRETECONHEC", TTipoVariavel::Real},
  {"MF_TIPOFRETECONHEC", TTipoVariavel::Texto}, {"MF_ALIQICMCONHEC", TTipoVariavel::Real},
  {"MF_LUCRO", TTipoVariavel::Real}, {"MF_DVV", TTipoVariavel::Real}, {"MF_COMISSAO", TTipoVariavel::Real},
  {"MF_ALIQICMPROD", TTipoVariavel::Real}, {"MF_BASEICMPROD", TTipoVariavel::Real},
  {"MF_PRECOCUSTO", TTipoVariavel::Real}, {"MF_PRECOMEDIO", TTipoVariavel::Real},
  {"MF_PERCRATEIO", TTipoVariavel::Real}, {"MF_REGIMETRIBUTARIO", TTipoVariavel::Texto},
  {"MF_CODFILIAL", TTipoVariavel::Texto}, {"MF_ALIQICMFRETENF", TTipoVariavel::Real},
  {"MF_FRETE_CTE", TTipoVariavel::Real}, {"MF_ALIQICMS_CTE", TTipoVariavel::Real},
  {"MF_VALORST_CTE", TTipoVariavel::Real}, {"MF_FRETE_ICMSSTFNF_CTE", TTipoVariavel::Real},
  {"MF_CIFFOB_CTE", TTipoVariavel::Inteiro},
};

// 0.0 and 0 are not interchangeable here: the first is stored as a double and the second as an
// int, and ResolverVariavel chooses the literal by the stored type.
QVariant valorInicial(TTipoVariavel tipo)
{
  switch (tipo) {
  case TTipoVariavel::Real: return 0.0;
  case TTipoVariavel::Inteiro: return 0;
  case TTipoVariavel::Texto: break;
  }
  return QString();
}

// The parameters the sale price follows, read afresh at each use.
struct TParametrosPreco {
  QString formula, precoPorFilial, atualizaPvLucro;
};

// The first row's columns of a parameter table (names written here, never
// typed by users); empty texts without a row.
QStringList lerParametros(const QString& tabela, const QStringList& colunas)
{
  TConsulta q(TConexao::get()->getConexao());
  q.setSQL(QStringLiteral("SELECT FIRST 1 ") + colunas.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + tabela);
  q.Open();
  QStringList valores;
  // One entry is added per column even when the table has no row, so callers may index the list by
  // column position without checking its size.
  for (const QString& coluna : colunas) valores << (q.IsEmpty() ? QString() : q.FieldByName(coluna).AsString());
  return valores;
}

TParametrosPreco lerParafat()
{
  const QStringList v = lerParametros(QStringLiteral("PARAFAT"), {QStringLiteral("FORMULAPV"),
                                                                 QStringLiteral("PRECOPORFILIAL"),
                                                                 QStringLiteral("ATUALIZAPVLUCRO")});
  // The positions follow the order of the columns requested just above, so both must change
  // together.
  return {v[0], v[1], v[2]};
}

bool usaLog()
{
  // Without a PARACAD row the text is empty, which counts as no logging.
  return lerParametros(QStringLiteral("PARACAD"), {QStringLiteral("USARLOG")}).first() == QLatin1String("S");
}

// The margin of level 1 to 4 of a branch price or of a product; 0 outside.
template <typename R> double lucroDoNivel(const R& registro, int nivel)
{
  // One template serves TPrecofilial and TProduto because both offer the same four margin getters.
  switch (nivel) {
  case 1: return registro.GetLucro();
  case 2: return registro.GetLucro2();
  case 3: return registro.GetLucro3();
  case 4: return registro.GetLucro4();
  default: return 0;
  }
}

// Whether the product carries a branch price read from PRECOFILIAL (a new
// product answers an empty record).
bool temPrecoFilial(const TProduto& produto)
{
  const auto* precoFilial = produto.GetPrecofilial();
  // A null record and one whose branch code is blank both count as having no branch price.
  return precoFilial && !precoFilial->GetCodempresa().trimmed().isEmpty();
}

// The formula's text result as a number; 0 when it is not one.
double textoComoNumero(const QString& texto)
{
  // A decimal comma is accepted: "12,5" becomes "12.5" and gives 12.5. Thousands separators are
  // not: "1.234,5" becomes "1.234.5", which does not parse and gives 0.
  QString t = texto.trimmed();
  t.replace(QLatin1Char(','), QLatin1Char('.'));
  bool ok = false;
  const double v = t.toDouble(&ok);
  return ok ? v : 0.0;
}

} // namespace

TPrecoCustoBO::TPrecoCustoBO()
{
  // Every variable exists from the start, so a formula naming one that was not filled yet gets
  // zero or an empty text instead of an unknown name.
  for (const TVariavelPreco& v : kVariaveisPreco) FVariaveis.insert(QString::fromLatin1(v.nome), valorInicial(v.tipo));
}

TPrecoCustoBO* TPrecoCustoBO::getInstancia()
{
  static TPrecoCustoBO instancia;
  return &instancia;
}

// The C++ type of the value replaces the stored type, so a Real variable must be given a double
// and MF_CIFFOB_CTE an int.
void TPrecoCustoBO::define(const char* nome, const QVariant& valor) { FVariaveis[QString::fromLatin1(nome)] = valor; }

double TPrecoCustoBO::num(const char* nome) const { return FVariaveis.value(QString::fromLatin1(nome)).toDouble(); }

// This is a plain text search, not a parse, so a name that forms part of a longer one also
// matches. For the price lookups, the cost of such a match is only an extra query.
bool TPrecoCustoBO::formulaNomeia(const char* nome) const
{
  return FFormula.contains(QString::fromLatin1(nome), Qt::CaseInsensitive);
}

QVariant TPrecoCustoBO::Variavel(const QString& nome) const { return FVariaveis.value(nome.toUpper()); }

double TPrecoCustoBO::PrecoCustoAtual(const QString& codProd, const QString& codGrade, const QString& codEmpresa)
{
  try {
    // Buscar takes the branch before the grid, unlike the parameters of this method. With three
    // strings in a row, the compiler would not notice a swap.
    const auto comp = TCompprodDaoImpl(TConexao::get()->getConexao()).Buscar(codProd, codEmpresa, codGrade);
    return comp ? comp->GetPrecocusto() : 0.0;
  } catch (const EErro& e) {
    throw EErro(QString::fromUtf8("Falha ao retornar preço de custo atual do item.\r") + e.mensagem());
  }
}

double TPrecoCustoBO::PrecoMedioAtual(const QString& codProd, const QString& codGrade, const QString& codEmpresa)
{
  try {
    const auto comp = TCompprodDaoImpl(TConexao::get()->getConexao()).Buscar(codProd, codEmpresa, codGrade);
    return comp ? comp->GetPrecomedio() : 0.0;
  } catch (const EErro& e) {
    throw EErro(QString::fromUtf8("Falha ao retornar preço de médio atual do item.\r") + e.mensagem());
  }
}

double TPrecoCustoBO::CalcularPrecoVenda(TNotaEntrada* nota, TItemEntrada* item, int nivel)
{
  const TParametrosPreco parametros = lerParafat();
  FFormula = parametros.formula;
  // The pointers are borrowed and stay set after the call. AtualizaVariaveisCustoNF may be called
  // again on its own only while both objects are alive.
  FNota = nota;
  FItem = item;
  // An empty formula ends the calculation before any variable changes, so the table keeps the
  // values of the previous calculation.
  if (FFormula.trimmed().isEmpty()) return 0;

  TProduto* produto = item->Produto();
  // The branch margins apply only when prices are kept per branch and the product carries a branch
  // record; otherwise the product's own margins are used.
  const bool porFilial = parametros.precoPorFilial == QLatin1String("S") && temPrecoFilial(*produto);
  // Cost and average price are looked up in the invoice's branch, whereas MF_CODFILIAL and
  // MF_REGIMETRIBUTARIO come from the logged branch.
  const QString codEmpresa = nota->Filial() ? nota->Filial()->GetCodempresa() : QString();
  // The stock row is read only for a formula that uses it. Otherwise the variable keeps its
  // earlier value, which this formula does not read.
  if (formulaNomeia("MF_PRECOCUSTO"))
    define("MF_PRECOCUSTO", PrecoCustoAtual(produto->GetCodprod(), item->Grade()->CodGrade, codEmpresa));
  if (formulaNomeia("MF_PRECOMEDIO"))
    define("MF_PRECOMEDIO", PrecoMedioAtual(produto->GetCodprod(), item->Grade()->CodGrade, codEmpresa));
  define("MF_LUCRO", porFilial ? lucroDoNivel(*produto->GetPrecofilial(), nivel) : lucroDoNivel(*produto, nivel));
  define("MF_DVV", produto->GetDvv());
  define("MF_COMISSAO", produto->GetComissao());
  define("MF_ALIQICMPROD", produto->GetAliqicmsreg00());
  define("MF_BASEICMPROD", produto->GetBaseicmsreg00());
  // This must run before the share is worked out below, which reads the item and invoice values
  // back from the table.
  AtualizaVariaveisCustoNF();

  if (formulaNomeia("MF_PERCRATEIO")) {
    // The item's value includes IPI, by rate when there is one and by amount otherwise. Price 10,
    // quantity 5 and a rate of 10 give 10 * 5 * 1.1 = 55; with rate 0 and an amount of 3 the
    // result is 53.
    const double valorItem = num("MF_ALIQIPI") > 0
                               ? num("MF_PRECONF") * num("MF_QTDUNIDSAIDA") * (num("MF_ALIQIPI") / 100 + 1)
                               : num("MF_PRECONF") * num("MF_QTDUNIDSAIDA") + num("MF_VALORIPI");
    // Charges, freight and ICMS substitution are taken out of the total and the discount is put
    // back. A total of 1000 with charges 50, freight 30, substitution 20 and discount 100 gives a
    // base of 1000, so an item worth 55 has a share of 0.055, a fraction and not a percentage.
    const double base = num("MF_TOTALNF") - num("MF_ENCARGOS") - num("MF_ENCNAOTRIBUT") - num("MF_FRETENF") -
                        num("MF_ICMSUBSTIT") + num("MF_DESCVLRNF");
    // An invoice without goods value gives the item no share (the entry's
    // own cost price does the same) instead of a division by zero.
    define("MF_PERCRATEIO", base != 0 ? valorItem / base : 0.0);
  }

  // A formula that does not parse and one whose evaluation fails (an
  // arithmetic error) are told alike.
  QString texto;
  try {
    // The callback captures this, and the expression is destroyed at the end of the try block, so
    // it cannot outlive the call.
    const std::unique_ptr<TExpression> expressao =
      CreateExpression(FFormula, [this](const QString& nome, std::unique_ptr<TParameterList>& p) {
        return ResolverVariavel(nome, p);
      });
    texto = expressao->AsString();
  } catch (const EErro& e) {
    throw EErro(QString::fromUtf8("Ocorreu um erro na fórmula do cálculo do preço de venda, e por este motivo\r"
                                  "o preço de venda não será atualizado.\rMotivo: ") +
                e.mensagem());
  }
  return textoComoNumero(texto);
}

void TPrecoCustoBO::AtualizaVariaveisCustoNF()
{
  try {
    // Thrown inside the try, so a call made before any calculation also reports its error with
    // this method's prefix.
    if (!FItem || !FNota) throw EErro(QString::fromUtf8("Nenhum item de nota em cálculo."));
    const TItemEntrada& item = *FItem;
    const TNotaEntrada& nota = *FNota;
    // The item must arrive with its tax objects in place: the ICMS, IPI, PIS, COFINS and both FCP
    // parts are dereferenced directly.
    const TImposto& imp = *item.Impostos();
    const TICMS& icms = *imp.ICMS;
    // Price and quantity must both be the converted figures, since the share calculation
    // multiplies one by the other.
    define("MF_PRECONF", item.PrecoConversao);
    define("MF_QTDUNIDSAIDA", item.QtdConversao);
    define("MF_DESCVLR", item.DescConversao);
    define("MF_DESCPERCITEM", item.DescPerc);
    define("MF_TIPOFISC", item.TipoFiscal);
    define("MF_PRODUTOSTENTRADA", item.SubsTributaria ? QStringLiteral("S") : QStringLiteral("N"));
    define("MF_FRETEPRODUTO", item.FreteRateado);
    define("MF_ACRESCIMOCUSTO", item.AcrescimoCusto);
    define("MF_ALIQIPI", imp.IPI->Aliquota);
    define("MF_VALORIPI", imp.IPI->Valor);
    define("MF_ALIQICM", icms.Aliquota);
    define("MF_BASEICM", icms.BasePerc);
    define("MF_ICMSUBSTITEM", icms.ValorICMSST);
    define("MF_ICMSTFORANF", icms.ValorICMSSTFora);
    define("MF_VLR_ICMS_DEST", icms.VlrIcmsUfDest);
    define("MF_VLR_ICMS_ORIG", icms.VlrIcmsUfOrig);
    define("MF_VLR_FCP_ST", icms.FCPST->Valor);
    define("MF_VLR_FCP_ST_FORA", icms.FCPSTFora->Valor);
    define("MF_VLR_FCP_DEST", icms.VlrFCPUFDest);
    define("MF_ALIQ_FCP_DEST", icms.AliqFCPUFDest);
    // The flag on the item is negative and the variable positive, so the letters are swapped: true
    // gives "N".
    define("MF_GERACREDITOICMS", icms.NaoGeraCreditoICMS ? QStringLiteral("N") : QStringLiteral("S"));
    define("MF_VLRCREDITOICMS_SN", icms.VlrAprovCreditoICMS);
    // The first character of the CST is skipped, so "051" gives "51" and counts as deferred. For
    // any other code the next five variables are emptied or zeroed, which keeps values of an
    // earlier item out of this one.
    const bool diferido = icms.CST.mid(1, 2) == QLatin1String("51");
    define("MF_CST", diferido ? QStringLiteral("51") : QString());
    define("MF_CSOSN", diferido ? icms.CSOSN : QString());
    // The ICMS before deferral, rounded to cents: a base of 333.33 at 18 gives 59.9994, stored as
    // 60.00.
    define("MF_VALORICMSOP", diferido ? FArredondaDecimais(icms.Base * icms.Aliquota / 100, 2) : 0.0);
    define("MF_PERCENTUALDIF", diferido ? icms.PercDiferimento : 0.0);
    define("MF_VALORICMSDIF", diferido ? icms.VlrICMSDiferido : 0.0);
    define("MF_ALIQPIS", imp.PIS->Aliquota);
    define("MF_VALORPIS", imp.PIS->Valor);
    define("MF_ALIQCOFINS", imp.COFINS->Aliquota);
    define("MF_VALORCOFINS", imp.COFINS->Valor);
    define("MF_TOTALNF", nota.TotalNF);
    define("MF_DESCPERC", nota.DescontoPerc);
    define("MF_TOTALIPI", nota.TotalIPI);
    define("MF_ENCARGOS", nota.Encargos);
    define("MF_ENCNAOTRIBUT", nota.EncargosNaoTributados);
    define("MF_IPIENCARGOS", nota.IPIEncargos);
    define("MF_ENCFORANF", nota.EncargosForaNF);
    define("MF_FRETENF", nota.FreteNF);
    define("MF_TOTALICM", nota.TotalICMS);
    define("MF_ICMSUBSTIT", nota.ICMSSubstituicao);
    define("MF_DESCVLRNF", nota.DescontoValor);
    define("MF_DESCBOLETA", nota.DescontoBoleta);
    // Both conditions are needed: an invoice marked for it but with no freight value still answers
    // "N".
    define("MF_FRETEINCIDEICMS",
           nota.FreteIncideICMS >= 1 && nota.FreteNF > 0 ? QStringLiteral("S") : QStringLiteral("N"));
    define("MF_UFFORNECEDOR", nota.Fornecedor() ? nota.Fornecedor()->GetEstado() : QString());
    // Only the first freight bill counts, and without one the freight variables get neutral
    // values.
    const TConhecimentoFrete* frete = nota.Fretes()->Count() > 0 ? nota.Fretes()->GetItem(0) : nullptr;
    double freteConhec = frete ? frete->Valor : 0.0;
    // The freight is reduced to this invoice's part of the bill's total, with the ratio rounded
    // before multiplying. Freight 200, invoice 1000 and bill total 3000 give 0.33 and so 66. A
    // total of 0 skips the division and leaves the whole freight.
    if (frete && frete->ValorTotal > 0) freteConhec *= FArredondaDecimais(nota.TotalNF / frete->ValorTotal, 2);
    define("MF_FRETECONHEC", freteConhec);
    // "C" is also the answer when the invoice has no freight bill.
    define("MF_TIPOFRETECONHEC", frete && frete->TipoFrete == 1 ? QStringLiteral("F") : QStringLiteral("C"));
    define("MF_ALIQICMCONHEC", frete ? frete->ICMS()->Aliquota : 0.0);
    TFiliais* filial = TSessao::get()->getFilialLogada();
    define("MF_REGIMETRIBUTARIO", filial ? filial->GetRegimetributario() : QString());
    define("MF_CODFILIAL", filial ? filial->GetCodempresa() : QString());
    // These variables are set to zero on each call, so a formula that names them still resolves.
    // The 0.0 keeps them real, and the separate int 0 below keeps MF_CIFFOB_CTE an integer.
    for (const char* nome : {"MF_ALIQICMFRETENF", "MF_FRETE_CTE", "MF_ALIQICMS_CTE", "MF_VALORST_CTE",
                             "MF_FRETE_ICMSSTFNF_CTE"})
      define(nome, 0.0);
    define("MF_CIFFOB_CTE", 0);
  } catch (const EErro& e) {
    throw EErro(QStringLiteral("Erro no metodo AtualizaVariaveisCustoNF:\r") + e.mensagem());
  }
}

std::unique_ptr<TExpression> TPrecoCustoBO::ResolverVariavel(const QString& identificador,
                                                             std::unique_ptr<TParameterList>& parametros) const
{
  // No name of this object takes arguments: one given them is refused
  // before it is looked up.
  if (parametros)
    throw EExpression(QString::fromUtf8("Identificador %1 não requer parametros.").arg(identificador));
  // Formulas may write names in any case, since the search uses the upper-case form.
  const auto it = FVariaveis.constFind(identificador.toUpper());
  if (it == FVariaveis.constEnd()) return nullptr;
  // The stored type decides the literal, and whatever is neither double nor int goes out as text.
  switch (it->typeId()) {
  case QMetaType::Double: return std::make_unique<TFloatLiteral>(it->toDouble());
  case QMetaType::Int: return std::make_unique<TIntegerLiteral>(it->toInt());
  default: return std::make_unique<TStringLiteral>(it->toString());
  }
}

bool TPrecoCustoBO::PermiteAtualizarPreco(TProduto* produto, int nivel, bool porFilial)
{
  const TParametrosPreco parametros = lerParafat();
  // The margin test matters only when the formula uses MF_LUCRO and the parameter asks for it; in
  // other cases a margin of 0 does not block the update.
  if (!parametros.formula.contains(QLatin1String("MF_LUCRO"), Qt::CaseInsensitive) ||
      parametros.atualizaPvLucro != QLatin1String("S"))
    return true;
  // A level outside 1 to 4 has no margin to test and is allowed, although lucroDoNivel would
  // answer 0 for it.
  if (nivel < 1 || nivel > 4) return true;
  // Per branch without a branch price record: the margins of an empty one.
  const auto* precoFilial = produto->GetPrecofilial();
  const double lucro = porFilial ? (precoFilial ? lucroDoNivel(*precoFilial, nivel) : 0.0) : lucroDoNivel(*produto, nivel);
  return lucro > 0;
}

bool TPrecoCustoBO::GravarPrecos(TProduto* produto, TConexaoBanco* conexaoGravacao)
{
  try {
    TConexaoBanco* conexao = conexaoGravacao ? conexaoGravacao : TConexao::get()->getConexao();
    // The parameters are read on the shared connection even when the caller supplies another one
    // for the writes.
    if (lerParafat().precoPorFilial == QLatin1String("S")) {
      TFiliais* filial = TSessao::get()->getFilialLogada();
      const QString codEmpresa = filial ? filial->GetCodempresa() : QString();
      TPrecofilialDaoImpl dao(conexao);
      auto preco = dao.Buscar(codEmpresa, produto->GetCodprod());
      // This must be noted before a new record is created, because afterwards preco is never null
      // and could not tell an update from an insert.
      const bool existe = preco != nullptr;
      if (!existe) {
        preco = std::make_unique<TPrecofilial>();
        preco->SetCodempresa(codEmpresa);
        preco->SetCodprod(produto->GetCodprod());
      }
      // Only prices and margins are copied, so the other fields of an existing record stay as
      // Buscar returned them.
      preco->SetPreco(produto->GetPreco());
      preco->SetPreco2(produto->GetPreco2());
      preco->SetPreco3(produto->GetPreco3());
      preco->SetPreco4(produto->GetPreco4());
      preco->SetLucro(produto->GetLucro());
      preco->SetLucro2(produto->GetLucro2());
      preco->SetLucro3(produto->GetLucro3());
      preco->SetLucro4(produto->GetLucro4());
      if (existe) dao.Atualizar(*preco);
      else dao.Inserir(*preco);
    }
    // The product's own prices are saved in both modes. Nothing is committed or rolled back here,
    // so after a failure the caller must undo whatever was already written.
    TProdutoBO::getInstancia()->AtualizarPrecoVenda(*produto, conexao);
    if (usaLog())
      TLogBO::get()->registrarLog(QStringLiteral("PRODUTO"), produto->GetCodprod(), TLogBO::alAlteracao, {}, conexao);
    // Failure is reported by exception, so false is never returned.
    return true;
  } catch (const EErro& e) {
    throw EErro(QString::fromUtf8("Falha ao atualizar dados do preço de venda produto.\r") + e.mensagem());
  }
}
