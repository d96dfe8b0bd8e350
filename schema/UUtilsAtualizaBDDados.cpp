// Data and seed writers: the general data change and the writers that keep
// the rows of a few configuration tables in the state a step wants.
#include "schema/UUtilsAtualizaBD.h"
#include "schema/UEstadosGuardados.h"
#include "schema/steps/UEnderecosAtualizacao.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"

// ---- General data change ----

bool TUtilsAtualizaBD::fbAtualizaDados(const QString& acao, const QString& tabela, const QString& campos,
                                       const QString& condicao)
{
  // It switches triggers and the integration flag around the change, each
  // committed on its own: not something a DDL batch can hold.
  exigeForaDoLote();
  // Progress is announced before the action is checked, so a refused action also shows up in it.
  PInformaProgresso("Atualizando Dados na Tabela " + tabela, 1);
  // Action letters are compared exactly, in upper case; "a" counts as unknown. "D" and "E" both
  // delete.
  const bool alteracao = acao == QLatin1String("A");
  const bool inclusao = acao == QLatin1String("I");
  const bool exclusao = acao == QLatin1String("D") || acao == QLatin1String("E");
  if (!alteracao && !inclusao && !exclusao) {
    // An unknown action never turns into a DELETE.
    const EErro erro("Ação de atualização de dados desconhecida: \"" + acao +
                     "\". Use \"A\" (alterar), \"I\" (incluir) ou \"D\"/\"E\" (excluir).");
    PReportaErro("fbAtualizaDados:" + tabela, "Exceção: " + erro.mensagem());
    throw erro;
  }

  // For "A" and "D"/"E" a blank condition means no WHERE, so the change reaches every row of the
  // table.
  const bool semCondicao = condicao.trimmed().isEmpty();
  QString sql;
  // For "I", `condicao` is not a filter but the source of the values. Campos "A,B" with condicao
  // "1,2" gives INSERT INTO T(A,B) VALUES (1,2), while a text that begins with SELECT is appended
  // as it is. That test is case-sensitive and skips no leading blanks. All parts go into the SQL
  // as given, so the caller must quote the values.
  if (alteracao)
    sql = "UPDATE " + tabela + " SET " + campos + (semCondicao ? QString() : " WHERE " + condicao);
  else if (inclusao)
    sql = !semCondicao && condicao.startsWith(QLatin1String("SELECT"))
            ? "INSERT INTO " + tabela + "(" + campos + ") " + condicao
            : "INSERT INTO " + tabela + "(" + campos + ") VALUES (" + condicao + ")";
  else
    sql = "DELETE FROM " + tabela + (semCondicao ? QString() : " WHERE " + condicao);
  const QString tituloInterno = (alteracao ? "fbAtualizaDados/UPDATE TAB:" : "fbAtualizaDados/INSERT TAB:") + tabela;

  try {
    // These two flags record what has been switched, so that `restaura` undoes just that, whatever
    // point the work reached.
    bool integracaoLevantada = false;
    bool triggersDesligados = false;
    const auto restaura = [&] {
      // Runs on the way out, success or failure; a failure here after
      // another one is already reported by the routine that met it.
      if (triggersDesligados) {
        // Each flag is cleared before its undo call, so a failing undo is not tried twice. The
        // undo runs in reverse order: triggers back on first, then the integration flag down.
        triggersDesligados = false;
        PAtivaTriggers(tabela, true);
      }
      if (integracaoLevantada) {
        integracaoLevantada = false;
        PTrataIntegracao(0);
      }
    };
    try {
      PTrataIntegracao(1);
      // Set only after the call, since a PTrataIntegracao that fails has cancelled its own change
      // and left nothing to lower.
      integracaoLevantada = true;
      if (alteracao) {
        // Set before the call, unlike the flag above: if PAtivaTriggers fails halfway, some
        // triggers may already be off and must be switched on again. Only updates do this; inserts
        // and deletes run with the triggers as they are.
        triggersDesligados = true;
        PAtivaTriggers(tabela, false);
      }
      // The work query is shared, so it is closed and given its connection and SQL again before
      // use.
      TConsulta& q = QryTrabalho();
      q.Close();
      q.setConexao(conexao());
      q.setSQL(sql);
      try {
        PExecutaTransacao(q);
      } catch (const EErro& e) {
        PReportaErro(tituloInterno, "Exceção: " + e.mensagem());
        throw;
      }
    } catch (const EErro&) {
      // An error of the restore is dropped here so that the caller sees the error of the change
      // itself.
      try { restaura(); } catch (const EErro&) {}
      throw;
    }
    // On success the restore runs outside the inner try, so its failure is reported and reaches
    // the caller even though the data change is already done.
    restaura();
    return true;
  } catch (const EErro& e) {
    reportaERelanca("fbAtualizaDados:" + tabela, e);
  }
}

namespace {
// The piece of work under way while the integration flag is raised.
const QString kIntegracaoLevantada = QStringLiteral("PARATLM.INTEGGERAL");
} // namespace

// Sets IntegGeral in every row of PARATLM and keeps a mark in the table of states beside it: any
// value other than 0 sets the mark, 0 removes it. Flag and mark commit together, so after an
// interrupted run the mark tells whether the flag was left raised.
void TUtilsAtualizaBD::PTrataIntegracao(int valor)
{
  // A database without the column has no flag to switch; callers go on as if it had been done.
  if (!FVerificaExiste(QStringLiteral("INTEGGERAL"), QStringLiteral("PARATLM"), tvCampo)) return;
  // The table of states is made at the start of every run; outside a run
  // there is nothing to write down.
  const bool anota = estados_atualizacao::FTabelaExiste(conexao());
  try {
    TConsulta q(conexao());
    q.setSQL("Update ParaTlm                 Set IntegGeral = " + QString::number(valor));
    PIniciaTransacao(1);
    try {
      q.ExecSQL();
      // Joins the transaction of the flag and commits it with the mark.
      if (anota && valor != 0) estados_atualizacao::PMarcaEmAndamento(conexao(), kIntegracaoLevantada);
      else if (anota) estados_atualizacao::PEncerraAndamento(conexao(), kIntegracaoLevantada);
      PConfirmaTransacao(1);
    } catch (const EErro&) {
      // Undoes the flag and the mark together; a failing cancel does not hide the first error.
      try { PCancelaTransacao(1); } catch (const EErro&) {}
      throw;
    }
  } catch (const EErro& e) {
    reportaERelanca(QStringLiteral("PTrataIntegracao TAB: ParaTlm"), e);
  }
}

// Puts the integration flag back after a run that may have stopped halfway. It does nothing when
// there is neither a mark nor a stored value.
void TUtilsAtualizaBD::PRestauraIntegracao()
{
  // The leftover flag is lowered first, which also removes the mark. The stored value is written
  // after it and therefore wins: with a mark and a stored 1, the flag goes to 0 and then ends at
  // 1.
  if (estados_atualizacao::FEmAndamento(conexao(), kIntegracaoLevantada)) PTrataIntegracao(0);
  // A step that suspended the integration wrote down the value it found.
  bool guardado = false;
  const QString valor = estados_atualizacao::FValorGuardado(conexao(), QStringLiteral("PARATLM"),
                                                            QStringLiteral("INTEGGERAL"), &guardado);
  if (!guardado) return;
  TConsulta q(conexao());
  q.setSQL(QStringLiteral("UPDATE PARATLM SET INTEGGERAL = :V"));
  // A stored text that is not a whole number becomes 0.
  q.ParamByName(QStringLiteral("V")).setAsInteger(valor.toInt());
  PIniciaTransacao(1);
  try {
    q.ExecSQL();
    PConfirmaTransacao(1);
  } catch (const EErro&) {
    try { PCancelaTransacao(1); } catch (const EErro&) {}
    throw;
  }
  // The stored value is forgotten only after the commit. If the update fails, it stays available
  // for another attempt.
  estados_atualizacao::PEsqueceValor(conexao(), QStringLiteral("PARATLM"), QStringLiteral("INTEGGERAL"));
}

// ---- Key-value parameters ----

namespace {
// Maps a type letter to the PARADIV column that holds values of that type. An unknown letter gives
// an empty name, which PAtualizaParaDiv would put into the SQL, so callers must pass one of these
// six.
QString colunaParaDiv(const QString& tipo)
{
  if (tipo == QLatin1String("S")) return QStringLiteral("CAMPOSTRING");
  if (tipo == QLatin1String("C")) return QStringLiteral("CAMPOCHAR");
  if (tipo == QLatin1String("D")) return QStringLiteral("CAMPODATE");
  if (tipo == QLatin1String("F")) return QStringLiteral("CAMPOFLOAT");
  if (tipo == QLatin1String("I")) return QStringLiteral("CAMPOINTEGER");
  if (tipo == QLatin1String("B")) return QStringLiteral("CAMPOBLOB");
  return {};
}
} // namespace

// Writes one parameter by its key. A missing key is inserted; an existing one changes only with
// `sobrescreve`, so without it a value already in the database is kept. The value is quoted for
// all types and the database converts it: type "I" with value "5" writes CAMPOINTEGER='5'.
void TUtilsAtualizaBD::PAtualizaParaDiv(const QString& chave, const QString& tipo, const QString& valor, bool sobrescreve)
{
  const QString coluna = colunaParaDiv(tipo);
  if (FVerificaExiste(QStringLiteral("ID_DESCRICAO"), QStringLiteral("PARADIV"), tvValor, chave)) {
    // The update touches only the value column and leaves TIPO alone, so `tipo` should be the one
    // the row already has.
    if (sobrescreve)
      fbAtualizaDados("A", "PARADIV", coluna + "=" + QuotedStr(valor), "ID_DESCRICAO=" + QuotedStr(chave));
  } else {
    fbAtualizaDados("I", "PARADIV", "ID_DESCRICAO,TIPO," + coluna,
                    QuotedStr(chave) + "," + QuotedStr(tipo) + "," + QuotedStr(valor));
  }
}

// ---- Listing columns ----

bool TUtilsAtualizaBD::PAtualizaVarCoRel(const QString& tabela, const QString& campo, const QString& nomeForm,
                                         const QString& descricao, int tamanho, const QString& mascara,
                                         bool calculado, const QString& formula, bool totalColuna)
{
  // The form name is upper-cased for the lookup and for both writes; otherwise a second call with
  // other casing would miss the row and insert another. Table and field names are used as given.
  const QString form = nomeForm.toUpper();
  TConsulta q(conexao());
  q.SQL() << "SELECT COUNT(*) EXISTE FROM VARCOREL" << "WHERE TABELA   = :PTABELA" << "AND   CAMPO    = :PCAMPO"
          << "AND   NOMEFORM = :PNOMEFORM";
  q.ParamByName("PTABELA").setAsString(tabela);
  q.ParamByName("PCAMPO").setAsString(campo);
  q.ParamByName("PNOMEFORM").setAsString(form);
  q.Open();
  const QString letraCalculado = calculado ? "S" : "N";
  const QString letraTotal = totalColuna ? "S" : "N";
  // An existing row gets its description, size, mask and formula data refreshed, while OrdPad,
  // Ordem, Padrao and Selecionado keep what they hold. The result is false for an update and true
  // for an insert.
  if (q.FieldByName("EXISTE").AsInteger() > 0) {
    const QStringList sets{
      "DESCRICAO = " + QuotedStr(descricao), "TAMANHO   = " + QString::number(tamanho),
      "MASCARA   = " + QuotedStr(mascara),   "CALCULADO = " + QuotedStr(letraCalculado),
      "FORMULA   = " + QuotedStr(formula),   "TOTALCOL  = " + QuotedStr(letraTotal)};
    fbAtualizaDados("A", "VARCOREL", sets.join(','),
                    "TABELA    = " + QuotedStr(tabela) + " AND " + "CAMPO     = " + QuotedStr(campo) + " AND " +
                      "NOMEFORM  = " + QuotedStr(form));
    return false;
  }
  // The thirteen values follow the order of the column list in the call below; a column added to
  // one must be added at the same place in the other. A new row starts with 999 in OrdPad and
  // Ordem and with 'N' in Padrao and Selecionado.
  const QStringList valores{"999",
                            QuotedStr(tabela),
                            QuotedStr(campo),
                            QuotedStr(form),
                            QuotedStr(descricao),
                            "999",
                            "'N'",
                            "'N'",
                            QString::number(tamanho),
                            QuotedStr(mascara),
                            QuotedStr(letraCalculado),
                            QuotedStr(formula),
                            QuotedStr(letraTotal)};
  fbAtualizaDados("I", "VarCoRel",
                  "OrdPad, Tabela, Campo, NomeForm, Descricao, Ordem, Padrao, Selecionado, Tamanho, Mascara, "
                  "Calculado, Formula, TotalCol",
                  valores.join(", "));
  return true;
}

// ---- Fiscal web services, schema files and translations ----

namespace {
// A parameter name with its value. The type held by the QVariant decides how it is bound, so a
// number must be passed as int, not as text, to go in as an integer.
struct TParam {
  const char* nome;
  QVariant valor;
};

// Sets the parameters the statement has (a statement may use only some).
void bind(TConsulta& q, std::initializer_list<TParam> params)
{
  for (const TParam& p : params) {
    TParametro* par = q.Params().FindParam(QString::fromLatin1(p.nome));
    // This lets one list serve the select, the insert and the update, though the select has only
    // the key. It also means that a misspelled name raises no error here and its parameter stays
    // unset.
    if (!par) continue;
    // Only int is bound as a number; any other type goes through its text form.
    if (p.valor.typeId() == QMetaType::Int) par->setAsInteger(p.valor.toInt());
    else par->setAsString(p.valor.toString());
  }
}

// Reads by the key; inserts when nothing came back, updates otherwise; all
// in the object's transaction. With `gravado`, the update is left out when
// every row read already holds it in the select's first column.
void leInsereOuAltera(TUtilsAtualizaBD& u, const QString& select, const QString& insert, const QString& update,
                      std::initializer_list<TParam> params, const QString* gravado = nullptr)
{
  // The transaction starts before the read, so the decision to insert or update and the write
  // itself belong to the same one.
  u.PIniciaTransacao(1);
  TConsulta sel(u.conexao());
  sel.setSQL(select);
  bind(sel, params);
  sel.Open();
  // The comparison makes repeated runs cheap: a row that already holds the value is not written
  // again, so its update triggers do not fire either.
  if (gravado && !sel.IsEmpty()) {
    bool iguais = true;
    // Stops at the first row that differs, and NULL counts as different. If the key finds two rows
    // with "a" and "b" and the wanted value is "a", the second row fails the test and the update
    // rewrites both.
    for (sel.First(); iguais && !sel.Eof(); sel.Next())
      iguais = !sel.Fields(0).IsNull() && sel.Fields(0).AsString() == *gravado;
    if (iguais) {
      // Even with nothing to write, the transaction opened above has to be closed.
      u.PConfirmaTransacao(1);
      return;
    }
  }
  TConsulta grava(u.conexao());
  // The update uses the same key as the select, so it changes every row found, not only the first.
  grava.setSQL(sel.IsEmpty() ? insert : update);
  bind(grava, params);
  grava.ExecSQL();
  u.PConfirmaTransacao(1);
}

// One statement with parameters in the object's transaction.
void executaComParametros(TUtilsAtualizaBD& u, const QString& sql, std::initializer_list<TParam> params)
{
  // There is no catch here: an error of the statement goes to the calling method, which adds its
  // own title to the report.
  TConsulta q(u.conexao());
  q.setSQL(sql);
  bind(q, params);
  u.PIniciaTransacao(1);
  q.ExecSQL();
  u.PConfirmaTransacao(1);
}
} // namespace

// Stores the address for one state, service type, environment and XML version. The version is part
// of the key, so a new version adds a row and leaves the addresses of the others alone.
void TUtilsAtualizaBD::PAlterarWebServiceVersao(const QString& uf, const QString& tipoWs, const QString& ambiente,
                                                const QString& url, const QString& versaoXml)
{
  const QString chave = QStringLiteral(" Where UFWS = :UFWS And TipoWs = :TIPOWS And TipoAMB = :TIPOAMB "
                                       "And VersaoXML = :VERSAOXML");
  try {
    leInsereOuAltera(*this, "Select URLWS From ParaNfeWS" + chave,
                     QStringLiteral("Insert Into ParaNfeWS (UFWS, TipoWS, TipoAMB, URLWS, VersaoXML) "
                                    "Values (:UFWS, :TIPOWS, :TIPOAMB, :URLWS, :VERSAOXML)"),
                     "Update ParaNfeWS Set URLWS = :URLWS" + chave,
                     {{"UFWS", uf}, {"TIPOWS", tipoWs}, {"TIPOAMB", ambiente}, {"URLWS", url}, {"VERSAOXML", versaoXml}}, &url);
  } catch (const EErro& e) {
    reportaERelanca(QStringLiteral("PAlterarWebService "), e);
  }
}

// Works without the XML version, so its key finds the rows of all versions in the same table. If
// PAlterarWebServiceVersao stored two versions for a state, type and environment, a call here
// gives both the same address. A row inserted here gets no VersaoXML value.
void TUtilsAtualizaBD::PAlterarWebService(const QString& uf, const QString& tipoWs, const QString& ambiente,
                                          const QString& url)
{
  const QString chave = QStringLiteral(" Where UFWS = :UFWS And TipoWs = :TIPOWS And TipoAMB = :TIPOAMB");
  try {
    leInsereOuAltera(*this, "Select URLWS From ParaNfeWS" + chave,
                     QStringLiteral("Insert Into ParaNfeWS (UFWS, TipoWS, TipoAMB, URLWS) "
                                    "Values (:UFWS, :TIPOWS, :TIPOAMB, :URLWS)"),
                     "Update ParaNfeWS Set URLWS = :URLWS" + chave,
                     {{"UFWS", uf}, {"TIPOWS", tipoWs}, {"TIPOAMB", ambiente}, {"URLWS", url}}, &url);
  } catch (const EErro& e) {
    reportaERelanca(QStringLiteral("PAlterarWebService TAB: PARANFEWS "), e);
  }
}

// Same method as PAlterarWebServiceVersao, but on ParaNfceWS, so the two sets of addresses do not
// affect each other.
void TUtilsAtualizaBD::PAlterarWebServiceNFCe(const QString& uf, const QString& tipoWs, const QString& ambiente,
                                              const QString& url, const QString& versaoXml)
{
  const QString chave = QStringLiteral(" Where UFWS = :UFWS And TipoWs = :TIPOWS And TipoAMB = :TIPOAMB "
                                       "And VersaoXML = :VERSAOXML");
  try {
    leInsereOuAltera(*this, "Select URLWS From ParaNfceWS" + chave,
                     QStringLiteral("Insert Into ParaNfceWS (UFWS, TipoWS, TipoAMB, URLWS, VersaoXML) "
                                    "Values (:UFWS, :TIPOWS, :TIPOAMB, :URLWS, :VERSAOXML)"),
                     "Update ParaNfceWS Set URLWS = :URLWS" + chave,
                     {{"UFWS", uf}, {"TIPOWS", tipoWs}, {"TIPOAMB", ambiente}, {"URLWS", url}, {"VERSAOXML", versaoXml}}, &url);
  } catch (const EErro& e) {
    reportaERelanca(QStringLiteral("PAlterarWebService "), e);
  }
}

// The key is the ID_PREFEITURA alone. The table is the one PAlterarWebServicePARANFSEWS writes,
// since Firebird ignores the case of unquoted names, so an update here reaches the rows of every
// TIPOWEBSERVICE of that ID.
void TUtilsAtualizaBD::PAlterarWebServiceNFSE(const QString& idPrefeitura, const QString& portalFiscal,
                                              const QString& urlProducao, const QString& urlHomologacao)
{
  try {
    // No `gravado` is passed, because three columns are written and the comparison covers only
    // one; an existing row is thus updated at each call.
    leInsereOuAltera(*this, QStringLiteral("Select ID From ParaNfseWS   Where ID_PREFEITURA = :PIDPREFEITURA "),
                     QStringLiteral("Insert Into ParaNfseWS (ID_PREFEITURA, PORTALFISCAL, URLWSPRODUCAO, URLWSHOMOLOGACAO) "
                                    "Values (:PIDPREFEITURA, :PORTALFISCAL, :URLWSPRODUCAO, :URLWSHOMOLOGACAO)"),
                     QStringLiteral("Update ParaNfseWS Set PORTALFISCAL = :PORTALFISCAL, URLWSPRODUCAO = :URLWSPRODUCAO, "
                                    "URLWSHOMOLOGACAO = :URLWSHOMOLOGACAO Where ID_PREFEITURA = :PIDPREFEITURA"),
                     {{"PIDPREFEITURA", idPrefeitura},
                      {"PORTALFISCAL", portalFiscal},
                      {"URLWSPRODUCAO", urlProducao},
                      {"URLWSHOMOLOGACAO", urlHomologacao}});
  } catch (const EErro& e) {
    reportaERelanca(QStringLiteral("PAlterarWebServiceNFSE "), e);
  }
}

// Adds TIPOWEBSERVICE to the key, which lets one ID_PREFEITURA have a row per service type, and
// also writes PORTALFISCALHOMOLOGACAO, a column PAlterarWebServiceNFSE does not set.
void TUtilsAtualizaBD::PAlterarWebServicePARANFSEWS(int idPrefeitura, int tipoWebService, const QString& portalFiscal,
                                                    const QString& portalFiscalHomologacao,
                                                    const QString& urlProducao, const QString& urlHomologacao)
{
  const QString chave = QStringLiteral(" Where ID_PREFEITURA = :PIDPREFEITURA And TIPOWEBSERVICE = :PTIPOWEBSERVICE");
  try {
    leInsereOuAltera(*this, "Select ID From PARANFSEWS" + chave,
                     QStringLiteral("Insert Into PARANFSEWS (ID_PREFEITURA, TIPOWEBSERVICE, PORTALFISCAL, "
                                    "PORTALFISCALHOMOLOGACAO, URLWSPRODUCAO, URLWSHOMOLOGACAO) Values (:PIDPREFEITURA, "
                                    ":PTIPOWEBSERVICE, :PORTALFISCAL, :PORTALFISCALHOMOLOGACAO, :URLWSPRODUCAO, "
                                    ":URLWSHOMOLOGACAO)"),
                     "Update PARANFSEWS Set PORTALFISCAL = :PORTALFISCAL, PORTALFISCALHOMOLOGACAO = "
                     ":PORTALFISCALHOMOLOGACAO, URLWSPRODUCAO = :URLWSPRODUCAO, URLWSHOMOLOGACAO = :URLWSHOMOLOGACAO" +
                       chave,
                     {{"PIDPREFEITURA", idPrefeitura},
                      {"PTIPOWEBSERVICE", tipoWebService},
                      {"PORTALFISCAL", portalFiscal},
                      {"PORTALFISCALHOMOLOGACAO", portalFiscalHomologacao},
                      {"URLWSPRODUCAO", urlProducao},
                      {"URLWSHOMOLOGACAO", urlHomologacao}});
  } catch (const EErro& e) {
    reportaERelanca(QStringLiteral("PAlterarWebServicePARANFSEWS "), e);
  }
}

// Leaves the choice between insert and update to Firebird: the MATCHING columns are the key, so
// only the address changes in an existing row. Unlike leInsereOuAltera, it writes even when the
// address is already the same.
void TUtilsAtualizaBD::AlterarWebServiceCTe(const QString& uf, const QString& ambiente, const QString& tipo,
                                            const QString& url, const QString& versao)
{
  try {
    executaComParametros(*this,
                         QStringLiteral("UPDATE OR INSERT INTO WEBSERVICESCTE(UF, AMBIENTE, TIPO, URL, VERSAO)"
                                        "VALUES(:UF, :AMBIENTE, :TIPO, :URL, :VERSAO)MATCHING(UF, AMBIENTE, TIPO, VERSAO)"),
                         {{"UF", uf}, {"AMBIENTE", ambiente}, {"TIPO", tipo}, {"URL", url}, {"VERSAO", versao}});
  } catch (const EErro& e) {
    reportaERelanca(QStringLiteral("AlterarWebServiceCTe TAB: WEBSERVICECTE "), e);
  }
}

// Same statement and key as for CTe, on WEBSERVICESMDFE.
void TUtilsAtualizaBD::AlterarWebServiceMDFe(const QString& uf, const QString& ambiente, const QString& tipo,
                                             const QString& url, const QString& versao)
{
  try {
    executaComParametros(*this,
                         QStringLiteral("UPDATE OR INSERT INTO WEBSERVICESMDFE(UF, AMBIENTE, TIPO, URL, VERSAO)"
                                        "VALUES(:UF, :AMBIENTE, :TIPO, :URL, :VERSAO)MATCHING(UF, AMBIENTE, TIPO, VERSAO)"),
                         {{"UF", uf}, {"AMBIENTE", ambiente}, {"TIPO", tipo}, {"URL", url}, {"VERSAO", versao}});
  } catch (const EErro& e) {
    reportaERelanca(QStringLiteral("AlterarWebServiceMDFe TAB: WEBSERVICEMDFE "), e);
  }
}

// The row is identified by ID alone. Calling again with the same ID replaces its order, file name
// and version, so each file needs an ID of its own.
void TUtilsAtualizaBD::AlteraCTeXSD(int id, int ordem, const QString& nomeArquivo, const QString& versao)
{
  try {
    executaComParametros(*this,
                         QStringLiteral("UPDATE OR INSERT INTO CTEXSD (ID, ORDEM, NOMEARQUIVO, VERSAO) "
                                        "VALUES (:ID, :ORDEM, :NOMEARQUIVO, :VERSAO) MATCHING (ID)"),
                         {{"ID", id}, {"ORDEM", ordem}, {"NOMEARQUIVO", nomeArquivo}, {"VERSAO", versao}});
  } catch (const EErro& e) {
    reportaERelanca(QStringLiteral("AlteraCTeXSD TAB: CTEXSD "), e);
  }
}

// Matches by ID like AlteraCTeXSD, but in MDFEXSD, so the same number can be used in both tables.
void TUtilsAtualizaBD::AlteraMDFeXSD(int id, int ordem, const QString& nomeArquivo, const QString& versao)
{
  try {
    executaComParametros(*this,
                         QStringLiteral("UPDATE OR INSERT INTO MDFEXSD (ID, ORDEM, NOMEARQUIVO, VERSAO) "
                                        "VALUES (:ID, :ORDEM, :NOMEARQUIVO, :VERSAO) MATCHING (ID)"),
                         {{"ID", id}, {"ORDEM", ordem}, {"NOMEARQUIVO", nomeArquivo}, {"VERSAO", versao}});
  } catch (const EErro& e) {
    reportaERelanca(QStringLiteral("AlteraCTeXSD TAB: MDFEXSD "), e);
  }
}

// The ID decides which row is replaced, not the code: the same CODIGO under a new ID does not
// update the earlier row.
void TUtilsAtualizaBD::AlteraTraducaoExcecoes(int id, const QString& codigo, const QString& excecao,
                                              const QString& retorno)
{
  try {
    executaComParametros(*this,
                         QStringLiteral("UPDATE OR INSERT INTO TRADUCAOEXCECOES (ID, CODIGO, EXCECAO, RETORNO) "
                                        "VALUES (:ID, :CODIGO, :EXCECAO, :RETORNO) MATCHING (ID)"),
                         {{"ID", id}, {"CODIGO", codigo}, {"EXCECAO", excecao}, {"RETORNO", retorno}});
  } catch (const EErro& e) {
    reportaERelanca(QStringLiteral("AlteraTraducaoExcecoes TAB: TRADUCAOEXCECOES "), e);
  }
}

// ---- Training videos ----

void TUtilsAtualizaBD::PAtualizaVideosTreinamento(const QString& nomeForm, const QString& url)
{
  // The notice goes out before the write, so the form name is already shown if the address is then
  // refused.
  PInformaProgresso("Atualizando Vídeos Treinamento " + nomeForm, 1);
  PGravaVideoTreinamento(nomeForm, url);
}

// Keeps one address per form: a second call for the same NOME_FORM replaces the first.
void TUtilsAtualizaBD::PGravaVideoTreinamento(const QString& nomeForm, const QString& url)
{
  const QString titulo = QStringLiteral("Erro ao atualizar tabela \"VIDEOS_TREINAMENTO\"");
  try {
    // The address is checked before anything is written. The error is thrown inside the try, so a
    // refusal is reported under the same title as a database failure.
    if (!FLinkWebValido(url)) throw EErro("Endereço de vídeo recusado (somente http ou https): " + url);
    executaComParametros(*this,
                         QStringLiteral("UPDATE OR INSERT INTO VIDEOS_TREINAMENTO (NOME_FORM, URL_VIDEO) "
                                        "VALUES (:NOME_FORM, :URL_VIDEO) MATCHING (NOME_FORM)"),
                         {{"NOME_FORM", nomeForm}, {"URL_VIDEO", url}});
  } catch (const EErro& e) {
    // The cancel also runs after a refused address, when this method has started no transaction;
    // its own failure is ignored so that the original error is the one reported.
    try {
      PCancelaTransacao(1);
    } catch (const EErro&) {
    }
    reportaERelanca(titulo, e);
  }
}
