#pragma once
// The table a register window works on (the classic table dataset): every row
// of one table, read in the primary-key order or in a secondary order, with a
// current row, exact and nearest lookups, and the writes of one row. The rows
// are held in memory (a TDadosMemoria, which the search grid shows) and read
// again after every write, so the window always shows what the database holds.
//
// Writes run on the table's connection inside whatever transaction it has:
// the register window opens one TTransacao around a row and its integration
// and audit rows. Column names come from the register's code, never from the
// user; every value travels as a parameter.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <memory>

class TConexaoBanco;
class TDadosMemoria;

class TTabelaCadastro {
public:
  TTabelaCadastro(TConexaoBanco* conexao, QString tabela, QStringList camposChave);
  ~TTabelaCadastro();

  TConexaoBanco* conexao() const { return m_conexao; }
  const QString& tabela() const { return m_tabela; }
  const QStringList& camposChave() const { return m_chave; }

  // Reads the table in an order (columns; empty: the primary key), staying on
  // the current row when it is still there, else on the first row.
  void Open(const QStringList& ordem = {});
  bool Active() const { return m_ativa; }
  void Close();
  // Reads the table again in the current order.
  void Refresh();
  // Switches the order (the classic IndexName): empty is the primary order.
  void setOrdem(const QStringList& ordem);
  const QStringList& ordem() const { return m_ordem; }
  // A condition every row read must meet ("CODEMPRESA = :PCODEMPRESA"), with
  // the values of its parameters; empty: every row. Applies from the next read.
  void setFiltro(const QString& condicao, const QVariantMap& parametros = {});
  // A read-only column read with every row beside the table's own (the
  // classic lookup field): its name and the SQL expression giving it, which
  // may name the table's columns ("(SELECT NOMEBANCO FROM BANCOS B WHERE
  // B.CODBANCO = AGENCIA.CODBANCO)"). Applies from the next read; never written.
  void adicionaCampoLookup(const QString& nome, const QString& expressao);

  bool IsEmpty() const;
  int RecordCount() const;
  // The current row (0-based); -1 when the table is empty.
  int RecNo() const { return m_atual; }
  void setRecNo(int linha);
  void First();
  void Last();
  // False (and the row unchanged) when there is no next / previous row.
  bool Next();
  bool Prior();

  // Exact match on the key columns (values in key order); the current row moves there when found.
  bool Locate(const QVariantList& chave);
  // Exact match on any columns.
  bool Locate(const QStringList& campos, const QVariantList& valores);
  // The first row, in the current order, whose column is at or after the text
  // (case ignored); the first row when no row is.
  void FindNearest(const QString& campo, const QString& texto);

  // Columns of the current row (null when the table is empty).
  QVariant valor(const QString& campo) const;
  QString texto(const QString& campo) const;
  QVariantMap registro() const;
  QVariantList chaveAtual() const;
  // Column names in the table's order.
  QStringList campos() const;

  // The rows, in the current order (for the search grid).
  TDadosMemoria* dados() const { return m_dados.get(); }

  // One row written; the table is not read again (the window does it after the commit).
  void inserir(const QVariantMap& valores);
  // The non-key columns of the current row set to the values (key columns given are ignored).
  void alterar(const QVariantMap& valores);
  // Deletes the current row; false when no row had its key any more.
  bool excluir();
  // Deletes the row of a key (values in key order); false when no row has it.
  bool excluir(const QVariantList& chave);

private:
  QString clausulaOrdem() const;

  TConexaoBanco* m_conexao;
  QString m_tabela;
  QStringList m_chave;
  QStringList m_ordem;
  QString m_filtro;
  QVariantMap m_parametrosFiltro;
  QStringList m_lookups;  // "expression AS name"
  std::unique_ptr<TDadosMemoria> m_dados;
  int m_atual = -1;
  bool m_ativa = false;
};
