#pragma once
// The toolbox every database update step is built from: existence tests on
// the Firebird system tables, schema operations that can be repeated without
// harm, data and seed writers, the fixes run at every update, keys and
// constraints, the register of applied steps (table SCRIPTS), a transaction
// of its own on the connection it is given, and the progress and error
// callbacks through which it reports to whoever drives the update.
//
// Discipline shared by every operation that writes: each statement runs in
// its own short transaction (start, execute, commit), so a later failure never
// undoes an earlier statement. A failing statement is rolled back, reported
// through PReportaErro (title naming the operation and the object, detail
// "Exceção: " + the server's message) and raised again to the caller.
//
// Two things keep the dictionary repair fast on a large schema without
// changing what it does: the catalogue held in memory (PRetemCatalogo), from
// which the existence tests and metadata readers answer, and DDL batches
// (PExecutaEmLote), in which the statements of many operations share one
// transaction and one commit. A batch that meets any failure or report is
// rolled back and its work done again statement by statement, so what is
// reported and what is left done are those of the discipline above.
#include "schema/UAvisosAtualizacao.h"
#include <QHash>
#include <QSet>
#include <QStringList>
#include <memory>

class TConexaoBanco;
class TConsulta;
class TCatalogoBanco;
class EErro;

// The names recorded in SCRIPTS, read once for a whole update run of the
// connection (both step lists) while an object of this class lives.
class TScriptsRetidos {
public:
  explicit TScriptsRetidos(TConexaoBanco* conexao);
  ~TScriptsRetidos();
  TScriptsRetidos(const TScriptsRetidos&) = delete;
  TScriptsRetidos& operator=(const TScriptsRetidos&) = delete;

private:
  TConexaoBanco* m_conexao;
};

// Kinds of FVerificaExiste.
enum TTipoVerificacao {
  tvDominio = 0,          // name
  tvTabela = 1,           // second name only
  tvCampo = 2,            // name = column, second name = table
  tvIndice = 3,           // name = index, second name = table
  tvConstraint = 4,       // name = constraint or its index, second name = table
  tvProcedure = 5,        // name
  tvTrigger = 6,          // name = trigger, second name = table
  tvGenerator = 7,        // name
  tvCampoNotNull = 8,     // name = column, second name = table
  tvExcecao = 9,          // name, or the second name when given
  tvValor = 10,           // name = column expression, second name = table, content = value
  tvDescricaoTabela = 11, // second name = table, content = description
  tvDescricaoCampo = 12   // name = column, second name = table, content = description
};

// Kinds of fbAtualizaTrigger.
enum TTipoTrigger {
  ttBeforeInsert = 0, ttAfterInsert = 1, ttBeforeUpdate = 2, ttAfterUpdate = 3,
  ttBeforeDelete = 4, ttAfterDelete = 5, ttExcluir = 6
};

class TUtilsAtualizaBD {
public:
  TUtilsAtualizaBD(TConexaoBanco* conexao, TAoProgresso aoProgresso, TAoErro aoErro, bool integracaoOffline);
  virtual ~TUtilsAtualizaBD();
  TUtilsAtualizaBD(const TUtilsAtualizaBD&) = delete;
  TUtilsAtualizaBD& operator=(const TUtilsAtualizaBD&) = delete;

  TConexaoBanco* conexao() const { return m_conexao; }
  bool integracaoOffline() const { return m_integracaoOffline; }

  // The work query that the schema operations reuse. The step lists create
  // it before their first step and free it at the end; an operation that
  // finds none creates it.
  void PCriaQueryTrabalho();
  void PLiberaQueryTrabalho();
  TConsulta& QryTrabalho();

  // Callbacks and the error flag.
  void PInformaProgresso(const QString& texto, int painel);
  bool PReportaErro(const QString& titulo, const QString& detalhe);
  // A row for the error table that is no failure: what a step set aside on
  // its way, for the user to see. Nothing is rolled back.
  void PRegistraAviso(const QString& titulo, const QString& detalhe);
  bool FHouveErro();
  void PLimpaErro();
  // Errors reported since construction (never cleared).
  int FQuantidadeErros() const { return m_quantidadeErros; }

  // The object's transaction (every caller passes 1).
  void PIniciaTransacao(int id = 1);
  void PConfirmaTransacao(int id = 1);
  void PCancelaTransacao(int id = 1);
  // Runs the statement in the object's transaction and commits; a failure is
  // rolled back and raised again.
  void PExecutaTransacao(TConsulta& consulta);

  // The catalogue held in memory: read at its next use (again when already
  // held) and kept until released. While held, the existence tests of tables, columns,
  // domains, indices, constraints, triggers and descriptions and the
  // metadata readers answer from it, and the object's own schema operations
  // keep it up to date; a statement of other origin that may change the
  // schema makes it be read again at its next use.
  void PRetemCatalogo();
  void PLiberaCatalogo();
  bool catalogoRetido() const { return m_catalogo != nullptr; }
  // The catalogue of a whole update run: read at its first use and answering
  // while no DDL of any origin ran since (nor a statement of unknown effect
  // through PExecutaSQL); after that the tests ask the database again, as
  // without it. A run that is up to date so reads the catalogue once. The
  // holding above, meanwhile, starts from it when it is still current and
  // gives it back when released.
  void PIniciaCatalogoRodada();
  void PEncerraCatalogoRodada();
  // The catalogue held (above) or the run's while current; null otherwise.
  TCatalogoBanco* catalogoAtual() { return catalogo(); }
  // Runs `trabalho` as one DDL batch: the object's transaction stays open
  // across its operations and is committed once at the end. A failure or a
  // report inside the batch (or of its commit) rolls the whole batch back,
  // and `trabalho` runs again with every statement in a transaction of its
  // own, reporting and raising as it then does. DDL in the open transaction
  // is not visible to data statements until committed: a data statement on
  // an object of the batch fails and so makes the batch run again unbatched.
  // Called inside an open batch, `trabalho` becomes part of it.
  void PExecutaEmLote(const std::function<void()>& trabalho);
  bool loteAberto() const { return m_loteAberto; }

  // Step register. While a TScriptsRetidos lives for the connection, the
  // names of SCRIPTS are read once and kept up to date by PGravaScript.
  bool FScriptPendente(const QString& nomeScript);
  bool FBase903Aplicada();
  void PGravaScript(const QString& nomeScript, bool grava);
  // Takes the name out of SCRIPTS (and out of the names held for the run),
  // so the step runs again, later in this very run where the list still has
  // it ahead. A failure is reported under the title and raised.
  void PExcluiScript(const QString& nomeScript, const QString& tituloErro);

  // Runs a named step under the step protocol: shows its name in panel 0,
  // runs the body, and records the name (PGravaScript with the record flag)
  // only when the body neither raised nor reported an error; a failure is
  // reported once more under the step's title (the name when none is given)
  // and, unless `repassaFalha`, the run goes on. A step left unrecorded runs
  // again at the next update.
  void PExecutaPasso(const QString& nomeScript, bool grava, const std::function<void()>& corpo,
                     const QString& tituloErro = {}, bool repassaFalha = false);

  // The update lock rows of PARADIV (ATUALIZANDO_BD, MAQUINA_ATLZ_BD).
  // Taking them is refused with EErro, naming the other workstation, while
  // another workstation holds them; this workstation may take them again (a
  // run of its own that was cut short). A database without PARADIV has no
  // lock to take. Releasing clears them only when this workstation (or no
  // one) holds them; its failures are ignored.
  void PTomaTravaAtualizacao();
  void PLiberaTravaAtualizacao();

  // One statement in its own transaction; reported under the given title.
  void PExecutaSQL(const QString& sql, const QString& tituloErro, bool checaParametros);

  // Existence test; a kind above 12 is a programming error and fails.
  bool FVerificaExiste(const QString& nome, const QString& nome2, int tipo, const QString& conteudo = {});
  // By the held catalogue (false without one): the column exists with this
  // domain and NOT NULL rule, and with this description when one is given,
  // so that its repair has nothing to do.
  bool FCampoEmDia(const QString& tabela, const QString& campo, const QString& dominio, bool notNull,
                   const QString& descricao);

  // The domain a column operation gives the column: the dictionary's where
  // the object keeps to it and it defines the column, else the one asked.
  QString FDominioDoCampo(const QString& tabela, const QString& campo, const QString& pedido)
  {
    const QString d = FDominioNoDicionario(tabela, campo);
    return d.isEmpty() ? pedido : d;
  }

  // Metadata readers.
  QString FDominioCampo(const QString& tabela, const QString& campo, const QString& texto = {});
  bool FChavePrimariaMesmosCampos(const QString& nomeConstraint, const QString& campos);
  bool FIndiceMesmosCampos(const QString& nomeIndice, const QString& campos);
  QStringList FCamposDoIndice(const QString& nomeIndice);
  QString FNomeChavePrimaria(const QString& tabela);
  QString FNomeUnique(const QString& tabela);
  static bool FListaContemTodos(const QStringList& lista, const QStringList& itens);
  QString FRetornaValorCampo(const QString& tabela, const QString& campo, const QString& condicao);
  bool FUsaEstoqueLocal();
  static QString FMensagemChaveDuplicada(const QString& tabela, const QString& mensagem);

  // Utilities.
  static QString FCompletaZeros(const QString& texto, int tamanho);
  template <typename T> static T FIIf(bool condicao, const T& seVerdadeiro, const T& seFalso)
  {
    return condicao ? seVerdadeiro : seFalso;
  }
  // A text as an SQL string literal (quotes doubled).
  static QString QuotedStr(const QString& texto);

  // ---- Schema operations ----
  bool fbAtualizaEstruturaTabela(const QString& tabela, const QString& campo, const QString& dominio,
                                 const QString& complemento);
  bool fbAtualizaEstruturaCampo(const QString& tabela, const QString& campo, const QString& dominio,
                                const QString& notNull, const QString& valorDefault, bool alteraNulo,
                                const QString& descricaoTabela, const QString& descricaoCampo);
  bool fbAtualizaCampo(const QString& tabela, const QString& campo, const QString& dominio, const QString& notNull,
                       const QString& valorDefault, const QString& descricaoTabela = {},
                       const QString& descricaoCampo = {});
  // Makes the column NOT NULL or nullable. Before a column becomes NOT NULL
  // its NULL values are filled: with `preenchimento` when given, else with the
  // column's declared default, else with '' (texts) or 0 (numbers).
  bool fbAtualizaNotNull(const QString& tabela, const QString& campo, const QString& notNull,
                         const QString& preenchimento = {});
  void PExcluiCampo(const QString& tabela, const QString& campo);

  void VerificaDescricaoTabela(const QString& tabela, const QString& descricao);
  void VerificaDescricaoCampo(const QString& campo, const QString& tabela, const QString& descricao);
  void fbAtualizaDescricaoCampo(const QString& campo, const QString& tabela, const QString& descricao);

  bool fbAtualizaEstruturaDominio(const QString& dominio, const QString& tipo, const QString& complemento = {});

  bool fbAtualizaGenerator(const QString& generator, qint64 valor = 0);
  bool fbAtualizaValorGenerator(const QString& generator, qint64 valor);

  // With `mesmoRepetido` the index is made even where the table has one on
  // the same columns under another name (a step that asks for both).
  bool fbAtualizaEstruturaIndex(const QString& indice, const QString& tabela, const QString& campos, bool unico,
                                bool descendente, bool mesmoRepetido = false);
  void ReCalculaIndice(const QString& tabela);

  bool fbAtualizaTrigger(const QString& tabela, const QString& trigger, int tipo, const QString& corpo);
  // Switches the user triggers of the table off (false) or back on (true).
  // Switching off touches only the triggers that are active and writes them
  // down in the database, with their state, in the same transaction;
  // switching on puts back what is written down for the table, so a trigger
  // that was deliberately inactive stays inactive, and a run cut short
  // leaves the next run what to put back.
  void PAtivaTriggers(const QString& tabela, bool ativo);
  // Puts back every trigger an update switched off and wrote down (a run
  // cut short included), and lowers the integration flag a run cut short
  // left raised. A failure is reported; the run goes on.
  void PRestauraEstadosGuardados();
  // The value of the column (first row) that is about to be cleared, written
  // down in the database first (when not empty); when a run cut short left
  // one written down, that one, as the column no longer holds it. Forget it
  // (estados_atualizacao::PEsqueceValor) once it is written back.
  QString FGuardaValorParaLimpar(const QString& tabela, const QString& coluna);

  bool fbAtualizaException(const QString& excecao, const QString& mensagem);

  // ---- Data and seed writers ----
  // Actions: "A" update, "I" insert, "D" or "E" delete; any other is refused.
  bool fbAtualizaDados(const QString& acao, const QString& tabela, const QString& campos, const QString& condicao);
  // Raises (1) or lowers (0) PARATLM.INTEGGERAL. During an update run the
  // raise is written down with it, and forgotten with the lowering, so that
  // a run cut short while a data change runs leaves the flag for the next
  // run to lower (PRestauraIntegracao, from PRestauraEstadosGuardados).
  void PTrataIntegracao(int valor);
  void PRestauraIntegracao();
  void PAtualizaParaDiv(const QString& chave, const QString& tipo, const QString& valor, bool sobrescreve);
  bool PAtualizaVarCoRel(const QString& tabela, const QString& campo, const QString& nomeForm,
                         const QString& descricao, int tamanho, const QString& mascara, bool calculado,
                         const QString& formula, bool totalColuna);
  void PAlterarWebServiceVersao(const QString& uf, const QString& tipoWs, const QString& ambiente, const QString& url,
                                const QString& versaoXml);
  void PAlterarWebService(const QString& uf, const QString& tipoWs, const QString& ambiente, const QString& url);
  void PAlterarWebServiceNFCe(const QString& uf, const QString& tipoWs, const QString& ambiente, const QString& url,
                              const QString& versaoXml);
  void PAlterarWebServiceNFSE(const QString& idPrefeitura, const QString& portalFiscal, const QString& urlProducao,
                              const QString& urlHomologacao);
  void PAlterarWebServicePARANFSEWS(int idPrefeitura, int tipoWebService, const QString& portalFiscal,
                                    const QString& portalFiscalHomologacao, const QString& urlProducao,
                                    const QString& urlHomologacao);
  void AlterarWebServiceCTe(const QString& uf, const QString& ambiente, const QString& tipo, const QString& url,
                            const QString& versao);
  void AlterarWebServiceMDFe(const QString& uf, const QString& ambiente, const QString& tipo, const QString& url,
                             const QString& versao);
  void AlteraCTeXSD(int id, int ordem, const QString& nomeArquivo, const QString& versao);
  void AlteraMDFeXSD(int id, int ordem, const QString& nomeArquivo, const QString& versao);
  void AlteraTraducaoExcecoes(int id, const QString& codigo, const QString& excecao, const QString& retorno);
  void PAtualizaVideosTreinamento(const QString& nomeForm, const QString& url);
  // The training-video link of a screen inserted or replaced, values bound;
  // only an http or https address is stored (another is refused as a
  // failure, reported and raised like one of the database).
  void PGravaVideoTreinamento(const QString& nomeForm, const QString& url);

  // ---- Fixes applied on every update ----
  void PAtualizaChavePrimariaRelprfo();
  void PAtualizaChavePrimariaCsosnProd();
  void PAtualizaChavePrimariaSubgrade();
  void PAtualizaIdNfsaidiRessarcimentoSt();
  void PAtualizaChavePrimariaLiqReceberConv();
  void PAtualizaLocalizacaoEstoqueFilial();

  // ---- Keys and constraints ----
  // Kinds: "PK" primary key, "UNQ" unique constraint, anything else a foreign key.
  bool fbCriaConstraint(const QString& tipo, const QString& nome, const QString& campos, const QString& tabela,
                        const QString& camposReferencia, const QString& tabelaReferencia);
  bool fbAtualizaEstruturaConstraint(const QString& tipo, const QString& nome, const QString& campos,
                                     const QString& tabela, const QString& camposReferencia,
                                     const QString& tabelaReferencia, bool reporta, const QString& texto = {});
  bool fbExcluiEstruturaConstraint(const QString& nome, const QString& tabela);
  void PExcluiConstraint(const QString& tabela, const QString& nome);
  void PExcluirPK(const QString& tabela);
  void AtualizaTriggersOffline(const QString& tabela, const QString& campos);
  void PAtualizaChavesMvIntegGeral(const QString& tabela, const QString& campos);

protected:
  // For the steps of a list that must keep to the data dictionary: the
  // domain the dictionary gives the column (empty when it does not define
  // it), which the column operations keep instead of the one asked, and
  // whether an index or key asked under a name of its own is left out when
  // the table has one on the same columns already. The base object keeps to
  // what it is asked.
  virtual QString FDominioNoDicionario(const QString& tabela, const QString& campo);
  virtual bool FEvitaDuplicarIndices() const { return false; }
  // Whether the table has an index (of a primary key or unique constraint
  // when asked) on exactly these columns, in this order.
  bool existeIndiceMesmosCampos(const QString& tabela, const QString& campos, const QString& tipoRestricao = {});

  // Runs one statement on a query of its own inside the object's transaction
  // (start, execute, commit); rolls back and raises on failure.
  void executaProprio(const QString& sql, bool checaParametros = true);
  // Reports e under the title with "Exceção: " + message, then raises it.
  [[noreturn]] void reportaERelanca(const QString& titulo, const EErro& e);
  // Reads a single integer (count) from a statement with no parameters.
  int contagem(const QString& sql);
  bool tabelaExiste(const QString& tabela) { return FVerificaExiste({}, tabela, tvTabela); }
  // Drops the table's primary key under whatever name it has now.
  void excluiChavePrimariaAtual(const QString& tabela);

  // The catalogue while held (read again first when it was invalidated), or
  // null.
  TCatalogoBanco* catalogo();
  // A statement of unknown effect on the schema ran: a held catalogue is read
  // again at its next use.
  void catalogoAlterado();
  // The table was created by the open batch, so it has no rows.
  bool criadaNoLote(const QString& tabela) const;
  void registraTabelaCriada(const QString& tabela);
  // Work that cannot share the batch's transaction (it commits on other
  // terms): inside a batch, gives the batch up so that it runs unbatched.
  void exigeForaDoLote();

private:
  TConexaoBanco* m_conexao;
  TAoProgresso m_aoProgresso;
  TAoErro m_aoErro;
  bool m_houveErro = false;
  bool m_integracaoOffline;
  int m_quantidadeErros = 0;
  std::unique_ptr<TConsulta> m_queryTrabalho;
  std::unique_ptr<TCatalogoBanco> m_catalogo;
  std::unique_ptr<TCatalogoBanco> m_catalogoRodada;
  bool m_rodadaAtiva = false;
  bool m_rodadaObsoleta = false;
  quint64 m_comandosInicioRodada = 0;
  bool catalogoRodadaEmDia() const;
  // DDL that leaves the run's catalogue as it was ran: it stays current.
  void mantemCatalogoRodada();
  bool m_loteAberto = false;
  QSet<QString> m_criadasNoLote; // upper-cased
  // Rolls the open batch back and gives it up (raises the batch's own signal).
  [[noreturn]] void desfazLote();
  void encerraLoteDesfeito();
};
