#pragma once
// The serial numbers of received items (CONTSER), read only.
#include <QString>
#include <memory>

class TColContser;

class TSeriesBO {
public:
  static TSeriesBO* getInstancia();

  // The CONTSER rows of the document (movement type, agent), of one product
  // when it is given; none without a row. Failures: "Falha ao buscar séries
  // do produto " + the product + ". \r" + the cause.
  std::unique_ptr<TColContser> ListarSeries(const QString& codEmpresa, const QString& codProd,
                                            const QString& documento, const QString& tipoMov,
                                            const QString& codAgente);
  // Whether the serial number's current movement is blocked, reserved or an
  // exit (type above "50"). Failures: "Falha ao verificar série em estoque. \r" + the cause.
  bool SerieIndisponivel(const QString& codEmpresa, const QString& codProd, const QString& numSerie);

private:
  TSeriesBO() = default;
};
