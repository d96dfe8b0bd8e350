#pragma once
// Lost sales: what a customer asked for in an order and was not served in
// full (VENDAPERDIDA), as the lost-sale reader lists them, and the filter of
// that list.
#include "core/base/UObjeto.h"
#include "finance/receber/UMovirec.h"
#include <QDateTime>
#include <QString>
#include <QStringList>

class TVendaPerdida : public TObjeto {
public:
  QString Codempresa, Codpedido, Codcliente;
  QString Codnomecli; // customer code, "-" and customer name
  QString Codprod, Nomeprod, Codgrade;
  QString Descgrade; // the grid's description (TVendaPerdidaDao::DescricaoGrade)
  QString Unidadesaida;
  QDateTime Datapedido, Datafatura;
  double Valorunitario = 0, Qtdepedida = 0, Qtdeatendida = 0, Qtdeperdida = 0;
  double Valorperdido = 0; // Qtdeperdida × Valorunitario, unrounded
};

// The lost sales of a listing; the list owns them.
class TColVendaPerdida : public TColecao<TVendaPerdida> {};

// An empty text (or no branches) sets no condition. The dates are
// dd/mm/yyyy; TipoData "Faturamento" puts the period on the invoicing date,
// anything else on the order date. The filter does not own `Empresas`.
class TFiltroVendaPerdida : public TBaseFiltro {
public:
  QString Codprod, Codgrade, Codgrupo, Codsubgrupo, Codcliente, Codpedido;
  QString TipoData;
  QString DataInicial, DataFinal;
  const QStringList* Empresas = nullptr;
};
