#pragma once
// The payable movements of one supplier (every MOVIPAG row of a branch range
// and a period of movement dates, optionally of one movement type), each
// with its value converted into a chosen currency at its movement date;
// the detail of one movement; and the printed report with the running
// balance. Reversed liquidations and their reversal movements are listed.
// Every value is bound; each quotation is read once per run.
#include <QDate>
#include <QHash>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class TConexaoBanco;
class TPrintFast;

struct TFiltroMovFornec {
  QString CodEmpresaIni = QStringLiteral("00"), CodEmpresaFim = QStringLiteral("99");
  QString CodFornec;                     // required
  QString CodMoeda = QStringLiteral("01");  // empty: values as stored
  QString TipoMov;                       // empty: every movement type
  QDate DataIni{1901, 1, 1}, DataFim{2999, 1, 1};
};

struct TLinhaMovFornec {
  QString CodEmpresa, TipoDocto, DescTipo, CodDocto, CodFornec, NumOrd, TipoMov;
  QDate DtMovimento;
  double ValorMov = 0;  // as stored
  double Valor = 0;     // converted into the chosen currency
  bool TemDocumento = false;
};

class TMovFornecDados {
public:
  // The statement (values only as parameters).
  static QString FSql(const TFiltroMovFornec& f);
  // The movements in branch, movement date and order-number order.
  static std::vector<TLinhaMovFornec> FLinhas(TConexaoBanco* conexao, const TFiltroMovFornec& f);
  // The text of the detail panel of one movement, found by its whole key
  // (branch, document type, document, supplier, order number); empty when
  // the movement is gone.
  static QStringList FHistorico(TConexaoBanco* conexao, const TLinhaMovFornec& linha);
  // The debit/credit letter of a movement type ("C", "D" or blank).
  static QString FDebCred(const QString& tipoMov);
};

// The printed report of a supplier's movements: credits (entries, reversals
// of liquidation, extensions with a value) raise the balance, debits
// (liquidations, returns, cancellations) lower it.
class TImpressaoMovFornec {
public:
  TImpressaoMovFornec(TPrintFast* motor, TConexaoBanco* conexao) : m_motor(motor), m_conexao(conexao) {}
  static constexpr const char* kChaveImpressao = "FRelMovFor";
  // Prints the report of the rows given (the supplier's name for the heading).
  void PImprime(const TFiltroMovFornec& f, const QString& nomeFornec, const std::vector<TLinhaMovFornec>& linhas);
  double totalCredito() const { return m_credito; }
  double totalDebito() const { return m_debito; }

private:
  void texto(const QString& t, int coluna, bool fim);
  TPrintFast* m_motor;
  TConexaoBanco* m_conexao;
  double m_credito = 0, m_debito = 0;
};

// The quotation cache shared by the movement queries: the conversion of
// FConverteMoeda with each quotation and each currency's multiply/divide flag
// read once per run.
class TConversorMovimentos {
public:
  TConversorMovimentos(TConexaoBanco* conexao, QString destino);
  double converte(const QString& origem, const QDate& dia, double valor);
  int leituras() const { return m_leituras; }

private:
  double cotacao(const QString& moeda, const QDate& dia);
  bool multiplica(const QString& moeda);
  TConexaoBanco* m_conexao;
  QString m_destino;
  QHash<QPair<QString, QDate>, double> m_cotacoes;
  QHash<QString, bool> m_multDiv;
  int m_leituras = 0;
};
