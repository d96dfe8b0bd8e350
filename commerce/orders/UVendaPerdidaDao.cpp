/*
 * Builds and runs the lost-sales listing. MontarFiltro turns a filter into WHERE lines and,
 * alongside, the values for their markers; Listar adds the lines to its fixed joins, binds the
 * values and copies row after row, asking DescricaoGrade for the grid's text. The lines use the
 * aliases VP and P, so they fit only a statement that declares both. Listar works on a query kept
 * by the object, while DescricaoGrade opens its own, because it is called in the middle of the
 * walk over the first.
 */
#include "commerce/orders/UVendaPerdidaDao.h"
#include "commerce/products/ULeituraModelos.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "params/ULiteralSQL.h"

namespace {

// A date of the filter as the statement compares it: dd.mm.yyyy; empty when
// nothing but blanks is left without its slashes (an empty date mask).
QString dataDoFiltroVendaPerdida(const QString& data)
{
  // Only this copy loses its slashes, to tell whether a date was filled in; the result is built
  // from the untouched text.
  QString semBarras = data;
  semBarras.remove(QLatin1Char('/'));
  if (semBarras.trimmed().isEmpty()) return {};
  QString r = data;
  return r.replace(QLatin1Char('/'), QLatin1Char('.'));
}

// A bound text compared as the literal would be.
QString parametroVendaPerdida(TValoresParametros& valores, const QString& nome, const QString& valor)
{
  // Recording the value and handing back its marker in one step keeps the text and the values in
  // line.
  valores.append({nome, valor});
  return FParametroTextoSQL(nome);
}

} // namespace

TVendaPerdidaDao::TVendaPerdidaDao(TConexaoBanco* conexao) : FConexao(conexao), FConsulta(std::make_unique<TConsulta>(conexao))
{
}

// Defined here because the header only declares TConsulta, and the unique_ptr needs the full class
// to destroy it.
TVendaPerdidaDao::~TVendaPerdidaDao() = default;

QStringList TVendaPerdidaDao::MontarFiltro(const TFiltroVendaPerdida& filtro, TValoresParametros& valores)
{
  QStringList linhas{QStringLiteral("WHERE (1=1)")};
  const auto p = [&](const QString& nome, const QString& valor) { return parametroVendaPerdida(valores, nome, valor); };
  // No branches means no line, as an empty IN () is not valid SQL. Two branches give the markers
  // PEMPRESA0 and PEMPRESA1, joined by a comma.
  if (filtro.Empresas && !filtro.Empresas->isEmpty()) {
    QStringList marcadores;
    for (int i = 0; i < filtro.Empresas->size(); ++i)
      marcadores << p(QStringLiteral("PEMPRESA%1").arg(i), filtro.Empresas->at(i));
    linhas << "AND (VP.CODEMPRESA IN (" + marcadores.join(QLatin1Char(',')) + "))";
  }
  if (!filtro.Codpedido.isEmpty()) linhas << "AND (VP.CODPEDIDO=" + p(QStringLiteral("PCODPEDIDO"), filtro.Codpedido) + ")";
  const QString inicial = dataDoFiltroVendaPerdida(filtro.DataInicial);
  const QString final_ = dataDoFiltroVendaPerdida(filtro.DataFinal);
  // The period needs both ends: with one date blank, neither is used. BETWEEN takes in both
  // limits.
  if (!inicial.isEmpty() && !final_.isEmpty()) {
    // The comparison is exact, so "faturamento" in lower case selects the order date.
    const QString coluna = filtro.TipoData == u"Faturamento" ? QStringLiteral("VP.DATAFATURA") : QStringLiteral("VP.DATAPEDIDO");
    valores.append({QStringLiteral("PDATAINICIAL"), inicial});
    valores.append({QStringLiteral("PDATAFINAL"), final_});
    linhas << "AND (" + coluna +
                " BETWEEN CAST(CAST(:PDATAINICIAL AS VARCHAR(30)) AS DATE) AND CAST(CAST(:PDATAFINAL AS VARCHAR(30)) AS DATE))";
  }
  if (!filtro.Codcliente.isEmpty())
    linhas << "AND (VP.CODCLIENTE=" + p(QStringLiteral("PCODCLIENTE"), filtro.Codcliente) + ")";
  if (!filtro.Codprod.isEmpty()) linhas << "AND (VP.CODPROD=" + p(QStringLiteral("PCODPROD"), filtro.Codprod) + ")";
  if (!filtro.Codgrade.isEmpty()) {
    // Called once and used twice below, so the value enters the list once. The EXISTS also
    // requires that PRODGRADE has the grid for that product.
    const QString grade = p(QStringLiteral("PCODGRADE"), filtro.Codgrade);
    linhas << "AND (((VP.CODGRADE=" + grade +
                ") AND EXISTS(SELECT * FROM PRODGRADE PG WHERE PG.CODPROD=P.CODPROD AND PG.CODGRADE=" + grade + ")))";
  }
  if (!filtro.Codgrupo.isEmpty()) linhas << "AND (P.CODGRUPO=" + p(QStringLiteral("PCODGRUPO"), filtro.Codgrupo) + ")";
  if (!filtro.Codsubgrupo.isEmpty())
    linhas << "AND (P.CODSUBGRUPO=" + p(QStringLiteral("PCODSUBGRUPO"), filtro.Codsubgrupo) + ")";
  return linhas;
}

std::unique_ptr<TColVendaPerdida> TVendaPerdidaDao::Listar(const TFiltroVendaPerdida* filtro)
{
  TConsulta& q = *FConsulta;
  // The query outlives the call and can still be open from the last listing, so it is closed
  // before its text changes.
  q.Close();
  q.setSQL(QStringLiteral("SELECT     VP.*,\n"
                          "           P.DESCRICAO AS NOMEPROD,\n"
                          "           CL.NOME AS NOMECLIENTE,\n"
                          "           VP.CODCLIENTE||'-'||CL.NOME AS CODNOMECLI\n"
                          "FROM       VENDAPERDIDA VP\n"
                          "INNER JOIN CLIENTE CL\n"
                          "        ON CL.CODCLIENTE=VP.CODCLIENTE\n"
                          "INNER JOIN PRODUTO P\n"
                          "        ON P.CODPROD=VP.CODPROD"));
  TValoresParametros valores;
  if (filtro)
    for (const QString& linha : MontarFiltro(*filtro, valores)) q.SQL().Add(linha);
  // Binding waits for the last line, since the markers come with the lines.
  produtos::vincularValores(q, valores);
  q.Open();
  if (q.IsEmpty()) return nullptr;
  auto lista = std::make_unique<TColVendaPerdida>();
  for (; !q.Eof(); q.Next()) {
    auto v = std::make_unique<TVendaPerdida>();
    try {
      const auto texto = [&](const char* c) { return q.FieldByName(QLatin1String(c)).AsString(); };
      const auto real = [&](const char* c) { return q.FieldByName(QLatin1String(c)).AsFloat(); };
      v->Codempresa = texto("CODEMPRESA");
      v->Codpedido = texto("CODPEDIDO");
      v->Codcliente = texto("CODCLIENTE");
      v->Codnomecli = texto("CODNOMECLI");
      v->Codprod = texto("CODPROD");
      v->Nomeprod = texto("NOMEPROD");
      v->Codgrade = texto("CODGRADE");
      v->Unidadesaida = texto("UNIDADESAIDA");
      v->Datapedido = q.FieldByName(QStringLiteral("DATAPEDIDO")).AsDateTime();
      v->Datafatura = q.FieldByName(QStringLiteral("DATAFATURA")).AsDateTime();
      v->Valorunitario = real("VALORUNITARIO");
      v->Qtdepedida = real("QTDEPEDIDA");
      v->Qtdeatendida = real("QTDEATENDIDA");
      v->Qtdeperdida = real("QTDEPERDIDA");
      v->Descgrade = DescricaoGrade(v->Codgrade);
      v->Valorperdido = v->Qtdeperdida * v->Valorunitario;
    } catch (const EErro& e) {
      // A failure "X" of class EErro leaves as "X", a carriage return and "EErro"; one raised
      // inside DescricaoGrade is covered too.
      throw EErro(e.mensagem() + "\r" + e.nomeClasse());
    }
    lista->Add(std::move(v));
  }
  return lista;
}

QString TVendaPerdidaDao::DescricaoGrade(const QString& codGrade)
{
  if (codGrade == u"0000") return QStringLiteral("GRADE PADRÃO");
  TConsulta q(FConexao);
  // For kind 3 the code splits in halves: "0102" joins the division 1 text of "01", a space and
  // the division 2 text of "02". If either half has no row, the SQL concatenation gives NULL.
  q.setSQL(QStringLiteral(
    "SELECT DISTINCT CASE WHEN P.GRADE=0 THEN 'GRADE PADRÃO' WHEN P.GRADE IN (1,2) THEN G.DESCRICAO "
    "WHEN P.GRADE=3 THEN (SELECT SG.DESCSUBGRADE FROM SUBGRADE SG WHERE (SG.TIPODIVISAO=1) AND "
    "(LEFT(PG.CODGRADE,2)=SG.CODSUBGRADE)) || ' ' || (SELECT SG.DESCSUBGRADE FROM SUBGRADE SG WHERE "
    "(SG.TIPODIVISAO=2) AND (RIGHT(PG.CODGRADE,2)=SG.CODSUBGRADE)) END AS DESCGRADE\n"
    "FROM PRODUTO P INNER JOIN PRODGRADE PG ON PG.CODPROD=P.CODPROD LEFT JOIN GRADE G ON G.CODGRADE=PG.CODGRADE\n"
    "WHERE      PG.CODGRADE = ") +
           FParametroTextoSQL(QStringLiteral("PCODGRADE")));
  q.ParamByName(QStringLiteral("PCODGRADE")).setAsString(codGrade);
  q.Open();
  return q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("DESCGRADE")).AsString();
}
