#pragma once
// "Relatório de Contas a Pagar Sintético": the open payables of a branch
// range summed per due date, split into overdue (VENCIDOS) and still to fall
// due (A VENCER) at the movement date, optionally converted to a chosen
// currency, with the totals and the grand total. Query and printed lines
// without widgets.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class TConexaoBanco;
class TPrintFast;

struct TFiltroRelApSin {
  QString CodEmpresaIni, CodEmpresaFim;  // blank: "00" / the last branch
  QString TipoDocto, ContaCx, TipoFor, CodMoeda;
  QDate VencIni, VencFim, EmissaoIni, EmissaoFim;
  bool UsaEntrada = false;  // the entry period is asked for
  QDate EntradaIni, EntradaFim;
  QStringList Fornecedores;  // marked suppliers; empty: every supplier
};

struct TDiaRelApSin {
  QDate Vencimento, Emissao;
  double Vencidos = 0, AVencer = 0;
};

class TRelApSinDados {
public:
  static constexpr int kMaxFornecedores = 1499;
  static constexpr const char* kExcessoFornecedores =
    "Atenção!\nA quantidade de fornecedores marcada, ultrapassou a quantidade permitida de 1499.";
  static constexpr const char* kSemDados = "Não há dados para gerar o relatório.";
  static constexpr const char* kInterrompido = "**** RELATORIO INTERROMPIDO PELO USUARIO ****";

  // The run's gauge: its maximum (the rows read) and one step per row.
  struct TProgresso {
    std::function<void(int)> aoMaximo;
    std::function<void()> aoPasso;
  };

  // False when more suppliers are marked than the report takes.
  static bool FFornecedoresAceitos(const QStringList& fornecedores) { return fornecedores.size() <= kMaxFornecedores; }
  // The statement: the open payables one row each, in due-date order (and
  // in the order they are stored within a date); every value a parameter.
  static QString FSql(const TFiltroRelApSin& f);
  // The day rows in due-date order (a day whose sums are both zero is left
  // out); a day's issue date is that of its first row.
  static QList<TDiaRelApSin> FMontaResumo(TConexaoBanco* conexao, const TFiltroRelApSin& f, const QString& dataMov = {},
                                          const TProgresso& progresso = {});
  // Prints the day rows and the totals, and ends the document. `interromper`
  // is asked before each day row: when it answers true, the interruption
  // line ends the document without totals and false is returned.
  static bool PImprime(TPrintFast* motor, const QList<TDiaRelApSin>& dias, const QString& titulo2 = {},
                       const std::function<bool()>& interromper = {});
};
