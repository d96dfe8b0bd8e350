#pragma once
// Fixture of the schema tests: a fresh database built from the data
// dictionary, an update engine on the shared connection whose progress and
// error reports are recorded, and a snapshot of the schema and data that
// shows whether an operation changed anything.
#include "UBancoTeste.h"
#include "URoteiroMensagens.h"
#include "schema/UAtualizacaoBaseDados.h"
#include <QStringList>
#include <memory>

#include "core/bd/UConexaoBanco.h"

// SCRIPTS of a database created from nothing, in the order of its names (as
// SCRIPTS_ORDENADOS reads them): the base step, the program's mark and the
// older steps this version carries.
// Without `comNovos`, the named steps of the newer list are left out (a
// database walked by the older list only).
QString scriptsIniciais(bool comNovos = true);
// The same with the names of further steps, in the same order.
QString scriptsIniciaisMais(const QStringList& outros);
inline const char* const SCRIPTS_ORDENADOS =
  "SELECT LIST(TRIM(SCRIPT), ',') FROM (SELECT SCRIPT FROM SCRIPTS ORDER BY SCRIPT)";

class EsquemaTeste : public TesteComBanco {
protected:
  void SetUp() override;
  void TearDown() override;

  // The shared connection, on this test's database.
  TConexaoBanco* cn();
  // An engine on the shared connection recording into `erros` and `progresso`.
  std::unique_ptr<TAtualizacaoBaseDados> novoMotor(bool integracaoOffline = true);
  // Statements separated by the separator run one by one, each committed
  // (pass another separator when a body holds ";").
  void sql(const QString& comandos, const QString& separador = QStringLiteral(";"));
  // The first column of the first row as text ("" without a row).
  QString valor(const QString& consulta);
  // Everything a schema operation can change: columns (domain, null rule,
  // default, description), table formats and descriptions, indices and their
  // columns, constraints, triggers, generators and their values, domains,
  // exceptions, and the rows of every user table.
  QString retrato();
  // Takes out the fiscal-service rows the newer releases write over a
  // database from nothing (the NFC-e rows of layout 4.00, Rio Grande do
  // Norte's QR codes of 3.10, the NFC-e schema files 6 to 10), for a test of
  // an older step that counts its own: each step writes its rows again.
  void semServicosDosPassosNovos();
  // Writes a dictionary document for the engine to use instead of the
  // program's own (restored after the test).
  void usaDicionario(const QByteArray& xml);
  // Runs a whole update (which also writes the rows the template leaves
  // out), then another, expecting no error and no change from the second;
  // the lines that changed are reported.
  void atualizaDuasVezesSemMudanca();
  // Takes the tables away (those the database has), with the triggers of
  // other tables and the procedures that read them, for a test that makes
  // them again in an older installation's shape.
  void semTabelas(const QStringList& tabelas);
  // Only the triggers of other tables and the procedures that read them.
  void semLeitoresDe(const QStringList& tabelas);
  // Whether SCRIPTS holds the step name.
  bool scriptGravado(const QString& nome);
  // Drops the offline integration's procedure PGRAVA_MVINTEGGERAL and the
  // triggers that call it (every database has both), for a test that
  // remakes the tables it reads.
  void semProcedureFilaOffline();
  // The same, with a queue MVINTEGGERAL (ACAO, TABELA, CHAVE0 to CHAVE9) and
  // a procedure PGRAVA_MVINTEGGERAL of the test's own that only records each
  // call in it, so that what integration triggers pass can be read back.
  void filaOfflineDoTeste();
  // Runs a step routine as pending (its name taken out of SCRIPTS first) on
  // a new engine, with the error list cleared.
  void rodaPendente(const QString& nome, void (*rotina)(TUtilsAtualizaBD&, const QString&, bool));

  QStringList erros;     // "title | detail"
  QStringList progresso; // "panel: text"
  std::shared_ptr<TRoteiroMensagens> roteiro;

private:
  QString m_recursoOriginal;
};
