#pragma once
// The tabulated supplier listing without its window: the columns configured
// for the supplier selection (VARCOREL, form "FFILTROFO"), checked against the
// database's own columns before any reaches SQL; the cells of every supplier
// of the selection query with the column totals; and the listing's text.
#include "parties/listagens/UListagemTabulada.h"
#include <QList>
#include <QString>
#include <QStringList>

class TConexaoBanco;
class TConsulta;

using TColunaTabuladaFornecedor = TColunaTabulada;

struct TDadosTabuladaFornecedor {
  QList<QStringList> Linhas; // one per supplier, one cell per column
  QStringList Totais;        // one per column, as decimal text ("0" when not totalled)
};

// The listing's columns (PADRAO "S", or SELECIONADO "S" once configured) in
// their order. A column whose table is not one a supplier listing may read, or
// which that table does not have, stops with a message naming it.
QList<TColunaTabuladaFornecedor> FLeColunasTabuladaFornecedor(TConexaoBanco* conexao, bool selecionados);
// The supplier columns the listing needs from the selection: its FORNECE
// columns and the supplier's columns that key the other tables' look-ups.
QStringList FCamposFornecedorTabulada(TConexaoBanco* conexao, const QList<TColunaTabuladaFornecedor>& colunas);
// Cells of every row of the opened selection query. The accounting account is
// the supplier's for `codEmpresa`; a column of another table is looked up by
// the supplier's own columns matching that table's key, else left blank.
TDadosTabuladaFornecedor FMontaDadosTabuladaFornecedor(TConexaoBanco* conexao, TConsulta& selecao,
                                                       const QList<TColunaTabuladaFornecedor>& colunas,
                                                       const QString& codEmpresa);
// The listing's selection (only the supplier columns it needs, read once
// forward on `selecao`) and the cells of every supplier.
struct TCriteriosSelFornecedor;
TDadosTabuladaFornecedor FLeTabuladaFornecedor(TConexaoBanco* conexao, TConsulta& selecao,
                                               const TCriteriosSelFornecedor& criterios,
                                               const QList<TColunaTabuladaFornecedor>& colunas,
                                               const QString& codEmpresa);
// Start column of each column in the listing's header text, and that text.
QList<int> FInicioColunasTabuladaFornecedor(const QList<TColunaTabuladaFornecedor>& colunas, QString* cabecalho);
// The listing's lines: the column header, one line per supplier, the totals
// (when a column totals), the rule and "Total de registros ..: ".
QStringList FTextoTabuladaFornecedor(const QList<TColunaTabuladaFornecedor>& colunas,
                                     const TDadosTabuladaFornecedor& dados);
