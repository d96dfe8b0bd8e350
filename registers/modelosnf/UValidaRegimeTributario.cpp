/*
 * Turns the regime letters stored for a branch into one TRegime code. The branch record decides
 * whenever its regime is filled; PARAMSPED is read only when the branch has no row or a blank
 * regime.
 */
#include "registers/modelosnf/UValidaRegimeTributario.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UQueryBdeDbExpress.h"
#include "params/UParametrosBO.h"
#include "params/UParanfe.h"

int TValidaRegimeTributario::regimeFilial(TConexaoBanco* conexao, const QString& codEmpresa)
{
  TValidaRegimeTributario valida(conexao);
  return valida.getRegime(codEmpresa);
}

int TValidaRegimeTributario::getRegime(const QString& codEmpresa)
{
  QString regime;
  // Stays "0" when the row is missing or the column is null, so a "P" branch without a form counts
  // as rtPresumidoCaixa; a stored 1 gives rtPresumidoCompetencia.
  QString formaApuracao = QStringLiteral("0");
  {
    // Lives in its own block, so this query is gone before the next reads on the connection.
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().Add(QStringLiteral("SELECT REGIMETRIBUTARIO, FORMAAPURACAOLPRESUMIDO FROM FILIAIS"));
    q.SQL().Add(QStringLiteral(" WHERE CODEMPRESA = :CODEMPRESA"));
    q.ParamByName(QStringLiteral("CODEMPRESA")).setAsString(codEmpresa);
    q.Open();
    if (!q.IsEmpty()) {
      regime = q.FieldByName(QStringLiteral("REGIMETRIBUTARIO")).AsString().trimmed();
      const TCampo& forma = q.FieldByName(QStringLiteral("FORMAAPURACAOLPRESUMIDO"));
      if (!forma.IsNull()) formaApuracao = QString::number(forma.AsInteger());
    }
  }

  if (!regime.isEmpty()) {
    if (regime == u"P") return formaApuracao == u"0" ? rtPresumidoCaixa : rtPresumidoCompetencia;
    if (regime == u"R") return rtLucroReal;
    // Fresh parameters of the branch, read on this connection.
    const std::shared_ptr<TParanfe> paraNFe = TParametrosBO::NovaInstancia(m_conexao)->getParaNFe(codEmpresa);
    // Without NF-e parameters the branch falls through to rtSimplesNacional.
    if (paraNFe && paraNFe->GetCodregtribut().trimmed() == u"2") return rtSimplesExcessoSublimite;
    return rtSimplesNacional;
  }

  TQueryBdeDbExpress q(m_conexao);
  q.SQL().Add(QStringLiteral("SELECT REGIMECONTABIL, APURACAOLUCROPRES FROM PARAMSPED"));
  q.SQL().Add(QStringLiteral(" WHERE CODEMPRESA = :CODEMPRESA"));
  q.ParamByName(QStringLiteral("CODEMPRESA")).setAsString(codEmpresa);
  q.Open();
  if (q.IsEmpty()) return rtDesconhecido;
  const QString contabil = q.FieldByName(QStringLiteral("REGIMECONTABIL")).AsString().trimmed();
  const QString apuracao = q.FieldByName(QStringLiteral("APURACAOLUCROPRES")).AsString().trimmed();
  // The default is the reverse of the one for the branch record: only "C" means rtPresumidoCaixa,
  // and a blank gives rtPresumidoCompetencia.
  if (contabil == u"P") return apuracao == u"C" ? rtPresumidoCaixa : rtPresumidoCompetencia;
  if (contabil == u"R") return rtLucroReal;
  return rtDesconhecido;
}
