#pragma once
// The result grid of the customer selection: the columns configured for
// "FFILTROCL" (VARCOREL, through the variables grid), one row per row of the
// selection query, the column totals; the first and last order dates of the
// customers (DT_PRIMVENDA, DT_ULTVENDA) read by one grouped statement and
// written back on CLIENTE in a transaction of their own.
#include <QDate>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <memory>

class QTableWidget;
class TConexaoBanco;
class TConsulta;

// Tables a customer listing column may come from.
const QStringList& FTabelasGradeClientes();

// The configured listing has a contact column (VARCOREL rows of table
// CLIENTECONTATOS marked SELECIONADO or PADRAO).
bool FListagemTemContatos(TConexaoBanco* conexao);

class TGradeClientes {
public:
  TGradeClientes(TConexaoBanco* conexao, QTableWidget* dados, QTableWidget* totais, QTableWidget* detalhe);
  ~TGradeClientes();

  // Empties the grids and takes the columns (SELECIONADO "S" with
  // `selecionados`, PADRAO "S" otherwise); false when there is none. A column
  // whose table may not be listed or has no such column stays blank, with
  // its warning in avisos().
  bool FMontaColunas(bool selecionados);
  int colunas() const;
  // Reads the first and last order dates of every customer at once (only
  // when a date column is listed).
  void PCarregaDatasVenda();
  // One row of the query into the last row of the grid; a new last row.
  void PAdicionaLinha(const TConsulta& q);
  // Drops the spare row, blanks the zero totals, applies the masks.
  void PFinaliza();
  // Writes the dates shown back on CLIENTE, except for the cash customer,
  // in one transaction of its own; the message of a failure, empty when
  // written.
  QString FGravaDatasVenda(const QString& clienteAVista);

  const QStringList& avisos() const { return m_avisos; }

private:
  struct TOrigem;
  QString FValor(const TConsulta& q, const TOrigem& o);

  TConexaoBanco* m_conexao;
  QTableWidget* m_dados;
  QTableWidget* m_totais;
  QTableWidget* m_detalhe;
  QList<TOrigem> m_origens;
  QStringList m_avisos;
  bool m_comDatas = false;
  QHash<QString, QPair<QDate, QDate>> m_datasVenda;  // customer -> first, last order
  QHash<QString, QPair<QDate, QDate>> m_aGravar;      // the dates to write back
  QHash<QString, QString> m_lidos;                     // look-up cells: table, column, key
};
