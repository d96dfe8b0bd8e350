#pragma once
// The cost price an entry of materials hands to an item's stock movement:
// PARAMAT.FORMULAPC evaluated over the MF_ variables of the saved item row
// (NFENTRIMAT), its header (NFENTRCMAT), the supplier's state and the
// material's weight. The formula sees only these variables: any other name
// is refused when it is parsed.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

class TConsulta;

namespace entmat {

extern const char* const kAvisoFormulaPrecoCusto;

class TPrecoCustoItemEntMat {
public:
  static const QStringList& NomesVariaveis();

  // The columns of the header (NFENTRCMAT) the variables are taken from.
  static const QStringList& ColunasCabecalho();

  // Fills the variables: header and item positioned on their saved rows
  // (the header with at least ColunasCabecalho()), the material on its
  // MATERIAIS row (PESO).
  void PCarrega(const TConsulta& cabecalho, const TConsulta& item, const TConsulta& material,
                const QString& ufFornecedor);

  enum class TResultado { Calculado, FormulaVazia, FormulaInvalida };
  // The cost of the formula (trimmed): 0 for an empty one; a formula that
  // does not parse answers FormulaInvalida (the caller warns and keeps the
  // material's cost); one that parses but gives no number raises EErro.
  double FPrecoCusto(const QString& formula, TResultado* resultado = nullptr) const;

  // Quantity x material weight / invoice weight; 0 with no invoice weight.
  static double FPercRateioPeso(double pesoNf, double pesoMaterial, double quantidade);

  QVariant Variavel(const QString& nome) const;

private:
  void define(const char* nome, const QVariant& valor);
  std::vector<QVariant> m_valores = std::vector<QVariant>(size_t(NomesVariaveis().size()));
};

} // namespace entmat
