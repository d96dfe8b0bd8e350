#pragma once
// The newer half of a database update. One run holds the update lock rows of
// PARADIV (ATUALIZANDO_BD, MAQUINA_ATLZ_BD), applies the repairs that run
// every time, guarantees five domains, repairs the schema against the data
// dictionary in up to three passes, runs the named steps of the newer list in
// their order (each only while its name is missing from SCRIPTS) and the
// every-run routines, and releases the lock, also when a failure escapes.
#include "schema/UUtilsAtualizaBD.h"
#include "schema/steps/URegistroPassos.h"
#include <QSet>

#include "schema/UDicionarioDados.h"

class TAtualizacaoBaseDados : public TUtilsAtualizaBD {
public:
  TAtualizacaoBaseDados(TConexaoBanco* conexao, TAoProgresso aoProgresso, TAoErro aoErro, bool integracaoOffline);

  // Creates the engine, runs the update and frees the engine; a failure that
  // escapes the run passes on to the caller (the lock rows are released).
  static void PAtualizaBase(TConexaoBanco* conexao, bool integracaoOffline, TAoProgresso aoProgresso, TAoErro aoErro,
                            const QString& nomeEmpresa);

  void PExecutaAtualizacao();
  // false takes the lock rows (refused with EErro while another workstation
  // holds them), true clears them. Other failures are ignored.
  void PMarcaAtualizando(bool fim);
  void PCriaDominios();
  // One pass of the dictionary repair.
  void PValidaEstrutura();
  // Writes the dictionary resource to METADATA.XML in the current folder.
  void PExtraiDicionario();

  // The installation's registered company name (read by some steps).
  const QString& nomeEmpresa() const { return m_nomeEmpresa; }
  void setNomeEmpresa(const QString& nome) { m_nomeEmpresa = nome; }
  // Whether ESTADOS lacked DESCABATEICMS / DESCBASEICMSST before the repair.
  bool faltavaDescAbateIcms() const { return m_faltavaDescAbateIcms; }
  bool faltavaDescBaseIcmsSt() const { return m_faltavaDescBaseIcmsSt; }
  // Passes of the dictionary repair in the last run.
  int passagensValidacao() const { return m_passagens; }

  // The steps of a run: the newer list unless replaced.
  TRegistroPassosNovos& passos() { return m_passos; }

  // Whether the database holds every table and column of the data
  // dictionary: one that this program created, as opposed to an older
  // database of the suite, which lacks what the older list adds.
  // Columns of the tables in `alemDe` are not asked for.
  static bool FNoFormatoDoDicionario(TConexaoBanco* conexao, const QSet<QString>& alemDe = {});

  // Where the dictionary comes from (a Qt resource path or a file).
  static QString recursoDicionario();
  static void setRecursoDicionario(const QString& caminho);
  // The dictionary read and parsed once and shared by the whole run (and the
  // next ones, while the dictionary's text stays the same); raises EErro when
  // it cannot be read. `geracao` tells apart the readings, so that what a
  // caller derives from one is derived again from the next.
  static dicionario::TXMLDicionarioDeDadosType FDicionarioLido(quint64* geracao = nullptr);
  // The same for callers that go without a dictionary: an empty document and
  // `geracao` 0 where it is missing or cannot be read.
  static dicionario::TXMLDicionarioDeDadosType FDicionarioSeHouver(quint64& geracao);
  static constexpr const char* kArquivoDicionario = "METADATA.XML";

private:
  void executaMomento(TMomentoPasso momento);
  // The columns of the unique constraint the dictionary gives the table
  // (empty when it gives none).
  QString FCamposUniqueNoDicionario(const QString& tabela);
  // Creates a missing table with all its columns in one statement.
  void criaTabela(const dicionario::TXMLTabelaType& tabela);
  // Brings one table of the dictionary into line (one step of a pass).
  void validaTabela(const dicionario::TXMLTabelaType& tabela);

  QString m_nomeEmpresa;
  bool m_faltavaDescAbateIcms = false;
  bool m_faltavaDescBaseIcmsSt = false;
  int m_passagens = 0;
  TRegistroPassosNovos m_passos;
};
