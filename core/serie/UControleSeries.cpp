/*
 * Reads, counts, lists and deletes ContSer rows with the help of a query borrowed from the caller.
 * The reading functions create a TGuardaConsulta before defineSql discards the query's text, and
 * the guard puts the old state back on the way out, exceptions included, unless it was dismissed.
 * FExcluiMovSerie first has FUltimoMovSerie confirm the last movement, then relies on the restored
 * row for the key and deletes through a second query on the same connection.
 */
#include "core/serie/UControleSeries.h"
#include "core/base/UConversao.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UFuncoesBanco.h"
#include "core/funcoes/UVariaveisGlobais.h"

namespace {

// Puts the caller's query back, whatever happens meanwhile.
class TGuardaConsulta {
public:
  explicit TGuardaConsulta(TConsulta& consulta) : m_consulta(consulta) { PSalvaSqlParametros(consulta, m_salvo); }
  ~TGuardaConsulta()
  {
    if (m_ativo) restaura();
  }
  void restaura()
  {
    m_ativo = false;
    // This runs from the destructor, where an escaping exception would end the program. An EErro
    // from restoring is therefore dropped, and the function's own result or exception still
    // reaches the caller.
    try {
      PRestauraSqlParametros(m_consulta, m_salvo);
    } catch (const EErro&) {
    }
  }
  void dispensa() { m_ativo = false; }

private:
  TConsulta& m_consulta;
  TSqlParametrosSalvos m_salvo;
  bool m_ativo = true;
};

void defineSql(TConsulta& consulta, const QStringList& linhas)
{
  consulta.Close();
  consulta.SQL().Clear();
  for (const QString& l : linhas) consulta.SQL().Add(l);
}

} // namespace

int FUltimoMovSerie(TConsulta& consulta, const QString& numSerie, const QString& codProd, bool manter)
{
  TGuardaConsulta guarda(consulta);
  defineSql(consulta, {QStringLiteral("Select * From ContSer"), QStringLiteral("Where CodProd = :PCodProd"),
                       QStringLiteral("And NumSerie = :PNumSerie"), QStringLiteral("And CodEmpresa = :PCodEmpresa"),
                       QStringLiteral(" Order By CodProd, NumSerie, UltimoMov desc ")});
  consulta.ParamByName(QStringLiteral("PCodProd")).setAsString(codProd);
  consulta.ParamByName(QStringLiteral("PNumSerie")).setAsString(numSerie);
  consulta.ParamByName(QStringLiteral("PCodEmpresa")).setAsString(EmpresaAtual);
  consulta.Open();
  // The descending order puts the highest UltimoMov of the serial first, so reading one row is
  // enough.
  const int ultimo = consulta.IsEmpty() ? 0 : consulta.FieldByName(QStringLiteral("UltimoMov")).AsInteger();
  // A row whose UltimoMov is 0 is treated like no row: even with `manter` the query is restored.
  if (ultimo != 0 && manter) guarda.dispensa();
  return ultimo;
}

bool FExcluiMovSerie(TConsulta& consulta, const QString& numSerie, const QString& codProd, int ultimoMov)
{
  try {
    // With `manter` false the query has been put back when this call returns, and the key values
    // read below depend on that. An `ultimoMov` of 0 ends here without touching the query.
    if (ultimoMov == 0 || FUltimoMovSerie(consulta, numSerie, codProd, false) != ultimoMov) return false;
    if (!consulta.Active() || consulta.IsEmpty()) return false;
    // The key of the row the caller stands on.
    static const QStringList chave{QStringLiteral("NUMSERIE"), QStringLiteral("CODPROD"), QStringLiteral("CODEMPRESA"),
                                   QStringLiteral("TIPOMOV"), QStringLiteral("DOCUMENTO"), QStringLiteral("CODIGOAGENTE")};
    TConsulta exclusao(consulta.conexao());
    QStringList condicoes;
    for (const QString& c : chave) condicoes << c + QStringLiteral(" = :P") + c;
    exclusao.setSQL(QStringLiteral("Delete From ContSer Where ") + condicoes.join(QStringLiteral(" And ")));
    for (const QString& c : chave)
      exclusao.ParamByName(QStringLiteral("P") + c).setAsString(consulta.FieldByName(c).AsString());
    exclusao.ExecSQL();
    if (exclusao.RowsAffected() != 1) return false;
    // The caller's query no longer holds the row it stood on.
    TSqlParametrosSalvos salvo;
    PSalvaSqlParametros(consulta, salvo);
    // The minus 1 stands for the deleted row. On row 5 of 5 the position becomes min(5, 4) = 4; on
    // row 2 of 5 it stays 2; with a single row max(1, 0) keeps it at 1.
    salvo.registro = std::min(salvo.registro, std::max(1, consulta.RecordCount() - 1));
    PRestauraSqlParametros(consulta, salvo);
    return true;
  } catch (const EErro&) {
    return false;
  }
}

int FQtdSeriesDocumento(TConsulta& consulta, const QString& codProd, const QString& codEmpresa, int idItem,
                        const QString& codigoAgente, const QString& documento, const QString& tipoMov)
{
  const int tipo = conv::textoParaInteiro(tipoMov.trimmed());
  TGuardaConsulta guarda(consulta);
  QStringList sql{QStringLiteral("Select count(CodEmpresa) as NumReg From ContSer"),
                  QStringLiteral("Where CodEmpresa = :PCodEmpresa"), QStringLiteral("And TipoMov = :PTipoMov"),
                  QStringLiteral("And Documento = :PDocumento")};
  // Type "50" still includes the agent, "51" leaves it out. These three tests are repeated where
  // the values are bound and must stay the same in both places, so that the parameters match the
  // SQL text.
  if (tipo <= 50) sql << QStringLiteral("And CodigoAgente = :PCodigoAgente");
  if (codProd != QLatin1String("*")) sql << QStringLiteral("And CodProd = :PCodProd");
  if (idItem > 0) sql << QStringLiteral("And ID_ITEM = :PIdItem");
  defineSql(consulta, sql);
  consulta.ParamByName(QStringLiteral("PCodEmpresa")).setAsString(codEmpresa);
  consulta.ParamByName(QStringLiteral("PTipoMov")).setAsString(tipoMov);
  consulta.ParamByName(QStringLiteral("PDocumento")).setAsString(documento);
  if (tipo <= 50) consulta.ParamByName(QStringLiteral("PCodigoAgente")).setAsString(codigoAgente);
  if (codProd != QLatin1String("*")) consulta.ParamByName(QStringLiteral("PCodProd")).setAsString(codProd);
  if (idItem > 0) consulta.ParamByName(QStringLiteral("PIdItem")).setAsInteger(idItem);
  consulta.Open();
  // The number is read before `guarda` restores the query, as locals are destroyed only after the
  // return value is computed.
  return consulta.FieldByName(QStringLiteral("NumReg")).AsInteger();
}

void PListaSeriesDocumento(TConsulta& consulta, QStringList& series, QStringList& produtos, bool faixa, int& quantidade,
                           const QString& codigoAgente, const QString& documento, const QString& tipoMov,
                           const QString& codEmpresa)
{
  TGuardaConsulta guarda(consulta);
  QStringList filtro;
  // The filter is copied out because `produtos` is also a result list and is cleared below. Empty
  // entries are left out, so a list of only empty texts filters nothing.
  for (const QString& p : produtos)
    if (!p.isEmpty()) filtro << p;
  series.clear();
  produtos.clear();
  quantidade = 0;
  const int tipo = conv::textoParaInteiro(tipoMov.trimmed());

  QStringList marcadores;
  // Two products give ":PProd0" and ":PProd1"; only these marks enter the SQL, and `parametros`
  // binds the values by the same numbers.
  for (int i = 0; i < filtro.size(); ++i) marcadores << QStringLiteral(":PProd") + QString::number(i);
  const QStringList condicoes{
    QStringLiteral("Where CodEmpresa = :PCodEmpresa"), QStringLiteral("And Documento = :PDocumento"),
    QStringLiteral("And TipoMov = :PTipoMov"), QStringLiteral("And CodigoAgente = :PCodigoAgente")};
  const auto parametros = [&] {
    consulta.ParamByName(QStringLiteral("PCodEmpresa")).setAsString(codEmpresa);
    consulta.ParamByName(QStringLiteral("PDocumento")).setAsString(documento);
    consulta.ParamByName(QStringLiteral("PTipoMov")).setAsString(tipoMov);
    consulta.ParamByName(QStringLiteral("PCodigoAgente")).setAsString(codigoAgente);
    for (int i = 0; i < filtro.size(); ++i) consulta.ParamByName(QStringLiteral("PProd") + QString::number(i)).setAsString(filtro[i]);
  };
  const QString condicaoProdutos =
    filtro.isEmpty() ? QString() : QStringLiteral("And (CodProd in (") + marcadores.join(',') + QStringLiteral("))");

  // The count: the size of the first serial range, or the number of rows.
  QStringList sql;
  // A serial with 00000101 in characters 18 to 25 and 00000150 in 28 to 35 gives 1 + (150 - 101) =
  // 50. Only the first row's result is read.
  if (tipo <= 50 && faixa)
    sql << QStringLiteral("Select 1 + (Cast(Substring(NumSerie From 28 For 8) As Integer) - "
                          "Cast(Substring(NumSerie From 18 For 8) As Integer)) As Quant From ContSer");
  else
    sql << QStringLiteral("Select Count(*) As Quant From ContSer");
  sql << condicoes;
  if (!condicaoProdutos.isEmpty()) sql << condicaoProdutos;
  defineSql(consulta, sql);
  parametros();
  consulta.Open();
  quantidade = consulta.IsEmpty() ? 0 : consulta.FieldByName(QStringLiteral("Quant")).AsInteger();

  sql = QStringList{QStringLiteral("Select CodProd, NumSerie From ContSer")} + condicoes;
  if (!condicaoProdutos.isEmpty()) sql << condicaoProdutos;
  // The count above does not have this condition, so `quantidade` can differ from the number of
  // serials listed.
  sql << QStringLiteral("And ((UltimoMov = 0) Or (MovAtual <> 'S'))")
      << QStringLiteral(" Order By CodEmpresa, TipoMov, CodProd, NumSerie ");
  defineSql(consulta, sql);
  parametros();
  consulta.Open();
  for (consulta.First(); !consulta.Eof(); consulta.Next()) {
    series << consulta.FieldByName(QStringLiteral("NumSerie")).AsString();
    produtos << consulta.FieldByName(QStringLiteral("CodProd")).AsString();
  }
}
