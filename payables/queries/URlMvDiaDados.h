#pragma once
// The payable movements of a period (movement dates) and a branch range,
// optionally of one supplier, one document type and one supplier type,
// grouped by supplier (name, then code: one group per supplier) or by day,
// with what entered ("A PAGAR") and what was settled ("LIQUIDADO") in a
// chosen currency, group subtotals, totals and the balance. Movements whose
// document is gone are left out. One statement, every filter bound.
#include <QDate>
#include <QString>

class TConexaoBanco;
class TPrintFast;

struct TFiltroRlMvDia {
  QString CodEmpresaIni = QStringLiteral("00"), CodEmpresaFim = QStringLiteral("99");
  QString CodFornec;   // empty: every supplier
  QString TipoDocto;   // empty: every document type
  QString CodTipoFor;  // empty: every supplier type
  QString CodMoeda = QStringLiteral("01");  // empty: values as stored
  QDate DataIni{1901, 1, 1}, DataFim{2999, 1, 1};
  int Ordem = 0;  // 0 by supplier, 1 by date
};

class TRlMvDiaDados {
public:
  enum { kPorFornecedor = 0, kPorData = 1 };
  static constexpr const char* kChaveImpressao = "FRlMvDia";

  // The statement (values only as parameters).
  static QString FSql(const TFiltroRlMvDia& f);

  TRlMvDiaDados(TPrintFast* motor, TConexaoBanco* conexao) : m_motor(motor), m_conexao(conexao) {}
  // Runs the statement and prints the report; the number of movement lines.
  int PImprime(const TFiltroRlMvDia& f);

  double totalAPagar() const { return m_aPagar; }
  double totalLiquidado() const { return m_liquidado; }
  int leiturasCotacao() const { return m_leituras; }

private:
  void texto(const QString& t, int coluna, bool fim);
  TPrintFast* m_motor;
  TConexaoBanco* m_conexao;
  double m_aPagar = 0, m_liquidado = 0;
  int m_leituras = 0;
};
