#pragma once
// Storage of the cash-account and cost-centre splits (RATEIOCXACENTROCUSTO):
// one row per share, keyed by the document (branch, code, type, agent), the
// origin letter and the pair of cost centre and cash account. Every statement
// runs on the connection it is given and in the caller's transaction.
#include <QList>
#include <QString>

class TConexaoBanco;
class TDadosDocRateio;

// One stored share, or one share of the editor's working set.
struct TLinhaRateio {
  QString CodEmpresa;
  QString Documento;
  QString TipoDocto;
  QString CodAgente;
  QString TipoOrigem;
  QString CentroCusto;
  QString ContaCx;
  double Valor = 0;
  QString Sequencia; // number of the editing that inserted the row, kept whole

  // Same document and origin.
  bool mesmoDocumento(const TLinhaRateio& o) const
  {
    return CodEmpresa == o.CodEmpresa && Documento == o.Documento && TipoDocto == o.TipoDocto &&
           CodAgente == o.CodAgente && TipoOrigem == o.TipoOrigem;
  }
  // Same seven key columns.
  bool mesmaChave(const TLinhaRateio& o) const
  {
    return mesmoDocumento(o) && CentroCusto == o.CentroCusto && ContaCx == o.ContaCx;
  }
};

class TRateioCxaCentroCustoDao {
public:
  explicit TRateioCxaCentroCustoDao(TConexaoBanco* conexao) : FConexao(conexao) {}
  static QString nomeClasse() { return QStringLiteral("TRateioCxaCentroCustoDao"); }

  // The next editing number (generator G_ENCELIQ, shared with the closings of
  // receivable liquidation), as text.
  QString FProximaSequencia();

  // The stored shares of a document, of any origin, in the order the
  // database returns them.
  QList<TLinhaRateio> Listar(const QString& codEmpresa, const QString& tipoDocto, const QString& documento,
                             const QString& codAgente);
  // Appends one share per stored row of the entry's document to its Contas.
  void PCarregaContas(TDadosDocRateio& doc);

  // Whether the stored split of the document adds up to the value given as
  // text (both sides rounded to 2 decimals); a document without rows sums 0.
  bool FConfereTotalRateio(const QString& codEmpresa, const QString& tipoDocto, const QString& documento,
                           const QString& codAgente, const QString& tipoOrigem, const QString& valor);

  // Deletes the stored splits of the instalments of a movement: nothing when
  // numOrd is blank; the rows of every document of the movement (DOCUPAG for
  // origin "P", DOCUREC otherwise) when there are any; else the rows of the
  // document given, narrowed to the cost centre and cash account when given.
  void PExcluiRateioDocumento(const QString& codEmpresa, const QString& tipoDocto, const QString& documento,
                              const QString& codAgente, const QString& centroCusto, const QString& contaCx,
                              const QString& tipoOrigem, const QString& numOrd);

  // Writes an edited split: first deletes the stored rows of `excluidas`
  // (same seven key columns), then, for each row of `linhas`, updates VALOR of
  // the stored row with the same key or inserts it with its SEQUENCIA.
  void PGravaRateio(const QList<TLinhaRateio>& linhas, const QList<TLinhaRateio>& excluidas);

private:
  TConexaoBanco* FConexao;
};
