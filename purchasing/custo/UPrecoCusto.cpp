/*
 * Works out the cost price of invoice items by evaluating a formula the user wrote over a fixed
 * set of MF_ variables, and writes the result to the product and its entry movement. For one item,
 * FCalculaPrecoCusto first loads the variables from the invoice or its purchase order, then the
 * item's share of the invoice, then the freight document's values, which need that share, and
 * evaluates last. The recomputation runs take whole NF-e through the same path inside a
 * transaction that is repeated on conflicts. They share m_chavesPendentes: while it holds text,
 * the CT-e variables stay at zero.
 */
#include "purchasing/custo/UPrecoCusto.h"
#include "commerce/invoices/UValorSTEntrada.h"
#include "commerce/taxes/UPerfilImpostoController.h"
#include "commerce/taxes/UPerfilimposto.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UFuncoesBanco.h"
#include "core/bd/UTransacao.h"
#include "core/funcoes/UNumeros.h"
#include "core/funcoes/UTexto.h"
#include "core/juros/UMoedas.h"
#include "core/mensagens/UMessageUtil.h"
#include "core/sessao/UFiliais.h"
#include "core/sessao/USessao.h"
#include "core/util/UExpressao.h"
#include "core/bd/UProcedimentoBanco.h"
#include <QHash>
#include <cmath>

namespace {

const QString kPcQuebra = QStringLiteral("\r\n");

// The firms whose registered name switches a calculation of their own.
const QString kEmpresaCustoFixo = QStringLiteral("BRENTA MUSKEL FONIA");
const QString kEmpresaRateioComIPI = QStringLiteral("TORMEN KAVLIS");

// One row links a CT-e to the access key of an NF-e. Its NFENTRC_ columns are empty until the CT-e
// has been used in the costs of that NF-e, so they double as the applied mark.
const QString kTabelaVinculo = QStringLiteral("CHAVENFEVINCULADACTE_NFENTRCMAT");

// The CT-e variables whose presence in the formula makes a CT-e count.
const char* const kVariaveisValorCTe[] = {"MF_FRETE_CTE", "MF_VALORST_CTE", "MF_ALIQICMS_CTE", "MF_FRETE_ICMSSTFNF_CTE"};

// Firebird's codes of a statement refused because of a concurrent
// transaction: an update conflict (reported as a deadlock) and a lock conflict.
constexpr long kPcGdsConflito = 335544336;
constexpr long kPcGdsBloqueio = 335544345;
// Counts runs, not repeats: the first run is included, so a conflict in the fifth one is raised to
// the caller.
constexpr int kPcTentativas = 5;

bool pc_conflito(const EErro& e)
{
  // An EErro that is not a database error has no Firebird code and therefore never counts as a
  // conflict.
  const auto* bd = dynamic_cast<const EBancoDados*>(&e);
  return bd && (bd->codigoGds() == kPcGdsConflito || bd->codigoGds() == kPcGdsBloqueio);
}

// Raised again as it is when a concurrent workstation caused it (the run is
// then repeated), else with the prefix before its text.
[[noreturn]] void pc_relanca(const EErro& e, const QString& prefixo)
{
  // The bare throw keeps the database error's own type and code, which executaNaTransacao needs to
  // see the conflict; it also means this may be called only from inside a catch block. The new
  // EErro below carries text alone, so it ends the run.
  if (pc_conflito(e)) throw;
  throw EErro(prefixo + e.mensagem());
}

// Decides the initial value of a variable and the kind of literal the formula receives for it.
enum class TTipoVar { Numero, Texto, Inteiro };

struct TDefVariavel {
  const char* nome;
  TTipoVar tipo;
};

// The variables of the cost formula, in the order users know them.
const TDefVariavel kVariaveis[] = {
  {"MF_PRECONF", TTipoVar::Numero},          {"MF_DESCVLR", TTipoVar::Numero},
  {"MF_DESCPERCITEM", TTipoVar::Numero},     {"MF_QTDUNIDSAIDA", TTipoVar::Numero},
  {"MF_FRETEPRODUTO", TTipoVar::Numero},     {"MF_ALIQIPI", TTipoVar::Numero},
  {"MF_VALORIPI", TTipoVar::Numero},         {"MF_ALIQICM", TTipoVar::Numero},
  {"MF_BASEICM", TTipoVar::Numero},          {"MF_TIPOFISC", TTipoVar::Texto},
  {"MF_PRODUTOSTENTRADA", TTipoVar::Texto},  {"MF_ALIQPIS", TTipoVar::Numero},
  {"MF_ALIQCOFINS", TTipoVar::Numero},       {"MF_ICMSUBSTITEM", TTipoVar::Numero},
  {"MF_ICMSTFORANF", TTipoVar::Numero},      {"MF_VLR_FCP_ST_FORA", TTipoVar::Numero},
  {"MF_ACRESCIMOCUSTO", TTipoVar::Numero},   {"MF_VLR_ICMS_DEST", TTipoVar::Numero},
  {"MF_VLR_ICMS_ORIG", TTipoVar::Numero},    {"MF_VLR_FCP_DEST", TTipoVar::Numero},
  {"MF_ALIQ_FCP_DEST", TTipoVar::Numero},    {"MF_VLR_FCP_ST", TTipoVar::Numero},
  {"MF_GERACREDITOICMS", TTipoVar::Texto},   {"MF_VLRCREDITOICMS_SN", TTipoVar::Numero},
  {"MF_CST", TTipoVar::Texto},               {"MF_CSOSN", TTipoVar::Texto},
  {"MF_VALORICMSOP", TTipoVar::Numero},      {"MF_PERCENTUALDIF", TTipoVar::Numero},
  {"MF_VALORICMSDIF", TTipoVar::Numero},     {"MF_UFFORNECEDOR", TTipoVar::Texto},
  {"MF_ALIQICMPROD", TTipoVar::Numero},      {"MF_BASEICMPROD", TTipoVar::Numero},
  {"MF_DVV", TTipoVar::Numero},              {"MF_TOTALNF", TTipoVar::Numero},
  {"MF_DESCPERC", TTipoVar::Numero},         {"MF_TOTALIPI", TTipoVar::Numero},
  {"MF_ENCARGOS", TTipoVar::Numero},         {"MF_ENCNAOTRIBUT", TTipoVar::Numero},
  {"MF_IPIENCARGOS", TTipoVar::Numero},      {"MF_FRETENF", TTipoVar::Numero},
  {"MF_ALIQICMFRETENF", TTipoVar::Numero},   {"MF_FRETECONHEC", TTipoVar::Numero},
  {"MF_TipoFreteConhec", TTipoVar::Texto},   {"MF_TOTALICM", TTipoVar::Numero},
  {"MF_ICMSUBSTIT", TTipoVar::Numero},       {"MF_DESCVLRNF", TTipoVar::Numero},
  {"MF_DESCBOLETA", TTipoVar::Numero},       {"MF_ALIQICMCONHEC", TTipoVar::Numero},
  {"MF_ENCFORANF", TTipoVar::Numero},        {"MF_FRETEINCIDEICMS", TTipoVar::Texto},
  {"MF_PERCRATEIO", TTipoVar::Numero},       {"MF_FRETE_CTE", TTipoVar::Numero},
  {"MF_CIFFOB_CTE", TTipoVar::Inteiro},      {"MF_VALORST_CTE", TTipoVar::Numero},
  {"MF_ALIQICMS_CTE", TTipoVar::Numero},     {"MF_FRETE_ICMSSTFNF_CTE", TTipoVar::Numero},
  {"MF_CODFILIAL", TTipoVar::Texto},         {"MF_REGIMETRIBUTARIO", TTipoVar::Texto},
};
constexpr int kQuantasVariaveis = int(sizeof(kVariaveis) / sizeof(kVariaveis[0]));
// The position in kVariaveis is also the position in m_valores. Adding or removing a variable
// requires changing this count too.
static_assert(kQuantasVariaveis == 58);

// Names are stored in upper case and looked up the same way, so MF_TipoFreteConhec is found
// however its letters are written. The map is built once, on first use.
const QHash<QString, int>& pc_indices()
{
  static const QHash<QString, int> indices = [] {
    QHash<QString, int> h;
    for (int i = 0; i < kQuantasVariaveis; ++i) h.insert(QString::fromLatin1(kVariaveis[i].nome).toUpper(), i);
    return h;
  }();
  return indices;
}

double pc_num(const TConsulta& q, const char* coluna)
{
  // A null column counts as 0, so the sums and tests that use it need no null check of their own.
  const TCampo& c = q.FieldByName(QString::fromLatin1(coluna));
  return c.IsNull() ? 0.0 : c.AsFloat();
}

QString pc_txt(const TConsulta& q, const char* coluna)
{
  const TCampo& c = q.FieldByName(QString::fromLatin1(coluna));
  return c.IsNull() ? QString() : c.AsString();
}

// "a > b" as the platform's comparison with a tolerance says it.
bool pc_maiorQue(double a, double b, double tolerancia) { return a - b > tolerancia; }

// The formula's value as text read back as a number ("1,5", "51").
double pc_textoParaNumero(const QString& texto)
{
  // Only the decimal comma is handled: "1,5" becomes 1.5, while "1.234,5" becomes "1.234.5" and is
  // refused.
  QString t = texto.trimmed();
  t.replace(QLatin1Char(','), QLatin1Char('.'));
  bool ok = false;
  const double v = t.toDouble(&ok);
  if (!ok || t.isEmpty() || !std::isfinite(v))
    throw EErro(QStringLiteral("'%1' is not a valid floating point value").arg(texto));
  return v;
}

// A division of doubles by zero would give infinity or NaN without an error, so the callers test
// the divisor and raise this instead.
[[noreturn]] void pc_divisaoPorZero() { throw EErro(QStringLiteral("Floating point division by zero")); }

// Pads each line with blanks to the given width; longer lines stay whole. The breaks stand between
// the lines only, so callers add their own after the last one.
QString pc_linhas(const QStringList& linhas, int largura)
{
  QStringList saida;
  for (const QString& l : linhas) saida << l.leftJustified(largura, QLatin1Char(' '));
  return saida.join(kPcQuebra);
}

} // namespace

// Parameters are read through m_conexao, while invoices, orders and cost writes go through
// m_database. PARAFAT is read once here, so a formula changed later is seen only by a new
// calculator.
TPrecoCusto::TPrecoCusto(TConexaoBanco* conexao, TConexaoBanco* database, const QString& codEmpresa)
  : m_conexao(conexao), m_database(database), m_codEmpresa(codEmpresa)
{
  m_parafat = std::make_unique<TConsulta>(m_conexao);
  m_parafat->setSQL(QStringLiteral("SELECT * FROM PARAFAT"));
  m_parafat->Open();
  m_formula = parafat("FORMULAPC");
  // Remembered once, so that items are calculated without any CT-e query when the formula has no
  // use for one.
  for (const char* nome : kVariaveisValorCTe)
    if (FFormulaUsaVariavel(QString::fromLatin1(nome))) m_usaVariaveisCTe = true;
  m_cabecalhoOC = std::make_unique<TConsulta>(m_database);
  m_itensOC = std::make_unique<TConsulta>(m_database);
  // Filled in the order of kVariaveis, which makes the index of a name valid for both, and with a
  // first value of the declared type.
  m_valores.reserve(kQuantasVariaveis);
  for (const TDefVariavel& v : kVariaveis) {
    switch (v.tipo) {
    case TTipoVar::Numero: m_valores.emplace_back(0.0); break;
    case TTipoVar::Texto: m_valores.emplace_back(QString()); break;
    case TTipoVar::Inteiro: m_valores.emplace_back(0); break;
    }
  }
}

TPrecoCusto::~TPrecoCusto() = default;

// A text search in the formula, not a parse: the name must stand there in exactly this case.
bool TPrecoCusto::FFormulaUsaVariavel(const QString& nome) const { return m_formula.contains(nome, Qt::CaseSensitive); }

const QStringList& TPrecoCusto::NomesVariaveis()
{
  static const QStringList nomes = [] {
    QStringList l;
    for (const TDefVariavel& v : kVariaveis) l << QString::fromLatin1(v.nome);
    return l;
  }();
  return nomes;
}

QString TPrecoCusto::parafat(const char* coluna) const
{
  // Without a PARAFAT row each parameter reads as empty. The formula is then empty too, and no
  // cost is calculated.
  if (m_parafat->IsEmpty()) return QString();
  return pc_txt(*m_parafat, coluna);
}

int TPrecoCusto::indice(const QString& nome) const { return pc_indices().value(nome.toUpper(), -1); }

// Meant for names listed in kVariaveis, since the index is used without a check. Names that come
// from outside go through Variavel, which answers an unknown one with an invalid QVariant.
double TPrecoCusto::num(const char* nome) const { return m_valores[size_t(indice(QString::fromLatin1(nome)))].toDouble(); }

QString TPrecoCusto::txt(const char* nome) const
{
  return m_valores[size_t(indice(QString::fromLatin1(nome)))].toString();
}

void TPrecoCusto::defineNum(const char* nome, double valor)
{
  const int i = indice(QString::fromLatin1(nome));
  // Callers pass every number as a double; an Inteiro variable is cut to an int here so that it
  // keeps its declared type.
  m_valores[size_t(i)] = kVariaveis[i].tipo == TTipoVar::Inteiro ? QVariant(int(valor)) : QVariant(valor);
}

void TPrecoCusto::defineTxt(const char* nome, const QString& valor)
{
  m_valores[size_t(indice(QString::fromLatin1(nome)))] = valor;
}

QVariant TPrecoCusto::Variavel(const QString& nome) const
{
  const int i = indice(nome);
  return i < 0 ? QVariant() : m_valores[size_t(i)];
}

// Turns a name in the formula into a literal of the variable's current value. The value is fixed
// at that moment, which is why the variables are loaded first and the expression is built again
// for each item. A name outside the table gives nullptr, and one written with parameters is an
// error.
std::unique_ptr<TExpression> TPrecoCusto::FResolveVariavel(const QString& nome,
                                                           std::unique_ptr<TParameterList>& parametros) const
{
  const int i = indice(nome);
  if (i < 0) return nullptr;
  if (parametros) throw EExpression(QStringLiteral("Identifier %1 does not require parameters").arg(nome));
  switch (kVariaveis[i].tipo) {
  case TTipoVar::Numero: return std::make_unique<TFloatLiteral>(m_valores[size_t(i)].toDouble());
  case TTipoVar::Inteiro: return std::make_unique<TIntegerLiteral>(m_valores[size_t(i)].toInt());
  case TTipoVar::Texto: break;
  }
  return std::make_unique<TStringLiteral>(m_valores[size_t(i)].toString());
}

// ---------------------------------------------------------------------------
// The formula

double TPrecoCusto::FCalculaPrecoCusto(TConsulta& cabecalho, TConsulta& item, TConsulta& produto)
{
  // No formula gives 0 without loading anything. The caller must not take this 0 for a cost;
  // recalculaNFe tests the formula before it writes.
  if (m_formula.isEmpty()) return 0;
  try {
    PAtualizaVariaveis(cabecalho, item, produto);
  } catch (const EErro& e) {
    // A conflict passes through unchanged, so the run can be repeated; other errors get the
    // heading that tells the user the variables failed, not the formula.
    pc_relanca(e, QString::fromUtf8("Erro na atualização das variáveis do Preço Custo:") + kPcQuebra);
  }
  try {
    // This firm's own calculation replaces the formula's result, but it uses the same loaded
    // variables and is reached only when a formula is registered.
    if (TSessao::get()->getNomeEmpresa() == kEmpresaCustoFixo) return FCalculaPrecoCustoFixo();
    const auto expressao = CreateExpression(
      m_formula, [this](const QString& nome, std::unique_ptr<TParameterList>& parametros) {
        return FResolveVariavel(nome, parametros);
      });
    QString texto = expressao->AsString();
    // The evaluator's "NAN" is taken as a cost of 0; without this, pc_textoParaNumero would refuse
    // it as not finite.
    if (texto == QLatin1String("NAN")) texto = QStringLiteral("0");
    return pc_textoParaNumero(texto);
  } catch (const EErro& e) {
    throw EErro(QString::fromUtf8("Erro durante o cálculo do Preço Custo:") + kPcQuebra + e.mensagem() + kPcQuebra +
                QString::fromUtf8("Acesse os parâmetros locais e avalie a composição das variáveis com os operadores."));
  }
}

void TPrecoCusto::PAtualizaVariaveis(TConsulta& cabecalho, TConsulta& item, TConsulta& produto)
{
  // The product's own rate and base come first and stay in force unless a profile row for the
  // branch's state replaces them. With 18 on the product and 12 in the matching row, the formula
  // sees 12.
  defineNum("MF_ALIQICMPROD", pc_num(produto, "ALIQICMSREG00"));
  defineNum("MF_BASEICMPROD", pc_num(produto, "BASEICMSREG00"));

  // The tax profile's rate and base for the state of the branch.
  const auto perfil = TPerfilImpostoController::getInstancia()->BuscarPerfilImposto(
    pc_txt(produto, "CODPROD"), m_codEmpresa, parafat("CODOPERPADRAO"), QString(), QString());
  if (perfil && perfil->Tributacao && perfil->Tributacao->GetPadrao() != 0 && perfil->TributacaoUF) {
    const QString estado = FBuscaValorCampo(QStringLiteral("FILIAIS"), QStringLiteral("ESTADO"), m_database).trimmed();
    for (int i = 0; i < perfil->TributacaoUF->Count(); ++i) {
      const auto* linha = perfil->TributacaoUF->Items(i);
      // The first row of the state wins. Both sides are trimmed, because padding would make equal
      // codes differ.
      if (linha->GetUf().trimmed() == estado) {
        defineNum("MF_ALIQICMPROD", linha->GetAliqicms());
        defineNum("MF_BASEICMPROD", linha->GetBaseicms());
        break;
      }
    }
  }

  defineNum("MF_DVV", pc_num(produto, "DVV"));

  // The order's way needs both the parameter and an order number on the invoice. It falls back to
  // the invoice by itself when the order or the item cannot be found.
  if (parafat("CUSTOPELAOC") == QLatin1String("S") && !pc_txt(cabecalho, "NUMEROOC").trimmed().isEmpty()) {
    PAtualizaVariaveisCustoOC(cabecalho, item, produto);
  } else {
    PAtualizaVariaveisCustoNF(cabecalho, item);
  }

  // The item's share of the goods value of the invoice.
  const double a = num("MF_TOTALNF") - num("MF_ENCARGOS") - num("MF_ENCNAOTRIBUT") - num("MF_FRETENF") -
                   num("MF_ICMSUBSTIT") + num("MF_DESCVLRNF");
  // For most firms the IPI leaves the divisor. With an invoice of 1100 that includes 100 of IPI
  // and no other charges, 20 units at 10 give 200 / 1000 = 0.2; the firm named here gets 200 /
  // 1100. A divisor of zero gives a share of 0 instead of an error.
  const double divisor = TSessao::get()->getNomeEmpresa() == kEmpresaRateioComIPI ? a : a - num("MF_TOTALIPI");
  defineNum("MF_PERCRATEIO",
            divisor != 0 ? (num("MF_PRECONF") - num("MF_DESCVLR")) * num("MF_QTDUNIDSAIDA") / divisor : 0.0);

  // Must follow the share above, because the CT-e freight is multiplied by MF_PERCRATEIO. Text in
  // m_chavesPendentes means either that an NF-e of the CT-e is not entered yet or that the run
  // wants the cost without it.
  if (m_usaVariaveisCTe && m_chavesPendentes.isEmpty()) {
    PCalculaValoresCTe(cabecalho);
  } else {
    for (const char* nome : kVariaveisValorCTe) defineNum(nome, 0);
  }

  TFiliais* filial = TSessao::get()->getFilialLogada();
  defineTxt("MF_CODFILIAL", filial->GetCodempresa());
  defineTxt("MF_REGIMETRIBUTARIO", filial->GetRegimetributario());
}

void TPrecoCusto::PAtualizaVariaveisCustoNF(TConsulta& cabecalho, TConsulta& item)
{
  // Also the purchase order's way when the order or its item is missing.
  try {
    preencheVariaveisNF(cabecalho, item);
  } catch (const EErro& e) {
    pc_relanca(e, QStringLiteral("Erro no metodo PAtualizaVariaveisCustoNF:") + kPcQuebra);
  }
}

void TPrecoCusto::preencheVariaveisNF(TConsulta& cabecalho, TConsulta& item)
{
  const double qtd = pc_num(item, "QTDUNIDSAIDA");
  defineNum("MF_PRECONF", pc_num(item, "PRECOUNIDSAIDA"));
  defineNum("MF_DESCVLR", pc_num(item, "DESCVLRUNIDSAIDA"));
  defineNum("MF_DESCPERCITEM", pc_num(item, "DESCPERC"));
  defineNum("MF_QTDUNIDSAIDA", qtd);
  defineNum("MF_FRETEPRODUTO", pc_num(item, "FRETE"));
  defineNum("MF_ALIQIPI", pc_num(item, "ALIQIPI"));
  defineNum("MF_VALORIPI", pc_num(item, "VLRIPI"));
  defineNum("MF_ALIQICM", pc_num(item, "ALIQICM"));
  defineNum("MF_BASEICM", pc_num(item, "BASEICM"));
  defineTxt("MF_TIPOFISC", pc_txt(item, "TIPOFISC"));
  defineTxt("MF_PRODUTOSTENTRADA", pc_txt(item, "SUBSTRIB"));
  defineNum("MF_ALIQPIS", pc_num(item, "ALIQPIS"));
  defineNum("MF_ALIQCOFINS", pc_num(item, "ALIQCOFINS"));

  const QString codEmpresa = pc_txt(item, "CODEMPRESA");
  const QString numeroNF = pc_txt(item, "NUMERONF");
  const QString codFornec = pc_txt(item, "CODFORNEC");
  const QString codProd = pc_txt(item, "CODPROD");
  // The entry's own rows are read where they are being written.
  const double st = pc_num(item, "VALORSUBSTRIB");
  // The two thresholds add up, so the item's own ST counts from just above 0.002. Below that it is
  // the unit value times the quantity: 1.50 a unit over 4 units gives 6.00.
  defineNum("MF_ICMSUBSTITEM", pc_maiorQue(st, 0.001, 0.001)
                                 ? st
                                 : FValorSTUnitario(codEmpresa, numeroNF, codFornec, codProd,
                                                    parafat("TIPOCONTROLESUBST"), m_database) * qtd);
  defineNum("MF_ICMSTFORANF", FValorSTForaNFUnitario(codEmpresa, numeroNF, codFornec, codProd, m_database) * qtd);
  // The column comes from the join in FAbreItensNFe; an item query without it is accepted and
  // counts as 0.
  defineNum("MF_VLR_FCP_ST_FORA", item.FindField(QStringLiteral("VALORFCPFORA")) ? pc_num(item, "VALORFCPFORA") : 0.0);
  defineNum("MF_ACRESCIMOCUSTO", pc_num(item, "ACRESCIMOCUSTO"));
  defineNum("MF_VLR_ICMS_DEST", pc_num(item, "VLRICMSUFDEST"));
  defineNum("MF_VLR_ICMS_ORIG", pc_num(item, "VLRICMSUFORIG"));
  defineNum("MF_VLR_FCP_DEST", pc_num(item, "VLRFCPUFDEST"));
  defineNum("MF_ALIQ_FCP_DEST", pc_num(item, "ALIQFCPUFDEST"));
  defineNum("MF_VLR_FCP_ST", pc_num(item, "VALORFCPST"));
  const QString naoGeraCredito = pc_txt(item, "NAOGERACREDITOICMS");
  // The column says that no credit arises and the variable says that one does, so the letters are
  // swapped: S becomes N and N becomes S.
  if (naoGeraCredito == QLatin1String("S")) defineTxt("MF_GERACREDITOICMS", QStringLiteral("N"));
  else if (naoGeraCredito == QLatin1String("N")) defineTxt("MF_GERACREDITOICMS", QStringLiteral("S"));
  defineNum("MF_VLRCREDITOICMS_SN", pc_num(item, "VALORICMSSN"));

  // The deferral of ICMS (CST 51).
  const bool diferimento =
    item.FindField(QStringLiteral("CODTRIBUT")) && pc_txt(item, "CODTRIBUT").mid(1, 2) == QLatin1String("51");
  // The situation is the second and third character of the code, so "051" gives "51". An item
  // query without the column counts as no deferral.
  if (diferimento) {
    defineTxt("MF_CST", pc_txt(item, "CODTRIBUT").mid(1, 2));
    defineTxt("MF_CSOSN", pc_txt(item, "CODCSOSN"));
    // The full ICMS of the operation before deferral: a rate of 18 over a base of 200.00 gives
    // 36.00.
    defineNum("MF_VALORICMSOP", FArredondaDecimais(pc_num(item, "ALIQICM") * pc_num(item, "VLRBASEICMS") / 100, 2));
    defineNum("MF_PERCENTUALDIF", pc_num(item, "PERCDIFERIM"));
    defineNum("MF_VALORICMSDIF", pc_num(item, "VALORICMSDIFERIM"));
  } else {
    // The same variables serve item after item, so they are cleared here; otherwise the deferral
    // of the previous item would enter this one's cost.
    defineTxt("MF_CST", QString());
    defineTxt("MF_CSOSN", QString());
    defineNum("MF_VALORICMSOP", 0);
    defineNum("MF_PERCENTUALDIF", 0);
    defineNum("MF_VALORICMSDIF", 0);
  }

  defineTxt("MF_UFFORNECEDOR", FBuscaValorCampo(QStringLiteral("FORNECE"), QStringLiteral("ESTADO"), m_database,
                                                QStringLiteral("CODFORNEC = :PCODFORNEC"),
                                                {{QStringLiteral("PCODFORNEC"), codFornec}}));

  const double totalNF = pc_num(cabecalho, "TOTALNF");
  defineNum("MF_TOTALNF", totalNF);
  defineNum("MF_DESCPERC", pc_num(cabecalho, "DESCPERC"));
  defineNum("MF_TOTALIPI", pc_num(cabecalho, "TOTALIPI"));
  defineNum("MF_ENCARGOS", pc_num(cabecalho, "ENCARGOS"));
  defineNum("MF_ENCNAOTRIBUT", pc_num(cabecalho, "ENCNAOTRIBUT"));
  defineNum("MF_IPIENCARGOS", pc_num(cabecalho, "IPIENCARGOS"));
  const double freteNF = pc_num(cabecalho, "FRETENF");
  defineNum("MF_FRETENF", freteNF);
  defineNum("MF_ALIQICMFRETENF", 0);
  const double totalConhec = pc_num(cabecalho, "TOTALNFCONHEC");
  const double freteConhec = pc_num(cabecalho, "FRETECONHEC");
  // The freight document may cover several invoices, so this one bears its part by value: an
  // invoice of 1000 out of 4000 bears 50 of a freight of 200. Without a total to divide by, it
  // bears the whole freight.
  defineNum("MF_FRETECONHEC", totalConhec > 0 ? freteConhec * (totalNF / totalConhec) : freteConhec);
  defineTxt("MF_TipoFreteConhec", pc_txt(cabecalho, "CIFFOB"));
  defineNum("MF_TOTALICM", pc_num(cabecalho, "TOTALICM"));
  defineNum("MF_ICMSUBSTIT", pc_num(cabecalho, "ICMSUBSTIT"));
  defineNum("MF_DESCVLRNF", pc_num(cabecalho, "DESCVLRNF"));
  defineNum("MF_DESCBOLETA", pc_num(cabecalho, "DESCBOLETA"));
  defineNum("MF_ALIQICMCONHEC", pc_num(cabecalho, "ALIQICMCONHEC"));
  defineNum("MF_ENCFORANF", pc_num(cabecalho, "ENCFORANF"));

  // Where the invoice table has the column, the invoice decides, and it needs both the mark "1"
  // and a freight above zero. In a database without it, the setting of the operation is used as it
  // stands.
  if (FExisteCampo(m_database, QStringLiteral("NFENTRC"), QStringLiteral("FRETEINCIDEICMS"))) {
    const TCampo& c = cabecalho.FieldByName(QStringLiteral("FRETEINCIDEICMS"));
    const bool incide = !c.IsNull() && c.AsString().trimmed() == QLatin1String("1") && freteNF > 0;
    defineTxt("MF_FRETEINCIDEICMS", incide ? QStringLiteral("S") : QStringLiteral("N"));
  } else {
    const auto operacao = FAbreCdOperc(m_conexao, pc_txt(cabecalho, "CODOPER"));
    defineTxt("MF_FRETEINCIDEICMS", operacao->IsEmpty() ? QString() : pc_txt(*operacao, "FRETEINCIDEICMS"));
  }
}

// Cost per unit for the one firm with its own rule. Take a price of 100, IPI of 10 %, 10 units, an
// invoice of 2260 with 60 of freight and no other charges: the goods value is 2200, the share 1100
// / 2200 = 0.5 and the freight 60 * 0.5 / 10 = 3 a unit. For a supplier in MG the cost is 100 + 10
// + 3 = 113.
double TPrecoCusto::FCalculaPrecoCustoFixo()
{
  const double p = num("MF_PRECONF");
  const double d = num("MF_DESCVLR");
  const double q = num("MF_QTDUNIDSAIDA");
  const double a = num("MF_TOTALNF") - num("MF_ENCARGOS") - num("MF_ENCNAOTRIBUT") - num("MF_FRETENF") -
                   num("MF_ICMSUBSTIT") + num("MF_DESCVLRNF");
  // Both values divide below: a in the share and q in the amounts per unit.
  if (a == 0 || q == 0) pc_divisaoPorZero();
  const double aliqIpi = num("MF_ALIQIPI");
  const double r = aliqIpi > 0 ? (p - d) * (aliqIpi / 100 + 1) * q / a : num("MF_VALORIPI") * q / a;
  // Replaces the share that PAtualizaVariaveis stored, so Variavel shows the one this calculation
  // used, with the item's IPI included.
  defineNum("MF_PERCRATEIO", r);
  const double f = (num("MF_ENCARGOS") + num("MF_FRETENF") + num("MF_FRETECONHEC") - num("MF_DESCVLRNF")) * r / q;
  if (txt("MF_UFFORNECEDOR") == QLatin1String("MG")) {
    double i = aliqIpi > 0 ? (p - d) * aliqIpi / 100 : num("MF_VALORIPI");
    const double ipiNotas = num("MF_TOTALIPI") - num("MF_IPIENCARGOS");
    // The item's part of the IPI on goods, used to spread the IPI on charges. With an item IPI of
    // 100 in 200, k is 0.5, and 20 of IPI on charges adds 20 * 0.5 / 10 = 1 a unit. When there is
    // no IPI on goods, the item takes it all.
    const double k = ipiNotas > 0 ? i * q / ipiNotas : 1;
    i += num("MF_IPIENCARGOS") * k / q;
    return (p - d) + i + f;
  }
  // Outside MG the item's part of the charges enters the base of the IPI rate; a fixed IPI value
  // is taken as it is.
  const double i = aliqIpi > 0 ? ((p - d) + num("MF_ENCARGOS") * r / q) * aliqIpi / 100 : num("MF_VALORIPI");
  const double c = (p - d) * num("MF_ALIQICM") / 100;
  // Adds 0.18 of the unit value raised by the DVV percentage, less c, the ICMS on the net price.
  // Going on with the example above, with DVV 0 and an ICMS rate of 12: 113 * 0.18 - 12 = 8.34,
  // and the cost is 121.34.
  const double t = ((p - d) + i + f) * (num("MF_DVV") / 100 + 1) * 0.18 - c;
  return (p - d) + i + f + t;
}

// ---------------------------------------------------------------------------
// Purchase order

int TPrecoCusto::FConferenciaOC()
{
  TConsulta q(m_conexao);
  q.setSQL(QStringLiteral("SELECT CONFERENCIAOC FROM PARACMP"));
  q.Open();
  // A missing row and a null setting both give 0, which makes FAbreItensOC take the quantities
  // ordered.
  return q.IsEmpty() ? 0 : int(pc_num(q, "CONFERENCIAOC"));
}

bool TPrecoCusto::FAbreCabecalhoOC(const QString& codEmpresa, const QString& numeroOC)
{
  TConsulta& q = *m_cabecalhoOC;
  // Unless this parameter is S, the order is found by its number alone. The filter and its
  // parameter must be added together, since the parameter exists only when the text names it.
  const bool validaEmpresa = parafat("VALIDAEMPRESAIMPORTAOC") == QLatin1String("S");
  q.setSQL(QStringLiteral("SELECT * FROM OCCABEC WHERE NUMEROOC = :PNUMEROOC") +
           (validaEmpresa ? QStringLiteral(" AND CODEMPRESA = :PCODEMPRESA") : QString()));
  q.ParamByName(QStringLiteral("PNUMEROOC")).setAsString(numeroOC);
  if (validaEmpresa) q.ParamByName(QStringLiteral("PCODEMPRESA")).setAsString(codEmpresa);
  q.Open();
  return !q.IsEmpty();
}

bool TPrecoCusto::FAbreItensOC(const QString& numeroOC, const QString& codEmpresa, const QString& codProd)
{
  TConsulta& q = *m_itensOC;
  m_conferenciaQuantidade = FConferenciaOC();
  // With setting 1 the quantity comes from the order's checking table, otherwise from the order
  // itself. Both texts name it QTDITEMOC, so the reader needs no case of its own. The conditions
  // on O remove checked rows without an order item, and an item that was not checked gives no row
  // either.
  if (m_conferenciaQuantidade == 1)
    q.setSQL(QStringLiteral("SELECT O.*, C.QUANTIDADE AS QTDITEMOC FROM OCITENS O\n"
                            "  RIGHT JOIN CONFERENCIAOC_ITENS C ON C.NUMEROOC = O.NUMEROOC AND C.CODPRODUTO = O.CODITEM\n"
                            "   AND C.CODGRADE = O.CODGRADE\n"
                            " WHERE O.NUMEROOC = :PNUMEROOC AND O.CODEMPRESA = :PCODEMPRESA AND O.CODITEM = :PCODITEM\n"
                            " ORDER BY O.CODITEM"));
  else
    q.setSQL(QStringLiteral("SELECT O.*, O.QUANTIDADE AS QTDITEMOC FROM OCITENS O\n"
                            " WHERE O.NUMEROOC = :PNUMEROOC AND O.CODEMPRESA = :PCODEMPRESA AND O.CODITEM = :PCODITEM\n"
                            " ORDER BY O.CODITEM"));
  q.ParamByName(QStringLiteral("PNUMEROOC")).setAsString(numeroOC);
  q.ParamByName(QStringLiteral("PCODEMPRESA")).setAsString(codEmpresa);
  q.ParamByName(QStringLiteral("PCODITEM")).setAsString(codProd);
  q.Open();
  return !q.IsEmpty();
}

void TPrecoCusto::PAtualizaVariaveisCustoOC(TConsulta& cabecalho, TConsulta& item, TConsulta& produto)
{
  const QString numeroOC = pc_txt(cabecalho, "NUMEROOC");
  const QString codEmpresaNF = pc_txt(cabecalho, "CODEMPRESA");
  // The two opening calls run from left to right and leave their rows in m_cabecalhoOC and
  // m_itensOC, which the rest of the method reads. If one finds nothing, the invoice supplies the
  // variables instead.
  if (numeroOC.trimmed().isEmpty() || !FAbreCabecalhoOC(codEmpresaNF, numeroOC) ||
      !FAbreItensOC(numeroOC, codEmpresaNF, pc_txt(item, "CODPROD"))) {
    PAtualizaVariaveisCustoNF(cabecalho, item);
    return;
  }
  const QString dataMovimento = TSessao::get()->getDataMovimento().toString(QStringLiteral("dd/MM/yyyy"));
  // Prices in a foreign currency are converted at the session's movement date, not the date of the
  // order. An empty currency code means the local one. The item's price and the order's totals
  // must both pass through here, or the item's share would mix currencies.
  const auto precoConvertido = [&](const TConsulta& q) {
    const QString moeda = pc_txt(q, "CODMOEDA").trimmed();
    const double preco = pc_num(q, "PRECOUNIT");
    if (moeda.isEmpty() || moeda == QLatin1String(kMoedaLocal)) return preco;
    return FConverteMoeda(moeda, QString::fromLatin1(kMoedaLocal), dataMovimento, preco, m_database);
  };

  const TConsulta& oc = *m_cabecalhoOC;
  const TConsulta& it = *m_itensOC;
  defineNum("MF_PRECONF", precoConvertido(it));
  defineNum("MF_DESCPERC", 0);
  defineNum("MF_DESCVLR", pc_num(it, "DESCONTO"));
  defineNum("MF_ALIQIPI", pc_num(it, "ALIQIPI"));
  defineNum("MF_ALIQICM", pc_num(it, "ALIQICMS"));
  // The order's item supplies just a rate here, so the base is taken as 100 % when there is a rate
  // and 0 when there is none.
  defineNum("MF_BASEICM", num("MF_ALIQICM") > 0 ? 100 : 0);
  defineTxt("MF_TIPOFISC", QStringLiteral("2"));
  defineNum("MF_QTDUNIDSAIDA", pc_num(it, "QTDITEMOC"));
  defineNum("MF_ICMSUBSTITEM", 0);
  // Both conditions are needed: the order carries an ST amount and the product itself is marked
  // for it.
  defineTxt("MF_PRODUTOSTENTRADA", pc_num(oc, "ICMSUBSTIT") > 0 && pc_txt(produto, "SUBSTRIB") == QLatin1String("S")
                                     ? QStringLiteral("S")
                                     : QStringLiteral("N"));

  // The totals of the order, over its items of registered products.
  double somaValor = 0, somaIpi = 0, somaIcms = 0;
  {
    TConsulta t(m_database);
    t.setSQL(QStringLiteral("SELECT O.QUANTIDADE, O.PRECOUNIT, O.CODMOEDA, O.ALIQIPI, O.ALIQICMS FROM OCITENS O\n"
                            "  JOIN PRODUTO P ON P.CODPROD = O.CODITEM\n"
                            " WHERE O.CODEMPRESA = :PCODEMPRESA AND O.NUMEROOC = :PNUMEROOC"));
    t.ParamByName(QStringLiteral("PCODEMPRESA")).setAsString(m_codEmpresa);
    t.ParamByName(QStringLiteral("PNUMEROOC")).setAsString(pc_txt(oc, "NUMEROOC"));
    t.Open();
    for (; !t.Eof(); t.Next()) {
      // The order's totals are rebuilt from its items: 10 units at 5 give 50, to which 10 % IPI
      // adds 5 and 18 % ICMS counts 9. The ICMS is only summed for MF_TOTALICM and does not enter
      // the order's total.
      const double v = pc_num(t, "QUANTIDADE") * precoConvertido(t);
      somaValor += v;
      somaIpi += pc_num(t, "ALIQIPI") * v / 100;
      if (pc_num(t, "ALIQICMS") > 0) somaIcms += pc_num(t, "ALIQICMS") * v / 100;
    }
  }
  defineNum("MF_FRETENF", pc_num(oc, "VLRFRETE"));
  defineNum("MF_ICMSUBSTIT", pc_num(oc, "ICMSUBSTIT"));
  // Reads back the freight and ST variables, so the two lines above must run first.
  defineNum("MF_TOTALNF", somaValor + somaIpi + num("MF_FRETENF") + num("MF_ICMSUBSTIT"));
  defineNum("MF_TOTALIPI", somaIpi);
  defineNum("MF_ENCARGOS", pc_num(oc, "ENCARGOS"));
  defineNum("MF_TOTALICM", somaIcms);
  defineNum("MF_DESCVLRNF", pc_num(oc, "DESCONTOVLR"));
  // These have no counterpart in the order and are set to zero, so that values left by a previous
  // item do not reach the formula.
  for (const char* nome : {"MF_ENCNAOTRIBUT", "MF_IPIENCARGOS", "MF_FRETECONHEC", "MF_ALIQICMCONHEC", "MF_DESCBOLETA",
                           "MF_ENCFORANF", "MF_ACRESCIMOCUSTO"})
    defineNum(nome, 0);
}

// ---------------------------------------------------------------------------
// The freight document (CT-e)

double TPrecoCusto::FBaseRateioNF(TConsulta& cabecalho)
{
  // The value by which a CT-e is divided among its NF-e. Unlike the divisor of MF_PERCRATEIO, it
  // keeps the IPI in and adds the discount back only when the invoice is marked for it: 1100 less
  // 100 of freight is 1000, or 1050 with a marked discount of 50.
  double base = pc_num(cabecalho, "TOTALNF") - pc_num(cabecalho, "ICMSUBSTIT") - pc_num(cabecalho, "FRETENF") -
                pc_num(cabecalho, "ENCNAOTRIBUT") - pc_num(cabecalho, "ENCARGOS");
  const double desconto = pc_num(cabecalho, "DESCVLRNF");
  if (pc_txt(cabecalho, "DESCONTOABATEICMS") == QLatin1String("S") && desconto > 0) base += desconto;
  return base;
}

// Finds the CT-e that counts for an NF-e key. Several CT-e may name the same key; the first row
// already applied is preferred, so a recalculation stays with the CT-e used before, and without
// one the oldest link by CODIGO is taken. No link gives nullopt.
std::optional<TPrecoCusto::TDadosCTe> TPrecoCusto::PBuscaDadosCTe(const QString& chave)
{
  TConsulta q(m_database);
  q.setSQL(QStringLiteral("SELECT CODEMPRESA, NUMERONF, CODFORNEC, NFENTRC_NUMERONF FROM ") + kTabelaVinculo +
           QStringLiteral(" WHERE CHAVEACESSO = :PCHAVE ORDER BY CODIGO"));
  q.ParamByName(QStringLiteral("PCHAVE")).setAsString(chave.trimmed());
  q.Open();
  if (q.IsEmpty()) return std::nullopt;
  TDadosCTe cte;
  bool achou = false;
  for (; !q.Eof(); q.Next()) {
    if (!pc_txt(q, "NFENTRC_NUMERONF").trimmed().isEmpty()) {
      achou = true;
      break;
    }
  }
  // The search has run past the last row, so the query must go back before its columns are read.
  if (!achou) q.First();
  cte.codEmpresa = pc_txt(q, "CODEMPRESA");
  cte.numero = pc_txt(q, "NUMERONF");
  cte.codFornec = pc_txt(q, "CODFORNEC");
  // The ICMS-ST values are those of the CT-e named, whichever link row named it.
  TConsulta m(m_database);
  m.setSQL(QStringLiteral("SELECT ALIQICMSST, ICMSUBSTIT, ICMSSTFORANF FROM NFENTRCMAT\n"
                          " WHERE CODEMPRESA = :PCODEMPRESA AND NUMERONF = :PNUMERONF AND CODFORNEC = :PCODFORNEC"));
  m.ParamByName(QStringLiteral("PCODEMPRESA")).setAsString(cte.codEmpresa);
  m.ParamByName(QStringLiteral("PNUMERONF")).setAsString(cte.numero);
  m.ParamByName(QStringLiteral("PCODFORNEC")).setAsString(cte.codFornec);
  m.Open();
  if (!m.IsEmpty()) {
    cte.aliqIcmsSt = pc_num(m, "ALIQICMSST");
    cte.icmsSt = pc_num(m, "ICMSUBSTIT");
    cte.icmsStForaNF = pc_num(m, "ICMSSTFORANF");
  }
  return cte;
}

double TPrecoCusto::FTotalCTe(const QString& codEmpresa, const QString& numero, const QString& codFornec)
{
  TConsulta q(m_database);
  q.setSQL(QStringLiteral("SELECT TOTALNF FROM NFENTRCMAT\n"
                          " WHERE CODEMPRESA = :PCODEMPRESA AND NUMERONF = :PNUMERONF AND CODFORNEC = :PCODFORNEC"));
  q.ParamByName(QStringLiteral("PCODEMPRESA")).setAsString(codEmpresa);
  q.ParamByName(QStringLiteral("PNUMERONF")).setAsString(numero);
  q.ParamByName(QStringLiteral("PCODFORNEC")).setAsString(codFornec);
  q.Open();
  // A CT-e that is not found counts with a total of 0, which makes its freight 0 instead of
  // stopping the calculation.
  return q.IsEmpty() ? 0 : pc_num(q, "TOTALNF");
}

QStringList TPrecoCusto::FChavesVinculadasCTe(const QString& numeroCTe, const QString& codFornec)
{
  // Numbers may repeat between suppliers, so the supplier narrows the search when it is known.
  // Left blank, the links of every CT-e with this number are returned.
  const bool porFornecedor = !codFornec.trimmed().isEmpty();
  TConsulta q(m_database);
  q.setSQL(QStringLiteral("SELECT CHAVEACESSO FROM ") + kTabelaVinculo + QStringLiteral(" WHERE NUMERONF = :PNUMERONF") +
           (porFornecedor ? QStringLiteral(" AND CODFORNEC = :PCODFORNEC") : QString()) +
           QStringLiteral(" ORDER BY CODIGO"));
  q.ParamByName(QStringLiteral("PNUMERONF")).setAsString(numeroCTe);
  if (porFornecedor) q.ParamByName(QStringLiteral("PCODFORNEC")).setAsString(codFornec);
  q.Open();
  QStringList chaves;
  for (; !q.Eof(); q.Next()) chaves << pc_txt(q, "CHAVEACESSO").trimmed();
  return chaves;
}

// Keeps two cases apart that a plain number would mix: nullopt means the NF-e is not entered,
// while an entered one may have a base of zero or below.
std::optional<double> TPrecoCusto::baseNFeLancada(const QString& chave)
{
  TConsulta q(m_database);
  q.setSQL(QStringLiteral("SELECT FIRST 1 * FROM NFENTRC WHERE CHAVENFE = :PCHAVE"));
  q.ParamByName(QStringLiteral("PCHAVE")).setAsString(chave.trimmed());
  q.Open();
  if (q.IsEmpty()) return std::nullopt;
  return FBaseRateioNF(q);
}

// Reports an NF-e not entered as -1, so a caller that tests for a value above zero refuses it
// together with an empty base.
double TPrecoCusto::FBaseNFePorChave(const QString& chave) { return baseNFeLancada(chave).value_or(-1); }

int TPrecoCusto::FTomadorServicoCTe(const QString& chave, const QString& numeroCTe)
{
  TConsulta q(m_database);
  q.setSQL(QStringLiteral("SELECT FIRST 1 M.TOMADORSERVICOCTE FROM ") + kTabelaVinculo +
           QStringLiteral(" V\n  JOIN NFENTRCMAT M ON M.CODEMPRESA = V.CODEMPRESA AND M.NUMERONF = V.NUMERONF\n"
                          "   AND M.CODFORNEC = V.CODFORNEC\n"
                          " WHERE V.CHAVEACESSO = :PCHAVE AND V.NUMERONF = :PNUMERONF ORDER BY V.CODIGO"));
  q.ParamByName(QStringLiteral("PCHAVE")).setAsString(chave.trimmed());
  q.ParamByName(QStringLiteral("PNUMERONF")).setAsString(numeroCTe);
  q.Open();
  // Answers 0 when the CT-e is not linked to this key or has no value in the column.
  return q.IsEmpty() ? 0 : int(pc_num(q, "TOMADORSERVICOCTE"));
}

QString TPrecoCusto::FCTeDaChave(const QString& chave)
{
  TConsulta q(m_database);
  q.setSQL(QStringLiteral("SELECT NUMERONF, NFENTRC_NUMERONF FROM ") + kTabelaVinculo +
           QStringLiteral(" WHERE CHAVEACESSO = :PCHAVE ORDER BY CODIGO"));
  q.ParamByName(QStringLiteral("PCHAVE")).setAsString(chave.trimmed());
  q.Open();
  if (q.IsEmpty()) return QString();
  // Kept before the loop moves on, as the answer when no row is applied. The preference is the
  // same as in PBuscaDadosCTe, so both name the same CT-e for a key.
  const QString primeiro = pc_txt(q, "NUMERONF");
  for (; !q.Eof(); q.Next())
    if (!pc_txt(q, "NFENTRC_NUMERONF").trimmed().isEmpty()) return pc_txt(q, "NUMERONF");
  return primeiro;
}

// Describes the NF-e only if it is entered and a CT-e has been applied to it, because the join
// goes through the NFENTRC_ columns of the link. Callers therefore use an empty result as the test
// for "not applied". An empty CT-e number accepts any CT-e.
QString TPrecoCusto::FDescricaoNFeVinculada(const QString& chave, const QString& numeroCTe)
{
  const bool porCTe = !numeroCTe.isEmpty();
  TConsulta q(m_database);
  q.setSQL(QStringLiteral("SELECT N.NUMERONF, N.CODFORNEC, F.NOME FROM NFENTRC N\n"
                          "  JOIN FORNECE F ON F.CODFORNEC = N.CODFORNEC\n"
                          "  JOIN ") +
           kTabelaVinculo +
           QStringLiteral(" V ON V.NFENTRC_CODEMPRESA = N.CODEMPRESA AND V.NFENTRC_CODFORNEC = N.CODFORNEC\n"
                          "   AND V.NFENTRC_NUMERONF = N.NUMERONF\n"
                          " WHERE N.CHAVENFE = :PCHAVE") +
           (porCTe ? QStringLiteral(" AND V.NUMERONF = :PNUMEROCTE") : QString()));
  // An NF-e access key has 44 digits; what follows them in the text is left out of the search.
  q.ParamByName(QStringLiteral("PCHAVE")).setAsString(chave.left(44));
  if (porCTe) q.ParamByName(QStringLiteral("PNUMEROCTE")).setAsString(numeroCTe);
  q.Open();
  if (q.IsEmpty()) return QString();
  return FEspacoEsquerda(27, pc_txt(q, "NUMERONF").trimmed()) + QStringLiteral(" / ") + pc_txt(q, "CODFORNEC") +
         QStringLiteral(" - ") + pc_txt(q, "NOME");
}

// Asks the user only when there is a real choice between CT-e. A number whose keys have no second
// link row is accepted at once, a key already applied decides by its CT-e, and an NF-e that is not
// entered or has no positive base refuses.
bool TPrecoCusto::FConfirmaUsoCTe(const QString& numeroCTe, const QStringList& chaves)
{
  {
    TConsulta q(m_database);
    q.setSQL(QStringLiteral("SELECT FIRST 1 1 FROM ") + kTabelaVinculo +
             QStringLiteral(" V\n WHERE V.NUMERONF = :PNUMERONF AND (SELECT COUNT(*) FROM ") + kTabelaVinculo +
             QStringLiteral(" W WHERE W.CHAVEACESSO = V.CHAVEACESSO) > 1"));
    q.ParamByName(QStringLiteral("PNUMERONF")).setAsString(numeroCTe);
    q.Open();
    if (q.IsEmpty()) return true;
  }
  // The first key with an applied CT-e settles the matter: true if it is this CT-e, false if
  // another one holds it. The user was asked then and is not asked again.
  for (const QString& chave : chaves)
    if (!FDescricaoNFeVinculada(chave, QString()).isEmpty()) return FCTeDaChave(chave) == numeroCTe;
  // Must stand before the question, since without every base the CT-e cannot be divided and an
  // answer would have no effect.
  for (const QString& chave : chaves)
    if (!(FBaseNFePorChave(chave) > 0)) return false;
  return TMessageUtil::FPergunta(TTipoMensagem::Confirmacao, TBotoesMensagem::OkCancelar, QStringLiteral("Confirmação"),
                                 QString::fromUtf8("Deseja usar o valor da nota fiscal CT-e nº ") + numeroCTe +
                                   QString::fromUtf8(" no cálculo de preço de custo dos produtos relacionados as "
                                                     "chaves de acesso?") +
                                   kPcQuebra +
                                   QStringLiteral("Caso cancele, ao alterar esta nota será perguntado novamente."),
                                 TRespostaMensagem::Ok) == TRespostaMensagem::Ok;
}

namespace {

// Sets or clears the applied mark of the link rows of the NF-e; a failure is
// shown and raised with the text of the operation, so that the caller rolls
// the run back (one that a concurrent workstation caused is raised as it is).
void pc_marcaVinculo(TConexaoBanco* database, TConsulta& cabecalho, const QString& sql, const QString& numeroCTe,
                     const QString& textoFalha)
{
  try {
    TConsulta q(database);
    q.setSQL(sql);
    q.ParamByName(QStringLiteral("PCODEMPRESA")).setAsString(pc_txt(cabecalho, "CODEMPRESA"));
    q.ParamByName(QStringLiteral("PCODFORNEC")).setAsString(pc_txt(cabecalho, "CODFORNEC"));
    q.ParamByName(QStringLiteral("PNUMERONF")).setAsString(pc_txt(cabecalho, "NUMERONF"));
    q.ParamByName(QStringLiteral("PCHAVE")).setAsString(pc_txt(cabecalho, "CHAVENFE").trimmed());
    // Looked up without demanding it, because the text that clears the mark has no CT-e number.
    if (TParametro* p = q.Params().FindParam(QStringLiteral("PNUMEROCTE"))) p->setAsString(numeroCTe);
    q.ExecSQL();
  } catch (const EErro& e) {
    // Leaves without a message: the run is about to be repeated, and the user should not see an
    // error that the next attempt may clear.
    if (pc_conflito(e)) throw;
    const QString texto = textoFalha + kPcQuebra + e.mensagem();
    TMessageUtil::FErro(texto);
    throw EErro(texto);
  }
}

} // namespace

// Writes the key of the NF-e into the link row of this CT-e. From then on PBuscaDadosCTe and
// FCTeDaChave prefer this row. The row is sought under the company of the NF-e.
void TPrecoCusto::PConfirmaVinculoCTe(TConsulta& cabecalho, const QString& numeroCTe)
{
  pc_marcaVinculo(m_database, cabecalho,
                  QStringLiteral("UPDATE ") + kTabelaVinculo +
                    QStringLiteral(" SET NFENTRC_CODEMPRESA = :PCODEMPRESA, NFENTRC_CODFORNEC = :PCODFORNEC,\n"
                                   "     NFENTRC_NUMERONF = :PNUMERONF\n"
                                   " WHERE CODEMPRESA = :PCODEMPRESA AND NUMERONF = :PNUMEROCTE AND CHAVEACESSO = :PCHAVE"),
                  numeroCTe,
                  QString::fromUtf8("Ocorreu o seguinte erro durante a confirmação do vículo entre a NF-e e a CT-e"));
}

// Needs no CT-e number: it clears each link row of this access key that points to the NF-e,
// whichever CT-e it belongs to.
void TPrecoCusto::PCancelaVinculoCTe(TConsulta& cabecalho)
{
  pc_marcaVinculo(m_database, cabecalho,
                  QStringLiteral("UPDATE ") + kTabelaVinculo +
                    QStringLiteral(" SET NFENTRC_CODEMPRESA = NULL, NFENTRC_CODFORNEC = NULL, NFENTRC_NUMERONF = NULL\n"
                                   " WHERE NFENTRC_CODEMPRESA = :PCODEMPRESA AND NFENTRC_CODFORNEC = :PCODFORNEC\n"
                                   "   AND NFENTRC_NUMERONF = :PNUMERONF AND CHAVEACESSO = :PCHAVE"),
                  QString(),
                  QString::fromUtf8("Ocorreu o seguinte erro durante o cancelamento do vículo entre a NF-e e a CT-e"));
}

void TPrecoCusto::PCalculaValoresCTe(TConsulta& cabecalho)
{
  const auto cte = PBuscaDadosCTe(pc_txt(cabecalho, "CHAVENFE"));
  if (!cte) return;
  const double total = FTotalCTe(cte->codEmpresa, cte->numero, cte->codFornec);
  const QStringList chaves = FChavesVinculadasCTe(cte->numero, cte->codFornec);
  const QString primeira = chaves.isEmpty() ? pc_txt(cabecalho, "CHAVENFE").trimmed() : chaves.first();
  if (chaves.size() <= 1) {
    // A CT-e with a single NF-e is divided only among the items: a total of 500 and an item share
    // of 0.2 give 100.
    defineNum("MF_FRETE_CTE", total * num("MF_PERCRATEIO"));
    defineNum("MF_CIFFOB_CTE", FTomadorServicoCTe(primeira, cte->numero));
    defineNum("MF_VALORST_CTE", cte->icmsSt);
    defineNum("MF_ALIQICMS_CTE", cte->aliqIcmsSt);
    defineNum("MF_FRETE_ICMSSTFNF_CTE", cte->icmsStForaNF);
  } else {
    double soma = 0;
    // An NF-e not entered yet keeps the CT-e out; an entered one counts with
    // its base, whatever its sign.
    for (const QString& chave : chaves) {
      const auto base = baseNFeLancada(chave);
      // Goes on after the first missing NF-e, so that the message to the user lists all the
      // missing keys.
      if (!base) m_chavesPendentes += chave + kPcQuebra;
      else soma += *base;
    }
    // Leaves before the link is confirmed, so the CT-e is not marked as used. As the text stays
    // filled, PAtualizaVariaveis skips this method for the items that follow, and a key is not
    // listed twice.
    if (!m_chavesPendentes.isEmpty()) {
      for (const char* nome : {"MF_FRETE_CTE", "MF_CIFFOB_CTE", "MF_VALORST_CTE", "MF_ALIQICMS_CTE",
                               "MF_FRETE_ICMSSTFNF_CTE"})
        defineNum(nome, 0);
      return;
    }
    // Entered NF-e count with their sign, so bases can cancel each other out and leave nothing to
    // divide by.
    if (soma == 0) pc_divisaoPorZero();
    // Two divisions follow each other: first among the NF-e, then among the items. With bases of
    // 1000 and 3000, this NF-e takes 0.25 of a freight of 400, which is 100, and an item with a
    // share of 0.2 gets 20.
    const double parte = FBaseRateioNF(cabecalho) / soma;
    defineNum("MF_FRETE_CTE", total * parte * num("MF_PERCRATEIO"));
    defineNum("MF_CIFFOB_CTE", FTomadorServicoCTe(primeira, cte->numero));
    defineNum("MF_VALORST_CTE", cte->icmsSt * parte);
    // A rate is the same for each NF-e, so unlike the amounts around it, it is not divided.
    defineNum("MF_ALIQICMS_CTE", cte->aliqIcmsSt);
    defineNum("MF_FRETE_ICMSSTFNF_CTE", cte->icmsStForaNF * parte);
  }
  // Calculating a cost therefore also writes to the database: each item calculated with the CT-e
  // marks the link as applied. It stands last, so that a failure above leaves no mark.
  PConfirmaVinculoCTe(cabecalho, cte->numero);
}

// ---------------------------------------------------------------------------
// The recomputation runs

bool TPrecoCusto::FOperacaoAtualizaCusto(const QString& codOper)
{
  const auto operacao = FAbreCdOperc(m_conexao, codOper);
  if (operacao->IsEmpty()) return false;
  // GRAVACUSTO is a text that names operations which must not write a cost. ATUALIZARPC stops the
  // update only with N; an empty value allows it.
  return pc_txt(*operacao, "ATUALEST") == QLatin1String("S") && !parafat("GRAVACUSTO").contains(codOper) &&
         parafat("ATUALIZARPC") != QLatin1String("N");
}

// Looks only within the calculator's own company. An NF-e not entered comes back as an empty
// query, which recalculaNFe takes as nothing to do.
std::unique_ptr<TConsulta> TPrecoCusto::FAbreNFePorChave(const QString& chave)
{
  auto q = std::make_unique<TConsulta>(m_database);
  q->setSQL(QStringLiteral("SELECT * FROM NFENTRC WHERE CHAVENFE = :PCHAVE AND CODEMPRESA = :PCODEMPRESA"));
  q->ParamByName(QStringLiteral("PCHAVE")).setAsString(chave.trimmed());
  q->ParamByName(QStringLiteral("PCODEMPRESA")).setAsString(m_codEmpresa);
  q->Open();
  return q;
}

std::unique_ptr<TConsulta> TPrecoCusto::FAbreItensNFe(const QString& codEmpresa, const QString& numeroNF,
                                                      const QString& codFornec)
{
  auto q = std::make_unique<TConsulta>(m_database);
  // The outer join keeps items that have no ST row; their VALORFCPFORA is null and is read as 0.
  q->setSQL(QStringLiteral("SELECT I.*, S.VALORFCPFORA FROM NFENTRI I\n"
                           "  LEFT JOIN NFENTRIICMSST S ON S.CODEMPRESA = I.CODEMPRESA AND S.NUMERONF = I.NUMERONF\n"
                           "   AND S.CODFORNEC = I.CODFORNEC AND S.CODPROD = I.CODPROD AND S.CODGRADE = I.CODGRADE\n"
                           "   AND S.ID_ITEM = I.ID_ITEM\n"
                           " WHERE I.CODEMPRESA = :PCODEMPRESA AND I.NUMERONF = :PNUMERONF AND I.CODFORNEC = :PCODFORNEC\n"
                           " ORDER BY I.ID_ITEM"));
  q->ParamByName(QStringLiteral("PCODEMPRESA")).setAsString(codEmpresa);
  q->ParamByName(QStringLiteral("PNUMERONF")).setAsString(numeroNF);
  q->ParamByName(QStringLiteral("PCODFORNEC")).setAsString(codFornec);
  q->Open();
  return q;
}

std::unique_ptr<TConsulta> TPrecoCusto::FAbreProduto(const QString& codProd)
{
  auto q = std::make_unique<TConsulta>(m_database);
  q->setSQL(QStringLiteral("SELECT * FROM PRODUTO WHERE CODPROD = :PCODPROD"));
  q->ParamByName(QStringLiteral("PCODPROD")).setAsString(codProd);
  q->Open();
  return q;
}

int TPrecoCusto::decimaisPrecoCusto()
{
  TConsulta q(m_conexao);
  q.setSQL(QStringLiteral("SELECT DECIMAISPRECOCUSTO FROM PARACAD"));
  q.Open();
  // Two decimals apply when the setting is missing or null. A stored 0 is respected and rounds to
  // whole units.
  if (q.IsEmpty() || q.FieldByName(QStringLiteral("DECIMAISPRECOCUSTO")).IsNull()) return 2;
  return int(pc_num(q, "DECIMAISPRECOCUSTO"));
}

// The three statements of a cost write. A recomputation writes item after
// item through the same texts: they are set up once per calculator and each
// write only fills their parameters.
struct TPrecoCusto::TComandosGravacao {
  // The columns of the entry movement the write carries on, in this order.
  enum { mvCodProd, mvCodGrade, mvTipoAgente, mvCodigoAgente, mvTipoMov, mvDocumento, mvTurno, mvDtMovimento,
         // Must stay in the order of the SELECT list below, because PGravaPrecoCusto reads these
         // columns by position.
         mvQuantidade, mvPrecoEntrada, mvIdItem };

  explicit TComandosGravacao(TConexaoBanco* c)
    : custo(c), movimento(c),
      grava(c, QStringLiteral("PGRAVA_MVGERAL_COM_ID"),
            {"PCODEMPRESA", "PCODPROD", "PCODGRADE", "PDT_MOVIMENTO", "PTIPOAGENTE", "PCODIGOAGENTE", "PTIPOMOV",
             "PDOCUMENTO", "PQUANTIDADE", "PPRECOCUSTO", "PPRECOVENDA", "PPRECOENTRADA", "PTURNO", "PUNIDADESAIDA",
             "PCONVERTER_QUANT_PRECO", "PBAIXAR_OUTRO_PRODUTO", "POPERACAO", "PID_ITEM"})
  {
    custo.setSQL(QStringLiteral("UPDATE COMPPROD SET PRECOCUSTO = :PPRECOCUSTO\n"
                                " WHERE CODEMPRESA = :PCODEMPRESA AND CODPROD = :PCODPROD AND CODGRADE = :PCODGRADE"));
    movimento.setSQL(QStringLiteral(
      "SELECT CODPROD, CODGRADE, TIPOAGENTE, CODIGOAGENTE, TIPOMOV, DOCUMENTO, TURNO, DT_MOVIMENTO, QUANTIDADE,\n"
      "       PRECOENTRADA, ID_ITEM FROM MVGERAL\n"
      " WHERE CODEMPRESA = :PCODEMPRESA AND TIPOAGENTE = 'F' AND CODIGOAGENTE = :PCODFORNEC\n"
      "   AND DOCUMENTO = :PDOCUMENTO AND CODPROD = :PCODPROD AND CODGRADE = :PCODGRADE\n"
      "   AND DT_MOVIMENTO = :PDT_MOVIMENTO AND TIPOMOV = '01' AND ID_ITEM = :PID_ITEM"));
  }

  TConsulta custo;
  TConsulta movimento;
  TProcedimentoBanco grava;
};

// Writes one cost in two places: the product's current cost in COMPPROD and the entry movement of
// this invoice item in MVGERAL, the latter through the stored procedure. Expects to run within
// executaNaTransacao, so that an error in the second write also undoes the first.
void TPrecoCusto::PGravaPrecoCusto(TConsulta& cabecalho, TConsulta& item, TConsulta& produto, double custo)
{
  if (!m_gravacao) m_gravacao = std::make_unique<TComandosGravacao>(m_database);
  TComandosGravacao& g = *m_gravacao;
  const QString codProd = pc_txt(item, "CODPROD");
  const QString codGrade = pc_txt(item, "CODGRADE");
  {
    TConsulta& q = g.custo;
    q.ParamByName(QStringLiteral("PPRECOCUSTO")).setAsFloat(custo);
    q.ParamByName(QStringLiteral("PCODEMPRESA")).setAsString(m_codEmpresa);
    q.ParamByName(QStringLiteral("PCODPROD")).setAsString(codProd);
    // Products with GRADE 2 keep a single cost under the grade "0000". The movement further down
    // is still sought by the item's real grade.
    q.ParamByName(QStringLiteral("PCODGRADE"))
      .setAsString(int(pc_num(produto, "GRADE")) == 2 ? QStringLiteral("0000") : codGrade);
    q.ExecSQL();
  }

  TConsulta& mv = g.movimento;
  mv.ParamByName(QStringLiteral("PCODEMPRESA")).setAsString(m_codEmpresa);
  mv.ParamByName(QStringLiteral("PCODFORNEC")).setAsString(pc_txt(cabecalho, "CODFORNEC"));
  mv.ParamByName(QStringLiteral("PDOCUMENTO")).setAsString(pc_txt(cabecalho, "NUMERONF"));
  mv.ParamByName(QStringLiteral("PCODPROD")).setAsString(codProd);
  mv.ParamByName(QStringLiteral("PCODGRADE")).setAsString(codGrade);
  mv.ParamByName(QStringLiteral("PDT_MOVIMENTO")).setAsDateTime(cabecalho.FieldByName(QStringLiteral("DT_ENTRADA")).AsDateTime());
  mv.ParamByName(QStringLiteral("PID_ITEM")).setAsInteger(int(pc_num(item, "ID_ITEM")));
  mv.Open();
  // The item has no entry movement to correct. Raising here ends the whole run, so the cost just
  // written to COMPPROD does not remain alone. The query is closed first because it is kept for
  // later writes.
  if (mv.IsEmpty()) {
    mv.Close();
    const QString texto = QString::fromUtf8("Não conseguiu recalcular o preço de custo!");
    TMessageUtil::FAlerta(texto);
    throw EErro(texto);
  }
  // The movement's columns by position: a null text is empty, a null number 0.
  const auto texto = [&mv](int coluna) { return mv.nulo(coluna) ? QString() : mv.texto(coluna); };
  const auto numero = [&mv](int coluna) { return mv.nulo(coluna) ? 0.0 : mv.real(coluna); };

  TProcedimentoBanco& sp = g.grava;
  // The movement's own columns go back as they were read, so that the cost is what changes; only
  // the sale price is sent as 0 and the output unit as empty.
  sp.ParamByName(QStringLiteral("PCODEMPRESA")).setAsString(m_codEmpresa);
  sp.ParamByName(QStringLiteral("PCODPROD")).setAsString(texto(TComandosGravacao::mvCodProd));
  sp.ParamByName(QStringLiteral("PCODGRADE")).setAsString(texto(TComandosGravacao::mvCodGrade));
  sp.ParamByName(QStringLiteral("PTIPOAGENTE")).setAsString(texto(TComandosGravacao::mvTipoAgente));
  sp.ParamByName(QStringLiteral("PCODIGOAGENTE")).setAsString(texto(TComandosGravacao::mvCodigoAgente));
  sp.ParamByName(QStringLiteral("PTIPOMOV")).setAsString(texto(TComandosGravacao::mvTipoMov));
  sp.ParamByName(QStringLiteral("PDOCUMENTO")).setAsString(texto(TComandosGravacao::mvDocumento));
  sp.ParamByName(QStringLiteral("PTURNO")).setAsString(texto(TComandosGravacao::mvTurno));
  sp.ParamByName(QStringLiteral("PDT_MOVIMENTO")).setAsDateTime(mv.Fields(TComandosGravacao::mvDtMovimento).AsDateTime());
  sp.ParamByName(QStringLiteral("PQUANTIDADE")).setAsFloat(numero(TComandosGravacao::mvQuantidade));
  sp.ParamByName(QStringLiteral("PPRECOCUSTO")).setAsFloat(custo);
  sp.ParamByName(QStringLiteral("PPRECOVENDA")).setAsFloat(0);
  sp.ParamByName(QStringLiteral("PPRECOENTRADA")).setAsFloat(numero(TComandosGravacao::mvPrecoEntrada));
  sp.ParamByName(QStringLiteral("PUNIDADESAIDA")).setAsString(QString());
  sp.ParamByName(QStringLiteral("PCONVERTER_QUANT_PRECO")).setAsString(QStringLiteral("N"));
  sp.ParamByName(QStringLiteral("PBAIXAR_OUTRO_PRODUTO")).setAsString(QStringLiteral("N"));
  sp.ParamByName(QStringLiteral("POPERACAO")).setAsString(QStringLiteral("A"));
  sp.ParamByName(QStringLiteral("PID_ITEM")).setAsInteger(int(numero(TComandosGravacao::mvIdItem)));
  // Not earlier, since texto and numero read from the open row. From here on the values are held
  // by the procedure's parameters.
  mv.Close();
  try {
    sp.ExecProc();
  } catch (const EErro& e) {
    if (pc_conflito(e)) throw;
    const QString texto =
      QStringLiteral("Falha ao executar procedure PGrava_MvGeral_com_ID.") + kPcQuebra + QStringLiteral("Motivo:") + e.mensagem();
    TMessageUtil::FInformacao(texto);
    throw EErro(texto);
  }
}

// Recalculates and writes the items of one NF-e. False means that the NF-e is not entered or its
// operation does not update costs, and callers then leave its CT-e link alone. True does not
// promise a write, as single items may be skipped.
bool TPrecoCusto::recalculaNFe(TConsulta& cabecalho, TModoRecalculo modo, const QString& chave)
{
  if (cabecalho.IsEmpty() || !FOperacaoAtualizaCusto(pc_txt(cabecalho, "CODOPER"))) return false;
  const auto itens =
    FAbreItensNFe(pc_txt(cabecalho, "CODEMPRESA"), pc_txt(cabecalho, "NUMERONF"), pc_txt(cabecalho, "CODFORNEC"));
  // Read once for all items. Without CT-e the cost is written unrounded, so the setting is not
  // needed there.
  const int decimais = modo == TModoRecalculo::SemCTe ? 0 : decimaisPrecoCusto();
  for (; !itens->Eof(); itens->Next()) {
    const auto produto = FAbreProduto(pc_txt(*itens, "CODPROD"));
    if (produto->IsEmpty()) continue;
    // Products of this type are left out when a CT-e is applied or ignored, but are still
    // recalculated when one is deleted.
    if (modo != TModoRecalculo::Exclusao && pc_txt(*produto, "TIPOPROD") == QLatin1String("S")) continue;
    // Text in m_chavesPendentes is the switch that keeps the CT-e out of the calculation. When a
    // CT-e is being applied it must not be set here, since the calculation fills it by itself with
    // the keys still missing.
    if (modo != TModoRecalculo::Aplicacao) m_chavesPendentes = chave;
    double custo = FCalculaPrecoCusto(cabecalho, *itens, *produto);
    // Without a formula the calculation returned 0, and writing that would wipe the costs in
    // store.
    if (m_formula.isEmpty()) continue;
    if (modo != TModoRecalculo::SemCTe) custo = FArredondaDecimais(custo, decimais);
    PGravaPrecoCusto(cabecalho, *itens, *produto, custo);
  }
  return true;
}

// Runs the body as one unit and repeats it when another workstation got in the way. The body must
// therefore be able to start again from the beginning: database writes are undone by the
// savepoint, but members it changes are not, so it has to reset them itself.
void TPrecoCusto::executaNaTransacao(const std::function<void()>& corpo)
{
  std::optional<TTransacao> propria;
  // If the caller has a transaction open, the work joins it and the caller decides about the
  // commit. A transaction of its own is used only when there is none.
  if (!m_database->emTransacao()) propria.emplace(m_database);
  const auto executa = [this](const char* sql) {
    TConsulta q(m_database);
    q.setSQL(QString::fromLatin1(sql));
    q.ExecSQL();
  };
  for (int tentativa = 1;; ++tentativa) {
    // Set before each attempt, so that a conflict takes back only this body's writes and not what
    // the caller did earlier in the same transaction.
    executa("SAVEPOINT ORV_PRECO_CUSTO");
    try {
      corpo();
      executa("RELEASE SAVEPOINT ORV_PRECO_CUSTO");
      break;
    } catch (const EErro& e) {
      // Errors other than conflicts leave at once. Conflicts in runs 1 to 4 lead to another run;
      // the one in run 5 is raised.
      if (!pc_conflito(e) || tentativa >= kPcTentativas) throw;
      // The other workstation has committed: run again over what it wrote.
      executa("ROLLBACK TO SAVEPOINT ORV_PRECO_CUSTO");
    }
  }
  if (propria) propria->confirmar();
}

// Brings a CT-e into the costs of the NF-e it names. With keys A and B where only A is entered, A
// is recalculated without the CT-e, its link is cleared, B is skipped, and the message lists B.
// Once B is entered as well, both are recalculated with their part of the freight.
void TPrecoCusto::PAplicaCTeNasNFe(const QStringList& chaves, const QString& numeroCTe)
{
  bool usaCTe = false;
  for (const char* nome : kVariaveisValorCTe) usaCTe = usaCTe || FFormulaUsaVariavel(QString::fromLatin1(nome));
  if (!usaCTe || chaves.isEmpty()) return;
  m_chavesPendentes.clear();
  if (!FConfirmaUsoCTe(numeroCTe, chaves)) return;
  executaNaTransacao([&] {
    // Cleared inside the body as well, because a repeated run would otherwise start with the keys
    // of the failed one and leave the CT-e out.
    m_chavesPendentes.clear();
    for (const QString& chave : chaves) {
      const auto cabecalho = FAbreNFePorChave(chave);
      if (!recalculaNFe(*cabecalho, TModoRecalculo::Aplicacao, chave)) continue;
      // As soon as one key is pending, the CT-e counted for none of the items after it, so the
      // link must not say that it was applied.
      if (chaves.size() == 1 || m_chavesPendentes.isEmpty()) PConfirmaVinculoCTe(*cabecalho, numeroCTe);
      else PCancelaVinculoCTe(*cabecalho);
    }
  });
  // Shown after the run is over, so that a repeated run does not show it twice.
  if (chaves.size() > 1 && !m_chavesPendentes.isEmpty()) {
    const QString texto =
      pc_linhas({QString::fromUtf8("A nota fiscal CT-e possui vínculo com mais de uma nota fiscal NF-e. Portanto, seu "
                                   "valor só terá "),
                 QString::fromUtf8("influência sobre o preço de custo dos produtos depois que todas as notas NF-e "
                                   "envolvidas forem  "),
                 QString::fromUtf8("lançadas na rotina Entrada de Produtos. Quando a última nota fiscal for lançada, o "
                                   "sistema irá  "),
                 QString::fromUtf8("recalcular o preço de custo dos produtos de todas as notas fiscais NF-e "
                                   "envolvidas.")},
                96) +
      kPcQuebra + kPcQuebra + pc_linhas({QStringLiteral("Chave(s) de acesso relacionada(s) ao CT-e:")}, 96) +
      kPcQuebra + m_chavesPendentes;
    TMessageUtil::FAlerta(texto);
  }
}

// To be asked before a CT-e is deleted: true lets the deletion go on, false stops it. Where costs
// depend on the CT-e and the user agrees, they are first recalculated without it.
bool TPrecoCusto::FRecalculaExclusaoCTe(const QString& numeroCTe, const QString& codFornec)
{
  // Clears the pending keys on each way out, including an exception. The recalculation leaves a
  // key there, and it would keep the CT-e out of later calculations by the same object.
  struct TLimpaPendentes {
    QString& chaves;
    ~TLimpaPendentes() { chaves.clear(); }
  } limpa{m_chavesPendentes};
  if (numeroCTe.trimmed().isEmpty()) return false;
  const QStringList chaves = FChavesVinculadasCTe(numeroCTe, codFornec);
  if (chaves.isEmpty()) return true;
  QString descricoes;
  for (const QString& chave : chaves) {
    const QString d = FDescricaoNFeVinculada(chave, numeroCTe);
    // One NF-e without an applied link is enough to conclude that the CT-e has not entered the
    // costs, since it counts only when all its NF-e are entered. The deletion can then go on
    // without a question.
    if (d.isEmpty()) return true;
    descricoes += d + kPcQuebra;
  }
  const QString pergunta =
    QString::fromUtf8("Ao excluir a nota fiscal CT-e nº ") + numeroCTe +
    QString::fromUtf8(", o preço de custo dos produtos das notas fiscais NF-e abaixo será recalculado,") + kPcQuebra +
    pc_linhas({QString::fromUtf8("porque as notas NF-e estão vinculadas à nota CT-e. Clique em “Sim” para continuar e "
                                 "“Não” para cancelar a exclusão.")},
              126) +
    kPcQuebra + kPcQuebra + pc_linhas({QStringLiteral("Nota Fiscal (NF-e) / Fornecedor:")}, 126) + kPcQuebra + descricoes;
  if (!TMessageUtil::FConfirmacao(pergunta)) return false;
  executaNaTransacao([&] {
    for (const QString& chave : chaves) {
      const auto cabecalho = FAbreNFePorChave(chave);
      // The link is cleared after the costs are written, in the same transaction, so a failure
      // leaves both as they were.
      if (recalculaNFe(*cabecalho, TModoRecalculo::Exclusao, chave)) PCancelaVinculoCTe(*cabecalho);
    }
  });
  return true;
}

// Recalculates one NF-e as if it had no CT-e: the key placed in m_chavesPendentes keeps the four
// CT-e values at zero. The link rows are not touched, and the costs are written without rounding.
void TPrecoCusto::PRecalculaSemCTe(const QString& chave)
{
  m_chavesPendentes = chave;
  executaNaTransacao([&] {
    m_chavesPendentes = chave;
    const auto cabecalho = FAbreNFePorChave(chave);
    recalculaNFe(*cabecalho, TModoRecalculo::SemCTe, chave);
  });
}
