/*
 * Stores and reads the links between a batch liquidation and the rows it wrote, and answers
 * questions about a liquidation by its number. Liquidations can be recorded in two places: as
 * links in LIQLOTEPAGARPORTIPO, or as a LIQLOTEPAGAR row with its bank movement numbers in two
 * columns. LiquidacaoRegistrada and ListarNumOrdBanco look at the links first and turn to
 * LIQLOTEPAGAR only when there are none. Writes wrap database errors with the name of the
 * operation, while reads let them through unchanged.
 */
#include "finance/liquidacao/ULiqlotepagarportipoDAO.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "finance/comum/UColunasRegistro.h"
#include "finance/liquidacao/ULiqlotepagarportipo.h"
#include "params/ULiteralSQL.h"

TLiqlotepagarportipoDAO::TLiqlotepagarportipoDAO(TConexaoBanco* conexao) : FConexao(conexao) {}

int TLiqlotepagarportipoDAO::ProximoId()
{
  TConsulta q(FConexao);
  // RDB$DATABASE has exactly one row, so the generator advances once per call. Generators stand
  // outside transactions: a rollback does not give the number back, and gaps in the ids are
  // normal.
  q.setSQL(QStringLiteral("SELECT GEN_ID(G_LIQPAGARCHPRE, 1) GEN FROM RDB$DATABASE"));
  q.Open();
  return q.FieldByName("GEN").AsInteger();
}

namespace {

const QString kSqlInsereLink = QStringLiteral(
  "INSERT INTO LIQLOTEPAGARPORTIPO (ID, CODEMPRESA, NUMORD, TIPOENTIDADE, NUMLIQUIDACAO) "
  "VALUES (:ID, :CODEMPRESA, :NUMORD, :TIPOENTIDADE, :NUMLIQUIDACAO)");

// Expects a query already holding kSqlInsereLink. The id is written as the link carries it, so the
// caller must have set it; a new link has 0.
void insereLink(TConsulta& q, const TLiqlotepagarportipo& link)
{
  q.ParamByName("ID").setAsInteger(link.GetId());
  q.ParamByName("CODEMPRESA").setAsString(link.GetCodempresa());
  q.ParamByName("NUMORD").setAsString(link.GetNumord());
  q.ParamByName("TIPOENTIDADE").setAsInteger(link.GetTipoentidade());
  q.ParamByName("NUMLIQUIDACAO").setAsInteger(link.GetNumliquidacao());
  q.ExecSQL();
}

} // namespace

bool TLiqlotepagarportipoDAO::Inserir(const TLiqlotepagarportipo& link)
{
  try {
    TConsulta q(FConexao);
    q.setSQL(kSqlInsereLink);
    insereLink(q, link);
    return true;
  } catch (const EErro& e) {
    PRelancaErroDao(e, QStringLiteral("inserir"), nomeClasse());
  }
}

bool TLiqlotepagarportipoDAO::InserirLista(const TColLiqlotepagarportipo& lista)
{
  // One statement for the whole list, prepared once.
  try {
    TConsulta q(FConexao);
    q.setSQL(kSqlInsereLink);
    // An empty list runs nothing and succeeds. If one link fails, those before it stay written in
    // the caller's transaction until it rolls back.
    for (int i = 0; i < lista.Count(); ++i) insereLink(q, *lista.GetItem(i));
    return true;
  } catch (const EErro& e) {
    PRelancaErroDao(e, QStringLiteral("inserir"), nomeClasse());
  }
}

std::unique_ptr<TColLiqlotepagarportipo> TLiqlotepagarportipoDAO::Listar(const QString& filtro,
                                                                        const TValoresParametros& valores)
{
  TConsulta q(FConexao);
  q.SQL().Add(QStringLiteral("SELECT ID, CODEMPRESA, NUMORD, TIPOENTIDADE, NUMLIQUIDACAO FROM LIQLOTEPAGARPORTIPO"));
  if (!filtro.isEmpty()) q.SQL().Add(filtro.toUpper().contains(QLatin1String("WHERE")) ? filtro : "WHERE" + filtro);
  for (const auto& [nome, valor] : valores) q.ParamByName(nome).setValue(valor);
  q.Open();
  if (q.IsEmpty()) return nullptr;
  auto lista = std::make_unique<TColLiqlotepagarportipo>();
  for (; !q.Eof(); q.Next()) {
    TLiqlotepagarportipo* l = lista->Adiciona();
    l->SetId(q.FieldByName("ID").AsInteger());
    l->SetCodempresa(q.FieldByName("CODEMPRESA").AsString());
    l->SetNumord(q.FieldByName("NUMORD").AsString());
    // The setter's range check applies to stored values too: a row with type 252 raises an error
    // and ends the whole read.
    l->SetTipoentidade(quint8(q.FieldByName("TIPOENTIDADE").AsInteger()));
    l->SetNumliquidacao(q.FieldByName("NUMLIQUIDACAO").AsInteger());
    // Overwritten on each row, so the last one read decides; it describes the list only if the
    // filter keeps to one liquidation.
    lista->NumLiquidacao = l->GetNumliquidacao();
  }
  return lista;
}

bool TLiqlotepagarportipoDAO::ExcluirPorLiquidacao(int numLiquidacao)
{
  try {
    TConsulta q(FConexao);
    q.setSQL(QStringLiteral("DELETE FROM LIQLOTEPAGARPORTIPO WHERE NUMLIQUIDACAO = :NUMLIQUIDACAO"));
    q.ParamByName("NUMLIQUIDACAO").setAsInteger(numLiquidacao);
    q.ExecSQL();
    // Also true when the liquidation had no links to delete.
    return true;
  } catch (const EErro& e) {
    PRelancaErroDao(e, QStringLiteral("apagar"), nomeClasse());
  }
}

// The statement must name its count EXISTE and take :NUMLIQUIDACAO. A COUNT without grouping
// returns one row even when nothing matches, so no empty test is needed.
bool TLiqlotepagarportipoDAO::contaMaiorQueZero(const QString& sql, int numLiquidacao)
{
  TConsulta q(FConexao);
  q.setSQL(sql);
  q.ParamByName("NUMLIQUIDACAO").setAsInteger(numLiquidacao);
  q.Open();
  return q.FieldByName("EXISTE").AsInteger() > 0;
}

bool TLiqlotepagarportipoDAO::ExisteLiquidacao(int numLiquidacao)
{
  return contaMaiorQueZero(
    QStringLiteral("SELECT COUNT(1) EXISTE FROM LIQLOTEPAGARPORTIPO WHERE NUMLIQUIDACAO = :NUMLIQUIDACAO"), numLiquidacao);
}

bool TLiqlotepagarportipoDAO::LiquidacaoRegistrada(int numLiquidacao)
{
  // The second count runs only when there are no links.
  return ExisteLiquidacao(numLiquidacao) ||
         contaMaiorQueZero(QStringLiteral("SELECT COUNT(1) EXISTE FROM LIQLOTEPAGAR WHERE ORDEMLIQPAGAR = :NUMLIQUIDACAO"),
                           numLiquidacao);
}

bool TLiqlotepagarportipoDAO::ExisteMovimentoBancario(int numLiquidacao)
{
  return contaMaiorQueZero(QStringLiteral("SELECT COUNT(1) EXISTE FROM LIQLOTEPAGARPORTIPO "
                                          "WHERE NUMLIQUIDACAO = :NUMLIQUIDACAO AND TIPOENTIDADE = 2"),
                           numLiquidacao);
}

// Returns the numbers quoted and separated by commas, ready for an SQL IN list: 12 and 15 give
// '12','15'. The result may be empty, and since IN () is not valid SQL the caller has to test for
// that first.
QString TLiqlotepagarportipoDAO::ListarNumOrdBanco(int numLiquidacao)
{
  TConsulta q(FConexao);
  // Any link settles the source: a liquidation with links but none of type 2 gives an empty text,
  // and LIQLOTEPAGAR is not consulted.
  if (ExisteLiquidacao(numLiquidacao)) {
    q.setSQL(QStringLiteral("SELECT NUMORD FROM LIQLOTEPAGARPORTIPO "
                            "WHERE NUMLIQUIDACAO = :NUMLIQUIDACAO AND TIPOENTIDADE = 2"));
    q.ParamByName("NUMLIQUIDACAO").setAsInteger(numLiquidacao);
    q.Open();
    QStringList numeros;
    for (; !q.Eof(); q.Next()) {
      const QString numord = q.FieldByName("NUMORD").AsString().trimmed();
      if (!numord.isEmpty()) numeros << FLiteralSQL(numord);
    }
    return numeros.join(QLatin1Char(','));
  }
  q.setSQL(QStringLiteral("SELECT FIRST 1 NUMORDBAN1, NUMORDBAN2 FROM LIQLOTEPAGAR WHERE ORDEMLIQPAGAR = :NUMLIQUIDACAO"));
  q.ParamByName("NUMLIQUIDACAO").setAsInteger(numLiquidacao);
  q.Open();
  if (q.IsEmpty()) return {};
  // Quoted like the link numbers: bare numbers would make the database compare
  // MOVIBAN.NUMORD as a number, which fails on any row whose NUMORD is blank.
  QStringList numeros;
  // Either column may be blank: with only NUMORDBAN1 filled the result is one number and no comma.
  for (const char* coluna : {"NUMORDBAN1", "NUMORDBAN2"}) {
    const QString numord = q.FieldByName(QLatin1String(coluna)).AsString().trimmed();
    if (!numord.isEmpty()) numeros << FLiteralSQL(numord);
  }
  return numeros.join(QLatin1Char(','));
}
