#pragma once
// "Relatório de Contas a Pagar Analítico" without widgets: the statement of
// the open payables (and, on request, the issued post-dated cheques not yet
// posted), its rows, the five printed layouts with their day, month and
// supplier breaks, the cost-centre shares of split documents and the grand
// totals, and the workbook's labels and masks.
#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class TClassGeraRelatorioExcel;
class TConexaoBanco;
class TConsulta;
class TImpressaoRapAnal;
class TPrintFast;

struct TFiltroRapAnal {
  QString CodEmpresaIni, CodEmpresaFim;  // both given (the window completes them)
  QDate VencIni, VencFim;                // both given
  bool UsaEntrada = false;               // the entry period is asked for
  QDate EntradaIni, EntradaFim;
  QString ContaCxIni, ContaCxFim;        // digits; both blank: no cash-account filter
  QDate EmissaoIni, EmissaoFim;          // no start: no issue filter
  QString CentroCusto, CodMoeda, TipoFor;
  QStringList Fornecedores;              // chosen suppliers; empty: every supplier
  QStringList TiposDocto;                // checked types; empty: every type
  bool ChequesPre = false;
  int Layout = 0;                        // 0 Simples ... 4 Somente Resumo Mensal
  int Ordem = 0;                         // 0 Data, 1 Alfabética
};

struct TOpcoesRapAnal {
  int Layout = 0;
  int Ordem = 0;
  bool TotalizaMesFornecedor = false;
  bool ChequesPre = false;
  bool Historico = false;
  bool UmFornecedorPorPagina = false;
  QString VencIniTexto, VencFimTexto;  // the due period as typed
  QString Titulo3;                     // the cash-account range with its names, or empty
};

struct TLinhaRapAnal {
  QString CodEmpresa, Nome, CodFornec, TipoDocto, CodDocto, CodMoeda, Historico, ContaCxa, CentroCusto, DescCC;
  QDate Vencimento, Entrada, Emissao;
  double ValorDocto = 0, ValorDesc = 0, ValorPago = 0, JurosMulta = 0, Valor = 0;
  QString CentroCustoRateio;
  double ValorRateio = 0;
};

class TRapAnalDados {
public:
  enum { kSimples, kCompleto, kCompletoData, kCentroCusto, kResumoMensal };
  static constexpr const char* kSemDados = "Não há dados para gerar relatório.";

  // The statement; every typed value is a parameter (one per list element).
  // With diasNumericos the three dates come as yyyymmdd numbers (all the
  // printed report needs of them, and far cheaper to read than timestamps);
  // the export keeps them as dates.
  static QString FSql(const TFiltroRapAnal& f, bool diasNumericos = false);
  // Builds the statement, binds the values and opens it.
  static void PAbre(TConsulta& q, const TFiltroRapAnal& f, bool diasNumericos = false);
  // The rows of the open query.
  static QList<TLinhaRapAnal> FLinhas(TConsulta& q);
  // Reads the open query's rows one at a time, from its first: false past
  // the last row. The columns are looked up once; dates may come as dates
  // or as yyyymmdd numbers.
  static std::function<bool(TLinhaRapAnal&)> FLeitor(TConsulta& q);
  // Opens the statement (numeric days) and prints its rows as they are read. False when
  // the user stopped the report; the number of rows read in *linhas (0: no
  // data, nothing printed and the document not begun).
  static bool PImprimeConsulta(TConexaoBanco* c, const TFiltroRapAnal& f, TImpressaoRapAnal& imp,
                               int* linhas = nullptr);
  // Labels and masks of the workbook's columns and its title.
  static void PConfiguraExcel(TClassGeraRelatorioExcel& excel, const QString& titulo);
};

// The printed report of one run over its rows.
class TImpressaoRapAnal {
public:
  TImpressaoRapAnal(TPrintFast* motor, const TOpcoesRapAnal& o) : m_motor(motor), m_o(o) {}

  // Asked between two rows: true stops the report.
  std::function<bool()> FInterromper;
  // After each row.
  std::function<void()> aoPasso;

  // Header, rows, breaks and totals; the document is ended. False when the
  // user stopped it (the document then ends with the interruption line).
  bool PImprime(const QList<TLinhaRapAnal>& linhas);
  // The same over rows handed one at a time (false: no more rows).
  bool PImprime(const std::function<bool(TLinhaRapAnal&)>& proxima);

  // The page header handed to the engine.
  void PMontaCabecalho();
  int FLarguraPagina() const;

  // The amount of a share of a split document (the document's open amount
  // in proportion to the share's split value; the split value itself when
  // no proportion can be taken).
  static double FValorRateio(const TLinhaRapAnal& l, double somaRateio);
  // Whether the row is one cost-centre share of a split document.
  static bool FEhRateio(const TLinhaRapAnal& l);

private:
  void PImprimeLinha(const TLinhaRapAnal& l, bool ultimaParte, double somaRateio);
  bool interrompe();
  void PQuebraDia(const TLinhaRapAnal* l, bool fim);
  void PQuebraMesFornecedor(const TLinhaRapAnal* l, bool fim);
  void PImprimeTotais();
  void escreve(const QString& linha);
  void historico(QString& linha, const TLinhaRapAnal& l, int largura);

  TPrintFast* m_motor;
  TOpcoesRapAnal m_o;
  double G = 0, M = 0, D = 0, TD = 0, TDe = 0, TJ = 0, TP = 0, R = 0, E = 0;
  QString m_fornQuebra;
  QDate m_vencQuebra;
  QString m_diaMostrado;
  QString m_colunaData;
};
