#pragma once
// Reads a B2B distributor's settings as a whole, on the shared connection
// (its readers are made for each call). A database error reaches the caller.
#include <QString>
#include <memory>

class TDistribuidorb2b;
class TColDadosintegracaob2b;

class TDistribuidorB2BBO {
public:
  static TDistribuidorB2BBO* getInstancia();

  // The supplier's distributor for the branch (any branch when empty), with
  // its integration data and, when `carregarPrazos`, its terms; none when the
  // supplier is no distributor there.
  std::unique_ptr<TDistribuidorb2b> Buscar(const QString& codfornec, const QString& codempresa, bool carregarPrazos);
  // Replaces the distributor's terms with those read (none when it has none).
  void CarregarPrazos(TDistribuidorb2b& distribuidor);
  // The distributor's integration data; an empty list, never none, without rows.
  std::unique_ptr<TColDadosintegracaob2b> BuscarDadosIntegracao(int codigodistribuidor);
  // Whether the supplier is a B2B distributor of any branch.
  bool EhDistribuidorB2B(const QString& codfornec);

private:
  TDistribuidorB2BBO() = default;
};
