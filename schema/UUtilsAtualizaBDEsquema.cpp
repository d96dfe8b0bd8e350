// Schema operations: tables, columns, descriptions, domains, generators,
// indices, triggers and exceptions, each repeatable without harm.
//
// Firebird 3 refuses writes to its system tables, so domains, NOT NULL rules
// and descriptions are changed with DDL of the same effect (ALTER TABLE ...
// ALTER ... TYPE, ALTER ... SET/DROP NOT NULL, COMMENT ON).
#include "schema/UUtilsAtualizaBD.h"
#include "schema/UEstadosGuardados.h"
#include "schema/UCorpoGravado.h"
#include <QHash>
#include "schema/UCatalogoBanco.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsultasSomenteLeitura.h"
#include "core/bd/UConsulta.h"

namespace {

bool ehNotNull(const QString& notNull) { return notNull.toUpper() == QLatin1String("NOT NULL"); }

// The neutral value of a column type, as a literal: the blank for text, zero
// for numbers; empty for the other types.
QString valorNeutroDoTipo(int tipo, int subtipo)
{
  if (tipo == 14 || tipo == 37 || tipo == 40 || (tipo == 261 && subtipo == 1)) return QStringLiteral("''");
  if (tipo == 7 || tipo == 8 || tipo == 10 || tipo == 16 || tipo == 27) return QStringLiteral("0");
  return {};
}

// The value a new column on the domain gives the rows a table already has,
// when the domain refuses NULL and has no default; empty otherwise.
QString valorDoDominioObrigatorio(TConexaoBanco* conexao, const QString& dominio)
{
  TConsulta q(conexao);
  q.setSQL(QStringLiteral("SELECT RDB$FIELD_TYPE, RDB$FIELD_SUB_TYPE FROM RDB$FIELDS WHERE RDB$FIELD_NAME = :DOMINIO "
                          "AND RDB$NULL_FLAG = 1 AND RDB$DEFAULT_SOURCE IS NULL"));
  q.ParamByName("DOMINIO").setAsString(dominio.toUpper());
  q.Open();
  return q.IsEmpty() ? QString() : valorNeutroDoTipo(q.Fields(0).AsInteger(), q.Fields(1).AsInteger());
}

const char* textoTipoTrigger(int tipo)
{
  switch (tipo) {
  case ttBeforeInsert: return "BEFORE INSERT";
  case ttAfterInsert: return "AFTER INSERT";
  case ttBeforeUpdate: return "BEFORE UPDATE";
  case ttAfterUpdate: return "AFTER UPDATE";
  case ttBeforeDelete: return "BEFORE DELETE";
  case ttAfterDelete: return "AFTER DELETE";
  default: return "";
  }
}

// A held catalogue learns a column the object defined; one defined by a type
// instead of a domain, or with a rule other than NOT NULL, is read again.
void campoDefinido(TCatalogoBanco* catalogo, const QString& tabela, const QString& campo, const QString& dominio,
                   const QString& notNull, bool criaTabela)
{
  if (!catalogo) return;
  const QString regra = notNull.trimmed();
  if (!catalogo->existeDominio(TCatalogoBanco::nomeCatalogo(dominio)) || (!regra.isEmpty() && !ehNotNull(regra))) {
    catalogo->invalida();
    return;
  }
  const TCatalogoBanco::TDefinicaoCampo d{campo, dominio, ehNotNull(regra)};
  if (criaTabela) catalogo->tabelaCriada(tabela, {d});
  else catalogo->campoAdicionado(tabela, d);
}

} // namespace

// ---- Tables and columns ----

bool TUtilsAtualizaBD::fbAtualizaEstruturaTabela(const QString& tabela, const QString& campo, const QString& dominio,
                                                 const QString& complemento)
{
  TConsulta& q = QryTrabalho();
  q.Close();
  q.setConexao(conexao());
  q.setSQL("CREATE TABLE " + tabela + "(" + campo + " " + dominio + " " + complemento + ")");
  try {
    PExecutaTransacao(q);
  } catch (const EErro& e) {
    if (!e.mensagem().contains(QLatin1String("already exists")))
      PReportaErro("fbAtualizaEstruturaTabela TAB:" + tabela + " CAMP:" + campo, e.mensagem());
    throw;
  }
  campoDefinido(catalogo(), tabela, campo, dominio, complemento, true);
  registraTabelaCriada(tabela);
  return true;
}

QString TUtilsAtualizaBD::FDominioNoDicionario(const QString&, const QString&) { return {}; }

bool TUtilsAtualizaBD::existeIndiceMesmosCampos(const QString& tabela, const QString& campos,
                                                const QString& tipoRestricao)
{
  QStringList alvo;
  for (const QString& c : campos.split(',')) alvo << c.trimmed().toUpper();
  TConsulta q(conexao());
  q.setSQL(QStringLiteral("SELECT I.RDB$INDEX_NAME, TRIM(S.RDB$FIELD_NAME) FROM RDB$INDICES I "
                          "JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = I.RDB$INDEX_NAME "
                          "WHERE I.RDB$RELATION_NAME = :T AND (CAST(:R AS VARCHAR(20)) = '' OR EXISTS (SELECT 1 FROM "
                          "RDB$RELATION_CONSTRAINTS RC WHERE RC.RDB$INDEX_NAME = I.RDB$INDEX_NAME "
                          "AND RC.RDB$CONSTRAINT_TYPE = :R)) ORDER BY I.RDB$INDEX_NAME, S.RDB$FIELD_POSITION"));
  q.ParamByName("T").setAsString(tabela.trimmed().toUpper());
  q.ParamByName("R").setAsString(tipoRestricao);
  q.Open();
  QHash<QString, QStringList> indices;
  QStringList ordem;
  for (q.First(); !q.Eof(); q.Next()) {
    const QString nome = q.Fields(0).AsString().trimmed();
    if (!indices.contains(nome)) ordem << nome;
    indices[nome] << q.Fields(1).AsString();
  }
  for (const QString& nome : ordem)
    if (indices.value(nome) == alvo) return true;
  return false;
}

bool TUtilsAtualizaBD::fbAtualizaEstruturaCampo(const QString& tabela, const QString& campo,
                                                const QString& dominioPedido, const QString& notNull,
                                                const QString& valorDefault, bool alteraNulo,
                                                const QString& descricaoTabela, const QString& descricaoCampo)
{
  // A column of the dictionary keeps the dictionary's domain: a step never
  // narrows or retypes it.
  const QString dominioDicionario = FDominioNoDicionario(tabela, campo);
  const QString& dominio = dominioDicionario.isEmpty() ? dominioPedido : dominioDicionario;
  try {
    PInformaProgresso("Campo: " + campo + " Tabela: " + tabela, 1);
    const bool temDefault = !valorDefault.trimmed().isEmpty();

    if (!FVerificaExiste({}, tabela, tvTabela)) {
      fbAtualizaEstruturaTabela(tabela, campo, dominio, notNull);
      // The new table has no rows: filling NULLs with the default only
      // matters when there is a default to fill with.
      if (temDefault) fbAtualizaDados("A", tabela, campo + " = " + QuotedStr(valorDefault), campo + " IS NULL");
      // The descriptions go in at once, so that a table created by a run is
      // complete after that run.
      VerificaDescricaoTabela(tabela, descricaoTabela);
      VerificaDescricaoCampo(campo, tabela, descricaoCampo);
      return true;
    }

    VerificaDescricaoTabela(tabela, descricaoTabela);

    if (!FVerificaExiste(dominio, {}, tvDominio)) {
      PInformaProgresso("Dominio Não Existe \"" + dominio + "\". Atualizações serão canceladas", 1);
      PReportaErro(QStringLiteral("fbAtualizaEstruturaCampo"), "Exceção: Dominio não existe " + dominio);
      return false;
    }

    const QString titulo = "fbAtualizaEstruturaCampo TAB:" + tabela + " CAMP:" + campo;
    bool alterou = false;
    if (!FVerificaExiste(campo, tabela, tvCampo)) {
      // A NOT NULL column without a default cannot be added to a table that
      // has rows: it is added nullable, filled, then made NOT NULL.
      const bool emDuasEtapas = ehNotNull(notNull) && !temDefault && !criadaNoLote(tabela) &&
                                contagem("SELECT FIRST 1 1 FROM " + tabela) > 0;
      // A domain that itself refuses NULL (the code domains) cannot take a
      // new column on a table with rows either: the rows get the blank (or
      // zero) as the column's default for the addition, which is then dropped,
      // so the column ends as the domain defines it.
      const QString branco = !temDefault && !criadaNoLote(tabela) ? valorDoDominioObrigatorio(conexao(), dominio) : QString();
      const bool comBranco = !branco.isEmpty() && contagem("SELECT FIRST 1 1 FROM " + tabela) > 0;
      // The rows take the default only once the addition is committed.
      if (comBranco) exigeForaDoLote();
      const QString sql = "ALTER TABLE " + tabela + " ADD " + campo + " " + dominio +
                          (temDefault ? " DEFAULT " + QuotedStr(valorDefault)
                           : comBranco ? " DEFAULT " + branco
                                       : QString()) +
                          " " + (emDuasEtapas ? QString() : notNull);
      try {
        executaProprio(sql);
        if (comBranco) executaProprio("ALTER TABLE " + tabela + " ALTER " + campo + " DROP DEFAULT");
      } catch (const EErro& e) {
        reportaERelanca(titulo, e);
      }
      campoDefinido(catalogo(), tabela, campo, dominio, emDuasEtapas ? QString() : notNull, false);
      if (emDuasEtapas) fbAtualizaNotNull(tabela, campo, notNull);
      alterou = true;
    } else if (FDominioCampo(tabela, campo) != dominio.toUpper()) {
      try {
        executaProprio("ALTER TABLE " + tabela + " ALTER " + campo + " TYPE " + dominio);
      } catch (const EErro& e) {
        reportaERelanca(titulo, e);
      }
      if (TCatalogoBanco* c = catalogo()) c->dominioDoCampo(tabela, campo, dominio);
      alterou = true;
    } else {
      const bool ehObrigatorio = FVerificaExiste(campo, tabela, tvCampoNotNull);
      const bool precisaMudar = ehNotNull(notNull) ? !ehObrigatorio : ehObrigatorio;
      if (precisaMudar && alteraNulo) {
        fbAtualizaNotNull(tabela, campo, notNull, valorDefault);
        alterou = true;
      }
    }

    VerificaDescricaoCampo(campo, tabela, descricaoCampo);

    if (alterou && !valorDefault.isEmpty() && !criadaNoLote(tabela)) {
      if (contagem(" SELECT COUNT(*) QTD FROM " + tabela + "   WHERE " + campo + " IS NULL") > 0)
        fbAtualizaDados("A", tabela, campo + " = " + QuotedStr(valorDefault), campo + " IS NULL");
    }
    return true;
  } catch (const EErro& e) {
    reportaERelanca("AtualizaEstruturaCampo:" + tabela + "|" + campo, e);
  }
}

bool TUtilsAtualizaBD::fbAtualizaCampo(const QString& tabela, const QString& campo, const QString& dominio,
                                       const QString& notNull, const QString& valorDefault,
                                       const QString& descricaoTabela, const QString& descricaoCampo)
{
  return fbAtualizaEstruturaCampo(tabela, campo, dominio, notNull, valorDefault, true, descricaoTabela, descricaoCampo);
}

bool TUtilsAtualizaBD::fbAtualizaNotNull(const QString& tabela, const QString& campo, const QString& notNull,
                                         const QString& preenchimento)
{
  const QString titulo = "fbAtualizaNotNull TAB:" + tabela + " CAMP:" + campo;
  try {
    if (ehNotNull(notNull)) {
      // NULLs first: the engine refuses NOT NULL on a column that holds them.
      if (!criadaNoLote(tabela) && contagem("SELECT COUNT(*) FROM " + tabela + " WHERE " + campo + " IS NULL") > 0) {
        QString valor;
        if (!preenchimento.isEmpty()) {
          valor = QuotedStr(preenchimento);
        } else {
          TConsulta q(conexao());
          q.setSQL(QStringLiteral(
            "SELECT RF.RDB$DEFAULT_SOURCE AS DEFCAMPO, F.RDB$DEFAULT_SOURCE AS DEFDOMINIO, "
            "F.RDB$FIELD_TYPE AS TIPO, F.RDB$FIELD_SUB_TYPE AS SUBTIPO "
            "FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
            "WHERE RF.RDB$RELATION_NAME = :TABELA AND RF.RDB$FIELD_NAME = :CAMPO"));
          q.ParamByName("TABELA").setAsString(tabela.toUpper());
          q.ParamByName("CAMPO").setAsString(campo.toUpper());
          q.Open();
          if (!q.IsEmpty()) {
            QString padrao = q.FieldByName("DEFCAMPO").AsString().trimmed();
            if (padrao.isEmpty()) padrao = q.FieldByName("DEFDOMINIO").AsString().trimmed();
            if (padrao.startsWith(QLatin1String("DEFAULT"), Qt::CaseInsensitive)) padrao = padrao.mid(7).trimmed();
            if (!padrao.isEmpty() && padrao.compare(QLatin1String("NULL"), Qt::CaseInsensitive) != 0)
              valor = padrao;
            else
              valor = valorNeutroDoTipo(q.FieldByName("TIPO").AsInteger(), q.FieldByName("SUBTIPO").AsInteger());
          }
        }
        // Without a value to fill with, the engine's refusal is the report.
        if (!valor.isEmpty()) fbAtualizaDados("A", tabela, campo + " = " + valor, campo + " IS NULL");
      }
      try {
        executaProprio("ALTER TABLE " + tabela + " ALTER " + campo + " SET NOT NULL");
      } catch (const EErro& e) {
        reportaERelanca(titulo, e);
      }
      if (TCatalogoBanco* c = catalogo()) c->nuloDoCampo(tabela, campo, true);
    } else {
      try {
        executaProprio("ALTER TABLE " + tabela + " ALTER " + campo + " DROP NOT NULL");
      } catch (const EErro& e) {
        reportaERelanca(titulo, e);
      }
      if (TCatalogoBanco* c = catalogo()) c->nuloDoCampo(tabela, campo, false);
    }
    return true;
  } catch (const EErro& e) {
    reportaERelanca("fbAtualizaNotNull:" + tabela + "|" + campo, e);
  }
}

void TUtilsAtualizaBD::PExcluiCampo(const QString& tabela, const QString& campo)
{
  if (!FVerificaExiste(campo, tabela, tvCampo)) return;
  // The reports' view of the table reads its columns: it goes first, and the
  // report runner makes it again when a report asks for it.
  const QString visao = FVisaoRelatorio(tabela);
  if (FVerificaExiste({}, visao, tvTabela)) {
    executaProprio("DROP VIEW " + visao);
    catalogoAlterado();
  }
  executaProprio("Alter table " + tabela + " Drop " + campo);
  if (TCatalogoBanco* c = catalogo()) c->campoExcluido(tabela, campo);
}

// ---- Descriptions ----

void TUtilsAtualizaBD::VerificaDescricaoTabela(const QString& tabela, const QString& descricao)
{
  if (descricao.isEmpty() || FVerificaExiste({}, tabela, tvDescricaoTabela, descricao)) return;
  try {
    executaProprio("COMMENT ON TABLE " + tabela + " IS " + QuotedStr(descricao));
  } catch (const EErro& e) {
    reportaERelanca("VerificaDescricaoTabela TAB:" + tabela, e);
  }
  if (TCatalogoBanco* c = catalogo()) c->descricaoTabela(tabela, descricao);
}

void TUtilsAtualizaBD::VerificaDescricaoCampo(const QString& campo, const QString& tabela, const QString& descricao)
{
  if (descricao.isEmpty() || FVerificaExiste(campo, tabela, tvDescricaoCampo, descricao)) return;
  try {
    executaProprio("COMMENT ON COLUMN " + tabela + "." + campo + " IS " + QuotedStr(descricao));
  } catch (const EErro& e) {
    reportaERelanca("VerificaDescricaoCampo TAB:" + tabela + " CAMP:" + campo, e);
  }
  if (TCatalogoBanco* c = catalogo()) c->descricaoCampo(tabela, campo, descricao);
}

void TUtilsAtualizaBD::fbAtualizaDescricaoCampo(const QString& campo, const QString& tabela, const QString& descricao)
{
  try {
    PConfirmaTransacao(1);
    PIniciaTransacao(1);
    PInformaProgresso("Alterando Campo " + campo + " da tabela " + tabela, 1);
    if (FVerificaExiste(campo, tabela, tvCampo)) {
      try {
        executaProprio("COMMENT ON COLUMN " + tabela + "." + campo + " IS " + QuotedStr(descricao));
      } catch (const EErro& e) {
        reportaERelanca("fbAtualizaDescricaoCampo TAB:" + tabela + " CAMP:" + campo, e);
      }
      if (TCatalogoBanco* c = catalogo()) c->descricaoCampo(tabela, campo, descricao);
    }
    PConfirmaTransacao(1);
  } catch (const EErro& e) {
    reportaERelanca("fbAtualizaDescricaoCampo:" + tabela + "|" + campo, e);
  }
}

// ---- Domains ----

bool TUtilsAtualizaBD::fbAtualizaEstruturaDominio(const QString& dominio, const QString& tipo, const QString& complemento)
{
  try {
    if (!FVerificaExiste(dominio, {}, tvDominio)) {
      try {
        executaProprio("CREATE DOMAIN " + dominio + " AS " + tipo + " " + complemento);
      } catch (const EErro& e) {
        reportaERelanca("fbAtualizaEstruturaDominio DOM:" + dominio, e);
      }
      if (TCatalogoBanco* c = catalogo()) c->dominioCriado(dominio);
    }
    return true;
  } catch (const EErro& e) {
    reportaERelanca("fbAtualizaEstruturaDominio:" + dominio, e);
  }
}

// ---- Generators ----

bool TUtilsAtualizaBD::fbAtualizaGenerator(const QString& generator, qint64 valor)
{
  PConfirmaTransacao(1);
  PInformaProgresso("Criando Generator " + generator, 1);
  if (!FVerificaExiste(generator, {}, tvGenerator)) {
    try {
      executaProprio("Create Generator " + generator);
    } catch (const EErro& e) {
      reportaERelanca("fbAtualizaGenerator GEN:" + generator, e);
    }
  }
  if (valor != 0) return fbAtualizaValorGenerator(generator, valor);
  return true;
}

bool TUtilsAtualizaBD::fbAtualizaValorGenerator(const QString& generator, qint64 valor)
{
  try {
    TConsulta q(conexao());
    q.setSQL("Select Gen_Id(" + generator + ",0) As Valor From Rdb$DataBase");
    q.Open();
    if (q.FieldByName("VALOR").AsLargeInt() < valor) {
      try {
        executaProprio("SET GENERATOR " + generator + " TO " + QString::number(valor));
      } catch (const EErro& e) {
        reportaERelanca("FbAtualizaGenerator GEN:" + generator, e);
      }
    }
    return true;
  } catch (const EErro& e) {
    reportaERelanca("FbAtualizaGenerator:" + generator, e);
  }
}

// ---- Indices ----

bool TUtilsAtualizaBD::fbAtualizaEstruturaIndex(const QString& indice, const QString& tabela, const QString& campos,
                                                bool unico, bool descendente, bool mesmoRepetido)
{
  const QString cauda = "TAB:" + tabela + " CAMP:" + campos;
  try {
    PConfirmaTransacao(1);
    PInformaProgresso("Alterando Indice " + indice + " da tabela " + tabela, 1);
    if (!mesmoRepetido && !FVerificaExiste(indice, tabela, tvIndice) && FEvitaDuplicarIndices() &&
        existeIndiceMesmosCampos(tabela, campos))
      return true; // the table has it already under another name
    if (!FVerificaExiste(indice, tabela, tvIndice)) {
      QString sql;
      if (unico && descendente) sql = "CREATE UNIQUE DESCENDING INDEX ";
      else if (unico) sql = "CREATE UNIQUE INDEX ";
      else sql = "CREATE INDEX ";
      try {
        executaProprio(sql + indice + " ON " + tabela + "(" + campos + ")");
      } catch (const EErro& e) {
        reportaERelanca("fbAtualizaEstruturaIndex " + cauda, e);
      }
      if (TCatalogoBanco* c = catalogo()) c->indiceCriado(indice, tabela, campos);
    } else if (!FIndiceMesmosCampos(indice, campos)) {
      try {
        executaProprio("ALTER INDEX " + indice + " INACTIVE");
      } catch (const EErro& e) {
        reportaERelanca("fbAtualizaEstruturaIndex/ALTER INDEX " + cauda, e);
      }
      try {
        executaProprio("DROP INDEX " + indice);
      } catch (const EErro& e) {
        reportaERelanca("fbAtualizaEstruturaIndex/DROP INDEX " + cauda, e);
      }
      if (TCatalogoBanco* c = catalogo()) c->indiceExcluido(indice);
      fbAtualizaEstruturaIndex(indice, tabela, campos, unico, false, mesmoRepetido);
    }
    return true;
  } catch (const EErro& e) {
    reportaERelanca("fbAtualizaEstruturaIndex:" + tabela + "|" + campos, e);
  }
}

void TUtilsAtualizaBD::ReCalculaIndice(const QString& tabela)
{
  TConsulta q(conexao());
  q.setSQL(QStringLiteral(" SELECT RDB$INDEX_NAME AS NOME FROM RDB$INDICES  WHERE RDB$RELATION_NAME = :TABELA"));
  q.ParamByName("TABELA").setAsString(tabela);
  q.Open();
  for (q.First(); !q.Eof(); q.Next()) {
    const QString indice = q.FieldByName("NOME").AsString().trimmed();
    try {
      executaProprio("SET STATISTICS INDEX " + indice);
    } catch (const EErro& e) {
      reportaERelanca("ReCalculaIndice TAB:" + tabela + " Indice:" + indice, e);
    }
  }
}

// ---- Triggers ----

bool TUtilsAtualizaBD::fbAtualizaTrigger(const QString& tabela, const QString& trigger, int tipo, const QString& corpo)
{
  try {
    TConsulta& q = QryTrabalho();
    q.Close();
    q.setParamCheck(false);
    q.setConexao(conexao());
    q.SQL().Clear();

    QString sql;
    const bool catalogoEmDia = catalogoRodadaEmDia();
    const bool existe = FVerificaExiste(trigger, tabela, tvTrigger);
    if (tipo == ttExcluir) {
      if (existe) sql = "DROP TRIGGER " + trigger;
    } else if (!existe) {
      sql = "CREATE TRIGGER " + trigger + " FOR " + tabela + "\rACTIVE " + textoTipoTrigger(tipo) +
            " POSITION 0 \rAS \r" + corpo;
    } else {
      sql = "ALTER TRIGGER " + trigger + "\rACTIVE " + textoTipoTrigger(tipo) + " POSITION 0 \rAS \r" + corpo;
    }
    if (!sql.isEmpty()) {
      q.setSQL(sql);
      try {
        PExecutaTransacao(q);
      } catch (const EErro& e) {
        reportaERelanca("fbAtualizaTrigger TAB:" + tabela + " TRIGGER:" + trigger, e);
      }
      if (TCatalogoBanco* c = catalogo()) {
        if (tipo == ttExcluir) c->triggerExcluido(trigger);
        else if (!existe) c->triggerCriado(trigger, tabela);
      }
      // A trigger rewritten in place keeps its name and table, all the
      // catalogue holds of it (not its kind or body): the run's catalogue,
      // current before, stays so (a step rewrites one at every update).
      if (catalogoEmDia && existe && tipo != ttExcluir) mantemCatalogoRodada();
    }
    return true;
  } catch (const EErro& e) {
    reportaERelanca("fbAtualizaTrigger:" + tabela + "|" + trigger, e);
  }
}

void TUtilsAtualizaBD::PAtivaTriggers(const QString& tabela, bool ativo)
{
  // On the engine's own connection, so that a database being created apart
  // from the configured one is switched consistently. The triggers switched
  // off are written down in the database in the same transaction, with the
  // state they had, so that a run cut short leaves them for the next run to
  // put back; switching on puts back what is written down for the table, so
  // a trigger that was deliberately inactive stays inactive.
  // Its transactions commit on their own terms, which know nothing of a batch.
  exigeForaDoLote();
  TConexaoBanco* cn = conexao();
  // Switching triggers on or off changes nothing the run's catalogue holds.
  const bool catalogoEmDia = catalogoRodadaEmDia();
  QStringList alvo;
  try {
    if (ativo) {
      alvo = estados_atualizacao::FTriggersGuardados(cn, tabela);
      estados_atualizacao::PReligaTriggers(cn, alvo);
    } else {
      alvo = estados_atualizacao::PDesligaTriggers(cn, estados_atualizacao::FTriggersAtivos(cn, tabela));
    }
  } catch (const EErro& e) {
    reportaERelanca("PAtivaTriggers TAB:" + tabela.toUpper(), e);
  }
  if (catalogoEmDia && !alvo.isEmpty()) mantemCatalogoRodada();
}

void TUtilsAtualizaBD::PRestauraEstadosGuardados()
{
  exigeForaDoLote();
  // Tried once more when it fails: a trigger left off stops the work it does.
  for (int tentativa = 1;; ++tentativa) {
    try {
      // Made here, at the start of a run, so that every database that went
      // through an update has it, whether or not the run switched anything.
      estados_atualizacao::PGaranteTabela(conexao());
      estados_atualizacao::PRestauraTriggers(conexao());
      PRestauraIntegracao();
      return;
    } catch (const EErro& e) {
      if (tentativa < 2) continue;
      PReportaErro(QStringLiteral("PRestauraEstadosGuardados"), "Exceção: " + e.mensagem());
      return;
    }
  }
}

QString TUtilsAtualizaBD::FGuardaValorParaLimpar(const QString& tabela, const QString& coluna)
{
  bool guardado = false;
  const QString anterior = estados_atualizacao::FValorGuardado(conexao(), tabela, coluna, &guardado);
  if (guardado) return anterior;
  const QString valor = FRetornaValorCampo(tabela, coluna, {});
  if (valor.isEmpty()) return valor;
  try {
    estados_atualizacao::PGuardaValor(conexao(), tabela, coluna, valor);
  } catch (const EErro& e) {
    reportaERelanca("FGuardaValorParaLimpar TAB:" + tabela + " CAMPO:" + coluna, e);
  }
  return valor;
}

// ---- Exceptions ----

bool TUtilsAtualizaBD::fbAtualizaException(const QString& excecao, const QString& mensagem)
{
  try {
    const bool existe = FVerificaExiste(excecao, {}, tvExcecao);
    if (existe && FExcecaoJaGravada(m_conexao, excecao, mensagem)) return true;
    const QString sql = (existe ? "ALTER EXCEPTION " : "CREATE EXCEPTION ") +
                        excecao + QuotedStr(mensagem);
    try {
      executaProprio(sql, false);
    } catch (const EErro& e) {
      PReportaErro("fbAtualizaException EXCEPTION:" + excecao, " Exceção: " + e.mensagem());
      throw;
    }
    return true;
  } catch (const EErro& e) {
    reportaERelanca("fbAtualizaException:" + excecao, e);
  }
}
