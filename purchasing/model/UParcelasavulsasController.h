#pragma once
// The loose instalments (PARCELASAVULSAS) on the shared connection: one
// controller for the program, created on first use, keeping no state.
#include "core/bd/UGenericDAO.h"
#include <QString>
#include <memory>

class TColParcelasavulsas;

class TParcelasavulsasController {
public:
  static TParcelasavulsasController* get();
  // TParcelasavulsasDAO::Listar on the shared connection.
  std::unique_ptr<TColParcelasavulsas> Listar(const QString& filtro, const TValoresParametros& valores = {});
  // The loose instalments of a supplier's invoice, in instalment order.
  std::unique_ptr<TColParcelasavulsas> ListarDaNotaEntrada(const QString& codEmpresa, const QString& codFornec,
                                                           const QString& numeroNF);

private:
  TParcelasavulsasController() = default;
};
