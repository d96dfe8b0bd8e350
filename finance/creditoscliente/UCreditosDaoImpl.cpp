/*
 * Loads one credit by a condition the caller writes. The column list gives both the SELECT text
 * and the later copy into the record, so the two cannot drift apart. The branch is looked up
 * separately on the same connection, from the row's CodEmpresa.
 */
#include "finance/creditoscliente/UCreditosDaoImpl.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "core/sessao/UFiliais.h"
#include "core/sessao/UFiliaisDao.h"
#include "finance/comum/UColunasRegistro.h"
#include "finance/creditoscliente/UCreditos.h"

namespace {

const TColunasRegistro& colunasCreditos()
{
  // Built on the first call and reused, so it does not depend on the order in which source files
  // initialise their globals.
  static const TColunasRegistro c(
    TCreditos::classeEstatica(),
    {"Tipodocumento", "Documento", "Codcliente", "Tiporegistro", "Tipodocumentobaixa", "Documentobaixa",
     "Datamovimento", "Valormovimento", "Valoraproveitado", "Usualteracao", "Usuarioinc", "Datahorainc",
     "Formorigemregistro", "Numvalecompras", "Validade", "Valorreservado", "IdFechamentoCaixa", "Codturno",
     "CodEmpresaOrigem"});
  return c;
}

} // namespace

TCreditosDaoImpl::TCreditosDaoImpl(TConexaoBanco* conexao) : FConexao(conexao) {}

std::unique_ptr<TCreditos> TCreditosDaoImpl::BuscarPorFiltro(const QString& filtro, const TValores& valores)
{
  try {
    TConsulta q(FConexao);
    q.SQL().Add("Select CodEmpresa, " + colunasCreditos().listaColunas() + " From Creditos");
    // The filter ends the statement, so it may carry an ORDER BY, which decides the row taken when
    // several match.
    q.SQL().Add(" where " + filtro);
    for (const auto& [nome, valor] : valores) q.ParamByName(nome).setValue(valor);
    q.Open();
    if (q.IsEmpty()) return nullptr;
    auto credito = std::make_unique<TCreditos>();
    // Trimmed because a fixed-width column comes back padded: "01  " is looked up as "01".
    credito->SetFilial(TFiliaisDao(FConexao).BuscaFilial(q.FieldByName("CodEmpresa").AsString().trimmed()));
    colunasCreditos().ler(q, *credito);
    return credito;
  } catch (const EErro& e) {
    throw EErro("Erro ao buscar créditos.\r" + e.mensagem());
  } catch (const std::exception& e) {
    throw EErro("Erro ao buscar créditos.\r" + QString::fromUtf8(e.what()));
  }
}
