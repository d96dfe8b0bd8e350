/*
 * Loads received cheques with parameterised queries on PRETERC and turns the rows into records.
 * Both searches prepare their own query and hand it to one shared routine, which opens it and
 * builds a record from each row through a single column table. The records are filled while the
 * query is open and belong to the returned list, so they outlive it.
 */
#include "finance/chequesrecebidos/UPretercDaoImpl.h"
#include "core/bd/UConsulta.h"
#include "finance/chequesrecebidos/UPreterc.h"
#include "finance/comum/UColunasRegistro.h"

namespace {

// The names must match properties registered for TPreterc: the constructor raises an error on the
// first one it can't find, so a mismatch shows at the first read.
const TColunasRegistro& colunasPreterc()
{
  // Built on the first call and reused for later rows, which spares a property lookup per row.
  static const TColunasRegistro c(
    TPreterc::classeEstatica(),
    {"CODEMPRESA",       "CODBANCO",          "CODAGEN",         "CONTA",           "NUMCHEQUE",
     "MARCADO",          "NOMEBANCO",         "DT_EMISSAO",      "DT_ENTRADA",      "VLRCHEQUE",
     "HISTORICO",        "SACADO",            "CODCLIENTE",      "LANCADO",         "CODMOEDA",
     "VENDEDOR",         "NUMDOCORIG",        "CHDEVOLVIDO",     "CGCCPF",          "CODFORNEC",
     "ORDEMLIQPAGAR",    "TELEFONE",          "DT_BAIXA",        "NUMORD",          "CODLIQVALOR",
     "CODBANCODESCONTO", "VALORDESCONTADO",   "DATADESCONTO",    "USUARIO",         "BANDAMAGNETICA",
     "DESTINO",          "CODBANCOCUSTODIA",  "CODCARTCUSTODIA", "NUMCUSTODIA",     "DATACUSTODIA",
     "CODBANCOCUSTODIAANT", "CODCARTCUSTODIAANT", "NUMCUSTODIAANT", "DATACUSTODIAANT", "TIPOSERVICOCDL",
     "PROTOCOLOCDL",     "NUMAUTORIZACAO",    "DT_ESTORNO",      "JUROS",           "NUMORDRECEBER",
     "NUMORDMOVIREC",    "NUMDOCORIGPED",     "NUMORDLANCCTB"});
  return c;
}

} // namespace

TPretercDaoImpl::TPretercDaoImpl(TConexaoBanco* conexao) : FConexao(conexao) {}

std::unique_ptr<TPreterc> TPretercDaoImpl::PreencherObjeto(const TConsulta& consulta) const
{
  auto p = std::make_unique<TPreterc>();
  colunasPreterc().ler(consulta, *p);
  return p;
}

// Expects the SQL and its parameters to be set already, since it opens the query itself. Callers
// must test the result for null before walking it: no rows gives no list at all, not an empty one.
std::unique_ptr<TColPreterc> TPretercDaoImpl::listar(TConsulta& consulta)
{
  consulta.Open();
  if (consulta.IsEmpty()) return nullptr;
  auto lista = std::make_unique<TColPreterc>();
  for (; !consulta.Eof(); consulta.Next()) lista->Add(PreencherObjeto(consulta));
  return lista;
}

std::unique_ptr<TColPreterc> TPretercDaoImpl::BuscarPorCodLiqValor(int codLiqValor)
{
  TConsulta q(FConexao);
  q.setSQL(QStringLiteral("SELECT * FROM PRETERC\nWHERE CODLIQVALOR = :CODLIQVALOR"));
  q.ParamByName("CODLIQVALOR").setAsInteger(codLiqValor);
  return listar(q);
}

std::unique_ptr<TColPreterc> TPretercDaoImpl::BuscarPorNumDocOrig(const QString& numDocOrig)
{
  TConsulta q(FConexao);
  q.setSQL(QStringLiteral("SELECT * FROM PRETERC\nWHERE NUMDOCORIG = :NUMDOCORIG"));
  q.ParamByName("NUMDOCORIG").setAsString(numDocOrig);
  return listar(q);
}
