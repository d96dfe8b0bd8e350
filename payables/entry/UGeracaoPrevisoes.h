#pragma once
// Forecast payables: for each branch and cash account chosen, the monthly
// average of the payables due in an analysis period, written as one open
// forecast payable (SIST_MANU "P", HISTORICO "PREVISÃO") with its entry
// movement per coming month up to a final month, under one forecast
// supplier and document type. One generation is one transaction: the open
// forecasts after the movement month of those branches and accounts are
// deleted with their movements, the deduction marks of the real payables
// there are reset, the new forecasts written, and the forecast supplier and
// type recorded by the first generation that writes anything.
#include "core/base/UExcecao.h"
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class TConexaoBanco;

struct TParametrosPrevisao {
  QDate DataIni, DataFim;       // analysis period (due dates)
  int MesFinal = 0, AnoFinal = 0; // last forecast month
  int DiaVencimento = 0;        // due day of the forecasts
  QDate DataMovimento;          // the movement date of the session
  QStringList Filiais;          // marked branches; empty: every branch
  QStringList Contas;           // checked cash accounts (7 digits), in list order
  QString TipoDocto;
  QString CodFornec;
  QString CodOper;              // the entry operation of payables
  QString Usuario;
};

struct TPrevisaoGravada {
  QString CodEmpresa, TipoDocto, CodDocto, ContaCxa;
  double Valor = 0;
  QDate Vencimento;
};

class EGeracaoPrevisoes : public EErro {
public:
  explicit EGeracaoPrevisoes(QString texto) : EErro(std::move(texto)) {}
  const QString& texto() const noexcept { return mensagem(); }
};

class TGeracaoPrevisoesBO {
public:
  TGeracaoPrevisoesBO() = delete;

  // Months of analysis: the days between the two dates over 30.4375, rounded up.
  static int FMesesAnalise(const QDate& ini, const QDate& fim);
  // Forecasts per account: the calendar months from the movement month to
  // the final month (1 when they are the same month).
  static int FQuantidadePrevisoes(const QDate& dataMovimento, int mesFinal, int anoFinal);
  // The due day in that month, lowered to 28 in February and to 30 in the
  // months of 30 days.
  static QDate FVencimento(int ano, int mes, int dia);

  // The whole generation in one transaction of its own on the connection
  // (rolled back on any error, raised as EGeracaoPrevisoes). Returns the
  // forecasts written (possibly none: the deletions stand all the same).
  // `progresso`, when given, hears each phase ("Excluindo previsões...", one
  // step per branch; "Gerando previsões...", one step per branch and account)
  // with the steps done and the phase's number of steps.
  using TProgressoPrevisao = std::function<void(const QString& fase, int feitos, int total)>;
  static QList<TPrevisaoGravada> FGerar(TConexaoBanco* cn, const TParametrosPrevisao& p,
                                        const TProgressoPrevisao& progresso = {});

  // The recorded forecast supplier and type (empty when none yet).
  static QPair<QString, QString> FFornecedorTipo(TConexaoBanco* cn);
};
