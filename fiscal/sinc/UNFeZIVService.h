#pragma once
// The publication queue: a fiscal document is queued by setting its
// emission's (or its cancellation's) synchronisation state to pending in the
// table of its kind; the synchronisation thread sends it and writes back the
// outcome in the same columns.
#include "fiscal/sinc/UClassesDisponibilizaNFe.h"
#include <memory>

class TConexaoBanco;
class TConsulta;

// Synchronisation states kept in SINCEMISSAO and SINCCANCELAMENTO (NULL reads as 0).
enum TEstadoSincNFe { esNADA = 0, esPENDENTE = 1, esPUBLICADO = 2, esFALHOU = 3 };

// Table, number column and series column of a kind, and the series as that
// table keeps it (NF-e and NFC-e: at least two characters, left-padded with
// "0"; NFS-e unchanged). Empty table for tpNulo.
struct TEnderecoSincNFe {
  QString tabela, campoNumero, campoSerie, serie;
};
TEnderecoSincNFe FEnderecoSincNFe(TTipoNFe tipo, const QString& serie);

// Sets the record's emission (or cancellation) state on the row of its kind,
// and SINCERRO to the first 100 characters of *erro when given; tpNulo
// changes nothing. Runs on the query's connection, in its transaction.
void PGravaEstadoSinc(TConsulta& consulta, const TDadosNFe& dados, int situacao, const QString* erro);

class TClassDisponibilizaNFeWSZiv {
public:
  // Keeps the caller's connection (not owned).
  explicit TClassDisponibilizaNFeWSZiv(TConexaoBanco* conexao);
  ~TClassDisponibilizaNFeWSZiv();

  // Queues one document: validates its kinds and keys, then sets SINCEMISSAO
  // (or SINCCANCELAMENTO for a cancellation) to 1 on the row of its kind;
  // SINCERRO is not touched and a missing row is no error. With
  // transacaoPropria it runs in a transaction of its own (joining an active
  // one) and rolls back on failure; otherwise it runs in the caller's. Every
  // failure is raised as "Ao adicionar a <kind> na fila ...".
  void PAdicionarFila(TDadosNFe& dados, bool transacaoPropria);

private:
  TConexaoBanco* m_conexao;
  std::unique_ptr<TConsulta> m_consulta;
  std::unique_ptr<TConsulta> m_atualizacao;
};
