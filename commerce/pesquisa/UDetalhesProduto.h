#pragma once
// What the product search shows of the product under the cursor: its stock
// in the logged branch (and in a second branch for two installations), the
// label of its grid, its applications, the open purchase orders that will
// bring it in, its stock in every active branch and its lots.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class TConexaoBanco;

namespace detalhesprod {

// Stock of the product in the branch, all grids.
double FEstoqueFilial(TConexaoBanco* cn, const QString& codEmpresa, const QString& codProd);
// The stock of the second branch for company names beginning "VNO" or
// "UXEL": branch "00", or the first other branch when logged in at "00".
std::optional<double> FEstoqueSegundaFilial(TConexaoBanco* cn, const QString& razaoSocial, const QString& codEmpresa,
                                            const QString& codProd);
// "0000 - Grade Padrão", or the grid of the row ("0001 - AZUL"; for a
// two-level grid the two codes, " - ", level 1, two blanks and level 2).
QString FRotuloGrade(TConexaoBanco* cn, const QString& codProd, const QString& codGrade);
// The applications of the product; of every product for an empty code.
QStringList FAplicacoes(TConexaoBanco* cn, const QString& codProd);

struct TQtdComprada {
  QString numeroOc, dtEntrega;  // "dd/MM/yyyy"
  double quantidade = 0;
};
// Open purchase orders of the branch with something still to come.
QList<TQtdComprada> FQtdComprada(TConexaoBanco* cn, const QString& codProd, const QString& codEmpresa);

struct TEstoqueFilial {
  QString filial, empresa;
  double estoque = 0;
  QString grade, produto;
};
// Stock of the product's grid in every active branch, by branch.
QList<TEstoqueFilial> FEstoqueFiliais(TConexaoBanco* cn, const QString& codProd, const QString& codGrade);
bool FFilialAtiva(TConexaoBanco* cn, const QString& codEmpresa);

struct TLote {
  QString filial, codLote;
  QDate dtFabricacao, dtValidade;
  double quantidade = 0, qtdeReservada = 0, disponivel = 0;
};
// Lots not fully consumed: of the branch, or of every branch.
QList<TLote> FLotes(TConexaoBanco* cn, const QString& codProd, const QString& codEmpresa, bool todasFiliais);

} // namespace detalhesprod
