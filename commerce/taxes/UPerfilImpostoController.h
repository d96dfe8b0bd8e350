#pragma once
// Picks the tax profile of an invoice item on the shared connection: the
// default taxation, then by fiscal classification or by segment in the order
// that PARADIV configures, then by both.
#include <QString>
#include <memory>

class TPerfilimposto;

class TPerfilImpostoController {
public:
  static TPerfilImpostoController* getInstancia();

  // The profile that applies to the item, or none. Failures: "Falha ao
  // retornar dados do Perfil de Imposto para NF. " + the cause.
  std::unique_ptr<TPerfilimposto> BuscarPerfilImposto(const QString& codProd, const QString& codEmpresa,
                                                      const QString& codOper, const QString& clasFiscal,
                                                      const QString& segmento);

private:
  TPerfilImpostoController() = default;
};
