#pragma once
// The listing of saved purchase entries ("Notas Fiscais de entrada.") without
// its window: the configured columns (VARCOREL rows of the form
// "FFILTRONFENTCMAT"), checked against the listing's own datasets and the
// database's columns before any reaches SQL; the one statement that reads
// the entries of the filter with every configured cell and, for the columns
// PARCELA1 to PARCELA3, the entry's own instalment payables (its branch,
// supplier, NUMORD and the code number + "-A", "-B", "-C"); and the writing
// of the synthetic ("Sintético") or analytic ("Analítico") text into the
// text print engine, with the column totals.
#include "parties/listagens/UListagemTabulada.h"
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include "core/funcoes/UNumeros.h"
#include <functional>
#include <optional>
#include <vector>
#include <memory>

class TConexaoBanco;
class TConsulta;
class TPrintFast;

namespace entmat {

// One column of the entry line.
struct TColunaNfEntMat : TColunaTabulada {
  QString CampoDigitado; // the field as configured (its case tells whether the due date follows)
  int Parcela = 0;       // 1 to 3 for PARCELA1 to PARCELA3, else 0
  bool ComVencimento = false; // written "Parcela1" to "Parcela3": the due date follows the value
  int Inicio = 0;        // start column in the header and the lines
};

struct TFiltroNfEntMat {
  QString CodEmpresa1; // both filled
  QString CodEmpresa2;
  QString CodFornec;   // empty: every supplier
  QDate EmissaoIni, EmissaoFim;
  QDate EntradaIni, EntradaFim;
  QStringList Operacoes; // operation codes; empty: every operation
};

// The texts of the page header.
struct TTextosNfEntMat {
  QString EmissaoIni, EmissaoFim, EntradaIni, EntradaFim; // as typed "dd/mm/yyyy"
  QString NomeFilial;  // the logged branch
  QString Sistema;     // the main window's caption
};

class TRelNfEntradaMat {
public:
  static constexpr const char* kNomeForm = "FFILTRONFENTCMAT";
  static constexpr const char* kMascaraValor = "###,##0.00";

  // The listing's columns (PADRAO "S", or SELECIONADO "S" once the columns
  // were configured in the window) in their order. A column naming another
  // dataset, or a field its table lacks, stops with EErro naming it.
  static QList<TColunaNfEntMat> FColunas(TConexaoBanco* conexao, bool selecionados);
  // The column header (each column's start is kept in its Inicio).
  static QString FCabecalho(QList<TColunaNfEntMat>& colunas);
  // The statement of the entries (every value a parameter, one per
  // operation); with `contagem`, the statement of their number.
  static QString FSql(const TFiltroNfEntMat& filtro, const QList<TColunaNfEntMat>& colunas, bool contagem = false);
  // Opens `q` on the statement with the filter's values (a forward-only
  // query when `q` was made one).
  static void PAbre(TConsulta& q, const TFiltroNfEntMat& filtro, const QList<TColunaNfEntMat>& colunas,
                    bool contagem = false);
  // The number of entries of the filter.
  static int FQuantidade(TConexaoBanco* conexao, const TFiltroNfEntMat& filtro);

  TRelNfEntradaMat(TConexaoBanco* conexao, TPrintFast* motor, QList<TColunaNfEntMat> colunas, bool analitico);
  ~TRelNfEntradaMat();

  // Page header, column headers and page width of the engine.
  void PPreparaMotor(const TTextosNfEntMat& textos);
  // Writes every entry of the opened statement, then the totals when a
  // column totals; `passo` runs after each entry. The number of entries.
  int PImprime(TConsulta& entradas, const std::function<void()>& passo = {});
  const QList<TColunaNfEntMat>& colunas() const { return m_colunas; }
  const QList<double>& totais() const { return m_totais; }

private:
  class TLinhaTexto {
  public:
    explicit TLinhaTexto(QString& linha);
    void poe(const QString& texto, int coluna);

  private:
    QString& m_linha;
    int m_coluna = 0;
  };
  void PImprimeEntrada(TConsulta& q);
  void PImprimeMateriais(TConsulta& q);
  void PImprimeTotais();

  TConexaoBanco* m_conexao;
  TPrintFast* m_motor;
  QList<TColunaNfEntMat> m_colunas;
  bool m_analitico;
  bool m_totaliza = false;
  QString m_cabecalho;
  QList<double> m_totais;
  std::unique_ptr<TConsulta> m_materiais;
  QString m_linha; // the line being put together, kept from line to line
  // Result column of each column's value (-1: none) and of its due date.
  QList<int> m_indice, m_indiceVenc;
  // Each column's mask read once.
  std::vector<std::optional<TMascaraValor>> m_mascaras;
};

} // namespace entmat
