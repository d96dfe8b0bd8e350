/*
 * Moves rows between CODIGOBENEFICIO_CONFIG and its objects, with flags stored as 1 or 0. Listar
 * builds a list that the caller owns, while the list writers repeat the single-row statements.
 * Nothing here starts or ends a transaction, so a failure halfway through a list leaves the
 * earlier rows for the caller to roll back.
 */
#include "registers/fiscal/UCodigobeneficio_config.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UFuncoesBanco.h"
#include "finance/comum/UColunasRegistro.h"

namespace {
const QString cbClasseDao = QStringLiteral("TCodigobeneficio_configDAO");
}

std::unique_ptr<TColCodigobeneficio_config> TCodigobeneficio_configDAO::Listar(const QString& condicao,
                                                                               const TValoresParametros& valores)
{
  // A database without the table reads as having no settings, instead of failing on the SELECT.
  if (!FExisteTabela(FConexao, QStringLiteral("CODIGOBENEFICIO_CONFIG"))) return nullptr;
  TConsulta q(FConexao);
  q.SQL().Add(QStringLiteral("SELECT UF, CODIGOTRIBUTARIO, TIPOCODTRIBUTARIO, HABILITADO, OBRIGATORIO"));
  q.SQL().Add(QStringLiteral("  FROM CODIGOBENEFICIO_CONFIG"));
  // The condition goes into the SQL as it is, so it must be fixed text; values belong in the
  // parameters, whose names must match its placeholders.
  if (!condicao.isEmpty()) q.SQL().Add(condicao);
  for (const auto& v : valores) q.ParamByName(v.first).setValue(v.second);
  q.Open();
  if (q.IsEmpty()) return nullptr;
  auto lista = std::make_unique<TColCodigobeneficio_config>();
  for (q.First(); !q.Eof(); q.Next()) {
    auto item = std::make_unique<TCodigobeneficio_config>();
    item->SetUF(q.FieldByName(QStringLiteral("UF")).AsString());
    item->SetCodigotributario(q.FieldByName(QStringLiteral("CODIGOTRIBUTARIO")).AsString());
    item->SetTipocodtributario(q.FieldByName(QStringLiteral("TIPOCODTRIBUTARIO")).AsInteger());
    // Any value other than 1 reads as false: 0 and 2 both give a disabled row.
    item->SetHabilitado(q.FieldByName(QStringLiteral("HABILITADO")).AsInteger() == 1);
    item->Obrigatorio = q.FieldByName(QStringLiteral("OBRIGATORIO")).AsInteger() == 1;
    lista->Add(std::move(item));
  }
  return lista;
}

bool TCodigobeneficio_configDAO::Inserir(const TCodigobeneficio_config& item)
{
  try {
    TConsulta q(FConexao);
    q.setSQL(QStringLiteral("INSERT INTO CODIGOBENEFICIO_CONFIG (UF, CODIGOTRIBUTARIO, TIPOCODTRIBUTARIO, HABILITADO, "
                            "OBRIGATORIO) VALUES (:UF, :CODIGOTRIBUTARIO, :TIPOCODTRIBUTARIO, :HABILITADO, :OBRIGATORIO)"));
    q.ParamByName(QStringLiteral("UF")).setAsString(item.GetUF());
    q.ParamByName(QStringLiteral("CODIGOTRIBUTARIO")).setAsString(item.GetCodigotributario());
    q.ParamByName(QStringLiteral("TIPOCODTRIBUTARIO")).setAsInteger(item.GetTipocodtributario());
    q.ParamByName(QStringLiteral("HABILITADO")).setAsInteger(item.GetHabilitado() ? 1 : 0);
    q.ParamByName(QStringLiteral("OBRIGATORIO")).setAsInteger(item.Obrigatorio ? 1 : 0);
    q.ExecSQL();
  } catch (const EErro& e) {
    throw EErro(FMensagemErroDao(QStringLiteral("inserir"), cbClasseDao, e.mensagem()));
  }
  return true;
}

// A failing row leaves by the exception of Inserir, and the rows after it are not tried.
bool TCodigobeneficio_configDAO::InserirLista(const TColCodigobeneficio_config& lista)
{
  for (int i = 0; i < lista.Count(); ++i)
    if (!Inserir(*lista.GetItem(i))) return false;
  return true;
}

// TIPOCODTRIBUTARIO is not part of the condition, so the rows of every type under this state and
// code go. Matching no row is not an error.
bool TCodigobeneficio_configDAO::Excluir(const QString& uf, const QString& codigoTributario)
{
  try {
    TConsulta q(FConexao);
    q.setSQL(QStringLiteral("DELETE FROM CODIGOBENEFICIO_CONFIG WHERE UF = :UF AND CODIGOTRIBUTARIO = :CODIGOTRIBUTARIO"));
    q.ParamByName(QStringLiteral("UF")).setAsString(uf);
    q.ParamByName(QStringLiteral("CODIGOTRIBUTARIO")).setAsString(codigoTributario);
    q.ExecSQL();
  } catch (const EErro& e) {
    throw EErro(FMensagemErroDao(QStringLiteral("apagar"), cbClasseDao, e.mensagem()));
  }
  return true;
}

// A pair repeated in the list is deleted twice, the second time without effect.
void TCodigobeneficio_configDAO::ExcluirLista(const TColCodigobeneficio_config& lista)
{
  for (int i = 0; i < lista.Count(); ++i) Excluir(lista.GetItem(i)->GetUF(), lista.GetItem(i)->GetCodigotributario());
}
