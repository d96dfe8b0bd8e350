/*
 * Reads and saves the PARAPAG settings row and answers the lookups that validate codes typed
 * against it. One column list builds the SELECT, the INSERT or UPDATE and the parameter binding,
 * so reading and saving cover the same columns. The existence checks pass their SQL to one shared
 * query helper, which looks only at whether a row came back.
 */
#include "registers/parametros/UParaPagJanela.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UTransacao.h"
#include <QPair>

const QStringList& TParaPagJanela::colunas()
{
  // Adding a text column here is enough for FLer and PGravar to pick it up. Another integer column
  // would also need the special case that both make for PERMITECNTCAIXALIQUIDACAO.
  static const QStringList c = {
    QStringLiteral("EXIGEAP"), QStringLiteral("USARDTMOV"), QStringLiteral("ENTBCOCART"),
    QStringLiteral("PEDJUROSMULTA"), QStringLiteral("PEDDTENTRADA"), QStringLiteral("UTDT_VENCINI"),
    QStringLiteral("INFCENTROCUSTO"), QStringLiteral("EMITERECIBOLIQIND"), QStringLiteral("IMPRIMIROBSRECIBO"),
    QStringLiteral("PERMITELIQDATAINFEMISSAO"), QStringLiteral("INFORMARHISTORICOENTDOC"),
    QStringLiteral("ENT_DOC_VARIAS_FILIAIS"), QStringLiteral("PERMITECNTCAIXALIQUIDACAO"),
    QStringLiteral("CODCARTNOMI"), QStringLiteral("CODCARTFOR"), QStringLiteral("CODCARTCOMP"),
    QStringLiteral("CODBANCOPAD"), QStringLiteral("CODAGENPAD"), QStringLiteral("OPLIQDOCPAGAR"),
    QStringLiteral("OPENTDOCPAGAR"), QStringLiteral("PREDATADOLANCAMOVIBAN"), QStringLiteral("LIBERADATAEMISSAO"),
    QStringLiteral("CONTACXJUROSREL")};
  return c;
}

std::optional<QMap<QString, QVariant>> TParaPagJanela::FLer() const
{
  TConsulta q(m_conexao);
  q.setSQL(QStringLiteral("SELECT ") + colunas().join(QStringLiteral(", ")) + QStringLiteral(" FROM PARAPAG"));
  q.Open();
  // An empty table gives nullopt, so the caller can tell "no row yet" from a row of blank values.
  if (q.IsEmpty()) return std::nullopt;
  QMap<QString, QVariant> r;
  for (const QString& c : colunas()) {
    const TCampo& f = q.FieldByName(c);
    if (c == QLatin1String("PERMITECNTCAIXALIQUIDACAO")) r[c] = f.AsInteger();
    else r[c] = f.AsString();
  }
  return r;
}

void TParaPagJanela::PGravar(const QMap<QString, QVariant>& valores) const
{
  // The count and the write share this transaction; an exception before confirmar() leaves the
  // write unconfirmed.
  TTransacao t(m_conexao);
  TConsulta q(m_conexao);
  q.setSQL(QStringLiteral("SELECT COUNT(*) AS N FROM PARAPAG"));
  q.Open();
  const bool vazia = q.FieldByName(QStringLiteral("N")).AsInteger() == 0;
  QStringList partes;
  // For EXIGEAP the piece is ":PEXIGEAP" when inserting and "EXIGEAP = :PEXIGEAP" when updating;
  // the parameter name is the same, so one binding loop serves both.
  for (const QString& c : colunas()) partes << (vazia ? QStringLiteral(":P") + c : c + QStringLiteral(" = :P") + c);
  if (vazia)
    q.setSQL(QStringLiteral("INSERT INTO PARAPAG (") + colunas().join(QStringLiteral(", ")) +
             QStringLiteral(") VALUES (") + partes.join(QStringLiteral(", ")) + QStringLiteral(")"));
  else
    q.setSQL(QStringLiteral("UPDATE PARAPAG SET ") + partes.join(QStringLiteral(", ")));
  // A column absent from valores is not skipped: it is saved as an empty text, or as 0 for the
  // integer one. Callers must pass the complete map, such as the one FLer returns with their
  // changes applied.
  for (const QString& c : colunas()) {
    if (c == QLatin1String("PERMITECNTCAIXALIQUIDACAO"))
      q.ParamByName(QStringLiteral("P") + c).setAsInteger(valores.value(c).toInt());
    else
      q.ParamByName(QStringLiteral("P") + c).setAsString(valores.value(c).toString());
  }
  q.ExecSQL();
  t.confirmar();
}

bool TParaPagJanela::FExiste(const QString& sql, const QMap<QString, QVariant>& parametros) const
{
  TConsulta q(m_conexao);
  q.setSQL(sql);
  // Keys are parameter names without the colon, and each value is bound as text.
  for (auto it = parametros.cbegin(); it != parametros.cend(); ++it) q.ParamByName(it.key()).setAsString(it.value().toString());
  q.Open();
  return !q.IsEmpty();
}

bool TParaPagJanela::FTipoOperacaoValido(const QString& codigo, const QString& tipo) const
{
  QString sql = QStringLiteral(" Select CodOper From CdOperc       Where CodOper = :PCodOper      ");
  QMap<QString, QVariant> p{{QStringLiteral("PCodOper"), codigo}};
  // The kind joins the filter only when it has something besides spaces; it is then bound as
  // given, untrimmed.
  if (!tipo.trimmed().isEmpty()) {
    sql += QStringLiteral("    And TpOperacao = :PTpOperacao");
    p[QStringLiteral("PTpOperacao")] = tipo;
  }
  return FExiste(sql, p);
}

bool TParaPagJanela::FExisteCarteira(const QString& codigo) const
{
  return FExiste(QStringLiteral("SELECT CODCART FROM CARTEIR WHERE CODCART = :PCODCART"), {{QStringLiteral("PCODCART"), codigo}});
}

bool TParaPagJanela::FExisteBanco(const QString& codigo) const
{
  return FExiste(QStringLiteral("SELECT CODBANCO FROM BANCOS WHERE CODBANCO = :PCODBANCO"),
                 {{QStringLiteral("PCODBANCO"), codigo}});
}

bool TParaPagJanela::FExisteAgencia(const QString& banco, const QString& agencia) const
{
  // An agency code is looked up within its bank, so the same code under another bank does not
  // count.
  return FExiste(QStringLiteral("SELECT CODAGEN FROM AGENCIA WHERE CODBANCO = :PCODBANCO AND CODAGEN = :PCODAGEN"),
                 {{QStringLiteral("PCODBANCO"), banco}, {QStringLiteral("PCODAGEN"), agencia}});
}

bool TParaPagJanela::FExisteContaCaixa(const QString& conta) const
{
  return FExiste(QStringLiteral("SELECT CONTACX FROM PCONTAS WHERE CONTACX = :PCONTACX"), {{QStringLiteral("PCONTACX"), conta}});
}

QList<QPair<QString, QString>> TParaPagJanela::FLista(const QString& sql, const QMap<QString, QVariant>& parametros) const
{
  TConsulta q(m_conexao);
  q.setSQL(sql);
  for (auto it = parametros.cbegin(); it != parametros.cend(); ++it) q.ParamByName(it.key()).setAsString(it.value().toString());
  q.Open();
  QList<QPair<QString, QString>> r;
  // Columns are taken by position: the SQL must select at least two, the code first and the
  // description second.
  for (; !q.Eof(); q.Next()) r.append({q.Fields(0).AsString(), q.Fields(1).AsString()});
  return r;
}
