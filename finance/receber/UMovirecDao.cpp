/*
 * Searches receivable movements and works out what a document still owed before one of them. For a
 * list of liquidations, the typed filter becomes pairs of SQL conditions and bound values, the
 * kind of liquidation adds fixed conditions, and one helper runs the result and builds the
 * objects. Bad numbers or dates raise an error while the text is being built, before any query
 * opens. Searches that match nothing return null, not an empty list or object.
 */
#include "finance/receber/UMovirecDao.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "finance/comum/UColunasRegistro.h"
#include "finance/receber/UMovirec.h"
#include "params/UForpgto.h"
#include "params/UForpgtoDao.h"
#include <QDate>
#include <cmath>

namespace {

const TColunasRegistro& colunasMovirec()
{
  static const TColunasRegistro c(
    TMovirec::classeEstatica(),
    {"CODEMPRESA",   "TIPODOCTO",    "CODDOCTO",     "CODCLIENTE",   "TIPOMOV",      "NUMORD",
     "VALORMOV",     "VALORDESC",    "JUROSMULTA",   "DT_MOVIMENTO", "DT_VENCIMENTO", "CODBANCOPGTO",
     "CODFORMAPGTO", "CONTACXA",     "DATAHORA",     "NOMEBANCOPGTO", "NUMDOCPGTO",  "SIST_MANU",
     "USUARIO",      "CODOPER",      "CONTAPGTO",    "CODAGENPGTO",  "ESTORNADO",    "CODBANCOANT",
     "CODCARTANT",   "CODBANCOAT",   "CODCARTAT",    "NUMORD2",      "ORDEMLIQRECEBER", "CODLIQVALOR",
     "CODEMPRESAMOV", "CODLIQINTEGRADA", "NOSSONUMERO", "AGENCIAAT", "CONTAAT",      "SEQUENCIAENCELIQ",
     "NUMSEQECF"});
  return c;
}

// A date of the filter; an invalid QDate when it was not given.
QDate dataDoFiltro(const QString& texto, const QString& rotulo)
{
  // An untouched date mask such as "  /  /    " is blank once its slashes are gone, so it counts
  // as not given. A date that does not exist, such as "31/02/2024", raises the error.
  QString semBarras = texto;
  semBarras.remove(QLatin1Char('/'));
  if (semBarras.trimmed().isEmpty()) return {};
  const QDate d = QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy"));
  if (!d.isValid()) throw EErro("A " + rotulo + " informada (\"" + texto + "\") não é uma data válida.");
  return d;
}

// The caller's DAO is passed in so that each row is filled by the same PreencherObjeto as a single
// search. Rows that name a payment method cost one more lookup each.
std::unique_ptr<TColMovirec> listarMovirec(TConexaoBanco* conexao, const QStringList& linhas, const TValoresParametros& valores,
                                    const TMovirecDao& dao)
{
  TConsulta q(conexao);
  q.setSQL(linhas.join(QLatin1Char('\n')));
  for (const auto& [nome, valor] : valores) q.ParamByName(nome).setValue(valor);
  q.Open();
  if (q.IsEmpty()) return nullptr;
  auto lista = std::make_unique<TColMovirec>();
  for (; !q.Eof(); q.Next()) lista->Add(dao.PreencherObjeto(q));
  return lista;
}

} // namespace

// Spaces around the number are accepted and leading zeros are dropped, so " 007 " gives 7. Blank
// text, "12a" and values beyond the range of int all raise the error.
int FNumeroLiquidacaoRec(const QString& texto, const QString& rotulo)
{
  bool ok = false;
  const QString limpo = texto.trimmed();
  const int numero = limpo.toInt(&ok, 10);
  if (!ok)
    throw EErro("O " + rotulo + " informado (\"" + texto + "\") não é um número inteiro.\rInforme somente algarismos.");
  return numero;
}

TMovirecDao::TMovirecDao(TConexaoBanco* conexao) : FConexao(conexao) {}

TCondicoesMovirec TMovirecDao::MontarFiltro(const TFiltroMovirec& filtro) const
{
  TCondicoesMovirec r;
  // The entries refer to the filter's own texts, so the table must not outlive `filtro`. Column
  // names come from this table and may be joined into the SQL; what the user typed is only ever
  // bound.
  const struct {
    const QString& texto;
    const char* coluna;
    const char* rotulo;
  } numeros[] = {
    {filtro.Ordemliqreceber, "ORDEMLIQRECEBER", "número da liquidação em lote"},
    {filtro.Codliqvalor, "CODLIQVALOR", "número da liquidação por valor"},
    {filtro.Codliqintegrada, "CODLIQINTEGRADA", "número da liquidação integrada"},
  };
  for (const auto& n : numeros) {
    // Only a truly empty text is skipped; one made of spaces goes on to the conversion and raises
    // its error. "15" as batch number gives "AND (ORDEMLIQRECEBER=:PORDEMLIQRECEBER)" with the
    // value 15.
    if (n.texto.isEmpty()) continue;
    const QString coluna = QString::fromLatin1(n.coluna);
    r.linhas << "AND (" + coluna + "=:P" + coluna + ")";
    r.valores.append({"P" + coluna, FNumeroLiquidacaoRec(n.texto, QString::fromUtf8(n.rotulo))});
  }
  if (!filtro.Coddocto.isEmpty()) {
    // Only the column is trimmed, so the typed code must come without surrounding spaces to match.
    r.linhas << QStringLiteral("AND (TRIM(CODDOCTO)=:PCODDOCTO)");
    r.valores.append({QStringLiteral("PCODDOCTO"), filtro.Coddocto});
  }
  if (!filtro.Codcliente.isEmpty()) {
    r.linhas << QStringLiteral("AND (CODCLIENTE=:PCODCLIENTE)");
    r.valores.append({QStringLiteral("PCODCLIENTE"), filtro.Codcliente});
  }
  const QDate inicial = dataDoFiltro(filtro.DataInicial, QStringLiteral("data inicial"));
  const QDate final_ = dataDoFiltro(filtro.DataFinal, QStringLiteral("data final"));
  // The period needs both dates: one alone is still checked for validity but adds no condition.
  // BETWEEN includes both bounds.
  if (inicial.isValid() && final_.isValid()) {
    r.linhas << QStringLiteral("AND (DT_MOVIMENTO BETWEEN :PDATAINICIAL AND :PDATAFINAL)");
    r.valores.append({QStringLiteral("PDATAINICIAL"), inicial.startOfDay()});
    r.valores.append({QStringLiteral("PDATAFINAL"), final_.startOfDay()});
  }
  return r;
}

std::unique_ptr<TColMovirec> TMovirecDao::ListarLiquidacoes(const TFiltroMovirec& filtro, TTipoLiquidacaoRec tipo)
{
  const TCondicoesMovirec lista = MontarListaLiquidacoes(filtro, tipo);
  return listarMovirec(FConexao, lista.linhas, lista.valores, *this);
}

TCondicoesMovirec TMovirecDao::MontarListaLiquidacoes(const TFiltroMovirec& filtro, TTipoLiquidacaoRec tipo) const
{
  // The filter is checked before anything reaches the database.
  const TCondicoesMovirec condicoes = MontarFiltro(filtro);
  // The fixed WHERE must come first, because every later line, from the kind or from the filter,
  // begins with AND.
  QStringList linhas{QStringLiteral("SELECT * FROM MOVIREC"), QStringLiteral("WHERE (TIPOMOV IN ('04','05'))"),
                     QStringLiteral("AND (ESTORNADO = 'N')")};
  switch (tipo) {
  // An individual liquidation belongs to no batch, value or integrated closing, so all three
  // numbers are tested. The other kinds test only their own number.
  case TTipoLiquidacaoRec::Individual:
    linhas << QStringLiteral("AND (ORDEMLIQRECEBER <= 0)") << QStringLiteral("AND (CODLIQVALOR <= 0)")
           << QStringLiteral("AND (CODLIQINTEGRADA <= 0)");
    break;
  case TTipoLiquidacaoRec::Lote:
    linhas << QStringLiteral("AND (NOT ORDEMLIQRECEBER IS NULL)") << QStringLiteral("AND (ORDEMLIQRECEBER > 0)");
    break;
  case TTipoLiquidacaoRec::PorValor:
    linhas << QStringLiteral("AND (NOT CODLIQVALOR IS NULL)") << QStringLiteral("AND (CODLIQVALOR > 0)");
    break;
  case TTipoLiquidacaoRec::Integrada:
    linhas << QStringLiteral("AND (NOT CODLIQINTEGRADA IS NULL)") << QStringLiteral("AND (CODLIQINTEGRADA > 0)");
    break;
  // A kind without a case adds no condition, so liquidations in force are listed whatever closing
  // they belong to.
  default: break;
  }
  linhas << condicoes.linhas;
  return {linhas, condicoes.valores};
}

// The payment method is looked up after the columns are read, since its code comes from them. A
// code that is not found replaces the empty method with null.
std::unique_ptr<TMovirec> TMovirecDao::PreencherObjeto(const TConsulta& consulta) const
{
  auto m = std::make_unique<TMovirec>();
  colunasMovirec().ler(consulta, *m);
  // A movement without a payment method keeps the empty one it was made with.
  if (!m->GetCodformapgto().trimmed().isEmpty())
    m->SetForpgto(TForpgtoDao(FConexao).BuscarPorCodigo(m->GetCodformapgto()));
  return m;
}

// Sums the document's entry and the liquidations in force with a NUMORD below that of the
// movement, which is itself left out. With an entry of 1000 and earlier liquidations totalling 300
// paid, 10 interest and 20 discount, the result is 1000 + 10 - 20 - 300 = 690.
double TMovirecDao::BuscarSaldoAnterior(const TMovirec& movimento)
{
  TConsulta q(FConexao);
  // UNION matches columns by position, so the second SELECT must keep the order value, interest,
  // paid, discount. Without earlier liquidations its sums are NULL, and the outer SUM ignores that
  // row, leaving the entry's value.
  q.setSQL(QStringLiteral(
    "SELECT SUM(((S.VALORDOCTO + S.VALORJUROS) - S.VALORDESCONTO) - S.VALORPAGO) AS VALOREMABERTO FROM (\n"
    "  SELECT M.VALORMOV AS VALORDOCTO, CAST(0 AS DOUBLE PRECISION) AS VALORJUROS,\n"
    "         CAST(0 AS DOUBLE PRECISION) AS VALORPAGO, CAST(0 AS DOUBLE PRECISION) AS VALORDESCONTO\n"
    "  FROM MOVIREC M\n"
    "  WHERE (M.TIPOMOV = '01') AND (M.CODCLIENTE = :CODCLIENTE) AND (M.CODEMPRESA = :CODEMPRESA)\n"
    "    AND (M.TIPODOCTO = :TIPODOCTO) AND (M.CODDOCTO = :CODDOCTO)\n"
    "  UNION\n"
    "  SELECT CAST(0 AS DOUBLE PRECISION), SUM(M.JUROSMULTA), SUM(M.VALORMOV), SUM(M.VALORDESC)\n"
    "  FROM MOVIREC M\n"
    "  WHERE (M.TIPOMOV IN ('04','05')) AND (M.ESTORNADO = 'N') AND (M.CODCLIENTE = :CODCLIENTE)\n"
    "    AND (M.CODEMPRESA = :CODEMPRESA) AND (M.TIPODOCTO = :TIPODOCTO) AND (M.CODDOCTO = :CODDOCTO)\n"
    "    AND (M.NUMORD < :NUMORD)\n"
    ") S"));
  q.ParamByName("CODCLIENTE").setAsString(movimento.GetCodcliente());
  q.ParamByName("CODEMPRESA").setAsString(movimento.GetCodempresa());
  q.ParamByName("TIPODOCTO").setAsString(movimento.GetTipodocto());
  q.ParamByName("CODDOCTO").setAsString(movimento.GetCoddocto());
  q.ParamByName("NUMORD").setAsString(movimento.GetNumord());
  q.Open();
  // The outer SUM returns a row even with nothing to add, so the NULL test is what turns an
  // unknown document into 0.
  if (q.IsEmpty() || q.Fields(0).IsNull()) return 0;
  // Read as a currency amount: four decimals.
  return std::round(q.Fields(0).AsFloat() * 10000.0) / 10000.0;
}

std::unique_ptr<TMovirec> TMovirecDao::BuscarPorFiltro(const QString& filtro, const TValoresParametros& valores)
{
  // Naming the columns keeps the query in step with the list that PreencherObjeto reads. As in
  // TDocurecDao, a filter without its own WHERE must begin with a blank, and only the first row is
  // used.
  QStringList linhas{"SELECT " + colunasMovirec().listaColunas() + " FROM MOVIREC"};
  if (!filtro.isEmpty())
    linhas << (filtro.toUpper().contains(QLatin1String("WHERE")) ? filtro : "WHERE" + filtro);
  TConsulta q(FConexao);
  q.setSQL(linhas.join(QLatin1Char('\n')));
  for (const auto& [nome, valor] : valores) q.ParamByName(nome).setValue(valor);
  q.Open();
  if (q.IsEmpty()) return nullptr;
  return PreencherObjeto(q);
}
