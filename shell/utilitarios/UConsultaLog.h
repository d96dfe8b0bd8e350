#pragma once
// The audit-trail search: the rows of MOVLOG written by every module and the
// DAV configuration log LOGCONFIGDAV (shown as table "PARAMDAV", action
// "Configuração", module "DAV", key = the log ID), by period and optionally
// user, module, table, key and action, ordered together by date and time.
// Every filter restricts both parts of the result and is bound as a
// parameter. It reads only.
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

class TConexaoBanco;
class TConsulta;
class TPrintFast;

struct TFiltroLog {
  QString usuario;
  QDate dataIni;  // invalid: 01/01/1950
  QDate dataFim;  // invalid: 31/12/2999
  QString modulo; // empty: every module and the DAV log
  QString nomeTab;
  QString chave;
  bool buscaParcial = false;
  QString acao;
};

class TConsultaLog {
public:
  // The module codes the module box accepts.
  static const QStringList& FModulos();
  // Empty or exactly one of the eight codes.
  static bool FModuloValido(const QString& codigo);
  // The exact key as MOVLOG holds it: zero-padded to 8 for CLIENTE and to 6
  // for FORNECE and PRODUTO, as typed for any other table.
  static QString FFormataChave(const QString& tabela, const QString& chave);

  // The statement and its parameters for a filter.
  static void PPreparaConsulta(TConsulta& q, const TFiltroLog& filtro);

  struct TLinha {
    QString nomeTab, chave, acao, usuario;
    QDateTime data;
    QString hora, sistema, observacao, obsCompleta;
  };
  static QList<TLinha> FLinhas(TConexaoBanco* cn, const TFiltroLog& filtro);
  static TLinha FLinhaAtual(const TConsulta& q);

  static constexpr const char* kTitulo = "RELATORIO DE LOGS";
  static const QString& FLinhaColunas();
  // The observation lines of a row: the whole text when it is shorter than
  // 80 characters, else pieces of 78 and then 79 characters.
  static QStringList FLinhasObservacao(const QString& observacao);
  // Writes the rows into an engine already configured (page header set by
  // the caller), ends the last page and the document.
  static void PImprime(TPrintFast* motor, const QList<TLinha>& linhas);
  static void PDefineCabecalho(TPrintFast* motor);
};
