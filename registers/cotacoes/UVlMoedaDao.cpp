/*
 * Reads and writes currency quotations keyed by currency and day. The single-row operations turn
 * their date into midnight through one helper, so a row written by inserir is found again by the
 * equality tests in buscar, atualizarValor and excluir. The generic reads rely on the table and
 * model class set in the constructor, while the writes and the period list run their own
 * parameterised SQL on the same connection.
 */
#include "registers/cotacoes/UVlMoedaDao.h"
#include "core/bd/UConsulta.h"

namespace {
// Dropping the time here is what makes the key comparable: 05/03/2024 14:30 and 05/03/2024 09:00
// both become 05/03/2024 00:00.
QDateTime diaCotacao(const QDate& d) { return QDateTime(d, QTime(0, 0)); }
} // namespace

TVlMoedaDao::TVlMoedaDao(TConexaoBanco* conexao)
{
  // These inherited fields have to be set before buscarComo, listar or buscarCampo is used.
  FConexao = conexao;
  FTabela = QStringLiteral("VLMOEDA");
  FClasseModelo = &TVlMoeda::classeEstatica();
}

std::unique_ptr<TVlMoeda> TVlMoedaDao::buscar(const QString& codMoeda, const QDate& data)
{
  return buscarComo<TVlMoeda>(QStringLiteral("CODMOEDA = :CODMOEDA AND DATACOTACAO = :DATACOTACAO"),
                              {{QStringLiteral("CODMOEDA"), codMoeda}, {QStringLiteral("DATACOTACAO"), diaCotacao(data)}});
}

std::unique_ptr<TColecao<TVlMoeda>> TVlMoedaDao::listarTodas()
{
  auto lista = listar(QStringLiteral("WHERE 1 = 1 ORDER BY CODMOEDA, DATACOTACAO"));
  // A missing result is passed on as a null pointer, so callers have to test it before use.
  if (!lista) return nullptr;
  auto r = std::make_unique<TColecao<TVlMoeda>>();
  r->absorver(std::move(lista));
  return r;
}

bool TVlMoedaDao::existeAlguma() { return buscarCampo({}, QStringLiteral("*"), false).toBool(); }

void TVlMoedaDao::inserir(const TVlMoeda& cotacao)
{
  TConsulta q(FConexao);
  q.setSQL(QStringLiteral("INSERT INTO VLMOEDA (CODMOEDA, DATACOTACAO, VALORCOTACAO) "
                          "VALUES (:CODMOEDA, :DATACOTACAO, :VALORCOTACAO)"));
  q.ParamByName(QStringLiteral("CODMOEDA")).setAsString(cotacao.CODMOEDA);
  q.ParamByName(QStringLiteral("DATACOTACAO")).setAsDateTime(diaCotacao(cotacao.DATACOTACAO.date()));
  q.ParamByName(QStringLiteral("VALORCOTACAO")).setAsFloat(cotacao.VALORCOTACAO);
  q.ExecSQL();
}

void TVlMoedaDao::atualizarValor(const TVlMoeda& cotacao)
{
  TConsulta q(FConexao);
  // The currency and the day locate the row and are not changed themselves. When no row matches,
  // the statement changes nothing and the method gives no sign of it.
  q.setSQL(QStringLiteral("UPDATE VLMOEDA SET VALORCOTACAO = :VALORCOTACAO "
                          "WHERE CODMOEDA = :CODMOEDA AND DATACOTACAO = :DATACOTACAO"));
  q.ParamByName(QStringLiteral("VALORCOTACAO")).setAsFloat(cotacao.VALORCOTACAO);
  q.ParamByName(QStringLiteral("CODMOEDA")).setAsString(cotacao.CODMOEDA);
  q.ParamByName(QStringLiteral("DATACOTACAO")).setAsDateTime(diaCotacao(cotacao.DATACOTACAO.date()));
  q.ExecSQL();
}

void TVlMoedaDao::excluir(const QString& codMoeda, const QDate& data)
{
  TConsulta q(FConexao);
  q.setSQL(QStringLiteral("DELETE FROM VLMOEDA WHERE CODMOEDA = :CODMOEDA AND DATACOTACAO = :DATACOTACAO"));
  q.ParamByName(QStringLiteral("CODMOEDA")).setAsString(codMoeda);
  q.ParamByName(QStringLiteral("DATACOTACAO")).setAsDateTime(diaCotacao(data));
  q.ExecSQL();
}

QList<TLinhaListaCotacao> TVlMoedaDao::listarPeriodo(const QString& codMoeda, const QDate& inicio, const QDate& fim)
{
  TConsulta q(FConexao);
  // The inner join leaves out a quotation whose currency has no IDENMOE row.
  QString sql = QStringLiteral("SELECT V.CODMOEDA, I.DESCRICAO, V.DATACOTACAO, V.VALORCOTACAO "
                               "FROM VLMOEDA V JOIN IDENMOE I ON I.CODMOEDA = V.CODMOEDA "
                               "WHERE V.DATACOTACAO BETWEEN :PDATAINI AND :PDATAFIM");
  // The condition and its parameter are added under the same test, here and below; if the tests
  // differed, the statement and its bound values would no longer match.
  if (!codMoeda.isEmpty()) sql += QStringLiteral(" AND V.CODMOEDA = :PMOEDA");
  q.setSQL(sql + QStringLiteral(" ORDER BY V.CODMOEDA, V.DATACOTACAO"));
  q.ParamByName(QStringLiteral("PDATAINI")).setAsDateTime(diaCotacao(inicio));
  // The end day is included whatever time of day a row carries.
  q.ParamByName(QStringLiteral("PDATAFIM")).setAsDateTime(QDateTime(fim, QTime(23, 59, 59)));
  if (!codMoeda.isEmpty()) q.ParamByName(QStringLiteral("PMOEDA")).setAsString(codMoeda);
  q.Open();
  QList<TLinhaListaCotacao> r;
  // The values are placed by position, so their order has to follow the fields of
  // TLinhaListaCotacao: code, description, day, value.
  for (q.First(); !q.Eof(); q.Next())
    r.append({q.FieldByName(QStringLiteral("CODMOEDA")).AsString(), q.FieldByName(QStringLiteral("DESCRICAO")).AsString(),
              q.FieldByName(QStringLiteral("DATACOTACAO")).AsDateTime().date(),
              q.FieldByName(QStringLiteral("VALORCOTACAO")).AsFloat()});
  return r;
}
