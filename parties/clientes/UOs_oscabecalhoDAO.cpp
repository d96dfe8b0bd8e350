/*
 * Binds the generic DAO to the OS_OSCABECALHO table and its model class; the search passes the
 * condition and its values to the inherited typed search.
 */
#include "parties/clientes/UOs_oscabecalhoDAO.h"

TOs_oscabecalhoDAO::TOs_oscabecalhoDAO(TConexaoBanco* conexao)
{
  FConexao = conexao;
  FTabela = QStringLiteral("OS_OSCABECALHO");
  FClasseModelo = &TOs_oscabecalho::classeEstatica();
}

std::unique_ptr<TOs_oscabecalho> TOs_oscabecalhoDAO::BuscarPorFiltro(const QString& condicao,
                                                                       const TValoresParametros& valores)
{
  return buscarComo<TOs_oscabecalho>(condicao, valores);
}
