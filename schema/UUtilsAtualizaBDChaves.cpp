// Keys and constraints: primary keys (with the offline-integration triggers
// that follow them), unique constraints and foreign keys.
#include "schema/UUtilsAtualizaBD.h"
#include "schema/UConstraint.h"
#include "schema/UCatalogoBanco.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include <QRegularExpression>

namespace {
QStringList separaCampos(const QString& campos)
{
  QStringList r;
  for (const QString& c : campos.split(','))
    if (!c.trimmed().isEmpty()) r << c.trimmed();
  return r;
}
} // namespace

bool TUtilsAtualizaBD::fbCriaConstraint(const QString& tipo, const QString& nome, const QString& campos,
                                        const QString& tabela, const QString& camposReferencia,
                                        const QString& tabelaReferencia)
{
  return fbAtualizaEstruturaConstraint(tipo, nome, campos, tabela, camposReferencia, tabelaReferencia, true, {});
}

bool TUtilsAtualizaBD::fbAtualizaEstruturaConstraint(const QString& tipo, const QString& nome, const QString& campos,
                                                     const QString& tabela, const QString& camposReferencia,
                                                     const QString& tabelaReferencia, bool reporta, const QString&)
{
  PInformaProgresso("Alterando Indice " + nome + " da tabela " + tabela, 1);
  PConfirmaTransacao(1);
  const bool existe = FVerificaExiste(nome, tabela, tvConstraint);
  // A key or unique constraint the table has on the same columns under
  // another name is not made twice.
  if (!existe && FEvitaDuplicarIndices() && (tipo == QLatin1String("PK") || tipo == QLatin1String("UNQ")) &&
      existeIndiceMesmosCampos(tabela, campos, tipo == QLatin1String("PK") ? QStringLiteral("PRIMARY KEY")
                                                                           : QStringLiteral("UNIQUE")))
    return true;

  if (tipo == QLatin1String("PK")) {
    // A key already as asked needs no transaction.
    if (existe && FChavePrimariaMesmosCampos(nome, campos)) return true;
    PIniciaTransacao(1);
    if (!existe) {
      for (const QString& campo : separaCampos(campos))
        if (!FVerificaExiste(campo, tabela, tvCampoNotNull)) fbAtualizaNotNull(tabela, campo, QStringLiteral("NOT NULL"));
      try {
        PIniciaTransacao(1);
        PConfirmaTransacao(1);
        PIniciaTransacao(1);
        TConsulta q(conexao());
        q.setSQL("ALTER TABLE " + tabela + " ADD CONSTRAINT " + nome + " PRIMARY KEY (" + campos + ")");
        q.ExecSQL();
        PConfirmaTransacao(1);
        if (TCatalogoBanco* c = catalogo()) c->constraintCriada(nome, QStringLiteral("PRIMARY KEY"), tabela, campos);
        AtualizaTriggersOffline(tabela, campos);
      } catch (const EErro& e) {
        if (reporta && !e.mensagem().toUpper().contains(QLatin1String("ALREADY EXIST")))
          PReportaErro("fbAtualizaEstruturaConstraint TAB:" + tabela + " CAMP:" + nome,
                       "Exceção: " + FMensagemChaveDuplicada(tabela, e.mensagem()));
        try { PCancelaTransacao(1); } catch (const EErro&) {}
        throw;
      }
      return true;
    }
    try {
      PIniciaTransacao(1);
      PAtualizaChavesMvIntegGeral(tabela, campos);
      TConsulta q(conexao());
      q.setSQL("ALTER TABLE " + tabela + " DROP CONSTRAINT " + nome);
      q.ExecSQL();
      PConfirmaTransacao(1);
      if (TCatalogoBanco* c = catalogo()) c->constraintExcluida(nome);
    } catch (const EErro& e) {
      if (reporta)
        PReportaErro("fbAtualizaEstruturaConstraint TAB:" + tabela + " CAMP:" + nome, "Exceção: " + e.mensagem());
      try { PCancelaTransacao(1); } catch (const EErro&) {}
      throw;
    }
    return fbCriaConstraint(tipo, nome, campos, tabela, camposReferencia, tabelaReferencia);
  }

  QString sql, tipoCatalogo;
  if (tipo == QLatin1String("UNQ")) {
    if (!existe) sql = "ALTER TABLE " + tabela + " ADD CONSTRAINT " + nome + " UNIQUE (" + campos + ")";
    tipoCatalogo = QStringLiteral("UNIQUE");
  } else if (!integracaoOffline() && !existe) {
    sql = "ALTER TABLE " + tabela + " ADD CONSTRAINT " + nome + " FOREIGN KEY (" + campos + ") REFERENCES " +
          tabelaReferencia + " (" + camposReferencia + ")";
    tipoCatalogo = QStringLiteral("FOREIGN KEY");
  }
  if (sql.isEmpty()) return true; // nothing to do
  try {
    PIniciaTransacao(1);
    TConsulta q(conexao());
    q.setSQL(sql);
    q.ExecSQL();
    PConfirmaTransacao(1);
    if (TCatalogoBanco* c = catalogo()) c->constraintCriada(nome, tipoCatalogo, tabela, campos);
  } catch (const EErro& e) {
    if (reporta)
      PReportaErro("fbAtualizaEstruturaConstraint TAB:" + tabela + " CONST:" + nome, "Exceção: " + e.mensagem());
    try { PCancelaTransacao(1); } catch (const EErro&) {}
    throw;
  }
  return true;
}

bool TUtilsAtualizaBD::fbExcluiEstruturaConstraint(const QString& nome, const QString& tabela)
{
  try {
    PInformaProgresso("Alterando Indice " + nome + " da tabela " + tabela, 1);
    if (FVerificaExiste(nome, tabela, tvConstraint)) {
      try {
        executaProprio("ALTER TABLE " + tabela + " DROP CONSTRAINT " + nome);
      } catch (const EErro& e) {
        reportaERelanca("fbAtualizaEstruturaConstraint TAB:" + tabela + " CAMP:" + nome, e);
      }
      if (TCatalogoBanco* c = catalogo()) c->constraintExcluida(nome);
    }
    return true;
  } catch (const EErro& e) {
    reportaERelanca("fbAtualizaEstruturaConstraint:" + tabela + "|" + nome, e);
  }
}

void TUtilsAtualizaBD::PExcluiConstraint(const QString& tabela, const QString& nome)
{
  if (tabela.trimmed().isEmpty() || nome.trimmed().isEmpty()) return;
  try {
    executaProprio("ALTER TABLE " + tabela.trimmed() + " DROP CONSTRAINT " + nome.trimmed());
  } catch (const EErro& e) {
    reportaERelanca("PExcluiConstraint Tabela:" + tabela + " Nome Indice:" + nome, e);
  }
  if (TCatalogoBanco* c = catalogo()) c->constraintExcluida(nome);
}

void TUtilsAtualizaBD::PExcluirPK(const QString& tabela)
{
  TConsulta q(conexao());
  q.setSQL(QStringLiteral("SELECT RDB$CONSTRAINT_NAME FROM RDB$RELATION_CONSTRAINTS "
                          "WHERE RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' AND RDB$RELATION_NAME = :VERIFICATABELA"));
  q.ParamByName("VERIFICATABELA").setAsString(tabela.toUpper());
  q.Open();
  if (q.IsEmpty()) return;
  const QString nome = q.Fields(0).AsString().trimmed();
  if (nome == "PK_" + tabela) return;
  try {
    executaProprio("ALTER TABLE " + tabela + " DROP CONSTRAINT " + nome);
  } catch (const EErro& e) {
    reportaERelanca("pexcluirpk  TAB:" + tabela + " Nome PK:" + nome, e);
  }
  if (TCatalogoBanco* c = catalogo()) c->constraintExcluida(nome);
}

void TUtilsAtualizaBD::AtualizaTriggersOffline(const QString& tabela, const QString& campos)
{
  if (campos.isEmpty()) return;
  // (Blanks around the list separate nothing.)
  const QStringList itens = campos.trimmed().split(QRegularExpression(QStringLiteral("[,\\s]+")));
  QStringList novos, antigos;
  bool algum = false;
  for (int i = 0; i < 10; ++i) {
    const QString item = i < itens.size() ? itens[i].trimmed() : QString();
    if (!item.isEmpty()) {
      novos << "NEW." + item;
      antigos << "OLD." + item;
      algum = true;
    } else {
      novos << QStringLiteral("''");
      antigos << QStringLiteral("''");
    }
  }
  if (!algum) return;

  const auto chamada = [&](const char* acao, const QString& tab, const QStringList& valores) {
    return QStringLiteral("EXECUTE PROCEDURE PGRAVA_MVINTEGGERAL('%1', %2, %3); ")
      .arg(QLatin1String(acao), QuotedStr(tab), valores.join(", "));
  };

  // The integration triggers are named after the table: a table whose name
  // leaves no room for the suffix within the engine's 31 characters has none.
  if (tabela.size() + 4 > 31) return;
  try {
    PIniciaTransacao(1);
    if (FVerificaExiste(tabela + "_INC", tabela, tvTrigger))
      fbAtualizaTrigger(tabela, tabela + "_INC", ttAfterInsert, "BEGIN\r   " + chamada("I", tabela, novos) + "\rEND");

    if (FVerificaExiste(tabela + "_ALT", tabela, tvTrigger)) {
      const QString t = tabela.toUpper();
      QString corpo;
      if (t == QLatin1String("MVGERAL")) {
        corpo = "IF ((OLD.TURNO IS NULL OR OLD.TURNO <> '%') AND (NEW.TURNO IS NULL OR NEW.TURNO <> '%')) THEN\rBEGIN\r"
                "IF (OLD.CODIGOAGENTE <> NEW.CODIGOAGENTE) THEN\r   " +
                chamada("E", QStringLiteral("MVGERAL"), antigos) + "\r   " +
                chamada("A", QStringLiteral("MVGERAL"), novos) + "\rEND";
      } else if (t == QLatin1String("PEDIDOC") || t == QLatin1String("PEDIDOI") || t == QLatin1String("PEDIDOCCOMPL") ||
                 t == QLatin1String("PEDIDOICOMPL")) {
        corpo = "IF ((OLD.FLAGINTEGRACAO IS NULL OR OLD.FLAGINTEGRACAO <> '%') AND "
                "(NEW.FLAGINTEGRACAO IS NULL OR NEW.FLAGINTEGRACAO <> '%')) THEN\rBEGIN\r"
                "IF (OLD.CODCLIENTE <> NEW.CODCLIENTE) THEN\r   " +
                chamada("E", tabela, antigos) + "\r   " + chamada("A", tabela, novos) + "\rEND";
      } else if (t == QLatin1String("OCITENS")) {
        corpo = "   " + chamada("E", QStringLiteral("OCITENS"), antigos) + "\r   " +
                chamada("I", QStringLiteral("OCITENS"), novos);
      } else {
        corpo = "   " + chamada("A", tabela, novos);
      }
      fbAtualizaTrigger(tabela, tabela + "_ALT", ttAfterUpdate, "BEGIN\r" + corpo + "\rEND");
    }

    if (FVerificaExiste(tabela + "_EXC", tabela, tvTrigger))
      fbAtualizaTrigger(tabela, tabela + "_EXC", ttAfterDelete, "BEGIN\r   " + chamada("E", tabela, antigos) + "\rEND");

    // Pending queue rows still written in an older key order (a database
    // without the queue has none to put in order).
    const QString t = tabela.toUpper();
    if (!tabelaExiste(QStringLiteral("MVINTEGGERAL"))) {
      // nothing queued
    } else if (t == QLatin1String("ENCERRA"))
      PExecutaSQL("UPDATE MVINTEGGERAL SET CHAVE0 = CHAVE2, CHAVE1 = CHAVE0, CHAVE2 = CHAVE1 "
                  "WHERE TABELA = 'ENCERRA' AND CHAR_LENGTH(CHAVE0) = 4 AND CHAR_LENGTH(CHAVE1) = 6 "
                  "AND CHAR_LENGTH(CHAVE2) = 2",
                  QStringLiteral("Falha ao atualizar sequencia Encerra na MVINTEGGERAL."), true);
    else if (t == QLatin1String("VENDPDV"))
      PExecutaSQL("UPDATE MVINTEGGERAL SET CHAVE0 = CHAVE5, CHAVE1 = CHAVE0, CHAVE2 = CHAVE1, CHAVE3 = CHAVE2, "
                  "CHAVE4 = CHAVE3, CHAVE5 = CHAVE4, CHAVE6 = CHAVE6 "
                  "WHERE TABELA = 'VENDPDV' AND CHAR_LENGTH(CHAVE0) = 4 AND CHAR_LENGTH(CHAVE1) = 6 "
                  "AND CHAR_LENGTH(CHAVE2) = 3 AND CHAR_LENGTH(CHAVE3) = 6 AND CHAR_LENGTH(CHAVE4) = 4 "
                  "AND CHAR_LENGTH(CHAVE5) = 2 AND CHAR_LENGTH(CHAVE6) IN (1, 2)",
                  QStringLiteral("Falha ao atualizar sequencia VENDPDV na MVINTEGGERAL."), true);
    else if (t == QLatin1String("MVGERAL"))
      PExecutaSQL("UPDATE MVINTEGGERAL SET CHAVE0 = CHAVE0, CHAVE1 = CHAVE4, CHAVE2 = CHAVE5, CHAVE3 = CHAVE7, "
                  "CHAVE4 = CHAVE1, CHAVE5 = CHAVE2, CHAVE6 = CHAVE3, CHAVE7 = CHAVE6 "
                  "WHERE TABELA = 'MVGERAL' AND CHAR_LENGTH(CHAVE0) = 2 AND CHAR_LENGTH(CHAVE1) = 6 "
                  "AND CHAR_LENGTH(CHAVE2) = 4 AND CHAR_LENGTH(CHAVE4) = 1 AND CHAR_LENGTH(CHAVE6) = 2 "
                  "AND CHAR_LENGTH(CHAVE8) IN (1, 2)",
                  QStringLiteral("Falha ao atualizar sequencia MVGERAL na MVINTEGGERAL."), true);
    PConfirmaTransacao(1);
  } catch (const EErro& e) {
    try { PCancelaTransacao(1); } catch (const EErro&) {}
    PReportaErro(QStringLiteral("AtualizaTriggersOffline"), "Erro ao atualizar triggers o Offline: " + e.mensagem());
    throw;
  }
}

void TUtilsAtualizaBD::PAtualizaChavesMvIntegGeral(const QString& tabela, const QString& campos)
{
  TConstraintDao dao(conexao());
  dao.AtualizaChaveIntegracao(tabela, campos);
  // It may have rebuilt the table's integration triggers.
  catalogoAlterado();
}
