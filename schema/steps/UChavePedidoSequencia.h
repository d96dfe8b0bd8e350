#pragma once
// The sales-order keys: the items (PEDIDOI) numbered by SEQUENCIA, so that
// one product and grid may appear twice in an order, and keyed by it; the
// header (PEDIDOC) keyed by branch, type and number. The repair may run any
// number of times: from the update step and from the update window's button.
#include <QString>

class TConexaoBanco;
class TUtilsAtualizaBD;

// Whether the table has a primary key (names compared upper-cased).
// Database failures reach the caller.
bool FPossuiChavePrimaria(TConexaoBanco* conexao, const QString& tabela);

// While it lives, the offline integration (PARATLM.INTEGGERAL = 1) records
// none of the changes made; the value found is put back when it ends, also
// when the work in between failed.
class TIntegracaoSuspensa {
public:
  explicit TIntegracaoSuspensa(TUtilsAtualizaBD& m);
  ~TIntegracaoSuspensa();
  TIntegracaoSuspensa(const TIntegracaoSuspensa&) = delete;
  TIntegracaoSuspensa& operator=(const TIntegracaoSuspensa&) = delete;

private:
  TUtilsAtualizaBD& m_m;
  int m_valor = 1;
  bool m_suspensa = false;
};

// PEDIDOI.SEQUENCIA with the trigger that numbers new items (PEDIDOI_BI0),
// nulls set to 0, and, when PK_PEDIDOI or PK_PEDIDOC lacks a wanted column,
// both keys made on the wanted columns (a key of another name is kept and
// counts as lacking them, so the new key then fails). Raises on failure, reported by the
// helper that met it; the integration switch is restored either way.
void PAtualizaChavePedidoComSequencia(TUtilsAtualizaBD& m);
