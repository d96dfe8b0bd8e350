#pragma once
// Fixture of the sale-payment tests: the order fixture (branch "01" logged,
// movement date 15/06/2024, the customers' reader installed), a customer,
// and helpers that build the model of an invoice's orders and gather it.
#include "UPedidosTeste.h"
#include "commerce/payments/UFormaPagamentoOrvalisDAO.h"

class TestePagamentos : public TestePedidos {
protected:
  void SetUp() override
  {
    TestePedidos::SetUp();
    executar(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME, CGCCPF, PESSOA_FJ) values "
                            "('00000001', 'CLIENTE UM', '11111111111', 'F')"));
  }

  // An insert of one or more rows ("values (...), (...)"), one statement per row.
  void inserir(const QString& sql)
  {
    const int i = sql.indexOf(QLatin1String(" values "), 0, Qt::CaseInsensitive);
    const QString cabeca = sql.left(i + 8);
    int nivel = 0, inicio = i + 8;
    bool aspas = false;
    for (int k = inicio; k < sql.size(); ++k) {
      const QChar c = sql[k];
      if (c == QLatin1Char('\'')) aspas = !aspas;
      if (aspas) continue;
      if (c == QLatin1Char('(')) ++nivel;
      if (c == QLatin1Char(')') && --nivel == 0) {
        executar(cabeca + sql.mid(inicio, k - inicio + 1).trimmed());
        const int virgula = sql.indexOf(QLatin1Char(','), k);
        const int proximo = sql.indexOf(QLatin1Char('('), k);
        if (virgula < 0 || proximo < 0) break;
        inicio = virgula + 1;
        k = virgula;
      }
    }
  }

  // A model of branch "01" and customer 00000001 with one order per (type, code, pre-sale id).
  static std::unique_ptr<TFormaPagamentoOrvalis> modelo(const QList<QStringList>& pedidos)
  {
    auto m = std::make_unique<TFormaPagamentoOrvalis>();
    m->CodEmpresa = QStringLiteral("01");
    m->CodCliente = QStringLiteral("00000001");
    m->DataVenda = QDate(2024, 6, 15);
    for (const QStringList& p : pedidos) {
      auto pedido = std::make_unique<TPedidos>();
      pedido->CodEmpresa = QStringLiteral("01");
      pedido->TipoPedido = p.value(0);
      pedido->CodPedido = p.value(1);
      pedido->Id_davpv = p.value(2);
      m->Pedidos.Add(std::move(pedido));
    }
    return m;
  }
  // One order, of a pre-sale document when the id is given.
  static std::unique_ptr<TFormaPagamentoOrvalis> modeloPedido(const QString& tipo, const QString& codigo,
                                                              const QString& idDavpv = {})
  {
    return modelo({{tipo, codigo, idDavpv}});
  }
  void reunir(TFormaPagamentoOrvalis& m, bool somenteCreditos = false)
  {
    TFormaPagamentoOrvalisDAO(conexao()).PCarregaFormasPagamento(&m, somenteCreditos);
  }
};
