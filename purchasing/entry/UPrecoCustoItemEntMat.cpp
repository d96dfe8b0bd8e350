/*
 * Evaluates a cost formula over a fixed set of named variables. PCarrega fills the values from the
 * header, item and material rows, and FPrecoCusto then parses the formula, replacing each known
 * name with a literal of its current value. A value's slot in m_valores is the position of its
 * name in NomesVariaveis, which ties define, Variavel and the parser together. PCarrega has to run
 * first for each item; before that the numbers read as 0 and the texts as empty.
 */
#include "purchasing/entry/UPrecoCustoItemEntMat.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "core/util/UExpressao.h"
#include <cmath>

namespace entmat {

const char* const kAvisoFormulaPrecoCusto =
  "Existe um erro na fórmula de preço de custo. É necessário corrigi-la para a correta gravação do preço de "
  "custo.\rO preço de custo deste item não será alterado.";

namespace {

// The text variables; every other one is a number.
bool pci_ehTexto(const QString& nome)
{
  return nome == QLatin1String("MF_TIPOFISC") || nome == QLatin1String("MF_UFFORNECEDOR");
}

// A missing column, an empty result and a null all read as 0, so the formula can still be
// calculated.
double pci_num(const TConsulta& q, const char* coluna)
{
  const TCampo* c = q.FindField(QString::fromLatin1(coluna));
  return c && !q.IsEmpty() && !c->IsNull() ? c->AsFloat() : 0.0;
}

QString pci_txt(const TConsulta& q, const char* coluna)
{
  const TCampo* c = q.FindField(QString::fromLatin1(coluna));
  return c && !q.IsEmpty() ? c->AsString().trimmed() : QString();
}

// The variables that are a column of the header as it is.
const char* const kCabecalho[][2] = {
  {"MF_TOTALNF", "TOTALNF"},         {"MF_DESCPERC", "DESCPERC"},       {"MF_TOTALIPI", "TOTALIPI"},
  {"MF_ENCARGOS", "ENCARGOS"},       {"MF_ENCNAOTRIBUT", "ENCNAOTRIBUT"}, {"MF_ENCFORANF", "ENCFORANF"},
  {"MF_IPIENCARGOS", "IPIENCARGOS"}, {"MF_FRETENF", "FRETENF"},         {"MF_FRETECONHEC", "FRETECONHEC"},
  {"MF_TOTALICM", "TOTALICM"},       {"MF_ICMSUBSTIT", "ICMSUBSTIT"},   {"MF_DESCVLRNF", "DESCVLRNF"},
  {"MF_DESCBOLETA", "DESCBOLETA"}};
// The header's weight, read for the weight share.
const char* const kPesoCabecalho = "PESOLIQNF";

} // namespace

// Built from the same table PCarrega walks, so a header variable added to kCabecalho is also among
// the columns to select. The list is made once, on first use.
const QStringList& TPrecoCustoItemEntMat::ColunasCabecalho()
{
  static const QStringList colunas = [] {
    QStringList r;
    for (const auto& par : kCabecalho) r << QString::fromLatin1(par[1]);
    r << QString::fromLatin1(kPesoCabecalho);
    return r;
  }();
  return colunas;
}

// The order fixes the slots of m_valores. A new variable must be listed here as well as filled in
// PCarrega, because define drops a name it does not find and the parser refuses it.
const QStringList& TPrecoCustoItemEntMat::NomesVariaveis()
{
  static const QStringList nomes = {
    "MF_PRECONF",     "MF_ALIQIPI",     "MF_ALIQICM",      "MF_BASEICM",     "MF_DESCVLR",      "MF_TIPOFISC",
    "MF_QTDUNIDSAIDA", "MF_UFFORNECEDOR", "MF_TOTALNF",     "MF_DESCPERC",    "MF_TOTALIPI",     "MF_ENCARGOS",
    "MF_ENCNAOTRIBUT", "MF_ENCFORANF",   "MF_IPIENCARGOS", "MF_FRETENF",     "MF_FRETECONHEC",  "MF_TOTALICM",
    "MF_ICMSUBSTIT",  "MF_DESCVLRNF",    "MF_DESCBOLETA",  "MF_PERCRATEIO",  "MF_PERCRATEIOKG", "MF_ALIQICMPROD",
    "MF_BASEICMPROD"};
  return nomes;
}

void TPrecoCustoItemEntMat::define(const char* nome, const QVariant& valor)
{
  const int i = int(NomesVariaveis().indexOf(QString::fromLatin1(nome)));
  if (i >= 0) m_valores[size_t(i)] = valor;
}

// An unknown name gives an invalid QVariant, while a known one without a value gives an empty text
// or 0.0 according to its kind.
QVariant TPrecoCustoItemEntMat::Variavel(const QString& nome) const
{
  const int i = int(NomesVariaveis().indexOf(nome));
  if (i < 0) return {};
  const QVariant& v = m_valores[size_t(i)];
  if (v.isValid()) return v;
  return pci_ehTexto(nome) ? QVariant(QString()) : QVariant(0.0);
}

double TPrecoCustoItemEntMat::FPercRateioPeso(double pesoNf, double pesoMaterial, double quantidade)
{
  // 10 units of weight 2.5 in an invoice of weight 100 give 0.25, a fraction and not a percentage.
  return pesoNf == 0 ? 0.0 : quantidade * pesoMaterial / pesoNf;
}

void TPrecoCustoItemEntMat::PCarrega(const TConsulta& cabecalho, const TConsulta& item, const TConsulta& material,
                                     const QString& ufFornecedor)
{
  // Clears every slot, so nothing from the item loaded before can remain.
  m_valores.assign(size_t(NomesVariaveis().size()), QVariant());
  define("MF_PRECONF", pci_num(item, "PRECOUNIDSAIDA"));
  define("MF_ALIQIPI", pci_num(item, "ALIQIPI"));
  define("MF_ALIQICM", pci_num(item, "ALIQICM"));
  define("MF_BASEICM", pci_num(item, "BASEICM"));
  define("MF_DESCVLR", pci_num(item, "DESCVLRUNIDSAIDA"));
  define("MF_TIPOFISC", pci_txt(item, "TIPOFISC"));
  define("MF_QTDUNIDSAIDA", pci_num(item, "QTDUNIDSAIDA"));
  define("MF_UFFORNECEDOR", ufFornecedor);
  for (const auto& par : kCabecalho) define(par[0], pci_num(cabecalho, par[1]));
  define("MF_PERCRATEIOKG",
         FPercRateioPeso(pci_num(cabecalho, kPesoCabecalho), pci_num(material, "PESO"), pci_num(item, "QUANTIDADE")));
  // The divisor is the goods value with IPI still in it, matching base, which adds the item's IPI.
  // A total of 1150 with a freight of 50 leaves 1100; 20 units at 10 with 10 percent IPI make 220,
  // a share of 0.2.
  const double divisor = pci_num(cabecalho, "TOTALNF") - pci_num(cabecalho, "ENCARGOS") -
                         pci_num(cabecalho, "ENCNAOTRIBUT") - pci_num(cabecalho, "FRETENF") -
                         pci_num(cabecalho, "ICMSUBSTIT") + pci_num(cabecalho, "DESCVLRNF");
  const double base =
    pci_num(item, "PRECOUNIDSAIDA") * pci_num(item, "QTDUNIDSAIDA") * (1.0 + pci_num(item, "ALIQIPI") / 100.0);
  define("MF_PERCRATEIO", divisor != 0 ? base / divisor : 0.0);
  // Both names are fixed at 0 here, and formulas that use them still parse.
  define("MF_ALIQICMPROD", 0.0);
  define("MF_BASEICMPROD", 0.0);
}

double TPrecoCustoItemEntMat::FPrecoCusto(const QString& formula, TResultado* resultado) const
{
  const QString texto = formula.trimmed();
  if (resultado) *resultado = TResultado::FormulaVazia;
  if (texto.isEmpty()) return 0;
  std::unique_ptr<TExpression> expressao;
  // Only parsing is inside the try. An error raised while the expression is evaluated further down
  // reaches the caller as an exception, not as FormulaInvalida.
  try {
    expressao = CreateExpression(texto, [this](const QString& nome, std::unique_ptr<TParameterList>& parametros)
                                          -> std::unique_ptr<TExpression> {
      // The comparison is case-sensitive. A null answer means the name is not one of ours.
      if (!NomesVariaveis().contains(nome)) return nullptr;
      if (parametros) throw EExpression(QStringLiteral("Identifier %1 does not require parameters").arg(nome));
      const QVariant v = Variavel(nome);
      if (pci_ehTexto(nome)) return std::make_unique<TStringLiteral>(v.toString());
      return std::make_unique<TFloatLiteral>(v.toDouble());
    });
  } catch (const EErro&) {
    if (resultado) *resultado = TResultado::FormulaInvalida;
    return 0;
  }
  // Set before the evaluation, so resultado already says Calculado if an exception follows.
  if (resultado) *resultado = TResultado::Calculado;
  // Reading the tree evaluates it; a text or an infinite value is no cost.
  const QString valor = expressao->AsString().trimmed();
  bool ok = false;
  // A decimal comma is accepted: "12,5" reads as 12.5. A text with both separators, such as
  // "1.234,5", becomes "1.234.5" and fails. The replacement works on a copy so that the message
  // quotes the original text.
  const double numero = QString(valor).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
  if (!ok || !std::isfinite(numero))
    throw EErro(QStringLiteral("'%1' is not a valid floating point value").arg(valor));
  return numero;
}

} // namespace entmat
