#pragma once
// The result grid of the customer selection: the columns configured for
// "FFILTROCL" (VARCOREL, through the variables grid), one row per row of the
// selection query, the column totals; the first and last order dates of the
// customers (DT_PRIMVENDA, DT_ULTVENDA) read by one grouped statement and
// written back on CLIENTE in a transaction of their own.
#include "core/bd/UConsulta.h"
#include <QDate>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

class QTableWidget;
class TConexaoBanco;
class TLeiturasAntecipadas;

// Tables a customer listing column may come from.
const QStringList& FTabelasGradeClientes();

// The configured listing has a contact column (VARCOREL rows of table
// CLIENTECONTATOS marked SELECIONADO or PADRAO).
bool FListagemTemContatos(TConexaoBanco* conexao);

// The customer columns the grid reads for the configured columns
// (SELECIONADO or PADRAO as in FMontaColunas): the code, the listed ones and
// the keys of the looked-up tables.
QStringList FColunasClienteGrade(TConexaoBanco* conexao, bool selecionados);

// The tabulated listing of the filled grids, without the criteria lines: the
// column header, one line per customer (a column without a mask shows the
// first TAMANHO characters of its cell), the totals, an empty line, the rule
// and the count.
QStringList FTextoTabuladoGrade(const QTableWidget* dados, const QTableWidget* totais, const QTableWidget* detalhe);

class TGradeClientes {
public:
  TGradeClientes(TConexaoBanco* conexao, QTableWidget* dados, QTableWidget* totais, QTableWidget* detalhe);
  ~TGradeClientes();

  // Empties the grids and takes the columns (SELECIONADO "S" with
  // `selecionados`, PADRAO "S" otherwise); false when there is none. A column
  // whose table may not be listed or has no such column stays blank, with
  // its warning in avisos() once for every row added.
  bool FMontaColunas(bool selecionados);
  int colunas() const;
  // Room for the rows the selection was counted to have, made at once.
  void PReservaLinhas(int linhas);
  // Starts reading the first and last order dates of every customer by one
  // grouped statement (only when a date column is listed); their cells are
  // written by PFinaliza().
  void PCarregaDatasVenda();
  // One row of the query into the next row of the grid (the first row also
  // keeps the query's statement, for the write-back of the dates). The
  // columns are found by name on the first row and then read by position,
  // from a forward-only query straight from the fetched row.
  void PAdicionaLinha(const TConsulta& q);
  // Drops the spare rows, writes the order dates, sets the totals, blanks
  // the zero ones, applies the masks, repaints the grid.
  void PFinaliza();
  // Writes the listed dates back on CLIENTE where they differ, for the
  // customers of the selection except the cash customer, by one statement in
  // a transaction of its own; the message of a failure, empty when written.
  QString FGravaDatasVenda(const QString& clienteAVista);

  const QStringList& avisos() const { return m_avisos; }

private:
  struct TOrigem;
  struct TParametroGuardado {
    QString nome;
    QVariant valor;
    TTipoCampo tipo;
  };
  QString FValor(const TConsulta& q, TOrigem& o);
  void PGuardaSelecao(const TConsulta& q);
  // The positions of the columns in the query, taken from its first row.
  void PPreparaLeitura(const TConsulta& q);
  // The order dates read into the date cells of the rows filled.
  void PCompletaDatasVenda();

  TConexaoBanco* m_conexao;
  QTableWidget* m_dados;
  QTableWidget* m_totais;
  QTableWidget* m_detalhe;
  QList<TOrigem> m_origens;
  QStringList m_avisos;
  bool m_comDatas = false;
  QHash<QString, QPair<QDate, QDate>> m_datasVenda;  // customer -> first, last order
  QStringList m_codigos;                               // each row's customer, for the dates
  std::unique_ptr<TLeiturasAntecipadas> m_adiante;     // before the query it reads
  std::unique_ptr<TConsulta> m_consultaDatas;
  bool m_comPrimeira = false, m_comUltima = false;
  bool m_atualizava = true;
  int m_linhas = 0;                                    // rows filled
  int m_posCodigo = -1;                                // CODCLIENTE in the query
  QHash<int, double> m_somas;                          // column -> total
  QStringList m_selecao;                               // the selection's customer codes, as a statement
  bool m_selecaoSoCliente = true;                      // its conditions read the customer row alone
  QList<TParametroGuardado> m_parametrosSelecao;
};
