/*
 * Points the generic DAO at the table and model class of the ICMS-ST charged outside the invoice,
 * then uses it to fetch the row of a single item.
 */
#include "purchasing/model/UNfentriicmsstDao.h"
#include "purchasing/model/UNfentriicmsst.h"
#include "purchasing/model/UNfentrilotesDao.h"

TNfentriicmsstDao::TNfentriicmsstDao(TConexaoBanco* conexao)
{
  FTabela = QStringLiteral("NFENTRIICMSST");
  FClasseModelo = &TNfentriicmsst::classeEstatica();
  FConexao = conexao;
}

std::unique_ptr<TNfentriicmsst> TNfentriicmsstDao::BuscarPorItem(const QString& codEmpresa, const QString& numeroNF,
                                                                 const QString& codFornec, const QString& codProd,
                                                                 const QString& codGrade, int idItem)
{
  // The placeholder names must match those FValoresChaveItemEntrada supplies. ID_ITEM is part of
  // the key, so product and grid alone do not select the row.
  return buscarComo<TNfentriicmsst>(QStringLiteral("CODEMPRESA = :CODEMPRESA\rAND NUMERONF   = :NUMERONF\r"
                                                   "AND CODFORNEC  = :CODFORNEC\rAND CODPROD    = :CODPROD\r"
                                                   "AND CODGRADE   = :CODGRADE\rAND ID_ITEM    = :ID_ITEM"),
                                    FValoresChaveItemEntrada(codEmpresa, numeroNF, codFornec, codProd, codGrade, idItem));
}
