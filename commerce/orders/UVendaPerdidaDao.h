#pragma once
// Lists lost sales with their product and customer names and the description
// of their grid. Every value of a filter travels as a bound parameter.
#include "commerce/orders/UVendaPerdida.h"
#include "core/bd/UGenericDAO.h"
#include <QString>
#include <QStringList>
#include <memory>

class TConexaoBanco;
class TConsulta;

class TVendaPerdidaDao {
public:
  explicit TVendaPerdidaDao(TConexaoBanco* conexao);
  ~TVendaPerdidaDao();

  // The lost sales of the filter (every one without a filter) whose customer
  // and product exist, in the order the database gives them; none when there
  // is none. An error while a row is copied raises the cause, a line break
  // and the cause's kind; other database errors pass unchanged.
  std::unique_ptr<TColVendaPerdida> Listar(const TFiltroVendaPerdida* filtro);

  // The WHERE lines of a filter: "WHERE (1=1)" and one line per condition,
  // their values in `valores` (one parameter per branch code).
  static QStringList MontarFiltro(const TFiltroVendaPerdida& filtro, TValoresParametros& valores);

  // The description of a grid code (bound): "GRADE PADRÃO" for "0000" without
  // a query, else the first description that the grids of that code give
  // (the GRADE row for grid kinds 1 and 2, the two SUBGRADE divisions for
  // kind 3); empty when no product has the grid.
  QString DescricaoGrade(const QString& codGrade);

private:
  TConexaoBanco* FConexao;
  std::unique_ptr<TConsulta> FConsulta;
};
