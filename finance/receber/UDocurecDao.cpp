/*
 * Turns DOCUREC rows into document objects and answers one yes-or-no question about boletos. The
 * searches by key and by filter only build SQL and values; both go through one routine that binds,
 * opens and takes the first row. That row is then filled in from its columns and completed with
 * the customer and the administrator, each read by its own DAO on the same connection. One
 * document can therefore cost up to three queries.
 */
#include "finance/receber/UDocurecDao.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "finance/cartoes/UCartcon.h"
#include "finance/cartoes/UCartconDao.h"
#include "finance/clientes/UCliente.h"
#include "finance/clientes/UClienteDao.h"
#include "finance/comum/UColunasRegistro.h"
#include "finance/receber/UDocurec.h"

namespace {

// The list is built on the first call and shared afterwards. CODCLIENTE and CODVINCULO are left
// out because PreencherObjeto turns them into linked objects instead of texts.
const TColunasRegistro& colunasDocurec()
{
  static const TColunasRegistro c(
    TDocurec::classeEstatica(),
    {"CODEMPRESA",  "TIPODOCTO",   "CODDOCTO",      "DT_VENDA",        "DT_EMISSAO",
     "DT_VENCIMENTO", "CODMOEDA",   "VALORVENDA",  "VALORDOCTO",    "VALORDESC",       "VALORPAGO",
     "VALORDEVOL",  "NOSSONUMERO",  "NUMORD",      "NUMDOCORIG",    "CODBANCO",        "AGENCIA",
     "CONTA",       "CODVENDEDOR",  "CODCART",     "COMISSAO",      "CONTACXA",        "EMITIUBOLETA",
     "SIST_MANU",   "SITUACAO",     "OBSERVACAO",  "CODOPER",       "ORDEM",           "QUANTITENS",
     "TXANTECIP",   "DESPADIC",     "ANOTACOES",   "NUMDOCBCO",     "TIPOVINCULO",
     "CODPLANOVINCULO", "CODFORMAVINCULO", "TAXARETENCAO", "CODPROJ", "DESCFINANC",    "CODCOBRADOR",
     "TXMANUTENCAO", "GEROUREMESSA", "CODAUTORIZACAO", "DOCTOAUTORIZACAO"},
    {"ANOTACOES"});
  return c;
}

// Columns that older databases lack: read only when the result set has them.
const TColunasRegistro& colunasOpcionaisDocurec()
{
  static const TColunasRegistro c(TDocurec::classeEstatica(),
                                  {"INCLUIDOCTOSPEDF500", "STATUS_BOLETO", "QRCODE_BOLETO"});
  return c;
}

} // namespace

TDocurecDao::TDocurecDao(TConexaoBanco* conexao) : FConexao(conexao) {}

std::unique_ptr<TDocurec> TDocurecDao::PreencherObjeto(const TConsulta& consulta)
{
  // The lookups of customer and administrator are inside the try too, so an EErro from either also
  // gets the prefix.
  try {
    auto d = std::make_unique<TDocurec>();
    colunasDocurec().ler(consulta, *d);
    // The customer of the row, when one has its code; none leaves it unlinked.
    const QString codcliente = consulta.FieldByName(QStringLiteral("CODCLIENTE")).AsString().trimmed();
    // A customer that is not found leaves the link unset, and GetCliente then supplies an empty
    // one, whose code goes into chaveTexto.
    if (std::shared_ptr<TCliente> cliente = TClienteDao(FConexao).BuscarPorCodigo(codcliente)) d->SetCliente(cliente);
    for (const QString& coluna : colunasOpcionaisDocurec().colunas()) {
      // FindField gives null for a column the result set lacks, and the member then keeps its
      // initial value.
      if (const TCampo* campo = consulta.FindField(coluna)) {
        const TPropriedade* p = TDocurec::classeEstatica().propriedade(coluna);
        p->escrever(*d, campo->Value());
      }
    }
    const QString codvinculo = consulta.FieldByName(QStringLiteral("CODVINCULO")).AsString().trimmed();
    // A blank code skips the query. Unlike the customer, the administrator has no empty
    // substitute, so readers of GetConvenio must test for null.
    if (!codvinculo.isEmpty()) d->SetConvenio(TCartconDao(FConexao).BuscarPorCodigo(codvinculo));
    return d;
  } catch (const EErro& e) {
    throw EErro("Erro ao preencher objeto docurec.\r" + e.mensagem());
  }
}

// Only the first row is read, so when several match, the ORDER BY in the SQL decides which one is
// returned. Every parameter named in `valores` must occur in the SQL.
std::unique_ptr<TDocurec> TDocurecDao::primeiro(const QString& sql, const TValoresParametros& valores)
{
  TConsulta q(FConexao);
  q.setSQL(sql);
  for (const auto& [nome, valor] : valores) q.ParamByName(nome).setValue(valor);
  q.Open();
  if (q.IsEmpty()) return nullptr;
  return PreencherObjeto(q);
}

std::unique_ptr<TDocurec> TDocurecDao::BuscarPorChave(const QString& codempresa, const QString& codcliente,
                                                      const QString& tipodocto, const QString& coddocto)
{
  return primeiro(QStringLiteral("SELECT * FROM DOCUREC\nWHERE CODEMPRESA = :CODEMPRESA AND CODCLIENTE = :CODCLIENTE "
                                 "AND TIPODOCTO = :TIPODOCTO AND CODDOCTO = :CODDOCTO"),
                  {{"CODEMPRESA", codempresa}, {"CODCLIENTE", codcliente}, {"TIPODOCTO", tipodocto},
                   {"CODDOCTO", coddocto}});
}

std::unique_ptr<TDocurec> TDocurecDao::BuscarPorFiltro(const QString& filtro, const TValoresParametros& valores)
{
  QString sql = QStringLiteral("SELECT * FROM DOCUREC");
  // The word is looked for anywhere in the text, in any case. " CODDOCTO = :D" becomes "WHERE
  // CODDOCTO = :D", while a condition with a subquery that has a WHERE counts as complete and must
  // bring its own leading WHERE.
  if (!filtro.isEmpty())
    sql += "\n" + (filtro.toUpper().contains(QLatin1String("WHERE")) ? filtro : "WHERE" + filtro);
  return primeiro(sql, valores);
}

bool TDocurecDao::ExisteBoletoSemRemessa(const QString& codbanco)
{
  TConsulta q(FConexao);
  // The comparison with '' also drops rows whose NOSSONUMERO is NULL. A COUNT without GROUP BY
  // returns one row even when nothing matches, so the result is read without an IsEmpty test.
  q.setSQL(QStringLiteral("SELECT COUNT(DOCUREC.CODDOCTO) FROM DOCUREC\n"
                          "WHERE (DOCUREC.NOSSONUMERO <> '')\n"
                          "AND (DOCUREC.SITUACAO IN ('1', '3'))\n"
                          "AND (COALESCE(DOCUREC.GEROUREMESSA, 'N') <> 'S')\n"
                          "AND (COALESCE(DOCUREC.STATUS_BOLETO, 0) = 0)\n"
                          "AND (DOCUREC.CODBANCO = :CODBANCO)"));
  q.ParamByName("CODBANCO").setAsString(codbanco);
  q.Open();
  return q.Fields(0).AsInteger() > 0;
}
