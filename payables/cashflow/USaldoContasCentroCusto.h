#pragma once
// Gathering of the cash-account balance by cost centre: for every cost centre
// of a range, what each cash account spent in a period (payables charged to
// the cost centre, cash-book and bank entries, material requisitions at cost,
// the cost-centre shares of split payables and of issued post-dated cheques),
// by payment date (cash regime) or issue date (accrual regime), into an
// in-memory work table with one row per cost centre and account. Each source
// but the requisitions is one statement grouped by cost centre and account;
// the requisitions are read one by one, their items priced at the last cost
// of each material (PBuscaUltimoMvGeralMat). It only reads the database.
#include "core/controles/UDadosMemoria.h"
#include <QDate>
#include <QHash>
#include <QString>
#include <functional>
#include <optional>

class TConexaoBanco;
class TConsulta;

struct TFiltroContaCCusto {
  QString CodEmpresaIni, CodEmpresaFim;
  QDate DataIni, DataFim;
  QString CodCC1, CodCC2;          // cost-centre range (empty end: open)
  QString ContaCxa1, ContaCxa2;    // seven characters, "X" as wildcard; blank: open
  int TipoRel = 0;                 // 0 "Regime de Caixa (Data Pagamento)", 1 "Regime de Competência (Data Emissão)"
  bool ApenasRateados = false;     // "Apenas Centros de Custo Rateados" (cash regime only)

  bool regimeCaixa() const { return TipoRel == 0; }
};

// One account-range condition: SQL text with one named parameter and its value.
struct TCondicaoContaCxa {
  QString Sql;
  QString Parametro;
  QString Valor;
};

class TSaldoContasCentroCusto {
public:
  explicit TSaldoContasCentroCusto(TConexaoBanco* conexao);

  // The columns of the work table, created empty.
  static void criaCampos(TDadosMemoria& temp);

  // The condition of one end of the account range on `coluna`: the characters
  // from the first to the last that is not "X" compared with `operador`; the
  // compared text goes as the parameter `parametro`. A blank pattern or one of
  // "X" only gives no condition (every account).
  static std::optional<TCondicaoContaCxa> FFiltroContaCxa(const QString& padrao, const QString& operador,
                                                          const QString& parametro,
                                                          const QString& coluna = QStringLiteral("PCONTAS.CONTACX"));

  // Empties the work table and fills it; rows are left ordered by cost centre and account.
  void PGeraRelatorio(const TFiltroContaCCusto& filtro, TDadosMemoria& temp);

  // Progress over the cost centres: a new maximum (the bar at 0), then one step each.
  std::function<void(int maximo)> PIniciaBarra;
  std::function<void()> PAvancaBarra;

private:
  void liga(TConsulta& q, bool comContas) const;
  QString condicoes(bool comContas, const QString& colunaCentro) const;
  void soma(const QString& centro, const QString& conta, const QString& descricao, double valor);
  void somaConsulta(TConsulta& q);
  void contasPagar();
  void caixa();
  void bancos();
  void requisicoes();
  void rateioPagar();
  void rateioPagarCaixa();
  void rateioCheques();

  TConexaoBanco* FConexao;
  TFiltroContaCCusto F;
  TDadosMemoria* FTemp = nullptr;
  QHash<QString, QString> FCentros;   // cost centres of the range -> description
  QHash<QString, int> FLinha;         // cost centre|account -> work row
  std::optional<TCondicaoContaCxa> FConta1, FConta2;
};
