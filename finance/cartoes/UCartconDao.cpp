/*
 * Reads one administrator in two steps: its own row through a column map, then its complements
 * through TCartconcomplDao on the same connection. The two DAOs answer differently when there are
 * no complements: TCartconcomplDao returns null, and BuscarComplementos turns that into an empty
 * list. The column maps supply both the SELECT list and the copying into the record, so the two
 * cannot drift apart.
 */
#include "finance/cartoes/UCartconDao.h"
#include "core/bd/UConsulta.h"
#include "finance/cartoes/UCartcon.h"
#include "finance/comum/UColunasRegistro.h"

namespace {

// Every column but INTEGRA_SMART_TEF is named as its property.
const TColunasRegistro& colunasCartcon()
{
  // INTEGRA_SMART_TEF must stay out of this list, since TCartcon has no property of that name;
  // BuscarPorCodigo adds it to the query itself.
  static const TColunasRegistro c(
    TCartcon::classeEstatica(),
    {"Codigo",         "Tipo",           "Nome",           "Percdesc",          "Telefone",
     "Contato",        "Codcliente",     "Observacao",     "Codprazo",          "Diavencimento",
     "Credauto",       "Codbanco",       "Codagen",        "Conta",             "Outrastxs",
     "Vlrcomprovante", "Contacxa",       "Taxadefl",       "Bandeira",          "Centrocusto",
     "Diascompensacao", "Contacxaretencao", "Numeroparcelas", "Indice",         "Desativado",
     "Cartaodebito",   "Taxamensalantecip", "Tipocartao",  "Importadoportoseguro", "Version",
     "Cod_conv_java",  "Cod_conv_plano_java", "Cod_filial_java", "Id_filial_java", "Tipobandeira",
     "Tipo_java",      "Formapagamentoecom", "Numeroparcelaecom", "ModeloCartao", "TipoConvenio",
     "IDOperadora",    "ContaCxaAntecipacao", "Revisar"});
  return c;
}

const TColunasRegistro& colunasComplemento()
{
  static const TColunasRegistro c(TCartconcompl::classeEstatica(), {"Codigo", "Codempresa", "Txcontrato"});
  return c;
}

} // namespace

TCartconDao::TCartconDao(TConexaoBanco* conexao) : FConexao(conexao) {}

std::unique_ptr<TCartcon> TCartconDao::BuscarPorCodigo(const QString& codigo)
{
  TConsulta q(FConexao);
  q.setSQL("SELECT " + colunasCartcon().listaColunas() + ", INTEGRA_SMART_TEF FROM CARTCON WHERE CODIGO = :CODIGO");
  q.ParamByName("CODIGO").setAsString(codigo);
  q.Open();
  if (q.IsEmpty()) return nullptr;
  auto cartcon = std::make_unique<TCartcon>();
  colunasCartcon().ler(q, *cartcon);
  // The map does not know this column, so without this line the field would keep its initial 0.
  cartcon->SetIntegraSmartTef(q.FieldByName("INTEGRA_SMART_TEF").AsInteger());
  // Searches with the code as the row holds it, not as the caller passed it. This runs only once
  // the administrator is found, so an unknown code costs a single query.
  cartcon->SetColCartconcompl(BuscarComplementos(cartcon->GetCodigo()));
  return cartcon;
}

std::unique_ptr<TColCartconcompl> TCartconDao::BuscarComplementos(const QString& codigo)
{
  auto lista = TCartconcomplDao(FConexao).BuscarPorCodigo(codigo);
  // Callers can loop over the result without a null check.
  return lista ? std::move(lista) : std::make_unique<TColCartconcompl>();
}

TCartconcomplDao::TCartconcomplDao(TConexaoBanco* conexao) : FConexao(conexao) {}

std::unique_ptr<TColCartconcompl> TCartconcomplDao::BuscarPorCodigo(const QString& codigo)
{
  TConsulta q(FConexao);
  q.setSQL("SELECT " + colunasComplemento().listaColunas() + " FROM CARTCONCOMPL WHERE CODIGO = :CODIGO");
  q.ParamByName("CODIGO").setAsString(codigo);
  q.Open();
  if (q.IsEmpty()) return nullptr;
  auto lista = std::make_unique<TColCartconcompl>();
  // Each pass appends a new record to the list, which owns it, and fills it in place from the
  // current row.
  for (; !q.Eof(); q.Next()) colunasComplemento().ler(q, *lista->Adiciona());
  return lista;
}
