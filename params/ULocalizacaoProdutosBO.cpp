#include "params/ULocalizacaoProdutosBO.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexao.h"
#include "core/bd/UConsulta.h"
#include "params/ULocprodDAO.h"

bool TLocprodDAO::habilitarLocalizacoes(bool ativo)
{
  try {
    TConsulta q(FConexao);
    // Only the two constants 1 and 0 ever reach the text.
    q.setSQL(QStringLiteral("Update Locprod Set Locprod.Ativo = ") + (ativo ? QStringLiteral("1") : QStringLiteral("0")));
    q.ExecSQL();
    return q.RowsAffected() > 0;
  } catch (const EErro& e) {
    throw EErro(QStringLiteral("Houve um problema ao habilitar localizações.\r") + e.mensagem());
  }
}

TLocalizacaoProdutosBO* TLocalizacaoProdutosBO::getInstancia()
{
  static TLocalizacaoProdutosBO instancia;
  return &instancia;
}

bool TLocalizacaoProdutosBO::habilitarLocalizacoes(bool ativo)
{
  // The DAO already words the failure; it reaches the caller with the same text.
  TLocprodDAO dao(TConexao::get()->getConexao());
  return dao.habilitarLocalizacoes(ativo);
}
