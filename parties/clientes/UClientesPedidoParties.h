#pragma once
// Installs the customers' reader of the orders (commerce/orders/UClientesPedido.h):
// an order's customers are then read as TClienteDao::BuscarPorCodigo reads them.
// The program calls it once at start-up.
void PInstalaClientesPedido();
