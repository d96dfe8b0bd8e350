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

  // False when more suppliers are marked than the report takes.
  static bool FFornecedoresAceitos(const QStringList& fornecedores) { return fornecedores.size() <= kMaxFornecedores; }
  // The statement, grouped per due date, currency and issue date; every value a parameter.
  static QString FSql(const TFiltroRelApSin& f);
  // The day rows in due-date order (a day whose sums are both zero is left out).
  static QList<TDiaRelApSin> FMontaResumo(TConexaoBanco* conexao, const TFiltroRelApSin& f, const QString& dataMov = {});
  // Prints the day rows and the totals, and ends the document.
  static void PImprime(TPrintFast* motor, const QList<TDiaRelApSin>& dias, const QString& titulo2 = {});
};
