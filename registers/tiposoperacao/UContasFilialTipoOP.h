#pragma once
// Ledger accounts of an operation type per branch (CONTACONTABIL_TPO_FILIAL):
// for each branch the revenue (resale) account and, for kind 4, the service
// account. The record, its data-access object and the in-memory grid the
// operation-type register keeps; the grid is loaded when a type is shown and
// written back inside the save's (or the deletion's) transaction.
//
// Row identifiers come from the generator GEN_CONTACONTABIL_TPO_FILIAL, so
// two saves running at the same time never number their rows alike.
#include <QList>
#include <functional>
#include <QString>

class TConexaoBanco;

struct TContacontabil_tpo_filial {
  int ID = 0;
  int Tipoconta = 0;  // 0 revenue, 1 service (only when reading)
  QString CODEMPRESA;
  QString CODOPER;
  QString CONTACONTABIL;
  QString DESCRICAO;  // the account's description (only when reading)
  QString CONTACONTABILSERVICO;
};
using TColContacontabil_tpo_filial = QList<TContacontabil_tpo_filial>;

class TContacontabil_tpo_filialDao {
public:
  explicit TContacontabil_tpo_filialDao(TConexaoBanco* conexao) : m_conexao(conexao) {}
  static QString GetSqlInserir();
  static QString GetSqlAtualizarOuInserir();
  bool Gravar(const TContacontabil_tpo_filial& registro, bool atualizarOuInserir = false);
  bool GravarLista(const TColContacontabil_tpo_filial& lista, bool atualizarOuInserir = false);
  // The rows of a select; false (and nothing read) for a blank text or no row.
  bool Listar(const QString& sql, TColContacontabil_tpo_filial& lista);
  bool ExcluirPorOperacao(const QString& codigo);
  // The table's highest row identifier, 0 when it is empty; new rows are
  // numbered on from it.
  int MaiorId();

private:
  TConexaoBanco* m_conexao;
};

// A row of the per-branch grid: Tipo "R" (resale) or "S" (service).
struct TContaPorFilialTipoOp {
  QString Tipo;
  QString CodEmpresa;
  QString CtaContabil;
  QString DescricaoCta;
};

class TContasFilialTipoOP {
public:
  // Called after every change of the grid's rows (the window's grid repaints).
  std::function<void()> aoMudar;
  const QList<TContaPorFilialTipoOp>& linhas() const { return m_linhas; }
  bool aberta() const { return m_aberta; }
  void limpa();
  // Closes the grid: no rows, and nothing written until it is filled or opened again.
  void fecha();
  // Fills the grid with the stored accounts of the code (accounts missing
  // from the chart are not loaded).
  void PCarregaContasPorFilial(TConexaoBanco* conexao, const QString& codigo);
  // Adds a row, or replaces the row of the same branch and kind.
  void PAdicionaContaPorFilial(const QString& tipo, const QString& filial, const QString& conta,
                               const QString& descricao);
  void PRemoveContaPorFilial(int indice);
  // Writes the grid for the code in the caller's transaction: mode "I", "A" or
  // "E" (deletion only); kinds 5 to 8 keep no rows. True when the table changed.
  bool FGravaContasPorFilial(TConexaoBanco* conexao, const QString& codigo, const QString& modo,
                             const QString& tipoOperacao);

private:
  QList<TContaPorFilialTipoOp> m_linhas;
  bool m_aberta = false;
};
