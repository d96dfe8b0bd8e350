#pragma once
// "Relatório de Posição Contas a Pagar por Data": the payables of one branch
// issued (or falling due) in a period that were still open at the end of the
// period, the partial payments made up to that date deducted, grouped by
// supplier with subtotals and a grand total. The query and the printed
// lines live here without widgets; TFRelPosPagData is the window.
#include <QDate>
#include <QString>
#include <QStringList>

class TConsulta;
class TConexaoBanco;
class TPrintFast;

struct TFiltroPosPagData {
  QString CodEmpresa;
  QDate DataIni, DataFim;
  bool PorVencimento = false;  // the period applies to the due date ("Vencimento") instead of the issue date
  QStringList Fornecedores;    // chosen supplier codes; empty: every supplier
  QStringList TiposFor;        // supplier type codes; empty: every type
  QStringList TiposDocto;      // document type codes; empty: every type
};

class TPosicaoPorData {
public:
  // The statement: every value a parameter, one per list element.
  static QString FSql(const TFiltroPosPagData& f);
  static void PAbre(TConsulta& q, const TFiltroPosPagData& f);

  // The open amount of the current row: VALORDOCTO - VALORDESC - VALORPAGO
  // (the printed line and the subtotal use the same amount).
  static double FValorAberto(const TConsulta& q);

  // Prints the report over the open query (at least one row) and ends the
  // document. The engine is configured here.
  static void PImprime(TPrintFast* motor, TConsulta& q, const TFiltroPosPagData& f);

  static constexpr const char* kChaveImpressao = "FRelPosPagData";
  static constexpr const char* kSemDados = "Não há dados para a emissão do relatório.";
  static constexpr int kLargura = 80;
};
