#pragma once
// Fixture of the order tests: the product fixture (branch "01" logged in),
// the customers' reader of the orders installed, and helpers that write
// orders, items and their satellites straight into the tables.
#include "UProdutosTeste.h"
#include "commerce/orders/UClientesPedido.h"
#include "parties/clientes/UClientesPedidoParties.h"

class TestePedidos : public TesteProdutos {
protected:
  void SetUp() override
  {
    TesteProdutos::SetUp();
    PInstalaClientesPedido();
  }

  // An order header of branch "01" with the given columns.
  void pedido(const QString& tipo, const QString& codigo, const QString& colunas = {}, const QString& valores = {},
              const QString& empresa = QStringLiteral("01"))
  {
    executar("insert into PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO" + (colunas.isEmpty() ? QString() : ", " + colunas) +
             ") values ('" + empresa + "', '" + tipo + "', '" + codigo + "'" +
             (valores.isEmpty() ? QString() : ", " + valores) + ")");
  }
  // An item of order "01"/tipo/codigo: product, grid "0000", its sequence and
  // id; the customer, a code, blank unless given.
  void item(const QString& tipo, const QString& codigo, const QString& codProd, int sequencia,
            const QString& colunas = {}, const QString& valores = {})
  {
    const bool semCliente = !colunas.contains(QLatin1String("CODCLIENTE"), Qt::CaseInsensitive);
    executar("insert into PEDIDOI (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODPROD, CODGRADE, SEQUENCIA, ID_ITEM" +
             (semCliente ? QStringLiteral(", CODCLIENTE") : QString()) + (colunas.isEmpty() ? QString() : ", " + colunas) +
             ") values ('01', '" + tipo + "', '" + codigo + "', '" + codProd + "', '0000', " +
             QString::number(sequencia) + ", " + QString::number(sequencia) +
             (semCliente ? QStringLiteral(", ''") : QString()) + (valores.isEmpty() ? QString() : ", " + valores) + ")");
  }
};
