/*
 * Reads and replaces benefit-code settings through TCodigobeneficio_configDAO, adding its own
 * heading to the message of a failure. Reading uses the caller's connection or the shared one;
 * writing also opens and ends a transaction, but only when the caller brought no connection.
 */
#include "registers/fiscal/UCodigoBeneficioController.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexao.h"

TCodigoBeneficioController* TCodigoBeneficioController::get()
{
  static TCodigoBeneficioController instancia;
  return &instancia;
}

std::unique_ptr<TColCodigobeneficio_config> TCodigoBeneficioController::getConfiguracoes(const QString& condicao,
                                                                                         const TValoresParametros& valores,
                                                                                         TConexaoBanco* conexao)
{
  try {
    TCodigobeneficio_configDAO dao(conexao ? conexao : TConexao::get()->getConexao());
    return dao.Listar(condicao, valores);
  } catch (const EErro& e) {
    throw EErro(QStringLiteral("Falha ao retornar configurações do código de benefício. Motivo: \r") + e.mensagem());
  }
}

std::unique_ptr<TColCodigobeneficio_config> TCodigoBeneficioController::getConfiguracoesUF(const QString& uf)
{
  // No state code is longer than the column.
  if (uf.size() > 2) return nullptr;
  return getConfiguracoes(QStringLiteral("WHERE UF = :UF"), {{QStringLiteral("UF"), uf}});
}

namespace {

void cbc_Substitui(TConexaoBanco* conexao, const TColCodigobeneficio_config* lista)
{
  // Stops before the DAO is used, so a null or empty list counts as success and deletes nothing.
  if (!lista || lista->Count() == 0) return;
  TCodigobeneficio_configDAO dao(conexao);
  // All old rows go before the first new one is written; deleting and inserting pair by pair could
  // remove a row just inserted for a repeated state and code.
  dao.ExcluirLista(*lista);
  dao.InserirLista(*lista);
}

} // namespace

bool TCodigoBeneficioController::gravaConfiguracoes(const TColCodigobeneficio_config* lista,
                                                    TConexaoBanco* conexaoChamador)
{
  if (conexaoChamador) {
    try {
      cbc_Substitui(conexaoChamador, lista);
    } catch (const EErro& e) {
      throw EErro(QStringLiteral("Falha ao gravar configurações do código de benefício. Motivo: \r") + e.mensagem());
    }
    return true;
  }
  TConexao* conexao = TConexao::get();
  try {
    conexao->iniciarTransacao(1);
    cbc_Substitui(conexao->getConexao(), lista);
    conexao->confirmarTransacao(1);
  } catch (const EErro& e) {
    // A failing rollback is swallowed so that the caller gets the message of the error that caused
    // it.
    try {
      conexao->cancelarTransacao(1);
    } catch (const EErro&) {
    }
    throw EErro(QStringLiteral("Falha ao gravar configurações do código de benefício. Motivo: \r") + e.mensagem());
  }
  return true;
}
