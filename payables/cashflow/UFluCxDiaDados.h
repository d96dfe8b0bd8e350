#pragma once
// The daily cash flow by cash account: for a period of due dates and one
// branch or all, the net amount open receivables (situations "1", "3", "5")
// and payables (the same situations, without interest) bring to each cash
// account on each date, in the local currency at each date's quotation;
// one line per date and account, a subtotal per date that does not net to
// zero, and the final balance, 80 columns wide, amounts ending at column 65.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class TConexaoBanco;
class TPrintFast;

struct TFiltroFluCxDia {
  QString CodEmpresa;      // empty: every branch
  QString NomeEmpresa;     // as the branch list shows it
  QDate DataIni{1901, 1, 1}, DataFim{2999, 1, 1};
};

struct TLinhaFluCxDia {
  QDate Data;
  QString ContaCxa, Descricao;
  double Valor = 0;
};

class TFluCxDiaDados {
public:
  static constexpr const char* kSemConta = "DOCUMENTOS SEM CONTA CAIXA CADASTRADA";
  static constexpr const char* kChaveImpressao = "FluCxDia";

  explicit TFluCxDiaDados(TConexaoBanco* conexao) : m_conexao(conexao) {}
  // The lines of the report in date and account order.
  QList<TLinhaFluCxDia> FLinhas(const TFiltroFluCxDia& f);
  // The body of the report from its lines.
  static QStringList FCorpo(const QList<TLinhaFluCxDia>& linhas);
  // Gathers and prints through the engine (headings set here); the lines.
  int PImprime(TPrintFast* motor, const TFiltroFluCxDia& f);

  int leiturasCotacao() const { return m_leituras; }

private:
  TConexaoBanco* m_conexao;
  int m_leituras = 0;
};
